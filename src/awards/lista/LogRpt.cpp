/*
 * Builds the print panel of the award list window and carries out its commands. The print command
 * goes to the ADIF export, the DXCC register or the generic list; the last two first write their
 * rows into the awards database and then run a report template over it. Each report ends in
 * EjecutaInforme, which hands it to the destination set in DestinoListadosLista. The handlers find
 * their controls by object name, so ConstruyeLogRpt has to run before them, and one flag keeps a
 * second print command out while one is running.
 */
#include "awards/lista/LogRpt.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>

#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "awards/lista/ListadosLista.h"
#include "awards/nucleo/OrigenLista.h"
#include "awards/nucleo/VentanaTwips.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"

namespace bv::diplomas {

namespace {

// Gives null when the LogRpt frame has no child of this name and type. The handlers use the result
// unchecked, so a name or widget class changed in ConstruyeLogRpt must be changed in each lookup
// too.
template <typename W = QWidget>
W* Control(ListLog& v, const char* nombre) {
    return v.LogRpt()->findChild<W*>(QString::fromUtf8(nombre));
}

// A report run in course: a second print command meanwhile is ignored.
bool gImprimiendo = false;

// A missing main window or a missing list counts as a list without entries.
bool TieneEntradas(QWidget* principal, const char* lista) {
    auto* l = principal ? principal->findChild<QListWidget*>(QString::fromLatin1(lista)) : nullptr;
    return l && l->count() > 0;
}

}  // namespace

QWidget* ControlLogRpt(ListLog& v, const char* nombre) {
    return Control(v, nombre);
}

void ProcesoLog(ListLog& v, const QString& texto) {
    Control<QLabel>(v, "LabelProcesoLog")->setText(texto);
}

// The bar takes whole numbers only: 33.7 shows as 33, while the property keeps 33.7. QProgressBar
// ignores a value outside its range, here 0 to 100.
void ProgresoLog(ListLog& v, double porcentaje) {
    auto* p = Control<QProgressBar>(v, "ProcesoLog");
    p->setProperty("porcentaje", porcentaje);
    p->setValue(int(porcentaje));
}

QString TituloMensajeDiploma() {
    return QStringLiteral("DIPLOMA ") + Diplomas().Diploma.Caja;
}

namespace {

void Falla(ListLog& v, const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, TituloMensajeDiploma(), &v);
}

// The template out of the report store and run over `datos`, in a window of
// the list window's size. False (said) when it cannot.
bool EjecutaInforme(ListLog& v, const QString& informe, const std::shared_ptr<db::Database>& datos,
                    const QString& titulo) {
    // The order matters: extractTemplate puts the template into the program folder, where
    // loadTemplate then reads it. Only report and database errors become a message; any other
    // exception passes to the caller.
    try {
        schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseInformes));
        const QString carpeta = files::programFolder();
        report::extractTemplate(files::resolve(QString::fromLatin1(schema::kBaseInformes)), informe, carpeta);
        report::Report listado(report::loadTemplate(files::resolveIn(carpeta, informe)), datos);
        // The window's own screen is preferred, then the primary one; without either the report
        // opens at 0,0. Only the size comes from the list window, the position being the screen's
        // top left corner.
        const QScreen* pantalla = v.screen() ? v.screen() : QGuiApplication::primaryScreen();
        const QPoint esquina = pantalla ? pantalla->geometry().topLeft() : QPoint();
        // The report is a local passed by reference, so a destination must not keep that reference
        // after it returns.
        DestinoListadosLista()(listado, titulo, QRect(esquina, v.size()));
        return true;
    } catch (const report::ReportError& error) {
        Falla(v, QStringLiteral("No se puede imprimir %1: %2").arg(informe, error.message()));
    } catch (const db::DbError& error) {
        Falla(v, QStringLiteral("No se puede imprimir %1: %2").arg(informe, error.message()));
    }
    return false;
}

void FallaBase(ListLog& v, const db::DbError& error) {
    Falla(v, QStringLiteral("No se ha podido escribir la lista en la base de datos %1:\r\n%2")
                 .arg(Diplomas().BaseDiplomas, error.message()));
}

}  // namespace

