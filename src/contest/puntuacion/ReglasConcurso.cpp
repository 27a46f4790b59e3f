// The rules of named contests: the multipliers after the engine's families,
// the points of the special-stations list and the contest-name point rules.

#include "contest/puntuacion/ReglasConcurso.h"

#include <QStringList>
#include <QVarLengthArray>
#include <cmath>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "comun/Ajustes.h"
#include "contest/salida/BaseComarcas.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/puntuacion/LecturaPuntuacion.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/puntuacion/ReglasNombre.h"
#include "countries/Indicativo.h"
#include "countries/IndicePaises.h"
#include "countries/Paises.h"
#include "countries/ResolucionComun.h"
#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

const QString& kMarcaBanda = lectura::MarcaBanda();
using lectura::EsNumero;
using lectura::LeeFecha;

// A named setting that names the contest; an empty one names none.
bool EsConcursoDeAjuste(const QString& nombre, const QString& ajuste) {
    return !ajuste.isEmpty() && nombre == ajuste;
}

}  // namespace

// ---------------------------------------------------------------------------
// Look-ups.

bool EsPrefijoAsiatico(const QString& prefijo) {
    static const char* const kIguales[] = {
        "1S",  "3W",  "4S", "4W",  "8Q", "9M6", "9M2", "9N",  "9V",  "A5",  "AP",  "BY", "BS7", "BV",
        "C2",  "DU",  "H4", "H40", "HS", "HL",  "JA",  "KH0", "KH2", "KH9", "P2",  "P5", "T2",  "S2",
        "T30", "T33", "T8", "V6",  "V7", "V8",  "VQ9", "VR2", "XU",  "XW",  "XX9", "YB", "XZ",  "YJ"};
    static const char16_t* const kPatrones[] = {u"3D2*", u"BV*", u"FK*", u"JD1*", u"VK*", u"VU*", u"ZL*"};
    for (const char* p : kIguales)
        if (prefijo == QLatin1String(p)) return true;
    for (const char16_t* p : kPatrones)
        if (CoincideNombre(prefijo, QStringView(p))) return true;
    return false;
}

const std::array<const char*, 32>& PatronesIndicativoEspecial() {
    static const std::array<const char*, 32> kPatrones = {
        "*1N*", "*1P*", "*2F*", "*4N*", "*4S*", "*4U*",  "*4W*",  "*4Y*", "*6E*", "*6I*", "*6J*",
        "*6P*", "*6Q*", "*6W*", "*6X*", "*6Y*", "*1O*",  "*0B*",  "*0C*", "*0F*", "*0K*", "*0O*",
        "*0Q*", "*0W*", "*0X*", "*0Y*", "*0Z*", "*1FJ*", "*1MV*", "*9W*", "*9X*", "*9Z*"};
    return kPatrones;
}

bool EsIndicativoEspecial(const QString& indicativo, QString& patron) {
    for (const char* p : PatronesIndicativoEspecial()) {
        const QString t = QString::fromLatin1(p);
        if (CoincideNombre(indicativo, t)) {
            patron = t;
            return true;
        }
    }
    return false;
}

void CargaPrefijosUnionEuropea(TablaPrefijosUnionEuropea& tabla) {
    static const char* const kPrefijos[48] = {
        "5B",  "9H", "CT", "CT3", "CU", "DL", "EA", "EA6", "EA8", "EI",  "ES",  "F",  "FG", "FM", "FR", "FY",
        "G",   "GD", "GI", "GJ",  "GM", "GU", "GW", "HA",  "I",   "IS",  "LX",  "LY", "LZ", "OE", "OH", "OH0",
        "OJ0", "OK", "OM", "OZ",  "PA", "S5", "SM", "SP",  "SV",  "SV5", "SV9", "SY", "TK", "TL", "YL", "YO"};
    for (int i = 0; i < 48; ++i) tabla[size_t(i)] = QString::fromLatin1(kPrefijos[i]);
}

bool EsPaisUnionEuropea(const TablaPrefijosUnionEuropea& tabla, const QString& prefijo) {
    // The unused entries are empty: a QSO of an unknown country is none.
    if (prefijo.isEmpty()) return false;
    for (const QString& p : tabla)
        if (p == prefijo) return true;
    return false;
}

const QString& PuntuacionConcurso::AjusteNombrado(const char* nombre) {
    auto [i, nuevo] = ajustesNombrados_.try_emplace(nombre);
    if (nuevo) i->second = comun::Ajuste(QLatin1String(nombre), {});
    return i->second;
}

void ObtienePrefijoIndicativo(const paises::IndicePaises* paises, const QString& indicativo,
                              QString& prefijo) {
    QString base = indicativo, barra;
    paises::SeparaIndicativoBarra(base, barra);
    const paises::FilaPrefijo* fila =
        paises ? paises::detalle::PrefijoMasLargo(QStringView(base),
                                                  [paises](QStringView t) { return paises->BuscaPrefijo(t); })
               : nullptr;
    prefijo = fila ? fila->Prefijo : base.left(1);
}

// ---------------------------------------------------------------------------
// Multipliers of named contests, after the families, in this order.

