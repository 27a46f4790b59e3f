#include "stations/Estaciones.h"

#include "comun/Valores.h"

#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"

namespace bv::estaciones {

using db::FieldDef;

namespace {

QString Recorta(const QString& texto, const FieldDef& campo) {
    return campo.size > 0 && texto.size() > campo.size ? texto.left(campo.size) : texto;
}

QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

db::TableDef DefinicionEstacionesPlantilla() {
    db::TableDef def;
    def.name = QStringLiteral("Estaciones");
    def.fields = {FieldDef::text(QStringLiteral("Indicativo"), 24),
                  FieldDef::text(QStringLiteral("Operador"), 50),
                  FieldDef::text(QStringLiteral("QraLocator"), 6),
                  FieldDef::text(QStringLiteral("Poblacion"), 50),
                  FieldDef::text(QStringLiteral("Codigo_Postal"), 60),
                  FieldDef::text(QStringLiteral("P_O_Box"), 20),
                  FieldDef::text(QStringLiteral("Direccion"), 80),
                  FieldDef::text(QStringLiteral("Pais"), 50),
                  FieldDef::text(QStringLiteral("Provincia"), 50),
                  FieldDef::text(QStringLiteral("Telefono"), 30),
                  FieldDef::text(QStringLiteral("Notas"), 255),
                  FieldDef::text(QStringLiteral("CodigoMunicipio"), 10),
                  FieldDef::of(QStringLiteral("NoEnviarQslActivacion"), db::FieldType::Boolean)};
    def.indexes = {{QStringLiteral("ClaveIndicativo"), {QStringLiteral("Indicativo")}, false, true}};
    return def;
}

bool ManagerDeNota(const QString& notas, QString& manager) {
    manager.clear();
    if (notas.left(10).toUpper() != QLatin1String("QSLMANAGER")) return false;
    QString resto = notas.mid(10);
    const qsizetype punto = resto.indexOf(QLatin1Char('.'));
    if (punto >= 0) resto = resto.left(punto);
    manager = resto.trimmed();
    return true;
}

void SeparaCodigoPostal(const QString& texto, QString& codigoPostal, QString& poblacion) {
    QString t = texto.trimmed();
    qsizetype i = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
    if (i < t.size() && t[i] == u'-') t[i] = u' ';
    codigoPostal = t.left(i);
    poblacion = t.mid(i).trimmed();
}

struct RegistroEstacion::Impl {
    std::shared_ptr<db::Database> base;
    std::unique_ptr<db::Recordset> tabla;
    db::TableDef def;
};

RegistroEstacion::RegistroEstacion(std::shared_ptr<db::Database> base) : d(std::make_unique<Impl>()) {
    d->base = std::move(base);
    d->def = d->base->tableDef(QStringLiteral("Estaciones"));
    d->tabla = d->base->openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Table);
    d->tabla->setIndex(QStringLiteral("ClaveIndicativo"));
}

RegistroEstacion::~RegistroEstacion() = default;

db::Recordset& RegistroEstacion::Tabla() {
    return *d->tabla;
}

const db::TableDef& RegistroEstacion::Definicion() const {
    return d->def;
}

void RegistroEstacion::BuscaEstacionCorresponsal(const QString& indicativo, paises::EstadoPaises& paises,
                                                 const ConsultaCallbook& hamCall,
                                                 const ConsultaCallbook& callBook) {
    QString base = indicativo, barra;
    paises::SeparaIndicativoBarra(base, barra);
    db::Recordset& t = *d->tabla;
    t.cancelUpdate();
    t.setIndex(QStringLiteral("ClaveIndicativo"));
    t.seek(QStringLiteral("="), {base});
    if (!t.noMatch()) {
        fuente_ = FuenteDatos::BaseLocal;
        t.edit();
        const QString codigo = t.text(QStringLiteral("CodigoMunicipio"));
        if (!codigo.isEmpty()) t.setValue(QStringLiteral("CodigoMunicipio"), codigo.left(5));
        return;
    }
    fuente_ = FuenteDatos::Nueva;
    t.addNew();
    t.setValue(campo::Indicativo, Recorta(base, d->def.fields[campo::Indicativo]));

    DatosCallbook datos;
    FuenteDatos fuente = FuenteDatos::HamCall;
    if (!(hamCall && hamCall(base, datos))) {
        datos = {};
        if (!(callBook && callBook(base, datos))) return;
        fuente = FuenteDatos::CallBook;
    }
    fuente_ = fuente;
    auto pon = [&](int c, const QString& valor) {
        if (!valor.isEmpty()) t.setValue(c, Recorta(valor.toUpper(), d->def.fields[c]));
    };
    pon(campo::Operador, datos.Operador);
    pon(campo::Direccion, datos.Direccion);
    pon(campo::Poblacion, datos.Poblacion);
    pon(campo::Provincia, datos.Provincia);
    pon(campo::Codigo_Postal, datos.CodigoPostal);
    if (!datos.Locator.isEmpty())
        t.setValue(campo::QraLocator, Recorta(datos.Locator, d->def.fields[campo::QraLocator]));
    paises.BuscaPaisIndicativo(datos.Indicativo.isEmpty() ? base : datos.Indicativo);
    if (paises.PaisEncontrado && paises.TablaDxcc())
        t.setValue(campo::Pais, Recorta(paises.TablaDxcc()->Pais, d->def.fields[campo::Pais]));
    if (fuente == FuenteDatos::CallBook && !datos.QslManager.isEmpty())
        t.setValue(campo::Notas,
                   Recorta(QStringLiteral("QslManager ") + datos.QslManager, d->def.fields[campo::Notas]));
}

bool RegistroEstacion::ExisteEstacion(const QString& indicativo, paises::EstadoPaises& paises,
                                      const ConsultaCallbook& hamCall, const ConsultaCallbook& callBook) {
    BuscaEstacionCorresponsal(indicativo, paises, hamCall, callBook);
    return fuente_ == FuenteDatos::BaseLocal;
}

FichaEstacion RegistroEstacion::Ficha() const {
    FichaEstacion f;
    const int campos = int(d->def.fields.size());
    for (int i = 0; i <= campos - 2 && i <= campo::CodigoMunicipio; ++i) f[i] = Texto(d->tabla->value(i));
    SeparaCodigoPostal(f[campo::Codigo_Postal], f[12], f[campo::Codigo_Postal]);
    return f;
}

bool RegistroEstacion::NoEnviarQslActivacion() const {
    return d->tabla->value(QStringLiteral("NoEnviarQslActivacion")).toBool();
}

void GuardaFichaEstacion(db::Database& base, const FichaEstacion& ficha, bool noEnviarQslActivacion) {
    if (ficha[0].trimmed().isEmpty()) return;
    auto t = base.openRecordsetAt(QStringLiteral("Estaciones"), QStringLiteral("ClaveIndicativo"), {ficha[0]});
    const bool nueva = t->noMatch();
    if (nueva)
        t->addNew();
    else
        t->edit();
    const QVector<FieldDef>& campos = t->fields();
    // A card saved again mostly holds what it held: a text that is already
    // there letter for letter is not written again, so the row's index on the
    // callsign is left as it is.
    auto pon = [&](int i, const QVariant& v) {
        if (!nueva && v.typeId() == QMetaType::QString) {
            const QVariant antes = t->value(i);
            if (antes.typeId() == QMetaType::QString && antes.toString() == v.toString()) return;
        }
        t->setValue(i, v);
    };
    const bool conPostal = !ficha[12].isEmpty();
    for (int i = 0; i <= int(campos.size()) - 2 && i < 12; ++i) {
        if (i == campo::Codigo_Postal && conPostal) continue;  // written below, joined
        pon(i, comun::ValorFicha(Recorta(ficha[i], campos[i]), campos[i]));
    }
    if (conPostal)
        pon(campo::Codigo_Postal, Recorta(ficha[12] + QLatin1Char('-') + ficha[4], campos[campo::Codigo_Postal]));
    t->setValue(QStringLiteral("NoEnviarQslActivacion"), noEnviarQslActivacion);
    t->update();
}

}  // namespace bv::estaciones
