/*
 * Copies every row of one table from an older logbook file into the same table of the current
 * logbook, matching fields by name and completing values on the way. A Plan per target field
 * records where its value comes from, and a Valor per target field holds the current row until it
 * is bound to a prepared INSERT. Plain values skip conversion, and the rest pass through
 * Convierte. Defaults, the bar, the mode and the country data are then settled in that order,
 * because the country lookup uses the call sign and date already in place. All rows share one
 * transaction, and failures come back as text in the result's error.
 */
#include "importers/ConversionVersion.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QVector>
#include <unordered_map>

#include "comun/Valores.h"
#include "comun/avisos/BaseDanada.h"
#include "countries/Indicativo.h"
#include "countries/IndicePaises.h"
#include "countries/Paises.h"
#include "importers/ConversionDbase.h"
#include "importers/RutinasImportacion.h"
#include "platform/db/Database.h"
#include "platform/db/RowInsert.h"
#include "platform/db/StoredValues.h"
#include "platform/db/TableRows.h"

namespace bv::importadores {

namespace {

// The same name is used to read the old file and to write the logbook.
const QString kTabla = QStringLiteral("LibroRidedir");

// Where a step fails: the message names it and the row reached.
struct Fallo {
    QString texto;
};

// The source value as the target field takes it; invalid when it does not
// convert. Texts are cut to the field's size.
QVariant Convierte(const QVariant& v, const db::FieldDef& f) {
    using db::FieldType;
    if (f.type == FieldType::Text || f.type == FieldType::Memo) {
        QString t = ComoTexto(v);
        // A Text field that declares no size is cut at 255 characters, while a Memo is never cut.
        if (f.type == FieldType::Text) t = t.left(f.size > 0 ? f.size : 255);
        return t;
    }
    const int tipo = v.metaType().id();
    if (tipo == QMetaType::QString && f.type == FieldType::Date) {
        // The suite's own files keep dates as ISO text.
        const QDateTime iso = QDateTime::fromString(v.toString(), Qt::ISODate);
        // Text that is not an ISO date is not refused here: it falls through to ParaCampo, which
        // gets the last word.
        if (iso.isValid()) return iso.date();
    }
    if (tipo == QMetaType::QString) return ParaCampo(v.toString(), f);
    if (f.type == FieldType::Date) {
        if (tipo == QMetaType::QDate) return v;
        if (tipo == QMetaType::QDateTime) return v.toDateTime().date();
        // A number has no reading as a date, so the invalid result makes the caller stop with a
        // message for a source value.
        return {};
    }
    if (f.type == FieldType::Boolean) return v.toBool();
    // Dates go only into date or text fields, and the text case has already returned above.
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) return {};
    return ParaCampo(v.toString(), f);
}

// Anything that is not already a date or date-time is read from its text by LeeFecha.
QDate FechaDe(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return comun::LeeFecha(v.toString());
}

// Bytes below 0x80 mean the same in Latin-1 and UTF-8, and one byte is one character. That lets a
// row's bytes be measured, compared and bound without decoding them.
bool EsAscii(QByteArrayView b) {
    for (const char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

bool EsTexto(const db::FieldDef& f) {
    return f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
}

// The width Convierte cuts a text to for `f`; -1: not cut (a Memo), 0: a
// Text field of no size, which only the general path takes.
qsizetype Corte(const db::FieldDef& f) {
    return f.type == db::FieldType::Memo ? -1 : f.type == db::FieldType::Text ? f.size : 0;
}

bool EsEntero(db::FieldType t) {
    using db::FieldType;
    return t == FieldType::Byte || t == FieldType::Integer || t == FieldType::Long || t == FieldType::Counter;
}

// The range ParaCampo and the field both allow a whole number in.
bool EnRango(qint64 n, db::FieldType t) {
    using db::FieldType;
    if (t == FieldType::Byte) return n >= 0 && n <= 255;
    if (t == FieldType::Integer) return n >= -32768 && n <= 32767;
    return n >= -2147483648LL && n <= 2147483647LL;
}

// Digits with an optional leading minus, as ParaCampo reads them exactly.
bool LeeCifras(QByteArrayView b, qint64& n) {
    qsizetype i = b.size() > 0 && b[0] == '-' ? 1 : 0;
    // Refuses an empty text and a lone minus, which also keeps the b[0] below within bounds.
    // Twelve digits cannot overflow a qint64; the field's own range is checked afterwards by
    // EnRango.
    if (b.size() == i || b.size() - i > 12) return false;
    qint64 x = 0;
    for (; i < b.size(); ++i) {
        // A character below '0' gives a negative number that wraps to a huge unsigned one, so the
        // single test against 9 refuses both sides. For "-128", i starts at 1, x goes 1, 12, 128,
        // and n ends as -128.
        const unsigned c = static_cast<unsigned char>(b[i]) - '0';
        if (c > 9) return false;
        x = x * 10 + c;
    }
    n = b[0] == '-' ? -x : x;
    return true;
}

// A target field's value in a row. Most values are held as SQLite handed
// them, or as a whole number, and bound so: a QVariant only where the
// field's type asks for a conversion (ComoVariante gives what it would be).
struct Valor {
    enum class Clase : quint8 { Nulo, Ascii, Entero, Variante };
    Clase clase = Clase::Nulo;
    QByteArrayView ascii;  // the source row's bytes, a constant, or a date's stored form
    qint64 entero = 0;
    QDate fecha;  // of an Ascii in a Date field
    QVariant v;
};

// A date's text as the old file holds it, converted once: a log repeats
// its days over many rows.
struct FechaConvertida {
    QDate fecha;
    QByteArray guardada;  // the Date field's stored form
};

// How one target field takes its source field, worked out once.
struct Plan {
    // Index of the source field, or -1 when the old file has none, in which case the target starts
    // each row as Null.
    int desde = -1;
    db::FieldType origen = db::FieldType::Text;
    qsizetype corte = 0;
    // Keyed by the source bytes. A Valor may point into a stored guardada, which stays put when
    // the map grows, since unordered_map does not move its elements.
    std::unordered_map<QByteArray, FechaConvertida> fechas;
};

}  // namespace

ResultadoConversionVersion ConvierteVersionAnterior(const RutasConversionVersion& rutas,
                                                    AnfitrionConversionVersion& anfitrion) {
    ResultadoConversionVersion r;
    // A damaged source is this run's message, not the operator's damaged
    // logbook: the db layer's note of it counts as told.
    struct Origen {
        const QString& ruta;
        // Declared before the database handle, so it runs after that local handle is released, and
        // it does so on each way out of the function.
        ~Origen() {
            if (db::isKnownDamaged(ruta)) comun::DaPorAvisada(ruta);
        }
    } avisada{rutas.origen};
    const QString nombre = QFileInfo(rutas.origen).fileName();
    std::shared_ptr<db::Database> origen;
    try {
        origen = db::Database::open(rutas.origen, db::Database::Mode::ReadOnly);
    } catch (const db::DbError& e) {
        r.error = QStringLiteral("No se puede leer el fichero %1: %2").arg(nombre, e.message());
        return r;
    }
    if (!origen->hasTable(kTabla)) {
        r.error = QStringLiteral("El fichero %1 no contiene la tabla LibroRidedir").arg(nombre);
        return r;
    }
    // Kept outside the try so that the handlers can name the row reached.
    qint64 fila = 0;
    try {
        auto libro = db::Database::open(rutas.libro);
        const QVector<db::FieldDef> campos = libro->tableDef(kTabla).fields;
        paises::EstadoPaises paises;
        try {
            paises.AbreBasePaises(rutas.paises);
        } catch (const db::DbError& e) {
            // Turned into a Fallo so that the message names the countries file and not just the
            // database error.
            throw Fallo{QStringLiteral("No se puede abrir la base de datos de países %1: %2")
                            .arg(QFileInfo(rutas.paises).fileName(), e.message())};
        }
        // The old file read in one snapshot: each row would otherwise take
        // and leave its read lock.
        origen->readInSnapshot([&] {
            db::TableRows fuente(origen, kTabla);
            const QVector<db::FieldDef>& deOrigen = fuente.fields();
            // Target field -> source field, names compared exactly.
            std::vector<Plan> planes(size_t(campos.size()));
            int qth = -1;
            for (int s = 0; s < deOrigen.size(); ++s)
                if (deOrigen[s].name == u"Qth") qth = s;
            for (int c = 0; c < campos.size(); ++c) {
                int& desde = planes[size_t(c)].desde;
                for (int s = 0; s < deOrigen.size(); ++s)
                    if (deOrigen[s].name == campos[c].name) {
                        desde = s;
                        break;
                    }
                // A source without Provincia supplies its Qth there instead. If it has neither,
                // desde stays -1 and the field is left alone.
                if (desde < 0 && campos[c].name == u"Provincia") desde = qth;
                if (desde >= 0) planes[size_t(c)].origen = deOrigen[desde].type;
                planes[size_t(c)].corte = Corte(campos[c]);
            }
            const auto indice = [&](const char* n) {
                for (int i = 0; i < campos.size(); ++i)
                    if (campos[i].name == QLatin1String(n)) return i;
                return -1;
            };
            // A field the logbook lacks gets -1. The helpers texto, vacio, pon and ponFija accept
            // that; ponVariante and variante index directly and do not.
            const int iPropio = indice("IndicativoPropio"), iVia = indice("QsoVia"), iBase = indice("Base"),
                      iIndicativo = indice("Indicativo"), iBarra = indice("Barra"), iModo = indice("Modo"),
                      iDxcc = indice("Dxcc"), iWaz = indice("Waz"), iItu = indice("Itu"),
                      iContinente = indice("Continente"), iConcurso = indice("Concurso"),
                      iEdicion = indice("Edicion"), iFecha = indice("FechaQso");

            // The countries index taken once for the run, as a loop over many
            // callsigns takes it: through the state, every QSO would read the
            // file's header again.
            const std::shared_ptr<const paises::IndicePaises> indicePaises = paises.Indice();

            const qint64 total = fuente.count();
            // At least 1, so the progress division never divides by zero.
            const double cuenta = double(std::max<qint64>(total, 1));
            if (total > 0) anfitrion.Proceso(QStringLiteral("CONVIRTIENDO DATOS LIBRO DE RIDEDIR"));
            // Covers all the rows: an exception leaves this scope before the commit, which is what
            // the "No se ha añadido ningún QSO" messages rely on.
            db::Transaction escritura(*libro);
            // The rows go through a prepared INSERT bound per row: nothing reads them back here.
            db::RowInsert destino(libro, kTabla);
            // One slot per target field, in the order of campos, reused from row to row.
            std::vector<Valor> valores(size_t(campos.size()));

            using db::FieldType;
            using Clase = Valor::Clase;
            const auto variante = [&](int i) -> QVariant {
                const Valor& x = valores[size_t(i)];
                switch (x.clase) {
                    case Clase::Nulo:
                        return {};
                    case Clase::Ascii:
                        // In a Date field the bytes are the stored form, so the date kept beside
                        // them is returned instead.
                        if (campos[i].type == FieldType::Date) return x.fecha;
                        return QString::fromLatin1(x.ascii.data(), x.ascii.size());
                    case Clase::Entero:
                        return qint64(x.entero);
                    case Clase::Variante:
                        break;
                }
                return x.v;
            };
            const auto texto = [&](int i) { return i >= 0 ? ComoTexto(variante(i)) : QString(); };
            // A missing field counts as empty. The defaults then go to pon or ponFija, which
            // ignore it.
            const auto vacio = [&](int i) {
                if (i < 0) return true;
                const Valor& x = valores[size_t(i)];
                if (x.clase == Clase::Ascii && campos[i].type != FieldType::Date) return x.ascii.isEmpty();
                if (x.clase == Clase::Nulo) return true;
                return texto(i).isEmpty();
            };
            // An invalid value turns the field Null, so the insert does not bind it. The index
            // must not be -1.
            const auto ponVariante = [&](int i, QVariant v) {
                Valor& x = valores[size_t(i)];
                x.v = std::move(v);
                x.clase = x.v.isValid() ? Clase::Variante : Clase::Nulo;
            };
            // Unlike a source value, a value that does not convert here does not stop the run: the
            // field becomes Null.
            const auto pon = [&](int i, const QString& t) {
                if (i >= 0) ponVariante(i, Convierte(t, campos[i]));
            };
            // A constant of the program, held as it is when it fits.
            const auto ponFija = [&](int i, QLatin1StringView t) {
                if (i < 0) return;
                const qsizetype corte = planes[size_t(i)].corte;
                if (corte < 0 || (corte > 0 && t.size() <= corte)) {
                    Valor& x = valores[size_t(i)];
                    x.clase = Clase::Ascii;
                    x.ascii = QByteArrayView(t.data(), t.size());
                    return;
                }
                pon(i, t);
            };
            // The source value as Convierte takes it: false when the general
            // path has to look at it.
            const auto directo = [&](int c, Plan& plan, Valor& x) {
                const int s = plan.desde;
                const db::FieldDef& f = campos[c];
                switch (fuente.stored(s)) {
                    case db::TableRows::Stored::Null:
                        // Only a Boolean reads Null as a value (false).
                        return plan.origen != FieldType::Boolean;
                    case db::TableRows::Stored::Text: {
                        const QByteArrayView b = fuente.text(s);
                        // Empty text counts as no value, so the field stays Null.
                        if (b.isEmpty()) return true;
                        if (f.type == FieldType::Date) {
                            // The search key borrows the row's bytes without copying them. The key
                            // stored below is a real copy, because it has to outlive the row.
                            auto it = plan.fechas.find(QByteArray::fromRawData(b.data(), b.size()));
                            if (it == plan.fechas.end()) {
                                const QVariant convertido = Convierte(fuente.value(s), f);
                                // Not cached, so the general path meets the value again and raises
                                // the error that quotes it.
                                if (!convertido.isValid()) return false;
                                const QString guardada = db::storedValue(convertido, f).toString();
                                if (!db::isStoredDateTime(guardada.toLatin1())) return false;
                                // Bounds the memory when a file has very many different dates.
                                // Clearing is harmless to the current row: each field has its own
                                // map, and the only Valor that could point into this one is about
                                // to be set.
                                if (plan.fechas.size() >= 4096) plan.fechas.clear();
                                it = plan.fechas
                                         .emplace(QByteArray(b.data(), b.size()),
                                                  FechaConvertida{convertido.toDate(), guardada.toLatin1()})
                                         .first;
                            }
                            x.clase = Clase::Ascii;
                            x.ascii = it->second.guardada;
                            x.fecha = it->second.fecha;
                            return true;
                        }
                        // A date of the old file reads as a date, not its text.
                        if (plan.origen == FieldType::Date) return false;
                        if (EsTexto(f)) {
                            // Length is counted in bytes, which equals characters only for ASCII.
                            // Longer texts need the cut in Convierte, and accented ones need
                            // decoding, so both take the general path. With a size of 10, ten
                            // ASCII bytes are held and eleven are not.
                            if (plan.corte == 0 || (plan.corte > 0 && b.size() > plan.corte) || !EsAscii(b))
                                return false;
                            x.clase = Clase::Ascii;
                            x.ascii = b;
                            return true;
                        }
                        // Only plain digits in range are taken here: "007" gives 7, while "300"
                        // for a Byte field is left to the general path to judge.
                        if (EsEntero(f.type) && LeeCifras(b, x.entero) && EnRango(x.entero, f.type)) {
                            x.clase = Clase::Entero;
                            return true;
                        }
                        return false;
                    }
                    case db::TableRows::Stored::Integer: {
                        const FieldType o = plan.origen;
                        // In these source types a stored integer stands for something other than a
                        // plain whole number, so it is read through the field's own type instead.
                        if (!EsEntero(f.type) || o == FieldType::Boolean || o == FieldType::Single ||
                            o == FieldType::Double || o == FieldType::Currency)
                            return false;
                        x.entero = fuente.integer(s);
                        if (!EnRango(x.entero, f.type)) return false;
                        x.clase = Clase::Entero;
                        return true;
                    }
                    default:
                        return false;
                }
            };

            while (fuente.next()) {
                // Counted before any work on the row, so an error message names the row being
                // converted, starting from 1.
                ++fila;
                for (Valor& x : valores)
                    if (x.clase != Clase::Nulo) {
                        // Only a QVariant holds anything to release; for the other classes
                        // resetting clase is enough.
                        if (x.clase == Clase::Variante) x.v.clear();
                        x.clase = Clase::Nulo;
                    }
                for (int c = 0; c < campos.size(); ++c) {
                    Plan& plan = planes[size_t(c)];
                    if (plan.desde < 0) continue;
                    Valor& x = valores[size_t(c)];
                    if (directo(c, plan, x)) continue;
                    // A refused attempt may have written entero before the range check failed;
                    // Null makes sure it is ignored.
                    x.clase = Clase::Nulo;
                    const QVariant v = fuente.value(plan.desde);
                    // A value with nothing in it leaves the field Null instead of failing to
                    // convert.
                    if (Vacio(v)) continue;
                    QVariant convertido = Convierte(v, campos[c]);
                    // One value that cannot be converted ends the whole run, with no row kept.
                    if (!convertido.isValid())
                        throw Fallo{QStringLiteral("El valor '%1' del campo %2 no se puede convertir")
                                        .arg(TextoCitado(ComoTexto(v)), campos[c].name)};
                    ponVariante(c, std::move(convertido));
                }
                // Defaults only fill gaps: a value carried over from the old file is kept.
                if (vacio(iPropio)) pon(iPropio, rutas.indicativoBase);
                if (vacio(iVia)) ponFija(iVia, QLatin1StringView("N"));
                if (vacio(iBase)) ponFija(iBase, QLatin1StringView("FIJA"));
                QString copia = texto(iIndicativo);
                const qsizetype barraInvertida = copia.indexOf(QLatin1Char('\\'));
                // Replaces just the first backslash, and in the working copy only. The stored call
                // sign changes only if the QRP prefix is removed below.
                if (barraInvertida >= 0) copia[barraInvertida] = QLatin1Char('-');
                if (copia.startsWith(QLatin1String("QRP/"))) {
                    ponFija(iBarra, QLatin1StringView("/QRP"));
                    // "QRP/ABC" becomes "ABC" with "/QRP" in Barra, replacing any bar already
                    // there. The copy is then read back from the field so that it matches what
                    // will be stored, including any cut.
                    pon(iIndicativo, copia.mid(4));
                    copia = texto(iIndicativo);
                }
                QString barra = texto(iBarra);
                // Convierte gives a text field's own text back unchanged.
                if (iBarra >= 0 && !(EsTexto(campos[iBarra]) && valores[size_t(iBarra)].clase != Clase::Nulo)) {
                    if (EsTexto(campos[iBarra]) && planes[size_t(iBarra)].corte != 0)
                        ponFija(iBarra, QLatin1StringView(""));
                    else
                        pon(iBarra, barra);
                }
                // Runs after the fields are set: what it does to these two local strings reaches
                // the country lookup, not the stored row.
                paises::UneIndicativoBarra(copia, barra);
                if (iModo >= 0) {
                    const Valor& m = valores[size_t(iModo)];
                    // Compares the raw bytes when it can, which spares building a string for each
                    // row.
                    const bool lateral = m.clase == Clase::Ascii && campos[iModo].type != FieldType::Date
                                             ? m.ascii == "LSB" || m.ascii == "USB"
                                             : texto(iModo) == u"LSB" || texto(iModo) == u"USB";
                    if (lateral) ponFija(iModo, QLatin1StringView("SSB"));
                }
                QDate fecha;
                if (iFecha >= 0) {
                    const Valor& x = valores[size_t(iFecha)];
                    // Uses the date kept by directo when there is one, and otherwise works it out
                    // from the field's value.
                    fecha = x.clase == Clase::Ascii && campos[iFecha].type == FieldType::Date ? x.fecha
                                                                                               : FechaDe(variante(iFecha));
                }
                // With no index or no call sign the result is left empty. An unreadable date does
                // not prevent the search, which then runs without one.
                const paises::ResultadoPais hallado =
                    indicePaises && !copia.isEmpty()
                        ? indicePaises->Resuelve(copia,
                                                 fecha.isValid() ? std::optional<QDate>(fecha) : std::nullopt)
                        : paises::ResultadoPais{};
                // A match overwrites the zones and continent brought from the old file; without a
                // match those values stay as they were.
                if (hallado.encontrado()) {
                    const paises::PaisDxcc& p = *hallado.pais;
                    pon(iDxcc, p.Dxcc);
                    pon(iWaz, p.Waz);
                    pon(iItu, p.Itu);
                    pon(iContinente, p.Continente);
                    // Comes after the country's values so that the district's win. Dxcc is not
                    // touched and remains the country's.
                    if (const paises::RegionPais* region = hallado.distrito()) {
                        pon(iWaz, region->Waz);
                        pon(iItu, region->Itu);
                        pon(iContinente, region->Continente);
                    }
                }
                // Applies only to a QSO with a contest but no edition. A numeric Edicion receives
                // it converted, through pon.
                if (!vacio(iConcurso) && vacio(iEdicion)) ponFija(iEdicion, QLatin1StringView("2000"));
                for (int c = 0; c < campos.size(); ++c) {
                    const Valor& x = valores[size_t(c)];
                    switch (x.clase) {
                        // Nothing is bound for a Null field.
                        case Clase::Nulo:
                            break;
                        case Clase::Ascii:
                            // The bytes may belong to the current source row, so the insert below
                            // has to come before the next call to fuente.next().
                            destino.setAscii(c, x.ascii);
                            break;
                        case Clase::Entero:
                            destino.setInteger(c, x.entero);
                            break;
                        case Clase::Variante:
                            destino.set(c, x.v);
                            break;
                    }
                }
                destino.insert();
                // Capped at the count taken beforehand, so it cannot pass 100 even if more rows
                // are read. Row 3 of 8 reports 37.5.
                anfitrion.Avance(double(std::min(fila, total)) * 100.0 / cuenta);
            }
            // Reached only once every row has gone in.
            escritura.commit();
        });
        // Set only after the commit, so a failed run does not report rows.
        r.qsos = fila;
    } catch (const Fallo& f) {
        r.error = QStringLiteral("%1 (registro %2). No se ha añadido ningún QSO.").arg(f.texto).arg(fila);
    } catch (const db::DbError& e) {
        // With fila at 0 the failure came before the first row was read, so no row is named.
        r.error = fila > 0 ? QStringLiteral("%1 (registro %2). No se ha añadido ningún QSO.").arg(e.message()).arg(fila)
                           : QStringLiteral("%1. No se ha añadido ningún QSO.").arg(e.message());
    }
    return r;
}

}  // namespace bv::importadores