void PuntuacionConcurso::CalculaMultEspecialConcurso(BloqueQsoConcurso& b, const Qso& q, qint64 limite,
                                                     qint64& cuenta) {
    using C = IndiceEdicion::Clave;
    const std::shared_ptr<const ReglasNombre> r = Reglas();
    const QString& nombre = r->nombre;
    const QString& banda = q.banda;
    const QDate& fecha = q.fecha;
    const QString cuadro = b.QraLocatorRecibido.left(4);
    auto hay = [&](C clave, QStringView x, QStringView y = {}) { return indice_.Hay(clave, limite, x, y); };
    auto nuevoCuadro = [&] {
        b.MultPrefijo = cuadro;
        ++cuenta;
    };

    // 1. Locator squares.
    if (Ajuste(40) == kSi && EsNumero(banda)) {
        if (r->sinCuadros || EsConcursoDeAjuste(nombre, AjusteNombrado(AjusteConcursoMemorial))) {
        } else if (r->cuadrosPorBanda || EsConcursoDeAjuste(nombre, AjusteNombrado(AjusteConcursoSegovia))) {
            if (!cuadro.isEmpty() && !hay(C::InicioLocatorBanda, cuadro, b.Banda)) nuevoCuadro();
        } else if (r->tarrega) {
            if (!cuadro.isEmpty() && !hay(C::InicioLocatorFecha, cuadro, q.Dia())) nuevoCuadro();
            const QString especial = AjusteNombrado(AjusteEstacionEspecialTarrega).trimmed();
            if (!especial.isEmpty() && b.Indicativo == especial &&
                !hay(C::IndicativoFecha, especial, q.Dia()))
                nuevoCuadro();
        } else if (!cuadro.isEmpty() && !hay(C::InicioLocator, cuadro)) {
            nuevoCuadro();
        }
    }

    // 2. The fifth CW QSO of a day, and the special station once a day.
    if (r->comarcas) {
        if (b.Modo == QLatin1String("CW") && indice_.CuentaModoFecha(limite, u"CW", fecha) == 4) ++cuenta;
        const QString especial = AjusteNombrado(AjusteEstacionEspecialComarcas).trimmed();
        if (!especial.isEmpty() && b.Indicativo == especial && !hay(C::IndicativoFecha, especial, q.Dia()))
            ++cuenta;
    }

    // 3.
    if (r->cordoba && b.LiteralRecibido == QLatin1String("CO")) ++cuenta;

    // 4 to 6. Continents, and the South American countries.
    if (r->bartg && !hay(C::Continente, b.Continente)) ++cuenta;
    if (r->cqSaSsb) {
        if (!hay(C::Continente, b.Continente)) ++cuenta;
        if (b.Continente == QLatin1String("SA") && !hay(C::Pais, b.Dxcc)) ++cuenta;
    }

    // 7. Provinces per half hour; the first period is one hour long.
    if (r->laPalma) {
        cuenta = 0;
        const QString& hora = b.HoraQso;
        if (hora > QLatin1String("20:00") || hora < QLatin1String("16:00")) {
            if (c_.AvisoCritico)
                c_.AvisoCritico(QStringLiteral("Hora fuera de concurso. Debe trabajar en horario GMT"));
            return;
        }
        QString provincia = b.LiteralRecibido, numero;
        SeparaProvinciaNumero(provincia, numero);
        if (!provincia.isEmpty() && provincia != QLatin1String("-") && ObtieneProvinciaLista(provincia)) {
            bool hallada = false;
            if (hora == QLatin1String("20:00")) {
                hallada = hay(C::LiteralEntero, provincia);
            } else {
                QString desde, hasta;
                if (hora < QLatin1String("16:30")) {
                    desde = QStringLiteral("16:00");
                    hasta = QStringLiteral("17:00");
                } else {
                    const QString hh = hora.left(2);
                    const bool primeraMitad = hora.mid(3) < QLatin1String("30");
                    desde = hh + (primeraMitad ? QStringLiteral(":00") : QStringLiteral(":30"));
                    hasta = primeraMitad
                                ? hh + QStringLiteral(":30")
                                : QString::number(hh.toInt() + 1).rightJustified(2, QLatin1Char('0')) +
                                      QStringLiteral(":00");
                }
                hallada = indice_.HayLiteralEnHoras(limite, provincia, desde, hasta);
            }
            if (!hallada) {
                b.MultProvincia = provincia;
                ++cuenta;
            }
        }
    }

    // 8.
    if (r->kcc9 && b.Dxcc == QLatin1String("9K") && !hay(C::IndicativoBanda, b.Indicativo, banda)) {
        b.MultDxcc = b.Dxcc;
        b.MultPrefijo = b.Dxcc;
        ++cuenta;
    }

    // 9. Member numbers alone.
    if (r->a1a && EsNumero(b.LiteralRecibido)) {
        cuenta = 0;
        if (!hay(C::LiteralEntero, b.LiteralRecibido)) {
            b.MultProvincia = b.LiteralRecibido;
            ++cuenta;
        }
    }

    // 10.
    if (r->okDx && b.Dxcc == QLatin1String("OK") && !hay(C::IndicativoBanda, b.Indicativo, banda)) {
        b.MarcaMultBanda = kMarcaBanda;
        b.MultDxcc = b.Dxcc;
        ++cuenta;
    }

    // 11. Special call areas of the Russian stations.
    if (r->cqM && (b.Dxcc == QLatin1String("UA") || b.Dxcc == QLatin1String("UA9")) && cuenta == 0) {
        QString patron;
        if (EsIndicativoEspecial(b.Indicativo, patron) &&
            !hay(C::PatronBanda, QStringView(patron).mid(1, patron.size() - 2), banda))
            ++cuenta;
    }

    // 12.
    if (r->seanet) {
        cuenta = 0;
        if (EsPrefijoAsiatico(b.Dxcc) && !hay(C::PaisBanda, b.Dxcc, banda)) ++cuenta;
    }

    // 13.
    if (r->allAsian && b.Continente != QLatin1String("AS")) cuenta = 0;

    // 14. European Union countries per band; Belgian prefixes per band.
    if (r->ubaDx) {
        if (c_.PrefijosUnionEuropea && EsPaisUnionEuropea(*c_.PrefijosUnionEuropea, b.Dxcc) &&
            !hay(C::PaisBanda, b.Dxcc, banda)) {
            b.MarcaMultBanda = kMarcaBanda;
            b.MultDxcc = b.Dxcc;
            ++cuenta;
        }
        const std::shared_ptr<const paises::IndicePaises> paises = c_.Paises ? c_.Paises() : nullptr;
        if (b.Dxcc == QLatin1String("ON") && paises) {
            QString prefijo, distrito;
            paises::ObtienePrefijoConcurso(*paises, b.Indicativo, prefijo, distrito);
            if (!hay(C::PrefijoBanda, prefijo, banda)) {
                b.MarcaMultBanda = kMarcaBanda;
                b.MultPrefijo = prefijo;
                ++cuenta;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Points from the special-stations list.

namespace {

bool EsAscii(QStringView t) {
    for (QChar c : t)
        if (c.unicode() >= 0x80) return false;
    return true;
}

char16_t BajaAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

// A key of the QSO as the entries are compared with it.
struct Clave {
    QStringView t;
    bool ascii;
    explicit Clave(QStringView x) : t(x), ascii(EsAscii(x)) {}
};

// A text field of an entry as read once; Null equals nothing.
struct Campo {
    QString t;
    bool nulo = true;
    bool todos = false;  // "*"
    bool ascii = false;
    QString baja;  // ASCII letters lowered, when ascii
    Campo() = default;
    Campo(const QVariant& v) : t(v.toString()), nulo(v.isNull()) {
        todos = !nulo && t == QLatin1String("*");
        ascii = EsAscii(t);
        if (ascii) {
            baja = t;
            for (QChar& c : baja) c = QChar(BajaAscii(c.unicode()));
        }
    }
};

// A field of the entry equals the QSO's key as texts compare without regard
// to case; between ASCII texts that is their lowered forms being equal.
bool Igual(const Campo& campo, const Clave& clave) {
    if (campo.nulo) return false;
    if (campo.ascii && clave.ascii) {
        if (campo.baja.size() != clave.t.size()) return false;
        for (qsizetype i = 0; i < clave.t.size(); ++i)
            if (campo.baja[i].unicode() != BajaAscii(clave.t[i].unicode())) return false;
        return true;
    }
    return campo.t.compare(clave.t, Qt::CaseInsensitive) == 0;
}

qint64 Numero(const QString& t) {
    double d = 0;
    return EsNumero(t, &d) ? qint64(std::llround(d)) : 0;
}

qint64 Numero(const Campo& c) {
    return c.nulo ? 0 : Numero(c.t);
}

// The fields of an entry, as bits of the criteria.
enum CampoEntrada { E = 1, P = 2, D = 4, V = 8, B = 16 };
struct Criterio {
    int iguales;  // fields equal to the QSO's keys (V: province, or number part with `numero`)
    int todos;    // fields that hold "*"
    bool numero = false;
};
// The offers of the fixed points, then those of the reference points.
constexpr Criterio kFijos[] = {
    {B, P | D | V | E}, {V, P | D | B}, {V, P | D | B, true}, {V | B, P | D}, {V | B, P | D, true},
    {D, P | V | B},     {D | B, P | V}, {P | B, D | V},       {P | V, B | D}, {P | V | B, D},
    {P | D, V | B},     {P | D | B, V}, {P, D | V | B},
};
constexpr Criterio kReferencias[] = {
    {P, D | V | B}, {P | D, V | B}, {P | B, D | V},     {P | D | B, V},
    {D, P | V | B}, {D | B, P | V}, {B, P | D | V | E}, {0, B | P | D | V | E},
};
constexpr int kCriterios = int(std::size(kFijos) + std::size(kReferencias));

// ASCII letters raised: a key as a search finds it. A text without
// lower-case letters is given back as it is; another is raised in `copia`.
QStringView Alta(QStringView t, QString& copia) {
    qsizetype i = 0;
    while (i < t.size() && !(t[i] >= u'a' && t[i] <= u'z')) ++i;
    if (i == t.size()) return t;
    copia = t.toString();
    for (; i < copia.size(); ++i)
        if (copia[i] >= u'a' && copia[i] <= u'z') copia[i] = QChar(copia[i].unicode() - u'a' + u'A');
    return copia;
}

// The keys of a search, found by a view of the QSO's text.
struct HashClave {
    using is_transparent = void;
    size_t operator()(QStringView t) const { return qHash(t); }
};

// Some entries of a list by the text of one of their fields, each list in
// the entries' order. An ASCII field is found by its key; a field with other
// characters may equal an ASCII key without regard to case (the Kelvin sign
// and "k"), so those entries are always compared.
struct Busqueda {
    std::unordered_map<QString, std::vector<int>, HashClave, std::equal_to<>> porClave;
    std::vector<int> otras;
    void Anade(int i, const Campo& c) {
        if (c.nulo) return;
        if (c.ascii) {
            QString copia;
            porClave[Alta(c.t, copia).toString()].push_back(i);
        } else {
            otras.push_back(i);
        }
    }
    // The entries whose field equals an ASCII key.
    const std::vector<int>& Con(QStringView clave) const {
        static const std::vector<int> kNinguna;
        // A field of few keys (most are "*") is compared rather than hashed.
        if (porClave.size() <= 4) {
            for (const auto& [k, entradas] : porClave)
                if (IgualAlta(k, clave)) return entradas;
            return kNinguna;
        }
        QString copia;
        const auto it = porClave.find(Alta(clave, copia));
        return it == porClave.end() ? kNinguna : it->second;
    }
    // A raised key and an ASCII text, equal once the text's letters are raised.
    static bool IgualAlta(const QString& alta, QStringView t) {
        if (alta.size() != t.size()) return false;
        for (qsizetype i = 0; i < t.size(); ++i) {
            char16_t c = t[i].unicode();
            if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
            if (alta[i].unicode() != c) return false;
        }
        return true;
    }
    // The first of the entries found with the key, and of the others, that
    // `cumple` accepts, in the entries' order; -1 when none.
    template <class F>
    int Primera(const std::vector<int>& halladas, F&& cumple) const {
        size_t i = 0, j = 0;
        while (i < halladas.size() || j < otras.size()) {
            const int k = j == otras.size() || (i < halladas.size() && halladas[i] < otras[j]) ? halladas[i++]
                                                                                               : otras[j++];
            if (cumple(k)) return k;
        }
        return -1;
    }
};

// The field a criterion's entries are searched by: the first it needs equal.
enum class CampoClave { Ninguno, Prefijo, Distrito, Provincia, Numero, Banda };
CampoClave ClaveDe(const Criterio& c) {
    if (c.iguales & P) return CampoClave::Prefijo;
    if (c.iguales & D) return CampoClave::Distrito;
    if (c.iguales & V) return c.numero ? CampoClave::Numero : CampoClave::Provincia;
    if (c.iguales & B) return CampoClave::Banda;
    return CampoClave::Ninguno;
}

}  // namespace

struct PuntuacionConcurso::ListaEspeciales {
    struct Entrada {
        Campo estacion, prefijo, distrito, provincia, banda, puntosRef;
        Campo puntos;
        qint64 valorPuntos = 0, valorPuntosRef = 0;
    };
    std::vector<Entrada> filas;
    // The station entries, and for each criterion (the fixed ones, then the
    // reference ones) the entries that its "*" fields and its kind of points
    // allow, in their order: what is left to compare is the QSO's keys.
    std::vector<int> estaciones;
    std::vector<int> candidatos[kCriterios];
    // The same by the station, and every entry by each field that some
    // criterion needs equal, with the criteria it is a candidate of (bit k).
    Busqueda porEstacion;
    Busqueda porCampo[6];
    std::vector<quint32> criterios;
    // No entry has a field with other characters than ASCII.
    bool todasAscii = true;
    // Every entry that a criterion compares by prefix holds "*" there (or
    // Null): a QSO prefix other than "*" equals none of them.
    bool prefijosEstrella = true;
    // The highest offer by what the searches of each field found, and
    // whether the reference points were offered.
    using Halladas = std::pair<std::array<const std::vector<int>*, 6>, bool>;
    mutable std::map<Halladas, qint64> ofertas;

    static const Criterio& De(int k) {
        return k < int(std::size(kFijos)) ? kFijos[k] : kReferencias[k - std::size(kFijos)];
    }
    static const Campo* CampoDe(const Entrada& e, CampoClave c) {
        switch (c) {
            case CampoClave::Prefijo:
                return &e.prefijo;
            case CampoClave::Distrito:
                return &e.distrito;
            case CampoClave::Provincia:
            case CampoClave::Numero:
                return &e.provincia;
            case CampoClave::Banda:
                return &e.banda;
            case CampoClave::Ninguno:
                break;
        }
        return nullptr;
    }

    void Prepara() {
        static_assert(kCriterios <= 32);
        criterios.assign(filas.size(), 0);
        for (int i = 0; i < int(filas.size()); ++i) {
            Entrada& e = filas[size_t(i)];
            e.valorPuntos = Numero(e.puntos);
            e.valorPuntosRef = Numero(e.puntosRef);
            if (e.puntosRef.todos) {
                estaciones.push_back(i);
                porEstacion.Anade(i, e.estacion);
            }
            for (int k = 0; k < kCriterios; ++k) {
                const bool referencia = k >= int(std::size(kFijos));
                const Criterio& c = De(k);
                if (referencia ? (e.puntos.nulo || e.valorPuntos != 0) : !e.puntosRef.todos) continue;
                if ((c.todos & E) && !e.estacion.todos) continue;
                if ((c.todos & P) && !e.prefijo.todos) continue;
                if ((c.todos & D) && !e.distrito.todos) continue;
                if ((c.todos & V) && !e.provincia.todos) continue;
                if ((c.todos & B) && !e.banda.todos) continue;
                candidatos[k].push_back(i);
                criterios[size_t(i)] |= quint32(1) << k;
            }
            if (criterios[size_t(i)] == 0) continue;
            for (CampoClave c : {CampoClave::Prefijo, CampoClave::Distrito, CampoClave::Provincia,
                                 CampoClave::Numero, CampoClave::Banda})
                porCampo[int(c)].Anade(i, *CampoDe(e, c));
        }
        for (const Busqueda& b : porCampo) todasAscii = todasAscii && b.otras.empty();
        const Busqueda& prefijos = porCampo[int(CampoClave::Prefijo)];
        prefijosEstrella = prefijos.otras.empty();
        for (const auto& [k, entradas] : prefijos.porClave)
            prefijosEstrella = prefijosEstrella && k == QLatin1String("*");
    }
};

void PuntuacionConcurso::RetieneListaEspeciales(bool retener) {
    retieneEspeciales_ = retener;
    especiales_.reset();
    opcionesPase_.fill(-1);
    ajusteLeido_.fill(false);
    for (QString& a : ajustesPase_) a.clear();
    propiaPase_.reset();
    seguidaPase_ = false;
    reglasPase_ = false;
    for (auto& l : listas_) l.clear();
}

bool PuntuacionConcurso::ObtienePuntosListaEspeciales(BloqueQsoConcurso& b) {
    if (!c_.Concursos) return false;
    if (!especiales_) {
        const QString sql = QStringLiteral(
            "SELECT Estacion, Prefijo, Distrito, Provincia, Banda, PuntosRef, Puntos FROM ListaEspeciales "
            "WHERE "
            "NumeroOrden = ? ORDER BY rowid");
        if (c_.SentenciaSql) *c_.SentenciaSql = sql;
        auto leidas = std::make_shared<ListaEspeciales>();
        auto rs = c_.Concursos->openRecordset(sql, db::RecordsetType::Snapshot, {NumeroConcurso()});
        for (; !rs->eof(); rs->moveNext())
            leidas->filas.push_back({rs->value(0), rs->value(1), rs->value(2), rs->value(3), rs->value(4),
                                     rs->value(5), rs->value(6)});
        rs.reset();
        leidas->Prepara();
        especiales_ = std::move(leidas);
    }
    // Outside a pass the entries are read afresh at the next QSO.
    const std::shared_ptr<const ListaEspeciales> lista = especiales_;
    if (!retieneEspeciales_) especiales_.reset();
    const std::vector<ListaEspeciales::Entrada>& filas = lista->filas;
    if (filas.empty()) return false;

    QString estacion = b.Indicativo, barra;
    paises::SeparaIndicativoBarra(estacion, barra);
    const Clave cEstacion(estacion), cBanda(b.Banda);

    // Each field of an entry is compared with the QSO's key once: bit k of
    // the low byte says it was, bit k of the high byte that it is equal.
    enum { kPrefijo = 1, kDistrito = 2, kProvincia = 4, kNumero = 8, kBanda = 16 };
    QVarLengthArray<quint16, 64> comparados(qsizetype(filas.size()), 0);
    auto igual = [&](int i, int bit, const Campo& campo, const Clave& clave) {
        quint16& m = comparados[i];
        if (!(m & bit)) {
            m |= quint16(bit);
            if (Igual(campo, clave)) m |= quint16(bit << 8);
        }
        return ((m >> 8) & bit) != 0;
    };

    // Station entries: the QSO's band first, then any band.
    auto esEstacion = [&](int i) { return Igual(filas[size_t(i)].estacion, cEstacion); };
    auto enBanda = [&](int i) { return esEstacion(i) && igual(i, kBanda, filas[size_t(i)].banda, cBanda); };
    int hallada = -1;
    if (cEstacion.ascii) {
        const std::vector<int>& suyas = lista->porEstacion.Con(cEstacion.t);
        hallada = lista->porEstacion.Primera(suyas, enBanda);
        if (hallada < 0) hallada = lista->porEstacion.Primera(suyas, esEstacion);
    } else {
        for (int i : lista->estaciones)
            if (enBanda(i)) {
                hallada = i;
                break;
            }
        if (hallada < 0)
            for (int i : lista->estaciones)
                if (esEstacion(i)) {
                    hallada = i;
                    break;
                }
    }
    if (hallada >= 0) {
        b.PuntosRecibidos = QString::number(filas[size_t(hallada)].valorPuntos);
        return true;
    }

    // The prefix, when an entry may equal it: a prefix is a leading part of
    // the callsign (a countries row's, folded alike, or its first
    // character), so without a "*" in the callsign it is no "*", and an empty
    // one compares as it would.
    const std::shared_ptr<const paises::IndicePaises> paises = c_.Paises ? c_.Paises() : nullptr;
    QString prefijo, distrito, sinUso;
    if (!lista->prefijosEstrella || b.Indicativo.contains(QLatin1Char('*')))
        ObtienePrefijoIndicativo(paises.get(), b.Indicativo, prefijo);
    if (paises) paises::ObtienePrefijoConcurso(*paises, b.Indicativo, sinUso, distrito);
    // The reference cut as SeparaProvinciaNumero cuts it, without copies.
    const QString& literal = b.LiteralRecibido;
    QStringView provincia = literal, numero;
    if (literal.startsWith(QLatin1Char('-'))) {
        provincia = u"-";
        numero = literal;
    } else if (const qsizetype i = literal.indexOf(QLatin1Char('-')); i >= 0) {
        provincia = provincia.left(i);
        numero = QStringView(literal).mid(i);
    }
    const Clave cPrefijo(prefijo), cDistrito(distrito), cProvincia(provincia), cNumero(numero);

    // The QSO's keys as the searches find them, each looked up once; a key
    // with other characters is compared with every entry.
    const Clave* claves[] = {nullptr, &cPrefijo, &cDistrito, &cProvincia, &cNumero, &cBanda};
    const std::vector<int>* halladas[6] = {};
    // The first of `todas` that `cumple` accepts, through the search by
    // `campo` when the key allows it.
    auto primera = [&](const std::vector<int>& todas, CampoClave campo, auto&& cumple) -> int {
        const int c = int(campo);
        const Clave* clave = claves[c];
        if (clave && clave->ascii) {
            if (!halladas[c]) halladas[c] = &lista->porCampo[c].Con(clave->t);
            return lista->porCampo[c].Primera(*halladas[c], cumple);
        }
        for (int i : todas)
            if (cumple(i)) return i;
        return -1;
    };

    // The highest offer: the first entry of each criterion offers its points.
    auto cumple = [&](int i, const Criterio& k) {
        const ListaEspeciales::Entrada& e = filas[size_t(i)];
        if ((k.iguales & P) && !igual(i, kPrefijo, e.prefijo, cPrefijo)) return false;
        if ((k.iguales & D) && !igual(i, kDistrito, e.distrito, cDistrito)) return false;
        if ((k.iguales & V) && !(k.numero ? igual(i, kNumero, e.provincia, cNumero)
                                          : igual(i, kProvincia, e.provincia, cProvincia)))
            return false;
        if ((k.iguales & B) && !igual(i, kBanda, e.banda, cBanda)) return false;
        return true;
    };
    const bool referencias = !provincia.isEmpty() && !provincia.startsWith(QLatin1Char('-'));
    auto ofertas = [&] {
        qint64 mejor = 0;
        auto oferta = [&](int criterio, bool referencia) {
            if (lista->candidatos[criterio].empty()) return;
            const Criterio& k = ListaEspeciales::De(criterio);
            const quint32 bit = quint32(1) << criterio;
            const int i = primera(lista->candidatos[criterio], ClaveDe(k),
                                  [&](int x) { return (lista->criterios[size_t(x)] & bit) && cumple(x, k); });
            if (i < 0) return;
            const ListaEspeciales::Entrada& e = filas[size_t(i)];
            mejor = std::max(mejor, referencia ? e.valorPuntosRef : e.valorPuntos);
        };
        int criterio = 0;
        for (; criterio < int(std::size(kFijos)); ++criterio) oferta(criterio, false);
        if (referencias)
            for (; criterio < kCriterios; ++criterio) oferta(criterio, true);
        return mejor;
    };
    // With ASCII keys and entries, which entries equal the QSO in each field
    // is what its searches found: QSOs that found the same get the same offer.
    bool porHalladas = lista->todasAscii;
    for (int c = 1; c < 6 && porHalladas; ++c) porHalladas = claves[c]->ascii;
    qint64 mejor = 0;
    if (porHalladas) {
        ListaEspeciales::Halladas llave{{}, referencias};
        for (int c = 1; c < 6; ++c) {
            if (!halladas[c]) halladas[c] = &lista->porCampo[c].Con(claves[c]->t);
            llave.first[size_t(c)] = halladas[c];
        }
        if (const auto it = lista->ofertas.find(llave); it != lista->ofertas.end()) {
            mejor = it->second;
        } else {
            mejor = ofertas();
            lista->ofertas.emplace(llave, mejor);
        }
    } else {
        mejor = ofertas();
    }
    if (mejor <= 0) return false;
    b.PuntosRecibidos = QString::number(mejor);
    return true;
}

// ---------------------------------------------------------------------------
// Contest-name point rules.

void PuntuacionConcurso::CalculaPuntosDie(BloqueQsoConcurso& b, qint64 limite, bool decidido) {
    // Without a deciding entry the points start again from 0, so that scoring
    // the line twice does not add the bonus twice.
    qint64 puntos = decidido ? Numero(b.PuntosRecibidos) : 0;
    qint64 cuenta = 0;
    CalculaMultPrefijoDie(b, limite, cuenta);
    if (cuenta == 1) puntos += 3;
    QString letras, numero;
    SeparaLetrasNumero(b.LiteralRecibido, letras, numero);
    if ((letras == QLatin1String("D") || letras == QLatin1String("E")) && numero.size() >= 4)
        puntos += 5;
    else if (!letras.isEmpty() && numero.size() == 3)
        puntos += 8;
    b.PuntosRecibidos = QString::number(puntos == 0 ? 1 : puntos);
}

namespace {

// The contest-name point rules, in the order they are tried.
enum ReglaPuntos {
    kRsgbIota,
    kDlDxRtty,
    kIaru,
    kAniversario,
    kNeqp,
    kCqVhf,
    kArrlVhfSep,
    kArrlVhfJan,
    kArrlVhfAug,
    kArrl10,
    kUbaDx,
    kUbaSpring,
    kRsgb160,
    kSchCw,
    kEsOpen,
    kWpxRttyMm,
    kSmr,
    kSeanet,
    kGacw,
    kSantoAngel,
    kA1aClub,
    kUrsRtty,
    kReglasPuntos
};

}  // namespace

PuntuacionConcurso::ReglasNombre PuntuacionConcurso::ReglasNombre::De(const QString& nombre) {
    auto es = [&](const char* n) { return nombre == QLatin1String(n); };
    auto como = [&](const char16_t* patron) { return CoincideNombre(nombre, QStringView(patron)); };
    ReglasNombre r;
    r.nombre = nombre;
    r.sinMultJa = es("KCJ CW");
    r.multCero = es("CNFM") || nombre.contains(QLatin1String("50RS-VHF"));
    r.dme = nombre == QStringLiteral("DME (MUNICIPIOS ESPAÑOLES)");
    r.cqSaSsb = es("CQ SA SSB");
    r.eaQrp = es("EA-QRP SSB") || es("EA-QRP CW");
    r.die = es("CONCURSO DIE");
    r.a1a = nombre.contains(QLatin1String("A1A CLUB"));
    r.vge = es("VGE SPRINT");
    r.dce = como(u"SPRINT DCE 1.0*");
    r.cq160 = como(u"CQ-160-*");
    r.otrosCuadro = como(u"CQ-VHF*") || como(u"ARRL-VHF*");
    r.rsgbIota = es("RSGB-IOTA");
    r.cqWwRtty = es("CQ-WW-RTTY");

    for (const char* n : {"MEMORIAL MARCONI 50 MHZ CW", "COMBINADO DE MARZO", "COMARCAS CATALANAS",
                          "COSTA DEL SOL", "S.SADURNI CAPITAL DEL CAVA-SSB", "MEDITERRANEO", "ATLANTICO"})
        r.sinCuadros = r.sinCuadros || es(n);
    r.cuadrosPorBanda = es("PZK SUMMER V-U-SHF") || es("NACIONAL DE V-U-SHF");
    r.tarrega = es("CIUTAT DE TARREGA VHF");
    r.comarcas = es("COMARCAS CATALANAS");
    r.cordoba = como(u"CORDOBA PATRIMONIO*");
    r.bartg = es("BARTG-RTTY (SPRING)") || es("BARTG-SPRINT");
    r.laPalma = es("LA PALMA ISLA BONITA VHF");
    r.kcc9 = es("9KCC 15M");
    r.okDx = como(u"OK DX RTTY*");
    r.cqM = como(u"CQ-M*");
    r.seanet = es("SEANET");
    r.allAsian = como(u"ALL ASIAN DX*");
    r.ubaDx = como(u"UBA-DX*");

    r.pzk = es("PZK SUMMER V-U-SHF");
    r.cnfm = es("CNFM");
    r.wpxRtty = es("CQ-WPX-RTTY");

    const bool coinciden[kReglasPuntos] = {
        es("RSGB-IOTA"),
        es("DL-DX-RTTY"),
        como(u"IARU*"),
        como(u"*ANIVERSARIO OlmaCB*"),
        como(u"NEQP*"),
        como(u"CQ-VHF*"),
        como(u"ARRL-VHF-SEP*") || como(u"ARRL-VHF-JUN*"),
        como(u"ARRL-VHF-JAN*"),
        como(u"ARRL-VHF-AUG*") || como(u"ARRL-UHF-JUN*"),
        como(u"ARRL-10*"),
        como(u"UBA-DX*"),
        como(u"UBA SPRING*"),
        es("RSGB-160"),
        como(u"SCH CW*"),
        es("ES OPEN HF"),
        es("CQ-WPX-RTTY"),
        como(u"SMR-*"),
        es("SEANET"),
        es("GACW WWSA CW"),
        como(u"DIPLOMA SANTO ANGEL HF*"),
        como(u"*A1A CLUB*"),
        como(u"*URS RTTY*"),
    };
    for (int i = 0; i < kReglasPuntos; ++i)
        if (coinciden[i]) r.reglasPuntos.push_back(i);
    return r;
}

bool PuntuacionConcurso::ReglasPuntosConcurso(BloqueQsoConcurso& b, qint64 limite, const ReglasNombre& r) {
    using C = IndiceEdicion::Clave;
    if (r.reglasPuntos.empty()) return false;
    const EstacionPropia& propia = Propia();
    auto pon = [&b](const char* puntos) {
        b.PuntosRecibidos = QLatin1String(puntos);
        return true;
    };
    const QString& banda = b.Banda;
    const QString& modo = b.Modo;
    auto bandaEs = [&](const char* x) { return banda == QLatin1String(x); };
    auto modoEs = [&](const char* x) { return modo == QLatin1String(x); };
    auto smr = [&] {
        const bool suyo = CoincideNombre(b.Dxcc, u"EA*");
        if (CoincideNombre(propia.Dxcc, u"EA*") && suyo) return pon("2");
        return pon(suyo ? "3" : "1");
    };

    // The first rule whose name matches and whose other conditions hold.
    for (const int regla : r.reglasPuntos) {
        switch (regla) {
            case kRsgbIota: {
                const QString& l = b.LiteralRecibido;
                return pon(l != QLatin1String("-") && !l.isEmpty() && l != b.LiteralEnviado ? "15" : "3");
            }
            case kDlDxRtty:
                if (b.Dxcc != QLatin1String("DL")) return pon("0");
                return pon(propia.Continente == QLatin1String("EU") ? "13" : "20");
            case kIaru:
                if (b.LiteralRecibido == b.LiteralEnviado || !EsNumero(b.LiteralRecibido)) return pon("1");
                return pon(b.Continente == propia.Continente ? "3" : "5");
            case kAniversario: {
                const QString club = AjusteNombrado(AjusteEstacionClubAniversario).trimmed();
                if (!club.isEmpty() && b.Indicativo == club) return pon("10");
                const QStringList socios =
                    AjusteNombrado(AjusteSociosClubAniversario).split(QLatin1Char(','));
                for (const QString& s : socios)
                    if (!s.trimmed().isEmpty() && b.Indicativo == s.trimmed()) return pon("5");
                return pon(CoincideNombre(b.Dxcc, u"EA*") ? "4" : "3");
            }
            case kNeqp:
                return pon(modoEs("CW") ? "2" : modoEs("SSB") ? "1" : "0");
            case kCqVhf:
                return pon(bandaEs("144") ? "1" : bandaEs("50") ? "2" : "0");
            case kArrlVhfSep:
                return pon(bandaEs("50") || bandaEs("144") ? "1"
                           : bandaEs("432")                ? "2"
                           : bandaEs("1296")               ? "3"
                                                           : "4");
            case kArrlVhfJan:
                return pon(bandaEs("50") || bandaEs("144") ? "1"
                           : bandaEs("432")                ? "2"
                           : bandaEs("1296")               ? "4"
                                                           : "8");
            case kArrlVhfAug:
                return pon(bandaEs("432") ? "3" : bandaEs("1296") ? "6" : "12");
            case kArrl10:
                if (CoincideNombre(b.Indicativo, u"*/N") || CoincideNombre(b.Indicativo, u"*/T"))
                    return pon("8");
                return pon(modoEs("SSB") ? "2" : modoEs("CW") ? "4" : "0");
            case kUbaDx: {
                if (b.Dxcc == QLatin1String("ON")) return pon("10");
                const bool ue =
                    c_.PrefijosUnionEuropea && EsPaisUnionEuropea(*c_.PrefijosUnionEuropea, b.Dxcc);
                return pon(ue ? "3" : "1");
            }
            case kUbaSpring:
                return pon(b.Dxcc == QLatin1String("ON") ? "3" : "0");
            case kRsgb160:
                if (b.Dxcc != QLatin1String("G")) break;
                SigueEdicion();
                return pon(indice_.Hay(C::LiteralEntero, limite, b.LiteralRecibido) ? "3" : "5");
            case kSchCw:
                return pon(b.LiteralRecibido == QLatin1String("NM") ? "1" : "5");
            case kEsOpen:
                return pon(modoEs("CW") ? "2" : "1");
            case kWpxRttyMm:
                if (!CoincideNombre(b.Indicativo, u"*/MM")) break;
                if (bandaEs("7") || bandaEs("3.5")) return pon("4");
                return pon(bandaEs("14") || bandaEs("21") || bandaEs("28") ? "2" : "1");
            case kSmr:
                return smr();
            case kSeanet: {
                // A first QSO with the station on the band, phone modes counting as one.
                SigueEdicion();
                auto hay = [&](QStringView m) {
                    return indice_.Hay(C::IndicativoBandaModo, limite, b.Indicativo, banda, m);
                };
                bool antes = false;
                if (modoEs("SSB") || modoEs("FM"))
                    antes = hay(u"SSB") || hay(u"FM");
                else if (modoEs("CW"))
                    antes = hay(u"CW");
                else
                    antes = indice_.Hay(C::IndicativoBanda, limite, b.Indicativo, banda);
                return pon(antes ? "0" : "10");
            }
            case kGacw:
                if (b.Continente != QLatin1String("SA") || propia.Continente == QLatin1String("SA")) break;
                return pon("6");
            case kSantoAngel:
                if (!CoincideNombre(b.Indicativo, u"EH*") && !CoincideNombre(b.Indicativo, u"EG*")) break;
                return pon(modoEs("CW") ? "10" : "5");
            case kA1aClub:
                return pon(EsNumero(b.LiteralRecibido) ? "5" : "1");
            case kUrsRtty:
                return smr();
        }
    }
    return false;
}

bool PuntuacionConcurso::CalculaPuntosWpxRttyMismoPais(BloqueQsoConcurso& b, const ReglasNombre& r) {
    if (!r.wpxRtty) return false;
    b.PuntosRecibidos = b.Banda == QLatin1String("7") || b.Banda == QLatin1String("3.5")
                            ? QStringLiteral("2")
                            : QStringLiteral("1");
    return true;
}

}  // namespace bv::concursos
