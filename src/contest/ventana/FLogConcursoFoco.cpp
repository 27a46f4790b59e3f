// Where the focus goes, which commands are enabled, and the side panels.

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "radio/cat/Cat.h"
#include "radio/paneles/PanelEstacion.h"
#include "qso/entrada/VentanaEntrada.h"

namespace bv::concursos {

namespace flogconcurso_foco {

// What a dragged line box carries: its name.
constexpr const char* kMimeCajaLinea = "application/x-brivante-caja-linea";

// Colours only the caption of a push button. The namespace keeps it apart from the helper of the
// same name in flogconcurso_ficha.
void ColorTexto(QPushButton* b, const QColor& color) {
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, color);
    b->setPalette(p);
}

}  // namespace flogconcurso_foco

using namespace flogconcurso_foco;
using C = ColumnaLinea;

// Picks the focus from two pieces of state: ZonaEntrada, shared and written by LibroClick, and
// EstadoConcurso. Both must be up to date before the call.
void FLogConcurso::ColocaFoco() {
    if (PrimeraActivacion) return;
    const QString zona = qso::Qso().ZonaEntrada;
    const QString& e = EstadoConcurso;
    const bool entrada = e == QLatin1String("ALTA") || e == QLatin1String("MODIFICAR");
    // In the lines, the "Estadistica" state has an empty branch on purpose of the chain: it stops
    // the later cases from moving the focus.
    if (zona == QLatin1String("LINEAQSOS")) {
        if (entrada) {
            CajaActual(C::Indicativo)->setFocus();
        } else if (e == QLatin1String("BORRAR")) {
            Cancelar->setFocus();
        } else if (e == QLatin1String("Estadistica")) {
        } else if (QsoEnEntrada) {
            CajaActual(C::Indicativo)->setFocus();
        } else {
            // With no entry under way the window is in line navigation, which rests on the date
            // box, so that box is highlighted as well as focused.
            ColoreaFechaLinea(true, lineaActual_);
            CajaActual(C::FechaQso)->setFocus();
        }
    } else if (zona == QLatin1String("QSO") && entrada) {
        // On the card the focus is placed only during entry; in other states it stays where it is,
        // for example on the Libro button that LibroClick focused.
        Text1(4)->setFocus();
    }
}

// A QSO already under entry only gets its focus back. Enabling the commands then would offer
// actions such as deleting in the middle of typing.
void FLogConcurso::ColocaFocoIndicativoConcurso() {
    if (QsoEnEntrada) {
        CajaActual(C::Indicativo)->setFocus();
        return;
    }
    HabilitaBotonesConcurso();
    CajaActual(C::FechaQso)->setFocus();
}

void FLogConcurso::HabilitaBotonesConcurso() {
    // Most commands act on stored QSOs, so they follow this count; an empty edition leaves them
    // disabled.
    const bool hay = TotalQsosConcurso > 0;
    for (QWidget* w : {static_cast<QWidget*>(ModificarReg), static_cast<QWidget*>(BorrarReg),
                       static_cast<QWidget*>(Libro), static_cast<QWidget*>(ActMult), static_cast<QWidget*>(Listar),
                       static_cast<QWidget*>(TipoViaEnvioQSL), static_cast<QWidget*>(Qsl),
                       static_cast<QWidget*>(QslQso), static_cast<QWidget*>(QslTodos)})
        w->setEnabled(hay);
    ListarHoja->setEnabled(false);
    for (int i = 0; i <= 4; ++i) Formato(i)->setEnabled(hay);
    // With 12 QSOs in another contest, formats 0 to 4 are enabled and 5 is not; it needs both a
    // QSO and this contest name.
    Formato(5)->setEnabled(hay && NombreConcurso() == QLatin1String("COMARCAS CATALANAS"));
    // Leaving stays possible even with no QSOs. Aceptar and Cancelar go off because this is the
    // state with no entry to accept or cancel.
    Volver->setEnabled(true);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    FechaActual->setEnabled(true);
}

// Volver goes off too, so a caller must later run HabilitaBotonesConcurso or the operator is left
// without that button. Aceptar and Cancelar are not touched.
void FLogConcurso::DeshabilitaBotonesConcurso() {
    for (QWidget* w : {static_cast<QWidget*>(ModificarReg), static_cast<QWidget*>(BorrarReg),
                       static_cast<QWidget*>(Libro), static_cast<QWidget*>(ActMult), static_cast<QWidget*>(Listar),
                       static_cast<QWidget*>(TipoViaEnvioQSL), static_cast<QWidget*>(Qsl),
                       static_cast<QWidget*>(QslQso), static_cast<QWidget*>(QslTodos),
                       static_cast<QWidget*>(Volver), static_cast<QWidget*>(FechaActual)})
        w->setEnabled(false);
    for (int i = 0; i <= 5; ++i) Formato(i)->setEnabled(false);
}

// Disabling a frame in Qt disables its children as well, while leaving its visibility alone.
void FLogConcurso::HabilitaPanelesLaterales(bool habilitados) {
    for (QFrame* p : {PanelImprimirQSL, PanelFormatoLog, PanelLLamadasFonia, PanelManipuladorCw, PanelDigital})
        p->setEnabled(habilitados);
}

