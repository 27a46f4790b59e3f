// The page preview of user-designed labels in the label printing window,
// through its real widgets on a real logbook: the page count and stamps, the
// page moves, printing a page or every page into a PDF, a printer step that
// fails, the offer to delete a printed page, and the label kinds.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "EtiquetasPrueba.h"
#include "platform/ui/MessageBox.h"
#include "qsl/Imetiqsl.h"

namespace prueba_paginas_etiquetas {

using namespace bv;
using Palabra = prueba_etiquetas::EnLibro::Palabra;
using ui::Answer;
using Paso = report::SuperficieEtiquetas::Paso;

// Step `paso` of the printer fails once, the `vez`-th time it runs.
class Averia {
public:
    // Installs a fault hook that the whole program shares. The count n rises only when the step
    // matches, since && stops otherwise, and the hook answers true at exactly the vez-th match:
    // with Texto and 20 the twentieth text step fails and the repeat, the twenty-first, goes
    // through.
    Averia(Paso paso, int vez) {
        report::SuperficieEtiquetas::Averia() = [paso, vez, n = 0](Paso p) mutable { return p == paso && ++n == vez; };
    }
    // Clearing the hook here keeps a fault that was never reached from firing in a later case.
    ~Averia() { report::SuperficieEtiquetas::Averia() = nullptr; }
};

class Paginas : public prueba_etiquetas::EnLibro {
public:
    // Stations run from EA1A001 upwards with one QSO each, numbered from 1. A second call starts
    // at 1 again, so it adds rows with repeated stations and numbers.
    void Etiquetas(int cuantas) {
        db::Transaction t(*libro);
        for (int i = 1; i <= cuantas; ++i)
            Qso(QStringLiteral("EA1A%1").arg(i, 3, 10, QLatin1Char('0')), i, QStringLiteral("1200"));
        t.commit();
    }
    // Leaves the window with the user design chosen, by the click on Picture1. The PDF path is set
    // before any print, so the print buttons write a file that the tests can read back.
    std::unique_ptr<qsl::Imetiqsl> Abre(qsl::TipoEtiquetas tipo = qsl::TipoEtiquetas::Qsl) {
        auto v = std::make_unique<qsl::Imetiqsl>(libro, tipo);
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        v->SalidaPdf = carpeta.file(QStringLiteral("salida.pdf"));
        QTest::mouseClick(v->Picture1, Qt::LeftButton);
        return v;
    }
    // The condition is pasted into the SQL as it stands; the default 1 is true for each row and so
    // counts the whole table.
    int Cuenta(const QString& donde = QStringLiteral("1")) {
        return libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl WHERE ") + donde).toInt();
    }
    QSet<QString> Indicativos(const QString& donde) {
        QSet<QString> r;
        auto rs = libro->openRecordset(QStringLiteral("SELECT DatoQso FROM DatosEtiquetasQsl WHERE ") + donde,
                                       db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) r.insert(rs->text(0));
        return r;
    }
    QSet<QString> EnPdf(const QString& pdf, const QString& prefijo) {
        QSet<QString> r;
        for (const Palabra& p : Palabras(pdf))
            if (p.texto.startsWith(prefijo)) r.insert(p.texto);
        return r;
    }
    // The page buttons as the rule leaves them after a page shown or printed.
    static void BotonesPorRegla(const qsl::Imetiqsl& v) {
        for (QPushButton* b : {v.PrimeraPagina, v.UltimaPagina, v.ImprimirPagina, v.ImprimirUsuario, v.CerrarPaginas})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(v.MenosPagina->isEnabled(), v.NumPagina->text().toInt() > 1);
        EXPECT_EQ(v.MasPagina->isEnabled(), v.NumPagina->text() != v.TotalPaginas->text());
    }
    // Dark pixels of the preview in the label cell (r, c).
    static int Tinta(const qsl::Imetiqsl& v, int r, int c) {
        // Maps the cell from twips to preview pixels with one scale for both axes, taken from the
        // sheet width, so the image must keep the sheet's proportions. Row and column count from
        // 1. Only pixels darker than mid grey count, so pale marks leave the result at 0.
        const qsl::DisenoCargado& d = v.Cargado;
        const double escala = v.ImagenPagina().width() / double(d.AnchoHojaTwips);
        const QRect celda(qRound((d.MargenIzquierdoTwips + (c - 1) * d.AnchoEtiquetaTwips) * escala),
                          qRound((d.MargenSuperiorTwips + (r - 1) * d.AltoEtiquetaTwips) * escala),
                          qRound(d.AnchoEtiquetaTwips * escala), qRound(d.AltoEtiquetaTwips * escala));
        int n = 0;
        for (int y = celda.top(); y < celda.bottom(); ++y)
            for (int x = celda.left(); x < celda.right(); ++x)
                if (qGray(v.ImagenPagina().pixel(x, y)) < 128) ++n;
        return n;
    }
};

// Showing a page walks the whole listing: it counts the pages and writes its page number into the
// Pagina column of each row. 140 labels at 30 a page fill four pages and leave 20 for the fifth.
TEST_F(Paginas, LaVistaCuentaLasPaginasEstampaCadaFilaYMuestraLaPedida) {
    // The seeded sheet: 11 rows of 3, the last row left empty: 30 a page.
    Etiquetas(140);
    auto v = Abre();
    ASSERT_EQ(v->NombreEtiqueta->text(), "Ejemplo etiqueta 70 x 25 (33 etiquetas)");
    ui::BoxScript guion;
    v->Imprimir->click();
    EXPECT_EQ(guion.boxes().size(), 0);
    EXPECT_TRUE(v->PanelSalidaPagina->isVisible());
    EXPECT_TRUE(v->PresPagina->isVisible());
    EXPECT_FALSE(v->Frame3D1->isVisible());
    EXPECT_EQ(v->NumPagina->text(), "1");
    EXPECT_EQ(v->TotalPaginas->text(), "5");
    EXPECT_FALSE(v->MenosPagina->isEnabled());
    EXPECT_TRUE(v->MasPagina->isEnabled());
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(Cuenta(QStringLiteral("Pagina = %1").arg(p)), p < 5 ? 30 : 20) << p;
    EXPECT_GT(Tinta(*v, 1, 1), 0);
    EXPECT_EQ(Tinta(*v, 11, 1), 0);

    // Page 3 of 5: the whole walk again, every row stamped anew.
    libro->execute(QStringLiteral("UPDATE DatosEtiquetasQsl SET Pagina = 0"));
    // The move takes the current page from this field: page 1 was showing, the text now says 2,
    // and the next page is 3.
    v->NumPagina->setText(QStringLiteral("2"));
    v->MasPagina->click();
    EXPECT_EQ(v->NumPagina->text(), "3");
    EXPECT_EQ(v->TotalPaginas->text(), "5");
    EXPECT_EQ(Cuenta(QStringLiteral("Pagina = 0")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("Pagina = 3")), 30);
    EXPECT_TRUE(v->MenosPagina->isEnabled());

    // The last page holds 20 labels: rows 1 to 7, the rest of the sheet blank.
    v->UltimaPagina->click();
    EXPECT_EQ(v->NumPagina->text(), "5");
    EXPECT_FALSE(v->MasPagina->isEnabled());
    // Six full rows take 18 labels and the other two fill columns 1 and 2 of row 7, so column 3 is
    // the first empty cell.
    EXPECT_GT(Tinta(*v, 7, 2), 0);
    EXPECT_EQ(Tinta(*v, 7, 3), 0);
    EXPECT_EQ(Tinta(*v, 8, 1), 0);
    // Calling click() on a disabled button does nothing, so the page stays at 5.
    v->MasPagina->click();
    EXPECT_EQ(v->NumPagina->text(), "5");
    EXPECT_TRUE(v->MenosPagina->isEnabled());

    v->CerrarPaginas->click();
    EXPECT_TRUE(v->Frame3D1->isVisible());
    EXPECT_FALSE(v->PanelSalidaPagina->isVisible());
    EXPECT_EQ(guion.boxes().size(), 0);
}

TEST_F(Paginas, ImprimirUnaPaginaOfreceEliminarExactamenteSusEtiquetas) {
    Etiquetas(70);  // 30, 30 and 10
    auto v = Abre();
    v->Imprimir->click();
    ASSERT_EQ(v->TotalPaginas->text(), "3");
    v->MasPagina->click();
    ASSERT_EQ(v->NumPagina->text(), "2");
    // Taken before printing, because a later walk stamps the rows anew and page 2 then means other
    // labels.
    const QSet<QString> segunda = Indicativos(QStringLiteral("Pagina = 2"));
    ASSERT_EQ(segunda.size(), 30);
    {
        ui::BoxScript guion;
        guion.answer(ui::Answer::No);
        v->ImprimirPagina->click();
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes().at(0).title, "Escoja una opción");
        EXPECT_EQ(guion.boxes().at(0).buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(guion.boxes().at(0).text.startsWith("Esta página ya ha sido impresa ¿Desea eliminarla?\r\n\r\n"));
        EXPECT_EQ(Cuenta(), 70);
        EXPECT_EQ(EnPdf(v->SalidaPdf, QStringLiteral("EA1A")), segunda);
    }
    {
        ui::BoxScript guion;
        // Yes removes the 30 rows of page 2 and the window starts over: 70 - 30 = 40 labels, two
        // pages, page 1 on view and 10 rows stamped for page 2.
        guion.answer(ui::Answer::Yes);
        v->ImprimirPagina->click();
        EXPECT_EQ(guion.unexpected(), 0);
        EXPECT_EQ(EnPdf(v->SalidaPdf, QStringLiteral("EA1A")), segunda);
        EXPECT_EQ(Cuenta(), 40);
        EXPECT_TRUE((Indicativos(QStringLiteral("1")) & segunda).isEmpty());
        EXPECT_EQ(v->NumEtiquetas->text(), "40");
        EXPECT_EQ(v->TotalPaginas->text(), "2");
        EXPECT_EQ(v->NumPagina->text(), "1");
        // Page 1 shown again, the rows left stamped with their new pages.
        EXPECT_EQ(Cuenta(QStringLiteral("Pagina = 2")), 10);
    }
    {
        // Every page, or the only page, asks nothing.
        ui::BoxScript guion;
        v->ImprimirUsuario->click();
        EXPECT_EQ(EnPdf(v->SalidaPdf, QStringLiteral("EA1A")).size(), 40);
        // The rows are removed directly in the table while the window is open; going to the first
        // page counts them again and finds one page. Five stay because QSOs 1 to 30 were on page 1
        // and so were not deleted before.
        libro->execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl WHERE DatoNumQso > 5"));
        v->PrimeraPagina->click();
        EXPECT_EQ(v->TotalPaginas->text(), "1");
        v->ImprimirPagina->click();
        EXPECT_EQ(guion.boxes().size(), 0);
        EXPECT_EQ(Cuenta(), 5);
    }
}

// Addresses use the same preview, but printing one of several pages asks no question and deletes
// nothing. Forty names give pages of 30 and 10, so page 2 holds Nombre31 to Nombre40.
TEST_F(Paginas, LasDireccionesNoOfrecenEliminar) {
    {
        db::Transaction t(*libro);
        for (int i = 1; i <= 40; ++i)
            libro->execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre) VALUES (?)"),
                           {QStringLiteral("Nombre%1").arg(i, 2, 10, QLatin1Char('0'))});
        t.commit();
    }
    auto v = Abre(qsl::TipoEtiquetas::Direcciones);
    ASSERT_EQ(v->NombreEtiqueta->text(), "Etiqueta Direcciones 70 x 25 (33 etiquetas)");
    ui::BoxScript guion;
    v->Imprimir->click();
    EXPECT_EQ(v->TotalPaginas->text(), "2");
    v->MasPagina->click();
    v->ImprimirPagina->click();
    EXPECT_EQ(guion.boxes().size(), 0);
    const auto nombres = EnPdf(v->SalidaPdf, QStringLiteral("Nombre"));
    EXPECT_EQ(nombres.size(), 10);
    EXPECT_TRUE(nombres.contains(QStringLiteral("Nombre40")));
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosDirecciones")).toInt(), 40);
}

