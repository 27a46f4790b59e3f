#pragma once

// What the update client knows of the suite's files: the thirteen update
// items in the order they are downloaded, where each one lives, how its
// installed version is read, the server's version list and which items are
// newer.

#include <QByteArray>
#include <QString>
#include <array>

namespace bv::actualizacion {

enum class TipoElemento {
    Programa,  // an executable beside the programs, replaced when it verifies
    Datos,     // a data file of the program folder, with its version file
    Cliente,   // the update client itself: left as GarzilDescarga for Bv40
};

struct DescripcionElemento {
    const char* Nombre;  // also the name of its file on the server
    TipoElemento Tipo;
    const char* Fichero;         // the program file (as Windows named it) or the data file
    const char* FicheroVersion;  // data files and the client: their local version file
};

inline constexpr int NumeroElementos = 13;
// In the order of the downloads.
const std::array<DescripcionElemento, NumeroElementos>& Elementos();

// The name of the version list on the server and in the program folder.
inline constexpr const char* ListaVersiones = "VersionesBV.txt";
// Bytes of the list that are read; a longer one is read that far.
inline constexpr qsizetype LongitudMaximaLista = 1 << 20;

struct ElementoActualizable {
    QString VersionLocal = QStringLiteral("0");
    QString VersionServidor;  // empty until a line of the list names the item
    qint64 NumeroLocal = 0;
    qint64 NumeroServidor = 0;  // 0 for an item that is not newer
    bool Nueva = false;
};
using Elementos13 = std::array<ElementoActualizable, NumeroElementos>;

// The server's versions from the text of the list: a line "Nombre.version"
// gives the item whose name begins the line (letter case counts) the text
// after its first "."; a line of no item or without "." is skipped, and a
// later line for an item wins. Only VersionServidor changes.
void LeeListaVersiones(const QByteArray& texto, Elementos13& elementos);

// Marks the items whose server version is newer than the installed one, part
// by part; Pelmex only while the installed client's version is not above
// 1.0.0.5. True when any is newer.
bool ComparaVersiones(Elementos13& elementos);

// The position of an item by its name; -1 for none.
int IndiceElemento(const QString& nombre);

}  // namespace bv::actualizacion
