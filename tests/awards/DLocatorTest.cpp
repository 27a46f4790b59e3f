// The award map window through its real widgets on a program folder with a
// small map database, external maps and a countries table with positions:
// the initial map, the readouts, the drag, the grid, the colours of each
// kind of entity, the missing map, the print; and Ver Mapas of the
// statistics window per criterion.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "VentanaApoyo.h"
#include "awards/mapa/DLocator.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/nucleo/ProvinciasDiplomas.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace bv::test {
namespace {

using namespace bv::diplomas;

const QRgb kBlanco = qRgb(255, 255, 255);

// A white picture with a mark of its own in the corner, as a BMP file.
QByteArray Bmp(int ancho, int alto, QRgb marca = qRgb(10, 20, 30)) {
    QImage img(ancho, alto, QImage::Format_RGB32);
    img.fill(kBlanco);
    img.setPixel(0, 0, marca);
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return datos;
}

// A 16 x 8 GIF of one colour (Qt reads GIF but does not write it).
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x10, 0x00, 0x08, 0x00, 0xf0, 0x00, 0x00,
                              0x33, 0x66, 0xcc, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00,
                              0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x08, 0x00, 0x00, 0x02, 0x0a,
                              0x84, 0x8f, 0xa9, 0xcb, 0xed, 0x0f, 0xa3, 0x9c, 0xac, 0x00, 0x00, 0x3b};

QString Linea(const QString& entidad, const char* confirmados) {
    RegistroEstadistica r;
    r.Entidad = entidad;
    r.Trabajados = QStringLiteral("1");
    r.Confirmados = QString::fromLatin1(confirmados);
    return EscribeLinea(r, 0, 0);
}

struct Fila {
    const char* pais;
    int lgX1, lgX2, ltY1, ltY2;  // degrees
    QByteArray imagen;
};

