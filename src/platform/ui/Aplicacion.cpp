#include "platform/ui/Aplicacion.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>
#include <ctime>

#include "platform/files/Programs.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/TeclasAcceso.h"

namespace bv::ui {

namespace {

Q_LOGGING_CATEGORY(lcAplicacion, "bv.app")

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
    // The last guard: handlers catch what they throw (Manejador.h), since
    // the Qt frames it would cross do not unwind; one that does not still
    // ends in the box rather than ending the program.
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        InformaDelErrorEn(QStringLiteral("%1 (evento %2)").arg(QLatin1String(clase)).arg(int(tipo)));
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
