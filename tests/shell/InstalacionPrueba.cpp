#include "InstalacionPrueba.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

#include "platform/db/Database.h"
#include "schema/Plantillas.h"

namespace bv::shelltest {

namespace {

void Copia(const QString& de, const QString& a) {
    if (!QFile::copy(de, a)) throw std::runtime_error(("no se puede copiar " + de).toStdString());
}

void LlenaLibro(const QString& ruta, int qsos) {
    auto libro = db::Database::open(ruta);
    db::Transaction t(*libro);
    libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
    libro->execute(QStringLiteral(
        "INSERT INTO EstacionBase (Indicativo, Operador, QraLocator, Poblacion, Dxcc, HoraUtc) "
        "VALUES ('EA4XX', 'Ana', 'IN80DO', 'Madrid', 'EA', 0)"));
    for (int i = 1; i <= qsos; ++i)
        libro->executeRows(
            QStringLiteral(
                "INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Banda, "
                "Modo, RsEnviado, RsRecibido, IndicativoPropio, Notas) VALUES (?, 'FIJA', ?, ?, ?, "
                "'14', 'SSB', '59', '59', 'EA4XX', ?)"),
            {i, QDateTime(QDate(2024, 1, 1).addDays(i / 40), QTime(0, 0)),
             QStringLiteral("%1:%2")
                 .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0')),
             QStringLiteral("EA%1ABC%2").arg(i % 10).arg(i), QStringLiteral("QSO %1 de la prueba").arg(i)});
    libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {qsos});
    t.commit();
    libro->close();
}

}  // namespace

void PreparaInstalacion(const QString& carpeta, int qsos) {
    const QByteArray previa = qgetenv("BRIVANTE_HOME");
    qputenv("BRIVANTE_HOME", QFile::encodeName(carpeta));
    const QString plantillas = schema::CarpetaPlantillas();
    const QStringList faltan = schema::InstalaBasesDistribuidas(plantillas);
    for (const auto& f : schema::FicherosDistribuidos())
        schema::InstalaFicheroDistribuido(QString::fromLatin1(f.fichero), plantillas);
    qputenv("BRIVANTE_HOME", previa);
    if (!faltan.isEmpty()) throw std::runtime_error(("faltan plantillas: " + faltan.join(' ')).toStdString());
    const QDir dir(carpeta);
    LlenaLibro(dir.filePath(QStringLiteral("Vortana.Mdb")), qsos);
    const char* const roles[] = {"LibroDe", "PaisesDe", "DiplomasDe", "ConcursosDe"};
    for (size_t i = 0; i < schema::BasesDistribuidas().size(); ++i)
        Copia(dir.filePath(QString::fromLatin1(schema::BasesDistribuidas()[i].distribuida)),
              dir.filePath(QString::fromLatin1(roles[i]) + QStringLiteral("EA4XX.Mdb")));
}

void CopiaInstalacion(const QString& origen, const QString& destino, bool conClave) {
    QDirIterator it(origen, QDir::Files);
    while (it.hasNext()) {
        const QString ruta = it.next();
        Copia(ruta, QDir(destino).filePath(QFileInfo(ruta).fileName()));
    }
    auto indice = db::Database::create(QDir(destino).filePath(QStringLiteral("LibrosRidedir.mdb")));
    indice->createTable(
        {QStringLiteral("LibroActual"), {db::FieldDef::text(QStringLiteral("LibroActual"), 24)}, {}});
    if (conClave) indice->execute(QStringLiteral("INSERT INTO LibroActual (LibroActual) VALUES ('EA4XX')"));
    indice->close();
}

}  // namespace bv::shelltest
