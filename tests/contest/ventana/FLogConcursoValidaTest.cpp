// The checks of a contest line before it is saved, through the real window:
// each check with its message, title and focus; F12 with the save of the new
// QSO, its row column by column and the lines after it; refusals that write
// nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "PruebaLog.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/linea/DuplicadoConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/puntuacion/IndiceEdicion.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/puntuacion/SeguimientoEdicion.h"
#include "contest/linea/VerificaQsoConcurso.h"
#include "geo/Locator.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/Satelites.h"
#include "radio/paneles/PanelManipuladorCw.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "support/Espera.h"
#include "support/Ventana.h"

namespace prueba_flogconcursovalida {

using bv::concursos::FLogConcurso;
using C = bv::concursos::ColumnaLinea;
using Fila = bv::concursostest::Fila;
using bv::ui::RecordedBox;

// Base row for the contests of these tests. The interval runs from 08:00 on 1 May to 20:00 on 2
// May 2024, and LineaValida types 01-05-2024 10:15, which lies inside it. Moving these limits
// changes the boundary rows of check 5 (07:59, 08:00, 20:00 and 20:01), so both must be edited
// together.
const Fila kListo{{"ModoConcurso", "SSB"}, {"FechaInicio", QDate(2024, 5, 1)},
                  {"HoraInicio", "08:00"}, {"FechaFinal", QDate(2024, 5, 2)},
                  {"HoraFinal", "20:00"},  {"LocatorConcurso", "IN80DO"},
                  {"Categoria", "QRP"},    {"Banda4", "SI"}};

// Fixture for the checks and the save of a contest line. A test usually creates its contest with
// Concurso, opens its window with Activa, fills the current line with LineaValida, changes what
// the case is about and then presses F12 or calls the check directly. Results are read back from
// the logbook file as well as from the window's boxes.
class ValidaVentana : public bv::concursostest::VentanaLogConcurso {
public:
    void SetUp() override {
        VentanaLogConcurso::SetUp();
        // The start-up steps the shared save relies on.
        bv::qso::CreaTablaModosPropagacion(*Libro());
    }
    static void CierraVentanas() { CierraLogs(); }
    // Starts from a copy of kListo and lays `cambios` over it, so a key already there is replaced
    // and a new one is added. The edition is fixed at 2024; tests that insert rows into
    // LibroRidedir by hand have to write that same edition, and the same contest name, for the
    // window to count them.
    void Concurso(int numero, const QString& nombre, const Fila& cambios = {}) {
        Fila fila = kListo;
        for (auto& [k, val] : cambios) fila[k] = val;
        AnadeConcurso(numero, nombre, QStringLiteral("2024"), fila);
    }
    // Activates contest `numero`: its window opens a new line.
    FLogConcurso* Activa(int numero) {
        // The window is recognised by its title, which has to equal the text of Text3(1) at the
        // moment the predicate runs. Callers assert that the result is not null before using it.
        return ActivaLog(numero, [this](FLogConcurso* c) { return c->windowTitle() == v->Text3(1)->text(); });
    }
    // The table name is pasted into the statement because SQL cannot bind an identifier as a
    // parameter. Callers pass fixed names from this code, so nothing needs quoting.
    qint64 Cuenta(const QString& tabla) {
        return Libro()->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toLongLong();
    }
    // Returned as a QVariant and not as a number, so that a refusal test can compare the whole
    // value before and after, whatever its type.
    QVariant UltimoQso() { return Libro()->scalar(QStringLiteral("SELECT UltimoQso FROM Control")); }
    // The messages shown since `desde`, beeps left out.
    QList<RecordedBox> Mensajes(int desde = 0) const {
        // Positions refer to the full list of boxes, beeps included. A caller therefore takes
        // script.boxes().size() before the action and passes that number, not the size of an
        // earlier Mensajes result. A refusal that does nothing but beep counts as zero messages
        // here.
        QList<RecordedBox> m;
        for (int i = desde; i < script.boxes().size(); ++i)
            if (script.boxes()[i].kind != RecordedBox::Kind::Beep) m << script.boxes()[i];
        return m;
    }
    // A line that passes every check of the default contest.
    static void LineaValida(FLogConcurso* f) {
        // Texts are put in with setText, which does not act as typing: no key events and no Enter
        // reach the box. Whatever the window does when the operator enters a callsign is not set
        // off by this, so tests that need it type the callsign afterwards or call the scoring
        // methods themselves.
        auto pon = [f](C c, const char* t) { f->CajaActual(c)->setText(QString::fromUtf8(t)); };
        pon(C::FechaQso, "01-05-2024");
        pon(C::HoraQso, "10:15");
        pon(C::Banda, "3.5");
        pon(C::Modo, "SSB");
        pon(C::Indicativo, "EA3XX");
        pon(C::NumeralEnviado, "0001");
        pon(C::PuntosEnviados, "1");
        pon(C::PuntosRecibidos, "2");
        pon(C::NumeralRecibido, "005");
        // These columns are emptied so that nothing a previous case wrote is left over when one
        // window serves many cases. A test that needs one of them has to fill it after
        // LineaValida, since any earlier value is lost here.
        for (C c : {C::QraLocatorEnviado, C::LiteralEnviado, C::QraLocatorRecibido, C::LiteralRecibido,
                    C::ControlRec, C::Multiplicador, C::Duplicado})
            f->CajaActual(c)->clear();
        // The band has to agree in two places, the text box and the chosen radio button, so 3.5 is
        // put in both. Option3D1 may give null for an index, hence the test of `b` before its text
        // is read.
        for (int i = 0; i < 20; ++i)
            if (QRadioButton* b = f->Option3D1(i); b && b->text() == QLatin1String("3.5")) {
                // Enabling matters as much as checking: a chosen band whose button is disabled is
                // refused (check 10). The row for that check disables button 1, and this line
                // undoes it for the rows that follow.
                b->setEnabled(true);
                b->setChecked(true);
            }
        // The prefix is written by hand because the callsign was not entered with Enter. EA goes
        // with EA3XX; the rows that play a Portuguese, Andorran or French station overwrite it
        // with CT, C3 or F after this call.
        f->Prefijo->setText(QStringLiteral("EA"));
        // Contests that check the sent literal need a valid one, and the loop above has just
        // emptied it. ANARTS-RTTY takes zone, hyphen and hhmm, so 14-1015 is zone 14 at 10:15.
        if (f->NombreConcurso() == QLatin1String("ANARTS-RTTY")) pon(C::LiteralEnviado, "14-1015");
        // XYL contests take YL or OM. The name is compared by its beginning because the contest
        // here is called XYL TEST 2024.
        if (f->NombreConcurso().startsWith(QLatin1String("XYL"))) pon(C::LiteralEnviado, "YL");
    }
};

using Prepara = std::function<void(FLogConcurso*)>;
// Builds a step that looks up the box when it runs and not when it is built, so it writes to
// whichever line is current in the window it is given. The lambda keeps the bare pointer `texto`;
// string literals, which live for the whole program, are what callers pass.
Prepara Pon(C c, const char* texto) {
    return [c, texto](FLogConcurso* f) { f->CajaActual(c)->setText(QString::fromUtf8(texto)); };
}
// Joins two steps into one, `a` strictly before `b`. Order counts when the second reads what the
// first wrote, as controlComoLiteral does, or when both write the same box, where the later one
// wins. Three steps are made by nesting.
Prepara Y(Prepara a, Prepara b) {
    return [a, b](FLogConcurso* f) { a(f), b(f); };
}

// One row of the table of checks. The outcome is coded in `titulo` and `cajas` together: a null
// title with the default 1 means the line passes, a null title with 0 means it is refused without
// a message, and a title means it is refused with that title on the last box. A null `mensaje`
// beside a title leaves the text uncompared, as in check 4.
struct Comprobacion {
    int concurso;  // index into the contests below
    const char* caso;
    Prepara prepara;
    const char* mensaje;  // last box shown; nullptr: the line passes
    const char* titulo;
    // The box expected to hold the focus after a refusal. Rows that pass carry C::FechaQso merely
    // to fill the place; the loop does not look at it for them.
    C foco;
    // More than one box can appear for one refusal: points typed as "x" give two, and the text and
    // title compared are those of the second.
    int cajas = 1;  // message boxes shown; 0 with no title: refused without a message
    // The default of 1 in `cajas` does not mean that a passing line shows a box; the loop expects
    // zero boxes whenever this returns true. Setting `cajas` to 0 on a row without a title turns
    // it from passing into silently refused.
    bool Pasa() const { return titulo == nullptr && cajas == 1; }
};

// Every check in its order, passing and failing edges beside each other.
TEST_F(ValidaVentana, CadaComprobacionConSuMensajeTituloYFoco) {
    // The position in this array is what Comprobacion::concurso refers to, and the contest's
    // number in the database is that position plus one. Inserting or moving an entry shifts every
    // later row of `casos` and also the numbers used for ListaProv, so new contests belong at the
    // end.
    const struct {
        const char* nombre;
        Fila cambios;
    } concursos[] = {
        /*0*/ {"PRUEBA", {}},
        /*1*/ {"IARU-HF", {{"EnviaLocator", "SI"}, {"ModoNuevoUser5", "SI"}, {"ModoUsuario23", true}}},
        /*2*/ {"CQ-WW-SSB", {}},
        /*3*/
        {"XYL TEST 2024",
         {{"EnviaLetras", "SI"}, {"LetrasEnviar", "YL"}, {"LiteralFijo", true}, {"RecibeLetras", "SI"}}},
        /*4*/
        {"ANARTS-RTTY",
         {{"EnviaLetras", "SI"}, {"LetrasEnviar", "14"}, {"LiteralFijo", true}, {"RecibeLetras", "SI"}}},
        /*5*/ {"CONCURSO ARAGON", {{"RecibeLetras", "SI"}, {"RecibeLocator", "SI"}}},
        /*6*/ {"EA-QRP CW", {{"RecibeLetras", "SI"}, {"Multiplicador", "SI"}, {"RecibeNumeral", "NO"}}},
        /*7*/ {"EA-QRP SSB", {{"RecibeLetras", "SI"}, {"RecibeNumeral", "NO"}}},
        /*8*/ {"PROVINCIAS", {{"RecibeLetras", "SI"}, {"CadaProv", true}, {"RecibeNumeral", "NO"}}},
        /*9*/ {"TROFEO A1A CLUB", {{"RecibeLetras", "SI"}, {"ProvPorBanda", true}, {"RecibeNumeral", "NO"}}},
        /*10*/ {"VGE SPRINT", {{"RecibeLetras", "SI"}, {"CadaProv", true}}},
        /*11*/
        {"SPRINT DCE 1.0 2024",
         {{"RecibeLetras", "SI"}, {"CadaProv", true}, {"RecibePuntos", "NO"}, {"RecibeNumeral", "NO"}}},
        /*12*/ {"TROFEO NARANJA", {{"RecibeLetras", "SI"}, {"CadaProv", true}, {"RecibeNumeral", "NO"}}},
    };
    const char* const blanco = "Este dato no se puede dejar en blanco";
    const char* const formato = "Error en FORMATO NUMERICO";
    const char* const numero = "VERIFICAR NUMERO ";
    const char* const banda = "Banda no permitida o no existente";
    const char* const provincia = "El Código de la Provincia no es correcto";
    const char* const referencia = "La referencia no es correcta";
    // This text covers a value whose shape is wrong, such as 14-230 (three digits of time) or
    // 1-2230 (one digit of zone). A received literal of the right shape with a bad time gets one
    // of two other texts: 14-2460 and 14-2a30 give "Error HORA", while 14-2260, where just the
    // minutes are out of range, gives "Error en la HORA". The sent literal gives this text even
    // for 14-2460.
    const char* const zona = "Error en ZONA + HORA, escriba zz-hhmm";
    const Prepara nada = [](FLogConcurso*) {};
    // Copies the received literal into the control box for the contest whose refusals land on
    // ControlRec. It reads the literal at the time it runs, so it must be the second argument of
    // Y, after the Pon that writes the literal.
    const Prepara controlComoLiteral = [](FLogConcurso* f) {
        f->CajaActual(C::ControlRec)->setText(f->CajaActual(C::LiteralRecibido)->text());
    };
    // The number that opens each label is the check it exercises, with the last accepted value
    // next to the first refused one. The slash counts towards the callsign's bar: ABCDEFGHI/ is 10
    // characters and passes, ABCDEFGHIJ/ is 11 and is refused, and both callsigns stay well under
    // the limit of 24, so check 6 does not get in the way. Neighbouring rows of one contest share
    // a window, so keeping them together saves reopening it.
    const Comprobacion casos[] = {
        {0, "línea válida", nada, nullptr, nullptr, C::FechaQso},
        {0, "1 fecha vacía", Pon(C::FechaQso, " "), blanco, "FECHA DEL QSO", C::FechaQso},
        {0, "2 fecha imposible", Pon(C::FechaQso, "32-13-2024"), "Error en FORMATO fecha",
         "VERIFICAR FORMATO FECHA ", C::FechaQso},
        {0, "3 hora vacía", Pon(C::HoraQso, ""), blanco, "HORA DEL QSO", C::HoraQso},
        {0, "4 hora imposible", Pon(C::HoraQso, "2561"), nullptr, "VERIFICAR HORA", C::HoraQso},
        {0, "5 en el comienzo", Pon(C::HoraQso, "08:00"), nullptr, nullptr, C::FechaQso},
        {0, "5 un minuto antes", Pon(C::HoraQso, "0759"),
         "Fecha y hora Del CONTACTO fuera de los limites de CONCURSO", "FECHA Y HORA", C::FechaQso},
        {0, "5 en el final", Y(Pon(C::FechaQso, "02052024"), Pon(C::HoraQso, "20:00")), nullptr, nullptr,
         C::FechaQso},
        {0, "5 un minuto después", Y(Pon(C::FechaQso, "02-05-2024"), Pon(C::HoraQso, "20:01")),
         "Fecha y hora Del CONTACTO fuera de los limites de CONCURSO", "FECHA Y HORA", C::FechaQso},
        {0, "6 de 24", Pon(C::Indicativo, "EA3XXXXXXXXXXXXXXXXXXXXX"), nullptr, nullptr, C::FechaQso},
        {0, "6 de 25", Pon(C::Indicativo, "EA3XXXXXXXXXXXXXXXXXXXXXX"),
         "El Indicativo no puede tener mas de 24 caracteres", "INDICATIVO", C::Indicativo},
        {0, "7 sin indicativo", Pon(C::Indicativo, ""), blanco, "INDICATIVO", C::Indicativo},
        {0, "8 barra de 10", Pon(C::Indicativo, "ABCDEFGHI/EA3XX"), nullptr, nullptr, C::FechaQso},
        {0, "8 barra de 11", Pon(C::Indicativo, "ABCDEFGHIJ/EA3XX"),
         "La Barra del Indicativo no puede tener mas de 10 caracteres", "INDICATIVO", C::Indicativo},
        {0, "9 permitida sin elegir", Pon(C::Banda, "14"), banda, "ERROR EN BANDA", C::Banda},
        {0, "10 elegida sin permitir", [](FLogConcurso* f) { f->Option3D1(1)->setEnabled(false); }, banda,
         "ERROR EN BANDA", C::Banda},
        {0, "11 modo no permitido", Pon(C::Modo, "CW"), "Modo no permitido o no existente", "ERROR EN MODO",
         C::Modo},
        {0, "11 modo 12 sin su ajuste", Pon(C::Modo, "MODO12"), "Modo no permitido o no existente",
         "ERROR EN MODO", C::Modo},
        {1, "11 modo 12 por el ajuste 126", Y(Pon(C::Modo, "MODO12"), Pon(C::QraLocatorEnviado, "IN80DO")),
         nullptr, nullptr, C::FechaQso},
        {1, "11 modo 30 por el ajuste 148", Y(Pon(C::Modo, "MODO30"), Pon(C::QraLocatorEnviado, "IN80DO")),
         nullptr, nullptr, C::FechaQso},
        {0, "12 sin numeral enviado", Pon(C::NumeralEnviado, ""), "Falta NUMERAL Enviado",
         "VERIFICAR NUMERAL Enviado", C::NumeralEnviado},
        {0, "12 numeral \"-\"", Pon(C::NumeralEnviado, "-"), nullptr, nullptr, C::FechaQso},
        {0, "13 numeral 12a", Pon(C::NumeralEnviado, "12a"), formato, numero, C::NumeralEnviado},
        {1, "14 sin locator enviado", Pon(C::QraLocatorEnviado, ""), "Falta QRALOCATOR Enviado",
         "VERIFICAR QRALOCATOR ENVIADO", C::QraLocatorEnviado},
        {3, "15 sin literal enviado", Y(Pon(C::LiteralEnviado, ""), Pon(C::LiteralRecibido, "OM")),
         "Falta LITERAL Enviado", "VERIFICAR LITERAL Enviado", C::LiteralEnviado},
        {3, "16 enviado XX", Y(Pon(C::LiteralEnviado, "XX"), Pon(C::LiteralRecibido, "OM")),
         "El control ENVIADO debe ser YL o OM", "VERIFICAR CONTROL", C::LiteralEnviado},
        {4, "17 zona y hora enviadas",
         Y(Pon(C::LiteralEnviado, "14-2460"), Pon(C::LiteralRecibido, "14-2230")), zona,
         "VERIFICAR ZONA Y HORA", C::LiteralEnviado},
        {0, "18 sin puntos recibidos", Pon(C::PuntosRecibidos, ""), "Falta PUNTOS Recibidos",
         "VERIFICAR PUNTOS RECIBIDOS", C::PuntosRecibidos},
        {0, "19 puntos x", Pon(C::PuntosRecibidos, "x"), "Los PUNTOS Recibidos no son correctos",
         "VERIFICAR PUNTOS RECIBIDOS", C::PuntosRecibidos, 2},
        {1, "20 cero puntos", Y(Pon(C::PuntosRecibidos, "0"), Pon(C::QraLocatorEnviado, "IN80DO")),
         "Los PUNTOS Recibidos no son correctos", "VERIFICAR PUNTOS RECIBIDOS", C::PuntosRecibidos},
        {0, "20 puntos \"-\"", Pon(C::PuntosRecibidos, "-"), "Los PUNTOS Recibidos no son correctos",
         "VERIFICAR PUNTOS RECIBIDOS", C::PuntosRecibidos},
        {2, "20 cero puntos en CQ-WW", Pon(C::PuntosRecibidos, "0"), nullptr, nullptr, C::FechaQso},
        {0, "21 sin puntos enviados", Pon(C::PuntosEnviados, " "), "Falta PUNTOS Enviados",
         "VERIFICAR PUNTOS Enviados", C::PuntosEnviados},
        {0, "22 puntos enviados 1x", Pon(C::PuntosEnviados, "1x"), formato, numero, C::PuntosEnviados},
        {5, "23 sin control recibido", Y(Pon(C::QraLocatorRecibido, "IN80DO"), Pon(C::NumeralRecibido, "")),
         "Falta el CONTROL Recibido", "VERIFICAR CONTROL RECIBIDO", C::ControlRec},
        {5, "23 con control y sin numeral",
         Y(Pon(C::QraLocatorRecibido, "IN80DO"), Y(Pon(C::NumeralRecibido, ""), Pon(C::ControlRec, "123"))),
         nullptr, nullptr, C::FechaQso},
        {0, "24 sin numeral recibido", Pon(C::NumeralRecibido, ""), nullptr, nullptr, C::NumeralRecibido, 0},
        {0, "25 numeral recibido 1a", Pon(C::NumeralRecibido, "1a"), formato, numero, C::NumeralRecibido},
        {5, "26 sin locator recibido", Pon(C::ControlRec, "123"), "Falta QRALOCATOR Recibido",
         "VERIFICAR QRALOCATOR RECIBIDO", C::QraLocatorRecibido},
        {7, "28 sin literal recibido", nada,
         "Falta LITERAL Recibido .- Si el corresponsal NO PASA mátricula, referencia o letras introduzca un "
         "- (GUION)",
         "VERIFICAR LITERAL RECIBIDO", C::LiteralRecibido},
        {6, "29 AM", Pon(C::LiteralRecibido, "AM"), nullptr, nullptr, C::FechaQso},
        {6, "29 am", Pon(C::LiteralRecibido, "am"), "El control recibido debe ser A, B, AM o BM",
         "VERIFICAR CONTROL", C::LiteralRecibido},
        {3, "30 recibido XX", Pon(C::LiteralRecibido, "XX"), "El control recibido debe ser YL o OM",
         "VERIFICAR CONTROL", C::LiteralRecibido},
        {7, "31 C", Pon(C::LiteralRecibido, "C"), "El control recibido debe ser A, B, AM o BM",
         "VERIFICAR CONTROL", C::LiteralRecibido},
        {4, "32 14-2230", Pon(C::LiteralRecibido, "14-2230"), nullptr, nullptr, C::FechaQso},
        {4, "32 14-2460", Pon(C::LiteralRecibido, "14-2460"), "Error HORA, escriba la hora como hhmm",
         "VERIFICAR ZONA Y HORA", C::LiteralRecibido},
        {4, "32 14-2a30", Pon(C::LiteralRecibido, "14-2a30"), "Error HORA, escriba la hora como hhmm",
         "VERIFICAR ZONA Y HORA", C::LiteralRecibido},
        {4, "32 14-2260", Pon(C::LiteralRecibido, "14-2260"), "Error en la HORA, escriba la hora como hhmm",
         "VERIFICAR ZONA Y HORA", C::LiteralRecibido},
        {4, "32 14-230", Pon(C::LiteralRecibido, "14-230"), zona, "VERIFICAR ZONA Y HORA",
         C::LiteralRecibido},
        {4, "32 1-2230", Pon(C::LiteralRecibido, "1-2230"), zona, "VERIFICAR ZONA Y HORA",
         C::LiteralRecibido},
        {8, "33 M-123 en la lista", Pon(C::LiteralRecibido, "M-123"), nullptr, nullptr, C::FechaQso},
        {8, "33 Z-123", Pon(C::LiteralRecibido, "Z-123"), provincia, "VERIFICAR PROVINCIA",
         C::LiteralRecibido},
        {8, "33 -123 sin consulta", Pon(C::LiteralRecibido, "-123"), nullptr, nullptr, C::FechaQso},
        {9, "33 club 007", Pon(C::LiteralRecibido, "007"), nullptr, nullptr, C::FechaQso},
        {9, "33 club ZZ", Pon(C::LiteralRecibido, "ZZ"), provincia, "VERIFICAR PROVINCIA",
         C::LiteralRecibido},
        {10, "33 VGM123", Y(Pon(C::LiteralRecibido, "VGM123"), controlComoLiteral), nullptr, nullptr,
         C::FechaQso},
        {10, "33 VGM12", Y(Pon(C::LiteralRecibido, "VGM12"), controlComoLiteral), referencia,
         "VERIFICAR REFERENCIA", C::ControlRec},
        {10, "33 VGZ123", Y(Pon(C::LiteralRecibido, "VGZ123"), controlComoLiteral), referencia,
         "VERIFICAR REFERENCIA", C::ControlRec},
        {10, "33 VGM sin número (el literal no se muestra)",
         Y(Pon(C::LiteralRecibido, "VGM"), controlComoLiteral), referencia, "VERIFICAR REFERENCIA",
         C::ControlRec},
        {10, "33 serie", Y(Pon(C::LiteralRecibido, "M"), Pon(C::ControlRec, "12")), nullptr, nullptr,
         C::FechaQso},
        {10, "33 ni referencia ni serie", Y(Pon(C::LiteralRecibido, "AB"), Pon(C::ControlRec, "AB")),
         "La referencia o el número serie no son correctos", "VERIFICAR REFERENCIA", C::ControlRec},
        {11, "33 DCE - con 10", Y(Pon(C::LiteralRecibido, "-"), Pon(C::PuntosRecibidos, "10")),
         "Falta la REFERENCIA recibida", "VERIFICAR REFERENCIA", C::LiteralRecibido},
        {11, "33 DCE - con 0", Y(Pon(C::LiteralRecibido, "-"), Pon(C::PuntosRecibidos, "0")), nullptr,
         nullptr, C::FechaQso},
        {11, "33 DCE - con x", Y(Pon(C::LiteralRecibido, "-"), Pon(C::PuntosRecibidos, "x")), nullptr,
         nullptr, C::FechaQso},
        {11, "33 DCE con 7", Y(Pon(C::LiteralRecibido, "CM-123"), Pon(C::PuntosRecibidos, "7")),
         "Los PUNTOS recibidos deben ser 5 ó 10", "VERIFICAR PUNTOS", C::PuntosRecibidos},
        {11, "33 DCE CM-123 con 5", Y(Pon(C::LiteralRecibido, "CM-123"), Pon(C::PuntosRecibidos, "5")),
         nullptr, nullptr, C::FechaQso},
        {11, "33 DCE sin C", Y(Pon(C::LiteralRecibido, "XM-123"), Pon(C::PuntosRecibidos, "10")), referencia,
         "VERIFICAR REFERENCIA", C::LiteralRecibido},
        {12, "33 NARANJA EA M", Pon(C::LiteralRecibido, "M"), nullptr, nullptr, C::FechaQso},
        {12, "33 NARANJA EA Z", Pon(C::LiteralRecibido, "Z"), provincia, "VERIFICAR PROVINCIA",
         C::LiteralRecibido},
        {12, "33 NARANJA CT1",
         Y(Y(Pon(C::Indicativo, "CT1ABC"), Pon(C::LiteralRecibido, "CT1")),
           [](FLogConcurso* f) { f->Prefijo->setText(QStringLiteral("CT")); }),
         nullptr, nullptr, C::FechaQso},
        {12, "33 NARANJA CT2",
         Y(Y(Pon(C::Indicativo, "CT1ABC"), Pon(C::LiteralRecibido, "CT2")),
           [](FLogConcurso* f) { f->Prefijo->setText(QStringLiteral("CT")); }),
         "El DISTRITO recibido no es correcto", "VERIFICAR CONTROL", C::LiteralRecibido},
        {12, "33 NARANJA C3",
         Y(Pon(C::LiteralRecibido, "C3"), [](FLogConcurso* f) { f->Prefijo->setText(QStringLiteral("C3")); }),
         nullptr, nullptr, C::FechaQso},
        {12, "33 NARANJA C3 con AD",
         Y(Pon(C::LiteralRecibido, "AD"), [](FLogConcurso* f) { f->Prefijo->setText(QStringLiteral("C3")); }),
         "El DISTRITO recibido no es correcto", "VERIFICAR CONTROL", C::LiteralRecibido},
        {12, "33 NARANJA F",
         Y(Pon(C::LiteralRecibido, "75"), [](FLogConcurso* f) { f->Prefijo->setText(QStringLiteral("F")); }),
         "Solo se permiten contactos con estaciones españolas, portuguesas o de Andorra",
         "VERIFICAR INDICATIVO", C::Indicativo},
        {6, "34 multiplicador x", Y(Pon(C::LiteralRecibido, "A"), Pon(C::Multiplicador, "x")), formato,
         numero, C::Multiplicador},
        {0, "35 D", Pon(C::Duplicado, "D"), nullptr, nullptr, C::FechaQso},
        {0, "35 d", Pon(C::Duplicado, "d"), "Solo se admite la letra D o nada", "ERROR en Duplicado",
         C::Duplicado},
    };
    // Every contest is created before the first window opens, numbered from 1 in array order.
    for (int i = 0; i < int(std::size(concursos)); ++i)
        Concurso(i + 1, QString::fromUtf8(concursos[i].nombre), concursos[i].cambios);
    // Contest numbers, not array positions: 9, 11, 12 and 13 are PROVINCIAS, VGE SPRINT, SPRINT
    // DCE and TROFEO NARANJA. Their list holds the single code M, which is why M-123 and VGM123
    // are accepted and Z-123 and VGZ123 are not. TROFEO A1A CLUB is number 10 and gets no entry;
    // its rows pass 007 and refuse ZZ without one.
    for (int i : {9, 11, 12, 13})
        Ejecuta(QStringLiteral("INSERT INTO ListaProv (NumeroOrden, CodigoProv) VALUES (?, 'M')"), {i});
    // Taken before any check runs and compared at the very end: the whole table calls the check by
    // itself, so no row may reach the logbook.
    const qint64 qsos = Cuenta(QStringLiteral("LibroRidedir"));

    // No contest has index -1, so the first row is sure to open a window.
    int abierto = -1;
    FLogConcurso* f = nullptr;
    for (const Comprobacion& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The window is reopened when the contest changes and kept otherwise. Asserting ALTA after
        // opening makes sure the checks run on a new line and not on a saved QSO.
        if (caso.concurso != abierto) {
            CierraVentanas();
            f = Activa(caso.concurso + 1);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
            abierto = caso.concurso;
            // These captions have to be set on each window just opened, since they belong to its
            // buttons and are gone with it. They give the mode rows something to match: MODO12 and
            // MODO30 are accepted in contest 1, whose row has ModoNuevoUser5 and ModoUsuario23
            // switched on, while MODO12 is refused in contest 0.
            f->Option3D2(12)->setText(QStringLiteral("MODO12"));
            f->Option3D2(30)->setText(QStringLiteral("MODO30"));
        }
        // The whole line is rebuilt before each row, so a row states just its difference from a
        // valid line and does not depend on the rows before it. The row's own step has to come
        // second or it would be overwritten.
        LineaValida(f);
        caso.prepara(f);
        const int antes = int(script.boxes().size());
        const bool valida = f->VerificaDatosQsoConcurso();
        const QList<RecordedBox> m = Mensajes(antes);
        // These comparisons do not stop the test, so one failing row still lets the rest run, with
        // its label from SCOPED_TRACE in the output.
        EXPECT_EQ(valida, caso.Pasa());
        EXPECT_EQ(m.size(), caso.Pasa() ? 0 : caso.cajas);
        // The emptiness test protects back(), which must not be called on an empty list; a missing
        // box has already been reported by the count above.
        if (caso.titulo && !m.isEmpty()) {
            if (caso.mensaje) EXPECT_EQ(m.back().text.toStdString(), caso.mensaje);
            EXPECT_EQ(m.back().title.toStdString(), caso.titulo);
        }
        // focusWidget() of the window is used and not that of the application: it names the child
        // that has or would get the focus, so the result does not depend on the window being
        // active on the desktop.
        if (!valida)
            EXPECT_EQ(f->focusWidget(), f->CajaActual(caso.foco))
                << bv::concursos::NombreColumna(caso.foco).toStdString();
    }
    // The date and time that passed are kept in their normal form.
    LineaValida(f);
    // The window is still the one of the last rows, contest 0. The date comes with slashes and the
    // time without a colon, both readable but not in the form that is stored, and the "x" in the
    // duplicate box makes the last check refuse the line. The earlier checks have by then
    // rewritten 01/05/2024 as 01-05-2024 and 1015 as 10:15, and the refusal does not put the typed
    // forms back.
    f->CajaActual(C::FechaQso)->setText(QStringLiteral("01/05/2024"));
    f->CajaActual(C::HoraQso)->setText(QStringLiteral("1015"));
    f->CajaActual(C::Duplicado)->setText(QStringLiteral("x"));
    EXPECT_FALSE(f->VerificaDatosQsoConcurso());
    EXPECT_EQ(f->CajaActual(C::FechaQso)->text(), QStringLiteral("01-05-2024"));
    EXPECT_EQ(f->CajaActual(C::HoraQso)->text(), QStringLiteral("10:15"));
    EXPECT_EQ(Cuenta(QStringLiteral("LibroRidedir")), qsos);
}

// F12 on a new line of a grid-square contest: the row as the shared save
// writes it, the number taken from the logbook at that moment, the line
// shown and the next one open.
TEST_F(ValidaVentana, F12GrabaLaLineaColumnaAColumna) {
    Concurso(1, QStringLiteral("ARRL-VHF-JUNIO"),
             {{"RecibeLetras", "SI"},
              {"RecibeNumeral", "NO"},
              {"RecibePuntos", "NO"},
              {"Multiplicador", "SI"},
              {"CadaBanda", true},
              {"CadaPais", true},
              {"PuntosEnviados", 2},
              {"Fija", "NO"},
              {"Portable", "SI"},
              {"PrefijoPortable", "EA8"}});
    // Set to 41 before the window opens and to 99 after it. A number fixed on opening would give
    // 42; the row must have 100, which shows that the number is worked out at the time of saving.
    Libro()->execute(QStringLiteral("UPDATE Control SET UltimoQso = 41"));
    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    // Another window saved QSOs meanwhile.
    Libro()->execute(QStringLiteral("UPDATE Control SET UltimoQso = 99"));
    LineaValida(f);
    // LineaValida does not touch the two signal reports. They get different values, 59 received
    // and 57 sent, so that swapping the columns would show.
    f->CajaActual(C::RsRecibido)->setText(QStringLiteral("59"));
    f->CajaActual(C::RsEnviado)->setText(QStringLiteral("57"));
    f->CajaActual(C::LiteralRecibido)->setText(QStringLiteral("IN80"));
    // Read after LineaValida, so it is "0001"; the row is compared with its number, 1, because the
    // stored serial loses the leading zeros.
    const QString numeral = f->CajaActual(C::NumeralEnviado)->text();
    ASSERT_FALSE(numeral.isEmpty());
    // Kept before F12, since afterwards the window has moved on to the next line.
    const QString sufijo = f->SufijoBase;
    // The scoring values of this line, as the save's own scoring step gives them.
    f->GestionarMult();
    // Positions 38 to 43 of the window's values hold the six scoring results, in the order of the
    // `resultados` array further down. They are copied now because saving opens a new line, and
    // they are compared later with what reached the row.
    QVariantList puntuacion;
    for (int i = 38; i <= 43; ++i) puntuacion << f->ValoresCampos()[i];
    // Scoring a line does not add it to the totals: the multiplier total is still 0 here and
    // becomes 2 once F12 has saved the QSO.
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("0"));
    QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_F12);
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("2"));
    EXPECT_TRUE(Mensajes().isEmpty()) << (Mensajes().isEmpty() ? "" : Mensajes().back().text.toStdString());

    auto fila =
        Libro()->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir"), bv::db::RecordsetType::Snapshot);
    ASSERT_FALSE(fila->eof());
    // Some expected values differ from what was put in the boxes. PuntosEnviados is 2, the
    // contest's own setting, although LineaValida wrote 1; Multiplicador is 2 although its box was
    // cleared and then scored; QraLocatorRecibido is IN80, taken from the received literal while
    // the locator box was empty. Duplicado has to be null, not an empty text.
    const std::pair<const char*, QVariant> columnas[] = {
        {"NumeroQso", 100},
        {"Base", sufijo},
        {"FechaQso", QDate(2024, 5, 1)},
        {"HoraQso", "10:15"},
        {"Indicativo", "EA3XX"},
        {"Banda", "3.5"},
        {"Modo", "SSB"},
        {"RsEnviado", "57"},
        {"RsRecibido", "59"},
        {"QsoVia", "N"},
        {"Concurso", "ARRL-VHF-JUNIO"},
        {"Edicion", "2024"},
        {"LiteralRecibido", "IN80"},
        {"QraLocatorRecibido", "IN80"},
        {"NumeralEnviado", numeral.toInt()},
        {"PuntosEnviados", 2},
        {"Multiplicador", 2},
        {"Duplicado", QVariant()},
        {"MarcaMultNuevo", "x"},
        {"IndicativoPropio", "EA4ZZ"},
    };
    // Each value is compared by kind: dates as dates, an expected null just by being null, and
    // everything else as text, so that the number 2 and a stored "2" count as equal.
    for (const auto& [columna, esperado] : columnas) {
        const QVariant valor = fila->value(QString::fromLatin1(columna));
        if (esperado.metaType().id() == QMetaType::QDate)
            EXPECT_EQ(valor.toDate(), esperado.toDate()) << columna;
        else if (esperado.isNull())
            EXPECT_TRUE(valor.isNull()) << columna;
        else
            EXPECT_EQ(valor.toString().toStdString(), esperado.toString().toStdString()) << columna;
    }
    // Without this, an empty suffix on both sides would make the comparison of Base say nothing.
    EXPECT_FALSE(sufijo.isEmpty());
    const char* const resultados[] = {"MultPais",      "MultPrefijo",    "MultZona",
                                      "MultProvincia", "MarcaMultNuevo", "MultAdicional"};
    // Counts how many of the six results carry a value. At least two are required below; otherwise
    // six empty columns would match six empty results and the comparison would pass without
    // showing that scoring is saved.
    int conValor = 0;
    for (int i = 0; i < 6; ++i) {
        const QString esperado = puntuacion[i].toString();
        conValor += !esperado.isEmpty();
        const QVariant valor = fila->value(QString::fromLatin1(resultados[i]));
        EXPECT_EQ(valor.isNull() ? std::string() : valor.toString().toStdString(), esperado.toStdString())
            << resultados[i];
    }
    EXPECT_GE(conValor, 2);
    // Stepping past the first row has to reach the end: one press of F12 writes exactly one QSO.
    fila->moveNext();
    EXPECT_TRUE(fila->eof());
    // The counter moves along with the row, from the 99 of the other window to the 100 just used.
    EXPECT_EQ(UltimoQso().toInt(), 100);

    // Saved on line 0, the next new line open below it.
    EXPECT_EQ(f->TotalQsosConcurso, 1);
    EXPECT_EQ(f->Caja(C::Indicativo, 0)->text(), QStringLiteral("EA3XX"));
    EXPECT_EQ(f->Caja(C::NumeroQso, 0)->text(), QStringLiteral("100"));
    EXPECT_EQ(f->LineaActual(), 1);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    // The position counts the new line still open as well as the saved one, so it is one more than
    // TotalQsosConcurso.
    EXPECT_EQ(f->PosicionUltimaLinea, 2);
    // The saved QSO keeps its serial: closing gives back only the next line's.
    f->close();
    EXPECT_EQ(Numeral(1).toInt(), numeral.toInt());
}

