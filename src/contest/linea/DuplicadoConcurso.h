#pragma once

// The earlier QSOs of a contest edition that make a new line a repeat: the
// candidates (the same base callsign, or in "WLOTA" the same reference in
// the same mode), and which of them counts under the contest's repetition
// window, preferring one on the line's band.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace bv::db {
class Database;
class PreparedQuery;
}  // namespace bv::db

namespace bv::concursos {

// One earlier QSO of the edition, as the check and the list read it.
struct QsoAnterior {
    qint32 NumeroQso = 0;
    QDate Fecha;
    QString Hora, Banda, Modo;
};

// What the candidates are selected by.
struct ClaveDuplicado {
    QString Concurso, Edicion;
    bool PorReferencia = false;  // "WLOTA": by mode and reference, whoever the station
    QString Indicativo;          // the base callsign
    QString Modo, Literal;
};

// The candidates in ascending NumeroQso, values bound, through a recordset;
// `sentencia` keeps the statement's text for the window's error reports.
std::vector<QsoAnterior> CandidatosDuplicado(db::Database& libro, const ClaveDuplicado& clave,
                                             QString* sentencia = nullptr);

// The same candidates for a window that checks every line, from a copy of
// the edition kept in memory. The copy stands for the logbook file at one
// commit count: a commit to the file by anyone (another program, another
// connection, this one) makes the next search read the edition again, so
// nothing saved elsewhere is missed. After a save of its own the window
// tells the finder, which then adds that one QSO instead. Where the file
// keeps no commit count (write-ahead log, inside a transaction) each search
// runs a prepared query, through the index on (Concurso, Edicion,
// Indicativo).
class BuscadorDuplicados {
public:
    explicit BuscadorDuplicados(std::shared_ptr<db::Database> libro);
    ~BuscadorDuplicados();
    BuscadorDuplicados(const BuscadorDuplicados&) = delete;
    BuscadorDuplicados& operator=(const BuscadorDuplicados&) = delete;

    // A failure of the engine is thrown as db::DbError.
    std::vector<QsoAnterior> Candidatos(const ClaveDuplicado& clave, QString* sentencia = nullptr);
    // After one commit of the caller's own that wrote QSO `numero` of the
    // edition: the copy takes that QSO as stored. Any other commit since the
    // copy was made leaves it to be read again.
    void QsoGrabado(qint32 numero);
    // How many times the edition was read whole (for tests and benchmarks).
    int Lecturas() const { return lecturas_; }

private:
    struct Copia;
    std::vector<QsoAnterior> Consulta(const ClaveDuplicado& clave, QString* sentencia);
    bool Carga(const ClaveDuplicado& clave);
    std::shared_ptr<db::Database> libro_;
    std::unique_ptr<db::PreparedQuery> porIndicativo_, porReferencia_, edicion_, unQso_;
    std::unique_ptr<Copia> copia_;
    int lecturas_ = 0;
};

// The interval of slot 44 in minutes from the base of the earlier QSO, and
// where that base lies: "23:59" counts the whole day from 00:00, "12:00"
// from noon to midnight, any other "hh:mm" from the QSO itself; a text
// without ":" is whole hours, one that is no number gives 0.
struct VentanaRepeticion {
    enum class Base { Dia, Mediodia, Qso };
    Base base = Base::Qso;
    qint64 minutos = 0;
};
VentanaRepeticion LeeVentanaRepeticion(const QString& slot44);

// Whether an earlier QSO still counts for a line timed `linea`.
bool CuentaComoRepeticion(const VentanaRepeticion& ventana, const QsoAnterior& anterior,
                          const QDateTime& linea);

// The earlier QSO to show: the first counting one on `banda`, else the first
// counting one, else 0. `repite`: slot 43 is not "NO" (the window applies).
qint32 EligeDuplicado(const std::vector<QsoAnterior>& candidatos, bool repite, const QString& slot44,
                      const QDateTime& linea, const QString& banda);

// The entry of `ListaRepeticion` for one earlier QSO.
QString EntradaListaRepeticion(const QsoAnterior& q);

}  // namespace bv::concursos
