/*
 * Builds the ADIF import window by hand and runs one import through it. Load fills the session
 * with the current logbook and prepares its import table before the buttons appear. The user then
 * accepts a kind of import, which uncovers the file panel, and picks a file. AceptarClick records
 * both choices in sesion_ and hands the session and the window to VerificaFicheroAdif, which
 * reports lines and asks its column questions through the window's own methods. Afterwards only
 * the exit button is left enabled.
 */
#include "importers/Urdimex.h"
#include "importers/VentanasImportacion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "importers/PTipo.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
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

// An invalid colour, the default, leaves the label with the palette it inherits, so only the
// highlighted captions pass one.
QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre, const QColor& color = QColor()) {
    auto* l = Control(new QLabel(texto, padre), nombre);
    if (color.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    }
    return l;
}

// The size goes through setPointSizeF because fractional sizes are used, such as 7.8 for the line
// counter; an integer size would lose the fraction.
QFont Arial(double puntos, bool negrita) {
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(puntos);
    letra.setBold(negrita);
    return letra;
}

const QColor kAzul(0, 0, 255);
const QColor kRojo(255, 0, 0);

}  // namespace

Urdimex::Urdimex(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Urdimex"));
    // No close, minimise or maximise box: "Salir" is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // Sizes are written in twips and divided down to pixels, the unit the Coloca calls below also
    // use: the main panel, 7050 wide at left 45, ends at 7095, inside the 7176 of the window.
    setFixedSize(7176 / kTwipsPorPixel, 6240 / kTwipsPorPixel);
    setWindowTitle(QStringLiteral("Importación de ADIF-Versión "));

    PanelSeleccion = Control(new QGroupBox(this), "PanelSeleccion");
    Coloca(PanelSeleccion, 45, 75, 7050, 6135);

    PanelDbf = Control(new QGroupBox(QStringLiteral("SELECCIONE FICHERO ADIF"), PanelSeleccion), "PanelDbf");
    Coloca(PanelDbf, 210, 300, 6375, 2715);
    // This box only displays the filter. The pattern that acts is the one given to File1 below, so
    // the two texts have to be changed together.
    TextDbase = Control(new QLineEdit(QStringLiteral("*.Adi"), PanelDbf), "TextDbase");
    TextDbase->setReadOnly(true);
    TextDbase->setFocusPolicy(Qt::NoFocus);
    Coloca(TextDbase, 150, 345, 2235, 315);
    File1 = Control(new ui::FileList(PanelDbf), "File1");
    File1->setPattern(QStringLiteral("*.Adi"));
    File1->setFont(Arial(9, true));
    Coloca(File1, 150, 690, 2235, 1905);
    Dir1 = Control(new ui::FolderList(PanelDbf), "Dir1");
    Coloca(Dir1, 2490, 345, 3735, 1755);
    Drive1 = Control(new ui::DriveList(PanelDbf), "Drive1");
    Coloca(Drive1, 2490, 2190, 3735, 345);
    // The three lists must exist before they are linked. Load relies on this link: it sets the
    // folder on the drive list alone.
    ui::linkFileLists(Drive1, Dir1, File1);

    LibroUsado = Etiqueta("LibroUsado", QStringLiteral("Importar al libro de: QQ0QQ"), PanelSeleccion);
    Coloca(LibroUsado, 48, 3040, 6900, 270);
    IndicativoUsado = Etiqueta("IndicativoUsado", QStringLiteral("Con el Indicativo: QQ0QQ"), PanelSeleccion);
    Coloca(IndicativoUsado, 48, 3300, 6900, 270);
    Label4 = Etiqueta("Label4", QStringLiteral("Verificando fichero ADIF"), PanelSeleccion, kAzul);
    Coloca(Label4, 2904, 3560, 4000, 270);
    PanelCuentas = Control(new QProgressBar(PanelSeleccion), "PanelCuentas");
    PanelCuentas->setRange(0, 100);
    PanelCuentas->setValue(0);
    Coloca(PanelCuentas, 210, 3840, 6735, 315);
    Label1 = Etiqueta("Label1", QStringLiteral("¡ ATENCION !"), PanelSeleccion, kRojo);
    Coloca(Label1, 3024, 4220, 2000, 270);
    Label2 = Etiqueta("Label2",
                      QStringLiteral("     Estas Utilidades son potencialmente peligrosas para la estabilidad de la "
                                     "Base de Datos. Antes de ejecutarlas obtenga una copia de seguridad de los "
                                     "ficheros con extensión *.MDB en otro directorio. "),
                      PanelSeleccion);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Coloca(Label2, 180, 4500, 6700, 750);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), PanelSeleccion);
    Coloca(Aceptar, 192, 5280, 1215, 375);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar"), PanelSeleccion);
    Coloca(Cancelar, 5724, 5280, 1215, 375);
    Label3 = Etiqueta("Label3", QStringLiteral("Verificando línea número:"), PanelSeleccion, kAzul);
    Coloca(Label3, 1872, 5680, 2300, 270);
    Text1 = Control(new QLineEdit(PanelSeleccion), "Text1");
    Text1->setReadOnly(true);
    Text1->setFont(Arial(7.8, true));
    Coloca(Text1, 4200, 5650, 1200, 315);

    // The kind frame lies over the file panel until the kind is accepted.
    TipoImportacion = Control(new QGroupBox(QStringLiteral("Tipo de Importación"), this), "TipoImportacion");
    // The frame overlaps PanelSeleccion, its sibling, so it has to paint its own background or the
    // controls beneath would show through.
    TipoImportacion->setAutoFillBackground(true);
    Coloca(TipoImportacion, 270, 435, 6390, 2670);
    ImportarLog = Control(new QRadioButton(QStringLiteral("Importar LOG en ADIF"), TipoImportacion), "ImportarLog");
    Coloca(ImportarLog, 600, 648, 5500, 288);
    ImportarEQSL = Control(new QRadioButton(QStringLiteral("SOLO Actualizar QSL recibidas de eQSL"), TipoImportacion),
                           "ImportarEQSL");
    Coloca(ImportarEQSL, 600, 936, 5500, 288);
    ImportarLOTW = Control(new QRadioButton(QStringLiteral("SOLO Actualizar QSL recibidas de LOTW"), TipoImportacion),
                           "ImportarLOTW");
    Coloca(ImportarLOTW, 600, 1224, 5500, 288);
    // setChecked does not emit clicked, so this default choice does not run ImportarLogClick and
    // the frame keeps its title until the user clicks.
    ImportarLog->setChecked(true);
    AceptarTipo = ui::Boton("AceptarTipo", QStringLiteral("Aceptar"), TipoImportacion);
    Coloca(AceptarTipo, 2664, 1872, 1215, 375);
    TipoImportacion->raise();
    // Under the kind frame the file panel would show only the top of its
    // title: it is uncovered with the kind.
    PanelDbf->setVisible(false);

    // Both buttons stay hidden until Load has succeeded, since they work on a session that Load
    // fills.
    Aceptar->setVisible(false);
    Cancelar->setVisible(false);

    ui::Conecta(ImportarLog, &QRadioButton::clicked, this, &Urdimex::ImportarLogClick);
    ui::Conecta(ImportarEQSL, &QRadioButton::clicked, this, [this] { sesion_.LetraViaQsl = QStringLiteral("E"); });
    ui::Conecta(ImportarLOTW, &QRadioButton::clicked, this, [this] { sesion_.LetraViaQsl = QStringLiteral("L"); });
    ui::Conecta(AceptarTipo, &QPushButton::clicked, this, &Urdimex::AceptarTipoClick);
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &Urdimex::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &Urdimex::CancelarClick);
    // Designed for a smaller letter: wide enough for every caption.
    ui::EnsanchaParaLosRotulos(this);
}

