// The scoring of a contest line without its window: the multiplier engine's
// entry rules and its band, day and mode members, the two steps of the line,
// the points engine's order, the totals of an edition and the index that
// follows the logbook file.

#include <gtest/gtest.h>

#include <QVector>
#include <cmath>
#include <sqlite3.h>
#include <vector>

#include "EdicionPrueba.h"
#include "comun/Ajustes.h"
#include "contest/puntuacion/IndiceEdicion.h"
#include "contest/puntuacion/LecturaPuntuacion.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/puntuacion/RecalculoConcurso.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"

namespace prueba_puntuacion {

using bv::concursos::BloqueQsoConcurso;
using bv::concursos::LineaPuntuacion;
using bv::puntuaciontest::EdicionPrueba;
using bv::puntuaciontest::FilaQso;

QDate Dia(int d) {
    return QDate(2026, 3, d);
}

// A QSO as a scoring record, its date as the line box holds it.
BloqueQsoConcurso Bloque(const QString& banda, const QString& modo, int dia, const QString& dxcc = "EA") {
    BloqueQsoConcurso b;
    b.Banda = banda;
    b.Modo = modo;
    b.FechaQso = Dia(dia).toString(QStringLiteral("dd-MM-yyyy"));
    b.Indicativo = QStringLiteral("EA3XX");
    b.Dxcc = dxcc;
    return b;
}

struct Paso {
    const char* banda;
    const char* modo;
    int dia;
    const char* multiplicador;
    const char* marca;
};

struct CasoBandaDiaModo {
    const char* nombre;
    std::initializer_list<const char*> opciones;
    std::initializer_list<Paso> pasos;
};

// Each QSO is scored against the ones before it and then saved.
TEST(Puntuacion, BandaDiaYModoSumadosYCombinados) {
    const CasoBandaDiaModo casos[] = {
        {"combinado banda y dia",
         {"CadaBanda", "CadaDia"},
         {{"14", "CW", 1, "1", "x"},
          {"14", "CW", 1, "", ""},
          {"14", "CW", 2, "1", "x"},
          {"7", "CW", 2, "1", "x"}}},
        {"combinado banda y modo",
         {"CadaBanda", "CadaModo"},
         {{"14", "CW", 1, "1", "x"},
          {"14", "SSB", 1, "1", "x"},
          {"14", "CW", 2, "", ""},
          {"7", "SSB", 2, "1", "x"}}},
        {"combinado solo dia",
         {"CadaDia"},
         {{"14", "CW", 1, "1", ""}, {"7", "SSB", 1, "", ""}, {"7", "CW", 2, "1", ""}}},
        {"combinado dia y modo",
         {"CadaDia", "CadaModo"},
         {{"14", "CW", 1, "1", ""},
          {"7", "SSB", 1, "1", ""},
          {"21", "SSB", 1, "", ""},
          {"21", "SSB", 2, "1", ""}}},
        // The country, worked before, adds nothing of its own.
        {"sumado",
         {"CadaPais", "CadaBanda", "CadaDia", "CadaModo"},
         {{"7", "RTTY", 9, "3", "x"},
          {"14", "CW", 1, "3", "x"},
          {"14", "CW", 1, "", ""},
          {"21", "CW", 1, "1", "x"},
          {"21", "SSB", 2, "2", ""}}},
        // Texts compare as the database does: ASCII case folded, blanks around the line's band cut.
        {"mayusculas y blancos",
         {"CadaBanda", "CadaModo"},
         {{"14", "cw", 1, "1", "x"},
          {" 14 ", "CW", 1, "", ""},
          {"14", "ŚSB", 1, "1", "x"},
          {"14", "śsb", 1, "1", "x"}}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EdicionPrueba e(QStringLiteral("PRUEBA"), caso.opciones);
        // A QSO of the same country on a band, mode and day of its own.
        FilaQso semilla;
        semilla.banda = QStringLiteral("2300");
        semilla.modo = QStringLiteral("ATV");
        semilla.fecha = Dia(20);
        semilla.dxcc = QStringLiteral("EA");
        e.Anade(semilla);
        for (const Paso& paso : caso.pasos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(paso.banda, paso.modo).arg(paso.dia).toStdString());
            BloqueQsoConcurso b =
                Bloque(QString::fromUtf8(paso.banda), QString::fromUtf8(paso.modo), paso.dia);
            e.p->CalculaMultiplicadorQso(b);
            EXPECT_EQ(b.Multiplicador, QLatin1String(paso.multiplicador));
            EXPECT_EQ(b.MarcaMultBanda, QLatin1String(paso.marca));
            FilaQso f;
            f.banda = b.Banda.trimmed();
            f.modo = QString::fromUtf8(paso.modo);
            f.fecha = Dia(paso.dia);
            f.dxcc = QStringLiteral("EA");
            e.Anade(f);
        }
    }
}

TEST(Puntuacion, UnDuplicadoGuardadoNoHaceViejaLaBanda) {
    EdicionPrueba e(QStringLiteral("PRUEBA"), {"CadaBanda"});
    FilaQso d;
    d.duplicado = QStringLiteral("D");
    e.Anade(d);
    BloqueQsoConcurso b = Bloque("14", "CW", 1);
    e.p->CalculaMultiplicadorQso(b);
    EXPECT_EQ(b.Multiplicador, "1");
    e.Anade(FilaQso{});
    b = Bloque("14", "CW", 1);
    e.p->CalculaMultiplicadorQso(b);
    EXPECT_EQ(b.Multiplicador, "");
    // The earlier QSOs of a recalculation are those numbered below the QSO.
    b = Bloque("14", "CW", 1);
    e.p->CalculaMultiplicadorQso(b, 2);
    EXPECT_EQ(b.Multiplicador, "1");
}

TEST(Puntuacion, ReglasDeEntradaDelMotorDeMultiplicadores) {
    struct Caso {
        const char* concurso;
        const char* indicativo;
        const char* dxcc;
        const char* duplicado;
        bool manual;
        const char* multiplicador;  // expected
        const char* puntos;
        const char* marca;
    };
    const Caso casos[] = {
        {"PRUEBA", "EA3XX", "EA", "D", false, "", "0", ""},
        {"PRUEBA", "EA3XX", "EA", "", true, "7", "5", ""},
        {"KCJ CW", "JA1XX", "JA", "", false, "1", "5", "x"},
        {"KCJ CW", "EA3XX", "EA", "", false, "0", "5", ""},
        {"CNFM", "EA3XX", "EA", "", false, "0", "5", ""},
        {"SEMANA 50RS-VHF 2026", "EA3XX", "EA", "", false, "0", "5", ""},
        {"CQ SA SSB", "PY1XX/MM", "PY", "", false, "0", "5", "x"},
        // The band, and the first continent of the edition (none given).
        {"CQ SA SSB", "PY1XX/P", "PY", "", false, "2", "5", "x"},
        {"DME (MUNICIPIOS ESPAÑOLES)", "EA4URE", "EA", "", false, "0", "5", ""},
        {"DME (MUNICIPIOS ESPAÑOLES)", "EA4XX", "EA", "", false, "1", "5", "x"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.concurso), c.indicativo).toStdString());
        EdicionPrueba e(QString::fromUtf8(c.concurso), {"CadaBanda"});
        bv::comun::GuardaAjuste(QLatin1String(bv::concursos::AjusteEstacionClubDme),
                                QStringLiteral("EA4URE"));
        if (c.manual) e.Opcion("GestionManualMult", true);
        BloqueQsoConcurso b = Bloque("14", "CW", 1, c.dxcc);
        b.Indicativo = c.indicativo;
        b.Duplicado = c.duplicado;
        b.Multiplicador = "7";
        b.PuntosRecibidos = "5";
        e.p->CalculaMultiplicadorQso(b);
        EXPECT_EQ(b.Multiplicador, c.multiplicador);
        EXPECT_EQ(b.PuntosRecibidos, c.puntos);
        EXPECT_EQ(b.MarcaMultBanda, c.marca);
    }
}

