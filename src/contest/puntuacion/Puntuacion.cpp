/*
 * Scores the QSOs of a contest: multipliers, points and the edition's totals. GestionarMult and
 * GestionarPuntos copy the current line into a block, run an engine on it and copy the results
 * back; the multiplier step goes first, since some points depend on the multiplier. The multiplier
 * engine asks the edition's index whether a key was already worked, once SigueEdicion has pointed
 * the index at the contest. During a pass (retieneEspeciales_) settings, options, rules and list
 * answers are read once and kept; outside it they are read again each time. Totals first sum the
 * stored rows, then turn the sums into texts by the contest's formula.
 */
#include "contest/puntuacion/Puntuacion.h"

#include <QStringList>
#include <cmath>

#include "comun/Ajustes.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/puntuacion/LecturaPuntuacion.h"
#include "contest/puntuacion/ReglasNombre.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

// A reference to the one shared string, so that writing the mark doesn't build a new text per QSO.
const QString& kMarcaBanda = lectura::MarcaBanda();
using lectura::EsNumero;
using lectura::LeeFecha;

// A stored number added to a running sum that is rounded after every
// addition, halves to the even number. Null adds nothing.
void Suma(double& suma, const QVariant& v) {
    if (v.isNull()) return;
    // Blank text counts as no value, like null; any other text that isn't a finite number stops
    // the sum with an error.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw db::DbError(db::DbErrorCode::TypeConversion,
                          QStringLiteral("El valor '%1' no es un número").arg(v.toString()));
    // Because each step rounds, the order of the additions matters: from 0, adding 0.5 and then 1
    // gives 0 and 1, but 1 and then 0.5 gives 1 and 2 (1.5 goes to the even number). That is why
    // the totals' queries sort by NumeroQso.
    suma = std::nearbyint(suma + d);
}

QString Texto(qint64 n) {
    return QString::number(n);
}

// For the totals any non-empty text marks a duplicate, while the two engines test for exactly "D".
bool EsDuplicado(const QVariant& v) {
    return !v.isNull() && !v.toString().isEmpty();
}

}  // namespace

// Returns the function itself by reference, so a caller can replace it by assigning to it; until
// then it yields an empty station. Being a local static, it is ready at its first use, whatever
// the order of static initialization.
std::function<EstacionPropia()>& EstacionPropiaConcurso() {
    static std::function<EstacionPropia()> f = [] { return EstacionPropia{}; };
    return f;
}

// The whole name must match and case counts. A star also stands for nothing, so "CQ-VHF*" accepts
// "CQ-VHF" itself.
bool CoincideNombre(QStringView nombre, QStringView patron) {
    // Greedy match with one back-track point per star.
    qsizetype n = 0, p = 0, estrella = -1, desde = 0;
    while (n < nombre.size()) {
        // The star is tested before the equal character, so a star in the pattern is a wildcard
        // even when the name has a star at that place.
        if (p < patron.size() && patron[p] == u'*') {
            estrella = p++;
            desde = n;
        } else if (p < patron.size() && patron[p] == nombre[n]) {
            ++p;
            ++n;
        } else if (estrella >= 0) {
            // Mismatch after a star: let the star take one more character and try again from
            // there. "ABAC" against "*AC": A matches, B is not C, so the star takes "A", then
            // "AB", and "AC" matches the rest.
            p = estrella + 1;
            n = ++desde;
        } else {
            return false;
        }
    }
    while (p < patron.size() && patron[p] == u'*') ++p;
    // The name is used up; what is left of the pattern may have been stars alone, skipped just
    // above.
    return p == patron.size();
}

// Splits a reference at its first "-", which stays with the number: "B-123" gives "B" and "-123".
// A text that begins with "-" gives "-" as its province and goes whole into `u`.
void SeparaProvinciaNumero(QString& t, QString& u) {
    if (t.startsWith(QLatin1Char('-'))) {
        u = t;
        t = QStringLiteral("-");
        return;
    }
    const qsizetype i = t.indexOf(QLatin1Char('-'));
    // Without a "-" neither text changes, so `u` keeps what the caller had in it.
    if (i < 0) return;
    u = t.mid(i);
    t.truncate(i);
}

// Takes the received exchange of the station's first QSO by FechaQso; a null result comes back as
// an empty text.
QString VerComarcaCatalana(const QString& rutaLibro, const QString& indicativo, QString* sentencia) {
    const QString sql = QStringLiteral(
        "SELECT LiteralRecibido FROM LibroRidedir WHERE Concurso = 'COMARCAS CATALANAS' AND Indicativo = ? "
        "ORDER BY FechaQso LIMIT 1");
    // Handed out before the book is opened, so the caller has the statement even when the opening
    // or the query throws.
    if (sentencia) *sentencia = sql;
    auto libro = db::Database::open(rutaLibro, db::Database::Mode::ReadOnly);
    return libro->scalar(sql, {indicativo}).toString();
}

