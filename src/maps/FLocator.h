#pragma once

// The locator calculator "Calcula Locator" (FLocator), opened from the main
// menu in place of the main window. Calcular takes a point typed in degrees,
// minutes and seconds to its 6-character locator; Distancia takes two
// locators to the centres of their subsquares, the distance and the initial
// bearing, shown too on a compass needle. Aceptar runs the task that is open,
// Cancelar clears everything, Salir closes. It reads and writes no database.

#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/ui/ControlArray.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace bv::maps {

// A full-circle needle gauge, 0 to 360, over a compass rose (north up): the
// picture set on the label when there is one ("Brujula.Bmp"), else a rose of
// its own. Value v puts the needle on bearing v - 90.
class IndicadorBrujula : public QLabel {
    Q_OBJECT
public:
    explicit IndicadorBrujula(QWidget* parent = nullptr);
    int Value() const { return valor_; }
    void setValue(int valor);
    // The bearing the needle shows, 0 to 359.
    int RumboAguja() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int valor_ = 0;
};

// The gauge value that shows bearing `rumbo` (a whole number, 0 to 360).
int ValorBrujula(int rumbo);

// A point in arc-seconds as the window shows it: whole degrees, minutes and
// seconds and the hemisphere letters ("E"/"O", "N"/"S").
struct PuntoMostrado {
    int gradosLg = 0, minutosLg = 0, segundosLg = 0;
    QString direccionWE;
    int gradosLt = 0, minutosLt = 0, segundosLt = 0;
    QString direccionNS;
};
PuntoMostrado MuestraPunto(float longitud, float latitud);

// The value of a typed number, with "," or "." as its decimal separator; false
// for an empty box or anything that is not a plain number.
bool LeeNumero(const QString& texto, double& valor);

class FLocator : public QWidget {
    Q_OBJECT
public:
    explicit FLocator(QWidget* parent = nullptr);

    void LimpiaCamposLocator();
    void CalculaLocatorCoordenadas();
    void CalculaDistanciaLocators();

    // "LOCATOR", "DISTANCIA" or "" (idle).
    QString EstadoEntrada;

    QGroupBox* LocatorDesde;
    QGroupBox* LocatorHasta;
    ui::ControlArray<QLineEdit> GradosLg{QStringLiteral("GradosLg")};
    ui::ControlArray<QLineEdit> MinutosLg{QStringLiteral("MinutosLg")};
    ui::ControlArray<QLineEdit> SegundosLg{QStringLiteral("SegundosLg")};
    ui::ControlArray<QLineEdit> DireccionWE{QStringLiteral("DireccionWE")};
    ui::ControlArray<QLineEdit> GradosLt{QStringLiteral("GradosLt")};
    ui::ControlArray<QLineEdit> MinutosLt{QStringLiteral("MinutosLt")};
    ui::ControlArray<QLineEdit> SegundosLt{QStringLiteral("SegundosLt")};
    ui::ControlArray<QLineEdit> DireccionNS{QStringLiteral("DireccionNS")};
    ui::ControlArray<QLineEdit> QraLocator{QStringLiteral("QraLocator")};
    QGroupBox* Frame3D1;
    IndicadorBrujula* Brujula;
    QLineEdit* Rumbo;
    QLineEdit* KmDistancia;
    QGroupBox* Frame3D2;
    QLineEdit* MsgBoton;
    QPushButton* Calcular;
    QPushButton* Distancia;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* Salir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    // The eight coordinate boxes of one set, in the order Enter walks them.
    QLineEdit* Coordenada(int orden, int set) const;
    void Bloquea(QLineEdit* caja, bool bloqueada);
    void BloqueaCoordenadas(bool bloqueadas);
    void Reposo();
    void ExponePunto(int set, float longitud, float latitud);
    // A failed check: beeps, the caret into `caja`, the task left open.
    void Falla(QLineEdit* caja, int pitidos = 1, const QString& mensaje = {}, const QString& titulo = {});
    QString Ayuda(const QObject* control) const;
    bool TeclaCaja(QLineEdit* caja, QKeyEvent* tecla);
};

}  // namespace bv::maps
