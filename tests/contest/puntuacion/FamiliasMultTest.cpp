// The multiplier families whose key a QSO carries (country, CQ zone,
// province, other) and the contest's lists, against saved QSOs.

#include <gtest/gtest.h>

#include <tuple>

#include "EdicionPrueba.h"
#include "contest/puntuacion/Puntuacion.h"
#include "countries/BasePaisesPrueba.h"
#include "countries/IndicePaises.h"
#include "platform/db/Database.h"

namespace prueba_familiasmult {

using bv::concursos::BloqueQsoConcurso;
using bv::puntuaciontest::EdicionPrueba;
using bv::puntuaciontest::FilaQso;

// A saved QSO: band, mode, day of March 2026, country, exchange, report.
struct Guardado {
    // The defaults describe a complete QSO, so a row states just what differs: {{"7"}} is one
    // earlier CW contact with DL on 1 March, on 7 instead of 14. Designated initialisers must
    // follow the order of declaration, so moving a field breaks rows such as {.banda = "7", .dxcc
    // = "EA8"}.
    const char* banda = "14";
    const char* modo = "CW";
    int dia = 1;
    const char* dxcc = "DL";
    // A null pointer means the QSO has no such value, which Valor keeps apart from an empty text
    // when the row is saved.
    const char* literal = nullptr;
    const char* rs = nullptr;
    const char* waz = nullptr;
    // Used for earlier QSOs only, as the scored block takes no duplicate mark. The cases expect a
    // contact saved with "D" not to use up its multiplier: after a duplicate DL, the next DL still
    // gives "1".
    const char* duplicado = nullptr;
    const char* indicativo = "DL1AA";
};

struct Caso {
    const char* nombre;
    const char* concurso;
    // An initializer_list does not own its elements. The braces written in a local table live as
    // long as that table, so a Caso must not be copied to somewhere that outlives it.
    std::initializer_list<const char*> opciones;
    std::initializer_list<Guardado> antes;
    Guardado qso;  // the QSO being scored (literal, rs and waz as the block holds them)
    // Text, not a number: empty when the QSO adds nothing, "1" when it adds a multiplier, and "2"
    // in some rows of the DIE contest.
    const char* multiplicador;
    const char* marca;
    const char* marcaFamilia;  // MultDxcc, MultZona or MultProvincia, by the case's family
};

// A null pointer gives a null QString, which Qt compares as equal to "", so a missing field and an
// empty one look the same in the scored block.
QString Texto(const char* t) {
    return t ? QString::fromUtf8(t) : QString();
}

// Null gives an invalid QVariant instead of empty text, so a saved QSO can lack a value
// altogether.
QVariant Valor(const char* t) {
    return t ? QVariant(QString::fromUtf8(t)) : QVariant();
}

// Runs one case in an edition of its own: fills the province list, saves the earlier QSOs, scores
// the new one and compares three results. The family only chooses which mark is compared; a text
// other than "pais" or "zona" selects MultProvincia, which is what the "literal" callers rely on.
void Corre(const Caso& c, const char* familia) {
    SCOPED_TRACE(c.nombre);
    EdicionPrueba e(QString::fromUtf8(c.concurso), c.opciones);
    e.Ajuste(0) = "1";
    // Each row tests a limit of the list. BI carries -1 and is expected to be excluded, and Z
    // stands under 2, so it must not count here. The doubled quote stores M'*, whose quote and
    // star have to be taken as plain characters: a saved M'X does not make it old.
    e.concursos->execute(QStringLiteral("INSERT INTO ListaProv VALUES (1, 'M', 0), (1, 'B', 0), (1, 'MU', 0), "
                                        "(1, 'BI', -1), (2, 'Z', 0), (1, 'M''*', 0)"));
    // The earlier QSOs have to be in the log before the calculation, since they decide whether the
    // new one is old. Month and year are fixed, so a case can vary only the day.
    for (const Guardado& g : c.antes) {
        FilaQso f;
        f.banda = Texto(g.banda);
        f.modo = Texto(g.modo);
        f.fecha = QDate(2026, 3, g.dia);
        f.dxcc = Valor(g.dxcc);
        f.literal = Valor(g.literal);
        f.rs = Valor(g.rs);
        f.waz = Valor(g.waz);
        f.duplicado = Valor(g.duplicado);
        f.indicativo = Texto(g.indicativo);
        e.Anade(f);
    }
    BloqueQsoConcurso b;
    b.Banda = Texto(c.qso.banda);
    b.Modo = Texto(c.qso.modo);
    // The block carries its date as text with the day first, so day 1 becomes 01-03-2026, whereas
    // the saved rows take a QDate.
    b.FechaQso = QDate(2026, 3, c.qso.dia).toString(QStringLiteral("dd-MM-yyyy"));
    b.Dxcc = Texto(c.qso.dxcc);
    b.LiteralRecibido = Texto(c.qso.literal);
    b.RsRecibido = Texto(c.qso.rs);
    b.Waz = Texto(c.qso.waz);
    b.Indicativo = Texto(c.qso.indicativo);
    // The results come back in the same block that carried the QSO in, so every check below reads
    // b after this call.
    e.p->CalculaMultiplicadorQso(b);
    EXPECT_EQ(b.Multiplicador, QString::fromUtf8(c.multiplicador));
    EXPECT_EQ(b.MarcaMultBanda, QString::fromUtf8(c.marca));
    const QString marca = QString(familia) == "pais" ? b.MultDxcc : QString(familia) == "zona" ? b.MultZona
                                                                                              : b.MultProvincia;
    EXPECT_EQ(marca, QString::fromUtf8(c.marcaFamilia));
}

TEST(FamiliasMult, Pais) {
    // Without PaisPorBanda a DL saved on 7 makes DL on 14 old; with it the same pair gives "1" and
    // the band mark "x". A new day under PaisPorDia counts without the mark. In EA-QRP CW a saved
    // EA8 also uses up EA on that band, but in PRUEBA the two are separate. Letter case makes no
    // difference: a saved dl matches DL.
    const Caso casos[] = {
        {"primero", "PRUEBA", {"CadaPais"}, {}, {"14", "CW", 1, "DL"}, "1", "", "DL"},
        {"otra banda", "PRUEBA", {"CadaPais"}, {{"7"}}, {"14", "CW", 1, "DL"}, "", "", ""},
        {"otro dia", "PRUEBA", {"CadaPais", "PaisPorDia"}, {{"7"}}, {"14", "CW", 2, "DL"}, "1", "", "DL"},
        {"mismo dia otro modo", "PRUEBA", {"CadaPais", "PaisPorDia", "PaisPorModo"}, {{"7"}}, {"14", "SSB", 1, "DL"},
         "1", "", "DL"},
        {"duplicado", "PRUEBA", {"CadaPais"}, {{.duplicado = "D"}}, {"14", "CW", 1, "DL"}, "1", "", "DL"},
        {"mayusculas", "PRUEBA", {"CadaPais"}, {{.dxcc = "dl"}}, {"14", "CW", 1, "DL"}, "", "", ""},
        {"por banda", "PRUEBA", {"CadaPais", "PaisPorBanda"}, {{"7"}}, {"14", "CW", 1, "DL"}, "1", "x", "DL"},
        {"EA-QRP EA8 y EA en 7", "EA-QRP CW", {"CadaPais", "PaisPorBanda"}, {{.banda = "7", .dxcc = "EA8"}},
         {"7", "CW", 1, "EA"}, "", "", ""},
        {"EA-QRP EA en 14", "EA-QRP CW", {"CadaPais", "PaisPorBanda"}, {{.banda = "7", .dxcc = "EA8"}}, {"14", "CW", 1, "EA"},
         "1", "x", "EA"},
        {"EA fuera de EA-QRP", "PRUEBA", {"CadaPais", "PaisPorBanda"}, {{.banda = "7", .dxcc = "EA8"}}, {"7", "CW", 1, "EA"},
         "1", "x", "EA"},
    };
    for (const Caso& c : casos) Corre(c, "pais");
}

TEST(FamiliasMult, ZonaCq) {
    // The zone is what follows the report proper, so 59914 and 5914 both give 14. A 579 has none,
    // and Waz supplies it, padded from 5 to 05. The rows by band save the zone inside the report
    // alone, and the same-band one still expects it to be found there.
    const Caso casos[] = {
        {"de 59914", "PRUEBA", {"CadaCq"}, {{.waz = "05"}}, {.rs = "59914"}, "1", "", "14"},
        {"de 5914", "PRUEBA", {"CadaCq"}, {{.waz = "05"}}, {.rs = "5914"}, "1", "", "14"},
        {"vieja", "PRUEBA", {"CadaCq"}, {{.waz = "14"}}, {.rs = "59914"}, "", "", ""},
        {"579 con Waz", "PRUEBA", {"CadaCq"}, {}, {.rs = "579", .waz = "5"}, "1", "", "05"},
        {"por banda, otra banda", "PRUEBA", {"CadaCq", "CqPorBanda"}, {{.banda = "7", .rs = "59914"}}, {.banda = "14", .rs = "59914"},
         "1", "x", "14"},
        {"por banda, misma banda", "PRUEBA", {"CadaCq", "CqPorBanda"}, {{.banda = "14", .rs = "59914"}}, {.banda = "14", .rs = "59914"},
         "", "", ""},
        {"por banda, otro dia", "PRUEBA", {"CadaCq", "CqPorBanda", "CqPorDia"}, {{.banda = "14", .rs = "59914"}},
         {.banda = "14", .modo = "CW", .dia = 2, .rs = "59914"}, "1", "x", "14"},
    };
    for (const Caso& c : casos) Corre(c, "zona");
}

// The zone completes the reports: the received one with the zone, the sent
// one with the own station's.
TEST(FamiliasMult, InformesConLaZona) {
    struct Informe {
        const char* rs;
        const char* waz;
        const char* rsEnviado;
        const char* rsTras;
        const char* enviadoTras;
        const char* waz_tras;
    };
    // The received 579 becomes 599 and then takes the zone, giving 59905, while a two-digit 59
    // stays short and gives 5903. The sent report gets the station's 14 in the same way, 59 to
    // 5914. A report that already has its zone must stay as it is: 59914 does not grow on either
    // side.
    const Informe casos[] = {
        {"579", "", "59", "599", "5914", ""},
        {"579", "5-6", "599", "59905", "59914", "05"},
        {"59", "3", "59914", "5903", "59914", "03"},
        {"59914", "", "", "59914", "5914", "14"},
    };
    for (const Informe& c : casos) {
        SCOPED_TRACE(c.rs);
        EdicionPrueba e(QStringLiteral("PRUEBA"), {"CadaCq"});
        BloqueQsoConcurso b;
        b.Banda = "14";
        b.FechaQso = "01-03-2026";
        b.RsRecibido = c.rs;
        // Keeps the part before the first dash, so 5-6 enters as 5 and is expected back as 05; a
        // text with no dash passes whole.
        b.Waz = QString(c.waz).section('-', 0, 0);
        b.RsEnviado = c.rsEnviado;
        e.p->CalculaMultiplicadorQso(b);
        EXPECT_EQ(b.RsRecibido, c.rsTras);
        EXPECT_EQ(b.RsEnviado, c.enviadoTras);
        EXPECT_EQ(b.Waz, c.waz_tras);
    }
}

// Provinces are compared by the letters before the dash, whole and not as a prefix: M-45 makes
// M-123 old, but MU-1 does not. With ProvPorBanda and ProvPorDia, B on a new band gives "1" with
// "x", and B on a new day of a band already worked gives "1" without it.
TEST(FamiliasMult, ProvinciaYOtros) {
    // The contest name changes how the other multipliers are read. RSGB-IOTA compares whole
    // references, so EU-005 is new after EU-006, while PRUEBA cuts both to EU. CQ-VHF matches JN11
    // with a saved JN11AB. EA-QRP CW counts QRP once for each station and gives nothing for A.
    // CQ-WW-RTTY turns down DX but takes TX.
    const Caso casos[] = {
        {"M-123 tras M-45", "PRUEBA", {"CadaProv"}, {{.literal = "M-45"}}, {.literal = "M-123"}, "", "", ""},
        {"M-123 tras M", "PRUEBA", {"CadaProv"}, {{.literal = "M"}}, {.literal = "M-123"}, "", "", ""},
        {"M-123 tras MU-1", "PRUEBA", {"CadaProv"}, {{.literal = "MU-1"}}, {.literal = "M-123"}, "1", "", "M"},
        {"fuera de la lista", "PRUEBA", {"CadaProv"}, {}, {.literal = "Z-1"}, "", "", ""},
        {"excluida", "PRUEBA", {"CadaProv"}, {}, {.literal = "BI-1"}, "", "", ""},
        {"comilla y estrella", "PRUEBA", {"CadaProv"}, {{.literal = "M'X"}}, {.literal = "M'*"}, "1", "", "M'*"},
        {"por banda, primera en 7", "PRUEBA", {"CadaProv", "ProvPorBanda", "ProvPorDia"}, {{.banda = "14", .literal = "B-1"}},
         {.banda = "7", .literal = "B-2"}, "1", "x", "B"},
        {"por banda, dia nuevo", "PRUEBA", {"CadaProv", "ProvPorBanda", "ProvPorDia"}, {{.banda = "14", .literal = "B-1"}},
         {.banda = "14", .modo = "CW", .dia = 2, .literal = "B-2"}, "1", "", "B"},
        {"CQ-160 VE", "CQ-160-CW", {"Otros"}, {}, {.dxcc = "VE", .literal = "ON"}, "1", "", "ON"},
        {"CQ-160 DL", "CQ-160-CW", {"Otros"}, {}, {.dxcc = "DL", .literal = "14"}, "", "", ""},
        {"CQ-WW-RTTY DX", "CQ-WW-RTTY", {"Otros", "OtrosPorBanda"}, {}, {.literal = "DX"}, "", "", ""},
        {"CQ-WW-RTTY TX", "CQ-WW-RTTY", {"Otros", "OtrosPorBanda"}, {}, {.literal = "TX"}, "1", "x", "TX"},
        {"IOTA entera", "RSGB-IOTA", {"Otros", "OtrosPorBanda"}, {{.literal = "EU-006"}}, {.literal = "EU-005"}, "1",
         "x", "EU-005"},
        {"IOTA cortada en otro", "PRUEBA", {"Otros", "OtrosPorBanda"}, {{.literal = "EU-006"}}, {.literal = "EU-005"},
         "", "", ""},
        {"dia y modo", "PRUEBA", {"Otros", "OtrosPorBanda", "OtrosPorDia", "OtrosPorModo"}, {{.literal = "TX"}},
         {.banda = "14", .modo = "SSB", .dia = 1, .literal = "TX"}, "", "", ""},
        {"CQ-VHF cuadricula", "CQ-VHF", {"Otros", "OtrosPorBanda"}, {{.banda = "144", .literal = "JN11AB"}},
         {.banda = "144", .literal = "JN11"}, "", "", ""},
        {"CQ-VHF otra banda", "CQ-VHF", {"Otros", "OtrosPorBanda"}, {{.banda = "144", .literal = "JN11AB"}},
         {.banda = "432", .literal = "JN11"}, "1", "x", "JN11"},
        {"EA-QRP por estacion", "EA-QRP CW", {"Otros", "OtrosPorBanda"}, {{.literal = "QRP", .indicativo = "EA3XX"}},
         {.literal = "QRP", .indicativo = "EA4XX"}, "1", "x", "QRP"},
        {"EA-QRP A", "EA-QRP CW", {"Otros", "OtrosPorBanda"}, {}, {.literal = "A"}, "", "", ""},
    };
    // "literal" is neither of the two names Corre looks for, so it compares MultProvincia, the
    // mark that the province and the other multipliers share in this table.
    for (const Caso& c : casos) Corre(c, "literal");
}

TEST(FamiliasMult, ListasDelConcurso) {
    EdicionPrueba e(QStringLiteral("PRUEBA"));
    e.Ajuste(0) = "1";
    // EA4 gets in through the EA* row flagged 0, even with another EA* row flagged -1, while EA5
    // is kept out by its own -1 row. DL* stands under 2, so DL1 finds nothing.
    e.concursos->execute(QStringLiteral("INSERT INTO ListaDistritos VALUES (1, 'EA*', -1), (1, 'EA5', -1), (1, "
                                        "'EA*', 0), (2, 'DL*', 0)"));
    e.concursos->execute(QStringLiteral("INSERT INTO ListaPaises VALUES (1, 'CT'), (2, 'F')"));
    auto& p = *e.p;
    EXPECT_TRUE(p.ObtieneDistritoLista("EA4"));
    EXPECT_FALSE(p.ObtieneDistritoLista("EA5"));
    EXPECT_FALSE(p.ObtieneDistritoLista("DL1"));
    EXPECT_FALSE(p.ObtieneDistritoLista(""));
    EXPECT_TRUE(p.ObtienePaisLista("CT"));
    EXPECT_FALSE(p.ObtienePaisLista("F"));
    // CT is in the list, so a look-up that took % as a wildcard would find it here; the value has
    // to be compared literally.
    EXPECT_FALSE(p.ObtienePaisLista("C%"));
    // The look-up's text is kept for error reports, without the value.
    EXPECT_TRUE(e.sentencia.contains("FROM ListaPaises WHERE NumeroOrden = ? AND DxccExcluido = ?"));
    // C% was the value of the last look-up, so this fails if the value is ever written into the
    // statement instead of being bound to its placeholder.
    EXPECT_FALSE(e.sentencia.contains("C%"));
    QString comarca;
    // Only the statement handed back through the last argument matters here; the log has no QSOs
    // yet and the returned text is ignored.
    bv::concursos::VerComarcaCatalana(e.RutaLibro(), "EA3XX", &comarca);
    EXPECT_TRUE(comarca.contains("FROM LibroRidedir"));
}

TEST(FamiliasMult, ReferenciasDeLosSprintsYDelDie) {
    using namespace bv::concursos;
    // Each reference has the result expected from three splitters. "antes" means that the province
    // was left untouched, while an empty text means that it was cleared: CM-001 has no VG, so the
    // first splitter empties it, but an empty reference leaves it alone. The dash stays in BA- for
    // the first splitter and is dropped from VGBA by the third.
    const struct {
        const char* r;
        const char* vg[2];
        const char* dce[2];
        const char* partes[2];
    } partes[] = {
        {"VGM001", {"M", "001"}, {"antes", ""}, {"VGM", "001"}},
        {"VGBA-012", {"BA-", "012"}, {"antes", ""}, {"VGBA", "012"}},
        {"XVGM001", {"M", "001"}, {"antes", ""}, {"XVGM", "001"}},
        {"CM-001", {"", ""}, {"M", "001"}, {"CM", "001"}},
        {"M-001", {"", ""}, {"antes", ""}, {"M", "001"}},
        {"D123", {"", ""}, {"antes", ""}, {"D", "123"}},
        {"AB", {"", ""}, {"antes", ""}, {"AB", ""}},
        {"", {"antes", ""}, {"antes", ""}, {"", ""}},
    };
    for (const auto& c : partes) {
        SCOPED_TRACE(c.r);
        // Both outputs start with marker values, to tell a field that was written from one that
        // was not. No row expects the "x", so the number must be overwritten every time, even if
        // only with an empty text.
        QString provincia = "antes", numero = "x";
        ObtieneProvinciaVG(c.r, provincia, numero);
        EXPECT_EQ(provincia + "|" + numero, QString(c.vg[0]) + "|" + c.vg[1]);
        provincia = "antes";
        numero = "x";
        ObtieneProvinciaDCE01(c.r, provincia, numero);
        EXPECT_EQ(provincia + "|" + numero, QString(c.dce[0]) + "|" + c.dce[1]);
        // The markers are not set again before this call, because the third splitter is expected
        // to write both outputs for every reference, the empty one included.
        SeparaLetrasNumero(c.r, provincia, numero);
        EXPECT_EQ(provincia + "|" + numero, QString(c.partes[0]) + "|" + c.partes[1]);
    }

    // The references follow contest rules here, and MultProvincia is expected empty even when a
    // multiplier counts. In the DIE contest the number of digits matters: E-12 gives nothing,
    // E-123 gives "2" and E-1234 gives "1", while D-45 counts with just two. A saved D45 makes
    // D-45 old on the same band, so the dash does not tell them apart.
    const Caso casos[] = {
        {"VGE primera", "VGE SPRINT", {"CadaProv"}, {}, {.literal = "VGM001"}, "1", "", ""},
        {"VGE vieja en otra banda", "VGE SPRINT", {"CadaProv"}, {{.banda = "7", .literal = "VGM005"}},
         {.literal = "VGM001"}, "", "", ""},
        {"VGE tras un duplicado", "VGE SPRINT", {"CadaProv"}, {{.literal = "VGM005", .duplicado = "D"}},
         {.literal = "VGM001"}, "1", "", ""},
        {"VGE fuera de la lista", "VGE SPRINT", {"CadaProv"}, {}, {.literal = "VGBA-012"}, "", "", ""},
        {"DCE primera", "SPRINT DCE 1.0 2026", {"CadaProv"}, {}, {.literal = "CM-001"}, "1", "", ""},
        {"DCE vieja", "SPRINT DCE 1.0 2026", {"CadaProv"}, {{.literal = "CM-005"}}, {.literal = "CM-001"}, "", "",
         ""},
        {"DIE D-45", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {}, {.literal = "D-45"}, "1", "", ""},
        {"DIE E-1234", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {}, {.literal = "E-1234"}, "1", "", ""},
        {"DIE E-123", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {}, {.literal = "E-123"}, "2", "", ""},
        {"DIE X-123", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {}, {.literal = "X-123"}, "2", "", ""},
        {"DIE E-12", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {}, {.literal = "E-12"}, "", "", ""},
        {"DIE ABC", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {}, {.literal = "ABC"}, "", "", ""},
        {"DIE guion", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {}, {.literal = "-"}, "", "", ""},
        {"DIE sin guion antes", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {{.literal = "D45"}}, {.literal = "D-45"},
         "", "", ""},
        {"DIE otra banda", "CONCURSO DIE", {"Otros", "OtrosPorBanda"}, {{.banda = "7", .literal = "D45"}},
         {.literal = "D-45"}, "1", "", ""},
    };
    for (const Caso& c : casos) Corre(c, "literal");
}

TEST(FamiliasMult, SeparaProvinciaNumeroYComarca) {
    // The cut is at the first dash, which goes with the number: TF-12-A gives TF and -12-A. With
    // no dash the number is not written and keeps "antes".
    const struct {
        const char *entra, *provincia, *numero;
    } casos[] = {{"TF-12-A", "TF", "-12-A"}, {"M-123", "M", "-123"}, {"M", "M", "antes"}, {"-5", "-", "-5"},
                 {"", "", "antes"}};
    for (const auto& c : casos) {
        QString t = c.entra, u = "antes";
        // The first argument is both input and output: it enters as the whole reference and leaves
        // as the province.
        bv::concursos::SeparaProvinciaNumero(t, u);
        EXPECT_EQ(t + "|" + u, QString(c.provincia) + "|" + c.numero) << c.entra;
    }
    EdicionPrueba e(QStringLiteral("COMARCAS CATALANAS"));
    // OSONA is the expected answer and has the earliest day, 2. It is neither the first nor the
    // last one added, and its edition is neither the newest nor the oldest, so picking by order of
    // saving or by an extreme edition would give another name.
    for (const auto& [dia, edicion, literal] :
         {std::tuple{5, "2026", "BAGES"}, std::tuple{2, "2025", "OSONA"}, std::tuple{9, "2024", "GARRAF"}}) {
        FilaQso f;
        f.fecha = QDate(2026, 3, dia);
        f.edicion = edicion;
        f.literal = QString(literal);
        f.indicativo = "EA3XX";
        e.Anade(f);
    }
    EXPECT_EQ(bv::concursos::VerComarcaCatalana(e.RutaLibro(), "EA3XX"), "OSONA");
    // A quote in the callsign must end in an empty answer, not in a broken statement.
    EXPECT_EQ(bv::concursos::VerComarcaCatalana(e.RutaLibro(), "EA3X'"), "");
}

// A countries database with the prefixes the callsign cases use.
std::shared_ptr<const bv::paises::IndicePaises> Paises(const QString& ruta) {
    // Each text is added both as a country and as its own prefix. EA8 stands beside EA, so that an
    // EA8 callsign can resolve to a country other than EA.
    auto base = bv::test::CreaBasePaisesVacia(ruta);
    for (const char* p : {"EA", "EA8", "DL", "CT"}) {
        bv::test::AnadePais(*base, p, p);
        bv::test::AnadePrefijo(*base, p, p);
    }
    // Built last, once the four prefixes are in the base that it reads.
    return bv::paises::IndicePaises::Construye(*base);
}

TEST(FamiliasMult, LetrasDelSufijo) {
    EdicionPrueba e(QStringLiteral("PRUEBA"));
    // The edition is created mainly for its folder, where the countries file is written.
    const auto paises = Paises(e.carpeta.file(QStringLiteral("Paises.Mdb")));
    using namespace bv::concursos;
    // The option bits add pieces in a fixed order. 31 sets the five lowest, so EA4ABC gives the
    // number 4, the letters A, B and C, and then the last letter, which is C again. A letter that
    // does not exist adds nothing, as with the third one of EA4A, and a /7 replaces the number of
    // the callsign.
    const struct {
        const char* base;
        const char* barra;
        int opciones;
        const char* letras;
    } casos[] = {
        {"EA4ABC", "", 31, "4ABCC"},
        {"EA4ABC", "", SufijoPrimerNumero | SufijoPrimeraLetra, "4A"},
        {"EA4ABC", "", SufijoPrimerNumero | SufijoPrimeraLetra | SufijoUltimaLetra, "4AC"},
        {"EA4A", "", SufijoTerceraLetra, ""},
        {"EA4ABC", "/7", SufijoPrimerNumero | SufijoPrimeraLetra, "7A"},
        {"EA4ABC", "", 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ObtieneLetrasSufijo(*paises, c.base, c.barra, c.opciones), c.letras) << c.base << c.barra;
}

struct CasoIndicativo {
    const char* nombre;
    const char* concurso;
    std::initializer_list<const char*> opciones;
    std::initializer_list<Guardado> antes;
    // Matched with the earlier QSOs by position. The list may be shorter, and then the remaining
    // QSOs keep the default bar of FilaQso.
    std::initializer_list<const char*> barras;  // of the earlier QSOs, in order
    Guardado qso;
    const char* multiplicador;
    const char* marca;
    const char* prefijo;  // MultPrefijo
    const char* zona;     // MultZona
};

TEST(FamiliasMult, PrefijoSufijoDistritoYEstacion) {
    // A saved bar changes the prefix that was worked: EA4AA with /7 uses up EA7 and leaves EA4
    // free, and in DIE an EA8/ makes it count as EA8. Suffix rows compare the chosen characters,
    // so EA4ABC and EA4AXX are both 4A. In the A1A contest a saved numeric literal does not use up
    // the district but a text one does; in PRUEBA the numeric one does too.
    const CasoIndicativo casos[] = {
        {"prefijo viejo", "PRUEBA", {"CadaPrefijo"}, {{.indicativo = "EA4AA"}}, {}, {.indicativo = "EA4BB"}, "", "",
         "", ""},
        {"prefijo nuevo", "PRUEBA", {"CadaPrefijo"}, {{.indicativo = "EA4AA"}}, {}, {.indicativo = "EA5BB"}, "1", "",
         "EA5", ""},
        {"barra guardada", "PRUEBA", {"CadaPrefijo"}, {{.indicativo = "EA4AA"}}, {"/7"}, {.indicativo = "EA7BB"}, "",
         "", "", ""},
        {"barra guardada, base", "PRUEBA", {"CadaPrefijo"}, {{.indicativo = "EA4AA"}}, {"/7"},
         {.indicativo = "EA4BB"}, "1", "", "EA4", ""},
        {"prefijo duplicado", "PRUEBA", {"CadaPrefijo"}, {{.duplicado = "D", .indicativo = "EA4AA"}}, {},
         {.indicativo = "EA4BB"}, "1", "", "EA4", ""},
        {"prefijo excluido", "PRUEBA", {"CadaPrefijo"}, {}, {}, {.indicativo = "EA1BB"}, "", "", "", ""},
        {"prefijo por banda", "PRUEBA", {"CadaPrefijo", "PrefijoPorBanda"}, {{.banda = "7", .indicativo = "EA4AA"}},
         {}, {.indicativo = "EA4BB"}, "1", "x", "EA4", ""},
        {"sufijo viejo", "PRUEBA", {"PorCadaSubfijo", "PrimerNumero", "PrimeraLetra"}, {{.indicativo = "EA4ABC"}}, {},
         {.indicativo = "EA4AXX"}, "", "", "", ""},
        {"sufijo nuevo", "PRUEBA", {"PorCadaSubfijo", "PrimerNumero", "PrimeraLetra"}, {{.indicativo = "EA4ABC"}}, {},
         {.indicativo = "EA5ABC"}, "1", "", "5A", ""},
        {"distrito de EA*", "PRUEBA", {"CadaDistrito"}, {}, {}, {.indicativo = "EA4XX"}, "1", "", "", "EA4"},
        {"distrito fuera de la lista", "PRUEBA", {"CadaDistrito"}, {}, {}, {.indicativo = "DL1XX"}, "", "", "", ""},
        {"A1A numerico", "ON4 A1A CLUB", {"CadaDistrito"}, {{.literal = "123", .indicativo = "EA4AA"}}, {},
         {.indicativo = "EA4XX"}, "1", "", "", "EA4"},
        {"A1A texto", "ON4 A1A CLUB", {"CadaDistrito"}, {{.literal = "ABC", .indicativo = "EA4AA"}}, {},
         {.indicativo = "EA4XX"}, "", "", "", ""},
        {"otro concurso numerico", "PRUEBA", {"CadaDistrito"}, {{.literal = "123", .indicativo = "EA4AA"}}, {},
         {.indicativo = "EA4XX"}, "", "", "", ""},
        {"estacion primera", "PRUEBA", {"CadaEstacion", "EstacionPorDia"}, {}, {}, {.indicativo = "EA4URE"}, "1", "x",
         "", ""},
        {"estacion mismo dia", "PRUEBA", {"CadaEstacion", "EstacionPorDia"}, {{.indicativo = "EA4URE"}}, {},
         {.indicativo = "EA4URE"}, "", "", "", ""},
        {"estacion otro dia", "PRUEBA", {"CadaEstacion", "EstacionPorDia"}, {{.indicativo = "EA4URE"}}, {},
         {.dia = 2, .indicativo = "EA4URE"}, "1", "", "", ""},
        {"estacion fuera de la lista", "PRUEBA", {"CadaEstacion"}, {}, {}, {.indicativo = "EA4XX"}, "", "", "", ""},
        {"estacion portable dos veces", "PRUEBA", {"CadaEstacion"}, {{.indicativo = "EA8URE"}}, {"/P"},
         {.indicativo = "EA8URE/P"}, "", "", "", ""},
        {"DIE prefijo EA8", "CONCURSO DIE", {"CadaPrefijo", "PrefijoPorBanda"},
         {{.banda = "7", .dxcc = "EA8", .indicativo = "EA8AA"}}, {}, {.dxcc = "EA8", .indicativo = "EA8BB"}, "1", "x",
         "EA8", ""},
        {"DIE prefijo CT", "CONCURSO DIE", {"CadaPrefijo", "PrefijoPorBanda"}, {}, {}, {.dxcc = "CT", .indicativo = "CT1BB"},
         "", "", "", ""},
        {"estacion por banda", "PRUEBA", {"CadaEstacion", "EstacionPorBanda"}, {{.banda = "7", .indicativo = "EA4URE"}},
         {}, {.indicativo = "EA4URE"}, "1", "x", "", ""},
        {"estacion por banda, misma banda y dia", "PRUEBA", {"CadaEstacion", "EstacionPorBanda", "EstacionPorDia"},
         {{.banda = "7", .indicativo = "EA4URE"}, {.banda = "14", .indicativo = "EA4URE"}}, {},
         {.indicativo = "EA4URE"}, "", "", "", ""},
        {"estacion mismo dia otro modo", "PRUEBA", {"CadaEstacion", "EstacionPorDia", "EstacionPorModo"},
         {{.modo = "SSB", .indicativo = "EA4URE"}}, {}, {.modo = "CW", .indicativo = "EA4URE"}, "1", "", "", ""},
        {"estacion duplicada", "PRUEBA", {"CadaEstacion"}, {{.duplicado = "D", .indicativo = "EA4URE"}}, {},
         {.indicativo = "EA4URE"}, "1", "x", "", ""},
        {"prefijo por banda, dia nuevo", "PRUEBA", {"CadaPrefijo", "PrefijoPorBanda", "PrefijoPorDia"},
         {{.indicativo = "EA4AA"}}, {}, {.dia = 2, .indicativo = "EA4BB"}, "1", "x", "EA4", ""},
        {"DIE prefijo viejo en la banda", "CONCURSO DIE", {"CadaPrefijo", "PrefijoPorBanda"},
         {{.indicativo = "EA8AA"}}, {}, {.dxcc = "EA8", .indicativo = "EA8BB"}, "", "", "", ""},
        {"DIE prefijo tras un duplicado", "CONCURSO DIE", {"CadaPrefijo", "PrefijoPorBanda"},
         {{.duplicado = "D", .indicativo = "EA8AA"}}, {}, {.dxcc = "EA8", .indicativo = "EA8BB"}, "1", "x", "EA8", ""},
        {"DIE prefijo de la barra guardada", "CONCURSO DIE", {"CadaPrefijo", "PrefijoPorBanda"},
         {{.indicativo = "EA4AA"}}, {"EA8/"}, {.dxcc = "EA8", .indicativo = "EA8BB"}, "", "", "", ""},
        {"DIE prefijo excluido", "CONCURSO DIE", {"CadaPrefijo", "PrefijoPorBanda"}, {}, {},
         {.dxcc = "EA", .indicativo = "EA1BB"}, "", "", "", ""},
    };
    for (const CasoIndicativo& c : casos) {
        SCOPED_TRACE(c.nombre);
        EdicionPrueba e(QString::fromUtf8(c.concurso), c.opciones);
        // The prefix cases need this index, so it has to be in place before the calculation. The
        // file goes in the edition's own folder, one for each case.
        e.paises = Paises(e.carpeta.file(QStringLiteral("Paises.Mdb")));
        // EA1 is excluded under 1, so EA1BB gives nothing. EA5 is listed under 2 and must have no
        // effect: EA5BB still counts as a new prefix.
        e.concursos->execute(QStringLiteral("INSERT INTO ListaPrefijos VALUES (1, 'EA1'), (2, 'EA5')"));
        e.concursos->execute(QStringLiteral("INSERT INTO ListaDistritos VALUES (1, 'EA*', 0)"));
        // Here the list admits stations instead of excluding them: EA4URE counts, while EA4XX,
        // listed only under 2, does not. EA8URE/P is listed with its bar, and its case saves the
        // callsign and the bar separately but scores them joined.
        e.concursos->execute(
            QStringLiteral("INSERT INTO ListaMultEspeciales VALUES (1, 'EA4URE'), (1, 'EA8URE/P'), (2, 'EA4XX')"));
        auto barra = c.barras.begin();
        for (const Guardado& g : c.antes) {
            FilaQso f;
            f.banda = Texto(g.banda);
            f.modo = Texto(g.modo);
            f.fecha = QDate(2026, 3, g.dia);
            f.literal = Valor(g.literal);
            f.duplicado = Valor(g.duplicado);
            f.indicativo = Texto(g.indicativo);
            // The iterator moves on only when a bar is taken, which keeps the two lists in step;
            // the check avoids reading past the end when there are fewer bars than QSOs.
            if (barra != c.barras.end()) f.barra = QString::fromUtf8(*barra++);
            e.Anade(f);
        }
        BloqueQsoConcurso b;
        b.Banda = Texto(c.qso.banda);
        b.Modo = Texto(c.qso.modo);
        b.FechaQso = QDate(2026, 3, c.qso.dia).toString(QStringLiteral("dd-MM-yyyy"));
        b.Indicativo = Texto(c.qso.indicativo);
        b.Dxcc = Texto(c.qso.dxcc);
        e.p->CalculaMultiplicadorQso(b);
        EXPECT_EQ(b.Multiplicador, QString::fromUtf8(c.multiplicador));
        EXPECT_EQ(b.MarcaMultBanda, QString::fromUtf8(c.marca));
        // MultPrefijo also receives the suffix characters, so the new-suffix row expects 5A here
        // and not a prefix.
        EXPECT_EQ(b.MultPrefijo, QString::fromUtf8(c.prefijo));
        // The district goes in the zone field: EA4XX under CadaDistrito is expected to leave EA4
        // in MultZona and nothing in MultPrefijo.
        EXPECT_EQ(b.MultZona, QString::fromUtf8(c.zona));
    }
}

}  // namespace prueba_familiasmult
