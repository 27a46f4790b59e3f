#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <cstdio>

#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/LibrosRidedir.h"
#include "shell/Lotes.h"
#include "support/TempFolder.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace bv::shell;
using namespace bv::db;
using bv::platform::Clock;
using bv::ui::Answer;
using bv::ui::BoxScript;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const char* const Ficheros[] = {"LibroDe", "PaisesDe", "DiplomasDe", "ConcursosDe"};

QString unValor(const QString& ruta, const QString& sql) {
    try {
        auto base = Database::open(ruta, Database::Mode::ReadOnly);
        const QVariant v = base->scalar(sql);
        base->close();
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    } catch (const DbError&) {
        return QStringLiteral("<error>");
    }
}

void ejecuta(const QString& ruta, const QString& sql) {
    auto base = Database::open(ruta);
    base->execute(sql);
    base->close();
}

// A card as the window hands it over after its checks.
ValoresFicha ficha(const QString& indicativo, const QString& operador = QStringLiteral("Pepe")) {
    ValoresFicha f(24);
    f[0] = indicativo;
    f[1] = operador;
    f[2] = QStringLiteral("IN80DO");
    f[8] = QStringLiteral("Madrid");
    f[10] = QStringLiteral("0");
    f[15] = QStringLiteral("-1");
    f[22] = QStringLiteral("0");
    f[23] = QStringLiteral("pepe@example.org");
    return f;
}

// A program folder as a fresh installation leaves it: the shipped databases,
// the working ones chosen, the index made by the first batch.
class LibrosRidedirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaShell();
        Clock::setFixed(QDateTime(QDate(2012, 3, 5), QTime(14, 7, 30)));
        ASSERT_TRUE(SeleccionaBasesLibroActual(bv::schema::CarpetaPlantillas()));
        PrimerLote();
        const auto& g = Shell();
        inicial = {QString(), {g.BaseLibro, g.BasePaises, g.BaseDiplomas, g.BaseConcursos}};
    }
    void TearDown() override { Clock::release(); }

    QString indice() const { return home.file("LibrosRidedir.mdb"); }
    QString fichero(const char* base, const QString& clave) const {
        return home.file(QString::fromLatin1(base) + clave + ".Mdb");
    }

    SesionLibro crea(const QString& indicativo) {
        SesionLibro nueva;
        EXPECT_EQ(CreaLibroRidedir(inicial, ficha(indicativo), false, nueva), ResultadoLibro::Hecho)
            << indicativo.toStdString();
        return nueva;
    }

    // What a failed step must leave as it found: every file name of the
    // program folder and its subfolders, and the rows of the index.
    QStringList estado() const {
        QStringList todo;
        QDirIterator it(home.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) todo << QDir(home.path()).relativeFilePath(it.next());
        todo.sort();
        todo << unValor(indice(), "SELECT group_concat(Indicativo) FROM LibrosRidedir")
             << unValor(indice(), "SELECT group_concat(LibroActual) FROM LibroActual");
        return todo;
    }

    bv::test::TempFolder home{true};
    BoxScript script;
    SesionLibro inicial;
};