// One printed card stands for several stored rows, and deleting it must take them all. Seven QSOs
// of one station make cards of five and two, and EA2BBB gets the third. Page 2 carried QSOs 6 and
// 7, so 8 - 2 = 6 rows stay, on two cards.
TEST_F(Paginas, UnaTarjetaImpresaEliminaLasFilasQueLlevaba) {
    for (int n = 1; n <= 7; ++n) Qso(QStringLiteral("EA1AAA"), n, QStringLiteral("120%1").arg(n));
    Qso(QStringLiteral("EA2BBB"), 8, QStringLiteral("1301"));
    auto v = Abre();
    v->VariosQSOporQSL->click();
    ASSERT_EQ(v->NombreEtiqueta->text(), "Ejemplo Impresion QSL hasta 5 QSO");
    v->Imprimir->click();
    // One card a sheet: five QSOs, two QSOs, the next station.
    ASSERT_EQ(v->TotalPaginas->text(), "3");
    v->MasPagina->click();
    ui::BoxScript guion;
    guion.answer(ui::Answer::Yes);
    v->ImprimirPagina->click();
    EXPECT_EQ(guion.unexpected(), 0);
    EXPECT_EQ(Cuenta(), 6);
    EXPECT_EQ(Cuenta(QStringLiteral("DatoNumQso IN (6, 7)")), 0);
    EXPECT_EQ(v->TotalPaginas->text(), "2");
}

