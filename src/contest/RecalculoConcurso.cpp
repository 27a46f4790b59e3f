#include "contest/RecalculoConcurso.h"

#include <QDate>
#include <QVariant>
#include <cmath>
#include <vector>

#include "contest/IndiceEdicion.h"
#include "contest/Puntuacion.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

enum Col {
    kRowid,
    kNumero,
    kIndicativo,
    kBarra,
    kBanda,
    kModo,
    kDxcc,
    kContinente,
    kRsRecibido,
    kRsEnviado,
    kFecha,
    kWaz,
    kLocatorRecibido,
    kLiteralRecibido,
    kLiteralEnviado,
    kLocatorEnviado,
    kPuntosRecibidos,
    kPuntosEnviados,
    kDuplicado,
    kMultiplicador,
    kHora,
    kKm,
    kColumnas
};

const QString kSeleccion = QStringLiteral(
    "SELECT rowid, NumeroQso, Indicativo, Barra, Banda, Modo, Dxcc, Continente, RsRecibido, RsEnviado, "
    "substr(FechaQso, 1, 10), Waz, QraLocatorRecibido, LiteralRecibido, LiteralEnviado, QraLocatorEnviado, "
    "PuntosRecibidos, PuntosEnviados, Duplicado, Multiplicador, HoraQso, KmDistancia FROM LibroRidedir WHERE "
    "Concurso = ? "
    "AND "
    "Edicion = ? ORDER BY NumeroQso");

// The result columns at positions 38 to 43 of the logbook.
constexpr int kPrimeraResultado = 38;
constexpr int kResultados = 6;

struct Fila {
    QVariant v[kColumnas];
};

QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// An empty text is stored as Null, a longer one cut to its column.
QVariant Guardado(const QString& t, int tamano) {
    if (t.isEmpty()) return {};
    return tamano > 0 ? t.left(tamano) : t;
}

// Points and multipliers travel as decimal text; an empty or unreadable one
// is stored as 0.
qint64 Numero(const QString& t) {
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? qint64(std::llround(d)) : 0;
}

struct Actualizacion {
    QString sql;
    int tamanoLiteral = 0, tamanoRs = 0, tamanoRsEnv = 0;
    int tamanos[kResultados] = {};
};

Actualizacion PreparaActualizacion(db::Database& libro, bool conMultiplicador) {
    const db::TableDef def = libro.tableDef(QStringLiteral("LibroRidedir"));
    if (def.fields.size() < kPrimeraResultado + kResultados)
        throw db::DbError(
            db::DbErrorCode::Generic,
            QStringLiteral("La tabla LibroRidedir no tiene las columnas de resultados del concurso"));
    auto tamano = [&def](const char* nombre) {
        const db::FieldDef* f = def.field(QLatin1String(nombre));
        return f && f->type == db::FieldType::Text ? f->size : 0;
    };
    Actualizacion a;
    a.tamanoLiteral = tamano("LiteralRecibido");
    a.tamanoRs = tamano("RsRecibido");
    a.tamanoRsEnv = tamano("RsEnviado");
    a.sql = QStringLiteral("UPDATE LibroRidedir SET LiteralRecibido = ?, RsEnviado = ?, RsRecibido = ?");
    if (conMultiplicador) a.sql += QStringLiteral(", Multiplicador = ?");
    for (int i = 0; i < kResultados; ++i) {
        const db::FieldDef& f = def.fields[kPrimeraResultado + i];
        a.tamanos[i] = f.type == db::FieldType::Text ? f.size : 0;
        a.sql += QStringLiteral(", \"%1\" = ?")
                     .arg(QString(f.name).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    }
    a.sql += QStringLiteral(", PuntosRecibidos = ?, PuntosEnviados = ?, KmDistancia = ? WHERE rowid = ?");
    return a;
}

void Empaqueta(const Fila& f, BloqueQsoConcurso& b, bool manualPuntos) {
    b = BloqueQsoConcurso{};
    b.Indicativo = Texto(f.v[kIndicativo]);
    const QString barra = Texto(f.v[kBarra]);
    if (!barra.isEmpty()) paises::UneIndicativoBarra(b.Indicativo, barra);
    b.Banda = Texto(f.v[kBanda]);
    b.Modo = Texto(f.v[kModo]);
    b.Dxcc = Texto(f.v[kDxcc]);
    b.Continente = Texto(f.v[kContinente]);
    b.RsRecibido = Texto(f.v[kRsRecibido]);
    b.RsEnviado = Texto(f.v[kRsEnviado]);
    const QDate fecha = QDate::fromString(Texto(f.v[kFecha]), Qt::ISODate);
    if (fecha.isValid()) b.FechaQso = fecha.toString(QStringLiteral("dd-MM-yyyy"));
    QString waz = Texto(f.v[kWaz]);
    if (!waz.isEmpty()) {
        const qsizetype guion = waz.indexOf(QLatin1Char('-'));
        if (guion >= 0) waz.truncate(guion);
        b.Waz = FormatoDosCifras(waz);
    }
    b.QraLocatorRecibido = Texto(f.v[kLocatorRecibido]);
    b.LiteralRecibido = Texto(f.v[kLiteralRecibido]);
    b.LiteralEnviado = Texto(f.v[kLiteralEnviado]);
    b.QraLocatorEnviado = Texto(f.v[kLocatorEnviado]);
    b.PuntosRecibidos = Texto(f.v[kPuntosRecibidos]);
    b.PuntosEnviados = Texto(f.v[kPuntosEnviados]);
    b.Duplicado = Texto(f.v[kDuplicado]);
    // With manual multipliers the engine keeps what is stored.
    b.Multiplicador = Texto(f.v[kMultiplicador]);
    b.HoraQso = Texto(f.v[kHora]);
    // With manual points the engine decides nothing: the distance stays too.
    if (manualPuntos) b.KmDistancia = qint32(f.v[kKm].toDouble());
}

// The special-stations entries read once while the pass holds their file.
struct Retencion {
    PuntuacionConcurso& p;
    explicit Retencion(PuntuacionConcurso& x) : p(x) { p.RetieneListaEspeciales(true); }
    ~Retencion() { p.RetieneListaEspeciales(false); }
};

// A scope that gives the index back to the file however the pass ends.
struct Serie {
    IndiceEdicion& indice;
    Serie(IndiceEdicion& i, const QString& concurso, const QString& edicion) : indice(i) {
        indice.EmpiezaSerie(concurso, edicion);
    }
    ~Serie() { indice.TerminaSerie(); }
};

}  // namespace

