/*
 * Rewrites the callsign, time, band, mode and province texts of a dBase log record through their
 * reference parameters. Band and mode texts that no fixed rule settles are searched for among the
 * answers in Equivalencias(); if none matches, the question callback runs and the search is
 * repeated. The position found then indexes the label list built by LeeEtiquetasBanda, so answers
 * and labels must keep the same order. The routines here only read the answers; storing them is
 * left to the callback.
 */
#include "importers/NormalizacionDbase.h"

#include "platform/db/Database.h"

namespace bv::importadores {

void AdaptaIndicativo(QString& indicativo, QString& barra) {
    barra.clear();
    // Stored as the QSO windows store it, so "/p" is the portable mark.
    indicativo = indicativo.toUpper();
    // Only the piece between the first and second slash is weighed against the base:
    // "QA1BCD/P/QRP" gives "QA1BCD" and "/P", and the rest is dropped.
    const qsizetype primera = indicativo.indexOf(QLatin1Char('/'));
    if (primera < 0) return;
    const QString base = indicativo.left(primera);
    const qsizetype segunda = indicativo.indexOf(QLatin1Char('/'), primera + 1);
    QString otra = segunda < 0 ? indicativo.mid(primera + 1) : indicativo.mid(primera + 1, segunda - primera - 1);
    // A slash with nothing after it counts as portable, so "QA1BCD/" gives "QA1BCD" and "/P".
    if (otra.isEmpty()) otra = QStringLiteral("P");
    bool numero = false;
    // Only the success flag is wanted. "QA1BCD/7" becomes "QA1BCD" with "/P", so the digit itself
    // is not kept.
    otra.toDouble(&numero);
    if (otra == u"P" || otra == u"M" || otra == u"MM" || otra == u"MA" || otra == u"QRP") {
        indicativo = base;
        barra = QLatin1Char('/') + otra;
    } else if (numero) {
        indicativo = base;
        barra = QStringLiteral("/P");
    } else if (base.size() > otra.size()) {
        indicativo = base;
        barra = otra + QLatin1Char('/');
    } else {
        // The longer piece is the callsign, and on equal lengths the second one is. "EA8/QA1BCD"
        // compares 3 with 6 and gives "QA1BCD" and "EA8/".
        indicativo = otra;
        barra = base + QLatin1Char('/');
    }
}

void NormalizaHoraDbase(QString& hora) {
    const QString t = hora.trimmed();
    if (t.isEmpty()) {
        hora = QStringLiteral("00:00");
        return;
    }
    QString horas, minutos;
    qsizetype i = 0;
    // Counts the leading digits first, because exactly three of them change where the hours end;
    // any other count goes through the general scan below.
    qsizetype digitos = 0;
    while (digitos < t.size() && t.at(digitos).isDigit()) ++digitos;
    if (digitos == 3) {
        // One digit of hours: "930" is half past nine.
        horas = t.left(1);
        minutos = t.mid(1, 2);
    } else {
        while (i < t.size() && horas.size() < 2 && t.at(i).isDigit()) horas += t.at(i++);
        // For "9:05" this steps over the colon. It may move i past the end (a lone "9"), which the
        // bounds tests of the next two loops absorb.
        if (horas.size() < 2) ++i;  // the character that stopped the hours
        while (i < t.size() && !t.at(i).isDigit()) ++i;
        while (i < t.size() && t.at(i).isDigit()) minutos += t.at(i++);
    }
    horas.truncate(2);
    // Drops seconds that run on from the minutes: "123045" collects "3045" here and ends as
    // "12:30".
    minutos.truncate(2);
    if (horas.size() < 2) horas = horas.isEmpty() ? QStringLiteral("00") : QLatin1Char('0') + horas;
    if (minutos.size() < 2) minutos = minutos.isEmpty() ? QStringLiteral("00") : QLatin1Char('0') + minutos;
    hora = horas + QLatin1Char(':') + minutos;
}

EquivalenciasDbase& Equivalencias() {
    // Built on the first call and shared by the band and mode routines, so an answer given for one
    // record also serves the later ones.
    static EquivalenciasDbase e;
    return e;
}

EtiquetasDbase LeeEtiquetasBanda(const QString& baseLibro) {
    EtiquetasDbase e;
    auto base = db::Database::open(baseLibro, db::Database::Mode::ReadOnly);
    auto fila = base->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Snapshot);
    // An absent row or a missing column yields an empty text instead of shortening the list, so
    // the lists keep their 20 and 33 entries and the positions do not shift.
    const auto campo = [&](int i) {
        return fila->eof() || i >= fila->fieldCount() ? QString() : fila->value(i).toString();
    };
    // The order of these loops fixes the positions: band 14 is field 74, mode 12 is field 30 and
    // mode 18 is field 44. Reordering them would attach stored answers to other labels.
    for (int i = 0; i <= 13; ++i) e.bandas << campo(i);
    for (int i = 74; i <= 79; ++i) e.bandas << campo(i);
    for (int i = 14; i <= 25; ++i) e.modos << campo(i);
    for (int i = 30; i <= 35; ++i) e.modos << campo(i);
    for (int i = 44; i <= 58; ++i) e.modos << campo(i);
    return e;
}

