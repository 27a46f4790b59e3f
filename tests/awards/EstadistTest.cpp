// The statistics window through its real widgets, opened from the main
// window as the operator opens it: loading once per opening, the keys, the
// enabling, the help line, the confirmation kinds stored with the award.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "EstadisticaApoyo.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "platform/ui/MessageBox.h"
#include "support/Rotulos.h"

namespace bv::test {
namespace {

using diplomas::Diplomas;
using diplomas::FEstadist;
using diplomas::LugaresEstadist;

TEST(Estadist, CadaAperturaCargaUnaVezYCerrarVuelveALaPrincipal) {
    Estadistica e;
    ASSERT_TRUE(e.Arranca());
    ASSERT_TRUE(e.Abre());
    EXPECT_FALSE(e.z->v.isVisible());
    EXPECT_EQ(e.f->windowTitle(), QStringLiteral("Estadísticas"));
    EXPECT_EQ(e.cargas, 1);
    EXPECT_EQ(e.w<QGroupBox>("PanelInformacion")->title(), QStringLiteral("Paises"));
    EXPECT_EQ(e.w<QPushButton>("AgruparEntidad")->text(), QStringLiteral("&País"));
    EXPECT_EQ(e.w<QLabel>("LabelProceso")->text(), QStringLiteral("Fin Proceso"));
    EXPECT_EQ(e.w<QLineEdit>("EntidadesTrabajadas")->text(), QStringLiteral("0"));
    EXPECT_EQ(e.w<QPushButton>("AgruparEntidad")->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
    EXPECT_EQ(e.w<QPushButton>("Desglosado")->palette().color(QPalette::ButtonText), QColor(192, 192, 192));
    EXPECT_TRUE(e.w<QRadioButton>("SSCheck4")->isVisible());
    EXPECT_TRUE(e.f->BaseLibroAbierta() && e.f->TablaDxcc());
    EXPECT_EQ(bv::test::RotulosCortados(e.f).join(QLatin1Char('\n')).toStdString(), "");

    // A return from a window it opened loads nothing.
    e.f->hide();
    e.f->show();
    QTest::qWait(50);
    EXPECT_EQ(e.cargas, 1);

    const QString libro = Diplomas().BaseLibro;
    e.w<QPushButton>("Volver")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.f.isNull(); }, 5000));
    EXPECT_TRUE(e.z->v.isVisible());
    // The logbook is free again: it can be replaced.
    EXPECT_TRUE(QFile::remove(e.c.file(libro)));
    e.c.Copia(QStringLiteral("BvLXX01"), libro);

    ASSERT_TRUE(e.Abre());  // the main window cleared the guard
    EXPECT_EQ(e.cargas, 2);
}

TEST(Estadist, TeclasDeFunciónSoloSinModificadorYConSuBotonUsable) {
    Estadistica e;
    ASSERT_TRUE(e.Arranca());
    ASSERT_TRUE(e.Abre());
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        QList<int> agrupa;
        int imprime;
    } pasos[] = {
        {Qt::Key_F2, Qt::NoModifier, {2}, 0},      {Qt::Key_F3, Qt::ShiftModifier, {2}, 0},
        {Qt::Key_F3, Qt::NoModifier, {2, 3}, 0},   {Qt::Key_F4, Qt::ControlModifier, {2, 3}, 0},
        {Qt::Key_F4, Qt::NoModifier, {2, 3, 4}, 0}, {Qt::Key_F1, Qt::AltModifier, {2, 3, 4}, 0},
        {Qt::Key_F1, Qt::NoModifier, {2, 3, 4, 1}, 0}, {Qt::Key_F5, Qt::ShiftModifier, {2, 3, 4, 1}, 0},
        {Qt::Key_F5, Qt::NoModifier, {2, 3, 4, 1}, 1},
    };
    for (const auto& p : pasos) {
        e.Pulsa(p.tecla, p.mod);
        EXPECT_EQ(e.agrupa, p.agrupa);
        EXPECT_EQ(e.imprime, p.imprime);
    }
    EXPECT_EQ(e.f->Agrupacion(), 1);
    EXPECT_EQ(e.w<QPushButton>("AgruparEntidad")->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
    EXPECT_EQ(e.w<QPushButton>("AgruparModos")->palette().color(QPalette::ButtonText), QColor(192, 192, 192));

    // While a grouping runs its keys do nothing.
    LugaresEstadist().Agrupa = [&](FEstadist&, int n) {
        e.agrupa << n;
        e.Pulsa(Qt::Key_F2);
        e.Pulsa(Qt::Key_F5);
    };
    e.Pulsa(Qt::Key_F1);
    EXPECT_EQ(e.agrupa, (QList<int>{2, 3, 4, 1, 1}));
    EXPECT_EQ(e.imprime, 1);

    // "Sin Contactar" leaves F2 to F4 without effect; F1 still runs.
    LugaresEstadist().Agrupa = [&](FEstadist&, int n) { e.agrupa << n; };
    e.agrupa.clear();
    e.w<QRadioButton>("SSCheck4")->click();
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F1}) e.Pulsa(k);
    EXPECT_EQ(e.agrupa, (QList<int>{1, 1}));  // the click re-ran the green button, then F1
    EXPECT_EQ(e.f->TipoVista(), 4);
    EXPECT_EQ(e.w<QLabel>("LTrabajadas")->text(), QStringLiteral("NO Contac."));
}

