// The nets window's voice CQ: six recorded calls per band (row of BandaCq in
// the logbook), or the generic call spelt from the own callsign, played by
// BvAudio with the PTT up; the player's end notice in BvItemRadio drops the
// PTT and, with repetition, Timer1 calls again. Also the hints of CtrlF1 and
// Graba and the spot switches of the cluster panel.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/ruedas/FQsos.h"
#include "qso/entrada/InterruptoresSpots.h"
#include "qso/entrada/ModoCluster.h"
#include "radio/voz/ConfigCq.h"
#include "radio/voz/EnlaceAudio.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/voz/FGraba.h"
#include "radio/voz/LlamadasFonia.h"
#include "radio/voz/Ptt.h"
#include "radio/voz/Sonidos.h"
#include "schema/PasosDigitales.h"
#include "stations/FuentesCallbook.h"

namespace bv::qso {

namespace {

const char* const kCamposWav[] = {"WavCq1", "WavCq2", "WavCq3", "WavCq4", "WavCq5"};

QString Generico() {
    return QString::fromUtf8(radio::kGenericoBrivante);
}

void FuentesCallbook(QWidget* ventana, bool habilitadas) {
    estaciones::BotonesFuentePorNombre botones(ventana);
    estaciones::HabilitaFuentesCallbook(botones, habilitadas);
}

void HabilitaPorNombre(QWidget* ventana, const char* nombre, bool si) {
    if (auto* w = ventana->findChild<QWidget*>(QLatin1String(nombre))) w->setEnabled(si);
}

// The mouse-over hints in the title bar; leaving gives the standing message back.
class Pistas : public QObject {
public:
    Pistas(FQsos& ventana) : QObject(&ventana), ventana_(ventana) {}
    void Anade(QWidget* w, const QString& pista) {
        pistas_.insert(w, pista);
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Enter)
            ventana_.PonTitulo(QStringLiteral("Ruedas-") + pistas_.value(objeto));
        else if (evento->type() == QEvent::Leave)
            ventana_.PonTitulo(QStringLiteral("Ruedas-") + ventana_.MensajeVentana);
        return false;
    }

private:
    FQsos& ventana_;
    QHash<QObject*, QString> pistas_;
};

}  // namespace

void FQsos::PreparaLlamadasCq() {
    MemoriaCq = new QLabel(CtrlF1->parentWidget());
    MemoriaCq->setObjectName(QStringLiteral("MemoriaCq"));
    MemoriaCq->setAutoFillBackground(true);
    if (auto* fila = qobject_cast<QHBoxLayout*>(CtrlF1->parentWidget()->layout()))
        fila->insertWidget(fila->indexOf(CtrlF1) + 1, MemoriaCq);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    GrabacionesCq[0] = Generico();
    MemoriaCq->setText(GrabacionesCq[0]);
    auto* pistas = new Pistas(*this);
    pistas->Anade(CtrlF1,
                  QStringLiteral("Para realizar llamada automática .- Requiere tarjeta de sonido instalada"));
    pistas->Anade(
        Graba, QStringLiteral("Para realizar grabaciones digitales .- Requiere tarjeta de sonido instalada "
                              "en el Ordenador"));
    Spots = new InterruptoresSpots(*Cluster, PanelCluster);
    for (QWidget* w : {static_cast<QWidget*>(MemoriaCq), static_cast<QWidget*>(Spots->VozON),
                       static_cast<QWidget*>(Spots->VozOff), static_cast<QWidget*>(Spots->NotaSi),
                       static_cast<QWidget*>(Spots->NotaNo)})
        w->installEventFilter(this);
    ui::Conecta(CtrlF1, &QPushButton::clicked, this, &FQsos::CtrlF1Click);
    ui::Conecta(ConfigurarCq, &QPushButton::clicked, this, &FQsos::ConfigurarCqClick);
    ui::Conecta(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        HacerLlamadaCq();
    });
    ui::Conecta(BvItemRadio, &QLineEdit::textChanged, this, &FQsos::FinReproduccionCq);
}

// --- the band's row ---

void FQsos::InsertaDatosMemoriasCqN() {
    schema::InsertaDatosMemoriasCqN(contexto_.Qso.Libro->path(), Selectores().BandaCqActual);
}

// The band click has made the table; its WavCq1..5 come with the start-up steps.
void FQsos::PreparaMemoriaCqBanda(const QString& banda) {
    Selectores().BandaCqActual = banda;
    try {
        InsertaDatosMemoriasCqN();
    } catch (const db::DbError&) {
        // The band is chosen all the same; the load keeps the last values.
    }
    CargaLlamadaCqBanda();
}