TEST(Puntuacion, NormalizaZonaIaru) {
    const std::pair<const char*, const char*> casos[] = {{"14-2", "14"}, {"-5", ""},   {"8", "08"},
                                                         {"8 X", "08"},  {"28", "28"}, {"123", "123"},
                                                         {"R1", "R1"},   {"", ""},     {"008", "08"}};
    for (const auto& [entra, sale] : casos) {
        QString z = entra;
        bv::concursos::NormalizaZonaIaru(z);
        EXPECT_EQ(z, sale) << entra;
    }
}

// The date readings that skip Qt's parser and formatter for the usual forms
// give what the parser and formatter give, for those forms and for others.
TEST(Puntuacion, LecturasDeFechaComoLasDeQt) {
    namespace l = bv::concursos::lectura;
    auto dia = [](const QString& t) {
        const QString s = t.trimmed();
        QDate d = QDate::fromString(s, QStringLiteral("dd-MM-yyyy"));
        return d.isValid() ? d : QDate::fromString(s, QStringLiteral("d-M-yyyy"));
    };
    std::vector<QDate> fechas{
        QDate(),        QDate(999, 12, 31), QDate(1000, 1, 1), QDate(9999, 12, 31), QDate(10000, 1, 1),
        QDate(-5, 3, 1)};
    for (QDate d(1999, 12, 20); d <= QDate(2001, 3, 10); d = d.addDays(1)) fechas.push_back(d);
    for (QDate d(2024, 2, 25); d <= QDate(2024, 3, 2); d = d.addDays(1)) fechas.push_back(d);
    for (const QDate& d : fechas) {
        const QString iso = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
        const QString texto = d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
        EXPECT_EQ(l::TextoFechaIso(d), iso) << iso.toStdString();
        EXPECT_EQ(l::TextoFechaDia(d), texto) << iso.toStdString();
        EXPECT_EQ(l::LeeFechaIso(iso), QDate::fromString(iso, Qt::ISODate)) << iso.toStdString();
        EXPECT_EQ(l::LeeFecha(texto), dia(texto)) << texto.toStdString();
    }
    for (const char* t : {"29-02-2023", "29-02-2024", "31-04-2026",  "00-01-2026",
                          "01-13-2026", "1-3-2026",   " 01-03-2026", "01-03-2026 ",
                          "01-03-0999", "01/03/2026", "0a-03-2026",  "01-03-20260",
                          "",           "2026-02-30", "2026-3-1",    "0999-01-01",
                          "2026-03-01", "2026/03/01", "+2026-03-1",  "2026-03-01T10",
                          "٠١-٠٣-٢٠٢٦"}) {
        const QString s = QString::fromUtf8(t);
        EXPECT_EQ(l::LeeFecha(s), dia(s)) << t;
        EXPECT_EQ(l::LeeFechaIso(s), QDate::fromString(s, Qt::ISODate)) << t;
    }
}

// Zones of one or two digits skip the number reading; they give what it gives.
TEST(Puntuacion, FormatoDosCifrasDeUnaODosCifras) {
    for (int i = 0; i < 100; ++i) {
        const QString dos = QString::number(i).rightJustified(2, QLatin1Char('0'));
        EXPECT_EQ(bv::concursos::FormatoDosCifras(QString::number(i)), dos) << i;
        EXPECT_EQ(bv::concursos::FormatoDosCifras(dos), dos) << i;
    }
    const std::pair<const char*, const char*> casos[] = {{"5 ", "05"},  {" 5", "05"}, {"5.4", "05"},
                                                         {"-5", "-05"}, {"٣", "٣"},   {"1٣", "1٣"},
                                                         {"A", "A"},    {"", ""}};
    for (const auto& [entra, sale] : casos)
        EXPECT_EQ(bv::concursos::FormatoDosCifras(QString::fromUtf8(entra)), QString::fromUtf8(sale))
            << entra;
}

// A recalculation reads the stored points as the recordset types them, also
// those that SQLite keeps as a text or a fraction in the whole-number field:
// kept by the DCE sprint, they are written back as their number.
TEST(Puntuacion, RecalculoLeeLosPuntosComoSeGuardaron) {
    EdicionPrueba e(QStringLiteral("SPRINT DCE 1.0"));
    const std::pair<QVariant, qint64> casos[] = {
        {QVariant(qint64(4)), 4},
        {QVariant(QStringLiteral("3x")), 0},
        {QVariant(2.4999999999999996), 2},
        {QVariant(QStringLiteral("7")), 7},
        {QVariant(), 0},
    };
    for (const auto& [guardado, escrito] : casos) {
        FilaQso f;
        f.indicativo = QStringLiteral("EA%1XX").arg(e.Siguiente());
        f.puntos = guardado;
        e.Anade(f);
    }
    EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 5);
    qint64 numero = 0;
    for (const auto& [guardado, escrito] : casos) {
        ++numero;
        const QVariant v = e.libro->scalar(
            QStringLiteral("SELECT PuntosRecibidos FROM LibroRidedir WHERE NumeroQso = ?"), {numero});
        EXPECT_EQ(v.typeId(), QMetaType::LongLong) << guardado.toString().toStdString();
        EXPECT_EQ(v.toLongLong(), escrito) << guardado.toString().toStdString();
    }
}

