// The contest window's band and mode panel and its cluster mode on the least
// contest host: the contest's slot table, the user-mode reports, the serial
// per band, a press while modifying, the band check of a spot and the
// filling of the list and of the active line.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

#include "ConcursoPrueba.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "radio/paneles/PanelConcurso.h"
#include "support/TempFolder.h"

namespace prueba_panel_concurso {

using namespace bv;
using radio::CajaLineaConcurso;

// The contest host with all 33 mode buttons, the active line's boxes and
// a log of the serials sent per band and mode.
class ConcursoPanel : public test::ConcursoPrueba, public radio::AnfitrionConcurso {
public:
    // Adds the mode buttons from kBotonesModoCat upwards to those the base host has. The boxes,
    // the check box and the list are children of this host, which deletes them.
    ConcursoPanel() {
        for (int i = radio::kBotonesModoCat; i < radio::kBotonesModoConcurso; ++i) Option3D2.create(i, this);
        // Each slot starts as refused, so a band or mode is allowed only where a test opens its
        // slot.
        for (int i = 0; i <= 156; ++i) valores[size_t(i)] = QStringLiteral("NO");
        for (int i = 0; i < 7; ++i) {
            auto* caja = new QLineEdit(this);
            // The name has the same form as the text EnfocaLinea records, with the enum value of
            // the box as its number.
            caja->setObjectName(QStringLiteral("Linea(%1)").arg(i));
            cajas[size_t(i)] = caja;
        }
        FijarDx = new QCheckBox(this);
        ListaCluster = new QListWidget(this);
    }

    QString EstadoConcurso() const override { return EstadoEntradaConcurso; }
    QString ZonaEntradaConcurso() const override { return zona; }
    QString ValorConcurso(int slot) const override { return valores[size_t(slot)]; }
    void PonValorConcurso(int slot, const QString& valor) override { valores[size_t(slot)] = valor; }
    QAbstractButton* BotonBanda(int b) const override { return Option3D1(b); }
    QAbstractButton* BotonModo(int m) const override { return Option3D2(m); }
    // Returns a reference, so the panel moves the host's current band in place and the tests read
    // the result from indiceBanda. IndiceModo works the same way.
    int& IndiceBanda() override { return indiceBanda; }
    int& IndiceModo() override { return indiceModo; }
    QString TextoLinea(CajaLineaConcurso c) const override { return cajas[size_t(c)]->text(); }
    void PonTextoLinea(CajaLineaConcurso c, const QString& t) override { cajas[size_t(c)]->setText(t); }
    // Records the target instead of moving the keyboard focus, so the checks do not depend on a
    // shown or active window.
    void EnfocaLinea(CajaLineaConcurso c) override { foco = QStringLiteral("Linea(%1)").arg(int(c)); }
    void PonFrecuenciaQso(const QString& khz) override { Text1_46->setText(khz); }
    // Kept apart from the frequency box Text1_46, so a test can see that a change of band clears
    // both.
    QString FrecuenciaActual() const override { return frecuenciaActual; }
    void PonFrecuenciaActual(const QString& khz) override { frecuenciaActual = khz; }
    void EnfocaCancelar() override { foco = QStringLiteral("Cancelar"); }
    bool FrameListaVisible() const override { return true; }
    void ColocaFocoConcurso() override { ColocaFoco(); }
    // A band or mode without an entry gives 0, which makes the next serial 0001.
    int UltimoNumeral(bool porBanda, const QString& que) override {
        return (porBanda ? numeralesBanda : numeralesModo).value(que, 0);
    }
    void ModoPorFrecuencia(const QString&, const QString& khz, QString& modo, QString& reporte) override {
        const double k = QString(khz).replace(u',', u'.').toDouble();
        modo = k < 14070 ? QStringLiteral("CW") : QStringLiteral("USB");
        reporte = modo == QLatin1String("CW") ? QStringLiteral("599") : QStringLiteral("59");
    }
    // Joins both parts, so the test sees the full callsign however the caller splits it.
    void MuestraPaisSpot(const QString& indicativo, const QString& barra) override { pais = indicativo + barra; }
    // Down stops one past the last QSO, on the new line: from 2 with 3 QSOs it goes to 3, then 4,
    // and stays. With bloqueada set it does nothing, so a caller that repeats it until the new
    // line must notice that the position stands still.
    void NavegaAbajo() override {
        if (!bloqueada && posicion <= qsos) ++posicion;
    }
    int QsosConcurso() const override { return qsos; }
    int PosicionLineaActiva() const override { return posicion; }
    QString FrecuenciaRadio() const override { return {}; }
    // There is no CAT window here, and FrecuenciaRadio gives an empty text, so the cluster has to
    // work without a radio.
    radio::VentanaCat* CatConcurso() override { return nullptr; }
    void MuestraMarcosCluster(bool) override {}
    void MuestraInfFrecuencia(bool) override {}
    void MuestraComentarioSpot(const QString& c) override { comentario = c; }
    void EnfocaDeNuevo() override { ColocaFoco(); }

