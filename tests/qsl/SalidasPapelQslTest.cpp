// The paper outputs of the QSL type dialog on real logbook files: the sent
// mark, the stored label rows built from real QSO rows, the store run and
// the user-designed card printed to one PDF (read back with pdftotext),
// through the dialog's widgets with scripted boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <functional>

#include "LibroQslPrueba.h"
#include "platform/db/Database.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FTipoQsl.h"
#include "qsl/QslEnPapel.h"
#include "qsl/TarjetasQsl.h"
#include "support/Ventana.h"

namespace prueba_salidaspapelqsl {

using namespace bv;
using qsl::FTipoQsl;

// Checks the paper outputs from the QSO rows to the sent marks, stored labels, print area and
// printed cards. The functions that work out the sent mark are tried alone first. The fixtures
// build on one another: SalidasPapel prepares the logbook and opens the dialog, Tarjetas sends the
// printer to a PDF, and two more add the QSOs for each kind of card. Tests act in the callback
// given to Abre and mostly check the database and the PDF once the dialog has closed. Printer
// file, forced page failure and loaded card outlive a test, so TearDown resets them.
TEST(MarcaEnvioQsl, PideQslTrasElEnvioPorCadaRuta) {
    // The S is dropped and the route letter goes at the end unless it is already there: SB sent by
    // D becomes BD, while SB sent by B becomes B. With no route just the S goes, so SE leaves E.
    // The other letters keep their order.
    const struct {
        const char* antes;
        char ruta;  // 0: none chosen
        const char* despues;  // "" is Null
    } casos[] = {
        {"S", 'D', "D"},   {"SB", 'B', "B"},  {"SD", 'D', "D"},   {"SB", 'D', "BD"},
        {"S", 0, ""},      {"SE", 0, "E"},    {"", 'X', "X"},     {"", 0, ""},
        {"ELQBDX-E", 'D', "ELQBDX-E"},        {"ELQBDX-E", 0, "ELQBDX-E"}, {"ESLQBDX-", 'B', "ELQBDX-"},
        {"ELQBD-X", 'X', "ELQBD-X"},          {"LS", 'X', "LX"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " " + (c.ruta ? c.ruta : '-'));
        // A 0 in the table becomes a null QChar, which is also what LetraRutaQsl gives when no
        // route is on.
        EXPECT_EQ(qsl::MarcaPideQslEnviada(QLatin1String(c.antes), c.ruta ? QChar(QLatin1Char(c.ruta)) : QChar()),
                  QLatin1String(c.despues));
    }
    // When several routes are on the first one wins: D before B, and B before X.
    EXPECT_EQ(qsl::LetraRutaQsl(true, true, true), QLatin1Char('D'));
    EXPECT_EQ(qsl::LetraRutaQsl(false, true, true), QLatin1Char('B'));
    EXPECT_EQ(qsl::LetraRutaQsl(false, false, true), QLatin1Char('X'));
    EXPECT_TRUE(qsl::LetraRutaQsl(false, false, false).isNull());
}

// A logbook with EA4ZZZ as its main callsign and its one base station, plus the date expected in
// the marks of QSOs sent during the test.
class SalidasPapel : public test::LibroQsl {
protected:
    void SetUp() override {
        test::LibroQsl::SetUp();
        // A skip in the base SetUp returns from that function alone, so it must be asked for here
        // before libro is used. The derived fixtures repeat the question for the same reason.
        if (IsSkipped()) return;
        libro->execute(QStringLiteral("UPDATE Control SET LibroPrincipal = 'EA4ZZZ'"));
        libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
        libro->execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, Pais, Waz, Itu, Operador, QraLocator) "
                                      "VALUES ('EA4ZZZ', 'España', '14', '37', 'Ana', 'IN80DK')"));
        // The day is taken in UTC, to be compared with the sent date stored in the logbook.
        hoy = QDateTime::currentDateTimeUtc().date();
    }
    void TearDown() override {
        // The state of the printer and the card is undone first, while the logbook of the base
        // class is still there.
        report::setWindowPrintFile({});
        report::testing::failPrintRunPage(0);
        qsl::DescargaTarjetasQsl();
        test::LibroQsl::TearDown();
    }
    // The dialog opened on QSOs `desde` to `hasta`, `accion` while it is shown.
    void Abre(const std::function<void(FTipoQsl&)>& accion, int desde = 1, int hasta = 99) {
        // This local variable owns the recordset and the shared selection gets a bare pointer to
        // it. The pointer is therefore cleared below, before the recordset is destroyed on return.
        auto consulta = Seleccion(desde, hasta);
        qsl::SeleccionQsl& s = qsl::Seleccion();
        s.ConsultaQsl = consulta.get();
        s.Entorno = entorno;
        s.ViaQslSeleccionada.clear();
        // Starts as true, so that finding it false afterwards proves that a run of the dialog
        // cleared it.
        s.TipoQslCancelado = true;
        // The action is registered before the dialog is shown, because MuestraTipoQsl is followed
        // straight away by the clean-up. If the action leaves the dialog open, Cancelar closes it.
        test::AlAbrirse<FTipoQsl>([accion](FTipoQsl& d) {
            accion(d);
            if (d.isVisible()) d.Cancelar->click();
        });
        qsl::MuestraTipoQsl(libro);
        s.ConsultaQsl = nullptr;
    }
    int Filas() { return libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(); }
    QString Hoy() const { return hoy.toString(Qt::ISODate); }

    QDate hoy;
};

// The label row of QSO `numero`, field by field as text.
QMap<QString, QString> Fila(const qsl::FilaEtiquetaQsl& fila) {
    // Everything becomes text so that the cases can hold plain strings: a date is written as
    // 2026-03-01 and a null value as an empty text.
    QMap<QString, QString> r;
    for (const auto& [campo, valor] : fila)
        r[campo] = valor.userType() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate) : valor.toString();
    return r;
}

