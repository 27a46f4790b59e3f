#pragma once

// The award's QSO filter: for the criterion kind of the open award, the
// conditions built from its rule tables and flags, the select head, the four
// orders and the WHERE condition that picks the logbook QSOs that count.
// Building the province and municipality conditions first brings the
// logbook's province names and municipality codes in line with the award
// (NormalizaDiploma.h). Callers write SelectCriterio + "From LibroRidedir
// Where " + the filter (+ their own condition) + an order.

#include <QString>
#include <QStringList>

#include "awards/nucleo/Condicion.h"

namespace bv::db {
class Database;
}

namespace bv::diplomas {

struct DiplomaCargado;

// What the filter needs of the window it is built for.
class VentanaCriterio {
public:
    virtual ~VentanaCriterio() = default;
    // LTrabajadas, LConfirmadas, AgruparEntidad and PanelInformacion.
    virtual void TitulosCriterio(const QString& trabajadas, const QString& confirmadas, const QString& agrupar,
                                 const QString& panel) = 0;
    // The hidden lists the districts and the squares of the award go to.
    virtual QStringList& ListaDistritos() = 0;
    virtual QStringList& ListaCuadriculas() = 0;
    // LabelProceso and PanelProceso, and a turn for the window's pending events.
    virtual void Proceso(const QString& paso) = 0;
    virtual void Progreso(int porcentaje) = 0;
    virtual void Eventos() = 0;
    // The logbook the window holds open.
    virtual db::Database& Libro() = 0;
};

struct CondicionDiploma {
    Condicion Texto;
    bool Hay = false;
};

// The outputs of a preparation, rewritten by every one.
struct FiltrosDiploma {
    QString SelectCriterio;
    QString OrdenPorEntidad, OrdenPorBanda, OrdenPorModo, OrdenPorBandaModo;
    Condicion FiltroDiploma;
    Condicion FiltroDiplomaSinEntidad;
    Condicion FiltroSinEntidadPaisProv;
    CondicionDiploma Paises, Provincias, Distritos, Cuadriculas, Municipios, Referencias, Estaciones, Bandas,
        Modos, Barra, Base, QsoVia;
    // The last statement built, as shown.
    QString SentenciaSql;
};

FiltrosDiploma& Filtros();

// The seven preparations: captions, select head, orders and filter of the
// kind for the open award (Diplomas()). A build stopped at its gate leaves
// FiltroDiploma empty.
void PreparaCriterioPaises(VentanaCriterio& v);
void PreparaCriterioProvincias(VentanaCriterio& v);
void PreparaCriterioCuadriculas(VentanaCriterio& v);
void PreparaCriterioMunicipios(VentanaCriterio& v);
void PreparaCriterioEstaciones(VentanaCriterio& v);
void PreparaCriterioDistritos(VentanaCriterio& v);
void PreparaCriterioReferencias(VentanaCriterio& v);
// The one of the open award's criterion; false for a criterion none serves.
bool PreparaCriterio(VentanaCriterio& v);

// The twelve conditions, in their order.
void ConstruyeFiltroDiploma(VentanaCriterio& v);

// The callsigns of a call district: every character of it but the last
// stands for any one, and a district of one or two characters also takes one
// more in front ("EA1": Indicativo Like '??1*').
Condicion CondicionDistrito(const QString& distrito);

// Whether the filter of the last preparation is a whole condition (it is
// neither empty nor, for squares and districts, waiting for one entry's).
bool FiltroCompleto();

}  // namespace bv::diplomas
