// The printed contest log and its summary sheet, through our report
// templates kept in the report-template database.

#include "contest/ventana/ListadosImpresos.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "comun/Ajustes.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/salida/ListadosConcurso.h"
#include "contest/salida/Trazas.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"

namespace bv::concursos {

namespace listados_impresos {

// The first two go to the destination as the title of the printed run; the third heads the message
// of CompruebaFormularioListas when the template is missing.
const QString kTituloListado = QStringLiteral("LOG CONCURSO");
const QString kTituloResumen = QStringLiteral("HOJA RESUMEN");
const QString kTituloError = QStringLiteral("ERROR EN FORMULARIO PARA LAS LISTAS");

// What a window keeps between its listing and its summary sheet: the
// report file, the category of the last run and the report window's place.
class EstadoListados : public QObject {
public:
    // The window is the Qt parent, so this state is freed with it and no one else may delete it.
    // The object name set here is the one Estado searches for; the two must stay equal.
    explicit EstadoListados(QObject* padre) : QObject(padre) {
        setObjectName(QStringLiteral("ListadosImpresos"));
    }
    QString Informe;
    QString Categoria;
    QRect Geometria;
};

// One state per window, created at the first request and found again later. The class declares no
// Q_OBJECT, so the name alone picks it out and no other direct child of the window may carry it.
EstadoListados& Estado(FLogConcurso& v) {
    auto* e = v.findChild<EstadoListados*>(QStringLiteral("ListadosImpresos"), Qt::FindDirectChildrenOnly);
    return e ? *e : *new EstadoListados(&v);
}

// Searches the whole tree below the window by object name and answers null when there is no
// control of that name and type.
template <typename W>
W* Control(FLogConcurso& v, const char* nombre) {
    return v.findChild<W*>(QString::fromLatin1(nombre));
}

// The install step comes before the path is resolved. Imprime and CompruebaFormularioListas both
// get the path here, so the check and the extraction look at the same database.
QString BaseInformes() {
    schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseInformes));
    return files::resolve(QString::fromLatin1(schema::kBaseInformes));
}

// The template written out of the store and run to its destination; a
// summary sheet claims the score the window shows.
void Imprime(FLogConcurso& v, const QString& informe, const QString& titulo, const QRect& geometria,
             bool conPuntuacion = false) {
    // The template is first written to the program folder under its own name and then loaded from
    // there, so the extraction must come before the load. The report reads its data from the
    // window's open logbook.
    const QString carpeta = files::programFolder();
    report::extractTemplate(BaseInformes(), informe, carpeta);
    report::Report listado(report::loadTemplate(files::resolveIn(carpeta, informe)), v.BaseLibroAbierta());
    bool numero = false;
    // The conversion reports through `numero`: "12345" is claimed as the score, while an empty
    // label or "12.345" fails as a whole number and leaves the report's score unset.
    const qint64 puntuacion = v.LTotalPuntos->text().trimmed().toLongLong(&numero);
    if (conPuntuacion && numero) listado.setScore(puntuacion);
    DestinoListadosConcurso()(listado, titulo, geometria);
}

void Error(FLogConcurso& v, const QString& texto) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
}

}  // namespace listados_impresos

using namespace listados_impresos;

// The function is a static built at the first call and handed out by reference, so an assignment
// through it holds for the later prints of the whole program. Imprime calls it unchecked: it must
// not be left empty.
std::function<void(report::Report&, const QString&, const QRect&)>& DestinoListadosConcurso() {
    static std::function<void(report::Report&, const QString&, const QRect&)> destino =
        report::showPreview;
    return destino;
}

// The contest name counts only for "MAF", and the two flags only for "HF".
QString InformeListadoConcurso(const QString& categoria, const QString& concurso, bool numerales, bool letras) {
    if (categoria == QLatin1String("MAF"))
        return concurso == QLatin1String("COMARCAS CATALANAS") ? QStringLiteral("LogMaf2.rpt")
                                                              : QStringLiteral("LogMaf.rpt");
    if (categoria == QLatin1String("MAF1")) return QStringLiteral("LogMaf1.rpt");
    if (categoria == QLatin1String("HF")) {
        // A template of its own exists only when exactly one flag is set: numerals alone give
        // Loghf2.rpt, letters alone Loghf3.rpt. Both together, or neither, give Loghf1.rpt.
        if (numerales && !letras) return QStringLiteral("Loghf2.rpt");
        if (letras && !numerales) return QStringLiteral("Loghf3.rpt");
        return QStringLiteral("Loghf1.rpt");
    }
    return {};
}

