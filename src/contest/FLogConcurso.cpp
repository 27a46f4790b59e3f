#include "contest/FLogConcurso.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "contest/Concursos.h"

namespace bv::concursos {

FLogConcurso::FLogConcurso() {
    EstadoConcursos& e = Concursos();
    IndiceInstancia = e.IndiceVentanaConcurso;
    NombreInstancia = e.NombreVentanaConcurso;
    PuntosManuales = e.PuntosManualesConcurso;
    MultiplicadorManual = e.MultManualesConcurso;
    LiteralVariableActivo = e.LiteralVariableConcurso;
    CadaCqActivo = e.MultPorZonaCqConcurso;
    CadaBandaActivo = e.ModoMultBandaConcurso;
    LocatorRecibidoActivo = e.RecibeLocatorConcurso;
    setObjectName(NombreInstancia);
    setAttribute(Qt::WA_DeleteOnClose);

    for (int i = 0; i < kCajasConcurso; ++i) {
        QLineEdit* caja = TextoConcursoActivo.create(i, this);
        caja->setVisible(false);
        const QVariant& valor = e.ValoresConcursoActivo[size_t(i)];
        caja->setText(valor.isValid() && !valor.isNull() ? valor.toString() : QString());
    }
    auto* capa = new QVBoxLayout(this);
    auto* aviso = new QLabel(QStringLiteral("La entrada de QSO's de concurso no está disponible en esta "
                                            "versión de Brivante."),
                             this);
    aviso->setObjectName(QStringLiteral("Aviso"));
    capa->addWidget(aviso);
    resize(480, 120);

    // Top 0; each slot 450 twips right of where the slot before it last was.
    const int k = IndiceInstancia;
    const int izquierda = k == 0 ? 0 : e.LeftInstancia[size_t(k - 1)] + kDesplazamientoInstancia;
    move(izquierda / kTwipsPorPixel, 0);
    e.LeftInstancia[size_t(k)] = pos().x() * kTwipsPorPixel;
    show();
}

FLogConcurso::~FLogConcurso() {
    Unload();
}

void FLogConcurso::closeEvent(QCloseEvent* evento) {
    Unload();
    evento->accept();
}

void FLogConcurso::Unload() {
    if (descargada_) return;
    descargada_ = true;
    const int k = IndiceInstancia;
    if (k < 0 || k >= kVentanasConcurso) return;
    Concursos().VentanaConcursoAbierta[size_t(k)] = false;
    Concursos().NumeroConcursoVentana[size_t(k)] = -1;
}

}  // namespace bv::concursos
