// The district awards' automatic lists. Not built yet: they list nothing.

#include "awards/LineaEstadistica.h"
#include "awards/ListLog.h"
#include "awards/ListLogAutomatica.h"

namespace bv::diplomas {

void GeneraListaQsosDistrito(ListLog& v) {
    v.ListaLog()->Vacia();
}

void GeneraListaEstacionesDistritos(ListLog& v) {
    v.ListaLog()->Vacia();
}

void GeneraListaEstacionesProvincias(ListLog& v) {
    v.ListaLog()->Vacia();
}

}  // namespace bv::diplomas
