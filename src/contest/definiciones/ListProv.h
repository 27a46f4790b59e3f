#pragma once

// "Configuración avanzada": the province, district, excluded country, prefix
// and CQ-zone lists, the multiplier stations and the suffix format of the
// contest on display, six paged panels of which one at a time is active; a
// modal window over the contest definitions window, which gets them back
// only through "Aceptar  y Salir".

#include <array>

#include "contest/definiciones/EditorPaginado.h"

class QCheckBox;
class QGroupBox;

namespace bv::concursos {

// The default codes: the 52 Spanish provinces and the nine call areas.
const QStringList& ProvinciasEA();
const QStringList& DistritosEA();

class ListProv : public EditorPaginado {
    Q_OBJECT
public:
    enum Panel { Provincias, Distritos, Paises, Prefijos, ZonasCq, Estaciones, kPaneles };

    explicit ListProv(FConcursos& concursos, QWidget* parent = nullptr);

    std::array<PanelLista, kPaneles> Paneles;
    std::array<QGroupBox*, kPaneles> Marcos{};
    std::array<QPushButton*, kPaneles> Conf{};
    QPushButton *ConfSubfijos = nullptr, *InsertarProv = nullptr, *InsertarDist = nullptr;
    QGroupBox* FormatoSubfijo = nullptr;
    QCheckBox *PrimerNumero = nullptr, *PrimeraLetra = nullptr, *SegundaLetra = nullptr, *TerceraLetra = nullptr,
              *UltimaLetra = nullptr;
    int PanelActivo = -1;  // -1: none

    void ActivaPanel(int panel);
    void InsertarProvClick();
    void InsertarDistClick();

protected:
    bool VerificaFila() override;
    void CargaInformacion(int opcion) override;
    bool TeclaEnCaja(int fila, int columna, QKeyEvent* evento) override;
    bool ColumnaConReglas(int columna) const override;
    void FinalizarClick() override;
    void AceptarClick() override;
    bool NavegacionActiva() const override { return PanelActivo >= 0; }
    void TrasBotones() override;

private:
    bool OpcionPanel(int panel) const;
    bool OpcionSubfijo() const;
    void HabilitaBotonesConfiguracion(bool habilita);
    void InsertaCodigos(int panel, const QStringList& codigos);
    QString T(int columna) const;
    bool Falla(const QString& texto, const QString& titulo, int columna);
};

}  // namespace bv::concursos
