// The award list window's lines at their columns, the status of a list
// against the entities rule, and the entity conditions and the view query on
// a real logbook.

#include <gtest/gtest.h>

#include "ApoyoFiltro.h"
#include "awards/lista/EntidadLista.h"
#include "awards/lista/EstadoDiploma.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/RegistroLista.h"

// Texts readable in failures (LineasEstadisticaTest.cpp).
void PrintTo(const QString& s, std::ostream* os);

namespace bv::test {
namespace {

using diplomas::RegistroLista;

// Writes one record out with LineaLista, checks its fields at their columns, and reads the line
// back with LeeLineaLista into a second record. The headings and the QSO and district lines
// follow, so a moved column shows up on the writing side or on the reading side.
TEST(LineasLista, ListaEnSusColumnasYDeVueltaEntera) {
    RegistroLista r = diplomas::RegistroListaVacio();
    r.Entidad = QStringLiteral("281");
    r.Banda = QStringLiteral("14");
    r.Modo = QStringLiteral("PSK125");  // six characters, whole
    r.NumeroQso = QStringLiteral("123456");
    r.Indicativo = QStringLiteral("EA8/EA4ABC/P");  // cut to 10
    r.Fecha = QStringLiteral("01-03-24");
    // With its two leading blanks the name has 50 characters; trimmed, it fills its 48 columns
    // exactly. Without the trim the line would start the name with blanks and lose its last two
    // letters.
    r.EntidadReal = QStringLiteral("  ") + QString(48, u'N');
    r.Dxcc = QStringLiteral("281");
    r.Prefijo = QStringLiteral("EA4");
    r.Provincia = QStringLiteral("MADRID");
    r.Poblacion = QStringLiteral("ALCALÁ DE HENARES");
    r.LiteralRecibido = QStringLiteral("DME-28005");
    r.Cuadricula = QStringLiteral("IN80");
    r.IndicativoBase = QStringLiteral("EA4ABC");
    // LineaLista writes to the record it is given, so a caller that still needs the untrimmed name
    // must copy it first.
    const QString linea = diplomas::LineaLista(r);
    EXPECT_EQ(r.EntidadReal, QString(48, u'N'));  // trimmed, and kept so
    // Columns count from 1. The key takes 17 and a blank, so the band starts at 19, the mode at 25
    // and the QSO number at 31. A six-letter mode therefore touches the number, as in
    // "PSK125123456". The name runs from 58 to 105, and the check at 104 catches its last two
    // letters.
    const struct {
        int columna;
        const char* texto;
    } columnas[] = {{1, "281               14    PSK125123456 EA8/EA4ABC 01-03-24 NNNN"},
                    {104, "NN"},
                    {137, "281  EA4  MADRID                 ALCALÁ DE HENARES"},
                    {219, "DME-28005  IN80 EA4ABC"}};
    // The length is taken from the decoded QString, not from the char array: "Á" is two bytes in
    // UTF-8 but one character, and mid() counts characters.
    for (const auto& c : columnas)
        EXPECT_EQ(linea.mid(c.columna - 1, QString::fromUtf8(c.texto).size()), QString::fromUtf8(c.texto))
            << c.columna;
    // The last field starts at column 235 and "EA4ABC" ends at 240; its four padding blanks are
    // dropped here and come back when the line is read.
    EXPECT_EQ(linea.size(), 240);  // trailing blanks gone
    RegistroLista l;
    diplomas::LeeLineaLista(l, linea);
    EXPECT_EQ(l.Modo, QStringLiteral("PSK125"));
    EXPECT_EQ(l.Indicativo, QStringLiteral("EA8/EA4ABC"));
    EXPECT_EQ(l.EntidadReal, QString(48, u'N'));
    EXPECT_EQ(l.IndicativoBase, QStringLiteral("EA4ABC    "));
    // A short line gives blanks; every field of the record is rewritten.
    diplomas::LeeLineaLista(l, QStringLiteral("EA1"));
    // The key field is 17 wide: "EA1" and 14 blanks. The record still holds the values of the line
    // read before, so a field left alone would show "PSK125" here instead of blanks.
    EXPECT_EQ(l.Entidad, QStringLiteral("EA1              "));
    EXPECT_EQ(l.Modo, QStringLiteral("      "));
    EXPECT_EQ(l.IndicativoBase, QStringLiteral("          "));

    // The criterion is centred over the 17 key columns: "Paises" has 6 letters, so 5 blanks go in
    // front. BANDA then stands at column 19, right above the bands of the lines.
    const QString cabecera = diplomas::CabeceraLista(QStringLiteral("Paises"));
    EXPECT_EQ(cabecera.size(), 250);
    EXPECT_EQ(cabecera.left(64),
              QStringLiteral("     Paises       BANDA MODO  NÚM.   ESTACIÓN   FECHA    ENTIDAD"));

    // The number and the name carry blanks on both sides to show that LineaQso trims before it
    // pads.
    diplomas::RegistroQsoLista q{QStringLiteral("EA4ABC/P"), QStringLiteral("14"), QStringLiteral("SSB"),
                                 QStringLiteral("01-03-24"), QStringLiteral(" 12 "), QStringLiteral(" ESPAÑA "),
                                 QStringLiteral("281")};
    const QString lq = diplomas::LineaQso(q);
    // The name starts at column 40 and is 48 wide plus a blank: the 6 letters of "ESPAÑA" leave 43
    // blanks before the key at column 89.
    EXPECT_EQ(lq, QStringLiteral("EA4ABC/P   14    SSB   01-03-24 12     ESPAÑA") + QString(43, u' ') +
                      QStringLiteral("281"));
    diplomas::RegistroQsoLista vuelta;
    diplomas::LeeLineaQso(vuelta, lq);
    EXPECT_EQ(vuelta.NumeroQso.trimmed(), QStringLiteral("12"));
    EXPECT_EQ(vuelta.Entidad.trimmed(), QStringLiteral("281"));
    EXPECT_EQ(diplomas::CabeceraQsos().left(46), QStringLiteral("QSO con    BANDA MODO  FECHA    NÚM.   ENTIDAD"));

    // Widths 3, 2 and 3 with a blank between them: "EA1", "3 " and "120" make ten characters.
    diplomas::RegistroDistrito d{QStringLiteral("EA1"), QStringLiteral("3"), QStringLiteral("120")};
    EXPECT_EQ(diplomas::LineaDistrito(d), QStringLiteral("EA1 3  120"));
}

// The key of a statistics row may carry a description behind a colon. LineaEntidadLista drops it
// when writing, and LeeLineaListaEntidades cuts or keeps it by the criterion when reading.
TEST(LineasLista, EntidadDeLaEstadisticaSegunElCriterio) {
    diplomas::RegistroEstadistica e;
    e.Entidad = QStringLiteral("281:ESPAÑA");
    e.Banda = QStringLiteral("-");
    e.Modo = QStringLiteral("-");
    e.Confirmados = QStringLiteral("123456");  // the statistics' six digits stay whole
    e.DescripcionEntidad = QString(48, u'E');
    e.NumProvincias = QStringLiteral("12");
    e.NumEstaciones = QStringLiteral("654321");
    const QString linea = diplomas::LineaEntidadLista(e);
    EXPECT_EQ(linea.left(36), QStringLiteral("281               -     -     123456"));
    EXPECT_EQ(linea.mid(38), QString(48, u'E') + QStringLiteral(" 12 654321"));
    // Built by hand, because LineaEntidadLista would not leave a colon in the key: 4 characters
    // and 14 blanks put the band at column 19.
    const QString conDosPuntos = QStringLiteral("EA:X") + QString(14, u' ') + QStringLiteral("14    SSB");
    // Countries and municipalities cut the key at the colon, so "EA:X" gives "EA"; references and
    // districts keep it whole.
    const struct {
        const char* criterio;
        QString linea;
        const char* clave;
    } casos[] = {
        {"Paises", linea, "281"},
        {"Paises", conDosPuntos, "EA"},
        {"Municipios", conDosPuntos, "EA"},
        {"Referencias", conDosPuntos, "EA:X"},
        {"Distritos", conDosPuntos, "EA:X"},
        {"Otro", conDosPuntos, "previa"},  // the record keeps its key
    };
    for (const auto& c : casos) {
        diplomas::RegistroEntidadLista r;
        // A value set beforehand tells an untouched key from one that was read as blank.
        r.Entidad = QStringLiteral("previa");
        diplomas::LeeLineaListaEntidades(r, c.linea, QString::fromUtf8(c.criterio));
        EXPECT_EQ(r.Entidad.trimmed(), QString::fromLatin1(c.clave)) << c.criterio;
    }
    diplomas::RegistroEntidadLista r;
    diplomas::LeeLineaListaEntidades(r, linea, QStringLiteral("Paises"));
    EXPECT_EQ(r.EntidadReal, QString(48, u'E'));
    EXPECT_EQ(r.NumEstaciones, QStringLiteral("654321"));
    // Here the criterion starts at column 1 and is not centred as in CabeceraLista, while BANDA
    // stays at column 19.
    EXPECT_EQ(diplomas::CabeceraEntidades(QStringLiteral("Paises")).left(45),
              QStringLiteral("Paises            BANDA MODO  QSOS    ENTIDAD"));
}

// A list line of the entity key alone.
QString Linea(const char* clave) {
    // Starting from the blank record keeps the unused fields defined; the key is the part that
    // tells these lines apart.
    RegistroLista r = diplomas::RegistroListaVacio();
    r.Entidad = QString::fromLatin1(clave);
    r.NumeroQso = QStringLiteral("1");
    return diplomas::LineaLista(r);
}

// EvaluaEstadoLista counts the entities of the lines and writes one sentence for the entities
// rule. Zero needed is met by an empty list, one needed is not.
TEST(EstadoLista, EntidadesDeLaLista) {
    diplomas::DiplomaCargado d;
    d.Criterio = QStringLiteral("Paises");
    diplomas::ValoresCriterio v;
    d.PaisesNecesarios = 100;
    diplomas::AsignaValoresCriterio(v, d);
    QStringList doce;
    // Twelve different keys, "200" to "211", each on one line, so lines and entities are both 12.
    for (int i = 0; i < 12; ++i) doce << Linea(QByteArray::number(200 + i).constData());
    const struct {
        QStringList lineas;
        qint32 necesarias;
        const char* texto;
        bool conforme;
    } casos[] = {
        {doce, 100, ".- Verificados 12 Paises de 100 necesarios :NO Conforme\n", false},
        {{}, 0, ".- Verificados 0 Paises de 0 necesarios :Conforme\n", true},
        {{}, 1, ".- Verificados 0 Paises de 1 necesarios :NO Conforme\n", false},
        // Runs of one key are one entity; letter case tells keys apart.
        {{Linea("281"), Linea("281"), Linea("EA"), Linea("ea")}, 3, ".- Verificados 3 Paises de 3 necesarios :Conforme\n",
         true},
    };
    for (const auto& c : casos) {
        // Set after AsignaValoresCriterio, which has put the award's 100 there; the order matters
        // because that call would overwrite the count of the case.
        v.EntidadesNecesarias = c.necesarias;
        const diplomas::EstadoLista e = diplomas::EvaluaEstadoLista(c.lineas, v, d);
        EXPECT_EQ(e.Lineas, QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(e.Texto(), QStringLiteral("\n\n") + QString::fromUtf8(c.texto));
        EXPECT_EQ(e.Conforme, c.conforme) << c.texto;
    }
}

// AsignaValoresCriterio picks the texts and needs of the award's criterion, and also fills the
// array of needs for the seven criteria, whichever is active.
TEST(EstadoLista, ValoresDelCriterio) {
    diplomas::DiplomaCargado d;
    d.Criterio = QStringLiteral("Cuadrículas");
    d.CuaNecesarias = 50;
    d.QsosPorBandaCua = 3;
    d.PaisesNecesarios = 7;
    d.EstNecesarias = 9;
    diplomas::ValoresCriterio v;
    diplomas::AsignaValoresCriterio(v, d);
    EXPECT_EQ(v.NombreEntidad, QStringLiteral("Cuadrícula"));
    EXPECT_EQ(v.TextoVerificados, QStringLiteral(".- Verificadas "));
    EXPECT_EQ(v.TextoNecesarios, QStringLiteral(" necesarias "));
    EXPECT_EQ(v.EntidadesNecesarias, 50);
    EXPECT_EQ(v.QsosPorEntidad, 1);  // 0 works as 1
    EXPECT_EQ(v.QsosPorBandaEntidad, 3);
    EXPECT_EQ(v.BandasPorEntidad, 1);
    // Slot 0 holds the countries' 7, slot 4 the grid squares' 50 and slot 6 the stations' 9,
    // although the criterion is the grid squares.
    EXPECT_EQ(v.NecesariosPorCriterio, (std::array<qint32, 7>{7, 0, 0, 0, 50, 0, 9}));
    // Another criterion leaves texts and counts; only zeros become 1.
    diplomas::DiplomaCargado otro;
    // The name is compared with its accent: without it the criterion is not recognised, and the
    // values assigned before stay.
    otro.Criterio = QStringLiteral("Cuadriculas");
    v.QsosPorEntidad = 0;
    diplomas::AsignaValoresCriterio(v, otro);
    EXPECT_EQ(v.NombreEntidad, QStringLiteral("Cuadrícula"));
    EXPECT_EQ(v.EntidadesNecesarias, 50);
    EXPECT_EQ(v.QsosPorEntidad, 1);
}

// For each criterion ConstruyeCondicionEntidad must select exactly the listed QSOs of one shared
// logbook. A criterion it does not know gives no condition and returns false.
TEST(EntidadLista, CondicionesPorCriterio) {
    Premio p;
    const struct {
        int n;
        const char* indicativo;
        const char* otro;
        const char* valor;
    } qsos[] = {
        {1, "EA1ABC", "Dxcc", "281"},
        {2, "EB1XYZ", "Dxcc", "281"},
        {3, "F5ABC", "Dxcc", "227"},
        {4, "F15AB", "Dxcc", "227"},
        {5, "EA4AA", "QraLocatorRecibido", "E*1AB"},
        {6, "EA4BB", "QraLocatorRecibido", "EX1AB"},
        {7, "EA4CC", "QraLocatorRecibido", "IN80AB"},
        {8, "EA4DD", "Poblacion", "L'HOSPITALET"},
        {9, "EA4EE", "CodigoMunicipio", "28005"},
        {10, "EA4FF", "LiteralRecibido", "DME-28005"},
        {11, "EA4GG", "Provincia", "MADRID"},
        {12, "E?4GG", "Dxcc", "281"},
    };
    for (const auto& q : qsos)
        p.Qso(q.n, {{QStringLiteral("Indicativo"), QString::fromLatin1(q.indicativo)},
                    {QString::fromLatin1(q.otro), QString::fromUtf8(q.valor)}});
    // A district matches on its first letter and its digit, not on the whole prefix: "EA1" finds
    // EA1ABC and EB1XYZ, and "F5" finds F5ABC and F15AB. The quote in "L'HOSPITALET" must reach
    // the query intact.
    const struct {
        const char* criterio;
        const char* clave;
        const char* nombre;
        bool codigos;
        QList<int> numeros;
    } casos[] = {
        {"Paises", "281", "ESPAÑA", false, {1, 2, 12}},
        {"Distritos", "EA1", "", false, {1, 2}},     // third character 1
        {"Distritos", "F5", "", false, {3, 4}},      // 5 second or third
        {"Distritos", "E?", "", false, {12}},        // a "?" of the key is itself
        {"Cuadrículas", "E*1", "", false, {5}},      // "*" only itself
        {"Cuadrículas", "IN80", "", false, {7}},
        {"Municipios", "28005XX", "", true, {9}},   // the code's first five
        {"Municipios", "08101", "L'HOSPITALET", false, {8}},
        {"Provincias", "X", "MADRID", false, {11}},  // by name
        {"Estaciones", "EA4GG", "", false, {11}},
        {"Referencias", "28005", "", false, {10}},   // the type in front
        {"Otro", "281", "", false, {}},
    };
    for (const auto& c : casos) {
        // The award is shared by the cases, so all three settings are written on every pass; a
        // leftover CodigoMunActivo would send the next municipality to the wrong field.
        p.D().Criterio = QString::fromUtf8(c.criterio);
        p.D().CodigoMunActivo = c.codigos;
        p.D().ReferenciaTipo = QStringLiteral("DME-");
        diplomas::Condicion cond;
        const bool hay = diplomas::ConstruyeCondicionEntidad(cond, QString::fromUtf8(c.clave),
                                                             QString::fromUtf8(c.nombre));
        EXPECT_EQ(hay, !c.numeros.isEmpty()) << c.criterio;
        // Runs the query just when there is a condition; for "Otro" the false result is the whole
        // check.
        if (hay) EXPECT_EQ(p.Selecciona(cond), c.numeros) << c.criterio << " " << c.clave;
    }
    // The views compare a municipality code whole.
    p.D().Criterio = QStringLiteral("Municipios");
    p.D().CodigoMunActivo = true;
    diplomas::Condicion entero;
    // With the last argument true the key is not cut to five characters, so "28005XX" does not
    // find the stored "28005".
    diplomas::ConstruyeCondicionEntidad(entero, QStringLiteral("28005XX"), {}, true);
    EXPECT_TRUE(p.Selecciona(entero).isEmpty());
}

// ConsultaQsosEntidad joins the entity's condition, the award's filter, the confirmed-only part
// and the order, and picks the database by the criterion.
TEST(EntidadLista, ConsultaConElFiltroYSoloConfirmados) {
    Premio p;
    p.Qso(1, {{QStringLiteral("Dxcc"), QStringLiteral("281")}, {QStringLiteral("Indicativo"), QStringLiteral("EA2B")},
              {QStringLiteral("Banda"), QStringLiteral("14")}, {QStringLiteral("FechaReciboQsl"), QDate(2024, 1, 2)}});
    p.Qso(2, {{QStringLiteral("Dxcc"), QStringLiteral("281")}, {QStringLiteral("Indicativo"), QStringLiteral("EA1A")},
              {QStringLiteral("Banda"), QStringLiteral("14")}});
    p.Qso(3, {{QStringLiteral("Dxcc"), QStringLiteral("281")}, {QStringLiteral("Indicativo"), QStringLiteral("EA3C")},
              {QStringLiteral("Banda"), QStringLiteral("7")}});
    // The filter carries its own " And " in front because it is appended to the entity's
    // condition. It leaves QSO 3, on band 7, out of both passes.
    diplomas::Filtros().FiltroDiplomaSinEntidad.Fija(" And ").Compara("Banda", "=", QStringLiteral("14"));
    p.D().Criterio = QStringLiteral("Distritos");  // read from the logbook
    diplomas::Condicion c;
    c.Compara("Dxcc", "=", QStringLiteral("281"));
    // Ordered by callsign, EA1A (QSO 2) comes before EA2B (QSO 1); confirmed only, QSO 1 is left,
    // the one with a QSL date.
    for (const bool solo : {false, true}) {
        const diplomas::ConsultaEntidad q = diplomas::ConsultaQsosEntidad(
            c, {}, QStringLiteral(" Order By Indicativo"), solo, p.ventana.libro.get());
        ASSERT_EQ(q.Base, p.ventana.libro.get());
        auto r = q.Base->openRecordset(q.Sql, db::RecordsetType::Snapshot, q.Valores);
        QList<int> n;
        for (; !r->eof(); r->moveNext()) n << r->value(QStringLiteral("NumeroQso")).toInt();
        EXPECT_EQ(n, solo ? QList<int>({1}) : QList<int>({2, 1}));
        // SentenciaSql keeps a readable sentence with the values written in, while q.Sql runs with
        // the values passed apart. Without the confirmed part a single blank takes its place, so
        // two blanks precede "Order".
        EXPECT_EQ(diplomas::Filtros().SentenciaSql,
                  QStringLiteral("Select * From LibroRidedir Where Dxcc = '281' And Banda = '14'") +
                      (solo ? QStringLiteral(" And FechaReciboQsl <> Null") : QStringLiteral(" ")) +
                      QStringLiteral(" Order By Indicativo"));
    }
    p.D().Criterio = QStringLiteral("Paises");  // the awards database's copy
    EXPECT_EQ(diplomas::ConsultaQsosEntidad(c, {}, {}, false, p.ventana.libro.get()).Base, p.diplomas.get());
}

}  // namespace
}  // namespace bv::test
