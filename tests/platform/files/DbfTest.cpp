/*
 * Checks the dBASE reader against tables built in memory by EscritorDbf. Log() supplies one small
 * table with a deleted record, blanks and malformed values; the first test reads it back cell by
 * cell and the last one damages copies of it. The other tests build their own tables, one to
 * compare date cells with Qt's date parser and one to compare text under several code pages. Lee()
 * takes the bytes of a whole table, while Abre() takes a path.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "platform/files/Dbf.h"
#include "support/EscritorDbf.h"

using bv::files::TablaDbf;
using bv::test::EscritorDbf;

namespace {

// Values follow the order of the fields, and a record may give fewer than there are: only the
// first one fills NOTAS. Passing true marks a record as deleted, so the four added here read back
// as three.
EscritorDbf Log(quint8 version, quint8 idioma) {
    EscritorDbf e({{"CALL", 'C', 12}, {"FREQ", 'N', 8, 3}, {"PWR", 'F', 6, 1}, {"FECHA", 'D', 8},
                   {"QSL", 'L', 1}, {"NOTAS", 'M', 10}},
                  version, idioma);
    e.Anade({"EA4ABC", "14.200", "100.0", "20240105", "T", "0000000001"});
    e.Anade({"BORRADO", "7", "", "20240106", "F"}, true);
    e.Anade({"F6XYZ/P", "", "", "", "?"});
    // The literal is split after \xD1 because a hex escape takes every hex digit that follows, and
    // A is one. The date has seven digits, which must read as no value.
    e.Anade({"\xD1" "A", "3550", "", "2024133", "n"});
    return e;
}

TEST(Dbf, ReadsNamesTypesAndValuesOfBothVersions) {
    for (quint8 version : {quint8(0x03), quint8(0x8B)}) {
        TablaDbf t;
        QString error;
        ASSERT_TRUE(t.Lee(Log(version, 0x02).Bytes(), error)) << error.toStdString();
        // Only the low three bits count as the version: 0x03 & 7 and 0x8B & 7 both give 3.
        EXPECT_EQ(t.Version(), version & 7);
        ASSERT_EQ(t.Campos().size(), 6);
        QString nombres, tipos;
        for (const auto& c : t.Campos()) {
            nombres += c.nombre + QLatin1Char(' ');
            tipos += QLatin1Char(c.tipo);
        }
        EXPECT_EQ(nombres, QStringLiteral("CALL FREQ PWR FECHA QSL NOTAS "));
        EXPECT_EQ(tipos, QStringLiteral("CNFDLM"));
        EXPECT_EQ(t.Campos()[1].longitud, 8);
        EXPECT_EQ(t.Campos()[1].decimales, 3);
        ASSERT_EQ(t.Registros(), 3);  // the deleted one is skipped
        EXPECT_EQ(t.Valor(0, 0), QVariant(QStringLiteral("EA4ABC")));
        EXPECT_EQ(t.Valor(0, 1), QVariant(QStringLiteral("14.200")));
        EXPECT_EQ(t.Valor(0, 2), QVariant(QStringLiteral("100.0")));
        EXPECT_EQ(t.Valor(0, 3), QVariant(QDate(2024, 1, 5)));
        // Logical cells are normalised: T reads as S, and the lower-case n of the last record as
        // N. The ? of the second one gives an invalid QVariant.
        EXPECT_EQ(t.Valor(0, 4), QVariant(QStringLiteral("S")));
        // A memo cell yields no value, even though this record stores a block number in it.
        EXPECT_FALSE(t.Valor(0, 5).isValid());
        EXPECT_EQ(t.Valor(1, 0), QVariant(QStringLiteral("F6XYZ/P")));
        EXPECT_FALSE(t.Valor(1, 1).isValid());
        EXPECT_FALSE(t.Valor(1, 3).isValid());
        EXPECT_FALSE(t.Valor(1, 4).isValid());
        EXPECT_FALSE(t.Valor(2, 3).isValid());  // no date
        EXPECT_EQ(t.Valor(2, 4), QVariant(QStringLiteral("N")));
        EXPECT_EQ(t.Campo(QStringLiteral("fecha")), 3);
    }
}

// Every eight-digit date reads as the "yyyyMMdd" parse reads it: months and
// days out of range, years 0 and 9999, the leap days that are none.
TEST(Dbf, ReadsEveryDateOfEightDigitsAsTheDateParseDoes) {
    EscritorDbf e({{"FECHA", 'D', 8}, {"CALL", 'C', 6}});
    QVector<QByteArray> textos;
    // Adding 100 and keeping the last two digits pads with a zero: month 3 gives 103, then "03".
    // The loops make 10 * 14 * 33 = 4620 texts.
    for (const char* anio : {"0000", "0001", "1600", "1700", "1900", "1914", "2000", "2023", "2024", "9999"})
        for (int mes = 0; mes <= 13; ++mes)
            for (int dia = 0; dia <= 32; ++dia)
                textos << QByteArray(anio) + QByteArray::number(100 + mes).right(2) +
                              QByteArray::number(100 + dia).right(2);
    textos << "2024 105" << " 2024010" << "2024-1-5" << "+0240105" << "-0010101";
    // The explicit length keeps the two NUL bytes in the cell; without it the text would end at
    // the first one. The reader must drop them together with the blank.
    for (const QByteArray& t : textos) e.Anade({t, QByteArray("EA4 \0\0", 6)});
    TablaDbf t;
    QString error;
    ASSERT_TRUE(t.Lee(e.Bytes(), error)) << error.toStdString();
    ASSERT_EQ(t.Registros(), textos.size());
    for (int i = 0; i < textos.size(); ++i) {
        const QDate d = QDate::fromString(QString::fromLatin1(textos[i]).trimmed(), QStringLiteral("yyyyMMdd"));
        EXPECT_EQ(t.Valor(i, 0), d.isValid() ? QVariant(d) : QVariant()) << textos[i].constData();
    }
    EXPECT_EQ(t.Valor(0, 1), QVariant(QStringLiteral("EA4")));
}

TEST(Dbf, DecodesTheCodePageTheFileNames) {
    struct Caso {
        quint8 idioma;
        QByteArray bytes;
        QString texto;
    } casos[] = {
        {0x02, "\xA5" "A \x90", QStringLiteral("ÑA É")},     // 850
        {0x00, "\xA5" "A", QStringLiteral("ÑA")},             // none: 850
        {0x01, "\x9E", QStringLiteral("₧")},                   // 437
        {0x03, "\xD1" "A \x80", QStringLiteral("ÑA €")},     // 1252
        {0x57, "\xC9", QStringLiteral("É")},                   // ANSI
    };
    for (const Caso& c : casos) {
        EscritorDbf e({{"T", 'C', 8}}, 0x03, c.idioma);
        e.Anade({c.bytes});
        TablaDbf t;
        QString error;
        ASSERT_TRUE(t.Lee(e.Bytes(), error));
        EXPECT_EQ(t.Valor(0, 0).toString(), c.texto) << int(c.idioma);
    }
}

TEST(Dbf, RefusesWhatDoesNotHoldTogether) {
    const QByteArray bueno = Log(0x03, 0x02).Bytes();
    QByteArray cortado = bueno.left(bueno.size() - 20);
    QByteArray version = bueno;
    version[0] = 0x30;
    QByteArray sinFin = bueno;
    // The field list ends with a mark after the 32-byte header and six 32-byte descriptors, at
    // offset 224.
    sinFin[32 + 6 * 32] = 'X';
    QByteArray cabecera = bueno;
    // Bytes 8 and 9 hold the header length, low byte first, so this claims 0x7FFF = 32767 bytes,
    // more than the file has.
    cabecera[8] = char(0xFF);
    cabecera[9] = char(0x7F);
    QByteArray registro = bueno;
    // Bytes 10 and 11 hold the record length. The fields take 12 + 8 + 6 + 8 + 1 + 10 = 45 bytes
    // plus one for the deletion flag, so 5 cannot hold them.
    registro[10] = 5;
    registro[11] = 0;
    for (const QByteArray& malo : {QByteArray(), bueno.left(20), cortado, version, sinFin, cabecera, registro}) {
        TablaDbf t;
        QString error;
        EXPECT_FALSE(t.Lee(malo, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(t.Registros(), 0);
    }
    TablaDbf t;
    QString error;
    EXPECT_FALSE(t.Abre(QStringLiteral("/no/existe/LOG.DBF"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("/no/existe/LOG.DBF")));
}

}  // namespace
