#include "qso/estadistica/PanelEstadistica.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace bv::qso {

namespace {

using paises::ClaseModo;

const char* const kFilasPorDefecto[13] = {"1.8", "3.5", "7",  "10",  "14",  "18", "21",
                                          "24",  "28",  "50", "144", "432", "1.2"};

QString NombreArray(int fila, ClaseModo clase) {
    const QString sufijo = clase == ClaseModo::Cw      ? QStringLiteral("Cw")
                           : clase == ClaseModo::Datos ? QStringLiteral("Datos")
                           : fila == 2                 ? QStringLiteral("fonia")
                                                       : QStringLiteral("Fonia");
    return QStringLiteral("Banda%1").arg(fila) + sufijo;
}

QString NombreCabecera(int fila) {
    return fila <= 9 ? QStringLiteral("LabelBanda%1").arg(fila) : QStringLiteral("LabelUser%1").arg(fila - 9);
}

// Row array and element of band n in a grid.
std::pair<int, int> Posicion(int banda, int cuadro) {
    if (banda <= 14) return {banda, cuadro};
    return {14, banda - 13 + (cuadro == kCuadroPais ? 6 : 0)};
}

QColor Color(int indice) {
    switch (indice) {
        case kColorConfirmada:
            return QColor(0, 255, 0);
        case kColorEnviada:
            return QColor(0, 255, 255);
        case kColorTrabajada:
            return QColor(255, 0, 0);
        default:
            return QColor(255, 255, 255);
    }
}

}  // namespace

PanelEstadistica::PanelEstadistica(QWidget* parent, Textos textos, Bandas bandas) : QFrame(parent) {
    setObjectName(QStringLiteral("PanelEstadistica"));
    setFrameShape(QFrame::StyledPanel);
    auto* rejilla = new QGridLayout(this);
    rejilla->setSpacing(1);
    // A half is a caption column and three cells, then a spacing column.
    const int mitades = bandas == Bandas::DosMitades ? 2 : 1;
    const int porMitad = (paises::kBandasMarcas + mitades - 1) / mitades;
    const int anchoCuadro = mitades * 5;
    TituloEstadistica = new QLabel(TituloEstadisticaEstacion(), this);
    TituloEstadistica->setObjectName(QStringLiteral("TituloEstadistica"));
    TituloPais = new QLabel(TituloEstadisticaPais(), this);
    TituloPais->setObjectName(QStringLiteral("TituloPais"));
    rejilla->addWidget(TituloEstadistica, 0, 0, 1, anchoCuadro - 1);
    rejilla->addWidget(TituloPais, 0, anchoCuadro, 1, anchoCuadro - 1);
    for (int g = 0; g < 2 * mitades; ++g) {
        int c = g * 5 + 1;
        for (const char* titulo : {"Fonía", "CW", textos == Textos::Libro ? "Datos" : "DATOS"})
            rejilla->addWidget(new QLabel(QString::fromUtf8(titulo), this), 1, c++, Qt::AlignCenter);
        if (mitades > 1 && g + 1 < 2 * mitades) rejilla->setColumnMinimumWidth(g * 5 + 4, g + 1 == mitades ? 12 : 6);
    }
    for (int fila = 1; fila <= 14; ++fila) {
        auto* cab = new ui::ControlArray<QLabel>(NombreCabecera(fila));
        cabeceras_[size_t(fila - 1)] = cab;
        for (ClaseModo clase : {ClaseModo::Fonia, ClaseModo::Cw, ClaseModo::Datos}) {
            auto* a = new ui::ControlArray<QLabel>(NombreArray(fila, clase));
            casillas_.insert(a->name(), a);
        }
    }
    // Bands 1 to 20 of both grids, each with its row caption.
    for (int banda = 1; banda <= paises::kBandasMarcas; ++banda) {
        for (int cuadro : {kCuadroEstacion, kCuadroPais}) {
            const auto [fila, elemento] = Posicion(banda, cuadro);
            const int r = (banda - 1) % porMitad + 2;
            const int c0 = cuadro * anchoCuadro + (banda - 1) / porMitad * 5;
            QLabel* cab = cabeceras_[size_t(fila - 1)]->create(elemento, this);
            cab->setText(banda <= 13 ? QString::fromLatin1(kFilasPorDefecto[banda - 1]) : QString());
            rejilla->addWidget(cab, r, c0);
            int c = c0 + 1;
            for (ClaseModo clase : {ClaseModo::Fonia, ClaseModo::Cw, ClaseModo::Datos}) {
                QLabel* l = casillas_.value(NombreArray(fila, clase))->create(elemento, this);
                l->setAlignment(Qt::AlignCenter);
                l->setMinimumWidth(22);
                l->setAutoFillBackground(true);
                l->setFrameShape(QFrame::Box);
                l->setProperty("ColorPaleta", kColorVacia);
                QPalette p = l->palette();
                p.setColor(QPalette::Window, Color(kColorVacia));
                l->setPalette(p);
                rejilla->addWidget(l, r, c++);
            }
        }
    }
    if (textos == Textos::Estaciones) return;
    const bool libro = textos == Textos::Libro;
    const QString trabajada = libro ? QStringLiteral("T =Trabajada") : QStringLiteral("T = Trabajada");
    const QString confirmada = libro ? QStringLiteral("C = Confirmada") : QStringLiteral("C =Confirmada");
    // Under the station grid, between the grids, under the country grid.
    // Under the grids; in two halves, beside the titles.
    auto* t = new QLabel(trabajada, this);
    auto* c = new QLabel(confirmada, this);
    auto* e = new QLabel(QStringLiteral("E = QSL Enviada"), this);
    if (mitades == 1) {
        rejilla->addWidget(t, 22, 0, 1, 3);
        rejilla->addWidget(c, 22, 3, 1, 3);
        rejilla->addWidget(e, 22, 6, 1, 3);
    } else {
        rejilla->removeWidget(TituloEstadistica);
        rejilla->removeWidget(TituloPais);
        rejilla->addWidget(TituloEstadistica, 0, 0, 1, 4);
        rejilla->addWidget(t, 0, 5, 1, 4);
        rejilla->addWidget(TituloPais, 0, anchoCuadro, 1, 4);
        auto* ce = new QHBoxLayout;
        ce->addWidget(c);
        ce->addWidget(e);
        rejilla->addLayout(ce, 0, anchoCuadro + 5, 1, 4);
    }
}

