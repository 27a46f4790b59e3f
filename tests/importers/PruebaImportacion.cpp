#include "PruebaImportacion.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "countries/ParchesPaises.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "schema/Plantillas.h"

namespace bv::importadorestest {

using db::Database;

CarpetaUrdimex::CarpetaUrdimex(const QString& clave, const QString& indicativo) {
    const QString plantillas = schema::CarpetaPlantillas();
    libro_ = clave.isEmpty() ? QStringLiteral("Vortana.Mdb") : QStringLiteral("LibroDe%1.Mdb").arg(clave);
    paises_ = clave.isEmpty() ? QStringLiteral("Terbalo.Mdb") : QStringLiteral("PaisesDe%1.Mdb").arg(clave);
    EXPECT_TRUE(QFile::copy(QDir(plantillas).filePath(QStringLiteral("BvLXX01")), Libro()));
    EXPECT_TRUE(QFile::copy(QDir(plantillas).filePath(QStringLiteral("BvPXX02")), Paises()));
    EXPECT_TRUE(QFile::copy(QDir(plantillas).filePath(QStringLiteral("Estacion.Mdb")), Ruta("Estacion.Mdb")));
    for (const QString& f : {Libro(), Paises(), Ruta("Estacion.Mdb")})
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);

    auto indice = Database::create(Ruta(QStringLiteral("LibrosRidedir.mdb")));
    indice->createTable({QStringLiteral("LibroActual"), {db::FieldDef::text(QStringLiteral("LibroActual"), 24)}, {}});
    if (!clave.isEmpty())
        indice->execute(QStringLiteral("INSERT INTO LibroActual (LibroActual) VALUES (?)"), {clave});
    indice->close();
    if (!indicativo.isEmpty())
        AbreLibro()->execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo) VALUES (?)"), {indicativo});
}

std::shared_ptr<Database> CarpetaUrdimex::AbreLibro() const {
    return Database::open(Libro());
}

QString CarpetaUrdimex::Escribe(const QString& nombre, const QByteArray& datos) const {
    QFile f(Ruta(nombre));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
    return f.fileName();
}

QList<Fila> FilasImportadas(const QString& libro) {
    QList<Fila> filas;
    auto base = Database::open(libro, Database::Mode::ReadOnly);
    auto rs = base->openRecordset(QStringLiteral("SELECT * FROM Importaciones ORDER BY rowid"),
                                  db::RecordsetType::Snapshot);
    while (!rs->eof()) {
        Fila fila;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            if (v.isNull()) continue;
            const db::FieldDef& f = rs->fields()[i];
            if (f.type == db::FieldType::Date)
                fila.insert(f.name, v.toDateTime().date().toString(QStringLiteral("dd-MM-yyyy")));
            else
                fila.insert(f.name, v.toString());
        }
        filas.append(fila);
        rs->moveNext();
    }
    return filas;
}

void AntillasConPj2Abc(const CarpetaUrdimex& carpeta) {
    paises::CambioAntillas g(carpeta.Paises(), carpeta.Libro());
    g.AplicaCambiosAntillasHolandesas();
    g.AnadeEntidadesAntillasAntiguas();
    db::Database::open(carpeta.Paises())
        ->execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('=PJ2ABC', 'PJ2-A')"));
}

QByteArray Fixture(const QString& nombre) {
    QFile f(test::sourceDir() + QStringLiteral("/tests/fixtures/") + nombre);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
    return f.readAll();
}

QByteArray Campo(const char* nombre, const QByteArray& valor, const char* tipo) {
    QByteArray c = "<" + QByteArray(nombre) + ":" + QByteArray::number(valor.size());
    if (tipo) c += ":" + QByteArray(tipo);
    return c + ">" + valor;
}

void AnfitrionPrueba::LineaLeida(qint64 numero) {
    if (numero != lineas + 1) lineasSeguidas = false;
    lineas = numero;
}

void AnfitrionPrueba::LecturaTerminada(qint64 ultima) {
    // Announced once per scan.
    if (terminada >= 0) lineasSeguidas = false;
    terminada = ultima;
}

QString AnfitrionPrueba::EligeColumna(const QString& cabeza, const QString& valor) {
    preguntas.append(cabeza);
    contenidos.append(valor);
    return respuestas.value(cabeza);
}

importadores::ResultadoEscaneo Escanea(const QString& libro, const QByteArray& datos,
                                       importadores::TipoImportacion tipo, AnfitrionPrueba& anfitrion) {
    importadores::PreparaTablaImportacionesAdif(libro);
    auto base = Database::open(libro);
    importadores::ResultadoEscaneo r;
    {
        importadores::FilasImportacion filas(*base);
        base->beginTrans();
        filas.Vacia();
        QBuffer fichero;
        fichero.setData(datos);
        fichero.open(QIODevice::ReadOnly);
        importadores::EscaneoAdif escaneo(filas, tipo, anfitrion);
        r = escaneo.Escanea(fichero);
        base->commitTrans();
    }
    base->close();
    return r;
}

}  // namespace bv::importadorestest
