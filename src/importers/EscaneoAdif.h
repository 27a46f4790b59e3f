#pragma once

// The ADIF importer's reader: it scans an ADIF file as a stream of bytes, in
// bounded memory, and stages one row of `Importaciones` per record (a
// record counts once its "<EOR>" is read).
//
// A field is "<NAME:length[:type]>value". The length counts bytes and the
// value is read by its whole length, across line breaks; what is stored is
// its first line, decoded as UTF-8 when it is valid UTF-8 and as
// Windows-1252 otherwise. Names, markers, type letters and values are taken
// in capitals. Text before "<EOH>" is the header, whose fields are read and
// dropped; a file whose first byte (after a byte-order mark) is "<" has no
// header. A field whose length is no whole number, or is negative, is
// skipped; a "<" without a ">" on its line is text in the header.
//
// Nothing is dropped or cut without a word: a record that the end of the
// file cuts (inside a value, inside a tag, or before its "<EOR>") and a
// record with a "<" that no ">" closes on its line are left out and named in
// `avisos` with their number and line; a value longer than its column is
// named there too (and stored cut, once the operator has read it).
//
// The reader knows its own 44 field names. SUBMODE gives the QSO's mode
// when the suite's ADIF writer knows it as a submode, else MODE stands.
// With a log, any other name after the header is asked about once (the
// host's EligeColumna); with the eQSL and LoTW confirmation files it is
// passed over.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

namespace bv::importadores {

class FilasImportacion;

enum class TipoImportacion { Log, Eqsl, Lotw };

// What the scan asks of the window that runs it.
class AnfitrionEscaneo {
public:
    virtual ~AnfitrionEscaneo() = default;
    // A new line of the file begins (from 1): shown, and the window's events run.
    virtual void LineaLeida(qint64 numero) { (void)numero; }
    // The scan has ended on line `ultima`, whatever its result.
    virtual void LecturaTerminada(qint64 ultima) { (void)ultima; }
    // An unknown field of a log, `cabeza` being "<", the name and ":": the
    // logbook field to store it in, or "" to ignore it.
    virtual QString EligeColumna(const QString& cabeza, const QString& valor) {
        (void)cabeza;
        (void)valor;
        return {};
    }
};

struct ResultadoEscaneo {
    enum class Fin {
        Correcto,      // read to the end, at least one record staged
        SinRegistros,  // read to the end without a record (`mensaje` says why)
        Rechazado,     // a field the file may not have: `mensaje` says which
        ErrorLectura,  // the file could not be read on
        ErrorEscritura,  // a row could not be staged
    };
    Fin fin = Fin::Correcto;
    QString mensaje;  // for the last three, shown with the title "ERROR"
    qint64 registros = 0;
    qint64 lineas = 0;
    // What the operator must read before going on, one text each.
    QStringList avisos;
    qint64 omitidos = 0;  // records left out by the scan
    qint64 otrosAvisos = 0;  // problems beyond those named in `avisos`
};

class EscaneoAdif {
public:
    EscaneoAdif(FilasImportacion& filas, TipoImportacion tipo, AnfitrionEscaneo& anfitrion);

    // Scans `fichero` (open for reading) from where it stands to its end or
    // to the first rejected field. The rows saved stay; a row not closed by
    // "<EOR>" is dropped. The answers about unknown names last as long as
    // this object.
    ResultadoEscaneo Escanea(QIODevice& fichero);

    // The answers given, by tag head.
    const QHash<QString, QString>& Respuestas() const { return respuestas_; }

private:
    struct Campo;
    bool AnadeCampoAdif(const Campo& campo);
    bool AlmacenaValor(int columna, QString valor, const Campo& campo, bool esBanda = false);
    int IndiceDe(const QString& columna);
    QString EligeCampoAdifDesconocido(const QString& cabeza, const QString& valor);
    void EmpiezaFila();
    void Avisa(const QString& texto);
    void CierraRegistro();
    static void Traducido(QHash<QString, QString>& hechos, QString& valor, void (*traduce)(QString&));

    FilasImportacion& filas_;
    TipoImportacion tipo_;
    AnfitrionEscaneo& anfitrion_;
    bool enRegistros_ = false;
    bool bandaAsignada_ = false;
    bool submodoAsignado_ = false;
    QString dxccRegistro_;  // the record's DXCC number, as far as it came
    // The record being read: its number (from 1), the line of its first
    // tag, whether a tag has been read in it, and a "<" left open in it.
    qint64 registro_ = 0;
    qint64 lineaRegistro_ = 0;
    bool conDatos_ = false;
    qint64 lineaSinCierre_ = 0;
    qint64 lineaViaRecibida_ = 0;  // where the record's QSL_RCVD_VIA was stored
    qint64 etiquetas_ = 0;  // ADIF tags read in the whole file
    ResultadoEscaneo* resultado_ = nullptr;
    QString mensaje_;
    QHash<QString, QString> respuestas_;
    // Staging columns by position, found once a run: of each known field
    // (-2 until its first value) and of the band.
    std::vector<int> columnasCampo_;
    int columnaBanda_ = -2;
    // The translations made, by value as read.
    QHash<QString, QString> bandas_, frecuencias_;
};

}  // namespace bv::importadores
