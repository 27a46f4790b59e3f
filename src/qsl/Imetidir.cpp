/*
 * Turns one station record into a postal address label and stores it as a row of DatosDirecciones.
 * AbreImetidir copies the record's fields into a plain struct and runs the window modally, so the
 * window never touches the recordset again. DireccionDeEstacion builds the printed lines without
 * any database access, and AlmacenaDireccion inserts them with an invalid QVariant for the lines
 * that have no value. The count of stored rows is read again after each store, delete or print,
 * and it drives both the number shown and the Eliminar button.
 */
#include "qsl/Imetidir.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qsl/Imetiqsl.h"
#include "stations/Estaciones.h"

namespace bv::qsl {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

// Builds the label lines from the record. The con... flags tell a line that was given, even as an
// empty text, from one that was not, and AlmacenaDireccion turns the second kind into an invalid
// QVariant.
FilaDireccion DireccionDeEstacion(const DatosEstacionEtiqueta& e, const QString& paisPropio, int anchoDireccion) {
    FilaDireccion f;
    f.Nombre = (e.Indicativo + QLatin1Char('-') + e.Operador).left(32);
    // A post office box wins over the street address; the street is used only when the box is
    // empty. The prefix counts towards anchoDireccion, as the cut comes after joining.
    if (!e.P_O_Box.isEmpty()) {
        f.Direccion = (QStringLiteral("P.O.BOX ") + e.P_O_Box).left(anchoDireccion);
        f.conDireccion = true;
    } else if (!e.Direccion.isEmpty()) {
        f.Direccion = e.Direccion.left(anchoDireccion);
        f.conDireccion = true;
    }
    // The directory keeps the town after the code in Codigo_Postal ("75002-PARIS")
    // and may leave Poblacion empty.
    QString codigo, resto;
    estaciones::SeparaCodigoPostal(e.Codigo_Postal, codigo, resto);
    if (codigo.isEmpty()) codigo = resto;  // a code that is not digits stays whole
    // The test codigo != resto keeps a text from being printed twice: when the line above copied
    // resto into codigo, resto is no town. With codigo "75002", resto "PARIS" and an empty
    // Poblacion, the line becomes "75002 PARIS".
    const QString pueblo = e.Poblacion.isEmpty() && codigo != resto ? resto : e.Poblacion;
    const QString poblacion = (codigo.isEmpty() ? QString() : codigo + QLatin1Char(' ')) + pueblo;
    f.Poblacion = poblacion.left(32);
    if (!e.Provincia.isEmpty()) {
        // A province named like its town is not repeated on the label, but conProvincia is still
        // set, so the row gets an empty text here and not an invalid QVariant.
        f.Provincia = e.Provincia == pueblo ? QString() : e.Provincia;
        f.conProvincia = true;
    }
    if (!e.Pais.isEmpty()) {
        // Abroad, the country in capitals takes the place of the province: with paisPropio
        // "España", a station in "Francia" gets "FRANCIA" on that line and its own province is
        // dropped.
        if (e.Pais != paisPropio) {
            f.Provincia = e.Pais.toUpper();
            f.conProvincia = true;
        } else {
            f.conPais = true;  // the empty text
        }
    }
    return f;
}

Imetidir::Imetidir(std::shared_ptr<db::Database> libro, DatosEstacionEtiqueta estacion, QString paisPropio,
                   QWidget* parent)
    : QDialog(parent), libro_(std::move(libro)), estacion_(std::move(estacion)), paisPropio_(std::move(paisPropio)) {
    ui::CursorEspera espera;
    setObjectName(QStringLiteral("Imetidir"));
    setWindowTitle(QString(" "));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("ALMACENAR DATOS DE ESTACION PARA IMPRESION DE ETIQUETA"), this);
    auto* dentro = new QVBoxLayout(marco);
    auto* pendientes = new QGroupBox(QStringLiteral("PENDIENTES DE IMPRIMIR"), marco);
    auto* cuenta = new QGridLayout(pendientes);
    NumEtiquetas = new QLineEdit(pendientes);
    NumEtiquetas->setObjectName(QStringLiteral("NumEtiquetas"));
    NumEtiquetas->setReadOnly(true);
    NumEtiquetas->setFocusPolicy(Qt::NoFocus);
    NumEtiquetas->setMaximumWidth(70);
    cuenta->addWidget(NumEtiquetas, 0, 0);
    cuenta->addWidget(new QLabel(QStringLiteral("ETIQUETAS"), pendientes), 0, 1);
    dentro->addWidget(pendientes);
    auto* botones = new QGridLayout;
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Almacenar"), marco);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar"), marco);
    Eliminar = ui::Boton("Eliminar", QStringLiteral("&Eliminar etiquetas almacenadas"), marco);
    Imprimir = ui::Boton("Imprimir", QStringLiteral("&Imprimir etiquetas almacenadas"), marco);
    botones->addWidget(Aceptar, 0, 0);
    botones->addWidget(Cancelar, 0, 1);
    // Eliminar and Imprimir share the same grid cell, so one of them has to be hidden. Imprimir
    // starts hidden and takes the cell once Aceptar has been clicked.
    botones->addWidget(Eliminar, 1, 0, 1, 2);
    botones->addWidget(Imprimir, 1, 0, 1, 2);
    Imprimir->hide();
    dentro->addLayout(botones);
    auto* texto = new QLabel(
        QStringLiteral("    Esta opción de utilizar ETIQUETAS autoadhesivas permite almacenar los datos de la "
                       "ESTACION para su impresión inmediata, o  impresión posterior en bloque, con la UTILIDAD "
                       "'IMPRIMIR DIRECCIONES', de todas las etiquetas almacenadas. "),
        marco);
    texto->setWordWrap(true);
    dentro->addWidget(texto);
    raiz->addWidget(marco);
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] {
        AlmacenaDireccion();
        CuentaDireccionesAlmacenadas();
        Eliminar->hide();
        Imprimir->show();
    });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::Conecta(Eliminar, &QPushButton::clicked, this, &Imetidir::EliminarClick);
    ui::Conecta(Imprimir, &QPushButton::clicked, this, &Imetidir::ImprimirClick);
    ui::PreparaFormulario(this);
}

