// The underlined letters of the large windows, in each state of their panels:
// Alt with the letter presses the one control it belongs to while that
// control is enabled, and does nothing at all while it is disabled, not even
// type the letter into the box that has the focus.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <map>
#include <memory>

#include "VentanasSuite.h"
#include "contest/ventana/FLogConcurso.h"
#include "qso/libro/FLibroG.h"
#include "qso/nucleo/RegistroQso.h"

namespace prueba_teclas_acceso {

using namespace bv;

// Takes the press a shortcut gives a button, so the button does not act.
class Interceptor : public QObject {
public:
    // Installed on the application, the filter sees each event before its receiver does. The
    // destructor takes it off again, so it works only while the object lives.
    explicit Interceptor(QWidget* ventana) : ventana_(ventana) { qApp->installEventFilter(this); }
    ~Interceptor() override { qApp->removeEventFilter(this); }
    QStringList pulsados;
    bool ambiguo = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Shortcut) return false;
        auto* b = qobject_cast<QAbstractButton*>(o);
        // Buttons of other windows still get their presses.
        if (!b || b->window() != ventana_) return false;
        pulsados << b->objectName();
        // Qt marks the event ambiguous when several enabled controls claim the same key. One such
        // event keeps the flag set for the rest of this object's life.
        ambiguo = ambiguo || static_cast<QShortcutEvent*>(e)->isAmbiguous();
        return true;
    }

private:
    QWidget* ventana_;
};

QChar Letra(const QAbstractButton* b) {
    // A caption "&Altas" gives Alt+A, whose key code is that of the capital 'A'. A caption with no
    // underlined letter gives an empty sequence, and so a null QChar.
    const QKeySequence k = QKeySequence::mnemonic(b->text());
    return k.isEmpty() ? QChar() : QChar(k[0].key());
}

bool EsVentanaQso(const QString& ventana) {
    return ventana == QLatin1String("FQsos") || ventana == QLatin1String("FLibroG") ||
           ventana == QLatin1String("FLogConcurso");
}

// The letters the QSO windows' keyboard maps give to the station panels.
QString Reservada(const QString& ventana, QChar letra) {
    // An empty answer sends the caller back to counting the enabled buttons that underline the
    // letter.
    if (!EsVentanaQso(ventana)) return {};
    switch (letra.unicode()) {
        case 'O': return QStringLiteral("ClusterON");
        case 'F': return QStringLiteral("ClusterOFF");
        case 'T': return QStringLiteral("CatBoton(35)");
        case 'R': return QStringLiteral("CatBoton(36)");
        default: return {};
    }
}

// Two enabled controls with one letter: the one the window lists first.
const std::map<std::pair<QString, QChar>, QString> kPrimero = {
    {{QStringLiteral("FQsos"), QLatin1Char('A')}, QStringLiteral("Aceptar")},
};

class TeclasAcceso : public ventanastest::VentanasSuite {};

