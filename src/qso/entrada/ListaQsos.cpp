/*
 * Draws pages of QSO records into a window's list cells and moves a marked row through them by
 * keyboard. The recordset cursor, PosicionListaQsos (the marked record, from 1) and FilaListaQsos
 * (its row, from 0) must move together; the last two live in the state shared through
 * EntradaQso(). IniciaListaQsos sets them up, NavegaListaQsos turns a key into moves, the page
 * functions draw, and MuestraSeleccion then marks the row and shows the QSO under the cursor. With
 * n rows, pages begin at records 1, n+1, 2n+1, and the page arithmetic relies on that.
 */
#include "qso/entrada/ListaQsos.h"

#include <QDateTime>

#include "countries/Indicativo.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/Corresponsal.h"

namespace bv::qso {

namespace {

// A column is present when it is neither Null nor the empty text.
bool Presente(const QVariant& v) {
    return !v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString Texto(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

// The cells that both lists draw the same way, up to the province; the own
// position moves to the QSO's sent locator when that locator converts.
void CeldasComunes(qint32 fila, VentanaEntrada& v, const db::Recordset& rs, bool conVia) {
    ContextoEntrada& c = v.Contexto();
    auto valor = [&](int columna) { return rs.value(columna); };
    auto pon = [&](CeldaLista celda, const QVariant& x) {
        v.PonTextoCelda(celda, fila, Presente(x) ? Texto(x) : QString());
    };
    // Number, date and callsign are written only when present, so an absent value leaves the
    // cell's earlier text. The navigation below therefore blanks the rows with LimpiaListaQsos
    // before it draws.
    if (const QVariant x = valor(col::NumeroQso); Presente(x))
        v.PonTextoCelda(CeldaLista::NumeroQso, fila, Texto(x));
    if (const QVariant x = valor(col::IndicativoPropio); Presente(x))
        v.PonTextoCelda(CeldaLista::IndicativoPropio, fila, Texto(x));
    else
        v.PonTextoCelda(CeldaLista::IndicativoPropio, fila, c.NombreLibroPrincipal);
    if (const QVariant x = valor(col::FechaQso); Presente(x))
        v.PonTextoCelda(CeldaLista::FechaQso, fila, Texto(x));
    pon(CeldaLista::HoraQso, valor(col::HoraQso));
    if (conVia) {
        const QVariant via = valor(col::QsoVia);
        v.PonTextoCelda(CeldaLista::ViaQso, fila,
                        !Presente(via)                     ? QString()
                        : Texto(via) == QLatin1String("N") ? QStringLiteral("Normal")
                                                           : Texto(via));
        // The satellite is shown only behind a band: band 2M with satellite AO-7 gives 2M-AO-7,
        // and a satellite without a band leaves the cell empty.
        const QVariant banda = valor(col::Banda), satelite = valor(col::Satelite);
        QString textoBanda;
        if (Presente(banda)) {
            textoBanda = Texto(banda);
            if (Presente(satelite)) textoBanda += QLatin1Char('-') + Texto(satelite);
        }
        v.PonTextoCelda(CeldaLista::Banda, fila, textoBanda);
    } else {
        pon(CeldaLista::Banda, valor(col::Banda));
    }
    pon(CeldaLista::Modo, valor(col::Modo));
    if (const QVariant x = valor(col::Indicativo); Presente(x)) {
        QString indicativo = Texto(x);
        if (const QVariant barra = valor(col::Barra); Presente(barra))
            paises::UneIndicativoBarra(indicativo, Texto(barra));
        v.PonTextoCelda(CeldaLista::Indicativo, fila, indicativo);
    }
    pon(CeldaLista::RsEnviado, valor(col::RsEnviado));
    pon(CeldaLista::RsRecibido, valor(col::RsRecibido));
    pon(CeldaLista::Operador, valor(col::Operador));
    pon(CeldaLista::Provincia, valor(col::Provincia));
    // A sent locator that does not convert would leave a half-written position.
    if (const QVariant enviado = valor(col::QraLocatorEnviado); Presente(enviado)) {
        float longitud = 0, latitud = 0;
        if (geo::ConvierteLocatorEnCoordenadas(enviado, longitud, latitud)) {
            c.LongitudPropiaEnUso() = longitud;
            c.LatitudPropiaEnUso() = latitud;
        }
    }
}

// A contest serial with at least four digits: 7 shows as 0007.
QString Serie(const QVariant& x) {
    bool numero = false;
    // Text that is not a number is shown as it stands. Zero gives 0000 and 12345 keeps its five
    // digits; negatives are not padded, because the zeros could land before the minus sign.
    const qint64 n = x.toLongLong(&numero);
    if (!numero) return Texto(x);
    return n < 0 ? QString::number(n) : QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

db::Recordset* Consulta(VentanaEntrada& v) {
    return v.Contexto().ConsultaQsos;
}

// The mark on the row r and that QSO's data shown.
void MuestraSeleccion(VentanaEntrada& v) {
    // The cursor must already be on the marked record, since the received locator is read from it.
    // The row goes on as a local copy, so the callee cannot move FilaListaQsos through its
    // reference.
    EstadoEntradaQso& e = EntradaQso();
    qint16 marcada = 1;
    ColoreaFilaQso(marcada, e.FilaListaQsos, v);
    QString locator;
    ObtieneLocatorRecibido(locator, v);
    qint32 fila = e.FilaListaQsos;
    MuestraDatosQsoSeleccionado(fila, locator, v);
}

// Whitens the row FilaListaQsos holds now, so it has to run before that row changes; afterwards
// the old row would stay yellow.
void QuitaMarca(VentanaEntrada& v) {
    qint16 sin = 0;
    ColoreaFilaQso(sin, EntradaQso().FilaListaQsos, v);
}

}  // namespace

// Draws the record under the cursor and leaves the cursor there. The QSL cells are filled only for
// FLibroG, where the two dates are reduced to the marks E and R.
void MuestraQsoEnLista(qint32& fila, VentanaEntrada& v) {
    db::Recordset* rs = Consulta(v);
    if (!rs) return;
    CeldasComunes(fila, v, *rs, true);
    if (v.Contexto().FormularioActivo != QLatin1String("FLibroG")) return;
    v.PonTextoCelda(CeldaLista::FechaEnvioQsl, fila,
                    Presente(rs->value(col::FechaEnvioQsl)) ? QStringLiteral("E") : QString());
    v.PonTextoCelda(CeldaLista::FechaReciboQsl, fila,
                    Presente(rs->value(col::FechaReciboQsl)) ? QStringLiteral("R") : QString());
    const QVariant pide = rs->value(col::PideQsl), recibida = rs->value(col::QSLViaRecibida);
    v.PonTextoCelda(CeldaLista::EnvioQsl, fila, Presente(pide) ? Texto(pide) : QString());
    v.PonTextoCelda(CeldaLista::ReciboQsl, fila, Presente(recibida) ? Texto(recibida) : QString());
}

// Reads the recordset the caller passes, not the window's ConsultaQsos, and shows the band without
// satellite or via.
void MuestraQsoEnListaConcurso(qint32& fila, VentanaEntrada& v, db::Recordset& rs) {
    CeldasComunes(fila, v, rs, false);
    auto pon = [&](CeldaLista celda, int columna) {
        const QVariant x = rs.value(columna);
        v.PonTextoCelda(celda, fila, Presente(x) ? Texto(x) : QString());
    };
    // The zone is cut from the end of the received report: 59914 gives 14.
    const QVariant recibido = rs.value(col::RsRecibido);
    v.PonTextoCelda(CeldaLista::ZonaRecibida, fila,
                    Presente(recibido) ? Texto(recibido).right(2) : QString());
    const QVariant numeral = rs.value(col::NumeralRecibido);
    v.PonTextoCelda(CeldaLista::NumeralRecibido, fila, Presente(numeral) ? Serie(numeral) : QString());
    pon(CeldaLista::QraLocatorRecibido, col::QraLocatorRecibido);
    pon(CeldaLista::LiteralRecibido, col::LiteralRecibido);
    pon(CeldaLista::PuntosRecibidos, col::PuntosRecibidos);
    const QVariant enviado = rs.value(col::NumeralEnviado);
    v.PonTextoCelda(CeldaLista::NumeralEnviado, fila, Presente(enviado) ? Serie(enviado) : QString());
    pon(CeldaLista::QraLocatorEnviado, col::QraLocatorEnviado);
    pon(CeldaLista::LiteralEnviado, col::LiteralEnviado);
    pon(CeldaLista::PuntosEnviados, col::PuntosEnviados);
    pon(CeldaLista::Multiplicador, col::Multiplicador);
    pon(CeldaLista::Duplicado, col::Duplicado);
}

// Clears texts only; the row colour stays, which is why the callers also use QuitaMarca.
void LimpiaListaQsos(VentanaEntrada& v) {
    const bool estaciones = v.Contexto().FormularioActivo == QLatin1String("FEstaciones");
    for (qint32 r = 0; r < EntradaQso().FilasListaQsos; ++r) {
        for (CeldaLista celda :
             {CeldaLista::NumeroQso, CeldaLista::FechaQso, CeldaLista::HoraQso, CeldaLista::Indicativo,
              CeldaLista::IndicativoPropio, CeldaLista::Banda, CeldaLista::Modo, CeldaLista::RsEnviado,
              CeldaLista::RsRecibido, CeldaLista::FechaEnvioQsl, CeldaLista::FechaReciboQsl,
              CeldaLista::EnvioQsl, CeldaLista::ReciboQsl})
            v.PonTextoCelda(celda, r, QString());
        if (estaciones) {
            v.PonTextoCelda(CeldaLista::QraLocatorRecibido, r, QString());
            v.PonTextoCelda(CeldaLista::Concurso, r, QString());
        } else {
            v.PonTextoCelda(CeldaLista::ViaQso, r, QString());
            v.PonTextoCelda(CeldaLista::Operador, r, QString());
            v.PonTextoCelda(CeldaLista::Provincia, r, QString());
        }
    }
}

void ColoreaFilaQso(qint16& seleccionada, qint32& fila, VentanaEntrada& v) {
    const qint16 color = seleccionada != 0 ? qint16(kColorAmarillo) : qint16(kColorBlanco);
    EntradaQso().ColorFilaSeleccionada = color;
    v.PonColorCelda(fila, color);
}

// Expects the cursor and PosicionListaQsos on the first row of the current page. It fills the rows
// from the bottom up while stepping back, and leaves the mark on the last row of the earlier page.
void PaginaAnteriorQsos(VentanaEntrada& v) {
    EstadoEntradaQso& e = EntradaQso();
    db::Recordset* rs = Consulta(v);
    if (!rs || e.TotalRegistrosLista == 0 || e.PosicionListaQsos == 1) {
        ui::beep();
        return;
    }
    const qint32 n = e.FilasListaQsos;
    for (e.FilaListaQsos = n - 1; e.FilaListaQsos >= 0; --e.FilaListaQsos) {
        rs->movePrevious();
        qint32 fila = e.FilaListaQsos;
        MuestraQsoEnLista(fila, v);
    }
    // The loop ends with the cursor on the top row's record. With 10 rows and position 11, records
    // 10 to 1 are drawn, the cursor goes forward 9 to record 10, and the position becomes 10 with
    // row 9.
    rs->move(n - 1);
    e.PosicionListaQsos -= 1;
    e.FilaListaQsos = n - 1;
}

// Expects the cursor on the first record to draw and PosicionListaQsos equal to the number of
// records before it, one less than that record's own position.
void PaginaSiguienteQsos(VentanaEntrada& v) {
    EstadoEntradaQso& e = EntradaQso();
    db::Recordset* rs = Consulta(v);
    if (!rs) return;
    qint32 dibujadas = 0;
    // Stops at a full page or at the end of the list: position 20 of 25 with 10 rows draws records
    // 21 to 25 in rows 0 to 4.
    for (qint32 j = e.PosicionListaQsos; dibujadas <= e.FilasListaQsos - 1 && j < e.TotalRegistrosLista;
         ++j) {
        e.FilaListaQsos = dibujadas;
        MuestraQsoEnLista(e.FilaListaQsos, v);
        rs->moveNext();
        ++dibujadas;
    }
    // Takes the cursor back to the first record drawn, and the added 1 turns the count of records
    // before it into its position.
    if (dibujadas > 0) rs->move(-dibujadas);
    e.PosicionListaQsos += 1;
    e.FilaListaQsos = 0;
}

void ObtieneLocatorRecibido(QString& locator, VentanaEntrada& v) {
    locator.clear();
    db::Recordset* rs = Consulta(v);
    if (!rs) return;
    const QVariant x = rs->value(col::QraLocatorRecibido);
    if (Presente(x)) locator = Texto(x);
}

// The key is taken by reference and set to 0 at the end, whether or not it moved anything. r and p
// are references into the shared state, so the page functions change them too.
void NavegaListaQsos(qint16& tecla, VentanaEntrada& v) {
    EstadoEntradaQso& e = EntradaQso();
    db::Recordset* rs = Consulta(v);
    const qint32 n = e.FilasListaQsos;
    const qint32 total = e.TotalRegistrosLista;
    qint32& r = e.FilaListaQsos;
    qint32& p = e.PosicionListaQsos;
    // The End key divides by n, so a list without rows must not get that far.
    if (rs && n > 0) {
        switch (tecla) {
            case kTeclaRePag:
                // p - r + 1 is the position of the page's second row, so p - r is that of its
                // first; when it is n or less there is no full page before it.
                if (p - r <= n) {
                    ui::beep();
                    break;
                }
                // Brings cursor and position to the top row, as PaginaAnteriorQsos needs. With n =
                // 10, p = 25 and r = 4, both go to 21, and the mark ends on record 20. r itself
                // stays, so QuitaMarca still finds the marked row.
                rs->move(-r);
                p -= r;
                LimpiaListaQsos(v);
                QuitaMarca(v);
                PaginaAnteriorQsos(v);
                MuestraSeleccion(v);
                break;
            case kTeclaAvPag: {
                if (p - r + n - 1 >= total) {
                    ui::beep();
                    break;
                }
                // Position of the page's bottom row. With n = 10, p = 13 and r = 2 it is 20: the
                // cursor moves 8, to record 21, and p becomes 20, the count PaginaSiguienteQsos
                // expects.
                const qint32 ultima = p - r + n - 1;
                rs->move(ultima - p + 1);
                p = ultima;
                QuitaMarca(v);
                LimpiaListaQsos(v);
                PaginaSiguienteQsos(v);
                MuestraSeleccion(v);
                break;
            }
            case kTeclaFin: {
                if (total == 0) break;
                rs->moveFirst();
                // Rounds the total up to whole pages: 25 records with 10 rows give s = 30, so the
                // last page starts after 20 records. The mark lands on its first row, record 21,
                // not on the last record.
                const qint32 s = ((total + n - 1) / n) * n;
                p = s - n;
                rs->move(s - n);
                QuitaMarca(v);
                LimpiaListaQsos(v);
                PaginaSiguienteQsos(v);
                MuestraSeleccion(v);
                break;
            }
            case kTeclaInicio:
                if (total == 0) break;
                rs->moveFirst();
                p = 0;
                QuitaMarca(v);
                LimpiaListaQsos(v);
                PaginaSiguienteQsos(v);
                MuestraSeleccion(v);
                break;
            case kTeclaArriba:
                if (p == 1) {
                    ui::beep();
                    break;
                }
                QuitaMarca(v);
                // Inside the page only the mark moves. On row 0 the cursor is already where
                // PaginaAnteriorQsos needs it.
                if (r > 0) {
                    r -= 1;
                    p -= 1;
                    rs->movePrevious();
                } else {
                    LimpiaListaQsos(v);
                    PaginaAnteriorQsos(v);
                }
                MuestraSeleccion(v);
                break;
            case kTeclaAbajo:
                if (p == total) {
                    ui::beep();
                    break;
                }
                QuitaMarca(v);
                r += 1;
                // Here r is one past the last row until PaginaSiguienteQsos resets it to 0. p is
                // not raised first: as the position of the old bottom row it already counts the
                // records before the new page.
                if (r == n) {
                    LimpiaListaQsos(v);
                    rs->moveNext();
                    PaginaSiguienteQsos(v);
                } else {
                    p += 1;
                    rs->moveNext();
                }
                MuestraSeleccion(v);
                break;
            default:
                break;
        }
    }
    v.EnfocaCelda(e.FilaListaQsos);
    tecla = 0;
}

void IniciaListaQsos(VentanaEntrada& v) {
    EstadoEntradaQso& e = EntradaQso();
    db::Recordset* rs = Consulta(v);
    if (!rs) return;
    rs->moveLast();
    e.TotalRegistrosLista = qint32(rs->recordCount());
    rs->moveFirst();
    // Position 0 with the cursor on the first record is the starting state PaginaSiguienteQsos
    // needs; after drawing, the position is 1.
    e.PosicionListaQsos = 0;
    e.FilaListaQsos = 0;
    LimpiaCajasEstacion(v);
    LimpiaListaQsos(v);
    PaginaSiguienteQsos(v);
    MuestraSeleccion(v);
}

}  // namespace bv::qso
