// The engine's searches against the same searches written out as SQL over the
// earlier rows of the edition file, QSO by QSO, on generated editions: bands
// and modes differing in case, accents and blanks, dates without a value,
// duplicates and QSOs of other editions.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QVector>

#include "countries/BasePaisesPrueba.h"
#include "EdicionPrueba.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/puntuacion/RecalculoConcurso.h"
#include "countries/Indicativo.h"
#include "countries/IndicePaises.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"

namespace prueba_referenciapuntuacion {

using bv::concursos::BloqueQsoConcurso;
using bv::puntuaciontest::EdicionPrueba;
using bv::puntuaciontest::FilaQso;

// The earlier counted QSOs of QSO n that meet `criterio`.
bool HayAnterior(EdicionPrueba& e, qint64 n, const QString& criterio, const QVariantList& valores) {
    // The contest, the edition and the QSO number fill the first three placeholders, so the
    // placeholders in `criterio` must stand in the same order as `valores`, which are appended
    // after them.
    QVariantList v{e.ajustes[1], e.ajustes[2], n};
    v << valores;
    // A row counts as earlier when its number is below `n` and its duplicate mark is null or
    // empty; a row marked D or X is passed over. A row whose number is null fails the `<` and is
    // passed over too.
    return e.libro
               ->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? AND "
                                       "NumeroQso < ? AND (Duplicado IS NULL OR Duplicado = '') AND ") +
                            criterio,
                        v)
               .toLongLong() > 0;
}

// What one QSO is expected to earn: the multiplier count as text, empty for none, and the band
// mark, "x" or empty. The defaulted comparison lets a test macro check both at once.
struct Resultado {
    QString multiplicador, marca;
    bool operator==(const Resultado&) const = default;
};

// The backslash has to be doubled first: done last, it would also double the ones just put before
// `%` and `_`. For example `M%` becomes `M\%`, which LIKE reads as a plain percent sign when the
// query names the backslash as its ESCAPE.
QString Escapa(QString v) {
    return v.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
}

// Band, day and mode as the rules say, then the country (plain, on with the
// added way) and the other reference (plain), each search a query.
Resultado Literal(EdicionPrueba& e, qint64 n, const QString& banda, const QString& modo, const QDate& fecha,
                  bool banda_, bool dia, bool modo_, bool sumado, const QString& literal, bool otros) {
    // The date criterion takes the day alone, so two QSOs at different hours of one day match.
    const QString bandaQ = QStringLiteral("Banda = ?"), modoQ = QStringLiteral("Modo = ?"),
                  fechaQ = QStringLiteral("date(FechaQso) = ?");
    // An invalid date becomes a null value, which makes the search below answer false. A QSO
    // without a date therefore counts as a new day whenever the day is asked for.
    const QVariant f = fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
    // The criteria are joined with AND, and their values must come in the same order. The
    // condition on number, duplicate, contest and edition is added by HayAnterior.
    auto hay = [&](const QStringList& criterios, const QVariantList& valores) {
        for (const QVariant& v : valores)
            if (v.isNull()) return false;  // the database compares Null with nothing
        return HayAnterior(e, n, criterios.join(QStringLiteral(" AND ")), valores);
    };
    Resultado r;
    int cuenta = 0;
    // In the added way band, day and mode are searched apart and each new one adds one. A new band
    // on a new day in a mode already worked gives 2 and the band mark.
    if (sumado) {
        if (banda_ && !hay({bandaQ}, {banda})) {
            r.marca = "x";
            ++cuenta;
        }
        if (dia && !hay({fechaQ}, {f})) ++cuenta;
        if (modo_ && !hay({modoQ}, {modo})) ++cuenta;
    } else if (banda_) {
        // By band, day and mode are looked for within the band and the three together add one at
        // most. A mode worked on 7 but not yet on 14 is new on 14, and the mark is set even when
        // the band itself was worked before.
        if (!hay({bandaQ}, {banda}) || (dia && !hay({bandaQ, fechaQ}, {banda, f})) ||
            (modo_ && !hay({bandaQ, modoQ}, {banda, modo}))) {
            r.marca = "x";
            ++cuenta;
        }
    } else if ((dia && !hay({fechaQ}, {f})) || (modo_ && !hay({modoQ}, {modo}))) {
        // Without the band option a new day or a new mode adds one between them, and no mark is
        // set.
        ++cuenta;
    }
    // `sumado` also stands for the country option, because the test switches CadaPais with it. The
    // country is fixed to EA, the value the test puts in each block it scores.
    if (sumado && !hay({QStringLiteral("Dxcc = ?")}, {QStringLiteral("EA")})) ++cuenta;
    if (otros) {
        // The reference is cut at the first hyphen: `TF-12-A` gives `TF`, while `-5` gives `-`,
        // which like an empty one earns nothing.
        QString v = literal;
        if (v.startsWith(u'-'))
            v = QStringLiteral("-");
        else if (v.contains(u'-'))
            v = v.section(u'-', 0, 0);
        // The value matches itself or itself followed by a hyphen, so `M` is found in `M-1` but
        // not in `MU-2` or `MX-3`. Escaping keeps the percent sign of `M%` from matching any text.
        if (!v.isEmpty() && v != QLatin1String("-") &&
            !hay({QStringLiteral("(LiteralRecibido = ? OR LiteralRecibido LIKE ? ESCAPE '\\')")},
                 {v, Escapa(v) + QStringLiteral("-%")}))
            ++cuenta;
    }
    // Zero is given as empty text, not as "0", because the comparison with the engine's block is
    // made on text.
    r.multiplicador = cuenta ? QString::number(cuenta) : QString();
    return r;
}

