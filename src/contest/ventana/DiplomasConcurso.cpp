/*
 * Validates the award references typed on a QSO line and maintains the combo of references still
 * to be contacted. The contest name in slot 1 selects a row of the award tables, and that row
 * decides which list, messages and line box apply. PreparaDiplomasPrimeraActivacion loads the
 * window's list and the combo, ActualizaDiplomaPendiente rebuilds the combo from the logbook, and
 * the Comprueba functions accept or refuse a reference. Who is playing matters too: a sponsor's
 * sent literal is checked against the list without looking for repeats, a participant's received
 * literal also against the QSOs already logged.
 */
#include "contest/ventana/DiplomasConcurso.h"

#include <QComboBox>
#include <QRadioButton>
#include <optional>

#include "contest/linea/TablasLogConcurso.h"
#include "contest/salida/Trazas.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

namespace TablasDiplomas {

// The flag after the name tells DiplomaDe to treat it as a pattern; rows without it need the exact
// contest name. Order counts, as the first row that fits wins.
const std::vector<Diploma>& Diplomas() {
    static const std::vector<Diploma> tabla = {
        {"MELOCOTON DE CIEZA*", true, Referencias::Variedades, Otorgante::NombreOtorgante},
        {"DIPLOMA OlmaCB HF*", true, Referencias::Actividades, Otorgante::NombreOtorgante},
        {"DIPLOMA OlmaCB VHF*", true, Referencias::Letras, Otorgante::NombreOtorgante},
        {"DIPLOMA BARRIOS DE ALICANTE*", true, Referencias::Barrios, Otorgante::CategoriaActivadora},
        {"TROFEO PARQUES DE ALICANTE*", true, Referencias::Parques, Otorgante::NoDistingue},
        {"DIPLOMA CAMINO DE SANTIAGO", false, Referencias::Camino, Otorgante::NoDistingue},
        {"DIP. M. Y C. CAMPELLO(OTORGANTE)", false, Referencias::Comparsas, Otorgante::VentanaOtorgante},
        {"DIP M. Y C.CAMPELLO(CONCURSANTE)", false, Referencias::Comparsas, Otorgante::VentanaParticipante},
        {"DME (MUNICIPIOS ESPAÑOLES)", false, Referencias::Municipio, Otorgante::NoDistingue},
        {"WLOTA", false, Referencias::Wlota, Otorgante::NoDistingue},
    };
    return tabla;
}

// Null when the contest is no award. The pointer leads into the static table, so it stays valid
// and must not be deleted.
const Diploma* DiplomaDe(const QString& concurso) {
    for (const Diploma& d : Diplomas()) {
        const QString nombre = QString::fromUtf8(d.nombre);
        if (d.patron ? CumplePatron(concurso, nombre) : concurso == nombre) return &d;
    }
    return nullptr;
}

// The awards whose references fill the combo. The pattern is used when the window is first
// activated and the plain name when the combo is refreshed; the last two texts are the combo's
// title for the sponsor and for the participant.
const std::vector<DiplomaLista>& DiplomasLista() {
    static const std::vector<DiplomaLista> tabla = {
        {"MELOCOTON DE CIEZA*", "MELOCOTON DE CIEZA", Referencias::Variedades, "VARIEDADES",
         "Variedades Contactadas"},
        {"DIPLOMA OlmaCB HF*", "DIPLOMA OlmaCB HF", Referencias::Actividades, "Actividades",
         "Actividad NO Contactada"},
        {"DIPLOMA OlmaCB VHF*", "DIPLOMA OlmaCB VHF", Referencias::Letras, "Letras a CONCEDER",
         "Letra NO Contactada"},
    };
    return tabla;
}

// Mixed case is harmless here: CompruebaLista compares in upper case and CargaCombo shows the
// entries in upper case.
const QStringList& Variedades() {
    static const QStringList lista = {
        QStringLiteral("Alexandra"),    QStringLiteral("Alicia"),
        QStringLiteral("Ambra"),        QStringLiteral("Andross"),
        QStringLiteral("Baby Gold"),    QStringLiteral("Big top"),
        QStringLiteral("Big Embrujo"),  QStringLiteral("Candor"),
        QStringLiteral("Catherine"),    QStringLiteral("CHATOS O PARAGUAYOS"),
        QStringLiteral("EARLY BOMBA"),  QStringLiteral("EARLY MAY"),
        QStringLiteral("EGEA"),         QStringLiteral("EMBRUJO"),
        QStringLiteral("FLABELA"),      QStringLiteral("FLARIBA"),
        QStringLiteral("FLAT PRETTY"),  QStringLiteral("FUENTES"),
        QStringLiteral("GARCIMA"),      QStringLiteral("GARFICA"),
        QStringLiteral("GARMINATA"),    QStringLiteral("GAROFA"),
        QStringLiteral("GARTARIO"),     QStringLiteral("GARTELLA"),
        QStringLiteral("GARVAJA"),      QStringLiteral("LOURDES"),
        QStringLiteral("LUCIANA"),      QStringLiteral("MAYCREST"),
        QStringLiteral("MIRAFLORES"),   QStringLiteral("MOUNTAINGOLD"),
        QStringLiteral("ORFEA"),        QStringLiteral("PLAGOLD"),
        QStringLiteral("RED CANDEN"),   QStringLiteral("RICH LADY"),
        QStringLiteral("ROJO DE RITO"), QStringLiteral("ROMEA"),
        QStringLiteral("ROYAL GLORY"),  QStringLiteral("RUBICH RICH"),
        QStringLiteral("SAGITARIA"),    QStringLiteral("SPRING BELLE"),
        QStringLiteral("SPRING LADY"),  QStringLiteral("SUDANELL"),
        QStringLiteral("SUEEW CAP"),    QStringLiteral("SUGAR EMBRUJO"),
        QStringLiteral("TIRRENEA"),     QStringLiteral("TRANSVALIA"),
        QStringLiteral("UFO"),          QStringLiteral("VICTOR"),
        QStringLiteral("ZINCAL"),       QStringLiteral("ZISE MAY"),
        QStringLiteral("2011"),
    };
    return lista;
}

// A1 to A50, without zero padding, so "A01" is not an entry.
const QStringList& Actividades() {
    static const QStringList lista = [] {
        QStringList l;
        for (int i = 1; i <= 50; ++i) l << QStringLiteral("A%1").arg(i);
        return l;
    }();
    return lista;
}

// The letters of the phrase with their repeats, 29 in all. The repeats carry meaning: O is there
// five times, so it may be received five times. Removing duplicates would break both
// CompruebaLista and the pending combo.
const QStringList& Letras() {
    static const QStringList lista = [] {
        QStringList l;
        for (QChar c : QStringLiteral("TROFEO DECIMO ANIVERSARIO OLMACB"))
            if (c != u' ') l << QString(c);
        return l;
    }();
    return lista;
}

// The number is padded to two digits: the group NA with 6 gives NA-01 to NA-06. An entry such as
// "NA-1" is therefore not found.
const QStringList& ReferenciasCamino() {
    static const QStringList lista = [] {
        const std::pair<const char*, int> grupos[] = {{"NA", 6}, {"LO", 3}, {"BU", 4}, {"P", 2},
                                                      {"LE", 8}, {"LU", 2}, {"C", 4}};
        QStringList l;
        for (const auto& [grupo, n] : grupos)
            for (int i = 1; i <= n; ++i)
                l << QStringLiteral("%1-%2").arg(QLatin1String(grupo)).arg(i, 2, 10, QChar(u'0'));
        return l;
    }();
    return lista;
}

// M1 to M9, T1 to T9 and P1 to P8, unpadded; P9 does not exist.
const QStringList& ReferenciasParque() {
    static const QStringList lista = [] {
        const std::pair<char, int> grupos[] = {{'M', 9}, {'T', 9}, {'P', 8}};
        QStringList l;
        for (const auto& [grupo, n] : grupos)
            for (int i = 1; i <= n; ++i) l << QStringLiteral("%1%2").arg(QLatin1Char(grupo)).arg(i);
        return l;
    }();
    return lista;
}

// Falls back to the variety texts for any other kind, so callers should pass one of the three list
// kinds. The static objects make the returned reference lasting.
const MensajesLista& MensajesDe(Referencias referencias) {
    static const MensajesLista variedades{{"Variedad ya CONTACTADA", "VARIEDAD REPETIDA", true},
                                          {"Variedad inválida", "ERROR EN VARIDAD", true}};
    static const MensajesLista actividades{{"Actividad ya CONTACTADA", "ACTIVIDAD REPETIDA", true},
                                           {"Actividad inválida", "ERROR EN ACTIVIDAD", true}};
    static const MensajesLista letras{{"Letra ya CONTACTADA", "LETRA REPETIDA", true},
                                      {"Letra inválida", "ERROR EN LETRA", true}};
    switch (referencias) {
        case Referencias::Actividades:
            return actividades;
        case Referencias::Letras:
            return letras;
        default:
            return variedades;
    }
}

}  // namespace TablasDiplomas

