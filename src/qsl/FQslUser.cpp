/*
 * Edits the layout of the user's QSL card: position, colour, font size and printing of each datum,
 * plus the card's size. Grid row i stands for the QslUser row whose rowid is filasTabla_[i], and
 * lengths are kept in twips but shown in centimetres. The form is either locked or in edit mode;
 * in edit mode an event filter checks each box as it loses the focus, then Aceptar writes
 * everything in one transaction or Cancelar reads the book again. Preview and test print work on
 * the shared card from TarjetaUsuario, laid out from what the book holds, not from the boxes.
 */
#include "qsl/FQslUser.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

#include "comun/Valores.h"
#include "platform/db/Database.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qsl/TarjetasQsl.h"

namespace bv::qsl {

namespace fqsluser {

// An inch has 1440 twips and 2.54 cm, which gives 566.93 twips per cm, rounded here. Loading
// divides by this value and saving multiplies by it, so both must use the same one: 10.5 cm is
// stored as 5953.5 and read back as 10.5.
constexpr float kTwipsPorCm = 567.0f;
constexpr int kAltoFila = 20;

QLocale Local() {
    QLocale l;
    // No thousands mark, so a number written into a box holds nothing but digits, sign and decimal
    // mark when it is read back.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// "#0.00" in the locale's decimal mark.
QString DosDecimales(double valor) {
    return Local().toString(valor, 'f', 2);
}

QLabel* Rotulo(const QString& texto, QWidget* padre, int x, int y, int ancho = -1, int alto = 18) {
    auto* l = new QLabel(texto, padre);
    l->move(x, y);
    // Without a width the label takes the size of its text, and `alto` is not used.
    if (ancho > 0)
        l->resize(ancho, alto);
    else
        l->adjustSize();
    return l;
}

// The typing limit is kept apart from the box's own, which would also cut
// what the program writes ("10,00" in a four-character font box).
QLineEdit* Caja(QLineEdit* c, QRect g, int maximo) {
    c->setGeometry(g);
    c->setProperty("limite", maximo);
    return c;
}

void Fondo(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    // Line edits paint their background with Base and labels with Window; setting both lets one
    // function serve the boxes and the colour swatches.
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // A plain label does not paint its background by itself, so without this the swatches would
    // show no colour.
    w->setAutoFillBackground(true);
}

// A button of the control row, at `x`.
QPushButton* BotonEn(const char* nombre, const QString& texto, QWidget* padre, int x) {
    auto* b = ui::Boton(nombre, texto, padre);
    b->setGeometry(x, 18, 130, 30);
    return b;
}

// Reads a box without telling the user of a bad text; that is the part of CompruebaCaja.
float Numero(const QLineEdit* caja) {
    float v = 0.0f;
    comun::ConvierteTextoEnNumero(caja->text(), v);
    return v;
}

}  // namespace fqsluser
using namespace fqsluser;

// Reads a whole number in the 16-bit range, rounding a fraction: 2.5 gives 2 and 3.5 gives 4. On
// false `numero` keeps the value it had.
bool ObtieneEnteroValido(const QString& texto, int& numero) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    float v = 0.0f;
    if (!comun::ConvierteTextoEnNumero(t, v)) return false;
    const double redondo = std::nearbyint(double(v));  // ties to even
    // Tested on the rounded value and before the cast, because turning a double that an int cannot
    // hold into an int is undefined.
    if (redondo < -32768.0 || redondo > 32767.0) return false;
    numero = int(redondo);
    return true;
}

// Builds the designed controls first, then reads the rowids, and only then makes the other grid
// rows, since their number comes from the table. A book that cannot be read still opens the form,
// after a message, with the grid hidden.
FQslUser::FQslUser(std::shared_ptr<db::Database> libro, const QString& indicativo, const QString& locator,
                   std::function<void()> alCerrar, QWidget* parent)
    : QWidget(parent, Qt::Window), libro_(std::move(libro)), alCerrar_(std::move(alCerrar)) {
    setObjectName(QStringLiteral("FQslUser"));
    setWindowTitle(QStringLiteral("Formatizar QSL de usuario"));
    resize(900, 540);

    // The grid, row 0 as designed; the others are copies made at load.
    PanelQslUser = new QGroupBox(QStringLiteral("POSIBLES DATOS A INCLUIR EN LA QSL"), this);
    PanelQslUser->setObjectName(QStringLiteral("PanelQslUser"));
    PanelQslUser->setGeometry(10, 10, 470, 440);
    Rotulo(QStringLiteral("POSICION ."), PanelQslUser, 145, 20, 125);
    Rotulo(QStringLiteral("IMPRESION"), PanelQslUser, 275, 20, 180);
    Rotulo(QStringLiteral("DATO"), PanelQslUser, 10, 38, 130);
    Rotulo(QStringLiteral("COL.."), PanelQslUser, 145, 38, 60);
    Rotulo(QStringLiteral("FILA"), PanelQslUser, 210, 38, 60);
    Rotulo(QStringLiteral("COLOR"), PanelQslUser, 275, 38, 62);
    Rotulo(QStringLiteral("FONT"), PanelQslUser, 342, 38, 55);
    Rotulo(QStringLiteral("IMPRIMIR"), PanelQslUser, 402, 38, 60);
    constexpr int y0 = 58;
    // Row 0 is the pattern for the whole grid: CreaFilasQslUsuario copies its geometry, font and
    // typing limit to the rows below. The last argument of each Caja is that limit in characters.
    Caja(Campo.create(0, PanelQslUser), {10, y0, 130, kAltoFila}, 16);
    Caja(Col.create(0, PanelQslUser), {145, y0, 60, kAltoFila}, 5);
    Caja(Fila.create(0, PanelQslUser), {210, y0, 60, kAltoFila}, 5);
    Caja(Color.create(0, PanelQslUser), {275, y0, 35, kAltoFila}, 2);
    VerColor.create(0, PanelQslUser)->setGeometry(312, y0, 25, kAltoFila);
    Caja(TextFont.create(0, PanelQslUser), {342, y0, 55, kAltoFila}, 4);
    Caja(Imprimir.create(0, PanelQslUser), {402, y0, 50, kAltoFila}, 2);

    PanelDimensiones = new QGroupBox(QStringLiteral("DIMENSIONES DE LA QSL"), this);
    PanelDimensiones->setObjectName(QStringLiteral("PanelDimensiones"));
    PanelDimensiones->setGeometry(490, 10, 400, 90);
    Rotulo(QStringLiteral("CM. ALTO"), PanelDimensiones, 10, 27, 70);
    Alto = Caja(new QLineEdit(PanelDimensiones), {85, 24, 60, kAltoFila}, 5);
    Alto->setObjectName(QStringLiteral("Alto"));
    Rotulo(QStringLiteral("CM. ANCHO"), PanelDimensiones, 165, 27, 80);
    Ancho = Caja(new QLineEdit(PanelDimensiones), {250, 24, 60, kAltoFila}, 5);
    Ancho->setObjectName(QStringLiteral("Ancho"));
    Rotulo(QStringLiteral("Tarjeta A6 = 10,5 x 14,85 cm."), PanelDimensiones, 10, 58, 380);

    PanelAyuda = new QGroupBox(this);
    PanelAyuda->setObjectName(QStringLiteral("PanelAyuda"));
    PanelAyuda->setGeometry(490, 105, 400, 125);
    const std::pair<const char*, const char*> ayudas[] = {
        {"COL..    =", " Distancia en cm. al borde LATERAL IZQUIERDO"},
        {" FILA     =", " Distancia en cm. al borde LATERAL SUPERIOR"},
        {"FONT   =", " Tamaño de las letras ( 6  a  60 )"},
        {"COLOR =", " Color de las letras  ( de 0 a 15 )"}};
    int y = 10;
    for (const auto& [clave, texto] : ayudas) {
        Rotulo(QString::fromUtf8(clave), PanelAyuda, 10, y, 70);
        Rotulo(QString::fromUtf8(texto), PanelAyuda, 80, y, 310);
        y += 22;
    }
    Rotulo(QStringLiteral(" MEDIDAS  al centro de la   correspondiente casilla"), PanelAyuda, 10, y, 380);

    Frame3D1 = new QGroupBox(QStringLiteral("TABLA DE COLORES"), this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    Frame3D1->setGeometry(490, 235, 400, 215);
    // Two columns of eight colours. Colour 10 falls in column 1, row 2, with caption Label38 and
    // swatch Label46. PintaTablaColoresQsl finds the swatches by these names, so the two
    // numberings must change together.
    for (int n = 0; n < 16; ++n) {
        const int columna = n / 8, fila = n % 8;
        const int base = n < 8 ? 20 : 36;    // captions Label20.., Label36..
        const int muestra = n < 8 ? 28 : 44;  // swatches Label28.., Label44..
        QLabel* l = Rotulo(QStringLiteral("%1 = ").arg(n), Frame3D1, 15 + columna * 190, 22 + fila * 23, 40);
        l->setObjectName(QStringLiteral("Label%1").arg(base + fila));
        QLabel* s = Rotulo({}, Frame3D1, 60 + columna * 190, 22 + fila * 23, 110, 18);
        s->setObjectName(QStringLiteral("Label%1").arg(muestra + fila));
        s->setFrameShape(QFrame::Box);
    }

    PanelControles = new QGroupBox(this);
    PanelControles->setObjectName(QStringLiteral("PanelControles"));
    PanelControles->setGeometry(10, 465, 880, 62);
    Modificar = BotonEn("Modificar", QStringLiteral("&MODIFICAR"), PanelControles, 12);
    Visualizar = BotonEn("Visualizar", QStringLiteral("&VISUALIZAR"), PanelControles, 157);
    PruebaImprimir = BotonEn("PruebaImprimir", QStringLiteral("&PRUEBA IMPRESION"), PanelControles, 302);
    Aceptar = BotonEn("Aceptar", QStringLiteral("&ACEPTAR"), PanelControles, 447);
    Cancelar = BotonEn("Cancelar", QStringLiteral("&CANCELAR"), PanelControles, 592);
    Salir = BotonEn("Salir", QStringLiteral("SALIR"), PanelControles, 737);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);

    // With an empty table the boxes of row 0 are hidden, so the focus goes to Alto instead of
    // Col(0).
    ui::Conecta(Modificar, &QPushButton::clicked, this, [this] {
        ActivaBotonesQslUsuario(true);
        BloqueaCajasQslUsuario(false);
        (ultimaFila_ >= 0 ? Col(0) : Alto)->setFocus();
    });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    ui::Conecta(Visualizar, &QPushButton::clicked, this, [this] { VisualizarClick(); });
    ui::Conecta(PruebaImprimir, &QPushButton::clicked, this, [this] { PruebaImprimirClick(); });
    ui::Conecta(Salir, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    const ui::CursorEspera espera;
    ui::PreparaFormulario(this);
    bool vacia = false;
    try {
        // AbreTablasQslUsuario: the rows in their natural order, paired with
        // the grid by position.
        auto filas = libro_->openRecordset(QStringLiteral("SELECT rowid FROM QslUser"), db::RecordsetType::Snapshot);
        // The position in this list is the only link between a grid row and its table row;
        // AceptarClick uses it to choose the row to update.
        for (; !filas->eof(); filas->moveNext()) filasTabla_.append(filas->value(0).toLongLong());
        CargaQslEstacionBase(*libro_);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se puede leer el formato de la QSL del libro: ") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Formatizar QSL de usuario"), this);
        // A list read halfway would show some rows and leave out others, so after an error the
        // form works as if there were none.
        filasTabla_.clear();
    }
    // VisualizarClick and PruebaImprimirClick use this same card, so the call sign and locator set
    // here are the ones they show and print.
    FImpQsl& tarjeta = TarjetaUsuario();
    tarjeta.Locator->setText(locator);
    tarjeta.Locator->adjustSize();
    tarjeta.EstacionBase->setText(indicativo);
    tarjeta.EstacionBase->adjustSize();
    vacia = filasTabla_.isEmpty();
    // Has to come before the calls below: it sets ultimaFila_, which the loading, the locking and
    // CajasValor all use as their limit.
    CreaFilasQslUsuario();
    CargaQslUsuario();
    BloqueaCajasQslUsuario(true);
    ActivaBotonesQslUsuario(false);
    PintaTablaColoresQsl();
    for (QLineEdit* c : CajasValor()) c->installEventFilter(this);
    for (int i = 0; i <= ultimaFila_; ++i) Imprimir(i)->installEventFilter(this);
    if (vacia)
        ui::msgBox(QStringLiteral("El libro no tiene ningún dato de la QSL de usuario (tabla QslUser vacía): solo "
                                  "se pueden cambiar las dimensiones de la tarjeta."),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Formatizar QSL de usuario"), this);
}

// The callback runs when the form is destroyed, not when it is merely hidden. It must not let an
// exception out, as one leaving a destructor ends the program.
FQslUser::~FQslUser() {
    if (alCerrar_) alCerrar_();
}

void FQslUser::CreaFilasQslUsuario() {
    // The index of the last row, so -1 for an empty table; loops up to it then do nothing.
    ultimaFila_ = int(filasTabla_.size()) - 1;
    if (ultimaFila_ < 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{Campo(0), Col(0), Fila(0), Color(0), VerColor(0),
                                                         TextFont(0), Imprimir(0)})
            w->hide();
        return;
    }
    // Taken from the box as it stands now rather than from kAltoFila, so the rows stay joined if
    // the form has been resized since the design.
    const int h = Campo(0)->height();
    for (int i = 1; i <= ultimaFila_; ++i) {
        // Generic because the arrays hold different widgets: VerColor is a swatch, the others are
        // line edits. Each copy sits one row height under the row before, so row i - 1 must exist
        // first. At the designed size row 3 lies at 58 + 3 x 20 = 118.
        auto copia = [&](auto& arreglo) {
            auto* anterior = arreglo(i - 1);
            using W = std::remove_pointer_t<decltype(anterior)>;
            W* w = arreglo.create(i, anterior->parentWidget());
            w->setGeometry(anterior->x(), anterior->y() + h, anterior->width(), anterior->height());
            w->setFont(arreglo(0)->font());
            w->setProperty("limite", arreglo(0)->property("limite"));
            w->show();
        };
        copia(Campo);
        copia(Col);
        copia(Fila);
        copia(Color);
        copia(VerColor);
        copia(TextFont);
        copia(Imprimir);
    }
    // The panel grows with its rows.
    const int fondo = Campo(ultimaFila_)->geometry().bottom() + 10;
    // Only ever makes the panel taller. At the designed sizes 18 rows need 427 of its 440 pixels,
    // and the 19th takes it to 447.
    if (fondo > PanelQslUser->height()) PanelQslUser->resize(PanelQslUser->width(), fondo);
}

