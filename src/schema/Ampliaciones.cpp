/*
 * Widens text fields in the logbook, index, awards and stations databases. Most functions describe
 * their change as an Ampliacion and hand it to Amplia, which tests one field's size, makes a
 * backup and applies all the changes in one transaction. Once the tested field has its size, a
 * later run changes nothing. AdaptaBaseParaQRTDiplomas follows the same order by hand because it
 * also fills in data, and AmpliaIndiceNuevo works on a database that is already open.
 */
#include "schema/Ampliaciones.h"

#include <QFileInfo>

#include "schema/LibrosRidedir.h"
#include "schema/PasosInternos.h"
#include "schema/Plantillas.h"

namespace bv::schema {

using db::Database;
using db::FieldDef;

namespace {

// Shared by every logbook change that goes through Amplia; AdaptaBaseParaQRTDiplomas builds its
// backup name from the file name instead.
const QString kCopiaLibro = QStringLiteral("CopiaLibroDe.Mdb");
const QString kCopiaIndice = QStringLiteral("CopiaLibrosRidedir.Mdb");
const QString kCopiaDiplomas = QStringLiteral("CopiaDiplomasDe.Mdb");
const QString kCopiaEstaciones = QStringLiteral("CopiaEstacion.Mdb");

constexpr int kDondeEstaba = -1;

// One field of a widening: its table, name, new size and position (-1: where it is).
struct Ancho {
    QString tabla;
    QString campo;
    int tamano;
    int posicion;
};

// An index that the widened field carries; created when the table lacks it,
// and made again when its uniqueness is not the one wanted.
struct IndiceDe {
    QString tabla;
    QString nombre;
    QString campo;
    bool unico;
};

// For a wanted size of 12, a field of 20 is remade under Distinto and left alone under Menor. Both
// leave a field of exactly 12 untouched.
enum class Guarda { Distinto, Menor };

// One change to one database. Only the size of prueba decides whether it runs, so prueba must also
// be among campos; otherwise the test would ask for the same work again on the next run.
struct Ampliacion {
    QString base;
    QString copia;
    Ancho prueba;  // the field whose size decides
    Guarda guarda;
    QVector<Ancho> campos;  // in order; the tested one among them
    QVector<IndiceDe> indices = {};
    bool pasaPorAlto = false;  // tables or fields that the database lacks are passed over
};

// The other fields of the change are not looked at: if the tested one already fits, they stay as
// they are.
bool HaceFalta(const Database& base, const Ampliacion& a) {
    const int tamano = TamanoCampo(base, a.prueba.tabla, a.prueba.campo);
    return a.guarda == Guarda::Distinto ? tamano != a.prueba.tamano : tamano < a.prueba.tamano;
}

void AseguraIndice(Database& base, const IndiceDe& i) {
    const db::TableDef def = base.tableDef(i.tabla);
    if (const db::IndexDef* actual = def.index(i.nombre)) {
        // A primary index is kept whatever its uniqueness flag says, and so is one that already
        // matches.
        if (actual->unique == i.unico || actual->primary) return;
        base.dropIndex(i.tabla, i.nombre);
    }
    base.createIndex(i.tabla, {i.nombre, {i.campo}, false, i.unico});
}

void Cambia(Database& base, const Ampliacion& a) {
    // Fields and indexes change together, so that a failure halfway does not leave some fields
    // widened and the tested one claiming that all is done.
    EnUnaTransaccion(base, [&] {
        for (const Ancho& c : a.campos) {
            // Only changes marked pasaPorAlto tolerate a missing table or field here.
            if (a.pasaPorAlto && (!base.hasTable(c.tabla) || !base.hasField(c.tabla, c.campo))) continue;
            FieldDef nuevo = CampoTexto(c.campo, c.tamano);
            nuevo.ordinalPosition = c.posicion;
            // Keeps the name as the table has it, and the indexes on it.
            const db::FieldDef* viejo = base.tableDef(c.tabla).field(c.campo);
            if (viejo) nuevo.name = viejo->name;
            base.recreateField(c.tabla, c.campo, nuevo, true);
        }
        // Indexes come last, when the fields they cover have their final definition.
        for (const IndiceDe& i : a.indices) AseguraIndice(base, i);
    });
}

// Returns whether it changed anything.
bool Amplia(const Ampliacion& a) {
    {
        // Opened in a block of its own, so the database is closed again before the backup copies
        // the file.
        BaseDeUnPaso base(a.base, false);
        if (!HaceFalta(*base, a)) return false;
    }
    // Made only when a change is due, and before the first write.
    CopiaDeSeguridad(a.base, a.copia);
    BaseDeUnPaso base(a.base, false);
    Cambia(*base, a);
    return true;
}

// The common case: a single field that is both the one tested and the one changed, remade whenever
// its size differs from the wanted one.
Ampliacion Simple(const QString& base, const QString& copia, const QString& tabla, const QString& campo,
                  int tamano, int posicion) {
    const Ancho ancho{tabla, campo, tamano, posicion};
    return {base, copia, ancho, Guarda::Distinto, {ancho}};
}

}  // namespace

void AdaptaBaseParaQRTDiplomas(const QString& baseLibro) {
    // For "Libro.mdb" the backup is named "CopiaLibro.mdb"; the folder part of the path is left
    // out.
    const QString copia = QStringLiteral("Copia") + QFileInfo(baseLibro).fileName();
    {
        BaseDeUnPaso base(baseLibro, false);
        // A field longer than 4 has been adapted already, so neither the backup nor the filling of
        // empty values is repeated.
        if (TamanoCampo(*base, QStringLiteral("LibroRidedir"), QStringLiteral("Base")) > 4) return;
    }
    CopiaDeSeguridad(baseLibro, copia);
    BaseDeUnPaso base(baseLibro, false);
    EnUnaTransaccion(*base, [&] {
        FieldDef nuevo = CampoTexto(QStringLiteral("Base"), 10);
        nuevo.ordinalPosition = 1;
        // The field is widened before the update below writes to it, in the same transaction.
        base->recreateField(QStringLiteral("LibroRidedir"), QStringLiteral("Base"), nuevo, true);
        // A QSO without a situation was made from the fixed station.
        base->execute(QStringLiteral("UPDATE LibroRidedir SET Base = ? WHERE Base IS NULL OR Base = ?"),
                      {QStringLiteral("FIJA"), QString()});
        // This table may lack the field, in which case it is passed over. Its rows get the new
        // width but no filled-in value.
        if (base->hasField(QStringLiteral("Listados"), QStringLiteral("Base")))
            base->recreateField(QStringLiteral("Listados"), QStringLiteral("Base"), nuevo, true);
    });
}

void AmpliaCamposModo(const QString& baseLibro) {
    const Ancho modo{QStringLiteral("LibroRidedir"), QStringLiteral("Modo"), 12, 10};
    QVector<Ancho> campos{modo};
    // The ten user modes do not sit together in the table: 1 to 4 go to positions 22 to 25, and 5
    // to 10 to positions 30 to 35.
    for (int n = 1; n <= 10; ++n)
        campos.append(
            {QStringLiteral("Banda"), QStringLiteral("ModoUsuario%1").arg(n), 12, n <= 4 ? 21 + n : 25 + n});
    campos += {{QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoModo"), 12, 5},
               {QStringLiteral("ListadoEtiquetasQsl"), QStringLiteral("DatoModo"), 12, 5},
               {QStringLiteral("Listados"), QStringLiteral("Modo"), 12, 10},
               {QStringLiteral("Resumen"), QStringLiteral("ModoConcurso"), 12, 25}};
    // With Menor a field already wider than 12 is not cut back, and the final true lets books
    // without some of these tables or fields pass.
    Amplia({baseLibro, kCopiaLibro, modo, Guarda::Menor, campos, {}, true});
}

void AmpliaIndicativoLibro(const QString& baseLibro) {
    Ampliacion a =
        Simple(baseLibro, kCopiaLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Indicativo"), 24, 4);
    // The index on the callsign is checked after the widening and allows repeats, since a station
    // can be worked many times.
    a.indices = {{QStringLiteral("LibroRidedir"), QStringLiteral("ClaveIndicativo"),
                  QStringLiteral("Indicativo"), false}};
    Amplia(a);
}

void AmpliaConcursoLibro(const QString& baseLibro) {
    Ampliacion a = Simple(baseLibro, kCopiaLibro, QStringLiteral("LibroRidedir"), QStringLiteral("Concurso"),
                          64, kDondeEstaba);
    // Not unique either: many contacts share one contest.
    a.indices = {
        {QStringLiteral("LibroRidedir"), QStringLiteral("ClaveConcurso"), QStringLiteral("Concurso"), false}};
    Amplia(a);
}

void AmpliaDatoConcursoDatosEtiquetas(const QString& baseLibro) {
    Amplia(Simple(baseLibro, kCopiaLibro, QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoConcurso"),
                  64, kDondeEstaba));
}

void AmpliaDatoConcursoListado(const QString& baseLibro) {
    Amplia(Simple(baseLibro, kCopiaLibro, QStringLiteral("ListadoEtiquetasQsl"),
                  QStringLiteral("DatoConcurso"), 64, kDondeEstaba));
}

void AmpliaConcursoListados(const QString& baseLibro) {
    Amplia(Simple(baseLibro, kCopiaLibro, QStringLiteral("Listados"), QStringLiteral("Concurso"), 64,
                  kDondeEstaba));
}

void AmpliaConcursoResumen(const QString& baseLibro) {
    Amplia(Simple(baseLibro, kCopiaLibro, QStringLiteral("Resumen"), QStringLiteral("Concurso"), 64,
                  kDondeEstaba));
}

void AmpliaCamposPideQsl(const QString& baseLibro) {
    const Ancho pide{QStringLiteral("LibroRidedir"), QStringLiteral("PideQsl"), 8, 13};
    // The size of PideQsl decides for both fields; QSLViaRecibida is remade along with it and
    // never tested by itself.
    Amplia({baseLibro,
            kCopiaLibro,
            pide,
            Guarda::Distinto,
            {pide, {QStringLiteral("LibroRidedir"), QStringLiteral("QSLViaRecibida"), 8, 50}}});
}

void AmpliaIndicativoEstacionBase(const QString& baseLibro) {
    Amplia(
        Simple(baseLibro, kCopiaLibro, QStringLiteral("EstacionBase"), QStringLiteral("Indicativo"), 24, 0));
}

void AmpliaIndicativoPropios(const QString& baseLibro) {
    Amplia(Simple(baseLibro, kCopiaLibro, QStringLiteral("IndicativosPropios"), QStringLiteral("Indicativo"),
                  24, 0));
}

void AmpliaIndicativoListados(const QString& baseLibro) {
    Amplia(Simple(baseLibro, kCopiaLibro, QStringLiteral("Listados"), QStringLiteral("Indicativo"), 24, 4));
}

void AmpliaSatelitesSatelite(const QString& baseLibro) {
    Amplia(Simple(baseLibro, kCopiaLibro, QStringLiteral("Satelites"), QStringLiteral("Satelite"), 10, 0));
}

namespace {

// Kept apart from the function that runs it, because AmpliaIndiceNuevo applies the same
// description and the two must not drift apart.
Ampliacion LibroActualDelIndice() {
    return Simple(QString::fromLatin1(kBaseLibrosRidedir), kCopiaIndice, QStringLiteral("LibroActual"),
                  QStringLiteral("LibroActual"), 24, 0);
}

Ampliacion IndicativoDelIndice() {
    return Simple(QString::fromLatin1(kBaseLibrosRidedir), kCopiaIndice, QStringLiteral("LibrosRidedir"),
                  QStringLiteral("Indicativo"), 24, 0);
}

}  // namespace

void AmpliaLibroActual() {
    Amplia(LibroActualDelIndice());
}

void AmpliaIndicativoLibrosRidedir() {
    Amplia(IndicativoDelIndice());
}

// For an index that the caller holds open: each change is tested and applied on that connection,
// with no backup and no reopening by name.
void AmpliaIndiceNuevo(Database& indice) {
    for (const Ampliacion& a : {LibroActualDelIndice(), IndicativoDelIndice()})
        if (HaceFalta(indice, a)) Cambia(indice, a);
}

void AmpliaIndicativosListaPaises(const QString& baseDiplomas) {
    const QString tabla = QStringLiteral("ListaPaises");
    QVector<Ancho> campos;
    // The nine bands take positions 2 to 10 in the order of the list, which therefore matters; the
    // two general callsigns go to 16 and 17.
    int posicion = 2;
    for (const char* banda : {"28", "24", "21", "18", "14", "10", "7", "3-5", "1-8"})
        campos.append({tabla, QStringLiteral("Indicativo") + QLatin1String(banda), 24, posicion++});
    campos.append({tabla, QStringLiteral("Indicativo1"), 24, 16});
    campos.append({tabla, QStringLiteral("Indicativo2"), 24, 17});
    // The first field, Indicativo28, stands for all eleven in the size test.
    Amplia({baseDiplomas, kCopiaDiplomas, campos.first(), Guarda::Distinto, campos});
}

void AmpliaIndicativoListaGenerico(const QString& baseDiplomas) {
    Amplia(Simple(baseDiplomas, kCopiaDiplomas, QStringLiteral("ListaGenerico"), QStringLiteral("Indicativo"),
                  24, 4));
}

void AmpliaIndicativoEstaciones() {
    // Has to come before the widening, which opens this database by name.
    InstalaFicheroDistribuido(QString::fromLatin1(kBaseEstaciones));
    Ampliacion a = Simple(QString::fromLatin1(kBaseEstaciones), kCopiaEstaciones,
                          QStringLiteral("Estaciones"), QStringLiteral("Indicativo"), 24, 0);
    // Unlike in the logbook, each callsign may appear only once here; an existing index that
    // allows repeats is dropped and made again as unique, unless it is the primary one.
    a.indices = {{QStringLiteral("Estaciones"), QStringLiteral("ClaveIndicativo"),
                  QStringLiteral("Indicativo"), true}};
    Amplia(a);
}

}  // namespace bv::schema
