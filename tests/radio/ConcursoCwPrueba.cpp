#include "ConcursoCwPrueba.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace bv::test {

ConcursoCwPrueba::ConcursoCwPrueba(QString baseConcursos, QString baseLibro, modem::MMVARI* modem)
    : VentanaConcursoMacroPrueba(QStringLiteral("FLogConcurso")), baseConcursos_(std::move(baseConcursos)), modem_(modem) {
    this->baseLibro = std::move(baseLibro);
    auto* columna = new QVBoxLayout(this);
    Com = new serial::SerialPort(this);
    Com->setObjectName(QStringLiteral("ComMorse"));
    Indicativo = new QLineEdit(this);
    Indicativo->setObjectName(QStringLiteral("Indicativo(0)"));
    FechaQso = new QLineEdit(this);
    FechaQso->setObjectName(QStringLiteral("FechaQso(0)"));
    columna->addWidget(Indicativo);
    columna->addWidget(FechaQso);
    for (const char* n : {"Cancelar", "Volver", "Estadisticas", "ClusterON", "ClusterOFF", "ConfigurarCq", "CqOff"}) {
        auto* b = new QPushButton(QString::fromLatin1(n), this);
        b->setObjectName(QString::fromLatin1(n));
        columna->addWidget(b);
    }
    Cancelar = findChild<QPushButton*>(QStringLiteral("Cancelar"));
    Cancelar->setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        if (!findChild<QFrame*>(QStringLiteral("FrameMenu(%1)").arg(i))) panel.FrameMenu.create(i, this);
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(QStringLiteral("ALT + F%1").arg(i + 1), this);
        l->setObjectName(QStringLiteral("Label3(%1)").arg(i));
    }
    for (const char* n : {"MemoriaCq", "CtrlF1"}) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(n));
    }
    Panel = new radio::PanelManipuladorCw(*this, this);
    columna->addWidget(Panel);
    connect(Cancelar, &QPushButton::clicked, this, [this] {
        if (Panel->EnvioCwActivo) Panel->ParaEnvio();
    });
    qApp->installEventFilter(this);
}

ConcursoCwPrueba::~ConcursoCwPrueba() { qApp->removeEventFilter(this); }

bool ConcursoCwPrueba::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (evento->type() != QEvent::KeyPress || !w || w->window() != this || !Panel) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    return Panel->TeclaEnvioCw(tecla) || Panel->TeclaMemoriaCw(tecla);
}

}  // namespace bv::test
