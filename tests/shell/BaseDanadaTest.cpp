// A program folder with one damaged database: the start-up tells it once,
// by its full path, over the painted window, leaves the file as it was and
// runs every other file's steps; the repair from the utilities menu brings
// back its readable QSOs and the logbook window works on the new file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Bv40/RegistraVentanas.h"
#include "EstacionFixture.h"
#include "InstalacionPrueba.h"
#include "comun/avisos/BaseDanada.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/FLibroG.h"
#include "qso/libro/RepRnum.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/ruedas/FQsos.h"
#include "qso/ruedas/SesionRuedas.h"
#include "schema/Plantillas.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "shell/ventana/MenuPrincipal.h"
#include "shell/ventana/Ventanas.h"
#include "support/CountingVfs.h"
#include "support/Damage.h"
#include "support/TempFolder.h"
#include "support/Traza.h"
#include "support/Ventana.h"

using namespace bv;
using bv::test::Damage;

namespace {

constexpr int kQsos = shelltest::kQsosInstalacion;

// The damaged file, and how the index names the current logbook: by the key
// EA4XX (LibroDeEA4XX.Mdb) or with no row (the shipped files themselves).
enum class Cual { Libro, Vortana, Concurso };

QString Fichero(Cual c) {
    switch (c) {
        case Cual::Libro:
            return QStringLiteral("LibroDeEA4XX.Mdb");
        case Cual::Vortana:
            return QStringLiteral("Vortana.Mdb");
        case Cual::Concurso:
            return QStringLiteral("Concurso.Mdb");
    }
    return {};
}

const char* Nombre(Cual c) {
    switch (c) {
        case Cual::Libro:
            return "Libro";
        case Cual::Vortana:
            return "Vortana";
        case Cual::Concurso:
            return "Concurso";
    }
    return "";
}

bool ConClave(Cual c) {
    return c == Cual::Libro;
}

bool EsBase(const QString& nombre) {
    return nombre.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

// What the steps leave in a database: its tables with their fields, and
// its indexes.
QString Forma(const QString& ruta) {
    try {
        auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        auto rs = base->openRecordset(
            QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"),
            db::RecordsetType::Snapshot);
        QStringList partes;
        for (; !rs->eof(); rs->moveNext())
            partes << rs->value(0).toString() + QLatin1Char(' ') + rs->value(1).toString() +
                          QLatin1Char(' ') + rs->value(2).toString();
        rs->close();
        base->close();
        return partes.join(QLatin1Char('\n'));
    } catch (const db::DbError& e) {
        return QStringLiteral("error: ") + e.message();
    }
}

// The lines of `a` that `b` lacks and those of `b` that `a` lacks, the
// first few, each cut short.
std::string Diferencia(const QString& a, const QString& b) {
    const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& l : la)
        if (!lb.contains(l)) out << QStringLiteral("+ ") + l.left(120);
    for (const QString& l : lb)
        if (!la.contains(l)) out << QStringLiteral("- ") + l.left(120);
    return out.mid(0, 8).join(QLatin1Char('\n')).toStdString();
}

class BaseDanadaTest : public ::testing::Test {
protected:
    // The new installation, made once for every test.
    static void SetUpTestSuite() {
        origen_ = new test::TempFolder;
        shelltest::PreparaInstalacion(origen_->path());
    }
    static void TearDownTestSuite() {
        delete origen_;
        origen_ = nullptr;
    }

    void SetUp() override {
        shell::ReiniciaShell();
        bv40::RegistraVentanas();
        qso::Qso().EstadoEntrada.clear();
        files::setProgramsFolder(programas.path());
        shelltest::CreaProgramaPrueba(programas.path(), QStringLiteral("BvAudio"),
                                      home.file("BvAudio.marca"));
    }
    void TearDown() override {
        shell::Shell().SalidaPermitida = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != ventana.get() && w->isVisible()) w->close();
        ventana.reset();
        shell::BorraVentanas();
        files::setProgramsFolder(QString());
    }

