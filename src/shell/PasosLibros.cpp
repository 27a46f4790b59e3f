#include "shell/PasosLibros.h"

#include "platform/db/Database.h"
#include "schema/Pasos.h"

namespace bv::shell {

namespace {

struct CampoIndicativo {
    const char* tabla;
    const char* campo;
};
const CampoIndicativo Campos[] = {{"Control", "LibroPrincipal"}, {"LibroRidedir", "IndicativoPropio"}};

const db::FieldDef* estrecho(const db::TableDef& def, const QString& campo) {
    const db::FieldDef* f = def.field(campo);
    return f && f->type == db::FieldType::Text && f->size < TamanoIndicativoPropio ? f : nullptr;
}

bool hayQueAmpliar(const db::Database& base) {
    for (const auto& c : Campos) {
        const QString tabla = QString::fromLatin1(c.tabla);
        if (base.hasTable(tabla) && estrecho(base.tableDef(tabla), QString::fromLatin1(c.campo))) return true;
    }
    return false;
}

}  // namespace

void AmpliaCamposIndicativoPropio(const QString& baseLibro) {
    {
        schema::BaseDeUnPaso base(baseLibro, true);
        if (!hayQueAmpliar(*base)) return;
    }
    schema::CopiaDeSeguridad(baseLibro, QStringLiteral("CopiaLibroDe.Mdb"));
    schema::BaseDeUnPaso base(baseLibro, true);
    schema::EnUnaTransaccion(*base, [&] {
        for (const auto& c : Campos) {
            const QString tabla = QString::fromLatin1(c.tabla);
            if (!base->hasTable(tabla)) continue;
            const db::FieldDef* viejo = estrecho(base->tableDef(tabla), QString::fromLatin1(c.campo));
            if (!viejo) continue;
            db::FieldDef nuevo = *viejo;
            nuevo.size = TamanoIndicativoPropio;
            nuevo.ordinalPosition = -1;
            base->recreateField(tabla, viejo->name, nuevo, true);
        }
    });
}

}  // namespace bv::shell