TEST_F(LibrosRidedirTest, CreaSeleccionaYBorraLibros) {
    const SesionLibro ea4 = crea("EA4XX/P");
    EXPECT_EQ(ea4.clave, "EA4XX");
    EXPECT_EQ(ea4.bases.libro, "LibroDeEA4XX.Mdb");
    EXPECT_EQ(ea4.bases.diplomas, "DiplomasDeEA4XX.Mdb");
    for (const char* f : Ficheros) EXPECT_TRUE(QFile::exists(fichero(f, "EA4XX"))) << f;
    const QString libro = fichero("LibroDe", "EA4XX");
    EXPECT_EQ(unValor(libro, "SELECT Indicativo || Operador || Minutos || EMAIL FROM EstacionBase"),
              "EA4XX/PPepe0pepe@example.org");
    EXPECT_EQ(unValor(libro, "SELECT group_concat(Indicativo) FROM IndicativosPropios"), "EA4XX/P");
    EXPECT_EQ(unValor(libro, "SELECT LibroPrincipal || UltimoQso FROM Control"), "EA4XX0");
    EXPECT_EQ(unValor(libro, "SELECT HoraLocal FROM Control"), "false");
    EXPECT_EQ(unValor(indice(), "SELECT Indicativo || Operador || ifnull(EMAIL, '-') FROM LibrosRidedir"),
              "EA4XXPepe-");
    EXPECT_EQ(unValor(indice(), "SELECT LibroActual FROM LibroActual"), "EA4XX");
    const SesionLibro ea5 = crea("EA5YY");
    EXPECT_EQ(LeeClavesLibros(), (QStringList{"EA4XX", "EA5YY"}));
    EXPECT_EQ(LeeIndicativosPropios(ea5.bases.libro), QStringList{"EA5YY"});
    EXPECT_TRUE(script.boxes().isEmpty());

    // A key already in the index, or one that names no file: nothing is done.
    SesionLibro otra;
    EXPECT_EQ(CreaLibroRidedir(ea5, ficha("EA4XX/M"), false, otra), ResultadoLibro::Rechazado);
    EXPECT_EQ(script.texts().last(), "Ya existe un Libro de Ridedir con este indicativo" + CrLf + CrLf);
    EXPECT_EQ(CreaLibroRidedir(ea5, ficha("EA4.XX"), false, otra), ResultadoLibro::Rechazado);
    EXPECT_EQ(script.texts().last(), "El INDICATIVO no es válido para crear un Libro de Ridedir");

    // Selecting: the caller opens the files; the key comes from Control.
    ejecuta(libro, "UPDATE Control SET LibroPrincipal = 'EA4XX'");
    QVector<SesionLibro> abiertas;
    auto abre = [&](const SesionLibro& s) {
        abiertas.append(s);
        return true;
    };
    SesionLibro elegida;
    ASSERT_EQ(SeleccionaLibro(ea5, "EA4XX", abre, elegida), ResultadoLibro::Hecho);
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_EQ(abiertas[0].bases.paises, "PaisesDeEA4XX.Mdb");
    EXPECT_EQ(elegida.clave, "EA4XX");
    EXPECT_EQ(elegida.bases.concursos, "ConcursosDeEA4XX.Mdb");
    EXPECT_EQ(unValor(indice(), "SELECT LibroActual FROM LibroActual"), "EA4XX");
    // The current one, a key that names no file, files that are gone, an
    // open that fails: nothing changes.
    struct Caso {
        QString clave;
        ResultadoLibro resultado;
        QString mensaje;
    };
    QFile::remove(fichero("PaisesDe", "EA5YY"));
    for (const Caso& c :
         {Caso{"EA4XX", ResultadoLibro::Rechazado, "El Librode Ridedir seleccionado ya está presente"},
          Caso{"../EA4XX", ResultadoLibro::Rechazado,
               "El Libro de Ridedir seleccionado no tiene un indicativo válido: ../EA4XX"},
          Caso{"EA5YY", ResultadoLibro::Rechazado,
               "No se encuentran las bases de datos del Libro de Ridedir de EA5YY"}}) {
        const qsizetype antes = script.boxes().size();
        EXPECT_EQ(SeleccionaLibro(elegida, c.clave, abre, otra), c.resultado) << c.clave.toStdString();
        ASSERT_EQ(script.boxes().size(), antes + 1);
        EXPECT_EQ(script.texts().last(), c.mensaje);
    }
    EXPECT_EQ(abiertas.size(), 1);
    const SesionLibro ea6 = crea("EA6ZZ");
    EXPECT_EQ(SeleccionaLibro(
                  ea6, "EA4XX", [](const SesionLibro&) { return false; }, otra),
              ResultadoLibro::Fallido);
    EXPECT_EQ(unValor(indice(), "SELECT LibroActual FROM LibroActual"), "EA6ZZ");

    // Deleting: the four files go to LibrosBorrados, fresh working copies
    // replace an earlier one, the index forgets the logbook.
    QFile::copy(home.file("BvLXX01"), home.file("BvLXX01.Mdb"));
    ejecuta(home.file("BvLXX01.Mdb"), "CREATE TABLE Anterior (Marca TEXT)");
    SesionLibro trabajo;
    LibroBorrado borrado;
    ASSERT_EQ(BorraLibro(elegida, trabajo, &borrado), ResultadoLibro::Hecho);
    EXPECT_EQ(trabajo.clave, "");
    EXPECT_EQ(trabajo.bases.libro, "BvLXX01.Mdb");
    EXPECT_EQ(trabajo.bases.diplomas, "BvDX003.Mdb");
    ASSERT_EQ(borrado.movidos.size(), 4);
    for (const char* f : Ficheros) {
        EXPECT_FALSE(QFile::exists(fichero(f, "EA4XX"))) << f;
        EXPECT_TRUE(QFile::exists(home.file("LibrosBorrados/" + QString(f) + "EA4XX.Mdb.050312.1407"))) << f;
    }
    EXPECT_EQ(unValor(home.file("LibrosBorrados/LibroDeEA4XX.Mdb.050312.1407"),
                      "SELECT Indicativo FROM EstacionBase"),
              "EA4XX/P");
    for (const char* f : {"BvLXX01.Mdb", "BvPXX02.Mdb", "BvDX003.Mdb", "BvCXX04.Mdb"})
        EXPECT_TRUE(QFile::exists(home.file(f))) << f;
    EXPECT_EQ(unValor(home.file("BvLXX01.Mdb"), "SELECT count(*) FROM Anterior"), "<error>");
    EXPECT_EQ(LeeClavesLibros(), (QStringList{"EA5YY", "EA6ZZ"}));
    EXPECT_EQ(unValor(indice(), "SELECT LibroActual FROM LibroActual"), "");
    EXPECT_TRUE(QDir(home.path()).entryList({"*-tmp"}).isEmpty());

    // The moved files go back to their names; a name taken again stays taken.
    QFile::copy(home.file("BvCXX04"), fichero("ConcursosDe", "EA4XX"));
    EXPECT_FALSE(RestauraLibro(borrado));
    EXPECT_EQ(unValor(libro, "SELECT Indicativo FROM EstacionBase"), "EA4XX/P");
    EXPECT_TRUE(QFile::exists(home.file("LibrosBorrados/ConcursosDeEA4XX.Mdb.050312.1407")));
}

