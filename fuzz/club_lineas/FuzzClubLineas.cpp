// What the club server sends after "PUT:": a block is stored only under a
// program name of the suite, in the programs' folder and nowhere else.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include "club/ProtocoloClub.h"
#include "platform/files/Programs.h"

namespace {

QTemporaryDir& Carpeta() {
    static QTemporaryDir carpeta;
    return carpeta;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    if (!Carpeta().isValid()) std::abort();
    bv::files::setProgramsFolder(Carpeta().path());
    const QByteArray linea(reinterpret_cast<const char*>(datos), qsizetype(n));
    // Several lines in one input, as a connection delivers them.
    for (const QByteArray& l : linea.split('\n')) (void)bv::club::RecibePut(l);
    const QDir dir(Carpeta().path());
    for (const QString& nombre : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const bool valido = nombre == QLatin1String("InstBvVersion.inf") ||
                            nombre.endsWith(QLatin1String(".BVT")) || nombre.endsWith(QLatin1String(".BVT.sig"));
        if (!valido || nombre.contains(QLatin1Char('/'))) std::abort();
        QFile::remove(dir.filePath(nombre));
    }
    return 0;
}
