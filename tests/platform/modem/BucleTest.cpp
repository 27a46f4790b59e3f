/*
 * Turns text into sound samples with the modulators and reads it back with the receiver, all in
 * memory. Each test sets a carrier, renders the text, adds noise or a second signal if it needs
 * one, and sets up a receiver channel with the same mode and speed before any sample goes in. The
 * received text comes back by channel number, so a test can also check that a channel stayed
 * silent.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>

#include "SenalPrueba.h"
#include "platform/modem/Receiver.h"

using namespace bv::modem;
using namespace prueba_modem;

namespace prueba_bucle {

// Every printable ASCII character, "ñ" as Windows-1252 has it, a line end
// and a backspace.
QByteArray TextoCompleto() {
    // 99 bytes in all: 95 printable characters, the ñ, CR, LF and the backspace.
    QByteArray texto;
    for (int c = 32; c < 127; ++c) texto.append(char(c));
    texto.append(char(0xF1));
    texto.append("\r\n");
    texto.append(char(8));
    return texto;
}

}  // namespace prueba_bucle

using namespace prueba_bucle;

TEST(BucleModem, BpskACadaVelocidadDevuelveElTextoSinCambios) {
    for (double velocidad : {15.625, 31.25, 62.5, 125.0, 250.0}) {
        SCOPED_TRACE(velocidad);
        // Modulator and receiver are new for each speed, so no state passes from one round to the
        // next.
        PskModulator modulador(velocidad);
        modulador.setCarrier(1000);
        const auto senal = Transmite(modulador, TextoCompleto());
        Receiver receptor;
        receptor.channel(0).configure(Mode::Bpsk, velocidad, 1000, 0);
        EXPECT_EQ(Recibe(receptor, senal)[0], TextoCompleto());
    }
}

TEST(BucleModem, RttyDevuelveLoQueElCodigoPuedeLlevar) {
    // The whole text is sent, but only what ita2CanSend accepts is expected back, with small
    // letters as capitals: a, 97, becomes A, 65. The rest must vanish without leaving a wrong
    // character.
    QByteArray enviable;
    for (char c : TextoCompleto())
        if (ita2CanSend(quint8(c))) enviable.append(c >= 'a' && c <= 'z' ? char(c - 32) : c);
    RttyModulator modulador(45.45, kRttyShift);
    modulador.setCarrier(1500);
    const auto senal = Transmite(modulador, TextoCompleto());
    Receiver receptor;
    receptor.channel(0).configure(Mode::Rtty, 45.45, 1500, 0);
    EXPECT_EQ(Recibe(receptor, senal)[0], enviable);
}

TEST(BucleModem, Bpsk31ConRuidoA0dBYPortadoraDesviadaConAfc) {
    const QByteArray texto = "CQ CQ CQ DE EA4XYZ EA4XYZ PSE K\r\n";
    PskModulator modulador(31.25);
    modulador.setCarrier(1008);
    auto senal = Transmite(modulador, texto);
    // Noise as strong as the signal, but over a width of 3000, which is 96 times the 31.25 of the
    // signalling speed.
    AnadeRuido(senal, Potencia(senal), 0, 3000);
    Receiver receptor;
    // Set 8 Hz below the real carrier. The AFC has to close that gap to within 1.5 Hz while the
    // text is still read without error.
    receptor.channel(0).configure(Mode::Bpsk, 31.25, 1000, 0);
    receptor.channel(0).setAfc(true);
    EXPECT_EQ(Recibe(receptor, senal)[0], texto);
    EXPECT_NEAR(receptor.channel(0).carrier(), 1008, 1.5);
}

TEST(BucleModem, BpskEnElCanal0YRttyEnElCanal2ALaVezSinDiafonia) {
    const QByteArray textoPsk = "EA4XYZ DE EB1QRP PSK\r\n";
    const QByteArray textoRtty = "CQ TEST EA7ZZZ 599 001\r\n";
    PskModulator psk(31.25);
    psk.setCarrier(1000);
    RttyModulator rtty(45.45, kRttyShift);
    rtty.setCarrier(1800);
    auto senal = Transmite(psk, textoPsk);
    Mezcla(senal, Transmite(rtty, textoRtty));
    Receiver receptor;
    receptor.channel(0).configure(Mode::Bpsk, 31.25, 1000, 0);
    receptor.channel(2).configure(Mode::Rtty, 45.45, 1800, 0);
    // Channel 0 receives without this call, but channel 2 has to be enabled before the samples go
    // in.
    receptor.setEnabled(2, true);
    const auto recibido = Recibe(receptor, senal);
    EXPECT_EQ(recibido[0], textoPsk);
    EXPECT_EQ(recibido[2], textoRtty);
    EXPECT_TRUE(recibido[1].isEmpty());  // not enabled
}

TEST(BucleModem, LaRelacionSenalRuidoSeLeeConMenosDeTresDecibeliosDeError) {
    struct Caso {
        Mode modo;
        double snDb;
    };
    for (const Caso& caso :
         {Caso{Mode::Bpsk, 10}, Caso{Mode::Bpsk, 20}, Caso{Mode::Rtty, 8}, Caso{Mode::Rtty, 18}}) {
        SCOPED_TRACE(caso.snDb);
        std::vector<float> senal;
        ChannelBand banda;
        if (caso.modo == Mode::Bpsk) {
            PskModulator modulador(31.25);
            modulador.setCarrier(1500);
            senal = Transmite(modulador, "the quick brown fox 0123456789");
            banda = pskBand(1500, 31.25);
        } else {
            RttyModulator modulador(45.45, kRttyShift);
            modulador.setCarrier(1500);
            // Capitals, because the RTTY code has no small letters.
            senal = Transmite(modulador, "THE QUICK BROWN FOX 0123456789");
            banda = rttyBand(1500, 45.45, kRttyShift);
        }
        // The ratio holds in the band the channel measures over.
        AnadeRuido(senal, Potencia(senal), caso.snDb, banda.width, 7);
        Receiver receptor;
        receptor.channel(0).configure(caso.modo, caso.modo == Mode::Bpsk ? 31.25 : 45.45, 1500, 0);
        double suma = 0;
        int lecturas = 0;
        // Whole blocks of 160 samples; a shorter rest at the end is left out so as not to read
        // past the vector.
        for (std::size_t i = 0; i + 160 <= senal.size(); i += 160) {
            // process() must stay first in the condition, so that every block reaches the
            // receiver. Readings count only from the block at sample 8160 on, which leaves the
            // start out of the average.
            if (receptor.process(senal.data() + i, 160, [](int, int) {}) && i > 8000) {
                suma += receptor.channel(0).snr();
                ++lecturas;
            }
        }
        // Also keeps the division below from having zero readings.
        ASSERT_GT(lecturas, 5);
        EXPECT_NEAR(suma / lecturas, caso.snDb, 3.0);
    }
}