    // Indexed directly by slot, without a range check, so a slot must lie between 0 and 156.
    std::array<QString, 157> valores;
    std::array<QLineEdit*, 7> cajas{};
    QCheckBox* FijarDx;
    QListWidget* ListaCluster;
    QString zona, foco, frecuenciaActual, pais, comentario;
    QMap<QString, int> numeralesBanda, numeralesModo;
    // Position 1 with no QSOs is the new line of an empty log.
    int indiceBanda = 0, indiceModo = 0, qsos = 0, posicion = 1;
    bool bloqueada = false;
};

// A spot line in the client's columns.
QString Spot(const QString& khz, const QString& indicativo) {
    // The widths fix the columns, counted from 0: the frequency ends at 23, the callsign starts at
    // 25, the comment at 39 and the time at 69. The justify calls pad but do not cut, so a longer
    // text would shift the columns behind it.
    return QStringLiteral("DX de EA4ABC:").leftJustified(15, u' ') + khz.rightJustified(9, u' ') + u' ' +
           indicativo.leftJustified(12, u' ') + QStringLiteral("  ") +
           QStringLiteral("TEST").leftJustified(30, u' ') + QStringLiteral("1200Z");
}

class PanelConcursoTest : public ::testing::Test {
protected:
    // The user's Banda row: bands, fixed and user modes, their reports.
    std::unique_ptr<db::Recordset> FilaBanda() {
        // The database is a member, not a local, so it stays open while the test reads the
        // returned row.
        base = db::Database::create(carpeta.file(QStringLiteral("banda.db")));
        QStringList campos;
        for (int i = 0; i < 14; ++i) campos << QStringLiteral("B%1 TEXT").arg(i);
        for (int i = 0; i < 8; ++i) campos << QStringLiteral("M%1 TEXT").arg(i);
        // These columns hold NULL and take places 22 to 73 of the row, so BandaUsuario6 stands at
        // place 74.
        for (int i = 22; i < 74; ++i) campos << QStringLiteral("X%1 TEXT").arg(i);
        for (int i = 6; i <= 11; ++i) campos << QStringLiteral("BandaUsuario%1 TEXT").arg(i);
        for (int i = 1; i <= 25; ++i) campos << QStringLiteral("ModoUsuario%1 TEXT").arg(i);
        for (int i = 1; i <= 25; ++i) campos << QStringLiteral("RstUser%1 INTEGER").arg(i);
        campos << QStringLiteral("IndiceTransverterDe INTEGER") << QStringLiteral("IndiceTransverterA INTEGER");
        // The INSERT below names no columns, so the cells must be added in the order and number of
        // these fields: 14 + 8 + 52 + 6 + 25 + 25 + 2 = 132.
        base->execute(QStringLiteral("CREATE TABLE Banda (%1)").arg(campos.join(QStringLiteral(", "))));
        const QStringList bandas = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432",
                                    "1296", "U5"};
        QStringList celdas;
        for (const QString& b : bandas) celdas << QLatin1Char('\'') + b + QLatin1Char('\'');
        for (const char* m : {"CW", "SSB", "LSB", "USB", "FM", "AM", "RTTY", "SSTV"})
            celdas << QStringLiteral("'%1'").arg(QLatin1String(m));
        for (int i = 22; i < 74; ++i) celdas << QStringLiteral("NULL");
        // These six follow the fourteen bands above, whose last is U5. Together they title band
        // buttons 0 to 19, with U6 on button 14.
        for (int i = 6; i <= 11; ++i) celdas << QStringLiteral("'U%1'").arg(i);
        // User mode i sits on button 7 + i, so MODO25 is on button 32. The third repeats the name
        // of a fixed mode, to show that the name decides its report.
        for (int i = 1; i <= 25; ++i)
            celdas << (i == 3 ? QStringLiteral("'RTTY'") : QStringLiteral("'MODO%1'").arg(i));
        // Both 3 and 21 are stored as False, but only 21 ends up with 59; 3 is named RTTY and
        // keeps 599.
        for (int i = 1; i <= 25; ++i) celdas << (i == 21 || i == 3 ? QStringLiteral("0") : QStringLiteral("1"));
        celdas << QStringLiteral("2") << QStringLiteral("NULL");
        base->execute(QStringLiteral("INSERT INTO Banda VALUES (%1)").arg(celdas.join(QStringLiteral(", "))));
        return base->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Dynaset);
    }

    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file.
    test::TempFolder carpeta;
    std::shared_ptr<db::Database> base;
    // Must stay declared before the panel, which is built on a reference to it.
    ConcursoPanel v;
    radio::PanelBandasModosConcurso panel{v};
};

