// The installation list and an image header as the club server may send them:
// the reader never keeps a line break or "FIN" in a line, and a name it lets
// through is a bare program file of the suite.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "update/InstaladorVersiones.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const QByteArray texto(reinterpret_cast<const char*>(datos), qsizetype(n));
    const bv::actualizacion::Lista lista = bv::actualizacion::LeeLista(texto);
    for (const QString& linea : lista.lineas) {
        if (linea.contains(QLatin1Char('\r')) || linea.contains(QLatin1Char('\n')) || linea == QLatin1String("FIN"))
            std::abort();
        const QString nombre = bv::actualizacion::ProgramaDeLinea(linea);
        if (!nombre.isEmpty() &&
            (nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) || nombre.contains(QLatin1Char(' ')) ||
             !nombre.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ||
             nombre.startsWith(QLatin1String("InstBvVer"), Qt::CaseInsensitive)))
            std::abort();
    }
    (void)bv::actualizacion::CabeceraCompleta(texto);
    return 0;
}
