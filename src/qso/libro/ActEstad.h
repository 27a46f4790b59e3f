#pragma once

// The statistics rebuild dialog of the main menu's utilities: one press of
// OK empties the worked and confirmed marks of the current logbook's
// countries and marks them again from its QSOs.

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace bv::db {
class Database;
}

namespace bv::qso {

class ActEstad : public QDialog {
    Q_OBJECT
public:
    // The logbook and countries database files of the current logbook.
    ActEstad(const QString& baseLibro, const QString& basePaises, QWidget* parent = nullptr);
    ~ActEstad() override;

    QLabel* Label1;
    QProgressBar* Panel3D1;
    QPushButton* Aceptar;
    QPushButton* Cancelar;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void AceptarClick();
    void Fase(const QString& texto, Qt::GlobalColor color);

    std::shared_ptr<db::Database> libro_, paises_;
};

}  // namespace bv::qso
