/*
 * Runs the connection panel and feeds the QSOs it receives into the logbook. Connecting saves the
 * settings and opens either a local TCP server for one peer at a time or a local UDP socket; what
 * they read is cut into messages and queued. The queue is worked one message at a time, each with
 * its own opening of the logbook, staging and insertion. `estado_` decides which controls are
 * enabled, and the message boxes matter to the order of steps: while one is open, events still
 * arrive and can close the socket or queue more messages.
 */
#include "bridges/PuenteJTDX.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QVBoxLayout>

#include "bridges/DatagramaWsjt.h"
#include "bridges/InsercionJTDX.h"
#include "bridges/LecturaJTDX.h"
#include "comun/Valores.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::puentes {

// The Prueba button sends this through the same queue as a received message, so it is staged and
// inserted in the logbook too. Its mixed case and command wrapper take the reader through the same
// steps as a JTDX message.
const char kMensajeMuestraJTDX[] =
    "<command:3>Log <parametres:241> <call:5>qq7wd <gridsquare:0> <mode:3>FT8 <rst_sent:3>-15 <rst_rcvd:3>-05 "
    "<qso_date:8>20170820 <time_on:6>082415 <qso_date_off:8>20170820 <time_off:6>082530 <band:3>20m "
    "<freq:9>14.075637 <station_callsign:5>QQ3rlk <my_gridsquare:6>JN11nu <tx_pwr:2>50 <comment:18>Thanks for "
    "the qso <EQSL_QSLDATE:8> <eor>";

namespace {

constexpr int kPuertoInicial = 23;
constexpr int kPrimerPuertoLibre = 1024;
constexpr int kUltimoPuerto = 32767;  // what the setting can hold

const QString kSinPermiso = QStringLiteral(
    "Los puertos por debajo del 1024 solo los abre el administrador del sistema y Brivante no lo es. "
    "Elija un puerto a partir del 1024 y póngalo también en el programa que envía los QSO.");

QGroupBox* Marco(const QString& nombre, const QString& titulo, QWidget* padre) {
    auto* g = new QGroupBox(titulo, padre);
    g->setObjectName(nombre);
    return g;
}

QPushButton* Boton(const QString& nombre, const QString& titulo, QWidget* padre) {
    auto* b = new QPushButton(titulo, padre);
    b->setObjectName(nombre);
    return b;
}

// Builds one help frame, hidden until asked for. Its button comes back through `cancelar`, for the
// caller to connect, and is named after the frame: "AyudaJTDX" gives "CancelarAyudaJTDX". The
// parent widget owns it all.
QGroupBox* MarcoAyuda(const QString& nombre, const QString& titulo, const QString& texto, QPushButton*& cancelar,
                      QWidget* padre) {
    QGroupBox* marco = Marco(nombre, titulo, padre);
    auto* l = new QLabel(texto, marco);
    l->setObjectName(nombre + QStringLiteral("Texto"));
    l->setWordWrap(true);
    cancelar = Boton(QStringLiteral("Cancelar") + nombre, QStringLiteral("Cancelar"), marco);
    auto* columna = new QVBoxLayout(marco);
    columna->addWidget(l, 1);
    columna->addWidget(cancelar, 0, Qt::AlignRight);
    marco->hide();
    return marco;
}

}  // namespace