void FQsos::CargaLlamadaCqBanda() {
    PuertoCq = 0;
    RtsCq = true;
    RepetirCq = false;
    SegundosCq = 0;
    try {
        auto base = db::Database::open(contexto_.Qso.Libro->path());
        if (!base->hasTable(QStringLiteral("BandaCq"))) return;
        auto fila = base->openRecordset(QStringLiteral("SELECT * FROM BandaCq WHERE BandaCq = ?"),
                                        db::RecordsetType::Snapshot, {Selectores().BandaCqActual});
        if (fila->eof()) return;
        const auto valor = [&](const char* campo) {
            const int i = fila->fieldIndex(QLatin1String(campo));
            return i < 0 ? QVariant() : fila->value(i);
        };
        PuertoCq = valor("PuertoCq").toInt();
        RtsCq = valor("RtsCq").toBool();
        RepetirCq = valor("RepetirCq").toBool();
        SegundosCq = valor("SegundosCq").toInt();
        radio::Digital().PttDigitalPorCat = valor("CATDig").toBool();
        const QString primera = valor("WavCq").toString();
        GrabacionesCq[0] = primera.isEmpty() ? Generico() : primera;
        for (int i = 0; i < 5; ++i) GrabacionesCq[size_t(i + 1)] = valor(kCamposWav[i]).toString();
        radio::Llamadas().TarjetaSonidoCq = valor("TarjetaSonido").toInt();
        MemoriaCq->setText(GrabacionesCq[size_t(MemoriaCqElegida)]);
    } catch (const db::DbError&) {
        // An unreadable row leaves the call with no PTT port and no repetition.
    }
}

// --- a call ---

void FQsos::CtrlF1Click() {
    DeshabilitaBotones();
    FuentesCallbook(this, false);
    MemoriaCq->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
    LlamadaCqEnCurso = true;
    HabilitaPorNombre(this, "Mapas", false);
    CtrlF1->setEnabled(false);
    ConfigurarCq->setEnabled(false);
    Cancelar->setEnabled(true);
    const QString& estado = Qso().EstadoEntrada;
    const int l = Sesion().LineaQsoActual;
    if (estado == QLatin1String("ALTA")) {
        if (Qso().ZonaEntrada == QLatin1String("QSO"))
            EnfocaCaja(Qso().CajaActual);
        else
            Linea(ColumnaSesion::Indicativo, l)->setFocus(Qt::OtherFocusReason);
    } else if (estado == QLatin1String("CLUSTER")) {
        Spots->Habilita(false);
        vozSpotsGuardado_ = Cluster->VozSpots;
        notaSpotsGuardado_ = Cluster->NotaSpots;
        // No spot spoken or sounded over the call.
        Cluster->VozSpots = false;
        Cluster->NotaSpots = false;
        Aceptar->setEnabled(true);
        Cancelar->setFocus(Qt::OtherFocusReason);
    } else {
        Linea(ColumnaSesion::NumeroQso, l)->setFocus(Qt::OtherFocusReason);
    }
    CargaLlamadaCqBanda();
    HacerLlamadaCq();
}

void FQsos::FallaLlamadaCq(const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    Timer1->stop();
    DetenerCq();
}

void FQsos::HacerLlamadaCq() {
    if (!radio::ActivaPtt(*PanelRadio, PuertoCq, RtsCq, radio::Digital().PttDigitalPorCat)) {
        Timer1->stop();
        DetenerCq();
        return;
    }
    const radio::InicioLlamada inicio = radio::IniciaLlamadaFonia(
        this, MemoriaCq->text(), radio::Llamadas().TarjetaSonidoCq,
        QStringLiteral("No hay ninguna llamada asignada a la tecla %1 en la banda %2.")
            .arg(CtrlF1->text(), Selectores().BandaCqActual));
    FaseLlamadaGenerica = inicio.generica ? 1 : 0;
    switch (inicio.resultado) {
        case radio::InicioLlamada::Resultado::Falla:
            FallaLlamadaCq(inicio.error);
            return;
        case radio::InicioLlamada::Resultado::SinReproductor:
            Timer1->stop();
            DetenerCq();
            return;
        case radio::InicioLlamada::Resultado::Enviada:
            break;
    }
    ReproduceLlamadaGenerica();
}

void FQsos::ReproduceLlamadaGenerica() {
    QFile::remove(files::resolve(QLatin1String(radio::kSonidoWav)));
    if (FaseLlamadaGenerica == 0) return;
    // The callsign as stored: no operating suffix.
    const QList<radio::PasoGenerico> pasos = radio::PasosLlamadaGenerica(
        contexto_.IndicativoEstacionBase, QStringLiteral("CqGenN1"), QStringLiteral("CqGenN2"));
    // Phase 1 queues the first half (the callsign and CqGenN1), phase 2 the rest.
    const bool primera = FaseLlamadaGenerica == 1;
    const qsizetype desde = primera ? 0 : pasos.size() / 2;
    const qsizetype hasta = primera ? pasos.size() / 2 : pasos.size();
    Cancelar->setEnabled(false);
    for (qsizetype i = desde; i < hasta; ++i) {
        if (i == hasta - 1) FaseLlamadaGenerica = primera ? 2 : 0;
        QString error;
        if (!radio::EncolaPasoGenerico(this, pasos[i], error)) {
            FallaLlamadaCq(error);
            return;
        }
    }
    ReproduceLlamadaGenerica();
    if (LlamadaCqEnCurso) Cancelar->setEnabled(true);
}