    // The installation in this test's folder, its index naming EA4XX or none.
    void instala(bool conClave) { shelltest::CopiaInstalacion(origen_->path(), home.path(), conClave); }

    // Bv40 loaded and shown; true once its first activation has run.
    bool arranca() {
        ventana = std::make_unique<shell::FBv40Rxx>(QStringLiteral("Comando"));
        if (!ventana->Load()) return false;
        QSignalSpy activado(ventana.get(), &shell::FBv40Rxx::activado);
        ventana->show();
        return activado.wait(10000);
    }
    // Enter on the welcome panel, and the events that follow.
    void alMenu() {
        QTest::keyClick(ventana.get(), Qt::Key_Return);
        QTest::qWait(50);
    }
    // Every database of the folder but those of `salvo`, as the steps left them.
    QMap<QString, QString> formas(const QStringList& salvo) const {
        QMap<QString, QString> out;
        for (const QString& nombre : QDir(home.path()).entryList(QDir::Files)) {
            if (!EsBase(nombre) || salvo.contains(nombre, Qt::CaseInsensitive)) continue;
            out.insert(nombre, Forma(home.file(nombre)));
        }
        return out;
    }
    // Utilidades, "Compactar Base de Datos" on the logbook of EA4XX, its
    // final message answered; false when the entry is not there.
    bool repara(ui::BoxScript& script) {
        test::AlAbrirse<qso::RepRnum>([&](qso::RepRnum& d) {
            const auto items = d.File2->findItems(QStringLiteral("LibroDeEA4XX.Mdb"), Qt::MatchFixedString);
            if (items.isEmpty()) return d.reject();
            d.File2->setCurrentItem(items.first());
            script.answer(ui::Answer::Ok);
            QTest::mouseClick(d.Aceptar, Qt::LeftButton);
            QTest::mouseClick(d.Cancelar, Qt::LeftButton);
        });
        auto* utilidad = ventana->findChild<QLabel*>(
            QStringLiteral("Opcion%1(3)").arg(int(shell::MarcoMenu::Utilidades) + 1));
        if (!utilidad) return false;
        QTest::mouseClick(utilidad, Qt::LeftButton, {}, QPoint(4, utilidad->height() / 2));
        return true;
    }
    // A box that the script recorded, with the main window's state then.
    struct Visto {
        ui::RecordedBox caja;
        bool ventanaVisible = false;
        bool menuVisible = false;
    };
    void anota(ui::BoxScript& script) {
        script.onBox([this](const ui::RecordedBox& caja) {
            vistos.push_back({caja, ventana && ventana->isVisible(), ventana && ventana->MenuVisible()});
        });
    }

    test::TempFolder home{true};
    test::TempFolder programas;
    std::unique_ptr<shell::FBv40Rxx> ventana;
    std::vector<Visto> vistos;

    static test::TempFolder* origen_;
};

test::TempFolder* BaseDanadaTest::origen_ = nullptr;

}  // namespace

// A sound start of the same installation: the menu with no message and
// every start-up step done.
TEST_F(BaseDanadaTest, SinDanoNoHayAviso) {
    for (bool conClave : {true, false}) {
        SCOPED_TRACE(conClave);
        instala(conClave);
        ui::BoxScript script;
        const test::Traza pasos("bv.lotes");
        ASSERT_TRUE(arranca());
        alMenu();
        EXPECT_TRUE(ventana->MenuVisible());
        EXPECT_TRUE(script.boxes().isEmpty()) << script.texts().join('|').toStdString();
        EXPECT_TRUE(pasos.lineas().isEmpty()) << pasos.lineas().join('\n').toStdString();
        EXPECT_EQ(shell::Shell().IndicativoLibroPrincipal, "EA4XX");
        shell::Shell().SalidaPermitida = true;
        ventana.reset();
        for (const QString& f : QDir(home.path()).entryList(QDir::Files)) QFile::remove(home.file(f));
    }
}

