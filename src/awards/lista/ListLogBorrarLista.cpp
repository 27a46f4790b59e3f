// The award list window's BorrarLista: the list shown deleted, stored rows
// and later endorsements with it.

#include <QLabel>
#include <QLineEdit>

#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "awards/lista/ListLogAutomatica.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

// The result of v.paso is what the caller gets. The bound is inclusive and holds for the open
// award only: with desde 2, the rows of Endoso 2, 3 and above go, while 0 and 1 stay.
bool BorraListasDesde(ListLog& v, int desde) {
    ProgramaDiplomas& p = Diplomas();
    return v.paso(p.BaseDiplomas, [&] {
        db::Transaction t(*p.BaseDiplomasAbierta);
        p.BaseDiplomasAbierta->execute(
            QStringLiteral("DELETE FROM ListaLog WHERE NumeroDiploma = ? AND Endoso >= ?"),
            {p.DiplomaNumero, desde});
        t.commit();
    });
}

void BorrarLista(ListLog& v) {
    if (v.ListaLog()->Cuenta() == 0) {
        ui::msgBox(QStringLiteral("No hay ninguna Lista confeccionada"), ui::Buttons::Ok, ui::Icon::Question,
                   QStringLiteral("Borrar Listas"), &v);
        return;
    }
    v.ActivaBotonesLista(false);
    qint32 k = 0;
    // The three conditions must keep this order: the endorsement number has to be read before the
    // question is put, and rows go only after a Yes. The lines on screen are emptied last, so a No
    // or a failed delete leaves them as they were.
    if (v.NumeroDe(v.NumeroDeEndoso(), k) &&
        ui::msgBox(
            QStringLiteral("¿De verdad quiere eliminar esta LISTA?. "
                           "Se borrarán también las listas de ENDOSOS que existan con número superior al "
                           "actual."),
            ui::Buttons::YesNo, ui::Icon::Critical, QString(), &v) == ui::Answer::Yes &&
        BorraListasDesde(v, k)) {
        v.ListaLog()->Vacia();
        v.NumeroQsos()->setText(QStringLiteral("0"));
        v.ColorNumeroQsos(false);
    }
    v.ActivaBotonesLista(true);
}

}  // namespace bv::diplomas
