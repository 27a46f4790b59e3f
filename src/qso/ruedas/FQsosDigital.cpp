// What the digital macros read and lock on the nets window.

#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Database.h"
#include "qso/ruedas/FQsos.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::qso {

QString FQsos::TextoLineaMacro(radio::CajaLinea caja, int linea) const {
    ColumnaSesion columna;
    switch (caja) {
    case radio::CajaLinea::Indicativo:
        columna = ColumnaSesion::Indicativo;
        break;
    case radio::CajaLinea::RsEnviado:
        columna = ColumnaSesion::RsEnviado;
        break;
    case radio::CajaLinea::NumeroQso:
        columna = ColumnaSesion::NumeroQso;
        break;
    default:
        return {};
    }
    const QLineEdit* caja_ = Linea(columna, linea);
    return caja_ ? caja_->text() : QString();
}

bool FQsos::EntradaEnLineas() const { return Qso().ZonaEntrada == QLatin1String("LINEAQSOS"); }

QString FQsos::SituacionEstacion() const {
    for (int i = 0; i < Sel->Option3D3.size(); ++i)
        if (const QPushButton* b = Sel->Option3D3(i); b && b->isChecked()) return b->text();
    return {};
}

QString FQsos::TextoBasePortable() const { return Sel->TextBase->text(); }

QString FQsos::TextoOperadorDig() const { return OperadorDig->text(); }

QString FQsos::RutaBaseLibro() const { return contexto_.Qso.Libro->path(); }

void FQsos::BloqueaVentanaMacro() { Estadistica->setEnabled(false); }

void FQsos::PonTituloBotonDigital(int boton, const QString& titulo) {
    if (QPushButton* b = Panel().CatBoton(boton)) b->setText(titulo);
}

void FQsos::PonColorBotonDigital(int boton, int color) {
    if (QPushButton* b = Panel().CatBoton(boton)) radio::PonColorBotonCat(b, color);
}

}  // namespace bv::qso
