#include "ApoyoPuente.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "platform/db/Database.h"
#include "schema/Plantillas.h"

namespace bv::puentestest {

CarpetaPuente::CarpetaPuente(bool conImportaciones) {
    EXPECT_TRUE(QFile::copy(QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01")), Libro()));
    QFile::setPermissions(Libro(), QFile::ReadOwner | QFile::WriteOwner);
    if (!conImportaciones) {
        auto libro = db::Database::open(Libro());
        libro->dropTable(QStringLiteral("Importaciones"));
        libro->close();
    }
}

QList<Fila> Filas(const QString& libro) {
    QList<Fila> filas;
    auto base = db::Database::open(libro, db::Database::Mode::ReadOnly);
    auto rs = base->openRecordset(QStringLiteral("SELECT * FROM Importaciones ORDER BY rowid"),
                                  db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        Fila fila;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            if (v.isNull()) continue;
            const db::FieldDef& f = rs->fields()[i];
            fila.insert(f.name, f.type == db::FieldType::Date
                                    ? v.toDateTime().date().toString(QStringLiteral("dd-MM-yyyy"))
                                    : v.toString());
        }
        filas.append(fila);
    }
    rs->close();
    base->close();
    return filas;
}

bool TieneImportaciones(const QString& libro) {
    auto base = db::Database::open(libro, db::Database::Mode::ReadOnly);
    for (const QString& t : base->tableNames())
        if (t == QLatin1String("Importaciones")) return true;
    return false;
}

QByteArray Datagrama(quint32 esquema, quint32 tipo, const QList<QByteArray>& cadenas) {
    QByteArray datos;
    QDataStream s(&datos, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    s << quint32(0xadbccbda) << esquema << tipo;
    // QDataStream writes a QByteArray as WSJT-X writes its utf8 strings.
    s.setVersion(esquema >= 3 ? QDataStream::Qt_5_4 : QDataStream::Qt_5_0);
    for (const QByteArray& c : cadenas) s << c;
    return datos;
}

QByteArray Captura(const char* nombre) {
    QFile f(test::sourceDir() + QStringLiteral("/tests/fixtures/wsjtx/") + QString::fromLatin1(nombre));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
    return QByteArray::fromHex(f.readAll().trimmed());
}

}  // namespace bv::puentestest
