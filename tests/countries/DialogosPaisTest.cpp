/*
 * Drives two modal dialogs as an operator would: the entry of a new country for a callsign that
 * resolves to none, and the choice between countries that share a prefix. Each test builds a small
 * database in a temporary folder, arms an action with AlAbrir, and then calls the function that
 * opens the dialog, which returns only once the action has closed it. The results are read back
 * from the tables, from the lookup state and from the message boxes that a BoxScript records and
 * answers. The pending choice of an ambiguous prefix is global, so its fixture clears it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "BasePaisesPrueba.h"
#include "countries/FAltaPais.h"
#include "countries/Paises.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"
#include "support/Ventana.h"

using namespace bv;
using namespace bv::paises;
using ui::Answer;
using ui::BoxScript;

namespace {

// Call this before the code that opens the dialog, because that call blocks until the dialog
// closes. The action therefore has to end by closing it, and may capture the test's locals by
// reference, as they outlive the blocking call.
template <class D>
void AlAbrir(std::function<void(D&)> accion) {
    bv::test::AlAbrirse<D>(std::move(accion));
}

class AltaPais : public ::testing::Test {
protected:
    // Starts with one country, EA, and one prefix, AM, that leads to it; the row counts in the
    // tests build on this 1 and 1. The lookup state shares the connection, so both see the same
    // rows.
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("Paises.Mdb"));
        base = test::CreaBasePaisesVacia(ruta);
        test::AnadePais(*base, QStringLiteral("EA"), QStringLiteral("Spain"), QStringLiteral("14"),
                        QStringLiteral("EU"));
        test::AnadePrefijo(*base, QStringLiteral("AM"), QStringLiteral("EA"));
        estado.AbreBasePaises(base);
    }

    // Types into the eight boxes (lower case, as the operator may).
    static void Rellena(FAltaPais& d, const QStringList& valores) {
        // This order is the box numbering that the tests use: 0 is Prefijo, 4 is Waz, 6 is Latitud
        // and 7 is Longitud.
        const QList<QLineEdit*> cajas = {d.Prefijo, d.Pais, d.Dxcc,    d.Continente,
                                         d.Waz,     d.Itu,  d.Latitud, d.Longitud};
        for (int i = 0; i < cajas.size(); ++i) {
            // Every box is emptied, even those past the end of `valores`, so a short list means
            // that the rest are blank.
            cajas[i]->clear();
            if (i < valores.size()) QTest::keyClicks(cajas[i], valores[i]);
        }
    }

    qint64 Filas(const char* tabla) {
        // A table name cannot be a bound parameter, so it is put into the text; pass only
        // literals.
        return base->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toLongLong();
    }

    // Members are destroyed in reverse order, so the folder, declared first, goes after the lookup
    // state and the connection have let go of the file.
    test::TempFolder carpeta;
    QString ruta;
    std::shared_ptr<db::Database> base;
    EstadoPaises estado;
};

TEST_F(AltaPais, PaisYaResueltoNoMuestraNada) {
    // VerificaPaisNuevo goes by the last search kept in `estado`, so the search has to come first.
    // AM4AA resolves through AM to EA, and no action is armed because no dialog should open.
    estado.BuscaPaisIndicativo(u"AM4AA");
    BoxScript guion;
    EXPECT_TRUE(VerificaPaisNuevo("AM4AA", estado));
    EXPECT_TRUE(guion.boxes().isEmpty());
}

TEST_F(AltaPais, CancelarNoEscribeNada) {
    estado.BuscaPaisIndicativo(u"Q0QQ");
    AlAbrir<FAltaPais>([](FAltaPais& d) {
        EXPECT_EQ(d.Estacion->text(), "Q0QQ");
        EXPECT_EQ(d.windowTitle(), "");
        EXPECT_EQ(d.Frame3D2->title(), "DATOS DEL NUEVO PAIS");
        // Leaves text behind on purpose: the second dialog below must not show it.
        Rellena(d, {"q0"});
        QTest::mouseClick(d.Cancelar, Qt::LeftButton);
    });
    EXPECT_FALSE(VerificaPaisNuevo("Q0QQ", estado));
    EXPECT_EQ(Filas("Dxcc"), 1);
    EXPECT_EQ(Filas("Prefijos"), 1);
    // The next call starts with empty boxes and its own callsign.
    estado.BuscaPaisIndicativo(u"Q1QQ");
    AlAbrir<FAltaPais>([](FAltaPais& d) {
        EXPECT_EQ(d.Estacion->text(), "Q1QQ");
        EXPECT_EQ(d.Prefijo->text(), "");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(VerificaPaisNuevo("Q1QQ", estado));
}

TEST_F(AltaPais, FilasSegunPrefijoYClave) {
    // The counts are running totals, as the cases share one database. Q0 is both prefix and key,
    // so only Dxcc grows, to 2. Q7Z differs from its key Q7, so both tables grow, to 3 and 2. AM9
    // points to the existing EA, so after a question only Prefijos grows, to 3. The -10,5 also
    // shows that a decimal comma is accepted.
    const struct {
        const char* indicativo;
        QStringList datos;
        qint64 dxcc, prefijos;
        bool pregunta;
    } casos[] = {
        {"Q0QQ", {"q0", "quimera", "q0", "eu", "14", "27"}, 2, 1, false},
        {"Q7ZZ", {"Q7Z", "ZETA", "Q7", "AF", "33", "36", "-10,5", "20.25"}, 3, 2, false},
        {"AM9X", {"AM9", "SPAIN", "EA", "EU", "14", "37"}, 3, 3, true},
    };
    for (const auto& c : casos) {
        const QString indicativo = QString::fromLatin1(c.indicativo);
        estado.BuscaPaisIndicativo(indicativo);
        // AM9X alone would resolve through AM to EA and show no dialog; this second search leaves
        // the state without a country.
        if (QString::fromLatin1(c.indicativo) == "AM9X") estado.BuscaPaisIndicativo(u"Q9Q");  // no country
        AlAbrir<FAltaPais>([&](FAltaPais& d) {
            Rellena(d, c.datos);
            QTest::keyClick(&d, Qt::Key_F12);
        });
        BoxScript guion;
        if (c.pregunta) guion.answer(Answer::Yes);
        EXPECT_TRUE(VerificaPaisNuevo(indicativo, estado)) << c.indicativo;
        EXPECT_EQ(Filas("Dxcc"), c.dxcc) << c.indicativo;
        EXPECT_EQ(Filas("Prefijos"), c.prefijos) << c.indicativo;
        // Only the last box is compared, since the AM9X case shows its question first.
        EXPECT_EQ(guion.texts().last(), "El nuevo Prefijo o nuevo Pais han sido dados de alta ");
        EXPECT_TRUE(estado.PaisEncontrado);
    }
    EXPECT_EQ(base->scalar("SELECT Pais FROM Dxcc WHERE Dxcc = 'Q0'").toString(), "QUIMERA");
    // The first case gave six values, so its latitude was left blank.
    EXPECT_EQ(base->scalar("SELECT Latitud FROM Dxcc WHERE Dxcc = 'Q0'").toString(), "0");
    // A country added through the dialog carries this mark; AnadePais does not set the column.
    EXPECT_EQ(base->scalar("SELECT Usuario FROM Dxcc WHERE Dxcc = 'Q7'").toString(), "U");
    EXPECT_EQ(base->scalar("SELECT Longitud FROM Dxcc WHERE Dxcc = 'Q7'").toString(), "20.25");
    EXPECT_EQ(base->scalar("SELECT Dxcc FROM Prefijos WHERE Prefijo = 'AM9'").toString(), "EA");
    // A fresh search has to find the new country through the row Q7Z, not just the state left by
    // the entry.
    estado.BuscaPaisIndicativo(u"Q7ZZ");
    ASSERT_TRUE(estado.TablaDxcc());
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "Q7");
}

TEST_F(AltaPais, PrefijoQueNoEsElComienzoReabreConLoEscrito) {
    estado.BuscaPaisIndicativo(u"Q0QQ");
    AlAbrir<FAltaPais>([](FAltaPais& d) {
        Rellena(d, {"X5", "QUIMERA", "Q0", "EU", "14", "27"});
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
        // Armed after the click and inside the first action: earlier it could take the dialog
        // still open, and later would be too late, as the second one opens once this action
        // returns.
        AlAbrir<FAltaPais>([](FAltaPais& d2) {
            EXPECT_EQ(d2.Prefijo->text(), "X5");
            EXPECT_EQ(d2.Pais->text(), "QUIMERA");
            // Only the prefix is corrected; the other boxes must have kept their text for this
            // second Aceptar to succeed.
            d2.Prefijo->setText("Q0");
            QTest::mouseClick(d2.Aceptar, Qt::LeftButton);
        });
    });
    BoxScript guion;
    EXPECT_TRUE(VerificaPaisNuevo("Q0QQ", estado));
    ASSERT_GE(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].text, "El Prefijo de indicativo no se corresponde con el del nuevo pais");
    EXPECT_EQ(guion.boxes()[0].title, "VERIFICAR PREFIJO");
    EXPECT_EQ(Filas("Dxcc"), 2);
}

// Reopened by a prefix that does not match, its close button ends it with
// nothing added (it used to reopen it again and again).
TEST_F(AltaPais, ReabiertaPorElPrefijoSeCierraSinDarDeAlta) {
    estado.BuscaPaisIndicativo(u"Q0QQ");
    int vistas = 0;
    AlAbrir<FAltaPais>([&](FAltaPais& d) {
        ++vistas;
        Rellena(d, {"X5", "QUIMERA", "Q0", "EU", "14", "27"});
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
        AlAbrir<FAltaPais>([&](FAltaPais& d2) {
            ++vistas;
            // Closes the window itself instead of pressing Cancelar, so this path is covered too.
            d2.close();
        });
    });
    BoxScript guion;
    EXPECT_FALSE(VerificaPaisNuevo("Q0QQ", estado));
    // Exactly two openings and one box: a third opening would mean that closing was taken as
    // another mismatch.
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(guion.texts(), QStringList{"El Prefijo de indicativo no se corresponde con el del nuevo pais"});
    EXPECT_EQ(Filas("Dxcc"), 1);
}

TEST_F(AltaPais, ComprobacionesDeAceptar) {
    const QStringList bien = {"Q0", "QUIMERA", "Q0", "EU", "14", "27"};
    // Copies the good values with box `i` replaced, adding blanks when the list is too short:
    // con(7, "180") grows it from 6 to 8 values, with 6 blank and 7 set.
    auto con = [&](int i, const QString& v) {
        QStringList d = bien;
        while (d.size() <= i) d << QString();
        d[i] = v;
        return d;
    };
    // `caja` is the box that must have the focus after a refusal, -1 when the data is accepted.
    // The limits are inclusive: 90 and -180 pass, 90.5 and -180.5 do not. AM is refused because it
    // is already in Prefijos, and EA because the country exists.
    const struct {
        QStringList datos;
        const char* mensaje;  // nullptr: accepted
        const char* titulo;
        int caja;
    } casos[] = {
        {con(4, "  "), "Este campo no se puede dejar en blanco", "VERIFICAR CAMPO", 4},
        {con(0, ""), "Este campo no se puede dejar en blanco", "VERIFICAR CAMPO", 0},
        {con(6, "90.5"), "La Latitud debe estar entre los márgenes de -90 y +90 grados", "VERIFICAR LATITUD",
         6},
        {con(7, "-180.5"), "La Longitud debe estar entre los márgenes de -180 y +180 grados",
         "VERIFICAR LATITUD", 7},
        {con(0, "AM"), "El PREFIJO del nuevo Pais ya existe", "VERIFICAR PREFIJO", 0},
        {{"EA", "SPAIN", "EA", "EU", "14", "37"}, "El Pais ya existe", "VERIFICAR PAIS", 0},
        {con(6, "90"), nullptr, nullptr, -1},
        {con(6, "-90"), nullptr, nullptr, -1},
        {con(7, "180"), nullptr, nullptr, -1},
        {con(7, "-180"), nullptr, nullptr, -1},
    };
    // The dialog is built directly and shown without blocking, so no action is armed. Four cases
    // are accepted with the same key Q0, which works only because accepting writes no row; the
    // rows come from VerificaPaisNuevo.
    for (const auto& c : casos) {
        FAltaPais d(*base, QStringLiteral("Q0QQ"));
        d.show();
        Rellena(d, c.datos);
        BoxScript guion;
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
        const QList<QLineEdit*> cajas = {d.Prefijo, d.Pais, d.Dxcc,    d.Continente,
                                         d.Waz,     d.Itu,  d.Latitud, d.Longitud};
        if (!c.mensaje) {
            EXPECT_TRUE(d.PaisNuevoAceptado()) << c.datos.join(",").toStdString();
            EXPECT_TRUE(guion.boxes().isEmpty());
            continue;
        }
        EXPECT_FALSE(d.PaisNuevoAceptado()) << c.mensaje;
        ASSERT_EQ(guion.boxes().size(), 1) << c.mensaje;
        EXPECT_EQ(guion.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(guion.boxes()[0].title, QString::fromLatin1(c.titulo));
        // focusWidget() gives the box chosen within the dialog even if the window is not the
        // active one, so the check does not depend on the desktop.
        EXPECT_EQ(d.focusWidget(), cajas[c.caja]) << c.mensaje;
    }
    // A blank latitude is stored as "0"; a text that is no number is refused.
    FAltaPais d(*base, QStringLiteral("Q0QQ"));
    d.show();
    Rellena(d, con(6, "abc"));
    BoxScript guion;
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    EXPECT_FALSE(d.PaisNuevoAceptado());
    EXPECT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(d.focusWidget(), d.Latitud);
}

// The other answer to the question in the AM9X case above: the dialog is not accepted and goes
// back to the prefix.
TEST_F(AltaPais, PrefijoMasDeUnPaisExistenteRespondidoNo) {
    FAltaPais d(*base, QStringLiteral("AM9X"));
    d.show();
    Rellena(d, {"AM9", "SPAIN", "EA", "EU", "14", "37"});
    BoxScript guion;
    guion.answer(Answer::No);
    QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    EXPECT_FALSE(d.PaisNuevoAceptado());
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "INFORMACION");
    EXPECT_EQ(guion.boxes()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(d.focusWidget(), d.Prefijo);
}

TEST_F(AltaPais, EnterPasaALaCajaSiguienteYMayusculas) {
    FAltaPais d(*base, QStringLiteral("Q0QQ"));
    d.show();
    d.activateWindow();
    d.Prefijo->setFocus();
    QTest::keyClicks(d.Prefijo, "q0");
    QTest::keyClick(d.Prefijo, Qt::Key_Return);
    EXPECT_EQ(d.Prefijo->text(), "Q0");
    EXPECT_EQ(d.focusWidget(), d.Pais);
    // Enter in the last box wraps round to the first, and the dialog must stay open: Enter does
    // not act as Aceptar.
    d.Longitud->setFocus();
    QTest::keyClick(d.Longitud, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.Prefijo);
    EXPECT_TRUE(d.isVisible());
}

// --- ambiguous prefixes ---

class PrefijoAmbiguoTest : public ::testing::Test {
protected:
    // Three countries share VP8. VP8-O and VP8-O2 lead to the same one, so a list without repeats
    // has three names for these five prefix rows.
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("Paises.Mdb"));
        base = test::CreaBasePaisesVacia(ruta);
        test::AnadePais(*base, QStringLiteral("VP8"), QStringLiteral("Falkland Is."));
        test::AnadePais(*base, QStringLiteral("VP8/G"), QStringLiteral("South Georgia"));
        test::AnadePais(*base, QStringLiteral("VP8/O"), QStringLiteral("South Orkney"));
        test::AnadePrefijo(*base, QStringLiteral("VP8"), QStringLiteral("VP8"));
        test::AnadePrefijo(*base, QStringLiteral("VP8-G"), QStringLiteral("VP8/G"));
        test::AnadePrefijo(*base, QStringLiteral("VP8-O"), QStringLiteral("VP8/O"));
        test::AnadePrefijo(*base, QStringLiteral("VP8-O2"), QStringLiteral("VP8/O"));
        test::AnadePrefijo(*base, QStringLiteral("VP8F"), QStringLiteral("VP8"));
        // The pending choice outlives a test, so one left by an earlier test would be taken up by
        // this one.
        LimpiaCachePrefijo();
    }
    void TearDown() override { LimpiaCachePrefijo(); }

    // Opens the dialog for `indicativo`, clicks row `fila` and ends with Aceptar or Cancelar. A
    // negative `fila` clicks no row; any other must be a row of the list, as item() gives null
    // past the end.
    void Elige(const QString& indicativo, int fila, bool acepta = true) {
        AlAbrir<SelPaisMismoPrefijo>([fila, acepta](SelPaisMismoPrefijo& d) {
            if (fila >= 0) {
                auto* item = d.ListaPaisesMismoPrefijo->item(fila);
                // A list view takes its mouse events in the viewport, and visualItemRect() is in
                // the viewport's coordinates.
                QTest::mouseClick(d.ListaPaisesMismoPrefijo->viewport(), Qt::LeftButton, {},
                                  d.ListaPaisesMismoPrefijo->visualItemRect(item).center());
            }
            QTest::mouseClick(acepta ? d.Aceptar : d.Cancelar, Qt::LeftButton);
        });
        CompruebaPrefijoAmbiguo(ruta, indicativo);
    }

    // Gives an empty text when the prefix has no row, which the tests use to check that it is
    // gone.
    QString DxccDe(const QString& prefijo) {
        return base->scalar(QStringLiteral("SELECT Dxcc FROM Prefijos WHERE Prefijo = ?"), {prefijo})
            .toString();
    }

    test::TempFolder carpeta;
    QString ruta;
    std::shared_ptr<db::Database> base;
};

TEST_F(PrefijoAmbiguoTest, ListaCadaPaisUnaVezYGuardaLaEleccion) {
    QStringList nombres;
    AlAbrir<SelPaisMismoPrefijo>([&](SelPaisMismoPrefijo& d) {
        for (int i = 0; i < d.ListaPaisesMismoPrefijo->count(); ++i)
            nombres << d.ListaPaisesMismoPrefijo->item(i)->text();
        EXPECT_TRUE(
            d.Label1->text().startsWith("NO se ha podido determinar el País de la estación VP8ABC ya que"));
        EXPECT_FALSE(d.ListaPrefijos->isVisible());
        // Aceptar without a choice beeps and asks for one.
        BoxScript guion;
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
        EXPECT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].kind, ui::RecordedBox::Kind::Beep);
        EXPECT_TRUE(d.Label2->isVisible());
        EXPECT_TRUE(d.isVisible());
        // Row 1 is South Georgia, whose key is VP8/G.
        auto* item = d.ListaPaisesMismoPrefijo->item(1);
        QTest::mouseClick(d.ListaPaisesMismoPrefijo->viewport(), Qt::LeftButton, {},
                          d.ListaPaisesMismoPrefijo->visualItemRect(item).center());
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    });
    CompruebaPrefijoAmbiguo(ruta, "VP8ABC");
    EXPECT_EQ(nombres, (QStringList{"Falkland Is.", "South Georgia", "South Orkney"}));
    // The choice is saved as a prefix row holding the whole callsign.
    EXPECT_EQ(DxccDe("VP8ABC"), "VP8/G");
    EXPECT_EQ(PrefijoAmbiguo().DxccProvisional, "VP8/G");
    EXPECT_EQ(PrefijoAmbiguo().IndicativoProvisional, "VP8ABC");

    // A separate state opened from the path shows that the row is in the file, and that the full
    // callsign wins over the shorter VP8, which would give Falkland Is.
    EstadoPaises estado;
    estado.AbreBasePaises(ruta);
    estado.BuscaPaisIndicativo(u"VP8ABC");
    ASSERT_TRUE(estado.TablaDxcc());
    EXPECT_EQ(estado.TablaDxcc()->Dxcc, "VP8/G");

    // Cancelling the entry removes exactly that row.
    BorraPrefijoProvisional(ruta);
    EXPECT_TRUE(DxccDe("VP8ABC").isEmpty());
    EXPECT_EQ(base->scalar("SELECT count(*) FROM Prefijos").toLongLong(), 5);
}

TEST_F(PrefijoAmbiguoTest, SinDialogo) {
    test::AnadePrefijo(*base, QStringLiteral("VP8XYZ"), QStringLiteral("VP8/O"));
    // A leftover value, to show that a check clears it even when no dialog opens.
    PrefijoAmbiguo().DxccProvisional = QStringLiteral("K");
    BoxScript guion;
    CompruebaPrefijoAmbiguo(ruta, "VP8XYZ");  // has a row of its own
    EXPECT_EQ(PrefijoAmbiguo().IndicativoPendiente, "");
    CompruebaPrefijoAmbiguo(ruta, "VP8-XYZ");  // a hyphen
    CompruebaPrefijoAmbiguo(ruta, "EA4ABC");   // no ambiguous prefix
    EXPECT_EQ(PrefijoAmbiguo().DxccProvisional, "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrefijoAmbiguoTest, ComodinesEscritosNoCoincidenConOtrosPrefijos) {
    // "V_8" and "VP%" would match "VP8-..." as patterns.
    for (const char* c : {"V_8AB", "VP%AB", "VP*", "V?8", "V#8", "VP[8"}) {
        BoxScript guion;
        CompruebaPrefijoAmbiguo(ruta, QString::fromLatin1(c));
        EXPECT_EQ(PrefijoAmbiguo().IndicativoPendiente, "") << c;
    }
    // Now a stored prefix really begins with V_8, so the dialog opens. Taken as a wildcard, the
    // underscore would also match VP8-G and VP8-O and add their countries to the single name
    // expected.
    test::AnadePrefijo(*base, QStringLiteral("V_8-X"), QStringLiteral("VP8"));
    QStringList nombres;
    AlAbrir<SelPaisMismoPrefijo>([&](SelPaisMismoPrefijo& d) {
        for (int i = 0; i < d.ListaPaisesMismoPrefijo->count(); ++i)
            nombres << d.ListaPaisesMismoPrefijo->item(i)->text();
        QTest::mouseClick(d.Cancelar, Qt::LeftButton);
    });
    CompruebaPrefijoAmbiguo(ruta, "V_8AB");
    EXPECT_EQ(nombres, QStringList{"Falkland Is."});
}

TEST_F(PrefijoAmbiguoTest, OtroIndicativoBorraLaFilaPendiente) {
    Elige("VP8ABC", 2);
    EXPECT_EQ(DxccDe("VP8ABC"), "VP8/O");
    // Checking another callsign first drops the row still pending for VP8ABC, so an abandoned
    // entry leaves nothing behind.
    Elige("VP8DEF", 0);
    EXPECT_TRUE(DxccDe("VP8ABC").isEmpty());
    EXPECT_EQ(DxccDe("VP8DEF"), "VP8");
    // Accepting the QSO keeps the row; a later check finds it as its own.
    LimpiaCachePrefijo();
    // With the pending choice forgotten, VP8DEF is an ordinary row: no dialog opens and
    // BorraPrefijoProvisional has nothing to remove.
    CompruebaPrefijoAmbiguo(ruta, "VP8DEF");
    BorraPrefijoProvisional(ruta);
    EXPECT_EQ(DxccDe("VP8DEF"), "VP8");
}

TEST_F(PrefijoAmbiguoTest, CancelarNoGuardaNada) {
    // A country is selected before Cancelar, so the selection alone must not be saved.
    Elige("VP8ABC", 1, false);
    EXPECT_TRUE(DxccDe("VP8ABC").isEmpty());
    EXPECT_EQ(PrefijoAmbiguo().PrefijoPendiente, "");
    EXPECT_EQ(PrefijoAmbiguo().IndicativoPendiente, "");
}

}  // namespace
