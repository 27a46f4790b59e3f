// Labels and QSL cards with several QSOs of one station, drawn from stored
// rows of a real logbook into PDFs read back with pdftotext: the QSOs a
// label or card takes, where its lines and note land, and where the cursor
// is left for the next one.

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>

#include "EtiquetasPrueba.h"

namespace prueba_varios_qso {

using namespace bv;
using qsl::FamiliaEtiqueta;
using Palabra = prueba_etiquetas::EnLibro::Palabra;

constexpr const char* kEtiqueta = "Etiqueta 70 x 25 (33 etiquetas) para varios QSO";
constexpr const char* kTarjeta = "Ejemplo Impresion QSL hasta 5 QSO";

QString Linea(const QString& hora) {
    return QStringLiteral("DATE:01-05-2024 UTC:%1 RST:59 MHZ:14 SSB").arg(hora);
}

class VariosQso : public prueba_etiquetas::EnLibro {
public:
    // The texts at the To Radio line (0) and slots 1 to 6 of the label at (r, c).
    QStringList Huecos(const qsl::DisenoCargado& d, const QVector<Palabra>& ps, int r, int c) {
        QStringList textos;
        for (int k = 0; k < 7; ++k) textos.append(LineaEn(ps, Lugar(d, d.ItemsDato.at(k), r, c).y()));
        return textos;
    }
    qsl::EntornoEtiqueta Nota() {
        qsl::EntornoEtiqueta e;
        e.nota = QStringLiteral("NOTA73");
        return e;
    }
};

TEST_F(VariosQso, SieteQsosDeUnaEstacionEnDosEtiquetasYLaSiguienteEstacion) {
    for (int n = 1; n <= 7; ++n) Qso(QStringLiteral("EA1AAA"), n, QStringLiteral("120%1").arg(n));
    Qso(QStringLiteral("EA2BBB"), 8, QStringLiteral("1301"));
    const auto d = Diseno(FamiliaEtiqueta::VariosQso, kEtiqueta);
    ASSERT_EQ(d.ItemsDato.size(), 7);
    auto filas = qsl::LeeFilasEtiquetas(*libro, false, {});
    const QString a = QStringLiteral("To Radio: EA1AAA"), b = QStringLiteral("To Radio: EA2BBB");
    const QString nota = QStringLiteral("NOTA73");
    struct Caso {
        QStringList huecos;
        int cursor;
    } casos[] = {
        {{a, Linea("1201"), Linea("1202"), Linea("1203"), Linea("1204"), Linea("1205"), nota}, 4},
        {{a, Linea("1206"), Linea("1207"), nota, "", "", ""}, 6},
        {{b, Linea("1301"), nota, "", "", "", ""}, 7},
    };
    int pagina = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(pagina + 1);
        // At sheet cell (3, 2): every line on the grid of the one-QSO labels.
        const auto ps = DibujaFilas(d, FamiliaEtiqueta::VariosQso, filas, 3, 2, true, ++pagina, Nota());
        EXPECT_EQ(Huecos(d, ps, 3, 2), c.huecos);
        const Palabra* radio = Busca(ps, QStringLiteral("To"));
        ASSERT_TRUE(radio);
        EXPECT_NEAR(radio->x, Lugar(d, d.ItemsDato.at(0), 3, 2).x(), 1.0);
        EXPECT_EQ(filas.Actual(), c.cursor);
        filas.Siguiente();
    }
    EXPECT_TRUE(filas.Fin());
    // Each row carries the page of the label that placed it.
    const int estampas[] = {1, 1, 1, 1, 1, 2, 2, 3};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(filas.Estampada(k), estampas[k]) << k;
}