// The program folder: Mapas.Mdb with the rows given, a countries table with
// positions, the province tables loaded.
class Mapa : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaDiplomas();
        CargaTablaProvincias(Diplomas());
        // World 1 twip a minute (1440 x 720 pixels); Spain 10 twips a minute;
        // Ceuta's row is a one-degree close-up round Madrid (150 twips a minute).
        Filas({{"MundoD", -180, 180, 90, -90, Bmp(1440, 720)},
               {"EspañaD", -10, 5, 44, 36, Bmp(600, 320)},
               {"CeutaD", -4, -3, 41, 40, Bmp(600, 600)},
               {"EuropaD", 0, 20, 60, 30, Bmp(200, 198)},   // a degree of latitude 99 twips high
               {"AfricaD", 0, 30, 15, 0, Bmp(600, 100)}});  // and 100 twips
        auto paises = db::Database::create(carpeta.file(QStringLiteral("Paises.Mdb")));
        paises->execute(
            QStringLiteral("CREATE TABLE Dxcc (Dxcc TEXT, Pais TEXT, Latitud TEXT, Longitud TEXT)"));
        for (const auto& f :
             std::initializer_list<std::array<const char*, 4>>{{"281", "ESPAÑA", "40,4", "-3,7"},
                                                               {"***", "MARCA", "-30", "-60"},
                                                               {"227", "FRANCIA", "48.8", "2.3"},
                                                               {"149", "AZORES", "", ""},
                                                               {"888", "ROTO", "x", "60"}})
            paises->execute(QStringLiteral("INSERT INTO Dxcc VALUES (?, ?, ?, ?)"),
                            {QString::fromUtf8(f[0]), QString::fromUtf8(f[1]), QString::fromUtf8(f[2]),
                             QString::fromUtf8(f[3])});
        paises->close();
        entrada.BasePaises = carpeta.file(QStringLiteral("Paises.Mdb"));
        entrada.Criterio = QStringLiteral("Paises");
        entrada.ListaPaises = {QStringLiteral("*--->*Todos")};
    }
    void TearDown() override {
        if (v) v->close();
        delete v;
        delete estadistica;
        report::setWindowPrintFile({});
        ReiniciaDiplomas();
    }
    void Filas(std::initializer_list<Fila> filas) {
        auto b = QFile::exists(carpeta.file(QStringLiteral("Mapas.Mdb")))
                     ? db::Database::open(carpeta.file(QStringLiteral("Mapas.Mdb")))
                     : db::Database::create(carpeta.file(QStringLiteral("Mapas.Mdb")));
        b->execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS Mapas (Pais TEXT, LgX1 REAL, LgX2 REAL, LtY1 REAL, "
                           "LtY2 REAL, DatosMapa BLOB)"));
        for (const Fila& f : filas)
            b->execute(QStringLiteral("INSERT INTO Mapas VALUES (?, ?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(f.pais), f.lgX1 * 3600, f.lgX2 * 3600, f.ltY1 * 3600, f.ltY2 * 3600,
                        f.imagen.isNull() ? QVariant() : QVariant(f.imagen)});
        b->close();
    }
    void Abre() {
        estadistica = new QWidget;
        v = new DLocator([this] { return entrada; }, estadistica);
        v->Load();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
        QTest::qWait(20);  // the drawing of the first showing
    }
    template <typename W = QWidget>
    W* w(const char* nombre) const {
        return v->findChild<W*>(QString::fromUtf8(nombre));
    }
    QWidget* Picture() const { return w("Picture1"); }
    void Boton(const char* nombre) { w<QPushButton>(nombre)->click(); }
    void Raton(QEvent::Type tipo, QPoint en, Qt::MouseButtons botones) {
        QMouseEvent e(tipo, QPointF(en), Picture()->mapToGlobal(QPointF(en)),
                      tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botones, Qt::NoModifier);
        QApplication::sendEvent(Picture(), &e);
    }
    // Drags the picture by (dx, dy) from a point of it.
    void Arrastra(QPoint desde, int dx, int dy) {
        Raton(QEvent::MouseButtonPress, desde, Qt::LeftButton);
        Raton(QEvent::MouseMove, desde + QPoint(dx, dy), Qt::LeftButton);
        Raton(QEvent::MouseButtonRelease, Picture()->mapFromParent(Picture()->pos()), Qt::NoButton);
    }
    // The picture pixel of a point in degrees.
    QPoint Punto(float lg, float lt) const {
        return QPoint(int(v->Vista().X(lg) / 15), int(v->Vista().Y(lt) / 15));
    }
    // Whether a pixel of `color` lies in the rectangle.
    static bool Hay(const QImage& img, QRect r, QColor color) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.valid(x, y) && img.pixelColor(x, y) == color) return true;
        return false;
    }
    // Rows of the picture where most pixels are red dots (grid lines).
    static int FilasDeRejilla(const QImage& img) {
        int filas = 0;
        for (int y = 0; y < img.height(); ++y) {
            int rojos = 0;
            for (int x = 0; x < img.width(); ++x) rojos += img.pixelColor(x, y) == QColor(255, 0, 0);
            filas += rojos > img.width() / 4;
        }
        return filas;
    }

    TempFolder carpeta{true};
    EntradaMapaDiploma entrada;
    QWidget* estadistica = nullptr;
    DLocator* v = nullptr;
};

TEST_F(Mapa, MapaInicialSegunLosPaisesDelDiploma) {
    const struct {
        QStringList paises;
        const char* mapa;
    } casos[] = {{{}, "España"},
                 {{QStringLiteral("EA8"), QStringLiteral("EA9--->CEUTA")}, "España"},
                 {{QStringLiteral("*--->*Todos")}, "Mundo"},
                 {{QStringLiteral("EA8"), QStringLiteral("ea9")}, "Mundo"},
                 {{QStringLiteral("281--->ESPAÑA")}, "Mundo"}};
    for (const auto& c : casos) EXPECT_EQ(EligeMapaInicial(c.paises), QString::fromUtf8(c.mapa));

    entrada.ListaPaises = {};
    Abre();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Mapa"));
    EXPECT_EQ(v->MapaActual, QStringLiteral("España"));
    EXPECT_EQ(Picture()->size(), QSize(600, 320));
    EXPECT_TRUE(v->isActiveWindow());
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(v->geometry()));
    EXPECT_FALSE(w("NombreCuadricula")->isVisible());
    EXPECT_EQ(v->focusWidget(), w("Volver"));
    // A map chosen from the keyboard: the drawing hides the buttons, the key stays on the button.
    w("Mundo")->setFocus();
    QTest::keyClick(w("Mundo"), Qt::Key_Space);
    EXPECT_EQ(v->MapaActual, QStringLiteral("Mundo"));
    EXPECT_EQ(v->focusWidget(), w("Mundo"));
    Boton("España");
    // The map file taken out of the database, whole.
    QFile bmp(carpeta.file(QStringLiteral("Mapa.bmp")));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    EXPECT_EQ(bmp.readAll(), Bmp(600, 320));
}

