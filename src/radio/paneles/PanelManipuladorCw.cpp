/*
 * Runs the CW memories of a contest window from the press of a label to the return to idle.
 * PulsaMemoria either starts a sending or queues the index; TransmiteMemoriaCw expands the text,
 * raises the PTT and starts the keyer, alone or beside the sound-card modem. The signals of both
 * come back to DetenerMorse, which chooses between repeat pause, next queued memory and idle.
 * CargaConfiguracionCwConcurso fills Valores and the shared globals that a sending reads. Progress
 * is kept partly in panel members and partly in Cw(), so a change to one set usually needs the
 * other.
 */
#include "radio/paneles/PanelManipuladorCw.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "platform/db/Database.h"
#include "platform/modem/Mmvari.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/cw/ConfigCw.h"
#include "radio/cw/ConfiguracionCwConcurso.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cw/EstadoCw.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/voz/LlamadasFonia.h"
#include "radio/digital/Macros.h"
#include "radio/voz/Ptt.h"
#include "radio/digital/Transmision.h"
#include "radio/cat/VentanaCat.h"
#include "radio/digital/VentanaMacro.h"

namespace bv::radio {

namespace {

const QColor kRojo(255, 0, 0);
const QColor kVerde(0, 255, 0);
// Rows appear in this order. 9 and 10 are left out because F10 and F11 change the speed, so AltF
// and TituloMem must not be asked for them.
constexpr int kIndices[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, kMemoriaIntercambio};

QColor CaraBoton() { return QApplication::palette().color(QPalette::Button); }

// A label does not paint its own background by default, so the palette colour shows only with
// autoFillBackground on.
void PonFondo(QWidget* w, const QColor& color) {
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The index is zero-based: 0 gives Ctrl+F1 and 11 gives Ctrl+F12.
QString CaptionTecla(int i) { return QStringLiteral("Ctrl+F%1").arg(i + 1); }

// Null reads as false. Columns whose null must mean true, such as NumAbreviada and RtsCq, test
// isNull themselves.
bool Logico(const QVariant& v) { return !v.isNull() && v.toBool(); }

}  // namespace

AnfitrionManipuladorCw::~AnfitrionManipuladorCw() = default;

// Slots connected directly run inside the emit, before QLabel sees the press. An exception that
// gets this far is reported here instead of passing into Qt's event dispatch.
void EtiquetaPulsable::mousePressEvent(QMouseEvent* evento) try {
    if (evento->button() == Qt::LeftButton && isEnabled()) emit clicked();
    QLabel::mousePressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

PanelManipuladorCw::PanelManipuladorCw(AnfitrionManipuladorCw& ventana, QWidget* padre)
    : QFrame(padre), ventana_(ventana), keyer_(this) {
    setObjectName(QStringLiteral("PanelManipuladorCw"));
    setFrameShape(QFrame::Panel);
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(4, 4, 4, 4);
    rejilla->setSpacing(2);
    int fila = 0;
    for (int i : kIndices) {
        EtiquetaPulsable* tecla = AltF.create(i, this);
        tecla->setText(CaptionTecla(i));
        tecla->setFrameShape(QFrame::Panel);
        tecla->setAlignment(Qt::AlignCenter);
        PonFondo(tecla, CaraBoton());
        QLabel* titulo = TituloMem.create(i, this);
        titulo->setFrameShape(QFrame::Panel);
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setMinimumWidth(70);
        PonFondo(titulo, CaraBoton());
        rejilla->addWidget(tecla, fila, 0);
        rejilla->addWidget(titulo, fila, 1);
        // The index is captured by value, so each label keeps its own after the loop moves on.
        ui::Conecta(tecla, &EtiquetaPulsable::clicked, this, [this, i] { PulsaMemoria(i); });
        ++fila;
    }
    // The settings load writes titles 0 to 8 only, so this text stays for the life of the panel.
    TituloMem(kMemoriaIntercambio)->setText(QStringLiteral("TX Qso"));

    auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* e = new EtiquetaPulsable(texto, this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setFrameShape(QFrame::Panel);
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    PPM = new QLabel(QStringLiteral("24"), this);
    PPM->setObjectName(QStringLiteral("PPM"));
    PPM->setAlignment(Qt::AlignCenter);
    Label69 = new QLabel(QStringLiteral("PPM"), this);
    Label69->setObjectName(QStringLiteral("Label69"));
    MasPPM = etiqueta("MasPPM", QStringLiteral("+ PPM"));
    MenosPPM = etiqueta("MenosPPM", QStringLiteral("- PPM"));
    CtrlF10 = etiqueta("CtrlF10", QStringLiteral("Alt+F10"));
    CtrlF11 = etiqueta("CtrlF11", QStringLiteral("Alt+F11"));
    // The ten memories filled rows 0 to 9, so this pair lands on row 10; the post-increment on the
    // second widget of each pair closes its row.
    rejilla->addWidget(Label69, fila, 0);
    rejilla->addWidget(PPM, fila++, 1);
    rejilla->addWidget(MasPPM, fila, 0);
    rejilla->addWidget(CtrlF10, fila++, 1);
    rejilla->addWidget(MenosPPM, fila, 0);
    rejilla->addWidget(CtrlF11, fila++, 1);
    Configurar = new QPushButton(QStringLiteral("Configurar"), this);
    Configurar->setObjectName(QStringLiteral("Configurar"));
    SalirMorse = new QPushButton(QStringLiteral("&TX OFF"), this);
    SalirMorse->setObjectName(QStringLiteral("SalirMorse"));
    SalirMorse->setEnabled(false);
    rejilla->addWidget(Configurar, fila, 0);
    rejilla->addWidget(SalirMorse, fila++, 1);
    ListaMemorias = new QListWidget(this);
    ListaMemorias->setObjectName(QStringLiteral("ListaMemorias"));
    ListaMemorias->hide();
    TimerMorse = new QTimer(this);
    TimerMorse->setObjectName(QStringLiteral("TimerMorse"));

    ui::Conecta(MasPPM, &EtiquetaPulsable::clicked, this, &PanelManipuladorCw::SubeVelocidad);
    ui::Conecta(MenosPPM, &EtiquetaPulsable::clicked, this, &PanelManipuladorCw::BajaVelocidad);
    // Same step as MasPPM, but it also hands the focus back to the entry boxes, so the operator
    // can go on typing.
    ui::Conecta(CtrlF10, &EtiquetaPulsable::clicked, this, [this] {
        SubeVelocidad();
        ventana_.LineaQsoAbierta() ? ventana_.FocoIndicativo() : ventana_.FocoFechaQso();
    });
    ui::Conecta(CtrlF11, &EtiquetaPulsable::clicked, this, [this] {
        BajaVelocidad();
        ventana_.LineaQsoAbierta() ? ventana_.FocoIndicativo() : ventana_.FocoFechaQso();
    });
    ui::Conecta(SalirMorse, &QPushButton::clicked, this, &PanelManipuladorCw::ParaEnvio);
    ui::Conecta(Configurar, &QPushButton::clicked, this, &PanelManipuladorCw::ConfigurarClick);
    ui::Conecta(TimerMorse, &QTimer::timeout, this, &PanelManipuladorCw::TimerMorseTick);
    ui::Conecta(&keyer_, &serial::Keyer::elementStarted, this, &PanelManipuladorCw::ElementoIniciado);
    ui::Conecta(&keyer_, &serial::Keyer::finished, this, &PanelManipuladorCw::ElementosTerminados);
    // The host has to be able to answer ModemCw() while the panel is still being built. With a
    // null answer no connection is made here and the modem's end of transmission is not heard.
    if (modem::MMVARI* m = ventana_.ModemCw())
        ui::Conecta(m, &modem::MMVARI::txStateChanged, this, &PanelManipuladorCw::EstadoTransmisionModem);

    CargaTablaMorseConcurso(Tabla);
}

PanelManipuladorCw::~PanelManipuladorCw() { keyer_.stop(); }

QWidget* PanelManipuladorCw::Ventana() const { return window(); }

// The name is searched through the whole top-level window, not just this panel. A name that window
// does not have is skipped silently, so a misspelt one goes unnoticed.
void PanelManipuladorCw::Habilita(const QString& nombre, bool habilitar) {
    if (QWidget* w = Ventana()->findChild<QWidget*>(nombre)) w->setEnabled(habilitar);
}

// The label is the store of the speed, not a copy of it: whatever is written to PPM is what the
// next memory is sent at.
int PanelManipuladorCw::Velocidad() const { return PPM->text().toInt(); }

// --- settings ---

void PanelManipuladorCw::PrimeraActivacion() {
    const int numero = ventana_.MacrosCw().ValorConcursoActivo(0).toInt();
    // A failed insert is reported and the load still runs, so the panel gets at least its starting
    // values.
    try {
        InsertaDatosMemoriasCw(ventana_.RutaBaseConcursos(), numero);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido crear la configuración CW del concurso: ") +
                       QString::fromUtf8(e.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), Ventana());
    }
    CargaConfiguracionCwConcurso();
}

void PanelManipuladorCw::CargaConfiguracionCwConcurso() {
    GlobalesDigital& d = Digital();
    GlobalesTransmision& t = Transmision();
    GlobalesCw& cw = Cw();
    ValoresCwVentana& v = Valores;
    // The voice calls of the window key and repeat with the values loaded here.
    struct PasaALlamadas {
        QWidget* ventana;
        const ValoresCwVentana& v;
        // Done in a destructor so that it happens on each way out: the normal end, the early
        // return without a row, and after a database error. v is a reference, so the values passed
        // on are the final ones.
        ~PasaALlamadas() {
            if (auto* voz = ventana->findChild<PanelLlamadasFonia*>()) {
                voz->PuertoCq = v.PuertoCq;
                voz->RtsCq = v.RtsCq;
                voz->RepetirCq = v.RepetirCq;
                voz->SegundosCq = v.SegundosCq;
            }
        }
    } pasa{Ventana(), v};
    // Starting values, set before the database is touched: a contest without a row keeps port 1,
    // DTR keying and 24 ppm.
    v.Puerto = 1;
    v.DtrCw = true;
    v.FW = false;
    v.PuertoCq = 0;
    v.RtsCq = true;
    v.RepetirCq = false;
    v.SegundosCq = 0;
    PPM->setText(QStringLiteral("24"));
    d.NumerosAbreviados = false;
    if (auto* memoria = Ventana()->findChild<QLabel*>(QStringLiteral("MemoriaCq"))) memoria->clear();
    const int numero = ventana_.MacrosCw().ValorConcursoActivo(0).toInt();
    try {
        auto base = db::Database::open(ventana_.RutaBaseConcursos());
        auto fila = base->openRecordset(QStringLiteral("Select * From ConfiguracionCw Where NumeroOrden = ?"),
                                        db::RecordsetType::Dynaset, {numero});
        if (fila->eof()) return;
        // A column the table does not have reads as null, so it falls back like an empty one
        // instead of raising an error.
        const auto campo = [&](const QString& nombre) {
            return base->hasField(QStringLiteral("ConfiguracionCw"), nombre) ? fila->value(nombre) : QVariant();
        };
        // A null port becomes 0 here and replaces the starting 1. TransmiteMemoriaCw then refuses
        // to key unless CW by audio is on.
        v.Puerto = campo(QStringLiteral("Puerto")).toInt();
        t.PuertoPttDigital = v.Puerto;
        cw.CwPorAudioConcurso = Logico(campo(QStringLiteral("CWPorAudio")));
        v.DtrCw = Logico(campo(QStringLiteral("DtrCw")));
        v.RtsCw = Logico(campo(QStringLiteral("RtsCw")));
        // The PTT goes on the line RtsCw does not name: RtsCw true puts it on DTR. The keying line
        // is chosen from DtrCw, so the two columns must be opposites for key and PTT to stay on
        // separate lines.
        t.PttDigitalPorRts = !v.RtsCw;
        d.PttDigitalPorCat = Logico(campo(QStringLiteral("CATDig")));
        const QVariant ppm = campo(QStringLiteral("Ppm"));
        PPM->setText(QString::number(ppm.isNull() ? 24 : ppm.toInt()));
        v.FW = Logico(campo(QStringLiteral("FW")));
        const QVariant abreviada = campo(QStringLiteral("NumAbreviada"));
        // A null column turns abbreviated numbers on, whereas a contest without a row leaves them
        // off.
        d.NumerosAbreviados = abreviada.isNull() || abreviada.toBool();
        for (int k = 0; k <= 8; ++k) {
            const QString nombre = campo(QStringLiteral("Nombre%1").arg(k)).toString();
            TituloMem(k)->setText(nombre);
            d.MemoriasMacro[std::size_t(k)] = campo(QStringLiteral("Mem%1").arg(k)).toString();
            // The first six names also caption window buttons: k = 2 writes "&3 " and the name on
            // CatBoton(30), the ampersand making the digit its shortcut.
            if (k <= 5) {
                if (auto* boton = Ventana()->findChild<QPushButton*>(QStringLiteral("CatBoton(%1)").arg(28 + k)))
                    boton->setText(QStringLiteral("&%1 ").arg(k + 1) + nombre);
            }
            // Repetition belongs to memory 0 alone, so its two columns are read just once; the
            // digital side gets the same values.
            if (k == 0) {
                v.Repetir = Logico(campo(QStringLiteral("Repetir")));
                d.RepetirMemoriaCq = v.Repetir;
                v.Segundos = campo(QStringLiteral("Segundos")).toInt();
                d.RepeticionCqDigital[1] = v.Segundos;
            }
        }
        // Green follows the title, not the text. A memory with text but no name keeps the button
        // colour and can still be sent, because PulsaMemoria looks at the text.
        for (int k = 0; k <= 8; ++k) PonFondo(TituloMem(k), TituloMem(k)->text().isEmpty() ? CaraBoton() : kVerde);
        PonFondo(TituloMem(kMemoriaIntercambio), kVerde);
        const QVariant puertoCq = campo(QStringLiteral("PuertoCq"));
        v.PuertoCq = puertoCq.isNull() ? 0 : puertoCq.toInt();
        const QVariant rtsCq = campo(QStringLiteral("RtsCq"));
        v.RtsCq = rtsCq.isNull() || rtsCq.toBool();
        for (int i = 0; i < kLlamadasPorTecla; ++i) {
            // The first column has no number: i = 0 reads WavCq, i = 1 reads WavCq1. Only the
            // first call gets a default name when empty.
            QString wav = campo(i == 0 ? QStringLiteral("WavCq") : QStringLiteral("WavCq%1").arg(i)).toString();
            if (i == 0 && wav.isEmpty()) wav = QStringLiteral("Genérico Brivante");
            Llamadas().GrabacionesLlamada[std::size_t(i)] = wav;
        }
        for (int i = 0; i < kLlamadasPorTecla; ++i) {
            auto* tecla = Ventana()->findChild<QLabel*>(QStringLiteral("Label3(%1)").arg(i));
            if (!tecla) continue;
            const QString& wav = Llamadas().GrabacionesLlamada[std::size_t(i)];
            tecla->setText(QStringLiteral("ALT+F%1").arg(i + 1) +
                           (wav.isEmpty() ? QStringLiteral(" No Asignada") : QStringLiteral("=>") + wav));
        }
        if (auto* memoria = Ventana()->findChild<QLabel*>(QStringLiteral("MemoriaCq"))) {
            memoria->setText(Llamadas().GrabacionesLlamada[0]);
            PonFondo(memoria, kVerde);
        }
        if (auto* ctrlF1 = Ventana()->findChild<QLabel*>(QStringLiteral("CtrlF1")))
            ctrlF1->setText(QStringLiteral("ALT + F1"));
        v.RepetirCq = Logico(campo(QStringLiteral("RepetirCq")));
        v.SegundosCq = campo(QStringLiteral("SegundosCq")).toInt();
        Llamadas().TarjetaSonidoCq = campo(QStringLiteral("TarjetaSonido")).toInt();
        fila->close();
        base->close();

        const QString libro = ventana_.MacrosCw().RutaBaseLibro();
        // The digital sound card is kept in the log's own database. An error here reaches the same
        // catch, but the contest values read above are already in place.
        if (!libro.isEmpty()) {
            auto baseLibro = db::Database::open(libro, db::Database::Mode::ReadOnly);
            auto digital = baseLibro->openRecordset(QStringLiteral("Select * From ConfiguracionDigital"),
                                                    db::RecordsetType::Snapshot);
            if (!digital->eof()) d.TarjetaSonidoDigital = digital->value(QStringLiteral("TarjetaSonido")).toInt();
        }
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido leer la configuración CW del concurso: ") +
                       QString::fromUtf8(e.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), Ventana());
    }
}

void PanelManipuladorCw::AbreConfigCw(bool modoDigital) {
    VentanaMacro& m = ventana_.MacrosCw();
    Cw().NumeroOrdenConcursoActivo = m.ValorConcursoActivo(0).toInt();
    Cw().NombreConcursoActivo = m.ValorConcursoActivo(1);
    Cw().ConfigCwModoDigital = modoDigital;
    {
        // The inner block destroys the dialog before the mode flag is cleared and the settings are
        // read again. The result of exec is not consulted, so the reload follows a cancel too and
        // puts the stored speed back on PPM.
        ConfigCw ventana(ventana_.RutaBaseConcursos(), m.RutaBaseLibro(), Cw().NumeroOrdenConcursoActivo,
                         modoDigital, PPM->text(), Ventana());
        ventana.exec();
    }
    Cw().ConfigCwModoDigital = false;
    CargaConfiguracionCwConcurso();
}

void PanelManipuladorCw::ConfigurarClick() {
    AbreConfigCw(false);
    ColocaFocoIndicativoConcurso();
}

void PanelManipuladorCw::ConfiguraDigitalConcurso(bool conexionDigitalAbierta) {
    if (conexionDigitalAbierta) {
        ui::msgBox(QStringLiteral("Hay una conexión digital abierta por otro módulo y no se puede configurar desde aquí"),
                   ui::Buttons::Ok, ui::Icon::Critical, {}, Ventana());
        return;
    }
    AbreConfigCw(true);
}

void PanelManipuladorCw::ColocaFocoIndicativoConcurso() {
    if (ventana_.LineaQsoAbierta()) {
        ventana_.FocoIndicativo();
    } else {
        ventana_.HabilitaBotonesConcurso();
        ventana_.FocoFechaQso();
    }
}

// --- speed ---

void PanelManipuladorCw::SubeVelocidad() {
    // Label, keyer and modem are changed together, because either of the last two may be sending.
    // From 59 the step reaches 60; at 60 nothing happens.
    const int ppm = Velocidad();
    if (ppm >= kPpmMaxima) return;
    PPM->setText(QString::number(ppm + 1));
    keyer_.setSpeed(ppm + 1);
    if (modem::MMVARI* m = ventana_.ModemCw()) m->setDblCwSpeed(ppm + 1);
}

void PanelManipuladorCw::BajaVelocidad() {
    const int ppm = Velocidad();
    if (ppm <= kPpmMinima) return;
    PPM->setText(QString::number(ppm - 1));
    keyer_.setSpeed(ppm - 1);
    if (modem::MMVARI* m = ventana_.ModemCw()) m->setDblCwSpeed(ppm - 1);
}

// --- sending ---

void PanelManipuladorCw::PulsaMemoria(int i) {
    auto& memorias = Digital().MemoriasMacro;
    // The exchange slot goes through ComponeMacroLlamada at each press, ahead of the empty test
    // and even when the press only queues it.
    if (i == kMemoriaIntercambio) ComponeMacroLlamada(ventana_.MacrosCw(), memorias[std::size_t(i)]);
    if (memorias[std::size_t(i)].isEmpty()) return;
    PonFondo(AltF(i), kRojo);
    if (EnvioCwActivo) {
        // The queue holds the index, not the text; the text is read when its turn comes. A memory
        // already waiting is not added twice, but the one being sent is no longer in the list and
        // can be queued again. While 0 is sent, pressing 2, 4, 2 leaves 2 and 4, labelled "1" and
        // "2".
        const QString texto = QString::number(i);
        if (!ListaMemorias->findItems(texto, Qt::MatchExactly).isEmpty()) return;
        ListaMemorias->addItem(texto);
        AltF(i)->setText(QString::number(ListaMemorias->count()));
        return;
    }
    PonFondo(TituloMem(i), kRojo);
    ventana_.DeshabilitaBotonesConcurso();
    for (const char* nombre : {"ConfigurarCq", "CtrlF1", "CqOff", "ClusterON", "ClusterOFF", "FrameMenu(1)",
                               "FrameMenu(2)", "FrameMenu(3)", "FrameMenu(4)", "Estadisticas"})
        Habilita(QString::fromLatin1(nombre), false);
    ventana_.HabilitaFuentesCallbook(false);
    Habilita(QStringLiteral("Cancelar"), true);
    SalirMorse->setEnabled(true);
    Configurar->setEnabled(false);
    Habilita(QStringLiteral("Mapas"), false);
    // Both are set before the sending starts, because a refusal inside TransmiteMemoriaCw goes
    // straight to DetenerMorse, which uses MemoriaCwActual to restore the labels.
    EnvioCwActivo = true;
    MemoriaCwActual = i;
    TransmiteMemoriaCw(memorias[std::size_t(i)]);
}

void PanelManipuladorCw::Rechaza(const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), Ventana());
    // The flags fall before DetenerMorse, or it could move on to the next queued memory, which
    // would meet the same refusal.
    RepetirCwActivo = false;
    EnvioCwActivo = false;
    DetenerMorse();
}

