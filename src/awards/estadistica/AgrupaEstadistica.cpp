#include "awards/estadistica/AgrupaEstadistica.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <deque>
#include <memory>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/nucleo/LineasLista.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "platform/db/StoredValues.h"

namespace bv::diplomas {

namespace {

// A character in capitals; an ASCII one without the Unicode tables (the
// look-up cost more than the rest of a QSO's district).
QChar Mayuscula(QChar c) {
    if (c.unicode() < 128) return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
    return c.toUpper();
}

// Whether character `i` of `texto` is `c`, letter case ignored.
bool MismaLetra(const QString& texto, qsizetype i, QChar c) {
    if (i >= texto.size()) return false;
    const QChar a = texto[i];
    return a == c || Mayuscula(a) == Mayuscula(c);
}

bool SoloAscii(const QString& texto) {
    for (const QChar c : texto)
        if (c.unicode() >= 128) return false;
    return true;
}

// The last municipality VerCriterio gave, for the whole run.
QString& UltimaEntidadMunicipio() {
    static QString s;
    return s;
}
QString& UltimoCodigoMunicipio() {
    static QString s;
    return s;
}

// The rows a grouping walks, each once, in the order its query gives: a
// recordset, or one statement stepped through its rows, which reads them as
// the engine hands them over with no keyset and no second read by rowid.
class Filas {
public:
    virtual ~Filas() = default;
    virtual bool Fin() const = 0;
    virtual void Siguiente() = 0;
    // The rows in all, or -1 when not known beforehand.
    virtual qint64 Cuenta() = 0;
    virtual int Campo(const QString& nombre) const = 0;  // -1: not read
    // As Recordset::text: Null gives "".
    virtual QString Texto(int ordinal) const = 0;
    // The day of a date field, or none for a Null.
    virtual QDate Dia(int ordinal) const = 0;
    // A date field that holds a value, as a confirmation's date does.
    virtual bool Lleno(int ordinal) const = 0;
    virtual qint64 Entero(int ordinal) const = 0;
    // The field's bytes, when they are a stored text (valid until the next
    // row): a row whose bytes are those of an earlier row reads as it did.
    virtual bool Crudo(int /*ordinal*/, QByteArrayView& /*bytes*/) const { return false; }
    // Whether the field is Null, when the rows can tell (else false).
    virtual bool Nulo(int /*ordinal*/) const { return false; }
};

class FilasRecordset : public Filas {
public:
    explicit FilasRecordset(db::Recordset& q) : q_(q) {}
    bool Fin() const override { return q_.eof(); }
    void Siguiente() override { q_.moveNext(); }
    qint64 Cuenta() override {
        if (q_.bof() && q_.eof()) return 0;
        q_.moveLast();
        const qint64 n = q_.recordCount();
        q_.moveFirst();
        return n;
    }
    int Campo(const QString& nombre) const override { return q_.fieldIndex(nombre); }
    QString Texto(int ordinal) const override { return q_.text(ordinal); }
    QDate Dia(int ordinal) const override {
        // A stored date reads as "yyyy-MM-ddTHH:mm:ss": its day without the
        // local-time conversion of value(), which asks the C library for the zone
        // at every row. The wall-clock day is the stored one either way.
        const QString t = q_.text(ordinal);
        if (t.size() == 19 && t[4] == u'-' && t[7] == u'-' && t[10] == u'T' && t[13] == u':' && t[16] == u':') {
            auto cifras = [&t](int desde, int n) {
                int r = 0;
                for (int i = desde; i < desde + n; ++i) {
                    if (t[i] < u'0' || t[i] > u'9') return -1;
                    r = r * 10 + (t[i].unicode() - u'0');
                }
                return r;
            };
            const int y = cifras(0, 4), mes = cifras(5, 2), dia = cifras(8, 2);
            const int h = cifras(11, 2), m = cifras(14, 2), s = cifras(17, 2);
            if (y > 0 && mes >= 0 && dia >= 0 && h >= 0 && m >= 0 && s >= 0 && QTime(h, m, s).isValid()) {
                const QDate d(y, mes, dia);
                if (d.isValid()) return d;
            }
        }
        const QVariant v = q_.value(ordinal);
        return v.isNull() ? QDate() : v.toDateTime().date();
    }
    bool Lleno(int ordinal) const override { return !q_.value(ordinal).isNull() && !q_.text(ordinal).isEmpty(); }
    qint64 Entero(int ordinal) const override { return q_.value(ordinal).toLongLong(); }

private:
    db::Recordset& q_;
};

// One SELECT of named fields of one table stepped through once; each value
// read as a recordset over that table reads it (StoredValues).
class FilasSentencia : public Filas {
public:
    // `campos`: the fields read, in the select list's order (a name the table
    // lacks is left out); `resto`: the WHERE and ORDER BY, with `valores`
    // bound; `cuenta`: the rows it gives, when known (else -1).
    FilasSentencia(db::Database& base, const QString& tabla, const QStringList& campos, const QString& resto,
                   const QVariantList& valores, qint64 cuenta, const QString& filaComo = {})
        : cuenta_(cuenta) {
        const db::TableDef t = base.tableDef(tabla);
        QStringList lista;
        if (!filaComo.isEmpty()) {
            lista << QStringLiteral("rowid");
            nombres_ << filaComo;
            tipos_ << db::FieldType::Long;
        }
        for (const QString& c : campos) {
            const int i = t.fieldIndex(c);
            if (i < 0 || nombres_.contains(t.fields[i].name, Qt::CaseInsensitive)) continue;
            lista << u'"' + t.fields[i].name + u'"';
            nombres_ << t.fields[i].name;
            tipos_ << t.fields[i].type;
        }
        if (lista.isEmpty()) lista << QStringLiteral("rowid");
        q_ = std::make_unique<db::PreparedQuery>(
            base.shared_from_this(),
            QStringLiteral("SELECT %1 FROM %2 ").arg(lista.join(u','), t.name) + resto);
        // The program's conditions bind texts and days; a day as a date field stores it.
        QStringList textos;
        for (const QVariant& v : valores)
            textos << (v.typeId() == QMetaType::QDate ? db::storedValue(v, Fecha()).toString() : v.toString());
        q_->run(textos);
        fin_ = !q_->next();
        textos_.resize(size_t(nombres_.size()));
        leido_.assign(size_t(nombres_.size()), false);
        clases_.assign(size_t(nombres_.size()), kSinClase);
    }
    bool Fin() const override { return fin_; }
    void Siguiente() override {
        if (!fin_) fin_ = !q_->next();
        std::fill(leido_.begin(), leido_.end(), char(0));
        std::fill(clases_.begin(), clases_.end(), kSinClase);
    }
    qint64 Cuenta() override { return cuenta_; }
    int Campo(const QString& nombre) const override {
        for (int i = 0; i < nombres_.size(); ++i)
            if (nombres_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    QString Texto(int ordinal) const override {
        // A field the grouping reads more than once per row is read once.
        char& leido = leido_[size_t(ordinal)];
        QString& texto = textos_[size_t(ordinal)];
        if (leido == kNulo) return {};
        if (leido == kLeido) return texto;
        const auto clase = Clase(ordinal);
        if (clase == db::PreparedQuery::Stored::Null) {
            leido = kNulo;
            return {};
        }
        if (clase == db::PreparedQuery::Stored::Text && tipos_[ordinal] != db::FieldType::Date) {
            q_->text(ordinal, texto);
        } else {
            const QVariant v = Valor(ordinal);
            texto = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate) : v.toString();
        }
        leido = kLeido;
        return texto;
    }
    QDate Dia(int ordinal) const override {
        // A date in the standard form is ASCII, a text as Clase would tell:
        // read at once, without Clase's look at every byte.
        QByteArrayView b;
        if (q_->textBytes(ordinal, b) && db::isStoredDateTime(b)) {
            auto cifras = [&b](int desde, int n) {
                int r = 0;
                for (int i = desde; i < desde + n; ++i) r = r * 10 + (b[i] - '0');
                return r;
            };
            return QDate(cifras(0, 4), cifras(5, 2), cifras(8, 2));
        }
        if (Clase(ordinal) == db::PreparedQuery::Stored::Null) return {};
        const QVariant v = Valor(ordinal);
        return v.isNull() ? QDate() : v.toDateTime().date();
    }
    bool Lleno(int ordinal) const override {
        QByteArrayView b;
        if (q_->textBytes(ordinal, b) && db::isStoredDateTime(b)) return true;
        if (Clase(ordinal) == db::PreparedQuery::Stored::Null) return false;
        return !Valor(ordinal).isNull() && !Texto(ordinal).isEmpty();
    }
    qint64 Entero(int ordinal) const override { return q_->integer(ordinal); }
    bool Crudo(int ordinal, QByteArrayView& bytes) const override { return q_->textBytes(ordinal, bytes); }
    bool Nulo(int ordinal) const override { return Clase(ordinal) == db::PreparedQuery::Stored::Null; }

private:
    static const db::FieldDef& Fecha() {
        static const db::FieldDef f = [] {
            db::FieldDef d;
            d.type = db::FieldType::Date;
            return d;
        }();
        return f;
    }
    // The value as Recordset::value gives it.
    QVariant Valor(int ordinal) const {
        QVariant almacenado;
        switch (Clase(ordinal)) {
            case db::PreparedQuery::Stored::Null:
                break;
            case db::PreparedQuery::Stored::Integer:
                almacenado = q_->integer(ordinal);
                break;
            case db::PreparedQuery::Stored::Real:
                almacenado = q_->real(ordinal);
                break;
            case db::PreparedQuery::Stored::Text:
                almacenado = q_->text(ordinal);
                break;
            case db::PreparedQuery::Stored::Blob:
                almacenado = q_->bytes(ordinal).toByteArray();
                break;
        }
        return db::readValue(almacenado, tipos_[ordinal]);
    }
    // How the field of the current row is stored, looked at once per row: a
    // text's look reads every byte of it, and a field is read up to three times.
    db::PreparedQuery::Stored Clase(int ordinal) const {
        signed char& c = clases_[size_t(ordinal)];
        if (c == kSinClase) c = static_cast<signed char>(q_->stored(ordinal));
        return static_cast<db::PreparedQuery::Stored>(c);
    }
    static constexpr signed char kSinClase = -1;
    mutable std::vector<signed char> clases_;
    std::unique_ptr<db::PreparedQuery> q_;
    QStringList nombres_;
    QVector<db::FieldType> tipos_;
    // Each field's text of the current row once read (kLeido), or its Null (kNulo).
    static constexpr char kLeido = 1, kNulo = 2;
    mutable std::vector<QString> textos_;
    mutable std::vector<char> leido_;
    qint64 cuenta_;
    bool fin_ = true;
};

// The ordinals of the fields a grouping reads (-1: not in the table).
struct Campos {
    int entidad, barra, fecha, recibo, banda, modo, notas, indicativo, provincia, codigo;
    Campos(const Filas& q, const QString& campo)
        : entidad(q.Campo(campo)),
          barra(q.Campo(QStringLiteral("Barra"))),
          fecha(q.Campo(QStringLiteral("FechaQso"))),
          recibo(q.Campo(QStringLiteral("FechaReciboQsl"))),
          banda(q.Campo(QStringLiteral("Banda"))),
          modo(q.Campo(QStringLiteral("Modo"))),
          notas(q.Campo(QStringLiteral("Notas"))),
          indicativo(q.Campo(QStringLiteral("Indicativo"))),
          provincia(q.Campo(QStringLiteral("Provincia"))),
          codigo(q.Campo(QStringLiteral("CodigoMunicipio"))) {}
};

QString Texto(const Filas& q, int ordinal) {
    return ordinal < 0 ? QString() : q.Texto(ordinal);
}

QDate Dia(const Filas& q, int ordinal) {
    return ordinal < 0 ? QDate() : q.Dia(ordinal);
}

bool Confirmado(const Filas& q, const Campos& c) {
    return c.recibo >= 0 && q.Lleno(c.recibo);
}

// Pais of a DXCC code from the countries database the window holds open;
// false when the code is not there.
bool PaisDxcc(FEstadist& v, const QString& dxcc, QString* pais = nullptr) {
    auto it = v.Paises.constFind(dxcc);
    if (it == v.Paises.constEnd()) {
        QString nombre;
        const bool hay = v.NombrePais(dxcc, nombre);
        it = v.Paises.insert(dxcc, hay ? nombre : QString(QChar(0)));
    }
    const bool existe = !(it->size() == 1 && it->at(0) == QChar(0));
    if (existe && pais) *pais = *it;
    return existe;
}

// The distinct texts of a group, as a QSet<QString> would hold them, their
// characters one after another in one buffer: no text of its own to
// allocate for each, and emptied for the next group without freeing.
class Distintos {
public:
    // Whether `t` is new to the set (it is in it now).
    bool Anade(QStringView t) {
        if (2 * (cuenta_ + 1) > huecos_.size()) Crece();
        const auto h = quint32(qHash(t));
        const size_t mascara = huecos_.size() - 1;
        for (size_t i = h & mascara;; i = (i + 1) & mascara) {
            Hueco& x = huecos_[i];
            if (x.vuelta != vuelta_) {
                x = {h, quint32(letras_.size()), quint32(t.size()), vuelta_};
                letras_.insert(letras_.end(), t.begin(), t.end());
                ++cuenta_;
                return true;
            }
            if (x.hash == h && x.largo == quint32(t.size()) &&
                std::equal(t.begin(), t.end(), letras_.begin() + qsizetype(x.desde)))
                return false;
        }
    }
    void Vacia() {
        letras_.clear();
        cuenta_ = 0;
        // A slot of an earlier round reads as empty.
        if (++vuelta_ == 0) {
            for (Hueco& x : huecos_) x.vuelta = 0;
            vuelta_ = 1;
        }
    }

private:
    struct Hueco {
        quint32 hash, desde, largo, vuelta;
    };
    void Crece() {
        std::vector<Hueco> nuevos(std::max<size_t>(64, 2 * huecos_.size()));
        const size_t mascara = nuevos.size() - 1;
        for (const Hueco& x : huecos_) {
            if (x.vuelta != vuelta_) continue;
            size_t i = x.hash & mascara;
            while (nuevos[i].vuelta == vuelta_) i = (i + 1) & mascara;
            nuevos[i] = x;
        }
        huecos_.swap(nuevos);
    }
    std::vector<Hueco> huecos_;
    std::vector<QChar> letras_;
    size_t cuenta_ = 0;
    quint32 vuelta_ = 1;
};

// The provinces and stations of the group at hand.
struct LugaresDelGrupo {
    Distintos provincias, estaciones;
};

void Inicia(FEstadist& v, RegistroEstadistica& r, const Filas& q, const Campos& c, bool conBanda,
            bool conModo, LugaresDelGrupo& lugares) {
    r.Banda = conBanda ? Texto(q, c.banda) : QStringLiteral("-");
    r.Modo = conModo ? Texto(q, c.modo) : QStringLiteral("-");
    r.Trabajados = QStringLiteral("1");
    r.Confirmados = QStringLiteral("0");
    r.ConfirmadoPor = QStringLiteral("-");
    r.FechaConfirmacion = QStringLiteral("-");
    r.DiaConfirmacion = {};
    r.UltimoQso = Texto(q, c.indicativo);
    r.DiaUltimoQso = Dia(q, c.fecha);
    r.FechaUltimoQso = FechaLinea(r.DiaUltimoQso);
    const QString notas = Texto(q, c.notas);
    r.DescripcionEntidad = notas.isEmpty() ? QStringLiteral(" ") : notas;
    v.NumProvincias = v.NumEstaciones = 0;
    lugares.provincias.Vacia();
    lugares.estaciones.Vacia();
}

void Confirma(RegistroEstadistica& r, const Filas& q, const Campos& c) {
    QString indicativo = Texto(q, c.indicativo);
    QString barra = Texto(q, c.barra);
    ComponeIndicativoBarra(indicativo, barra);
    r.ConfirmadoPor = indicativo;
    r.DiaConfirmacion = Dia(q, c.fecha);
    r.FechaConfirmacion = FechaLinea(r.DiaConfirmacion);
}

// For a district award, the QSO's province and station counted in its group.
void AnotaProvinciaEstacion(FEstadist& v, const Filas& q, const Campos& c, LugaresDelGrupo& lugares) {
    const QString provincia = Texto(q, c.provincia);
    if (!provincia.isEmpty() && lugares.provincias.Anade(provincia)) ++v.NumProvincias;
    const QString indicativo = Texto(q, c.indicativo);
    if (!indicativo.isEmpty() && lugares.estaciones.Anade(indicativo)) ++v.NumEstaciones;
}

enum class Letrero { Entidad, Modos };

// The logbook row of each QSO in the district and square queries.
constexpr const char* kFilaLibro = "FilaLibroEstadistica";

// The QSOs an earlier entry of a district or square run counted, by their
// logbook row: an imported QSO has no number until the logbook is renumbered.
// A bit for each row up to a bound (the rows of a logbook are numbered
// from 1 as they go in), a set for any beyond it.
class FilasContadas {
public:
    // Whether the row was counted before; it is now.
    bool Anota(qint64 fila) {
        if (fila >= 0 && fila < kTope) {
            const auto i = size_t(fila >> 6);
            const quint64 bit = quint64(1) << (fila & 63);
            if (i >= bits_.size()) bits_.resize(std::max(i + 1, 2 * bits_.size()), 0);
            const bool antes = bits_[i] & bit;
            bits_[i] |= bit;
            return antes;
        }
        const qsizetype n = resto_.size();
        resto_.insert(fila);
        return resto_.size() == n;
    }

private:
    static constexpr qint64 kTope = qint64(1) << 24;  // 2 MiB of bits at most
    std::vector<quint64> bits_;
    QSet<qint64> resto_;
};

FilasContadas*& Contados() {
    static FilasContadas* s = nullptr;
    return s;
}

// The QSO is counted now, or was counted before in this run.
bool YaContado(const Filas& q, int fila) {
    FilasContadas* contados = Contados();
    if (!contados || fila < 0) return false;
    return contados->Anota(q.Entero(fila));
}

// Whether the window's events are due: they run at most every 10 ms, in
// the walk over the QSOs and as lines are written alike. A turn of the
// event loop that finds nothing to do cost a quarter of the run, and the
// window repaints and answers as often as the eye can tell.
bool TocaCeder() {
    static QElapsedTimer reloj;
    // The clock is read at every 16th call only: read for each QSO it cost
    // some 5% of the walk, and 16 QSOs take a few microseconds.
    static unsigned llamadas = 0;
    if (reloj.isValid() && (++llamadas & 15u) != 0) return false;
    if (reloj.isValid() && reloj.elapsed() < 10) return false;
    reloj.start();
    return true;
}

// The award's criterion, told once for a walk over many QSOs.
enum class Tipo { Municipios, Cuadriculas, Paises, Distritos, Otro };
Tipo TipoDe(const QString& criterio) {
    if (criterio == QLatin1String("Municipios")) return Tipo::Municipios;
    if (criterio == QStringLiteral("Cuadrículas")) return Tipo::Cuadriculas;
    if (criterio == QLatin1String("Paises")) return Tipo::Paises;
    if (criterio == QLatin1String("Distritos")) return Tipo::Distritos;
    return Tipo::Otro;
}

// The last country field a walk read and the entity it gave: the rows of
// one country come together, and each asked the countries' map again.
struct UltimoPais {
    bool hay = false;
    QString valor, entidad;
    // The field's stored text in the row `valor` was read from (when it was
    // one): a row of the same bytes is of the same country, with no text
    // made of them.
    bool conBytes = false;
    QByteArray bytes;
};

// The entity of the current row (below, as VerCriterio).
void Criterio(FEstadist& v, Tipo tipo, const Filas& q, int ordinal, int oc, int ob, QString& entidad,
              QString& codigo, UltimoPais* ultimo = nullptr);

// The four groupings: `conBanda`, `conModo` the group key beside the entity.
void Agrupa(FEstadist& v, Filas& q, const QString& campo, bool conBanda, bool conModo, Letrero letrero) {
    const qint64 n = q.Cuenta();
    if (n >= 0) v.Progreso(0);
    v.Eventos();
    if (q.Fin()) {
        v.Proceso(QStringLiteral("No hay Datos"));
        return;
    }
    const int fila = q.Campo(QLatin1String(kFilaLibro));
    auto salta = [&] {
        while (!q.Fin() && YaContado(q, fila)) q.Siguiente();
    };
    salta();
    if (q.Fin()) return;
    const Campos c(q, campo);
    const Tipo tipo = TipoDe(Diplomas().Diploma.Criterio);
    LugaresDelGrupo lugares;
    auto anota = [&] {
        if (tipo == Tipo::Distritos) AnotaProvinciaEstacion(v, q, c, lugares);
    };
    RegistroEstadistica r;
    QString entidad, codigo, codigoGrupo;
    qint64 trabajados = 1, confirmados = 0;
    auto escribe = [&] {
        r.Trabajados = CifrasLinea(trabajados);
        r.Confirmados = CifrasLinea(confirmados);
        EscribeLineaEstadistica(v, r, entidad, codigoGrupo);
    };
    auto inicia = [&] {
        Inicia(v, r, q, c, conBanda, conModo, lugares);
        trabajados = 1;
        confirmados = 0;
    };
    UltimoPais ultimoPais;
    Criterio(v, tipo, q, c.entidad, c.codigo, c.barra, entidad, codigo, &ultimoPais);
    codigoGrupo = codigo;
    inicia();
    if (Confirmado(q, c)) {
        confirmados = 1;
        Confirma(r, q, c);
    }
    anota();
    if (letrero == Letrero::Entidad) v.Proceso(QStringLiteral("Procesando "));
    q.Siguiente();
    salta();
    // The caption names the entity at hand whenever the events run.
    auto cede = [&] {
        if (TocaCeder()) v.Eventos();
    };
    const bool porEntidad = !conBanda && !conModo;
    QString mostrada;  // the entity the caption shows while grouping by mode
    for (qint64 k = 1; !q.Fin(); ++k) {
        if (porEntidad) cede();
        QString e;
        Criterio(v, tipo, q, c.entidad, c.codigo, c.barra, e, codigo, &ultimoPais);
        if (letrero == Letrero::Modos && TocaCeder()) {
            if (k == 1 || e != mostrada) {
                v.Proceso(QStringLiteral("Procesando ") + e);
                mostrada = e;
            }
            v.Eventos();
        }
        if (e != entidad) {
            if (letrero == Letrero::Entidad && TocaCeder()) {
                v.Proceso(QStringLiteral("Procesando ") + e);
                v.Eventos();
            }
            escribe();
            entidad = e;
            codigoGrupo = codigo;
            inicia();
        } else if ((conBanda && Texto(q, c.banda).trimmed() != r.Banda.trimmed()) ||
                   (conModo && Texto(q, c.modo).trimmed() != r.Modo.trimmed())) {
            escribe();
            inicia();
        } else {
            ++trabajados;
        }
        anota();
        // The latest QSO and the latest confirmation; ties keep the earlier one.
        const QDate dia = Dia(q, c.fecha);
        if (dia > r.DiaUltimoQso) {
            r.UltimoQso = Texto(q, c.indicativo);
            r.DiaUltimoQso = dia;
            r.FechaUltimoQso = FechaLinea(dia);
        }
        if (Confirmado(q, c)) {
            ++confirmados;
            if (r.FechaConfirmacion == QLatin1String("-") || dia > r.DiaConfirmacion) Confirma(r, q, c);
        }
        q.Siguiente();
        salta();
        if (n > 0) v.Progreso(int(std::min<qint64>((k + 1) * 100 / n, 100)));
    }
    escribe();
    qint64 t = 0, cf = 0;
    VerTrabajadasyConfirmadas(*v.Lineas(), t, cf);
    v.EntidadesTrabajadas()->setText(QString::number(t));
    v.EntidadesConfirmadas()->setText(QString::number(cf));
}

// The "Sin Confirmar" answers of one grouping run, which neither the scratch
// copy nor the filter changes: for the kinds with a copy, the entity values
// that have a confirmed QSO, read in one pass instead of one scan of the copy
// per line; for districts and squares, each entity's answer once.
struct ConfirmadasDeLaPasada {
    bool leidas = false;
    QSet<QString> valores;  // folded as the field's collation compares them
    QHash<QString, bool> porEntidad;
};

ConfirmadasDeLaPasada*& Confirmadas() {
    static ConfirmadasDeLaPasada* s = nullptr;
    return s;
}

// A grouping run: its answers live as long as the outermost run.
struct Pasada {
    ConfirmadasDeLaPasada propias;
    bool mia = false;
    Pasada() {
        if (!Confirmadas()) {
            Confirmadas() = &propias;
            mia = true;
        }
    }
    ~Pasada() {
        if (mia) Confirmadas() = nullptr;
    }
    Pasada(const Pasada&) = delete;
    Pasada& operator=(const Pasada&) = delete;
};

// Text fields compare without regard to case as the engine's NOCASE does:
// the ASCII letters alone.
QString SinCaja(const QString& t) {
    QString r = t;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return r;
}

// Whether the entity has a confirmed QSO under the award's filter on the scratch copy.
bool ConfirmadaEnOtraParte(FEstadist& v, const QString& entidad, const QString& codigo) {
    static const struct {
        const char* criterio;
        const char* campo;
        bool porCodigo;
    } kCampos[] = {{"Paises", "Dxcc", false},
                   {"Referencias", "LiteralRecibido", false},
                   {"Municipios", "CodigoMunicipio", true},
                   {"Provincias", "Provincia", false},
                   {"Estaciones", "Indicativo", false}};
    const ProgramaDiplomas& e = Diplomas();
    ConfirmadasDeLaPasada* pasada = Confirmadas();
    for (const auto& k : kCampos) {
        if (e.Diploma.Criterio != QString::fromUtf8(k.criterio)) continue;
        const Condicion& filtro = Filtros().FiltroDiploma;
        const QString& valor = k.porCodigo ? codigo : entidad;
        if (pasada) {
            if (!pasada->leidas) {
                // Texts only: a value of another kind never equals the entity's text.
                auto r = e.BaseDiplomasAbierta->openRecordset(
                    QStringLiteral("SELECT DISTINCT %2 FROM LibroRidedir WHERE %1 AND FechaReciboQsl IS NOT NULL "
                                   "AND typeof(%2) = 'text'")
                        .arg(filtro.Sql(), QLatin1String(k.campo)),
                    db::RecordsetType::Snapshot, filtro.Valores());
                for (; !r->eof(); r->moveNext()) pasada->valores.insert(SinCaja(r->text(0)));
                pasada->leidas = true;
            }
            return pasada->valores.contains(SinCaja(valor));
        }
        QVariantList valores = filtro.Valores();
        valores << valor;
        const QVariant hay = e.BaseDiplomasAbierta->scalar(
            QStringLiteral("SELECT 1 FROM LibroRidedir WHERE %1 AND FechaReciboQsl IS NOT NULL AND %2 = ? LIMIT 1")
                .arg(filtro.Sql(), QLatin1String(k.campo)),
            valores);
        return !hay.isNull();
    }
    const bool distritos = e.Diploma.Criterio == QLatin1String("Distritos");
    if (distritos || e.Diploma.Criterio == QStringLiteral("Cuadrículas")) {
        if (pasada) {
            if (const auto it = pasada->porEntidad.constFind(entidad); it != pasada->porEntidad.constEnd()) return *it;
        }
        Condicion c;
        // A district holds its calls by the digit (EB1 counts under EA1), as the groups selected them.
        if (distritos)
            c.Fija("(").Anade(CondicionDistrito(entidad)).Fija(")");
        else
            c.Como("QraLocatorRecibido", "Like", PatronLiteral(entidad) + u'*');
        c.Anade(Filtros().FiltroDiploma)
            .Fija(" and FechaReciboQsl <> Null");
        const bool hay = !v.Libro().scalar(QStringLiteral("SELECT 1 FROM LibroRidedir WHERE ") + c.Sql() +
                                               QStringLiteral(" LIMIT 1"), c.Valores()).isNull();
        if (pasada) pasada->porEntidad.insert(entidad, hay);
        return hay;
    }
    return false;
}

}  // namespace

void VerCriterio(FEstadist& v, const db::Recordset& q, const QString& campo, QString& entidad, QString& codigo) {
    VerCriterio(v, q, q.fieldIndex(campo), q.fieldIndex(QStringLiteral("CodigoMunicipio")),
                q.fieldIndex(QStringLiteral("Barra")), entidad, codigo);
}

void VerCriterio(FEstadist& v, const db::Recordset& q, int ordinal, int oc, int ob, QString& entidad,
                 QString& codigo) {
    // The recordset is only read.
    FilasRecordset filas(const_cast<db::Recordset&>(q));
    Criterio(v, TipoDe(Diplomas().Diploma.Criterio), filas, ordinal, oc, ob, entidad, codigo);
}

namespace {

void Criterio(FEstadist& v, Tipo tipo, const Filas& q, int ordinal, int oc, int ob, QString& entidad,
              QString& codigo, UltimoPais* ultimo) {
    const ProgramaDiplomas& e = Diplomas();
    QByteArrayView bytes;
    const bool conBytes = tipo == Tipo::Paises && ultimo && ordinal >= 0 && q.Crudo(ordinal, bytes);
    if (conBytes && ultimo->hay && ultimo->conBytes && bytes == ultimo->bytes) {
        entidad = ultimo->entidad;
        return;
    }
    const QString valor = ordinal < 0 ? QString() : q.Texto(ordinal);
    if (tipo == Tipo::Municipios) {
        const QString codigoQso = oc < 0 ? QString() : q.Texto(oc);
        if (e.Diploma.CodigoMunActivo) {
            if (codigoQso == UltimoCodigoMunicipio()) {
                entidad = UltimaEntidadMunicipio();
                codigo = UltimoCodigoMunicipio();
            } else {
                codigo = codigoQso;
                entidad = valor.toUpper();
            }
        } else {
            entidad = valor.toUpper();
            codigo.clear();
        }
        UltimaEntidadMunicipio() = entidad = entidad.trimmed();
        UltimoCodigoMunicipio() = codigo = codigo.trimmed();
        return;
    }
    if (valor.isEmpty()) {
        entidad.clear();
    } else if (tipo == Tipo::Cuadriculas) {
        entidad = valor.left(4).toUpper();
    } else if (tipo == Tipo::Paises) {
        // A code the map answered once answers the same for the whole walk.
        if (ultimo && ultimo->hay && ultimo->valor == valor) {
            entidad = ultimo->entidad;
        } else {
            entidad = PaisDxcc(v, valor) ? valor.toUpper() : QString();
            if (ultimo) {
                ultimo->hay = true;
                ultimo->valor = valor;
                ultimo->entidad = entidad;
            }
        }
        if (ultimo) {
            ultimo->conBytes = conBytes;
            if (conBytes && ultimo->bytes != bytes) ultimo->bytes = bytes.toByteArray();
        }
    } else if (tipo == Tipo::Distritos) {
        entidad = AdaptaDistrito(v.ListaDistritos(), valor, ob < 0 ? QString() : q.Texto(ob));
    } else {
        entidad = valor.toUpper();
    }
}

}  // namespace

QString AdaptaDistrito(const QStringList& distritos, const QString& indicativo, const QString& barra) {
    if (!barra.isEmpty() && barra.startsWith(u'/')) return {};
    // The match ignores letter case: an ASCII callsign alone is compared as
    // it stands (capitals of other scripts may change its length).
    QString junto = barra.isEmpty() && SoloAscii(indicativo) ? indicativo : indicativo.toUpper();
    // Without a portable part the callsign stands alone.
    if (!barra.isEmpty()) {
        QString parte = barra;
        ComponeIndicativoBarra(junto, parte);
    }
    // A district of n + 1 characters matches as the engine's patterns with
    // its first 0 to n characters as "?" (for a district of two, also with
    // one "?" more in front): the one with all n as "?" takes every callsign
    // the others take, so the district's last character alone decides.
    for (const QString& d : distritos) {
        const qsizetype n = d.size() - 1;
        if (n < 0 || MismaLetra(junto, n, d[n])) return d;
        if (n == 1 && MismaLetra(junto, 2, d[1])) return d;
    }
    return {};
}

namespace {

// Whether `t` reads as a number above 0, as toLongLong() reads it: a text
// of digits alone (every count the grouping writes) without the parser.
bool Positivo(QStringView t) {
    if (t.isEmpty() || t.size() > 18) return t.toLongLong() > 0;
    bool cero = true;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') return t.toLongLong() > 0;
        if (c != u'0') cero = false;
    }
    return !cero;
}

}  // namespace

void VerTrabajadasyConfirmadas(const LineasOrdenadas& lineas, qint64& trabajadas, qint64& confirmadas) {
    // The two fields read at their columns as SeparaLineaEstadistica gives
    // them, trimmed, with no record of the whole line each.
    auto campo = [](const QString& linea, int columna, int ancho) {
        return QStringView(linea).mid(columna - 1, ancho).trimmed();
    };
    QStringView anterior;
    bool confirmada = false;
    bool primera = true;
    for (int i = 0; i < lineas.Cuenta(); ++i) {
        const QString& linea = lineas.Texto(i);
        const QStringView e = campo(linea, 1, 17);
        if (primera || e != anterior) {
            primera = false;
            anterior = e;
            ++trabajadas;
            if (confirmada) ++confirmadas;
            confirmada = false;
        }
        if (Positivo(campo(linea, 38, 6))) confirmada = true;
    }
    if (confirmada) ++confirmadas;
}

void EscribeLineaEstadistica(FEstadist& v, RegistroEstadistica& r, const QString& entidad, const QString& codigo) {
    const ProgramaDiplomas& e = Diplomas();
    const QString& criterio = e.Diploma.Criterio;
    if (v.TipoVista() == 3 && ConfirmadaEnOtraParte(v, entidad, codigo)) return;
    r.Entidad = entidad.left(17);
    const QString trabajo = r.Entidad.trimmed();
    if (criterio == QLatin1String("Paises")) {
        QString pais;
        if (PaisDxcc(v, trabajo, &pais)) {
            r.DescripcionEntidad = pais;
            r.Entidad = (trabajo + u':' + pais).left(17);
        }
    } else if (criterio == QLatin1String("Referencias")) {
        // A reference no longer than the award's type names nothing.
        const qsizetype n = e.Diploma.ReferenciaTipo.size();
        r.Entidad = trabajo.size() > n ? trabajo.mid(n) : QString();
    } else if (criterio == QLatin1String("Municipios")) {
        r.DescripcionEntidad = entidad;
        r.Entidad = (codigo.isEmpty() ? trabajo : codigo + u':' + trabajo).left(17);
    } else {
        r.DescripcionEntidad = entidad;
    }
    if (r.Entidad.trimmed().isEmpty()) {
        v.NumProvincias = v.NumEstaciones = 0;
        return;
    }
    LineasOrdenadas& lineas = *v.Lineas();
    const QString clave = ClaveGrupo(r);
    if (const int fila = lineas.Busca(clave); fila >= 0) {
        const RegistroEstadistica o = lineas.Registro(fila);
        r.Trabajados = QString::number(r.Trabajados.toLongLong() + o.Trabajados.trimmed().toLongLong());
        r.Confirmados = QString::number(r.Confirmados.toLongLong() + o.Confirmados.trimmed().toLongLong());
        v.NumProvincias += o.NumProvincias.trimmed().toLongLong();
        v.NumEstaciones += o.NumEstaciones.trimmed().toLongLong();
        if (o.DiaUltimoQso > r.DiaUltimoQso) {
            r.UltimoQso = o.UltimoQso;
            r.DiaUltimoQso = o.DiaUltimoQso;
            r.FechaUltimoQso = o.FechaUltimoQso;
        }
        if (o.FechaConfirmacion.trimmed() != QLatin1String("-") &&
            (r.FechaConfirmacion == QLatin1String("-") || o.DiaConfirmacion > r.DiaConfirmacion)) {
            r.ConfirmadoPor = o.ConfirmadoPor;
            r.DiaConfirmacion = o.DiaConfirmacion;
            r.FechaConfirmacion = o.FechaConfirmacion;
        }
        lineas.Quita(fila);
    }
    r.NumProvincias = CifrasLinea(v.NumProvincias);
    r.NumEstaciones = CifrasLinea(v.NumEstaciones);
    // The list keeps the counts and days of the record; the grouping starts the next one afresh.
    QString linea = EscribeLinea(r, v.NumProvincias, v.NumEstaciones);
    lineas.Anade(std::move(linea), r, clave);
    r = {};
    // The header the list already shows is left as it is.
    QListWidget* cabecera = v.ListaLabel();
    static QString deCriterio, texto;
    // The header item last seen to hold the text: its text is not read
    // again for each line (only this code writes the header).
    static const QListWidgetItem* vista = nullptr;
    if (texto.isEmpty() || deCriterio != criterio) {
        deCriterio = criterio;
        texto = CabeceraEstadistica(criterio);
        vista = nullptr;
    }
    if (cabecera->count() != 1 || (cabecera->item(0) != vista && cabecera->item(0)->text() != texto)) {
        cabecera->clear();
        cabecera->addItem(texto);
    }
    vista = cabecera->item(0);
    v.NumProvincias = v.NumEstaciones = 0;
    if (TocaCeder()) v.Eventos();
}

namespace {

// The grouping by entity alone of the copied kinds ordered by their field,
// from the rows in the table's own order: each value of the field (as the
// field's NOCASE collation compares it) gathers its rows as they come, and
// the values are then taken in that collation's order, so every line is the
// one the walk over the rows sorted by field and row would write, with no
// sort of the rows. False, with nothing written, where that cannot be told
// so: another collation, a value stored as other than a text or Null, a
// text holding a NUL, or two spellings of one value that give two entities.
QStringList CamposLeidos(const QString& campo, int boton);

bool AgrupaEntidadSinOrdenar(FEstadist& v, db::Database& base, const QString& campo, qint64 n) {
    const Tipo tipo = TipoDe(Diplomas().Diploma.Criterio);
    const QString& criterio = Diplomas().Diploma.Criterio;
    if (Contados() || (tipo != Tipo::Paises && criterio != QLatin1String("Estaciones") &&
                       criterio != QLatin1String("Provincias") && criterio != QLatin1String("Referencias")))
        return false;
    if (base.collationOf(QStringLiteral("LibroRidedir"), campo).compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) != 0)
        return false;
    FilasSentencia q(base, QStringLiteral("LibroRidedir"), CamposLeidos(campo, 1), QStringLiteral(" ORDER BY rowid"),
                     {}, n);
    if (q.Fin()) return false;
    const Campos c(q, campo);
    if (c.entidad < 0) return false;
    // One value's rows so far: what the walk keeps of a run of them.
    struct Valor {
        std::string crudo;  // the first row's bytes
        bool nulo = false;
        QString entidad, notas, ultimo, confirmadoPor;
        QDate diaUltimo, diaConfirmacion;
        bool confirmada = false;
        qint64 trabajados = 0, confirmados = 0;
    };
    // In blocks that never move as the values grow in number.
    std::deque<Valor> valores;
    // The bytes as NOCASE compares them: ASCII letters in small letters.
    auto pliega = [](char x) { return x >= 'A' && x <= 'Z' ? char(x - 'A' + 'a') : x; };
    auto mismoValor = [&pliega](const std::string& a, QByteArrayView b) {
        if (qsizetype(a.size()) != b.size()) return false;
        for (qsizetype i = 0; i < b.size(); ++i)
            if (pliega(a[size_t(i)]) != pliega(b[i])) return false;
        return true;
    };
    // The values by the hash of their folded bytes: open addressing over
    // slots of the hash and the value's place, at most half full.
    struct Hueco {
        size_t hash = 0;
        int valor = -1;
    };
    std::vector<Hueco> huecos(1024);
    const size_t semilla = QHashSeed::globalSeed();
    int delNulo = -1;
    UltimoPais ultimoPais;
    QString entidad, codigo;
    std::string plegado;
    v.Progreso(0);
    v.Eventos();
    for (qint64 k = 0; !q.Fin(); ++k) {
        QByteArrayView b;
        size_t h = 0, hueco = 0;
        const bool texto = q.Crudo(c.entidad, b);
        if (!texto && !q.Nulo(c.entidad)) return false;
        int i = -1;
        if (texto) {
            if (b.contains('\0')) return false;
            plegado.assign(b.data(), size_t(b.size()));
            for (char& x : plegado) x = pliega(x);
            h = qHash(QByteArrayView(plegado.data(), qsizetype(plegado.size())), semilla);
            for (hueco = h & (huecos.size() - 1); huecos[hueco].valor >= 0; hueco = (hueco + 1) & (huecos.size() - 1))
                if (huecos[hueco].hash == h && mismoValor(valores[size_t(huecos[hueco].valor)].crudo, b)) {
                    i = huecos[hueco].valor;
                    break;
                }
        } else {
            i = delNulo;
        }
        const QDate dia = Dia(q, c.fecha);
        if (i < 0) {
            Criterio(v, tipo, q, c.entidad, c.codigo, c.barra, entidad, codigo, &ultimoPais);
            i = int(valores.size());
            Valor& x = valores.emplace_back();
            x.nulo = !texto;
            if (texto) {
                x.crudo.assign(b.data(), size_t(b.size()));
                huecos[hueco] = {h, i};
                if (2 * (valores.size() + 1) > huecos.size()) {
                    std::vector<Hueco> mas(2 * huecos.size());
                    for (const Hueco& y : huecos) {
                        if (y.valor < 0) continue;
                        size_t j = y.hash & (mas.size() - 1);
                        while (mas[j].valor >= 0) j = (j + 1) & (mas.size() - 1);
                        mas[j] = y;
                    }
                    huecos.swap(mas);
                }
            } else {
                delNulo = i;
            }
            x.entidad = entidad;
            x.notas = Texto(q, c.notas);
            x.ultimo = Texto(q, c.indicativo);
            x.diaUltimo = dia;
        } else {
            Valor& x = valores[size_t(i)];
            if (texto && QByteArrayView(x.crudo.data(), qsizetype(x.crudo.size())) != b) {
                Criterio(v, tipo, q, c.entidad, c.codigo, c.barra, entidad, codigo, &ultimoPais);
                if (entidad != x.entidad) return false;
            }
            if (dia > x.diaUltimo) {
                x.ultimo = Texto(q, c.indicativo);
                x.diaUltimo = dia;
            }
        }
        Valor& x = valores[size_t(i)];
        ++x.trabajados;
        if (Confirmado(q, c)) {
            ++x.confirmados;
            if (!x.confirmada || dia > x.diaConfirmacion) {
                QString indicativo = Texto(q, c.indicativo);
                QString barra = Texto(q, c.barra);
                ComponeIndicativoBarra(indicativo, barra);
                x.confirmadoPor = indicativo;
                x.diaConfirmacion = dia;
                x.confirmada = true;
            }
        }
        if (TocaCeder()) v.Eventos();
        q.Siguiente();
        if (n > 0) v.Progreso(int(std::min<qint64>((k + 1) * 100 / n, 100)));
    }
    // Null first, then the texts in the collation's order: by their first
    // eight folded bytes as a number (most values differ there), then whole.
    struct Puesto {
        quint64 prefijo;
        int valor;
        bool nulo;
    };
    std::vector<Puesto> orden(valores.size());
    for (size_t i = 0; i < orden.size(); ++i) {
        quint64 p = 0;
        const std::string& t = valores[i].crudo;
        for (size_t k = 0; k < 8; ++k) p = (p << 8) | (k < t.size() ? static_cast<unsigned char>(pliega(t[k])) : 0u);
        orden[i] = {p, int(i), valores[i].nulo};
    }
    std::sort(orden.begin(), orden.end(), [&valores, &pliega](const Puesto& a, const Puesto& b) {
        if (a.nulo != b.nulo) return a.nulo;
        if (a.prefijo != b.prefijo) return a.prefijo < b.prefijo;
        const Valor &x = valores[size_t(a.valor)], &y = valores[size_t(b.valor)];
        const size_t m = std::min(x.crudo.size(), y.crudo.size());
        for (size_t i = 0; i < m; ++i) {
            const auto p = static_cast<unsigned char>(pliega(x.crudo[i])), q = static_cast<unsigned char>(pliega(y.crudo[i]));
            if (p != q) return p < q;
        }
        return x.crudo.size() < y.crudo.size();
    });
    v.Proceso(QStringLiteral("Procesando "));
    v.Lineas()->Reserva(qsizetype(valores.size()));
    RegistroEstadistica r;
    qint64 trabajados = 0, confirmados = 0;
    const QString* actual = nullptr;
    auto escribe = [&] {
        r.Trabajados = CifrasLinea(trabajados);
        r.Confirmados = CifrasLinea(confirmados);
        EscribeLineaEstadistica(v, r, *actual, QString());
    };
    for (const Puesto& puesto : orden) {
        const Valor& x = valores[size_t(puesto.valor)];
        if (actual && x.entidad == *actual) {
            // The next value of the same entity: its rows follow in the walk.
            trabajados += x.trabajados;
            confirmados += x.confirmados;
            if (x.diaUltimo > r.DiaUltimoQso) {
                r.UltimoQso = x.ultimo;
                r.DiaUltimoQso = x.diaUltimo;
                r.FechaUltimoQso = FechaLinea(x.diaUltimo);
            }
            if (x.confirmada && (r.FechaConfirmacion == QLatin1String("-") || x.diaConfirmacion > r.DiaConfirmacion)) {
                r.ConfirmadoPor = x.confirmadoPor;
                r.DiaConfirmacion = x.diaConfirmacion;
                r.FechaConfirmacion = FechaLinea(x.diaConfirmacion);
            }
            continue;
        }
        if (actual) {
            if (TocaCeder()) {
                v.Proceso(QStringLiteral("Procesando ") + x.entidad);
                v.Eventos();
            }
            escribe();
        }
        actual = &x.entidad;
        r.Banda = QStringLiteral("-");
        r.Modo = QStringLiteral("-");
        r.UltimoQso = x.ultimo;
        r.DiaUltimoQso = x.diaUltimo;
        r.FechaUltimoQso = FechaLinea(x.diaUltimo);
        r.DescripcionEntidad = x.notas.isEmpty() ? QStringLiteral(" ") : x.notas;
        r.ConfirmadoPor = x.confirmada ? x.confirmadoPor : QStringLiteral("-");
        r.DiaConfirmacion = x.confirmada ? x.diaConfirmacion : QDate();
        r.FechaConfirmacion = x.confirmada ? FechaLinea(x.diaConfirmacion) : QStringLiteral("-");
        v.NumProvincias = v.NumEstaciones = 0;
        trabajados = x.trabajados;
        confirmados = x.confirmados;
    }
    escribe();
    qint64 t = 0, cf = 0;
    VerTrabajadasyConfirmadas(*v.Lineas(), t, cf);
    v.EntidadesTrabajadas()->setText(QString::number(t));
    v.EntidadesConfirmadas()->setText(QString::number(cf));
    return true;
}

}  // namespace

