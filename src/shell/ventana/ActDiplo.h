#pragma once

// `ActDiplo`: the window that brings the awards database to the shipped
// template's version at the first activation of the main window.

#include <QDialog>

class QLabel;
class QPushButton;

namespace bv::shell {

class ActDiplo : public QDialog {
    Q_OBJECT
public:
    // `version`: VersionDiplomasNueva; `diplomas` the awards database file.
    ActDiplo(const QString& version, const QString& diplomas, QWidget* padre);

    QLabel* Label4() const { return label4_; }
    QLabel* Label5() const { return label5_; }
    QPushButton* BotonAceptar() const { return aceptar_; }
    void Aceptar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString version_, diplomas_;
    QLabel *label4_, *label5_;
    QPushButton* aceptar_;
};

// Shows ActDiplo modally when CompruebaVersionDiplomas finds another version.
void ActualizaDiplomasSiHaceFalta(QWidget* padre);

}  // namespace bv::shell
