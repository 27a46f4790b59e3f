/*
 * Describes the `LibroRidedir` record in one table, `kColumnas`, and uses it to define the
 * database table, to find the box of a column and to save a QSO. `CopiaCajasEnValores` takes the
 * typed texts from the window into the value slots, and `EscribeColumnasQso` then converts the
 * slots for the row and adds the texts of the country panel, so the copy has to come first for
 * typed text to be saved. Slot number, column number and position in `kColumnas` are one and the
 * same, so moving a row of that table shifts the saved data.
 */
#include "qso/nucleo/RegistroQso.h"

#include <QDate>
#include <cmath>

#include "platform/db/Database.h"

namespace bv::qso {

using db::FieldType;

namespace {

// `tamano` is the declared length of a text column, 0 where none is declared. It serves only to
// create the table: on a save, texts are cut to the size that the open recordset reports, so a
// logbook whose column was widened keeps the longer text.
struct DefinicionColumna {
    ColumnaLibro columna;
    FieldType tipo;
    int tamano;
};

// X marks a column that neither loop of `EscribeColumnasQso` writes, here `Minutos`.
constexpr Escritura P = Escritura::Posicion, N = Escritura::Nombre, K = Escritura::Panel,
                    C = Escritura::Concurso, X = Escritura::Ninguna;

// Sizes of the texts that the record leaves open are the engine's default.
const DefinicionColumna kColumnas[kColumnasLibro] = {
    {{"NumeroQso", 0, P, false}, FieldType::Long, 0},
    {{"Base", 1, P, false}, FieldType::Text, 10},
    {{"FechaQso", 2, P, false}, FieldType::Date, 0},
    {{"HoraQso", 3, P, false}, FieldType::Text, 5},
    {{"Indicativo", 4, P, false}, FieldType::Text, 24},
    {{"Operador", 5, P, false}, FieldType::Text, 50},
    {{"Provincia", 6, P, false}, FieldType::Text, 50},
    {{"Poblacion", 7, P, false}, FieldType::Text, 50},
    {{"CodigoMunicipio", 8, P, false}, FieldType::Text, 10},
    {{"Banda", 9, P, false}, FieldType::Text, 10},
    {{"Modo", 10, P, false}, FieldType::Text, 12},
    {{"RsEnviado", 11, P, false}, FieldType::Text, 10},
    {{"RsRecibido", 12, P, false}, FieldType::Text, 10},
    {{"PideQsl", 13, P, false}, FieldType::Text, 8},
    {{"QsoVia", 14, P, false}, FieldType::Text, 10},
    {{"Potencia", 15, P, false}, FieldType::Text, 10},
    {{"Concurso", 16, P, false}, FieldType::Text, 64},
    {{"Edicion", 17, P, false}, FieldType::Text, 10},
    {{"LiteralRecibido", 18, P, false}, FieldType::Text, 32},
    {{"QraLocatorRecibido", 19, P, false}, FieldType::Text, 6},
    {{"NumeralRecibido", 20, P, false}, FieldType::Long, 0},
    {{"LiteralEnviado", 21, P, false}, FieldType::Text, 32},
    {{"QraLocatorEnviado", 22, P, false}, FieldType::Text, 6},
    {{"NumeralEnviado", 23, P, false}, FieldType::Long, 0},
    {{"PuntosEnviados", 24, P, false}, FieldType::Long, 0},
    {{"PuntosRecibidos", 25, P, false}, FieldType::Long, 0},
    {{"Multiplicador", 26, P, false}, FieldType::Long, 0},
    {{"Duplicado", 27, P, false}, FieldType::Text, 1},
    {{"FechaEnvioQsl", 28, P, false}, FieldType::Date, 0},
    {{"FechaReciboQsl", 29, P, false}, FieldType::Date, 0},
    {{"QslManager", 30, P, false}, FieldType::Text, 24},
    {{"Notas", 31, P, false}, FieldType::Text, 255},
    {{"KmDistancia", 32, P, false}, FieldType::Single, 0},
    {{"Dxcc", 33, P, true}, FieldType::Text, 16},
    {{"Barra", -1, P, false}, FieldType::Text, 10},
    {{"Continente", -1, K, false}, FieldType::Text, 16},
    {{"Waz", -1, K, false}, FieldType::Text, 16},
    {{"Itu", -1, K, false}, FieldType::Text, 16},
    {{"MultPais", -1, C, false}, FieldType::Text, 16},
    {{"MultPrefijo", -1, C, false}, FieldType::Text, 16},
    {{"MultZona", -1, C, false}, FieldType::Text, 16},
    {{"MultProvincia", -1, C, false}, FieldType::Text, 50},
    {{"MarcaMultNuevo", -1, C, false}, FieldType::Text, 1},
    {{"MultAdicional", -1, C, false}, FieldType::Text, 16},
    {{"Pueblo", 34, P, false}, FieldType::Text, 48},
    {{"Satelite", 35, P, false}, FieldType::Text, 10},
    {{"EntradaSat", 36, P, false}, FieldType::Text, 6},
    {{"SalidaSat", 37, P, false}, FieldType::Text, 6},
    {{"IndicativoPropio", 38, N, false}, FieldType::Text, 24},  // as the first start widens it
    {{"Minutos", -1, X, false}, FieldType::Integer, 0},
    {{"QSLViaRecibida", 39, N, false}, FieldType::Text, 8},
    {{"Diploma2", 40, N, false}, FieldType::Text, 32},
    {{"LiteralRecibido2", 41, N, false}, FieldType::Text, 32},
    {{"NombreRef2", 42, N, false}, FieldType::Text, 32},
    {{"Diploma3", 43, N, false}, FieldType::Text, 32},
    {{"LiteralRecibido3", 44, N, false}, FieldType::Text, 32},
    {{"NombreRef3", 45, N, false}, FieldType::Text, 32},
    {{"Frecuencia", 46, N, false}, FieldType::Text, 10},
};

std::array<ColumnaLibro, kColumnasLibro> HazColumnas() {
    std::array<ColumnaLibro, kColumnasLibro> c{};
    for (int i = 0; i < kColumnasLibro; ++i) c[i] = kColumnas[i].columna;
    return c;
}


// A number typed with "," or "." as decimal separator; "-" (a number begun)
// and anything unreadable count as 0 once the type check has let it pass.
double LeeNumero(const QString& texto) {
    // Digits alone, as the boxes mostly hold them: whole in a double up to 15.
    if (!texto.isEmpty() && texto.size() <= 15) {
        // Fifteen digits stay below 2^53, so the integer becomes a double without rounding. A
        // sign, a blank or a separator ends the loop and leaves the text to the general conversion
        // below.
        qint64 n = 0;
        bool cifras = true;
        for (QChar c : texto) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                cifras = false;
                break;
            }
            n = n * 10 + (c.unicode() - u'0');
        }
        if (cifras) return double(n);
    }
    QString t = texto.trimmed();
    // Only one separator can be read: "7,1" gives 7.1, but "1.234,5" becomes "1.234.5", does not
    // convert and counts as 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace

VentanaQso::~VentanaQso() = default;
void VentanaQso::EnfocaCaja(int) {}
void VentanaQso::PonElementosLista(int, const QStringList&) {}
void VentanaQso::MuestraEstadistica(const QString&) {}
void VentanaQso::CalculaDistanciaCorresponsal(const QString&) {}
// True by default, so a window without that frame counts as already showing its boxes.
bool VentanaQso::DatosQsosVisible() const {
    return true;
}
void VentanaQso::MuestraDatosQsos() {}

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::array<ColumnaLibro, kColumnasLibro>& ColumnasLibro() {
    static const auto columnas = HazColumnas();
    return columnas;
}

// The fields are appended in the order of `kColumnas`, which makes their positions in a new table
// equal to the `col` constants. The positional loop of `EscribeColumnasQso` relies on that.
db::TableDef DefinicionLibroRidedir() {
    db::TableDef def;
    def.name = QStringLiteral("LibroRidedir");
    for (const DefinicionColumna& c : kColumnas)
        def.fields.append({QString::fromLatin1(c.columna.nombre), c.tipo, c.tamano});
    def.indexes.append({QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}});
    def.indexes.append({QStringLiteral("ClaveConcurso"), {QStringLiteral("Concurso")}});
    // With the contest first, this index serves searches by contest and edition, with or without
    // the callsign, but not by callsign alone.
    def.indexes.append({QStringLiteral("ClaveEdicionIndicativo"),
                        {QStringLiteral("Concurso"), QStringLiteral("Edicion"), QStringLiteral("Indicativo")}});
    return def;
}

