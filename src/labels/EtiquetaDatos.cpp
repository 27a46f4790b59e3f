/*
 * Drives a modal dialog in which the user lays out address labels or several-QSO labels on a drawn
 * sheet and keeps the designs in database tables. The kind given to the constructor picks the
 * tables, captions and samples. Row i of the data panel, item i on the drawn label and entry i of
 * the style arrays belong together, and ElementoSeleccionado says which one the commands act on.
 * Clicks, drags and font choices change that state; the storage methods turn it into rows and
 * back. Defaults are set before a design is loaded, and EtiquetaModificada is cleared after the
 * sizes are checked.
 */
#include "labels/EtiquetaDatos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "labels/Disenador.h"
#include "platform/db/Database.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qsl/Paleta.h"
#include "qsl/TarjetasQsl.h"

namespace bv::labels {

using namespace disenador;

namespace {

// Forwards to the public formatter of the Etiqueta window, so both designers write positions in
// the same form.
QString TextoPosicion(double twips) {
    return Etiqueta::TextoPosicion(twips);
}

// An index into the size list, not a size in points. InicializaElementos gives it to the items,
// and CargaEtiqueta falls back on it when the stored index is null or outside 0 to 10.
constexpr int kTamanoPorDefecto = 5;  // "9" points
// Longest item text that is stored. A QSO line is longer: its digit and the 68 characters of
// kLineaQso make 69, so saving drops the last 14. That is why CargaEtiqueta puts the full sample
// back for items 1 to 5 instead of showing the stored text.
constexpr int kLargoTextoItem = 55;

// The tables of one kind of label: header rows with the dimensions, item rows by index, and the
// name of the design in use. These names are pasted into the SQL because a table name cannot be a
// bound parameter, so they must stay fixed constants; design names and texts are bound.
struct Tablas {
    const char* cabecera;
    const char* items;
    const char* activo;
};
const Tablas kTablasDirec{"EtiquetasDirec", "PropiedadesEtiquetasDirec", "ControlEtiquetasDirec"};
const Tablas kTablasVQso{"EtiquetasVariosQso", "PropiedadesEtiquetasVariosQso", "ControlEtiquetasVariosQso"};

// Two groups of five: construye puts 0 to 4 in the left column and 5 to 9, the sender's data, in
// the right one. The index is stored as Indice, so moving an entry would change the meaning of
// saved designs.
const char* const kFilasDirec[] = {"Nombre",       "Dirección",     " Población",   "Provincia",
                                   "País",         "MI Nombre",     "Mi Dirección", "Mi  Población",
                                   "Mi Provincia", "Mi País"};
// Sample texts under the same index as kFilasDirec. The padding widens the box that adjustSize
// gives the item, and the help page tells the user that this box marks roughly the space needed in
// print.
const char* const kMuestrasDirec[] = {"OperadorXXXXXXXXXXXXXXXXXXXXXXX",
                                      "Dirección-Apartado PostalXXXXXXXXXX",
                                      "Código Postal-PoblaciónXXXXXXXXXXXXXXXXXXXXXXXXX",
                                      "ProvinciaXXXXXXXXXXX",
                                      "PaísXXXXXXXXXXXXXXXX",
                                      "Mi NombreXXXXXXXXXXXXXXXXXXXXXX",
                                      "Mi Dirección-Apartado PostalXXXXXXX",
                                      "Mi Código Postal-PoblaciónXXXXXXXXXXXXXXXXXXXXXX",
                                      "Mi ProvinciaXXXXXXXX",
                                      "Mi PaísXXXXXXXXXXXXX"};
const char* const kLineaQso = "-Date:XX-XX-XX UTC:hh:mm RST:599 MHZ:XXXX SSB-Ref: XXXXXX-DME: XXXXX";

// Default millimetres, in the order shared by kCamposDimension, cajas_ and the column lists in
// CreaEtiqueta and GrabaEtiqueta; they must change together. A 210 mm sheet takes three labels of
// 70 mm across, and the 288.2 mm below the 8.8 mm top margin take eleven of 25.4 mm.
const std::array<float, 8> kDimensiones{210.0f, 297.0f, 70.0f, 25.4f, 8.8f, 0.0f, 0.0f, 0.0f};
// These serve twice: as object names of the boxes and as the column names that CargaEtiqueta reads
// from the header row. Renaming one here alone would break loading.
const char* const kCamposDimension[] = {"AnchoHoja",      "AltoHoja",       "AnchoEtiqueta",   "AltoEtiqueta",
                                        "MargenSuperior", "MargenInferior", "MargenIzquierdo", "MargenDerecho"};
// The position encodes the style: 1 for bold, 2 for italic, 3 for both. MuestraFuenteEnListas
// builds it and eligeLista takes it apart, so the order is fixed.
const QStringList kTipos{QStringLiteral("Normal"), QStringLiteral("Negrita"), QStringLiteral("Cursiva"),
                         QStringLiteral("Negrita Cursiva")};

const Tablas& TablasDe(EtiquetaDatos::Juego j) {
    return j == EtiquetaDatos::Juego::Direcciones ? kTablasDirec : kTablasVQso;
}

QPushButton* Boton(const char* nombre, const QString& texto, QWidget* padre, int left, int top, int ancho = 1200,
                   int alto = 375) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);  // Enter is the window's own
    Coloca(b, left, top, ancho, alto);
    return b;
}

// A line edit paints its inside with the Base role and fills it by itself. Other widgets use the
// Window role and, as children, would let the parent's background through without
// autoFillBackground.
void PonFondo(QWidget* w, const QColor& color) {
    const bool caja = qobject_cast<QLineEdit*>(w) != nullptr;
    QPalette p = w->palette();
    p.setColor(caja ? QPalette::Base : QPalette::Window, color);
    w->setAutoFillBackground(!caja);
    w->setPalette(p);
}

// Fits a position into a signed 16-bit number: 40000 twips becomes 32767, about 577.9 mm. The
// callers truncate first, so the rounding has nothing left to change there: 1133.9 is stored as
// 1133.
int EnRango16(double valor) {
    return int(std::clamp<double>(std::nearbyint(valor), -32768, 32767));
}

}  // namespace

// The order matters. The controls must exist before the lists are filled, the font list must be
// filled before InicializaElementos looks up Arial, and the defaults must stand before
// CargaEtiquetaActiva overwrites them with what is stored. ActivaBotones comes later because it
// reads the name of the loaded design.
EtiquetaDatos::EtiquetaDatos(const QString& baseLibro, Juego juego, ProveedorFuentes fuentes, QWidget* parent)
    : QDialog(parent), juego_(juego) {
    setObjectName(juego == Juego::Direcciones ? QStringLiteral("EtiqDirec") : QStringLiteral("EtiqVQso"));
    setWindowTitle(juego == Juego::Direcciones ? QStringLiteral("Etiquetas direcciones")
                                               : QStringLiteral("Etiquetas Varios Qso"));
    setModal(true);
    construye();
    ui::PreparaFormulario(this);
    Picture2->move(0, 0);
    cargaListasFuentes(FuentesOfrecidas(fuentes));
    InicializaElementos();
    InicializaDimensiones();
    base_ = db::Database::open(baseLibro);
    CargaEtiquetaActiva();
    ActivaBotones(true);
    CalculaFilasColumnas();
    VerificaDimensiones();
    // VerificaDimensiones raises this flag whenever it accepts the sizes, so it is cleared last;
    // otherwise closing an untouched window would ask whether to save.
    EtiquetaModificada = false;
}

EtiquetaDatos::~EtiquetaDatos() {
    sueltaBase();
}

// Runs from PulsaCerrar and again from the destructor; the reset at the end turns the second call
// into a no-op. The error is swallowed because an exception leaving a destructor would end the
// program.
void EtiquetaDatos::sueltaBase() {
    if (!base_) return;
    try {
        base_->close();
    } catch (...) {
        // Nothing of the window's is left to protect when it goes.
    }
    base_.reset();
}

// Ten address data, or seven lines: To Radio at 0, the QSO lines at 1 to 5 and the note at 6. The
// loops over items and the index check in CargaEtiqueta rest on this bound, so the style arrays
// must hold at least as many entries.
int EtiquetaDatos::NumeroElementos() const {
    return juego_ == Juego::Direcciones ? 10 : 7;
}

// The index must lie between 0 and NumeroElementos() - 1, since kFilasDirec is read without a
// check. For several QSOs, i = 3 gives "QSO 3+ Referencia enviada + DME". The accented captions go
// through fromUtf8; read as Latin-1, each accented letter would become two characters.
QString EtiquetaDatos::TituloElemento(int i) const {
    if (juego_ == Juego::Direcciones) return QString::fromUtf8(kFilasDirec[i]);
    if (i == 0) return QStringLiteral("To Radio");
    if (i == 6) return QStringLiteral("Nota");
    return QStringLiteral("QSO %1+ Referencia enviada + DME").arg(i);
}

