// Two programs of the suite on one logbook: the nets window saving QSOs the
// operator types while another program (qso_segundo_programa, as the awards
// program, the importers and the bridge will) saves its own through the
// central save. Nothing is lost or half-written; a save that waits for the
// other's commit just waits, and one that waits past the busy time-out says
// so and writes nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <memory>
#include <random>
#include <set>

#include "LibroPrueba.h"
#include "VentanaRedes.h"
#include "countries/Indicativo.h"
#include "countries/MarcasEstado.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/ruedas/FQsos.h"
#include "qso/ruedas/SesionRuedas.h"
#include "stations/Estaciones.h"

namespace prueba_dos_programas {

using namespace bv;
using qso::ColumnaSesion;

// The other program, started on the folder of the window's logbook.
class OtroPrograma {
public:
    OtroPrograma(const QString& carpeta, const QString& letra, int grabaciones, int retencionMs, int pausaMs) {
        proceso_.setProgram(QStringLiteral(BV_QSO_SEGUNDO_PROGRAMA));
        proceso_.setArguments({carpeta, letra, QString::number(grabaciones), QString::number(retencionMs),
                               QString::number(pausaMs)});
        proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso_.start();
    }
    ~OtroPrograma() {
        if (proceso_.state() != QProcess::NotRunning) {
            proceso_.kill();
            proceso_.waitForFinished(5000);
        }
    }
    // Waits (handling the window's events) for a line that starts with `inicio`.
    bool Espera(const QString& inicio, int ms = 60000) {
        const QDeadlineTimer plazo(ms);
        for (;;) {
            while (proceso_.canReadLine()) {
                const QString linea = QString::fromUtf8(proceso_.readLine()).trimmed();
                lineas << linea;
                if (linea.startsWith(inicio)) return true;
            }
            if (plazo.hasExpired() || proceso_.state() == QProcess::NotRunning) {
                lineas << QString::fromUtf8(proceso_.readAll()).split(u'\n', Qt::SkipEmptyParts);
                return false;
            }
            QTest::qWait(5);
        }
    }
    // Its exit status once it has finished, every line read.
    int Termina() {
        Espera(QStringLiteral("\x01"), 120000);
        return proceso_.exitStatus() == QProcess::NormalExit ? proceso_.exitCode() : -1;
    }
    QStringList Grabados() const {
        QStringList g;
        for (const QString& l : lineas)
            if (l.startsWith(QLatin1String("GRABADO "))) g << l.section(u' ', 2);
        return g;
    }
    QStringList lineas;

private:
    QProcess proceso_;
};

class DosProgramas : public test::RedesAbiertas {
protected:
    QString Carpeta() const { return QFileInfo(libro.rutaLibro).absolutePath(); }
    void Tecla(Qt::Key k) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.get(), k, Qt::NoModifier);
    }
    // The operator types a callsign on the open line and accepts it.
    void Teclea(const QString& indicativo) {
        QLineEdit* linea = ventana->Linea(ColumnaSesion::Indicativo, qso::Sesion().LineaQsoActual);
        linea->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(linea, indicativo);
        Tecla(Qt::Key_Return);
    }
    qint64 Cuenta(const QString& sql, const QVariantList& p = {}) { return libro.libro->scalar(sql, p).toLongLong(); }

    // Every QSO of `indicativos` is in the logbook once and whole, with its
    // station card and its country's mark; the four files are sound.
    void CompruebaLibro(const QStringList& indicativos) {
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM LibroRidedir")), indicativos.size());
        // No two QSOs share a number, and the window's list shows each as stored.
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(DISTINCT NumeroQso) FROM LibroRidedir")), indicativos.size());
        const qso::SesionRuedas& s = qso::Sesion();
        for (int n = 1; n <= s.TotalQsosSesion; ++n)
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT NumeroQso FROM LibroRidedir WHERE Indicativo = ?"),
                             {s.Texto(n, ColumnaSesion::Indicativo)}),
                      s.Texto(n, ColumnaSesion::NumeroQso).toLongLong())
                << s.Texto(n, ColumnaSesion::Indicativo).toStdString();
        const auto bandas = paises::LeeBandasLibro(*libro.libro);
        for (const QString& indicativo : indicativos) {
            SCOPED_TRACE(indicativo.toStdString());
            auto fila = libro.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE Indicativo = ?"),
                                                   db::RecordsetType::Snapshot, {indicativo});
            ASSERT_FALSE(fila->eof());
            for (const char* campo : {"NumeroQso", "FechaQso", "Banda", "Modo", "Dxcc"})
                EXPECT_FALSE(fila->text(QString::fromLatin1(campo)).isEmpty()) << campo;
            const QString dxcc = fila->text(QStringLiteral("Dxcc"));
            const int n = paises::NumeroBanda(bandas, fila->text(QStringLiteral("Banda")));
            const paises::ClaseModo clase = paises::ClaseDeModo(fila->text(QStringLiteral("Modo")));
            fila->moveNext();
            EXPECT_TRUE(fila->eof());
            QString base = indicativo, barra;
            paises::SeparaIndicativoBarra(base, barra);
            EXPECT_EQ(libro.estaciones->scalar(QStringLiteral("SELECT COUNT(*) FROM Estaciones WHERE Indicativo = ?"),
                                               {base}).toLongLong(),
                      1);
            ASSERT_GT(n, 0);
            EXPECT_EQ(libro.Marca(dxcc, paises::CampoMarca(n, clase)), QStringLiteral("T")) << dxcc.toStdString();
        }
        EXPECT_GE(Cuenta(QStringLiteral("SELECT UltimoQso FROM Control")),
                  Cuenta(QStringLiteral("SELECT max(NumeroQso) FROM LibroRidedir")));
        for (const QString& ruta : {libro.rutaLibro, libro.rutaPaises, libro.rutaEstaciones, libro.rutaDiplomas}) {
            QString informe;
            EXPECT_TRUE(db::Database::open(ruta)->integrityCheck(&informe)) << informe.toStdString();
        }
    }

};

