#pragma once

// The text importer's reading: a text file as lines of bounded length, the
// sample line cut into numbered fields ("Dato01" ...), the Cabrillo header,
// the band and mode of a text log in the logbook's labels, and every line
// of the file converted field by field into a staged row of
// `Importaciones`. No window here: the questions go to a host.

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "importers/InsercionImportados.h"

namespace bv::db {
class Recordset;
}

namespace bv::importadores {

class FilasImportacion;

// The lines of a text file: UTF-16 when it begins with its byte-order mark,
// UTF-8 when the whole file is valid UTF-8, else Windows-1252. A NUL or any
// control character but the tab reads as a blank; a line ends at CR LF, LF
// or CR and is cut at kLargoMaximoLinea characters (the rest of it is
// dropped), so no file makes a line without bound.
inline constexpr qsizetype kLargoMaximoLinea = 64 * 1024;

class LectorLineasTexto {
public:
    // The reader over bytes already in memory (the fuzz target, the tests).
    explicit LectorLineasTexto(const QByteArray& bytes);
    // Over a file; Abierto() false, with ErrorApertura(), when it cannot be read.
    explicit LectorLineasTexto(const QString& ruta);
    bool Abierto() const { return abierto_; }
    QString ErrorApertura() const { return error_; }
    // The next line, without its end; false at the end of the file.
    bool Siguiente(QString& linea);

private:
    enum class Codigo { Utf16, Utf8, W1252 };
    void Prepara();
    bool Rellena();

    QFile fichero_;
    QByteArray memoria_;
    qsizetype leidoMemoria_ = 0;
    bool enMemoria_ = false, abierto_ = false, fin_ = false, trasCr_ = false;
    QString error_;
    Codigo codigo_ = Codigo::W1252;
    QStringDecoder decodificador_;
    QString pendiente_;
    qsizetype pos_ = 0;
};

// A field of the sample line.
struct CampoTexto {
    QString nombre;     // "Dato01" ...
    int longitud = 0;   // characters
    QString contenido;  // upper case, as in the sample line
    int posicion = 0;   // blank reading: start column (1-based); tab reading: ordinal
};

QString NombreCampoTexto(int ordinal);
// Blanks only: a tab stays.
QString RecortaBlancos(const QString& texto);
// The sample line (trimmed, one blank appended) cut at its blanks; a line
// that begins with "QSO:" keeps its alignment blanks with the frequency.
std::vector<CampoTexto> SeparaCamposBlancos(const QString& linea);
// The sample line (trimmed) cut at its tabs; a final tab adds no field.
std::vector<CampoTexto> SeparaCamposTabulador(const QString& linea);
// The fields again after the length of field k (1-based) became `longitud`:
// those before it stay, the rest are cut anew from where it ends.
std::vector<CampoTexto> ReajustaCampos(const QString& lineaMuestra, const std::vector<CampoTexto>& campos, int k,
                                       double longitud);

// The sample line of a file and the reading it calls for.
struct MuestraTexto {
    bool separadoTabulador = false;
    QString lineaMuestra;
    std::vector<CampoTexto> campos;
    bool hayConcurso = false;  // Cabrillo: a "CONTEST:" line before the QSO lines
    QString concurso;
};
MuestraTexto CargaLineaMuestra(LectorLineasTexto& lector, bool cabrillo);

// Contest name (upper case, trimmed) and edition (the year of the first QSO
// line) of a Cabrillo file; a "CONTEST:" line after the first "QSO:" line
// is not read.
struct CabeceraCabrillo {
    QString concurso, edicion;
};
CabeceraCabrillo LeeCabeceraCabrillo(LectorLineasTexto& lector);

// The labels of the logbook's `Banda` row: 14 bands, 18 modes.
struct EtiquetasBanda {
    QStringList bandas, modos;
    // From the table recordset `Banda` by field position.
    static EtiquetasBanda Lee(db::Recordset& banda);
};

// The band and mode of a text log in the logbook's labels. An unknown text
// is asked about through the host (the chosen line, or -1 for none); the
// answer is kept for the rest of the run.
class NormalizadorTexto {
public:
    using Pregunta = std::function<int(const QString& texto, const QStringList& lista)>;
    NormalizadorTexto(EtiquetasBanda etiquetas, Pregunta banda, Pregunta modo);
    void NormalizaBandaTexto(QString& texto);
    void NormalizaModoTexto(QString& texto);
    const EtiquetasBanda& Etiquetas() const { return etiquetas_; }

private:
    bool Recordada(QString& texto) const;
    bool ModoRecordado(QString& texto, const QString& x) const;
    EtiquetasBanda etiquetas_;
    Pregunta preguntaBanda_, preguntaModo_;
    std::array<QString, 15> respuestasBanda_;
    std::array<QString, 21> respuestasModo_;
};

// The pairs of the equivalence list: text field, logbook field.
using ParesTexto = QList<QPair<QString, QString>>;

struct ResultadoLecturaTexto {
    bool correcto = true;
    qint64 linea = 0;  // the line that failed, counted from 1 over every line
    QString mensaje;   // "Error en la línea ..." of that line
    qint64 filas = 0;  // rows staged
};

// Every line of the file into the staging table: one row per QSO line.
class LecturaTexto {
public:
    LecturaTexto(FilasImportacion& filas, NormalizadorTexto& normalizador, const MuestraTexto& muestra,
                 ParesTexto equivalencias, TipoImportacionTexto tipo, QString indicativoBase);
    // Called for each line read (its number and its text).
    std::function<void(qint64, const QString&)> avance;
    ResultadoLecturaTexto Lee(LectorLineasTexto& lector);
    // One value into the open row; false with the error text (". Falta el
    // indicativo en " ...) when the line must stop.
    bool AñadeCampoBV(const QString& campoTxt, QString dato, QString& error);

private:
    bool LineaBlancos(const QString& linea, QString& error, QString& campo);
    bool LineaTabulador(const QString& linea, QString& error, QString& campo);
    bool Guarda(const QString& columna, const QString& texto, QString& error);

    FilasImportacion& filas_;
    NormalizadorTexto& normalizador_;
    const MuestraTexto& muestra_;
    ParesTexto equivalencias_;
    TipoImportacionTexto tipo_;
    QString indicativoBase_;
};

}  // namespace bv::importadores
