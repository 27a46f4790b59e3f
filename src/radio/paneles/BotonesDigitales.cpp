// The digital buttons of the station panel: transmit and receive, the macro
// buttons, connecting the modem, the three channel windows and the toggles.

#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTimer>

#include "platform/modem/Views.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "radio/digital/CanalDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Macros.h"
#include "radio/paneles/PanelDigital.h"
#include "radio/paneles/PanelEstacion.h"
#include "radio/voz/Ptt.h"
#include "radio/digital/Transmision.h"

namespace bv::radio {

namespace {

constexpr int kTwipsPorPixel = 15;

void Habilita(QWidget* w, bool si) {
    if (w) w->setEnabled(si);
}

int IndiceVentana(const QString& nombre) {
    if (nombre == QLatin1String("FLibroG")) return 0;
    if (nombre == QLatin1String("FQsos")) return 1;
    if (nombre == QLatin1String("FLogConcurso")) return 2;
    for (int i = 1; i <= 7; ++i)
        if (nombre == QStringLiteral("FLogConcurso%1").arg(i)) return 2 + i;
    return -1;
}

QRect Pantalla(const QWidget* w) {
    const QScreen* s = w->screen();
    return s ? s->availableGeometry() : QRect();
}

}  // namespace

bool PanelDigital::ActivaPtt() {
    GlobalesEnlaceDigital& e = EnlaceDigital();
    if (e.ActivaPttDigital) return e.ActivaPttDigital(panel_);
    const GlobalesTransmision& t = Transmision();
    return radio::ActivaPtt(panel_, t.PuertoPttDigital, t.PttDigitalPorRts, Digital().PttDigitalPorCat);
}

void PanelDigital::PulsaBoton(int boton, int linea) {
    GlobalesTransmision& t = Transmision();
    GlobalesEnlaceDigital& e = EnlaceDigital();
    const bool concurso = anfitrion_.TipoVentana() == TipoVentanaCat::Concurso;
    PanelCat& p = panel_.Panel();
    if ((boton >= 28 && boton <= 34) || (boton >= 41 && boton <= 45)) {
        if (concurso && boton >= 41) return;
        // Without the modem running nothing would end the transmission and
        // release the PTT.
        if (!c_.MMVARI->bActive()) return;
        if (!t.TransmisionDigitalActiva) {
            if (!ActivaPtt()) return;
            Digital().RetornoPendienteTx = true;
        }
        t.TransmisionDigitalActiva = true;
        const int slot = boton >= 41 ? boton - 33 : concurso ? boton - 28 : boton - 27;
        if (VentanaMacro* macros = anfitrion_.Macros()) IniciaMacroDigital(*macros, slot, linea);
        return;
    }
    switch (boton) {
    case 35:
        Transmite();
        break;
    case 36:
        Digital().RepeticionCqDigital[0] = 0;
        t.TransmisionDigitalActiva = false;
        c_.MMVARI->setBTX(false);
        break;
    case 37:
        ConectaODesconecta();
        break;
    case 39:
        e.RxIgualTx = !e.RxIgualTx;
        PonColorBotonCat(p.CatBoton(39), e.RxIgualTx ? kColorAzul : kColorRojo);
        p.CatBoton(39)->setText(e.RxIgualTx ? QStringLiteral("RX = TX") : QStringLiteral("RX <> TX"));
        c_.MMVARI->setBNET(e.RxIgualTx);
        break;
    case 40:
        e.AfcDigital = !e.AfcDigital;
        PonColorBotonCat(p.CatBoton(40), e.AfcDigital ? kColorAzul : kColorRojo);
        c_.MMVARI->setBAFC(0, e.AfcDigital);
        break;
    case 46:
    case 47:
    case 48:
        BotonCanal(boton - 45);
        break;
    case 49:
        t.FijarTextoDigital = !t.FijarTextoDigital;
        PonColorBotonCat(p.CatBoton(49), t.FijarTextoDigital ? kColorRojo : kColorAzul);
        break;
    default:
        break;
    }
}

void PanelDigital::Transmite() {
    GlobalesTransmision& t = Transmision();
    if (!t.TransmisionDigitalActiva) {
        if (!ActivaPtt()) return;
        Digital().RetornoPendienteTx = true;
    }
    t.TransmisionDigitalActiva = true;
    QWidget* ventana = panel_.window();
    const auto apaga = [ventana](const char* nombre) {
        Habilita(ventana->findChild<QWidget*>(QString::fromLatin1(nombre)), false);
    };
    if (anfitrion_.TipoVentana() == TipoVentanaCat::Concurso)
        for (const char* nombre : {"ImprimirQsl", "FormatoLog", "LLamadasFonia", "ManipuladorCw"}) apaga(nombre);
    else
        apaga("Estadistica");
    PanelCat& p = panel_.Panel();
    for (int i = 1; i <= 3; ++i) Habilita(p.FrameMenu(i), false);
    Habilita(p.CatBoton(38), false);
    Habilita(p.CatBoton(37), false);
    PonColorBotonCat(p.CatBoton(35), kColorAzul);
    PonColorBotonCat(p.CatBoton(36), kColorRojo);
    apaga("Mapas");
    EnlaceDigital().PosicionEnviadaTx = 0;
    EnlaceDigital().SaltoPendienteTx = false;
    if (!t.FijarTextoDigital) {
        c_.RxDigital->moveCursor(QTextCursor::End);
        for (int n = 1; n <= 3; ++n) VentanaCanalDigital(n).RxDigital->moveCursor(QTextCursor::End);
    }
    PonColorRecepcion(c_.RxDigital, Qt::blue);
    c_.MMVARI->setBTX(true);
}

void PanelDigital::ConectaODesconecta() {
    GlobalesEnlaceDigital& e = EnlaceDigital();
    PanelCat& p = panel_.Panel();
    QWidget* ventana = panel_.window();
    const bool conectar = p.CatBoton(37)->text() == QLatin1String("Conectar Digitales");
    if (conectar && e.ConexionDigitalAbierta) {
        ui::msgBox(QStringLiteral("Ya ha una conexión digital abierta"), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (ventana->isMaximized()) {
        ui::msgBox(QStringLiteral("Debe poner antes la pantalla en estado normal"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"));
        return;
    }
    if (conectar) {
        const int libre = Pantalla(ventana).height() - ventana->frameGeometry().height() - 500 / kTwipsPorPixel;
        e.AlturaAnadidaDigital = std::max(0, libre);
        if (e.AlturaAnadidaDigital > 0) {
            // The receive and transmit boxes, side by side, take the room the
            // screen has left.
            for (QTextEdit* texto : {c_.RxDigital, c_.TxDigital})
                texto->setMinimumHeight(texto->height() + e.AlturaAnadidaDigital);
            ventana->resize(ventana->width(), ventana->height() + e.AlturaAnadidaDigital);
        }
        ui::CentraFormulario(ventana);
        ventana->move(ventana->x(), Pantalla(ventana).top());
        if (ConectaDigitales(*this)) {
            Habilita(p.CatBoton(38), false);
            e.ConexionDigitalAbierta = true;
        }
    } else {
        for (int n = 0; n < 3; ++n)
            if (e.CanalDigitalAbierto[std::size_t(n)]) {
                ui::msgBox(QStringLiteral("Cierre previamente los canales abiertos"), ui::Buttons::Ok,
                           ui::Icon::Critical);
                return;
            }
        if (e.AlturaAnadidaDigital > 0) {
            for (QTextEdit* texto : {c_.RxDigital, c_.TxDigital}) AlturaDiseno(*texto);
            ventana->resize(ventana->width(), ventana->height() - e.AlturaAnadidaDigital);
        }
        e.AlturaAnadidaDigital = 0;
        DesconectaDigitales(*this);
        Habilita(p.CatBoton(38), true);
        e.ConexionDigitalAbierta = false;
    }
    const int indice = IndiceVentana(e.FormularioActivo);
    if (indice >= 0) e.AlturaInternaVentanas[std::size_t(indice)] = ventana->height();
}

void PanelDigital::BotonCanal(int canal) {
    GlobalesEnlaceDigital& e = EnlaceDigital();
    QWidget* ventana = panel_.window();
    if (VentanaCanalDigital(1).frameGeometry().width() + ventana->frameGeometry().width() > Pantalla(ventana).width()) {
        ui::msgBox(QStringLiteral("Con esta resolución de pantalla no es posible presentar correctamente el CANAL en "
                                  "la parte lateral. Deberá aumentar la resolución vertical del monitor y/o "
                                  "configurar Brivante para 'Tamaño NORMAL' de las ventanas."),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
        return;
    }
    if (e.CanalDigitalAbierto[std::size_t(canal - 1)]) {
        VentanaCanalDigital(canal).close();
        return;
    }
    QPushButton* b = panel_.Panel().CatBoton(45 + canal);
    PonColorBotonCat(b, kColorRojo);
    b->setText(QStringLiteral("Canal %1 OFF").arg(canal));
    CanalDigital& w = VentanaCanalDigital(canal);
    w.show();
    int arriba = CanalDigital::Pixeles(100, false);
    for (int n = 1; n < canal; ++n) arriba += VentanaCanalDigital(n).frameGeometry().height();
    const QRect pantalla = Pantalla(ventana);
    if (ventana->isMaximized() || ventana->isMinimized()) ventana->showNormal();
    ventana->move(pantalla.topLeft());
    w.move(pantalla.left() + ventana->frameGeometry().width(), pantalla.top() + arriba);
    w.XMMVView->setWWidthFreq(c_.AnchoBanda->currentText().trimmed().toInt());
    ui::ActivaFormulario(ventana);
    // Only the lists of a window made anew are filled: appending to all three
    // at every opening would repeat each mode and speed.
    modem::MMVARI* m = c_.MMVARI;
    for (int n = 1; n <= 3; ++n) {
        CanalDigital& otra = VentanaCanalDigital(n);
        if (otra.CBmode->count() == 0) {
            const QSignalBlocker bloqueo(otra.CBmode);
            for (int i = 0; i < m->wModeMax(); ++i) otra.CBmode->addItem(m->strModeList(i));
        }
        if (otra.CBSpeed->count() == 0) {
            const QSignalBlocker bloqueo(otra.CBSpeed);
            for (const double v : {15.625, 31.25, 45.45, 62.45, 125.0, 250.0}) otra.CBSpeed->addItem(TextoVelocidad(v));
        }
    }
    e.CanalDigitalAbierto[std::size_t(canal - 1)] = true;
    c_.MMVARI->setBRxEnabled(canal, true);
}

void PanelDigital::RepiteCq() {
    c_.Timer5->stop();
    if (Digital().RepeticionCqDigital[0] != 2) return;
    if (!ActivaPtt()) return;
    Digital().RetornoPendienteTx = true;
    Transmision().TransmisionDigitalActiva = true;
    int linea = anfitrion_.LineaActual();
    const int slot = anfitrion_.TipoVentana() == TipoVentanaCat::Concurso ? 0 : 1;
    if (VentanaMacro* macros = anfitrion_.Macros()) IniciaMacroDigital(*macros, slot, linea);
}

}  // namespace bv::radio