// Four generated editions are scored QSO by QSO under sixteen sets of options, and the engine's
// multiplier and band mark must equal those of Literal. The seed is fixed, so a failure comes back
// with the same rows.
TEST(ReferenciaPuntuacion, BandaDiaYModoComoLasConsultas) {
    // `14 ` with its blank, and `144` beginning like `14`, tell a search on the whole trimmed
    // value from one on part of it or on the raw text.
    const QStringList bandas{"14", "7", "21", "14 ", "144", "1.8"};
    const QStringList modos{"CW", "cw", "SSB", "Ssb", "ŚSB", "śsb", "RTTY", "FM"};
    QRandomGenerator azar(20261217);
    for (int edicion = 0; edicion < 4; ++edicion) {
        SCOPED_TRACE(edicion);
        EdicionPrueba e(QStringLiteral("PRUEBA"));
        // The count must share no factor with the 37 used below, or numbers would repeat. With 120
        // the numbers run 1, 38, 75, 112, 29 and so on, and 1 to 120 come out once each.
        const int qsos = 120;
        for (int i = 0; i < qsos; ++i) {
            FilaQso f;
            // Numbers out of entry order, as after edits; a few in another edition.
            f.numero = (i * 37) % qsos + 1;
            f.banda = azar.bounded(20) == 0 ? QVariant() : QVariant(bandas[azar.bounded(bandas.size())]);
            f.modo = azar.bounded(20) == 0 ? QVariant() : QVariant(modos[azar.bounded(modos.size())]);
            f.fecha = azar.bounded(25) == 0 ? QVariant() : QVariant(QDate(2026, 3, 1 + azar.bounded(3)));
            // Two values in eight set a mark. A row marked X is still scored further down but
            // never serves as an earlier QSO; a row marked D is expected to earn nothing.
            const int marca = azar.bounded(8);
            if (marca == 0) f.duplicado = QStringLiteral("D");
            if (marca == 1) f.duplicado = QStringLiteral("X");
            f.continente = QStringList{"EU", "eu", "NA", "AS"}[azar.bounded(4)];
            const QStringList paises{"EA", "ea", "DL", ""};
            f.dxcc = azar.bounded(6) == 0 ? QVariant() : QVariant(paises[azar.bounded(paises.size())]);
            const QStringList literales{"M-1", "M", "m-2", "MU-2", "-5", "M'*", "M'X-1", "M%-3", "MX-3", "", "TF-12-A"};
            f.literal = azar.bounded(8) == 0 ? QVariant() : QVariant(literales[azar.bounded(literales.size())]);
            if (azar.bounded(15) == 0) f.edicion = QStringLiteral("2025");
            e.Anade(f);
        }
        // The rows of the other edition stay out of this list, though they remain in the file
        // where a search without the edition condition would find them. The snapshot is read once
        // and walked again for each set of options.
        auto filas = e.libro->openRecordset(
            QStringLiteral("SELECT NumeroQso, Banda, Modo, FechaQso, Duplicado, LiteralRecibido FROM LibroRidedir "
                           "WHERE Concurso = ? "
                           "AND Edicion = ? ORDER BY NumeroQso"),
            bv::db::RecordsetType::Snapshot, {e.ajustes[1], e.ajustes[2]});
        // One set of options. `otros` has a default, so the sets built in the loop can leave it
        // out.
        struct Opciones {
            bool banda, dia, modo, sumado, otros = false;
        };
        QVector<Opciones> juegos;
        // The three bits of `m` choose band, day and mode: 5 is band and mode without day. Seven
        // combinations, each plain and added, make fourteen sets; the one with no bit set is used
        // below together with `otros`.
        for (int m = 1; m < 8; ++m)
            for (bool sumado : {false, true}) juegos.append({bool(m & 1), bool(m & 2), bool(m & 4), sumado});
        juegos.append({false, false, false, false, true});
        juegos.append({true, true, false, true, true});
        for (const Opciones& o : juegos) {
            // The edition is shared by all the sets, so each option is written every time, false
            // included; otherwise one left on by the previous set would still apply.
            e.Opcion("CadaBanda", o.banda);
            e.Opcion("CadaDia", o.dia);
            e.Opcion("CadaModo", o.modo);
            e.Opcion("CadaPais", o.sumado);
            e.Opcion("Otros", o.otros);
            for (filas->moveFirst(); !filas->eof(); filas->moveNext()) {
                const qint64 n = filas->value(0).toLongLong();
                BloqueQsoConcurso b;
                // The block gets band and mode as stored, blanks included, while Literal receives
                // them trimmed, so the trimming on the engine's side is left to the engine.
                b.Banda = filas->text(1);
                b.Modo = filas->text(2);
                const QVariant fecha = filas->value(3);
                // A null date gives an invalid QDate, whose text is empty, so the block carries an
                // empty date and Literal sees an invalid one.
                const QDate dia = fecha.isNull() ? QDate() : fecha.toDateTime().date();
                b.FechaQso = dia.toString(QStringLiteral("dd-MM-yyyy"));
                b.Duplicado = filas->text(4);
                b.Dxcc = QStringLiteral("EA");
                b.LiteralRecibido = filas->text(5);
                // The engine writes its result into the block, and `n` tells it which QSO is being
                // scored, so that rows with higher numbers are not taken as earlier ones.
                e.p->CalculaMultiplicadorQso(b, n);
                Resultado esperado = Literal(e, n, b.Banda.trimmed(), b.Modo.trimmed(), dia, o.banda, o.dia, o.modo,
                                             o.sumado, b.LiteralRecibido, o.otros);
                // Literal does not look at the duplicate mark of the QSO itself, so the empty
                // result of a D is put here.
                if (b.Duplicado == QLatin1String("D")) esperado = {};
                // The inner parentheses are needed: without them the macro would split its
                // arguments at the comma inside the braces. A mismatch ends the test, and the
                // message names the options and the literal.
                ASSERT_EQ((Resultado{b.Multiplicador, b.MarcaMultBanda}), esperado)
                    << "QSO " << n << " banda " << o.banda << " dia " << o.dia << " modo " << o.modo << " sumado "
                    << o.sumado << " otros " << o.otros << " " << b.LiteralRecibido.toStdString();
            }
        }
        // The continents of the edition, as the continent factor looks for them.
        qint64 esperado = 100, s = 100;
        // The highest possible number makes each numbered row an earlier one, so the whole edition
        // is searched. Finding EU, AS and NA turns 100 into 300.
        int continentes = 0;
        for (const char* c : {"EU", "AS", "AF", "NA", "SA", "AN", "OC"})
            if (HayAnterior(e, std::numeric_limits<qint64>::max(), QStringLiteral("Continente = ?"),
                            {QLatin1String(c)}))
                ++continentes;
        // With no continent found the score must stay as it was, not drop to zero.
        if (continentes) esperado *= continentes;
        e.p->AplicaContinentesSpdx(s);
        EXPECT_EQ(s, esperado);
    }
}

// ---------------------------------------------------------------------------
// Every family and variant, as the rules search: the database for the
// country, zone, province, other and station families, a walk over the
// earlier rows for the keys taken from the callsign.

struct FilaLeida {
    qint64 numero;
    // `llamada` is the callsign with `barra` joined to it, the form from which prefix, suffix and
    // district are taken; `indicativo` is the bare column.
    QString banda, modo, indicativo, barra, literal, llamada;
    // Invalid when the row has no date. Two invalid dates compare equal, so the searches check
    // that the date is valid before they compare it.
    QDate fecha;
    bool cuenta;
};