TEST_F(PanelConcursoTest, TitulosYReportesDeLaFilaDelUsuario) {
    auto fila = FilaBanda();
    panel.CargaModosUsuarioConcurso(*fila);
    EXPECT_EQ(v.Option3D1(13)->text(), QStringLiteral("U5"));
    EXPECT_EQ(v.Option3D1(14)->text(), QStringLiteral("U6"));
    EXPECT_EQ(v.Option3D1(19)->text(), QStringLiteral("U11"));
    EXPECT_EQ(v.Option3D2(7)->text(), QStringLiteral("SSTV"));
    EXPECT_EQ(v.Option3D2(8)->text(), QStringLiteral("MODO1"));
    EXPECT_EQ(v.Option3D2(32)->text(), QStringLiteral("MODO25"));
    EXPECT_EQ(panel.IndiceBandaTransverterDe, 2);
    EXPECT_EQ(panel.IndiceBandaTransverterA, 0);  // empty: 0

    // In "ALTA" a mode press writes both the report and the mode to the line; in "MODIFICAR" it
    // leaves the report alone.
    v.EstadoEntradaConcurso = QStringLiteral("ALTA");
    struct Caso {
        int boton;
        const char* reporte;
    } casos[] = {
        {0, "599"},   // CW
        {1, "59"},    // SSB
        {6, "599"},   // RTTY, fixed
        {9, "599"},   // user mode 2: RstUser2 True
        {10, "599"},  // user mode 3 named RTTY, its report field False: still 599
        {28, "59"},   // user mode 21: RstUser21 False
        {29, "599"},  // user mode 22
    };
    for (const Caso& c : casos) {
        // The contest table is not applied in this test, so the button is enabled by hand before
        // the press.
        v.Option3D2(c.boton)->setEnabled(true);
        panel.PulsaModo(c.boton);
        EXPECT_EQ(panel.RstVentanaConcurso, QString::fromLatin1(c.reporte)) << c.boton;
        EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::RsEnviado), QString::fromLatin1(c.reporte)) << c.boton;
        EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Modo), v.Option3D2(c.boton)->text());
    }
    // The two panels are apart: a press on one releases the other.
    panel.PulsaModo(20);
    // Button 20 is a user mode and 2 a fixed one, so this press has to release a button of the
    // other panel.
    panel.PulsaModo(2);
    EXPECT_FALSE(v.Option3D2(20)->isChecked());
    EXPECT_TRUE(v.Option3D2(2)->isChecked());
}

TEST_F(PanelConcursoTest, LaTablaDelConcursoHabilitaBandasYModos) {
    auto fila = FilaBanda();
    panel.CargaModosUsuarioConcurso(*fila);
    // Bands 0 to 13 have their slot at 9 + band, so 7 MHz, band 2, is slot 11. The user bands lie
    // elsewhere: band 14 in slot 151 and band 19 in 156.
    v.valores[9 + 2] = QStringLiteral("SI");   // 7
    v.valores[9 + 4] = QStringLiteral("SI");   // 14
    v.valores[151] = QStringLiteral("True");   // band 14
    v.valores[156] = QString();                // band 19: empty is False
    v.valores[23 + 0] = QStringLiteral("SI");  // CW
    // The mode slots are not one run: CW is in 23, mode 12 in 126, mode 18 in 136 and mode 32 in
    // 150. An offset taken from one does not fit the others.
    v.valores[126] = QStringLiteral("SI");     // mode 12
    v.valores[136] = QStringLiteral("True");   // mode 18
    v.valores[150] = QStringLiteral("False");  // mode 32
    v.indiceBanda = 0;                       // 1.8: not allowed
    // The current mode is refused as well, so both indices have to move when the table is applied.
    v.indiceModo = 32;
    v.Option3D1(0)->setChecked(true);
    panel.AplicaBandasModosConcurso();
    for (int b = 0; b < radio::kBotonesBandaConcurso; ++b)
        EXPECT_EQ(v.Option3D1(b)->isEnabled(), b == 2 || b == 4 || b == 14) << b;
    for (int m = 0; m < radio::kBotonesModoConcurso; ++m)
        EXPECT_EQ(v.Option3D2(m)->isEnabled(), m == 0 || m == 12 || m == 18) << m;
    // Applying the table also writes back to it: the empty slot now holds "False".
    EXPECT_EQ(v.valores[156], QStringLiteral("False"));
    // The current band and mode move to the last allowed ones, pressed.
    EXPECT_EQ(v.indiceBanda, 14);
    EXPECT_TRUE(v.Option3D1(14)->isChecked());
    EXPECT_FALSE(v.Option3D1(0)->isChecked());
    EXPECT_EQ(v.indiceModo, 18);
    EXPECT_TRUE(v.Option3D2(18)->isChecked());

    // The band is looked up by its button title, not by its index: "14" is button 4, and button 14
    // is "U6". Band 21 has a button but its slot says "NO".
    EXPECT_TRUE(radio::EsBandaPermitidaConcurso(v, QStringLiteral("14")));
    EXPECT_TRUE(radio::EsBandaPermitidaConcurso(v, QStringLiteral("U6")));
    EXPECT_FALSE(radio::EsBandaPermitidaConcurso(v, QStringLiteral("21")));
    EXPECT_FALSE(radio::EsBandaPermitidaConcurso(v, QStringLiteral("2400")));  // no button
}