// The panel owns this object. `baseLibro` is called at each use, so a change of logbook needs no
// new bridge; it must be set, while an empty `datosInsercion` is replaced by default data.
PuenteJTDX::PuenteJTDX(QGroupBox* panel, QWidget* ventana, std::function<QString()> baseLibro,
                       std::function<DatosInsercionJTDX()> datosInsercion)
    : QObject(panel),
      PanelConexionJTDX(panel),
      ventana_(ventana),
      baseLibro_(std::move(baseLibro)),
      datosInsercion_(std::move(datosInsercion)) {
    panel->setTitle(QStringLiteral("CONEXIÓN PARA JTDX o WSJT-X"));
    JTDX = new QRadioButton(QStringLiteral("JTDX"), panel);
    JTDX->setObjectName(QStringLiteral("JTDX"));
    JTDX->setChecked(true);
    WSJT = new QRadioButton(QStringLiteral("WSJT-X"), panel);
    WSJT->setObjectName(QStringLiteral("WSJT"));
    auto* rotulo = new QLabel(QStringLiteral("Puerto"), panel);
    PuertoJTDX = new QLineEdit(QString::number(kPuertoInicial), panel);
    PuertoJTDX->setObjectName(QStringLiteral("PuertoJTDX"));
    PuertoJTDX->setMaximumWidth(80);
    AceptarJTDX = Boton(QStringLiteral("AceptarJTDX"), QStringLiteral("Conectar"), panel);
    CancelarJTDX = Boton(QStringLiteral("CancelarJTDX"), QStringLiteral("Cancelar"), panel);
    CancelarJTDX->setEnabled(false);
    PruebaJTDX = Boton(QStringLiteral("PruebaJTDX"), QStringLiteral("Prueba"), panel);
    Ayuda = Boton(QStringLiteral("Ayuda"), QStringLiteral("Ayuda conexión JTDX o WSJT-X"), panel);
    QsoJTDXWSJT = new QPlainTextEdit(panel);
    QsoJTDXWSJT->setObjectName(QStringLiteral("QsoJTDXWSJT"));
    QsoJTDXWSJT->setReadOnly(true);
    QsoJTDXWSJT->setMaximumHeight(60);
    QsoJTDXWSJT->installEventFilter(this);

    auto* rejilla = new QGridLayout(panel);
    rejilla->addWidget(JTDX, 0, 0);
    rejilla->addWidget(WSJT, 0, 1);
    rejilla->addWidget(rotulo, 0, 2, Qt::AlignRight);
    rejilla->addWidget(PuertoJTDX, 0, 3);
    rejilla->addWidget(AceptarJTDX, 1, 0);
    rejilla->addWidget(CancelarJTDX, 1, 1);
    rejilla->addWidget(PruebaJTDX, 1, 2, 1, 2);
    rejilla->addWidget(Ayuda, 2, 0, 1, 4);
    rejilla->addWidget(QsoJTDXWSJT, 3, 0, 1, 4);

    // The help frames stand beside the panel, not inside it, or hiding the panel would hide them
    // too.
    QWidget* padre = panel->parentWidget() ? panel->parentWidget() : ventana;
    AyudaJTDX = MarcoAyuda(
        QStringLiteral("AyudaJTDX"), QStringLiteral("Ayuda JTDX"),
        QStringLiteral("En el JTDX debe configurar en Setting - Reporting  el TCP Server como 127.0.0.1 y en TCP "
                       "Port  el puerto seleccionado y activar 'Enabled data transfer' para grabar automáticamente "
                       "los contactos en Brivante"),
        CancelarAyudaJTDX, padre);
    AyudaWSJT = MarcoAyuda(
        QStringLiteral("AyudaWSJT"), QStringLiteral("Ayuda WSJT-X"),
        QStringLiteral("En el WSJT debe configurar en Setting - Reporting  el N1MM Loger como IP adress 127.0.0.1 "
                       "y en 'N1MM Port'  el puerto seleccionado y activar 'Enabled Logged Contac ADIF' para "
                       "grabar automáticamente los contactos en Brivante"),
        CancelarAyudaWSJT, padre);

    ui::Conecta(AceptarJTDX, &QPushButton::clicked, this, &PuenteJTDX::Conectar);
    ui::Conecta(CancelarJTDX, &QPushButton::clicked, this, &PuenteJTDX::Cancelar);
    ui::Conecta(PruebaJTDX, &QPushButton::clicked, this, &PuenteJTDX::Prueba);
    ui::Conecta(Ayuda, &QPushButton::clicked, this, [this] {
        PanelConexionJTDX->hide();
        (JTDX->isChecked() ? AyudaJTDX : AyudaWSJT)->show();
    });
    // `marco` is taken by value: `par` ends with the loop, while the handler runs later.
    for (const auto& par : {std::pair{AyudaJTDX, CancelarAyudaJTDX}, std::pair{AyudaWSJT, CancelarAyudaWSJT}})
        ui::Conecta(par.second, &QPushButton::clicked, this, [this, marco = par.first] {
            marco->hide();
            PanelConexionJTDX->show();
        });
}

PuenteJTDX::~PuenteJTDX() {
    CierraSocket();
}

void PuenteJTDX::MuestraPanel() {
    AyudaJTDX->hide();
    AyudaWSJT->hide();
    PanelConexionJTDX->show();
}

void PuenteJTDX::OcultaPanel() {
    AyudaJTDX->hide();
    AyudaWSJT->hide();
    PanelConexionJTDX->hide();
}

// --- settings ---

void PuenteJTDX::CargaPuertoJTDX() {
    QVariant valor;
    try {
        auto libro = db::Database::open(files::resolve(baseLibro_()));
        valor = libro->scalar(QStringLiteral("SELECT PuertoJTDX FROM Control"));
        libro->close();
    } catch (const db::DbError&) {
    }
    PuertoJTDX->setText(valor.isNull() || valor.toString().isEmpty() ? QString::number(kPuertoInicial)
                                                                     : valor.toString());
}

