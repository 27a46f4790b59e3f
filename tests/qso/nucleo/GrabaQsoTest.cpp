#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "LibroPrueba.h"
#include "VentanaQsoPrueba.h"
#include "awards/nucleo/PasosDiplomas.h"
#include "countries/FAltaPais.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/GrabaQso.h"
#include "qso/nucleo/ReferenciasDiploma.h"
#include "qso/nucleo/Satelites.h"
#include "support/Ventana.h"

using namespace bv;
using namespace bv::qso;
using ui::Answer;
using ui::BoxScript;

namespace {

// Runs `accion` on the next modal dialog of type D once it is shown.
template <class D>
void AlAbrir(std::function<void(D&)> accion) {
    bv::test::AlAbrirse<D>(std::move(accion));
}

class GrabacionQso : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        PreparaQso(ventana, QStringLiteral("1"), QStringLiteral("EA4ABC/P"));
    }

    void PreparaQso(test::VentanaQsoPrueba& v, const QString& numero, const QString& indicativo) {
        for (int i = 0; i < kCajasQso; ++i) v.PonTextoCaja(i, QString());
        v.PonTextoCaja(0, numero);
        v.PonTextoCaja(1, QStringLiteral("FIJA"));
        v.PonTextoCaja(2, QStringLiteral("05-03-2024"));
        v.PonTextoCaja(3, QStringLiteral("1230"));
        v.PonTextoCaja(4, indicativo);
        v.PonTextoCaja(9, QStringLiteral("14"));
        v.PonTextoCaja(10, QStringLiteral("SSB"));
        v.PonTextoCaja(13, QStringLiteral("SB"));
        v.PonTextoCaja(38, QStringLiteral("EA4ZZZ"));
        v.PonTextoCaja(46, QStringLiteral("14200.7"));
        // The country panel as the window shows it for the callsign.
        libro.paises.BuscaPaisIndicativo(indicativo);
        const paises::PaisDxcc* p = libro.paises.TablaDxcc();
        v.PonTextoPanelPais(VentanaQso::CajaPais::Prefijo, p ? p->Dxcc : QString());
        v.PonTextoPanelPais(VentanaQso::CajaPais::Continente, p ? p->Continente : QString());
        v.PonTextoPanelPais(VentanaQso::CajaPais::Waz, p ? p->Waz : QString());
        v.PonTextoPanelPais(VentanaQso::CajaPais::Itu, p ? p->Itu : QString());
        QString base = indicativo;
        if (base.contains(QLatin1Char('/'))) base = base.left(base.indexOf(QLatin1Char('/')));
        for (int i = 0; i < 14; ++i) v.PonTextoEstacion(i, QString());
        v.PonTextoEstacion(0, base);
        v.PonTextoEstacion(1, QStringLiteral("PEPE"));
        v.PonTextoEstacion(4, QStringLiteral("TOWN"));
        v.PonTextoEstacion(12, QStringLiteral("28001"));
    }

    bool Graba(test::VentanaQsoPrueba& v) { return GrabaQsoNuevo(v, libro.contexto, estado); }
    bool Graba() { return Graba(ventana); }

    std::unique_ptr<db::Recordset> FilaQso(int numero) {
        auto rs = libro.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = ?"),
                                             db::RecordsetType::Dynaset, {numero});
        return rs;
    }

    qint64 NumeroFilas(db::Database& base, const char* tabla) {
        return base.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toLongLong();
    }

    test::LibroPrueba libro;
    test::VentanaQsoPrueba ventana;
    EstadoQso estado;
};

