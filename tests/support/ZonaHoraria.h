#pragma once

#include <ctime>

#include <QByteArray>
#include <QtGlobal>

namespace bv::test {

// The PC's time zone for one test (TZ, as the C library reads it), put back
// when it goes.
class ZonaHoraria {
public:
    explicit ZonaHoraria(const char* zona) : habia_(qEnvironmentVariableIsSet("TZ")), antes_(qgetenv("TZ")) {
        qputenv("TZ", zona);
        tzset();
    }
    ~ZonaHoraria() {
        if (habia_)
            qputenv("TZ", antes_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZonaHoraria(const ZonaHoraria&) = delete;
    ZonaHoraria& operator=(const ZonaHoraria&) = delete;

private:
    bool habia_;
    QByteArray antes_;
};

}  // namespace bv::test
