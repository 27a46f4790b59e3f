#include "shell/ventana/ActDiplo.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/files/ProgramFolder.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "schema/ActualizacionDiplomas.h"
#include "shell/ventana/Arranque.h"
#include "shell/Globales.h"

namespace bv::shell {

ActDiplo::ActDiplo(const QString& version, const QString& diplomas, QWidget* padre)
    : QDialog(padre), version_(version), diplomas_(diplomas) {
    setObjectName(QStringLiteral("ActDiplo"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* exterior = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Actualización de la Base de Datos de Zudevivo"), this);
    marco->setObjectName(QStringLiteral("Frame3D4"));
    exterior->addWidget(marco);
    auto* l = new QVBoxLayout(marco);
    label4_ = new QLabel(QStringLiteral("Actualizando Base de Datos de Zudevivo a ") + version_, marco);
    label4_->setObjectName(QStringLiteral("Label4"));
    label5_ = new QLabel(QStringLiteral("Espere por Favor"), marco);
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setVisible(false);
    aceptar_ = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), marco);
    l->addWidget(label4_);
    l->addWidget(label5_);
    l->addWidget(aceptar_);
    ui::Conecta(aceptar_, &QPushButton::clicked, this, &ActDiplo::Aceptar);
    ui::PreparaFormulario(this);
    aceptar_->setFocus();
}

void ActDiplo::keyPressEvent(QKeyEvent* e) try {
    ui::PulsaBotonDeTecla(e, {{Qt::Key_F12, aceptar_}});
    // No other key, Esc included: the update has no way out but Aceptar.
} catch (...) {
    ui::InformaDelError();
}

void ActDiplo::Aceptar() {
    aceptar_->setEnabled(false);
    label5_->setVisible(true);
    QApplication::processEvents();
    const QString error = schema::ActualizaBaseDiplomas(
        {diplomas_, files::resolve(QStringLiteral("ActDiplo.Mdb")), files::resolve(QStringLiteral("Zudevivo.Bak"))},
        version_);
    if (!error.isEmpty()) ui::msgBox(error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    accept();
}

void ActualizaDiplomasSiHaceFalta(QWidget* padre) {
    if (CompruebaVersionDiplomas()) return;
    auto& g = Shell();
    ActDiplo ventana(g.VersionDiplomasNueva, files::resolve(g.BaseDiplomas), padre);
    ventana.exec();
}

}  // namespace bv::shell
