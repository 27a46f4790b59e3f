#pragma once

// The antenna rotor on a serial port: the port list, the turn command, the
// controller's bearing reports and the compass with its two pointers (the
// rotor's bearing and the bearing to the station being worked). The QSO
// windows and the stations window carry the same controls (PanelRotor); the
// routines work on them, and the port setting is field PuertoRotor of the
// logbook's Control row, which the window hands over open.

#include <QLabel>
#include <QString>
#include <functional>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;

namespace bv::db {
class Recordset;
}
namespace bv::serial {
class SerialPort;
}

namespace bv::radio {

// "19200,N,8,1": the controller's line.
inline constexpr char kAjustesRotor[] = "19200,N,8,1";
inline constexpr int kIntervaloRotor = 1000;  // ms between position queries

// A pointer line on the compass, in the compass's own scale.
class LineaCompas : public QObject {
    Q_OBJECT
public:
    explicit LineaCompas(const QString& nombre, QWidget* brujula);

    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    void Mueve(int x1, int y1, int x2, int y2);

private:
    bool visible_ = true;
};

// The compass picture "Brujula": the rose (the picture the window loads, or
// a plain circle) and the two pointers over it. Positions are in a scale of
// AnchoEscala x AltoEscala (twips of the original design), whatever its size
// on screen: the dial keeps that scale's shape, centred and as large as the
// widget lets it, so that a window scaled more one way than the other still
// shows a round dial and true bearings.
class Brujula : public QLabel {
    Q_OBJECT
public:
    explicit Brujula(QWidget* padre = nullptr, int anchoEscala = 1620, int altoEscala = 1620);

    int AnchoEscala() const { return ancho_; }
    int AltoEscala() const { return alto_; }
    void PonEscala(int ancho, int alto);

    // Where the dial lies in the widget, and a point of the scale on it.
    QRectF Esfera() const;
    QPointF EnPantalla(int x, int y) const;

    LineaCompas* LineaRotor;    // the rotor's reported bearing
    LineaCompas* LineaBrujula;  // the bearing to the station

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    int ancho_, alto_;
};

struct PanelRotor {
    QComboBox* Puerto = nullptr;  // item 0 "Ninguno", item i COMi
    serial::SerialPort* ComRotor = nullptr;
    QPushButton* Rotor = nullptr;       // turns to the station's bearing
    QPushButton* MoverRotor = nullptr;  // CatBoton(17) "Mover Rotor a"
    QLineEdit* MoverRotorA = nullptr;   // the typed bearing
    QTimer* TimerRotor = nullptr;
    QFrame* PanelBrujula = nullptr;
    Brujula* Compas = nullptr;  // objectName "Brujula"
    // The logbook's Control row, for PuertoRotor; null: no rotor port is kept.
    db::Recordset* TablaControl = nullptr;
    // Received and not yet taken as a reply line.
    QString BufferRotor;
};

// Builds the rotor controls with their names inside `padre`. `moverRotor` is
// the window's CatBoton(17) when its CAT panel has one; otherwise one is made.
void CreaControlesRotor(PanelRotor& panel, QWidget* padre, QPushButton* moverRotor = nullptr);
// The row a window shows: "Puerto Rotor", the list, the two buttons, the
// typed bearing and the compass.
QFrame* ColocaControlesRotor(PanelRotor& panel, QWidget* padre);

// PuertoRotor of the Control row (0 without one); storing it edits that row.
int PuertoRotor(const PanelRotor& panel);
void GuardaPuertoRotor(PanelRotor& panel, int puerto);

void IniciaLineasRotor(PanelRotor& panel);
// Probes COM1 to COM16 into the list, selects the stored port and opens it.
void CargaPuertosRotor(PanelRotor& panel);
// Tests and stores the port chosen in the list; "Error en puerto COM" when it
// cannot be opened.
void CambiaPuertoRotor(PanelRotor& panel, int puerto);
void EnviaRumboRotor(double rumbo, PanelRotor& panel);
void ProcesaRespuestaRotor(PanelRotor& panel, const QString& linea);
void IndicaRumboRotor(PanelRotor& panel, double rumbo);
void IndicaRumboBrujula(Brujula& brujula, double rumbo);
// The tick of TimerRotor: "C" CR LF, the position query.
void ConsultaRumboRotor(PanelRotor& panel);

// The window goes: no more queries, the port closed, the Control row no longer used.
void CierraRotor(PanelRotor& panel);

// ---- the windows' handlers ----
// Receive event of ComRotor: one line ending in CR LF per event.
void RecibeDatosRotor(PanelRotor& panel);
// A choice in the port list (the window returns the focus afterwards).
void EligePuertoRotor(PanelRotor& panel, int indice);
// `Rotor`: the short-path bearing in the first three characters of `rumbo`.
void PulsaRotor(PanelRotor& panel, const QString& rumbo);
// CatBoton(17): the bearing typed in MoverRotorA, above 0 and below 361.
void PulsaMoverRotor(PanelRotor& panel);
// Connects the list, the buttons, the port and the timer to the handlers
// above; `rumbo` gives the window's Rumbo box, `colocaFoco` its focus return.
void ConectaControlesRotor(PanelRotor& panel, QObject* ventana, std::function<QString()> rumbo,
                           std::function<void()> colocaFoco);

}  // namespace bv::radio
