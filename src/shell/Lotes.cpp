/*
 * Brings the working databases up to the present layout by running named steps one after the other
 * through Paso, which records the names and the failures. EmpiezaLote empties that record at the
 * start of a batch or single step, and PasosUltimoLote and FallosUltimoLote hand it out
 * afterwards. Most of the work is done in schema, paises and qso; the local wrappers give those
 * routines the paths from Shell() or join calls that belong together. The order of the PASO lines
 * matters, because later steps work on tables and fields that earlier ones make.
 */
#include "shell/Lotes.h"

#include <QDir>
#include <QSet>
#include <exception>

#include "comun/Ajustes.h"
#include "countries/ParchesPaises.h"
#include "countries/SinBureau.h"
#include "platform/db/Database.h"
#include "qsl/Paleta.h"
#include "qso/nucleo/Satelites.h"
#include "schema/Ampliaciones.h"
#include "schema/FichasEstaciones.h"
#include "schema/LibrosRidedir.h"
#include "schema/Pasos.h"
#include "schema/PasosCampos.h"
#include "schema/PasosCat.h"
#include "schema/PasosConcursos.h"
#include "schema/PasosDigitales.h"
#include "schema/PasosEtiquetas.h"
#include "schema/Plantillas.h"
#include "schema/TablaBanda.h"
#include "schema/TablaEtiquetasQsl.h"
#include "schema/TablasListados.h"
#include "shell/Globales.h"
#include "shell/PasosLibros.h"
#include "shell/Trazas.h"

