#pragma once

// The window ListCantabria of the Cantabria comarcas award, opened from the
// statistics window's Log in place of the award list: the worked municipalities, the
// count of each comarca, the worked municipalities of the comarca chosen,
// the bronze, silver and gold levels, and "LOG Cabrillo". It reads the
// statistics window's lines once per opening; closing it shows the
// statistics window again.

#include <QPointer>
#include <QWidget>

#include "awards/cantabria/ComarcasCantabria.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace bv::diplomas {

class OrigenLista;

class VentanaComarcas : public QWidget {
    Q_OBJECT

public:
    explicit VentanaComarcas(OrigenLista* estadistica, QWidget* parent = nullptr);
    ~VentanaComarcas() override;

    // Scaling, centring; the window shows itself and takes the keyboard.
    void Load();
    // The first activation of an opening.
    void EvaluaComarcasCantabria();
    // The column factor of the lines: 1 at the designed width.
    int FactorColumnas() const;

protected:
    bool event(QEvent* evento) override;

private:
    void construye();
    void PonCabeceras(int k);
    void ClickComarca(int fila);
    void LogCabrillo();

    // The statistics window: its lines are read while its window lives.
    OrigenLista* origen_;
    QPointer<QWidget> estadistica_;
    EvaluacionComarcas evaluacion_;
    bool evaluada_ = false;
    QLabel *label6_, *cabeceraDme_, *cabeceraComarcas_, *cabeceraMunicipios_;
    QLabel *diplomaBronce_, *diplomaPlata_, *diplomaOro_;
    QListWidget *listaDme_, *listaComarcas_, *listaMunicipios_;
    QPushButton *logCabrillo_, *volver_;
};

// The statistics window's Log opens it through ListCantabria: the
// statistics window hidden, the comarcas window over it, gone when it
// closes.
void ListCantabria(OrigenLista& estadistica);

}  // namespace bv::diplomas
