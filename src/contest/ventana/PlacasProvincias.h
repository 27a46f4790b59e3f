#pragma once

// The vehicle-plate code of each Spanish province ("M" for Madrid), which
// several Spanish contests exchange. The window keeps the table in two
// parallel hidden lists, filled once at its first activation; the exchange
// pre-fill turns the province of the station card into its code.

#include <QString>
#include <vector>

namespace bv::concursos {

class FLogConcurso;

namespace TablasPlacas {

struct Placa {
    const char* codigo;
    const char* provincia;  // UTF-8, upper case
};
// The 52 provinces by call area, by code within each area.
const std::vector<Placa>& Placas();

// Older or bilingual names read as the list's name; the first equal row wins.
struct Renombre {
    const char* nombre;  // UTF-8, upper case
    const char* lista;
};
const std::vector<Renombre>& Renombres();

}  // namespace TablasPlacas

// Empties ListaMatricula and ListaProvMatricula and adds the 52 pairs.
void CargaMatriculasProvincias(FLogConcurso& v);

// The plate code of a province name, any case; "" when the name is not in
// the lists. A name of the rename table is rewritten with the list's name.
void ObtieneMatriculaProvincia(const FLogConcurso& v, QString& matricula, QString& provincia);

}  // namespace bv::concursos
