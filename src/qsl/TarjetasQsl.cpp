/*
 * Builds two card windows out of labels and fills both with the sender's data of one logbook row.
 * Each window is made at its first request and then reused, so loading a sender writes every text
 * of the block, an empty one where the row has no value; otherwise the previous sender's text
 * would stay. The fixed card gets its boxes from a table in twips. The user card starts with
 * provisional places, which the layout step replaces from stored rows. A double click hides either
 * card, and hiding the user card also ends its modal wait.
 */
#include "qsl/TarjetasQsl.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <iterator>
#include <cmath>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"

namespace bv::qsl {

namespace tarjetas_qsl {

// The label belongs to `padre`, which deletes it. Its size is fitted after the font is set,
// because the size hint depends on the font.
QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre, bool negrita, int x, int y) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    QFont letra(QStringLiteral("Arial"), 10);
    letra.setBold(negrita);
    l->setFont(letra);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The field as text; Null, a missing field and the empty text are all empty.
QString Texto(const db::Recordset& rs, const QString& campo) {
    // Looking the column up first lets the same code read `SELECT *` rows of tables whose columns
    // differ.
    const int i = rs.fieldIndex(campo);
    return i < 0 ? QString() : rs.text(i);
}

// The post-office box: the logbook's own station tables name it Apartado.
QString ApartadoPostal(const db::Recordset& rs) {
    // The column is chosen by its presence, not its content: when `P_O_Box` exists but is empty,
    // the result is empty and `Apartado` is not consulted.
    return rs.fieldIndex(QStringLiteral("P_O_Box")) >= 0 ? Texto(rs, QStringLiteral("P_O_Box"))
                                                         : Texto(rs, QStringLiteral("Apartado"));
}

// For user card labels, which have no fixed box: the label grows or shrinks from its top left
// corner, so its left edge stays where the layout put it.
void Pon(QLabel* l, const QString& texto) {
    l->setText(texto);
    l->adjustSize();
}

// The sender's block of the current row into both templates.
void EscribeBloque(const db::Recordset& rs) {
    // Asking for the templates creates them if need be, so loading a sender already needs a
    // running application object.
    FQsl& f = TarjetaQsl();
    FImpQsl& u = TarjetaUsuario();
    const QString waz = Texto(rs, QStringLiteral("Waz"));
    const QString itu = Texto(rs, QStringLiteral("Itu"));
    // The prefix is added only to a real value: "14" gives "WAZ 14", while an empty zone clears
    // the label rather than leaving a bare "WAZ".
    PonTextoTarjeta(f.Waz, waz.isEmpty() ? QString() : QStringLiteral("WAZ ") + waz);
    Pon(u.Waz, waz.isEmpty() ? QString() : QStringLiteral("WAZ ") + waz);
    PonTextoTarjeta(f.Itu, itu.isEmpty() ? QString() : QStringLiteral("ITU ") + itu);
    Pon(u.Itu, itu.isEmpty() ? QString() : QStringLiteral("ITU ") + itu);

    const QString pais = Texto(rs, QStringLiteral("Pais"));
    PonTextoTarjeta(f.Pais, pais.toUpper());
    Pon(u.Pais, pais.toUpper());
    if (!pais.isEmpty() && Texto(rs, QStringLiteral("Dxcc")) == QLatin1String("EA")) f.Image2->setVisible(true);

    const QString operador = Texto(rs, QStringLiteral("Operador"));
    PonTextoTarjeta(f.Operador, operador);
    Pon(u.Operador, operador);

    const QString direccion = Texto(rs, QStringLiteral("Direccion"));
    // The two cards part here: the fixed card has one line for street and post-office box,
    // collected in `calle`, while the user card has a label for each and takes the street without
    // "C/ ".
    QString calle = direccion.isEmpty() ? QString() : QStringLiteral("C/ ") + direccion;
    Pon(u.Direccion, direccion);

    const QString poblacion = Texto(rs, QStringLiteral("Poblacion"));
    const QString provincia = Texto(rs, QStringLiteral("Provincia"));
    // With 28001, Getafe and Madrid the line is "28001-Getafe (Madrid)". When town and province
    // are the same the province is dropped: "28001-Madrid".
    QString linea = Texto(rs, QStringLiteral("Codigo_Postal"));
    if (!poblacion.isEmpty()) linea += QLatin1Char('-') + poblacion;
    if (provincia != poblacion) linea += QStringLiteral(" (") + provincia + QLatin1Char(')');
    PonTextoTarjeta(f.Poblacion, linea);
    Pon(u.CodigoPostal, linea);

    // The fixed card has its "DME" caption in a separate box, `Label2`, so it takes the bare code;
    // the user card has a single label and needs the prefix in the text.
    const QString municipio = Texto(rs, QStringLiteral("CodigoMunicipio"));
    PonTextoTarjeta(f.Dme, municipio);
    Pon(u.Municipio, municipio.isEmpty() ? QString() : QStringLiteral("DME ") + municipio);

    const QString apartado = ApartadoPostal(rs);
    if (!apartado.isEmpty()) {
        calle += QStringLiteral("-P.Box.: ") + apartado;
        Pon(u.PioBox, QStringLiteral("P.Box.: ") + apartado);
    } else {
        Pon(u.PioBox, QString());
    }
    // Written last because the box number may have been appended to `calle` above, as in "C/ Mayor
    // 3-P.Box.: 25".
    PonTextoTarjeta(f.Direccion, calle);
}

// Loads the base station's row; false when the table has none.
bool BloqueEstacionBase(db::Database& libro, QString* sentenciaSql) {
    // Only the first row is read. The statement is handed to the caller before it runs, so it is
    // available even when opening the recordset throws.
    const QString sql = QStringLiteral("SELECT * FROM EstacionBase");
    if (sentenciaSql) *sentenciaSql = sql;
    auto rs = libro.openRecordset(sql, db::RecordsetType::Snapshot);
    if (rs->eof()) return false;
    EscribeBloque(*rs);
    return true;
}

// The red fill covers all 24 rows and the yellow band then covers rows 6 to 17, which leaves 6
// red, 12 yellow and 6 red. The label scales the result to its own size.
QPixmap MarcaEspana() {
    QPixmap p(36, 24);
    QPainter pintor(&p);
    pintor.fillRect(0, 0, 36, 24, QColor(170, 21, 27));
    pintor.fillRect(0, 6, 36, 12, QColor(241, 191, 0));
    return p;
}

// Left to the end of the process, as the QSL type dialog: a window must not
// outlive the application object in a static destructor.
FQsl*& Fija() {
    // Returned by reference so that the accessor can store the new window and the unloading
    // function can set the pointer back to null.
    static FQsl* ventana = nullptr;
    return ventana;
}
FImpQsl*& Usuario() {
    static FImpQsl* ventana = nullptr;
    return ventana;
}

}  // namespace tarjetas_qsl
using namespace tarjetas_qsl;

