/*
 * Lets the operator enter a QRZ user and password in a group box, sends them over an encrypted
 * socket and keeps the outcome in the index database. ArranqueLogin and AceptarLoginClick both
 * lead to conecta; from there the socket and one timer drive the exchange until alRecibir or
 * alCerrar ends it in terminaIntercambio, which shows the result, stores it and emits
 * loginTerminado. enCurso_ marks an open exchange, and the handlers ignore signals outside one.
 * The session lives in estaciones::LoginQrz(), outside the panel.
 */
#include "shell/PanelLoginQrz.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSslSocket>
#include <QTimer>

#include "comun/Ajustes.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Secrets.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "schema/LibrosRidedir.h"
#include "stations/ConsultaInternet.h"
#include "stations/LoginQrz.h"

namespace bv::shell {

namespace panel_login_qrz {

// The same table name is used in the index, where the login is kept, and in a logbook, where
// ArranqueLogin drops it.
const QString kTabla = QStringLiteral("LoginQRZ");
const QString kTituloError = QStringLiteral("ERROR EN LOGIN");
constexpr int kLongitudMaxima = 48;

// A database opened, with one more try when the first fails; null when both fail.
std::shared_ptr<db::Database> abreDosVeces(const QString& ruta) {
    // The first success returns from inside the loop, so the second try follows only an exception.
    // Callers have to test for null.
    for (int intento = 0; intento < 2; ++intento) {
        try {
            return db::Database::open(ruta);
        } catch (const std::exception&) {
        }
    }
    return nullptr;
}

QLineEdit* caja(const char* nombre, QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

// Both options off (an exclusive pair cannot be cleared otherwise).
void desmarca(QRadioButton* a, QRadioButton* b) {
    // Both buttons leave exclusive mode before either is cleared, because Qt refuses to uncheck
    // the checked button of an exclusive set.
    for (QRadioButton* r : {a, b}) r->setAutoExclusive(false);
    // Clearing a button that was on emits toggled, so sincronizaOpciones also updates the shared
    // options.
    for (QRadioButton* r : {a, b}) r->setChecked(false);
    for (QRadioButton* r : {a, b}) r->setAutoExclusive(true);
}

}  // namespace panel_login_qrz

using namespace panel_login_qrz;

// The widgets are children of panel and go with it; the socket and the timer are children of this
// object.
PanelLoginQrz::PanelLoginQrz(QGroupBox* panel, QVector<QWidget*> marcos, QObject* parent)
    : QObject(parent), PanelLogin(panel), marcos_(std::move(marcos)) {
    PanelLogin->setTitle(QStringLiteral("USUARIO Login QRZ"));
    EtiquetaUsuario = new QLabel(QStringLiteral("USUARIO"), panel);
    EtiquetaUsuario->setObjectName(QStringLiteral("LabelUsuario"));
    EtiquetaClave = new QLabel(QStringLiteral("PASSWORD"), panel);
    EtiquetaClave->setObjectName(QStringLiteral("LabelPassword"));
    Login = caja("Login", panel);
    Passw = caja("Passw", panel);
    TexPassw = caja("TexPassw", panel);
    Login->setMaxLength(kLongitudMaxima);
    Passw->setMaxLength(kLongitudMaxima);
    Passw->setEchoMode(QLineEdit::Password);
    TexPassw->setReadOnly(true);
    TexPassw->setFocusPolicy(Qt::NoFocus);
    // Passw and TexPassw share one grid cell, so only one may be visible at a time: the box while
    // editing, the asterisks otherwise.
    Passw->hide();
    LoginLibre = new QRadioButton(QStringLiteral("Solo registrado en QRZ"), panel);
    LoginLibre->setObjectName(QStringLiteral("LoginLibre"));
    LoginCanon = new QRadioButton(QStringLiteral("De subscripción de pago"), panel);
    LoginCanon->setObjectName(QStringLiteral("LoginCanon"));
    AceptarLogin = ui::Boton("AceptarLogin", QStringLiteral("ACEPTAR"), panel);
    AyudaLogin = ui::Boton("AyudaLogin", QStringLiteral("? AYUDA"), panel);
    DarLogin = ui::Boton("DarLogin", QStringLiteral("LOGIN"), panel);
    AceptarLogin->hide();
    LabelLogin = new QLabel(panel);
    LabelLogin->setObjectName(QStringLiteral("LabelLogin"));
    LabelLogin->setWordWrap(true);
    // The inputs stay locked until DarLoginClick opens them.
    for (QWidget* w : {static_cast<QWidget*>(Login), static_cast<QWidget*>(Passw),
                       static_cast<QWidget*>(LoginLibre), static_cast<QWidget*>(LoginCanon)})
        w->setEnabled(false);

    auto* rejilla = new QGridLayout(panel);
    rejilla->addWidget(EtiquetaUsuario, 0, 0);
    rejilla->addWidget(Login, 0, 1);
    rejilla->addWidget(EtiquetaClave, 1, 0);
    rejilla->addWidget(Passw, 1, 1);
    rejilla->addWidget(TexPassw, 1, 1);
    rejilla->addWidget(LoginLibre, 2, 0, 1, 2);
    rejilla->addWidget(LoginCanon, 3, 0, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(DarLogin);
    botones->addWidget(AceptarLogin);
    botones->addWidget(AyudaLogin);
    rejilla->addLayout(botones, 4, 0, 1, 2);
    rejilla->addWidget(LabelLogin, 5, 0, 1, 2);

    TcpCliente = new QSslSocket(this);
    TcpCliente->setObjectName(QStringLiteral("TcpCliente"));
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);

    ui::Conecta(DarLogin, &QPushButton::clicked, this, &PanelLoginQrz::DarLoginClick);
    ui::Conecta(AceptarLogin, &QPushButton::clicked, this, &PanelLoginQrz::AceptarLoginClick);
    ui::Conecta(AyudaLogin, &QPushButton::clicked, this, &PanelLoginQrz::AyudaLoginClick);
    // A change of choice toggles both buttons, so the slot runs twice; it copies both states each
    // time, and the second call leaves the final pair.
    ui::Conecta(LoginLibre, &QRadioButton::toggled, this, &PanelLoginQrz::sincronizaOpciones);
    ui::Conecta(LoginCanon, &QRadioButton::toggled, this, &PanelLoginQrz::sincronizaOpciones);
    ui::Conecta(TcpCliente, &QSslSocket::encrypted, this, &PanelLoginQrz::alConectar);
    ui::Conecta(TcpCliente, &QSslSocket::readyRead, this, &PanelLoginQrz::alRecibir);
    // A closed connection, a socket error and the timeout all go to alCerrar. One failure can
    // raise more than one of them; the first ends the exchange and the others find enCurso_ false.
    ui::Conecta(TcpCliente, &QSslSocket::disconnected, this, &PanelLoginQrz::alCerrar);
    ui::Conecta(TcpCliente, &QSslSocket::errorOccurred, this, &PanelLoginQrz::alCerrar);
    ui::Conecta(espera_, &QTimer::timeout, this, &PanelLoginQrz::alCerrar);
    Login->installEventFilter(this);
    Passw->installEventFilter(this);
}

PanelLoginQrz::~PanelLoginQrz() {
    // abort() can emit disconnected, which would call alCerrar on an object that is being
    // destroyed, so the socket's signals are blocked first.
    const QSignalBlocker bloqueo(TcpCliente);
    TcpCliente->abort();
}

void PanelLoginQrz::sincronizaOpciones() {
    estaciones::LoginQrz().LoginCanon = LoginCanon->isChecked();
    estaciones::LoginQrz().LoginLibre = LoginLibre->isChecked();
}

QString PanelLoginQrz::TextoAyudaLogin() {
    const QString l = QStringLiteral("\r\n");
    return QStringLiteral(
               "Hay dos tipos de usuarios de QRZ: Usuarios con SUBSCRIPCIÓN DE PAGO que tienen que pagar "
               "un canón anual y USUARIOS SOLO REGISTRADOS ") +
           QStringLiteral("que no tienen obligación de pago pero que deben REGISTRARSE en QRZ.") + l + l +
           QStringLiteral("USUARIOS con SUBSCRIPCIÓN de pago en QRZ") + l +
           QStringLiteral(
               "1.- Seleccionar el modo 'DE SUBSCRIPCIÓN DE PAGO' e introducir el USUARIO y PASSWORD de "
               "pago. ") +
           QStringLiteral("Estos usuarios no tiene ningún tipo de restricciones en las consultas a QRZ.") +
           l + l + QStringLiteral("USUARIOS REGISTRADOS en QRZ") + l +
           QStringLiteral(
               "1.- Seleccionar el modo 'SOLO REGISTRADO' e introducir el USUARIO y PASSWORD de "
               "registro. ") +
           QStringLiteral("Estos usuarios no tiene ningún tipo de restricciones en las consultas a QRZ.") +
           l +
           QStringLiteral(
               "2.- El programa podrá solicitar que acceda por internet a QRZ y active el LOGIN. En "
               "WINDOWS 7 y VISTA puede que no sea ") +
           l + QStringLiteral("efectivo el LOGIN pero podrá hacer consultas igualmente") + l + l +
           QStringLiteral("USUARIOS NO REGISTRADOS en QRZ") + l +
           QStringLiteral(
               "1.- Seleccionar el modo 'SOLO REGISTRADO' e introducir el USUARIO (Indicativo) y 4815 de "
               "PASSWORD. ") +
           QStringLiteral(
               "Estos usuarios pueden sufrir limitaciones en el número de consultas diarias que puedan "
               "hacer.") +
           l + l;
}

// Resets the boxes and the session in memory only; the row in the index stays until GuardaLoginQrz
// writes it again.
void PanelLoginQrz::LimpiaDatosLogin() {
    Login->clear();
    Passw->clear();
    TexPassw->clear();
    desmarca(LoginLibre, LoginCanon);
    auto& e = estaciones::LoginQrz();
    e.SuscripcionQrz = false;
    e.ClaveSesionQrz.clear();
    e.CookieQrz.clear();
}

// True only when a row was read to the end. No index, no table, no row or an exception all give
// false, and ArranqueLogin then makes no connection.
bool PanelLoginQrz::CargaLoginQrz() {
    TexPassw->clear();
    auto indice = abreDosVeces(files::resolve(QString::fromLatin1(schema::kBaseLibrosRidedir)));
    if (!indice) return false;
    try {
        if (!indice->hasTable(kTabla)) return false;
        auto fila =
            indice->openRecordset(QStringLiteral("Select * From LoginQRZ"), db::RecordsetType::Snapshot);
        if (fila->eof()) return false;
        auto& e = estaciones::LoginQrz();
        Login->setText(fila->text(QStringLiteral("Login")));
        // The password, the session key and the cookie are stored sealed; sealSecret in
        // GuardaLoginQrz is the counterpart, and the two have to change together.
        Passw->setText(files::openSecret(fila->text(QStringLiteral("Passw"))));
        LoginLibre->setChecked(fila->value(QStringLiteral("LoginLibre")).toBool());
        // The buttons are exclusive, so if a row had both options set this second one would win.
        LoginCanon->setChecked(fila->value(QStringLiteral("LoginCanon")).toBool());
        e.SuscripcionQrz = fila->value(QStringLiteral("EstadoLoginQRZSubscripcion")).toBool();
        e.ClaveSesionQrz = files::openSecret(fila->text(QStringLiteral("LoginKey")));
        e.CookieQrz = files::openSecret(fila->text(QStringLiteral("Cookie")));
        // One asterisk for each character in the box: a password of four characters shows as ****.
        TexPassw->setText(QString(Passw->text().size(), QLatin1Char('*')));
        // toggled is emitted only on a change, so a row with both options off would otherwise
        // leave the shared options as they were.
        sincronizaOpciones();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Stores the boxes together with the shared session. Without an index or its table it returns
// quietly, and the login lasts for this run.
void PanelLoginQrz::GuardaLoginQrz() {
    auto indice = abreDosVeces(files::resolve(QString::fromLatin1(schema::kBaseLibrosRidedir)));
    if (!indice) return;
    try {
        if (!indice->hasTable(kTabla)) return;
        const auto& e = estaciones::LoginQrz();
        auto fila =
            indice->openRecordset(QStringLiteral("Select * From LoginQRZ"), db::RecordsetType::Dynaset);
        // The table is used as a single row: the first save adds it, and later ones edit the first
        // row found.
        if (fila->eof())
            fila->addNew();
        else
            fila->edit();
        fila->setValue(QStringLiteral("Login"), Login->text().left(kLongitudMaxima));
        fila->setValue(QStringLiteral("Passw"), files::sealSecret(Passw->text()));
        fila->setValue(QStringLiteral("LoginLibre"), LoginLibre->isChecked());
        fila->setValue(QStringLiteral("LoginCanon"), LoginCanon->isChecked());
        fila->setValue(QStringLiteral("EstadoLoginQRZSubscripcion"), e.SuscripcionQrz);
        fila->setValue(QStringLiteral("LoginKey"), files::sealSecret(e.ClaveSesionQrz));
        fila->setValue(QStringLiteral("Cookie"), files::sealSecret(e.CookieQrz));
        // The values set above reach the table only with this call.
        fila->update();
    } catch (const std::exception&) {
        // The login stays for this run only.
    }
}

// The login is kept in the index, so a table of that name in the logbook is dropped, and its rows
// with it.
void PanelLoginQrz::BorraTablaLoginQrz(const QString& baseLibro) {
    auto libro = abreDosVeces(files::resolve(baseLibro));
    if (!libro) return;
    try {
        // Names are compared without regard to case, so LOGINQRZ would go too; the drop uses the
        // name as stored.
        for (const QString& t : libro->tableNames())
            if (t.compare(kTabla, Qt::CaseInsensitive) == 0) libro->dropTable(t);
    } catch (const std::exception&) {
    }
}

// A table without EstadoLoginQRZSubscripcion is dropped whole, its row included, so that
// ArranqueLogin can make it again with the present fields. The user then has to be entered anew.
void PanelLoginQrz::RenuevaTablaLoginQrz() {
    auto indice = abreDosVeces(files::resolve(QString::fromLatin1(schema::kBaseLibrosRidedir)));
    if (!indice) return;
    try {
        if (indice->hasTable(kTabla) &&
            !indice->hasField(kTabla, QStringLiteral("EstadoLoginQRZSubscripcion")))
            indice->dropTable(kTabla);
    } catch (const std::exception&) {
    }
}

// The order matters: the table with the old layout goes before CreaTablaLoginQrz runs, and the
// panel is emptied before the stored row fills it.
void PanelLoginQrz::ArranqueLogin(const QString& baseLibro) {
    BorraTablaLoginQrz(baseLibro);
    RenuevaTablaLoginQrz();
    try {
        schema::CreaTablaLoginQrz();
    } catch (const std::exception&) {
        // Without the table nothing is stored; the menu comes all the same.
    }
    LimpiaDatosLogin();
    // At a first start the table has no row, so nothing is sent and the panel waits for the LOGIN
    // button.
    if (!CargaLoginQrz()) return;
    // Checked whatever the row held; through toggled the shared options follow.
    LoginCanon->setChecked(true);
    if (Login->text().isEmpty()) {
        estaciones::LoginQrz().CookieQrz.clear();
        LabelLogin->setText(QStringLiteral("Debe introducir USUARIO y PASSWORD  de QRZ"));
        return;
    }
    conecta();
}

// Opens the panel for a new login. The old user and password are emptied from the boxes, but the
// stored row stays until an exchange ends.
void PanelLoginQrz::DarLoginClick() {
    LoginLibre->setEnabled(true);
    LoginCanon->setEnabled(true);
    LoginLibre->setChecked(true);
    Login->setEnabled(true);
    Passw->setEnabled(true);
    Login->clear();
    Passw->clear();
    Passw->show();
    TexPassw->hide();
    TexPassw->clear();
    AceptarLogin->show();
    AyudaLogin->hide();
    // The LOGIN button and the frames in marcos_ stay disabled until AceptarLoginClick gets both
    // texts and enables them again.
    DarLogin->setEnabled(false);
    for (QWidget* m : marcos_) m->setEnabled(false);
    Login->setFocus(Qt::OtherFocusReason);
    LabelLogin->setText(QStringLiteral("Introducir USUARIO y PASSWORD"));
}

void PanelLoginQrz::AceptarLoginClick() {
    LabelLogin->clear();
    // Both checks return before anything is changed but the label, so the panel stays open for
    // editing and the operator can complete the entry.
    if (Login->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Hay que introducir un nombre de USUARIO válido"), ui::Buttons::Ok,
                   ui::Icon::Critical, kTituloError, PanelLogin->window());
        return;
    }
    if (Passw->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Hay que introducir una CLAVE DE ACCESO válida"), ui::Buttons::Ok,
                   ui::Icon::Critical, kTituloError, PanelLogin->window());
        return;
    }
    auto& e = estaciones::LoginQrz();
    // The old session goes before the new exchange. If no answer comes, muestraResultado then
    // finds no key and reports the refusal instead of the earlier login.
    e.CookieQrz.clear();
    e.ClaveSesionQrz.clear();
    LoginCanon->setChecked(true);
    // The exchange goes on in later events, and EnviaLoginQrzXml reads Login and Passw from the
    // boxes once the connection is encrypted. The lines below may lock and hide them but must not
    // clear them.
    conecta();
    // Display state.
    LoginLibre->setEnabled(false);
    LoginCanon->setEnabled(false);
    Login->setEnabled(false);
    Passw->setEnabled(false);
    Passw->hide();
    // DarLoginClick has emptied TexPassw, so the result is exactly one asterisk for each character
    // typed.
    TexPassw->setText(TexPassw->text() + QString(Passw->text().size(), QLatin1Char('*')));
    TexPassw->show();
    AceptarLogin->hide();
    AyudaLogin->show();
    DarLogin->setEnabled(true);
    for (QWidget* m : marcos_) m->setEnabled(true);
}

void PanelLoginQrz::AyudaLoginClick() {
    ui::msgBox(TextoAyudaLogin(), ui::Buttons::Ok, ui::Icon::None, QStringLiteral("INFORMACIÓN"),
               PanelLogin->window());
}

bool PanelLoginQrz::eventFilter(QObject* objeto, QEvent* evento) try {
    if (evento->type() == QEvent::KeyPress && (objeto == Login || objeto == Passw)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Enter and Tab move from the user to the password and from the password back to the user.
        // Shift+Tab arrives as another key, Key_Backtab, and keeps its usual effect.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab) {
            (objeto == Login ? Passw : Login)->setFocus(Qt::OtherFocusReason);
            // Swallows the key, so that the box or the window does not act on it a second time.
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
} catch (...) {
    // Exceptions must not pass through Qt's event handling, so the error is reported here and the
    // event counts as handled.
    ui::InformaDelError();
    return true;
}

// Drops an exchange that is still open and starts a new one; it does not wait for the answer.
void PanelLoginQrz::conecta() {
    {
        // Blocked so that aborting the earlier connection does not reach alCerrar and end the new
        // exchange before it starts.
        const QSignalBlocker bloqueo(TcpCliente);
        TcpCliente->abort();
    }
    respuesta_.clear();
    const comun::Servidor s = comun::ServidorXmlQrz();
    // Set before connecting, because alCerrar would ignore an early failure while it is false.
    enCurso_ = true;
    // One timer covers the whole exchange, from connecting to the complete answer; it is not
    // restarted when data arrives.
    espera_->start(comun::EsperaCallbook());
    if (s.Nombre.isEmpty()) {
        // Without a server name the exchange ends through the event queue, so the caller can
        // finish its display state before the result is shown.
        QMetaObject::invokeMethod(this, ui::MiembroProtegido(this, &PanelLoginQrz::alCerrar), Qt::QueuedConnection);
        return;
    }
    TcpCliente->connectToHostEncrypted(s.Nombre, s.Puerto);
}

void PanelLoginQrz::alConectar() {
    if (!enCurso_) return;
    respuesta_.clear();
    EnviaLoginQrzXml();
}

void PanelLoginQrz::EnviaLoginQrzXml() {
    if (TcpCliente->state() != QAbstractSocket::ConnectedState) return;
    // The Host of the settings goes into the request, while conecta uses Nombre to connect.
    TcpCliente->write(
        estaciones::PeticionLoginQrz(Login->text(), Passw->text(), comun::ServidorXmlQrz().Host));
}

void PanelLoginQrz::alRecibir() {
    if (!enCurso_) return;
    // The answer can come in several pieces. Latin-1 maps each byte to one character, so no
    // character is split between two pieces and size() counts bytes.
    respuesta_ += QString::fromLatin1(TcpCliente->readAll());
    // Stops an answer that grows past the limit. readAll() has just emptied the socket, so
    // alCerrar finds no waiting bytes and does not come back here.
    if (respuesta_.size() > estaciones::ConsultaInternet::kRespuestaMaxima) {
        alCerrar();
        return;
    }
    // An incomplete answer stays in respuesta_ until the next piece, the closing of the connection
    // or the timeout.
    if (!estaciones::RespuestaLoginQrzCompleta(respuesta_)) return;
    estaciones::LeeRespuestaLoginQrz(respuesta_, estaciones::LoginQrz());
    respuesta_.clear();
    terminaIntercambio();
}

void PanelLoginQrz::alCerrar() {
    if (!enCurso_) return;
    // A server may close right after its answer, so waiting bytes are read before giving up. If
    // they complete the answer, alRecibir has already finished the exchange and the result must
    // not be shown twice.
    if (TcpCliente->bytesAvailable() > 0) {
        alRecibir();
        if (!enCurso_) return;
    }
    // What is left here is an incomplete answer; it is dropped unread.
    respuesta_.clear();
    terminaIntercambio();
}

void PanelLoginQrz::terminaIntercambio() {
    // Cleared first, so that a late socket signal or timeout cannot end the same exchange again.
    enCurso_ = false;
    espera_->stop();
    {
        const QSignalBlocker bloqueo(TcpCliente);
        TcpCliente->abort();
    }
    // Comes before the save because it can clear the session key, and the row should hold the key
    // as it stands afterwards.
    muestraResultado();
    GuardaLoginQrz();
    // Emitted last, so a listener finds the session settled and the attempt to store it made.
    emit loginTerminado();
}

// Chooses by session key and subscription: both present means accepted, a key alone means queries
// without the full login, no key means refused.
void PanelLoginQrz::muestraResultado() {
    auto& e = estaciones::LoginQrz();
    if (!e.ClaveSesionQrz.isEmpty() && e.SuscripcionQrz) {
        LabelLogin->setText(QStringLiteral("LOGIN aceptado. "));
    } else if (!e.ClaveSesionQrz.isEmpty()) {
        LabelLogin->setText(QStringLiteral("LOGIN NO aceptado pero puede consultar. "));
        // A key without a subscription is not kept, so GuardaLoginQrz stores it empty.
        e.ClaveSesionQrz.clear();
    } else {
        const QString texto = QStringLiteral("LOGIN NO ACEPTADO, compruebe el USUARIO y la PASSWORD.");
        LabelLogin->setText(texto);
        // Only the refusal also opens a message box; the other two results stay in the label.
        ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, kTituloError, PanelLogin->window());
    }
}

}  // namespace bv::shell
