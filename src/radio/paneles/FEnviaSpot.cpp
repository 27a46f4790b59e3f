#include "radio/paneles/FEnviaSpot.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/channel/Channel.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Conversiones.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/Internos.h"
#include "radio/cat/VentanaCat.h"

namespace bv::radio {

namespace fenvia_spot {

const QString kAplicacion = QStringLiteral("BvDxNet");
const QString kTopic = QStringLiteral("DxTopic");
const QString kNoEjecuta = QStringLiteral("No se está ejecutando el BvDxNet. Salga y active el CLUSTER");

void Colorea(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

}  // namespace fenvia_spot

FEnviaSpot::FEnviaSpot(const QString& indicativo, const QString& frecuencia, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FEnviaSpot"));
    setWindowTitle(QStringLiteral("Enviar SPOT"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("ENVIAR \"SPOT\" AL CLUSTER"), this);
    raiz->addWidget(marco);
    auto* rejilla = new QGridLayout(marco);
    auto caja = [&](const char* nombre, const QString& etiqueta, int fila) {
        auto* e = new QLineEdit(marco);
        e->setObjectName(QString::fromLatin1(nombre));
        rejilla->addWidget(new QLabel(etiqueta, marco), fila, 0);
        rejilla->addWidget(e, fila, 1);
        e->installEventFilter(this);
        return e;
    };
    EstacionDx = caja("EstacionDx", QStringLiteral("Estacion DX:"), 0);
    Frecuencia = caja("Frecuencia", QStringLiteral("Frecuencia:"), 1);
    Comentario = caja("Comentario", QStringLiteral("Comentario:"), 2);
    auto* label4 = new QLabel(QStringLiteral("La frecuencia debe ser introducida de la forma 21234.3, es decir, con un "
                                             "solo punto separando la parte entera de la decimal, en caso contrario "
                                             "el \"SPOT\" sería rechazado por el CLUSTER. El comentario es opcional."),
                              marco);
    label4->setObjectName(QStringLiteral("Label4"));
    auto* label5 = new QLabel(QStringLiteral("El BvDxNet deberá estar ejecutándose y con un CLUSTER CONECTADO, en "
                                             "caso contrario no podrá ser enviado el \"SPOT\"."),
                              marco);
    label5->setObjectName(QStringLiteral("Label5"));
    for (QLabel* l : {label4, label5}) l->setWordWrap(true);
    rejilla->addWidget(label4, 3, 0, 1, 2);
    rejilla->addWidget(label5, 4, 0, 1, 2);
    Aceptar = new QPushButton(QStringLiteral("&Enviar SPOT"), marco);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("&Cancelar y SALIR"), marco);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton* b : {Aceptar, Cancelar}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    rejilla->addWidget(Aceptar, 5, 0);
    rejilla->addWidget(Cancelar, 5, 1);
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &FEnviaSpot::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &QDialog::reject);

    move(0, 0);
    EstacionDx->setText(indicativo.trimmed());
    QString khz = frecuencia.trimmed();
    FormateaFrecuenciaKhz(khz);
    Frecuencia->setText(khz);
}

void FEnviaSpot::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    for (QLineEdit* c : {EstacionDx, Frecuencia, Comentario})
        if (c->text().isEmpty()) {
            c->setFocus(Qt::OtherFocusReason);
            break;
        }
} catch (...) {
    ui::InformaDelError();
}