TEST_F(Paginas, UnDisenoSinLineasVisiblesSeRechazaConSuNombre) {
    Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"));
    // Each of the two label families has its own properties table, so the visible lines are
    // switched off in both.
    for (const char* sql : {"UPDATE PropiedadesEtiquetasVariosQso SET VisibleItem = 0 WHERE Indice BETWEEN 1 AND 5",
                            "UPDATE PropiedadesQSLVariosQSO SET VisibleItem = 0 WHERE Indice IN (9, 14, 19, 24, 29)"})
        libro->execute(QString::fromLatin1(sql));
    auto v = Abre();
    // Both families are tried in the same window, so the first refusal must leave Imprimir enabled
    // for the second.
    for (QRadioButton* familia : {v->VariosQsoEtiqueta, v->VariosQSOporQSL}) {
        familia->click();
        SCOPED_TRACE(v->NombreEtiqueta->text().toStdString());
        ui::BoxScript guion;
        v->Imprimir->click();
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_TRUE(guion.boxes().at(0).text.contains(QStringLiteral("\"%1\"").arg(v->NombreEtiqueta->text())));
        EXPECT_FALSE(v->PanelSalidaPagina->isVisible());
        EXPECT_TRUE(v->Imprimir->isEnabled());
    }
}

// A failing step opens a box with Retry and Cancel. Retry repeats the step and the run goes on to
// its full result; Cancel ends the run and keeps what was already printed. Either way the window
// must return to its normal state and no row may be deleted.
TEST_F(Paginas, UnPasoDeImpresoraQueFallaSeRepiteOAcabaLaTanda) {
    Etiquetas(70);  // 30, 30 and 10
    auto v = Abre();
    v->Imprimir->click();
    ASSERT_EQ(v->TotalPaginas->text(), "3");
    QSet<QString> pagina[4];
    for (int p = 1; p <= 3; ++p) pagina[p] = Indicativos(QStringLiteral("Pagina = %1").arg(p));
    const QSet<QString> todas = pagina[1] | pagina[2] | pagina[3];
    // The first NuevaPagina step leads to page 2 and the second to page 3, so cancelling at the
    // second leaves 30 + 30 = 60 labels. Cancelling at Apertura leaves 0, since nothing has been
    // drawn yet. Cancelling at the twentieth Texto step leaves part of the page.
    const struct {
        int mostrada;  // 0: "Imprimir Todo" from page 1
        Paso paso;
        int vez;
        Answer respuesta;
        int impresas;  // -1: part of the page shown
    } casos[] = {
        {0, Paso::NuevaPagina, 1, Answer::Retry, 70}, {0, Paso::NuevaPagina, 2, Answer::Cancel, 60},
        {0, Paso::Apertura, 1, Answer::Retry, 70},    {0, Paso::Fin, 1, Answer::Retry, 70},
        {0, Paso::Texto, 200, Answer::Retry, 70},     {2, Paso::Texto, 20, Answer::Cancel, -1},
        {2, Paso::Texto, 20, Answer::Retry, 30},      {2, Paso::Apertura, 1, Answer::Cancel, 0},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(++n);
        // Each case has its own file, so labels printed by an earlier case cannot pass for this
        // one's.
        v->SalidaPdf = carpeta.file(QStringLiteral("fallo%1.pdf").arg(n));
        v->PrimeraPagina->click();
        if (c.mostrada == 2) v->MasPagina->click();
        ASSERT_EQ(v->NumPagina->text(), c.mostrada == 2 ? "2" : "1");
        // Installed after the page moves, so the count starts with the print run, and removed at
        // the end of each pass.
        const Averia averia(c.paso, c.vez);
        ui::BoxScript guion;
        guion.answer(c.respuesta);
        // A whole page printed again offers its deletion: kept.
        if (c.mostrada == 2 && c.respuesta == Answer::Retry) guion.answer(Answer::No);
        bool enCurso = false, bloqueados = false;
        // Looks at the window while the error box is open, when the run is still in progress. The
        // title test skips the deletion question, which would otherwise overwrite both flags.
        guion.onBox([&](const ui::RecordedBox& caja) {
            if (caja.title != QStringLiteral("Error en impresora")) return;
            enCurso = v->Imprimiendo->isVisible();
            bloqueados = !v->HScroll1->isEnabled() && !v->VScroll1->isEnabled() && !v->MenosPagina->isEnabled() &&
                         !v->MasPagina->isEnabled() && !v->CerrarPaginas->isEnabled() &&
                         !v->ImprimirUsuario->isEnabled();
        });
        (c.mostrada ? v->ImprimirPagina : v->ImprimirUsuario)->click();
        EXPECT_EQ(guion.unexpected(), 0);
        EXPECT_EQ(guion.pending(), 0);
        ASSERT_GE(guion.boxes().size(), 1);
        const ui::RecordedBox& caja = guion.boxes().at(0);
        EXPECT_EQ(caja.text, "La impresora no existe, está inoperable o falta papel");
        EXPECT_EQ(caja.title, "Error en impresora");
        EXPECT_EQ(caja.icon, ui::Icon::Critical);
        EXPECT_EQ(caja.buttons, ui::Buttons::RetryCancel);
        EXPECT_TRUE(enCurso);
        // Printing every page locks the scroll bars and the page buttons during the run; printing
        // one page does not lock the whole group.
        EXPECT_EQ(bloqueados, c.mostrada == 0);

        const QSet<QString> impresas = EnPdf(v->SalidaPdf, QStringLiteral("EA1A"));
        // The expected count selects the expected set, since a matching size alone could hide
        // wrong stations. The last branch, for -1, accepts fewer than 30 labels provided they all
        // belong to page 2.
        if (c.impresas == 70) EXPECT_EQ(impresas, todas);
        else if (c.impresas == 60) EXPECT_EQ(impresas, pagina[1] | pagina[2]);
        else if (c.impresas == 30) EXPECT_EQ(impresas, pagina[2]);
        else if (c.impresas == 0) EXPECT_TRUE(impresas.isEmpty());
        else EXPECT_TRUE(impresas.size() < 30 && (impresas - pagina[2]).isEmpty()) << impresas.size();
        // Ended as a finished run ends; nothing deleted.
        EXPECT_FALSE(v->Imprimiendo->isVisible());
        EXPECT_TRUE(v->HScroll1->isEnabled());
        EXPECT_TRUE(v->VScroll1->isEnabled());
        BotonesPorRegla(*v);
        EXPECT_EQ(Cuenta(), 70);
    }
}