TEST_F(VariosQso, HuecosOcultosManagerReferenciasYFilasNulas) {
    const QString a = QStringLiteral("To Radio: EA1AAA"), nota = QStringLiteral("NOTA73");
    struct Caso {
        const char* nombre;
        std::function<void(VariosQso&)> filas;
        std::function<void(qsl::DisenoCargado&, qsl::EntornoEtiqueta&)> ajusta;
        QStringList huecos;
        int cursor;
    } casos[] = {
        {"una estación de un QSO",
         [](VariosQso& t) {
             t.Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"));
             t.Qso(QStringLiteral("EA2BBB"), 2, QStringLiteral("1301"));
         },
         {}, {a, Linea("1201"), nota, "", "", "", ""}, 0},
        {"hueco 2 oculto",
         [](VariosQso& t) {
             t.Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"));
             t.Qso(QStringLiteral("EA1AAA"), 2, QStringLiteral("1202"));
         },
         [](qsl::DisenoCargado& d, qsl::EntornoEtiqueta&) { d.ItemsDato[2].VisibleItem = false; },
         {a, Linea("1201"), "", Linea("1202"), nota, "", ""}, 1},
        {"nota oculta",
         [](VariosQso& t) { t.Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201")); },
         [](qsl::DisenoCargado& d, qsl::EntornoEtiqueta&) { d.ItemsDato[6].VisibleItem = false; },
         {a, Linea("1201"), "", "", "", "", ""}, 0},
        {"nota vacía",
         [](VariosQso& t) { t.Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201")); },
         [](qsl::DisenoCargado&, qsl::EntornoEtiqueta& e) { e.nota.clear(); },
         {a, Linea("1201"), "", "", "", "", ""}, 0},
        {"con manager",
         [](VariosQso& t) { t.Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"), QStringLiteral("EA9MGR")); },
         {}, {QStringLiteral("To Radio: EA1AAA Vía EA9MGR"), Linea("1201"), nota, "", "", "", ""}, 0},
        {"referencia y DME",
         [](VariosQso& t) {
             t.Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"), {}, QStringLiteral("XYZ"), QStringLiteral("28079"));
         },
         [](qsl::DisenoCargado& d, qsl::EntornoEtiqueta&) { d.ItemsDato[1].SizeItem = 1; },
         {a, Linea("1201") + QStringLiteral("-Ref: XYZ-DME: 28079"), nota, "", "", "", ""}, 0},
        {"sin la referencia",
         [](VariosQso& t) {
             t.Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"), {}, QStringLiteral("XYZ"), QStringLiteral("28079"));
         },
         [](qsl::DisenoCargado& d, qsl::EntornoEtiqueta& e) {
             d.ItemsDato[1].SizeItem = 1;  // 5 points: the whole line fits
             e.sinReferencia = true;
         },
         {a, Linea("1201") + QStringLiteral("-DME: 28079"), nota, "", "", "", ""}, 0},
        {"sin referencia ni DME",
         [](VariosQso& t) {
             t.Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"), {}, QStringLiteral("XYZ"), QStringLiteral("28079"));
         },
         [](qsl::DisenoCargado& d, qsl::EntornoEtiqueta& e) {
             d.ItemsDato[1].SizeItem = 1;
             e.sinReferencia = e.sinDme = true;
         },
         {a, Linea("1201"), nota, "", "", "", ""}, 0},
        {"un indicativo nulo sigue en la etiqueta de su estación",
         [](VariosQso& t) {
             // Null sorts first: the first label has the empty station.
             t.Qso(QVariant(), 1, QStringLiteral("1201"));
             t.Qso(QVariant(), 2, QStringLiteral("1202"));
             t.Qso(QStringLiteral("EA1AAA"), 3, QStringLiteral("1301"));
         },
         {}, {QStringLiteral("To Radio:"), Linea("1201"), Linea("1202"), nota, "", "", ""}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        libro->execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl"));
        c.filas(*this);
        auto filas = qsl::LeeFilasEtiquetas(*libro, false, {});
        const int inicio = filas.Actual();
        auto d = Diseno(FamiliaEtiqueta::VariosQso, kEtiqueta);
        auto e = Nota();
        if (c.ajusta) c.ajusta(d, e);
        const auto ps = DibujaFilas(d, FamiliaEtiqueta::VariosQso, filas, 1, 1, true, 1, e);
        EXPECT_EQ(Huecos(d, ps, 1, 1), c.huecos);
        EXPECT_EQ(filas.Actual() - inicio, c.cursor);
    }
}

TEST_F(VariosQso, SinDibujarNadaLaEtiquetaTomaSusFilasYLasEstampa) {
    for (int n = 1; n <= 3; ++n) Qso(QStringLiteral("EA1AAA"), n, QStringLiteral("120%1").arg(n));
    Qso(QStringLiteral("EA2BBB"), 4, QStringLiteral("1301"));
    const auto d = Diseno(FamiliaEtiqueta::VariosQso, kEtiqueta);
    for (bool vista : {true, false}) {
        SCOPED_TRACE(vista);
        auto filas = qsl::LeeFilasEtiquetas(*libro, false, {});
        auto e = Nota();
        e.vista = vista;
        EXPECT_TRUE(DibujaFilas(d, FamiliaEtiqueta::VariosQso, filas, 1, 1, false, 7, e).isEmpty());
        EXPECT_EQ(filas.Actual(), 2);
        // Only the preview stamps.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(filas.Estampada(k), vista ? 7 : 0);
        EXPECT_EQ(filas.Estampada(3), 0);
    }
}

TEST_F(VariosQso, LineaDemasiadoAnchaCortadaYToRadioDemasiadoAnchoFuera) {
    const QString largo = QStringLiteral("R").repeated(40);
    Qso(QStringLiteral("EA1AAAAAAAAAAAAAAAAA"), 1, QStringLiteral("1201"), QStringLiteral("M").repeated(24), largo);
    const auto d = Diseno(FamiliaEtiqueta::VariosQso, kEtiqueta);
    const QString entera = Linea("1201") + QStringLiteral("-Ref: ") + largo;
    for (bool vista : {true, false}) {
        SCOPED_TRACE(vista);
        auto filas = qsl::LeeFilasEtiquetas(*libro, false, {});
        auto e = Nota();
        e.vista = vista;
        const auto ps = DibujaFilas(d, FamiliaEtiqueta::VariosQso, filas, 1, 1, true, 1, e);
        const QStringList huecos = Huecos(d, ps, 1, 1);
        EXPECT_EQ(huecos.at(0), QString());
        // Cut from its end, on the preview and on the printer alike.
        EXPECT_TRUE(entera.startsWith(huecos.at(1))) << huecos.at(1).toStdString();
        EXPECT_GT(huecos.at(1).size(), Linea("1201").size());
        EXPECT_LT(huecos.at(1).size(), entera.size());
        for (const Palabra& p : ps) EXPECT_LT(p.x, (d.AnchoEtiquetaTwips) / 20.0);
        EXPECT_EQ(huecos.at(2), QStringLiteral("NOTA73"));
    }
}

TEST_F(VariosQso, TarjetasDeCincoQsosConSuCabecera) {
    for (int n = 1; n <= 7; ++n) Qso(QStringLiteral("EA1AAA"), n, QStringLiteral("120%1").arg(n));
    Qso(QStringLiteral("EA2BBB"), 8, QStringLiteral("1301"));
    const auto d = Diseno(FamiliaEtiqueta::QslVariosQso, kTarjeta);
    ASSERT_EQ(d.ItemsDato.size(), 35);
    ASSERT_EQ(d.ItemsReferencia.size(), 5);
    auto filas = qsl::LeeFilasEtiquetas(*libro, false, {});
    qsl::EntornoEtiqueta e;
    struct Caso {
        const char* estacion;
        QStringList horas;
        int cursor;
    } casos[] = {
        {"EA1AAA", {"1201", "1202", "1203", "1204", "1205"}, 4},
        {"EA1AAA", {"1206", "1207", "", "", ""}, 6},
        {"EA2BBB", {"1301", "", "", "", ""}, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cursor);
        const auto ps = DibujaFilas(d, FamiliaEtiqueta::QslVariosQso, filas, 1, 1, true, 0, e);
        const QPointF estacion = Lugar(d, d.ItemsDato.at(1), 1, 1);
        EXPECT_EQ(LineaEn(ps, estacion.y(), estacion.x(), 40), QString::fromLatin1(c.estacion));
        QStringList horas;
        for (int n = 1; n <= 5; ++n) {
            const QPointF hora = Lugar(d, d.ItemsDato.at(5 * n + 1), 1, 1);
            horas.append(LineaEn(ps, hora.y(), hora.x(), 22));
            const QPointF fecha = Lugar(d, d.ItemsDato.at(5 * n), 1, 1);
            EXPECT_EQ(LineaEn(ps, fecha.y(), fecha.x(), 44), c.horas.at(n - 1).isEmpty() ? "" : "01-05-2024");
        }
        EXPECT_EQ(horas, c.horas);
        EXPECT_EQ(filas.Actual(), c.cursor);
        filas.Siguiente();
    }
    EXPECT_TRUE(filas.Fin());
    for (int k = 0; k < filas.Cuenta(); ++k) EXPECT_EQ(filas.Estampada(k), 0);
}

TEST_F(VariosQso, TarjetaManagerReferenciasTitulosOcultosYAnchos) {
    const auto base = Diseno(FamiliaEtiqueta::QslVariosQso, kTarjeta);
    auto en = [&](const QVector<Palabra>& ps, const qsl::ItemEtiqueta& i, double ancho = 50) {
        const QPointF p = Lugar(base, i, 1, 1);
        return LineaEn(ps, p.y(), p.x(), ancho);
    };
    auto dibuja = [&](const qsl::DisenoCargado& d, const qsl::EntornoEtiqueta& e, int* cursor = nullptr) {
        auto filas = qsl::LeeFilasEtiquetas(*libro, false, {});
        const auto ps = DibujaFilas(d, FamiliaEtiqueta::QslVariosQso, filas, 1, 1, true, 0, e);
        if (cursor) *cursor = filas.Actual();
        return ps;
    };
    qsl::EntornoEtiqueta e;

    // The header shows the card's first row: a manager on a later QSO draws
    // neither its title nor its value; titles and items 3 and 4 never draw.
    Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"), {}, QStringLiteral("X"), QStringLiteral("Y"));
    Qso(QStringLiteral("EA1AAA"), 2, QStringLiteral("1202"), QStringLiteral("EA9MGR"), {}, QStringLiteral("Y"));
    libro->execute(QStringLiteral("UPDATE DatosEtiquetasQsl SET DatoConcurso = 'CQWW'"));
    auto d = base;
    for (int k = 0; k <= 4; ++k) {
        d.ItemsTitulo[k].VisibleItem = d.ItemsDato[k].VisibleItem = true;
        d.ItemsTitulo[k].LeftItem = d.ItemsDato[k].LeftItem = 200 + 1600 * k;
        d.ItemsTitulo[k].TopItem = 200;
        d.ItemsDato[k].TopItem = 500;
    }
    // The seeded reference items lie 1000 twips right of the mode, too near
    // the card's edge for a reference: bring them in.
    for (auto& r : d.ItemsReferencia) r.LeftItem = 300;
    auto ps = dibuja(d, e);
    EXPECT_EQ(en(ps, d.ItemsTitulo[0]), QStringLiteral("Estación"));
    EXPECT_EQ(en(ps, d.ItemsDato[0]), QStringLiteral("EA4ZZZ"));
    EXPECT_EQ(en(ps, d.ItemsDato[1]), QStringLiteral("EA1AAA"));
    for (int k : {2, 3, 4}) {
        EXPECT_EQ(en(ps, d.ItemsTitulo[k]), QString()) << k;
        EXPECT_EQ(en(ps, d.ItemsDato[k]), QString()) << k;
    }
    // Reference lines: " Ref: X DME: Y", " DME: Y"; a hidden reference item draws.
    EXPECT_EQ(en(ps, d.ItemsReferencia[0], 100), QStringLiteral("Ref: X DME: Y"));
    EXPECT_EQ(en(ps, d.ItemsReferencia[1], 100), QStringLiteral("DME: Y"));
    d.ItemsReferencia[1].VisibleItem = false;
    e.sinDme = true;
    ps = dibuja(d, e);
    EXPECT_EQ(en(ps, d.ItemsReferencia[0], 100), QStringLiteral("Ref: X"));
    EXPECT_EQ(en(ps, d.ItemsReferencia[1], 100), QString());
    e.sinDme = false;
    ps = dibuja(d, e);
    EXPECT_EQ(en(ps, d.ItemsReferencia[1], 100), QStringLiteral("DME: Y"));

    // The manager on the card's first row: title 2 and its value.
    libro->execute(QStringLiteral("UPDATE DatosEtiquetasQsl SET DatoManager = 'EA9MGR'"));
    ps = dibuja(d, e);
    EXPECT_EQ(en(ps, d.ItemsTitulo[2]), QStringLiteral("Via:"));
    EXPECT_EQ(en(ps, d.ItemsDato[2]), QStringLiteral("EA9MGR"));

    // Line 2's mode item hidden: lines 2 and 3 show QSO 2, four QSOs a card.
    libro->execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl"));
    for (int n = 1; n <= 5; ++n) Qso(QStringLiteral("EA1AAA"), n, QStringLiteral("120%1").arg(n));
    d = base;
    d.ItemsDato[14].VisibleItem = false;
    int cursor = -1;
    ps = dibuja(d, e, &cursor);
    QStringList horas;
    for (int n = 1; n <= 5; ++n) horas.append(en(ps, d.ItemsDato[5 * n + 1], 22));
    EXPECT_EQ(horas, (QStringList{"1201", "1202", "1202", "1203", "1204"}));
    EXPECT_EQ(cursor, 3);

    // A Null date leaves its item empty and the rest of the line drawn.
    libro->execute(QStringLiteral("UPDATE DatosEtiquetasQsl SET DatoFecha = NULL WHERE DatoNumQso = 1"));
    ps = dibuja(base, e);
    EXPECT_EQ(en(ps, base.ItemsDato[5], 44), QString());
    EXPECT_EQ(en(ps, base.ItemsDato[6], 22), QStringLiteral("1201"));
    EXPECT_EQ(en(ps, base.ItemsDato[10], 44), QStringLiteral("01-05-2024"));

    // A room no wider than the text leaves it out; one twip more draws it.
    auto medida = report::SuperficieEtiquetas::Pdf(carpeta.file(QStringLiteral("mide.pdf")), base.AnchoHojaTwips,
                                                   base.AltoHojaTwips);
    ASSERT_TRUE(medida);
    medida->TamanoFuente(qsl::TamanosFuente().at(base.ItemsDato[9].SizeItem));
    medida->NombreFuente(base.ItemsDato[9].FontItem);
    medida->Negrita(base.ItemsDato[9].BoldItem);
    medida->Cursiva(base.ItemsDato[9].ItalicItem);
    const double ancho = medida->AnchoTexto(QStringLiteral("SSB"));
    medida->Fin();
    for (auto [holgura, dibujado] : {std::pair{0, false}, {1, true}}) {
        d = base;
        // Room = floor(width) + holgura twips: 0 is never wider than the text.
        d.ItemsDato[9].LeftItem = int(std::round(base.AnchoEtiquetaTwips)) - int(std::floor(ancho)) - holgura;
        ps = dibuja(d, e);
        EXPECT_EQ(en(ps, d.ItemsDato[9], 40) == QLatin1String("SSB"), dibujado) << holgura;
    }
}

}  // namespace prueba_varios_qso

namespace prueba_varios_qso {

// The chosen picture fills the label under its text, on QSL labels and
// cards only, and only when drawn.
TEST_F(VariosQso, DibujoBajoElTextoSoloEnEtiquetasQsl) {
    Qso(QStringLiteral("EA1AAA"), 1, QStringLiteral("1201"));
    QImage rojo(8, 8, QImage::Format_RGB32);
    rojo.fill(Qt::red);
    struct Caso {
        FamiliaEtiqueta familia;
        const char* diseno;
        bool dibuja, conDibujo;
    } casos[] = {
        {FamiliaEtiqueta::UnQso, "Ejemplo etiqueta 70 x 25 (33 etiquetas)", true, true},
        {FamiliaEtiqueta::VariosQso, kEtiqueta, true, true},
        {FamiliaEtiqueta::QslVariosQso, kTarjeta, true, true},
        {FamiliaEtiqueta::Direcciones, "Etiqueta Direcciones 70 x 25 (33 etiquetas)", true, false},
        {FamiliaEtiqueta::VariosQso, kEtiqueta, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.diseno);
        const auto d = Diseno(c.familia, c.diseno);
        auto filas = c.familia == FamiliaEtiqueta::Direcciones ? qsl::LeeFilasEtiquetas(*libro, true, {})
                                                              : qsl::LeeFilasEtiquetas(*libro, false, {});
        if (c.familia == FamiliaEtiqueta::Direcciones) filas.Agrega(1, {{QStringLiteral("Nombre"), QStringLiteral("Ana")}});
        auto vista = report::SuperficieEtiquetas::Vista(d.AnchoHojaTwips, d.AltoHojaTwips, 96);
        qsl::EntornoEtiqueta e;
        e.dibujo = rojo;
        qsl::DibujaEtiquetaUsuario(*vista, d, c.familia, filas, 1, 1, c.dibuja, 1, e);
        vista->Fin();
        const QImage& imagen = vista->Imagen();
        const double escala = 96.0 / 1440.0;
        // A corner of the label's rectangle, where no text lies, and just outside it.
        const QPoint dentro(qRound((d.MargenIzquierdoTwips + 10) * escala), qRound((d.MargenSuperiorTwips + 10) * escala));
        const QPoint fuera(qRound((d.MargenIzquierdoTwips + d.AnchoEtiquetaTwips) * escala) + 2, dentro.y());
        EXPECT_EQ(imagen.pixelColor(dentro) == QColor(Qt::red), c.conDibujo);
        if (fuera.x() < imagen.width()) EXPECT_NE(imagen.pixelColor(fuera), QColor(Qt::red));
    }
}

}  // namespace prueba_varios_qso
