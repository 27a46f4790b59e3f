/*
 * Puts Qt's wait cursor on the override stack and takes it off again.
 */
#include "platform/ui/CursorEspera.h"

#include <QGuiApplication>

namespace bv::ui {

CursorEspera::CursorEspera() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace bv::ui