// Where the saved QSO and the next line go on the page of seven.
TEST_F(ValidaVentana, ElPrimeroElSeptimoYElOctavoEnSusLineas) {
    const struct { int anteriores, lineaGrabada, lineaNueva; } casos[] = {{0, 0, 1}, {6, 6, 0}, {7, 0, 1}};
    // One contest for each case, all in the same logbook; the differing names keep the QSOs of one
    // case out of the count of the next.
    for (int i = 0; i < 3; ++i) Concurso(i + 1, QStringLiteral("PRUEBA %1").arg(i), {{"RecibePuntos", "NO"}});
    for (int i = 0; i < 3; ++i) {
        const auto& caso = casos[i];
        SCOPED_TRACE(caso.anteriores);
        auto libro = Libro();
        // Numbers start at a different hundred for each case so that they do not collide: the
        // second case inserts 101 to 106 and the third 201 to 207. The first inserts none, because
        // the loop starts at 1 and its limit is 0.
        for (int n = 1; n <= caso.anteriores; ++n)
            libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                               "Indicativo, Concurso, Edicion, IndicativoPropio) VALUES (?, ?, '09:00', "
                               "'3.5', 'SSB', ?, ?, '2024', 'EA4ZZ')"),
                {100 * i + n, QDate(2024, 5, 1), QStringLiteral("EA1A%1").arg(n),
                 QStringLiteral("PRUEBA %1").arg(i)});
        // The counter has to agree with the rows just inserted, and before the window opens, so
        // that the QSO saved by F12 gets a free number above them: 107 in the second case.
        libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {100 * i + caso.anteriores});
        FLogConcurso* f = Activa(i + 1);
        ASSERT_NE(f, nullptr);
        LineaValida(f);
        QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_F12);
        EXPECT_EQ(f->TotalQsosConcurso, caso.anteriores + 1);
        // After the seventh QSO its line is blank, because the page was cleared for the next one;
        // in the other two cases the callsign stays visible above the open line.
        EXPECT_EQ(f->Caja(C::Indicativo, caso.lineaGrabada)->text(),
                  caso.lineaNueva == 0 && caso.lineaGrabada == 6 ? QString()  // a cleared page
                                                                 : QStringLiteral("EA3XX"));
        EXPECT_EQ(f->LineaActual(), caso.lineaNueva);
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
        EXPECT_TRUE(f->CajaActual(C::Indicativo)->text().isEmpty());
        // One for the QSO just saved and one for the open line: six earlier QSOs give 8, even
        // though that line is shown at the top of a new page.
        EXPECT_EQ(f->PosicionUltimaLinea, caso.anteriores + 2);
        CierraVentanas();
    }
}