// A pass writes a row only where a value it stores would change, its kind
// included: a stored value of another kind (a blob of the same bytes, an
// empty text where the pass stores Null) is written again, the same value
// stored again by another statement is not, and the file ends as a pass
// that writes every row leaves it.
TEST(Puntuacion, RecalculoSoloEscribeLoQueCambia) {
    EdicionPrueba e(QStringLiteral("PRUEBA"), {"CadaPais"});
    e.Ajuste(42) = QStringLiteral("SI");
    e.Ajuste(69) = QStringLiteral("1");
    e.Ajuste(70) = QStringLiteral("3");
    const char* const qsos[][3] = {{"DL", "14", "TF"}, {"F", "14", ""}, {"DL", "7", ""},
                                   {"G", "14", "GC"},  {"I", "7", ""},  {"F", "7", "B"}};
    for (const auto& q : qsos) {
        FilaQso f;
        f.indicativo = QStringLiteral("%1%2AA").arg(QLatin1String(q[0])).arg(e.Siguiente());
        f.dxcc = QLatin1String(q[0]);
        f.continente = QStringLiteral("EU");
        f.banda = QLatin1String(q[1]);
        f.rs = QStringLiteral("59");
        if (*q[2]) f.literal = QLatin1String(q[2]);
        e.Anade(f);
    }
    e.libro->execute(QStringLiteral("CREATE TEMP TABLE Escritas (n INTEGER)"));
    e.libro->execute(
        QStringLiteral("CREATE TEMP TRIGGER CuentaEscritas AFTER UPDATE ON main.LibroRidedir BEGIN INSERT "
                       "INTO Escritas VALUES (NEW.NumeroQso); END"));
    auto escritas = [&e] {
        QStringList n;
        auto rs = e.libro->openRecordset(QStringLiteral("SELECT n FROM Escritas ORDER BY n"));
        for (; !rs->eof(); rs->moveNext()) n << rs->text(0);
        e.libro->execute(QStringLiteral("DELETE FROM Escritas"));
        return n.join(u' ');
    };
    auto pasada = [&e, &escritas] {
        EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 6);
        return escritas();
    };
    // Every written column with its kind, as SQLite quotes it.
    auto guardado = [&e] {
        QStringList filas;
        auto rs = e.libro->openRecordset(QStringLiteral(
            "SELECT quote(LiteralRecibido) || quote(RsEnviado) || quote(RsRecibido) || quote(Multiplicador) "
            "|| quote(MultPais) || quote(MultPrefijo) || quote(MultZona) || quote(MultProvincia) || "
            "quote(MarcaMultNuevo) || quote(MultAdicional) || quote(PuntosRecibidos) || "
            "quote(PuntosEnviados) || quote(KmDistancia) FROM LibroRidedir ORDER BY NumeroQso"));
        for (; !rs->eof(); rs->moveNext()) filas << rs->text(0);
        return filas.join(u'\n').toStdString();
    };
    EXPECT_EQ(pasada(), QStringLiteral("1 2 3 4 5 6"));
    const std::string escrito = guardado();
    EXPECT_EQ(pasada(), QString());
    EXPECT_EQ(guardado(), escrito);

    const struct {
        const char* cambio;
        const char* escritas;
    } casos[] = {
        {"MultPais = CAST(MultPais AS BLOB) WHERE NumeroQso = 1", "1"},
        {"RsRecibido = CAST(RsRecibido AS BLOB) WHERE NumeroQso = 2", "2"},
        {"LiteralRecibido = '' WHERE NumeroQso = 3", "3"},
        {"MultAdicional = 'x' WHERE NumeroQso = 4", "4"},
        {"PuntosRecibidos = 7 WHERE NumeroQso = 5", "5"},
        {"KmDistancia = NULL WHERE NumeroQso = 6", "6"},
        // The same values stored again, through the columns' affinities.
        {"Multiplicador = Multiplicador * 1.0, RsRecibido = '59', KmDistancia = 0", ""},
        {"PuntosRecibidos = '1' WHERE NumeroQso = 4", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio);
        e.libro->execute(QStringLiteral("UPDATE LibroRidedir SET ") + QLatin1String(c.cambio));
        escritas();
        EXPECT_EQ(pasada(), QLatin1String(c.escritas));
        EXPECT_EQ(guardado(), escrito);
    }

    // New points on 14 MHz: those QSOs alone change.
    e.Ajuste(69) = QStringLiteral("2");
    EXPECT_EQ(pasada(), QStringLiteral("1 2 4"));
    EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 6);
    EXPECT_EQ(escritas(), QString());
}

// In a file where the points column keeps what it is given (declared by
// another program without a number type), points stored as the text "1"
// are written again as the number the pass stores; the number itself is not.
TEST(Puntuacion, RecalculoEscribeElNumeroSobreSuTexto) {
    EdicionPrueba e(QStringLiteral("PRUEBA"));
    bv::db::TableDef def = bv::qso::DefinicionLibroRidedir();
    for (bv::db::FieldDef& f : def.fields)
        if (f.name == QLatin1String("PuntosRecibidos")) f.type = bv::db::FieldType::LongBinary;
    e.libro->execute(QStringLiteral("DROP TABLE LibroRidedir"));
    e.libro->createTable(def);
    e.Ajuste(42) = QStringLiteral("SI");
    e.Ajuste(69) = QStringLiteral("1");
    for (const QVariant& puntos : {QVariant(QStringLiteral("1")), QVariant(qint64(1))}) {
        FilaQso f;
        f.indicativo = QStringLiteral("DL%1AA").arg(e.Siguiente());
        f.continente = QStringLiteral("EU");
        f.puntos = puntos;
        e.Anade(f);
    }
    EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 2);
    e.libro->execute(QStringLiteral("CREATE TEMP TABLE Escritas (n INTEGER)"));
    e.libro->execute(
        QStringLiteral("CREATE TEMP TRIGGER CuentaEscritas AFTER UPDATE ON main.LibroRidedir BEGIN INSERT "
                       "INTO Escritas VALUES (NEW.NumeroQso); END"));
    e.libro->execute(QStringLiteral("UPDATE LibroRidedir SET PuntosRecibidos = '1' WHERE NumeroQso = 1"));
    e.libro->execute(QStringLiteral("DELETE FROM Escritas"));
    EXPECT_EQ(e.libro->scalar(QStringLiteral("SELECT typeof(PuntosRecibidos) FROM LibroRidedir WHERE "
                                             "NumeroQso = 1")),
              QStringLiteral("text"));
    EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 2);
    EXPECT_EQ(e.libro->scalar(QStringLiteral("SELECT group_concat(n, ' ') FROM Escritas")), QStringLiteral("1"));
    EXPECT_EQ(e.libro->scalar(QStringLiteral("SELECT group_concat(quote(PuntosRecibidos), ' ') FROM (SELECT "
                                             "PuntosRecibidos FROM LibroRidedir ORDER BY NumeroQso)")),
              QStringLiteral("1 1"));
}

// What a pass reads once (the name's rules, the contest's options) is read
// again by the next pass and by the steps of a line after it.
TEST(Puntuacion, CadaPasadaSigueAlNombreYALasOpciones) {
    EdicionPrueba e(QStringLiteral("NEQP 2026"));
    e.Ajuste(42) = QStringLiteral("SI");
    for (const char* banda : {"14", "14", "7"}) {
        FilaQso f;
        f.banda = QString::fromLatin1(banda);
        f.indicativo = QStringLiteral("EA%1XX").arg(e.Siguiente());
        e.Anade(f);
    }
    auto pasada = [&e] {
        EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 3);
        QStringList filas;
        auto rs = e.libro->openRecordset(
            QStringLiteral("SELECT PuntosRecibidos, Multiplicador FROM LibroRidedir ORDER BY NumeroQso"));
        for (; !rs->eof(); rs->moveNext()) filas << rs->text(0) + u'/' + rs->text(1);
        return filas.join(u' ');
    };
    EXPECT_EQ(pasada(), QStringLiteral("2/0 2/0 2/0"));  // CW is worth 2; no multipliers
    e.Opcion("CadaBanda", true);
    EXPECT_EQ(pasada(), QStringLiteral("2/1 2/0 2/1"));
    e.libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = 'CQ-VHF 2026'"));
    e.Ajuste(1) = QStringLiteral("CQ-VHF 2026");
    EXPECT_EQ(pasada(), QStringLiteral("0/1 0/0 0/1"));  // nothing below 50 MHz

    // The line's steps after the passes.
    BloqueQsoConcurso b;
    b.Banda = QStringLiteral("144");
    b.Modo = QStringLiteral("CW");
    e.p->CalculaPuntosQso(b);
    EXPECT_EQ(b.PuntosRecibidos, QStringLiteral("1"));
    e.Ajuste(1) = QStringLiteral("NEQP 2026");
    e.p->CalculaPuntosQso(b);
    EXPECT_EQ(b.PuntosRecibidos, QStringLiteral("2"));
    e.Opcion("CadaBanda", false);
    e.p->CalculaMultiplicadorQso(b);
    EXPECT_EQ(b.Multiplicador, QString());
}