void PanelManipuladorCw::TransmiteMemoriaCw(const QString& texto) {
    GlobalesCw& cw = Cw();
    ContextoCw contexto{&ventana_.MacrosCw(), ventana_.LineaActualCw(), Valores.FW, Digital().NumerosAbreviados};
    BufferElementosCw = BufferMemoriaCw(Tabla, contexto, texto);
    // Positions count from 1, as in ElementoIniciado.
    PosicionElementoCw = 1;
    PonFondo(TituloMem(MemoriaCwActual), BufferElementosCw.startsWith('1') ? kRojo : CaraBoton());

    const int puertoCat = Cat().PuertoCatConfigurado;
    // The port in use for CAT is not keyed as well, so that case goes out by sound: Puerto 3 with
    // CAT on 3 uses the modem, with CAT on 1 it keys the line. The test for a positive port stops
    // two unset ports from matching as 0 and 0.
    const bool porSonido = cw.CwPorAudioConcurso || (Valores.Puerto > 0 && Valores.Puerto == puertoCat);
    if (!porSonido && Valores.Puerto <= 0) {
        // Keyed with no port to key: nothing would ever end the memory.
        Rechaza(QStringLiteral("No hay puerto COM para manipular el CW.") +
                QStringLiteral("\r\nSeleccione un puerto en la configuración CW o active el CW por audio."));
        return;
    }
    cw.MemoriaCwEnCurso = true;
    // The PTT is raised for the first memory and found still held by the queued ones that follow.
    // After a repeat pause it has been released, so it is raised again.
    if (!pttRetenido_) {
        const GlobalesTransmision& t = Transmision();
        if (!ActivaPtt(ventana_.CatCw(), t.PuertoPttDigital, t.PttDigitalPorRts, Digital().PttDigitalPorCat)) {
            DetenerMorse();
            return;
        }
        pttRetenido_ = true;
        Transmision().TransmisionDigitalActiva = true;
    }
    // A memory ends when both flags are true. They are cleared before the keyer starts, so that
    // nothing left from the previous memory can end this one early.
    cw.FinElementosCw = false;
    cw.FinTxAudioCw = false;
    RepetirCwActivo = Valores.Repetir;
    serial::SerialPort* com = ventana_.ComMorse();
    const serial::Line linea = Valores.DtrCw ? serial::Line::Dtr : serial::Line::Rts;
    if (!porSonido) {
        cw.ManipuladorCwActivo = true;
        // No audio is awaited when a line is keyed, so that half of the end condition is met in
        // advance and the keyer's finished signal is enough.
        cw.FinTxAudioCw = true;
        keyer_.start(com && com->isOpen() ? com : nullptr, linea, BufferElementosCw, Velocidad());
        return;
    }
    cw.ManipuladorCwActivo = false;
    modem::MMVARI* m = ventana_.ModemCw();
    // The modem's state is noted only for the first memory of a run. A later one would find it
    // active and forget that it was started here, and it would then be left on at the end.
    if (!modemEnUso_) {
        cw.ModemActivoAntesCw = m && m->bActive();
        if (m && !m->bActive()) {
            ventana_.ConectaDigitales();
            modemArrancadoPorCw_ = true;
        }
        modemEnUso_ = true;
    }
    if (!m || !m->bActive()) {
        Rechaza(QStringLiteral("No se ha podido poner en marcha el módem de la tarjeta de sonido: ") +
                QStringLiteral("la memoria CW no se envía."));
        return;
    }
    if (com && com->isOpen()) com->setLine(Transmision().PttDigitalPorRts ? serial::Line::Rts : serial::Line::Dtr, true);
    m->setWCwDelay(0);
    m->setDblCwSpeed(Velocidad());
    m->setCwElements(BufferElementosCw);
    m->CwControl(2);
    m->CwControl(3);
    // The modem makes the sound; the keyer gets no port and runs beside it for its signals, which
    // colour the title and set FinElementosCw.
    keyer_.start(nullptr, linea, BufferElementosCw, Velocidad());
}