// The rows deleted must be those on the printed page, even when the page ends inside a station.
// There are 27 + 6 + 5 = 38 rows, so page 1 takes three EA5XYZ QSOs and page 2 the other three and
// the last five.
TEST_F(Paginas, LaPaginaUnoImpresaTrasLaVistaEliminaLoQueMuestraSuPdf) {
    // 27 stations of one QSO, then one of six QSOs across the end of page 1,
    // its bands the other way round from its QSO numbers, then 5 more.
    const char* bandas[] = {"28", "21", "18", "14", "10", "07"};
    {
        db::Transaction t(*libro);
        // The time is 3000 plus the QSO number, which gives each row a distinct four-digit time
        // that can be read back from the PDF.
        auto fila = [&](const QString& qso, int numero, const QString& banda) {
            libro->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoNumQso, DatoFecha, DatoHora, "
                                          "DatoRst, DatoBanda, DatoModo, EstacionBase) VALUES (?, ?, ?, ?, '59', ?, "
                                          "'SSB', 'EA4ZZZ')"),
                           {qso, numero, QDate(2024, 5, 1), QString::number(3000 + numero), banda});
        };
        for (int i = 1; i <= 27; ++i) fila(QStringLiteral("EA1A%1").arg(i, 3, 10, QLatin1Char('0')), i, "14");
        for (int k = 0; k < 6; ++k) fila(QStringLiteral("EA5XYZ"), 28 + k, QString::fromLatin1(bandas[k]));
        for (int i = 1; i <= 5; ++i) fila(QStringLiteral("EA9A%1").arg(i, 3, 10, QLatin1Char('0')), 40 + i, "14");
        t.commit();
    }
    auto horas = [](const QVector<Palabra>& palabras) {
        QSet<QString> r;
        for (const Palabra& p : palabras)
            if (p.texto.size() == 4 && p.texto.startsWith(QLatin1Char('3'))) r.insert(p.texto);
        return r;
    };
    auto v = Abre();
    // Must be chosen before Imprimir, because the page stamps follow this order and decide which
    // three QSOs of EA5XYZ fall on page 1.
    v->OrdenarQso->setCurrentIndex(2);  // "Banda"
    v->Imprimir->click();
    ASSERT_EQ(v->TotalPaginas->text(), "2");
    // The preview stamped page 1 on the station's three lowest bands.
    EXPECT_EQ(Cuenta(QStringLiteral("Pagina = 1 AND DatoQso = 'EA5XYZ'")), 3);
    EXPECT_EQ(Cuenta(QStringLiteral("Pagina = 1 AND DatoNumQso IN (31, 32, 33)")), 3);
    QSet<QString> todas;
    auto rs = libro->openRecordset(QStringLiteral("SELECT DatoHora FROM DatosEtiquetasQsl"), db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) todas.insert(rs->text(0));
    ui::BoxScript guion;
    guion.answer(ui::Answer::Yes);
    v->ImprimirPagina->click();
    EXPECT_EQ(guion.unexpected(), 0);
    const QSet<QString> impresas = horas(Palabras(v->SalidaPdf));
    ASSERT_EQ(impresas.size(), 30);
    EXPECT_TRUE(impresas.contains(QStringLiteral("3033")));
    EXPECT_FALSE(impresas.contains(QStringLiteral("3028")));
    QSet<QString> quedan;
    rs = libro->openRecordset(QStringLiteral("SELECT DatoHora FROM DatosEtiquetasQsl"), db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) quedan.insert(rs->text(0));
    // What is left must be the full set less what the PDF shows. This fails both for a row deleted
    // without being printed and for a printed row that was kept.
    EXPECT_EQ(quedan, todas - impresas);
    EXPECT_EQ(v->TotalPaginas->text(), "1");
}

