#include "shell/Globales.h"

#include "platform/db/Database.h"
#include "shell/GlobalesComun.h"
#include "stations/LoginQrz.h"

namespace bv::shell {

GlobalesShell::GlobalesShell() = default;
GlobalesShell::~GlobalesShell() = default;
GlobalesShell::GlobalesShell(GlobalesShell&&) noexcept = default;
GlobalesShell& GlobalesShell::operator=(GlobalesShell&&) noexcept = default;

GlobalesShell& Shell() {
    static GlobalesShell globales;
    return globales;
}

void ReiniciaShell() {
    // Recordsets go before the databases they read.
    auto& g = Shell();
    for (auto& r : g.RecordsetsLibro) r.reset();
    g = GlobalesShell();
    ReiniciaComun();
    estaciones::ReiniciaLoginQrz();
}

}  // namespace bv::shell