// Pads a number to two digits: "5" gives "05", "2.5" rounds to 3 and gives "03", "-4" gives "-04".
// A text that is no number comes back as it is.
QString FormatoDosCifras(const QString& texto) {
    // One or two digits, as a zone usually is, are their own two digits.
    auto cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if ((texto.size() == 1 || texto.size() == 2) && cifra(texto.front()) && cifra(texto.back()))
        return texto.size() == 2 ? texto : QLatin1Char('0') + texto;
    double v = 0;
    if (texto.isEmpty() || !EsNumero(texto, &v)) return texto;
    // Whole numbers as the format rounds them: halves away from zero.
    const double r = std::round(v);
    // Beyond this size a double soon stops holding every whole number, and a still larger one
    // wouldn't fit the qint64 below; such a text is left alone.
    if (std::fabs(r) > 9.0e15) return texto;
    const qint64 n = qint64(r);
    // Padded without its sign, which goes in front afterwards; otherwise -4 would already fill the
    // two places and get no zero.
    QString s = QString::number(n < 0 ? -n : n).rightJustified(2, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + s : s;
}

// Cuts at the first "-" and then at the first blank before padding, so "8-X" and "8 X" both become
// "08".
void NormalizaZonaIaru(QString& zona) {
    qsizetype i = zona.indexOf(QLatin1Char('-'));
    if (i >= 0) zona.truncate(i);
    i = zona.indexOf(QLatin1Char(' '));
    if (i >= 0) zona.truncate(i);
    zona = FormatoDosCifras(zona);
}

// The index is held by reference and not owned: it must outlive this object.
PuntuacionConcurso::PuntuacionConcurso(ContextoPuntuacion contexto, IndiceEdicion& indice)
    : c_(std::move(contexto)), indice_(indice) {}

// Together with Edicion() this selects the contest's rows in LibroRidedir and tells the index what
// to follow.
QString PuntuacionConcurso::Nombre() const {
    return Ajuste(1);
}

QString PuntuacionConcurso::Edicion() const {
    return Ajuste(2);
}

QString PuntuacionConcurso::Ajuste(int n) const {
    // During a pass each setting is asked for once, so a change made meanwhile isn't seen until
    // the pass ends. Numbers outside 0 to kAjustes - 1 have no place in the arrays and go straight
    // to the source.
    if (!c_.Ajuste) return {};
    // Outside a pass the window's copy may have changed since the last QSO.
    if (!retieneEspeciales_ || n < 0 || n >= kAjustes) return c_.Ajuste(n);
    // A flag of its own says "already read", since an empty text is a valid setting and couldn't
    // serve as the sign.
    if (!ajusteLeido_[size_t(n)]) {
        ajustesPase_[size_t(n)] = c_.Ajuste(n);
        ajusteLeido_[size_t(n)] = true;
    }
    return ajustesPase_[size_t(n)];
}

// Outside a pass each call overwrites propia_, so the reference returned shows the newer station
// after the next call. Copy what has to last longer.
const EstacionPropia& PuntuacionConcurso::Propia() const {
    if (retieneEspeciales_ && propiaPase_) return *propiaPase_;
    propia_ = c_.Estacion ? c_.Estacion() : EstacionPropia{};
    if (retieneEspeciales_) propiaPase_ = propia_;
    return propia_;
}

// A missing row, an unknown field and a null value all read as off. The field is searched by name
// each time, which is why the Op form keeps the answers during a pass.
bool PuntuacionConcurso::Opcion(const char* nombre) const {
    if (!c_.RegistroConcurso) return false;
    const int i = c_.RegistroConcurso->fieldIndex(QLatin1String(nombre));
    const QVariant v = i < 0 ? QVariant() : c_.RegistroConcurso->value(i);
    return !v.isNull() && v.toBool();
}

namespace {

// The options' names in the order of PuntuacionConcurso::Op.
const char* const kNombresOpcion[] = {
    "GestionManualMult", "GestionManualPuntos", "CadaBanda",       "CadaDia",         "CadaModo",
    "CadaEstacion",      "EstacionPorBanda",    "EstacionPorDia",  "EstacionPorModo", "CadaPais",
    "PaisPorBanda",      "PaisPorDia",          "PaisPorModo",     "CadaCq",          "CqPorBanda",
    "CqPorDia",          "CqPorModo",           "CadaPrefijo",     "PrefijoPorBanda", "PrefijoPorDia",
    "PrefijoPorModo",    "PorCadaSubfijo",      "SubfijoPorBanda", "SufijoPorDia",    "SufijoPorModo",
    "CadaDistrito",      "DistritoPorBanda",    "DistritoPorDia",  "DistritoPorModo", "CadaProv",
    "ProvPorBanda",      "ProvPorDia",          "ProvPorModo",     "Otros",           "OtrosPorBanda",
    "OtrosPorDia",       "OtrosPorModo",        "PrimerNumero",    "PrimeraLetra",    "SegundaLetra",
    "TerceraLetra",      "UltimaLetra"};

}  // namespace

// The view is on a static array, so it stays valid for the whole run; a position in it is the
// value of the matching Op.
std::span<const char* const> OpcionesPuntuacion() {
    return kNombresOpcion;
}

bool PuntuacionConcurso::Opcion(Op op) const {
    // Catches a name added or removed on one side alone. It can't see two names in swapped places,
    // which would read each other's option, so the order has to be kept by hand.
    static_assert(std::size(kNombresOpcion) == size_t(Op::Opciones));
    // Outside a pass the row may have changed since the last QSO.
    if (!retieneEspeciales_) return Opcion(kNombresOpcion[int(op)]);
    // Three states: negative is not yet read, 0 is off and 1 is on.
    qint8& v = opcionesPase_[size_t(op)];
    if (v < 0) v = Opcion(kNombresOpcion[int(op)]) ? 1 : 0;
    return v > 0;
}

// One bit per suffix option, so several can be on together. The same mask goes to the index and to
// ObtieneLetrasSufijo; with different masks the suffix asked for would not be the one the index
// keeps.
int PuntuacionConcurso::OpcionesSufijo() const {
    int sufijo = 0;
    const std::pair<Op, int> opciones[] = {{Op::PrimerNumero, SufijoPrimerNumero},
                                           {Op::PrimeraLetra, SufijoPrimeraLetra},
                                           {Op::SegundaLetra, SufijoSegundaLetra},
                                           {Op::TerceraLetra, SufijoTerceraLetra},
                                           {Op::UltimaLetra, SufijoUltimaLetra}};
    for (const auto& [op, bit] : opciones)
        if (Opcion(op)) sufijo |= bit;
    return sufijo;
}

// Builds the rules when the contest's name changes and reuses them otherwise. The caller gets a
// shared pointer, so its rules stay alive even if a later call puts others in reglas_.
std::shared_ptr<const PuntuacionConcurso::ReglasNombre> PuntuacionConcurso::Reglas() {
    // The name holds for the pass: looked at once.
    if (reglasPase_) return reglas_;
    const QString nombre = Nombre();
    if (!reglas_ || reglas_->nombre != nombre)
        reglas_ = std::make_shared<const ReglasNombre>(ReglasNombre::De(nombre));
    // True in a pass alone; outside it the name is compared again at each call.
    reglasPase_ = retieneEspeciales_;
    return reglas_;
}

// Remembers the last text and its date, as neighbouring QSOs often share it. An invalid date is
// remembered too, so a bad text isn't parsed again and again.
QDate PuntuacionConcurso::Fechas::De(const QString& t) {
    // `hecha` covers the first call, where the stored text could equal an empty one with nothing
    // parsed yet. Null and empty QStrings compare equal, hence the separate isNull() test.
    if (!hecha || texto != t || texto.isNull() != t.isNull()) {
        texto = t;
        fecha = LeeFecha(t);
        hecha = true;
    }
    return fecha;
}

// Points the index at the current contest, edition, countries and suffix options. It must run
// before the first Hay() of a calculation, or the answers could be those of another edition.
void PuntuacionConcurso::SigueEdicion() {
    // A pass grows the index itself, with one countries index and one set of
    // options: once is enough.
    if (seguidaPase_) return;
    indice_.PonPaises(c_.Paises ? c_.Paises() : nullptr);
    indice_.PonOpcionesSufijo(OpcionesSufijo());
    indice_.Sigue(Nombre(), Edicion());
    // Set in a pass alone; elsewhere the next QSO may belong to another contest or have other
    // options.
    seguidaPase_ = retieneEspeciales_;
}

// ---------------------------------------------------------------------------
// The scoring steps of the current line.

void PuntuacionConcurso::GestionarMult(LineaPuntuacion& l, qso::ValoresQso& valores) {
    // The engine works on a copy, and the line gets back just the fields assigned after the call;
    // changes to other fields of the block end here.
    BloqueQsoConcurso b;
    b.Banda = l.Banda;
    b.Modo = l.Modo;
    b.FechaQso = l.FechaQso;
    b.Indicativo = l.Indicativo;
    b.LiteralRecibido = l.LiteralRecibido;
    b.LiteralEnviado = l.LiteralEnviado;
    b.Multiplicador = l.Multiplicador;
    b.PuntosRecibidos = l.PuntosRecibidos;
    b.QraLocatorRecibido = l.QraLocatorRecibido;
    b.Duplicado = l.Duplicado;
    b.RsRecibido = l.RsRecibido;
    b.RsEnviado = l.RsEnviado;
    // The line's Prefijo is what the engine takes as the country: it is compared with codes such
    // as "JA", "EA" and "K" and looked up in the countries list.
    b.Dxcc = l.Prefijo;
    b.Continente = l.Continente;
    b.HoraQso = l.HoraQso;

    const QString nombre = Nombre();
    const bool cqVhf = CoincideNombre(nombre, u"CQ-VHF*");
    const bool arrlVhf = CoincideNombre(nombre, u"ARRL-VHF*");
    // The VHF contests score the locator square; CQ keeps the cut text, ARRL
    // gets the text back as typed.
    if (cqVhf) b.LiteralRecibido.truncate(4);
    // Taken between the two cuts on purpose. With "IN52AB", CQ has been cut already, so "IN52" is
    // what returns to the line; ARRL is cut after this, so the line gets "IN52AB" back although
    // "IN52" was scored.
    const QString copia = b.LiteralRecibido;
    if (arrlVhf) b.LiteralRecibido.truncate(4);
    // A number such as "8" is scored and stored as "08". An exchange that is no number stays as
    // typed.
    if (nombre == QLatin1String("IARU-HF") && EsNumero(b.LiteralRecibido))
        NormalizaZonaIaru(b.LiteralRecibido);

    CalculaMultiplicadorQso(b);

    if (cqVhf || arrlVhf) b.LiteralRecibido = copia;
    l.LiteralRecibido = b.LiteralRecibido;
    l.Multiplicador = b.Multiplicador;
    l.PuntosRecibidos = b.PuntosRecibidos;
    l.RsRecibido = b.RsRecibido;
    l.RsEnviado = b.RsEnviado;

    // Written even when empty, so that marks from an earlier scoring of the same QSO don't stay
    // behind.
    valores[38] = b.MultDxcc;
    valores[39] = b.MultPrefijo;
    valores[40] = b.MultZona;
    valores[41] = b.MultProvincia;
    valores[42] = b.MarcaMultBanda;
    valores[43] = QString();
}

// Run after GestionarMult, because the block takes the line's Multiplicador and the PZK bonus
// depends on it. The block gets neither date, time nor reports, so those fields keep their initial
// values for the points rules.
void PuntuacionConcurso::GestionarPuntos(LineaPuntuacion& l) {
    BloqueQsoConcurso b;
    b.Banda = l.Banda;
    b.Modo = l.Modo;
    b.Indicativo = l.Indicativo;
    b.LiteralRecibido = l.LiteralRecibido;
    b.LiteralEnviado = l.LiteralEnviado;
    b.Multiplicador = l.Multiplicador;
    b.PuntosRecibidos = l.PuntosRecibidos;
    b.PuntosEnviados = l.PuntosEnviados;
    b.QraLocatorRecibido = l.QraLocatorRecibido;
    b.QraLocatorEnviado = l.QraLocatorEnviado;
    b.Duplicado = l.Duplicado;
    b.Dxcc = l.Prefijo;
    b.Continente = l.Continente;

    CalculaPuntosQso(b);

    // Just the two points fields go back. The Multiplicador that the engine sets to "0" for a
    // duplicate, and KmDistancia, don't reach the line from here.
    l.PuntosRecibidos = b.PuntosRecibidos;
    l.PuntosEnviados = b.PuntosEnviados;
}

// ---------------------------------------------------------------------------
// Multiplier engine.

void PuntuacionConcurso::CalculaMultiplicadorQso(BloqueQsoConcurso& b, qint64 limite) {
    // Tested before manual handling, so a duplicate loses its multiplier and points even when the
    // operator manages multipliers by hand. `limite` goes with each question to the index and
    // bounds the rows that count as earlier.
    if (b.Duplicado == QLatin1String("D")) {
        b.Multiplicador.clear();
        b.PuntosRecibidos = QStringLiteral("0");
        return;
    }
    // By hand: the multiplier and the marks stay as they came.
    if (Opcion(Op::GestionManualMult)) return;

    const std::shared_ptr<const ReglasNombre> r = Reglas();
    // These cases give the text "0", whereas a QSO that simply brings nothing new ends with an
    // empty text.
    if ((r->sinMultJa && b.Dxcc != QLatin1String("JA")) || r->multCero) {
        b.Multiplicador = QStringLiteral("0");
        return;
    }

    SigueEdicion();
    qint64 cuenta = 0;
    // A QSO with the club station named in the settings is scored by the station list alone. The
    // result is written even when it is 0, and no other family is looked at.
    if (r->dme) {
        const QString club = AjusteNombrado(AjusteEstacionClubDme).trimmed();
        if (!club.isEmpty() && b.Indicativo == club) {
            CalculaMultEstacion(b, limite, cuenta);
            b.Multiplicador = Texto(cuenta);
            return;
        }
    }

    // Band and mode without blanks and the date parsed once, for the steps that follow to ask the
    // index with the same keys.
    Qso q;
    q.banda = b.Banda.trimmed();
    q.modo = b.Modo.trimmed();
    q.fecha = fechas_.De(b.FechaQso);

    // Each step adds to the same count, but some share a field for what they found: a new suffix
    // replaces the prefix in MultPrefijo, and a new district replaces the zone in MultZona. The
    // order decides which text remains; the count keeps both.
    CalculaMultEstacion(b, limite, cuenta);
    MultBandaDiaModo(b, q, limite, cuenta);
    MultFamiliasPaisZona(b, q, limite, cuenta);
    MultFamiliasIndicativo(b, q, limite, cuenta);
    MultFamiliasLiteral(b, q, limite, cuenta);
    CalculaMultEspecialConcurso(b, q, limite, cuenta);

    // Done after the families: a "/MM" station ends with "0", but the marks and fields they wrote
    // stay in the block.
    if (r->cqSaSsb) {
        QString base = b.Indicativo, barra;
        paises::SeparaIndicativoBarra(base, barra);
        if (barra == QLatin1String("/MM")) {
            b.Multiplicador = QStringLiteral("0");
            return;
        }
    }
    // Nothing new is an empty text, not "0".
    b.Multiplicador = cuenta > 0 ? Texto(cuenta) : QString();
}

// Band, day and mode: each a member of its own when any family is on (the
// added way), otherwise one multiplier at most, the band first (combined).
void PuntuacionConcurso::MultBandaDiaModo(BloqueQsoConcurso& b, const Qso& q, qint64 limite, qint64& cuenta) {
    using C = IndiceEdicion::Clave;
    // With a new band and a new day but a known mode, the added way gives 2 and the combined way
    // gives 1.
    const bool banda = Opcion(Op::CadaBanda), dia = Opcion(Op::CadaDia), modo = Opcion(Op::CadaModo);
    if (!banda && !dia && !modo) return;
    bool sumado = false;
    for (Op familia : {Op::CadaEstacion, Op::CadaPais, Op::CadaCq, Op::CadaPrefijo, Op::PorCadaSubfijo,
                       Op::CadaDistrito, Op::CadaProv, Op::Otros})
        if (Opcion(familia)) {
            sumado = true;
            break;
        }
    // Added way: band, day and mode are each compared with the whole edition, and the band mark is
    // written for a new band alone.
    if (sumado) {
        if (banda && !indice_.Hay(C::Banda, limite, q.banda)) {
            b.MarcaMultBanda = kMarcaBanda;
            ++cuenta;
        }
        if (dia && !indice_.HayFecha(C::Fecha, limite, q.fecha)) ++cuenta;
        if (modo && !indice_.Hay(C::Modo, limite, q.modo)) ++cuenta;
        return;
    }
    bool nuevo = false;
    if (banda) {
        // Combined with the band, day and mode are asked within that band: a day already worked on
        // 14 is still new on 21. The mark is written whichever of the three was new, unlike in the
        // added way.
        nuevo = !indice_.Hay(C::Banda, limite, q.banda) ||
                (dia && !indice_.HayFecha(C::BandaFecha, limite, q.fecha, q.banda)) ||
                (modo && !indice_.Hay(C::BandaModo, limite, q.banda, q.modo));
        if (nuevo) b.MarcaMultBanda = kMarcaBanda;
    } else {
        nuevo = (dia && !indice_.HayFecha(C::Fecha, limite, q.fecha)) ||
                (modo && !indice_.Hay(C::Modo, limite, q.modo));
    }
    if (nuevo) ++cuenta;
}

// Station multipliers, before every family: the stations of the contest's
// list, found among the earlier QSOs by their full callsign.
void PuntuacionConcurso::CalculaMultEstacion(BloqueQsoConcurso& b, qint64 limite, qint64& cuenta) {
    using C = IndiceEdicion::Clave;
    // In this list a row means the station counts; a station without one brings nothing.
    if (!Opcion(Op::CadaEstacion) || !ObtieneEstacionLista(b.Indicativo)) return;
    const QString& e = b.Indicativo;
    const QString banda = b.Banda.trimmed();
    const QDate fecha = fechas_.De(b.FechaQso);
    const QString f = IndiceEdicion::TextoFecha(fecha);
    const bool dia = Opcion(Op::EstacionPorDia), modo = Opcion(Op::EstacionPorModo);
    auto hay = [&](C clave, QStringView x, QStringView y = {}, QStringView z = {}) {
        return indice_.Hay(clave, limite, x, y, z);
    };
    if (!Opcion(Op::EstacionPorBanda)) {
        // At most one multiplier per QSO: a first contact counts with the mark, and a known
        // station on a new day or mode counts without it. An invalid date is never found, so with
        // the day option on it counts as a new day.
        if (!hay(C::Estacion, e)) {
            b.MarcaMultBanda = kMarcaBanda;
            ++cuenta;
        } else if ((dia && !(fecha.isValid() && hay(C::EstacionFecha, e, f))) ||
                   (modo && !hay(C::EstacionModo, e, b.Modo))) {
            ++cuenta;
        }
    } else if (!hay(C::EstacionBanda, e, banda)) {
        b.MarcaMultBanda = kMarcaBanda;
        ++cuenta;
    } else if ((dia && !(fecha.isValid() && hay(C::EstacionBandaFecha, e, banda, f))) ||
               (modo && !hay(C::EstacionBandaModo, e, banda, b.Modo))) {
        ++cuenta;
    }
}

// Country, plain then by band; CQ zone, plain then by band.
void PuntuacionConcurso::MultFamiliasPaisZona(BloqueQsoConcurso& b, const Qso& q, qint64 limite,
                                              qint64& cuenta) {
    using C = IndiceEdicion::Clave;
    // Without a valid date the dated keys aren't asked, and the day counts as new wherever a day
    // option is on.
    const bool fecha = q.fecha.isValid();
    auto hay = [&](C clave, QStringView x, QStringView y = {}, QStringView z = {}) {
        return indice_.Hay(clave, limite, x, y, z);
    };
    // This list holds exclusions, so a row takes the country out. A new day and a new mode
    // together still make one multiplier, since the tests are joined by "or".
    if (Opcion(Op::CadaPais) && !ObtienePaisLista(b.Dxcc)) {
        const QString& d = b.Dxcc;
        const bool dia = Opcion(Op::PaisPorDia), modo = Opcion(Op::PaisPorModo);
        if (!Opcion(Op::PaisPorBanda)) {
            if (!hay(C::Pais, d) || (dia && !(fecha && hay(C::PaisFecha, d, q.Dia()))) ||
                (modo && !hay(C::PaisModo, d, q.modo))) {
                b.MultDxcc = d;
                ++cuenta;
            }
        } else {
            // The Spanish entities count as one country per band.
            const bool ea = Reglas()->eaQrp && d.startsWith(QLatin1String("EA"));
            // Example: with EA6 worked on 14, an EA8 on 14 is not a first one, as the key is the
            // band alone. The day and mode tests below still go by the entity itself.
            const bool primero = ea ? !hay(C::BandaEa, q.banda) : !hay(C::PaisBanda, d, q.banda);
            if (primero || (dia && !(fecha && hay(C::PaisBandaFecha, d, q.banda, q.Dia()))) ||
                (modo && !hay(C::PaisBandaModo, d, q.banda, q.modo))) {
                b.MarcaMultBanda = kMarcaBanda;
                b.MultDxcc = d;
                ++cuenta;
            }
        }
    }
    if (Opcion(Op::CadaCq)) {
        // Runs for each QSO that gets here with the zone family on, new zone or not, because it
        // also completes the reports.
        const QString zona = ZonaDelQso(b);
        const bool dia = Opcion(Op::CqPorDia), modo = Opcion(Op::CqPorModo);
        if (!Opcion(Op::CqPorBanda)) {
            if (!ObtieneZonaCqLista(b.Waz) &&
                (!hay(C::FinWaz, zona) || (dia && !(fecha && hay(C::FinRsFecha, zona, q.Dia()))) ||
                 (modo && !hay(C::FinRsModo, zona, q.modo)))) {
                b.MultZona = zona;
                b.Waz = zona;
                ++cuenta;
            }
        } else if (!ObtieneZonaCqLista(zona) &&
                   (!hay(C::FinRsBanda, zona, q.banda) ||
                    (dia && !(fecha && hay(C::FinRsBandaFecha, zona, q.banda, q.Dia()))) ||
                    (modo && !hay(C::FinRsBandaModo, zona, q.banda, q.modo)))) {
            b.MarcaMultBanda = kMarcaBanda;
            b.MultZona = zona;
            b.Waz = zona;
            ++cuenta;
        }
    }
}

// Returns the zone as two digits and, on the way, fills in the reports in the block that came
// without one.
QString PuntuacionConcurso::ZonaDelQso(BloqueQsoConcurso& b) {
    const qsizetype n = b.RsRecibido.size();
    QString zona;
    // Four characters or more: the last two are the zone, so "5914" gives "14" and "59 5" gives
    // "05". Shorter reports hold no zone; it then comes from Waz and the received report is
    // rebuilt with it.
    if (n >= 4) {
        // As stored by the last pass: the same few reports QSO after QSO.
        if (!zonaRs_.hecho || zonaRs_.zona != b.RsRecibido ||
            zonaRs_.zona.isNull() != b.RsRecibido.isNull()) {
            zonaRs_.zona = b.RsRecibido;
            zonaRs_.texto = FormatoDosCifras(b.RsRecibido.right(2));
            zonaRs_.hecho = true;
        }
        zona = zonaRs_.texto;
    } else {
        zona = FormatoDosCifras(b.Waz);
        b.RsRecibido =
            informes_[0][n == 3].Con(n == 3, FormatoDosCifras(zona.size() <= 2 ? zona : zona.right(2)));
    }
    const QString& propia = Propia().ZonaCq;
    // Sent reports of four characters or more are taken as complete and left alone; shorter ones
    // are rebuilt with the own station's zone, in the form that fits their length.
    if (b.RsEnviado.size() == 3)
        b.RsEnviado = informes_[1][1].Con(true, propia);
    else if (b.RsEnviado.size() <= 2)
        b.RsEnviado = informes_[1][0].Con(false, propia);
    return zona;
}

// Prefix, suffix and district, each plain then by band, with keys taken
// from the callsign as logged.
void PuntuacionConcurso::MultFamiliasIndicativo(BloqueQsoConcurso& b, const Qso& q, qint64 limite,
                                                qint64& cuenta) {
    using C = IndiceEdicion::Clave;
    const bool prefijoOn = Opcion(Op::CadaPrefijo), sufijoOn = Opcion(Op::PorCadaSubfijo),
               distritoOn = Opcion(Op::CadaDistrito);
    if (!prefijoOn && !sufijoOn && !distritoOn) return;
    const std::shared_ptr<const paises::IndicePaises> paises = c_.Paises ? c_.Paises() : nullptr;
    // Prefix, suffix and district are all worked out with the countries index; without it none of
    // them counts.
    if (!paises) return;
    QString prefijo, distrito;
    paises::ObtienePrefijoConcurso(*paises, b.Indicativo, prefijo, distrito);
    const bool fecha = q.fecha.isValid();
    auto hay = [&](C clave, QStringView x, QStringView y = {}, QStringView z = {}) {
        return indice_.Hay(clave, limite, x, y, z);
    };
    struct Claves {
        C sola, conFecha, conModo, banda, bandaFecha, bandaModo;
    };
    // The newness rule on the keys of one family; true when new, with the
    // band mark written by the by-band variant.
    auto decide = [&](const Claves& k, const QString& v, bool porBanda, bool dia, bool modo, C primera) {
        // `primera` is apart from the other keys so that the district family can ask a different
        // first question. The by-band variant doesn't use it.
        if (!porBanda)
            return !hay(primera, v) || (dia && !(fecha && hay(k.conFecha, v, q.Dia()))) ||
                   (modo && !hay(k.conModo, v, q.modo));
        const bool nuevo = !hay(k.banda, v, q.banda) ||
                           (dia && !(fecha && hay(k.bandaFecha, v, q.banda, q.Dia()))) ||
                           (modo && !hay(k.bandaModo, v, q.banda, q.modo));
        if (nuevo) b.MarcaMultBanda = kMarcaBanda;
        return nuevo;
    };

    // An exclusion list: a prefix found in it brings nothing.
    if (prefijoOn && !ObtienePrefijoLista(prefijo)) {
        const bool porBanda = Opcion(Op::PrefijoPorBanda);
        const Claves k{C::Prefijo,      C::PrefijoFecha,      C::PrefijoModo,
                       C::PrefijoBanda, C::PrefijoBandaFecha, C::PrefijoBandaModo};
        // The DIE rule replaces the general one here; it looks at neither the day nor the mode
        // option.
        if (porBanda && Reglas()->die) {
            CalculaMultPrefijoDie(b, limite, cuenta);
        } else if (decide(k, prefijo, porBanda, Opcion(Op::PrefijoPorDia), Opcion(Op::PrefijoPorModo),
                          k.sola)) {
            b.MultPrefijo = prefijo;
            ++cuenta;
        }
    }
    if (sufijoOn) {
        // The callsign is split at its bar first, so that the letters come from the base call and
        // the bar part is passed on its own.
        QString base = b.Indicativo, barra;
        paises::SeparaIndicativoBarra(base, barra);
        const QString sufijo = ObtieneLetrasSufijo(*paises, base, barra, OpcionesSufijo());
        const Claves k{C::Sufijo,      C::SufijoFecha,      C::SufijoModo,
                       C::SufijoBanda, C::SufijoBandaFecha, C::SufijoBandaModo};
        if (decide(k, sufijo, Opcion(Op::SubfijoPorBanda), Opcion(Op::SufijoPorDia),
                   Opcion(Op::SufijoPorModo), k.sola)) {
            b.MultPrefijo = sufijo;
            ++cuenta;
        }
    }
    // Unlike the prefix list, this one has to accept the district before it can count.
    if (distritoOn && ObtieneDistritoLista(distrito)) {
        const Claves k{C::Distrito,      C::DistritoFecha,      C::DistritoModo,
                       C::DistritoBanda, C::DistritoBandaFecha, C::DistritoBandaModo};
        // Earlier QSOs with a numeric exchange do not count at the first level there.
        const C primera = Reglas()->a1a ? C::DistritoNoNumerico : C::Distrito;
        if (decide(k, distrito, Opcion(Op::DistritoPorBanda), Opcion(Op::DistritoPorDia),
                   Opcion(Op::DistritoPorModo), primera)) {
            b.MultZona = distrito;
            ++cuenta;
        }
    }
}

namespace {

// The province of a reference: the part before its first "-" (the whole text
// without one; "-" for a text that begins with it).
QString Provincia(const QString& t) {
    // "-12" gives "-", which Formable rejects below; thus a reference without a province never
    // becomes a multiplier by this way.
    if (t.startsWith(QLatin1Char('-'))) return QStringLiteral("-");
    const qsizetype i = t.indexOf(QLatin1Char('-'));
    return i < 0 ? t : t.left(i);
}

bool Formable(const QString& v) {
    return !v.isEmpty() && v != QLatin1String("-");
}

}  // namespace

// Province and other, each plain then by band.
void PuntuacionConcurso::MultFamiliasLiteral(BloqueQsoConcurso& b, const Qso& q, qint64 limite,
                                             qint64& cuenta) {
    using C = IndiceEdicion::Clave;
    const bool fecha = q.fecha.isValid();
    auto hay = [&](C clave, QStringView x, QStringView y = {}, QStringView z = {}) {
        return indice_.Hay(clave, limite, x, y, z);
    };
    const std::shared_ptr<const ReglasNombre> r = Reglas();
    // The reference form of v: plain, or on the band with the day and mode
    // levels without the band mark.
    auto llano = [&](const QString& v, bool dia, bool modo) {
        // First time in the edition, or first on this day or in this mode where those options are
        // on.
        return !hay(C::Referencia, v) || (dia && !(fecha && hay(C::ReferenciaFecha, v, q.Dia()))) ||
               (modo && !hay(C::ReferenciaModo, v, q.modo));
    };
    auto nuevo = [&](const QString& v, bool marca) {
        if (marca) b.MarcaMultBanda = kMarcaBanda;
        b.MultProvincia = v;
        ++cuenta;
    };

    if (Opcion(Op::CadaProv)) {
        const QString p = Provincia(b.LiteralRecibido);
        const bool dia = Opcion(Op::ProvPorDia), modo = Opcion(Op::ProvPorModo);
        if (!Opcion(Op::ProvPorBanda)) {
            // These sprint references count through ObtieneMultVg, which adds to the count but
            // writes neither MultProvincia nor the band mark; the DCE branch works the same way.
            if (r->vge) {
                if (b.LiteralRecibido.startsWith(QLatin1String("VG"))) {
                    QString provincia = p, numero;
                    ObtieneProvinciaVG(b.LiteralRecibido, provincia, numero);
                    ObtieneMultVg(provincia, limite, cuenta);
                }
            } else if (r->dce) {
                QString provincia = p, numero;
                ObtieneProvinciaDCE01(b.LiteralRecibido, provincia, numero);
                ObtieneMultDCE01(provincia, limite, cuenta);
            } else if (Formable(p) && ObtieneProvinciaLista(p) && llano(p, dia, modo)) {
                nuevo(p, false);
            }
        } else if (Formable(p) && ObtieneProvinciaLista(p)) {
            // The mark goes with the first QSO of the province on the band. A new day or mode on a
            // known band counts too, but without it.
            if (!hay(C::ReferenciaBanda, p, q.banda))
                nuevo(p, true);
            else if ((dia && !(fecha && hay(C::ReferenciaBandaFecha, p, q.banda, q.Dia()))) ||
                     (modo && !hay(C::ReferenciaBandaModo, p, q.banda, q.modo)))
                nuevo(p, false);
        }
    }

    if (Opcion(Op::Otros)) {
        const bool dia = Opcion(Op::OtrosPorDia), modo = Opcion(Op::OtrosPorModo);
        const QString& l = b.LiteralRecibido;
        if (!Opcion(Op::OtrosPorBanda)) {
            // In this contest just the exchanges of VE and K count. For the others the "-" in
            // front makes Provincia return "-", which Formable rejects: "14" from EA becomes
            // "-14", then "-", while "TX" from K stays "TX".
            QString v = l;
            if (r->cq160 && b.Dxcc != QLatin1String("VE") && b.Dxcc != QLatin1String("K"))
                v = QLatin1Char('-') + l;
            v = Provincia(v);
            if (Formable(v) && llano(v, dia, modo)) nuevo(v, false);
        } else if (r->otrosCuadro) {
            // The locator square, matched whole or as the beginning of a stored one.
            if (!hay(C::InicioLiteralBanda, l, q.banda)) nuevo(l, true);
        } else if (r->die) {
            CalculaMultReferenciaDie(b, limite, cuenta);
        } else if (r->eaQrp) {
            // The key includes the callsign, so the same exchange from another station on the band
            // counts again. Empty, "A" and "B" don't count.
            if (!l.isEmpty() && l != QLatin1String("A") && l != QLatin1String("B") &&
                !hay(C::EstacionLiteralBanda, b.Indicativo, l, q.banda))
                nuevo(l, true);
        } else {
            // The IOTA contest takes the whole reference, "EU-005"; elsewhere the part before the
            // dash stands for it, "EU".
            QString v = r->rsgbIota ? l : Provincia(l);
            if (r->cqWwRtty && l == QLatin1String("DX")) v.clear();
            // A reference new on the band gets the mark. On a known band the day option, when on,
            // decides alone; the mode is asked just when it is off.
            if (Formable(v)) {
                if (!hay(C::ReferenciaBanda, v, q.banda))
                    nuevo(v, true);
                else if (dia ? !(fecha && hay(C::ReferenciaBandaFecha, v, q.banda, q.Dia()))
                             : (modo && !hay(C::ReferenciaBandaModo, v, q.banda, q.modo)))
                    nuevo(v, false);
            }
        }
    }
}

// The by-band prefix of the DIE contest: only the Spanish entities bring
// prefixes, once per band, the excluded ones never.
void PuntuacionConcurso::CalculaMultPrefijoDie(BloqueQsoConcurso& b, qint64 limite, qint64& cuenta) {
    // Entities whose code begins with "EA" pass, so EA6, EA8 and EA9 do as well.
    if (!b.Dxcc.startsWith(QLatin1String("EA"))) return;
    const std::shared_ptr<const paises::IndicePaises> paises = c_.Paises ? c_.Paises() : nullptr;
    if (!paises) return;
    QString prefijo, distrito;
    paises::ObtienePrefijoConcurso(*paises, b.Indicativo, prefijo, distrito);
    if (ObtienePrefijoLista(prefijo)) return;
    SigueEdicion();
    // One question per prefix and band; a new day or mode changes nothing.
    if (indice_.Hay(IndiceEdicion::Clave::PrefijoBanda, limite, prefijo, b.Banda.trimmed())) return;
    b.MarcaMultBanda = kMarcaBanda;
    b.MultPrefijo = prefijo;
    ++cuenta;
}

// The by-band reference of the DIE contest: a reference new on the band is
// worth 1 or 2 by its form; no mark.
void PuntuacionConcurso::CalculaMultReferenciaDie(BloqueQsoConcurso& b, qint64 limite, qint64& cuenta) {
    const QString& l = b.LiteralRecibido;
    if (l == QLatin1String("-")) return;
    QString letras, numero;
    SeparaLetrasNumero(l, letras, numero);
    // Both parts are needed: letters alone or a number alone make no reference.
    if (numero.isEmpty() || letras.isEmpty()) return;
    SigueEdicion();
    if (indice_.Hay(IndiceEdicion::Clave::ReferenciaDieBanda, limite, letras + numero, b.Banda.trimmed()))
        return;
    // "D" with any number is worth 1, and so is "E" with four digits or more. Otherwise three
    // digits are worth 2, so "E" with 3 digits gives 2 but "D" with 3 gives 1, as the first test
    // wins. Other lengths add nothing.
    if (letras == QLatin1String("D") || (letras == QLatin1String("E") && numero.size() >= 4))
        cuenta += 1;
    else if (numero.size() == 3)
        cuenta += 2;
}

// The province of a sprint reference counts once per edition, whatever the
// band, day or mode, when the province list accepts it; no mark.
void PuntuacionConcurso::ObtieneMultVg(const QString& provincia, qint64 limite, qint64& cuenta) {
    // A province missing from the list or excluded there ends the calculation before the index is
    // asked.
    if (!ObtieneProvinciaLista(provincia)) return;
    SigueEdicion();
    if (!indice_.Hay(IndiceEdicion::Clave::ProvinciaVg, limite, provincia)) ++cuenta;
}

// Same rule as ObtieneMultVg on a key of its own, so the provinces of the two kinds of reference
// aren't mixed.
void PuntuacionConcurso::ObtieneMultDCE01(const QString& provincia, qint64 limite, qint64& cuenta) {
    if (!ObtieneProvinciaLista(provincia)) return;
    SigueEdicion();
    if (!indice_.Hay(IndiceEdicion::Clave::ProvinciaDce, limite, provincia)) ++cuenta;
}

// ---------------------------------------------------------------------------
// The contest's lists.

QVariant PuntuacionConcurso::NumeroConcurso() const {
    // Setting 0 goes to the queries as an integer when it reads as one, blanks around it allowed;
    // otherwise the text goes as it is.
    bool ok = false;
    const QString t = Ajuste(0);
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

// Three answers: no row, a row with a true value and a row with a false one. The callers need the
// difference, since for some lists a missing row means "allowed" and for others "not accepted".
PuntuacionConcurso::Respuesta PuntuacionConcurso::LeeLista(Lista lista, const QString& sql,
                                                           const QString& valor) {
    // Without the lists' database nothing is excluded, but no province, district or station is
    // accepted either.
    if (!c_.Concursos) return kSinFila;
    if (c_.SentenciaSql) *c_.SentenciaSql = sql;
    auto lee = [&] {
        // Null stands for "no row". The queries that read a flag use coalesce, so an unset flag
        // comes as 0 and isn't taken for a missing row.
        const QVariant v = c_.Concursos->scalar(sql, {NumeroConcurso(), valor});
        return v.isNull() ? kSinFila : v.toBool() ? kFilaSi : kFilaNo;
    };
    if (!retieneEspeciales_) return lee();
    // One map per list, keyed by the value alone: the contest's number can't change within a pass,
    // as Ajuste keeps it.
    std::unordered_map<QString, Respuesta>& leidos = listas_[lista];
    if (auto it = leidos.find(valor); it != leidos.end()) return it->second;
    const Respuesta r = lee();
    leidos.emplace(valor, r);
    return r;
}

bool PuntuacionConcurso::HayEnLista(Lista lista, const QString& sql, const QString& valor) {
    return LeeLista(lista, sql, valor) != kSinFila;
}

// Accepts a province that has a row and isn't flagged as excluded; one without a row is refused.
bool PuntuacionConcurso::ObtieneProvinciaLista(const QString& provincia) {
    const Respuesta excluida = LeeLista(
        kListaProv,
        QStringLiteral(
            "SELECT coalesce(ProvExcluida, 0) FROM ListaProv WHERE NumeroOrden = ? AND CodigoProv = ?"),
        provincia);
    return excluida == kFilaNo;
}

bool PuntuacionConcurso::ObtieneDistritoLista(const QString& distrito) {
    // Also protects the chopped(1) below, which needs at least one character.
    if (distrito.isEmpty()) return false;
    const Respuesta excluido = LeeLista(
        kListaDistritos,
        QStringLiteral("SELECT coalesce(DistritoExcluido, 0) FROM ListaDistritos WHERE NumeroOrden = ? AND "
                       "CodigoDistrito = ?"),
        distrito);
    // The district's own row decides when there is one. With "EA4" flagged as excluded the answer
    // is no, even if "EA*" is in the list; without that row "EA4" becomes "EA*" and is looked up
    // again.
    if (excluido != kSinFila) return excluido == kFilaNo;
    // A row "EA*" stands for every district of its country.
    return HayEnLista(
        kListaDistritosPais,
        QStringLiteral("SELECT 1 FROM ListaDistritos WHERE NumeroOrden = ? AND CodigoDistrito = ?"),
        distrito.chopped(1) + QLatin1Char('*'));
}

// True means excluded, as for the zone and prefix lists below; callers negate it.
bool PuntuacionConcurso::ObtienePaisLista(const QString& dxcc) {
    return HayEnLista(kListaPaises,
                      QStringLiteral("SELECT 1 FROM ListaPaises WHERE NumeroOrden = ? AND DxccExcluido = ?"),
                      dxcc);
}

bool PuntuacionConcurso::ObtieneZonaCqLista(const QString& zona) {
    return HayEnLista(kListaCq,
                      QStringLiteral("SELECT 1 FROM ListaCq WHERE NumeroOrden = ? AND CqExcluido = ?"), zona);
}

bool PuntuacionConcurso::ObtienePrefijoLista(const QString& prefijo) {
    return HayEnLista(
        kListaPrefijos,
        QStringLiteral("SELECT 1 FROM ListaPrefijos WHERE NumeroOrden = ? AND PrefijoExcluido = ?"), prefijo);
}

// Here true means that the station is one of the contest's multipliers, the opposite sense to the
// exclusion lists above.
bool PuntuacionConcurso::ObtieneEstacionLista(const QString& estacion) {
    return HayEnLista(
        kListaEstaciones,
        QStringLiteral("SELECT 1 FROM ListaMultEspeciales WHERE NumeroOrden = ? AND MultEstacion = ?"),
        estacion);
}

// ---------------------------------------------------------------------------
// Points engine.

void PuntuacionConcurso::CalculaPuntosQso(BloqueQsoConcurso& b, qint64 limite) {
    // The tests run from the most specific to the most general and the first that decides returns:
    // duplicate, manual, distance, named contests, special stations, own country, and last band
    // and continent.
    const QString cero = QStringLiteral("0");
    if (b.Duplicado == QLatin1String("D")) {
        b.Multiplicador = cero;
        b.PuntosRecibidos = cero;
        b.PuntosEnviados = cero;
        return;
    }
    const std::shared_ptr<const ReglasNombre> r = Reglas();
    // Here the points are left as they came. A QSO worth "1" has its line's exchange set to "-"
    // through the callback, and this happens even with manual points on.
    if (r->dce) {
        if (b.PuntosRecibidos == QLatin1String("1") && c_.LiteralLineaActual)
            c_.LiteralLineaActual(QStringLiteral("-"));
        return;
    }
    if (Opcion(Op::GestionManualPuntos)) return;

    const QString enviados = Ajuste(79);
    b.PuntosEnviados = enviados.isEmpty() ? cero : enviados;

    // Either setting turns on points by distance, and none of the rules further down is then
    // reached.
    if (Ajuste(36) == kSi || Ajuste(40) == kSi) {
        float distancia = 0;
        qint16 campo = 0;
        geo::CalculaQrbLocators(b.QraLocatorEnviado, b.QraLocatorRecibido, distancia, campo);
        // Whole kilometres, halves away from zero; the factors below apply to this rounded value,
        // not to the exact distance.
        const qint64 km = std::llround(double(distancia));
        qint64 puntos = km;
        if (r->comarcas) {
            if (b.Modo == QLatin1String("CW")) puntos = 2 * km;
        } else if (r->pzk) {
            // The bonus needs a multiplier of exactly 1: 100 km on 144 then give 100 + 500 = 600,
            // and on other bands than 50 and 144 they give 400. An empty multiplier or one of 2
            // adds nothing.
            double m = 0;
            if (!b.Multiplicador.isEmpty() && EsNumero(b.Multiplicador, &m) && m == 1.0)
                puntos += (b.Banda == QLatin1String("50") || b.Banda == QLatin1String("144")) ? 500 : 300;
        } else if (r->cnfm) {
            if (b.Banda == QLatin1String("432"))
                puntos = 2 * km;
            else if (b.Banda == QLatin1String("1296"))
                puntos = 5 * km;
        } else {
            // Calls separated by commas, with blanks and empty entries ignored. The first match
            // doubles the kilometres and ends the loop, so a call listed twice isn't doubled
            // twice.
            const QStringList especiales = AjusteNombrado(AjusteEstacionesEventoEspecial).split(QLatin1Char(','));
            for (const QString& e : especiales)
                if (!e.trimmed().isEmpty() && b.Indicativo == e.trimmed()) {
                    puntos = 2 * km;
                    break;
                }
        }
        b.PuntosRecibidos = Texto(puntos);
        // The plain kilometres, without factor or bonus. The totals work from the kilometre column
        // and apply band factors of their own.
        b.KmDistancia = qint32(km);
        return;
    }

    // The received points stay as they came, but the sent points have already been written above.
    if (Ajuste(42) == QLatin1String("NO")) return;

    if (r->die) {
        // The result isn't final here, as it is further down: it is passed on so that the DIE
        // rules know the points may be decided already.
        const bool decidido = ObtienePuntosListaEspeciales(b);
        CalculaPuntosDie(b, limite, decidido);
        return;
    }
    if (r->vge) {
        b.PuntosRecibidos = b.Modo == QLatin1String("CW") ? QStringLiteral("3") : QStringLiteral("1");
        return;
    }
    if (r->eaQrp && (b.Dxcc == QLatin1String("EA") || b.Dxcc == QLatin1String("EA6") ||
                     b.Dxcc == QLatin1String("EA8") || b.Dxcc == QLatin1String("EA9"))) {
        b.PuntosRecibidos = QStringLiteral("1");
        return;
    }
    // "/MM" is tested before the continent, so a maritime mobile logged in SA gets 3 and not 10.
    // Other continents go on to the rules below.
    if (r->cqSaSsb) {
        QString base = b.Indicativo, barra;
        paises::SeparaIndicativoBarra(base, barra);
        if (barra == QLatin1String("/MM")) {
            b.PuntosRecibidos = QStringLiteral("3");
            return;
        }
        if (b.Continente == QLatin1String("SA")) {
            b.PuntosRecibidos = QStringLiteral("10");
            return;
        }
    }
    // The special stations come before the contest's own rules, so a station listed there keeps
    // its points whatever the rules would give.
    if (ObtienePuntosListaEspeciales(b)) return;
    if (ReglasPuntosConcurso(b, limite, *r)) return;

    const EstacionPropia& propia = Propia();
    // Within the own country the WPX RTTY rule goes first, then setting 80. A value of "-1" or "-"
    // there means no special points, and the QSO is scored by band and continent like the rest.
    if (b.Dxcc == propia.Dxcc) {
        if (CalculaPuntosWpxRttyMismoPais(b, *r)) return;
        const QString mismoPais = Ajuste(80);
        if (mismoPais != QLatin1String("-1") && mismoPais != QLatin1String("-")) {
            b.PuntosRecibidos = mismoPais;
            return;
        }
    }

    // 1.8 to 28 MHz: slots 61 and 62 for the first band, two slots a band.
    static const QLatin1String kBandas[] = {QLatin1String("1.8"), QLatin1String("3.5"), QLatin1String("7"),
                                            QLatin1String("10"),  QLatin1String("14"),  QLatin1String("18"),
                                            QLatin1String("21"),  QLatin1String("24"),  QLatin1String("28")};
    int ranura = -1;
    // The bands differ: the first equal one is the only one.
    for (int i = 0; i < 9 && ranura < 0; ++i)
        if (b.Banda == kBandas[i]) ranura = 61 + 2 * i;
    QString puntos;
    // Example: "14" is entry 4, so the slot is 61 + 2 * 4 = 69 for the own continent and 70 for
    // another.
    if (ranura >= 0) puntos = Ajuste(b.Continente == propia.Continente ? ranura : ranura + 1);
    // A band outside the list or an empty slot gives "0".
    b.PuntosRecibidos = puntos.isEmpty() ? cero : puntos;
}

// ---------------------------------------------------------------------------
// Totals.

TotalesConcurso PuntuacionConcurso::CalculaTotalesConcurso() {
    // Needs c_.Libro to be set; its path is opened again read-only, so the calculation can't
    // change the book.
    auto libro = db::Database::open(c_.Libro->path(), db::Database::Mode::ReadOnly);
    return TotalesDeSumas(LeeSumasTotales(*libro));
}

void PuntuacionConcurso::SumaQsoTotales(SumasTotales& s, const QVariant& numero, const QVariant& puntos,
                                        const QVariant& multiplicador, const QVariant& km,
                                        const QVariant& duplicado, int banda) {
    // Done before the duplicate test, so the highest number includes duplicates. A number stored
    // as another type doesn't enter the maximum but clears NumerosEnteros.
    if (numero.typeId() == QMetaType::LongLong)
        s.UltimoNumero =
            s.UltimoNumero ? std::max(*s.UltimoNumero, numero.toLongLong()) : numero.toLongLong();
    else if (!numero.isNull())
        s.NumerosEnteros = false;
    if (EsDuplicado(duplicado)) return;
    // By band the points column is ignored, since those totals come from kilometres and
    // multipliers. A QSO without a band index adds nothing there.
    if (s.PorBanda) {
        if (banda < 0) return;
        Suma(s.MBanda[banda], multiplicador);
        Suma(s.KBanda[banda], km);
        return;
    }
    Suma(s.P, puntos);
    Suma(s.M, multiplicador);
    Suma(s.K, km);
}

namespace {

// The per-band sums, each band's QSOs in number order.
void SumaBandas(db::Database& libro, const QString& nombre, const QString& edicion, SumasTotales& s) {
    // The position in this list is the index into MBanda and KBanda, and TotalesDeSumas relies on
    // 2 being 432 and 3 being 1296. QSOs on other bands aren't read.
    static const char* const kBandas[] = {"50", "144", "432", "1296"};
    for (int b = 0; b < 4; ++b) {
        auto rs = libro.openRecordset(
            QStringLiteral("SELECT Multiplicador, KmDistancia, Duplicado, NumeroQso FROM LibroRidedir WHERE "
                           "Concurso = ? AND Edicion = ? AND Banda = ? ORDER BY NumeroQso"),
            db::RecordsetType::Snapshot, {nombre, edicion, QString::fromLatin1(kBandas[b])});
        for (; !rs->eof(); rs->moveNext())
            PuntuacionConcurso::SumaQsoTotales(s, rs->value(3), {}, rs->value(0), rs->value(1), rs->value(2),
                                               b);
    }
}

}  // namespace

// EsPorBanda decides which sums are filled, and the flag travels with them so that TotalesDeSumas
// applies the matching formula.
SumasTotales PuntuacionConcurso::LeeSumasTotales(db::Database& libro) {
    SumasTotales s;
    s.PorBanda = EsPorBanda();
    if (s.PorBanda) {
        SumaBandas(libro, Nombre(), Edicion(), s);
        return s;
    }
    auto rs = libro.openRecordset(
        QStringLiteral(
            "SELECT PuntosRecibidos, Multiplicador, KmDistancia, Duplicado, NumeroQso FROM LibroRidedir "
            "WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso"),
        db::RecordsetType::Snapshot, {Nombre(), Edicion()});
    for (; !rs->eof(); rs->moveNext())
        SumaQsoTotales(s, rs->value(4), rs->value(0), rs->value(1), rs->value(2), rs->value(3), -1);
    return s;
}

TotalesConcurso PuntuacionConcurso::TotalesDeSumas(const SumasTotales& sumas) {
    if (sumas.PorBanda) {
        const QString nombre = Nombre();
        const bool nacional =
            nombre == QLatin1String("COMBINADO DE MARZO") || nombre == QLatin1String("NACIONAL DE V-U-SHF");
        const bool cnfm = nombre == QLatin1String("CNFM");
        qint64 puntos = 0, multiplicadores = 0;
        for (int banda = 0; banda < 4; ++banda) {
            const qint64 M = qint64(sumas.MBanda[banda]), K = qint64(sumas.KBanda[banda]);
            qint64 factor = 1;
            bool conMult = true;
            // With K = 100 and M = 3 on 432, the two national contests give 2 * 3 * 100 = 600,
            // CNFM gives 2 * 100 = 200 and the other contests 100.
            if (banda >= 2) {  // 432 and 1296 MHz
                factor = banda == 2 ? 2 : 5;
                if (cnfm) conMult = false;
                if (!nacional && !cnfm) {
                    factor = 1;
                    conMult = false;
                }
            }
            // Without a multiplier the kilometres count by themselves instead of being multiplied
            // by 0. M is added to the multiplier total even on bands where it doesn't enter the
            // points.
            puntos += (conMult && M >= 1) ? factor * M * K : factor * K;
            multiplicadores += M;
        }
        return {Texto(multiplicadores), Texto(puntos)};
    }
    TotalesConcurso t;
    const qint64 P = qint64(sumas.P), M = qint64(sumas.M), K = qint64(sumas.K);
    const QString nombre = Nombre();
    qint64 s = 0;
    // Setting 40 at "NO" means points, not kilometres: P * M, or P alone while there is no
    // multiplier. Otherwise the total goes by kilometres, except that PZK and COMARCAS CATALANAS,
    // once they have a multiplier, use the points, which already hold their bonus or CW factor.
    if (Ajuste(40) == QLatin1String("NO"))
        s = M > 0 ? P * M : P;
    else if (M < 1)
        s = K;
    else if (nombre == QLatin1String("PZK SUMMER V-U-SHF"))
        s = P;
    else if (nombre == QLatin1String("COMARCAS CATALANAS"))
        s = P * M;
    else
        s = K * M;
    t.Multiplicadores = Texto(M);
    if (nombre == QLatin1String("VOLTA-RTTY")) {
        // The result is multiplied again by the number of QSOs; with no source for that number the
        // total is 0.
        t.Puntos = Texto((c_.TotalQsos ? c_.TotalQsos() : 0) * s);
    } else {
        if (nombre == QLatin1String("SPDX-RTTY")) AplicaContinentesSpdx(s);
        t.Puntos = Texto(s);
    }
    return t;
}

void PuntuacionConcurso::AplicaContinentesSpdx(qint64& s) {
    // The totals can be asked for without an engine having run before, so the index is brought to
    // this edition first.
    SigueEdicion();
    qint64 continentes = 0;
    for (const char* c : {"EU", "AS", "AF", "NA", "SA", "AN", "OC"})
        if (indice_.Hay(IndiceEdicion::Clave::Continente, kTodasLasFilas, QString::fromLatin1(c)))
            ++continentes;
    // Multiplies by the continents worked in the whole edition: 500 with four continents gives
    // 2000. With none found the total stays as it was instead of dropping to 0.
    if (continentes > 0) s *= continentes;
}

bool PuntuacionConcurso::EsPorBanda() const {
    const QString nombre = Nombre();
    for (const char* n : {"COMBINADO DE MARZO", "NACIONAL DE V-U-SHF", "MEDITERRANEO", "ATLANTICO",
                          "COSTA DEL SOL", "S.SADURNI CAPITAL DEL CAVA-SSB", "CNFM"})
        if (nombre == QLatin1String(n)) return true;
    for (const char* ajuste : {AjusteConcursoSegovia, AjusteConcursoMemorial}) {
        const QString n = comun::Ajuste(QLatin1String(ajuste), {});
        // The empty test keeps an unset setting from matching a contest without a name.
        if (!n.isEmpty() && nombre == n) return true;
    }
    return false;
}

// Sums by band whatever EsPorBanda would say; the contest's name still chooses the factors for 432
// and 1296 in TotalesDeSumas.
TotalesConcurso PuntuacionConcurso::CalculaTotalPuntosPorBanda(db::Database& libro) {
    SumasTotales s;
    s.PorBanda = true;
    SumaBandas(libro, Nombre(), Edicion(), s);
    return TotalesDeSumas(s);
}

}  // namespace bv::concursos
