#include "contest/EditoresListas.h"

#include "contest/FConcursos.h"
#include "contest/ListEsp.h"
#include "contest/ListProv.h"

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
