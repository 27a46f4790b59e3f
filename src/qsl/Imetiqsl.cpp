/*
 * Lets the operator choose a label sheet and prints the stored QSL or address labels on it.
 * Formats 1 to 10 are fixed grids: ImprimirClick prepares a list table and prints a report
 * template. Format 11 is a user design, drawn page by page on a surface that serves first as
 * preview and then as printer or PDF output. DisenoUsuarioActivo picks between the two paths, and
 * the sheet's boxes and captions are themselves the state that Hoja reads. The settings are loaded
 * at the first showing and written back by SalirClick.
 */
#include "qsl/Imetiqsl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QCoreApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

#include "comun/avisos/Avisos.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/SuperficieEtiquetas.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qsl/Paleta.h"

namespace bv::qsl {

namespace {

// Rows and columns of each fixed sheet, then its two captions. The index is the format number
// minus one, and that number is what Control stores, so changing the order would change the
// meaning of saved settings. The label count in the text is rows times columns: 10 x 2 gives "20
// etiquetas".
const FormatoHoja kFormatos[10] = {
    {10, 2, "105 x 29 mm", "20 etiquetas"},  {8, 2, "105 x 35 mm", "16 etiquetas"},
    {8, 2, "105 x 37 mm", "16 etiquetas"},   {7, 2, "105 x 40 mm", "14 etiquetas"},
    {7, 2, "105 x 42,4 mm", "14 etiquetas"}, {6, 2, "105 x 48 mm", "12 etiquetas"},
    {11, 3, "70 x 25,4 mm", "33 etiquetas"}, {9, 3, "70 x 30 mm", "27 etiquetas"},
    {8, 3, "70 x 35 mm", "24 etiquetas"},    {11, 2, "105 x 25,4 mm", "22 etiquetas"},
};

const QString kCrLf = QStringLiteral("\r\n");

// A sheet drawn small: an A4 page with its grid of labels.
QPixmap DibujoHoja(const FormatoHoja& f) {
    QPixmap hoja(42, 60);
    hoja.fill(Qt::white);
    QPainter p(&hoja);
    p.setPen(Qt::gray);
    // The pixmap is 42 x 60, but an outline drawn 41 wide and 59 high already reaches its last
    // pixel, hence the sizes one smaller. With 2 columns each cell is 20.5 wide; the half pixel
    // offset and the width less 1 leave a gap between neighbours. Rows and columns must not be
    // zero.
    const double ancho = 41.0 / f.columnas;
    const double alto = 59.0 / f.filas;
    for (int fila = 0; fila < f.filas; ++fila)
        for (int col = 0; col < f.columnas; ++col)
            p.drawRect(QRectF(col * ancho + 0.5, fila * alto + 0.5, ancho - 1, alto - 1));
    p.setPen(Qt::black);
    p.drawRect(0, 0, 41, 59);
    return hoja;
}

void PintaMarco(QFrame* marco, bool rojo) {
    // The selector carries the object name, so the border stays on this frame and does not spread
    // to other frames inside it. The name must therefore be set before the first call. The "rojo"
    // property keeps the state in a form that can be read back without parsing the style sheet.
    marco->setStyleSheet(rojo ? QStringLiteral("QFrame#%1 { border: 2px solid red; }").arg(marco->objectName())
                              : QStringLiteral("QFrame#%1 { border: 2px solid palette(window-text); }")
                                    .arg(marco->objectName()));
    marco->setProperty("rojo", rojo);
}

void PintaRotulo(QLabel* rotulo, bool rojo) {
    QPalette paleta = rotulo->palette();
    // Going back from red takes the colour from the application palette, because the label's own
    // palette may still hold the red of the last call.
    paleta.setColor(QPalette::WindowText, rojo ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
    rotulo->setPalette(paleta);
    rotulo->setProperty("rojo", rojo);
}

void Fondo(QLineEdit* caja, const QColor& color) {
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, color);
    caja->setPalette(paleta);
}


// The text of a box as a number, rounded half to even; false when it is not one.
bool Numero(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    // A lone minus sign counts as 0, which both start checks then turn into 1.
    if (t == QLatin1String("-")) {
        valor = 0;
        return true;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    if (!ok || !std::isfinite(valor)) return false;
    const int modo = std::fegetround();
    // nearbyint follows the current rounding mode of the thread, so the mode is set for this one
    // call and put back afterwards. Halves go to the even neighbour: "2,5" gives 2 and "3,5" gives
    // 4.
    std::fesetround(FE_TONEAREST);
    valor = std::nearbyint(valor);
    std::fesetround(modo);
    return true;
}

// The limit of the start checks: an empty caption lets only 1 pass.
int Limite(const QLabel* rotulo) {
    bool ok = false;
    const int n = rotulo->text().trimmed().toInt(&ok);
    return ok ? n : 1;
}

// Reads a box as a 16-bit whole number for the database. A blank, a text that is no number or a
// value out of range, such as "40000", gives an invalid QVariant instead of a wrong number.
QVariant Entero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= -32768 && n <= 32767 ? QVariant(n) : QVariant();
}

}  // namespace

const FormatoHoja& FormatoEtiquetas(int formato) {
    // Clamps instead of failing: 0 gives the first sheet, and 11, the user design, gives the
    // tenth. The result refers to the constant table, so it stays valid for the life of the
    // program.
    return kFormatos[qBound(1, formato, 10) - 1];
}

// A hook shared by all windows of this class and empty until the program assigns it, so
// DisenarEtiquetaClick tests it and shows a message when there is no designer.
std::function<void(const QString&, QWidget*)>& Imetiqsl::AbreDisenador() {
    static std::function<void(const QString&, QWidget*)> f;
    return f;
}

// The same kind of shared hook, called by Entorno to fill in the data of the own station. When it
// is empty, the environment keeps its default values for them.
std::function<void(EntornoEtiqueta&)>& Imetiqsl::EstacionPropia() {
    static std::function<void(EntornoEtiqueta&)> f;
    return f;
}

Imetiqsl::Imetiqsl(std::shared_ptr<db::Database> libro, TipoEtiquetas tipo, bool qslVariosQsoAlmacenadas,
                   QWidget* parent)
    : QDialog(parent), libro_(std::move(libro)), tipo_(tipo), qslVariosQsoAlmacenadas_(qslVariosQsoAlmacenadas) {
    setObjectName(QStringLiteral("imetiqsl"));
    setWindowTitle(QStringLiteral("Tipo de ETIQUETA. "));
    auto* raiz = new QVBoxLayout(this);

    Frame3D1 = new QGroupBox(QStringLiteral("SELECCIÓN DE FORMATO DE ETIQUETAS"), this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    auto* formatos = new QGridLayout(Frame3D1);
    // Shapes 0 to 9 show the fixed sheets and shape 10 the user design, so a shape's index is
    // again its format number minus one. SeleccionaFormato relies on this when it paints the
    // chosen frame.
    for (int n = 0; n < 11; ++n) {
        Shape[n] = new QFrame(Frame3D1);
        Shape[n]->setObjectName(QStringLiteral("Shape%1").arg(n + 1));
        auto* dentro = new QVBoxLayout(Shape[n]);
        dentro->setContentsMargins(3, 3, 3, 3);
        if (n < 10) {
            Image[n] = new QLabel(Shape[n]);
            Image[n]->setObjectName(QStringLiteral("Image%1").arg(n + 1));
            Image[n]->setPixmap(DibujoHoja(kFormatos[n]));
            // A QLabel has no clicked signal, so the window watches the picture's mouse presses in
            // eventFilter.
            Image[n]->installEventFilter(this);
            dentro->addWidget(Image[n], 0, Qt::AlignCenter);
            formatos->addWidget(Shape[n], 0, n);
            formatos->addWidget(new QLabel(QString::fromUtf8(kFormatos[n].medidas), Frame3D1), 1, n, Qt::AlignCenter);
            formatos->addWidget(new QLabel(QString::fromUtf8(kFormatos[n].etiquetas), Frame3D1), 2, n,
                                Qt::AlignCenter);
        } else {
            Picture1 = new QLabel(Shape[n]);
            Picture1->setObjectName(QStringLiteral("Picture1"));
            Picture1->setFixedSize(64, 60);
            Picture1->setAutoFillBackground(true);
            auto* enPicture = new QVBoxLayout(Picture1);
            // The small picture holds its two lines whole: no layout margins.
            enPicture->setContentsMargins(2, 2, 2, 2);
            enPicture->setSpacing(0);
            Label34 = new QLabel(QStringLiteral("USUARIO"), Picture1);
            Label34->setObjectName(QStringLiteral("Label34"));
            // The caption's width depends on the font, so the picture grows with it: 64 pixels at
            // least, or the caption's size hint plus 6 when that is more.
            Picture1->setFixedSize(std::max(64, Label34->sizeHint().width() + 6), 60);
            Label33 = new QLabel(QStringLiteral("?"), Picture1);
            Label33->setObjectName(QStringLiteral("Label33"));
            enPicture->addWidget(Label34, 0, Qt::AlignCenter);
            enPicture->addWidget(Label33, 0, Qt::AlignCenter);
            // The two captions lie on top of the picture and receive the clicks made on them, so
            // all three are watched. eventFilter also tells them apart.
            for (QWidget* w : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Label33),
                               static_cast<QWidget*>(Label34)})
                w->installEventFilter(this);
            dentro->addWidget(Picture1, 0, Qt::AlignCenter);
            formatos->addWidget(Shape[n], 0, n);
        }
        PintaMarco(Shape[n], false);
    }
    UnQsoEtiqueta = new QRadioButton(QStringLiteral("Un QSO por etiqueta"), Frame3D1);
    UnQsoEtiqueta->setObjectName(QStringLiteral("UnQsoEtiqueta"));
    VariosQsoEtiqueta = new QRadioButton(
        QStringLiteral("Varios QSO por etiqueta. Los QSO de una misma etiqueta los puede ordenar por:"), Frame3D1);
    VariosQsoEtiqueta->setObjectName(QStringLiteral("VariosQsoEtiqueta"));
    VariosQSOporQSL = new QRadioButton(QStringLiteral("Imprimir en tarjeta QSL hasta 5 QSO según diseño"), Frame3D1);
    VariosQSOporQSL->setObjectName(QStringLiteral("VariosQSOporQSL"));
    OrdenarQso = new QComboBox(Frame3D1);
    OrdenarQso->setObjectName(QStringLiteral("OrdenarQso"));
    // Only the index of the chosen entry is passed on to ColumnaOrdenQsos, so the order of these
    // texts must stay in step with that function.
    OrdenarQso->addItems({QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Banda"),
                          QStringLiteral("Modo"), QStringLiteral("Rst")});
    // Checked before the toggled signals are connected further down, so TipoEtiquetaElegido does
    // not run while the widgets it uses are still missing.
    UnQsoEtiqueta->setChecked(true);
    OrdenarQso->hide();
    NoImprimirDME = new QCheckBox(QStringLiteral("NO imprimir el DME enviado en ETIQUETAS o QSL para 5 QSO"), Frame3D1);
    NoImprimirDME->setObjectName(QStringLiteral("NoImprimirDME"));
    NoImprimirReferencia =
        new QCheckBox(QStringLiteral("NO imprimir la REFERENCIA enviada en ETIQUETAS o QSL para 5 QSO"), Frame3D1);
    NoImprimirReferencia->setObjectName(QStringLiteral("NoImprimirReferencia"));
    Label40 = new QLabel(
        QStringLiteral("Si selecciona 'Varios QSO por Etiqueta' se imprimirán hasta 5 contactos por etiqueta (uno "
                       "por línea) con datos de Fecha, Hora, RS(T), Banda y Modo unicamente. Todas las etiquetas "
                       "salen ordenadas automáticamente por indicativo."),
        Frame3D1);
    Label40->setObjectName(QStringLiteral("Label40"));
    Label40->setWordWrap(true);
    Label3 = new QLabel(QStringLiteral("Haga 'click' sobre un formato para seleccionarlo. El recuadrado en rojo es "
                                       "el seleccionado"),
                        Frame3D1);
    Label3->setObjectName(QStringLiteral("Label3"));
    formatos->addWidget(Label3, 3, 0, 1, 11);
    formatos->addWidget(UnQsoEtiqueta, 4, 0, 1, 4);
    formatos->addWidget(VariosQsoEtiqueta, 5, 0, 1, 8);
    formatos->addWidget(OrdenarQso, 5, 8, 1, 2);
    formatos->addWidget(VariosQSOporQSL, 6, 0, 1, 6);
    formatos->addWidget(NoImprimirDME, 7, 0, 1, 6);
    formatos->addWidget(NoImprimirReferencia, 8, 0, 1, 6);
    formatos->addWidget(Label40, 6, 6, 3, 5);
    raiz->addWidget(Frame3D1);

