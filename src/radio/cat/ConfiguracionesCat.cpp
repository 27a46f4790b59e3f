#include "radio/cat/ConfiguracionesCat.h"

#include "platform/db/Database.h"
#include "radio/cat/BaseCat.h"

namespace bv::radio {

namespace {

constexpr int kPosiciones = 17;  // 1 make ... 6 to 17 the memories

std::shared_ptr<db::Database> Abre() {
    try {
        return AbreBaseCat();
    } catch (const db::DbError&) {
        return AbreBaseCat();  // once more; a second failure goes to the caller
    }
}

std::unique_ptr<db::Recordset> Control(db::Database& base) {
    auto control = base.openRecordset(QStringLiteral("SELECT * FROM Control"), db::RecordsetType::Dynaset);
    if (control->eof())
        throw db::DbError(db::DbErrorCode::NoCurrentRecord,
                          QStringLiteral("la tabla Control no tiene filas"));
    return control;
}

std::unique_ptr<db::Recordset> Guardada(db::Database& base, int n) {
    auto fila = base.openRecordset(QStringLiteral("SELECT * FROM ConfiguracionesCAT WHERE IdControl = ?"),
                                   db::RecordsetType::Dynaset, {n});
    if (fila->eof())
        throw db::DbError(db::DbErrorCode::NoCurrentRecord,
                          QStringLiteral("falta la configuración guardada %1").arg(n));
    return fila;
}

// RTS and DTR are Boolean in Control and -1 / 0 in ConfiguracionesCAT.
QVariant Linea(bool activa) {
    return activa ? -1 : 0;
}

}  // namespace

ConfiguracionCat LeeControlCat() {
    auto base = Abre();
    auto control = Control(*base);
    ConfiguracionCat c;
    c.Marca = control->text(QStringLiteral("MarcaActual"));
    c.Modelo = control->text(QStringLiteral("ModeloActual"));
    c.Puerto = control->value(QStringLiteral("Puerto")).toInt();
    c.Rts = control->value(QStringLiteral("RTS")).toBool();
    c.Dtr = control->value(QStringLiteral("DTR")).toBool();
    for (int i = 0; i < kMemoriasCat; ++i)
        if (6 + i < control->fieldCount()) c.Memorias[i] = control->value(6 + i).toString();
    return c;
}

namespace {

void EscribeControl(db::Database& base, const ConfiguracionCat& c) {
    auto control = Control(base);
    control->edit();
    control->setValue(QStringLiteral("MarcaActual"), c.Marca);
    control->setValue(QStringLiteral("ModeloActual"), c.Modelo.isEmpty() ? QVariant() : QVariant(c.Modelo));
    control->setValue(QStringLiteral("Puerto"), c.Puerto);
    control->setValue(QStringLiteral("RTS"), c.Rts);
    control->setValue(QStringLiteral("DTR"), c.Dtr);
    for (int i = 0; i < kMemoriasCat && 6 + i < control->fieldCount(); ++i)
        control->setValue(6 + i, c.Memorias[i].isEmpty() ? QVariant() : QVariant(c.Memorias[i]));
    control->update();
}

void EscribeGuardada(db::Database& base, int n, const ConfiguracionCat& c, bool memorias);

}  // namespace

void EscribeControlCat(const ConfiguracionCat& c) {
    auto base = Abre();
    EscribeControl(*base, c);
}

std::array<QString, 4> ModelosConfiguracionesCat() {
    auto base = Abre();
    std::array<QString, 4> modelos;
    for (int n = 1; n <= 4; ++n) {
        auto fila = base->openRecordset(
            QStringLiteral("SELECT ModeloActual FROM ConfiguracionesCAT WHERE IdControl = ?"),
            db::RecordsetType::Snapshot, {n});
        if (!fila->eof()) modelos[n - 1] = fila->text(QStringLiteral("ModeloActual"));
    }
    return modelos;
}

void ActivaConfiguracionCat(int n) {
    auto base = Abre();
    db::Transaction guarda(*base);
    auto fila = Guardada(*base, n);
    auto control = Control(*base);
    control->edit();
    for (int i = 1; i <= kPosiciones && i < fila->fieldCount() && i < control->fieldCount(); ++i)
        control->setValue(i, fila->value(i));
    control->update();
    guarda.commit();
}

void GuardaConfiguracionCat(int n, const ConfiguracionCat& c, bool memorias) {
    auto base = Abre();
    EscribeGuardada(*base, n, c, memorias);
}

void AceptaConfiguracionCat(const ConfiguracionCat& c, int n) {
    auto base = Abre();
    db::Transaction guarda(*base);
    EscribeControl(*base, c);
    if (n >= 1 && n <= 4) EscribeGuardada(*base, n, c, true);
    guarda.commit();
}

namespace {

void EscribeGuardada(db::Database& base, int n, const ConfiguracionCat& c, bool memorias) {
    auto fila = Guardada(base, n);
    fila->edit();
    fila->setValue(0, n);
    fila->setValue(1, c.Marca);
    fila->setValue(2, c.Modelo.isEmpty() ? QVariant() : QVariant(c.Modelo));
    fila->setValue(3, c.Puerto);
    fila->setValue(4, Linea(c.Rts));
    fila->setValue(5, Linea(c.Dtr));
    if (memorias)
        for (int i = 0; i < kMemoriasCat && 6 + i < fila->fieldCount(); ++i)
            fila->setValue(6 + i, c.Memorias[i].isEmpty() ? QVariant() : QVariant(c.Memorias[i]));
    fila->update();
}

}  // namespace

QStringList MarcasCat() {
    auto base = Abre();
    QStringList marcas;
    auto filas =
        base->openRecordset(QStringLiteral("SELECT Marca FROM Equipos"), db::RecordsetType::Snapshot);
    for (; !filas->eof(); filas->moveNext()) {
        const QString marca = filas->text(QStringLiteral("Marca"));
        if (!marcas.contains(marca)) marcas << marca;
    }
    return marcas;
}

QStringList ModelosCat(const QString& marca) {
    auto base = Abre();
    QStringList modelos;
    auto filas = base->openRecordset(QStringLiteral("SELECT Modelo FROM Equipos WHERE Marca = ?"),
                                     db::RecordsetType::Snapshot, {marca});
    for (; !filas->eof(); filas->moveNext()) modelos << filas->text(QStringLiteral("Modelo"));
    return modelos;
}

std::optional<ConexionEquipo> LeeConexionEquipo(const QString& marca, const QString& modelo) {
    auto base = Abre();
    auto fila = base->openRecordset(QStringLiteral("SELECT * FROM Equipos WHERE Marca = ? AND Modelo = ?"),
                                    db::RecordsetType::Snapshot, {marca, modelo});
    if (fila->eof()) return std::nullopt;
    return ConexionEquipo{
        fila->text(QStringLiteral("Baudios")),      fila->text(QStringLiteral("Bits")),
        fila->text(QStringLiteral("Paridad")),      fila->text(QStringLiteral("BitStop")),
        fila->text(QStringLiteral("ControlFlujo")), fila->text(QStringLiteral("Direccion"))};
}

void ModificaConexionEquipo(const QString& marca, const QString& modelo, const ConexionEquipo& c) {
    auto base = Abre();
    auto fila = base->openRecordset(QStringLiteral("SELECT * FROM Equipos WHERE Marca = ? AND Modelo = ?"),
                                    db::RecordsetType::Dynaset, {marca, modelo});
    if (fila->eof()) return;
    auto texto = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    fila->edit();
    fila->setValue(QStringLiteral("Baudios"), texto(c.Baudios));
    fila->setValue(QStringLiteral("Bits"), texto(c.Bits));
    fila->setValue(QStringLiteral("Paridad"), texto(c.Paridad));
    fila->setValue(QStringLiteral("BitStop"), texto(c.BitStop));
    fila->setValue(QStringLiteral("ControlFlujo"), texto(c.ControlFlujo));
    fila->setValue(QStringLiteral("Direccion"), texto(c.Direccion));
    fila->update();
}

}  // namespace bv::radio
