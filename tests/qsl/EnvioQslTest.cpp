// Which QSOs of a QSL run are due, and the eQSL, LoTW and QDure files, on
// real databases in a temporary program folder: the shipped logbook and
// countries templates with a few countries of our own, a station directory,
// an awards database and a fixture member list. The files are read back by
// the strict ADIF reader of the tests, not by the writer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qsl/ExportaQslAdif.h"
#include "qsl/FTipoQsl.h"
#include "qsl/ReglasEnvioQsl.h"
#include "schema/Plantillas.h"
#include "support/LectorAdif.h"
#include "support/ValidaAdif.h"
#include "support/TempFolder.h"
#include "LibroQslPrueba.h"
#include "platform/files/ProgramFolder.h"

namespace prueba_envioqsl {

using namespace bv;
using qsl::OpcionesEnvioQsl;
using qsl::ServicioQsl;

// The send rules and the exports run against a real logbook, and the tests then check the folder
// listing, the file contents and the marks left on the QSOs. The rule table judges one stored QSO
// at a time. The export tests share the eight QSOs of QsosExportacion, so their expected counts
// depend on that list and on the options of each run. Marks are compared as PideQsl, a bar and the
// send date, with ~ where there is no date. Failed runs must leave file and marks as they were,
// and the last test makes the same exports through the dialog.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void and leaves only this helper: after a failed open the
// calling test is marked as failed but carries on.
void Escribe(const QString& ruta, const QByteArray& texto) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

using EnvioQsl = test::LibroQsl;

// The tests pair Tipo 5 with eQSL, 7 with LoTW and 8 with QDure, and use 0 for cards. The flags go
// by position: Opciones(8, false, true) sets the non-member filter alone, Opciones(5, false,
// false, true) the same-band test alone.
OpcionesEnvioQsl Opciones(int tipo, bool asociacion = false, bool noSocios = false, bool mismaBanda = false) {
    OpcionesEnvioQsl o;
    o.Tipo = tipo;
    o.ViaAsociacion = asociacion;
    o.NoSociosQDure = noSocios;
    o.NoMismaBanda = mismaBanda;
    return o;
}

TEST_F(EnvioQsl, ReglasDeEnvio) {
    // pide, dxcc and manager reach the rules as arguments, while barra and literal are stored in
    // the QSO row and read from there. A case can therefore pass a request that the row itself
    // does not hold.
    struct Caso {
        const char* que;
        OpcionesEnvioQsl o;
        const char* indicativo;
        const char* pide;  // as the caller passes it
        const char* dxcc;
        const char* manager;
        const char* barra;
        const char* literal;
        bool debida;
    };
    const OpcionesEnvioQsl tarjeta = Opciones(0), bureau = Opciones(0, true), qdure = Opciones(8),
                           qdureSocios = Opciones(8, false, true), eqsl = Opciones(5, false, false, true),
                           misma = Opciones(0, false, false, true);
    // Neighbouring cases differ in little, which shows what decides. For T5, SB is refused and S
    // alone is accepted; S also overrides the same-band test. A manager's country replaces the
    // station's: EA4SOC through T5MGR is refused. An award activation is held back only when the
    // text before the hyphen is an award type and the station is listed as not wanting cards:
    // DME-28079 is refused for EA4ACT, but XYZ-1 and DME28079 are not.
    const Caso casos[] = {
        {"N, tarjeta", tarjeta, "EA4AA", "N", "EA", "", "", "", false},
        {"N, QDure", qdure, "EA4AA", "N", "EA", "", "", "", false},
        {"N, eQSL (no se pasa)", eqsl, "EA4AA", "", "", "", "", "", true},
        {"NE, tarjeta", tarjeta, "EA4AA", "NE", "EA", "", "", "", false},
        {"NL, tarjeta", tarjeta, "EA4AA", "NL", "EA", "", "", "", false},
        {"NEQ, QDure", qdure, "EA4AA", "NEQ", "EA", "", "", "", false},
        {"SB, país sin bureau", tarjeta, "T5AA", "SB", "T5", "", "", "", false},
        {"S directa, país sin bureau", tarjeta, "T5AA", "S", "T5", "", "", "", true},
        {"S, ya enviada misma banda", misma, "EA4YA", "S", "EA", "", "", "", true},
        {"sin S, ya enviada misma banda", misma, "EA4YA", " ", "EA", "", "", "", false},
        {"Barra distinta se juzga aparte", misma, "EA4YA", " ", "EA", "", "/P", "", true},
        {"sin Barra solo con los sin Barra", misma, "EA4YB", " ", "EA", "", "", "", true},
        {"misma Barra", misma, "EA4YB", " ", "EA", "", "/P", "", false},
        {"EA8 no socio con manager socio", tarjeta, "EA8XX", "B", "EA8", "EA8MGR", "", "", true},
        {"EA8 no socio sin manager", tarjeta, "EA8XX", "B", "EA8", "", "", "", false},
        {"EA8 socio", tarjeta, "EA8MGR", "B", "EA8", "", "", "", true},
        {"manager en país sin bureau", tarjeta, "EA4SOC", "B", "EA", "T5MGR", "", "", false},
        {"manager sin país", tarjeta, "T5AA", "B", "T5", "ZZ9ZZ", "", "", true},
        {"bureau por opción, español no socio", bureau, "EA4XX", " ", "EA", "", "", "", false},
        {"bureau por opción, extranjero", bureau, "K1XX", " ", "K", "", "", "", true},
        {"QDure, no socio, sin filtro", qdure, "EA4XX", " ", "EA", "", "", "", true},
        {"QDure, no socio, con filtro", qdureSocios, "EA4XX", " ", "EA", "", "", "", false},
        {"QDure, socio, con filtro", qdureSocios, "EA4SOC", " ", "EA", "", "", "", true},
        {"QDure, extranjero, con filtro", qdureSocios, "K1XX", " ", "K", "", "", "", true},
        {"QDure, B no aplica el bureau", qdure, "T5AA", "B", "T5", "", "", "", true},
        {"activación de un diploma", tarjeta, "EA4ACT", " ", "EA", "", "", "DME-28079", false},
        {"activación, tipo que no es de diploma", tarjeta, "EA4ACT", " ", "EA", "", "", "XYZ-1", true},
        {"activación sin guion", tarjeta, "EA4ACT", " ", "EA", "", "", "DME28079", true},
        {"activación, estación que sí quiere", tarjeta, "EA4NOA", " ", "EA", "", "", "DME-28079", true},
        {"activación, estación desconocida", tarjeta, "EA4ZZ", " ", "EA", "", "", "DME-28079", true},
        {"activación con S", tarjeta, "EA4ACT", "S", "EA", "", "", "DME-28079", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Each case stores its QSO as number 1, so the previous one has to go first. Other rows
        // must stay, because the same-band cases are judged against QSOs sent earlier.
        libro->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE NumeroQso = 1"));
        Qso({{"NumeroQso", 1},
             {"Indicativo", c.indicativo},
             {"Barra", c.barra},
             {"LiteralRecibido", c.literal}});
        auto qso = Seleccion(1, 1);
        // The options are fixed at construction, so each case needs an object of its own.
        qsl::ReglasEnvioQsl reglas(c.o, *libro, entorno);
        // Band and mode are the same in all cases, which leaves the callsign and Barra to decide
        // the same-band ones.
        EXPECT_EQ(reglas.VerificaEnvioQsl(*qso, QString::fromLatin1(c.indicativo), QStringLiteral("14"),
                                          QStringLiteral("SSB"), QString::fromLatin1(c.pide),
                                          QString::fromLatin1(c.dxcc), QString::fromLatin1(c.manager)),
                  c.debida);
    }
    qsl::ReglasEnvioQsl reglas(tarjeta, *libro, entorno);
    // A manager takes the place of the QSO's own country: T5 alone has no bureau, T5 through
    // EA4SOC does, and EA through T5MGR does not.
    EXPECT_TRUE(reglas.EsPaisSinBureau(QStringLiteral("T5"), {}));
    EXPECT_FALSE(reglas.EsPaisSinBureau(QStringLiteral("T5"), QStringLiteral("EA4SOC")));
    EXPECT_TRUE(reglas.EsPaisSinBureau(QStringLiteral("EA"), QStringLiteral("T5MGR")));
    // A manager made of spaces counts as none, so T5 itself decides.
    EXPECT_TRUE(reglas.EsPaisSinBureau(QStringLiteral("T5"), QStringLiteral("  ")));
    EXPECT_FALSE(reglas.EsPaisSinBureau(QStringLiteral("XX"), {}));
}

// The selection of the export tests: what each QSO's PideQsl becomes.
void QsosExportacion(EnvioQsl& t) {
    // With the same-band test on, 5 and 8 are held back and six records are written. With it off,
    // eQSL and LoTW take all eight and QDure seven, since it refuses the N of QSO 4. Changing a
    // QSO here moves those counts in several tests.
    t.Qso({{"NumeroQso", 1}, {"Indicativo", "EA4AA"}});
    t.Qso({{"NumeroQso", 2}, {"Indicativo", "EA4AB"}, {"PideQsl", "SB"}, {"Banda", "7"}, {"Modo", "CW"}});
    t.Qso({{"NumeroQso", 3}, {"Indicativo", "EA4AC"}, {"PideQsl", "SE"}, {"Banda", "21"}});
    // N does not stop eQSL or LoTW, only QDure among the exports. The mode also exercises the
    // split into ADIF mode and submode.
    t.Qso({{"NumeroQso", 4}, {"Indicativo", "EA4AD"}, {"PideQsl", "N"}, {"Modo", "USB"}});
    // Held back by the same-band test (QSO 100 went before).
    t.Qso({{"NumeroQso", 5}, {"Indicativo", "EA4YA"}, {"PideQsl", "B"}});
    t.Qso({{"NumeroQso", 6},
           {"Indicativo", "EA4SAT"},
           {"Banda", "144"},
           {"QsoVia", "SAT"},
           {"Satelite", "AO7"},
           {"SalidaSat", "432"}});
    // The same station, band and mode twice in one run: the second is held back.
    t.Qso({{"NumeroQso", 7}, {"Indicativo", "EA4DOS"}, {"Banda", "10"}, {"Modo", "CW"}});
    // The D does not save this QSO from the same-band test: station, band and mode match QSO 7,
    // and only an S would override that.
    t.Qso({{"NumeroQso", 8}, {"Indicativo", "EA4DOS"}, {"Banda", "10"}, {"Modo", "CW"}, {"PideQsl", "D"}});
}

// Compared byte for byte, so line ends and ADIF lengths count: the 5 of ADIF_VER covers the five
// characters of 3.1.4. The old files built by the tests start with the same text, which lets an
// appended file be checked for a single header.
const QByteArray kCabecera =
    "Exportacion a ADIF por Brivante Version 4.0 Plus-BvDxNet\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:8>Brivante\r\n"
    "<PROGRAMVERSION:3>4.0\r\n<EOH>\r\n\r\n";

TEST_F(EnvioQsl, FicheroNuevoSinAnteriorYMarcas) {
    QsosExportacion(*this);
    // The false asks for appending. With no file to append to, the run creates one with its
    // header.
    const auto r = Exporta(ServicioQsl::EQsl, false, Opciones(5, false, false, true));
    ASSERT_TRUE(r.Hecho) << r.Error.toStdString();
    EXPECT_EQ(r.Escritos, 6);
    // Created under its own name, without a dated copy.
    EXPECT_EQ(Ficheros(), QStringList{QStringLiteral("eQSL.Adi")});
    const QByteArray texto = Lee(carpeta.file(QStringLiteral("eQSL.Adi")));
    EXPECT_TRUE(texto.startsWith(kCabecera));
    const auto adif = test::LeeAdif(texto);
    ASSERT_EQ(adif.registros.size(), 6);
    EXPECT_EQ(test::ValidaAdif(adif), QStringList());
    EXPECT_EQ(*test::Valor(adif.cabecera, "PROGRAMID"), "Brivante");
    QList<QByteArray> llamadas;
    for (const auto& reg : adif.registros) {
        for (const char* campo : {"CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE"})
            EXPECT_NE(test::Valor(reg, campo), nullptr) << campo;
        llamadas << *test::Valor(reg, "CALL");
    }
    // Records follow the QSO numbers. EA4YA is missing and EA4DOS appears once, which shows that
    // QSOs 5 and 8 were the ones held back.
    EXPECT_EQ(llamadas, (QList<QByteArray>{"EA4AA", "EA4AB", "EA4AC", "EA4AD", "EA4SAT", "EA4DOS"}));
    EXPECT_EQ(*test::Valor(adif.registros[0], "QSO_DATE"), "20260301");
    EXPECT_EQ(*test::Valor(adif.registros[0], "TIME_ON"), "1000");
    EXPECT_EQ(*test::Valor(adif.registros[0], "BAND"), "20M");
    // The logbook's USB is written as mode SSB with submode USB.
    EXPECT_EQ(*test::Valor(adif.registros[3], "MODE"), "SSB");
    // Valor gives a null pointer for an absent field, so the test has to stop here before the next
    // line dereferences it.
    ASSERT_NE(test::Valor(adif.registros[3], "SUBMODE"), nullptr);
    EXPECT_EQ(*test::Valor(adif.registros[3], "SUBMODE"), "USB");
    EXPECT_EQ(*test::Valor(adif.registros[4], "PROP_MODE"), "SAT");
    // The logbook holds AO7; the file must carry the hyphenated name.
    EXPECT_EQ(*test::Valor(adif.registros[4], "SAT_NAME"), "AO-7");
    EXPECT_EQ(*test::Valor(adif.registros[4], "QSL_SENT"), "Y");

    // A written QSO gets the service letter and the date, and loses its S: SB becomes BE, SE
    // becomes E with the letter kept once, and N becomes NE.
    EXPECT_EQ(Marcas(1), "E|2026-12-14");
    EXPECT_EQ(Marcas(2), "BE|2026-12-14");
    EXPECT_EQ(Marcas(3), "E|2026-12-14");
    EXPECT_EQ(Marcas(4), "NE|2026-12-14");
    // A QSO held back ends with the PideQsl it had and no date, so a later run can still take it.
    EXPECT_EQ(Marcas(5), "B|~");
    EXPECT_EQ(Marcas(7), "E|2026-12-14");
    EXPECT_EQ(Marcas(8), "D|~");
}

TEST_F(EnvioQsl, AnadirAlFicheroExistente) {
    QsosExportacion(*this);
    const QByteArray viejoCrLf = kCabecera + "<CALL:5>EA1AA\r\n<EOR>\r\n\r\n";
    struct Caso {
        const char* que;
        QByteArray viejo;
    };
    // Both cases hold the same records and differ in their line ends. The result must start with
    // the CR LF text either way, so the LF file is converted, while its backup keeps the LF bytes.
    for (const Caso& c : {Caso{"CR LF", viejoCrLf}, Caso{"LF", QByteArray(viejoCrLf).replace("\r\n", "\n")}}) {
        SCOPED_TRACE(c.que);
        // The first pass marks the QSOs, and clearing the marks makes them due again for the
        // second. The upper limit leaves out QSO 100, which was sent before.
        libro->execute(QStringLiteral("UPDATE LibroRidedir SET FechaEnvioQsl = NULL, PideQsl = '' WHERE "
                                      "NumeroQso BETWEEN 1 AND 99"));
        // The name differs in case from the one a new file gets, so this also checks that the old
        // file is found whatever its case.
        Escribe(carpeta.file(QStringLiteral("EQSL.ADI")), c.viejo);
        const auto r = Exporta(ServicioQsl::EQsl, false, Opciones(5));
        ASSERT_TRUE(r.Hecho) << r.Error.toStdString();
        // The same-band test is off in these options, so QSOs 5 and 8 are written too.
        EXPECT_EQ(r.Escritos, 8);
        // Under its old name; the backup holds the old file as it was.
        EXPECT_EQ(Ficheros(), (QStringList{QStringLiteral("EQSL.ADI"), QStringLiteral("eQSL.old")}));
        EXPECT_EQ(Lee(carpeta.file(QStringLiteral("eQSL.old"))), c.viejo);
        const QByteArray texto = Lee(carpeta.file(QStringLiteral("EQSL.ADI")));
        EXPECT_TRUE(texto.startsWith(viejoCrLf));
        const auto adif = test::LeeAdif(texto);
        // One old record and eight new ones.
        ASSERT_EQ(adif.registros.size(), 9);
        EXPECT_EQ(*test::Valor(adif.registros[0], "CALL"), "EA1AA");
        // Only the records after the old content, one header.
        EXPECT_EQ(texto.count("<EOH>"), 1);
        EXPECT_TRUE(texto.endsWith("<EOR>\r\n\r\n"));
        // The folder listing is compared whole, so files left from this pass would make the next
        // one fail.
        QFile::remove(carpeta.file(QStringLiteral("EQSL.ADI")));
        QFile::remove(carpeta.file(QStringLiteral("eQSL.old")));
    }
}

TEST_F(EnvioQsl, FicheroNuevoSobreUnoAnteriorGuardaCopiasFechadas) {
    QsosExportacion(*this);
    const QByteArray viejo = kCabecera + "<CALL:5>EA1AA\r\n<EOR>\r\n\r\n";
    Escribe(carpeta.file(QStringLiteral("LOTW.ADI")), viejo);
    // The clock is passed in so the name of the copy is known: 14 December 2026 at 20:31:05 gives
    // _141226_2031. The seconds do not enter the name.
    const QDateTime ahora(QDate(2026, 12, 14), QTime(20, 31, 5));
    ASSERT_TRUE(Exporta(ServicioQsl::Lotw, true, Opciones(7), ahora).Hecho);
    // The old file is moved to the dated name, and the new one takes the standard spelling
    // LOTW.Adi instead of the old LOTW.ADI.
    EXPECT_EQ(Ficheros(), (QStringList{QStringLiteral("LOTW.Adi"), QStringLiteral("LOTW_141226_2031.ADI")}));
    EXPECT_EQ(Lee(carpeta.file(QStringLiteral("LOTW_141226_2031.ADI"))), viejo);
    const QByteArray primero = Lee(carpeta.file(QStringLiteral("LOTW.Adi")));
    EXPECT_TRUE(primero.startsWith(kCabecera));
    EXPECT_EQ(test::LeeAdif(primero).registros.size(), 8);
    EXPECT_EQ(Marcas(2), "BL|2026-12-14");

    // A second new file in the same minute keeps both copies.
    const auto r = Exporta(ServicioQsl::Lotw, true, Opciones(7), ahora.addSecs(30));
    ASSERT_TRUE(r.Hecho);
    // Thirty seconds later it is 20:31:35, which gives the same dated name, so the second copy
    // takes the suffix _2 and the first stays untouched.
    EXPECT_EQ(Ficheros(), (QStringList{QStringLiteral("LOTW.Adi"), QStringLiteral("LOTW_141226_2031.ADI"),
                                       QStringLiteral("LOTW_141226_2031_2.ADI")}));
    EXPECT_EQ(Lee(carpeta.file(QStringLiteral("LOTW_141226_2031.ADI"))), viejo);
    // The second copy holds the output of the first run, not the oldest file again.
    EXPECT_EQ(Lee(carpeta.file(QStringLiteral("LOTW_141226_2031_2.ADI"))), primero);
    // Already holding L, due again: written, the letter kept once.
    EXPECT_EQ(r.Escritos, 8);
    EXPECT_EQ(Marcas(2), "BL|2026-12-14");
}

TEST_F(EnvioQsl, QDureCuentaLosRegistrosDelFicheroYAplicaSusReglas) {
    QsosExportacion(*this);
    QByteArray viejo = kCabecera;
    // Twelve records to be counted from the file itself, since the logbook knows nothing of them.
    for (int i = 0; i < 12; ++i) viejo += "<CALL:5>EA1AA\r\n<EOR>\r\n\r\n";
    Escribe(carpeta.file(QStringLiteral("qdure.adi")), viejo);
    QStringList pasos;
    qsl::SeguimientoExportacion s;
    s.Actuales = [&](int n) { pasos << QStringLiteral("actuales %1").arg(n); };
    s.Examinados = [&](int n) { pasos << QStringLiteral("%1").arg(n); };
    const auto r = Exporta(ServicioQsl::QDure, false, Opciones(8), QDateTime(QDate(2026, 12, 14), QTime(9, 0)), s);
    ASSERT_TRUE(r.Hecho) << r.Error.toStdString();
    ASSERT_FALSE(pasos.isEmpty());
    EXPECT_EQ(pasos.first(), "actuales 12");
    // The progress count covers the QSOs examined, including the refused one, so it ends at 8
    // although seven are written.
    EXPECT_EQ(pasos.last(), "8");
    // "N" is not due for QDure; the rest are (the same-band test is off).
    EXPECT_EQ(r.Escritos, 7);
    EXPECT_EQ(Marcas(4), "N|~");
    EXPECT_EQ(Marcas(2), "BQ|2026-12-14");
    // The 12 old records plus the 7 written.
    EXPECT_EQ(test::LeeAdif(Lee(carpeta.file(QStringLiteral("qdure.adi")))).registros.size(), 19);
}

TEST_F(EnvioQsl, UnFalloNoCambiaNada) {
    QsosExportacion(*this);
    const QByteArray viejo = kCabecera + "<CALL:5>EA1AA\r\n<EOR>\r\n\r\n";
    Escribe(carpeta.file(QStringLiteral("eQSL.ADI")), viejo);
    QStringList antes;
    for (int i = 1; i <= 8; ++i) antes << Marcas(i);
    // Reads the marks again on each call, to be compared with antes, which was taken before any
    // run.
    auto marcas = [&] {
        QStringList r;
        for (int i = 1; i <= 8; ++i) r << Marcas(i);
        return r;
    };

    // The backup cannot be made (a folder in its place): nothing is touched.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("eQSL.old")));
    auto r = Exporta(ServicioQsl::EQsl, false, Opciones(5));
    EXPECT_FALSE(r.Hecho);
    EXPECT_TRUE(r.Error.startsWith("No se puede copiar el fichero eQSL.ADI a eQSL.old")) << r.Error.toStdString();
    EXPECT_EQ(Lee(carpeta.file(QStringLiteral("eQSL.ADI"))), viejo);
    EXPECT_EQ(marcas(), antes);
    // With the folder gone, the next runs get past the backup and reach the commit.
    QDir(carpeta.path()).rmdir(QStringLiteral("eQSL.old"));

    // The logbook write fails after the marks and the file: every mark is
    // rolled back and the file is put back as it was.
    for (bool nuevo : {false, true}) {
        SCOPED_TRACE(nuevo);
        // Armed inside the loop, once per export, so that both appending and starting a new file
        // meet a failing commit.
        db::testing::failNextCommit();
        r = Exporta(ServicioQsl::EQsl, nuevo, Opciones(5));
        EXPECT_FALSE(r.Hecho);
        EXPECT_TRUE(r.Error.contains("No se ha marcado ningún QSL")) << r.Error.toStdString();
        EXPECT_EQ(Lee(carpeta.file(QStringLiteral("eQSL.ADI"))), viejo);
        EXPECT_EQ(marcas(), antes);
    }

    // A new file when none existed: none is left behind.
    QFile::remove(carpeta.file(QStringLiteral("eQSL.ADI")));
    db::testing::failNextCommit();
    EXPECT_FALSE(Exporta(ServicioQsl::EQsl, false, Opciones(5)).Hecho);
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("eQSL.Adi"))));
    EXPECT_EQ(marcas(), antes);

    // A full PideQsl leaves no room for the skip mark: the run stops whole.
    libro->execute(QStringLiteral("UPDATE LibroRidedir SET PideQsl = 'BBBBBBBB' WHERE NumeroQso = 5"));
    // The same-band test is on so that QSO 5 is held back; otherwise it would be written and the
    // skip mark not needed.
    r = Exporta(ServicioQsl::EQsl, false, Opciones(5, false, false, true));
    EXPECT_FALSE(r.Hecho);
    EXPECT_TRUE(r.Error.contains("PideQsl lleno")) << r.Error.toStdString();
    // antes starts at QSO 1, so index 0 is its mark. That QSO comes before number 5 in the run and
    // must still end unmarked.
    EXPECT_EQ(Marcas(1), antes[0]);
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("eQSL.Adi"))));
}