namespace {

struct CasoDano {
    Cual cual;
    Damage dano;
};

class ArranqueDanadoTest : public BaseDanadaTest, public ::testing::WithParamInterface<CasoDano> {};

// The damaged file and the files made from it: the copy of a shipped file
// that every start makes afresh, and the logbook's copy that its steps make
// before they widen a field.
QStringList DelDanado(Cual c) {
    switch (c) {
        case Cual::Libro:
            return {Fichero(c), QStringLiteral("CopiaLibroDe.Mdb")};
        case Cual::Vortana:
            return {Fichero(c), QStringLiteral("VortanaNew.Mdb"), QStringLiteral("CopiaLibroDe.Mdb")};
        case Cual::Concurso:
            return {Fichero(c), QStringLiteral("ConcursoNew.Mdb")};
    }
    return {};
}

}  // namespace

TEST_P(ArranqueDanadoTest, UnAvisoConLaRutaYLosDemasPasosSeDan) {
    const CasoDano caso = GetParam();
    const QString nombre = Fichero(caso.cual);
    const QString ruta = home.file(nombre);

    // What a sound start of the same installation leaves in every file.
    instala(ConClave(caso.cual));
    {
        ui::BoxScript script;
        ASSERT_TRUE(arranca());
        alMenu();
        ASSERT_TRUE(script.boxes().isEmpty()) << script.texts().join('|').toStdString();
    }
    const QMap<QString, QString> sanas = formas(DelDanado(caso.cual));
    shell::Shell().SalidaPermitida = true;
    ventana.reset();
    for (const QString& f : QDir(home.path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(home.file(f)));
    shell::ReiniciaShell();

    instala(ConClave(caso.cual));
    test::damage(ruta, caso.dano);
    const QByteArray antes = test::fileBytes(ruta);
    test::CountingVfs aperturas;
    ui::BoxScript script;
    script.answer(ui::Answer::Ok);
    anota(script);
    ASSERT_TRUE(arranca());
    // The message comes over the painted window, once the activation has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !script.boxes().isEmpty(); }, 2000));
    alMenu();
    EXPECT_TRUE(ventana->MenuVisible());
    QTest::qWait(50);

    ASSERT_EQ(script.boxes().size(), 1) << script.texts().join('|').toStdString();
    const ui::RecordedBox& caja = script.boxes()[0];
    EXPECT_EQ(caja.title, QString::fromUtf8(comun::kTituloBaseDanada));
    EXPECT_EQ(caja.icon, ui::Icon::Critical);
    EXPECT_TRUE(caja.text.contains(QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath())))
        << caja.text.toStdString();
    EXPECT_TRUE(caja.text.contains(QStringLiteral("\"Compactar Base de Datos\"")));
    EXPECT_TRUE(caja.text.contains(QStringLiteral("Utilidades")));
    // The suite's own name for a logbook.
    EXPECT_FALSE(caja.text.contains(QStringLiteral("guardia"), Qt::CaseInsensitive)) << caja.text.toStdString();
    if (caso.cual == Cual::Libro) EXPECT_TRUE(caja.text.contains(QStringLiteral("el Libro de Ridedir:")));
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_TRUE(vistos[0].ventanaVisible);

    // The file as it was, opened once at most; every other file's steps ran.
    EXPECT_EQ(test::fileBytes(ruta), antes);
    EXPECT_LE(aperturas.opens(QFileInfo(ruta).absoluteFilePath()), 1);
    const QMap<QString, QString> ahora = formas(DelDanado(caso.cual));
    EXPECT_EQ(ahora.keys().join(' ').toStdString(), sanas.keys().join(' ').toStdString());
    for (auto it = sanas.cbegin(); it != sanas.cend(); ++it)
        EXPECT_EQ(Diferencia(ahora.value(it.key()), it.value()), "") << it.key().toStdString();

    // Back to the welcome panel and to the menu: nothing is asked again.
    QTest::mouseClick(ventana->IniciarBoton, Qt::LeftButton);
    alMenu();
    EXPECT_EQ(script.boxes().size(), 1) << script.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(LosTresFicherosDeCuatroManeras, ArranqueDanadoTest, ::testing::ValuesIn([] {
                             std::vector<CasoDano> casos;
                             for (Cual c : {Cual::Libro, Cual::Vortana, Cual::Concurso})
                                 for (Damage d : test::allDamages()) casos.push_back({c, d});
                             return casos;
                         }()),
                         [](const ::testing::TestParamInfo<CasoDano>& info) {
                             return std::string(Nombre(info.param.cual)) + test::damageName(info.param.dano);
                         });

namespace {

// The leaf pages of the logbook's QSO table, each with the QSO numbers it holds.
struct Hoja {
    int pagina;
    QList<int> qsos;
};
QVector<Hoja> HojasDeQsos(const QString& ruta) {
    auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
    QHash<int, QList<int>> porPagina;
    QVector<int> orden;
    auto paginas = base->openRecordset(
        QStringLiteral(
            "SELECT pageno FROM dbstat WHERE name = 'LibroRidedir' AND pagetype = 'leaf' ORDER BY path"),
        db::RecordsetType::Snapshot);
    for (; !paginas->eof(); paginas->moveNext()) orden << paginas->value(0).toInt();
    paginas->close();
    // The rows of each page, in rowid order as the pages hold them.
    auto filas = base->openRecordset(QStringLiteral("SELECT NumeroQso FROM LibroRidedir ORDER BY rowid"),
                                     db::RecordsetType::Snapshot);
    auto celdas = base->openRecordset(
        QStringLiteral(
            "SELECT ncell FROM dbstat WHERE name = 'LibroRidedir' AND pagetype = 'leaf' ORDER BY path"),
        db::RecordsetType::Snapshot);
    QVector<Hoja> hojas;
    for (int p : orden) {
        Hoja h{p, {}};
        const int n = celdas->value(0).toInt();
        celdas->moveNext();
        for (int i = 0; i < n && !filas->eof(); ++i, filas->moveNext()) h.qsos << filas->value(0).toInt();
        hojas << h;
    }
    base->close();
    return hojas;
}

QSet<int> NumerosDe(const QString& ruta) {
    auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
    auto rs = base->openRecordset(QStringLiteral("SELECT NumeroQso FROM LibroRidedir"),
                                  db::RecordsetType::Snapshot);
    QSet<int> out;
    for (; !rs->eof(); rs->moveNext()) out.insert(rs->value(0).toInt());
    rs->close();
    base->close();
    return out;
}

}  // namespace

// A logbook of 2,000 QSOs with four pages of noise in its middle: the start
// tells it, REPARAR from the utilities menu brings back every QSO of the
// other pages and keeps the damaged file aside, and the logbook window then
// saves a QSO in the repaired file.
TEST_F(BaseDanadaTest, RepararDevuelveLosQsosYElLibroVuelveAGrabar) {
    const QString ruta = home.file(QStringLiteral("LibroDeEA4XX.Mdb"));
    instala(true);
    {
        ui::BoxScript script;
        ASSERT_TRUE(arranca());
        alMenu();
        ASSERT_TRUE(script.boxes().isEmpty()) << script.texts().join('|').toStdString();
        shell::Shell().SalidaPermitida = true;
        ventana.reset();
    }
    const QVector<Hoja> hojas = HojasDeQsos(ruta);
    ASSERT_GT(hojas.size(), 20);
    const int medio = hojas.size() / 2;
    QSet<int> perdidos;
    QVector<int> paginas;
    for (int i : {medio - 3, medio, medio + 1, medio + 4}) {
        paginas << hojas[i].pagina;
        for (int q : hojas[i].qsos) perdidos.insert(q);
    }
    QSet<int> esperados;
    for (int q = 1; q <= kQsos; ++q)
        if (!perdidos.contains(q)) esperados.insert(q);
    test::noisePages(ruta, paginas);
    const QByteArray danado = test::fileBytes(ruta);

    shell::ReiniciaShell();
    ui::BoxScript script;
    script.answer(ui::Answer::Ok);
    ASSERT_TRUE(arranca());
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.boxes().size() == 1; }, 2000));
    EXPECT_EQ(script.boxes()[0].title, QString::fromUtf8(comun::kTituloBaseDanada));
    alMenu();
    ASSERT_TRUE(ventana->MenuVisible());

    // Utilidades, "Compactar Base de Datos": the file chosen in the list, Aceptar.
    QString enDialogo;
    test::AlAbrirse<qso::RepRnum>([&](qso::RepRnum& d) {
        const auto items = d.File2->findItems(QStringLiteral("LibroDeEA4XX.Mdb"), Qt::MatchFixedString);
        if (items.isEmpty()) return d.reject();
        enDialogo = items.first()->text();
        d.File2->setCurrentItem(items.first());
        script.answer(ui::Answer::Ok);
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
        QTest::mouseClick(d.Cancelar, Qt::LeftButton);
    });
    auto* utilidad =
        ventana->findChild<QLabel*>(QStringLiteral("Opcion%1(3)").arg(int(shell::MarcoMenu::Utilidades) + 1));
    ASSERT_NE(utilidad, nullptr);
    QTest::mouseClick(utilidad, Qt::LeftButton, {}, QPoint(4, utilidad->height() / 2));
    ASSERT_EQ(enDialogo, "LibroDeEA4XX.Mdb");

    // The final message: the kept file and the QSOs before and after.
    ASSERT_EQ(script.texts().size(), 2) << script.texts().join('|').toStdString();
    const QString final = script.texts()[1];
    EXPECT_TRUE(final.startsWith(QStringLiteral("El proceso de REPARACION ha finalizado\r\n\r\n")))
        << final.toStdString();
    const QStringList guardadas =
        QDir(home.path()).entryList({QStringLiteral("LibroDeEA4XX.Mdb.Danada-*")}, QDir::Files);
    ASSERT_EQ(guardadas.size(), 1);
    const QString guardada = home.file(guardadas.first());
    EXPECT_TRUE(final.contains(QDir::toNativeSeparators(guardada))) << final.toStdString();
    const int recuperados = int(esperados.size());
    EXPECT_TRUE(final.contains(QStringLiteral("LibroRidedir: %1 / %2").arg(kQsos).arg(recuperados)) ||
                final.contains(QStringLiteral("LibroRidedir: ? / %1").arg(recuperados)))
        << final.toStdString();
    EXPECT_TRUE(final.contains(QStringLiteral("Han perdido filas: ")) &&
                final.contains(QStringLiteral("LibroRidedir")));
    EXPECT_EQ(test::fileBytes(guardada), danado);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("Novale.mdb"))));

    // Every QSO of the sound pages is back, in a sound file.
    EXPECT_EQ(NumerosDe(ruta), esperados);
    {
        auto libro = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        EXPECT_EQ(libro->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        EXPECT_EQ(libro->scalar(QStringLiteral("SELECT Indicativo FROM EstacionBase")).toString(), "EA4XX");
        libro->close();
    }

    // The logbook window on the repaired file: a new QSO saved with F12.
    auto* programa =
        ventana->findChild<QLabel*>(QStringLiteral("Opcion%1(3)").arg(int(shell::MarcoMenu::Programas) + 1));
    ASSERT_NE(programa, nullptr);
    QTest::mouseClick(programa, Qt::LeftButton, {}, QPoint(4, programa->height() / 2));
    qso::FLibroG* libroG = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<qso::FLibroG*>(w); f && f->isVisible()) libroG = f;
    ASSERT_NE(libroG, nullptr) << script.texts().join('|').toStdString();
    QApplication::setActiveWindow(libroG);
    ASSERT_TRUE(QTest::qWaitForWindowActive(libroG));
    const auto tecla = [&](Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : libroG, k);
    };
    tecla(Qt::Key_F1);
    ASSERT_EQ(qso::Qso().EstadoEntrada, "ALTA");
    QTest::keyClicks(libroG->Text1(4), QStringLiteral("ea4bcd"));
    tecla(Qt::Key_Return);  // OK waits for the callsign to be left
    tecla(Qt::Key_F12);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "QSL") << script.texts().join('|').toStdString();
    QPointer<qso::FLibroG> sigue(libroG);
    libroG->FinClientes->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sigue.isNull(); }, 5000));
    {
        auto libro = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        EXPECT_EQ(
            libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir WHERE Indicativo = 'EA4BCD'"))
                .toInt(),
            1);
        EXPECT_EQ(libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toInt(),
                  recuperados + 1);
        libro->close();
    }
    EXPECT_EQ(script.texts().size(), 2) << script.texts().join('|').toStdString();
}