// One QSO is inserted for each case, numbered from 1. The second loop then moves through the
// recordset and the table of cases in step, so a case added or moved needs no other change as long
// as the selection comes back in number order.
TEST_F(SalidasPapel, LaFilaDeEtiquetaDeCadaQso) {
    // The longest band text tried: 6 characters of entry, a slash, 6 of exit, a hyphen and 10 of
    // satellite name, 24 in all.
    const QString satelite24 = QStringLiteral("145.90/435.80-ABCDEFGHIJ");
    const QString manager24 = QStringLiteral("EA4MANAGER/ABCDEFGHIJKL");
    // Each case gives the QSO fields that matter, a label column and its expected text. A
    // frequency is divided by 1000 and shown with three decimals, so 5 becomes 0.005; without one
    // the band is shown. A report of 5914 is split into 59 for DatoRst and a tail of 14, which
    // goes before the sent exchange, as in 14 M. A callsign of 23 letters is cut to 20, and eme in
    // small letters adds nothing to the band.
    const struct {
        QVariantMap qso;
        const char* campo;
        QString valor;
    } casos[] = {
        {{{"Indicativo", "EA4AA-P"}}, "DatoQso", "EA4AA"},
        {{{"Indicativo", "EA4AA-ABC"}}, "DatoQso", "EA4AABC"},
        {{{"Indicativo", "EA4AA"}, {"Barra", "/P"}}, "DatoQso", "EA4AA/P"},
        {{{"Indicativo", "ABCDEFGHIJKLMNOPQRSTUVW"}}, "DatoQso", "ABCDEFGHIJKLMNOPQRST"},
        {{{"Frecuencia", "14195"}}, "DatoBanda", "14.195"},
        {{{"Frecuencia", "7050"}}, "DatoBanda", "7.050"},
        {{{"Frecuencia", "5"}}, "DatoBanda", "0.005"},
        {{}, "DatoBanda", "14"},
        {{{"Frecuencia", "14195"}, {"QsoVia", "EME"}}, "DatoBanda", "14.195 (EME)"},
        {{{"QsoVia", "TR"}}, "DatoBanda", "14 (TR)"},
        {{{"QsoVia", "eme"}}, "DatoBanda", "14"},
        {{{"QsoVia", "SAT"}, {"EntradaSat", "145"}, {"SalidaSat", "435"}, {"Satelite", "AO7"}}, "DatoBanda",
         "145/435-AO7"},
        {{{"QsoVia", "SAT"}}, "DatoBanda", "/-"},
        {{{"QsoVia", "SAT"}, {"EntradaSat", "145.90"}, {"SalidaSat", "435.80"}, {"Satelite", "ABCDEFGHIJ"}},
         "DatoBanda", satelite24},
        {{{"Banda", ""}, {"Frecuencia", "14195"}}, "DatoBanda", ""},
        {{{"RsEnviado", "5914"}, {"LiteralEnviado", "M"}}, "DatoRst", "59"},
        {{{"RsEnviado", "5914"}, {"LiteralEnviado", "M"}}, "DatoLiteralEnviado", "14 M"},
        {{{"RsEnviado", "5914"}}, "DatoLiteralEnviado", "14"},
        {{{"RsEnviado", "59914"}}, "DatoRst", "599"},
        {{{"RsEnviado", "599"}, {"LiteralEnviado", "M"}}, "DatoLiteralEnviado", "M"},
        {{{"RsEnviado", "599"}}, "DatoRst", "599"},
        {{{"RsEnviado", "599"}}, "DatoLiteralEnviado", ""},
        {{{"PuntosEnviados", 3}, {"LiteralRecibido", "28079"}}, "DatoLiteralRecibido", "3"},
        {{{"Base", "/P"}}, "EstacionBase", "EA4ZZZ/P"},
        {{{"IndicativoPropio", "EA4YYY"}, {"Base", "/QRP"}}, "EstacionBase", "EA4YYY/QRP"},
        {{{"QslManager", manager24}}, "DatoManager", manager24},
        {{{"CodigoMunicipio", "1234567890"}}, "DatoDME", "1234567890"},
        {{}, "DatoFecha", "2026-03-01"},
        {{{"FechaQso", QVariant()}}, "DatoFecha", ""},
        {{{"NumeralEnviado", 7}, {"NumeralRecibido", 12}}, "DatoNumeralEnviado", "7"},
        {{{"Concurso", "ACT-EA4-001"}}, "DatoConcurso", "ACT-EA4-001"},
    };
    int numero = 1;
    for (const auto& c : casos) {
        // The defaults go in first and the fields of the case overwrite them, so a case may also
        // bring its own Indicativo.
        QVariantMap v{{"NumeroQso", numero}, {"Indicativo", "EA4AA"}};
        for (auto it = c.qso.begin(); it != c.qso.end(); ++it) v[it.key()] = it.value();
        Qso(v);
        ++numero;
    }
    const QString principal = qsl::LibroPrincipalDe(*libro);
    EXPECT_EQ(principal, "EA4ZZZ");
    // The counter now stands one past the last QSO, which still works as an upper limit.
    auto consulta = Seleccion(1, numero);
    for (const auto& c : casos) {
        SCOPED_TRACE(consulta->text(QStringLiteral("NumeroQso")).toStdString() + " " + c.campo);
        const qsl::FilaEtiquetaQsl fila = qsl::DatosEtiquetaQsl(*consulta, principal);
        EXPECT_EQ(Fila(fila).value(QLatin1String(c.campo)), c.valor);
        // Every row fits the table: the widest texts are stored whole.
        qsl::GuardaEtiquetaQsl(*libro, fila);
        consulta->moveNext();
    }
    // One row for each case, since the counter ended one past the last number.
    EXPECT_EQ(Filas(), numero - 1);
    // Searching by the full text proves that it was stored whole: a shortened value would give 0.
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl WHERE DatoBanda = ?"),
                            {satelite24}).toInt(), 1);
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl WHERE DatoManager = ?"),
                            {manager24}).toInt(), 1);
    // The QSO without a date must be stored as Null, and it is the single one among the cases.
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl WHERE DatoFecha IS NULL")).toInt(),
              1);
}

