// The digital macros on nets, logbook and contest test windows: the "$"
// variables and their values, the default exchange, starting a macro, the
// repeat mode, the lock, and an empty memory after the PTT went up.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QListWidget>

#include "VentanasMacroPrueba.h"
#include "platform/clock/Clock.h"
#include "platform/serial/SerialPort.h"
#include "radio/cat/EstadoCat.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Macros.h"
#include "radio/digital/Transmision.h"
#include "support/Pty.h"
#include "support/ZonaHoraria.h"

namespace prueba_macros {

using namespace bv::radio;
using bv::test::ventanas_macro::VentanaConcursoMacroPrueba;
using bv::test::ventanas_macro::VentanaMacroPrueba;

// The windows are members, so they are built before SetUp clears the global digital, transmission,
// CAT and serial state. That state is shared by the whole process, hence the same resets in
// TearDown: a value left by one test would otherwise change the expansions of the next.
class MacrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaDigital();
        ReiniciaTransmision();
        ReiniciaCat();
        bv::serial::resetDevices();
        // Comes after ReiniciaDigital because the table of names lives in the state which that
        // call resets.
        CargaVariablesMacro();
        // The lambda reads the fixture's member when it is called, so a test can change `estacion`
        // after SetUp and the next expansion sees the new data. It captures `this` and must not be
        // called once the fixture is gone.
        Digital().EstacionPropia = [this] { return estacion; };
        estacion.Indicativo = QStringLiteral("EA4ZZZ");
        estacion.Locator = QStringLiteral("IN80DO");
    }
    void TearDown() override {
        ReiniciaDigital();
        ReiniciaTransmision();
        ReiniciaCat();
        bv::serial::resetDevices();
        // Ends the fixed time set by the $FechaGMT test, so that later tests get the running clock
        // again.
        bv::platform::Clock::release();
    }
    // The expansion of `texto` on `v`, line `linea`.
    QString Expande(VentanaMacro& v, const QString& texto, int linea = 0) {
        // Slot 3 serves as scratch space and is overwritten on every call; a test that checks
        // memory contents should use another slot. `linea` is a local copy here, so the caller's
        // line number cannot change.
        Digital().MemoriasMacro[3] = texto;
        TransmiteMacroDigital(v, 3, linea);
        return Digital().TextoMacroExpandido;
    }

    EstacionMacro estacion;
    // `ruedas`, `libro` and `otra` share one class and differ only in the form name given here, so
    // any difference in their default behaviour comes from that name.
    VentanaMacroPrueba ruedas{QStringLiteral("FQsos")};
    VentanaMacroPrueba libro{QStringLiteral("FLibroG")};
    VentanaConcursoMacroPrueba concurso;
    VentanaMacroPrueba otra{QStringLiteral("FEstaciones")};
};

TEST_F(MacrosTest, NombresDeLasVariables) {
    const auto& v = Digital().VariablesMacro;
    EXPECT_EQ(v[0], "$MIQRA");
    EXPECT_EQ(v[10], "$MILOCATOR");
    EXPECT_EQ(v[17], "$NUMQSO");
    // The names end at index 17; the remaining entries stay empty.
    for (size_t i = 18; i < v.size(); ++i) EXPECT_TRUE(v[i].isEmpty());
}

