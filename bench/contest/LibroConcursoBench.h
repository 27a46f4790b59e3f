#pragma once

// The program folders of the contest benchmarks: the shipped files, and for
// the contest window contest 1 "BENCH" 2024 and a logbook of 250,000 QSOs
// of which every 25th (10,000) belongs to that edition.

#include <sqlite3.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "Compartidos.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace bv::db {
class Database;
}

namespace bv::bench {

// Every 25th QSO of the logbook is in the edition.
inline const int kQsosLibro = Tamano(250000, 2500);
inline const int kQsosEdicion = Tamano(10000, 100);

// The shipped databases and the station directory (the windows open it at
// load), with `otros` shipped files more; exits when any is missing.
struct CarpetaBench {
    explicit CarpetaBench(std::initializer_list<const char*> otros = {});
    test::TempFolder carpeta{true};
    ui::BoxScript guion;
};

// Runs `sql` on `h`; exits when it fails.
void Ejecuta(sqlite3* h, const char* sql);
// QSOs 1 to `n` in one transaction through the insert `sql`, `enlaza`
// binding QSO q's values; exits when one fails.
void InsertaQsos(db::Database& libro, const char* sql, int n,
                 const std::function<void(sqlite3_stmt*, int)>& enlaza);

struct LibroConcursoBench : CarpetaBench {
    LibroConcursoBench();
    std::shared_ptr<db::Database> libro, concursos;
};

// A contest window on that edition with these settings slots set (0 to 2
// are the contest's number, name and edition), activated.
concursos::FLogConcurso* AbreVentanaConcurso(LibroConcursoBench& datos,
                                             std::initializer_list<std::pair<int, const char*>> ajustes);
void CierraVentanaConcurso(concursos::FLogConcurso* f);

}  // namespace bv::bench
