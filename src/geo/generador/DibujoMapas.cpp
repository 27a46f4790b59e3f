/*
 * Draws longitude-latitude maps as indexed pictures and stores each one as a BMP in a database
 * row. GeneraBasesMapas reads the shoreline, both text tables and the countries before it begins a
 * database, so bad input there stops the run early. One Dibujante then paints each picture in
 * layers on an RGB canvas: grid, shore, marks and names, grid labels. Rotulos gives room to
 * whichever text asks first, so the order of the layers is also the order of priority. Positions
 * are arc-seconds throughout, and a BaseNueva takes its final name only through Cierra.
 */
#include "geo/generador/DibujoMapas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "geo/Locator.h"
#include "geo/Mapas.h"
#include "geo/Provincias.h"
#include "geo/generador/Bmp8.h"
#include "platform/db/Database.h"

namespace bv::geo::generador {

namespace {

// A whole turn of longitude in arc-seconds, 360 * 3600. Half of it, 648000, is the 180 degree
// meridian in the tests below.
constexpr double kVuelta = 1296000.0;

[[noreturn]] void Falla(const QString& fichero, int linea, const QString& que) {
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(fichero).arg(linea).arg(que).toStdString());
}

// The lines of a text file without comments ("#") and blank lines, with
// their numbers.
QVector<std::pair<int, QString>> Lineas(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) Falla(fichero, 0, QStringLiteral("no se puede leer"));
    QVector<std::pair<int, QString>> lineas;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int n = 0;
    while (!in.atEnd()) {
        // Trimming comes before the test, so an indented "#" also marks a comment.
        const QString l = in.readLine().trimmed();
        // Skipped lines are counted too, so that the number in an error is the one an editor
        // shows.
        ++n;
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#'))) lineas.push_back({n, l});
    }
    return lineas;
}

// Where a true position falls on a map: the Spain map moves it by its
// corrections first.
class Proyeccion {
public:
    Proyeccion(double oeste, double este, double norte, double sur, int ancho, int alto, bool espana)
        : oeste_(oeste), norte_(norte), espana_(espana) {
        // An east edge not above the west one means that the map crosses 180 degrees. From 170 E
        // (612000) to 170 W (-612000) the span is -612000 + 1296000 - 612000 = 72000, which is 20
        // degrees. Equal edges give a whole turn.
        const double tramo = este > oeste ? este - oeste : este + kVuelta - oeste;
        // The scales are arc-seconds per pixel, which is why Pixel divides by them.
        escalaX_ = tramo / ancho;
        escalaY_ = (norte - sur) / alto;
    }
    // `envuelve`: a longitude west of the map counts one turn on, as for a
    // mark; a line's points keep the turn of its first point instead.
    QPointF Pixel(double lon, double lat, bool envuelve = true) const {
        // The corrections work in float, which still holds a longitude of this size to an eighth
        // of an arc-second.
        if (espana_) {
            lon = CorrigePosicionLg(float(lon));
            lat = CorrigePosicionLt(float(lat));
        }
        // With the west edge at 612000, a mark at -640000 lands 44000 east of it. For a line,
        // wrapping each point would throw one just west of the map to its far right and draw a
        // stroke across the picture.
        const double desvio = lon >= oeste_ || !envuelve ? lon - oeste_ : lon - oeste_ + kVuelta;
        // Rows count downwards from the north edge. The result is fractional and may lie outside
        // the picture, as nothing is clipped here.
        return {desvio / escalaX_, (norte_ - lat) / escalaY_};
    }

private:
    double oeste_, norte_, escalaX_ = 1, escalaY_ = 1;
    bool espana_;
};