namespace {

// 20 m and 17 m in MHz or kHz, which the two-character rule below would
// take for 144 and 1.8.
QString BandaHfPorFrecuencia(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double f = t.toDouble(&ok);
    if (!ok) return {};
    // From 1000 up the number is taken as kHz: 14200 becomes 14.2 and gives "14". 1840 becomes
    // 1.84, fits neither range and is left to the caller's prefix rule.
    if (f >= 1000) f /= 1000;
    if (f >= 14.0 && f <= 14.35) return QStringLiteral("14");
    if (f >= 18.068 && f <= 18.168) return QStringLiteral("18");
    return {};
}

int Posicion(const QString* respuestas, int cuenta, const QString& texto) {
    // Empty slots are unanswered positions and are skipped. If two slots hold the same text, the
    // lower position wins.
    for (int k = 0; k < cuenta; ++k)
        if (!respuestas[k].isEmpty() && respuestas[k] == texto) return k;
    return -1;
}

}  // namespace

void NormalizaBandaDbase(QString& banda, const QStringList& etiquetas, const PreguntaNormalizacion& pregunta) {
    if (banda.isEmpty()) return;
    if (banda == u"29") {
        banda = QStringLiteral("28");
        return;
    }
    if (banda.startsWith(u"1.8")) {
        banda = QStringLiteral("1.8");
        return;
    }
    if (banda.startsWith(u"3.")) {
        banda = QStringLiteral("3.5");
        return;
    }
    // The upper-case copy serves the frequency and name rules only; banda keeps its own spelling,
    // which is what gets asked about and compared with the answers.
    QString u = banda.toUpper();
    if (u.size() > 3) {
        // Has to run before the prefix rule, which would turn "14200" into "144".
        const QString hf = BandaHfPorFrecuencia(u);
        if (!hf.isEmpty()) {
            banda = hf;
            return;
        }
        // Removes the first occurrence of each mark so that two leading digits can identify the
        // band: "432.2" becomes "4322", begins with "43" and gives "432".
        for (QChar c : {QLatin1Char('.'), QLatin1Char(','), QLatin1Char('\'')}) {
            const qsizetype p = u.indexOf(c);
            if (p >= 0) u.remove(p, 1);
        }
        const QString primeros = u.left(2);
        const char* resultado = nullptr;
        if (primeros == u"18") resultado = "1.8";
        else if (primeros == u"35") resultado = "3.5";
        else if (primeros == u"14") resultado = "144";
        else if (primeros == u"28" || primeros == u"29") resultado = "28";
        else if (primeros == u"43") resultado = "432";
        else if (primeros == u"12") resultado = "1296";
        if (resultado) {
            banda = QString::fromLatin1(resultado);
            return;
        }
    }
    static const char* const nombres[][2] = {{"160M", "1.8"}, {"80M", "3.5"}, {"40M", "7"},   {"20M", "14"},
                                             {"15M", "21"},   {"10M", "28"},  {"6M", "50"},   {"2M", "144"},
                                             {"70CM", "432"}, {"23CM", "1296"}};
    // The four-character names get this far because "16", "70" and "23" are not among the prefixes
    // tested above.
    for (const auto& n : nombres)
        if (u == QLatin1String(n[0])) {
            banda = QString::fromLatin1(n[1]);
            return;
        }
    auto& r = Equivalencias().EquivalenciasBanda;
    int k = Posicion(r, 20, banda);
    if (k < 0 && pregunta) {
        pregunta(banda);
        // The callback returns nothing, so searching again is how its answer is picked up. If it
        // stored none, k stays -1 and the text is left as it was.
        k = Posicion(r, 20, banda);
    }
    if (k >= 0 && k < etiquetas.size()) banda = etiquetas[k];
}

