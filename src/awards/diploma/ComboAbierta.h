#pragma once

// A combo box whose list is always shown under its text: the text shows the
// selected entry; choosing is done in the list. The list carries the combo's
// object name as well, so look-ups of lists by name find it.

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace bv::diplomas {

class ComboAbierta : public QWidget {
public:
    explicit ComboAbierta(QWidget* padre = nullptr);
    ~ComboAbierta() override;

    QListWidget* lista() const { return lista_; }
    // The selected entry's text, empty while none is selected.
    QString texto() const;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void sigue();
    QLineEdit* texto_;
    QListWidget* lista_;
};

}  // namespace bv::diplomas