// Folds the letters a to z and nothing else: `ssb` becomes `SSB`, but `śsb` becomes `śSB` and
// stays different from `ŚSB`. QString::toUpper would make those two equal.
QString Pliega(const QString& t) {
    QString r = t;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

// One case of the family test: a name for the trace, the options switched on, and the contest name
// under which the rows are scored, since some rules depend on it.
struct Familias {
    const char* nombre;
    // The list does not own its strings; its array lives as long as the table entry it is written
    // into. A copy kept longer than the table would point at nothing.
    std::initializer_list<const char*> opciones;
    const char* concurso = "PRUEBA";
};

// Works out the whole expected block for one QSO. Pon chooses options and contest name, then
// Puntua scores one QSO after another. It keeps references to the edition, the country index and
// the rows, so these must outlive it, and the edition's contest setting must agree with the name
// given to Pon.
class Literal2 {
public:
    Literal2(EdicionPrueba& e, const bv::paises::IndicePaises& paises, const QVector<FilaLeida>& filas)
        : e_(e), paises_(paises), filas_(filas) {}

    bool On(const char* o) const { return opciones_.contains(QLatin1String(o)); }
    // The previous options are dropped first, so a set never inherits from the one before. The
    // contest name picks the special branches in Puntua.
    void Pon(std::initializer_list<const char*> o, const QString& concurso) {
        nombre_ = concurso;
        opciones_.clear();
        for (const char* x : o) opciones_ << QLatin1String(x);
    }

    // The block as the engine fills it.
    BloqueQsoConcurso Puntua(BloqueQsoConcurso b, qint64 n, const QDate& fecha) {
        // Set before any search, because both Sql and Anteriores take the QSO number from here.
        n_ = n;
        const QString banda = b.Banda.trimmed(), modo = b.Modo.trimmed();
        const QVariant f = fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
        // Each fragment begins with AND and is appended to the criterion of a family, so its value
        // must be appended to the list of values in the same order.
        const QString fechaQ = QStringLiteral(" AND date(FechaQso) = ?"), modoQ = QStringLiteral(" AND Modo = ?"),
                      bandaQ = QStringLiteral(" AND Banda = ?");
        // The families run one after another and add to the same count, so a QSO new as a country
        // and as a zone gives 2. Some also write the same field of the block, where the later
        // family wins.
        int cuenta = 0;
        // The newness rule with the three criteria of a family: the level that found none, 0 for none.
        auto niveles = [&](const QString& c, const QVariantList& v, bool dia, bool modo_) {
            // The first search that finds nothing decides. Day and mode are tried apart, each with
            // the family criterion alone: a country worked yesterday in CW gives 2 today in CW
            // when the day counts, and 3 for an SSB QSO when only the mode counts.
            if (!Sql(c, v)) return 1;
            // The list is copied before the date is added, so the mode search below starts again
            // from the family's own values. A null date is never found and gives level 2.
            if (dia && !Sql(c + fechaQ, QVariantList(v) << f)) return 2;
            if (modo_ && !Sql(c + modoQ, QVariantList(v) << modo)) return 3;
            return 0;
        };
        // Station.
        if (On("CadaEstacion") && Sql0("SELECT 1 FROM ListaMultEspeciales WHERE NumeroOrden = 1 AND MultEstacion = ?",
                                       b.Indicativo)) {
            const bool porBanda = On("EstacionPorBanda");
            // Callsigns, bands and modes are compared folded, so `ea4aa` and `EA4AA` are the same
            // station. When the date is asked for and the QSO has none, no row matches.
            auto hay = [&](bool conBanda, bool conFecha, bool conModo) {
                for (const FilaLeida& r : Anteriores())
                    if (Pliega(r.llamada) == Pliega(b.Indicativo) && (!conBanda || Pliega(r.banda) == Pliega(banda)) &&
                        (!conFecha || (fecha.isValid() && r.fecha == fecha)) &&
                        (!conModo || Pliega(r.modo) == Pliega(b.Modo)))
                        return true;
                return false;
            };
            // A station new at the first level sets the band mark even when the option by band is
            // off. One new only by its day or mode adds one and sets no mark.
            if (!hay(porBanda, false, false)) {
                b.MarcaMultBanda = "x";
                ++cuenta;
            } else if ((On("EstacionPorDia") && !hay(porBanda, true, false)) ||
                       (On("EstacionPorModo") && !hay(porBanda, false, true))) {
                ++cuenta;
            }
        }
        // Country.
        if (On("CadaPais") && !Sql0("SELECT 1 FROM ListaPaises WHERE NumeroOrden = 1 AND DxccExcluido = ?", b.Dxcc)) {
            const bool porBanda = On("PaisPorBanda");
            // With the band option the band joins the base criterion, so day and mode are then
            // searched within the band as well.
            int nivel = porBanda ? niveles("Dxcc = ?" + bandaQ, {b.Dxcc, banda}, On("PaisPorDia"), On("PaisPorModo"))
                                 : niveles("Dxcc = ?", {b.Dxcc}, On("PaisPorDia"), On("PaisPorModo"));
            // The Spanish entities as one country per band at the first level.
            if (porBanda && (nombre_ == "EA-QRP CW" || nombre_ == "EA-QRP SSB") && b.Dxcc.startsWith("EA")) {
                // The first level accepts any earlier country beginning with EA on the band, but
                // day and mode still ask for the exact one. With EA worked on 14, a first EA8 on
                // 14 is not new at level 1, yet gives level 2 when the day counts.
                const QString c = "Dxcc = ?" + bandaQ;
                const QVariantList v{b.Dxcc, banda};
                nivel = !Sql("Dxcc LIKE 'EA%'" + bandaQ, {banda})                          ? 1
                        : On("PaisPorDia") && !Sql(c + fechaQ, QVariantList(v) << f)       ? 2
                        : On("PaisPorModo") && !Sql(c + modoQ, QVariantList(v) << modo)    ? 3
                                                                                           : 0;
            }
            // Whatever the level, a new country by band sets the mark; province and other set it
            // for level 1 alone.
            if (nivel) {
                if (porBanda) b.MarcaMultBanda = "x";
                b.MultDxcc = b.Dxcc;
                ++cuenta;
            }
        }
        // Zone.
        if (On("CadaCq")) {
            // A report of four characters or more carries the zone in its last two: `59914` gives
            // 14 and `5905` gives 05. A shorter one takes the zone from the block, and the report
            // is completed with it, `599` and zone 14 becoming `59914`.
            const qsizetype largo = b.RsRecibido.size();
            QString zona;
            if (largo >= 4) {
                zona = bv::concursos::FormatoDosCifras(b.RsRecibido.right(2));
            } else {
                zona = bv::concursos::FormatoDosCifras(b.Waz);
                b.RsRecibido = (largo == 3 ? "599" : "59") + bv::concursos::FormatoDosCifras(zona.right(2));
            }
            // The sent report is completed with the station's own zone when it has three
            // characters or fewer. An empty one, as in the blocks of this test, starts with 59; a
            // longer one is left alone.
            if (b.RsEnviado.size() == 3)
                b.RsEnviado = "599" + e_.propia.ZonaCq;
            else if (b.RsEnviado.size() <= 2)
                b.RsEnviado = "59" + e_.propia.ZonaCq;
            // The zone is looked for at the end of the stored text, so `%14` matches both `5914`
            // and `59914`.
            const QString fin = "%" + Escapa(zona);
            const QString rsQ = "RsRecibido LIKE ? ESCAPE '\\'";
            int nivel = 0;
            const bool porBanda = On("CqPorBanda");
            // The two ways search different columns. Without the band, the excluded zone is
            // checked against the block's zone and the first level looks in Waz, with day and mode
            // in the received report. By band, both the exclusion and the levels use the zone
            // taken above and the report.
            if (!porBanda) {
                if (!Sql0("SELECT 1 FROM ListaCq WHERE NumeroOrden = 1 AND CqExcluido = ?", b.Waz)) {
                    if (!Sql("Waz LIKE ? ESCAPE '\\'", {fin}))
                        nivel = 1;
                    else if (On("CqPorDia") && !Sql(rsQ + fechaQ, {fin, f}))
                        nivel = 2;
                    else if (On("CqPorModo") && !Sql(rsQ + modoQ, {fin, modo}))
                        nivel = 3;
                }
            } else if (!Sql0("SELECT 1 FROM ListaCq WHERE NumeroOrden = 1 AND CqExcluido = ?", zona)) {
                nivel = niveles(rsQ + bandaQ, {fin, banda}, On("CqPorDia"), On("CqPorModo"));
            }
            // A new zone also replaces the block's own zone, so a QSO whose report says 14 and
            // whose Waz says 05 leaves with 14. A zone already worked leaves Waz untouched.
            if (nivel) {
                if (porBanda) b.MarcaMultBanda = "x";
                b.MultZona = zona;
                b.Waz = zona;
                ++cuenta;
            }
        }
        // Prefix, suffix, district: keys of the full callsign, walked.
        QString prefijo, distrito;
        // Prefix and district come from one call on the full callsign, and the same call is made
        // for each earlier row below, so both sides of the comparison are cut alike.
        bv::paises::ObtienePrefijoConcurso(paises_, b.Indicativo, prefijo, distrito);
        // The counterpart of `niveles` for keys that are not a column of the file: each earlier
        // row has its key worked out by `clave` and compared. It returns the same levels, 0 for
        // nothing new.
        auto camina = [&](auto clave, const QString& k, bool porBanda, bool dia, bool modo_, bool saltaNumericos) {
            auto hay = [&](bool conFecha, bool conModo, bool salta) {
                for (const FilaLeida& r : Anteriores()) {
                    if (salta && EsNumero(r.literal)) continue;
                    // Band and mode must be equal character by character, without folding or
                    // trimming the row: a row stored as `14 ` does not match the trimmed `14`, nor
                    // `cw` match `CW`.
                    if (clave(r) == k && (!porBanda || r.banda == banda) &&
                        (!conFecha || (fecha.isValid() && r.fecha == fecha)) && (!conModo || r.modo == modo))
                        return true;
                }
                return false;
            };
            // Rows with a numeric literal are passed over in the first search alone. If the one
            // earlier row with the key has `123` as its literal, the key is new at level 1; the
            // day and mode searches would have seen that row.
            if (!hay(false, false, saltaNumericos)) return 1;
            if (dia && !hay(true, false, false)) return 2;
            if (modo_ && !hay(false, true, false)) return 3;
            return 0;
        };
        auto prefijoDe = [&](const FilaLeida& r) {
            QString p, k;
            bv::paises::ObtienePrefijoConcurso(paises_, r.llamada, p, k);
            return p;
        };
        auto distritoDe = [&](const FilaLeida& r) {
            QString p, k;
            bv::paises::ObtienePrefijoConcurso(paises_, r.llamada, p, k);
            return k;
        };
        if (On("CadaPrefijo") &&
            !Sql0("SELECT 1 FROM ListaPrefijos WHERE NumeroOrden = 1 AND PrefijoExcluido = ?", prefijo)) {
            const bool porBanda = On("PrefijoPorBanda");
            // In this contest the prefix by band counts for countries beginning with EA, and its
            // day and mode options are not looked at.
            if (porBanda && nombre_ == "CONCURSO DIE") {
                if (b.Dxcc.startsWith("EA") && camina(prefijoDe, prefijo, true, false, false, false)) {
                    b.MarcaMultBanda = "x";
                    b.MultPrefijo = prefijo;
                    ++cuenta;
                }
            } else if (camina(prefijoDe, prefijo, porBanda, On("PrefijoPorDia"), On("PrefijoPorModo"), false)) {
                if (porBanda) b.MarcaMultBanda = "x";
                b.MultPrefijo = prefijo;
                ++cuenta;
            }
        }
        if (On("PorCadaSubfijo")) {
            // The chosen letters travel as one set of bits, so several options can be on together,
            // such as the first number and the first letter.
            int o = 0;
            if (On("PrimerNumero")) o |= bv::concursos::SufijoPrimerNumero;
            if (On("PrimeraLetra")) o |= bv::concursos::SufijoPrimeraLetra;
            if (On("SegundaLetra")) o |= bv::concursos::SufijoSegundaLetra;
            if (On("TerceraLetra")) o |= bv::concursos::SufijoTerceraLetra;
            if (On("UltimaLetra")) o |= bv::concursos::SufijoUltimaLetra;
            // The callsign is split again into base and bar before the letters are taken. Earlier
            // rows go through the same function, so their joined callsigns are treated the same
            // way.
            auto sufijoDe = [&](const QString& llamada) {
                QString base = llamada, barra;
                bv::paises::SeparaIndicativoBarra(base, barra);
                return bv::concursos::ObtieneLetrasSufijo(paises_, base, barra, o);
            };
            const QString sufijo = sufijoDe(b.Indicativo);
            const bool porBanda = On("SubfijoPorBanda");
            if (camina([&](const FilaLeida& r) { return sufijoDe(r.llamada); }, sufijo, porBanda, On("SufijoPorDia"),
                       On("SufijoPorModo"), false)) {
                if (porBanda) b.MarcaMultBanda = "x";
                // The suffix goes into the field the prefix uses. With both families new, as can
                // happen in the set with every family, the suffix overwrites the prefix, so this
                // block has to stay after that one.
                b.MultPrefijo = sufijo;
                ++cuenta;
            }
        }
        if (On("CadaDistrito") && ListaDistritos(distrito)) {
            const bool porBanda = On("DistritoPorBanda");
            // The A1A contests pass over numeric literals in the search for the district, and only
            // when it does not count by band.
            if (camina(distritoDe, distrito, porBanda, On("DistritoPorDia"), On("DistritoPorModo"),
                       !porBanda && nombre_.contains("A1A CLUB"))) {
                if (porBanda) b.MarcaMultBanda = "x";
                // The district is written where the zone was, so with both new it is the district
                // that remains. Moving this block before the zone would change the result.
                b.MultZona = distrito;
                ++cuenta;
            }
        }
        // Province and other: the reference form of the value.
        auto ref = [&](const QString& v) {
            // Returns the criterion with its two values together, because band, date or mode must
            // be appended after both. `M` finds `M` and `M-1`, but not `MU-2`.
            return std::pair<QString, QVariantList>{"(LiteralRecibido = ? OR LiteralRecibido LIKE ? ESCAPE '\\')",
                                                    {v, Escapa(v) + "-%"}};
        };
        // SeparaProvinciaNumero changes its arguments in place. The copy `t` is what is wanted,
        // and the second part is thrown away.
        auto provincia = [](QString t) {
            QString u;
            bv::concursos::SeparaProvinciaNumero(t, u);
            return t;
        };
        // A province counts when the first list holds it without excluding it. In the lists of the
        // test `M` is accepted, `BI` is refused as excluded, and `TF` is refused because only list
        // 2 has it; a missing row gives null, which is also a refusal.
        auto acepta = [&](const QString& p) {
            const QVariant excluida = e_.concursos->scalar(
                "SELECT coalesce(ProvExcluida, 0) FROM ListaProv WHERE NumeroOrden = 1 AND CodigoProv = ?", {p});
            return !excluida.isNull() && !excluida.toBool();
        };
        // The sprints: the province once per edition, walked over the rows.
        const bool vge = nombre_ == "VGE SPRINT", dce = nombre_.startsWith("SPRINT DCE 1.0");
        // Without the band option these contests compare the province cut out of each reference.
        // By band they fall to the general rule below, which the set "VGE por banda" goes through.
        if (On("CadaProv") && !On("ProvPorBanda") && (vge || dce)) {
            const auto corta = [&](const QString& r, QString& p) {
                QString n;
                if (vge)
                    bv::concursos::ObtieneProvinciaVG(r, p, n);
                else
                    bv::concursos::ObtieneProvinciaDCE01(r, p, n);
            };
            QString p = provincia(b.LiteralRecibido);
            // In the VGE contest a reference that does not begin with VG earns nothing; the DCE
            // one has no such condition.
            if (!vge || b.LiteralRecibido.startsWith("VG")) {
                corta(b.LiteralRecibido, p);
                bool vieja = false;
                for (const FilaLeida& r : Anteriores()) {
                    if (r.literal.isEmpty()) continue;
                    QString pr;
                    corta(r.literal, pr);
                    if (pr == p) vieja = true;
                }
                // One is added without writing the province or a mark. Day and mode are not
                // consulted, so ProvPorDia in the DCE set has no effect here.
                if (acepta(p) && !vieja) ++cuenta;
            }
        } else if (On("CadaProv")) {
            const QString p = provincia(b.LiteralRecibido);
            if (!p.isEmpty() && p != "-" && acepta(p)) {
                auto [c, v] = ref(p);
                // Without the band a new province adds one at whatever level and never sets the
                // band mark.
                if (!On("ProvPorBanda")) {
                    if (niveles(c, v, On("ProvPorDia"), On("ProvPorModo"))) {
                        b.MultProvincia = p;
                        ++cuenta;
                    }
                } else {
                    const int nivel = niveles(c + bandaQ, QVariantList(v) << banda, On("ProvPorDia"), On("ProvPorModo"));
                    if (nivel) {
                        // The mark needs the province to be new on the band. One already worked
                        // there, and new just for the day or the mode, adds one without it.
                        if (nivel == 1) b.MarcaMultBanda = "x";
                        b.MultProvincia = p;
                        ++cuenta;
                    }
                }
            }
        }
        const QString& l = b.LiteralRecibido;
        // These names matter only together with OtrosPorBanda; without it the same contests go
        // through the general branch at the end.
        const bool vhf = nombre_.startsWith("CQ-VHF") || nombre_.startsWith("ARRL-VHF"),
                   qrp = nombre_ == "EA-QRP CW" || nombre_ == "EA-QRP SSB";
        if (On("Otros") && On("OtrosPorBanda") && vhf) {
            // The reference is searched as the beginning of the earlier ones. After `JN11AB` on a
            // band, `JN11` is already worked there, but after `JN11` a `JN11AB` is new.
            if (!Sql("LiteralRecibido LIKE ? ESCAPE '\\'" + bandaQ, {Escapa(l) + "%", banda})) {
                b.MarcaMultBanda = "x";
                b.MultProvincia = l;
                ++cuenta;
            }
        } else if (On("Otros") && On("OtrosPorBanda") && nombre_ == "CONCURSO DIE") {
            QString letras, numero;
            bv::concursos::SeparaLetrasNumero(l, letras, numero);
            bool vieja = false;
            for (const FilaLeida& r : Anteriores()) {
                QString rl, rn;
                bv::concursos::SeparaLetrasNumero(r.literal, rl, rn);
                // Letters and number are compared joined, so what counts is the two parts put
                // together and not what stood between them in the log.
                if (rl + rn == letras + numero && r.banda == banda) vieja = true;
            }
            // The reference needs both letters and a number. The letter D adds 1 with any number
            // and E adds 1 from four digits up; otherwise a number of three digits adds 2 and any
            // other length nothing. E with 1234 gives 1, E with 123 gives 2, X with 12 gives 0.
            if (l != "-" && !vieja && !letras.isEmpty() && !numero.isEmpty())
                cuenta += letras == "D" || (letras == "E" && numero.size() >= 4) ? 1 : numero.size() == 3 ? 2 : 0;
        } else if (On("Otros") && On("OtrosPorBanda") && qrp) {
            // The search asks for the same station with the same literal on the band, so one
            // literal can count again with another station. An empty literal, `A` and `B` never
            // count.
            if (!l.isEmpty() && l != "A" && l != "B" &&
                !Sql("Indicativo = ? AND LiteralRecibido = ?" + bandaQ, {b.Indicativo, l, banda})) {
                b.MarcaMultBanda = "x";
                b.MultProvincia = l;
                ++cuenta;
            }
        } else if (On("Otros")) {
            QString v = l;
            // Outside K and VE the literal goes on with a hyphen in front, so it is not searched
            // as it was received. This applies without the band option alone.
            if (!On("OtrosPorBanda") && nombre_.startsWith("CQ-160-") && b.Dxcc != "VE" && b.Dxcc != "K") v = "-" + l;
            // By band, RSGB-IOTA keeps the whole reference, so `EU-005` is searched as it stands
            // and also matches anything that continues it after a hyphen.
            if (!(On("OtrosPorBanda") && nombre_ == "RSGB-IOTA")) v = provincia(v);
            // Emptying the value makes the check below reject it, so `DX` is no multiplier in this
            // contest by band.
            if (On("OtrosPorBanda") && nombre_ == "CQ-WW-RTTY" && l == "DX") v.clear();
            if (!v.isEmpty() && v != "-") {
                auto [c, vs] = ref(v);
                int nivel = 0;
                if (!On("OtrosPorBanda")) {
                    nivel = niveles(c, vs, On("OtrosPorDia"), On("OtrosPorModo"));
                } else {
                    const QString cb = c + bandaQ;
                    const QVariantList vb = QVariantList(vs) << banda;
                    // This is not the order of `niveles`: with the day option on, the mode is
                    // never searched, even if its option is on too. A reference worked on the band
                    // today in CW gives nothing in SSB when both are set.
                    if (!Sql(cb, vb))
                        nivel = 1;
                    else if (On("OtrosPorDia"))
                        nivel = Sql(cb + fechaQ, QVariantList(vb) << f) ? 0 : 2;
                    else if (On("OtrosPorModo"))
                        nivel = Sql(cb + modoQ, QVariantList(vb) << modo) ? 0 : 3;
                    if (nivel == 1) b.MarcaMultBanda = "x";
                }
                if (nivel) {
                    b.MultProvincia = v;
                    ++cuenta;
                }
            }
        }
        // The member numbers of the A1A contests alone.
        bool numero = false;
        // A numeric literal in these contests cancels the count of the families above and leaves 1
        // or 0, searched over the whole edition without regard to band, day or mode. The fields
        // those families filled in stay as they are.
        b.LiteralRecibido.trimmed().toDouble(&numero);
        if (nombre_.contains(QLatin1String("A1A CLUB")) && numero) {
            cuenta = 0;
            if (!Sql(QStringLiteral("LiteralRecibido = ?"), {b.LiteralRecibido})) {
                b.MultProvincia = b.LiteralRecibido;
                ++cuenta;
            }
        }
        // As in the engine's block, no multiplier is an empty text.
        b.Multiplicador = cuenta ? QString::number(cuenta) : QString();
        return b;
    }

private:
    static bool EsNumero(const QString& t) {
        bool ok = false;
        t.trimmed().toDouble(&ok);
        return ok;
    }
    // The earlier rows that count, by the same test on number and duplicate as HayAnterior.
    // Contest and edition are not checked, so `filas_` must hold rows of the edition being scored
    // and nothing else.
    QVector<FilaLeida> Anteriores() const {
        QVector<FilaLeida> r;
        for (const FilaLeida& f : filas_)
            if (f.cuenta && f.numero < n_) r << f;
        return r;
    }
    bool Sql(const QString& criterio, const QVariantList& valores) {
        // A null value finds nothing, as in an SQL comparison, so a QSO without a date is new for
        // the day.
        for (const QVariant& v : valores)
            if (v.isNull()) return false;
        return HayAnterior(e_, n_, criterio, valores);
    }
    // Tells whether the contest database has a row for the value. The query must select something
    // that is never null, such as the constant 1, since null is read as no row.
    bool Sql0(const char* sql, const QString& valor) {
        return !e_.concursos->scalar(QString::fromUtf8(sql), {valor}).isNull();
    }
    bool ListaDistritos(const QString& d) {
        if (d.isEmpty()) return false;
        const QVariant x = e_.concursos->scalar(
            "SELECT coalesce(DistritoExcluido, 0) FROM ListaDistritos WHERE NumeroOrden = 1 AND CodigoDistrito = ?",
            {d});
        // A row for the exact district decides, and the general one is tried only without it. With
        // `EA*` allowed and `EA8` excluded, EA4 passes through `EA*`, EA8 is refused by its own
        // row, and DL2 fails because there is no `DL*`.
        if (!x.isNull()) return !x.toBool();
        return Sql0("SELECT 1 FROM ListaDistritos WHERE NumeroOrden = 1 AND CodigoDistrito = ?", d.chopped(1) + "*");
    }

    EdicionPrueba& e_;
    const bv::paises::IndicePaises& paises_;
    const QVector<FilaLeida>& filas_;
    QStringList opciones_;
    QString nombre_;
    // The number of the QSO being scored, written by Puntua at the start of each call.
    qint64 n_ = 0;
};

// One generated edition is scored under each set of options, and the whole block from the engine
// must equal the one from Literal2. The rows are not rescored in the file, so each QSO is judged
// against the same stored values in every set.
TEST(ReferenciaPuntuacion, CadaFamiliaComoLasBusquedas) {
    EdicionPrueba e(QStringLiteral("PRUEBA"));
    auto base = bv::test::CreaBasePaisesVacia(e.carpeta.file(QStringLiteral("Paises.Mdb")));
    // Each country has its own code as its prefix, so EA8 stands as a country apart from EA.
    for (const char* p : {"EA", "EA8", "DL", "CT", "F"}) {
        bv::test::AnadePais(*base, p, p);
        bv::test::AnadePrefijo(*base, p, p);
    }
    e.paises = bv::paises::IndicePaises::Construye(*base);
    // Both excluded lists have an entry under order 2 that must not take effect: CT is excluded
    // but DL still counts, and zone 05 is excluded but 14 still counts.
    e.concursos->execute("INSERT INTO ListaPaises VALUES (1, 'CT'), (2, 'DL')");
    e.concursos->execute("INSERT INTO ListaCq VALUES (1, '05'), (2, '14')");
    e.concursos->execute("INSERT INTO ListaPrefijos VALUES (1, 'EA7'), (2, 'EA4')");
    e.concursos->execute("INSERT INTO ListaDistritos VALUES (1, 'EA*', 0), (1, 'EA8', -1), (1, 'DL1', 0)");
    e.concursos->execute("INSERT INTO ListaProv VALUES (1, 'M', 0), (1, 'B', 0), (1, 'BI', -1), (1, 'MU', 0), (1, "
                         "'M''*', 0), (2, 'TF', 0)");
    e.concursos->execute("INSERT INTO ListaMultEspeciales VALUES (1, 'EA4URE'), (1, 'EA8XX/P'), (1, 'ea4aa')");

    QRandomGenerator azar(4646);
    const QStringList llamadas{"EA4AA", "ea4aa", "EA4AB", "EA8XX", "DL1ABC", "DL1ABD", "EA4URE", "EA7ZZ", "CT1AA",
                               "EA8YY"};
    const QStringList barras{"", "", "", "/P", "/7", "F/"};
    const QStringList paises{"EA", "EA8", "DL", "CT", "ea", ""};
    const QStringList informes{"59914", "5905", "599", "59", "59914 ", "57914"};
    const QStringList zonas{"14", "5", "05", "3"};
    const QStringList literales{"M-1",   "M",      "m-2",    "MU-2",   "-5",     "M'*",    "M'X-1",  "B-2",
                                "BI-3",  "TF-12-A", "",      "123",    "D-45",   "D45",    "E-1234", "E-123",
                                "E123",  "X-12",   "VGM001", "VGM5",   "VGBA-012", "CM-001", "CB-2",  "C-3",
                                "EU-005", "DX",    "A",      "JN11AB", "JN11",   "ON",     "45",     "12"};
    const QStringList bandas{"14", "7", "14 ", "21"};
    const QStringList modos{"CW", "cw", "SSB"};
    // 90 shares no factor with 37, so the numbers 1 to 90 come out once each, out of entry order.
    const int qsos = 90;
    for (int i = 0; i < qsos; ++i) {
        FilaQso f;
        f.numero = (i * 37) % qsos + 1;
        f.indicativo = llamadas[azar.bounded(llamadas.size())];
        const QString barra = barras[azar.bounded(barras.size())];
        // An empty bar is left unset instead of being stored as empty text.
        if (!barra.isEmpty()) f.barra = barra;
        f.banda = bandas[azar.bounded(bandas.size())];
        f.modo = modos[azar.bounded(modos.size())];
        f.fecha = azar.bounded(20) == 0 ? QVariant() : QVariant(QDate(2026, 3, 1 + azar.bounded(2)));
        f.dxcc = azar.bounded(10) == 0 ? QVariant() : QVariant(paises[azar.bounded(paises.size())]);
        f.rs = informes[azar.bounded(informes.size())];
        f.waz = azar.bounded(6) == 0 ? QVariant() : QVariant(zonas[azar.bounded(zonas.size())]);
        f.literal = azar.bounded(10) == 0 ? QVariant() : QVariant(literales[azar.bounded(literales.size())]);
        if (azar.bounded(7) == 0) f.duplicado = QStringLiteral("D");
        e.Anade(f);
    }
    QVector<FilaLeida> filas;
    // No condition on contest or edition is needed, since the generated rows all keep the default
    // ones. Literal2 relies on this when it walks the list.
    auto rs = e.libro->openRecordset(
        "SELECT NumeroQso, Banda, Modo, Indicativo, Barra, LiteralRecibido, FechaQso, Duplicado, Dxcc, RsRecibido, "
        "Waz FROM LibroRidedir ORDER BY NumeroQso",
        bv::db::RecordsetType::Snapshot);
    QVector<BloqueQsoConcurso> bloques;
    QVector<QDate> fechas;
    for (; !rs->eof(); rs->moveNext()) {
        FilaLeida f;
        f.numero = rs->value(0).toLongLong();
        f.banda = rs->text(1);
        f.modo = rs->text(2);
        f.indicativo = rs->text(3);
        f.barra = rs->text(4);
        f.literal = rs->text(5);
        f.fecha = rs->value(6).isNull() ? QDate() : rs->value(6).toDateTime().date();
        // Any text in the duplicate column keeps the row from being an earlier QSO, the same
        // condition HayAnterior writes in SQL.
        f.cuenta = rs->text(7).isEmpty();
        f.llamada = f.indicativo;
        if (!f.barra.isEmpty()) bv::paises::UneIndicativoBarra(f.llamada, f.barra);
        filas << f;
        // Packed as the recalculation packs a stored QSO.
        BloqueQsoConcurso b;
        b.Indicativo = f.llamada;
        b.Banda = f.banda;
        b.Modo = f.modo;
        b.FechaQso = f.fecha.toString("dd-MM-yyyy");
        b.Dxcc = rs->text(8);
        b.RsRecibido = rs->text(9);
        // Only the part before the first hyphen is used as the zone.
        b.Waz = bv::concursos::FormatoDosCifras(rs->text(10).section('-', 0, 0));
        b.LiteralRecibido = f.literal;
        b.Duplicado = rs->text(7);
        bloques << b;
        fechas << f.fecha;
    }
    // Built once the rows are read; it refers to the list, so the rows stay in step with the index
    // `i` used for the blocks and dates.
    Literal2 literal(e, *e.paises, filas);
    const Familias juegos[] = {
        {"pais", {"CadaPais", "PaisPorDia"}},
        {"pais por banda", {"CadaPais", "PaisPorBanda", "PaisPorModo"}},
        {"zona", {"CadaCq", "CqPorDia"}},
        {"zona por banda", {"CadaCq", "CqPorBanda", "CqPorModo"}},
        {"prefijo", {"CadaPrefijo", "PrefijoPorDia"}},
        {"prefijo por banda", {"CadaPrefijo", "PrefijoPorBanda", "PrefijoPorModo"}},
        {"sufijo", {"PorCadaSubfijo", "PrimerNumero", "PrimeraLetra", "SufijoPorModo"}},
        {"sufijo por banda", {"PorCadaSubfijo", "SubfijoPorBanda", "UltimaLetra", "SegundaLetra"}},
        {"distrito", {"CadaDistrito", "DistritoPorDia"}},
        {"distrito por banda", {"CadaDistrito", "DistritoPorBanda", "DistritoPorModo"}},
        {"provincia", {"CadaProv", "ProvPorModo"}},
        {"provincia por banda", {"CadaProv", "ProvPorBanda", "ProvPorDia"}},
        {"otros", {"Otros", "OtrosPorDia"}},
        {"otros por banda", {"Otros", "OtrosPorBanda", "OtrosPorDia", "OtrosPorModo"}},
        {"otros por banda y modo", {"Otros", "OtrosPorBanda", "OtrosPorModo"}},
        {"estacion", {"CadaEstacion", "EstacionPorDia", "EstacionPorModo"}},
        {"estacion por banda", {"CadaEstacion", "EstacionPorBanda", "EstacionPorDia"}},
        {"todas", {"CadaEstacion", "CadaPais", "CadaCq", "CadaPrefijo", "PorCadaSubfijo", "PrimerNumero",
                   "CadaDistrito", "CadaProv", "Otros"}},
        {"EA-QRP pais y otros por banda", {"CadaPais", "PaisPorBanda", "PaisPorDia", "Otros", "OtrosPorBanda"},
         "EA-QRP CW"},
        {"DIE prefijo y referencia", {"CadaPrefijo", "PrefijoPorBanda", "Otros", "OtrosPorBanda"}, "CONCURSO DIE"},
        {"VGE", {"CadaProv"}, "VGE SPRINT"},
        {"DCE", {"CadaProv", "ProvPorDia"}, "SPRINT DCE 1.0 2026"},
        {"VGE por banda", {"CadaProv", "ProvPorBanda"}, "VGE SPRINT"},
        {"CQ-160 otros", {"Otros", "OtrosPorDia"}, "CQ-160-CW"},
        {"CQ-VHF", {"Otros", "OtrosPorBanda"}, "CQ-VHF"},
        {"ARRL-VHF", {"Otros", "OtrosPorBanda", "OtrosPorModo"}, "ARRL-VHF"},
        {"IOTA", {"Otros", "OtrosPorBanda", "OtrosPorModo"}, "RSGB-IOTA"},
        {"CQ-WW-RTTY", {"Otros", "OtrosPorBanda", "OtrosPorDia"}, "CQ-WW-RTTY"},
        {"A1A", {"CadaDistrito", "DistritoPorDia"}, "ON4 A1A CLUB"},
    };
    // Must name each option that a set above switches on. One missing here would not be cleared,
    // and would still be on in the engine for the sets that follow.
    const QStringList todas{"CadaEstacion", "EstacionPorBanda", "EstacionPorDia", "EstacionPorModo", "CadaPais",
                            "PaisPorBanda", "PaisPorDia", "PaisPorModo", "CadaCq", "CqPorBanda", "CqPorDia",
                            "CqPorModo", "CadaPrefijo", "PrefijoPorBanda", "PrefijoPorDia", "PrefijoPorModo",
                            "PorCadaSubfijo", "SubfijoPorBanda", "SufijoPorDia", "SufijoPorModo", "PrimerNumero",
                            "PrimeraLetra", "SegundaLetra", "TerceraLetra", "UltimaLetra", "CadaDistrito",
                            "DistritoPorBanda", "DistritoPorDia", "DistritoPorModo", "CadaProv", "ProvPorBanda",
                            "ProvPorDia", "ProvPorModo", "Otros", "OtrosPorBanda", "OtrosPorDia", "OtrosPorModo"};
    for (const Familias& j : juegos) {
        SCOPED_TRACE(j.nombre);
        for (const QString& o : todas) e.Opcion(o.toLatin1().constData(), false);
        for (const char* o : j.opciones) e.Opcion(o, true);
        if (e.ajustes[1] != QLatin1String(j.concurso)) {
            // The searches select rows by contest name, so the rows must be renamed along with the
            // setting, and the update has to run first because it finds them by the old name.
            // Without it no row would be found and each QSO would look new.
            e.libro->execute("UPDATE LibroRidedir SET Concurso = ? WHERE Concurso = ?", {QString(j.concurso), e.ajustes[1]});
            e.ajustes[1] = j.concurso;
        }
        literal.Pon(j.opciones, e.ajustes[1]);
        for (qsizetype i = 0; i < bloques.size(); ++i) {
            // Puntua does not treat duplicates, so they are left out here; the first test checks
            // that they earn nothing.
            if (bloques[i].Duplicado == QLatin1String("D")) continue;
            const qint64 n = filas[i].numero;
            // The engine changes the block it is given. Working on a copy leaves the original for
            // Literal2 and for the next set of options.
            BloqueQsoConcurso motor = bloques[i];
            e.p->CalculaMultiplicadorQso(motor, n);
            const BloqueQsoConcurso esperado = literal.Puntua(bloques[i], n, fechas[i]);
            // The reports and the zone are compared along with the multiplier fields, because the
            // zone family rewrites them.
            const auto ver = [](const BloqueQsoConcurso& b) {
                return QStringList{b.Multiplicador, b.MarcaMultBanda, b.MultDxcc, b.MultPrefijo, b.MultZona,
                                   b.MultProvincia, b.RsRecibido, b.RsEnviado, b.Waz}
                    .join(u'|');
            };
            ASSERT_EQ(ver(motor).toStdString(), ver(esperado).toStdString()) << "QSO " << n << " " << bloques[i].Indicativo.toStdString() << " "
                                                 << bloques[i].LiteralRecibido.toStdString();
        }
    }
}

// The recalculation grows its index QSO by QSO; the same pass with the index
// following the file after each written row must give every column the same
// value, for the families and the named contests.
namespace {

// An edition to generate: its contest name, the options switched on, and whether the settings for
// locators are filled in before the rows.
struct Generada {
    QString nombre;
    std::initializer_list<const char*> opciones;
    bool locator = false;
};

// `otras` rows of another contest are logged after every fourth QSO.
void GeneraEdicion(EdicionPrueba& e, const Generada& g, int otras = 0) {
    auto base = bv::test::CreaBasePaisesVacia(e.carpeta.file(QStringLiteral("Paises.Mdb")));
    for (const char* p : {"EA", "EA3", "DL", "ON", "9K", "OK", "UA", "UA9", "AP", "PY", "K"}) {
        bv::test::AnadePais(*base, p, p);
        bv::test::AnadePrefijo(*base, p, p);
    }
    e.paises = bv::paises::IndicePaises::Construye(*base);
    e.Ajuste(42) = QStringLiteral("SI");
    e.Ajuste(69) = QStringLiteral("2");
    e.Ajuste(70) = QStringLiteral("4");
    if (g.locator) {
        e.Ajuste(40) = QStringLiteral("SI");
        e.Ajuste(48) = QStringLiteral("JN11AA");
    }
    e.concursos->execute("INSERT INTO ListaProv VALUES (1, 'TF', 0), (1, 'GC', 0), (1, 'B', 0)");
    e.concursos->execute(
        "INSERT INTO ListaEspeciales VALUES (1, 'EA3ESP', '*', '*', '*', 9, '14', '*'), "
        "(1, '*', '*', '*', 'B', 4, '*', '*'), (1, '*', 'EA3', '*', '*', 0, '*', '6')");
    // The seed is fixed and no draw depends on the edition or on `otras`, so two editions
    // generated with the same arguments hold the same rows in the same order. The tests below
    // compare two such books.
    QRandomGenerator azar(4747);
    // Callsign, country and continent are three lists read with one index: position 7 is UA0BAA,
    // UA9, AS. An entry added to one must be added to the others at the same place.
    const QStringList llamadas{"EA3ESP", "EA3AA",  "DL1AA", "ON4AA", "ON5BB", "9K2AA", "OK1AA",
                               "UA0BAA", "RA0BCC", "AP2AA", "PY1AA", "K1AA",  "EA3AB"};
    const QStringList paises{"EA3", "EA3", "DL", "ON", "ON", "9K", "OK",
                             "UA9", "UA9", "AP", "PY", "K",  "EA3"};
    const QStringList continentes{"EU", "EU", "EU", "EU", "EU", "AS", "EU",
                                  "AS", "AS", "AS", "SA", "NA", "EU"};
    const QStringList literales{"TF", "GC", "TF-12", "B-3", "1234", "NM", "CO", "D-1234", "E-123", "KE", ""};
    const QStringList locators{"JN11", "JN11AB", "JN12CD", "IN80", ""};
    const QStringList horas{"15:59", "16:10", "16:40", "17:05", "17:29", "17:30", "19:59", "20:00", "20:01"};
    const QStringList bandas{"14", "7", "144", "432"};
    const QStringList modos{"CW", "SSB", "FM"};
    for (int i = 0; i < 70; ++i) {
        FilaQso f;
        // 29 and 70 share no factor, so 1, 30, 59, 18 and so on give each number from 1 to 70
        // once.
        f.numero = (i * 29) % 70 + 1;
        const int k = azar.bounded(llamadas.size());
        f.indicativo = llamadas[k];
        if (azar.bounded(8) == 0) f.barra = QStringLiteral("/P");
        f.dxcc = paises[k];
        f.continente = continentes[k];
        f.banda = bandas[azar.bounded(bandas.size())];
        f.modo = modos[azar.bounded(modos.size())];
        f.fecha = QDate(2026, 3, 1 + azar.bounded(2));
        f.hora = horas[azar.bounded(horas.size())];
        f.rs = QStringLiteral("59");
        f.waz = azar.bounded(3) == 0 ? QVariant(QStringLiteral("5-6")) : QVariant(QStringLiteral("14"));
        const QString l = literales[azar.bounded(literales.size())];
        // Empty texts are left unset here and for the locator, so the file also has rows without
        // those values.
        if (!l.isEmpty()) f.literal = l;
        const QString q = locators[azar.bounded(locators.size())];
        if (!q.isEmpty()) f.locator = q;
        if (azar.bounded(9) == 0) f.duplicado = QStringLiteral("D");
        e.Anade(f);
        // The rows of the other contest repeat the QSO just logged, number included, and land
        // between those of the edition. With 9 of them after each of 18 QSOs, 162 foreign rows
        // break up the 70.
        for (int k = 0; i % 4 == 0 && k < otras; ++k) {
            FilaQso otra = f;
            otra.concurso = QStringLiteral("OTRO");
            e.Anade(otra);
        }
    }
}

// The columns a pass may write, with the number in front. Columnas reads fourteen by position, so
// its loop must change with this list.
const QString kComparadas = QStringLiteral(
    "NumeroQso, LiteralRecibido, RsRecibido, RsEnviado, Multiplicador, MultPais, MultPrefijo, MultZona, "
    "MultProvincia, MarcaMultNuevo, MultAdicional, PuntosRecibidos, PuntosEnviados, KmDistancia");

QStringList Columnas(EdicionPrueba& e) {
    QStringList filas;
    auto rs = e.libro->openRecordset(
        QStringLiteral("SELECT ") + kComparadas + QStringLiteral(" FROM LibroRidedir ORDER BY NumeroQso"),
        bv::db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        QStringList v;
        // Null is written apart from empty text, so a pass that stores one in place of the other
        // is noticed.
        for (int i = 0; i < 14; ++i) v << (rs->value(i).isNull() ? QStringLiteral("<nulo>") : rs->text(i));
        filas << v.join(u'|');
    }
    return filas;
}

// The pass written out: each QSO packed from its row, scored against the
// file as it stands, and written back at once.
void PasadaDeReferencia(EdicionPrueba& e) {
    // The fields are taken by position below, 0 for the rowid to 20 for the time, so the order
    // here and the indices there belong together.
    auto rs = e.libro->openRecordset(
        "SELECT rowid, NumeroQso, Indicativo, Barra, Banda, Modo, Dxcc, Continente, RsRecibido, RsEnviado, "
        "FechaQso, "
        "Waz, QraLocatorRecibido, LiteralRecibido, LiteralEnviado, QraLocatorEnviado, PuntosRecibidos, "
        "PuntosEnviados, Duplicado, Multiplicador, HoraQso FROM LibroRidedir WHERE Concurso = ? ORDER BY "
        "NumeroQso",
        bv::db::RecordsetType::Snapshot, {e.ajustes[1]});
    QVector<QVariantList> filas;
    for (; !rs->eof(); rs->moveNext()) {
        QVariantList f;
        for (int i = 0; i < 21; ++i) f << rs->value(i);
        filas << f;
    }
    // The rows are held in memory and the recordset is closed before the first update, so nothing
    // is being read from the table while the pass writes to it.
    rs.reset();
    // The order by number matters: each QSO is scored against rows already rewritten by this pass,
    // including the reports and multipliers stored for the earlier ones.
    for (const QVariantList& f : filas) {
        BloqueQsoConcurso b;
        b.Indicativo = f[2].toString();
        if (!f[3].toString().isEmpty()) bv::paises::UneIndicativoBarra(b.Indicativo, f[3].toString());
        b.Banda = f[4].toString();
        b.Modo = f[5].toString();
        b.Dxcc = f[6].toString();
        b.Continente = f[7].toString();
        b.RsRecibido = f[8].toString();
        b.RsEnviado = f[9].toString();
        if (!f[10].isNull()) b.FechaQso = f[10].toDateTime().date().toString("dd-MM-yyyy");
        // `5-6` is reduced to `5` before it is formatted, and an empty column leaves the zone
        // unset.
        if (!f[11].toString().isEmpty())
            b.Waz = bv::concursos::FormatoDosCifras(f[11].toString().section('-', 0, 0));
        b.QraLocatorRecibido = f[12].toString();
        b.LiteralRecibido = f[13].toString();
        b.LiteralEnviado = f[14].toString();
        b.QraLocatorEnviado = f[15].toString();
        b.PuntosRecibidos = f[16].toString();
        b.PuntosEnviados = f[17].toString();
        b.Duplicado = f[18].toString();
        b.Multiplicador = f[19].toString();
        b.HoraQso = f[20].toString();
        // A null number is read as 0, so a QSO without a number is scored as number 0.
        const qint64 n = f[1].toLongLong();
        // The points are worked out on the same block after the multiplier, so they see what the
        // first call wrote into it.
        e.p->CalculaMultiplicadorQso(b, n);
        e.p->CalculaPuntosQso(b, n);
        // Empty text is stored as null, while the multiplier and the points go through a number:
        // no multiplier is written as 0, not as null.
        auto nulo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
        // The row is found by its rowid, since a number can be missing or shared with a row of
        // another contest.
        e.libro->execute(
            "UPDATE LibroRidedir SET LiteralRecibido = ?, RsEnviado = ?, RsRecibido = ?, Multiplicador "
            "= ?, MultPais = ?, MultPrefijo = ?, MultZona = ?, MultProvincia = ?, MarcaMultNuevo = ?, "
            "MultAdicional = NULL, PuntosRecibidos = ?, PuntosEnviados = ?, KmDistancia = ? WHERE "
            "rowid = ?",
            {nulo(b.LiteralRecibido), nulo(b.RsEnviado), nulo(b.RsRecibido), b.Multiplicador.toLongLong(),
             nulo(b.MultDxcc), nulo(b.MultPrefijo), nulo(b.MultZona), nulo(b.MultProvincia),
             nulo(b.MarcaMultBanda), b.PuntosRecibidos.toLongLong(), b.PuntosEnviados.toLongLong(),
             double(b.KmDistancia), f[0]});
    }
}

}  // namespace

// Two identical books are built for each contest; one goes through the recalculation and the other
// through PasadaDeReferencia, and their columns must agree row by row.
TEST(ReferenciaPuntuacion, ElRecalculoComoLaPuntuacionDeCadaQso) {
    const Generada ediciones[] = {
        {"MUNDIAL", {"CadaPais", "PaisPorBanda", "CadaCq", "CqPorBanda"}},
        {"PROVINCIAS", {"CadaProv", "ProvPorBanda", "CadaEstacion"}},
        {"LOCATOR", {"CadaBanda"}, true},
        {"PZK SUMMER V-U-SHF", {}, true},
        {"CIUTAT DE TARREGA VHF", {}, true},
        {"COMARCAS CATALANAS", {"CadaProv"}, true},
        {"CORDOBA PATRIMONIO 2026", {"CadaPais"}},
        {"BARTG-SPRINT", {}},
        {"CQ SA SSB", {"CadaPais"}},
        {"LA PALMA ISLA BONITA VHF", {"CadaBanda"}},
        {"9KCC 15M", {}},
        {"ON4 A1A CLUB", {"CadaPais", "CadaDistrito"}},
        {"OK DX RTTY", {}},
        {"CQ-M", {"CadaBanda"}},
        {"SEANET", {"CadaPais"}},
        {"ALL ASIAN DX CW", {"CadaPais"}},
        {"UBA-DX CW", {}},
        {"CONCURSO DIE", {"CadaPrefijo", "PrefijoPorBanda", "Otros", "OtrosPorBanda"}},
        {"RSGB-160", {"CadaPais"}},
        {"IARU-HF", {"Otros"}},
    };
    for (const Generada& g : ediciones) {
        SCOPED_TRACE(g.nombre.toStdString());
        EdicionPrueba pasada(g.nombre, g.opciones), referencia(g.nombre, g.opciones);
        GeneraEdicion(pasada, g);
        GeneraEdicion(referencia, g);
        // The return value counts the rows of the edition gone through, duplicates included.
        EXPECT_EQ(
            bv::concursos::RecalculaEdicion(*pasada.p, *pasada.indice, *pasada.libro, pasada.concursos.get()),
            70);
        PasadaDeReferencia(referencia);
        const QStringList a = Columnas(pasada), b = Columnas(referencia);
        // The sizes must agree before the loop, which reads both lists with one index.
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].toStdString(), b[i].toStdString());
        // The index follows the file again once the pass is over.
        BloqueQsoConcurso nuevo;
        nuevo.Indicativo = QStringLiteral("EA3AA");
        nuevo.Banda = QStringLiteral("14");
        nuevo.Dxcc = QStringLiteral("EA3");
        // Copied before either engine runs, because scoring changes the block; both start from the
        // same new QSO.
        BloqueQsoConcurso otro = nuevo;
        pasada.p->CalculaMultiplicadorQso(nuevo);
        referencia.p->CalculaMultiplicadorQso(otro);
        EXPECT_EQ(nuevo.Multiplicador, otro.Multiplicador);
    }
}

