#pragma once

// The club client's window: its state and the files received. Closing it
// ends the program, and so does the end of the main program.

#include <QWidget>
#include <memory>

class QLabel;
class QListWidget;
class QApplication;

namespace bv::channel {
class ChannelServer;
}

namespace bv::club {

class ClienteClub;

class FClubBv : public QWidget {
    Q_OBJECT
public:
    explicit FClubBv(const QString& indicativo, QWidget* parent = nullptr);
    ~FClubBv() override;

    // Serves the club client's topic; false when another instance already does.
    bool Load();
    // Looks for the main window every two seconds; ends the program when it
    // no longer answers.
    void VigilaBv40();
    // Connects to the server of the settings (none: says so).
    void Conecta();

    QLabel* Estado = nullptr;
    QListWidget* Recibidos = nullptr;
    ClienteClub* Cliente() const { return cliente_; }

private:
    ClienteClub* cliente_ = nullptr;
    std::unique_ptr<channel::ChannelServer> servidor_;
};

// The program: the launch token with the own callsign, one instance, the window.
int EjecutaClubBv(QApplication& aplicacion);

}  // namespace bv::club