TEST_F(Mapa, LecturasDelPunteroEnElBordeElEcuadorYGreenwich) {
    Abre();
    ASSERT_EQ(v->MapaActual, QStringLiteral("Mundo"));
    EXPECT_EQ(w<QLineEdit>("Text1")->text(), QStringLiteral("MM99MM"));
    const struct {
        QPoint en;
        const char *longitud, *latitud, *locator;
    } casos[] = {
        {{0, 100}, "180.000 W", "65.000 N", "AP05AA"},
        {{720, 360}, "0.000 E", "0.000 S", "JJ00AA"},
        {{719, 361}, "0.250 W", "0.250 S", "II99VS"},
        {{1000, 200}, "70.000 E", "40.000 N", "MN50AA"},
    };
    for (const auto& c : casos) {
        Raton(QEvent::MouseMove, c.en, Qt::NoButton);
        EXPECT_EQ(w<QLabel>("Longitud")->text(), QString::fromLatin1(c.longitud)) << c.en.x();
        EXPECT_EQ(w<QLabel>("Latitud")->text(), QString::fromLatin1(c.latitud)) << c.en.y();
        EXPECT_EQ(w<QLineEdit>("Text1")->text(), QString::fromLatin1(c.locator));
    }
}

TEST_F(Mapa, ArrastreDentroDeSusLimites) {
    Abre();
    const QPoint casa(v->MapaLeft, v->MapaTop);
    ASSERT_EQ(Picture()->pos(), casa);
    // The world is larger than the window: it follows the pointer left and up...
    Arrastra({400, 300}, -100, -50);
    EXPECT_EQ(Picture()->pos(), casa + QPoint(-100, -50));
    // ...never so far that its right or bottom edge comes inside the window...
    Arrastra({400, 300}, -5000, -5000);
    EXPECT_EQ(Picture()->pos(), casa + QPoint(-100, -50));
    // ...and never right of or below home.
    Arrastra({400, 300}, 300, 300);
    EXPECT_EQ(Picture()->pos(), casa);
    // A new map starts at home.
    Arrastra({400, 300}, -20, -20);
    Boton("Mundo");
    EXPECT_EQ(Picture()->pos(), casa);

    // Spain fits the window: it stays home.
    Boton("España");
    Arrastra({300, 200}, -50, -50);
    EXPECT_EQ(Picture()->pos(), casa);
}

