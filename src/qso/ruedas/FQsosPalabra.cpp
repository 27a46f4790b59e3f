// A word clicked in the received text of the modem, on the nets window.

#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "comun/HoraQso.h"
#include "platform/ui/Controles.h"
#include "qso/ruedas/FQsos.h"
#include "qso/entrada/ModoCluster.h"
#include "qso/nucleo/RegistroQso.h"
#include "radio/digital/EnlaceDigital.h"
#include "radio/paneles/PalabraDigital.h"
#include "radio/paneles/PanelDigital.h"

namespace bv::qso {

void FQsos::RxDigitalFqsos(QTextEdit& caja) {
    const QString alta = QStringLiteral("ALTA");
    EstadoQso& q = Qso();
    if (q.EstadoEntrada == QLatin1String("MODIFICAR")) {
        Text1(col::FechaQso)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString palabra = radio::TomaPalabraRecibida(caja);
    if (palabra.isEmpty()) return;
    if (q.EstadoEntrada == QLatin1String("CLUSTER")) {
        ClusterQso& c = *Cluster;
        c.ModoClusterActivo = false;
        c.VolverAlCluster = true;
        ClusterOFF->setEnabled(false);
        FrameEstaciones->show();
        for (QWidget* w : {static_cast<QWidget*>(Sel->FrameModo), static_cast<QWidget*>(Sel->FrameModoDos),
                           static_cast<QWidget*>(Sel->FrameBase), static_cast<QWidget*>(Sel->FrameBanda),
                           static_cast<QWidget*>(PanelCluster)})
            w->hide();
        FrameLista->show();
        q.EstadoEntrada = c.EstadoPrevioCluster;
    }
    SesionRuedas& s = Sesion();
    // Down until a new line is open; a line that does not move (the running
    // list is full) ends it without placing the word.
    while (q.EstadoEntrada != alta) {
        const int linea0 = s.LineaQsoActual, qso0 = s.QsoSesionActual;
        const QString estado0 = q.EstadoEntrada;
        KeyLineaQsos(40);
        if (s.LineaQsoActual == linea0 && s.QsoSesionActual == qso0 && q.EstadoEntrada == estado0) return;
    }
    const int l = s.LineaQsoActual;
    const QString zona = q.ZonaEntrada;
    const bool enLineas = zona == QLatin1String("LINEAQSOS");
    const bool enQso = zona == QLatin1String("QSO");
    QString informe;
    if (radio::EsNumeroPalabra(palabra)) {
        // Nothing to write: a report or a serial number is typed.
    } else if (radio::EsLocatorPalabra(palabra)) {
        if (enLineas) {
            Linea(ColumnaSesion::QraLocatorRecibido, l)->setText(palabra);
            Linea(ColumnaSesion::QraLocatorRecibido, l)->setFocus(Qt::OtherFocusReason);
        } else if (enQso) {
            PonTextoCaja(col::QraLocatorRecibido, palabra);
            Text1(col::QraLocatorRecibido)->setFocus(Qt::OtherFocusReason);
        }
    } else if (radio::TieneDigito(palabra)) {
        const QString enLinea = Linea(ColumnaSesion::Indicativo, l)->text();
        if (!enLinea.isEmpty() && (enLinea != palabra || TextoCaja(col::Indicativo) != palabra)) {
            // Another station: its date, time, name and locator start afresh.
            Linea(ColumnaSesion::QraLocatorRecibido, l)->clear();
            Linea(ColumnaSesion::Operador, l)->clear();
            const QDateTime ahora = comun::AhoraUtc();
            const QString fecha = ahora.toString(QStringLiteral("dd-MM-yyyy"));
            const QString hora = ahora.toString(QStringLiteral("HH:mm"));
            Linea(ColumnaSesion::FechaQso, l)->setText(fecha);
            PonTextoCaja(col::FechaQso, fecha);
            Linea(ColumnaSesion::HoraQso, l)->setText(hora);
            PonTextoCaja(col::HoraQso, hora);
            PonTextoCaja(col::Operador, {});
            PonTextoCaja(col::QraLocatorRecibido, {});
            OperadorDig->clear();
        }
        radio::CalculaRstDigital(PanelRadio->ModemDigital());
        informe = QString::number(radio::EnlaceDigital().RstDigitalEstimado);
        if (enLineas) {
            OperadorDig->setText(Linea(ColumnaSesion::Operador, l)->text());
            PonTextoCaja(col::QraLocatorRecibido, Linea(ColumnaSesion::QraLocatorRecibido, l)->text());
            Linea(ColumnaSesion::RsEnviado, l)->setText(informe);
            QLineEdit* indicativo = Linea(ColumnaSesion::Indicativo, l);
            indicativo->setText(palabra);
            indicativo->setFocus(Qt::OtherFocusReason);
            ui::PulsaEnter(indicativo);
        } else if (enQso) {
            PonTextoCaja(col::RsEnviado, informe);
            PonTextoCaja(col::Indicativo, palabra);
            Text1(col::Indicativo)->setFocus(Qt::OtherFocusReason);
            ui::PulsaEnter(Text1(col::Indicativo));
        } else {
            informe.clear();
        }
    } else if (enLineas) {
        Linea(ColumnaSesion::Operador, l)->setText(palabra);
        Linea(ColumnaSesion::Operador, l)->setFocus(Qt::OtherFocusReason);
    } else if (enQso) {
        OperadorDig->setText(palabra);
        if (TextoCaja(col::Operador).isEmpty()) PonTextoCaja(col::Operador, palabra);
        Text1(col::Operador)->setFocus(Qt::OtherFocusReason);
    }
    // The mode button's default report must not replace the measured one.
    const bool enCaja = !informe.isEmpty() && TextoCaja(col::RsEnviado) == informe;
    const bool enLineaRs = !informe.isEmpty() && Linea(ColumnaSesion::RsEnviado, l)->text() == informe;
    radio::SigueRadioYModem(*PanelRadio);
    if (informe.isEmpty() || q.EstadoEntrada != alta) return;
    if (enCaja) PonTextoCaja(col::RsEnviado, informe);
    if (enLineaRs) Linea(ColumnaSesion::RsEnviado, l)->setText(informe);
}

}  // namespace bv::qso
