// The text importer's reading of outside bytes: the lines of any file, the
// sample line cut both ways, the Cabrillo header, both line readings into an
// in-memory staging table, the band and mode normalisers without answers.

#include "importers/LecturaTexto.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "support/Fuzz.h"

using namespace bv;
using namespace bv::importadores;

namespace {

// Opened once at start and shared by the inputs. Each one writes inside a transaction that it
// rolls back, so its rows do not reach the next.
std::shared_ptr<db::Database> libro;

EtiquetasBanda Etiquetas() {
    EtiquetasBanda e;
    e.bandas = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432", "1296", "User1"};
    e.modos = {"AM", "CW", "USB", "LSB", "FM", "RTTY", "PACKET", "SSTV", "U1", "U2", "U3", "U4",
               "U5", "U6", "U7", "U8", "U9", "U10"};
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    const QString carpeta = fuzz::CarpetaPrograma({"BvLXX01"});
    libro = db::Database::open(carpeta + QStringLiteral("/BvLXX01"), db::Database::Mode::ReadWrite);
    // Made outside the transaction of an input, so the rollback there takes away rows and leaves
    // the table.
    CreaTablaImportaciones(*libro, kCamposTolvex);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    // The low bit of the first byte chooses the format and the rest is the file: a first byte of 3
    // reads as Cabrillo, 2 as a plain log. An empty input is a plain log of no bytes.
    fuzz::Lector l(datos, largo);
    const bool cabrillo = l.Bool();
    const QByteArray bytes = l.Resto();

    LectorLineasTexto lineas(bytes);
    QString linea;
    while (lineas.Siguiente(linea)) BV_FUZZ_CHECK(linea.size() <= kLargoMaximoLinea);

    // A reader moves forward as it is read, so each pass over the bytes gets its own.
    LectorLineasTexto cabecera(bytes);
    const CabeceraCabrillo c = LeeCabeceraCabrillo(cabecera);
    BV_FUZZ_CHECK(c.edicion.size() <= 4);

    LectorLineasTexto muestraLector(bytes);
    const MuestraTexto muestra = CargaLineaMuestra(muestraLector, cabrillo);
    for (const CampoTexto& campo : muestra.campos) BV_FUZZ_CHECK(campo.longitud >= 0);
    // The column width follows from the input's size, 0 to 16: 40 bytes give 6.
    if (!muestra.separadoTabulador && !muestra.campos.empty())
        (void)ReajustaCampos(muestra.lineaMuestra, muestra.campos, 1, double(bytes.size() % 17));

    NormalizadorTexto normalizador(Etiquetas(), {}, {});
    for (const CampoTexto& campo : muestra.campos) {
        // The normalisers rewrite their argument, so the mode gets its copy before the band is
        // touched.
        QString banda = campo.contenido.trimmed(), modo = banda;
        normalizador.NormalizaBandaTexto(banda);
        normalizador.NormalizaModoTexto(modo);
    }

    ParesTexto pares;
    const char* destinos[] = {"Indicativo", "FechaQso", "HoraQso", "Banda", "Modo", "RsEnviado",
                              "FechaEnvioQsl", "IndicativoPropio", "NumeralRecibido", "Poblacion"};
    // Fields pair with destinations by position, and those past the tenth stay unpaired.
    for (size_t i = 0; i < muestra.campos.size() && i < std::size(destinos); ++i)
        pares.append({muestra.campos[i].nombre, QLatin1String(destinos[i])});
    libro->beginTrans();
    {
        // The inner block destroys the row set and the reading before the rollback ends their
        // transaction.
        FilasImportacion filas(*libro);
        filas.Vacia();
        LecturaTexto lectura(filas, normalizador, muestra, pares,
                             cabrillo ? TipoImportacionTexto::ImportaCabrillo : TipoImportacionTexto::ImportaLibro,
                             QStringLiteral("EA4XYZ"));
        LectorLineasTexto todo(bytes);
        const ResultadoLecturaTexto r = lectura.Lee(todo);
        BV_FUZZ_CHECK(r.correcto || r.mensaje.startsWith(QStringLiteral("Error en la línea ")));
    }
    libro->rollback();
    return 0;
}
