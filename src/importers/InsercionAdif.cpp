#include "importers/InsercionAdif.h"

#include "importers/ImportacionAdif.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

void AvisaPendiente(const QString& que, QWidget* ventana) {
    ui::msgBox(que + QStringLiteral(" todavía no está disponible en esta versión. Los registros verificados "
                                    "quedan en la tabla Importaciones del libro."),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"), ventana);
}

}  // namespace

bool InsertaQsosAdif(SesionUrdimex& sesion, QWidget* ventana) {
    (void)sesion;
    AvisaPendiente(QStringLiteral("La inserción de los QSO importados en el libro"), ventana);
    return false;
}

bool ActualizaQslRecibidasAdif(SesionUrdimex& sesion, QWidget* ventana) {
    (void)sesion;
    AvisaPendiente(QStringLiteral("La actualización de las QSL recibidas"), ventana);
    return false;
}

}  // namespace bv::importadores