void PanelManipuladorCw::ElementoIniciado(quint64 vuelta, int indice, bool abajo) {
    // A signal from an earlier run may be delivered after the keyer was stopped or restarted; its
    // run number no longer matches and it is dropped.
    if (vuelta != keyer_.run() || !Cw().MemoriaCwEnCurso) return;
    PosicionElementoCw = indice + 1;
    PonFondo(TituloMem(MemoriaCwActual), abajo ? kRojo : CaraBoton());
}

void PanelManipuladorCw::ElementosTerminados(quint64 vuelta) {
    if (vuelta != keyer_.run() || !Cw().MemoriaCwEnCurso) return;
    Cw().FinElementosCw = true;
    if (Cw().FinTxAudioCw) FinDeMemoria();
}

void PanelManipuladorCw::EstadoTransmisionModem(int estado) {
    GlobalesCw& cw = Cw();
    // The modem's zero counts only for a memory sent by sound. MemoriaCwEnCurso stays true during
    // the repeat pause, hence the separate test of the timer.
    if (estado != 0 || !cw.MemoriaCwEnCurso || cw.ManipuladorCwActivo || TimerMorse->isActive()) return;
    if (!EnvioCwActivo) return;
    cw.FinTxAudioCw = true;
    // Keyer and modem may finish in either order; whichever comes second ends the memory.
    if (cw.FinElementosCw) FinDeMemoria();
}

