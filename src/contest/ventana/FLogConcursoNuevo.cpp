// The new QSO line: number, date and time, band and mode, reports, the
// reserved sent serial and the exchange defaults.

#include <QListWidget>
#include <QTimer>
#include <utility>

#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "qso/entrada/CajasEntrada.h"
#include "radio/digital/EstadoDigital.h"
#include "stations/FuentesCallbook.h"

namespace bv::concursos {

namespace flogconcurso_nuevo {

using C = ColumnaLinea;

}  // namespace flogconcurso_nuevo

using namespace flogconcurso_nuevo;

// Pads with zeros on the left up to digitos and never cuts: with 4 digits, 7 gives "0007" and
// 12345 stays "12345". A negative number is written unpadded, which keeps zeros from landing in
// front of the sign.
QString FLogConcurso::Rellena(qint64 numero, int digitos) const {
    return numero < 0 ? QString::number(numero) : QStringLiteral("%1").arg(numero, digitos, 10, QLatin1Char('0'));
}

// A spot's frequency served the spot's QSO only: a later QSO is not stored with it.
void FLogConcurso::DevuelveFrecuenciaOperador() {
    if (!frecuenciaDeSpot_) return;
    // The exchange empties the optional while reading it, so the text is put back once and a
    // second call does nothing.
    FrecuenciaActual->setText(*std::exchange(frecuenciaDeSpot_, std::nullopt));
}

// Fills lineaActual_ with the defaults of a new QSO and leaves the window in ALTA. The order
// matters: the boxes are cleared before anything is written, the line is copied to the QSO record
// once its defaults are in, and the special exchanges come after the general ones they replace.
void FLogConcurso::PreparaLineaNuevoQso() {
    const int l = lineaActual_;
    const QString nombre = NombreConcurso();
    auto pon = [this, l](C c, const QString& t) { PonCaja(c, l, t); };
    auto bloquea = [this, l](C c) { PonArrastre(Caja(c, l), 1); };

    // 1.
    DevuelveFrecuenciaOperador();
    DeshabilitaBotonesConcurso();
    qso::LimpiaCajasQso(*this);
    IndicativoLinea.clear();
    // 2. The number taken stays with an abandoned line.
    if (NumeroQsoSiguiente != 0) {
        pon(C::NumeroQso, QString::number(NumeroQsoSiguiente));
    } else {
        // With no number kept from an earlier line, the book's last one plus one is used: 250
        // gives 251. With no book open, or when the read fails, ultimo stays 0 and the line takes
        // number 1.
        qint64 ultimo = 0;
        try {
            if (contexto_.Libro) ultimo = contexto_.Libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control ORDER BY rowid DESC LIMIT 1")).toLongLong();
        } catch (const db::DbError&) {
        }
        pon(C::NumeroQso, QString::number(ultimo + 1));
    }
    // Read back from the line so that the next line prepared finds it and uses the same number
    // while this one has not been used up.
    NumeroQsoSiguiente = CajaActual(C::NumeroQso)->text().toInt();
    // 3.
    if (FechaEsHoy) {
        // This contest and HoraLocalActiva have the same effect: Reloj receives false. Date and
        // time use the same flag, otherwise they could disagree around midnight.
        const bool reloj = nombre == QLatin1String("COMARCAS CATALANAS") || HoraLocalActiva;
        pon(C::FechaQso, Reloj(!reloj, QStringLiteral("dd-MM-yyyy")));
        pon(C::HoraQso, Reloj(!reloj, QStringLiteral("hh:mm")));
    } else {
        // For a log of another day the date comes from FechaActual and the time is left for the
        // operator, which is why step 14 places the focus on the time box.
        pon(C::FechaQso, FechaActual->text());
        pon(C::HoraQso, {});
    }
    // 4.
    pon(C::IndicativoPropio, contexto_.IndicativoEstacionBase);
    PonTextoCaja(38, contexto_.IndicativoEstacionBase);
    PonTextoCaja(1, SufijoBase);
    PonTextoCaja(14, ViaQsoLinea);
    // 5.
    if (ViaQsoLinea == QLatin1String("SAT")) {
        // A SAT line takes band and mode from the Satelite boxes, where ConservaSatelite leaves
        // them, and not from BandaLinea and ModoLinea. Satelite(1) goes to two boxes, 9 and 36.
        PonTextoCaja(35, Satelite(0)->text());
        PonTextoCaja(9, Satelite(1)->text());
        PonTextoCaja(36, Satelite(1)->text());
        PonTextoCaja(10, Satelite(2)->text());
        PonTextoCaja(37, Satelite(3)->text());
        pon(C::Banda, Satelite(1)->text());
        pon(C::Modo, Satelite(2)->text());
        // Selects the satellite in the list. The search ends at the first empty entry or after
        // entry 50, and with no match the selection is left as it was.
        QListWidget* lista = ListaBandasModos(10);
        for (int i = 0; i <= 50 && i < lista->count(); ++i) {
            const QString t = lista->item(i)->text();
            if (t.isEmpty()) break;
            if (t == Satelite(0)->text()) {
                lista->setCurrentRow(i);
                break;
            }
        }
    } else {
        for (int caja : {35, 36, 37}) PonTextoCaja(caja, {});
        pon(C::Banda, BandaLinea);
        pon(C::Modo, ModoLinea);
    }
    // 6.
    PonTextoCaja(30, Slot(4));
    // 7.
    if (ModoLinea == QLatin1String("CW") || ModoLinea == QLatin1String("RTTY") || ModoLinea == QLatin1String("PACKET"))
        RstPorDefecto = QStringLiteral("599");
    else if (IndiceModoActual >= 8 && IndiceModoActual <= 17)
        RstPorDefecto = RstUsuario(IndiceModoActual - 7) ? QStringLiteral("599") : QStringLiteral("59");
    else
        RstPorDefecto = QStringLiteral("59");
    // Sent and received reports start equal. The three modes tested by name get 599 without a
    // query; indexes 8 to 17 stand for user modes 1 to 10, so index 10 asks for RstUser3.
    pon(C::RsEnviado, RstPorDefecto);
    pon(C::RsRecibido, RstPorDefecto);
    // 8.
    const int digitos = nombre == QLatin1String("SORTEO") ? 5 : 4;
    // The first case that applies decides the serial: none used, one per band, one per mode, or
    // one for the whole contest. The band and mode serials are worked out from stored QSOs, so
    // only the last case reserves a number.
    if (!SlotSi(35)) {
        pon(C::NumeralEnviado, QStringLiteral("0"));
        bloquea(C::NumeralEnviado);
    } else if (NumeralPorBanda) {
        // A last serial of 41 on the band gives 0042. When UltimoNumeral gives 0, as it does after
        // a database error, the line starts at 0001.
        pon(C::NumeralEnviado, Rellena(ObtieneNumeralPorBanda(BandaLinea) + 1, 4));
    } else if (NumeralPorModo) {
        pon(C::NumeralEnviado, Rellena(ObtieneNumeralPorModo(ModoLinea) + 1, 4));
    } else {
        if (NumeralReservado != 0) {
            // A serial reserved by an earlier line is used again without another write to the
            // contest's row, so abandoned lines leave no gaps.
            pon(C::NumeralEnviado, Rellena(NumeralReservado, digitos));
            NumeralReservado = CajaActual(C::NumeralEnviado)->text().toInt();
        } else {
            const QVariant numeral = CampoConcurso(QStringLiteral("Numeral"));
            // With 17 stored, the line shows 0018, or 00018 in SORTEO, and 18 becomes the stored
            // value.
            const qint64 n = numeral.toLongLong() + 1;
            pon(C::NumeralEnviado, Rellena(n, digitos));
            // Reserved in the contest's row at once; a contest deleted while
            // the window is open reserves nothing.
            if (Reserva(n)) NumeralReservado = qint32(n);
        }
    }
    // 9. An empty slot takes the "not SI" rows and none of the "NO" ones.
    if (SlotSi(36)) {
        pon(C::QraLocatorEnviado, Slot(48));
    } else {
        // Blocked but still filled, unlike the literal and the points below, which are emptied
        // when their slot is not SI.
        bloquea(C::QraLocatorEnviado);
        pon(C::QraLocatorEnviado, Slot(48));
    }
    if (SlotSi(37)) {
        pon(C::LiteralEnviado, Slot(45));
    } else {
        bloquea(C::LiteralEnviado);
        pon(C::LiteralEnviado, {});
    }
    if (SlotSi(38)) {
        pon(C::PuntosEnviados, Slot(79).isEmpty() ? QStringLiteral("1") : Slot(79));
    } else {
        bloquea(C::PuntosEnviados);
        pon(C::PuntosEnviados, {});
    }
    if (!SlotSi(42)) bloquea(C::PuntosRecibidos);
    pon(C::PuntosRecibidos, {});
    // This entry belongs to the line and not to the QSO, so it is reset before the line is used
    // for another contact.
    antesDeDuplicado_[size_t(l)] = {};
    if (Slot(39) == QLatin1String("NO")) {
        bloquea(C::NumeralRecibido);
        pon(C::NumeralRecibido, QStringLiteral("0"));
    }
    if (Slot(40) == QLatin1String("NO")) {
        bloquea(C::QraLocatorRecibido);
        pon(C::QraLocatorRecibido, {});
    }
    if (Slot(41) == QLatin1String("NO")) {
        bloquea(C::LiteralRecibido);
        pon(C::LiteralRecibido, {});
    }
    // 10.
    BloqueaCamposLinea(0);
    qso::ActivaArrastreCajasEstacion(0, *this);
    PonArrastreEstacion(0, 1);
    qso::ActivaArrastreCajasQso(0, *this);
    PonArrastreCaja(0, 1);
    // 11.
    CopiaLineaARegistroQso(l);
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    radio::Digital().MemoriasMacro[11].clear();
    {
        // The braces end the life of this helper as soon as the sources are enabled.
        estaciones::BotonesFuentePorNombre botones(this);
        estaciones::HabilitaFuentesCallbook(botones, true);
    }
    // 12.
    if (ModoCluster) {
        FrameEstaciones->hide();
        FrameCluster->show();
    } else {
        MuestraMarcosSeleccion();
    }
    // 13.
    if (nombre == QLatin1String("BARTG-RTTY (SPRING)")) {
        // Both literals get the same time, such as 1435. This has to follow step 9, which would
        // overwrite them with the slot values.
        const QString hora = Reloj(true, QStringLiteral("hhmm"));
        pon(C::LiteralEnviado, hora);
        pon(C::LiteralRecibido, hora);
    } else if (nombre == QLatin1String("ANARTS-RTTY")) {
        // The time is added to the literal set in step 9: "14" at 09:30 becomes "14-0930".
        pon(C::LiteralEnviado, CajaActual(C::LiteralEnviado)->text() + QLatin1Char('-') +
                                   Reloj(false, QStringLiteral("hhmm")));
    } else if (nombre == QLatin1String("LZ OPEN CW")) {
        // The exchange joins the last three digits of the serial with the first three characters
        // of the previous literal received: 0042 after "123 045" gives "042 123", and with no
        // previous literal "042 000".
        const QString anterior = LiteralRecibidoAnterior.isEmpty() ? QStringLiteral("000") : LiteralRecibidoAnterior.left(3);
        pon(C::LiteralEnviado, CajaActual(C::NumeralEnviado)->text().right(3) + QLatin1Char(' ') + anterior);
    }
    // 14.
    if (FechaEsHoy) {
        // The 30 second timer runs just for a log of today; with another date the time is typed by
        // hand.
        Timer2->start(30000);
        CajaActual(C::Indicativo)->setFocus();
    } else {
        Timer2->stop();
        CajaActual(C::HoraQso)->setFocus();
    }
    // 15.
    EstadoConcurso = QStringLiteral("ALTA");
    Estadisticas->setEnabled(false);
    Label11->setText(QStringLiteral("Pulse [FLECHA-Arriba] o CANCELAR"));
    NumQsos->setText(QStringLiteral("Pulse ENTER"));
}

// Returns true when a row of the contest was really updated. A missing row and a database error
// both give false; the caller then leaves NumeralReservado at 0 and the line keeps the number it
// shows.
bool FLogConcurso::Reserva(qint64 numeral) {
    try {
        return contexto_.Concursos->execute(QStringLiteral("UPDATE Concursos SET Numeral = ? WHERE NumeroOrden = ?"),
                                            {numeral, Slot(0).toLongLong()}) > 0;
    } catch (const db::DbError&) {
        return false;
    }
}

// The last sent serial of the edition on a band or a mode; a last QSO
// without one takes the latest that has one.
qint32 FLogConcurso::UltimoNumeral(const QString& columna, const QString& valor) {
    // Without a book the answer is 0, so callers that add one begin at 1.
    if (!contexto_.Libro) return 0;
    // A placeholder can stand for a value but not for a column, so columna is put into the text
    // itself. It must be a fixed column name, as in the two callers below.
    const QString sql = QStringLiteral(
                            "SELECT NumeralEnviado FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? AND %1 = ? "
                            "AND NumeralEnviado IS NOT NULL ORDER BY NumeroQso DESC LIMIT 1")
                            .arg(columna);
    if (contexto_.SentenciaSql) *contexto_.SentenciaSql = sql;
    try {
        return qint32(contexto_.Libro->scalar(sql, {Slot(1), Slot(2), valor}).toLongLong());
    } catch (const db::DbError&) {
        return 0;
    }
}

qint32 FLogConcurso::ObtieneNumeralPorBanda(const QString& banda) {
    return UltimoNumeral(QStringLiteral("Banda"), banda);
}

qint32 FLogConcurso::ObtieneNumeralPorModo(const QString& modo) {
    return UltimoNumeral(QStringLiteral("Modo"), modo);
}

// The number completes the column name, so 3 reads RstUser3; the caller passes 1 to 10. With no
// book or on a database error the answer is false, which makes the report 59.
bool FLogConcurso::RstUsuario(int modoUsuario) const {
    if (!contexto_.Libro) return false;
    try {
        return contexto_.Libro->scalar(QStringLiteral("SELECT RstUser%1 FROM Banda LIMIT 1").arg(modoUsuario)).toBool();
    } catch (const db::DbError&) {
        return false;
    }
}

}  // namespace bv::concursos