// Fills the boxes from the book, both on opening and when an edit is cancelled, so it must
// overwrite everything the user can change, swatches and backgrounds included.
void FQslUser::CargaQslUsuario() {
    try {
        auto filas = libro_->openRecordset(QStringLiteral("SELECT rowid, * FROM QslUser"), db::RecordsetType::Snapshot);
        // The rows must come in the order in which filasTabla_ was read, or the data would be
        // shown, and later saved, against another rowid. Rows beyond ultimaFila_ have no boxes and
        // are passed over.
        for (int i = 0; !filas->eof() && i <= ultimaFila_; filas->moveNext(), ++i) {
            Campo(i)->setText(filas->text(QStringLiteral("Campo")));
            // Twips to centimetres with two decimals: 5670 shows as 10.00. One step of 0.01 cm is
            // 5.67 twips.
            Col(i)->setText(DosDecimales(filas->value(QStringLiteral("Col")).toDouble() / kTwipsPorCm));
            Fila(i)->setText(DosDecimales(filas->value(QStringLiteral("Fila")).toDouble() / kTwipsPorCm));
            const QVariant color = filas->value(QStringLiteral("Color"));
            // A null colour leaves the box empty, while its swatch below takes colour 0, the value
            // a null turns into.
            Color(i)->setText(color.isNull() ? QString() : QString::number(color.toLongLong()));
            Fondo(VerColor(i), ColorPaleta(color.toInt()));
            // The font size is stored as shown, with no conversion from twips.
            TextFont(i)->setText(DosDecimales(filas->value(QStringLiteral("Font")).toDouble()));
            Imprimir(i)->setText(filas->text(QStringLiteral("Imprimir")));
        }
        auto control = libro_->openRecordset(QStringLiteral("SELECT AltoQsl, AnchoQsl FROM Control"),
                                             db::RecordsetType::Snapshot);
        if (!control->eof()) {
            Alto->setText(DosDecimales(control->value(0).toDouble() / kTwipsPorCm));
            Ancho->setText(DosDecimales(control->value(1).toDouble() / kTwipsPorCm));
        }
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se puede leer el formato de la QSL del libro: ") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Formatizar QSL de usuario"), this);
    }
    // Brings every box back to its resting colour, as the one being edited when the user cancels
    // may still have the focus colour.
    for (QLineEdit* c : CajasValor()) Fondo(c, ColorPaleta(15));
}

