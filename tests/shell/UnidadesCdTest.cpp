#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "EstacionFixture.h"
#include "comun/Ajustes.h"
#include "platform/callbookcd/CallBook.h"
#include "platform/callbookcd/FakeCallbook.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "shell/GlobalesComun.h"
#include "shell/UnidadesCd.h"
#include "stations/CallbookCd.h"
#include "stations/Socios.h"
#include "support/TempFolder.h"

using namespace bv::shell;
using bv::ui::BoxScript;

namespace {

QString usuario() {
    const passwd* pw = ::getpwuid(::geteuid());
    return QString::fromLocal8Bit(pw->pw_name);
}

// A CallBook library whose disc is in the volumes named; it notes every root
// it is asked about and hands back the root in capitals.
class CallBookFalso : public bv::callbookcd::CallBookLibrary {
public:
    CallBookFalso(QStringList* preguntas, QStringList discos)
        : preguntas_(preguntas), discos_(std::move(discos)) {}
    void sCheckDatabaseFormat(QString& raiz, qint16& primero, qint16& segundo) override {
        preguntas_->append(raiz);
        const bool esta = discos_.contains(raiz);
        primero = esta ? 0 : 3;
        segundo = 0;
        if (esta) raiz = raiz.toUpper();
    }
    void sGetCallInfo(const QString&, const QByteArray&, QByteArray&, qint16& resultado) override {
        resultado = 3;
    }

private:
    QStringList* preguntas_;
    QStringList discos_;
};

// Mount roots media, run/media and mnt in a temporary folder, in that order.
class UnidadesCdTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaShell();
        // A HamCall library, so that a HAM0 folder counts as its disc.
        bv::callbookcd::setHamCall(std::make_unique<bv::callbookcd::FakeHamCallLibrary>());
        previas_ = qgetenv("BRIVANTE_MONTAJES");
        for (const char* raiz : {"media", "run/media", "mnt"}) QDir(montajes.path()).mkpath(raiz);
        qputenv("BRIVANTE_MONTAJES",
                QFile::encodeName(montajes.file("media") + ":" + montajes.file("run/media") + ":" +
                                  montajes.file("mnt")));
    }
    void TearDown() override {
        qputenv("BRIVANTE_MONTAJES", previas_);
        bv::callbookcd::setCallBook(nullptr);
        bv::callbookcd::setHamCall(nullptr);
    }

    // A volume: "mnt/cdrom", or "media/<user>/DISCO" for the desktop's mounts.
    QString volumen(const QString& ruta) {
        EXPECT_TRUE(QDir(montajes.path()).mkpath(ruta));
        return montajes.file(ruta) + '/';
    }
    QString deUsuario(const QString& raiz, const QString& nombre) {
        return raiz + '/' + usuario() + '/' + nombre;
    }
    void conMapas(const QString& raiz) {
        QDir(raiz).mkpath("BvMapas");
        bv::db::Database::create(raiz + "BvMapas/GeoMapas.mdb")->close();
    }
    void conHamCall(const QString& raiz) { QDir(raiz).mkpath("HAM0"); }
    void conCallBook(const QStringList& discos) {
        bv::callbookcd::setCallBook(std::make_unique<CallBookFalso>(&preguntas, discos));
    }

    bv::test::TempFolder montajes;
    BoxScript script;
    QStringList preguntas;  // roots the CallBook library was asked about
    QByteArray previas_;
};

}  // namespace

TEST_F(UnidadesCdTest, LasUnidadesSonLosPuntosDeMontajeEnOrden) {
    const QString b = volumen(deUsuario("media", "B"));
    const QString a = volumen(deUsuario("media", "A"));
    const QString cdrom = volumen("media/cdrom");
    const QString x = volumen(deUsuario("run/media", "X"));
    const QString usb = volumen("mnt/usb");
    const QString cd = volumen("mnt/cd");
    // A link to a volume is not a volume of its own.
    QFile::link(montajes.file("mnt/usb"), montajes.file("mnt/enlace"));

    // Inside a root in name order, the user's folder standing for its volumes.
    QStringList esperadas =
        usuario() < QStringLiteral("cdrom") ? QStringList{a, b, cdrom} : QStringList{cdrom, a, b};
    esperadas << x << cd << usb;
    EXPECT_EQ(UnidadesMontadas(), esperadas);
}

