/*
 * Starts the ClubBv program: EjecutaClubBv runs it and gives the exit code.
 */
#include "club/FClubBv.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ClubBv"));
    return bv::club::EjecutaClubBv(app);
}