TEST_F(GrabacionQso, NuevoQsoConSuPatronDeNulosYTextosVacios) {
    BoxScript guion;
    ASSERT_TRUE(Graba());
    EXPECT_TRUE(guion.boxes().isEmpty()) << guion.texts().join(" / ").toStdString();

    auto fila = FilaQso(1);
    ASSERT_FALSE(fila->eof());
    // Positional texts and dates: Null when empty; numbers: 0; by-name columns: "".
    const QStringList nulos = {"Operador",
                               "Provincia",
                               "Poblacion",
                               "CodigoMunicipio",
                               "RsEnviado",
                               "RsRecibido",
                               "Potencia",
                               "Concurso",
                               "Edicion",
                               "LiteralRecibido",
                               "QraLocatorRecibido",
                               "LiteralEnviado",
                               "QraLocatorEnviado",
                               "Duplicado",
                               "FechaEnvioQsl",
                               "FechaReciboQsl",
                               "QslManager",
                               "Notas",
                               "MultPais",
                               "MultPrefijo",
                               "MultZona",
                               "MultProvincia",
                               "MarcaMultNuevo",
                               "MultAdicional",
                               "Pueblo",
                               "Satelite",
                               "EntradaSat",
                               "SalidaSat",
                               "Minutos"};
    for (const QString& c : nulos) EXPECT_TRUE(fila->value(c).isNull()) << c.toStdString();
    for (const char* c : {"NumeralRecibido", "NumeralEnviado", "PuntosEnviados", "PuntosRecibidos",
                          "Multiplicador", "KmDistancia"}) {
        EXPECT_FALSE(fila->value(QLatin1String(c)).isNull()) << c;
        EXPECT_EQ(fila->value(QLatin1String(c)).toDouble(), 0.0) << c;
    }
    for (const char* c : {"QSLViaRecibida", "Diploma2", "LiteralRecibido2", "NombreRef2", "Diploma3",
                          "LiteralRecibido3", "NombreRef3"}) {
        EXPECT_FALSE(fila->value(QLatin1String(c)).isNull()) << c;
        EXPECT_EQ(fila->text(QLatin1String(c)), "") << c;
    }
    EXPECT_EQ(fila->text("Indicativo"), "EA4ABC");
    EXPECT_EQ(fila->text("Barra"), "/P");
    EXPECT_EQ(fila->text("HoraQso"), "12:30");
    EXPECT_EQ(fila->text("QsoVia"), "N");
    EXPECT_EQ(fila->text("Frecuencia"), "14200");
    EXPECT_EQ(fila->value("FechaQso").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(fila->text("Dxcc"), "EA");
    EXPECT_EQ(fila->text("Continente"), "EU");
    EXPECT_EQ(fila->text("Waz"), "14");
    EXPECT_EQ(fila->text("Itu"), "37");
    EXPECT_EQ(fila->text("IndicativoPropio"), "EA4ZZZ");

    // The boxes show what was stored.
    EXPECT_EQ(ventana.TextoCaja(4), "EA4ABC");
    EXPECT_EQ(ventana.TextoCaja(3), "12:30");
    EXPECT_EQ(ventana.TextoCaja(14), "N");
    EXPECT_EQ(ventana.TextoCaja(33), "EA");
    EXPECT_EQ(ventana.TextoCaja(46), "14200");
    EXPECT_EQ(ventana.TextoEstacion(7), "España");
    EXPECT_EQ(estado.EstadoEntrada, "");
    EXPECT_EQ(ventana.estadisticas, QStringList{"EA4ABC"});
    EXPECT_EQ(ventana.distancias, QStringList{"/P"});

    // Band "14" is the fifth band label; SSB is phone.
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "T");
    EXPECT_EQ(libro.Marca("EA", "Banda5Cw"), "");

    auto estacion =
        libro.estaciones->openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(estacion->eof());
    EXPECT_EQ(estacion->text("Indicativo"), "EA4ABC");
    EXPECT_EQ(estacion->text("Operador"), "PEPE");
    EXPECT_EQ(estacion->text("Codigo_Postal"), "28001-TOWN");
    EXPECT_EQ(estacion->text("Pais"), "España");
    // An empty box of the card is the zero-length text, the directory's one rule.
    EXPECT_FALSE(estacion->value("Direccion").isNull());
    EXPECT_EQ(estacion->text("Direccion"), "");

    auto control = libro.libro->openRecordset(QStringLiteral("Control"), db::RecordsetType::Snapshot);
    EXPECT_EQ(control->value("UltimoQso").toLongLong(), 1);
    EXPECT_EQ(control->value("UltimaQsl").toLongLong(), 401);
}

TEST_F(GrabacionQso, QslRecibidaConfirmaYUnaConfirmacionNoBaja) {
    ventana.PonTextoCaja(29, QStringLiteral("10-03-2024"));
    ASSERT_TRUE(Graba());
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
    PreparaQso(ventana, QStringLiteral("2"), QStringLiteral("EA4XYZ"));
    ASSERT_TRUE(Graba());
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
}

TEST_F(GrabacionQso, UltimoQsoNoRetrocede) {
    ventana.PonTextoCaja(0, QStringLiteral("50"));
    ASSERT_TRUE(Graba());
    PreparaQso(ventana, QStringLiteral("7"), QStringLiteral("EA4XYZ"));
    ASSERT_TRUE(Graba());
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong(), 50);
}

