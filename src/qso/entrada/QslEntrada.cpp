/*
 * Gathers what the QSL rules need from a window's databases and runs the QSL type dialog on one
 * logbook row. MuestraQslDeQso hands its query to the dialog through the shared qsl::Seleccion()
 * and reads the outcome back from there, so the selection must be filled before the dialog opens.
 */
#include "qso/entrada/QslEntrada.h"

#include <QApplication>

#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "qsl/FTipoQsl.h"
#include "qso/nucleo/GrabaQso.h"

namespace bv::qso {

qsl::EntornoQsl EntornoQslEntrada(const ContextoQso& grabacion, const QString& basePaises,
                                  const QString& baseDiplomas, const std::function<bool(const QString&)>& esSocio) {
    qsl::EntornoQsl e;
    e.Estaciones = grabacion.Estaciones;
    e.BasePaises = basePaises;
    e.BaseDiplomas = baseDiplomas;
    e.EsSocio = esSocio;
    e.Adif.IndicativoEstacionBase = grabacion.Entorno.IndicativoEstacionBase;
    e.Adif.BasePaises = basePaises;
    // The country index is lent only while its database is open; otherwise the field keeps its
    // default.
    if (grabacion.Paises && grabacion.Paises->BasePaisesAbierta()) e.Adif.Indice = grabacion.Paises->Indice();
    return e;
}

QslDeQso MuestraQslDeQso(const std::shared_ptr<db::Database>& libro, const QString& indicativo, qint64 numero,
                         const qsl::EntornoQsl& entorno) {
    QslDeQso r;
    // The logbook stores the callsign without its suffix, so the query has to use `base`; `barra`
    // is not searched for.
    QString base = indicativo.trimmed();
    QString barra;
    paises::SeparaIndicativoBarra(base, barra);
    qsl::SeleccionQsl& s = qsl::Seleccion();
    s.ViaQslSeleccionada.clear();
    // Starts as cancelled, so a dialog that closes without touching it counts as not done.
    s.TipoQslCancelado = true;
    if (!libro) return r;
    auto consulta =
        libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE Indicativo = ? AND NumeroQso = ?"),
                             db::RecordsetType::Dynaset, {base, numero});
    if (consulta->eof()) return r;
    r.Encontrado = true;
    // The selection never outlives the query, whatever the dialog does.
    struct Suelta {
        // `suelta` is declared after `consulta` and so destroyed before it: the shared pointer is
        // cleared while the recordset still exists, even when the dialog throws.
        qsl::SeleccionQsl& s;
        ~Suelta() {
            s.ConsultaQsl = nullptr;
            s.Entorno = {};
        }
    } suelta{s};
    // A borrowed pointer; `consulta` stays the owner.
    s.ConsultaQsl = consulta.get();
    s.Entorno = entorno;
    qsl::MuestraTipoQsl(libro);
    QApplication::processEvents();
    r.Hecho = !s.TipoQslCancelado;
    return r;
}

}  // namespace bv::qso