// What the item's box shows on the drawn label, as a stand for the data to be printed. For several
// QSOs the digit goes in front of the common line, so i = 3 starts with "3-Date:".
QString EtiquetaDatos::MuestraElemento(int i) const {
    if (juego_ == Juego::Direcciones) return QString::fromUtf8(kMuestrasDirec[i]);
    if (i == 0) return QString::fromUtf8("To Radio: XX#XXX Vía: XX#XXX");
    if (i == 6) return QStringLiteral("NotaXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    return QString::number(i) + QLatin1String(kLineaQso);
}

// --- the window ---

void EtiquetaDatos::construye() {
    resize(12060 / kTwipsPorPixelBase, 9060 / kTwipsPorPixelBase);
    // Height of the band that shows the sheet. The horizontal scroll bar, 255 high, hangs right
    // under it and the panels begin 300 below, at abajo, so changing this value shifts the whole
    // lower half.
    const int arribaBarra = juego_ == Juego::Direcciones ? 3210 : 3180;

    Banda = new QWidget(this);
    Banda->setObjectName(QStringLiteral("Banda"));
    Coloca(Banda, 0, 0, 11790, arribaBarra);
    PonFondo(Banda, QColor(128, 128, 128));
    Picture2 = new QWidget(Banda);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    PonFondo(Picture2, QColor(Qt::white));
    // The label is a child of the sheet, and the sheet a child of Banda. Moving the sheet
    // therefore carries the label and its items along, and Banda clips what reaches beyond it.
    Picture1 = new QWidget(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    PonFondo(Picture1, QColor(255, 255, 192));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    Coloca(HScroll1, 0, arribaBarra, 11775, 255);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    Coloca(VScroll1, 11790, 0, 255, arribaBarra);
    PreparaBarras(this, Picture2, HScroll1, VScroll1);

    const int abajo = arribaBarra + 300;
    PanelFunciones = new QGroupBox(this);
    PanelFunciones->setObjectName(QStringLiteral("PanelFunciones"));
    Coloca(PanelFunciones, 60, abajo, 4000, 2800);
    NombreEtiqueta = Rotulo(QString(), PanelFunciones, 120, 220, 3760, 420);
    NombreEtiqueta->setWordWrap(true);
    NombreEtiqueta->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    NombreEtiqueta->setObjectName(QStringLiteral("NombreEtiqueta"));
    Rotulo(QStringLiteral("X ="), PanelFunciones, 120, 680, 400, 330);
    PosX = new QLineEdit(PanelFunciones);
    PosX->setObjectName(QStringLiteral("PosX"));
    PosX->setReadOnly(true);
    Coloca(PosX, 520, 680, 900, 330);
    Rotulo(QStringLiteral("mm."), PanelFunciones, 1450, 680, 450, 330);
    Rotulo(QStringLiteral("Y ="), PanelFunciones, 2000, 680, 400, 330);
    PosY = new QLineEdit(PanelFunciones);
    PosY->setObjectName(QStringLiteral("PosY"));
    PosY->setReadOnly(true);
    Coloca(PosY, 2400, 680, 900, 330);
    Rotulo(QStringLiteral("mm."), PanelFunciones, 3330, 680, 450, 330);
    EditarFuente = Boton("EditarFuente", QStringLiteral("&Editar Fuente"), PanelFunciones, 120, 1130, 1800);
    Insertar = Boton("Insertar", QStringLiteral("&Insertar"), PanelFunciones, 2040, 1130, 1800);
    // This later placing is the one that stands. With a height of 1600 the panel ends just above
    // PanelFunciones2, which starts at abajo + 1650.
    Coloca(PanelFunciones, 60, abajo, 4000, 1600);
    PanelFunciones2 = new QGroupBox(this);
    PanelFunciones2->setObjectName(QStringLiteral("PanelFunciones2"));
    Coloca(PanelFunciones2, 60, abajo + 1650, 4000, 1650);
    Abrir = Boton("Abrir", QStringLiteral("&Abrir"), PanelFunciones2, 120, 150, 1800);
    Guardar = Boton("Guardar", QStringLiteral("&Guardar"), PanelFunciones2, 2040, 150, 1800);
    GuardarComo = Boton("GuardarComo", QStringLiteral("Guardar &Como.."), PanelFunciones2, 120, 650, 1800);
    Borrar = Boton("Borrar", QStringLiteral("&Borrar"), PanelFunciones2, 2040, 650, 1800);
    Ayuda = Boton("Ayuda", QStringLiteral("Ayuda &?"), PanelFunciones2, 120, 1150, 1800);
    Cerrar = Boton("Cerrar", QStringLiteral("&Salir"), PanelFunciones2, 2040, 1150, 1800);
    ui::Conecta(Insertar, &QPushButton::clicked, this, &EtiquetaDatos::PulsaInsertar);
    ui::Conecta(EditarFuente, &QPushButton::clicked, this, &EtiquetaDatos::PulsaEditarFuente);
    ui::Conecta(Abrir, &QPushButton::clicked, this, &EtiquetaDatos::PulsaAbrir);
    ui::Conecta(Guardar, &QPushButton::clicked, this, &EtiquetaDatos::PulsaGuardar);
    ui::Conecta(GuardarComo, &QPushButton::clicked, this, &EtiquetaDatos::PulsaGuardarComo);
    ui::Conecta(Borrar, &QPushButton::clicked, this, &EtiquetaDatos::PulsaBorrar);
    ui::Conecta(Cerrar, &QPushButton::clicked, this, &EtiquetaDatos::PulsaCerrar);
    ui::Conecta(Ayuda, &QPushButton::clicked, this, &EtiquetaDatos::PulsaAyuda);

    const int n = NumeroElementos();
    PanelDatos = new QGroupBox(juego_ == Juego::Direcciones
                                   ? QStringLiteral("Datos de Etiqueta de Direcciones")
                                   : QStringLiteral("Lineas en Etiqueta de varios QSO"),
                               this);
    PanelDatos->setObjectName(QStringLiteral("PanelDatos"));
    Coloca(PanelDatos, 4150, abajo, 3700, 3400);
    if (juego_ == Juego::Direcciones) {
        Rotulo(QStringLiteral("Dato de Direcciones para"), PanelDatos, 90, 250, 1750, 450)->setWordWrap(true);
        Rotulo(QStringLiteral("Dato de Remite para"), PanelDatos, 1900, 250, 1750, 450)->setWordWrap(true);
    } else {
        Rotulo(QString::fromUtf8("Línea para"), PanelDatos, 90, 250, 3500, 300);
    }
    // The row in the panel and the box on the label get the same index. For addresses the second
    // five go to the right column: i = 7 gives fila 2, so left is 1900 and top is 750 + 2 * 390 =
    // 1530.
    for (int i = 0; i < n; ++i) {
        const bool segunda = juego_ == Juego::Direcciones && i >= 5;
        const int fila = segunda ? i - 5 : i;
        auto* r = Rotulo(TituloElemento(i), PanelDatos, segunda ? 1900 : 90, 750 + fila * 390,
                         juego_ == Juego::Direcciones ? 1750 : 3500, 330);
        PonFondo(r, palette().color(QPalette::Window));
        // A QLabel has no click signal for this, so eventFilter turns mouse events on the row into
        // PulsaFila and DobleClickFila.
        r->installEventFilter(this);
        Datos.add(i, r);
        // As a child of Picture1 it is placed from the label's corner. Its own hidden state is the
        // record of whether the item belongs to the design; saving reads it from there, so nothing
        // should hide or show it for other reasons.
        auto* t = new QLabel(Picture1);
        t->setFrameShape(QFrame::Box);
        t->installEventFilter(this);
        t->hide();
        TextoDatos.add(i, t);
    }

    PanelDimensiones = new QGroupBox(this);
    PanelDimensiones->setObjectName(QStringLiteral("PanelDimensiones"));
    Coloca(PanelDimensiones, 7950, abajo, 4000, 5500);
    Filas = Rotulo(QStringLiteral("11 Filas"), PanelDimensiones, 90, 150, 2000, 300);
    Filas->setObjectName(QStringLiteral("Filas"));
    PonColores(Filas, QColor(0, 255, 0), QColor(Qt::black));
    QFont negrita = Filas->font();
    negrita.setBold(true);
    Filas->setFont(negrita);
    EstaSeguro = Rotulo(QString::fromUtf8("¿ Está seguro ?"), PanelDimensiones, 2200, 150, 1600, 300);
    EstaSeguro->setObjectName(QStringLiteral("EstaSeguro"));
    PonColores(EstaSeguro, QColor(255, 0, 0), QColor(Qt::black));
    EstaSeguro->setFont(negrita);
    EstaSeguro->adjustSize();
    EstaSeguro->hide();
    // Makes the box for dimension i and files it in cajas_[i], which ties it to its name and its
    // default. The limit of five characters matches the left(5) used when saving, and a QLineEdit
    // applies it to text set by the program too.
    auto caja = [this](int i, int left, int top) {
        auto* c = new QLineEdit(PanelDimensiones);
        c->setObjectName(QLatin1String(kCamposDimension[i]));
        c->setMaxLength(5);
        Coloca(c, left, top, 700, 330);
        c->installEventFilter(this);
        cajas_[std::size_t(i)] = c;
        return c;
    };
    Rotulo(QStringLiteral("Ancho"), PanelDimensiones, 1300, 500, 700, 300);
    Rotulo(QStringLiteral("Alto"), PanelDimensiones, 2300, 500, 700, 300);
    Rotulo(QStringLiteral("Hoja de"), PanelDimensiones, 90, 800, 1200, 330);
    AnchoHoja = caja(0, 1300, 800);
    Rotulo(QStringLiteral("X"), PanelDimensiones, 2050, 800, 200, 330);
    AltoHoja = caja(1, 2300, 800);
    Rotulo(QStringLiteral("mm."), PanelDimensiones, 3050, 800, 450, 330);
    Rotulo(QStringLiteral("Etiqueta de"), PanelDimensiones, 90, 1250, 1200, 330);
    AnchoEtiqueta = caja(2, 1300, 1250);
    Rotulo(QStringLiteral("X"), PanelDimensiones, 2050, 1250, 200, 330);
    AltoEtiqueta = caja(3, 2300, 1250);
    Rotulo(QStringLiteral("mm."), PanelDimensiones, 3050, 1250, 450, 330);
    const char* const margenes[] = {"Margen superior", "Margen inferior", "Margen Izquierdo", "Margen derecho"};
    for (int i = 0; i < 4; ++i) {
        Rotulo(QLatin1String(margenes[i]), PanelDimensiones, 90, 1750 + i * 420, 1700, 330);
        // The margins take indices 4 to 7 in the order of the captions above; the named pointers
        // are then picked out of cajas_.
        caja(4 + i, 1850, 1750 + i * 420);
        Rotulo(QStringLiteral("mm."), PanelDimensiones, 2600, 1750 + i * 420, 450, 330);
    }
    MargenSuperior = cajas_[4];
    MargenInferior = cajas_[5];
    MargenIzquierdo = cajas_[6];
    MargenDerecho = cajas_[7];
    // Built after the loop because it is handed the finished cajas_. In the second callback the
    // count goes first: CalculaFilasColumnas rewrites the boxes in normal form, and
    // VerificaDimensiones then reads that text to draw the sheet.
    camposDimension_ = std::make_unique<disenador::CamposDimension>(
        cajas_, [this](QLineEdit* c) { return VerificarNumerico(c); },
        [this] {
            CalculaFilasColumnas();
            VerificaDimensiones();
        });
    if (juego_ == Juego::VariosQso) {
        NotaReferencias = Rotulo(
            QString::fromUtf8(
                "En este diseño se incluye por defecto el imprimir la referencia y/o el DME enviado, si el "
                "tamaño de la etiqueta es pequeño estos datos puede salir incompletos o truncados, en este caso "
                "debe utilizar una etiqueta mayor, o bien, cuando vaya a imprimir las etiquetas, seleccionar la "
                "opción de NO imprimir referencias y/o NO imprimir DME."),
            PanelDimensiones, 90, 3450, 3820, 2000);
        NotaReferencias->setObjectName(QStringLiteral("NotaReferencias"));
        NotaReferencias->setWordWrap(true);
        NotaReferencias->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }

    PanelFuentes = new QGroupBox(QStringLiteral("Seleccione una fuente y sus tipos"), this);
    PanelFuentes->setObjectName(QStringLiteral("PanelFuentes"));
    // Takes the place of PanelDatos, which PulsaEditarFuente hides before showing it. In the same
    // way PanelNovale, PanelAbrir and PanelGuardarComo stand where PanelDimensiones does, so
    // showing one of them goes with hiding the dimensions.
    Coloca(PanelFuentes, 4150, abajo, 3700, 5400);
    FuentePara = Rotulo(QStringLiteral("Fuente para "), PanelFuentes, 90, 250, 3500, 330);
    FuentePara->setObjectName(QStringLiteral("FuentePara"));
    auto lista = [this](const char* nombre, const QString& rotulo, int top) {
        Rotulo(rotulo, PanelFuentes, 90, top, 3500, 300);
        auto* l = new QComboBox(PanelFuentes);
        l->setObjectName(QLatin1String(nombre));
        Coloca(l, 90, top + 300, 3500, 360);
        // The signal fires for changes made by the program as well as by the user; AjustandoFuente
        // tells them apart. The lists stay empty until construye has returned, so eligeLista finds
        // AceptarFuente already created.
        ui::Conecta(l, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, l] { eligeLista(l); });
        return l;
    };
    ListaFuentes = lista("ListaFuentes", QStringLiteral("Seleccione una fuente"), 650);
    ListaTipo = lista("ListaTipo", QStringLiteral("Tipo de letra"), 1450);
    ListaTamano = lista("ListaTamaño", QString::fromUtf8("Tamaño"), 2250);
    ListaColor = lista("ListaColor", QStringLiteral("Color"), 3050);
    AceptarFuente = Boton("AceptarFuente", QStringLiteral("&Aceptar"), PanelFuentes, 1250, 4100);
    ui::Conecta(AceptarFuente, &QPushButton::clicked, this, &EtiquetaDatos::PulsaAceptarFuente);
    PanelFuentes->setEnabled(false);
    PanelFuentes->hide();
    PanelNovale = new QWidget(this);
    PanelNovale->setObjectName(QStringLiteral("PanelNovale"));
    Coloca(PanelNovale, 7950, abajo, 4000, 5400);
    PanelNovale->hide();

    PanelAbrir = new QGroupBox(QStringLiteral("Seleccione una etiqueta"), this);
    PanelAbrir->setObjectName(QStringLiteral("PanelAbrir"));
    Coloca(PanelAbrir, 7950, abajo, 4000, 5400);
    ListaEtiquetas = new QListWidget(PanelAbrir);
    ListaEtiquetas->setObjectName(QStringLiteral("ListaEtiquetas"));
    Coloca(ListaEtiquetas, 90, 300, 3820, 4300);
    AceptarEtiqueta = Boton("AceptarEtiqueta", QStringLiteral("Aceptar"), PanelAbrir, 300, 4800);
    CancelarEtiqueta = Boton("CancelarEtiqueta", QStringLiteral("Cancelar"), PanelAbrir, 2400, 4800);
    ui::Conecta(AceptarEtiqueta, &QPushButton::clicked, this, &EtiquetaDatos::PulsaAceptarEtiqueta);
    ui::Conecta(CancelarEtiqueta, &QPushButton::clicked, this, &EtiquetaDatos::PulsaCancelarEtiqueta);
    // A double click on a name accepts it, subject to the state of the button, which PulsaAbrir
    // sets according to whether the list has entries.
    ui::Conecta(ListaEtiquetas, &QListWidget::itemDoubleClicked, this, [this] {
        if (AceptarEtiqueta->isEnabled()) PulsaAceptarEtiqueta();
    });
    PanelAbrir->hide();

    PanelGuardarComo = new QGroupBox(QStringLiteral("Introduzca un nombre para la etiqueta"), this);
    PanelGuardarComo->setObjectName(QStringLiteral("PanelGuardarComo"));
    Coloca(PanelGuardarComo, 7950, abajo, 4000, 1600);
    NombreGuardarComo = new QLineEdit(PanelGuardarComo);
    NombreGuardarComo->setObjectName(QStringLiteral("NombreGuardarComo"));
    NombreGuardarComo->setMaxLength(48);
    Coloca(NombreGuardarComo, 90, 350, 3820, 360);
    AceptarGuardarComo = Boton("AceptarGuardarComo", QStringLiteral("Aceptar"), PanelGuardarComo, 300, 900);
    CancelarGuardarComo = Boton("CancelarGuardarComo", QStringLiteral("Cancelar"), PanelGuardarComo, 2400, 900);
    ui::Conecta(AceptarGuardarComo, &QPushButton::clicked, this, &EtiquetaDatos::PulsaAceptarGuardarComo);
    ui::Conecta(CancelarGuardarComo, &QPushButton::clicked, this, &EtiquetaDatos::PulsaCancelarGuardarComo);
    PanelGuardarComo->hide();
    construyeAyuda();

    ArrastreRaton::Avisos avisos;
    // State 0 starts a drag, unless one is already running. Other states are just remembered in
    // FaseArrastre, which decides in sueltaEnElemento whether the item may move.
    avisos.sobreElemento = [this](QLabel* bajo, int estado, QPointF t) {
        if (estado == 0 && Arrastrando != 1) return empiezaArrastre(TextoDatos.indexOf(bajo), t);
        if (estado != 0) FaseArrastre = estado;
    };
    // Only the readout follows the pointer; the item keeps its stored position until the drop.
    avisos.sobreLienzo = [this](QPointF t) {
        if (arrastrado_ < 0) return;
        PosX->setText(TextoPosicion(float(LeftTwips(arrastrado_) + (float(t.x()) - AgarreX))));
        PosY->setText(TextoPosicion(float(TopTwips(arrastrado_) + (float(t.y()) - float(AgarreY)))));
    };
    // The item moves as far as the pointer did. Gripped 100 twips in from its left edge at 567,
    // AgarreX is 667; dropped at 1234 it lands on 567 + (1234 - 667) = 1134 twips, which is 20 mm.
    // The index is copied because devuelveArrastrado clears arrastrado_.
    avisos.sueltaEnLienzo = [this](QPointF t) {
        // No bound: the item may stick out of the label.
        const int i = arrastrado_;
        PonPosicion(i, float(LeftTwips(i) + (float(t.x()) - AgarreX)), float(TopTwips(i) + (float(t.y()) - float(AgarreY))));
        devuelveArrastrado();
    };
    // Here the drop point is measured from the corner of the item under the pointer, so that
    // item's position is added to get a point on the label. The dragged item moves only if the
    // last phase was 2; otherwise it gets its text and frame back where it stood.
    avisos.sueltaEnElemento = [this](QLabel* bajo, QPointF t) {
        const int i = arrastrado_;
        const int fase = FaseArrastre;
        const int k = TextoDatos.indexOf(bajo);
        const double x = LeftTwips(k) + t.x(), y = TopTwips(k) + t.y();
        devuelveArrastrado();
        if (fase == 2) PonPosicion(i, float(LeftTwips(i) + (x - AgarreX)), float(TopTwips(i) + (y - AgarreY)));
    };
    // A drop outside the label sets no position, so the item reappears at its old place.
    avisos.sueltaFuera = [this] { devuelveArrastrado(); };
    // The function given here tells the controller which widgets are items: those registered in
    // TextoDatos, and null for the rest. Until this object exists, eventFilter has to cope with a
    // null arrastre_, since the rows and boxes above already send their events there.
    arrastre_ = std::make_unique<ArrastreRaton>(
        this, Picture1,
        [this](QWidget* w) { return TextoDatos.indexOf(qobject_cast<QLabel*>(w)) >= 0 ? static_cast<QLabel*>(w) : nullptr; },
        std::move(avisos));
}

void EtiquetaDatos::construyeAyuda() {
    PanelAyuda = new QGroupBox(this);
    PanelAyuda->setObjectName(QStringLiteral("PanelAyuda"));
    // A fixed rectangle, as large as the window is while it is being built; no layout resizes it
    // afterwards.
    PanelAyuda->setGeometry(0, 0, width(), height());
    PanelAyuda->setAutoFillBackground(true);  // the page covers the band of the sheet
    auto* marco = new QVBoxLayout(PanelAyuda);
    auto* desplazable = new QScrollArea(PanelAyuda);
    desplazable->setWidgetResizable(true);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it
    // and its labels.
    auto* pagina = new QWidget;
    auto* textos = new QVBoxLayout(pagina);
    // One name for each of the twelve texts that TextosAyuda can return. A text added there needs
    // a name here, or the index below runs past the end.
    const char* const nombres[] = {"Label40", "Mensaje", "Label15", "Label16", "Label37", "Label38",
                                   "Label39", "Label41", "Label42", "Label43", "Label2",  "Label44"};
    const QStringList texto = TextosAyuda();
    for (int i = 0; i < texto.size(); ++i) {
        auto* l = new QLabel(texto[i], pagina);
        l->setObjectName(QLatin1String(nombres[i]));
        l->setWordWrap(true);
        // Texts 0 and 7 are the headings for labels and for envelopes. The several-QSO window has
        // texts 0 to 6, so there just the first heading appears.
        const bool titulo = i == 0 || i == 7;
        if (titulo) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            PonColores(l, QColor(0, 0, 255), palette().color(QPalette::Window));
        } else {
            l->setFrameShape(QFrame::Box);
            PonColores(l, QColor(Qt::black), QColor(192, 192, 192));
        }
        textos->addWidget(l);
        ayuda_ << l;
    }
    textos->addStretch();
    desplazable->setWidget(pagina);
    marco->addWidget(desplazable);
    AceptarAyuda = new QPushButton(QStringLiteral("Salir"), PanelAyuda);
    AceptarAyuda->setObjectName(QStringLiteral("AceptarAyuda"));
    AceptarAyuda->setAutoDefault(false);
    marco->addWidget(AceptarAyuda, 0, Qt::AlignRight);
    ui::Conecta(AceptarAyuda, &QPushButton::clicked, this, &EtiquetaDatos::PulsaAceptarAyuda);
    PanelAyuda->hide();
}

