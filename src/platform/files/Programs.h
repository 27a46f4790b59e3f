#pragma once

// Starting the suite's programs and reading their file versions.

#include <QByteArray>
#include <QString>

namespace bv::files {

enum class WindowState { Normal, Minimized, Maximized, Hidden };

// Folder of the suite's executables: the running program's own folder.
// Tests point it at the build's bin folder; an empty folder restores the default.
QString programsFolder();
void setProgramsFolder(const QString& folder);

// The executable that stands for a Windows program file name: "Garzil.exe" is
// the executable "Garzil" beside the running program (found case-insensitively).
// Empty when there is none, and for a name with a folder in it.
QString programExecutable(const QString& windowsFileName);

// Starts a program of the suite without waiting for it. `arguments` is the
// command-line text as one string (the program receives it as its one
// argument when not empty; no shell sees it); the window state reaches the
// program through the environment variable BV_WINDOW_STATE. Returns false
// when the program file is missing or cannot be started.
bool startProgram(const QString& windowsFileName, const QString& arguments = {},
                  WindowState state = WindowState::Normal);
// Same for an executable file named by its path (relative: in the program
// folder), such as a contest configurator written there.
bool startExecutable(const QString& path, const QString& arguments = {},
                     WindowState state = WindowState::Normal);

// The window state a program was started with (BV_WINDOW_STATE), Normal by default.
WindowState startedWindowState();

// The file version "a.b.c.d" embedded in one of our executables at build time,
// read from the file itself; empty when the file has none.
QString fileVersion(const QString& executablePath);
// Version of the running program.
QString ownFileVersion();

// Verifies the detached Ed25519 signature `signaturePath` (64 bytes, libsodium
// crypto_sign_detached) over the exact bytes of `filePath` against a public key
// written as 64 hex digits. False for a missing file or signature, a signature
// of another length and a malformed key.
bool verifySignature(const QString& filePath, const QString& signaturePath, const QString& publicKeyHex);
// The same over bytes in memory, before anything is written.
bool verifyBytesSignature(const QByteArray& contents, const QByteArray& signature, const QString& publicKeyHex);

// The suite's public release key (64 hex digits), built into every program:
// the programs and images that arrive over the network are signed with its
// secret half. A setting may name another key.
QString releasePublicKey();

}  // namespace bv::files
