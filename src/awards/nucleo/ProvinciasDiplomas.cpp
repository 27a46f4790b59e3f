/*
 * Holds the province table as constants and copies it into the lists of ProgramaDiplomas, where
 * the rest of the program reads it. The three lists run in parallel: position i in each is
 * province i + 1. Names and locators are loaded by one call and districts by another, so both must
 * have run before the lists are used together.
 */
#include "awards/nucleo/ProvinciasDiplomas.h"

#include "geo/Provincias.h"

namespace bv::diplomas {

namespace {

// The hyphens around each name are part of the data: a search for "-" + name + "-" then matches
// whole names only. "LA RIOJA" is found in "-LOGROÑO-LA RIOJA-", while "RIOJA" is not.
struct Provincia {
    const char* nombre;
    const char* locator;
    const char* distrito;
};

// By province number, 1 to 52.
const Provincia kProvincias[] = {
        {"-ALAVA-ARABA-", "IN82PU", "EA2"},
        {"-ALBACETE-", "IM98BX", "EA5"},
        {"-ALICANTE-ALACANT-", "IM98SI", "EA5"},
        {"-ALMERIA-", "IM86SU", "EA7"},
        {"-AVILA-", "IN70PP", "EA1"},
        {"-BADAJOZ-", "IM68MU", "EA4"},
        {"-BALEARES-", "JM19HN", "EA6"},
        {"-BARCELONA-", "JN11CJ", "EA3"},
        {"-BURGOS-", "IN82DI", "EA1"},
        {"-CACERES-", "IM69TL", "EA4"},
        {"-CADIZ-", "IM66UM", "EA7"},
        {"-CASTELLON-CASTELLO-", "IM99XX", "EA5"},
        {"-CIUDAD REAL-", "IM88AX", "EA4"},
        {"-CORDOBA-", "IM77OV", "EA7"},
        {"-LA CORUÑA-A CORUÑA-", "IN53TI", "EA1"},
        {"-CUENCA-", "IN80WB", "EA4"},
        {"-GERONA-GIRONA-", "JN11JX", "EA3"},
        {"-GRANADA-", "IM87EE", "EA7"},
        {"-GUADALAJARA-", "IN80KP", "EA4"},
        {"-GUIPUZCOA-GUIPUZKOA-", "IN93AH", "EA2"},
        {"-HUELVA-", "IM67MG", "EA7"},
        {"-HUESCA-", "IN92TD", "EA2"},
        {"-JAEN-", "IM87CS", "EA7"},
        {"-LEON-", "IN72FO", "EA1"},
        {"-LERIDA-LLEIDA-", "JN01HO", "EA3"},
        {"-LOGROÑO-LA RIOJA-", "IN82SL", "EA1"},
        {"-LUGO-", "IN63FA", "EA1"},
        {"-MADRID-", "IN80DK", "EA4"},
        {"-MALAGA-", "IM76TR", "EA7"},
        {"-MURCIA-", "IM97KX", "EA5"},
        {"-NAVARRA-", "IN92ET", "EA2"},
        {"-ORENSE-OURENSE-", "IN62BI", "EA1"},
        {"-OVIEDO-ASTURIAS-", "IN73BI", "EA1"},
        {"-PALENCIA-", "IN72RA", "EA1"},
        {"-LAS PALMAS-GRAN CANARIA-", "IL28GD", "EA8"},
        {"-PONTEVEDRA-", "IN52QK", "EA1"},
        {"-SALAMANCA-", "IN70EX", "EA1"},
        {"-TENERIFE-SANTA CRUZ DE TENERIFE-", "IL18UL", "EA8"},
        {"-SANTANDER-CANTABRIA-", "IN83CL", "EA1"},
        {"-SEGOVIA-", "IN70WW", "EA1"},
        {"-SEVILLA-", "IM77AJ", "EA7"},
        {"-SORIA-", "IN81SS", "EA1"},
        {"-TARRAGONA-", "JN01PC", "EA3"},
        {"-TERUEL-", "IN90KI", "EA2"},
        {"-TOLEDO-", "IM79XU", "EA4"},
        {"-VALENCIA-", "IM99TL", "EA5"},
        {"-VALLADOLID-", "IN71PP", "EA1"},
        {"-VIZCAYA-BIZKAIA-", "IN83MG", "EA2"},
        {"-ZAMORA-", "IN71DM", "EA1"},
        {"-ZARAGOZA-", "IN91NP", "EA2"},
        {"-CEUTA-", "IM75IV", "EA9"},
        {"-MELILLA-", "IM85MH", "EA9"},
};

}  // namespace

// Clearing first lets the load be repeated without doubling the entries, which would break the
// link between position and number.
void CargaTablaProvincias(ProgramaDiplomas& e) {
    e.NombreProvincia.clear();
    e.LocatorProvincia.clear();
    for (const Provincia& p : kProvincias) {
        // Names hold letters such as Ñ and are read as UTF-8; locators and districts are plain
        // ASCII.
        e.NombreProvincia.append(QString::fromUtf8(p.nombre));
        e.LocatorProvincia.append(QString::fromLatin1(p.locator));
    }
}

void CargaTablaDistritos(ProgramaDiplomas& e) {
    e.DistritoProvincia.clear();
    // Same table and order as the names: position 34 is "EA8", for province 35, Las Palmas.
    for (const Provincia& p : kProvincias) e.DistritoProvincia.append(QString::fromLatin1(p.distrito));
}

bool ObtieneNumeroProvincia(const ProgramaDiplomas& e, const QString& nombre, QString& numero) {
    // Searches the loaded list, not the constants, so CargaTablaProvincias has to come first.
    return geo::ObtieneNumeroProvincia(e.NombreProvincia, nombre, numero);
}

}  // namespace bv::diplomas
