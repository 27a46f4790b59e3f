#include "shell/ventana/Arranque.h"

#include <QApplication>
#include <QFile>

#include "comun/Ajustes.h"
#include "comun/Cifrado.h"
#include "comun/Versiones.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"

namespace bv::shell {

namespace {

QString enProgramas(const QString& nombre) {
    return files::resolveIn(files::programsFolder(), nombre);
}

void avisoSimple(const QString& texto, QWidget* padre) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::None, QString(), padre);
}

// The new client replaces the old one in one rename, so there is never a
// moment without an update client; it must be executable like the old one.
void colocaCliente(const QString& origen, const QString& garzil) {
    if (!files::renameFile(origen, garzil, true)) return;
    QFile fichero(garzil);
    fichero.setPermissions(fichero.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                           QFileDevice::ReadOwner);
}

}  // namespace

bool LanzaClienteActualizacion(const QString& lineaComando, QWidget* padre) {
    if (!lineaComando.isEmpty()) return false;
    QString token;
    comun::GeneraTokenArranque(token);
    if (files::startProgram(QStringLiteral("Garzil.exe"), token, files::WindowState::Normal)) return true;

    const QString salto = QStringLiteral("\r\n\r\n");
    const QString pagina = comun::Ajuste(QString::fromLatin1(comun::AjustePaginaKitActualizacion),
                                         QStringLiteral("la página web de Brivante"));
    const QString texto =
        QStringLiteral(
            "Se ha producido un error al ejecutar Garzil.EXE para verificar si hay nuevas revisiones de "
            "Brivante y actualizarse automáticamente.") +
        salto +
        QStringLiteral(
            "El error se puede producir porque el Firewall o el antivirus no permiten su ejecución.") +
        salto +
        QStringLiteral(
            "La solución pasa por acceder a la configuración del Firewall o del antivirus y marcar que se "
            "permite la ejecución del Garzil.EXE.") +
        salto +
        QStringLiteral(
            "El error también puede producirse por utilizar un Sistema Operativo ILEGAL o por estar el "
            "Registro del Sistema corrupto.") +
        salto +
        QStringLiteral(
            "Esta situación no permite la actualización automática de Brivante y deberá acceder a ") +
        pagina +
        QStringLiteral(
            ", descargar el Kit de Actualización y actualizarse manualmente cuando exista una nueva "
            "revisión.") +
        salto;
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Posible Sistema Operativo ILEGAL"),
               padre);
    return false;
}

void ReemplazaClienteActualizacion(QWidget* padre) {
    const QString garzil = enProgramas(QStringLiteral("Garzil"));

    const QString descarga = enProgramas(QStringLiteral("GarzilDescarga"));
    if (files::exists(descarga)) {
        avisoSimple(QStringLiteral("Actualizando Versión Garzil"), padre);
        colocaCliente(descarga, garzil);
        avisoSimple(QStringLiteral("Versión Garzil Actualizada"), padre);
    }

    // A Pelmex this small is an update client delivered under the importer's name.
    const QString pelmex = enProgramas(QStringLiteral("Pelmex"));
    if (files::exists(pelmex) && files::exists(garzil) && files::size(pelmex) >= 0 &&
        files::size(pelmex) < TamanoMaximoPelmexCliente &&
        comun::VersionAnterior(files::fileVersion(garzil), QString::fromLatin1(VersionMinimaGarzil))) {
        avisoSimple(QStringLiteral("Actualizando Versión Garzil"), padre);
        colocaCliente(pelmex, garzil);
    }
}

void CargaTantoPorCien() {
    auto& g = Shell();
    g.TantoPorCienVentana = 1;
    try {
        auto libro = db::Database::open(files::resolve(g.BaseLibro));
        const QVariant valor = libro->scalar(QStringLiteral("Select TantoPorCien From control"));
        if (!valor.isNull() && !valor.toString().isEmpty()) g.TantoPorCienVentana = valor.toInt();
        libro->close();
    } catch (const db::DbError&) {
        // A logbook without the setting keeps the normal size.
    }
    // The windows scale by the setting read here, for the whole run.
    ui::Escala().TantoPorCienVentana = g.TantoPorCienVentana;
}

bool CompruebaVersionDiplomas() {
    auto& g = Shell();
    try {
        auto diplomas = db::Database::open(files::resolve(g.BaseDiplomas), db::Database::Mode::ReadOnly);
        auto actual =
            db::Database::open(files::resolve(QStringLiteral("ActDiplo.Mdb")), db::Database::Mode::ReadOnly);
        const QString sql = QStringLiteral("Select Version From AdmDiplomas Limit 1");
        const QVariant nuestra = diplomas->scalar(sql);
        const QVariant nueva = actual->scalar(sql);
        diplomas->close();
        actual->close();
        if (nuestra.toString() == nueva.toString()) return true;
        g.VersionDiplomasNueva = nueva.toString();
        return false;
    } catch (const db::DbError&) {
        return true;  // nothing to compare: no update is offered
    }
}

QString TituloPrincipal(const QString& versionDigitales) {
    const QString bv40 = files::programExecutable(QStringLiteral("Bv40.exe"));
    const QString version = bv40.isEmpty() ? files::ownFileVersion() : files::fileVersion(bv40);
    const QString titulo = QStringLiteral("Brivante Versión: ") + version;
    // An empty "Versión digitales: " reads as a cut caption.
    if (versionDigitales.trimmed().isEmpty()) return titulo;
    return titulo + QStringLiteral(" - Versión digitales: ") + versionDigitales.trimmed();
}

QString TextoNotifica() {
    return QStringLiteral(".- Pulse Iniciar (al fondo de la pantalla) o <ENTER>  para continuar.") +
           QStringLiteral("\r\r") +
           QStringLiteral(".- El panel del escritorio debe estar oculto cuando se ejecuta Brivante. Si no ve ") +
           QStringLiteral("la barra de Iniciar de Brivante, vaya a la configuración del panel del escritorio ") +
           QStringLiteral("y active las casillas 'Siempre visible' y 'Ocultar automáticamente', ") +
           QStringLiteral("con esto, el panel permanecerá oculto pero podrá hacerlo emerger, ") +
           QStringLiteral("cuando le interese, desplazando el puntero del ratón al fondo de la pantalla") +
           // The club client is started only when a club server is set.
           (comun::ServidorClub().Nombre.isEmpty()
                ? QString()
                : QStringLiteral("\r\r") +
                      QStringLiteral(".- Brivante se conectará automáticamente a la Red de Usuarios de Brivante en "
                                     "Internet. ") +
                      // What the club client does: it stays connected and receives the new
                      // versions of the programs that the club server sends.
                      QStringLiteral("El programa ClubBv, MINIMIZADO en el panel del escritorio, mantiene la "
                                     "conexión con el servidor del Club y recibe las nuevas versiones de los "
                                     "programas que este envía, que se instalan al salir de Brivante. ") +
                      QStringLiteral("Puede MAXIMIZARLO para ver el estado de la conexión y los ficheros "
                                     "recibidos."));
}

QString TextoLabel28() {
    return QStringLiteral(
        "Brivante es un programa de uso y distribución libres y gratuitos para los "
        "radioaficionados. Queda prohibida su venta.");
}

int EjecutaBv40(QApplication& aplicacion) {
    const QString lineaComando = aplicacion.arguments().mid(1).join(QLatin1Char(' '));
    FBv40Rxx ventana(lineaComando);
    if (!ventana.Load()) return 0;
    ventana.show();
    return aplicacion.exec();
}

}  // namespace bv::shell
