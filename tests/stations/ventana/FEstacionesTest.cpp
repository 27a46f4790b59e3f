// The stations window through its widgets, opened from the main menu on a
// program folder with the shipped logbook and countries templates, a station
// directory and a municipalities database: opening state and keys, query by
// example, browsing and sorting, the station's QSO list and statistics, and
// the card's display and boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "Bv40/RegistraVentanas.h"
#include "LibroPrueba.h"
#include "MunicipiosPrueba.h"
#include "countries/Paises.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "geo/Locator.h"
#include "geo/Municipios.h"
#include "platform/ui/MessageBox.h"
#include "qso/CajasEntrada.h"
#include "qso/Estadistica.h"
#include "qso/RegistroQso.h"
#include "shell/Globales.h"
#include "shell/Ventanas.h"
#include "stations/ventana/FEstaciones.h"
#include "support/TempFolder.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace prueba_festaciones {

using namespace bv;
using estaciones::FEstaciones;
using qso::CeldaLista;
using ui::Answer;
using ui::RecordedBox;

struct Estacion {
    const char* indicativo;
    const char* operador;
    const char* locator;
    const char* pais;
    const char* codigoPostal;
    const char* provincia;
};

// In callsign order: EA3DDD lies beyond "EA1|EA3".
const Estacion kEstaciones[] = {
    {"EA1AAA", "ANA", "IN73AA", "ESPAÑA", "27001-LUGO", "LUGO"},
    {"EA1BBB", "BERTA", "", "ESPAÑA", "", ""},
    {"EA2CCC", "CARLOS", "", "ESPAÑA", "", ""},
    {"EA3DDD", "DIEGO", "", "ESPAÑA", "", ""},
    {"EA4EEE", "MARIA", "", "ESPAÑA", "", ""},
    {"F5ABC", "PIERRE", "", "FRANCIA", "", ""},
    {"G4XYZ", "O'NEILL", "", "ALEMANIA", "", ""},
};

class FEstacionesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro->listo()) GTEST_SKIP() << "templates not built";
        qso::Qso() = {};
        qso::EntradaQso() = {};
        paises::LimpiaCachePrefijo();
        for (const Estacion& e : kEstaciones) AnadeEstacion(e);
        // EA1AAA: 9 QSOs, the third portable, the first with a received locator; EA1BBB: 10.
        for (int i = 1; i <= 19; ++i) {
            const bool aaa = i <= 9;
            libro->libro->execute(
                QStringLiteral(
                    "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, Indicativo, Barra, Banda, "
                    "Modo, QraLocatorRecibido) VALUES (?, ?, '10:00', ?, ?, '14', 'SSB', ?)"),
                {i, QDateTime(QDate(2024, 1, i), QTime(0, 0)),
                 aaa ? QStringLiteral("EA1AAA") : QStringLiteral("EA1BBB"),
                 i == 3 ? QVariant(QStringLiteral("/P")) : QVariant(),
                 i == 1 ? QVariant(QStringLiteral("JN11CJ")) : QVariant()});
        }
        ASSERT_TRUE(test::CopiaPlantillaMunicipios(carpeta.file(QStringLiteral("Municip.mdb"))));
        geo::EstableceRutaBaseMunicipios(carpeta.file(QStringLiteral("Municip.mdb")));
        auto municipios = db::Database::open(carpeta.file(QStringLiteral("Municip.mdb")));
        test::AnadeFilasComunes(*municipios);
        test::AnadeMunicipio(*municipios, QStringLiteral("GETAFE"), QStringLiteral("28065"),
                             QStringLiteral("28"), QStringLiteral("40,3057"), QStringLiteral("-3,7329"));
    }
    void TearDown() override {
        if (ventana) ventana->close();
        (void)QTest::qWaitFor([&] { return ventana.isNull(); }, 2000);
        geo::EstableceRutaBaseMunicipios({});
        shell::BorraVentanas();
    }

    void AnadeEstacion(const Estacion& e, const QString& municipio = {}, const QString& codigo = {}) {
        libro->estaciones->execute(
            QStringLiteral(
                "INSERT INTO Estaciones (Indicativo, Operador, QraLocator, Poblacion, Codigo_Postal, Pais, "
                "Provincia, CodigoMunicipio, NoEnviarQslActivacion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {QString::fromUtf8(e.indicativo), QString::fromUtf8(e.operador), QString::fromUtf8(e.locator),
             municipio, QString::fromUtf8(e.codigoPostal), QString::fromUtf8(e.pais),
             QString::fromUtf8(e.provincia), codigo});
    }

    // Entry 1 of the main menu, as the menu runs it.
    FEstaciones* Abre() {
        auto& g = shell::Shell();
        shell::ReiniciaShell();
        g.BaseLibro = QStringLiteral("LibroDeEA4ZZZ.Mdb");
        g.BasePaises = QStringLiteral("PaisesDeEA4ZZZ.Mdb");
        g.BaseDiplomas = QStringLiteral("DiplomasDeEA4ZZZ.Mdb");
        g.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), g.LongitudEstacionBase,
                                           g.LatitudEstacionBase);
        g.LongitudPropia = g.LongitudEstacionBase;
        g.LatitudPropia = g.LatitudEstacionBase;
        bv40::RegistraVentanas();
        principal.show();
        g.PrimeraActivacionEstaciones = true;
        shell::AbreEntrada(QString::fromLatin1(shell::entrada::FEstaciones), &principal);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FEstaciones*>(w)) ventana = f;
        if (!ventana) return nullptr;
        QApplication::setActiveWindow(ventana);
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
        return ventana;
    }

    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : ventana.data(), k, m);
    }
    void Escribe(int caja, const QString& texto) {
        ventana->Text2(caja)->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(ventana->Text2(caja), texto);
    }
    void Consulta(const std::vector<std::pair<int, QString>>& criterios = {}) {
        Tecla(Qt::Key_F2);
        for (const auto& [caja, texto] : criterios) Escribe(caja, texto);
        Tecla(Qt::Key_F12);
    }
    // The callsigns of the found set, walked with F8 up to its end message.
    QStringList Recorre() {
        QStringList r{ventana->Text2(0)->text()};
        for (int i = 0; i < 20 && ventana->SigReg->isEnabled(); ++i) {
            const int antes = guion.boxes().size();
            guion.answer(Answer::Ok);
            Tecla(Qt::Key_F8);
            if (guion.boxes().size() > antes + 1 &&
                guion.boxes().last().text == QLatin1String("Ha llegado al final de la lista"))
                break;
            r << ventana->Text2(0)->text();
        }
        return r;
    }
    QStringList Numeros() const {
        QStringList r;
        for (int f = 0; f < FEstaciones::kFilas; ++f) r << ventana->TextoCelda(CeldaLista::NumeroQso, f);
        return r;
    }
    int Pitidos() const {
        int n = 0;
        for (const RecordedBox& b : guion.boxes()) n += b.kind == RecordedBox::Kind::Beep;
        return n;
    }
    QWidget* Foco() const { return QApplication::focusWidget(); }
    QWidget* CeldaNumero(int fila) const { return (*ventana->Celdas(CeldaLista::NumeroQso))(fila); }
    int Fondo(int fila) const {
        return CeldaNumero(fila)->palette().color(QPalette::Base) == QColor(255, 255, 0) ? 14 : 15;
    }
    // Activates another window and this one again.
    void Reactiva() {
        QWidget otra;
        otra.show();
        QApplication::setActiveWindow(&otra);
        (void)QTest::qWaitForWindowActive(&otra);
        otra.hide();
        QApplication::setActiveWindow(ventana);
        (void)QTest::qWaitForWindowActive(ventana);
    }

    test::TempFolder carpeta{true};
    std::unique_ptr<test::LibroPrueba> libro = std::make_unique<test::LibroPrueba>(carpeta.path());
    QWidget principal;
    QPointer<FEstaciones> ventana;
    ui::BoxScript guion;
};