// The dialog opened by route letter on the selection, Aceptar, the box.
TEST_F(EnvioQsl, DesdeElDialogo) {
    QsosExportacion(*this);
    QByteArray viejo = kCabecera;
    for (int i = 0; i < 12; ++i) viejo += "<CALL:5>EA1AA\r\n<EOR>\r\n\r\n";
    Escribe(carpeta.file(QStringLiteral("QDure.ADI")), viejo);
    struct Caso {
        const char* via;
        int opcion;
        const char* fichero;
        const char* actuales;  // before Aceptar
        const char* etiqueta;
        int escritos;
    };
    // Only QDure finds a file, with 12 records, so the other two start from 0. It writes 7 because
    // QSO 4 is marked N.
    for (const Caso& c : {Caso{"E", 5, "eQSL.ADI", "0", "Contactos en ADIF", 8},
                          Caso{"L", 7, "LOTW.ADI", "0", "Contactos en ADIF", 8},
                          Caso{"Q", 8, "QDure.ADI", "12", "Contactos Añadidos", 7}}) {
        SCOPED_TRACE(c.via);
        // Only the date is cleared. The letters added by earlier passes stay in PideQsl, and QSO 4
        // still has its N when the turn of QDure comes.
        libro->execute(QStringLiteral("UPDATE LibroRidedir SET FechaEnvioQsl = NULL WHERE NumeroQso < 99"));
        auto consulta = Seleccion();
        qsl::SeleccionQsl& s = qsl::Seleccion();
        // The shared selection gets a plain pointer and consulta keeps the ownership, so consulta
        // has to live until the dialog has closed.
        s.ConsultaQsl = consulta.get();
        s.ViaQslSeleccionada = QString::fromLatin1(c.via);
        // Set to true beforehand so that finding it false at the end proves the export changed it,
        // even though the dialog is left through Cancelar.
        s.TipoQslCancelado = true;
        s.Entorno = entorno;
        ui::BoxScript guion;
        // Answers the closing message in place of a user; a modal box would otherwise keep the
        // test waiting.
        guion.answer(ui::Answer::Ok);
        QString label10, adif, actuales, antes;
        bool nuevo = false;
        // MuestraTipoQsl does not return until the dialog closes, so the clicks are queued before
        // the call and run from the dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<qsl::FTipoQsl*>(QApplication::activeModalWidget());
            if (!d) return ADD_FAILURE() << "no dialog";
            EXPECT_EQ(d->OpcionSeleccionada(), c.opcion);
            EXPECT_TRUE(d->PaneleQsl->isVisible());
            EXPECT_EQ(d->Label6->text(),
                      QStringLiteral("El fichero se obtiene en el directorio ") + files::folderText(files::programFolder()) +
                          QStringLiteral(" con el nombre ") +
                          QLatin1String(c.fichero));
            // A new file chosen by an earlier run: back to appending.
            if (!d->FicheroExistente->isChecked()) d->FicheroExistente->click();
            // The texts are copied while the dialog is open, and compared once it has closed.
            antes = d->NumContactosActuales->text();
            d->Aceptar->click();
            label10 = d->Label10->text();
            adif = d->NumContactosADIF->text();
            actuales = d->NumContactosActuales->text();
            nuevo = d->NuevoFichero->isChecked();
            // Aceptar leaves the dialog open after exporting; this click closes it and lets
            // MuestraTipoQsl return.
            d->Cancelar->click();
        });
        qsl::MuestraTipoQsl(libro);
        // consulta is destroyed at the end of this pass, so the shared selection must not keep
        // pointing to it.
        s.ConsultaQsl = nullptr;
        EXPECT_EQ(antes, c.actuales);
        EXPECT_EQ(label10, QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(adif, QString::number(c.escritos));
        EXPECT_EQ(actuales, c.actuales);
        // No file: the dialog turned to a new one.
        EXPECT_EQ(nuevo, c.opcion != 8);
        // The test stops here if the number of boxes is wrong, because the next lines read the
        // first one by index.
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Information);
        EXPECT_EQ(guion.boxes()[0].text, QStringLiteral("Se ha generado el fichero ") + QLatin1String(c.fichero) +
                                             QStringLiteral(" en la carpeta ") + files::folderText(files::programFolder()) +
                                             QStringLiteral(" con %1 contactos más. El proceso "
                                                            "de Exportacion ha finalizado")
                                                 .arg(c.escritos));
        EXPECT_FALSE(s.TipoQslCancelado);
        EXPECT_EQ(guion.unexpected(), 0);
    }
}

}  // namespace prueba_envioqsl