// A natural end leaves EnvioCwActivo and RepetirCwActivo as they are, which is what lets
// DetenerMorse repeat or go on with the queue.
void PanelManipuladorCw::FinDeMemoria() { DetenerMorse(); }

void PanelManipuladorCw::Libera() {
    keyer_.stop();
    // The flag pairs each FinalizaTransmision with one successful ActivaPtt, so calling this again
    // while idle does not end a transmission twice.
    if (pttRetenido_) {
        FinalizaTransmision(ventana_.CatCw());
        pttRetenido_ = false;
    }
    if (serial::SerialPort* com = ventana_.ComMorse(); com && com->isOpen()) {
        com->dropLines();
        com->close();
    }
}

void PanelManipuladorCw::RestauraEtiqueta(int i) {
    PonFondo(AltF(i), CaraBoton());
    AltF(i)->setText(CaptionTecla(i));
}

// Has three outcomes, tested in order: the repeat pause, the next queued memory, and idle. Callers
// that want idle at once clear EnvioCwActivo and RepetirCwActivo first.
void PanelManipuladorCw::DetenerMorse() {
    GlobalesCw& cw = Cw();
    keyer_.stop();
    // Lets the key up in case the stop came in the middle of an element. It applies only when the
    // line was being keyed; on the sound path the port is carrying the PTT instead.
    if (serial::SerialPort* com = ventana_.ComMorse(); com && com->isOpen() && cw.ManipuladorCwActivo)
        com->setLine(Valores.DtrCw ? serial::Line::Dtr : serial::Line::Rts, false);

    // EnvioCwActivo stays true through the pause, so a key press still cancels it. Segundos = 5
    // waits 5000 ms; with 0 the memory is sent once even if repetition is on.
    if (RepetirCwActivo && MemoriaCwActual == 0 && Valores.Segundos > 0) {
        Libera();
        TimerMorse->setInterval(Valores.Segundos * 1000);
        TimerMorse->start();
        return;
    }
    if (ListaMemorias->count() > 0 && EnvioCwActivo) {
        RestauraEtiqueta(MemoriaCwActual);
        PonFondo(TituloMem(MemoriaCwActual), kVerde);
        // takeItem hands over ownership, so the item is deleted here. It leaves the queue before
        // the sending, so a failure that comes back into this method finds a shorter list. Libera
        // is not called, which keeps the PTT up between memories.
        QListWidgetItem* primero = ListaMemorias->takeItem(0);
        MemoriaCwActual = primero->text().toInt();
        delete primero;
        TransmiteMemoriaCw(Digital().MemoriasMacro[std::size_t(MemoriaCwActual)]);
        return;
    }
    Libera();
    cw.MemoriaCwEnCurso = false;
    cw.FinElementosCw = false;
    cw.FinTxAudioCw = false;
    cw.ManipuladorCwActivo = false;
    Habilita(QStringLiteral("ConfigurarCq"), true);
    Habilita(QStringLiteral("CtrlF1"), true);
    Habilita(QStringLiteral("CqOff"), false);
    // Only the button that fits the cluster's present state is given back.
    Habilita(ventana_.MuestraCluster() ? QStringLiteral("ClusterOFF") : QStringLiteral("ClusterON"), true);
    for (int k = 1; k <= 4; ++k) Habilita(QStringLiteral("FrameMenu(%1)").arg(k), true);
    SalirMorse->setEnabled(false);
    // A stop may arrive during the repeat pause; a timer left running would send the memory again
    // from idle.
    TimerMorse->stop();
    Configurar->setEnabled(true);
    Habilita(QStringLiteral("Cancelar"), false);
    Habilita(QStringLiteral("Mapas"), true);
    ventana_.HabilitaFuentesCallbook(true);
    EnvioCwActivo = false;
    RestauraEtiqueta(MemoriaCwActual);
    PonFondo(TituloMem(MemoriaCwActual), TituloMem(MemoriaCwActual)->text().isEmpty() ? CaraBoton() : kVerde);
    // After a stop there may be memories still waiting; their labels go back from queue number to
    // key name.
    while (ListaMemorias->count() > 0) {
        QListWidgetItem* item = ListaMemorias->takeItem(0);
        RestauraEtiqueta(item->text().toInt());
        delete item;
    }
    if (modemEnUso_) {
        // The modem goes back as the memories found it.
        if (modemArrancadoPorCw_) ventana_.DesconectaDigitales();
        modemArrancadoPorCw_ = false;
        modemEnUso_ = false;
    }
    // Cancelar ends up enabled only with a QSO line open, which overrides the disabling a few
    // steps earlier.
    if (ventana_.LineaQsoAbierta()) {
        Habilita(QStringLiteral("Cancelar"), true);
        ventana_.FocoIndicativo();
    } else {
        ventana_.HabilitaBotonesConcurso();
        Habilita(QStringLiteral("Cancelar"), false);
        ventana_.FocoFechaQso();
    }
}

