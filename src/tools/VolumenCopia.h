#pragma once

// The backup volumes: the file of each volume, its 128-byte header and how a
// file is spread over the volumes. Volumes written by other installations
// read here and the other way round, byte for byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace bv::herramientas {

inline constexpr int kLargoCabecera = 128;
inline constexpr int kTamanoBloque = 20480;
inline constexpr int kMaxVolumenes = 999;
// The bytes-left field holds sizes below this.
inline constexpr qint64 kMaxTamanoFichero = 1000000000;
// Bytes of the medium the number of disks is counted by.
inline constexpr qint64 kBytesDisquete = 1455104;

// The set names, oldest first: the order in which a restore looks for them.
inline constexpr const char* kSetV22 = "BvSegV22";
inline constexpr const char* kSetV30 = "BvSegV30";
inline constexpr const char* kSetV40 = "BvSegV40";
QStringList NombresSets();

struct CabeceraVolumen {
    QString volumen;  // the volume's file name
    // The saved file's name, without folder. Its field keeps 12 characters;
    // a longer name travels whole at the end of the folder field.
    QString fichero;
    qint32 identidad = 0;
    qint32 bytesRestantes = 0;
    qint32 espacioLibre = 0;
    QString carpeta;  // the saved file's folder, shown only
};

// "BvSegV40" and 10 give "BvSegV40.010".
QString NombreVolumen(const QString& set, int numero);
// The set name and number of a volume file name ("bvsegv40.003" included);
// nullopt for any other name.
std::optional<std::pair<QString, int>> SetDeVolumen(const QString& nombre);

// The 128 header bytes: each value at its first column over a line of
// blanks, cut at its last one.
QByteArray EscribeCabecera(const CabeceraVolumen& c);
// The header at the start of a volume; nullopt when there are fewer than 128
// bytes.
std::optional<CabeceraVolumen> LeeCabecera(QByteArrayView bytes);
// A numeric field: blanks skipped, then an optional sign and the digits up
// to the first other character; 0 without digits; held in 32 bits (a value
// beyond them saturates).
qint32 ValorCampo(QByteArrayView campo);

// Volumes announced for a file of `tamano` bytes onto media of
// `espacioLibre` free bytes each; without that (0), as many 1.44 MB disks.
int DisquetesNecesarios(qint64 tamano, qint64 espacioLibre = 0);

// A byte count as the window shows it: thousands grouped with "." ("200.704"),
// 0 as an empty text.
QString Cuenta(qint64 n);

}  // namespace bv::herramientas