// The result is not rounded; callers round once, at the end. At 96 dots per inch 15 twips make one
// pixel, so 567 twips give 37.8. A null widget counts as 96.
double PixelesDeTwips(double twips, const QWidget* w) {
    const int ppp = w ? w->logicalDpiY() : 96;
    return twips * ppp / 1440.0;
}

// ---- FQsl ----

namespace {

enum Color { Negro, Rojo, Azul, AzulOscuro };

// One box of the fixed card, in twips.
struct CajaTarjeta {
    // Besides naming the label, each row holds its place, its font and whether its width follows
    // the text. `ajustaAncho` is carried over to the label as a property for `PonTextoTarjeta`.
    const char* nombre;
    int izquierda, arriba, ancho, alto;
    double puntos;
    bool negrita, cursiva;
    Color color;
    bool centrada, marco, ajustaAncho;
    const char* texto;  // fixed text, or the design's placeholder
};

// The order must match `destino` in the constructor, row by row: swapped rows still compile but
// tie a member to the wrong box. Some neighbours overlap by 15 twips, one pixel at 96 dots per
// inch, so that their frames share a line: `Label4` ends at 1890 + 975 = 2865 and `Label7` starts
// at 2850. `LabelAlfaEnviadoAct` and `LiteralEnviadoAct` cover the place of the three boxes listed
// before each, so only one of the two sets can be legible at a time.
constexpr CajaTarjeta kCajas[] = {
    {"EstacionBase", 120, 120, 8100, 1215, 57, true, false, Negro, true, false, false, "EA0XXX"},
    {"Pais", 30, 1620, 8235, 420, 18, true, false, Rojo, true, false, false, "PAIS"},
    {"Label2", 720, 1860, 585, 270, 12, true, false, Negro, false, false, false, "DME"},
    {"Dme", 1320, 1860, 735, 270, 12, true, false, Negro, false, false, false, "00000"},
    {"Waz", 6300, 1860, 855, 285, 12, true, false, Negro, false, false, true, "WAZ 00"},
    {"Operador", 30, 2085, 8205, 255, 8.4, true, false, Negro, true, false, false, "Operador"},
    {"QraLocatorBase", 720, 2190, 915, 285, 12, true, false, Negro, false, false, true, "AA00AA"},
    {"Itu", 6330, 2190, 720, 285, 12, true, false, Negro, false, false, true, "ITU 00"},
    {"Direccion", 90, 2325, 8175, 255, 8.4, true, false, Negro, true, false, false, "Dirección"},
    {"Poblacion", 90, 2490, 8145, 270, 8.4, true, false, Negro, true, false, false, "Población"},
    {"LabelManager", 270, 2940, 2595, 255, 11.4, true, false, AzulOscuro, true, true, false, "VÍA"},
    {"LabelIndicativo", 2850, 2940, 3495, 255, 11.4, true, false, AzulOscuro, true, true, false, "TO RADIO"},
    {"QslManager", 270, 3180, 2595, 405, 18, true, false, Negro, true, true, false, "MANAGER"},
    {"Indicativo", 2850, 3180, 3495, 405, 18, true, false, Negro, true, true, false, "INDICATIVO"},
    {"Label5", 270, 3570, 1650, 270, 11.4, true, false, AzulOscuro, true, true, false, "FECHA (Date)"},
    {"Label4", 1890, 3570, 975, 270, 11.4, true, false, AzulOscuro, true, true, false, "UTC"},
    {"Label7", 2850, 3570, 900, 270, 11.4, true, false, AzulOscuro, true, true, false, "RST"},
    {"Label6", 3750, 3570, 1185, 270, 11.4, true, false, AzulOscuro, true, true, false, "MHZ"},
    {"Label8", 4920, 3570, 1245, 270, 11.4, true, false, AzulOscuro, true, true, false, "Modo (2X)"},
    {"Label1", 6150, 3570, 1245, 270, 11.4, true, false, AzulOscuro, true, true, false, "Su Locator"},
    {"FechaQso", 270, 3825, 1650, 300, 11.4, true, false, Negro, true, true, false, "DD-MM-AAAA"},
    {"HoraQso", 1890, 3825, 975, 300, 11.4, true, false, Negro, true, true, false, "HH:MM"},
    {"RsEnviado", 2850, 3825, 900, 300, 11.4, true, false, Negro, true, true, false, "59"},
    {"Banda", 3750, 3825, 1185, 300, 11.4, true, false, Negro, true, true, false, "14"},
    {"Modo", 4920, 3825, 1245, 300, 11.4, true, false, Negro, true, true, false, "SSB"},
    {"QraLocatorRecibido", 6150, 3825, 1245, 300, 11.4, true, false, Negro, true, true, false, "AA00AA"},
    {"LabelConcurso", 270, 4110, 4020, 300, 11.4, true, false, Azul, true, true, false, "CONCURSO"},
    {"LabelNumeralEnviado", 4275, 4110, 660, 300, 11.4, true, false, Azul, true, true, false, "Núm. "},
    {"LabelAlfaEnviado", 4920, 4110, 1635, 300, 11.4, true, false, Azul, true, true, false, "Letras o Ref."},
    {"LabelPuntosEnviados", 6540, 4110, 855, 300, 11.4, true, false, Azul, true, true, false, "Puntos"},
    {"LabelAlfaEnviadoAct", 4260, 4110, 3135, 300, 11.4, true, false, Azul, true, true, false,
     "Letras o Ref. Env."},
    {"Concurso", 270, 4410, 4020, 300, 11.4, true, false, Negro, true, true, false, "Concurso"},
    {"NumeralEnviado", 4260, 4410, 675, 300, 11.4, true, false, Negro, true, true, false, "0000"},
    {"LiteralEnviado", 4920, 4410, 1635, 300, 11.4, true, false, Negro, true, true, false, "Letras"},
    {"PuntosEnviados", 6540, 4410, 855, 300, 11.4, true, false, Negro, true, true, false, "0000"},
    {"LiteralEnviadoAct", 4260, 4410, 3135, 300, 11.4, true, false, Negro, true, true, false, "Letras"},
    {"NotaQsl", 270, 4710, 7815, 300, 8.4, false, true, Negro, false, false, false, "Nota"},
};

QColor ColorDe(Color c) {
    switch (c) {
        case Rojo: return QColor(255, 0, 0);
        case Azul: return QColor(0, 0, 255);
        case AzulOscuro: return QColor(0, 0, 192);
        default: return QColor(0, 0, 0);
    }
}

// Rounds to the nearest pixel: at 96 dots per inch the card's 5568 twips are 371.2, hence 371
// pixels.
int Px(double twips, const QWidget* w) {
    return int(std::lround(PixelesDeTwips(twips, w)));
}

// Name of the dynamic property that marks a label of adjustable width. It lets `PonTextoTarjeta`
// decide from the label alone, without searching the table.
const char* const kAjustaAncho = "bvAjustaAncho";

}  // namespace

