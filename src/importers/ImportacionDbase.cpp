/*
 * Guides the operator through converting a dBase log: choosing the table, pairing its fields with
 * the logbook's and running the conversion. SelBases checks the databases, opens the table and
 * runs Equival as a modal dialog. Equival collects the pairs as "dbase=brivante" texts and hands
 * them to ConvierteLogDbase, with itself as host for progress, confirmation and questions. When a
 * band or mode is not recognised, PreguntaDbase asks for it and leaves the answer in the shared
 * Equivalencias() tables, not in a return value. The conversion is called directly from a button
 * handler, so the window repaints itself between steps.
 */
#include "importers/ImportacionDbase.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

// Only Shift, Ctrl and Alt count. A key from the numeric keypad carries its own modifier flag and
// still passes as plain.
bool SinModificadores(const QKeyEvent* e) {
    return !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// A key for a button: acts only while it is enabled, with the focus on it.
bool Pulsa(QPushButton* boton, const std::function<void()>& accion) {
    // False tells the caller that nothing ran, so it can decide what becomes of the key.
    if (!boton->isEnabled()) return false;
    boton->setFocus();
    accion();
    return true;
}

// In a QDialog push buttons are auto-default unless told otherwise, and Enter pressed in a list
// would then click one of them.
QPushButton* Boton(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Estimates the window width that shows a caption whole: one and a half times the bold text plus
// six line heights for icon and buttons. A caption 200 pixels wide in a font 20 pixels high gives
// 200 * 3 / 2 + 6 * 20 = 420. Multiplying before dividing keeps the integer loss below one pixel.
int AnchoParaTitulo(const QString& titulo) {
    // Window managers draw the caption in bold, between the window's icon and
    // its three buttons.
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QFontMetrics m(negrita);
    return m.horizontalAdvance(titulo) * 3 / 2 + 6 * m.height();
}

// One dialog serves both questions; `tipo` selects the texts, the object names and, in acepta, the
// table that takes the answer. The order of `etiquetas` matters, because the row chosen is used as
// the index into that table.
PreguntaDbase::PreguntaDbase(Tipo tipo, const QString& texto, const QStringList& etiquetas, QWidget* padre)
    : QDialog(padre), tipo_(tipo), texto_(texto) {
    const bool banda = tipo == Tipo::Banda;
    setObjectName(banda ? QStringLiteral("PreguntaBanda") : QStringLiteral("PreguntaModo"));
    setWindowTitle(QStringLiteral("EL PROGRAMA MANIFIESTA"));
    auto* l = new QVBoxLayout(this);
    auto* label1 = new QLabel(
        banda ? QStringLiteral("     No he podido determinar la BANDA de trabajo del LOG de DBase. Seleccione una "
                               "banda equivalente de la lista adjunta y pulse ACEPTAR")
              : QStringLiteral("     No he podido determinar el MODO de trabajo del LOG de DBase. Seleccione un modo "
                               "equivalente de la lista adjunta y pulse ACEPTAR"),
        this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    l->addWidget(label1);
    auto* label2 = new QLabel(banda ? QStringLiteral("BANDA del LOG de DBase") : QStringLiteral("MODO del LOG de DBase"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    l->addWidget(label2);
    auto* text1 = new QLineEdit(texto, this);
    text1->setObjectName(QStringLiteral("Text1"));
    // The text comes from the log and is the value to be stored, so the operator can read it but
    // not change it.
    text1->setReadOnly(true);
    l->addWidget(text1);
    lista_ = new QListWidget(this);
    lista_->setObjectName(banda ? QStringLiteral("ListBanda") : QStringLiteral("ListModo"));
    lista_->addItems(etiquetas);
    l->addWidget(lista_);
    aceptar_ = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
    l->addWidget(aceptar_);
    ui::Conecta(aceptar_, &QPushButton::clicked, this, &PreguntaDbase::acepta);
    // Its own size would cut the caption in the title bar to "EL PROGRA...".
    resize(std::max(sizeHint().width(), AnchoParaTitulo(windowTitle())), sizeHint().height());
    ui::PreparaFormulario(this);
    // Focus on the list lets the operator choose with the arrow keys at once.
    lista_->setFocus();
}

// Stores the log's text in the slot of the chosen row, replacing what that slot held. With "40M"
// asked and row 3 selected, EquivalenciasBanda[3] becomes "40M". Without a selection nothing is
// stored, and the dialog closes all the same.
void PreguntaDbase::acepta() {
    const int k = lista_->currentRow();
    // A list can have a current row that is not selected, for example just after it receives the
    // focus. Testing both keeps an untouched list from counting as a choice of its first row.
    if (k >= 0 && lista_->currentItem() && lista_->currentItem()->isSelected()) {
        auto& e = Equivalencias();
        // The limits keep the index inside the tables: rows 0 to 19 for bands and 0 to 32 for
        // modes. A row beyond them is not stored.
        if (tipo_ == Tipo::Banda && k < 20) e.EquivalenciasBanda[k] = texto_;
        if (tipo_ == Tipo::Modo && k < 33) e.EquivalenciasModo[k] = texto_;
    }
    accept();
}

// The Esc test does not look at modifiers, so combinations with Esc are swallowed too. Other keys
// go on to QDialog.
void PreguntaDbase::keyPressEvent(QKeyEvent* e) try {
    if (SinModificadores(e) && e->key() == Qt::Key_F12 && Pulsa(aceptar_, [this] { acepta(); })) return;
    if (e->key() == Qt::Key_Escape) return;  // only Aceptar or the close box leave
    QDialog::keyPressEvent(e);
} catch (...) {
    ui::InformaDelError();
}

// Builds the window and then reads the logbook's field names and the band and mode labels. A
// db::DbError raised while reading leaves the constructor and is handled in SelBases::Aceptar, so
// the window never appears without its field names.
Equival::Equival(const files::TablaDbf& tabla, const RutasConversionDbase& rutas, QWidget* padre)
    : QDialog(padre), tabla_(tabla), rutas_(rutas) {
    setObjectName(QStringLiteral("Equival"));
    setWindowTitle(QStringLiteral("Equivaler Campos"));
    auto* exterior = new QVBoxLayout(this);
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelEquivalencias"));
    exterior->addWidget(panel);
    auto* l = new QVBoxLayout(panel);
    auto* listas = new QHBoxLayout;
    l->addLayout(listas);
    // Builds one framed list and stores it in the member passed by reference. The frames stand
    // from left to right in the order of the calls, and the returned layout lets the middle one
    // take its two buttons below the list.
    const auto marco = [&](const char* nombre, const QString& titulo, QListWidget*& lista, const char* nombreLista) {
        auto* f = new QGroupBox(titulo, panel);
        f->setObjectName(QLatin1String(nombre));
        auto* fl = new QVBoxLayout(f);
        lista = new QListWidget(f);
        lista->setObjectName(QLatin1String(nombreLista));
        fl->addWidget(lista);
        listas->addWidget(f);
        return fl;
    };
    marco("Frame3d1", QStringLiteral("CAMPOS DBASE"), listDbf_, "ListDbf");
    auto* centro = marco("Frame3D3", QStringLiteral("CAMPOS EQUIVALENTES"), equivalencia_, "Equivalencia");
    marco("Frame3D2", QStringLiteral("CAMPOS BRIVANTE"), listMdb_, "ListMdb");
    equivaler_ = Boton(QStringLiteral("Equivaler"), QStringLiteral("&Equivaler"), panel);
    anular_ = Boton(QStringLiteral("Anular"), QStringLiteral("A&nular"), panel);
    centro->addWidget(equivaler_);
    centro->addWidget(anular_);
    label1_ = new QLabel(
        QStringLiteral("Seleccione un campo de la lista de DBase, busque el equivalente en la lista de campos de "
                       "Brivante y pulse EQUIVALER. Deberá realizar esta operación con cada uno de los campos que "
                       "puedan ser equivalentes. En la ventana central se irán reflejando las equivalencias "
                       "realizadas. En caso de error se puede seleccionar una equivalencia de la ventana central y "
                       "eliminarla pulsando  F4 (ANULAR)"),
        panel);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    l->addWidget(label1_);
    panelProceso_ = new QGroupBox(QStringLiteral("REALIZANDO EL PROCESO DE CONVERSION"), panel);
    panelProceso_->setObjectName(QStringLiteral("PanelProceso"));
    auto* pl = new QVBoxLayout(panelProceso_);
    panelCuentas_ = new QProgressBar(panelProceso_);
    panelCuentas_->setObjectName(QStringLiteral("PanelCuentas"));
    panelCuentas_->setRange(0, 100);
    pl->addWidget(panelCuentas_);
    // Hidden until the conversion calls Proceso. Aceptar hides the instructions first, so the
    // progress frame takes their place.
    panelProceso_->hide();
    l->addWidget(panelProceso_);
    auto* botones = new QHBoxLayout;
    aceptar_ = Boton(QStringLiteral("Aceptar"), QStringLiteral("&Aceptar"), this);
    cancelar_ = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    exterior->addLayout(botones);
    ui::Conecta(equivaler_, &QPushButton::clicked, this, &Equival::Equivaler);
    ui::Conecta(anular_, &QPushButton::clicked, this, &Equival::Anular);
    ui::Conecta(aceptar_, &QPushButton::clicked, this, &Equival::Aceptar);
    ui::Conecta(cancelar_, &QPushButton::clicked, this, &Equival::Cancelar);

    // The logbook is opened read-only just for the names and closed at once, so this handle is not
    // open when the conversion starts.
    auto libro = db::Database::open(rutas_.libro, db::Database::Mode::ReadOnly);
    for (const db::FieldDef& f : libro->tableDef(QStringLiteral("LibroRidedir")).fields) camposLibro_ << f.name;
    libro->close();
    etiquetas_ = LeeEtiquetasBanda(rutas_.libro);
    ui::PreparaFormulario(this);
    resize(760, 520);
}

// Clearing first is needed because changeEvent calls this again and again; without it each
// activation would append the fields once more. The pairs in equivalencia_ are left alone and
// survive the refill.
void Equival::LlenaListasCampos() {
    listDbf_->clear();
    listMdb_->clear();
    for (const files::CampoDbf& c : tabla_.Campos()) listDbf_->addItem(c.nombre);
    for (const QString& n : camposLibro_) {
        // Four address entries are added just before Provincia, so that the parts of an address
        // stand together. They do not come from the field list read in the constructor, and
        // neither does Notas at the end.
        if (n == u"Provincia")
            listMdb_->addItems({QStringLiteral("Direccion"), QStringLiteral("P_O_Box"), QStringLiteral("Poblacion"),
                                QStringLiteral("Codigo_Postal")});
        listMdb_->addItem(n);
    }
    listMdb_->addItem(QStringLiteral("Notas"));
}

// Prepares the window each time it becomes active, which includes the return from a message box or
// question. The refill also drops the selection in both field lists.
void Equival::changeEvent(QEvent* e) try {
    QDialog::changeEvent(e);
    // The event comes when activation is gained and when it is lost; isActiveWindow lets only the
    // gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        SalidaPermitida = false;
        CreaTablaMatriculas();
        LlenaListasCampos();
    }
} catch (...) {
    ui::InformaDelError();
}

// The title bar's close button is refused here, because only Cancelar sets SalidaPermitida. That
// also keeps the window open while a conversion runs with its buttons disabled.
void Equival::closeEvent(QCloseEvent* e) try {
    if (!SalidaPermitida) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
} catch (...) {
    // If closing fails with an exception, the window stays open.
    e->ignore();
    ui::InformaDelError();
}

// F1, F4, F12 and Esc stand for the four buttons and obey their enabled state, so during a
// conversion they do nothing.
void Equival::keyPressEvent(QKeyEvent* e) try {
    if (SinModificadores(e)) {
        switch (e->key()) {
            case Qt::Key_F1:
                Pulsa(equivaler_, [this] { Equivaler(); });
                return;
            case Qt::Key_F4:
                Pulsa(anular_, [this] { Anular(); });
                return;
            case Qt::Key_F12:
                Pulsa(aceptar_, [this] { Aceptar(); });
                break;
            case Qt::Key_Escape:
                // With Cancelar disabled, Pulsa returns false and the key falls through to the
                // test below, which swallows it.
                if (Pulsa(cancelar_, [this] { Cancelar(); })) return;
                break;
            default:
                break;
        }
    }
    if (e->key() == Qt::Key_Escape) return;  // never QDialog's own reject
    QDialog::keyPressEvent(e);
} catch (...) {
    ui::InformaDelError();
}

// Pairs the selected dBase field with the selected logbook field. Either name may appear in one
// pair only, so every existing pair is checked on both sides before the new one is added.
void Equival::Equivaler() {
    const QListWidgetItem* d = listDbf_->currentItem();
    const QListWidgetItem* m = listMdb_->currentItem();
    if (!d || !m || !d->isSelected() || !m->isSelected()) {
        ui::beep();
        return;
    }
    for (int i = 0; i < equivalencia_->count(); ++i) {
        QString izq, der;
        SeparaEquivalencia(equivalencia_->item(i)->text(), izq, der);
        // The repeated name becomes the title of the box. With "CALLE=Direccion" in the list,
        // pairing CALLE with Poblacion reports CALLE, and pairing DIR with Direccion reports
        // Direccion. The dBase side is tested first, so it is the one named when both repeat.
        const QString titulo = d->text() == izq ? izq : m->text() == der ? der : QString();
        if (titulo.isEmpty()) continue;
        ui::beep();
        ui::msgBox(QStringLiteral("Ya existe Equivalencia para este Campo"), ui::Buttons::Ok, ui::Icon::Critical, titulo,
                   this);
        return;
    }
    // The dBase name goes on the left and the logbook name on the right. SeparaEquivalencia splits
    // the text in that order, and the conversion receives the same text.
    equivalencia_->addItem(d->text() + QLatin1Char('=') + m->text());
}

void Equival::Anular() {
    QListWidgetItem* i = equivalencia_->currentItem();
    if (!i || !i->isSelected()) {
        ui::beep();
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list, which may then make a neighbour
    // current. Clearing selection and current item makes the operator choose again, so a second F4
    // does not delete that neighbour.
    delete i;
    equivalencia_->clearSelection();
    equivalencia_->setCurrentItem(nullptr);
}

// Switches the four buttons together, and with them the keys, since Pulsa tests the same state.
void Equival::Habilita(bool si) {
    for (QPushButton* b : {aceptar_, cancelar_, anular_, equivaler_}) b->setEnabled(si);
}

// Runs the conversion with the pairs collected. The buttons go off first because Proceso lets
// pending events through, and a click handled there could start a second run or change the pairs.
// Without pairs it warns and enables everything again.
void Equival::Aceptar() {
    Habilita(false);
    if (equivalencia_->count() == 0) {
        ui::beep();
        ui::msgBox(QStringLiteral("No hay Campos equivalentes"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR EN EQUIVALENCIAS"), this);
        Habilita(true);
        return;
    }
    QStringList items;
    for (int i = 0; i < equivalencia_->count(); ++i) items << equivalencia_->item(i)->text();
    label1_->hide();
    panelCuentas_->setValue(0);
    // The window passes itself as host: the conversion calls back into Proceso, Avance,
    // ConfirmaLibro, PreguntaBanda and PreguntaModo before this call returns.
    const ResultadoConversionDbase r = ConvierteLogDbase(tabla_, items, rutas_, etiquetas_, *this);
    // An error takes precedence over the counts. With no error and r.libro false, no box is shown.
    if (!r.error.isEmpty()) {
        ui::beep();
        ui::msgBox(r.error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR EN LA CONVERSION"), this);
    } else if (r.libro) {
        ui::beep();
        // What was left out is named under either text.
        const QString dejados = r.omitidos.Texto();
        // The list of omissions is appended after the numbers have been filled in, so a percent
        // sign in it is not taken for a placeholder.
        const QString cola = dejados.isEmpty() ? QString() : QStringLiteral("\n\n") + dejados;
        // The plain closing text appears only when both loss counts are zero; a single lost record
        // switches to the text with figures. That one names the losses first and the saved records
        // second: 2 cards and 5 QSO lost of 10 and 100 read as "2 ... 5 ... 8 ... 95".
        if (r.estacionesPerdidas == 0 && r.qsosPerdidos == 0)
            ui::msgBox(QStringLiteral("El proceso de CONVERSION ha finalizado correctamente. Deberá ejecutar las "
                                      "utilidades RENUMERAR LIBRO DE RIDEDIR y ACTUALIZAR ESTADISTICAS para que estas "
                                      "sean reales") +
                           cola,
                       ui::Buttons::Ok, dejados.isEmpty() ? ui::Icon::Information : ui::Icon::Warning, QString(), this);
        else
            ui::msgBox(QStringLiteral("El proceso de CONVERSION ha terminado con registros perdidos: %1 fichas de "
                                      "estación y %2 QSO no se han podido guardar (se han guardado %3 fichas y %4 QSO). "
                                      "Deberá ejecutar las utilidades RENUMERAR LIBRO DE RIDEDIR y ACTUALIZAR "
                                      "ESTADISTICAS para que estas sean reales")
                               .arg(r.estacionesPerdidas)
                               .arg(r.qsosPerdidos)
                               .arg(r.estaciones)
                               .arg(r.qsos) +
                           cola,
                       ui::Buttons::Ok, ui::Icon::Warning, QString(), this);
    }
    // Reached after success and failure alike. The other three buttons stay disabled, so this
    // window makes one run at most, and another attempt needs a new one.
    cancelar_->setText(QStringLiteral("&Salir"));
    cancelar_->setEnabled(true);
}

// The flag must be set before close(), which calls closeEvent at once and would otherwise be
// refused.
void Equival::Cancelar() {
    SalidaPermitida = true;
    close();
}

// Starts a stage of the conversion. The work occupies the interface thread, so the frame is
// repainted at once, and processEvents lets the newly shown panel be laid out and other pending
// events be handled.
void Equival::Proceso(const QString& titulo) {
    panelProceso_->setTitle(titulo);
    panelProceso_->show();
    panelCuentas_->setValue(0);
    panelProceso_->repaint();
    QApplication::processEvents();
}

// Repaints the bar directly without processing events, so a progress step does not let user input
// in.
void Equival::Avance(int porcentaje) {
    panelCuentas_->setValue(porcentaje);
    panelCuentas_->repaint();
}

// Only an explicit Yes counts as consent; another outcome of the box gives false.
bool Equival::ConfirmaLibro() {
    return ui::msgBox(QStringLiteral("¿ Se actualiza el LIBRO de RIDEDIR con estos datos ?"), ui::Buttons::YesNo,
                      ui::Icon::Question, QString(), this) == ui::Answer::Yes;
}

// exec() holds the conversion until the dialog closes. The caller gets no result and has to look
// in Equivalencias() afterwards, where there may be no new entry.
void Equival::PreguntaBanda(const QString& texto) {
    PreguntaDbase p(PreguntaDbase::Tipo::Banda, texto, etiquetas_.bandas, this);
    p.exec();
}

// Works as PreguntaBanda does, with the mode labels and the mode table.
void Equival::PreguntaModo(const QString& texto) {
    PreguntaDbase p(PreguntaDbase::Tipo::Modo, texto, etiquetas_.modos, this);
    p.exec();
}

// Builds the file chooser; the three lists are linked before the start folder is given to the
// drive list.
SelBases::SelBases(int version, const RutasConversionDbase& rutas, const QString& carpeta, QWidget* padre)
    : QDialog(padre), version_(version), rutas_(rutas) {
    setObjectName(QStringLiteral("SelBases"));
    setWindowTitle(QStringLiteral("Seleccionar Base de Datos"));
    auto* exterior = new QVBoxLayout(this);
    auto* seleccion = new QGroupBox(this);
    seleccion->setObjectName(QStringLiteral("PanelSeleccion"));
    exterior->addWidget(seleccion);
    auto* sl = new QVBoxLayout(seleccion);
    auto* label1 = new QLabel(QStringLiteral("¡ ATENCION !"), seleccion);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("     Estas Utilidades son potencialmente peligrosas para la estabilidad de "
                                             "la Base de Datos. Antes de ejecutarlas obtenga una copia de seguridad de "
                                             "los ficheros Vortana.mdb y Estacion.Mdb. "),
                              seleccion);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    sl->addWidget(label1);
    sl->addWidget(label2);
    auto* dbf = new QGroupBox(QStringLiteral("SELECCIONE FICHERO DBASE"), seleccion);
    dbf->setObjectName(QStringLiteral("PanelDbf"));
    sl->addWidget(dbf);
    auto* dl = new QVBoxLayout(dbf);
    auto* texto = new QLineEdit(QStringLiteral("*.DBF"), dbf);
    texto->setObjectName(QStringLiteral("TextDbase"));
    // This field only displays the pattern. The filter itself is set on the file list, so editing
    // the text would have no effect.
    texto->setReadOnly(true);
    drive_ = new ui::DriveList(dbf);
    drive_->setObjectName(QStringLiteral("Drive1"));
    dir_ = new ui::FolderList(dbf);
    dir_->setObjectName(QStringLiteral("Dir1"));
    file_ = new ui::FileList(dbf);
    file_->setObjectName(QStringLiteral("File1"));
    file_->setPattern(QStringLiteral("*.dbf"));
    auto* fila = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(texto);
    izquierda->addWidget(file_);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(dir_);
    derecha->addWidget(drive_);
    fila->addLayout(izquierda);
    fila->addLayout(derecha);
    dl->addLayout(fila);
    ui::linkFileLists(drive_, dir_, file_);
    drive_->setCurrentFolder(carpeta);
    auto* botones = new QHBoxLayout;
    aceptar_ = Boton(QStringLiteral("Aceptar"), QStringLiteral("&Aceptar"), this);
    cancelar_ = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    exterior->addLayout(botones);
    ui::Conecta(aceptar_, &QPushButton::clicked, this, &SelBases::Aceptar);
    ui::Conecta(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    ui::PreparaFormulario(this);
    resize(620, 460);
}

// Esc ends here whether or not Cancelar was enabled, so QDialog does not see it. F12 goes on to
// QDialog after its action.
void SelBases::keyPressEvent(QKeyEvent* e) try {
    if (SinModificadores(e) && e->key() == Qt::Key_F12) Pulsa(aceptar_, [this] { Aceptar(); });
    if (SinModificadores(e) && e->key() == Qt::Key_Escape) {
        Pulsa(cancelar_, [this] { reject(); });
        return;
    }
    QDialog::keyPressEvent(e);
} catch (...) {
    ui::InformaDelError();
}

// Checks in order that a file is chosen, that the three databases open and that the table can be
// read, and only then shows the pairing window. Each failed check returns with Aceptar still
// enabled, so the operator can correct the choice and try again.
void SelBases::Aceptar() {
    if (file_->fileName().isEmpty()) {
        ui::beep();
        ui::msgBox(QStringLiteral("No se ha seleccionado la tabla Dbase"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR SELECCION TABLA"), this);
        return;
    }
    // Each database is tried before anything is paired, so a failure names it.
    for (const QString& ruta : {rutas_.libro, rutas_.paises, rutas_.estaciones}) {
        try {
            // Opened and closed at once: this is only a test, and no handle is kept for the
            // conversion.
            db::Database::open(ruta)->close();
        } catch (const db::DbError& e) {
            ui::msgBox(QStringLiteral("No se puede abrir la base de datos %1: %2").arg(ruta, e.message()),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
            return;
        }
    }
    // The table lives in this function, and exec() below does not return until the pairing window
    // closes, so it stays available throughout the conversion.
    files::TablaDbf tabla;
    QString error;
    if (!tabla.Abre(file_->filePath(), error)) {
        ui::msgBox(error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR SELECCION TABLA"), this);
        return;
    }
    (void)version_;  // both versions read alike
    // The Equival constructor reads the logbook again, so opening it can still fail after the test
    // above.
    try {
        Equival equival(tabla, rutas_, this);
        // An optional hook, skipped when unset. It has to run before exec(), which blocks until
        // the window is closed.
        if (AlAbrirEquival) AlAbrirEquival(equival);
        equival.exec();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se puede abrir la base de datos: %1").arg(e.message()), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    // Once the pairing stage has been reached, this window starts no other, even if the operator
    // left it without converting. Cancelar remains as the way out.
    aceptar_->setEnabled(false);
}

}  // namespace bv::importadores
