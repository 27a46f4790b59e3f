// The sender's block on both card templates, read from a copy of the shipped
// logbook: the town line, empty and Null fields, street and post-office box,
// the country and its mark, the zones, and a run over several own callsigns.
// Also the card layout table and size that an older logbook gets at start-up.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <cmath>

#include "platform/db/Database.h"
#include "qsl/FTipoQsl.h"
#include "qsl/TarjetasQsl.h"
#include "schema/PasosEtiquetas.h"
#include "schema/Plantillas.h"
#include "support/TempFolder.h"

namespace prueba_tarjetasqsl {

using namespace bv;
using qsl::TarjetaQsl;
using qsl::TarjetaUsuario;

// The same file plays two parts: SetUp copies it to make each test's logbook, and the upgrade test
// hands its path to CreaTablaQslUsuario as the template.
QString PlantillaLibro() {
    return QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01"));
}

// Each test works on its own writable copy of the logbook, but the two cards are reached through
// the free functions TarjetaQsl() and TarjetaUsuario(), so they are shared state that a fresh
// logbook does not reset. That is why the cards are unloaded both before and after each test.
class BloqueRemitente : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
        // GTEST_SKIP returns from SetUp at once and the test body does not run, but TearDown still
        // does; libro is then null, and reset() on a null pointer does nothing.
        if (!QFile::copy(PlantillaLibro(), ruta)) GTEST_SKIP() << "templates not built";
        // QFile::copy carries the permissions over with the content, so a read-only template would
        // give a read-only logbook. This has to come before the open.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        libro = db::Database::open(ruta);
        qsl::DescargaTarjetasQsl();
    }
    void TearDown() override {
        qsl::DescargaTarjetasQsl();
        libro.reset();
    }
    // One row of `tabla` with these fields; the others stay Null.
    void Fila(const QString& tabla, const QVector<QPair<QString, QVariant>>& valores) {
        // Three parallel lists keep names, marks and values in step: fields A and B give "INSERT
        // INTO T (A,B) VALUES (?,?)" with two bound values. Table and field names go into the text
        // as they are, so they must be plain names, and `valores` needs at least one pair for the
        // statement to be valid.
        QStringList campos, marcas;
        QVariantList datos;
        for (const auto& [campo, valor] : valores) {
            campos << campo;
            marcas << QStringLiteral("?");
            datos << valor;
        }
        libro->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(tabla, campos.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                       datos);
    }
    // Deleting first leaves exactly one station row, so a field set by an earlier case cannot
    // linger: whatever `valores` leaves out is Null again.
    void Base(const QVector<QPair<QString, QVariant>>& valores) {
        libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
        Fila(QStringLiteral("EstacionBase"), valores);
    }
    // The post-office box field of the logbook's own station tables.
    static QString Apartado() { return QStringLiteral("Apartado"); }

    // Declared first so that it is destroyed last: members go in reverse order, and libro, which
    // has a file open in this folder, is released before it.
    test::TempFolder carpeta{true};
    QString ruta;
    std::shared_ptr<db::Database> libro;
};

