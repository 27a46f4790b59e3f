// The nets window's QSO line typed by the keyboard alone, the boxes the
// window carries from one QSO to the next, the cluster button through the
// commands, the satellite of the last opening and the time buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "MunicipiosPrueba.h"
#include "VentanaRedes.h"
#include "countries/MarcasEstado.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "geo/Locator.h"
#include "platform/clock/Clock.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/ModoCluster.h"
#include "qso/entrada/VentanaEntrada.h"
#include "qso/nucleo/Satelites.h"
#include "qso/ruedas/FQsos.h"
#include "qso/selectores/Selectores.h"
#include "radio/paneles/PanelEstacion.h"
#include "stations/Estaciones.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using namespace bv;
using qso::ColumnaSesion;
using qso::FQsos;
using qso::Sesion;
namespace campo = estaciones::campo;

class LineaRedes : public test::RedesPreparadas {
protected:
    FQsos& Abre() {
        qso::ContextoRuedas c = test::ContextoPrueba(libro, registro.get(), banda.get());
        // The base station placed at its locator, so that a locator gives a distance.
        geo::ConvierteLocatorEnCoordenadas(c.LocatorEstacionBase, c.LongitudEstacionBase, c.LatitudEstacionBase);
        c.AbreMapas = mapas;
        ventana = std::make_unique<FQsos>(std::move(c));
        test::Muestra(ventana.get());
        return *ventana;
    }
    QLineEdit* Caja(ColumnaSesion c) const { return ventana->Linea(c, Sesion().LineaQsoActual); }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    // Keys to whatever has the focus.
    void Teclea(const QString& texto) { QTest::keyClicks(Foco(), texto); }
    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(Foco(), k, m); }
    QString Campo(const QString& campoLibro, const QString& indicativo) {
        return libro.libro
            ->scalar(QStringLiteral("SELECT %1 FROM LibroRidedir WHERE Indicativo = ?").arg(campoLibro), {indicativo})
            .toString();
    }
    qso::AbreMapasEntrada mapas;  // the general maps, when given
    static QColor Fondo(const QLineEdit* caja) { return caja->palette().color(QPalette::Base); }
    // A saved QSO on the line, then back on it (browsing, nothing pending).
    void GrabaYVuelve(const QString& indicativo) {
        Caja(ColumnaSesion::Indicativo)->setFocus(Qt::OtherFocusReason);
        Teclea(indicativo);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_F12);
        ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
        Tecla(Qt::Key_Up);
        ASSERT_EQ(qso::Qso().EstadoEntrada, QString());
    }
};

