#include "awards/diploma/DialogosListas.h"

#include "awards/diploma/FZudevivo.h"
#include "awards/diploma/ListBand.h"
#include "awards/diploma/ListCua.h"
#include "awards/diploma/ListDist.h"
#include "awards/diploma/ListEst.h"
#include "awards/diploma/ListMun.h"
#include "awards/diploma/ListPais.h"
#include "awards/diploma/ListProv.h"
#include "awards/diploma/ListRef.h"

namespace bv::diplomas::listas {

QWidget* AbreDialogoLista(FZudevivo& principal, const QString& dialogo) {
    QWidget* d = nullptr;
    if (dialogo == QLatin1String("ListRef"))
        d = new ListRef(principal);
    else if (dialogo == QLatin1String("ListPais"))
        d = new ListPais(principal);
    else if (dialogo == QLatin1String("ListBand"))
        d = new ListBand(principal);
    else if (dialogo == QLatin1String("ListProv"))
        d = new ListProv(principal);
    else if (dialogo == QLatin1String("ListDist"))
        d = new ListDist(principal);
    else if (dialogo == QLatin1String("ListEst"))
        d = new ListEst(principal);
    else if (dialogo == QLatin1String("ListMun"))
        d = new ListMun(principal);
    else if (dialogo == QLatin1String("ListCua"))
        d = new ListCua(principal);
    if (!d) {
        principal.show();
        return nullptr;
    }
    d->show();
    return d;
}

void ConectaDialogosListas(FZudevivo& principal) {
    principal.Lugares().AbreDialogo = [&principal](const QString& dialogo) { AbreDialogoLista(principal, dialogo); };
}

}  // namespace bv::diplomas::listas
