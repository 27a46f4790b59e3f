/*
 * Defines the columns of `Banda` and its starting row as two parallel lists, and creates the table
 * from them when a logbook lacks it. CreaTablaBanda pairs the lists by index, so a change to the
 * order or number of fields in one must be made in the other at the same place.
 */
#include "schema/TablaBanda.h"

#include <QStringList>

#include "schema/Pasos.h"
#include "schema/PasosInternos.h"

namespace bv::schema {

using db::FieldDef;
using db::FieldType;

namespace {

const char* const kBandasFijas[13] = {"1.8", "3.5", "7",  "10",  "14",  "18",  "21",
                                      "24",  "28",  "50", "144", "432", "1296"};
const char* const kModosFijos[8] = {"AM", "CW", "USB", "LSB", "FM", "RTTY", "PACKET", "SSTV"};
// As the user-band step leaves them after its correction of band 7.
const char* const kBandasUsuario6a11[6] = {"5", "User5", "70", "User2", "User3", "User4"};

void Anade(QVector<FieldDef>& campos, const QVector<FieldDef>& mas) {
    campos += mas;
}

}  // namespace

// The runs add up to 13 + 1 + 8 + 4 + 4 + 6 + 6 + 2 + 15 + 15 + 6 = 80. User modes and their
// report types come in three separate blocks, which must not be merged: that would shift every
// later position.
QVector<FieldDef> CamposTablaBanda() {
    using interno::Serie;
    QVector<FieldDef> c;
    Anade(c, Serie(QStringLiteral("Banda"), 1, 13, FieldType::Text, 5));
    c.append(CampoTexto(QStringLiteral("BandaUsuario5"), 5));
    Anade(c, Serie(QStringLiteral("Modo"), 1, 8, FieldType::Text, 6));
    Anade(c, Serie(QStringLiteral("ModoUsuario"), 1, 4, FieldType::Text, 12));
    Anade(c, Serie(QStringLiteral("RstUser"), 1, 4, FieldType::Boolean));
    Anade(c, Serie(QStringLiteral("ModoUsuario"), 5, 10, FieldType::Text, 12));
    Anade(c, Serie(QStringLiteral("RstUser"), 5, 10, FieldType::Boolean));
    c.append(Campo(QStringLiteral("IndiceTransverterDe"), FieldType::Integer));
    c.append(Campo(QStringLiteral("IndiceTransverterA"), FieldType::Integer));
    Anade(c, Serie(QStringLiteral("ModoUsuario"), 11, 25, FieldType::Text, 12));
    Anade(c, Serie(QStringLiteral("RstUser"), 11, 25, FieldType::Boolean));
    Anade(c, Serie(QStringLiteral("BandaUsuario"), 6, 11, FieldType::Text, 5));
    for (FieldDef& f : c) f = ConLongitudCero(f);
    return c;
}

// Follows CamposTablaBanda block by block. The captions use the mode's own number, so column 30,
// `ModoUsuario5`, starts as "User5".
QVector<QVariant> FilaInicialBanda() {
    QVector<QVariant> v;
    for (const char* b : kBandasFijas) v.append(QString::fromLatin1(b));
    v.append(QStringLiteral("User1"));
    for (const char* m : kModosFijos) v.append(QString::fromLatin1(m));
    auto modos = [&](int desde, int hasta) {
        for (int n = desde; n <= hasta; ++n) v.append(QStringLiteral("User%1").arg(n));
    };
    auto reportes = [&](int desde, int hasta) {
        for (int n = desde; n <= hasta; ++n) v.append(false);
    };
    modos(1, 4);
    reportes(1, 4);
    modos(5, 10);
    reportes(5, 10);
    // Null values for the two transverter indexes, columns 42 and 43; leaving them out would move
    // all later values two columns back.
    v.append(QVariant());
    v.append(QVariant());
    modos(11, 25);
    reportes(11, 25);
    for (const char* b : kBandasUsuario6a11) v.append(QString::fromLatin1(b));
    return v;
}

void CreaTablaBanda(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, true);
    if (ExisteTabla(*base, QStringLiteral("Banda"))) return;
    const QVector<FieldDef> campos = CamposTablaBanda();
    const QVector<QVariant> fila = FilaInicialBanda();
    // Table and row go in together because the check above looks only for the table: a table left
    // without its row would be skipped at the next run.
    EnUnaTransaccion(*base, [&] {
        CreaTabla(*base, QStringLiteral("Banda"), campos);
        auto tabla = base->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Table);
        tabla->addNew();
        // Values are set by position, so `fila` needs at least as many entries as `campos`.
        for (int i = 0; i < campos.size(); ++i) tabla->setValue(i, fila[i]);
        tabla->update();
    });
}

}  // namespace bv::schema
