/*
 * Builds the surroundings in which the update client is tested. The constructor points the
 * configuration and programs folders at temporary ones, makes a key pair, stores its public half
 * as a setting and starts an FTP server. Publica and Lista then fill the server's folder, PonBv40
 * installs a script that logs its own starts, and Arranques reads that log back.
 */
#include "ApoyoGarzil.h"

#include <sodium.h>

#include <QFile>
#include <QTest>

#include "comun/Ajustes.h"
#include "platform/files/Programs.h"
#include "update/AjustesActualizacion.h"

namespace bv::garziltest {

// A file that cannot be opened gives a marker text, so a test can tell a missing file from an
// empty one.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

void Escribe(const QString& ruta, const QByteArray& contenido, bool ejecutable) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(contenido);
    f.close();
    // Adds only the owner's execute bit to those the file already has. A test that compares whole
    // modes sets them itself afterwards.
    if (ejecutable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// The marker sits on a line that begins with #, so a shell script carrying it still runs.
QByteArray ConVersion(const QByteArray& contenido, const QString& version) {
    // Put together here, so that this test program carries no marker of its own.
    return contenido + QByteArray("\n# \001BVFILE") + QByteArray("VERSION:") + version.toLatin1() + "\001\n";
}

QByteArray ProgramaQueAnota(const QString& registro, const QString& etiqueta, const QString& version) {
    // %1 is the label and %2 the log; the %s are left for the shell's printf. Started with the one
    // argument comando, the script labelled bv40 appends "bv40|1|comando". Both values stand
    // between single quotes, so neither may contain one.
    const QByteArray guion = QStringLiteral("#!/bin/sh\nprintf '%s|%s|%s\\n' '%1' \"$#\" \"$1\" >> '%2'\n")
                                 .arg(etiqueta, registro)
                                 .toUtf8();
    return ConVersion(guion, version);
}

EntornoGarzil::EntornoGarzil(const bv::test::FtpServer::Options& opciones) {
    configPrevia_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    files::setProgramsFolder(programas.path());
    // Leaving here keeps servidor_ null, so Listo() is false and the fixture skips its tests.
    if (sodium_init() < 0) return;
    crypto_sign_keypair(publica_, secreta_);
    comun::GuardaAjuste(QString::fromLatin1(comun::AjusteClavePublicaVersiones),
                        QString::fromLatin1(ClavePublica()));
    // A copy, so that the caller's other options, such as cuts, are kept while user and password
    // are the ones stored in the settings.
    bv::test::FtpServer::Options o = opciones;
    o.user = Usuario;
    o.password = Clave;
    servidor_ = std::make_unique<bv::test::FtpServer>(carpetaServidor.path(), o);
    if (servidor_->started()) Ajustes(servidor_->host(), Usuario, Clave);
}

EntornoGarzil::~EntornoGarzil() {
    files::setProgramsFolder(QString());
    qputenv("XDG_CONFIG_HOME", configPrevia_);
}

void EntornoGarzil::Publica(const QString& nombre, const QByteArray& contenido, bool firma,
                            const QByteArray& firmaDe) {
    Escribe(EnServidor(nombre), contenido);
    // A wrong signature is still well formed and made with the right key, only over other bytes,
    // so it is the content that fails to match.
    if (firma)
        Escribe(EnServidor(nombre + QStringLiteral(".sig")), Firma(firmaDe.isEmpty() ? contenido : firmaDe));
}

void EntornoGarzil::Lista(const QStringList& lineas) {
    Escribe(EnServidor(QStringLiteral("VersionesBV.txt")),
            lineas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

void EntornoGarzil::PonBv40(const QString& version, const QString& etiqueta) {
    Escribe(EnProgramas(QStringLiteral("Bv40")),
            ProgramaQueAnota(EnCasa(QStringLiteral("arranques.txt")), etiqueta, version), true);
}

// No log yet means no start yet, hence an empty list.
QStringList EntornoGarzil::Arranques() const {
    QFile f(EnCasa(QStringLiteral("arranques.txt")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool EntornoGarzil::EsperaArranques(int n) const {
    // Waits up to 10 seconds for at least n starts, then asks for exactly n, so one too many fails
    // as well. The whole log is counted: remove it before counting anew.
    return QTest::qWaitFor([&] { return Arranques().size() >= n; }, 10000) && Arranques().size() == n;
}

void EntornoGarzil::Ajustes(const QString& host, const QString& usuario, const QString& clave) {
    comun::GuardaAjuste(QString::fromLatin1(actualizacion::AjusteServidorActualizaciones), host);
    comun::GuardaAjuste(QString::fromLatin1(actualizacion::AjusteUsuarioActualizaciones), usuario);
    // Typed in clear, as the README says one may: the first reading seals it.
    comun::GuardaAjuste(QString::fromLatin1(actualizacion::AjusteClaveActualizaciones), clave);
}

QByteArray EntornoGarzil::ClavePublica() const {
    return QByteArray(reinterpret_cast<const char*>(publica_), 32).toHex();
}

QByteArray EntornoGarzil::Firma(const QByteArray& contenido) const {
    // libsodium writes crypto_sign_BYTES bytes into this buffer, so it must have its full size
    // beforehand. The result is raw bytes, unlike the public key, which is given as hex.
    QByteArray firma(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(firma.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(contenido.constData()),
                         static_cast<unsigned long long>(contenido.size()), secreta_);
    return firma;
}

}  // namespace bv::garziltest
