/*
 * Turns measured signal values into an estimated IMD and an RST report. CargaTablaImdPorSn must
 * fill the shared table before ObtieneImdPorSn reads it. CalculaRstDigital works from the window's
 * labels and also stores both readings for the $MIRST macro variable.
 */
#include <QLabel>
#include <cmath>

#include "radio/digital/EnlaceDigital.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/digital/Transmision.h"

namespace bv::radio {

void CargaTablaImdPorSn() {
    auto& t = EnlaceDigital().TablaImdPorSn;
    t.fill(0);
    for (int sn = 1; sn <= 7; ++sn) t[std::size_t(sn)] = 4;
    // Rises one for one here: 8 gives 5 and 24 gives 21.
    for (int sn = 8; sn <= 24; ++sn) t[std::size_t(sn)] = qint16(sn - 3);
    // 25 to 52 in pairs, 22 up to 35.
    for (int sn = 25; sn <= 52; ++sn) t[std::size_t(sn)] = qint16(22 + (sn - 25) / 2);
    // From 53 on the estimate falls again, so a stronger signal no longer means a higher value.
    const std::pair<int, int> resto[] = {{53, 36}, {54, 35}, {55, 34}, {56, 33}, {57, 32}, {58, 31}, {59, 29},
                                         {60, 28}, {61, 27}, {62, 26}, {63, 26}, {64, 25}, {65, 24}, {66, 23},
                                         {67, 22}, {68, 21}, {69, 20}, {70, 20}, {71, 20}, {72, 19}, {73, 19},
                                         {74, 18}, {75, 18}, {76, 17}, {77, 17}, {78, 16}, {79, 16}, {80, 15},
                                         {81, 15}, {82, 14}, {83, 14}, {84, 13}, {85, 13}, {86, 12}, {87, 11},
                                         {88, 10}, {89, 10}, {90, 9}};
    for (const auto& [sn, imd] : resto) t[std::size_t(sn)] = qint16(imd);
}

qint16 ObtieneImdPorSn(const QString& sn) {
    bool numero = false;
    const double valor = sn.trimmed().toDouble(&numero);
    // Below the noise there is no estimate: shown as -0, as for no signal.
    if (!numero || valor <= 0) return 0;
    // Values above 90 lie past the filled table and take a fixed value, which also bounds the
    // index below.
    if (valor > 90) return 15;
    // Rounds to the nearest entry, halves going to the even one in the default rounding mode:
    // "24.5" reads entry 24 and gives 21.
    return EnlaceDigital().TablaImdPorSn[std::size_t(std::nearbyint(valor))];
}

void CalculaRstDigital(VentanaDigital& v) {
    if (Transmision().FinTxAutomatico) return;
    GlobalesDigital& d = Digital();
    ControlesDigitales& c = v.Digitales();
    // A label that holds no whole number reads as 0, which MiRst takes as no reading.
    const int sn = c.Label38(34)->text().trimmed().toInt();
    const int imd = c.Label38(37)->text().trimmed().toInt();
    d.SnDigitalLeido = sn;
    d.ImdDigitalLeido = imd;
    struct Banda {
        int desde, r, s;
    };
    // 30 dB itself belongs to the band below: "above 30" is the top one.
    static const Banda bandas[] = {{31, 5, 9}, {24, 5, 7}, {18, 4, 6}, {12, 4, 5}, {9, 3, 4}, {6, 3, 3}, {3, 2, 2}};
    int r = 2, s = 1;
    // The bands run from strong to weak, so the first one reached decides; below 3 dB the starting
    // 2 and 1 stay.
    for (const Banda& b : bandas)
        if (sn >= b.desde) {
            r = b.r;
            s = b.s;
            break;
        }
    static const int limites[] = {-30, -24, -20, -15, -12, -9, -6, -3};
    int tono = 1;
    // The comparison is strict: -31 gives tone 9, -30 gives 8, and -3 or more leaves 1. With 25 dB
    // and an IMD of -25 the report is 578.
    for (int i = 0; i < 8; ++i)
        if (imd < limites[i]) {
            tono = 9 - i;
            break;
        }
    EnlaceDigital().RstDigitalEstimado = qint16(r * 100 + s * 10 + tono);
}

}  // namespace bv::radio
