// Every label and card design a new logbook receives, drawn with long texts
// in every field: each visible item is written, inside its label, and no two
// written lines cover one another.

#include <QRectF>

#include "EtiquetasPrueba.h"
#include "schema/DisenosEtiquetas.h"

namespace prueba_etiquetas {
namespace {

// Each seeded design is loaded from the logbook, drawn into a PDF with long sample values, and
// judged by the boxes the drawing surface reports, not by reading the PDF. The design's item table
// gives its family, which goes to both the loader and the drawing call and decides whether the
// rows hold addresses or QSOs. A hook shared by the surfaces collects box and text for each write.
// The count, containment and overlap checks then work on that one list, which starts empty for
// each design.
FamiliaEtiqueta FamiliaDe(const QString& tabla) {
    if (tabla == u"PropiedadesEtiquetas") return FamiliaEtiqueta::UnQso;
    if (tabla == u"PropiedadesEtiquetasVariosQso") return FamiliaEtiqueta::VariosQso;
    if (tabla == u"PropiedadesQSLVariosQSO") return FamiliaEtiqueta::QslVariosQso;
    return FamiliaEtiqueta::Direcciones;
}

// A QSL label row with long values: a portable call, a manager, a contest
// with its serial, points and sent reference, a reference and DME.
QHash<QString, QString> FilaLarga(int hora) {
    // The argument fills the minutes although it is called hora: padded to two digits, 50 gives
    // 23:50 and 5 would give 23:05. Rows of the same label can so differ in their time while the
    // other values stay equal.
    return {{QStringLiteral("DatoQso"), QStringLiteral("XX1/YY1YYY/P")},
            {QStringLiteral("DatoManager"), QStringLiteral("XX1XXX/P")},
            {QStringLiteral("DatoFecha"), QStringLiteral("28-12-2024")},
            {QStringLiteral("DatoHora"), QStringLiteral("23:%1").arg(hora, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("DatoRst"), QStringLiteral("599")},
            {QStringLiteral("DatoBanda"), QStringLiteral("1296.2")},
            {QStringLiteral("DatoModo"), QStringLiteral("CONTESTI")},
            {QStringLiteral("DatoConcurso"), QStringLiteral("CQ-WW-DX-SSB")},
            {QStringLiteral("DatoNumeralEnviado"), QStringLiteral("1234")},
            {QStringLiteral("DatoLiteralRecibido"), QStringLiteral("123")},
            {QStringLiteral("DatoLiteralEnviado"), QStringLiteral("EA-DME-28079")},
            {QStringLiteral("DatoDME"), QStringLiteral("28079")},
            {QStringLiteral("EstacionBase"), QStringLiteral("XX1/YY1YYY")}};
}

// Keyed by field name like the QSO rows, so both kinds go into the same row container. It serves
// the Direcciones family alone.
QHash<QString, QString> DireccionLarga() {
    return {{QStringLiteral("Nombre"), QStringLiteral("Bartolomé Fernández Hernández")},
            {QStringLiteral("Direccion"), QStringLiteral("Avenida de la Constitución 128, 4º B")},
            {QStringLiteral("Poblacion"), QStringLiteral("28080-Villanueva de la Cañada")},
            {QStringLiteral("Provincia"), QStringLiteral("Santa Cruz de Tenerife")},
            {QStringLiteral("Pais"), QStringLiteral("República Dominicana")}};
}

class DisenosSembrados : public EnLibro {
public:
    // A failed ASSERT leaves the test body before the hook is cleared there. Clearing it here as
    // well keeps a later write from calling a lambda whose captured list no longer exists.
    void TearDown() override { report::SuperficieEtiquetas::AlEscribir() = nullptr; }
};

TEST_F(DisenosSembrados, CadaElementoVisibleSeImprimeDentroDeSuEtiquetaYSinSolaparse) {
    const QVector<schema::DisenoEtiqueta>& disenos = schema::DisenosEtiquetaPorDefecto();
    // A design added to the defaults or dropped from them stops the test here, so this number
    // changes together with the list.
    ASSERT_EQ(disenos.size(), 7);
    for (const schema::DisenoEtiqueta& sembrado : disenos) {
        SCOPED_TRACE(sembrado.Etiqueta.toStdString());
        const FamiliaEtiqueta familia = FamiliaDe(sembrado.tablaItems);
        qsl::DisenoCargado d;
        // The design is read back from the logbook by family and name, so the items checked below
        // are the stored ones, not those of the default list.
        ASSERT_TRUE(qsl::CargaPropiedadesEtiqueta(*libro, familia, sembrado.Etiqueta, d));

        // Every visible item gets a text from the row; the card places its
        // reference lines even when hidden.
        int esperadas = 0;
        // Counting from the loaded design lets a single check serve all the designs: one write too
        // many fails it just as a missing one does.
        for (const auto* grupo : {&d.ItemsTitulo, &d.ItemsDato, &d.ItemsNota})
            for (const qsl::ItemEtiqueta& i : *grupo) esperadas += i.VisibleItem ? 1 : 0;
        for (const qsl::ItemEtiqueta& r : d.ItemsReferencia) esperadas += r.VisibleItem ? 0 : 1;
        if (familia == FamiliaEtiqueta::QslVariosQso) ASSERT_EQ(d.ItemsReferencia.size(), 5);

        qsl::FilasEtiquetas filas;
        if (familia == FamiliaEtiqueta::Direcciones) {
            filas.Agrega(1, DireccionLarga());
        } else {
            // The single-QSO family gets one row and the other two QSO families get five. With k
            // from 0 to 4 the rows are numbered 1 to 5 and their times run from 23:50 to 23:54.
            const int qsos = familia == FamiliaEtiqueta::UnQso ? 1 : 5;
            for (int k = 0; k < qsos; ++k) filas.Agrega(k + 1, FilaLarga(50 + k));
        }
        filas.Primera();
        qsl::EntornoEtiqueta e;
        e.nota = QStringLiteral("Gracias por el QSO, 73 y buen DX de EA4ZZZ");
        e.operador = QStringLiteral("Maximiliano Rodríguez Villalobos");
        e.direccion = QStringLiteral("Calle del Doctor Esquerdo 105, 3º D");
        e.codigoPostal = QStringLiteral("28007");
        e.poblacion = QStringLiteral("Alcalá de Henares");
        e.provincia = QStringLiteral("Madrid");
        e.pais = QStringLiteral("España");

        QVector<QPair<QRectF, QString>> escritas;
        report::SuperficieEtiquetas::AlEscribir() = [&](const QRectF& caja, const QString& texto) {
            escritas.append({caja, texto});
        };
        // The sheet takes the design's own size in twips. The file name is the same on each pass
        // because nothing reads the PDF afterwards.
        auto s = report::SuperficieEtiquetas::Pdf(carpeta.file(QStringLiteral("disenos.pdf")), d.AnchoHojaTwips,
                                                  d.AltoHojaTwips);
        ASSERT_TRUE(s);
        // The second cell of the first row (the first where the sheet has one column).
        const int columna = sembrado.Columnas > 1 ? 2 : 1;
        qsl::DibujaEtiquetaUsuario(*s, d, familia, filas, 1, columna, true, 1, e);
        s->Fin();
        // The hook holds a reference to escritas, which ends with this pass of the loop, so it
        // must be gone before then.
        report::SuperficieEtiquetas::AlEscribir() = nullptr;

        QStringList textos;
        for (const auto& [caja, texto] : escritas) textos.append(texto);
        EXPECT_EQ(escritas.size(), esperadas) << textos.join(QStringLiteral(" | ")).toStdString();

        // The expected cell is worked out apart from the drawing code. With a left margin of 300
        // and a label width of 4000, column 2 starts at 300 + 1 * 4000 = 4300 and column 1 at 300;
        // the first row starts at the top margin.
        const QRectF etiqueta(d.MargenIzquierdoTwips + (columna - 1) * d.AnchoEtiquetaTwips, d.MargenSuperiorTwips,
                              d.AnchoEtiquetaTwips, d.AltoEtiquetaTwips);
        for (int a = 0; a < escritas.size(); ++a) {
            const auto& [caja, texto] = escritas.at(a);
            // Edges that coincide with the label's still count as inside, while a box without
            // width or height is never contained and fails.
            EXPECT_TRUE(etiqueta.contains(caja)) << "'" << texto.toStdString() << "' sale de la etiqueta";
            // Starting at a + 1 compares each pair once and never a box with itself.
            for (int b = a + 1; b < escritas.size(); ++b) {
                const QRectF comun = caja.intersected(escritas.at(b).first);
                // Boxes overlap only when they share more than 0.5 in both directions, so touching
                // edges and rounding pass: a common strip of 900 by 0.4 is accepted, one of 900 by
                // 0.6 is not. Boxes that do not meet give an empty rectangle.
                EXPECT_FALSE(comun.width() > 0.5 && comun.height() > 0.5)
                    << "'" << texto.toStdString() << "' pisa '" << escritas.at(b).second.toStdString() << "' en "
                    << comun.left() << "," << comun.top() << " " << comun.width() << "x" << comun.height();
            }
        }
    }
}

}  // namespace
}  // namespace prueba_etiquetas
