#pragma once

// Start-up of Bv40: the hand-over to the update client, putting a downloaded
// update client in place, and the settings read while the main window loads.

#include <QString>

class QApplication;
class QWidget;

namespace bv::shell {

// With an empty command line starts Garzil with a launch token and returns
// true: the program must end. When Garzil cannot be started the error box is
// shown and the program runs on without the update check (false).
bool LanzaClienteActualizacion(const QString& lineaComando, QWidget* padre = nullptr);

// A new update client left beside the programs (GarzilDescarga, or a small
// Pelmex that is really an update client) becomes Garzil. Garzil is the Linux
// name of Garzil.exe; the image that Windows left without extension is that
// same name here, so it is already in place.
void ReemplazaClienteActualizacion(QWidget* padre = nullptr);

// Garzil older than this is replaced by a small Pelmex.
inline constexpr const char* VersionMinimaGarzil = "1.0.0.6";
inline constexpr qint64 TamanoMaximoPelmexCliente = 130000;

// Window-size setting of the logbook database (1 when empty).
void CargaTantoPorCien();
// False when the awards database needs the definitions of ActDiplo.Mdb.
bool CompruebaVersionDiplomas();

// The caption of the main window; " - Versión digitales: " and the digital
// modes' version only when there is one.
QString TituloPrincipal(const QString& versionDigitales = {});
// The welcome notice and the notice of free use.
QString TextoNotifica();
QString TextoLabel28();

// The program: command line rule, main window, event loop.
int EjecutaBv40(QApplication& aplicacion);

}  // namespace bv::shell
