#include "contest/puntuacion/RecalculoConcurso.h"

#include <QDate>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "contest/puntuacion/IndiceEdicion.h"
#include "contest/puntuacion/LecturaPuntuacion.h"
#include "contest/puntuacion/Puntuacion.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"

namespace bv::concursos {

namespace {

using FilaSerie = IndiceEdicion::FilaSerie;

// The texts read of each QSO, in the order of the selection after its first
// columns.
enum Texto {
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
    kDuplicado,
    kHora,
    kTextos
};
// The columns before them, and those after.
constexpr int kColRowid = 0, kColNumero = 1, kColNulos = 2, kColPrimerTexto = 3;
constexpr int kColPuntosRecibidos = kColPrimerTexto + kTextos, kColPuntosEnviados = kColPuntosRecibidos + 1,
              kColMultiplicador = kColPuntosRecibidos + 2, kColKm = kColPuntosRecibidos + 3;
// The Null bits of the selection: those of the index's rows, the number and
// the three whole numbers.
constexpr int kNuloNumero = 1;
constexpr int kNuloPuntosRecibidos = 1 << 12, kNuloPuntosEnviados = 1 << 13, kNuloMultiplicador = 1 << 14;

const QString kNulos = QStringLiteral(
    "(NumeroQso IS NULL) + 2 * (Banda IS NULL) + 4 * (Modo IS NULL) + 8 * (Continente IS NULL) + 16 * (Dxcc "
    "IS NULL) + 32 * (Waz IS NULL) + 256 * (QraLocatorRecibido IS NULL) + 512 * (HoraQso IS NULL) + 4096 * "
    "(PuntosRecibidos IS NULL) + 8192 * (PuntosEnviados IS NULL) + 16384 * (Multiplicador IS NULL)");
const QString kColumnasTextos = QStringLiteral(
    "Indicativo, Barra, Banda, Modo, Dxcc, Continente, RsRecibido, RsEnviado, substr(FechaQso, 1, 10), Waz, "
    "QraLocatorRecibido, LiteralRecibido, LiteralEnviado, QraLocatorEnviado, Duplicado, HoraQso, "
    "PuntosRecibidos, PuntosEnviados, Multiplicador, KmDistancia");
const QString kCondicion = QStringLiteral(" FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?");
const QString kSeleccion = QStringLiteral("SELECT rowid, NumeroQso, ") + kNulos + QStringLiteral(", ") +
                           kColumnasTextos + kCondicion + QStringLiteral(" ORDER BY NumeroQso");
// The fast reading sorts the rows itself and takes the Null marks from the
// columns it reads.
const QString kSeleccionRapida =
    QStringLiteral("SELECT rowid, NumeroQso, 0, ") + kColumnasTextos + kCondicion;
// The columns whose Null bit the fast reading sets.
constexpr struct {
    int columna, nulo;
} kColumnasNulo[] = {{kColNumero, kNuloNumero},
                     {kColPrimerTexto + kBanda, 2},
                     {kColPrimerTexto + kModo, 4},
                     {kColPrimerTexto + kContinente, 8},
                     {kColPrimerTexto + kDxcc, 16},
                     {kColPrimerTexto + kWaz, 32},
                     {kColPrimerTexto + kLocatorRecibido, 256},
                     {kColPrimerTexto + kHora, 512},
                     {kColPuntosRecibidos, kNuloPuntosRecibidos},
                     {kColPuntosEnviados, kNuloPuntosEnviados},
                     {kColMultiplicador, kNuloMultiplicador}};
// The text fields of the selection, for the fast reading.
const char* const kCamposTexto[] = {"Indicativo",
                                    "Barra",
                                    "Banda",
                                    "Modo",
                                    "Dxcc",
                                    "Continente",
                                    "RsRecibido",
                                    "RsEnviado",
                                    "Waz",
                                    "QraLocatorRecibido",
                                    "LiteralRecibido",
                                    "LiteralEnviado",
                                    "QraLocatorEnviado",
                                    "Duplicado",
                                    "HoraQso"};

// The result columns at positions 38 to 43 of the logbook.
constexpr int kPrimeraResultado = 38;
constexpr int kResultados = 6;

// A QSO as read: its texts one after the other in one string (a pass holds
// every QSO of the edition at once).
struct Fila {
    qint64 rowid = 0, numero = 0;
    qint64 puntosRecibidos = 0, puntosEnviados = 0, multiplicador = 0;
    int nulos = 0;
    qint32 km = 0;
    QString textos;
    quint16 fin[kTextos] = {};
    // Set only when a field was read as the recordset types it.
    std::unique_ptr<QString[]> enteros;