// None of the QSOs is due, so the walk has nothing to store, but it must still run to its end,
// leave the earlier rows alone and count as accepted.
TEST_F(SalidasPapel, AlmacenarSinNingunQsoDebidoCuentaYTerminaConLasFilasDeAntes) {
    libro->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoNumQso) VALUES ('EA4XA', 1), "
                                  "('EA4XB', 2)"));
    for (int n = 1; n <= 3; ++n) Qso({{"NumeroQso", n}, {"Indicativo", QStringLiteral("EA4A%1").arg(n)}, {"PideQsl", "N"}});
    QStringList cuentas;
    ui::BoxScript guion;
    Abre([&](FTipoQsl& d) {
        d.Option3D1(3)->click();
        // textChanged is also emitted when code sets the text, so this collects each count shown
        // on the way and not just the last one.
        QObject::connect(d.NumEtiquetas, &QLineEdit::textChanged, [&](const QString& t) { cuentas << t; });
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "2");
        EXPECT_FALSE(d.Aceptar->isEnabled());
        EXPECT_FALSE(d.Eliminar->isEnabled());
        EXPECT_TRUE(d.Imprimir->isEnabled());
        EXPECT_TRUE(d.Cancelar->isEnabled());
        EXPECT_TRUE(d.Option3D1(0)->isEnabled());
        EXPECT_TRUE(d.QslViaDirecta->isEnabled());
    });
    // The count goes on from the 2 rows already stored and rises by one for each QSO visited, due
    // or not: 3, 4, 5. At the end it falls back to the rows really in the table, 2.
    EXPECT_EQ(cuentas, (QStringList{"3", "4", "5", "2"}));
    EXPECT_EQ(Filas(), 2);
    // The expected text is the QSL mark, a bar and the sent date, with ~ where there is no date.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Marcas(n), "N|~");
    EXPECT_TRUE(guion.boxes().isEmpty());
    // Abre had set this to true; a run that stores nothing still counts as accepted.
    EXPECT_FALSE(qsl::Seleccion().TipoQslCancelado);
}

// Three walks in one dialog. The first two use option 3 and each add a row for QSOs 1 and 2, even
// though the first has already marked them as sent. The third uses option 6 with the same-band
// exclusion and adds none, so the table holds 2, 4 and again 4 rows.
TEST_F(SalidasPapel, DosAlmacenamientosDanDosFilasPorQsoSalvoConLaMismaBanda) {
    Qso({{"NumeroQso", 1}, {"Indicativo", "K1AA"}, {"PideQsl", "S"}, {"Dxcc", "K"}});
    Qso({{"NumeroQso", 2}, {"Indicativo", "K1AB"}, {"PideQsl", "SE"}, {"Dxcc", "K"}, {"Frecuencia", "14195"}});
    Qso({{"NumeroQso", 3}, {"Indicativo", "K1AC"}, {"PideQsl", "N"}, {"Dxcc", "K"}});
    // While the walk runs the commands and route options are off.
    QVector<bool> durante;
    ui::BoxScript guion;
    Abre([&](FTipoQsl& d) {
        d.Option3D1(3)->click();
        d.QslViaDirecta->click();
        // Runs at each change of the count, in the middle of the walk, and notes whether any of
        // these controls is on at that moment.
        QObject::connect(d.NumEtiquetas, &QLineEdit::textChanged, [&] {
            durante << (d.Aceptar->isEnabled() || d.Cancelar->isEnabled() || d.QslViaAsociacion->isEnabled() ||
                        d.Option3D1(6)->isEnabled() || d.NoQslMismaBanda->isEnabled());
        });
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "2");
        // F12 does nothing now: Aceptar is off until the option is chosen again.
        QTest::keyClick(&d, Qt::Key_F12);
        EXPECT_EQ(Filas(), 2);
        d.Option3D1(3)->click();
        d.QslViaDirecta->click();
        EXPECT_TRUE(d.Aceptar->isEnabled());
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "4");
        d.Option3D1(6)->click();
        d.QslViaDirecta->click();
        d.NoQslMismaBanda->setChecked(true);
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "4");
    });
    EXPECT_EQ(Filas(), 4);
    // Three walks over three QSOs give nine counts, and each walk adds its final total: 1, 2, 3,
    // 2, then 3, 4, 5, 4, then 5, 6, 7, 4. That makes 12 changes.
    EXPECT_EQ(durante.size(), 3 * 3 + 3);
    // Only the final count of each walk comes with them on again.
    EXPECT_EQ(durante.count(true), 3);
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    // SE loses its S and gains the D of the route.
    EXPECT_EQ(Marcas(2), "ED|" + Hoy());
    EXPECT_EQ(Marcas(3), "N|~");
    auto rs = libro->openRecordset(
        QStringLiteral("SELECT DatoQso, DatoBanda, EstacionBase FROM DatosEtiquetasQsl ORDER BY DatoQso"),
        db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->moveNext())
        filas << rs->text(0) + QLatin1Char(' ') + rs->text(1) + QLatin1Char(' ') + rs->text(2);
    // Two equal rows for each sent QSO, because a later run adds rows and does not replace those
    // of the earlier one. K1AB shows its frequency and K1AA, which has none, its band.
    EXPECT_EQ(filas, (QStringList{"K1AA 14 EA4ZZZ", "K1AA 14 EA4ZZZ", "K1AB 14.195 EA4ZZZ", "K1AB 14.195 EA4ZZZ"}));
    EXPECT_TRUE(guion.boxes().isEmpty());
}

// The label row and the sent mark go together: a QSO may be marked only if its row was stored, and
// the walk ends at the first one refused. Both ways of failing are tried, a refused INSERT and a
// refused commit.
TEST_F(SalidasPapel, UnaFilaRechazadaDejaSuQsoSinMarcarYParaElRecorrido) {
    for (int n = 1; n <= 3; ++n)
        Qso({{"NumeroQso", n}, {"Indicativo", QStringLiteral("K1A%1").arg(n)}, {"PideQsl", "S"}, {"Dxcc", "K"}});
    // The trigger makes the database itself refuse the row of K1A2, while the rows of the other
    // callsigns go in as usual.
    libro->execute(QStringLiteral("CREATE TRIGGER Rechaza BEFORE INSERT ON DatosEtiquetasQsl "
                                  "WHEN NEW.DatoQso = 'K1A2' BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    ui::BoxScript guion;
    // The answer to the error box is given beforehand, since nobody is there to press the button.
    guion.answer(ui::Answer::Ok);
    Abre([&](FTipoQsl& d) {
        d.Option3D1(3)->click();
        d.QslViaDirecta->click();
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "1");
        EXPECT_TRUE(d.Cancelar->isEnabled());
    });
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    // QSO 2 keeps its S and gets no date because its row was refused. QSO 3 is the same because
    // the walk never reached it, while QSO 1, finished earlier, keeps its mark and its row.
    EXPECT_EQ(Marcas(2), "S|~");
    EXPECT_EQ(Marcas(3), "S|~");
    EXPECT_EQ(Filas(), 1);
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith(
        "No se ha podido almacenar la etiqueta del QSO 2 de K1A2, que queda sin marcar como enviada"));

    // A commit refused by the engine: the same.
    libro->execute(QStringLiteral("DROP TRIGGER Rechaza"));
    guion.answer(ui::Answer::Ok);
    Abre([&](FTipoQsl& d) {
        d.Option3D1(3)->click();
        d.QslViaDirecta->click();
        // Armed just before Aceptar and not earlier, so that the commit that fails belongs to the
        // walk and not to the opening of the dialog or the choice of options.
        db::testing::failNextCommit();
        d.Aceptar->click();
    }, 2, 3);
    EXPECT_EQ(Marcas(2), "S|~");
    // Still the single row of the first run: when the commit is refused, the label of QSO 2 is not
    // kept either.
    EXPECT_EQ(Filas(), 1);
    // The script covers both runs, so this is the error box of the first plus that of the second.
    EXPECT_EQ(guion.boxes().size(), 2);
    EXPECT_EQ(guion.unexpected(), 0);
}

