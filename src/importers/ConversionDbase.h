#pragma once

// The conversion of a dBase log through the operator's field pairs: a
// station pass into the station directory, committed whole, then (when the
// operator agrees) a logbook pass whose QSOs are first settled in memory,
// band and mode questions included, and then written in one commit.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "importers/NormalizacionDbase.h"

namespace bv::db {
struct FieldDef;
class Recordset;
}
namespace bv::files {
class TablaDbf;
}

namespace bv::importadores {

// The split of an item "DBASE=Destino" at its first "=".
void SeparaEquivalencia(const QString& item, QString& dbase, QString& destino);

class AnfitrionConversionDbase {
public:
    virtual ~AnfitrionConversionDbase() = default;
    virtual void Proceso(const QString& titulo) = 0;  // a pass begins: its caption, 0 %
    virtual void Avance(int porcentaje) = 0;
    virtual bool ConfirmaLibro() = 0;  // the question between the passes
    virtual void PreguntaBanda(const QString& texto) = 0;
    virtual void PreguntaModo(const QString& texto) = 0;
};

struct RutasConversionDbase {
    QString libro, paises, estaciones;
};

// The rows a conversion leaves out, and the first few of them by name, for
// its closing message.
struct Omitidos {
    qint64 sinFecha = 0, sinIndicativo = 0;
    QStringList nombresSinFecha, registrosSinIndicativo;
    void SinFecha(const QString& indicativo);
    void SinIndicativo(qint64 registro);
    // "" when nothing was left out; else one line for each cause.
    QString Texto() const;
};

struct ResultadoConversionDbase {
    qint64 estaciones = 0, estacionesPerdidas = 0;
    qint64 qsos = 0, qsosPerdidos = 0;
    Omitidos omitidos;  // left out of the logbook pass: no date, no callsign
    bool libro = false;  // the logbook pass ran and was committed
    QString error;       // a database that failed as a whole: nothing of that pass was written
};

ResultadoConversionDbase ConvierteLogDbase(const files::TablaDbf& tabla, const QStringList& equivalencias,
                                           const RutasConversionDbase& rutas, const EtiquetasDbase& etiquetas,
                                           AnfitrionConversionDbase& anfitrion);

// A value as text: a date as dd-mm-yyyy, Null as "".
QString ComoTexto(const QVariant& v);
bool Vacio(const QVariant& v);
// A value paired with the QSO time: a time or a date and time gives its
// "hh:mm"; any other value its text, for NormalizaHoraDbase.
QString ComoHora(const QVariant& v);

// The text as the field's type stores it; invalid when the type refuses it.
QVariant ParaCampo(const QString& texto, const db::FieldDef& f);

// The width a value is cut to for a field of its type; -1: not cut.
int AnchoCampo(const db::FieldDef& f);

// A new card of the station directory as its rule has it: every text field
// the zero-length text (comun::ValorFicha) until a value comes.
void EmpiezaFicha(db::Recordset& estaciones, const QVector<db::FieldDef>& campos);

// The hook for a QSO that names its QSL route; it changes nothing.
void AjustaQsoVia();

}  // namespace bv::importadores