TEST_F(Paginas, LaVistaDeUnaPaginaYLaUltimaPaginaDejanSoloLoQueToca) {
    Etiquetas(10);
    auto v = Abre();
    ui::BoxScript guion;
    v->Imprimir->click();
    EXPECT_EQ(v->TotalPaginas->text(), "1");
    EXPECT_FALSE(v->MenosPagina->isEnabled());
    EXPECT_FALSE(v->MasPagina->isEnabled());
    BotonesPorRegla(*v);
    v->CerrarPaginas->click();

    // Added while the window is open: 10 + 50 = 60 rows, two full pages once Imprimir counts them.
    Etiquetas(50);
    v->Imprimir->click();
    ASSERT_EQ(v->TotalPaginas->text(), "2");
    v->UltimaPagina->click();
    // Forced on so that the click reaches the handler on the last page, which must stay at page 2
    // and switch the button off again.
    v->MasPagina->setEnabled(true);
    v->MasPagina->click();
    EXPECT_EQ(v->NumPagina->text(), "2");
    EXPECT_FALSE(v->MasPagina->isEnabled());
    for (QPushButton* b : {v->MenosPagina, v->CerrarPaginas, v->ImprimirPagina, v->ImprimirUsuario})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Scrolling down moves the picture up, to a negative y; going to the first page puts the bar
    // and the picture back to 0.
    v->VScroll1->setValue(300);
    EXPECT_LT(v->PresPagina->y(), 0);
    v->PrimeraPagina->click();
    EXPECT_EQ(v->VScroll1->value(), 0);
    EXPECT_EQ(v->PresPagina->y(), 0);
    v->CerrarPaginas->click();

    // No active design: no preview and nothing said.
    libro->execute(QStringLiteral("UPDATE ControlEtiquetas SET EtiquetaActiva = ''"));
    // Choosing a built-in format and then the user design again makes the window read the active
    // design anew, now with none set.
    QTest::mouseClick(v->Image[0], Qt::LeftButton);
    QTest::mouseClick(v->Picture1, Qt::LeftButton);
    EXPECT_EQ(v->NombreEtiqueta->text(), "");
    v->Imprimir->click();
    EXPECT_FALSE(v->PanelSalidaPagina->isVisible());
    EXPECT_TRUE(v->Frame3D1->isVisible());
    EXPECT_TRUE(v->Imprimir->isEnabled());
    EXPECT_TRUE(v->Salir->isEnabled());
    EXPECT_EQ(guion.boxes().size(), 0);
}