TEST_F(FEstacionesTest, SeAbreDesdeElMenuSoloConAltasConsultaYFinYVuelveAlCerrar) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(v->windowTitle(), "Base de Datos de Estaciones");
    EXPECT_FALSE(principal.isVisible());
    EXPECT_FALSE(shell::Shell().PrimeraActivacionEstaciones);
    EXPECT_TRUE(v->AltaReg->isEnabled());
    EXPECT_TRUE(v->ConsultaReg->isEnabled());
    EXPECT_TRUE(v->FinClientes->isVisible());
    for (QPushButton* b :
         {v->ModificarReg, v->BorrarReg, v->Qsl, v->RecibirQsl, v->AntReg, v->SigReg, v->Ordenar, v->Aceptar,
          v->Cancelar, v->Direccion, v->Mapas, v->BaseLocal, v->HamCall})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(v->Cancelar->isVisible());
    EXPECT_EQ(Foco(), CeldaNumero(0));
    EXPECT_EQ(v->ComboOrdenar->count(), 13);
    EXPECT_EQ(v->ComboOrdenar->itemText(7), "Pais");
    EXPECT_EQ(v->Label69->text(),
              "Seleccione el concepto por el que serán ordenados las Estaciones.  Por defecto "
              "se ordenarán por INDICATIVO");
    // F3 on a disabled button: nothing but the list's refusal, as no station is shown.
    Tecla(Qt::Key_F3);
    EXPECT_EQ(guion.texts().size(), 0);
    // The help line.
    QTest::mouseMove(v->ConsultaReg);
    EXPECT_EQ(v->MsgBoton->text(), "Para realizar CONSULTAS en la base de datos de ESTACIONES");

    Consulta();
    EXPECT_TRUE(shell::Shell().TablasLibroAbiertas[shell::TablaLibroEstacionesBuscadas]);
    EXPECT_NE(shell::Shell().RecordsetsLibro[shell::TablaLibroEstacionesBuscadas], nullptr);
    v->FinClientes->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.isNull(); }, 5000));
    EXPECT_TRUE(principal.isVisible());
    EXPECT_EQ(shell::Shell().BaseLibroAbierta, nullptr);
    EXPECT_EQ(shell::Shell().BaseEstacionesAbierta, nullptr);
    EXPECT_EQ(shell::Shell().RecordsetsLibro[shell::TablaLibroEstacionesBuscadas], nullptr);
    EXPECT_FALSE(shell::Shell().TablasLibroAbiertas[shell::TablaLibroEstacionesBuscadas]);
    EXPECT_FALSE(shell::Shell().TablasLibroAbiertas[shell::TablaLibroConsultaQsos]);
}

TEST_F(FEstacionesTest, SinLaBaseDeEstacionesLoDiceYElMenuSigue) {
    libro->estaciones.reset();
    ASSERT_TRUE(QFile::remove(carpeta.file(QStringLiteral("Estacion.Mdb"))));
    guion.answer(Answer::Ok);
    EXPECT_EQ(Abre(), nullptr);
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith("No se ha podido abrir la base de datos Estacion.mdb"));
    EXPECT_TRUE(principal.isVisible());
    EXPECT_EQ(shell::Shell().BaseLibroAbierta, nullptr);
}

TEST_F(FEstacionesTest, ElFocoDeCadaActivacionSigueLaZonaYElEstado) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Tecla(Qt::Key_F2);
    EXPECT_EQ(v->ZonaFicha(), "ESTACIONES");
    Escribe(1, QStringLiteral("ANA"));
    Reactiva();
    EXPECT_EQ(Foco(), v->Text2(0));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(v->ZonaFicha(), "CONTACTOS");
    EXPECT_EQ(qso::Qso().EstadoEntrada, "CONSULTA");
    Tecla(Qt::Key_Down);
    EXPECT_EQ(v->FilaActual(), 1);
    v->Text2(5)->setFocus();  // anywhere else
    Reactiva();
    EXPECT_EQ(Foco(), CeldaNumero(1));
    // A deletion being confirmed (its state entry shows Cancelar).
    qso::Qso().EstadoEntrada = QStringLiteral("BORRAR");
    v->Cancelar->setVisible(true);
    v->Cancelar->setEnabled(true);
    Reactiva();
    EXPECT_EQ(Foco(), v->Cancelar);
    qso::Qso().EstadoEntrada.clear();
}

struct CasoConsulta {
    const char* nombre;
    int caja;
    const char* filtro;
    const char* encontradas;  // callsigns, "|" between them
};

class ConsultaTest : public FEstacionesTest, public ::testing::WithParamInterface<CasoConsulta> {};