TEST_F(PanelConcursoTest, SerialPorBandaYPulsacionAlModificar) {
    auto fila = FilaBanda();
    panel.CargaModosUsuarioConcurso(*fila);
    v.EstadoEntradaConcurso = QStringLiteral("ALTA");
    // With this set, the serial comes from the last one sent on the pressed band: 37 on 14 MHz
    // gives 38, padded to four digits.
    panel.NumeracionPorBanda = true;
    v.numeralesBanda[QStringLiteral("14")] = 37;
    // The mode is pressed first, so that the band press finds CW to write to the line.
    panel.PulsaModo(0);
    // Makes band 4 the current one before it is pressed. Otherwise the press would be a change of
    // band and would clear the frequency.
    v.indiceBanda = 4;
    v.Text1_46->setText(QStringLiteral("14025"));
    v.frecuenciaActual = QStringLiteral("14025");
    panel.PulsaBanda(4);  // the same band: the frequency stays
    EXPECT_EQ(v.Text1_46->text(), QStringLiteral("14025"));
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::NumeralEnviado), QStringLiteral("0038"));
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Banda), QStringLiteral("14"));
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Modo), QStringLiteral("CW"));
    EXPECT_EQ(v.foco, QStringLiteral("Linea(0)"));
    panel.PulsaBanda(2);  // 7 MHz: no QSO there yet
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::NumeralEnviado), QStringLiteral("0001"));
    // A change of band clears the box and the stored frequency, since 14025 does not belong to 7
    // MHz.
    EXPECT_EQ(v.Text1_46->text(), QString());
    EXPECT_EQ(v.frecuenciaActual, QString());

    // Modifying: a band press writes only the band, a mode press only the mode.
    v.EstadoEntradaConcurso = QStringLiteral("MODIFICAR");
    // The three values differ from what a press in "ALTA" would write (CW, 599, 0038), so an
    // unwanted write shows up.
    v.PonTextoLinea(CajaLineaConcurso::Modo, QStringLiteral("FM"));
    v.PonTextoLinea(CajaLineaConcurso::RsEnviado, QStringLiteral("57"));
    v.PonTextoLinea(CajaLineaConcurso::NumeralEnviado, QStringLiteral("0012"));
    panel.PulsaBanda(4);
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Banda), QStringLiteral("14"));
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Modo), QStringLiteral("FM"));
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::NumeralEnviado), QStringLiteral("0012"));
    // While modifying, the focus goes to box 1 after a band press and to box 2 after a mode press,
    // not to the callsign in box 0.
    EXPECT_EQ(v.foco, QStringLiteral("Linea(1)"));
    panel.PulsaModo(1);
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Modo), QStringLiteral("SSB"));
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::RsEnviado), QStringLiteral("57"));
    EXPECT_EQ(v.foco, QStringLiteral("Linea(2)"));
    v.EstadoEntradaConcurso = QStringLiteral("CLUSTER");
    panel.PulsaBanda(2);
    EXPECT_EQ(v.foco, QStringLiteral("Cancelar"));
}

