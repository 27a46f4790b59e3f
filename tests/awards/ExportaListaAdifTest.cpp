// The ADIF file of an award list on a logbook made from the shipped template
// and a small countries database: compared byte for byte with the file kept
// in tests/fixtures/diplomas, read back by the strict ADIF reader, each
// record set against the logbook export's record of the same QSO.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "ApoyoDiplomas.h"
#include "awards/lista/ExportaListaAdif.h"
#include "countries/BasePaisesPrueba.h"
#include "countries/IndicePaises.h"
#include "countries/Paises.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/ListadoLibro.h"
#include "support/LectorAdif.h"
#include "support/ValidaAdif.h"

namespace bv::test {
namespace {

using namespace diplomas;

// Sets or clears the immutable flag of a file, which keeps root too from
// deleting it; false where the file system or the user may not.
bool Inmutable(const QString& ruta, bool si) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY);
    if (fd < 0) return false;
    int marcas = 0;
    bool hecho = ::ioctl(fd, FS_IOC_GETFLAGS, &marcas) == 0;
    if (hecho) {
        marcas = si ? (marcas | FS_IMMUTABLE_FL) : (marcas & ~FS_IMMUTABLE_FL);
        hecho = ::ioctl(fd, FS_IOC_SETFLAGS, &marcas) == 0;
    }
    ::close(fd);
    return hecho;
}