QStringList EtiquetaDatos::TextosAyuda() const {
    static const char* const textos[] = {
        "Para imprimir sobre ETIQUETAS",
        ".- En primer lugar se deben configurar las dimensiones de la hoja soporte y de la etiqueta asi como los "
        "márgenes. Las dimensiones se darán en MILÍMETROS.",
        ".- En la pantalla se mostrará un etiqueta virtual sobre la que se insertarán los datos de la dirección del "
        "corresponsal o, en su caso, nuestro remite. Para ello se seleccionará un dato de la dirección (o del "
        "remite) haciendo Click con el ratón sobre la fila correspondiente y se pulsará INSERTAR. En la etiqueta "
        "virtual aparecerá un recuadro para señalar la posición del dato de la dirección (o dato del remite), "
        "'pinchándolo' con el puntero del ratón se podrá arrastrar y soltar, dentro de los límites de la etiqueta "
        "virtual, en la posición que se desee. De la misma forma se irán colocando el resto de los elementos que "
        "queramos que aparezcan en la etiqueta. Si se quiere suprimir un elemento basta con seleccionarlo y pulsar "
        "ELIMINAR.",
        ".- También se puede INSERTAR un elemento en la etiqueta haciendo DOBLE CLICK en su fila correspondiente. "
        "Si el elemento ya está insertado, haciendo DOBLE CLICK se ELIMINARÁ.",
        ".- Se pueden cambiar el TIPO DE LETRA, TAMAÑO o COLOR de los elementos insertados en la etiqueta, para ello "
        "hay que seleccionar un elemento y pulsar EDITAR FUENTE. Desde la pantalla de EDICIÓN también se pueden "
        "cambiar el tipo de letra, tamaño o color de otros elementos simplemente haciendo Click, en la etiqueta "
        "virtual, sobre el elemento para seleccionarlo. En la pantalla de EDICIÓN se mostrará el elemento "
        "seleccionado resaltado en color verde.",
        ".- Para configurar una NUEVA ETIQUETA, se modificará una de las existentes y se pulsará GUARDAR COMO... "
        "dándola el nombre que queramos. La etiqueta original no cambiará y se creará una nueva etiqueta con el "
        "nombre que hayamos elegido.",
        ".- El recuadro de los elementos insertados marcan aproximádamente el espacio necesario para la impresión y "
        "conviene respetarlo y no sobreescribir unos elementos con otros.",
        "Para imprimir en SOBRES de correo",
        "Las normas anteriores son válidas para configurar una impresión en SOBRES de correo con las siguientes "
        "particularidades:",
        ".- Las dimensiones de la HOJA SOPORTE se harán coincidir con las del SOBRE. Las dimensiones de la ETIQUETA "
        "también se harán coincidir con las del SOBRE. Los datos de la DIRECCIÓN se insertarán cerca del centro del "
        "sobre desplazados un poco a la derecha. Los datos de REMITE, si se desea, se insertarán próximos al ángulo "
        "superior izquierdo.",
        ".- Se adjunta 2 ejemplos, uno para ETIQUETAS y otro para SOBRES que el usuario podrá modificar según sus "
        "necesidades.",
        ".- En el momento de imprimir, en la pantalla de selección de formatos de etiqueta, hay que configurar con "
        "'SI' imprimir en PRIMERA y ÚLTIMA FILA. EL NÚMERO DE FILAS y el NÚMERO DE COLUMNAS se configararán a 1, si "
        "el programa no lo hace automáticamente."};
    QStringList r;
    // Seven texts stop right before the part on envelopes, which begins at index 7. A text added
    // to the first part shifts both this cut and the heading index in construyeAyuda.
    const int n = juego_ == Juego::Direcciones ? 12 : 7;
    for (int i = 0; i < n; ++i) r << QString::fromUtf8(textos[i]);
    return r;
}

