/*
 * Answers questions about a contest from fixed tables that are built on first use and then shared
 * by reference. NumeralPorBanda is the exception: it adds names from the settings and so returns a
 * list of its own. CumplePatron is the wildcard match for names written with "*", which the other
 * contest rules here also call, while CabeceraLiteral compares the whole name exactly.
 */
#include "contest/linea/TablasLogConcurso.h"

#include <QRegularExpression>

#include "comun/Ajustes.h"

namespace bv::concursos {

// Turns the pattern into a regular expression. The pieces between the stars are escaped, so dots
// and brackets in contest names stand for themselves, and the whole is anchored: "SMR-*" takes
// "SMR-CW" but not "X SMR-CW".
bool CumplePatron(const QString& texto, const QString& patron) {
    QString expresion;
    for (const QString& parte : patron.split(u'*')) {
        if (!expresion.isNull()) expresion += QStringLiteral(".*");
        expresion += QRegularExpression::escape(parte);
    }
    // Without the option a star would stop at a line break.
    const QRegularExpression re(QRegularExpression::anchoredPattern(expresion),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(texto).hasMatch();
}

namespace TablasLogConcurso {

const QStringList& NumeralPorBandaFijos() {
    static const QStringList nombres = {
        QStringLiteral("PZK SUMMER V-U-SHF"),   QStringLiteral("COMBINADO DE MARZO"),
        QStringLiteral("NACIONAL DE V-U-SHF"),  QStringLiteral("MEDITERRANEO"),
        QStringLiteral("ATLANTICO"),            QStringLiteral("COSTA DEL SOL"),
        QStringLiteral("S.SADURNI CAPITAL DEL CAVA-SSB"), QStringLiteral("CNFM")};
    return nombres;
}

// Works on a copy of the fixed list, so the shared one never grows.
QStringList NumeralPorBanda() {
    QStringList nombres = NumeralPorBandaFijos();
    for (const char* clave : {comun::AjusteConcursoRegionalPorBanda, comun::AjusteConcursoMemorialPorBanda}) {
        const QString nombre = comun::Ajuste(QString::fromLatin1(clave), {});
        // An empty entry would match a contest with a blank name.
        if (!nombre.isEmpty()) nombres << nombre;
    }
    return nombres;
}

const QStringList& NumeralPorModo() {
    static const QStringList nombres = {QStringLiteral("SPDX-CONTEST")};
    return nombres;
}

// A contest without a row has no format here, so the reader of the table needs a default of its
// own.
const std::vector<FormatoPorNombre>& FormatosPorNombre() {
    static const std::vector<FormatoPorNombre> tabla = {
        {"IARU REGION 1 VHF", 4},
        {"PZK SUMMER V-U-SHF", 4},
        {"ALPE-ADRIA VHF", 4},
        {"IARU REGION 1 50 MHZ", 4},
        {"ARRECIFE HF F. DE SAN GINES", 0},
        {"EA-QRP CW", 0},
        {"EA-QRP SSB", 0},
        {"CONCURSO DIE", 1},
        {"VGE SPRINT", 1},
        {"NACIONAL DE FONIA", 1},
        {"NACIONAL DE RTTY", 1},
        {"COMARCAS CATALANAS", 5},
    };
    return tabla;
}

const std::vector<NombreValor>& CabecerasLiteral() {
    static const std::vector<NombreValor> tabla = {
        {"ANARTS-RTTY", "Zona-Hora"},
        {"DME (MUNICIPIOS ESPAÑOLES)", "DME"},
        {"EUHFC", "AÑO LIC."},
        {"SCC-RTTY", "AÑO LIC."},
        {"IARU-HF", "CONTROL"},
        {"CQ-VHF", "GRID"},
        {"RSGB-IOTA", "REFER."},
        {"EA-TTLOC HF", "Cuadrícula"},
    };
    return tabla;
}

// The first match wins, and a name without a row gets the general caption, so the result is never
// empty.
QString CabeceraLiteral(const QString& concurso) {
    for (const NombreValor& f : CabecerasLiteral())
        if (concurso == QString::fromUtf8(f.nombre)) return QString::fromUtf8(f.valor);
    return QStringLiteral("Siglas,Ref.");
}

const QStringList& ControlRecibidoNombres() {
    static const QStringList nombres = {
        QStringLiteral("CONCURSO ARAGON"), QStringLiteral("URS RTTY"),   QStringLiteral("EA-RTTY"),
        QStringLiteral("DMR (MUNICIPIOS ESPAÑOLES)"), QStringLiteral("VGE SPRINT"), QStringLiteral("CONCURSO DIE")};
    return nombres;
}

// Kept apart from the exact names because a star has meaning only through CumplePatron.
const QStringList& ControlRecibidoPatrones() {
    static const QStringList patrones = {QStringLiteral("SMR-*")};
    return patrones;
}

QString TituloBandaInicial(int boton) {
    static const char* const bandas[] = {"1.8", "3.5", "7",   "10",  "14",  "18",  "21",
                                         "24",  "28",  "50",  "144", "432", "1296"};
    // Buttons 0 to 12 have fixed captions, 13 gives "User1" and 14 "User2"; the bound and the 12
    // below must follow the length of the array.
    if (boton >= 0 && boton < 13) return QString::fromLatin1(bandas[boton]);
    return QStringLiteral("User%1").arg(boton - 12);
}

QString TituloModoInicial(int boton) {
    static const char* const modos[] = {"AM", "CW", "USB", "LSB", "SSB", "FM", "RTTY", "PACKET"};
    // The same scheme with eight modes: button 7 is PACKET and 8 gives "Modo1".
    if (boton >= 0 && boton < 8) return QString::fromLatin1(modos[boton]);
    return QStringLiteral("Modo%1").arg(boton - 7);
}

}  // namespace TablasLogConcurso

}  // namespace bv::concursos
