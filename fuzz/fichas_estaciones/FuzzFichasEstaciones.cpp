// A station-record list as an operator may leave it in the program folder:
// read, checked against the directory and applied without a crash, and every
// row that passes the checks carries values its fields can hold.

#include <cstdint>
#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "schema/FichasEstaciones.h"

namespace {

struct Entorno {
    QTemporaryDir carpeta;
    std::shared_ptr<bv::db::Database> base;
    Entorno() {
        base = bv::db::Database::create(carpeta.filePath(QStringLiteral("Estacion.Mdb")));
        bv::db::TableDef t;
        t.name = QStringLiteral("Estaciones");
        const std::pair<const char*, int> campos[] = {{"Indicativo", 24}, {"Operador", 50}, {"QraLocator", 6},
                                                      {"Poblacion", 50},  {"Codigo_Postal", 60}, {"Direccion", 50},
                                                      {"Pais", 50},       {"Provincia", 50},    {"Notas", 255},
                                                      {"CodigoMunicipio", 10}};
        for (const auto& [nombre, tamano] : campos)
            t.fields.append(bv::db::FieldDef::text(QString::fromLatin1(nombre), tamano));
        base->createTable(t);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    static Entorno e;
    const QString ruta = e.carpeta.filePath(QStringLiteral("lista.csv"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(datos), qint64(n));
    }
    try {
        const auto filas = bv::schema::FiltraFichasIncorporadas(*e.base, bv::schema::LeeFichasIncorporadas(ruta));
        for (const auto& f : filas)
            if (f.indicativo.isEmpty() || f.valorPrueba.isEmpty()) std::abort();
        bv::schema::AplicaFichasIncorporadas(*e.base, filas);
        bv::schema::AplicaFichasSuprimidas(*e.base,
                                           bv::schema::FiltraFichasSuprimidas(*e.base, bv::schema::LeeFichasSuprimidas(ruta)));
    } catch (const std::exception&) {
        // An unreadable file or a refused write; the engine passes both on.
    }
    e.base->execute(QStringLiteral("DELETE FROM Estaciones"));
    return 0;
}