// Replaces the editing widgets with the help page. PulsaAceptarAyuda must show the same widgets
// that are hidden here, so the two lists change together.
void EtiquetaDatos::PulsaAyuda() {
    PanelAyuda->move(0, 0);
    ActivaBotones(false);
    for (QWidget* w : {Picture1, static_cast<QWidget*>(PanelFunciones), static_cast<QWidget*>(PanelFunciones2),
                       Picture2, static_cast<QWidget*>(HScroll1), static_cast<QWidget*>(VScroll1),
                       static_cast<QWidget*>(PanelDatos), static_cast<QWidget*>(PanelDimensiones)})
        w->hide();
    PanelAyuda->show();
    PanelAyuda->raise();
    AceptarAyuda->setFocus();
}

// Showing Picture1 again brings back the inserted items and leaves the others out of sight,
// because the help page touched the parent and not the hidden state of the items.
void EtiquetaDatos::PulsaAceptarAyuda() {
    ActivaBotones(true);
    for (QWidget* w : {Picture1, static_cast<QWidget*>(PanelFunciones), static_cast<QWidget*>(PanelFunciones2),
                       Picture2, static_cast<QWidget*>(HScroll1), static_cast<QWidget*>(VScroll1),
                       static_cast<QWidget*>(PanelDatos), static_cast<QWidget*>(PanelDimensiones)})
        w->show();
    PanelAyuda->hide();
}

