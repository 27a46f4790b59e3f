/*
 * Builds the CAT selector dialog, fills its captions from the CAT database and turns the
 * operator's choice into shared state. The constructor lays out the widgets, connects the slots,
 * sizes and places the window, and then replaces the default captions with the stored model names.
 * The outcome travels through Cat().ConexionCatPedida rather than the dialog result, which
 * MuestraSeleccionarCat discards. Accepting activates a configuration first and raises the flag
 * only if that worked, while the set-up window raises it on its own account. Database errors are
 * caught in the slots' own code and shown through AvisaBaseCat.
 */
#include "radio/cat/FSeleccionarCat.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/ConfiguracionesCat.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/FConectarCat.h"

namespace bv::radio {

namespace {

// 36 twips: the gap to the QSO window's right edge, in pixels.
constexpr int kMargenDerecho = 2;

// The parent owns the button. Radio buttons that share a parent exclude one another by Qt's
// default, so the four configurations and "Ir a configurar" form one group without a QButtonGroup.
QRadioButton* Opcion(const char* nombre, const QString& texto, QWidget* padre) {
    auto* b = new QRadioButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

}  // namespace

// Takes the database's own error text as `detalle` and puts it inside the fixed message, so
// callers pass only error.message().
void AvisaBaseCat(const QString& detalle) {
    ui::msgBox(QStringLiteral("No se puede leer o escribir la base de datos del CAT BvCat.Mdb: ") + detalle +
                   QStringLiteral("\r\n\r\nNo se ha cambiado la configuración del CAT."),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR DE CONFIGURACIÓN"));
}

FSeleccionarCat::FSeleccionarCat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SeleccionarCat"));
    setWindowTitle(QStringLiteral("Seleccionar CAT"));
    auto* capa = new QVBoxLayout(this);
    Label1 = new QLabel(
        QStringLiteral(".- Se pueden disponer de hasta CUATRO configuraciones diferentes. Seleccione en "
                       "el menú de abajo la que le interese."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(
        QStringLiteral(".- Para hacer una configuración, o añadir otra a las que ya tiene, pulse 'Ir a "
                       "configurar\"."),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    ActivarConfiguracionUna =
        Opcion("ActivarConfiguracionUna", QStringLiteral("Activar configuración 1 (Sin CAT)"), this);
    ActivarConfiguracionDos =
        Opcion("ActivarConfiguracionDos", QStringLiteral("Activar configuración 2 (Sin CAT)"), this);
    ActivarConfiguracionTres =
        Opcion("ActivarConfiguracionTres", QStringLiteral("Activar Configuración 3 (Sin CAT)"), this);
    ActivarConfiguracionCuatro =
        Opcion("ActivarConfiguracionCuatro", QStringLiteral("Activar Configuración 4 (Sin CAT)"), this);
    Configurar = Opcion("Configurar", QStringLiteral("Ir a configurar"), this);
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    capa->addWidget(Label1);
    for (QWidget* w :
         {static_cast<QWidget*>(ActivarConfiguracionUna), static_cast<QWidget*>(ActivarConfiguracionDos),
          static_cast<QWidget*>(ActivarConfiguracionTres), static_cast<QWidget*>(ActivarConfiguracionCuatro),
          static_cast<QWidget*>(Configurar)})
        capa->addWidget(w);
    capa->addWidget(Label2);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    capa->addLayout(botones);

    ui::Conecta(Aceptar, &QPushButton::clicked, this, &FSeleccionarCat::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &FSeleccionarCat::CancelarClick);
    ui::Conecta(Configurar, &QRadioButton::clicked, this, &FSeleccionarCat::ConfigurarClick);

    // Load.
    ui::AjustaTamanoFormulario(this);
    // The position below depends on width(), so the dialog has to get its size before it is moved.
    adjustSize();
    const auto& posicion = Cat().PosicionVentanaQso;
    // Element 0 is used as the top, 1 as the left edge and 2 as the width of the QSO window. With
    // left 100, width 800 and a dialog 300 wide, x is 100 + 800 - 300 - 2 = 598, which lines up
    // the right edges less the margin.
    move(posicion[1] + posicion[2] - width() - kMargenDerecho, posicion[0]);
    MuestraConfiguracionesCat();
}

// Runs once, from the constructor. If the read fails the operator gets the message, the window
// still opens and the captions keep their "(Sin CAT)" text.
void FSeleccionarCat::MuestraConfiguracionesCat() {
    std::array<QString, 4> modelos;
    try {
        modelos = ModelosConfiguracionesCat();
    } catch (const db::DbError& error) {
        AvisaBaseCat(error.message());
        return;
    }
    QRadioButton* opciones[] = {ActivarConfiguracionUna, ActivarConfiguracionDos, ActivarConfiguracionTres,
                                ActivarConfiguracionCuatro};
    for (int n = 0; n < 4; ++n) {
        // An empty model name means there is nothing to show for that configuration, so its
        // default caption stays.
        if (modelos[n].isEmpty()) continue;
        opciones[n]->setText(
            (n == 3 ? QStringLiteral("Activar para modelo ") : QStringLiteral("Activar modelo ")) +
            modelos[n]);
    }
}

// Looks for the checked option among the four configurations. With none checked, or with
// Configurar checked, the loop finds nothing and the dialog is rejected without touching
// ConexionCatPedida.
void FSeleccionarCat::AceptarClick() {
    QRadioButton* opciones[] = {ActivarConfiguracionUna, ActivarConfiguracionDos, ActivarConfiguracionTres,
                                ActivarConfiguracionCuatro};
    for (int n = 0; n < 4; ++n) {
        if (!opciones[n]->isChecked()) continue;
        try {
            // Configurations are numbered from 1, the buttons from 0. Activation comes before the
            // flag is raised, so a database failure leaves by reject() without asking for a
            // connection.
            ActivaConfiguracionCat(n + 1);
        } catch (const db::DbError& error) {
            AvisaBaseCat(error.message());
            reject();
            return;
        }
        Cat().ConexionCatPedida = true;
        accept();
        return;
    }
    reject();
}

void FSeleccionarCat::ConfigurarClick() {
    if (!Configurar->isChecked()) return;
    // The set-up window runs modally on top of this one and lives only for this call. Its exec()
    // result is not used; the flag, read after it closes, decides how this dialog ends.
    FConectarCat conectar(this);
    conectar.exec();
    done(Cat().ConexionCatPedida ? Accepted : Rejected);
}

void FSeleccionarCat::CancelarClick() {
    // The panel connects with the configuration already in Control.
    Cat().ConexionCatPedida = true;
    // The dialog result is Rejected although a connection has been requested, so a caller must
    // look at the flag. Esc goes straight to QDialog::reject and leaves the flag as it was.
    reject();
}

// exec() blocks until the choice is made, so ConexionCatPedida already holds the outcome when this
// returns.
void MuestraSeleccionarCat(QWidget* ventana) {
    FSeleccionarCat selector(ventana);
    selector.exec();
}

}  // namespace bv::radio
