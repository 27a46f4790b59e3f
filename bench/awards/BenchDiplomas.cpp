// The awards window, offscreen, on a stored award of 8,131 municipalities,
// 52 provinces with aliases and 340 countries (and a small second award):
// - Elige: choosing the award fills the window (the record, the twenty
//   rule lists, the criterion) and paints it. Target: 300 ms.
// - Crea: F12 on a new award carrying those lists writes it. Target: 1 s.
// - ModificaIgual / Modifica100: F12 on the award modified unchanged, and
//   with 100 municipalities replaced, answer Yes. Target: 1 s each.
// - ListMunFin: the municipalities list opened from the main window on that
//   award, and End. Target: 300 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>

#include "Compartidos.h"
#include "Principal.h"
#include "VentanaApoyo.h"
#include "awards/diploma/DialogosListas.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/ListMun.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace bv;

const int kMunicipios = bench::Tamano(8131, 200);
const int kProvincias = 52;
const int kPaises = bench::Tamano(340, 20);

// Municipio(7) gives "MUNICIPIO 00007" and Municipio(7, 1) gives "MUNICIPIO 00007 B". The padding
// to five digits makes text order agree with number order.
QString Municipio(int i, int vuelta = 0) {
    return QStringLiteral("MUNICIPIO %1%2").arg(i, 5, 10, QLatin1Char('0')).arg(vuelta ? QStringLiteral(" B") : QString());
}

// One window, its files and its scripted message boxes, shared by the benchmarks: what one saves,
// the next finds. The folder is declared first, so it is destroyed last, after the window that
// works on its files.
struct Datos {
    test::Carpeta carpeta;
    std::unique_ptr<test::Ventana> z;
    std::unique_ptr<ui::BoxScript> cajas;
    QStringList municipios, provincias, alias, paises;
    int creados = 0;

    // Writes both databases and closes them before the window starts. Rules go to award 1 (GRANDE)
    // in bulk and to award 2 (PEQUENO) as one band and one mode.
    Datos() {
        auto paisesBase = db::Database::open(carpeta.file(QStringLiteral("Terbalo.Mdb")));
        paisesBase->beginTrans();
        for (int i = 1; i <= kPaises; ++i)
            paisesBase->execute(QStringLiteral("INSERT INTO Dxcc VALUES (?, ?)"),
                                {QString::number(1000 + i), QStringLiteral("PAIS %1").arg(i)});
        paisesBase->commitTrans();
        paisesBase->close();
        carpeta.Diploma(1, QStringLiteral("GRANDE"), QStringLiteral("Municipios"), QStringLiteral("Usuario"), {true});
        carpeta.Diploma(2, QStringLiteral("PEQUENO"), QStringLiteral("Paises"), QStringLiteral("Usuario"), {true});
        auto b = carpeta.Abre(QStringLiteral("Zudevivo.Mdb"));
        b->beginTrans();
        {
            const auto fila = [&](const char* sql, const QVariantList& v) { b->execute(QString::fromLatin1(sql), v); };
            for (int i = 0; i < kMunicipios; ++i) {
                municipios << Municipio(i);
                fila("INSERT INTO MunValidos (NumeroDiploma, Municipio) VALUES (1, ?)", {municipios.last()});
                // Every tenth municipality is also mandatory: 0, 10, ... 8130, which makes 814
                // rows of the 8,131.
                if (i % 10 == 0) fila("INSERT INTO MunObligados (NumeroDiploma, Municipio) VALUES (1, ?)", {municipios.last()});
            }
            for (int i = 0; i < kProvincias; ++i) {
                provincias << QStringLiteral("PROVINCIA %1").arg(i);
                alias << QStringLiteral("P%1").arg(i);
                fila("INSERT INTO ProvValidas (NumeroDiploma, Provincia, Alias) VALUES (1, ?, ?)",
                     {provincias.last(), alias.last()});
            }
            for (int i = 1; i <= kPaises; ++i) {
                // The list line joins key and name, "1001--->PAIS 1" for i = 1, while the table
                // stores the key alone. Both must follow the keys and names put in Dxcc above.
                paises << QStringLiteral("%1--->PAIS %2").arg(1000 + i).arg(i);
                fila("INSERT INTO PaisesValidos (NumeroDiploma, Dxcc) VALUES (1, ?)", {QString::number(1000 + i)});
            }
            for (const char* banda : {"10M", "15M", "20M", "40M", "80M"})
                fila("INSERT INTO BandasValidas (NumeroDiploma, Banda) VALUES (1, ?)", {QString::fromLatin1(banda)});
            for (const char* modo : {"CW", "SSB", "RTTY"})
                fila("INSERT INTO ModosValidos (NumeroDiploma, Modo) VALUES (1, ?)", {QString::fromLatin1(modo)});
            fila("INSERT INTO BandasValidas (NumeroDiploma, Banda) VALUES (2, '20M')", {});
            fila("INSERT INTO ModosValidos (NumeroDiploma, Modo) VALUES (2, 'SSB')", {});
            fila("UPDATE AdmDiplomas SET NumeroDiploma = 2", {});
        }
        b->commitTrans();
        b->close();
        cajas = std::make_unique<ui::BoxScript>();
        z = std::make_unique<test::Ventana>();
        // A full municipalities list right after the start shows that the window opened on GRANDE.
        // Otherwise the program ends here, before anything is timed.
        if (!z->Arranca() || z->Lineas("ListaMunicipios").size() != kMunicipios) {
            std::fprintf(stderr, "la ventana no arranca con el diploma grande\n");
            std::exit(1);
        }
    }
    // Explicit because members are destroyed in reverse order of declaration, which would release
    // the box script before the window that may still use it.
    ~Datos() {
        z.reset();
        cajas.reset();
    }
    // Gives -1 when no award has that name; Crea relies on this to tell that its award was not
    // saved.
    int FilaDe(const QString& nombre) const {
        return z->Lineas("ListaDiplomas").indexOf(nombre);
    }
    void Elige(const QString& nombre) { z->v.SeleccionaDiploma(FilaDe(nombre)); }
};