// The object names given here are what the handlers search for. The connected lambdas hold the
// window by reference, so it must outlive the panel.
void ConstruyeLogRpt(ListLog& v) {
    QGroupBox* panel = v.LogRpt();
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    auto* generico =
        Pon<QRadioButton>(panel, "FormatoGenerico", s("Formato Genérico"), Sitio(120, 636, 2052, 372));
    // The help texts run to the panel's right edge, so that they show whole.
    Pon<QLabel>(panel, "Label8",
                s("El formato genérico es apropiado para obtener ficheros en ASCII, Hoja de Cálculo, etc."),
                Sitio(3096, 720, 8760, 288));
    auto* adif = Pon<QRadioButton>(panel, "FormatoADIF", s("Formato ADIF"), Sitio(120, 1104, 2052, 372));
    Pon<QLabel>(panel, "Label2", s("Para obetener el fichero en FORMATO ADIF."),
                Sitio(3096, 1200, 8760, 288));
    // A button group is exclusive, so choosing one format clears the other. Neither is checked
    // here, and ImprimirLog treats an unchecked ADIF button as the generic or register case.
    auto* grupo = new QButtonGroup(panel);
    grupo->setObjectName(QStringLiteral("Formatos"));
    grupo->addButton(generico);
    grupo->addButton(adif);
    auto* imprimir = Pon<QPushButton>(panel, "ImprimirLog", s("Imprimir &Lista"), Sitio(90, 1710, 2595, 675));
    auto* hoja = Pon<QPushButton>(panel, "ImprimirHojaSolicitud", s("Imprimir &Hoja Solicitud"),
                                  Sitio(2940, 1710, 2595, 675));
    Pon<QLabel>(panel, "Label12", s("ORDENADOS POR"), Sitio(2928, 2496, 2595, 300))->hide();
    auto* orden = Pon<QListWidget>(panel, "OrdenadosPor", {}, Sitio(2928, 2856, 2595, 696));
    // These texts are also the sort values: ListarGenerico passes the chosen one unchanged as
    // EntradaGenerico::Orden, so rewording one here changes what the generic list receives.
    orden->addItems({s("Entidad"), s("Fecha"), s("Banda"), s("Modo"), s("Indicativo")});
    orden->hide();
    auto* salir = Pon<QPushButton>(panel, "SalirRpt", s("     &Cancelar"), Sitio(96, 3264, 2592, 648));
    Pon<QLabel>(panel, "LabelProcesoLog", s("Procesado"), Sitio(60, 4152, 2100, 336));
    auto* proceso = Pon<QProgressBar>(panel, "ProcesoLog", {}, Sitio(2196, 4152, 9768, 324));
    proceso->setRange(0, 100);
    proceso->setValue(0);

    // The signal also comes when ADIF takes the choice away, hence the test for the checked state.
    ui::Conecta(generico, &QRadioButton::toggled, panel, [&v](bool elegido) {
        if (elegido) FormatoGenericoElegido(v);
    });
    ui::Conecta(imprimir, &QPushButton::clicked, panel, [&v] { ImprimirLog(v); });
    ui::Conecta(hoja, &QPushButton::clicked, panel, [&v] { ImprimirHojaSolicitud(v); });
    ui::Conecta(salir, &QPushButton::clicked, panel, [&v] { SalirRpt(v); });
}

// Brings up the sort choice, hidden until now, and puts it back on its first row, "Entidad",
// whenever the generic format becomes chosen.
void FormatoGenericoElegido(ListLog& v) {
    Control(v, "Label12")->show();
    auto* orden = Control<QListWidget>(v, "OrdenadosPor");
    orden->show();
    orden->setCurrentRow(0);
}

void ImprimirLog(ListLog& v) {
    // The panel stays open while the list buttons work, so the list may have
    // changed (the endorsements' list, empty) since it opened.
    if (gImprimiendo || !HayListaParaImprimir(v)) return;
    gImprimiendo = true;
    // The guard clears the flag on every way out, exceptions included; a flag left set would block
    // all later printing.
    const auto fin = qScopeGuard([] { gImprimiendo = false; });
    // ADIF is tested first, so the DXCC register award is also exported as ADIF when that format
    // is checked.
    if (Control<QRadioButton>(v, "FormatoADIF")->isChecked())
        ExportaListaAdif(v);
    else if (Diplomas().Diploma.Titulo == QLatin1String(kRegistroDxcc))
        ListarRegistroDxcc(v);
    else
        ListarGenerico(v);
}

