#include "countries/ParchesPaises.h"

#include <QSet>
#include <QVariant>
#include <QVector>
#include <cstring>
#include <stdexcept>

#include "countries/Indicativo.h"
#include "countries/MarcasEstado.h"
#include "countries/ResolucionComun.h"
#include "platform/db/Database.h"
#include "schema/Pasos.h"

namespace bv::paises {

namespace {

#include "ReferenciaDxcc.inc"

using db::Database;
using schema::BaseDeUnPaso;
using schema::EnUnaTransaccion;

QString T(const char* texto) {
    return QString::fromUtf8(texto);
}

bool Existe(Database& base, const QString& clave) {
    return !base.scalar(QStringLiteral("SELECT 1 FROM Dxcc WHERE Dxcc = ?"), {clave}).isNull();
}

bool HayPrefijo(Database& base, const QString& prefijo) {
    return !base.scalar(QStringLiteral("SELECT 1 FROM Prefijos WHERE Prefijo = ?"), {prefijo}).isNull();
}

struct Fila {
    QString clave, pais, latitud, longitud, waz, itu, continente;
    QVariant numero;  // Null: none written
};

// The file's values of `ref` under `clave` and `pais`.
Fila DeReferencia(const QString& clave, const QString& pais, const char* ref, bool conNumero = true) {
    const EntidadReferencia& e = EntidadDeReferencia(ref);
    return {clave,      pais,       T(e.latitud), T(e.longitud), T(e.waz), T(e.itu), T(e.continente),
            conNumero ? QVariant(e.numero) : QVariant()};
}

void Anade(Database& base, const Fila& f) {
    base.executeRows(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Latitud, Longitud, Waz, Itu, Continente, "
                                    "NumeroDxcc) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {f.clave, f.pais, f.latitud, f.longitud, f.waz, f.itu, f.continente, f.numero});
}

void Reescribe(Database& base, const Fila& f) {
    base.executeRows(QStringLiteral("UPDATE Dxcc SET Pais = ?, Latitud = ?, Longitud = ?, Waz = ?, Itu = ?, "
                                    "Continente = ?, NumeroDxcc = ? WHERE Dxcc = ?"),
                     {f.pais, f.latitud, f.longitud, f.waz, f.itu, f.continente, f.numero, f.clave});
}

// A prefix row added over an existing one of the same text takes the new key.
void PonPrefijo(Database& base, const QString& prefijo, const QString& clave) {
    if (base.executeRows(QStringLiteral("UPDATE Prefijos SET Dxcc = ? WHERE Prefijo = ?"), {clave, prefijo}) == 0)
        base.executeRows(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"), {prefijo, clave});
}

void BorraPrefijo(Database& base, const QString& prefijo) {
    base.executeRows(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo = ?"), {prefijo});
}

// The entity keeps only the prefix row of its key (and `otros`), and no other
// entity claims that prefix.
void ReemplazaPrefijo(Database& base, const QString& clave, const QStringList& otros = {}) {
    base.executeRows(QStringLiteral("DELETE FROM Prefijos WHERE Dxcc = ?"), {clave});
    BorraPrefijo(base, clave);
    base.executeRows(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"), {clave, clave});
    for (const QString& p : otros) PonPrefijo(base, p, clave);
}

template <typename F>
void EnLaBase(const QString& nombre, F&& cambio) {
    BaseDeUnPaso base(nombre, false);
    EnUnaTransaccion(*base, [&] { cambio(*base); });
}

QString Entero(const QString& indicativo) {
    return QString(detalle::kMarcaEntero) + indicativo;
}

// --- reassignment ---

struct Movidos {
    QStringList indicativos;  // as worked, each once
    bool hay = false;
};

Movidos QsosAntiguos(Database& libro, const QString& clave, int largoPrefijo) {
    Movidos m;
    QSet<QString> vistos;
    auto rs = libro.openRecordset(
        QStringLiteral("SELECT Indicativo, Barra FROM LibroRidedir WHERE Dxcc = ? AND FechaQso < ?"),
        db::RecordsetType::Snapshot, {clave, kCambioAntillas});
    for (; !rs->eof(); rs->moveNext()) {
        m.hay = true;
        QString indicativo = rs->value(0).isNull() ? QString() : rs->value(0).toString();
        const QVariant barra = rs->value(1);
        if (!barra.isNull() && !barra.toString().isEmpty()) UneIndicativoBarra(indicativo, barra.toString());
        // Without a callsign, or one the prefix field cannot hold, only the
        // QSO moves.
        if (indicativo.isEmpty() || Entero(indicativo).size() > largoPrefijo) continue;
        if (!vistos.contains(indicativo)) {
            vistos.insert(indicativo);
            m.indicativos.append(indicativo);
        }
    }
    return m;
}

// The callsigns' rows for `nueva`: added where there is none, and with
// `sobrescribe` the first one set to `nueva`. Returns whether it wrote.
void PonIndicativos(Database& paises, const QStringList& indicativos, const QString& nueva, bool sobrescribe) {
    for (const QString& i : indicativos) {
        const QVariant fila = paises.scalar(
            QStringLiteral("SELECT rowid FROM Prefijos WHERE Prefijo = ? ORDER BY rowid LIMIT 1"), {Entero(i)});
        if (fila.isNull())
            paises.executeRows(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                               {Entero(i), nueva});
        else if (sobrescribe)
            paises.executeRows(QStringLiteral("UPDATE Prefijos SET Dxcc = ? WHERE rowid = ? AND Dxcc <> ?"),
                               {nueva, fila, nueva});
    }
}

// An older logbook without a country or date column has no QSO to move.
bool LibroConPaises(const Database& libro) {
    if (!libro.hasTable(QStringLiteral("LibroRidedir"))) return false;
    int hay = 0;
    for (const db::FieldDef& f : libro.tableDef(QStringLiteral("LibroRidedir")).fields)
        if (f.name.compare(QLatin1String("Dxcc"), Qt::CaseInsensitive) == 0 ||
            f.name.compare(QLatin1String("FechaQso"), Qt::CaseInsensitive) == 0)
            ++hay;
    return hay == 2;
}

QString AntesDelCambio() {
    return QStringLiteral("FechaQso < '%1T00:00:00'").arg(kCambioAntillas.toString(Qt::ISODate));
}

QString ConLetraA(bool conLetras) {
    return conLetras ? QStringLiteral("instr(PideQsl, 'A') > 0 OR instr(QSLViaRecibida, 'A') > 0")
                     : QStringLiteral("0");
}

// What the PJ2 step's look asks the logbook: the QSOs of the keys that the
// change moves, before it, and (`conLetras`) a QSL letter "A" in either code
// field. The date is written in, as the layer binds it: only then can the
// engine tell that the look asks no row the index below does not hold.
QString Pendientes(bool conLetras) {
    return QStringLiteral("(%1 AND (Dxcc = 'PJ2' OR Dxcc = 'PJ7' OR Dxcc = 'PJ7-M')) OR %2")
        .arg(AntesDelCambio(), ConLetraA(conLetras));
}

// The logbook's index of the rows the look finds, and only those: on a
// patched logbook it is empty, so the look reads nothing, while a QSO
// written pays one test of its fields. Holding the four fields, it answers
// the look alone on one that is not patched yet.
const QString kIndicePendientes = QStringLiteral("LibroRidedir.PendientesParches");

int LargoPrefijo(Database& paises) {
    return schema::TamanoCampo(paises, QStringLiteral("Prefijos"), QStringLiteral("Prefijo"));
}

// Moves the QSOs of `de` before the change to `a`; the prefix rows are
// committed first, so a QSO never names an entity its callsign's row
// contradicts for long: the next run completes a cut between the two.
bool Reasigna(Database& libro, Database& paises, const QString& de, const QString& a, bool sobrescribe) {
    const Movidos m = QsosAntiguos(libro, de, LargoPrefijo(paises));
    if (!m.hay) return false;
    EnUnaTransaccion(paises, [&] { PonIndicativos(paises, m.indicativos, a, sobrescribe); });
    EnUnaTransaccion(libro, [&] {
        libro.executeRows(QStringLiteral("UPDATE LibroRidedir SET Dxcc = ? WHERE Dxcc = ? AND FechaQso < ?"),
                          {a, de, kCambioAntillas});
    });
    return true;
}

}  // namespace

std::span<const FilaListaAdif> ListaDxccAdif() {
    return kListaDxccAdif;
}

const EntidadReferencia& EntidadDeReferencia(const char* clave) {
    for (const EntidadReferencia& e : kEntidadesReferencia)
        if (std::strcmp(e.clave, clave) == 0) return e;
    throw std::out_of_range(clave);
}

// --- new entities ---

bool FaltaNumeroDxccAdif(const QString& basePaises) {
    // The fill is one commit: it either numbered rows or none. Later patches
    // may leave single entities without a number, which is no missing fill.
    BaseDeUnPaso base(basePaises, true);
    return !base->scalar(QStringLiteral("SELECT 1 FROM Dxcc LIMIT 1")).isNull() &&
           base->scalar(QStringLiteral("SELECT 1 FROM Dxcc WHERE NumeroDxcc IS NOT NULL LIMIT 1")).isNull();
}

void RellenaNumeroDxccAdif(const QString& basePaises) {
    EnLaBase(basePaises, [](Database& base) {
        for (const FilaListaAdif& f : ListaDxccAdif())
            base.executeRows(QStringLiteral("UPDATE Dxcc SET NumeroDxcc = ? WHERE Dxcc = ?"),
                             {f.numero, T(f.clave)});
    });
}

void AnadeEntidadesDxcc(const QString& basePaises) {
    BaseDeUnPaso abierta(basePaises, false);
    Database& base = *abierta;
    // Nothing opened for writing while every key is there.
    const bool faltan = !Existe(base, QStringLiteral("Z6")) || !Existe(base, QStringLiteral("4W")) ||
                        !Existe(base, QStringLiteral("E7")) || !Existe(base, QStringLiteral("Z8")) ||
                        !Existe(base, QStringLiteral("FS")) || !Existe(base, QStringLiteral("FJ"));
    if (!faltan) return;
    EnUnaTransaccion(base, [&] {
        const std::pair<const char*, const char*> nuevas[] = {
            {"Z6", "KOSOVO"}, {"4W", "TIMOR EAST"}, {"E7", "BOSNIA-HERZEGOVINA"}, {"Z8", "SUDAN DEL SUR"}};
        for (const auto& [clave, pais] : nuevas) {
            if (Existe(base, T(clave))) continue;
            Anade(base, DeReferencia(T(clave), T(pais), clave));
            ReemplazaPrefijo(base, T(clave));
        }
        if (!Existe(base, QStringLiteral("FS"))) {
            const QVariant numero = EntidadDeReferencia("FS").numero;
            if (Existe(base, QStringLiteral("FJ")))
                base.executeRows(QStringLiteral("UPDATE Dxcc SET Dxcc = 'FS', NumeroDxcc = ? WHERE Dxcc = 'FJ'"),
                                 {numero});
            else
                Anade(base, DeReferencia(QStringLiteral("FS"), T(kNombreFS), "FS"));
            ReemplazaPrefijo(base, QStringLiteral("FS"));
        }
        if (!Existe(base, QStringLiteral("FJ"))) {
            Anade(base, DeReferencia(QStringLiteral("FJ"), QStringLiteral("St. Barthelemy"), "FJ"));
            QStringList indicativos;
            for (const char* i : kIndicativosFJ) indicativos.append(Entero(T(i)));
            ReemplazaPrefijo(base, QStringLiteral("FJ"), indicativos);
        }
    });
}

void AnadeEntidadCb27(const QString& basePaises) {
    BaseDeUnPaso abierta(basePaises, false);
    Database& base = *abierta;
    if (Existe(base, QStringLiteral("30"))) return;
    EnUnaTransaccion(base, [&] {
        Anade(base, {QStringLiteral("30"), QStringLiteral("España-27Mhz"), QStringLiteral("40,77"),
                     QStringLiteral("-3,7"), QStringLiteral("14"), QStringLiteral("37"), QStringLiteral("EU"),
                     QVariant()});
        PonPrefijo(base, QStringLiteral("30"), QStringLiteral("30"));
    });
}

// --- the Antilles change ---

CambioAntillas::CambioAntillas(QString basePaises, QString baseLibro)
    : paises_(std::move(basePaises)), libro_(std::move(baseLibro)) {}

template <typename F>
void CambioAntillas::Paso(F&& f) {
    if (fallido_) return;
    try {
        f();
    } catch (...) {
        fallido_ = true;
        throw;
    }
}

// The marks of the group's entities as a full rebuild leaves them.
void CambioAntillas::RevisaMarcas() {
    cambiado_ = true;
    BaseDeUnPaso libro(libro_, false);
    if (!LibroConPaises(*libro)) return;
    BaseDeUnPaso paises(paises_, false);
    const BandasLibro bandas = LeeBandasLibro(*libro);
    struct Qso {
        QString clave, banda, modo;
        bool confirmado;
    };
    QVector<Qso> qsos;
    const QStringList claves{QStringLiteral("PJ2"), QStringLiteral("PJ7"), QStringLiteral("PJ8"),
                             QStringLiteral("PJ2-A")};
    {
        auto rs = libro->openRecordset(
            QStringLiteral("SELECT Dxcc, Banda, Modo, FechaReciboQsl FROM LibroRidedir WHERE Dxcc IN (?, ?, ?, ?)"),
            db::RecordsetType::Snapshot, {claves[0], claves[1], claves[2], claves[3]});
        for (; !rs->eof(); rs->moveNext())
            qsos.append({rs->text(QStringLiteral("Dxcc")), rs->text(QStringLiteral("Banda")),
                         rs->text(QStringLiteral("Modo")), !rs->value(3).isNull()});
    }
    EnUnaTransaccion(*paises, [&] {
        for (const QString& c : claves) BorraEstadoPaisTrabajado(*paises, c);
        for (const Qso& q : qsos)
            MarcaEstadoPais(*paises, q.clave, bandas, q.confirmado ? QStringLiteral("C") : QStringLiteral("T"),
                            q.banda, q.modo);
    });
}

void CambioAntillas::AplicaCambiosAntillasHolandesas() {
    Paso([&] {
        {
            BaseDeUnPaso abierta(paises_, false);
            Database& base = *abierta;
            if (base.scalar(QStringLiteral("SELECT Pais FROM Dxcc WHERE Dxcc = '***'")).toString() ==
                QStringLiteral("Versión 2.0"))
                return;
            EnUnaTransaccion(base, [&] {
                if (Existe(base, QStringLiteral("***")))
                    base.executeRows(QStringLiteral("UPDATE Dxcc SET Pais = 'Versión 2.0' WHERE Dxcc = '***'"));
                else
                    base.executeRows(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais) VALUES ('***', 'Versión 2.0')"));
                const Fila pj2 = DeReferencia(QStringLiteral("PJ2"), QStringLiteral("CURAÇAO"), "PJ2");
                if (Existe(base, pj2.clave))
                    Reescribe(base, pj2);
                else
                    Anade(base, pj2);
                ReemplazaPrefijo(base, pj2.clave);
                const std::pair<const char*, const char*> nuevas[] = {
                    {"PJ4", "BONAIRE"}, {"PJ5", "ST. EUSTATIUS"}, {"PJ6", "SABA"}, {"PJ7", "ST. MAARTEN"}};
                for (const auto& [clave, pais] : nuevas) {
                    if (Existe(base, T(clave))) continue;
                    Anade(base, DeReferencia(T(clave), T(pais), clave));
                    ReemplazaPrefijo(base, T(clave));
                }
                base.executeRows(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc = 'PJ8'"));
                base.executeRows(QStringLiteral("DELETE FROM Prefijos WHERE Dxcc = 'PJ8'"));
                if (base.hasTable(QStringLiteral("Regiones")))
                    base.executeRows(QStringLiteral("DELETE FROM Regiones WHERE Dxcc LIKE 'PJ%'"));
            });
        }
        RevisaMarcas();
    });
}

void CambioAntillas::AnadeEntidadesAntillasAntiguas() {
    Paso([&] {
        BaseDeUnPaso abierta(paises_, false);
        Database& base = *abierta;
        if (Existe(base, QStringLiteral("PJ2-A"))) return;
        EnUnaTransaccion(base, [&] {
            Anade(base, {QStringLiteral("PJ2-A"), QStringLiteral("Antillas Holandesas"), QStringLiteral("11,536"),
                         QStringLiteral("-68,15"), QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("SA"),
                         QVariant()});
            for (const char* p : {"PJ2-A", "PJ0-A", "PJ1-A", "PJ3-A", "PJ4-A", "PJ9-A"})
                PonPrefijo(base, T(p), QStringLiteral("PJ2-A"));
            if (!Existe(base, QStringLiteral("PJ7"))) return;
            // A PJ7-M that is there already (the template's Sint Maarten)
            // gives way; its prefix rows go to the new PJ7 later.
            base.executeRows(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc = 'PJ7-M'"));
            base.executeRows(QStringLiteral("UPDATE Dxcc SET Dxcc = 'PJ7-M' WHERE Dxcc = 'PJ7'"));
            const QVariant primera = base.scalar(
                QStringLiteral("SELECT rowid FROM Prefijos WHERE Dxcc = 'PJ7' ORDER BY rowid LIMIT 1"));
            if (!primera.isNull()) {
                base.executeRows(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo = 'PJ7-M' AND rowid <> ?"),
                                 {primera});
                base.executeRows(
                    QStringLiteral("UPDATE Prefijos SET Prefijo = 'PJ7-M', Dxcc = 'PJ7-M' WHERE rowid = ?"),
                    {primera});
            }
            for (const char* p : {"PJ5-M", "PJ6-M", "PJ8-M"}) PonPrefijo(base, T(p), QStringLiteral("PJ7-M"));
        });
    });
}

void CambioAntillas::ReasignaQsosPJ2Antiguos() {
    Paso([&] {
        bool movidos = false;
        {
            BaseDeUnPaso libro(libro_, false);
            if (!LibroConPaises(*libro)) return;
            // One look over the logbook for the passes of both steps; on a
            // patched one it finds nothing and neither step reads it again.
            // It also looks for the QSL letter the later letter step changes,
            // which then need not read the logbook again while it is unchanged.
            QSet<QString> claves;
            const bool conLetras =
                libro->hasField(QStringLiteral("LibroRidedir"), QStringLiteral("PideQsl")) &&
                libro->hasField(QStringLiteral("LibroRidedir"), QStringLiteral("QSLViaRecibida"));
            const QString antiguo = AntesDelCambio() + QStringLiteral(" AND Dxcc = '%1'");
            const QStringList buscadas{QStringLiteral("PJ2"), QStringLiteral("PJ7"), QStringLiteral("PJ7-M")};
            QVariantList hay;
            const std::optional<quint32> cuenta = libro->readInSnapshot([&] {
                hay = libro->firstRow(
                    QStringLiteral("SELECT max(%1), max(%2), max(%3), max(%4) FROM LibroRidedir WHERE %5")
                        .arg(antiguo.arg(buscadas[0]), antiguo.arg(buscadas[1]), antiguo.arg(buscadas[2]),
                             ConLetraA(conLetras), Pendientes(conLetras)));
            });
            for (int k = 0; k < 3; ++k)
                if (k < hay.size() && hay[k].toLongLong() != 0) claves.insert(buscadas[k]);
            const bool letraA = hay.size() > 3 && hay[3].toLongLong() != 0;
            if (conLetras && !letraA) sinLetraA_ = cuenta;
            // Old "PJ7" QSOs become "PJ7-M" ones in this step.
            sinPJ7MAntiguos_ = !claves.contains(QStringLiteral("PJ7")) && !claves.contains(QStringLiteral("PJ7-M"));
            if (claves.isEmpty()) return;
            BaseDeUnPaso paises(paises_, false);
            if (claves.contains(QStringLiteral("PJ2")))
                movidos |= Reasigna(*libro, *paises, QStringLiteral("PJ2"), QStringLiteral("PJ2-A"), false);
            if (claves.contains(QStringLiteral("PJ7")))
                movidos |= Reasigna(*libro, *paises, QStringLiteral("PJ7"), QStringLiteral("PJ7-M"), false);
        }
        if (movidos) RevisaMarcas();
    });
}

void CambioAntillas::CorrigeEntidadPJ8() {
    Paso([&] {
        {
            BaseDeUnPaso abierta(paises_, false);
            Database& base = *abierta;
            if (Existe(base, QStringLiteral("PJ8"))) return;
            EnUnaTransaccion(base, [&] {
                Fila pj8 = DeReferencia(QStringLiteral("PJ8"), QStringLiteral("ST. Maarten y Saba"), "PJ7", false);
                pj8.continente = QStringLiteral("NA");
                Anade(base, pj8);
                for (const char* p : {"PJ5-M", "PJ6-M", "PJ8-M"}) BorraPrefijo(base, T(p));
                PonPrefijo(base, QStringLiteral("PJ8"), QStringLiteral("PJ8"));
            });
        }
        RevisaMarcas();
    });
}

void CambioAntillas::ReasignaQsosPJ7Antiguos() {
    Paso([&] {
        bool movidos = false;
        {
            BaseDeUnPaso libro(libro_, false);
            if (!LibroConPaises(*libro)) return;
            BaseDeUnPaso paises(paises_, false);
            if (!sinPJ7MAntiguos_)
                movidos = Reasigna(*libro, *paises, QStringLiteral("PJ7-M"), QStringLiteral("PJ8"), true);
            // The earlier QSOs of the old PJ8 stay with it; their callsigns'
            // rows say so, written only where they say otherwise, in the run
            // that changes the group (later runs leave the operator's rows).
            if (movidos || cambiado_) {
                const Movidos pj8 = QsosAntiguos(*libro, QStringLiteral("PJ8"), LargoPrefijo(*paises));
                EnUnaTransaccion(*paises,
                                 [&] { PonIndicativos(*paises, pj8.indicativos, QStringLiteral("PJ8"), true); });
            }
        }
        if (movidos) RevisaMarcas();
    });
}

void CambioAntillas::CorrigePrefijosPJM() {
    Paso([&] {
        BaseDeUnPaso abierta(paises_, false);
        Database& base = *abierta;
        if (HayPrefijo(base, QStringLiteral("PJ5-M"))) return;
        EnUnaTransaccion(base, [&] {
            PonPrefijo(base, QStringLiteral("PJ5-M"), QStringLiteral("PJ8"));
            PonPrefijo(base, QStringLiteral("PJ6-M"), QStringLiteral("PJ8"));
        });
    });
}

void CambioAntillas::CorrigeEntidadPJ7() {
    Paso([&] {
        {
            BaseDeUnPaso abierta(paises_, false);
            Database& base = *abierta;
            if (Existe(base, QStringLiteral("PJ7"))) return;
            EnUnaTransaccion(base, [&] {
                Anade(base, DeReferencia(QStringLiteral("PJ7"), QStringLiteral("ST. Maarten"), "PJ7"));
                BorraPrefijo(base, QStringLiteral("PJ7"));
                base.executeRows(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES ('PJ7', 'PJ7')"));
                // The other prefixes of the passing PJ7-M are Sint Maarten's.
                base.executeRows(QStringLiteral("UPDATE Prefijos SET Dxcc = 'PJ7' WHERE Dxcc = 'PJ7-M' AND "
                                                "Prefijo NOT IN ('PJ7-M', 'PJ5-M', 'PJ6-M', 'PJ8-M')"));
            });
        }
        RevisaMarcas();
    });
}

void CambioAntillas::CorrigeContinentePJ() {
    Paso([&] {
        BaseDeUnPaso abierta(paises_, false);
        Database& base = *abierta;
        EnUnaTransaccion(base, [&] {
            for (const char* clave : {"PJ2", "PJ4", "PJ5", "PJ6"}) {
                const EntidadReferencia& e = EntidadDeReferencia(clave);
                base.executeRows(QStringLiteral("UPDATE Dxcc SET NumeroDxcc = ? WHERE Dxcc = ? AND "
                                                "NumeroDxcc IS NOT NULL AND NumeroDxcc <> ?"),
                                 {e.numero, T(clave), e.numero});
                if (std::strcmp(clave, "PJ5") != 0 && std::strcmp(clave, "PJ6") != 0) continue;
                base.executeRows(QStringLiteral("UPDATE Dxcc SET Continente = ? WHERE Dxcc = ? AND "
                                                "Continente <> '' AND Continente <> ? COLLATE BINARY"),
                                 {T(e.continente), T(clave), T(e.continente)});
            }
        });
    });
}

void CambioAntillas::CorrigeEntidadPJ7M() {
    Paso([&] {
        EnLaBase(paises_, [](Database& base) {
            base.executeRows(QStringLiteral("DELETE FROM Dxcc WHERE Dxcc = 'PJ7-M'"));
            base.executeRows(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo = 'PJ7-M'"));
        });
    });
}

void CreaIndicePendientes(const QString& baseLibro) {
    BaseDeUnPaso libro(baseLibro, false);
    const QString tabla = QStringLiteral("LibroRidedir");
    if (!libro->hasTable(tabla)) return;
    for (const char* campo : {"FechaQso", "Dxcc", "PideQsl", "QSLViaRecibida"})
        if (!libro->hasField(tabla, QLatin1String(campo))) return;
    if (!libro->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                       {kIndicePendientes})
             .isNull())
        return;
    // Only a help to the look: a file that cannot be written starts without it.
    if (libro->readOnly()) return;
    try {
        // Written as the layer writes an index, which an import's swap of the
        // table takes as it is.
        EnUnaTransaccion(*libro, [&] {
            libro->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS \"%1\" ON \"%2\" (\"FechaQso\", \"Dxcc\", "
                                          "\"PideQsl\", \"QSLViaRecibida\") WHERE %3")
                               .arg(kIndicePendientes, tabla, Pendientes(true)));
        });
    } catch (const db::DbError& error) {
        if (error.code() != db::DbErrorCode::ReadOnly) throw;
    }
}

// --- QSL letter and prefix fixes ---

void CambiaCodigoQslAaB(const QString& baseLibro, std::optional<quint32> sinLetraA) {
    BaseDeUnPaso abierta(baseLibro, false);
    Database& base = *abierta;
    // Equal commit counts, equal contents: still no letter to change.
    if (sinLetraA && base.commitCount() == sinLetraA) return;
    struct Cambio {
        QVariant fila, pide, recibida;
    };
    QVector<Cambio> cambios;
    {
        // Only the upper-case letter is replaced, so only rows that hold it are read.
        auto rs = base.openRecordset(QStringLiteral("SELECT rowid, PideQsl, QSLViaRecibida FROM LibroRidedir "
                                                    "WHERE PideQsl GLOB '*A*' OR QSLViaRecibida GLOB '*A*'"),
                                     db::RecordsetType::Snapshot);
        auto cambia = [](const QVariant& v) {
            if (v.isNull()) return v;
            QString t = v.toString();
            const qsizetype i = t.indexOf(QLatin1Char('A'));
            if (i >= 0) t[i] = QLatin1Char('B');
            return QVariant(t);
        };
        for (; !rs->eof(); rs->moveNext())
            cambios.append({rs->value(0), cambia(rs->value(1)), cambia(rs->value(2))});
    }
    if (cambios.isEmpty()) return;
    EnUnaTransaccion(base, [&] {
        for (const Cambio& c : cambios)
            base.executeRows(QStringLiteral("UPDATE LibroRidedir SET PideQsl = ?, QSLViaRecibida = ? WHERE rowid = ?"),
                             {c.pide, c.recibida, c.fila});
    });
}

void CorrigePrefijoEspecial(const QString& basePaises, const QString& indicativo) {
    if (indicativo.isEmpty()) return;
    BaseDeUnPaso abierta(basePaises, false);
    Database& base = *abierta;
    const QString fila = Entero(indicativo.toUpper());
    if (HayPrefijo(base, fila)) return;
    EnUnaTransaccion(base, [&] {
        base.executeRows(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, 'CU')"), {fila});
    });
}

void CorrigePrefijoU1(const QString& basePaises) {
    BaseDeUnPaso abierta(basePaises, false);
    Database& base = *abierta;
    const QVariant fila =
        base.scalar(QStringLiteral("SELECT rowid FROM Prefijos WHERE Prefijo = 'U1' AND Dxcc IS NOT NULL AND "
                                   "Dxcc <> 'UA' COLLATE BINARY ORDER BY rowid LIMIT 1"));
    if (fila.isNull()) return;
    EnUnaTransaccion(base, [&] {
        base.executeRows(QStringLiteral("UPDATE Prefijos SET Dxcc = 'UA' WHERE rowid = ?"), {fila});
    });
}

}  // namespace bv::paises