// Sizes are in pixels, so they do not depend on the resolution of a screen. Without antialiasing
// the letters have no blended edge colours, which the palette does not hold.
QFont Letra(int pixeles, bool negrita = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QImage Lienzo(int ancho, int alto) {
    QImage img(ancho, alto, QImage::Format_RGB32);
    // A new QImage has undefined contents, so the canvas has to be filled before anything is
    // drawn.
    img.fill(PaletaMapas()[kFondo]);
    return img;
}

QColor Color(int indice) {
    return QColor(PaletaMapas()[indice]);
}

// Texts that do not cover one another: a text that would is left out.
class Rotulos {
public:
    explicit Rotulos(QPainter& p, QRect area) : p_(p), area_(area) {}
    enum class Lado { Derecha, Centro, Izquierda };  // of `junto`
    // `junto` is the left end, the middle or the right end of the text according to `lado`, and
    // its middle in height in each case. On false nothing has been drawn or reserved, so the
    // caller can try another place.
    bool Pon(const QString& texto, QPoint junto, int color, Lado lado = Lado::Derecha) {
        const QFontMetrics m(p_.font());
        QRect r = m.boundingRect(texto);
        const int x = lado == Lado::Derecha ? junto.x()
                      : lado == Lado::Centro ? junto.x() - r.width() / 2
                                             : junto.x() - r.width();
        r.moveTo(x, junto.y() - r.height() / 2);
        // A text that would be cut by the edge of the area is refused whole.
        if (!area_.contains(r)) return false;
        // Only the new text is widened, so two neighbours keep at least 3 free pixels between them
        // sideways or 1 in height, not twice that.
        for (const QRect& otro : puestos_)
            if (otro.intersects(r.adjusted(-3, -1, 3, 1))) return false;
        puestos_.push_back(r);
        p_.setPen(Color(color));
        // drawText wants the start of the baseline, while `r` is the box around the letters. If
        // the font's box begins 9 above the baseline (y = -9) and `r` has its top at 20, the
        // baseline goes to 29.
        p_.drawText(QPoint(r.x() - m.boundingRect(texto).x(), r.y() - m.boundingRect(texto).y()), texto);
        return true;
    }
    // Takes the room without any test, so marks may overlap one another and still keep later texts
    // away.
    void Reserva(const QRect& r) { puestos_.push_back(r); }

private:
    QPainter& p_;
    QRect area_;
    QVector<QRect> puestos_;
};

// The province capitals of a picture: first every filled square centred on
// its pixel, so that no name covers one, then each name beside its square
// where it covers nothing. The names that found no room go to `omitidos`.
struct CapitalAPoner {
    QPointF punto;
    QString nombre;
};
void Capitales(QPainter& p, Rotulos& rotulos, const QVector<CapitalAPoner>& capitales, QStringList& omitidos) {
    // floor keeps a point just outside the picture outside: a plain cast would bring -0.5 to pixel
    // 0.
    auto centro = [](QPointF punto) { return QPoint(int(std::floor(punto.x())), int(std::floor(punto.y()))); };
    for (const CapitalAPoner& c : capitales) {
        const QPoint m = centro(c.punto);
        const QRect marca(m.x() - 2, m.y() - 2, 5, 5);
        p.fillRect(marca, Color(kCapital));
        // The whole loop has to end before the first name is placed, or a name could settle where
        // a later square goes.
        rotulos.Reserva(marca);
    }
    using L = Rotulos::Lado;
    // On its right, on its left, below, above, then at the four corners.
    const struct {
        // The square reaches 2 pixels from its centre, so a name starting at 7 leaves 4 free,
        // enough for the 3 that Pon asks. The corner places start at 5, too near on that count,
        // and depend on their 9 pixels of height to clear the square.
        int dx, dy;
        L lado;
    } sitios[] = {{7, 0, L::Derecha},  {-7, 0, L::Izquierda}, {0, 11, L::Centro},     {0, -11, L::Centro},
                  {5, -9, L::Derecha}, {5, 9, L::Derecha},    {-5, -9, L::Izquierda}, {-5, 9, L::Izquierda}};
    for (const CapitalAPoner& c : capitales) {
        const QPoint m = centro(c.punto);
        bool puesto = false;
        // The first place that Pon accepts wins, so the table order is the preference, and
        // capitals earlier in the list choose before later ones.
        for (const auto& s : sitios)
            if ((puesto = rotulos.Pon(c.nombre, QPoint(m.x() + s.dx, m.y() + s.dy), kTexto, s.lado))) break;
        if (!puesto) omitidos << c.nombre;
    }
}

QString Titulo(const QString& nombre) {
    // "ALAVA" -> "Alava", "LAS PALMAS" -> "Las Palmas"
    QStringList palabras = nombre.toLower().split(QLatin1Char(' '));
    // Two spaces in a row give an empty word, which has no first letter to change.
    for (QString& w : palabras)
        if (!w.isEmpty()) w[0] = w[0].toUpper();
    return palabras.join(QLatin1Char(' '));
}

}  // namespace

