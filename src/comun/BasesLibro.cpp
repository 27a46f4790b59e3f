#include "comun/BasesLibro.h"

namespace bv::comun {

NombresBases BasesDeLibro(const QString& clave) {
    QString k = clave;
    k.replace(QLatin1Char('/'), QLatin1Char('_'));
    k.replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString ext = QStringLiteral(".Mdb");
    return {QStringLiteral("LibroDe") + k + ext, QStringLiteral("PaisesDe") + k + ext,
            QStringLiteral("DiplomasDe") + k + ext, QStringLiteral("ConcursosDe") + k + ext};
}

}  // namespace bv::comun