TEST_P(ConsultaTest, EncuentraLasEstacionesDelEjemploEnOrdenDeIndicativo) {
    const CasoConsulta& c = GetParam();
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Tecla(Qt::Key_F2);
    // Room for an operator while the query is typed.
    EXPECT_EQ(v->Text2(0)->maxLength(),
              libro->estaciones->tableDef(QStringLiteral("Estaciones")).fields[0].size + 2);
    if (*c.filtro) Escribe(c.caja, QString::fromUtf8(c.filtro));
    Tecla(Qt::Key_F12);
    EXPECT_EQ(v->Text2(0)->maxLength(),
              libro->estaciones->tableDef(QStringLiteral("Estaciones")).fields[0].size);
    const QStringList esperadas = QString::fromUtf8(c.encontradas).split(QLatin1Char('|'));
    EXPECT_EQ(v->NumeroFichas(), esperadas.size());
    EXPECT_EQ(v->NumEstaciones->text(), QStringLiteral("Nº Estaciones  %1").arg(esperadas.size()));
    EXPECT_EQ(Recorre(), esperadas);
    EXPECT_EQ(guion.unexpected(), 0) << guion.texts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Filtros, ConsultaTest,
                         ::testing::Values(CasoConsulta{"Vacia", 0, "",
                                                        "EA1AAA|EA1BBB|EA2CCC|EA3DDD|EA4EEE|F5ABC|G4XYZ"},
                                           CasoConsulta{"Patron", 0, "EA1*", "EA1AAA|EA1BBB"},
                                           CasoConsulta{"Intervalo", 0, "EA1|EA3", "EA1AAA|EA1BBB|EA2CCC"},
                                           CasoConsulta{"MayorQue", 1, ">M", "EA4EEE|F5ABC|G4XYZ"},
                                           CasoConsulta{"Comilla", 1, "O'NEILL", "G4XYZ"},
                                           CasoConsulta{"Minusculas", 1, "o'neill", "G4XYZ"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(FEstacionesTest, LosExtremosDeLaListaDeFichasSeAvisanYLaFichaSeQueda) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1*")}});
    guion.answer(Answer::Ok);
    Tecla(Qt::Key_F7);
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes().last().title, "VER FICHA ANTERIOR");
    EXPECT_EQ(guion.boxes().last().text, "Ha llegado al principio de la lista");
    EXPECT_EQ(guion.boxes().last().icon, ui::Icon::Information);
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
    Tecla(Qt::Key_F8);
    EXPECT_EQ(v->Text2(0)->text(), "EA1BBB");
    guion.answer(Answer::Ok);
    Tecla(Qt::Key_F8);
    EXPECT_EQ(guion.boxes().last().title, "VER SIGUIENTE FICHA");
    EXPECT_EQ(v->Text2(0)->text(), "EA1BBB");
    EXPECT_EQ(v->NumeroQsosEstacion(), 10);
    EXPECT_EQ(Foco(), CeldaNumero(0));
    EXPECT_EQ(Pitidos(), 2);
}

TEST_F(FEstacionesTest, ConUnaSolaFichaF7YF8VanALaListaDeQsos) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    EXPECT_EQ(v->NumeroFichas(), 1);
    EXPECT_FALSE(v->SigReg->isEnabled());
    EXPECT_FALSE(v->AntReg->isEnabled());
    for (QPushButton* b :
         {v->ModificarReg, v->BorrarReg, v->Ordenar, v->Mapas, v->Direccion, v->Qsl, v->RecibirQsl})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    Tecla(Qt::Key_F8);  // a key the list has no use for
    EXPECT_EQ(guion.texts().size(), 0);
    EXPECT_EQ(Pitidos(), 1);
    Tecla(Qt::Key_Escape);  // Cancelar is off: the list's too
    EXPECT_EQ(Pitidos(), 2);
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
}

TEST_F(FEstacionesTest, SinFichasAvisaYDejaLaConsultaAbiertaConUnaFichaPendiente) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    guion.answer(Answer::Ok);
    Consulta({{1, QStringLiteral("NADIE")}});
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes()[1].text, "No se han encontrado fichas con estas condiciones");
    EXPECT_EQ(guion.boxes()[1].title, "CONSULTA");
    // One beep for nothing found, one for the statistics without a callsign.
    EXPECT_EQ(guion.boxes()[0].kind, RecordedBox::Kind::Beep);
    EXPECT_EQ(Pitidos(), 2);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "CONSULTA");
    EXPECT_TRUE(v->Aceptar->isEnabled());
    EXPECT_TRUE(v->Cancelar->isEnabled());
    EXPECT_TRUE(v->BaseLocal->isEnabled());
    EXPECT_EQ(v->Prefijo->text(), "");
    ASSERT_NE(v->FichasEstaciones(), nullptr);
    EXPECT_EQ(v->FichasEstaciones()->editMode(), db::Recordset::EditMode::AddNew);
    EXPECT_EQ(Foco(), v->Text2(0));
    // Esc back to idle with an empty window.
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(qso::Qso().EstadoEntrada, "");
    EXPECT_EQ(v->Text2(1)->text(), "");
    EXPECT_FALSE(v->Aceptar->isEnabled());
    EXPECT_FALSE(v->TeclasActivas());
    EXPECT_EQ(Foco(), v->AltaReg);
}

