// A word clicked in the received text of the modem, on the logbook window.

#include <QLineEdit>
#include <QTextEdit>

#include "platform/ui/Controles.h"
#include "qso/libro/FLibroG.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/paneles/PalabraDigital.h"
#include "radio/paneles/PanelDigital.h"

namespace bv::qso {

void FLibroG::PalabraDigital(QTextEdit& caja) { RxDigitalFLibroG(caja); }

void FLibroG::RxDigitalFLibroG(QTextEdit& caja) {
    const QString palabra = radio::TomaPalabraRecibida(caja);
    if (palabra.isEmpty()) return;
    const QString alta = QStringLiteral("ALTA");
    QString informe;
    // The callsign with the measured report, then Enter as the operator would.
    const auto indicativo = [&] {
        radio::CalculaRstDigital(PanelRadio->ModemDigital());
        informe = QString::number(radio::EnlaceDigital().RstDigitalEstimado);
        PonTextoCaja(col::RsEnviado, informe);
        PonTextoCaja(col::Indicativo, palabra);
        QLineEdit* caja4 = Text1(col::Indicativo);
        caja4->setFocus(Qt::OtherFocusReason);
        ui::PulsaEnter(caja4);
    };
    const QString estado = Qso().EstadoEntrada;
    if (estado == alta) {
        if (radio::EsNumeroPalabra(palabra)) {
            PonTextoCaja(col::NumeralRecibido, palabra);
            Text1(col::Indicativo)->setFocus(Qt::OtherFocusReason);
        } else if (radio::EsLocatorPalabra(palabra)) {
            PonTextoCaja(col::QraLocatorRecibido, palabra);
            Text1(col::QraLocatorRecibido)->setFocus(Qt::OtherFocusReason);
        } else if (radio::TieneDigito(palabra)) {
            if (TextoCaja(col::Indicativo) != palabra) {
                PonTextoCaja(col::Operador, {});
                PonTextoCaja(col::QraLocatorRecibido, {});
                OperadorDig->clear();
            }
            indicativo();
        } else {
            OperadorDig->setText(palabra);
            if (TextoCaja(col::Operador).isEmpty()) PonTextoCaja(col::Operador, palabra);
            Text1(col::Operador)->setFocus(Qt::OtherFocusReason);
        }
    } else if (estado == QLatin1String("MODIFICAR")) {
        ColocaFoco();
    } else if (radio::TieneDigito(palabra)) {
        AltaRegClick();
        // A QSO that could not be opened takes nothing.
        if (Qso().EstadoEntrada != alta) return;
        indicativo();
    }
    radio::SigueRadioYModem(*PanelRadio);
    // The mode button's default report must not replace the measured one.
    if (!informe.isEmpty() && Qso().EstadoEntrada == alta) PonTextoCaja(col::RsEnviado, informe);
}

}  // namespace bv::qso
