#pragma once

// The ten comarcas of Cantabria with their municipalities and codes, kept for
// the whole run for the comarcas award, and what the award reads of it: the
// comarca of a worked municipality, the count per comarca and the bronze,
// silver and gold levels.

#include <QString>
#include <QStringList>
#include <array>

namespace bv::diplomas {

inline constexpr int kComarcas = 10;
inline constexpr int kMunicipiosComarca = 19;

// Indexed (field, comarca, municipality): field 0 the comarca's name, 1 the
// municipality's name, 2 its code; comarca 0 and municipality 0 stay empty,
// as do the slots past a comarca's last municipality.
struct TablaComarcas {
    QString t[3][kComarcas + 1][kMunicipiosComarca + 1];
    const QString& operator()(int campo, int comarca, int municipio) const { return t[campo][comarca][municipio]; }
};

TablaComarcas& ComarcasCantabria();

// Writes the 306 elements; again gives the same contents.
void CargaTablaComarcasCantabria();

// The slot holding `codigo` (exact text); the last one that matches wins.
// Without a match `comarca` and `municipio` are left as they were.
void ObtenerComarcaCantabria(const QString& codigo, int& comarca, int& municipio);

// Municipalities worked per comarca (index 1 to 10; 0 unused).
using CuentaComarcas = std::array<int, kComarcas + 1>;

bool NivelBronceCantabria(const CuentaComarcas& c);
bool NivelPlataCantabria(const CuentaComarcas& c);
bool NivelOroCantabria(const CuentaComarcas& c);

// What the comarcas window shows for the statistics lines of the award
// (municipality code, ":" and more), with the column factor `k`.
struct EvaluacionComarcas {
    QStringList ListaDME;       // one line per statistics line, in its order
    QStringList ListaComarcas;  // comarca name and count, comarcas 1 to 10
    CuentaComarcas Contactados{};
    bool Trabajado[kComarcas + 1][kMunicipiosComarca + 1] = {};
};
EvaluacionComarcas EvaluaComarcas(const QStringList& lineas, int k);

// The worked municipalities of comarca `comarca` (1 to 10), in table order.
QStringList MunicipiosComarca(const EvaluacionComarcas& e, int comarca);

}  // namespace bv::diplomas
