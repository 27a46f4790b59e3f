/*
 * Loads an award's row into a DiplomaCargado and resets one to an empty definition. The field
 * lists of the header drive both jobs, so a name added there becomes a member, is read from the
 * column of the same name and is cleared again. AbreDiploma formats title and dates with the
 * helpers here and applies the own-station default once the flags are read.
 */
#include "awards/nucleo/DiplomaCargado.h"

#include <QDateTime>

#include "platform/db/Database.h"

namespace bv::diplomas {

// "WAZ (HF)" gives "WAZ"; a name that begins with the parenthesis gives an empty title.
QString TituloDiploma(const QString& nombre) {
    const int parentesis = nombre.indexOf(QLatin1Char('('));
    return (parentesis < 0 ? nombre : nombre.left(parentesis)).trimmed();
}

QString FechaDiploma(const QVariant& fecha) {
    if (fecha.isNull()) return {};
    const QDate dia = fecha.toDateTime().date();
    return dia.isValid() ? dia.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// Only ever sets the flag, so a stored MiEstacionFija survives beside other situations. It must
// run after the flags are loaded, or the default would be set for every award.
void AjustaMiEstacionFija(DiplomaCargado& d) {
    // The QRP combinations count too: an award for portable QRP only must not
    // take the fixed station's QSOs.
    if (!d.MiEstacionMovilMaritima && !d.MiEstacionMovilAerea && !d.MiEstacionMovil && !d.MiEstacionPortable &&
        !d.MiEstacionQRP && !d.MiEstacionPortableQRP && !d.MiEstacionMovilQRP && !d.MiEstacionMovilMaritimaQRP &&
        !d.MiEstacionMovilAereaQRP)
        d.MiEstacionFija = true;
}

bool AbreDiploma(db::Database& base, qint32 numero, DiplomaCargado& d) {
    auto tabla = base.openRecordset(QStringLiteral("Diploma"), db::RecordsetType::Table);
    // The index has to be chosen before the seek, which looks the number up in it.
    tabla->setIndex(QStringLiteral("Clave"));
    tabla->seek(QStringLiteral("="), {numero});
    if (tabla->noMatch()) return false;
    // Filled apart and copied at the end, so d never holds a mixture of two awards.
    DiplomaCargado n;
    n.Nombre = tabla->text(QStringLiteral("Diploma"));
    n.Caja = n.Nombre;
    n.Titulo = TituloDiploma(n.Nombre);
    n.Criterio = tabla->text(QStringLiteral("Criterio"));
    n.FechaDesde = FechaDiploma(tabla->value(QStringLiteral("FechaDesde")));
    n.FechaHasta = FechaDiploma(tabla->value(QStringLiteral("FechaHasta")));
    n.Modo = tabla->text(QStringLiteral("Modo"));
    n.ReferenciaTipo = tabla->text(QStringLiteral("ReferenciaTipo"));
// The member name doubles as the column name, so renaming a member also changes the column read. A
// Null figure becomes 0.
#define BV_X(c) n.c = static_cast<qint32>(tabla->value(QStringLiteral(#c)).toLongLong());
    BV_DIPLOMA_CIFRAS(BV_X)
#undef BV_X
#define BV_X(c) n.c = tabla->value(QStringLiteral(#c)).toBool();
    BV_DIPLOMA_MARCAS(BV_X)
#undef BV_X
    AjustaMiEstacionFija(n);
    n.Usuario = tabla->value(QStringLiteral("Usuario")).toBool();
    d = n;
    return true;
}

// Nombre and Titulo stay too, although the name box is emptied. MiEstacionFija ends up false,
// since AjustaMiEstacionFija is not called here.
void BorraDatos(DiplomaCargado& d) {
    d.Caja.clear();
    d.FechaDesde.clear();
    d.FechaHasta.clear();
    d.Modo.clear();
#define BV_X(c) d.c = 0;
    BV_DIPLOMA_CIFRAS(BV_X)
#undef BV_X
    d.ReferenciaTipo.clear();
#define BV_X(c) d.c = false;
    BV_DIPLOMA_MARCAS(BV_X)
#undef BV_X
}

}  // namespace bv::diplomas