// A refused Accept writes nothing anywhere and leaves the line as typed, so
// F12 can be pressed again.
TEST_F(ValidaVentana, UnaAceptacionRechazadaNoEscribeNada) {
    Concurso(1, QStringLiteral("CONCURSO ARAGON"), {{"RecibeLetras", "SI"}, {"RecibePuntos", "NO"}});
    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    // The cases rest on the control box being in use in this contest, so that is confirmed first;
    // if it were not, the empty control would not be what refuses the line.
    ASSERT_TRUE(f->ConControlRecibido);
    // The three things a save would move: the rows of the logbook, the last QSO number and the
    // contest's serial. Each refusal compares all of them with these values.
    const qint64 qsos = Cuenta(QStringLiteral("LibroRidedir"));
    const QVariant ultimo = UltimoQso();
    const QVariant numeral = Numeral(1);
    // Refusals at different points of Accept: an empty control and a CW message in progress refuse
    // without a box, the bad duplicate mark shows one. The last two rows fill the control with Z
    // so that the empty control is not what stops them.
    const struct {
        const char* caso;
        Prepara prepara;
        C foco;
        int mensajes;
    } casos[] = {
        {"control vacío", Pon(C::ControlRec, ""), C::ControlRec, 0},
        {"duplicado d", Y(Pon(C::ControlRec, "Z"), Pon(C::Duplicado, "d")), C::Duplicado, 1},
        {"CW en curso",
         Y(Pon(C::ControlRec, "Z"), [](FLogConcurso* f) { f->Manipulador->EnvioCwActivo = true; }),
         C::RsRecibido, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        LineaValida(f);
        // LineaValida resets boxes, not the keyer, so the flag is cleared separately before the
        // row sets what it needs.
        f->Manipulador->EnvioCwActivo = false;
        caso.prepara(f);
        const int antes = int(script.boxes().size());
        // While CW is sent the keys go to the keyer: Accept is clicked.
        if (f->Manipulador->EnvioCwActivo)
            QTest::mouseClick(f->Aceptar, Qt::LeftButton);
        else
            QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_F12);
        EXPECT_EQ(Mensajes(antes).size(), caso.mensajes);
        EXPECT_EQ(f->focusWidget(), f->CajaActual(caso.foco));
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
        // The typed callsign still being there tells a refusal from a save, which would have left
        // an empty new line.
        EXPECT_EQ(f->CajaActual(C::Indicativo)->text(), QStringLiteral("EA3XX"));
        EXPECT_EQ(Cuenta(QStringLiteral("LibroRidedir")), qsos);
        EXPECT_EQ(UltimoQso(), ultimo);
        EXPECT_EQ(Numeral(1), numeral);
    }
    // The last row leaves the flag set, and the corrected line below would be refused for it.
    f->Manipulador->EnvioCwActivo = false;
    // Corrected, the same line saves; a numeric control is the received serial.
    LineaValida(f);
    // LineaValida left 005 in the serial box, but the stored serial must be 123, the control's
    // number. The received literal stays null, since a control made of digits is not also stored
    // as letters.
    f->CajaActual(C::ControlRec)->setText(QStringLiteral("123"));
    QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_F12);
    EXPECT_EQ(Cuenta(QStringLiteral("LibroRidedir")), qsos + 1);
    EXPECT_EQ(Libro()->scalar(QStringLiteral("SELECT NumeralRecibido FROM LibroRidedir")).toInt(), 123);
    EXPECT_TRUE(Libro()->scalar(QStringLiteral("SELECT LiteralRecibido FROM LibroRidedir")).isNull());
}