// A colour's position is its number: ColorMapa names the first seven of the sixteen, so entries
// cannot be reordered without changing that enumeration too.
const QVector<QRgb>& PaletaMapas() {
    static const QVector<QRgb> paleta = {
        qRgb(255, 255, 255),  // background
        qRgb(0, 0, 0),        // names
        qRgb(0, 64, 192),     // shoreline
        qRgb(176, 176, 176),  // locator grid
        qRgb(224, 0, 0),      // province capitals
        qRgb(0, 112, 0),      // prefixes
        qRgb(128, 128, 128),  // grid labels
        qRgb(0, 0, 128),
        qRgb(128, 0, 0),
        qRgb(0, 128, 128),
        qRgb(128, 0, 128),
        qRgb(128, 128, 0),
        qRgb(192, 192, 192),
        qRgb(255, 0, 255),
        qRgb(0, 255, 255),
        qRgb(255, 255, 0),
    };
    return paleta;
}

// The columns are name, west, east, north, south, width, height, grid, names and correction. One
// bad line stops the reading, so a caller never gets part of a table.
QVector<DefinicionMapa> LeeTablaMapas(const QString& fichero) {
    QVector<DefinicionMapa> mapas;
    for (const auto& [n, linea] : Lineas(fichero)) {
        const QStringList c = linea.split(QLatin1Char(','));
        if (c.size() != 10) Falla(fichero, n, QStringLiteral("se esperan 10 columnas"));
        DefinicionMapa m;
        m.pais = c[0].trimmed();
        bool ok[6];
        m.lgX1 = c[1].toLongLong(&ok[0]);
        m.lgX2 = c[2].toLongLong(&ok[1]);
        m.ltY1 = c[3].toLongLong(&ok[2]);
        m.ltY2 = c[4].toLongLong(&ok[3]);
        m.ancho = c[5].toInt(&ok[4]);
        m.alto = c[6].toInt(&ok[5]);
        for (bool b : ok)
            if (!b) Falla(fichero, n, QStringLiteral("número no válido"));
        // North must be above south, but the longitudes are not compared, because an east edge
        // below the west one is how a map across 180 degrees is written.
        if (m.pais.isEmpty() || m.ancho < 16 || m.alto < 16 || m.ancho > 4000 || m.alto > 4000 || m.ltY1 <= m.ltY2)
            Falla(fichero, n, QStringLiteral("mapa no válido"));
        const QString rejilla = c[7].trimmed(), nombres = c[8].trimmed(), correccion = c[9].trimmed();
        if (rejilla == QLatin1String("campos")) m.rejilla = DefinicionMapa::Rejilla::Campos;
        else if (rejilla == QLatin1String("cuadros")) m.rejilla = DefinicionMapa::Rejilla::Cuadros;
        else if (rejilla == QLatin1String("ninguna")) m.rejilla = DefinicionMapa::Rejilla::Ninguna;
        else Falla(fichero, n, QStringLiteral("rejilla desconocida"));
        if (nombres == QLatin1String("entidades")) m.nombres = DefinicionMapa::Nombres::Entidades;
        else if (nombres == QLatin1String("prefijos")) m.nombres = DefinicionMapa::Nombres::Prefijos;
        else if (nombres == QLatin1String("capitales")) m.nombres = DefinicionMapa::Nombres::Capitales;
        else if (nombres == QLatin1String("ninguno")) m.nombres = DefinicionMapa::Nombres::Ninguno;
        else Falla(fichero, n, QStringLiteral("nombres desconocidos"));
        // Anything other than "si" in lower case means no correction and is not reported as an
        // error.
        m.correccionEspana = correccion == QLatin1String("si");
        mapas.push_back(m);
    }
    return mapas;
}

