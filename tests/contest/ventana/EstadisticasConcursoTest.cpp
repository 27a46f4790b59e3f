// The contest window's statistics mode through its widgets: the rows of
// fixed columns per band and mode, the totals and the claimed score.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "PruebaLog.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/linea/TablasLogConcurso.h"
#include "countries/Paises.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"

namespace prueba_estadisticasconcurso {

using bv::concursos::FLogConcurso;
using Fila = bv::concursostest::Fila;

// Bands 14 and 21, modes CW and SSB.
const Fila kHf{{"ModoConcurso", "CW"},      {"FechaInicio", QDate(2024, 5, 4)}, {"HoraInicio", "00:00"},
               {"FechaFinal", QDate(2024, 5, 5)}, {"HoraFinal", "23:59"},       {"Categoria", "SO"}, {"LocatorConcurso", "IN80DO"},
               {"Banda1", "NO"},            {"Banda4", "SI"},                 {"Banda6", "SI"},
               {"Modo1", "SI"},             {"Modo4", "SI"}};

// A statistics row as the operator reads it: band, mode, then the nine
// numbers right-aligned in their columns.
QString Fila140(const QString& banda, const QString& modo, const QStringList& numeros) {
    // Builds the expected row: 6 characters of band and 8 of mode, a first number 9 wide, then a
    // space and 6 for each of the others. Nine numbers end at 14 + 9 + 8 × 7 = 79, and the rest is
    // blank up to 140. An empty list leaves band and mode only.
    QString fila = banda.leftJustified(6, u' ') + modo.leftJustified(8, u' ');
    for (int i = 0; i < numeros.size(); ++i) fila += i == 0 ? numeros[i].rightJustified(9) : u' ' + numeros[i].rightJustified(6);
    return fila.leftJustified(140, u' ');
}

// Fixture for the statistics mode: Anade writes QSOs to the logbook, Activa opens the window ready
// for the click, and Filas reads back what the list shows.
class Estadisticas : public bv::concursostest::VentanaLogConcurso {
public:
    // The clock stands at 15:00 on 5 May 2024, within the two days of kHf.
    Estadisticas() : VentanaLogConcurso(QDateTime(QDate(2024, 5, 5), QTime(15, 0, 0))) {}
    void SetUp() override {
        // The base set-up runs first; the countries database is then opened from the test's
        // folder.
        VentanaLogConcurso::SetUp();
        bv::paises::Paises().AbreBasePaises(carpeta.file(QStringLiteral("Terbalo.Mdb")));
    }
    void TearDown() override {
        // The reverse of SetUp: the windows close before the countries database they may still
        // use, and the base fixture goes last.
        CierraLogs();
        bv::paises::Paises().CierraBasePaises();
        VentanaLogConcurso::TearDown();
    }
    // Multiplier and points are QVariant so that a row can store them as NULL, as QSO 5 does. The
    // edition comes last with a default, so only the row of another edition has to name it.
    struct Qso {
        int numero;
        const char* banda;
        const char* modo;
        const char* indicativo;
        const char* barra;
        QVariant multiplicador, puntos;
        const char* siglas;
        const char* dxcc;
        const char* waz;
        const char* locator;
        const char* edicion = "2024";
    };
    // All rows share the date, time and reports, so only the fields of Qso can change the
    // statistics.
    void Anade(const QString& concurso, const Qso& q) {
        Libro()->execute(
            QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Banda, Modo, Indicativo, "
                           "Barra, Concurso, Edicion, Multiplicador, PuntosRecibidos, LiteralRecibido, Dxcc, Waz, "
                           "QraLocatorRecibido, RsEnviado, RsRecibido) VALUES (?, ?, '12:00', ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, '599', '599')"),
            {q.numero, QDate(2024, 5, 4), q.banda, q.modo, q.indicativo, q.barra, concurso, q.edicion,
             q.multiplicador, q.puntos, q.siglas, q.dxcc, q.waz, q.locator});
    }
    FLogConcurso* Activa(const QString& nombre, const Fila& fila) {
        AnadeConcurso(1, nombre, QStringLiteral("2024"), fila);
        FLogConcurso* f = ActivaLog(1, nombre);
        if (!f) {
            // Reports the messages shown by the program, which tell why the window did not open.
            // The test still has to stop itself on the null result.
            ADD_FAILURE() << script.texts().join(QStringLiteral(" | ")).toStdString();
            return nullptr;
        }
        Reposa(f);
        // The button is enabled by hand, since a mouse click on a disabled one would do nothing.
        f->Estadisticas->setEnabled(true);
        QCoreApplication::processEvents();
        return f;
    }
    // Gives std::string and not QString, so that a failed comparison prints the rows in readable
    // form.
    static std::vector<std::string> Filas(FLogConcurso* f) {
        std::vector<std::string> filas;
        for (int i = 0; i < f->ListaEstadisticas->count(); ++i)
            filas.push_back(f->ListaEstadisticas->item(i)->text().toStdString());
        return filas;
    }
    static std::vector<std::string> Texto(const QStringList& filas) {
        std::vector<std::string> t;
        for (const QString& fila : filas) t.push_back(fila.toStdString());
        return t;
    }
};

