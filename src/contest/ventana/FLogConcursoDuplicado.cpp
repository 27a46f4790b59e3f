// The earlier-QSO warning of a line: the check, the panel that shows the
// earlier QSO and the list of all of them, and the line's duplicate mark.

#include <QListWidget>
#include <QTimeZone>

#include "contest/linea/DuplicadoConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/VentanaEntrada.h"
#include "qso/nucleo/VerificaCampos.h"

namespace bv::concursos {

namespace flogconcurso_duplicado {

using C = ColumnaLinea;

// Tries the three day-first formats in turn and returns the first valid reading. An unreadable
// text gives an invalid date, which is remembered like a good one, so callers must test isValid().
QDate FechaLinea(const QString& texto) {
    // The line keeps its date while the operator types callsigns: the last
    // reading is kept (parsing a format is most of a check's time).
    static QString ultimo;
    static QDate leida;
    static bool hay = false;
    if (hay && texto == ultimo) return leida;
    QDate fecha;
    for (const char* formato : {"dd-MM-yyyy", "dd/MM/yyyy", "ddMMyyyy"}) {
        const QDate d = QDate::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (d.isValid()) {
            fecha = d;
            break;
        }
    }
    ultimo = texto;
    leida = fecha;
    hay = true;
    return fecha;
}

// Changes the Base role on a copy of the box's own palette, so its text colour and other roles are
// kept.
void Fondo(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

}  // namespace flogconcurso_duplicado

using namespace flogconcurso_duplicado;

// A result of 0 means no earlier QSO, but also a check that could not be made: no QSOs yet, a
// wrong hour, no valid date, no logbook or a failed search. Otherwise EligeDuplicado decides among
// the candidates.
qint32 FLogConcurso::CompruebaDuplicadoConcurso(QLineEdit* indicativo) {
    if (TotalQsosConcurso == 0) return 0;
    QString base = indicativo ? indicativo->text() : QString(), barra;
    // The search key takes the callsign without its slash part, which goes to barra and is not
    // used further here.
    paises::SeparaIndicativoBarra(base, barra);
    QLineEdit* cajaHora = CajaActual(C::HoraQso);
    QString hora = cajaHora->text();
    if (!qso::VerificaHora(hora)) {
        cajaHora->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    // VerificaHora may have rewritten hora; the box is touched only when the text really differs.
    if (hora != cajaHora->text()) cajaHora->setText(hora);
    // A line without a valid date is not placed in time: the save refuses it later.
    const QDate fecha = FechaLinea(CajaActual(C::FechaQso)->text());
    if (!fecha.isValid() || !contexto_.Libro) return 0;
    // Hours are read from positions 0-1 and minutes from 3-4, so "14:35" gives 14 * 60 + 35 = 875
    // minutes after midnight UTC.
    const int minutos = hora.left(2).toInt() * 60 + hora.mid(3, 2).toInt();
    const QDateTime linea = QDateTime(fecha, QTime(0, 0), Qt::UTC).addSecs(qint64(minutos) * 60);

    ClaveDuplicado clave;
    clave.Concurso = Slot(1);
    clave.Edicion = Slot(2);
    clave.PorReferencia = Slot(1) == QLatin1String("WLOTA");
    clave.Indicativo = base;
    clave.Modo = CajaActual(C::Modo)->text();
    clave.Literal = CajaActual(C::LiteralRecibido)->text();
    std::vector<QsoAnterior> candidatos;
    try {
        // The finder is created at the first check that needs it and kept for the next ones.
        // Creating it inside the try reports its failures like those of the search.
        if (!buscadorDuplicados_) buscadorDuplicados_ = std::make_unique<BuscadorDuplicados>(contexto_.Libro);
        candidatos = buscadorDuplicados_->Candidatos(clave, contexto_.SentenciaSql);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se han podido buscar los QSOs anteriores con la estación:\r\n%1")
                       .arg(e.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return 0;
    }
    if (candidatos.empty()) return 0;
    // The list is written only when it changes (the same station checked again).
    bool igual = ListaRepeticion->count() == int(candidatos.size());
    // The equal counts tested before the loop guarantee that item(i) exists, and igual in the
    // condition stops at the first difference.
    for (int i = 0; igual && i < int(candidatos.size()); ++i)
        igual = ListaRepeticion->item(i)->text() == EntradaListaRepeticion(candidatos[size_t(i)]);
    if (!igual) {
        ListaRepeticion->clear();
        for (const QsoAnterior& q : candidatos) ListaRepeticion->addItem(EntradaListaRepeticion(q));
    }
    // Anything but an exact NO in slot 43 passes true, an empty slot included.
    return EligeDuplicado(candidatos, Slot(43) != QLatin1String("NO"), Slot(44), linea,
                          CajaActual(C::Banda)->text());
}

qint32 FLogConcurso::NumeroQsoActualConcurso() const {
    // 0 stands for no current record: no recordset, or one standing before the first or after the
    // last row.
    if (!QsosConcurso || QsosConcurso->eof() || QsosConcurso->bof()) return 0;
    return qint32(QsosConcurso->value(QStringLiteral("NumeroQso")).toLongLong());
}

// mostrar is the QSO to display and volver the one the edition's recordset must stand on
// afterwards. The display reads its own snapshot; a failed read or a missing QSO leaves the panel
// as it was.
void FLogConcurso::MuestraQsosRepetidos(qint32 mostrar, qint32 volver) {
    if (!contexto_.Libro) return;
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = contexto_.Libro->openRecordset(
            QStringLiteral(
                "SELECT FechaQso, HoraQso, Banda, Modo, Indicativo, Barra, RsRecibido, NumeralRecibido, "
                "QraLocatorRecibido, LiteralRecibido, RsEnviado, NumeralEnviado, QraLocatorEnviado, "
                "LiteralEnviado FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? AND NumeroQso = ?"),
            db::RecordsetType::Snapshot, {Slot(1), Slot(2), mostrar});
    } catch (const db::DbError&) {
        return;
    }
    if (rs->eof()) return;
    const QDate fecha = rs->value(0).toDate();
    FechaQsoRep->setText(fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    HoraQsoRep->setText(rs->text(1));
    // Red marks a value equal to the current line's and cyan a different one, so the operator sees
    // at once whether band and mode coincide.
    const std::pair<QLineEdit*, C> colores[] = {{BandaRep, C::Banda}, {ModoRep, C::Modo}};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* caja = colores[i].first;
        const QString valor = rs->text(2 + i);
        caja->setText(valor);
        if (!valor.isEmpty())
            Fondo(caja,
                  valor == CajaActual(colores[i].second)->text() ? QColor(255, 0, 0) : QColor(0, 255, 255));
    }
    QString indicativo = rs->text(4);
    paises::UneIndicativoBarra(indicativo, rs->text(5));
    IndicativoRep->setText(indicativo);
    QLineEdit* const resto[] = {RsRecibidoRep, NumeralRecibidoRep, QraLocatorRecibidoRep, LiteralRecibidoRep,
                                RsEnviadoRep,  NumeralEnviadoRep,  QraLocatorEnviadoRep,  LiteralEnviadoRep};
    // Columns 6 to 13 of the SELECT match this array by position; reordering one without the other
    // puts values in the wrong boxes.
    for (int i = 0; i < 8; ++i) resto[i]->setText(rs->text(6 + i));
    PanelRepeticion->show();
    PanelDxcc->hide();
    MuestraFrameMenuActivo(false);
    ListaRepeticion->show();
    // The edition's recordset was not moved to read the QSO shown.
    if (QsosConcurso && volver != NumeroQsoActualConcurso()) {
        try {
            QsosConcurso->findFirst(QStringLiteral("NumeroQso = ?"), {volver});
        } catch (const db::DbError&) {
        }
    }
}

void FLogConcurso::CierraPanelRepeticion() {
    // With the panel already closed nothing is touched, so a repeated call does not bring back the
    // DXCC panel or the menu frame.
    if (PanelRepeticion->isHidden()) return;
    PanelRepeticion->hide();
    PanelDxcc->show();
    MuestraFrameMenuActivo(true);
    ListaRepeticion->hide();
}

void FLogConcurso::ListaRepeticionClick() {
    // A click on the list picks nothing; it sends the operator back to the first reception box of
    // the line.
    CajaActual(CadaCqActivo ? C::ZonaRecibida : C::RsRecibido)->setFocus(Qt::OtherFocusReason);
}

void FLogConcurso::DuplicadoGotFocus(int linea) {
    Fondo(Caja(C::Duplicado, linea), QColor(0, 255, 255));
}

// Typed keys are upper-cased by the line's key handling; only Enter is taken here.
void FLogConcurso::DuplicadoKeyPress(int linea, qint16& tecla) {
    if (tecla != 13) return;
    // Zeroing the key tells the caller that Enter has been consumed.
    tecla = 0;
    CierraPanelRepeticion();
    Caja(EstadoConcurso == QLatin1String("MODIFICAR") ? C::FechaQso : C::HoraQso, linea)
        ->setFocus(Qt::OtherFocusReason);
}

void FLogConcurso::DuplicadoLostFocus(int linea) {
    QLineEdit* caja = Caja(C::Duplicado, linea);
    // The text is rewritten only when there are spaces to remove, which avoids needless change
    // signals.
    if (caja->text() != caja->text().trimmed()) caja->setText(caja->text().trimmed());
    Fondo(caja, QColor(255, 255, 255));
}

}  // namespace bv::concursos