// Collects everything the writer needs from the windows first, then writes the rows and shows the
// report. A database error ends the run with a message, before any report is opened.
void ListarGenerico(ListLog& v) {
    ProgramaDiplomas& e = Diplomas();
    EntradaGenerico entrada;
    entrada.Lineas = v.ListaLog()->Textos();
    entrada.Criterio = e.Diploma.Criterio;
    QWidget* principal = v.Origen().VentanaPrincipal();
    // The values are matched by position, so they must follow the member order of ListasValidas.
    // All are bool, and a swapped pair would still compile.
    entrada.Validas = {TieneEntradas(principal, "ListaMunicipios"), TieneEntradas(principal, "ListaPaises"),
                       TieneEntradas(principal, "ListaRef"),        TieneEntradas(principal, "ListaCua"),
                       TieneEntradas(principal, "ListaDist"),       TieneEntradas(principal, "ListaProv")};
    // With no row selected, the default "Entidad" of EntradaGenerico stays.
    if (QListWidgetItem* orden = Control<QListWidget>(v, "OrdenadosPor")->currentItem())
        entrada.Orden = orden->text();
    try {
        // The work table must exist before EscribeListaGenerico rewrites it. This step takes the
        // file's path, while the rows go through the connection already open.
        CreaTablaListaGenericoTemp(files::resolve(e.BaseDiplomas));
        ProcesoLog(v, QStringLiteral("Procesando Listado"));
        v.Eventos();
        ProgresoLog(v, 0);
        // A register run leaves "Fin de proceso" as the format of this same bar, so the percentage
        // has to be set again.
        Control<QProgressBar>(v, "ProcesoLog")->setFormat(QStringLiteral("%p%"));
        EscribeListaGenerico(*e.BaseDiplomasAbierta, entrada, [&v](double p) { ProgresoLog(v, p); });
    } catch (const db::DbError& error) {
        FallaBase(v, error);
        return;
    }
    // The work's own steps need not reach the end of the bar: it is done.
    ProgresoLog(v, 100);
    ProcesoLog(v, QStringLiteral("Fin de proceso"));
    EjecutaInforme(v, QStringLiteral("LogGen.rpt"), e.BaseDiplomasAbierta,
                   QStringLiteral("Lista del diploma"));
    v.Eventos();
}

// Unlike the generic list, this one reports its end in the bar's own format and leaves
// LabelProcesoLog alone. The sorted work list it fills belongs to the window.
void ListarRegistroDxcc(ListLog& v) {
    ProgramaDiplomas& e = Diplomas();
    auto* proceso = Control<QProgressBar>(v, "ProcesoLog");
    proceso->setFormat(QStringLiteral("%p%"));
    try {
        EscribeRegistroDxcc(*e.BaseDiplomasAbierta, v.ListaLog()->Textos(), e.Diploma.Modo,
                            *v.ListaImprimir(), [&v](double p) { ProgresoLog(v, p); });
    } catch (const db::DbError& error) {
        FallaBase(v, error);
        return;
    }
    v.Eventos();
    ProgresoLog(v, 100);
    proceso->setFormat(QStringLiteral("Fin de proceso"));
    EjecutaInforme(v, QStringLiteral("RegDxcc.rpt"), e.BaseDiplomasAbierta, QStringLiteral("Registro DXCC"));
    // The bar goes back to 0 once the report call returns, but its format stays "Fin de proceso"
    // until the next run sets "%p%".
    ProgresoLog(v, 0);
    v.Eventos();
}

// Shares the flag with ImprimirLog, so neither command starts while the other is running. The
// award's short title and the endorsement mode select the sheet.
void ImprimirHojaSolicitud(ListLog& v) {
    if (gImprimiendo) return;
    gImprimiendo = true;
    const auto fin = qScopeGuard([] { gImprimiendo = false; });
    const ProgramaDiplomas& e = Diplomas();
    const QString hoja = HojaSolicitud(e.Diploma.Titulo, v.ModoEndoso);
    if (hoja.isEmpty()) {
        ui::msgBox(QStringLiteral("No hay diseñada Hoja de Solicitud para este diploma"), ui::Buttons::Ok,
                   ui::Icon::Information, TituloMensajeDiploma(), &v);
        return;
    }
    // The sheet reads the own station from the logbook.
    std::shared_ptr<db::Database> libro;
    try {
        // Opened read-only, as the sheet only reads. If the logbook cannot be opened, the message
        // names the sheet and no report is tried.
        libro = db::Database::open(files::resolve(e.BaseLibro), db::Database::Mode::ReadOnly);
    } catch (const db::DbError& error) {
        Falla(v, QStringLiteral("No se puede imprimir %1: %2").arg(hoja, error.message()));
        return;
    }
    EjecutaInforme(v, hoja, libro, QStringLiteral("Hoja de solicitud"));
}

// Only swaps the visible panels: the format, sort choice and progress stay as they were for the
// next opening, and a run in course is not stopped.
void SalirRpt(ListLog& v) {
    v.PanelEntidades()->show();
    v.PanelQsos()->show();
    v.LogRpt()->hide();
}

// The static is set to the preview at the first call and returned by reference, so an assignment
// through it holds for every later report. It must not be left empty: calling an empty
// std::function throws bad_function_call, which EjecutaInforme does not catch.
std::function<void(report::Report&, const QString&, const QRect&)>& DestinoListadosLista() {
    static std::function<void(report::Report&, const QString&, const QRect&)> destino = report::showPreview;
    return destino;
}

}  // namespace bv::diplomas