// A refused line's message on screen, the operator's keys going to it while
// it is open, then its button: the focus comes back to the box to correct,
// the second time in a row too, and the line stays as typed.
TEST_F(ValidaVentana, TrasCadaRechazoElFocoVuelveALaCajaACorregirAunqueSeTecleeEnElAviso) {
    // The first case refuses on a box other than the one F12 is pressed in, the second on the same
    // one. Together they cover the focus having to move and the focus having to stay.
    const struct {
        const char* concurso;
        Fila cambios;
        Prepara prepara;
        C foco;
        const char* titulo;
    } casos[] = {
        {"PRUEBA", {}, Pon(C::PuntosRecibidos, "0"), C::PuntosRecibidos, "VERIFICAR PUNTOS RECIBIDOS"},
        {"CONCURSO ARAGON", {{"RecibeLetras", "SI"}, {"RecibePuntos", "NO"}},
         Y(Pon(C::ControlRec, "Z"), Pon(C::Duplicado, "x")), C::Duplicado, "ERROR en Duplicado"},
    };
    // The list is walked twice with the same counter, first to create the contests and then to
    // open them, so each case finds its contest under the same number. It must go back to 0 in
    // between.
    int numero = 0;
    for (const auto& caso : casos) Concurso(++numero, QString::fromUtf8(caso.concurso), caso.cambios);
    numero = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.concurso);
        ++numero;
        CierraVentanas();
        FLogConcurso* f = Activa(numero);
        ASSERT_NE(f, nullptr);
        // Activation is carried out by the window system and can arrive later. Until the window is
        // active, the application has no focus widget in it and the comparisons below would fail
        // for that reason alone.
        ASSERT_TRUE(bv::test::EsperaCondicion([&] { return f->isActiveWindow(); }));
        // F12 where the exchange ends, in the duplicate box.
        f->CajaActual(C::Duplicado)->setFocus(Qt::MouseFocusReason);
        LineaValida(f);
        caso.prepara(f);
        // One pointer serves both rounds, since a refusal keeps the same line open and its boxes
        // with it.
        QLineEdit* const caja = f->CajaActual(caso.foco);
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            ASSERT_TRUE(bv::test::EsperaCondicion([&] { return f->isActiveWindow(); }));
            // The second time from the box the first refusal left the focus in.
            QWidget* const desde = QApplication::focusWidget();
            ASSERT_EQ(desde, vez == 1 ? f->CajaActual(C::Duplicado) : caja);
            QString titulo;
            // Both steps come before F12, because the message box is shown and closed inside that
            // key press; code placed after it would run with the box already gone. They are
            // repeated for each round, as each one shows its own box.
            script.answerOnScreen();
            bv::test::AlAbrirse<QMessageBox>([&](QMessageBox& m) {
                // The title is copied while the box exists. If no box opens, `titulo` stays empty
                // and the comparison after F12 fails.
                titulo = m.windowTitle();
                // The box may have no focused child yet, and then the keys go to the box itself.
                QWidget* const dentro = m.focusWidget() ? m.focusWidget() : &m;
                // Keys that would do something in the line if they reached it: select all, move
                // up, F3 and delete. With the box open they must change neither the text nor the
                // place the focus returns to.
                QTest::keyClick(dentro, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(dentro, Qt::Key_Up);
                QTest::keyClick(dentro, Qt::Key_F3);
                QTest::keyClick(dentro, Qt::Key_Backspace);
                QTest::mouseClick(m.buttons().front(), Qt::LeftButton);
            });
            QTest::keyClick(desde, Qt::Key_F12);
            EXPECT_EQ(titulo.toStdString(), caso.titulo);
            // Back on the window, nothing else to come.
            ASSERT_TRUE(bv::test::EsperaCondicion([&] {
                return !QApplication::activeModalWidget() && f->isActiveWindow() && QApplication::focusWidget();
            }));
            // Lets events already queued run before looking, so that a late change of focus would
            // be caught instead of happening after the comparison.
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), caja) << QApplication::focusWidget()->objectName().toStdString();
            EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
            EXPECT_EQ(f->CajaActual(C::Indicativo)->text(), QStringLiteral("EA3XX"));
        }
        // The window manager passing the keyboard through no window (another
        // program's, or none for a moment) and back leaves it there too.
        QApplication::setActiveWindow(nullptr);
        ASSERT_TRUE(bv::test::EsperaCondicion([&] { return !f->isActiveWindow(); }));
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(bv::test::EsperaCondicion([&] { return f->isActiveWindow() && QApplication::focusWidget(); }));
        EXPECT_EQ(QApplication::focusWidget(), caja) << QApplication::focusWidget()->objectName().toStdString();
    }
}

