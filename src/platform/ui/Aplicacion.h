#pragma once

// The application object of every program. What an event handler throws ends
// that handler, not the program: the operator sees the error's text in an
// "ERROR" box, the trace keeps it, and the event loop goes on. Alt letters
// go to their controls before any filter sees them (TeclasAcceso.h).

#include <QApplication>

namespace bv::ui {

class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;
};

// Shows a program's main window in the state its starter asked for
// (minimised, maximised, hidden or normal). On an X server with no window
// manager a minimised window is left off the screen.
void showAsStarted(QWidget* window);

}  // namespace bv::ui