// The area is typed in centimetres. Heights from 7 to 10.5 and widths from 10 to 14.84 are
// accepted, limits included. The height is checked first, so 6 x 20 complains about the height
// alone. An empty box counts as 0 and is below the minimum, while a text that is no number gets a
// beep without a message.
TEST_F(SalidasPapel, ElAreaDeImpresion) {
    const struct {
        const char* alto;
        const char* ancho;
        bool vale;
        bool pita;
        const char* mensaje;  // nullptr: none
        bool focoAlto;
        const char* altoDespues;
    } casos[] = {
        {"10.5", "14.84", true, false, nullptr, false, "10.5"},
        {"10,5", "14,84", true, false, nullptr, false, "10.5"},
        {"10,50", "14.840", true, false, nullptr, false, "10.5"},
        {"7", "10", true, false, nullptr, false, "7"},
        {"7.00", "10.00", true, false, nullptr, false, "7"},
        {"10.51", "12", false, true, "Sobrepasado el alto Máximo", true, "10.51"},
        {"6.99", "12", false, true, "Sobrepasado el alto Mínimo", true, "6.99"},
        {"8", "9.99", false, true, "Sobrepasado el ancho Mínimo", false, "8"},
        {"8", "14.85", false, true, "Sobrepasado el ancho Máximo", false, "8"},
        {"6", "20", false, true, "Sobrepasado el alto Mínimo", true, "6"},
        {"", "12", false, true, "Sobrepasado el alto Mínimo", true, "0"},
        {"8", "", false, true, "Sobrepasado el ancho Mínimo", false, "8"},
        {"diez", "12", false, true, nullptr, true, "diez"},
        {"8", "x", false, true, nullptr, false, "8"},
    };
    Abre([&](FTipoQsl& d) {
        d.Option3D1(2)->click();
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.alto) + " x " + c.ancho);
            // A new script for each case, so that the boxes of one are not counted in the next.
            ui::BoxScript guion;
            // Starting from Cancelar, the focus on one of the two boxes shows which of them was
            // refused.
            d.Cancelar->setFocus();
            d.AltoBmp->setText(QString::fromUtf8(c.alto));
            d.AnchoBmp->setText(QString::fromUtf8(c.ancho));
            EXPECT_EQ(d.VerificaAreaImpresion(), c.vale);
            // An accepted area is followed here by taking off one override cursor. Qt keeps these
            // in a stack, so without this they would pile up from case to case.
            if (c.vale) QApplication::restoreOverrideCursor();
            QStringList mensajes;
            int pitidos = 0;
            // Beeps and messages are recorded in one list and are separated here to be checked
            // apart.
            for (const auto& b : guion.boxes()) {
                if (b.kind == ui::RecordedBox::Kind::Beep) ++pitidos;
                else mensajes << b.text;
            }
            EXPECT_EQ(pitidos, c.pita ? 1 : 0);
            EXPECT_EQ(mensajes, c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
            if (!c.vale) EXPECT_EQ(d.focusWidget(), c.focoAlto ? d.AltoBmp : d.AnchoBmp);
            // A number is shown again in its shortest form; anything else stays.
            bool numero = false;
            const double valor = QString::fromLatin1(c.altoDespues).toDouble(&numero);
            EXPECT_EQ(d.AltoBmp->text(), numero ? QLocale().toString(valor, 'g', 7)
                                                : QString::fromLatin1(c.altoDespues));
        }
    });
}