// The two groups are always opposite. While editing there is no preview, test print or Salir, so
// these never run with changes waiting to be saved or dropped.
void FQslUser::ActivaBotonesQslUsuario(bool edicion) {
    for (QPushButton* b : {Modificar, Visualizar, PruebaImprimir, Salir}) b->setEnabled(!edicion);
    for (QPushButton* b : {Aceptar, Cancelar}) b->setEnabled(edicion);
}

// Being read-only is more than a lock on typing: the event filter skips the check, the typing
// rules and the double click for such a box.
void FQslUser::BloqueaCajasQslUsuario(bool bloqueadas) {
    for (QLineEdit* c : CajasValor()) {
        c->setReadOnly(bloqueadas);
        // In edit mode a box takes the focus by mouse but not by Tab; from the keyboard Siguiente
        // leads from one box to the next.
        c->setFocusPolicy(bloqueadas ? Qt::NoFocus : Qt::ClickFocus);
    }
    // The name of the datum is never editable, whatever the mode. It goes up to Campo.size() and
    // so takes in row 0 even when the table is empty.
    for (int i = 0; i < Campo.size(); ++i) {
        Campo(i)->setReadOnly(true);
        Campo(i)->setFocusPolicy(Qt::NoFocus);
    }
}

void FQslUser::PintaTablaColoresQsl() {
    for (int n = 0; n < 16; ++n) {
        auto* s = Frame3D1->findChild<QLabel*>(QStringLiteral("Label%1").arg((n < 8 ? 28 : 44) + n % 8));
        if (s) Fondo(s, ColorPaleta(n));
    }
}