void PuenteJTDX::CargaOpcionJTDXWSJT() {
    // Whatever is not "JTDX", an unreadable logbook included, selects WSJT-X.
    QString opcion;
    try {
        auto libro = db::Database::open(files::resolve(baseLibro_()));
        opcion = libro->scalar(QStringLiteral("SELECT OpcionJTDXWSJT FROM Control")).toString();
        libro->close();
    } catch (const db::DbError&) {
    }
    (opcion == QLatin1String("JTDX") ? JTDX : WSJT)->setChecked(true);
}

void PuenteJTDX::GuardaPuertoJTDX() {
    int puerto = kPuertoInicial;
    if (!PuertoJTDX->text().isEmpty()) {
        bool entero = false;
        puerto = PuertoJTDX->text().trimmed().toInt(&entero);
        // The range is that of a signed 16-bit setting, wider below than that of a port: 0 is
        // saved here and refused later by PuertoValido, 40000 is not saved at all.
        if (!entero || puerto < -32768 || puerto > kUltimoPuerto) return;
    }
    try {
        auto libro = db::Database::open(files::resolve(baseLibro_()));
        libro->execute(QStringLiteral("UPDATE Control SET PuertoJTDX = ?"), {puerto});
        libro->close();
    } catch (const db::DbError&) {
    }
}

void PuenteJTDX::GuardaOpcionJTDXWSJT() {
    try {
        auto libro = db::Database::open(files::resolve(baseLibro_()));
        libro->execute(QStringLiteral("UPDATE Control SET OpcionJTDXWSJT = ?"),
                       {JTDX->isChecked() ? QStringLiteral("JTDX") : QStringLiteral("WSJT")});
        libro->close();
    } catch (const db::DbError&) {
    }
}

// --- the panel's buttons ---

void PuenteJTDX::Conectar() {
    // The settings are saved before the port is judged, and a database error while saving them is
    // ignored, so it does not prevent the connection.
    GuardaPuertoJTDX();
    GuardaOpcionJTDXWSJT();
    JTDX->setEnabled(false);
    WSJT->setEnabled(false);
    Ayuda->setEnabled(false);
    // A port refused for its text leaves the bridge in this state, with the choice locked while
    // the operator corrects the number.
    estado_ = Estado::EleccionBloqueada;
    if (JTDX->isChecked())
        EscuchaTcpJTDX();
    else
        EscuchaUdpWSJT();
    if (estado_ != Estado::ParadoPorError) mensaje_.clear();
}

// Ends the connection but not the queue: messages already waiting are still processed.
void PuenteJTDX::Cancelar() {
    CierraSocket();
    estado_ = Estado::Reposo;
    AjustaControles();
}

void PuenteJTDX::Prueba() {
    Encola(QString::fromLatin1(kMensajeMuestraJTDX));
}

void PuenteJTDX::AjustaControles() {
    // The port can be edited only in these two states and the program chosen only at rest. In the
    // other states Cancelar is enabled instead, as the way back.
    const bool parado = estado_ == Estado::Reposo || estado_ == Estado::EleccionBloqueada;
    AceptarJTDX->setEnabled(parado);
    PuertoJTDX->setEnabled(parado);
    CancelarJTDX->setEnabled(!parado);
    const bool eleccion = estado_ == Estado::Reposo;
    JTDX->setEnabled(eleccion);
    WSJT->setEnabled(eleccion);
    Ayuda->setEnabled(eleccion);
}

// Qt calls this from its event loop, which an exception must not cross, so the whole body is a try
// block; after a report the event counts as handled.
bool PuenteJTDX::eventFilter(QObject* objeto, QEvent* evento) try {
    // The log box never keeps the focus.
    if (objeto == QsoJTDXWSJT && evento->type() == QEvent::FocusIn) {
        if (AceptarJTDX->isEnabled()) AceptarJTDX->setFocus();
        if (CancelarJTDX->isEnabled()) CancelarJTDX->setFocus();
    }
    return QObject::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// --- the socket ---

bool PuenteJTDX::PuertoValido(int& puerto) {
    // Returns false by itself, so a check can warn, put the focus back and leave in one return.
    const auto refusa = [this](const QString& texto) {
        ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::None, {}, ventana_);
        PuertoJTDX->setFocus();
        return false;
    };
    const QString texto = PuertoJTDX->text();
    if (texto.isEmpty()) return refusa(QStringLiteral("Falta el número de puerto"));
    if (!comun::EsNumero(texto)) return refusa(QStringLiteral("El puerto debe ser númerico"));
    bool entero = false;
    puerto = texto.trimmed().toInt(&entero);
    if (!entero || puerto < 1 || puerto > kUltimoPuerto)
        return refusa(QStringLiteral("El puerto debe ser un número entero del 1024 al 32767."));
    if (puerto < kPrimerPuertoLibre) {
        // The program never asks for raised rights: a port that needs them is
        // refused as a bind would be.
        ui::msgBox(kSinPermiso, ui::Buttons::Ok, ui::Icon::Warning, {}, ventana_);
        // Unlike the refusals above, this one returns to rest, so the choice of program is
        // unlocked too: 1023 ends here, 1024 goes on.
        Cancelar();
        PuertoJTDX->setFocus();
        return false;
    }
    return true;
}

