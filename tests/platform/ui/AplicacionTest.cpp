#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "support/Traza.h"


using namespace bv::ui;
using bv::test::Traza;

namespace {

// A real window with one button whose handler the test chooses, connected
// as the suite's windows connect theirs.
struct Ventana {
    QWidget ventana;
    QPushButton* boton = new QPushButton(QStringLiteral("Aceptar"), &ventana);
    int pulsaciones = 0;

    explicit Ventana(std::function<void(int)> manejador) {
        auto* capa = new QVBoxLayout(&ventana);
        capa->addWidget(boton);
        Conecta(boton, &QPushButton::clicked, boton, [this, manejador] {
            ++pulsaciones;
            manejador(pulsaciones);
        });
        ventana.show();
    }
    void pulsa() { QTest::mouseClick(boton, Qt::LeftButton); }
};

}  // namespace

TEST(Aplicacion, UnManejadorQueFallaMuestraElErrorYElProgramaSigue) {
    struct Caso {
        const char* nombre;
        std::function<void()> lanza;
        QString texto;
    };
    const Caso casos[] = {
        {"error de la base",
         [] {
             throw bv::db::DbError(bv::db::DbErrorCode::ItemNotFound,
                                   QStringLiteral("No se encuentra la tabla «Qsos» en la colección"));
         },
         QStringLiteral("No se encuentra la tabla «Qsos» en la colección")},
        {"excepción estándar", [] { throw std::runtime_error("Disco lleno al grabar España"); },
         QStringLiteral("Disco lleno al grabar España")},
        {"excepción sin texto", [] { throw std::runtime_error(""); },
         QStringLiteral("Se ha producido un error inesperado.")},
        {"otra cosa", [] { throw 42; }, QStringLiteral("Se ha producido un error inesperado.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Ventana ventana([&](int pulsacion) {
            if (pulsacion == 1) caso.lanza();
        });
        BoxScript script;
        script.answer(Answer::Ok);
        const Traza traza("bv.app");

        ventana.pulsa();
        ASSERT_EQ(script.boxes().size(), 1);
        const RecordedBox& caja = script.boxes().front();
        EXPECT_EQ(caja.title, QStringLiteral("ERROR"));
        EXPECT_EQ(caja.text, caso.texto);
        EXPECT_EQ(caja.icon, Icon::Critical);
        EXPECT_EQ(caja.buttons, Buttons::Ok);
        EXPECT_EQ(script.unexpected(), 0);
        ASSERT_EQ(traza.lineas().size(), 1);
        EXPECT_TRUE(traza.lineas().front().contains(caso.texto)) << qPrintable(traza.lineas().front());

        // The window still takes clicks, and the handler runs in full.
        ventana.pulsa();
        ventana.pulsa();
        EXPECT_EQ(ventana.pulsaciones, 3);
        EXPECT_EQ(script.boxes().size(), 1);
    }
}

TEST(Aplicacion, ElCursorDeEsperaSeQuitaAunqueElManejadorFalle) {
    QList<const QCursor*> cursorEnLaCaja;
    Ventana ventana([&](int pulsacion) {
        const CursorEspera espera;
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { const CursorEspera anidado; }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        if (pulsacion == 1) throw std::runtime_error("No se ha podido abrir el libro");
    });
    BoxScript script;
    script.answer(Answer::Ok);
    script.onBox([&](const RecordedBox&) { cursorEnLaCaja.append(QGuiApplication::overrideCursor()); });

    ventana.pulsa();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The operator reads the error with the normal pointer.
    EXPECT_EQ(cursorEnLaCaja, QList<const QCursor*>{nullptr});
    ventana.pulsa();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ventana.pulsaciones, 2);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("No se ha podido abrir el libro")});
}

namespace {

// A window whose keys and member slot fail while their switch is on, guarded
// as the suite's windows guard their event handlers.
class VentanaConTeclas : public QWidget {
public:
    VentanaConTeclas() {
        boton->setObjectName(QStringLiteral("Graba"));
        (new QVBoxLayout(this))->addWidget(boton);
        Conecta(boton, &QPushButton::clicked, this, &VentanaConTeclas::Graba);
        show();
    }
    QPushButton* boton = new QPushButton(QStringLiteral("Graba"), this);
    bool falla = true;
    QStringList hecho;

    void Graba(bool) {
        if (falla) throw bv::db::DbError(bv::db::DbErrorCode::Generic, QStringLiteral("El libro está bloqueado"));
        hecho.append(QStringLiteral("graba"));
    }

protected:
    void keyPressEvent(QKeyEvent* evento) override try {
        if (falla) throw std::runtime_error("Falta la tabla Bandas");
        hecho.append(evento->text());
    } catch (...) {
        InformaDelError();
    }
};

}  // namespace

TEST(Aplicacion, ElManejadorQueFallaDaSuErrorDondeEmpiezaYLaVentanaSigue) {
    VentanaConTeclas ventana;
    BoxScript script;
    script.answer(Answer::Ok);
    script.answer(Answer::Ok);
    const Traza traza("bv.app");

    QTest::keyClick(&ventana, Qt::Key_A);
    QTest::mouseClick(ventana.boton, Qt::LeftButton);
    EXPECT_EQ(script.texts(),
              (QStringList{QStringLiteral("Falta la tabla Bandas"), QStringLiteral("El libro está bloqueado")}));
    for (const RecordedBox& caja : script.boxes()) {
        EXPECT_EQ(caja.title, QStringLiteral("ERROR"));
        EXPECT_EQ(caja.icon, Icon::Critical);
    }
    // Caught in the handler: the application object's last guard saw nothing.
    ASSERT_EQ(traza.lineas().size(), 2);
    for (const QString& linea : traza.lineas())
        EXPECT_TRUE(linea.startsWith(QStringLiteral("Error en un manejador: "))) << qPrintable(linea);

    ventana.falla = false;
    QTest::keyClick(&ventana, Qt::Key_B);
    QTest::mouseClick(ventana.boton, Qt::LeftButton);
    EXPECT_EQ(ventana.hecho, (QStringList{QStringLiteral("b"), QStringLiteral("graba")}));
    EXPECT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST(Aplicacion, UnTemporizadorQueFallaDaSuError) {
    QWidget ventana;
    BoxScript script;
    script.answer(Answer::Ok);
    bool seguido = false;
    // The timers are what is tried; the error box is answered by the box
    // script as it is asked, not by a dialog that must open first.
    QTimer falla, despues;
    falla.setSingleShot(true);
    despues.setSingleShot(true);
    QObject::connect(&falla, &QTimer::timeout, &ventana, Protegido([] { throw std::runtime_error("Sin puerto serie"); }));
    QObject::connect(&despues, &QTimer::timeout, &ventana, Protegido([&] { seguido = true; }));
    falla.start(10);
    despues.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(seguido, 10000);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Sin puerto serie")});
}

namespace {

// An object whose own event handler throws unguarded.
class Receptor : public QObject {
public:
    bool event(QEvent* evento) override {
        if (evento->type() == QEvent::User) throw std::runtime_error("Sin memoria para el mapa");
        return QObject::event(evento);
    }
};

}  // namespace

TEST(Aplicacion, LaUltimaGuardiaNombraAlReceptor) {
    Receptor receptor;
    BoxScript script;
    script.answer(Answer::Ok);
    const Traza traza("bv.app");
    QEvent evento(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receptor, &evento));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Sin memoria para el mapa")});
    ASSERT_EQ(traza.lineas().size(), 1);
    EXPECT_TRUE(traza.lineas().front().contains(QStringLiteral("QObject (evento 1000)"))) << qPrintable(traza.lineas().front());
}