// The text of each page of a PDF, by pdftotext.
QStringList Paginas(const QString& pdf) {
    // An empty list means that pdftotext could not be run or did not finish in 30 seconds.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page. It is dropped below, or the number of pages would be one too high.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

// Printing walks: the printer writes `pdf`, read back by pdftotext.
class Tarjetas : public SalidasPapel {
protected:
    void SetUp() override {
        SalidasPapel::SetUp();
        if (IsSkipped()) return;
        // Without pdftotext the printed pages cannot be read, so the tests built on this fixture
        // are skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
        pdf = carpeta.file(QStringLiteral("Tarjetas.pdf"));
        report::setWindowPrintFile(pdf);
    }
    // The first page at 36 dpi (40 twips a pixel), null without pdftoppm.
    QImage PrimeraPagina() {
        QProcess p;
        const QString png = carpeta.file(QStringLiteral("pagina"));
        // With -singlefile the picture is written as pagina.png, without a page number, which is
        // the name read back below.
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-f"),
                                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
        return QImage(png + QStringLiteral(".png"));
    }
    QString pdf;
};

// Three due QSOs that show their data in different ways: one by satellite, one by EME with a
// locator of its own, and one with a tail in its report and a suffix on the own callsign. The
// fourth asks for no QSL and must never get a page.
class TarjetaUsuario : public Tarjetas {
protected:
    void SetUp() override {
        Tarjetas::SetUp();
        if (IsSkipped()) return;
        Qso({{"NumeroQso", 1}, {"Indicativo", "K1SAT"}, {"PideQsl", "S"}, {"Dxcc", "K"}, {"QsoVia", "SAT"},
             {"EntradaSat", "145"}, {"SalidaSat", "435"}, {"Satelite", "AO7"}, {"FechaQso", QDate(2026, 3, 2)}});
        Qso({{"NumeroQso", 2}, {"Indicativo", "K1EME"}, {"PideQsl", "S"}, {"Dxcc", "K"}, {"QsoVia", "EME"},
             {"Frecuencia", "14232"}, {"FechaQso", QDate(2026, 3, 3)}, {"QraLocatorEnviado", "IN70AA"}});
        Qso({{"NumeroQso", 3}, {"Indicativo", "K1RST"}, {"PideQsl", "SB"}, {"Dxcc", "K"}, {"RsEnviado", "5910"},
             {"FechaQso", QDate(2026, 3, 4)}, {"Base", "/P"}});
        Qso({{"NumeroQso", 4}, {"Indicativo", "K1NO"}, {"PideQsl", "N"}, {"Dxcc", "K"}});
    }
    // Option 2 with this area and note, Aceptar.
    void Imprime(const char* alto, const char* ancho, const char* nota, int desde = 1, int hasta = 99) {
        Abre([&](FTipoQsl& d) {
            d.Option3D1(2)->click();
            d.QslViaDirecta->click();
            d.AltoBmp->setText(QLatin1String(alto));
            d.AnchoBmp->setText(QLatin1String(ancho));
            d.NotaQsl->setText(QString::fromUtf8(nota));
            // F12 sent to the dialog does the work of Aceptar. When it returns no override cursor
            // may be left, and Aceptar is still on, unlike after storing labels.
            QTest::keyClick(&d, Qt::Key_F12);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_TRUE(d.Aceptar->isEnabled());
        }, desde, hasta);
    }
    QVariant Control(const char* campo) {
        return libro->scalar(QStringLiteral("SELECT %1 FROM Control").arg(QLatin1String(campo)));
    }
};

TEST_F(TarjetaUsuario, UnaPaginaPorQsoDebidoConSusDatosYLaNotaAunqueElDisenoLaOculte) {
    // The design turns the Nota field off, yet a note typed in the dialog must be printed on each
    // card.
    libro->execute(QStringLiteral("UPDATE QslUser SET Imprimir = 'NO' WHERE Campo = 'Nota'"));
    ui::BoxScript guion;
    Imprime("10,5", "14.84", "Gracias por el QSO");
    EXPECT_TRUE(guion.boxes().isEmpty()) << guion.texts().join(QLatin1Char('|')).toStdString();
    const QStringList paginas = Paginas(pdf);
    // Four QSOs but three pages, as the fourth is not due. The ASSERT also keeps the indexes used
    // below within the list.
    ASSERT_EQ(paginas.size(), 3);
    // Texts that must and must not be on each page. This card shows a satellite contact as 145/435
    // (SAT), without the name that the stored label would add. IN70AA, given by the second QSO,
    // takes the place of the base station's IN80DK, and the third shows just the 59 of 5910.
    const struct {
        QStringList hay;
        QStringList no;
    } esperado[] = {
        {{"K1SAT", "02-03-2026", "145/435 (SAT)", "EA4ZZZ", "IN80DK", "Gracias por el QSO"}, {"K1EME", "AO7"}},
        {{"K1EME", "03-03-2026", "14.232 (EME)", "IN70AA", "Gracias por el QSO"}, {"IN80DK"}},
        {{"K1RST", "04-03-2026", "59", "EA4ZZZ/P", "IN80DK", "Gracias por el QSO"}, {"5910", "K1NO"}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (const QString& t : esperado[i].hay)
            EXPECT_TRUE(paginas[i].contains(t)) << t.toStdString() << " in:\n" << paginas[i].toStdString();
        for (const QString& t : esperado[i].no) EXPECT_FALSE(paginas[i].contains(t)) << t.toStdString();
    }
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    // SB loses its S and gains the D of the route at the end.
    EXPECT_EQ(Marcas(3), "BD|" + Hoy());
    EXPECT_EQ(Marcas(4), "N|~");
    EXPECT_FLOAT_EQ(Control("AltoBmp").toFloat(), 5953.5f);
    EXPECT_NEAR(Control("AnchoBmp").toDouble(), 8414.28, 0.01);
    EXPECT_FALSE(qsl::Seleccion().TipoQslCancelado);
}

TEST_F(TarjetaUsuario, SinNotaNoSeImprimeYSinQsoDebidoSeGuardaElArea) {
    // The opposite of the test above: the design prints the Nota field, but with no note typed
    // nothing of it may appear.
    libro->execute(QStringLiteral("UPDATE QslUser SET Imprimir = 'SI' WHERE Campo = 'Nota'"));
    ui::BoxScript guion;
    Imprime("8", "12", "", 1, 1);
    const QStringList paginas = Paginas(pdf);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains("K1SAT"));
    EXPECT_FALSE(paginas[0].contains("Nota"));
    EXPECT_FALSE(paginas[0].contains("Gracias"));

    // Removed so that the card of the first run cannot be taken for one of the second.
    QFile::remove(pdf);
    // Just QSO 4 is selected and it is not due, so no page is printed, but the area is stored all
    // the same: 9 x 567 = 5103 and 13 x 567 = 7371 twips.
    Imprime("9", "13", "Gracias", 4, 4);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FLOAT_EQ(Control("AltoBmp").toFloat(), 9 * 567.0f);
    EXPECT_FLOAT_EQ(Control("AnchoBmp").toFloat(), 13 * 567.0f);
    EXPECT_TRUE(guion.boxes().isEmpty());
}

TEST_F(TarjetaUsuario, UnaPaginaQueNoEmpiezaDejaSuQsoSinMarcarYUnaImpresoraCerradaNoMarcaNinguno) {
    ui::BoxScript guion;
    // One answer for the error box of each of the two runs.
    guion.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    // Page 2 is the card of QSO 2, as each due QSO takes one page.
    report::testing::failPrintRunPage(2);
    Imprime("10", "14", "");
    // The page printed before the failure stays in the file and its QSO stays marked. QSO 3 is not
    // tried, so its mark does not change.
    EXPECT_EQ(Paginas(pdf).size(), 1);
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    EXPECT_EQ(Marcas(2), "S|~");
    EXPECT_EQ(Marcas(3), "SB|~");
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith("No se ha podido imprimir la QSL del QSO 2 de K1EME"));
    // Stored at the end all the same.
    EXPECT_FLOAT_EQ(Control("AltoBmp").toFloat(), 10 * 567.0f);

    // With 0 no page is made to fail, so the second run can fail for its path alone: the folder of
    // that file does not exist.
    report::testing::failPrintRunPage(0);
    report::setWindowPrintFile(carpeta.file(QStringLiteral("no/existe/Tarjetas.pdf")));
    Imprime("10", "14", "");
    // A printer that does not open leaves the QSOs still due exactly as they were.
    EXPECT_EQ(Marcas(2), "S|~");
    EXPECT_EQ(Marcas(3), "SB|~");
    ASSERT_EQ(guion.boxes().size(), 2);
    EXPECT_TRUE(guion.boxes()[1].text.startsWith("No se puede abrir la impresora"));
    EXPECT_EQ(guion.unexpected(), 0);
}