namespace {

// The four groupings by their button (1 to 4), over rows of either kind.
void AgrupaBoton(FEstadist& v, Filas& q, const QString& campo, int boton) {
    switch (boton) {
        case 1:
            Agrupa(v, q, campo, false, false, Letrero::Entidad);
            break;
        case 2:
            Agrupa(v, q, campo, true, false, Letrero::Entidad);
            break;
        case 3:
            Agrupa(v, q, campo, false, true, Letrero::Modos);
            break;
        case 4:
            Agrupa(v, q, campo, true, true, Letrero::Entidad);
            break;
        default:
            break;
    }
}

void AgrupaRecordset(FEstadist& v, db::Recordset& q, const QString& campo, int boton) {
    FilasRecordset filas(q);
    AgrupaBoton(v, filas, campo, boton);
}

}  // namespace

void AgrupaPorEntidad(FEstadist& v, db::Recordset& q, const QString& campo) {
    AgrupaRecordset(v, q, campo, 1);
}
void AgrupaPorBanda(FEstadist& v, db::Recordset& q, const QString& campo) {
    AgrupaRecordset(v, q, campo, 2);
}
void AgrupaPorModos(FEstadist& v, db::Recordset& q, const QString& campo) {
    AgrupaRecordset(v, q, campo, 3);
}
void AgrupaDesglosado(FEstadist& v, db::Recordset& q, const QString& campo) {
    AgrupaRecordset(v, q, campo, 4);
}

