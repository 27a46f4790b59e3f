/*
 * Turns the records of a dBase table into station cards and logbook rows, following the operator's
 * list of field pairs. ConvierteLogDbase goes through the table twice: the station pass writes and
 * commits the cards, and the logbook pass reads those cards back to complete its QSOs, so the
 * order of the passes matters. A value travels from Pares::Valor through ComoTexto, where needed a
 * cut to width, and ParaCampo, whose invalid QVariant means that nothing is stored. The helper
 * classes of the unnamed namespace keep locks short and repeated look-ups few. A failing record is
 * counted and passed over, while a failing database ends the conversion with an error text.
 */
#include "importers/ConversionDbase.h"

#include <QDateTime>

#include <QDate>
#include <QElapsedTimer>
#include <QHash>

#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "geo/Municipios.h"
#include "importers/RutinasImportacion.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "platform/files/Dbf.h"

namespace bv::importadores {

void SeparaEquivalencia(const QString& item, QString& dbase, QString& destino) {
    // Only the first "=" divides: "CALL=Indicativo" gives "CALL" and "Indicativo", and "A=B=C"
    // gives "A" and "B=C". Without "=" the whole item is the source name and the target is left
    // empty.
    const qsizetype p = item.indexOf(QLatin1Char('='));
    dbase = p < 0 ? item : item.left(p);
    destino = p < 0 ? QString() : item.mid(p + 1);
}

QString ComoTexto(const QVariant& v) {
    if (!v.isValid()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        // A date and time at exactly midnight is written as a bare date, since a date kept in such
        // a field looks the same. A time of day must therefore go through ComoHora, which still
        // gives "00:00" for it.
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("dd-MM-yyyy"))
                                       : t.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    }
    return v.toString();
}

bool Vacio(const QVariant& v) {
    // Blanks are not trimmed here, so a text made of spaces counts as a value; callers that care
    // trim it themselves.
    return ComoTexto(v).isEmpty();
}

QString ComoHora(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().time().toString(QStringLiteral("hh:mm"));
    if (v.metaType().id() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("hh:mm"));
    return ComoTexto(v);
}

namespace {
// How many left-out rows are named for each cause, so that the closing message stays short however
// many there are.
constexpr qsizetype kNombrados = 5;
}

void Omitidos::SinFecha(const QString& indicativo) {
    // The count goes on after the list of names is full; Texto compares the two to know whether
    // some names are missing.
    ++sinFecha;
    if (nombresSinFecha.size() < kNombrados) nombresSinFecha << indicativo;
}

void Omitidos::SinIndicativo(qint64 registro) {
    ++sinIndicativo;
    if (registrosSinIndicativo.size() < kNombrados) registrosSinIndicativo << QString::number(registro);
}

QString Omitidos::Texto() const {
    // With 7 rows left out and 5 names kept, total is greater than the size of the list and the
    // names end in " ...". With 3 rows each one is named and nothing is added.
    const auto lista = [](const QStringList& nombres, qint64 total) {
        return TextoCitado(nombres.join(QStringLiteral(", "))) +
               (total > nombres.size() ? QStringLiteral(" ...") : QString());
    };
    QStringList lineas;
    if (sinFecha > 0)
        lineas << QStringLiteral("- QSO sin fecha válida que no se han guardado: %1 (%2).")
                      .arg(sinFecha)
                      .arg(lista(nombresSinFecha, sinFecha));
    if (sinIndicativo > 0)
        lineas << QStringLiteral("- Registros sin indicativo que no se han guardado: %1 (%2 %3).")
                      .arg(sinIndicativo)
                      .arg(sinIndicativo == 1 ? QStringLiteral("registro") : QStringLiteral("registros"))
                      .arg(lista(registrosSinIndicativo, sinIndicativo));
    return lineas.join(QLatin1Char('\n'));
}

