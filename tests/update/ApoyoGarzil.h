#pragma once

// What the update client's tests share: a program folder and a programs
// folder of their own, an FTP server on 127.0.0.1 serving a folder of
// items signed with the test's own key, and a stand-in Bv40 that writes
// down each command line it is started with.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "support/FtpServer.h"
#include "support/TempFolder.h"

namespace bv::garziltest {

QByteArray Lee(const QString& ruta);
void Escribe(const QString& ruta, const QByteArray& contenido, bool ejecutable = false);
// A program of ours as the build marks it: its file version inside.
QByteArray ConVersion(const QByteArray& contenido, const QString& version);
// A shell program, with a version, that appends "etiqueta|argc|arg1" to `registro`.
QByteArray ProgramaQueAnota(const QString& registro, const QString& etiqueta, const QString& version);

class EntornoGarzil {
public:
    explicit EntornoGarzil(const bv::test::FtpServer::Options& opciones = {});
    ~EntornoGarzil();

    bool Listo() const { return servidor_ && servidor_->started(); }
    QString Motivo() const { return servidor_ ? servidor_->skipReason() : QString(); }
    bv::test::FtpServer& Servidor() { return *servidor_; }

    QString EnCasa(const QString& nombre) const { return casa.file(nombre); }
    QString EnProgramas(const QString& nombre) const { return programas.file(nombre); }
    QString EnServidor(const QString& nombre) const { return carpetaServidor.file(nombre); }

    // An item on the server with its signature beside it (`firma` false:
    // none; `firmaDe` non-empty: a signature of other bytes).
    void Publica(const QString& nombre, const QByteArray& contenido, bool firma = true,
                 const QByteArray& firmaDe = {});
    void Lista(const QStringList& lineas);
    // The stand-in main program at a version, and what it noted so far.
    void PonBv40(const QString& version, const QString& etiqueta = QStringLiteral("bv40"));
    QStringList Arranques() const;
    // Waits until `n` starts have been noted.
    bool EsperaArranques(int n) const;
    // The settings of the update server; without host none is used.
    void Ajustes(const QString& host, const QString& usuario, const QString& clave);

    QByteArray ClavePublica() const;
    QByteArray Firma(const QByteArray& contenido) const;

    bv::test::TempFolder config;  // the user's key for sealed settings
    bv::test::TempFolder casa{true};
    bv::test::TempFolder programas;
    bv::test::TempFolder carpetaServidor;
    const QString Usuario = QStringLiteral("actualiza@brivante.es");
    const QString Clave = QStringLiteral("Clave.11car");

private:
    QByteArray configPrevia_;
    unsigned char publica_[32];
    unsigned char secreta_[64];
    std::unique_ptr<bv::test::FtpServer> servidor_;
};

}  // namespace bv::garziltest