namespace {

const struct {
    const char* criterio;
    const char* campo;
} kCopiados[] = {{"Municipios", "Poblacion"},
                 {"Estaciones", "Indicativo"},
                 {"Paises", "Dxcc"},
                 {"Provincias", "Provincia"},
                 {"Referencias", "LiteralRecibido"}};

const char* CampoCopiado(const QString& criterio) {
    for (const auto& k : kCopiados)
        if (criterio == QString::fromUtf8(k.criterio)) return k.campo;
    return nullptr;
}

// The entity field of the kinds grouped entry by entry over the logbook.
const char* CampoDeLista(const QString& criterio) {
    if (criterio == QLatin1String("Distritos")) return "Indicativo";
    if (criterio == QStringLiteral("Cuadrículas")) return "QraLocatorRecibido";
    return nullptr;
}

// The fields grouping button `boton` (1 to 4) reads: every field is sorted
// with the rows, so those it never looks at stay out.
QStringList CamposLeidos(const QString& campo, int boton) {
    const QString& criterio = Diplomas().Diploma.Criterio;
    QStringList l{campo,          QStringLiteral("Barra"), QStringLiteral("FechaQso"), QStringLiteral("FechaReciboQsl"),
                  QStringLiteral("Notas"), QStringLiteral("Indicativo")};
    if (boton == 2 || boton == 4) l << QStringLiteral("Banda");
    if (boton == 3 || boton == 4) l << QStringLiteral("Modo");
    if (criterio == QLatin1String("Distritos")) l << QStringLiteral("Provincia");
    if (criterio == QLatin1String("Municipios")) l << QStringLiteral("CodigoMunicipio");
    return l;
}

// A text of the award's reference type at its start.
bool DelTipo(const QVariant& v, const QString& tipo) {
    return !v.isNull() && v.toString().startsWith(tipo, Qt::CaseInsensitive);
}

// Whether at least half of the logbook's QSOs meet the selection, as a
// sample of 256 rows spread over its rowids tells (a sample of one row
// each in a few look-ups, not a read of the table). Only the copy's speed
// depends on it, never what it copies.
bool CasiTodoSeleccionado(db::Database& diplomas, const QString& esquema, const Condicion& seleccion) {
    const QVariantList extremos =
        diplomas.firstRow(QStringLiteral("SELECT min(rowid), max(rowid) FROM %1.LibroRidedir").arg(esquema));
    if (extremos.size() != 2 || extremos[0].isNull() || extremos[1].isNull()) return false;
    QVariantList valores = seleccion.Valores();
    valores << extremos[0] << extremos[1] << extremos[0];
    const QVariantList muestra = diplomas.firstRow(
        QStringLiteral("SELECT count(*), total(CASE WHEN (%1) THEN 1 ELSE 0 END) FROM %2.LibroRidedir AS LibroRidedir "
                       "WHERE rowid IN (WITH RECURSIVE k(i) AS (VALUES(0) UNION ALL SELECT i + 1 FROM k WHERE i < 255) "
                       "SELECT ? + (i * (? - ?)) / 255 FROM k)")
            .arg(seleccion.Sql(), esquema),
        valores);
    if (muestra.size() != 2) return false;
    const qint64 vistas = muestra[0].toLongLong();
    return vistas > 0 && 2 * muestra[1].toDouble() >= double(vistas);
}

// The logbook rows the selection gives into the scratch LibroRidedir of the
// awards database as one write: a failure leaves the scratch table as it
// was. The rows go across inside the engine, through a table of a private
// database of the awards database's connection, so every stored value is copied as it
// is, field by field by position. The logbook is only read, in statements of
// its own (a sample, then the read) before the write begins: it never takes the logbook's write
// lock, so the main program's saves go on meanwhile, and a read-only logbook
// serves as well. With a reference type, a QSO whose first reference is not
// of the type takes the second or third one that is. The table in between
// has the scratch table's own definition, so that its rows go into the
// scratch table as the engine stores them, record by record, with nothing
// decoded again. The rows go in the logbook's own order (its rowids): the
// groupings sort only the fields they read (FilasSentencia), which costs far
// less than sorting the whole rows here, and an index on the copy would only
// turn their reads into jumps about it. The rows copied.
qint64 CopiaSeleccion(FEstadist& v, const Condicion& seleccion, const QString* tipo) {
    db::Database& diplomas = *Diplomas().BaseDiplomasAbierta;
    db::Database& libro = v.Libro();
    // A schema attached for a while, detached at the end even on a failure.
    struct Adjunto {
        db::Database& base;
        QString esquema;
        Adjunto(db::Database& b, const QString& ruta, const QString& e) : base(b), esquema(e) {
            if (!base.scalar(QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = ?"), {esquema}).isNull())
                base.execute(QStringLiteral("DETACH DATABASE %1").arg(esquema));
            base.execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(esquema), {ruta});
        }
        ~Adjunto() {
            try {
                base.execute(QStringLiteral("DETACH DATABASE %1").arg(esquema));
            } catch (const db::DbError&) {
            }
        }
        Adjunto(const Adjunto&) = delete;
        Adjunto& operator=(const Adjunto&) = delete;
    };
    const QString definicion =
        diplomas
            .scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'LibroRidedir'"))
            .toString();
    const qsizetype abre = definicion.indexOf(u'(');
    // The rows in between go into a private database of the engine's own (a
    // file of no name, kept apart and deleted as it is detached): the rows
    // go with it at once, with no table of many pages to drop page by page.
    const QString entre = QStringLiteral("bv_copia_estadistica");
    const Adjunto copia(diplomas, QString(), entre);
    // Thrown away at the end, so it keeps no journal. Its pages stay the
    // default size: larger ones (16 or 64 KiB) made the load's resident
    // memory grow with the QSOs (MemoriaConLasLineas).
    diplomas.execute(QStringLiteral("PRAGMA %1.journal_mode = OFF").arg(entre));
    bool entera = false;  // the whole logbook table copied, the rows not selected deleted after
    {
        // Attached for this one read, and gone before the write begins, which
        // would otherwise take the write lock of every attached file.
        const Adjunto lectura(diplomas, libro.path(), QStringLiteral("bv_lectura_libro"));
        const QString filas =
            QStringLiteral("SELECT * FROM %1.LibroRidedir WHERE ").arg(lectura.esquema) + seleccion.Sql();
        // A logbook table of the very definition of the copy's met these
        // same CHECKs as each of its rows was written: they are not weighed
        // again, row by row, for the rows read from it, as the engine's own
        // transfer between two tables of one definition trusts them. They
        // cost as much as the rest of the read. A scratch table of another
        // definition (narrower) has them weighed, and a row that does not
        // fit fails the copy.
        const QString delLibro =
            diplomas
                .scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = 'LibroRidedir'")
                            .arg(lectura.esquema))
                .toString();
        const qsizetype abreLibro = delLibro.indexOf(u'(');
        const bool mismaDefinicion =
            abre >= 0 && abreLibro >= 0 && QStringView(delLibro).mid(abreLibro) == QStringView(definicion).mid(abre);
        struct SinComprobar {
            db::Database* base = nullptr;
            explicit SinComprobar(db::Database* b) : base(b) {
                if (base) base->execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
            }
            ~SinComprobar() {
                try {
                    if (base) base->execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
                } catch (const db::DbError&) {
                }
            }
            SinComprobar(const SinComprobar&) = delete;
            SinComprobar& operator=(const SinComprobar&) = delete;
        };
        const bool yaSinComprobar = diplomas.scalar(QStringLiteral("PRAGMA ignore_check_constraints")).toInt() != 0;
        const SinComprobar sinComprobar(mismaDefinicion && !yaSinComprobar ? &diplomas : nullptr);
        if (abre < 0) {
            diplomas.execute(QStringLiteral("CREATE TABLE %1.CopiaEstadistica AS ").arg(entre) + filas,
                             seleccion.Valores());
        } else {
            diplomas.execute(QStringLiteral("CREATE TABLE %1.CopiaEstadistica ").arg(entre) + definicion.mid(abre));
            // Where most of the logbook is selected, the whole table goes
            // across as the engine stores it (between two tables of one
            // definition it moves each record without decoding it, several
            // times faster than a row rebuilt field by field) and the rows
            // not selected are deleted from the copy. Either way the copy
            // holds the selected rows in the logbook's own order.
            entera = mismaDefinicion && !seleccion.Sql().trimmed().isEmpty() &&
                     CasiTodoSeleccionado(diplomas, lectura.esquema, seleccion);
            if (entera)
                diplomas.executeRows(QStringLiteral("INSERT INTO %1.CopiaEstadistica SELECT * FROM %2.LibroRidedir")
                                         .arg(entre, lectura.esquema));
            else
                diplomas.executeRows(
                    QStringLiteral("INSERT INTO %1.CopiaEstadistica ").arg(entre) + filas + QStringLiteral(" ORDER BY rowid"),
                    seleccion.Valores());
        }
    }
    // The logbook already let go: the rows it would not have given leave
    // the copy, the selection weighed on each row as the read's WHERE
    // weighs it (a Null is not selected), under the logbook table's name.
    if (entera)
        diplomas.executeRows(QStringLiteral("DELETE FROM %1.CopiaEstadistica AS LibroRidedir WHERE CASE WHEN (")
                                     .arg(entre) +
                                 seleccion.Sql() + QStringLiteral(") THEN 0 ELSE 1 END"),
                             seleccion.Valores());
    qint64 copiadas = 0;
    {
        db::Transaction t(diplomas);
        // The index of the order an earlier copy made would only be kept up to
        // date as the rows go in.
        const QString tabla = QStringLiteral("LibroRidedir");
        const QString indice = QStringLiteral("OrdenEstadistica");
        if (diplomas.tableDef(tabla).index(indice)) diplomas.dropIndex(tabla, indice);
        diplomas.executeRows(QStringLiteral("DELETE FROM LibroRidedir"));
        copiadas = diplomas.executeRows(
            QStringLiteral("INSERT INTO LibroRidedir SELECT * FROM %1.CopiaEstadistica").arg(entre));
        if (tipo) {
            auto r = diplomas.openRecordset(
                QStringLiteral("SELECT LiteralRecibido, LiteralRecibido2, LiteralRecibido3 FROM LibroRidedir"),
                db::RecordsetType::Dynaset);
            for (; !r->eof(); r->moveNext()) {
                if (DelTipo(r->value(0), *tipo)) continue;
                const int otra = DelTipo(r->value(1), *tipo) ? 1 : DelTipo(r->value(2), *tipo) ? 2 : 0;
                if (otra == 0) continue;
                r->edit();
                r->setValue(0, r->value(otra));
                r->update();
            }
        }
        t.commit();
    }
    return copiadas;
}

// A query's order with the rows' own order last, so that rows of equal keys
// come in the order they went into the table, as a keyset over the table
// gave them.
QString OrdenEstable(const QString& orden) {
    return orden.trimmed().isEmpty() ? QStringLiteral(" ORDER BY rowid") : orden + QStringLiteral(", rowid");
}

}  // namespace

