// Two writers on one logbook, as the suite runs them: the ADIF importer's
// window imports a 150,000-QSO file while another process saves and modifies
// QSOs through the central save, one after another (1,500 by default). It
// tells the import's time, the saves refused (and those whose text says the
// logbook was locked), the longest wait between two save results while the
// import ran, and whether every QSO is there at the end. Targets: none
// refused, no locked text, the longest wait under 3 s, nothing lost.
//
// BV_BENCH_QSOS and BV_BENCH_GRABACIONES set other sizes; BV_BENCH_PREVIOS
// the QSOs the logbook holds before the import (none by default), for the
// final transfer into a logbook that is not empty (target there: the longest
// wait under 1 s). The program runs itself as the saving process:
// bench_dos_escritores --grabador <folder> <n>.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <cstdio>

#include "Compartidos.h"
#include "Indicativos.h"
#include "LibroPrueba.h"
#include "Principal.h"
#include "SqliteDirecto.h"
#include "QsoEnVentana.h"
#include "VentanaQsoPrueba.h"
#include "countries/Indicativo.h"
#include "importers/TablaImportaciones.h"
#include "importers/Urdimex.h"
#include "platform/ui/FileLists.h"
#include "platform/db/Database.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/GrabaQso.h"
#include "support/TempFolder.h"

namespace {

using namespace bv;

const int kQsos = qEnvironmentVariableIsSet("BV_BENCH_QSOS") ? qEnvironmentVariableIntValue("BV_BENCH_QSOS")
                                                             : bench::Tamano(150000, 300);
const int kPrevios = qEnvironmentVariableIntValue("BV_BENCH_PREVIOS");
const int kGrabaciones = qEnvironmentVariableIsSet("BV_BENCH_GRABACIONES")
                             ? qEnvironmentVariableIntValue("BV_BENCH_GRABACIONES")
                             : bench::Tamano(1500, 20);

void Escribe(const QString& linea) {
    std::fputs(qPrintable(linea + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// --- the saving process ---

void Rellena(test::LibroPrueba& libro, test::VentanaQsoPrueba& v, qint64 numero, const QString& indicativo) {
    for (int i = 0; i < qso::kCajasQso; ++i) v.PonTextoCaja(i, QString());
    for (int i = 0; i < 14; ++i) v.PonTextoEstacion(i, QString());
    bench::RellenaQso(libro, v, numero, indicativo);
    v.PonTextoCaja(10, QStringLiteral("SSB"));
    v.PonTextoCaja(13, QStringLiteral("SB"));
}

// New QSOs and modifications of the last one, alternately; each result on a
// line "R <ms> OK" or "R <ms> FALLO <texts of its boxes>".
int Grabador(const QString& carpeta, int grabaciones) {
    test::LibroPrueba libro(carpeta);
    if (!libro.listo()) return 2;
    Escribe(QStringLiteral("LISTO"));
    QElapsedTimer reloj;
    reloj.start();
    qint64 ultimo = 0;
    for (int i = 0; i < grabaciones; ++i) {
        ui::BoxScript guion;
        test::VentanaQsoPrueba v;
        qso::EstadoQso estado;
        bool hecho = false;
        try {
            if (i % 2 == 1 && ultimo > 0) {
                auto fila = libro.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = ?"),
                                                       db::RecordsetType::Dynaset, {ultimo});
                Rellena(libro, v, ultimo, fila->text(QStringLiteral("Indicativo")));
                v.PonTextoCaja(31, QStringLiteral("MODIFICADO %1").arg(i));
                hecho = qso::GrabaQsoModificado(v, *fila, libro.contexto, estado);
            } else {
                const qint64 numero =
                    libro.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong() + 1;
                Rellena(libro, v, numero, QStringLiteral("EA1%1").arg(bench::Letras(i).constData()));
                hecho = qso::GrabaQsoNuevo(v, libro.contexto, estado);
                if (hecho) ultimo = v.TextoCaja(0).toLongLong();
            }
        } catch (const db::DbError& e) {
            guion.answer(ui::Answer::Ok);
            Escribe(QStringLiteral("R %1 FALLO escapado: %2").arg(reloj.elapsed()).arg(e.message()));
            continue;
        }
        if (hecho && guion.boxes().isEmpty())
            Escribe(QStringLiteral("R %1 OK %2").arg(reloj.elapsed()).arg(i % 2 == 1 ? "cambio" : "nuevo"));
        else
            Escribe(QStringLiteral("R %1 FALLO %2").arg(reloj.elapsed()).arg(guion.texts().join(QStringLiteral(" / "))));
    }
    return 0;
}

// --- the importing process ---

QByteArray Campo(const char* nombre, const QByteArray& valor) {
    return "<" + QByteArray(nombre) + ":" + QByteArray::number(valor.size()) + ">" + valor;
}

void EscribeFichero(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) std::exit(1);
    f.write("Libro para dos escritores\r\n<EOH>\r\n");
    QByteArray bloque;
    for (int i = 0; i < kQsos; ++i) {
        bloque += Campo("CALL", QByteArray(bench::kPrefijos[i % 10]) + bench::Letras(i)) +
                  Campo("QSO_DATE", QByteArray::number(20200101 + (i % 28))) +
                  Campo("TIME_ON", QByteArray::number(100000 + (i % 1300) * 100).right(4)) + Campo("BAND", "20M") +
                  Campo("MODE", "SSB") + Campo("NAME", "Operador " + bench::Letras(i)) + "<EOR>\r\n";
        if (bloque.size() > (1 << 20)) {
            f.write(bloque);
            bloque.clear();
        }
    }
    f.write(bloque);
}

struct Resultado {
    qint64 importacion = 0, esperaMaxima = 0;
    int hechas = 0, nuevas = 0, rechazadas = 0, bloqueadas = 0;
    qint64 qsos = 0, esperados = 0;
    QString primerRechazo;
};

Resultado DosEscritores() {
    test::TempFolder carpeta(true);
    {
        test::LibroPrueba libro(carpeta.path());
        if (!libro.listo()) std::exit(1);
        libro.libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
        libro.libro->execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo) VALUES ('EA4ZZZ')"));
        if (kPrevios > 0) {
            // On a day of their own: none is a duplicate of the file's.
            bench::LlenaLibroRidedir(libro.libro->handle(), kPrevios);
            libro.libro->execute(QStringLiteral("UPDATE LibroRidedir SET FechaQso = '2019-06-01T00:00:00'"));
            libro.libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {kPrevios});
        }
    }
    auto indice = db::Database::create(carpeta.file(QStringLiteral("LibrosRidedir.mdb")));
    indice->createTable({QStringLiteral("LibroActual"), {db::FieldDef::text(QStringLiteral("LibroActual"), 24)}, {}});
    indice->execute(QStringLiteral("INSERT INTO LibroActual (LibroActual) VALUES ('EA4ZZZ')"));
    indice->close();
    EscribeFichero(carpeta.file(QStringLiteral("dos.adi")));

