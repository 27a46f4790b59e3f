/*
 * Turns the statistics window's lines into rows of ListaEst and then runs a report over the same
 * open database. ListarEst drives the work: EscribeListaEst refills the table inside one
 * transaction, and only when that succeeds is the template extracted, loaded and handed to the
 * function held by DestinoListadoEstadistica. The two stages fail separately, since a database
 * error ends the run before the report starts, while a report error arrives after the commit.
 * Progress and messages go through the window passed in.
 */
#include "awards/estadistica/ListadoEstadistica.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"

namespace bv::diplomas {

namespace {

const QString kInforme = QStringLiteral("ListEst.rpt");
// The defined size of ListaEst.TituloDiploma.
constexpr int kTituloDiploma = 32;

}  // namespace

// The old rows are deleted in the same transaction that inserts the new ones, so a failure halfway
// brings the previous listing back. BaseDiplomasAbierta must already point to an open database, as
// it is dereferenced at once. With no lines the table ends up empty and the result is 0.
int EscribeListaEst(FEstadist& v) {
    ProgramaDiplomas& e = Diplomas();
    db::Database& base = *e.BaseDiplomasAbierta;
    const QStringList lineas = v.Lineas()->Textos();
    const int n = int(lineas.size());
    const QString entidad = e.Diploma.Criterio.toUpper();
    const QString diploma = e.Diploma.Caja.left(kTituloDiploma);
    const QString desde = e.Diploma.FechaDesde;
    const QString inserta = QStringLiteral(
        "INSERT INTO ListaEst (Pagina, Linea, TituloEntidad, TituloDiploma, Entidad, Banda, Modo, Trabajados, "
        "Confirmados, ConfirmadoPor, FechaConfirmacion, UltimoQso, FechaUltimoQso, DesdeFecha) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int filas = 0;
    base.beginTrans();
    try {
        base.executeRows(QStringLiteral("DELETE FROM ListaEst"));
        int pagina = 1, linea = 0;
        for (int k = 0; k < n; ++k) {
            pagina = k / kLineasPaginaEstadistica + 1;
            linea = k % kLineasPaginaEstadistica + 1;
            RegistroEstadistica r;
            SeparaLineaEstadistica(r, lineas[k]);
            // The values must stand in the order of the column list in `inserta`. An empty start
            // date is bound as a null, not as empty text.
            base.executeRows(inserta, {pagina, linea, entidad, diploma, r.Entidad.trimmed(), r.Banda.trimmed(),
                                       r.Modo.trimmed(), r.Trabajados.trimmed(), r.Confirmados.trimmed(),
                                       r.ConfirmadoPor.trimmed(), r.FechaConfirmacion.trimmed(),
                                       r.UltimoQso.trimmed(), r.FechaUltimoQso.trimmed(),
                                       desde.isEmpty() ? QVariant() : QVariant(desde)});
            ++filas;
            // The loop body runs only when n is at least 1, so the division is defined. With 90
            // lines, k = 44 reports 50.
            v.Progreso(int(double(k + 1) * 100.0 / n));
        }
        // The last page padded to its 45 rows, each filler one line below the last.
        if (n % kLineasPaginaEstadistica != 0) {
            for (int i = n % kLineasPaginaEstadistica; i < kLineasPaginaEstadistica; ++i) {
                base.executeRows(QStringLiteral("INSERT INTO ListaEst (Pagina, Linea) VALUES (?, ?)"),
                                 {pagina, linea + 1});
                ++filas;
            }
        }
        base.commitTrans();
    } catch (...) {
        // Every kind of exception undoes the transaction and is then passed on, so that ListarEst
        // can report a DbError to the user.
        base.rollback();
        throw;
    }
    return filas;
}

void ListarEst(FEstadist& v) {
    ProgramaDiplomas& e = Diplomas();
    v.Proceso(QStringLiteral("Procesando Listado"));
    v.Eventos();
    v.Progreso(0);
    try {
        EscribeListaEst(v);
    } catch (const db::DbError& error) {
        v.Proceso(QString());
        ui::msgBox(QStringLiteral("No se ha podido escribir la estadística en la base de datos %1:\r\n%2")
                       .arg(e.BaseDiplomas, error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
        return;
    }
    v.Eventos();
    v.Progreso(100);
    v.Proceso(QStringLiteral("Fin de proceso"));
    try {
        schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseInformes));
        const QString carpeta = files::programFolder();
        report::extractTemplate(files::resolve(QString::fromLatin1(schema::kBaseInformes)), kInforme, carpeta);
        report::Report listado(report::loadTemplate(files::resolveIn(carpeta, kInforme)), e.BaseDiplomasAbierta);
        // The preview takes the window's size but starts at the top left corner of its screen. The
        // primary screen stands in when the window has none, and the point (0, 0) when there is no
        // screen at all.
        const QScreen* pantalla = v.screen() ? v.screen() : QGuiApplication::primaryScreen();
        const QPoint esquina = pantalla ? pantalla->geometry().topLeft() : QPoint();
        DestinoListadoEstadistica()(listado, QStringLiteral("Estadísticas"), QRect(esquina, v.size()));
    } catch (const report::ReportError& error) {
        ui::msgBox(QStringLiteral("No se puede imprimir la estadística (%1): %2").arg(kInforme, error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
    }
    v.Eventos();
}

// The destination is a local static, created on first use and returned by reference, so assigning
// to the result redirects every later listing until it is assigned again.
std::function<void(report::Report&, const QString&, const QRect&)>& DestinoListadoEstadistica() {
    static std::function<void(report::Report&, const QString&, const QRect&)> destino =
        report::showPreview;
    return destino;
}

}  // namespace bv::diplomas