void CargaCriterioEstadistica(FEstadist& v) {
    const Pasada pasada;
    ProgramaDiplomas& e = Diplomas();
    if (CampoDeLista(e.Diploma.Criterio)) {
        v.DesactivarMenu();
        v.CampoEntidad = QString::fromLatin1(CampoDeLista(e.Diploma.Criterio));
        v.EntidadesTrabajadas()->setText(QStringLiteral("0"));
        v.EntidadesConfirmadas()->setText(QStringLiteral("0"));
        AgrupaPorListaEstadistica(v, 1);
        return;
    }
    const char* campo = CampoCopiado(e.Diploma.Criterio);
    if (!campo) return;
    FiltrosDiploma& f = Filtros();
    const bool referencias = e.Diploma.Criterio == QLatin1String("Referencias");
    Condicion seleccion = f.FiltroDiploma;
    if (v.SSCheck(2)->isChecked()) seleccion.Fija(" and (FechaReciboQsl <> Null) ");
    f.SentenciaSql = f.SelectCriterio + QStringLiteral("From LibroRidedir Where ") + seleccion.Jet() + f.OrdenPorEntidad;
    const qint64 copiadas = CopiaSeleccion(v, seleccion, referencias ? &e.Diploma.ReferenciaTipo : nullptr);
    v.QsosEstadistica.reset();
    v.DesactivarMenu();
    v.CampoEntidad = QString::fromLatin1(campo);
    v.EntidadesTrabajadas()->setText(QStringLiteral("0"));
    v.EntidadesConfirmadas()->setText(QStringLiteral("0"));
    const QString orden = referencias ? QStringLiteral(" ORDER BY LiteralRecibido") : f.OrdenPorEntidad;
    if (orden.trimmed().compare(QStringLiteral("Order By ") + v.CampoEntidad, Qt::CaseInsensitive) == 0 &&
        AgrupaEntidadSinOrdenar(v, *e.BaseDiplomasAbierta, v.CampoEntidad, copiadas))
        return;
    FilasSentencia filas(*e.BaseDiplomasAbierta, QStringLiteral("LibroRidedir"),
                         CamposLeidos(QString::fromLatin1(campo), 1), OrdenEstable(orden), {}, copiadas);
    AgrupaBoton(v, filas, v.CampoEntidad, 1);
}

