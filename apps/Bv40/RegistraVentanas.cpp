#include "Bv40/RegistraVentanas.h"

#include "Bv40/AbreRuedas.h"

#include <QString>

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/ActEstad.h"
#include "qso/RegistroQso.h"
#include "qso/RepRnum.h"
#include "shell/Globales.h"
#include "shell/Ventanas.h"

namespace bv::bv40 {

void RegistraVentanas() {
    using namespace shell;
    BorraVentanas();
    RegistraVentana(entrada::FEstaciones, Pendiente(QStringLiteral("Gestión de Estaciones")));
    RegistraVentana(entrada::FQsos, AbreRuedas);
    RegistraVentana(entrada::FLibroG, Pendiente(QStringLiteral("Gestión del Libro de Ridedir")));
    RegistraVentana(entrada::FConcursos, Pendiente(QStringLiteral("Concursos")));
    RegistraVentana(entrada::FPaises, Pendiente(QStringLiteral("Gestión de Países")));
    RegistraVentana(entrada::QslBmp, Pendiente(QStringLiteral("Imprimir dibujo para QSL")));
    RegistraVentana(entrada::FLocator, Pendiente(QStringLiteral("Calcular QRA LOCATOR")));
    RegistraVentana(entrada::ImporLog, Pendiente(QStringLiteral("Convertir de versión anterior")));
    RegistraVentana(entrada::FQslUser, Pendiente(QStringLiteral("Formatizar QSL de usuario")));

    RegistraVentana(entrada::CopiaSeg, Pendiente(QStringLiteral("Copias Seguridad")));
    RegistraVentana(entrada::ActEstad, [](QWidget* principal) {
        try {
            qso::ActEstad dialogo(Shell().BaseLibro, Shell().BasePaises, principal);
            dialogo.exec();
        } catch (const db::DbError& e) {
            ui::msgBox(QStringLiteral("No se puede abrir la base de datos: ") + e.message(), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("ERROR"), principal);
        }
    });
    RegistraVentana(entrada::RepRnum, [](QWidget* principal) {
        qso::RepRnum dialogo(qso::Qso().EstadoEntrada, Shell().BaseLibro, Shell().BaseDiplomas, principal);
        dialogo.exec();
    });

    RegistraVentana(entrada::EtiqQSLvQSO, Pendiente(QStringLiteral("QSL para varios QSO")));
    RegistraVentana(entrada::Etiqueta, Pendiente(QStringLiteral("Etiquetas QSL")));
    RegistraVentana(entrada::EtiqDirec, Pendiente(QStringLiteral("Etiquetas direcciones")));
    RegistraVentana(entrada::EtiqVQso, Pendiente(QStringLiteral("Etiquetas Varios Qso")));
    RegistraVentana(entrada::Imetiqsl, Pendiente(QStringLiteral("Tipo de ETIQUETA")));
    RegistraVentana(entrada::SelBases, Pendiente(QStringLiteral("Seleccionar Base de Datos")));
}

}  // namespace bv::bv40
