/*
 * Brings the station directory up to date from two shipped lists, one that adds or corrects
 * records and one that removes them. Both go the same way: the list is read into rows, rows with a
 * defect are logged and dropped, and the rest are applied in file order. For each row Busca
 * fetches the stored record and Prueba compares one of its fields with the expected value; for the
 * first list AccionDe then turns rule and result into an action. The filters must run before the
 * rows are applied, because the SQL is built on names and values that only they have checked.
 */
#include "schema/FichasEstaciones.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "schema/Csv.h"
#include "schema/Pasos.h"
#include "schema/Plantillas.h"
#include "schema/Trazas.h"

namespace bv::schema {

namespace {

// The fields a row may test. Busca puts the name straight into its SQL text, so a name outside
// this list must not get that far; Defecto sees to that.
const QStringList CamposPrueba{QStringLiteral("Operador"), QStringLiteral("Codigo_Postal"),
                               QStringLiteral("Direccion"), QStringLiteral("Poblacion"),
                               QStringLiteral("QraLocator")};

// The match is exact, case included; an unknown word gives nullopt, and the reader then drops the
// row.
std::optional<ReglaFicha> Regla(const QString& t) {
    static const std::pair<const char*, ReglaFicha> reglas[] = {
        {"Sustituir", ReglaFicha::Sustituir},     {"Reescribir", ReglaFicha::Reescribir},
        {"ReescribirSiDistinto", ReglaFicha::ReescribirSiDistinto},
        {"Retocar", ReglaFicha::Retocar},         {"Renovar", ReglaFicha::Renovar},
        {"CorregirUbicacion", ReglaFicha::CorregirUbicacion},
        {"Vaciar", ReglaFicha::Vaciar},           {"Suprimir", ReglaFicha::Suprimir}};
    for (const auto& [nombre, regla] : reglas)
        if (t == QLatin1String(nombre)) return regla;
    return std::nullopt;
}

// An empty cell means no condition. That is useful for the removal list; for the other list
// Defecto later refuses it, along with EmpiezaPor.
std::optional<ModoPrueba> Modo(const QString& t) {
    if (t.isEmpty()) return ModoPrueba::Siempre;
    if (t == QLatin1String("Igual")) return ModoPrueba::Igual;
    if (t == QLatin1String("Contiene")) return ModoPrueba::Contiene;
    if (t == QLatin1String("EmpiezaPor")) return ModoPrueba::EmpiezaPor;
    return std::nullopt;
}

// Rules whose rows add (and so carry) a whole record.
bool AnadeFicha(ReglaFicha r) {
    return r != ReglaFicha::CorregirUbicacion && r != ReglaFicha::Vaciar && r != ReglaFicha::Suprimir;
}

// The position found here is also the position in a row's `valores`, since the reader fills both
// in the same order; -1 means that the name is not one of these fields.
int Indice(const QString& campo) {
    for (int i = 0; i < int(CamposFicha.size()); ++i)
        if (campo == QLatin1String(CamposFicha[i])) return i;
    return -1;
}

// Rows may be shorter than the full layout: a cell beyond the end is null, the same as an unquoted
// empty one.
QString Celda(const QStringList& celdas, int i) {
    return i < celdas.size() ? celdas[i] : QString();
}

QVector<FilaCsv> Filas(const QString& ruta) {
    QVector<FilaCsv> filas = LeeCsv(ruta);
    // The first record is dropped without a look at it, so a list that lacks the line of column
    // names would lose its first data row.
    if (!filas.isEmpty()) filas.removeFirst();  // the column names
    return filas;
}

// Why a value cannot go into `campo`, or empty.
QString ValorNoCabe(const db::Database& base, const QString& campo, const QString& valor) {
    // No value fits in every field, as it is stored as Null. A quoted empty text is different: it
    // goes through the tests below and fails as a locator or municipality code.
    if (valor.isNull()) return {};
    if (valor.size() > TamanoCampo(base, QStringLiteral("Estaciones"), campo))
        return QStringLiteral("%1 no cabe en su campo").arg(campo);
    if (campo == QLatin1String("QraLocator") && valor.size() != 6)
        return QStringLiteral("el locator no tiene seis caracteres");
    static const QRegularExpression cincoCifras(QStringLiteral("^[0-9]{5}$"));
    if (campo == QLatin1String("CodigoMunicipio") && !cincoCifras.match(valor).hasMatch())
        return QStringLiteral("el código de municipio no tiene cinco cifras");
    return {};
}

// Why a row is left out, or empty.
QString Defecto(const db::Database& base, const FichaIncorporada& f, bool trasReescribir) {
    // The order of these tests matters: later ones rely on a known test field and on a test value
    // that is not empty. The first defect found is the one logged.
    if (f.indicativo.isEmpty() || f.indicativo != f.indicativo.toUpper())
        return QStringLiteral("indicativo vacío o en minúsculas");
    if (QString m = ValorNoCabe(base, QStringLiteral("Indicativo"), f.indicativo); !m.isEmpty()) return m;
    if (!CamposPrueba.contains(f.campoPrueba)) return QStringLiteral("campo de prueba desconocido");
    if (f.modo != ModoPrueba::Igual && f.modo != ModoPrueba::Contiene) return QStringLiteral("modo desconocido");
    if (f.valorPrueba.isEmpty()) return QStringLiteral("sin valor de prueba");
    // The flag comes from FiltraFichasIncorporadas and is true only when the row before this one
    // was an accepted Reescribir.
    if (f.regla == ReglaFicha::Suprimir && !trasReescribir)
        return QStringLiteral("Suprimir sin una fila Reescribir delante");
    if (!f.retoques.isEmpty() && f.regla != ReglaFicha::Retocar)
        return QStringLiteral("retoques en una fila que no es Retocar");
    if (f.regla == ReglaFicha::Retocar && f.retoques.isEmpty()) return QStringLiteral("Retocar sin retoques");
    for (int i = 0; i < int(CamposFicha.size()); ++i)
        if (QString m = ValorNoCabe(base, QString::fromLatin1(CamposFicha[i]), f.valores[i]); !m.isEmpty())
            return m;
    if (QString m = ValorNoCabe(base, QStringLiteral("Notas"), f.notas); !m.isEmpty()) return m;
    for (const auto& [campo, valor] : f.retoques) {
        if (Indice(campo) < 0 && campo != QLatin1String("Notas")) return QStringLiteral("retoque de un campo desconocido");
        if (QString m = ValorNoCabe(base, campo, valor); !m.isEmpty()) return m;
    }
    if (f.regla == ReglaFicha::CorregirUbicacion && f.valores[1].isEmpty())
        return QStringLiteral("CorregirUbicacion sin locator");
    // What a row writes into its own test field must pass that test, or
    // every later run would find the record "different" again.
    const int prueba = Indice(f.campoPrueba);
    // For example, a Sustituir row that tests Codigo_Postal for 28001 but writes 28002 would
    // delete and add its record again on every run. Vaciar and Suprimir are left out because they
    // act when the test is met and carry no new value for it. A row without a value in its test
    // field also fails, as the test value cannot be empty here.
    if (AnadeFicha(f.regla) || f.regla == ReglaFicha::CorregirUbicacion) {
        // CorregirUbicacion writes from position 1 on, so a test on the field at position 0 is not
        // affected by what it writes.
        const bool escribe = f.regla != ReglaFicha::CorregirUbicacion || prueba >= 1;
        if (escribe && Prueba(true, QVariant(f.valores[prueba]), f.modo, f.valorPrueba) != ResultadoPrueba::Cumple)
            return QStringLiteral("lo que escribe no pasa su propia prueba");
    }
    for (const auto& [campo, valor] : f.retoques)
        if (campo == f.campoPrueba && Prueba(true, QVariant(valor), f.modo, f.valorPrueba) != ResultadoPrueba::Cumple)
            return QStringLiteral("lo que retoca no pasa su propia prueba");
    return {};
}

void Descarta(const QString& fichero, int linea, const QString& motivo) {
    qCWarning(lcEsquema).noquote() << QStringLiteral("%1:%2: fila descartada: %3").arg(fichero).arg(linea).arg(motivo);
}

QVariant Valor(const QString& t) {
    return t.isNull() ? QVariant() : QVariant(t);
}

// The default object means that there is no such record. Otherwise `fila` is the rowid used by the
// later UPDATE or DELETE, and `prueba` the stored content of the test field.
struct Hallada {
    bool hay = false;
    qint64 fila = 0;
    QVariant prueba;
};

// Only the first record of the callsign counts; the directory compares
// callsigns without regard to case.
Hallada Busca(db::Database& base, const QString& indicativo, const QString& campoPrueba) {
    // campoPrueba is one of CamposPrueba, checked by the filter.
    const QVariant fila = base.scalar(
        QStringLiteral("SELECT rowid FROM Estaciones WHERE Indicativo = ?1 ORDER BY rowid LIMIT 1"), {indicativo});
    if (!fila.isValid() || fila.isNull()) return {};
    // A column name cannot be a bound parameter, so it is placed in the text between double
    // quotes; the rowid is bound.
    return {true, fila.toLongLong(),
            base.scalar(QStringLiteral("SELECT \"%1\" FROM Estaciones WHERE rowid = ?1").arg(campoPrueba), {fila})};
}

// Columns, question marks and values grow together, one of each per step, so their order and
// number must stay equal.
void Anade(db::Database& base, const FichaIncorporada& f) {
    QString campos = QStringLiteral("Indicativo");
    QString marcas = QStringLiteral("?");
    QVariantList valores{f.indicativo};
    for (int i = 0; i < int(CamposFicha.size()); ++i) {
        campos += QStringLiteral(", ") + QLatin1String(CamposFicha[i]);
        marcas += QStringLiteral(", ?");
        valores.append(Valor(f.valores[i]));
    }
    // Without notes the column is left out of the INSERT altogether.
    if (!f.notas.isNull()) {
        campos += QStringLiteral(", Notas");
        marcas += QStringLiteral(", ?");
        valores.append(f.notas);
    }
    base.executeRows(QStringLiteral("INSERT INTO Estaciones (%1) VALUES (%2)").arg(campos, marcas), valores);
}

// Updates the given fields of one record and leaves its others alone. `campos` must not be empty,
// or the statement would have nothing after SET; the callers pass a fixed set of fields, or the
// touch-ups that Defecto requires of a Retocar row.
void Escribe(db::Database& base, qint64 fila, const QVector<std::pair<QString, QVariant>>& campos) {
    QString asignaciones;
    QVariantList valores;
    for (const auto& [campo, valor] : campos) {
        if (!asignaciones.isEmpty()) asignaciones += QStringLiteral(", ");
        asignaciones += QLatin1Char('"') + campo + QStringLiteral("\" = ?");
        valores.append(valor);
    }
    // Added last because the rowid belongs to the final question mark, the one in WHERE.
    valores.append(fila);
    base.executeRows(QStringLiteral("UPDATE Estaciones SET %1 WHERE rowid = ?").arg(asignaciones), valores);
}

// Keeps the record and its rowid, so columns that the row does not carry survive, and so do the
// stored notes when the row has none. Sustituye, by contrast, starts from a new record.
void Reescribe(db::Database& base, qint64 fila, const FichaIncorporada& f) {
    QVector<std::pair<QString, QVariant>> campos;
    // The postal-code row of this kind leaves the stored callsign as typed.
    if (!(f.regla == ReglaFicha::ReescribirSiDistinto && f.campoPrueba == QLatin1String("Codigo_Postal")))
        campos.append({QStringLiteral("Indicativo"), f.indicativo});
    for (int i = 0; i < int(CamposFicha.size()); ++i)
        campos.append({QString::fromLatin1(CamposFicha[i]), Valor(f.valores[i])});
    if (!f.notas.isNull()) campos.append({QStringLiteral("Notas"), f.notas});
    Escribe(base, fila, campos);
}

void Sustituye(db::Database& base, qint64 fila, const FichaIncorporada& f) {
    // One transaction: an addition that fails keeps the old record.
    EnUnaTransaccion(base, [&] {
        // The deletion has to come first, since the callsign has a unique index and the new record
        // normally carries the same one.
        base.executeRows(QStringLiteral("DELETE FROM Estaciones WHERE rowid = ?"), {fila});
        Anade(base, f);
    });
}

enum class Accion { Nada, Anade, Sustituye, Reescribe, Retoca, Corrige, Vacia, Borra };

// Looks the action up by rule and test result. The enumerators serve as indices, so the rows must
// follow the order of ReglaFicha and the columns that of ResultadoPrueba. For example, Retocar on
// a record whose test field is Null retouches it, but on one with a different value replaces it
// whole.
Accion AccionDe(ReglaFicha regla, ResultadoPrueba r) {
    using A = Accion;
    // Absent, same, Null, different.
    static const std::array<std::array<A, 4>, 8> tabla = {{
        {A::Anade, A::Nada, A::Nada, A::Sustituye},           // Sustituir
        {A::Anade, A::Nada, A::Reescribe, A::Reescribe},      // Reescribir
        {A::Anade, A::Nada, A::Nada, A::Reescribe},           // ReescribirSiDistinto
        {A::Anade, A::Retoca, A::Retoca, A::Sustituye},       // Retocar
        {A::Anade, A::Reescribe, A::Reescribe, A::Sustituye}, // Renovar
        {A::Nada, A::Nada, A::Corrige, A::Corrige},           // CorregirUbicacion
        {A::Nada, A::Vacia, A::Nada, A::Nada},                // Vaciar
        {A::Nada, A::Borra, A::Nada, A::Nada},                // Suprimir
    }};
    return tabla[int(regla)][int(r)];
}

// Installs the shipped list when the program folder lacks it, then reads it.
template <typename Lee>
auto Lista(const char* nombre, Lee lee) -> decltype(lee(QString())) {
    InstalaFicheroDatos(QString::fromLatin1(nombre));
    const QString ruta = RutaBaseDatos(QString::fromLatin1(nombre));
    // When the list is still not there, the result is empty, and the callers take that as nothing
    // to do.
    if (!QFileInfo(ruta).isFile()) return {};
    return lee(ruta);
}

}  // namespace

// Absence and Null are decided before the mode is looked at, so a Null field gives Nulo even under
// Siempre. Comparisons respect case. An empty `valor` would meet Contiene and EmpiezaPor with any
// text, which is why the filters demand a value.
ResultadoPrueba Prueba(bool hayFicha, const QVariant& almacenado, ModoPrueba modo, const QString& valor) {
    if (!hayFicha) return ResultadoPrueba::Ausente;
    if (almacenado.isNull()) return ResultadoPrueba::Nulo;
    const QString texto = almacenado.toString();
    bool cumple = true;
    switch (modo) {
        case ModoPrueba::Siempre: break;
        case ModoPrueba::Igual: cumple = texto == valor; break;
        case ModoPrueba::Contiene: cumple = texto.contains(valor); break;
        case ModoPrueba::EmpiezaPor: cumple = texto.startsWith(valor); break;
    }
    return cumple ? ResultadoPrueba::Cumple : ResultadoPrueba::Distinto;
}

QVector<FichaIncorporada> LeeFichasIncorporadas(const QString& ruta) {
    QVector<FichaIncorporada> filas;
    const QString fichero = QFileInfo(ruta).fileName();
    for (const FilaCsv& csv : Filas(ruta)) {
        const QStringList& c = csv.celdas;
        FichaIncorporada f;
        f.linea = csv.linea;
        f.indicativo = Celda(c, 0).trimmed();
        // Cell layout: 0 callsign, then the record's fields, 9 notes, 10 rule, 11 test field, 12
        // test value, 13 mode, and from 14 on pairs of field and value.
        for (int i = 0; i < int(CamposFicha.size()); ++i) f.valores[i] = Celda(c, 1 + i);
        f.notas = Celda(c, 9);
        const auto regla = Regla(Celda(c, 10).trimmed());
        const auto modo = Modo(Celda(c, 13).trimmed());
        // Dropped already at this point because the row's members are enumerations with no value
        // for "unknown".
        if (!regla || !modo) {
            Descarta(fichero, csv.linea, QStringLiteral("regla o modo desconocidos"));
            continue;
        }
        f.regla = *regla;
        f.modo = *modo;
        f.campoPrueba = Celda(c, 11).trimmed();
        // Not trimmed, unlike the names around it: spaces in the test value take part in the
        // comparison.
        f.valorPrueba = Celda(c, 12);
        // Cells 14 and 15 form the first pair, 16 and 17 the second. A name without a value is
        // kept and later stores Null. A value without a name is kept too, so that Defecto rejects
        // the row and the value does not vanish unnoticed.
        for (int i = 14; i < c.size(); i += 2) {
            const QString campo = Celda(c, i).trimmed();
            const QString valor = Celda(c, i + 1);
            if (!campo.isEmpty() || !valor.isNull()) f.retoques.append({campo, valor});
        }
        filas.append(f);
    }
    return filas;
}

QVector<FichaSuprimida> LeeFichasSuprimidas(const QString& ruta) {
    QVector<FichaSuprimida> filas;
    const QString fichero = QFileInfo(ruta).fileName();
    for (const FilaCsv& csv : Filas(ruta)) {
        // Three cells per row: callsign, condition and the text that the condition looks for in
        // the operator's field.
        const auto modo = Modo(Celda(csv.celdas, 1).trimmed());
        if (!modo) {
            Descarta(fichero, csv.linea, QStringLiteral("condición desconocida"));
            continue;
        }
        filas.append({csv.linea, Celda(csv.celdas, 0).trimmed(), *modo, Celda(csv.celdas, 2)});
    }
    return filas;
}

QVector<FichaIncorporada> FiltraFichasIncorporadas(const db::Database& base, const QVector<FichaIncorporada>& filas) {
    QVector<FichaIncorporada> buenas;
    bool trasReescribir = false;
    for (const FichaIncorporada& f : filas) {
        const QString motivo = Defecto(base, f, trasReescribir);
        if (!motivo.isEmpty()) {
            Descarta(QString::fromLatin1(kFichasIncorporadas), f.linea, motivo);
            // A Suprimir row depends on the Reescribir before it, so when that one is dropped this
            // makes the filter drop the Suprimir as well.
            trasReescribir = false;
            continue;
        }
        buenas.append(f);
        // Any other accepted rule clears the flag, so of two Suprimir rows in succession only the
        // first can pass.
        trasReescribir = f.regla == ReglaFicha::Reescribir;
    }
    return buenas;
}

QVector<FichaSuprimida> FiltraFichasSuprimidas(const db::Database& base, const QVector<FichaSuprimida>& filas) {
    QVector<FichaSuprimida> buenas;
    for (const FichaSuprimida& f : filas) {
        QString motivo;
        // Capitals are not required here, unlike in the other list: the callsign is only searched
        // for, without regard to case, and not stored.
        if (f.indicativo.isEmpty() || !ValorNoCabe(base, QStringLiteral("Indicativo"), f.indicativo).isEmpty())
            motivo = QStringLiteral("indicativo vacío o demasiado largo");
        else if (f.modo != ModoPrueba::Siempre && f.valor.isEmpty())
            motivo = QStringLiteral("condición sin valor");
        if (!motivo.isEmpty()) {
            Descarta(QString::fromLatin1(kFichasSuprimidas), f.linea, motivo);
            continue;
        }
        buenas.append(f);
    }
    return buenas;
}

// Each row searches the directory afresh, so it sees what the rows before it have written;
// changing their order can change the outcome.
void AplicaFichasIncorporadas(db::Database& base, const QVector<FichaIncorporada>& filas) {
    bool reescritaCumplia = false;  // the last Reescribir row found its record "same"
    for (const FichaIncorporada& f : filas) {
        // The deletion is skipped when the preceding Reescribir found its record already as
        // wanted. If that record was absent, Null or different, the Suprimir row goes on to its
        // own search and test.
        if (f.regla == ReglaFicha::Suprimir && reescritaCumplia) {
            reescritaCumplia = false;
            continue;
        }
        const Hallada h = Busca(base, f.indicativo, f.campoPrueba);
        const ResultadoPrueba r = Prueba(h.hay, h.prueba, f.modo, f.valorPrueba);
        // `r` was taken before any writing, so a record that is rewritten in this same pass does
        // not count as "same".
        if (f.regla == ReglaFicha::Reescribir) reescritaCumplia = r == ResultadoPrueba::Cumple;
        switch (AccionDe(f.regla, r)) {
            case Accion::Nada: break;
            case Accion::Anade: Anade(base, f); break;
            case Accion::Sustituye: Sustituye(base, h.fila, f); break;
            case Accion::Reescribe: Reescribe(base, h.fila, f); break;
            case Accion::Retoca: {
                QVector<std::pair<QString, QVariant>> campos;
                // Only the listed fields change; a touch-up with a null value sets its field to
                // Null.
                for (const auto& [campo, valor] : f.retoques) campos.append({campo, Valor(valor)});
                Escribe(base, h.fila, campos);
                break;
            }
            case Accion::Corrige: {
                QVector<std::pair<QString, QVariant>> campos;
                // Starts at 1: the field at position 0, the callsign and the notes keep their
                // stored values.
                for (int i = 1; i < int(CamposFicha.size()); ++i)
                    campos.append({QString::fromLatin1(CamposFicha[i]), Valor(f.valores[i])});
                Escribe(base, h.fila, campos);
                break;
            }
            case Accion::Vacia: {
                // Zero-length texts, not Null; the country stays.
                QVector<std::pair<QString, QVariant>> campos;
                // Position 5 is the country, so this number must follow any change in the order of
                // CamposFicha. The test fields end up empty, and as a test value is not empty the
                // next run gets Distinto and leaves the record alone.
                for (int i = 0; i < int(CamposFicha.size()); ++i)
                    campos.append({QString::fromLatin1(CamposFicha[i]),
                                   i == 5 ? QStringLiteral("España") : QStringLiteral("")});
                Escribe(base, h.fila, campos);
                break;
            }
            case Accion::Borra:
                base.executeRows(QStringLiteral("DELETE FROM Estaciones WHERE rowid = ?"), {h.fila});
                break;
        }
    }
}

void AplicaFichasSuprimidas(db::Database& base, const QVector<FichaSuprimida>& filas) {
    for (const FichaSuprimida& f : filas) {
        // Conditions of this list look only at the operator. As Busca returns one record, each row
        // deletes one at most.
        const Hallada h = Busca(base, f.indicativo, QStringLiteral("Operador"));
        if (!h.hay) continue;
        // Under a condition a record without an operator stays.
        if (f.modo != ModoPrueba::Siempre && Prueba(true, h.prueba, f.modo, f.valor) != ResultadoPrueba::Cumple)
            continue;
        base.executeRows(QStringLiteral("DELETE FROM Estaciones WHERE rowid = ?"), {h.fila});
    }
}

void ActualizaDirectorioEstaciones() {
    const auto filas = Lista(kFichasIncorporadas, LeeFichasIncorporadas);
    // With no rows the directory is neither installed nor opened.
    if (filas.isEmpty()) return;
    InstalaFicheroDistribuido(QString::fromLatin1(kBaseEstaciones));
    BaseDeUnPaso base(QString::fromLatin1(kBaseEstaciones), false);
    // The filter needs the opened directory, because it takes the allowed length of each value
    // from the fields as they are declared there.
    AplicaFichasIncorporadas(*base, FiltraFichasIncorporadas(*base, filas));
}

// Same course as ActualizaDirectorioEstaciones with the removal list. A repeated run does no harm
// to the result: a record already deleted is not found, and its row is passed over.
void CorrigeFichasEstaciones() {
    const auto filas = Lista(kFichasSuprimidas, LeeFichasSuprimidas);
    if (filas.isEmpty()) return;
    InstalaFicheroDistribuido(QString::fromLatin1(kBaseEstaciones));
    BaseDeUnPaso base(QString::fromLatin1(kBaseEstaciones), false);
    AplicaFichasSuprimidas(*base, FiltraFichasSuprimidas(*base, filas));
}

}  // namespace bv::schema
