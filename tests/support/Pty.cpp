/*
 * Opens both ends of a pseudo-terminal, sets the line raw, and turns what arrives at the near end
 * into `received` signals through a socket notifier. The signals therefore need a running event
 * loop in the object's thread, while write() and baud() act at once on the descriptors.
 */
#include "support/Pty.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace bv::test {

Pty::Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    device_ = QString::fromLocal8Bit(ptsname(master_));
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pseudo-terminal");
    // Raw from the start: no echo and no line editing before the program
    // opens its end.
    termios modo{};
    tcgetattr(slave_, &modo);
    cfmakeraw(&modo);
    tcsetattr(slave_, TCSANOW, &modo);
    // The read loop below ends when a read finds nothing; on a blocking descriptor that last read
    // would hang the test.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        QByteArray leido;
        char trozo[512];
        for (;;) {
            const ssize_t n = ::read(master_, trozo, sizeof trozo);
            if (n <= 0) break;
            leido.append(trozo, n);
        }
        if (!leido.isEmpty()) emit received(leido);
    });
}

Pty::~Pty() {
    // The notifier goes before the descriptor it watches is closed; left to QObject's destructor,
    // it would outlive it.
    delete notifier_;
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

void Pty::write(const QByteArray& bytes) {
    qsizetype hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + hecho, size_t(bytes.size() - hecho));
        if (n <= 0) break;
        hecho += n;
    }
}

// The line settings belong to the terminal, not to one descriptor, so the far end held open here
// shows what the program set through its own.
int Pty::baud() const {
    termios modo{};
    if (tcgetattr(slave_, &modo) != 0) return 0;
    switch (cfgetospeed(&modo)) {
        case B1200: return 1200;
        case B2400: return 2400;
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        default: return 0;
    }
}

}  // namespace bv::test
