#pragma once

// The spot client's two dialogs: one cluster definition (added or modified)
// and the spot filter. Each checks what it is given before it closes with OK.

#include <QDialog>
#include <QList>

#include "dxnet/DefinicionesCluster.h"
#include "dxnet/FiltroSpots.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;

namespace bv::clientedx {

class FDefinicionCluster : public QDialog {
    Q_OBJECT
public:
    explicit FDefinicionCluster(const DefinicionCluster& d, QWidget* parent = nullptr);
    DefinicionCluster Definicion() const;

    QLineEdit* Nombre;
    QComboBox* Tipo;  // 0 telnet, 1 TNC
    QLineEdit* Servidor;
    QLineEdit* Puerto;
    QSpinBox* PuertoSerie;
    QComboBox* Velocidad;
    QLineEdit* Indicativo;
    QPlainTextEdit* Ordenes;

    void accept() override;

private:
    QStackedWidget* pila_;
};

class FFiltroSpots : public QDialog {
    Q_OBJECT
public:
    explicit FFiltroSpots(const FiltroSpots& f, QWidget* parent = nullptr);
    FiltroSpots Filtro() const;

    QList<QCheckBox*> Bandas;             // in the order of BandasFiltro()
    QList<QCheckBox*> Modos;              // CW, phone, data
    QList<QCheckBox*> ContinentesDx;      // in the order of Continentes()
    QList<QCheckBox*> ContinentesEmisor;
    QComboBox* Estado;                    // all, not worked, not confirmed
};

}  // namespace bv::clientedx