Datos& LosDatos() {
    return bench::Compartido<Datos>();
}

// Marks the benchmark as failed if the script met a box nobody had announced. The script is shared
// and not cleared here, so a stray box can also fail the benchmarks that run later.
bool Falla(benchmark::State& state, const char* por) {
    if (!LosDatos().cajas->texts().isEmpty() && LosDatos().cajas->unexpected() > 0) {
        state.SkipWithError(por);
        return true;
    }
    return false;
}

void Elige(benchmark::State& state) {
    Datos& d = LosDatos();
    for (auto _ : state) {
        d.Elige(QStringLiteral("GRANDE"));
        // Runs the pending paint events inside the timing, so that the figure includes the drawing
        // and not just the filling of the lists.
        QApplication::processEvents();
    }
    if (d.z->Lineas("ListaMunicipios").size() != kMunicipios || d.z->Lineas("ListaProv").size() != kProvincias ||
        d.z->Lineas("ListaPaises").size() != kPaises)
        state.SkipWithError("el diploma no se muestra entero");
    Falla(state, "una caja inesperada");
}
BENCHMARK(Elige)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(20, 1));

void Crea(benchmark::State& state) {
    Datos& d = LosDatos();
    for (auto _ : state) {
        state.PauseTiming();
        // F1 and the lists as the dialogs leave them.
        d.Elige(QStringLiteral("PEQUENO"));
        // The counter lives in the shared data, so names go on as NUEVO 1, NUEVO 2 and never
        // repeat, even if the function is run again.
        test::Nuevo(*d.z, QStringLiteral("NUEVO %1").arg(++d.creados), QStringLiteral("Municipios"));
        test::Pon(*d.z, "ListaMunicipios", d.municipios);
        test::Pon(*d.z, "ListaProv", d.provincias);
        test::Pon(*d.z, "ListaAliasProv", d.alias);
        test::Pon(*d.z, "ListaPaises", d.paises);
        state.ResumeTiming();
        d.z->Pulsa(Qt::Key_F12);
    }
    // Looks up just the last award created, once the timing is over.
    if (diplomas::Diplomas().EstadoDiplomas != 1 || d.FilaDe(QStringLiteral("NUEVO %1").arg(d.creados)) < 0)
        state.SkipWithError("el diploma nuevo no se guarda");
    Falla(state, "una caja inesperada");
}
BENCHMARK(Crea)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