TEST(Estadist, CantabriaSoloAgrupaPorEntidad) {
    Estadistica e(QStringLiteral("Municipios"), QStringLiteral("DIPLOMA COMARCAS DE CANTABRIA"));
    ASSERT_TRUE(e.Arranca());
    ASSERT_TRUE(e.Abre());
    for (const char* n : {"AgruparBandas", "AgruparModos", "Desglosado"}) EXPECT_FALSE(e.w(n)->isEnabled()) << n;
    for (const char* n : {"SSCheck2", "SSCheck3", "SSCheck4"}) EXPECT_FALSE(e.w(n)->isEnabled()) << n;
    EXPECT_TRUE(e.w("SSCheck1")->isEnabled());
    EXPECT_FALSE(e.w<QRadioButton>("SSCheck4")->isVisible());
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) e.Pulsa(k);
    EXPECT_TRUE(e.agrupa.isEmpty());
    e.Pulsa(Qt::Key_F1);
    EXPECT_EQ(e.agrupa, QList<int>{1});
    EXPECT_EQ(e.w<QPushButton>("AgruparEntidad")->text(), QStringLiteral("&Municipio"));
}

TEST(Estadist, UnFiltroParadoEnSuPuertaNoHayDatos) {
    Estadistica e(QStringLiteral("Estaciones"));  // no valid stations
    ASSERT_TRUE(e.Arranca());
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.cargas, 0);
    EXPECT_EQ(e.w<QLabel>("LabelProceso")->text(), QStringLiteral("No hay Datos"));
    EXPECT_EQ(e.w<QLineEdit>("EntidadesConfirmadas")->text(), QStringLiteral("0"));
    EXPECT_EQ(e.f->Lineas()->Cuenta(), 0);
    EXPECT_TRUE(e.w("Volver")->isEnabled());
    e.Pulsa(Qt::Key_F2);  // a grouping on no filter runs nothing of its own
    EXPECT_TRUE(e.agrupa.isEmpty());
    EXPECT_EQ(e.w<QLabel>("LabelProceso")->text(), QStringLiteral("Fin Proceso"));
}

TEST(Estadist, LineaDeAyuda) {
    Estadistica e;
    ASSERT_TRUE(e.Arranca());
    ASSERT_TRUE(e.Abre());
    const struct {
        const char* control;
        const char* texto;
    } casos[] = {
        {"AgruparBandas", " Se obtienen las estadísticas agrupadas por Bandas"},
        {"Log", " Pulsar para acceder a la configuración e impresión de las listas oficiales del Diploma"},
        {"EntidadesTrabajadas", " Presentación del número de QSO' trabajados o confirmados"},
        {"PanelProceso", " Progreso de la obtención de Estadísticas para un proceso determinado"},
        {"SSCheck3", " Selecciona estadísticas de contactos SIN confirmar"},
        {"SSFrame2", ""},
        {"VerMapas", ""},  // sets no text: the line keeps the last one
        {"List1",
         "Estadísticas obtenidas.Pulsar las teclas de <Inicio>, <Fin>,<Re Pág>,<Av Pág y <Flechas> para moverse"},
        {"ConfirmadosLOTW",
         "Estadísticas obtenidas.Pulsar las teclas de <Inicio>, <Fin>,<Re Pág>,<Av Pág y <Flechas> para moverse"},
    };
    auto* mensaje = e.w<QLineEdit>("Mensaje");
    for (const auto& c : casos) {
        QWidget* w = e.w(c.control);
        if (auto* l = qobject_cast<QListWidget*>(w)) w = l->viewport();
        QMouseEvent m(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &m);
        EXPECT_EQ(mensaje->text(), QString::fromUtf8(c.texto)) << c.control;
    }
}

