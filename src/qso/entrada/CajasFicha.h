#pragma once

// The station card, its QSL mark and the country panel with the
// correspondent's distance and bearing, as real widgets: the part of the entry
// side that the QSO windows (FormularioEntrada) and the stations window share
// to the letter. The window creates the widgets; this reads and writes them.

#include <QString>

#include "platform/ui/ControlArray.h"
#include "qso/entrada/VentanaEntrada.h"

class QCheckBox;
class QLineEdit;

namespace bv::qso {

class CajasFicha : public VentanaEntrada {
public:
    ~CajasFicha() override;

    ui::ControlArray<QLineEdit> Text2{QStringLiteral("Text2")};
    // The check box "NoEnviaQslActivacion".
    QCheckBox* MarcaNoEnviaQsl = nullptr;
    // The country panel, and the correspondent's distance and bearing.
    QLineEdit* Prefijo = nullptr;
    QLineEdit* Pais = nullptr;
    QLineEdit* Area = nullptr;
    QLineEdit* Continente = nullptr;
    QLineEdit* Waz = nullptr;
    QLineEdit* Itu = nullptr;
    QLineEdit* Latitud = nullptr;
    QLineEdit* Longitud = nullptr;
    QLineEdit* DistanciaPais = nullptr;
    QLineEdit* RumboPais = nullptr;
    QLineEdit* KmDistancia = nullptr;
    QLineEdit* Rumbo = nullptr;

    QString TextoEstacion(int caja) const override;
    void PonTextoEstacion(int caja, const QString& texto) override;
    bool NoEnviaQslActivacion() const override;
    void PonNoEnviaQslActivacion(bool marcado) override;
    QString TextoPanel(paises::CajaPanel caja) const override;
    void PonTextoPanel(paises::CajaPanel caja, const QString& texto) override;
    void PonAreaEnRojo(bool rojo) override;
    void LimpiaDistanciaEstacion() override;

private:
    QLineEdit* CajaDelPanel(paises::CajaPanel caja) const;
};

}  // namespace bv::qso