// Another program saved under the number the window proposed: the QSO
// takes the next free one and its box shows it; a number nobody has, even
// below the counter, is kept.
TEST_F(GrabacionQso, UnNumeroYaTomadoPasaAlSiguienteLibre) {
    BoxScript guion;
    ventana.PonTextoCaja(0, QStringLiteral("5"));
    ASSERT_TRUE(Graba());
    test::VentanaQsoPrueba otra;
    PreparaQso(otra, QStringLiteral("5"), QStringLiteral("F5ABC"));
    ASSERT_TRUE(Graba(otra));
    EXPECT_EQ(otra.TextoCaja(0), QStringLiteral("6"));
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT Indicativo FROM LibroRidedir WHERE NumeroQso = 6")).toString(),
              QStringLiteral("F5ABC"));
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong(), 6);
    // Past the counter too: a number written without it.
    libro.libro->execute(QStringLiteral("UPDATE LibroRidedir SET NumeroQso = 9 WHERE NumeroQso = 6"));
    PreparaQso(otra, QStringLiteral("5"), QStringLiteral("DL1ABC"));
    ASSERT_TRUE(Graba(otra));
    EXPECT_EQ(otra.TextoCaja(0), QStringLiteral("10"));
    PreparaQso(otra, QStringLiteral("3"), QStringLiteral("G4ABC"));
    ASSERT_TRUE(Graba(otra));
    EXPECT_EQ(otra.TextoCaja(0), QStringLiteral("3"));
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT count(DISTINCT NumeroQso) FROM LibroRidedir")).toLongLong(), 4);
    EXPECT_TRUE(guion.texts().isEmpty()) << guion.texts().join(" / ").toStdString();
}

TEST_F(GrabacionQso, UnRechazoNoEscribeNada) {
    const struct {
        const char* nombre;
        int caja;
        const char* texto;
        int foco;
    } casos[] = {
        {"locator propio", 22, "in80", 22},
        {"locator del corresponsal", 19, "XX", 19},
        {"fecha", 2, "32-13-2024", 2},
    };
    for (const auto& c : casos) {
        test::VentanaQsoPrueba v;
        PreparaQso(v, QStringLiteral("1"), QStringLiteral("EA4ABC"));
        if (c.caja == 19) v.PonTextoCaja(22, QStringLiteral("IN80DK"));
        v.PonTextoCaja(c.caja, QString::fromLatin1(c.texto));
        const QString antes = libro.Volcado();
        BoxScript guion;
        EXPECT_FALSE(Graba(v)) << c.nombre;
        EXPECT_EQ(v.foco, c.foco) << c.nombre;
        EXPECT_EQ(guion.boxes().size(), 1) << c.nombre;
        EXPECT_EQ(libro.Volcado(), antes) << c.nombre;
    }
}