// Only F12 is timed: choosing the award, F2 and the new list are done with the clock paused. With
// `cambiadas` at 0 the list is left as it was loaded.
void Modifica(benchmark::State& state, int cambiadas) {
    Datos& d = LosDatos();
    int vuelta = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.Elige(QStringLiteral("GRANDE"));
        d.z->Pulsa(Qt::Key_F2);
        if (cambiadas > 0) {
            // Alternates 1, 0, 1...: the first pass stores names ending in " B", the second puts
            // the plain ones back. Without it, later passes would save what is already stored and
            // change nothing.
            vuelta = 1 - vuelta;
            QStringList lineas = d.municipios;
            for (int i = 0; i < cambiadas; ++i) lineas[i * (kMunicipios / cambiadas)] = Municipio(i * (kMunicipios / cambiadas), vuelta);
            test::Pon(*d.z, "ListaMunicipios", lineas);
        }
        // Queued before the key press, since F12 asks its question while it is being handled.
        d.cajas->answer(ui::Answer::Yes);
        state.ResumeTiming();
        d.z->Pulsa(Qt::Key_F12);
    }
    if (diplomas::Diplomas().EstadoDiplomas != 1 || d.z->Lineas("ListaMunicipios").size() != kMunicipios)
        state.SkipWithError("la modificación no se guarda");
    Falla(state, "una caja inesperada");
}
BENCHMARK_CAPTURE(Modifica, ModificaIgual, 0)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));
BENCHMARK_CAPTURE(Modifica, Modifica100, 100)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(5, 1));

// Times the opening and the End key; closing the list is left out by pausing the clock.
void ListMunFin(benchmark::State& state) {
    Datos& d = LosDatos();
    diplomas::listas::ConectaDialogosListas(d.z->v);
    d.Elige(QStringLiteral("GRANDE"));
    qint32 registro = 0;
    for (auto _ : state) {
        d.z->Mueve("PanelMunicipios");
        d.z->w<QPushButton>("ActualizaMunicipios")->click();
        // A QPointer turns null when the dialog is destroyed, which is how the wait below knows
        // that it has closed.
        QPointer<diplomas::listas::ListMun> lista;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ListMun") && w->isVisible())
                lista = static_cast<diplomas::listas::ListMun*>(w);
        // The wait handles events until the list says it is active, for 5 s at most, and counts in
        // the timing.
        if (!lista || !QTest::qWaitFor([&lista] { return lista->Activado(); }, 5000)) {
            state.SkipWithError("la lista de municipios no se abre");
            return;
        }
        QTest::keyClick(lista->Serie[0], Qt::Key_End);
        QApplication::processEvents();
        // Read before Cancelar, because the dialog is gone afterwards. Records count from 1, so
        // the last one equals kMunicipios.
        registro = lista->RegistroActual;
        state.PauseTiming();
        lista->Cancelar->click();
        // The old list must be gone before the next pass, whose search by name could otherwise
        // pick it up.
        if (!QTest::qWaitFor([&lista] { return lista.isNull(); }, 2000)) {
            state.SkipWithError("la lista de municipios no se cierra");
            return;
        }
        state.ResumeTiming();
    }
    if (registro != kMunicipios) state.SkipWithError("End no llega al último municipio");
    Falla(state, "una caja inesperada");
}
BENCHMARK(ListMunFin)->Unit(benchmark::kMillisecond)->Iterations(bench::Tamano(10, 1));

}  // namespace

int main(int argc, char** argv) {
    // The data is built from this callback and not earlier, because its widgets need the
    // application object that Principal creates first.
    return bv::bench::Principal(argc, argv, [] { LosDatos(); });
}