// Takes one set of QSOs through the whole mode: the rows before it, the numbers inside it, a click
// in another state, the way out, and a second count after a deletion.
TEST_F(Estadisticas, FilasPorBandaYModoTotalesYPuntuacion) {
    const QString c = QStringLiteral("HF PRUEBA");
    // 14/CW: one received letter twice, two countries, two districts.
    Anade(c, {1, "14", "CW", "EA4AA", "", 6, 100, "M", "EA", "14", "IN80"});
    Anade(c, {2, "14", "CW", "F5XX", "", 6, 100, "M", "F", "14", ""});
    // 21/CW: one country; the calls with "/3" and "/P" joined before their
    // prefix, so all three are of district 3; letters differ by case; a QSO
    // without multiplier or points adds nothing.
    Anade(c, {3, "21", "CW", "EA3CC", "", 0, 25, "m", "EA", "", ""});
    Anade(c, {4, "21", "CW", "EA4BB", "/3", 0, 25, "M", "EA", "", ""});
    Anade(c, {5, "21", "CW", "EA3DD", "/P", QVariant(), QVariant(), "", "EA", "", ""});
    // Another edition and another contest do not count.
    Anade(c, {6, "14", "CW", "G3AAA", "", 9, 999, "X", "G", "", "", "2023"});
    Anade(QStringLiteral("OTRO"), {1, "14", "CW", "G3BBB", "", 9, 999, "X", "G", "", ""});

    FLogConcurso* f = Activa(c, kHf);
    ASSERT_NE(f, nullptr);
    // The titles are 80 characters long, one more than the 79 of the numbers, because "Locator"
    // has seven letters over a column of six. The replacement keeps the label at 140.
    const QString cabecera = Fila140(QString(), QString(), {}).replace(0, 80,
        QStringLiteral("Banda Modo    Contactos Multip Puntos Siglas Países Distri Prefij ZonaCQ Locator"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label42(6)"))->text(), cabecera);
    // The columns are made with spaces, so they line up only in a font of fixed pitch.
    EXPECT_TRUE(f->ListaEstadisticas->font().fixedPitch() ||
                QFontInfo(f->ListaEstadisticas->font()).fixedPitch());
    // Before the mode is entered: band and mode only.
    const QStringList vacias = {Fila140("14", "CW", {}), Fila140("14", "SSB", {}), Fila140("21", "CW", {}),
                                Fila140("21", "SSB", {}), QString(140, u' '), QString(140, u' '),
                                QString(140, u' ')};
    // Seven rows: two bands by two modes, then the places of the totals, a blank line and the
    // score.
    EXPECT_EQ(Filas(f), Texto(vacias));

    QTest::mouseClick(f->Estadisticas, Qt::LeftButton);
    EXPECT_EQ(f->EstadoConcurso, QStringLiteral("Estadistica"));
    EXPECT_TRUE(f->PanelEstadisticas->isVisible());
    EXPECT_FALSE(f->FrameLista->isVisible());
    EXPECT_EQ(f->Estadisticas->text(), QStringLiteral("Salir de ESTADÍSTICAS"));
    EXPECT_EQ(f->Estadisticas->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // The casts give the four widgets one common type, which the initializer list needs.
    for (QWidget* w : {static_cast<QWidget*>(f->FormatoLog), static_cast<QWidget*>(f->ImprimirQsl),
                       static_cast<QWidget*>(f->Listar), static_cast<QWidget*>(f->Mapas)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->Estadisticas->isEnabled());

    const QString ceros = QStringLiteral("-");
    // Totals add up the rows and do not count again over the contest: EA and F on 14 plus EA on 21
    // make 3 countries, though only two differ. The score is total multipliers by total points, 12
    // × 250 = 3000, right-aligned in 18 characters. Band rows write a zero as "-".
    const QStringList esperadas = {
        Fila140("14", "CW", {"2", "12", "200", "1", "2", "2", "2", "1", "1"}),
        Fila140("14", "SSB", QStringList(9, ceros)),
        Fila140("21", "CW", {"3", "-", "50", "2", "1", "1", "1", "-", "-"}),
        Fila140("21", "SSB", QStringList(9, ceros)),
        QString(QStringLiteral("TOTALES")).leftJustified(14, u' ') + Fila140("", "", {"5", "12", "250", "3", "3", "3", "3", "1", "1"}).mid(14),
        QString(140, u' '),
        (QStringLiteral("Puntuación obtenida") + QString(14, u' ') + QStringLiteral("3000")).leftJustified(140, u' ')};
    EXPECT_EQ(Filas(f), Texto(esperadas));

    // A click in any other state only gives the focus back.
    f->EstadoConcurso = QStringLiteral("LISTAR");
    QTest::mouseClick(f->Estadisticas, Qt::LeftButton);
    EXPECT_TRUE(f->PanelEstadisticas->isVisible());
    // The real state is put back, as the next click leaves the mode only from "Estadistica".
    f->EstadoConcurso = QStringLiteral("Estadistica");

    // Leaving gives the lines and the buttons back.
    QTest::mouseClick(f->Estadisticas, Qt::LeftButton);
    EXPECT_TRUE(f->EstadoConcurso.isEmpty());
    EXPECT_FALSE(f->PanelEstadisticas->isVisible());
    EXPECT_TRUE(f->FrameLista->isVisible());
    EXPECT_TRUE(f->NavegacionLineas);
    EXPECT_EQ(f->Estadisticas->text(), QStringLiteral("Estadisticas Concurso"));
    EXPECT_EQ(f->Estadisticas->palette().color(QPalette::ButtonText), QColor(255, 0, 255));
    EXPECT_TRUE(f->FormatoLog->isEnabled());
    EXPECT_TRUE(f->Listar->isEnabled());

    // After a deletion the smaller numbers replace the earlier ones whole.
    Libro()->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE Concurso = ? AND NumeroQso IN (1, 3, 4, 5)"), {c});
    // Only QSO 2 is left in this edition. Its 6 multipliers and 100 points give a score of 600,
    // and its empty locator gives "-".
    QTest::mouseClick(f->Estadisticas, Qt::LeftButton);
    const std::vector<std::string> despues = Filas(f);
    // Asserted before the rows are read by index.
    ASSERT_EQ(despues.size(), 7);
    EXPECT_EQ(despues[0], (Fila140("14", "CW", {"1", "6", "100", "1", "1", "1", "1", "1", "-"})).toStdString());
    EXPECT_EQ(despues[2], (Fila140("21", "CW", QStringList(9, ceros))).toStdString());
    // The totals row writes a zero as "0", unlike the band rows with their "-".
    EXPECT_EQ(despues[4], (QString(QStringLiteral("TOTALES")).leftJustified(14, u' ') +
                              Fila140("", "", {"1", "6", "100", "1", "1", "1", "1", "1", "0"}).mid(14)).toStdString());
    // One more space than before 3000, so that the shorter number ends in the same column.
    EXPECT_EQ(despues[6], ((QStringLiteral("Puntuación obtenida") + QString(15, u' ') + QStringLiteral("600"))
                              .leftJustified(140, u' ')).toStdString());
}

// With no QSO stored, the rows are still complete: dashes per band and mode, "0" in every total
// and a score of 0.
TEST_F(Estadisticas, UnaEdicionSinQsosDaCerosYPuntuacionCero) {
    FLogConcurso* f = Activa(QStringLiteral("HF VACIO"), kHf);
    ASSERT_NE(f, nullptr);
    // Puts the window in the browsing state, because from another one the click would not open the
    // statistics.
    f->EstadoConcurso.clear();
    QTest::mouseClick(f->Estadisticas, Qt::LeftButton);
    const std::vector<std::string> filas = Filas(f);
    ASSERT_EQ(filas.size(), 7);
    EXPECT_EQ(filas[1], (Fila140("14", "SSB", QStringList(9, QStringLiteral("-")))).toStdString());
    EXPECT_EQ(filas[4], (QString(QStringLiteral("TOTALES")).leftJustified(14, u' ') +
                            Fila140("", "", QStringList(9, QStringLiteral("0"))).mid(14)).toStdString());
    EXPECT_EQ(filas[6], ((QStringLiteral("Puntuación obtenida") + QString(17, u' ') + QStringLiteral("0"))
                            .leftJustified(140, u' ')).toStdString());
}

// 12000 × 250000 = 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit number, so a
// product kept in 32 bits would show a wrong score.
TEST_F(Estadisticas, LaPuntuacionPasaDe32Bits) {
    const QString c = QStringLiteral("HF GRANDE");
    Anade(c, {1, "14", "SSB", "EA4AA", "", 12000, 250000, "", "EA", "", ""});
    FLogConcurso* f = Activa(c, kHf);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->Estadisticas, Qt::LeftButton);
    const std::vector<std::string> filas = Filas(f);
    ASSERT_EQ(filas.size(), 7);
    // Ten digits after 8 spaces fill the same 18 characters as the smaller scores.
    EXPECT_EQ(filas[6], (QStringLiteral("Puntuación obtenida") + QString(8, u' ') + QStringLiteral("3000000000"))
                            .leftJustified(140, u' ')
                            .toStdString());
}

// Cuts a row by position and not by its spaces: 6 characters for the band, 8 for the mode, 10 for
// the contacts and 7 for each following field.
TEST_F(Estadisticas, DescomponeLineaCortaPorColumnas) {
    // Only six of the nine numbers are given, so the row is blank after the districts.
    FLogConcurso::LineaEstadisticas l;
    FLogConcurso::DescomponeLineaEstadisticas(Fila140("1296", "PACKET", {"12", "3", "40", "5", "6", "7"}), l);
    EXPECT_EQ(l.Banda, QStringLiteral("1296  "));
    EXPECT_EQ(l.Modo, QStringLiteral("PACKET  "));
    // The fields are not trimmed: each number keeps its padding and the space that parts it from
    // the next column.
    EXPECT_EQ(l.Contactos, QStringLiteral("       12 "));
    EXPECT_EQ(l.Multiplicadores, QStringLiteral("     3 "));
    EXPECT_EQ(l.Puntos, QStringLiteral("    40 "));
    EXPECT_EQ(l.Distritos, QStringLiteral("     7 "));
}

}  // namespace prueba_estadisticasconcurso