// The words of a PDF, page by page, with their boxes in points.
struct Palabra {
    QString texto;
    double x0, y0, x1, y1;
    // The centre tells where a word lies even when its box sticks out a little on one side.
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};
QVector<QVector<Palabra>> PalabrasPorPagina(const QString& pdf) {
    QProcess p;
    // With -bbox the output gives, for each page, its words with their corners in points, measured
    // from the top left.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QVector<QVector<Palabra>> paginas;
    // Both kinds of tag are in one pattern so that the matches come in document order. A page tag
    // starts a new list and the words after it go there; groups 1 to 4 are the corners and 5 is
    // the text.
    const QRegularExpression marca(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = marca.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            paginas.append(QVector<Palabra>{});
            continue;
        }
        if (paginas.isEmpty()) continue;
        paginas.last().append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                               m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return paginas;
}
// Looks for a whole word with the same capitals and gives the first one, or null. The pointer
// leads into the vector passed in, so it is good only while that vector exists unchanged.
const Palabra* Busca(const QVector<Palabra>& pagina, const QString& texto) {
    for (const Palabra& p : pagina)
        if (p.texto == texto) return &p;
    return nullptr;
}

// A box of the card in twips: Left, Top, Width, Height.
struct Caja {
    double l, t, w, h;
};
// The words lie inside the box (a point of slack) and, taken together, are
// centred in it across.
void DentroYCentrado(const QVector<Palabra>& pagina, const QStringList& palabras, Caja c, bool centrado = true,
                     bool dentro = true) {
    // These grow to span all the words together, so TO and RADIO are checked as one centred text
    // and not each by itself. Dividing twips by 20 gives points.
    double x0 = 1e9, x1 = -1e9;
    for (const QString& t : palabras) {
        SCOPED_TRACE(t.toStdString());
        const Palabra* p = Busca(pagina, t);
        // A word that is not on the page ends the helper here, before the pointer is used.
        ASSERT_NE(p, nullptr);
        // Turned off for a text wider than its box, which sticks out on both sides but must still
        // be centred.
        if (dentro) {
            EXPECT_GE(p->x0, c.l / 20 - 1);
            EXPECT_LE(p->x1, (c.l + c.w) / 20 + 1);
        }
        // Vertically the word's box is the font's line, taller than its ink.
        EXPECT_GE(p->cy(), c.t / 20 - 1);
        EXPECT_LE(p->cy(), (c.t + c.h) / 20 + 1);
        x0 = std::min(x0, p->x0);
        x1 = std::max(x1, p->x1);
    }
    if (centrado) EXPECT_NEAR((x0 + x1) / 2, (c.l + c.w / 2) / 20, 1.0) << palabras.join(' ').toStdString();
}
bool HayPalabraEn(const QVector<Palabra>& pagina, Caja c) {
    // A word counts by its centre, so one from a neighbouring box that just touches this area is
    // not taken for its content.
    for (const Palabra& p : pagina)
        if (p.cx() > c.l / 20 && p.cx() < (c.l + c.w) / 20 && p.cy() > c.t / 20 && p.cy() < (c.t + c.h) / 20)
            return true;
    return false;
}

// Each due QSO brings out a different layout: the first has neither manager nor contest; the
// second has both and uses another own callsign; the third is an activation without a date, with
// an own callsign found in neither station table. The fourth asks for no QSL.
class TarjetaPrograma : public Tarjetas {
protected:
    void SetUp() override {
        Tarjetas::SetUp();
        if (IsSkipped()) return;
        libro->execute(QStringLiteral("DELETE FROM IndicativosPropios"));
        libro->execute(QStringLiteral("INSERT INTO IndicativosPropios (Indicativo, Pais, Waz, Itu, Operador, Dxcc) "
                                      "VALUES ('EA8YYY', 'Canarias', '33', '36', 'Luis', 'EA8')"));
        Qso({{"NumeroQso", 1}, {"Indicativo", "K1AA"}, {"PideQsl", "S"}, {"Dxcc", "K"}, {"QsoVia", "SAT"},
             {"EntradaSat", "145"}, {"SalidaSat", "435"}, {"Satelite", "AO7"}, {"RsEnviado", "5914"},
             {"LiteralEnviado", "M"}, {"FechaQso", QDate(2026, 3, 2)}, {"HoraQso", "10:05"}});
        Qso({{"NumeroQso", 2}, {"Indicativo", "K1AB"}, {"PideQsl", "S"}, {"Dxcc", "K"}, {"QslManager", "EA8MGR"},
             {"Concurso", "CQ WW"}, {"NumeralEnviado", 7}, {"RsEnviado", "5914"}, {"LiteralEnviado", "M"},
             {"Frecuencia", "14195"}, {"QsoVia", "EME"}, {"IndicativoPropio", "EA8YYY"},
             {"QraLocatorRecibido", "FN42AA"}});
        Qso({{"NumeroQso", 3}, {"Indicativo", "K1AC"}, {"PideQsl", "S"}, {"Dxcc", "K"},
             {"Concurso", "ACT-EA4-0001"}, {"LiteralEnviado", "-"}, {"FechaQso", QVariant()},
             {"IndicativoPropio", "EA4UNK"}});
        Qso({{"NumeroQso", 4}, {"Indicativo", "K1NO"}, {"PideQsl", "N"}, {"Dxcc", "K"}});
    }
    void Imprime(int opcion, const char* alto, const char* ancho, const char* nota,
                 const std::function<void(FTipoQsl&)>& despues = {}) {
        Abre([&](FTipoQsl& d) {
            d.Option3D1(opcion)->click();
            d.QslViaDirecta->click();
            d.AltoBmp->setText(QLatin1String(alto));
            d.AnchoBmp->setText(QLatin1String(ancho));
            d.NotaQsl->setText(QString::fromUtf8(nota));
            QTest::keyClick(&d, Qt::Key_F12);
            // Runs after printing but while the dialog is still open, for checks on its widgets.
            // The default is an empty function, hence the test.
            if (despues) despues(d);
        });
    }
};