// Another program holding the logbook locked: a connection of its own in an
// exclusive transaction, which readers wait for too.
class Bloqueo {
public:
    explicit Bloqueo(const QString& fichero) {
        sqlite3_open(fichero.toUtf8().constData(), &otro_);
        activo = sqlite3_exec(otro_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Bloqueo() {
        sqlite3_exec(otro_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(otro_);
    }
    bool activo = false;

private:
    sqlite3* otro_ = nullptr;
};

// The lock met at the save's first check (the table's layout, read before
// anything else) refuses the save with its message, as a lock met later
// does; the save goes through once the lock is gone.
void EsperaRechazoPorBloqueo(const BoxScript& guion, const test::VentanaQsoPrueba& v) {
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith("No se ha podido grabar el QSO. No se ha guardado ningún dato."));
    EXPECT_TRUE(guion.boxes()[0].text.contains("bloqueada por otro usuario")) << guion.boxes()[0].text.toStdString();
    EXPECT_EQ(v.foco, 4);
}

TEST_F(GrabacionQso, UnBloqueoEnLaPrimeraComprobacionRechazaConSuMensaje) {
    // The busy wait shortened for the test; the save's own is ten seconds.
    sqlite3_busy_timeout(libro.libro->handle(), 50);
    const QString antes = libro.Volcado();
    {
        Bloqueo bloqueo(libro.libro->path());
        ASSERT_TRUE(bloqueo.activo);
        BoxScript guion;
        EXPECT_FALSE(Graba());
        EsperaRechazoPorBloqueo(guion, ventana);
    }
    EXPECT_EQ(libro.Volcado(), antes);
    BoxScript guion;
    EXPECT_TRUE(Graba());
    EXPECT_TRUE(guion.boxes().isEmpty());
}

TEST_F(GrabacionQso, SinLocatorPropioLaDistanciaEsCero) {
    ventana.PonTextoCaja(19, QStringLiteral("zz"));
    ASSERT_TRUE(Graba());
    EXPECT_EQ(FilaQso(1)->value("KmDistancia").toDouble(), 0.0);
    PreparaQso(ventana, QStringLiteral("2"), QStringLiteral("EA4XYZ"));
    ventana.PonTextoCaja(22, QStringLiteral("IN80DK"));
    ventana.PonTextoCaja(19, QStringLiteral("JN11CJ"));
    ASSERT_TRUE(Graba());
    EXPECT_EQ(FilaQso(2)->value("KmDistancia").toDouble(), 508.0);
    EXPECT_EQ(ventana.TextoCaja(32), "508");
}

TEST_F(GrabacionQso, UnFalloDeLaBaseNoDejaNadaAMedias) {
    // The station directory refuses its row after the QSO row and the marks
    // were written: nothing of it may stay.
    libro.estaciones->dropTable(QStringLiteral("Estaciones"));
    ventana.PonTextoCaja(14, QStringLiteral("MS"));
    const QString antes = libro.Volcado();
    BoxScript guion;
    EXPECT_FALSE(Graba());
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_EQ(libro.Volcado(), antes);
    EXPECT_FALSE(Selectores().ModosPropagacionDisponibles[10] == "MS");
}

TEST_F(GrabacionQso, UnFalloTrasElDialogoDePaisNoDejaElPais) {
    // The country accepted in the dialog is written with the QSO: a failing
    // save leaves neither, and its message says so.
    libro.estaciones->dropTable(QStringLiteral("Estaciones"));
    PreparaQso(ventana, QStringLiteral("1"), QStringLiteral("Q0QQ"));
    AlAbrir<paises::FAltaPais>([](paises::FAltaPais& d) {
        d.Prefijo->setText("Q0");
        d.Pais->setText("QUIMERA");
        d.Dxcc->setText("Q0");
        d.Continente->setText("EU");
        d.Waz->setText("14");
        d.Itu->setText("27");
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    });
    const QString antes = libro.Volcado();
    BoxScript guion;
    EXPECT_FALSE(Graba());
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_TRUE(guion.boxes()[0].text.startsWith(
        "No se ha podido grabar el QSO. No se ha guardado ningún dato.\r\n\r\n"));
    EXPECT_TRUE(guion.boxes()[0].text.contains("Estaciones")) << guion.boxes()[0].text.toStdString();
    EXPECT_EQ(libro.Volcado(), antes);
    EXPECT_EQ(ventana.TextoPanelPais(VentanaQso::CajaPais::Prefijo), "");
    libro.paises.BuscaPaisIndicativo(u"Q0QQ");
    EXPECT_FALSE(libro.paises.PaisEncontrado);
}

TEST_F(GrabacionQso, PaisDesconocidoNoAnadido) {
    PreparaQso(ventana, QStringLiteral("1"), QStringLiteral("Q0QQ"));
    ASSERT_EQ(ventana.TextoPanelPais(VentanaQso::CajaPais::Prefijo), "");
    ventana.PonTextoPanelPais(VentanaQso::CajaPais::Prefijo, QStringLiteral("Q0"));
    const QString marcasAntes = libro.paises.BasePaisesAbierta()
                                    ->scalar(QStringLiteral("SELECT group_concat(Banda5Fonia) FROM Dxcc"))
                                    .toString();
    bool visto = false;
    AlAbrir<paises::FAltaPais>([&](paises::FAltaPais& d) {
        visto = true;
        EXPECT_EQ(d.Estacion->text(), "Q0QQ");
        QTest::mouseClick(d.Cancelar, Qt::LeftButton);
    });
    ASSERT_TRUE(Graba());
    EXPECT_TRUE(visto);
    auto fila = FilaQso(1);
    EXPECT_EQ(fila->text("Dxcc"), "Q0");
    for (const char* c : {"Continente", "Waz", "Itu", "IndicativoPropio"})
        EXPECT_TRUE(fila->value(QLatin1String(c)).isNull()) << c;
    EXPECT_EQ(libro.paises.BasePaisesAbierta()
                  ->scalar(QStringLiteral("SELECT group_concat(Banda5Fonia) FROM Dxcc"))
                  .toString(),
              marcasAntes);
}

TEST_F(GrabacionQso, PaisAnadidoEnElDialogoLlevaSusMarcas) {
    PreparaQso(ventana, QStringLiteral("1"), QStringLiteral("Q0QQ"));
    AlAbrir<paises::FAltaPais>([](paises::FAltaPais& d) {
        d.Prefijo->setText("Q0");
        d.Pais->setText("QUIMERA");
        d.Dxcc->setText("Q0");
        d.Continente->setText("EU");
        d.Waz->setText("14");
        d.Itu->setText("27");
        QTest::mouseClick(d.Aceptar, Qt::LeftButton);
    });
    BoxScript guion;
    ASSERT_TRUE(Graba());
    EXPECT_EQ(guion.texts(), QStringList{"El nuevo Prefijo o nuevo Pais han sido dados de alta "});
    auto fila = FilaQso(1);
    EXPECT_EQ(fila->text("Dxcc"), "Q0");
    EXPECT_EQ(fila->text("Continente"), "EU");
    EXPECT_EQ(fila->text("IndicativoPropio"), "EA4ZZZ");
    EXPECT_EQ(ventana.TextoPanelPais(VentanaQso::CajaPais::Prefijo), "Q0");
    EXPECT_EQ(libro.Marca("Q0", "Banda5Fonia"), "T");
    EXPECT_EQ(libro.Marca("Q0", "Usuario"), "U");
}

TEST_F(GrabacionQso, ViaNuevaYSatelite) {
    ventana.PonTextoCaja(14, QStringLiteral("MS"));
    ASSERT_TRUE(Graba());
    EXPECT_EQ(
        libro.libro
            ->scalar(QStringLiteral("SELECT count(*) FROM ModoPropagacion WHERE ModoPropagacion = 'MS'"))
            .toLongLong(),
        1);
    ventana.listas.clear();
    PreparaQso(ventana, QStringLiteral("2"), QStringLiteral("EA4XYZ"));
    ventana.PonTextoCaja(14, QStringLiteral("TEP"));
    ASSERT_TRUE(Graba());
    EXPECT_TRUE(ventana.listas[9].contains("TEP"));
    EXPECT_EQ(NumeroFilas(*libro.libro, "ModoPropagacion"), 11);

    PreparaQso(ventana, QStringLiteral("3"), QStringLiteral("EA4XYZ"));
    estado.ViaQsoActual = QStringLiteral("SAT");
    ventana.PonTextoCaja(9, QStringLiteral("432"));
    ventana.PonTextoCaja(10, QStringLiteral("FM"));
    ventana.PonTextoCaja(14, QStringLiteral("SAT"));
    ventana.PonTextoCaja(35, QStringLiteral("QO-100"));
    ventana.PonTextoCaja(37, QStringLiteral("144"));
    ventana.PonTextoCaja(46, QString());
    BoxScript guion;
    ASSERT_TRUE(Graba()) << guion.texts().join(" / ").toStdString();
    auto sat = libro.libro->openRecordset(QStringLiteral("SELECT * FROM Satelites WHERE Satelite = 'QO-100'"),
                                          db::RecordsetType::Snapshot);
    ASSERT_FALSE(sat->eof());
    EXPECT_EQ(sat->text("Modo"), "FM");
    EXPECT_EQ(sat->text("BandaBajada"), "144");
    EXPECT_TRUE(ventana.listas[10].contains("QO-100"));
    EXPECT_EQ(FilaQso(3)->text("Frecuencia"), "");
}

TEST_F(GrabacionQso, ReferenciaNoListadaSeDaDeAlta) {
    ventana.PonTextoCaja(16, QStringLiteral("DME"));
    ventana.PonTextoCaja(18, QStringLiteral("DME-28001"));
    ventana.PonTextoCaja(31, QStringLiteral("ALCALA"));
    BoxScript guion;
    ASSERT_TRUE(Graba()) << guion.texts().join(" / ").toStdString();
    auto d = db::Database::open(libro.rutaDiplomas);
    EXPECT_EQ(
        d->scalar(QStringLiteral("SELECT Entidad FROM RefValidas WHERE Referencia = '28001'")).toString(),
        "ALCALA");
}

// Once the awards program has started on the awards file, that file holds
// its scratch tables, one named like the logbook's: a QSO with a reference
// and a new entity name still write both files, each in one commit.
TEST_F(GrabacionQso, ConLasTablasDeTrabajoDelProgramaDeDiplomasGrabaYRenombraLaReferencia) {
    diplomas::CreaTablaLibroTemporal(libro.rutaDiplomas, libro.rutaLibro);
    diplomas::CreaTablaLibroPaises(libro.rutaDiplomas, libro.rutaLibro);
    diplomas::CreaTablaLibroProvincias(libro.rutaDiplomas, libro.rutaLibro);
    ventana.PonTextoCaja(16, QStringLiteral("DME"));
    ventana.PonTextoCaja(18, QStringLiteral("DME-28001"));
    ventana.PonTextoCaja(31, QStringLiteral("ALCALA"));
    BoxScript guion;
    ASSERT_TRUE(Graba()) << guion.texts().join(" / ").toStdString();
    auto d = db::Database::open(libro.rutaDiplomas);
    auto entidad = [&] {
        return d->scalar(QStringLiteral("SELECT Entidad FROM RefValidas WHERE Referencia = '28001'")).toString();
    };
    EXPECT_EQ(entidad(), "ALCALA");
    const qint32 numero =
        d->scalar(QStringLiteral("SELECT NumeroDiploma FROM RefValidas WHERE Referencia = '28001'")).toInt();
    ASSERT_GT(numero, 0);
    EXPECT_EQ(FilaQso(1)->text("LiteralRecibido"), "DME-28001");
    const QString notas = FilaQso(1)->text("Notas");

    // A failing commit leaves both files as they were.
    db::testing::failNextCommit();
    EXPECT_THROW(CambiaEntidadReferencia(libro.rutaDiplomas, *libro.libro, QStringLiteral("DME-28001"),
                                         QStringLiteral("OTRA"), numero),
                 db::DbError);
    EXPECT_EQ(entidad(), "ALCALA");
    EXPECT_EQ(FilaQso(1)->text("Notas"), notas);

    CambiaEntidadReferencia(libro.rutaDiplomas, *libro.libro, QStringLiteral("DME-28001"),
                            QStringLiteral("ALCALA H"), numero);
    EXPECT_EQ(entidad(), "ALCALA H");
    EXPECT_EQ(FilaQso(1)->text("Notas"), "ALCALA H");
    // The awards program's copy of the logbook table got nothing.
    EXPECT_EQ(NumeroFilas(*d, "LibroRidedir"), 0);
    EXPECT_EQ(NumeroFilas(*d, "LibroPaises"), 0);
}

TEST_F(GrabacionQso, VentanaDeConcursoEscribeSusMultiplicadores) {
    test::VentanaQsoPrueba concurso(QStringLiteral("FLogConcurso2"));
    PreparaQso(concurso, QStringLiteral("1"), QStringLiteral("EA4ABC"));
    estado.ValoresCampos[col::MultPais] = QStringLiteral("EA");
    estado.ValoresCampos[col::MultZona] = QStringLiteral("");
    ASSERT_TRUE(Graba(concurso));
    auto fila = FilaQso(1);
    EXPECT_EQ(fila->text("MultPais"), "EA");
    EXPECT_TRUE(fila->value("MultZona").isNull());
    EXPECT_TRUE(concurso.estadisticas.isEmpty());

    // A refusal shows the entry boxes of a contest window first.
    concurso.datosQsosVisible = false;
    concurso.PonTextoCaja(22, QStringLiteral("bad"));
    BoxScript guion;
    EXPECT_FALSE(Graba(concurso));
    EXPECT_TRUE(concurso.datosQsosVisible);
    EXPECT_EQ(estado.ZonaEntrada, "QSO");
}

// --- modifications and deletions ---

class CambioQso : public GrabacionQso {
protected:
    void SetUp() override {
        GrabacionQso::SetUp();
        if (IsSkipped()) return;
        // Two QSOs with EA on 14 SSB, the first confirmed.
        ventana.PonTextoCaja(29, QStringLiteral("10-03-2024"));
        ASSERT_TRUE(Graba());
        PreparaQso(ventana, QStringLiteral("2"), QStringLiteral("EA4XYZ"));
        ASSERT_TRUE(Graba());
        ASSERT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
    }

    // The window loaded with a stored QSO, as the logbook window shows it.
    void Carga(int numero) {
        auto fila = FilaQso(numero);
        for (int caja = 0; caja < kCajasQso; ++caja) {
            const QVariant v = fila->value(ColumnaDeCaja(caja));
            QString t = v.isNull() ? QString() : v.toString();
            if (v.typeId() == QMetaType::QDateTime) t = v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
            ventana.PonTextoCaja(caja, t);
        }
        ventana.PonTextoCaja(4, fila->text("Indicativo") + fila->text("Barra"));
    }

    bool Modifica(int numero) {
        auto fila = FilaQso(numero);
        return GrabaQsoModificado(ventana, *fila, libro.contexto, estado);
    }

    void Lista(int numero) {
        auto d = db::Database::open(libro.rutaDiplomas);
        d->execute(QStringLiteral("INSERT INTO ListaLog (NumeroQso) VALUES (?)"), {numero});
    }
};

TEST_F(CambioQso, QsoDeUnaListaRespondidoNoNoEscribeNada) {
    Lista(1);
    Lista(1);
    Carga(1);
    ventana.PonTextoCaja(31, QStringLiteral("CAMBIADO"));
    ventana.PonTextoCaja(29, QString());
    const QString antes = libro.Volcado();
    BoxScript guion;
    guion.answer(Answer::No);
    EXPECT_FALSE(Modifica(1));
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "¡ Advertencia !");
    EXPECT_EQ(guion.boxes()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(guion.boxes()[0].text.contains("¿De verdad quiere modificar este QSO?."));
    EXPECT_EQ(ventana.foco, 4);
    EXPECT_EQ(libro.Volcado(), antes);
}

TEST_F(CambioQso, QsoDeUnaListaRespondidoSiSeGrabaYLaListaSigue) {
    Lista(1);
    Carga(1);
    ventana.PonTextoCaja(31, QStringLiteral("CAMBIADO"));
    BoxScript guion;
    guion.answer(Answer::Yes);
    ASSERT_TRUE(Modifica(1));
    EXPECT_EQ(FilaQso(1)->text("Notas"), "CAMBIADO");
    auto d = db::Database::open(libro.rutaDiplomas);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM ListaLog")).toLongLong(), 1);
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
}

TEST_F(CambioQso, UnBloqueoEnLaPrimeraComprobacionRechazaLaModificacion) {
    Carga(2);
    ventana.PonTextoCaja(31, QStringLiteral("CAMBIADO"));
    auto fila = FilaQso(2);
    sqlite3_busy_timeout(libro.libro->handle(), 50);
    {
        Bloqueo bloqueo(libro.libro->path());
        ASSERT_TRUE(bloqueo.activo);
        BoxScript guion;
        EXPECT_FALSE(GrabaQsoModificado(ventana, *fila, libro.contexto, estado));
        EsperaRechazoPorBloqueo(guion, ventana);
    }
    EXPECT_NE(FilaQso(2)->text("Notas"), "CAMBIADO");
}

TEST_F(CambioQso, QuitarLaQslRebajaAWorked) {
    Carga(1);
    ventana.PonTextoCaja(29, QString());
    ASSERT_TRUE(Modifica(1));
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "T");
    EXPECT_TRUE(FilaQso(1)->value("FechaReciboQsl").isNull());
}

TEST_F(CambioQso, CambioDeModoDentroDeLaClaseMantieneLaConfirmacion) {
    // The recheck compares classes: the confirmed QSO moved to USB is still phone.
    Carga(1);
    ventana.PonTextoCaja(10, QStringLiteral("USB"));
    ASSERT_TRUE(Modifica(1));
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
}

TEST_F(CambioQso, CambioDeIndicativoRevisaElPaisAnterior) {
    // Both EA QSOs move to France: EA keeps no QSO on 14 phone.
    Carga(2);
    ventana.PonTextoCaja(4, QStringLiteral("F5AAA"));
    ventana.PonTextoPanelPais(VentanaQso::CajaPais::Prefijo, QStringLiteral("F"));
    ASSERT_TRUE(Modifica(2));
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
    EXPECT_EQ(libro.Marca("F", "Banda5Fonia"), "T");
    Carga(1);
    ventana.PonTextoCaja(4, QStringLiteral("F5BBB"));
    ventana.PonTextoPanelPais(VentanaQso::CajaPais::Prefijo, QStringLiteral("F"));
    ASSERT_TRUE(Modifica(1));
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "");
    EXPECT_EQ(libro.Marca("F", "Banda5Fonia"), "C");
    EXPECT_EQ(FilaQso(1)->text("Dxcc"), "F");
}

