// The contest logging window on the screen it is run on (the tests run on
// screens of 1280 x 1024, 1600 x 1000 and 1366 x 768): every caption whole
// and in sight, only the box with the focus painted as the current one, and
// every control on the screen after a modification and a cluster mode.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "PruebaLog.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/db/Database.h"
#include "support/Rotulos.h"

namespace prueba_pantallaconcurso {

using bv::concursos::FLogConcurso;
using Fila = bv::concursostest::Fila;

const Fila kHf{{"ModoConcurso", "CW"},      {"FechaInicio", QDate(2024, 5, 4)}, {"HoraInicio", "00:00"},
               {"FechaFinal", QDate(2024, 5, 5)}, {"HoraFinal", "23:59"},       {"Categoria", "SO"},
               {"LocatorConcurso", "IN80DO"}, {"Banda4", "SI"}, {"Banda6", "SI"}, {"Modo1", "SI"}, {"Modo4", "SI"}};

class PantallaConcurso : public bv::concursostest::VentanaLogConcurso {
public:
    PantallaConcurso() : VentanaLogConcurso(QDateTime(QDate(2024, 5, 4), QTime(15, 0, 0))) {}
    void TearDown() override {
        CierraLogs();
        VentanaLogConcurso::TearDown();
    }
};

TEST_F(PantallaConcurso, RotulosEnterosYUnaSolaCajaActual) {
    const QSize pantalla = QGuiApplication::primaryScreen()->size();
    AnadeConcurso(1, QStringLiteral("HF PRUEBA"), QStringLiteral("2024"), kHf);
    FLogConcurso* f = ActivaLog(1, QStringLiteral("HF PRUEBA"));
    ASSERT_NE(f, nullptr) << script.texts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    const QString tamano = QStringLiteral("%1x%2").arg(pantalla.width()).arg(pantalla.height());
    bv::test::Captura(f, QStringLiteral("concurso-") + tamano);
    const QStringList cortados = bv::test::RotulosCortados(f);
    EXPECT_TRUE(cortados.isEmpty()) << tamano.toStdString() << "\n" << cortados.join(QLatin1Char('\n')).toStdString();
    // The new line of the first activation: its callsign is the current box.
    auto actual = [&] {
        const QStringList marcadas = bv::test::CajasMarcadas(f);
        const QWidget* foco = f->focusWidget();
        EXPECT_LE(marcadas.size(), 1) << marcadas.join(QLatin1Char(' ')).toStdString();
        if (!marcadas.isEmpty())
            EXPECT_EQ(marcadas.first().toStdString(), foco ? foco->objectName().toStdString() : std::string());
    };
    actual();
    auto pulsa = [&](Qt::Key k) {
        QWidget* foco = f->focusWidget();
        QTest::keyClick(foco ? foco : f, k);
        QApplication::processEvents();
    };
    QTest::keyClicks(f->focusWidget(), QStringLiteral("EA1AAA"));
    pulsa(Qt::Key_Return);
    actual();
    QTest::keyClicks(f->focusWidget(), QStringLiteral("001"));
    pulsa(Qt::Key_F12);  // refused: the points are asked for
    actual();
    pulsa(Qt::Key_Up);  // back to browsing: the active line's date has the focus
    EXPECT_EQ(bv::test::CajasMarcadas(f), QStringList{QStringLiteral("FechaQso(0)")});
    pulsa(Qt::Key_Down);
    actual();
    Reposa(f);
    QApplication::processEvents();
    actual();
}

// The captions the window's panels carry, each over its control.
TEST_F(PantallaConcurso, RotulosDeLaVentanaSobreSusControles) {
    AnadeConcurso(1, QStringLiteral("HF PRUEBA"), QStringLiteral("2024"), kHf);
    FLogConcurso* f = ActivaLog(1, QStringLiteral("HF PRUEBA"));
    ASSERT_NE(f, nullptr) << script.texts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    EXPECT_EQ(f->Volver->text(), QStringLiteral("FIN"));
    EXPECT_EQ(f->FrameBanda->title(), QStringLiteral("BANDA MHz"));
    EXPECT_EQ(f->FrameQsoVia->title(), QStringLiteral("Vía QSO y SATÉLITE"));
    EXPECT_EQ(f->MarcaNoEnviaQsl->text(), QStringLiteral("NO enviar QSL si la estación activa una REFERENCIA"));
    auto encima = [](QWidget* marco, const QString& texto, QWidget* control) {
        const QRect c(control->mapTo(control->window(), QPoint()), control->size());
        for (QLabel* l : marco->findChildren<QLabel*>()) {
            const QRect r(l->mapTo(l->window(), QPoint()), l->size());
            if (l->text() == texto && r.left() < c.right() && c.left() < r.right() && r.bottom() <= c.top())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(encima(f->FrameQsoVia, QStringLiteral("Vía QSO"), f->ListaBandasModos(9)));
    EXPECT_TRUE(encima(f->FrameQsoVia, QStringLiteral("Satélite"), f->ListaBandasModos(10)));
    EXPECT_TRUE(encima(f->FrameLista, QStringLiteral("Dup"), f->CajaActual(bv::concursos::ColumnaLinea::Duplicado)));
    const struct {
        const char* control;
        const char* texto;
    } rotor[] = {{"CatDisplay(3)", "ESTACIÓN a"}, {"CatDisplay(4)", "KM"}, {"CatDisplay(5)", "Rumbo"}};
    for (const auto& r : rotor) {
        auto* caja = f->findChild<QLineEdit*>(QLatin1String(r.control));
        ASSERT_NE(caja, nullptr) << r.control;
        EXPECT_EQ(caja->text(), QString::fromUtf8(r.texto)) << r.control;
    }
}

// The window's height and the least height its rows ask for.
struct Alto {
    int ventana = 0;
    int filas = 0;
};

Alto AltoDe(FLogConcurso* f) {
    QApplication::processEvents();
    return {f->height(), f->layout()->minimumSize().height()};
}

// Every control shown lies whole on the screen and inside the window, which
// scrolls nothing; the window is no taller than it was when it opened, and
// its rows ask for no more height than they did then: a window frame taller
// than the test's leaves them on the screen as well.
void TodoEnPantalla(FLogConcurso* f, const char* paso, Alto inicial) {
    SCOPED_TRACE(paso);
    QApplication::processEvents();
    QTest::qWait(0);
    QApplication::processEvents();
    const QRect pantalla = f->screen()->availableGeometry();
    bv::test::Captura(f, QStringLiteral("concurso-%1x%2-%3")
                             .arg(pantalla.width())
                             .arg(pantalla.height())
                             .arg(QString::fromUtf8(paso).replace(u' ', u'-')));
    EXPECT_LE(f->height(), inicial.ventana);
    EXPECT_LE(f->layout()->minimumSize().height(), inicial.filas);
    const QStringList fuera = bv::test::FueraDePantalla(f);
    EXPECT_TRUE(fuera.isEmpty()) << fuera.join(QLatin1Char('\n')).toStdString();
    for (const char* nombre : {"PanelBrujula", "CatBoton(0)", "CatBoton(11)", "CatDisplay(0)"}) {
        auto* w = f->findChild<QWidget*>(QLatin1String(nombre));
        ASSERT_NE(w, nullptr) << nombre;
    }
}

TEST_F(PantallaConcurso, TodoEnPantallaTrasModificarYElModoCluster) {
    // Run on the screens it is laid out for (see CMakeLists.txt), not on the default small one.
    const QSize disponible = QGuiApplication::primaryScreen()->size();
    if (disponible.width() < 1280 || disponible.height() < 768) GTEST_SKIP() << "a screen smaller than a laptop's";
    AnadeConcurso(1, QStringLiteral("HF PRUEBA"), QStringLiteral("2024"), kHf);
    {
        auto libro = Libro();
        for (int i = 1; i <= 3; ++i)
            libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                                          "Indicativo, Concurso, Edicion, IndicativoPropio, RsEnviado, RsRecibido, "
                                          "Base, NumeralEnviado, NumeralRecibido, PuntosEnviados, PuntosRecibidos) "
                                          "VALUES (?, ?, '10:00', '14', 'CW', ?, 'HF PRUEBA', '2024', 'EA4ZZ', "
                                          "'599', '599', 'FIJA', ?, '005', 1, 1)"),
                           {i, QDate(2024, 5, 4), QStringLiteral("EA1A%1").arg(i), i});
        libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = 3"));
    }
    FLogConcurso* f = ActivaLog(1, QStringLiteral("HF PRUEBA"));
    ASSERT_NE(f, nullptr) << script.texts().join(QStringLiteral(" | ")).toStdString();
    auto pulsa = [&](Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f, k);
        QApplication::processEvents();
    };
    QApplication::processEvents();
    const Alto alto = AltoDe(f);
    TodoEnPantalla(f, "al abrir", alto);
    if (f->EstadoConcurso == QLatin1String("ALTA")) pulsa(Qt::Key_Up);
    TodoEnPantalla(f, "en las líneas", alto);
    pulsa(Qt::Key_F3);
    ASSERT_EQ(f->EstadoConcurso, "MODIFICAR");
    TodoEnPantalla(f, "modificando", alto);
    pulsa(Qt::Key_Escape);
    TodoEnPantalla(f, "tras modificar", alto);
    ASSERT_NE(f->ClusterON, nullptr);
    f->ClusterON->click();
    TodoEnPantalla(f, "en modo cluster", alto);
    f->ClusterOFF->click();
    TodoEnPantalla(f, "tras el modo cluster", alto);
    // A new line and back: the selectors in the card's place and the card again.
    pulsa(Qt::Key_Down);
    pulsa(Qt::Key_Down);
    pulsa(Qt::Key_Down);
    TodoEnPantalla(f, "línea nueva", alto);
    pulsa(Qt::Key_Escape);
    TodoEnPantalla(f, "tras la línea nueva", alto);
}

