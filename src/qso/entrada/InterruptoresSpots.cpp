/*
 * Builds the voice and alert on/off button pairs of a panel and keeps them in step with two flags
 * of the ClusterQso it was given. A click writes the flag and calls Refleja, which shows one
 * button of each pair; a Show event on the panel calls it too, picking up flags changed elsewhere.
 */
#include "qso/entrada/InterruptoresSpots.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "qso/entrada/ModoCluster.h"

namespace bv::qso {

namespace {

}  // namespace

// The panel becomes the parent and so deletes this object; cluster is kept by reference and must
// outlive it.
InterruptoresSpots::InterruptoresSpots(ClusterQso& cluster, QWidget* panel)
    : QObject(panel), cluster_(cluster) {
    setObjectName(QStringLiteral("InterruptoresSpots"));
    VozON = ui::Boton("VozON", QStringLiteral("Voz ON"), panel, Qt::ClickFocus);
    VozOff = ui::Boton("VozOff", QStringLiteral("Voz OFF"), panel, Qt::ClickFocus);
    NotaSi = ui::Boton("NotaSi", QStringLiteral("Aviso ON"), panel, Qt::ClickFocus);
    NotaNo = ui::Boton("NotaNo", QStringLiteral("Aviso OFF"), panel, Qt::ClickFocus);
    auto* fila = new QHBoxLayout;
    for (QPushButton* b : {VozON, VozOff, NotaSi, NotaNo}) fila->addWidget(b);
    fila->addStretch();
    if (auto* caja = qobject_cast<QBoxLayout*>(panel->layout())) caja->addLayout(fila);
    // The button on view names the present state, so a click on VozOff turns voice on: VozSpots
    // becomes true and VozON takes its place.
    ui::Conecta(VozOff, &QPushButton::clicked, this, [this] {
        cluster_.VozSpots = true;
        Refleja();
    });
    ui::Conecta(VozON, &QPushButton::clicked, this, [this] {
        cluster_.VozSpots = false;
        Refleja();
    });
    ui::Conecta(NotaNo, &QPushButton::clicked, this, [this] {
        cluster_.NotaSpots = true;
        Refleja();
    });
    ui::Conecta(NotaSi, &QPushButton::clicked, this, [this] {
        cluster_.NotaSpots = false;
        Refleja();
    });
    panel->installEventFilter(this);
    Refleja();
}

void InterruptoresSpots::Refleja() {
    VozON->setVisible(cluster_.VozSpots);
    VozOff->setVisible(!cluster_.VozSpots);
    NotaSi->setVisible(cluster_.NotaSpots);
    NotaNo->setVisible(!cluster_.NotaSpots);
}

// Hidden buttons are included, so the one a later Refleja brings up has the same state.
void InterruptoresSpots::Habilita(bool habilitados) {
    for (QPushButton* b : {VozON, VozOff, NotaSi, NotaNo}) b->setEnabled(habilitados);
}

bool InterruptoresSpots::eventFilter(QObject* objeto, QEvent* evento) try {
    // Entering cluster mode sets both values just before the panel is shown.
    if (evento->type() == QEvent::Show) Refleja();
    return QObject::eventFilter(objeto, evento);
} catch (...) {
    // An exception must not escape into Qt's event dispatch; it is reported and the event stops
    // here.
    ui::InformaDelError();
    return true;
}

}  // namespace bv::qso
