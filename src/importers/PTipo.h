#pragma once

// The question about an ADIF field name that the importer does not know:
// which logbook field takes its values ("&Equivaler"), or none
// ("&Ignorar"). It cannot be closed otherwise.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bv::importadores {

class PTipo : public QDialog {
    Q_OBJECT
public:
    // `cabeza`: "<", the name and ":"; `contenido`: the value met with it;
    // `campos`: the logbook's field names in table order.
    PTipo(const QString& cabeza, const QString& contenido, const QStringList& campos, QWidget* parent = nullptr);

    // The chosen field; empty when the name is to be ignored.
    QString Campo() const { return campo_; }

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Text1, *Text2;
    QListWidget* ListaCampos;
    QPushButton *Aceptar, *Ignorar;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void AceptarClick();
    void IgnorarClick();
    QString campo_;
    bool respondido_ = false;
};

}  // namespace bv::importadores