// A whole QSO from the line: the name, where the window puts the focus after
// a received word, then keys only, along the line to the callsign and into
// the logbook.
TEST_F(LineaRedes, UnQsoTecleadoEnLaLineaLlegaEnteroAlLibro) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    Caja(ColumnaSesion::Operador)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Fondo(Caja(ColumnaSesion::Operador)), QColor(0, 255, 255));

    Teclea(QStringLiteral("  juan  "));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), Caja(ColumnaSesion::Provincia));
    EXPECT_EQ(Caja(ColumnaSesion::Operador)->text(), QStringLiteral("JUAN"));
    EXPECT_EQ(Fondo(Caja(ColumnaSesion::Operador)), QColor(255, 255, 255));
    EXPECT_EQ(v.TextoEstacion(campo::Operador), QStringLiteral("JUAN"));
    Teclea(QStringLiteral("toledo"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v.TextoEstacion(campo::Provincia), QStringLiteral("TOLEDO"));
    ASSERT_EQ(Foco(), Caja(ColumnaSesion::RsEnviado));
    Caja(ColumnaSesion::RsEnviado)->selectAll();
    Teclea(QStringLiteral("57"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Foco(), Caja(ColumnaSesion::RsRecibido));
    Caja(ColumnaSesion::RsRecibido)->selectAll();
    Teclea(QStringLiteral("58"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Foco(), Caja(ColumnaSesion::EnvioQsl));
    Teclea(QStringLiteral("s"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Foco(), Caja(ColumnaSesion::QraLocatorRecibido));
    Teclea(QStringLiteral("in80dk"));
    Tecla(Qt::Key_Return);
    // From the locator back to the callsign; the card has the locator and
    // the distance and bearing are measured from the base station to it.
    EXPECT_EQ(Foco(), Caja(ColumnaSesion::Indicativo));
    EXPECT_EQ(v.TextoEstacion(campo::QraLocator), QStringLiteral("IN80DK"));
    float lonBase = 0, latBase = 0, lon = 0, lat = 0, km = 0, rumbo = 0;
    ASSERT_TRUE(geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), lonBase, latBase));
    ASSERT_TRUE(geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DK"), lon, lat));
    geo::CalculaDistanciaRumbo(lonBase, latBase, lon, lat, km, rumbo);
    ASSERT_GT(qint64(km), 0);
    EXPECT_EQ(v.KmDistancia->text(), QString::number(qint64(km)));
    EXPECT_FALSE(v.Rumbo->text().isEmpty());

    Teclea(QStringLiteral("ea4abc"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("QSO"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Sesion().TotalQsosSesion, 1);
    const struct {
        const char* campo;
        ColumnaSesion columna;
        const char* valor;
    } guardados[] = {
        {"Operador", ColumnaSesion::Operador, "JUAN"},
        {"Provincia", ColumnaSesion::Provincia, "TOLEDO"},
        {"RsEnviado", ColumnaSesion::RsEnviado, "57"},
        {"RsRecibido", ColumnaSesion::RsRecibido, "58"},
        {"PideQsl", ColumnaSesion::EnvioQsl, "S"},
        {"QraLocatorRecibido", ColumnaSesion::QraLocatorRecibido, "IN80DK"},
    };
    for (const auto& g : guardados) {
        SCOPED_TRACE(g.campo);
        EXPECT_EQ(Campo(QString::fromLatin1(g.campo), QStringLiteral("EA4ABC")), QString::fromLatin1(g.valor));
        EXPECT_EQ(v.Linea(g.columna, 0)->text(), QString::fromLatin1(g.valor));
        EXPECT_EQ(Sesion().Texto(1, g.columna), QString::fromLatin1(g.valor));
    }
}

// The province typed on the line stays when the municipality is unknown or
// its code names no province; a known code writes its own, on the QSO and on
// the station card.
TEST_F(LineaRedes, LaProvinciaTecleadaSeQuedaSalvoQueElCodigoDigaOtra) {
    ASSERT_TRUE(test::UsaMunicipiosJuntoAlLibro(libro.rutaLibro));
    const struct {
        const char* indicativo;
        const char* municipio;
        const char* codigo;
        const char* provincia;
    } casos[] = {
        {"EA4AAA", "VILLA INVENTADA", "", "TOLEDO"},
        {"EA4BBB", "", "99999", "TOLEDO"},
        {"EA4CCC", "", "28079", "MADRID"},
    };
    ui::BoxScript guion;
    FQsos& v = Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        geo::Elegidas() = {};
        ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
        Caja(ColumnaSesion::Provincia)->setFocus(Qt::OtherFocusReason);
        Teclea(QStringLiteral("toledo"));
        Tecla(Qt::Key_Return);
        Caja(ColumnaSesion::Indicativo)->setFocus(Qt::OtherFocusReason);
        Teclea(QString::fromLatin1(c.indicativo));
        Tecla(Qt::Key_Return);
        ASSERT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("QSO"));
        v.Text1(7)->setFocus(Qt::OtherFocusReason);
        Teclea(QString::fromLatin1(c.municipio));
        Tecla(Qt::Key_Return);  // leaves box 7
        ASSERT_EQ(Foco(), v.Text1(8));
        Teclea(QString::fromLatin1(c.codigo));
        Tecla(Qt::Key_Return);  // leaves box 8
        EXPECT_EQ(v.Text1(6)->text(), QString::fromLatin1(c.provincia));
        Tecla(Qt::Key_F12);
        EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Campo(QStringLiteral("Provincia"), QString::fromLatin1(c.indicativo)), QString::fromLatin1(c.provincia));
        EXPECT_EQ(libro.estaciones
                      ->scalar(QStringLiteral("SELECT Provincia FROM Estaciones WHERE Indicativo = ?"),
                               {QString::fromLatin1(c.indicativo)})
                      .toString(),
                  QString::fromLatin1(c.provincia));
    }
    geo::EstableceRutaBaseMunicipios({});
}

// The portable situation another window left behind: the nets window opens
// with FIJA pressed, and its QSOs are stored as FIJA.
TEST_F(LineaRedes, LaVentanaAbreEnFijaAunqueElLibroQuedaraEnPortable) {
    qso::Selectores().SituacionBaseActual = QStringLiteral("/P");
    ui::BoxScript guion;
    FQsos& v = Abre();
    EXPECT_TRUE(v.Sel->Option3D3(0)->isChecked());
    EXPECT_EQ(qso::Selectores().SituacionBaseActual, QStringLiteral("FIJA"));
    Caja(ColumnaSesion::Indicativo)->setFocus(Qt::OtherFocusReason);
    Teclea(QStringLiteral("ea4abc"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v.Text1(1)->text(), QStringLiteral("FIJA"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Campo(QStringLiteral("Base"), QStringLiteral("EA4ABC")), QStringLiteral("FIJA"));
}

TEST_F(LineaRedes, EnterRecorreLaLineaEnMayusculasYElNumeroNoSeTeclea) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    const struct {
        ColumnaSesion desde, hasta;
    } pasos[] = {
        {ColumnaSesion::Banda, ColumnaSesion::Modo},
        {ColumnaSesion::Modo, ColumnaSesion::Indicativo},
        {ColumnaSesion::Operador, ColumnaSesion::Provincia},
        {ColumnaSesion::Provincia, ColumnaSesion::RsEnviado},
        {ColumnaSesion::RsEnviado, ColumnaSesion::RsRecibido},
        {ColumnaSesion::RsRecibido, ColumnaSesion::EnvioQsl},
        {ColumnaSesion::EnvioQsl, ColumnaSesion::QraLocatorRecibido},
        {ColumnaSesion::QraLocatorRecibido, ColumnaSesion::Indicativo},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(int(p.desde));
        QLineEdit* caja = Caja(p.desde);
        caja->clear();
        caja->setFocus(Qt::OtherFocusReason);
        Teclea(QStringLiteral(" "));
        QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
        QApplication::sendEvent(caja, &enie);
        EXPECT_EQ(caja->text(), QStringLiteral(" Ñ"));
        Tecla(Qt::Key_Return);
        EXPECT_EQ(Foco(), Caja(p.hasta));
        EXPECT_EQ(caja->text(), QStringLiteral("Ñ"));
    }
    // A name already on the card stays; the line's locator is not copied over
    // the card's, and the distance is the card's.
    v.PonTextoEstacion(campo::Operador, QStringLiteral("PEPE"));
    v.PonTextoEstacion(campo::QraLocator, QStringLiteral("IN80DO"));
    Caja(ColumnaSesion::Operador)->setFocus(Qt::OtherFocusReason);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v.TextoEstacion(campo::Operador), QStringLiteral("PEPE"));
    Caja(ColumnaSesion::QraLocatorRecibido)->setFocus(Qt::OtherFocusReason);
    Caja(ColumnaSesion::QraLocatorRecibido)->setText(QStringLiteral("IO91WM"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v.TextoEstacion(campo::QraLocator), QStringLiteral("IN80DO"));
    EXPECT_EQ(v.KmDistancia->text(), QStringLiteral("0"));

    // The number box: every key beeps and nothing is typed.
    QLineEdit* numero = Caja(ColumnaSesion::NumeroQso);
    const QString antes = numero->text();
    numero->setFocus(Qt::OtherFocusReason);
    const qsizetype cajas = guion.boxes().size();
    Teclea(QStringLiteral("7a"));
    EXPECT_EQ(numero->text(), antes);
    ASSERT_EQ(guion.boxes().size(), cajas + 2);
    EXPECT_EQ(guion.boxes().last().kind, ui::RecordedBox::Kind::Beep);
}

// The record's callsign box: OK and the pick-list buttons shut while it has
// the focus; left, it goes back onto the line and names the QSO.
TEST_F(LineaRedes, ElIndicativoDelRegistroVuelveALaLinea) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    Teclea(QStringLiteral("ea4abc"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("QSO"));
    ASSERT_TRUE(v.Aceptar->isEnabled());
    v.EnfocaCaja(qso::col::Indicativo);
    EXPECT_FALSE(v.Aceptar->isEnabled());
    EXPECT_FALSE(v.Sel->VerBandasModos(0)->isEnabled());
    Tecla(Qt::Key_End);
    Teclea(QStringLiteral("/qrp"));
    Tecla(Qt::Key_Return);
    EXPECT_NE(Foco(), v.Text1(qso::col::Indicativo));
    EXPECT_TRUE(v.Aceptar->isEnabled());
    EXPECT_TRUE(v.Sel->VerBandasModos(0)->isEnabled());
    EXPECT_EQ(v.Linea(ColumnaSesion::Indicativo, Sesion().LineaQsoActual)->text(), QStringLiteral("EA4ABC/QRP"));
    EXPECT_EQ(v.TextoCaja(15), QStringLiteral("QRP"));
    EXPECT_EQ(v.VerQsos->text(), QStringLiteral("QSO con EA4ABC/QRP"));
    EXPECT_TRUE(v.VerQsos->isEnabled());
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// Box 37 goes from one QSO not via satellite to the next, and a QSO not via
// satellite names no satellite in the caption.
TEST_F(LineaRedes, LaBandaDeBajadaPasaAlQsoSiguiente) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    EXPECT_EQ(qso::Qso().ViaQsoActual, QStringLiteral("N"));
    EXPECT_EQ(v.TextoCaja(37), QString());
    Teclea(QStringLiteral("ea4abc"));
    Tecla(Qt::Key_Return);
    v.EnfocaCaja(37);
    Teclea(QStringLiteral("432"));
    Tecla(Qt::Key_F12);
    ASSERT_EQ(Sesion().TotalQsosSesion, 1);
    EXPECT_EQ(Campo(QStringLiteral("SalidaSat"), QStringLiteral("EA4ABC")), QStringLiteral("432"));
    EXPECT_EQ(v.Sel->GestionVia->text(), QStringLiteral("Gestión VÍA QSO (N)"));
    EXPECT_EQ(v.Sel->GestionSAT->text(), QStringLiteral("Gestión Satélites "));
    // The next line offers it, and so does the record after its callsign.
    EXPECT_EQ(v.TextoCaja(37), QStringLiteral("432"));
    Teclea(QStringLiteral("ea4xyz"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v.TextoCaja(37), QStringLiteral("432"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(Campo(QStringLiteral("SalidaSat"), QStringLiteral("EA4XYZ")), QStringLiteral("432"));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// "O CLUSTER ON" goes with the browsing buttons: off while a command holds
// the window, on again when it ends, and Alt+O then enters the cluster.
TEST_F(LineaRedes, ElBotonDelClusterVuelveTrasCadaOrden) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    EXPECT_TRUE(v.ClusterON->isEnabled());
    GrabaYVuelve(QStringLiteral("EA4ABC"));
    EXPECT_TRUE(v.ClusterON->isEnabled());
    const struct {
        Qt::Key orden, fin;
        const char* estado;
    } casos[] = {
        {Qt::Key_F4, Qt::Key_Escape, "QRT"},
        {Qt::Key_F3, Qt::Key_Escape, "MODIFICAR"},
        {Qt::Key_F7, Qt::Key_F12, "VERLIBRO"},
        {Qt::Key_F8, Qt::Key_F12, "VER QSOS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado);
        Tecla(c.orden);
        ASSERT_EQ(qso::Qso().EstadoEntrada, QString::fromLatin1(c.estado));
        EXPECT_FALSE(v.ClusterON->isEnabled());
        Tecla(Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(qso::Qso().EstadoEntrada, QString::fromLatin1(c.estado));
        Tecla(c.fin);
        EXPECT_EQ(qso::Qso().EstadoEntrada, QString());
        EXPECT_TRUE(v.ClusterON->isEnabled());
    }
    Tecla(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    EXPECT_FALSE(v.ClusterON->isEnabled());
    // Leaving it while browsing: the card of the line's QSO stays in sight.
    Tecla(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(qso::Qso().EstadoEntrada, QString());
    EXPECT_TRUE(v.ClusterON->isEnabled());
    EXPECT_TRUE(v.FrameEstaciones->isVisible());
    EXPECT_EQ(v.TextoEstacion(0), QStringLiteral("EA4ABC"));
    EXPECT_EQ(Foco(), Caja(ColumnaSesion::NumeroQso));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// While the maps are open no spot is taken; back from them the cluster
// follows the spots again.
TEST_F(LineaRedes, LosMapasAparcanElCluster) {
    ui::BoxScript guion;
    std::function<void()> alCerrar;
    mapas = [&](const qso::DatosMapaEntrada&, std::function<void()> cerrar) {
        alCerrar = std::move(cerrar);
        return true;
    };
    FQsos& v = Abre();
    Tecla(Qt::Key_O, Qt::AltModifier);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("CLUSTER"));
    ASSERT_TRUE(v.Cluster->ModoClusterActivo);
    v.Mapas->click();
    ASSERT_TRUE(alCerrar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.Cluster->ModoClusterActivo);
    alCerrar();
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(v.Cluster->ModoClusterActivo);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// Esc in a state that names no grids leaves the card with its grid.
TEST_F(LineaRedes, CancelarEnQrtDejaLaFichaConSuCuadro) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    GrabaYVuelve(QStringLiteral("EA4ABC"));
    const QString banda = Caja(ColumnaSesion::Banda)->text();
    const int n = paises::NumeroBanda(paises::LeeBandasLibro(*libro.libro), banda);
    ASSERT_GT(n, 0);
    const auto clase = paises::ClaseDeModo(Caja(ColumnaSesion::Modo)->text());
    ASSERT_EQ(v.Estadisticas->TextoCasilla(n, clase, qso::kCuadroEstacion), QStringLiteral("T"));
    Tecla(Qt::Key_F4);
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(qso::Qso().EstadoEntrada, QString());
    EXPECT_EQ(v.Estadisticas->TextoCasilla(n, clase, qso::kCuadroEstacion), QStringLiteral("T"));
    EXPECT_TRUE(v.Mapas->isEnabled());
}

// The satellite of the last opening comes back, the pick lists are filled,
// and leaving keeps it for the next window.
TEST_F(LineaRedes, ElUltimoSateliteVuelveYSalirLoConserva) {
    ui::BoxScript guion;
    const QString fichero = files::resolve(QStringLiteral("BvSat01"));
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AO-16\r\n");
    }
    FQsos& v = Abre();
    EXPECT_EQ((QStringList{v.Sel->TextoSatelite(0), v.Sel->TextoSatelite(1), v.Sel->TextoSatelite(2),
                           v.Sel->TextoSatelite(3)}),
              (QStringList{"AO-16", "144", "FM", "432"}));
    EXPECT_EQ(v.Sel->ListaBandasModos(10)->count(), 16);
    EXPECT_EQ(v.Sel->ListaBandasModos(9)->count(), 10);
    Teclea(QStringLiteral("ea4abc"));
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_F12);
    EXPECT_EQ(v.Sel->GestionSAT->text(), QStringLiteral("Gestión Satélites "));
    v.FinClientes->click();
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("AO-16\r\n"));
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

// The pick lists of the entry boxes: Esc closes an open list and nothing
// else, a satellite chosen lands in its box, the up and down bands chosen stay
// when their boxes are left; the QSO is stored with all of it.
TEST_F(LineaRedes, LasListasDeSelectoresNoPierdenNadaDelQso) {
    ui::BoxScript guion;
    FQsos& v = Abre();
    Teclea(QStringLiteral("ea4abc"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(qso::Qso().ZonaEntrada, QStringLiteral("QSO"));
    const auto pulsa = [](QPushButton* b) {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QApplication::processEvents();
    };
    const auto elige = [](QListWidget* lista, const QString& texto) {
        ASSERT_TRUE(lista->isVisible()) << lista->objectName().toStdString();
        const auto items = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << texto.toStdString();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(items[0]).center());
        QApplication::processEvents();
    };
    const auto abre = [&](int boton, int lista) {
        pulsa(v.Sel->VerBandasModos(boton));
        if (!v.Sel->ListaBandasModos(lista)->isVisible()) pulsa(v.Sel->VerBandasModos(boton));
        ASSERT_TRUE(v.Sel->ListaBandasModos(lista)->isVisible());
    };
    v.Text1(5)->setFocus(Qt::OtherFocusReason);
    Teclea(QStringLiteral("pepe"));
    abre(10, 9);
    v.Sel->ListaBandasModos(9)->setFocus(Qt::TabFocusReason);
    Tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(v.Sel->ListaBandasModos(9)->isVisible());
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    EXPECT_EQ(v.Text1(5)->text(), QStringLiteral("PEPE"));
    abre(11, 10);
    elige(v.Sel->ListaBandasModos(10), QStringLiteral("AO-16"));
    EXPECT_EQ(v.Text1(35)->text(), QStringLiteral("AO-16"));
    v.Text1(36)->setFocus(Qt::OtherFocusReason);
    abre(8, 7);
    elige(v.Sel->ListaBandasModos(7), QStringLiteral("144"));
    abre(9, 8);
    EXPECT_EQ(v.Text1(36)->text(), QStringLiteral("144"));
    elige(v.Sel->ListaBandasModos(8), QStringLiteral("432"));
    v.Text1(31)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(v.Text1(35)->text(), QStringLiteral("AO-16"));
    EXPECT_EQ(v.Text1(36)->text(), QStringLiteral("144"));
    EXPECT_EQ(v.Text1(37)->text(), QStringLiteral("432"));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Campo(QStringLiteral("Operador"), QStringLiteral("EA4ABC")), QStringLiteral("PEPE"));
    EXPECT_EQ(Campo(QStringLiteral("Satelite"), QStringLiteral("EA4ABC")), QStringLiteral("AO-16"));
    EXPECT_EQ(Campo(QStringLiteral("EntradaSat"), QStringLiteral("EA4ABC")), QStringLiteral("144"));
    EXPECT_EQ(Campo(QStringLiteral("SalidaSat"), QStringLiteral("EA4ABC")), QStringLiteral("432"));
}

// The time buttons set the line being entered; a saved line keeps the time
// it was logged at.
TEST_F(LineaRedes, LaHoraDeUnaLineaGrabadaNoCambiaConLosBotones) {
    ui::BoxScript guion;
    platform::Clock::setFixedUtc(QDateTime(QDate(2024, 7, 1), QTime(10, 15), Qt::UTC));
    FQsos& v = Abre();
    GrabaYVuelve(QStringLiteral("EA4ABC"));
    const QString hora = Caja(ColumnaSesion::HoraQso)->text();
    ASSERT_EQ(hora, QStringLiteral("10:15"));
    platform::Clock::setFixedUtc(QDateTime(QDate(2024, 7, 1), QTime(12, 40), Qt::UTC));
    for (int boton : {25, 24}) {
        v.PanelRadio->Panel().CatBoton(boton)->click();
        EXPECT_EQ(Caja(ColumnaSesion::HoraQso)->text(), hora);
        EXPECT_EQ(Sesion().Texto(1, ColumnaSesion::HoraQso), hora);
    }
    Tecla(Qt::Key_Down);
    ASSERT_EQ(qso::Qso().EstadoEntrada, QStringLiteral("ALTA"));
    v.PanelRadio->Panel().CatBoton(24)->click();
    EXPECT_EQ(Caja(ColumnaSesion::HoraQso)->text(), QStringLiteral("12:40"));
}

// The headings over the line columns and the card's captions.
TEST_F(LineaRedes, LasCabecerasDeLasLineas) {
    FQsos& v = Abre();
    QStringList visibles;
    for (QLabel* l : v.FrameLista->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty() && l != v.PulseEnter) visibles << l->text();
    visibles.sort();
    QStringList esperadas{"N.QSO", "FECHA", "QTR", "INDICATIVO", "OPERADOR", "PROVINCIA", "LOC",  "RST",
                          "E",     "R",     "QS L", "VÍA",       "BANDA",    "MODO"};
    esperadas.sort();
    EXPECT_EQ(visibles, esperadas);
    EXPECT_TRUE(v.PulseEnter->isVisible());
    EXPECT_EQ(v.BaseLocal->text(), QStringLiteral("F5 - Base local"));
    EXPECT_EQ(v.CallBook->text(), QStringLiteral("Callbook"));
    EXPECT_EQ(v.MarcaNoEnviaQsl->text(), QStringLiteral("NO enviar QSL si la estación activa una REFERENCIA"));
    // The record boxes the selectors fill, under the selectors' captions.
    QStringList rotulos;
    for (QLabel* l : v.DatosQsos->findChildren<QLabel*>()) rotulos << l->text();
    for (const char* r : {"Concurso o Diploma 1", "Letras o Ref. R.1", "Letras o Ref.Env", "Banda Subida",
                          "Banda Bajada-Split"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
    for (const char* campo : {"Concurso", "LiteralRecibido", "LiteralEnviado", "EntradaSat", "SalidaSat"})
        EXPECT_FALSE(rotulos.contains(QString::fromUtf8(campo))) << campo;
    // The QSL box's help in the title.
    QLineEdit* qsl = Caja(ColumnaSesion::EnvioQsl);
    QMouseEvent mueve(QEvent::MouseMove, QPointF(2, 2), qsl->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(qsl, &mueve);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Ruedas-Introducir 'S' si el corresponsal SOLICITA QSL"));
}

}  // namespace