TEST_F(UnidadesCdTest, LasTresCosasEnUnaUnidadSeAnuncianJuntas) {
    const QString vacia = volumen("media/cdrom");
    const QString e = volumen(deUsuario("media", "E"));
    const QString despues = volumen("mnt/usb");
    for (const QString& raiz : {e, despues}) {
        conMapas(raiz);
        conHamCall(raiz);
    }
    conCallBook({e, despues});
    BuscaUnidadesCd();

    const QString punto = e.chopped(1);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, "Mapas de Brivante instalados en Unidad " + punto +
                                          "\n\nHamcall instalado en Unidad " + punto +
                                          "\n\nCallBook instalado en Unidad " + punto.toUpper());
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::Information);
    EXPECT_EQ(script.boxes()[0].buttons, bv::ui::Buttons::Ok);
    const auto& g = Comun();
    const auto& cd = bv::estaciones::CdRom();
    EXPECT_TRUE(cd.CallBookEncontrado);
    EXPECT_EQ(cd.UnidadCallBook, e.toUpper());
    EXPECT_TRUE(cd.HamCallEncontrado);
    EXPECT_EQ(cd.CarpetaHamCall, e + "HAM0/");
    EXPECT_TRUE(g.MapasEncontrados);
    EXPECT_EQ(g.CarpetaMapas, e + "BvMapas/");
    // The volumes after it are not tested.
    EXPECT_EQ(preguntas, QStringList({vacia, e}));
}

TEST_F(UnidadesCdTest, SoloLosMapasDejanLasOtrasLineasEnBlanco) {
    volumen("media/cdrom");
    const QString d = volumen("mnt/d");
    const QString ultima = volumen("mnt/z");
    conMapas(d);
    conCallBook({});
    BuscaUnidadesCd();

    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, "Mapas de Brivante instalados en Unidad " + d.chopped(1) + "\n\n\n\n");
    const auto& g = Comun();
    const auto& cd = bv::estaciones::CdRom();
    EXPECT_TRUE(g.MapasEncontrados);
    EXPECT_EQ(g.CarpetaMapas, d + "BvMapas/");
    EXPECT_FALSE(cd.HamCallEncontrado);
    EXPECT_EQ(cd.CarpetaHamCall, "");
    EXPECT_FALSE(cd.CallBookEncontrado);
    EXPECT_EQ(cd.UnidadCallBook, "");
    // Still missing two, every volume is asked.
    EXPECT_EQ(preguntas.size(), 3);
    EXPECT_EQ(preguntas.last(), ultima);
}

TEST_F(UnidadesCdTest, CadaCosaSeTomaDeLaPrimeraUnidadQueLaTiene) {
    const QString primera = volumen("media/a");
    const QString segunda = volumen("media/b");
    const QString tercera = volumen("mnt/c");
    // A file named HAM0 counts as the data folder, in whatever letter case.
    bv::shelltest::EscribeFichero(primera + "ham0", "x");
    conMapas(segunda);
    conHamCall(tercera);
    conMapas(tercera);
    conCallBook({tercera});
    BuscaUnidadesCd();

    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, "Mapas de Brivante instalados en Unidad " + segunda.chopped(1) +
                                          "\n\nHamcall instalado en Unidad " + primera.chopped(1) +
                                          "\n\nCallBook instalado en Unidad " + tercera.chopped(1).toUpper());
    EXPECT_EQ(bv::estaciones::CdRom().CarpetaHamCall, primera + "ham0/");
    EXPECT_EQ(Comun().CarpetaMapas, segunda + "BvMapas/");
}

