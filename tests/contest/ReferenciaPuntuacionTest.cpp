// The engine's searches against the same searches written out as SQL over the
// earlier rows of the edition file, QSO by QSO, on generated editions: bands
// and modes differing in case, accents and blanks, dates without a value,
// duplicates and QSOs of other editions.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QVector>

#include "EdicionPrueba.h"
#include "contest/Puntuacion.h"
#include "platform/db/Database.h"

namespace prueba_referenciapuntuacion {

using bv::concursos::BloqueQsoConcurso;
using bv::puntuaciontest::EdicionPrueba;
using bv::puntuaciontest::FilaQso;

// The earlier counted QSOs of QSO n that meet `criterio`.
bool HayAnterior(EdicionPrueba& e, qint64 n, const QString& criterio, const QVariantList& valores) {
    QVariantList v{e.ajustes[1], e.ajustes[2], n};
    v << valores;
    return e.libro
               ->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? AND "
                                       "NumeroQso < ? AND (Duplicado IS NULL OR Duplicado = '') AND ") +
                            criterio,
                        v)
               .toLongLong() > 0;
}

struct Resultado {
    QString multiplicador, marca;
    bool operator==(const Resultado&) const = default;
};

QString Escapa(QString v) {
    return v.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
}

// Band, day and mode as the rules say, then the country (plain, on with the
// added way) and the other reference (plain), each search a query.
Resultado Literal(EdicionPrueba& e, qint64 n, const QString& banda, const QString& modo, const QDate& fecha,
                  bool banda_, bool dia, bool modo_, bool sumado, const QString& literal, bool otros) {
    const QString bandaQ = QStringLiteral("Banda = ?"), modoQ = QStringLiteral("Modo = ?"),
                  fechaQ = QStringLiteral("date(FechaQso) = ?");
    const QVariant f = fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant();
    auto hay = [&](const QStringList& criterios, const QVariantList& valores) {
        for (const QVariant& v : valores)
            if (v.isNull()) return false;  // the database compares Null with nothing
        return HayAnterior(e, n, criterios.join(QStringLiteral(" AND ")), valores);
    };
    Resultado r;
    int cuenta = 0;
    if (sumado) {
        if (banda_ && !hay({bandaQ}, {banda})) {
            r.marca = "x";
            ++cuenta;
        }
        if (dia && !hay({fechaQ}, {f})) ++cuenta;
        if (modo_ && !hay({modoQ}, {modo})) ++cuenta;
    } else if (banda_) {
        if (!hay({bandaQ}, {banda}) || (dia && !hay({bandaQ, fechaQ}, {banda, f})) ||
            (modo_ && !hay({bandaQ, modoQ}, {banda, modo}))) {
            r.marca = "x";
            ++cuenta;
        }
    } else if ((dia && !hay({fechaQ}, {f})) || (modo_ && !hay({modoQ}, {modo}))) {
        ++cuenta;
    }
    if (sumado && !hay({QStringLiteral("Dxcc = ?")}, {QStringLiteral("EA")})) ++cuenta;
    if (otros) {
        QString v = literal;
        if (v.startsWith(u'-'))
            v = QStringLiteral("-");
        else if (v.contains(u'-'))
            v = v.section(u'-', 0, 0);
        if (!v.isEmpty() && v != QLatin1String("-") &&
            !hay({QStringLiteral("(LiteralRecibido = ? OR LiteralRecibido LIKE ? ESCAPE '\\')")},
                 {v, Escapa(v) + QStringLiteral("-%")}))
            ++cuenta;
    }
    r.multiplicador = cuenta ? QString::number(cuenta) : QString();
    return r;
}

