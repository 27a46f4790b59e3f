// Every window the main menu opens, as it opens it on a fresh installation:
// no letter is underlined twice among the controls it shows enabled, so Alt
// with any letter reaches the one control that can take it. (A command and
// its disabled counterpart, Altas and Aceptar, may share one, and so may the
// few pairs whose captions give the letter twice, listed below.)

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <map>

#include "VentanasSuite.h"
#include "shell/ventana/Ventanas.h"
#include "support/Rotulos.h"

namespace prueba_teclas_unicas {

using namespace bv;

// The captions are the system's own: in the label designers "&Editar Fuente"
// and "&Eliminar" (the caption of Insertar while the chosen element is on the
// label) both underline the E, so Alt+E goes from one to the other.
struct Escrita {
    const char* ventana;
    QChar letra;
    QStringList controles;  // as the window lists them
};
const Escrita kEscritas[] = {
    {"Etiqueta", QLatin1Char('E'), {"EditarFuente «&Editar Fuente»", "Insertar «&Eliminar»"}},
    {"EtiqQSLvQSO", QLatin1Char('E'), {"EditarFuente «&Editar Fuente»", "Insertar «&Eliminar»"}},
    {"EtiqDirec", QLatin1Char('E'), {"EditarFuente «&Editar Fuente»", "Insertar «&Eliminar»"}},
    {"EtiqVQso", QLatin1Char('E'), {"EditarFuente «&Editar Fuente»", "Insertar «&Eliminar»"}},
};

bool EsEscrita(const QWidget* ventana, QChar letra, QStringList controles) {
    controles.sort();
    for (const Escrita& e : kEscritas)
        if (ventana->objectName() == QLatin1String(e.ventana) && letra == e.letra && controles == e.controles)
            return true;
    return false;
}

// The letters shown twice among the enabled controls of `ventana`, one line
// each: "Alt+X: a, b".
QStringList Repetidas(QWidget* ventana) {
    QStringList repetidas;
    for (const auto& [letra, controles] : test::LetrasSubrayadas(ventana))
        if (controles.size() > 1 && !EsEscrita(ventana, letra, controles))
            repetidas << QStringLiteral("%1: Alt+%2: %3")
                             .arg(ventana->objectName(), QString(letra), controles.join(QStringLiteral(", ")));
    return repetidas;
}

class TeclasUnicas : public ventanastest::VentanasSuite {};

TEST_P(TeclasUnicas, NingunaLetraSubrayadaDosVecesEntreLosMandosHabilitados) {
    const QString entrada = QString::fromLatin1(GetParam().ventana);
    principal.show();
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) antes.insert(w);
    QStringList repetidas;
    QStringList vistas;
    bool mirada = false;
    auto mira = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || antes.contains(w) || w->objectName().isEmpty()) continue;
            mirada = true;
            vistas << w->objectName();
            repetidas << Repetidas(w);
        }
    };
    // A modal window runs its own loop: it is looked at, then closed, from inside.
    QTimer reloj;
    QElapsedTimer plazo;
    plazo.start();
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !antes.contains(modal) && modal->isVisible()) {
            if (!mirada) mira();
            modal->close();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        } else if (plazo.hasExpired(20000) && modal) {
            ADD_FAILURE() << "una ventana modal no se cierra";
            modal->close();
        }
    });
    reloj.start(20);
    // The large windows with the flags the menu sets before it opens them.
    bool grande = false;
    for (const ventanastest::Caso& c : ventanastest::Casos()) grande = grande || entrada == QLatin1String(c.ventana);
    if (grande)
        Abre(entrada);
    else
        shell::AbreEntrada(entrada, &principal);
    reloj.stop();
    // A window loaded in place of the menu: looked at once its first activation has set its commands.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !antes.contains(w) && !w->objectName().isEmpty())
            EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    QApplication::processEvents();
    if (!mirada) mira();
    EXPECT_TRUE(repetidas.isEmpty()) << vistas.join(QLatin1Char(' ')).toStdString() << "\n"
                                     << repetidas.join(QLatin1Char('\n')).toStdString();
}

std::vector<ventanastest::Caso> Entradas() {
    std::vector<ventanastest::Caso> casos;
    for (const char* e : {shell::entrada::FEstaciones, shell::entrada::FQsos, shell::entrada::FLibroG,
                          shell::entrada::FConcursos, shell::entrada::FPaises, shell::entrada::QslBmp,
                          shell::entrada::FLocator, shell::entrada::ImporLog, shell::entrada::FQslUser,
                          shell::entrada::CopiaSeg, shell::entrada::ActEstad, shell::entrada::RepRnum,
                          shell::entrada::EtiqQSLvQSO, shell::entrada::Etiqueta, shell::entrada::EtiqDirec,
                          shell::entrada::EtiqVQso, shell::entrada::Imetiqsl, shell::entrada::SelBases})
        casos.push_back({e, {}});
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Menu, TeclasUnicas, ::testing::ValuesIn(Entradas()), ventanastest::NombreCaso);

}  // namespace prueba_teclas_unicas
