/*
 * Keeps the pick lists of satellites, propagation modes and transverter bands in step between
 * memory, the logbook's tables and the windows. The lists in memory, held by `Selectores()`, are
 * the hub: built-in values fill them and seed new tables, the tables are read back into them, and
 * the windows are filled from them. The built-in values must therefore be loaded before the tables
 * are created, and the lists loaded before a window is filled or a satellite restored. Saving a
 * QSO can add its mode or satellite to the tables and refresh the lists. The satellite last chosen
 * is kept apart, in the file `BvSat01`.
 */
#include "qso/nucleo/Satelites.h"

#include <QFile>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"

namespace bv::qso {

namespace {

struct Predefinido {
    const char* nombre;
    const char* subida;
    const char* modo;
    const char* bajada;
};

// Serves both as the first content of the satellite list and as the set of old names that
// `ConvierteNombreSatelite` recognises. The loops that copy it count to 16, so a change in its
// length must be made there too.
const Predefinido kSatelites[16] = {
    {"AO7", "432", "SSB", "144"},   {"AO16", "144", "FM", "432"},     {"AO27", "144", "FM", "432"},
    {"AO51", "144", "SSB", "432"},  {"AO73", "432", "SSB", "144"},    {"FO20", "144", "SSB", "432"},
    {"FO29", "144", "SSB", "432"},  {"HO68", "144", "FM", "432"},     {"ISS", "432", "FM", "144"},
    {"RS22", "432", "FM", "2400"},  {"SO50", "144", "FM", "432"},     {"SO67", "144", "FM", "432"},
    {"VO52", "432", "SSB", "144"},  {"NO44", "144", "PACKET", "144"}, {"SO35", "432", "FM", "144"},
    {"AO40", "432", "SSB", "2400"},
};

const char* const kModos[10] = {"Normal", "ECH", "EME", "ES", "NET", "MS", "REP", "RS", "SAT", "TR"};

// Cuts a text to the declared size of its column: with size 6, "DIGITAL" becomes "DIGITA". The
// text stays whole when the recordset lacks the column or the column declares no size.
QString Recorta(const QString& t, const db::Recordset& rs, const QString& campo) {
    const int i = rs.fieldIndex(campo);
    if (i < 0) return t;
    const int tamano = rs.fields()[i].size;
    return tamano > 0 && t.size() > tamano ? t.left(tamano) : t;
}

// Every column is a text of 6 characters, which the longest built-in values, "PACKET" and
// "Normal", just fill. No index is defined, so the table itself does not stop duplicates.
void CreaTabla(db::Database& libro, const QString& nombre, const QStringList& campos) {
    db::TableDef def{nombre, {}, {}};
    for (const QString& c : campos) def.fields.append(db::FieldDef::text(c, 6));
    libro.createTable(def);
}

// The first empty entry marks the end of the list, so anything stored after it does not appear.
QStringList Nombres(const std::array<QString, kEntradasLista>& lista) {
    QStringList l;
    for (const QString& e : lista) {
        if (e.isEmpty()) break;
        l << e;
    }
    return l;
}

QString RutaBvSat01() {
    return files::resolve(QStringLiteral("BvSat01"));
}

// The first line of BvSat01, "" when the file is missing or empty.
QString LeeBvSat01() {
    QFile f(RutaBvSat01());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray datos = f.readAll();
    // The line ends at the first CR or, without one, at the first LF. The second cut is for an LF
    // that comes before the CR: "AO-7\nSO-50\r\n" is first cut to "AO-7\nSO-50" and then to
    // "AO-7".
    const qsizetype fin = datos.indexOf('\r') >= 0 ? datos.indexOf('\r') : datos.indexOf('\n');
    if (fin >= 0) datos.truncate(fin);
    const qsizetype lf = datos.indexOf('\n');
    if (lf >= 0) datos.truncate(lf);
    return QString::fromLatin1(datos);
}

// Boxes 0 to 3 take name, uplink band, mode and downlink band. `GuardaSatelite` reads the name
// back from box 0, so the order matters there as well.
void PonSatelite(VentanaSelectores& ventana, const SateliteDisponible& s) {
    ventana.PonTextoSatelite(0, s.Nombre);
    ventana.PonTextoSatelite(1, s.BandaSubida);
    ventana.PonTextoSatelite(2, s.Modo);
    ventana.PonTextoSatelite(3, s.BandaBajada);
}

// The setting lives in the first row of `Banda`, which is created when the table is empty. Only
// the named field is set, so the index of the other transverter list stays as it was.
void GuardaTransverter(db::Database& libro, const char* campo, int valor) {
    auto t = libro.openRecordset(QStringLiteral("Banda"), db::RecordsetType::Table);
    if (t->eof())
        t->addNew();
    else
        t->edit();
    t->setValue(QLatin1String(campo), valor);
    t->update();
}

}  // namespace

// The single set of lists for the program, created on first use. The references that the functions
// below take from it point at this shared state, not at copies.
ListasSelectores& Selectores() {
    static ListasSelectores listas;
    return listas;
}

VentanaSelectores::~VentanaSelectores() = default;

// Replaces only the first 16 entries and leaves later ones alone. The names go in without a
// hyphen; `CargaListaSatelites` converts them once they are in the table.
void CargaSatelitesPredefinidos() {
    ListasSelectores& l = Selectores();
    for (int i = 0; i < 16; ++i) {
        const Predefinido& p = kSatelites[i];
        l.SatelitesDisponibles[i] = {QString::fromLatin1(p.nombre), QString::fromLatin1(p.subida),
                                     QString::fromLatin1(p.modo), QString::fromLatin1(p.bajada)};
        l.NombresSatelitesAntiguos[i] = QString::fromLatin1(p.nombre);
    }
}

void CargaModosPropagacionPredefinidos() {
    for (int i = 0; i < 10; ++i) Selectores().ModosPropagacionDisponibles[i] = QString::fromLatin1(kModos[i]);
}

// A table that already exists, under any letter case, is left as it is, so the user's own
// satellites are not overwritten. A new one is filled from the lists in memory, which must hold
// the built-in values by then.
void CreaTablaSatelites(db::Database& libro) {
    for (const QString& t : libro.tableNames())
        if (t.compare(QLatin1String("Satelites"), Qt::CaseInsensitive) == 0) return;
    CreaTabla(libro, QStringLiteral("Satelites"),
              {QStringLiteral("Satelite"), QStringLiteral("Modo"), QStringLiteral("BandaSubida"),
               QStringLiteral("BandaBajada")});
    GrabaSatelites(libro);
}

// Appends 16 rows without looking for existing ones, so it is meant for an empty table; on a
// filled one it would add the names a second time.
void GrabaSatelites(db::Database& libro) {
    auto t = libro.openRecordset(QStringLiteral("Satelites"), db::RecordsetType::Table);
    for (int i = 0; i < 16; ++i) {
        const SateliteDisponible& s = Selectores().SatelitesDisponibles[i];
        t->addNew();
        t->setValue(QStringLiteral("Satelite"), s.Nombre);
        t->setValue(QStringLiteral("Modo"), s.Modo);
        t->setValue(QStringLiteral("BandaSubida"), s.BandaSubida);
        t->setValue(QStringLiteral("BandaBajada"), s.BandaBajada);
        t->update();
    }
}

void CreaTablaModosPropagacion(db::Database& libro) {
    for (const QString& t : libro.tableNames())
        if (t.compare(QLatin1String("ModoPropagacion"), Qt::CaseInsensitive) == 0) return;
    CreaTabla(libro, QStringLiteral("ModoPropagacion"), {QStringLiteral("ModoPropagacion")});
    GrabaModosPropagacion(libro);
}

// Like `GrabaSatelites`, it appends without checking, here the first 10 modes in memory.
void GrabaModosPropagacion(db::Database& libro) {
    auto t = libro.openRecordset(QStringLiteral("ModoPropagacion"), db::RecordsetType::Table);
    for (int i = 0; i < 10; ++i) {
        t->addNew();
        t->setValue(QStringLiteral("ModoPropagacion"), Selectores().ModosPropagacionDisponibles[i]);
        t->update();
    }
}

// Turns a built-in name into its hyphenated form: "AO7" gives "AO-7" and "SO50" gives "SO-50",
// while "ISS" has a name of its own. Only exact matches change, and no result is itself an old
// name, so converting twice does no harm.
QString ConvierteNombreSatelite(const QString& nombre) {
    for (const Predefinido& p : kSatelites) {
        if (nombre != QLatin1String(p.nombre)) continue;
        if (nombre == QLatin1String("ISS")) return QStringLiteral("ARISS");
        return nombre.left(2) + QLatin1Char('-') + nombre.mid(2);
    }
    return nombre;
}

void CargaListaSatelites(db::Database& libro) {
    ListasSelectores& l = Selectores();
    // Cleared first, so that entries of a longer earlier list do not remain behind a shorter one.
    l.SatelitesDisponibles.fill({});
    auto rs = libro.openRecordset(QStringLiteral("SELECT * FROM Satelites ORDER BY Satelite"),
                                  db::RecordsetType::Dynaset);
    // Old names are corrected in the table during the walk, which is why the recordset is an
    // editable one. Rows beyond the capacity of the list are still visited so that their names are
    // converted too.
    for (int i = 0; !rs->eof(); rs->moveNext(), ++i) {
        QString nombre = rs->text(QStringLiteral("Satelite"));
        const QString nuevo = ConvierteNombreSatelite(nombre);
        if (nuevo != nombre) {
            rs->edit();
            rs->setValue(QStringLiteral("Satelite"), nuevo);
            rs->update();
            nombre = nuevo;
        }
        // The list holds what it can; the table may hold more.
        if (i >= kEntradasLista) continue;
        l.SatelitesDisponibles[i] = {nombre, rs->text(QStringLiteral("BandaSubida")),
                                     rs->text(QStringLiteral("Modo")),
                                     rs->text(QStringLiteral("BandaBajada"))};
    }
}

void CargaListaModosPropagacion(db::Database& libro) {
    ListasSelectores& l = Selectores();
    l.ModosPropagacionDisponibles.fill({});
    auto rs =
        libro.openRecordset(QStringLiteral("SELECT * FROM ModoPropagacion"), db::RecordsetType::Snapshot);
    // There is nothing to correct in these rows, so the walk can stop as soon as the list is full.
    for (int i = 0; !rs->eof() && i < kEntradasLista; rs->moveNext(), ++i)
        l.ModosPropagacionDisponibles[i] = rs->text(QStringLiteral("ModoPropagacion"));
}

// Rows with an empty or Null satellite are not selected, since Null fails the comparison as well.
// Names already converted are skipped without a write, so the function can be repeated.
void ConvierteNombresSatelitesLibro(db::Database& libro) {
    auto rs = libro.openRecordset(QStringLiteral("SELECT Satelite FROM LibroRidedir WHERE Satelite <> ''"),
                                  db::RecordsetType::Dynaset);
    for (; !rs->eof(); rs->moveNext()) {
        const QString nombre = rs->text(QStringLiteral("Satelite"));
        const QString nuevo = ConvierteNombreSatelite(nombre);
        if (nuevo == nombre) continue;
        rs->edit();
        rs->setValue(QStringLiteral("Satelite"), nuevo);
        rs->update();
    }
}

void LlenaListaSatelites(VentanaQso& ventana) {
    QStringList nombres;
    for (const SateliteDisponible& s : Selectores().SatelitesDisponibles) {
        if (s.Nombre.isEmpty()) break;
        nombres << s.Nombre;
    }
    ventana.PonElementosLista(10, nombres);
}

void LlenaListaModosPropagacion(VentanaQso& ventana) {
    ventana.PonElementosLista(9, Nombres(Selectores().ModosPropagacionDisponibles));
}

// True only when a new mode was stored. The list in memory is asked first, which spares the
// database for a mode already shown; the lists are reloaded only when a window is given.
bool ActualizaModoPropagacion(const ValoresQso& valores, db::Database& libro, VentanaQso* ventana) {
    QString modo = TextoValor(valores[col::QsoVia]);
    if (modo.isEmpty()) return false;
    if (modo == QLatin1String("N")) modo = QStringLiteral("Normal");
    if (Nombres(Selectores().ModosPropagacionDisponibles).contains(modo)) return false;
    {
        auto t = libro.openRecordset(QStringLiteral("ModoPropagacion"), db::RecordsetType::Table);
        // The cut must come before the count, because the table holds cut texts. Searching for
        // "DIGITAL" would never find the stored "DIGITA", and each save would add it again.
        // COLLATE BINARY makes the search distinguish case, as contains() does above.
        modo = Recorta(modo, *t, QStringLiteral("ModoPropagacion"));
        // A mode that the list cannot show (after an empty row or beyond its
        // capacity) is still known: it is not added again.
        const QVariant conocido = libro.scalar(
            QStringLiteral("SELECT count(*) FROM ModoPropagacion WHERE ModoPropagacion = ? COLLATE BINARY"),
            {modo});
        if (conocido.toLongLong() > 0) return false;
        t->addNew();
        t->setValue(QStringLiteral("ModoPropagacion"), modo);
        t->update();
    }
    if (ventana) {
        CargaListaModosPropagacion(libro);
        LlenaListaModosPropagacion(*ventana);
    }
    return true;
}

// Adds the satellite or, when its name is listed, overwrites its mode and bands with those of this
// QSO, even with empty ones. It therefore returns true for any QSO with a satellite, not only for
// a new name.
bool ActualizaSatelite(const ValoresQso& valores, db::Database& libro, VentanaQso* ventana) {
    const QString nombre = TextoValor(valores[col::Satelite]);
    if (nombre.isEmpty()) return false;
    {
        // Opened only to learn the size of the name column, since the key has to be cut before the
        // query can find the stored row.
        auto probe = libro.openRecordset(QStringLiteral("Satelites"), db::RecordsetType::Table);
        const QString clave = Recorta(nombre, *probe, QStringLiteral("Satelite"));
        auto rs = libro.openRecordset(QStringLiteral("SELECT * FROM Satelites WHERE Satelite = ?"),
                                      db::RecordsetType::Dynaset, {clave});
        if (rs->eof())
            rs->addNew();
        else
            rs->edit();
        rs->setValue(QStringLiteral("Satelite"), clave);
        rs->setValue(QStringLiteral("Modo"),
                     Recorta(TextoValor(valores[col::Modo]), *rs, QStringLiteral("Modo")));
        rs->setValue(QStringLiteral("BandaSubida"),
                     Recorta(TextoValor(valores[col::EntradaSat]), *rs, QStringLiteral("BandaSubida")));
        rs->setValue(QStringLiteral("BandaBajada"),
                     Recorta(TextoValor(valores[col::SalidaSat]), *rs, QStringLiteral("BandaBajada")));
        rs->update();
    }
    if (ventana) {
        CargaListaSatelites(libro);
        LlenaListaSatelites(*ventana);
    }
    return true;
}

void CargaListasTransverter(VentanaSelectores& ventana) {
    for (int k = 0; k < kBotonesBanda; ++k) {
        const QString t = ventana.TituloBanda(k);
        // The two skipped bands shift the list against the buttons: if buttons 0 and 1 carry these
        // titles, button 2 becomes entry 0. A position in the list is thus not a button number.
        if (t == QLatin1String("1.8") || t == QLatin1String("3.5")) continue;
        ventana.AnadeTransverter(t);
    }
    // Comes after the loop because the entries must exist before they can be selected.
    ventana.SeleccionaTransverter(Selectores().IndiceBandaTransverterDe,
                                  Selectores().IndiceBandaTransverterA);
}

void GuardaTransverterDe(db::Database& libro) {
    GuardaTransverter(libro, "IndiceTransverterDe", Selectores().IndiceBandaTransverterDe);
}

void GuardaTransverterA(db::Database& libro) {
    GuardaTransverter(libro, "IndiceTransverterA", Selectores().IndiceBandaTransverterA);
}

// An unchanged choice causes no write. The new index must be in the shared lists before the call
// below, since the two save functions take it from there and not from a parameter.
void GuardaTransverterElegido(bool de, int indice, db::Database& libro) {
    ListasSelectores& s = Selectores();
    int& guardado = de ? s.IndiceBandaTransverterDe : s.IndiceBandaTransverterA;
    if (indice == guardado) return;
    guardado = indice;
    if (de)
        GuardaTransverterDe(libro);
    else
        GuardaTransverterA(libro);
}

// With an empty name the file is not touched, so the satellite saved earlier remains the one to
// restore.
void GuardaSatelite(const VentanaSelectores& ventana) {
    const QString nombre = ventana.TextoSatelite(0);
    if (nombre.isEmpty()) return;
    QFile f(RutaBvSat01());
    // Leaving the window must not fail on a folder that cannot be written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(nombre.toLatin1() + "\r\n");
}

// The saved name must match a listed one exactly. Without a file or a match the first satellite is
// shown, and with an empty list the four boxes are emptied.
void RestauraSatelite(VentanaSelectores& ventana) {
    const QString linea = LeeBvSat01();
    const auto& lista = Selectores().SatelitesDisponibles;
    if (!linea.isEmpty()) {
        for (const SateliteDisponible& s : lista) {
            if (s.Nombre == linea) {
                PonSatelite(ventana, s);
                return;
            }
        }
    }
    PonSatelite(ventana, lista[0]);
}

// Unlike `RestauraSatelite`, it leaves the window untouched when there is no saved file, no list
// control or no item in it. An existing file whose name is empty or not found selects the first
// item.
void RestauraSateliteConcurso(VentanaSelectores& ventana) {
    if (!QFile::exists(RutaBvSat01()) || !ventana.TieneListaSatelites()) return;
    const QStringList elementos = ventana.ElementosListaSatelites();
    if (elementos.isEmpty()) return;
    const QString linea = LeeBvSat01();
    const auto& lista = Selectores().SatelitesDisponibles;
    int k = linea.isEmpty() ? -1 : int(elementos.indexOf(linea));
    if (k < 0 || k >= kEntradasLista) k = 0;
    // The position found among the window's items is used on the list in memory, so both must be
    // in the same order, as `LlenaListaSatelites` leaves them.
    PonSatelite(ventana, lista[k]);
    ventana.SeleccionaListaSatelites(k);
}

}  // namespace bv::qso
