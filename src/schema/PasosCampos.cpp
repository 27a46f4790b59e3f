/*
 * Gives older databases their later columns, mostly by handing a table name and a list of field
 * definitions to AnadeConValores, which appends the absent ones and reports their names. Some
 * steps add a map from field name to first value, which touches just the fields appended in that
 * run, so a setting the user has changed since survives the next start. AnadeCampoMinutos and
 * CorrigeBandaUsuario7 open the database themselves, the first to change three tables at once, the
 * second to edit a row. List order becomes column order, so reordering a list or the calls moves
 * columns that are read by position.
 */
#include "schema/PasosCampos.h"

#include "schema/LibrosRidedir.h"
#include "schema/PasosInternos.h"
#include "schema/Plantillas.h"

namespace bv::schema {

using db::FieldDef;
using db::FieldType;
using interno::AnadeConValores;
using interno::Serie;

namespace {

const QString kControl = QStringLiteral("Control");
const QString kBanda = QStringLiteral("Banda");
const QString kLibro = QStringLiteral("LibroRidedir");
const QString kDxcc = QStringLiteral("Dxcc");

FieldDef Entero(const char* nombre) {
    return Campo(QString::fromLatin1(nombre), FieldType::Integer);
}
FieldDef SiNo(const char* nombre) {
    return Campo(QString::fromLatin1(nombre), FieldType::Boolean);
}
FieldDef Texto(const char* nombre, int tamano) {
    return CampoTexto(QString::fromLatin1(nombre), tamano);
}

}  // namespace

// The answer comes from the list of names just appended. On a later start the field is already
// there, the list lacks it and the result is false, so the caller's filling is not repeated.
bool AnadeCampoNumeroDxcc(const QString& basePaises) {
    return AnadeConValores(basePaises, false, kDxcc, {Entero("NumeroDxcc")})
        .contains(QStringLiteral("NumeroDxcc"));
}

void AnadeBandasUsuarioDxcc(const QString& basePaises) {
    QVector<FieldDef> campos;
    // Six bands by three classes give 18 fields, grouped by band: Banda15CW, Banda15Fonia,
    // Banda15Datos, Banda16CW and so on. The first arg fills %1 with the band, the second fills %2
    // with the class.
    for (int banda = 15; banda <= 20; ++banda)
        for (const char* clase : {"CW", "Fonia", "Datos"})
            campos.append(CampoTexto(QStringLiteral("Banda%1%2").arg(banda).arg(QLatin1String(clase)), 1));
    AnadeConValores(basePaises, false, kDxcc, campos);
}

bool AnadeCampoPaisSinBureau(const QString& basePaises) {
    return AnadeConValores(basePaises, false, kDxcc, {SiNo("PaisSinBureau")})
        .contains(QStringLiteral("PaisSinBureau"));
}

void AnadeCamposRstUsuario(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kBanda, Serie(QStringLiteral("RstUser"), 1, 4, FieldType::Boolean));
}

void AnadeCamposTransverter(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kBanda, {Entero("IndiceTransverterDe"), Entero("IndiceTransverterA")});
}

// The 0 is written together with the new column. Once PuertoRotor exists it counts as present,
// whatever it holds, and its value is left alone.
void AnadeCampoPuertoRotor(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kControl, {Entero("PuertoRotor")},
                    {{QStringLiteral("PuertoRotor"), 0}});
}

void AnadeCampoPuertoJTDX(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kControl, {Entero("PuertoJTDX")}, {{QStringLiteral("PuertoJTDX"), 23}});
}

void AnadeCampoOpcionJTDXWSJT(const QString& baseLibro) {
    // Built with FieldDef::text and not with Texto, because CampoTexto allows the empty text and
    // this option must hold a word. Four characters are exactly the length of "JTDX", so a longer
    // option name would need a wider field.
    FieldDef opcion = FieldDef::text(QStringLiteral("OpcionJTDXWSJT"), 4);
    opcion.allowZeroLength = false;
    AnadeConValores(baseLibro, false, kControl, {opcion},
                    {{QStringLiteral("OpcionJTDXWSJT"), QStringLiteral("JTDX")}});
}

void AnadeCampoOpcionQsl(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kControl, {Entero("OpcionQsl")});
}

void AnadeCampoLibroPrincipal(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kControl, {Texto("LibroPrincipal", 10)});
}

void AnadeCamposPuebloSatelite(const QString& baseLibro) {
    AnadeConValores(
        baseLibro, false, kLibro,
        {Texto("Pueblo", 48), Texto("Satelite", 10), Texto("EntradaSat", 6), Texto("SalidaSat", 6)});
}

void AnadeCampoIndicativoPropio(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kLibro, {Texto("IndicativoPropio", 10)});
}

// Uses the list form of AnadeCamposQueFalten so that the three tables change in one transaction.
// Were Minutos to reach LibroRidedir but not the two station tables, copies made by position would
// no longer line up. If one of the tables is missing, the step fails and none of them gets the
// field.
void AnadeCampoMinutos(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, true);
    const FieldDef minutos = Entero("Minutos");
    AnadeCamposQueFalten(*base, {{kLibro, minutos},
                                 {QStringLiteral("IndicativosPropios"), minutos},
                                 {QStringLiteral("EstacionBase"), minutos}});
}

void AnadeCampoQslViaRecibida(const QString& baseLibro) {
    AnadeConValores(baseLibro, true, kLibro, {Texto("QSLViaRecibida", 1)});
}

