/*
 * Tests ValidaQso, which checks the boxes of a QSO, rewrites some of them in the form to be
 * stored, and on a fault returns false with the number of the box to blame. The fixture builds a
 * QSO that passes, plus a logbook with an extra own callsign and a small awards database, both
 * reached by the paths in entorno. Each test changes a few columns with Pon, calls Valida and
 * inspects the result, the values and the message boxes recorded by BoxScript. Since validation
 * changes the values in place, a test with several cases goes back to a saved copy before the next
 * one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "VentanaQsoPrueba.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/ReferenciasDiploma.h"
#include "qso/nucleo/ValidaQso.h"
#include "support/TempFolder.h"

using namespace bv;
using namespace bv::qso;
using ui::BoxScript;
using ui::Icon;

namespace {

const QString kEspacio = QStringLiteral("\r\n\r\n");

// Ends every line with a blank line, the last one included: two lines a and b give a, kEspacio, b,
// kEspacio. The messages are compared exactly, so the trailing breaks count.
QString Espaciado(std::initializer_list<const char*> lineas) {
    QString t;
    for (const char* l : lineas) t += QString::fromUtf8(l) + kEspacio;
    return t;
}

// The logbook with its own callsigns and the awards database of the tests.
class ValidacionQso : public ::testing::Test {
protected:
    void SetUp() override {
        entorno.IndicativoEstacionBase = QStringLiteral("EA4ZZZ");
        entorno.BaseLibro = carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
        entorno.BaseDiplomas = carpeta.file(QStringLiteral("DiplomasDeEA4ZZZ.Mdb"));
        {
            // The inner block drops this handle before any test runs; validation gets only the
            // path and opens the file for itself.
            auto libro = db::Database::create(entorno.BaseLibro);
            libro->createTable({QStringLiteral("IndicativosPropios"),
                                {db::FieldDef::text(QStringLiteral("Indicativo"), 24)},
                                {}});
            // AM4Z is accepted because of this row, whereas EA4ZZZ is accepted as the base
            // station's callsign and is not in the table.
            libro->execute(QStringLiteral("INSERT INTO IndicativosPropios (Indicativo) VALUES ('AM4Z')"));
        }
        {
            auto diplomas = db::Database::create(entorno.BaseDiplomas);
            diplomas->createTable(
                {QStringLiteral("Diploma"),
                 {db::FieldDef::of(QStringLiteral("NumeroDiploma"), db::FieldType::Long),
                  db::FieldDef::text(QStringLiteral("Diploma"), 50),
                  db::FieldDef::text(QStringLiteral("ReferenciaTipo"), 16),
                  db::FieldDef::of(QStringLiteral("NoRequiereEntidad"), db::FieldType::Boolean)},
                 {}});
            diplomas->createTable({QStringLiteral("RefValidas"),
                                   {db::FieldDef::of(QStringLiteral("NumeroDiploma"), db::FieldType::Long),
                                    db::FieldDef::text(QStringLiteral("Referencia"), 32),
                                    db::FieldDef::text(QStringLiteral("Entidad"), 12)},
                                   {}});
            // ReferenciaTipo is the prefix with its hyphen, and RefValidas holds what follows it:
            // DME-28079 is looked up as 28079 under award 1. Only DIE has NoRequiereEntidad set,
            // so its references pass without an entity name.
            diplomas->execute(
                QStringLiteral("INSERT INTO Diploma VALUES (1, 'DME', 'DME-', 0), (2, 'DIE', 'DIE-', 1), "
                               "(3, 'VGE', 'VGE-', 0)"));
            // Covers a listed reference with an entity, a listed one whose entity is empty, and
            // one with an accented name. DIE has no rows, so none of its references are ever
            // found.
            diplomas->execute(
                QStringLiteral("INSERT INTO RefValidas VALUES (1, '28079', 'Madrid'), (1, '28001', ''), "
                               "(3, 'X1', 'Vértice uno')"));
        }
        // A valid QSO as the boxes give it.
        v[col::Base] = QStringLiteral("FIJA");
        v[col::FechaQso] = QStringLiteral("05-03-2024");
        // Digits without a colon, as typed; validation turns this into 12:30.
        v[col::HoraQso] = QStringLiteral("1230");
        v[col::Indicativo] = QStringLiteral("EA4ABC/P");
        v[col::Banda] = QStringLiteral("14");
        v[col::Modo] = QStringLiteral("SSB");
        v[col::PideQsl] = QStringLiteral("SB");
        v[col::QsoVia] = QStringLiteral("");
        v[col::IndicativoPropio] = QStringLiteral("EA4ZZZ");
        // Frequencies are in kHz while bands are named in MHz, so 14200 belongs to band 14.
        v[col::Frecuencia] = QStringLiteral("14200");
        // These columns are set to empty text. FechaReciboQsl is not among them and is never
        // filled here, which the case of a received QSL without a date relies on.
        for (int col : {col::Concurso, col::LiteralRecibido, col::Notas, col::Diploma2, col::LiteralRecibido2,
                        col::NombreRef2, col::Diploma3, col::LiteralRecibido3, col::NombreRef3,
                        col::Duplicado, col::QSLViaRecibida, col::SalidaSat, col::Satelite})
            v[col] = QStringLiteral("");
    }

    // Clears the outputs first, so a box number or award number left by an earlier call cannot
    // pass for a result of this one. The values in v are not restored; that is up to the test.
    bool Valida(AvisoQso* aviso = nullptr) {
        numeros = {};
        caja = -1;
        return ValidaQso(v, caja, ventana, entorno, numeros, aviso);
    }

    test::TempFolder carpeta;
    EntornoQso entorno;
    test::VentanaQsoPrueba ventana;
    ValoresQso v;
    int caja = -1;
    // One award number for each of the three awards a QSO can carry.
    std::array<qint32, 3> numeros{};
};

// One refusal: cambia spoils the valid QSO, and the other fields are the expected box, text, title
// and icon. The rows are filled by position, so a change in the field order must be made in every
// row too. nombre serves only to identify a failing row.
struct Regla {
    const char* nombre;
    std::function<void(ValoresQso&)> cambia;
    int caja;
    QString mensaje;
    const char* titulo;
    Icon icono;
};

// donde is the caption of the box where the entity belongs, Notas for award 1 and Nombre
// Referencia 2 for award 2. Chained arg() calls fill the lowest marker first, so donde takes %1
// and k takes %2; donde must not contain a marker itself.
QString FaltaEntidad(const char* donde, int k) {
    return QStringLiteral(
               "Debe de introducir en '%1' el nombre de la Entidad correspondiente a la Referencia del "
               "DIPLOMA %2.")
               .arg(QString::fromUtf8(donde))
               .arg(k) +
           kEspacio +
           QStringLiteral(
               "Si este diploma no requiere introducir el nombre de la entidad vaya a la CONFIGURACIÓN "
               "DE REFERENCIAS del diploma y modifíquelo activando la opción 'No requiere nombre de la "
               "Entidad con la Referencia'");
}

// The single arg() fills both %1 markers and applies only to the first literal. The list of three
// awards that follows is the same for every k.
QString EntidadSinReferencia(int k) {
    return QStringLiteral(
               "Ha introducido un nombre de entidad en 'Nombre Referencia %1' sin Diploma %1 definido.")
               .arg(k) +
           kEspacio +
           QStringLiteral(
               "Se recuerda que el nombre de las Entidades correspondientes a una Referencia son:\r\n") +
           QStringLiteral(
               ".-a) Para el Diploma 1 el nombre de la entidad ha de introducirse en 'Notas'.\r\n") +
           QStringLiteral(
               ".-b) Para el Diploma 2 el nombre de la entidad ha de introducirse en 'Nombre Referencia "
               "2'.\r\n") +
           QStringLiteral(
               ".-c) Para el Diploma 3 el nombre de la entidad ha de introducirse en 'Nombre Referencia "
               "3'.\r\n");
}

// Overwrites only the columns given and leaves the rest of the QSO as it was. Texts are read as
// UTF-8.
void Pon(ValoresQso& v, std::initializer_list<std::pair<int, const char*>> valores) {
    for (const auto& [c, t] : valores) v[c] = QString::fromUtf8(t);
}

const QString kBlanco = QStringLiteral("Este dato no se puede dejar en blanco");
const QString kHora = QStringLiteral(
    "Error en formato de la hora.- Formato admitido: hh:mm. Hora igual o menor que 23 y "
    "minutos igual o menor que 59");
const QString kListaEnvio = Espaciado(
    {"Solo se permite el valor en blanco o:", "S ---> (QSL solicitada o se envía QSL)",
     "D ---> (QSL vía DIRECTA)", "B ---> (QSL vía BUREAU-ASOCIACIÓN)", "E ---> (QSL vía E-QSL)",
     "L ---> (QSL vía LOTW)", "Q ---> (QSL vía QDure)", "N ---> (La estación contactada NO QUIERE QSL)"});
// Expected both for N next to another letter and for N given twice.
const QString kIncongruencia =
    Espaciado({"Se ha detectado una incongruencia:",
               "Se marca que NO SE ENVIA QSL y a la vez se marca que se va a enviar por otra vía.",
               "Elimine la N o elimine el envío de QSL por otras vías."});
// Lacks the S and N of the sending list. The letters here are followed by two spaces and not one,
// which matters in an exact comparison.
const QString kListaRecibo =
    Espaciado({"Solo se permite el valor en blanco o:", "D  ---> (QSL CONFIRMADA vía DIRECTA)",
               "B  ---> (QSL CONFIRMADA vía BUREAU-ASOCIACIÓN)", "E  ---> (QSL CONFIRMADA vía E-QSL)",
               "L  ---> (QSL CONFIRMADA vía LOTW)", "Q  ---> (QSL CONFIRMADA por QDure)"});
const QString kMismoDiploma =
    QStringLiteral("En un mismo contacto no se pueden dar 2 REFERENCIAS para el mismo DIPLOMA");
// The leading space is part of the expected text.
const QString kBase = QStringLiteral(
    " Para ESTACION BASE solo se admiten los valores: Fija, /P, /M, /MM, /MA. /QRP o "
    "/prefijo como /EA4, F3/, CT1/, etc ");

}  // namespace

TEST_F(ValidacionQso, CadaReglaConSuMensajeYSuCaja) {
    // Every row starts from the same valid QSO, so rows can be added or moved freely. Where a row
    // breaks two rules at once, its expected message also fixes which check comes first.
    const Regla reglas[] = {
        {"propio en blanco",
         [](ValoresQso& v) {
             // Spaces alone count as blank, and this is reported rather than a callsign that is
             // not listed.
             Pon(v, {{col::IndicativoPropio, "   "}});
         },
         38, kBlanco, "Indicativo en USO", Icon::Question},
        {"propio no listado",
         [](ValoresQso& v) {
             Pon(v, {{col::IndicativoPropio, "EA4YYY"}});
         },
         38, QStringLiteral("El Indicativo propio en uso no es válido"), "INDICATIVO", Icon::Question},
        {"indicativo de 25",
         [](ValoresQso& v) {
             // EA4 plus the 22 letters A to V makes 25 characters, one over the limit.
             Pon(v, {{col::Indicativo, "EA4ABCDEFGHIJKLMNOPQRSTUV"}});
         },
         4, QStringLiteral("El Indicativo no puede tener mas de 24 caracteres"), "INDICATIVO",
         Icon::Question},
        {"indicativo en blanco",
         [](ValoresQso& v) {
             Pon(v, {{col::Indicativo, "  "}});
         },
         4, kBlanco, "INDICATIVO", Icon::Question},
        {"barra de 11",
         [](ValoresQso& v) {
             // The bar may stand before the callsign, and its slash counts: ABCDEFGHIJ/ is 11
             // characters. The whole text is 17 long, so the limit of 24 is not what stops it.
             Pon(v, {{col::Indicativo, "ABCDEFGHIJ/EA4ABC"}});
         },
         4, QStringLiteral("La Barra del Indicativo no puede tener mas de 10 caracteres"), "INDICATIVO",
         Icon::Question},
        {"fecha en blanco",
         [](ValoresQso& v) {
             Pon(v, {{col::FechaQso, ""}});
         },
         2, kBlanco, "FECHA DEL QSO", Icon::Question},
        {"hora en blanco",
         [](ValoresQso& v) {
             Pon(v, {{col::HoraQso, " "}});
         },
         3, kBlanco, "HORA DEL QSO", Icon::Question},
        {"hora 24:00",
         [](ValoresQso& v) {
             Pon(v, {{col::HoraQso, "2400"}});
         },
         3, kHora, "VERIFICAR HORA", Icon::Information},
        {"envio X",
         [](ValoresQso& v) {
             // S is allowed, so the refusal comes from the second letter: each letter is checked,
             // not just the first.
             Pon(v, {{col::PideQsl, "SX"}});
         },
         13, kListaEnvio, "VERIFICAR ENVIO QSL", Icon::Warning},
        {"envio N con S",
         [](ValoresQso& v) {
             Pon(v, {{col::PideQsl, "NS"}});
         },
         13, kIncongruencia, "VERIFICAR ENVIO QSL", Icon::Warning},
        {"envio N dos veces",
         [](ValoresQso& v) {
             // A repeated N gets the incongruity message and not the one for duplicates, so N is
             // tested against its company first.
             Pon(v, {{col::PideQsl, "NN"}});
         },
         13, kIncongruencia, "VERIFICAR ENVIO QSL", Icon::Warning},
        {"envio S dos veces",
         [](ValoresQso& v) {
             // The two S are not adjacent; a comparison of neighbouring letters would miss them.
             Pon(v, {{col::PideQsl, "SDS"}});
         },
         13, Espaciado({"Hay una vía de envío de QSL duplicada"}), "VERIFICAR ENVIO QSL", Icon::Warning},
        {"recibida sin fecha",
         [](ValoresQso& v) {
             // X is not an allowed letter either, but the missing date is reported first.
             Pon(v, {{col::QSLViaRecibida, "X"}});
         },
         39, Espaciado({"SIN FECHA de RECIBO de QSL es improcedente marcar la VÍA de recepción."}),
         "VERIFICAR ENVIO QSL", Icon::Warning},
        {"recibida S",
         [](ValoresQso& v) {
             // The date is filled in to get past the previous rule; S is valid for sending only.
             Pon(v, {{col::QSLViaRecibida, "S"}, {col::FechaReciboQsl, "01-04-2024"}});
         },
         39, kListaRecibo, "VERIFICAR CONFIRMACIÓN QSL", Icon::Warning},
        {"recibida B dos veces",
         [](ValoresQso& v) {
             Pon(v, {{col::QSLViaRecibida, "BEB"}, {col::FechaReciboQsl, "01-04-2024"}});
         },
         39, Espaciado({"Hay una vía de envío de QSL duplicada"}), "VERIFICAR CONFIRMACIÓN QSL",
         Icon::Warning},
        {"banda sin boton",
         [](ValoresQso& v) {
             Pon(v, {{col::Banda, "2"}});
         },
         9, QStringLiteral("Banda no existente o no definida"), "ERROR EN BANDA", Icon::Information},
        {"frecuencia con letras",
         [](ValoresQso& v) {
             Pon(v, {{col::Frecuencia, "14.2x"}});
         },
         46, QStringLiteral("La frecuencia debe ser NUMÉRICA"), "ERROR EN FRECUENCIA", Icon::Information},
        {"7301 en 7",
         [](ValoresQso& v) {
             // One kHz above the upper edge; 7300 itself is accepted in ViasYBandas.
             Pon(v, {{col::Banda, "7"}, {col::Frecuencia, "7301"}});
         },
         46, QStringLiteral("La frecuencia no se corresponde con la banda"), "ERROR EN FRECUENCIA",
         Icon::Information},
        {"14025 en 3.5",
         [](ValoresQso& v) {
             Pon(v, {{col::Banda, "3.5"}, {col::Frecuencia, "14025"}});
         },
         46, QStringLiteral("La frecuencia no se corresponde con la banda"), "ERROR EN FRECUENCIA",
         Icon::Information},
        {"2 m en 1296",
         [](ValoresQso& v) {
             Pon(v, {{col::Banda, "1296"}, {col::Frecuencia, "144300"}});
         },
         46, QStringLiteral("La frecuencia no se corresponde con la banda"), "ERROR EN FRECUENCIA",
         Icon::Information},
        {"frecuencia enorme",
         [](ValoresQso& v) {
             // Does not fit in 32 bits, whose signed maximum is 2147483647. It must still be
             // refused as out of band, not wrap round to some other number or count as
             // non-numeric.
             Pon(v, {{col::Frecuencia, "99999999999"}});
         },
         46, QStringLiteral("La frecuencia no se corresponde con la banda"), "ERROR EN FRECUENCIA",
         Icon::Information},
        {"modo sin boton",
         [](ValoresQso& v) {
             Pon(v, {{col::Modo, "XX"}});
         },
         10, QStringLiteral("Modo no existente o no definido"), "ERROR EN MODO", Icon::Information},
        {"diploma 3 sin 2",
         [](ValoresQso& v) {
             // Awards 1 and 2 are both empty. The box blamed is 16, that of award 1, where filling
             // in has to start.
             Pon(v, {{col::Diploma3, "VGE"}, {col::LiteralRecibido3, "VGE-X1"}});
         },
         16, QStringLiteral("Debe de introducir los diplomas en orden de Diploma 1 a Diploma 3"),
         "ERROR en orden de diplomas", Icon::Critical},
        {"diploma 2 sin 1",
         [](ValoresQso& v) {
             Pon(v, {{col::Diploma2, "DIE"}, {col::LiteralRecibido2, "DIE-1"}});
         },
         16, QStringLiteral("Debe de introducir los diplomas en orden de Diploma 1 a Diploma 3"),
         "ERROR en orden de diplomas", Icon::Critical},
        {"diploma 2 sin referencia",
         [](ValoresQso& v) {
             // Award 1 is complete because DME-28079 brings its entity from the list, so the first
             // fault met is the missing reference of award 2.
             Pon(v, {{col::Concurso, "DME"}, {col::LiteralRecibido, "DME-28079"}, {col::Diploma2, "DIE"}});
         },
         41, QStringLiteral("Debe introducir la referencia para el Diploma 2"),
         "Error en la referencia del Diploma", Icon::Critical},
        {"diploma 3 sin referencia",
         [](ValoresQso& v) {
             // The spaces around VGE do not hide that an award is named. DIE-1 needs no entity, so
             // the check gets as far as award 3.
             Pon(v, {{col::Concurso, "DME"},
                     {col::LiteralRecibido, "DME-28079"},
                     {col::Diploma2, "DIE"},
                     {col::LiteralRecibido2, "DIE-1"},
                     {col::Diploma3, " VGE "}});
         },
         44, QStringLiteral("Debe introducir la referencia para el Diploma 3"),
         "Error en la referencia del Diploma", Icon::Critical},
        {"referencia 1 sin diploma",
         [](ValoresQso& v) {
             // An award name made of spaces counts as none.
             Pon(v, {{col::Concurso, "  "}, {col::LiteralRecibido, "DME-1"}});
         },
         16, QStringLiteral("Falta el nombre del Diploma 1"), "ERROR Nombre del Diploma", Icon::Critical},
        {"referencia 1 sin entidad",
         [](ValoresQso& v) {
             // 99999 is not listed, so no entity can be filled in, and DME requires one while
             // Notas is empty.
             Pon(v, {{col::Concurso, "DME"}, {col::LiteralRecibido, "DME-99999"}});
         },
         31, FaltaEntidad("Notas", 1), "ERROR en Duplicado", Icon::Critical},
        {"referencia 1 listada sin entidad",
         [](ValoresQso& v) {
             // 28001 is listed with an empty entity. The listed value wins over the typed x, so
             // the entity ends up missing even though Notas had text.
             Pon(v, {{col::Concurso, "DME"}, {col::LiteralRecibido, "DME-28001"}, {col::Notas, "x"}});
         },
         31, FaltaEntidad("Notas", 1), "ERROR en Duplicado", Icon::Critical},
        {"referencia 2 sin entidad",
         [](ValoresQso& v) {
             // DIE-5 passes without an entity, which lets the check reach VGE-Z9: not listed, and
             // of an award that needs the name.
             Pon(v, {{col::Concurso, "DIE"},
                     {col::LiteralRecibido, "DIE-5"},
                     {col::Diploma2, "VGE"},
                     {col::LiteralRecibido2, "VGE-Z9"}});
         },
         42, FaltaEntidad("Nombre Referencia 2", 2), "ERROR en Duplicado", Icon::Critical},
        {"referencias 1 y 2 del mismo diploma",
         [](ValoresQso& v) {
             // DME-28080 is not listed, so NombreRef2 is filled in to keep the missing-entity rule
             // from firing before the one under test.
             Pon(v, {{col::Concurso, "DME"},
                     {col::LiteralRecibido, "DME-28079"},
                     {col::Diploma2, "DME"},
                     {col::LiteralRecibido2, "DME-28080"},
                     {col::NombreRef2, "Otra"}});
         },
         41, kMismoDiploma, "ERROR en Duplicado", Icon::Critical},
        {"referencias 1 y 3 del mismo diploma",
         [](ValoresQso& v) {
             // When two references clash, the box of the later one is blamed: 44 here, 41 for
             // awards 1 and 2.
             Pon(v, {{col::Concurso, "DME"},
                     {col::LiteralRecibido, "DME-28079"},
                     {col::Diploma2, "DIE"},
                     {col::LiteralRecibido2, "DIE-1"},
                     {col::Diploma3, "DME"},
                     {col::LiteralRecibido3, "DME-28079"}});
         },
         44, kMismoDiploma, "ERROR en Duplicado", Icon::Critical},
        {"referencias 2 y 3 del mismo diploma",
         [](ValoresQso& v) {
             Pon(v, {{col::Concurso, "DME"},
                     {col::LiteralRecibido, "DME-28079"},
                     {col::Diploma2, "DIE"},
                     {col::LiteralRecibido2, "DIE-1"},
                     {col::Diploma3, "DIE"},
                     {col::LiteralRecibido3, "DIE-2"}});
         },
         44, kMismoDiploma, "ERROR en Duplicado", Icon::Critical},
        {"entidad 2 sin referencia",
         [](ValoresQso& v) {
             Pon(v, {{col::NombreRef2, "Algo"}});
         },
         42, EntidadSinReferencia(2), "ERROR EN NOMBRE DE REFERENCIA", Icon::Critical},
        {"entidad 2 con referencia sin guion",
         [](ValoresQso& v) {
             // LIBRE is not in the awards table and 123 has no hyphen, so the text does not count
             // as a reference and the entity name is left without one.
             Pon(v, {{col::Concurso, "DME"},
                     {col::LiteralRecibido, "DME-28079"},
                     {col::Diploma2, "LIBRE"},
                     {col::LiteralRecibido2, "123"},
                     {col::NombreRef2, "Algo"}});
         },
         42, EntidadSinReferencia(2), "ERROR EN NOMBRE DE REFERENCIA", Icon::Critical},
        {"entidad 3 sin referencia",
         [](ValoresQso& v) {
             Pon(v, {{col::NombreRef3, "Algo"}});
         },
         45, EntidadSinReferencia(3), "ERROR EN NOMBRE DE REFERENCIA", Icon::Critical},
        {"duplicado d",
         [](ValoresQso& v) {
             // Only the capital letter is accepted.
             Pon(v, {{col::Duplicado, "d"}});
         },
         27, QStringLiteral("Solo se admite la letra D o nada"), "ERROR en Duplicado", Icon::Critical},
        {"via N con salida sin boton",
         [](ValoresQso& v) {
             // A typed N has its output band checked; an empty via that becomes N does not, as
             // ViasYBandas shows.
             Pon(v, {{col::QsoVia, "N"}, {col::SalidaSat, "2"}});
         },
         37, QStringLiteral("Banda de salida no existente o no definida"), "ERROR EN BANDA DE SALIDA",
         Icon::Information},
        {"satelite con salida sin boton",
         [](ValoresQso& v) {
             // The satellite name is empty as well, but the output band is checked first.
             Pon(v, {{col::QsoVia, "SAT"}, {col::SalidaSat, "X"}});
         },
         37, QStringLiteral("Banda de salida no existente o no definida"), "ERROR EN BANDA DE SALIDA",
         Icon::Information},
        {"satelite sin nombre",
         [](ValoresQso& v) {
             // 432 has a band button, so the check moves on to the name.
             Pon(v, {{col::QsoVia, "SAT"}, {col::SalidaSat, "432"}});
         },
         35, QStringLiteral("Falta el nombre del SATÉLITE"), "ERROR SATÉLITE", Icon::Information},
        {"base Fija",
         [](ValoresQso& v) {
             // The comparison is case-sensitive: FIJA, as in the valid QSO, passes.
             Pon(v, {{col::Base, "Fija"}});
         },
         1, kBase, "ERROR EN ESTACION BASE", Icon::Information},
        {"base vacia",
         [](ValoresQso& v) {
             Pon(v, {{col::Base, ""}});
         },
         1, kBase, "ERROR EN ESTACION BASE", Icon::Information},
    };
    // Needed because a call rewrites v even when it ends in a refusal: after one run the callsign
    // has already lost its /P.
    const ValoresQso correcto = v;
    for (const Regla& r : reglas) {
        SCOPED_TRACE(r.nombre);
        v = correcto;
        r.cambia(v);
        // Made anew for each row, so the boxes counted below belong to this row alone.
        BoxScript script;
        AvisoQso aviso;
        EXPECT_FALSE(Valida(&aviso));
        EXPECT_EQ(caja, r.caja);
        EXPECT_EQ(aviso.Mensaje, r.mensaje);
        EXPECT_EQ(aviso.Titulo, QString::fromUtf8(r.titulo));
        EXPECT_EQ(aviso.Icono, r.icono);
        // Exactly one message box, and it is the one reported.
        QVector<ui::RecordedBox> mensajes;
        for (const auto& b : script.boxes())
            if (b.kind == ui::RecordedBox::Kind::Message) mensajes << b;
        // Must be an ASSERT, since the lines below read element 0. A failure here ends the whole
        // test, and the remaining rows are not run.
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_EQ(mensajes[0].text, r.mensaje);
        EXPECT_EQ(mensajes[0].title, QString::fromUtf8(r.titulo));
        EXPECT_EQ(mensajes[0].icon, r.icono);
        EXPECT_EQ(mensajes[0].buttons, ui::Buttons::Ok);
    }
}

TEST_F(ValidacionQso, UnQsoCorrectoQuedaComoSeGuarda) {
    BoxScript script;
    // Adds two variations that must still pass: a sending box with only spaces, and the own
    // callsign taken from the logbook table.
    Pon(v, {{col::PideQsl, "   "}, {col::IndicativoPropio, "AM4Z"}});
    ASSERT_TRUE(Valida());
    EXPECT_TRUE(script.boxes().isEmpty());
    // EA4ABC/P is split into callsign and bar, the slash staying with the bar. In the same call
    // the hour gains its colon, the empty via becomes N and the spaces in PideQsl are dropped.
    EXPECT_EQ(v[col::Indicativo].toString(), "EA4ABC");
    EXPECT_EQ(v[col::Barra].toString(), "/P");
    EXPECT_EQ(v[col::HoraQso].toString(), "12:30");
    EXPECT_EQ(v[col::QsoVia].toString(), "N");
    EXPECT_EQ(v[col::PideQsl].toString(), "");
    // Zero stands for an award that is not given.
    EXPECT_EQ(numeros, (std::array<qint32, 3>{0, 0, 0}));
}

TEST_F(ValidacionQso, LaHoraRehusadaSinMensajeNoMuestraNada) {
    BoxScript script;
    // A point as separator is refused without a message, unlike 2400, so the return value and the
    // box number are the only signs of the fault.
    Pon(v, {{col::HoraQso, "09.30"}});
    EXPECT_FALSE(Valida());
    EXPECT_EQ(caja, 3);
    EXPECT_TRUE(script.boxes().isEmpty());
    // The slots changed before the fault stay changed.
    EXPECT_EQ(v[col::Indicativo].toString(), "EA4ABC");
}

TEST_F(ValidacionQso, ReferenciasConocidasTraenSuEntidad) {
    BoxScript script;
    // Three awards at once: a listed reference with the entity typed in lower case, an unlisted
    // one whose award needs no entity, and a listed one with the name left empty.
    Pon(v, {{col::Concurso, "DME"},
            {col::LiteralRecibido, "DME-28079"},
            {col::Notas, "madrid"},
            {col::Diploma2, "DIE"},
            {col::LiteralRecibido2, "DIE-5"},
            {col::Diploma3, "VGE"},
            {col::LiteralRecibido3, "VGE-X1"}});
    ASSERT_TRUE(Valida());
    // The spelling of the list replaces the typed madrid.
    EXPECT_EQ(v[col::Notas].toString(), "Madrid");
    EXPECT_EQ(v[col::NombreRef2].toString(), "");
    EXPECT_EQ(v[col::NombreRef3].toString(), "Vértice uno");
    // The size is NumeroDiploma. The two references found in RefValidas give a negative number, -1
    // and -3, while the unlisted DIE-5 gives a positive 2.
    EXPECT_EQ(numeros, (std::array<qint32, 3>{-1, 2, -3}));
}

TEST_F(ValidacionQso, ViasYBandas) {
    BoxScript script;
    const ValoresQso correcto = v;
    // An empty via becomes N without the output-band test.
    Pon(v, {{col::SalidaSat, "X"}});
    EXPECT_TRUE(Valida());
    EXPECT_EQ(v[col::QsoVia].toString(), "N");
    // A satellite QSO takes its band as the uplink.
    v = correcto;
    // All that a satellite QSO needs: a frequency within its band, an output band with a button
    // and a name. EntradaSat is not typed; it is filled from Banda.
    Pon(v, {{col::QsoVia, "SAT"},
            {col::Banda, "144"},
            {col::Frecuencia, "145900"},
            {col::SalidaSat, "432"},
            {col::Satelite, "AO-7"}});
    EXPECT_TRUE(Valida());
    EXPECT_EQ(v[col::EntradaSat].toString(), "144");
    // Other vias need nothing more.
    v = correcto;
    Pon(v, {{col::QsoVia, "EME"}, {col::SalidaSat, "X"}});
    EXPECT_TRUE(Valida());
    // Band edges, and bands without limits.
    for (const auto& [banda, frecuencia] : std::initializer_list<std::pair<const char*, const char*>>{
             {"7", "7300"}, {"7", "7000"}, {"3.5", "3799,6"}, {"14", ""}, {"2300", "14025"}}) {
        // Both edges of band 7, 7000 and 7300, are inside. 3799,6 shows that a decimal comma is
        // accepted, and an empty frequency is not tested at all. 14025 passes in 2300 because that
        // band has no limits.
        SCOPED_TRACE(std::string(banda) + " " + frecuencia);
        v = correcto;
        // Without a button of this caption the 2300 case would be refused as an unknown band
        // before its frequency mattered.
        ventana.PonTituloBanda(19, QStringLiteral("2300"));
        Pon(v, {{col::Banda, banda}, {col::Frecuencia, frecuencia}});
        EXPECT_TRUE(Valida());
    }
    // An empty band passes only while a band button has an empty caption.
    v = correcto;
    Pon(v, {{col::Banda, ""}, {col::Frecuencia, ""}});
    EXPECT_TRUE(Valida());
    // Gives each empty button a caption made of B and its index, so that an empty band no longer
    // matches any. The same QSO that has just passed must now fail at box 9.
    for (int i = 0; i < kBotonesBanda; ++i)
        if (ventana.TituloBanda(i).isEmpty()) ventana.PonTituloBanda(i, QStringLiteral("B%1").arg(i));
    v = correcto;
    Pon(v, {{col::Banda, ""}, {col::Frecuencia, ""}});
    EXPECT_FALSE(Valida());
    EXPECT_EQ(caja, 9);
    // Accepted situations of the own station.
    for (const char* base : {"/P/QRP", "/EA4", "F3/", "/MM"}) {
        // Only empty captions were replaced above, so band 14 of the valid QSO still finds its
        // button. The cases cover two suffixes together, a prefix after the slash, a prefix before
        // it and a plain suffix.
        v = correcto;
        Pon(v, {{col::Base, base}});
        EXPECT_TRUE(Valida()) << base;
    }
}
