#include "radio/voz/FGraba.h"

#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/audio/ModemAudio.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"

namespace bv::radio {

namespace {

QFrame* Luz(const QString& nombre, QWidget* padre) {
    auto* luz = new QFrame(padre);
    luz->setObjectName(nombre);
    luz->setFixedSize(14, 14);
    luz->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); border-radius: 7px;"));
    luz->hide();
    return luz;
}

QString RutaGraba() {
    return files::resolve(QLatin1String(kGrabaWav));
}

}  // namespace

QString TextoTiempoGrabadora(qint64 milisegundos) {
    const auto segundos = qint64(std::nearbyint(double(milisegundos) / 1000.0));
    return QStringLiteral("%1.00").arg(segundos, 2, 10, QLatin1Char('0'));
}

std::function<std::unique_ptr<audio::ModemAudio>()>& FGraba::FuenteSonido() {
    static std::function<std::unique_ptr<audio::ModemAudio>()> fuente = [] { return audio::createModemAudio(0); };
    return fuente;
}

FGraba::FGraba(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FGraba"));
    setWindowTitle(QStringLiteral("Grabadora"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    PanelGrabadora = new QFrame(this);
    PanelGrabadora->setObjectName(QStringLiteral("PanelGrabadora"));
    PanelGrabadora->setFrameShape(QFrame::StyledPanel);
    raiz->addWidget(PanelGrabadora);
    auto* rejilla = new QGridLayout(PanelGrabadora);

    MMControl1 = new QWidget(PanelGrabadora);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    auto* botones = new QHBoxLayout(MMControl1);
    botones->setContentsMargins(0, 0, 0, 0);
    auto boton = [&](const QString& nombre, const QString& texto) {
        auto* b = ui::Boton(nombre, texto, MMControl1);
        botones->addWidget(b);
        return b;
    };
    BotonRew = boton(QStringLiteral("PrevButton"), QStringLiteral("|<<"));
    BotonPlay = boton(QStringLiteral("PlayButton"), QStringLiteral(">"));
    BotonPausa = boton(QStringLiteral("PauseButton"), QStringLiteral("||"));
    BotonStop = boton(QStringLiteral("StopButton"), QStringLiteral("[]"));
    BotonRecord = boton(QStringLiteral("RecordButton"), QStringLiteral("O"));
    rejilla->addWidget(MMControl1, 0, 0, 1, 5);

    int columna = 0;
    for (auto [luz, nombre, texto] :
         {std::tuple{&LuzRew, "LuzRew", "Rew"}, std::tuple{&LuzPlay, "LuzPlay", "Play"},
          std::tuple{&LuzPausa, "LuzPausa", "Pausa"}, std::tuple{&LuzStop, "LuzStop", "Stop"},
          std::tuple{&LuzRecord, "LuzRecord", "Record"}}) {
        auto* celda = new QWidget(PanelGrabadora);
        auto* caja = new QVBoxLayout(celda);
        *luz = Luz(QLatin1String(nombre), celda);
        caja->addWidget(*luz, 0, Qt::AlignHCenter);
        caja->addWidget(new QLabel(QLatin1String(texto), celda), 0, Qt::AlignHCenter);
        celda->setMinimumHeight(40);
        rejilla->addWidget(celda, 1, columna++);
    }

    auto tiempo = [&](const QString& nombre, const QString& titulo, int fila) {
        rejilla->addWidget(new QLabel(titulo, PanelGrabadora), fila, 0);
        auto* l = new QLabel(QStringLiteral("0"), PanelGrabadora);
        l->setObjectName(nombre);
        rejilla->addWidget(l, fila, 1);
        rejilla->addWidget(new QLabel(QStringLiteral("Segundos"), PanelGrabadora), fila, 2);
        return l;
    };
    TiempoPosicion = tiempo(QStringLiteral("TiempoPosicion"), QStringLiteral("Posición"), 2);
    TiempoGrabado = tiempo(QStringLiteral("TiempoGrabado"), QStringLiteral("Grabado"), 3);

    Off = new QPushButton(QStringLiteral("OFF"), PanelGrabadora);
    Off->setObjectName(QStringLiteral("Off"));
    Off->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("Command1"), PanelGrabadora);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    rejilla->addWidget(Off, 4, 3);
    rejilla->addWidget(Command1, 4, 4);

    Estado = new QTimer(this);
    Estado->setInterval(50);
    ui::Conecta(Estado, &QTimer::timeout, this, &FGraba::ActualizaEstado);
    ui::Conecta(BotonRew, &QPushButton::clicked, this, &FGraba::PulsaRew);
    ui::Conecta(BotonPlay, &QPushButton::clicked, this, &FGraba::PulsaPlay);
    ui::Conecta(BotonPausa, &QPushButton::clicked, this, &FGraba::PulsaPausa);
    ui::Conecta(BotonStop, &QPushButton::clicked, this, &FGraba::PulsaStop);
    ui::Conecta(BotonRecord, &QPushButton::clicked, this, &FGraba::PulsaRecord);
    ui::Conecta(Command1, &QPushButton::clicked, this, [this] {
        TerminaGrabacion();
        if (modo_ != ModoGrabadora::NoAbierto) modo_ = ModoGrabadora::Parado;
    });
    ui::Conecta(Off, &QPushButton::clicked, this, &QDialog::close);
    ui::CentraFormulario(this);
}

FGraba::~FGraba() {
    CierraDispositivo();
}

void FGraba::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    if (!activada_) Activa();
} catch (...) {
    ui::InformaDelError();
}