// The save completes the municipality from its code: a code that names no
// province (none, or one the shipped municipalities do not hold) leaves the
// province the QSO and the station card had; a known code writes its own.
TEST_F(ValidaVentana, LaProvinciaSeQuedaSalvoQueElCodigoDeMunicipioDigaOtra) {
    // The municipalities file has to be in place before the save looks a code up in it; without it
    // the third case could not turn 28079 into MADRID.
    ASSERT_TRUE(bv::schema::InstalaFicheroDistribuido(QString::fromLatin1(bv::schema::kBaseMunicipios)));
    Concurso(1, QStringLiteral("PRUEBA"), {{"RecibePuntos", "NO"}});
    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    // Three outcomes of the lookup: no code, a code that is not in the file and a known one.
    // TOLEDO is written beforehand in every case, so the first two show it being kept and the
    // third shows it being replaced. Each case has its own callsign, by which its row and its card
    // are found.
    const struct {
        const char* indicativo;
        const char* codigo;
        const char* provincia;
        const char* municipio;
    } casos[] = {
        {"EA3XX", "", "TOLEDO", ""},
        {"EA3XY", "99999", "TOLEDO", ""},
        {"EA3XZ", "28079", "MADRID", "MADRID"},
    };
    auto estaciones = bv::db::Database::open(carpeta.file(QString::fromLatin1(bv::schema::kBaseEstaciones)));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        LineaValida(f);
        QLineEdit* indicativo = f->CajaActual(C::Indicativo);
        // The valid callsign is erased and the case's own one is typed with Enter, so the window
        // goes through its normal entry of a station before the rest is filled in.
        indicativo->clear();
        indicativo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(indicativo, QString::fromLatin1(c.indicativo));
        QTest::keyClick(indicativo, Qt::Key_Return);
        // Province and code are written after Enter, so nothing that entering the callsign does to
        // these fields can replace them. The province goes both into the QSO and into field 8 of
        // the station card, because the save must leave the two in agreement.
        f->PonTextoCaja(bv::qso::col::Provincia, QStringLiteral("TOLEDO"));
        f->PonTextoCaja(bv::qso::col::CodigoMunicipio, QString::fromLatin1(c.codigo));
        f->PonTextoEstacion(8, QStringLiteral("TOLEDO"));
        QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_F12);
        EXPECT_TRUE(Mensajes().isEmpty()) << (Mensajes().isEmpty() ? "" : Mensajes().back().text.toStdString());
        auto fila = Libro()->openRecordset(
            QStringLiteral("SELECT Provincia, Poblacion FROM LibroRidedir WHERE Indicativo = ?"),
            bv::db::RecordsetType::Snapshot, {QString::fromLatin1(c.indicativo)});
        // If nothing was saved, the texts of the boxes shown are printed, which usually tells what
        // stopped the line.
        ASSERT_FALSE(fila->eof()) << script.texts().join(u'|').toStdString();
        EXPECT_EQ(fila->text(QStringLiteral("Provincia")), QString::fromLatin1(c.provincia));
        EXPECT_EQ(fila->text(QStringLiteral("Poblacion")), QString::fromLatin1(c.municipio));
        // The card as the station directory holds it.
        EXPECT_EQ(estaciones
                      ->scalar(QStringLiteral("SELECT Provincia FROM Estaciones WHERE Indicativo = ?"),
                               {QString::fromLatin1(c.indicativo)})
                      .toString(),
                  QString::fromLatin1(c.provincia));
    }
}