// The boxes the user can change, row by row, then the two card sizes. Campo is left out because it
// stays locked. With no rows only Alto and Ancho remain. The event filter uses this list to tell
// which boxes are its own.
QVector<QLineEdit*> FQslUser::CajasValor() const {
    QVector<QLineEdit*> cajas;
    for (int i = 0; i <= ultimaFila_; ++i) cajas << Col(i) << Fila(i) << Color(i) << TextFont(i) << Imprimir(i);
    cajas << Alto << Ancho;
    return cajas;
}

// The order that Enter follows. A grid row goes Col, Fila, Color, TextFont, Imprimir, then Col of
// the next row; with three rows Imprimir(2) returns to Col(0). Alto and Ancho form a loop of their
// own. Moving the focus also sets off the check of the box left behind, which may call the focus
// back.
void FQslUser::Siguiente(QLineEdit* caja) {
    if (caja == Alto) return Ancho->setFocus();
    if (caja == Ancho) return Alto->setFocus();
    int i = Col.indexOf(caja);
    if (i >= 0) return Fila(i)->setFocus();
    if ((i = Fila.indexOf(caja)) >= 0) return Color(i)->setFocus();
    if ((i = Color.indexOf(caja)) >= 0) return TextFont(i)->setFocus();
    if ((i = TextFont.indexOf(caja)) >= 0) return Imprimir(i)->setFocus();
    if ((i = Imprimir.indexOf(caja)) >= 0) Col(i < ultimaFila_ ? i + 1 : 0)->setFocus();
}

