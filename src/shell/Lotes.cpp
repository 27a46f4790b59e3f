#include "shell/Lotes.h"

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "shell/Globales.h"

namespace bv::shell {

namespace {

// Appends `campo` to Control of the logbook database when its exact name is missing.
void anadeCampoControl(const QString& baseLibro, const db::FieldDef& campo) {
    try {
        auto libro = db::Database::open(files::resolve(baseLibro));
        if (!libro->hasField(QStringLiteral("Control"), campo.name, Qt::CaseSensitive))
            libro->appendField(QStringLiteral("Control"), campo);
        libro->close();
    } catch (const db::DbError&) {
        // The logbook stays as it is; the readers of the field take its default.
    }
}

}  // namespace

void InstalaPlantillas() {}

void AnadeCampoTantoPorCien(const QString& baseLibro) {
    anadeCampoControl(baseLibro, db::FieldDef::of(QStringLiteral("TantoPorCien"), db::FieldType::Integer));
}

void AnadeCampoHoraLocal() {
    anadeCampoControl(Shell().BaseLibro, db::FieldDef::of(QStringLiteral("HoraLocal"), db::FieldType::Boolean));
}

void PasosDeCarga() {
    AnadeCampoTantoPorCien(Shell().BaseLibro);
    AnadeCampoHoraLocal();
}

void CompruebaCampoVersion2012() {
    auto& g = Shell();
    g.MarcaVersion2012 = 0;
    try {
        auto libro = db::Database::open(files::resolve(g.BaseLibro), db::Database::Mode::ReadOnly);
        if (libro->hasField(QStringLiteral("Control"), QStringLiteral("Version2012")))
            g.MarcaVersion2012 = libro->scalar(QStringLiteral("Select Version2012 From Control")).toInt();
        libro->close();
    } catch (const db::DbError&) {
    }
}

void PrimerLote() {}
void SegundoLote() {}
void TercerLote() {}

}  // namespace bv::shell