namespace diplomas_concurso {

using namespace TablasDiplomas;
using C = ColumnaLinea;

void Muestra(FLogConcurso& v, const Mensaje& m) {
    ui::msgBox(QString::fromUtf8(m.texto), ui::Buttons::Ok, m.critico ? ui::Icon::Critical : ui::Icon::None,
               QString::fromUtf8(m.titulo), &v);
}

void Muestra(FLogConcurso& v, const char* texto, const char* titulo = "", bool critico = false) {
    Muestra(v, Mensaje{texto, titulo, critico});
}

// A box the window does not have reads as empty text.
QString TextoLinea(const FLogConcurso& v, C columna) {
    const QLineEdit* caja = v.CajaActual(columna);
    return caja ? caja->text() : QString();
}

// QSOs of the edition whose received literal is `literal` (the column
// compares as the engine does, without case), the modified QSO left out.
// Nothing when the logbook cannot be read: the caller refuses.
std::optional<qint64> CuentaRecibidos(FLogConcurso& v, const QString& literal, qint32 excluido = 0) {
    const auto libro = v.BaseLibroAbierta();
    // With no open logbook the count is 0 and the check goes on; nullopt is kept for a query that
    // failed, after the user has been told.
    if (!libro) return 0;
    QString sql = QStringLiteral(
        "SELECT count(*) FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? AND LiteralRecibido = ?");
    QVariantList valores{v.Slot(1), v.Slot(2), literal};
    // 0 stands for no exclusion. A QSO being modified must be left out, or its own stored literal
    // would count as a repeat.
    if (excluido != 0) {
        sql += QStringLiteral(" AND NumeroQso <> ?");
        valores << excluido;
    }
    // Stored before the query runs, so the window has the statement even when it fails.
    if (QString* s = v.SentenciaSqlVentana()) *s = sql;
    try {
        return libro->scalar(sql, valores).toLongLong();
    } catch (const db::DbError& e) {
        qCWarning(bvConcursos) << "referencias del diploma:" << e.message();
        ui::msgBox(QStringLiteral("No se pueden leer los QSOs del concurso para comprobar la referencia:\n") +
                       e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
        return std::nullopt;
    }
}

// Empty or non-numeric text gives 0, which CuentaRecibidos takes as nothing to exclude.
qint32 NumeroQsoLinea(const FLogConcurso& v) {
    return TextoLinea(v, C::NumeroQso).trimmed().toInt();
}

// The QSO on the line while it is being modified; 0 otherwise.
qint32 QsoModificado(const FLogConcurso& v) {
    return v.EstadoConcurso == QLatin1String("MODIFICAR") ? NumeroQsoLinea(v) : 0;
}

// The window's array of an activity.
QStringList FLogConcurso::*Miembro(Referencias r) {
    switch (r) {
        case Referencias::Actividades:
            return &FLogConcurso::ActividadesDiplomaHf;
        case Referencias::Letras:
            return &FLogConcurso::LetrasDiplomaVhf;
        default:
            return &FLogConcurso::VariedadesMelocoton;
    }
}

// A reference to the window's own list, so Carga can assign through it.
QStringList& Lista(FLogConcurso& v, Referencias r) {
    return v.*Miembro(r);
}

const QStringList& ListaFija(Referencias r) {
    switch (r) {
        case Referencias::Actividades:
            return Actividades();
        case Referencias::Letras:
            return Letras();
        default:
            return Variedades();
    }
}

void CargaCombo(FLogConcurso& v, Referencias r) {
    QComboBox* combo = v.VariedadesNoContactadas;
    if (!combo) return;
    combo->clear();
    for (const QString& entrada : Lista(v, r)) combo->addItem(entrada.toUpper());
}

// Replaces the window's list before the combo is filled, since CargaCombo reads that list.
void Carga(FLogConcurso& v, Referencias r) {
    Lista(v, r) = ListaFija(r);
    CargaCombo(v, r);
}

// Starts again from the full list and takes out what the edition's QSOs have received, so a
// deleted or changed QSO puts its reference back. A sponsor, or a window without an open logbook,
// keeps the full list.
void MuestraPendientes(FLogConcurso& v, Referencias r) {
    CargaCombo(v, r);
    QComboBox* combo = v.VariedadesNoContactadas;
    if (!combo || EsOtorgante(v)) return;
    const auto libro = v.BaseLibroAbierta();
    if (!libro) return;
    const QString sql = QStringLiteral(
        "SELECT LiteralRecibido FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso");
    if (QString* s = v.SentenciaSqlVentana()) *s = sql;
    try {
        auto qsos = libro->openRecordset(sql, db::RecordsetType::Snapshot, {v.Slot(1), v.Slot(2)});
        for (; !qsos->eof(); qsos->moveNext()) {
            const QVariant recibido = qsos->value(QStringLiteral("LiteralRecibido"));
            if (recibido.isNull()) continue;
            // One QSO takes out one entry: with O five times in the combo, two QSOs that received
            // O leave three. The match is case-sensitive against upper-case entries.
            const int i = combo->findText(recibido.toString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0) combo->removeItem(i);
        }
    } catch (const db::DbError& e) {
        qCWarning(bvConcursos) << "referencias pendientes:" << e.message();
        // The combo keeps the entries not yet taken out, and the completion message is skipped
        // because the reading did not finish.
        return;
    }
    if (combo->count() == 0) Muestra(v, "DIPLOMA COMPLETADO");
}

// The variety, activity and letter checks.
bool CompruebaLista(FLogConcurso& v, Referencias r, const QString& referencia, qint32 excluido) {
    // Repeats are looked for before validity, and for participants only. An unreadable logbook
    // refuses the reference.
    const MensajesLista& m = MensajesDe(r);
    // The fixed list steps in when the window's list has not been loaded.
    const QStringList& lista = Lista(v, r).isEmpty() ? ListaFija(r) : Lista(v, r);
    if (!EsOtorgante(v)) {
        // Counts the text of the received box, not `referencia`; CompruebaDiplomaAlGrabar passes
        // that same text for a participant.
        const auto recibidos = CuentaRecibidos(v, TextoLinea(v, C::LiteralRecibido), excluido);
        if (!recibidos) return false;
        // A letter may be received as often as the phrase holds it: with five O's the sixth QSO is
        // refused. A variety or activity counts once.
        const qint64 veces = r == Referencias::Letras ? lista.count(referencia.toUpper()) : 1;
        // A letter outside the phrase has `veces` 0. The first condition lets it through to the
        // invalid message below when no QSO holds it, instead of calling it repeated.
        if (*recibidos > 0 && *recibidos >= veces) {
            Muestra(v, m.repetida);
            return false;
        }
    }
    const QString buscada = referencia.toUpper();
    for (const QString& entrada : lista)
        if (entrada.toUpper() == buscada) return true;
    Muestra(v, m.invalida);
    return false;
}

}  // namespace diplomas_concurso

using namespace diplomas_concurso;

// Decided by the contest name in slot 1 alone, not by the station's callsign.
bool EsOtorgante(const FLogConcurso& v) {
    return CumplePatron(v.Slot(1), QString::fromLatin1(kPatronOtorgante));
}

// Takes a capital B and a number from 1 to 33: "B12" passes, while "b12", "B", "B0" and "B34" are
// refused, each with the message of the step that failed.
bool CompruebaReferenciaBarrio(FLogConcurso& v, const QString& referencia) {
    if (!referencia.startsWith(u'B') || referencia.size() < 2) {
        Muestra(
            v,
            "Falta el prefijo del BARRIO o es incorrecto, debe empezar por B seguida del número de BARRIO");
        return false;
    }
    bool numero = false;
    // Spaces around the number are dropped, so "B 7" reads as 7.
    const double valor = referencia.mid(1).trimmed().toDouble(&numero);
    if (!numero) {
        Muestra(v, "El NÚMERO de BARRIO no es correcto");
        return false;
    }
    if (valor < 1 || valor > 33) {
        Muestra(v, "El NÚMERO de BARRIO debe ser desde 1 a 33");
        return false;
    }
    return true;
}

// The repeat check comes first, so a park already logged is reported as repeated and the list is
// consulted only for a new one. The list match is exact, so "p1" is refused.
bool CompruebaReferenciaParque(FLogConcurso& v, const QString& referencia, qint32 qsoModificado) {
    const auto recibidos = CuentaRecibidos(v, referencia, qsoModificado);
    if (!recibidos) return false;
    if (*recibidos > 0) {
        Muestra(v, "Parque ya CONTACTADO", "PARQUE REPETIDO", true);
        return false;
    }
    if (ReferenciasParque().contains(referencia)) return true;
    Muestra(
        v,
        "Falta la referencia o no es correcta. Solo es necesario introducir el prefijo de la activación, por "
        "ejemplo: P1",
        "ERROR EN LA REFERENCIA", true);
    return false;
}

bool CompruebaReferenciaCamino(FLogConcurso& v, const QString& referencia) {
    if (ReferenciasCamino().contains(referencia)) return true;
    Muestra(v, "Falta la referencia o no es correcta", "ERROR EN LA REFERENCIA", true);
    return false;
}

// Other prefixes pass. For CT the literal must be CT plus the third character of the callsign:
// CT1ABC requires "CT1".
bool CompruebaDistritoPortugal(const QString& literal, const QString& prefijo, const QString& indicativo) {
    if (prefijo != QLatin1String("CT")) return true;
    return literal == QLatin1String("CT") + indicativo.mid(2, 1);
}

void PreparaDiplomasPrimeraActivacion(FLogConcurso& v) {
    const QString nombre = v.Slot(1);
    for (const DiplomaLista& d : DiplomasLista()) {
        if (!CumplePatron(nombre, QString::fromUtf8(d.patron))) continue;
        if (QRadioButton* f = v.Formato(0)) f->setChecked(true);
        // Must come before MuestraPendientes, which refills the combo from the list loaded here.
        Carga(v, d.referencias);
        MuestraPendientes(v, d.referencias);
        if (v.VariedadesNoContactadas) v.VariedadesNoContactadas->show();
        if (QLabel* l = v.Label38(17)) {
            l->setText(QString::fromUtf8(EsOtorgante(v) ? d.tituloOtorgante : d.tituloParticipante));
            l->show();
        }
    }
}

// Rebuilds the combo without reloading the window's list, so PreparaDiplomasPrimeraActivacion must
// have run before. The name is compared exactly here.
void ActualizaDiplomaPendiente(FLogConcurso& v) {
    const QString nombre = v.Slot(1);
    for (const DiplomaLista& d : DiplomasLista())
        if (nombre == QString::fromUtf8(d.nombre)) MuestraPendientes(v, d.referencias);
}

// Checks the text of the given box for the road, park and neighbourhood awards. The list awards
// pass here and are checked by CompruebaDiplomaAlGrabar; a contest that is no award passes too.
bool CompruebaReferenciaLiteral(FLogConcurso& v, ColumnaLinea caja) {
    const Diploma* d = DiplomaDe(v.Slot(1));
    if (!d) return true;
    const QString texto = TextoLinea(v, caja);
    switch (d->referencias) {
        case Referencias::Camino:
            return CompruebaReferenciaCamino(v, texto);
        case Referencias::Parques:
            // The park check finds the QSO to leave out from the window's state, not from a
            // parameter.
            return CompruebaReferenciaParque(v, texto, QsoModificado(v));
        case Referencias::Barrios:
            return CompruebaReferenciaBarrio(v, texto);
        default:
            return true;
    }
}

bool CompruebaDiplomaAlGrabar(FLogConcurso& v, bool modificacion) {
    const Diploma* d = DiplomaDe(v.Slot(1));
    if (!d) return true;
    const bool lista = d->referencias == Referencias::Variedades ||
                       d->referencias == Referencias::Actividades || d->referencias == Referencias::Letras;
    // The neighbourhood award is checked when a QSO is added only.
    if (!lista && (d->referencias != Referencias::Barrios || modificacion)) return true;
    // Tells whether the own station gives the reference. The neighbourhood award decides it by the
    // category in slot 49, the list awards by the contest name.
    const bool envia = d->otorgante == Otorgante::CategoriaActivadora
                           ? CumplePatron(v.Slot(49), QString::fromLatin1(kPatronActivadora))
                           : EsOtorgante(v);
    // Whoever gives the reference has it in the sent box; the others have it in the received one.
    const C columna = envia ? C::LiteralEnviado : C::LiteralRecibido;
    const QString texto = TextoLinea(v, columna);
    const qint32 excluido = modificacion ? NumeroQsoLinea(v) : 0;
    bool aceptada = true;
    switch (d->referencias) {
        case Referencias::Variedades:
        case Referencias::Actividades:
        case Referencias::Letras:
            aceptada = CompruebaLista(v, d->referencias, texto, excluido);
            break;
        // Only the neighbourhood award gets here, as the other non-list awards have already
        // returned.
        default:
            aceptada = CompruebaReferenciaBarrio(v, texto);
            break;
    }
    // Puts the cursor back in the refused box, so the user can correct it.
    if (!aceptada)
        if (QLineEdit* c = v.CajaActual(columna)) c->setFocus();
    return aceptada;
}

}  // namespace bv::concursos