void AgrupaVistaEstadistica(FEstadist& v, int boton) {
    const Pasada pasada;
    ProgramaDiplomas& e = Diplomas();
    if (CampoDeLista(e.Diploma.Criterio)) {
        AgrupaPorListaEstadistica(v, boton);
        return;
    }
    if (!CampoCopiado(e.Diploma.Criterio)) return;
    FiltrosDiploma& f = Filtros();
    if (v.SSCheck(4)->isChecked()) {
        const bool paises = e.Diploma.Criterio == QLatin1String("Paises");
        if (boton != 1 || (!paises && e.Diploma.Criterio != QLatin1String("Provincias"))) return;
        if (paises)
            RellenaPaisesNoTrabajados(v);
        else
            RellenaProvinciasNoTrabajadas(v);
        const QString tabla = paises ? QStringLiteral("LibroPaises") : QStringLiteral("LibroProvincias");
        f.SentenciaSql = QStringLiteral("Select * from ") + tabla + u' ' + f.OrdenPorEntidad;
        v.QsosEstadistica = e.BaseDiplomasAbierta->openRecordset(f.SentenciaSql, db::RecordsetType::Snapshot);
        AgrupaPorEntidad(v, *v.QsosEstadistica, v.CampoEntidad);
        return;
    }
    Condicion c = f.FiltroDiploma;
    if (v.SSCheck(2)->isChecked()) {
        c.Fija(" and (FechaReciboQsl <> Null) ").Anade(v.ClausulaConfirmacion());
    } else if (v.SSCheck(3)->isChecked()) {
        c.Fija(" and (FechaReciboQsl = Null) ");
    } else if (!v.SSCheck(1)->isChecked()) {
        // No view chosen: the last query again.
        c = v.UltimaConsulta;
    }
    v.UltimaConsulta = c;
    f.SentenciaSql = f.SelectCriterio + QStringLiteral("From LibroRidedir Where ") + c.Jet() + f.OrdenPorEntidad;
    v.QsosEstadistica.reset();
    if (boton < 1 || boton > 4) return;
    db::Database& diplomas = *e.BaseDiplomasAbierta;
    const QString donde = QStringLiteral("WHERE ") + c.Sql();
    const qint64 n = diplomas.scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir ") + donde, c.Valores())
                         .toLongLong();
    FilasSentencia filas(diplomas, QStringLiteral("LibroRidedir"), CamposLeidos(v.CampoEntidad, boton),
                         donde + OrdenEstable(f.OrdenPorEntidad), c.Valores(), n);
    AgrupaBoton(v, filas, v.CampoEntidad, boton);
}

