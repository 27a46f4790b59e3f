// The award list window's "Formato ADIF": the lines shown (the award list or
// the endorsement on screen) written as "Diploma.Adi" in the program folder.

#include "awards/nucleo/Diplomas.h"
#include "awards/lista/ExportaListaAdif.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "awards/lista/LogRpt.h"
#include "awards/lista/RegistroLista.h"
#include "platform/files/ProgramFolder.h"

namespace bv::diplomas {

void ExportaListaAdif(ListLog& v) {
    const ProgramaDiplomas& e = Diplomas();
    QList<qint64> qsos;
    RegistroLista r;
    for (const QString& linea : v.ListaLog()->Textos()) {
        LeeLineaLista(r, linea);
        qsos << r.NumeroQso.trimmed().toLongLong();
    }
    ExportacionAdif x;
    x.Carpeta = files::programFolder();
    x.BaseLibro = e.BaseLibro;
    x.BasePaises = e.BasePaises;
    x.Estacion = e.Estacion;
    x.ProcesoLog = [&v](int porcentaje) { ProgresoLog(v, porcentaje); };
    x.Eventos = [&v] { v.Eventos(); };
    ExportaListaAdif(qsos, x);
}

}  // namespace bv::diplomas