void PanelManipuladorCw::ParaEnvio() {
    RepetirCwActivo = false;
    EnvioCwActivo = false;
    DetenerMorse();
}

void PanelManipuladorCw::TimerMorseTick() {
    // QTimer repeats unless told otherwise. It must also be inactive before the memory goes out,
    // because EstadoTransmisionModem ignores the modem's end while it runs.
    TimerMorse->stop();
    TransmiteMemoriaCw(Digital().MemoriasMacro[std::size_t(MemoriaCwActual)]);
}

void PanelManipuladorCw::HabilitaPanelCw(bool habilitar) {
    // Disabling the labels also silences their keys, since TeclaMemoriaCw checks isEnabled before
    // acting.
    for (int i : kIndices) {
        AltF(i)->setEnabled(habilitar);
        TituloMem(i)->setEnabled(habilitar);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{CtrlF10, MasPPM, CtrlF11, MenosPPM, Configurar, Label69, PPM,
                                                      SalirMorse})
        w->setEnabled(habilitar);
}

// --- keys ---

bool PanelManipuladorCw::TeclaEnvioCw(QKeyEvent* tecla) {
    // Asked before TeclaMemoriaCw, this makes even Ctrl+F2 stop a sending rather than queue a
    // memory; queueing is then done by clicking the labels.
    if (!EnvioCwActivo) return false;
    Q_UNUSED(tecla);
    ParaEnvio();
    // ParaEnvio may just have disabled Cancelar on its way to idle, so this has to come after it.
    Habilita(QStringLiteral("Cancelar"), true);
    return true;
}

