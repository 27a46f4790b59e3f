#include "SenalPrueba.h"

#include <cmath>
#include <random>

namespace prueba_modem {

std::vector<float> Transmite(bv::modem::Modulator& modulator, const QByteArray& text, int idleBefore) {
    qsizetype next = 0;
    modulator.setSource([&]() -> int {
        if (idleBefore > 0) {
            --idleBefore;
            return bv::modem::kIdle;
        }
        if (next < text.size()) return quint8(text[next++]);
        return bv::modem::kFinish;
    });
    std::vector<float> senal;
    float bloque[160];
    while (!modulator.finished()) {
        const int hechas = modulator.generate(bloque, 160);
        senal.insert(senal.end(), bloque, bloque + hechas);
    }
    modulator.setSource({});
    return senal;
}

double Potencia(const std::vector<float>& senal) {
    double total = 0;
    for (float s : senal) total += double(s) * s;
    return senal.empty() ? 0 : total / double(senal.size());
}

void AnadeRuido(std::vector<float>& senal, double potencia, double snDb, double anchoHz, unsigned semilla) {
    // White noise spreads its power evenly from 0 Hz to half the rate.
    const double enAncho = potencia / std::pow(10.0, snDb / 10);
    const double varianza = enAncho * (bv::modem::kSampleRate / 2.0) / anchoHz;
    std::mt19937 generador(semilla);
    std::normal_distribution<float> ruido(0.0f, float(std::sqrt(varianza)));
    for (float& s : senal) s += ruido(generador);
}

void Mezcla(std::vector<float>& senal, const std::vector<float>& otra) {
    if (senal.size() < otra.size()) senal.resize(otra.size(), 0.0f);
    for (std::size_t i = 0; i < otra.size(); ++i) senal[i] += otra[i];
}

std::vector<QByteArray> Recibe(bv::modem::Receiver& receptor, const std::vector<float>& senal) {
    std::vector<QByteArray> recibido(bv::modem::kChannels);
    for (std::size_t i = 0; i < senal.size(); i += 160) {
        const int n = int(std::min<std::size_t>(160, senal.size() - i));
        receptor.process(senal.data() + i, n,
                         [&](int canal, int byte) { recibido[std::size_t(canal)].append(char(byte)); });
    }
    return recibido;
}

}  // namespace prueba_modem
