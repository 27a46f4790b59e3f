/*
 * Leads the operator through an import from an Access database. SRlogBv takes the choice of
 * source, checks it, then opens the target databases and the source table; Igualar lists the
 * fields of both sides, collects the pairs as text lines and passes itself and the session to the
 * function held by Conversion. One SesionSarmex carries the state: SRlogBv owns it and Igualar
 * refers to it. Load has to succeed first, because it reads the current logbook, fills the labels
 * Igualar shows and makes the buttons visible. The variant decides the texts, the window sizes and
 * how the source is chosen.
 */
#include "importers/Sarmex.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "importers/ConversionDbase.h"
#include "importers/VentanasImportacion.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = Control(new QLabel(texto, padre), nombre);
    l->setWordWrap(true);
    return l;
}

// The background is filled only for the Window role. A later call with another role turns the
// filling off again, so a widget that needs both a text and a window colour must get the window
// colour last.
void Colorea(QWidget* w, QPalette::ColorRole papel, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(papel, color);
    w->setPalette(p);
    w->setAutoFillBackground(papel == QPalette::Window);
}

QString Titulo(VarianteMdb variante) {
    if (variante == VarianteMdb::Pelmex)
        return QStringLiteral("Importar de Vortana-Versión ") +
               files::fileVersion(files::programExecutable(QStringLiteral("Pelmex.exe")));
    return QStringLiteral("Importar de ACCESS (MDB) Version ") +
           files::fileVersion(files::programExecutable(QStringLiteral("Sarmex.exe")));
}

void Error(const QString& texto, QWidget* ventana) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), ventana);
}

// Both values go in through one arg call, so a "%1" or "%2" inside the file name or the database's
// message is not taken for a placeholder.
QString NoSeAbre(const QString& base, const db::DbError& e) {
    return QStringLiteral("No se puede abrir la base de datos %1:\r\n%2").arg(base, e.message());
}

// The logbook (and with `paises` its countries database), the station
// directory and their tables; false after an "ERROR" box naming the file.
bool AbreLibroYEstaciones(SesionSarmex& s, bool paises, QWidget* ventana) {
    const QString estaciones = QStringLiteral("Estacion.Mdb");
    // Points at the name of the file being worked on, moved before each step that touches another
    // file, so that the catch block can name the one that failed. The names it points to live
    // outside the try block and are still valid there.
    const QString* abriendo = &s.BaseLibro;
    try {
        s.BaseLibroAbierta = db::Database::open(files::resolve(s.BaseLibro));
        // Igualar asks for the reopening without the countries database: the one opened by
        // AbreBasesDestino stays in the session.
        if (paises) {
            abriendo = &s.BasePaises;
            s.BasePaisesAbierta = db::Database::open(files::resolve(s.BasePaises));
        }
        abriendo = &estaciones;
        s.BaseEstacionesAbierta = db::Database::open(files::resolve(estaciones));
        // The tables are opened only after every database is there. On a failure, whatever was
        // opened so far stays in the session for the caller to deal with.
        abriendo = &s.BaseLibro;
        s.TablaLibro = s.BaseLibroAbierta->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
        abriendo = &estaciones;
        s.TablaEstaciones =
            s.BaseEstacionesAbierta->openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Table);
        return true;
    } catch (const db::DbError& e) {
        Error(NoSeAbre(*abriendo, e), ventana);
        return false;
    }
}

// The labels of the equivalence window: set once at start, kept the whole run.
struct Rotulos {
    QString libro, indicativo;
};
// One copy for the whole process: SRlogBv::Load writes it and the constructor of Igualar reads it,
// so Load has to come first or the labels stay empty.
Rotulos& RotulosIgualar() {
    static Rotulos r;
    return r;
}

}  // namespace

void EscalaFormulario(QWidget* ventana, QSizeF pantallaTwips) {
    // A screen of 19200 x 10800 twips gives h = 2 and v = 1.5: a control at x 100, y 100 moves to
    // 200, 150, and an 8.25 point font is rounded to 8 and becomes 12 points.
    const double h = pantallaTwips.width() / 9600.0, v = pantallaTwips.height() / 7200.0;
    const auto escala = [h, v](const QRect& r) {
        return QRect(qRound(r.x() * h), qRound(r.y() * v), qRound(r.width() * h), qRound(r.height() * v));
    };
    // The search goes down through nested panels as well. A control's geometry is relative to its
    // parent, so scaling each one once keeps the layout together.
    for (QWidget* control : ventana->findChildren<QWidget*>()) {
        control->setGeometry(escala(control->geometry()));
        QFont letra = control->font();
        if (letra.family() == QLatin1String("Fixedsys")) continue;
        letra.setFamily(QStringLiteral("Arial"));
        letra.setPointSizeF(v * qRound(letra.pointSizeF()));
        control->setFont(letra);
    }
    const QRect marco = escala(ventana->geometry());
    // Equal minimum and maximum sizes mean a fixed window. Its limits must be moved to the new
    // size first, or setGeometry would be held to the old one.
    if (ventana->minimumSize() == ventana->maximumSize()) ventana->setFixedSize(marco.size());
    ventana->setGeometry(marco);
}