void FQsos::SueltaPttCq(bool repeticion) {
    // With no port the pause drops it by command only when the band keys by
    // CAT; the stop always does.
    radio::LiberaPtt(*PanelRadio, PuertoCq, RtsCq, !repeticion || radio::Digital().PttDigitalPorCat);
}

void FQsos::FinReproduccionCq(const QString& texto) {
    // Any local process can poke the item: only the player's two notices count.
    if (texto != QLatin1String("OFF1") && texto != QLatin1String("OFF2")) return;
    radio::BorraFicherosTrabajoAudio();
    if (!LlamadaCqEnCurso) return;
    if (!RepetirCq) {
        Timer1->stop();
        DetenerCq();
        return;
    }
    SueltaPttCq(true);
    Cancelar->setEnabled(true);
    // A pause of 0 s never calls again: the operator stops the call.
    Timer1->setInterval(SegundosCq * 1000);
    if (SegundosCq > 0) Timer1->start();
}

void FQsos::DetenerCq() {
    SueltaPttCq(false);
    Cancelar->setEnabled(false);
    CtrlF1->setEnabled(true);
    ConfigurarCq->setEnabled(true);
    HabilitaPorNombre(this, "Mapas", true);
    FuentesCallbook(this, true);
    MemoriaCq->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0);"));
    // The digital settings again, and with them their PTT by CAT.
    LeeMemoriasDigitales();
    const QString& estado = Qso().EstadoEntrada;
    const int l = Sesion().LineaQsoActual;
    if (estado == QLatin1String("ALTA")) {
        for (QPushButton* b : {Graba, Estadistica, Cancelar}) b->setEnabled(true);
        FijaArrastreLinea(0);
        Linea(ColumnaSesion::Banda, l)->setProperty("DragMode", 1);
        Linea(ColumnaSesion::Modo, l)->setProperty("DragMode", 1);
        if (Qso().ZonaEntrada == QLatin1String("QSO"))
            EnfocaCaja(Qso().CajaActual);
        else
            Linea(ColumnaSesion::Indicativo, l)->setFocus(Qt::OtherFocusReason);
    } else if (estado == QLatin1String("CLUSTER")) {
        Spots->Habilita(true);
        Cluster->VozSpots = vozSpotsGuardado_;
        Cluster->NotaSpots = notaSpotsGuardado_;
        Spots->Refleja();
        for (QPushButton* b : {Estadistica, Cancelar, Aceptar}) b->setEnabled(true);
        Cancelar->setFocus(Qt::OtherFocusReason);
    } else {
        HabilitaBotones();
        Linea(ColumnaSesion::NumeroQso, l)->setFocus(Qt::OtherFocusReason);
    }
    radio::EnviaAudioReproductor(this, QLatin1String(radio::kPararAudio));
    LlamadaCqEnCurso = false;
}

bool FQsos::TeclaLlamadaCq(QKeyEvent* tecla) {
    if (LlamadaCqEnCurso) {
        Timer1->stop();
        DetenerCq();
        return true;
    }
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::AltModifier || tecla->key() < Qt::Key_F1 || tecla->key() > Qt::Key_F6) return false;
    const int n = tecla->key() - Qt::Key_F1 + 1;
    if (!CtrlF1->isEnabled() || GrabacionesCq[size_t(n - 1)].isEmpty()) return true;
    MemoriaCq->setText(GrabacionesCq[size_t(n - 1)]);
    CtrlF1->setText(QStringLiteral("ALT + F%1").arg(n));
    MemoriaCqElegida = n - 1;
    CtrlF1Click();
    return true;
}

void FQsos::ConfigurarCqClick() {
    // Without a band there is no row to configure: nothing stored.
    if (Selectores().BandaActual.trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Seleccione primero la banda cuya llamada de fonía quiere configurar."),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        ColocaFoco();
        return;
    }
    Selectores().BandaCqActual = Selectores().BandaActual;
    hide();
    {
        radio::ConfigCq ventana(radio::ConfigCq::Tipo::Banda, contexto_.Qso.Libro->path(),
                                Selectores().BandaCqActual, this);
        ventana.exec();
    }
    show();
    CargaLlamadaCqBanda();
    ColocaFoco();
}

void FQsos::GrabaClick() {
    {
        radio::FGraba grabadora(this);
        grabadora.exec();
    }
    const EstadoQso& q = Qso();
    const int l = Sesion().LineaQsoActual;
    if (q.ZonaEntrada == QLatin1String("LINEAQSOS")) {
        const ColumnaSesion columna =
            q.EstadoEntrada == QLatin1String("ALTA") ? ColumnaSesion::Indicativo : ColumnaSesion::NumeroQso;
        if (QLineEdit* caja = Linea(columna, l)) caja->setFocus(Qt::OtherFocusReason);
    } else if (q.ZonaEntrada == QLatin1String("QSO")) {
        EnfocaCaja(q.CajaActual);
    }
}

}  // namespace bv::qso
