/*
 * Writes a generated listing to disk through QSaveFile and keeps the contest's record of generated
 * files. The text collects in a temporary file that replaces the target only at commit, so a
 * failed open or a short write leaves the earlier file in place.
 */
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
    // The break limits the name to one entry. When no entry is empty, the list stays as it was.
    for (QString& f : s.FicherosGenerados) {
        if (f.isEmpty()) {
            f = nombre;
            break;
        }
    }
}

}  // namespace bv::concursos