TEST_F(CambioQso, CambioDeBandaRevisaLaBandaAnterior) {
    Carga(1);
    ventana.PonTextoCaja(9, QStringLiteral("7"));
    ventana.PonTextoCaja(46, QString());
    ASSERT_TRUE(Modifica(1));
    EXPECT_EQ(libro.Marca("EA", "Banda3Fonia"), "C");
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "T");
}

TEST_F(CambioQso, UnaModificacionNoTocaLosMultiplicadoresNiControl) {
    libro.libro->execute(QStringLiteral("UPDATE LibroRidedir SET MultPais = 'X' WHERE NumeroQso = 1"));
    const qint64 ultimo = libro.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong();
    Carga(1);
    ventana.PonTextoCaja(0, QStringLiteral("1"));
    ASSERT_TRUE(Modifica(1));
    EXPECT_EQ(FilaQso(1)->text("MultPais"), "X");
    EXPECT_EQ(libro.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong(), ultimo);
}

TEST_F(CambioQso, RenombrarLaEntidadDeUnaReferenciaListada) {
    PreparaQso(ventana, QStringLiteral("3"), QStringLiteral("EA4QQQ"));
    ventana.PonTextoCaja(16, QStringLiteral("DME"));
    ventana.PonTextoCaja(18, QStringLiteral("DME-28079"));
    ventana.PonTextoCaja(31, QStringLiteral("OTRO"));
    ASSERT_TRUE(Graba());
    EXPECT_EQ(FilaQso(3)->text("Notas"), "MADRID");  // the listed name replaces the typed one
    Carga(3);
    ventana.PonTextoCaja(31, QStringLiteral("MADRID CAPITAL"));
    ASSERT_TRUE(Modifica(3));
    auto d = db::Database::open(libro.rutaDiplomas);
    EXPECT_EQ(
        d->scalar(QStringLiteral("SELECT Entidad FROM RefValidas WHERE Referencia = '28079'")).toString(),
        "MADRID CAPITAL");
    EXPECT_EQ(FilaQso(3)->text("Notas"), "MADRID CAPITAL");
}

