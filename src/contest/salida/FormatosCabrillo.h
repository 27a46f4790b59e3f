#pragma once

// The exchange columns of a Cabrillo "QSO:" line. The writer builds each
// line as 200 blanks with its fixed front (frequency, mode, date, time and,
// for most layouts, the own call at 31) and one formatter of this family
// writes the exchange sent, the worked call and the exchange received from
// the QSO's row of `Listados`. A text placed at column c replaces the
// characters from c on; the line never grows, and a later text overwrites an
// earlier one where they overlap.

#include <QString>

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
// (empty for no value).
struct FilaCabrillo {
    QString Indicativo, Barra, RsEnviado, RsRecibido, NumeralEnviado, NumeralRecibido, LiteralEnviado,
        LiteralRecibido, QraLocatorEnviado, QraLocatorRecibido, PuntosEnviados, PuntosRecibidos;
};
FilaCabrillo LeeFilaCabrillo(const db::Recordset& listados);

// 200 blanks.
QString LineaCabrilloVacia();
// Places `texto` at 1-based column `columna`; a column outside 1 to 200
// places nothing.
void ColocaCabrillo(QString& linea, int columna, const QString& texto);

// The fixed layouts. `modo` is the mode abbreviation of the line ("CW",
// "PH", "RY", "FM", "PS"...).
void FormateaCabrilloNumLetrasPartidas(QString& linea, const FilaCabrillo& f);
void FormateaCabrilloRstLetrasPuntos(QString& linea, const FilaCabrillo& f, const QString& propio,
                                     const DatosCabrillo& datos);
void FormateaCabrilloRstLetras(QString& linea, const FilaCabrillo& f);
void FormateaCabrilloRstZona(QString& linea, const FilaCabrillo& f, const QString& modo);
void FormateaCabrilloRstZonaLetras(QString& linea, const FilaCabrillo& f, const QString& modo);
void FormateaCabrilloRstLetrasONum(QString& linea, const FilaCabrillo& f);
void FormateaCabrilloRstLetrasPartidas(QString& linea, const FilaCabrillo& f);
void FormateaCabrilloRstNumOLetras(QString& linea, const FilaCabrillo& f);
void FormateaCabrilloRstNumeralLetras(QString& linea, const FilaCabrillo& f);

// The layouts at the columns of the contest's settings. `contest` is the
// text of the file's CONTEST: line.
void FormateaCabrilloColumnas(QString& linea, const FilaCabrillo& f, const QString& propio,
                              const DatosCabrillo& datos, const QString& contest);
void FormateaCabrilloDie(QString& linea, const FilaCabrillo& f, const QString& propio,
                         const DatosCabrillo& datos);
void FormateaCabrilloIota(QString& linea, const FilaCabrillo& f, const QString& propio,
                          const DatosCabrillo& datos);

}  // namespace bv::concursos
