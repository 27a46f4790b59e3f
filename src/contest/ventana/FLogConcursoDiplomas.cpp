// The window's side of the award activities: the combo of references still
// to receive with its caption, and the hidden province plate lists.

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>

#include "contest/ventana/DiplomasConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/ui/Manejador.h"

namespace bv::concursos {

// Everything here starts hidden, so whoever shows the combo must show its caption too. Only those
// two enter the header layout; the lists are plain children of the window, which deletes them.
void FLogConcurso::ConstruyeDiplomas(QHBoxLayout& cabecera) {
    QLabel* titulo = Label38.create(17, this);
    titulo->setText(QStringLiteral("NO Contac."));
    titulo->hide();
    cabecera.addWidget(titulo);
    VariedadesNoContactadas = new QComboBox(this);
    VariedadesNoContactadas->setObjectName(QStringLiteral("VariedadesNoContactadas"));
    VariedadesNoContactadas->setMinimumContentsLength(20);
    // The width follows the 20-character minimum, not the longest entry, so refilling the combo
    // does not shift the header.
    VariedadesNoContactadas->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    VariedadesNoContactadas->hide();
    cabecera.addWidget(VariedadesNoContactadas);
    // activated comes from the operator's choice, even of the entry already shown; filling the
    // combo from code does not run the handler.
    ui::Conecta(VariedadesNoContactadas, &QComboBox::activated, this, [this] { VariedadesNoContactadasClick(); });

    ListaMatricula = new QListWidget(this);
    ListaMatricula->setObjectName(QStringLiteral("ListaMatricula"));
    ListaMatricula->hide();
    ListaProvMatricula = new QListWidget(this);
    ListaProvMatricula->setObjectName(QStringLiteral("ListaProvMatricula"));
    ListaProvMatricula->hide();
}

void FLogConcurso::VariedadesNoContactadasClick() {
    if (IndicativoTecleado) {  // the line's callsign was taken with Enter
        // The awarding station sends the reference, any other one receives it, hence the two
        // columns.
        QLineEdit* caja =
            CajaActual(EsOtorgante(*this) ? ColumnaLinea::LiteralEnviado : ColumnaLinea::LiteralRecibido);
        if (!caja) return;
        caja->setText(VariedadesNoContactadas->currentText());
        caja->setFocus();
        return;
    }
    // Without an accepted callsign nothing is copied: the focus just returns to the callsign in
    // ALTA or MODIFICAR, otherwise to the date.
    const bool entrada =
        EstadoConcurso == QLatin1String("MODIFICAR") || EstadoConcurso == QLatin1String("ALTA");
    if (QLineEdit* caja = CajaActual(entrada ? ColumnaLinea::Indicativo : ColumnaLinea::FechaQso))
        caja->setFocus();
}

}  // namespace bv::concursos
