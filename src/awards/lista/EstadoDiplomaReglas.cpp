// The status rules after the count of entities: the runs of QSOs and bands
// per entity, the needed counts of the other kinds and of bands, the
// stations, the obligatory items. Each rule that applies adds its line.

#include <QHash>
#include <QSet>
#include <vector>

#include "awards/nucleo/DiplomaCargado.h"
#include "awards/lista/EstadoDiploma.h"
#include "awards/lista/RegistroLista.h"

namespace bv::diplomas {

namespace {

// This text is matched literally by EvaluaEstadoLista; a failing line in any other wording would
// leave the whole list marked as conforming.
QString Veredicto(bool conforme) {
    return conforme ? QStringLiteral(":Conforme") : QStringLiteral(":NO Conforme");
}

// The station lines put a space after the colon, which is why EvaluaEstadoLista tests for two
// endings.
QString VeredictoEstaciones(bool conforme) {
    return conforme ? QStringLiteral(": Conforme") : QStringLiteral(": NO Conforme");
}

QString N(qint64 n) {
    return QString::number(n);
}

// The fields the rules read, trimmed once.
struct Linea {
    QString Entidad, Banda, Dxcc, Prefijo, Provincia, Poblacion, LiteralRecibido, Cuadricula, IndicativoBase;
    qint64 NumeroQso = 0;
};

// Parses every list line once, so that the rules can go over the same data without reading the
// text again. The order of the lines is kept, since the rules on runs depend on it.
std::vector<Linea> LeeLineas(const QStringList& lineas) {
    std::vector<Linea> salida;
    salida.reserve(size_t(lineas.size()));
    RegistroLista r;
    for (const QString& t : lineas) {
        LeeLineaLista(r, t);
        // The values must follow the order in which Linea declares its fields. All but the last
        // are strings, so two swapped ones would still compile. A QSO number that does not parse
        // becomes 0.
        salida.push_back({r.Entidad.trimmed(), r.Banda.trimmed(), r.Dxcc.trimmed(), r.Prefijo.trimmed(),
                          r.Provincia.trimmed(), r.Poblacion.trimmed(), r.LiteralRecibido.trimmed(),
                          r.Cuadricula.trimmed(), r.IndicativoBase.trimmed(),
                          r.NumeroQso.trimmed().toLongLong()});
    }
    return salida;
}

// Rule 2. For "ESPAÑA-HF" the districts EA6 and EA9 need five QSOs each and
// are counted apart; that award gets two lines of information.
QString ReglaQsosEntidad(const std::vector<Linea>& l, const ValoresCriterio& v, const DiplomaCargado& d) {
    const bool espana = d.Titulo == QStringLiteral("ESPAÑA-HF");
    // The two districts are special under this one title only; for other awards they are judged
    // like the rest.
    auto especial = [&](const QString& k) {
        return espana && (k == QLatin1String("EA6") || k == QLatin1String("EA9"));
    };
    QString actual = l.empty() ? QString() : l.front().Entidad;
    qint64 normal = 0, aparte = 0, cumplen = 0, cumplenAparte = 0;
    // Closes the run of `actual`, so it must be called before `actual` moves to the next entity.
    // Special districts raise both totals, and the difference taken later leaves the ordinary
    // ones. With a need of 2, two EA1 lines and five EA6 lines give cumplen 2 and cumplenAparte 1,
    // hence 1 ordinary entity.
    auto juzga = [&] {
        if (especial(actual)) {
            if (aparte >= 5) {
                ++cumplen;
                ++cumplenAparte;
            }
        } else if (normal >= v.QsosPorEntidad) {
            ++cumplen;
        }
    };
    for (const Linea& x : l) {
        if (x.Entidad == actual) {
            if (especial(actual))
                ++aparte;
            else
                ++normal;
        } else {
            juzga();
            // The line that opens a new run is already its first QSO, so both counters restart at
            // 1. Only the one that suits the entity goes on growing.
            normal = 1;
            aparte = 1;
            actual = x.Entidad;
        }
    }
    // The last run has no following entity to close it, so it is judged here. For an empty list
    // the counters are 0 and nothing is counted.
    juzga();
    const qint64 entidades = cumplen - cumplenAparte;
    const QString cabeza = v.TextoVerificados + N(entidades) + u' ' + d.Criterio + QStringLiteral(" con ");
    // These two lines carry no verdict, so for this award the rule cannot make the list fail.
    if (espana)
        return cabeza + N(v.QsosPorEntidad) + QStringLiteral(" QSOS por ") + v.NombreEntidad + u'\n' +
               v.TextoVerificados + N(cumplenAparte) + u' ' + d.Criterio + QStringLiteral(" con ") +
               N(aparte) + QStringLiteral(" QSOS por ") + v.NombreEntidad + u'\n';
    return cabeza + N(normal) + QStringLiteral(" QSOS por ") + v.NombreEntidad + QStringLiteral(" de ") +
           N(v.QsosPorEntidad) + QStringLiteral(" necesarios") +
           Veredicto(entidades >= v.EntidadesNecesarias) + u'\n';
}

// Rule 3: distinct bands in a run (the list keeps an entity's bands adjacent).
QString ReglaBandasEntidad(const std::vector<Linea>& l, const ValoresCriterio& v, const DiplomaCargado& d) {
    QString actual = l.empty() ? QString() : l.front().Entidad;
    QString anterior = l.empty() ? QString() : l.front().Banda;
    // The count starts at 1 because the first line's band is already held in `anterior`. For one
    // entity, the bands 20, 20, 40 give 2, while 20, 40, 20 would give 3, hence the need for
    // adjacent bands. The caller runs this rule only for a need of 2 or more, so an empty list
    // meets nothing.
    qint64 bandas = 1, cumplen = 0;
    for (const Linea& x : l) {
        if (x.Entidad == actual) {
            if (x.Banda != anterior) {
                anterior = x.Banda;
                ++bandas;
            }
        } else {
            actual = x.Entidad;
            anterior = x.Banda;
            if (bandas >= v.BandasPorEntidad) ++cumplen;
            // The line that changes the entity also brings the first band of the new run. The
            // finished run has to be compared before this reset.
            bandas = 1;
        }
    }
    // Judges the last run, which the loop leaves open.
    if (bandas >= v.BandasPorEntidad) ++cumplen;
    return v.TextoVerificados + N(cumplen) + u' ' + d.Criterio + QStringLiteral(" con ") + N(bandas) +
           QStringLiteral(" Bandas por ") + v.NombreEntidad + QStringLiteral(" de ") + N(v.BandasPorEntidad) +
           QStringLiteral(" necesarias para ") + N(v.EntidadesNecesarias) +
           QStringLiteral(" Entidades necesarias") + Veredicto(cumplen >= v.EntidadesNecesarias) + u'\n';
}

// Rule 4: QSOs of each entity and band group.
QString ReglaQsosBanda(const std::vector<Linea>& l, const ValoresCriterio& v, const DiplomaCargado& d) {
    QString actual = l.empty() ? QString() : l.front().Entidad;
    QString anterior = l.empty() ? QString() : l.front().Banda;
    qint64 qsos = 0, cumplen = 0;
    for (const Linea& x : l) {
        // A change of either entity or band closes the group. With a need of 2, the lines EA1/20,
        // EA1/20, EA1/40 form groups of 2 and 1, and only the first counts.
        if (x.Entidad == actual && x.Banda == anterior) {
            ++qsos;
        } else {
            if (qsos >= v.QsosPorBandaEntidad) ++cumplen;
            anterior = x.Banda;
            actual = x.Entidad;
            qsos = 1;
        }
    }
    // The last group is closed here, as no later line does it.
    if (qsos >= v.QsosPorBandaEntidad) ++cumplen;
    return v.TextoVerificados + N(cumplen) + u' ' + d.Criterio + QStringLiteral(" con ") + N(qsos) +
           QStringLiteral(" QSOS por banda") + QStringLiteral(" de ") + N(v.QsosPorBandaEntidad) +
           QStringLiteral(" necesarios") + Veredicto(cumplen >= v.EntidadesNecesarias) + u'\n';
}

// Counts the different values of one field over the whole list, wherever they stand, so this needs
// no sorting. Blank fields are left out: EA1, blank, EA2, EA1 gives 2.
qint64 Distintos(const std::vector<Linea>& l, QString Linea::*campo) {
    QSet<QString> vistos;
    for (const Linea& x : l)
        if (!(x.*campo).isEmpty()) vistos.insert(x.*campo);
    return vistos.size();
}

// One row per kind of entity that an award may require besides its own. `necesarios` is an index,
// not a count, and must agree with the order in which AsignaValoresCriterio fills the array.
struct Cuenta {
    const char* criterio;  // the award's own criterion writes no line
    int necesarios;        // member of NecesariosPorCriterio
    QString Linea::*campo;
    const char* apertura;
    const char* clase;
    const char* cierre;
};

// Rules 5 to 9 and 11; NecesariosPorCriterio runs countries, districts,
// provinces, municipalities, squares, references, stations.
const Cuenta kCuentas[] = {
    {"Provincias", 2, &Linea::Provincia, ".- Verificadas ", " Provincias ", " necesarias"},
    {"Paises", 0, &Linea::Dxcc, ".- Verificados ", " Paises ", " necesarios"},
    {"Municipios", 3, &Linea::Poblacion, ".- Verificados ", " Municipios ", " necesarios"},
    {"Referencias", 5, &Linea::LiteralRecibido, ".- Verificadas ", " Referencias ", " necesarias"},
    {"Cuadrículas", 4, &Linea::Cuadricula, ".- Verificadas ", " Cuadriculas ", " necesarias"},
    {"Distritos", 1, &Linea::Prefijo, ".- Verificados ", " Distritos ", " necesarios"},
};

// The pieces bring their own spaces, and the verdict goes last before the line feed, where
// EvaluaEstadoLista looks for it. A count of 3 against 5 needed ends in ":NO Conforme"; 5 against
// 5 passes.
QString LineaCuenta(const char* apertura, qint64 cuenta, const char* clase, qint64 necesarios,
                    const char* cierre) {
    return QString::fromUtf8(apertura) + N(cuenta) + QString::fromUtf8(clase) + QStringLiteral(" de ") +
           N(necesarios) + QString::fromUtf8(cierre) + Veredicto(cuenta >= necesarios) + u'\n';
}

// Rule 10, and the contacts line that stands in for the entities line of a
// station award with repeats.
void ReglaEstaciones(QStringList& salida, const std::vector<Linea>& l, const ValoresCriterio& v,
                     const DiplomaCargado& d, const EntradaEstado& entrada) {
    const qint32 necesarias = v.NecesariosPorCriterio[6];
    // With no stations required nothing is added, and the first line stays as it was.
    if (necesarias < 1) return;
    QHash<QString, int> porEstacion;
    for (const Linea& x : l)
        if (!x.IndicativoBase.isEmpty()) ++porEstacion[x.IndicativoBase];
    qint64 repetidas = 0;
    // Each callsign with more than one line adds 1, however many lines it has: A, A, A, B gives 1
    // repeated station.
    for (int n : porEstacion) repetidas += n > 1;
    const qint64 lineas = qint64(l.size());
    const QString repetidasTexto = QStringLiteral(", Estaciones repetidas ") + N(repetidas);
    // For an award on another criterion this adds a line. If repeats are allowed every list line
    // counts as a contact; otherwise each callsign counts once. Four lines from three stations are
    // 4 contacts in the first case and 3 stations in the second.
    if (d.Criterio != QLatin1String("Estaciones")) {
        // Without repeats the stations are the distinct callsigns.
        if (d.RepetirEstacion)
            salida << QStringLiteral(".- Verificados ") + N(lineas) + QStringLiteral(" Contactos ") +
                          QStringLiteral(" de ") + N(necesarias) + QStringLiteral(" necesarios") +
                          repetidasTexto + VeredictoEstaciones(lineas >= necesarias) + u'\n';
        else
            salida << QStringLiteral(".- Verificadas ") + N(porEstacion.size()) +
                          QStringLiteral(" Estaciones ") + QStringLiteral(" de ") + N(necesarias) +
                          QStringLiteral(" necesarias") +
                          VeredictoEstaciones(porEstacion.size() >= necesarias) + u'\n';
    } else if (d.RepetirEstacion && !salida.isEmpty()) {
        // Index 0 is the entities line written by EvaluaEstadoLista, and the contacts line
        // overwrites it. The needed number is shown as the text came in and trimmed only for the
        // comparison, where text that is not a number reads as 0. A station award without repeats
        // keeps its entities line.
        const QString caja = entrada.NumEntidadesEndoso;
        salida[0] = QStringLiteral(".- Verificados ") + N(lineas) + QStringLiteral(" Contactos ") +
                    QStringLiteral(" de ") + caja + QStringLiteral(" necesarios") + repetidasTexto +
                    VeredictoEstaciones(lineas >= caja.trimmed().toLongLong()) + u'\n';
    }
}

// Rules 13 to 19: each obligatory item found on some line.
void ReglasObligatorias(QStringList& salida, const std::vector<Linea>& l, const EntradaEstado& entrada) {
    const ObligatoriosDiploma& o = entrada.Obligatorios;
    // The towns of the list's QSOs, read once and only when asked for.
    QHash<qint64, QString> poblaciones;
    // The function is tested first because EntradaEstado leaves it empty by default, and calling
    // an empty std::function throws. Without it no town is known and no obligatory municipality is
    // found.
    if (!o.Municipios.isEmpty() && entrada.PoblacionesQsos) {
        QList<qint64> qsos;
        qsos.reserve(qsizetype(l.size()));
        for (const Linea& x : l) qsos << x.NumeroQso;
        poblaciones = entrada.PoblacionesQsos(qsos);
    }
    enum class Tipo { Campo, Pais, Referencia, Municipio };
    // Each row pairs a list of obligatory items with the way to match it. The municipality row has
    // no field, since its towns come from the lookup by QSO number; its `campo` must not be
    // dereferenced. The order of the rows is the order of the lines shown.
    const struct {
        const QStringList* items;
        Tipo tipo;
        QString Linea::*campo;
        const char *apertura, *clase, *cierre;
    } kinds[] = {
        {&o.Paises, Tipo::Pais, &Linea::Dxcc, ".- Verificados ", " Paises ", " Obligatorios"},
        {&o.Provincias, Tipo::Campo, &Linea::Provincia, ".- Verificadas ", " Provincia ", " Obligatorias"},
        {&o.Estaciones, Tipo::Campo, &Linea::IndicativoBase, ".- Verificadas ", " Estaciones ",
         " Obligatorias"},
        {&o.Referencias, Tipo::Referencia, &Linea::LiteralRecibido, ".- Verificadas ", " Referencias ",
         " Obligatorias"},
        {&o.Cuadriculas, Tipo::Campo, &Linea::Cuadricula, ".- Verificadas ", " Cuadriculas ",
         " Obligatorias"},
        {&o.Municipios, Tipo::Municipio, nullptr, ".- Verificados ", " Municipios ", " Obligatorios"},
        {&o.Distritos, Tipo::Campo, &Linea::Prefijo, ".- Verificados ", " Distritos ", " Obligatorios"},
    };
    for (const auto& k : kinds) {
        // A kind with no obligatory items writes no line.
        if (k.items->isEmpty()) continue;
        QSet<QString> hallados;
        for (const QString& item : *k.items) {
            // A country item is cut at its first hyphen and only the part before it is compared
            // with Dxcc: "281-España" looks for "281".
            const QString buscado = k.tipo == Tipo::Pais ? item.section(u'-', 0, 0) : item;
            for (const Linea& x : l) {
                QString valor = buscado;
                bool lleva = false;
                switch (k.tipo) {
                    case Tipo::Campo:
                    case Tipo::Pais:
                        lleva = x.*k.campo == buscado;
                        break;
                    case Tipo::Referencia: {
                        // The item lacks the part up to the first hyphen, so it is borrowed from
                        // the line under test: the item "012" against "ABC-012" builds "ABC-012"
                        // and matches. A line without a hyphen must equal the item itself.
                        const qsizetype guion = x.LiteralRecibido.indexOf(u'-');
                        if (guion >= 0) valor = x.LiteralRecibido.left(guion + 1) + item;
                        lleva = x.LiteralRecibido == valor;
                        break;
                    }
                    case Tipo::Municipio: {
                        // A QSO the table no longer holds carries no town.
                        const auto p = poblaciones.constFind(x.NumeroQso);
                        lleva = p != poblaciones.constEnd() && *p == item;
                        break;
                    }
                }
                if (!lleva) continue;
                // The first matching line settles the item, so further QSOs with the same value do
                // not raise the count.
                hallados.insert(valor.trimmed());
                break;
            }
        }
        // The need is the number of items listed, so the line passes only when the count of values
        // found reaches all of them.
        salida << LineaCuenta(k.apertura, hallados.size(), k.clase, k.items->size(), k.cierre);
    }
}

}  // namespace

// Parses the lines once and runs the rules in the order in which they are shown. `salida` should
// already hold the entities line, since the station rule may replace its first element.
void AnadeReglasDiploma(QStringList& salida, const QStringList& lineas, const ValoresCriterio& v,
                        const DiplomaCargado& d, const EntradaEstado& entrada) {
    const std::vector<Linea> l = LeeLineas(lineas);
    // These three rules are written only for a need of 2 or more; AsignaValoresCriterio turns an
    // unset count of 0 into 1, which keeps them out.
    if (v.QsosPorEntidad >= 2) salida << ReglaQsosEntidad(l, v, d);
    if (v.BandasPorEntidad >= 2) salida << ReglaBandasEntidad(l, v, d);
    if (v.QsosPorBandaEntidad >= 2) salida << ReglaQsosBanda(l, v, d);
    for (const Cuenta& c : kCuentas) {
        // The test stands before the `continue` below, so the station rule runs even when the
        // award's criterion is districts or no districts are needed.
        if (c.campo == &Linea::Prefijo)
            ReglaEstaciones(salida, l, v, d, entrada);  // rule 10 before districts
        const qint32 necesarios = v.NecesariosPorCriterio[size_t(c.necesarios)];
        // The award's own kind is already judged by the entities line, and a count of 0 or less
        // means nothing is required.
        if (d.Criterio == QString::fromUtf8(c.criterio) || necesarios <= 0) continue;
        salida << LineaCuenta(c.apertura, Distintos(l, c.campo), c.clase, necesarios, c.cierre);
    }
    // Bands are counted here over the whole list, unlike rule 3, which counts them inside each
    // entity.
    if (d.BandasNecesarias >= 2)
        salida << LineaCuenta(".- Verificadas ", Distintos(l, &Linea::Banda), " Bandas ", d.BandasNecesarias,
                              " necesarias");
    ReglasObligatorias(salida, l, entrada);
}

}  // namespace bv::diplomas