    auto* medio = new QHBoxLayout;
    Frame3D2 = new QGroupBox(QStringLiteral("Datos para optimizar la impresión"), this);
    Frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    auto* hoja = new QGridLayout(Frame3D2);
    // The number of rows and columns are plain captions: the operator changes them only by
    // choosing a format or a design, never by typing.
    auto rotulo = [&](const char* nombre, int fila) {
        auto* r = new QLabel(Frame3D2);
        r->setObjectName(QString::fromLatin1(nombre));
        hoja->addWidget(r, fila, 1);
        return r;
    };
    // Each box made here is watched by eventFilter, which colours it on focus, checks it on
    // leaving, turns letters into capitals and moves on with Enter.
    auto caja = [&](const char* nombre, const QString& texto, int fila) {
        auto* c = new QLineEdit(texto, Frame3D2);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMaximumWidth(60);
        c->installEventFilter(this);
        hoja->addWidget(c, fila, 1);
        return c;
    };
    const char* titulos[] = {"Número de filas", "Núm. de columnas", "Inicio de impresión en la fila", "y columna",
                             "Imprimir en primera fila", "Imprimir en última fila"};
    // The caption's index is its grid row, and it must match the row given to rotulo and caja
    // below.
    for (int i = 0; i < 6; ++i) hoja->addWidget(new QLabel(QString::fromUtf8(titulos[i]), Frame3D2), i, 0);
    NumFilas = rotulo("NumFilas", 0);
    NumCol = rotulo("NumCol", 1);
    FilaInicial = caja("FilaInicial", QStringLiteral("1"), 2);
    ColInicial = caja("ColInicial", QStringLiteral("1"), 3);
    PrimeraFila = caja("PrimeraFila", QStringLiteral("NO"), 4);
    UltimaFila = caja("UltimaFila", QStringLiteral("SI"), 5);
    medio->addWidget(Frame3D2);

    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* cuenta = new QGridLayout(SSFrame1);
    Label16 = new QLabel(QStringLiteral("Etiquetas QSL"), SSFrame1);
    Label16->setObjectName(QStringLiteral("Label16"));
    NumEtiquetas = new QLineEdit(SSFrame1);
    NumEtiquetas->setObjectName(QStringLiteral("NumEtiquetas"));
    NumEtiquetas->setReadOnly(true);
    NumEtiquetas->setFocusPolicy(Qt::NoFocus);
    Label35 = new QLabel(QStringLiteral("Pendientes"), SSFrame1);
    Label32 = new QLabel(QStringLiteral("Nota para imprimir en la QSL"), SSFrame1);
    Label32->setObjectName(QStringLiteral("Label32"));
    NotaQsl = new QLineEdit(SSFrame1);
    NotaQsl->setObjectName(QStringLiteral("NotaQsl"));
    NotaQsl->setMaxLength(60);
    NotaQsl->installEventFilter(this);
    cuenta->addWidget(Label16, 0, 0, 1, 2);
    cuenta->addWidget(NumEtiquetas, 1, 0);
    cuenta->addWidget(Label35, 1, 1);
    cuenta->addWidget(Label32, 2, 0, 1, 2);
    cuenta->addWidget(NotaQsl, 3, 0, 1, 2);
    medio->addWidget(SSFrame1);

    PanelEtiquetaUsuario = new QGroupBox(QStringLiteral("Etiqueta definida por el usuario"), this);
    PanelEtiquetaUsuario->setObjectName(QStringLiteral("PanelEtiquetaUsuario"));
    auto* usuario = new QGridLayout(PanelEtiquetaUsuario);
    Label36 = new QLabel(QStringLiteral("ETIQUETA"), PanelEtiquetaUsuario);
    NombreEtiqueta = new QLabel(QStringLiteral("Etiqueta"), PanelEtiquetaUsuario);
    NombreEtiqueta->setObjectName(QStringLiteral("NombreEtiqueta"));
    LabelFicheroBmp = new QLabel(QStringLiteral("Seleccione un Dibujo"), PanelEtiquetaUsuario);
    FicherosBmp = new QListWidget(PanelEtiquetaUsuario);
    FicherosBmp->setObjectName(QStringLiteral("FicherosBmp"));
    FicherosBmp->setMaximumHeight(70);
    Image11 = new QLabel(PanelEtiquetaUsuario);
    Image11->setObjectName(QStringLiteral("Image11"));
    Image11->setFixedSize(64, 48);
    Image11->setScaledContents(true);
    AbrirEtiqueta = ui::Boton("AbrirEtiqueta", QStringLiteral("&Seleccionar"), PanelEtiquetaUsuario);
    DisenarEtiqueta = ui::Boton(QStringLiteral("DiseñarEtiqueta"), QStringLiteral("Ir a &Diseño"), PanelEtiquetaUsuario);
    usuario->addWidget(Label36, 0, 0);
    usuario->addWidget(NombreEtiqueta, 0, 1, 1, 2);
    usuario->addWidget(LabelFicheroBmp, 1, 0, 1, 2);
    usuario->addWidget(FicherosBmp, 2, 0, 1, 2);
    usuario->addWidget(Image11, 2, 2);
    usuario->addWidget(AbrirEtiqueta, 3, 0);
    usuario->addWidget(DisenarEtiqueta, 3, 1);
    medio->addWidget(PanelEtiquetaUsuario);

