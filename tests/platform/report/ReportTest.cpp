// Report layouts on a real database and a real PDF: column headings taken
// from each page's first row, and the one-row form with its free lines.

#include <gtest/gtest.h>

#include <QProcess>

#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "support/TempFolder.h"

namespace bv::test {
namespace {

QStringList PaginasPdf(report::Report& r, const QString& pdf) {
    r.writePdf(pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
}

TEST(Report, TitulosDeColumnaDeLaPrimeraFilaDeCadaPagina) {
    TempFolder t;
    auto base = db::Database::create(t.file(QStringLiteral("datos.db")));
    base->execute(QStringLiteral("CREATE TABLE T (Pagina INTEGER, Linea INTEGER, Titulo TEXT, Valor TEXT)"));
    for (const auto& [pagina, linea, titulo, valor] :
         {std::tuple{1, 1, "Cuadrícula", "IN80"}, {1, 2, "otro", "IN81"}, {2, 3, "Referencia", "DME-1"}})
        base->execute(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?)"),
                      {pagina, linea, QString::fromUtf8(titulo), QString::fromLatin1(valor)});
    report::Report r(
        report::parseTemplate("title = LISTA\ntable = T\norder = Pagina, Linea\npage = Pagina\n"
                              "column = Valor | {Titulo} (col) | 60\nfooter = Página {Pagina}\n"),
        base);
    const QStringList paginas = PaginasPdf(r, t.file(QStringLiteral("t.pdf")));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Cuadrícula (col)")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("otro")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("IN81")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Referencia (col)")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("DME-1")));
}

TEST(Report, ImpresoDeLaPrimeraFilaConSusLineas) {
    TempFolder t;
    auto base = db::Database::create(t.file(QStringLiteral("datos.db")));
    base->execute(QStringLiteral("CREATE TABLE E (Indicativo TEXT, Operador TEXT)"));
    base->execute(QStringLiteral("INSERT INTO E VALUES ('EA4XX', 'Ana'), ('EA9ZZ', 'Otro')"));
    const QByteArray texto =
        "title = HOJA DE SOLICITUD DE UN DIPLOMA CON UN NOMBRE MUY LARGO QUE NO CABE EN UNA LINEA\ntable = "
        "E\nitem = Indicativo: | Indicativo\n"
        "item = Operador: | Operador\nitem = Nada: | NoEsta\n"
        "text = Firma: ________ ({Indicativo})\n";
    const report::Template plantilla = report::parseTemplate(texto);
    ASSERT_EQ(plantilla.items.size(), 3);
    report::Report r(plantilla, base);
    const QStringList paginas = PaginasPdf(r, t.file(QStringLiteral("h.pdf")));
    ASSERT_EQ(paginas.size(), 1);
    // The long title wraps: its last words are on the page too.
    for (const char* visto : {"HOJA DE SOLICITUD", "EN UNA LINEA", "Indicativo:", "EA4XX", "Operador:", "Ana",
                              "Nada:", "Firma: ________ (EA4XX)"})
        EXPECT_TRUE(paginas[0].contains(QString::fromLatin1(visto))) << visto;
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("EA9ZZ")));

    // An empty table still gives the form, without values.
    base->execute(QStringLiteral("DELETE FROM E"));
    const QStringList vacia = PaginasPdf(r, t.file(QStringLiteral("v.pdf")));
    ASSERT_EQ(vacia.size(), 1);
    EXPECT_TRUE(vacia[0].contains(QStringLiteral("Operador:")));

    const char* malas[] = {
        "table = E\nitem = Indicativo\n",                           // no field
        "table = E\nitem = A | B | C\n",                            // too many parts
        "table = E\nitem = A | no vale\n",                          // not a field name
        "item = A | Indicativo\n",                                  // no table
        "table = E\nitem = A | Indicativo\ncolumn = A | A | 10\n",  // a form with columns
    };
    for (const char* mala : malas) {
        SCOPED_TRACE(mala);
        EXPECT_THROW(report::parseTemplate(mala), report::ReportError);
    }
}

}  // namespace
}  // namespace bv::test