namespace {

// Whether a QSO of the logbook with `campo` = `valor` meets the award's
// conditions other than its entity list.
bool Trabajada(FEstadist& v, const char* campo, const QString& valor) {
    FiltrosDiploma& f = Filtros();
    Condicion c;
    c.Fija("(").Compara(campo, "=", valor).Fija(")").Anade(f.FiltroSinEntidadPaisProv);
    f.SentenciaSql = f.SelectCriterio + QStringLiteral("From LibroRidedir Where ") + c.Jet() + f.OrdenPorEntidad;
    auto rs = v.Libro().openRecordset(QStringLiteral("SELECT 1 FROM LibroRidedir WHERE ") + c.Sql() +
                                          QStringLiteral(" LIMIT 1"),
                                      db::RecordsetType::Snapshot, c.Valores());
    return !rs->eof();
}

// Refills `tabla` with one row per value in `campo`, as one write.
void RellenaNoTrabajadas(const QString& tabla, const char* campo, const QStringList& valores) {
    db::Database& diplomas = *Diplomas().BaseDiplomasAbierta;
    diplomas.beginTrans();
    try {
        diplomas.executeRows(QStringLiteral("DELETE FROM ") + tabla);
        const QString inserta =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tabla, QString::fromLatin1(campo));
        for (const QString& valor : valores) diplomas.executeRows(inserta, {valor});
        diplomas.commitTrans();
    } catch (...) {
        diplomas.rollback();
        throw;
    }
}

}  // namespace

