#include "countries/MarcasEstado.h"

#include "platform/db/Database.h"

namespace bv::paises {

namespace {

constexpr int kPrimeraMarca = 7;  // fields before are the country's own

QString NombreClase(ClaseModo clase) {
    switch (clase) {
        case ClaseModo::Cw:
            return QStringLiteral("Cw");
        case ClaseModo::Fonia:
            return QStringLiteral("Fonia");
        case ClaseModo::Datos:
            break;
    }
    return QStringLiteral("Datos");
}

// The mark field of a band and mode, "" when there is none to write.
QString CampoDe(db::Database& paises, const BandasLibro& bandas, const QString& banda, const QString& modo) {
    const int n = NumeroBanda(bandas, banda);
    if (n == 0) return {};
    const QString campo = CampoMarca(n, ClaseDeModo(modo));
    if (!paises.hasField(QStringLiteral("Dxcc"), campo)) return {};
    return campo;
}

}  // namespace

ClaseModo ClaseDeModo(const QString& modo) {
    for (const char* fonia : {"AM", "SSB", "LSB", "USB", "FM"})
        if (modo == QLatin1String(fonia)) return ClaseModo::Fonia;
    if (modo == QLatin1String("CW")) return ClaseModo::Cw;
    return ClaseModo::Datos;
}

namespace {

int PosicionBanda(int n) {
    return n <= 14 ? n - 1 : 74 + (n - 15);
}

void AnadeEntrecomillado(QString& sql, const QString& nombre) {
    sql += QLatin1Char('"');
    if (nombre.contains(QLatin1Char('"')))
        sql += QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        sql += nombre;
    sql += QLatin1Char('"');
}

}  // namespace

BandasLibro BandasDeFila(const db::Recordset& banda) {
    BandasLibro b;
    const int campos = banda.fieldCount();
    for (int n = 1; n <= kBandasMarcas; ++n) {
        const int posicion = PosicionBanda(n);
        if (posicion >= campos) continue;
        const QVariant v = banda.value(posicion);
        if (!v.isNull()) b.etiquetas[n - 1] = v.toString();
    }
    return b;
}

// Every save reads the labels: one kept statement over their columns rather
// than a recordset opened on the whole row.
BandasLibro LeeBandasLibro(db::Database& libro) {
    db::TableDef def;
    try {
        def = libro.tableDef(QStringLiteral("Banda"));
    } catch (const db::DbError& error) {
        if (error.code() == db::DbErrorCode::ItemNotFound) return {};
        throw;
    }
    // The text built in one piece: it is the same at every save, and the
    // kept statement is found by it.
    QString sql;
    sql.reserve(512);
    sql += QLatin1String("SELECT ");
    int columnas = 0;
    std::array<int, kBandasMarcas> columna{};
    for (int n = 1; n <= kBandasMarcas; ++n) {
        const int posicion = PosicionBanda(n);
        columna[n - 1] = posicion < def.fields.size() ? columnas : -1;
        if (columna[n - 1] < 0) continue;
        if (columnas++ > 0) sql += QLatin1String(", ");
        AnadeEntrecomillado(sql, def.fields[posicion].name);
    }
    BandasLibro b;
    if (columnas == 0) return b;
    sql += QLatin1String(" FROM ");
    AnadeEntrecomillado(sql, def.name);
    sql += QLatin1String(" ORDER BY rowid LIMIT 1");
    const QVariantList fila = libro.firstRow(sql);
    if (fila.isEmpty()) return b;
    for (int n = 0; n < kBandasMarcas; ++n)
        if (columna[n] >= 0 && !fila[columna[n]].isNull()) b.etiquetas[n] = fila[columna[n]].toString();
    return b;
}

int NumeroBanda(const BandasLibro& bandas, const QString& banda) {
    if (banda.isEmpty()) return 0;
    for (int i = 0; i < kBandasMarcas; ++i)
        if (bandas.etiquetas[i] == banda) return i + 1;
    return 0;
}

QString CampoMarca(int numeroBanda, ClaseModo clase) {
    return QStringLiteral("Banda%1%2").arg(numeroBanda).arg(NombreClase(clase));
}

void MarcaEstadoPais(db::Database& paises, const QString& clave, const BandasLibro& bandas,
                     const QString& letra, const QString& banda, const QString& modo) {
    if (clave.isEmpty()) return;
    const QString campo = CampoDe(paises, bandas, banda, modo);
    if (campo.isEmpty()) return;
    // A mark that already holds the letter is left alone: the file then does not change, and
    // the country index of the programs that have it open stays valid.
    paises.execute(QStringLiteral("UPDATE Dxcc SET %1 = ? WHERE Dxcc = ? AND (%1 IS NULL OR (%1 <> 'C' "
                                  "COLLATE BINARY AND %1 <> ? COLLATE BINARY))")
                       .arg(campo),
                   {letra, clave, letra});
}

void BorraEstadoPaisTrabajado(db::Database& paises, const QString& clave) {
    if (clave.isEmpty()) return;
    const db::TableDef def = paises.tableDef(QStringLiteral("Dxcc"));
    QStringList cambios;
    for (int i = kPrimeraMarca; i < def.fields.size(); ++i) {
        const db::FieldDef& f = def.fields[i];
        if (f.type != db::FieldType::Text && f.type != db::FieldType::Memo) continue;
        cambios << QStringLiteral("%1 = CASE WHEN %1 COLLATE BINARY IN ('C', 'T') THEN '' ELSE %1 END")
                       .arg(f.name);
    }
    if (cambios.isEmpty()) return;
    paises.execute(
        QStringLiteral("UPDATE Dxcc SET %1 WHERE Dxcc = ?").arg(cambios.join(QStringLiteral(", "))), {clave});
}

void RebajaEstadoPaisBandaModo(db::Database& paises, const QString& clave, const BandasLibro& bandas,
                               const QString& letra, const QString& banda, const QString& modo) {
    if (clave.isEmpty()) return;
    const QString campo = CampoDe(paises, bandas, banda, modo);
    if (campo.isEmpty()) return;
    paises.execute(
        QStringLiteral("UPDATE Dxcc SET %1 = ? WHERE Dxcc = ? AND %1 = 'C' COLLATE BINARY").arg(campo),
        {letra, clave});
}

void RevisaEstadoPaisBandaModo(db::Database& libro, db::Database& paises, const QString& clave,
                               const BandasLibro& bandas, const QString& banda, const QString& modo) {
    if (clave.isEmpty()) return;
    const QString campo = CampoDe(paises, bandas, banda, modo);
    if (campo.isEmpty()) return;
    // The rows read and the mark written in one write over both files.
    db::Transaction t(libro, {&paises});
    const ClaseModo clase = ClaseDeModo(modo);
    // The QSOs of this band are those whose label is the band's own: the label
    // that gave the number.
    const QString etiqueta = bandas.etiquetas[NumeroBanda(bandas, banda) - 1];
    bool quedan = false, confirmado = false;
    {
        auto rs = libro.openRecordset(
            QStringLiteral("SELECT Modo, MAX(FechaReciboQsl IS NOT NULL) FROM LibroRidedir "
                           "WHERE Dxcc = ? AND Banda = ? COLLATE BINARY GROUP BY Modo COLLATE BINARY"),
            db::RecordsetType::Snapshot, {clave, etiqueta});
        for (; !rs->eof(); rs->moveNext()) {
            const QVariant m = rs->value(0);
            if (ClaseDeModo(m.isNull() ? QString() : m.toString()) != clase) continue;
            quedan = true;
            if (rs->value(1).toLongLong() != 0) confirmado = true;
        }
    }
    if (!quedan)
        paises.execute(
            QStringLiteral("UPDATE Dxcc SET %1 = '' WHERE Dxcc = ? AND %1 COLLATE BINARY IN ('C', 'T')")
                .arg(campo),
            {clave});
    else if (!confirmado)
        RebajaEstadoPaisBandaModo(paises, clave, bandas, QStringLiteral("T"), banda, modo);
    t.commit();
}

}  // namespace bv::paises
