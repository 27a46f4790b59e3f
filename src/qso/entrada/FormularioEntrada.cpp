/*
 * Builds the entry window (QSO boxes, station card, country panel and contact list) and turns Qt's
 * events on it into calls to the entry-box engine. Events enter through eventFilter, which tells
 * QSO boxes, station boxes and the list's number cells apart. conFoco_ holds the box that counts
 * as current, so that entering and leaving run once per real change, even when another window
 * takes the focus meanwhile. Keys go first through the window's arrow and Tab handling and then
 * through the box's own. The remaining methods give the engine access to the widgets by box
 * number.
 */
#include "qso/entrada/FormularioEntrada.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/TeclasAcceso.h"
#include "qsl/TarjetasQsl.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/ListaQsos.h"
#include "qso/entrada/SalidaCajas.h"

namespace bv::qso {

namespace {

using estaciones::FuenteDatos;
using paises::CajaPanel;

// The drag mode is kept on the widget itself as a dynamic property: PonArrastre writes it and
// Arrastre reads it.
const char* const kPropiedadArrastre = "DragMode";

// Indexed by station box number. The last one, box 13, has no caption: it shows the association
// mark.
const char* const kTitulosEstacion[kCajasEstacion] = {
    "Indicativo", "Operador",  "Locator",  "Municipio", "Poblacion", "Apdo.", "Calle",
    "País",       "Provincia", "Teléfono", "Notas",     "DME",       "C.P.",  ""};

struct NombreCelda {
    CeldaLista celda;
    const char* nombre;
};

// Each name serves as the name of the column's control array and as its heading until
// PonCabeceraLista changes it. A cell absent from this table would get an empty name and heading.
const NombreCelda kNombresCeldas[] = {
    {CeldaLista::NumeroQso, "NumeroQso"},
    {CeldaLista::IndicativoPropio, "IndicativoPropio"},
    {CeldaLista::FechaQso, "FechaQso"},
    {CeldaLista::HoraQso, "HoraQso"},
    {CeldaLista::ViaQso, "ViaQso"},
    {CeldaLista::Banda, "Banda"},
    {CeldaLista::Modo, "Modo"},
    {CeldaLista::Indicativo, "Indicativo"},
    {CeldaLista::RsEnviado, "RsEnviado"},
    {CeldaLista::RsRecibido, "RsRecibido"},
    {CeldaLista::Operador, "Operador"},
    {CeldaLista::Provincia, "Provincia"},
    {CeldaLista::FechaEnvioQsl, "FechaEnvioQsl"},
    {CeldaLista::FechaReciboQsl, "FechaReciboQsl"},
    {CeldaLista::EnvioQsl, "EnvioQsl"},
    {CeldaLista::ReciboQsl, "ReciboQsl"},
    {CeldaLista::ZonaRecibida, "ZonaRecibida"},
    {CeldaLista::NumeralRecibido, "NumeralRecibido"},
    {CeldaLista::QraLocatorRecibido, "QraLocatorRecibido"},
    {CeldaLista::LiteralRecibido, "LiteralRecibido"},
    {CeldaLista::PuntosRecibidos, "PuntosRecibidos"},
    {CeldaLista::NumeralEnviado, "NumeralEnviado"},
    {CeldaLista::QraLocatorEnviado, "QraLocatorEnviado"},
    {CeldaLista::LiteralEnviado, "LiteralEnviado"},
    {CeldaLista::PuntosEnviados, "PuntosEnviados"},
    {CeldaLista::Multiplicador, "Multiplicador"},
    {CeldaLista::Duplicado, "Duplicado"},
    {CeldaLista::Concurso, "Concurso"},
};

QString NombreDeCelda(CeldaLista celda) {
    for (const NombreCelda& n : kNombresCeldas)
        if (n.celda == celda) return QString::fromLatin1(n.nombre);
    return {};
}

// The virtual key code of a key the engine reads; 0 for the others.
qint16 CodigoTecla(const QKeyEvent* tecla) {
    switch (tecla->key()) {
        // Qt reports Shift+Tab as Key_Backtab, so both directions count as Tab.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return kTeclaTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kTeclaEnter;
        case Qt::Key_PageUp:
            return kTeclaRePag;
        case Qt::Key_PageDown:
            return kTeclaAvPag;
        case Qt::Key_End:
            return kTeclaFin;
        case Qt::Key_Home:
            return kTeclaInicio;
        case Qt::Key_Up:
            return kTeclaArriba;
        case Qt::Key_Down:
            return kTeclaAbajo;
        default:
            return 0;
    }
}

// The character a key types, as a key code of KeyPress; 0 for none.
qint16 CaracterTecla(const QKeyEvent* tecla) {
    const QString t = tecla->text();
    if (t.size() != 1) return 0;
    const char16_t u = t.at(0).unicode();
    // Backspace (8) passes so that the engine sees it; the other control characters and Delete
    // (127) give 0 and are left to the box. Codes from 0x8000 up would turn negative in a qint16,
    // so they give 0 as well.
    if (u == 8 || (u >= 32 && u != 127 && u < 0x8000)) return qint16(u);
    return 0;
}

// Focus that goes with the window (another window activated, a popup) is
// no leaving of a box.
bool EsFocoDeVentana(const QEvent* evento) {
    // The cast requires a focus event, so this may be called for FocusIn and FocusOut alone.
    const Qt::FocusReason razon = static_cast<const QFocusEvent*>(evento)->reason();
    return razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
}

QLineEdit* Caja(const QString& nombre, QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    return c;
}

void PonFondo(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

void PonColorTexto(QWidget* w, QPalette::ColorRole papel, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(papel, color);
    w->setPalette(p);
}

}  // namespace

QVector<CeldaLista> FormularioEntrada::CeldasLibro() {
    // In the order of the logbook window's headings.
    return {CeldaLista::NumeroQso,     CeldaLista::FechaQso,       CeldaLista::HoraQso,
            CeldaLista::Indicativo,    CeldaLista::Operador,       CeldaLista::Provincia,
            CeldaLista::RsEnviado,     CeldaLista::RsRecibido,     CeldaLista::Banda,
            CeldaLista::Modo,          CeldaLista::FechaEnvioQsl,  CeldaLista::FechaReciboQsl,
            CeldaLista::EnvioQsl,      CeldaLista::ReciboQsl,      CeldaLista::IndicativoPropio,
            CeldaLista::ViaQso};
}

QColor FormularioEntrada::ColorPaleta(int indice) {
    // An index outside 0 to 15 gives white.
    return indice >= 0 && indice < 16 ? qsl::ColorPaleta(indice) : QColor(255, 255, 255);
}

// `filas` is the number of lines of the list and `celdas` its columns from left to right. The
// widgets are made first; the filters of the entry boxes, the removal of Tab focus and the
// connections come last, when there is something for them to act on.
FormularioEntrada::FormularioEntrada(const QString& nombre, int filas, const QVector<CeldaLista>& celdas,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(nombre);
    // The QSO windows' keyboard maps give these Alt letters to the station
    // panels' buttons, whatever other captions underline them.
    ui::ReservaTeclasAlt(this, {{QLatin1Char('O'), QStringLiteral("ClusterON")},
                                {QLatin1Char('F'), QStringLiteral("ClusterOFF")},
                                {QLatin1Char('T'), QStringLiteral("CatBoton(35)")},
                                {QLatin1Char('R'), QStringLiteral("CatBoton(36)")}});
    auto* raiz = new QVBoxLayout(this);

    DatosQsos = new QFrame(this);
    DatosQsos->setObjectName(QStringLiteral("DatosQsos"));
    auto* qso = new QGridLayout(DatosQsos);
    raiz->addWidget(DatosQsos);
    for (int i = 0; i < kCajasQso; ++i) {
        QLineEdit* c = Text1.create(i, DatosQsos);
        // Without tracking, Qt sends mouse moves only while a button is pressed, and the help in
        // the title would not follow the pointer.
        c->setMouseTracking(true);
        auto* rotulo =
            new QLabel(QString::fromLatin1(ColumnasLibro()[size_t(ColumnaDeCaja(i))].nombre), DatosQsos);
        // Appended in box order, so that PonRotuloCaja can use the box number as the index.
        rotulosCajas_.append(rotulo);
        // Eight boxes to a line, each line taking a grid row of captions and one of boxes: box 10
        // has its caption in row 2 and its box in row 3, both in column 2.
        qso->addWidget(rotulo, (i / 8) * 2, i % 8);
        qso->addWidget(c, (i / 8) * 2 + 1, i % 8);
    }
    // The boxes the selectors fill carry the selectors' captions, in every QSO window.
    PonRotuloCaja(CajaDeColumna(col::Concurso), QStringLiteral("Concurso o Diploma 1"));
    PonRotuloCaja(CajaDeColumna(col::LiteralRecibido), QStringLiteral("Letras o Ref. R.1"));
    PonRotuloCaja(CajaDeColumna(col::LiteralEnviado), QStringLiteral("Letras o Ref.Env"));
    PonRotuloCaja(CajaDeColumna(col::EntradaSat), QStringLiteral("Banda Subida"));
    PonRotuloCaja(CajaDeColumna(col::SalidaSat), QStringLiteral("Banda Bajada-Split"));
    // The design's lengths of the boxes that the table definition does not set.
    Text1(39)->setMaxLength(8);
    Text1(46)->setMaxLength(10);

    auto* fila = new QHBoxLayout;
    raiz->addLayout(fila);
    OperadorDig = Caja(QStringLiteral("OperadorDig"), this);
    // The buttons take no focus, so a click on one does not by itself leave the current box or
    // start the validation that goes with leaving.
    Aceptar = ui::Boton(QStringLiteral("Aceptar"), QStringLiteral("&Aceptar"), this, Qt::NoFocus);
    VerMunLibro = ui::Boton(QStringLiteral("VerMunLibro"), QStringLiteral("Municipios"), this, Qt::NoFocus);
    VerPobLibro = ui::Boton(QStringLiteral("VerPobLibro"), QStringLiteral("Poblaciones"), this, Qt::NoFocus);
    for (QWidget* w : {static_cast<QWidget*>(OperadorDig), static_cast<QWidget*>(VerMunLibro),
                       static_cast<QWidget*>(VerPobLibro), static_cast<QWidget*>(Aceptar)})
        fila->addWidget(w);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Asked during construction, when virtual calls still reach this class and not a derived
    // window's overrides. In other windows the array stays empty and TextoConcursoActivo gives an
    // empty text.
    if (EsVentanaConcurso(*this)) {
        for (int i = 0; i <= 1; ++i) fila->addWidget(CajasConcursoActivo.create(i, this));
    }

    FrameEstaciones = new QFrame(this);
    FrameEstaciones->setObjectName(QStringLiteral("FrameEstaciones"));
    auto* estacion = new QGridLayout(FrameEstaciones);
    for (int i = 0; i < kCajasEstacion; ++i) {
        QLineEdit* c = Text2.create(i, FrameEstaciones);
        c->setMouseTracking(true);
        // Seven boxes to a line, laid out like the QSO boxes: box 8 has its caption in row 2 and
        // its box in row 3, both in column 1. Boxes 0 to 13 thus fill rows 0 to 3, which leaves
        // row 4 for the mark and the buttons.
        estacion->addWidget(new QLabel(QString::fromUtf8(kTitulosEstacion[i]), FrameEstaciones), (i / 7) * 2,
                            i % 7);
        estacion->addWidget(c, (i / 7) * 2 + 1, i % 7);
    }
    MarcaNoEnviaQsl = new QCheckBox(QStringLiteral("NO enviar QSL si la estación activa una REFERENCIA"), FrameEstaciones);
    MarcaNoEnviaQsl->setObjectName(QStringLiteral("NoEnviaQslActivacion"));
    estacion->addWidget(MarcaNoEnviaQsl, 4, 0, 1, 2);
    BaseLocal =
        ui::Boton(QStringLiteral("BaseLocal"), QStringLiteral("Base local"), FrameEstaciones, Qt::NoFocus);
    HamCall = ui::Boton(QStringLiteral("HamCall"), QStringLiteral("HamCall"), FrameEstaciones, Qt::NoFocus);
    CallBook =
        ui::Boton(QStringLiteral("CallBook"), QStringLiteral("Callbook"), FrameEstaciones, Qt::NoFocus);
    QrzCom = ui::Boton(QStringLiteral("QrzCom"), QStringLiteral("QRZ.com"), FrameEstaciones, Qt::NoFocus);
    DatosBrivante = ui::Boton(QStringLiteral("DatosBrivante"), QStringLiteral("Datos Brivante"),
                              FrameEstaciones, Qt::NoFocus);
    VerMunEst =
        ui::Boton(QStringLiteral("VerMunEst"), QStringLiteral("Municipios"), FrameEstaciones, Qt::NoFocus);
    VerPobEst =
        ui::Boton(QStringLiteral("VerPobEst"), QStringLiteral("Poblaciones"), FrameEstaciones, Qt::NoFocus);
    // Columns 0 and 1 of this row belong to the mark, so the seven buttons take columns 2 to 8.
    int columna = 2;
    for (QPushButton* b : {BaseLocal, HamCall, CallBook, QrzCom, DatosBrivante, VerMunEst, VerPobEst})
        estacion->addWidget(b, 4, columna++);
    raiz->addWidget(FrameEstaciones);

    FrameCluster = new QFrame(this);
    FrameCluster->setObjectName(QStringLiteral("FrameCluster"));
    FrameCluster->hide();
    raiz->addWidget(FrameCluster);

    PanelDxcc = new QFrame(this);
    PanelDxcc->setObjectName(QStringLiteral("PanelDxcc"));
    auto* panel = new QGridLayout(PanelDxcc);
    panel->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PanelDxcc);
    int p = 0;
    // Each pair joins a member pointer inherited from CajasFicha with the object name of its box.
    // The boxes are read-only and take no focus, because their values come from the program.
    for (auto [destino, nombreCaja] : {std::pair{&Prefijo, "Prefijo"},
                                       {&Pais, "Pais"},
                                       {&Area, "Area"},
                                       {&Continente, "Continente"},
                                       {&Waz, "Waz"},
                                       {&Itu, "Itu"},
                                       {&Latitud, "Latitud"},
                                       {&Longitud, "Longitud"},
                                       {&DistanciaPais, "DistanciaPais"},
                                       {&RumboPais, "RumboPais"},
                                       {&KmDistancia, "KmDistancia"},
                                       {&Rumbo, "Rumbo"}}) {
        *destino = Caja(QString::fromLatin1(nombreCaja), PanelDxcc);
        (*destino)->setReadOnly(true);
        (*destino)->setFocusPolicy(Qt::NoFocus);
        panel->addWidget(new QLabel(QString::fromLatin1(nombreCaja), PanelDxcc), 0, p);
        panel->addWidget(*destino, 1, p++);
    }