TEST(Estadist, TiposDeConfirmacionCargadosYGuardados) {
    Estadistica e(QStringLiteral("Provincias"), QStringLiteral("DIPLOMA UNO"),
                  QStringLiteral("ConfirmadoPorLOTW, ConfirmadoPorQDure"), {true, false});
    ASSERT_TRUE(e.Arranca());
    ASSERT_TRUE(e.Abre());
    auto caja = [&](const char* n) { return e.w<QCheckBox>(n); };
    EXPECT_TRUE(caja("ConfirmadosQSL")->isChecked());
    EXPECT_TRUE(caja("ConfirmadosLOTW")->isChecked());
    EXPECT_FALSE(caja("ConfirmadosEQSL")->isChecked());
    EXPECT_EQ(e.f->ClausulaConfirmacion().Jet(),
              QStringLiteral(" and (QslViaRecibida = '' or QslViaRecibida = Null or QslViaRecibida like '*D*' or "
                             "QslViaRecibida like '*B*' or QslViaRecibida like '*Q*' OR QslViaRecibida like '*L*' ) "));
    auto fila = [&] { return e.Confirmaciones(); };
    e.f->Lineas()->Anade(QStringLiteral("una linea"));
    caja("ConfirmadosQSL")->click();  // LoTW still ticked: the card box may go
    EXPECT_FALSE(caja("ConfirmadosQSL")->isChecked());
    EXPECT_EQ(e.f->ClausulaConfirmacion().Jet(), QStringLiteral(" and ( QslViaRecibida like '*L*' ) "));
    EXPECT_EQ(e.f->Lineas()->Cuenta(), 0);
    EXPECT_FALSE(e.w<QRadioButton>("SSCheck1")->isChecked());
    EXPECT_EQ(e.f->TipoVista(), 0);
    caja("ConfirmadosOtros")->click();
    EXPECT_EQ(fila(), 1010);
    caja("ConfirmadosLOTW")->click();
    caja("ConfirmadosOtros")->click();  // none left: the card box comes back
    EXPECT_TRUE(caja("ConfirmadosQSL")->isChecked());
    EXPECT_EQ(fila(), 0);
    e.Pulsa(Qt::Key_F1);  // no view chosen: the grouping keeps the view
    EXPECT_EQ(e.f->TipoVista(), 0);
}

// A change before the first activation only keeps the card box ticked and
// stores nothing; the flags stored later are the boxes' at the next opening.
TEST(Estadist, TiposDeConfirmacionAntesDeLaCargaYAlVolverAAbrir) {
    Estadistica e(QStringLiteral("Paises"), QStringLiteral("DIPLOMA UNO"), QStringLiteral("ConfirmadoPorLOTW"), {true});
    ASSERT_TRUE(e.Arranca());
    auto caja = [&](const char* n) { return e.w<QCheckBox>(n); };
    auto fila = [&] { return e.Confirmaciones(); };
    // The window shown, its first activation not yet run.
    e.z->w<QPushButton>("Estadist")->click();
    ASSERT_TRUE(e.f);
    ASSERT_FALSE(Diplomas().EstadisticaCargada);
    caja("ConfirmadosLOTW")->click();
    caja("ConfirmadosQSL")->click();  // the last kind: ticked again at once
    EXPECT_TRUE(caja("ConfirmadosQSL")->isChecked());
    EXPECT_FALSE(caja("ConfirmadosLOTW")->isChecked());
    EXPECT_EQ(fila(), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Diplomas().EstadisticaCargada && !e.Cargando(); }, 10000));
    EXPECT_EQ(e.cargas, 1);
    EXPECT_EQ(fila(), 1000);

    caja("ConfirmadosEQSL")->click();
    caja("ConfirmadosQDure")->click();
    EXPECT_EQ(fila(), 101);
    e.w<QPushButton>("Volver")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.f.isNull(); }, 5000));
    ASSERT_TRUE(e.Abre());
    const struct {
        const char* caja;
        bool marcada;
    } cajas[] = {{"ConfirmadosQSL", true},   {"ConfirmadosLOTW", false}, {"ConfirmadosEQSL", true},
                 {"ConfirmadosQDure", true}, {"ConfirmadosOtros", false}};
    for (const auto& c : cajas) EXPECT_EQ(caja(c.caja)->isChecked(), c.marcada) << c.caja;
}

TEST(Estadist, UnaBaseQueNoSeAbreSeNombraYLaVentanaQueda) {
    Estadistica e;
    ASSERT_TRUE(e.Arranca());
    ASSERT_TRUE(QFile::remove(e.c.file(Diplomas().BasePaises)));
    bv::ui::BoxScript cajas;
    cajas.answer(bv::ui::Answer::Ok);
    e.z->w<QPushButton>("Estadist")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cajas.boxes().isEmpty(); }, 10000));
    EXPECT_TRUE(cajas.texts().first().contains(Diplomas().BasePaises)) << cajas.texts().first().toStdString();
    QTest::qWait(50);
    EXPECT_TRUE(e.f && e.f->isVisible());
    EXPECT_EQ(cajas.boxes().size(), 1);  // the box closing loads nothing again
    EXPECT_EQ(e.cargas, 0);
    e.f->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.z->v.isVisible(); }, 5000));
}

}  // namespace
}  // namespace bv::test