TEST_F(FEstacionesTest, OrdenaPorPaisYDentroPorIndicativo) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta();
    Tecla(Qt::Key_F9);
    EXPECT_TRUE(v->PanelOrdenar->isVisible());
    EXPECT_EQ(Foco(), v->Continuar);
    EXPECT_EQ(v->ComboOrdenar->currentText(), "Indicativo");
    EXPECT_FALSE(v->Mapas->isEnabled());
    v->ComboOrdenar->setCurrentIndex(v->ComboOrdenar->findText(QStringLiteral("Pais")));
    Tecla(Qt::Key_F12);  // Aceptar is off: the panel's own button
    EXPECT_FALSE(v->PanelOrdenar->isVisible());
    EXPECT_EQ(v->NumEstaciones->text(), "Nº Estaciones  7");
    EXPECT_EQ(Recorre(), QStringList({"G4XYZ", "EA1AAA", "EA1BBB", "EA2CCC", "EA3DDD", "EA4EEE", "F5ABC"}));
    EXPECT_TRUE(v->ConsultaActual().Sentencia.startsWith("Select * From Estaciones"));
}

TEST_F(FEstacionesTest, UnaOrdenacionQueYaNoEncuentraNadaVaciaLaVentana) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1*")}});
    // Another program deletes them meanwhile.
    auto otra = db::Database::open(carpeta.file(QStringLiteral("Estacion.Mdb")));
    otra->execute(QStringLiteral("DELETE FROM Estaciones WHERE Indicativo LIKE 'EA1%'"));
    Tecla(Qt::Key_F9);
    Tecla(Qt::Key_F12);
    EXPECT_EQ(v->NumeroFichas(), 0);
    EXPECT_EQ(v->NumEstaciones->text(), "Nº Estaciones  0");
    EXPECT_EQ(v->Text2(0)->text(), "");
    EXPECT_EQ(Numeros(), QStringList({"", "", "", ""}));
    EXPECT_TRUE(v->AltaReg->isEnabled());
    EXPECT_TRUE(v->ConsultaReg->isEnabled());
    EXPECT_FALSE(v->ModificarReg->isEnabled());
    EXPECT_FALSE(v->Ordenar->isEnabled());
    EXPECT_EQ(Foco(), v->AltaReg);
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(FEstacionesTest, LaListaDeNueveQsosPasaPaginasYPitaEnLosExtremos) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    EXPECT_EQ(Numeros(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(v->TextoCelda(CeldaLista::Indicativo, 2), "EA1AAA/P");
    EXPECT_EQ(v->TextoCelda(CeldaLista::FechaQso, 0), "01-01-2024");
    EXPECT_EQ(v->TextoCelda(CeldaLista::QraLocatorRecibido, 0), "JN11CJ");
    EXPECT_EQ(v->AyudaVentana(),
              "Utilize las teclas [INICIO] [FIN] [RE-PAG] [AV-PAG] para recorrer la lista de QSO's");
    EXPECT_EQ(Fondo(0), 14);
    Tecla(Qt::Key_Up);      // on the first QSO
    Tecla(Qt::Key_PageUp);  // on the first page
    EXPECT_EQ(Pitidos(), 2);
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(Numeros(), QStringList({"5", "6", "7", "8"}));
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(Numeros(), QStringList({"9", "", "", ""}));
    EXPECT_EQ(v->OrdenQsoActual(), 9);
    Tecla(Qt::Key_PageDown);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(Pitidos(), 4);
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Numeros(), QStringList({"5", "6", "7", "8"}));
    EXPECT_EQ(v->FilaActual(), 3);
    EXPECT_EQ(Fondo(3), 14);
    EXPECT_EQ(Fondo(0), 15);
    Tecla(Qt::Key_Home);
    EXPECT_EQ(Numeros(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(v->OrdenQsoActual(), 1);
    EXPECT_EQ(Foco(), CeldaNumero(0));
    EXPECT_EQ(v->ConsultaQsos()->value(QStringLiteral("NumeroQso")).toInt(), 1);
}

TEST_F(FEstacionesTest, LaListaDeDiezQsosConFinYReturnoDePagina) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1BBB")}});
    Tecla(Qt::Key_End);
    EXPECT_EQ(Numeros(), QStringList({"18", "19", "", ""}));
    EXPECT_EQ(v->FilaActual(), 0);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(v->OrdenQsoActual(), 10);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(Pitidos(), 1);
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(Numeros(), QStringList({"14", "15", "16", "17"}));
    EXPECT_EQ(v->FilaActual(), 3);
    EXPECT_EQ(v->OrdenQsoActual(), 8);
    EXPECT_EQ(v->ConsultaQsos()->value(QStringLiteral("NumeroQso")).toInt(), 17);
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(Numeros(), QStringList({"10", "11", "12", "13"}));
    Tecla(Qt::Key_PageUp);
    EXPECT_EQ(Pitidos(), 2);
    Tecla(Qt::Key_Down);  // the bottom row's Down: the next page
    EXPECT_EQ(Numeros(), QStringList({"14", "15", "16", "17"}));
    EXPECT_EQ(v->FilaActual(), 0);
    EXPECT_EQ(v->OrdenQsoActual(), 5);
}

TEST_F(FEstacionesTest, DistanciaAlLocatorRecibidoDelQsoMarcadoYEstadisticas) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    const auto distancia = [](const char* locator) {
        float lon = 0, lat = 0, lonP = 0, latP = 0, d = 0, r = 0;
        geo::ConvierteLocatorEnCoordenadas(QString::fromLatin1(locator), lon, lat);
        geo::ConvierteLocatorEnCoordenadas(QStringLiteral("IN80DO"), lonP, latP);
        geo::CalculaDistanciaRumbo(lonP, latP, lon, lat, d, r);
        return QString::number(qint64(d));
    };
    EXPECT_EQ(v->Text2(2)->text(), "IN73AA");
    EXPECT_EQ(v->KmDistancia->text(), distancia("JN11CJ"));  // QSO 1's received locator
    EXPECT_EQ(v->EstacionA->text(), "ESTACIÓN A");
    Tecla(Qt::Key_Down);
    EXPECT_EQ(v->KmDistancia->text(), distancia("IN73AA"));  // the card's
    EXPECT_EQ(v->Estadisticas->TituloEstadistica->text(), "Estadísticas ESTACIÓN: 9 QSO");
    EXPECT_TRUE(v->Estadisticas->TituloPais->text().startsWith("Estadísticas PAÍS: "));
    const paises::BandasLibro bandas = paises::LeeBandasLibro(*libro->libro);
    const int n = paises::NumeroBanda(bandas, QStringLiteral("14"));
    EXPECT_EQ(v->Estadisticas->TextoCasilla(n, paises::ClaseModo::Fonia, qso::kCuadroEstacion), "T");
    EXPECT_EQ(v->Estadisticas->TextoCasilla(n, paises::ClaseModo::Cw, qso::kCuadroEstacion), "");
    // The logbook's own user band, the same in both grids.
    for (int e : {4, 10})
        EXPECT_EQ(v->Estadisticas->findChild<QLabel*>(QStringLiteral("LabelUser5(%1)").arg(e))->text(),
                  "2.4G");
    EXPECT_TRUE(v->Qsl->isEnabled());
    // A query puts the plain titles back.
    Tecla(Qt::Key_F2);
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(v->Estadisticas->TituloEstadistica->text(), "Estadísticas ESTACIÓN");
    EXPECT_EQ(v->Estadisticas->TituloPais->text(), "Estadísticas PAÍS");
}

