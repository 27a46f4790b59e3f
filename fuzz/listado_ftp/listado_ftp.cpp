// A folder listing as an FTP server sends it, read as MLSD and as LIST: every
// entry has a name that can stand in a path, a size that is no negative and
// none for a folder, and the listing's patterns find the names.

#include "platform/ftp/DirList.h"
#include "platform/ftp/Listing.h"
#include "support/Fuzz.h"

using namespace bv;
using namespace bv::ftp;

namespace {

void CompruebaEntradas(const QVector<ListingEntry>& entradas, const QByteArray& texto,
                       const QString& patron) {
    BV_FUZZ_CHECK(entradas.size() <= texto.count('\n') + 1);
    cDirList lista;
    for (const ListingEntry& e : entradas) {
        BV_FUZZ_CHECK(!e.name.isEmpty());
        BV_FUZZ_CHECK_DETALLE(e.name != QLatin1String(".") && e.name != QLatin1String(".."), e.name);
        BV_FUZZ_CHECK_DETALLE(!e.name.contains(QLatin1Char('\r')) && !e.name.contains(QLatin1Char('\n')) &&
                                  !e.name.contains(QChar(0)),
                              e.name);
        BV_FUZZ_CHECK(e.size >= 0);
        const bool carpeta = e.attributes & AttributeDirectory;
        BV_FUZZ_CHECK(carpeta != bool(e.attributes & AttributeNormal));
        if (carpeta) BV_FUZZ_CHECK(e.size == 0);
        BV_FUZZ_CHECK(e.lastWriteTime.isNull() || e.lastWriteTime.isValid());

        BV_FUZZ_CHECK_DETALLE(matchesPattern(e.name, e.name), e.name);
        BV_FUZZ_CHECK(matchesPattern(e.name, QStringLiteral("*")));
        BV_FUZZ_CHECK(matchesPattern(e.name, QStringLiteral("*.*")));
        BV_FUZZ_CHECK(matchesPattern(e.name, QLatin1Char('*') + e.name.right(3)));
        BV_FUZZ_CHECK(matchesPattern(e.name, QString(e.name.size(), QLatin1Char('?'))));
        if (!e.name.contains(QLatin1Char('*')))
            BV_FUZZ_CHECK(!matchesPattern(e.name, e.name + QLatin1Char('?')));
        (void)matchesPattern(e.name, patron);

        lista.Add(e.attributes, e.creationTime, e.lastAccessTime, e.lastWriteTime, e.size, e.name);
        const cDirItem* item = lista.Item(e.name);
        BV_FUZZ_CHECK(item != nullptr);
        BV_FUZZ_CHECK(item->Filename == e.name);
    }
    BV_FUZZ_CHECK(lista.Count() <= entradas.size());
    BV_FUZZ_CHECK(lista.Item(lista.Count()) == nullptr);
    BV_FUZZ_CHECK(lista.Item(-1) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray texto = fuzz::Bytes(datos, largo);
    // The first line, as a pattern the caller might filter with.
    const qsizetype fin = texto.indexOf('\n');
    const QString patron = QString::fromUtf8(texto.left(fin < 0 ? 64 : qMin<qsizetype>(fin, 64)));
    CompruebaEntradas(parseMlsd(texto), texto, patron);
    const QDateTime ahora(QDate(2025, 12, 18), QTime(0, 38), Qt::UTC);
    CompruebaEntradas(parseList(texto, ahora), texto, patron);
    return 0;
}