TEST_F(DosProgramas, GrabanALaVezYNadaSePierdeNiQuedaAMedias) {
    ui::BoxScript guion;
    OtroPrograma otro(Carpeta(), QStringLiteral("H"), 40, 0, 40);
    ASSERT_TRUE(otro.Espera(QStringLiteral("LISTO"))) << otro.lineas.join(u'|').toStdString();
    QStringList propios;
    std::mt19937 azar(12345);
    for (int i = 0; i < 10; ++i) {
        const QString indicativo = QStringLiteral("EA4W%1%2").arg(QChar(u'A' + i)).arg(QChar(u'A' + i));
        Teclea(indicativo);
        Tecla(Qt::Key_F12);
        ASSERT_TRUE(guion.texts().isEmpty()) << guion.texts().join(u'|').toStdString();
        propios << indicativo;
        QTest::qWait(std::uniform_int_distribution<int>(0, 60)(azar));
    }
    EXPECT_EQ(qso::Sesion().TotalQsosSesion, 10);
    ASSERT_EQ(otro.Termina(), 0) << otro.lineas.join(u'|').toStdString();
    ASSERT_EQ(otro.Grabados().size(), 40);
    CompruebaLibro(propios + otro.Grabados());
}

TEST_F(DosProgramas, MientrasElOtroRetieneSuGrabacionLaVentanaEspera) {
    ui::BoxScript guion;
    Teclea(QStringLiteral("EA4WAA"));
    OtroPrograma otro(Carpeta(), QStringLiteral("R"), 1, 2500, 0);
    ASSERT_TRUE(otro.Espera(QStringLiteral("RETENIDO"))) << otro.lineas.join(u'|').toStdString();
    // The save waits for the other's commit, well inside the busy time-out.
    Tecla(Qt::Key_F12);
    EXPECT_TRUE(guion.texts().isEmpty()) << guion.texts().join(u'|').toStdString();
    EXPECT_EQ(qso::Sesion().TotalQsosSesion, 1);
    ASSERT_EQ(otro.Termina(), 0) << otro.lineas.join(u'|').toStdString();
    CompruebaLibro(QStringList{QStringLiteral("EA4WAA")} + otro.Grabados());
    // Committed after the other's: it waited rather than going first.
    EXPECT_GT(Cuenta(QStringLiteral("SELECT rowid FROM LibroRidedir WHERE Indicativo = 'EA4WAA'")),
              Cuenta(QStringLiteral("SELECT rowid FROM LibroRidedir WHERE Indicativo = ?"), {otro.Grabados().value(0)}));
}

TEST_F(DosProgramas, PasadaLaEsperaLaGrabacionLoDiceYNoEscribeNada) {
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok);
    Teclea(QStringLiteral("EA4WAA"));
    const QString antes = libro.Volcado();
    // The window's connection waits 2 s here instead of the 10 s every
    // connection gets (checked in the db tests): the same path, sooner.
    const int espera = 2000;
    libro.libro->execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(espera));
    ASSERT_EQ(libro.libro->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), espera);
    OtroPrograma otro(Carpeta(), QStringLiteral("T"), 1, espera + 3000, 0);
    ASSERT_TRUE(otro.Espera(QStringLiteral("RETENIDO"))) << otro.lineas.join(u'|').toStdString();
    Tecla(Qt::Key_F12);
    ASSERT_EQ(guion.texts(),
              QStringList{QStringLiteral("No se ha podido grabar el QSO. No se ha guardado ningún dato.\r\n\r\n"
                                         "La base de datos está bloqueada por otro usuario; inténtelo de nuevo más "
                                         "tarde.")});
    EXPECT_EQ(libro.Volcado(), antes);
    EXPECT_EQ(qso::Sesion().TotalQsosSesion, 0);
    // The line is still there: once the other has finished, it saves.
    ASSERT_EQ(otro.Termina(), 0) << otro.lineas.join(u'|').toStdString();
    Tecla(Qt::Key_F12);
    EXPECT_EQ(guion.texts().size(), 1) << guion.texts().join(u'|').toStdString();
    EXPECT_EQ(qso::Sesion().TotalQsosSesion, 1);
    CompruebaLibro(QStringList{QStringLiteral("EA4WAA")} + otro.Grabados());
}

}  // namespace prueba_dos_programas
