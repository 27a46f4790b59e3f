#include "shell/FichaEstacion.h"

#include <QPointer>

#include "comun/Valores.h"
#include "comun/avisos/Avisos.h"
#include "countries/Indicativo.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "maps/Detalle.h"
#include "maps/GeoMapas.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "shell/Globales.h"
#include "shell/GlobalesComun.h"

namespace bv::shell {

QString ClaveDeIndicativo(const QString& indicativo) {
    QString base = indicativo;
    QString barra;
    paises::SeparaIndicativoBarra(base, barra);
    return base;
}

namespace {

// A number of the card as the checks read it ("-" alone counts as 0).
float numeroDe(const QString& texto) {
    float numero = 0.0f;
    comun::ConvierteTextoEnNumero(texto, numero);
    return numero;
}

bool verificaNumeroCaja(QVector<QString>& valores, int caja) {
    if (comun::EstaEnBlanco(valores[caja])) valores[caja] = QStringLiteral("0");
    return comun::VerificaNumero(valores[caja]);
}

}  // namespace

bool VerificaHoraUtc(int& indice, QVector<QString>& valores) {
    if (valores.size() < 23) valores.resize(23);
    indice = 0;
    if (comun::EstaEnBlanco(valores[0])) {
        comun::AvisaDatoEnBlanco(QStringLiteral("Indicativo"));
        return false;
    }
    indice = 10;
    if (!verificaNumeroCaja(valores, 10)) return false;
    indice = 15;
    if (!verificaNumeroCaja(valores, 15)) return false;
    if (const float horas = numeroDe(valores[15]); horas < -23 || horas > 23) {
        ui::msgBox(QStringLiteral("Error en la hora UTC"), ui::Buttons::Ok, ui::Icon::None,
                   QStringLiteral("VERIFICAR HORA UTC"));
        return false;
    }
    indice = 22;
    if (!verificaNumeroCaja(valores, 22)) return false;
    if (const float minutos = numeroDe(valores[22]); minutos < 0 || minutos > 60) {
        ui::msgBox(QStringLiteral("Error en los MINUTOS"), ui::Buttons::Ok, ui::Icon::None,
                   QStringLiteral("VERIFICAR MINUTOS"));
        return false;
    }
    return true;
}

LocalidadesElegidas& Elegidas() {
    return geo::Elegidas();
}

QVector<QString> BuscaEstacionCorresponsal(const QString& indicativo) {
    const QString base = ClaveDeIndicativo(indicativo);
    QVector<QString> ficha(10);
    ficha[0] = base;
    try {
        auto estaciones =
            db::Database::open(files::resolve(QStringLiteral("Estacion.mdb")), db::Database::Mode::ReadOnly);
        auto filas =
            estaciones->openRecordset(QStringLiteral("SELECT * FROM Estaciones WHERE Indicativo = ?"),
                                      db::RecordsetType::Snapshot, {base});
        const auto& campos = filas->fields();
        // Values are cut to the directory's own field sizes.
        auto corta = [&](int i, const QString& texto) {
            const int tamano = campos[i].type == db::FieldType::Text ? campos[i].size : 0;
            return tamano > 0 ? texto.left(tamano) : texto;
        };
        if (!campos.isEmpty()) ficha[0] = corta(0, base);
        if (!filas->eof()) {
            for (int i = 0; i < 10 && i < filas->fieldCount(); ++i) {
                const QVariant v = filas->value(i);
                ficha[i] = v.isNull() ? QString() : corta(i, v.toString());
            }
        }
        filas->close();
        estaciones->close();
    } catch (const db::DbError&) {
        // No directory to read: the callsign stands alone.
    }
    return ficha;
}

void ServiciosLocalidades::ObtieneLocatorMunicipio(const QString&, QString&, const QString&, bool) {}
void ServiciosLocalidades::ObtieneCodigoPoblacion(const QString&, QString&, const QString&) {}
void ServiciosLocalidades::ObtieneCodigoMunicipio(QString& nombre, QString&, const QString&) {
    nombre = nombre.toUpper();
}
void ServiciosLocalidades::AjustaMunicipioConCodigo(QString&, const QString&) {}
bool ServiciosLocalidades::ObtieneLocatorProvincia(const QString&, QString&) {
    return false;
}
bool ServiciosLocalidades::EligeLocalidad(bool, const QString&, QString&, QString&, QWidget*) {
    return false;
}
bool ServiciosLocalidades::AbreMapas(const DatosMapa&, std::function<void()>) {
    return false;
}

namespace {

ServiciosLocalidades* instalados = nullptr;

// The look-ups of the municipalities database; one that cannot be read finds
// nothing, as the card expects of a name that is not there.
class ServiciosMunicipios : public ServiciosLocalidades {
public:
    void ObtieneLocatorMunicipio(const QString& nombre, QString& locator, const QString& provincia,
                                 bool municipios) override {
        QString copia = nombre;
        try {
            geo::ObtieneLocatorMunicipio(QStringLiteral("EA"), copia, locator, provincia, municipios);
        } catch (const db::DbError&) {
            locator.clear();
        }
    }
    void ObtieneCodigoPoblacion(const QString& poblacion, QString& codigo, const QString& provincia) override {
        QString copia = poblacion;
        try {
            geo::ObtieneCodigoPoblacion(QStringLiteral("EA"), copia, codigo, provincia);
        } catch (const db::DbError&) {
        }
    }
    void ObtieneCodigoMunicipio(QString& nombre, QString& codigo, const QString& provincia) override {
        try {
            geo::ObtieneCodigoMunicipio(nombre, codigo, provincia);
        } catch (const db::DbError&) {
            nombre = nombre.toUpper();
        }
    }
    void AjustaMunicipioConCodigo(QString& nombre, const QString& codigo) override {
        try {
            geo::AjustaMunicipioConCodigo(nombre, codigo);
        } catch (const db::DbError&) {
        }
    }
    bool ObtieneLocatorProvincia(const QString& provincia, QString& locator) override {
        return geo::ObtieneLocatorProvincia(provincia, locator);
    }
    bool EligeLocalidad(bool municipios, const QString& provincia, QString& entrada, QString& codigo,
                        QWidget* padre) override {
        geo::EntregaListaMunicipios& e = geo::EntregaLista();
        e.ListaDeMunicipios = municipios;
        e.ProvinciaLista = provincia;
        e.TextoElegidoLista.clear();
        e.CodigoElegidoLista.clear();
        geo::MuestraListaMunicipios(padre);
        entrada = e.TextoElegidoLista;
        codigo = e.CodigoElegidoLista;
        return !entrada.isEmpty();
    }
    bool AbreMapas(const DatosMapa& d, std::function<void()> alCerrar) override {
        maps::EntradaMapas e;
        e.FormularioOrigen = d.FormularioOrigen;
        e.LongitudPropia = d.LongitudPropia;
        e.LatitudPropia = d.LatitudPropia;
        e.IndicativoMapaBase = d.IndicativoPropioMapa;
        e.IndicativoCorresponsal = d.IndicativoCorresponsalMapa;
        e.LocatorCorresponsal = d.LocatorQsoMapa;
        e.ProvinciaCorresponsal = d.ProvinciaQsoMapa;
        e.LocatorFichaCorresponsal = d.LocatorEstacionMapa;
        e.ProvinciaFichaCorresponsal = d.ProvinciaEstacionMapa;
        // The panel shows the country's position in degrees.
        auto segundos = [](float grados) {
            return grados == SinPosicionPropia ? SinPosicionPropia : grados * 3600.0f;
        };
        e.LongitudCorresponsal = segundos(d.LongitudPaisMapa);
        e.LatitudCorresponsal = segundos(d.LatitudPaisMapa);
        e.RutaMapas = Comun().CarpetaMapas;
        auto* ventana = new maps::GeoMapas(std::move(e), std::move(alCerrar));
        ventana->AbreDetalle = [ventana](const maps::DetallePedido& d) {
            QPointer<QWidget> mapas(ventana);
            auto* detalle = new maps::Detalle(d, [mapas] {
                if (!mapas) return;
                mapas->show();
                mapas->activateWindow();
            });
            detalle->setAttribute(Qt::WA_DeleteOnClose);
            ui::ActivacionAlMostrar(detalle);
            detalle->show();
        };
        ventana->show();
        ventana->activateWindow();
        ventana->setFocus(Qt::ActiveWindowFocusReason);
        return true;
    }
};

}  // namespace

ServiciosLocalidades& Localidades() {
    static ServiciosMunicipios propios;
    return instalados ? *instalados : propios;
}

void EstableceServiciosLocalidades(ServiciosLocalidades* servicios) {
    instalados = servicios;
}

}  // namespace bv::shell