QVector<HojaSerie> LeeHojas(const QString& fichero) {
    // The map sorts upwards, so the negated latitude puts the northern rows first, and within a
    // row the squares run from west to east. That order gives the sheets their numbers.
    std::map<std::pair<int, int>, QString> cuadros;  // (-row from north, column) -> square
    for (const auto& [n, linea] : Lineas(fichero)) {
        const QString c = linea.toUpper();
        // The letters stop at R because 18 fields of 20 by 10 degrees cover the globe.
        if (c.size() != 4 || c[0] < QLatin1Char('A') || c[0] > QLatin1Char('R') || c[1] < QLatin1Char('A') ||
            c[1] > QLatin1Char('R') || !c[2].isDigit() || !c[3].isDigit())
            Falla(fichero, n, QStringLiteral("cuadrícula no válida"));
        const int lon = (c[0].unicode() - 'A') * 20 + c[2].digitValue() * 2 - 180;
        const int lat = (c[1].unicode() - 'A') * 10 + c[3].digitValue() - 90;
        if (!cuadros.emplace(std::pair{-lat, lon}, c).second) Falla(fichero, n, QStringLiteral("cuadrícula repetida"));
    }
    QVector<HojaSerie> hojas;
    // This second pass is needed because the neighbour flags can only be known once all squares
    // have been read.
    for (const auto& [clave, cuadro] : cuadros) {
        const int lat = -clave.first, lon = clave.second;
        HojaSerie h;
        h.cuadro = cuadro;
        h.lgX1 = qint64(lon) * 3600;
        h.lgX2 = qint64(lon + 2) * 3600;
        h.ltY1 = qint64(lat + 1) * 3600;
        h.ltY2 = qint64(lat) * 3600;
        // Taken before the sheet is added, so the first one is number 1.
        h.numero = int(hojas.size()) + 1;
        h.superior = cuadros.count({-(lat + 1), lon});
        h.inferior = cuadros.count({-(lat - 1), lon});
        h.derecha = cuadros.count({-lat, lon + 2});
        h.izquierda = cuadros.count({-lat, lon - 2});
        hojas.push_back(h);
    }
    return hojas;
}

// Rows without a prefix, a name or a position that converts are passed over silently. The others
// keep the order of the recordset, which decides who gets room first on a map.
QVector<Entidad> LeeEntidades(const QString& basePaises) {
    QVector<Entidad> entidades;
    auto base = db::Database::open(basePaises, db::Database::Mode::ReadOnly);
    auto filas = base->openRecordset(QStringLiteral("SELECT Dxcc, Pais, Latitud, Longitud FROM Dxcc"),
                                     db::RecordsetType::Snapshot);
    for (; !filas->eof(); filas->moveNext()) {
        Entidad e;
        e.prefijo = filas->text(QStringLiteral("Dxcc"));
        e.nombre = filas->text(QStringLiteral("Pais"));
        if (e.prefijo.isEmpty() || e.nombre.isEmpty()) continue;
        if (!ConviertePosicionTexto(filas->text(QStringLiteral("Latitud")), filas->text(QStringLiteral("Longitud")),
                                    e.longitud, e.latitud))
            continue;
        entidades.push_back(e);
    }
    base->close();
    return entidades;
}

// The shoreline is kept by reference and must outlive this object.
Dibujante::Dibujante(const CostasWvs& costas, QVector<Entidad> entidades)
    : costas_(costas), entidades_(std::move(entidades)) {}

// The longitude is first brought to -180..179 (185 gives 725 % 360 - 180 = -175), so a cell
// reached by different turns is read once. Empty cells are remembered as well. The reference stays
// good when other cells are added, since a std::map does not move its elements.
const QVector<LineaCosta>& Dibujante::Celda(int latitud, int longitud) {
    const auto clave = std::pair{latitud, ((longitud % 360) + 540) % 360 - 180};
    auto it = celdas_.find(clave);
    if (it == celdas_.end()) it = celdas_.emplace(clave, costas_.Celda(clave.first, clave.second)).first;
    return it->second;
}