// The value as the field's type stores it; invalid when the type refuses it.
QVariant ParaCampo(const QString& texto, const db::FieldDef& f) {
    using db::FieldType;
    switch (f.type) {
        case FieldType::Text:
        case FieldType::Memo:
            return texto;
        // The text is read again as a date, so a caller must hand over a form that LeeFecha
        // accepts. A text that gives no valid date yields the invalid QVariant, not an empty date.
        case FieldType::Date: {
            const QDate d = comun::LeeFecha(texto);
            return d.isValid() ? QVariant(d) : QVariant();
        }
        case FieldType::Boolean: {
            const QString u = texto.trimmed().toUpper();
            if (u == u"S" || u == u"T" || u == u"Y" || u == u"1" || u == u"-1" || u == u"SI" || u == u"TRUE")
                return true;
            if (u == u"N" || u == u"F" || u == u"0" || u == u"NO" || u == u"FALSE") return false;
            // An unknown mark such as "X" is refused instead of being taken as false, so the field
            // keeps what it had.
            return {};
        }
        default: {
            QString t = texto.trimmed();
            // A decimal comma is accepted: "14,2" becomes "14.2" before the conversion, which
            // reads a point only.
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double x = t.toDouble(&ok);
            if (!ok) return {};
            if (f.type == FieldType::Double || f.type == FieldType::Single || f.type == FieldType::Currency)
                return x;
            const qint64 n = qint64(x);
            // Whole-number types refuse a fraction and do not round it: "12,5" gives x = 12.5 and
            // n = 12, and as 12.0 differs from x the result is invalid. "12,0" passes as 12.
            if (double(n) != x) return {};
            const qint64 tope = f.type == FieldType::Byte ? 255 : f.type == FieldType::Integer ? 32767 : 2147483647;
            // A Byte runs from 0 to 255. For the signed types the floor is one below the negated
            // top: Integer takes -32768 to 32767, and the remaining types -2147483648 to
            // 2147483647. A number outside is refused, not clipped.
            const qint64 suelo = f.type == FieldType::Byte ? 0 : -tope - 1;
            if (n < suelo || n > tope) return {};
            return n;
        }
    }
}

void AjustaQsoVia() {}

void EmpiezaFicha(db::Recordset& estaciones, const QVector<db::FieldDef>& campos) {
    // Call this straight after addNew and before any value is set, because it overwrites every
    // Text and Memo field. Fields of other types are left as addNew made them.
    for (int c = 0; c < campos.size(); ++c)
        if (campos[c].type == db::FieldType::Text || campos[c].type == db::FieldType::Memo)
            estaciones.setValue(c, comun::ValorFicha(QString(), campos[c]));
}

int AnchoCampo(const db::FieldDef& f) {
    switch (f.type) {
        // The cut is made on the text, before ParaCampo checks the number: for an Integer field
        // "1234567" becomes "12345". A date gets 10 places, the length of "dd-MM-yyyy", which also
        // drops a time that follows it.
        case db::FieldType::Integer: return 5;
        case db::FieldType::Long:
        case db::FieldType::Double: return 11;
        case db::FieldType::Date: return 10;
        case db::FieldType::Text: return f.size > 0 ? f.size : 255;
        default: return -1;  // not cut
    }
}