TEST_F(Mapa, ColoresDeLosPaisesDeLasDosClasesDeDiploma) {
    entrada.Lineas = {Linea(QStringLiteral("281:ESPAÑA"), "1"), Linea(QStringLiteral("227:FRANCIA"), "0"),
                      Linea(QStringLiteral("281:ESPAÑA"), "0")};  // only the first line of a country counts
    Abre();
    auto cerca = [&](float lg, float lt) { return QRect(Punto(lg, lt), QSize(40, 14)); };
    QImage img = v->Imagen();
    EXPECT_TRUE(Hay(img, cerca(-3.7f, 40.4f), QColor(0, 128, 0)));  // confirmed: green
    EXPECT_TRUE(Hay(img, cerca(2.3f, 48.8f), QColor(255, 0, 0)));   // worked: light red
    EXPECT_TRUE(Hay(img, cerca(0, 0), QColor(0, 0, 0)));            // no line; empty position is 0
    EXPECT_FALSE(Hay(img, cerca(-60, -30), QColor(0, 0, 0)));       // the marker row is no country
    EXPECT_FALSE(Hay(img, cerca(60, 0), QColor(0, 0, 0)));          // a position that does not read

    // The award's own list: confirmed light green; a code the table lacks is skipped.
    entrada.ListaPaises = {QStringLiteral("281--->ESPAÑA"), QStringLiteral("227--->FRANCIA"),
                           QStringLiteral("999--->?")};
    Boton("Mundo");
    img = v->Imagen();
    EXPECT_TRUE(Hay(img, cerca(-3.7f, 40.4f), QColor(0, 255, 0)));
    EXPECT_FALSE(Hay(img, cerca(-3.7f, 40.4f), QColor(0, 128, 0)));
    EXPECT_TRUE(Hay(img, cerca(2.3f, 48.8f), QColor(255, 0, 0)));
    EXPECT_FALSE(Hay(img, cerca(0, 0), QColor(0, 0, 0)));  // AZORES is not in the list

    // With the confirmed-only view the worked country has no line: black.
    entrada.Lineas = {Linea(QStringLiteral("281:ESPAÑA"), "1")};
    Boton("Mundo");
    img = v->Imagen();
    EXPECT_TRUE(Hay(img, cerca(2.3f, 48.8f), QColor(0, 0, 0)));
    EXPECT_FALSE(Hay(img, cerca(2.3f, 48.8f), QColor(255, 0, 0)));
}

TEST_F(Mapa, MarcaDeProvinciaEnElCentroDelSubcuadro) {
    entrada.Criterio = QStringLiteral("Provincias");
    entrada.ListaPaises = {};
    entrada.ListaProv = {QStringLiteral("MADRID"), QStringLiteral("TOLEDO"), QStringLiteral("ATLANTIDA")};
    entrada.Lineas = {Linea(QStringLiteral("MADRID"), "0")};
    Abre();
    Boton("Ceuta");  // the close-up round Madrid: 25 pixels to 2.5 minutes
    const QImage img = v->Imagen();
    // IN80DK: corner -4 + 15', 40 + 25'; the marker 2.5' east and 1.25' north of it.
    const QPoint centro = Punto(-4 + 17.5f / 60, 40 + 26.25f / 60);
    const QPoint esquina = Punto(-4 + 15.0f / 60, 40 + 25.0f / 60);
    EXPECT_NEAR(v->Vista().X(-4 + 17.5f / 60) - v->Vista().X(-4 + 15.0f / 60), 375, 0.01);  // 25 pixels
    const QColor gris(0xE0, 0xE0, 0xE0), negro(0, 0, 0);
    const QColor arriba = img.pixelColor(centro + QPoint(0, -1));
    EXPECT_TRUE(arriba == gris || arriba == negro) << qPrintable(arriba.name());
    EXPECT_TRUE(Hay(img, QRect(centro, QSize(60, 14)), QColor(255, 0, 0)));  // MADRID worked
    EXPECT_FALSE(Hay(img, QRect(esquina - QPoint(3, 3), QSize(6, 6)), negro));
}