// ---------------------------------------------------------------- PreguntaOrigen

PreguntaOrigen::PreguntaOrigen(Clase clase, const QString& texto, const QStringList& lista, QWidget* padre,
                               bool escala, const QString& origen)
    : PreguntaLista(padre) {
    const bool banda = clase == Clase::Banda;
    setObjectName(banda ? QStringLiteral("PBanda") : QStringLiteral("PModo"));
    setWindowTitle(QStringLiteral("EL PROGRAMA MANIFIESTA"));
    // CustomizeWindowHint with only the title hint leaves a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(5565 / kTwipsPorPixel, 3615 / kTwipsPorPixel);
    Colorea(this, QPalette::Window, QColor(192, 255, 255));
    QFont letra = font();
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    setFont(letra);
    Label1 = Etiqueta("Label1",
                      banda ? QStringLiteral("     No he podido determinar la BANDA de trabajo del LOG de %1. "
                                             "Seleccione una banda equivalente de la lista adjunta y pulse ACEPTAR")
                                  .arg(origen)
                            : QStringLiteral("     No he podido determinar el MODO de trabajo del LOG de %1. "
                                             "Seleccione un modo equivalente de la lista adjunta y pulse ACEPTAR")
                                  .arg(origen),
                      this);
    Colorea(Label1, QPalette::Window, QColor(255, 255, 0));
    Coloca(Label1, 120, 120, 5300, 900);
    Label2 = Etiqueta("Label2", (banda ? QStringLiteral("BANDA del LOG de %1") : QStringLiteral("MODO del LOG de %1")).arg(origen),
                      this);
    Colorea(Label2, QPalette::Window, QColor(192, 192, 192));
    Label2->setFrameShape(QFrame::Box);
    Label2->setAlignment(Qt::AlignCenter);
    Coloca(Label2, 120, 1200, 2600, 450);
    Text1 = Control(new QLineEdit(texto, this), "Text1");
    Coloca(Text1, 120, 1700, 2600, 360);
    Lista = Control(new QListWidget(this), banda ? "ListBanda" : "ListModo");
    Colorea(Lista, QPalette::Base, QColor(192, 192, 192));
    Lista->addItems(lista);
    Coloca(Lista, 2900, 1200, 2520, 2250);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("Aceptar"), this);
    Coloca(Aceptar, 120, 2900, 1500, 450);
    // Lista and Aceptar belong to the base class but are created by this constructor, so the
    // connection has to wait until both exist.
    ConectaAceptar();
    // Scaling comes before centring, because the centre depends on the final size. The screen size
    // is in pixels and is turned into the twips that EscalaFormulario expects.
    if (escala)
        if (const QScreen* pantalla = screen())
            EscalaFormulario(this, QSizeF(pantalla->size()) * kTwipsPorPixel);
    ui::CentraFormulario(this);
    Lista->setFocus();
}

// ---------------------------------------------------------------- Igualar

std::function<void(Igualar&, SesionSarmex&)>& Igualar::Conversion() {
    // Returned by reference, so an assignment replaces the conversion for every later window of
    // the process. An emptied function is caught by AceptarClick before the call.
    static std::function<void(Igualar&, SesionSarmex&)> conversion = ConvierteBaseMdb;
    return conversion;
}