// Only shows the message. The box gets the focus back because CompruebaCaja returns false to the
// event filter.
void FQslUser::Rechaza(QLineEdit* caja, const QString& texto, const QString& titulo) {
    Q_UNUSED(caja);
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo, this);
}

// Numeric, written back as its plain number, then the caller's range.
bool FQslUser::CompruebaMedida(QLineEdit* caja, float& valor) {
    const QString texto = caja->text();
    if (texto.isEmpty() || !comun::ConvierteTextoEnNumero(texto, valor)) {
        ui::beep();
        return false;
    }
    // Seven significant digits hide the rounding of a float: 12.78 is held as about 12.7799997 and
    // still shows as 12.78. The text is rewritten before the caller tests the range, so a refused
    // value is left in this form too.
    caja->setText(Local().toString(double(valor), 'g', 7));
    return true;
}

// Finds which kind of box it was given, checks it and writes the accepted value back in its plain
// form. False means that the user has already had a beep or a message and that the focus should
// return to the box.
bool FQslUser::CompruebaCaja(QLineEdit* caja) {
    caja->setText(caja->text().trimmed());
    float v = 0.0f;
    if (caja == Alto) {
        if (!CompruebaMedida(caja, v)) return false;
        if (v >= 7.5f && v <= 12.78f) return true;
        Rechaza(caja, QStringLiteral("El alto de la Qsl no está entre los limites permitidos (7,5 - 12,78) "),
                QStringLiteral("Comprobar Alto"));
        return false;
    }
    if (caja == Ancho) {
        if (!CompruebaMedida(caja, v)) return false;
        // The limits are floats because the value is one. As a float 16.93 is slightly above the
        // double 16.93, so against a double limit the greatest allowed width would be refused.
        if (v >= 7.5f && v <= 16.93f) return true;
        Rechaza(caja, QStringLiteral("El Ancho de la Qsl no está entre los limites permitidos (7,5 - 16,93) "),
                QStringLiteral("Comprobar Ancho"));
        return false;
    }
    if (Col.indexOf(caja) >= 0) {
        if (!CompruebaMedida(caja, v)) return false;
        // Compared with the width as it is in the box now. Making the card narrower afterwards
        // does not test the columns again; VerificaPosicionQslUsuario does that on saving.
        if (v >= 0.0f && v <= Numero(Ancho)) return true;
        Rechaza(caja, QStringLiteral("La posicion de la columna excede el ancho de la QSL"),
                QStringLiteral("Comprobar colunna"));
        return false;
    }
    if (Fila.indexOf(caja) >= 0) {
        if (!CompruebaMedida(caja, v)) return false;
        if (v >= 0.0f && v <= Numero(Alto)) return true;
        Rechaza(caja, QStringLiteral("La posicion de la Fila excede el alto de la QSL"),
                QStringLiteral("Comprobar fila"));
        return false;
    }
    if (TextFont.indexOf(caja) >= 0) {
        if (!CompruebaMedida(caja, v)) return false;
        if (v >= 6.0f && v <= 60.0f) return true;
        Rechaza(caja, QStringLiteral("Font excede los limites ( 6 a 60) "), QStringLiteral("Comprobar Font"));
        return false;
    }
    if (const int i = Color.indexOf(caja); i >= 0) {
        int n = 0;
        if (!ObtieneEnteroValido(caja->text(), n)) {
            ui::beep();
            return false;
        }
        if (n < 0) {
            Rechaza(caja, QStringLiteral("El número de color excede los limites ( 0 a 15 ) "),
                    QStringLiteral("Comprobar color"));
            return false;
        }
        if (n > 15) {
            Rechaza(caja, QStringLiteral("El número de color excede los limites ( 0 a 15 )"),
                    QStringLiteral("Comprobar color"));
            return false;
        }
        // Writes back the rounded number, so 7.4 becomes 7, and shows the colour at once although
        // nothing is saved yet; Cancelar reads the old one again.
        caja->setText(QString::number(n));
        Fondo(VerColor(i), ColorPaleta(n));
        return true;
    }
    if (Imprimir.indexOf(caja) >= 0) {
        if (caja->text().isEmpty()) {
            ui::beep();
            return false;
        }
        // The comparison needs capitals, which the event filter provides for typed letters; a
        // pasted "si" is refused.
        if (caja->text() == QLatin1String("SI") || caja->text() == QLatin1String("NO")) return true;
        Rechaza(caja, QStringLiteral("Solo se admite 'SI' ó 'NO'"), QStringLiteral("Comprobar Imprimir"));
        return false;
    }
    return true;
}

