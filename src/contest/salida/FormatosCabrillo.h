#pragma once

// The exchange columns of a Cabrillo "QSO:" line. The writer places the
// line's fixed front (frequency, mode, date, time and, for most layouts, the
// own call at 31) and one formatter of this family places the exchange sent,
// the worked call and the exchange received from the QSO's row of
// `Listados`, each text at its column of the layout.

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <QVector>
#include <string>
#include <string_view>
#include <type_traits>

namespace bv::db {
class Recordset;
}

namespace bv::concursos {

inline constexpr int kAnchoLineaCabrillo = 200;

// The Cabrillo settings of one contest, its `ResumenCabrillo` row.
struct DatosCabrillo {
    QString Concurso, Categoria, Overlay, Banda, Modo, Potencia, Asistido, Estacion, Tx, Time;
    QString OffTimeInicio1, OffTimeInicio2, OffTimeInicio3, OffTimeFinal1, OffTimeFinal2, OffTimeFinal3;
    QString Email, Operators;
    bool RstEnv = false, NumeralEnv = false, LetrasEnv = false, LocatorEnv = false;
    bool RstRec = false, NumeralRec = false, LetrasRec = false, LocatorRec = false;
    // 1-based columns of the items in a QSO: line; 0 when not set.
    qint16 MiIndicativo = 0, MiRst = 0, MiNumero = 0, MisLetras = 0, MiLocator = 0;
    qint16 SuIndicativo = 0, SuRst = 0, SuNumero = 0, SusLetras = 0, SuLocator = 0;
    // The worked country of the QSO being written.
    QString Dxcc;
};

// Copies the `ResumenCabrillo` row of contest `numeroOrden` (the text of
// settings slot 0, bound as a value) of the contests database file into
// `datos`; without a row `datos` is left as it was.
void LeeResumenCabrillo(const QString& baseConcursos, const QString& numeroOrden, DatosCabrillo& datos);

// The QSO's row of `Listados` as the formatters read it, each field as text
// (empty for no value): as QStrings, or as the bytes of a row of printable
// ASCII (FilaBytes), where a text and its bytes are one and the same.
template <class T>
struct FilaDe {
    T Indicativo, Barra, RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, LiteralEnviado,
        LiteralRecibido, QraLocatorEnviado, QraLocatorRecibido, PuntosEnviados, PuntosRecibidos;
};
using FilaCabrillo = FilaDe<QString>;
using FilaBytes = FilaDe<std::string>;
FilaCabrillo LeeFilaCabrillo(const db::Recordset& listados);

// A QSO: line being built: the texts placed so far, each at its column. A
// text placed at the column where another begins takes its place. The line
// is put together in column order: a text stands at its column unless the
// text before it reaches that far, and then it moves right so that one blank
// separates them (readers split the line on blanks); the texts after it move
// only as far as they must. The line has 200 characters; what would fall
// beyond them is dropped. LineaDe<char> holds the bytes of texts of
// printable ASCII.
template <class C>
class LineaDe {
public:
    using Vista = std::conditional_t<std::is_same_v<C, QChar>, QStringView, std::string_view>;
    LineaDe();
    void Vacia();
    // `texto` at 1-based column `columna`; an empty text, or a column outside
    // 1 to 200, places nothing.
    void Coloca(int columna, Vista texto);
    // The 200 characters, into `destino` (a buffer kept from line to line).
    void Compone(QString& destino) const;
    // The line without its closing blanks, added as bytes at the end of
    // `texto`, when every text placed is printable ASCII; otherwise false,
    // and nothing added.
    bool ComponeAscii(QByteArray& texto) const;
    // The same into `destino`, room for 200 characters: the length written,
    // or -1 (and what is there of no use) for a text not printable ASCII.
    qsizetype ComponeAsciiEn(char* destino) const;
    QString Texto() const;

private:
    // The 200 characters; the end of the last text written.
    template <class D>
    qsizetype ComponeEn(D* destino) const;
    struct Pieza {
        int columna;
        qsizetype desde, largo;  // in datos_
    };
    // Both on the stack for a line's usual few texts, without the sharing
    // checks of a QString or a QVector on every text placed.
    QVarLengthArray<Pieza, 32> piezas_;  // in column order, one a column
    QVarLengthArray<C, 512> datos_;      // the texts, copied: the callers' buffers change
    qsizetype usados_ = 0;               // of datos_, whose size is its room
};
using LineaCabrillo = LineaDe<QChar>;
using LineaBytes = LineaDe<char>;

void ColocaCabrillo(LineaCabrillo& linea, int columna, const QString& texto);

// The public QSO templates lay the fields out on one grid: the own call
// at 31, then each field one blank after the widest value the template
// gives it. The widths, blank included, that the settings window's
// automatic columns follow: a call 13 wide, a report 3, an exchange 6
// (sent report 45, sent exchange 49, worked call 56, received report 70,
// received exchange 74, transmitter 81). A field starts where the grid
// puts it whatever the values of the other QSOs; a value wider than its
// place moves only what follows it on its own line.
inline constexpr int kAnchoIndicativo = 14;
inline constexpr int kAnchoRst = 4;
inline constexpr int kAnchoIntercambio = 7;

// The fixed layouts, each on its template's grid. `modo` is the mode
// abbreviation of the line ("CW", "PH", "RY", "FM", "PS"...).
// Name 10 and location 3 wide each way, after a serial 4 wide `conSerie`
// (the sprints), and the transmitter.
void FormateaCabrilloNumLetrasPartidas(LineaCabrillo& linea, const FilaCabrillo& f, bool conSerie);
void FormateaCabrilloRstLetrasPuntos(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                                     const DatosCabrillo& datos);
void FormateaCabrilloRstLetras(LineaCabrillo& linea, const FilaCabrillo& f);
void FormateaCabrilloRstZona(LineaCabrillo& linea, const FilaCabrillo& f, const QString& modo);
void FormateaCabrilloRstZonaLetras(LineaCabrillo& linea, const FilaCabrillo& f, const QString& modo);
void FormateaCabrilloRstLetrasONum(LineaCabrillo& linea, const FilaCabrillo& f);
// Report 3, then the literal cut into 2 and 4 (zone and time) each way.
void FormateaCabrilloRstLetrasPartidas(LineaCabrillo& linea, const FilaCabrillo& f);
void FormateaCabrilloRstNumOLetras(LineaCabrillo& linea, const FilaCabrillo& f);
// Report 3, serial 4 and literal 4 each way.
void FormateaCabrilloRstNumeralLetras(LineaCabrillo& linea, const FilaCabrillo& f);

// The layouts at the columns of the contest's settings. `concurso` is the
// contest's name, `contest` the text of the file's CONTEST: line (the name
// cut before any "(").
void FormateaCabrilloColumnas(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                              const DatosCabrillo& datos, const QString& concurso, const QString& contest);
void FormateaCabrilloDie(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                         const DatosCabrillo& datos);
void FormateaCabrilloIota(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                          const DatosCabrillo& datos);

// What the layout by columns takes from the contest's name (the serial's
// width) and from the text of the file's CONTEST: line (what stands for no
// literal received), worked out once for a log.
struct ReglasColumnas {
    int digitosSerie = 3;           // contest VOLTA-RTTY: 4
    bool serieEnSeis = false;       // contest SARTG-RTTY: the serial right-aligned in 6
    bool guionesSinLetras = false;  // CONTEST: UBA-DX...: "--" for no literal received
    bool paisSinLetras = false;     // CONTEST: 070 CLUB PSKFEST: the worked country for none
};
ReglasColumnas ReglasDe(const QString& concurso, const QString& contest);

// The same layouts on a row of printable ASCII, as its bytes: each line the
// same as the layout above gives for the same texts. `dxcc` stands for
// DatosCabrillo::Dxcc, the worked country.
namespace ascii {
void FormateaCabrilloNumLetrasPartidas(LineaBytes& linea, const FilaBytes& f, bool conSerie);
void FormateaCabrilloRstLetrasPuntos(LineaBytes& linea, const FilaBytes& f, const std::string& propio,
                                     const DatosCabrillo& datos);
void FormateaCabrilloRstLetras(LineaBytes& linea, const FilaBytes& f);
void FormateaCabrilloRstZona(LineaBytes& linea, const FilaBytes& f, const std::string& modo);
void FormateaCabrilloRstZonaLetras(LineaBytes& linea, const FilaBytes& f, const std::string& modo);
void FormateaCabrilloRstLetrasONum(LineaBytes& linea, const FilaBytes& f);
void FormateaCabrilloRstLetrasPartidas(LineaBytes& linea, const FilaBytes& f);
void FormateaCabrilloRstNumOLetras(LineaBytes& linea, const FilaBytes& f);
void FormateaCabrilloRstNumeralLetras(LineaBytes& linea, const FilaBytes& f);
void FormateaCabrilloColumnas(LineaBytes& linea, const FilaBytes& f, const std::string& propio,
                              const DatosCabrillo& datos, const std::string& dxcc, const ReglasColumnas& reglas);
void FormateaCabrilloDie(LineaBytes& linea, const FilaBytes& f, const std::string& propio,
                         const DatosCabrillo& datos);
void FormateaCabrilloIota(LineaBytes& linea, const FilaBytes& f, const std::string& propio,
                          const DatosCabrillo& datos);
// The worked call with its portable part (paises::UneIndicativoBarra).
std::string Trabajado(const FilaBytes& f);
}  // namespace ascii

}  // namespace bv::concursos