// Only the width is refitted; left edge and height stay as the table set them. A label without the
// property reads as false and keeps its full size, which the centred and framed boxes rely on.
void PonTextoTarjeta(QLabel* l, const QString& texto) {
    l->setText(texto);
    if (l->property(kAjustaAncho).toBool()) l->resize(l->sizeHint().width(), l->height());
}

FQsl::FQsl(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FQsl"));
    setWindowTitle(QStringLiteral("QSL"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(Px(8280, this), Px(5568, this));
    // Created before the other children because later siblings are stacked above earlier ones: the
    // picture has to lie beneath the boxes.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, Px(8295, this), Px(5565, this));
    Image1->setScaledContents(true);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(MarcaEspana());
    Image2->setScaledContents(true);
    Image2->setGeometry(Px(3960, this), Px(1272, this), Px(420, this), Px(420, this));
    // An explicitly hidden child stays hidden when its window is shown, so the mark appears only
    // after `EscribeBloque` has met an "EA" row.
    Image2->hide();
    QLabel** destino[] = {&EstacionBase, &Pais, &Label2, &Dme, &Waz, &Operador, &QraLocatorBase, &Itu,
                          &Direccion, &Poblacion, &LabelManager, &LabelIndicativo, &QslManager, &Indicativo,
                          &Label5, &Label4, &Label7, &Label6, &Label8, &Label1, &FechaQso, &HoraQso, &RsEnviado,
                          &Banda, &Modo, &QraLocatorRecibido, &LabelConcurso, &LabelNumeralEnviado,
                          &LabelAlfaEnviado, &LabelPuntosEnviados, &LabelAlfaEnviadoAct, &Concurso,
                          &NumeralEnviado, &LiteralEnviado, &PuntosEnviados, &LiteralEnviadoAct, &NotaQsl};
    // Guards the number of entries only, not their order. A new box needs a member, a table row
    // and an entry in `destino` at the same position.
    static_assert(std::size(kCajas) == std::size(destino));
    for (size_t i = 0; i < std::size(kCajas); ++i) {
        const CajaTarjeta& c = kCajas[i];
        // The table's texts hold accented letters as UTF-8 bytes, so they are decoded as such.
        // Object names are plain ASCII and can go through Latin-1.
        auto* l = new QLabel(QString::fromUtf8(c.texto), this);
        l->setObjectName(QLatin1String(c.nombre));
        QFont letra(QStringLiteral("Arial"));
        // The floating-point setter is needed for sizes such as 8.4 and 11.4 points.
        letra.setPointSizeF(c.puntos);
        letra.setBold(c.negrita);
        letra.setItalic(c.cursiva);
        l->setFont(letra);
        QPalette colores = l->palette();
        colores.setColor(QPalette::WindowText, ColorDe(c.color));
        l->setPalette(colores);
        l->setAlignment((c.centrada ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        l->setMargin(0);
        if (c.marco) {
            l->setFrameShape(QFrame::Box);
            l->setLineWidth(1);
        }
        l->setGeometry(Px(c.izquierda, this), Px(c.arriba, this), Px(c.ancho, this), Px(c.alto, this));
        l->setProperty(kAjustaAncho, c.ajustaAncho);
        *destino[i] = l;
    }
    // The picture covers the card, so double clicks outside the boxes reach this label first;
    // `eventFilter` picks them up there.
    Image1->installEventFilter(this);
}

// The boxes keep their places and sizes; only the window and the picture change, and the picture
// stretches because its contents are scaled.
void FQsl::TamanoEnTwips(double ancho, double alto) {
    resize(Px(ancho, this), Px(alto, this));
    Image1->setGeometry(0, 0, Px(ancho, this), Px(alto, this));
}

// Reverses `Px`, but only to whole pixels: at 96 dots per inch a box moved to 100 twips lands on
// pixel 7 and reads back as 105.
int FQsl::IzquierdaEnTwips(const QLabel* l) const {
    return int(std::lround(l->x() * 1440.0 / (logicalDpiY() > 0 ? logicalDpiY() : 96)));
}

void FQsl::MueveIzquierda(QLabel* l, int twips) {
    l->move(Px(twips, this), l->y());
}

// The card owns these widgets, so the pointers are valid only until `DescargaTarjetasQsl`.
QVector<QWidget*> FQsl::BloquePropio() const {
    return {Image2, Pais, Label2, Dme, Waz, Operador, QraLocatorBase, Itu, Direccion, Poblacion};
}

// The handler catches everything because Qt does not support exceptions that leave an event
// handler. Hiding keeps the window and its texts for the next use.
void FQsl::mouseDoubleClickEvent(QMouseEvent* evento) try {
    hide();
    evento->accept();
} catch (...) {
    ui::InformaDelError();
}

// Returning true consumes the double click, so it does not travel on to the card's own handler.
// After an exception the event also counts as handled.
bool FQsl::eventFilter(QObject* objeto, QEvent* evento) try {
    if (objeto == Image1 && evento->type() == QEvent::MouseButtonDblClick) {
        hide();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// ---- FImpQsl ----

FImpQsl::FImpQsl(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FImpQsl"));
    setWindowTitle(QStringLiteral("QSL"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // At 567 twips to the centimetre this is 14.85 by 10.5 cm, the size kept when the Control row
    // gives no usable one. The label places below are in pixels and hold until a `QslUser` row
    // moves the label.
    resize(int(std::lround(PixelesDeTwips(8419.95, this))), int(std::lround(PixelesDeTwips(5953.5, this))));
    Waz = Etiqueta("Waz", QStringLiteral("WAZ 14"), this, true, 20, 130);
    Itu = Etiqueta("Itu", QStringLiteral("ITU 37"), this, true, 100, 130);
    Locator = Etiqueta("Locator", QStringLiteral("LOCATOR"), this, true, 180, 130);
    EstacionBase = Etiqueta("EstacionBase", QStringLiteral("EA0XXX"), this, true, 20, 40);
    Pais = Etiqueta("Pais", QStringLiteral("ESPAÑA"), this, true, 20, 100);
    Indicativo = Etiqueta("Indicativo", QStringLiteral("CORRESPONSAL"), this, true, 20, 200);
    FechaQso = Etiqueta("FechaQso", QStringLiteral("DD-MM-AA"), this, false, 20, 250);
    HoraQso = Etiqueta("HoraQso", QStringLiteral("HH:MM"), this, false, 120, 250);
    RsEnviado = Etiqueta("RsEnviado", QStringLiteral("59"), this, false, 340, 250);
    Banda = Etiqueta("Banda", QStringLiteral("21"), this, false, 200, 250);
    Modo = Etiqueta("Modo", QStringLiteral("SSB"), this, false, 270, 250);
    Operador = Etiqueta("Operador", QStringLiteral("Nombre del operador"), this, false, 300, 20);
    Direccion = Etiqueta("Direccion", QStringLiteral("Calle y número"), this, false, 300, 40);
    CodigoPostal = Etiqueta("CodigoPostal", QStringLiteral("00000-POBLACION (PROVINCIA)"), this, false, 300, 60);
    Municipio = Etiqueta("Municipio", QStringLiteral("DME"), this, false, 300, 80);
    PioBox = Etiqueta("PioBox", QStringLiteral("P.Box:"), this, false, 300, 100);
    QslManager = Etiqueta("QslManager", QStringLiteral("QSLMANAGER"), this, true, 20, 290);
    Nota = Etiqueta("Nota", QStringLiteral("Nota"), this, false, 330, 330);
}

// The stored item names differ from the member names in several cases: "Corresponsal" is
// `Indicativo`, "Calle" is `Direccion` and "Dir. Postal" is `CodigoPostal`.
QLabel* FImpQsl::EtiquetaDeCampo(const QString& campo) const {
    const std::pair<const char*, QLabel*> tabla[] = {
        {"Waz", Waz},           {"Itu", Itu},
        {"Locator", Locator},   {"Estacion Base", EstacionBase},
        {"Pais", Pais},         {"Corresponsal", Indicativo},
        {"Fecha Qso", FechaQso}, {"Hora Utc", HoraQso},
        {"Rst", RsEnviado},     {"Banda", Banda},
        {"Modo", Modo},         {"Operador", Operador},
        {"Calle", Direccion},   {"Dir. Postal", CodigoPostal},
        {"Municipio", Municipio}, {"P. Box.", PioBox},
        {"QslManager", QslManager}, {"Nota", Nota}};
    for (const auto& [nombre, etiqueta] : tabla)
        if (campo == QLatin1String(nombre)) return etiqueta;
    return nullptr;
}

// Modality is set before `show`, since Qt ignores a change on a visible window, and is taken back
// afterwards so that a later plain show does not block the other windows. The signal is connected
// first as well. If the card is already hidden again after `show`, its signal has gone and the
// loop would wait for another, hence the visibility test.
void FImpQsl::MuestraModal() {
    setWindowModality(Qt::ApplicationModal);
    QEventLoop bucle;
    ui::Conecta(this, &FImpQsl::ocultada, &bucle, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    if (isVisible()) bucle.exec();
    setWindowModality(Qt::NonModal);
}

// A double click that a label ignores travels up to the card, so the position has to be tested to
// tell it from one on the bare card.
void FImpQsl::mouseDoubleClickEvent(QMouseEvent* evento) try {
    // On the card itself, not on one of its items.
    if (childAt(evento->position().toPoint())) return QWidget::mouseDoubleClickEvent(evento);
    hide();
    evento->accept();
} catch (...) {
    ui::InformaDelError();
}

// Emitting from here, not from the double click, ends the wait in `MuestraModal` however the
// window is hidden, its close button included.
void FImpQsl::hideEvent(QHideEvent* evento) try {
    QWidget::hideEvent(evento);
    emit ocultada();
} catch (...) {
    ui::InformaDelError();
}

// ---- the run's templates ----

FQsl& TarjetaQsl() {
    // The window has no parent, so nothing else deletes it. The reference stays valid until
    // `DescargaTarjetasQsl`.
    if (!Fija()) Fija() = new FQsl();
    return *Fija();
}

FImpQsl& TarjetaUsuario() {
    if (!Usuario()) Usuario() = new FImpQsl();
    return *Usuario();
}

// Resetting the pointers makes the next request build fresh templates with their placeholder
// texts. References taken earlier are dangling after this, and it must run while the application
// object still exists.
void DescargaTarjetasQsl() {
    delete Fija();
    Fija() = nullptr;
    delete Usuario();
    Usuario() = nullptr;
}

// ---- the sender's block ----

void CargaQslEstacionBase(db::Database& libro, QString* sentenciaSql) {
    // The result is not needed: without a row the labels keep their texts, and the background is
    // loaded either way.
    BloqueEstacionBase(libro, sentenciaSql);
    const QPixmap fondo(files::resolve(QStringLiteral("Qsl.bmp")));
    if (!fondo.isNull()) TarjetaQsl().Image1->setPixmap(fondo);
}

void CargaQslIndicativoPropio(db::Database& libro, const QString& indicativo, QString* sentenciaSql) {
    // The callsign is bound as a parameter, so the statement handed back shows "?" in its place.
    const QString sql = QStringLiteral("SELECT * FROM IndicativosPropios WHERE Indicativo = ?");
    if (sentenciaSql) *sentenciaSql = sql;
    auto rs = libro.openRecordset(sql, db::RecordsetType::Snapshot, {indicativo});
    if (!rs->eof()) {
        EscribeBloque(*rs);
        return;
    }
    // The fallback overwrites `sentenciaSql`, so the caller ends up with the statement run last.
    BloqueEstacionBase(libro, sentenciaSql);
}

// ---- the layout ----

void ColocaCamposImpresionQsl(db::Database& libro) {
    FImpQsl& u = TarjetaUsuario();
    {
        // The inner block closes this recordset before the next one is opened. Height comes first
        // in the column list, whereas `resize` takes the width first.
        auto control = libro.openRecordset(QStringLiteral("SELECT AltoQsl, AnchoQsl FROM Control"),
                                           db::RecordsetType::Snapshot);
        if (!control->eof()) {
            const double alto = control->value(0).toDouble();
            const double ancho = control->value(1).toDouble();
            // Both measures must be positive; otherwise the card keeps its current size.
            if (alto > 0 && ancho > 0)
                u.resize(int(std::lround(PixelesDeTwips(ancho, &u))), int(std::lround(PixelesDeTwips(alto, &u))));
        }
    }
    // Comes after the resize because centring depends on the final size.
    ui::CentraFormulario(&u);
    auto filas = libro.openRecordset(QStringLiteral("SELECT * FROM QslUser"), db::RecordsetType::Snapshot);
    for (; !filas->eof(); filas->moveNext()) {
        QLabel* l = u.EtiquetaDeCampo(filas->text(QStringLiteral("Campo")));
        // A row with an unknown item name is skipped. An item without a row keeps its place and
        // visibility, and of two rows for one item the later wins.
        if (!l) continue;
        // Any value other than exactly "SI", the empty one included, hides the item and leaves its
        // place and font alone.
        if (filas->text(QStringLiteral("Imprimir")) != QLatin1String("SI")) {
            l->hide();
            continue;
        }
        l->show();
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ColorPaleta(filas->value(QStringLiteral("Color")).toInt()));
        l->setPalette(p);
        QFont letra = l->font();
        const double puntos = filas->value(QStringLiteral("Font")).toDouble();
        // A size of zero or less keeps the label's current one, as the setter accepts only
        // positive values.
        if (puntos > 0) letra.setPointSizeF(puntos);
        l->setFont(letra);
        l->adjustSize();
        // `Col` is the left edge but `Fila` the vertical middle, so the label must be fitted first
        // to know its height. At 96 dots per inch `Fila` 1500 is pixel 100, and a label 16 pixels
        // high goes to 92.
        const double izquierda = PixelesDeTwips(filas->value(QStringLiteral("Col")).toDouble(), &u);
        const double medio = PixelesDeTwips(filas->value(QStringLiteral("Fila")).toDouble(), &u);
        l->move(int(std::lround(izquierda)), int(std::lround(medio - l->height() / 2.0)));
    }
}

}  // namespace bv::qsl
