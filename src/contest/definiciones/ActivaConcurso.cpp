// Activation: the shown contest goes to the settings array and opens in the
// lowest free of the eight logging-window slots.

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "contest/definiciones/FConcursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/definiciones/GrabaConcurso.h"
#include "contest/definiciones/GrabaConcursoFila.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "radio/digital/EnlaceDigital.h"

namespace bv::concursos {

namespace activa_concurso {

using detalle::Marcada;
using detalle::Slot;

// Leads the operator to the modify command with the missing box marked.
void FaltaDato(FConcursos& v, const QString& texto, int caja) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::None, {}, &v);
    v.ModificarReg->setFocus();
    QPalette p = v.Text3(caja)->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    v.Text3(caja)->setPalette(p);
}

QString NombreInstancia(int k) {
    return k == 0 ? QStringLiteral("FLogConcurso") : QStringLiteral("FLogConcurso%1").arg(k);
}

}  // namespace activa_concurso

using namespace activa_concurso;

void ActivaConcurso(FConcursos& v) {
    EstadoConcursos& e = Concursos();
    ValoresConcurso& valores = e.ValoresConcursoActivo;
    for (int i = 0; i <= 80; ++i) valores[size_t(i)] = v.Text3(i)->text();
    for (int i = 126; i <= 156; ++i) valores[size_t(i)] = v.Text3(i)->text();

    if (!VerificaExclusiones(v)) {
        v.AltaReg->setFocus();
        return;
    }
    if (!v.LiteralVariable->isChecked() && Slot(valores, 37) == kSi && Slot(valores, 45).isEmpty()) {
        FaltaDato(v,
                  QStringLiteral("Falta el control a enviar. Modifique la configuración y ponga las 'Letras o "
                                 "Códigos a enviar'"),
                  45);
        return;
    }
    if (Slot(valores, 48).isEmpty()) {
        FaltaDato(v,
                  QStringLiteral("Falta el LOCATOR para el concurso. Modifique la configuración y ponga su "
                                 "LOCATOR"),
                  48);
        return;
    }
    if (Slot(valores, 49).isEmpty()) {
        FaltaDato(v,
                  QStringLiteral("Falta la CATEGORÍA en que se participa. Modifique la configuración y ponga "
                                 "su CATEGORÍA"),
                  49);
        return;
    }
    const qint32 numero = qint32(Slot(valores, 0).toLongLong());
    for (int k = 0; k < kVentanasConcurso; ++k) {
        if (e.NumeroConcursoVentana[size_t(k)] == numero) {
            ui::msgBox(QStringLiteral("El Concurso ya está activo"), ui::Buttons::Ok, ui::Icon::Critical, {}, &v);
            return;
        }
    }
    e.PuntosManualesConcurso = Marcada(v, "GestionManualPuntos");
    e.MultManualesConcurso = Marcada(v, "GestionManualMult");
    e.LiteralVariableConcurso = v.LiteralVariable->isChecked();
    e.MultPorZonaCqConcurso = Marcada(v, "CadaCq");
    e.ModoMultBandaConcurso = v.Opcion(QStringLiteral("CadaBanda"))->text();
    e.RecibeLocatorConcurso = v.Text3(40)->text();

    v.showNormal();
    v.move(0, 0);

    int libre = -1;
    for (int k = 0; k < kVentanasConcurso && libre < 0; ++k)
        if (!e.VentanaConcursoAbierta[size_t(k)]) libre = k;
    if (libre < 0) {
        ui::msgBox(QStringLiteral(" Solo pueden estar activos simultáneamente 8 concursos. Si quiere activar "
                                  "otro cierre alguno de los existentes."),
                   ui::Buttons::Ok, ui::Icon::None, {}, &v);
        return;
    }
    e.VentanaConcursoAbierta[size_t(libre)] = true;
    e.NumeroConcursoVentana[size_t(libre)] = numero;
    e.NombreConcursoAbierto[size_t(libre)] = Slot(valores, 1);
    e.IndiceVentanaConcurso = qint16(libre);
    e.NombreVentanaConcurso = NombreInstancia(libre);
    // Every slot's window owns the shared station and digital panels when it opens.
    qso::Qso().FormularioActivo = e.NombreVentanaConcurso;
    radio::EnlaceDigital().FormularioActivo = e.NombreVentanaConcurso;

    ContextoLogConcurso contexto;
    contexto.Libro = v.BaseLibro();
    contexto.Concursos = v.BaseConcursosCompartida();
    if (CompletaContextoLogConcurso()) CompletaContextoLogConcurso()(contexto);
    auto* ventana = new FLogConcurso(std::move(contexto));
    ventana->setWindowTitle(Slot(valores, 1));
}

}  // namespace bv::concursos