TEST_F(FEstacionesTest, ElTituloDelPaisCuentaSusQsoYSigueAOtroPrograma) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1AAA")}});
    const QString clave = v->Prefijo->text();
    ASSERT_FALSE(clave.isEmpty());
    libro->libro->execute(QStringLiteral("UPDATE LibroRidedir SET Dxcc = ? WHERE NumeroQso <= 3"), {clave});
    libro->libro->execute(QStringLiteral("UPDATE LibroRidedir SET Dxcc = ? WHERE NumeroQso = 4"),
                          {clave.toLower()});
    Consulta({{0, QStringLiteral("EA1*")}});
    EXPECT_EQ(v->Estadisticas->TituloPais->text(), "Estadísticas PAÍS: 4 QSO");
    // Another program logs one more with that country meanwhile.
    auto otra = db::Database::open(libro->rutaLibro);
    otra->execute(
        QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Indicativo, Dxcc) VALUES (99, 'EA1ZZZ', ?)"),
        {clave});
    Tecla(Qt::Key_F8);
    EXPECT_EQ(v->Text2(0)->text(), "EA1BBB");
    EXPECT_EQ(v->Estadisticas->TituloPais->text(), "Estadísticas PAÍS: 5 QSO");
}

TEST_F(FEstacionesTest, LaFichaSeparaElCodigoPostalYCortaElCodigoDeMunicipio) {
    struct Caso {
        const char* indicativo;
        const char* guardado;
        const char* cp;
        const char* poblacion;
    };
    const Caso casos[] = {
        {"EA7AA1", "28001-MADRID", "28001", "MADRID"},
        {"EA7AA2", "28001 MADRID", "28001", "MADRID"},
        {"EA7AA3", "28001", "28001", ""},
        {"EA7AA4", "MADRID", "", "MADRID"},
        {"EA7AA5", " 28001 MADRID", "", "28001 MADRID"},
    };
    for (const Caso& c : casos)
        AnadeEstacion({c.indicativo, "", "JM77AA", "ESPAÑA", c.guardado, ""}, QString(),
                      QStringLiteral("4109123"));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA7*")}});
    for (const Caso& c : casos) {
        EXPECT_EQ(v->Text2(0)->text(), c.indicativo);
        EXPECT_EQ(v->Text2(12)->text(), c.cp) << c.guardado;
        EXPECT_EQ(v->Text2(4)->text(), c.poblacion) << c.guardado;
        EXPECT_EQ(v->Text2(11)->text(), "41091");
        EXPECT_EQ(v->Text2(13)->text(), "NO");
        guion.answer(Answer::Ok);
        Tecla(Qt::Key_F8);
    }
}

