/*
 * Decides whether a QSO is due a QSL. VerificaEnvioQsl runs the tests in a fixed order: outright
 * refusals first, then the "S" mark that settles the matter, then the searches that can only turn
 * a yes into a no. The country and award databases are opened read-only when a test first needs
 * them and are kept for later QSOs.
 */
#include "qsl/ReglasEnvioQsl.h"

#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "stations/Socios.h"

namespace bv::qsl {

bool NoQuiereQsl(const QString& pideQsl) {
    // "N", "NE" and "NLQ" refuse a QSL; "NB" does not, because of the other letter, and neither
    // does "BN", where the N is not first.
    if (!pideQsl.startsWith(QLatin1Char('N'))) return false;
    for (qsizetype i = 1; i < pideQsl.size(); ++i) {
        const QChar c = pideQsl[i];
        if (c != QLatin1Char('E') && c != QLatin1Char('L') && c != QLatin1Char('Q')) return false;
    }
    return true;
}

ReglasEnvioQsl::ReglasEnvioQsl(const OpcionesEnvioQsl& opciones, db::Database& libro, const EntornoQsl& entorno)
    : opciones_(opciones), libro_(libro), entorno_(entorno) {}

ReglasEnvioQsl::~ReglasEnvioQsl() = default;

bool ReglasEnvioQsl::EsSocio(const QString& indicativo) const {
    if (indicativo.trimmed().isEmpty()) return false;
    // A check supplied by the environment replaces the association lookup, and gets the callsign
    // in capitals.
    if (entorno_.EsSocio) return entorno_.EsSocio(indicativo.toUpper());
    QString copia = indicativo;
    return estaciones::EsSocioAsociacion(copia);
}

// The manager first: when it is a member the worked station is not asked.
bool ReglasEnvioQsl::NingunoSocio(const QString& manager, const QString& indicativo) const {
    return !EsSocio(manager) && !EsSocio(indicativo);
}

db::Database& ReglasEnvioQsl::Paises() {
    if (!paises_) {
        paises_ = db::Database::open(files::resolve(entorno_.BasePaises), db::Database::Mode::ReadOnly);
        // The resolver works on the database just opened, so paises_ must stay open as long as
        // resolucion_ is used.
        resolucion_ = std::make_unique<paises::ResolucionEnBase>(*paises_);
    }
    return *paises_;
}

db::Database* ReglasEnvioQsl::Diplomas() {
    if (!diplomasAbiertos_) {
        // Set before opening, so that a failed open is not tried again for every QSO; later calls
        // then get null, as they do when no path is configured.
        diplomasAbiertos_ = true;
        if (!entorno_.BaseDiplomas.isEmpty())
            diplomas_ = db::Database::open(files::resolve(entorno_.BaseDiplomas), db::Database::Mode::ReadOnly);
    }
    return diplomas_.get();
}

bool ReglasEnvioQsl::EsPaisSinBureau(const QString& dxcc, const QString& manager) {
    // Called for its effect: it creates resolucion_, which is used below.
    Paises();
    QString clave = dxcc;
    if (!manager.trimmed().isEmpty()) {
        const auto r = resolucion_->Resuelve(manager, false);
        // With a manager the card goes to the manager's country, so the QSO's own dxcc is ignored.
        // If that country is not found the key is empty and the answer is false.
        clave = r.pais ? r.pais->Dxcc : QString();
    }
    if (clave.isEmpty()) return false;
    const auto pais = resolucion_->BuscaDxcc(clave);
    return pais && pais->PaisSinBureau;
}

bool ReglasEnvioQsl::VerificaEnvioQsl(const db::Recordset& qso, const QString& indicativo, const QString& banda,
                                      const QString& modo, const QString& pideQsl, const QString& dxcc,
                                      const QString& manager) {
    if (NoQuiereQsl(pideQsl)) return false;
    const bool espanol = dxcc.startsWith(QLatin1String("EA"));
    if (!opciones_.Fichero() && (pideQsl.contains(QLatin1Char('B')) || opciones_.ViaAsociacion)) {
        if (EsPaisSinBureau(dxcc, manager)) return false;
        if (espanol && NingunoSocio(manager, indicativo)) return false;
    }
    // The mark outranks the tests below, including the one for an earlier QSL on the same band,
    // but not the bureau tests above.
    if (pideQsl.contains(QLatin1Char('S'))) return true;
    if (opciones_.NoSociosQDure && opciones_.Tipo == 8 && espanol && NingunoSocio(manager, indicativo))
        return false;

    bool debida = true;
    const QString barra = qso.text(QStringLiteral("Barra"));
    if (opciones_.NoMismaBanda) {
        // Through the run's own connection: a QSO marked earlier in the run counts.
        QString sql = QStringLiteral(
            "SELECT COUNT(*) FROM LibroRidedir WHERE Indicativo = ? AND Banda = ? AND Modo = ? "
            "AND FechaEnvioQsl IS NOT NULL AND ");
        QVariantList valores{indicativo, banda, modo};
        // Null and an empty text both mean no portable part. A QSL sent to the portable callsign
        // does not count for the plain one, nor the other way round.
        if (barra.isEmpty()) {
            sql += QStringLiteral("(Barra IS NULL OR Barra = '')");
        } else {
            sql += QStringLiteral("Barra = ?");
            valores << barra;
        }
        if (libro_.scalar(sql, valores).toLongLong() > 0) debida = false;
    }

    if (!entorno_.Estaciones) return debida;
    const QVariant activacion = entorno_.Estaciones->scalar(
        QStringLiteral("SELECT NoEnviarQslActivacion FROM Estaciones WHERE Indicativo = ?"), {indicativo});
    // No row for this station: the answer so far stands.
    if (!activacion.isValid()) return debida;
    const QString literal = qso.text(QStringLiteral("LiteralRecibido"));
    const qsizetype guion = literal.indexOf(QLatin1Char('-'));
    if (!literal.isEmpty() && activacion.toBool() && guion >= 0) {
        db::Database* diplomas = Diplomas();
        if (diplomas && diplomas->hasTable(QStringLiteral("Diploma")) &&
            diplomas->hasField(QStringLiteral("Diploma"), QStringLiteral("ReferenciaTipo"))) {
            // The reference type is the text up to and including the first dash: "AB-123" has it
            // at position 2, so left(3) looks for "AB-". A match in Diploma means no QSL for this
            // contact.
            const QVariant n = diplomas->scalar(
                QStringLiteral("SELECT COUNT(*) FROM Diploma WHERE ReferenciaTipo = ?"), {literal.left(guion + 1)});
            if (n.toLongLong() > 0) debida = false;
        }
    }
    return debida;
}

}  // namespace bv::qsl
