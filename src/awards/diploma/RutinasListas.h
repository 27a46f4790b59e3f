#pragma once

// What the rules-list dialogs of the awards program share: the interface
// each dialog gives the shared routines (its count boxes, buttons, help
// label, its own extra control and the box the focus falls back to), the
// enabling by the main window's mode, the help of the count boxes and the
// checks of the counts on Aceptar.

#include <QString>
#include <QVector>
#include <QWidget>
#include <optional>

class QColor;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::diplomas {
class FZudevivo;
}

namespace bv::diplomas::listas {

// The kind word of the dialog shown ("Referencias", "Provincias" ...).
QString& CriterioLista();

class DialogoLista : public QWidget {
public:
    using QWidget::QWidget;

    // Count boxes, help label and buttons; a picker leaves the grid's
    // buttons null.
    QLineEdit *NumEntidades = nullptr, *NumQsos = nullptr, *Bandas = nullptr, *QsosPorBanda = nullptr,
              *Modos = nullptr, *QsosPorModo = nullptr;
    QLabel* Mensaje = nullptr;
    QPushButton *Modificar = nullptr, *Borra = nullptr, *Anular = nullptr, *Añadir = nullptr, *Aceptar = nullptr,
                *Cancelar = nullptr, *AltaObligado = nullptr, *BorrarObligado = nullptr;

    // The dialog's own control that editing enables (a check box, a frame).
    virtual QWidget* ControlPropio() const { return nullptr; }
    // Whether that control stays as it is while a line is open.
    virtual bool ControlPropioSigueConLinea() const { return false; }
    // Where the focus goes when NumEntidades cannot take it.
    virtual QWidget* FocoSinCuentas() const = 0;
    // Whether the needed count is held against the listed rows.
    virtual bool CompruebaNecesarias() const { return true; }
    // Whether no rows empty the per-band counts as well.
    virtual bool VaciaBandasSinFilas() const { return true; }
    // The focus back on a refused count box.
    virtual void EnfocaCuenta(QLineEdit* caja);
    // Count boxes beyond the six that take whole numbers only.
    virtual QVector<QLineEdit*> OtrasCuentas() const { return {}; }
};

// A rules-list dialog as a window of the program: shown alone over the
// hidden main window, its activation steps once per opening, closed only by
// Aceptar or Cancelar, the main window shown again at its close.
class VentanaLista : public DialogoLista {
public:
    VentanaLista(FZudevivo& principal, const QString& nombre, const QString& titulo);

    bool PermiteSalir = false;
    QLabel* LabelDiploma = nullptr;
    // Whether the activation's steps have run.
    bool Activado() const { return activado_; }

protected:
    // The activation's steps; Qt activates the window again after each box
    // it shows, and a second copy-in would double the lists.
    virtual void Activacion() = 0;
    // After the controls are built: key and focus filters on every control,
    // the award's name, the window scaled, centred and activated when shown.
    void Prepara();
    void Sale();
    // LabelDiploma (green, bold, `puntos` points; 0 keeps the size) and the
    // hidden help label Mensaje (green on black).
    void CreaRotulos(QWidget* padre, int puntos);
    static void Colores(QWidget* w, const QColor& letra, const QColor& fondo = {});
    // For a focus event: true when the control really enters or leaves (a
    // box shown over the window takes the keys and gives them back).
    bool FocoReal(QObject* objeto, QEvent* evento);
    // The six count boxes: Enter's cycle, capitals, help on entering,
    // trimming on leaving.
    virtual bool EsCuenta(QObject* objeto) const;
    virtual bool TeclaCuenta(QLineEdit* caja, QKeyEvent* tecla);
    virtual void EntraCuenta(QLineEdit* caja);
    virtual void SaleCuenta(QLineEdit* caja);
    // Letters typed into `caja` become capitals; true when the key was taken.
    static bool Mayusculas(QLineEdit* caja, QKeyEvent* tecla);
    static bool EsEnter(const QKeyEvent* tecla);
    static QString Numero(qint32 n) { return n == 0 ? QString() : QString::number(n); }

    bool event(QEvent* evento) override;
    void closeEvent(class QCloseEvent* evento) override;

    FZudevivo& principal_;

private:
    bool activado_ = false;
    QObject* enfocado_ = nullptr;
};

// Enabling by the main window's mode (0 or 1 viewing, 2 or 3 editing) and
// the rows of the valid list; while a line is open.
void ActivaControlesLista(DialogoLista& d, int modo, qint32 filas);
void DesactivaControlesLista(DialogoLista& d);

// The help of the count boxes as each takes the focus, and NumQsos leaving.
void AyudaEntidadesNecesarias(DialogoLista& d);
void AyudaQsosPorEntidad(DialogoLista& d);
void SaleQsosPorEntidad(DialogoLista& d);
void AyudaBandasPorEntidad(DialogoLista& d);
void AyudaModosPorEntidad(DialogoLista& d);
// A refusal: the message with the critical icon and OK.
void Critico(const QString& texto, const QString& titulo, QWidget* padre);
// A box with the focus is light cyan, white again when it leaves.
void Resalta(QLineEdit* caja, bool resaltada);

// A count box's whole number: empty is 0; none for any other text than
// digits or beyond 32 bits.
std::optional<qint32> Cuenta(const QString& texto);
// The checks of Aceptar: true when the box may be stored. A refusal shows
// its message; the caller puts the focus back.
bool VerificaEntidadesNecesarias(DialogoLista& d, QLineEdit* campo, qint32 filas);
bool VerificaNumeroQsos(QLineEdit* campo, QWidget* padre);
// Every count box of the dialog in turn: the two checks, then the whole
// number rule for the others; the focus on the box refused.
bool VerificaCuentas(DialogoLista& d, qint32 filas);

// The edit length of `campo` of `tabla` in the open awards database onto
// `caja` (the grid-squares dialog's entry column).
void AjustaLongitudEntidad(QLineEdit* caja, const QString& tabla, const QString& campo);
// The grid-squares dialog's lines 2 to `lineas`: each one line 1's height
// below the one before, with line 1's edit length and letters.
void CreaLineasEntidad(const QVector<QLineEdit*>& serie, const QVector<QLineEdit*>& entidad, int lineas);
// The edit length of a field of the table last read.
int LongitudCampo(const QString& tabla, const QString& campo);

}  // namespace bv::diplomas::listas
