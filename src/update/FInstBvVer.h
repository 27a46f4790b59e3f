#pragma once

// The installer's window: the programs whose complete images wait beside the
// programs, installed now or left for the next exit of the main program.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace bv::actualizacion {

class FInstBvVer : public QDialog {
    Q_OBJECT
public:
    explicit FInstBvVer(QWidget* parent = nullptr);

    // The window's load: false when there is nothing to offer (no list, a
    // list not yet complete, or a set that was discarded), and the window is
    // not to be shown.
    bool Carga();

    QListWidget* ListaFicheros = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Instalar = nullptr;
    QPushButton* Salir = nullptr;

private:
    void InstalarClick();
};

// The explanation of Label1, with the news page of the settings.
QString TextoExplicacion();

}  // namespace bv::actualizacion
