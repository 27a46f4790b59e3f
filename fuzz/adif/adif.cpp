// An ADIF file as the importer reads it, any kind of import: scanned into the
// staging table of a logbook, the unknown names of a log answered from the
// input itself (ignored, or sent to a logbook field of any type). The scan
// ends in a result it names and stages whole records only, each value
// within its column; what it leaves out it names.

#include <QBuffer>
#include <QDate>
#include <QStringList>

#include "importers/EscaneoAdif.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "support/Fuzz.h"

using namespace bv;
using importadores::ResultadoEscaneo;
using importadores::TipoImportacion;

namespace {

std::shared_ptr<db::Database> libro;
QStringList campos;

// Answers the unknown names as the first byte of the input says: all
// ignored, or each one to a field picked by its name.
class Anfitrion : public importadores::AnfitrionEscaneo {
public:
    explicit Anfitrion(uint8_t modo) : modo_(modo) {}
    qint64 ultima = 0, terminada = -1;
    bool seguidas = true;

    void LineaLeida(qint64 numero) override {
        if (numero != ultima + 1) seguidas = false;
        ultima = numero;
    }
    void LecturaTerminada(qint64 linea) override {
        if (terminada >= 0) seguidas = false;
        terminada = linea;
    }
    QString EligeColumna(const QString& cabeza, const QString& valor) override {
        (void)valor;
        BV_FUZZ_CHECK(cabeza.startsWith(QLatin1Char('<')) && cabeza.endsWith(QLatin1Char(':')));
        if (modo_ % 2 == 0 || campos.isEmpty()) return {};
        return campos.at(int((qHash(cabeza) + modo_) % uint(campos.size())));
    }

private:
    uint8_t modo_;
};

qsizetype Marcas(const QByteArray& datos) {
    return datos.toUpper().count("<EOR>");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    const QString carpeta = fuzz::CarpetaPrograma({"BvLXX01"});
    const QString ruta = carpeta + QStringLiteral("/BvLXX01");
    importadores::PreparaTablaImportacionesAdif(ruta);
    libro = db::Database::open(ruta);
    for (const db::FieldDef& f : libro->tableDef(QStringLiteral("LibroRidedir")).fields) campos.append(f.name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::Lector l(datos, largo);
    const uint8_t modo = l.Byte();
    const TipoImportacion tipo = TipoImportacion(modo / 2 % 3);
    const QByteArray fichero = l.Resto();

    ResultadoEscaneo r;
    Anfitrion anfitrion(modo);
    libro->beginTrans();
    {
        importadores::FilasImportacion filas(*libro);
        filas.Vacia();
        QBuffer buffer;
        buffer.setData(fichero);
        buffer.open(QIODevice::ReadOnly);
        importadores::EscaneoAdif escaneo(filas, tipo, anfitrion);
        r = escaneo.Escanea(buffer);
        if (tipo != TipoImportacion::Log) BV_FUZZ_CHECK(escaneo.Respuestas().isEmpty());
    }

    using Fin = ResultadoEscaneo::Fin;
    // Nothing the file holds makes a row that cannot be staged.
    BV_FUZZ_CHECK_DETALLE(r.fin == Fin::Correcto || r.fin == Fin::SinRegistros || r.fin == Fin::Rechazado,
                          r.mensaje);
    BV_FUZZ_CHECK((r.fin == Fin::SinRegistros) == (r.registros == 0) || r.fin == Fin::Rechazado);
    if (r.fin == Fin::Rechazado) BV_FUZZ_CHECK(r.mensaje.startsWith(QStringLiteral("Error en la línea ")));
    BV_FUZZ_CHECK(r.mensaje.size() < 300);
    BV_FUZZ_CHECK(r.registros <= Marcas(fichero));
    // What is left out is named: at most one cut record besides those an
    // "<EOR>" closes, each problem told in a short line no file text can steer.
    BV_FUZZ_CHECK(r.omitidos >= 0 && r.registros + r.omitidos <= Marcas(fichero) + 1);
    BV_FUZZ_CHECK(r.avisos.size() <= 20 && r.otrosAvisos >= 0);
    for (const QString& aviso : r.avisos) {
        BV_FUZZ_CHECK_DETALLE(aviso.size() < 400, aviso);
        for (QChar c : aviso) BV_FUZZ_CHECK_DETALLE(c.category() != QChar::Other_Control, aviso);
    }
    BV_FUZZ_CHECK(anfitrion.seguidas && anfitrion.ultima == r.lineas && anfitrion.terminada == r.lineas);
    BV_FUZZ_CHECK(r.lineas <= fichero.count('\r') + fichero.count('\n') + 1);

    auto filas = libro->openRecordset(QStringLiteral("SELECT * FROM Importaciones"), db::RecordsetType::Snapshot);
    qint64 n = 0;
    for (; !filas->eof(); filas->moveNext(), ++n) {
        for (int c = 0; c < filas->fieldCount(); ++c) {
            const db::FieldDef& f = filas->fields()[c];
            const QVariant v = filas->value(c);
            if (v.isNull()) continue;
            if (f.type == db::FieldType::Text)
                BV_FUZZ_CHECK_DETALLE(v.toString().size() <= (f.size > 0 ? f.size : 255), f.name);
            if (f.type == db::FieldType::Date) BV_FUZZ_CHECK_DETALLE(v.toDateTime().date().isValid(), f.name);
        }
    }
    filas->close();
    BV_FUZZ_CHECK(n == r.registros);
    libro->rollback();
    return 0;
}
