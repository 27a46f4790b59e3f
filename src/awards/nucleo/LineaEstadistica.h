#pragma once

// The statistics line: one group of an award's QSOs (entity, band, mode,
// counts, latest QSO and latest confirmation) as a fixed-column text, read
// back by every window of the awards program. Counts keep six digits (a
// large logbook passes 9,999 QSOs of one country easily), so the line is 144
// columns. The lines are kept sorted in one model, shown by a paging view,
// with each line's record beside its text (the dates as days, not as their
// two-digit-year text) and a map from entity, band and mode to its line.

#include <QAbstractListModel>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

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

// The sorted lines of a list box: text order with letter case ignored (ties
// by the exact text), as the list boxes sort.
class LineasOrdenadas : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;

    int Cuenta() const { return int(lineas_.size()); }
    const QString& Texto(int fila) const { return lineas_[fila].texto; }
    const RegistroEstadistica& Registro(int fila) const { return lineas_[fila].registro; }
    QStringList Textos() const;
    // Adds a line at its place; with a key, the line can be found by it.
    int Anade(const QString& texto, const RegistroEstadistica& registro = {}, const QString& clave = {});
    // The row of the line added with `clave`, or -1.
    int Busca(const QString& clave) const;
    void Quita(int fila);
    void Vacia();

private:
    struct Linea {
        QString texto;
        RegistroEstadistica registro;
        QString clave;
    };
    int Sitio(const QString& texto) const;
    QVector<Linea> lineas_;
    QHash<QString, QString> porClave_;  // key -> text
};

// The key of a group: entity, band and mode without blanks.
QString ClaveGrupo(const RegistroEstadistica& r);

}  // namespace bv::diplomas
