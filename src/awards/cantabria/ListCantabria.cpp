/*
 * Shows the state of the Cantabria award in place of the statistics window and writes its Cabrillo
 * log on request. ListCantabria hides the statistics window and loads this one; the first show
 * queues the evaluation, which reads the statistics lines once and keeps the result in
 * evaluacion_. Choosing a comarca then only reads that result. Closing the window deletes it, and
 * its destructor brings the statistics window back.
 */
#include "awards/cantabria/ListCantabria.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "awards/cantabria/CabrilloCantabria.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/nucleo/OrigenLista.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

namespace {

// The designed layout is in twips, 15 to a pixel.
template <typename W>
W* Control(QWidget* padre, const char* nombre, int x, int y, int ancho, int alto) {
    // The parent owns the control and deletes it. The division drops fractions: 120 twips are 8
    // pixels.
    auto* w = new W(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    w->setGeometry(x / 15, y / 15, ancho / 15, alto / 15);
    return w;
}

QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho, int alto) {
    auto* l = Control<QLabel>(padre, nombre, x, y, ancho, alto);
    l->setText(texto);
    return l;
}

// A header line: each caption over the blanks from its column on.
QString Cabecera(std::initializer_list<std::pair<int, const char*>> columnas) {
    QString linea;
    for (const auto& [columna, texto] : columnas) {
        const QString t = QString::fromUtf8(texto);
        // The line is first padded to where the caption ends, then overwritten. With "DME" at 1
        // and "MUNICIPIO" at 12 it grows from 3 to 20 characters, and the second caption starts at
        // offset 11.
        if (linea.size() < columna - 1 + t.size()) linea = linea.leftJustified(columna - 1 + t.size());
        linea.replace(columna - 1, t.size(), t);
    }
    return linea;
}

// In twips; the window is created 804 pixels wide.
constexpr int kAnchoDiseno = 12072;

}  // namespace