namespace {

// The shoreline of the cells under the bounds, each line through `pixel`.
void Costa(QPainter& p, const std::function<const QVector<LineaCosta>&(int, int)>& celda, double oeste,
           double tramo, double norte, double sur, const std::function<QPointF(double, double)>& pixel) {
    p.setPen(QPen(Color(kCosta), 1));
    // Cells that only touch the edges are included: for a map from 36 to 44 degrees north the rows
    // go from 35 to 44.
    const int lat0 = int(std::floor(sur / 3600.0)) - 1, lat1 = int(std::ceil(norte / 3600.0));
    const int lon0 = int(std::floor(oeste / 3600.0)) - 1;
    // Never a cell twice: a whole turn is 360 of them.
    const int lon1 = std::min(int(std::ceil((oeste + tramo) / 3600.0)), lon0 + 359);
    // Rows beyond the poles are cut off, because the shoreline only accepts latitudes from -90 to
    // 89.
    for (int lat = std::max(lat0, -90); lat <= std::min(lat1, 89); ++lat)
        for (int lon = lon0; lon <= lon1; ++lon) {
            // `lon` may run past 180 degrees to follow the map, while the cell's points are in the
            // reduced range. The difference is a whole number of turns: 185 - (-175) = 360.
            const int lonCelda = ((lon % 360) + 540) % 360 - 180;
            for (const LineaCosta& l : celda(lat, lonCelda)) {
                // The whole line one turn on or back with its first point,
                // so that a line touching 180 degrees is not torn apart.
                double vuelta = double(lon - lonCelda) * 3600.0;
                while (l.first().x() + vuelta < oeste) vuelta += kVuelta;
                while (l.first().x() + vuelta >= oeste + kVuelta) vuelta -= kVuelta;
                QPolygonF linea;
                linea.reserve(l.size());
                for (const QPointF& q : l) linea << pixel(q.x() + vuelta, q.y());
                p.drawPolyline(linea);
            }
        }
}

}  // namespace

