#pragma once

// The windows and dialogs of the other subsystems that the main menu opens,
// one opener each. A window that is not built yet has VentanaPendiente as the
// body of its opener; its subsystem replaces that body with the window.
//
// How a window is opened from the menu: a window loaded in place of the main
// window goes through CargaVentana (the main window hides and shows itself
// again when the window closes, which raises its activation); a dialog over
// the visible main window is shown modally; a dialog shown with the main
// window hidden goes through MuestraModalOcultando.

class QDialog;
class QString;
class QWidget;

namespace bv::shell {

// The one place that tells the operator that a window is not in this version
// yet: an information box over the menu, which stays as it was.
void VentanaPendiente(const QString& nombre, QWidget* padre);

// Hides the main window and shows `ventana`, which is deleted when it closes
// and then shows the main window again.
void CargaVentana(QWidget* ventana, QWidget* principal);
// Hides the main window, runs the dialog and shows the main window again.
int MuestraModalOcultando(QDialog& dialogo, QWidget* principal);

// Loaded in place of the main window.
void AbreFEstaciones(QWidget* principal);  // stations
void AbreFQsos(QWidget* principal);        // nets
void AbreFLibroG(QWidget* principal);      // logbook
void AbreFConcursos(QWidget* principal);   // contests
void AbreFPaises(QWidget* principal);      // countries
void AbreQslBmp(QWidget* principal);       // picture on QSL cards
void AbreFLocator(QWidget* principal);     // locator
void AbreImporLog(QWidget* principal);     // logbook of an earlier version
void AbreFQslUser(QWidget* principal);     // user's QSL card design

// Modal over the visible main window.
void MuestraCopiaSeg(QWidget* principal);  // backups
void MuestraActEstad(QWidget* principal);  // statistics update
void MuestraRepRnum(QWidget* principal);   // repair or renumbering, by EstadoEntrada

// Modal with the main window hidden.
void MuestraEtiqQSLvQSO(QWidget* principal);
void MuestraEtiqueta(QWidget* principal);
void MuestraEtiqDirec(QWidget* principal);
void MuestraEtiqVQso(QWidget* principal);
void MuestraImetiqsl(QWidget* principal);  // label printing, by TipoEtiqueta
void MuestraSelBases(QWidget* principal);  // dBase import, by VersionDBase

}  // namespace bv::shell
