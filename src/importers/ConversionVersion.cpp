#include "importers/ConversionVersion.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QVector>

#include "comun/Valores.h"
#include "comun/avisos/BaseDanada.h"
#include "countries/Indicativo.h"
#include "countries/IndicePaises.h"
#include "countries/Paises.h"
#include "importers/ConversionDbase.h"
#include "importers/RutinasImportacion.h"
#include "platform/db/Database.h"
#include "platform/db/RowInsert.h"

namespace bv::importadores {

namespace {

const QString kTabla = QStringLiteral("LibroRidedir");

// Where a step fails: the message names it and the row reached.
struct Fallo {
    QString texto;
};

// The source value as the target field takes it; invalid when it does not
// convert. Texts are cut to the field's size.
QVariant Convierte(const QVariant& v, const db::FieldDef& f) {
    using db::FieldType;
    if (f.type == FieldType::Text || f.type == FieldType::Memo) {
        QString t = ComoTexto(v);
        if (f.type == FieldType::Text) t = t.left(f.size > 0 ? f.size : 255);
        return t;
    }
    const int tipo = v.metaType().id();
    if (tipo == QMetaType::QString && f.type == FieldType::Date) {
        // The suite's own files keep dates as ISO text.
        const QDateTime iso = QDateTime::fromString(v.toString(), Qt::ISODate);
        if (iso.isValid()) return iso.date();
    }
    if (tipo == QMetaType::QString) return ParaCampo(v.toString(), f);
    if (f.type == FieldType::Date) {
        if (tipo == QMetaType::QDate) return v;
        if (tipo == QMetaType::QDateTime) return v.toDateTime().date();
        return {};
    }
    if (f.type == FieldType::Boolean) return v.toBool();
    if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) return {};
    return ParaCampo(v.toString(), f);
}

QDate FechaDe(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return comun::LeeFecha(v.toString());
}

}  // namespace

