#include "platform/ui/Manejador.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <exception>

#include "platform/ui/MessageBox.h"

namespace bv::ui {

namespace {

Q_LOGGING_CATEGORY(lcManejador, "bv.app")

QString errorInesperado() {
    return QStringLiteral("Se ha producido un error inesperado.");
}

// The db layer's errors carry the engine's text as what(), in UTF-8.
QString textoDe(const std::exception& error) {
    const QString texto = QString::fromUtf8(error.what());
    return texto.trimmed().isEmpty() ? errorInesperado() : texto;
}

void informa(const QString& donde, const QString& texto) {
    qCWarning(lcManejador).noquote() << QStringLiteral("Error en %1: %2").arg(donde, texto);
    // A box belongs to the window thread; elsewhere the trace has to do.
    const QCoreApplication* aplicacion = QCoreApplication::instance();
    if (aplicacion && QThread::currentThread() == aplicacion->thread())
        msgBox(texto, Buttons::Ok, Icon::Critical, QStringLiteral("ERROR"));
}

}  // namespace

void InformaDelErrorEn(const QString& donde) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& error) {
            informa(donde, textoDe(error));
        } catch (...) {
            informa(donde, errorInesperado());
        }
    } catch (...) {
        // The box itself failed: the trace line, if any, is all there is.
    }
}

void InformaDelError() noexcept {
    InformaDelErrorEn(QStringLiteral("un manejador"));
}

}  // namespace bv::ui