    QProcess grabador;
    grabador.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    grabador.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--grabador"), carpeta.path(), QString::number(kGrabaciones)});
    if (!grabador.waitForStarted(-1)) std::exit(1);
    while (!grabador.canReadLine() && grabador.state() == QProcess::Running) grabador.waitForReadyRead(1000);
    if (grabador.readLine().trimmed() != "LISTO") std::exit(1);

    Resultado r;
    ui::BoxScript guion;
    guion.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    QElapsedTimer reloj;
    {
        importadores::Urdimex ventana;
        if (!ventana.Load()) std::exit(1);
        ventana.show();
        ventana.AceptarTipo->click();
        const QList<QListWidgetItem*> hallados = ventana.File1->findItems(QStringLiteral("dos.adi"), Qt::MatchExactly);
        if (hallados.size() != 1) std::exit(1);
        hallados.first()->setSelected(true);
        reloj.start();
        ventana.Aceptar->click();
        r.importacion = reloj.elapsed();
    }
    grabador.waitForFinished(-1);
    qint64 anterior = 0;
    const qint64 finImportacion = r.importacion;
    for (const QByteArray& linea : grabador.readAllStandardOutput().split('\n')) {
        if (!linea.startsWith("R ")) continue;
        const QList<QByteArray> partes = linea.split(' ');
        const qint64 ms = partes.value(1).toLongLong();
        // The saver's clock starts before the import's, by its start-up.
        if (anterior <= finImportacion) r.esperaMaxima = std::max(r.esperaMaxima, ms - anterior);
        anterior = ms;
        if (partes.value(2) == "OK") {
            ++r.hechas;
            if (partes.value(3) == "nuevo") ++r.nuevas;
        } else {
            ++r.rechazadas;
            if (r.primerRechazo.isEmpty()) r.primerRechazo = QString::fromUtf8(linea);
            if (linea.contains("bloquead")) ++r.bloqueadas;
        }
    }
    auto libro = db::Database::open(carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb")), db::Database::Mode::ReadOnly);
    r.qsos = libro->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir")).toLongLong();
    r.esperados = kPrevios + kQsos + r.nuevas;
    if (guion.boxes().size() != 2 || guion.boxes()[1].title != QStringLiteral("Fin de importación")) {
        std::fprintf(stderr, "la importación no terminó bien: %s\n",
                     qPrintable(guion.texts().join(QStringLiteral(" / "))));
        std::exit(1);
    }
    return r;
}

void DosEscritoresEnUnLibro(benchmark::State& state) {
    Resultado r;
    for (auto _ : state) r = DosEscritores();
    state.counters["importacion ms"] = double(r.importacion);
    state.counters["espera maxima ms"] = double(r.esperaMaxima);
    state.counters["rechazadas"] = r.rechazadas;
    std::printf("importación de %d QSOs en un libro con %d: %lld ms; %d grabaciones hechas, %d rechazadas (%d por "
                "bloqueo)\n",
                kQsos, kPrevios, static_cast<long long>(r.importacion), r.hechas, r.rechazadas, r.bloqueadas);
    if (!r.primerRechazo.isEmpty()) std::printf("primer rechazo: %s\n", qPrintable(r.primerRechazo));
    std::printf("espera máxima entre dos resultados durante la importación: %lld ms (objetivo menos de %d)\n",
                static_cast<long long>(r.esperaMaxima), kPrevios > 0 ? 1000 : 3000);
    std::printf("QSOs en el libro: %lld de %lld\n", static_cast<long long>(r.qsos),
                static_cast<long long>(r.esperados));
    if (r.qsos != r.esperados) state.SkipWithError("faltan o sobran QSOs");
}
BENCHMARK(DosEscritoresEnUnLibro)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--grabador") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        bv::ui::Aplicacion app(argc, argv);
        qputenv("BRIVANTE_HOME", QFile::encodeName(QString::fromLocal8Bit(argv[2])));
        return Grabador(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    const int r = bv::bench::Principal<bv::ui::Aplicacion>(argc, argv);
    bv::bench::ImprimeMemoriaMaxima();
    return r;
}
