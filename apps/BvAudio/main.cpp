/*
 * Starts the audio program: EjecutaBvAudio runs it and gives the exit code.
 */
#include "audio/BvAudio.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv) {
    bv::ui::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BvAudio"));
    return bv::reproductor::EjecutaBvAudio(app);
}
