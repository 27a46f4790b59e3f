#pragma once

// The statistics window opened from the main window with award 1 shown, as
// the operator opens it; its named places counted. Also the steps and
// readings that the tests of the windows behind it share.

#include <QGroupBox>
#include <QMap>
#include <QPointer>
#include <QRadioButton>

#include "VentanaApoyo.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/RegistroLista.h"

// Texts readable in failures (LineasEstadisticaTest.cpp).
void PrintTo(const QString& s, std::ostream* os);

namespace bv::test {

using diplomas::Diplomas;
using diplomas::FEstadist;
using diplomas::LugaresEstadist;

// A logbook QSO of the fields `nombres` with the values `v`; each field of
// `campos` takes the place of its value, or comes after them.
inline void AnadeQso(const Carpeta& c, QStringList nombres, QVariantList v,
                     const QMap<QString, QVariant>& campos) {
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        if (const qsizetype i = nombres.indexOf(it.key()); i >= 0) {
            v[i] = it.value();
        } else {
            nombres << it.key();
            v << it.value();
        }
    }
    auto libro = c.Abre(QStringLiteral("Vortana.Mdb"));
    libro->execute(QStringLiteral("INSERT INTO LibroRidedir (%1) VALUES (%2)")
                       .arg(nombres.join(u','), QStringList(v.size(), QStringLiteral("?")).join(u',')),
                   v);
    libro->close();
}

// The main window started with award 1 shown; its Estadist opens the
// statistics window into `f`.
inline bool ArrancaConDiploma(std::unique_ptr<Ventana>& z, QPointer<FEstadist>& f) {
    z = std::make_unique<Ventana>();
    if (!z->Arranca()) return false;
    z->v.Lugares().AbreEstadistica = [&z, &f] { f = diplomas::AbreEstadistica(&z->v); };
    z->v.SeleccionaDiploma(0);
    return true;
}

// Estadist on the main window; true once the statistics' first activation
// has loaded the award and the commands are back.
inline bool PulsaEstadist(Ventana& z, const QPointer<FEstadist>& f) {
    z.w<QPushButton>("Estadist")->click();
    return QTest::qWaitFor(
        [&f] {
            return f && Diplomas().EstadisticaCargada &&
                   f->findChild<QPushButton*>(QStringLiteral("Volver"))->isEnabled();
        },
        10000);
}

// The QSO numbers of an award list box, in its order.
inline QList<int> NumerosLista(const diplomas::LineasOrdenadas& lista) {
    QList<int> n;
    diplomas::RegistroLista r;
    for (const QString& t : lista.Textos()) {
        diplomas::LeeLineaLista(r, t);
        n << r.NumeroQso.trimmed().toInt();
    }
    return n;
}

// The rows that `sql` reads from the awards database, each its columns
// joined by ":".
inline QStringList FilasDiplomas(const Carpeta& c, const QString& sql) {
    auto b = c.Abre(QStringLiteral("Zudevivo.Mdb"));
    auto r = b->openRecordset(sql, db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !r->eof(); r->moveNext()) {
        QStringList columnas;
        for (int i = 0; i < r->fieldCount(); ++i) columnas << r->text(i);
        filas << columnas.join(u':');
    }
    return filas;
}

// The main window with award 1 shown; the statistics' named places counted.
struct Estadistica {
    Carpeta c;
    std::unique_ptr<Ventana> z;
    int cargas = 0;
    QList<int> agrupa;
    int imprime = 0;
    QPointer<FEstadist> f;

    explicit Estadistica(const QString& criterio = QStringLiteral("Paises"),
                         const QString& nombre = QStringLiteral("DIPLOMA UNO"), const QString& otros = {},
                         const QVariantList& valores = {}) {
        c.Diploma(1, nombre, criterio, otros, valores);
        c.Filas("BandasValidas", 1, {{QStringLiteral("14")}});
        c.Filas("ModosValidos", 1, {{QStringLiteral("SSB")}});
        c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
        c.Filas("ProvValidas", 1, {{QStringLiteral("MADRID"), QString()}});
        c.Filas("MunValidos", 1, {{QStringLiteral("*")}});
        LugaresEstadist() = {};
        LugaresEstadist().CargaCriterio = [this](FEstadist&) { ++cargas; };
        LugaresEstadist().Agrupa = [this](FEstadist& v, int n) {
            agrupa << n;
            EXPECT_FALSE(v.findChild<QGroupBox*>(QStringLiteral("SSFrame2"))->isEnabled());
        };
        LugaresEstadist().Imprime = [this](FEstadist&) { ++imprime; };
    }
    ~Estadistica() {
        if (f) f->close();
        LugaresEstadist() = {};
    }
    bool Arranca() { return ArrancaConDiploma(z, f); }
    // Estadist on the main window, and the statistics' first activation.
    bool Abre() { return PulsaEstadist(*z, f); }
    bool Cargando() const { return !f->findChild<QPushButton*>(QStringLiteral("Volver"))->isEnabled(); }
    // The award row's four stored kinds as the digits LoTW, eQSL, others, QDure.
    int Confirmaciones() {
        auto b = c.Abre(QStringLiteral("Zudevivo.Mdb"));
        const QVariant v = b->scalar(QStringLiteral("SELECT ConfirmadoPorLOTW * 1000 + ConfirmadoPorEQSL * 100 + "
                                                    "ConfirmadoPorOTROS * 10 + ConfirmadoPorQDure FROM Diploma"));
        b->close();
        return v.toInt();
    }
    template <typename W = QWidget>
    W* w(const char* nombre) const {
        return f->findChild<W*>(QString::fromLatin1(nombre));
    }
    void Pulsa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* foco = f->focusWidget() ? f->focusWidget() : f.data();
        QTest::keyClick(foco, k, m);
    }
};

}  // namespace bv::test