// What a pass reads once of the window's settings and of the own station (the
// points, the sent report's zone, the own country) is read again by the next
// pass and by the steps of a line after it.
TEST(Puntuacion, CadaPasadaLeeDeNuevoLosAjustesYLaEstacionPropia) {
    EdicionPrueba e(QStringLiteral("PRUEBA"), {"CadaCq"});
    e.Ajuste(42) = QStringLiteral("SI");
    e.Ajuste(69) = QStringLiteral("1");  // 14 MHz, same continent
    e.Ajuste(70) = QStringLiteral("3");
    for (const char* dxcc : {"DL", "EA", "DL"}) {
        FilaQso f;
        f.indicativo = QStringLiteral("%1%2XX").arg(QLatin1String(dxcc)).arg(e.Siguiente());
        f.dxcc = QLatin1String(dxcc);
        f.continente = QStringLiteral("EU");
        f.waz = QStringLiteral("14");
        f.rs = QStringLiteral("59");
        e.Anade(f);
    }
    auto pasada = [&e] {
        EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 3);
        QStringList filas;
        auto rs = e.libro->openRecordset(QStringLiteral(
            "SELECT PuntosRecibidos, PuntosEnviados, RsEnviado FROM LibroRidedir ORDER BY NumeroQso"));
        for (; !rs->eof(); rs->moveNext()) filas << rs->text(0) + u'/' + rs->text(1) + u'/' + rs->text(2);
        return filas.join(u' ');
    };
    const struct {
        const char* que;
        std::function<void()> cambia;
        const char* filas;
    } casos[] = {
        {"as set", [] {}, "1/1/5914 1/1/5914 1/1/5914"},
        {"the band's points", [&e] { e.Ajuste(69) = QStringLiteral("2"); }, "2/1/5914 2/1/5914 2/1/5914"},
        {"the sent points", [&e] { e.Ajuste(79) = QStringLiteral("5"); }, "2/5/5914 2/5/5914 2/5/5914"},
        {"the own country's points", [&e] { e.Ajuste(80) = QStringLiteral("4"); },
         "2/5/5914 4/5/5914 2/5/5914"},
        {"the own zone", [&e] { e.propia.ZonaCq = QStringLiteral("33"); }, "2/5/5914 4/5/5914 2/5/5914"},
        {"the own country", [&e] { e.propia.Dxcc = QStringLiteral("DL"); }, "4/5/5914 2/5/5914 4/5/5914"},
        {"the own continent", [&e] { e.propia.Continente = QStringLiteral("AS"); },
         "4/5/5914 3/5/5914 4/5/5914"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        c.cambia();
        EXPECT_EQ(pasada(), QLatin1String(c.filas));
    }
    // The stored report keeps the zone it was given; an empty one takes the
    // own zone of now.
    e.libro->execute(QStringLiteral("UPDATE LibroRidedir SET RsEnviado = NULL WHERE NumeroQso = 2"));
    EXPECT_EQ(pasada(), QStringLiteral("4/5/5914 3/5/5933 4/5/5914"));

    // The line's steps after the passes.
    BloqueQsoConcurso b;
    b.Banda = QStringLiteral("14");
    b.Dxcc = QStringLiteral("F");
    b.Continente = QStringLiteral("EU");
    e.Ajuste(70) = QStringLiteral("6");
    e.p->CalculaPuntosQso(b);
    EXPECT_EQ(b.PuntosRecibidos, QStringLiteral("6"));
    e.propia.Continente = QStringLiteral("EU");
    e.p->CalculaPuntosQso(b);
    EXPECT_EQ(b.PuntosRecibidos, QStringLiteral("2"));
}

// A pass does not count each row it writes in the watch of its own
// connection's writes, whether it sets a column the index reads (the
// reports, here) or only points and results (then it changes no schema
// either), but another index on that connection still sees the edition
// change once the pass is committed, and a pass that fails half-way leaves
// the watch as it was.
TEST(Puntuacion, RecalculoAvisaAOtroIndiceDeLaConexion) {
    EdicionPrueba e(QStringLiteral("PRUEBA"), {"CadaPais", "CadaCq"});
    for (int n = 1; n <= 4; ++n) {
        FilaQso f;
        f.indicativo = QStringLiteral("DL%1AA").arg(n);
        f.dxcc = QStringLiteral("DL");
        f.waz = QStringLiteral("14");
        f.rs = QStringLiteral("59");
        e.Anade(f);
    }
    bv::concursos::IndiceEdicion otro(e.libro);
    const QString concurso = e.Ajuste(1), edicion = e.Ajuste(2);
    auto disparadores = [&e] {
        return e.libro
            ->scalar(
                QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger' AND name = "
                               "'BvEdicion_UPDATE'"))
            .toLongLong();
    };
    e.indice->Sigue(concurso, edicion);
    otro.Sigue(concurso, edicion);
    ASSERT_EQ(disparadores(), 1);
    int lecturas = otro.Lecturas();
    // Each move of the watch's counter, as it happens.
    e.libro->execute(QStringLiteral("CREATE TEMP TABLE Movimientos (n INTEGER)"));
    e.libro->execute(
        QStringLiteral("CREATE TEMP TRIGGER CuentaMovimientos AFTER UPDATE ON temp.BvCambiosEdicion BEGIN "
                       "INSERT INTO Movimientos VALUES (1); END"));
    auto movimientos = [&e] {
        const qint64 n = e.libro->scalar(QStringLiteral("SELECT count(*) FROM Movimientos")).toLongLong();
        e.libro->execute(QStringLiteral("DELETE FROM Movimientos"));
        return n;
    };
    auto esquema = [&e] {
        return e.libro->scalar(QStringLiteral("PRAGMA temp.schema_version")).toLongLong();
    };

    // The first pass writes each report with the zone.
    EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 4);
    EXPECT_EQ(e.libro->scalar(QStringLiteral("SELECT group_concat(RsRecibido, ' ') FROM LibroRidedir")),
              QStringLiteral("5914 5914 5914 5914"));
    EXPECT_EQ(movimientos(), 1);
    EXPECT_EQ(disparadores(), 1);
    otro.Sigue(concurso, edicion);
    EXPECT_EQ(otro.Lecturas(), ++lecturas);
    otro.Sigue(concurso, edicion);
    EXPECT_EQ(otro.Lecturas(), lecturas);

    // New sent points: every row's points and nothing the index reads.
    e.Ajuste(79) = QStringLiteral("2");
    const qint64 antes = esquema();
    EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 4);
    EXPECT_EQ(e.libro->scalar(QStringLiteral("SELECT group_concat(PuntosEnviados, ' ') FROM LibroRidedir")),
              QStringLiteral("2 2 2 2"));
    EXPECT_EQ(movimientos(), 1);
    EXPECT_EQ(esquema(), antes);
    otro.Sigue(concurso, edicion);
    EXPECT_EQ(otro.Lecturas(), ++lecturas);

    e.libro->execute(
        QStringLiteral("CREATE TEMP TRIGGER FalloPrueba BEFORE UPDATE ON main.LibroRidedir WHEN "
                       "OLD.NumeroQso = 3 BEGIN SELECT RAISE(ABORT, 'fila bloqueada'); END"));
    for (const char* enviados : {"3", "4"}) {
        e.Ajuste(79) = QString::fromLatin1(enviados);
        // The second also writes a report cut short, which the index reads.
        if (enviados[0] == '4')
            e.libro->execute(
                QStringLiteral("UPDATE LibroRidedir SET RsRecibido = '59' WHERE NumeroQso <> 3"));
        movimientos();
        otro.Sigue(concurso, edicion);
        lecturas = otro.Lecturas();
        EXPECT_THROW(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()),
                     bv::db::DbError);
        EXPECT_EQ(movimientos(), 0);
        EXPECT_EQ(disparadores(), 1);
        otro.Sigue(concurso, edicion);
        EXPECT_EQ(otro.Lecturas(), lecturas);
    }
    // The watch counts the connection's own writes again, those of a column
    // the index reads only.
    e.libro->execute(QStringLiteral("DROP TRIGGER temp.FalloPrueba"));
    e.libro->execute(QStringLiteral("UPDATE LibroRidedir SET Multiplicador = 9 WHERE NumeroQso = 2"));
    otro.Sigue(concurso, edicion);
    EXPECT_EQ(otro.Lecturas(), lecturas);
    e.libro->execute(QStringLiteral("UPDATE LibroRidedir SET Banda = '7' WHERE NumeroQso = 2"));
    otro.Sigue(concurso, edicion);
    EXPECT_EQ(otro.Lecturas(), ++lecturas);
}