namespace {

// The pairs, target name to dBase field (-1: a name the table lacks).
class Pares {
public:
    // The table is kept by reference, so it has to outlive this object.
    Pares(const files::TablaDbf& tabla, const QStringList& items) : tabla_(tabla) {
        for (const QString& item : items) {
            QString dbase, destino;
            SeparaEquivalencia(item, dbase, destino);
            // When two items name the same target, the first one in the list counts and later ones
            // are ignored. The position of the dBase field is found here once, so that Valor needs
            // no search by name at each record.
            if (!campos_.contains(destino)) campos_.insert(destino, tabla.Campo(dbase));
        }
    }
    // The dBase field of `destino`, looked up once for a whole pass: -1 for
    // a name the table lacks (its values are Null), kSinPar with no pair.
    static constexpr int kSinPar = -2;
    int Campo(const QString& destino) const { return campos_.value(destino, kSinPar); }
    QVariant Valor(qint64 registro, int campo) const { return tabla_.Valor(registro, campo); }

private:
    const files::TablaDbf& tabla_;
    QHash<QString, int> campos_;
};

// A municipality code asked once per name and province.
class Municipios {
public:
    QString Codigo(const QString& poblacion, const QString& provincia) {
        // The zero character keeps the two parts apart: without it "AB" with "C" and "A" with "BC"
        // would share one entry.
        const QString clave = poblacion + QChar(0) + provincia;
        auto it = hechos_.constFind(clave);
        if (it != hechos_.cend()) return it.value();
        // The look-up gets a copy, because it takes the name as a variable it may change, while
        // the key must stay as the caller gave it.
        QString nombre = poblacion, codigo;
        try {
            geo::ObtieneCodigoMunicipio(nombre, codigo, provincia);
        } catch (const db::DbError&) {
            // A failed look-up is remembered as an empty code, just like a name without one. The
            // same pair is not asked again during this conversion, and the station is still
            // written, without a new code.
            codigo.clear();
        }
        hechos_.insert(clave, codigo);
        return codigo;
    }

private:
    QHash<QString, QString> hechos_;
};

// A read of a database held across a pass that looks something up in it at
// every record, so that each look-up does not take and drop the file's lock
// on its own. Let go at least every kSueltaMs, so that another program's
// write waits no longer than that (its pending lock keeps this read from
// being taken again before it), and before a question to the operator.
class LecturaSostenida {
public:
    static constexpr int kSueltaMs = 100;
    explicit LecturaSostenida(const std::shared_ptr<db::Database>& base) {
        // Without a database the query stays null, and Toma and Suelta then do nothing. The query
        // has to touch a table, as SQLite takes a read lock only when a statement really reads the
        // file.
        if (base) consulta_ = std::make_unique<db::PreparedQuery>(base, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    ~LecturaSostenida() { Suelta(); }
    LecturaSostenida(const LecturaSostenida&) = delete;
    LecturaSostenida& operator=(const LecturaSostenida&) = delete;

    // Before each record's look-ups.
    void Toma() {
        if (!consulta_) return;
        // The clock counts only while the read is held. After a refused take tomada_ is false, so
        // the next record tries again at once and does not wait for the 100 ms to pass.
        if (tomada_ && reloj_.elapsed() < kSueltaMs) return;
        Suelta();
        try {
            consulta_->run({});
            // Stopping on the one row that count(*) gives leaves the statement unfinished, and
            // SQLite holds the shared lock for as long as it is.
            tomada_ = consulta_->next();
        } catch (const db::DbError&) {
            // Busy or refused: the look-ups take the lock each on their own.
            tomada_ = false;
        }
        reloj_.start();
    }
    void Suelta() {
        if (!tomada_) return;
        tomada_ = false;
        try {
            // The query is run anew without asking for its row, which takes it off the row that
            // held the lock. A failure here is ignored, as this is also called from the
            // destructor, which must not throw.
            consulta_->run({});
        } catch (const db::DbError&) {
        }
    }

private:
    std::unique_ptr<db::PreparedQuery> consulta_;
    QElapsedTimer reloj_;
    bool tomada_ = false;
};

// Tells the host of progress only when the whole percentage changes. With 20000 records it moves
// once in 200, so the host gets at most 101 calls in a pass. Starting from -1 makes the first
// record report even 0 %.
struct Porcentaje {
    AnfitrionConversionDbase& anfitrion;
    qint64 total;
    int ultimo = -1;
    void operator()(qint64 hechos) {
        const int p = total > 0 ? int(hechos * 100 / total) : 100;
        if (p != ultimo) anfitrion.Avance(ultimo = p);
    }
};

// "dd-MM-yyyy" of a date of four-digit year, as QDate::toString writes it.
QString TextoFecha(const QDate& d) {
    // Day 7, month 3 and year 1998 give "07-03-1998". The year is written backwards, 8 into place
    // 9 and 1 into place 6. A year of five digits would lose its first one, so callers must keep
    // to four.
    const int partes[] = {d.day(), d.month(), d.year()};
    QString t(10, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(t.data());
    o[0] = u'0' + partes[0] / 10, o[1] = u'0' + partes[0] % 10, o[2] = u'-';
    o[3] = u'0' + partes[1] / 10, o[4] = u'0' + partes[1] % 10, o[5] = u'-';
    for (int k = 0, y = partes[2]; k < 4; ++k, y /= 10) o[9 - k] = char16_t(u'0' + y % 10);
    return t;
}

// The texts the logbook pass copies from a station's card, read once per
// callsign while the file's commit count stays the same (equal counts,
// equal contents): a log holds each station many times. Without a count
// (a file in WAL) every record reads the card.
class FichasLeidas {
public:
    struct Ficha {
        bool existe = false;
        QString operador, provincia, poblacion, codigo;
    };
    // The positions of the card's fields are found once; one that the table lacks is -1, and its
    // text is then read as empty.
    FichasLeidas(db::Database& base, db::Recordset& est) : base_(base), est_(est) {
        const auto indice = [&](const char* nombre) { return est.fieldIndex(QLatin1String(nombre)); };
        iOperador_ = indice("Operador"), iProvincia_ = indice("Provincia"), iPoblacion_ = indice("Poblacion"),
        iCodigo_ = indice("CodigoMunicipio");
    }
    // The reference returned holds only until the next call, which may clear or regrow the table
    // of cards, or overwrite suelta_.
    const Ficha& De(const QString& indicativo) {
        // The count is taken before the card is read. If another program commits in between, the
        // card is newer than its count, and the next call sees a new count and drops it; the other
        // order could keep an old card under a new count.
        const std::optional<quint32> cuenta = base_.commitCount();
        if (!cuenta || cuenta != cuenta_) fichas_.clear();
        cuenta_ = cuenta;
        if (cuenta) {
            const auto it = fichas_.constFind(indicativo);
            if (it != fichas_.cend()) return it.value();
        }
        Ficha f;
        est_.seek(QStringLiteral("="), {indicativo});
        if (!est_.noMatch()) {
            const auto texto = [&](int i) { return i >= 0 ? est_.text(i) : QString(); };
            f = {true, texto(iOperador_), texto(iProvincia_), texto(iPoblacion_), texto(iCodigo_)};
        }
        if (!cuenta) return suelta_ = f;
        // A callsign without a card is remembered too, with existe false, so that it is not sought
        // again while the count stays.
        return fichas_.insert(indicativo, f).value();
    }

private:
    db::Database& base_;
    db::Recordset& est_;
    int iOperador_, iProvincia_, iPoblacion_, iCodigo_;
    std::optional<quint32> cuenta_;
    QHash<QString, Ficha> fichas_;
    Ficha suelta_;
};

}  // namespace

ResultadoConversionDbase ConvierteLogDbase(const files::TablaDbf& tabla, const QStringList& equivalencias,
                                           const RutasConversionDbase& rutas, const EtiquetasDbase& etiquetas,
                                           AnfitrionConversionDbase& anfitrion) {
    ResultadoConversionDbase r;
    const Pares pares(tabla, equivalencias);
    const qint64 total = tabla.Registros();
    paises::EstadoPaises paises;
    Municipios municipios;
    const QString kIndicativo = QStringLiteral("Indicativo");
    // Set in the station pass and used again in the logbook pass: both must cut a callsign to the
    // same length, or the second would not find the cards of the first. Zero means no cut.
    int largoIndicativo = 0;

    try {
        paises.AbreBasePaises(rutas.paises);
    } catch (const db::DbError& e) {
        r.error = QStringLiteral("No se puede abrir la base de datos %1: %2").arg(rutas.paises, e.message());
        return r;
    }

    // Station pass.
    anfitrion.Proceso(QStringLiteral("GENERANDO BASE DE DATOS ESTACIONES"));
    try {
        auto base = db::Database::open(rutas.estaciones);
        // One transaction covers the whole pass. An error that reaches the outer catch leaves this
        // scope without the commit, so none of the cards stays.
        db::Transaction escritura(*base);
        auto est = base->openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Table);
        est->setIndex(QStringLiteral("ClaveIndicativo"));
        const QVector<db::FieldDef> campos = est->fields();
        // The copy loop runs up to and including ultimo, so the last field of the table is never
        // filled from a pair: with 12 fields ultimo is 10 and index 11 is left out.
        const int ultimo = int(campos.size()) - 2;
        const int iIndicativo = est->fieldIndex(kIndicativo);
        largoIndicativo = iIndicativo >= 0 ? campos[iIndicativo].size : 0;
        const int iProvincia = est->fieldIndex(QStringLiteral("Provincia"));
        const int iPoblacion = est->fieldIndex(QStringLiteral("Poblacion"));
        const int iCodigo = est->fieldIndex(QStringLiteral("CodigoMunicipio"));
        const int iPais = est->fieldIndex(QStringLiteral("Pais"));
        Porcentaje avance{anfitrion, total};
        LecturaSostenida lecturaPaises(paises.BasePaisesAbierta());
        const int dIndicativo = pares.Campo(kIndicativo);
        // The card's fields that take a value of the table: field, dBase field.
        QVector<std::pair<int, int>> copiados;
        for (int c = 0; c <= ultimo; ++c) {
            const db::FieldDef& f = campos[c];
            // The callsign is the key and is set apart, cut to its length; Notas is not taken from
            // the table even when it has a pair.
            if (f.name == kIndicativo || f.name == u"Notas") continue;
            if (const int d = pares.Campo(f.name); d != Pares::kSinPar) copiados.append({c, d});
        }
        for (qint64 n = 0; n < total; ++n) {
            avance(n + 1);
            lecturaPaises.Toma();
            // Without a pair for the callsign no card can be found or made. The loop still goes to
            // its end, so the progress reaches 100 %.
            if (dIndicativo == Pares::kSinPar) continue;
            QString indicativo = ComoTexto(pares.Valor(n, dIndicativo)).trimmed(), barra;
            AdaptaIndicativo(indicativo, barra);
            if (indicativo.isEmpty()) continue;
            // Inside the loop this name hides the database handle called base. The card is sought
            // and stored by the cut callsign, while the country search below uses the whole one.
            const QString base = largoIndicativo > 0 ? indicativo.left(largoIndicativo) : indicativo;
            try {
                est->seek(QStringLiteral("="), {base});
                if (est->noMatch()) {
                    est->addNew();
                    EmpiezaFicha(*est, campos);
                    est->setValue(iIndicativo, base);
                } else {
                    est->edit();
                }
                for (const auto& [c, d] : copiados) {
                    const db::FieldDef& f = campos[c];
                    const QVariant v = pares.Valor(n, d);
                    // An empty value does not wipe what the card already holds from an earlier
                    // record or conversion.
                    if (Vacio(v)) continue;
                    QString t = ComoTexto(v);
                    // The cut comes before the trim, so leading blanks use up places of the field.
                    // A Text field that states no size is cut at 255.
                    if (f.type == db::FieldType::Text) t = t.left(f.size > 0 ? f.size : 255);
                    const QVariant valor = ParaCampo(t.trimmed(), f);
                    if (valor.isValid()) est->setValue(c, valor);
                }
                paises.BuscaPaisIndicativo(indicativo);
                const paises::PaisDxcc* pais = paises.PaisEncontrado ? paises.TablaDxcc() : nullptr;
                if (barra.isEmpty() && iProvincia >= 0 && pais && pais->Dxcc.startsWith(u"EA")) {
                    // The province is read back from the record in edit, so one that was on the
                    // card before counts as much as one copied just now.
                    QString provincia = est->text(iProvincia);
                    if (!provincia.isEmpty()) {
                        // The adjustment may rewrite provincia. It has to come before the
                        // municipality look-up, which uses the adjusted name.
                        if (AjustaMatriculaConProvincia(provincia)) est->setValue(iProvincia, provincia);
                        const QString codigo =
                            municipios.Codigo(iPoblacion >= 0 ? est->text(iPoblacion) : QString(), provincia);
                        if (!codigo.isEmpty() && iCodigo >= 0) est->setValue(iCodigo, codigo);
                    }
                }
                // This comes after the copied pairs, so a country found by callsign replaces one
                // brought from the dBase table.
                if (pais && iPais >= 0) est->setValue(iPais, pais->Pais);
                // A station seen again mostly brings what its card holds.
                if (est->editLeavesRowAsIs()) est->cancelUpdate();
                else est->update();
                // Counts records, not different stations: a callsign met in three records adds
                // three, even when its card did not change.
                ++r.estaciones;
            } catch (const db::DbError&) {
                // The open edit must be given up before the next record can begin its own. The
                // cards written so far stay in the transaction.
                if (est->editMode() != db::Recordset::EditMode::None) est->cancelUpdate();
                ++r.estacionesPerdidas;
            }
        }
        est->close();
        escritura.commit();
    } catch (const db::DbError& e) {
        r.error = QStringLiteral("No se ha podido escribir la base de datos %1: %2").arg(rutas.estaciones, e.message());
        // The counts were raised as records went by, but nothing was committed, so they return to
        // zero to agree with the error.
        r.estaciones = 0;
        r.estacionesPerdidas = 0;
        return r;
    }

    // A refusal is no error: the stations stay committed, and r.libro remains false.
    if (!anfitrion.ConfirmaLibro()) return r;

    // Logbook pass: every QSO settled first, with no lock held while a
    // question waits.
    anfitrion.Proceso(QStringLiteral("GENERANDO LIBRO DE RIDEDIR"));
    QVector<db::FieldDef> campos;
    QVector<QVector<QVariant>> filas;
    try {
        // The logbook is opened here just for its field definitions and closed again before any
        // question can be asked. The rows are built against these positions and written later with
        // the same ones.
        auto libro = db::Database::open(rutas.libro, db::Database::Mode::ReadOnly);
        campos = libro->tableDef(QStringLiteral("LibroRidedir")).fields;
        libro->close();
        auto base = db::Database::open(rutas.estaciones, db::Database::Mode::ReadOnly);
        auto est = base->openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Table);
        est->setIndex(QStringLiteral("ClaveIndicativo"));
        const auto indice = [&](const char* nombre) {
            for (int i = 0; i < campos.size(); ++i)
                if (campos[i].name == QLatin1String(nombre)) return i;
            return -1;
        };
        const int iIndicativo = indice("Indicativo"), iBarra = indice("Barra"), iHora = indice("HoraQso"),
                  iBase = indice("Base"), iVia = indice("QsoVia"), iOperador = indice("Operador"),
                  iProvincia = indice("Provincia"), iPoblacion = indice("Poblacion"),
                  iCodigo = indice("CodigoMunicipio"), iDxcc = indice("Dxcc"), iContinente = indice("Continente"),
                  iWaz = indice("Waz"), iItu = indice("Itu");
        const int iFecha = indice("FechaQso");
        // Fixed once, in UTC, so that every QSL mark of the pass gets the same day even if
        // midnight goes by while a question waits.
        const QString hoy = platform::Clock::nowUtc().date().toString(QStringLiteral("dd-MM-yyyy"));
        // Each field's dBase field and what it is, told once for the pass.
        enum class Clase { Indicativo, Provincia, Banda, Modo, Fecha, FechaQsl, Hora, Otro };
        struct Columna {
            int campo, dbase;
            Clase clase;
        };
        QVector<Columna> columnas;
        for (int c = 0; c < campos.size(); ++c) {
            const QString& nombre = campos[c].name;
            const int d = pares.Campo(nombre);
            if (d == Pares::kSinPar) continue;
            const Clase clase = nombre == kIndicativo                                        ? Clase::Indicativo
                                : nombre == u"Provincia"                                     ? Clase::Provincia
                                : nombre == u"Banda"                                         ? Clase::Banda
                                : nombre == u"Modo"                                          ? Clase::Modo
                                : nombre == u"FechaQso"                                      ? Clase::Fecha
                                : nombre == u"FechaReciboQsl" || nombre == u"FechaEnvioQsl" ? Clase::FechaQsl
                                : nombre == u"HoraQso"                                       ? Clase::Hora
                                                                                             : Clase::Otro;
            columnas.append({c, d, clase});
        }
        FichasLeidas fichas(*base, *est);
        filas.reserve(total);
        Porcentaje avance{anfitrion, total};
        LecturaSostenida lecturaEstaciones(base), lecturaPaises(paises.BasePaisesAbierta());
        // Both reads are let go before a question, as the operator may take minutes to answer. The
        // next record's Toma takes them up again.
        const auto suelta = [&] {
            lecturaEstaciones.Suelta();
            lecturaPaises.Suelta();
        };
        const auto pregBanda = [&](const QString& t) {
            suelta();
            anfitrion.PreguntaBanda(t);
        };
        const auto pregModo = [&](const QString& t) {
            suelta();
            anfitrion.PreguntaModo(t);
        };
        for (qint64 n = 0; n < total; ++n) {
            avance(n + 1);
            lecturaEstaciones.Toma();
            lecturaPaises.Toma();
            // Every field begins as an invalid QVariant, and one that stays so is not set when the
            // row is written.
            QVector<QVariant> fila(campos.size());
            QString indicativo, barra;
            for (const Columna& columna : std::as_const(columnas)) {
                const int c = columna.campo;
                const db::FieldDef& f = campos[c];
                const QVariant v = pares.Valor(n, columna.dbase);
                if (columna.clase == Clase::Indicativo) {
                    indicativo = ComoTexto(v).trimmed();
                    AdaptaIndicativo(indicativo, barra);
                    fila[c] = largoIndicativo > 0 ? indicativo.left(largoIndicativo) : indicativo;
                    if (iBarra >= 0) fila[iBarra] = barra;
                } else if (columna.clase == Clase::Provincia) {
                } else if (columna.clase == Clase::Banda) {
                    // Fixed-width values keep their blanks: "CW   " is "CW".
                    QString t = ComoTexto(v).trimmed();
                    NormalizaBandaDbase(t, etiquetas.bandas, pregBanda);
                    fila[c] = ParaCampo(t, f);
                } else if (columna.clase == Clase::Modo) {
                    QString t = ComoTexto(v).trimmed();
                    NormalizaModoDbase(t, etiquetas.modos, pregModo);
                    // The logbook has one name for both sidebands. The change follows the
                    // normalisation, so it also catches an LSB or USB that came out of that.
                    if (t == u"LSB" || t == u"USB") t = QStringLiteral("SSB");
                    fila[c] = ParaCampo(t, f);
                } else if (columna.clase == Clase::Fecha) {
                    // No date is made up: a QSO without a valid one is left out below.
                    if (v.metaType().id() == QMetaType::QDate) {
                        // Straight, what the texts below make of a date of
                        // four-digit year: years to 1914 a century on.
                        const QDate d = v.toDate();
                        if (d.year() >= 1000 && d.year() <= 9999) {
                            // 1898 becomes 1998 and 1914 becomes 2014, while 1915 stays. The shift
                            // can give a day that does not exist, such as 29-02-1600 moved to
                            // 1700, which was no leap year; the field is then left empty and the
                            // QSO is left out.
                            const QDate fecha(d.year() <= 1914 ? d.year() + 100 : d.year(), d.month(), d.day());
                            if (fecha.isValid()) fila[c] = ParaCampo(TextoFecha(fecha), f);
                            continue;
                        }
                    }
                    QString t = ComoTexto(v).trimmed();
                    if (!t.isEmpty() && comun::NormalizaFecha(t)) {
                        const QDate d = comun::LeeFecha(t);
                        if (d.isValid()) fila[c] = ParaCampo(d.toString(QStringLiteral("dd-MM-yyyy")), f);
                    }
                } else if (columna.clase == Clase::FechaQsl) {
                    if (Vacio(v)) continue;
                    QString t = ComoTexto(v).trimmed();
                    const QString u = t.toUpper();
                    // A word beginning with S counts as a yes and gets today's date; one beginning
                    // with N leaves the field empty. Other texts are taken as dates, tried first
                    // on a copy so that t itself stays unchanged.
                    if (u.startsWith(QLatin1Char('S'))) fila[c] = ParaCampo(hoy, f);
                    else if (u.startsWith(QLatin1Char('N'))) continue;
                    else if (QString copia = t; comun::NormalizaFecha(copia)) fila[c] = ParaCampo(t, f);
                } else {
                    if (Vacio(v)) continue;
                    QString t = columna.clase == Clase::Hora ? ComoHora(v) : ComoTexto(v);
                    const int corte = AnchoCampo(f);
                    if (corte >= 0) t = t.left(corte);
                    fila[c] = ParaCampo(t.trimmed(), f);
                }
            }
            // The test looks at the finished row, so it also catches a log whose pairs do not name
            // the callsign at all.
            if (iIndicativo < 0 || fila[iIndicativo].toString().isEmpty()) {
                r.omitidos.SinIndicativo(n + 1);
                continue;
            }
            const QDate fechaQso = iFecha >= 0 ? fila[iFecha].toDate() : QDate();
            if (!fechaQso.isValid()) {
                // The joining gets copies, since it works on its arguments; the message then names
                // the station with its suffix.
                QString completo = indicativo, parte = barra;
                paises::UneIndicativoBarra(completo, parte);
                r.omitidos.SinFecha(completo);
                continue;
            }
            const auto texto = [&](int i) { return i >= 0 ? fila[i].toString() : QString(); };
            // A value that the field refuses clears it here, as the invalid result is stored too.
            // Use copia below where an existing value must stay.
            const auto pon = [&](int i, const QVariant& valor) {
                if (i >= 0) fila[i] = ParaCampo(valor.toString(), campos[i]);
            };
            if (iHora >= 0) {
                QString hora = texto(iHora);
                NormalizaHoraDbase(hora);
                pon(iHora, hora);
            }
            // Set for every QSO, whatever a pair brought for this field.
            pon(iBase, QStringLiteral("FIJA"));
            if (!texto(iVia).isEmpty()) AjustaQsoVia();
            else pon(iVia, QStringLiteral("N"));
            // The key is the cut callsign from the row, the same form under which the station pass
            // stored the card.
            const FichasLeidas::Ficha& ficha = fichas.De(fila[iIndicativo].toString());
            if (ficha.existe) {
                const auto copia = [&](int i, const QString& valor) {
                    // The card only fills gaps: a value that the log itself brought has priority.
                    // The province has no such rival, as its branch above takes nothing from the
                    // log.
                    if (i >= 0 && texto(i).isEmpty() && !valor.isEmpty()) pon(i, valor);
                };
                copia(iOperador, ficha.operador);
                // With a suffix the station may be away from home, so the place on its card is not
                // copied; the operator's name still is.
                if (barra.isEmpty()) {
                    copia(iProvincia, ficha.provincia);
                    copia(iPoblacion, ficha.poblacion);
                    copia(iCodigo, ficha.codigo);
                }
            }
            QString completo = indicativo;
            // The joining works on barra itself, which is why the row's suffix is stored a second
            // time after it. The first store, in the column loop, held it as it was split off.
            paises::UneIndicativoBarra(completo, barra);
            if (iBarra >= 0) fila[iBarra] = barra;
            // The date of the QSO goes into the search, because the entity a prefix stands for can
            // change over the years.
            paises.BuscaPaisIndicativo(completo, fechaQso);
            if (paises.PaisEncontrado && paises.TablaDxcc()) {
                const paises::PaisDxcc& p = *paises.TablaDxcc();
                QString continente = p.Continente, waz = p.Waz, itu = p.Itu;
                // When a region was found within the country, its continent and zones replace the
                // country's general ones; the Dxcc stays that of the country.
                if (const paises::RegionPais* region = paises.ConsultaRegiones.filaActual()) {
                    continente = region->Continente;
                    waz = region->Waz;
                    itu = region->Itu;
                }
                pon(iDxcc, p.Dxcc);
                pon(iContinente, continente);
                pon(iWaz, waz);
                pon(iItu, itu);
            }
            filas.append(fila);
        }
    } catch (const db::DbError& e) {
        // Nothing has been written to the logbook yet, so there are no counts to take back; the
        // station pass stays committed.
        r.error = QStringLiteral("No se puede leer la base de datos: %1").arg(e.message());
        return r;
    }

    try {
        auto libro = db::Database::open(rutas.libro);
        db::Transaction escritura(*libro);
        auto tabla = libro->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
        for (const QVector<QVariant>& fila : filas) {
            // One row that the logbook refuses is given up and counted, and the rest go on in the
            // same transaction.
            try {
                tabla->addNew();
                for (int c = 0; c < fila.size(); ++c)
                    if (fila[c].isValid()) tabla->setValue(c, fila[c]);
                tabla->update();
                ++r.qsos;
            } catch (const db::DbError&) {
                if (tabla->editMode() != db::Recordset::EditMode::None) tabla->cancelUpdate();
                ++r.qsosPerdidos;
            }
        }
        tabla->close();
        escritura.commit();
        // Set only after the commit has come through, so that true means the rows are stored.
        r.libro = true;
    } catch (const db::DbError& e) {
        r.error = QStringLiteral("No se ha podido escribir la base de datos %1: %2").arg(rutas.libro, e.message());
        r.qsos = 0;
        r.qsosPerdidos = 0;
    }
    return r;
}

}  // namespace bv::importadores
