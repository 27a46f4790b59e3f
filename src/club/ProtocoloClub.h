#pragma once

// What the club client does with the club server's lines, without a socket:
// the keep-alive answer and the program images the server sends.
//
// The transfer's framing is ours (the README writes it down): one line
//   PUT:<file>\t<version>\t<part>\t<block in base64>
// per block. <file> is a program file of the suite ("Bv40.exe"): the first
// part (1) creates <base>.BVT beside the programs with the header
// "<file>:0", and lists "<file> Rev. <version>" in InstBvVersion.inf (never
// the installer's own image); every block's first 32 bytes replace the
// image's header and its other bytes are appended. <file> may also be an
// image's signature ("Bv40.BVT.sig"), stored whole beside it. "PUT:FIN"
// appends "FIN" to the list. Nothing received is ever run.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bv::club {

// "Pong:" and the ping's text passed through the scrambler.
QString RespuestaPing(const QString& textoPing);

struct ResultadoPut {
    bool aceptado = false;
    QString fichero;  // the image or signature written
    QString motivo;   // why it was refused, in Spanish
};

// Handles the text of one "PUT:" line (what follows "PUT:"), writing into
// the programs' folder.
ResultadoPut RecibePut(const QByteArray& resto);

// A line longer than this without its end closes the connection: a block
// travels in one line, and the server sends blocks of a few tens of KB.
inline constexpr qsizetype LineaMaxima = 1 << 20;

}  // namespace bv::club
