/*
 * Brings the contests database up to date in two areas: the wide table Concursos, whose later
 * columns are read by position, and the Cabrillo tables, created when absent and then widened.
 * Steps on ResumenCabrillo mostly pass through AnadeAlResumen, which creates the table first if
 * needed. In Concursos, some steps append columns at the end, while ArreglaTablaConcursos and
 * AnadeLiteralesConcursos move them to fixed places: the literal pair at 124 and 125, the mode
 * block from 126 on. Field groups used by more than one step come from shared helpers, so that
 * their definitions agree.
 */
#include "schema/PasosConcursos.h"

#include "schema/PasosInternos.h"

namespace bv::schema {

using db::Database;
using db::FieldDef;
using db::FieldType;
using interno::Serie;

namespace {

const QString kConcursos = QStringLiteral("Concursos");
const QString kResumen = QStringLiteral("ResumenCabrillo");

FieldDef SiNo(const QString& nombre) {
    return Campo(nombre, FieldType::Boolean);
}

QVector<FieldDef> SiNos(std::initializer_list<const char*> nombres) {
    QVector<FieldDef> campos;
    for (const char* nombre : nombres) campos.append(SiNo(QString::fromLatin1(nombre)));
    return campos;
}

// Used both by the step that appends these four and by ColocaBloqueModos, which places them in the
// middle of the mode block. Changing the list changes the position of all that follows it there.
QVector<FieldDef> CamposEstacion() {
    return SiNos({"CadaEstacion", "EstacionPorBanda", "EstacionPorModo", "EstacionPorDia"});
}

QVector<FieldDef> ModosNuevos() {
    return Serie(QStringLiteral("ModoNuevoUser"), 5, 10, FieldType::Text, 2);
}

QVector<FieldDef> ModosUsuario() {
    return Serie(QStringLiteral("ModoUsuario"), 11, 25, FieldType::Boolean);
}

// ResumenCabrillo's fields: the table is created first when it is missing.
void AnadeAlResumen(const QString& baseConcursos, bool conReintento, const QVector<FieldDef>& campos) {
    BaseDeUnPaso base(baseConcursos, conReintento);
    // Creating the table and adding the columns form one change: if a column fails, a table
    // created here goes as well.
    EnUnaTransaccion(*base, [&] {
        if (!ExisteTabla(*base, kResumen)) CreaTablaResumenCabrillo(*base);
        AnadeCamposQueFalten(*base, kResumen, campos);
    });
}

}  // namespace

// Sixteen Yes/No fields: two general switches, seven per day and seven per mode, the last two
// groups in the same order of subject.
void AnadeCamposPorDiaPorModo(const QString& baseConcursos) {
    interno::AnadeConValores(
        baseConcursos, false, kConcursos,
        SiNos({"CadaDia", "CadaModo", "PaisPorDia", "PrefijoPorDia", "ProvPorDia", "DistritoPorDia",
               "CqPorDia", "SufijoPorDia", "OtrosPorDia", "PaisPorModo", "PrefijoPorModo", "ProvPorModo",
               "DistritoPorModo", "CqPorModo", "SufijoPorModo", "OtrosPorModo"}));
}

namespace {

// First field of the mode block. Its position stands for that of the whole block, which is moved
// as a unit.
const QString kMarcaBloque = QStringLiteral("ModoNuevoUser5");

void ColocaBloqueModos(Database& base) {
    // Lays out 25 columns: ModoNuevoUser5 to 10 at 126 to 131, the four station fields at 132 to
    // 135 and ModoUsuario11 to 25 at 136 to 150. Those that exist keep their values and the others
    // are created in place. Concursos must have at least 126 other fields, or ColocaCampos refuses
    // before changing anything.
    ColocaCampos(base, kConcursos, ModosNuevos() + CamposEstacion() + ModosUsuario(), 126);
}

}  // namespace

void ArreglaTablaConcursos(const QString& baseConcursos) {
    BaseDeUnPaso base(baseConcursos, false);
    const db::TableDef def = base->tableDef(kConcursos);
    // With the block in place the table is left alone, which spares a rebuild at each start. No
    // transaction is opened here because ColocaCampos brings its own.
    if (def.fieldIndex(kMarcaBloque) == 126) return;
    ColocaBloqueModos(*base);
}

void CreaTablasEspecialesCabrillo(const QString& baseConcursos) {
    BaseDeUnPaso base(baseConcursos, false);
    // Each table is tested separately, so a database that has one of them gets the other, and both
    // creations succeed or fail together.
    EnUnaTransaccion(*base, [&] {
        if (!ExisteTabla(*base, QStringLiteral("ListaEspeciales"))) CreaTablaListaEspeciales(*base);
        if (!ExisteTabla(*base, kResumen)) CreaTablaResumenCabrillo(*base);
    });
}

// Works on the caller's open database and makes no presence test, so that it can take part in a
// larger transaction. The caller must know that the table is absent.
void CreaTablaListaEspeciales(Database& baseConcursos) {
    CreaTabla(
        baseConcursos, QStringLiteral("ListaEspeciales"),
        {Campo(QStringLiteral("NumeroOrden"), FieldType::Long), CampoTexto(QStringLiteral("Estacion"), 10),
         CampoTexto(QStringLiteral("Prefijo"), 6), CampoTexto(QStringLiteral("Distrito"), 10),
         CampoTexto(QStringLiteral("Provincia"), 10), Campo(QStringLiteral("Puntos"), FieldType::Long)});
}

// Makes 13 columns: NumeroOrden at 0, the six texts at 1 to 6 and the six flags at 7 to 12.
// Categoria therefore stands at 2, the position that AmpliaCategoriaCabrillo gives it again. As
// with CreaTablaListaEspeciales, the caller tests first.
void CreaTablaResumenCabrillo(Database& baseConcursos) {
    QVector<FieldDef> campos{Campo(QStringLiteral("NumeroOrden"), FieldType::Long)};
    for (const char* nombre : {"Concurso", "Categoria", "Overlay", "Banda", "Potencia", "Modo"})
        campos.append(CampoTexto(QString::fromLatin1(nombre), 20));
    campos += SiNos({"RstEnv", "NumeralEnv", "LetrasEnv", "RstRec", "NumeralRec", "LetrasRec"});
    CreaTabla(baseConcursos, kResumen, campos);
}

void AnadeColumnasResumenCabrillo(const QString& baseConcursos) {
    QVector<FieldDef> campos;
    for (const char* nombre :
         {"MiIndicativo", "MiRst", "MiNumero", "MisLetras", "SuIndicativo", "SuRst", "SuNumero", "SusLetras"})
        campos.append(Campo(QString::fromLatin1(nombre), FieldType::Integer));
    AnadeAlResumen(baseConcursos, false, campos);
}

void AnadeColumnasLocatorCabrillo(const QString& baseConcursos) {
    QVector<FieldDef> campos;
    for (const char* nombre : {"MiLocator", "SuLocator", "LocatorEnv", "LocatorRec"})
        campos.append(Campo(QString::fromLatin1(nombre), FieldType::Integer));
    AnadeAlResumen(baseConcursos, false, campos);
}

void AmpliaCategoriaCabrillo(const QString& baseConcursos) {
    BaseDeUnPaso base(baseConcursos, false);
    const QString categoria = QStringLiteral("Categoria");
    // Categoria is created with 20 characters and leaves this step with 64, so the size itself
    // records whether the work is done. A missing table or field ends in ItemNotFound.
    if (TamanoCampo(*base, kResumen, categoria) > 20) return;
    FieldDef nuevo = CampoTexto(categoria, 64);
    nuevo.ordinalPosition = 2;
    // The conserving variant is needed because rows may already hold a category; the plain
    // RecreaCampo would empty the column.
    RecreaCampoConservando(*base, kResumen, categoria, nuevo);
}

void AnadeCamposAsistidoCabrillo(const QString& baseConcursos) {
    // The four stand first, in this order; every reader takes them by name.
    QVector<FieldDef> campos;
    int posicion = 0;
    for (const char* nombre : {"Asistido", "Estacion", "Tx", "Time"}) {
        FieldDef campo = CampoTexto(QString::fromLatin1(nombre), 20);
        // Explicit positions 0 to 3 put the fields in front instead of at the end. In a table that
        // had none of them, NumeroOrden moves from 0 to 4 and Categoria from 2 to 6.
        campo.ordinalPosition = posicion++;
        campos.append(campo);
    }
    AnadeAlResumen(baseConcursos, false, campos);
}

void AnadeCamposOffTimeCabrillo(const QString& baseConcursos) {
    // The three starts come first and the three ends after them, so OffTimeInicio1 and
    // OffTimeFinal1 are three columns apart.
    QVector<FieldDef> campos = Serie(QStringLiteral("OffTimeInicio"), 1, 3, FieldType::Text, 15);
    campos += Serie(QStringLiteral("OffTimeFinal"), 1, 3, FieldType::Text, 15);
    AnadeAlResumen(baseConcursos, false, campos);
}

void AnadeCamposResumenCabrillo(const QString& baseConcursos) {
    AnadeAlResumen(baseConcursos, true,
                   {CampoTexto(QStringLiteral("Operators"), 64), CampoTexto(QStringLiteral("Email"), 64)});
}

void CreaTablaListaMultEspeciales(const QString& baseConcursos) {
    BaseDeUnPaso base(baseConcursos, true);
    interno::CreaTablaSiFalta(*base, QStringLiteral("ListaMultEspeciales"),
                              {Campo(QStringLiteral("NumeroOrden"), FieldType::Long),
                               CampoTexto(QStringLiteral("MultEstacion"), 12)});
}

void AnadeCamposEstacionConcursos(const QString& baseConcursos) {
    interno::AnadeConValores(baseConcursos, true, kConcursos, CamposEstacion());
}

void AnadeModosUsuarioConcursos(const QString& baseConcursos) {
    interno::AnadeConValores(baseConcursos, true, kConcursos, ModosUsuario());
}

void RenombraModosUsuarioConcursos(const QString& baseConcursos) {
    BaseDeUnPaso base(baseConcursos, true);
    // ModoNuevoUser5 marks the step as done. It is created in the same transaction that drops the
    // old fields, so after a failure it is still absent and the next start repeats the whole step.
    if (ExisteCampo(*base, kConcursos, QStringLiteral("ModoNuevoUser5"))) return;
    EnUnaTransaccion(*base, [&] {
        // The old columns are dropped, not renamed, and their values go with them. Each is tested
        // first, so a table that has just some of ModoUser6 to ModoUser10 is accepted too.
        for (int n = 6; n <= 10; ++n) {
            const QString viejo = QStringLiteral("ModoUser%1").arg(n);
            if (ExisteCampo(*base, kConcursos, viejo)) base->dropField(kConcursos, viejo);
        }
        AnadeCamposQueFalten(*base, kConcursos, ModosNuevos());
    });
}

void AnadeLiteralesConcursos(const QString& baseConcursos) {
    BaseDeUnPaso base(baseConcursos, false);
    const db::TableDef def = base->tableDef(kConcursos);
    // Only the first of the pair is checked, since ColocaCampos puts both at consecutive positions
    // in one transaction.
    if (def.fieldIndex(QStringLiteral("LiteralFijo")) == 124) return;
    // The pair comes from behind the mode block, which the contests window
    // reads and writes by position: a block in place stays there.
    const bool bloqueEnSuSitio = def.fieldIndex(kMarcaBloque) == 126;
    EnUnaTransaccion(*base, [&] {
        ColocaCampos(*base, kConcursos,
                     {SiNo(QStringLiteral("LiteralFijo")), SiNo(QStringLiteral("LiteralVariable"))}, 124);
        // The definition is read again because `def` describes the table before the move. A block
        // that was not at 126 to begin with is not touched here.
        if (bloqueEnSuSitio && base->tableDef(kConcursos).fieldIndex(kMarcaBloque) != 126)
            ColocaBloqueModos(*base);
    });
}

void AmpliaListaEspecialesBanda(const QString& baseConcursos) {
    interno::AnadeConValores(baseConcursos, false, QStringLiteral("ListaEspeciales"),
                             {CampoTexto(QStringLiteral("Banda"), 6)});
}

void AmpliaListaEspecialesPuntosRef(const QString& baseConcursos) {
    interno::AnadeConValores(baseConcursos, false, QStringLiteral("ListaEspeciales"),
                             {CampoTexto(QStringLiteral("PuntosRef"), 6)});
}

// Appends the pair at the end of Concursos; AnadeLiteralesConcursos is the step that brings it to
// 124 and 125.
void AmpliaConcursosLiterales(const QString& baseConcursos) {
    interno::AnadeConValores(baseConcursos, false, kConcursos, SiNos({"LiteralFijo", "LiteralVariable"}));
}

// These are Yes/No fields, unlike the captions of the same names that the logbook's Banda table
// holds as text.
void AñadeNuevasBandasConcurso(const QString& baseConcursos) {
    interno::AnadeConValores(baseConcursos, false, kConcursos,
                             Serie(QStringLiteral("BandaUsuario"), 6, 11, FieldType::Boolean));
}

void AmpliaConcursosVersion(const QString& baseConcursos) {
    interno::AnadeConValores(baseConcursos, false, kConcursos,
                             {Campo(QStringLiteral("Version"), FieldType::Integer)});
}

void CompletaPlantillaConcursos(const QString& rutaPlantilla) {
    // In the order of the batches, so the layouts cannot differ.
    CreaTablasEspecialesCabrillo(rutaPlantilla);
    // Each call opens and closes the template by itself, so there is no transaction around the
    // whole: after a failure the finished steps stay, and another run goes on from there.
    AnadeColumnasResumenCabrillo(rutaPlantilla);
    AnadeColumnasLocatorCabrillo(rutaPlantilla);
    // Must precede the next step: it sets Categoria at position 2, which is its place only until
    // four columns are put in front.
    AmpliaCategoriaCabrillo(rutaPlantilla);
    AnadeCamposAsistidoCabrillo(rutaPlantilla);
    AnadeCamposOffTimeCabrillo(rutaPlantilla);
    CreaTablaListaMultEspeciales(rutaPlantilla);
    AnadeCamposResumenCabrillo(rutaPlantilla);
    AmpliaListaEspecialesBanda(rutaPlantilla);
    AmpliaListaEspecialesPuntosRef(rutaPlantilla);
}

void AñadeCampoDiplomasNoRequiereEntidad(const QString& baseDiplomas) {
    interno::AnadeConValores(baseDiplomas, false, QStringLiteral("Diploma"),
                             {SiNo(QStringLiteral("NoRequiereEntidad"))});
}

}  // namespace bv::schema