// The per-band flag matters only for "HF". "MAF1" takes ResumHf.rpt whatever the flag, the same
// sheet as "HF" with the score per band.
QString InformeResumenConcurso(const QString& categoria, bool puntuacionPorBanda) {
    if (categoria == QLatin1String("MAF")) return QStringLiteral("ResumMaf.rpt");
    if (categoria == QLatin1String("MAF1")) return QStringLiteral("ResumHf.rpt");
    if (categoria == QLatin1String("HF"))
        return puntuacionPorBanda ? QStringLiteral("ResumHf.rpt") : QStringLiteral("Resumhfm.rpt");
    return {};
}

bool CompruebaFormularioListas(FLogConcurso& v, const QString& informe) {
    // The store names its templates without the extension: "Loghf1.rpt" has 10 characters and the
    // first 6 give "Loghf1". The caller must pass a name ending in a four-character extension.
    const QString nombre = informe.left(informe.size() - 4);
    bool hay = false;
    try {
        auto base = db::Database::open(BaseInformes(), db::Database::Mode::ReadOnly);
        hay = base->scalar(QStringLiteral("SELECT COUNT(*) FROM Report WHERE Report = ?"), {nombre}).toInt() > 0;
    } catch (const db::DbError& e) {
        // A store that cannot be read holds no template either.
        qCWarning(bvConcursos) << "AdmRpt:" << e.message();
    }
    if (hay) return true;
    QString texto;
    // This contest has a listing template of its own (LogMaf2.rpt), so its message tells where a
    // newer database is downloaded, with the server taken from the settings. Other contests are
    // told only which template is missing.
    if (v.NombreConcurso() == QLatin1String("COMARCAS CATALANAS")) {
        const QString servidor = comun::Ajuste(QString::fromLatin1(comun::AjusteServidorBasesBv40), QString());
        texto = QStringLiteral("Se requiere una versión más reciente de la base AdmRpt.MDB. \r\n\r\n"
                               "La versión más reciente se puede descargar desde:\r\n\r\n") +
                servidor + QStringLiteral("/BasesBv40.htm\r\n\r\nUna vez descargada hay que copiarla a la carpeta ") +
                files::folderText(files::programFolder()) + QStringLiteral(".\r\n\r\n");
    } else {
        texto = QStringLiteral("No se puede imprimir el listado del concurso: la base AdmRpt.MDB no tiene el "
                               "formulario %1.")
                    .arg(informe);
    }
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, kTituloError, &v);
    return false;
}