// The boxes are given in twips and the words come in points. The date box {270, 3825, 1650, 300},
// for example, runs from 13.5 to 96 points across and from 191.25 to 206.25 down.
TEST_F(TarjetaPrograma, CadaCajaEnSuSitioConSuTexto) {
    ui::BoxScript guion;
    Imprime(1, "10,5", "14,84", "Gracias por el QSO", [](FTipoQsl& d) {
        EXPECT_EQ(d.AltoBmp->text(), QLocale().toString(10.5));
        EXPECT_EQ(d.AnchoBmp->text(), QLocale().toString(14.84));
    });
    EXPECT_TRUE(guion.boxes().isEmpty()) << guion.texts().join(QLatin1Char('|')).toStdString();
    const auto paginas = PalabrasPorPagina(pdf);
    ASSERT_EQ(paginas.size(), 3);
    const auto& p1 = paginas[0];
    const auto& p2 = paginas[1];
    const auto& p3 = paginas[2];

    // No manager: the callsign box and its header at the manager's place.
    DentroYCentrado(p1, {"TO", "RADIO"}, {270, 2940, 3495, 255});
    DentroYCentrado(p1, {"K1AA"}, {270, 3180, 3495, 405});
    EXPECT_EQ(Busca(p1, "VÍA"), nullptr);
    // With one, both at their design places again.
    DentroYCentrado(p2, {"VÍA"}, {270, 2940, 2595, 255});
    DentroYCentrado(p2, {"EA8MGR"}, {270, 3180, 2595, 405});
    DentroYCentrado(p2, {"TO", "RADIO"}, {2850, 2940, 3495, 255});
    DentroYCentrado(p2, {"K1AB"}, {2850, 3180, 3495, 405});

    // The QSO row.
    DentroYCentrado(p1, {"02-03-2026"}, {270, 3825, 1650, 300});
    DentroYCentrado(p1, {"10:05"}, {1890, 3825, 975, 300});
    DentroYCentrado(p1, {"59"}, {2850, 3825, 900, 300});
    // Wider than its box: centred on it, and cut at its edges on the page.
    DentroYCentrado(p1, {"145/435-AO7"}, {3750, 3825, 1185, 300}, true, false);
    DentroYCentrado(p1, {"SSB"}, {4920, 3825, 1245, 300});
    DentroYCentrado(p2, {"14.195", "(EME)"}, {3750, 3825, 1185, 300}, true, false);
    DentroYCentrado(p2, {"FN42AA"}, {6150, 3825, 1245, 300});
    EXPECT_FALSE(HayPalabraEn(p3, {270, 3825, 1650, 300}));  // no date

    // No contest block without a contest.
    for (const char* t : {"CONCURSO", "ACTIVADO:", "Puntos", "----"}) EXPECT_EQ(Busca(p1, t), nullptr) << t;
    // A contest: number, exchange with the report's tail, points.
    DentroYCentrado(p2, {"CONCURSO"}, {270, 4110, 4020, 300});
    DentroYCentrado(p2, {"CQ", "WW"}, {270, 4410, 4020, 300});
    // The number 7 is filled up with zeros to four digits.
    DentroYCentrado(p2, {"0007"}, {4260, 4410, 675, 300});
    DentroYCentrado(p2, {"14", "M"}, {4920, 4410, 1635, 300});
    DentroYCentrado(p2, {"----"}, {6540, 4410, 855, 300});
    // An activation: its reference and the wide exchange box.
    DentroYCentrado(p3, {"ACTIVADO:"}, {270, 4110, 4020, 300});
    // The reference is the contest name without its leading ACT-.
    DentroYCentrado(p3, {"EA4-0001"}, {270, 4410, 4020, 300});
    // The wide box ends at 4260 + 3135 = 7395, just where the points box of a contest does, 6540 +
    // 855, so it covers the room of the number, exchange and points boxes.
    DentroYCentrado(p3, {"----"}, {4260, 4410, 3135, 300});
    EXPECT_EQ(Busca(p3, "Puntos"), nullptr);
    EXPECT_EQ(Busca(p3, "ACT-EA4-0001"), nullptr);

    // The note on every card, left in its line.
    for (const auto& p : paginas) DentroYCentrado(p, {"Gracias", "por", "el", "QSO"}, {270, 4710, 7815, 300}, false);
    // The own blocks: the base station, a second own callsign, an unknown one.
    DentroYCentrado(p1, {"EA4ZZZ"}, {120, 120, 8100, 1215});
    // The table holds España; the card prints the country in capitals.
    DentroYCentrado(p1, {"ESPAÑA"}, {30, 1620, 8235, 420});
    DentroYCentrado(p2, {"EA8YYY"}, {120, 120, 8100, 1215});
    DentroYCentrado(p2, {"CANARIAS"}, {30, 1620, 8235, 420});
    DentroYCentrado(p2, {"Luis"}, {30, 2085, 8205, 255});
    // EA4UNK is in neither station table: the callsign is printed as it stands and the country is
    // that of the base station.
    DentroYCentrado(p3, {"EA4UNK"}, {120, 120, 8100, 1215});
    DentroYCentrado(p3, {"ESPAÑA"}, {30, 1620, 8235, 420});
    DentroYCentrado(p1, {"IN80DK"}, {720, 2190, 915, 285}, false);

    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    EXPECT_EQ(Marcas(3), "D|" + Hoy());
    EXPECT_EQ(Marcas(4), "N|~");
    EXPECT_FLOAT_EQ(libro->scalar(QStringLiteral("SELECT AltoBmp FROM Control")).toFloat(), 5953.5f);
    EXPECT_NEAR(libro->scalar(QStringLiteral("SELECT AnchoBmp FROM Control")).toDouble(), 8414.28, 0.01);
    // The card is the print area.
    EXPECT_EQ(qsl::TarjetaQsl().width(), int(std::lround(qsl::PixelesDeTwips(8414.28, &qsl::TarjetaQsl()))));
}

