#include "awards/diploma/ComboAbierta.h"
#include "platform/ui/Manejador.h"

#include <QLineEdit>
#include <QListWidget>
#include <QEvent>
#include <QResizeEvent>

namespace bv::diplomas {

ComboAbierta::ComboAbierta(QWidget* padre) : QWidget(padre), texto_(new QLineEdit(this)), lista_(new QListWidget(this)) {
    texto_->setReadOnly(true);
    texto_->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(lista_);
    // The window enables and disables the list; its text follows.
    lista_->installEventFilter(this);
    // The model's own signals: the window fills and clears the list with its
    // signals blocked.
    QAbstractItemModel* modelo = lista_->model();
    ui::Conecta(lista_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { sigue(); });
    ui::Conecta(lista_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { sigue(); });
    ui::Conecta(modelo, &QAbstractItemModel::dataChanged, this, [this] { sigue(); });
    ui::Conecta(modelo, &QAbstractItemModel::rowsRemoved, this, [this] { sigue(); });
    ui::Conecta(modelo, &QAbstractItemModel::modelReset, this, [this] { sigue(); });
}

// The list empties itself when it goes, after the text is gone.
ComboAbierta::~ComboAbierta() {
    lista_->removeEventFilter(this);
    disconnect(lista_->model(), nullptr, this, nullptr);
    disconnect(lista_->selectionModel(), nullptr, this, nullptr);
}

QString ComboAbierta::texto() const {
    return texto_->text();
}

void ComboAbierta::sigue() {
    QListWidgetItem* item = lista_->currentItem();
    texto_->setText(item && item->isSelected() ? item->text() : QString());
    texto_->setCursorPosition(0);
}

bool ComboAbierta::eventFilter(QObject* objeto, QEvent* evento) try {
    if (objeto == lista_ && evento->type() == QEvent::EnabledChange) texto_->setEnabled(lista_->isEnabled());
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void ComboAbierta::resizeEvent(QResizeEvent* evento) try {
    QWidget::resizeEvent(evento);
    const int alto = std::min(texto_->sizeHint().height(), height() / 2);
    texto_->setGeometry(0, 0, width(), alto);
    lista_->setGeometry(0, alto, width(), height() - alto);
} catch (...) {
    ui::InformaDelError();
}

}  // namespace bv::diplomas