class ListaAdif : public ::testing::Test {
protected:
    void SetUp() override {
        auto paises = CreaBasePaisesVacia(c_.file(QStringLiteral("Terbalo.Mdb")));
        AnadePais(*paises, QStringLiteral("EA"), QStringLiteral("ESPAÑA"), QStringLiteral("14"),
                  QStringLiteral("EU"), 281);
        AnadePais(*paises, QStringLiteral("EA8"), QStringLiteral("CANARIAS"), QStringLiteral("33"),
                  QStringLiteral("AF"), 29);
        AnadePais(*paises, QStringLiteral("K"), QStringLiteral("ESTADOS UNIDOS"), QStringLiteral("5"),
                  QStringLiteral("NA"), 291);
        AnadePais(*paises, QStringLiteral("ANT"), QStringLiteral("ANTARTIDA"), {}, QStringLiteral("SA"), 13);
        for (const auto& [p, k] : {std::pair{"EA", "EA"}, {"EA8", "EA8"}, {"K", "K"}, {"W", "K"}, {"KC4", "ANT"}})
            AnadePrefijo(*paises, QString::fromLatin1(p), QString::fromLatin1(k));
        paises->close();

        x_.Carpeta = c_.path();
        x_.BaseLibro = QStringLiteral("Vortana.Mdb");
        x_.BasePaises = QStringLiteral("Terbalo.Mdb");
        x_.ProcesoLog = [this](int p) { progreso_ << p; };
        x_.Eventos = [this] { ++eventos_; };
        platform::Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(10, 15, 0)));
    }
    void TearDown() override { platform::Clock::release(); }

    void Qso(const QVariantMap& valores) {
        QVariantMap v{{"Base", "FIJA"}, {"FechaQso", QDate(2024, 3, 9)}, {"HoraQso", "18:07"},
                      {"Banda", "14"},  {"Modo", "SSB"},                 {"RsEnviado", "59"}};
        for (auto it = valores.begin(); it != valores.end(); ++it) v[it.key()] = it.value();
        auto libro = c_.Abre(QStringLiteral("Vortana.Mdb"));
        auto rs = libro->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
        rs->addNew();
        for (auto it = v.begin(); it != v.end(); ++it) rs->setValue(it.key(), it.value());
        rs->update();
    }
    // The fixture logbook: QSO 2 carries the skip mark, QSO 5 is there
    // twice, QSO 3 was deleted since the list was made.
    void Libro() {
        Qso({{"NumeroQso", 1}, {"Indicativo", "EA4ABC"}, {"Frecuencia", "14195"}, {"Dxcc", "EA"},
             {"RsRecibido", "5914"}, {"LiteralRecibido", "M"}, {"Operador", QStringLiteral("José")}});
        Qso({{"NumeroQso", 2}, {"Indicativo", "EA8XY"}, {"Barra", "/5"}, {"Dxcc", "EA8"}, {"PideQsl", "S-"},
             {"Banda", "432"}, {"Modo", "FM"}, {"QsoVia", "SAT"}, {"Satelite", "AO7"}, {"SalidaSat", "144"}});
        Qso({{"NumeroQso", 4}, {"Indicativo", "W1AW"}, {"Dxcc", "K"}, {"Provincia", "CT"}, {"Waz", "5-4"},
             {"Base", "/P"}, {"FechaReciboQsl", QDate(2024, 5, 1)}, {"Concurso", "ARRL DX"}});
        Qso({{"NumeroQso", 5}, {"Indicativo", "KC4AAA"}, {"Dxcc", "ANT"}, {"Notas", "base"}});
        Qso({{"NumeroQso", 5}, {"Indicativo", "EA1SEGUNDO"}});
        Qso({{"NumeroQso", 6}, {"Indicativo", "EA2NOLISTA"}});
    }
    // Award 7's stored list in the order it was stored.
    void Lista(int endoso, std::initializer_list<int> qsos) {
        auto diplomas = c_.Abre(QStringLiteral("Zudevivo.Mdb"));
        for (int n : qsos)
            diplomas->execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso, Entidad, EntidadReal, "
                                             "Endoso, NumEntidades) VALUES (7, ?, 'X', 'X', ?, 1)"),
                              {n, endoso});
    }
    qint32 Exporta(int endoso = 0) {
        auto diplomas = c_.Abre(QStringLiteral("Zudevivo.Mdb"));
        ui::BoxScript cajas;
        cajas.answer(ui::Answer::Ok);
        const qint32 n = ExportaListaAdif(*diplomas, 7, endoso, x_);
        mensajes_ += cajas.texts();
        return n;
    }
    QByteArray Lee(const QString& nombre) const {
        QFile f(c_.file(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Ficheros() const {
        return QDir(c_.path()).entryList({QStringLiteral("Diploma*")}, QDir::Files, QDir::Name);
    }

    CarpetaDiplomas c_;
    ExportacionAdif x_;
    QList<int> progreso_;
    int eventos_ = 0;
    QStringList mensajes_;
};

TEST_F(ListaAdif, ElFicheroDeUnaListaEsElDeReferencia) {
    Libro();
    Lista(0, {4, 1, 3, 4, 2, 5});
    Lista(1, {6});  // another list of the award stays out
    EXPECT_EQ(Exporta(), 5);
    const QByteArray texto = Lee(QStringLiteral("Diploma.Adi"));
    QFile referencia(sourceDir() + QStringLiteral("/tests/fixtures/diplomas/Diploma.Adi"));
    ASSERT_TRUE(referencia.open(QIODevice::ReadOnly));
    const QByteArray esperado = referencia.readAll();
    if (texto != esperado) {
        QFile escrito(QDir::temp().filePath(QStringLiteral("Diploma.Adi")));
        if (escrito.open(QIODevice::WriteOnly)) escrito.write(texto);
        ADD_FAILURE() << "Diploma.Adi differs; written: " << escrito.fileName().toStdString();
    }

    const FicheroAdif f = LeeAdif(texto);
    EXPECT_EQ(bv::test::ValidaAdif(f), QStringList());
    // The program's header; of the empty own station only the country goes with the records.
    EXPECT_EQ(f.textoCabecera, QByteArray("Exportacion a ADIF por Brivante Version 4.0 Plus-BvDxNet\r\n"));
    QStringList cabecera;
    for (const CampoAdif& c : f.cabecera) cabecera << QString::fromLatin1(c.nombre + '=' + c.valor);
    EXPECT_EQ(cabecera, (QStringList{"ADIF_VER=3.1.4", "PROGRAMID=Brivante", "PROGRAMVERSION=4.0"}));
    for (const RegistroAdif& r : f.registros) {
        EXPECT_EQ(Valor(r, "MY_NAME"), nullptr);
        ASSERT_NE(Valor(r, "MY_COUNTRY"), nullptr);
        EXPECT_EQ(*Valor(r, "MY_COUNTRY"), "SPAIN");
    }
    QStringList llamadas;
    for (const RegistroAdif& r : f.registros) llamadas << QString::fromLatin1(*Valor(r, "CALL"));
    EXPECT_EQ(llamadas, (QStringList{"W1AW", "EA4ABC", "W1AW", "EA8XY/5", "KC4AAA"}));
    EXPECT_EQ(*Valor(f.registros[4], "PFX"), "KC4");
    EXPECT_EQ(*Valor(f.registros[3], "PFX"), "EA5");
    EXPECT_EQ(*Valor(f.registros[1], "DXCC"), "281");
    EXPECT_EQ(mensajes_, QStringList{QStringLiteral("Se ha generado el fichero Diploma.ADI en la carpeta ") +
                                     QDir::toNativeSeparators(c_.path()) +
                                     QStringLiteral(" con 5 contactos. El proceso de Exportacion ha finalizado")});
    // Five of the six lines: the progress ends below 100; events ran once a line.
    ASSERT_FALSE(progreso_.isEmpty());
    EXPECT_EQ(progreso_.first(), 0);
    EXPECT_EQ(progreso_.last(), 83);
    EXPECT_GE(eventos_, 6);

    // The logbook is as it was: the skip mark stays.
    auto libro = c_.Abre(QStringLiteral("Vortana.Mdb"));
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT PideQsl FROM LibroRidedir WHERE NumeroQso = 2")).toString(),
              QStringLiteral("S-"));

    // Each record is the logbook export's record of its QSO (the first row of 5).
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET PideQsl = 'S' WHERE NumeroQso = 2"));
    QList<QByteArray> propios;
    for (qsizetype i = texto.indexOf("<EOH>\r\n\r\n") + 9, fin; (fin = texto.indexOf("<EOR>\r\n\r\n", i)) >= 0;
         i = fin + 9)
        propios << texto.mid(i, fin + 9 - i);
    ASSERT_EQ(propios.size(), 5);
    qsl::DatosAdif datos;
    datos.IndicativoEstacionBase = x_.Estacion.IndicativoEstacionBase;
    datos.BasePaises = c_.file(QStringLiteral("Terbalo.Mdb"));
    auto paises = db::Database::open(datos.BasePaises, db::Database::Mode::ReadOnly);
    datos.Indice = paises::IndicePaises::Construye(*paises);
    const int numeros[] = {4, 1, 4, 2, 5};
    for (int k = 0; k < 5; ++k) {
        auto consulta = libro->openRecordset(
            QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = ? ORDER BY rowid LIMIT 1"),
            db::RecordsetType::Dynaset, {numeros[k]});
        ui::BoxScript cajas;
        cajas.answer(ui::Answer::Ok);
        ASSERT_EQ(qso::ExportaAdifLibro(c_.path(), *consulta, {}, datos), 1);
        const QByteArray suyo = Lee(QStringLiteral("LRidedir.Adi"));
        EXPECT_EQ(suyo.mid(suyo.indexOf("<EOH>\r\n\r\n") + 9), propios[k]) << numeros[k];
    }
}

TEST_F(ListaAdif, UnaListaVaciaOCompleta) {
    Libro();
    EXPECT_EQ(Exporta(), 0);
    EXPECT_EQ(progreso_, QList<int>({0, 0}));
    const FicheroAdif vacia = LeeAdif(Lee(QStringLiteral("Diploma.Adi")));
    EXPECT_TRUE(vacia.registros.isEmpty());
    EXPECT_TRUE(mensajes_.last().contains(QStringLiteral(" con 0 contactos.")));

    Lista(2, {6, 1});
    progreso_.clear();
    platform::Clock::advance(60 * 1000);
    EXPECT_EQ(Exporta(2), 2);
    EXPECT_EQ(progreso_.last(), 100);
    EXPECT_EQ(LeeAdif(Lee(QStringLiteral("Diploma.Adi"))).registros.size(), 2);
}

TEST_F(ListaAdif, CadaExportacionGuardaLaAnteriorConSuFechaSinPisarOtra) {
    Libro();
    Lista(0, {1});
    Lista(1, {1, 4});
    Lista(2, {1, 4, 5});
    EXPECT_EQ(Exporta(0), 1);  // first: nothing to keep
    EXPECT_EQ(Ficheros(), QStringList{"Diploma.Adi"});
    const QByteArray primera = Lee(QStringLiteral("Diploma.Adi"));

    platform::Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(10, 17, 5)));
    EXPECT_EQ(Exporta(1), 2);
    const QByteArray segunda = Lee(QStringLiteral("Diploma.Adi"));
    platform::Clock::advance(30 * 1000);  // the same minute
    EXPECT_EQ(Exporta(2), 3);
    EXPECT_EQ(Ficheros(), (QStringList{"Diploma.Adi", "Diploma_181226_1017.ADI", "Diploma_181226_1017_2.ADI"}));
    EXPECT_EQ(Lee(QStringLiteral("Diploma_181226_1017.ADI")), primera);
    EXPECT_EQ(Lee(QStringLiteral("Diploma_181226_1017_2.ADI")), segunda);
    EXPECT_EQ(LeeAdif(Lee(QStringLiteral("Diploma.Adi"))).registros.size(), 3);

    // An earlier file in other letters is the one kept.
    for (const QString& f : Ficheros()) QFile::remove(c_.file(f));
    QFile viejo(c_.file(QStringLiteral("DIPLOMA.ADI")));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    EXPECT_EQ(Exporta(0), 1);
    EXPECT_EQ(Ficheros(), (QStringList{"Diploma.Adi", "Diploma_181226_1017.ADI"}));
    EXPECT_EQ(Lee(QStringLiteral("Diploma_181226_1017.ADI")), QByteArray("viejo"));
}