// The panels that come and go take their place without moving the rest: the
// listing options, the ADIF notes and an earlier QSO with the station; a
// distance of five figures shows whole in either points box.
TEST_F(PantallaConcurso, TodoEnPantallaConLosPanelesQueVanYVienen) {
    const QSize disponible = QGuiApplication::primaryScreen()->size();
    if (disponible.width() < 1280 || disponible.height() < 768)
        GTEST_SKIP() << "a screen smaller than those it is laid out for";
    Fila fila = kHf;
    fila["RepiteEstacion"] = QStringLiteral("NO");  // any earlier QSO is a repeat
    AnadeConcurso(1, QStringLiteral("HF PRUEBA"), QStringLiteral("2024"), fila);
    {
        auto libro = Libro();
        for (int i = 1; i <= 3; ++i)
            libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, "
                               "Indicativo, Concurso, Edicion, IndicativoPropio, RsEnviado, RsRecibido, "
                               "Base, NumeralEnviado, NumeralRecibido, PuntosEnviados, PuntosRecibidos) "
                               "VALUES (?, ?, '10:00', '21', 'SSB', ?, 'HF PRUEBA', '2024', 'EA4ZZ', "
                               "'599', '599', 'FIJA', ?, '005', ?, ?)"),
                {i, QDate(2024, 5, 4), QStringLiteral("EA1A%1").arg(i), i, i == 2 ? 20038 : 1,
                 i == 3 ? 19999 : 1});
        libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = 3"));
    }
    FLogConcurso* f = ActivaLog(1, QStringLiteral("HF PRUEBA"));
    ASSERT_NE(f, nullptr) << script.texts().join(QStringLiteral(" | ")).toStdString();
    QApplication::processEvents();
    const Alto alto = AltoDe(f);
    TodoEnPantalla(f, "al abrir", alto);
    for (int linea = 0; linea < 3; ++linea)
        for (auto columna :
             {bv::concursos::ColumnaLinea::PuntosEnviados, bv::concursos::ColumnaLinea::PuntosRecibidos}) {
            QLineEdit* caja = f->Caja(columna, linea);
            ASSERT_NE(caja, nullptr);
            QStyleOptionFrame o;
            o.initFrom(caja);
            o.lineWidth =
                caja->hasFrame() ? caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, caja) : 0;
            const QRect dentro = caja->style()
                                     ->subElementRect(QStyle::SE_LineEditContents, &o, caja)
                                     .marginsRemoved(caja->textMargins());
            // Two pixels a side are the box's own margin for its caret.
            EXPECT_LE(caja->fontMetrics().horizontalAdvance(caja->text()), dentro.width() - 4)
                << caja->objectName().toStdString() << " \"" << caja->text().toStdString() << "\"";
        }
    auto pulsa = [&](Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == f ? foco : f, k);
        QApplication::processEvents();
    };
    if (f->EstadoConcurso == QLatin1String("ALTA")) pulsa(Qt::Key_Up);

    f->Formato(2)->setChecked(true);
    pulsa(Qt::Key_F8);
    auto* listados = f->findChild<QGroupBox*>(QStringLiteral("TipoDeListas(0)"));
    ASSERT_TRUE(listados && listados->isVisible());
    TodoEnPantalla(f, "listados", alto);
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("AceptarListas(0)")), Qt::LeftButton);
    auto* adif = f->findChild<QWidget*>(QStringLiteral("PanelAdif"));
    ASSERT_TRUE(adif && adif->isVisible());
    TodoEnPantalla(f, "panel ADIF", alto);
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("CancelarAdif")), Qt::LeftButton);
    ASSERT_FALSE(adif->isVisible());
    TodoEnPantalla(f, "tras el panel ADIF", alto);

    // A new line with a station already worked: its earlier QSO and the list of them.
    for (int i = 0; i < 3 && f->EstadoConcurso != QLatin1String("ALTA"); ++i) pulsa(Qt::Key_Down);
    ASSERT_EQ(f->EstadoConcurso, QStringLiteral("ALTA"));
    QTest::keyClicks(f->CajaActual(bv::concursos::ColumnaLinea::Indicativo), QStringLiteral("EA1A2"));
    pulsa(Qt::Key_Return);
    ASSERT_TRUE(f->PanelRepeticion->isVisible()) << script.texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(f->ListaRepeticion->isVisible());
    TodoEnPantalla(f, "QSO anterior", alto);
    EXPECT_TRUE(bv::test::RotulosCortados(f).isEmpty())
        << bv::test::RotulosCortados(f).join(u'\n').toStdString();
    pulsa(Qt::Key_Escape);
    ASSERT_FALSE(f->PanelRepeticion->isVisible());
    TodoEnPantalla(f, "tras el QSO anterior", alto);
}

}  // namespace prueba_pantallaconcurso