TEST_F(BloqueRemitente, LaLineaDePoblacionEnLasDosTarjetas) {
    // A default QVariant stands for a Null field, as opposed to QString(""), which is an empty
    // text. Both kinds appear in the table because they must give the same line.
    const QVariant nulo;
    const struct {
        QVariant cp, poblacion, provincia;
        const char* linea;
    } casos[] = {
        {QStringLiteral("46001"), QStringLiteral("VALENCIA"), QStringLiteral("VALENCIA"), "46001-VALENCIA"},
        {QStringLiteral("46600"), QStringLiteral("ALZIRA"), QStringLiteral("VALENCIA"), "46600-ALZIRA (VALENCIA)"},
        {QStringLiteral("46001"), QString(""), QStringLiteral("VALENCIA"), "46001 (VALENCIA)"},
        {QString(""), QStringLiteral("VALENCIA"), QStringLiteral("VALENCIA"), "-VALENCIA"},
        {nulo, QStringLiteral("VALENCIA"), QStringLiteral("VALENCIA"), "-VALENCIA"},
        {QString(""), QString(""), QString(""), ""},
        {nulo, nulo, nulo, ""},
        // Capitals and small letters differ.
        {QStringLiteral("46001"), QStringLiteral("Valencia"), QStringLiteral("VALENCIA"), "46001-Valencia (VALENCIA)"},
    };
    // The rule behind the expected lines: code, then a dash and the town, then the province in
    // brackets only when it differs from the town. ALZIRA in VALENCIA shows both, VALENCIA in
    // VALENCIA shows one. An empty town takes its dash away with it, but a missing code leaves the
    // dash, as in "-VALENCIA".
    for (const auto& c : casos) {
        Base({{QStringLiteral("Indicativo"), QStringLiteral("EA5ZZ")},
              {QStringLiteral("Codigo_Postal"), c.cp},
              {QStringLiteral("Poblacion"), c.poblacion},
              {QStringLiteral("Provincia"), c.provincia}});
        // The labels keep their text until the next load, so each case must load after its row is
        // written.
        qsl::CargaQslEstacionBase(*libro);
        // The same line lands in labels of different names: Poblacion on one card, CodigoPostal on
        // the other.
        EXPECT_EQ(TarjetaQsl().Poblacion->text(), QString::fromUtf8(c.linea)) << c.linea;
        EXPECT_EQ(TarjetaUsuario().CodigoPostal->text(), QString::fromUtf8(c.linea)) << c.linea;
    }
}

TEST_F(BloqueRemitente, CalleApartadoPaisZonasYMunicipio) {
    const struct {
        const char *direccion, *apartado, *fija, *usuario, *pioBox;
    } casos[] = {
        {"Mayor 1", "123", "C/ Mayor 1-P.Box.: 123", "Mayor 1", "P.Box.: 123"},
        {"", "123", "-P.Box.: 123", "", "P.Box.: 123"},
        {"Mayor 1", "", "C/ Mayor 1", "Mayor 1", ""},
        {"", "", "", "", ""},
    };
    // One card joins street and box in a single label, the other keeps them in two. In the joined
    // form "C/ " appears only with a street, while the dash belongs to the box and stays without
    // one: an empty street and box 123 give "-P.Box.: 123".
    for (const auto& c : casos) {
        Base({{QStringLiteral("Direccion"), QString::fromUtf8(c.direccion)},
              {Apartado(), QString::fromUtf8(c.apartado)}});
        qsl::CargaQslEstacionBase(*libro);
        EXPECT_EQ(TarjetaQsl().Direccion->text(), QString::fromUtf8(c.fija)) << c.direccion << "|" << c.apartado;
        EXPECT_EQ(TarjetaUsuario().Direccion->text(), QString::fromUtf8(c.usuario));
        EXPECT_EQ(TarjetaUsuario().PioBox->text(), QString::fromUtf8(c.pioBox));
    }

    // The four loads above had no country, so the mark is still in its starting state. isHidden
    // reads the label's own flag; isVisible would also depend on the card being on screen.
    EXPECT_TRUE(TarjetaQsl().Image2->isHidden());
    Base({{QStringLiteral("Indicativo"), QStringLiteral("EA4ZZZ")},
          {QStringLiteral("Pais"), QStringLiteral("España")},
          {QStringLiteral("Dxcc"), QStringLiteral("EA")},
          {QStringLiteral("Waz"), QStringLiteral("14")},
          {QStringLiteral("Itu"), QStringLiteral("37")},
          {QStringLiteral("Operador"), QStringLiteral("Ana")},
          {QStringLiteral("CodigoMunicipio"), QStringLiteral("46250")}});
    qsl::CargaQslEstacionBase(*libro);
    // The country is put in capitals on loading, and the accented letter must follow: "España"
    // becomes "ESPAÑA", not "ESPAñA".
    for (QLabel* l : {TarjetaQsl().Pais, TarjetaUsuario().Pais}) EXPECT_EQ(l->text(), QStringLiteral("ESPAÑA"));
    for (QLabel* l : {TarjetaQsl().Waz, TarjetaUsuario().Waz}) EXPECT_EQ(l->text(), QStringLiteral("WAZ 14"));
    for (QLabel* l : {TarjetaQsl().Itu, TarjetaUsuario().Itu}) EXPECT_EQ(l->text(), QStringLiteral("ITU 37"));
    for (QLabel* l : {TarjetaQsl().Operador, TarjetaUsuario().Operador}) EXPECT_EQ(l->text(), QStringLiteral("Ana"));
    // The municipality code is bare on this card, but carries the "DME " prefix on the other.
    EXPECT_EQ(TarjetaQsl().Dme->text(), QStringLiteral("46250"));
    EXPECT_EQ(TarjetaUsuario().Municipio->text(), QStringLiteral("DME 46250"));
    EXPECT_FALSE(TarjetaQsl().Image2->isHidden());

    // A later record of another country, its fields empty: the mark stays.
    Base({{QStringLiteral("Pais"), QStringLiteral("France")}, {QStringLiteral("Dxcc"), QStringLiteral("F")}});
    qsl::CargaQslEstacionBase(*libro);
    EXPECT_EQ(TarjetaUsuario().Pais->text(), QStringLiteral("FRANCE"));
    EXPECT_FALSE(TarjetaQsl().Image2->isHidden());
    // A Null zone must clear the whole label, prefix included: the result is an empty text, not
    // "WAZ " with nothing behind it. The values of the previous record must not survive either.
    for (QLabel* l : {TarjetaQsl().Waz, TarjetaUsuario().Waz, TarjetaQsl().Itu, TarjetaQsl().Operador,
                      TarjetaQsl().Dme, TarjetaUsuario().Municipio})
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();

    // No base station row: nothing changes.
    libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
    qsl::CargaQslEstacionBase(*libro);
    EXPECT_EQ(TarjetaUsuario().Pais->text(), QStringLiteral("FRANCE"));
}

