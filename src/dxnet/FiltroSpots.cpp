#include "dxnet/FiltroSpots.h"

#include "comun/BasesLibro.h"
#include "comun/PlanBandas.h"
#include "comun/SpotsCluster.h"
#include "comun/Valores.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "schema/LibrosRidedir.h"

namespace bv::clientedx {

using paises::ClaseModo;

namespace {

const struct {
    ClaseModo clase;
    const char* texto;
} kModos[] = {{ClaseModo::Cw, "CW"}, {ClaseModo::Fonia, "FONIA"}, {ClaseModo::Datos, "DATOS"}};

// "EA4ABC-#", "EA4ABC-2" (a skimmer, a second login): the callsign alone.
QString IndicativoEmisor(const QString& linea) {
    if (!linea.startsWith(QLatin1String("DX de "))) return {};
    const qsizetype dosPuntos = linea.indexOf(u':', 6);
    if (dosPuntos < 0) return {};
    QString emisor = linea.mid(6, dosPuntos - 6).trimmed().toUpper();
    const qsizetype guion = emisor.indexOf(u'-');
    if (guion >= 0) emisor.truncate(guion);
    return emisor;
}

bool Contiene(const QStringList& lista, const QString& valor) {
    return !valor.isEmpty() && lista.contains(valor, Qt::CaseInsensitive);
}

}  // namespace

const QStringList& BandasFiltro() {
    static const QStringList bandas{"1.8", "3.5", "7",  "10",  "14",  "18",  "21",
                                    "24",  "28",  "50", "144", "432", "1296"};
    return bandas;
}

bool PasaFiltro(const FiltroSpots& f, const DatosSpot& s) {
    if (!f.Bandas.isEmpty() && !Contiene(f.Bandas, s.Banda)) return false;
    if (!f.Modos.isEmpty() && (!s.Clase || !f.Modos.contains(*s.Clase))) return false;
    if (!f.ContinentesDx.isEmpty() && !Contiene(f.ContinentesDx, s.ContinenteDx)) return false;
    if (!f.ContinentesEmisor.isEmpty() && !Contiene(f.ContinentesEmisor, s.ContinenteEmisor)) return false;
    switch (f.Estado) {
        case ReglaEstado::Todos:
            return true;
        case ReglaEstado::NoTrabajados:
            return s.Estado == EstadoSpot::NoTrabajado || s.Estado == EstadoSpot::Desconocido;
        case ReglaEstado::NoConfirmados:
            return s.Estado != EstadoSpot::Confirmado;
    }
    return true;
}

QString TextoModos(const QList<ClaseModo>& modos) {
    QStringList t;
    for (const auto& m : kModos)
        if (modos.contains(m.clase)) t << QString::fromLatin1(m.texto);
    return t.join(u',');
}

QList<ClaseModo> ModosDeTexto(const QString& texto) {
    QList<ClaseModo> modos;
    const QStringList partes = texto.split(u',', Qt::SkipEmptyParts);
    for (const auto& m : kModos)
        if (partes.contains(QString::fromLatin1(m.texto), Qt::CaseInsensitive)) modos << m.clase;
    return modos;
}

QString TextoEstado(ReglaEstado estado) {
    switch (estado) {
        case ReglaEstado::NoTrabajados:
            return QStringLiteral("NOTRABAJADOS");
        case ReglaEstado::NoConfirmados:
            return QStringLiteral("NOCONFIRMADOS");
        case ReglaEstado::Todos:
            break;
    }
    return {};
}

ReglaEstado EstadoDeTexto(const QString& texto) {
    if (texto.compare(QLatin1String("NOTRABAJADOS"), Qt::CaseInsensitive) == 0) return ReglaEstado::NoTrabajados;
    if (texto.compare(QLatin1String("NOCONFIRMADOS"), Qt::CaseInsensitive) == 0) return ReglaEstado::NoConfirmados;
    return ReglaEstado::Todos;
}

LibroSpots::LibroSpots() = default;
LibroSpots::~LibroSpots() = default;

// The logbook is the one LibrosRidedir.mdb names now; the main program may
// change it while the client runs.
void LibroSpots::Abre() {
    QString clave;
    try {
        auto indice = db::Database::open(files::resolve(QString::fromLatin1(schema::kBaseLibrosRidedir)),
                                         db::Database::Mode::ReadOnly);
        clave = indice->scalar(QStringLiteral("SELECT LibroActual FROM LibroActual")).toString();
        indice->close();
    } catch (const db::DbError&) {
        clave.clear();
    }
    if (abierto_ && clave == clave_) return;
    abierto_ = false;
    paises_.reset();
    bandas_ = {};
    clave_ = clave;
    if (clave.isEmpty() || !schema::ClaveLibroValida(clave)) return;
    const comun::NombresBases nombres = comun::BasesDeLibro(clave);
    try {
        auto libro = db::Database::open(files::resolve(nombres.libro), db::Database::Mode::ReadOnly);
        bandas_ = paises::LeeBandasLibro(*libro);
        libro->close();
        auto estado = std::make_unique<paises::EstadoPaises>();
        estado->AbreBasePaises(db::Database::open(files::resolve(nombres.paises), db::Database::Mode::ReadOnly));
        paises_ = std::move(estado);
        abierto_ = true;
    } catch (const db::DbError&) {
        paises_.reset();
        bandas_ = {};
    }
}

DatosSpot LibroSpots::Datos(const QString& linea) {
    DatosSpot d;
    const QString frecuencia = comun::FrecuenciaLineaSpot(linea);
    d.Banda = frecuencia;
    comun::ObtieneBandaDeFrecuencia(d.Banda);
    if (!BandasFiltro().contains(d.Banda)) d.Banda.clear();
    QString copia = frecuencia, modo, reporte;
    comun::ObtieneModoPorFrecuencia(d.Banda, copia, modo, reporte);
    if (!modo.isEmpty()) d.Clase = paises::ClaseDeModo(modo);

    Abre();
    if (!paises_) return d;
    auto continente = [&](const QString& indicativo) {
        if (indicativo.isEmpty()) return QString();
        const paises::ResultadoPais r = paises_->Indice()->Resuelve(indicativo);
        if (!r.encontrado()) return QString();
        if (const paises::RegionPais* distrito = r.distrito(); distrito && !distrito->Continente.isEmpty())
            return distrito->Continente.trimmed().toUpper();
        return r.pais->Continente.trimmed().toUpper();
    };
    const QString indicativo = comun::IndicativoLineaSpot(linea).trimmed().toUpper();
    d.ContinenteDx = continente(indicativo);
    d.ContinenteEmisor = continente(IndicativoEmisor(linea));

    const paises::ResultadoPais r = paises_->Indice()->Resuelve(indicativo);
    const int numero = paises::NumeroBanda(bandas_, d.Banda);
    if (!r.encontrado() || numero == 0 || !d.Clase) return d;
    // The country grid's mark of the band and mode class, as the windows paint it.
    db::Database& base = *paises_->BasePaisesAbierta();
    const QString campo = paises::CampoMarca(numero, *d.Clase);
    if (!base.hasField(QStringLiteral("Dxcc"), campo)) return d;
    const QString marca = base.scalar(QStringLiteral("SELECT %1 FROM Dxcc WHERE Dxcc = ?").arg(campo),
                                      {r.pais->Dxcc}).toString().trimmed().toUpper();
    d.Estado = marca == QLatin1String("C")   ? EstadoSpot::Confirmado
               : marca == QLatin1String("T") ? EstadoSpot::Trabajado
                                             : EstadoSpot::NoTrabajado;
    return d;
}

}  // namespace bv::clientedx