// The session is kept by reference and must outlive the window. AbreYIguala meets this by passing
// its own member and running the window to its end.
Igualar::Igualar(SesionSarmex& sesion, QWidget* padre) : QDialog(padre), sesion_(sesion) {
    setObjectName(QStringLiteral("Igualar"));
    setWindowTitle(Titulo(sesion.Variante));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    const QSize diseno(9000 / kTwipsPorPixel, 7200 / kTwipsPorPixel);
    // Only a minimum size for Pelmex, since a fixed size would keep the window from being
    // maximised further down.
    if (sesion.Variante == VarianteMdb::Pelmex) {
        // The other program's window opens over the whole screen.
        setMinimumSize(diseno);
        resize(diseno);
    } else {
        setFixedSize(diseno);
    }

    auto* panel = Control(new QGroupBox(this), "PanelEquivalencias");
    // Positions follow the twips of the design size: a margin of 60 on each side and a panel of
    // 8880 make up the width of 9000, and 60 + 7080 + 60 the height of 7200.
    Coloca(panel, 60, 60, 8880, 7080);
    auto* marcoDbf = Control(new QGroupBox(sesion.Variante == VarianteMdb::Pelmex ? QStringLiteral("CAMPOS VORTANA")
                                                                                 : QStringLiteral("CAMPOS TABLA MDB"),
                                           panel),
                             "Frame3d1");
    Coloca(marcoDbf, 120, 120, 2700, 4500);
    ListDbf = Control(new QListWidget(marcoDbf), "ListDbf");
    Coloca(ListDbf, 120, 300, 2460, 4080);
    auto* marcoMdb = Control(new QGroupBox(QStringLiteral("CAMPOS BRIVANTE"), panel), "Frame3D2");
    Coloca(marcoMdb, 2940, 120, 2700, 4500);
    ListMdb = Control(new QListWidget(marcoMdb), "ListMdb");
    Coloca(ListMdb, 120, 300, 2460, 4080);
    auto* marcoPares = Control(new QGroupBox(QStringLiteral("CAMPOS EQUIVALENTES"), panel), "Frame3D3");
    Coloca(marcoPares, 5760, 120, 3000, 4500);
    Equivalencia = Control(new QListWidget(marcoPares), "Equivalencia");
    Coloca(Equivalencia, 120, 300, 2760, 3360);
    Equivaler = ui::Boton("Equivaler", QStringLiteral("&Equivaler"), marcoPares);
    Coloca(Equivaler, 120, 3780, 1320, 450);
    Anular = ui::Boton("Anular", QStringLiteral("A&nular"), marcoPares);
    Coloca(Anular, 1560, 3780, 1320, 450);
    LibroUsado = Etiqueta("LibroUsado", RotulosIgualar().libro, panel);
    Coloca(LibroUsado, 120, 4740, 4300, 300);
    IndicativoUsado = Etiqueta("IndicativoUsado", RotulosIgualar().indicativo, panel);
    Coloca(IndicativoUsado, 4500, 4740, 4260, 300);
    PanelProceso = Control(new QGroupBox(QStringLiteral("REALIZANDO EL PROCESO DE CONVERSION"), panel), "PanelProceso");
    Coloca(PanelProceso, 120, 5160, 8640, 900);
    PanelCuentas = Control(new QProgressBar(PanelProceso), "PanelCuentas");
    PanelCuentas->setRange(0, 100);
    Coloca(PanelCuentas, 120, 330, 8400, 400);
    // No method of this class shows the panel again; the conversion receives the window and can
    // reach it as a public member.
    PanelProceso->setVisible(false);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), panel);
    Coloca(Aceptar, 600, 6300, 1500, 450);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar"), panel);
    Coloca(Cancelar, 6780, 6300, 1500, 450);

    ui::Conecta(Equivaler, &QPushButton::clicked, this, &Igualar::EquivalerClick);
    ui::Conecta(Anular, &QPushButton::clicked, this, &Igualar::AnularClick);
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &Igualar::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &Igualar::CancelarClick);
    ui::CentraFormulario(this);
    // Placing a window drops a maximised state: set once it is placed.
    if (sesion.Variante == VarianteMdb::Pelmex) setWindowState(windowState() | Qt::WindowMaximized);
    unsetCursor();
}

// Builds both lists anew from the session, which drops any selection in them. The pairs in
// Equivalencia are left alone, so it can run again at any time while the operator is pairing.
void Igualar::CargaListasCampos() {
    ListDbf->clear();
    for (const db::FieldDef& f : sesion_.DefinicionTablaOrigen.fields) ListDbf->addItem(f.name);
    ListMdb->clear();
    // The table can be null: AceptarClick drops it before reopening, and after a failed reopening
    // the window becomes active again and comes through here. The target list then stays empty.
    if (sesion_.TablaLibro)
        for (const db::FieldDef& f : sesion_.TablaLibro->fields()) {
            // Three targets are added by name, not read from the table, just ahead of Provincia:
            // fields Nombre, Provincia, Pais are listed as Nombre, Direccion, P_O_Box,
            // Codigo_Postal, Provincia, Pais. A table without Provincia does not offer them.
            if (f.name == QLatin1String("Provincia"))
                ListMdb->addItems({QStringLiteral("Direccion"), QStringLiteral("P_O_Box"),
                                   QStringLiteral("Codigo_Postal")});
            ListMdb->addItem(f.name);
        }
    // No row is left current, so a pair needs a deliberate choice on both sides.
    ListDbf->setCurrentRow(-1);
    ListMdb->setCurrentRow(-1);
}

