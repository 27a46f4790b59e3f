// QSOs as another program may leave them in a logbook (any field Null, a
// text of any bytes, valid UTF-8 or not, a blob, a whole or a real number)
// written out by the ADIF record writer. The rows read straight from the
// statement give the bytes that the rows read through the recordset's
// batches give, one record a QSO with a callsign.

#include <QBuffer>
#include <QStringList>

#include "countries/IndicePaises.h"
#include "platform/db/Database.h"
#include "qsl/EscribeRegistroAdif.h"
#include "support/Fuzz.h"

using namespace bv;

namespace {

std::shared_ptr<db::Database> libro;
qsl::DatosAdif datos;

// The fields the records take.
const char* const kCampos[] = {
    "Indicativo", "Barra",          "Banda",           "SalidaSat",       "Frecuencia",     "Modo",
    "FechaQso",   "HoraQso",        "RsEnviado",       "RsRecibido",      "LiteralEnviado", "LiteralRecibido",
    "NumeralEnviado", "NumeralRecibido", "CodigoMunicipio", "QraLocatorRecibido", "FechaEnvioQsl",
    "FechaReciboQsl", "QslManager", "Operador",        "Notas",           "Continente",     "Waz",
    "Itu",        "Concurso",       "Dxcc",            "Provincia",       "QsoVia",         "Satelite",
    "Base",       "IndicativoPropio", "PideQsl",       "Poblacion",       "Potencia",       "QSLViaRecibida",
    "QraLocatorEnviado"};

QByteArray Escribe(const QString& sql, db::RecordsetType tipo, qint32& escritos) {
    auto rs = libro->openRecordset(sql, tipo);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    qsl::EscribeRegistroAdif(*rs, buffer, escritos, datos, nullptr);
    return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    const QString carpeta = fuzz::CarpetaPrograma({"BvLXX01", "BvPXX02"});
    libro = db::Database::open(carpeta + QStringLiteral("/BvLXX01"));
    auto paises = db::Database::open(carpeta + QStringLiteral("/BvPXX02"), db::Database::Mode::ReadOnly);
    datos.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
    datos.Indice = paises::IndicePaises::Construye(*paises);
    datos.Estacion = qsl::EstacionAdifEspana(QStringLiteral("José"), {}, {}, {}, QStringLiteral("Madrid"));
    // The rows are read twice: the marks stay where they are.
    datos.ConservaMarcas = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* entrada, size_t largo) {
    fuzz::Lector l(entrada, largo);
    libro->beginTrans();
    libro->execute(QStringLiteral("DELETE FROM LibroRidedir"));
    int filas = 0;
    for (int q = 0; q < 8 && !l.Vacio(); ++q) {
        QStringList columnas, valores;
        QVariantList params;
        for (const char* campo : kCampos) {
            const uint8_t tipo = l.Byte();
            if (tipo % 7 == 0) continue;  // Null
            columnas << QString::fromLatin1(campo);
            const QByteArray trozo = l.Trozo(tipo / 7 % 12);
            switch (tipo % 7) {
                case 1:
                case 2:
                    valores << QStringLiteral("CAST(? AS TEXT)");  // the bytes as they come
                    params << trozo;
                    break;
                case 3:
                    valores << QStringLiteral("?");
                    params << trozo;
                    break;
                case 4:
                    valores << QStringLiteral("?");
                    params << qlonglong(trozo.toHex().left(15).toLongLong(nullptr, 16)) - (tipo & 0x80 ? 1000 : 0);
                    break;
                case 5:
                    valores << QStringLiteral("?");
                    params << double(trozo.size()) / 3.0 + double(tipo);
                    break;
                default:
                    // A date in text() form, or nearly.
                    valores << QStringLiteral("?");
                    params << QStringLiteral("2026-%1-%2T1%3:00:00")
                                  .arg(tipo % 13, 2, 10, QLatin1Char('0'))
                                  .arg(tipo % 31 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(trozo.size() % 10);
                    break;
            }
        }
        try {
            libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, %1) VALUES (%2, %3)")
                               .arg(columnas.join(QStringLiteral(", ")))
                               .arg(q + 1)
                               .arg(valores.join(QStringLiteral(", "))),
                           params);
        } catch (const db::DbError&) {
            continue;  // a text too long for its field
        }
        ++filas;
    }
    qint32 directos = -1, enLotes = -1;
    const QByteArray directo = Escribe(QStringLiteral("SELECT * FROM LibroRidedir"), db::RecordsetType::Dynaset, directos);
    const QByteArray lotes = Escribe(QStringLiteral("SELECT * FROM LibroRidedir"), db::RecordsetType::Snapshot, enLotes);
    BV_FUZZ_CHECK(directos == enLotes);
    BV_FUZZ_CHECK_DETALLE(directo == lotes, QString::fromLatin1(directo.toHex()) + QStringLiteral(" / ") +
                                                QString::fromLatin1(lotes.toHex()));
    BV_FUZZ_CHECK(directos <= filas && directos >= 0);
    BV_FUZZ_CHECK(directo.count("<EOR>\r\n\r\n") >= directos);
    libro->rollback();
    return 0;
}
