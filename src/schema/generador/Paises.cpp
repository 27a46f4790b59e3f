/*
 * Joins the suite's own country keys to the entities of the country file, and delivers the result
 * either as database rows or as C++ source text. Both outputs start the same way: LeeClaves
 * resolves each key to an entity and LeeNombres adds the Spanish names. RellenaPaises then writes
 * Dxcc and Prefijos, while FuenteReferenciaDxcc builds constants from the same keys. The keys hold
 * pointers into the caller's entity vector, which must stay alive and unchanged while they are in
 * use. Data that do not join stop the run with an exception that says what failed.
 */
#include "schema/generador/Paises.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <stdexcept>

#include "platform/db/Database.h"
#include "schema/Pasos.h"
#include "schema/Csv.h"

namespace bv::schema::generador {

namespace {

[[noreturn]] void Falla(const QString& que) {
    throw std::runtime_error(que.toStdString());
}

// One row of claves.csv after the join. When `datos` is null the row has a number and its own
// `nombre`, and no zones or position are known for it. `datos` points into the entity vector and
// is not owned.
struct Clave {
    QString clave;
    int numero = 0;
    const EntidadPaises* datos = nullptr;  // name, zones, position; none for deleted entities
    QString nombre;                        // of a deleted entity
    QString entidadExtra;                  // a file entity whose prefixes it takes besides its number's
    QString espanol;                       // from nombres.csv; empty keeps the file's name
};

// A row is resolved in one of three ways: a number alone looks up the entity of that number, a
// number with a name describes a deleted entity, and a row without a number finds its entity by
// prefix and takes the number from there.
QVector<Clave> LeeClaves(const QString& ruta, const QVector<EntidadPaises>& entidades) {
    QHash<QString, const EntidadPaises*> porPrefijo;
    QHash<int, const EntidadPaises*> porNumero;  // the DXCC entity of each number
    for (const EntidadPaises& e : entidades) {
        porPrefijo.insert(e.prefijo, &e);
        // Entities marked noDxcc are left out before the duplicate check, so one may share its
        // number with a DXCC entity. They stay in porPrefijo, where the Entidad column of a
        // numbered row can still name them.
        if (e.noDxcc) continue;
        if (porNumero.contains(e.numero))
            Falla(QStringLiteral("El fichero de países tiene dos entidades con el número %1").arg(e.numero));
        porNumero.insert(e.numero, &e);
    }

    const QVector<FilaCsv> filas = LeeCsv(ruta);
    if (filas.isEmpty() || filas.first().celdas != QStringList{"Clave", "Numero", "Entidad", "Nombre"})
        Falla(QStringLiteral("%1: se esperaba la cabecera Clave,Numero,Entidad,Nombre").arg(Donde(ruta, 1)));
    QVector<Clave> claves;
    QSet<QString> vistas;
    for (qsizetype i = 1; i < filas.size(); ++i) {
        const FilaCsv& fila = filas[i];
        const QString donde = Donde(ruta, fila.linea);
        if (fila.celdas.size() != 4) Falla(QStringLiteral("%1: se esperaban 4 columnas").arg(donde));
        Clave c;
        c.clave = fila.celdas[0].trimmed();
        const QString numero = fila.celdas[1].trimmed();
        const QString entidad = fila.celdas[2].trimmed();
        c.nombre = fila.celdas[3].trimmed();
        if (c.clave.isEmpty() || vistas.contains(c.clave))
            Falla(QStringLiteral("%1: clave vacía o repetida: %2").arg(donde, c.clave));
        vistas.insert(c.clave);
        if (!numero.isEmpty()) {
            bool ok = false;
            c.numero = numero.toInt(&ok);
            if (!ok || c.numero <= 0) Falla(QStringLiteral("%1: número no válido").arg(donde));
            // A name of its own marks a deleted entity, which is not looked up in the file;
            // without a name, the number must be found there.
            if (c.nombre.isEmpty()) {
                c.datos = porNumero.value(c.numero);
                if (!c.datos)
                    Falla(QStringLiteral("%1: el fichero de países no tiene la entidad %2 de la clave %3")
                              .arg(donde)
                              .arg(c.numero)
                              .arg(c.clave));
            }
            // In a numbered row this column does not choose the entity: it names a second one
            // whose prefixes the key may also take.
            c.entidadExtra = entidad;
        } else {
            if (!c.nombre.isEmpty())
                Falla(QStringLiteral("%1: un nombre propio solo va con un número").arg(donde));
            // The key doubles as the prefix when the column is empty: a row with only "Z6" looks
            // for the entity with prefix Z6.
            const QString prefijo = entidad.isEmpty() ? c.clave : entidad;
            c.datos = porPrefijo.value(prefijo);
            if (!c.datos || c.datos->noDxcc)
                Falla(QStringLiteral("%1: el fichero de países no tiene la entidad %2").arg(donde, prefijo));
            c.numero = c.datos->numero;
        }
        // Checked here because EscribePrefijos only looks extras up by the prefixes the file has,
        // so a mistyped one would otherwise be ignored without a word.
        if (!c.entidadExtra.isEmpty() && !porPrefijo.contains(c.entidadExtra))
            Falla(
                QStringLiteral("%1: el fichero de países no tiene la entidad %2").arg(donde, c.entidadExtra));
        claves.append(c);
    }
    return claves;
}

// Puts the Spanish name of nombres.csv on each key that has one. `tamano` is
// the size of the Pais field, which a name must fit.
void LeeNombres(const QString& ruta, QVector<Clave>& claves, int tamano) {
    // Points at the elements of `claves`, so nothing may be added to or removed from that vector
    // while this map is in use.
    QHash<QString, Clave*> porClave;
    for (Clave& c : claves) porClave.insert(c.clave, &c);
    const QVector<FilaCsv> filas = LeeCsv(ruta);
    if (filas.isEmpty() || filas.first().celdas != QStringList{"Clave", "Nombre"})
        Falla(QStringLiteral("%1: se esperaba la cabecera Clave,Nombre").arg(Donde(ruta, 1)));
    for (qsizetype i = 1; i < filas.size(); ++i) {
        const FilaCsv& fila = filas[i];
        const QString donde = Donde(ruta, fila.linea);
        if (fila.celdas.size() != 2) Falla(QStringLiteral("%1: se esperaban 2 columnas").arg(donde));
        const QString clave = fila.celdas[0].trimmed();
        const QString nombre = fila.celdas[1].trimmed();
        Clave* c = porClave.value(clave);
        if (!c) Falla(QStringLiteral("%1: %2 no es una clave de claves.csv").arg(donde, clave));
        // A name already set is the sign of a repeated key. That holds because an empty name is
        // refused just below.
        if (!c->espanol.isEmpty()) Falla(QStringLiteral("%1: clave repetida: %2").arg(donde, clave));
        if (nombre.isEmpty()) Falla(QStringLiteral("%1: falta el nombre de %2").arg(donde, clave));
        if (nombre.size() > tamano)
            Falla(QStringLiteral("%1: el nombre de %2 pasa de %3 caracteres").arg(donde, clave).arg(tamano));
        c->espanol = nombre;
    }
}

// The key that a prefix of an entity goes to: among the keys of the entity,
// the longest one that the prefix begins with (PJ6 for "PJ6"), else the first.
const Clave* ClaveDelPrefijo(const QVector<const Clave*>& candidatas, const QString& prefijo) {
    const Clave* mejor = nullptr;
    for (const Clave* c : candidatas) {
        // With candidates PJ5 and PJ6, the prefix "PJ6A" goes to PJ6. A key such as "PJ7-M" is not
        // the beginning of "PJ7", so it can get that prefix only as the first candidate.
        if (prefijo.startsWith(c->clave) && (!mejor || c->clave.size() > mejor->clave.size())) mejor = c;
    }
    // `candidatas` must not be empty; EscribePrefijos makes sure of it before calling.
    return mejor ? mejor : candidatas.first();
}

void EscribeDxcc(db::Database& base, const QVector<Clave>& claves, const QSet<QString>& sinBureau) {
    auto dxcc = base.openRecordset(QStringLiteral("Dxcc"), db::RecordsetType::Dynaset);
    for (const Clave& c : claves) {
        dxcc->addNew();
        dxcc->setValue(QStringLiteral("Dxcc"), c.clave);
        dxcc->setValue(QStringLiteral("NumeroDxcc"), c.numero);
        dxcc->setValue(QStringLiteral("PaisSinBureau"), sinBureau.contains(c.clave));
        QString pais = c.espanol;
        // The Spanish name wins, then the file's name, then the name given in claves.csv for a
        // deleted entity.
        if (pais.isEmpty()) pais = c.datos ? c.datos->nombre : c.nombre;
        dxcc->setValue(QStringLiteral("Pais"), pais);
        // For a deleted entity the position, zones and continent are not set at all.
        if (c.datos) {
            const EntidadPaises& e = *c.datos;
            dxcc->setValue(QStringLiteral("Latitud"), CoordenadaPaises(e.latitud, false));
            dxcc->setValue(QStringLiteral("Longitud"), CoordenadaPaises(e.longitud, true));
            dxcc->setValue(QStringLiteral("Waz"), e.zonaCq);
            dxcc->setValue(QStringLiteral("Itu"), e.zonaItu);
            dxcc->setValue(QStringLiteral("Continente"), e.continente);
        }
        dxcc->update();
    }
}

// Works in two passes: it first gives each prefix of the file its key and stops on a conflict,
// then writes one row per distinct prefix.
void EscribePrefijos(db::Database& base, const QVector<EntidadPaises>& entidades,
                     const QVector<Clave>& claves) {
    QHash<int, QVector<const Clave*>> porNumero;
    QHash<QString, QVector<const Clave*>> porEntidad;
    for (const Clave& c : claves) {
        porNumero[c.numero].append(&c);
        if (!c.entidadExtra.isEmpty()) porEntidad[c.entidadExtra].append(&c);
    }

    struct Destino {
        const Clave* clave;
        // The line of the entity that first gave the prefix, kept so that a conflict can name both
        // places.
        int linea;
    };
    // QHash keeps no order of its own, so this list holds the prefixes in the order of the file
    // and the rows come out the same on each run.
    QVector<QString> orden;
    QHash<QString, Destino> filas;
    for (const EntidadPaises& e : entidades) {
        QVector<const Clave*> candidatas = porNumero.value(e.numero);
        for (const Clave* c : porEntidad.value(e.prefijo)) {
            // Extra keys go after those of the entity's number, so the first key of the number, if
            // there is one, remains the fallback in ClaveDelPrefijo. The test keeps out a key that
            // arrives by both routes.
            if (!candidatas.contains(c)) candidatas.append(c);
        }
        if (candidatas.isEmpty())
            Falla(QStringLiteral("La entidad %1 (%2) del fichero de países no tiene clave en claves.csv")
                      .arg(e.prefijo)
                      .arg(e.numero));
        for (const PrefijoPaises& p : e.prefijos) {
            // A whole callsign keeps the file's "=": it binds that one
            // station and is never the leading part of another callsign.
            const QString texto = p.indicativo ? QStringLiteral("=") + p.texto : p.texto;
            // The key is chosen from the text without "=", since with the sign in front it would
            // not begin with any ordinary key.
            const Destino nuevo{ClaveDelPrefijo(candidatas, p.texto), e.linea};
            const auto visto = filas.find(texto);
            if (visto == filas.end()) {
                orden.append(texto);
                filas.insert(texto, nuevo);
                continue;
            }
            // The same prefix given twice to the same key is harmless and gives one row; given to
            // two different keys, it stops the run.
            if (visto->clave == nuevo.clave) continue;
            Falla(QStringLiteral("%1 es de %2 (línea %3) y de %4 (línea %5) en el fichero de países")
                      .arg(texto, visto->clave->clave)
                      .arg(visto->linea)
                      .arg(nuevo.clave->clave)
                      .arg(nuevo.linea));
        }
    }

    auto prefijos = base.openRecordset(QStringLiteral("Prefijos"), db::RecordsetType::Dynaset);
    for (const QString& texto : orden) {
        prefijos->addNew();
        prefijos->setValue(QStringLiteral("Prefijo"), texto);
        prefijos->setValue(QStringLiteral("Dxcc"), filas.value(texto).clave->clave);
        prefijos->update();
    }
}

// A C++ string literal of a text (UTF-8 in the source).
QString Literal(const QString& texto) {
    // Quotes and backslashes would need escaping, control characters do not belong in a literal,
    // and a question mark can form part of a trigraph. They are refused instead of escaped;
    // accented letters pass.
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('?'))
            Falla(QStringLiteral("%1 no cabe en un literal de la referencia").arg(texto));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// Returns a reference to an element of `claves`, valid only while that vector is alive and
// unchanged. No return follows the failure because Falla does not come back.
const Clave& ClaveDe(const QVector<Clave>& claves, const QString& clave) {
    for (const Clave& c : claves)
        if (c.clave == clave) return c;
    Falla(QStringLiteral("claves.csv no tiene la clave %1").arg(clave));
}

}  // namespace

void RellenaPaises(db::Database& base, const QVector<EntidadPaises>& entidades,
                   const QString& carpetaPaises) {
    const QDir carpeta(carpetaPaises);
    QVector<Clave> claves = LeeClaves(carpeta.filePath(QStringLiteral("claves.csv")), entidades);
    // The limit for the names is read from the table itself, so it follows the template if the
    // size of the field changes.
    const db::FieldDef* pais = base.tableDef(QStringLiteral("Dxcc")).field(QStringLiteral("Pais"));
    if (!pais) Falla(QStringLiteral("La tabla Dxcc no tiene el campo Pais"));
    LeeNombres(carpeta.filePath(QStringLiteral("nombres.csv")), claves, pais->size);

    QSet<QString> sinBureau;
    for (const QString& clave : LeeLista(carpeta.filePath(QStringLiteral("sin-bureau.txt")))) {
        // A key that matched nothing would leave its country without the mark and nobody would
        // notice, so it is an error.
        const bool existe =
            std::any_of(claves.begin(), claves.end(), [&](const Clave& c) { return c.clave == clave; });
        if (!existe) Falla(QStringLiteral("sin-bureau.txt: %1 no es una clave de claves.csv").arg(clave));
        sinBureau.insert(clave);
    }

    // The files are read and checked before this point, but EscribePrefijos can still fail on a
    // conflict after EscribeDxcc has added its rows. Hence both share one transaction.
    EnUnaTransaccion(base, [&] {
        EscribeDxcc(base, claves, sinBureau);
        EscribePrefijos(base, entidades, claves);
    });
}

}  // namespace bv::schema::generador