// Another program that holds the logbook's write lock when a pass starts,
// and commits a change of the edition while the pass waits for that lock:
// the pass scores the rows as that commit left them, not as it found them
// before, so a pass after it changes nothing.
TEST(Puntuacion, RecalculoEsperaLaEscrituraDeOtroProgramaAntesDeLeer) {
    EdicionPrueba e(QStringLiteral("PRUEBA"), {"CadaPais"});
    for (int n = 1; n <= 3; ++n) {
        FilaQso f;
        f.indicativo = QStringLiteral("DL%1AA").arg(n);
        f.dxcc = QStringLiteral("DL");
        e.Anade(f);
    }
    auto multiplicadores = [&e] {
        return e.libro
            ->scalar(QStringLiteral("SELECT group_concat(Multiplicador, ' ') FROM (SELECT Multiplicador FROM "
                                    "LibroRidedir ORDER BY NumeroQso)"))
            .toString();
    };
    EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 3);
    ASSERT_EQ(multiplicadores(), QStringLiteral("1 0 0"));

    // The other program's change waits uncommitted; it is committed from the
    // pass's busy handler, the first time the pass finds the lock taken.
    auto otra = bv::db::Database::open(e.RutaLibro());
    otra->beginTrans();
    otra->execute(QStringLiteral("UPDATE LibroRidedir SET Dxcc = 'F' WHERE NumeroQso = 1"));
    struct Espera {
        bv::db::Database* otra;
        int llamadas = 0;
        QString error;
    } espera{otra.get(), 0, {}};
    sqlite3_busy_handler(
        e.libro->handle(),
        [](void* dato, int) -> int {
            auto& w = *static_cast<Espera*>(dato);
            if (++w.llamadas > 1) return 0;  // the lock stays taken: Locked, never a hang
            try {
                w.otra->commitTrans();
            } catch (const bv::db::DbError& x) {
                w.error = x.message();
                return 0;
            }
            return 1;
        },
        &espera);
    EXPECT_EQ(bv::concursos::RecalculaEdicion(*e.p, *e.indice, *e.libro, e.concursos.get()), 3);
    sqlite3_busy_timeout(e.libro->handle(), bv::db::Database::kBusyTimeoutMs);
    EXPECT_EQ(espera.llamadas, 1);
    EXPECT_EQ(espera.error, QString());
    EXPECT_FALSE(otra->inTransaction());
    // DL is now first worked in the second QSO.
    EXPECT_EQ(multiplicadores(), QStringLiteral("1 1 0"));
    EXPECT_EQ(e.libro->scalar(QStringLiteral("SELECT Dxcc FROM LibroRidedir WHERE NumeroQso = 1")),
              QStringLiteral("F"));
}

