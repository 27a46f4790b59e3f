/*
 * Decides whether the current award can be drawn on a map and, if so, swaps the statistics window
 * for the map window. The map gets a function instead of data, so lines and lists are read from
 * the statistics window and the shared Diplomas() state when that function is called.
 */
#include "awards/MapasDiploma.h"

#include <QListWidget>
#include <QPointer>

#include "awards/DLocator.h"
#include "awards/Diplomas.h"
#include "awards/FEstadist.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas {

QStringList Entradas(QWidget* principal, const char* lista) {
    QStringList entradas;
    auto* l = principal ? principal->findChild<QListWidget*>(QString::fromLatin1(lista)) : nullptr;
    for (int i = 0; l && i < l->count(); ++i) entradas << l->item(i)->text();
    return entradas;
}

bool HayMapaDiploma(const QString& criterio, const QStringList& listaPaises) {
    if (criterio == QStringLiteral("Cuadrículas") || criterio == QLatin1String("Paises")) return true;
    if (criterio != QLatin1String("Provincias")) return false;
    // One entry outside EA is enough to refuse: "EA" with "EA8" passes, "EA" with "F" does not.
    for (const QString& p : listaPaises)
        if (!p.startsWith(QLatin1String("EA"))) return false;
    return true;
}

void VerMapas(FEstadist& estadistica) {
    const ProgramaDiplomas& d = Diplomas();
    if (!HayMapaDiploma(d.Diploma.Criterio, Entradas(estadistica.Principal(), "ListaPaises"))) {
        ui::msgBox(QStringLiteral("No hay datos de Coordenadas para este Diploma"), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("DIPLOMA ") + d.Diploma.Caja, &estadistica);
        return;
    }
    // The function may be called after the statistics window is destroyed; the guarded pointer is
    // null by then and a default entry is returned.
    QPointer<FEstadist> f(&estadistica);
    auto entrada = [f] {
        EntradaMapaDiploma e;
        if (!f) return e;
        const ProgramaDiplomas& p = Diplomas();
        e.Criterio = p.Diploma.Criterio;
        if (f->Lineas()) e.Lineas = f->Lineas()->Textos();
        e.ListaPaises = Entradas(f->Principal(), "ListaPaises");
        e.ListaProv = Entradas(f->Principal(), "ListaProv");
        e.ListaCua = Entradas(f->Principal(), "ListaCua");
        e.BasePaises = files::resolve(p.BasePaises);
        return e;
    };
    estadistica.hide();
    auto* mapa = new DLocator(entrada, &estadistica);
    // Nothing here keeps the pointer: closing the map deletes it.
    mapa->setAttribute(Qt::WA_DeleteOnClose);
    mapa->Load();
}

}  // namespace bv::diplomas