Urdimex::~Urdimex() = default;

// The radio buttons share a parent and so exclude each other; at most one test holds. An empty
// result means that no kind is checked, and callers then leave the label as it was.
QString Urdimex::PrefijoLibro() const {
    if (ImportarEQSL->isChecked()) return QStringLiteral("Actualizar QSL recibidas de eQSL al Libro de: ");
    if (ImportarLOTW->isChecked()) return QStringLiteral("Actualizar QSL recibidas de LOTW al Libro de: ");
    if (ImportarLog->isChecked()) return QStringLiteral("Importar al Libro de: ");
    return {};
}

// To be called once, as the version is appended to the title already there. False means the window
// can't be used: either the current logbook was not read or the import table was not prepared.
bool Urdimex::Load() {
    setWindowTitle(windowTitle() + files::ownFileVersion());
    ui::CentraFormulario(this);
    if (!LeeLibroActual(sesion_, this)) return false;
    if (!sesion_.ClaveLibroActual.isEmpty() && !PrefijoLibro().isEmpty())
        LibroUsado->setText(PrefijoLibro() + sesion_.ClaveLibroActual);
    if (!sesion_.IndicativoEstacionBase.isEmpty())
        IndicativoUsado->setText(QStringLiteral("Con el Indicativo: ") + sesion_.IndicativoEstacionBase);
    try {
        // Needs BaseLibro, which LeeLibroActual fills in above. Only database errors are turned
        // into a box here; any other exception goes on to the caller.
        PreparaTablaImportacionesAdif(sesion_.BaseLibro);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se puede preparar la tabla Importaciones en la base de datos %1:\r\n%2")
                       .arg(sesion_.BaseLibro, e.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
    // The lists open on the program folder, the importers' current folder.
    Drive1->setCurrentFolder(files::programFolder());
    Aceptar->setVisible(true);
    Cancelar->setVisible(true);
    ImportarLog->setFocus();
    return true;
}

void Urdimex::ImportarLogClick() {
    TipoImportacion->setTitle(QString());
}

void Urdimex::AceptarTipoClick() {
    TipoImportacion->setEnabled(false);
    TipoImportacion->setVisible(false);
    PanelDbf->setVisible(true);
    PanelSeleccion->setEnabled(true);
    // Load wrote this label with the default kind, so it is written again with the kind just
    // accepted, for example from "Importar al Libro de: " to the eQSL text.
    if (!PrefijoLibro().isEmpty()) LibroUsado->setText(PrefijoLibro() + sesion_.ClaveLibroActual);
    File1->setFocus();
}

void Urdimex::AceptarClick() {
    const QString nombre = File1->fileName();
    if (nombre.isEmpty()) {
        ui::beep();
        ui::msgBox(QStringLiteral("No se ha seleccionado el fichero ADIF"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR SELECCION FICHERO"), this);
        return;
    }
    // LineaLeida processes events while the file is being read, so an enabled button could start a
    // second import or close the window in the middle of this one. Aceptar is not enabled again:
    // one import per window.
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    // The file list gives a bare name, so it is joined to the folder shown: "C:/Logs" and "a.adi"
    // give "C:/Logs/a.adi".
    sesion_.FicheroImportacion = QDir(Dir1->path()).filePath(nombre);
    using Tipo = importadores::TipoImportacion;  // the member is the kind frame
    sesion_.Tipo = ImportarEQSL->isChecked() ? Tipo::Eqsl : ImportarLOTW->isChecked() ? Tipo::Lotw : Tipo::Log;
    // With the timer invalid, the first line read is shown at once instead of waiting out the
    // interval.
    refresco_.invalidate();
    VerificaFicheroAdif(sesion_, *this, this);
    Cancelar->setText(QStringLiteral("&Salir"));
    Cancelar->setEnabled(true);
    Cancelar->setFocus();
}

void Urdimex::CancelarClick() {
    // closeEvent refuses to close unless this is set, so it must come before close().
    saliendo_ = true;
    close();
}

void Urdimex::LineaLeida(qint64 numero) {
    // The counter and the window's events, often enough to be seen moving
    // but not at every line of a long file.
    lineaActual_ = numero;
    if (refresco_.isValid() && refresco_.elapsed() < 50) return;
    refresco_.start();
    Text1->setText(QString::number(numero));
    QCoreApplication::processEvents();
}

void Urdimex::LecturaTerminada(qint64 ultima) {
    // The last line, which the counter may have skipped.
    Text1->setText(QString::number(ultima));
}

// Runs a modal question and returns what the dialog holds when it closes, however it was closed.
// Without an open logbook table the list of fields is empty.
QString Urdimex::EligeColumna(const QString& cabeza, const QString& valor) {
    // The question shows with the line it is about.
    Text1->setText(QString::number(lineaActual_));
    QStringList campos;
    if (sesion_.TablaLibro)
        for (const db::FieldDef& f : sesion_.TablaLibro->fields()) campos.append(f.name);
    PTipo dialogo(cabeza, valor, campos, this);
    dialogo.exec();
    return dialogo.Campo();
}

// The try covers the whole handler because an exception must not escape into Qt's event dispatch.
void Urdimex::keyPressEvent(QKeyEvent* evento) try {
    if (!TeclaAceptarCancelar(evento, Aceptar, Cancelar)) QWidget::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

void Urdimex::closeEvent(QCloseEvent* evento) try {
    // A close that does not come from CancelarClick, such as Alt+F4, is ignored.
    if (!saliendo_) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
} catch (...) {
    // After an error the window stays open, so the user can try to leave again.
    evento->ignore();
    ui::InformaDelError();
}

int EjecutaUrdimex(QApplication& aplicacion) {
    return EjecutaVentanaOrigen<Urdimex>(aplicacion);
}

}  // namespace bv::importadores