    PanelAbrir = new QGroupBox(QStringLiteral("Seleccione una etiqueta"), this);
    PanelAbrir->setObjectName(QStringLiteral("PanelAbrir"));
    auto* abrir = new QGridLayout(PanelAbrir);
    ListaEtiquetas = new QListWidget(PanelAbrir);
    ListaEtiquetas->setObjectName(QStringLiteral("ListaEtiquetas"));
    AceptarEtiqueta = ui::Boton("AceptarEtiqueta", QStringLiteral("Aceptar"), PanelAbrir);
    CancelarEtiqueta = ui::Boton("CancelarEtiqueta", QStringLiteral("Cancelar"), PanelAbrir);
    abrir->addWidget(ListaEtiquetas, 0, 0, 1, 2);
    abrir->addWidget(AceptarEtiqueta, 1, 0);
    abrir->addWidget(CancelarEtiqueta, 1, 1);
    // The chooser stands next to the user label panel in the same row; one of the two is shown at
    // a time, swapped by AbrirEtiquetaClick and CierraSelector.
    PanelAbrir->hide();
    medio->addWidget(PanelAbrir);
    raiz->addLayout(medio);

    auto* abajo = new QHBoxLayout;
    Frame3D3 = new QGroupBox(QStringLiteral("AYUDA"), this);
    Frame3D3->setObjectName(QStringLiteral("Frame3D3"));
    auto* ayuda = new QVBoxLayout(Frame3D3);
    for (const char* texto :
         {"    Se recomienda utilizar las opciones del programa y no modificarlas, salvo la opción COMIENZO DE "
          "IMPRESION EN .., a no ser absolutamente necesario.",
          "     Con la opción COMIENZO DE LA IMPRESION EN ETIQUETA .... se puede aprovechar al máximo el pliego de "
          "etiquetas, ya que permite señalar en que etiqueta del pliego se comienza a imprimir ( Normalmante la 1ª "
          "no utilizada).",
          "     Muchas impresoras tiene márgenes superiores e inferiores fijos mayores de 0,1 cm. por lo que la "
          "impresión en  las etiquetas de la 1ª o última fila pueden resultar incompletas. Con las opciones "
          "IMPRIMIR EN PRIMERA O ULTIMA FILA se puede solucionar este problema."}) {
        auto* l = new QLabel(QString::fromUtf8(texto), Frame3D3);
        l->setWordWrap(true);
        ayuda->addWidget(l);
    }
    abajo->addWidget(Frame3D3, 1);
    Frame3D4 = new QGroupBox(this);
    Frame3D4->setObjectName(QStringLiteral("Frame3D4"));
    auto* botones = new QVBoxLayout(Frame3D4);
    Imprimir = ui::Boton("Imprimir", QStringLiteral("&Imprimir etiquetas almacenadas"), Frame3D4);
    Eliminar = ui::Boton("Eliminar", QStringLiteral("&Eliminar etiquetas almacenadas"), Frame3D4);
    Salir = ui::Boton("Salir", QStringLiteral("Cancelar"), Frame3D4);
    for (QPushButton* b : {Imprimir, Eliminar, Salir}) botones->addWidget(b);
    abajo->addWidget(Frame3D4);
    raiz->addLayout(abajo);

    auto* vista = new QHBoxLayout;
    auto* rejilla = new QGridLayout;
    marcoVista_ = new QWidget(this);
    marcoVista_->setObjectName(QStringLiteral("MarcoVista"));
    marcoVista_->setMinimumSize(820, 560);
    marcoVista_->setAutoFillBackground(true);
    marcoVista_->setBackgroundRole(QPalette::Dark);
    // The page label is a free child of the frame, in no layout. It can be larger than the frame,
    // which clips it, and MuevePresPagina scrolls it by moving it to negative positions.
    PresPagina = new QLabel(marcoVista_);
    PresPagina->setObjectName(QStringLiteral("PresPagina"));
    PresPagina->move(0, 0);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    rejilla->addWidget(marcoVista_, 0, 0);
    rejilla->addWidget(VScroll1, 0, 1);
    rejilla->addWidget(HScroll1, 1, 0);
    vista->addLayout(rejilla, 1);
    PanelSalidaPagina = new QGroupBox(this);
    PanelSalidaPagina->setObjectName(QStringLiteral("PanelSalidaPagina"));
    auto* paginas = new QGridLayout(PanelSalidaPagina);
    PrimeraPagina = ui::Boton("PrimeraPagina", QStringLiteral("|<<"), PanelSalidaPagina);
    MenosPagina = ui::Boton("MenosPagina", QStringLiteral("<"), PanelSalidaPagina);
    MasPagina = ui::Boton("MasPagina", QStringLiteral(">"), PanelSalidaPagina);
    UltimaPagina = ui::Boton("UltimaPagina", QStringLiteral(">>|"), PanelSalidaPagina);
    ImprimirPagina = ui::Boton("ImprimirPagina", QStringLiteral("Imprimir Página"), PanelSalidaPagina);
    ImprimirUsuario = ui::Boton("ImprimirUsuario", QStringLiteral("Imprimir Todo"), PanelSalidaPagina);
    CerrarPaginas = ui::Boton("CerrarPaginas", QStringLiteral("Cerrar"), PanelSalidaPagina);
    NumPagina = new QLabel(QStringLiteral("1"), PanelSalidaPagina);
    NumPagina->setObjectName(QStringLiteral("NumPagina"));
    TotalPaginas = new QLabel(QStringLiteral("0"), PanelSalidaPagina);
    TotalPaginas->setObjectName(QStringLiteral("TotalPaginas"));
    Imprimiendo = new QLabel(QStringLiteral("Imprimiendo"), PanelSalidaPagina);
    Imprimiendo->setObjectName(QStringLiteral("Imprimiendo"));
    Imprimiendo->hide();
    auto* cuentaPaginas = new QHBoxLayout;
    cuentaPaginas->addWidget(new QLabel(QStringLiteral("Página"), PanelSalidaPagina));
    cuentaPaginas->addWidget(NumPagina);
    cuentaPaginas->addWidget(new QLabel(QStringLiteral("de"), PanelSalidaPagina));
    cuentaPaginas->addWidget(TotalPaginas);
    paginas->addLayout(cuentaPaginas, 0, 0, 1, 4);
    paginas->addWidget(PrimeraPagina, 1, 0);
    paginas->addWidget(MenosPagina, 1, 1);
    paginas->addWidget(MasPagina, 1, 2);
    paginas->addWidget(UltimaPagina, 1, 3);
    paginas->addWidget(ImprimirPagina, 2, 0, 1, 4);
    paginas->addWidget(ImprimirUsuario, 3, 0, 1, 4);
    paginas->addWidget(CerrarPaginas, 4, 0, 1, 4);
    paginas->addWidget(Imprimiendo, 5, 0, 1, 4);
    paginas->setRowStretch(6, 1);
    vista->addWidget(PanelSalidaPagina);
    raiz->addLayout(vista);
    // The preview starts hidden. MuestraPanelesOpciones later shows these four widgets in place of
    // the option panels.
    for (QWidget* w : {static_cast<QWidget*>(marcoVista_), static_cast<QWidget*>(HScroll1),
                       static_cast<QWidget*>(VScroll1), static_cast<QWidget*>(PanelSalidaPagina)})
        w->hide();

    for (int n = 0; n < 11; ++n) PintaMarco(Shape[n], false);
    // Needs the panels and radio buttons built above, so these two calls stay after the
    // construction and before the signals are connected.
    ActivaPanelEtiquetaUsuario(false);
    AjustaPanelTipoEtiqueta();

    ui::Conecta(Imprimir, &QPushButton::clicked, this, &Imetiqsl::ImprimirClick);
    ui::Conecta(Eliminar, &QPushButton::clicked, this, &Imetiqsl::EliminarClick);
    ui::Conecta(Salir, &QPushButton::clicked, this, &Imetiqsl::SalirClick);
    ui::Conecta(AbrirEtiqueta, &QPushButton::clicked, this, &Imetiqsl::AbrirEtiquetaClick);
    ui::Conecta(AceptarEtiqueta, &QPushButton::clicked, this, &Imetiqsl::AceptarEtiquetaClick);
    ui::Conecta(CancelarEtiqueta, &QPushButton::clicked, this, &Imetiqsl::CierraSelector);
    ui::Conecta(DisenarEtiqueta, &QPushButton::clicked, this, &Imetiqsl::DisenarEtiquetaClick);
    ui::Conecta(FicherosBmp, &QListWidget::itemClicked, this, [this] { FicherosBmpClick(); });
    for (QPushButton* b : {PrimeraPagina, MenosPagina, MasPagina, UltimaPagina})
        ui::Conecta(b, &QPushButton::clicked, this, [this, b] { MuevePagina(b); });
    ui::Conecta(ImprimirPagina, &QPushButton::clicked, this, &Imetiqsl::ImprimirPaginaClick);
    ui::Conecta(ImprimirUsuario, &QPushButton::clicked, this, &Imetiqsl::ImprimirUsuarioClick);
    ui::Conecta(CerrarPaginas, &QPushButton::clicked, this, [this] { MuestraPanelesOpciones(true); });
    ui::Conecta(HScroll1, &QScrollBar::valueChanged, this, [this] { MuevePresPagina(); });
    ui::Conecta(VScroll1, &QScrollBar::valueChanged, this, [this] { MuevePresPagina(); });
    ui::Conecta(OrdenarQso, &QComboBox::currentIndexChanged, this,
            [this](int i) { OrdenQsos = ColumnaOrdenQsos(i); });
    // A change in an exclusive group emits toggled twice, once for the button switched off and
    // once for the one switched on. Acting only on the marked one handles each change once.
    for (QRadioButton* r : {UnQsoEtiqueta, VariosQsoEtiqueta, VariosQSOporQSL})
        ui::Conecta(r, &QRadioButton::toggled, this, [this, r](bool marcado) {
            if (marcado) TipoEtiquetaElegido(r);
        });
    OrdenarQso->setCurrentIndex(0);
    ui::PreparaFormulario(this);
}

