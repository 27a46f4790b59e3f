/*
 * Loads the digital settings and one of the two memory sets from the logbook database into the
 * shared state, and captions the window's buttons to match. Switching sets and closing the
 * configuration dialog both end in LeeMemoriasDigitalesQso, so the database is the source and the
 * state a copy of it. The PTT port and line go to Transmision(), the rest to Digital().
 */
#include "radio/digital/MemoriasDigitales.h"

#include <QWidget>

#include "platform/db/Database.h"
#include "radio/digital/ConfDig.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Transmision.h"
#include "radio/cat/VentanaCat.h"
#include "radio/digital/VentanaMacro.h"

namespace bv::radio {

namespace {

bool Logico(const QVariant& v) { return !v.isNull() && v.toBool(); }

// The "&" makes the next character the button's shortcut: memory 1 gets 0, memory 10 gets 9 and
// memory 11 gets A.
QString Prefijo(int k) {
    return k <= 10 ? QStringLiteral("&%1 ").arg(k - 1) : QStringLiteral("&A ");
}

}  // namespace

// The buttons form two runs: memory 7 is button 34, and memory 8 jumps to 41.
int BotonMemoriaDigital(int k) { return k <= 7 ? 27 + k : 33 + k; }

void LeeMemoriasDigitalesQso(VentanaMacro& ventana) {
    auto base = db::Database::open(ventana.RutaBaseLibro());
    // A logbook the start-up steps have not reached yet: as with no row.
    if (!base->hasTable(QStringLiteral("ConfiguracionDigital"))) return;
    auto fila = base->openRecordset(QStringLiteral("Select * From ConfiguracionDigital"), db::RecordsetType::Snapshot);
    if (fila->eof()) {
        fila->close();
        base->close();
        return;
    }
    // A logbook made before a field was added reads it as empty, as the
    // field's own Null reads.
    const auto campo = [&fila](const QString& nombre) {
        const int i = fila->fieldIndex(nombre);
        return i < 0 ? QVariant() : fila->value(i);
    };
    GlobalesDigital& d = Digital();
    Transmision().PuertoPttDigital = campo(QStringLiteral("PuertoDig")).toInt();
    d.TarjetaSonidoDigital = campo(QStringLiteral("TarjetaSonido")).toInt();
    Transmision().PttDigitalPorRts = Logico(campo(QStringLiteral("RtsDig")));
    d.PttDigitalPorCat = Logico(campo(QStringLiteral("CATDig")));
    d.NumerosAbreviados = Logico(campo(QStringLiteral("NumAbreviadaDig")));
    d.RepetirMemoriaCq = Logico(campo(QStringLiteral("RepetirDig")));
    d.RepeticionCqDigital[1] = campo(QStringLiteral("SegundosDig")).toInt();
    // The second set lies 11 fields further on but fills the same slots: memory 3 then reads Mem14
    // and Nombre14 into slot 3. Slots 0 and 12 are not touched.
    const int desplazamiento = d.PrimerJuegoMemorias ? 0 : kMemoriasPorJuego;
    for (int k = 1; k <= kMemoriasPorJuego; ++k) {
        const QString n = QString::number(k + desplazamiento);
        d.MemoriasMacro[size_t(k)] = campo(QStringLiteral("Mem") + n).toString();
        ventana.PonTituloBotonDigital(BotonMemoriaDigital(k),
                                      Prefijo(k) + campo(QStringLiteral("Nombre") + n).toString());
    }
    fila->close();
    base->close();
}

void CambiaJuegoMemorias(VentanaMacro& ventana, bool primero) {
    GlobalesDigital& d = Digital();
    if (d.PrimerJuegoMemorias == primero) return;
    // Must change before the reload, which picks the set by this flag.
    d.PrimerJuegoMemorias = primero;
    ventana.PonColorBotonDigital(primero ? kBotonJuego1 : kBotonJuego2, kColorAzul);
    ventana.PonColorBotonDigital(primero ? kBotonJuego2 : kBotonJuego1, kColorGris);
    LeeMemoriasDigitalesQso(ventana);
}

void ConfiguraDigitalesQso(VentanaMacro& ventana, QWidget* formulario) {
    if (formulario) formulario->hide();
    {
        // The inner block destroys the dialog before the window returns and the settings are read
        // again.
        ConfDig dialogo(ventana.RutaBaseLibro());
        dialogo.exec();
    }
    if (formulario) formulario->show();
    LeeMemoriasDigitalesQso(ventana);
}

}  // namespace bv::radio