TEST_F(Mapa, CuadriculasAzulRojaYVerdeYLaEstrechaRayada) {
    entrada.Criterio = QStringLiteral("Cuadrículas");
    entrada.ListaPaises = {};
    entrada.ListaCua = {QStringLiteral("IN70"), QStringLiteral("IN80"), QStringLiteral("IN81"),
                        QStringLiteral("ZZ99")};
    entrada.Lineas = {Linea(QStringLiteral("IN80"), "2"), Linea(QStringLiteral("IN81"), "0")};
    Abre();
    ASSERT_EQ(v->MapaActual, QStringLiteral("España"));
    QImage img = v->Imagen();
    auto caja = [&](const char* cua) {
        float lg = 0, lt = 0;
        EXPECT_TRUE(CalculaGradosCuadricula(QString::fromLatin1(cua), lg, lt));
        return QRect(Punto(lg, lt + 1), Punto(lg + 2, lt)).adjusted(1, 1, -1, -1);  // inside the outline
    };
    const QColor azul(0, 0, 255), rojo(255, 0, 0), verde(0, 255, 0);
    EXPECT_TRUE(Hay(img, caja("IN70"), azul));
    EXPECT_FALSE(Hay(img, caja("IN70"), rojo) || Hay(img, caja("IN70"), verde));
    EXPECT_TRUE(Hay(img, caja("IN80"), verde));
    EXPECT_TRUE(Hay(img, caja("IN81"), rojo));
    EXPECT_FALSE(Hay(img, caja("IN81"), verde));
    // The box is dotted: its bottom edge is not a solid line, and its name is in it.
    const QRect r = caja("IN81");
    int puntos = 0;
    for (int x = r.left(); x <= r.right(); ++x) puntos += img.pixelColor(x, r.top() - 1) == rojo;
    EXPECT_GT(puntos, r.width() / 4);
    EXPECT_LT(puntos, r.width());
    EXPECT_TRUE(Hay(img, r.adjusted(10, 10, -10, -10), rojo));

    // On the world a square is 8 pixels wide, too narrow for its name: cross-hatched.
    entrada.ListaCua = {QStringLiteral("*")};
    Boton("Mundo");
    img = v->Imagen();
    const QRect estrecha = caja("IN81");
    EXPECT_EQ(estrecha.width(), 7);
    EXPECT_TRUE(Hay(img, estrecha.adjusted(-1, -1, 1, 1), rojo));
    EXPECT_TRUE(Hay(img, estrecha, QColor(0xE0, 0xE0, 0xE0)));
    EXPECT_FALSE(Hay(img, estrecha, rojo));  // no name in it
    EXPECT_TRUE(Hay(img, caja("IN80").adjusted(-1, -1, 1, 1), verde));
    EXPECT_FALSE(Hay(img, caja("IN70"), azul));  // all squares: those without a line are not drawn
}

TEST_F(Mapa, RejillaGruesaOFinaYQuitarlaRecargaElMapa) {
    entrada.Criterio = QStringLiteral("Cuadrículas");
    entrada.ListaPaises = {};
    Abre();
    Boton("Europa");  // 30 degrees of latitude, 99 twips each: lines every 10 degrees
    const QImage limpio = v->Imagen();
    EXPECT_EQ(FilasDeRejilla(limpio), 0);
    w<QCheckBox>("VerCuadriculas")->setChecked(true);
    EXPECT_TRUE(w("NombreCuadricula")->isVisible());
    EXPECT_EQ(FilasDeRejilla(v->Imagen()), 3);  // 60, 50 and 40 degrees
    Boton("Africa");                            // 15 degrees, 100 twips each: every degree
    EXPECT_EQ(FilasDeRejilla(v->Imagen()), 15);

    // With the names: each square of 40 pixels here has room for its name.
    w<QCheckBox>("NombreCuadricula")->setChecked(true);
    QImage img = v->Imagen();
    EXPECT_TRUE(Hay(img, QRect(Punto(0, 8), Punto(2, 7)), QColor(0, 0, 255)));
    // Clearing the grid reloads the map: the grid and all drawing go.
    w<QCheckBox>("VerCuadriculas")->setChecked(false);
    EXPECT_FALSE(w("NombreCuadricula")->isVisible());
    EXPECT_FALSE(w<QCheckBox>("NombreCuadricula")->isChecked());
    img = v->Imagen();
    EXPECT_EQ(img, QImage::fromData(Bmp(600, 100)).convertToFormat(img.format()));

    // A coarse grid on the world writes each field's letters once.
    Boton("Mundo");
    w<QCheckBox>("VerCuadriculas")->setChecked(true);
    w<QCheckBox>("NombreCuadricula")->setChecked(true);
    img = v->Imagen();
    EXPECT_EQ(FilasDeRejilla(img), 18);
    float lg = 0, lt = 0;
    ASSERT_TRUE(CalculaGradosCuadricula(QStringLiteral("IN55"), lg, lt));
    EXPECT_TRUE(Hay(img, QRect(Punto(lg - 10, lt + 4), Punto(lg + 12, lt - 3)), QColor(0, 0, 255)));
}

