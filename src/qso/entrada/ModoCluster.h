#pragma once

// The DX-cluster mode of the nets and logbook windows: the lines the spot
// client pokes into the window's receive item wait in a queue and are filed
// one a tick into ListaCluster (spots) or ListaAnuncios (the rest); while the
// mode is on, the newest spot is shown with its station card, country,
// grid and distance; a click selects a spot, shows it and tunes the radio to
// it. The window keeps its own commands (entering, OK, Cancel) and calls in.

#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bv::comun {
class ColaCluster;
}
namespace bv::radio {
class VentanaCat;
}

namespace bv::qso {

class FormularioEntrada;

// Appends a line to a list that keeps only the newest `maximo` lines; the
// selected row follows its line while it stays.
void AnadeLineaConTope(QListWidget& lista, const QString& linea, int maximo);

class ClusterQso {
public:
    // What the window gives: its card, its lists, its CAT side, whether it is
    // the nets window (VerQsos caption, data-source buttons), and three hooks.
    struct Anfitrion {
        FormularioEntrada* Ventana = nullptr;
        QListWidget* ListaCluster = nullptr;
        QListWidget* ListaAnuncios = nullptr;
        radio::VentanaCat* Cat = nullptr;
        bool Ruedas = true;
        QPushButton* VerQsos = nullptr;       // nets window only
        std::function<void()> LimpiaCuadroBandas;
        std::function<void(const QString&)> Estadistica;  // grid and counts of a callsign
    };

    static constexpr int TopeLista = 32767;

    explicit ClusterQso(Anfitrion anfitrion);
    ~ClusterQso();

    // Controls made here, for the window to place: the follow switch, the
    // spot comment and its label.
    QCheckBox* FijarDx;
    QLineEdit* ComentarioSpot;
    QLabel* EtiquetaComentario;

    bool ModoClusterActivo = false;
    bool SpotSeleccionado = false;
    int IndiceSpotSeleccionado = -1;
    bool ClicListaHabilitado = true;
    bool VozSpots = false;
    bool NotaSpots = true;
    bool VolverAlCluster = false;
    QString IndicativoSpot, BandaSpot, ModoSpot, RstSpot, TextoComentarioSpot, FrecuenciaSpot;
    QString EstadoPrevioCluster;

    // A change of the receive item.
    void Recibe(const QString& linea);
    // Files one line (the queue's tick); `mostrar` false: only listed.
    void CompruebaSpotDx(const QString& linea, bool mostrar = true);
    // Shows a spot: card, country, grid and distance (normalises the callsign).
    void MuestraLineaCluster(const QString& frecuencia, QString indicativo);
    // Step of entering the mode: the selected spot again after a cancelled
    // QSO taken from it, else the newest, with the selection cleared.
    void MuestraAlEntrar(bool habilitaFuentes);
    // The click of ListaCluster on `fila`.
    void ClicLista(int fila);
    // The selected line (empty without a selection).
    QString LineaSeleccionada() const;

    comun::ColaCluster& Cola() { return *cola_; }

private:
    void SeleccionaUltima(bool mostrar);
    void PonTituloVerQsos();

    Anfitrion a_;
    std::unique_ptr<comun::ColaCluster> cola_;
};

}  // namespace bv::qso