QImage Dibujante::DibujaGeneral(const DefinicionMapa& m) {
    // The list belongs to one picture only, so each drawing starts it afresh.
    sinNombre_.clear();
    QImage img = Lienzo(m.ancho, m.alto);
    QPainter p(&img);
    // Smoothed lines would bring in colours that are not in the palette.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const double oeste = double(m.lgX1), este = double(m.lgX2);
    // Must follow the same rule as Proyeccion, or the grid and the shore would cover a different
    // span from the scale.
    const double tramo = este > oeste ? este - oeste : este + kVuelta - oeste;
    const Proyeccion proy(oeste, este, double(m.ltY1), double(m.ltY2), m.ancho, m.alto, m.correccionEspana);
    auto pixel = [&](double lon, double lat) { return proy.Pixel(lon, lat); };
    // Grid lines follow true meridians and parallels, so on the corrected
    // map they step with the corrections as the shore does.
    const bool cuadros = m.rejilla == DefinicionMapa::Rejilla::Cuadros;
    const int pasoLon = cuadros ? 2 : 20, pasoLat = cuadros ? 1 : 10;
    p.setPen(QPen(Color(kRejilla), 1));
    // The last multiple of the step at or west of the edge. floor also holds for negative
    // longitudes: -9.5 degrees with a step of 2 gives -10, where a cast would give -8.
    const int lonIni = int(std::floor(oeste / 3600.0 / pasoLon)) * pasoLon;
    const int latIni = int(std::floor(double(m.ltY2) / 3600.0 / pasoLat)) * pasoLat;
    // A point every 10 minutes of arc lets the line bend with the corrections. The last point is
    // added apart, since the steps need not end exactly on the north edge.
    auto meridiano = [&](double lonSeg) {
        QPolygonF l;
        for (double lat = double(m.ltY2); lat <= double(m.ltY1); lat += 600) l << pixel(lonSeg, lat);
        l << pixel(lonSeg, double(m.ltY1));
        p.drawPolyline(l);
    };
    auto paralelo = [&](double latSeg) {
        QPolygonF l;
        // The longitude runs on past 180 degrees without being folded, so the points do not jump
        // back to the other side.
        for (double d = 0; d <= tramo; d += 600) l << pixel(oeste + d, latSeg);
        p.drawPolyline(l);
    };
    const bool rejilla = m.rejilla != DefinicionMapa::Rejilla::Ninguna;
    // A line on the west edge itself is left out. Past 180 degrees the longitude is folded and
    // Pixel unfolds it again: on a map starting at 170 E, 190 becomes -170 and falls 20 degrees
    // from the edge.
    for (int lon = lonIni; rejilla && lon * 3600.0 <= oeste + tramo; lon += pasoLon)
        if (lon * 3600.0 > oeste) meridiano(lon * 3600.0 > 648000 ? lon * 3600.0 - kVuelta : lon * 3600.0);
    for (int lat = latIni; rejilla && lat * 3600.0 < double(m.ltY1); lat += pasoLat)
        if (lat * 3600.0 > double(m.ltY2)) paralelo(lat * 3600.0);

    // The written return type matters: without it the lambda would return a copy, and the
    // reference handed on would outlive it. Pixel does not wrap here because Costa has already
    // chosen the turn of each line.
    Costa(p, [this](int a, int b) -> const QVector<LineaCosta>& { return Celda(a, b); }, oeste, tramo,
          double(m.ltY1), double(m.ltY2), [&](double lon, double lat) { return proy.Pixel(lon, lat, false); });

    // The shore is not reserved, so names may be written over it.
    Rotulos rotulos(p, img.rect());
    if (m.nombres == DefinicionMapa::Nombres::Capitales) {
        p.setFont(Letra(10, true));
        QVector<CapitalAPoner> capitales;
        for (int n = 1; n <= kNumeroProvincias; ++n) {
            float lon = 0, lat = 0;
            if (!ConvierteLocatorEnCoordenadas(LocatorsProvincias(n), lon, lat)) continue;
            // The true position is tested against the edges; the correction comes afterwards, in
            // `pixel`.
            if (!PuntoEnMapa(lon, lat, float(m.lgX1), float(m.lgX2), float(m.ltY1), float(m.ltY2))) continue;
            capitales.push_back({pixel(lon, lat), Titulo(PrimerNombreProvincia(n))});
        }
        Capitales(p, rotulos, capitales, sinNombre_);
    } else if (m.nombres != DefinicionMapa::Nombres::Ninguno) {
        const bool prefijos = m.nombres == DefinicionMapa::Nombres::Prefijos;
        p.setFont(Letra(prefijos ? 10 : 9, prefijos));
        for (const Entidad& e : entidades_) {
            const double desvio = e.longitud >= oeste ? e.longitud - oeste : e.longitud - oeste + kVuelta;
            // A country exactly on an edge is left out, unlike the rounding in `pixel`, which
            // would put it on the border.
            if (desvio <= 0 || desvio >= tramo || e.latitud <= m.ltY2 || e.latitud >= m.ltY1) continue;
            const QPointF q = pixel(e.longitud, e.latitud);
            const QPoint c(int(q.x()), int(q.y()));
            // A country name that found room gets a small dot 6 pixels below its position; a
            // prefix stands alone. The dot is not reserved, so a later text may cover it.
            if (rotulos.Pon(prefijos ? e.prefijo : e.nombre, c, prefijos ? kPrefijo : kTexto, Rotulos::Lado::Centro) &&
                !prefijos)
                p.fillRect(QRect(c.x() - 1, c.y() + 6, 2, 2), Color(kTexto));
        }
    }
    // The grid's names in the north-west corner of each cell.
    p.setFont(Letra(cuadros ? 10 : 9));
    for (int lon = lonIni; rejilla && lon * 3600.0 < oeste + tramo; lon += pasoLon)
        for (int lat = latIni; lat * 3600.0 < double(m.ltY1); lat += pasoLat) {
            // The locator is taken at the centre of the cell, because a corner belongs to four
            // cells and rounding could name a neighbour.
            const double lonCentro = (lon + pasoLon / 2.0) * 3600.0, latCentro = (lat + pasoLat / 2.0) * 3600.0;
            const double lonReal = lonCentro > 648000 ? lonCentro - kVuelta : lonCentro;
            QString loc;
            ConvierteCoordenadasEnLocator(loc, float(lonReal), float(latCentro));
            const QPointF esquina = pixel(lon * 3600.0 > 648000 ? lon * 3600.0 - kVuelta : lon * 3600.0,
                                          (lat + pasoLat) * 3600.0);
            // Two characters name a field and four a square. Pon refuses the label of a cell whose
            // corner is outside the picture, and those that would touch a name already placed.
            rotulos.Pon(loc.left(cuadros ? 4 : 2), QPoint(int(esquina.x()) + 3, int(esquina.y()) + 8), kRotulo);
        }

    // The painter has to let go of the image before it is converted.
    p.end();
    return Indexada(img, PaletaMapas());
}

