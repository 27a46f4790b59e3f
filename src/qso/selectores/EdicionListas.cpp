#include "qso/selectores/EdicionListas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/db/Database.h"

namespace bv::qso::edicion {

namespace {

void PintaFondo(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

}  // namespace

bool FiltraCajaNombre(QLineEdit* caja, QEvent* evento) {
    switch (evento->type()) {
        case QEvent::FocusIn:
            PintaFondo(caja, QColor(0, 255, 255));
            return false;
        case QEvent::FocusOut:
            PintaFondo(caja, QColor(255, 255, 255));
            return false;
        case QEvent::KeyPress: {
            if (caja->isReadOnly()) return false;
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const QString texto = tecla->text();
            if (texto.isEmpty() || texto == texto.toUpper() || (tecla->modifiers() & Qt::ControlModifier))
                return false;
            caja->insert(texto.toUpper());
            return true;
        }
        default:
            return false;
    }
}

int FilasTabla(db::Database& libro, const QString& tabla) {
    return libro.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toInt();
}

int TamanoCampoTexto(db::Database& libro, const QString& tabla, const QString& campo, int porDefecto) {
    if (!libro.hasTable(tabla)) return porDefecto;
    const db::FieldDef* f = libro.tableDef(tabla).field(campo);
    return f && f->type == db::FieldType::Text && f->size > 0 ? f->size : porDefecto;
}

}  // namespace bv::qso::edicion
