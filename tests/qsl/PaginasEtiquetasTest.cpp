// The page preview of user-designed labels in the label printing window,
// through its real widgets on a real logbook: the page count and stamps, the
// page moves, printing a page or every page into a PDF and the offer to
// delete a printed page.

#include <gtest/gtest.h>

#include <QGroupBox>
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

class Paginas : public prueba_etiquetas::EnLibro {
public:
    void Etiquetas(int cuantas) {
        db::Transaction t(*libro);
        for (int i = 1; i <= cuantas; ++i)
            Qso(QStringLiteral("EA1A%1").arg(i, 3, 10, QLatin1Char('0')), i, QStringLiteral("1200"));
        t.commit();
    }
    std::unique_ptr<qsl::Imetiqsl> Abre(qsl::TipoEtiquetas tipo = qsl::TipoEtiquetas::Qsl) {
        auto v = std::make_unique<qsl::Imetiqsl>(libro, tipo);
        v->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        v->SalidaPdf = carpeta.file(QStringLiteral("salida.pdf"));
        QTest::mouseClick(v->Picture1, Qt::LeftButton);
        return v;
    }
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
    // Dark pixels of the preview in the label cell (r, c).
    static int Tinta(const qsl::Imetiqsl& v, int r, int c) {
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
    EXPECT_GT(Tinta(*v, 7, 2), 0);
    EXPECT_EQ(Tinta(*v, 7, 3), 0);
    EXPECT_EQ(Tinta(*v, 8, 1), 0);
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
        libro->execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl WHERE DatoNumQso > 5"));
        v->PrimeraPagina->click();
        EXPECT_EQ(v->TotalPaginas->text(), "1");
        v->ImprimirPagina->click();
        EXPECT_EQ(guion.boxes().size(), 0);
        EXPECT_EQ(Cuenta(), 5);
    }
}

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
    for (const char* sql : {"UPDATE PropiedadesEtiquetasVariosQso SET VisibleItem = 0 WHERE Indice BETWEEN 1 AND 5",
                            "UPDATE PropiedadesQSLVariosQSO SET VisibleItem = 0 WHERE Indice IN (9, 14, 19, 24, 29)"})
        libro->execute(QString::fromLatin1(sql));
    auto v = Abre();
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

}  // namespace prueba_paginas_etiquetas