// Counterpart of DesactivaTodo, though not an exact mirror: the command buttons come back
// according to the number of QSOs.
void FLogConcurso::ActivaTodo() {
    HabilitaBotonesConcurso();
    HabilitaPanelesLaterales(true);
    Mapas->setEnabled(true);
    for (int i = 1; i <= 4; ++i)
        if (QFrame* f = FrameMenu(i)) f->setEnabled(true);
}

// Covers Libro as well, so LibroClick has to enable it again after this call.
void FLogConcurso::DesactivaTodo() {
    DeshabilitaBotonesConcurso();
    HabilitaPanelesLaterales(false);
    Mapas->setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        if (QFrame* f = FrameMenu(i)) f->setEnabled(false);
}

void FLogConcurso::MuestraPanelLateral(bool visible) {
    // The null in slot 0 lets the panel numbers 1 to 4 index the array directly: 3 gives
    // PanelLLamadasFonia. The range test below keeps slot 0 from being used.
    QFrame* const paneles[] = {nullptr, PanelImprimirQSL, PanelFormatoLog, PanelLLamadasFonia, PanelManipuladorCw};
    if (PanelLateralActual >= 1 && PanelLateralActual <= 4) paneles[PanelLateralActual]->setVisible(visible);
}

void FLogConcurso::MuestraFrameMenuActivo(bool visible) {
    if (QFrame* f = FrameMenu(Concursos().IndiceFrameMenu)) f->setVisible(visible);
}

// The digital panel has no number, so PanelLateralActual keeps the last numbered one. The captions
// turn black because none of these buttons stands for it.
void FLogConcurso::MuestraPanelDigital() {
    for (QFrame* p : {PanelImprimirQSL, PanelFormatoLog, PanelLLamadasFonia, PanelManipuladorCw}) p->hide();
    PanelDigital->show();
    for (QPushButton* b : {ImprimirQsl, FormatoLog, LLamadasFonia, ManipuladorCw, Estadisticas})
        ColorTexto(b, Qt::black);
    ColocaFoco();
}

void FLogConcurso::TrasConexionDigital(bool conectada) {
    if (!conectada) {
        // Goes through the button, so its normal click handling runs just as if the operator had
        // pressed it.
        FormatoLog->click();
        return;
    }
    // The modem's controls and texts are the station panel's digital page.
    radio::PulsaBotonPanel(*PanelRadio, 27);
    MuestraPanelDigital();
}

void FLogConcurso::PanelLateralClick(int numero) {
    PanelLateralActual = numero;
    // Both arrays must keep the same order, which is also that of MuestraPanelLateral. With numero
    // 2, index 1 matches: PanelFormatoLog is shown and FormatoLog turns blue, while the other
    // three are hidden and black.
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

// Changes visibility only; PanelLateralActual, the caption colours and the focus stay as they
// were.
void FLogConcurso::SueltaEnPanelFormatoLog() {
    for (QFrame* p : {PanelImprimirQSL, PanelLLamadasFonia, PanelManipuladorCw, PanelDigital}) p->hide();
    PanelFormatoLog->show();
}

// Returns true when the event is consumed and the line box must not handle it. The caller must
// pass only mouse events, because anything but a release from a draggable box is cast to
// QMouseEvent.
bool FLogConcurso::EventoArrastre(QLineEdit* caja, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        // A release is consumed only if its press was held for this same box, so the box never
        // gets half of a click.
        const bool bloqueada = cajaArrastrada_ == caja;
        cajaArrastrada_ = nullptr;
        return bloqueada;
    }
    if (ArrastreCaja(caja) != 1) {
        cajaArrastrada_ = nullptr;
        return false;
    }
    auto* raton = static_cast<QMouseEvent*>(evento);
    if (evento->type() != QEvent::MouseMove) {
        // Only the left button arms a drag, but presses of the others are consumed too while the
        // box is draggable.
        if (raton->button() == Qt::LeftButton) {
            cajaArrastrada_ = caja;
            inicioArrastre_ = raton->position().toPoint();
        }
        return true;
    }
    if (cajaArrastrada_ != caja || !(raton->buttons() & Qt::LeftButton)) return false;
    // Small movements do not start a drag. With a threshold of 10, moving 3 across and 4 down adds
    // up to 7 and is still a click.
    if ((raton->position().toPoint() - inicioArrastre_).manhattanLength() < QApplication::startDragDistance())
        return true;
    // Cleared before exec, which runs its own event loop until the drop, so the release that ends
    // the drag may not reach this box.
    cajaArrastrada_ = nullptr;
    // The drag takes ownership of this data, and Qt deletes the drag object itself when it is
    // over, so neither is deleted here.
    auto* datos = new QMimeData;
    datos->setData(QString::fromLatin1(kMimeCajaLinea), caja->objectName().toUtf8());
    auto* arrastre = new QDrag(caja);
    arrastre->setMimeData(datos);
    arrastre->exec(Qt::MoveAction);
    return true;
}

bool FLogConcurso::EventoPanelFormatoLog(QEvent* evento) {
    switch (evento->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* e = static_cast<QDragMoveEvent*>(evento);
            // Drags without the line-box format are left unaccepted. The name they carry is not
            // read; having the format is enough.
            if (!e->mimeData()->hasFormat(QString::fromLatin1(kMimeCajaLinea))) return false;
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(evento);
            if (!e->mimeData()->hasFormat(QString::fromLatin1(kMimeCajaLinea))) return false;
            e->acceptProposedAction();
            SueltaEnPanelFormatoLog();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace bv::concursos