TEST_F(Mapa, MapaQueNoEstaDejaLaImagenYLasEscalas) {
    Filas(
        {{"CanariasD", -18, -13, 30, 26, QByteArray("no es una imagen")}, {"CaribeD", -90, -55, 30, 5, {}}});
    entrada.Lineas = {Linea(QStringLiteral("281:ESPAÑA"), "1")};
    Abre();
    const QImage antes = v->Imagen();
    const VistaMapa vista = v->Vista();
    const struct {
        const char* boton;
        const char* mensaje;
    } casos[] = {{"Usa", "No se dispone del Mapa de USAD"},
                 {"Canarias", "No se dispone del Mapa de CanariasD"},
                 {"Caribe", "No se dispone del Mapa de CaribeD"}};
    for (const auto& c : casos) {
        ui::BoxScript cajas;
        cajas.answer(ui::Answer::Ok);
        Boton(c.boton);
        ASSERT_EQ(cajas.boxes().size(), 1) << c.boton;
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(cajas.boxes()[0].icon, ui::Icon::None);
        EXPECT_EQ(v->Imagen(), antes) << c.boton;  // redrawn over the same picture
        EXPECT_EQ(v->Vista().EscalaX, vista.EscalaX);
        EXPECT_EQ(v->Vista().MapaLgX1, vista.MapaLgX1);
    }
    // A database that does not open says the same.
    QFile::remove(carpeta.file(QStringLiteral("Mapas.Mdb")));
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    Boton("España");
    EXPECT_EQ(cajas.texts(), QStringList{QStringLiteral("No se dispone del Mapa de EspañaD")});
    EXPECT_EQ(v->Imagen(), antes);
}

