#pragma once

// What the voice tests share: wave fixtures made with sox, soxi's reading of
// a file, a stand-in for the audio player on the local channel, the main
// program's channel server and a contest window that carries the voice-call
// panel.

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "ConcursoPrueba.h"
#include "radio/voz/LlamadasFonia.h"

namespace bv::channel {
class ChannelServer;
}

namespace bv::test {

// A mono 16-bit sine of `segundos` at `tasa` Hz, made with sox.
bool OndaSox(const QString& ruta, int tasa, double segundos);
// What soxi reports of a file ("" when it cannot read it): "rate channels samples".
QString Soxi(const QString& ruta);
QByteArray LeeBytes(const QString& ruta);
bool Espera(const std::function<bool()>& hecho, int plazoMs = 15000);

// The audio player as the main program sees it: application BvAudio with
// AudioItem and ItemTarjetaSonido. It notes every poke ("AudioItem:1-x.wav",
// "ItemTarjetaSonido:2") with the bytes of the named file at that moment,
// and writes the end report into the contest topic as the player does.
class ReproductorSuplente {
public:
    ReproductorSuplente();
    ~ReproductorSuplente();
    QStringList pokes;
    QList<QByteArray> ficheros;  // per poke: the file's bytes (empty for none)
    // Reads BvItemRadio of Bv40|TopicConcurso and writes the other report.
    bool Fin();
    // The payloads of AudioItem after the counter.
    QStringList Cargas() const;

private:
    std::unique_ptr<channel::ChannelServer> servidor_;
};

// The main program's channel: Bv40 serving FBv40 and the contest topic.
class Bv40Canal {
public:
    Bv40Canal();
    ~Bv40Canal();
    channel::ChannelServer& Servidor() { return *servidor_; }

private:
    std::unique_ptr<channel::ChannelServer> servidor_;
};

// The contest host with the voice-call panel and the controls it switches.
class ConcursoLlamadas : public ConcursoPrueba, public radio::AnfitrionLlamadas {
public:
    ConcursoLlamadas();
    ~ConcursoLlamadas() override;

    radio::VentanaCat& CatLlamadas() override;
    QString NumeroConcurso() const override { return QStringLiteral("7"); }
    QString NombreConcurso() const override { return QStringLiteral("Concurso de prueba"); }
    bool LineaAbierta() const override { return lineaAbierta; }
    void FocoIndicativo() override { ++focosIndicativo; }
    void FocoFecha() override { ++focosFecha; }
    void HabilitaBotonesConcurso() override { ++habilitaBotones; }
    void DeshabilitaBotonesConcurso() override { ++deshabilitaBotones; }
    void HabilitaPanelCw(bool si) override { panelCw = si; }
    void CargaConfiguracionCwConcurso() override { ++cargasConfiguracion; }
    QString BaseConcursos() const override { return baseConcursos; }
    QString IndicativoPropio() const override { return indicativo; }

    radio::PanelLlamadasFonia* PanelVoz = nullptr;
    QTimer Timer5;
    QLineEdit* Indicativo = nullptr;
    QPushButton* Cancelar = nullptr;
    QPushButton* Volver = nullptr;
    QPushButton* Mapas = nullptr;
    QPushButton* Estadisticas = nullptr;
    // Every CAT command put into ListaComandosCat.
    QStringList comandosCat;

    bool lineaAbierta = true;
    QString indicativo = QStringLiteral("EA1AB");
    QString baseConcursos;
    int focosIndicativo = 0, focosFecha = 0, habilitaBotones = 0, deshabilitaBotones = 0, cargasConfiguracion = 0;
    bool panelCw = true;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

}  // namespace bv::test