Imetiqsl::~Imetiqsl() = default;

// Names the tables and the designer's key for the kind of label in use. Addresses are tested
// first, since the radio buttons are hidden for them. FamiliaActual makes the same tests in the
// same order, and the two must agree, or one family's design would be drawn with another's rules.
// The names are put into SQL text with arg, so they must stay fixed literals.
FamiliaDisenos Imetiqsl::Familia() const {
    if (tipo_ == TipoEtiquetas::Direcciones)
        return {QStringLiteral("EtiquetasDirec"), QStringLiteral("ControlEtiquetasDirec"), QStringLiteral("EtiqDirec")};
    if (VariosQsoEtiqueta->isChecked())
        return {QStringLiteral("EtiquetasVariosQso"), QStringLiteral("ControlEtiquetasVariosQso"),
                QStringLiteral("EtiqVQso")};
    if (VariosQSOporQSL->isChecked())
        return {QStringLiteral("QSLVariosQso"), QStringLiteral("ControlQSLVariosQSO"), QStringLiteral("EtiqQSLvQSO")};
    return {QStringLiteral("EtiquetasUsuario"), QStringLiteral("ControlEtiquetas"), QStringLiteral("Etiqueta")};
}

HojaEtiquetas Imetiqsl::Hoja() const {
    HojaEtiquetas h;
    h.filas = NumFilas->text().trimmed().toInt();
    // The columns come from the member and not from the NumCol caption, so whoever changes that
    // caption for a new sheet must set ColumnasFormato as well.
    h.columnas = ColumnasFormato;
    h.filaInicial = FilaInicial->text().trimmed().toInt();
    h.colInicial = ColInicial->text().trimmed().toInt();
    // Any text but an exact "NO" counts as yes.
    h.primeraFila = PrimeraFila->text() != QLatin1String("NO");
    h.ultimaFila = UltimaFila->text() != QLatin1String("NO");
    return h;
}

void Imetiqsl::showEvent(QShowEvent* e) try {
    QDialog::showEvent(e);
    if (PrimeraActivacion) {
        // Cleared before the call, so a later showing of the window does not load the settings
        // again over what the operator has changed.
        PrimeraActivacion = false;
        PrimeraActivacionVentana();
    }
    activateWindow();
    update();
} catch (...) {
    ui::InformaDelError();
}

void Imetiqsl::PrimeraActivacionVentana() {
    FicherosBmp->clear();
    // The first entry is blank and stands for no drawing. The names are relative to the current
    // directory, which FicherosBmpClick uses again to load the file.
    FicherosBmp->addItem(QString());
    FicherosBmp->addItems(QDir::current().entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::NoSort));
    FicherosBmp->setCurrentRow(0);
    FicherosBmpClick();

    ui::CursorEspera espera;
    const bool qsl = tipo_ == TipoEtiquetas::Qsl;
    // The same Control row keeps both sets of settings: NumFilas for QSL labels and NumFilasDir
    // for addresses, and so on with the other columns.
    const QString sufijo = qsl ? QString() : QStringLiteral("Dir");
    QVariant formato, columnas, primera, ultima;
    try {
        auto control = libro_->openRecordset(
            QStringLiteral("SELECT NumFilas%1, NumCol%1, PrimeraFila%1, UltimaFila%1 FROM Control").arg(sufijo),
            db::RecordsetType::Snapshot);
        if (!control->eof()) {
            // Despite the column's name, NumFilas holds the format number from 1 to 11 and not a
            // count of rows; SalirClick writes FormatoEtiqueta there.
            formato = control->value(0);
            columnas = control->value(1);
            primera = control->value(2);
            ultima = control->value(3);
        }
    } catch (const db::DbError&) {
        // A logbook without the settings starts from format 1.
    }
    Label16->setText(qsl ? QStringLiteral("Etiquetas QSL") : QStringLiteral("DIRECCIONES"));
    Label32->setVisible(qsl);
    NotaQsl->setVisible(qsl);
    if (!qsl) {
        for (QWidget* w : {static_cast<QWidget*>(UnQsoEtiqueta), static_cast<QWidget*>(VariosQsoEtiqueta),
                           static_cast<QWidget*>(VariosQSOporQSL), static_cast<QWidget*>(Label40),
                           static_cast<QWidget*>(OrdenarQso)})
            w->hide();
    }
    // No stored value means format 1, but a stored value outside 1 to 11 ends up as format 10 a
    // few lines below: 0 or 15 both give 10.
    FormatoEtiqueta = formato.isNull() || formato.toString().isEmpty() ? 1 : formato.toInt();
    NumCol->setText(columnas.isNull() ? QString() : columnas.toString());
    // The start position always begins at row 1 and column 1, whatever the last session stored.
    FilaInicial->setText(QStringLiteral("1"));
    ColInicial->setText(QStringLiteral("1"));
    if (!primera.isNull()) PrimeraFila->setText(primera.toString());
    if (!ultima.isNull()) UltimaFila->setText(ultima.toString());
    CuentaAlmacenadas();
    const int elegido = FormatoEtiqueta >= 1 && FormatoEtiqueta <= 11 ? FormatoEtiqueta : 10;
    // Comes after the stored captions are set, because the chosen format replaces the number of
    // columns. For format 11 the active design may replace the first and last row settings too.
    SeleccionaFormato(elegido);
    // Must follow SeleccionaFormato, which puts a fixed format back to one QSO per label. Checking
    // this button emits toggled, and that leads through TipoEtiquetaElegido to format 11.
    if (qsl && qslVariosQsoAlmacenadas_) VariosQSOporQSL->setChecked(true);
}

// Reads the number of stored labels for the mode in use. A failing count is treated as 0, so
// neither printing nor deleting is offered on a table that could not be read.
void Imetiqsl::CuentaAlmacenadas() {
    const QString tabla = tipo_ == TipoEtiquetas::Qsl ? QStringLiteral("DatosEtiquetasQsl") : QStringLiteral("DatosDirecciones");
    qint64 filas = 0;
    try {
        filas = libro_->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toLongLong();
    } catch (const db::DbError&) {
        filas = 0;
    }
    NumEtiquetas->setText(QString::number(filas));
    Imprimir->setEnabled(filas > 0);
    Eliminar->setEnabled(filas > 0);
}

// Makes a format current; formato must be between 1 and 11, as it indexes the shapes and, below
// 11, the table of sheets. Both branches call ShapeColorNegro first, since it clears every frame
// and may save the design being left.
void Imetiqsl::SeleccionaFormato(int formato) {
    if (formato == 11) {
        const bool yaElegido = DisenoUsuarioActivo;
        // A design that is already active is not read again, so sheet values changed in the boxes
        // are not overwritten before ShapeColorNegro saves them.
        if (!yaElegido) CargaDefinicionEtiqueta();
        ShapeColorNegro();
        PintaMarco(Shape[10], true);
        PintaRotulo(Label33, true);
        PintaRotulo(Label34, true);
        ActivaPanelEtiquetaUsuario(true);
        FormatoEtiqueta = 11;
        // Set last, because ShapeColorNegro has just cleared the flag.
        DisenoUsuarioActivo = true;
        return;
    }
    // Saving the old design reads the sheet boxes and, through Familia, the radio buttons. It must
    // therefore happen before the lines below change either of them.
    ShapeColorNegro();
    PintaMarco(Shape[formato - 1], true);
    {
        // With the signal blocked, the handler is called once by hand below. That also covers the
        // case where the button was already checked and toggled would not be emitted at all.
        const QSignalBlocker sinAviso(UnQsoEtiqueta);
        UnQsoEtiqueta->setChecked(true);
    }
    TipoEtiquetaElegido(UnQsoEtiqueta);
    const FormatoHoja& f = kFormatos[formato - 1];
    NumFilas->setText(QString::number(f.filas));
    FormatoEtiqueta = formato;
    // Kept equal to the caption set on the next line, as Hoja reads this member while the start
    // check reads the caption.
    ColumnasFormato = f.columnas;
    NumCol->setText(QString::number(f.columnas));
}

// Reacts to the kind of label chosen, either from the radio buttons or from SeleccionaFormato.
void Imetiqsl::TipoEtiquetaElegido(QRadioButton* opcion) {
    // A card of several QSOs is always a user design.
    if (opcion == VariosQSOporQSL) SeleccionaFormato(11);
    // Sorting applies only to several QSOs on one QSL label, so the list stays hidden for
    // addresses and for the other kinds.
    OrdenarQso->setVisible(opcion == VariosQsoEtiqueta && tipo_ == TipoEtiquetas::Qsl);
    AjustaPanelTipoEtiqueta();
    // The newly chosen family's active design.
    if (DisenoUsuarioActivo) CargaDefinicionEtiqueta();
}

// Does more than repaint: it also disables the user label panel, and if a user design was active
// it stores that design's sheet and ends its use. A caller that wants the design to stay active
// must set DisenoUsuarioActivo again afterwards.
void Imetiqsl::ShapeColorNegro() {
    for (QFrame* s : Shape) PintaMarco(s, false);
    PintaRotulo(Label33, false);
    PintaRotulo(Label34, false);
    ActivaPanelEtiquetaUsuario(false);
    if (DisenoUsuarioActivo) GuardaFormatoEtiquetaUsuario();
    DisenoUsuarioActivo = false;
}