TEST_F(UnidadesCdTest, SinNadaNoSeMuestraNingunAviso) {
    const QString vacia = volumen("media/cdrom");
    const QString falsa = volumen("mnt/falsa");
    const QString sinFichero = volumen("mnt/sinfichero");
    // Not a database, and a maps folder without its database: no maps.
    QDir(falsa).mkpath("BvMapas");
    bv::shelltest::EscribeFichero(falsa + "BvMapas/GeoMapas.mdb", "no es una base de datos");
    QDir(sinFichero).mkpath("BvMapas");
    // HAM0 one level down is not at the root.
    QDir(vacia).mkpath("datos/HAM0");
    BuscaUnidadesCd();

    EXPECT_TRUE(script.boxes().isEmpty());
    const auto& g = Comun();
    const auto& cd = bv::estaciones::CdRom();
    EXPECT_FALSE(cd.CallBookEncontrado || cd.HamCallEncontrado || g.MapasEncontrados);
    EXPECT_EQ(g.CarpetaMapas, "");
    // Nothing was written on the volumes.
    EXPECT_EQ(QDir(falsa + "BvMapas").entryList(QDir::Files), QStringList{"GeoMapas.mdb"});
    EXPECT_TRUE(QDir(sinFichero + "BvMapas").entryList(QDir::Files).isEmpty());
}

// The libraries this machine has: a HamCall folder is no disc without its
// library, the CallBook library finds nothing, and nothing is announced.
TEST_F(UnidadesCdTest, SinBibliotecasNoHayDiscos) {
    bv::callbookcd::setHamCall(nullptr);
    const QString cdrom = volumen("media/cdrom");
    conHamCall(cdrom);
    BuscaUnidadesCd();
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_FALSE(bv::estaciones::CdRom().HamCallEncontrado);
    EXPECT_FALSE(bv::estaciones::CdRom().CallBookEncontrado);
}

TEST_F(UnidadesCdTest, SinRaicesDeMontajeNoHayUnidades) {
    qputenv("BRIVANTE_MONTAJES", QFile::encodeName(montajes.file("no-existe")));
    EXPECT_TRUE(UnidadesMontadas().isEmpty());
    BuscaUnidadesCd();
    EXPECT_TRUE(script.boxes().isEmpty());
}

// The main window scans at its load; the map windows then find their
// database on the medium, or without one in the program folder.
TEST_F(UnidadesCdTest, LaCargaDeLaVentanaPrincipalBuscaLasUnidades) {
    bv::test::TempFolder home{true};
    bv::test::TempFolder programas;
    bv::files::setProgramsFolder(programas.path());
    bv::shelltest::CreaPlantillasConEstacion(home.path(), QStringLiteral("EA4XYZ"));
    const auto abre = [&] {
        ReiniciaShell();
        auto ventana = std::make_unique<FBv40Rxx>(QStringLiteral("Comando"));
        EXPECT_TRUE(ventana->Load());
        Shell().SalidaPermitida = true;
    };

    // The load also installs the shipped member list and builds the member
    // keys' tables from the setting.
    bv::comun::GuardaAjuste(QString::fromLatin1(bv::comun::AjusteInicioCifraSocios), QStringLiteral("10,20"));
    abre();
    EXPECT_TRUE(script.boxes().isEmpty());
    EXPECT_TRUE(QFile::exists(home.file("ZodevaVUZ.Mdb")));
    EXPECT_EQ(bv::estaciones::TablasSocios().CadenaCifraSocios.front().unicode(), 10);
    EXPECT_EQ(bv::estaciones::TablasSocios().ClaveCifraSocios.front().unicode(), 20);
    EXPECT_EQ(Comun().CarpetaMapas, "");
    EXPECT_EQ(bv::files::resolve(Comun().CarpetaMapas + "GeoMapas.Mdb"), home.file("GeoMapas.Mdb"));

    const QString mapas = volumen(deUsuario("media", "MAPAS"));
    conMapas(mapas);
    abre();
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text,
              "Mapas de Brivante instalados en Unidad " + mapas.chopped(1) + "\n\n\n\n");
    EXPECT_EQ(bv::files::resolve(Comun().CarpetaMapas + "GeoMapas.Mdb"), mapas + "BvMapas/GeoMapas.mdb");
    bv::files::setProgramsFolder(QString());
}
