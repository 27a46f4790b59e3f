#include "ConcursoPrueba.h"

#include <QVBoxLayout>

#include "radio/cat/VentanaCat.h"

namespace bv::test {

ConcursoPrueba::ConcursoPrueba(const QString& nombre, radio::TipoVentanaCat tipo)
    : NombreVentanaConcurso(nombre), tipo_(tipo) {
    auto* columna = new QVBoxLayout(this);
    PanelRadio = new radio::PanelEstacion(*this, this);
    columna->addWidget(PanelRadio);
    const QStringList bandas = {"1.8", "3.5", "7",  "10",  "14",  "18",  "21",
                                "24",  "28",  "50", "144", "432", "1296"};
    for (int i = 0; i < radio::kBotonesBandaCat; ++i) {
        QRadioButton* b = Option3D1.create(i, this);
        b->setText(bandas.value(i));
        bandas_.addButton(b, i);
        columna->addWidget(b);
    }
    const QStringList modos = {"CW", "SSB", "LSB", "USB", "FM", "AM", "RTTY", "PSK31", "FT8", "SSTV"};
    for (int i = 0; i < radio::kBotonesModoCat; ++i) {
        QRadioButton* b = Option3D2.create(i, this);
        b->setText(modos.value(i));
        modos_.addButton(b, i);
        columna->addWidget(b);
    }
    Text1_46 = new QLineEdit(this);
    Text1_46->setObjectName(QStringLiteral("Text1(46)"));
    columna->addWidget(Text1_46);
}

void ConcursoPrueba::PonTextoCaja(int caja, const QString& texto) {
    if (caja == radio::kCajaFrecuenciaQso) Text1_46->setText(texto);
}

// A few segments of 20 and 40 metres; outside them the mode shown.
QString ConcursoPrueba::ModoDelPlan(const QString& frecuencia, const QString& modo) {
    QString d = frecuencia;
    d.remove(u'.');
    bool ok = false;
    const qint64 hz = d.toLongLong(&ok);
    if (!ok) return {};
    struct Tramo {
        qint64 desde, hasta;
        const char* modo;
    };
    static const Tramo plan[] = {{14000000, 14070000, "CW"},  {14070000, 14100000, "RTTY"},
                                 {14100000, 14350000, "USB"}, {7000000, 7040000, "CW"},
                                 {7040000, 7060000, "RTTY"},  {7060000, 7200000, "LSB"}};
    for (const Tramo& t : plan)
        if (hz >= t.desde && hz < t.hasta) return QString::fromLatin1(t.modo);
    return modo;
}

}  // namespace bv::test