TEST(Puntuacion, PasoDeMultiplicadoresDeLaLinea) {
    struct Caso {
        const char* concurso;
        const char* literal;
        const char* despues;
    };
    const Caso casos[] = {
        {"CQ-VHF", "JN11AB", "JN11"},   {"ARRL-VHF-JUN", "JN11AB", "JN11AB"},
        {"IARU-HF", "8", "08"},         {"IARU-HF", "8 ", "08"},
        {"IARU-HF", "R1", "R1"},        {"IARU-HF-X", "8", "8"},
        {"PRUEBA", "JN11AB", "JN11AB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.concurso);
        EdicionPrueba e(QString::fromUtf8(c.concurso), {"CadaBanda"});
        LineaPuntuacion l;
        l.Indicativo = "EA3XX";
        l.Banda = "14";
        l.Modo = "CW";
        l.FechaQso = "01-03-2026";
        l.LiteralRecibido = c.literal;
        l.RsRecibido = "599";
        l.RsEnviado = "599";
        l.Prefijo = "EA";
        bv::qso::ValoresQso v;
        v[43] = QStringLiteral("sobra");
        e.p->GestionarMult(l, v);
        EXPECT_EQ(l.LiteralRecibido, c.despues);
        EXPECT_EQ(l.Multiplicador, "1");
        EXPECT_EQ(v[42].toString(), "x");
        EXPECT_EQ(v[43].toString(), "");
        EXPECT_EQ(l.RsRecibido, "599");
    }
}

TEST(Puntuacion, PasosDeUnaLineaDuplicadaYManual) {
    EdicionPrueba e(QStringLiteral("PRUEBA"), {"CadaBanda"});
    e.Ajuste(42) = "SI";
    e.Ajuste(69) = "3";
    LineaPuntuacion l;
    l.Banda = "14";
    l.Modo = "CW";
    l.FechaQso = "01-03-2026";
    l.Duplicado = "D";
    l.PuntosRecibidos = "3";
    l.PuntosEnviados = "1";
    bv::qso::ValoresQso v;
    e.p->GestionarMult(l, v);
    EXPECT_EQ(l.Multiplicador, "");
    EXPECT_EQ(l.PuntosRecibidos, "0");
    for (int i = 38; i <= 43; ++i) EXPECT_EQ(v[size_t(i)].toString(), "") << i;
    e.p->GestionarPuntos(l);
    EXPECT_EQ(l.PuntosRecibidos, "0");
    EXPECT_EQ(l.PuntosEnviados, "0");

    // Typed by hand, the multiplier reaches the save and the result slots stay empty.
    e.Opcion("GestionManualMult", true);
    l = {};
    l.Banda = "14";
    l.Multiplicador = "4";
    e.p->GestionarMult(l, v);
    EXPECT_EQ(l.Multiplicador, "4");
    for (int i = 38; i <= 43; ++i) EXPECT_EQ(v[size_t(i)].toString(), "") << i;
}

TEST(Puntuacion, MotorDePuntosEnSuOrden) {
    struct Caso {
        const char* nombre;
        const char* concurso;
        const char* banda;
        const char* modo;
        const char* indicativo;
        const char* dxcc;
        const char* continente;
        const char* ranura80;
        const char* ranura42;
        bool manual;
        const char* recibidos;  // expected
        const char* enviados;
    };
    // Own station EA in EU; 14 MHz: 3 same continent, 4 another; 7 MHz: empty.
    const Caso casos[] = {
        {"tabla, mismo continente", "PRUEBA", "14", "CW", "DL1XX", "DL", "EU", "-1", "SI", false, "3", "1"},
        {"tabla, otro continente", "PRUEBA", "14", "CW", "W1XX", "K", "NA", "-1", "SI", false, "4", "1"},
        {"banda sin ranura", "PRUEBA", "50", "CW", "DL1XX", "DL", "EU", "-1", "SI", false, "0", "1"},
        {"ranura vacia", "PRUEBA", "7", "CW", "DL1XX", "DL", "EU", "-1", "SI", false, "0", "1"},
        {"mismo pais", "PRUEBA", "50", "CW", "EA3XX", "EA", "EU", "2", "SI", false, "2", "1"},
        {"mismo pais por tabla", "PRUEBA", "14", "CW", "EA3XX", "EA", "EU", "-", "SI", false, "3", "1"},
        {"mismo pais vacio", "PRUEBA", "14", "CW", "EA3XX", "EA", "EU", "", "SI", false, "", "1"},
        {"sin puntos recibidos", "PRUEBA", "14", "CW", "DL1XX", "DL", "EU", "-1", "NO", false, "9", "1"},
        {"manual", "PRUEBA", "14", "CW", "DL1XX", "DL", "EU", "-1", "SI", true, "9", "7"},
        {"VGE CW", "VGE SPRINT", "14", "CW", "DL1XX", "DL", "EU", "-1", "SI", false, "3", "1"},
        {"VGE SSB", "VGE SPRINT", "14", "SSB", "DL1XX", "DL", "EU", "-1", "SI", false, "1", "1"},
        {"EA-QRP EA8", "EA-QRP CW", "14", "CW", "EA8XX", "EA8", "AF", "-1", "SI", false, "1", "1"},
        {"EA-QRP CT", "EA-QRP CW", "14", "CW", "CT1XX", "CT", "EU", "-1", "SI", false, "3", "1"},
        {"CQ SA maritimo", "CQ SA SSB", "14", "SSB", "DL1XX/MM", "DL", "EU", "-1", "SI", false, "3", "1"},
        {"CQ SA sudamerica", "CQ SA SSB", "14", "SSB", "PY1XX", "PY", "SA", "-1", "SI", false, "10", "1"},
        {"CQ SA otro", "CQ SA SSB", "14", "SSB", "W1XX", "K", "NA", "-1", "SI", false, "4", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EdicionPrueba e(QString::fromUtf8(c.concurso));
        e.Ajuste(42) = c.ranura42;
        e.Ajuste(69) = "3";
        e.Ajuste(70) = "4";
        e.Ajuste(80) = c.ranura80;
        if (c.manual) e.Opcion("GestionManualPuntos", true);
        BloqueQsoConcurso b;
        b.Banda = c.banda;
        b.Modo = c.modo;
        b.Indicativo = c.indicativo;
        b.Dxcc = c.dxcc;
        b.Continente = c.continente;
        b.PuntosRecibidos = "9";
        b.PuntosEnviados = "7";
        e.p->CalculaPuntosQso(b);
        EXPECT_EQ(b.PuntosRecibidos, c.recibidos);
        EXPECT_EQ(b.PuntosEnviados, c.enviados);
    }
}

TEST(Puntuacion, DuplicadoYSprintDce) {
    EdicionPrueba e(QStringLiteral("PRUEBA"), {"GestionManualPuntos"});
    BloqueQsoConcurso b;
    b.Duplicado = "D";
    b.Multiplicador = "2";
    e.p->CalculaPuntosQso(b);
    EXPECT_EQ(b.Multiplicador + b.PuntosRecibidos + b.PuntosEnviados, "000");

    for (const char* puntos : {"1", "2"}) {
        EdicionPrueba s(QStringLiteral("SPRINT DCE 1.0 2026"));
        BloqueQsoConcurso d;
        d.PuntosRecibidos = puntos;
        d.PuntosEnviados = "5";
        s.p->CalculaPuntosQso(d);
        EXPECT_EQ(s.literalLinea, QString(puntos) == "1" ? "-" : "");
        EXPECT_EQ(d.PuntosRecibidos, puntos);
        EXPECT_EQ(d.PuntosEnviados, "5");
    }
}

// Locator contests score the distance; the exchange-points slot plays no part.
TEST(Puntuacion, ConcursosDeLocator) {
    float d = 0;
    qint16 campo = 0;
    ASSERT_TRUE(bv::geo::CalculaQrbLocators(QStringLiteral("IN80DO"), QStringLiteral("IN70WW"), d, campo));
    const qint64 km = qint64(d);
    ASSERT_GT(km, 0);
    struct Caso {
        const char* concurso;
        const char* banda;
        const char* modo;
        const char* multiplicador;
        const char* indicativo;
        const char* recibido;
        qint64 puntos;
    };
    const Caso casos[] = {
        {"PRUEBA", "144", "SSB", "1", "EA3XX", "IN70WW", km},
        {"PRUEBA", "144", "SSB", "1", "EA3XX", "", 0},
        {"PRUEBA", "144", "SSB", "", "AO2YY", "IN70WW", 2 * km},
        {"COMARCAS CATALANAS", "144", "CW", "", "EA3XX", "IN70WW", 2 * km},
        {"COMARCAS CATALANAS", "144", "SSB", "", "EA3XX", "IN70WW", km},
        {"PZK SUMMER V-U-SHF", "144", "SSB", "1", "EA3XX", "IN70WW", km + 500},
        {"PZK SUMMER V-U-SHF", "432", "SSB", "1", "EA3XX", "IN70WW", km + 300},
        {"PZK SUMMER V-U-SHF", "144", "SSB", "2", "EA3XX", "IN70WW", km},
        {"CNFM", "144", "SSB", "", "EA3XX", "IN70WW", km},
        {"CNFM", "432", "SSB", "", "EA3XX", "IN70WW", 2 * km},
        {"CNFM", "1296", "SSB", "", "EA3XX", "IN70WW", 5 * km},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.concurso, c.banda, c.indicativo).toStdString());
        EdicionPrueba e(QString::fromUtf8(c.concurso));
        bv::comun::GuardaAjuste(QLatin1String(bv::concursos::AjusteEstacionesEventoEspecial),
                                QStringLiteral("AM1XX, AO2YY"));
        e.Ajuste(40) = "SI";
        e.Ajuste(42) = "NO";
        BloqueQsoConcurso b;
        b.Banda = c.banda;
        b.Modo = c.modo;
        b.Multiplicador = c.multiplicador;
        b.Indicativo = c.indicativo;
        b.QraLocatorEnviado = "IN80DO";
        b.QraLocatorRecibido = c.recibido;
        e.p->CalculaPuntosQso(b);
        EXPECT_EQ(b.PuntosRecibidos, QString::number(c.puntos));
        EXPECT_EQ(b.KmDistancia, QString(c.recibido).isEmpty() ? 0 : km);
        EXPECT_EQ(b.PuntosEnviados, "1");
    }
}

