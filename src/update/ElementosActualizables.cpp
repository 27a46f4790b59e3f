/*
 * Holds the fixed table of update items and compares versions on a parallel array of
 * ElementoActualizable. LeeListaVersiones fills in the server's versions, and ComparaVersiones
 * then sets them against the local ones, which the caller must have put in VersionLocal
 * beforehand. The position in the table is the key between the two arrays, so an item has the same
 * index in both.
 */
#include "update/ElementosActualizables.h"

#include <QList>

#include "comun/Versiones.h"

namespace bv::actualizacion {

namespace {

// A client above this version no longer takes Pelmex: that item was how the
// oldest clients received their successor.
constexpr const char* kVersionClientePelmex = "01.00.00.05";

// The order in which a list line is matched against the names.
constexpr const char* kOrdenLista[NumeroElementos] = {
    "Bv40",   "ClubBv", "BvDxNet",   "BvAudio",         "Zudevivo", "Tolvex", "Urdimex",
    "Sarmex", "Pelmex", "ZodevaVUZ", "BvConfConcursos", "BvCat",    "Garzil"};

}  // namespace

const std::array<DescripcionElemento, NumeroElementos>& Elementos() {
    static const std::array<DescripcionElemento, NumeroElementos> tabla = {{
        {"Bv40", TipoElemento::Programa, "Bv40.exe", nullptr},
        {"ClubBv", TipoElemento::Programa, "ClubBv.exe", nullptr},
        {"BvDxNet", TipoElemento::Programa, "BvDxNet.exe", nullptr},
        {"Zudevivo", TipoElemento::Programa, "Zudevivo.exe", nullptr},
        {"Tolvex", TipoElemento::Programa, "Tolvex.exe", nullptr},
        {"Urdimex", TipoElemento::Programa, "Urdimex.exe", nullptr},
        {"Sarmex", TipoElemento::Programa, "Sarmex.exe", nullptr},
        {"Pelmex", TipoElemento::Programa, "Pelmex.exe", nullptr},
        {"ZodevaVUZ", TipoElemento::Datos, "ZodevaVUZ.mdb", "VersionSocios.txt"},
        {"BvConfConcursos", TipoElemento::Datos, "BvConfConcursos.mdb", "VersionBvConfConcursos.txt"},
        {"BvCat", TipoElemento::Datos, "BvCat.mdb", "VersionBvCat.txt"},
        {"BvAudio", TipoElemento::Programa, "BvAudio.exe", nullptr},
        {"Garzil", TipoElemento::Cliente, nullptr, "VersionGarzil.txt"},
    }};
    return tabla;
}

int IndiceElemento(const QString& nombre) {
    const auto& tabla = Elementos();
    for (int i = 0; i < NumeroElementos; ++i)
        if (nombre == QLatin1String(tabla[i].Nombre)) return i;
    return -1;
}

void LeeListaVersiones(const QByteArray& texto, Elementos13& elementos) {
    const QList<QByteArray> lineas = texto.left(LongitudMaximaLista).split('\n');
    for (QByteArray linea : lineas) {
        while (linea.endsWith('\r')) linea.chop(1);
        // No name here begins with another, so the order does not change the result as it stands;
        // a name that extended another would have to come before it.
        for (const char* nombre : kOrdenLista) {
            if (!linea.startsWith(nombre)) continue;
            const qsizetype punto = linea.indexOf('.');
            if (punto >= 0) {
                elementos[IndiceElemento(QLatin1String(nombre))].VersionServidor =
                    QString::fromUtf8(linea.mid(punto + 1)).trimmed();
            }
            break;  // the first name that matches decides, with or without "."
        }
    }
}

bool ComparaVersiones(Elementos13& elementos) {
    const int garzil = IndiceElemento(QStringLiteral("Garzil"));
    const int pelmex = IndiceElemento(QStringLiteral("Pelmex"));
    const bool pelmexAdmitido =
        !comun::VersionAnterior(QString::fromLatin1(kVersionClientePelmex), elementos[garzil].VersionLocal);
    bool alguna = false;
    for (int i = 0; i < NumeroElementos; ++i) {
        ElementoActualizable& e = elementos[i];
        e.NumeroLocal = comun::ValorVersion(e.VersionLocal);
        e.NumeroServidor = comun::ValorVersion(e.VersionServidor);
        e.Nueva =
            comun::VersionAnterior(e.VersionLocal, e.VersionServidor) && (i != pelmex || pelmexAdmitido);
        if (!e.Nueva) e.NumeroServidor = 0;
        // No early exit: the loop must go on after the first newer item so that each one gets its
        // numbers and its mark.
        alguna = alguna || e.Nueva;
    }
    return alguna;
}

}  // namespace bv::actualizacion
