// What the digital macros read and lock on the logbook window.

#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Database.h"
#include "qso/libro/FLibroG.h"

namespace bv::qso {

// Returns the caption of the first checked button, skipping null entries, or an empty string when
// none is checked.
QString FLibroG::SituacionEstacion() const {
    for (int i = 0; i < Sel->Option3D3.size(); ++i)
        if (const QPushButton* b = Sel->Option3D3(i); b && b->isChecked()) return b->text();
    return {};
}

QString FLibroG::TextoBasePortable() const { return Sel->TextBase->text(); }

QString FLibroG::TextoOperadorDig() const { return OperadorDig->text(); }

// The logbook must be open, since the pointer is used unchecked.
QString FLibroG::RutaBaseLibro() const { return libro_.Grabacion.Libro->path(); }

void FLibroG::BloqueaVentanaMacro() { Estadistica->setEnabled(false); }

// A number for which CatBoton gives no button is ignored, as in PonColorBotonDigital.
void FLibroG::PonTituloBotonDigital(int boton, const QString& titulo) {
    if (QPushButton* b = Panel().CatBoton(boton)) b->setText(titulo);
}

void FLibroG::PonColorBotonDigital(int boton, int color) {
    if (QPushButton* b = Panel().CatBoton(boton)) radio::PonColorBotonCat(b, color);
}

}  // namespace bv::qso
