#include "comun/avisos/BaseDanada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace bv::comun {

namespace {

QStringList& Avisadas() {
    static QStringList avisadas;
    return avisadas;
}

QString Clave(const QString& ruta) {
    return QFileInfo(ruta).absoluteFilePath();
}

// Whether the db layer found `ruta` to be no database at all (empty, a
// picture, a text) rather than a damaged one.
bool NoEsBaseDatos(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) != QByteArray("SQLite format 3\0", 16);
}

QString Usos(const QString& ruta) {
    const QString usos = UsosDeBase() ? UsosDeBase()(ruta) : QString();
    return usos.isEmpty() ? QStringLiteral("lo que la necesita") : usos;
}

}  // namespace

std::function<QString(const QString&)>& UsosDeBase() {
    static std::function<QString(const QString&)> usos;
    return usos;
}

QString TextoBasesDanadas(const QStringList& rutas) {
    const QString salto = QStringLiteral("\r\n\r\n");
    QStringList partes;
    int reparables = 0;
    bool sustituibles = false;
    for (const QString& ruta : rutas) {
        const bool ajena = NoEsBaseDatos(ruta);
        if (ajena)
            sustituibles = true;
        else
            ++reparables;
        partes << QStringLiteral("La base de datos\r\n%1\r\n%2. Hasta que se %3 no se podrá usar %4.")
                      .arg(QDir::toNativeSeparators(Clave(ruta)),
                           ajena ? QStringLiteral(
                                       "no es una base de datos: está vacía o es otro tipo de fichero")
                                 : QStringLiteral("está dañada"),
                           ajena ? QStringLiteral("sustituya") : QStringLiteral("repare"), Usos(ruta));
    }
    if (reparables == 1)
        partes << QStringLiteral(
            "Para repararla utilice \"Compactar Base de Datos\" en el menú Utilidades: la base dañada se "
            "guarda aparte, sin cambios, y se recupera todo lo que aún se puede leer de ella.");
    else if (reparables > 1)
        partes << QStringLiteral(
            "Para repararlas utilice \"Compactar Base de Datos\" en el menú Utilidades, una a una: cada base "
            "dañada se guarda aparte, sin cambios, y se recupera todo lo que aún se puede leer de ella.");
    if (sustituibles)
        partes << QStringLiteral(
            "Un fichero que no es una base de datos no se puede reparar (\"Compactar Base de Datos\", en el "
            "menú Utilidades, no lo modifica): sustitúyalo por su copia de seguridad.");
    return partes.join(salto);
}

void AvisaBasesDanadas(const QStringList& rutas, QWidget* padre) {
    if (rutas.isEmpty()) return;
    for (const QString& ruta : rutas)
        if (!Avisadas().contains(Clave(ruta))) Avisadas() << Clave(ruta);
    ui::msgBox(TextoBasesDanadas(rutas), ui::Buttons::Ok, ui::Icon::Critical,
               QString::fromUtf8(kTituloBaseDanada), padre);
}

bool AvisaSiDanada(const db::DbError& error, QWidget* padre) {
    if (!error.damaged()) return false;
    if (!error.file().isEmpty()) {
        AvisaBasesDanadas({error.file()}, padre);
        return true;
    }
    if (AvisaDanadasNuevas(padre)) return true;
    // Several files were read at once and the engine did not say which.
    ui::msgBox(error.message(), ui::Buttons::Ok, ui::Icon::Critical, QString::fromUtf8(kTituloBaseDanada),
               padre);
    return true;
}

bool AvisaDanadasNuevas(QWidget* padre) {
    QStringList nuevas;
    for (const QString& ruta : db::damagedFiles())
        if (!Avisadas().contains(Clave(ruta))) nuevas << ruta;
    AvisaBasesDanadas(nuevas, padre);
    return !nuevas.isEmpty();
}

void DaPorAvisada(const QString& ruta) {
    if (!Avisadas().contains(Clave(ruta))) Avisadas() << Clave(ruta);
}

void OlvidaAvisoBaseDanada(const QString& ruta) {
    Avisadas().removeAll(Clave(ruta));
}

}  // namespace bv::comun