TEST_P(TeclasAcceso, CadaLetraSubrayadaPulsaSuControlYSoloHabilitado) {
    const ventanastest::Caso& caso = GetParam();
    const QString nombre = QString::fromLatin1(caso.ventana);
    QWidget* ventana = Abre(nombre);
    ASSERT_NE(ventana, nullptr) << script.texts().join(QLatin1Char('|')).toStdString();
    // The states run in order on the same window, so each step starts from what the previous one
    // left.
    for (const ventanastest::Estado& e : caso.estados) {
        SCOPED_TRACE(e.nombre);
        if (e.paso) e.paso(ventana);
        // A fatal assertion inside the step returns only from the step, so the test has to stop
        // here by itself.
        if (HasFatalFailure()) return;
        QApplication::processEvents();
        std::map<QChar, QList<QAbstractButton*>> porLetra;
        for (QAbstractButton* b : ventana->findChildren<QAbstractButton*>()) {
            if (b->window() != ventana || !b->isVisible()) continue;
            const QChar l = Letra(b);
            // Disabled buttons are kept too: a letter that only they underline must press nothing.
            if (!l.isNull()) porLetra[l] << b;
        }
        // With no letters the loop below would pass without testing anything.
        ASSERT_FALSE(porLetra.empty());
        for (const auto& [letra, botones] : porLetra) {
            SCOPED_TRACE(QStringLiteral("Alt+%1").arg(letra).toStdString());
            // Worked out afresh for each letter, because a reserved key can really click its
            // control and change what is enabled.
            QStringList habilitados;
            for (auto* b : botones)
                if (b->isEnabled()) habilitados << b->objectName();
            // Who should take the key.
            QString esperado;
            const QString reservada = Reservada(nombre, letra);
            std::unique_ptr<QSignalSpy> clicks;
            if (!reservada.isEmpty()) {
                auto* control = ventana->findChild<QAbstractButton*>(reservada);
                // A reserved letter goes before any button that underlines it. If its control is
                // disabled or absent, nothing at all is expected.
                if (control && control->isEnabled()) esperado = reservada;
                // The interceptor sees only shortcut events. A reserved key that reaches its
                // control as a click is counted by this spy instead.
                if (control) clicks = std::make_unique<QSignalSpy>(control, &QAbstractButton::clicked);
            } else if (habilitados.size() == 1) {
                esperado = habilitados.front();
            } else if (habilitados.size() > 1) {
                const auto par = kPrimero.find({nombre, letra});
                // Two enabled buttons with one letter fail the test unless kPrimero names the one
                // that wins, as it does for A in FQsos.
                ASSERT_NE(par, kPrimero.end()) << "sin orden para " << habilitados.join(QStringLiteral(", ")).toStdString();
                esperado = par->second;
            }
            Interceptor interceptor(ventana);
            QWidget* foco = QApplication::focusWidget();
            auto* caja = qobject_cast<QLineEdit*>(foco);
            const QString antes = caja ? caja->text() : QString();
            // The cast holds because Qt's key codes for the plain capital letters are their
            // character codes, 'A' being 0x41.
            ventanastest::Tecla(ventana, static_cast<Qt::Key>(letra.unicode()), Qt::AltModifier);
            QStringList pulsados = interceptor.pulsados;
            if (clicks && !clicks->isEmpty()) pulsados << reservada;
            EXPECT_EQ(pulsados, esperado.isEmpty() ? QStringList() : QStringList{esperado})
                << "pulsados: " << pulsados.join(QStringLiteral(", ")).toStdString();
            EXPECT_FALSE(interceptor.ambiguo);
            // The text is compared only if the focus stayed in the same box.
            if (caja && QApplication::focusWidget() == caja) EXPECT_EQ(caja->text(), antes);
        }
    }
}

// The keys pressed for real, as the window system gives them.
void AltDelSistema(QWidget* ventana, Qt::Key k) {
    // windowHandle() is null until the native window exists, so the window must have been shown
    // before.
    QTest::keyClick(ventana->windowHandle(), k, Qt::AltModifier);
    QApplication::processEvents();
}

TEST_F(TeclasAcceso, AltSCierraElLibroYAltIAbreLosContactosDelConcurso) {
    // The QPointer turns null if closing deletes the window, and the wait below takes that as
    // closed too.
    QPointer<QWidget> libro = Abre(QStringLiteral("FLibroG"));
    ASSERT_FALSE(libro.isNull());
    AltDelSistema(libro, Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitFor([&] { return libro.isNull() || !libro->isVisible(); }, 3000));
    EXPECT_TRUE(principal.isVisible());

    QWidget* concursos = Abre(QStringLiteral("FConcursos"));
    ASSERT_NE(concursos, nullptr);
    QTest::mouseClick(v->ConsultaReg, Qt::LeftButton);
    v->Combo1->setCurrentIndex(v->Combo1->findData(1));
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    ASSERT_TRUE(v->Amplia->isEnabled());
    AltDelSistema(concursos, Qt::Key_I);
    // The contacts open in a top-level window of their own, so it is looked for by class.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<concursos::FLogConcurso*>(w) && w->isVisible()) return true;
            return false;
        },
        3000));
}

// The logbook's cluster button has no underlined letter; Alt+O is its key.
TEST_F(TeclasAcceso, AltOYAltFEntranYSalenDelClusterEnElLibro) {
    auto* libro = qobject_cast<qso::FLibroG*>(Abre(QStringLiteral("FLibroG")));
    ASSERT_NE(libro, nullptr);
    ASSERT_TRUE(libro->ClusterON->isEnabled());
    AltDelSistema(libro, Qt::Key_O);
    // Alt+F needs the state that Alt+O leaves, so the order of the two keys matters.
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    ASSERT_TRUE(libro->ClusterOFF->isEnabled());
    AltDelSistema(libro, Qt::Key_F);
    EXPECT_TRUE(QTest::qWaitFor([] { return qso::Qso().EstadoEntrada.isEmpty(); }, 3000));
}

// Only the TEST_P runs once per case. The TEST_F tests run once and have no parameter, so they
// must not call GetParam().
INSTANTIATE_TEST_SUITE_P(Ventanas, TeclasAcceso, ::testing::ValuesIn(ventanastest::Casos()),
                         ventanastest::NombreCaso);

}  // namespace prueba_teclas_acceso
