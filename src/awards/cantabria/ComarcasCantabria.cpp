/*
 * Holds the fixed list of comarcas and copies it into one table shared by the whole program.
 * CargaTablaComarcasCantabria has to run before the lookups, which find no code in an empty table.
 * EvaluaComarcas turns the statistics lines into display lines, counts and marks; the level
 * functions read those counts and MunicipiosComarca reads the marks. Comarcas and municipalities
 * are numbered from 1 throughout.
 */
#include "awards/cantabria/ComarcasCantabria.h"

#include <algorithm>
#include <initializer_list>

namespace bv::diplomas {

namespace {

struct Municipio {
    const char* nombre;
    const char* codigo;
};

// The order of the entries gives the comarca numbers, which the level table and the rows of the
// window's list rely on.
struct Comarca {
    const char* nombre;
    std::initializer_list<Municipio> municipios;
};

// "Bárcena de Cicero" is 39009: the code no other municipality holds, where
// the official list places it between El Astillero and Bárcena de Pie de
// Concha (with 39011, Bareyo's, it could never be told worked).
const Comarca kComarcasCantabria[kComarcas] = {
    {"Asón-Agüera",
     {{"Ampuero", "39002"},
      {"Arredondo", "39007"},
      {"Guriezo", "39030"},
      {"Limpias", "39038"},
      {"Ramales de la Victoria", "39057"},
      {"Rasines", "39058"},
      {"Ruesga", "39067"},
      {"Soba", "39083"},
      {"Valle de Villaverde", "39101"}}},
    {"Besaya",
     {{"Anievas", "39003"},
      {"Arenas de Iguña", "39004"},
      {"Bárcena de Pie de Concha", "39010"},
      {"Cartes", "39018"},
      {"Cieza", "39021"},
      {"Los Corrales de Buelna", "39025"},
      {"Molledo", "39046"},
      {"Polanco", "39054"},
      {"San Felices de Buelna", "39069"},
      {"Suances", "39085"},
      {"Torrelavega", "39087"}}},
    {"Campoo-Los Valles",
     {{"Campoo de Enmedio", "39027"},
      {"Campoo de Yuso", "39017"},
      {"Hermandad de Campoo de Suso", "39032"},
      {"Pesquera", "39051"},
      {"Reinosa", "39059"},
      {"Las Rozas de Valdearroyo", "39065"},
      {"San Miguel de Aguayo", "39070"},
      {"Santiurde de Reinosa", "39077"},
      {"Valdeolea", "39092"},
      {"Valdeprado del Rio", "39093"},
      {"Valderredible", "39094"}}},
    {"Costa Occidental",
     {{"Alfoz de Lloredo", "39001"},
      {"Comillas", "39024"},
      {"Ruiloba", "39068"},
      {"San Vicente de la Barquera", "39080"},
      {"Santillana del Mar", "39076"},
      {"Udías", "39090"},
      {"Val de San Vicente", "39095"},
      {"Valdáliga", "39091"}}},
    {"Costa Oriental", {{"Castro-Urdiales", "39020"}, {"Colindres", "39023"}, {"Laredo", "39035"}, {"Liendo", "39036"}}},
    {"Liébana",
     {{"Cabezón de Liébana", "39013"},
      {"Camaleño", "39015"},
      {"Cillorigo de Liébana", "39022"},
      {"Pesaguero", "39050"},
      {"Potes", "39055"},
      {"Tresviso", "39088"},
      {"Vega de Liébana", "39096"}}},
    {"Saja-Nansa",
     {{"Cabezón de la Sal", "39012"},
      {"Cabuérniga", "39014"},
      {"Herrerías", "39033"},
      {"Lamasón", "39034"},
      {"Mazcuerras", "39041"},
      {"Peñarrubia", "39049"},
      {"Polaciones", "39053"},
      {"Reocín", "39060"},
      {"Rionansa", "39063"},
      {"Ruente", "39066"},
      {"Los Tojos", "39086"},
      {"Tudanca", "39089"}}},
    {"Santander",
     {{"El Astillero", "39008"},
      {"Camargo", "39016"},
      {"Miengo", "39044"},
      {"Penagos", "39048"},
      {"Piélagos", "39052"},
      {"Santa Cruz de Bezana", "39073"},
      {"Santander", "39075"},
      {"Villaescusa", "39099"}}},
    {"Trasmiera",
     {{"Argoños", "39005"},
      {"Arnuero", "39006"},
      {"Bárcena de Cicero", "39009"},
      {"Bareyo", "39011"},
      {"Entranbasaguas", "39028"},
      {"Escalante", "39029"},
      {"Hazas de Cesto", "39031"},
      {"Liérganes", "39037"},
      {"Marina de Cuyedo", "39040"},
      {"Medio Cuyedo", "39042"},
      {"Meruelo", "39043"},
      {"Miera", "39045"},
      {"Noja", "39047"},
      {"Ribamontán al Mar", "39061"},
      {"Ribamontan al Monte", "39062"},
      {"Riotuerto", "39064"},
      {"Santoña", "39079"},
      {"Solórzano", "39084"},
      {"Voto", "39102"}}},
    {"Valles Pasiegos",
     {{"Castañeda", "39019"},
      {"Corvera de Toranzo", "39026"},
      {"Luena", "39039"},
      {"Puente Viesgo", "39056"},
      {"San Pedro del Romeral", "39071"},
      {"San Roque de Riomiera", "39072"},
      {"Santa María de Cayón", "39074"},
      {"Santiurde de Toranzo", "39078"},
      {"Saro", "39081"},
      {"Selaya", "39082"},
      {"Vega de Pas", "39097"},
      {"Villacarriedo", "39098"},
      {"Villafufre", "39100"}}},
};

// The least count of each comarca for bronze, silver and gold.
constexpr int kNiveles[3][kComarcas + 1] = {
    {0, 3, 4, 4, 3, 1, 2, 4, 3, 6, 4},
    {0, 6, 7, 7, 5, 3, 5, 8, 5, 13, 9},
    {0, 9, 11, 11, 8, 4, 7, 12, 8, 19, 13},
};

// A level needs its minimum in all ten comarcas, so one short comarca is enough to fail. Costa
// Oriental, number 5 with four municipalities, asks for 1, 3 and 4. Gold asks for the full number
// of municipalities everywhere, and no minimum falls from one level to the next, so a higher level
// implies the lower ones.
bool Nivel(const CuentaComarcas& c, int nivel) {
    for (int comarca = 1; comarca <= kComarcas; ++comarca)
        if (c[size_t(comarca)] < kNiveles[nivel][comarca]) return false;
    return true;
}

// Writes `valor` over the blanks of `linea` from 1-based `columna` on, at
// most `ancho` characters and never past the line's end.
void Coloca(QString& linea, int columna, const QString& valor, int ancho) {
    const qsizetype desde = columna - 1;
    // Replaces as many characters as it writes, so the line keeps its length and later columns do
    // not shift. On a line of 26, three characters at column 23 fill offsets 22 to 24. A column
    // below 1 or past the end writes nothing.
    const qsizetype n = std::min<qsizetype>({valor.size(), qsizetype(ancho), linea.size() - desde});
    if (desde < 0 || n <= 0) return;
    linea.replace(desde, n, valor.left(n));
}

}  // namespace

TablaComarcas& ComarcasCantabria() {
    // Created empty at the first call and kept until the program ends; callers share this one
    // object and may change it.
    static TablaComarcas tabla;
    return tabla;
}

void CargaTablaComarcasCantabria() {
    TablaComarcas& tabla = ComarcasCantabria();
    // Cleared first, so that slots without a municipality are empty after a repeated load too.
    tabla = TablaComarcas{};
    for (int c = 1; c <= kComarcas; ++c) {
        // The source array starts at 0 and the table at 1.
        const Comarca& comarca = kComarcasCantabria[c - 1];
        int m = 0;
        for (const Municipio& municipio : comarca.municipios) {
            // Raised before use, so municipalities start at 1. Trasmiera, with 19, fills its row
            // to the last slot; a longer comarca needs a larger kMunicipiosComarca.
            ++m;
            // The comarca's name is repeated with each municipality, so slot 1 is enough to read
            // it back.
            tabla.t[0][c][m] = QString::fromUtf8(comarca.nombre);
            tabla.t[1][c][m] = QString::fromUtf8(municipio.nombre);
            tabla.t[2][c][m] = QString::fromLatin1(municipio.codigo);
        }
    }
}

void ObtenerComarcaCantabria(const QString& codigo, int& comarca, int& municipio) {
    // The empty slots past a comarca's last municipality are no municipality.
    if (codigo.isEmpty()) return;
    const TablaComarcas& tabla = ComarcasCantabria();
    // The search goes on after a match, which is why the last one wins.
    for (int c = 1; c <= kComarcas; ++c)
        for (int m = 1; m <= kMunicipiosComarca; ++m)
            if (tabla(2, c, m) == codigo) {
                comarca = c;
                municipio = m;
            }
}

bool NivelBronceCantabria(const CuentaComarcas& c) {
    return Nivel(c, 0);
}
bool NivelPlataCantabria(const CuentaComarcas& c) {
    return Nivel(c, 1);
}
bool NivelOroCantabria(const CuentaComarcas& c) {
    return Nivel(c, 2);
}

// The count rises once per line while Trabajado only marks the municipality, so the two agree as
// long as the lines hold each municipality once. The factor k must be at least 1: with 0 the name
// columns fall at 0 and Coloca writes nothing there.
EvaluacionComarcas EvaluaComarcas(const QStringList& lineas, int k) {
    const TablaComarcas& tabla = ComarcasCantabria();
    EvaluacionComarcas e;
    for (const QString& linea : lineas) {
        // The first colon ends the code: "39075: ..." gives "39075", which is comarca 8,
        // municipality 7.
        const qsizetype dos = linea.indexOf(QLatin1Char(':'));
        QString dme(35 * k + 20, QLatin1Char(' '));
        // These must start at 0, because the lookup leaves them alone when it finds nothing. A
        // code outside the table then keeps its line, but without names and without being counted.
        int comarca = 0, municipio = 0;
        if (dos < 0) {
            // A QSO without a municipality code: its key as it stands, for no comarca.
            Coloca(dme, 1, linea.left(17).trimmed(), 12 * k - 2);
        } else {
            const QString codigo = linea.left(dos);
            ObtenerComarcaCantabria(codigo, comarca, municipio);
            Coloca(dme, 1, codigo, 5);
        }
        if (comarca > 0) {
            // Longer names are cut: "Hermandad de Campoo de Suso" shows as "Hermandad de Ca". The
            // cut keeps the name clear of the comarca's column, since with k = 1 it ends at column
            // 26 and the comarca starts at 35.
            Coloca(dme, 12 * k, tabla(1, comarca, municipio).trimmed(), 15);
            Coloca(dme, 35 * k, tabla(0, comarca, municipio).trimmed(), 20);
            ++e.Contactados[size_t(comarca)];
            e.Trabajado[comarca][municipio] = true;
        }
        e.ListaDME << dme;
    }
    // Comarcas without contacts get a line with 0 too, so that row r of the list is comarca r + 1.
    for (int c = 1; c <= kComarcas; ++c) {
        QString linea(23 * k + 3, QLatin1Char(' '));
        Coloca(linea, 1, tabla(0, c, 1).trimmed(), 20);
        Coloca(linea, 23 * k, QString::number(e.Contactados[size_t(c)]), 3);
        e.ListaComarcas << linea;
    }
    return e;
}

QStringList MunicipiosComarca(const EvaluacionComarcas& e, int comarca) {
    QStringList l;
    // An index out of range would read outside the marks; it gives an empty list instead.
    if (comarca < 1 || comarca > kComarcas) return l;
    const TablaComarcas& tabla = ComarcasCantabria();
    for (int m = 1; m <= kMunicipiosComarca; ++m) {
        if (!e.Trabajado[comarca][m]) continue;
        QString linea(140, QLatin1Char(' '));
        // Columns 1 and 14 do not depend on k and must match the caption the window sets for this
        // list.
        Coloca(linea, 1, tabla(2, comarca, m).trimmed(), 140);
        Coloca(linea, 14, tabla(1, comarca, m).trimmed(), 140);
        l << linea;
    }
    return l;
}

}  // namespace bv::diplomas
