#pragma once

// The statistics line: one group of an award's QSOs (entity, band, mode,
// counts, latest QSO and latest confirmation) as a fixed-column text, read
// back by every window of the awards program. Counts keep six digits (a
// large logbook passes 9,999 QSOs of one country easily), so the line is 144
// columns. The lines are kept sorted in one model, shown by a paging view,
// with each line's counts and days beside its text (the dates as days, not
// as their two-digit-year text) and a map from entity, band and mode to its
// line.

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <QtAlgorithms>
#include <vector>

namespace bv::diplomas {

struct RegistroEstadistica {
    QString Entidad;             // 17
    QString Banda;               // 5
    QString Modo;                // 6
    QString Trabajados;          // 6
    QString Confirmados;         // 6
    QString ConfirmadoPor;       // 10
    QString FechaConfirmacion;   // 8, "dd-mm-yy" or "-"
    QString UltimoQso;           // 8
    QString FechaUltimoQso;      // 8
    QString DescripcionEntidad;  // 48
    QString NumProvincias;       // 2
    QString NumEstaciones;       // 6
    // The days behind the two date texts (null: none).
    QDate DiaConfirmacion;
    QDate DiaUltimoQso;
};

inline constexpr int kColumnasLineaEstadistica = 144;

// The line of a record (its trailing blanks removed); `numProvincias` and
// `numEstaciones` go at their columns as decimal text.
QString EscribeLinea(const RegistroEstadistica& r, qint64 numProvincias, qint64 numEstaciones);
// The header line for the award's criterion (trailing blanks kept).
QString CabeceraEstadistica(const QString& criterio);
// Reads a line back: each field its columns padded to its width; a short
// line gives blanks. The days are not in the text: they stay null.
void SeparaLineaEstadistica(RegistroEstadistica& r, const QString& linea);
// A date as the line shows it: "dd-mm-yy".
QString FechaLinea(const QDate& dia);

// A line of LineasOrdenadas: its text, its key, and of its record only what
// the text cannot give back as it was (the counts past their columns, the
// days): the record's texts are read back from the line's text, so a list
// of many lines keeps one text each, not a dozen.
struct LineaOrdenada {
    QString texto;
    QString clave;
    qint64 trabajados = 0, confirmados = 0, numProvincias = 0, numEstaciones = 0;
    QDate diaConfirmacion, diaUltimo;
};

}  // namespace bv::diplomas

Q_DECLARE_TYPEINFO(bv::diplomas::RegistroEstadistica, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(bv::diplomas::LineaOrdenada, Q_RELOCATABLE_TYPE);

namespace bv::diplomas {

// The sorted lines of a list box: text order with letter case ignored (ties
// by the exact text), as the list boxes sort.
class LineasOrdenadas : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // While a batch is open the lines change with no signal each: the views
    // learn of them in one reset when Publica() runs or the batch closes. A
    // reset's begin comes before the first change, so a view never reads
    // the model between the two; whoever lets the events run during a batch
    // calls Publica() first.
    class Tanda {
    public:
        explicit Tanda(LineasOrdenadas& l) : l_(l) { ++l_.tanda_; }
        ~Tanda() {
            if (--l_.tanda_ == 0) l_.Publica();
        }
        Tanda(const Tanda&) = delete;
        Tanda& operator=(const Tanda&) = delete;

    private:
        LineasOrdenadas& l_;
    };
    // The views told of the changes of the open batch so far.
    void Publica();

    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;

    ~LineasOrdenadas() override;

    int Cuenta() const { return int(orden_.size()); }
    const QString& Texto(int fila) const { return En(orden_[fila]).texto; }
    // The line's record: its texts as the line's columns hold them (each
    // padded to its width), the counts and the days as they were added.
    RegistroEstadistica Registro(int fila) const;
    QStringList Textos() const;
    // Adds a line at its place; with a key, the line can be found by it.
    // The text and key are taken as they are: a caller that no longer needs
    // them moves them in. Of the record the counts and the days are kept.
    int Anade(QString texto, const RegistroEstadistica& registro = {}, QString clave = {});
    // The row of the line added with `clave`, or -1.
    int Busca(const QString& clave) const;
    void Quita(int fila);
    void Vacia();
    // Room for `n` more lines with a key, when the caller knows how many
    // are coming: the order and the key map then do not grow as they come.
    void Reserva(qsizetype n);

private:
    using Linea = LineaOrdenada;
    // The lines stay where they were first put, in blocks of doubling size
    // (block b holds 64 << b lines) that never move: the list's order is a
    // vector of their places, so a line goes in or out of the order, or the
    // order grows, with no record moved or copied.
    Linea& En(qint32 sitio) const {
        const quint32 i = quint32(sitio) + 64;
        const int b = 31 - int(qCountLeadingZeroBits(i)) - 6;
        return bloques_[size_t(b)][i - (quint32(64) << b)];
    }
    qint32 NuevoSitio();
    void Libera();  // every line and its storage, with no signal
    int Sitio(const QString& texto) const;
    // Before a change: the row signals, or in a batch the reset's begin once.
    bool Aplaza();
    // The key's hash, worked out once for a Busca and the Anade after it.
    size_t Hash(const QString& clave) const;
    // Key -> text, the texts of the lines that have a key. Open addressing
    // over small slots (the hash and the entry's place) kept at most half
    // full: a key's look-up is one compare of hashes in most cases, and
    // growing moves the slots, not the texts.
    struct Entrada {
        QString clave, texto;
    };
    struct Hueco {
        size_t hash = 0;
        qsizetype entrada = -1;  // -1: free
    };
    qsizetype Hueco_(const QString& clave, size_t h) const;  // its slot, or the free one it would take
    // Whether a key may have been added: a key whose bit is clear never was,
    // and Busca answers it from a table small enough to stay in the cache
    // (most keys are new as they come).
    bool PuedeEstar(size_t h) const { return !marcas_.empty() && (marcas_[(h >> 6) & kMascara] >> (h & 63)) & 1; }
    static constexpr size_t kMascara = (size_t(1) << 14) - 1;  // 2^20 bits
    std::vector<quint64> marcas_;
    void Crece();
    std::vector<Linea*> bloques_;  // raw storage, lines built in place
    qint32 sitios_ = 0;             // places built so far
    std::vector<qint32> sitiosLibres_;
    QVector<qint32> orden_;
    std::vector<Entrada> entradas_;
    std::vector<qsizetype> libres_;  // entries of removed keys, taken again
    std::vector<Hueco> huecos_;
    qsizetype ocupados_ = 0;
    size_t semilla_ = 0;
    mutable QString ultimaClave_;
    mutable size_t ultimoHash_ = 0;
    int tanda_ = 0;
    bool enReset_ = false;
};

// The key of a group: entity, band and mode without blanks.
QString ClaveGrupo(const RegistroEstadistica& r);
// A count as a line's field holds it: QString::number(n).
QString CifrasLinea(qint64 n);

}  // namespace bv::diplomas
