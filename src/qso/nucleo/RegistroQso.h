#pragma once

// The QSO record shared by the three QSO windows (nets, logbook, contest
// logging): table `LibroRidedir` with its 58 columns in a fixed order, the 47
// entry boxes `Text1`, the 14 boxes of the station card `Text2`, the country
// panel and the value array `ValoresCampos`, whose slot i belongs to column i.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

#include "comun/LineasCluster.h"

namespace bv::db {
struct FieldDef;
struct TableDef;
class Recordset;
}  // namespace bv::db

namespace bv::qso {

constexpr int kColumnasLibro = 58;
constexpr int kCajasQso = 47;        // Text1(0..46)
constexpr int kCajasEstacion = 14;   // Text2(0..13)
constexpr int kBotonesBanda = 20;    // Option3D1(0..19)
constexpr int kBotonesModo = 33;     // Option3D2(0..32)
constexpr int kRanurasValores = 61;  // slots 58 to 60 are never used

// Slot i belongs to column i of `LibroRidedir`.
using ValoresQso = std::array<QVariant, kRanurasValores>;

// How the save routines store a column.
enum class Escritura {
    Posicion,  // P: from the slot; a text or date column takes Null for "", a text is cut to size
    Nombre,    // N: from the slot, as it is ("" stays a zero-length text)
    Panel,     // K: from the country panel box of the same name (`Dxcc` from `Prefijo`)
    Concurso,  // C: a new contest QSO only, when the slot is not empty, cut to size
    Ninguna,
};

struct ColumnaLibro {
    const char* nombre;
    int caja;  // entry box Text1, -1 when none
    Escritura escritura;
    bool tambienPanel;  // `Dxcc`: by position and then from the panel
};

// The 58 columns in their order.
const std::array<ColumnaLibro, kColumnasLibro>& ColumnasLibro();

// The table as the logbook template defines it (types and declared sizes),
// with the indexes `ClaveIndicativo` and `ClaveConcurso`.
db::TableDef DefinicionLibroRidedir();

// Box-to-column mapping of the QSO record: boxes 0..33 are columns 0..33,
// 34..37 are 44..47, 38 is 48, 39..46 are 50..57.
int ColumnaDeCaja(int caja);
int CajaDeColumna(int columna);  // -1 for the columns without a box

// Column positions that the shared routines name.
namespace col {
enum : int {
    NumeroQso = 0,
    Base = 1,
    FechaQso = 2,
    HoraQso = 3,
    Indicativo = 4,
    Operador = 5,
    Provincia = 6,
    Poblacion = 7,
    CodigoMunicipio = 8,
    Banda = 9,
    Modo = 10,
    RsEnviado = 11,
    RsRecibido = 12,
    PideQsl = 13,
    QsoVia = 14,
    Potencia = 15,
    Concurso = 16,
    Edicion = 17,
    LiteralRecibido = 18,
    QraLocatorRecibido = 19,
    NumeralRecibido = 20,
    LiteralEnviado = 21,
    QraLocatorEnviado = 22,
    NumeralEnviado = 23,
    PuntosEnviados = 24,
    PuntosRecibidos = 25,
    Multiplicador = 26,
    Duplicado = 27,
    FechaEnvioQsl = 28,
    FechaReciboQsl = 29,
    QslManager = 30,
    Notas = 31,
    KmDistancia = 32,
    Dxcc = 33,
    Barra = 34,
    Continente = 35,
    Waz = 36,
    Itu = 37,
    MultPais = 38,
    MultPrefijo = 39,
    MultZona = 40,
    MultProvincia = 41,
    MarcaMultNuevo = 42,
    MultAdicional = 43,
    Pueblo = 44,
    Satelite = 45,
    EntradaSat = 46,
    SalidaSat = 47,
    IndicativoPropio = 48,
    Minutos = 49,
    QSLViaRecibida = 50,
    Diploma2 = 51,
    LiteralRecibido2 = 52,
    NombreRef2 = 53,
    Diploma3 = 54,
    LiteralRecibido3 = 55,
    NombreRef3 = 56,
    Frecuencia = 57,
};
}  // namespace col

// A QSO window as the shared routines see it: its control arrays, country
// panel and band and mode buttons, and the cluster lists that the backlog of
// received lines fills (AnadeListaCluster, AnadeListaAnuncios). The nets,
// logbook and contest windows implement it over their widgets.
class VentanaQso : public comun::VentanaCluster {
public:
    enum class CajaPais { Prefijo, Continente, Waz, Itu };

