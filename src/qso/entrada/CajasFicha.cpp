/*
 * Reads and writes the station card, its QSL mark and the country panel straight on the widgets,
 * which are the only store of these values. The station boxes are found by index and a missing one
 * reads as empty; the other widgets are used unchecked, so the window must have created them
 * before the first call.
 */
#include "qso/entrada/CajasFicha.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>

namespace bv::qso {

CajasFicha::~CajasFicha() = default;

QString CajasFicha::TextoEstacion(int caja) const {
    const QLineEdit* c = Text2(caja);
    return c ? c->text() : QString();
}

void CajasFicha::PonTextoEstacion(int caja, const QString& texto) {
    if (QLineEdit* c = Text2(caja)) c->setText(texto);
}

bool CajasFicha::NoEnviaQslActivacion() const {
    return MarcaNoEnviaQsl->isChecked();
}

void CajasFicha::PonNoEnviaQslActivacion(bool marcado) {
    MarcaNoEnviaQsl->setChecked(marcado);
}

// The enum value is the array index, so the boxes here must stay in the order of CajaPanel's
// values.
QLineEdit* CajasFicha::CajaDelPanel(paises::CajaPanel caja) const {
    QLineEdit* const cajas[] = {Prefijo, Pais,    Area,     Continente,    Waz,
                                Itu,     Latitud, Longitud, DistanciaPais, RumboPais};
    return cajas[int(caja)];
}

QString CajasFicha::TextoPanel(paises::CajaPanel caja) const {
    return CajaDelPanel(caja)->text();
}

void CajasFicha::PonTextoPanel(paises::CajaPanel caja, const QString& texto) {
    CajaDelPanel(caja)->setText(texto);
}

void CajasFicha::PonAreaEnRojo(bool rojo) {
    QPalette p = Area->palette();
    p.setColor(QPalette::Text, rojo ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Text));
    Area->setPalette(p);
}

void CajasFicha::LimpiaDistanciaEstacion() {
    KmDistancia->setText(QStringLiteral("0"));
    Rumbo->clear();
}

}  // namespace bv::qso