QImage Dibujante::DibujaHoja(const HojaSerie& h) {
    sinNombre_.clear();
    // A sheet of 7200 by 3600 arc-seconds at 4 per pixel is 1800 by 900 pixels.
    const int ancho = int((h.lgX2 - h.lgX1) / kSegundosPixelHoja), alto = int((h.ltY1 - h.ltY2) / kSegundosPixelHoja);
    QImage img = Lienzo(ancho, alto);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const double oeste = double(h.lgX1), norte = double(h.ltY1);
    // Sheets use true positions, with neither corrections nor a turn of longitude.
    auto pixel = [&](double lon, double lat) {
        return QPointF((lon - oeste) / kSegundosPixelHoja, (norte - lat) / kSegundosPixelHoja);
    };
    // The subsquares: 300 by 150 arc-seconds.
    p.setPen(QPen(Color(kRejilla), 1));
    for (qint64 x = h.lgX1; x <= h.lgX2; x += 300) {
        // The last line falls on column 1800, one past the picture, and is drawn on 1799 instead.
        const int px = std::min(ancho - 1, int((x - h.lgX1) / kSegundosPixelHoja));
        p.drawLine(px, 0, px, alto - 1);
    }
    for (qint64 y = h.ltY2; y <= h.ltY1; y += 150) {
        // 150 arc-seconds are 37.5 pixels, so rounding down makes the rows 37 and 38 pixels high
        // by turns.
        const int py = std::min(alto - 1, int((h.ltY1 - y) / kSegundosPixelHoja));
        p.drawLine(0, py, ancho - 1, py);
    }
    Costa(p, [this](int a, int b) -> const QVector<LineaCosta>& { return Celda(a, b); }, oeste,
          double(h.lgX2 - h.lgX1), norte, double(h.ltY2), pixel);

    Rotulos rotulos(p, img.rect());
    p.setFont(Letra(12, true));
    QVector<CapitalAPoner> capitales;
    for (int n = 1; n <= kNumeroProvincias; ++n) {
        float lon = 0, lat = 0;
        if (!ConvierteLocatorEnCoordenadas(LocatorsProvincias(n), lon, lat)) continue;
        if (!PuntoEnMapa(lon, lat, float(h.lgX1), float(h.lgX2), float(h.ltY1), float(h.ltY2))) continue;
        capitales.push_back({pixel(lon, lat), Titulo(PrimerNombreProvincia(n))});
    }
    // Capitals go before the 576 subsquare labels, which would otherwise take the room of their
    // names.
    Capitales(p, rotulos, capitales, sinNombre_);
    p.setFont(Letra(9));
    for (qint64 x = h.lgX1; x < h.lgX2; x += 300)
        for (qint64 y = h.ltY2; y < h.ltY1; y += 150) {
            QString loc;
            // Again the centre of the cell: half of 300 by 150.
            ConvierteCoordenadasEnLocator(loc, float(x + 150), float(y + 75));
            const QPointF q = pixel(double(x), double(y + 150));
            rotulos.Pon(loc, QPoint(int(q.x()) + 3, int(q.y()) + 8), kRotulo);
        }
    p.end();
    return Indexada(img, PaletaMapas());
}

// The field names are repeated in the INSERT of BaseNueva::Fila, and both must change together.
db::TableDef TablaMapas() {
    using db::FieldDef;
    using db::FieldType;
    db::TableDef t;
    t.name = QStringLiteral("Mapas");
    t.fields = {FieldDef::text(QStringLiteral("Pais"), 50),
                FieldDef::of(QStringLiteral("LgX1"), FieldType::Long),
                FieldDef::of(QStringLiteral("LgX2"), FieldType::Long),
                FieldDef::of(QStringLiteral("LtY1"), FieldType::Long),
                FieldDef::of(QStringLiteral("LtY2"), FieldType::Long),
                FieldDef::of(QStringLiteral("DatosMapa"), FieldType::LongBinary),
                FieldDef::of(QStringLiteral("NumeroMapa"), FieldType::Integer),
                FieldDef::of(QStringLiteral("Superior"), FieldType::Integer),
                FieldDef::of(QStringLiteral("Inferior"), FieldType::Integer),
                FieldDef::of(QStringLiteral("Derecha"), FieldType::Integer),
                FieldDef::of(QStringLiteral("Izquierda"), FieldType::Integer)};
    t.indexes = {db::IndexDef{QStringLiteral("Pais"), {QStringLiteral("Pais")}, false, false}};
    return t;
}