    QStringView Campo(int i) const {
        const qsizetype desde = i == 0 ? 0 : fin[i - 1];
        return QStringView(textos).mid(desde, fin[i] - desde);
    }
    QString Texto(int i) const { return Campo(i).toString(); }
    void Anade(int i, QStringView t) {
        textos += t;
        fin[i] = quint16(textos.size());
    }
    // Points and multipliers as their text.
    QString Entero(int columna) const {
        const int i = columna - kColPuntosRecibidos;
        if (enteros) return enteros[i];
        if (nulos & (kNuloPuntosRecibidos << i)) return {};
        return TextoEntero(i == 0 ? puntosRecibidos : i == 1 ? puntosEnviados : multiplicador);
    }
    // Points and multipliers are small numbers: their texts are made once.
    static QString TextoEntero(qint64 n) {
        static const std::vector<QString> pequenos = [] {
            std::vector<QString> v;
            for (int k = 0; k < 256; ++k) v.push_back(QString::number(k));
            return v;
        }();
        return n >= 0 && n < qint64(pequenos.size()) ? pequenos[size_t(n)] : QString::number(n);
    }
};

QString ComoTexto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

bool CabeEnFila(const Fila& f) {
    return f.textos.size() <= std::numeric_limits<quint16>::max();
}

// The plain reading, through a recordset.
void LeeRecordset(db::Database& libro, const QString& concurso, const QString& edicion, bool manualPuntos,
                  std::deque<Fila>& filas, std::vector<const Fila*>& orden) {
    filas.clear();
    orden.clear();
    auto rs = libro.openRecordset(kSeleccion, db::RecordsetType::Snapshot, {concurso, edicion});
    int columnas[kTextos];
    for (int i = 0; i < kTextos; ++i) columnas[i] = kColPrimerTexto + i;
    QString t[kTextos];
    for (; !rs->eof(); rs->moveNext()) {
        Fila& f = filas.emplace_back();
        f.rowid = rs->value(kColRowid).toLongLong();
        f.nulos = int(rs->value(kColNulos).toLongLong());
        if (!(f.nulos & kNuloNumero)) f.numero = rs->value(kColNumero).toLongLong();
        rs->texts(columnas, t, kTextos);
        for (int i = 0; i < kTextos; ++i) f.Anade(i, t[i]);
        if (!CabeEnFila(f))
            throw db::DbError(db::DbErrorCode::Generic,
                              QStringLiteral("Un QSO tiene textos demasiado largos"));
        f.enteros.reset(new QString[3]);
        for (int i = 0; i < 3; ++i) f.enteros[i] = ComoTexto(rs->value(kColPuntosRecibidos + i));
        if (manualPuntos) f.km = qint32(rs->value(kColKm).toDouble());
        orden.push_back(&f);
    }
}

// The fast reading, forward through a prepared query, takes each text as
// SQLite gives it and the whole numbers as SQLite counts them. That is what
// the recordset reads when the text fields are declared as texts (SQLite
// then keeps no number in them; bytes read alike) and a whole-number field
// holds a whole number or its text: anything else (a fraction, a text that
// is no plain number) sends the pass to the plain reading.
bool LeeRapido(db::Database& libro, const QString& concurso, const QString& edicion, std::deque<Fila>& filas,
               std::vector<const Fila*>& orden) {
    const db::TableDef def = libro.tableDef(QStringLiteral("LibroRidedir"));
    for (const char* campo : kCamposTexto) {
        const db::FieldDef* f = def.field(QLatin1String(campo));
        if (!f || f->type != db::FieldType::Text) return false;
    }
    db::PreparedQuery q(libro.shared_from_this(), kSeleccionRapida);
    q.run({concurso, edicion});
    auto entero = [&q](int columna, int nulo, int nulos, qint64& valor) {
        if (nulos & nulo) return true;
        const bool entero = q.isInteger(columna);
        valor = q.integer(columna);
        return entero || q.text(columna) == QString::number(valor);
    };
    while (q.next()) {
        Fila& f = filas.emplace_back();
        f.rowid = q.integer(kColRowid);
        for (const auto& c : kColumnasNulo)
            if (q.isNull(c.columna)) f.nulos |= c.nulo;
        if (!entero(kColNumero, kNuloNumero, f.nulos, f.numero) ||
            !entero(kColPuntosRecibidos, kNuloPuntosRecibidos, f.nulos, f.puntosRecibidos) ||
            !entero(kColPuntosEnviados, kNuloPuntosEnviados, f.nulos, f.puntosEnviados) ||
            !entero(kColMultiplicador, kNuloMultiplicador, f.nulos, f.multiplicador))
            return false;
        f.textos.reserve(96);
        for (int i = 0; i < kTextos; ++i) {
            q.appendText(kColPrimerTexto + i, f.textos);
            f.fin[i] = quint16(f.textos.size());
        }
        // Too long for the row's ends: the plain reading says so.
        if (!CabeEnFila(f)) return false;
    }
    // In NumeroQso order as SQLite sorts it, those without a number first;
    // QSOs of one number never see each other, so their order makes no
    // difference.
    orden.clear();
    orden.reserve(filas.size());
    for (const Fila& f : filas) orden.push_back(&f);
    std::stable_sort(orden.begin(), orden.end(), [](const Fila* a, const Fila* b) {
        const bool sinA = a->nulos & kNuloNumero, sinB = b->nulos & kNuloNumero;
        if (sinA || sinB) return sinA && !sinB;
        return a->numero < b->numero;
    });
    return true;
}

// A text as stored: cut to its column (an empty one is stored as Null).
QString Guardado(const QString& t, int tamano) {
    return tamano > 0 && t.size() > tamano ? t.left(tamano) : t;
}

void EnlazaTexto(db::PreparedQuery& q, int i, const QString& t) {
    if (t.isEmpty())
        q.bindNull(i);
    else
        q.bindText(i, t);
}

// Points and multipliers travel as decimal text; an empty or unreadable one
// is stored as 0.
qint64 Numero(const QString& t) {
    // Plain digits, as the engines write them, without the number parser.
    if (!t.isEmpty() && t.size() <= 15) {
        qint64 n = 0;
        qsizetype i = t.front() == u'-' ? 1 : 0;
        bool cifras = i < t.size();
        for (; cifras && i < t.size(); ++i) {
            const char16_t c = t[i].unicode();
            cifras = c >= u'0' && c <= u'9';
            n = n * 10 + (c - u'0');
        }
        if (cifras) return t.front() == u'-' ? -n : n;
    }
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? qint64(std::llround(d)) : 0;
}

struct Actualizacion {
    QString sql;
    std::unique_ptr<db::PreparedQuery> q;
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
    a.q = std::make_unique<db::PreparedQuery>(libro.shared_from_this(), a.sql);
    return a;
}

// The texts that mostly repeat from one QSO to the next (band, mode,
// reports, the day...): shared with the previous QSO's copy when they do.
struct Anteriores {
    QString textos[kTextos];
    // Derived from the day and the zone, made again only when they change.
    QString dia, iso;  // the day as the engines and the index take it
    QString waz;       // the zone as the engines take it
    bool Cambia(const Fila& f, int i) {
        const QStringView v = f.Campo(i);
        QString& t = textos[i];
        if (v == t && v.isNull() == t.isNull()) return false;
        t = v.toString();
        return true;
    }
    const QString& Texto(const Fila& f, int i) {
        Cambia(f, i);
        return textos[i];
    }
    void LeeDerivados(const Fila& f) {
        if (Cambia(f, kFecha)) {
            const QDate fecha = lectura::LeeFechaIso(textos[kFecha]);
            dia = lectura::TextoFechaDia(fecha);
            iso = lectura::TextoFechaIso(fecha);
        }
        if (Cambia(f, kWaz)) {
            waz.clear();
            QStringView z = textos[kWaz];
            if (!z.isEmpty()) {
                const qsizetype guion = z.indexOf(QLatin1Char('-'));
                if (guion >= 0) z.truncate(guion);
                waz = FormatoDosCifras(z.toString());
            }
        }
    }
};

void Empaqueta(const Fila& f, Anteriores& a, BloqueQsoConcurso& b, bool manualPuntos) {
    b = BloqueQsoConcurso{};
    a.LeeDerivados(f);
    b.Indicativo = f.Texto(kIndicativo);
    const QString& barra = a.Texto(f, kBarra);
    if (!barra.isEmpty()) paises::UneIndicativoBarra(b.Indicativo, barra);
    b.Banda = a.Texto(f, kBanda);
    b.Modo = a.Texto(f, kModo);
    b.Dxcc = a.Texto(f, kDxcc);
    b.Continente = a.Texto(f, kContinente);
    b.RsRecibido = a.Texto(f, kRsRecibido);
    b.RsEnviado = a.Texto(f, kRsEnviado);
    b.FechaQso = a.dia;
    b.Waz = a.waz;
    b.QraLocatorRecibido = f.Texto(kLocatorRecibido);
    b.LiteralRecibido = f.Texto(kLiteralRecibido);
    b.LiteralEnviado = a.Texto(f, kLiteralEnviado);
    b.QraLocatorEnviado = a.Texto(f, kLocatorEnviado);
    b.PuntosRecibidos = f.Entero(kColPuntosRecibidos);
    b.PuntosEnviados = f.Entero(kColPuntosEnviados);
    b.Duplicado = a.Texto(f, kDuplicado);
    // With manual multipliers the engine keeps what is stored.
    b.Multiplicador = f.Entero(kColMultiplicador);
    b.HoraQso = a.Texto(f, kHora);
    // With manual points the engine decides nothing: the distance stays too.
    if (manualPuntos) b.KmDistancia = f.km;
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
    Serie(IndiceEdicion& i, const QString& concurso, const QString& edicion, qsizetype filas) : indice(i) {
        indice.EmpiezaSerie(concurso, edicion, filas);
    }
    ~Serie() { indice.TerminaSerie(); }
};

}  // namespace

qint64 RecalculaEdicion(PuntuacionConcurso& p, IndiceEdicion& indice, db::Database& libro,
                        db::Database* concursos, const AvanceRecalculo& avance, QString* sentencia) {
    const QString concurso = p.Nombre(), edicion = p.Edicion();
    const bool manualMult = p.Opcion("GestionManualMult"), manualPuntos = p.Opcion("GestionManualPuntos");
    if (sentencia) *sentencia = kSeleccion;
    std::deque<Fila> filas;
    std::vector<const Fila*> orden;
    // The distance of manual points is read as the recordset types it.
    if (manualPuntos || !LeeRapido(libro, concurso, edicion, filas, orden))
        LeeRecordset(libro, concurso, edicion, manualPuntos, filas, orden);
    const qint64 total = qint64(filas.size());
    if (total == 0) return 0;

    // The contests database joins the pass: its list look-ups are read on
    // the same connection, without a lock taken for each one.
    db::Transaction t(libro, {concursos});
    Serie serie(indice, concurso, edicion, qsizetype(total));
    // The index reads the edition again after the pass: the rows it writes
    // need not be counted one by one.
    indice.SuspendeVigilancia(libro);
    const Actualizacion a = PreparaActualizacion(libro, true);
    const Actualizacion sinMult = PreparaActualizacion(libro, false);
    Retencion retencion(p);
    BloqueQsoConcurso b;
    Anteriores anteriores;
    qint64 hechos = 0;
    for (const Fila* fila : orden) {
        const Fila& f = *fila;
        Empaqueta(f, anteriores, b, manualPuntos);
        // The index takes the QSO's texts as read; shared before the engines
        // write into the block.
        FilaSerie s;
        s.banda = b.Banda;
        s.modo = b.Modo;
        s.duplicado = b.Duplicado;
        s.continente = b.Continente;
        s.dxcc = b.Dxcc;
        s.locator = b.QraLocatorRecibido;
        s.hora = b.HoraQso;
        s.barra = anteriores.textos[kBarra];
        s.indicativo = s.barra.isEmpty() ? b.Indicativo : f.Texto(kIndicativo);
        s.waz = anteriores.textos[kWaz];
        // A QSO without a number is below none: every other one is earlier.
        const qint64 numero = (f.nulos & kNuloNumero) ? kTodasLasFilas : f.numero;
        p.CalculaMultiplicadorQso(b, numero);
        const bool mantieneMult = manualMult && b.Duplicado != QLatin1String("D");
        p.CalculaPuntosQso(b, numero);

        const Actualizacion& u = mantieneMult ? sinMult : a;
        db::PreparedQuery& q = *u.q;
        const QString literal = Guardado(b.LiteralRecibido, u.tamanoLiteral);
        const QString rs = Guardado(b.RsRecibido, u.tamanoRs);
        int n = 1;
        EnlazaTexto(q, n++, literal);
        EnlazaTexto(q, n++, Guardado(b.RsEnviado, u.tamanoRsEnv));
        EnlazaTexto(q, n++, rs);
        if (!mantieneMult) q.bindInteger(n++, Numero(b.Multiplicador));
        // The sixth result column is emptied.
        const QString* resultados[kResultados - 1] = {&b.MultDxcc, &b.MultPrefijo, &b.MultZona,
                                                      &b.MultProvincia, &b.MarcaMultBanda};
        for (int i = 0; i < kResultados - 1; ++i) EnlazaTexto(q, n++, Guardado(*resultados[i], u.tamanos[i]));
        q.bindNull(n++);
        q.bindInteger(n++, Numero(b.PuntosRecibidos));
        q.bindInteger(n++, Numero(b.PuntosEnviados));
        q.bindReal(n++, double(b.KmDistancia));
        q.bindInteger(n++, f.rowid);
        if (sentencia) *sentencia = u.sql;
        q.execute();

        s.numero = numero;
        s.nulos = f.nulos & ~(kNuloNumero | kNuloPuntosRecibidos | kNuloPuntosEnviados | kNuloMultiplicador);
        if (rs.isEmpty()) s.nulos |= FilaSerie::NuloRs;
        if (literal.isEmpty()) s.nulos |= FilaSerie::NuloLiteral;
        s.fecha = anteriores.iso;
        s.rs = rs;
        s.literal = literal;
        indice.AnadeSerie(std::move(s));

        ++hechos;
        if (avance) avance(hechos, total);
    }
    indice.ReanudaVigilancia();
    t.commit();
    return total;
}

}  // namespace bv::concursos