// Works in two stages: the tables are filled under the wait cursor and set `listo`, then the
// report is chosen and run with the normal cursor. The first four controls must exist in the
// window; only the per-band box may be missing, which counts as unchecked.
void ImprimeListadosConcurso(FLogConcurso& v, SalidaConcurso& s) {
    EstadoListados& e = Estado(v);
    auto* total = Control<QLineEdit>(v, "TotalPaginas");
    auto* etiqueta = Control<QLabel>(v, "LabelPaginas");
    auto* proceso = Control<QGroupBox>(v, "FrameProceso");
    auto* barra = Control<QProgressBar>(v, "PanelListados");
    auto* porBanda = Control<QCheckBox>(v, "ListasPorBanda(0)");

    // The report window over the contest window's size.
    e.Geometria = QRect(0, 0, v.width(), v.height());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool listo = false;
    try {
        // A missing logbook is thrown as a database error so that it takes the same path as a
        // failed query: cursor restored, operator told, buttons set at the end.
        if (!s.Libro) throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("no hay libro abierto"));
        VaciaListadosResumen(*s.Libro);
        s.TotalPaginas = 0;
        // Slots 9 to 22 are the switches of 14 bands: slot 9 stands for band title 0 and slot 22
        // for title 13. A slot that does not hold "SI" is skipped.
        for (int slot = 9; slot <= 22; ++slot)
            if (s.Ajuste(slot) == QLatin1String("SI")) RellenaListadosResumen(s, v.TituloBanda(slot - 9), true, true);
        // Without the per-band listing the pages counted in the band passes are dropped and the
        // listing is filled again in a single pass, so the total covers that pass alone.
        if (!porBanda || !porBanda->isChecked()) {
            s.TotalPaginas = 0;
            VaciaListados(*s.Libro);
            RellenaListadosResumen(s, QStringLiteral("1"), false, false);
        }
        // Kept for ListarHojaClick, which chooses the summary sheet by the category of this run.
        e.Categoria = s.CategoriaListado;
        total->setText(QString::number(s.TotalPaginas));
        // With no pages `listo` stays false and nothing is printed. Otherwise the total is written
        // to every row of Listados, and this must precede the report, which reads the logbook.
        if (s.TotalPaginas > 0) {
            total->show();
            etiqueta->show();
            proceso->setTitle(QStringLiteral("PROCESANDO LINEAS DEL LISTADO"));
            QCoreApplication::processEvents();
            s.Libro->execute(QStringLiteral("UPDATE Listados SET TotalPaginas = ?"), {s.TotalPaginas});
            barra->setValue(100);
            listo = true;
        }
    } catch (const db::DbError& error) {
        qCWarning(bvConcursos) << "Listado:" << error.message();
        // The clean-up may fail too; that second error is dropped so that the message below tells
        // of the first.
        try {
            if (s.Libro) VaciaListadosResumen(*s.Libro);
        } catch (const db::DbError&) {
        }
        // Override cursors stack in Qt. This one is taken off while the message is open and put
        // back afterwards, so that the restore after the block finds one to remove on both paths.
        QApplication::restoreOverrideCursor();
        Error(v, QStringLiteral("No se ha podido preparar el listado del concurso: ") + error.message());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();

    if (listo) {
        // Either slot of a pair is enough: 35 or 39 for numerals, 37 or 41 for letters.
        const QString informe = InformeListadoConcurso(
            e.Categoria, v.NombreConcurso(), v.SlotSi(35) || v.SlotSi(39), v.SlotSi(37) || v.SlotSi(41));
        // A category without a template keeps the one last used in this window; if there is none
        // yet, nothing is printed.
        if (!informe.isEmpty()) e.Informe = informe;
        if (!e.Informe.isEmpty() && CompruebaFormularioListas(v, e.Informe)) {
            try {
                Imprime(v, e.Informe, kTituloListado, e.Geometria);
            } catch (const report::ReportError& error) {
                Error(v, error.message());
            } catch (const db::DbError& error) {
                Error(v, error.message());
            }
        }
    }

    // Reached whatever the outcome, even after an error or with zero pages: the window moves on to
    // the summary sheet. ListarHojaClick turns the two buttons back.
    v.Listar->setEnabled(false);
    v.ListarHoja->setEnabled(true);
    v.TipoDeHoja->show();
    v.TipoViaEnvioQSL->hide();
    v.Volver->setEnabled(true);
}

// Prints the summary sheet for the category left by the last listing. Line navigation and the
// buttons are off while the report runs, and both report and database errors are caught so that
// they come back on.
void FLogConcurso::ListarHojaClick() {
    EstadoListados& e = Estado(*this);
    NavegacionLineas = false;
    DeshabilitaBotonesConcurso();
    Formato(0)->setChecked(true);
    TipoDeHoja->hide();
    TipoViaEnvioQSL->show();
    auto* puntuacion = TipoDeHoja->findChild<QCheckBox*>(QStringLiteral("PuntuacionPorBanda"));
    const QString informe = InformeResumenConcurso(e.Categoria, puntuacion && puntuacion->isChecked());
    if (!informe.isEmpty()) e.Informe = informe;
    if (auto* proceso = Control<QGroupBox>(*this, "FrameProceso")) proceso->hide();
    PanelDxcc->show();
    // Unlike the listing, an empty choice prints nothing here, even if an earlier template is
    // kept. That is the case before the first listing, when the category is still empty.
    if (!informe.isEmpty()) {
        try {
            Imprime(*this, e.Informe, kTituloResumen, e.Geometria, true);
        } catch (const report::ReportError& error) {
            Error(*this, error.message());
        } catch (const db::DbError& error) {
            Error(*this, error.message());
        }
    }
    // The general enabling goes first so that the settings of Listar, ListarHoja and Volver below
    // have the last word.
    HabilitaBotonesConcurso();
    Listar->setEnabled(true);
    ListarHoja->setEnabled(false);
    NavegacionLineas = true;
    Volver->setEnabled(true);
    EstadoConcurso = QStringLiteral("LISTAR");
}

}  // namespace bv::concursos
