/*
 * Builds the band, mode, station base and satellite choosers of a QSO entry window and carries
 * each choice into the QSO. A click stores the choice in the shared Selectores() lists;
 * EstadoEntrada and ZonaEntrada then decide which box or line field the host anfitrion_ fills and
 * where the focus goes. Rows picked from the pop-up lists end in the same click handlers. Captions
 * come from the Banda row, which each press of a list arrow reads again. Double clicks and the
 * portable bases open a modal state that disables other controls until AceptaEstadoSelector or
 * CancelaEstadoSelector ends it.
 */
#include "qso/selectores/Selectores.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "comun/Valores.h"
#include "comun/avisos/Avisos.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/selectores/FGestionSAT.h"
#include "qso/selectores/FGestionViaQSO.h"
#include "qso/nucleo/Satelites.h"
#include "qso/nucleo/ValidaQso.h"
#include "schema/PasosDigitales.h"

namespace bv::qso {

using Destino = AnfitrionSelectores::Destino;
using CampoLinea = AnfitrionSelectores::CampoLinea;

namespace {

// Values of EstadoEntrada, compared as whole strings. The empty string is the idle state, and both
// double-click methods demand it before they start a definition.
const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kConsulta = QStringLiteral("CONSULTA");
const QString kCluster = QStringLiteral("CLUSTER");
const QString kDefinirModo = QStringLiteral("DEFINIR MODO");
const QString kDefinirBanda = QStringLiteral("DEFINIR BANDA");
const QString kCambiarBase = QStringLiteral("CAMBIAR BASE");
// Values of ZonaEntrada. In "LINEAQSOS" the nets window writes to line fields through
// PonCampoLinea, in "QSO" to the numbered boxes. In "CONTACTOS" a band or mode click of the
// logbook window copies no band or mode and gives the focus to the list cell.
const QString kLineas = QStringLiteral("LINEAQSOS");
const QString kZonaQso = QStringLiteral("QSO");
const QString kContactos = QStringLiteral("CONTACTOS");
const QString kSat = QStringLiteral("SAT");

// Yellow and grey mark the two portable-base boxes with and without focus; cyan and white do the
// same for the satellite boxes.
const QColor kAmarillo(255, 255, 0);
const QColor kGrisClaro(224, 224, 224);
const QColor kCian(0, 255, 255);
const QColor kBlanco(255, 255, 255);

// Entry boxes beyond the first 34, which are the columns of the same number.
constexpr int kCajaSatelite = 35;
// EligeVia empties boxes 35, 36 and 37 together before it fills them, so no satellite data stay
// behind when the route changes.
constexpr int kCajaSubida = 36;
constexpr int kCajaBajada = 37;
constexpr int kCajaViaRecibida = 39;
constexpr int kCajaFrecuencia = 46;

// Mode buttons from here on are user modes. Button b is field ModoUsuario(b - 7): button 8 is
// ModoUsuario1 and button 32 is ModoUsuario25.
constexpr int kPrimerModoUsuario = 8;
// Must agree with the two ranges CreaPanel gives to its pages, 0 to 17 and 18 to 32, because
// ModoClick uses it to find the page to uncheck.
constexpr int kPrimerModoSegundaPagina = 18;

// The box of each VerBandasModos button and the list it shows.
constexpr int kCajaDeBoton[12] = {
    col::Banda, col::Modo, col::LiteralRecibido, col::LiteralEnviado, col::PideQsl, kCajaViaRecibida,
    41,         44,        kCajaSubida,          kCajaBajada,         col::QsoVia,  kCajaSatelite};
// Buttons 2 and 3 share list 2, so the list alone does not tell which box asked for it;
// referenciaRecibida_ keeps that.
constexpr int kListaDeBoton[12] = {0, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// BaseClick passes these captions through a conversion to get the stored base, so they are data as
// well as labels. Positions 8 and 9 are the portable ones it treats apart.
const char16_t* const kTitulosBase[10] = {u"FIJA",      u"Móvil",  u"Móvil A.", u"Móvil M.", u"QRP",
                                          u"QRP Móvil", u"QRP MM", u"QRP MA",   u"Portable", u"QRP Portable"};
const char* const kModosDelFormulario[7] = {"AM", "CW", "USB", "LSB", "FM", "RTTY", "PACKET"};

// A list button sits inside its box at the right end, as the arrow of a
// list box does, and follows the box as the layout moves it.
class BotonEnCaja : public QObject {
public:
    // The box is the parent of both this filter and the button, so Qt destroys them with it.
    // Without its own cursor the button would show the text cursor of the box.
    BotonEnCaja(QPushButton* boton, QLineEdit* caja) : QObject(caja), boton_(boton), caja_(caja) {
        boton->setParent(caja);
        boton->setCursor(Qt::ArrowCursor);
        caja->installEventFilter(this);
        coloca();
    }
    // Returning false lets the box handle its own resize as well.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == caja_ && evento->type() == QEvent::Resize) coloca();
        return false;
    }

private:
    // The right text margin equals the button's side, so typed text does not run under it. A box
    // of 100 by 24 gives a side of 20 and the button at x = 78, y = 2.
    void coloca() {
        const int lado = std::max(8, caja_->height() - 4);
        caja_->setTextMargins(0, 0, lado, 0);
        boton_->setGeometry(std::max(0, caja_->width() - lado - 2), 2, lado, lado);
    }
    QPushButton* boton_;
    QLineEdit* caja_;
};

// Changes one colour role on a copy of the palette, so the text and selection colours of the box
// stay as they were.
void PintaFondo(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

// The one checked button of an option group can only be unchecked with the
// group's rule off for a moment.
void Desmarca(QPushButton* boton) {
    if (!boton || !boton->isChecked()) return;
    boton->setAutoExclusive(false);
    boton->setChecked(false);
    boton->setAutoExclusive(true);
}

// A typed letter becomes its capital; true when the key was used.
bool EnMayusculas(QLineEdit* caja, QKeyEvent* tecla) {
    const QString texto = tecla->text();
    // Keys without text, such as the arrows, digits and letters already in capitals go on to the
    // box as usual, and so do Ctrl combinations, which keep copy and paste working.
    if (texto.isEmpty() || texto == texto.toUpper() || (tecla->modifiers() & Qt::ControlModifier))
        return false;
    // insert replaces the selection and respects the maximum length, as normal typing does.
    caja->insert(texto.toUpper());
    return true;
}

// Qt gives the main key and the keypad key different codes.
bool EsEnter(const QKeyEvent* tecla) {
    return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
}

// Reads by column position. No row, a position out of range and a null value give an empty string,
// so callers can fill captions without checking.
QString TextoFila(const db::Recordset* fila, int posicion) {
    if (!fila || fila->eof() || posicion < 0 || posicion >= fila->fieldCount()) return {};
    const QVariant v = fila->value(posicion);
    return v.isNull() ? QString() : v.toString();
}

// Reads by field name. An unknown field gives an invalid QVariant, which callers turn into false,
// 0 or an empty text, so a table lacking the field still loads.
QVariant ValorCampo(const db::Recordset* fila, const QString& campo) {
    if (!fila || fila->eof()) return {};
    const int i = fila->fieldIndex(campo);
    return i < 0 ? QVariant() : fila->value(i);
}

// Push buttons that behave as radio buttons: autoExclusive works among buttons of the same parent,
// so each frame is a group of its own. With autoDefault off, Enter in a dialog does not press one
// by accident.
QPushButton* BotonOpcion(QWidget* padre) {
    auto* b = new QPushButton(padre);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

AnfitrionSelectores::~AnfitrionSelectores() = default;

QString TituloGestionVia(const QString& via) {
    return QStringLiteral("Gestión VÍA QSO (") + via + QLatin1Char(')');
}

QString TituloGestionSatelite(const QString& nombre) {
    return QStringLiteral("Gestión Satélites ") + nombre;
}

// The title wins over the button: "CW" gives 599 wherever it stands. Otherwise a user button
// follows its stored flag, so button 9 with the flag set gives 599, and button 2 titled "USB"
// gives 59 whatever the flag says.
QString RstDeModo(int boton, const QString& titulo, bool rstUsuario599) {
    if (titulo == QLatin1String("CW") || titulo == QLatin1String("RTTY") || titulo == QLatin1String("PACKET"))
        return QStringLiteral("599");
    if (boton >= kPrimerModoUsuario && boton < kBotonesModo && rstUsuario599) return QStringLiteral("599");
    return QStringLiteral("59");
}

// The host must outlive this object, which calls it from its event handlers. The lists go into
// padreListas, or into padrePanel when that is null; the parent must already hold the entry boxes,
// because CreaListas looks them up by name.
SelectoresQso::SelectoresQso(VarianteSelectores variante, AnfitrionSelectores& anfitrion, QWidget* padrePanel,
                             QWidget* padreListas, EstadoQso& estado)
    : QObject(padrePanel), variante_(variante), anfitrion_(anfitrion), estado_(estado) {
    CreaPanel(padrePanel);
    CreaListas(padreListas ? padreListas : padrePanel);
}

SelectoresQso::~SelectoresQso() = default;

// ---------------------------------------------------------------------------
// Building the controls

void SelectoresQso::CreaPanel(QWidget* padre) {
    Panel = new QWidget(padre);
    Panel->setObjectName(QStringLiteral("PanelSelectores"));
    auto* rejilla = new QGridLayout(Panel);
    rejilla->setContentsMargins(0, 0, 0, 0);

    FrameBanda = new QGroupBox(QStringLiteral("BANDA MHZ"), Panel);
    FrameBanda->setObjectName(QStringLiteral("FrameBanda"));
    auto* bandas = new QGridLayout(FrameBanda);
    // The index is the button's identity everywhere: caption column, list row and handler
    // argument. It also gives the place in rows of five, so button 7 lands in row 1, column 2.
    for (int i = 0; i < kBotonesBanda; ++i) {
        QPushButton* b = BotonOpcion(FrameBanda);
        Option3D1.add(i, b);
        bandas->addWidget(b, i / 5, i % 5);
        ui::Conecta(b, &QPushButton::clicked, this, [this, i] { BandaClick(i); });
        // Double clicks and focus changes reach the class through eventFilter, not through
        // signals.
        b->installEventFilter(this);
    }
    auto* satelites = new QHBoxLayout;
    // The four boxes hold, in this order, satellite name, uplink band, mode and downlink band.
    // CopiaSateliteEnQso and the satellite choosers rely on the order.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* c = Satelite.create(i, FrameBanda);
        c->setText(QStringLiteral("Satelite"));
        c->installEventFilter(this);
        satelites->addWidget(c);
    }
    bandas->addLayout(satelites, 4, 0, 1, 5);
    GestionViaSAT = new QGroupBox(QStringLiteral("Gestión Vía QSO y SAT"), FrameBanda);
    GestionViaSAT->setObjectName(QStringLiteral("GestionViaSAT"));
    auto* gestion = new QHBoxLayout(GestionViaSAT);
    GestionVia = new QPushButton(QStringLiteral("Gestión Vía QSO"), GestionViaSAT);
    GestionVia->setObjectName(QStringLiteral("GestionVia"));
    GestionSAT = new QPushButton(QStringLiteral("Gestión Satélites"), GestionViaSAT);
    GestionSAT->setObjectName(QStringLiteral("GestionSAT"));
    for (QPushButton* b : {GestionVia, GestionSAT}) {
        b->setAutoDefault(false);
        gestion->addWidget(b);
    }
    ui::Conecta(GestionVia, &QPushButton::clicked, this, &SelectoresQso::GestionViaClick);
    ui::Conecta(GestionSAT, &QPushButton::clicked, this, &SelectoresQso::GestionSATClick);
    bandas->addWidget(GestionViaSAT, 5, 0, 1, 5);
    rejilla->addWidget(FrameBanda, 0, 0);

    FrameDefBanda = new QGroupBox(QStringLiteral("DEFINIR NUEVA BANDA"), Panel);
    FrameDefBanda->setObjectName(QStringLiteral("FrameDefBanda"));
    auto* defBanda = new QVBoxLayout(FrameDefBanda);
    defBanda->addWidget(new QLabel(QStringLiteral("NUEVA BANDA"), FrameDefBanda));
    TextBanda = new QLineEdit(FrameDefBanda);
    TextBanda->setObjectName(QStringLiteral("TextBanda"));
    // One more than the 5 characters DefineBandaUsuario accepts, so a name that is too long can be
    // typed and is then refused with a message.
    TextBanda->setMaxLength(6);
    defBanda->addWidget(TextBanda);
    defBanda->addStretch();
    FrameDefBanda->hide();
    // Shares the grid cell of FrameBanda, so one of the two must be hidden at any time. The mode
    // pages and FrameDefModo share cell (0, 1) in the same way.
    rejilla->addWidget(FrameDefBanda, 0, 0);

    const QString pista = EsRuedas()
                              ? QStringLiteral("Doble CLICK en un USER para añadir un Modo o Banda")
                              : QStringLiteral("Doble CLICK sobre un USER para añadir un Modo o Banda");
    // Builds one page of mode buttons. Each page is a separate parent and so a separate exclusive
    // group, which is why ModoClick has to uncheck the other page itself.
    auto pagina = [&](const char* nombre, int desde, int hasta, int masModos, const QString& textoMas) {
        auto* frame = new QGroupBox(QStringLiteral("MODO"), Panel);
        frame->setObjectName(QLatin1String(nombre));
        auto* modos = new QGridLayout(frame);
        for (int i = desde; i <= hasta; ++i) {
            QPushButton* b = BotonOpcion(frame);
            Option3D2.add(i, b);
            modos->addWidget(b, (i - desde) / 3, (i - desde) % 3);
            ui::Conecta(b, &QPushButton::clicked, this, [this, i] { ModoClick(i); });
            b->installEventFilter(this);
        }
        auto* mas = new QPushButton(textoMas, frame);
        mas->setAutoDefault(false);
        MasModos.add(masModos, mas);
        ui::Conecta(mas, &QPushButton::clicked, this, [this, masModos] { MasModosClick(masModos); });
        // Rows the buttons take: 0 to 17 gives 17 / 3 + 1 = 6, so the page button goes in row 6
        // and the hint in row 7; 18 to 32 gives 5.
        const int filas = (hasta - desde) / 3 + 1;
        modos->addWidget(mas, filas, 0, 1, 3);
        auto* rotulo = new QLabel(pista, frame);
        rotulo->setWordWrap(true);
        modos->addWidget(rotulo, filas + 1, 0, 1, 3);
        rejilla->addWidget(frame, 0, 1);
        return frame;
    };
    FrameModo = pagina("FrameModo", 0, 17, 0,
                       EsRuedas() ? QStringLiteral("Más Modos >>") : QStringLiteral("Más Modos >"));
    FrameModoDos = pagina("FrameModoDos", 18, 32, 1, QStringLiteral("< Más Modos"));
    FrameModoDos->hide();
    // Captions for the time before the Banda row is read; CargaModosBandasUsuario replaces them
    // with the stored ones.
    for (int i = 0; i < 7; ++i) Option3D2(i)->setText(QString::fromLatin1(kModosDelFormulario[i]));

    FrameDefModo = new QGroupBox(QStringLiteral("DEFINIR MODO"), Panel);
    FrameDefModo->setObjectName(QStringLiteral("FrameDefModo"));
    auto* defModo = new QVBoxLayout(FrameDefModo);
    defModo->addWidget(new QLabel(QStringLiteral("Nuevo Modo"), FrameDefModo));
    TextModo = new QLineEdit(FrameDefModo);
    TextModo->setObjectName(QStringLiteral("TextModo"));
    TextModo->setMaxLength(12);
    TextModo->installEventFilter(this);
    defModo->addWidget(TextModo);
    Rts59 = new QRadioButton(EsRuedas() ? QStringLiteral("RST tipo  59") : QStringLiteral("RTS tipo  59"),
                             FrameDefModo);
    Rts59->setObjectName(QStringLiteral("Rts59"));
    Rts599 = new QRadioButton(EsRuedas() ? QStringLiteral("RST tipo 599") : QStringLiteral("RTS tipo 599"),
                              FrameDefModo);
    Rts599->setObjectName(QStringLiteral("Rts599"));
    Rts59->setChecked(true);
    defModo->addWidget(Rts59);
    defModo->addWidget(Rts599);
    defModo->addStretch();
    FrameDefModo->hide();
    rejilla->addWidget(FrameDefModo, 0, 1);

    FrameBase = new QGroupBox(QStringLiteral("Estación Base"), Panel);
    FrameBase->setObjectName(QStringLiteral("FrameBase"));
    auto* base = new QGridLayout(FrameBase);
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = BotonOpcion(FrameBase);
        b->setText(QString::fromUtf16(kTitulosBase[i]));
        Option3D3.add(i, b);
        base->addWidget(b, i / 2, i % 2);
        ui::Conecta(b, &QPushButton::clicked, this, [this, i] { BaseClick(i); });
        b->installEventFilter(this);
    }
    // Marks the button without running BaseClick, since setChecked emits no clicked signal; the
    // shared SituacionBaseActual is not touched here.
    Option3D3(0)->setChecked(true);
    base->addWidget(new QLabel(QStringLiteral("Portable en"), FrameBase), 5, 0);
    TextBase = new QLineEdit(FrameBase);
    TextBase->setObjectName(QStringLiteral("TextBase"));
    base->addWidget(TextBase, 5, 1);
    base->addWidget(new QLabel(QStringLiteral("Locator"), FrameBase), 6, 0);
    MiLocatorPortable = new QLineEdit(FrameBase);
    MiLocatorPortable->setObjectName(QStringLiteral("MiLocatorPortable"));
    base->addWidget(MiLocatorPortable, 6, 1);
    // Both boxes stay disabled and grey until BaseClick chooses a portable base.
    for (QLineEdit* c : {TextBase, MiLocatorPortable}) {
        PintaFondo(c, kGrisClaro);
        c->setEnabled(false);
        c->installEventFilter(this);
    }
    rejilla->addWidget(FrameBase, 0, 2);
}

// Creates the twelve arrow buttons and the eleven hidden lists. The boxes "Text1(n)" must already
// exist under padre; a button whose box is not found stays a plain child of padre.
void SelectoresQso::CreaListas(QWidget* padre) {
    for (int i = 0; i < 12; ++i) {
        QPushButton* b = VerBandasModos.create(i, padre);
        b->setText(QStringLiteral("▼"));
        b->setAutoDefault(false);
        ui::Conecta(b, &QPushButton::clicked, this, [this, i] { VerBandasModosClick(i); });
        if (auto* caja = padre->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(kCajaDeBoton[i])))
            new BotonEnCaja(b, caja);
    }
    for (int i = 0; i <= 10; ++i) {
        QListWidget* l = ListaBandasModos.create(i, padre);
        // Just the award lists are sorted. In lists 0, 1, 7 and 10 the row number is used as a
        // button or satellite index, so sorting them would choose the wrong entry.
        l->setSortingEnabled(i == 2 || i == 5 || i == 6);
        l->hide();
        // The row is asked for at the moment of the click, as a sorted list puts its entries where
        // their text belongs.
        ui::Conecta(l, &QListWidget::itemClicked, this,
                [this, i, l](QListWidgetItem* item) { ListaBandasModosClick(i, l->row(item)); });
        // Enter on a row picks it as a click does; a style that also activates
        // on a click finds the list already hidden by that click.
        ui::Conecta(l, &QListWidget::itemActivated, this, [this, i, l](QListWidgetItem* item) {
            if (l->isVisible()) ListaBandasModosClick(i, l->row(item));
        });
        l->installEventFilter(this);
    }
}

// ---------------------------------------------------------------------------
// Small helpers

void SelectoresQso::Enfoca(Destino destino) {
    anfitrion_.Enfoca(destino);
}

void SelectoresQso::EnfocaCaja(int caja) {
    anfitrion_.Ventana().EnfocaCaja(caja);
}

QString SelectoresQso::Caja(int caja) const {
    return anfitrion_.Ventana().TextoCaja(caja);
}

void SelectoresQso::PonCaja(int caja, const QString& texto) {
    anfitrion_.Ventana().PonTextoCaja(caja, texto);
}

// An index without a button gives an empty title instead of a crash; TituloModo and TextoSatelite
// do the same for their controls.
QString SelectoresQso::TituloBanda(int boton) const {
    QPushButton* b = Option3D1(boton);
    return b ? b->text() : QString();
}

QString SelectoresQso::TituloModo(int boton) const {
    QPushButton* b = Option3D2(boton);
    return b ? b->text() : QString();
}

QString SelectoresQso::TextoSatelite(int caja) const {
    QLineEdit* c = Satelite(caja);
    return c ? c->text() : QString();
}

void SelectoresQso::PonTextoSatelite(int caja, const QString& texto) {
    if (QLineEdit* c = Satelite(caja)) c->setText(texto);
}

// modoUsuario counts from 1. A missing row or field, or a null value, reads as false and so leads
// to report 59.
bool SelectoresQso::RstUsuario(int modoUsuario) const {
    return ValorCampo(anfitrion_.TablaBandas(), QStringLiteral("RstUser%1").arg(modoUsuario)).toBool();
}

void SelectoresQso::PonTituloVia() {
    GestionVia->setText(TituloGestionVia(estado_.ViaQsoActual));
}

// Without conNombre the caption is the bare title, for when the QSO does not go by satellite.
void SelectoresQso::PonTituloSatelite(bool conNombre) {
    GestionSAT->setText(TituloGestionSatelite(conNombre ? TextoSatelite(0) : QString()));
}

// Takes the name from the satellite box of the QSO on screen, not from the chooser's own box as
// PonTituloSatelite does.
void SelectoresQso::PonTituloSateliteQso() {
    GestionSAT->setText(TituloGestionSatelite(Caja(kCajaSatelite)));
}

// Moves the four chooser boxes into the QSO. The QSO's own band is the uplink band, so the band
// and uplink boxes end up equal.
void SelectoresQso::CopiaSateliteEnQso() {
    PonCaja(kCajaSatelite, TextoSatelite(0));
    PonCaja(col::Banda, TextoSatelite(1));
    // Reads the band box back after writing it, so the uplink takes whatever that box now holds;
    // the line above must come first.
    PonCaja(kCajaSubida, Caja(col::Banda));
    PonCaja(col::Modo, TextoSatelite(2));
    PonCaja(kCajaBajada, TextoSatelite(3));
    // A frequency of the band before would have the QSO refused.
    PonCaja(kCajaFrecuencia, FrecuenciaParaBanda(TextoSatelite(1), Caja(kCajaFrecuencia)));
}

void SelectoresQso::HabilitaBasesPortables(bool habilitadas) {
    Option3D3(8)->setEnabled(habilitadas);
    Option3D3(9)->setEnabled(habilitadas);
}

// Shows one page and hides the other. Callers that restore the page after a definition pass the
// negation of PrimeraPaginaModos.
void SelectoresQso::MuestraPaginaModos(bool segunda) {
    FrameModoDos->setVisible(segunda);
    FrameModo->setVisible(!segunda);
}

void SelectoresQso::OcultaListas(int desde, int hasta) {
    for (int i = desde; i <= hasta; ++i) ListaBandasModos(i)->hide();
}

// Returns true when a list was open and has been closed, so the caller can tell whether there was
// anything to close.
bool SelectoresQso::CierraListaAbierta() {
    int abierta = -1;
    for (int i = 0; i <= 10; ++i)
        if (ListaBandasModos(i)->isVisible()) abierta = i;
    if (abierta < 0) return false;
    // Has to be read before hiding, because a hidden widget loses the focus and the answer would
    // be false. The focus goes back to the box just when the list had it.
    const bool conFoco = ListaBandasModos(abierta)->hasFocus();
    OcultaListas();
    listasAbiertas_ = false;
    if (conFoco) EnfocaCaja(CajaDeLista(abierta));
    return true;
}

// The reverse of the button tables. List 2 serves two boxes, so the flag set when it was opened
// decides; for the others the first button that shows the list gives the box.
int SelectoresQso::CajaDeLista(int lista) const {
    if (lista == 2) return referenciaRecibida_ ? col::LiteralRecibido : col::LiteralEnviado;
    for (int b = 0; b < 12; ++b)
        if (kListaDeBoton[b] == lista) return kCajaDeBoton[b];
    return col::Banda;
}

// Resets the flag together with the lists. If the flag stayed true, the next arrow press would
// count as a closing one and show nothing.
void SelectoresQso::CajaQsoEnfocada() {
    listasAbiertas_ = false;
    OcultaListas();
}

// Replaces the content instead of adding to it; a list number that does not exist is ignored.
void SelectoresQso::PonElementosLista(int lista, const QStringList& elementos) {
    QListWidget* l = ListaBandasModos(lista);
    if (!l) return;
    l->clear();
    l->addItems(elementos);
}

// ---------------------------------------------------------------------------
// Loading from the `Banda` row

void SelectoresQso::CargaModosBandasUsuario() {
    // The loops below keep a rule that list picks depend on: row k of lists 0, 7 and 8 is band
    // button k, and row k of list 1 is mode button k. An unused user slot therefore still adds its
    // empty row.
    db::Recordset* fila = anfitrion_.TablaBandas();
    // The row as it is in the file now: a definition or another program may
    // have changed it since the window opened it. It stays in edit mode.
    if (fila && !fila->eof() && fila->updatable()) {
        try {
            // Entering edit mode makes the recordset read the row again. A failure, for instance a
            // lock held elsewhere, is not fatal here, since captions can come from the values
            // already held.
            fila->edit();
        } catch (const db::DbError&) {
            // Read what the recordset holds.
        }
    }
    for (int l : {0, 1, 7, 8}) ListaBandasModos(l)->clear();
    std::array<QString, kBotonesBanda> bandas;
    for (int k = 0; k < kBotonesBanda; ++k) {
        // The first 14 bands are columns 0 to 13. The rest lie far behind them: button 14 reads
        // column 74 and button 19 column 79, because columns 14 to 21 hold the eight modes read
        // next.
        bandas[k] = TextoFila(fila, k < 14 ? k : k + 60);
        Option3D1(k)->setText(bandas[k]);
        for (int l : {0, 7, 8}) ListaBandasModos(l)->addItem(bandas[k]);
    }
    for (int k = 0; k < 8; ++k) {
        const QString t = TextoFila(fila, k + 14);
        Option3D2(k)->setText(t);
        ListaBandasModos(1)->addItem(t);
    }
    for (int n = 1; n <= 25; ++n) {
        // User modes are read by name, not by position, and follow the eight fixed ones:
        // ModoUsuario1 goes to button 8, ModoUsuario25 to button 32.
        const QVariant v = ValorCampo(fila, QStringLiteral("ModoUsuario%1").arg(n));
        const QString t = v.isNull() ? QString() : v.toString();
        Option3D2(n + 7)->setText(t);
        ListaBandasModos(1)->addItem(t);
    }
    ListasSelectores& s = Selectores();
    // A missing field or a null reads as 0.
    s.IndiceBandaTransverterDe = ValorCampo(fila, QStringLiteral("IndiceTransverterDe")).toInt();
    s.IndiceBandaTransverterA = ValorCampo(fila, QStringLiteral("IndiceTransverterA")).toInt();
    // The statistics grids head the six further user bands by field name.
    std::array<QString, kBotonesBanda> cabeceras = bandas;
    for (int n = 6; n <= 11; ++n) {
        const QVariant v = ValorCampo(fila, QStringLiteral("BandaUsuario%1").arg(n));
        // BandaUsuario6 heads column 14 and BandaUsuario11 column 19, the same shift of 8 that
        // DefineBandaUsuario uses when it stores a band.
        cabeceras[n + 8] = v.isNull() ? QString() : v.toString();
    }
    anfitrion_.PonCabecerasEstadistica(cabeceras);
}

// Fills the three award lists with entries such as "ABC- ==>Premio". EligeDiplomaLista cuts them
// apart by the hyphen, the four characters " ==>" and the ">", so the format must change in both
// places at once.
void SelectoresQso::CargaListaDiplomas(const QString& baseDiplomas) {
    for (int l : {2, 5, 6}) {
        ListaBandasModos(l)->clear();
        // The empty entry lets the operator clear the award boxes; it sorts first.
        ListaBandasModos(l)->addItem(QString());
    }
    try {
        auto base = db::Database::open(files::resolve(baseDiplomas), db::Database::Mode::ReadOnly);
        auto filas = base->openRecordset(
            QStringLiteral("Select Diploma, ReferenciaTipo from Diploma Where ReferenciaTipo <> ''"),
            db::RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) {
            const QString entrada = filas->text(QStringLiteral("ReferenciaTipo")) + QStringLiteral(" ==>") +
                                    filas->text(QStringLiteral("Diploma"));
            for (int l : {2, 5, 6}) ListaBandasModos(l)->addItem(entrada);
        }
    } catch (const db::DbError&) {
        // Without the awards database the lists offer the empty entry only.
    }
}

// The first letter of each row is the code EligeCodigoQsl stores, and row 0 means "clear the box",
// so rows can be reworded but not reordered at the top. Rows are added without clearing, so the
// method is meant to run once per list.
void SelectoresQso::CargaListaEnvioQsl() {
    ListaBandasModos(3)->addItems({
        QStringLiteral("En BLANCO --> Tipo NO ESPECIFICADO"),
        QStringLiteral("S -->(QSL solicitada o se envía QSL)"),
        QStringLiteral("D -->(QSL enviada vía DIRECTA)"),
        QStringLiteral("B -->(QSL enviada vía BUREAU-ASOCIACIÓN)"),
        QStringLiteral("E -->(QSL enviada vía E-QSL)"),
        QStringLiteral("L -->(QSL enviada vía LOTW)"),
        QStringLiteral("Q -->(QSL enviada vía QDure)"),
        QStringLiteral("N -->(NO se envía QSL a la estación)"),
    });
}

void SelectoresQso::CargaListaReciboQsl() {
    // The logbook window's texts read "CONFIRMADA" where the nets window's read "QSL CONFIRMADA".
    const QString confirmada =
        EsRuedas() ? QStringLiteral("QSL CONFIRMADA") : QStringLiteral("CONFIRMADA");
    // Same convention as the sending list: row 0 clears, and the first letter of the others goes
    // into box 39.
    ListaBandasModos(4)->addItems({
        QStringLiteral("En BLANCO --> Tipo NO ESPECIFICADO"),
        QStringLiteral("D -->(%1 vía DIRECTA)").arg(confirmada),
        QStringLiteral("B -->(%1 vía BUREAU-ASOCIACIÓN)").arg(confirmada),
        QStringLiteral("E -->(%1 vía E-QSL)").arg(confirmada),
        QStringLiteral("L -->(%1 vía LOTW)").arg(confirmada),
        QStringLiteral("Q -->(%1 vía QDure)").arg(confirmada),
    });
}

// ---------------------------------------------------------------------------
// Band, mode and base buttons

void SelectoresQso::SeleccionaBanda(int boton) {
    // setChecked emits no clicked signal, so the handler is called by hand. Without that call the
    // button would look chosen while the shared state and the boxes kept the old band.
    // SeleccionaModo and SeleccionaBase work the same way.
    if (QPushButton* b = Option3D1(boton)) {
        b->setChecked(true);
        BandaClick(boton);
    }
}

void SelectoresQso::SeleccionaModo(int boton) {
    if (QPushButton* b = Option3D2(boton)) {
        b->setChecked(true);
        ModoClick(boton);
    }
}

void SelectoresQso::SeleccionaBase(int boton) {
    if (QPushButton* b = Option3D3(boton)) {
        b->setChecked(true);
        BaseClick(boton);
    }
}

void SelectoresQso::FocoTrasBandaModoRuedas() {
    // Where the nets window goes after a band or mode. While a QSO is entered or modified in some
    // other zone the focus stays where it is.
    const QString& e = estado_.EstadoEntrada;
    if (e == kAlta || e == kModificar) {
        if (estado_.ZonaEntrada == kLineas)
            Enfoca(Destino::IndicativoLinea);
        else if (estado_.ZonaEntrada == kZonaQso)
            EnfocaCaja(col::Indicativo);
    } else if (e == kCluster) {
        Enfoca(Destino::Cancelar);
    } else {
        Enfoca(Destino::NumeroQsoLinea);
    }
}

// Records the band first and then lets the window variant, state and zone decide the rest. The
// shared band changes even when no QSO is being entered, so the next new QSO can start from it.
void SelectoresQso::BandaClick(int boton) {
    ListasSelectores& s = Selectores();
    s.BandaActual = TituloBanda(boton);
    s.BandaCqActual = s.BandaActual;
    if (EsRuedas()) {
        // The voice-CQ memory of the band: its table first, the rest with the voice-call panel.
        try {
            const QString libro = anfitrion_.NombreBaseLibro();
            if (!libro.isEmpty()) schema::CrearTablaMemoriasCqN(libro);
        } catch (const db::DbError&) {
            // An optional feature: the band is chosen all the same.
        }
        anfitrion_.PreparaMemoriaCqBanda(s.BandaCqActual);
    }
    // IndiceBandaActual still holds the previous button here, so the test must come before it is
    // overwritten. Going from button 3 to button 5 empties the frequency, which belonged to the
    // old band; pressing 5 again does not.
    if (boton != s.IndiceBandaActual) {
        PonCaja(kCajaFrecuencia, QString());
        anfitrion_.VaciaFrecuenciaSugerida();
    }
    s.IndiceBandaActual = boton;
    const QString& e = estado_.EstadoEntrada;

    if (EsRuedas()) {
        if (e == kAlta || e == kModificar) {
            if (estado_.ZonaEntrada == kLineas) {
                anfitrion_.PonCampoLinea(CampoLinea::Banda, s.BandaActual);
            } else if (estado_.ZonaEntrada == kZonaQso) {
                PonCaja(col::Banda, s.BandaActual);
                // Just a new QSO takes the frequency read from the radio; one being modified does
                // not get today's reading.
                if (e == kAlta) PonCaja(kCajaFrecuencia, anfitrion_.FrecuenciaCat());
            }
        }
        FocoTrasBandaModoRuedas();
        return;
    }

    // The contacts zone edits list cells, not QSO boxes, so the band goes no further than the
    // shared state.
    if (estado_.ZonaEntrada == kContactos) {
        Enfoca(Destino::CeldaLista);
        return;
    }
    if (e == kAlta) {
        // The box is filled first and then the focus returns to the box the operator was in, so
        // choosing a band by mouse does not interrupt typing.
        PonCaja(col::Banda, s.BandaActual);
        PonCaja(kCajaFrecuencia, anfitrion_.FrecuenciaCat());
        EnfocaCaja(estado_.CajaActual);
    } else if (e == kConsulta || e == kModificar) {
        PonCaja(col::Banda, s.BandaActual);
        EnfocaCaja(estado_.CajaActual);
    } else if (e == kDefinirModo) {
        TextModo->setFocus();
    } else if (e == kCambiarBase) {
        TextBase->setFocus();
    } else if (e == kCluster) {
        Enfoca(Destino::Aceptar);
    } else {
        Enfoca(Destino::AltaReg);
    }
}

// Records the mode, unchecks the other page, works out the default report and then fills the
// fields the state and zone call for. The report has to be ready in RstActual before any field is
// written.
void SelectoresQso::ModoClick(int boton) {
    ListasSelectores& s = Selectores();
    s.IndiceModoActual = boton;
    s.ModoActual = TituloModo(boton);
    const QString& e = estado_.EstadoEntrada;
    if (!EsRuedas() && estado_.ZonaEntrada == kContactos) {
        Enfoca(Destino::CeldaLista);
        return;
    }
    // The two pages are two option groups; only one mode may look chosen.
    const bool segunda = boton >= kPrimerModoSegundaPagina;
    // Clears the page that was not clicked: button 20 unchecks 0 to 17, button 5 unchecks 18 and
    // up. Qt does this within the clicked page by itself.
    for (int i = segunda ? 0 : kPrimerModoSegundaPagina;
         i < (segunda ? kPrimerModoSegundaPagina : kBotonesModo); ++i)
        Desmarca(Option3D2(i));
    // The stored flags count from 1, so button 10 asks for RstUser3. For the fixed modes the &&
    // skips the lookup, as they have no flag.
    s.RstActual = RstDeModo(boton, s.ModoActual,
                            boton >= kPrimerModoUsuario && RstUsuario(boton - kPrimerModoUsuario + 1));

    // A QSO being modified keeps its stored reports: only a new QSO takes the
    // default report of the mode.
    if (EsRuedas()) {
        if (e == kAlta || e == kModificar) {
            if (estado_.ZonaEntrada == kLineas) {
                if (e == kAlta) {
                    anfitrion_.PonCampoLinea(CampoLinea::RsRecibido, s.RstActual);
                    anfitrion_.PonCampoLinea(CampoLinea::RsEnviado, s.RstActual);
                }
                anfitrion_.PonCampoLinea(CampoLinea::Modo, s.ModoActual);
            } else if (estado_.ZonaEntrada == kZonaQso) {
                if (e == kAlta) {
                    PonCaja(col::RsRecibido, s.RstActual);
                    PonCaja(col::RsEnviado, s.RstActual);
                }
                PonCaja(col::Modo, s.ModoActual);
            }
        }
        FocoTrasBandaModoRuedas();
        return;
    }

    if (e == kAlta) {
        PonCaja(col::RsEnviado, s.RstActual);
        PonCaja(col::RsRecibido, s.RstActual);
        PonCaja(col::Modo, s.ModoActual);
        EnfocaCaja(estado_.CajaActual);
    } else if (e == kModificar || e == kConsulta) {
        PonCaja(col::Modo, s.ModoActual);
        EnfocaCaja(estado_.CajaActual);
    } else if (e == kCluster) {
        Enfoca(Destino::Aceptar);
    } else {
        Enfoca(Destino::AltaReg);
    }
}

// Stores the base and copies it to the QSO, except for the portable bases, which first need a
// place and locator typed in and therefore open the "CAMBIAR BASE" state.
void SelectoresQso::BaseClick(int boton) {
    ListasSelectores& s = Selectores();
    QString situacion = Option3D3(boton)->text();
    // Converts its argument in place, so the caption of the button itself does not change.
    paises::ConvierteTipoEstacionEnBarra(situacion);
    s.SituacionBaseActual = situacion;
    const QString& e = estado_.EstadoEntrada;

    // Everything that could start another action is disabled until TerminaCambioBase or
    // CancelaEstadoSelector runs. What is switched off here has to be switched on again in both of
    // them.
    if (boton == 8 || boton == 9) {
        for (int i = 0; i < 8; ++i) {
            Desmarca(Option3D3(i));
            Option3D3(i)->setEnabled(false);
        }
        anfitrion_.PonNavegacionActiva(false);
        estado_.EstadoEntrada = kCambiarBase;
        anfitrion_.DeshabilitaBotones();
        anfitrion_.HabilitaFinClientes(false);
        FrameBanda->setEnabled(false);
        FrameModo->setEnabled(false);
        if (!EsRuedas()) {
            anfitrion_.HabilitaPanelesLaterales(false);
            FrameModoDos->setEnabled(false);
        }
        anfitrion_.HabilitaAceptarCancelar(true);
        TextBase->setEnabled(true);
        MiLocatorPortable->setEnabled(true);
        TextBase->setFocus();
        return;
    }

    if (EsRuedas()) {
        // In this zone the nets window keeps the base in the shared state and does not touch the
        // base box.
        if (estado_.ZonaEntrada == kZonaQso) {
            Enfoca(Destino::NumeroQsoLinea);
        } else if (e == kAlta) {
            PonCaja(col::Base, situacion);
            Enfoca(Destino::IndicativoLinea);
        } else if (e == kModificar || e == kConsulta) {
            PonCaja(col::Base, situacion);
            EnfocaCaja(estado_.CajaActual);
        } else {
            Enfoca(Destino::NumeroQsoLinea);
        }
        return;
    }
    if (estado_.ZonaEntrada == kContactos) {
        Enfoca(Destino::CeldaLista);
    } else if (e == kAlta || e == kModificar || e == kConsulta) {
        PonCaja(col::Base, situacion);
        EnfocaCaja(estado_.CajaActual);
    } else {
        Enfoca(Destino::AltaReg);
    }
}

// The index is the page the pressed button sits on, so 0 leads to the second page.
// PrimeraPaginaModos remembers the page for the moment a mode definition ends.
void SelectoresQso::MasModosClick(int indice) {
    Selectores().PrimeraPaginaModos = indice != 0;
    MuestraPaginaModos(indice == 0);
}

// ---------------------------------------------------------------------------
// User modes and bands

void SelectoresQso::ModoDobleClick(int boton) {
    // Starts the renaming of a user mode. The fixed modes 0 to 7 cannot be renamed, and nothing
    // starts while another state is active, so an open QSO is not lost.
    if (boton < kPrimerModoUsuario || boton >= kBotonesModo || !estado_.EstadoEntrada.isEmpty()) return;
    // Kept because accepting comes later, in DefineModoUsuario, which has no other way to know the
    // button.
    botonDefinido_ = boton;
    anfitrion_.PonNavegacionActiva(false);
    estado_.EstadoEntrada = kDefinirModo;
    if (RstUsuario(boton - kPrimerModoUsuario + 1))
        Rts599->setChecked(true);
    else
        Rts59->setChecked(true);
    anfitrion_.HabilitaFinClientes(false);
    anfitrion_.DeshabilitaBotones();
    FrameModo->hide();
    FrameModoDos->hide();
    FrameDefModo->show();
    FrameBase->setEnabled(false);
    FrameBanda->setEnabled(false);
    // The first click of the double click has already run ModoClick, so ModoActual is the present
    // name of this button.
    TextModo->setText(Selectores().ModoActual);
    anfitrion_.HabilitaAceptarCancelar(true);
    TextModo->setFocus();
}

void SelectoresQso::BandaDobleClick(int boton) {
    // Just these band buttons can be renamed; with the shift of 8 they are fields BandaUsuario5,
    // 7, 9, 10 and 11.
    const bool definible = boton == 13 || boton == 15 || boton == 17 || boton == 18 || boton == 19;
    if (!definible || !estado_.EstadoEntrada.isEmpty()) return;
    botonDefinido_ = boton;
    anfitrion_.PonNavegacionActiva(false);
    estado_.EstadoEntrada = kDefinirBanda;
    anfitrion_.HabilitaFinClientes(false);
    anfitrion_.DeshabilitaBotones();
    FrameBanda->hide();
    FrameDefBanda->show();
    FrameBase->setEnabled(false);
    FrameModo->setEnabled(false);
    if (!EsRuedas()) FrameModoDos->setEnabled(false);
    // As with modes, the first click has already made this button's caption the current band.
    TextBanda->setText(Selectores().BandaActual);
    anfitrion_.HabilitaAceptarCancelar(true);
    TextBanda->setFocus();
}

// Writes one or two fields of the Banda row as a single update and returns false after telling the
// operator about a failure. Callers change captions and state after true only, so the screen does
// not show a name the table refused.
bool SelectoresQso::GuardaFilaBanda(const QString& campo, const QVariant& valor, const QString& campoDos,
                                    const QVariant& valorDos) {
    db::Recordset* fila = anfitrion_.TablaBandas();
    try {
        // Thrown inside the try on purpose: a missing row takes the same path to the message as an
        // error of the database itself.
        if (!fila || fila->eof())
            throw db::DbError(db::DbErrorCode::NoCurrentRecord,
                              QStringLiteral("la tabla Banda no tiene fila"));
        fila->edit();
        auto pon = [&](const QString& nombre, QVariant v) {
            const int i = fila->fieldIndex(nombre);
            // An unknown second field stops the save before update, so the first value is not
            // stored on its own.
            if (i < 0) throw db::DbError(db::DbErrorCode::ItemNotFound, nombre);
            // A name is cut to what its field holds, as every stored text.
            const db::FieldDef& f = fila->fields()[i];
            if (f.type == db::FieldType::Text && f.size > 0 && v.toString().size() > f.size)
                v = v.toString().left(f.size);
            fila->setValue(i, v);
        };
        pon(campo, valor);
        if (!campoDos.isEmpty()) pon(campoDos, valorDos);
        fila->update();
        // Leaves the row in edit mode again, the condition CargaModosBandasUsuario also leaves it
        // in.
        fila->edit();
        return true;
    } catch (const db::DbError& error) {
        if (fila) {
            try {
                // Drops values set before the failure, so a later update does not write them. An
                // error of the cancel itself is swallowed, because the first error is the one to
                // report.
                fila->cancelUpdate();
            } catch (const db::DbError&) {
            }
        }
        ui::msgBox(QStringLiteral("No se ha podido guardar el nombre en la tabla Banda del libro: ") +
                       error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
        return false;
    }
}

// Checks and stores the new mode. On false the state stays "DEFINIR MODO" with the focus in the
// box, so the operator can correct or cancel. On true the caller still has to clear the state and
// enable the other frames.
bool SelectoresQso::DefineModoUsuario() {
    QString texto = TextModo->text();
    if (comun::EstaEnBlanco(texto)) {
        TextModo->setText(texto);
        comun::AvisaDatoEnBlanco(QStringLiteral("Modo"));
        TextModo->setFocus();
        return false;
    }
    const int boton = botonDefinido_;
    const int n = boton - kPrimerModoUsuario + 1;
    const bool rst599 = Rts599->isChecked();
    // Name and report type go in one call, so a mode is not stored with the report type of the one
    // it replaces. For button 12 the fields are ModoUsuario5 and RstUser5.
    if (!GuardaFilaBanda(QStringLiteral("ModoUsuario%1").arg(n), texto, QStringLiteral("RstUser%1").arg(n),
                         rst599)) {
        TextModo->setFocus();
        return false;
    }
    ListasSelectores& s = Selectores();
    Option3D2(boton)->setText(texto);
    s.RstActual = rst599 ? QStringLiteral("599") : QStringLiteral("59");
    s.ModoActual = texto;
    anfitrion_.PonNavegacionActiva(true);
    anfitrion_.HabilitaBotones();
    Enfoca(EsRuedas() ? Destino::NumeroQsoLinea : Destino::AltaReg);
    // Returns to the page that was showing before the definition hid both.
    MuestraPaginaModos(!s.PrimeraPaginaModos);
    FrameDefModo->hide();
    return true;
}

// The band counterpart of DefineModoUsuario, with a length check added. Unlike it, this one clears
// EstadoEntrada itself once the name is stored.
bool SelectoresQso::DefineBandaUsuario() {
    QString texto = TextBanda->text();
    if (comun::EstaEnBlanco(texto)) {
        TextBanda->setText(texto);
        comun::AvisaDatoEnBlanco(QStringLiteral("Banda"));
        TextBanda->setFocus();
        return false;
    }
    if (texto.size() > 5) {
        ui::msgBox(QStringLiteral("El nombre no puede ser mayor de 5 caracteres"), ui::Buttons::Ok);
        TextBanda->setFocus();
        return false;
    }
    const int boton = botonDefinido_;
    // Button 13 writes BandaUsuario5 and button 19 BandaUsuario11, the fields the loader reads
    // back into the same buttons.
    if (!GuardaFilaBanda(QStringLiteral("BandaUsuario%1").arg(boton - 8), texto)) {
        TextBanda->setFocus();
        return false;
    }
    Option3D1(boton)->setText(texto);
    Selectores().BandaActual = texto;
    estado_.EstadoEntrada.clear();
    anfitrion_.PonNavegacionActiva(true);
    anfitrion_.HabilitaBotones();
    Enfoca(EsRuedas() ? Destino::NumeroQsoLinea : Destino::AltaReg);
    FrameBanda->show();
    FrameDefBanda->hide();
    return true;
}

// Ends the portable-base state by undoing what BaseClick disabled. The logbook window insists on a
// place and otherwise beeps and stays in the state; the nets window accepts an empty one.
void SelectoresQso::TerminaCambioBase() {
    if (!EsRuedas() && TextBase->text().isEmpty()) {
        ui::beep();
        TextBase->setFocus();
        return;
    }
    FrameBanda->setEnabled(true);
    FrameModo->setEnabled(true);
    if (!EsRuedas()) FrameModoDos->setEnabled(true);
    for (int i = 0; i < 10; ++i) Option3D3(i)->setEnabled(true);
    // The nets window goes straight on to a new QSO, while the logbook window falls back to the
    // idle state.
    estado_.EstadoEntrada = EsRuedas() ? kAlta : QString();
    anfitrion_.PonNavegacionActiva(true);
    TextBase->setEnabled(false);
    MiLocatorPortable->setEnabled(false);
    anfitrion_.HabilitaBotones();
    if (EsRuedas()) {
        Enfoca(Destino::IndicativoLinea);
        return;
    }
    anfitrion_.HabilitaPanelesLaterales(true);
    Enfoca(Destino::AltaReg);
}

// Returns true when the state belonged to the selectors, even if the input was refused and the
// state goes on. False tells the caller that accepting is its own business.
bool SelectoresQso::AceptaEstadoSelector() {
    const QString e = estado_.EstadoEntrada;
    if (e == kDefinirModo) {
        if (DefineModoUsuario()) {
            // Follows the successful save; after a refusal the state and the disabled frames must
            // stay as they are.
            estado_.EstadoEntrada.clear();
            FrameBase->setEnabled(true);
            FrameBanda->setEnabled(true);
        }
    } else if (e == kDefinirBanda) {
        if (DefineBandaUsuario()) {
            FrameBase->setEnabled(true);
            FrameModo->setEnabled(true);
            if (!EsRuedas()) FrameModoDos->setEnabled(true);
        }
    } else if (e == kCambiarBase) {
        TerminaCambioBase();
    } else {
        return false;
    }
    return true;
}

// Leaves a selector state without saving, undoing what its start hid or disabled. False means the
// state was not one of these three and nothing was changed.
bool SelectoresQso::CancelaEstadoSelector() {
    const QString e = estado_.EstadoEntrada;
    const Destino foco = EsRuedas() ? Destino::NumeroQsoLinea : Destino::AltaReg;
    if (e == kDefinirModo) {
        FrameDefModo->hide();
        // Both mode pages were hidden for the definition, so the remembered one is shown again.
        MuestraPaginaModos(!Selectores().PrimeraPaginaModos);
        estado_.EstadoEntrada.clear();
        anfitrion_.HabilitaBotones();
        anfitrion_.PonNavegacionActiva(true);
        FrameBase->setEnabled(true);
        FrameBanda->setEnabled(true);
    } else if (e == kDefinirBanda) {
        FrameDefBanda->hide();
        FrameBanda->show();
        estado_.EstadoEntrada.clear();
        anfitrion_.HabilitaBotones();
        anfitrion_.PonNavegacionActiva(true);
        FrameBase->setEnabled(true);
        FrameModo->setEnabled(true);
        if (!EsRuedas()) FrameModoDos->setEnabled(true);
    } else if (e == kCambiarBase) {
        if (!EsRuedas()) {
            anfitrion_.HabilitaPanelesLaterales(true);
            FrameModoDos->setEnabled(true);
        }
        FrameBanda->setEnabled(true);
        FrameModo->setEnabled(true);
        for (int i = 0; i < 10; ++i) Option3D3(i)->setEnabled(true);
        TextBase->clear();
        MiLocatorPortable->clear();
        estado_.EstadoEntrada.clear();
        TextBase->setEnabled(false);
        MiLocatorPortable->setEnabled(false);
        anfitrion_.HabilitaBotones();
        // Goes back to the fixed station through BaseClick, so that the shared base follows the
        // button. The state is already empty, so no base is written into a QSO box.
        SeleccionaBase(0);
        anfitrion_.PonNavegacionActiva(true);
    } else {
        return false;
    }
    // Comes last because BaseClick, run through SeleccionaBase, sets a focus of its own.
    Enfoca(foco);
    return true;
}

// ---------------------------------------------------------------------------
// Pick lists

namespace {
// Rows shown at once, the rest behind the scroll bar.
constexpr int kFilasVisiblesLista = 12;

// Wide enough for its longest row and tall enough for its rows (up to
// kFilasVisiblesLista), never beyond the panel it opens in.
void DimensionaLista(QListWidget& l) {
    // Measures the present content, so it has to run after the list is filled and before it is
    // placed. With 33 modes it shows 12 rows and adds the width of a scroll bar.
    const int marco = 2 * l.frameWidth();
    const int filas = std::max(1, std::min(l.count(), kFilasVisiblesLista));
    // An empty list has no row to measure, so one line of the font stands in and the list still
    // opens one row high.
    const int alto = l.count() > 0 ? l.sizeHintForRow(0) : l.fontMetrics().height();
    const bool barra = l.count() > kFilasVisiblesLista;
    int ancho = std::max(l.sizeHintForColumn(0), l.fontMetrics().horizontalAdvance(QStringLiteral("0000000"))) +
                marco + 4 + (barra ? l.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &l) : 0);
    int h = filas * alto + marco;
    // The limits come after the content size, so a long award name is cut off at the panel's width
    // instead of reaching beyond it.
    if (const QWidget* panel = l.parentWidget()) {
        ancho = std::min(ancho, panel->width());
        h = std::min(h, panel->height());
    }
    l.resize(ancho, h);
}
}  // namespace

// Opens the list of an arrow button, or closes the open one. While a list is open a press of any
// arrow closes it and moves to that arrow's box; the next press opens.
void SelectoresQso::VerBandasModosClick(int boton) {
    if (boton < 0 || boton >= 12) return;
    // Refreshes the band and mode lists, so a name defined a moment ago is offered at once.
    CargaModosBandasUsuario();
    referenciaRecibida_ = false;
    if (listasAbiertas_) {
        OcultaListas();
        listasAbiertas_ = false;
        EnfocaCaja(kCajaDeBoton[boton]);
        return;
    }
    listasAbiertas_ = true;
    // Buttons 2, 6 and 7 want the award's reference, the others that share these lists want its
    // name. ListaBandasModosClick reads the flag when a row is picked.
    if (boton == 2 || boton == 6 || boton == 7) referenciaRecibida_ = true;
    const int lista = kListaDeBoton[boton];
    for (int i = 0; i <= 10; ++i) {
        if (i == lista) continue;
        ListaBandasModos(i)->hide();
    }
    // Shown under its box, within the panel.
    QListWidget* l = ListaBandasModos(lista);
    DimensionaLista(*l);
    // A button that found its box has the box as parent. One left in the panel has no box to open
    // under, and the list stays where it is.
    if (QWidget* caja = VerBandasModos(boton)->parentWidget(); caja && caja != l->parentWidget()) {
        const QWidget* panel = l->parentWidget();
        QPoint p = caja->mapTo(panel, QPoint(0, caja->height()));
        // Opens upwards when there is no room below. In a panel 600 high, a box at y 500 with
        // height 24 and a list of 200 would end at 724, so the list goes to y 300.
        if (p.y() + l->height() > panel->height()) p.setY(std::max(0, caja->mapTo(panel, QPoint()).y() - l->height()));
        p.setX(std::max(0, std::min(p.x(), panel->width() - l->width())));
        l->move(p);
    }
    l->show();
    // Brings the list above sibling widgets that would otherwise cover it.
    l->raise();
}

// Splits an award entry into its boxes. With referencia it fills name and reference and empties
// the reference name; without it just the award name of list 2 is written. The empty entry has no
// separator and leads to clearing.
void SelectoresQso::EligeDiplomaLista(int lista, const QString& texto, bool referencia) {
    // Boxes of award 1, 2 and 3: name, reference, reference name.
    const int cajaDiploma = lista == 2 ? 16 : lista == 5 ? 40 : 43;
    const int cajaReferencia = lista == 2 ? 18 : lista == 5 ? 41 : 44;
    const int cajaNombre = lista == 2 ? 31 : lista == 5 ? 42 : 45;
    if (referencia) {
        const int p = int(texto.indexOf(QLatin1Char('-'))) + 1;
        if (p >= 1) {
            // p is the position after the hyphen, and 4 more skip " ==>". For "ABC- ==>Premio" p
            // is 4: left(4) gives "ABC-" and mid(8) gives "Premio". The operator types the number
            // after the hyphen, where the cursor is put.
            PonCaja(cajaDiploma, texto.mid(p + 4));
            PonCaja(cajaReferencia, texto.left(p));
            PonCaja(cajaNombre, QString());
            anfitrion_.PonCursorCaja(cajaReferencia, p);
        } else {
            PonCaja(cajaReferencia, QString());
            PonCaja(cajaNombre, QString());
        }
        return;
    }
    if (lista != 2) return;
    // Here the ">" is the mark: in "ABC- ==>Premio" it stands at index 7, so p is 8 and mid(8)
    // gives "Premio".
    const int p = int(texto.indexOf(QLatin1Char('>'))) + 1;
    if (p >= 1) {
        PonCaja(16, texto.mid(p));
        anfitrion_.PonCursorCaja(21, p);
    } else {
        PonCaja(16, QString());
    }
}

// Codes add up, as a QSL may go by several ways: a box with "D" becomes "DB" after picking the B
// row. Row 0 empties the box.
void SelectoresQso::EligeCodigoQsl(int lista, int fila, const QString& texto, int caja) {
    if (fila == 0) {
        PonCaja(caja, QString());
        return;
    }
    const QString codigo = texto.left(1);
    const QString actual = Caja(caja);
    // A code already in the box is refused with a beep, so no letter appears twice.
    if (actual.contains(codigo)) {
        ui::beep();
        ListaBandasModos(lista)->hide();
        return;
    }
    PonCaja(caja, actual + codigo);
}

// Sets the route of the QSO. Satellite data are cleared first and written again for "SAT" only.
void SelectoresQso::EligeVia(const QString& texto) {
    estado_.ViaQsoActual = texto;
    for (int caja : {kCajaSatelite, kCajaSubida, kCajaBajada}) PonCaja(caja, QString());
    const ListasSelectores& s = Selectores();
    if (EsRuedas()) {
        // Writes the ordinary band and mode to the line first; for a satellite they are then
        // replaced by the uplink band and the satellite's mode.
        anfitrion_.PonCampoLinea(CampoLinea::Banda, s.BandaActual);
        anfitrion_.PonCampoLinea(CampoLinea::Modo, s.ModoActual);
    }
    if (estado_.ViaQsoActual == kSat) {
        CopiaSateliteEnQso();
        if (EsRuedas()) {
            anfitrion_.PonCampoLinea(CampoLinea::Banda, TextoSatelite(1));
            anfitrion_.PonCampoLinea(CampoLinea::Modo, TextoSatelite(2));
        }
    } else if (estado_.ViaQsoActual == QLatin1String("Normal")) {
        // The list shows the full word, the QSO stores the letter.
        estado_.ViaQsoActual = QStringLiteral("N");
    }
    PonCaja(col::QsoVia, estado_.ViaQsoActual);
}

// For a satellite QSO the row fills the four chooser boxes and then the QSO. The row is used
// directly as an index into SatelitesDisponibles, so list and array must keep the same order.
void SelectoresQso::EligeSatelite(int fila) {
    if (fila < 0 || fila >= kEntradasLista) return;
    if (estado_.ViaQsoActual != kSat) {
        // Outside a satellite QSO the chosen name still lands in its box; the
        // bands the operator gave stay.
        PonCaja(kCajaSatelite, ListaBandasModos(10)->item(fila)->text());
        return;
    }
    const SateliteDisponible& s = Selectores().SatelitesDisponibles[fila];
    PonTextoSatelite(0, s.Nombre);
    PonTextoSatelite(1, s.BandaSubida);
    PonTextoSatelite(2, s.Modo);
    PonTextoSatelite(3, s.BandaBajada);
    CopiaSateliteEnQso();
}

// Ends every pick from a list: fills the box, runs the matching chooser, moves the focus and hides
// the list. Picks that arrive while the window is still opening are ignored.
void SelectoresQso::ListaBandasModosClick(int lista, int fila) {
    if (anfitrion_.VentanaAbriendose()) return;
    QListWidget* l = ListaBandasModos(lista);
    if (!l || fila < 0 || fila >= l->count()) return;
    const QString texto = l->item(fila)->text();
    int destino = col::Banda;
    switch (lista) {
        case 0:
            // BandaClick writes this box in some states and zones only, so the pick writes it
            // first. The row is the button number.
            PonCaja(col::Banda, texto);
            SeleccionaBanda(fila);
            destino = col::Banda;
            break;
        case 1:
            PonCaja(col::Modo, texto);
            SeleccionaModo(fila);
            destino = col::Modo;
            break;
        case 2:
            EligeDiplomaLista(2, texto, referenciaRecibida_);
            destino = referenciaRecibida_ ? 18 : 21;
            break;
        case 3:
        case 4:
            destino = lista == 3 ? col::PideQsl : kCajaViaRecibida;
            EligeCodigoQsl(lista, fila, texto, destino);
            break;
        case 5:
        case 6:
            EligeDiplomaLista(lista, texto, referenciaRecibida_);
            destino = lista == 5 ? 41 : 44;
            break;
        case 7:
            // The uplink is the band of the QSO, so its button is chosen too; the downlink of case
            // 8 goes into its box alone.
            PonCaja(kCajaSubida, texto);
            SeleccionaBanda(fila);
            destino = kCajaSubida;
            break;
        case 8:
            PonCaja(kCajaBajada, texto);
            destino = kCajaBajada;
            break;
        case 9:
            EligeVia(texto);
            destino = col::QsoVia;
            break;
        case 10:
            EligeSatelite(fila);
            destino = kCajaSatelite;
            break;
        default:
            return;
    }
    // Comes after the choosers, which set a focus of their own; the box the list belongs to has
    // the last word.
    EnfocaCaja(destino);
    l->hide();
}

// ---------------------------------------------------------------------------
// Satellite and propagation-mode editors

void SelectoresQso::GestionSATClick() {
    // The shared pointer keeps the logbook database alive while the editor works on a reference to
    // it. Without an open logbook the button does nothing.
    const std::shared_ptr<db::Database> libro = anfitrion_.BaseLibro();
    if (!libro) return;
    {
        // The block destroys the editor before the lists are filled again from the database it was
        // changing.
        FGestionSAT editor(*libro, anfitrion_.TablaBandas(), Panel->window());
        editor.exec();
    }
    LlenaListaSatelites(anfitrion_.Ventana());
    LlenaListaModosPropagacion(anfitrion_.Ventana());
    const int k = Selectores().IndiceSateliteElegido;
    // An index outside the list leaves the chooser boxes as they were.
    if (k >= 0 && k < kEntradasLista) {
        const SateliteDisponible& s = Selectores().SatelitesDisponibles[k];
        PonTextoSatelite(0, s.Nombre);
        PonTextoSatelite(1, s.BandaSubida);
        PonTextoSatelite(2, s.Modo);
        PonTextoSatelite(3, s.BandaBajada);
    }
    if (EsRuedas()) {
        if (k < 0) return;
        PonTituloVia();
        PonTituloSatelite(true);
        return;
    }
    if (estado_.ViaQsoActual == kSat) {
        // Just a new QSO takes the satellite's data; in other states the captions below change but
        // the QSO on screen keeps its values.
        if (estado_.EstadoEntrada == kAlta) {
            PonCaja(kCajaSatelite, TextoSatelite(0));
            PonCaja(kCajaSubida, TextoSatelite(1));
            PonCaja(col::Modo, TextoSatelite(2));
            PonCaja(kCajaBajada, TextoSatelite(3));
            PonCaja(col::Banda, TextoSatelite(1));
            PonCaja(col::QsoVia, estado_.ViaQsoActual);
        }
        PonTituloVia();
        PonTituloSatelite(true);
    } else {
        PonTituloVia();
        PonTituloSatelite(false);
    }
}

void SelectoresQso::GestionViaClick() {
    // Same pattern as the satellite editor: hold the database, run the editor in its own block,
    // then fill both lists again.
    const std::shared_ptr<db::Database> libro = anfitrion_.BaseLibro();
    if (!libro) return;
    {
        FGestionViaQSO editor(*libro, Panel->window());
        editor.exec();
    }
    LlenaListaSatelites(anfitrion_.Ventana());
    LlenaListaModosPropagacion(anfitrion_.Ventana());
    const bool sat = estado_.ViaQsoActual == kSat;
    // In the logbook window a route other than satellite must not keep satellite boxes filled, so
    // they are emptied before the route is written.
    if (!EsRuedas() && !sat) {
        for (int caja : {kCajaSatelite, kCajaSubida, kCajaBajada}) PonCaja(caja, QString());
        PonCaja(col::QsoVia, estado_.ViaQsoActual);
    }
    PonTituloVia();
    PonTituloSatelite(sat);
}

// ---------------------------------------------------------------------------
// Keys, focus and double clicks

bool SelectoresQso::eventFilter(QObject* objeto, QEvent* evento) try {
    // One filter serves the option buttons, the lists and the edit boxes, told apart by type and
    // then by their index in each group, which is negative for a stranger. Returning true consumes
    // the event.
    auto* boton = qobject_cast<QPushButton*>(objeto);
    if (boton) {
        const int banda = Option3D1.indexOf(boton);
        const int modo = Option3D2.indexOf(boton);
        const int base = Option3D3.indexOf(boton);
        if (banda < 0 && modo < 0 && base < 0) return false;
        if (evento->type() == QEvent::MouseButtonDblClick) {
            // The first click has chosen the button; the second one is the definition.
            if (!boton->isEnabled()) return true;
            if (banda >= 0) BandaDobleClick(banda);
            if (modo >= 0) ModoDobleClick(modo);
            // The event is consumed, so the second press does not reach the button as another
            // click.
            return true;
        }
        // When the nets window comes back from being minimised, Qt may give the focus to an option
        // button; the host then puts it where it belongs.
        if (evento->type() == QEvent::FocusIn && EsRuedas() && anfitrion_.VuelveDeMinimizar())
            anfitrion_.ColocaFoco();
        return false;
    }

    if (auto* lista = qobject_cast<QListWidget*>(objeto)) {
        // The nets window hides a list as soon as it loses the focus.
        if (evento->type() == QEvent::FocusOut && EsRuedas() && ListaBandasModos.indexOf(lista) >= 0)
            lista->hide();
        return false;
    }

    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja) return false;
    const int satelite = Satelite.indexOf(caja);
    switch (evento->type()) {
        case QEvent::FocusIn:
            if (satelite >= 0)
                PintaFondo(caja, kCian);
            else if (caja == TextBase || caja == MiLocatorPortable)
                PintaFondo(caja, kAmarillo);
            return false;
        case QEvent::FocusOut:
            if (satelite >= 0) {
                PintaFondo(caja, kBlanco);
                // Stray spaces would otherwise travel with the name, band or mode when the boxes
                // are copied into the QSO.
                caja->setText(caja->text().trimmed());
            } else if (caja == TextBase || caja == MiLocatorPortable) {
                PintaFondo(caja, kGrisClaro);
            }
            return false;
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // Any key but Enter ends here. True means the capital has been inserted already, so
            // the box must not insert the small letter as well.
            if (!EsEnter(tecla)) return EnMayusculas(caja, tecla);
            if (satelite >= 0) {
                SateliteEnter();
                return true;
            }
            // Enter switches between the place and locator boxes, so both can be filled from the
            // keyboard.
            if (caja == TextBase)
                MiLocatorPortable->setFocus();
            else if (caja == MiLocatorPortable)
                TextBase->setFocus();
            // Enter goes on to the window; in TextModo it leaves the focus there.
            return false;
        }
        default:
            return false;
    }
} catch (...) {
    // An exception must not pass through Qt's event dispatch, so it is reported here and the event
    // counts as handled.
    ui::InformaDelError();
    return true;
}

// Enter in a satellite box confirms the four boxes together, whichever of them has the focus.
void SelectoresQso::SateliteEnter() {
    const QString& e = estado_.EstadoEntrada;
    // A QSO being modified keeps its stored band, mode and satellite: the
    // boxes are copied into a new QSO only.
    if (e == kAlta) {
        CopiaSateliteEnQso();
        if (EsRuedas())
            Enfoca(Destino::IndicativoLinea);
        else
            EnfocaCaja(estado_.CajaActual);
    } else if (e == kModificar || e == kConsulta) {
        EnfocaCaja(estado_.CajaActual);
    } else {
        // With no QSO in hand nothing is copied; the focus goes to the window's usual starting
        // point.
        Enfoca(EsRuedas() ? Destino::NumeroQsoLinea : Destino::AltaReg);
    }
}

}  // namespace bv::qso
