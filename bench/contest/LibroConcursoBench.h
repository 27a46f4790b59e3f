#pragma once

// The program folder of the contest window's benchmarks: the shipped files,
// contest 1 "BENCH" 2024, and a logbook of 250,000 QSOs of which every 25th
// (10,000) belongs to that edition.

#include <initializer_list>
#include <memory>
#include <utility>

#include "contest/FLogConcurso.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace bv::db {
class Database;
}

namespace bv::bench {

inline constexpr int kQsosLibro = 250000;
inline constexpr int kQsosEdicion = 10000;

struct LibroConcursoBench {
    LibroConcursoBench();
    test::TempFolder carpeta{true};
    ui::BoxScript guion;
    std::shared_ptr<db::Database> libro, concursos;
};

// A contest window on that edition with these settings slots set (0 to 2
// are the contest's number, name and edition), activated.
concursos::FLogConcurso* AbreVentanaConcurso(LibroConcursoBench& datos,
                                             std::initializer_list<std::pair<int, const char*>> ajustes);
void CierraVentanaConcurso(concursos::FLogConcurso* f);

}  // namespace bv::bench
