/*
 * Creates and extends the settings tables for digital modes and band CQ memories in the logbook
 * database, and the keyer table in the contests database. The Campos functions give the columns of
 * a new table in order; the public steps create a table from such a list or append later columns
 * to it. A step takes a path and opens the database itself, except InsertaDatosMemoriasDigitales,
 * which works on the one its caller has open so that its row joins the caller's transaction. Steps
 * test for the table, field or row first, so running them again changes nothing.
 */
#include "schema/PasosDigitales.h"

#include "schema/PasosInternos.h"

namespace bv::schema {

using db::Database;
using db::FieldDef;
using db::FieldType;
using interno::Serie;

namespace {

// The queries below spell the table names out in their SQL, so a changed constant needs the same
// change there. BandaCq is both a table and the column that holds its band.
const QString kDigital = QStringLiteral("ConfiguracionDigital");
const QString kBandaCq = QStringLiteral("BandaCq");
const QString kCw = QStringLiteral("ConfiguracionCw");

FieldDef De(const char* nombre, FieldType tipo) {
    return Campo(QString::fromLatin1(nombre), tipo);
}

// Serie includes both bounds, so the list has 6 + 3 x 11 + 3 = 42 fields. A field added here
// reaches new tables only; a logbook that already has the table needs a step of its own.
QVector<FieldDef> CamposDigitales() {
    QVector<FieldDef> campos{De("NumeroOrden", FieldType::Long), De("PuertoDig", FieldType::Integer),
                             De("DtrDig", FieldType::Boolean),   De("RtsDig", FieldType::Boolean),
                             De("Ppm", FieldType::Integer),      De("FwDig", FieldType::Boolean)};
    campos += Serie(QStringLiteral("Nombre"), 1, 11, FieldType::Text, 10);
    campos += Serie(QStringLiteral("Mem"), 1, 11, FieldType::Memo);
    campos += Serie(QStringLiteral("Info"), 1, 11, FieldType::Text, 100);
    campos += {De("RepetirDig", FieldType::Boolean), De("SegundosDig", FieldType::Integer),
               De("NumAbreviadaDig", FieldType::Boolean)};
    return campos;
}

// The starting content of one memory. The strings are UTF-8 (some have accents) and must fit their
// columns: nombre Text(10), info Text(100); texto goes to a Memo.
struct Memoria {
    const char* nombre;
    const char* texto;
    const char* info;
};

// Set 1 as a new table receives it. Lines end in CR LF, the last one too.
const Memoria kMemorias[11] = {
    {"CQ CQ", "CQ CQ CQ DE $MiQra $MiQra K",
     "Hace llamada general. Esta memoria se puede programar para repetir cada X segundos"},
    {"MiEstac.", "$SuQra DE $MiQra $MiNombre $MiQth $MiEquipo\r\n$SuQra de $MiQra PSE K\r\n",
     "Envia las condiciones de mi estación"},
    {"MyEstac.",
     "$SuQra DE $MiQra\r\n My NAME IS xxxxxxxx\r\n My QTH IS xxxxxxxx (SPAIN)\r\n My RIG IS xxxxxxxx \r\n"
     " My ANTENNA IS xxxxxxxx \r\n$SuQra de $MiQra PSE K\r\n",
     "Envia las condiciones de mi estación en INGLES. Debera sustituir por sus datos reales"},
    {"TU", "TU $MiQra", "Acuse de recibo"},
    {"Mem 4", "", ""},
    {"Mem 5", "", ""},
    {"Mem 6", "", ""},
    {"Mem 7", "", ""},
    {"Mem 8", "", ""},
    {"Mem 9", "", ""},
    {"Mem A", "", ""},
};

// The list as first created. CATDig, TarjetaSonido and WavCq1 to WavCq5 stay out of it because
// later steps append them.
QVector<FieldDef> CamposBandaCq() {
    return {CampoTexto(QStringLiteral("BandaCq"), 6), De("PuertoCq", FieldType::Integer),
            De("RtsCq", FieldType::Boolean),          De("RepetirCq", FieldType::Boolean),
            De("SegundosCq", FieldType::Integer),     CampoTexto(QStringLiteral("WavCq"), 64)};
}

// The series have different bounds: Nombre 0 to 8 (9 fields), Mem 0 to 11 (12) and Info 1 to 8
// (8). With the 6 + 2 + 6 single fields that makes 43.
QVector<FieldDef> CamposCw() {
    QVector<FieldDef> campos{De("NumeroOrden", FieldType::Long), De("Puerto", FieldType::Integer),
                             De("DtrCw", FieldType::Boolean),    De("RtsCw", FieldType::Boolean),
                             De("Ppm", FieldType::Integer),      De("Fw", FieldType::Boolean)};
    campos += Serie(QStringLiteral("Nombre"), 0, 8, FieldType::Text, 10);
    campos += Serie(QStringLiteral("Mem"), 0, 11, FieldType::Text, 80);
    campos += {De("Repetir", FieldType::Boolean), De("Segundos", FieldType::Integer)};
    campos += Serie(QStringLiteral("Info"), 1, 8, FieldType::Text, 40);
    campos += {De("PuertoCq", FieldType::Integer),      De("RtsCq", FieldType::Boolean),
               CampoTexto(QStringLiteral("WavCq"), 64), De("RepetirCq", FieldType::Boolean),
               De("SegundosCq", FieldType::Integer),    De("NumAbreviada", FieldType::Boolean)};
    return campos;
}

// Creates the table when missing, then appends the field when missing.
void AnadeConTabla(const QString& nombreBase, bool conReintento, const QString& tabla,
                   const QVector<FieldDef>& creacion, const FieldDef& campo) {
    BaseDeUnPaso base(nombreBase, conReintento);
    // One transaction for both, so a failed append does not leave a newly made table behind.
    // `campo` is not part of `creacion`: a table made just now gets it last, as an old one does,
    // e.g. CATDig as field 44 of ConfiguracionCw.
    EnUnaTransaccion(*base, [&] {
        interno::CreaTablaSiFalta(*base, tabla, creacion);
        AnadeCamposQueFalten(*base, tabla, {campo});
    });
}

}  // namespace

void CreaTablaMemoriasDigitales(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    // An existing table gets no default row here, even when it is empty.
    if (ExisteTabla(*base, kDigital)) return;
    EnUnaTransaccion(*base, [&] {
        CreaTabla(*base, kDigital, CamposDigitales());
        InsertaDatosMemoriasDigitales(*base);
    });
}

void InsertaDatosMemoriasDigitales(Database& baseLibro) {
    auto filas = baseLibro.openRecordset(QStringLiteral("Select * from ConfiguracionDigital"));
    // At the end right after opening means that there are no rows. Any row, whatever its
    // NumeroOrden, keeps the defaults out.
    if (!filas->eof()) return;
    filas->addNew();
    filas->setValue(QStringLiteral("NumeroOrden"), 1);
    filas->setValue(QStringLiteral("PuertoDig"), 0);
    filas->setValue(QStringLiteral("DtrDig"), true);
    filas->setValue(QStringLiteral("RtsDig"), false);
    filas->setValue(QStringLiteral("Ppm"), 24);
    filas->setValue(QStringLiteral("FwDig"), true);
    filas->setValue(QStringLiteral("RepetirDig"), false);
    filas->setValue(QStringLiteral("SegundosDig"), 3);
    // The array counts from 0 and the columns from 1: kMemorias[0] fills Nombre1, Mem1 and Info1,
    // and kMemorias[10] ("Mem A") fills Nombre11. The limit must match both the array and the
    // series in CamposDigitales.
    for (int i = 0; i < 11; ++i) {
        const QString n = QString::number(i + 1);
        filas->setValue(QStringLiteral("Nombre") + n, QString::fromUtf8(kMemorias[i].nombre));
        filas->setValue(QStringLiteral("Mem") + n, QString::fromUtf8(kMemorias[i].texto));
        filas->setValue(QStringLiteral("Info") + n, QString::fromUtf8(kMemorias[i].info));
    }
    filas->setValue(QStringLiteral("NumAbreviadaDig"), true);
    filas->update();
}

void AnadeMemoriasDigitales12a22(const QString& baseLibro) {
    QVector<FieldDef> campos = Serie(QStringLiteral("Nombre"), 12, 22, FieldType::Text, 10);
    campos += Serie(QStringLiteral("Mem"), 12, 22, FieldType::Memo);
    campos += Serie(QStringLiteral("Info"), 12, 22, FieldType::Text, 100);
    QHash<QString, QVariant> captions;
    // The caption counts from 0 again: Nombre12 gets "M0 Set 2" and Nombre15 "M3 Set 2". Mem and
    // Info have no entry here, so only the names are given a value.
    for (int n = 12; n <= 22; ++n)
        captions.insert(QStringLiteral("Nombre%1").arg(n), QStringLiteral("M%1 Set 2").arg(n - 12));
    interno::AnadeConValores(baseLibro, false, kDigital, campos, captions);
}

// No creation list is passed, unlike in the BandaCq and ConfiguracionCw steps;
// CreaTablaMemoriasDigitales is what makes this table.
void AnadeCampoTarjetaSonidoDigital(const QString& baseLibro) {
    interno::AnadeConValores(baseLibro, false, kDigital, {De("TarjetaSonido", FieldType::Integer)});
}

void AnadeCampoCatDigital(const QString& baseLibro) {
    interno::AnadeConValores(baseLibro, false, kDigital, {De("CATDig", FieldType::Boolean)});
}

void CrearTablaMemoriasCqN(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    interno::CreaTablaSiFalta(*base, kBandaCq, CamposBandaCq());
}

void AnadeCampoCatBandaCq(const QString& baseLibro) {
    AnadeConTabla(baseLibro, false, kBandaCq, CamposBandaCq(), De("CATDig", FieldType::Boolean));
}

// May run before or after AnadeCampoCatBandaCq: whichever comes first creates a missing table, and
// the two columns stand in the order of the runs.
void AnadeCampoTarjetaSonidoCq(const QString& baseLibro) {
    AnadeConTabla(baseLibro, false, kBandaCq, CamposBandaCq(), De("TarjetaSonido", FieldType::Integer));
}

void InsertaDatosMemoriasCqN(const QString& baseLibro, const QString& banda) {
    BaseDeUnPaso base(baseLibro, false);
    EnUnaTransaccion(*base, [&] {
        auto filas = base->openRecordset(QStringLiteral("SELECT * FROM BandaCq WHERE BandaCq = ?"),
                                         db::RecordsetType::Dynaset, {banda});
        // This leaves only the lambda. A band that has a row keeps its settings, and this check is
        // what holds the table to one row per band.
        if (!filas->eof()) return;
        filas->addNew();
        filas->setValue(QStringLiteral("BandaCq"), banda);
        filas->setValue(QStringLiteral("PuertoCq"), 0);
        filas->setValue(QStringLiteral("RtsCq"), true);
        filas->setValue(QStringLiteral("RepetirCq"), true);
        filas->setValue(QStringLiteral("SegundosCq"), 3);
        filas->setValue(QStringLiteral("WavCq"), QString(""));
        filas->update();
    });
}

// The five fields are added beside the WavCq of the creation list, which stays, and have its width
// of 64.
void AmpliaBandaCqWav(const QString& baseLibro) {
    interno::AnadeConValores(baseLibro, false, kBandaCq, Serie(QStringLiteral("WavCq"), 1, 5, FieldType::Text, 64));
}

// The only step here that opens its database with the retry flag set.
void CreaTablaConfiguracionCw(const QString& baseConcursos) {
    BaseDeUnPaso base(baseConcursos, true);
    interno::CreaTablaSiFalta(*base, kCw, CamposCw());
}

// Like the two steps after it, this passes the full creation list, so it also works on a contests
// database that has no ConfiguracionCw yet.
void AnadeCampoCatCw(const QString& baseConcursos) {
    AnadeConTabla(baseConcursos, false, kCw, CamposCw(), De("CATDig", FieldType::Boolean));
}

void AnadeCampoCwPorAudio(const QString& baseConcursos) {
    AnadeConTabla(baseConcursos, false, kCw, CamposCw(), De("CWPorAudio", FieldType::Boolean));
}

void AnadeCampoTarjetaSonidoCw(const QString& baseConcursos) {
    AnadeConTabla(baseConcursos, false, kCw, CamposCw(), De("TarjetaSonido", FieldType::Integer));
}

}  // namespace bv::schema
