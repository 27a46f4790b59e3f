// The window's scoring, listing and statistics procedures still to come:
// each one's place until its own file takes it over.

#include "contest/ventana/FLogConcurso.h"
#include "contest/puntuacion/ReglasConcurso.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

namespace flogconcurso_lugares {

void NoDisponible(FLogConcurso& v, const QString& orden) {
    ui::msgBox(QStringLiteral("%1 no está disponible en esta versión de Brivante.").arg(orden), ui::Buttons::Ok,
               ui::Icon::Information, v.NombreConcurso(), &v);
    v.ColocaFoco();
}

}  // namespace flogconcurso_lugares

using flogconcurso_lugares::NoDisponible;

void FLogConcurso::CargaPrefijosUnionEuropea() {
    concursos::CargaPrefijosUnionEuropea(PrefijosUnionEuropea);
}

}  // namespace bv::concursos