// A logbook whose list of tables (pages 2 to 13, the own station's and
// Control's pages among them) is noise: REPARAR brings back its QSOs, and
// the own station, the logbook's key and its last QSO number from the
// logbooks' index and the QSOs, saying where each came from; the nets
// window then opens on it and saves QSO number 2001.
TEST_F(BaseDanadaTest, UnLibroSinListaDeTablasVuelveASerUsableYLasRuedasGraban) {
    const QString ruta = home.file(QStringLiteral("LibroDeEA4XX.Mdb"));
    instala(true);
    QVariantList ficha;
    {
        auto libro = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        for (const char* tabla : {"EstacionBase", "Control"}) {
            const int pagina =
                libro->scalar(QStringLiteral("SELECT max(pageno) FROM dbstat WHERE name = ?"), {tabla}).toInt();
            ASSERT_TRUE(pagina >= 2 && pagina <= 13) << tabla << " " << pagina;
        }
        auto estacion = libro->openRecordset(QStringLiteral("EstacionBase"), db::RecordsetType::Table);
        ASSERT_FALSE(estacion->eof());
        for (int i = 0; i < estacion->fieldCount(); ++i) ficha << estacion->value(i);
        libro->close();
    }
    QVector<int> lista;
    for (int p = 2; p <= 13; ++p) lista << p;
    test::noisePages(ruta, lista);

    ui::BoxScript script;
    script.answer(ui::Answer::Ok);
    ASSERT_TRUE(arranca());
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.boxes().size() == 1; }, 2000));
    alMenu();
    // The start could not read the station: the menu's header is blank.
    auto* cabecera = ventana->findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_NE(cabecera, nullptr);
    EXPECT_FALSE(cabecera->isVisible());
    ASSERT_TRUE(repara(script));
    ASSERT_EQ(script.texts().size(), 2) << script.texts().join('|').toStdString();
    const QString final = script.texts()[1];
    for (const QString& dicho :
         {QStringLiteral("Estación propia (EstacionBase): de la fila de EA4XX en LibrosRidedir.mdb."),
          QStringLiteral("Libro principal (Control.LibroPrincipal): EA4XX, de la fila de EA4XX en "
                         "LibrosRidedir.mdb."),
          QStringLiteral("Último QSO (Control.UltimoQso): %1, el número más alto de los QSO del libro.")
              .arg(kQsos)})
        EXPECT_TRUE(final.contains(dicho)) << final.toStdString();
    EXPECT_FALSE(final.contains(QStringLiteral("Han perdido filas"))) << final.toStdString();
    // Once the repair ends the header names the repaired logbook's station.
    EXPECT_TRUE(cabecera->isVisible());
    EXPECT_EQ(cabecera->text(), QStringLiteral("EA4XX"));
    EXPECT_EQ(shell::Shell().IndicativoLibroPrincipal, QStringLiteral("EA4XX"));
    {
        auto libro = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        EXPECT_EQ(libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toInt(), kQsos);
        EXPECT_EQ(libro->scalar(QStringLiteral("SELECT LibroPrincipal FROM Control")).toString(), "EA4XX");
        auto estacion = libro->openRecordset(QStringLiteral("EstacionBase"), db::RecordsetType::Table);
        ASSERT_FALSE(estacion->eof());
        // The index keeps the card but its last field.
        for (int i = 0; i + 1 < estacion->fieldCount(); ++i)
            if (estacion->fields()[i].name != QLatin1String("UltimoQso"))
                EXPECT_EQ(estacion->value(i), ficha.value(i)) << estacion->fields()[i].name.toStdString();
        libro->close();
    }

    // The nets window on the repaired logbook: a QSO typed and saved with F12.
    auto* programa =
        ventana->findChild<QLabel*>(QStringLiteral("Opcion%1(2)").arg(int(shell::MarcoMenu::Programas) + 1));
    ASSERT_NE(programa, nullptr);
    QTest::mouseClick(programa, Qt::LeftButton, {}, QPoint(4, programa->height() / 2));
    qso::FQsos* ruedas = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<qso::FQsos*>(w); f && f->isVisible()) ruedas = f;
    ASSERT_NE(ruedas, nullptr) << script.texts().join('|').toStdString();
    QApplication::setActiveWindow(ruedas);
    ASSERT_TRUE(QTest::qWaitForWindowActive(ruedas));
    const auto tecla = [&](Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ruedas, k);
    };
    QLineEdit* linea = ruedas->Linea(qso::ColumnaSesion::Indicativo, qso::Sesion().LineaQsoActual);
    linea->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(linea, QStringLiteral("EA4BCD"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F12);
    ASSERT_EQ(qso::Sesion().TotalQsosSesion, 1) << script.texts().join('|').toStdString();
    ruedas->close();
    {
        auto libro = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        EXPECT_EQ(libro->scalar(QStringLiteral("SELECT NumeroQso FROM LibroRidedir WHERE Indicativo = 'EA4BCD'"))
                      .toInt(),
                  kQsos + 1);
        libro->close();
    }
    EXPECT_EQ(script.texts().size(), 2) << script.texts().join('|').toStdString();
}

