// A program for the crash tests: saves, modifies and deletes QSOs in a loop
// through the real services, on the logbook in the folder it is given, and
// tells on stdout what it is about to do and when it is done:
//
//   OP <seq> N <signature> <reference> <entity>   a new QSO
//   OP <seq> M <signature> <reference> <entity>   a modified QSO
//   OP <seq> D <number>                            a deleted QSO
//   OP <seq> L <number>                            the QSO put in an award list
//   OK <seq>                                       acknowledged
//   PASO <n> <kind> <file>                         about to sync, write or delete a file
//
// At every PASO it waits for a line on stdin before it goes on (not when
// stdin is closed), so the test kills it exactly at a step it chose: <kind>
// is "sync", "escribe" (a database page) or "borra" (a journal); the steps
// are counted from 1 in each run.
// <signature> is number|callsign|portable|band|mode|confirmed|country|reference|token,
// as the row must hold it; "-" stands for an empty reference or entity. The
// test kills it at any moment and checks the files.
//
// Usage: qso_crash_worker <folder> <seed> <first seq> <operations> [nuevos]
// With "nuevos" every operation is a new QSO with a reference of its own,
// the save that writes the logbook, the station file and the awards file.

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>

#include "LibroPrueba.h"
#include "VentanaQsoPrueba.h"
#include "support/PasosVfs.h"
#include "countries/Indicativo.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/GrabaQso.h"

using namespace bv;
using namespace bv::qso;