    ~VentanaQso() override;

    // Form name: "FQsos", "FLibroG", "FLogConcurso", "FLogConcurso1" ...
    QString NombreFormulario() const override = 0;

    virtual QString TextoCaja(int caja) const = 0;  // Text1(caja)
    virtual void PonTextoCaja(int caja, const QString& texto) = 0;
    virtual QString TextoEstacion(int caja) const = 0;  // Text2(caja)
    virtual void PonTextoEstacion(int caja, const QString& texto) = 0;
    virtual bool NoEnviaQslActivacion() const = 0;
    virtual void PonNoEnviaQslActivacion(bool marcado) = 0;
    virtual QString TextoPanelPais(CajaPais caja) const = 0;
    virtual void PonTextoPanelPais(CajaPais caja, const QString& texto) = 0;

    virtual QString TituloBanda(int boton) const = 0;  // Option3D1(boton).Caption
    virtual QString TituloModo(int boton) const = 0;   // Option3D2(boton).Caption

    // What the save asks of the window beyond its boxes; a window without the
    // control simply ignores it.
    // Puts the focus on entry box Text1(caja).
    virtual void EnfocaCaja(int caja);
    // Replaces the items of pick list ListaBandasModos(lista): 9 the
    // propagation modes, 10 the satellites.
    virtual void PonElementosLista(int lista, const QStringList& elementos);
    // Refreshes the statistics panel for a callsign (not on contest windows).
    virtual void MuestraEstadistica(const QString& indicativo);
    // Refreshes the distance and bearing to the correspondent; `barra` is the
    // portable part of the worked callsign.
    virtual void CalculaDistanciaCorresponsal(const QString& barra);
    // Contest windows: whether the frame `DatosQsos` with the entry boxes is
    // shown, and showing it (with "&Pantalla Líneas" on the button `Libro`).
    virtual bool DatosQsosVisible() const;
    virtual void MuestraDatosQsos();
};

// A window whose form name matches "FLogConcurs*".
bool EsVentanaConcurso(const VentanaQso& ventana);

// Copies the 47 entry boxes into their slots; the slots without a box keep
// their values.
void CopiaCajasEnValores(const VentanaQso& ventana, ValoresQso& valores);

// The text of a slot (Null reads as "").
QString TextoValor(const QVariant& valor);

// What a positional column receives from its slot: Null for an empty text
// or date, a text cut to the declared size, a number read from its text.
QVariant ValorColumnaPosicional(const db::FieldDef& campo, const QVariant& valor);

// Fills the columns of a `LibroRidedir` row (a recordset in AddNew or Edit)
// from the slots and the country panel, each column as its kind says.
// `concursoNuevo`: a new QSO saved by a contest window (columns 38 to 43).
// Without `conPais` (a new QSO whose country is not known) the panel columns
// and `IndicativoPropio` are left alone; `Dxcc` still takes its slot.
void EscribeColumnasQso(db::Recordset& fila, const ValoresQso& valores, const VentanaQso& ventana,
                        bool concursoNuevo, bool conPais = true);

// The shared state words of the QSO windows.
struct EstadoQso {
    QString EstadoEntrada;
    QString ZonaEntrada;
    qint16 CajaActual = 0;
    // The QSO window that owns the shared station and digital-channel panels.
    QString FormularioActivo;
    QString ViaQsoActual;
    QVariant FechaQsoAnterior;
    QVariant HoraQsoAnterior;
    // The callsign cell of the QSO row being modified, read when needed.
    std::function<QString()> IndicativoAnterior;
    // Award of each reference of the QSO being saved: 0 none, +n not listed, -n listed.
    std::array<qint32, 3> NumeroDiplomaRef{};
    ValoresQso ValoresCampos;
};

EstadoQso& Qso();

}  // namespace bv::qso
