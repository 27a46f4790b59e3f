/*
 * Turns list records into fixed-column text lines and back. Most line kinds have one column table
 * that drives both Escribe and Lee, so writer and reader agree on positions; the entity list line
 * sets its columns by hand in a writer and a reader that must be changed together. Written lines
 * lose their outer blanks, so a line reads back in place only if its first column starts with a
 * character other than a blank.
 */
#include "awards/lista/RegistroLista.h"

#include "awards/nucleo/LineaEstadistica.h"

namespace bv::diplomas {

namespace {

// One field of a record R and its place in the line. Columns count from 1, so code that indexes
// the text subtracts 1.
template <typename R>
struct Columna {
    QString R::*campo;
    int columna;
    int ancho;
    bool recortado = false;  // trimmed before it is placed
};

using L = RegistroLista;
// Modo (25 to 30) and NumeroQso (31 to 36) touch, so widening Modo would overwrite the number. The
// last field ends at column 244, inside the 250 that LineaLista allots.
const Columna<L> kLista[] = {
    {&L::Entidad, 1, 17},         {&L::Banda, 19, 5},        {&L::Modo, 25, 6},
    {&L::NumeroQso, 31, 6},       {&L::Indicativo, 38, 10},  {&L::Fecha, 49, 8},
    {&L::EntidadReal, 58, 48, true}, {&L::Dxcc, 137, 4},     {&L::Prefijo, 142, 4},
    {&L::Provincia, 147, 22},     {&L::Poblacion, 170, 48},  {&L::LiteralRecibido, 219, 10},
    {&L::Cuadricula, 230, 4},     {&L::IndicativoBase, 235, 10},
};
const Columna<L> kEntidad[] = {{&L::Entidad, 1, 17}, {&L::EntidadReal, 18, 48}};
const Columna<L> kDxcc[] = {{&L::Banda, 1, 5},        {&L::LiteralRecibido, 7, 10}, {&L::EntidadReal, 18, 48},
                            {&L::Indicativo, 67, 10}, {&L::Fecha, 78, 8}};

using Q = RegistroQsoLista;
// Modo ends at column 23 and Fecha starts at 24, with no blank between them.
const Columna<Q> kQso[] = {{&Q::Indicativo, 1, 10},          {&Q::Banda, 12, 5},
                           {&Q::Modo, 18, 6},                {&Q::Fecha, 24, 8},
                           {&Q::NumeroQso, 33, 6, true},     {&Q::EntidadReal, 40, 48, true},
                           {&Q::Entidad, 89, 17, true}};

using D = RegistroDistrito;
const Columna<D> kDistrito[] = {{&D::Entidad, 1, 4}, {&D::NumProvincias, 5, 2}, {&D::NumEstaciones, 8, 6}};

// The line without its leading and trailing blanks (other characters stay).
QString SinBlancos(const QString& linea) {
    qsizetype desde = 0, hasta = linea.size();
    while (desde < hasta && linea[desde] == u' ') ++desde;
    while (hasta > desde && linea[hasta - 1] == u' ') --hasta;
    return linea.mid(desde, hasta - desde);
}

// Overwrites as many characters as the text has, so the line keeps its length as long as the text
// fits. One running past the end would lengthen it.
void Pon(QString& linea, int columna, const QString& texto) {
    linea.replace(columna - 1, texto.size(), texto);
}

// Takes the record as non-const because columns marked recortado are written back trimmed and
// padded again; the caller's field changes along with the line.
template <typename R, size_t N>
QString Escribe(R& r, const Columna<R> (&columnas)[N], int largo) {
    QString linea(largo, u' ');
    for (const auto& c : columnas) {
        QString& campo = r.*(c.campo);
        if (c.recortado) campo = Ancho(campo.trimmed(), c.ancho);
        Pon(linea, c.columna, Ancho(campo, c.ancho));
    }
    return SinBlancos(linea);
}

// Trailing columns lost to the trimming come back as blanks of full width. From a list line of 60
// characters, EntidadReal (from column 58) gets 3 characters and 45 blanks, and Dxcc 4 blanks.
// Fields outside the table keep their values.
template <typename R, size_t N>
void Lee(R& r, const Columna<R> (&columnas)[N], const QString& linea) {
    for (const auto& c : columnas) r.*(c.campo) = Ancho(linea.mid(c.columna - 1, c.ancho), c.ancho);
}

// Each text is cut at the line's end: at column 39 of 140, 102 characters fit. Texts are placed in
// order, so a later one overwrites an earlier one that reaches its column. Headings are not
// trimmed and keep their full length.
QString Cabecera(int largo, std::initializer_list<std::pair<int, QString>> textos) {
    QString linea(largo, u' ');
    for (const auto& [columna, texto] : textos) Pon(linea, columna, texto.left(largo - columna + 1));
    return linea;
}

}  // namespace

// Pads with blanks or cuts to exactly the width: at 5, "20M" becomes "20M  " and "ABCDEFG" becomes
// "ABCDE".
QString Ancho(const QString& texto, int ancho) {
    return texto.leftJustified(ancho, u' ', true);
}

// Blanks are set to each column's width, as LeeLineaLista would give for an empty line.
RegistroLista RegistroListaVacio() {
    RegistroLista r;
    for (const auto& c : kLista) r.*(c.campo) = QString(c.ancho, u' ');
    return r;
}

// Leaves r.EntidadReal trimmed and padded to 48, besides returning the line.
QString LineaLista(RegistroLista& r) {
    return Escribe(r, kLista, 250);
}

void LeeLineaLista(RegistroLista& r, const QString& linea) {
    Lee(r, kLista, linea);
}

// Five blanks go before the criterion, so from its 14th character on it reaches column 19 and
// "BANDA" is written over it.
QString CabeceraLista(const QString& criterio) {
    return Cabecera(250, {{1, QStringLiteral("     ") + criterio},
                          {19, QStringLiteral("BANDA")},
                          {25, QStringLiteral("MODO")},
                          {31, QStringLiteral("NÚM.")},
                          {38, QStringLiteral("ESTACIÓN")},
                          {49, QStringLiteral("FECHA")},
                          {58, QStringLiteral("ENTIDAD")}});
}

// Works on a copy because Escribe needs a record it may change.
QString LineaEntidad(const RegistroLista& r) {
    RegistroLista copia = r;
    return Escribe(copia, kEntidad, 214);
}

void LeeLineaEntidad(RegistroLista& r, const QString& linea) {
    Lee(r, kEntidad, linea);
}

QString LineaRegistroDxcc(const RegistroLista& r) {
    RegistroLista copia = r;
    return Escribe(copia, kDxcc, 214);
}

void LeeLineaRegistroDxcc(RegistroLista& r, const QString& linea) {
    // The register line has no Entidad column, so without this the key of a previously read line
    // would stay in the record.
    r.Entidad = QString(17, u' ');
    r.EntidadReal = QString(48, u' ');
    Lee(r, kDxcc, linea);
}

// NumeroQso, EntidadReal and Entidad of the caller's record end up trimmed and padded too.
QString LineaQso(RegistroQsoLista& r) {
    return Escribe(r, kQso, 250);
}

void LeeLineaQso(RegistroQsoLista& r, const QString& linea) {
    Lee(r, kQso, linea);
}

QString CabeceraQsos() {
    return Cabecera(250, {{1, QStringLiteral("QSO con")},
                          {12, QStringLiteral("BANDA")},
                          {18, QStringLiteral("MODO")},
                          {24, QStringLiteral("FECHA")},
                          {33, QStringLiteral("NÚM.")},
                          {40, QStringLiteral("ENTIDAD")}});
}

// Only the key's part before the first ":" is written: "EA:X" gives "EA". The columns are those
// LeeLineaListaEntidades reads with offsets one lower, such as 39 here and 38 there; the
// Confirmados column at 31 is not read back.
QString LineaEntidadLista(const RegistroEstadistica& e) {
    QString linea(140, u' ');
    const QString clave = e.Entidad.trimmed();
    const qsizetype dosPuntos = clave.indexOf(u':');
    Pon(linea, 1, Ancho(dosPuntos >= 0 ? clave.left(dosPuntos) : clave, 17));
    Pon(linea, 19, Ancho(e.Banda, 5));
    Pon(linea, 25, Ancho(e.Modo, 6));
    Pon(linea, 31, Ancho(e.Confirmados, 6));
    Pon(linea, 39, Ancho(e.DescripcionEntidad.trimmed(), 48));
    Pon(linea, 88, Ancho(e.NumProvincias, 2));
    Pon(linea, 91, Ancho(e.NumEstaciones, 6));
    return SinBlancos(linea);
}

// The criterion decides how the key is taken: "291:X" gives "291" for "Paises" but stays whole for
// "Distritos". The comparison is exact, accents included. With any other criterion r.Entidad keeps
// its old value, though the other fields are already replaced.
void LeeLineaListaEntidades(RegistroEntidadLista& r, const QString& linea, const QString& criterio) {
    const QString clave = linea.mid(0, 17).trimmed();
    r.Banda = Ancho(linea.mid(18, 5), 5);
    r.Modo = Ancho(linea.mid(24, 6), 6);
    r.EntidadReal = Ancho(linea.mid(38, 48), 48);
    r.NumProvincias = Ancho(linea.mid(87, 2), 2);
    r.NumEstaciones = Ancho(linea.mid(90, 6), 6);
    static const QString kCortadas[] = {QStringLiteral("Paises"), QStringLiteral("Provincias"),
                                        QStringLiteral("Municipios")};
    static const QString kEnteras[] = {QStringLiteral("Cuadrículas"), QStringLiteral("Distritos"),
                                       QStringLiteral("Estaciones"), QStringLiteral("Referencias")};
    for (const QString& c : kCortadas) {
        if (criterio != c) continue;
        const qsizetype dosPuntos = clave.indexOf(u':');
        r.Entidad = Ancho(dosPuntos >= 0 ? clave.left(dosPuntos) : clave, 17);
        return;
    }
    for (const QString& c : kEnteras) {
        if (criterio == c) {
            r.Entidad = Ancho(clave, 17);
            return;
        }
    }
}

QString CabeceraEntidades(const QString& criterio) {
    return Cabecera(140, {{1, criterio},
                          {19, QStringLiteral("BANDA")},
                          {25, QStringLiteral("MODO")},
                          {31, QStringLiteral("QSOS")},
                          {39, QStringLiteral("ENTIDAD")}});
}

// The two counts follow the key at columns 5 and 8: "EA5", "3" and "12" give "EA5 3  12".
QString LineaDistrito(const RegistroDistrito& r) {
    RegistroDistrito copia = r;
    return Escribe(copia, kDistrito, 15);
}

void LeeLineaDistrito(RegistroDistrito& r, const QString& linea) {
    Lee(r, kDistrito, linea);
}

}  // namespace bv::diplomas