// Selects the item and notes the grip as a point on the label: the item's corner plus the
// pointer's place inside it. The drop subtracts that point. FaseArrastre is reset so that the
// phase of an earlier drag cannot decide this one. A negative index is ignored.
void EtiquetaDatos::empiezaArrastre(int i, QPointF twips) {
    if (i < 0) return;
    QLabel* l = TextoDatos[i];
    // The design counts as changed from the start of a drag, even if the item ends up back where
    // it was.
    EtiquetaModificada = true;
    SeleccionaElemento(i);
    AplicaFuenteElemento();
    FaseArrastre = 0;
    // While it is dragged the item shows neither text nor frame. Its text survives only in
    // TextoArrastrado, so devuelveArrastrado must run before the design is saved, because saving
    // reads the label's text.
    TextoArrastrado = l->text();
    l->setFrameShape(QFrame::NoFrame);
    l->setText(QString());
    AgarreX = float(LeftTwips(i) + twips.x());
    AgarreY = RedondeaPar(TopTwips(i) + twips.y());
    PosX->setText(TextoPosicion(LeftTwips(i)));
    PosY->setText(TextoPosicion(TopTwips(i)));
    arrastrado_ = i;
    Arrastrando = 1;
}

// Ends a drag whatever its outcome and does nothing to the items when none is being dragged. It
// restores text and frame but leaves the position to the callers.
void EtiquetaDatos::devuelveArrastrado() {
    Arrastrando = 0;
    if (arrastrado_ < 0) return;
    QLabel* l = TextoDatos[arrastrado_];
    l->setFrameShape(QFrame::Box);
    l->setText(TextoArrastrado);
    arrastrado_ = -1;
}

// Showing the window again activates it but does not repeat activacion, which would discard the
// user's selection. The function-level catch here and in the other event handlers keeps exceptions
// from travelling through Qt's event loop.
void EtiquetaDatos::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    activateWindow();
    if (aviso_.yaMostrada()) return;
    activacion();
    aviso_.mostrada();
} catch (...) {
    ui::InformaDelError();
}

// Selects the first inserted item, or none on a blank label. isVisibleTo(Picture1) asks about the
// item's own hidden state; isVisible would also be false for an inserted item whenever the window
// or the sheet is hidden. Saving uses the same test for the same reason.
void EtiquetaDatos::activacion() {
    ElementoSeleccionado = -1;
    for (int i = 0; i < NumeroElementos(); ++i) {
        if (TextoDatos[i]->isVisibleTo(Picture1)) {
            PulsaFila(i);
            return;
        }
    }
}

