#include "Apoyo.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "radio/cat/EstadoCat.h"
#include "schema/Plantillas.h"

namespace bv::test {

void CatPrueba::SetUp() {
    radio::ReiniciaCat();
    serial::resetDevices();
    ASSERT_TRUE(QFile::copy(QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvCat.Mdb")), base()));
    QFile::setPermissions(base(), QFile::ReadOwner | QFile::WriteOwner);
}

void CatPrueba::TearDown() {
    radio::ReiniciaCat();
    serial::resetDevices();
}

void CatPrueba::PonControl(const QString& marca, const QString& modelo, int puerto, bool rts, bool dtr) {
    auto db = db::Database::open(base());
    db->execute(QStringLiteral("UPDATE Control SET MarcaActual = ?, ModeloActual = ?, Puerto = ?, RTS = ?, DTR = ?"),
                {marca, modelo, puerto, rts, dtr});
}

void CatPrueba::PonCampo(const QString& tabla, const QString& donde, const QVariant& clave, const QString& campo,
                         const QVariant& valor) {
    auto db = db::Database::open(base());
    db->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(tabla, campo, donde), {valor, clave});
}

QVariant CatPrueba::LeeCampo(const QString& tabla, const QString& donde, const QVariant& clave, const QString& campo) {
    auto db = db::Database::open(base());
    return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(campo, tabla, donde), {clave});
}

bool Espera(const std::function<bool()>& condicion, int ms) { return QTest::qWaitFor(condicion, ms); }

}  // namespace bv::test