// A logbook whose own station's page is noise while its own callsigns'
// table is sound: REPARAR gives the station back field by field from the
// best place that still has it, the e-mail (which the index's row lacks)
// from the logbook's own row of that callsign.
TEST_F(BaseDanadaTest, RepararDevuelveLaEstacionPropiaConSuCorreo) {
    const QString ruta = home.file(QStringLiteral("LibroDeEA4XX.Mdb"));
    const QString correo = QStringLiteral("ea4xx@example.org");
    instala(true);
    QVector<int> paginas;
    {
        auto libro = db::Database::open(ruta);
        libro->execute(QStringLiteral("UPDATE EstacionBase SET EMAIL = ?"), {correo});
        libro->execute(QStringLiteral("DELETE FROM IndicativosPropios"));
        libro->execute(QStringLiteral("INSERT INTO IndicativosPropios SELECT * FROM EstacionBase"));
        auto rs =
            libro->openRecordset(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'EstacionBase'"),
                                 db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) paginas << rs->value(0).toInt();
        rs->close();
        libro->close();
    }
    ASSERT_FALSE(paginas.isEmpty());
    test::noisePages(ruta, paginas);

    ui::BoxScript script;
    script.answer(ui::Answer::Ok);
    ASSERT_TRUE(arranca());
    alMenu();
    ASSERT_TRUE(ventana->MenuVisible());
    const qsizetype antes = script.texts().size();
    ASSERT_TRUE(repara(script));
    ASSERT_EQ(script.texts().size(), antes + 1) << script.texts().join('|').toStdString();
    const QString final = script.texts().last();
    EXPECT_TRUE(final.contains(QStringLiteral(
        "Estación propia (EstacionBase): de la fila de EA4XX en IndicativosPropios del libro y de la fila de "
        "EA4XX en LibrosRidedir.mdb.")))
        << final.toStdString();
    auto libro = db::Database::open(ruta, db::Database::Mode::ReadOnly);
    auto estacion = libro->openRecordset(QStringLiteral("EstacionBase"), db::RecordsetType::Table);
    ASSERT_FALSE(estacion->eof());
    EXPECT_EQ(estacion->value(QStringLiteral("Indicativo")).toString(), QStringLiteral("EA4XX"));
    EXPECT_EQ(estacion->value(QStringLiteral("Operador")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(estacion->value(QStringLiteral("QraLocator")).toString(), QStringLiteral("IN80DO"));
    EXPECT_EQ(estacion->value(QStringLiteral("EMAIL")).toString(), correo);
    EXPECT_EQ(estacion->value(QStringLiteral("UltimoQso")).toInt(), kQsos);
    estacion->close();
    libro->close();
}

namespace {

struct CasoVentana {
    Cual cual;
    int entrada;  // of Programas
    const char* nombre;
};

class VentanaDanadaTest : public BaseDanadaTest, public ::testing::WithParamInterface<CasoVentana> {};

}  // namespace

// A window opened later on the damaged file says so in one message, and the
// program goes on: the menu works and nothing is asked again.
TEST_P(VentanaDanadaTest, UnAvisoYElMenuSigue) {
    const CasoVentana caso = GetParam();
    const QString ruta = home.file(Fichero(caso.cual));
    instala(ConClave(caso.cual));
    test::damage(ruta, Damage::NoiseAfterFirstPage);
    const QByteArray antes = test::fileBytes(ruta);
    ui::BoxScript script;
    script.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    ASSERT_TRUE(arranca());
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.texts().size() == 1; }, 2000));
    alMenu();
    ASSERT_TRUE(ventana->MenuVisible());

    auto* opcion = ventana->findChild<QLabel*>(
        QStringLiteral("Opcion%1(%2)").arg(int(shell::MarcoMenu::Programas) + 1).arg(caso.entrada));
    ASSERT_NE(opcion, nullptr);
    QTest::mouseClick(opcion, Qt::LeftButton, {}, QPoint(4, opcion->height() / 2));
    QTest::qWait(100);
    ASSERT_EQ(script.texts().size(), 2) << script.texts().join('|').toStdString();
    const ui::RecordedBox& caja = script.boxes().back();
    EXPECT_EQ(caja.title, QString::fromUtf8(comun::kTituloBaseDanada));
    EXPECT_EQ(caja.icon, ui::Icon::Critical);
    EXPECT_TRUE(caja.text.contains(QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath())));

    // Whatever opened is closed; the main window comes back with its menu.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != ventana.get() && w->isVisible()) w->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana->isVisible(); }, 5000));
    QTest::mouseClick(ventana->IniciarBoton, Qt::LeftButton);
    alMenu();
    EXPECT_TRUE(ventana->MenuVisible());
    EXPECT_EQ(script.texts().size(), 2) << script.texts().join('|').toStdString();
    EXPECT_EQ(test::fileBytes(ruta), antes);
}

INSTANTIATE_TEST_SUITE_P(ProgramasSobreElFicheroDanado, VentanaDanadaTest,
                         ::testing::Values(CasoVentana{Cual::Libro, 3, "LibroDeGuardia"},
                                           CasoVentana{Cual::Libro, 2, "Ruedas"},
                                           CasoVentana{Cual::Concurso, 4, "Concursos"}),
                         [](const ::testing::TestParamInfo<CasoVentana>& info) {
                             return std::string(info.param.nombre);
                         });
