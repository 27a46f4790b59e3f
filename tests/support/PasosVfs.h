#pragma once

// The steps SQLite takes on disk, handed to a test before the engine takes
// each one: a thin layer over the default file system, installed as the new
// default for the rest of the process (the crash tests' children kill
// themselves, or wait to be killed, at a chosen step).

namespace bv::test {

enum class PasoDisco { Escribe, Trunca, Sync, Borra };

// `nombre` is the file's name as SQLite gave it (null for a nameless file);
// `principal` says it is a main database file, not a journal.
using AlPasoDisco = void (*)(PasoDisco paso, const char* nombre, bool principal);

void InstalaPasosDisco(AlPasoDisco alPaso);

}  // namespace bv::test
