// Where the focus goes, which commands are enabled, and the side panels.

#include <QCheckBox>
#include <QFrame>

#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "radio/cat/Cat.h"
#include "radio/paneles/PanelEstacion.h"
#include "qso/entrada/VentanaEntrada.h"

namespace bv::concursos {

namespace flogconcurso_foco {

void ColorTexto(QPushButton* b, const QColor& color) {
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, color);
    b->setPalette(p);
}

}  // namespace flogconcurso_foco

using namespace flogconcurso_foco;
using C = ColumnaLinea;

void FLogConcurso::ColocaFoco() {
    if (PrimeraActivacion) return;
    const QString zona = qso::Qso().ZonaEntrada;
    const QString& e = EstadoConcurso;
    const bool entrada = e == QLatin1String("ALTA") || e == QLatin1String("MODIFICAR");
    if (zona == QLatin1String("LINEAQSOS")) {
        if (entrada) {
            CajaActual(C::Indicativo)->setFocus();
        } else if (e == QLatin1String("BORRAR")) {
            Cancelar->setFocus();
        } else if (e == QLatin1String("Estadistica")) {
        } else if (QsoEnEntrada) {
            CajaActual(C::Indicativo)->setFocus();
        } else {
            ColoreaFechaLinea(true, lineaActual_);
            CajaActual(C::FechaQso)->setFocus();
        }
    } else if (zona == QLatin1String("QSO") && entrada) {
        Text1(4)->setFocus();
    }
}

void FLogConcurso::ColocaFocoIndicativoConcurso() {
    if (QsoEnEntrada) {
        CajaActual(C::Indicativo)->setFocus();
        return;
    }
    HabilitaBotonesConcurso();
    CajaActual(C::FechaQso)->setFocus();
}

void FLogConcurso::HabilitaBotonesConcurso() {
    const bool hay = TotalQsosConcurso > 0;
    for (QWidget* w : {static_cast<QWidget*>(ModificarReg), static_cast<QWidget*>(BorrarReg),
                       static_cast<QWidget*>(Libro), static_cast<QWidget*>(ActMult), static_cast<QWidget*>(Listar),
                       static_cast<QWidget*>(TipoViaEnvioQSL), static_cast<QWidget*>(Qsl),
                       static_cast<QWidget*>(QslQso), static_cast<QWidget*>(QslTodos)})
        w->setEnabled(hay);
    ListarHoja->setEnabled(false);
    for (int i = 0; i <= 4; ++i) Formato(i)->setEnabled(hay);
    Formato(5)->setEnabled(hay && NombreConcurso() == QLatin1String("COMARCAS CATALANAS"));
    Volver->setEnabled(true);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    FechaActual->setEnabled(true);
}

void FLogConcurso::DeshabilitaBotonesConcurso() {
    for (QWidget* w : {static_cast<QWidget*>(ModificarReg), static_cast<QWidget*>(BorrarReg),
                       static_cast<QWidget*>(Libro), static_cast<QWidget*>(ActMult), static_cast<QWidget*>(Listar),
                       static_cast<QWidget*>(TipoViaEnvioQSL), static_cast<QWidget*>(Qsl),
                       static_cast<QWidget*>(QslQso), static_cast<QWidget*>(QslTodos),
                       static_cast<QWidget*>(Volver), static_cast<QWidget*>(FechaActual)})
        w->setEnabled(false);
    for (int i = 0; i <= 5; ++i) Formato(i)->setEnabled(false);
}

void FLogConcurso::HabilitaPanelesLaterales(bool habilitados) {
    for (QFrame* p : {PanelImprimirQSL, PanelFormatoLog, PanelLLamadasFonia, PanelManipuladorCw, PanelDigital})
        p->setEnabled(habilitados);
}

void FLogConcurso::ActivaTodo() {
    HabilitaBotonesConcurso();
    HabilitaPanelesLaterales(true);
    Mapas->setEnabled(true);
    for (int i = 1; i <= 4; ++i)
        if (QFrame* f = FrameMenu(i)) f->setEnabled(true);
}

void FLogConcurso::DesactivaTodo() {
    DeshabilitaBotonesConcurso();
    HabilitaPanelesLaterales(false);
    Mapas->setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        if (QFrame* f = FrameMenu(i)) f->setEnabled(false);
}

void FLogConcurso::MuestraPanelLateral(bool visible) {
    QFrame* const paneles[] = {nullptr, PanelImprimirQSL, PanelFormatoLog, PanelLLamadasFonia, PanelManipuladorCw};
    if (PanelLateralActual >= 1 && PanelLateralActual <= 4) paneles[PanelLateralActual]->setVisible(visible);
}

void FLogConcurso::MuestraFrameMenuActivo(bool visible) {
    if (QFrame* f = FrameMenu(Concursos().IndiceFrameMenu)) f->setVisible(visible);
}

void FLogConcurso::MuestraPanelDigital() {
    for (QFrame* p : {PanelImprimirQSL, PanelFormatoLog, PanelLLamadasFonia, PanelManipuladorCw}) p->hide();
    PanelDigital->show();
    for (QPushButton* b : {ImprimirQsl, FormatoLog, LLamadasFonia, ManipuladorCw, Estadisticas})
        ColorTexto(b, Qt::black);
    ColocaFoco();
}

void FLogConcurso::TrasConexionDigital(bool conectada) {
    if (!conectada) {
        FormatoLog->click();
        return;
    }
    // The modem's controls and texts are the station panel's digital page.
    radio::PulsaBotonPanel(*PanelRadio, 27);
    MuestraPanelDigital();
}

void FLogConcurso::PanelLateralClick(int numero) {
    PanelLateralActual = numero;
    QFrame* const paneles[] = {PanelImprimirQSL, PanelFormatoLog, PanelLLamadasFonia, PanelManipuladorCw};
    QPushButton* const botones[] = {ImprimirQsl, FormatoLog, LLamadasFonia, ManipuladorCw};
    for (int i = 0; i < 4; ++i) {
        paneles[i]->setVisible(i + 1 == numero);
        ColorTexto(botones[i], i + 1 == numero ? QColor(0, 0, 255) : QColor(Qt::black));
    }
    PanelDigital->hide();
    ColorTexto(Estadisticas, Qt::black);
    ColocaFoco();
}

}  // namespace bv::concursos
