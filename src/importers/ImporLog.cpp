/*
 * Offers a dialog in which the operator picks an earlier logbook database, runs the conversion on
 * it and reports the outcome. CarpetaVersionAnterior finds a start folder, which the constructor
 * hands to the linked drive, folder and file lists. Aceptar passes a copy of the paths, with the
 * chosen file filled in, to ConvierteVersionAnterior, together with the window itself as host. The
 * conversion reports back through Proceso and Avance while both buttons are disabled. After an
 * error the dialog returns to its initial state; after a success only leaving remains.
 */
#include "importers/ImporLog.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Controles.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

// The parent owns the label. Word wrap lets the long notes break over several lines instead of
// widening the dialog.
QLabel* Nota(const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    l->setWordWrap(true);
    return l;
}

// Title of the progress frame at rest. Proceso replaces it during a run, and a failed run puts it
// back.
const QString kProceso = QStringLiteral("PROCESO DE CONVERSION");

}  // namespace

// The name loop is the outer one, so a newer version wins over a nearer folder: with bv23 in
// `casa` and bv30 under drive_c, the result is the bv30 folder.
QString CarpetaVersionAnterior(const QString& casa, const QString& prefijoWine) {
    const QStringList raices{casa, QDir(prefijoWine).filePath(QStringLiteral("drive_c"))};
    for (const char* nombre : {"bv30", "bv23", "bv22", "bv21"}) {
        for (const QString& raiz : raices) {
            const QDir dir(raiz);
            if (!dir.isReadable()) continue;
            // The entries are listed and compared one by one because a direct path test would miss
            // "BV30" on a case-sensitive file system. The path returned keeps the spelling found
            // on disk.
            for (const QString& entrada : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
                if (entrada.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0 && QDir(dir.filePath(entrada)).isReadable())
                    return dir.filePath(entrada);
        }
    }
    return casa;
}

// The lists are linked before the start folder is set, and only the drive list receives that
// folder.
ImporLog::ImporLog(const RutasConversionVersion& rutas, const QString& carpeta, QWidget* padre)
    : QDialog(padre), rutas_(rutas) {
    setObjectName(QStringLiteral("ImporLog"));
    setWindowTitle(QStringLiteral("Convertir versión"));
    auto* exterior = new QVBoxLayout(this);
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelEquivalencias"));
    exterior->addWidget(panel);
    auto* pl = new QVBoxLayout(panel);
    auto* menu = new QGroupBox(QStringLiteral(" Este proceso IMPORTA Libros de Ridedir de Brivante"), panel);
    menu->setObjectName(QStringLiteral("FrameMenu"));
    auto* ml = new QVBoxLayout(menu);
    ml->addWidget(Nota("Label3",
                       QStringLiteral("Se recomienda obtener una COPIA de la carpeta BV40 en otra de seguridad para "
                                      "poder recuperarla en caso necesario."),
                       menu));
    ml->addWidget(Nota("Label2",
                       QStringLiteral(".- Para versiones ACTUALES seleccione el fichero LibroDeXXXXX.MDB (XXXXX se "
                                      "corresponde con el indicativo del Libro a importar)"),
                       menu));
    ml->addWidget(Nota("Label1", QStringLiteral(".- Para versiones ANTIGUAS seleccione el fichero Vortana.Mdb"), menu));
    pl->addWidget(menu);
    auto* dbf = new QGroupBox(QStringLiteral("SELECCIONE EL LIBRO DE RIDEDIR A IMPORTAR"), panel);
    dbf->setObjectName(QStringLiteral("PanelDbf"));
    auto* fila = new QHBoxLayout(dbf);
    file_ = new ui::FileList(dbf);
    file_->setObjectName(QStringLiteral("File1"));
    file_->setPattern(QStringLiteral("Vortana.MDB;librode*.mdb"));
    drive_ = new ui::DriveList(dbf);
    drive_->setObjectName(QStringLiteral("Drive1"));
    dir_ = new ui::FolderList(dbf);
    dir_->setObjectName(QStringLiteral("Dir1"));
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(dir_);
    derecha->addWidget(drive_);
    fila->addWidget(file_);
    fila->addLayout(derecha);
    pl->addWidget(dbf);
    panelProceso_ = new QGroupBox(kProceso, panel);
    panelProceso_->setObjectName(QStringLiteral("PanelProceso"));
    auto* prl = new QVBoxLayout(panelProceso_);
    panelCuentas_ = new QProgressBar(panelProceso_);
    panelCuentas_->setObjectName(QStringLiteral("PanelCuentas"));
    // The range matches the percentages that Avance receives.
    panelCuentas_->setRange(0, 100);
    prl->addWidget(panelCuentas_);
    pl->addWidget(panelProceso_);
    auto* botones = new QHBoxLayout;
    aceptar_ = ui::Boton(QStringLiteral("Aceptar"), QStringLiteral("&Aceptar"), this);
    cancelar_ = ui::Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    exterior->addLayout(botones);
    ui::Conecta(aceptar_, &QPushButton::clicked, this, &ImporLog::Aceptar);
    ui::Conecta(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    ui::linkFileLists(drive_, dir_, file_);
    drive_->setCurrentFolder(carpeta);
    ui::PreparaFormulario(this);
    resize(640, 520);
}

// Exceptions are caught here because Qt does not support them passing through its event handlers.
void ImporLog::showEvent(QShowEvent* e) try {
    QDialog::showEvent(e);
    // A window can be shown more than once, for example when it is restored after being minimised.
    // Without this flag a later show would enable the buttons again in the middle of a conversion.
    if (activada_) return;
    activada_ = true;
    panelCuentas_->setValue(0);
    panelProceso_->setTitle(kProceso);
    aceptar_->setEnabled(true);
    cancelar_->setEnabled(true);
    file_->setFocus();
} catch (...) {
    ui::InformaDelError();
}

void ImporLog::keyPressEvent(QKeyEvent* e) try {
    if (ui::PulsaBotonDeTecla(e, {{Qt::Key_F12, aceptar_}, {Qt::Key_Escape, cancelar_}})) return;
    // Esc is swallowed even while Cancelar is disabled, during the conversion.
    if (e->key() == Qt::Key_Escape && ui::SinModificadores(e)) return;
    QDialog::keyPressEvent(e);
} catch (...) {
    ui::InformaDelError();
}

// Starts a new stage: the bar goes back to zero so that each title is shown with its own progress.
void ImporLog::Proceso(const QString& titulo) {
    panelCuentas_->setValue(0);
    panelProceso_->setTitle(titulo);
}

// The fraction is cut off, not rounded: 99.9 shows as 99. QProgressBar ignores a value outside its
// range and keeps the previous one.
void ImporLog::Avance(double porcentaje) {
    panelCuentas_->setValue(int(porcentaje));
}

// Does nothing but warn when no file is chosen, so the conversion is not started with an empty
// name.
void ImporLog::Aceptar() {
    if (file_->fileName().isEmpty()) {
        ui::beep();
        ui::msgBox(QStringLiteral("No se ha seleccionado Fichero de Vortana"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR SELECCION TABLA"), this);
        return;
    }
    // Both buttons stay off during the run, so it can be neither started twice nor cancelled
    // halfway by button or key.
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    // Working on a copy leaves rutas_ as the constructor received it, so a retry with another file
    // starts from the same paths.
    RutasConversionVersion rutas = rutas_;
    rutas.origen = file_->filePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoConversionVersion r = ConvierteVersionAnterior(rutas, *this);
    QApplication::restoreOverrideCursor();
    if (!r.error.isEmpty()) {
        // Nothing was appended: the window stays ready for another file.
        panelCuentas_->setValue(0);
        panelProceso_->setTitle(kProceso);
        aceptar_->setEnabled(true);
        cancelar_->setEnabled(true);
        ui::msgBox(r.error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR DE CONVERSION"), this);
        return;
    }
    // Aceptar stays disabled from here on, so the same logbook cannot be appended twice from this
    // window.
    ui::msgBox(QStringLiteral("El proceso de conversión ha finalizado"), ui::Buttons::Ok, ui::Icon::Information,
               QString(), this);
    // Only the caption changes: the button is still connected to reject, which closes the dialog.
    cancelar_->setText(QStringLiteral("&Salir"));
    cancelar_->setEnabled(true);
    cancelar_->setFocus();
}

}  // namespace bv::importadores