// Must agree with the box numbers in `kColumnas`. Box 37 gives column 47, box 38 gives 48 and box
// 39 gives 50, because columns 34 to 43 and 49 have no box. A number outside 0 to 46 gives -1.
int ColumnaDeCaja(int caja) {
    if (caja < 0 || caja >= kCajasQso) return -1;
    if (caja <= 33) return caja;
    if (caja <= 37) return caja + 10;
    if (caja == 38) return 48;
    return caja + 11;
}

int CajaDeColumna(int columna) {
    if (columna < 0 || columna >= kColumnasLibro) return -1;
    return kColumnas[columna].columna.caja;
}

bool EsVentanaConcurso(const VentanaQso& ventana) {
    return comun::EsFormularioConcurso(ventana.NombreFormulario());
}

// Null gives a null QString, which isEmpty() treats like "" but isNull() tells apart;
// `EscribeColumnasQso` uses that difference.
QString TextoValor(const QVariant& valor) {
    if (valor.isNull()) return {};
    return valor.toString();
}

// The loop stays within the valid boxes, so `ColumnaDeCaja` cannot return -1 as an index here. A
// slot that held a date or a number holds text afterwards, which `ValorColumnaPosicional` converts
// when the row is written.
void CopiaCajasEnValores(const VentanaQso& ventana, ValoresQso& valores) {
    for (int caja = 0; caja < kCajasQso; ++caja) valores[ColumnaDeCaja(caja)] = ventana.TextoCaja(caja);
}

