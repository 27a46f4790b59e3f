#include "shell/EstacionPrincipal.h"

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "schema/LibrosRidedir.h"
#include "shell/EstacionBase.h"
#include "shell/Globales.h"

namespace bv::shell {

namespace {

// Texts longer than the field is declared for are cut to it: a callsign of
// 24 characters goes into fields of 10.
QVariant cabeEn(const db::FieldDef& campo, const QVariant& valor) {
    if (campo.type != db::FieldType::Text || campo.size <= 0 || valor.isNull()) return valor;
    const QString texto = valor.toString();
    return texto.size() > campo.size ? QVariant(texto.left(campo.size)) : valor;
}

// Field i of the row gets value i of `valores`, as far as both go.
void copiaPorPosicion(db::Recordset& fila, const QVariantList& valores) {
    const auto& campos = fila.fields();
    const int cuenta = std::min<int>(int(campos.size()), int(valores.size()));
    for (int i = 0; i < cuenta; ++i) {
        if (campos[i].type == db::FieldType::Counter) continue;
        fila.setValue(i, cabeEn(campos[i], valores[i]));
    }
}

void descarta(db::Recordset* fila) {
    if (fila && fila->editMode() != db::Recordset::EditMode::None) fila->cancelUpdate();
}

}  // namespace

EstadoEstacionPrincipal CargaDatosEstacionPrincipal() {
    auto& g = Shell();
    g.NombreLibroPrincipal.clear();
    g.IndicativoLibroPrincipal.clear();
    QVariantList estacion;
    try {
        auto libro = db::Database::open(files::resolve(g.BaseLibro));
        g.SentenciaSql = QStringLiteral("EstacionBase");
        auto tabla = libro->openRecordset(g.SentenciaSql, db::RecordsetType::Table);
        if (tabla->eof()) return EstadoEstacionPrincipal::SinEstacion;
        for (int i = 0; i < tabla->fieldCount(); ++i) estacion.append(tabla->value(i));
        tabla->close();
        libro->close();
    } catch (const db::DbError&) {
        // An unreadable logbook has no own station for the menu; the entries
        // that need one say so themselves.
        return EstadoEstacionPrincipal::SinEstacion;
    }
    const QString indicativo = estacion.isEmpty() ? QString() : estacion.first().toString();
    if (indicativo.isEmpty()) return EstadoEstacionPrincipal::SinIndicativo;
    g.IndicativoLibroPrincipal = indicativo;
    CompruebaLibroPrincipal(indicativo);
    RegistraLibroEIndicativo(g.NombreLibroPrincipal, estacion);
    return EstadoEstacionPrincipal::ConIndicativo;
}

void CompruebaLibroPrincipal(const QString& indicativo) {
    auto& g = Shell();
    bool nuevoNombre = false;
    try {
        auto libro = db::Database::open(files::resolve(g.BaseLibro));
        g.SentenciaSql = QStringLiteral("Select * From Control ");
        auto control = libro->openRecordset(g.SentenciaSql, db::RecordsetType::Dynaset);
        const int campo = control->fieldIndex(QStringLiteral("LibroPrincipal"));
        if (!control->eof() && campo >= 0) {
            const QString nombre = control->value(campo).toString();
            if (!nombre.isEmpty()) {
                g.NombreLibroPrincipal = nombre;
            } else {
                control->edit();
                control->setValue(campo, cabeEn(control->fields()[campo], indicativo));
                try {
                    control->update();
                } catch (const db::DbError&) {
                    descarta(control.get());
                    throw;
                }
                g.NombreLibroPrincipal = control->value(campo).toString();
                nuevoNombre = true;
            }
        }
        control->close();
        libro->close();
    } catch (const db::DbError&) {
        // A logbook that cannot be written keeps its name for the next time.
        return;
    }
    if (nuevoNombre) {
        AsignaIndicativoPropioLibro(indicativo);
        GuardaLibroActual(indicativo);
    }
}

void RegistraLibroEIndicativo(const QString& nombreLibro, const QVariantList& estacion) {
    if (estacion.isEmpty()) return;
    auto& g = Shell();
    // Without a name (a logbook without its Control row) there is nothing to
    // list it under; an index row without a name would only be noise.
    if (!nombreLibro.isEmpty()) {
        std::unique_ptr<db::Recordset> fila;
        try {
            auto indice = db::Database::open(files::resolve(QString::fromLatin1(schema::kBaseLibrosRidedir)));
            g.SentenciaSql = QStringLiteral("Select * From LibrosRidedir Where Indicativo = ?");
            fila = indice->openRecordset(g.SentenciaSql, db::RecordsetType::Dynaset, {nombreLibro});
            if (fila->eof()) {
                fila->addNew();
                copiaPorPosicion(*fila, estacion);
                fila->setValue(0, cabeEn(fila->fields()[0], nombreLibro));
                fila->update();
            }
            fila->close();
            indice->close();
        } catch (const db::DbError&) {
            descarta(fila.get());
        }
    }

    std::unique_ptr<db::Recordset> propio;
    try {
        auto libro = db::Database::open(files::resolve(g.BaseLibro));
        g.SentenciaSql = QStringLiteral("Select * From IndicativosPropios Where Indicativo = ?");
        propio = libro->openRecordset(g.SentenciaSql, db::RecordsetType::Dynaset, {estacion.first()});
        if (propio->eof())
            propio->addNew();
        else
            propio->edit();
        copiaPorPosicion(*propio, estacion);
        propio->update();
        propio->close();
        libro->close();
    } catch (const db::DbError&) {
        descarta(propio.get());
    }
}

void AsignaIndicativoPropioLibro(const QString& indicativo) {
    auto& g = Shell();
    try {
        auto libro = db::Database::open(files::resolve(g.BaseLibro));
        const db::TableDef tabla = libro->tableDef(QStringLiteral("LibroRidedir"));
        const db::FieldDef* campo = tabla.field(QStringLiteral("IndicativoPropio"));
        if (!campo) return;
        // One statement, so a logbook is either all marked or not at all.
        g.SentenciaSql = QStringLiteral("UPDATE LibroRidedir SET IndicativoPropio = ?");
        libro->execute(g.SentenciaSql, {cabeEn(*campo, indicativo)});
        libro->close();
    } catch (const db::DbError&) {
        // The QSOs keep the own callsign they had.
    }
}

}  // namespace bv::shell
