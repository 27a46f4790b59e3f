#pragma once

// Read-only access to a dBase III or dBase IV table (.DBF), the format other
// logging programs kept their logs in. The whole file is checked when it is
// opened: a header, field list or record area that does not hold together
// is refused with a message, so a table that opens reads to its end.
//
// Values as QVariant: character fields as text without their pad blanks,
// number fields (N, F) as the text the file holds, trimmed (Null when
// blank), dates (yyyymmdd) as QDate (Null when blank or no date), logical
// fields as "S" or "N" (Null when unknown), memo fields always Null (the
// .DBT file is not read). Deleted records are skipped. Text is decoded
// from the code page named by the language-driver byte: 437, 850 or 1252;
// 850 when the byte names none or another one.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

namespace bv::files {

struct CampoDbf {
    QString nombre;
    char tipo = 'C';
    int longitud = 0;
    int decimales = 0;
};

class TablaDbf {
public:
    // Reads `ruta`; false with `error` set (in Spanish) when it cannot be
    // read or is no dBase table.
    bool Abre(const QString& ruta, QString& error);
    // The same over bytes already read.
    bool Lee(const QByteArray& datos, QString& error);

    int Version() const { return version_; }  // the low three bits of the first byte: 3 or 4
    int CodigoPagina() const { return pagina_; }
    const QVector<CampoDbf>& Campos() const { return campos_; }
    int Campo(const QString& nombre) const;  // case-insensitive; -1 when absent

    // Records that are not deleted.
    qint64 Registros() const { return vivos_.size(); }
    QVariant Valor(qint64 registro, int campo) const;

private:
    QString Texto(const char* p, int n) const;

    QByteArray datos_;
    QVector<CampoDbf> campos_;
    QVector<int> desplazamientos_;
    QVector<qint64> vivos_;  // offsets of the live records
    int version_ = 0;
    int pagina_ = 850;
};

}  // namespace bv::files
