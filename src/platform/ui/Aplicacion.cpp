#include "platform/ui/Aplicacion.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QThread>
#include <QTranslator>
#include <ctime>
#include <exception>

#include "platform/files/Programs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TeclasAcceso.h"

namespace bv::ui {

namespace {

Q_LOGGING_CATEGORY(lcAplicacion, "bv.app")

QString errorInesperado() {
    return QStringLiteral("Se ha producido un error inesperado.");
}

// The db layer's errors carry the engine's text as what(), in UTF-8.
QString textoDe(const std::exception& error) {
    const QString texto = QString::fromUtf8(error.what());
    return texto.trimmed().isEmpty() ? errorInesperado() : texto;
}

void informa(const char* clase, QEvent::Type tipo, const QString& texto) {
    qCWarning(lcAplicacion).noquote() << QStringLiteral("Error no tratado en %1 (evento %2): %3")
                                             .arg(QLatin1String(clase))
                                             .arg(int(tipo))
                                             .arg(texto);
    // A box belongs to the window thread; elsewhere the trace has to do.
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        msgBox(texto, Buttons::Ok, Icon::Critical, QStringLiteral("ERROR"));
}

// Without TZ the C library looks at /etc/localtime again on every local-time
// conversion, a file check for each date a database read gives back. Naming
// the same file once keeps the zone and drops the checks; a zone the user
// set is left alone. Done before the application starts any thread.
int& fijaZonaHoraria(int& argc) {
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
    return argc;
}

// Qt's own dialogs and standard buttons (print, file, colour) in Spanish,
// whatever the session's language: the suite speaks Spanish throughout.
void cargaTraduccionesDeQt(QApplication* app) {
    auto* qt = new QTranslator(app);
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qt->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"), carpeta)) {
        QCoreApplication::installTranslator(qt);
    } else {
        qCWarning(lcAplicacion).noquote()
            << QStringLiteral("No se encuentran las traducciones de Qt (qtbase_es) en %1").arg(carpeta);
        delete qt;
    }
}

}  // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(fijaZonaHoraria(argc), argv) {
    cargaTraduccionesDeQt(this);
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    // Read before the handler runs: it may delete the receiver.
    const char* clase = receptor ? receptor->metaObject()->className() : "?";
    const QEvent::Type tipo = evento ? evento->type() : QEvent::None;
    if (TomaTeclaDeAcceso(receptor, evento)) return true;
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& error) {
        informa(clase, tipo, textoDe(error));
    } catch (...) {
        informa(clase, tipo, errorInesperado());
    }
    return false;
}

void showAsStarted(QWidget* window) {
    switch (files::startedWindowState()) {
        case files::WindowState::Minimized:
            window->showMinimized();
            return;
        case files::WindowState::Maximized:
            window->showMaximized();
            return;
        case files::WindowState::Hidden:
            return;
        case files::WindowState::Normal:
            break;
    }
    window->show();
}

}  // namespace bv::ui