TEST(ReferenciaPuntuacion, BandaDiaYModoComoLasConsultas) {
    const QStringList bandas{"14", "7", "21", "14 ", "144", "1.8"};
    const QStringList modos{"CW", "cw", "SSB", "Ssb", "ŚSB", "śsb", "RTTY", "FM"};
    QRandomGenerator azar(20261217);
    for (int edicion = 0; edicion < 4; ++edicion) {
        SCOPED_TRACE(edicion);
        EdicionPrueba e(QStringLiteral("PRUEBA"));
        const int qsos = 120;
        for (int i = 0; i < qsos; ++i) {
            FilaQso f;
            // Numbers out of entry order, as after edits; a few in another edition.
            f.numero = (i * 37) % qsos + 1;
            f.banda = azar.bounded(20) == 0 ? QVariant() : QVariant(bandas[azar.bounded(bandas.size())]);
            f.modo = azar.bounded(20) == 0 ? QVariant() : QVariant(modos[azar.bounded(modos.size())]);
            f.fecha = azar.bounded(25) == 0 ? QVariant() : QVariant(QDate(2026, 3, 1 + azar.bounded(3)));
            const int marca = azar.bounded(8);
            if (marca == 0) f.duplicado = QStringLiteral("D");
            if (marca == 1) f.duplicado = QStringLiteral("X");
            f.continente = QStringList{"EU", "eu", "NA", "AS"}[azar.bounded(4)];
            const QStringList paises{"EA", "ea", "DL", ""};
            f.dxcc = azar.bounded(6) == 0 ? QVariant() : QVariant(paises[azar.bounded(paises.size())]);
            const QStringList literales{"M-1", "M", "m-2", "MU-2", "-5", "M'*", "M'X-1", "M%-3", "MX-3", "", "TF-12-A"};
            f.literal = azar.bounded(8) == 0 ? QVariant() : QVariant(literales[azar.bounded(literales.size())]);
            if (azar.bounded(15) == 0) f.edicion = QStringLiteral("2025");
            e.Anade(f);
        }
        auto filas = e.libro->openRecordset(
            QStringLiteral("SELECT NumeroQso, Banda, Modo, FechaQso, Duplicado, LiteralRecibido FROM LibroRidedir "
                           "WHERE Concurso = ? "
                           "AND Edicion = ? ORDER BY NumeroQso"),
            bv::db::RecordsetType::Snapshot, {e.ajustes[1], e.ajustes[2]});
        struct Opciones {
            bool banda, dia, modo, sumado, otros = false;
        };
        QVector<Opciones> juegos;
        for (int m = 1; m < 8; ++m)
            for (bool sumado : {false, true}) juegos.append({bool(m & 1), bool(m & 2), bool(m & 4), sumado});
        juegos.append({false, false, false, false, true});
        juegos.append({true, true, false, true, true});
        for (const Opciones& o : juegos) {
            e.Opcion("CadaBanda", o.banda);
            e.Opcion("CadaDia", o.dia);
            e.Opcion("CadaModo", o.modo);
            e.Opcion("CadaPais", o.sumado);
            e.Opcion("Otros", o.otros);
            for (filas->moveFirst(); !filas->eof(); filas->moveNext()) {
                const qint64 n = filas->value(0).toLongLong();
                BloqueQsoConcurso b;
                b.Banda = filas->text(1);
                b.Modo = filas->text(2);
                const QVariant fecha = filas->value(3);
                const QDate dia = fecha.isNull() ? QDate() : fecha.toDateTime().date();
                b.FechaQso = dia.toString(QStringLiteral("dd-MM-yyyy"));
                b.Duplicado = filas->text(4);
                b.Dxcc = QStringLiteral("EA");
                b.LiteralRecibido = filas->text(5);
                e.p->CalculaMultiplicadorQso(b, n);
                Resultado esperado = Literal(e, n, b.Banda.trimmed(), b.Modo.trimmed(), dia, o.banda, o.dia, o.modo,
                                             o.sumado, b.LiteralRecibido, o.otros);
                if (b.Duplicado == QLatin1String("D")) esperado = {};
                ASSERT_EQ((Resultado{b.Multiplicador, b.MarcaMultBanda}), esperado)
                    << "QSO " << n << " banda " << o.banda << " dia " << o.dia << " modo " << o.modo << " sumado "
                    << o.sumado << " otros " << o.otros << " " << b.LiteralRecibido.toStdString();
            }
        }
        // The continents of the edition, as the continent factor looks for them.
        qint64 esperado = 100, s = 100;
        int continentes = 0;
        for (const char* c : {"EU", "AS", "AF", "NA", "SA", "AN", "OC"})
            if (HayAnterior(e, std::numeric_limits<qint64>::max(), QStringLiteral("Continente = ?"),
                            {QLatin1String(c)}))
                ++continentes;
        if (continentes) esperado *= continentes;
        e.p->AplicaContinentesSpdx(s);
        EXPECT_EQ(s, esperado);
    }
}

}  // namespace prueba_referenciapuntuacion