TEST_F(Paginas, LasClasesDeEtiquetaEligenFamiliaYListaDeOrden) {
    auto v = Abre();
    ASSERT_TRUE(v->DisenoUsuarioActivo);
    EXPECT_FALSE(v->OrdenarQso->isVisible());
    v->VariosQsoEtiqueta->click();
    EXPECT_TRUE(v->OrdenarQso->isVisible());
    EXPECT_TRUE(v->NoImprimirDME->isVisible());
    const QString variosQso = v->NombreEtiqueta->text();
    EXPECT_EQ(variosQso, "Etiqueta 70 x 25 (33 etiquetas) para varios QSO");
    // The picture keeps the kind; its captions go back to one QSO a label.
    QTest::mouseClick(v->Picture1, Qt::LeftButton);
    EXPECT_TRUE(v->VariosQsoEtiqueta->isChecked());
    EXPECT_EQ(v->NombreEtiqueta->text(), variosQso);
    QTest::mouseClick(v->Label33, Qt::LeftButton);
    EXPECT_TRUE(v->UnQsoEtiqueta->isChecked());
    EXPECT_FALSE(v->OrdenarQso->isVisible());
    EXPECT_EQ(v->NombreEtiqueta->text(), "Ejemplo etiqueta 70 x 25 (33 etiquetas)");

    // The card chooses the user design from a built-in format.
    QTest::mouseClick(v->Image[2], Qt::LeftButton);
    ASSERT_FALSE(v->DisenoUsuarioActivo);
    v->VariosQsoEtiqueta->click();
    // Choosing a format, even the one already active, goes back to one QSO per label and hides the
    // sort list.
    QTest::mouseClick(v->Image[2], Qt::LeftButton);
    EXPECT_TRUE(v->UnQsoEtiqueta->isChecked());
    EXPECT_FALSE(v->OrdenarQso->isVisible());
    // The card kind switches to the user design by itself, with format number 11, one past the ten
    // sheet formats.
    v->VariosQSOporQSL->click();
    EXPECT_TRUE(v->DisenoUsuarioActivo);
    EXPECT_EQ(v->FormatoEtiqueta, 11);
    EXPECT_FALSE(v->OrdenarQso->isVisible());
    EXPECT_EQ(v->NombreEtiqueta->text(), "Ejemplo Impresion QSL hasta 5 QSO");
    EXPECT_EQ(v->PanelEtiquetaUsuario->title(), "QSL diseñada por el usuario");
    EXPECT_TRUE(v->PanelEtiquetaUsuario->isEnabled());
}

}  // namespace prueba_paginas_etiquetas
