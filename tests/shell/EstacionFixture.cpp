#include "EstacionFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

#include "Plantillas.h"
#include "platform/db/Database.h"

namespace bv::shelltest {

using namespace bv::db;

void CreaLibroConEstacion(const QString& ruta, const QString& indicativo, int qsos,
                          const QString& libroPrincipal) {
    auto libro = Database::create(ruta);
    libro->createTable(
        {QStringLiteral("EstacionBase"),
         {FieldDef::text("Indicativo", 24), FieldDef::text("Operador", 30), FieldDef::text("QraLocator", 6),
          FieldDef::text("Poblacion", 30), FieldDef::text("Dxcc", 10),
          FieldDef::of("HoraUtc", FieldType::Integer), FieldDef::of("Minutos", FieldType::Integer)},
         {}});
    libro->createTable({QStringLiteral("Control"),
                        {FieldDef::of("UltimaQsl", FieldType::Integer), FieldDef::text("LibroPrincipal", 10),
                         FieldDef::of("TantoPorCien", FieldType::Integer)},
                        {}});
    libro->execute("INSERT INTO Control (UltimaQsl, LibroPrincipal) VALUES (1205, ?)",
                   {libroPrincipal.isEmpty() ? QVariant() : QVariant(libroPrincipal)});
    libro->createTable({QStringLiteral("LibroRidedir"),
                        {FieldDef::of("Numero", FieldType::Long), FieldDef::text("Indicativo", 24),
                         FieldDef::text("IndicativoPropio", 10)},
                        {}});
    for (int i = 1; i <= qsos; ++i)
        libro->execute("INSERT INTO LibroRidedir (Numero, Indicativo, IndicativoPropio) VALUES (?, ?, ?)",
                       {i, QStringLiteral("W1AW"), i == 1 ? QVariant() : QVariant(QStringLiteral("EB1OLD"))});
    if (!indicativo.isNull())
        libro->execute(
            "INSERT INTO EstacionBase (Indicativo, Operador, QraLocator, Poblacion, Dxcc, HoraUtc) "
            "VALUES (?, 'Ana', 'IN80DO', 'Madrid', 'EA', 0)",
            {indicativo});
    libro->close();
}

void CreaPaisesPrueba(const QString& ruta) {
    auto paises = Database::create(ruta);
    paises->createTable({QStringLiteral("Dxcc"),
                         {FieldDef::text("Dxcc", 16), FieldDef::text("Pais", 50), FieldDef::text("Waz", 16),
                          FieldDef::text("Itu", 16), FieldDef::text("Continente", 10),
                          // present, so the start-up does not mark the no-bureau list on it
                          FieldDef::of("PaisSinBureau", bv::db::FieldType::Boolean)},
                         {{QStringLiteral("ClaveDxcc"), {QStringLiteral("Dxcc")}, false, true}}});
    paises->createTable({QStringLiteral("Prefijos"),
                         {FieldDef::text("Prefijo", 16), FieldDef::text("Dxcc", 16)},
                         {{QStringLiteral("ClavePrefijo"), {QStringLiteral("Prefijo")}, false, true}}});
    paises->createTable(
        {QStringLiteral("Regiones"),
         {FieldDef::text("Dxcc", 16), FieldDef::text("Prefijo", 16), FieldDef::text("Region", 50),
          FieldDef::text("Waz", 16), FieldDef::text("Itu", 16), FieldDef::text("Continente", 10)},
         {}});
    paises->execute("INSERT INTO Dxcc (Dxcc, Pais, Continente) VALUES ('EA', ?, 'EU')",
                    {QStringLiteral("España")});
    paises->execute("INSERT INTO Dxcc (Dxcc, Pais, Continente) VALUES ('W', 'Estados Unidos', 'NA')");
    paises->execute("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('EA', 'EA')");
    paises->execute("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('W', 'W')");
    paises->close();
}

void CreaPlantillasConEstacion(const QString& carpeta, const QString& indicativo, bool sinFila) {
    const QDir dir(carpeta);
    CreaLibroConEstacion(dir.filePath(QStringLiteral("Vortana.Mdb")),
                         sinFila ? QString() : (indicativo.isNull() ? QStringLiteral("") : indicativo));
    CreaPaisesPrueba(dir.filePath(QStringLiteral("Terbalo.Mdb")));
    CreaBaseMarcada(dir.filePath(QStringLiteral("Zudevivo.Mdb")), QStringLiteral("Zudevivo"));
    CreaBaseMarcada(dir.filePath(QStringLiteral("Concurso.Mdb")), QStringLiteral("Concurso"));
    CreaPlantillasNuevoLibro(carpeta);
}

void CreaProgramaPrueba(const QString& carpeta, const QString& nombre, const QString& marca,
                        const QByteArray& extra) {
    const QString ruta = QDir(carpeta).filePath(nombre);
    QByteArray guion = "#!/bin/sh\n";
    if (!extra.isEmpty()) guion += "# " + extra + "\n";
    guion += "printf '%s|%s' \"$BV_WINDOW_STATE\" \"$*\" > '" + marca.toUtf8() + ".tmp'\n";
    guion += "mv '" + marca.toUtf8() + ".tmp' '" + marca.toUtf8() + "'\n";
    EscribeFichero(ruta, guion);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString LeeMarca(const QString& marca, int esperaMs) {
    // Every mark has some content: waiting for it, not for the file, is safe
    // even against a program that writes its mark in place.
    QDeadlineTimer plazo(esperaMs);
    QByteArray contenido = LeeFichero(marca);
    while (contenido.isEmpty() && !plazo.hasExpired()) {
        QTest::qWait(10);
        contenido = LeeFichero(marca);
    }
    return QString::fromUtf8(contenido);
}

QByteArray LeeFichero(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void EscribeFichero(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(datos);
}

}  // namespace bv::shelltest