TEST_F(Mapa, MapasExternosGifJpegYBmpYSuDescripcion) {
    auto escribe = [&](const QString& nombre, const QByteArray& datos) {
        QFile f(carpeta.file(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    };
    QImage jpeg(40, 20, QImage::Format_RGB32);
    jpeg.fill(Qt::white);
    QByteArray datosJpeg;
    QBuffer b(&datosJpeg);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(jpeg.save(&b, "JPG"));
    escribe(QStringLiteral("Europa.inf"), "60.00N, 20.00W\n30.00N, 40.00E\n");
    escribe(QStringLiteral("Europa.bmp"), Bmp(64, 32));
    escribe(QStringLiteral("Europa.jpg"), datosJpeg);
    escribe(QStringLiteral("Europa.gif"), QByteArray(reinterpret_cast<const char*>(kGif), sizeof kGif));
    Abre();
    const struct {
        const char* quita;  // before the map is loaded again
        QSize tamano;
        float lgX1;
    } pasos[] = {{nullptr, {16, 8}, -20},
                 {"Europa.gif", {40, 20}, -20},
                 {"Europa.jpg", {64, 32}, -20},
                 {"Europa.bmp", {200, 198}, 0}};
    for (const auto& p : pasos) {
        if (p.quita) QFile::remove(carpeta.file(QString::fromLatin1(p.quita)));
        Boton("Europa");
        EXPECT_EQ(Picture()->size(), p.tamano) << (p.quita ? p.quita : "");
        EXPECT_FLOAT_EQ(v->Vista().MapaLgX1, p.lgX1);
    }
    EXPECT_FLOAT_EQ(v->Vista().MapaLtY1, 60);
    // A description that does not read gives the database's map, without a message.
    escribe(QStringLiteral("Europa.bmp"), Bmp(64, 32));
    for (const QByteArray& mala :
         {QByteArray("43.30n, 4.30W\n43.00N, 3.00W\n"), QByteArray("60.00N, 20.00W\n")}) {
        escribe(QStringLiteral("Europa.inf"), mala);
        ui::BoxScript cajas;
        Boton("Europa");
        EXPECT_EQ(cajas.boxes().size(), 0);
        EXPECT_EQ(Picture()->size(), QSize(200, 198));
    }
    escribe(QStringLiteral("Europa.inf"), "60.00N, 20.00W\n30.00N, 40.00E\n");
    Boton("Europa");
    EXPECT_EQ(Picture()->size(), QSize(64, 32));
    EXPECT_FLOAT_EQ(v->Vista().EscalaX, 64 * 15 / (60 * 60.0f));
}

TEST_F(Mapa, ImagenesDelLimiteDeTrozosSeCopianEnteras) {
    for (int largo : {60000, 60001}) {
        QByteArray bmp = Bmp(100, 100);
        bmp.append(QByteArray(largo - bmp.size(), '\x5a'));
        Filas({{"OceaniaD", 160, -160, 0, -40, bmp}});
        if (!v) Abre();
        Boton("Oceania");
        QFile f(carpeta.file(QStringLiteral("Mapa.bmp")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bmp) << largo;
        EXPECT_EQ(Picture()->size(), QSize(100, 100));
        EXPECT_FLOAT_EQ(v->Vista().EscalaX, 100 * 15 / (40 * 60.0f));  // across 180 degrees
        auto b = db::Database::open(carpeta.file(QStringLiteral("Mapas.Mdb")));
        b->execute(QStringLiteral("DELETE FROM Mapas WHERE Pais = 'OceaniaD'"));
        b->close();
    }
}

TEST_F(Mapa, ImprimeUnaHojaA4ApaisadaConElMapaYSusEntidades) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "no pdftoppm";
    entrada.Lineas = {Linea(QStringLiteral("281:ESPAÑA"), "1"), Linea(QStringLiteral("227:FRANCIA"), "0")};
    const QString pdf = carpeta.file(QStringLiteral("Mapa.pdf"));
    report::setWindowPrintFile(pdf);
    Abre();
    Boton("Imprimir");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString salida = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(salida.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << qPrintable(salida);
    EXPECT_TRUE(salida.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"))))
        << qPrintable(salida);
    QProcess p;
    const QString png = carpeta.file(QStringLiteral("pagina"));
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, png});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage pagina(png + QStringLiteral(".png"));
    ASSERT_FALSE(pagina.isNull());
    EXPECT_GT(pagina.width(), pagina.height());
    // The map stretched over the page: the countries where the map has them.
    const float sx = float(pagina.width()) / 1440, sy = float(pagina.height()) / 720;
    auto cerca = [&](float lg, float lt) {
        const QPoint q = Punto(lg, lt);
        return QRect(QPoint(int(q.x() * sx), int(q.y() * sy)), QSize(int(40 * sx), int(14 * sy)));
    };
    auto tiene = [&](QRect r, auto prueba) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (pagina.valid(x, y) && prueba(pagina.pixelColor(x, y))) return true;
        return false;
    };
    EXPECT_TRUE(
        tiene(cerca(-3.7f, 40.4f), [](QColor c) { return c.green() > 90 && c.red() < 60 && c.blue() < 60; }));
    EXPECT_TRUE(
        tiene(cerca(2.3f, 48.8f), [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; }));
    EXPECT_EQ(pagina.pixelColor(pagina.width() / 2, pagina.height() - 5), QColor(kBlanco));
}

// Without a printer the map goes to the PDF file the operator names, its
// entities' names as text; a file that cannot be written is said.
TEST_F(Mapa, SinImpresoraElMapaVaAlPdfElegidoConSusNombres) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    entrada.Lineas = {Linea(QStringLiteral("281:ESPAÑA"), "1"), Linea(QStringLiteral("227:FRANCIA"), "0")};
    Abre();
    const QString pdf = carpeta.file(QStringLiteral("Mapa elegido.pdf"));
    {
        ui::BoxScript guion;
        guion.answer(ui::Answer::Ok).answerText(pdf);
        Boton("Imprimir");
        ASSERT_EQ(guion.boxes().size(), 2);
        EXPECT_TRUE(guion.boxes()[0].text.startsWith("No hay ninguna impresora instalada en este equipo."));
        EXPECT_EQ(guion.boxes()[1].kind, ui::RecordedBox::Kind::SaveFile);
        EXPECT_EQ(guion.unexpected(), 0);
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("ESPAÑA"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("FRANCIA"))) << qPrintable(texto);

    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok).answerText(carpeta.file(QStringLiteral("no/existe/Mapa.pdf"))).answer(ui::Answer::Ok);
    Boton("Imprimir");
    ASSERT_EQ(guion.boxes().size(), 3);
    EXPECT_TRUE(guion.boxes()[2].text.startsWith("No se ha podido imprimir el mapa")) << qPrintable(guion.boxes()[2].text);
    EXPECT_EQ(guion.unexpected(), 0);
}

