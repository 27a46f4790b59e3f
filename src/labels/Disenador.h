#pragma once

// What the label designer windows share: their base layout in twips, the
// millimetre texts of the dimension fields and the check of a sheet layout.

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QScrollBar;
class QWidget;

namespace bv::labels::disenador {

constexpr double kTwipsPorMm = 56.7;
constexpr int kTwipsPorPixelBase = 15;  // the windows' base layout
inline const QColor kColorFoco{192, 255, 255};

// Base positions are twips of the window at its design size.
void Coloca(QWidget* w, int left, int top, int ancho, int alto);
QLabel* Rotulo(const QString& texto, QWidget* padre, int left, int top, int ancho, int alto);
// Sets `texto` on a one-line label of fixed width and makes its letter
// smaller (not below 6 points) until the whole text fits.
void PonTextoEntero(QLabel* rotulo, const QString& texto);
void PonColores(QLabel* l, const QColor& texto, const QColor& fondo);

// A single-precision value as the fields show it: up to 7 significant
// digits, no trailing zeros, the locale's decimal mark and no grouping.
QString TextoMedida(float valor);
// A field's millimetres; an empty or unreadable text is 0.
float Mm(const QString& texto);

// The first layout rule that the eight dimensions (sheet width and height,
// label width and height, top, bottom, left and right margins) break: its
// message, the fields (by that order) set to "0", and the field to focus.
struct FalloDimensiones {
    QString mensaje;
    std::vector<int> aCero;
    int foco = 0;
};
std::optional<FalloDimensiones> CompruebaDimensiones(const std::array<float, 8>& mm);

// The sheet and its first label at true scale, in twips.
struct Lienzo {
    float anchoHoja = 0, altoHoja = 0, left = 0, top = 0, ancho = 0, alto = 0;
};
// Lays the sheet picture and the label picture out from the eight dimensions
// in millimetres (56.7 twips to the millimetre, whatever the window's size
// setting) and sets the scroll bars: both back to 0, but a label lying more
// than 2700 twips down is centred in a band of that height.
Lienzo ColocaLienzo(const std::array<float, 8>& mm, QWidget* hoja, QWidget* etiqueta, QScrollBar* horizontal,
                    QScrollBar* vertical);

// The twips of the canvas as its two pictures hold them, kept from the last
// layout check that passed.
class MedidasLienzo {
public:
    double AnchoHojaTwips() const { return lienzo_.anchoHoja; }
    double AltoHojaTwips() const { return lienzo_.altoHoja; }
    double LeftEtiquetaTwips() const { return lienzo_.left; }
    double TopEtiquetaTwips() const { return lienzo_.top; }
    double AnchoEtiquetaTwips() const { return lienzo_.ancho; }
    double AltoEtiquetaTwips() const { return lienzo_.alto; }

protected:
    Lienzo lienzo_;
};

class AvisoDimensiones;

// The scroll bars of the sheet: steps of 100 and 400 twips, the sheet moved
// when a bar is let go.
void PreparaBarras(QWidget* ventana, QWidget* hoja, QScrollBar* horizontal, QScrollBar* vertical);

// The layout check of the eight fields: on a broken rule its fields set to
// "0", its message through `aviso` with the focus in the field `enfoca` makes
// of the rule's (the rule's own when empty), and nothing; otherwise the
// canvas laid out by ColocaLienzo.
std::optional<Lienzo> VerificaLienzo(const std::array<float, 8>& mm, const std::array<QLineEdit*, 8>& campos,
                                     AvisoDimensiones& aviso, QWidget* hoja, QWidget* etiqueta,
                                     QScrollBar* horizontal, QScrollBar* vertical,
                                     const std::function<int(int)>& enfoca = {});

// The file buttons: `siempre` follow `flag`, `conNombre` only while a design
// is named as well.
void ActivaBotones(bool flag, std::initializer_list<QPushButton*> siempre, const QString& nombre,
                   std::initializer_list<QPushButton*> conNombre);

// Before a command leaves a modified design: the question whether to save
// it. True when the command goes on (no, or saved by `graba` under `nombre`);
// false when cancelled, when the save fails, or when the design has no name
// and `guardaComo` opens the name entry instead.
bool GrabaSiModificada(QWidget* ventana, bool& modificada, const QString& nombre,
                       const std::function<bool(const QString&)>& graba,
                       const std::function<void()>& guardaComo);

// The message of a failed layout check (title "Error"), then the focus in
// the field to correct. Before the window is on the screen it waits, and
// shows once the window is shown.
class AvisoDimensiones {
public:
    explicit AvisoDimensiones(QWidget* ventana) : ventana_(ventana) {}
    void avisa(const QString& texto, QLineEdit* foco);
    // The window's first show: a waiting message comes right after it.
    void mostrada();
    bool yaMostrada() const { return mostrada_; }

private:
    QWidget* ventana_;
    bool mostrada_ = false;
    QString pendiente_;
    QLineEdit* foco_ = nullptr;
};

// The events of the eight dimension fields: light cyan while a field has the
// focus; Enter moves on to the next field (the last to the first) once the
// field's text passes `verifica`; leaving a field that passes runs
// `recalcula`, one that does not keeps the focus. A message box of the check
// does not count as leaving.
class CamposDimension {
public:
    CamposDimension(std::array<QLineEdit*, 8> campos, std::function<bool(QLineEdit*)> verifica,
                    std::function<void()> recalcula);
    // True when the event was consumed.
    bool filtra(QObject* objeto, QEvent* evento);

private:
    void dejado(QLineEdit* campo);
    std::array<QLineEdit*, 8> campos_;
    std::function<bool(QLineEdit*)> verifica_;
    std::function<void()> recalcula_;
    bool comprobando_ = false;
};

}  // namespace bv::labels::disenador
