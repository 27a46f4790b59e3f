#pragma once

// What the importers and the bridge share on the way from `Importaciones`
// into the logbook: the positional copy of a staged row into a new QSO, the
// station card it meets, and the duplicate test. Everything runs on the
// caller's connection and transaction.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "importers/InsercionImportados.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "platform/db/RowCopy.h"

namespace bv::importadores::insercion {

inline const QString kLibro = QStringLiteral("LibroRidedir");
inline const QString kImportaciones = QString::fromLatin1(kTablaImportaciones);

inline QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

inline QVariant Valor(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// A text cut to a field's declared size.
inline QString Cabe(QString texto, int tamano) {
    if (tamano > 0 && texto.size() > tamano) {
        texto.truncate(tamano);
        if (texto.back().isHighSurrogate()) texto.chop(1);
    }
    return texto;
}

inline QDate Fecha(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return v.toDateTime().date();
}

// How a date is stored, for the queries: the day part of "yyyy-MM-ddThh:mm:ss".
inline QString FechaGuardada(const QDate& f) {
    if (!f.isValid()) return QString();
    const int y = f.year(), m = f.month(), d = f.day();
    // Four-digit years, as nearly all are, without the format's parse at every row.
    if (y < 1000 || y > 9999) return f.toString(QStringLiteral("yyyy-MM-dd"));
    const char16_t t[10] = {char16_t(u'0' + y / 1000),     char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                            char16_t(u'0' + y % 10),       u'-',                          char16_t(u'0' + m / 10),
                            char16_t(u'0' + m % 10),       u'-',                          char16_t(u'0' + d / 10),
                            char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 10);
}


// The logbook fields that the run sets by name.
enum Nombrado : int {
    NumeroQso,
    Concurso,
    Edicion,
    Modo,
    IndicativoPropio,
    QsoVia,
    Indicativo,
    Barra,
    Banda,
    Base,
    Poblacion,
    Provincia,
    Operador,
    CodigoMunicipio,
    QraLocatorRecibido,
    Dxcc,
    Continente,
    Waz,
    Itu,
    FechaQso,
    HoraQso,
    kNombrados
};
inline constexpr const char* kNombres[kNombrados] = {
    "NumeroQso",
    "Concurso", "Edicion", "Modo",      "IndicativoPropio", "QsoVia",          "Indicativo", "Barra",
    "Banda",    "Base",    "Poblacion", "Provincia",        "Operador",        "CodigoMunicipio",
    "QraLocatorRecibido", "Dxcc", "Continente", "Waz",      "Itu",             "FechaQso",   "HoraQso"};

// The copy of a staged row into a new QSO, by position: the fields whose
// stored value fits go across inside the engine; the others, and the ones
// the run sets, are read, completed and set, each checked on its own. With
// `lote`, that many QSOs are held and go in together (Escribe writes those
// held, before anything reads the logbook and before the commit).
class CopiaFilas {
public:
    // `ordenadas`: a table of the staging table's layout holding its rows
    // already in the order they are read (OrdenaImportadas), read by rowid.
    // `puestas`: the only columns that any staged row set (the others hold
    // the staging table's default in every row); a column of the others
    // whose default in the logbook is that one is left to it, not copied.
    // `soloLeidos`: named fields the caller reads and never sets; where one
    // fits it goes across inside the engine as the others that fit, and is
    // read besides.
    CopiaFilas(db::Database& libro, Importador programa, int lote = 0, const QString& ordenadas = {},
               const QStringList* puestas = nullptr, std::initializer_list<Nombrado> soloLeidos = {}) {
        const db::TableDef destino = libro.tableDef(kLibro);
        const db::TableDef origen = libro.tableDef(ordenadas.isEmpty() ? kImportaciones : ordenadas);
        QVector<std::optional<QString>> defectoOrigen, defectoDestino;
        if (puestas) {
            defectoOrigen = Defectos(libro, origen.name);
            defectoDestino = Defectos(libro, kLibro);
        }
        // Whether position i, a column that fits, is left out of the copy.
        auto sobra = [&](int i) {
            if (!puestas || i >= defectoOrigen.size() || i >= defectoDestino.size()) return false;
            if (defectoOrigen[i] != defectoDestino[i]) return false;
            for (const QString& c : *puestas)
                if (c.compare(origen.fields[i].name, Qt::CaseInsensitive) == 0) return false;
            return true;
        };
        QHash<int, int> nombrado;  // ordinal in the logbook -> Nombrado
        for (int n = 0; n < kNombrados; ++n) {
            posicion_[n] = destino.fieldIndex(QString::fromLatin1(kNombres[n]));
            if (posicion_[n] >= 0) nombrado.insert(posicion_[n], n);
        }
        auto soloLeido = [&](int i) {
            const int n = nombrado.value(i, -1);
            return n >= 0 && std::find(soloLeidos.begin(), soloLeidos.end(), Nombrado(n)) != soloLeidos.end();
        };
        QVector<int> leidosCopiados;  // ordinals of the fields read that go across
        db::RowCopy::Plan plan;
        plan.from = ordenadas.isEmpty() ? kImportaciones : ordenadas;
        // The ADIF importer works through the log by date; no row of a date
        // is promised before another.
        plan.criteria = programa == Importador::Urdimex && ordenadas.isEmpty()
                            ? QStringLiteral("ORDER BY FechaQso, rowid")
                            : QStringLiteral("ORDER BY rowid");
        plan.into = kLibro;
        plan.batch = lote;
        const int n = int(std::min(destino.fields.size(), origen.fields.size()));
        for (int i = 0; i < n; ++i) {
            const db::FieldDef& a = origen.fields[i];
            const db::FieldDef& b = destino.fields[i];
            const bool cabe = a.type == b.type && (a.type != db::FieldType::Text || (a.size > 0 && a.size <= b.size));
            if (cabe && !nombrado.contains(i)) {
                if (!sobra(i)) plan.copied.append({i, i});
                continue;
            }
            if (cabe && soloLeido(i)) {
                plan.copied.append({i, i});
                leidosCopiados.append(i);
                continue;
            }
            indice_.insert(i, int(plan.set.size()));
            plan.read.append(i);
            plan.set.append(i);
        }
        for (int i = n; i < destino.fields.size(); ++i)
            if (nombrado.contains(i)) {
                // A field that the staging table lacks starts empty.
                indice_.insert(i, -1 - int(plan.set.size()));
                plan.set.append(i);
            }
        puestos_ = int(plan.set.size());
        leidos_ = int(plan.read.size());
        // After the set slots, one for each field only read, read after the others.
        for (int i : leidosCopiados) {
            indice_.insert(i, int(puestos_ + plan.read.size() - leidos_));
            plan.read.append(i);
        }
        valores_.resize(puestos_ + plan.read.size() - leidos_);
        ultimos_.resize(plan.set.size());
        fijados_.fill(0, plan.set.size());
        copia_ = std::make_unique<db::RowCopy>(libro, plan);
        // The slot of each named field, found once rather than at every value.
        for (int m = 0; m < kNombrados; ++m) {
            ranura_[m] = -1;
            if (posicion_[m] < 0) continue;
            const int k = indice_.value(posicion_[m], std::numeric_limits<int>::min());
            if (k != std::numeric_limits<int>::min()) ranura_[m] = k >= 0 ? k : -1 - k;
        }
    }

    bool Siguiente() {
        if (!copia_->next()) return false;
        // Into the variants of the row before: their texts are written over.
        QVariant* v = valores_.data();
        for (int k = 0; k < valores_.size(); ++k) {
            if (k < leidos_)
                copia_->value(k, v[k]);
            else if (k < puestos_)
                v[k] = QVariant();
            else
                copia_->value(leidos_ + k - puestos_, v[k]);
        }
        return true;
    }

    bool Tiene(Nombrado n) const { return posicion_[n] >= 0; }
    QVariant Valor(Nombrado n) const {
        const int k = Ranura(n);
        return k < 0 ? QVariant() : valores_[k];
    }
    QString Texto(Nombrado n) const { return insercion::Texto(Valor(n)); }
    void Pon(Nombrado n, const QVariant& v) {
        const int k = Ranura(n);
        if (k >= puestos_) throw std::logic_error("CopiaFilas: campo solo leído");
        if (k >= 0) valores_[k] = v;
    }
    void PonTexto(Nombrado n, const QString& t) { Pon(n, insercion::Valor(t)); }

    // Every set field checked on its own: a value that its field refuses
    // leaves it as a new row has it.
    // A value the row before set already stays bound as it was.
    void Fija() {
        for (int k = 0; k < puestos_; ++k) {
            if (fijados_[k] && Mismo(valores_[k], ultimos_[k])) continue;
            try {
                copia_->set(k, valores_[k]);
            } catch (const db::DbError&) {
                valores_[k] = QVariant();
                copia_->set(k, QVariant());
            }
            ultimos_[k] = valores_[k];
            fijados_[k] = 1;
        }
    }
    void Inserta() { copia_->insert(); }
    void Escribe() { copia_->flush(); }

    // The declared default of each column of `tabla`, by position (none:
    // nullopt), as the engine gives it to a row that does not set it.
    static QVector<std::optional<QString>> Defectos(db::Database& libro, const QString& tabla) {
        QVector<std::optional<QString>> d;
        db::PreparedQuery q(libro.shared_from_this(),
                            QStringLiteral("SELECT dflt_value FROM pragma_table_info(?1) ORDER BY cid"));
        q.run({tabla});
        while (q.next()) d.append(q.isNull(0) ? std::nullopt : std::optional<QString>(q.text(0)));
        return d;
    }

private:
    int Ranura(Nombrado n) const { return ranura_[n]; }
    // The same value to store: of one type and equal as stored (dates and
    // the rarer types are always set again).
    static bool Mismo(const QVariant& a, const QVariant& b) {
        if (a.typeId() != b.typeId()) return false;
        switch (a.typeId()) {
            case QMetaType::UnknownType:
                return true;
            case QMetaType::QString:
                return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
            case QMetaType::LongLong:
                return a.toLongLong() == b.toLongLong();
            default:
                return false;
        }
    }

    int posicion_[kNombrados];
    int ranura_[kNombrados];
    QHash<int, int> indice_;  // logbook ordinal -> slot (negative: not read)
    QVector<QVariant> valores_;
    QVector<QVariant> ultimos_;  // as set for the row before
    QVector<char> fijados_;
    int leidos_ = 0;   // slots read and set, the first ones
    int puestos_ = 0;  // slots set; those after them are only read
    std::unique_ptr<db::RowCopy> copia_;
};

// The station card of a QSO, sought and written through the unique index.
struct Ficha {
    bool hallada = false;
    qint64 fila = 0;
    QString provincia, operador, poblacion, codigo, locator;
    QString pais;  // as found; Guarda does not write it from here
};

// With `antes`, the first change of each card of a run also notes the card
// as it was found in the table FichasAntes of the same file (which
// CreaFichasAntes makes), so that a later write can tell the run's changes
// from the values it found. Only the cards up to row `ultimaAntes` are
// noted: those after it are the run's own, found as none. With
// `ultimaAntes` 0 (a directory without cards before the run) only the
// run's own cards can be found: the callsigns written are kept as hashes
// and the directory is asked only about one seen before.
//
// With `lote`, the new cards are held, that many at most, and go in
// together: before the directory is asked about a callsign of one of them,
// and at Escribe, which the caller runs before its commit.
class Fichas {
public:
    explicit Fichas(const std::shared_ptr<db::Database>& estaciones, bool antes = false,
                    qint64 ultimaAntes = std::numeric_limits<qint64>::max(), int lote = 0)
        : ultimaAntes_(ultimaAntes),
          lote_(lote),
          soloLasNuevas_(ultimaAntes == 0),
          busca_(estaciones, QStringLiteral("SELECT rowid, Provincia, Operador, Poblacion, CodigoMunicipio, "
                                            "QraLocator, Pais FROM Estaciones WHERE Indicativo = ?1")),
          cambia_(estaciones, QStringLiteral("UPDATE Estaciones SET Provincia = ?1, Operador = ?2, Poblacion = ?3, "
                                             "CodigoMunicipio = ?4, QraLocator = ?5, Pais = COALESCE(?6, Pais) "
                                             "WHERE rowid = ?7")),
          nueva_(estaciones, QStringLiteral("INSERT INTO Estaciones (Indicativo, Provincia, Operador, Poblacion, "
                                            "CodigoMunicipio, QraLocator, Pais) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")) {
        if (antes)
            antes_ = std::make_unique<db::PreparedQuery>(
                estaciones, QStringLiteral("INSERT OR IGNORE INTO FichasAntes (Indicativo, Provincia, Operador, "
                                           "Poblacion, CodigoMunicipio, QraLocator, Pais) "
                                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
        const db::TableDef def = estaciones->tableDef(QStringLiteral("Estaciones"));
        for (const char* c : {"Indicativo", "Provincia", "Operador", "Poblacion", "CodigoMunicipio", "QraLocator",
                              "Pais"}) {
            const db::FieldDef* f = def.field(QString::fromLatin1(c));
            tamanos_.append(f && f->type == db::FieldType::Text ? f->size : 0);
        }
        if (lote_ > 0) {
            // Columns without a type: each value as bound, until the
            // directory's own rules take it.
            static int tablas = 0;
            const QString tabla = QStringLiteral("temp.bv_fichas_retenidas_%1").arg(++tablas);
            const QString campos = QStringLiteral(
                "Indicativo, Provincia, Operador, Poblacion, CodigoMunicipio, QraLocator, Pais");
            estaciones->execute(
                QStringLiteral("CREATE TABLE %1 (Fila INTEGER PRIMARY KEY, %2)").arg(tabla, campos));
            retiene_ = std::make_unique<db::PreparedQuery>(
                estaciones,
                QStringLiteral("INSERT INTO %1 (%2) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)").arg(tabla, campos));
            escribe_ = std::make_unique<db::PreparedQuery>(
                estaciones, QStringLiteral("INSERT INTO Estaciones (%2) SELECT %2 FROM %1 ORDER BY Fila")
                                .arg(tabla, campos));
            vacia_ =
                std::make_unique<db::PreparedQuery>(estaciones, QStringLiteral("DELETE FROM %1").arg(tabla));
        }
    }

    // Room for the keys of that many new cards, taken at once rather than
    // by doubling as they come.
    void Reserva(qint64 cuantas) {
        if (Recuerda() && cuantas > 0) escritas_.reserve(qsizetype(std::min<qint64>(cuantas, 1 << 22)));
    }

    Ficha Busca(const QString& indicativo) {
        Ficha f;
        // The key folds case at least as far as the index does, so a miss is sure.
        const bool vista = Recuerda() && escritas_.contains(Clave(indicativo));
        if (soloLasNuevas_ && !vista) return f;
        // Only a card of the run's own may be held.
        if (vista) Escribe();
        busca_.run({indicativo});
        if (!busca_.next()) return f;
        f.hallada = true;
        f.fila = busca_.integer(0);
        f.provincia = busca_.text(1);
        f.operador = busca_.text(2);
        f.poblacion = busca_.text(3);
        f.codigo = busca_.text(4);
        f.locator = busca_.text(5);
        f.pais = busca_.text(6);
        while (busca_.next()) {
        }
        return f;
    }

    // `encontrada` is the card as Busca gave it, before the run's changes.
    void Guarda(const QString& indicativo, const Ficha& f, const QString& pais, bool conPais,
                const Ficha* encontrada = nullptr) {
        if (antes_ && encontrada && encontrada->hallada && encontrada->fila <= ultimaAntes_)
            Anota(indicativo, *encontrada);
        db::PreparedQuery& q = f.hallada ? cambia_ : retiene_ ? *retiene_ : nueva_;
        const int d = f.hallada ? 0 : 1;  // the update has no callsign
        if (!f.hallada) Enlaza(q, 1, indicativo, tamanos_[0]);
        Enlaza(q, 1 + d, f.provincia, tamanos_[1]);
        Enlaza(q, 2 + d, f.operador, tamanos_[2]);
        Enlaza(q, 3 + d, f.poblacion, tamanos_[3]);
        Enlaza(q, 4 + d, f.codigo, tamanos_[4]);
        Enlaza(q, 5 + d, f.locator, tamanos_[5]);
        // Without a country a card keeps the one it has; a new card has none.
        if (conPais || !f.hallada)
            Enlaza(q, 6 + d, conPais ? pais : QString(), tamanos_[6]);
        else
            q.bindNull(6 + d);
        if (f.hallada) q.bindInteger(7, f.fila);
        q.execute();
        if (Recuerda() && !f.hallada) {
            const bool cabe = tamanos_[0] <= 0 || indicativo.size() <= tamanos_[0];
            // The key Busca took of the same callsign, where nothing is cut.
            escritas_.insert(cabe && conClave_ && indicativo == claveDe_ ? clave_ : Clave(Cabe(indicativo, tamanos_[0])));
        }
        if (retiene_ && !f.hallada && ++retenidas_ >= lote_) Escribe();
    }

    // The held cards into the directory, in the order they came.
    void Escribe() {
        if (retenidas_ == 0) return;
        if (escribe_->execute() != retenidas_)
            throw db::DbError(db::DbErrorCode::Generic,
                              QStringLiteral("No se han escrito todas las fichas nuevas."));
        vacia_->execute();
        retenidas_ = 0;
    }

    // The table of the cards as found, in the station file of a run's copy.
    static void CreaFichasAntes(db::Database& estaciones) {
        estaciones.execute(QStringLiteral("CREATE TABLE FichasAntes (Indicativo TEXT PRIMARY KEY, "
                                          "Provincia TEXT, Operador TEXT, Poblacion TEXT, CodigoMunicipio TEXT, "
                                          "QraLocator TEXT, Pais TEXT)"));
    }

private:
    // The directory's rule (comun::ValorFicha): every card field here is
    // text, and an empty one is the zero-length text.
    static void Enlaza(db::PreparedQuery& q, int i, const QString& texto, int tamano) {
        q.bindText(i, Cabe(texto, tamano));
    }

    void Anota(const QString& indicativo, const Ficha& f) {
        db::PreparedQuery& q = *antes_;
        Enlaza(q, 1, indicativo, tamanos_[0]);
        const QString* campos[] = {&f.provincia, &f.operador, &f.poblacion, &f.codigo, &f.locator, &f.pais};
        for (int i = 0; i < 6; ++i) {
            if (campos[i]->isEmpty())
                q.bindNull(2 + i);
            else
                q.bindText(2 + i, *campos[i]);
        }
        q.execute();
    }

    // Whether the callsigns of the new cards are kept.
    bool Recuerda() const { return soloLasNuevas_ || retiene_; }

    // The hash of a callsign in capitals: ASCII folded in a kept text, anything
    // else as toUpper folds it. The last one is kept with its callsign.
    size_t Clave(const QString& indicativo) {
        mayusculas_.resize(indicativo.size());
        const QChar* o = indicativo.constData();
        QChar* d = mayusculas_.data();
        bool ascii = true;
        for (qsizetype i = 0; i < indicativo.size() && ascii; ++i) {
            const char16_t u = o[i].unicode();
            ascii = u < 0x80;
            d[i] = u >= u'a' && u <= u'z' ? QChar(char16_t(u - 0x20)) : o[i];
        }
        clave_ = qHash(ascii ? mayusculas_ : indicativo.toUpper());
        claveDe_ = indicativo;
        conClave_ = true;
        return clave_;
    }

    qint64 ultimaAntes_;
    int lote_;
    bool soloLasNuevas_;
    QSet<size_t> escritas_;  // with soloLasNuevas_ or a batch
    QString mayusculas_, claveDe_;
    size_t clave_ = 0;
    bool conClave_ = false;
    db::PreparedQuery busca_, cambia_, nueva_;
    std::unique_ptr<db::PreparedQuery> antes_, retiene_, escribe_, vacia_;
    qint64 retenidas_ = 0;
    QVector<int> tamanos_;
};

// Whether the logbook holds the QSO: date, time, band, callsign, mode and
// portable part, letter case aside, a missing value equal to an empty one.
// A QSO found new is taken as stored, its key kept as a hash: only a key seen
// before can match one of the run's own QSOs, and `antesDeLasPropias` (the
// held QSOs written) runs before the logbook is asked about one. With
// `soloLosNuevos` (a logbook that held no QSO before the run) only those can
// match, and the logbook is asked about nothing else. The key folds case at
// least as far as the query does, so a miss is sure.
class Duplicados {
public:
    explicit Duplicados(const std::shared_ptr<db::Database>& libro, bool soloLosNuevos = false,
                        std::function<void()> antesDeLasPropias = {})
        : soloLosNuevos_(soloLosNuevos),
          antesDeLasPropias_(std::move(antesDeLasPropias)),
          conIndicativo_(libro, Consulta(QStringLiteral("Indicativo = ?1"))),
          sinIndicativo_(libro, Consulta(QStringLiteral("(Indicativo IS NULL OR Indicativo = '')"))) {}

    // Room for the keys of that many QSOs, as Fichas::Reserva.
    void Reserva(qint64 cuantos) {
        if (cuantos > 0) vistas_.reserve(qsizetype(std::min<qint64>(cuantos, 1 << 22)));
    }

    bool Existe(const QString& indicativo, const QDate& fecha, const QString& hora, const QString& banda,
                const QString& modo, const QString& barra) {
        const QString dia = FechaGuardada(fecha);
        const QChar s(0x1f);
        // Built in a kept text, ASCII folded in place and anything else as
        // toUpper folds it.
        QString& k = clave_;
        k.resize(0);
        for (const QString* parte : {&indicativo, &dia, &hora, &banda, &modo, &barra}) {
            if (parte != &indicativo) k.append(s);
            k.append(*parte);
        }
        bool ascii = true;
        for (QChar& c : k) {
            const char16_t u = c.unicode();
            if (u >= 0x80) {
                ascii = false;
                break;
            }
            if (u >= u'a' && u <= u'z') c = QChar(char16_t(u - 0x20));
        }
        const size_t clave = qHash(ascii ? k : k.toUpper());
        // One look-up: new keys go in at once.
        const qsizetype antes = vistas_.size();
        vistas_.insert(clave);
        const bool vista = vistas_.size() == antes;
        if (vista) {
            if (antesDeLasPropias_) antesDeLasPropias_();
        } else if (soloLosNuevos_) {
            return false;
        }
        db::PreparedQuery& q = indicativo.isEmpty() ? sinIndicativo_ : conIndicativo_;
        q.run({indicativo, dia, hora, banda, modo, barra});
        const bool hay = q.next();
        if (hay)
            while (q.next()) {
            }
        // A QSO found in the logbook is not stored: its key stays only when
        // an earlier one of the run holds it too.
        if (hay && !vista) vistas_.remove(clave);
        return hay;
    }

private:
    static QString Consulta(const QString& indicativo) {
        // The callsign's index finds the rows; the rest filters them. ?1 is
        // bound either way, so both queries take the same six values.
        return QStringLiteral("SELECT 1 FROM LibroRidedir WHERE %1 AND ?1 = ?1 "
                              "AND IFNULL(substr(FechaQso, 1, 10), '') = ?2 "
                              "AND IFNULL(HoraQso, '') = ?3 COLLATE NOCASE "
                              "AND IFNULL(Banda, '') = ?4 COLLATE NOCASE "
                              "AND IFNULL(Modo, '') = ?5 COLLATE NOCASE "
                              "AND IFNULL(Barra, '') = ?6 COLLATE NOCASE LIMIT 1")
            .arg(indicativo);
    }

    bool soloLosNuevos_;
    std::function<void()> antesDeLasPropias_;
    QSet<size_t> vistas_;
    QString clave_;
    db::PreparedQuery conIndicativo_, sinIndicativo_;
};

// A card value or the QSO's, as each program lets them meet: `ganaFicha`
// (Tolvex) lets a card value replace the QSO's, else (Urdimex) a QSO value
// replaces the card's; the empty side is filled from the other.
inline void Cruza(QString& qso, QString& ficha, bool ganaFicha) {
    if (ganaFicha ? !ficha.isEmpty() : qso.isEmpty())
        qso = ficha;
    else
        ficha = qso;
}

// The municipality of the staged code: its name as `Poblacion` and its
// province's first name as `Provincia`; a code not found changes nothing.
inline void CompletaMunicipio(CopiaFilas& fila, geo::MunicipiosPorCodigo& municipios) {
    const QString codigo = fila.Texto(CodigoMunicipio);
    QString nombre, prov;
    if (codigo.isEmpty() || !municipios.Busca(codigo, nombre, prov)) return;
    bool esNumero = false;
    const int n = prov.trimmed().toInt(&esNumero);
    fila.PonTexto(Poblacion, nombre);
    // A province number outside the table keeps the staged one.
    if (esNumero && n >= 0 && n <= geo::kNumeroProvincias) fila.PonTexto(Provincia, geo::PrimerNombreProvincia(n));
}

}  // namespace bv::importadores::insercion
