/*
 * Fills the hand-off for the maps from the text of an entry window's boxes and list cells, and
 * shows the message for when there are no maps. PreparaDatosMapa starts with the station panel,
 * then lets the QSO boxes (while EstadoEntrada is ALTA or MODIFICAR) or else the list line replace
 * the callsign and add province and locator. The window is only read, and the own position keeps
 * the defaults of the struct.
 */
#include "qso/entrada/MapasEntrada.h"

#include <QLineEdit>

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/FormularioEntrada.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::qso {

namespace {

// A missing or empty box gives 700000, the mark for a position not known. QString::toFloat wants a
// decimal point, so "40,5" is read as 40.5.
float Grados(const QLineEdit* caja) {
    const QString t = caja ? caja->text() : QString();
    if (t.isEmpty()) return 700000.0f;
    return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toFloat();
}

// The last text that is not empty wins, so callers list their sources from the weakest to the
// strongest.
void Toma(QString& valor, const QString& texto) {
    if (!texto.isEmpty()) valor = texto;
}

}  // namespace

DatosMapaEntrada PreparaDatosMapa(const FormularioEntrada& v, int fila, int lineasLista, db::Recordset* consulta) {
    DatosMapaEntrada d;
    d.FormularioOrigen = v.objectName();
    d.LatitudPais = Grados(v.Latitud);
    d.LongitudPais = Grados(v.Longitud);
    d.LocatorEstacion = v.Text2(2)->text();
    d.ProvinciaEstacion = v.Text2(8)->text();
    d.IndicativoCorresponsal = v.Text2(0)->text();
    const QString& estado = Qso().EstadoEntrada;
    const bool entrada = estado == QLatin1String("ALTA") || estado == QLatin1String("MODIFICAR");
    auto celda = [&](CeldaLista c) { return v.TextoCelda(c, fila); };
    if (d.FormularioOrigen == QLatin1String("FLibroG")) {
        if (entrada) {
            Toma(d.ProvinciaQso, v.Text1(6)->text());
            Toma(d.LocatorQso, v.Text1(19)->text());
            Toma(d.IndicativoCorresponsal, v.Text1(4)->text());
        } else if (lineasLista >= 1) {
            Toma(d.IndicativoCorresponsal, celda(CeldaLista::Indicativo));
            Toma(d.ProvinciaQso, celda(CeldaLista::Provincia));
            // The current record's own locator: the boxes show a record only
            // while it is modified or looked at, and else hold an older one.
            if (consulta && !consulta->eof() && !consulta->bof())
                Toma(d.LocatorQso, consulta->text(QStringLiteral("QraLocatorRecibido")));
        }
    } else if (d.FormularioOrigen == QLatin1String("FQsos")) {
        if (entrada) {
            // The list cell goes first as a fallback: the callsign box, taken below, replaces it
            // only when it holds text.
            Toma(d.IndicativoCorresponsal, celda(CeldaLista::Indicativo));
            Toma(d.ProvinciaQso, v.Text1(6)->text());
            Toma(d.LocatorQso, v.Text1(19)->text());
            Toma(d.IndicativoCorresponsal, v.Text1(4)->text());
        } else if (lineasLista >= 1) {
            Toma(d.IndicativoCorresponsal, celda(CeldaLista::Indicativo));
            Toma(d.ProvinciaQso, celda(CeldaLista::Provincia));
            // The nets list has its own locator cell, so `consulta` is not needed for this window.
            Toma(d.LocatorQso, celda(CeldaLista::QraLocatorRecibido));
        }
    }
    return d;
}

void AvisaMapasNoDisponibles(QWidget* ventana) {
    ui::msgBox(QStringLiteral("El sistema de MAPAS no está disponible en esta versión."), ui::Buttons::Ok,
               ui::Icon::Information, QStringLiteral("INFORMACIÓN"), ventana);
}

}  // namespace bv::qso