// The distance is stored as on the other QSO windows, from the contest's
// locator to the station's: the locator of the station's card, found with the
// callsign or typed on the card after it; without one the row has none.
TEST_F(ValidaVentana, LaDistanciaAlLocatorDeLaEstacionSeGuarda) {
    Concurso(1, QStringLiteral("PRUEBA"), {{"RecibePuntos", "NO"}});
    // The card is stored before the window opens. Only DL1AA gets one, so the other two callsigns
    // have no locator to be found.
    bv::db::Database::open(carpeta.file(QString::fromLatin1(bv::schema::kBaseEstaciones)))
        ->execute(QStringLiteral("INSERT INTO Estaciones (Indicativo, QraLocator, NoEnviarQslActivacion) "
                                 "VALUES ('DL1AA', 'JO31LK', 0)"));
    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    // The expected distance is worked out with the same functions of bv::geo and not written as a
    // fixed number. Longitude comes before latitude in these calls, and the received station is
    // passed before the sent one.
    float lonS = 0, latS = 0, lonR = 0, latR = 0, km = 0, rumbo = 0;
    ASSERT_TRUE(bv::geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), lonS, latS));
    ASSERT_TRUE(bv::geo::ConvierteLocatorEnCoordenadas(QStringLiteral("JO31LK"), lonR, latR));
    bv::geo::CalculaDistanciaRumbo(lonR, latR, lonS, latS, km, rumbo);
    // The fraction is dropped, not rounded, and the stored value is read as a whole number too, so
    // the two can be compared exactly.
    const int hastaJo31 = int(km);
    // Guards the test itself: if the conversion gave zeros, an expected distance of 0 would also
    // match a row that stored none.
    ASSERT_GT(hastaJo31, 1000);
    // The locator comes from the stored card, from typing on the card, or from nowhere. The typed
    // one is in lower case and must be stored as JO31LK. With no locator the distance reads as 0.
    const struct {
        const char* indicativo;
        const char* enLaFicha;  // typed on the station card after the callsign
        const char* locator;    // stored
        int distancia;
    } casos[] = {
        {"DL1AA", "", "JO31LK", hastaJo31},
        {"DL2BB", "jo31lk", "JO31LK", hastaJo31},
        {"DL3CC", "", "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        LineaValida(f);
        // The new line's sent locator is the contest's.
        f->CajaActual(C::QraLocatorEnviado)->setText(QStringLiteral("IN80DO"));
        QLineEdit* indicativo = f->CajaActual(C::Indicativo);
        indicativo->clear();
        indicativo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(indicativo, QString::fromLatin1(c.indicativo));
        QTest::keyClick(indicativo, Qt::Key_Return);
        // Tests the first character, so an empty text skips the typing. It comes after the
        // callsign's Enter, in the order in which an operator completes a card.
        if (*c.enLaFicha) {
            f->Text2(2)->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(f->Text2(2), QString::fromLatin1(c.enLaFicha));
            QTest::keyClick(f->Text2(2), Qt::Key_Return);
        }
        QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_F12);
        EXPECT_TRUE(Mensajes().isEmpty()) << (Mensajes().isEmpty() ? "" : Mensajes().back().text.toStdString());
        auto fila = Libro()->openRecordset(
            QStringLiteral("SELECT KmDistancia, QraLocatorEnviado, QraLocatorRecibido FROM LibroRidedir WHERE "
                           "Indicativo = ?"),
            bv::db::RecordsetType::Snapshot, {QString::fromLatin1(c.indicativo)});
        ASSERT_FALSE(fila->eof()) << script.texts().join(u'|').toStdString();
        EXPECT_EQ(fila->text(QStringLiteral("QraLocatorEnviado")), QStringLiteral("IN80DO"));
        EXPECT_EQ(fila->text(QStringLiteral("QraLocatorRecibido")), QString::fromLatin1(c.locator));
        EXPECT_EQ(fila->value(QStringLiteral("KmDistancia")).toInt(), c.distancia);
    }
}

// The award activity's reference is checked before anything else of the save.
TEST_F(ValidaVentana, UnaReferenciaDeDiplomaRechazadaNoGraba) {
    // The name selects the behaviour under test: in this contest the received literal is an award
    // reference. The points and the serial are switched off so that neither check can refuse the
    // line.
    Concurso(1, QStringLiteral("DIPLOMA OlmaCB HF 2024"),
             {{"RecibeLetras", "SI"}, {"RecibeNumeral", "NO"}, {"RecibePuntos", "NO"}});
    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    const QVariant ultimo = UltimoQso();
    // The refused reference has to come first. A51 must leave the logbook empty; A7 then saves on
    // the same window and the count becomes 1. The loop ends there, because the comparisons after
    // it describe a refusal and the window is already on a new line.
    for (const char* referencia : {"A51", "A7"}) {
        SCOPED_TRACE(referencia);
        LineaValida(f);
        f->CajaActual(C::LiteralRecibido)->setText(QString::fromLatin1(referencia));
        const int antes = int(script.boxes().size());
        QTest::keyClick(f->CajaActual(C::Indicativo), Qt::Key_F12);
        const bool valida = QLatin1String(referencia) == QLatin1String("A7");
        EXPECT_EQ(Cuenta(QStringLiteral("LibroRidedir")), valida ? 1 : 0);
        if (valida) break;
        EXPECT_EQ(Mensajes(antes).size(), 1);
        EXPECT_EQ(f->focusWidget(), f->CajaActual(C::LiteralRecibido));
        EXPECT_EQ(UltimoQso(), ultimo);
        EXPECT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    }
}