// Once cerrada_ is set the event passes straight through; without that test a close event caused
// by done() would run PulsaCerrar a second time. If an error occurs the window stays open.
void EtiquetaDatos::closeEvent(QCloseEvent* evento) try {
    // The frame's close does what Salir does.
    if (cerrada_ || PulsaCerrar())
        evento->accept();
    else
        evento->ignore();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

// Enter accepts whichever name panel is open and is swallowed otherwise. Passed on, it would let
// QDialog press a default button if it had one.
void EtiquetaDatos::keyPressEvent(QKeyEvent* evento) try {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && PanelAbrir->isVisible()) {
        if (AceptarEtiqueta->isEnabled()) PulsaAceptarEtiqueta();
        return;
    }
    if (enter && PanelGuardarComo->isVisible()) return PulsaAceptarGuardarComo();
    if (enter) return;  // no default button
    QDialog::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

// Enabled state of Cerrar is the last guard. Help and the font panel call ActivaBotones(false)
// with Cerrar in its list, so Escape is not meant to close the window from under them.
void EtiquetaDatos::reject() try {
    // Escape cancels an open panel, else it does what Salir does.
    if (cerrada_) return QDialog::reject();
    if (PanelAbrir->isVisible()) return PulsaCancelarEtiqueta();
    if (PanelGuardarComo->isVisible()) return PulsaCancelarGuardarComo();
    if (Cerrar->isEnabled()) PulsaCerrar();
} catch (...) {
    ui::InformaDelError();
}

// --- file commands ---

void EtiquetaDatos::bloquea(QWidget* panel) {
    // Locks editing while a panel is open. The panel covers the place of PanelDimensiones, and
    // desbloquea must undo exactly this list.
    ActivaBotones(false);
    for (QWidget* w : {Picture1, static_cast<QWidget*>(PanelFunciones), static_cast<QWidget*>(PanelDatos)})
        w->setEnabled(false);
    PanelDimensiones->hide();
    panel->show();
    panel->raise();
}

// Used after accepting and after cancelling. ActivaBotones reads NombreEtiqueta, so a caller that
// switches to another design must set the name before coming here.
void EtiquetaDatos::desbloquea(QWidget* panel) {
    ActivaBotones(true);
    for (QWidget* w : {Picture1, static_cast<QWidget*>(PanelFunciones), static_cast<QWidget*>(PanelDatos)})
        w->setEnabled(true);
    PanelDimensiones->show();
    panel->hide();
}

// Pending changes are settled first, and a false result stops the command. The list is read before
// bloquea, so a database error shows its message and leaves the window ready for editing.
void EtiquetaDatos::PulsaAbrir() {
    if (!GrabaSiModificada(
            this, EtiquetaModificada, NombreEtiqueta->text(),
            [this](const QString& nombre) { return GrabaEtiqueta(nombre); }, [this] { PulsaGuardarComo(); }))
        return;
    ListaEtiquetas->clear();
    int elegida = 0;
    try {
        auto filas = base_->openRecordset(
            QStringLiteral("SELECT Etiqueta FROM %1").arg(QLatin1String(TablasDe(juego_).cabecera)),
            db::RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) {
            const QString nombre = filas->text(0);
            // The count before adding is the row this name will take: with two names listed, the
            // third gets row 2. If the current name is not found, row 0 stays chosen.
            if (nombre == NombreEtiqueta->text()) elegida = ListaEtiquetas->count();
            ListaEtiquetas->addItem(nombre);
        }
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se pueden leer los diseños de etiqueta: %1").arg(error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    if (ListaEtiquetas->count() > 0) ListaEtiquetas->setCurrentRow(elegida);
    AceptarEtiqueta->setEnabled(ListaEtiquetas->count() > 0);
    bloquea(PanelAbrir);
    ListaEtiquetas->setFocus();
}

// Defaults go in before the load because CargaEtiqueta changes just what it finds stored; without
// them, items of the previous design would remain on the label. The flag is cleared after
// VerificaDimensiones, which raises it. On a read error the panel stays open for another choice.
void EtiquetaDatos::PulsaAceptarEtiqueta() {
    QListWidgetItem* elegida = ListaEtiquetas->currentItem();
    if (!elegida) return;
    const QString nombre = elegida->text();
    try {
        InicializaElementos();
        InicializaDimensiones();
        CargaEtiqueta(nombre);
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se puede leer el diseño: %1").arg(error.message()), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    PonTextoEntero(NombreEtiqueta, nombre);
    CalculaFilasColumnas();
    VerificaDimensiones();
    EtiquetaModificada = false;
    // Makes this the design that the next window opens with. A failure is reported inside, and the
    // design stays loaded.
    GuardaEtiquetaActiva(nombre);
    desbloquea(PanelAbrir);
}

void EtiquetaDatos::PulsaCancelarEtiqueta() {
    desbloquea(PanelAbrir);
}

// With no name there is no row to update. After a failed write the flag stays up, so closing still
// asks about the changes.
void EtiquetaDatos::PulsaGuardar() {
    if (NombreEtiqueta->text().isEmpty()) return;
    if (GrabaEtiqueta(NombreEtiqueta->text())) EtiquetaModificada = false;
}

// Opens the panel and returns at once; the writing happens later in PulsaAceptarGuardarComo.
// PulsaCerrar therefore answers false after calling this instead of going on to close.
void EtiquetaDatos::PulsaGuardarComo() {
    bloquea(PanelGuardarComo);
    NombreGuardarComo->setFocus();
}

// An empty or already used name brings the user back to the box with the panel still open, and so
// does a failed write, which leaves the current name and the flag as they were.
void EtiquetaDatos::PulsaAceptarGuardarComo() {
    const QString nombre = NombreGuardarComo->text();
    if (nombre.isEmpty()) return NombreGuardarComo->setFocus();
    try {
        const int hay = base_->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Etiqueta = ?")
                                          .arg(QLatin1String(TablasDe(juego_).cabecera)),
                                      {nombre})
                            .toInt();
        if (hay > 0) {
            ui::msgBox(QStringLiteral("ya hay una etiqueta con el mismo nombre. Elija otro nombre"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("Error en nombre de etiqueta"), this);
            return NombreGuardarComo->setFocus();
        }
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se pueden leer los diseños de etiqueta: %1").arg(error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    // CreaEtiqueta stores FilasHoja and ColumnasHoja, so the count is brought up to date from the
    // boxes first.
    CalculaFilasColumnas();
    VerificaDimensiones();
    if (!CreaEtiqueta(nombre)) return;
    PonTextoEntero(NombreEtiqueta, nombre);
    EtiquetaModificada = false;
    desbloquea(PanelGuardarComo);
}

void EtiquetaDatos::PulsaCancelarGuardarComo() {
    desbloquea(PanelGuardarComo);
}

// The delete needs the name, so the label is cleared afterwards, and ActivaBotones(true) comes
// later still to see the empty name. If the delete fails, the drawing and its name stay.
void EtiquetaDatos::PulsaBorrar() {
    if (ui::msgBox(QString::fromUtf8("¿ De verdad quiere BORRAR esta ETIQUETA"), ui::Buttons::YesNo,
                   ui::Icon::Critical, QString::fromUtf8("¡ ATENCION !"), this) != ui::Answer::Yes)
        return;
    ActivaBotones(false);
    const std::initializer_list<QWidget*> edicion{Picture1, PanelFunciones, PanelDatos, PanelDimensiones};
    for (QWidget* w : edicion) w->setEnabled(false);
    const bool borrado = BorraEtiqueta(NombreEtiqueta->text());
    if (borrado) {
        InicializaElementos();
        InicializaDimensiones();
        NombreEtiqueta->clear();
        EtiquetaModificada = false;
    }
    ActivaBotones(true);
    for (QWidget* w : edicion) w->setEnabled(true);
}

// True means the window has closed, and closeEvent accepts its event on that basis. Answering No
// drops the changes. Yes on a design without a name opens the Save As panel and gives false, so
// the user has to close again after saving.
bool EtiquetaDatos::PulsaCerrar() {
    if (EtiquetaModificada) {
        const ui::Answer r =
            ui::msgBox(QString::fromUtf8(" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?"),
                       ui::Buttons::YesNo, ui::Icon::Question, QString::fromUtf8("Información"), this);
        if (r == ui::Answer::Yes) {
            if (NombreEtiqueta->text().isEmpty()) {
                PulsaGuardarComo();
                return false;
            }
            // A failed save keeps the window and its changes.
            if (!GrabaEtiqueta(NombreEtiqueta->text())) return false;
        }
    }
    // From here base_ is null and no storage method may run. cerrada_ is set before done() so that
    // a close event arriving meanwhile finds the window marked as closed.
    sueltaBase();
    cerrada_ = true;
    done(QDialog::Accepted);
    return true;
}

// --- storage ---

bool EtiquetaDatos::escribe(const std::function<void()>& pasos) {
    // Runs the steps as one transaction; a DbError skips the commit, is shown to the user and
    // gives false. Other exceptions pass to the caller. CreaEtiqueta reaches this twice, because
    // GuardaEtiquetaActiva is one of its steps, so a transaction may be opened while another is
    // under way.
    try {
        db::Transaction t(*base_);
        pasos();
        t.commit();
        return true;
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido grabar el diseño de la etiqueta; no se ha guardado nada: %1")
                       .arg(error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
}

// Leaves the window on the defaults, without a name, when the stored name is null, empty or has no
// header row. A database error is reported and construction goes on.
void EtiquetaDatos::CargaEtiquetaActiva() {
    NombreEtiqueta->clear();
    const Tablas& t = TablasDe(juego_);
    try {
        // The first row by rowid is the one that counts; GuardaEtiquetaActiva and BorraEtiqueta
        // write to that same row.
        const QVariant activa = base_->scalar(
            QStringLiteral("SELECT EtiquetaActiva FROM %1 ORDER BY rowid LIMIT 1").arg(QLatin1String(t.activo)));
        const QString nombre = activa.isNull() ? QString() : activa.toString();
        if (nombre.isEmpty()) return;
        const QVariant hay = base_->scalar(
            QStringLiteral("SELECT count(*) FROM %1 WHERE Etiqueta = ?").arg(QLatin1String(t.cabecera)), {nombre});
        // A name without its header row leaves the blank design.
        if (hay.toInt() == 0) return;
        PonTextoEntero(NombreEtiqueta, nombre);
        CargaEtiqueta(nombre);
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se puede leer el diseño activo: %1").arg(error.message()), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
}

// Expects the defaults to be in place and does not set the name; database errors pass to the
// callers, which report them. Item columns are read by number in the order of the SELECT: 0 is
// Indice, 3 SizeItem, 5 VisibleItem, 8 LeftItem. A column inserted in the middle would shift the
// numbers below.
void EtiquetaDatos::CargaEtiqueta(const QString& nombre) {
    const Tablas& t = TablasDe(juego_);
    {
        auto cabecera = base_->openRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE Etiqueta = ?").arg(QLatin1String(t.cabecera)),
            db::RecordsetType::Snapshot, {nombre});
        // Without a header row the boxes keep what they had. A null column takes its own default,
        // found under the same index.
        if (!cabecera->eof()) {
            for (std::size_t i = 0; i < cajas_.size(); ++i) {
                const QVariant v = cabecera->value(QLatin1String(kCamposDimension[i]));
                cajas_[i]->setText(v.isNull() ? TextoMedida(kDimensiones[i]) : v.toString());
            }
        }
    }
    auto items = base_->openRecordset(
        QStringLiteral("SELECT Indice, TextoItem, FontItem, SizeItem, ColorItem, VisibleItem, BoldItem, ItalicItem, "
                       "LeftItem, TopItem FROM %1 WHERE Etiqueta = ? AND Item = 'Dato' ORDER BY Indice")
            .arg(QLatin1String(t.items)),
        db::RecordsetType::Snapshot, {nombre});
    for (; !items->eof(); items->moveNext()) {
        const QVariant indice = items->value(0);
        const int k = indice.isNull() ? -1 : indice.toInt();
        // A null index becomes -1 and is skipped like one beyond the last item, because k goes
        // unchecked into the arrays below. With seven items, a row with index 7 is passed over.
        if (k < 0 || k >= NumeroElementos()) continue;
        // The font is stored by name, since the list depends on the fonts of the machine, and
        // becomes an index here. Size and colour are stored as list indices, so they are checked
        // against 0 to 10 and 0 to 15 before use.
        FuenteElemento[k] = BuscaIndiceFuente(items->text(2));
        const QVariant tamano = items->value(3);
        TamanoElemento[k] = (tamano.isNull() || tamano.toInt() < 0 || tamano.toInt() > 10) ? kTamanoPorDefecto
                                                                                          : tamano.toInt();
        const QVariant color = items->value(4);
        ColorElemento[k] = (color.isNull() || color.toInt() < 0 || color.toInt() > 15) ? 0 : color.toInt();
        CursivaElemento[k] = items->value(7).toBool();
        NegritaElemento[k] = items->value(6).toBool();
        // Uses the style entries filled in just above, so it must follow them. The text is set
        // afterwards, which is why adjustSize runs again: the box has to fit the new text in the
        // new font.
        aplicaFuente(k);
        QLabel* l = TextoDatos[k];
        l->setText(items->text(1));
        if (juego_ == Juego::VariosQso && k >= 1 && k <= 5) l->setText(MuestraElemento(k));
        l->adjustSize();
        l->setVisible(items->value(5).toBool());
        PonPosicion(k, items->value(8).toDouble(), items->value(9).toDouble());
    }
}

QString EtiquetaDatos::textoParaGuardar(int i) const {
    return TextoDatos[i]->text().left(kLargoTextoItem);
}

// Adds the header row, one row per item and the name of the active design. Items that are not
// inserted get a row too, with VisibleItem false, because GrabaEtiqueta later updates rows and
// adds none. The header takes thirteen values: the name, eight sizes, two counts and the two fixed
// marks.
bool EtiquetaDatos::CreaEtiqueta(const QString& nombre) {
    const Tablas& t = TablasDe(juego_);
    return escribe([&] {
        QVariantList cabecera{nombre};
        for (QLineEdit* c : cajas_) cabecera << c->text().left(5);
        cabecera << FilasHoja << ColumnasHoja << QStringLiteral("SI") << QStringLiteral("NO");
        base_->execute(QStringLiteral("INSERT INTO %1 (Etiqueta, AnchoHoja, AltoHoja, AnchoEtiqueta, AltoEtiqueta, "
                                      "MargenSuperior, MargenInferior, MargenIzquierdo, MargenDerecho, Filas, "
                                      "Columnas, PrimeraFila, UltimaFila) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
                           .arg(QLatin1String(t.cabecera)),
                       cabecera);
        // Values follow the column list, in which Item is the constant 'Dato'. Positions lose
        // their fraction of a twip here, less than 0.02 mm.
        for (int i = 0; i < NumeroElementos(); ++i)
            base_->execute(QStringLiteral("INSERT INTO %1 (Etiqueta, Indice, Item, TextoItem, FontItem, SizeItem, "
                                          "ColorItem, VisibleItem, BoldItem, ItalicItem, LeftItem, TopItem) "
                                          "VALUES (?, ?, 'Dato', ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(QLatin1String(t.items)),
                           {nombre, i, textoParaGuardar(i), ListaFuentes->itemText(FuenteElemento[i]).left(32),
                            TamanoElemento[i], ColorElemento[i], TextoDatos[i]->isVisibleTo(Picture1),
                            NegritaElemento[i], CursivaElemento[i], EnRango16(std::trunc(LeftTwips(i))),
                            EnRango16(std::trunc(TopTwips(i)))});
        GuardaEtiquetaActiva(nombre);
    });
}

// Rewrites an existing design in place. PrimeraFila and UltimaFila are not in the statement and
// keep their stored values. The name is bound twice, first for SET and last for WHERE, which makes
// twelve values.
bool EtiquetaDatos::GrabaEtiqueta(const QString& nombre) {
    const Tablas& t = TablasDe(juego_);
    return escribe([&] {
        QVariantList cabecera{nombre};
        for (QLineEdit* c : cajas_) cabecera << c->text().left(5);
        cabecera << FilasHoja << ColumnasHoja << nombre;
        base_->execute(QStringLiteral("UPDATE %1 SET Etiqueta = ?, AnchoHoja = ?, AltoHoja = ?, AnchoEtiqueta = ?, "
                                      "AltoEtiqueta = ?, MargenSuperior = ?, MargenInferior = ?, "
                                      "MargenIzquierdo = ?, MargenDerecho = ?, Filas = ?, Columnas = ? "
                                      "WHERE Etiqueta = ?")
                           .arg(QLatin1String(t.cabecera)),
                       cabecera);
        // Binding goes by position, and the order differs from CreaEtiqueta: here ColorItem comes
        // after ItalicItem, and the name and index come last, for the WHERE. A list copied from
        // one to the other would fill the wrong columns.
        for (int i = 0; i < NumeroElementos(); ++i)
            base_->execute(QStringLiteral("UPDATE %1 SET TextoItem = ?, FontItem = ?, SizeItem = ?, VisibleItem = ?, "
                                          "BoldItem = ?, ItalicItem = ?, ColorItem = ?, LeftItem = ?, TopItem = ? "
                                          "WHERE Etiqueta = ? AND Item = 'Dato' AND Indice = ?")
                               .arg(QLatin1String(t.items)),
                           {textoParaGuardar(i), ListaFuentes->itemText(FuenteElemento[i]).left(32),
                            TamanoElemento[i], TextoDatos[i]->isVisibleTo(Picture1), NegritaElemento[i],
                            CursivaElemento[i], ColorElemento[i], EnRango16(std::trunc(LeftTwips(i))),
                            EnRango16(std::trunc(TopTwips(i))), nombre, i});
    });
}

// Fills the first row of the table, or creates it when the table is empty. In the UPDATE a single
// arg() replaces both places marked %1.
bool EtiquetaDatos::GuardaEtiquetaActiva(const QString& nombre) {
    const QLatin1String tabla(TablasDe(juego_).activo);
    return escribe([&] {
        if (base_->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toInt() == 0)
            base_->execute(QStringLiteral("INSERT INTO %1 (EtiquetaActiva) VALUES (?)").arg(tabla), {nombre});
        else
            base_->execute(QStringLiteral("UPDATE %1 SET EtiquetaActiva = ? WHERE rowid = (SELECT min(rowid) FROM %1)")
                               .arg(tabla),
                           {nombre});
    });
}

// Clears the active name together with the rows, so that no later window looks for a design that
// is gone. It does so without comparing names, because PulsaBorrar passes the design that is
// loaded.
bool EtiquetaDatos::BorraEtiqueta(const QString& nombre) {
    const Tablas& t = TablasDe(juego_);
    return escribe([&] {
        base_->execute(QStringLiteral("UPDATE %1 SET EtiquetaActiva = '' WHERE rowid = (SELECT min(rowid) FROM %1)")
                           .arg(QLatin1String(t.activo)));
        base_->execute(QStringLiteral("DELETE FROM %1 WHERE Etiqueta = ?").arg(QLatin1String(t.cabecera)), {nombre});
        base_->execute(QStringLiteral("DELETE FROM %1 WHERE Etiqueta = ? AND Item = 'Dato'").arg(QLatin1String(t.items)),
                       {nombre});
    });
}

// Tries the exact name, then Arial, then the first entry, so a design made with fonts this machine
// lacks still loads. If Arial is third in the list, an unknown name gives 2.
int EtiquetaDatos::BuscaIndiceFuente(const QString& nombre) const {
    int i = ListaFuentes->findText(nombre, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) return i;
    i = ListaFuentes->findText(QStringLiteral("Arial"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return i >= 0 ? i : 0;
}

// Borrar and Guardar work on the loaded design, so they are passed apart, along with its name. The
// namespace qualifier is needed: inside the class the bare name would find this method.
void EtiquetaDatos::ActivaBotones(bool flag) {
    disenador::ActivaBotones(flag, {Ayuda, Abrir, GuardarComo, Cerrar, EditarFuente, Insertar},
                             NombreEtiqueta->text(), {Borrar, Guardar});
}

// --- geometry ---

void EtiquetaDatos::InicializaDimensiones() {
    // Fills the boxes and nothing else; the count and the drawing follow when CalculaFilasColumnas
    // and VerificaDimensiones run.
    for (std::size_t i = 0; i < cajas_.size(); ++i) cajas_[i]->setText(TextoMedida(kDimensiones[i]));
}

// An empty box passes. Text that the locale rejects gets a second try with its separators
// exchanged, so either convention is accepted. The box itself is not changed here.
bool EtiquetaDatos::VerificarNumerico(QLineEdit* caja) {
    const QString texto = caja->text().trimmed();
    if (texto.isEmpty()) return true;
    const QLocale local;
    bool ok = false;
    local.toDouble(texto, &ok);
    if (!ok) {
        // The locale's two separators stand for each other.
        const QChar decimal = local.decimalPoint().at(0), grupo = local.groupSeparator().at(0);
        QString cambiado = texto;
        for (QChar& c : cambiado) {
            // Both exchanges happen in one pass, so a character already changed is not changed
            // back. Where the comma is the decimal sign, "25.4" becomes "25,4" and is read as a
            // number.
            if (c == decimal)
                c = grupo;
            else if (c == grupo)
                c = decimal;
        }
        local.toDouble(cambiado, &ok);
    }
    if (ok) return true;
    ui::msgBox(QStringLiteral("Error en FORMATO NUMERICO"), ui::Buttons::Ok, ui::Icon::Question,
               QStringLiteral("VERIFICAR NUMERO "), this);
    return false;
}

// Reads the boxes and writes each value back in the form of TextoMedida, so the drawing and the
// save work from the same text. The count is kept in FilasHoja and ColumnasHoja, from where it
// goes into the header row.
void EtiquetaDatos::CalculaFilasColumnas() {
    // The boxes are rewritten in the order margins first, then sheet, then label.
    static const int orden[] = {4, 5, 6, 7, 0, 1, 2, 3};
    std::array<float, 8> mm{};
    for (int i : orden) {
        mm[std::size_t(i)] = Mm(cajas_[std::size_t(i)]->text());
        cajas_[std::size_t(i)]->setText(TextoMedida(mm[std::size_t(i)]));
    }
    const CuentaEtiquetas c = CalculaCuenta(mm);
    FilasHoja = c.filas;
    ColumnasHoja = c.columnas;
    MuestraCuenta(Filas, EstaSeguro, c);
}

// If the sizes are refused, lienzo_ and the flag stay as they were. Accepting them marks the
// design as changed even when the numbers are the same, so code that loads or creates a design
// must clear the flag after this call.
bool EtiquetaDatos::VerificaDimensiones() {
    std::array<float, 8> mm{};
    for (std::size_t i = 0; i < cajas_.size(); ++i) mm[i] = Mm(cajas_[i]->text());
    const auto l = VerificaLienzo(mm, cajas_, aviso_, Picture2, Picture1, HScroll1, VScroll1);
    if (!l) return false;
    lienzo_ = *l;
    EtiquetaModificada = true;
    return true;
}

// The drag controller sees the event first, then the rows, then the dimension boxes. Both helpers
// are tested for null because this filter is installed while construye is still creating them.
// After an exception the event counts as handled.
bool EtiquetaDatos::eventFilter(QObject* objeto, QEvent* evento) try {
    if (arrastre_ && arrastre_->filtra(objeto, evento)) return true;
    for (int i = 0; i < Datos.size(); ++i) {
        if (objeto != Datos[i]) continue;
        // Qt delivers a press before the double click, so the row has already been selected once
        // when this runs; selecting it again does no harm.
        if (evento->type() == QEvent::MouseButtonDblClick) {
            DobleClickFila(i);
            return true;
        }
        if (evento->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            PulsaFila(i);
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (camposDimension_ && camposDimension_->filtra(objeto, evento)) return true;
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// --- items and fonts ---

void EtiquetaDatos::cargaListasFuentes(const QStringList& fuentes) {
    // Adding entries to an empty combo box selects the first and fires its signal, so the flag
    // goes up before the lists are filled. It is still up on return; the first
    // AplicaFuenteElemento with an item selected lowers it.
    AjustandoFuente = true;
    ListaFuentes->clear();
    ListaFuentes->addItems(fuentes);  // in the order the fonts come
    ListaTipo->addItems(kTipos);
    ListaColor->addItems(qsl::NombresPaleta());
    QStringList tamanos = qsl::TamanosFuente();
    if (tamanos.isEmpty()) {
        qsl::CargaTamanosFuente();
        tamanos = qsl::TamanosFuente();
    }
    // Keeps indices 0 to 10, the range CargaEtiqueta accepts for SizeItem. With a longer list, a
    // size chosen beyond that would come back as the default.
    ListaTamano->addItems(tamanos.mid(0, 11));
    ListaFuentes->setCurrentIndex(BuscaIndiceFuente(QStringLiteral("Arial")));
    ListaTipo->setCurrentIndex(0);
    ListaTamano->setCurrentIndex(4);  // "8"
    ListaColor->setCurrentIndex(0);
}

// Empties the label: items hidden, at the corner, with the default style. It changes the arrays
// but not the fonts on screen; aplicaFuente brings those in line when an item is inserted or
// loaded. The font list must be filled before this, and without Arial its first entry is used.
void EtiquetaDatos::InicializaElementos() {
    const int arial = ListaFuentes->findText(QStringLiteral("Arial"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    for (int i = 0; i < NumeroElementos(); ++i) {
        FuenteElemento[i] = arial >= 0 ? arial : 0;
        TamanoElemento[i] = kTamanoPorDefecto;
        ColorElemento[i] = 0;
        NegritaElemento[i] = false;
        CursivaElemento[i] = false;
        TextoDatos[i]->hide();
        PonPosicion(i, 0, 0);
    }
}

// Reads back what PonPosicion stored; a property that was not set yet counts as 0.
double EtiquetaDatos::LeftTwips(int i) const {
    return TextoDatos[i]->property("twipsLeft").toDouble();
}

double EtiquetaDatos::TopTwips(int i) const {
    return TextoDatos[i]->property("twipsTop").toDouble();
}

// Sets no limits, so negative values and places beyond the edge are kept. LeftTwips and TopTwips
// read the two properties, so moving the widget directly would leave the old position in the
// design.
void EtiquetaDatos::PonPosicion(int i, double left, double top) {
    // Kept in twips: the pixels are only where the screen shows it.
    QLabel* l = TextoDatos[i];
    l->setProperty("twipsLeft", left);
    l->setProperty("twipsTop", top);
    l->move(int(std::lround(qsl::PixelesDeTwips(left, this))), int(std::lround(qsl::PixelesDeTwips(top, this))));
}

// Turns the list indices into a real font and colour; index 5 in the size list, for example, holds
// "9" and gives 9 points. The arrays are the source and the label a copy, so this has to run after
// a style entry changes. The box is refitted because its size depends on the font.
void EtiquetaDatos::aplicaFuente(int i) {
    QLabel* l = TextoDatos[i];
    QFont f = l->font();
    f.setFamily(ListaFuentes->itemText(FuenteElemento[i]));
    f.setPointSize(ListaTamano->itemText(TamanoElemento[i]).toInt());
    f.setBold(NegritaElemento[i]);
    f.setItalic(CursivaElemento[i]);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, qsl::ColorPaleta(ColorElemento[i]));
    l->setPalette(p);
    l->adjustSize();
}

void EtiquetaDatos::muestraPosicion(int i) {
    PosX->setText(TextoPosicion(LeftTwips(i)));
    PosY->setText(TextoPosicion(TopTwips(i)));
}

// Drops the selection as well as the colours, which is why SeleccionaElemento assigns
// ElementoSeleccionado after calling this.
void EtiquetaDatos::DesmarcaElementos() {
    for (int i = 0; i < Datos.size(); ++i) PonFondo(Datos[i], palette().color(QPalette::Window));
    ElementoSeleccionado = -1;
}

// The caption of Insertar doubles as state: "&Eliminar" means the chosen item is on the label.
// PulsaInsertar and PulsaEditarFuente compare that text, so rewording the button means changing
// the comparisons too.
void EtiquetaDatos::SeleccionaElemento(int i) {
    DesmarcaElementos();
    PonFondo(Datos[i], kColorFoco);
    Insertar->setText(TextoDatos[i]->isVisibleTo(Picture1) ? QStringLiteral("&Eliminar")
                                                          : QStringLiteral("&Insertar"));
    ElementoSeleccionado = i;
    muestraPosicion(i);
    FuentePara->setText(QStringLiteral("Fuente para Dato de ") + Datos[i]->text());
}

// With the focus on Insertar, the space bar inserts or removes the item just chosen.
void EtiquetaDatos::PulsaFila(int i) {
    SeleccionaElemento(i);
    Insertar->setFocus();
}

// Selecting comes first because PulsaInsertar acts on ElementoSeleccionado and on the caption that
// PulsaFila sets. A double click thus inserts a missing item and removes one already there.
void EtiquetaDatos::DobleClickFila(int i) {
    PulsaFila(i);
    PulsaInsertar();
}

void EtiquetaDatos::PulsaInsertar() {
    EtiquetaModificada = true;
    const int i = ElementoSeleccionado;
    if (i >= 0 && i < NumeroElementos()) {
        QLabel* l = TextoDatos[i];
        if (Insertar->text() == u"&Insertar") {
            // The style goes on before the text is measured, so the box fits at once. No position
            // is set: the item appears where PonPosicion last left it, which is the corner after a
            // reset or a removal.
            aplicaFuente(i);
            l->setText(MuestraElemento(i));
            l->adjustSize();
            l->show();
            muestraPosicion(i);
            Insertar->setText(QStringLiteral("&Eliminar"));
        } else {
            // Removing an item forgets its position but not its style; inserted again, it starts
            // in the corner with the same font.
            PonPosicion(i, 0, 0);
            l->hide();
            muestraPosicion(i);
            Insertar->setText(QStringLiteral("&Insertar"));
        }
    }
    Insertar->setFocus();
}

// Does nothing while the caption says the chosen item is not on the label. Picture1 stays enabled,
// so another item can be picked there with the panel open, and empiezaArrastre then loads its
// style into the lists.
void EtiquetaDatos::PulsaEditarFuente() {
    if (Insertar->text() == u"&Insertar") return;
    if (ElementoSeleccionado >= 0) AplicaFuenteElemento();
    ActivaBotones(false);
    PanelFunciones->setEnabled(false);
    PanelDimensiones->hide();
    PanelDatos->hide();
    PanelNovale->show();
    PanelFuentes->setEnabled(true);
    PanelFuentes->show();
    PanelFuentes->raise();
    PanelFuentes->update();
}

// Shows the chosen item's style in the lists. With the flag up, eligeLista ignores the signals
// this causes; otherwise each list would be written back to the item as if the user had chosen it.
void EtiquetaDatos::AplicaFuenteElemento() {
    const int i = ElementoSeleccionado;
    if (i < 0) return;
    AjustandoFuente = true;
    MuestraFuenteEnListas(FuenteElemento[i], TamanoElemento[i], ColorElemento[i], NegritaElemento[i],
                          CursivaElemento[i]);
    AjustandoFuente = false;
}

// Bold counts 1 and italic 2, so bold italic selects entry 3, "Negrita Cursiva". Each call may
// fire eligeLista, so callers raise AjustandoFuente first.
void EtiquetaDatos::MuestraFuenteEnListas(int fuente, int tamano, int color, bool negrita, bool cursiva) {
    ListaFuentes->setCurrentIndex(fuente);
    ListaTamano->setCurrentIndex(tamano);
    ListaColor->setCurrentIndex(color);
    ListaTipo->setCurrentIndex((negrita ? 1 : 0) + (cursiva ? 2 : 0));
}

// Writes the choice straight into the selected item and redraws it, so the label shows each change
// at once. Changes made by the program, a missing selection and the position -1 of an emptied list
// are ignored.
void EtiquetaDatos::eligeLista(QComboBox* lista) {
    const int i = ElementoSeleccionado;
    const int pos = lista->currentIndex();
    if (!AjustandoFuente && i >= 0 && pos >= 0) {
        if (lista == ListaFuentes)
            FuenteElemento[i] = pos;
        else if (lista == ListaTamano)
            TamanoElemento[i] = pos;
        else if (lista == ListaColor)
            ColorElemento[i] = pos;
        else {
            // The reverse of the sum in MuestraFuenteEnListas: 3 sets both styles and 0 clears
            // both.
            NegritaElemento[i] = pos == 1 || pos == 3;
            CursivaElemento[i] = pos == 2 || pos == 3;
        }
        aplicaFuente(i);
    }
    if (PanelFuentes->isVisible()) AceptarFuente->setFocus();
}

// The choices were applied as they were made, so this just undoes what PulsaEditarFuente hid and
// disabled. The design counts as changed even if no list was touched.
void EtiquetaDatos::PulsaAceptarFuente() {
    EtiquetaModificada = true;
    ActivaBotones(true);
    PanelFunciones->setEnabled(true);
    PanelDimensiones->show();
    PanelDatos->show();
    PanelNovale->hide();
    PanelFuentes->setEnabled(false);
    PanelFuentes->hide();
}

}  // namespace bv::labels