// Option 4 leaves the own station off the paper. The card object stays loaded between runs, so
// what was hidden for printing must be shown again, or the next card with another option would
// lack it.
TEST_F(TarjetaPrograma, SoloDatosQsoSinIndicativoNiBloquePropioQueVuelvenDespues) {
    // A Spanish own station: its block carries the flag.
    libro->execute(QStringLiteral("UPDATE EstacionBase SET Dxcc = 'EA'"));
    ui::BoxScript guion;
    Imprime(4, "10", "14", "");
    const auto paginas = PalabrasPorPagina(pdf);
    ASSERT_EQ(paginas.size(), 3);
    for (const auto& p : paginas) {
        for (const char* t : {"EA4ZZZ", "EA8YYY", "ESPAÑA", "CANARIAS", "WAZ", "ITU", "IN80DK", "Luis"})
            EXPECT_EQ(Busca(p, QString::fromUtf8(t)), nullptr) << t;
        EXPECT_EQ(Busca(p, "Gracias"), nullptr);
    }
    EXPECT_NE(Busca(paginas[0], "K1AA"), nullptr);
    // Nor the flag: white where it would be (36 dpi, 40 twips a pixel).
    const QImage pagina = PrimeraPagina();
    // The point tried is pixel 104, 37, from 4170 / 40 and 1482 / 40. Without a rendered page this
    // check alone is left out.
    if (!pagina.isNull())
        EXPECT_EQ(pagina.pixelColor((3960 + 210) / 40, (1272 + 210) / 40), QColor(Qt::white));
    qsl::FQsl& f = qsl::TarjetaQsl();
    // isHidden tells whether the widget itself was hidden, whatever the state of its parent, so it
    // can be asked while the card is not on the screen.
    EXPECT_FALSE(f.Image2->isHidden());
    for (QWidget* w : {static_cast<QWidget*>(f.EstacionBase), static_cast<QWidget*>(f.Pais),
                       static_cast<QWidget*>(f.Waz), static_cast<QWidget*>(f.QraLocatorBase)})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(guion.boxes().isEmpty());
}

// The same rule as for the user-designed card: the failed page leaves its QSO unmarked, the walk
// stops there, and the area is stored even so.
TEST_F(TarjetaPrograma, UnaPaginaQueNoEmpiezaDejaSuQsoSinMarcar) {
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok);
    report::testing::failPrintRunPage(2);
    Imprime(1, "10", "14", "");
    EXPECT_EQ(Paginas(pdf).size(), 1);
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    EXPECT_EQ(Marcas(2), "S|~");
    EXPECT_EQ(Marcas(3), "S|~");
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith("No se ha podido imprimir la QSL del QSO 2 de K1AB"));
    EXPECT_FLOAT_EQ(libro->scalar(QStringLiteral("SELECT AltoBmp FROM Control")).toFloat(), 10 * 567.0f);
}

TEST_F(TarjetaPrograma, ConFondoElDibujoElegidoLlenaLaTarjetaYElAreaSeCompruebaAntes) {
    QImage rojo(60, 40, QImage::Format_RGB32);
    rojo.fill(Qt::red);
    ASSERT_TRUE(rojo.save(carpeta.file(QStringLiteral("Qsl.bmp")), "BMP"));
    QImage verde(60, 40, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(carpeta.file(QStringLiteral("otra.bmp")), "BMP"));
    ASSERT_TRUE(QFile(carpeta.file(QStringLiteral("rota.bmp"))).open(QIODevice::WriteOnly));
    ui::BoxScript guion;
    // For the message about the height; the beep before it is recorded too but takes no answer.
    guion.answer(ui::Answer::Ok);
    Abre([&](FTipoQsl& d) {
        d.Option3D1(0)->click();
        // Qsl.bmp comes first in the list, and the check below finds it on the card before any
        // file has been chosen.
        ASSERT_EQ(d.FicherosBmp->itemText(0), "Qsl.bmp");
        qsl::FQsl& f = qsl::TarjetaQsl();
        // Each picture is of a single colour, so one pixel tells which file is loaded.
        EXPECT_EQ(f.Image1->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
        d.FicherosBmp->setCurrentIndex(d.FicherosBmp->findText(QStringLiteral("otra.bmp")));
        EXPECT_EQ(f.Image1->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));
        // A file that is no picture leaves the one there.
        d.FicherosBmp->setCurrentIndex(d.FicherosBmp->findText(QStringLiteral("rota.bmp")));
        EXPECT_EQ(f.Image1->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));
        // Option 0 checks the area as the others do.
        d.AltoBmp->setText(QStringLiteral("11"));
        d.AnchoBmp->setText(QStringLiteral("14"));
        d.Aceptar->click();
        // A height of 11 is over the limit of 10.5, so the first Aceptar prints nothing. With 10
        // the second one goes through.
        EXPECT_FALSE(QFile::exists(pdf));
        d.AltoBmp->setText(QStringLiteral("10"));
        d.Aceptar->click();
        // isVisibleTo asks whether the picture would be seen if the card were shown, which makes
        // sense even while the card is off the screen.
        EXPECT_TRUE(f.Image1->isVisibleTo(&f));
        EXPECT_EQ(f.Image1->size(), f.size());
    });
    ASSERT_EQ(guion.boxes().size(), 2);  // the beep and the message of the first Aceptar
    EXPECT_EQ(guion.boxes()[1].text, "Sobrepasado el alto Máximo");
    // The picture fills the card behind the boxes.
    const QImage pagina = PrimeraPagina();
    // The checks on the dialog have been made by now; just those on the pixels need the rendered
    // page.
    if (pagina.isNull()) GTEST_SKIP() << "no pdftoppm";
    // 36 dpi: one point is half a pixel; the card is 14 x 10 cm from the top left.
    auto esVerde = [&](int x, int y) {
        const QColor c = pagina.pixelColor(x, y);
        return c.green() > 230 && c.red() < 30 && c.blue() < 30;
    };
    EXPECT_TRUE(esVerde(3, 3));
    // The card ends at 7938 / 40 = 198 pixels across and 5670 / 40 = 141 down. Three pixels inside
    // that corner must be green, and five pixels past each edge must not.
    EXPECT_TRUE(esVerde(int(14 * 567 / 40.0) - 3, int(10 * 567 / 40.0) - 3));
    EXPECT_FALSE(esVerde(int(14 * 567 / 40.0) + 5, 3));
    EXPECT_FALSE(esVerde(3, int(10 * 567 / 40.0) + 5));
}

}  // namespace prueba_salidaspapelqsl