TEST_F(BloqueRemitente, CadaQsoConElBloqueDeSuIndicativoPropio) {
    Base({{QStringLiteral("Indicativo"), QStringLiteral("EA4ZZZ")},
          {QStringLiteral("Operador"), QStringLiteral("Ana")},
          {QStringLiteral("Direccion"), QStringLiteral("Mayor 1")},
          {QStringLiteral("Codigo_Postal"), QStringLiteral("28001")},
          {QStringLiteral("Poblacion"), QStringLiteral("MADRID")},
          {QStringLiteral("Provincia"), QStringLiteral("MADRID")}});
    // This row repeats the base station's data, so EA4ZZZ gives the same block whichever table it
    // is read from. The next row differs in street, box and town, which makes a change of block
    // visible.
    Fila(QStringLiteral("IndicativosPropios"), {{QStringLiteral("Indicativo"), QStringLiteral("EA4ZZZ")},
                                                {QStringLiteral("Operador"), QStringLiteral("Ana")},
                                                {QStringLiteral("Direccion"), QStringLiteral("Mayor 1")},
                                                {QStringLiteral("Codigo_Postal"), QStringLiteral("28001")},
                                                {QStringLiteral("Poblacion"), QStringLiteral("MADRID")},
                                                {QStringLiteral("Provincia"), QStringLiteral("MADRID")}});
    Fila(QStringLiteral("IndicativosPropios"), {{QStringLiteral("Indicativo"), QStringLiteral("EA5/EA4ZZZ")},
                                                {QStringLiteral("Operador"), QStringLiteral("Ana")},
                                                {QStringLiteral("Direccion"), QStringLiteral("Playa 2")},
                                                {Apartado(), QStringLiteral("77")},
                                                {QStringLiteral("Codigo_Postal"), QStringLiteral("46600")},
                                                {QStringLiteral("Poblacion"), QStringLiteral("ALZIRA")},
                                                {QStringLiteral("Provincia"), QStringLiteral("VALENCIA")}});
    qsl::CargaQslEstacionBase(*libro);

    QString sentencia;
    const struct {
        const char *propio, *direccion, *linea, *pioBox;
    } qsos[] = {
        {"EA5/EA4ZZZ", "C/ Playa 2-P.Box.: 77", "46600-ALZIRA (VALENCIA)", "P.Box.: 77"},
        {"EA4ZZZ", "C/ Mayor 1", "28001-MADRID", ""},
        {"EA5/EA4ZZZ", "C/ Playa 2-P.Box.: 77", "46600-ALZIRA (VALENCIA)", "P.Box.: 77"},
        // No row of its own: the base station's block, not the QSO before's.
        {"EA8/EA4ZZZ", "C/ Mayor 1", "28001-MADRID", ""},
        // A callsign that would break a pasted statement is only a value.
        {"X' OR '1'='1", "C/ Mayor 1", "28001-MADRID", ""},
    };
    // The order of the cases matters, since the cards carry over from one to the next. Going from
    // EA5/EA4ZZZ to EA4ZZZ must clear box 77, and the third case must bring it back. The last two
    // match no own callsign and fall back to the base station.
    for (const auto& q : qsos) {
        qsl::CargaQslIndicativoPropio(*libro, QString::fromUtf8(q.propio), &sentencia);
        EXPECT_EQ(TarjetaQsl().Direccion->text(), QString::fromUtf8(q.direccion)) << q.propio;
        EXPECT_EQ(TarjetaQsl().Poblacion->text(), QString::fromUtf8(q.linea)) << q.propio;
        EXPECT_EQ(TarjetaUsuario().CodigoPostal->text(), QString::fromUtf8(q.linea)) << q.propio;
        EXPECT_EQ(TarjetaUsuario().PioBox->text(), QString::fromUtf8(q.pioBox)) << q.propio;
    }
    EXPECT_FALSE(sentencia.isEmpty());
}