// Matching ignores case, and an unknown word loses only its "$". In "$$MIQRA" the first "$" begins
// no name and is dropped, then the second one expands. Outer spaces are trimmed, but inner double
// spaces and outer line breaks survive.
TEST_F(MacrosTest, ReconocimientoDeLasPalabras) {
    // The value is itself a variable name, which shows that inserted text is not scanned again; a
    // second pass would turn it into the callsign.
    ruedas.operadorDig = QStringLiteral("$MIQRA Pepe");
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"$miqra $MiQra $MIQRA", "EA4ZZZ EA4ZZZ EA4ZZZ"},
        {"$$MIQRA", "EA4ZZZ"},
        {"$XYZ", "XYZ"},
        {"de $MiQra/P k", "de EA4ZZZ/P k"},
        {"   CQ  $MiQra\r\n  K   ", "CQ  EA4ZZZ\r\n  K"},
        {"\r\nCQ\r\n", "\r\nCQ\r\n"},
        // A value that holds a "$" word goes out as it is.
        {"hola $SuNombre", "hola $MIQRA Pepe"},
        {"$AS $AR $SK $SOS $ERROR", "AS AR SK SOS ERROR"},
        {"fin $", "fin "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Expande(ruedas, QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST_F(MacrosTest, SustituyeMuevePosicionAlFinalDelNombre) {
    const QString texto = QStringLiteral("x$MiRst y");
    int linea = 0;
    int posicion = 2;
    SustituyeVariableMacro(ruedas, posicion, texto, linea);
    // The position advances by five, the letters of "MiRst" without the "$", so the scan can go on
    // after the name.
    EXPECT_EQ(posicion, 7);
    // The label is written even though the report box is empty. S/N and IMD are zero after the
    // reset and add nothing.
    EXPECT_EQ(Digital().TextoMacroExpandido, "RSQ = ");
    posicion = 1;
    Digital().TextoMacroExpandido.clear();
    // An unknown name moves nothing and writes nothing, leaving the caller to treat the word as
    // plain text. The output was cleared first because the previous call had left "RSQ = " in it.
    SustituyeVariableMacro(ruedas, posicion, QStringLiteral("$NADA"), linea);
    EXPECT_EQ(posicion, 1);
    EXPECT_TRUE(Digital().TextoMacroExpandido.isEmpty());
}

// The lines and the record boxes hold different values, so the result tells which source was read.
// Box 4 feeds $SuQra, box 11 the report and box 0 $NumQso.
TEST_F(MacrosTest, ModoLineaFrenteACajasDelRegistro) {
    ruedas.PonLinea(2, CajaLinea::Indicativo, QStringLiteral("EA1AAA"));
    ruedas.PonLinea(2, CajaLinea::RsEnviado, QStringLiteral("579"));
    ruedas.PonLinea(2, CajaLinea::NumeroQso, QStringLiteral("12"));
    for (VentanaMacroPrueba* v : {&ruedas, &libro}) {
        v->cajas[4] = QStringLiteral("EA2BBB");
        v->cajas[11] = QStringLiteral("599");
        v->cajas[0] = QStringLiteral("34");
    }
    const QString macro = QStringLiteral("$SuQra $MiRst $NumQso");
    ruedas.enLineas = true;
    EXPECT_EQ(Expande(ruedas, macro, 2), "EA1AAA RSQ = 579 12");
    ruedas.enLineas = false;
    EXPECT_EQ(Expande(ruedas, macro, 2), "EA2BBB RSQ = 599 34");
    // The logbook window reads its record, whatever the zone says.
    libro.enLineas = true;
    // No line was filled on this window, so reading the lines by mistake would give empty values
    // instead of these.
    EXPECT_EQ(Expande(libro, macro, 2), "EA2BBB RSQ = 599 34");
    // Other windows give the window-bound values empty.
    otra.cajas[4] = QStringLiteral("EA2BBB");
    Digital().SnDigitalLeido = 12;
    // S/N comes from the shared digital state, not from the window, so it still appears. The first
    // space follows an empty $SuQra and the last precedes an empty $NumQso: trimming acts on the
    // macro text, not on the expanded result.
    EXPECT_EQ(Expande(otra, macro), " RSQ =  S/N = 12 ");
}

// The situation picks the suffix, and a base counts only when portable: "FIJA" with "EA8" leaves
// the callsign bare. With a base, the prefix replaces "/P", and a slash already present, as in
// "F/", is not doubled.
TEST_F(MacrosTest, SufijosDelTipoDeEstacion) {
    const struct {
        const char16_t* situacion;
        const char* base;
        const char* esperado;
    } casos[] = {
        {u"", "", "EA4ZZZ"},
        {u"FIJA", "EA8", "EA4ZZZ"},
        {u"Móvil", "", "EA4ZZZ/M"},
        {u"Móvil M.", "", "EA4ZZZ/MM"},
        {u"Móvil A.", "", "EA4ZZZ/MA"},
        {u"QRP Portable", "", "EA4ZZZ/P/QRP"},
        {u"Portable", "", "EA4ZZZ/P"},
        // A prefix without the countries database goes before the callsign.
        {u"Portable", "EA8", "EA8/EA4ZZZ"},
        {u"Portable", "F/", "F/EA4ZZZ"},
    };
    // The cast is needed because a braced list in a range-for must hold a single pointer type.
    // Both windows run the same table since the suffix does not depend on contest mode.
    for (VentanaMacroPrueba* v : {&ruedas, static_cast<VentanaMacroPrueba*>(&concurso)}) {
        for (const auto& c : casos) {
            v->situacion = QString::fromUtf16(c.situacion);
            v->textoBase = QString::fromLatin1(c.base);
            EXPECT_EQ(Expande(*v, QStringLiteral("$MIQRA")), QString::fromLatin1(c.esperado))
                << v->NombreFormulario().toStdString() << " " << v->situacion.toStdString();
        }
    }
}

// Abbreviation turns 9 into N in the report, S/N and IMD alike: 599 gives 5NN and -9 gives -N. A
// zero S/N or IMD is left out together with its label, and one can be missing while the other is
// sent.
TEST_F(MacrosTest, InformeConSenalYNumerosAbreviados) {
    libro.cajas[11] = QStringLiteral("599");
    const struct {
        int sn, imd;
        bool abreviados;
        const char* esperado;
    } casos[] = {
        {19, -9, true, "RSQ = 5NN S/N = 1N IMD = -N"},
        {19, -9, false, "RSQ = 599 S/N = 19 IMD = -9"},
        {0, 0, false, "RSQ = 599"},
        {0, 0, true, "RSQ = 5NN"},
        {0, -12, false, "RSQ = 599 IMD = -12"},
    };
    for (const auto& c : casos) {
        Digital().SnDigitalLeido = c.sn;
        Digital().ImdDigitalLeido = c.imd;
        Digital().NumerosAbreviados = c.abreviados;
        EXPECT_EQ(Expande(libro, QStringLiteral("$MiRst")), QString::fromLatin1(c.esperado)) << c.esperado;
    }
}

// The serial is padded to three digits first and abbreviated afterwards: "7" becomes "007" and
// then "TT7". Longer numbers such as 1234 keep their length, and an empty serial stays empty
// instead of becoming "000".
TEST_F(MacrosTest, SerieDelConcurso) {
    const struct {
        const char* serie;
        bool abreviados;
        const char* esperado;
    } casos[] = {
        {"7", false, "007"}, {"7", true, "TT7"}, {"100", true, "1TT"}, {"1234", false, "1234"}, {"", true, ""},
    };
    for (const auto& c : casos) {
        concurso.PonLinea(1, CajaLinea::NumeralEnviado, QString::fromLatin1(c.serie));
        Digital().NumerosAbreviados = c.abreviados;
        EXPECT_EQ(Expande(concurso, QStringLiteral("$MiNum"), 1), QString::fromLatin1(c.esperado)) << c.serie;
    }
    // The line holds a serial and line mode is on, yet the value is empty because this is not a
    // contest window.
    ruedas.PonLinea(0, CajaLinea::NumeralEnviado, QStringLiteral("7"));
    ruedas.enLineas = true;
    EXPECT_EQ(Expande(ruedas, QStringLiteral("[$MiNum]")), "[]");
}

TEST_F(MacrosTest, ValoresDelConcursoYDelLocator) {
    concurso.PonLinea(0, CajaLinea::LiteralEnviado, QStringLiteral("M"));
    concurso.PonLinea(0, CajaLinea::QraLocatorEnviado, QStringLiteral("IN70AA"));
    concurso.PonLinea(0, CajaLinea::Indicativo, QStringLiteral("EA3CCC"));
    concurso.concurso[1] = QStringLiteral("CONCURSO DE PRUEBA");
    concurso.operadorDig = QStringLiteral("Luis");
    // The contest window takes the locator from its line, not from the station. $SuNombre is empty
    // here although `operadorDig` is set; the brackets make that visible.
    EXPECT_EQ(Expande(concurso, QStringLiteral("$SuQra $MiControl $MiLocator $Concurso [$SuNombre]")),
              "EA3CCC M IN70AA CONCURSO DE PRUEBA []");
    ruedas.operadorDig = QStringLiteral("Luis");
    // With box 22 still empty, $MiLocator falls back to the station's own IN80DO.
    EXPECT_EQ(Expande(ruedas, QStringLiteral("[$MiControl][$Concurso] $MiLocator $SuNombre")), "[][] IN80DO Luis");
    ruedas.cajas[22] = QStringLiteral("JN11AB");
    // A locator in the record's box takes precedence over the station's.
    EXPECT_EQ(Expande(ruedas, QStringLiteral("$MiLocator")), "JN11AB");
}

TEST_F(MacrosTest, DatosDeLaEstacionPropia) {
    // $MiQth writes its fixed text even without data, giving two spaces and empty parentheses. The
    // name and equipment below write nothing when empty, not even their labels.
    EXPECT_EQ(Expande(ruedas, QStringLiteral("$MiQth")), "\r\nMI QTH es:  ()");
    EXPECT_EQ(Expande(ruedas, QStringLiteral("[$MiNombre][$MiEquipo]")), "[][]");
    estacion.Poblacion = QStringLiteral("  Alcalá ");
    estacion.Provincia = QStringLiteral(" MADRID");
    estacion.Operador = QStringLiteral(" Juan ");
    estacion.Antenas = QStringLiteral("Dipolo ");
    // Stored values are trimmed before use, so "  Alcalá " and " MADRID" fit the sentence without
    // stray spaces.
    EXPECT_EQ(Expande(ruedas, QStringLiteral("$MiQth")), QStringLiteral("\r\nMI QTH es: Alcalá (MADRID)"));
    EXPECT_EQ(Expande(ruedas, QStringLiteral("$MiNombre")), "\rMI NOMBRE es: Juan");
    EXPECT_EQ(Expande(ruedas, QStringLiteral("$MiEquipo")), "\rMIS ANTENAS: Dipolo");
    estacion.Tx = QStringLiteral("FT-817");
    estacion.Rx = QStringLiteral("R-75");
    // Transmitter, receiver and antennas are added independently, with a carriage return before
    // each label; the previous check had antennas only.
    EXPECT_EQ(Expande(ruedas, QStringLiteral("$MiEquipo")),
              "\rMI TX es: FT-817\rMI RX es: R-75\rMIS ANTENAS: Dipolo");
}

TEST_F(MacrosTest, FechaGmtEsLaDelRelojUtcSeaCualSeaLaZonaDelPc) {
    // Whatever the PC's zone and the station's difference, the same instant.
    for (const char* zona : {"UTC", "Europe/Madrid", "America/New_York"}) {
        SCOPED_TRACE(zona);
        const bv::test::ZonaHoraria z(zona);
        // Half past eleven on the last night of the year makes a wrong offset visible: adding 1.5
        // hours would give 01-01-2027 01:00, changing day, month and year. The ten seconds do not
        // appear in the output.
        bv::platform::Clock::setFixedUtc(QDateTime(QDate(2026, 12, 31), QTime(23, 30, 10), Qt::UTC));
        estacion.DiferenciaHoraUtc = 1.5f;
        EXPECT_EQ(Expande(libro, QStringLiteral("$FechaGMT")), "31-12-2026 23:30 GMT");
        estacion.DiferenciaHoraUtc = -1.0f;
        EXPECT_EQ(Expande(libro, QStringLiteral("$FECHAGMT")), "31-12-2026 23:30 GMT");
    }
}

// `texto` is reused without clearing, so the composer has to replace it, not append. It writes
// variable names, not values. The double space before "PSE" comes from the base's final space plus
// the one that opens the ending.
TEST_F(MacrosTest, IntercambioPorDefectoDeCadaVentana) {
    QString texto;
    const QString base = QStringLiteral("$SuQRA de $MiQra $MiRst $MiRst ");
    for (VentanaMacroPrueba* v : {&ruedas, &libro, &otra}) {
        ComponeMacroLlamada(*v, texto);
        EXPECT_EQ(texto, base + " PSE K");
    }
    // Entry 35 asks for the serial, 36 for the locator and 37 for the control. Each "SI" adds its
    // variable three times, and the control goes between the other two.
    concurso.concurso[35] = QStringLiteral("SI");
    concurso.concurso[36] = QStringLiteral("SI");
    concurso.concurso[37] = QStringLiteral("NO");
    ComponeMacroLlamada(concurso, texto);
    EXPECT_EQ(texto, base + " $MiNum $MiNum $MiNum $MiLocator $MiLocator $MiLocator PSE K");
    concurso.concurso[37] = QStringLiteral("SI");
    ComponeMacroLlamada(concurso, texto);
    EXPECT_EQ(texto, base + " $MiNum $MiNum $MiNum $MiControl $MiControl $MiControl $MiLocator $MiLocator "
                            "$MiLocator PSE K");
}

// The expanded macro is appended to text still waiting in the transmitter and closed with a line
// break. `teclas` receives the same expansion without the waiting text or the break.
TEST_F(MacrosTest, IniciarBloqueaYEntregaAlModem) {
    Digital().MemoriasMacro[2] = QStringLiteral(" CQ de $MiQra ");
    ruedas.transmisor.texto = QStringLiteral("pendiente ");
    int linea = 0;
    IniciaMacroDigital(ruedas, 2, linea);
    EXPECT_EQ(ruedas.transmisor.texto, "pendiente CQ de EA4ZZZ\r\n");
    EXPECT_TRUE(ruedas.transmisor.modem.bTX());
    EXPECT_EQ(ruedas.transmisor.teclas, "CQ de EA4ZZZ");
    EXPECT_TRUE(Transmision().FinTxAutomatico);
    EXPECT_FALSE(ruedas.Estadistica->isEnabled());
    EXPECT_FALSE(ruedas.Mapas->isEnabled());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(ruedas.panel.FrameMenu(i)->isEnabled()) << i;
    EXPECT_FALSE(ruedas.panel.CatBoton(37)->isEnabled());
    EXPECT_FALSE(ruedas.panel.CatBoton(38)->isEnabled());
    EXPECT_EQ(ColorBotonCat(ruedas.panel.CatBoton(35)), kColorAzul);
    EXPECT_EQ(ColorBotonCat(ruedas.panel.CatBoton(36)), kColorRojo);
    EXPECT_EQ(ruedas.recepcionesPreparadas, 1);

    // Pinned receive view: the receive boxes are left alone.
    Transmision().FijarTextoDigital = true;
    // The second start happens with the controls already locked and still reaches the transmitter,
    // so `arranques` rises to 2 while the receive count stays at 1.
    IniciaMacroDigital(ruedas, 2, linea);
    EXPECT_EQ(ruedas.recepcionesPreparadas, 1);
    EXPECT_EQ(ruedas.transmisor.arranques, 2);
}

// Repeating needs both the option and the window's repeat slot: 1 on `ruedas` and `libro`, 0 on
// the contest window. Other combinations give mode 0.
TEST_F(MacrosTest, ModoDeRepeticion) {
    int linea = 0;
    // The slots are filled so that no start here takes the empty-memory path, which returns
    // without transmitting.
    for (int i = 0; i <= 12; ++i) Digital().MemoriasMacro[size_t(i)] = QStringLiteral("M%1").arg(i);
    const struct {
        VentanaMacroPrueba* v;
        int slot;
        bool repetir;
        int modo;
    } casos[] = {
        {&ruedas, 1, true, 2}, {&ruedas, 1, false, 0}, {&ruedas, 2, true, 0}, {&libro, 1, true, 2},
        {&libro, 0, true, 0},  {&concurso, 0, true, 2}, {&concurso, 1, true, 0}, {&concurso, 0, false, 0},
    };
    for (const auto& c : casos) {
        Digital().RepetirMemoriaCq = c.repetir;
        // The mode starts at 1, a value no row expects, so both 0 and 2 prove that the start wrote
        // it.
        Digital().RepeticionCqDigital[0] = 1;
        IniciaMacroDigital(*c.v, c.slot, linea);
        EXPECT_EQ(Digital().RepeticionCqDigital[0], c.modo) << c.v->NombreFormulario().toStdString() << c.slot;
    }
}

TEST_F(MacrosTest, IntercambioCompuestoAlEnviar) {
    int linea = 0;
    ruedas.cajas[4] = QStringLiteral("EA2BBB");
    ruedas.cajas[11] = QStringLiteral("599");
    // Slot 12 has no text at this point. The start composes the default exchange, stores it there
    // with its variables unexpanded, and sends the expanded form.
    IniciaMacroDigital(ruedas, 12, linea);
    EXPECT_EQ(Digital().MemoriasMacro[12], "$SuQRA de $MiQra $MiRst $MiRst  PSE K");
    EXPECT_EQ(ruedas.transmisor.teclas, "EA2BBB de EA4ZZZ RSQ = 599 RSQ = 599  PSE K");

    // On a contest window slot 6 keeps the contest's CW memory 6.
    Digital().MemoriasMacro[6] = QStringLiteral("CW seis $MiNum");
    concurso.concurso[35] = QStringLiteral("SI");
    concurso.PonLinea(0, CajaLinea::Indicativo, QStringLiteral("EA3CCC"));
    concurso.PonLinea(0, CajaLinea::RsEnviado, QStringLiteral("599"));
    concurso.PonLinea(0, CajaLinea::NumeralEnviado, QStringLiteral("5"));
    IniciaMacroDigital(concurso, 6, linea);
    // The composed exchange is sent in place of the slot's own text. Only entry 35 is "SI", so
    // serial 5 goes out three times as 005, with no control or locator.
    EXPECT_EQ(concurso.transmisor.teclas, "EA3CCC de EA4ZZZ RSQ = 599 RSQ = 599  005 005 005 PSE K");
    EXPECT_EQ(Digital().MemoriasMacro[6], "CW seis $MiNum");
}

// `pty` belongs to the derived class, so it is destroyed before the base's windows. TearDown
// therefore closes the port first, while its device still exists and before the base resets the
// device table.
class MemoriaVaciaTest : public MacrosTest {
protected:
    void TearDown() override {
        ruedas.panel.ComCat->close();
        MacrosTest::TearDown();
    }
    bv::test::Pty pty;
};

TEST_F(MemoriaVaciaTest, PttEnLineaDelPuertoCatBajaYNadaTransmite) {
    bv::serial::setDevice(3, pty.device());
    ruedas.panel.ComCat->setPort(3);
    ASSERT_EQ(ruedas.panel.ComCat->open(), bv::serial::NoError);
    // CAT and PTT are both on port 3, so the PTT line belongs to a port that CAT already has open.
    // With RTS off, that line is DTR.
    Cat().CatConfigurado = true;
    Cat().PuertoCatConfigurado = 3;
    Transmision().PuertoPttDigital = 3;
    Transmision().PttDigitalPorRts = false;
    // The PTT raised for this macro, as the memory button does.
    ruedas.panel.ComCat->setDtr(true);
    // Marks the transmitter as keyed for this macro; without it an empty memory leaves the PTT as
    // it is, as the last test checks.
    Digital().RetornoPendienteTx = true;
    Transmision().TransmisionDigitalActiva = true;
    int linea = 0;
    // Slot 5 is empty after the reset, so the start has nothing to send and only undoes the
    // keying.
    IniciaMacroDigital(ruedas, 5, linea);
    EXPECT_TRUE(ruedas.transmisor.modem.writesOf(QStringLiteral("bTX")).isEmpty());
    EXPECT_FALSE(ruedas.panel.ComCat->dtr());
    // Dropping the PTT must not close the port, since CAT shares it.
    EXPECT_TRUE(ruedas.panel.ComCat->isOpen());
    EXPECT_EQ(ruedas.transmisor.arranques, 0);
    EXPECT_FALSE(Transmision().TransmisionDigitalActiva);
    EXPECT_FALSE(Transmision().FinTxAutomatico);
    // Nothing was locked.
    EXPECT_TRUE(ruedas.Estadistica->isEnabled());
    EXPECT_TRUE(ruedas.panel.CatBoton(37)->isEnabled());
}

TEST_F(MemoriaVaciaTest, PttPorComandoCatBajaYNadaTransmite) {
    // A make without a sender: what is queued stays in the queue.
    bv::serial::setDevice(5, pty.device());
    ruedas.panel.ComCat->setPort(5);
    ASSERT_EQ(ruedas.panel.ComCat->open(), bv::serial::NoError);
    // Port 0 selects no line for the PTT, leaving the CAT command as the way to key.
    Transmision().PuertoPttDigital = 0;
    Digital().PttDigitalPorCat = true;
    ruedas.panel.ListaComandosCat->addItem(QStringLiteral("SET_PTT-ON"));
    Digital().RetornoPendienteTx = true;
    int linea = 0;
    IniciaMacroDigital(ruedas, 9, linea);
    EXPECT_TRUE(ruedas.transmisor.modem.writesOf(QStringLiteral("bTX")).isEmpty());
    // One entry is left, so the OFF command took the place of the waiting ON instead of following
    // it. The assertion also guards `item(0)`, which is null on an empty list.
    ASSERT_EQ(ruedas.panel.ListaComandosCat->count(), 1);
    EXPECT_EQ(ruedas.panel.ListaComandosCat->item(0)->text(), "SET_PTT-OFF");
    EXPECT_EQ(ruedas.transmisor.arranques, 0);

    // The transmitter keyed by the TX button, not for this macro: left on.
    ruedas.panel.ListaComandosCat->clear();
    Digital().RetornoPendienteTx = false;
    Transmision().TransmisionDigitalActiva = true;
    // With no return pending, the same empty slot neither queues an OFF command nor clears the
    // active flag, so a transmission in progress is not cut.
    IniciaMacroDigital(ruedas, 9, linea);
    EXPECT_EQ(ruedas.panel.ListaComandosCat->count(), 0);
    EXPECT_TRUE(Transmision().TransmisionDigitalActiva);
}

}  // namespace prueba_macros
