#include "contest/salida/FicherosSalida.h"

#include <QSaveFile>
#include <algorithm>

#include "contest/salida/ListadosConcurso.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

bool EscribeFicheroSalida(const SalidaConcurso& s, const QString& nombre, const QByteArray& texto) {
    QSaveFile fichero(files::resolveIn(s.Carpeta, nombre));
    bool escrito = fichero.open(QIODevice::WriteOnly) && fichero.write(texto) == texto.size();
    escrito = escrito && fichero.commit();
    if (escrito) return true;
    fichero.cancelWriting();
    ui::msgBox(QStringLiteral("No se ha podido escribir el fichero ") + nombre +
                   QStringLiteral(" en la carpeta ") + CarpetaDeSalida(s) + QStringLiteral("."),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
    return false;
}

QString CarpetaDeSalida(const SalidaConcurso& s) {
    return files::folderText(files::resolveIn(s.Carpeta, QString()));
}

void AnotaFicheroGenerado(SalidaConcurso& s, const QString& nombre) {
    for (QString& f : s.FicherosGenerados) {
        if (f.isEmpty()) {
            f = nombre;
            break;
        }
    }
}

qsizetype HoraCuatroCifras(QStringView hora, QChar (&cifras)[4]) {
    const qsizetype n = hora.size();
    auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype colon = hora.indexOf(u':');
    const qsizetype minutos = n - colon - 1;
    if (colon >= 1 && colon <= 2 && minutos >= 1 && minutos <= 2 && digito(hora[0]) &&
        digito(hora[colon - 1]) && digito(hora[colon + 1]) && digito(hora[n - 1])) {
        cifras[0] = colon == 2 ? hora[0] : QChar(u'0');
        cifras[1] = hora[colon - 1];
        cifras[2] = minutos == 2 ? hora[colon + 1] : QChar(u'0');
        cifras[3] = hora[n - 1];
        return 4;
    }
    const qsizetype dos = std::min<qsizetype>(2, n);
    for (qsizetype k = 0; k < dos; ++k) {
        cifras[k] = hora[k];
        cifras[dos + k] = hora[n - dos + k];
    }
    return 2 * dos;
}

QString HoraCuatroCifras(const QString& hora) {
    QChar cifras[4];
    return QString(cifras, HoraCuatroCifras(hora, cifras));
}

}  // namespace bv::concursos
