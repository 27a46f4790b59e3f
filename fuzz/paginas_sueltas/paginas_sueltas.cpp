// A database file's pages as the salvage reads them itself when the engine
// cannot: every table leaf decoded, trees walked from any page, the freelist
// followed, without a crash or a read outside the file; each value a record
// gives lies within its row's bytes, and the file is never written.

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/LoosePages.h"
#include "support/Fuzz.h"

using namespace bv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    static QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("Paginas.mdb"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(datos), qint64(n));
    }
    const QByteArray antes = bv::fuzz::Huella(ruta);
    {
        const db::PageFile paginas(ruta);
        if (paginas.ok()) {
            BV_FUZZ_CHECK(paginas.pageCount() >= 1);
            QSet<quint32> libres = paginas.freePages();
            for (quint32 p : libres) BV_FUZZ_CHECK(p >= 1 && p <= paginas.pageCount());
            // Any page may claim to be a root; the walk stays within the file.
            for (quint32 raiz = 1; raiz <= qMin<quint32>(paginas.pageCount(), 64); ++raiz) {
                QSet<quint32> arbol;
                QVector<quint32> hojas;
                paginas.walkTableTree(raiz, arbol, hojas);
                for (quint32 h : hojas) BV_FUZZ_CHECK(arbol.contains(h) && paginas.isTableLeaf(h));
            }
            // One buffer for every page, as the salvage reads them.
            QVector<db::LooseRow> filas;
            for (quint32 p = 1; p <= paginas.pageCount(); ++p) {
                if (!paginas.isTableLeaf(p)) continue;
                int saltadas = 0;
                paginas.leafRows(p, filas, &saltadas);
                for (const db::LooseRow& fila : filas) {
                    BV_FUZZ_CHECK(!fila.values.isEmpty());
                    for (const db::StoredValue& v : fila.values) {
                        if (v.kind != db::StoredKind::Text && v.kind != db::StoredKind::Blob) continue;
                        BV_FUZZ_CHECK(v.offset >= 0 && v.size >= 0 &&
                                      qint64(v.offset) + v.size <= fila.payload.size());
                        if (v.kind == db::StoredKind::Text) paginas.utf8(fila, v);
                    }
                }
                BV_FUZZ_CHECK(saltadas >= 0);
            }
        }
    }
    BV_FUZZ_CHECK(bv::fuzz::Huella(ruta) == antes);
    QFile::remove(ruta);
    return 0;
}