TEST_F(PanelConcursoTest, ClusterLlenaLaListaYElSpotLaLineaActiva) {
    // Answers the message boxes in place of a user and counts those no answer was prepared for,
    // which the last check expects to be none.
    ui::BoxScript cajas;
    auto fila = FilaBanda();
    panel.CargaModosUsuarioConcurso(*fila);
    v.valores[9 + 4] = QStringLiteral("SI");  // only 14
    radio::ClusterConcurso cluster(v, *v.ListaCluster, *v.FijarDx);
    // An empty list takes the first line, then the empty entry.
    cluster.Recibe(Spot(QStringLiteral("14025,5"), QStringLiteral("EA8AA/P")));
    cluster.Recibe(QStringLiteral("To All de EA8AA: gracias"));
    cluster.Recibe(QStringLiteral("To All\x07"));  // dropped
    cluster.Recibe(Spot(QStringLiteral("7005.0"), QStringLiteral("K1ABC")));
    // Three lines were kept and the empty entry stays last: row 0 is EA8AA/P, 1 the announcement,
    // 2 K1ABC and 3 the empty one.
    ASSERT_EQ(v.ListaCluster->count(), 4);
    EXPECT_TRUE(v.ListaCluster->item(3)->text().isEmpty());
    // Receiving lines selects none of them.
    EXPECT_EQ(v.ListaCluster->currentRow(), -1);

    // The active line is an old QSO and the state is empty: Down to the new line first.
    v.qsos = 3;
    // Two steps Down are needed, from 2 over 3 to 4. Filling the line any earlier would overwrite
    // a logged QSO.
    v.posicion = 2;
    cluster.ClicLista(0);
    EXPECT_EQ(v.posicion, 4);
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Indicativo), QStringLiteral("EA8AA/P"));
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Banda), QStringLiteral("14"));
    // Mode and report come from the host's ModoPorFrecuencia: 14025.5 lies below 14070.
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Modo), QStringLiteral("CW"));
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::RsEnviado), QStringLiteral("599"));
    // The spot says "14025,5"; the decimals are dropped.
    EXPECT_EQ(v.frecuenciaActual, QStringLiteral("14025"));
    EXPECT_EQ(v.pais, QStringLiteral("EA8AA/P"));
    EXPECT_EQ(v.comentario, QStringLiteral("TEST"));
    EXPECT_TRUE(cluster.SpotSeleccionado);

    // Another spot on a band the contest does not allow: the message, the line as it was.
    v.EstadoEntradaConcurso = QStringLiteral("ALTA");
    // The answer is prepared before the click, because the message box opens inside it.
    cajas.answer(ui::Answer::Ok);
    cluster.ClicLista(2);
    ASSERT_EQ(cajas.texts(), QStringList{QStringLiteral("La banda no es válida según la configuración del concurso")});
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Indicativo), QStringLiteral("EA8AA/P"));
    EXPECT_EQ(v.foco, QStringLiteral("Linea(0)"));

    // An announcement clicked: a beep, the selection back.
    cluster.ClicLista(1);
    // Row 2 is the spot refused above. It stayed selected although the line was not filled, which
    // is why the next click on it counts as the second.
    EXPECT_EQ(v.ListaCluster->currentRow(), 2);
    // A second click on the selected spot in "ALTA" empties the callsign.
    cluster.ClicLista(2);
    EXPECT_FALSE(cluster.SpotSeleccionado);
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Indicativo), QString());
    // While modifying: a beep only.
    v.EstadoEntradaConcurso = QStringLiteral("MODIFICAR");
    cluster.ClicLista(0);
    EXPECT_FALSE(cluster.SpotSeleccionado);
    EXPECT_EQ(cajas.unexpected(), 0);
}

TEST_F(PanelConcursoTest, LaNavegacionQueNoAvanzaNoLlenaNada) {
    auto fila = FilaBanda();
    panel.CargaModosUsuarioConcurso(*fila);
    v.valores[9 + 4] = QStringLiteral("SI");
    radio::ClusterConcurso cluster(v, *v.ListaCluster, *v.FijarDx);
    cluster.Recibe(Spot(QStringLiteral("14025.0"), QStringLiteral("EA8AA")));
    v.qsos = 5;
    v.posicion = 3;
    // The click must give up once Down leaves the position at 3. Going on would either repeat
    // without end or write the spot over a logged QSO.
    v.bloqueada = true;  // the line navigation ignores Down in this state
    cluster.ClicLista(0);
    EXPECT_EQ(v.posicion, 3);
    EXPECT_EQ(v.TextoLinea(CajaLineaConcurso::Indicativo), QString());
}

}  // namespace prueba_panel_concurso