TEST_F(ListaAdif, UnFalloLoDiceYDejaElFicheroAnterior) {
    Libro();
    Lista(0, {1});
    QFile viejo(c_.file(QStringLiteral("Diploma.Adi")));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    const struct {
        const char* caso;
        QString libro, paises;
        const char* nombrado;
    } casos[] = {
        {"libro", QStringLiteral("NoEsta.Mdb"), QStringLiteral("Terbalo.Mdb"), "NoEsta.Mdb"},
        {"países", QStringLiteral("Vortana.Mdb"), QStringLiteral("Otro.Mdb"), "Otro.Mdb"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        x_.BaseLibro = c.libro;
        x_.BasePaises = c.paises;
        mensajes_.clear();
        EXPECT_EQ(Exporta(), -1);
        ASSERT_EQ(mensajes_.size(), 1);
        EXPECT_TRUE(mensajes_[0].contains(QString::fromLatin1(c.nombrado))) << mensajes_[0].toStdString();
        EXPECT_EQ(Ficheros(), QStringList{"Diploma.Adi"});
        EXPECT_EQ(Lee(QStringLiteral("Diploma.Adi")), QByteArray("viejo"));
    }

    // A folder that cannot take the file (it is not there): said, nothing written.
    x_.BaseLibro = c_.file(QStringLiteral("Vortana.Mdb"));
    x_.BasePaises = c_.file(QStringLiteral("Terbalo.Mdb"));
    x_.Carpeta = c_.file(QStringLiteral("NoEsta"));
    mensajes_.clear();
    EXPECT_EQ(Exporta(), -1);
    ASSERT_EQ(mensajes_.size(), 1);
    EXPECT_TRUE(mensajes_[0].startsWith(QStringLiteral("No se ha podido escribir el fichero Diploma.Adi")))
        << mensajes_[0].toStdString();
    EXPECT_FALSE(QFile::exists(c_.file(QStringLiteral("NoEsta"))));
    EXPECT_EQ(Lee(QStringLiteral("Diploma.Adi")), QByteArray("viejo"));
}

TEST_F(ListaAdif, UnFicheroAnteriorQueNoSePuedeBorrarSeQuedaComoEstaba) {
    Libro();
    Lista(0, {1});
    const QString anterior = c_.file(QStringLiteral("Diploma.Adi"));
    QFile viejo(anterior);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    if (!Inmutable(anterior, true)) GTEST_SKIP() << "this file system keeps no immutable files";
    struct Suelta {
        QString ruta;
        ~Suelta() { Inmutable(ruta, false); }
    } suelta{anterior};
    EXPECT_EQ(Exporta(), -1);
    ASSERT_EQ(mensajes_.size(), 1);
    EXPECT_EQ(mensajes_[0], QStringLiteral("No se ha podido borrar el fichero Diploma.Adi anterior. No se ha "
                                           "generado un fichero nuevo."));
    // The dated copy made on the way is gone again.
    EXPECT_EQ(Ficheros(), QStringList{"Diploma.Adi"});
    EXPECT_EQ(Lee(QStringLiteral("Diploma.Adi")), QByteArray("viejo"));
}

// The contest prefix of the PFX field, on the fixture's prefixes.
TEST_F(ListaAdif, PrefijoDeConcursoDeCadaIndicativo) {
    auto paises = db::Database::open(c_.file(QStringLiteral("Terbalo.Mdb")), db::Database::Mode::ReadOnly);
    const auto indice = paises::IndicePaises::Construye(*paises);
    const struct {
        const char* indicativo;
        const char* prefijo;
        const char* clave;
    } casos[] = {
        {"EA4ABC", "EA4", "EA4"},    // two listed letters and the digit
        {"EA4ABC/7", "EA7", "EA7"},  // the portable digit in place of the call's
        {"EA4ABC/P", "EA4", "EA4"},
        {"EA8XY", "EA8", "EA8"},     // a listed prefix of three stays whole
        {"EA8XY/5", "EA5", "EA5"},   // but for "/" and one digit
        {"EA8XY/QRP", "EA8", "EA8"},
        {"EAXYZ", "EA0", "EA"},      // a listed prefix followed by letters only
        {"QQ9ABC", "QQ9", "9"},      // no listed prefix: up to its digit when three at most
        {"QQQQ9A", "0", "9"},
        {"QQQQQ", "0", ""},
        {"QQ", "Q0", ""},
        {"KC4AAA", "KC4", "ANT"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indicativo);
        QString prefijo, clave;
        paises::ObtienePrefijoConcurso(*indice, QString::fromLatin1(c.indicativo), prefijo, clave);
        EXPECT_EQ(prefijo, QLatin1String(c.prefijo));
        EXPECT_EQ(clave, QLatin1String(c.clave));
    }
}

}  // namespace
}  // namespace bv::test