TEST_F(FEstacionesTest, LasCajasEscribenEnMayusculasYSiguenSuCiclo) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Tecla(Qt::Key_F2);
    QTest::keyClicks(v->Text2(0), QStringLiteral("ea1aaa"));
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
    QStringList orden;
    for (int i = 0; i < 13; ++i) {
        Tecla(Qt::Key_Return);
        orden << QString::number(v->Text2.indexOf(Foco()));
    }
    EXPECT_EQ(orden.join(QLatin1Char(',')), "1,2,6,5,8,7,9,4,12,3,11,10,0");
    EXPECT_EQ(v->Prefijo->text(), "");  // the query form shows no country
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Foco(), v->Text2(10));
    Tecla(Qt::Key_Down);
    EXPECT_EQ(Foco(), v->Text2(0));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(Foco(), v->Text2(0));
    // The focus colours.
    EXPECT_EQ(v->Text2(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(v->Text2(10)->palette().color(QPalette::Base), QColor(255, 255, 255));

    // A card being modified: box 10 turns back to 1, and Up from 1 to 10.
    qso::Qso().EstadoEntrada = QStringLiteral("MODIFICAR");
    v->Text2(10)->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), v->Text2(1));
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Foco(), v->Text2(10));

    // A new card: Enter in the callsign box shows its country and statistics.
    qso::Qso().EstadoEntrada = QStringLiteral("ALTA");
    v->Text2(0)->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), v->Text2(1));
    EXPECT_FALSE(v->Prefijo->text().isEmpty());
    EXPECT_EQ(v->Text2(7)->text(), v->Pais->text());
    EXPECT_EQ(v->Estadisticas->TituloEstadistica->text(), "Estadísticas ESTACIÓN: 9 QSO");
    qso::Qso().EstadoEntrada = QStringLiteral("CONSULTA");
}