// The operator's road: the callsign and Enter score the line, F12 saves the
// scoring's six result columns and the totals follow.
TEST_F(ValidaVentana, EnterEnElIndicativoPuntuaYF12GuardaLosResultados) {
    // LineaValida is not used in this test: apart from the callsign and the received serial,
    // everything the line needs comes from the window when it opens the line and scores it.
    Concurso(1, QStringLiteral("MULTIPLICADORES"),
             {{"RecibePuntos", "NO"},
              {"Multiplicador", "SI"},
              {"CadaBanda", true},
              {"CadaPais", true},
              {"PuntosMismoPais", 3}});
    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    QLineEdit* indicativo = f->CajaActual(C::Indicativo);
    indicativo->setFocus();
    QTest::keyClicks(indicativo, QStringLiteral("EA3XX"));
    // Enter is what starts the work: the prefix is found from the callsign, the multiplier is
    // shown in red and the sent points are filled in, all checked below before anything is saved.
    QTest::keyClick(indicativo, Qt::Key_Return);
    EXPECT_EQ(f->Prefijo->text(), QStringLiteral("EA"));
    EXPECT_EQ(f->CajaActual(C::Multiplicador)->text(), QStringLiteral("2"));
    EXPECT_EQ(f->CajaActual(C::Multiplicador)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_FALSE(f->CajaActual(C::PuntosEnviados)->text().isEmpty());
    // Copied before F12 for the same reason as in the column test: the save leaves the window on
    // the next line, whose results are others.
    QVariantList puntuacion;
    for (int i = 38; i <= 43; ++i) puntuacion << f->ValoresCampos()[i];
    // This contest asks for a received serial, and an empty one would be refused in silence by
    // check 24, with no message to explain a count of 0.
    f->CajaActual(C::NumeralRecibido)->setText(QStringLiteral("5"));
    QTest::keyClick(f->CajaActual(C::NumeralRecibido), Qt::Key_F12);
    ASSERT_EQ(Cuenta(QStringLiteral("LibroRidedir")), 1)
        << (Mensajes().isEmpty() ? "" : Mensajes().back().text.toStdString());
    auto fila =
        Libro()->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir"), bv::db::RecordsetType::Snapshot);
    const char* const resultados[] = {"MultPais",      "MultPrefijo",    "MultZona",
                                      "MultProvincia", "MarcaMultNuevo", "MultAdicional"};
    for (int i = 0; i < 6; ++i) {
        const QVariant valor = fila->value(QString::fromLatin1(resultados[i]));
        EXPECT_EQ(valor.isNull() ? std::string() : valor.toString().toStdString(),
                  puntuacion[i].toString().toStdString())
            << resultados[i];
    }
    // The loop above would also accept six empty results; these two fixed values make sure that a
    // country and the new-multiplier mark were really stored.
    EXPECT_EQ(fila->text(QStringLiteral("MultPais")), QStringLiteral("EA"));
    EXPECT_EQ(fila->text(QStringLiteral("MarcaMultNuevo")), QStringLiteral("x"));
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("2"));
}

// A repeat marked "D" is saved as a duplicate: 0 points, no multiplier,
// out of the totals. With the points typed by hand, taking
// the mark away again gives the line back its points, and it saves.
TEST_F(ValidaVentana, UnDuplicadoSeGrabaSinPuntosYSinMarcaVuelveASusPuntos) {
    Concurso(1, QStringLiteral("PRUEBA"), {{"Multiplicador", "SI"}, {"CadaBanda", true}, {"CadaPais", true}});
    Concurso(2, QStringLiteral("PUNTOS A MANO"), {{"GestionManualPuntos", true}});
    auto pon = [](FLogConcurso* f, C c, const char* t) { f->CajaActual(c)->setText(QString::fromUtf8(t)); };

    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    LineaValida(f);
    pon(f, C::Duplicado, "D");
    const int antes = int(script.boxes().size());
    QTest::keyClick(f->CajaActual(C::NumeralRecibido), Qt::Key_F12);
    ASSERT_EQ(Cuenta(QStringLiteral("LibroRidedir")), 1)
        << (Mensajes(antes).isEmpty() ? "" : Mensajes(antes).back().text.toStdString());
    auto fila = Libro()->openRecordset(QStringLiteral("SELECT Duplicado, PuntosRecibidos, Multiplicador FROM "
                                                      "LibroRidedir"),
                                       bv::db::RecordsetType::Snapshot);
    EXPECT_EQ(fila->text(0), QStringLiteral("D"));
    EXPECT_EQ(fila->text(1), QStringLiteral("0"));
    EXPECT_EQ(fila->text(2), QStringLiteral("0"));
    EXPECT_EQ(f->LTotalPuntos->text(), QStringLiteral("0"));
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("0"));
    CierraVentanas();

    // The second contest starts with the row of the first one already in the logbook, which is why
    // the count expected later is 2 and the points are read by callsign.
    f = Activa(2);
    ASSERT_NE(f, nullptr);
    LineaValida(f);
    pon(f, C::Indicativo, "EA3YY");
    pon(f, C::PuntosRecibidos, "6");
    pon(f, C::Duplicado, "D");
    // Scoring is called directly because setText does not start it. With the D in place it puts 0
    // over the typed 6. Once the mark is removed, F12 must save 6 again, so the window has to have
    // kept the points from before the mark.
    f->GestionarMult();
    f->GestionarPuntos();
    EXPECT_EQ(f->CajaActual(C::PuntosRecibidos)->text(), QStringLiteral("0"));
    f->CajaActual(C::Duplicado)->clear();
    const int desde = int(script.boxes().size());
    QTest::keyClick(f->CajaActual(C::NumeralRecibido), Qt::Key_F12);
    ASSERT_EQ(Cuenta(QStringLiteral("LibroRidedir")), 2)
        << (Mensajes(desde).isEmpty() ? "" : Mensajes(desde).back().text.toStdString());
    EXPECT_EQ(Libro()->scalar(QStringLiteral("SELECT PuntosRecibidos FROM LibroRidedir WHERE Indicativo = "
                                             "'EA3YY'")).toString(),
              QStringLiteral("6"));
}

// The earlier-QSO check after the window's own save takes the new QSO
// without reading the edition again; another program's change to the
// edition shows at the next check.
TEST_F(ValidaVentana, ElAvisoDeQsoAnteriorSigueLasGrabacionesDeLaVentanaYDeOtros) {
    Concurso(1, QStringLiteral("PRUEBA"), {{"RecibePuntos", "NO"}, {"RepiteEstacion", "NO"}});
    // QSO 7 is on another band, 14, and belongs to another station, so the first look for EA3XX
    // finds nothing. With the counter at 7, the window's own save becomes number 8.
    Libro()->execute(
        QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                       "Concurso, Edicion) VALUES (7, '2024-05-01T00:00:00', '09:00', '14', 'SSB', 'EA1AA', "
                       "'PRUEBA', '2024')"));
    Libro()->execute(QStringLiteral("UPDATE Control SET UltimoQso = 7"));
    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    LineaValida(f);
    QLineEdit* caja = f->CajaActual(C::Indicativo);
    // The result is the number of the earlier QSO, or 0 when there is none. The check runs before
    // the counter of readings is taken, so the first reading of the edition is already included in
    // it.
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 0);
    ASSERT_NE(f->BuscadorDuplicadosVentana(), nullptr);
    const int lecturas = f->BuscadorDuplicadosVentana()->Lecturas();
    QTest::keyClick(caja, Qt::Key_F12);
    ASSERT_EQ(Cuenta(QStringLiteral("LibroRidedir")), 2) << Mensajes().size();
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    // The next line, the same station typed and entered; then another one.
    const auto entra = [f](const QString& indicativo) {
        LineaValida(f);
        QLineEdit* c = f->CajaActual(C::Indicativo);
        c->clear();
        c->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(c, indicativo);
        QTest::keyClick(c, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // EA3XX was saved a moment ago by this window. The panel shows its 10:15 and a single entry,
    // and the count of readings must not have moved: the save handed the QSO over.
    entra(QStringLiteral("EA3XX"));
    EXPECT_TRUE(f->PanelRepeticion->isVisibleTo(f));
    EXPECT_EQ(f->HoraQsoRep->text(), QStringLiteral("10:15"));
    EXPECT_EQ(f->ListaRepeticion->count(), 1);
    entra(QStringLiteral("EA1AA"));
    EXPECT_EQ(f->HoraQsoRep->text(), QStringLiteral("09:00"));
    // Compared after two look-ups, one for the QSO just saved and one for the QSO that was there
    // from the start, so neither of them caused a new reading.
    EXPECT_EQ(f->BuscadorDuplicadosVentana()->Lecturas(), lecturas);
    caja = f->CajaActual(C::Indicativo);
    caja->setText(QStringLiteral("EA3XX"));
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 8);
    // Another program renames the station of that QSO.
    Libro()->execute(QStringLiteral("UPDATE LibroRidedir SET Indicativo = 'EA3YY' WHERE NumeroQso = 8"));
    // The stored station is now another one, so EA3XX is no longer found, although the window
    // itself did nothing in between.
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 0);
    // The new name is found even with /P added to it, so the match does not need the two callsigns
    // to be identical.
    caja->setText(QStringLiteral("EA3YY/P"));
    EXPECT_EQ(f->CompruebaDuplicadoConcurso(caja), 8);
}

