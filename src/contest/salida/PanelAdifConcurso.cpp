/*
 * Builds the ADIF information panel as a hidden group box with a column of wrapped notes above a
 * right-aligned row of two buttons. The widgets hang from the group box and the box from `padre`,
 * so Qt deletes them with their parent and the returned struct holds plain, non-owning pointers.
 * No signal is connected here: the buttons do nothing until the caller connects them, and the
 * panel appears when the caller shows it.
 */
#include "contest/salida/PanelAdifConcurso.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/files/ProgramFolder.h"

namespace bv::concursos {

PanelAdifConcurso ConstruyePanelAdif(QWidget* padre) {
    PanelAdifConcurso p;
    p.PanelAdif = new QGroupBox(QStringLiteral("Información sobre el formato ADIF"), padre);
    p.PanelAdif->setObjectName(QStringLiteral("PanelAdif"));
    auto* filas = new QVBoxLayout(p.PanelAdif);
    // UTF-8 text for the accented letters, hence fromUtf8 in the loop. A note may hold one %1,
    // which becomes the program folder.
    static const char* const notas[] = {
        ".- El formato ADIF puede no ser apropiado para determinados concursos, en especial los concursos "
        "españoles, ya que carece de algunas definiciones de campos, como, por ejemplo, para siglas o "
        "matrículas de provincias españolas, tampoco dispone de campos para incluir controles diferentes a los "
        "numéricos, ni para especificar multiplicadores o puntos intercambiados.",
        ".- Otra carencia importante es la imposibilidad de obtener una Hoja Resumen  con la expresion de las "
        "puntuaciones y, en su caso, multiplicadores, así como para especificar la categoría en que participa "
        "el concursante, modos y potencias",
        ".- No obstante, Brivante intentara crear un fichero, en todo caso ajustado al estandar ADIF, que "
        "incluya la máxima información posible sobre los contactos intercambiados.",
        ".- El programa genera un fichero MiIndicativo.Adi en el directorio %1. Si tiene algún fichero "
        "anterior con este nombre, antes de continuar, muévalo a otro directorio si quiere conservarlo, en "
        "caso contrario será sobreescrito."};
    int i = 0;
    for (const char* nota : notas) {
        QString texto = QString::fromUtf8(nota);
        // QString::arg warns when the text has no place marker, so the notes without %1 skip it.
        if (texto.contains(QLatin1String("%1"))) texto = texto.arg(files::folderText(files::programFolder()));
        auto* l = new QLabel(texto, p.PanelAdif);
        // Names run from NotaAdif0 to NotaAdif3, in table order.
        l->setObjectName(QStringLiteral("NotaAdif%1").arg(i++));
        l->setWordWrap(true);
        filas->addWidget(l);
    }
    auto* botones = new QHBoxLayout;
    p.AceptarAdif = new QPushButton(QStringLiteral("Aceptar"), p.PanelAdif);
    p.AceptarAdif->setObjectName(QStringLiteral("AceptarAdif"));
    p.CancelarAdif = new QPushButton(QStringLiteral("Cancelar"), p.PanelAdif);
    p.CancelarAdif->setObjectName(QStringLiteral("CancelarAdif"));
    // The stretch comes first and pushes both buttons to the right edge.
    botones->addStretch();
    botones->addWidget(p.AceptarAdif);
    botones->addWidget(p.CancelarAdif);
    filas->addLayout(botones);
    p.PanelAdif->hide();
    return p;
}

}  // namespace bv::concursos