// Ver Mapas of the statistics window, per criterion, with the main window's
// lists of the award.
TEST(VerMapas, SoloPaisesCuadriculasYProvinciasEspanolasTienenMapa) {
    const struct {
        const char* criterio;
        const char* paises;  // a valid country, or none
        bool mapa;
    } casos[] = {
        {"Paises", "*", true},          {"Cuadrículas", nullptr, true}, {"Provincias", nullptr, true},
        {"Provincias", "EA8", true},    {"Provincias", "281", false},   {"Referencias", nullptr, false},
        {"Estaciones", nullptr, false}, {"Distritos", nullptr, false},  {"Municipios", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.criterio) + " " + (c.paises ? c.paises : "-"));
        Carpeta carpeta;
        carpeta.Diploma(1, QStringLiteral("DIPLOMA MAPA"), QString::fromUtf8(c.criterio));
        if (c.paises) carpeta.Filas("PaisesValidos", 1, {{QString::fromLatin1(c.paises)}});
        {
            auto m = db::Database::create(carpeta.file(QStringLiteral("Mapas.Mdb")));
            m->execute(
                QStringLiteral("CREATE TABLE Mapas (Pais TEXT, LgX1 REAL, LgX2 REAL, LtY1 REAL, LtY2 REAL, "
                               "DatosMapa BLOB)"));
            for (const char* pais : {"MundoD", "EspañaD"})
                m->execute(
                    QStringLiteral("INSERT INTO Mapas VALUES (?, -648000, 648000, 324000, -324000, ?)"),
                    {QString::fromUtf8(pais), Bmp(360, 180)});
            m->close();
        }
        LugaresEstadist() = {};
        LugaresEstadist().CargaCriterio = [](FEstadist&) {};
        LugaresEstadist().Agrupa = [](FEstadist&, int) {};
        Ventana z;
        ASSERT_TRUE(z.Arranca());
        QPointer<FEstadist> f;
        z.v.Lugares().AbreEstadistica = [&] { f = AbreEstadistica(&z.v); };
        z.v.SeleccionaDiploma(0);
        z.w<QPushButton>("Estadist")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f && Diplomas().EstadisticaCargada; }, 10000));
        QTest::qWait(20);
        ui::BoxScript cajas;
        cajas.answer(ui::Answer::Ok);
        f->findChild<QPushButton*>(QStringLiteral("VerMapas"))->click();
        QPointer<DLocator> mapa;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DLocator*>(t)) mapa = d;
        if (c.mapa) {
            EXPECT_EQ(cajas.boxes().size(), 0);
            ASSERT_TRUE(mapa);
            EXPECT_TRUE(mapa->isVisible());
            EXPECT_FALSE(f->isVisible());
            EXPECT_EQ(mapa->MapaActual,
                      QString::fromUtf8(c.paises && c.paises[0] == '*' ? "Mundo" : "España"));
            mapa->findChild<QPushButton*>(QStringLiteral("Volver"))->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->isVisible() && mapa.isNull(); }, 5000));
        } else {
            EXPECT_FALSE(mapa);
            ASSERT_EQ(cajas.boxes().size(), 1);
            EXPECT_EQ(cajas.boxes()[0].text, QStringLiteral("No hay datos de Coordenadas para este Diploma"));
            EXPECT_EQ(cajas.boxes()[0].title, QStringLiteral("DIPLOMA DIPLOMA MAPA"));
            EXPECT_EQ(cajas.boxes()[0].icon, ui::Icon::Information);
            EXPECT_TRUE(f->isVisible());
        }
        f->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 5000));
        LugaresEstadist() = {};
    }
}

}  // namespace
}  // namespace bv::test