// The try block covers the whole handler, here and in the other event handlers, because Qt does
// not support exceptions that pass out of an event handler into its event loop.
void Igualar::showEvent(QShowEvent* evento) try {
    CargaListasCampos();
    // Without a window manager to maximise it, it takes the free area itself.
    if (isMaximized())
        if (const QScreen* pantalla = screen(); pantalla && geometry() != pantalla->availableGeometry()) {
            setGeometry(pantalla->availableGeometry());
            setWindowState(windowState() | Qt::WindowMaximized);
        }
    QDialog::showEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

void Igualar::changeEvent(QEvent* evento) try {
    // Runs each time the window comes to the front, also after one of its own message boxes has
    // closed. A selection made on one side only is lost then; the finished pairs are not.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) CargaListasCampos();
    QDialog::changeEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

// Keeps the pairing one to one: a field may stand in one pair only, on its own side. True means
// that the pair was refused and the operator has already been told.
bool Igualar::ExisteEquivalencia(const QString& origen, const QString& destino) {
    for (int i = 0; i < Equivalencia->count(); ++i) {
        QString fuente, objetivo;
        SeparaEquivalencia(Equivalencia->item(i)->text(), fuente, objetivo);
        // The source side is tested first, and the name found becomes the title of the box. With
        // "CALL=Indicativo" listed, CALL to Nombre is refused under the title CALL, and QRZ to
        // Indicativo under the title Indicativo.
        const QString* nombre = fuente == origen ? &origen : objetivo == destino ? &destino : nullptr;
        if (!nombre) continue;
        ui::beep();
        ui::msgBox(QStringLiteral("Ya existe Equivalencia para este Campo"), ui::Buttons::Ok, ui::Icon::Critical,
                   *nombre, this);
        return true;
    }
    return false;
}

void Igualar::EquivalerClick() {
    QListWidgetItem* origen = ListDbf->currentItem();
    QListWidgetItem* destino = ListMdb->currentItem();
    // The current item alone is not enough: a list can keep a current row that is no longer
    // selected, for example after a Ctrl click on it.
    if (!origen || !destino || !origen->isSelected() || !destino->isSelected()) {
        ui::beep();
        return;
    }
    if (ExisteEquivalencia(origen->text(), destino->text())) return;
    // This text is the only record of the pair. It has to keep the form source=target, which
    // SeparaEquivalencia takes apart again.
    Equivalencia->addItem(origen->text() + QLatin1Char('=') + destino->text());
    ListDbf->setCurrentRow(-1);
    ListMdb->setCurrentRow(-1);
}

void Igualar::AnularClick() {
    QListWidgetItem* linea = Equivalencia->currentItem();
    if (!linea || !linea->isSelected()) {
        ui::beep();
        return;
    }
    // takeItem gives the ownership of the item to the caller, so it must be deleted here.
    delete Equivalencia->takeItem(Equivalencia->row(linea));
    Equivalencia->setCurrentRow(-1);
}

// The buttons are also the lock for the keyboard: keyPressEvent and reject look at their enabled
// state, so switching them off blocks F1, F4, F12 and Escape too.
void Igualar::Habilita(bool si) {
    for (QPushButton* b : {Aceptar, Cancelar, Anular, Equivaler}) b->setEnabled(si);
}

void Igualar::AceptarClick() {
    // Locked before anything else, so that a second click cannot start another conversion if
    // events are processed while one runs. Each early return below unlocks again; once the
    // conversion has been called, unlocking is up to it, through Habilita.
    Habilita(false);
    if (Equivalencia->count() == 0) {
        ui::beep();
        ui::msgBox(QStringLiteral("No hay Campos equivalentes"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR EN EQUIVALENCIAS"), this);
        Habilita(true);
        return;
    }
    // The logbook and the station directory afresh: another program may
    // have written them while the pairs were made.
    for (auto* t : {&sesion_.TablaLibro, &sesion_.TablaEstaciones}) t->reset();
    sesion_.BaseLibroAbierta.reset();
    sesion_.BaseEstacionesAbierta.reset();
    if (!AbreLibroYEstaciones(sesion_, false, this)) {
        Habilita(true);
        return;
    }
    // Calling an empty std::function would throw, so this case gets its own message.
    if (!Conversion()) {
        ui::msgBox(QStringLiteral("La conversión de los registros no está disponible en esta versión del programa."),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR EN EQUIVALENCIAS"), this);
        Habilita(true);
        return;
    }
    // The first parentheses fetch the stored function, the second ones call it.
    Conversion()(*this, sesion_);
}

// The only way out of the window. It closes the three tables but not the databases, which stay in
// the session until the next choice in SRlogBv replaces them or the session ends.
void Igualar::CancelarClick() {
    for (auto* t : {&sesion_.TablaOrigen, &sesion_.TablaLibro, &sesion_.TablaEstaciones}) {
        if (*t) (*t)->close();
        t->reset();
    }
    // Set before accept, so that closeEvent lets a closing through from here on.
    saliendo_ = true;
    accept();
}

void Igualar::reject() try {
    // Leaving by reject goes through the button, so the tables get closed in that case too. While
    // a conversion has the buttons disabled, nothing happens.
    if (Cancelar->isEnabled()) Cancelar->click();
} catch (...) {
    ui::InformaDelError();
}

void Igualar::closeEvent(QCloseEvent* evento) try {
    // A close event arrives already accepted, so it has to be refused explicitly until
    // CancelarClick has run.
    if (!saliendo_) evento->ignore();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

void Igualar::keyPressEvent(QKeyEvent* evento) try {
    if (ui::SinModificadores(evento)) {
        const auto pulsa = [](QPushButton* b) {
            // The key counts as handled even when its button is disabled, because the switch
            // returns after this call. Escape therefore does not reach QDialog.
            if (!b->isEnabled()) return;
            // Focus moves to the button first, as it would with a mouse click.
            b->setFocus();
            b->click();
        };
        switch (evento->key()) {
            case Qt::Key_F1:
                pulsa(Equivaler);
                return;
            case Qt::Key_F4:
                pulsa(Anular);
                return;
            case Qt::Key_F12:
                pulsa(Aceptar);
                return;
            case Qt::Key_Escape:
                pulsa(Cancelar);
                return;
            default:
                break;
        }
    }
    QDialog::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

int Igualar::Pregunta(PreguntaOrigen::Clase clase, const QString& texto, const QStringList& lista) {
    const bool pelmex = sesion_.Variante == VarianteMdb::Pelmex;
    PreguntaOrigen pregunta(clase, texto, lista, this, pelmex,
                            pelmex ? QStringLiteral("Vortana") : QStringLiteral("ACCESS"));
    pregunta.exec();
    // The answer is read from the dialog however it ended; the result of exec is not looked at.
    return pregunta.Elegida();
}

// Shared by the band and the mode entry points. The value is changed in place, and it stays as it
// came when the logbook is not open or its row cannot be read.
void Igualar::Normaliza(PreguntaOrigen::Clase clase, QString& valor) {
    if (!sesion_.BaseLibroAbierta) return;
    const bool banda = clase == PreguntaOrigen::Clase::Banda;
    try {
        // The row afresh at every value, as another program may change it.
        const FilaBandas fila = AbreFilaBandas(*sesion_.BaseLibroAbierta);
        // Lets the normalising functions ask the operator without knowing this window. It refers
        // to the local row, so it may be used only during this call.
        const PreguntaMdb pregunta = [&](const QString& t) {
            return Pregunta(clase, t, banda ? fila.bandas : fila.modos);
        };
        // The namespace is written out because the class has members with the same names, which
        // would hide the free functions here.
        if (banda)
            importadores::NormalizaBandaMdb(valor, fila, Respuestas(), pregunta, sesion_.Variante);
        else
            importadores::NormalizaModoOrigen(valor, fila, Respuestas(), pregunta, sesion_.Variante);
    } catch (const db::DbError&) {
        // The value stays as it came.
    }
}

// ---------------------------------------------------------------- SRlogBv

SRlogBv::SRlogBv(QWidget* parent) : SRlogBv(VarianteMdb::Sarmex, parent) {}

// Builds the window for both variants. Libro is created for Pelmex only, and the other methods
// test that pointer to tell the variants apart.
SRlogBv::SRlogBv(VarianteMdb variante, QWidget* parent) : QWidget(parent) {
    sesion_.Variante = variante;
    const bool pelmex = variante == VarianteMdb::Pelmex;
    setObjectName(QStringLiteral("SRlogBv"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(8484 / kTwipsPorPixel, 6300 / kTwipsPorPixel);
    setWindowTitle(pelmex ? QStringLiteral("Importar de Vortana-Versión ")
                          : QStringLiteral("Importar de ACCESS (MDB) Version "));

    PanelSeleccion = Control(new QGroupBox(this), "PanelSeleccion");
    Coloca(PanelSeleccion, 45, 45, 8394, 6210);
    PanelDbf = Control(new QGroupBox(pelmex ? QStringLiteral("SELECCIONE FICHERO DEL PROGRAMA VORTANA")
                                            : QStringLiteral("SELECCIONE BASE  MDB Y TABLA DE ACCESS"),
                                     PanelSeleccion),
                       "PanelDbf");
    Coloca(PanelDbf, 120, 120, 8160, 3300);
    TextDbase = Control(new QLineEdit(pelmex ? QStringLiteral("*.MDB") : QStringLiteral("BASE de Datos  MDB"), PanelDbf),
                        "TextDbase");
    // Read-only and out of the focus order: the box serves as a caption for the list below it.
    TextDbase->setReadOnly(true);
    TextDbase->setFocusPolicy(Qt::NoFocus);
    Coloca(TextDbase, 120, 330, 2400, 315);
    File1 = Control(new ui::FileList(PanelDbf), "File1");
    File1->setPattern(QStringLiteral("*.Mdb"));
    Coloca(File1, 120, 690, 2400, 2460);
    Text1 = Control(new QLineEdit(QStringLiteral("TABLA de la Base "), PanelDbf), "Text1");
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Coloca(Text1, 2640, 330, 2700, 315);
    ListaTablas = Control(new QListWidget(PanelDbf), "ListaTablas");
    Coloca(ListaTablas, 2640, 690, 2700, 2460);
    Dir1 = Control(new ui::FolderList(PanelDbf), "Dir1");
    Coloca(Dir1, 5460, 330, 2580, 2320);
    Drive1 = Control(new ui::DriveList(PanelDbf), "Drive1");
    Coloca(Drive1, 5460, 2780, 2580, 345);
    ui::linkFileLists(Drive1, Dir1, File1);

    Label1 = Etiqueta("Label1", QStringLiteral("¡ ATENCION !"), PanelSeleccion);
    Colorea(Label1, QPalette::WindowText, QColor(255, 0, 0));
    Label1->setAutoFillBackground(false);
    Label1->setAlignment(Qt::AlignCenter);
    Coloca(Label1, 120, 3540, 8160, 270);
    Label2 = Etiqueta("Label2",
                      QStringLiteral("     Estas Utilidades son potencialmente peligrosas para la estabilidad de la "
                                     "Base de Datos. Antes de ejecutarlas obtenga una copia de seguridad del fichero "
                                     "Vortana.mdb del programa Brivante en otro directorio."),
                      PanelSeleccion);
    Colorea(Label2, QPalette::WindowText, QColor(255, 0, 0));
    Label2->setAutoFillBackground(false);
    Label2->setFrameShape(QFrame::Box);
    Coloca(Label2, 120, 3840, 8160, 900);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), PanelSeleccion);
    Coloca(Aceptar, 600, 5200, 1500, 450);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar"), PanelSeleccion);
    Coloca(Cancelar, 6300, 5200, 1500, 450);
    // Hidden until Load has read the current logbook, so nothing can be accepted before the
    // session is filled.
    Aceptar->setVisible(false);
    Cancelar->setVisible(false);

    if (pelmex) {
        // No table list: the callsign of the other program's logbook instead.
        Text1->setVisible(false);
        ListaTablas->setVisible(false);
        LabelLibro = Etiqueta("LabelLibro", QStringLiteral("Libro de Ridedir de: "), PanelDbf);
        // The text colour goes first: it switches the background filling off, and the Window
        // colour after it switches it on again.
        Colorea(LabelLibro, QPalette::WindowText, QColor(0, 255, 0));
        Colorea(LabelLibro, QPalette::Window, QColor(0, 0, 0));
        QFont grande = LabelLibro->font();
        grande.setPointSizeF(12);
        grande.setBold(true);
        LabelLibro->setFont(grande);
        Coloca(LabelLibro, 2640, 330, 2700, 600);
        Libro = Control(new QLineEdit(PanelDbf), "Libro");
        Coloca(Libro, 2640, 1000, 2700, 400);
        // Light cyan while it is typed into, white otherwise.
        Libro->installEventFilter(this);
        // textEdited reports only what the operator types, so setText does not call this again.
        // setText also moves the cursor to the end, so its place is put back: a letter typed in
        // the middle of a callsign leaves the cursor there.
        ui::Conecta(Libro, &QLineEdit::textEdited, this, [this](const QString& texto) {
            const int cursor = Libro->cursorPosition();
            Libro->setText(texto.toUpper());
            Libro->setCursorPosition(cursor);
        });
    } else {
        // The listed tables belong to a file of the former folder, so they go when the folder
        // changes.
        ui::Conecta(Dir1, &ui::FolderList::pathChanged, this, [this] { ListaTablas->clear(); });
        // A file chosen by mouse or keys lists its tables; none chosen, none listed.
        ui::Conecta(File1, &QListWidget::itemSelectionChanged, this, [this] { ListaLasTablas(); });
    }
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &SRlogBv::VerificaSeleccionOrigen);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { close(); });
}

SRlogBv::~SRlogBv() {
    CierraOrigen();
}

bool SRlogBv::Load() {
    setWindowTitle(Titulo(sesion_.Variante));
    ui::CentraFormulario(this);
    // A failure ends here with both buttons still hidden.
    if (!LeeLibroActual(sesion_, this)) return false;
    // An empty key gives an empty label instead of a heading with nothing after it. The same holds
    // for the callsign below.
    RotulosIgualar().libro = sesion_.ClaveLibroActual.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Importar al Libro de: ") + sesion_.ClaveLibroActual;
    RotulosIgualar().indicativo = sesion_.IndicativoEstacionBase.isEmpty()
                                      ? QString()
                                      : QStringLiteral("Con el Indicativo: ") + sesion_.IndicativoEstacionBase;
    Drive1->setCurrentFolder(files::programFolder());
    Aceptar->setVisible(true);
    Cancelar->setVisible(true);
    (Libro ? static_cast<QWidget*>(Libro) : File1)->setFocus();
    return true;
}

// Closes the table before its database. The null tests let it run when nothing is open, as it does
// before each opening, after a failed one and in the destructor.
void SRlogBv::CierraOrigen() {
    if (sesion_.TablaOrigen) sesion_.TablaOrigen->close();
    sesion_.TablaOrigen.reset();
    if (sesion_.BaseOrigenAbierta) sesion_.BaseOrigenAbierta->close();
    sesion_.BaseOrigenAbierta.reset();
}

// Opens the chosen file only long enough to read its table names, and read-only, as every opening
// of a source file here.
void SRlogBv::ListaLasTablas() {
    ListaTablas->clear();
    const QString nombre = File1->fileName();
    if (nombre.isEmpty()) return;
    sesion_.FicheroOrigen = QDir(Dir1->path()).filePath(nombre);
    try {
        auto base = db::Database::open(sesion_.FicheroOrigen, db::Database::Mode::ReadOnly);
        QStringList tablas = base->tableNames();
        // Linked tables are listed with the file's own ones; choosing one leads to the explanation
        // in AbreTablaOrigen.
        tablas += base->linkedTables();
        for (const QString& t : tablas)
            if (!t.toUpper().startsWith(QLatin1String("MSYS"))) ListaTablas->addItem(t);
        base->close();
    } catch (const db::DbError& e) {
        Error(NoSeAbre(nombre, e), this);
    }
}

bool SRlogBv::AbreBasesDestino() {
    // An earlier import in the same run may have left its databases in the session. The second
    // call below clears away what a failed opening left half done.
    sesion_.Cierra();
    if (AbreLibroYEstaciones(sesion_, true, this)) return true;
    sesion_.Cierra();
    return false;
}

// Opens the source and fills the table definition from which Igualar lists the source fields.
// Without Libro it needs a current row in ListaTablas, which VerificaSeleccionOrigen has checked
// before.
bool SRlogBv::AbreTablaOrigen() {
    CierraOrigen();
    sesion_.FicheroOrigen = QDir(Dir1->path()).filePath(File1->fileName());
    sesion_.TablaElegida = Libro ? QStringLiteral("QSO") : ListaTablas->currentItem()->text();
    try {
        sesion_.BaseOrigenAbierta = db::Database::open(sesion_.FicheroOrigen, db::Database::Mode::ReadOnly);
        // Tested before the opening, so that a linked table gets a message of its own instead of a
        // general database error.
        if (sesion_.BaseOrigenAbierta->linkedTables().contains(sesion_.TablaElegida)) {
            Error(QStringLiteral("La tabla %1 está vinculada a otra base de datos y no se puede abrir desde %2.")
                      .arg(sesion_.TablaElegida, File1->fileName()),
                  this);
            CierraOrigen();
            return false;
        }
        sesion_.TablaOrigen = sesion_.BaseOrigenAbierta->openRecordset(sesion_.TablaElegida, db::RecordsetType::Table);
        sesion_.DefinicionTablaOrigen = sesion_.BaseOrigenAbierta->tableDef(sesion_.TablaElegida);
        return true;
    } catch (const db::DbError& e) {
        // The source is released before the box appears, so the file is not held open while the
        // operator reads it.
        CierraOrigen();
        Error(NoSeAbre(File1->fileName(), e), this);
        return false;
    }
}

bool SRlogBv::BuscaLibroVortana(const QString& indicativo, qint64& libro) {
    sesion_.FicheroOrigen = QDir(Dir1->path()).filePath(File1->fileName());
    try {
        auto base = db::Database::open(sesion_.FicheroOrigen, db::Database::Mode::ReadOnly);
        // The callsign is bound as a parameter, so a quote typed into it stays part of the
        // searched text and cannot change the statement.
        auto filas = base->openRecordset(QStringLiteral("SELECT IDLibro FROM LibrosRidedir WHERE Desc = ?"),
                                         db::RecordsetType::Snapshot, {indicativo});
        const bool hallado = !filas->eof();
        // Written only when a row was found; otherwise the caller's value stays. With several rows
        // of the same Desc, the first one returned counts.
        if (hallado) libro = filas->value(0).toLongLong();
        // The value has been read by now, and the recordset goes before its database is closed.
        filas.reset();
        base->close();
        return hallado;
    } catch (const db::DbError&) {
        ui::msgBox(QStringLiteral("La Base de Datos no existe o no pertenece al programa Vortana"), ui::Buttons::Ok,
                   ui::Icon::None, QString(), this);
        return false;
    }
}

// Checks the choice step by step and stops at the first thing missing, with a box for it. The file
// has to be checked before BuscaLibroVortana, which builds its path from the file name.
void SRlogBv::VerificaSeleccionOrigen() {
    if (Libro) {
        if (Libro->text().isEmpty()) {
            ui::beep();
            ui::msgBox(QStringLiteral("Falta indicativo del Libro de Ridedir que quiere convertir"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("ERROR"), this);
            Libro->setFocus();
            return;
        }
        if (File1->fileName().isEmpty()) {
            ui::beep();
            ui::msgBox(QStringLiteral("No se ha seleccionado el fichero Vortana"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("ERROR SELECCION TABLA"), this);
            return;
        }
        qint64 libro = 0;
        if (!BuscaLibroVortana(Libro->text(), libro)) {
            ui::msgBox(QStringLiteral("No hay Libro de Ridedir para este indicativo"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("ERROR"), this);
            Libro->setFocus();
            return;
        }
        // Stored only after the logbook was found, so the session does not take over the 0 of the
        // local variable from a failed search.
        sesion_.LibroOrigen = libro;
        AbreYIguala();
        return;
    }
    if (File1->fileName().isEmpty()) {
        ui::beep();
        ui::msgBox(QStringLiteral("No se ha seleccionado la Base MDB"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR SELECCION BASE MDB"), this);
        return;
    }
    if (!ListaTablas->currentItem() || !ListaTablas->currentItem()->isSelected()) {
        ui::beep();
        ui::msgBox(QStringLiteral("No se ha seleccionado la Tabla MDB"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR SELECCION TABLA"), this);
        return;
    }
    AbreYIguala();
}

void SRlogBv::AbreYIguala() {
    // Both openings must succeed before the window is built, since its lists come from the logbook
    // table and from the source definition.
    if (!AbreBasesDestino()) return;
    if (!AbreTablaOrigen()) return;
    Igualar ventana(sesion_, this);
    // Queued, so the callback runs from the event loop that exec starts, not here. The window is
    // also the context of the call, so a call still pending would be dropped if the window were
    // destroyed.
    if (AlAbrirIgualar) QMetaObject::invokeMethod(&ventana, ui::Protegido([this, &ventana] { AlAbrirIgualar(ventana); }), Qt::QueuedConnection);
    // Blocks until the window is left. Control then returns to the selection, where another table
    // can be chosen for a further import.
    ventana.exec();
    activateWindow();
}

bool SRlogBv::eventFilter(QObject* objeto, QEvent* evento) try {
    if (Libro && objeto == Libro && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        Colorea(Libro, QPalette::Base, evento->type() == QEvent::FocusIn ? QColor(192, 255, 255) : QColor(Qt::white));
    // The event is passed on after the colouring, so the line edit still does its own focus
    // handling.
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return false;
}

void SRlogBv::keyPressEvent(QKeyEvent* evento) try {
    if (!TeclaAceptarCancelar(evento, Aceptar, Cancelar)) QWidget::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

int EjecutaSarmex(QApplication& aplicacion) {
    return EjecutaVentanaOrigen<SRlogBv>(aplicacion);
}

int EjecutaPelmex(QApplication& aplicacion) {
    // The variant is chosen by type: SRlogVortana takes only a parent, as SRlogBv does, and fixes
    // Pelmex in its constructor.
    return EjecutaVentanaOrigen<SRlogVortana>(aplicacion);
}

}  // namespace bv::importadores
