#include "platform/ui/Aplicacion.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>
#include <cstdlib>
#include <ctime>
#include <xcb/xcb.h>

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

// An atom of the X server; XCB_NONE when it cannot be had.
xcb_atom_t atomo(xcb_connection_t* x, const char* nombre) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(qstrlen(nombre)), nombre), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_NONE);
    std::free(r);
    return a;
}

// An X server with no window manager shows a minimised window as it is, at
// its corner over the others: nothing there keeps windows as icons. A
// window manager owns the selection WM_S0 or names itself on the root.
bool servidorXSinGestorDeVentanas() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* x = x11 ? x11->connection() : nullptr;
    if (!x) return false;
    if (const xcb_atom_t seleccion = atomo(x, "WM_S0"); seleccion != XCB_NONE) {
        xcb_get_selection_owner_reply_t* r =
            xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, seleccion), nullptr);
        const bool tieneDueno = r && r->owner != XCB_NONE;
        std::free(r);
        if (tieneDueno) return false;
    }
    const xcb_screen_t* pantalla = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_atom_t marca = atomo(x, "_NET_SUPPORTING_WM_CHECK");
    if (!pantalla || marca == XCB_NONE) return true;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        x, xcb_get_property(x, 0, pantalla->root, marca, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool nombrado = r && xcb_get_property_value_length(r) > 0;
    std::free(r);
    return !nombrado;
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
            // Minimised where nothing can keep it so: off the screen, as an icon would be.
            if (servidorXSinGestorDeVentanas()) {
                window->setWindowState(Qt::WindowMinimized);
                return;
            }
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
