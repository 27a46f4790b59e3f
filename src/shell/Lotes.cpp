#include "shell/Lotes.h"

#include "platform/db/Database.h"
#include "schema/LibrosRidedir.h"
#include "schema/Pasos.h"
#include "shell/Globales.h"

namespace bv::shell {

namespace {

// A step that fails leaves its database as it was; the start goes on and
// the readers of what it would have made take their defaults.
template <typename F>
void paso(F&& f) {
    try {
        f();
    } catch (const db::DbError&) {
    }
}

void anadeCampoControl(const QString& baseLibro, const db::FieldDef& campo) {
    paso([&] {
        schema::AnadeCamposSiFaltan(baseLibro, true, campo.name, {{QStringLiteral("Control"), campo}});
    });
}

}  // namespace

void AnadeCampoTantoPorCien(const QString& baseLibro) {
    anadeCampoControl(baseLibro, schema::Campo(QStringLiteral("TantoPorCien"), db::FieldType::Integer));
}

void AnadeCampoHoraLocal() {
    anadeCampoControl(Shell().BaseLibro, schema::Campo(QStringLiteral("HoraLocal"), db::FieldType::Boolean));
}

void PasosDeCarga() {
    AnadeCampoTantoPorCien(Shell().BaseLibro);
    AnadeCampoHoraLocal();
}

void CompruebaCampoVersion2012() {
    auto& g = Shell();
    paso([&] { schema::CompruebaCampoVersion2012(g.BaseLibro, g.MarcaVersion2012); });
}

void PrimerLote() {
    const QString& libro = Shell().BaseLibro;
    paso([&] { schema::CompruebaBaseLibrosRidedir(libro); });
    paso([&] { schema::CompruebaTablaIndicativosPropios(libro); });
}

void SegundoLote() {}
void TercerLote() {}

}  // namespace bv::shell