qint64 RecalculaEdicion(PuntuacionConcurso& p, IndiceEdicion& indice, db::Database& libro,
                        db::Database* concursos, const AvanceRecalculo& avance, QString* sentencia) {
    const QString concurso = p.Nombre(), edicion = p.Edicion();
    if (sentencia) *sentencia = kSeleccion;
    std::vector<Fila> filas;
    {
        auto rs = libro.openRecordset(kSeleccion, db::RecordsetType::Snapshot, {concurso, edicion});
        for (; !rs->eof(); rs->moveNext()) {
            Fila f;
            for (int i = 0; i < kColumnas; ++i) f.v[i] = rs->value(i);
            filas.push_back(std::move(f));
        }
    }
    const qint64 total = qint64(filas.size());
    if (total == 0) return 0;

    const bool manualMult = p.Opcion("GestionManualMult"), manualPuntos = p.Opcion("GestionManualPuntos");
    // The contests database joins the pass: its list look-ups are read on
    // the same connection, without a lock taken for each one.
    db::Transaction t(libro, {concursos});
    const Actualizacion a = PreparaActualizacion(libro, true);
    const Actualizacion sinMult = PreparaActualizacion(libro, false);
    Serie serie(indice, concurso, edicion);
    Retencion retencion(p);
    BloqueQsoConcurso b;
    qint64 hechos = 0;
    for (const Fila& f : filas) {
        Empaqueta(f, b, manualPuntos);
        // A QSO without a number is below none: every other one is earlier.
        const qint64 numero = f.v[kNumero].isNull() ? kTodasLasFilas : f.v[kNumero].toLongLong();
        p.CalculaMultiplicadorQso(b, numero);
        const bool mantieneMult = manualMult && b.Duplicado != QLatin1String("D");
        p.CalculaPuntosQso(b, numero);

        const Actualizacion& u = mantieneMult ? sinMult : a;
        QVariantList valores{Guardado(b.LiteralRecibido, u.tamanoLiteral),
                             Guardado(b.RsEnviado, u.tamanoRsEnv), Guardado(b.RsRecibido, u.tamanoRs)};
        if (!mantieneMult) valores << Numero(b.Multiplicador);
        const QString resultados[kResultados] = {b.MultDxcc,      b.MultPrefijo,    b.MultZona,
                                                 b.MultProvincia, b.MarcaMultBanda, QString()};
        for (int i = 0; i < kResultados; ++i) valores << Guardado(resultados[i], u.tamanos[i]);
        valores << Numero(b.PuntosRecibidos) << Numero(b.PuntosEnviados) << double(b.KmDistancia)
                << f.v[kRowid];
        if (sentencia) *sentencia = u.sql;
        libro.execute(u.sql, valores);

        IndiceEdicion::FilaSerie s;
        s.numero = numero;
        s.banda = f.v[kBanda];
        s.modo = f.v[kModo];
        const QDate fecha = QDate::fromString(Texto(f.v[kFecha]), Qt::ISODate);
        if (fecha.isValid()) s.fecha = fecha;
        s.duplicado = f.v[kDuplicado];
        s.continente = f.v[kContinente];
        s.dxcc = f.v[kDxcc];
        s.waz = f.v[kWaz];
        s.rs = valores[2];
        s.literal = valores[0];
        s.locator = f.v[kLocatorRecibido];
        s.hora = f.v[kHora];
        s.indicativo = Texto(f.v[kIndicativo]);
        s.barra = Texto(f.v[kBarra]);
        indice.AnadeSerie(s);

        ++hechos;
        if (avance) avance(hechos, total);
    }
    t.commit();
    return total;
}

}  // namespace bv::concursos
