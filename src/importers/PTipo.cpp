/*
 * Builds a modal dialog that shows an unknown ADIF field name with a sample value and lets the
 * operator pick a logbook field from a list. Both buttons record the answer in campo_ and
 * respondido_ and then accept the dialog. While respondido_ is false, reject() and closeEvent()
 * refuse to close it, so any further way of answering must set that flag. Both answers end as
 * accepted, and the caller tells them apart by whether Campo() is empty.
 */
#include "importers/PTipo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "importers/RutinasImportacion.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QLineEdit* Caja(const char* nombre, const QString& texto, QWidget* padre) {
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(QLatin1String(nombre));
    c->setReadOnly(true);
    // Shows the beginning of a text longer than the box instead of its end.
    c->setCursorPosition(0);
    return c;
}

}  // namespace

PTipo::PTipo(const QString& cabeza, const QString& contenido, const QStringList& campos, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PTipo"));
    setWindowTitle(QStringLiteral("EL PROGRAMA MANIFIESTA"));
    // CustomizeWindowHint turns off the default title bar buttons, so the window has a title but
    // no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(fondo);

    Label1 = Etiqueta("Label1",
                      QStringLiteral("     Se ha encontrado un nuevo tipo de datos en el fichero ADIF. Seleccione un "
                                     "campo Brivante de la lista adjunta y pulse 'EQUIVALER'. Si no hay campo "
                                     "equivalente pulse 'IGNORAR'."),
                      this);
    Label1->setWordWrap(true);
    Label2 = Etiqueta("Label2", QStringLiteral("Nuevo tipo de dato"), this);
    Label3 = Etiqueta("Label3", QStringLiteral("Contenido"), this);
    Label4 = Etiqueta("Label4", QStringLiteral("Campos de Brivante"), this);
    // Both texts come from the imported file, so they pass through TextoCitado, which limits their
    // length and blanks control characters before display.
    Text1 = Caja("Text1", TextoCitado(cabeza), this);
    Text2 = Caja("Text2", TextoCitado(contenido), this);
    ListaCampos = new QListWidget(this);
    ListaCampos->setObjectName(QStringLiteral("ListaCampos"));
    QPalette gris = ListaCampos->palette();
    gris.setColor(QPalette::Base, QColor(192, 192, 192));
    ListaCampos->setPalette(gris);
    // The item text is itself the answer that AceptarClick returns, so the names must go in
    // exactly as the caller is to receive them.
    ListaCampos->addItems(campos);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Equivaler"), this);
    Ignorar = ui::Boton("Ignorar", QStringLiteral("&Ignorar"), this);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(Label1, 0, 0, 1, 2);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Label2);
    izquierda->addWidget(Text1);
    izquierda->addSpacing(12);
    izquierda->addWidget(Label3);
    izquierda->addWidget(Text2);
    izquierda->addStretch(1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Aceptar);
    botones->addWidget(Ignorar);
    izquierda->addLayout(botones);
    // izquierda and derecha are created without a parent and pass to the grid when added, which
    // also places their widgets under the dialog.
    rejilla->addLayout(izquierda, 1, 0);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Label4);
    derecha->addWidget(ListaCampos, 1);
    rejilla->addLayout(derecha, 1, 1);
    rejilla->setColumnStretch(0, 3);
    rejilla->setColumnStretch(1, 2);
    // Integer division makes this 528 by 303 pixels.
    resize(7932 / 15, 4548 / 15);

    ui::Conecta(Aceptar, &QPushButton::clicked, this, &PTipo::AceptarClick);
    ui::Conecta(Ignorar, &QPushButton::clicked, this, &PTipo::IgnorarClick);
    ui::CentraFormulario(this);
    // Focus alone selects no row, so pressing Aceptar at once leads to the error message.
    ListaCampos->setFocus();
}

void PTipo::AceptarClick() {
    const QList<QListWidgetItem*> elegidos = ListaCampos->selectedItems();
    // With nothing selected the dialog stays open and unanswered, and both fields keep their
    // values.
    if (elegidos.isEmpty()) {
        ui::msgBox(QStringLiteral("No se ha seleccionado ningún campo de Brivante"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Error en selección de campo"), this);
        return;
    }
    campo_ = elegidos.first()->text();
    // Set before accept(), so that the closing guards already see an answered dialog.
    respondido_ = true;
    accept();
}

void PTipo::IgnorarClick() {
    // The empty field name is what tells the caller to ignore the data type.
    campo_.clear();
    respondido_ = true;
    accept();
}

// Qt calls this from its event handling, so exceptions are caught and reported here instead of
// passing through the event loop.
void PTipo::reject() try {
    // Only an answer closes it: Esc does not.
    if (respondido_) QDialog::reject();
} catch (...) {
    ui::InformaDelError();
}

void PTipo::closeEvent(QCloseEvent* evento) try {
    // Once answered, the event keeps the accepted state it arrives with and the window may close.
    if (!respondido_) evento->ignore();
} catch (...) {
    // Refuses the close before reporting, so the dialog remains open whatever the report does.
    evento->ignore();
    ui::InformaDelError();
}

}  // namespace bv::importadores