bool FEnviaSpot::eventFilter(QObject* objeto, QEvent* evento) try {
    using namespace fenvia_spot;
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja && evento->type() == QEvent::FocusIn) Colorea(caja, Qt::cyan);
    if (caja && evento->type() == QEvent::FocusOut) {
        Colorea(caja, Qt::white);
        caja->setText(caja->text().trimmed());
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (!ui::SinModificadores(tecla)) return QDialog::eventFilter(objeto, evento);
    if (tecla->key() == Qt::Key_F12) {
        if (Aceptar->isEnabled()) {
            Aceptar->setFocus(Qt::OtherFocusReason);
            AceptarClick();
        }
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        if (Cancelar->isEnabled()) {
            Cancelar->setFocus(Qt::OtherFocusReason);
            reject();
        }
        return true;
    }
    if (!caja) return QDialog::eventFilter(objeto, evento);
    // Tab goes on to the next field.
    if (tecla->key() == Qt::Key_Tab) return QDialog::eventFilter(objeto, evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        QLineEdit* siguiente = caja == EstacionDx ? Frecuencia : caja == Frecuencia ? Comentario : EstacionDx;
        siguiente->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const QString texto = tecla->text();
    if (caja != Comentario && !texto.isEmpty() && texto.at(0).isPrint() && texto != texto.toUpper()) {
        caja->insert(texto.toUpper());
        return true;
    }
    // Keys that act on the key-down alone do nothing in the boxes; typed
    // characters and Backspace still arrive.
    const bool escrita = !texto.isEmpty() && (texto.at(0).isPrint() || tecla->key() == Qt::Key_Backspace);
    return !escrita;
} catch (...) {
    ui::InformaDelError();
    return true;
}

void FEnviaSpot::AceptarClick() {
    using namespace fenvia_spot;
    auto aviso = [this](const QString& texto) { ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::None, {}, this); };
    if (EstacionDx->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Falta el INDICATIVO de la Estacion DX"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Verificar indicativo"), this);
        EstacionDx->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Frecuencia->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Falta la FRECUENCIA de la Estacion DX"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Verificar indicativo"), this);
        Frecuencia->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto rehusa = [&](const QString& texto) {
        aviso(texto);
        Cancelar->setFocus(Qt::OtherFocusReason);
    };
    auto tipo = channel::ChannelLink::open(kAplicacion, kTopic, QStringLiteral("ItemTipoCluster"), EsperaMs);
    if (!tipo) return rehusa(kNoEjecuta);
    bool leido = false;
    const QString clase = tipo->read(&leido);
    tipo.reset();
    if (!leido) return rehusa(kNoEjecuta);
    if (clase.isEmpty())
        return rehusa(QStringLiteral("No hay ningún CLUSTER conectado. MAXIMIZE el BvDxNet, seleccione un CLUSTER y "
                                     "proceda a conectarlo"));
    if (clase == QLatin1String("WEB"))
        return rehusa(QStringLiteral("El tipo de CLUSTER es de página WEB y no se pueden enviar SPOT. Desconecte el "
                                     "CLUSTER y conéctese a un CLUSTER Telnet o TNC"));
    auto spot = channel::ChannelLink::open(kAplicacion, kTopic, QStringLiteral("DxItem"), EsperaMs);
    const QString texto = EstacionDx->text() + QLatin1Char(' ') + Frecuencia->text() + QLatin1Char(' ') +
                          Comentario->text();
    if (!spot || !spot->poke(texto)) return rehusa(kNoEjecuta);
    Aceptar->setFocus(Qt::OtherFocusReason);
    aviso(QStringLiteral("El comunicado de DX ha sido enviado al Cluster"));
}

void AbreEnvioSpot(VentanaCat& v, const QString& estado, int linea) {
    GlobalesCat& c = Cat();
    PanelCat& p = v.Panel();
    interno::VaciaCola(v);
    if (p.TimerPolling) p.TimerPolling->stop();
    QWidget* f = v.Formulario();
    const bool registro = estado == QLatin1String("ALTA") || estado == QLatin1String("QSL") ||
                          estado == QLatin1String("MODIFICAR") || estado == QLatin1String("CONSULTA");
    // The contest window is in "ALTA" too, but its record boxes are filled only
    // when the line is saved: the callsign is that of its current line, as in
    // the nets window's grid.
    const bool lineaConcurso = v.NombreFormulario() == QLatin1String("FLogConcurso");
    const QString nombre = registro && !lineaConcurso ? QStringLiteral("Text1(4)")
                                                      : QStringLiteral("Indicativo(%1)").arg(linea);
    QLineEdit* caja = f ? f->findChild<QLineEdit*>(nombre) : nullptr;
    const QString indicativo = (caja ? caja->text() : QString()).leftJustified(14, QLatin1Char(' '), true);
    const QString frecuencia = c.PuertosAbiertos[0] ? p.CatDisplay(0)->text().trimmed() : QString();
    FEnviaSpot ventana(indicativo, frecuencia, f);
    ventana.exec();
    if (p.TimerPolling) p.TimerPolling->start();
}

}  // namespace bv::radio
