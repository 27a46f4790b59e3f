// What reaches the bridge from JTDX or WSJT-X: the first byte chooses a UDP
// datagram (read as WSJT-X's NetworkMessage or plain ADIF) or TCP text. The
// message is staged into `Importaciones` of a logbook made here: at most one
// row, each value within its column, every box answered, none left open.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QTemporaryDir>

#include "bridges/DatagramaWsjt.h"
#include "bridges/LecturaJTDX.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"

using namespace bv;

namespace {

// Aborts on a broken promise, so the fuzzer stops and keeps the input; the macro below passes the
// condition's own text as the message.
void Comprueba(bool promesa, const char* texto) {
    if (promesa) return;
    std::fprintf(stderr, "\n*** promesa rota: %s\n", texto);
    std::abort();
}
#define COMPRUEBA(c) Comprueba((c), #c)

QTemporaryDir* carpeta = nullptr;
// One logbook serves every input, and nothing here empties it between runs.
std::shared_ptr<db::Database> libro;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this must come first; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    carpeta = new QTemporaryDir;
    libro = db::Database::create(carpeta->filePath(QStringLiteral("Libro.Mdb")));
    libro->createTable(qso::DefinicionLibroRidedir());
    puentes::AseguraTablaImportaciones(*libro);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(datos + 1), qsizetype(largo - 1));
    QString mensaje;
    // An even first byte means a datagram, an odd one TCP text: '0' (48) goes to the first branch,
    // '1' (49) to the second.
    if (datos[0] % 2 == 0) {
        const puentes::DatagramaWsjt d = puentes::LeeDatagramaWsjt(bytes);
        if (d.clase != puentes::DatagramaWsjt::Clase::Adif) {
            COMPRUEBA(d.texto.isEmpty());
            return 0;
        }
        mensaje = d.texto;
    } else {
        mensaje = puentes::TextoRecibido(bytes);
    }

    ui::BoxScript cajas;
    puentes::ResultadoLecturaJTDX r;
    {
        // The inner block destroys the row writer before the table is read back below.
        importadores::FilasImportacion filas(*libro);
        r = puentes::LeeMensajeJTDX(filas, mensaje, nullptr);
    }
    for (const ui::RecordedBox& b : cajas.boxes()) COMPRUEBA(b.text.size() < 500);
    // A failed reading must have told the operator through at least one box.
    if (r.fallido) COMPRUEBA(!cajas.boxes().isEmpty());

    auto filas = libro->openRecordset(QStringLiteral("SELECT * FROM Importaciones"), db::RecordsetType::Snapshot);
    int n = 0;
    for (; !filas->eof(); filas->moveNext(), ++n) {
        for (int c = 0; c < filas->fieldCount(); ++c) {
            const db::FieldDef& f = filas->fields()[c];
            const QVariant v = filas->value(c);
            if (v.isNull()) continue;
            // A declared size of 0 is checked as 255, while a size of 10 allows 10 characters.
            if (f.type == db::FieldType::Text) COMPRUEBA(v.toString().size() <= (f.size > 0 ? f.size : 255));
            if (f.type == db::FieldType::Date) COMPRUEBA(v.toDateTime().date().isValid());
        }
    }
    filas->close();
    COMPRUEBA(n <= 1);
    // Holds both ways: a message that is not saved must leave no row, not even one from an earlier
    // input.
    COMPRUEBA((n == 1) == r.guardada);
    // Upper-cased first, so "<eor>" also counts as the record's end.
    if (r.guardada) COMPRUEBA(mensaje.toUpper().contains(QStringLiteral("<EOR>")));
    return 0;
}
