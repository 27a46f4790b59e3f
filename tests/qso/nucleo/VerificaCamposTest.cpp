/*
 * Pins down how typed QSO fields are checked and rewritten in place, which message boxes a refusal
 * raises, and how an own callsign is found in a logbook file. The date and hour checks run from
 * tables that pair the typed text with the verdict and the text left behind, with a fresh
 * BoxScript recording the boxes of the case. The record check then applies the same date rule
 * inside a whole set of values, together with the numeric rule, and stops at the first bad field.
 * The callsign lookup works on a real database file in a temporary folder, handed over by its
 * path.
 */
#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/VerificaCampos.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::qso;
using ui::BoxScript;
using ui::Icon;

namespace {

// Compared character for character with the box text, so spacing and punctuation count as well.
const char kMensajeHora[] =
    "Error en formato de la hora.- Formato admitido: hh:mm. Hora igual o menor que 23 y "
    "minutos igual o menor que 59";

}  // namespace

// The text is rewritten on refusal too, so the last column is checked for both verdicts. Eight
// characters are cut by position as 2, 2 and 4: "1-1-2024" splits into "1-", "1-" and "2024",
// which joined with dashes gives "1--1--2024". "0101" has nothing left for the year and ends as
// "01-01-".
TEST(VerificaFecha, ReescribeODevuelveLaFormaReconstruida) {
    const struct {
        const char* tecleada;
        bool correcta;
        const char* queda;
    } casos[] = {
        {"", true, ""},
        {"   ", true, ""},
        {"01012024", true, "01-01-2024"},
        {"01-01-2024", true, "01-01-2024"},
        {"01/01/2024", true, "01-01-2024"},
        {"15/03-2024", true, "15-03-2024"},
        {"1503/2024", true, "15-03-2024"},
        {"150324", true, "15-03-2024"},  // two-digit year
        {"150399", true, "15-03-1999"},
        {"29022024", true, "29-02-2024"},
        {"30022024", false, "30-02-2024"},
        {"30-02-2024", false, "30-02-2024"},
        {"29022023", false, "29-02-2023"},
        {"1-1-2024", false, "1--1--2024"},  // one-digit day and month do not fit
        {"32012024", false, "32-01-2024"},
        {"01132024", false, "01-13-2024"},
        {"ab-cd-efgh", false, "ab-cd-efgh"},
        {"0101", false, "01-01-"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleada);
        // A new script per case keeps the box count from carrying over to the next one.
        BoxScript script;
        QString fecha = QString::fromLatin1(c.tecleada);
        AvisoQso aviso;
        EXPECT_EQ(VerificaFecha(fecha, &aviso), c.correcta);
        EXPECT_EQ(fecha, QLatin1String(c.queda));
        if (c.correcta) {
            EXPECT_TRUE(script.boxes().isEmpty());
        } else {
            // Must be an ASSERT: the lines below index the first box, which would not exist after
            // a silent refusal.
            ASSERT_EQ(script.boxes().size(), 1);
            EXPECT_EQ(script.boxes()[0].text, "Error en FORMATO fecha");
            EXPECT_EQ(script.boxes()[0].title, "VERIFICAR FORMATO FECHA ");
            EXPECT_EQ(script.boxes()[0].icon, Icon::Question);
            EXPECT_EQ(aviso.Mensaje, "Error en FORMATO fecha");
        }
    }
}

// A date value, not text, goes in, and the same variant comes back holding text. Day 5 and month 3
// could both be months, so a swapped order would show as 03-05-2024.
TEST(VerificaFecha, UnaFechaLeidaDelLibroPasaFormateada) {
    QVariant fecha = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_TRUE(VerificaFecha(fecha));
    EXPECT_EQ(fecha.toString(), "05-03-2024");
}

