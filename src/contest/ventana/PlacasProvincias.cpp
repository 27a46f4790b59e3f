/*
 * Turns a province name into its plate code through two list widgets of the window that are read
 * as one table. CargaMatriculasProvincias copies the fixed pairs into them, so row i of one
 * belongs to row i of the other. ObtieneMatriculaProvincia then replaces a variant name with the
 * list's name and looks for it row by row. The lookup reads the widgets and not the fixed table,
 * so the load has to come first.
 */
#include "contest/ventana/PlacasProvincias.h"

#include <QListWidget>
#include <algorithm>

#include "contest/ventana/FLogConcurso.h"

namespace bv::concursos {

namespace TablasPlacas {

// The order here is the row order of both widgets. The texts are UTF-8 and are read with fromUtf8,
// which keeps the Ñ of "A CORUÑA".
const std::vector<Placa>& Placas() {
    static const std::vector<Placa> tabla = {
        // EA1
        {"AV", "AVILA"},
        {"BU", "BURGOS"},
        {"C", "A CORUÑA"},
        {"LE", "LEON"},
        {"LO", "LOGROÑO"},
        {"LU", "LUGO"},
        {"O", "OVIEDO"},
        {"OU", "OURENSE"},
        {"P", "PALENCIA"},
        {"PO", "PONTEVEDRA"},
        {"S", "SANTANDER"},
        {"SA", "SALAMANCA"},
        {"SG", "SEGOVIA"},
        {"SO", "SORIA"},
        {"VA", "VALLADOLID"},
        {"ZA", "ZAMORA"},
        // EA2
        {"BI", "VIZCAYA"},
        {"HU", "HUESCA"},
        {"NA", "NAVARRA"},
        {"SS", "GUIPUZCOA"},
        {"TE", "TERUEL"},
        {"VI", "ALAVA"},
        {"Z", "ZARAGOZA"},
        // EA3
        {"B", "BARCELONA"},
        {"GI", "GERONA"},
        {"L", "LLEIDA"},
        {"T", "TARRAGONA"},
        // EA4
        {"BA", "BADAJOZ"},
        {"CC", "CACERES"},
        {"CR", "CIUDAD REAL"},
        {"CU", "CUENCA"},
        {"GU", "GUADALAJARA"},
        {"M", "MADRID"},
        {"TO", "TOLEDO"},
        // EA5
        {"A", "ALICANTE"},
        {"AB", "ALBACETE"},
        {"CS", "CASTELLON"},
        {"MU", "MURCIA"},
        {"V", "VALENCIA"},
        // EA6
        {"IB", "BALEARES"},
        // EA7
        {"AL", "ALMERIA"},
        {"CA", "CADIZ"},
        {"CO", "CORDOBA"},
        {"GR", "GRANADA"},
        {"H", "HUELVA"},
        {"J", "JAEN"},
        {"MA", "MALAGA"},
        {"SE", "SEVILLA"},
        // EA8
        {"GC", "LAS PALMAS"},
        {"TF", "TENERIFE"},
        // EA9
        {"CE", "CEUTA"},
        {"ML", "MELILLA"},
    };
    return tabla;
}

// `nombre` must be in upper case, as it is compared with the upper-cased input, and `lista` must
// equal a province of Placas letter for letter, or the lookup after it finds nothing.
const std::vector<Renombre>& Renombres() {
    static const std::vector<Renombre> tabla = {
        {"LA CORUÑA", "A CORUÑA"},
        {"ORENSE", "OURENSE"},
        {"LERIDA", "LLEIDA"},
        {"LA RIOJA", "LOGROÑO"},
        {"ISLAS BALEARES", "BALEARES"},
        {"ILLES BALEARS", "BALEARES"},
        // The list keeps the older spelling of Girona.
        {"GIRONA", "GERONA"},
    };
    return tabla;
}

}  // namespace TablasPlacas

void CargaMatriculasProvincias(FLogConcurso& v) {
    // Both lists are emptied before they are filled, so a second call neither doubles the rows nor
    // shifts one list against the other.
    v.ListaMatricula->clear();
    v.ListaProvMatricula->clear();
    for (const TablasPlacas::Placa& p : TablasPlacas::Placas()) {
        v.ListaMatricula->addItem(QString::fromUtf8(p.codigo));
        v.ListaProvMatricula->addItem(QString::fromUtf8(p.provincia));
    }
}

void ObtieneMatriculaProvincia(const FLogConcurso& v, QString& matricula, QString& provincia) {
    // Cleared first, so a name that is not found leaves "" and not the caller's old code.
    matricula.clear();
    for (const TablasPlacas::Renombre& r : TablasPlacas::Renombres()) {
        // For "lerida" the province becomes "LLEIDA" and the code found is "L". Only case is
        // levelled; accents must match.
        if (provincia.toUpper() == QString::fromUtf8(r.nombre)) {
            provincia = QString::fromUtf8(r.lista);
            break;
        }
    }
    // The upper-cased text is a copy: a province that is not renamed keeps the caller's own case.
    const QString buscada = provincia.toUpper();
    // The shorter count keeps both reads in range; before the load it is 0 and the code stays
    // empty.
    const int n = std::min(v.ListaProvMatricula->count(), v.ListaMatricula->count());
    for (int i = 0; i < n; ++i) {
        if (v.ListaProvMatricula->item(i)->text() == buscada) {
            matricula = v.ListaMatricula->item(i)->text();
            return;
        }
    }
}

}  // namespace bv::concursos