bool PanelManipuladorCw::TeclaMemoriaCw(QKeyEvent* tecla) {
    // Only Ctrl and Alt are compared: Ctrl+Shift+F1 counts as Ctrl+F1, while Ctrl+Alt+F1 matches
    // nothing.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const int k = tecla->key();
    if (mods == Qt::ControlModifier && k >= Qt::Key_F1 && k <= Qt::Key_F9) {
        // Qt numbers the function keys consecutively, so F3 gives index 2. The key is consumed
        // even when the label is disabled.
        const int i = k - Qt::Key_F1;
        if (AltF(i)->isEnabled()) PulsaMemoria(i);
        return true;
    }
    if (mods == Qt::ControlModifier && k == Qt::Key_F12) {
        if (AltF(kMemoriaIntercambio)->isEnabled()) PulsaMemoria(kMemoriaIntercambio);
        return true;
    }
    if ((mods == Qt::ControlModifier || mods == Qt::AltModifier) && (k == Qt::Key_F10 || k == Qt::Key_F11)) {
        EtiquetaPulsable* e = k == Qt::Key_F10 ? CtrlF10 : CtrlF11;
        // Emitting the label's own signal runs the same handler as a mouse click, including the
        // move of the focus.
        if (e->isEnabled()) emit e->clicked();
        return true;
    }
    return false;
}

}  // namespace bv::radio