namespace bv::schema::generador {

QString FuenteReferenciaDxcc(const QVector<EntidadPaises>& entidades, const QString& carpetaPaises) {
    QVector<Clave> claves = LeeClaves(QDir(carpetaPaises).filePath(QStringLiteral("claves.csv")), entidades);
    // No database is open here to give the size of Pais, so a fixed limit is passed.
    LeeNombres(QDir(carpetaPaises).filePath(QStringLiteral("nombres.csv")), claves, 1000);
    // Guards the loop below, which indexes the first kClavesListaAdif keys. Their order in
    // claves.csv is the order of the generated list, so a row inserted among them shifts the list
    // and pushes its last key out.
    if (claves.size() < kClavesListaAdif)
        Falla(QStringLiteral("claves.csv tiene menos de %1 claves").arg(kClavesListaAdif));
    QString t = QStringLiteral("// Generado por GeneraPlantillas a partir de data/paises/claves.csv y cty.csv.\n");
    t += QStringLiteral("inline constexpr FilaListaAdif kListaDxccAdif[] = {\n");
    for (int i = 0; i < kClavesListaAdif; ++i)
        t += QStringLiteral("    {%1, %2},\n").arg(Literal(claves[i].clave)).arg(claves[i].numero);
    t += QStringLiteral("};\n");

    // The entities that the patches write, under the keys they write them with.
    QHash<QString, const EntidadPaises*> porPrefijo;
    for (const EntidadPaises& e : entidades) porPrefijo.insert(e.prefijo, &e);
    // PJ2 takes its values from the entity named as its extra, not from the one its own number
    // finds.
    const Clave& pj2 = ClaveDe(claves, QStringLiteral("PJ2"));
    // The text on the left is the key that gets written, which need not be the one looked up: PJ7
    // takes its data from the key "PJ7-M".
    const QVector<QPair<QString, const EntidadPaises*>> escritas = {
        {QStringLiteral("Z6"), ClaveDe(claves, QStringLiteral("Z6")).datos},
        {QStringLiteral("4W"), ClaveDe(claves, QStringLiteral("4W")).datos},
        {QStringLiteral("E7"), ClaveDe(claves, QStringLiteral("E7")).datos},
        {QStringLiteral("Z8"), ClaveDe(claves, QStringLiteral("Z8")).datos},
        {QStringLiteral("FS"), ClaveDe(claves, QStringLiteral("FS")).datos},
        {QStringLiteral("FJ"), ClaveDe(claves, QStringLiteral("FJ")).datos},
        {QStringLiteral("PJ2"), porPrefijo.value(pj2.entidadExtra)},
        {QStringLiteral("PJ4"), ClaveDe(claves, QStringLiteral("PJ4")).datos},
        {QStringLiteral("PJ5"), ClaveDe(claves, QStringLiteral("PJ5")).datos},
        {QStringLiteral("PJ6"), ClaveDe(claves, QStringLiteral("PJ6")).datos},
        {QStringLiteral("PJ7"), ClaveDe(claves, QStringLiteral("PJ7-M")).datos},
    };
    t += QStringLiteral("inline constexpr EntidadReferencia kEntidadesReferencia[] = {\n");
    for (const auto& [clave, e] : escritas) {
        // Also catches a key that claves.csv lists as a deleted entity, since that has no data to
        // copy.
        if (!e) Falla(QStringLiteral("El fichero de países no tiene la entidad de %1").arg(clave));
        t += QStringLiteral("    {%1, %2, %3, %4, %5, %6, %7},\n")
                 .arg(Literal(clave))
                 .arg(e->numero)
                 .arg(Literal(CoordenadaPaises(e->latitud, false)), Literal(CoordenadaPaises(e->longitud, true)),
                      Literal(e->zonaCq), Literal(e->zonaItu), Literal(e->continente));
    }
    t += QStringLiteral("};\n");

    // FS as the template names it, for a database that has neither FS nor FJ.
    const Clave& fs = ClaveDe(claves, QStringLiteral("FS"));
    // `datos` cannot be null here, because the loop above has already stopped the run if FS had no
    // entity. The same holds for FJ below.
    t += QStringLiteral("inline constexpr const char kNombreFS[] = %1;\n")
             .arg(Literal(fs.espanol.isEmpty() ? fs.datos->nombre : fs.espanol));

    // St. Barthelemy's first two whole callsigns of four characters.
    QStringList fj;
    for (const PrefijoPaises& p : ClaveDe(claves, QStringLiteral("FJ")).datos->prefijos)
        if (p.indicativo && p.texto.size() == 4 && fj.size() < 2) fj.append(Literal(p.texto));
    if (fj.size() != 2) Falla(QStringLiteral("El fichero de países no da dos indicativos de cuatro letras a FJ"));
    t += QStringLiteral("inline constexpr const char* kIndicativosFJ[] = {%1};\n").arg(fj.join(QStringLiteral(", ")));
    return t;
}

}  // namespace bv::schema::generador
