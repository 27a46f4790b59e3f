// Another program of the suite on the logbook a QSO window is saving into,
// as the awards program, the importers and the bridge will be: it saves QSOs
// through the central save, each numbered from Control when its write lock is
// held, and tells on stdout what it did:
//
//   LISTO                       the files are open
//   RETENIDO <n>                the write lock of the n-th save is taken and held
//   GRABADO <numero> <indicativo>
//   FALLO <texto>               a save refused or failed (its boxes), and exit 3
//
// Usage: qso_segundo_programa <folder> <letter> <saves> <hold ms> <max pause ms>
// Each save holds its write lock for <hold ms> before it writes; between saves
// it waits up to <max pause ms>. The callsigns carry <letter>, so that the
// QSOs of each run are told apart.

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <random>

#include "LibroPrueba.h"
#include "VentanaQsoPrueba.h"
#include "countries/Indicativo.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/GrabaQso.h"

using namespace bv;

namespace {

void Escribe(const QString& linea) {
    std::fputs(qPrintable(linea + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

const char* const kFormas[] = {"EA1%1", "F5%1", "DL1%1", "G4%1", "I2%1", "JA1%1", "W1%1"};

QString Indicativo(const QString& letra, int i) {
    const QString sufijo = letra + QChar(u'A' + i / 26 % 26) + QChar(u'A' + i % 26);
    return QString::fromLatin1(kFormas[i % std::size(kFormas)]).arg(sufijo);
}

// The boxes of a QSO as a window fills them, with its country panel.
bool Rellena(test::LibroPrueba& libro, test::VentanaQsoPrueba& v, qint64 numero, const QString& indicativo) {
    v.PonTextoCaja(0, QString::number(numero));
    v.PonTextoCaja(1, QStringLiteral("FIJA"));
    v.PonTextoCaja(2, QStringLiteral("05-03-2024"));
    v.PonTextoCaja(3, QStringLiteral("1230"));
    v.PonTextoCaja(4, indicativo);
    v.PonTextoCaja(5, QStringLiteral("Importado"));
    v.PonTextoCaja(9, QStringLiteral("14"));
    v.PonTextoCaja(10, QStringLiteral("SSB"));
    v.PonTextoCaja(13, QStringLiteral("SB"));
    v.PonTextoCaja(38, QStringLiteral("EA4ZZZ"));
    libro.paises.BuscaPaisIndicativo(indicativo);
    const paises::PaisDxcc* p = libro.paises.PaisEncontrado ? libro.paises.TablaDxcc() : nullptr;
    if (!p) return false;
    v.PonTextoPanelPais(qso::VentanaQso::CajaPais::Prefijo, p->Dxcc);
    v.PonTextoPanelPais(qso::VentanaQso::CajaPais::Continente, p->Continente);
    v.PonTextoPanelPais(qso::VentanaQso::CajaPais::Waz, p->Waz);
    v.PonTextoPanelPais(qso::VentanaQso::CajaPais::Itu, p->Itu);
    QString base = indicativo, barra;
    paises::SeparaIndicativoBarra(base, barra);
    v.PonTextoEstacion(0, base);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr,
                     "uso: qso_segundo_programa <carpeta> <letra> <grabaciones> <retencion ms> <pausa ms>\n");
        return 2;
    }
    qputenv("BRIVANTE_HOME", QFile::encodeName(args[1]));
    test::LibroPrueba libro(args[1]);
    if (!libro.listo()) {
        std::fprintf(stderr, "no se encuentran las plantillas\n");
        return 2;
    }
    const QString letra = args[2];
    const int grabaciones = args[3].toInt();
    const int retencion = args[4].toInt();
    const int pausa = args[5].toInt();
    std::mt19937 azar(std::random_device{}());
    Escribe(QStringLiteral("LISTO"));
    for (int i = 0; i < grabaciones; ++i) {
        const QString indicativo = Indicativo(letra, i);
        ui::BoxScript guion;
        try {
            // The number is taken once this program holds the write lock,
            // so that no other writer can have taken it meanwhile.
            db::Transaction t(libro.libro, {libro.paises.BasePaisesAbierta(), libro.estaciones});
            if (retencion > 0) {
                Escribe(QStringLiteral("RETENIDO %1").arg(i));
                QThread::msleep(ulong(retencion));
            }
            const qint64 numero =
                libro.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong() + 1;
            test::VentanaQsoPrueba v;
            qso::EstadoQso estado;
            if (!Rellena(libro, v, numero, indicativo) || !qso::GrabaQsoNuevo(v, libro.contexto, estado)) {
                Escribe(QStringLiteral("FALLO %1: %2").arg(indicativo, guion.texts().join(QStringLiteral(" / "))));
                return 3;
            }
            t.commit();
            Escribe(QStringLiteral("GRABADO %1 %2").arg(numero).arg(indicativo));
        } catch (const db::DbError& e) {
            Escribe(QStringLiteral("FALLO %1: %2").arg(indicativo, e.message()));
            return 3;
        }
        if (pausa > 0) QThread::msleep(ulong(std::uniform_int_distribution<int>(0, pausa)(azar)));
    }
    return 0;
}