TEST_F(LibrosRidedirTest, UnaCreacionQueFallaDejaLosFicherosComoEstaban) {
    crea("EA4XX");
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString mensaje;
    };
    std::shared_ptr<Database> abierta;
    const Caso casos[] = {
        {"sin plantilla", [&] { QFile::rename(home.file("BvPXX02"), home.file("BvPXX02.fuera")); },
         "NO se ha encontrado el fichero BvPXX02" + CrLf + CrLf +
             "No es posible crear nuevos Libros de Ridedir" + CrLf + CrLf},
        {"fichero abierto", [&] { abierta = Database::open(fichero("PaisesDe", "EA5YY")); },
         "No se puede reemplazar el fichero PaisesDeEA5YY.Mdb porque está abierto" + CrLf + CrLf +
             "No es posible crear nuevos Libros de Ridedir" + CrLf + CrLf},
        // The logbook's rows and its index row are written before LibroActual
        // fails: the one commit takes none of them.
        {"escritura que falla", [&] { ejecuta(indice(), "DROP TABLE LibroActual"); }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // An earlier logbook file of EA5YY, kept, and an earlier countries file, replaced.
        QFile::copy(home.file("BvLXX01"), fichero("LibroDe", "EA5YY"));
        ejecuta(fichero("LibroDe", "EA5YY"), "INSERT INTO EstacionBase (Indicativo) VALUES ('EA5OLD')");
        QFile::copy(home.file("BvPXX02"), fichero("PaisesDe", "EA5YY"));
        ejecuta(fichero("PaisesDe", "EA5YY"), "CREATE TABLE Anterior (Marca TEXT)");
        c.prepara();
        const QStringList antes = estado();
        script.answer(Answer::Yes).answer(Answer::No).answer(Answer::Ok);
        SesionLibro nueva;
        EXPECT_EQ(CreaLibroRidedir(inicial, ficha("EA5YY"), false, nueva), ResultadoLibro::Fallido);
        if (!c.mensaje.isEmpty())
            EXPECT_EQ(script.texts().last(), c.mensaje);
        else
            EXPECT_TRUE(
                script.texts().last().startsWith("No se han podido guardar los datos de la Estación."));
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(unValor(fichero("LibroDe", "EA5YY"), "SELECT group_concat(Indicativo) FROM EstacionBase"),
                  "EA5OLD");
        EXPECT_EQ(unValor(fichero("LibroDe", "EA5YY"), "SELECT count(*) FROM IndicativosPropios"), "0");
        EXPECT_EQ(unValor(fichero("PaisesDe", "EA5YY"), "SELECT count(*) FROM Anterior"), "0");
        abierta.reset();
        EXPECT_EQ(LeeClavesLibros(), QStringList{"EA4XX"});
        QFile::rename(home.file("BvPXX02.fuera"), home.file("BvPXX02"));
        for (const char* f : Ficheros) QFile::remove(fichero(f, "EA5YY"));
    }
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(LibrosRidedirTest, UnBorradoQueFallaDejaElLibroComoEstaba) {
    const SesionLibro ea4 = crea("EA4XX");
    QFile::copy(home.file("BvLXX01"), home.file("BvLXX01.Mdb"));
    ejecuta(home.file("BvLXX01.Mdb"), "CREATE TABLE Anterior (Marca TEXT)");
    const QString noBorrado = CrLf + CrLf + "El Libro de Ridedir de EA4XX no se ha borrado";
    std::shared_ptr<Database> abierta;
    QProcess otroPrograma;
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString mensaje;
    };
    const Caso casos[] = {
        {"sin plantilla", [&] { QFile::rename(home.file("BvCXX04"), home.file("BvCXX04.fuera")); },
         "Error CRÍTICO.- NO se ha encontrado el fichero BvCXX04" + CrLf + CrLf +
             "No es posible BORRAR el Libro de Ridedir" + CrLf + CrLf},
        {"abierto en este programa", [&] { abierta = Database::open(fichero("PaisesDe", "EA4XX")); },
         "No se puede mover el fichero PaisesDeEA4XX.Mdb a LibrosBorrados" + noBorrado},
        {"abierto en otro programa",
         [&] {
             otroPrograma.start("/bin/sh", {"-c", "exec 3<\"$1\"; echo abierto; exec sleep 60", "sh",
                                            fichero("DiplomasDe", "EA4XX")});
             ASSERT_TRUE(otroPrograma.waitForReadyRead(10000));
         },
         "No se puede mover el fichero DiplomasDeEA4XX.Mdb a LibrosBorrados" + noBorrado},
        {"copia de trabajo abierta", [&] { abierta = Database::open(home.file("BvLXX01.Mdb")); },
         "No se puede reemplazar el fichero BvLXX01.Mdb porque está abierto" + noBorrado},
        {"commit que falla", [] { bv::db::testing::failNextCommit(); },
         "No se puede actualizar la base de datos LibrosRidedir.mdb" + noBorrado},
        {"índice que no se puede escribir", [&] { ejecuta(indice(), "DROP TABLE LibroActual"); },
         "No se puede actualizar la base de datos LibrosRidedir.mdb" + noBorrado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        const QStringList antes = estado();
        script.answer(Answer::Ok);
        SesionLibro trabajo;
        EXPECT_EQ(BorraLibro(ea4, trabajo), ResultadoLibro::Fallido);
        EXPECT_EQ(script.texts().last(), c.mensaje);
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(unValor(fichero("LibroDe", "EA4XX"), "SELECT Indicativo FROM EstacionBase"), "EA4XX");
        EXPECT_EQ(unValor(home.file("BvLXX01.Mdb"), "SELECT count(*) FROM Anterior"), "0");
        EXPECT_TRUE(QDir(home.file("LibrosBorrados")).entryList(QDir::Files).isEmpty());
        abierta.reset();
        if (otroPrograma.state() != QProcess::NotRunning) {
            otroPrograma.kill();
            otroPrograma.waitForFinished();
        }
        QFile::rename(home.file("BvCXX04.fuera"), home.file("BvCXX04"));
    }
    EXPECT_EQ(script.unexpected(), 0);
}

// Run by the next test in a process of its own, which the db layer kills at
// the index commit of a deletion.
TEST_F(LibrosRidedirTest, BorradoCortado) {
    const QByteArray punto = qgetenv("BV_PRUEBA_CORTE");
    if (punto.isEmpty()) GTEST_SKIP() << "runs in a process of its own";
    const SesionLibro ea4 = crea("EA4XX");
    std::printf("CARPETA=%s\n", qPrintable(home.path()));
    std::fflush(stdout);
    bv::db::testing::killAtCommit(
        punto == "antes" ? bv::db::testing::CommitPoint::Before : bv::db::testing::CommitPoint::After, 1);
    SesionLibro trabajo;
    BorraLibro(ea4, trabajo);
    FAIL() << "the process was not killed";
}

TEST_F(LibrosRidedirTest, UnBorradoCortadoNoPierdeElLibro) {
    for (const bool indiceEscrito : {false, true}) {
        SCOPED_TRACE(indiceEscrito ? "after the commit" : "before the commit");
        QProcess hijo;
        auto entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("BV_PRUEBA_CORTE", indiceEscrito ? "despues" : "antes");
        hijo.setProcessEnvironment(entorno);
        hijo.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_filter=LibrosRidedirTest.BorradoCortado"});
        ASSERT_TRUE(hijo.waitForFinished(120000));
        EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit);
        QString carpeta;
        for (const QByteArray& linea : hijo.readAllStandardOutput().split('\n'))
            if (linea.startsWith("CARPETA=")) carpeta = QString::fromLocal8Bit(linea.mid(8));
        ASSERT_FALSE(carpeta.isEmpty());
        const QDir dir(carpeta);
        // The logbook is whole under its names; the index either still lists
        // it or has forgotten it, never half of it.
        for (const char* f : Ficheros) {
            const QString ruta = dir.filePath(QString(f) + "EA4XX.Mdb");
            EXPECT_EQ(unValor(ruta, "PRAGMA integrity_check"), "ok") << f;
            EXPECT_TRUE(QFile::exists(dir.filePath("LibrosBorrados/" + QString(f) + "EA4XX.Mdb.050312.1407")))
                << f;
        }
        EXPECT_EQ(unValor(dir.filePath("LibroDeEA4XX.Mdb"), "SELECT Indicativo FROM EstacionBase"), "EA4XX");
        const QString indice = dir.filePath("LibrosRidedir.mdb");
        EXPECT_EQ(unValor(indice, "SELECT count(*) FROM LibrosRidedir WHERE Indicativo = 'EA4XX'"),
                  indiceEscrito ? "0" : "1");
        EXPECT_EQ(unValor(indice, "SELECT LibroActual FROM LibroActual"), indiceEscrito ? "" : "EA4XX");
        QDir(carpeta).removeRecursively();
    }
}

