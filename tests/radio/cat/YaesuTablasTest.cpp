/*
 * Checks the Yaesu conversions without a serial port: frequency text into command templates, and
 * reply blocks into what the window displays. The parsers take a reply together with its template,
 * whose runs of "?" and "#" tell where the frequency and the mode or flag stand. What they show
 * also depends on what the displays held before, such as the VFO label in display 7 or the
 * frequency in display 1, so the order of the steps inside a test matters. The mode tables and the
 * model name come from the global Cat() state, which is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <tuple>
#include <utility>

#include "VentanaCatPrueba.h"
#include "radio/cat/CatYaesu.h"
#include "radio/cat/EstadoCat.h"

using namespace bv::radio;
using bv::test::VentanaCatPrueba;

namespace prueba_yaesu_tablas {

class YaesuTablas : public ::testing::Test {
protected:
    // The brand is set after the reset, so the reset cannot undo it.
    void SetUp() override {
        ReiniciaCat();
        Cat().MarcaEquipoCat = QStringLiteral("YAESU");
    }
    void TearDown() override { ReiniciaCat(); }
    void Pon(int i, const char* texto) { v.panel.CatDisplay(i)->setText(QString::fromLatin1(texto)); }
    // A block with one field at its marker's place: the rest of the reply is zeros.
    static QString Relleno(const QString& plantilla, const QStringList& campos) {
        QString r = plantilla;
        int i = 0;
        for (const QString& marca :
             {QStringLiteral("????????"), QStringLiteral("??????"), QStringLiteral("##")}) {
            // The search resumes behind the field just filled. Marker and field have the same
            // length, so the later positions do not shift.
            for (qsizetype p = r.indexOf(marca); p >= 0 && i < campos.size();
                 p = r.indexOf(marca, p + marca.size())) {
                // A field of another length belongs to a shorter marker, so the search passes to
                // the next one. This also keeps the reply exactly as long as its template.
                if (campos[i].size() != marca.size()) break;
                r.replace(p, marca.size(), campos[i++]);
            }
        }
        // Markers without a field become zeros; a "?" or "#" left over would be no digit to the
        // parsers.
        r.replace(u'?', u'0');
        r.replace(u'#', u'0');
        return r;
    }
    VentanaCatPrueba v;
};

}  // namespace prueba_yaesu_tablas

using prueba_yaesu_tablas::YaesuTablas;

TEST_F(YaesuTablas, LosTresFormatosDeFrecuencia) {
    // A nullptr means that this format must refuse the frequency.
    struct Caso {
        const char* pantalla;
        const char* inversa;
        const char* directa;
        const char* decimal;
    };
    // Both BCD formats count in units of 10 Hz. 14.195.000 is 01419500, and with its bytes in
    // reverse order 00 95 41 01. The decimal format counts in Hz, so 144.174.000 needs nine digits
    // and fails there, while it still fits both BCD forms as 14417400. 1296.000.000 is too long
    // for all three.
    const Caso casos[] = {
        {"14.195.000", "00954101", "01419500", "14195000"},
        {"07.074.000", "00747000", "00707400", "07074000"},
        {"03.573.000", "00733500", "00357300", "03573000"},
        {"144.174.000", "00744114", "14417400", nullptr},
        {"1296.000.000", nullptr, nullptr, nullptr},
        {"14.19x.000", nullptr, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        const QString f = QString::fromLatin1(c.pantalla);
        // Built anew for every row, because the call writes the digits into the template itself.
        QString plantilla = QStringLiteral("????????0A");
        QByteArray bytes;
        EXPECT_EQ(FormateaFrecuenciaBcdInversa(plantilla, bytes, f), c.inversa != nullptr) << c.pantalla;
        if (c.inversa) {
            EXPECT_EQ(plantilla, QString::fromLatin1(c.inversa) + QStringLiteral("0A"));
            EXPECT_EQ(bytes.toHex().toUpper(), QByteArray(c.inversa) + "0A");
        } else {
            // A refusal must leave both outputs as they were, so that no half-filled command can
            // be sent.
            EXPECT_EQ(plantilla, QStringLiteral("????????0A"));
            EXPECT_TRUE(bytes.isEmpty());
        }
        // This format leaves the template alone and returns its result through bytes alone.
        const QString fija = QStringLiteral("????????01");
        EXPECT_EQ(FormateaFrecuenciaBcd(fija, bytes, f), c.directa != nullptr) << c.pantalla;
        if (c.directa) {
            // bytes may still hold the reversed command from above; equality with these five bytes
            // shows that it was replaced, not appended to.
            EXPECT_EQ(bytes.toHex().toUpper(), QByteArray(c.directa) + "01");
        }
        QString texto = QStringLiteral("FA????????;");
        EXPECT_EQ(FormateaFrecuenciaDecimal(texto, f), c.decimal != nullptr) << c.pantalla;
        EXPECT_EQ(texto, c.decimal ? QStringLiteral("FA%1;").arg(QString::fromLatin1(c.decimal))
                                   : QStringLiteral("FA????????;"));
    }
    // The model chooses the format; a binary template without the placeholder gives nothing.
    QByteArray bytes;
    for (const auto& [modelo, esperado] :
         {std::pair{"FT-857", "01419500"}, std::pair{"FT-1000MP MARK V", "00954101"},
          std::pair{"FT-767GX", "00954101"}}) {
        Cat().ModeloEquipoCat = QString::fromLatin1(modelo);
        // The same frequency for three models: the FT-857 takes the digits in reading order, the
        // other two take the bytes reversed.
        QString plantilla = QStringLiteral("????????08");
        ASSERT_TRUE(FormateaFrecuenciaYaesu(plantilla, bytes, QStringLiteral("14.195.000")));
        EXPECT_EQ(bytes.toHex().toUpper(), QByteArray(esperado) + "08") << modelo;
    }
    QString sinMarca = QStringLiteral("000000000A");
    EXPECT_FALSE(FormateaFrecuenciaYaesu(sinMarca, bytes, QStringLiteral("14.195.000")));
    // A text model returns its command in the template, and bytes must come out empty even though
    // an earlier model had filled it.
    Cat().ModeloEquipoCat = QStringLiteral("FT-991");
    QString texto = QStringLiteral("FA????????;");
    EXPECT_TRUE(FormateaFrecuenciaYaesu(texto, bytes, QStringLiteral("50.313.000")));
    EXPECT_EQ(texto, QStringLiteral("FA50313000;"));
    EXPECT_TRUE(bytes.isEmpty());

    // Two hex digits make one byte. Halves go to the even neighbour: 11 digits are 5.5 and give 6,
    // 9 digits are 4.5 and give 4.
    EXPECT_EQ(LongitudPlantillaYaesu(QStringLiteral("0123456789")), 5);
    EXPECT_EQ(LongitudPlantillaYaesu(QStringLiteral("01234567890")), 6);  // 5.5
    EXPECT_EQ(LongitudPlantillaYaesu(QStringLiteral("012345678")), 4);    // 4.5
    EXPECT_EQ(LongitudPlantillaYaesu(QString(172, u'0')), 86);
}

TEST_F(YaesuTablas, FrecuenciasDeLosBloques) {
    using Decodificador = bool (*)(VentanaCat&, const QString&, const QString&);
    // campos follows the order that Relleno expects, not the order of the fields in the block.
    struct Caso {
        const char* nombre;
        Decodificador decodifica;
        const char* plantilla;
        QStringList campos;
        const char* pantalla;
    };
    // The same 14.195.000 in each block's own unit. Ft990 counts 10 Hz: 15A8EC is 1419500. Tipo28
    // counts single Hz. Ft1000Mp counts sixteenths of 10 Hz, so the 7 added in its second row is
    // less than half a step and must not show. Ft100 counts 1.25 Hz: 00AD4760 is 11356000, and one
    // more gives 14195001.25, shown as 14.195.001. Tipo75 is BCD with reversed bytes, Tipo5 BCD in
    // reading order.
    const Caso casos[] = {
        {"Ft990",
         ProcesaInfoFt990,
         "00??????00##00??????00##",
         {"15A8EC", "0ACB48", "01", "00"},
         "14.195.000"},
        {"Tipo28",
         ProcesaInfoYaesuTipo28,
         "????????##????????##",
         {"00D89938", "006BF0D0", "00", "00"},
         "14.195.000"},
        {"Ft1000Mp",
         ProcesaInfoFt1000Mp,
         "00????????##00????????##",
         {"015A8EC0", "00ACB480", "01", "00"},
         "14.195.000"},
        {"Ft1000Mp octavo",
         ProcesaInfoFt1000Mp,
         "00????????##00????????##",
         {"015A8EC7", "00ACB480", "01", "00"},
         "14.195.000"},
        {"Ft100", ProcesaInfoFt100, "????????##????????", {"00AD4760", "00AD4760", "01"}, "14.195.000"},
        {"Ft100 redondeo",
         ProcesaInfoFt100,
         "????????##????????",
         {"00AD4761", "00AD4761", "01"},
         "14.195.001"},
        {"Tipo75",
         ProcesaInfoYaesuTipo75,
         "????????##????????00000000????????",
         {"00954101", "00954101", "00747000", "01"},
         "14.195.000"},
        {"Tipo5", ProcesaInfoYaesuTipo5, "????????##", {"01419500", "01"}, "14.195.000"},
    };
    for (const Caso& c : casos) {
        ReiniciaCat();
        // With VFO A shown the first field is the one in use. The zero frequencies stand for a
        // panel that has shown nothing yet, so no row can be taken for a change of VFO at the
        // radio.
        Pon(7, "VFO A");
        Pon(0, "000.000");
        Pon(1, "000.000");
        const QString plantilla = QString::fromLatin1(c.plantilla);
        EXPECT_TRUE(c.decodifica(v, Relleno(plantilla, c.campos), plantilla)) << c.nombre;
        EXPECT_EQ(v.display(0), QString::fromLatin1(c.pantalla)) << c.nombre;
        EXPECT_EQ(v.display(6), QString::fromLatin1(c.pantalla)) << c.nombre;
    }
}

TEST_F(YaesuTablas, CodigosDeModoYCambiosDeVfo) {
    // Tipo28: bits 0-2 with bit 6 or 7; unknown codes are shown as they are.
    const std::pair<const char*, const char*> tipo28[] = {{"41", "03"}, {"01", "02"}, {"40", "01"},
                                                          {"87", "87"}, {"02", "04"}, {"42", "04"},
                                                          {"83", "07"}, {"06", "10"}};
    const QString p28 = QStringLiteral("????????##????????##");
    // Two examples: 41 has 1 in its low bits and bit 6 set, which gives 03, while 01 without that
    // bit gives 02. The mode table is still empty, so display 2 shows the code and not a name.
    for (const auto& [byte, codigo] : tipo28) {
        // The byte under test is the first of the two modes, and that one is shown while VFO A is
        // in use.
        Pon(7, "VFO A");
        ProcesaInfoYaesuTipo28(
            v, QStringLiteral("00D89938") + QString::fromLatin1(byte) + QStringLiteral("006BF0D000"), p28);
        EXPECT_EQ(v.display(2), QString::fromLatin1(codigo)) << byte;
    }
    // With VFO B shown the second field and mode are in use.
    Cat().CodigosModoCat[0] = QStringLiteral("02");
    Cat().ModosEquipoCat[0] = QStringLiteral("USB");
    Pon(7, "VFO B");
    // The second field, 006BF0D0, is 7074000 and goes to display 0; the first goes to display 1.
    // The second mode byte, 01, becomes code 02, which the table now names USB.
    ProcesaInfoYaesuTipo28(v, QStringLiteral("00D8993800006BF0D001"), p28);
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB"));

    // FT-1000MP: bits 0-2 of 0B give 03; the radio changed VFO when display 1 shows the new first frequency.
    const QString pmp = QStringLiteral("????????##????????##");
    Pon(7, "VFO A");
    Pon(0, "07.074.000");
    Pon(1, "14.195.000");
    // The first field is 14.195.000, which display 1 was showing, so the label must pass to VFO B.
    // Code 01 has no name in the table yet and appears as it is.
    ProcesaInfoFt1000Mp(v, QStringLiteral("015A8EC00B00ACB48001"), pmp);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(11), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(2), QStringLiteral("01"));  // the second mode while VFO B
    // Putting back the label alone and giving the same block again shows the first mode instead:
    // 0B has 3 in its low bits.
    Pon(7, "VFO A");
    ProcesaInfoFt1000Mp(v, QStringLiteral("015A8EC00B00ACB48001"), pmp);
    EXPECT_EQ(v.display(2), QStringLiteral("03"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.074.000"));

    // Tipo5: the radio changed VFO, unless nothing was shown yet.
    Cat().CodigosModoCat[1] = QStringLiteral("01");
    Cat().ModosEquipoCat[1] = QStringLiteral("USB");
    const QString p5 = QStringLiteral("????????##");
    Pon(7, "VFO A");
    Pon(0, "14.195.000");
    Pon(1, "07.074.000");
    // The block carries one frequency, 7.074.000. Display 1 already held it, so the two displays
    // change places and the label moves to VFO B.
    ProcesaInfoYaesuTipo5(v, QStringLiteral("0070740001"), p5);
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB")) << "a mode the model has is shown";
    // The frequency matches display 1 again, but display 0 is at its start value. Taking this for
    // a change would turn the label back to VFO A and move the zeros into display 1.
    Pon(0, "000.000");
    Pon(1, "07.074.000");
    ProcesaInfoYaesuTipo5(v, QStringLiteral("0070740099"), p5);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("USB")) << "an unknown mode is not written";

    // Tipo75: equal first and second fields mean VFO A, the third is the other VFO.
    const QString p75 = QStringLiteral("????????##????????00000000????????");
    // The fields are frequency, mode, frequency, eight digits that are skipped, and frequency.
    ProcesaInfoYaesuTipo75(v, QStringLiteral("0095410102009541010000000000747000"), p75);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO A"));
    EXPECT_EQ(v.display(1), QStringLiteral("07.074.000"));
    // Now the first field differs from the second, so VFO B is in use. Display 1 must take the
    // second field here, since the third repeats 7.074.000.
    ProcesaInfoYaesuTipo75(v, QStringLiteral("0074700002009541010000000000747000"), p75);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    // A field that is no BCD changes nothing.
    ProcesaInfoYaesuTipo75(v, QStringLiteral("00954A0102009541010000000000747000"), p75);
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
}

TEST_F(YaesuTablas, EstadoTextoYBloque767) {
    // Status flags: bit 6 for type 18, bit 1 for the FT-990.
    for (const auto& [byte, tipo18, ft990] :
         {std::tuple{"40", "VFO B", "VFO A"}, std::tuple{"00", "VFO A", "VFO A"},
          std::tuple{"02", "VFO A", "VFO B"}}) {
        // Five bytes with the flags in the first. 40 sets bit 6 and 02 sets bit 1, so each parser
        // must react to its own bit and ignore the other's.
        const QString hex = QString::fromLatin1(byte) + QStringLiteral("00000990");
        // The second parser starts from the label the first one left, so the row with 40 also
        // shows that a clear bit brings back VFO A.
        ProcesaEstadoYaesuTipo18(v, hex, QStringLiteral("##00000990"));
        EXPECT_EQ(v.display(7), QString::fromLatin1(tipo18)) << byte;
        ProcesaEstadoFt990(v, hex, QStringLiteral("##00000990"));
        EXPECT_EQ(v.display(11), QString::fromLatin1(ft990)) << byte;
    }

    // VFO_INFO: 0 is A, another digit B, anything else leaves the labels.
    for (const auto& [respuesta, etiqueta] :
         {std::pair{"VS0;", "VFO A"}, std::pair{"VS1;", "VFO B"}, std::pair{"VSx;", "VFO B"},
          std::pair{"VS0;", "VFO A"}, std::pair{"VS2;", "VFO B"}}) {
        // The rows build on each other: VSx keeps the B that VS1 set, and VS0 goes back to A so
        // that the B of VS2 is a real change.
        ProcesaVfoActivoYaesu(v, QString::fromLatin1(respuesta), QStringLiteral("VS#;"));
        EXPECT_EQ(v.display(7), QString::fromLatin1(etiqueta)) << respuesta;
        EXPECT_EQ(v.display(11), QString::fromLatin1(etiqueta)) << respuesta;
    }

    // GET_VFOA: frequency and mode; a code the model lacks is shown itself.
    Cat().CodigosModoCat[0] = QStringLiteral("2");
    Cat().ModosEquipoCat[0] = QStringLiteral("USB");
    // The mode digit follows the semicolon, in the place of the "#". Code 2 is in the table and C
    // is not.
    EXPECT_TRUE(ProcesaVfoAYaesu(v, QStringLiteral("FA14195000;2"), QStringLiteral("FA????????;#")));
    EXPECT_EQ(v.display(0), QStringLiteral("14.195.000"));
    EXPECT_EQ(v.display(10), QStringLiteral("USB"));
    EXPECT_TRUE(ProcesaVfoAYaesu(v, QStringLiteral("FA07074000;C"), QStringLiteral("FA????????;#")));
    EXPECT_EQ(v.display(2), QStringLiteral("C"));
    // A frequency that is no number changes nothing.
    EXPECT_TRUE(ProcesaVfoAYaesu(v, QStringLiteral("FA0707?000;2"), QStringLiteral("FA????????;#")));
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    // Code 2 is a known mode, yet C stays: an unreadable frequency stops the mode from being
    // written too.
    EXPECT_EQ(v.display(2), QStringLiteral("C"));
    // GET_VFOB: display 1 only.
    Pon(2, "CW");
    // CW was put there by hand, and this reply must not overwrite it.
    EXPECT_TRUE(ProcesaVfoBYaesu(v, QStringLiteral("FB03573000;"), QStringLiteral("FB????????;")));
    EXPECT_EQ(v.display(1), QStringLiteral("03.573.000"));
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(2), QStringLiteral("CW"));

    // FT-767GX: the block after CAT_ON is skipped once; its layout is reversed.
    QByteArray r(86, '\0');
    // The block is filled from the far end and turned round afterwards, so index 0 becomes the
    // last byte sent. Bit 4 of this byte says that VFO B is in use.
    r[0] = char(0x10);
    r[6] = char(0x0A);  // bits 0-2: 2
    // BCD in reading order, in units of 10 Hz: 01 41 95 00 is 14.195.000 and 00 70 74 00 is
    // 7.074.000. The cast is needed because 0x95 does not fit a signed char, and braces allow no
    // narrowing.
    const char a[] = {0x01, 0x41, (char)0x95, 0x00};
    const char b[] = {0x00, 0x70, 0x74, 0x00};
    for (int i = 0; i < 4; ++i) {
        r[14 + i] = a[i];
        r[20 + i] = b[i];
    }
    std::reverse(r.begin(), r.end());
    const QString bloque = QString::fromLatin1(r.toHex().toUpper());
    // A frequency found in neither VFO of the block, so any use of the first block would show.
    Pon(0, "28.000.000");
    Cat().CatOnPendienteYaesu = true;
    // The first call just clears the flag. The second gets the same block and does show it, so the
    // flag alone makes the difference.
    ProcesaEstadoFt767(v, bloque);
    EXPECT_FALSE(Cat().CatOnPendienteYaesu);
    EXPECT_EQ(v.display(0), QStringLiteral("28.000.000"));
    ProcesaEstadoFt767(v, bloque);
    EXPECT_EQ(v.display(7), QStringLiteral("VFO B"));
    EXPECT_EQ(v.display(0), QStringLiteral("07.074.000"));
    EXPECT_EQ(v.display(1), QStringLiteral("14.195.000"));
    // The table holds "2", not "02", so no name is found and the code itself is shown.
    EXPECT_EQ(v.display(2), QStringLiteral("02"));
}