void NormalizaModoDbase(QString& modo, const QStringList& etiquetas, const PreguntaNormalizacion& pregunta) {
    if (modo.isEmpty()) return;
    const QString u = modo.toUpper();
    auto& r = Equivalencias().EquivalenciasModo;
    // Searches 33 of the array's 41 slots, as many as there are mode labels. Question and search
    // both use the upper-case text, so "ssb" and "SSB" share one answer.
    int k = Posicion(r, 33, u);
    if (k < 0 && pregunta) {
        pregunta(u);
        k = Posicion(r, 33, u);
    }
    if (k >= 0 && k < etiquetas.size()) modo = etiquetas[k];
}

const QStringList& CreaTablaMatriculas() {
    static const QStringList tabla = {
        QStringLiteral("AV-AVILA"),       QStringLiteral("BU-BURGOS"),      QStringLiteral("C-LA CORUÑA"),
        QStringLiteral("LE-LEON"),        QStringLiteral("LO-LOGROÑO"),     QStringLiteral("LU-LUGO"),
        QStringLiteral("O-OVIEDO"),       QStringLiteral("OU-OR-ORENSE"),   QStringLiteral("P-PALENCIA"),
        QStringLiteral("PO-PONTEVEDRA"),  QStringLiteral("S-SANTANDER"),    QStringLiteral("SA-SALAMANCA"),
        QStringLiteral("SG-SEGOVIA"),     QStringLiteral("SO-SORIA"),       QStringLiteral("VA-VALLADOLID"),
        QStringLiteral("ZA-ZAMORA"),      QStringLiteral("BI-VIZCAYA"),     QStringLiteral("HU-HUESCA"),
        QStringLiteral("NA-NAVARRA"),     QStringLiteral("SS-GUIPUZCOA"),   QStringLiteral("TE-TERUEL"),
        QStringLiteral("VI-ALAVA"),       QStringLiteral("Z-ZARAGOZA"),     QStringLiteral("B-BARCELONA"),
        QStringLiteral("GI-GE-GERONA"),   QStringLiteral("L-LERIDA"),       QStringLiteral("T-TARRAGONA"),
        QStringLiteral("BA-BADAJOZ"),     QStringLiteral("CC-CACERES"),     QStringLiteral("CR-CIUDAD REAL"),
        QStringLiteral("CU-CUENCA"),      QStringLiteral("GU-GUADALAJARA"), QStringLiteral("M-MADRID"),
        QStringLiteral("TO-TOLEDO"),      QStringLiteral("A-ALICANTE"),     QStringLiteral("AB-ALBACETE"),
        QStringLiteral("CS-CASTELLON"),   QStringLiteral("MU-MURCIA"),      QStringLiteral("V-VALENCIA"),
        QStringLiteral("IB-PM-BALEARES"), QStringLiteral("AL-ALMERIA"),     QStringLiteral("CA-CADIZ"),
        QStringLiteral("CO-CORDOBA"),     QStringLiteral("GR-GRANADA"),     QStringLiteral("H-HUELVA"),
        QStringLiteral("J-JAEN"),         QStringLiteral("MA-MALAGA"),      QStringLiteral("SE-SEVILLA"),
        QStringLiteral("GC-LAS PALMAS"),  QStringLiteral("TF-TENERIFE"),    QStringLiteral("CE-CEUTA"),
        QStringLiteral("ML-MELILLA")};
    return tabla;
}

bool AjustaMatriculaConProvincia(QString& provincia) {
    // The dash makes the whole code match: "A" finds "A-ALICANTE" and not "AV-AVILA". An empty
    // text becomes "-", which begins no entry, so the result is false.
    const QString clave = provincia + QLatin1Char('-');
    for (const QString& e : CreaTablaMatriculas()) {
        if (!e.startsWith(clave)) continue;
        const qsizetype primera = e.indexOf(QLatin1Char('-'));
        const qsizetype segunda = e.indexOf(QLatin1Char('-'), primera + 1);
        // The name starts after the second dash if there is one: "OU-OR-ORENSE" gives "ORENSE". A
        // province name containing a dash would therefore be cut.
        provincia = e.mid((segunda >= 0 ? segunda : primera) + 1);
        return true;
    }
    return false;
}

}  // namespace bv::importadores
