#include "contest/definiciones/EditoresListas.h"

#include "contest/definiciones/FConcursos.h"
#include "contest/definiciones/ListEsp.h"
#include "contest/definiciones/ListProv.h"

namespace bv::concursos {

void RegistraEditoresListas() {
    Ordenes().EditorEspeciales = [](FConcursos& v) {
        ListEsp editor(v);
        editor.exec();
    };
    Ordenes().EditorListas = [](FConcursos& v) {
        ListProv editor(v);
        editor.exec();
    };
}

}  // namespace bv::concursos