// Shows the user label panel in any case and closes the chooser, so a change of format while
// choosing leaves the usual panel in place. The argument only decides whether the panel can be
// used.
void Imetiqsl::ActivaPanelEtiquetaUsuario(bool activo) {
    PanelEtiquetaUsuario->show();
    PanelAbrir->hide();
    PanelEtiquetaUsuario->setEnabled(activo);
    AbrirEtiqueta->setEnabled(activo);
    DisenarEtiqueta->setEnabled(activo);
}

void Imetiqsl::AjustaPanelTipoEtiqueta() {
    const bool tarjeta = VariosQSOporQSL->isChecked();
    const bool uno = UnQsoEtiqueta->isChecked();
    // With no kind checked there is nothing to adapt to, so the texts stay as they are.
    if (!tarjeta && !uno && !VariosQsoEtiqueta->isChecked()) return;
    // The two options to leave out the DME and the reference concern labels or cards with several
    // QSOs, so they are hidden for one QSO per label.
    NoImprimirDME->setVisible(!uno);
    NoImprimirReferencia->setVisible(!uno);
    PanelEtiquetaUsuario->setTitle(tarjeta ? QStringLiteral("QSL diseñada por el usuario")
                                           : QStringLiteral("Etiqueta definida por el usuario"));
    PanelAbrir->setTitle(tarjeta ? QStringLiteral("Seleccione una QSL") : QStringLiteral("Seleccione una ETIQUETA"));
    Label36->setText(tarjeta ? QStringLiteral("QSL") : QStringLiteral("ETIQUETA"));
}

// Writes the sheet boxes to the design's row and lets a DbError pass. SalirClick needs that, to
// give up its whole transaction; GuardaFormatoEtiquetaUsuario catches it and shows a message.
void Imetiqsl::EscribeFormatoEtiquetaUsuario() {
    libro_->execute(QStringLiteral("UPDATE [%1] SET Filas = ?, Columnas = ?, PrimeraFila = ?, UltimaFila = ? "
                                   "WHERE Etiqueta = ?")
                        .arg(Familia().cabecera),
                    {Entero(NumFilas->text()), Entero(NumCol->text()), PrimeraFila->text(), UltimaFila->text(),
                     NombreEtiqueta->text()});
}