TEST_F(LibrosRidedirTest, IndicativosPropiosYDatosDeLaEstacion) {
    const SesionLibro ea4 = crea("EA4XX");
    auto libro = Database::open(home.file(ea4.bases.libro));
    EXPECT_TRUE(ExisteIndicativoPropio(*libro, "EA4XX"));
    EXPECT_FALSE(ExisteIndicativoPropio(*libro, "EA4XX/M"));
    AnadeIndicativoPropio(*libro, ficha("EA4XX/M", "Juan"));
    EXPECT_TRUE(ExisteIndicativoPropio(*libro, "EA4XX/M"));
    EXPECT_EQ(LeeIndicativosPropios(ea4.bases.libro), (QStringList{"EA4XX", "EA4XX/M"}));
    EXPECT_EQ(libro->scalar("SELECT Indicativo || Operador FROM EstacionBase").toString(), "EA4XX/MJuan");

    // Back to the key callsign; its empty minutes are stored as 0.
    libro->execute("UPDATE IndicativosPropios SET Minutos = NULL WHERE Indicativo = 'EA4XX'");
    auto estacion = libro->openRecordset("Select * from EstacionBase", RecordsetType::Dynaset);
    CargaIndicativoPropio(ea4.bases.libro, *estacion, "EA4XX");
    EXPECT_EQ(libro->scalar("SELECT Indicativo || Operador || Minutos FROM EstacionBase").toString(),
              "EA4XXPepe0");

    // The key station is saved in the logbook and the index together: when
    // the index cannot take it, neither changes.
    ValoresFicha nueva = ficha("EA4XX", "Ana");
    nueva[10] = "125";
    const int campos = estacion->fieldCount();
    GuardaDatosEstacion(*libro, *estacion, nueva, campos, "EA4XX", true);
    EXPECT_EQ(libro->scalar("SELECT Operador FROM EstacionBase").toString(), "Ana");
    EXPECT_EQ(libro->scalar("SELECT UltimoQso || LibroPrincipal FROM Control").toString(), "125EA4XX");
    EXPECT_EQ(libro->scalar("SELECT HoraLocal FROM Control").toString(), "true");
    EXPECT_EQ(unValor(indice(), "SELECT Operador FROM LibrosRidedir"), "Ana");
    EXPECT_EQ(libro->scalar("SELECT Operador FROM IndicativosPropios WHERE Indicativo = 'EA4XX'").toString(),
              "Pepe");
    ejecuta(indice(), "ALTER TABLE LibrosRidedir RENAME TO Otra");
    nueva[1] = "Eva";
    nueva[10] = "126";
    EXPECT_THROW(GuardaDatosEstacion(*libro, *estacion, nueva, campos, "EA4XX", false), DbError);
    EXPECT_EQ(libro->scalar("SELECT Operador FROM EstacionBase").toString(), "Ana");
    EXPECT_EQ(libro->scalar("SELECT UltimoQso FROM Control").toString(), "125");
    EXPECT_EQ(libro->scalar("SELECT HoraLocal FROM Control").toString(), "true");
    // Another own callsign: its own row, never the index.
    nueva[0] = "EA4XX/M";
    estacion->requery();
    GuardaDatosEstacion(*libro, *estacion, nueva, campos, "EA4XX", false);
    EXPECT_EQ(
        libro->scalar("SELECT Operador FROM IndicativosPropios WHERE Indicativo = 'EA4XX/M'").toString(),
        "Eva");
    EXPECT_EQ(libro->scalar("SELECT LibroPrincipal FROM Control").toString(), "EA4XX");
    estacion->close();
    libro->close();
}

}  // namespace