void AnadeCamposDiplomas2y3(const QString& baseLibro) {
    QVector<FieldDef> campos;
    // The number is the outer loop so that each diploma's three fields stand together: Diploma2,
    // LiteralRecibido2, NombreRef2, then the same for 3. Swapping the loops would give Diploma2,
    // Diploma3, LiteralRecibido2 and change the positions of the QSO record.
    for (int n : {2, 3})
        for (const char* nombre : {"Diploma", "LiteralRecibido", "NombreRef"})
            campos.append(CampoTexto(QString::fromLatin1(nombre) + QString::number(n), 32));
    AnadeConValores(baseLibro, false, kLibro, campos);
}

void AnadeCampoFrecuenciaLibro(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kLibro, {Texto("Frecuencia", 10)});
}

// EMAIL goes to the end of the table, so it lands after Minutos only if AnadeCampoMinutos has run
// before. The same holds for AmpliaIndicativosPropiosEmail below, which keeps the two station
// tables alike.
void AnadeCampoEmailEstacionBase(const QString& baseLibro) {
    AnadeConValores(baseLibro, true, QStringLiteral("EstacionBase"), {Texto("EMAIL", 64)});
}

void AmpliaIndicativosPropiosEmail(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, QStringLiteral("IndicativosPropios"), {Texto("EMAIL", 64)});
}

void AnadeCampoSalidaSat(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, QStringLiteral("Listados"),
                    {Texto("Satelite", 10), Texto("SalidaSat", 6)});
}

namespace {

// User modes desde..hasta with their first names "User<n>", then their report flags.
void AnadeModosUsuario(const QString& baseLibro, int desde, int hasta, int tamano) {
    // All the names come first and all the flags after them, not in pairs: for 5 to 10 that is
    // ModoUsuario5 to ModoUsuario10 and then RstUser5 to RstUser10, twelve columns.
    QVector<FieldDef> campos = Serie(QStringLiteral("ModoUsuario"), desde, hasta, FieldType::Text, tamano);
    campos += Serie(QStringLiteral("RstUser"), desde, hasta, FieldType::Boolean);
    QHash<QString, QVariant> nombres;
    // First names must fit `tamano`: the longest of the first batch, "User10", fills its Text(6)
    // exactly. The RstUser flags get no entry and so no first value.
    for (int n = desde; n <= hasta; ++n)
        nombres.insert(QStringLiteral("ModoUsuario%1").arg(n), QStringLiteral("User%1").arg(n));
    AnadeConValores(baseLibro, true, kBanda, campos, nombres);
}

}  // namespace

void AnadeModosUsuario5a10(const QString& baseLibro) {
    AnadeModosUsuario(baseLibro, 5, 10, 6);
}

void AnadeModosUsuario11a25(const QString& baseLibro) {
    AnadeModosUsuario(baseLibro, 11, 25, 12);
}

void AnadeBandasUsuario6a11(const QString& baseLibro) {
    // Matched by index with the series below: entry 0 belongs to BandaUsuario6 and entry 5 to
    // BandaUsuario11. The range and this array must grow together, or the loop reads past its end.
    // Captions are at most five characters, the size of the field.
    static const char* const kCaptions[] = {"5", "20", "70", "User2", "User3", "User4"};
    const QVector<FieldDef> campos = Serie(QStringLiteral("BandaUsuario"), 6, 11, FieldType::Text, 5);
    QHash<QString, QVariant> captions;
    for (int i = 0; i < campos.size(); ++i)
        captions.insert(campos[i].name, QString::fromLatin1(kCaptions[i]));
    AnadeConValores(baseLibro, true, kBanda, campos, captions);
}

// Looks at the first row alone. The "20" it searches for is the caption that
// AnadeBandasUsuario6a11 gives to BandaUsuario7, so it belongs after that step. A second run finds
// "User5" and changes nothing.
void CorrigeBandaUsuario7(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    // Declared after `base`, so the recordset is released before the database closes.
    auto banda = base->openRecordset(kBanda, db::RecordsetType::Table);
    if (banda->eof())
        throw db::DbError(db::DbErrorCode::NoCurrentRecord, QStringLiteral("La tabla Banda no tiene filas"));
    const QVariant valor = banda->value(QStringLiteral("BandaUsuario7"));
    // The type is tested as well as the text, because a number 20 would also turn into "20"
    // through toString. A field without a value fails the comparison and is left as it is.
    if (valor.typeId() != QMetaType::QString || valor.toString() != QStringLiteral("20")) return;
    banda->edit();
    banda->setValue(QStringLiteral("BandaUsuario7"), QStringLiteral("User5"));
    banda->update();
}

// Opens the index, with one retry, and leaves the field list to the overload below, so that both
// ways in add the same columns in the same order.
void AnadeCamposLibrosRidedir() {
    BaseDeUnPaso indice(QString::fromLatin1(kBaseLibrosRidedir), true);
    AnadeCamposLibrosRidedir(*indice);
}

void AnadeCamposLibrosRidedir(db::Database& indice) {
    AnadeConValores(indice, QStringLiteral("LibrosRidedir"), {Entero("Minutos"), Texto("EMAIL", 64)});
}

void AnadeCampoNoEnviarQslActivacion() {
    // Has to come before the next call, which opens the file and would fail if the program folder
    // lacked it.
    InstalaFicheroDistribuido(QString::fromLatin1(kBaseEstaciones));
    AnadeConValores(QString::fromLatin1(kBaseEstaciones), false, QStringLiteral("Estaciones"),
                    {SiNo("NoEnviarQslActivacion")});
}

}  // namespace bv::schema