void Imetiqsl::GuardaFormatoEtiquetaUsuario() {
    try {
        EscribeFormatoEtiquetaUsuario();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido guardar el formato de la etiqueta %1.").arg(NombreEtiqueta->text()) +
                       kCrLf + kCrLf + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
}

// Loads the family's active design in two steps: first its name, then the sheet stored under that
// name. With no active name, or a name without a row, the sheet boxes keep what they had. On a
// database error the name is cleared, and with an empty name PresentaPaginaEtiquetas draws
// nothing.
void Imetiqsl::CargaDefinicionEtiqueta() {
    const FamiliaDisenos f = Familia();
    try {
        const QString activa =
            libro_->scalar(QStringLiteral("SELECT EtiquetaActiva FROM [%1]").arg(f.activa)).toString();
        NombreEtiqueta->setText(activa);
        if (activa.isEmpty()) return;
        auto fila = libro_->openRecordset(
            QStringLiteral("SELECT Filas, Columnas, PrimeraFila, UltimaFila FROM [%1] WHERE Etiqueta = ?").arg(f.cabecera),
            db::RecordsetType::Snapshot, {activa});
        if (fila->eof()) return;
        NumFilas->setText(fila->text(0));
        NumCol->setText(fila->text(1));
        ColumnasFormato = fila->value(1).toInt();
        PrimeraFila->setText(fila->text(2));
        UltimaFila->setText(fila->text(3));
    } catch (const db::DbError&) {
        NombreEtiqueta->clear();
    }
}

void Imetiqsl::BloqueaDatosHoja(int modo) {
    bloqueados_ = modo != 0;
    for (QWidget* w : {static_cast<QWidget*>(NumFilas), static_cast<QWidget*>(NumCol),
                       static_cast<QWidget*>(FilaInicial), static_cast<QWidget*>(ColInicial),
                       static_cast<QWidget*>(PrimeraFila), static_cast<QWidget*>(UltimaFila)})
        w->setEnabled(!bloqueados_);
}

// Checks and tidies the start row when the box loses the focus; false sends the focus back to it.
// A blank counts as 0, and 0 becomes 1.
bool Imetiqsl::CompruebaFilaInicial() {
    QString texto = FilaInicial->text();
    if (texto.trimmed().isEmpty()) texto = QStringLiteral("0");
    if (!comun::VerificaNumero(texto)) return false;
    double valor = 0;
    if (!Numero(texto, valor)) return false;
    if (valor == 0) {
        valor = 1;
        PrimeraFila->setText(QStringLiteral("SI"));
    }
    // The rounded number is written back before the limit is tested, so the operator sees the
    // value that is being judged: "2,5" becomes 2.
    FilaInicial->setText(QString::number(qint64(valor)));
    if (valor > Limite(NumFilas) || valor < -32768) {
        ui::msgBox(QStringLiteral("Inicio de impresion en fila inicial mayor que el número de Filas "),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("VERIFICAR"), this);
        return false;
    }
    // Starting in row 1 means printing in the first row, so the other box is set to "SI".
    // Otherwise ImprimirClick would refuse the pair.
    if (valor == 1) PrimeraFila->setText(QStringLiteral("SI"));
    // Back to the normal background, after the highlight given when the box got the focus.
    Fondo(FilaInicial, ColorPaleta(15));
    return true;
}

// The same steps as for the start row, against the number of columns. It has no link to the first
// row box, which depends on the row alone.
bool Imetiqsl::CompruebaColInicial() {
    QString texto = ColInicial->text();
    if (texto.trimmed().isEmpty()) texto = QStringLiteral("0");
    if (!comun::VerificaNumero(texto)) return false;
    double valor = 0;
    if (!Numero(texto, valor)) return false;
    if (valor == 0) valor = 1;
    ColInicial->setText(QString::number(qint64(valor)));
    if (valor > Limite(NumCol) || valor < -32768) {
        ui::msgBox(QStringLiteral("El inicio de impresión en columna es mayor que el número de columnas "),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("VERIFICAR"), this);
        return false;
    }
    Fondo(ColInicial, ColorPaleta(15));
    return true;
}

// The comparison is exact and in capitals. Typed letters arrive as capitals through eventFilter,
// so typing "si" passes.
bool Imetiqsl::CompruebaSiNo(QLineEdit* caja) {
    if (caja->text() == QLatin1String("SI") || caja->text() == QLatin1String("NO")) {
        Fondo(caja, ColorPaleta(15));
        return true;
    }
    ui::msgBox(QStringLiteral("Solo se admite 'SI' o 'NO'"), ui::Buttons::Ok, ui::Icon::None, QString(), this);
    return false;
}

// Handles all watched widgets: clicks on the format pictures, the note's colour, and the focus,
// mouse and keys of the four sheet boxes. Returning true ends the event here, and everything else
// goes on to QDialog.
bool Imetiqsl::eventFilter(QObject* objeto, QEvent* evento) try {
    if (evento->type() == QEvent::MouseButtonPress) {
        for (int n = 0; n < 10; ++n)
            if (objeto == Image[n]) {
                SeleccionaFormato(n + 1);
                return true;
            }
        if (objeto == Picture1 || objeto == Label33 || objeto == Label34) {
            // The captions choose one QSO a label first; the picture keeps the kind chosen.
            if (objeto != Picture1) UnQsoEtiqueta->setChecked(true);
            SeleccionaFormato(11);
            return true;
        }
    }
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) && objeto == NotaQsl)
        Fondo(NotaQsl, evento->type() == QEvent::FocusIn ? QColor(192, 255, 255) : ColorPaleta(15));
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja || (caja != FilaInicial && caja != ColInicial && caja != PrimeraFila && caja != UltimaFila))
        return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
        case QEvent::FocusIn:
            Fondo(caja, ColorPaleta(14));
            break;
        case QEvent::FocusOut: {
            // The message box of a failed check takes the focus and can cause another FocusOut, so
            // comprobando_ stops a check within a check. A popup such as the context menu does not
            // count as leaving the box.
            if (comprobando_ || static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason) break;
            comprobando_ = true;
            bool bien = true;
            if (caja == FilaInicial) bien = CompruebaFilaInicial();
            else if (caja == ColInicial) bien = CompruebaColInicial();
            else bien = CompruebaSiNo(caja);
            comprobando_ = false;
            // The focus is still moving while FocusOut is handled, so giving it back waits for the
            // next turn of the event loop. With the box as context object, the call is dropped if
            // the box no longer exists.
            if (!bien) QTimer::singleShot(0, caja, [caja] { caja->setFocus(Qt::OtherFocusReason); });
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (caja == PrimeraFila || caja == UltimaFila) {
                const bool si = caja->text() == QLatin1String("SI");
                caja->setText(si ? QStringLiteral("NO") : QStringLiteral("SI"));
                // Turning the first row off while the start is in row 1 would make ImprimirClick
                // refuse, so the start moves to row 2. A start at row 2 or later is left alone.
                if (caja == PrimeraFila && si && FilaInicial->text().trimmed().toInt() < 2)
                    FilaInicial->setText(QStringLiteral("2"));
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // Enter walks through the four boxes in a circle. It must be consumed here, or QDialog
            // could take it as a click on its default button.
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                QLineEdit* siguiente = caja == FilaInicial ? ColInicial
                                       : caja == ColInicial ? PrimeraFila
                                       : caja == PrimeraFila ? UltimaFila
                                                             : FilaInicial;
                siguiente->setFocus(Qt::TabFocusReason);
                return true;
            }
            const QString texto = tecla->text();
            // Only a key that gives a lower case letter is replaced. insert also overwrites a
            // selection, as normal typing does; digits, signs and capitals go to the box
            // untouched.
            if (!texto.isEmpty() && texto.at(0).isLetter() && texto != texto.toUpper()) {
                caja->insert(texto.toUpper());
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    // After an error the event counts as handled, so the box does not process it a second time.
    return true;
}

void Imetiqsl::keyPressEvent(QKeyEvent* e) try {
    if (ui::PulsaBotonDeTecla(e, {{Qt::Key_F12, Imprimir}, {Qt::Key_Escape, Salir}})) return;
    // Escape normally clicks Salir, which stores the settings. When the button did not take the
    // key, it ends here, because QDialog would call reject and leave without storing anything.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
} catch (...) {
    ui::InformaDelError();
}

// The close button of the title bar also arrives here, as QDialog turns a close into reject. The
// window then ends with the settings as they were in the database.
void Imetiqsl::reject() try {
    // Only Salir stores the sheet settings; a page being built keeps the window.
    if (!recorriendo_) done(QDialog::Rejected);
} catch (...) {
    ui::InformaDelError();
}

// Checks the start position against the sheet, then takes one of two ways: a user design opens the
// preview at page 1, and a fixed format is printed straight away from its template. The focus
// returns to the start row after any refusal.
void Imetiqsl::ImprimirClick() {
    auto rechaza = [&](const QString& texto, const QString& titulo) {
        ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo, this);
        FilaInicial->setFocus(Qt::OtherFocusReason);
    };
    const int fila = FilaInicial->text().trimmed().toInt();
    const int columna = ColInicial->text().trimmed().toInt();
    const QString errorFila = QStringLiteral("ERROR EN FILA DE IMPRESIÓN");
    if (PrimeraFila->text() == QLatin1String("NO") && fila == 1)
        return rechaza(QStringLiteral("Ha optado por 'NO imprimir en primera fila'"), errorFila);
    // With 8 rows and the last one switched off, a start in row 8 is refused and one in row 7
    // passes.
    if (UltimaFila->text() == QLatin1String("NO") && fila >= NumFilas->text().trimmed().toInt())
        return rechaza(QStringLiteral("Ha optado por 'NO imprimir en última fila'"), errorFila);
    // The format may have changed since the start was typed.
    if (fila > Limite(NumFilas))
        return rechaza(QStringLiteral("Inicio de impresion en fila inicial mayor que el número de Filas "),
                       QStringLiteral("VERIFICAR"));
    if (columna > Limite(NumCol))
        return rechaza(QStringLiteral("El inicio de impresión en columna es mayor que el número de columnas "),
                       QStringLiteral("VERIFICAR"));

    // Building pages lets events through, so the sheet data and these buttons are disabled to keep
    // a second run from starting or the sheet from changing in the middle.
    BloqueaDatosHoja(1);
    for (QPushButton* b : {Eliminar, Salir, Imprimir}) b->setEnabled(false);
    try {
        ui::CursorEspera espera;
        if (DisenoUsuarioActivo) {
            libro_->execute(tipo_ == TipoEtiquetas::Qsl ? QStringLiteral("DELETE FROM ListadoEtiquetasQsl")
                                                        : QStringLiteral("DELETE FROM ListadoDirecciones"));
            FilasEtiquetas datos = AbreDatosEtiquetas();
            TotalPaginas->setText(QStringLiteral("0"));
            HabilitaBotonesPagina(false);
            NumPagina->setText(QStringLiteral("1"));
            // Goes in as 1 and comes back as the number of pages. If the design cannot be loaded
            // it stays 1.
            int contador = 1;
            PresentaPaginaEtiquetas(datos, contador, 1);
            TotalPaginas->setText(QString::number(contador));
            // Comes after both page captions are set, because it compares them to decide which
            // buttons are usable.
            PonBotonesPagina();
        } else {
            OpcionesListado opciones{tipo_, tipo_ == TipoEtiquetas::Qsl && VariosQsoEtiqueta->isChecked(),
                                     NotaQsl->text()};
            // The start position and the excluded rows reach the fixed formats through Hoja here.
            // The template's name depends only on the mode, the format and whether a label holds
            // several QSOs.
            PreparaListadoEtiquetas(*libro_, Hoja(), opciones, OrdenQsos);
            ImprimeListadoEtiquetas(libro_, NombrePlantillaEtiquetas(tipo_, FormatoEtiqueta, opciones.variosQso),
                                    SalidaPdf, this);
        }
    } catch (const report::ReportError& e) {
        ui::msgBox(QStringLiteral("No se han podido imprimir las etiquetas.") + kCrLf + kCrLf + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se han podido imprimir las etiquetas.") + kCrLf + kCrLf + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    // Both errors are caught above, so a failed print also ends with the sheet and the buttons
    // usable again.
    BloqueaDatosHoja(0);
    for (QPushButton* b : {Eliminar, Salir, Imprimir}) b->setEnabled(true);
}

void Imetiqsl::EliminarClick() {
    if (ui::msgBox(QStringLiteral("¿De verdad quiere ELIMINAR las etiquetas almacenadas?") + kCrLf + kCrLf,
                   ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("¿Eliminar ALMACENADAS?"),
                   this) != ui::Answer::Yes)
        return;
    const bool qsl = tipo_ == TipoEtiquetas::Qsl;
    try {
        // The printing list and the stored labels are deleted under one transaction, with the
        // commit after both. On an error the count is read again, as the stored rows decide which
        // buttons make sense.
        db::Transaction t(*libro_);
        libro_->execute(qsl ? QStringLiteral("DELETE FROM ListadoEtiquetasQsl") : QStringLiteral("DELETE FROM ListadoDirecciones"));
        libro_->execute(qsl ? QStringLiteral("DELETE FROM DatosEtiquetasQsl") : QStringLiteral("DELETE FROM DatosDirecciones"));
        t.commit();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se han podido eliminar las etiquetas almacenadas.") + kCrLf + kCrLf +
                       e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        CuentaAlmacenadas();
        return;
    }
    Eliminar->setEnabled(false);
    Imprimir->setEnabled(false);
    Salir->setEnabled(true);
    NumEtiquetas->setText(QStringLiteral("0"));
}

// Stores the sheet settings and closes, although the button's caption reads "Cancelar". If storing
// fails, the window stays open with its values.
void Imetiqsl::SalirClick() {
    const QString sufijo = tipo_ == TipoEtiquetas::Qsl ? QString() : QStringLiteral("Dir");
    // The design's sheet and the mode's settings are stored together or not at all.
    try {
        db::Transaction t(*libro_);
        if (DisenoUsuarioActivo) EscribeFormatoEtiquetaUsuario();
        // Control is treated as a table of one row, and the smallest rowid picks it. NumFilas
        // receives the format number, as the first showing expects. The yes and no texts are cut
        // to two letters, and a number that Entero cannot read is passed as an invalid QVariant.
        libro_->execute(QStringLiteral("UPDATE Control SET NumFilas%1 = ?, NumCol%1 = ?, FilaInicial%1 = ?, "
                                       "ColInicial%1 = ?, PrimeraFila%1 = ?, UltimaFila%1 = ? "
                                       "WHERE rowid = (SELECT MIN(rowid) FROM Control)")
                            .arg(sufijo),
                        {FormatoEtiqueta, Entero(NumCol->text()), Entero(FilaInicial->text()),
                         Entero(ColInicial->text()), PrimeraFila->text().left(2), UltimaFila->text().left(2)});
        t.commit();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se han podido guardar los datos de la hoja de etiquetas; no se ha guardado "
                                  "nada.") +
                       kCrLf + kCrLf + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    done(QDialog::Accepted);
}

void Imetiqsl::AbrirEtiquetaClick() {
    ListaEtiquetas->clear();
    try {
        auto filas = libro_->openRecordset(QStringLiteral("SELECT Etiqueta FROM [%1] ORDER BY rowid").arg(Familia().cabecera),
                                           db::RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) ListaEtiquetas->addItem(filas->text(0));
    } catch (const db::DbError&) {
        ListaEtiquetas->clear();
    }
    // The design in use is preselected, or the first one when its name is not in the list. With an
    // empty list there is no current row, and Aceptar is disabled.
    const auto iguales = ListaEtiquetas->findItems(NombreEtiqueta->text(), Qt::MatchExactly);
    ListaEtiquetas->setCurrentRow(iguales.isEmpty() ? 0 : ListaEtiquetas->row(iguales.first()));
    AceptarEtiqueta->setEnabled(ListaEtiquetas->count() > 0);
    PanelEtiquetaUsuario->hide();
    PanelAbrir->show();
    // The rest of the options is disabled so that the format cannot change while a design is being
    // chosen. Every widget in this list must also be in the list of CierraSelector, which enables
    // them again.
    for (QWidget* w : {static_cast<QWidget*>(Frame3D1), static_cast<QWidget*>(Frame3D2),
                       static_cast<QWidget*>(Frame3D3), static_cast<QWidget*>(Frame3D4),
                       static_cast<QWidget*>(NotaQsl)})
        w->setEnabled(false);
    ListaEtiquetas->setFocus();
}

// Loads the chosen design's sheet and records it as the family's active one, so
// CargaDefinicionEtiqueta finds it next time.
void Imetiqsl::AceptarEtiquetaClick() {
    if (!ListaEtiquetas->currentItem()) return;
    const QString nombre = ListaEtiquetas->currentItem()->text();
    const FamiliaDisenos f = Familia();
    NombreEtiqueta->setText(nombre);
    try {
        auto fila = libro_->openRecordset(
            QStringLiteral("SELECT Filas, Columnas, PrimeraFila, UltimaFila FROM [%1] WHERE Etiqueta = ?").arg(f.cabecera),
            db::RecordsetType::Snapshot, {nombre});
        if (!fila->eof()) {
            NumFilas->setText(fila->text(0));
            NumCol->setText(fila->text(1));
            ColumnasFormato = fila->value(1).toInt();
            PrimeraFila->setText(fila->text(2));
            UltimaFila->setText(fila->text(3));
        }
        db::Transaction t(*libro_);
        // The table of the active design holds one value and the UPDATE has no WHERE. When it
        // changes no row the table is still empty, and the INSERT creates the first one.
        if (libro_->executeRows(QStringLiteral("UPDATE [%1] SET EtiquetaActiva = ?").arg(f.activa), {nombre}) == 0)
            libro_->executeRows(QStringLiteral("INSERT INTO [%1] (EtiquetaActiva) VALUES (?)").arg(f.activa), {nombre});
        t.commit();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido elegir la etiqueta %1.").arg(nombre) + kCrLf + kCrLf + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    CierraSelector();
}

void Imetiqsl::CierraSelector() {
    PanelEtiquetaUsuario->show();
    PanelAbrir->hide();
    for (QWidget* w : {static_cast<QWidget*>(Frame3D1), static_cast<QWidget*>(Frame3D2),
                       static_cast<QWidget*>(Frame3D3), static_cast<QWidget*>(Frame3D4),
                       static_cast<QWidget*>(NotaQsl)})
        w->setEnabled(true);
}

void Imetiqsl::DisenarEtiquetaClick() {
    const FamiliaDisenos f = Familia();
    if (AbreDisenador())
        AbreDisenador()(f.disenador, this);
    else
        ui::msgBox(QStringLiteral("El diseño de etiquetas todavía no está disponible en esta versión."),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Información"), this);
    // The designer may have changed the sheet or the active design, so both are read again from
    // the tables.
    CargaDefinicionEtiqueta();
}

// Loads the chosen drawing, or none for the blank entry. DibujoCargado says that a file was chosen
// and not that it could be read: after a failed load Image11 stays empty, which is why Entorno
// tests the pixmap as well.
void Imetiqsl::FicherosBmpClick() {
    Image11->clear();
    const QListWidgetItem* elegido = FicherosBmp->currentItem();
    if (!elegido || elegido->text().isEmpty()) {
        DibujoCargado = false;
    } else {
        QPixmap dibujo;
        if (dibujo.load(QDir::current().filePath(elegido->text()))) Image11->setPixmap(dibujo);
        DibujoCargado = true;
    }
    AbrirEtiqueta->setFocus();
}

FamiliaEtiqueta Imetiqsl::FamiliaActual() const {
    if (tipo_ == TipoEtiquetas::Direcciones) return FamiliaEtiqueta::Direcciones;
    if (VariosQsoEtiqueta->isChecked()) return FamiliaEtiqueta::VariosQso;
    if (VariosQSOporQSL->isChecked()) return FamiliaEtiqueta::QslVariosQso;
    return FamiliaEtiqueta::UnQso;
}

// Reads the stored rows afresh for each preview or print, so labels deleted in between are gone
// and the sort order chosen last applies.
FilasEtiquetas Imetiqsl::AbreDatosEtiquetas() {
    return LeeFilasEtiquetas(*libro_, tipo_ == TipoEtiquetas::Direcciones, OrdenQsos);
}

// Gathers what the drawing needs besides the rows and the design. The hook runs first, so the
// window's own note and options win over anything it sets. vista is true for the preview and false
// for the printed output.
EntornoEtiqueta Imetiqsl::Entorno(bool vista) const {
    EntornoEtiqueta e;
    if (EstacionPropia()) EstacionPropia()(e);
    e.nota = NotaQsl->text();
    if (DibujoCargado && !Image11->pixmap().isNull()) e.dibujo = Image11->pixmap().toImage();
    e.vista = vista;
    e.sinReferencia = NoImprimirReferencia->isChecked();
    e.sinDme = NoImprimirDME->isChecked();
    return e;
}

bool Imetiqsl::CargaPropiedadesEtiqueta(const QString& nombre) {
    const FamiliaEtiqueta familia = FamiliaActual();
    // The qsl:: is needed, as the member of the same name hides the free function. It fills
    // Cargado, which the callers then use for the paper size and the drawing.
    if (!qsl::CargaPropiedadesEtiqueta(*libro_, familia, nombre, Cargado)) {
        ui::msgBox(QStringLiteral("No se encuentra el diseño de etiqueta %1.").arg(nombre), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
    // This function answers with a message when the design cannot serve the family, and an empty
    // text means it can be used.
    const QString sinLineas = DisenoSinLineasQso(familia, Cargado, nombre);
    if (sinLineas.isEmpty()) return true;
    ui::msgBox(sinLineas, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    return false;
}

void Imetiqsl::HabilitaBotonesPagina(bool activos) {
    for (QPushButton* b :
         {PrimeraPagina, MenosPagina, MasPagina, UltimaPagina, ImprimirPagina, ImprimirUsuario, CerrarPaginas})
        b->setEnabled(activos);
}

// Swaps the options and the preview, so exactly one group shows. PanelAbrir is in neither list.
void Imetiqsl::MuestraPanelesOpciones(bool opciones) {
    for (QWidget* w : {static_cast<QWidget*>(Frame3D1), static_cast<QWidget*>(Frame3D2),
                       static_cast<QWidget*>(SSFrame1), static_cast<QWidget*>(Frame3D3),
                       static_cast<QWidget*>(Frame3D4), static_cast<QWidget*>(PanelEtiquetaUsuario)})
        w->setVisible(opciones);
    for (QWidget* w : {static_cast<QWidget*>(HScroll1), static_cast<QWidget*>(VScroll1),
                       static_cast<QWidget*>(PanelSalidaPagina), static_cast<QWidget*>(marcoVista_)})
        w->setVisible(!opciones);
    // The preview and the options take the same place: fit the window to what shows.
    layout()->activate();
    adjustSize();
    ui::CentraFormulario(this);
}

// Enables everything and then takes back what leads nowhere: no step back from page 1 and no step
// on from the last page. It compares the captions as they stand, so both must be up to date.
void Imetiqsl::PonBotonesPagina() {
    HabilitaBotonesPagina(true);
    MenosPagina->setEnabled(NumPagina->text().toInt() > 1);
    MasPagina->setEnabled(NumPagina->text() != TotalPaginas->text());
}

void Imetiqsl::MuevePresPagina() {
    // The scroll bars count in twips, 1440 to the inch. At 96 dpi a value of 1500 moves the page
    // 100 pixels, to the left or up, hence the minus sign.
    const double pixeles = PresPagina->logicalDpiX() / 1440.0;
    PresPagina->move(-qRound(HScroll1->value() * pixeles), -qRound(VScroll1->value() * pixeles));
}

// Draws page pedida into the preview and returns the number of pages in contador. On an empty name
// or a design that cannot be used it returns early, and contador keeps the caller's value.
void Imetiqsl::PresentaPaginaEtiquetas(FilasEtiquetas& datos, int& contador, int pedida) {
    const QString nombre = NombreEtiqueta->text();
    if (nombre.isEmpty()) return;
    if (!CargaPropiedadesEtiqueta(nombre)) return;
    CerrarPaginas->setEnabled(false);
    ImprimirUsuario->setEnabled(false);
    Imprimiendo->hide();
    const double dpi = PresPagina->logicalDpiX();
    auto pagina = report::SuperficieEtiquetas::Vista(Cargado.AnchoHojaTwips, Cargado.AltoHojaTwips, dpi);
    PresPagina->move(0, 0);
    for (QScrollBar* barra : {HScroll1, VScroll1}) {
        const int maximo =
            qRound(barra == HScroll1 ? double(Cargado.AnchoHojaTwips) : double(Cargado.AltoHojaTwips));
        // Without the blocker, resetting the value would call MuevePresPagina through
        // valueChanged.
        const QSignalBlocker quieta(barra);
        barra->setRange(0, qMax(0, maximo));
        // For a sheet 11906 twips wide the page step is 1191 and the single step 60. The lower
        // limit of 1 keeps the bars moving on a very small sheet.
        barra->setPageStep(qMax(1, qRound(maximo / 10.0)));
        barra->setSingleStep(qMax(1, qRound(maximo / 200.0)));
        barra->setValue(0);
        barra->setEnabled(false);
    }
    // The blank sheet is shown first and the events are processed, so the operator sees the
    // preview open before the drawing begins.
    PresPagina->setPixmap(QPixmap::fromImage(pagina->Imagen()));
    PresPagina->resize(pagina->Imagen().size());
    MuestraPanelesOpciones(false);
    QCoreApplication::processEvents();
    // While this is set, reject does nothing: the callback below processes events during the
    // drawing, and one of them may be a request to close.
    recorriendo_ = true;
    const EntornoEtiqueta entorno = Entorno(true);
    contador = DibujaPaginasEtiquetas(FamiliaActual(), Cargado, Hoja(), datos, pedida, *pagina, entorno, [&] {
        QCoreApplication::processEvents();
    });
    recorriendo_ = false;
    if (contador > 1) TotalPaginas->setText(QString::number(contador));
    // The surface is finished before its image is taken for the label and kept in imagenPagina_.
    pagina->Fin();
    imagenPagina_ = pagina->Imagen();
    PresPagina->setPixmap(QPixmap::fromImage(imagenPagina_));
    // Only QSL rows get their page numbers stored. If that fails the preview still stays on
    // screen, since the page itself has been drawn.
    if (tipo_ == TipoEtiquetas::Qsl) {
        try {
            GrabaEstampasEtiquetas(*libro_, datos);
        } catch (const db::DbError& e) {
            ui::msgBox(QStringLiteral("No se han podido guardar los números de página de las etiquetas; ninguna "
                                      "etiqueta ha cambiado.") +
                           kCrLf + kCrLf + e.message(),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        }
    }
    CerrarPaginas->setEnabled(true);
    ImprimirUsuario->setEnabled(true);
    HScroll1->setEnabled(true);
    VScroll1->setEnabled(true);
}

// Prints page pedida, or all pages when it is 0, to the printer or to the PDF named in SalidaPdf.
// After a single QSL page it offers to delete the labels on it.
void Imetiqsl::ImprimePaginaEtiquetas(FilasEtiquetas& datos, int pedida) {
    if (!CargaPropiedadesEtiqueta(NombreEtiqueta->text())) return;
    auto abre = [&] {
        return SalidaPdf.isEmpty()
                   ? report::SuperficieEtiquetas::Impresora(Cargado.AnchoHojaTwips, Cargado.AltoHojaTwips, this)
                   : report::SuperficieEtiquetas::Pdf(SalidaPdf, Cargado.AnchoHojaTwips, Cargado.AltoHojaTwips);
    };
    auto reintenta = [this] {
        return ui::msgBox(QStringLiteral("La impresora no existe, está inoperable o falta papel"),
                          ui::Buttons::RetryCancel, ui::Icon::Critical, QStringLiteral("Error en impresora"),
                          this) == ui::Answer::Retry;
    };
    // An empty result means that no output could be opened. The loop asks again until one opens,
    // the operator gives up, or the print dialog was cancelled.
    auto destino = abre();
    while (!destino) {
        // The operator cancelled the printer or the file: nothing to retry.
        if (report::printCancelled() || !reintenta()) return;
        destino = abre();
    }
    // The same question serves for failures after the job has begun.
    destino->AlFallar = reintenta;
    // A blank line in Arial 8 at the corner opens the job.
    destino->NombreFuente(QStringLiteral("Arial"));
    destino->TamanoFuente(QStringLiteral("8"));
    destino->Negrita(false);
    destino->Cursiva(false);
    destino->Posicion(0, 0);
    destino->Escribe(QStringLiteral("    "));
    recorriendo_ = true;
    DibujaPaginasEtiquetas(FamiliaActual(), Cargado, Hoja(), datos, pedida, *destino, Entorno(false));
    recorriendo_ = false;
    // The job must be finished before it is asked whether it was cancelled.
    destino->Fin();
    // A cancelled job printed the page only in part, if at all: nothing to delete.
    if (destino->Cancelada()) return;
    // Deleting is offered only for a single page out of several. Address labels, a full print and
    // a run with one page end here.
    if (tipo_ != TipoEtiquetas::Qsl || pedida == 0 || TotalPaginas->text() == QLatin1String("1")) return;
    const QString dos = kCrLf + kCrLf;
    if (ui::msgBox(QStringLiteral("Esta página ya ha sido impresa ¿Desea eliminarla?") + dos +
                       QStringLiteral("Aunque elimine esta página, ya impresa, el resto de páginas permanecen "
                                      "activas.") +
                       dos +
                       QStringLiteral("Una vez eliminada, si necesita volver a imprimir deberá crear y almacenar el "
                                      "lote de QSL de la página eliminada.") +
                       dos + QStringLiteral("¿Desea eliminarla?.") + dos,
                   ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("Escoja una opción"), this) != ui::Answer::Yes)
        return;
    // Exactly the rows this run put on the printed page, whatever their stamps say.
    try {
        db::Transaction t(*libro_);
        for (int k = 0; k < datos.Cuenta(); ++k)
            if (datos.Colocada(k) == pedida)
                libro_->execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl WHERE rowid = ?"), {datos.Clave(k)});
        t.commit();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido eliminar la página; no se ha eliminado ninguna etiqueta.") +
                       kCrLf + kCrLf + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    CuentaAlmacenadas();
    TotalPaginas->setText(QString::number(TotalPaginas->text().toInt() - 1));
    // A way to reach page 1 through the normal path: from 2, one step back gives 1 and builds the
    // preview again. With 1 in the caption MuevePagina would return at once, leaving the deleted
    // page on screen. The total is also set again from the new count there.
    NumPagina->setText(QStringLiteral("2"));
    MuevePagina(MenosPagina);
}

// Works out the new page number and builds the preview again from the database. The two guards
// only disable the button when there is no page in that direction.
void Imetiqsl::MuevePagina(QPushButton* boton) {
    const int actual = NumPagina->text().toInt();
    if (boton == MasPagina && NumPagina->text() == TotalPaginas->text()) {
        MasPagina->setEnabled(false);
        return;
    }
    if (boton == MenosPagina && actual <= 1) {
        MenosPagina->setEnabled(false);
        return;
    }
    HabilitaBotonesPagina(false);
    NumPagina->setText(boton == PrimeraPagina  ? QStringLiteral("1")
                       : boton == UltimaPagina ? TotalPaginas->text()
                       : boton == MasPagina    ? QString::number(actual + 1)
                                               : QString::number(actual - 1));
    try {
        // The list table is emptied before each new pass over the stored rows, just as
        // ImprimirClick does before the first page.
        libro_->execute(tipo_ == TipoEtiquetas::Qsl ? QStringLiteral("DELETE FROM ListadoEtiquetasQsl")
                                                    : QStringLiteral("DELETE FROM ListadoDirecciones"));
        FilasEtiquetas datos = AbreDatosEtiquetas();
        int contador = 1;
        PresentaPaginaEtiquetas(datos, contador, NumPagina->text().toInt());
        TotalPaginas->setText(QString::number(contador));
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se han podido leer las etiquetas almacenadas.") + kCrLf + kCrLf + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    // Needed after a failure too, as all page buttons were disabled above.
    PonBotonesPagina();
    HScroll1->setValue(0);
    VScroll1->setValue(0);
}

// Runs a print from the preview: pedida is a page number, or 0 for all. The rows are read again,
// because those used for the preview were local to the function that showed it.
void Imetiqsl::ImprimeDesdeVista(int pedida) {
    Imprimiendo->show();
    // repaint draws the notice at once. The print keeps the event loop busy, so show alone might
    // not be seen until it is over.
    Imprimiendo->repaint();
    try {
        FilasEtiquetas datos = AbreDatosEtiquetas();
        ImprimePaginaEtiquetas(datos, pedida);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se han podido imprimir las etiquetas.") + kCrLf + kCrLf + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    Imprimiendo->hide();
    PonBotonesPagina();
}

void Imetiqsl::ImprimirPaginaClick() { ImprimeDesdeVista(NumPagina->text().toInt()); }

void Imetiqsl::ImprimirUsuarioClick() {
    for (QWidget* w : {static_cast<QWidget*>(HScroll1), static_cast<QWidget*>(VScroll1),
                       static_cast<QWidget*>(MenosPagina), static_cast<QWidget*>(MasPagina),
                       static_cast<QWidget*>(CerrarPaginas), static_cast<QWidget*>(ImprimirUsuario)})
        w->setEnabled(false);
    ImprimeDesdeVista(0);
    // ImprimeDesdeVista ends with PonBotonesPagina, which restores the buttons but not the scroll
    // bars, so these are enabled here.
    HScroll1->setEnabled(true);
    VScroll1->setEnabled(true);
}

void AbreImetiqsl(std::shared_ptr<db::Database> libro, TipoEtiquetas tipo, bool qslVariosQsoAlmacenadas,
                  QWidget* parent, const QString& salidaPdf) {
    Imetiqsl ventana(std::move(libro), tipo, qslVariosQsoAlmacenadas, parent);
    // Set before exec, because every print started from the window looks at it. An empty path
    // means the printer. The window lives on the stack and is gone when exec returns.
    ventana.SalidaPdf = salidaPdf;
    ventana.exec();
}

}  // namespace bv::qsl