TEST_F(BloqueRemitente, UnLibroAnteriorRecibeElFormatoYElTamanoDeLaTarjeta) {
    // The shipped layout: 18 items, "Nota" where the upgrade puts it, an A6 card.
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM QslUser")).toInt(), 18);
    // The sizes are in twips, 567 to the centimetre: 5953.5 / 567 = 10.5 cm high and 8419.95 / 567
    // = 14.85 cm wide.
    EXPECT_NEAR(libro->scalar(QStringLiteral("SELECT AltoQsl FROM Control")).toDouble(), 5953.5, 0.01);
    EXPECT_NEAR(libro->scalar(QStringLiteral("SELECT AnchoQsl FROM Control")).toDouble(), 8419.95, 0.01);

    // A logbook of before: no layout table, no card size.
    libro->dropTable(QStringLiteral("QslUser"));
    libro->dropField(QStringLiteral("Control"), QStringLiteral("AltoQsl"));
    libro->dropField(QStringLiteral("Control"), QStringLiteral("AnchoQsl"));
    // The upgrade steps below open the logbook by its path, so the fixture's own handle is let go
    // first. From here on libro is null and the test reads through `base`.
    libro.reset();
    // The second pass runs on a logbook that is already upgraded and must change nothing: a
    // repeated "Nota" would make 19 rows instead of 18.
    for (int vez = 0; vez < 2; ++vez) {
        schema::CreaTablaQslUsuario(ruta, PlantillaLibro());
        schema::ActualizaQslUsuarioConNota(ruta);
        // Local to the pass, so this handle is gone before the next round upgrades the file again.
        auto base = db::Database::open(ruta);
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM QslUser")).toInt(), 18) << vez;
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM QslUser WHERE Campo = 'Nota'")).toInt(), 1);
        EXPECT_NEAR(base->scalar(QStringLiteral("SELECT AltoQsl FROM Control")).toDouble(), 5953.5, 0.01);
        EXPECT_NEAR(base->scalar(QStringLiteral("SELECT AnchoQsl FROM Control")).toDouble(), 8419.95, 0.01);
        EXPECT_EQ(base->scalar(QStringLiteral("SELECT Imprimir FROM QslUser WHERE Campo = 'Estacion Base'")),
                  QStringLiteral("SI"));
    }

    // Without a readable template the table comes empty; the size still comes.
    {
        auto base = db::Database::open(ruta);
        base->dropTable(QStringLiteral("QslUser"));
    }
    // Nothing creates "NoHay", so the path leads to no file. The count of 0 still proves that the
    // table exists, because the query needs it.
    schema::CreaTablaQslUsuario(ruta, carpeta.file(QStringLiteral("NoHay")));
    auto base = db::Database::open(ruta);
    EXPECT_EQ(base->scalar(QStringLiteral("SELECT COUNT(*) FROM QslUser")).toInt(), 0);
}

