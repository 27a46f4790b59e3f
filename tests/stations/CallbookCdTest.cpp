/*
 * Checks the look-ups in two callsign discs against fake libraries that answer with scripted
 * bytes, from the parsing of a reply up to the station directory. A test stores a FakeReply under
 * a callsign, runs the look-up and compares the DatosCallbook it fills; the later tests carry that
 * data into a RegistroEstacion over a real database file. The state behind CdRom() is shared by
 * the whole process, so it is reset around the tests that change it. The fixture must mark both
 * discs as found, because a look-up on a disc not found never reaches its library.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "countries/Paises.h"
#include "platform/callbookcd/FakeCallbook.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"
#include "stations/CallbookCd.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::estaciones;
using callbookcd::FakeReply;

namespace {

// A reply as the library writes it: single-byte text, "<n>" standing for
// the byte of code n (the tags and field numbers).
QByteArray Bytes(const char* texto) {
    QByteArray out;
    const QByteArray in(texto);
    for (qsizetype i = 0; i < in.size(); ++i) {
        const qsizetype fin = in.indexOf('>', i);
        // A '<' with no '>' after it is kept as plain text. In "<184>ANA" the '>' is at 4, so
        // "184" becomes one byte, i moves to 4 and the loop goes on at the A.
        if (in[i] == '<' && fin > i) {
            out.append(char(in.mid(i + 1, fin - i - 1).toInt()));
            i = fin;
        } else {
            out.append(in[i]);
        }
    }
    return out;
}

// The QSL-manager file of the CallBook disc: one 53-byte record per manager,
// byte 14 the length of the callsign that follows.
void EscribeManagers(const QString& raiz, const QList<QByteArray>& managers, int longitudFalsa = -1) {
    // raiz must end in a slash, since the paths below are made by plain concatenation.
    QDir(raiz).mkpath(QStringLiteral("data"));
    QFile f(raiz + QStringLiteral("data/Qslmgr.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QByteArray& m : managers) {
        QByteArray registro(53, ' ');
        // With longitudFalsa at -1 the real length is written. Otherwise the record "LARGO" alone
        // gets the false one, 14 in place of 5, to give the reader a length it must reject.
        registro[14] = char(longitudFalsa >= 0 && m == "LARGO" ? longitudFalsa : m.size());
        // Replaces as many spaces as the callsign has bytes, so the record stays at 53 and record
        // n starts at 53 * n.
        registro.replace(15, m.size(), m);
        f.write(registro);
    }
}

// Both discs present and readable, on a temporary folder with a real manager file. Tests script
// the libraries through the two raw pointers and see message boxes through script.
class CdRomFalsos : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaCdRom();
        raiz = disco.path() + QLatin1Char('/');
        auto h = std::make_unique<callbookcd::FakeHamCallLibrary>();
        auto c = std::make_unique<callbookcd::FakeCallBookLibrary>();
        // The pointers are taken before the moves, which leave h and c empty. Ownership goes to
        // callbookcd, so hamCall and callBook must not be used after TearDown has replaced the
        // libraries.
        hamCall = h.get();
        callBook = c.get();
        callbookcd::setHamCall(std::move(h));
        callbookcd::setCallBook(std::move(c));
        EstadoCdRom& cd = CdRom();
        cd.HamCallEncontrado = true;
        cd.CarpetaHamCall = raiz + QStringLiteral("HAM0/");
        cd.CallBookEncontrado = true;
        cd.UnidadCallBook = raiz;
        // The position in this list is the manager number, counted from 0: number 3 is "ea4qsl",
        // and number 4 is the record with the false length.
        EscribeManagers(raiz, {"EA1AAA", "EA2BBB", "EA3CCC", "ea4qsl", "LARGO"}, 14);
    }
    void TearDown() override {
        callbookcd::setHamCall(nullptr);
        callbookcd::setCallBook(nullptr);
        ReiniciaCdRom();
    }

    test::TempFolder disco;
    QString raiz;
    callbookcd::FakeHamCallLibrary* hamCall = nullptr;
    callbookcd::FakeCallBookLibrary* callBook = nullptr;
    ui::BoxScript script;
};

// The cases fill this by position, so a change in the order of the fields changes what each case
// expects.
struct Esperado {
    const char* operador;
    const char* direccion;
    const char* poblacion;
    const char* provincia;
    const char* codigoPostal;
    const char* locator;
};

// Uses EXPECT, not ASSERT, so one run shows every field that differs, with caso telling which
// reply caused it.
void Compara(const DatosCallbook& d, const Esperado& e, const std::string& caso) {
    EXPECT_EQ(d.Operador, QString::fromUtf8(e.operador)) << caso;
    EXPECT_EQ(d.Direccion, QString::fromUtf8(e.direccion)) << caso;
    EXPECT_EQ(d.Poblacion, QString::fromUtf8(e.poblacion)) << caso;
    EXPECT_EQ(d.Provincia, QString::fromUtf8(e.provincia)) << caso;
    EXPECT_EQ(d.CodigoPostal, QString::fromUtf8(e.codigoPostal)) << caso;
    EXPECT_EQ(d.Locator, QString::fromUtf8(e.locator)) << caso;
}

// Covers how the tags become fields: the three name parts are joined with spaces, and CodigoPostal
// is built as code, hyphen, town. The hyphen stays when either part is missing, so a reply with
// neither gives "-".
TEST_F(CdRomFalsos, RespuestasDeHamCall) {
    // Tags: 184 name, 185/186 more name, 188 street, 191 town, 192 province,
    // 193 postal code, 202 locator; others skipped with their text.
    const struct {
        const char* respuesta;
        Esperado e;
    } casos[] = {
        {"<184>JUAN<185>PEREZ<186>GOMEZ<188>CALLE MAYOR 1<191>MADRID<192>MADRID<193>28001<202>in80dk",
         {"JUAN PEREZ GOMEZ", "CALLE MAYOR 1", "MADRID", "MADRID", "28001-MADRID", "IN80DK"}},
        {"antes<181>XX<184>ANA<197>OTRA<189>ZZ<184>ANA MARIA", {"ANA MARIA", "", "", "", "-", ""}},
        {"<191>A CORUNA<192>CORUNA", {"", "", "LA CORUÑA", "LA CORUÑA", "-LA CORUÑA", ""}},
        {"<191>LOGRONO<192>LOGRONO", {"", "", "LOGROÑO", "LOGROÑO", "-LOGROÑO", ""}},
        {"<191>12345 TOWN<193>12345", {"", "", "TOWN", "", "12345-TOWN", ""}},
        {"<191>TOWN 12345<193>12345", {"", "", "TOWN", "", "12345-TOWN", ""}},
        {"<191>12345<193>12345", {"", "", "", "", "12345-", ""}},
        {"<191>TOWN", {"", "", "TOWN", "", "-TOWN", ""}},
    };
    // In the second case the text before the first tag is dropped and the second 184 replaces the
    // first, giving "ANA MARIA". A postal code repeated at the start or end of the town is cut
    // out: "12345 TOWN" with code 12345 leaves "TOWN", and a town that is just the code ends up
    // empty.
    for (const auto& c : casos) {
        hamCall->replies[QByteArrayLiteral("EA4ABC")] = FakeReply{0, Bytes(c.respuesta)};
        DatosCallbook d;
        // Asked in lower case while the reply is stored in upper case, so the look-up has to
        // convert the callsign before it calls the library.
        ASSERT_TRUE(ConsultaHamCallCd(QStringLiteral("ea4abc"), d)) << c.respuesta;
        EXPECT_EQ(d.Indicativo, "EA4ABC");
        Compara(d, c.e, c.respuesta);
    }
    EXPECT_EQ(hamCall->lookups.back(), "EA4ABC");
    EXPECT_EQ(hamCall->lastFolder, raiz + "HAM0/");

    // The reply has valid text, so it is the result code -2 that makes this a failure. It shows no
    // box.
    hamCall->replies[QByteArrayLiteral("EA4ABC")] = FakeReply{-2, Bytes("<184>ANA")};
    DatosCallbook d;
    EXPECT_FALSE(ConsultaHamCallCd(QStringLiteral("EA4ABC"), d));
    EXPECT_TRUE(script.boxes().isEmpty());
}

// Field numbers as codes 1 to 25 before their text.
TEST_F(CdRomFalsos, RespuestasDeCallBook) {
    // Field 2 holds name, street, town and province, split at the commas. Outside the USA the town
    // part goes to CodigoPostal, "12345 TOWN" becoming "12345-TOWN", and Poblacion stays empty.
    // Field 18 is a number into the manager file: 3 gives "EA4QSL", 0 and 00 mean no manager
    // although record 0 exists, and 9 lies past the end.
    const struct {
        const char* respuesta;
        Esperado e;
        const char* manager;
    } casos[] = {
        {"<2>JUAN PEREZ, CALLE MAYOR 1 ,12345 TOWN,MADRID <17>Spain<18> 3 ",
         {"JUAN PEREZ", "CALLE MAYOR 1", "", "MADRID", "12345-TOWN", ""},
         "EA4QSL"},
        {"<2>JUAN,CALLE,TOWN,MADRID<17>Spain<18>0", {"JUAN", "CALLE", "", "MADRID", "TOWN", ""}, ""},
        {"<2>JUAN,CALLE,LA CORUNA,LA CORUNA<17>Spain<18>00",
         {"JUAN", "CALLE", "", "LA CORUÑA", "LA CORUÑA", ""},
         ""},
        // USA: field 4 town, 5 postal code, 6 state, 10 longitude west, 11 latitude.
        {"<2>SMITH,JOHN,BOSTON,XX<4>BOSTON<5>02101<6>MA<17>USA",
         {"SMITH", "JOHN", "", "MA", "02101-BOSTON", ""},
         ""},
        {"<2>SMITH,JOHN,12 MAIN ST,XX<4>BOSTON<5>02101<6>MA<10>71.0589<11>42.3601<17>USA",
         {"JOHN-SMITH", "12 MAIN ST", "", "MA", "02101-BOSTON", "FN42LI"},
         ""},
        // Text before the first field, fields above 25, parts beyond 10 and a
        // field 18 that is not a whole number are dropped.
        {"delante<2>A,B,C,D,5,6,7,8,9,10,11<26>extra<17>Germany<18>x3", {"A", "B", "", "D", "C", ""}, ""},
        {"<2>A,B,,D<17>France<18>9", {"A", "B", "", "D", "", ""}, ""},
    };
    // In the USA cases a third part equal to field 4 is the town, so the first two parts are name
    // and street. Otherwise the third part is the street and the first two are joined as
    // "JOHN-SMITH". The locator comes from the coordinates: 180 - 71.0589 = 108.9411 gives F, 4
    // and L, and 90 + 42.3601 = 132.3601 gives N, 2 and I, hence FN42LI.
    for (const auto& c : casos) {
        callBook->replies[QByteArrayLiteral("EA4ABC")] = FakeReply{0, Bytes(c.respuesta)};
        DatosCallbook d;
        ASSERT_TRUE(ConsultaCallBookCd(QStringLiteral("EA4ABC"), d)) << c.respuesta;
        EXPECT_EQ(d.Indicativo, "EA4ABC");
        Compara(d, c.e, c.respuesta);
        EXPECT_EQ(d.QslManager, QString::fromLatin1(c.manager)) << c.respuesta;
    }
    EXPECT_EQ(callBook->lastRoot, raiz);
    DatosCallbook d;
    EXPECT_FALSE(ConsultaCallBookCd(QStringLiteral("EA9XXX"), d));  // result 3
    EXPECT_TRUE(script.boxes().isEmpty());
}

TEST_F(CdRomFalsos, ManagerDelFicheroDelDisco) {
    const struct {
        const char* numero;
        bool hay;
        const char* manager;
    } casos[] = {{"0", true, "EA1AAA"},
                 {"2", true, "EA3CCC"},
                 {" 3 ", true, "ea4qsl"},
                 {"4", false, ""},  // length byte 14
                 {"5", false, ""},  // beyond the end
                 {"99999999999999999999", false, ""},
                 {"-1", false, ""},
                 {"1.5", false, ""},
                 {"", false, ""}};
    for (const auto& c : casos) {
        // Starts with text in it, to prove that a failed read clears the output instead of leaving
        // the old value.
        QString m = QStringLiteral("x");
        // Number "2" reads the record at byte 106. Blanks around the number are accepted, while
        // signs, decimals, overflow and empty text are refused. The callsign comes back as stored,
        // in lower case for number 3; the upper case seen in the CallBook replies is added by the
        // look-up.
        EXPECT_EQ(LeeQslManagerCd(raiz, QString::fromLatin1(c.numero), m), c.hay) << c.numero;
        EXPECT_EQ(m, QString::fromLatin1(c.manager)) << c.numero;
    }
    QString m;
    EXPECT_FALSE(LeeQslManagerCd(disco.file("otro/"), QStringLiteral("1"), m));
}

TEST_F(CdRomFalsos, DiscoRetiradoAvisaUnaVezYQuedaApagado) {
    // Result 5 is the one that means the disc is gone. The text that comes with it must be
    // ignored.
    callBook->replies[QByteArrayLiteral("EA4ABC")] = FakeReply{5, Bytes("<2>A,B,C,D")};
    // The answer has to be queued before the look-up, which opens the box while it runs.
    script.answer(ui::Answer::Ok);
    DatosCallbook d;
    EXPECT_FALSE(ConsultaCallBookCd(QStringLiteral("EA4ABC"), d));
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, QStringLiteral("El CD-ROM ha sido retirado o la unidad está "
                                                     "inoperable. Queda anulada la búsqueda en el CD-ROM"));
    EXPECT_EQ(script.boxes()[0].icon, ui::Icon::Warning);
    EXPECT_FALSE(CdRom().CallBookEncontrado);

    // The disc back in changes nothing until the next start.
    callBook->replies[QByteArrayLiteral("EA4ABC")] = FakeReply{0, Bytes("<2>A,B,C,D")};
    EXPECT_FALSE(ConsultaCallBookCd(QStringLiteral("EA4ABC"), d));
    // Still one call: with the flag off the second look-up returns before the library, so it
    // cannot warn again either.
    EXPECT_EQ(callBook->lookups.size(), 1);
    EXPECT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(CdRomFalsos, UnDiscoNoEncontradoNoSePregunta) {
    // Clears the found flags set by SetUp. Both fakes could answer, so the flags alone must stop
    // the look-ups.
    ReiniciaCdRom();
    hamCall->replies[QByteArrayLiteral("EA4ABC")] = FakeReply{0, Bytes("<184>ANA")};
    callBook->replies[QByteArrayLiteral("EA4ABC")] = FakeReply{0, Bytes("<2>A,B,C,D")};
    DatosCallbook d;
    EXPECT_FALSE(ConsultaHamCallCd(QStringLiteral("EA4ABC"), d));
    EXPECT_FALSE(ConsultaCallBookCd(QStringLiteral("EA4ABC"), d));
    EXPECT_TRUE(hamCall->lookups.isEmpty());
    EXPECT_TRUE(callBook->lookups.isEmpty());
}

// The libraries this machine has: even with the discs marked found, every
// look-up is not found and nothing is shown.
TEST(CdRomReales, SinBibliotecasNadaSeEncuentra) {
    ui::BoxScript script;
    // Null puts back the default libraries, the ones a machine without the fakes uses.
    callbookcd::setHamCall(nullptr);
    callbookcd::setCallBook(nullptr);
    EXPECT_FALSE(callbookcd::hamCall().installed());
    QString raiz = QStringLiteral("/media/cdrom/");
    // Both start at 0 so that the check below fails unless the library writes a value: 0 and 0
    // together would read as a valid format.
    qint16 a = 0, b = 0;
    callbookcd::callBook().sCheckDatabaseFormat(raiz, a, b);
    EXPECT_FALSE(a == 0 && b == 0);
    DatosCallbook d;
    ReiniciaCdRom();
    EXPECT_FALSE(ConsultaHamCallCd(QStringLiteral("EA4ABC"), d));
    EXPECT_FALSE(ConsultaCallBookCd(QStringLiteral("EA4ABC"), d));
    CdRom() = {true, raiz, true, raiz + "HAM0/"};
    EXPECT_FALSE(ConsultaHamCallCd(QStringLiteral("EA4ABC"), d));
    EXPECT_FALSE(ConsultaCallBookCd(QStringLiteral("EA4ABC"), d));
    // A library that is not installed must not be taken for a removed disc, which would turn the
    // flag off and show the warning.
    EXPECT_TRUE(CdRom().CallBookEncontrado);
    EXPECT_TRUE(script.boxes().isEmpty());
    // This test has no fixture to clean up after it, and a flag left on would reach the tests that
    // follow.
    ReiniciaCdRom();
}

// The station directory on a real file, the countries from the shipped template.
class DirectorioConCdRom : public CdRomFalsos {
protected:
    void SetUp() override {
        CdRomFalsos::SetUp();
        base = db::Database::create(carpeta.file(QStringLiteral("Estacion.Mdb")));
        base->createTable(DefinicionEstacionesPlantilla());
        base->execute(
            QStringLiteral("INSERT INTO Estaciones (Indicativo, Operador, Notas) VALUES ('EA4ABC', 'PEPE', "
                           "'QslManager EA1ZZ')"));
        const QString copia = carpeta.file(QStringLiteral("Terbalo.Mdb"));
        ASSERT_TRUE(
            QFile::copy(QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvPXX02")), copia));
        // Opens a copy, so nothing done to this database can reach the shipped template.
        paises.AbreBasePaises(copia);
        hamCall->replies[QByteArrayLiteral("EA4NEW")] =
            FakeReply{0, Bytes("<184>juan<191>12345 Town<193>12345<202>in80dk")};
        callBook->replies[QByteArrayLiteral("EA4NEW")] =
            FakeReply{0, Bytes("<2>Ana,Calle,Town,Madrid<17>France<18>3")};
        callBook->replies[QByteArrayLiteral("EA4CBK")] =
            FakeReply{0, Bytes("<2>Ana,Calle,Town,Madrid<17>France<18>3")};
        callBook->replies[QByteArrayLiteral("EA4ABC")] =
            FakeReply{0, Bytes("<2>Ana,Calle,Town,Madrid<17>France<18>0")};
    }
    qint64 Filas() { return base->scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones")).toLongLong(); }
    // The field name is pasted into the SQL because a column cannot be a bound parameter, so pass
    // just fixed names. The callsign is bound.
    QString Campo(const QString& ind, const char* campo) {
        return base
            ->scalar(
                QStringLiteral("SELECT %1 FROM Estaciones WHERE Indicativo = ?").arg(QLatin1String(campo)),
                {ind})
            .toString();
    }

    test::TempFolder carpeta;
    std::shared_ptr<db::Database> base;
    paises::EstadoPaises paises;
};

TEST_F(DirectorioConCdRom, HamCallAntesQueCallBook) {
    RegistroEstacion r(base);
    // The replies are stored under "EA4NEW", so finding one proves that the "/P" is removed before
    // the disc is asked.
    r.BuscaEstacionCorresponsal(QStringLiteral("EA4NEW/P"), paises, ConsultaHamCallCd, ConsultaCallBookCd);
    EXPECT_EQ(r.Fuente(), FuenteDatos::HamCall);
    EXPECT_TRUE(callBook->lookups.isEmpty());
    FichaEstacion f = r.Ficha();
    EXPECT_EQ(f[campo::Operador], "JUAN");
    EXPECT_EQ(f[campo::QraLocator], "IN80DK");
    // The disc's "12345-TOWN" arrives split at the hyphen, with 12345 in field 12 and TOWN in
    // Codigo_Postal.
    EXPECT_EQ(f[12], "12345");
    EXPECT_EQ(f[campo::Codigo_Postal], "TOWN");
    EXPECT_EQ(f[campo::Pais], QStringLiteral("España"));

    // HamCall has no reply for this callsign, so the search goes on to CallBook.
    r.BuscaEstacionCorresponsal(QStringLiteral("EA4CBK"), paises, ConsultaHamCallCd, ConsultaCallBookCd);
    EXPECT_EQ(r.Fuente(), FuenteDatos::CallBook);
    f = r.Ficha();
    EXPECT_EQ(f[campo::Notas], "QslManager EA4QSL");
    EXPECT_EQ(f[campo::Codigo_Postal], "TOWN");
    EXPECT_EQ(f[campo::Poblacion], "");
    EXPECT_EQ(Filas(), 1);  // a look-up stores nothing
}

TEST_F(DirectorioConCdRom, LosBotonesReemplazanLaFicha) {
    RegistroEstacion r(base);
    // No disc look-ups are passed, so the record can come from the directory alone.
    r.BuscaEstacionCorresponsal(QStringLiteral("EA4ABC"), paises);
    ASSERT_EQ(r.Fuente(), FuenteDatos::BaseLocal);
    EXPECT_FALSE(CopiaDatosHamCallCd(QStringLiteral("EA4ABC"), r, paises));
    EXPECT_EQ(r.Ficha()[campo::Operador], "PEPE");  // untouched

    ASSERT_TRUE(CopiaDatosCallBookCd(QStringLiteral("EA4ABC"), r, paises));
    FichaEstacion f = r.Ficha();
    EXPECT_EQ(f[campo::Indicativo], "EA4ABC");
    EXPECT_EQ(f[campo::Operador], "ANA");
    EXPECT_EQ(f[campo::Direccion], "CALLE");
    EXPECT_EQ(f[campo::Codigo_Postal], "TOWN");
    EXPECT_EQ(f[campo::Notas], "");  // the CallBook manager is not copied
    // The reply says France: the country is worked out from the callsign, not taken from the disc.
    EXPECT_EQ(f[campo::Pais], QStringLiteral("España"));
    // The copy changes the record in memory, and update() stores it. The row count below shows
    // that EA4ABC was edited, not added a second time.
    r.Tabla().update();
    EXPECT_EQ(Campo("EA4ABC", "Operador"), "ANA");
    EXPECT_EQ(Filas(), 1);
}

TEST_F(DirectorioConCdRom, LaConsultaAnadeLaEstacionUnaSolaVez) {
    RegistroEstacion r(base);
    // Prepares a new record without storing it; GuardaEstacionNueva does the insert and returns
    // whether a row was added.
    ASSERT_TRUE(ActualizaEstacionDesdeCallBook(QStringLiteral("EA4NEW/P"), r, paises));
    EXPECT_TRUE(GuardaEstacionNueva(r));
    EXPECT_EQ(Campo("EA4NEW", "Operador"), "ANA");
    EXPECT_EQ(Campo("EA4NEW", "Codigo_Postal"), "Town");  // not upper-cased
    EXPECT_EQ(Campo("EA4NEW", "Notas"), "QslManager EA4QSL");
    EXPECT_EQ(Campo("EA4NEW", "Pais"), QStringLiteral("España"));

    // Already in the directory: not added again, and no error shown.
    ASSERT_TRUE(ActualizaEstacionDesdeHamCall(QStringLiteral("EA4NEW"), r, paises));
    // HamCall would have put JUAN here. The name read below is still ANA, so a refused insert does
    // not overwrite the stored station.
    EXPECT_FALSE(GuardaEstacionNueva(r));
    ASSERT_TRUE(ActualizaEstacionDesdeCallBook(QStringLiteral("EA4ABC"), r, paises));
    EXPECT_FALSE(GuardaEstacionNueva(r));
    EXPECT_EQ(Filas(), 2);
    EXPECT_EQ(Campo("EA4ABC", "Operador"), "PEPE");
    EXPECT_EQ(Campo("EA4NEW", "Operador"), "ANA");
    // A refused insert must also drop the pending record, or the next operation would start in the
    // middle of an edit.
    EXPECT_EQ(r.Tabla().editMode(), db::Recordset::EditMode::None);

    EXPECT_FALSE(ActualizaEstacionDesdeHamCall(QStringLiteral("EA4NONE"), r, paises));
    EXPECT_TRUE(script.boxes().isEmpty());
}

}  // namespace
