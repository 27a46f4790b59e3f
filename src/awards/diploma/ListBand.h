#pragma once

// The bands and modes of an award: the logbook's band setup on offer, the
// valid and obligatory bands and modes, the bands and modes needed, and the
// kinds of contact that count (path, the correspondent's station, the own
// station). One side, bands or modes, takes the list buttons at a time.

#include <QVector>

#include "awards/nucleo/DiplomaCargado.h"
#include "awards/diploma/SelectorLista.h"

class QCheckBox;
class QGroupBox;

namespace bv::diplomas::listas {

class ListBand : public SelectorLista {
public:
    explicit ListBand(FZudevivo& principal);

    QPushButton *ConfigurarBandas = nullptr, *ConfigurarModos = nullptr;
    QListWidget *ListDispo = nullptr, *ListSel = nullptr, *ListObligadas = nullptr;
    QListWidget *ListDispoModos = nullptr, *ListSelModos = nullptr, *ListObligados = nullptr;
    QLineEdit *NumModoEntidades = nullptr, *NumModoQsos = nullptr;
    QGroupBox *SeleccionBandas = nullptr, *SeleccionModos = nullptr, *PanelTipoQsos = nullptr;
    // 0 bands, 1 modes; any other value leaves the list buttons idle.
    int SeleccionActiva = 0;

    // The check box of a flag by its name ("ViaNormal", "MiFija" ...).
    QCheckBox* Marca(const QString& nombre) const;

    void ActivarBandas(bool activa);
    void ActivarModos(bool activa);
    void ActivarMenu();
    // No correspondent's station type ticked ticks Fija.
    void AseguraEstacionFija();

    QWidget* FocoSinCuentas() const override;
    bool VaciaBandasSinFilas() const override { return false; }
    // A refused box of the side not active brings its side first.
    void EnfocaCuenta(QLineEdit* caja) override;
    QVector<QLineEdit*> OtrasCuentas() const override { return {NumModoEntidades, NumModoQsos}; }

    // The labels of the band setup row, by field position: the 14 bands and
    // the 33 modes; an empty label is not offered.
    static void LeeBanda(const QVariantList& fila, QStringList& bandas, QStringList& modos);

protected:
    void Activacion() override;
    LadoSelector* Lado() override;
    bool EsCuenta(QObject* objeto) const override;
    bool TeclaCuenta(QLineEdit* caja, QKeyEvent* tecla) override;
    void EntraCuenta(QLineEdit* caja) override;

private:
    void AceptarClick();
    struct Casilla {
        QCheckBox* caja;
        bool DiplomaCargado::*marca;
        bool corresponsal;
    };
    QVector<Casilla> casillas_;
    LadoSelector bandas_, modos_;
    QVector<QWidget*> panelesBandas_, panelesModos_;
};

}  // namespace bv::diplomas::listas