// Common end of both openings. The caller reads `error` from its socket beforehand, because a
// failed opening drops the socket here before the box is shown.
void PuenteJTDX::Escuchando(bool abierto, int error, Estado estado) {
    if (!abierto) {
        CierraSocket();
        ui::msgBox(error == QAbstractSocket::SocketAccessError
                       ? kSinPermiso
                       : QStringLiteral("La IP y el puerto ya están abiertos por otro programa."),
                   ui::Buttons::Ok, ui::Icon::None, {}, ventana_);
        Cancelar();
        return;
    }
    estado_ = estado;
    AjustaControles();
}

void PuenteJTDX::EscuchaTcpJTDX() {
    int puerto = 0;
    if (!PuertoValido(puerto)) return;
    CierraSocket();
    servidor_ = new QTcpServer(this);
    ui::Conecta(servidor_, &QTcpServer::newConnection, this, &PuenteJTDX::AceptaConexion);
    const bool abierto = servidor_->listen(QHostAddress::LocalHost, quint16(puerto));
    Escuchando(abierto, int(servidor_->serverError()), Estado::Escuchando);
}

void PuenteJTDX::EscuchaUdpWSJT() {
    int puerto = 0;
    if (!PuertoValido(puerto)) return;
    CierraSocket();
    udp_ = new QUdpSocket(this);
    // Not shared: a port another program holds is refused.
    const bool abierto = udp_->bind(QHostAddress::LocalHost, quint16(puerto), QAbstractSocket::DontShareAddress);
    const int error = int(udp_->error());
    // Connected only after a successful bind, so a failed one is told once, by Escuchando, and not
    // by ErrorSocket as well.
    if (abierto) {
        ui::Conecta(udp_, &QUdpSocket::readyRead, this, &PuenteJTDX::LeeUdp);
        ui::Conecta(udp_, &QUdpSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError e) { ErrorSocket(int(e), udp_->errorString()); });
    }
    Escuchando(abierto, error, Estado::Recibiendo);
}

void PuenteJTDX::CierraSocket() {
    // The order counts: signals are cut first, because abort() can emit `disconnected` and bring
    // CierreTcp back in here. deleteLater() is used since the caller may be a handler of this very
    // socket, and the null pointers tell the loops still running that it is gone.
    if (conexion_) {
        conexion_->disconnect(this);
        conexion_->abort();
        conexion_->deleteLater();
        conexion_ = nullptr;
    }
    if (servidor_) {
        servidor_->disconnect(this);
        servidor_->close();
        servidor_->deleteLater();
        servidor_ = nullptr;
    }
    if (udp_) {
        udp_->disconnect(this);
        udp_->close();
        udp_->deleteLater();
        udp_ = nullptr;
    }
    // Half a record of this connection must not be joined to the first bytes of the next.
    recibido_.clear();
}

void PuenteJTDX::AceptaConexion() {
    while (servidor_ && servidor_->hasPendingConnections()) {
        QTcpSocket* s = servidor_->nextPendingConnection();
        if (conexion_ || !s->peerAddress().isLoopback()) {
            s->abort();
            s->deleteLater();
            continue;
        }
        conexion_ = s;
        conexion_->setReadBufferSize(kMaximoMensajeTcp);
        ui::Conecta(conexion_, &QTcpSocket::readyRead, this, &PuenteJTDX::LeeTcp);
        ui::Conecta(conexion_, &QTcpSocket::disconnected, this, &PuenteJTDX::CierreTcp);
        ui::Conecta(conexion_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            // The peer's orderly close is the end of the connection, not an error.
            if (e == QAbstractSocket::RemoteHostClosedError || !conexion_) return;
            ErrorSocket(int(e), conexion_->errorString());
        });
    }
    // The server is closed but kept, because Qt makes the accepted socket its child and deleting
    // the server would delete the connection.
    if (conexion_ && servidor_) {
        // Nobody listens while a peer is connected: another one is refused.
        servidor_->close();
        estado_ = Estado::Conectado;
    }
}