namespace {

// A database written under a passing name and renamed into place.
class BaseNueva {
public:
    explicit BaseNueva(const QString& destino) : destino_(destino), temporal_(destino + QStringLiteral(".nueva")) {
        // Remains of an interrupted run would be in the way of the new file.
        QFile::remove(temporal_);
        base_ = db::Database::create(temporal_);
        base_->createTable(TablaMapas());
        base_->beginTrans();
    }
    // An open database here means that Cierra did not get as far as closing it, for instance
    // because a drawing threw. The unfinished file is dropped and the one at the destination stays
    // as it was.
    ~BaseNueva() {
        if (base_) {
            base_->close();
            QFile::remove(temporal_);
        }
    }
    // `hoja` must bring exactly five values, which with the six before them fill the eleven places
    // of the INSERT.
    void Fila(const QString& pais, qint64 x1, qint64 x2, qint64 y1, qint64 y2, const QByteArray& bmp,
              const QVariantList& hoja) {
        QVariantList v{pais, x1, x2, y1, y2, bmp};
        v += hoja;
        base_->executeRows(QStringLiteral("INSERT INTO Mapas (Pais, LgX1, LgX2, LtY1, LtY2, DatosMapa, NumeroMapa, "
                                          "Superior, Inferior, Derecha, Izquierda) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                           v);
    }
    void Cierra() {
        base_->commitTrans();
        base_->close();
        // From here on the destructor leaves the new file alone. The old one has to go first,
        // since QFile::rename does not overwrite.
        base_.reset();
        QFile::remove(destino_);
        if (!QFile::rename(temporal_, destino_))
            throw std::runtime_error(QStringLiteral("No se puede escribir %1").arg(destino_).toStdString());
    }

private:
    QString destino_, temporal_;
    std::shared_ptr<db::Database> base_;
};

}  // namespace

void GeneraBasesMapas(const QString& carpetaDatos, const QString& ficheroCostas, const QString& basePaises,
                      const QString& salida) {
    QFile f(ficheroCostas);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se puede leer %1").arg(ficheroCostas).toStdString());
    const CostasWvs costas(f.readAll());
    if (!costas.valido())
        throw std::runtime_error(QStringLiteral("%1 no es un fichero de costas").arg(ficheroCostas).toStdString());
    const QDir datos(carpetaDatos);
    const auto mapas = LeeTablaMapas(datos.filePath(QStringLiteral("mapas.csv")));
    const auto hojas = LeeHojas(datos.filePath(QStringLiteral("hojas.csv")));
    // One drawer serves both files, so cells read for the general maps are not decoded again for
    // the sheets.
    Dibujante dibujante(costas, LeeEntidades(basePaises));
    QDir().mkpath(salida);

    BaseNueva generales(QDir(salida).filePath(QString::fromLatin1(kBaseMapas)));
    // General maps have no sheet number or neighbours, so those five columns stay null.
    for (const DefinicionMapa& m : mapas)
        generales.Fila(m.pais, m.lgX1, m.lgX2, m.ltY1, m.ltY2, BmpRle8(dibujante.DibujaGeneral(m)),
                       {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    generales.Cierra();

    BaseNueva detalle(QDir(salida).filePath(QString::fromLatin1(kBaseGeoMapas)));
    // The neighbour columns hold 1 or 0, not the number of the neighbouring sheet.
    for (const HojaSerie& h : hojas)
        detalle.Fila(h.cuadro, h.lgX1, h.lgX2, h.ltY1, h.ltY2, BmpRle8(dibujante.DibujaHoja(h)),
                     {h.numero, int(h.superior), int(h.inferior), int(h.derecha), int(h.izquierda)});
    detalle.Cierra();
}

}  // namespace bv::geo::generador
