#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "stations/FuentesCallbook.h"

using namespace bv::estaciones;

namespace {

// A window with the card's row of source buttons, as the QSO windows carry it.
class FilaFuentes : public ::testing::Test {
protected:
    void SetUp() override {
        auto* fila = new QHBoxLayout(&ventana);
        for (const char* nombre : {"BaseLocal", "DatosBrivante", "CallBook", "HamCall", "QrzCom"}) {
            auto* b = new QPushButton(QString::fromLatin1(nombre), &ventana);
            b->setObjectName(QString::fromLatin1(nombre));
            fila->addWidget(b);
        }
        ventana.show();
    }
    QPushButton* boton(const char* nombre) {
        return ventana.findChild<QPushButton*>(QString::fromLatin1(nombre));
    }
    bool marcado(const char* nombre) {
        QPushButton* b = boton(nombre);
        return b->font().bold() && b->palette().color(QPalette::ButtonText) == QColor(0, 255, 0);
    }

    QWidget ventana;
    BotonesFuentePorNombre botones{&ventana};
    const char* nombres[5] = {"BaseLocal", "DatosBrivante", "CallBook", "HamCall", "QrzCom"};
};

TEST_F(FilaFuentes, SeHabilitanYSeApaganJuntos) {
    HabilitaFuentesCallbook(botones, false);
    for (const char* n : nombres) EXPECT_FALSE(boton(n)->isEnabled()) << n;
    HabilitaFuentesCallbook(botones, true);
    for (const char* n : nombres) EXPECT_TRUE(boton(n)->isEnabled()) << n;
}

TEST_F(FilaFuentes, SoloSeMarcaLaFuenteDeLosDatos) {
    MarcaFuenteDatos(botones, FuenteDatos::HamCall);
    for (const char* n : nombres) EXPECT_EQ(marcado(n), QByteArray(n) == "HamCall") << n;
    MarcaFuenteDatos(botones, FuenteDatos::DatosBrivante);
    for (const char* n : nombres) EXPECT_EQ(marcado(n), QByteArray(n) == "DatosBrivante") << n;
    MarcaFuenteDatos(botones, FuenteDatos::Nueva);
    for (const char* n : nombres) {
        EXPECT_FALSE(boton(n)->font().bold()) << n;
        EXPECT_EQ(boton(n)->palette().color(QPalette::ButtonText), QColor(0, 0, 0)) << n;
    }
    // A window without one of the buttons is served all the same.
    delete boton("QrzCom");
    MarcaFuenteDatos(botones, FuenteDatos::QrzCom);
    HabilitaFuentesCallbook(botones, false);
    EXPECT_FALSE(boton("BaseLocal")->isEnabled());
}

}  // namespace