// The column's type chooses the branch. A value that needs no conversion, such as a number for a
// numeric column, passes through unchanged.
QVariant ValorColumnaPosicional(const db::FieldDef& campo, const QVariant& valor) {
    if (campo.type == FieldType::Text || campo.type == FieldType::Memo) {
        const QString t = TextoValor(valor);
        if (t.isEmpty()) return {};
        return campo.size > 0 && t.size() > campo.size ? t.left(campo.size) : t;
    }
    if (campo.type == FieldType::Date) {
        if (valor.typeId() == QMetaType::QDate || valor.typeId() == QMetaType::QDateTime) return valor;
        const QString t = TextoValor(valor);
        if (t.isEmpty()) return {};
        const QDate fecha = QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
        // Text that is no valid day-month-year date is handed on as text instead of being replaced
        // by Null.
        return fecha.isValid() ? QVariant(fecha) : QVariant(t);
    }
    // An empty text gives 0 in a numeric column, not Null, because `LeeNumero` returns 0 for it.
    if (db::isNumeric(campo.type) && valor.typeId() == QMetaType::QString) {
        const double v = LeeNumero(valor.toString());
        if (campo.type == FieldType::Single || campo.type == FieldType::Double ||
            campo.type == FieldType::Currency)
            return v;
        // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
        return qint64(std::nearbyint(v));  // to the even neighbour, as the engine rounds
    }
    return valor;
}

void EscribeColumnasQso(db::Recordset& fila, const ValoresQso& valores, const VentanaQso& ventana,
                        bool concursoNuevo, bool conPais) {
    const QVector<db::FieldDef>& campos = fila.fields();
    // Here slot i goes to field i whatever the field is called, so the recordset must have its
    // columns in the order of `kColumnas`. A row with fewer fields ends the loop early.
    for (int i = 0; i < kColumnasLibro && i < campos.size(); ++i) {
        const ColumnaLibro& c = kColumnas[i].columna;
        if (c.escritura == Escritura::Posicion) {
            fila.setValue(i, ValorColumnaPosicional(campos[i], valores[i]));
        } else if (c.escritura == Escritura::Concurso && concursoNuevo && !TextoValor(valores[i]).isEmpty()) {
            fila.setValue(i, ValorColumnaPosicional(campos[i], valores[i]));
        }
    }
    // This pass addresses columns by name and must follow the first: `Dxcc` has received its slot
    // by position, and the panel's prefix now replaces it unless `conPais` is false.
    for (int i = 0; i < kColumnasLibro; ++i) {
        const ColumnaLibro& c = kColumnas[i].columna;
        if (!conPais && (i == col::IndicativoPropio || c.escritura == Escritura::Panel || c.tambienPanel))
            continue;
        if (c.escritura != Escritura::Nombre && c.escritura != Escritura::Panel && !c.tambienPanel) continue;
        const QString nombre = QString::fromLatin1(c.nombre);
        if (c.escritura == Escritura::Nombre) {
            QString t = TextoValor(valores[i]);
            if (t.isNull()) t = QStringLiteral("");  // a zero-length text, not Null
            fila.setValue(nombre, t);
        } else if (c.escritura == Escritura::Panel || c.tambienPanel) {
            // Itu is what remains after the three tests, so a further panel column without a test
            // of its own would receive the Itu text.
            const VentanaQso::CajaPais caja = i == col::Dxcc         ? VentanaQso::CajaPais::Prefijo
                                              : i == col::Continente ? VentanaQso::CajaPais::Continente
                                              : i == col::Waz        ? VentanaQso::CajaPais::Waz
                                                                     : VentanaQso::CajaPais::Itu;
            QString t = ventana.TextoPanelPais(caja);
            if (t.isNull()) t = QStringLiteral("");
            fila.setValue(nombre, t);
        }
    }
}

// One instance for the whole program; nothing here resets it between QSOs, so values stay until a
// caller replaces them.
EstadoQso& Qso() {
    static EstadoQso estado;
    return estado;
}

}  // namespace bv::qso
