#pragma once

// The databases that the suite ships: the four templates of a new logbook and
// the four working databases that a fresh installation starts with. They are
// built with the suite (into the folder Plantillas beside the programs) and
// copied into the program folder when it lacks them.
//
// How the start-up uses this, first thing in SeleccionaBasesLibroActual
// (before the fresh copies are made):
//
//     const QStringList faltan = bv::schema::InstalaBasesDistribuidas();
//     if (!faltan.isEmpty()) {
//         // faltan.first() is a file name such as "BvPXX02": the start-up
//         // cannot go on without it.
//     }
//
// Files already in the program folder, under any letter case, are never
// touched, so a user's Vortana.Mdb and the templates stay as they are.

#include <QString>
#include <QStringList>
#include <array>

namespace bv::schema {

// One shipped database: its template (a new logbook's file is a byte copy of
// it) and the working database of the same role that a fresh installation
// gets as an identical copy.
struct BaseDistribuida {
    const char* plantilla;    // "BvLXX01": no extension
    const char* distribuida;  // "Vortana.Mdb"
};

// Logbook, countries, awards and contests, in this order.
const std::array<BaseDistribuida, 4>& BasesDistribuidas();

// Data files that the suite ships whole, one copy per installation, built
// from data/ beside the templates: the CAT database, the station directory,
// the association member list and the municipalities database (tables only),
// in the layout of this version, the report templates, the sounds, the
// organiser's tables of the Catalan district contest and the spot client's
// cluster definitions and filter.
struct FicheroDistribuido {
    const char* datos;    // "BvCat": its text under data/plantillas
    const char* fichero;  // "BvCat.Mdb": its name in the program folder
};
const std::array<FicheroDistribuido, 9>& FicherosDistribuidos();

inline constexpr char kBaseCat[] = "BvCat.Mdb";
inline constexpr char kPlantillaDiplomas[] = "ActDiplo.Mdb";
inline constexpr char kBaseEstaciones[] = "Estacion.Mdb";
inline constexpr char kBaseSocios[] = "ZodevaVUZ.Mdb";
inline constexpr char kBaseMunicipios[] = "Municip.mdb";
// Table `Report`: one row per report template, its text in `Fichero`.
inline constexpr char kBaseInformes[] = "AdmRpt.Mdb";
// The contest catalogue; the update server replaces it whole.
inline constexpr char kCatalogoConcursos[] = "BvConfConcursos.mdb";
// Table `Sonidos`: one row per sound, `Sonido` its name, `Fichero` a wave file.
inline constexpr char kBaseSonidos[] = "VazIvOro.Mdb";
// The organiser's tables of the Catalan district contest, copied by its export.
inline constexpr char kPlantillaComarcas[] = "BvVXX05";
// The spot client's cluster definitions (`Clusters`) and its one row of
// settings with the spot filter (`Ajustes`).
inline constexpr char kBaseClusters[] = "AdmCluster.Mdb";
// The operator's guide to the ADIF import, which the import menu's message
// sends the operator to print: a text of data/manuales, installed as a data
// file (InstalaFicheroDatos).
inline constexpr char kManualUrdimex[] = "Urdimex.Txt";
// The text import's guides, installed the same way.
inline constexpr char kManualTolvex[] = "Tolvex.Txt";
inline constexpr char kManualSwislog[] = "Swislog.Txt";
// The Access import's guide, installed the same way.
inline constexpr char kManualSarmex[] = "Sarmex.Txt";
inline constexpr char kManualPelmex[] = "Pelmex.Txt";
// The guide to a Kingwin log through the dBase IV import.
inline constexpr char kManualKingwin[] = "KingWin.Txt";

// The folder with the built templates: Plantillas beside the running program,
// or beside the programs of the build tree for the test programs (which run
// from a folder of their own).
QString CarpetaPlantillas();

// Which of a logbook's four databases a file of the program folder is, by
// its name (letter case ignored): the per-logbook names ("LibroDe" + key),
// the shipped ones (Vortana.Mdb, ...) and their fresh copies (VortanaNew.Mdb).
enum class RolBase { Libro, Paises, Diplomas, Concursos, Otra };
RolBase RolDeBase(const QString& nombre);

// The shipped file whose tables a database of the program folder starts
// from, by the database's name: the template of its role, or the shipped data
// file of that name (BvCat.Mdb, ...). Empty for any other name.
QString PlantillaDeBase(const QString& nombre, const QString& carpetaPlantillas = CarpetaPlantillas());
// A new file `nueva` for the database `original`: a copy of its template
// (PlantillaDeBase), or an empty database when it has none. Throws
// db::DbError when it cannot be made.
void CreaDesdePlantilla(const QString& original, const QString& nueva);

// Copies into the program folder every file of BasesDistribuidas() that it
// lacks, from `carpetaPlantillas`, and in the same go the shipped files
// `otros` (names in `carpetaPlantillas` and in the program folder) that it
// lacks: all of them reach the disk together (files::installMissing). Returns
// the names of the bases still missing afterwards (their template not found
// or not copied), in the order above; empty when every base is in place. A
// copy is never left half-written.
QStringList InstalaBasesDistribuidas(const QString& carpetaPlantillas = CarpetaPlantillas(),
                                     const QStringList& otros = {});

// Copies the shipped file `fichero` (one of FicherosDistribuidos(), by its
// name in the program folder, any letter case) into the program folder when
// the folder lacks it. True when the file is there afterwards. The steps that
// open these files call it first, so a first start, or a user who deleted
// one, gets it back.
bool InstalaFicheroDistribuido(const QString& fichero,
                               const QString& carpetaPlantillas = CarpetaPlantillas());

// Copies the shipped list `fichero` (a data file, not a database) from
// `carpetaPlantillas` into the program folder when the folder lacks it. True
// when the file is there afterwards. A list the user edited is kept.
bool InstalaFicheroDatos(const QString& fichero, const QString& carpetaPlantillas = CarpetaPlantillas());
// The same for data the suite alone writes (the maps): a shipped copy newer
// than the installed one and different from it replaces it, the installed one
// kept beside it as "<fichero>.Anterior-<UTC date and time>".
bool InstalaFicheroDatosActual(const QString& fichero, const QString& carpetaPlantillas = CarpetaPlantillas());

}  // namespace bv::schema