// A square of four characters stands for the centre of its subsquare "LL",
// 57.5' east and 28.75' north of the square's corner, not for the square's
// centre: measured again here, in degrees, at 111.2 km a degree of arc.
TEST(Puntuacion, UnCuadroDeCuatroSeMideDesdeElCentroDeSuSubcuadroLL) {
    struct Punto {
        double lon, lat;
    };
    const auto letra = [](const char* l, int i) { return double(l[i] - (i < 2 ? 'A' : '0')); };
    const auto esquina = [&](const char* l) {
        return Punto{letra(l, 0) * 20 + letra(l, 2) * 2 - 180, letra(l, 1) * 10 + letra(l, 3) - 90};
    };
    const auto desde = [](Punto a, double este, double norte) { return Punto{a.lon + este / 60, a.lat + norte / 60}; };
    const auto km = [](Punto a, Punto b) {
        const double r = M_PI / 180;
        const double x = std::sin(a.lat * r) * std::sin(b.lat * r) +
                         std::cos(a.lat * r) * std::cos(b.lat * r) * std::cos((a.lon - b.lon) * r);
        return std::acos(x) / r * 111.2;
    };
    const Punto propio = desde(esquina("IN80"), 3 * 5 + 2.5, 14 * 2.5 + 1.25);  // IN80DO
    for (const char* cuadro : {"JN00", "IN73", "IM88"}) {
        SCOPED_TRACE(cuadro);
        const double subcuadro = km(propio, desde(esquina(cuadro), 57.5, 28.75));
        const double centro = km(propio, desde(esquina(cuadro), 60, 30));
        ASSERT_GT(std::fabs(subcuadro - centro), 1.0) << "the case tells the two points apart";
        EdicionPrueba e(QStringLiteral("PRUEBA VHF"));
        e.Ajuste(40) = "SI";
        BloqueQsoConcurso b;
        b.Banda = "144";
        b.Modo = "SSB";
        b.Indicativo = "EA3XX";
        b.QraLocatorEnviado = "IN80DO";
        b.QraLocatorRecibido = cuadro;
        e.p->CalculaPuntosQso(b);
        EXPECT_EQ(b.KmDistancia, qint64(std::floor(subcuadro)));
        EXPECT_EQ(b.PuntosRecibidos, QString::number(qint64(std::floor(subcuadro))));
    }
}

struct CasoTotales {
    const char* nombre;
    const char* concurso;
    const char* locator;  // slot 40
    std::initializer_list<FilaQso> filas;
    const char* mult;
    const char* puntos;
};

FilaQso Q(QVariant puntos, QVariant mult, QVariant km = {}, const char* dup = nullptr,
          const char* banda = "14", const char* continente = "EU") {
    FilaQso f;
    f.puntos = puntos;
    f.multiplicador = mult;
    f.km = km;
    if (dup) f.duplicado = QString::fromLatin1(dup);
    f.banda = QString::fromLatin1(banda);
    f.continente = QString::fromLatin1(continente);
    return f;
}

TEST(Puntuacion, TotalesDeLaEdicion) {
    const CasoTotales casos[] = {
        {"sin QSO", "PRUEBA", "NO", {}, "0", "0"},
        {"solo duplicados", "PRUEBA", "NO", {Q(3, 1, {}, "D"), Q(3, 1, {}, "D")}, "0", "0"},
        {"sin multiplicadores", "PRUEBA", "NO", {Q(3, {}), Q(2, 0)}, "0", "5"},
        {"puntos por multiplicadores", "PRUEBA", "NO", {Q(3, 1), Q(2, 1), Q(9, 4, {}, "D")}, "2", "10"},
        {"locator sin multiplicadores", "PRUEBA", "SI", {Q(3, {}, 100), Q(2, 0, 50)}, "0", "150"},
        {"locator", "PRUEBA", "SI", {Q(3, 1, 100), Q(2, 1, 50)}, "2", "300"},
        {"PZK", "PZK SUMMER V-U-SHF", "SI", {Q(600, 1, 100), Q(50, 1, 50)}, "2", "650"},
        {"comarcas", "COMARCAS CATALANAS", "SI", {Q(6, 1, 100), Q(4, 1, 50)}, "2", "20"},
        {"medios al par", "PRUEBA", "NO", {Q(2.5, {}), Q(1, {}), Q(2.5, {})}, "0", "6"},
        {"medio desde cero", "PRUEBA", "NO", {Q(2.5, {})}, "0", "2"},
        {"SPDX",
         "SPDX-RTTY",
         "NO",
         {Q(20, 2, {}, nullptr, "14", "EU"), Q(30, 3, {}, nullptr, "14", "NA"), Q(1, 1, {}, "D", "14", "AS")},
         "5",
         "500"},
    };
    for (const CasoTotales& c : casos) {
        SCOPED_TRACE(c.nombre);
        EdicionPrueba e(QString::fromUtf8(c.concurso));
        e.Ajuste(40) = c.locator;
        for (const FilaQso& f : c.filas) e.Anade(f);
        // Another edition of the same contest is no part of the totals.
        FilaQso otra = Q(1000, 10, 1000);
        otra.edicion = "2025";
        e.Anade(otra);
        e.totalQsos = qint64(c.filas.size());
        const bv::concursos::TotalesConcurso t = e.p->CalculaTotalesConcurso();
        EXPECT_EQ(t.Multiplicadores, c.mult);
        EXPECT_EQ(t.Puntos, c.puntos);
    }
}

TEST(Puntuacion, TotalesVoltaPorElNumeroDeQsos) {
    EdicionPrueba e(QStringLiteral("VOLTA-RTTY"));
    for (int i = 0; i < 9; ++i) e.Anade(Q(i < 3 ? 10 : 0, i < 3 ? 1 : 0));
    e.Anade(Q(50, 5, {}, "D"));
    e.totalQsos = 10;
    const bv::concursos::TotalesConcurso t = e.p->CalculaTotalesConcurso();
    EXPECT_EQ(t.Multiplicadores, "3");
    EXPECT_EQ(t.Puntos, "900");
}

TEST(Puntuacion, TotalesPorBanda) {
    const CasoTotales casos[] = {
        {"nacional 432",
         "NACIONAL DE V-U-SHF",
         "SI",
         {Q(0, 2, 600, nullptr, "432"), Q(0, 1, 400, nullptr, "432")},
         "3",
         "6000"},
        {"nacional 432 sin mult", "NACIONAL DE V-U-SHF", "SI", {Q(0, 0, 1000, nullptr, "432")}, "0", "2000"},
        {"CNFM 1296", "CNFM", "SI", {Q(0, 3, 100, nullptr, "1296")}, "3", "500"},
        {"llano 432 y 50",
         "MEDITERRANEO",
         "SI",
         {Q(0, 2, 100, nullptr, "432"), Q(0, 2, 100, nullptr, "50")},
         "4",
         "300"},
        {"otras bandas y duplicados",
         "ATLANTICO",
         "SI",
         {Q(0, 2, 100, nullptr, "2300"), Q(0, 2, 100, nullptr, "14"), Q(0, 2, 100, "D", "144")},
         "0",
         "0"},
        {"segovia", "SEGOVIA-EA1XYZ", "SI", {Q(0, 1, 100, nullptr, "1296")}, "1", "100"},
    };
    for (const CasoTotales& c : casos) {
        SCOPED_TRACE(c.nombre);
        EdicionPrueba e(QString::fromUtf8(c.concurso));
        bv::comun::GuardaAjuste(QLatin1String(bv::concursos::AjusteConcursoSegovia),
                                QStringLiteral("SEGOVIA-EA1XYZ"));
        e.Ajuste(40) = c.locator;
        for (const FilaQso& f : c.filas) e.Anade(f);
        const bv::concursos::TotalesConcurso t = e.p->CalculaTotalesConcurso();
        EXPECT_EQ(t.Multiplicadores, c.mult);
        EXPECT_EQ(t.Puntos, c.puntos);
    }
}

