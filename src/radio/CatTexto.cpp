#include "radio/CatTexto.h"

#include <QLineEdit>

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "radio/Conversiones.h"
#include "radio/EstadoCat.h"
#include "radio/Internos.h"

namespace bv::radio::texto {

using namespace interno;

std::optional<FilaComando> FilaDe(const QString& cmd) {
    try {
        return LeeComandoCat(Cat().IdEquipoCat, cmd);
    } catch (const db::DbError&) {
        // An unreadable table knows no command either.
        return std::nullopt;
    }
}

bool EsRechazo(const QString& mensaje, const FilaComando& fila) {
    for (const QString* ng : {&fila.CmdRxNG1, &fila.CmdRxNG2, &fila.CmdRxNG3})
        if (!ng->isEmpty() && CoincideRespuesta(mensaje, *ng)) return true;
    return false;
}

void CambiaVfoAlEnviar(VentanaCat& v, const QString& cmd) {
    const GlobalesCat& c = Cat();
    const bool a = cmd == QStringLiteral("SEL_VFOA");
    if (Display(v, 7) == (a ? kVfoB : kVfoA)) {
        PonDisplay(v, 0, c.FrecuenciaOtroVfoGuardadaCat);
        PonDisplay(v, 6, c.FrecuenciaOtroVfoGuardadaCat);
        PonDisplay(v, 1, c.FrecuenciaGuardadaCat);
    }
    PonDisplay(v, 7, a ? kVfoA : kVfoB);
    PonDisplay(v, 11, a ? kVfoA : kVfoB);
}

void RestauraVfo(VentanaCat& v) {
    const GlobalesCat& c = Cat();
    PonDisplay(v, 7, c.EtiquetaVfoGuardadaCat);
    PonDisplay(v, 11, c.EtiquetaVfoGuardadaCat);
    PonDisplay(v, 0, c.FrecuenciaGuardadaCat);
    PonDisplay(v, 6, c.FrecuenciaGuardadaCat);
    PonDisplay(v, 1, c.FrecuenciaOtroVfoGuardadaCat);
    ui::beep();
}

void RestauraModo(VentanaCat& v, bool pita) {
    PonDisplay(v, 2, Cat().ModoGuardadoCat);
    PonDisplay(v, 10, Cat().ModoGuardadoCat);
    if (pita) ui::beep();
}

QString ModoDeCodigo(const QString& codigo) {
    const GlobalesCat& c = Cat();
    for (int i = 0; i < kModosCat; ++i)
        if (c.CodigosModoCat[i] == codigo) return c.ModosEquipoCat[i];
    return {};
}

void SigueVfoDelEquipo(VentanaCat& v, bool a) {
    const QString etiqueta = Display(v, 7);
    const QString nueva = a ? kVfoA : kVfoB;
    if (etiqueta == nueva) return;
    // Only a change between the two moves the other VFO's frequency.
    if (etiqueta == (a ? kVfoB : kVfoA)) PonDisplay(v, 1, Display(v, 0));
    PonDisplay(v, 7, nueva);
    PonDisplay(v, 11, nueva);
}

QString EscribeFrecuencia(const QString& plantilla, qsizetype p, qsizetype longitud,
                          const QString& frecuencia) {
    QString digitos = frecuencia;
    digitos.remove(u'.');
    if (p < 0 || p + longitud > plantilla.size() || !SoloDigitos(digitos) || digitos.size() > longitud)
        return {};
    QString texto = plantilla;
    texto.replace(p, longitud, digitos.rightJustified(longitud, u'0'));
    return texto;
}

}  // namespace bv::radio::texto