void RellenaPaisesNoTrabajados(FEstadist& v) {
    ProgramaDiplomas& e = Diplomas();
    // Names by code from the countries table, in its order.
    QList<std::pair<QString, QString>> tabla;
    QHash<QString, QString> nombres;
    {
        auto rs = v.BasePaises()->openRecordset(QStringLiteral("SELECT Dxcc, Pais FROM Dxcc"),
                                                db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            const QString codigo = rs->text(0);
            tabla.append({codigo, rs->text(1)});
            if (!nombres.contains(codigo)) nombres.insert(codigo, rs->text(1));
        }
    }
    QStringList validos;
    bool todos = false;
    {
        auto rs = e.BaseDiplomasAbierta->openRecordset(
            QStringLiteral("SELECT Dxcc FROM PaisesValidos WHERE NumeroDiploma = ?"), db::RecordsetType::Snapshot,
            {e.DiplomaNumero});
        for (; !rs->eof(); rs->moveNext()) {
            const QString codigo = rs->text(0).trimmed();
            if (codigo == QLatin1String("*"))
                todos = true;
            else if (!codigo.isEmpty() && !validos.contains(codigo))
                validos << codigo;
        }
    }
    QList<std::pair<QString, QString>> candidatos;
    if (todos) {
        candidatos = tabla;
    } else {
        for (const QString& c : validos) candidatos.append({c, nombres.value(c, QStringLiteral("?"))});
    }
    QStringList faltan;
    QSet<QString> vistos;
    for (const auto& [codigo, nombre] : candidatos) {
        if (vistos.contains(codigo)) continue;
        vistos.insert(codigo);
        if (nombre.contains(QLatin1String("2.0"))) continue;
        if (!Trabajada(v, "Dxcc", codigo)) faltan << codigo;
    }
    RellenaNoTrabajadas(QStringLiteral("LibroPaises"), "Dxcc", faltan);
}