TEST_F(BloqueRemitente, ElDialogoDeTipoDeQslCargaLaEstacionBaseAlAbrirse) {
    Base({{QStringLiteral("Pais"), QStringLiteral("España")}, {QStringLiteral("Operador"), QStringLiteral("Ana")}});
    // No load is called here, so the texts checked below can only come from opening the dialog.
    qsl::TipoQsl(libro);
    EXPECT_EQ(TarjetaQsl().Pais->text(), QStringLiteral("ESPAÑA"));
    EXPECT_EQ(TarjetaUsuario().Operador->text(), QStringLiteral("Ana"));
    // The dialog was handed the logbook, so it is unloaded before TearDown releases libro and the
    // folder goes.
    qsl::DescargaTipoQsl();
}

TEST_F(BloqueRemitente, LaColocacionCentraCadaDatoEnSuFilaYSoloMuestraLosSi) {
    // The shipped layout rows are removed so that only the rows written below decide what is
    // placed and shown.
    libro->execute(QStringLiteral("DELETE FROM QslUser"));
    auto fila = [&](const char* campo, double col, double filaTw, int color, double font, const char* imprimir) {
        libro->execute(QStringLiteral("INSERT INTO QslUser (Campo, Col, Fila, Color, Font, Imprimir) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(campo), col, filaTw, color, font, QString::fromUtf8(imprimir)});
    };
    qsl::FImpQsl& u = TarjetaUsuario();
    // Dividing by 2.0 keeps the half pixel of an odd height: y 10 and height 17 give 18.5, where
    // whole-number division would give 18.
    auto medio = [&](QLabel* l) { return l->y() + l->height() / 2.0; };
    // Left unrounded on purpose for the comparisons: a label sits on whole pixels, so its middle
    // may be up to half a pixel away, hence the 0.5 tolerance.
    const double fila1000 = qsl::PixelesDeTwips(1000, &u);

    fila("Banda", 567, 1000, 12, 10, "SI");
    fila("Modo", 8419.95, 2000, 0, 10, "SI");  // on the right edge, not moved in
    fila("País", 100, 100, 0, 10, "SI");       // not an item's name
    fila("Pais", 200, 200, 0, 10, "no");
    // The height differs from the shipped 5953.5, so the height check proves that the size is read
    // from Control. The width equals the Col of "Modo", which puts that label exactly on the edge.
    libro->execute(QStringLiteral("UPDATE Control SET AltoQsl = 4000, AnchoQsl = 8419.95"));
    // Taken before the layout runs, to show that an item with "no" is hidden without being moved,
    // although its row has a position.
    const QPoint paisAntes = u.Pais->pos();
    qsl::ColocaCamposImpresionQsl(*libro);
    EXPECT_EQ(u.height(), int(std::lround(qsl::PixelesDeTwips(4000, &u))));
    EXPECT_FALSE(u.Banda->isHidden());
    // Positions are rounded to the nearest pixel, not cut: at 96 dpi a pixel is 15 twips, so 567
    // gives 37.8 and the label goes to 38.
    EXPECT_EQ(u.Banda->x(), int(std::lround(qsl::PixelesDeTwips(567, &u))));
    EXPECT_NEAR(medio(u.Banda), fila1000, 0.5);
    // Colour number 12 in the row comes out as pure red on the label.
    EXPECT_EQ(u.Banda->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(u.Banda->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(u.Modo->x(), u.width());
    EXPECT_TRUE(u.Pais->isHidden());
    EXPECT_EQ(u.Pais->pos(), paisAntes);

    // A bigger font grows the label around the same middle.
    const int altoAntes = u.Banda->height();
    libro->execute(QStringLiteral("UPDATE QslUser SET Font = 20 WHERE Campo = 'Banda'"));
    qsl::ColocaCamposImpresionQsl(*libro);
    EXPECT_GT(u.Banda->height(), altoAntes);
    // Had the layout kept the top edge instead of the middle, the taller label would have moved
    // its centre down and this would fail.
    EXPECT_NEAR(medio(u.Banda), fila1000, 0.5);
    EXPECT_DOUBLE_EQ(u.Banda->font().pointSizeF(), 20.0);
}

}  // namespace prueba_tarjetasqsl