PanelEstadistica::~PanelEstadistica() {
    qDeleteAll(casillas_);
    qDeleteAll(cabeceras_);
}

ui::ControlArray<QLabel>* PanelEstadistica::Casillas(const QString& nombre) const {
    return casillas_.value(nombre, nullptr);
}

QLabel* PanelEstadistica::Casilla(int banda, ClaseModo clase, int cuadro) const {
    if (banda < 1 || banda > paises::kBandasMarcas) return nullptr;
    const auto [fila, elemento] = Posicion(banda, cuadro);
    auto* a = Casillas(NombreArray(fila, clase));
    return a ? (*a)(elemento) : nullptr;
}

int PanelEstadistica::ColorDe(const QLabel* casilla) {
    return casilla ? casilla->property("ColorPaleta").toInt() : -1;
}

void PanelEstadistica::PonCabeceras(const std::array<QString, 20>& etiquetas) {
    for (int banda = 1; banda <= paises::kBandasMarcas; ++banda) {
        if (etiquetas[size_t(banda - 1)].isEmpty()) continue;
        for (int cuadro : {kCuadroEstacion, kCuadroPais}) {
            const auto [fila, elemento] = Posicion(banda, cuadro);
            if (QLabel* l = (*cabeceras_[size_t(fila - 1)])(elemento)) l->setText(etiquetas[size_t(banda - 1)]);
        }
    }
}

QString PanelEstadistica::TextoCasilla(int banda, ClaseModo clase, int cuadro) const {
    const QLabel* l = Casilla(banda, clase, cuadro);
    return l ? l->text() : QString();
}

void PanelEstadistica::PonCasilla(int banda, ClaseModo clase, int cuadro, const QString& texto, int color) {
    QLabel* l = Casilla(banda, clase, cuadro);
    if (!l) return;
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Color(color));
    l->setPalette(p);
    l->setProperty("ColorPaleta", color);
    l->setText(texto);
}

void PanelEstadistica::PonTituloEstadistica(const QString& titulo) {
    TituloEstadistica->setText(titulo);
}

void PanelEstadistica::PonTituloPais(const QString& titulo) {
    TituloPais->setText(titulo);
}

}  // namespace bv::qso
