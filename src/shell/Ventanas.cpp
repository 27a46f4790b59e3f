#include "shell/Ventanas.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/ui/MessageBox.h"
#include "qso/RegistroQso.h"

namespace bv::shell {

void VentanaPendiente(const QString& nombre, QWidget* padre) {
    ui::msgBox(QStringLiteral("«%1» aún no está disponible en esta versión de Brivante.").arg(nombre),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"), padre);
}

void CargaVentana(QWidget* ventana, QWidget* principal) {
    if (!ventana) return;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (principal) {
        QPointer<QWidget> vuelta(principal);
        QObject::connect(ventana, &QObject::destroyed, principal, [vuelta] {
            if (vuelta) vuelta->show();
        });
        principal->hide();
    }
    ventana->show();
}

int MuestraModalOcultando(QDialog& dialogo, QWidget* principal) {
    if (principal) principal->hide();
    const int resultado = dialogo.exec();
    if (principal) principal->show();
    return resultado;
}

void AbreFEstaciones(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Gestión de Estaciones"), principal);
}

void AbreFQsos(QWidget* principal) {
    VentanaPendiente(QStringLiteral("QSO en tiempo REAL - Ruedas"), principal);
}

void AbreFLibroG(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Gestión del Libro de Ridedir"), principal);
}

void AbreFConcursos(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Concursos"), principal);
}

void AbreFPaises(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Gestión de Países"), principal);
}

void AbreQslBmp(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Imprimir dibujo para QSL"), principal);
}

void AbreFLocator(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Calcular QRA LOCATOR"), principal);
}

void AbreImporLog(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Convertir de versión anterior"), principal);
}

void AbreFQslUser(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Formatizar QSL de usuario"), principal);
}

void MuestraCopiaSeg(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Copias Seguridad"), principal);
}

void MuestraActEstad(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Actualizar estadísticas"), principal);
}

void MuestraRepRnum(QWidget* principal) {
    VentanaPendiente(qso::Qso().EstadoEntrada == QLatin1String("RENUMERAR")
                         ? QStringLiteral("Renumerar Libro de Ridedir")
                         : QStringLiteral("Compactar Base de Datos"),
                     principal);
}

void MuestraEtiqQSLvQSO(QWidget* principal) {
    VentanaPendiente(QStringLiteral("QSL para varios QSO"), principal);
}

void MuestraEtiqueta(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Etiquetas QSL"), principal);
}

void MuestraEtiqDirec(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Etiquetas direcciones"), principal);
}

void MuestraEtiqVQso(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Etiquetas Varios Qso"), principal);
}

void MuestraImetiqsl(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Tipo de ETIQUETA"), principal);
}

void MuestraSelBases(QWidget* principal) {
    VentanaPendiente(QStringLiteral("Seleccionar Base de Datos"), principal);
}

}  // namespace bv::shell
