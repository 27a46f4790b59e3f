#include "qso/libro/ActEstad.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/Mantenimiento.h"

namespace bv::qso {

ActEstad::ActEstad(const QString& baseLibro, const QString& basePaises, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ActEstad"));
    setWindowTitle(QStringLiteral("Actualizar estadísticas"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumWidth(360);
    Panel3D1 = new QProgressBar(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setRange(0, 100);
    Panel3D1->setValue(0);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Label1);
    todo->addWidget(Panel3D1);
    todo->addLayout(botones);
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &ActEstad::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &QDialog::reject);

    ui::PreparaFormulario(this);
    ui::CursorEspera espera;
    libro_ = db::Database::open(files::resolve(baseLibro));
    paises_ = db::Database::open(files::resolve(basePaises));
}

ActEstad::~ActEstad() = default;

void ActEstad::Fase(const QString& texto, Qt::GlobalColor color) {
    Label1->setText(texto);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, color);
    Label1->setPalette(p);
    QCoreApplication::processEvents();
}

void ActEstad::AceptarClick() {
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    Panel3D1->setValue(0);
    try {
        ReconstruyeEstadisticas(
            *libro_, *paises_,
            [this](int fase) {
                if (fase == 1)
                    Fase(QStringLiteral("ELIMINANDO ESTADÍSTICAS ANTERIORES"), Qt::darkRed);
                else
                    Fase(QStringLiteral("GENERANDO NUEVAS ESTADÍSTICAS"), Qt::darkBlue);
            },
            [this](int p) { Panel3D1->setValue(p); });
    } catch (const db::DbError& e) {
        Fase(QString(), Qt::black);
        Cancelar->setEnabled(true);
        ui::msgBox(QStringLiteral("No se han podido actualizar las estadísticas: ") + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    Fase(QStringLiteral("ESTADISTICAS ACTUALIZADAS"), Qt::red);
    Cancelar->setEnabled(true);
    QCoreApplication::processEvents();
    ui::beep();
}

void ActEstad::keyPressEvent(QKeyEvent* evento) try {
    if (evento->key() == Qt::Key_F12 || evento->key() == Qt::Key_Escape) {
        if (ui::SinModificadores(evento)) {
            QPushButton* boton = evento->key() == Qt::Key_F12 ? Aceptar : Cancelar;
            if (boton->isEnabled()) boton->click();
        }
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

}  // namespace bv::qso