TEST_F(FEstacionesTest, UnaEstacionEspanolaCompletaLocatorYMunicipioDesdeLaPoblacionOElMunicipio) {
    AnadeEstacion({"EA4MUN", "", "", "ESPAÑA", "28901-GETAFE", "MADRID"});
    AnadeEstacion({"EA4MUO", "", "", "ESPAÑA", "NOSEXISTE", "MADRID"}, QStringLiteral("MADRID"));
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA4MU*")}});
    const QString prefijo = v->Prefijo->text();
    ASSERT_FALSE(prefijo.isEmpty());
    // The stored card again, with the country shown: the town decides.
    v->BaseLocal->click();
    QString getafe, madrid;
    float lon = 0, lat = 0;
    geo::ConviertePosicionTexto(QStringLiteral("40,3057"), QStringLiteral("-3,7329"), lon, lat);
    geo::ConvierteCoordenadasEnLocator(getafe, lon, lat);
    geo::ConviertePosicionTexto(QStringLiteral("40,4168"), QStringLiteral("-3,7038"), lon, lat);
    geo::ConvierteCoordenadasEnLocator(madrid, lon, lat);
    if (prefijo == QLatin1String("EA")) {
        EXPECT_EQ(v->Text2(2)->text(), getafe);
        EXPECT_EQ(v->Text2(3)->text(), "GETAFE");
        EXPECT_EQ(v->Text2(11)->text(), "28065");
        EXPECT_EQ(v->FuenteDatosEstacion(), estaciones::FuenteDatos::BaseLocal);
        // A town it does not know: the municipality's.
        guion.answer(Answer::Ok);
        Tecla(Qt::Key_F8);
        v->BaseLocal->click();
        EXPECT_EQ(v->Text2(0)->text(), "EA4MUO");
        EXPECT_EQ(v->Text2(2)->text(), madrid);
        EXPECT_EQ(v->Text2(11)->text(), "28079");
    } else {
        ADD_FAILURE() << "the countries template gives " << prefijo.toStdString() << " for EA4";
    }
    EXPECT_EQ(Foco(), CeldaNumero(0));
}

TEST_F(FEstacionesTest, AlSalirDeLasCajasDeLugarSeCompletanCodigoYLocator) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    // A card being edited (the card boxes unlocked, the keys on them) of a
    // Spanish station in Madrid.
    Tecla(Qt::Key_F2);
    qso::Qso().EstadoEntrada = QStringLiteral("MODIFICAR");
    v->Prefijo->setText(QStringLiteral("EA"));
    v->Text2(8)->setText(QStringLiteral("MADRID"));
    QString getafe;
    float lon = 0, lat = 0;
    geo::ConviertePosicionTexto(QStringLiteral("40,3057"), QStringLiteral("-3,7329"), lon, lat);
    geo::ConvierteCoordenadasEnLocator(getafe, lon, lat);
    // A town that is a municipality: its code, name and locator.
    v->Text2(4)->setFocus();
    QTest::keyClicks(v->Text2(4), QStringLiteral("getafe"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Foco(), v->Text2(12));
    EXPECT_EQ(v->Text2(4)->text(), "GETAFE");
    EXPECT_EQ(v->Text2(3)->text(), "GETAFE");
    EXPECT_EQ(v->Text2(11)->text(), "28065");
    EXPECT_EQ(v->Text2(2)->text(), getafe);
    // A code typed: the municipality of that code.
    v->Text2(11)->setFocus();
    v->Text2(11)->selectAll();
    QTest::keyClicks(v->Text2(11), QStringLiteral("28079"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v->Text2(3)->text(), "MADRID");
    EXPECT_EQ(v->Text2(11)->text(), "28079");
    // The town's locator still wins over the municipality's.
    EXPECT_EQ(v->Text2(2)->text(), getafe);
    qso::Qso().EstadoEntrada.clear();
}

TEST_F(FEstacionesTest, UnErrorDeLaBaseAlRecorrerSeAvisaYLaVentanaSigue) {
    FEstaciones* v = Abre();
    ASSERT_NE(v, nullptr);
    Consulta({{0, QStringLiteral("EA1*")}});
    auto otra = db::Database::open(libro->rutaLibro);
    otra->execute(QStringLiteral("ALTER TABLE LibroRidedir RENAME TO LibroAparte"));
    guion.answer(Answer::Ok);
    Tecla(Qt::Key_F8);
    ASSERT_EQ(guion.texts().size(), 1);
    EXPECT_EQ(guion.boxes().last().title, "ERROR");
    EXPECT_TRUE(guion.boxes().last().text.startsWith("No se ha podido leer la ficha"));
    otra->execute(QStringLiteral("ALTER TABLE LibroAparte RENAME TO LibroRidedir"));
    // Still usable: browsing goes on.
    EXPECT_TRUE(v->AntReg->isEnabled());
    Tecla(Qt::Key_F7);
    EXPECT_EQ(v->Text2(0)->text(), "EA1AAA");
    EXPECT_EQ(v->NumeroQsosEstacion(), 9);
    EXPECT_EQ(guion.unexpected(), 0);
}

}  // namespace prueba_festaciones