// An edition's rows side by side in the file are read in rowid order over
// their stretch of it, rows spread wide or with a QSO without a number
// through the index: the same pass whichever way they are read, and
// whatever count of rows the index saw last (it only chooses the way).
TEST(ReferenciaPuntuacion, ElRecalculoLeeIgualLasFilasJuntasOSueltas) {
    // What the index had seen before the pass: nothing, fewer rows than the edition has, or more.
    enum Vistas { kNinguna, kMenos, kMas };
    const struct {
        const char* caso;
        int otras;
        bool sinNumero;
        Vistas vistas = kNinguna;
    } casos[] = {
        {"juntas", 0, false},
        {"otro concurso entre medias", 1, false},
        {"sueltas", 9, false},
        {"un QSO sin número", 0, true},
        {"el índice vio la mitad", 0, false, kMenos},
        {"el índice vio el doble", 0, false, kMas},
        {"el índice vio el doble, otro concurso entre medias", 1, false, kMas},
    };
    const Generada ediciones[] = {
        {"MUNDIAL", {"CadaPais", "PaisPorBanda", "CadaCq", "CqPorBanda"}},
        {"PROVINCIAS", {"CadaProv", "ProvPorBanda", "CadaEstacion"}},
    };
    for (const auto& c : casos) {
        for (const Generada& g : ediciones) {
            SCOPED_TRACE(std::string(c.caso) + " / " + g.nombre.toStdString());
            EdicionPrueba pasada(g.nombre, g.opciones), referencia(g.nombre, g.opciones);
            GeneraEdicion(pasada, g, c.otras);
            GeneraEdicion(referencia, g, c.otras);
            // Both books lose the same number, so the reference pass meets the same row without
            // one.
            if (c.sinNumero) {
                for (EdicionPrueba* e : {&pasada, &referencia})
                    e->libro->execute(
                        QStringLiteral("UPDATE LibroRidedir SET NumeroQso = NULL WHERE NumeroQso = 2"));
            }
            const QString concurso = pasada.Ajuste(1), edicion = pasada.Ajuste(2);
            // Rows 36 to 70 are set aside in another edition while the index starts to follow,
            // then brought back, so the index has seen 35 rows and the file holds 70. The
            // reference book needs no change, since this one ends with the same rows.
            if (c.vistas == kMenos) {
                pasada.libro->execute(QStringLiteral("UPDATE LibroRidedir SET Edicion = 'APARTE' WHERE "
                                                     "NumeroQso > 35 AND Concurso = ?"),
                                      {concurso});
                pasada.indice->Sigue(concurso, edicion);
                pasada.libro->execute(
                    QStringLiteral("UPDATE LibroRidedir SET Edicion = ? WHERE Edicion = 'APARTE'"),
                    {edicion});
            } else if (c.vistas == kMas) {
                // The order is what makes this case: the index follows while the 70 rows are
                // there, and the deletion comes afterwards. It is done in both books, so that the
                // two passes score the same 35 rows.
                pasada.indice->Sigue(concurso, edicion);
                for (EdicionPrueba* e : {&pasada, &referencia})
                    e->libro->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE NumeroQso > 35 AND "
                                                     "Concurso = ?"),
                                      {concurso});
            }
            // Makes sure the case was really set up before the pass runs: 0 when the index was not
            // asked to follow, otherwise the count it saw last.
            EXPECT_EQ(pasada.indice->FilasDe(concurso, edicion), c.vistas == kNinguna ? 0
                                                                 : c.vistas == kMenos ? 35
                                                                                      : 70);
            // The result depends on the rows in the file and not on that count: 35 after the
            // deletion, 70 otherwise, the QSO without a number among them.
            EXPECT_EQ(bv::concursos::RecalculaEdicion(*pasada.p, *pasada.indice, *pasada.libro,
                                                      pasada.concursos.get()),
                      c.vistas == kMas ? 35 : 70);
            PasadaDeReferencia(referencia);
            EXPECT_EQ(Columnas(pasada), Columnas(referencia));
        }
    }
}

}  // namespace prueba_referenciapuntuacion
