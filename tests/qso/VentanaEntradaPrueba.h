#pragma once

// A small QSO window over the shared widgets: the entry boxes, the card, the
// country panel and the list of FormularioEntrada, the standard band and
// mode captions, and a record of what the later subsystems' hooks were asked.

#include <QStringList>

#include "qso/entrada/FormularioEntrada.h"

namespace bv::test {

class VentanaEntradaPrueba : public qso::FormularioEntrada {
public:
    explicit VentanaEntradaPrueba(
        const QString& nombre = QStringLiteral("FQsos"), int filas = 8,
        const QVector<qso::CeldaLista>& celdas = qso::FormularioEntrada::CeldasLibro())
        : qso::FormularioEntrada(nombre, filas, celdas) {}

    QString TituloBanda(int boton) const override {
        static const QStringList bandas = {"1.8", "3.5", "7",  "10",  "14",  "18",  "21",
                                           "24",  "28",  "50", "144", "432", "1296"};
        return boton < bandas.size() ? bandas[boton] : QString();
    }
    QString TituloModo(int boton) const override {
        static const QStringList modos = {"CW", "SSB",  "LSB",   "USB", "FM",
                                          "AM", "RTTY", "PSK31", "FT8", "SSTV"};
        return boton < modos.size() ? modos[boton] : QString();
    }
    void MuestraEstadistica(const QString& indicativo) override { estadisticas << indicativo; }
    void CalculaDistanciaCorresponsal(const QString& barra) override { distancias << barra; }
    void MuestraDistanciaRumbo(const QString& locator, const QString& barra) override {
        rumbos << locator + QLatin1Char('|') + barra;
    }

    QStringList estadisticas;
    QStringList distancias;
    QStringList rumbos;
};

}  // namespace bv::test
