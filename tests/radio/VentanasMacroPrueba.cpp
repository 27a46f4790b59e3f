#include "VentanasMacroPrueba.h"

#include "platform/db/Database.h"
#include "schema/PasosDigitales.h"

namespace bv::test::ventanas_macro {

void CreaBaseLibroDigital(const QString& ruta) {
    db::Database::create(ruta)->close();
    schema::CreaTablaMemoriasDigitales(ruta);
    schema::AnadeMemoriasDigitales12a22(ruta);
    schema::AnadeCampoTarjetaSonidoDigital(ruta);
    schema::AnadeCampoCatDigital(ruta);
}

}  // namespace bv::test::ventanas_macro
