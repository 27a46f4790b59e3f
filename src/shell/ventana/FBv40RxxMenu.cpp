// The main menu of FBv40Rxx: its frames and entries, the highlight and help
// line that follow the pointer, and what each entry does.

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "comun/avisos/BaseDanada.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "radio/cat/EstadoCat.h"
#include "shell/EstacionBase.h"
#include "shell/FBase.h"
#include "shell/ventana/FBv40Rxx.h"
#include "shell/Globales.h"
#include "shell/Lotes.h"
#include "shell/ventana/Salida.h"
#include "shell/ventana/Ventanas.h"

namespace bv::shell {

namespace {

// Changes one colour role in a copy of each palette, so the other roles stay as they were. The
// bar's Window colour shows on screen because construyeMarco turns on its background fill. That
// colour is also the state of the highlight: resalta and apagaResaltados read it back to tell
// whether an entry is lit, so a bar coloured in another way would mislead them.
void pinta(QLabel* barra, QLabel* titulo, const QColor& fondo, const QColor& texto) {
    QPalette pb = barra->palette();
    pb.setColor(QPalette::Window, fondo);
    barra->setPalette(pb);
    QPalette pt = titulo->palette();
    pt.setColor(QPalette::WindowText, texto);
    titulo->setPalette(pt);
}

QLabel* etiqueta(const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    return l;
}

// The frames eventFilter searches, in this order. A frame left out of this list gets no highlight,
// help or click from its entries.
constexpr MarcoMenu kMarcos[] = {MarcoMenu::Programas, MarcoMenu::Utilidades, MarcoMenu::Importaciones};

}  // namespace

// ---- construction ----

void FBv40Rxx::construyeMenu(QWidget* zona) {
    // Notifica must exist before this runs, since the layout below takes it. The three frames and
    // the design panel are built as children of the window and then moved into zona.
    Frame3D1 = construyeMarco(MarcoMenu::Programas, QStringLiteral("Frame3D1"), Label1, Opcion1);
    Frame3D2 = construyeMarco(MarcoMenu::Utilidades, QStringLiteral("Frame3D2"), Label2, Opcion2);
    SSFrame2 = construyeMarco(MarcoMenu::Importaciones, QStringLiteral("SSFrame2"), Label3, Opcion3);
    construyeDiseno();

    auto* marcos = new QHBoxLayout;
    marcos->setSpacing(12);
    for (QGroupBox* m : {Frame3D1, Frame3D2, SSFrame2}) {
        m->setParent(zona);
        marcos->addWidget(m, 1);
    }
    // The design panel shares the row with the three frames. A box layout gives hidden widgets no
    // room, so when abreDiseno hides the frames the panel takes the whole row, and aceptaDiseno
    // gives it back.
    PanelDiseno->setParent(zona);
    marcos->addWidget(PanelDiseno, 1);
    auto* cuerpo = new QVBoxLayout(zona);
    cuerpo->setContentsMargins(0, 4, 0, 4);
    // Notifica has the stretch, so spare height goes to it and not to the row of frames.
    cuerpo->addWidget(Notifica, 1);
    cuerpo->addLayout(marcos);
}

// Builds one frame and fills the two arrays passed in with EntradasPorMarco entries. Caption and
// bar i must keep the same index, because that index is what eventFilter finds and hands to the
// help, highlight and execute methods.
QGroupBox* FBv40Rxx::construyeMarco(MarcoMenu marco, const QString& nombre, ui::ControlArray<QLabel>& titulos,
                                    ui::ControlArray<QLabel>& barras) {
    auto* g = new QGroupBox(TituloMarco(marco), this);
    g->setObjectName(nombre);
    // Without tracking Qt sends moves only while a button is held. The frame needs them too: a
    // move over its bare background is what puts the highlight out.
    g->setMouseTracking(true);
    QFont letraMarco = g->font();
    letraMarco.setBold(true);
    // A tenth larger than the inherited font: 10 points become 11.
    letraMarco.setPointSizeF(letraMarco.pointSizeF() * 1.1);
    g->setFont(letraMarco);
    g->installEventFilter(this);

    // Each caption lies over its bar in one cell: the bar is the highlight
    // area, the caption wraps when the frame is narrow.
    auto* columna = new QGridLayout(g);
    columna->setContentsMargins(8, 10, 8, 8);
    columna->setVerticalSpacing(3);
    QFont letraEntrada = font();
    // Child widgets inherit the font attributes they don't set themselves. Setting the weight
    // here, even to false, keeps the frame's bold from reaching the captions.
    letraEntrada.setBold(false);  // not the frame title's
    for (int i = 0; i < EntradasPorMarco; ++i) {
        // The bar is created before its caption: of two siblings in one cell, the later one is
        // drawn on top. The other way round the filled bar would cover the text.
        QLabel* barra = barras.create(i, g);
        barra->setAutoFillBackground(true);
        barra->setFrameShape(QFrame::Panel);
        barra->setFrameShadow(QFrame::Raised);
        barra->setMinimumHeight(26);
        barra->setMaximumHeight(40);
        barra->setMouseTracking(true);
        barra->setCursor(Qt::PointingHandCursor);
        // Bar and caption both get the filter, tracking and hand cursor, as the pointer may be
        // over either one; eventFilter treats them as the same entry.
        barra->installEventFilter(this);

        QLabel* titulo = titulos.create(i, g);
        titulo->setText(TituloEntrada(marco, i));
        titulo->setFont(letraEntrada);
        titulo->setWordWrap(true);
        titulo->setContentsMargins(10, 3, 8, 3);
        titulo->setMaximumHeight(40);
        titulo->setMouseTracking(true);
        titulo->setCursor(Qt::PointingHandCursor);
        titulo->installEventFilter(this);

        // The exit entry is told apart by frame and index together, since the same index in the
        // other frames is an ordinary entry.
        const bool salir = marco == MarcoMenu::Programas && i == EntradaSalir;
        pinta(barra, titulo, ColorBarraReposo(),
              salir ? ColorTextoSalir() : palette().color(QPalette::WindowText));
        if (salir) {
            QFont negrita = letraEntrada;
            negrita.setBold(true);
            titulo->setFont(negrita);
        }
        columna->addWidget(barra, i, 0);
        columna->addWidget(titulo, i, 0);
        columna->setRowStretch(i, 1);
    }
    return g;
}

void FBv40Rxx::construyeDiseno() {
    PanelDiseno = new QGroupBox(this);
    PanelDiseno->setObjectName(QStringLiteral("PanelDiseño"));
    auto* columna = new QVBoxLayout(PanelDiseno);
    columna->setContentsMargins(24, 16, 24, 16);
    columna->setSpacing(10);
    // botones, nombres and TituloOpcionDiseno run in parallel: position i must mean the same
    // option in the three of them. For i = 2 the button goes into EtiquetaQsl, under that object
    // name, with title 2. A new option needs both arrays and the loop bound changed together.
    QRadioButton** botones[] = {&TarjetaQSL, &TarjetaQslVariosQso, &EtiquetaQsl, &EtiquetaVariosQso,
                                &EtiquetaDirec};
    const char* nombres[] = {"TarjetaQSL", "TarjetaQslVariosQso", "EtiquetaQsl", "EtiquetaVariosQso",
                             "EtiquetaDirec"};
    for (int i = 0; i < 5; ++i) {
        // The five buttons share PanelDiseno as parent, so Qt makes them exclusive without a
        // button group. None is ticked here.
        auto* b = new QRadioButton(TituloOpcionDiseno(i), PanelDiseno);
        // fromLatin1 suits these names because they are plain ASCII; a name with an ñ needs
        // QStringLiteral, as PanelDiseño has.
        b->setObjectName(QString::fromLatin1(nombres[i]));
        *botones[i] = b;
        columna->addWidget(b);
    }
    Label5 = etiqueta(QStringLiteral("Label5"), PanelDiseno);
    Label5->setText(NotaDiseno());
    Label5->setWordWrap(true);
    Label5->setFrameShape(QFrame::StyledPanel);
    Label5->setMargin(8);
    columna->addSpacing(8);
    columna->addWidget(Label5);
    AceptarDiseno = new QPushButton(QStringLiteral("Aceptar"), PanelDiseno);
    AceptarDiseno->setObjectName(QStringLiteral("AceptarDiseño"));
    AceptarDiseno->setMinimumSize(110, 32);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(AceptarDiseno);
    columna->addLayout(fila);
    columna->addStretch();
    ui::Conecta(AceptarDiseno, &QPushButton::clicked, this, &FBv40Rxx::aceptaDiseno);
}

// ---- pointer and highlight ----

ui::ControlArray<QLabel>& FBv40Rxx::titulos(MarcoMenu marco) {
    // The switch has no default, so a compiler can warn when a new MarcoMenu value has no case.
    // Until it gets one, such a value would fall through to the array of Importaciones; barras
    // works the same way.
    switch (marco) {
        case MarcoMenu::Programas:
            return Label1;
        case MarcoMenu::Utilidades:
            return Label2;
        case MarcoMenu::Importaciones:
            break;
    }
    return Label3;
}

ui::ControlArray<QLabel>& FBv40Rxx::barras(MarcoMenu marco) {
    switch (marco) {
        case MarcoMenu::Programas:
            return Opcion1;
        case MarcoMenu::Utilidades:
            return Opcion2;
        case MarcoMenu::Importaciones:
            break;
    }
    return Opcion3;
}

// Turns raw mouse events on bars and captions into menu actions. It is a function try block, so an
// exception from an entry is reported here: Qt does not support exceptions that pass through its
// event handling. The event then counts as handled.
bool FBv40Rxx::eventFilter(QObject* objeto, QEvent* evento) try {
    const QEvent::Type tipo = evento->type();
    // The filter sees every event of the watched widgets, paint and resize included; other types
    // leave here before the arrays are searched.
    if (tipo != QEvent::MouseMove && tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease &&
        tipo != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(objeto, evento);

    for (MarcoMenu marco : kMarcos) {
        // A negative index means the object is not in that array. The bar is tried first, then the
        // caption, then the next frame.
        int i = barras(marco).indexOf(objeto);
        if (i < 0) i = titulos(marco).indexOf(objeto);
        if (i < 0) continue;
        if (tipo == QEvent::MouseMove) {
            switch (marco) {
                case MarcoMenu::Programas:
                    MuestraAyudaMenuPrincipal(i);
                    ResaltaOpcionMenuPrincipal(i);
                    break;
                case MarcoMenu::Utilidades:
                    MuestraAyudaMenuUtilidades(i);
                    ResaltaOpcionMenuUtilidades(i);
                    break;
                case MarcoMenu::Importaciones:
                    ResaltaOpcionMenuImportar(i);
                    MuestraAyudaMenuImportar(i);
                    break;
            }
        } else if (tipo == QEvent::MouseButtonRelease) {
            // An entry runs on release, not on press. Qt sends the release to the widget that was
            // pressed, wherever the pointer is by then, so the rect test lets the operator cancel
            // by dragging off the entry before letting go.
            auto* raton = static_cast<QMouseEvent*>(evento);
            auto* w = static_cast<QWidget*>(objeto);
            if (raton->button() == Qt::LeftButton && w->rect().contains(raton->position().toPoint())) {
                switch (marco) {
                    case MarcoMenu::Programas:
                        EjecutaOpcionMenuPrincipal(i);
                        break;
                    case MarcoMenu::Utilidades:
                        EjecutaOpcionMenuUtilidades(i);
                        break;
                    case MarcoMenu::Importaciones:
                        EjecutaOpcionMenuImportar(i);
                        break;
                }
            }
        }
        // Presses and double clicks on an entry end here too, with no action of their own.
        // Consuming the moves matters: a move the label did not accept would go on to its frame,
        // where the test below would put out the highlight just lit.
        return true;
    }

    if (objeto == Image2 && tipo == QEvent::MouseButtonRelease) {
        // The CAT trace is the engine's: it stays on for the rest of the run.
        radio::Cat().TrazaCatActiva = true;
        return true;
    }
    // The pointer is on the background around the entries, so help and highlight go. The event is
    // not consumed and continues to the widget.
    if (tipo == QEvent::MouseMove && (objeto == Frame3D1 || objeto == Frame3D2 || objeto == SSFrame2 ||
                                      objeto == FrameSaludo || objeto == Label28))
        RestauraColoresMenu();
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void FBv40Rxx::muestraAyuda(MarcoMenu marco, int indice) {
    if (indice < 0 || indice >= EntradasPorMarco) return;
    // The exit entry has no help text: the line is emptied and hidden, so the help of the entry
    // visited before does not stay beside it.
    if (marco == MarcoMenu::Programas && indice == EntradaSalir) {
        Informa->setText(QString());
        Informa->hide();
        return;
    }
    // isHidden tells whether the label itself was hidden, whatever the state of its parents;
    // isVisible would also be false while the window is not shown.
    if (Informa->isHidden()) Informa->show();
    Informa->setText(AyudaEntrada(marco, indice));
}

void FBv40Rxx::MuestraAyudaMenuPrincipal(int indice) {
    muestraAyuda(MarcoMenu::Programas, indice);
}
void FBv40Rxx::MuestraAyudaMenuUtilidades(int indice) {
    muestraAyuda(MarcoMenu::Utilidades, indice);
}
void FBv40Rxx::MuestraAyudaMenuImportar(int indice) {
    muestraAyuda(MarcoMenu::Importaciones, indice);
}

// Puts out the highlight by looking at one remembered entry per frame, not at all the bars. This
// is enough because resalta calls it before lighting another, so at most one bar is lit in the
// three frames. ultimaOpcion_ is left as it is, and UltimaOpcion still gives the last entry lit.
void FBv40Rxx::apagaResaltados() {
    for (MarcoMenu marco : {MarcoMenu::Importaciones, MarcoMenu::Utilidades, MarcoMenu::Programas}) {
        const int j = ultimaOpcion_[int(marco)];
        QLabel* barra = barras(marco)(j);
        if (barra && barra->palette().color(QPalette::Window) != ColorBarraReposo())
            pinta(barra, titulos(marco)(j), ColorBarraReposo(), ColorTextoReposo());
    }
}

void FBv40Rxx::resalta(MarcoMenu marco, int indice) {
    QLabel* barra = barras(marco)(indice);
    // An index without a bar does nothing. Moves arrive in a stream while the pointer crosses an
    // entry, and an entry already lit leaves here without being repainted.
    if (!barra || barra->palette().color(QPalette::Window) == ColorBarraResaltada()) return;
    // This must come before ultimaOpcion_ is written. Going from entry 2 to entry 5 of a frame,
    // the remembered 2 is put out, 5 is lit and then 5 is remembered; stored earlier, the 5 would
    // hide the 2 and leave both lit.
    apagaResaltados();
    pinta(barra, titulos(marco)(indice), ColorBarraResaltada(), ColorTextoResaltado());
    ultimaOpcion_[int(marco)] = indice;
}

void FBv40Rxx::ResaltaOpcionMenuPrincipal(int indice) {
    resalta(MarcoMenu::Programas, indice);
}
void FBv40Rxx::ResaltaOpcionMenuUtilidades(int indice) {
    resalta(MarcoMenu::Utilidades, indice);
}
void FBv40Rxx::ResaltaOpcionMenuImportar(int indice) {
    resalta(MarcoMenu::Importaciones, indice);
}

void FBv40Rxx::RestauraColoresMenu() {
    if (!Informa->isHidden()) Informa->hide();
    apagaResaltados();
}

void FBv40Rxx::muestraMarcosMenu(bool visibles) {
    for (QGroupBox* m : {Frame3D1, Frame3D2, SSFrame2}) m->setVisible(visibles);
}

// ---- what the entries do ----

bool FBv40Rxx::compruebaBase(UsoLocator locator) {
    // The nullptr means the caller gets no word on whether a failure came from a damaged file. The
    // repair entry needs that, and calls CargaEstacionBase itself.
    return CargaEstacionBase(nullptr, locator);
}

bool FBv40Rxx::confirmaImportacion() {
    const auto& g = Shell();
    return ConfirmaImportacion(g.NombreLibroPrincipal, g.IndicativoEstacionBase);
}

// Returns false after telling the operator, so callers need no message of their own. estado is
// cast to files::WindowState and must hold one of its values.
bool FBv40Rxx::arrancaPrograma(const QString& programa, const QString& nombre, int estado) {
    if (files::startProgram(programa, {}, files::WindowState(estado))) return true;
    ui::msgBox(
        QStringLiteral("No se encuentra el programa %1 de Brivante o no se ha podido ejecutar.").arg(nombre) +
            QStringLiteral("\r\n\r\nVerifique la carpeta de programas de Brivante; si falta, descargue e "
                           "instale el Kit de Actualización."),
        ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    return false;
}

void FBv40Rxx::EjecutaOpcionMenuPrincipal(int indice) {
    auto& g = Shell();
    // Entries that need the station stop when compruebaBase fails. Entries 5, 6 and 8 go without
    // it, so the base window, CopiaSeg and the exit can be reached even when the station does not
    // load.
    switch (indice) {
        case 0:
            // Both programs keep running; the menu stays shown.
            if (!compruebaBase()) return;
            arrancaPrograma(QStringLiteral("Zudevivo.exe"), QStringLiteral("Zudevivo"),
                            int(files::WindowState::Maximized));
            return;
        case 1:
            if (!compruebaBase()) return;
            // The first-activation flags are set before the window opens, so that they are already
            // in place when it starts.
            g.PrimeraActivacionEstaciones = true;
            AbreEntrada(entrada::FEstaciones, this);
            return;
        case 2:
            if (!compruebaBase()) return;
            g.PrimeraActivacionRuedas = true;
            AbreEntrada(entrada::FQsos, this);
            return;
        case 3:
            if (!compruebaBase()) return;
            g.PrimeraActivacionLibro = true;
            AbreEntrada(entrada::FLibroG, this);
            return;
        case 4:
            if (!compruebaBase()) return;
            g.PrimeraActivacionConcursos = true;
            AbreEntrada(entrada::FConcursos, this);
            return;
        case 5:
            // Taken before AbreFBase, as the global may hold another callsign afterwards;
            // IndicativoPrevio gives the earlier one.
            indicativoPrevio_ = g.IndicativoLibroPrincipal;
            AbreFBase(this);
            return;
        case 6:
            AbreEntrada(entrada::CopiaSeg, this);
            return;
        case 7:
            if (!compruebaBase()) return;
            AbreEntrada(entrada::FPaises, this);
            return;
        case 8:
            Salir();
            return;
        default:
            return;
    }
}

void FBv40Rxx::EjecutaOpcionMenuUtilidades(int indice) {
    switch (indice) {
        case 0:
            if (!compruebaBase()) return;
            AbreEntrada(entrada::QslBmp, this);
            return;
        case 1:
            AbreEntrada(entrada::FLocator, this);
            return;
        case 2:
            if (!compruebaBase()) return;
            AbreEntrada(entrada::ActEstad, this);
            return;
        case 3: {
            // The repair is for a damaged logbook or countries file too.
            bool danada = false;
            // Goes on in two cases: the station loaded, or it failed with danada set. A failure
            // for another reason stops here.
            if (!CargaEstacionBase(&danada) && !danada) return;
            // Repair and renumber open the same window, RepRnum; this text, set before opening, is
            // what differs between them.
            qso::Qso().EstadoEntrada = QStringLiteral("REPARAR");
            AbreEntrada(entrada::RepRnum, this);
            // The current logbook repaired: what the start could not read
            // from it goes into the header now.
            if (std::exchange(Shell().RecargaEstacionPendiente, false) && menuVisible_) CargaEstacionPrincipal();
            return;
        }
        case 4:
            if (!compruebaBase()) return;
            qso::Qso().EstadoEntrada = QStringLiteral("RENUMERAR");
            AbreEntrada(entrada::RepRnum, this);
            return;
        case 5:
            // The short circuit keeps the order: with no station loaded, the operator is not asked
            // to confirm an import.
            if (!compruebaBase() || !confirmaImportacion()) return;
            AbreEntrada(entrada::ImporLog, this);
            return;
        case 6:
            abreDiseno();
            return;
        case 7:
            // No station check here: imprimeEtiquetas makes its own, after its message.
            imprimeEtiquetas(QStringLiteral("QSL"));
            return;
        case 8:
            imprimeEtiquetas(QStringLiteral("DIRECCIONES"));
            return;
        default:
            return;
    }
}

void FBv40Rxx::EjecutaOpcionMenuImportar(int indice) {
    switch (indice) {
        case 0:
        case 1:
            // The dBase import takes nothing from the station's locator.
            if (!compruebaBase(UsoLocator::NoSeUsa) || !confirmaImportacion()) return;
            // Entry 0 gives version 3 and entry 1 gives version 4.
            importaDBase(indice == 0 ? 3 : 4);
            return;
        case 2:
            entregaAImportador(indice, QStringLiteral("Sarmex.exe"));
            return;
        case 3:
            entregaAImportador(indice, QStringLiteral("Urdimex.exe"));
            return;
        // Three entries share one importer; indice still goes along, as it chooses the message
        // shown before the start.
        case 4:
        case 7:
        case 8:
            entregaAImportador(indice, QStringLiteral("Tolvex.exe"));
            return;
        case 5:
            entregaAImportador(indice, QStringLiteral("Pelmex.exe"));
            return;
        // Ends in the same version 4 import as entry 1, but shows its own message first, where
        // Cancel drops the import.
        case 6:
            if (!compruebaBase(UsoLocator::NoSeUsa) || !confirmaImportacion()) return;
            if (ui::msgBox(MensajeImportacion(indice), ui::Buttons::OkCancel, ui::Icon::Information,
                           QStringLiteral("Información"), this) != ui::Answer::Ok)
                return;
            importaDBase(4);
            return;
        default:
            return;
    }
}

void FBv40Rxx::entregaAImportador(int indice, const QString& programa) {
    if (!compruebaBase() || !confirmaImportacion()) return;
    if (ui::msgBox(MensajeImportacion(indice), ui::Buttons::OkCancel, ui::Icon::Information,
                   QStringLiteral("Información"), this) != ui::Answer::Ok)
        return;
    // Bv40 ends only once the importer runs: without it the operator keeps the menu.
    if (!arrancaPrograma(programa, programa.section(QLatin1Char('.'), 0, 0), int(files::WindowState::Normal)))
        return;
    // The window closes only with this set, so it goes before terminaPrograma. Set before the
    // start, it would leave the window free to close after a failed one.
    Shell().SalidaPermitida = true;
    terminaPrograma();
}

void FBv40Rxx::importaDBase(int version) {
    Shell().VersionDBase = version;
    AbreEntrada(entrada::SelBases, this);
}

void FBv40Rxx::imprimeEtiquetas(const QString& tipo) {
    auto& g = Shell();
    ui::msgBox(MensajeImpresionEtiquetas(tipo), ui::Buttons::Ok, ui::Icon::Information, QString(), this);
    if (!compruebaBase()) return;
    // A failed opening gives one message: AvisaSiDanada tells of a damaged file, and the general
    // text covers the rest. The return comes before hide(), so the menu stays on screen.
    try {
        g.BaseLibroAbierta = db::Database::open(files::resolve(g.BaseLibro));
    } catch (const db::DbError& error) {
        if (!comun::AvisaSiDanada(error, this))
            ui::msgBox(QStringLiteral("No se puede abrir la base de datos %1").arg(g.BaseLibro),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    g.TipoEtiqueta = tipo;
    hide();
    // The steps below count on AbreEntrada returning once the window is done: they bring the menu
    // back and close the logbook it prints from.
    AbreEntrada(entrada::Imetiqsl, this);
    show();
    // The handle is shared through Shell and may have been emptied in the meantime, hence the
    // test. The reset leaves no closed database behind for later code.
    if (g.BaseLibroAbierta) g.BaseLibroAbierta->close();
    g.BaseLibroAbierta.reset();
}

void FBv40Rxx::abreDiseno() {
    // False while the panel is open and true from Aceptar on, whichever option was ticked.
    disenoElegido_ = false;
    muestraMarcosMenu(false);
    PanelDiseno->show();
}

// Opens the window of the ticked design, then swaps the panel for the frames. With nothing ticked,
// or when compruebaBase fails, no window opens and the operator is simply back at the menu.
void FBv40Rxx::aceptaDiseno() {
    disenoElegido_ = true;
    if (TarjetaQSL->isChecked()) {
        if (compruebaBase()) AbreEntrada(entrada::FQslUser, this);
    } else if (TarjetaQslVariosQso->isChecked()) {
        if (compruebaBase()) AbreEntrada(entrada::EtiqQSLvQSO, this);
    } else if (EtiquetaQsl->isChecked()) {
        if (compruebaBase()) AbreEntrada(entrada::Etiqueta, this);
    } else if (EtiquetaDirec->isChecked()) {
        if (compruebaBase()) AbreEntrada(entrada::EtiqDirec, this);
    } else if (EtiquetaVariosQso->isChecked()) {
        if (compruebaBase()) AbreEntrada(entrada::EtiqVQso, this);
    }
    PanelDiseno->hide();
    muestraMarcosMenu(true);
}

// ---- the exit entry ----

void FBv40Rxx::Salir() {
    auto& g = Shell();
    AnadeCampoTantoPorCien(g.BaseLibro);
    GuardaTantoPorCien();
    // The renewal comes before InstBvVer.exe is started below, because Windows does not let a
    // running program file be overwritten. Without the .Bvt file in the programs folder this step
    // is skipped.
    if (QFileInfo(files::resolveIn(files::programsFolder(), QStringLiteral("InstBvVer.Bvt"))).isFile())
        ActualizaInstaladorVersiones(this);
    // From here nothing stops the program from ending.
    BorraFicherosTrabajo();
    DesconectaClienteDx();
    // The result is not looked at: unlike in entregaAImportador, a failed start does not keep the
    // program open.
    files::startProgram(QStringLiteral("InstBvVer.exe"), {}, files::WindowState::Normal);
    g.SalidaPermitida = true;
    terminaPrograma();
}

}  // namespace bv::shell
