// The award's entities drawn over the map picture of DLocator: country
// names, province capitals and grid squares, and the locator grid.

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>

#include "awards/mapa/DLocator.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/nucleo/ProvinciasDiplomas.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"

namespace bv::diplomas {

namespace {

// Red marks worked entities and also draws the grid. Confirmed ones are light green, or the darker
// green when the whole country table is drawn. Blue serves for squares not contacted and for the
// names on the grid.
const QColor kNegro(0, 0, 0);
const QColor kVerde(0, 128, 0);
const QColor kVerdeClaro(0, 255, 0);
const QColor kRojoClaro(255, 0, 0);
const QColor kAzulClaro(0, 0, 255);
const QColor kRelleno(0xE0, 0xE0, 0xE0);

// Twips to picture pixels.
qreal Px(float twips) {
    // The same 15 twips per pixel that CargaMapa scales the view with; 300 twips give 20 pixels.
    // Positions from vista_ pass through here before they reach a painter.
    return qreal(twips) / 15.0;
}

// The first line of each entity key, in list order: true when confirmed.
using Estado = QHash<QString, bool>;

// How a statistics line yields its key: the part before ":" with lines lacking one skipped, the
// part before ":" if there is one, or the whole entity.
enum class Clave { CodigoConDosPuntos, CodigoAntesDeDosPuntos, Entidad };

Estado EstadoEntidades(const QStringList& lineas, Clave clave) {
    Estado estado;
    RegistroEstadistica r;
    for (const QString& linea : lineas) {
        SeparaLineaEstadistica(r, linea);
        QString entidad = r.Entidad.trimmed();
        const int dosPuntos = entidad.indexOf(QLatin1Char(':'));
        if (clave == Clave::CodigoConDosPuntos) {
            if (dosPuntos < 0) continue;
            entidad = entidad.left(dosPuntos);
        } else if (clave == Clave::CodigoAntesDeDosPuntos && dosPuntos >= 0) {
            entidad = entidad.left(dosPuntos);
        }
        // QHash::insert would overwrite, so the check is what lets the first line win: "XX:1" with
        // 0 confirmed followed by "XX:2" with 3 leaves XX as worked only. The count is compared as
        // text.
        if (!estado.contains(entidad)) estado.insert(entidad, r.Confirmados.trimmed() != QLatin1String("0"));
    }
    return estado;
}

QColor Color(const Estado& estado, const QString& clave, const QColor& noTrabajado,
             const QColor& confirmado) {
    // The lookup has to tell a missing key from a false one: missing means not contacted, false
    // means worked without confirmation.
    const auto it = estado.constFind(clave);
    if (it == estado.constEnd()) return noTrabajado;
    return it.value() ? confirmado : kRojoClaro;
}

QFont SinSuavizado(QFont f) {
    // Without smoothing the letters keep one solid colour, with no blended edges on the
    // transparent layer.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// The coordinates stay as text, so that an empty or unreadable one is dealt with when the country
// is written.
struct Pais {
    QString pais, longitud, latitud;
};

}  // namespace

// Takes fresh data, swaps the buttons for the progress frame, draws by the award's criterion and
// swaps back. For any other criterion nothing is drawn and the layer stays as it was.
void DLocator::DibujaMapaEntidades() {
    const EntradaMapaDiploma e = entrada_ ? entrada_() : EntradaMapaDiploma{};
    // Hiding the buttons moves the keyboard away; it comes back when they show.
    const QPointer<QWidget> foco = focusWidget();
    panelMapas_->setVisible(false);
    labelProceso_->setText(QStringLiteral("Procesando ") + e.Criterio);
    panelProceso_->setValue(0);
    frameProceso_->setVisible(true);
    // Lets the progress frame appear before the drawing occupies the thread. The map buttons are
    // already hidden, so they cannot be clicked meanwhile.
    QCoreApplication::processEvents();
    // The accented name needs a Unicode literal; a Latin-1 view of its UTF-8 bytes would not
    // match.
    if (e.Criterio == QStringLiteral("Cuadrículas")) {
        // The grid goes first so that the coloured squares lie over it. The other criteria clear
        // the layer, so they show no grid.
        if (verCuadriculas_->isChecked()) DibujaRejillaCuadriculas();
        DibujaCuadriculas(e);
    } else if (e.Criterio == QLatin1String("Paises")) {
        DibujaPaises(e);
    } else if (e.Criterio == QLatin1String("Provincias")) {
        DibujaProvincias(e);
    }
    panelMapas_->setVisible(true);
    frameProceso_->setVisible(false);
    if (foco && foco->isVisible()) foco->setFocus();
    picture1_->update();
}

void DLocator::DibujaPaises(const EntradaMapaDiploma& e) {
    // The countries in table order, the "***" marker row left out.
    QVector<QString> orden;
    QHash<QString, Pais> paises;
    try {
        auto base = db::Database::open(e.BasePaises, db::Database::Mode::ReadOnly);
        auto filas = base->openRecordset(
            QStringLiteral("SELECT Dxcc, Pais, Longitud, Latitud FROM Dxcc ORDER BY rowid"),
            db::RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) {
            const QString codigo = filas->text(QStringLiteral("Dxcc"));
            // The first row of a repeated code is kept. The hash has no order of its own, hence
            // the separate list of codes.
            if (paises.contains(codigo)) continue;
            paises.insert(codigo,
                          {filas->text(QStringLiteral("Pais")), filas->text(QStringLiteral("Longitud")),
                           filas->text(QStringLiteral("Latitud"))});
            orden << codigo;
        }
        filas->close();
        base->close();
    } catch (const db::DbError&) {
        // Nothing is said while drawing: without the table no country is drawn.
        return;
    }
    // Cleared only after the table has been read, so a database that fails leaves the previous
    // drawing in place.
    LimpiaDibujo();
    auto escribe = [this](const Pais& p, const QColor& color) {
        float lg = 0, lt = 0;
        // An empty coordinate counts as 0, while one that is not a number leaves the country out.
        if (!p.longitud.isEmpty() && !ConvertirASingle(p.longitud, lg)) return;
        if (!p.latitud.isEmpty() && !ConvertirASingle(p.latitud, lt)) return;
        EscribeNombrePais(p.pais, lg, lt, color);
    };
    // A list led by "*" stands for every country: the whole table is drawn, including those
    // without contacts.
    if (!e.ListaPaises.isEmpty() && e.ListaPaises.first().startsWith(QLatin1Char('*'))) {
        const Estado estado = EstadoEntidades(e.Lineas, Clave::CodigoConDosPuntos);
        for (int i = 0; i < orden.size(); ++i) {
            Progreso(i, orden.size());
            if (orden[i] == QLatin1String("***")) continue;
            escribe(paises.value(orden[i]), Color(estado, orden[i], kNegro, kVerde));
        }
    } else {
        const Estado estado = EstadoEntidades(e.Lineas, Clave::CodigoAntesDeDosPuntos);
        for (int i = 0; i < e.ListaPaises.size(); ++i) {
            Progreso(i, e.ListaPaises.size());
            const QString& entrada = e.ListaPaises[i];
            const int guion = entrada.indexOf(QLatin1Char('-'));
            // An entry "XX-Name" gives the code "XX"; one without "-" is the code itself. Codes
            // missing from the table are passed over.
            const QString codigo = guion < 0 ? entrada : entrada.left(guion);
            const QColor color = Color(estado, codigo, kNegro, kVerdeClaro);
            const auto it = paises.constFind(codigo);
            if (it != paises.constEnd()) escribe(it.value(), color);
        }
    }
    // The loops stop short of the end, at 75 for the last of four, so the bar is filled here.
    Progreso(1, 1);
}

void DLocator::EscribeNombrePais(const QString& nombre, float longitud, float latitud, const QColor& color) {
    // An image takes one active painter at a time, so a caller must not hold its own on dibujo_
    // here.
    QPainter p(&dibujo_);
    p.setFont(SinSuavizado(font()));
    p.setPen(color);
    const QFontMetricsF m(p.font());
    // The ascent turns the map position into the top left corner of the name, since text is placed
    // by its baseline.
    Escribe(p, QPointF(Px(vista_.X(longitud)), Px(vista_.Y(latitud)) + m.ascent()), nombre);
}

void DLocator::DibujaProvincias(const EntradaMapaDiploma& e) {
    LimpiaDibujo();
    const Estado estado = EstadoEntidades(e.Lineas, Clave::Entidad);
    const ProgramaDiplomas& d = Diplomas();
    for (int i = 0; i < e.ListaProv.size(); ++i) {
        Progreso(i, e.ListaProv.size());
        const QString& provincia = e.ListaProv[i];
        QString numero;
        // A province the table does not know has no capital to mark.
        if (!ObtieneNumeroProvincia(d, provincia, numero)) continue;
        const int n = numero.toInt();
        // Numbers start at 1 and the table at 0. A text that is not a number converts to 0 and is
        // rejected here too.
        if (n < 1 || n > d.LocatorProvincia.size()) continue;
        DibujaPuntoProvincia(d.LocatorProvincia[n - 1], provincia,
                             Color(estado, provincia, kNegro, kVerdeClaro));
    }
    Progreso(1, 1);
}

void DLocator::DibujaPuntoProvincia(const QString& locator, const QString& nombre, const QColor& color) {
    float lg = 0, lt = 0;
    geo::ConvierteLocatorEnSegundos(locator, lg, lt);
    // The shift is half the smallest square of a six-character locator, 300 by 150 seconds, to the
    // east and south; the division then gives degrees.
    lg = (lg + 150.0f) / 3600.0f;
    lt = (lt - 75.0f) / 3600.0f;
    const QPointF centro(Px(vista_.X(lg)), Px(vista_.Y(lt)));
    QPainter p(&dibujo_);
    p.setPen(kNegro);
    p.setBrush(kRelleno);
    p.drawEllipse(centro, Px(25), Px(25));
    p.setFont(SinSuavizado(font()));
    p.setPen(color);
    // The name hangs from the centre of the dot, to its right and below, and it alone carries the
    // colour of the state.
    Escribe(p, centro + QPointF(0, QFontMetricsF(p.font()).ascent()), nombre);
}

// The layer is not cleared here, because the grid may just have been drawn on it.
void DLocator::DibujaCuadriculas(const EntradaMapaDiploma& e) {
    if (!e.ListaCua.isEmpty() && e.ListaCua.first().startsWith(QLatin1Char('*'))) {
        RegistroEstadistica r;
        for (int i = 0; i < e.Lineas.size(); ++i) {
            Progreso(i, e.Lineas.size());
            SeparaLineaEstadistica(r, e.Lineas[i]);
            // With a list led by "*", every statistics line is marked in turn, so for a repeated
            // square the last line is painted on top. Squares without a line are not marked.
            MarcaCuadricula(r.Entidad.trimmed(),
                            r.Confirmados.trimmed() == QLatin1String("0") ? kRojoClaro : kVerdeClaro);
        }
    } else {
        const Estado estado = EstadoEntidades(e.Lineas, Clave::Entidad);
        for (int i = 0; i < e.ListaCua.size(); ++i) {
            Progreso(i, e.ListaCua.size());
            MarcaCuadricula(e.ListaCua[i], Color(estado, e.ListaCua[i], kAzulClaro, kVerdeClaro));
        }
    }
    Progreso(1, 1);
}

namespace {

// The window's letters at size 8: what square names are measured in.
QFont LetraCuadricula(const QFont& ventana, bool negrita) {
    // Callers measure names in the normal weight and draw them in bold.
    QFont f = SinSuavizado(ventana);
    f.setPointSize(8);
    f.setBold(negrita);
    return f;
}

// Where a text of this size sits centred in the box (twips).
QPointF Centrado(float x, float y, float w, float h, const QSizeF& texto) {
    // The y given is the bottom edge, so the top is y - h. With y 900, h 300 and a text 12 pixels
    // (180 twips) high, the text starts at 660 twips, pixel 44.
    return QPointF(Px(x + (w - float(texto.width()) * 15.0f) / 2.0f),
                   Px((y - h) + (h - float(texto.height()) * 15.0f) / 2.0f));
}

}  // namespace

void DLocator::MarcaCuadricula(const QString& cuadricula, const QColor& color) {
    float lg = 0, lt = 0;
    // A name that is no square has no place on the map.
    if (!CalculaGradosCuadricula(cuadricula, lg, lt)) return;
    // A locator square spans 2 degrees by 1, that is 120 by 60 minutes of arc, which the scales
    // turn into twips.
    const float w = vista_.EscalaX * 120.0f, h = vista_.EscalaY * 60.0f;
    const float x = vista_.X(lg), y = vista_.Y(lt);
    const QFontMetricsF medida(LetraCuadricula(font(), false));
    const QSizeF texto(medida.horizontalAdvance(cuadricula), medida.height());
    const QRectF caja(QPointF(Px(x), Px(y - h)), QPointF(Px(x + w), Px(y)));
    QPainter p(&dibujo_);
    // Only the width decides. A name 28 pixels wide needs 420 twips; in a narrower square it is
    // left out and the box is hatched instead, so that the small mark can still be seen.
    if (w < float(texto.width()) * 15.0f) {
        // A pen of width 0 is always one pixel wide.
        p.setPen(QPen(color, 0, Qt::SolidLine));
        p.setBrush(QBrush(kRelleno, Qt::DiagCrossPattern));
        p.drawRect(caja);
        return;
    }
    p.setPen(QPen(color, 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(caja);
    p.setFont(LetraCuadricula(font(), true));
    Escribe(p, Centrado(x, y, w, h, texto) + QPointF(0, QFontMetricsF(p.font()).ascent()), cuadricula);
}

void DLocator::DibujaRejillaCuadriculas() {
    const float w = vista_.EscalaX * 120.0f, h = vista_.EscalaY * 60.0f;
    // Once a degree of latitude takes at least 100 twips, the lines follow the squares, 2 degrees
    // by 1; below that they follow the fields, 20 by 10, giving 19 lines each way.
    const bool fina = h >= 100.0f;
    const int pasoLt = fina ? 1 : 10, pasoLg = fina ? 2 : 20;
    const qreal ancho = dibujo_.width(), alto = dibujo_.height();
    QPainter p(&dibujo_);
    p.setPen(QPen(kRojoClaro, 0, Qt::DotLine));
    for (int lt = 90; lt >= -90; lt -= pasoLt) {
        const qreal y = Px(vista_.Y(float(lt)));
        p.drawLine(QPointF(0, y), QPointF(ancho, y));
    }
    for (int lg = -180; lg <= 180; lg += pasoLg) {
        const qreal x = Px(vista_.X(float(lg)));
        p.drawLine(QPointF(x, 0), QPointF(x, alto));
    }
    if (!nombreCuadricula_->isChecked()) return;
    const QFontMetricsF medida(LetraCuadricula(font(), false));
    p.setFont(LetraCuadricula(font(), true));
    p.setPen(kAzulClaro);
    const qreal ascenso = QFontMetricsF(p.font()).ascent();
    // The picture's size in twips, to compare with the positions of the squares.
    const float anchoTw = float(ancho) * 15.0f, altoTw = float(alto) * 15.0f;
    // A field's letters are written once, at its square "55".
    bool campoEscrito[18][18] = {};
    QString nombre(4, QLatin1Char(' '));
    for (int a = 0; a < 18; ++a) {
        Progreso(a, 18);
        // All 32400 squares are tried, but progress moves once per first letter, as drawing the
        // bar for each square would cost more than the test.
        for (int b = 0; b < 18; ++b)
            for (int c = 0; c < 10; ++c)
                for (int d = 0; d < 10; ++d) {
                    // Letters and digits alternate longitude and latitude: 8, 13, 5, 3 spell
                    // "IN53". The buffer is reused; names already kept for printing are
                    // unaffected, since QString detaches on writing.
                    nombre[0] = QLatin1Char(char('A' + a));
                    nombre[1] = QLatin1Char(char('A' + b));
                    nombre[2] = QLatin1Char(char('0' + c));
                    nombre[3] = QLatin1Char(char('0' + d));
                    float lg = 0, lt = 0;
                    CalculaGradosCuadricula(nombre, lg, lt);
                    const float x = vista_.X(lg), y = vista_.Y(lt);
                    // Skips squares wholly outside the picture. The box runs from y - h down to y,
                    // so one that is partly inside is kept.
                    if (!(y > 0 && y - h < altoTw && x + w > 0 && x < anchoTw)) continue;
                    const QSizeF texto(medida.horizontalAdvance(nombre), medida.height());
                    if (w >= float(texto.width()) * 15.0f) {
                        // The same width test as in MarcaCuadricula, so a name is written when it
                        // fits its square.
                        Escribe(p, Centrado(x, y, w, h, texto) + QPointF(0, ascenso), nombre);
                    } else if (!fina && !campoEscrito[a][b]) {
                        campoEscrito[a][b] = true;
                        const QString campo = nombre.left(2);
                        float lg55 = 0, lt55 = 0;
                        // Digits run from 0 to 9, so square "55" begins at the middle of its
                        // field.
                        CalculaGradosCuadricula(campo + QStringLiteral("55"), lg55, lt55);
                        Escribe(p,
                            Centrado(vista_.X(lg55), vista_.Y(lt55), w, h, texto) + QPointF(0, ascenso),
                            campo);
                    }
                }
    }
    Progreso(1, 1);
}

}  // namespace bv::diplomas
