#pragma once

// The layout window of the user-designed QSL card, "Formatizar QSL de
// usuario" (FQslUser): one grid row per `QslUser` row (item, column and row
// in cm, colour, font size, printed or not) and the card's height and width.
// It opens in view mode; Modificar unlocks the boxes, Aceptar checks the
// positions against the card and saves everything in twips (cm x 567) in one
// transaction, Cancelar brings the stored layout back. Visualizar and
// PRUEBA IMPRESION lay the card template out from the stored layout and show
// or print it. Each box is checked when it loses the focus and keeps it until
// its value is valid.

#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/ControlArray.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::db {
class Database;
}  // namespace bv::db

namespace bv::qsl {

// A 16-bit whole number of `texto` (a half goes to the even neighbour);
// false for an empty text, letters or a number outside the 16-bit range.
bool ObtieneEnteroValido(const QString& texto, int& numero);

class FQslUser : public QWidget {
    Q_OBJECT
public:
    // Load, on the logbook database `libro`; `indicativo` and `locator` of
    // the base station go onto the card template. `alCerrar` runs at unload.
    FQslUser(std::shared_ptr<db::Database> libro, const QString& indicativo, const QString& locator,
             std::function<void()> alCerrar = {}, QWidget* parent = nullptr);
    ~FQslUser() override;

    int UltimaFila() const { return ultimaFila_; }

    QGroupBox* PanelQslUser;
    ui::ControlArray<QLineEdit> Campo{QStringLiteral("Campo")};
    ui::ControlArray<QLineEdit> Col{QStringLiteral("Col")};
    ui::ControlArray<QLineEdit> Fila{QStringLiteral("Fila")};
    ui::ControlArray<QLineEdit> Color{QStringLiteral("Color")};
    ui::ControlArray<QLabel> VerColor{QStringLiteral("VerColor")};
    ui::ControlArray<QLineEdit> TextFont{QStringLiteral("TextFont")};
    ui::ControlArray<QLineEdit> Imprimir{QStringLiteral("Imprimir")};
    QGroupBox* PanelDimensiones;
    QLineEdit* Alto;
    QLineEdit* Ancho;
    QGroupBox* PanelAyuda;
    QGroupBox* Frame3D1;
    QGroupBox* PanelControles;
    QPushButton* Modificar;
    QPushButton* Visualizar;
    QPushButton* PruebaImprimir;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* Salir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CreaFilasQslUsuario();
    void CargaQslUsuario();
    void ActivaBotonesQslUsuario(bool edicion);
    void BloqueaCajasQslUsuario(bool bloqueadas);
    void PintaTablaColoresQsl();
    bool VerificaPosicionQslUsuario();
    void AceptarClick();
    void CancelarClick();
    void VisualizarClick();
    void PruebaImprimirClick();
    bool Coloca();

    QVector<QLineEdit*> CajasValor() const;
    void Siguiente(QLineEdit* caja);
    bool CompruebaCaja(QLineEdit* caja);
    bool CompruebaMedida(QLineEdit* caja, float& valor);
    void Rechaza(QLineEdit* caja, const QString& texto, const QString& titulo);

    std::shared_ptr<db::Database> libro_;
    std::function<void()> alCerrar_;
    QVector<qint64> filasTabla_;  // rowid of each grid row's table row
    int ultimaFila_ = -1;
    bool devolviendoFoco_ = false;
};

}  // namespace bv::qsl
