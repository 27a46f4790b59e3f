#include "importers/RutinasImportacion.h"

#include <QDate>
#include <algorithm>

#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "countries/IndicePaises.h"
#include "platform/db/Database.h"

namespace bv::importadores {

namespace {

bool EsCifra(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool EsSeparadorFecha(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('-');
}

QString DosCifras(QString parte) {
    parte.truncate(2);
    if (parte.isEmpty()) return QStringLiteral("00");
    if (parte.size() == 1) parte.prepend(QLatin1Char('0'));
    return parte;
}

bool Busca(db::Recordset& tabla, const QString& clave) {
    tabla.seek(QStringLiteral("="), {clave});
    return !tabla.noMatch();
}

}  // namespace

void ConvierteHoraImportada(QString& hora) {
    if (hora.isEmpty()) {
        hora = QStringLiteral("00:00");
        return;
    }
    qsizetype cifras = 0;
    while (cifras < hora.size() && EsCifra(hora[cifras])) ++cifras;
    QString horas, minutos;
    qsizetype desde = 0;
    if (cifras == 3) {
        // h mm: a three-digit hour would be no time at all.
        horas = hora.left(1);
        minutos = hora.mid(1, 2);
    } else {
        horas = hora.left(std::min<qsizetype>(cifras, 2));
        // After two digits, or one that ends the text, the minutes start at
        // the third character; otherwise right after the first non-digit.
        desde = (horas.size() == 2 || hora.size() == horas.size()) ? 2 : horas.size() + 1;
        while (desde < hora.size() && !EsCifra(hora[desde])) ++desde;
        qsizetype fin = desde;
        while (fin < hora.size() && EsCifra(hora[fin])) ++fin;
        minutos = hora.mid(desde, fin - desde);
    }
    hora = DosCifras(horas) + QLatin1Char(':') + DosCifras(minutos);
}

namespace {

// As QDate::toString("dd-MM-yyyy") writes a date of the years 1 to 9999.
QString DiaMesAnio(const QDate& f) {
    QString t(10, Qt::Uninitialized);
    QChar* c = t.data();
    const auto dos = [&](int n, int en) {
        c[en] = QChar(u'0' + n / 10);
        c[en + 1] = QChar(u'0' + n % 10);
    };
    dos(f.day(), 0);
    c[2] = u'-';
    dos(f.month(), 3);
    c[5] = u'-';
    dos(f.year() / 100, 6);
    dos(f.year() % 100, 8);
    return t;
}

}  // namespace

bool ConvierteFechaImportada(QString& fecha, VarianteFecha variante) {
    if (fecha.isEmpty()) return true;
    const QString dia = fecha.left(2);
    qsizetype p = fecha.size() > 2 && EsSeparadorFecha(fecha[2]) ? 3 : 2;
    const QString mes = fecha.mid(p, 2);
    p += 2;
    if (p < fecha.size() && EsSeparadorFecha(fecha[p])) ++p;
    const QString anio = fecha.mid(p, 4);
    const QString reordenada = dia + QLatin1Char('-') + mes + QLatin1Char('-') + anio;

    const auto escrita = [](const QDate& f) {
        return f.year() >= 1 && f.year() <= 9999 ? DiaMesAnio(f) : f.toString(QStringLiteral("dd-MM-yyyy"));
    };
    if (const QDate f = comun::LeeFecha(reordenada); f.isValid()) {
        fecha = escrita(f);
        return true;
    }
    if (variante == VarianteFecha::Adif) {
        fecha = reordenada;
        return false;
    }
    if (const QDate f = comun::LeeFecha(fecha); f.isValid()) {
        fecha = escrita(f);
        return true;
    }
    return false;
}

bool VerificaNumeroImportado(QString& valor) {
    if (valor.isEmpty()) {
        valor = QStringLiteral("0");
        return true;
    }
    if (valor == QLatin1String("-")) return true;
    return comun::EsNumero(valor);
}

void SeparaBarraImportada(QString& indicativo, QString& barra) {
    barra.clear();
    // A slash with nothing after it marks nothing: "K2UA/" is K2UA.
    while (indicativo.endsWith(QLatin1Char('/'))) indicativo.chop(1);
    const qsizetype raya = indicativo.indexOf(QLatin1Char('/'));
    if (raya < 0) return;
    const QString izquierda = indicativo.left(raya);
    const QString derecha = indicativo.mid(raya + 1);
    if (derecha.size() > 3 || izquierda.size() <= 3) {
        indicativo = derecha;
        barra = izquierda + QLatin1Char('/');
    } else {
        indicativo = izquierda;
        barra = QLatin1Char('/') + derecha;
    }
}

namespace {

// The look-up itself, over any source of the two tables' seeks:
// `prefijo(clave, dxcc)` finds a prefix and gives its entity key,
// `entidad(clave)` finds an entity.
// A deleted entity (PJ2-A, PJ8) decides only for a QSO made before its end;
// a row that binds a whole callsign ("=" and the callsign, or its base before
// a suffix) decides before any prefix, as in the main program.
template <class Prefijo, class Entidad>
bool BuscaPais(const QString& indicativo, const paises::FechaResolucion& fecha, Prefijo prefijo,
               Entidad entidad) {
    auto vigente = [&](const QString& clave) {
        return !paises::EsEntidadBorrada(clave) || fecha.AdmiteBorradas();
    };
    auto fila = [&](const QString& clave, QString& dxcc) { return prefijo(clave, dxcc) && vigente(dxcc); };
    if (indicativo.isEmpty()) return entidad(QString(QLatin1String("")));

    QString w = indicativo;
    if (w.startsWith(QLatin1String("LU")) && w.size() >= 4) {
        const QChar cuarta = w[3];
        if (cuarta == QLatin1Char('B') || cuarta == QLatin1Char('C')) {
            w[3] = QLatin1Char('A');
        } else if (cuarta == QLatin1Char('E')) {
            w[3] = QLatin1Char('B');
        } else if ((cuarta == QLatin1Char('G') || cuarta == QLatin1Char('X')) && w.size() >= 5 &&
                   w[4] >= QLatin1Char('Q') && w[4] <= QLatin1Char('Z')) {
            w[4] = QLatin1Char('P');
        }
    }

    QString clave;
    if (fila(QLatin1Char('=') + indicativo, clave)) return entidad(clave);
    if (indicativo.contains(QLatin1Char('/'))) {
        QString base = indicativo, barra;
        paises::SeparaIndicativoBarra(base, barra);
        if (barra.startsWith(QLatin1Char('/')) && !base.isEmpty() && base != indicativo &&
            fila(QLatin1Char('=') + base, clave))
            return entidad(clave);
    }
    // The prefixes are views of w, not copies: this runs once a QSO.
    for (qsizetype k = w.size(); k >= 1; --k) {
        if (!fila(QString::fromRawData(w.constData(), k), clave)) continue;
        // The longest prefix decides, even when its entity is missing.
        return entidad(clave);
    }
    for (qsizetype k = w.size(); k >= 1; --k)
        if (vigente(w.left(k)) && entidad(w.left(k))) return true;
    // The tables are left in their no-match state.
    entidad(QString(QLatin1String("")));
    return false;
}

// Keys as the engine's indexes compare them: ASCII letters without regard
// to case, every other character as it is.
QString Plegada(const QString& clave) {
    const auto minuscula = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    // Keys are mostly in capitals already: those are shared, not copied.
    if (std::none_of(clave.cbegin(), clave.cend(), minuscula)) return clave;
    QString p = clave;
    for (QChar& c : p)
        if (minuscula(c)) c = QChar(c.unicode() - 32);
    return p;
}

}  // namespace

bool BuscaPaisImportado(const QString& indicativo, db::Recordset& dxcc, db::Recordset& prefijos,
                        std::optional<QDate> fecha) {
    dxcc.setIndex(QStringLiteral("ClaveDxcc"));
    prefijos.setIndex(QStringLiteral("ClavePrefijo"));
    return BuscaPais(
        indicativo, paises::FechaResolucion(fecha),
        [&](const QString& clave, QString& entidad) {
            if (!Busca(prefijos, clave)) return false;
            entidad = prefijos.text(QStringLiteral("Dxcc"));
            return true;
        },
        [&](const QString& clave) { return Busca(dxcc, clave); });
}

PaisesImportados::PaisesImportados(db::Recordset& dxcc, db::Recordset& prefijos) {
    // Both indexes are unique: one row per key.
    for (dxcc.setIndex(QString()); !dxcc.eof(); dxcc.moveNext()) {
        const QVariant clave = dxcc.value(QStringLiteral("Dxcc"));
        if (clave.isNull()) continue;
        Entidad e{dxcc.text(QStringLiteral("Dxcc")), dxcc.text(QStringLiteral("Pais")),
                  dxcc.text(QStringLiteral("Continente")), dxcc.text(QStringLiteral("Waz")),
                  dxcc.text(QStringLiteral("Itu"))};
        entidades_.insert(Plegada(e.Dxcc), e);
    }
    for (prefijos.setIndex(QString()); !prefijos.eof(); prefijos.moveNext()) {
        const QVariant clave = prefijos.value(QStringLiteral("Prefijo"));
        if (clave.isNull()) continue;
        const QString prefijo = Plegada(clave.toString());
        largoPrefijo_ = std::max(largoPrefijo_, prefijo.size());
        prefijos_.insert(prefijo, prefijos.text(QStringLiteral("Dxcc")));
    }
}

const PaisesImportados::Entidad* PaisesImportados::Busca(const QString& indicativo,
                                                         std::optional<QDate> fecha) const {
    const Entidad* hallada = nullptr;
    const bool hay = BuscaPais(
        indicativo, paises::FechaResolucion(fecha),
        [&](const QString& clave, QString& entidad) {
            if (clave.size() > largoPrefijo_) return false;
            const auto i = prefijos_.constFind(Plegada(clave));
            if (i == prefijos_.constEnd()) return false;
            entidad = *i;
            return true;
        },
        [&](const QString& clave) {
            const auto i = entidades_.constFind(Plegada(clave));
            if (i == entidades_.constEnd()) return false;
            hallada = &*i;
            return true;
        });
    return hay ? hallada : nullptr;
}

QString TextoCitado(const QString& texto) {
    QString cita = texto.left(200);
    if (!cita.isEmpty() && cita.back().isHighSurrogate()) cita.chop(1);
    for (QChar& c : cita)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    return cita;
}

}  // namespace bv::importadores
