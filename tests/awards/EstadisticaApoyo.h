#pragma once

// The statistics window opened from the main window with award 1 shown, as
// the operator opens it; its named places counted.

#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>

#include "VentanaApoyo.h"
#include "awards/Diplomas.h"
#include "awards/FEstadist.h"

namespace bv::test {

using diplomas::Diplomas;
using diplomas::FEstadist;
using diplomas::LugaresEstadist;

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
    bool Arranca() {
        z = std::make_unique<Ventana>();
        if (!z->Arranca()) return false;
        z->v.Lugares().AbreEstadistica = [this] { f = diplomas::AbreEstadistica(&z->v); };
        z->v.SeleccionaDiploma(0);
        return true;
    }
    // Estadist on the main window, and the statistics' first activation.
    bool Abre() {
        z->w<QPushButton>("Estadist")->click();
        return QTest::qWaitFor([this] { return f && Diplomas().EstadisticaCargada && !Cargando(); }, 10000);
    }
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