ResultadoConversionVersion ConvierteVersionAnterior(const RutasConversionVersion& rutas,
                                                    AnfitrionConversionVersion& anfitrion) {
    ResultadoConversionVersion r;
    // A damaged source is this run's message, not the operator's damaged
    // logbook: the db layer's note of it counts as told.
    struct Origen {
        const QString& ruta;
        ~Origen() {
            if (db::isKnownDamaged(ruta)) comun::DaPorAvisada(ruta);
        }
    } avisada{rutas.origen};
    const QString nombre = QFileInfo(rutas.origen).fileName();
    std::shared_ptr<db::Database> origen;
    try {
        origen = db::Database::open(rutas.origen, db::Database::Mode::ReadOnly);
    } catch (const db::DbError& e) {
        r.error = QStringLiteral("No se puede leer el fichero %1: %2").arg(nombre, e.message());
        return r;
    }
    if (!origen->hasTable(kTabla)) {
        r.error = QStringLiteral("El fichero %1 no contiene la tabla LibroRidedir").arg(nombre);
        return r;
    }
    qint64 fila = 0;
    try {
        auto libro = db::Database::open(rutas.libro);
        const QVector<db::FieldDef> campos = libro->tableDef(kTabla).fields;
        paises::EstadoPaises paises;
        try {
            paises.AbreBasePaises(rutas.paises);
        } catch (const db::DbError& e) {
            throw Fallo{QStringLiteral("No se puede abrir la base de datos de países %1: %2")
                            .arg(QFileInfo(rutas.paises).fileName(), e.message())};
        }
        // The old file read in one snapshot: each row would otherwise take
        // and leave its read lock.
        origen->readInSnapshot([&] {
            auto fuente = origen->openRecordset(kTabla, db::RecordsetType::Table);
            // Target field -> source field, names compared exactly.
            QVector<int> desde(campos.size(), -1);
            int qth = -1;
            for (int s = 0; s < fuente->fieldCount(); ++s)
                if (fuente->fields()[s].name == u"Qth") qth = s;
            for (int c = 0; c < campos.size(); ++c) {
                for (int s = 0; s < fuente->fieldCount(); ++s)
                    if (fuente->fields()[s].name == campos[c].name) {
                        desde[c] = s;
                        break;
                    }
                if (desde[c] < 0 && campos[c].name == u"Provincia") desde[c] = qth;
            }
            const auto indice = [&](const char* n) {
                for (int i = 0; i < campos.size(); ++i)
                    if (campos[i].name == QLatin1String(n)) return i;
                return -1;
            };
            const int iPropio = indice("IndicativoPropio"), iVia = indice("QsoVia"), iBase = indice("Base"),
                      iIndicativo = indice("Indicativo"), iBarra = indice("Barra"), iModo = indice("Modo"),
                      iDxcc = indice("Dxcc"), iWaz = indice("Waz"), iItu = indice("Itu"),
                      iContinente = indice("Continente"), iConcurso = indice("Concurso"),
                      iEdicion = indice("Edicion"), iFecha = indice("FechaQso");

            // The countries index taken once for the run, as a loop over many
            // callsigns takes it: through the state, every QSO would read the
            // file's header again.
            const std::shared_ptr<const paises::IndicePaises> indicePaises = paises.Indice();

            const qint64 total = fuente->recordCount();
            const double cuenta = double(std::max<qint64>(total, 1));
            if (total > 0) anfitrion.Proceso(QStringLiteral("CONVIRTIENDO DATOS LIBRO DE RIDEDIR"));
            db::Transaction escritura(*libro);
            // The rows go through a prepared INSERT bound per row: nothing reads them back here.
            db::RowInsert destino(libro, kTabla);
            QVector<QVariant> valores(campos.size());
            for (; !fuente->eof(); fuente->moveNext()) {
                ++fila;
                valores.fill(QVariant());
                for (int c = 0; c < campos.size(); ++c) {
                    if (desde[c] < 0) continue;
                    const QVariant v = fuente->value(desde[c]);
                    if (Vacio(v)) continue;
                    const QVariant convertido = Convierte(v, campos[c]);
                    if (!convertido.isValid())
                        throw Fallo{QStringLiteral("El valor '%1' del campo %2 no se puede convertir")
                                        .arg(TextoCitado(ComoTexto(v)), campos[c].name)};
                    valores[c] = convertido;
                }
                const auto texto = [&](int i) { return i >= 0 ? ComoTexto(valores[i]) : QString(); };
                const auto pon = [&](int i, const QString& t) {
                    if (i >= 0) valores[i] = Convierte(t, campos[i]);
                };
                if (texto(iPropio).isEmpty()) pon(iPropio, rutas.indicativoBase);
                if (texto(iVia).isEmpty()) pon(iVia, QStringLiteral("N"));
                if (texto(iBase).isEmpty()) pon(iBase, QStringLiteral("FIJA"));
                QString copia = texto(iIndicativo);
                const qsizetype barraInvertida = copia.indexOf(QLatin1Char('\\'));
                if (barraInvertida >= 0) copia[barraInvertida] = QLatin1Char('-');
                if (copia.startsWith(QLatin1String("QRP/"))) {
                    pon(iBarra, QStringLiteral("/QRP"));
                    pon(iIndicativo, copia.mid(4));
                    copia = texto(iIndicativo);
                }
                QString barra = texto(iBarra);
                pon(iBarra, barra);
                paises::UneIndicativoBarra(copia, barra);
                if (const QString modo = texto(iModo); modo == u"LSB" || modo == u"USB")
                    pon(iModo, QStringLiteral("SSB"));
                const QDate fecha = iFecha >= 0 ? FechaDe(valores[iFecha]) : QDate();
                const paises::ResultadoPais hallado =
                    indicePaises && !copia.isEmpty()
                        ? indicePaises->Resuelve(copia,
                                                 fecha.isValid() ? std::optional<QDate>(fecha) : std::nullopt)
                        : paises::ResultadoPais{};
                if (hallado.encontrado()) {
                    const paises::PaisDxcc& p = *hallado.pais;
                    pon(iDxcc, p.Dxcc);
                    pon(iWaz, p.Waz);
                    pon(iItu, p.Itu);
                    pon(iContinente, p.Continente);
                    if (const paises::RegionPais* region = hallado.distrito()) {
                        pon(iWaz, region->Waz);
                        pon(iItu, region->Itu);
                        pon(iContinente, region->Continente);
                    }
                }
                if (!texto(iConcurso).isEmpty() && texto(iEdicion).isEmpty())
                    pon(iEdicion, QStringLiteral("2000"));
                for (int c = 0; c < campos.size(); ++c)
                    if (valores[c].metaType().id() != QMetaType::UnknownType && !valores[c].isValid())
                        throw Fallo{QStringLiteral("Un valor del campo %1 no se puede convertir")
                                        .arg(campos[c].name)};
                for (int c = 0; c < campos.size(); ++c)
                    if (valores[c].isValid()) destino.set(c, valores[c]);
                destino.insert();
                anfitrion.Avance(double(std::min(fila, total)) * 100.0 / cuenta);
            }
            fuente->close();
            escritura.commit();
        });
        r.qsos = fila;
    } catch (const Fallo& f) {
        r.error = QStringLiteral("%1 (registro %2). No se ha añadido ningún QSO.").arg(f.texto).arg(fila);
    } catch (const db::DbError& e) {
        r.error = fila > 0 ? QStringLiteral("%1 (registro %2). No se ha añadido ningún QSO.").arg(e.message()).arg(fila)
                           : QStringLiteral("%1. No se ha añadido ningún QSO.").arg(e.message());
    }
    return r;
}

}  // namespace bv::importadores