    FrameLista = new QFrame(this);
    FrameLista->setObjectName(QStringLiteral("FrameLista"));
    auto* lista = new QGridLayout(FrameLista);
    lista->setVerticalSpacing(0);
    int c = 0;
    for (CeldaLista celda : celdas) {
        // propias_ keeps the array for the destructor to free, while celdas_ only finds it by
        // cell.
        auto* columnaCeldas = new ui::ControlArray<QLineEdit>(NombreDeCelda(celda));
        propias_.append(columnaCeldas);
        celdas_.insert(celda, columnaCeldas);
        auto* cabecera = new QLabel(columnaCeldas->name(), FrameLista);
        cabecerasLista_.insert(celda, cabecera);
        // The position in this list is also the grid column, which PonCabeceraLista relies on.
        ordenCeldas_.append(celda);
        lista->addWidget(cabecera, 0, c);
        // Row 1 holds the sub-headings of a window that gives them; empty, it takes no room.
        for (int r = 0; r < filas; ++r) {
            QLineEdit* e = columnaCeldas->create(r, FrameLista);
            e->setReadOnly(true);
            // The number cell stands for its whole line: it alone can take the focus, and it alone
            // has its keys filtered for moving through the list.
            e->setFocusPolicy(celda == CeldaLista::NumeroQso ? Qt::ClickFocus : Qt::NoFocus);
            if (celda == CeldaLista::NumeroQso) e->installEventFilter(this);
            lista->addWidget(e, r + 2, c);
        }
        ++c;
    }
    raiz->addWidget(FrameLista);

