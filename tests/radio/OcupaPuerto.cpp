// Holds the serial device named on the command line open until its input
// ends, as another program using the radio's port would.

#include <QCoreApplication>
#include <QSerialPort>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    QSerialPort puerto(QString::fromLocal8Bit(argv[1]));
    if (!puerto.open(QIODevice::ReadWrite)) return 1;
    std::puts("listo");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
