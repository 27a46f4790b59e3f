// The launch token a started program finds on its command line: anything
// there is checked, and a token made now carries its callsign back.

#include "comun/Cifrado.h"
#include "support/Fuzz.h"

using namespace bv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    fuzz::CarpetaPrograma();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString linea = QString::fromLocal8Bit(fuzz::Bytes(datos, largo));
    QString indicativo = QStringLiteral("sin tocar");
    const bool valido = comun::TokenArranqueValido(linea, true, &indicativo);
    if (!valido) BV_FUZZ_CHECK(indicativo == QStringLiteral("sin tocar"));
    if (valido) BV_FUZZ_CHECK(!indicativo.isEmpty());
    QString sinIndicativo;
    if (comun::TokenArranqueValido(linea, false, &sinIndicativo)) BV_FUZZ_CHECK(sinIndicativo.isEmpty());

    // The same text as a callsign: a token made with it now passes, and gives
    // it back as the scrambler keeps it (upper case, a character outside its
    // alphabet as a blank).
    const QString propio = linea.left(20);
    QString token;
    comun::GeneraTokenArranque(token, propio);
    QString vuelta;
    const bool pasa = comun::TokenArranqueValido(token, !propio.isEmpty(), &vuelta);
    // Leading or trailing blanks are trimmed off the command line.
    QString esperado = propio.toUpper();
    QString plano, cifrado;
    QString copia = esperado;
    comun::CodificaTextoMunicipios(copia, cifrado);
    comun::DecodificaTextoMunicipios(plano, cifrado);
    esperado = plano;
    if (!token.trimmed().isEmpty() && token.trimmed().size() == token.size()) {
        BV_FUZZ_CHECK(pasa);
        if (!propio.isEmpty()) BV_FUZZ_CHECK(vuelta == esperado);
    }
    return 0;
}
