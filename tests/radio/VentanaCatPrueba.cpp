#include "VentanaCatPrueba.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/serial/SerialPort.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"

namespace bv::test {

VentanaCatPrueba::VentanaCatPrueba() {
    radio::CreaControlesCat(panel, this);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(panel.FrameMenu(1));
    columna->addWidget(panel.FrameMenu(2));
    auto* marco = new QVBoxLayout(panel.FrameMenu(2));
    for (int i = 0; i < radio::kDisplaysCat; ++i)
        if (i < 3 || i > 5) marco->addWidget(panel.CatDisplay(i));
    for (int i = 0; i < radio::kBotonesCat; ++i)
        if (i != 17) marco->addWidget(panel.CatBoton(i));
    const QStringList bandas = {"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432", "1296"};
    for (int i = 0; i < radio::kBotonesBandaCat; ++i) {
        QRadioButton* b = Option3D1.create(i, this);
        b->setText(bandas.value(i));
        bandas_.addButton(b, i);
        connect(b, &QRadioButton::toggled, this, [this, b](bool marcado) {
            if (marcado) bandasPulsadas << b->text();
        });
        columna->addWidget(b);
    }
    for (int i = 0; i < radio::kBotonesModoCat; ++i) {
        QRadioButton* b = Option3D2.create(i, this);
        modos_.addButton(b, i);
        connect(b, &QRadioButton::toggled, this, [this, b](bool marcado) {
            if (marcado) modosPulsados << b->text();
        });
        columna->addWidget(b);
    }
    PonModos({"CW", "SSB", "LSB", "USB", "FM", "AM", "RTTY", "PSK31", "FT8", "SSTV"});
    Text1_46 = new QLineEdit(this);
    Text1_46->setObjectName(QStringLiteral("Text1(46)"));
    columna->addWidget(Text1_46);

    connect(panel.ComCat, &serial::SerialPort::received, this, [this] { radio::RecibeDatosCat(*this); });
    connect(panel.TimerPolling, &QTimer::timeout, this, [this] { radio::SondeaEquipoCat(*this); });
    // Connects the active configuration at once, as the selector's Cancelar does.
    connect(panel.CatBoton(20), &QPushButton::clicked, this, [this] {
        radio::GlobalesCat& c = radio::Cat();
        if (panel.CatBoton(20)->text() == QStringLiteral("Conectar CAT")) {
            c.PuertosAbiertos[0] = false;
            c.ConexionCatPedida = true;
            radio::ConectaCat(*this);
        } else {
            panel.TimerPolling->stop();
            radio::DesconectaCat(*this);
            radio::GuardaEquipoCat();
        }
        c.BufferCat.clear();
    });
}

void VentanaCatPrueba::PonModos(const QStringList& titulos) {
    for (int i = 0; i < radio::kBotonesModoCat; ++i) Option3D2(i)->setText(titulos.value(i));
}

QString VentanaCatPrueba::display(int i) const { return panel.CatDisplay(i)->text(); }

QString VentanaCatPrueba::TituloBanda(int boton) const { return Option3D1(boton)->text(); }
bool VentanaCatPrueba::BandaPulsada(int boton) const { return Option3D1(boton)->isChecked(); }
void VentanaCatPrueba::PulsaBanda(int boton) { Option3D1(boton)->setChecked(true); }
QString VentanaCatPrueba::TituloModo(int boton) const { return Option3D2(boton)->text(); }
bool VentanaCatPrueba::ModoPulsado(int boton) const { return Option3D2(boton)->isChecked(); }
void VentanaCatPrueba::PulsaModo(int boton) { Option3D2(boton)->setChecked(true); }

void VentanaCatPrueba::PonTextoCaja(int caja, const QString& texto) {
    if (caja == radio::kCajaFrecuenciaQso) Text1_46->setText(texto);
}

// A few segments of 20 and 40 metres.
QString VentanaCatPrueba::ObtieneModoFrecuenciaCat() {
    QString d = panel.CatDisplay(0)->text();
    d.remove(u'.');
    bool ok = false;
    const qint64 hz = d.toLongLong(&ok);
    if (!ok) return {};
    struct Tramo {
        qint64 desde, hasta;
        const char* modo;
    };
    static const Tramo plan[] = {{14000000, 14070000, "CW"},  {14070000, 14100000, "RTTY"},
                                 {14100000, 14350000, "USB"}, {7000000, 7040000, "CW"},
                                 {7040000, 7060000, "RTTY"},  {7060000, 7200000, "LSB"}};
    for (const Tramo& t : plan)
        if (hz >= t.desde && hz < t.hasta) return QString::fromLatin1(t.modo);
    return panel.CatDisplay(2)->text();
}

}  // namespace bv::test