namespace bv::shell {

namespace {

// The record is kept in plain globals without a lock, so batches and the readers of their record
// belong on one thread.
QStringList gPasos;
// Holds one entry for each failed step, also for those that Paso does not trace.
QVector<FalloPaso> gFallos;
// The files whose damage has been traced since the last EmpiezaLote, by the name that
// DbError::file() gives.
QSet<QString> gDanadasTrazadas;

// Has to come before the first Paso of a batch. Without it the new steps would be added to the
// earlier record, and a file found damaged in both batches would not be traced again in the
// second.
void EmpiezaLote() {
    gPasos.clear();
    gFallos.clear();
    gDanadasTrazadas.clear();
}

// Runs one step; a failure is traced and the batch goes on. A file found
// damaged by an earlier step fails this one at once, unread: traced once.
template <typename F>
void Paso(const char* nombre, F&& f) {
    // One of the step names has an ñ, so the bytes are read as UTF-8; read as Latin-1 that letter
    // would become two characters.
    const QString paso = QString::fromUtf8(nombre);
    // Noted before f runs, so that a step that throws is listed too.
    gPasos.append(paso);
    try {
        // Only DbError and std::exception are caught here; anything else thrown by f leaves the
        // batch.
        f();
    } catch (const db::DbError& error) {
        // Recorded before the check for a known damaged file: when three steps fail on the same
        // damaged file, gFallos gets three entries and the trace gets one line.
        gFallos.append({paso, error.message()});
        if (error.damaged() && gDanadasTrazadas.contains(error.file())) return;
        if (error.damaged()) gDanadasTrazadas.insert(error.file());
        qCWarning(lcLotes).noquote() << "Falló el paso" << paso << "-" << error.message();
    } catch (const std::exception& error) {
        // what() is a char string and is taken in the system's local encoding.
        gFallos.append({paso, QString::fromLocal8Bit(error.what())});
        qCWarning(lcLotes).noquote() << "Falló el paso" << paso << "-" << error.what();
    }
}

// Label designs: font sizes, the item tables with their default designs and
// the reference items of the multi-QSO cards.
void CargaTamanosFuente() {
    // The batches open schema but not qsl; this wrapper lets a PASO line call the step by its bare
    // name.
    qsl::CargaTamanosFuente();
}
void CreaTablaPropiedadesEtiquetas() {
    // The qualification is needed: the bare name would find this wrapper itself, which takes no
    // path.
    schema::CreaTablaPropiedadesEtiquetas(Shell().BaseLibro);
}
void CreaTablaPropiedadesEtiquetasDirec() {
    schema::CreaTablaPropiedadesEtiquetasDirec(Shell().BaseLibro);
}
void CreaTablaPropiedadesEtiquetasVariosQso() {
    schema::CreaTablaPropiedadesEtiquetasVariosQso(Shell().BaseLibro);
}
void CreaTablaPropiedadesQslVariosQso() {
    schema::CreaTablaPropiedadesQslVariosQso(Shell().BaseLibro);
}
void AnadeItemsReferenciaQslVariosQso() {
    // Shell().BaseLibro is read at the call, so the step goes to the logbook that is current at
    // that moment.
    schema::AnadeItemsReferenciaQslVariosQso(Shell().BaseLibro);
}

// NumeroDxcc, filled while an entity of the list lacks it: the field and its
// fill are two commits, so a fill that failed is tried again.
void AnadeCampoNumeroDxcc(const QString& basePaises) {
    // Without the qualification this would call itself without end, since the wrapper takes the
    // same argument as the schema routine.
    schema::AnadeCampoNumeroDxcc(basePaises);
    // When no entity lacks its number nothing is filled, so repeating the step costs one look at
    // the list.
    if (paises::FaltaNumeroDxccAdif(basePaises)) paises::RellenaNumeroDxccAdif(basePaises);
}

// The new entities need NumeroDxcc first.
void AnadeEntidadesDxccNuevas(const QString& basePaises) {
    // This is the wrapper above, so the numbers are filled as well as the field added. When it
    // throws, no entities are added in this run.
    AnadeCampoNumeroDxcc(basePaises);
    paises::AnadeEntidadesDxcc(basePaises);
}

void CorrigePrefijoEspecial(const QString& basePaises) {
    // The setting is trimmed first, so one that holds only spaces arrives as empty text.
    paises::CorrigePrefijoEspecial(
        basePaises, comun::Ajuste(QString::fromLatin1(paises::AjusteIndicativoEspecialCu), QString()).trimmed());
}

void AnadeCampoPaisSinBureau(const QString& basePaises) {
    // The entities are marked only in a run in which the schema step returns true; on false the
    // marks already in the database are left alone.
    if (!schema::AnadeCampoPaisSinBureau(basePaises)) return;
    paises::CargaPrefijosSinBureau();
    // The marking is given the path that RutaBaseDatos makes of the name, while the schema step
    // above takes the name itself.
    paises::MarcaPaisesSinBureau(schema::RutaBaseDatos(basePaises));
}

// The selectors' satellite and propagation-mode tables and lists, on the
// logbook database; what a step writes is one transaction.
template <typename F>
void EnElLibro(const QString& baseLibro, F&& paso) {
    // Declared outside the transaction, so that the open database outlives it.
    schema::BaseDeUnPaso base(baseLibro, false);
    // paso can be a plain function such as qso::CreaTablaSatelites; it is handed the open
    // database, not a path.
    schema::EnUnaTransaccion(*base, [&] { paso(*base); });
}

// The field's own name serves as the step name, so the record shows TantoPorCien or HoraLocal.
void anadeCampoControl(const QString& baseLibro, const db::FieldDef& campo) {
    // The bytes of toUtf8() live until this whole call has ended, which is long enough: Paso
    // copies them into a QString at once and runs the lambda before it returns.
    Paso(campo.name.toUtf8().constData(), [&] {
        schema::AnadeCamposSiFaltan(baseLibro, true, campo.name, {{QStringLiteral("Control"), campo}});
    });
}

}  // namespace

// Gives a reference to the live record. The next EmpiezaLote empties it, so a caller that wants to
// keep the names copies them first.
const QStringList& PasosUltimoLote() {
    return gPasos;
}

// Empty when no step threw, otherwise in the order in which the failures happened. The next batch
// clears it as well.
const QVector<FalloPaso>& FallosUltimoLote() {
    return gFallos;
}

// Takes the logbook from its caller, where AnadeCampoHoraLocal reads it from Shell(); both are
// batches of one step.
void AnadeCampoTantoPorCien(const QString& baseLibro) {
    EmpiezaLote();
    anadeCampoControl(baseLibro, schema::Campo(QStringLiteral("TantoPorCien"), db::FieldType::Integer));
}

void AnadeCampoHoraLocal() {
    EmpiezaLote();
    anadeCampoControl(Shell().BaseLibro, schema::Campo(QStringLiteral("HoraLocal"), db::FieldType::Boolean));
}

// The fields of Control come first, then the tables. The lambdas capture nothing: each reads
// Shell().BaseLibro when its step runs.
void PasosDeCarga() {
    AnadeCampoTantoPorCien(Shell().BaseLibro);
    AnadeCampoHoraLocal();
    // A logbook of an earlier template gets its band and mode row before any
    // batch adds fields to it.
    Paso("CreaTablaBanda", [] { schema::CreaTablaBanda(Shell().BaseLibro); });
    // And its listing and summary work tables, before the steps that widen them.
    Paso("CreaTablasListados", [] { schema::CreaTablasListados(Shell().BaseLibro); });
    // Follows CreaTablasListados, so a logbook that lacked the listing tables has them by now,
    // unless that step failed.
    Paso("TablasListadosSinComprobarTamanos",
         [] { schema::TablasListadosSinComprobarTamanos(Shell().BaseLibro); });
    // And its stored QSL labels.
    Paso("CreaTablaDatosEtiquetasQsl", [] { schema::CreaTablaDatosEtiquetasQsl(Shell().BaseLibro); });
    // And the label print work tables and stored addresses.
    Paso("CreaTablasEtiquetas", [] { schema::CreaTablasEtiquetas(Shell().BaseLibro); });
}

// Runs as a batch of its own, so a marker that could not be read shows up in FallosUltimoLote.
void CompruebaCampoVersion2012() {
    auto& g = Shell();
    EmpiezaLote();
    // MarcaVersion2012 goes in by reference and is set by the step, which is why g is not const.
    Paso("CompruebaCampoVersion2012",
         [&] { schema::CompruebaCampoVersion2012(g.BaseLibro, g.MarcaVersion2012); });
}

// The steps take the working names as they are when each one runs.
#define PASO(nombre, ...) Paso(#nombre, [&] { __VA_ARGS__; })

// PASO turns its first argument into the recorded name and runs the rest as a lambda that captures
// by reference. The compiler does not compare the two, so when a step is renamed both have to be
// changed.
void PrimerLote() {
    using namespace schema;
    EmpiezaLote();
    const auto& g = Shell();
    // This and the next line bind references to members of Shell(); copies would fix the names at
    // the start of the batch.
    const QString& libro = g.BaseLibro;
    const QString& concursos = g.BaseConcursos;
    PASO(CreaTablasEspecialesCabrillo, CreaTablasEspecialesCabrillo(concursos));
    PASO(AmpliaDatoQsoEtiquetas, AmpliaDatoQsoEtiquetas(libro));
    PASO(AmpliaDatoModoEtiquetas, AmpliaDatoModoEtiquetas(libro));
    PASO(AnadeCamposPuebloSatelite, AnadeCamposPuebloSatelite(libro));
    PASO(AmpliaDatoBandaEtiquetas, AmpliaDatoBandaEtiquetas(libro));
    PASO(AnadeCamposPorDiaPorModo, AnadeCamposPorDiaPorModo(concursos));
    // Besides the logbook, this step is given the path of the template BvLXX01 in the templates
    // folder, without an extension.
    PASO(CreaTablaQslUsuario,
         CreaTablaQslUsuario(libro, QDir(CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01"))));
    PASO(ActualizaQslUsuarioConNota, ActualizaQslUsuarioConNota(libro));
    PASO(AnadeCampoOpcionQsl, AnadeCampoOpcionQsl(libro));
    PASO(AmpliaDatoQsoListado, AmpliaDatoQsoListado(libro));
    PASO(AnadeLineasEtiqueta1a6, AnadeLineasEtiqueta1a6(libro));
    PASO(CargaTamanosFuente, CargaTamanosFuente());
    PASO(AnadeCampoEstacionBaseEtiquetas, AnadeCampoEstacionBaseEtiquetas(libro));
    PASO(AnadeCampoPaisDirecciones, AnadeCampoPaisDirecciones(libro));
    // Each kind of label is made in the same order: its table, its control table, its properties.
    // The address labels and the labels for several QSOs further down repeat it.
    PASO(CreaTablaEtiquetasUsuario, CreaTablaEtiquetasUsuario(libro));
    PASO(CreaTablaControlEtiquetas, CreaTablaControlEtiquetas(libro));
    PASO(CreaTablaPropiedadesEtiquetas, CreaTablaPropiedadesEtiquetas());
    PASO(CreaTablaEtiquetasDirec, CreaTablaEtiquetasDirec(libro));
    PASO(CreaTablaControlEtiquetasDirec, CreaTablaControlEtiquetasDirec(libro));
    PASO(CreaTablaPropiedadesEtiquetasDirec, CreaTablaPropiedadesEtiquetasDirec());
    PASO(AnadeColumnasResumenCabrillo, AnadeColumnasResumenCabrillo(concursos));
    PASO(AmpliaLineasEtiqueta, AmpliaLineasEtiqueta(libro));
    PASO(AnadeCampoLinea7Etiqueta, AnadeCampoLinea7Etiqueta(libro));
    PASO(CreaTablaEtiquetasVariosQso, CreaTablaEtiquetasVariosQso(libro));
    PASO(CreaTablaControlEtiquetasVariosQso, CreaTablaControlEtiquetasVariosQso(libro));
    // Calls the wrapper of this file. Inside the batches a name of shell hides the same name
    // brought in from schema, so adding or removing a wrapper changes which function such a line
    // reaches.
    PASO(CreaTablaPropiedadesEtiquetasVariosQso, CreaTablaPropiedadesEtiquetasVariosQso());
    PASO(AnadeCampoDatoNumQso, AnadeCampoDatoNumQso(libro));
    PASO(AnadeColumnasLocatorCabrillo, AnadeColumnasLocatorCabrillo(concursos));
    PASO(AmpliaCategoriaCabrillo, AmpliaCategoriaCabrillo(concursos));
    PASO(AnadeCamposRstUsuario, AnadeCamposRstUsuario(libro));
    PASO(AnadeCampoLibroPrincipal, AnadeCampoLibroPrincipal(libro));
    PASO(AnadeCampoIndicativoPropio, AnadeCampoIndicativoPropio(libro));
    // The index is checked here, before AnadeCamposLibrosRidedir further down adds fields to it.
    PASO(CompruebaBaseLibrosRidedir, CompruebaBaseLibrosRidedir(libro));
    PASO(CompruebaTablaIndicativosPropios, CompruebaTablaIndicativosPropios(libro));
    // Is handed no path, like AnadeMemoriasCat and AnadeCamposLibrosRidedir below; such steps find
    // their database themselves.
    PASO(CorrigeFichasEstaciones, schema::CorrigeFichasEstaciones());
    PASO(AnadeModosUsuario5a10, AnadeModosUsuario5a10(libro));
    PASO(AnadeMemoriasCat, AnadeMemoriasCat());
    PASO(AmpliaDatoQsoDatosEtiquetas, AmpliaDatoQsoDatosEtiquetas(libro));
    PASO(AnadeCamposAsistidoCabrillo, AnadeCamposAsistidoCabrillo(concursos));
    PASO(AnadeCamposOffTimeCabrillo, AnadeCamposOffTimeCabrillo(concursos));
    PASO(AnadeCampoMinutos, AnadeCampoMinutos(libro));
    PASO(AnadeCamposLibrosRidedir, AnadeCamposLibrosRidedir());
    PASO(AnadeCampoEmailEstacionBase, AnadeCampoEmailEstacionBase(libro));
    PASO(AnadeCampoPuertoJTDX, AnadeCampoPuertoJTDX(libro));
    PASO(AnadeCampoOpcionJTDXWSJT, AnadeCampoOpcionJTDXWSJT(libro));
}

// Five of the first six steps also stand in the first batch, and both batches can run one after
// the other. A step therefore has to leave a database that it has already treated as it is.
void SegundoLote() {
    using namespace schema;
    EmpiezaLote();
    // Not const, unlike in the other two batches: AnadeCampoVersion2012 sets the marker through
    // it.
    auto& g = Shell();
    const QString& libro = g.BaseLibro;
    const QString& paises = g.BasePaises;
    const QString& diplomas = g.BaseDiplomas;
    const QString& concursos = g.BaseConcursos;
    PASO(AnadeModosUsuario5a10, AnadeModosUsuario5a10(libro));
    PASO(AnadeMemoriasCat, AnadeMemoriasCat());
    PASO(CreaTablaMemoriasDigitales, CreaTablaMemoriasDigitales(libro));
    PASO(AmpliaDatoQsoDatosEtiquetas, AmpliaDatoQsoDatosEtiquetas(libro));
    PASO(AnadeCamposAsistidoCabrillo, AnadeCamposAsistidoCabrillo(concursos));
    PASO(AnadeCamposOffTimeCabrillo, AnadeCamposOffTimeCabrillo(concursos));
    PASO(CargaSatelitesPredefinidos, qso::CargaSatelitesPredefinidos());
    PASO(AnadeMemoriasDigitales12a22, AnadeMemoriasDigitales12a22(libro));
    PASO(AnadeCamposTransverter, AnadeCamposTransverter(libro));
    // The wrapper sees to NumeroDxcc first, so this line does not depend on the
    // AnadeCampoNumeroDxcc step further down.
    PASO(AnadeEntidadesDxccNuevas, AnadeEntidadesDxccNuevas(paises));
    PASO(AnadeCampoTarjetaSonidoDigital, AnadeCampoTarjetaSonidoDigital(libro));
    // The card for several QSOs is built in four steps, of which the last adds the reference items
    // to what the other three have made.
    PASO(CreaTablaQslVariosQso, CreaTablaQslVariosQso(libro));
    PASO(CreaTablaControlQslVariosQso, CreaTablaControlQslVariosQso(libro));
    PASO(CreaTablaPropiedadesQslVariosQso, CreaTablaPropiedadesQslVariosQso());
    PASO(AnadeItemsReferenciaQslVariosQso, AnadeItemsReferenciaQslVariosQso());
    PASO(AnadeCampoDatoDME, AnadeCampoDatoDME(libro));
    PASO(AmpliaCamposModo, AmpliaCamposModo(libro));
    PASO(RenombraModosUsuarioConcursos, RenombraModosUsuarioConcursos(concursos));
    PASO(AnadeModosUsuario11a25, AnadeModosUsuario11a25(libro));
    PASO(CreaTablaListaMultEspeciales, CreaTablaListaMultEspeciales(concursos));
    PASO(AnadeCamposEstacionConcursos, AnadeCamposEstacionConcursos(concursos));
    PASO(AnadeModosUsuarioConcursos, AnadeModosUsuarioConcursos(concursos));
    // The Antilles group: after a failing step the rest waits for the next start.
    bv::paises::CambioAntillas antillas(paises, libro);
    // One object serves the whole group and carries its state from step to step; a new object for
    // each line would not know that an earlier one had failed.
    PASO(AplicaCambiosAntillasHolandesas, antillas.AplicaCambiosAntillasHolandesas());
    // Stands among the Antilles steps but is given only the contest database, so it takes no part
    // in the state of antillas.
    PASO(ArreglaTablaConcursos, ArreglaTablaConcursos(concursos));
    PASO(AnadeEntidadesAntillasAntiguas, antillas.AnadeEntidadesAntillasAntiguas());
    PASO(ReasignaQsosPJ2Antiguos, antillas.ReasignaQsosPJ2Antiguos());
    PASO(CorrigeEntidadPJ8, antillas.CorrigeEntidadPJ8());
    PASO(ReasignaQsosPJ7Antiguos, antillas.ReasignaQsosPJ7Antiguos());
    PASO(CorrigePrefijosPJM, antillas.CorrigePrefijosPJM());
    PASO(CorrigeEntidadPJ7, antillas.CorrigeEntidadPJ7());
    PASO(CorrigeContinentePJ, antillas.CorrigeContinentePJ());
    PASO(CorrigeEntidadPJ7M, antillas.CorrigeEntidadPJ7M());
    PASO(AnadeCamposResumenCabrillo, AnadeCamposResumenCabrillo(concursos));
    // Widening the callsign is spread over several steps, each with its own commit, so after a
    // failure one table can have the wide field while another still has the old one.
    PASO(AmpliaIndicativoLibro, AmpliaIndicativoLibro(libro));
    PASO(AmpliaIndicativoEstaciones, AmpliaIndicativoEstaciones());
    PASO(AmpliaIndicativoEstacionBase, AmpliaIndicativoEstacionBase(libro));
    PASO(AmpliaIndicativoPropios, AmpliaIndicativoPropios(libro));
    PASO(AmpliaIndicativoListados, AmpliaIndicativoListados(libro));
    PASO(AmpliaLibroActual, AmpliaLibroActual());
    PASO(AmpliaIndicativoLibrosRidedir, AmpliaIndicativoLibrosRidedir());
    PASO(AmpliaIndicativoListaGenerico, AmpliaIndicativoListaGenerico(diplomas));
    PASO(AmpliaIndicativosListaPaises, AmpliaIndicativosListaPaises(diplomas));
    PASO(CrearTablaMemoriasCqN, CrearTablaMemoriasCqN(libro));
    PASO(AnadeCampoCatDigital, AnadeCampoCatDigital(libro));
    PASO(AnadeCampoCatBandaCq, AnadeCampoCatBandaCq(libro));
    PASO(AnadeCampoCatCw, AnadeCampoCatCw(concursos));
    // Repeats as a step of its own what AnadeEntidadesDxccNuevas did earlier; with the field
    // present and the numbers filled it changes nothing.
    PASO(AnadeCampoNumeroDxcc, AnadeCampoNumeroDxcc(paises));
    PASO(CreaTablaConfiguracionesCat, CreaTablaConfiguracionesCat());
    PASO(AnadeCampoQslViaRecibida, AnadeCampoQslViaRecibida(libro));
    PASO(AmpliaCamposPideQsl, AmpliaCamposPideQsl(libro));
    PASO(AnadeCamposDiplomas2y3, AnadeCamposDiplomas2y3(libro));
    // LibroSinLetraA() is asked when this step runs, after the Antilles steps, so it answers for
    // what they left. antillas has to live at least to this line.
    PASO(CambiaCodigoQslAaB, bv::paises::CambiaCodigoQslAaB(libro, antillas.LibroSinLetraA()));
    // After the letter step, on a logbook with both QSL code fields: made on a patched one, it is empty.
    PASO(CreaIndicePendientes, bv::paises::CreaIndicePendientes(libro));
    PASO(AmpliaPideQslListados, AmpliaPideQslListados(libro));
    PASO(AnadeEntidadCb27, bv::paises::AnadeEntidadCb27(paises));
    // Stands near the end because the marker closes the gate of this batch: a program stopped
    // before this line has not set it, and the batch can run again at the next start.
    PASO(AnadeCampoVersion2012, AnadeCampoVersion2012(libro, g.MarcaVersion2012));
    PASO(AñadeCampoDiplomasNoRequiereEntidad, AñadeCampoDiplomasNoRequiereEntidad(diplomas));
}

// The marker does not gate this batch, so a step placed here also reaches databases that the first
// two batches no longer visit.
void TercerLote() {
    using namespace schema;
    EmpiezaLote();
    const auto& g = Shell();
    const QString& libro = g.BaseLibro;
    const QString& paises = g.BasePaises;
    const QString& diplomas = g.BaseDiplomas;
    const QString& concursos = g.BaseConcursos;
    // Also ends the second batch; here it reaches a database whose marker makes the caller pass
    // over that one.
    PASO(AñadeCampoDiplomasNoRequiereEntidad, AñadeCampoDiplomasNoRequiereEntidad(diplomas));
    PASO(CargaTamanosFuente, CargaTamanosFuente());
    PASO(ActualizaDirectorioEstaciones, schema::ActualizaDirectorioEstaciones());
    // Repeated from the second batch, so that entities added to the list later still arrive in an
    // installation that has the marker.
    PASO(AnadeEntidadesDxccNuevas, AnadeEntidadesDxccNuevas(paises));
    PASO(CorrigePrefijoEspecial, CorrigePrefijoEspecial(paises));
    PASO(CargaSatelitesPredefinidos, qso::CargaSatelitesPredefinidos());
    PASO(AnadeCampoNoEnviarQslActivacion, AnadeCampoNoEnviarQslActivacion());
    PASO(AnadeCampoSalidaSat, AnadeCampoSalidaSat(libro));
    PASO(AnadeCampoPaginaEtiquetas, AnadeCampoPaginaEtiquetas(libro));
    // Calls the wrapper, not the schema routine, so a newly added field gets its marks in the same
    // step.
    PASO(AnadeCampoPaisSinBureau, AnadeCampoPaisSinBureau(paises));
    PASO(AnadeCampoPuertoRotor, AnadeCampoPuertoRotor(libro));
    PASO(AmpliaConcursoLibro, AmpliaConcursoLibro(libro));
    PASO(CreaIndiceEdicionIndicativo, CreaIndiceEdicionIndicativo(libro));
    PASO(AmpliaDatoConcursoDatosEtiquetas, AmpliaDatoConcursoDatosEtiquetas(libro));
    PASO(AmpliaDatoConcursoListado, AmpliaDatoConcursoListado(libro));
    PASO(AmpliaConcursoListados, AmpliaConcursoListados(libro));
    PASO(AmpliaConcursoResumen, AmpliaConcursoResumen(libro));
    PASO(AnadeCampoCwPorAudio, AnadeCampoCwPorAudio(concursos));
    PASO(AmpliaIndicativosPropiosEmail, AmpliaIndicativosPropiosEmail(libro));
    // Own callsigns of 24 characters: every logbook, also one made from an older template.
    PASO(AmpliaCamposIndicativoPropio, AmpliaCamposIndicativoPropio(libro));
    PASO(AnadeBandasUsuario6a11, AnadeBandasUsuario6a11(libro));
    // Band 7 is one of the bands 6 to 11 of the line above, so this correction has to come second.
    PASO(CorrigeBandaUsuario7, CorrigeBandaUsuario7(libro));
    PASO(AnadeBandasUsuarioDxcc, AnadeBandasUsuarioDxcc(paises));
    PASO(AnadeCampoFrecuenciaLibro, AnadeCampoFrecuenciaLibro(libro));
    PASO(AnadeCampoFrecuenciaListados, AnadeCampoFrecuenciaListados(libro));
    PASO(CorrigePrefijoU1, bv::paises::CorrigePrefijoU1(paises));
    PASO(CargaModosPropagacionPredefinidos, qso::CargaModosPropagacionPredefinidos());
    // The table is made before CargaListaSatelites fills it. They are two transactions, so a
    // failed fill leaves the table in place for the next try.
    PASO(CreaTablaSatelites, EnElLibro(libro, qso::CreaTablaSatelites));
    PASO(CargaListaSatelites, EnElLibro(libro, qso::CargaListaSatelites));
    PASO(CreaTablaModosPropagacion, EnElLibro(libro, qso::CreaTablaModosPropagacion));
    PASO(CargaListaModosPropagacion, EnElLibro(libro, qso::CargaListaModosPropagacion));
    PASO(RenombraEstacionBaseListados, RenombraEstacionBaseListados(libro));
    PASO(AnadeLiteralesConcursos, AnadeLiteralesConcursos(concursos));
    PASO(AmpliaSatelitesSatelite, AmpliaSatelitesSatelite(libro));
    PASO(AnadeCampoTarjetaSonidoCq, AnadeCampoTarjetaSonidoCq(libro));
    PASO(AnadeCampoTarjetaSonidoCw, AnadeCampoTarjetaSonidoCw(concursos));
    // The recordings of Alt+F2..Alt+F6, after the band's other fields.
    PASO(AmpliaBandaCqWav, AmpliaBandaCqWav(libro));
    // Comes after the satellite table has been made, filled and widened in this batch, so the
    // conversion works on it as those steps left it.
    PASO(ConvierteNombresSatelitesLibro, EnElLibro(libro, qso::ConvierteNombresSatelitesLibro));
    PASO(AmpliaCamposDatosEtiquetasQsl, AmpliaCamposDatosEtiquetasQsl(libro));
    PASO(AnadeCamposAreaImpresion, AnadeCamposAreaImpresion(libro));
}

#undef PASO

}  // namespace bv::shell