void Imetidir::showEvent(QShowEvent* e) try {
    QDialog::showEvent(e);
    CuentaDireccionesAlmacenadas();
    activateWindow();
    Aceptar->setFocus();
} catch (...) {
    ui::InformaDelError();
}

void Imetidir::keyPressEvent(QKeyEvent* e) try {
    if (ui::PulsaBotonDeTecla(e, {{Qt::Key_F12, Aceptar}, {Qt::Key_Escape, Cancelar}})) return;
    // QDialog closes itself on Escape, so an Escape that the button did not take stops here and
    // does not reach the base class.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
} catch (...) {
    ui::InformaDelError();
}

void Imetidir::AlmacenaDireccion() {
    try {
        // The width comes from the table definition, so the text is cut to what the column holds.
        // A size of zero or less falls back to 255.
        const int ancho = libro_->tableDef(QStringLiteral("DatosDirecciones"))
                              .field(QStringLiteral("Direccion"))
                              ->size;
        const FilaDireccion f = DireccionDeEstacion(estacion_, paisPropio_, ancho > 0 ? ancho : 255);
        libro_->executeRows(
            QStringLiteral("INSERT INTO DatosDirecciones (Nombre, Direccion, Poblacion, Provincia, Pais) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {f.Nombre, f.conDireccion ? QVariant(f.Direccion) : QVariant(), f.Poblacion,
             f.conProvincia ? QVariant(f.Provincia) : QVariant(), f.conPais ? QVariant(QString()) : QVariant()});
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido almacenar la etiqueta de la estación.") + kCrLf + kCrLf +
                       e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
}

void Imetidir::CuentaDireccionesAlmacenadas() {
    qint64 filas = 0;
    try {
        // A count that fails is shown as 0, which also disables Eliminar.
        filas = libro_->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosDirecciones")).toLongLong();
    } catch (const db::DbError&) {
        filas = 0;
    }
    Eliminar->setEnabled(filas > 0);
    NumEtiquetas->setText(QString::number(filas));
}

void Imetidir::EliminarClick() {
    try {
        // Both tables are emptied under one transaction, and the commit comes only after the
        // second DELETE, so the printing list and the stored labels go together.
        db::Transaction t(*libro_);
        libro_->execute(QStringLiteral("DELETE FROM ListadoDirecciones"));
        libro_->execute(QStringLiteral("DELETE FROM DatosDirecciones"));
        t.commit();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se han podido eliminar las etiquetas almacenadas.") + kCrLf + kCrLf +
                       e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    CuentaDireccionesAlmacenadas();
}

void Imetidir::ImprimirClick() {
    Imprimir->hide();
    AbreImetiqsl(libro_, TipoEtiquetas::Direcciones, false, this, SalidaPdf);
    // The printing window can delete the labels too, so the count is read again when it closes.
    CuentaDireccionesAlmacenadas();
}

std::function<QString()>& PaisEstacionPropia() {
    // One function object for the whole program, empty until somebody assigns it through the
    // returned reference. Callers test it before the call, as calling an empty std::function
    // throws.
    static std::function<QString()> f;
    return f;
}

void AbreImetidir(std::shared_ptr<db::Database> libro, estaciones::RegistroEstacion* registro, QWidget* parent) {
    DatosEstacionEtiqueta e;
    bool hay = registro != nullptr && libro != nullptr;
    if (hay) {
        try {
            db::Recordset& t = registro->Tabla();
            // A record being edited or added counts as a station even when the recordset stands on
            // no row; otherwise it must be on a row, neither before the first nor after the last.
            hay = t.editMode() != db::Recordset::EditMode::None || (!t.eof() && !t.bof());
            if (hay) {
                auto campo = [&](const char* nombre) { return t.text(QString::fromLatin1(nombre)); };
                // The values are matched by position, so they must follow the member order of
                // DatosEstacionEtiqueta.
                e = {campo("Indicativo"), campo("Operador"),  campo("P_O_Box"),   campo("Direccion"),
                     campo("Codigo_Postal"), campo("Poblacion"), campo("Provincia"), campo("Pais")};
            }
        } catch (const db::DbError&) {
            hay = false;
        }
    }
    if (!hay) {
        ui::msgBox(QStringLiteral("No hay ninguna estación en pantalla para almacenar su etiqueta."),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Etiqueta"), parent);
        return;
    }
    // Without the hook the station's own country is passed as the home country, so the comparison
    // in DireccionDeEstacion finds it at home.
    Imetidir ventana(std::move(libro), e, PaisEstacionPropia() ? PaisEstacionPropia()() : e.Pais, parent);
    ventana.exec();
}

}  // namespace bv::qsl