void RellenaProvinciasNoTrabajadas(FEstadist& v) {
    ProgramaDiplomas& e = Diplomas();
    QStringList faltan;
    auto rs = e.BaseDiplomasAbierta->openRecordset(
        QStringLiteral("SELECT Provincia FROM ProvValidas WHERE NumeroDiploma = ?"), db::RecordsetType::Snapshot,
        {e.DiplomaNumero});
    for (; !rs->eof(); rs->moveNext()) {
        const QString provincia = rs->text(0);
        if (provincia.isEmpty() || faltan.contains(provincia)) continue;
        if (!Trabajada(v, "Provincia", provincia)) faltan << provincia;
    }
    RellenaNoTrabajadas(QStringLiteral("LibroProvincias"), "Provincia", faltan);
}

void AgrupaPorListaEstadistica(FEstadist& v, int boton) {
    const Pasada pasada;
    ProgramaDiplomas& e = Diplomas();
    const bool distritos = e.Diploma.Criterio == QLatin1String("Distritos");
    if (!distritos && e.Diploma.Criterio != QStringLiteral("Cuadrículas")) return;
    if (boton < 1 || boton > 4) return;
    if (v.CampoEntidad.isEmpty()) v.CampoEntidad = QString::fromLatin1(CampoDeLista(e.Diploma.Criterio));
    FiltrosDiploma& f = Filtros();
    const QString* ordenes[] = {&f.OrdenPorEntidad, &f.OrdenPorBanda, &f.OrdenPorModo, &f.OrdenPorBandaModo};
    int vista = v.SSCheck(2)->isChecked() ? 2 : v.SSCheck(3)->isChecked() ? 3 : v.SSCheck(1)->isChecked() ? 1 : 0;
    if (vista == 0) vista = v.UltimaVistaLista;
    v.UltimaVistaLista = vista;
    FilasContadas contados;
    Contados() = &contados;
    struct Fin {
        ~Fin() { Contados() = nullptr; }
    } fin;
    const QStringList entradas = distritos ? v.ListaDistritos() : v.ListaCuadriculas();
    const QStringList leidos = CamposLeidos(v.CampoEntidad, boton);
    v.QsosEstadistica.reset();
    for (qsizetype k = 0; k < entradas.size(); ++k) {
        const QString& entrada = entradas[k];
        v.Proceso(QStringLiteral("Obteniendo datos ") + entrada);
        v.Eventos();
        Condicion c;
        if (distritos) {
            c.Fija("(").Anade(CondicionDistrito(entrada)).Fija(")");
        } else {
            if (entrada != QLatin1String("*")) {
                Condicion cua;
                cua.Fija("(").Como("QraLocatorRecibido", "Like", PatronLiteral(entrada) + u'*').Fija(")");
                f.Cuadriculas.Texto = cua;
            }
            c = f.Cuadriculas.Texto;
        }
        c.Anade(f.FiltroDiploma);
        if (vista == 2)
            c.Fija(" and (FechaReciboQsl <> Null) ").Anade(v.ClausulaConfirmacion());
        else if (vista == 3)
            c.Fija(" and (FechaReciboQsl = Null) ");
        const QString& orden = *ordenes[boton - 1];
        f.SentenciaSql = f.SelectCriterio + QStringLiteral("From LibroRidedir Where ") + c.Jet() + orden;
        if (!distritos) {
            v.Proceso(QStringLiteral("Procesando ") + entrada);
            v.Eventos();
        }
        {
            // The entry's rows are not counted beforehand (that would read
            // the logbook twice): the bar moves entry by entry.
            FilasSentencia filas(v.Libro(), QStringLiteral("LibroRidedir"), leidos,
                                 QStringLiteral("WHERE ") + c.Sql() + OrdenEstable(orden), c.Valores(), -1,
                                 QLatin1String(kFilaLibro));
            AgrupaBoton(v, filas, v.CampoEntidad, boton);
        }
        v.Progreso(int((k + 1) * 100 / entradas.size()));
    }
    if (distritos && boton == 1) v.Proceso(QStringLiteral("Fin Proceso"));
}

}  // namespace bv::diplomas