    // Installed once the boxes exist and are laid out, so nothing done while building reaches the
    // focus handling.
    for (int i = 0; i < kCajasQso; ++i) Text1(i)->installEventFilter(this);
    for (int i = 0; i < kCajasEstacion; ++i) Text2(i)->installEventFilter(this);
    // Clears the Tab bit and keeps the others, so a box that took the focus by click still does.
    // It reaches the children that exist now; a widget added later keeps its own policy.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));

    ui::Conecta(VerMunEst, &QPushButton::clicked, this, [this] { EligeMunicipioEstacion(*this); });
    ui::Conecta(VerPobEst, &QPushButton::clicked, this, [this] { EligePoblacionEstacion(*this); });
    ui::Conecta(VerMunLibro, &QPushButton::clicked, this, [this] { EligeMunicipioQso(*this); });
    ui::Conecta(VerPobLibro, &QPushButton::clicked, this, [this] { EligePoblacionQso(*this); });
    // The highlighted line's mark follows the focus: one current box at a time.
    cambioFoco_ = ui::Conecta(qApp, &QApplication::focusChanged, this, [this] { PintaCeldasMarcadas(); });
}

FormularioEntrada::~FormularioEntrada() {
    // The signal belongs to the application, which outlives the window. The child widgets are
    // deleted after this class's members are gone, and a focus change at that moment would run
    // PintaCeldasMarcadas on destroyed members.
    disconnect(cambioFoco_);
    // A box that loses the focus while the window goes calls no routine.
    for (QWidget* w : findChildren<QWidget*>()) w->removeEventFilter(this);
    qDeleteAll(propias_);
}

void FormularioEntrada::PonRotuloCaja(int caja, const QString& texto) {
    if (caja >= 0 && caja < rotulosCajas_.size()) rotulosCajas_[caja]->setText(texto);
}

// Sets a column's heading and, given sub-captions, stretches it over as many columns, with one
// sub-caption under each. The span stops at the last column: three sub-captions from column 14 of
// 16 cover columns 14 and 15, and the third is dropped. A cell that this window does not list is
// ignored.
void FormularioEntrada::PonCabeceraLista(CeldaLista celda, const QString& texto, const QStringList& subcabeceras) {
    QLabel* cabecera = cabecerasLista_.value(celda, nullptr);
    auto* rejilla = qobject_cast<QGridLayout*>(FrameLista->layout());
    const int columna = int(ordenCeldas_.indexOf(celda));
    if (!cabecera || !rejilla || columna < 0) return;
    cabecera->setText(texto);
    if (subcabeceras.isEmpty()) return;
    const int columnas = std::min(int(subcabeceras.size()), int(ordenCeldas_.size()) - columna);
    // The columns under it give up their own headings.
    for (int c = columna + 1; c < columna + columnas; ++c) {
        // take also removes the entry, so a later call for a covered column finds no heading and
        // returns.
        if (QLabel* otra = cabecerasLista_.take(ordenCeldas_[c])) delete otra;
    }
    // A grid item cannot change its span in place, so the heading is taken out and added again.
    rejilla->removeWidget(cabecera);
    cabecera->setAlignment(Qt::AlignHCenter);
    rejilla->addWidget(cabecera, 0, columna, 1, columnas);
    for (int c = 0; c < columnas; ++c) {
        // An empty sub-caption still uses up its column, which leaves a gap under the heading.
        if (subcabeceras[c].isEmpty()) continue;
        rejilla->addWidget(new QLabel(subcabeceras[c], FrameLista), 1, columna + c, Qt::AlignHCenter);
    }
}

ui::ControlArray<QLineEdit>* FormularioEntrada::Celdas(CeldaLista celda) {
    return celdas_.value(celda, nullptr);
}

// A missing control, or one whose drag mode was never set, counts as mode 0.
int FormularioEntrada::Arrastre(const QWidget* control) {
    return control ? control->property(kPropiedadArrastre).toInt() : 0;
}

QString FormularioEntrada::NombreFormulario() const {
    return objectName();
}

// A number without a box reads as empty, and PonTextoCaja ignores it, so callers need not check it
// first.
QString FormularioEntrada::TextoCaja(int caja) const {
    const QLineEdit* c = Text1(caja);
    return c ? c->text() : QString();
}

void FormularioEntrada::PonTextoCaja(int caja, const QString& texto) {
    if (QLineEdit* c = Text1(caja)) c->setText(texto);
}

void FormularioEntrada::EnfocaCaja(int caja) {
    // This reason is not one of those that EsFocoDeVentana holds back, so the box that loses the
    // focus is validated as if the user had left it.
    if (QLineEdit* c = Text1(caja)) c->setFocus(Qt::OtherFocusReason);
}

void FormularioEntrada::EnfocaEstacion(int caja) {
    if (QLineEdit* c = Text2(caja)) c->setFocus(Qt::OtherFocusReason);
}

void FormularioEntrada::PonColorCaja(int caja, int color) {
    if (QLineEdit* c = Text1(caja)) PonFondo(c, ColorPaleta(color));
}

void FormularioEntrada::PonColorEstacion(int caja, int color) {
    if (QLineEdit* c = Text2(caja)) PonFondo(c, ColorPaleta(color));
}

namespace {
// Drag mode 1 keeps the mouse out: the box takes no focus from a click.
void PonArrastre(QWidget* w, int modo) {
    if (!w) return;
    w->setProperty(kPropiedadArrastre, modo);
    // The policy only governs clicks: setFocus ignores it, so the Enter and arrow orders still
    // reach a locked box. Unlocking gives click focus and no more, which keeps the widget out of
    // Tab navigation as the constructor left it.
    w->setFocusPolicy(modo == kArrastreAutomatico ? Qt::NoFocus : Qt::ClickFocus);
}
}  // namespace

void FormularioEntrada::PonArrastreCaja(int caja, int modo) {
    PonArrastre(Text1(caja), modo);
}

void FormularioEntrada::PonArrastreEstacion(int caja, int modo) {
    PonArrastre(Text2(caja), modo);
}

void FormularioEntrada::PonArrastreOperadorDig(int modo) {
    PonArrastre(OperadorDig, modo);
}

void FormularioEntrada::PonArrastreNoEnviaQsl(int modo) {
    PonArrastre(MarcaNoEnviaQsl, modo);
}

void FormularioEntrada::PonLongitudMaximaCaja(int caja, int longitud) {
    if (QLineEdit* c = Text1(caja)) c->setMaxLength(longitud);
}

void FormularioEntrada::PonLongitudMaximaEstacion(int caja, int longitud) {
    if (QLineEdit* c = Text2(caja)) c->setMaxLength(longitud);
}

// 0 stands for a box that does not exist.
int FormularioEntrada::LongitudMaximaEstacion(int caja) const {
    const QLineEdit* c = Text2(caja);
    return c ? c->maxLength() : 0;
}

void FormularioEntrada::PonTitulo(const QString& titulo) {
    setWindowTitle(titulo);
}

QString FormularioEntrada::TextoConcursoActivo() const {
    const QLineEdit* c = CajasConcursoActivo(1);
    return c ? c->text() : QString();
}

void FormularioEntrada::DetieneReloj() {
    Timer2->stop();
}

void FormularioEntrada::HabilitaAceptar(bool habilitado) {
    Aceptar->setEnabled(habilitado);
}

QWidget* FormularioEntrada::PadreDialogos() const {
    // The method is const, but a dialog needs a parent that it can modify.
    return const_cast<FormularioEntrada*>(this);
}

bool FormularioEntrada::FrameEstacionesVisible() const {
    // isVisible would also be false while the window itself is not on screen; isHidden tells the
    // state of the frame alone.
    return !FrameEstaciones->isHidden();
}

void FormularioEntrada::MuestraFrameEstaciones(bool visible) {
    FrameEstaciones->setVisible(visible);
}

void FormularioEntrada::MuestraFrameCluster(bool visible) {
    FrameCluster->setVisible(visible);
}

void FormularioEntrada::MarcaBotonFuente(FuenteDatos fuente, bool marcado) {
    QPushButton* b = fuente == FuenteDatos::BaseLocal       ? BaseLocal
                     : fuente == FuenteDatos::HamCall       ? HamCall
                     : fuente == FuenteDatos::CallBook      ? CallBook
                     : fuente == FuenteDatos::QrzCom        ? QrzCom
                     : fuente == FuenteDatos::DatosBrivante ? DatosBrivante
                                                            : nullptr;
    // Nueva has no button, so it marks nothing.
    if (!b) return;
    PonColorTexto(b, QPalette::ButtonText, marcado ? QColor(0, 255, 0) : QColor(0, 0, 0));
    QFont f = b->font();
    f.setBold(marcado);
    b->setFont(f);
}

void FormularioEntrada::PonMarcaSocio(const QString& texto, bool socio) {
    Text2(13)->setText(texto);
    PonColorTexto(Text2(13), QPalette::Text, socio ? QColor(0, 255, 0) : QColor(255, 0, 0));
}

// Windows list different columns, so a cell that this one lacks reads as empty, as does a row
// outside the list.
QString FormularioEntrada::TextoCelda(CeldaLista celda, int fila) const {
    const auto* columna = celdas_.value(celda, nullptr);
    const QLineEdit* c = columna ? columna->at(fila) : nullptr;
    return c ? c->text() : QString();
}

void FormularioEntrada::PonTextoCelda(CeldaLista celda, int fila, const QString& texto) {
    auto* columna = celdas_.value(celda, nullptr);
    if (QLineEdit* c = columna ? columna->at(fila) : nullptr) c->setText(texto);
}

// Yellow marks the line as highlighted and any other colour unmarks it, whether or not it can be
// seen now. Yellow for row 4 while a QSO box has the focus adds 4 to filasMarcadas_ but paints the
// cell white; when that number cell takes the focus, PintaCeldasMarcadas turns it yellow.
void FormularioEntrada::PonColorCelda(int fila, int color) {
    if (color == kColorAmarillo)
        filasMarcadas_.insert(fila);
    else
        filasMarcadas_.remove(fila);
    auto* columna = celdas_.value(CeldaLista::NumeroQso, nullptr);
    if (QLineEdit* c = columna ? columna->at(fila) : nullptr)
        PonFondo(c, ColorPaleta(color == kColorAmarillo && c != focusWidget() ? kColorBlanco : color));
}

// focusWidget gives the widget that holds the focus within this window even while another window
// is active, so the highlight survives a change of window.
void FormularioEntrada::PintaCeldasMarcadas() {
    auto* columna = celdas_.value(CeldaLista::NumeroQso, nullptr);
    if (!columna) return;
    // A highlighted line shows its yellow while its number cell has the
    // window's focus; with the focus in another box that box alone is yellow.
    for (int fila : std::as_const(filasMarcadas_))
        if (QLineEdit* c = columna->at(fila))
            PonFondo(c, ColorPaleta(c == focusWidget() ? kColorAmarillo : kColorBlanco));
}

void FormularioEntrada::EnfocaCelda(int fila) {
    auto* columna = celdas_.value(CeldaLista::NumeroQso, nullptr);
    if (QLineEdit* c = columna ? columna->at(fila) : nullptr) c->setFocus(Qt::OtherFocusReason);
}

// True means that the key is used up; false lets the line edit handle it as usual.
bool FormularioEntrada::TeclaCaja(int caja, QKeyEvent* evento) {
    EstadoQso& e = Qso();
    // The window sees the key first (its KeyDown), then the box (its KeyPress).
    const qint16 codigo = CodigoTecla(evento);
    if (e.ZonaEntrada == QLatin1String("QSO") &&
        (codigo == kTeclaTab || codigo == kTeclaArriba || codigo == kTeclaAbajo)) {
        qint16 tecla = codigo;
        MueveCampoQsoFlechas(tecla, *this, e.CajaActual);
        // A key that the window's handling leaves in place goes on to the box, as in the old order
        // of events.
        if (tecla == 0) return true;
    }
    // Enter is taken from its code, because its character (13) is a control character that
    // CaracterTecla turns into 0.
    const qint16 original = codigo == kTeclaEnter ? kTeclaEnter : CaracterTecla(evento);
    if (original == 0) return codigo == kTeclaTab;  // no Tab navigation on these windows
    qint16 tecla = original;
    TeclaCajaQso(qint16(caja), tecla, *this);
    if (tecla == 0) return true;
    // The event still carries the old character, so a changed one is inserted by hand and the
    // event is used up: "a" (97) turned into 65 enters "A". insert replaces the selection and
    // respects the maximum length, as typing does.
    if (tecla != original) {
        Text1(caja)->insert(QString(QChar(char16_t(tecla))));
        return true;
    }
    return false;
}

// Works like TeclaCaja but without the window's arrow handling: Up and Down have no character, so
// they return false and stay with the box.
bool FormularioEntrada::TeclaEstacion(int caja, QKeyEvent* evento) {
    const qint16 codigo = CodigoTecla(evento);
    const qint16 original = codigo == kTeclaEnter ? kTeclaEnter : CaracterTecla(evento);
    if (original == 0) return codigo == kTeclaTab;
    qint16 tecla = original;
    TeclaCajaEstacion(qint16(caja), tecla, *this);
    if (tecla == 0) return true;
    if (tecla != original) {
        Text2(caja)->insert(QString(QChar(char16_t(tecla))));
        return true;
    }
    return false;
}

bool FormularioEntrada::TeclaLista(QKeyEvent* evento) {
    // In any other entry zone the key is left to the cell.
    if (Qso().ZonaEntrada != QLatin1String("CONTACTOS")) return false;
    qint16 tecla = CodigoTecla(evento);
    // Keys without a code of their own pass as Qt's key value, cut so that it fits a positive
    // qint16: the A key gives 65.
    if (tecla == 0) tecla = qint16(evento->key() & 0x7FFF);
    NavegaListaQsos(tecla, *this);
    // Used up even when the navigation has no use for it.
    return true;
}

void FormularioEntrada::EntraEnCaja(int clave) {
    // Set before the routines run: if one of them moves the focus on, the nested FocusOut must
    // find this box as the current one in order to leave it. Values from kEstacion up stand for
    // station boxes, counted from there, and lower ones for QSO boxes.
    conFoco_ = clave;
    if (clave >= kEstacion) {
        ResaltaCajaEstacion(qint16(clave - kEstacion), *this);
    } else {
        AlEntrarEnCajaQso(clave);
        ResaltaCajaQso(qint16(clave), *this);
    }
}

void FormularioEntrada::SaleDeCaja(int clave) {
    // Cleared before validating, so that a focus change made by the validation does not leave the
    // same box a second time.
    conFoco_ = -1;
    if (clave >= kEstacion)
        ValidaCajaEstacionAlSalir(qint16(clave - kEstacion), *this);
    else {
        ValidaCajaQsoAlSalir(qint16(clave), *this);
        // The window's own step comes after the validation and so sees the text as the validation
        // left it.
        AlSalirDeCajaQso(clave);
    }
}

bool FormularioEntrada::eventFilter(QObject* objeto, QEvent* evento) try {
    const int caja = Text1.indexOf(objeto);
    const int estacion = caja < 0 ? Text2.indexOf(objeto) : -1;
    switch (evento->type()) {
        case QEvent::FocusIn: {
            // One number for both groups of boxes; -1 for a widget that is neither, such as a
            // number cell of the list.
            const int clave = caja >= 0 ? caja : estacion >= 0 ? kEstacion + estacion : -1;
            if (clave < 0 || clave == conFoco_) break;  // back from another window
            // A box given the focus while the window was inactive had no LostFocus of the one before.
            if (conFoco_ >= 0) SaleDeCaja(conFoco_);
            EntraEnCaja(clave);
            break;
        }
        case QEvent::FocusOut: {
            // Focus that leaves with the window (a dialog, another window) does not leave the box.
            if (EsFocoDeVentana(evento)) break;
            const int clave = caja >= 0 ? caja : estacion >= 0 ? kEstacion + estacion : -1;
            // A box that FocusIn has already left is no longer conFoco_, so its late FocusOut does
            // nothing.
            if (clave >= 0 && clave == conFoco_) SaleDeCaja(clave);
            break;
        }
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (caja >= 0) return TeclaCaja(caja, tecla);
            if (estacion >= 0) return TeclaEstacion(estacion, tecla);
            if (celdas_.contains(CeldaLista::NumeroQso) &&
                celdas_.value(CeldaLista::NumeroQso)->indexOf(objeto) >= 0)
                return TeclaLista(tecla);
            break;
        }
        case QEvent::MouseMove:
            if (caja >= 0) MuestraAyudaCampo(qint16(caja), *this);
            if (estacion >= 0) MuestraTituloVentanaQsos(qint16(estacion), *this);
            break;
        default:
            break;
    }
    // Focus and mouse events are passed on after their routines have run, so the box still does
    // its own work with them.
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    // An exception must not travel through Qt's event loop, so it is reported here and the event
    // counts as handled.
    ui::InformaDelError();
    return true;
}

}  // namespace bv::qso