namespace {

const char* const kFormas[] = {"EA4%1",   "F5%1",    "DL1%1",     "G4%1",      "I2%1",
                               "W1%1",    "JA1%1",   "EA8%1",     "DK1%1/EA8", "W1%1/KH6",
                               "EA4%1/P", "F/EA4%1", "EA4%1/QRP", "EA8/DK1%1"};
const char* const kBandas[] = {"14", "7", "21", "28", "3.5"};
const char* const kModos[] = {"SSB", "CW", "FT8", "USB"};

// Three letters that belong to one QSO number, so each QSO has its own station.
QString Letras(qint64 n) {
    QString t;
    for (int i = 0; i < 3; ++i) {
        t.prepend(QChar(u'A' + int(n % 26)));
        n /= 26;
    }
    return t;
}

void Escribe(const QString& linea) {
    std::fputs(qPrintable(linea + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The steps of a save, as SQLite takes them: each one told, then the go
// awaited.
namespace pasos {

qint64 gPaso = 0;
bool gEspera = true;

void Anuncia(const char* tipo, const char* nombre) {
    Escribe(QStringLiteral("PASO %1 %2 %3")
                .arg(++gPaso)
                .arg(QLatin1String(tipo), QFileInfo(QString::fromUtf8(nombre ? nombre : "-")).fileName()));
    if (!gEspera) return;
    char linea[16];
    if (!std::fgets(linea, sizeof linea, stdin)) gEspera = false;
}

void AlPaso(test::PasoDisco paso, const char* nombre, bool principal) {
    switch (paso) {
        case test::PasoDisco::Escribe:
            if (principal) Anuncia("escribe", nombre);
            break;
        case test::PasoDisco::Sync:
            Anuncia("sync", nombre);
            break;
        case test::PasoDisco::Borra:
            Anuncia("borra", nombre);
            break;
        case test::PasoDisco::Trunca:
            break;
    }
}

void Instala() {
    test::InstalaPasosDisco(AlPaso);
}

}  // namespace pasos

[[noreturn]] void Falla(qint64 seq, const ui::BoxScript& guion) {
    Escribe(QStringLiteral("FALLO %1 %2").arg(seq).arg(guion.texts().join(QStringLiteral(" / "))));
    std::exit(3);
}

QString Guion(const QString& t) {
    return t.isEmpty() ? QStringLiteral("-") : t;
}

class Trabajador {
public:
    Trabajador(const QString& carpeta, quint32 semilla) : libro_(carpeta), azar_(semilla) {
        libro_.contexto.Diplomas = db::Database::open(libro_.rutaDiplomas);
    }

    bool listo() const { return libro_.listo(); }
    bool soloNuevos = false;

    void Opera(qint64 seq) {
        if (soloNuevos) return Nuevo(seq, 0);
        std::vector<qint64> numeros;
        {
            auto rs = libro_.libro->openRecordset(QStringLiteral("SELECT NumeroQso FROM LibroRidedir"),
                                                  db::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->moveNext()) numeros.push_back(rs->value(0).toLongLong());
        }
        const int tirada = Entre(0, 99);
        if (numeros.empty() || tirada < 50) return Nuevo(seq);
        const qint64 n = numeros[size_t(Entre(0, int(numeros.size()) - 1))];
        if (tirada < 78) return Modifica(seq, n);
        if (tirada < 90) return Borra(seq, n);
        Lista(seq, n);
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    template <class T, size_t N>
    QString Uno(const T (&lista)[N]) {
        return QString::fromLatin1(lista[Entre(0, int(N) - 1)]);
    }

    // The boxes of a QSO as an operator types them, with the country panel
    // as the window fills it for the callsign.
    void Rellena(test::VentanaQsoPrueba& v, qint64 n, qint64 seq, const QString& indicativo) {
        v.PonTextoCaja(0, QString::number(n));
        v.PonTextoCaja(1, QStringLiteral("FIJA"));
        v.PonTextoCaja(2, QStringLiteral("05-03-2024"));
        v.PonTextoCaja(3, QStringLiteral("1230"));
        v.PonTextoCaja(4, indicativo);
        v.PonTextoCaja(5, QStringLiteral("T%1").arg(seq));
        v.PonTextoCaja(9, Uno(kBandas));
        v.PonTextoCaja(10, Uno(kModos));
        v.PonTextoCaja(13, QStringLiteral("SB"));
        v.PonTextoCaja(29, Entre(0, 2) == 0 ? QStringLiteral("10-03-2024") : QString());
        v.PonTextoCaja(38, QStringLiteral("EA4ZZZ"));
        v.PonTextoCaja(46, QString());
        libro_.paises.BuscaPaisIndicativo(indicativo);
        const paises::PaisDxcc* p = libro_.paises.PaisEncontrado ? libro_.paises.TablaDxcc() : nullptr;
        // A callsign without a country would open the add-country dialog.
        if (!p) {
            Escribe(QStringLiteral("FALLO %1 sin pais: %2").arg(seq).arg(indicativo));
            std::exit(3);
        }
        v.PonTextoPanelPais(VentanaQso::CajaPais::Prefijo, p ? p->Dxcc : QString());
        v.PonTextoPanelPais(VentanaQso::CajaPais::Continente, p ? p->Continente : QString());
        v.PonTextoPanelPais(VentanaQso::CajaPais::Waz, p ? p->Waz : QString());
        v.PonTextoPanelPais(VentanaQso::CajaPais::Itu, p ? p->Itu : QString());
        QString base = indicativo, barra;
        paises::SeparaIndicativoBarra(base, barra);
        for (int i = 0; i < kCajasEstacion; ++i) v.PonTextoEstacion(i, QString());
        v.PonTextoEstacion(0, base);
        v.PonTextoEstacion(1, QStringLiteral("T%1").arg(seq));
    }

    QString Firma(const test::VentanaQsoPrueba& v) {
        QString base = v.TextoCaja(4), barra;
        paises::SeparaIndicativoBarra(base, barra);
        return QStringList{v.TextoCaja(0),
                           base,
                           Guion(barra),
                           v.TextoCaja(9),
                           v.TextoCaja(10),
                           v.TextoCaja(29).isEmpty() ? QStringLiteral("0") : QStringLiteral("1"),
                           Guion(v.TextoPanelPais(VentanaQso::CajaPais::Prefijo)),
                           Guion(v.TextoCaja(18)),
                           v.TextoCaja(5)}
            .join(QLatin1Char('|'));
    }

    QString Indicativo(qint64 n) { return Uno(kFormas).arg(Letras(n)); }

    void Nuevo(qint64 seq, int conReferencia = -1) {
        const qint64 n =
            std::max(
                libro_.libro->scalar(QStringLiteral("SELECT max(NumeroQso) FROM LibroRidedir")).toLongLong(),
                libro_.libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong()) +
            1;
        test::VentanaQsoPrueba v;
        Rellena(v, n, seq, Indicativo(n));
        QString entidad;
        const int referencia = conReferencia >= 0 ? conReferencia : Entre(0, 3);
        if (referencia == 0) {
            // A reference of its own, listed by the save.
            v.PonTextoCaja(16, QStringLiteral("DME"));
            v.PonTextoCaja(18, QStringLiteral("DME-%1").arg(seq));
            entidad = QStringLiteral("E%1").arg(seq);
            v.PonTextoCaja(31, entidad);
        } else if (referencia == 1) {
            // The listed one: the save takes its listed name.
            v.PonTextoCaja(16, QStringLiteral("DME"));
            v.PonTextoCaja(18, QStringLiteral("DME-28079"));
            v.PonTextoCaja(31, QStringLiteral("OTRO"));
        }
        Escribe(QStringLiteral("OP %1 N %2 %3 %4")
                    .arg(seq)
                    .arg(Firma(v), Guion(v.TextoCaja(18)), referencia == 0 ? entidad : QStringLiteral("-")));
        ui::BoxScript guion;
        EstadoQso estado;
        if (!GrabaQsoNuevo(v, libro_.contexto, estado)) Falla(seq, guion);
        Escribe(QStringLiteral("OK %1").arg(seq));
    }

    std::unique_ptr<db::Recordset> Fila(qint64 n) {
        return libro_.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = ?"),
                                           db::RecordsetType::Dynaset, {n});
    }

    void Modifica(qint64 seq, qint64 n) {
        auto fila = Fila(n);
        test::VentanaQsoPrueba v;
        for (int caja = 0; caja < kCajasQso; ++caja) {
            const QVariant valor = fila->value(ColumnaDeCaja(caja));
            QString t = valor.isNull() ? QString() : valor.toString();
            if (valor.typeId() == QMetaType::QDateTime)
                t = valor.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
            v.PonTextoCaja(caja, t);
        }
        const QString referencia = v.TextoCaja(18);
        Rellena(v, n, seq, Indicativo(n));
        // A listed reference keeps its place and gets a new entity name.
        QString entidad;
        if (!referencia.isEmpty()) {
            entidad = QStringLiteral("R%1").arg(seq);
            v.PonTextoCaja(31, entidad);
        }
        Escribe(QStringLiteral("OP %1 M %2 %3 %4").arg(seq).arg(Firma(v), Guion(referencia), Guion(entidad)));
        ui::BoxScript guion;
        guion.answer(ui::Answer::Yes);  // the award-list warning, when the QSO is listed
        EstadoQso estado;
        if (!GrabaQsoModificado(v, *fila, libro_.contexto, estado)) Falla(seq, guion);
        Escribe(QStringLiteral("OK %1").arg(seq));
    }

    void Borra(qint64 seq, qint64 n) {
        Escribe(QStringLiteral("OP %1 D %2").arg(seq).arg(n));
        auto fila = Fila(n);
        ui::BoxScript guion;
        guion.answer(ui::Answer::Yes);
        if (!BorraQsoLibro(*fila, libro_.contexto)) Falla(seq, guion);
        Escribe(QStringLiteral("OK %1").arg(seq));
    }

    // What the awards program does when it builds a list with the QSO.
    void Lista(qint64 seq, qint64 n) {
        db::Database& d = *libro_.contexto.Diplomas;
        if (d.scalar(QStringLiteral("SELECT count(*) FROM ListaLog WHERE NumeroQso = ?"), {n}).toLongLong() >
            0)
            return Nuevo(seq);
        Escribe(QStringLiteral("OP %1 L %2").arg(seq).arg(n));
        db::Transaction t(d);
        d.execute(QStringLiteral("INSERT INTO ListaLog (NumeroQso) VALUES (?)"), {n});
        t.commit();
        Escribe(QStringLiteral("OK %1").arg(seq));
    }

    test::LibroPrueba libro_;
    std::mt19937 azar_;
};

}  // namespace

int main(int argc, char** argv) {
    // No windows and no GUI: the test starts this program once for each kill.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && !(args.size() == 6 && args[5] == QLatin1String("nuevos"))) {
        std::fprintf(stderr, "uso: qso_crash_worker <carpeta> <semilla> <primera> <operaciones> [nuevos]\n");
        return 2;
    }
    qputenv("BRIVANTE_HOME", QFile::encodeName(args[1]));
    pasos::Instala();
    Trabajador trabajador(args[1], args[2].toUInt());
    trabajador.soloNuevos = args.size() == 6;
    if (!trabajador.listo()) {
        std::fprintf(stderr, "no se encuentran las plantillas\n");
        return 2;
    }
    const qint64 primera = args[3].toLongLong();
    const qint64 operaciones = args[4].toLongLong();
    try {
        for (qint64 i = 0; i < operaciones; ++i) trabajador.Opera(primera + i);
    } catch (const db::DbError& e) {
        Escribe(QStringLiteral("FALLO %1").arg(e.message()));
        return 3;
    }
    return 0;
}