void PuenteJTDX::LeeTcp() {
    // Kept to notice a change: a message box under Encola runs events, and they may close this
    // connection or open another.
    QTcpSocket* const propia = conexion_;
    if (!propia) return;
    recibido_ += propia->readAll();
    for (;;) {
        // The search is made on a copy in capitals of the same length, so `fin` holds for the
        // original bytes too; the 5 added below is the length of the EOR tag.
        const qsizetype fin = recibido_.toUpper().indexOf("<EOR>");
        if (fin < 0) break;
        const QByteArray pieza = recibido_.left(fin + 5);
        // Removed before it is queued, since a box may let this method run again and it must not
        // find the same record.
        recibido_.remove(0, fin + 5);
        Encola(TextoRecibido(pieza));
        // A box of that message may have seen the connection end.
        if (conexion_ != propia) return;
    }
    // Measured after the whole records are taken out, so several arriving together do not count
    // against the limit.
    if (recibido_.size() > kMaximoMensajeTcp) {
        // No record is that long: the peer is not one we understand.
        CierraSocket();
        Conectar();
    }
}

void PuenteJTDX::CierreTcp() {
    // What came after the last "<EOR>" is no whole record.
    CierraSocket();
    // Closing the socket leaves `estado_` as it was, so this still tells a lost peer; the bridge
    // then listens for the next one.
    if (estado_ == Estado::Conectado) Conectar();
}

void PuenteJTDX::LeeUdp() {
    // `udp_` is tested at each turn because queuing a message may show a box, and an event handled
    // meanwhile may close the socket.
    while (udp_ && udp_->hasPendingDatagrams()) {
        const QNetworkDatagram d = udp_->receiveDatagram();
        if (!d.isValid() || !d.senderAddress().isLoopback()) continue;
        const DatagramaWsjt leido = LeeDatagramaWsjt(d.data());
        if (leido.clase == DatagramaWsjt::Clase::Adif) Encola(leido.texto);
    }
}

void PuenteJTDX::ErrorSocket(int numero, const QString& descripcion) {
    CierraSocket();
    // Set before the box, which runs events. The controls are not adjusted: they stay as they were
    // while listening, with Cancelar enabled as the way back to rest.
    estado_ = Estado::ParadoPorError;
    ui::msgBox(QStringLiteral("Error numero %1: %2").arg(numero).arg(descripcion), ui::Buttons::Ok,
               ui::Icon::Critical, {}, ventana_);
}

// --- the messages ---

void PuenteJTDX::Encola(const QString& mensaje) {
    // A full queue drops the new message and keeps the older ones.
    if (cola_.size() >= kMensajesEnEspera) return;
    cola_.enqueue(mensaje);
    ProcesaCola();
}

void PuenteJTDX::ProcesaCola() {
    // A message arriving while one is read (a box open) waits its turn.
    if (procesando_) return;
    procesando_ = true;
    // Resets the flag even when an exception leaves the loop; otherwise later messages would be
    // queued and never read.
    const auto fin = qScopeGuard([this] { procesando_ = false; });
    while (!cola_.isEmpty()) {
        mensaje_ = cola_.dequeue();
        AbrirAdifJTDX();
        // Emitted for refused and duplicate messages as well as inserted ones.
        emit MensajeLeido(mensaje_);
    }
}

void PuenteJTDX::AbrirAdifJTDX() {
    try {
        auto libro = db::Database::open(files::resolve(baseLibro_()));
        AseguraTablaImportaciones(*libro);
        {
            importadores::FilasImportacion filas(*libro);
            const ResultadoLecturaJTDX r = LeeMensajeJTDX(filas, mensaje_, ventana_);
            if (!r.fallido)
                InsertaQsoJTDX(*libro, filas, QsoJTDXWSJT,
                               datosInsercion_ ? datosInsercion_() : DatosInsercionJTDX{});
        }
        // The staging object is already destroyed at this point, so it no longer uses the logbook
        // when that closes.
        libro->close();
    } catch (const db::DbError& e) {
        // Database errors inside the insertion are reported in the log box by InsertaQsoJTDX; this
        // box is for the opening, the table and the staging.
        ui::msgBox(QStringLiteral("No se ha podido guardar el QSO recibido en el libro: ") + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), ventana_);
    }
}

}  // namespace bv::puentes
