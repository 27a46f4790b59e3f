/*
 * Holds the name-box behaviour, the button row and the table lookups on which both list editors
 * are built. The functions keep no state: the editors pass in their own box, button pointers and
 * database, call the filter from their eventFilter, and ask for row counts and field sizes before
 * they write or limit input.
 */
#include "qso/selectores/EdicionListas.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Database.h"
#include "platform/ui/Controles.h"

namespace bv::qso::edicion {

namespace {

void PintaFondo(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

}  // namespace

// Focus events return false so that the line edit still does its own focus work after the
// recolouring. A key is used up only when its text changes in upper case: "a" is inserted as "A"
// and returns true, while "7", "A" or a key without text goes on to the box.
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
            // insert() replaces the selected text and respects the maximum length, as normal
            // typing does.
            caja->insert(texto.toUpper());
            return true;
        }
        default:
            return false;
    }
}

QGroupBox* GrupoOpciones(QWidget* dueno, QPushButton*& nuevo, QPushButton*& modifica, QPushButton*& borra,
                         QPushButton*& grabar, QPushButton*& cancelarGrabar, QPushButton*& cancelarSalir) {
    auto* opciones = new QGroupBox(QStringLiteral("Seleccione una OPCIÓN"), dueno);
    auto* fila = new QHBoxLayout(opciones);
    auto boton = [&](const char* nombre, const QString& texto) {
        auto* b = ui::Boton(nombre, texto, opciones);
        fila->addWidget(b);
        return b;
    };
    nuevo = boton("Nuevo", QStringLiteral("&Nuevo"));
    modifica = boton("Modifica", QStringLiteral("&Modifica"));
    borra = boton("Borra", QStringLiteral("&Borra"));
    grabar = boton("Grabar", QStringLiteral("&Aceptar"));
    cancelarGrabar = boton("CancelarGrabar", QStringLiteral("&Cancelar"));
    cancelarSalir = boton("CancelarSalir", QStringLiteral("&Salir"));
    return opciones;
}

// The table name becomes part of the SQL text because a name cannot be bound as a parameter, so
// callers pass constants.
int FilasTabla(db::Database& libro, const QString& tabla) {
    return libro.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)).toInt();
}

// The default also covers a field that is not text or declares no positive size; a maximum length
// of 0 would block typing.
int TamanoCampoTexto(db::Database& libro, const QString& tabla, const QString& campo, int porDefecto) {
    if (!libro.hasTable(tabla)) return porDefecto;
    const db::FieldDef* f = libro.tableDef(tabla).field(campo);
    return f && f->type == db::FieldType::Text && f->size > 0 ? f->size : porDefecto;
}

}  // namespace bv::qso::edicion