VentanaComarcas::VentanaComarcas(OrigenLista* estadistica, QWidget* parent)
    : QWidget(parent, Qt::Window),
      origen_(estadistica),
      estadistica_(estadistica ? estadistica->VentanaOrigen() : nullptr) {
    setObjectName(QStringLiteral("ListCantabria"));
    setWindowTitle(QStringLiteral("Lista CABRILLO para DIPLOMA COMARCAS DE CANTABRIA"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    construye();
}

VentanaComarcas::~VentanaComarcas() {
    // Runs on whatever way the window is destroyed; without this the statistics window would stay
    // hidden.
    if (estadistica_) {
        estadistica_->show();
        estadistica_->activateWindow();
    }
}

void VentanaComarcas::construye() {
    resize(kAnchoDiseno / 15, 8100 / 15);
    QFont fija(QStringLiteral("Fixedsys"), 9);
    // Columns are made with blanks, so captions and lists need the same fixed-pitch font. The hint
    // asks for a typewriter face where Fixedsys does not exist.
    fija.setStyleHint(QFont::TypeWriter);
    fija.setFixedPitch(true);

    label6_ = Rotulo(this, "Label6", QStringLiteral("MUNICIPIOS CONTACTADOS"), 120, 120, 6000, 300);
    cabeceraDme_ = Rotulo(this, "CabeceraDME", {}, 120, 420, 6000, 300);
    listaDme_ = Control<QListWidget>(this, "ListaDME", 120, 720, 6000, 5760);

    Rotulo(this, "LabelComarcas", QStringLiteral("ESTADÍSTICAS POR COMARCA"), 6360, 120, 5580, 300);
    cabeceraComarcas_ = Rotulo(this, "CabeceraComarcas", {}, 6360, 420, 5580, 300);
    listaComarcas_ = Control<QListWidget>(this, "ListaComarcas", 6360, 720, 5580, 2460);

    Rotulo(this, "LabelMunicipios", QStringLiteral("MUNICIPIOS POR COMARCA"), 6360, 3300, 5580, 300);
    cabeceraMunicipios_ = Rotulo(this, "CabeceraMunicipios", {}, 6360, 3600, 5580, 300);
    listaMunicipios_ = Control<QListWidget>(this, "ListaMunicipios", 6360, 3900, 5580, 2580);

    auto* estado = Control<QGroupBox>(this, "FrameDiplomas", 120, 6600, 8400, 1320);
    estado->setTitle(QStringLiteral("ESTADO DE LOS DIPLOMAS"));
    diplomaBronce_ = Rotulo(estado, "DiplomaBronce", QStringLiteral("BRONCE NO COMPLETADO"), 240, 480, 2580, 540);
    diplomaPlata_ = Rotulo(estado, "DiplomaPlata", QStringLiteral("PLATA NO COMPLETADO"), 2940, 480, 2580, 540);
    diplomaOro_ = Rotulo(estado, "DiplomaOro", QStringLiteral(" ORO NO COMPLETADO"), 5640, 480, 2580, 540);
    for (QLabel* l : {diplomaBronce_, diplomaPlata_, diplomaOro_}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }

    logCabrillo_ = Control<QPushButton>(this, "LogCabrillo", 8760, 6720, 3180, 480);
    logCabrillo_->setText(QStringLiteral("&LOG Cabrillo"));
    volver_ = Control<QPushButton>(this, "Volver", 8760, 7320, 3180, 480);
    volver_->setText(QStringLiteral("Salir"));

    for (QWidget* w : std::initializer_list<QWidget*>{cabeceraDme_, cabeceraComarcas_, cabeceraMunicipios_, listaDme_,
                                                      listaComarcas_, listaMunicipios_})
        w->setFont(fija);
    // A provisional factor, replaced at the evaluation once the real width is known.
    PonCabeceras(1);
    cabeceraMunicipios_->setText(Cabecera({{1, "DME"}, {14, "MUNICIPIO"}}));

    // Follows the current row, not the mouse click, so moving with the keyboard also refreshes the
    // municipalities.
    ui::Conecta(listaComarcas_, &QListWidget::currentRowChanged, this, &VentanaComarcas::ClickComarca);
    ui::Conecta(logCabrillo_, &QPushButton::clicked, this, &VentanaComarcas::LogCabrillo);
    ui::Conecta(volver_, &QPushButton::clicked, this, &QWidget::close);
}

// The columns 12k, 35k and 23k are those EvaluaComarcas writes to; a change there has to be made
// here too.
void VentanaComarcas::PonCabeceras(int k) {
    // The count's three figures end under "MUNICIPIOS".
    cabeceraDme_->setText(Cabecera({{1, "DME"}, {12 * k, "MUNICIPIO"}, {35 * k, "COMARCA"}}));
    cabeceraComarcas_->setText(Cabecera({{1, "COMARCA"}, {23 * k - 2, "MUNICIPIOS"}}));
}

void VentanaComarcas::Load() {
    ui::AjustaTamanoFormularioPasos(this, Diplomas().TantoPorCienVentana);
    ui::CentraFormulario(this);
    // Fixed only after scaling, because it locks whatever size the window has at that moment. The
    // show that follows triggers the evaluation through event().
    setFixedSize(size());
    show();
    activateWindow();
    raise();
    listaComarcas_->setFocus();
}

// Exceptions must not travel through Qt's event loop, so they are reported here and the event
// counts as handled.
bool VentanaComarcas::event(QEvent* evento) try {
    // The evaluation waits until control returns to the event loop, after this event has been
    // handled. Several shows may queue it before it first runs, hence the second test of
    // evaluada_; a window hidden meanwhile is left for its next show.
    if (evento->type() == QEvent::Show && !evaluada_)
        QTimer::singleShot(0, this, ui::Protegido([this] {
            if (!evaluada_ && isVisible()) EvaluaComarcasCantabria();
        }));
    return QWidget::event(evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

int VentanaComarcas::FactorColumnas() const {
    // The width is turned into twips and compared with 12132: 804 pixels give 0.99, rounded to 1,
    // and 1600 give 1.98, rounded to 2. The minimum of 1 keeps the columns from collapsing to 0 in
    // a small window.
    return std::max(1, int(std::lround(width() * 15.0 / 12132.0)));
}

void VentanaComarcas::EvaluaComarcasCantabria() {
    // Set before the work, so a later show does not evaluate again, even when there were no lines.
    evaluada_ = true;
    // The window pointer is tested before origen_ is used; without it there are no lines, and the
    // lists and the initial captions stay as built.
    const QStringList lineas = estadistica_ ? origen_->LineasEstadistica().Textos() : QStringList();
    if (lineas.isEmpty()) return;
    // One factor serves both captions and lines; computing it twice could set them apart.
    const int k = FactorColumnas();
    label6_->setText(QStringLiteral("MUNICIPIOS CONTACTADOS ") + QString::number(lineas.size()));
    PonCabeceras(k);
    evaluacion_ = EvaluaComarcas(lineas, k);
    listaDme_->clear();
    listaDme_->addItems(evaluacion_.ListaDME);
    // Clearing and refilling can change the current row, which would call ClickComarca halfway
    // through; the signals stay off until the list is complete.
    listaComarcas_->blockSignals(true);
    listaComarcas_->clear();
    listaComarcas_->addItems(evaluacion_.ListaComarcas);
    listaComarcas_->blockSignals(false);
    const CuentaComarcas& c = evaluacion_.Contactados;
    diplomaBronce_->setText(NivelBronceCantabria(c) ? QStringLiteral("BRONCE obtenido")
                                                    : QStringLiteral("BRONCE no completado"));
    diplomaPlata_->setText(NivelPlataCantabria(c) ? QStringLiteral("PLATA obtenido")
                                                  : QStringLiteral("PLATA no completado"));
    diplomaOro_->setText(NivelOroCantabria(c) ? QStringLiteral("ORO obtenido") : QStringLiteral("ORO no completado"));
    listaComarcas_->setCurrentRow(0);
    // Called directly as well, since setCurrentRow sends no signal when row 0 is already current.
    // Filling twice does no harm because the list is cleared first.
    ClickComarca(0);
}

void VentanaComarcas::ClickComarca(int fila) {
    listaMunicipios_->clear();
    // Qt reports -1 when no row is current; the municipality list then stays empty.
    if (fila < 0) return;
    listaMunicipios_->addItems(MunicipiosComarca(evaluacion_, fila + 1));
}

void VentanaComarcas::LogCabrillo() {
    // Both buttons stay off until the message is dismissed, so the export cannot be started twice
    // and Salir cannot close the window under it.
    logCabrillo_->setEnabled(false);
    volver_->setEnabled(false);
    const ProgramaDiplomas& e = Diplomas();
    const ResultadoCabrilloCantabria r =
        EscribeCabrilloCantabria(files::programFolder(), e.BaseLibro, e.Estacion, e.Diploma.Nombre);
    if (r.Hecho)
        ui::msgBox(QStringLiteral("La lista para el DIPLOMA COMARCAS DE CANTABRIA ha sido grabada en la carpeta ") +
                       files::folderText(files::programFolder()) + QStringLiteral(" como ") + r.Fichero,
                   ui::Buttons::Ok, ui::Icon::None, QString(), this);
    else
        ui::msgBox(r.Error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    logCabrillo_->setEnabled(true);
    volver_->setEnabled(true);
}

// The window has no parent, so deletion on close is what frees it and runs the destructor. The
// origin's window is used untested here and must exist; the origin itself must outlive the
// evaluation, which reads its lines later.
void ListCantabria(OrigenLista& estadistica) {
    auto* v = new VentanaComarcas(&estadistica);
    v->setAttribute(Qt::WA_DeleteOnClose);
    estadistica.VentanaOrigen()->hide();
    v->Load();
}

}  // namespace bv::diplomas