void FGraba::changeEvent(QEvent* evento) try {
    QDialog::changeEvent(evento);
    // Coming back from another window opens the device afresh.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && activada_) Activa();
} catch (...) {
    ui::InformaDelError();
}

void FGraba::closeEvent(QCloseEvent* evento) try {
    CierraDispositivo();
    QDialog::closeEvent(evento);
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

void FGraba::Activa() {
    activada_ = true;
    if (modo_ != ModoGrabadora::NoAbierto) CierraDispositivo();
    AbreDispositivo();
    TiempoPosicion->setText(TextoTiempoGrabadora(0));
    TiempoGrabado->setText(TextoTiempoGrabadora(0));
    EstadoGrabadora.clear();
}

void FGraba::AbreDispositivo() {
    muestras_.clear();
    // A first start has no recording yet: the device opens empty.
    if (QFile::exists(RutaGraba())) audio::readModemWave(RutaGraba(), &muestras_, nullptr);
    posicion_ = escritas_ = inicioGrabacion_ = 0;
    sesionGrabacion_ = false;
    sonido_ = FuenteSonido()();
    if (!sonido_ || !sonido_->open()) {
        sonido_.reset();
        return;
    }
    ui::Conecta(sonido_.get(), &audio::ModemAudio::ready, this, &FGraba::Bombea);
    modo_ = ModoGrabadora::Parado;
    Estado->start();
}

void FGraba::CierraDispositivo() {
    TerminaGrabacion();
    Estado->stop();
    if (sonido_) {
        sonido_->dropOutput();
        sonido_->close();
        sonido_.reset();
    }
    modo_ = ModoGrabadora::NoAbierto;
}

void FGraba::TerminaGrabacion() {
    // What was recorded is kept: the device alone would lose it when it closes.
    if (!sesionGrabacion_) return;
    sesionGrabacion_ = false;
    std::vector<float> grabacion(muestras_.begin() + inicioGrabacion_, muestras_.end());
    audio::writeModemWave(RutaGraba(), grabacion, nullptr);
    muestras_ = std::move(grabacion);
    posicion_ = qsizetype(muestras_.size());
    inicioGrabacion_ = 0;
}

qint64 FGraba::PosicionMs() const {
    qsizetype muestras = posicion_;
    if (modo_ == ModoGrabadora::Grabando || (modo_ == ModoGrabadora::Pausado && sesionGrabacion_))
        muestras = qsizetype(muestras_.size()) - inicioGrabacion_;
    return qint64(muestras) * 1000 / audio::kModemRate;
}

void FGraba::Bombea() {
    if (!sonido_) return;
    std::vector<float> oido;
    sonido_->read(oido);
    if (modo_ == ModoGrabadora::Grabando) muestras_.insert(muestras_.end(), oido.begin(), oido.end());
    if (modo_ != ModoGrabadora::Reproduciendo) return;
    // Keep about a fifth of a second queued on the device.
    const qsizetype cola = audio::kModemRate / 5;
    while (sonido_->pendingOutput() < cola && escritas_ < qsizetype(muestras_.size())) {
        const qsizetype n = std::min<qsizetype>(cola, qsizetype(muestras_.size()) - escritas_);
        sonido_->write(muestras_.data() + escritas_, n);
        escritas_ += n;
    }
    posicion_ = escritas_ - sonido_->pendingOutput();
    if (escritas_ >= qsizetype(muestras_.size()) && sonido_->pendingOutput() == 0) modo_ = ModoGrabadora::Parado;
}

void FGraba::ApagaLucesGrabadora() {
    for (QFrame* luz : {LuzRecord, LuzStop, LuzRew, LuzPausa, LuzPlay}) luz->hide();
}

void FGraba::PulsaRew() {
    ApagaLucesGrabadora();
    EstadoGrabadora.clear();
    TiempoPosicion->setText(TextoTiempoGrabadora(0));
    LuzRew->show();
    TerminaGrabacion();
    if (sonido_) sonido_->dropOutput();
    if (modo_ != ModoGrabadora::NoAbierto) modo_ = ModoGrabadora::Parado;
    posicion_ = escritas_ = 0;
}

void FGraba::PulsaPlay() {
    ApagaLucesGrabadora();
    EstadoGrabadora = QStringLiteral("PLAY");
    LuzPlay->show();
    if (modo_ == ModoGrabadora::NoAbierto) return;
    TerminaGrabacion();
    if (posicion_ >= qsizetype(muestras_.size())) posicion_ = 0;  // from the start once at the end
    escritas_ = posicion_;
    modo_ = ModoGrabadora::Reproduciendo;
    Bombea();
}

void FGraba::PulsaPausa() {
    if (LuzPausa->isVisible()) {
        LuzPausa->hide();
        if (EstadoGrabadora == QLatin1String("PLAY"))
            LuzPlay->show();
        else if (EstadoGrabadora == QLatin1String("RECORD"))
            LuzRecord->show();
    } else {
        ApagaLucesGrabadora();
        LuzPausa->show();
    }
    if (modo_ == ModoGrabadora::Reproduciendo || modo_ == ModoGrabadora::Grabando) {
        antesDePausa_ = modo_;
        if (modo_ == ModoGrabadora::Reproduciendo) {
            posicion_ = escritas_ - sonido_->pendingOutput();
            escritas_ = posicion_;
            sonido_->dropOutput();
        }
        modo_ = ModoGrabadora::Pausado;
    } else if (modo_ == ModoGrabadora::Pausado) {
        modo_ = antesDePausa_;
        if (modo_ == ModoGrabadora::Reproduciendo) Bombea();
    }
}

void FGraba::PulsaStop() {
    ApagaLucesGrabadora();
    LuzStop->show();
    EstadoGrabadora.clear();
    if (modo_ == ModoGrabadora::NoAbierto) return;
    if (modo_ == ModoGrabadora::Reproduciendo) {
        posicion_ = escritas_ - sonido_->pendingOutput();
        sonido_->dropOutput();
    }
    TerminaGrabacion();
    modo_ = ModoGrabadora::Parado;
}

void FGraba::PulsaRecord() {
    const bool nueva = !LuzPausa->isVisible();
    if (nueva) {
        TiempoPosicion->setText(TextoTiempoGrabadora(0));
        TiempoGrabado->setText(TextoTiempoGrabadora(0));
        EstadoGrabadora = QStringLiteral("RECORD");
    }
    ApagaLucesGrabadora();
    LuzRecord->show();
    if (modo_ == ModoGrabadora::NoAbierto) return;
    if (modo_ == ModoGrabadora::Reproduciendo) sonido_->dropOutput();
    if (modo_ == ModoGrabadora::Pausado && sesionGrabacion_ && !nueva) {
        modo_ = ModoGrabadora::Grabando;  // the same recording goes on
        return;
    }
    TerminaGrabacion();
    // A new recording from position 0.
    std::vector<float> oido;
    if (sonido_) sonido_->read(oido);  // what was heard before the press is not part of it
    muestras_.clear();
    inicioGrabacion_ = 0;
    posicion_ = 0;
    sesionGrabacion_ = true;
    modo_ = ModoGrabadora::Grabando;
}

void FGraba::ActualizaEstado() {
    if (modo_ == ModoGrabadora::Reproduciendo) {
        TiempoPosicion->setText(TextoTiempoGrabadora(PosicionMs()));
    } else if (modo_ == ModoGrabadora::Grabando) {
        const QString t = TextoTiempoGrabadora(PosicionMs());
        TiempoPosicion->setText(t);
        TiempoGrabado->setText(t);
    }
}

}  // namespace bv::radio
