#include "comun/HoraQso.h"

#include <gtest/gtest.h>

#include "platform/clock/Clock.h"
#include "support/ZonaHoraria.h"

namespace {

using bv::platform::Clock;

// One instant, three PC zones, the station's difference with its minutes: UTC
// never moves, the station's local time is UTC less the difference.
TEST(HoraQso, UtcDelSistemaYHoraLocalDeLaEstacion) {
    struct Caso {
        float diferencia;
        const char* local;
    };
    const Caso casos[] = {{-2.0f, "01-07-2024 00:15"}, {-1.0f, "30-06-2024 23:15"}, {0.0f, "30-06-2024 22:15"},
                          {5.5f, "30-06-2024 16:45"},  {-3.5f, "01-07-2024 01:45"}};
    for (const char* zona : {"UTC", "Europe/Madrid", "Atlantic/Canary"}) {
        const bv::test::ZonaHoraria z(zona);
        Clock::setFixedUtc(QDateTime(QDate(2024, 6, 30), QTime(22, 15), Qt::UTC));
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << zona << " " << c.diferencia);
            const QString formato = QStringLiteral("dd-MM-yyyy HH:mm");
            EXPECT_EQ(bv::comun::AhoraUtc().toString(formato), "30-06-2024 22:15");
            EXPECT_EQ(bv::comun::AhoraQso(false, c.diferencia).toString(formato), "30-06-2024 22:15");
            EXPECT_EQ(bv::comun::AhoraLocalEstacion(c.diferencia).toString(formato), c.local);
            EXPECT_EQ(bv::comun::AhoraQso(true, c.diferencia).toString(formato), c.local);
        }
        Clock::release();
    }
}

}  // namespace
