#include "PruebaLog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "contest/puntuacion/Concursos.h"
#include "platform/clock/Clock.h"
#include "platform/serial/SerialPort.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cw/EstadoCw.h"
#include "radio/digital/EstadoDigital.h"
#include "radio/voz/LlamadasFonia.h"
#include "radio/digital/Transmision.h"

namespace bv::concursostest {

using concursos::FLogConcurso;

void VentanaLogConcurso::SetUp() {
    VentanaConcursos::SetUp();
    platform::Clock::setFixed(reloj_);
}

void VentanaLogConcurso::TearDown() {
    CierraLogs();
    VentanaConcursos::TearDown();
    concursos::ReiniciaConcursos();
    platform::Clock::release();
}

void VentanaLogConcurso::CierraLogs() {
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FLogConcurso*>(w)) ventanas << w;
    for (const QPointer<QWidget>& w : ventanas) delete w.data();
}

QVariant VentanaLogConcurso::Numeral(int numero) const {
    return db::Database::open(Ruta())->scalar(
        QStringLiteral("SELECT Numeral FROM Concursos WHERE NumeroOrden = ?"), {numero});
}

FLogConcurso* VentanaLogConcurso::ActivaLog(int numero, const std::function<bool(FLogConcurso*)>& cual) {
    if (!v) v = Abre();
    if (!v) return nullptr;
    QTest::mouseClick(v->ConsultaReg, Qt::LeftButton);
    v->Combo1->setCurrentIndex(v->Combo1->findData(numero));
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    QTest::mouseClick(v->Amplia, Qt::LeftButton);
    FLogConcurso* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<FLogConcurso*>(w); c && cual(c)) f = c;
    if (!f) return nullptr;
    f->activateWindow();
    // Without a window manager the activation may never come.
    if (!QTest::qWaitForWindowActive(f)) {
        QEvent activa(QEvent::WindowActivate);
        QApplication::sendEvent(f, &activa);
    }
    return f;
}

FLogConcurso* VentanaLogConcurso::ActivaLog(int numero, const QString& titulo) {
    return ActivaLog(numero, [&titulo](FLogConcurso* c) { return c->windowTitle() == titulo; });
}

void VentanaLogConcurso::Reposa(FLogConcurso* f) {
    f->EstadoConcurso.clear();
    f->QsoEnEntrada = false;
    f->HabilitaBotonesConcurso();
    QCoreApplication::processEvents();
}

void VentanaLogConcurso::RadioDePrueba(int com, const QString& dispositivo) {
    radio::ReiniciaDigital();
    radio::ReiniciaTransmision();
    radio::ReiniciaCat();
    radio::ReiniciaCw();
    radio::ReiniciaLlamadas();
    serial::resetDevices();
    for (int n = 1; n <= 16; ++n) serial::setDevice(n, carpeta.file(QStringLiteral("sin-ttyS%1").arg(n)));
    serial::setDevice(com, dispositivo);
}

}  // namespace bv::concursostest
