// The window's rescoring of its edition (ActMult, F9): the progress frame,
// the pass and the lines rebuilt on the last page.

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QShortcut>

#include "contest/ventana/FLogConcurso.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/puntuacion/RecalculoConcurso.h"
#include "platform/db/Database.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/Corresponsal.h"

namespace bv::concursos {

// The window's scoring context and index (FLogConcursoPuntuacion.cpp).
namespace flogconcurso_puntuacion {
// Declared by hand and not through a header, so a change of signature in the scoring file has to
// be repeated here or the link fails.
IndiceEdicion& Indice(FLogConcurso& v);
ContextoPuntuacion ContextoDe(FLogConcurso& v);
}  // namespace flogconcurso_puntuacion

namespace flogconcurso_recalculo {

QProgressBar* PanelProcesoMult(FLogConcurso& v) {
    // Found by the name ConstruyeRecalculo gives the bar, so that must have run before.
    return v.ProcesoMult->findChild<QProgressBar*>(QStringLiteral("PanelProcesoMult"));
}

void Repinta() {
    // Lets painting and timers through but holds back keys and clicks, so no second F9 can start a
    // pass inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace flogconcurso_recalculo

using namespace flogconcurso_recalculo;

void FLogConcurso::ConstruyeRecalculo() {
    auto* capa = new QHBoxLayout(ProcesoMult);
    capa->setContentsMargins(4, 2, 4, 2);
    auto* panel = new QProgressBar(ProcesoMult);
    panel->setObjectName(QStringLiteral("PanelProcesoMult"));
    panel->setRange(0, 100);
    panel->setFormat(QStringLiteral("%p %"));
    capa->addWidget(panel);

    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    f9->setContext(Qt::WindowShortcut);
    ui::Conecta(f9, &QShortcut::activated, this, [this] {
        // F9 goes through the button, so disabling ActMult silences the key as well.
        if (ActMult->isEnabled()) ActMult->click();
    });
}

// The keyer panel and the buttons are blocked for the whole pass. Each way out has to enable both
// again, the early return for an empty edition included.
void FLogConcurso::ActMultClick() {
    HabilitaPanelCw(false);
    DeshabilitaBotonesConcurso();
    if (DatosQsos->isVisible()) {
        Libro->setText(QStringLiteral("F7 Líneas QSO"));
        DatosQsos->hide();
        FrameLista->show();
    }

    ContextoPuntuacion contexto = flogconcurso_puntuacion::ContextoDe(*this);
    // The out-of-hours box belongs to the line being entered, not to the pass.
    contexto.AvisoCritico = {};
    IndiceEdicion& indice = flogconcurso_puntuacion::Indice(*this);
    // The context is moved away here, so any change to it must come before this line.
    PuntuacionConcurso p(std::move(contexto), indice);
    db::Database& libro = *BaseLibroAbierta();

    QString error;
    qint64 hay = 0;
    try {
        hay = libro
                  .scalar(
                      QStringLiteral("SELECT count(*) FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?"),
                      {Slot(1), Slot(2)})
                  .toLongLong();
    } catch (const db::DbError& e) {
        // Kept and not shown yet: the pass is skipped, but the lines are reloaded and the controls
        // released before the message appears.
        error = e.message();
    }
    if (hay == 0 && error.isEmpty()) {
        HabilitaBotonesConcurso();
        HabilitaPanelCw(true);
        return;
    }

    QProgressBar* panel = PanelProcesoMult(*this);
    if (error.isEmpty()) {
        panel->setValue(0);
        ProcesoMult->show();
        TipoViaEnvioQSL->hide();
        Repinta();
        // Counts up again from zero with the pass; the scoring context reads this same field.
        TotalQsosConcurso = 0;
        try {
            RecalculaEdicion(
                p, indice, libro, BaseConcursosAbierta().get(),
                [this, panel](qint64 hechos, qint64 total) {
                    TotalQsosConcurso = qint32(hechos);
                    // Multiplied before dividing, since these are integers: 50 of 200 gives 5000 /
                    // 200 = 25, while 50 / 200 first would give 0. The bar is touched only when
                    // the whole percentage changes.
                    const int porcentaje = int(hechos * 100 / total);
                    if (panel->value() != porcentaje) panel->setValue(porcentaje);
                },
                SentenciaSqlVentana());
        } catch (const db::DbError& e) {
            error = e.message();
        }
    }

    // The lines on the last page, the last QSO's line active, its station
    // on the card: after a failed pass as they were before it.
    try {
        CargaLineasQsoConcurso();
        qso::MuestraDatosEstacion(*this);
    } catch (const db::DbError& e) {
        // The first error wins: a failed reload must not hide why the pass failed.
        if (error.isEmpty()) error = e.message();
    }

    ProcesoMult->hide();
    TipoViaEnvioQSL->show();
    HabilitaBotonesConcurso();
    Repinta();
    HabilitaPanelCw(true);
    if (!error.isEmpty()) {
        ui::msgBox(
            QStringLiteral("No se ha podido recalcular el concurso; los QSO quedan como estaban.\r\n%1")
                .arg(error),
            ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    } else {
        // Totals are worked out again only after a pass without errors.
        CalculaTotalesConcurso();
    }
    if (QLineEdit* fecha = CajaActual(ColumnaLinea::FechaQso)) fecha->setFocus();
}

}  // namespace bv::concursos