TEST_F(CambioQso, BorrarRevisaLasMarcas) {
    BoxScript guion;
    {
        auto confirmado = FilaQso(1);
        ASSERT_TRUE(BorraQsoLibro(*confirmado, libro.contexto));
    }
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "T");
    {
        auto ultimo = FilaQso(2);
        ASSERT_TRUE(BorraQsoLibro(*ultimo, libro.contexto));
    }
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "");
    EXPECT_TRUE(guion.boxes().isEmpty());
}

TEST_F(CambioQso, BorrarElNoConfirmadoDejaLaConfirmacion) {
    auto fila = FilaQso(2);
    ASSERT_TRUE(BorraQsoLibro(*fila, libro.contexto));
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
}

TEST_F(CambioQso, BorrarUnQsoListado) {
    Lista(2);
    Lista(2);
    {
        BoxScript guion;
        guion.answer(Answer::No);
        auto fila = FilaQso(2);
        EXPECT_FALSE(BorraQsoLibro(*fila, libro.contexto));
        EXPECT_TRUE(guion.boxes()[0].text.contains("¿De verdad quiere BORRAR este QSO?."));
    }
    EXPECT_FALSE(FilaQso(2)->eof());
    {
        BoxScript guion;
        guion.answer(Answer::Yes);
        auto fila = FilaQso(2);
        EXPECT_TRUE(BorraQsoLibro(*fila, libro.contexto));
        EXPECT_EQ(guion.boxes().size(), 1);
    }
    EXPECT_TRUE(FilaQso(2)->eof());
    auto d = db::Database::open(libro.rutaDiplomas);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM ListaLog")).toLongLong(), 0);
}