// The totals and the edition after F12 against reading them in full.
class SeguimientoVentana : public ValidaVentana {
public:
    // What is typed for one QSO, all of it as text, because it goes straight into the boxes. An
    // empty text leaves the box empty, which is how a QSO without points or without a locator is
    // entered.
    struct Qso {
        const char* banda;
        const char* indicativo;
        const char* puntos;
        const char* multiplicador;
        const char* duplicado;
        const char* locator;
    };
    // The line of `q` saved with F12; false when it was not saved.
    bool Graba(FLogConcurso* f, const Qso& q) {
        const qint64 antes = Cuenta(QStringLiteral("LibroRidedir"));
        LineaValida(f);
        auto pon = [f](C c, const char* t) { f->CajaActual(c)->setText(QString::fromUtf8(t)); };
        // LineaValida left 3.5 in the box and on the radio button. Both are changed to the QSO's
        // band, because one without the other is refused by checks 9 and 10.
        pon(C::Banda, q.banda);
        for (int i = 0; i < 20; ++i)
            if (QRadioButton* b = f->Option3D1(i); b && b->text() == QLatin1String(q.banda)) {
                b->setEnabled(true);
                b->setChecked(true);
            }
        // Typed with its Enter, as the operator does, which enables Accept.
        QLineEdit* indicativo = f->CajaActual(C::Indicativo);
        indicativo->clear();
        indicativo->setFocus();
        QTest::keyClicks(indicativo, QString::fromLatin1(q.indicativo));
        QTest::keyClick(indicativo, Qt::Key_Return);
        // Written after the callsign's Enter, whose scoring writes to the points and multiplier
        // boxes too; in the opposite order the case's values could be replaced before the save.
        pon(C::PuntosRecibidos, q.puntos);
        pon(C::Multiplicador, q.multiplicador);
        pon(C::Duplicado, q.duplicado);
        pon(C::QraLocatorRecibido, q.locator);
        pon(C::QraLocatorEnviado, *q.locator ? "IN80DO" : "");  // the distance is saved from both
        QTest::keyClick(f->CajaActual(C::NumeralRecibido), Qt::Key_F12);
        return Cuenta(QStringLiteral("LibroRidedir")) == antes + 1;
    }
    // The totals read in full, as a fresh scoring of the window reads them.
    static bv::concursos::TotalesConcurso Completos(FLogConcurso* f) {
        // Builds a second scoring beside the window's own, fed with the same settings, contest
        // record and open databases but with an index created here. Nothing added up QSO by QSO in
        // the window enters this result, which makes it a fair reference for the totals on screen.
        // The lambdas keep the window pointer, so it has to stay open for the duration of the
        // call.
        bv::concursos::ContextoPuntuacion c;
        c.Ajuste = [f](int n) { return f->Slot(n); };
        c.RegistroConcurso = f->RegistroConcurso();
        c.Libro = f->BaseLibroAbierta();
        c.Concursos = f->BaseConcursosAbierta();
        c.TotalQsos = [f] { return qint64(f->TotalQsosConcurso); };
        bv::concursos::IndiceEdicion indice(f->BaseLibroAbierta());
        bv::concursos::PuntuacionConcurso p(c, indice);
        return p.CalculaTotalesConcurso();
    }
    // The edition's numbers in the window's recordset and in the file.
    static QList<qint64> Numeros(bv::db::Recordset& rs) {
        // Walks the recordset from its first row and keeps the order it finds, so a comparison of
        // two lists covers the order as well as the contents. It leaves the recordset at its end,
        // the window's own one included.
        QList<qint64> n;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            n << rs.value(QStringLiteral("NumeroQso")).toLongLong();
        return n;
    }
    QList<qint64> NumerosDelFichero(FLogConcurso* f) {
        // Slots 1 and 2 of the window are used as contest and edition, and the numbers are sorted,
        // which gives the order that the window's recordset is expected to keep.
        auto rs = Libro()->openRecordset(
            QStringLiteral(
                "SELECT * FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso"),
            bv::db::RecordsetType::Snapshot, {f->Slot(1), f->Slot(2)});
        return Numeros(*rs);
    }
    static void ComparaTotales(FLogConcurso* f) {
        const bv::concursos::TotalesConcurso t = Completos(f);
        // The texts on screen are compared, not internal numbers, so rounding and format have to
        // agree too.
        EXPECT_EQ(f->LTotalMul->text(), t.Multiplicadores);
        EXPECT_EQ(f->LTotalPuntos->text(), t.Puntos);
    }
};

// Mixed bands, points, multipliers, duplicates and distances (whose running
// sum is rounded at every QSO) in a plain, a locator and a per-band contest:
// after every save the totals taken QSO by QSO are the totals read in full,
// and the window's edition is the file's.
TEST_F(SeguimientoVentana, LosTotalesTrasCadaGrabacionSonLosDeLaEdicionEntera) {
    // The list mixes ordinary QSOs with awkward ones: EA2BB is repeated on 144 with a D, EA9FF has
    // neither points nor multiplier and EA1II has 0 points with a multiplier. A locator in every
    // row gives each contest a distance to work with.
    const Qso qsos[] = {
        {"3.5", "EA1AA", "2", "1", "", "IN70AA"},  {"144", "EA2BB", "3", "0", "", "JN11CI"},
        {"432", "EA3CC", "5", "2", "", "IN52PE"},  {"1296", "EA5DD", "1", "1", "", "IM98WX"},
        {"144", "EA2BB", "3", "1", "D", "JN11CI"}, {"50", "EA7EE", "4", "3", "", "IM76HS"},
        {"3.5", "EA9FF", "", "", "", "IM75JS"},    {"432", "EA6GG", "7", "1", "", "JM19HN"},
        {"1296", "EA4HH", "2", "2", "", "IN80DP"}, {"144", "EA1II", "0", "1", "", "IN53UK"},
    };
    const struct {
        const char* nombre;
        const char* locator;
    } concursos[] = {{"PRUEBA PUNTOS", "NO"}, {"PRUEBA LOCATOR", "SI"}, {"MEDITERRANEO", "SI"}};
    // Points and multipliers are handled by hand so that the values of the table are the ones
    // stored, instead of what the scoring would give these stations.
    for (int i = 0; i < 3; ++i)
        Concurso(i + 1, QString::fromLatin1(concursos[i].nombre),
                 {{"RecibePuntos", "NO"},
                  {"RecibeLocator", concursos[i].locator},
                  {"GestionManualPuntos", true},
                  {"GestionManualMult", true}});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(concursos[i].nombre);
        FLogConcurso* f = Activa(i + 1);
        ASSERT_NE(f, nullptr);
        // The follow-up belongs to this window, so the reference is taken again for each contest
        // and must not be used after the window closes.
        const bv::concursos::SeguimientoEdicion& s = bv::concursos::SeguimientoDe(*f);
        int grabados = 0;
        for (const Qso& q : qsos) {
            SCOPED_TRACE(q.indicativo);
            ASSERT_TRUE(Graba(f, q)) << (Mensajes().isEmpty() ? "" : Mensajes().back().text.toStdString());
            ++grabados;
            // These counters go up for a QSO taken in by itself and stay put when the edition is
            // read again, as the next test shows. Being equal to the number saved, they prove that
            // the totals compared below were really reached step by step.
            EXPECT_EQ(s.TotalesAnadidos(), grabados);
            EXPECT_EQ(s.QsosAnadidos(), grabados);
            ComparaTotales(f);
        }
        // Two totals stuck at 0 would agree with each other after every save; this rules that out.
        EXPECT_NE(f->LTotalPuntos->text(), QStringLiteral("0"));
        EXPECT_EQ(f->TotalQsosConcurso, grabados);
        EXPECT_EQ(Numeros(*f->QsosConcurso), NumerosDelFichero(f));
        CierraVentanas();
    }
}

// A QSO that another program saves into the edition between two F12, and a
// stored QSO numbered above the next one, make the window read the edition
// again: nothing is missed and the order stays the file's.
TEST_F(SeguimientoVentana, OtroCambioEnElFicheroLeeLaEdicionEntera) {
    Concurso(1, QStringLiteral("PRUEBA OTROS"),
             {{"RecibePuntos", "NO"}, {"GestionManualPuntos", true}, {"GestionManualMult", true}});
    auto libro = Libro();
    libro->execute(
        QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                       "Concurso, Edicion, PuntosRecibidos, Multiplicador) VALUES (900, ?, '09:00', '3.5', "
                       "'SSB', 'EA8ZZ', 'PRUEBA OTROS', '2024', 10, 1)"),
        {QDate(2024, 5, 1)});
    // With the counter at 5 the next QSO gets number 6, below the stored 900. It therefore belongs
    // before a row already read and cannot simply be added at the end.
    libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = 5"));
    FLogConcurso* f = Activa(1);
    ASSERT_NE(f, nullptr);
    const bv::concursos::SeguimientoEdicion& s = bv::concursos::SeguimientoDe(*f);
    // Number 6 goes before 900.
    ASSERT_TRUE(Graba(f, {"3.5", "EA1AA", "2", "1", "", ""}));
    EXPECT_EQ(s.QsosAnadidos(), 0);
    EXPECT_EQ(s.TotalesAnadidos(), 0);
    EXPECT_EQ(Numeros(*f->QsosConcurso), (QList<qint64>{6, 900}));
    ComparaTotales(f);
    // Both QSOs are counted: 10 + 2 points by 1 + 1 multipliers is 24.
    EXPECT_EQ(f->LTotalPuntos->text(), QStringLiteral("24"));
    // Renumbering moves the old QSO from the end of the order to its beginning, and the counter is
    // raised so that the next save is 901. That number is the highest, but the edition was changed
    // from outside, so it must still be read again.
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET NumeroQso = 1 WHERE NumeroQso = 900"));
    libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = 900"));
    ASSERT_TRUE(Graba(f, {"3.5", "EA2BB", "3", "1", "", ""}));
    EXPECT_EQ(s.QsosAnadidos(), 0);
    EXPECT_EQ(Numeros(*f->QsosConcurso), (QList<qint64>{1, 6, 901}));
    ComparaTotales(f);
    // Read afresh, the next save is taken in alone again...
    ASSERT_TRUE(Graba(f, {"3.5", "EA3CC", "1", "0", "", ""}));
    EXPECT_EQ(s.QsosAnadidos(), 1);
    EXPECT_EQ(s.TotalesAnadidos(), 1);
    // ...but not after another program's save into the edition.
    libro->execute(
        QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                       "Concurso, Edicion, PuntosRecibidos, Multiplicador) VALUES (903, ?, '09:30', '3.5', "
                       "'SSB', 'EA6YY', 'PRUEBA OTROS', '2024', 4, 2)"),
        {QDate(2024, 5, 1)});
    // The counter follows the row inserted from outside, so the window's next QSO is 904 and not a
    // number in use.
    libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = 903"));
    ASSERT_TRUE(Graba(f, {"3.5", "EA4DD", "2", "1", "", ""}));
    // Still 1 and not 2: this save was taken in through a full reading, although its number is
    // above all the others.
    EXPECT_EQ(s.QsosAnadidos(), 1);
    EXPECT_EQ(s.TotalesAnadidos(), 1);
    // Four QSOs saved by the window and two written from outside. Their multipliers, 1 for the
    // first stored one, 1, 1 and 0 for the next three, 2 for the inserted one and 1 for the last,
    // add up to the 6 expected below.
    EXPECT_EQ(f->TotalQsosConcurso, 6);
    EXPECT_EQ(Numeros(*f->QsosConcurso), NumerosDelFichero(f));
    ComparaTotales(f);
    EXPECT_EQ(f->LTotalMul->text(), QStringLiteral("6"));
}

}  // namespace prueba_flogconcursovalida
