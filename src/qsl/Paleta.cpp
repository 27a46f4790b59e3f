/*
 * Keeps the colour table and its names, and the list of font sizes. Colours and names are each
 * built on the first call and never change; they share one order, so entry n of one must describe
 * entry n of the other. The sizes sit in a global list that stays empty until CargaTamanosFuente
 * runs, and readers get a reference to that list, not a copy.
 */
#include "qsl/Paleta.h"

#include <array>

namespace bv::qsl {

namespace {

QStringList gTamanosFuente;

}  // namespace

QColor ColorPaleta(int n) {
    static const std::array<QColor, 16> paleta{
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255)};
    return n >= 0 && n < 16 ? paleta[size_t(n)] : paleta[0];
}

const QStringList& NombresPaleta() {
    static const QStringList nombres{
        QStringLiteral("Negro"),           QStringLiteral("Azul"),         QStringLiteral("Verde"),
        QStringLiteral("Aguamarina"),      QStringLiteral("Rojo"),         QStringLiteral("Fucsia"),
        QStringLiteral("Amarillo"),        QStringLiteral("Blanco"),       QStringLiteral("Gris"),
        QStringLiteral("Azul Claro"),      QStringLiteral("Verde Claro"),  QStringLiteral("Aguamarina Claro"),
        QStringLiteral("Rojo Claro"),      QStringLiteral("Fucsia Claro"), QStringLiteral("Amarillo Claro"),
        QStringLiteral("Blanco Brillante")};
    return nombres;
}

const QStringList& TamanosFuente() {
    return gTamanosFuente;
}

void CargaTamanosFuente() {
    // A size inserted in the middle would change designs already stored: position 7 is "12" now,
    // and would become "11" if that were added before it.
    gTamanosFuente = {QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("7"),
                      QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("12"),
                      QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("32"),
                      QStringLiteral("48"), QStringLiteral("64"), QStringLiteral("80")};
}

}  // namespace bv::qsl