// Four characters are split into pairs before the range is judged, so "2400" is refused but stays
// as "24:00". Three or six characters are refused as typed. Blanks are an error here, although the
// date check accepts them.
TEST(VerificaHora, ReescribeComoHhMm) {
    const struct {
        const char* tecleada;
        bool correcta;
        bool conMensaje;
        const char* queda;
    } casos[] = {
        {"", true, false, ""},
        {"0", true, false, "00:00"},
        {"5", true, false, "05:05"},  // one digit d: 0d:0d, not "5:5"
        {"9", true, false, "09:09"},
        {"x", false, true, "x"},
        {"0930", true, false, "09:30"},
        {"09:30", true, false, "09:30"},
        {"2359", true, false, "23:59"},
        {"930", false, true, "930"},
        {"09.30", false, false, "09.30"},  // refused without a message
        {"2400", false, true, "24:00"},
        {"0960", false, true, "09:60"},
        {"   ", false, true, "   "},
        {"    ", false, true, "  :  "},
        {"ab:cd", false, true, "ab:cd"},
        {"093000", false, true, "093000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleada);
        BoxScript script;
        QString hora = QString::fromLatin1(c.tecleada);
        EXPECT_EQ(VerificaHora(hora), c.correcta);
        EXPECT_EQ(hora, QLatin1String(c.queda));
        // Checks silence as well as noise: "09.30" must be refused with no box at all.
        ASSERT_EQ(script.boxes().size(), c.conMensaje ? 1 : 0);
        if (c.conMensaje) {
            EXPECT_EQ(script.boxes()[0].text, kMensajeHora);
            EXPECT_EQ(script.boxes()[0].title, "VERIFICAR HORA");
            EXPECT_EQ(script.boxes()[0].icon, Icon::Information);
        }
    }
}

TEST(VerificaTiposCampos, ExaminaFechasYNumerosYParaEnElPrimerError) {
    const db::TableDef libro = DefinicionLibroRidedir();
    {
        BoxScript script;
        // Columns not assigned here stay Null, which the date and number rules must also cope
        // with.
        ValoresQso v;
        v[col::FechaQso] = QStringLiteral("01/02/2024");
        v[col::NumeroQso] = QStringLiteral("");
        v[col::NumeralRecibido] = QStringLiteral("  ");
        v[col::NumeralEnviado] = QStringLiteral("-");
        v[col::PuntosEnviados] = QStringLiteral("12");
        v[col::KmDistancia] = QStringLiteral("letras");  // Single: not examined
        v[col::Minutos] = QStringLiteral("7");
        int campo = -1;
        EXPECT_TRUE(VerificaTiposCampos(libro, v, campo));
        EXPECT_EQ(campo, -1);
        EXPECT_EQ(v[col::FechaQso].toString(), "01-02-2024");
        // Empty and blank numbers turn into "0", while a lone dash is accepted and kept.
        EXPECT_EQ(v[col::NumeroQso].toString(), "0");
        EXPECT_EQ(v[col::NumeralRecibido].toString(), "0");
        EXPECT_EQ(v[col::NumeralEnviado].toString(), "-");
        EXPECT_EQ(v[col::KmDistancia].toString(), "letras");
        EXPECT_EQ(v[col::FechaEnvioQsl].toString(), "");  // a Null date passes empty
        EXPECT_TRUE(script.boxes().isEmpty());
    }
    {
        BoxScript script;
        ValoresQso v;
        v[col::FechaQso] = QStringLiteral("30022024");
        v[col::NumeralRecibido] = QStringLiteral("x");
        int campo = -1;
        AvisoQso aviso;
        EXPECT_FALSE(VerificaTiposCampos(libro, v, campo, &aviso));
        // Both the date and NumeralRecibido are bad here; the position reported is that of the
        // date, which comes first.
        EXPECT_EQ(campo, 2);
        EXPECT_EQ(aviso.Mensaje, "Error en FORMATO fecha");
        EXPECT_EQ(v[col::NumeralRecibido].toString(), "x");  // later fields untouched
        // A refused set of values can already be partly rewritten: this number was Null on entry
        // and was turned into "0" before the scan stopped.
        EXPECT_EQ(v[col::NumeroQso].toString(), "0");        // before the bad date
        EXPECT_TRUE(v[col::Minutos].isNull());
        EXPECT_EQ(script.boxes().size(), 1);
    }
    {
        BoxScript script;
        ValoresQso v;
        v[col::FechaQso] = QStringLiteral("01022024");
        v[col::NumeralRecibido] = QStringLiteral("12a");
        int campo = -1;
        EXPECT_FALSE(VerificaTiposCampos(libro, v, campo));
        EXPECT_EQ(campo, col::NumeralRecibido);
        ASSERT_EQ(script.boxes().size(), 1);
        EXPECT_EQ(script.boxes()[0].text, "Error en FORMATO NUMERICO");
        EXPECT_EQ(script.boxes()[0].title, "VERIFICAR NUMERO ");
        EXPECT_EQ(script.boxes()[0].icon, Icon::Question);
    }
}

TEST(ExisteIndicativoPropio, BuscaEnLaTablaDelLibro) {
    test::TempFolder carpeta;
    const QString ruta = carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
    {
        // The inner block lets go of the database before the lookup is given the same path.
        auto base = db::Database::create(ruta);
        base->createTable({QStringLiteral("IndicativosPropios"),
                           {db::FieldDef::text(QStringLiteral("Indicativo"), 24)},
                           {}});
    }
    EXPECT_FALSE(ExisteIndicativoPropio(ruta, QStringLiteral("EA4ZZZ")));  // an empty table
    {
        auto base = db::Database::open(ruta);
        base->execute(
            QStringLiteral("INSERT INTO IndicativosPropios (Indicativo) VALUES ('EA4ZZZ'), ('AM4Z')"));
    }
    EXPECT_TRUE(ExisteIndicativoPropio(ruta, QStringLiteral("EA4ZZZ")));
    EXPECT_TRUE(ExisteIndicativoPropio(ruta, QStringLiteral("AM4Z")));
    // A stored callsign that merely begins with the text sought is no match.
    EXPECT_FALSE(ExisteIndicativoPropio(ruta, QStringLiteral("EA4ZZ")));
    // The quotes must be compared as part of the callsign; read as SQL, the condition would hold
    // for both rows.
    EXPECT_FALSE(ExisteIndicativoPropio(ruta, QStringLiteral("x' OR '1'='1")));
}