// Sees the events of the value boxes before they do; returning true keeps an event from the box.
// The handler around the whole body keeps exceptions from passing into Qt's event loop.
bool FQslUser::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja || !CajasValor().contains(caja)) return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
        case QEvent::FocusIn:
            Fondo(caja, ColorPaleta(14));
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            // Focus that leaves with the window (a box, another window) does not leave the box.
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason || devolviendoFoco_ ||
                caja->isReadOnly())
                break;
            if (CompruebaCaja(caja)) {
                Fondo(caja, ColorPaleta(15));
            } else {
                // By now the focus already belongs to the next widget, and calling it back makes
                // that one lose it. Without the flag a box there would be checked in turn, and
                // could show a second message and pull the focus to itself.
                devolviendoFoco_ = true;
                caja->setFocus();
                devolviendoFoco_ = false;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                Siguiente(caja);
                return true;
            }
            const QString texto = tecla->text();
            // Backspace, arrows and Ctrl shortcuts carry no printable text and go on to the box as
            // usual.
            if (caja->isReadOnly() || texto.isEmpty() || !texto.at(0).isPrint() ||
                (tecla->modifiers() & Qt::ControlModifier))
                break;
            const int limite = caja->property("limite").toInt();
            // Typing replaces the selection, so its length does not count. With a limit of 5, a
            // key on "10,50" is dropped, but with the whole text selected it gives 5 - 5 + 1 = 1
            // and passes.
            if (limite > 0 && caja->text().size() - caja->selectedText().size() + texto.size() > limite)
                return true;
            if (texto != texto.toUpper()) {
                // Inserts the capital itself and stops the key; otherwise the small letter would
                // be added as well.
                caja->insert(texto.toUpper());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (Imprimir.indexOf(caja) >= 0 && !caja->isReadOnly()) {
                // Anything other than SI, an empty box included, turns into SI. Returning true
                // also keeps the box from selecting the word.
                caja->setText(caja->text() == QLatin1String("SI") ? QStringLiteral("NO") : QStringLiteral("SI"));
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// Tests all rows against the final card size, which the check of a single box cannot do: with a
// column at 12 cm, narrowing Ancho from 14.85 to 10 passes the check of Ancho but leaves the
// column off the card. It stops at the first row that does not fit.
bool FQslUser::VerificaPosicionQslUsuario() {
    const float ancho = Numero(Ancho);
    const float alto = Numero(Alto);
    for (int i = 0; i <= ultimaFila_; ++i) {
        if (Numero(Col(i)) > ancho) {
            ui::msgBox(QStringLiteral("La posicion de la columna excede el ancho de la QSL"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("Comprobar colunna"), this);
        } else if (Numero(Fila(i)) > alto) {
            ui::msgBox(QStringLiteral("La posicion de la Fila excede el Alto de la QSL"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("Comprobar Fila"), this);
        } else {
            continue;
        }
        // The flag keeps the box that now loses the focus from being checked, which could add a
        // second message.
        devolviendoFoco_ = true;
        Col(i)->setFocus();
        devolviendoFoco_ = false;
        return false;
    }
    return true;
}

void FQslUser::AceptarClick() {
    if (!VerificaPosicionQslUsuario()) return;
    try {
        // The rows and the card size are saved together. On an error `t` goes without a commit and
        // the form stays in edit mode with the typed values, so the user can try again.
        db::Transaction t(*libro_);
        for (int i = 0; i <= ultimaFila_ && i < filasTabla_.size(); ++i) {
            // The values are bound in the order of the question marks, with the rowid last.
            // Positions go back to twips; the font size does not.
            libro_->execute(QStringLiteral("UPDATE QslUser SET Campo = ?, Col = ?, Fila = ?, Color = ?, Font = ?, "
                                           "Imprimir = ? WHERE rowid = ?"),
                            {Campo(i)->text(), double(Numero(Col(i)) * kTwipsPorCm),
                             double(Numero(Fila(i)) * kTwipsPorCm), Color(i)->text(), double(Numero(TextFont(i))),
                             Imprimir(i)->text(), filasTabla_[i]});
        }
        // There is no WHERE, so the size goes to every row of Control; loading reads the first
        // one.
        libro_->execute(QStringLiteral("UPDATE Control SET AltoQsl = ?, AnchoQsl = ?"),
                        {double(Numero(Alto) * kTwipsPorCm), double(Numero(Ancho) * kTwipsPorCm)});
        t.commit();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido guardar el formato de la QSL; no se ha cambiado nada: ") +
                       e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Formatizar QSL de usuario"), this);
        return;
    }
    // The buttons come first because Qt gives no focus to a disabled widget, and Modificar is
    // disabled during an edit.
    ActivaBotonesQslUsuario(false);
    BloqueaCajasQslUsuario(true);
    Modificar->setFocus();
}

// Nothing is written until Aceptar, so reading the book again is enough to drop the changes.
void FQslUser::CancelarClick() {
    CargaQslUsuario();
    ActivaBotonesQslUsuario(false);
    BloqueaCajasQslUsuario(true);
    Modificar->setFocus();
}

// Lays out the card from the book just before it is shown or printed, so the last saved format is
// used. False means that the error has already been shown and the caller only has to stop.
bool FQslUser::Coloca() {
    try {
        ColocaCamposImpresionQsl(*libro_);
        return true;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se puede leer el formato de la QSL del libro: ") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Formatizar QSL de usuario"), this);
        return false;
    }
}

void FQslUser::VisualizarClick() {
    ui::msgBox(QStringLiteral("Para finalizar la visualización haga DOBLE CLICK sobre la QSL"), ui::Buttons::Ok,
               ui::Icon::Information, QStringLiteral("INFORMACION"), this);
    if (!Coloca()) return;
    TarjetaUsuario().MuestraModal();
    Modificar->setFocus();
}

void FQslUser::PruebaImprimirClick() {
    if (!Coloca()) return;
    // printWindow gives false both for a failure and for a print the user cancelled;
    // printCancelled tells them apart, so that cancelling brings no error message.
    if (!report::printWindow(&TarjetaUsuario()) && !report::printCancelled())
        ui::msgBox(QStringLiteral("No se ha podido imprimir la QSL: compruebe la impresora predeterminada."),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("PRUEBA IMPRESION"), this);
}

void FQslUser::showEvent(QShowEvent* evento) try {
    QWidget::showEvent(evento);
    // Done at each showing and not in the constructor, since the focus needs a window on the
    // screen.
    Modificar->setFocus();
} catch (...) {
    ui::InformaDelError();
}

}  // namespace bv::qsl