TEST(ListaDiploma, MensajeSinBorrarFilas) {
    test::TempFolder carpeta;
    const QString ruta = carpeta.file(QStringLiteral("Diplomas.Mdb"));
    {
        auto d = db::Database::create(ruta);
        d->createTable({QStringLiteral("ListaLog"),
                        {db::FieldDef::of(QStringLiteral("NumeroQso"), db::FieldType::Long)},
                        {}});
        d->execute(QStringLiteral("INSERT INTO ListaLog VALUES (5), (5), (6)"));
    }
    {
        BoxScript guion;
        EXPECT_EQ(VerificaQsoEnListaDiploma(ruta, 9, true), RespuestaListaDiploma::SinLista);
        EXPECT_TRUE(guion.boxes().isEmpty());
    }
    {
        BoxScript guion;
        guion.answer(Answer::Yes);
        EXPECT_EQ(VerificaQsoEnListaDiploma(ruta, QStringLiteral("5"), false), RespuestaListaDiploma::Acepta);
        EXPECT_EQ(
            guion.boxes()[0].text,
            QStringLiteral(".- Este QSO está incluido en una Lista de Diploma o en un Endoso.\n\n.- Su "
                           "modificación implica que el QSO modificado pueda no cumplir con las Bases del "
                           "Diploma.\r\n\r\n  ¿De verdad quiere modificar este QSO?."));
    }
    auto d = db::Database::open(ruta);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM ListaLog")).toLongLong(), 3);
    {
        BoxScript guion;
        guion.answer(Answer::Yes);
        EXPECT_EQ(VerificaQsoEnListaDiploma(ruta, 5, true), RespuestaListaDiploma::Acepta);
        EXPECT_EQ(guion.boxes()[0].text,
                  QStringLiteral(
                      ".- Este QSO está incluido en una Lista de Diploma o en un Endoso.\n\n.- Su borrado "
                      "implica que la lista o endoso quede imcompleta.\r\n\r\n.- Por lo tanto es "
                      "aconsejable revisar las listas o endosos afectados y completarlas manualmente con "
                      "un QSO válido\r\n\r\n.-  ¿De verdad quiere BORRAR este QSO?."));
    }
    // The rows go with the QSO, in the delete's own write.
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT count(*) FROM ListaLog")).toLongLong(), 3);
    {
        BoxScript guion;
        EXPECT_EQ(VerificaQsoEnListaDiploma(carpeta.file("NoEsta.Mdb"), 5, false),
                  RespuestaListaDiploma::Declina);
        EXPECT_EQ(guion.boxes().size(), 1);
    }
}

}  // namespace