// A QSO saved through another connection on the file (another program, or
// a window whose save runs on another host) counts at the next search, as
// does one saved through the watched connection; nothing is read again
// while the file stays as it was.
TEST(Puntuacion, ElIndiceSigueAlFichero) {
    EdicionPrueba e(QStringLiteral("PRUEBA"), {"CadaBanda"});
    auto otra = bv::db::Database::open(e.RutaLibro());
    auto puntua = [&](const char* banda) {
        BloqueQsoConcurso b = Bloque(banda, "CW", 1);
        e.p->CalculaMultiplicadorQso(b);
        return b.Multiplicador;
    };
    EXPECT_EQ(puntua("14"), "1");
    const int lecturas = e.indice->Lecturas();
    EXPECT_EQ(puntua("14"), "1");
    EXPECT_EQ(e.indice->Lecturas(), lecturas);

    FilaQso f;
    f.banda = QStringLiteral("14");
    e.Anade(f, otra.get());
    EXPECT_EQ(puntua("14"), "");
    f.banda = QStringLiteral("7");
    e.Anade(f);
    EXPECT_EQ(puntua("7"), "");
    otra->execute(QStringLiteral("UPDATE LibroRidedir SET Duplicado = 'D' WHERE Banda = '14'"));
    EXPECT_EQ(puntua("14"), "1");
    // A write rolled back leaves nothing behind.
    e.libro->beginTrans();
    f.banda = QStringLiteral("21");
    e.Anade(f);
    EXPECT_EQ(puntua("21"), "");
    e.libro->rollback();
    // A row saved afterwards takes the place the rolled-back one had.
    f.banda = QStringLiteral("28");
    e.Anade(f);
    EXPECT_EQ(puntua("21"), "1");
    EXPECT_EQ(puntua("28"), "");
}

// The reference keys that hold a "-" (a whole exchange with its serial
// number, the parts after its second "-") are kept only from the first
// search of one on: asked after the rows were counted, read from the file
// or given by a pass, each is found with the lowest number that has it,
// in every kind of reference key kept, and so are those of the rows that
// come after.
TEST(Puntuacion, LasReferenciasConGuionSeBuscanTrasContarLasFilas) {
    using C = bv::concursos::IndiceEdicion::Clave;
    using bv::concursos::kTodasLasFilas;
    EdicionPrueba e(QStringLiteral("PRUEBA"));
    struct Fila {
        qint64 numero;
        const char* banda;
        const char* literal;
    };
    std::vector<Fila> filas = {{5, "14", "A-B-C"}, {3, "14", "a-b"}, {7, "7", "EU-005"}, {9, "14", "M"}, {4, "7", "-X-Y"}};
    const struct {
        C clave;
        const char* referencia;
        const char* banda;
    } casos[] = {
        {C::Referencia, "A-B-C", ""},       {C::Referencia, "A-B", ""},        {C::Referencia, "A", ""},
        {C::Referencia, "EU-005", ""},      {C::Referencia, "EU", ""},         {C::Referencia, "-X", ""},
        {C::Referencia, "-X-Y", ""},        {C::Referencia, "B-C", ""},        {C::Referencia, "A-B-", ""},
        {C::ReferenciaBanda, "A-B", "14"},  {C::ReferenciaBanda, "A-B-C", "14"}, {C::ReferenciaBanda, "EU-005", "7"},
        {C::ReferenciaBanda, "EU-005", "14"}, {C::ReferenciaBanda, "-X-Y", "7"}, {C::ReferenciaBanda, "M", "14"},
    };
    // The lowest number of a row whose exchange is the reference or begins
    // with it and a "-" (letters without regard to case), on the band; 0: none.
    auto primera = [&](const char* referencia, const char* banda) {
        qint64 n = 0;
        const QString r = QString::fromLatin1(referencia);
        for (const Fila& f : filas) {
            const QString l = QString::fromLatin1(f.literal);
            const bool es = l.compare(r, Qt::CaseInsensitive) == 0 ||
                            l.startsWith(r + QLatin1Char('-'), Qt::CaseInsensitive);
            if (es && (!*banda || QByteArrayView(banda) == f.banda) && (!n || f.numero < n)) n = f.numero;
        }
        return n;
    };
    // Each search just above its lowest number and at it.
    auto comprueba = [&](const bv::concursos::IndiceEdicion& indice, const char* como) {
        for (const auto& c : casos) {
            const qint64 n = primera(c.referencia, c.banda);
            const QString r = QString::fromLatin1(c.referencia), b = QString::fromLatin1(c.banda);
            EXPECT_EQ(indice.Hay(c.clave, n ? n + 1 : kTodasLasFilas, r, b), n > 0)
                << como << " " << c.referencia << " " << c.banda;
            if (n) EXPECT_FALSE(indice.Hay(c.clave, n, r, b)) << como << " " << c.referencia << " " << c.banda;
        }
    };
    for (const Fila& f : filas) {
        FilaQso q;
        q.numero = f.numero;
        q.banda = QString::fromLatin1(f.banda);
        q.literal = QString::fromLatin1(f.literal);
        e.Anade(q);
    }
    // Read from the file, both kinds kept before any key with a "-" was asked.
    bv::concursos::IndiceEdicion& leido = *e.indice;
    leido.Sigue(e.Ajuste(1), e.Ajuste(2));
    EXPECT_TRUE(leido.Hay(C::Referencia, kTodasLasFilas, u"M"));
    EXPECT_TRUE(leido.Hay(C::ReferenciaBanda, kTodasLasFilas, u"M", u"14"));
    comprueba(leido, "leído");

    // Given by a pass: one kind kept before the rows, searched after them;
    // then rows with lower numbers.
    bv::concursos::IndiceEdicion serie(e.libro);
    serie.EmpiezaSerie(e.Ajuste(1), e.Ajuste(2));
    auto anade = [&](const Fila& f) {
        const QString b = QString::fromLatin1(f.banda), l = QString::fromLatin1(f.literal);
        bv::concursos::IndiceEdicion::FilaSerie s;
        s.numero = f.numero;
        s.banda = b;
        s.modo = u"CW";
        s.fecha = u"2026-03-01";
        s.literal = l;
        serie.AnadeSerie(s);
    };
    EXPECT_FALSE(serie.Hay(C::ReferenciaBanda, kTodasLasFilas, u"A", u"14"));
    for (const Fila& f : filas) anade(f);
    comprueba(serie, "serie");
    for (const Fila& f : std::initializer_list<Fila>{{1, "14", "EU-005"}, {2, "7", "A-B-C-D"}}) {
        filas.push_back(f);
        anade(f);
    }
    comprueba(serie, "serie después");
    serie.TerminaSerie();
}

}  // namespace prueba_puntuacion
