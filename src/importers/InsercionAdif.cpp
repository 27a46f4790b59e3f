/*
 * Runs the last step of an import and turns a database error into an error box and a false result.
 * Its four public functions wrap `InsertaFilasImportadas` or `AcreditaFilasImportadas`, handing
 * them callbacks that move the window's bar and, for inserts, change its caption. The two that
 * take the session release its recordsets before writing; the other two receive what they need
 * from the caller. Only `DbError` is caught, so other exceptions pass through.
 */
#include "importers/InsercionAdif.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "importers/ImportacionAdif.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

// The window's progress panel, repainted at most every 50 ms and at the end,
// with the window's events served then.
class Panel {
public:
    explicit Panel(QWidget* ventana)
        : barra_(ventana ? ventana->findChild<QProgressBar*>(QStringLiteral("PanelCuentas")) : nullptr) {}

    // The function returned holds `this`, so the panel must outlive the import call it is passed
    // to.
    AvanceImportacion Avance() {
        return [this](double porcentaje) {
            if (!barra_) return;
            const int valor = int(porcentaje);
            // Percentages are cut to whole numbers: 41.2 and then 41.9 both give 41, and the
            // second stops here. A lower value passes, as when the insert starts another try.
            if (valor == barra_->value()) return;
            barra_->setValue(valor);
            // The clock is invalid until the first repaint, so the first change is painted without
            // waiting.
            if (valor < 100 && reloj_.isValid() && reloj_.elapsed() < 50) return;
            reloj_.start();
            barra_->repaint();
            QCoreApplication::processEvents();
        };
    }

private:
    QProgressBar* barra_;
    QElapsedTimer reloj_;
};

void Rotulo(QWidget* ventana, const QString& texto) {
    if (!ventana) return;
    if (auto* l = ventana->findChild<QLabel*>(QStringLiteral("Label4"))) {
        l->setText(texto);
        // Painted at once, since the work that follows keeps the event loop waiting.
        l->repaint();
    }
}

void Falla(const QString& que, const db::DbError& e, QWidget* ventana) {
    ui::msgBox(QStringLiteral("%1:\r\n%2").arg(que, e.message()), ui::Buttons::Ok, ui::Icon::Critical,
               QStringLiteral("ERROR"), ventana);
}

// The caption while the ready rows are written into the logbook; the
// step's own comes back when the write ends, however it ends.
class Guardando {
public:
    explicit Guardando(QWidget* ventana) : ventana_(ventana) {
        if (auto* l = ventana ? ventana->findChild<QLabel*>(QStringLiteral("Label4")) : nullptr) antes_ = l->text();
    }
    // Callers declare this object outside their `try`, so after an error the caption returns only
    // once the box is closed.
    ~Guardando() {
        if (escrito_) Rotulo(ventana_, antes_);
    }
    AvisoGuardado Aviso() {
        return [this] {
            // May run once per try of the insert; `antes_` is read only in the constructor, so a
            // repeat cannot overwrite it.
            escrito_ = true;
            Rotulo(ventana_, QStringLiteral("Guardando los QSO en el libro"));
            QCoreApplication::processEvents();
        };
    }

private:
    QWidget* ventana_;
    QString antes_;
    bool escrito_ = false;
};

const QString kNoSeInsertan = QStringLiteral("No se han podido guardar los QSO importados; el libro queda como estaba");
const QString kNoSeAcreditan =
    QStringLiteral("No se han podido anotar las QSL recibidas; el libro queda como estaba");

BasesInsercion Bases(SesionUrdimex& s) {
    BasesInsercion b;
    b.libro = s.BaseLibroAbierta;
    b.estaciones = s.BaseEstacionesAbierta;
    b.paises = s.BasePaisesAbierta;
    b.indicativoBase = s.IndicativoEstacionBase;
    return b;
}

// The staging rows and the station directory are written here through
// statements of their own: the recordsets that the scan used go first, so
// that none of them holds a read on a file the commit writes.
void SueltaTablas(SesionUrdimex& s) {
    s.TablaImportaciones.reset();
    if (s.TablaEstaciones) s.TablaEstaciones->close();
    s.TablaEstaciones.reset();
}

}  // namespace

bool InsertaQsosAdif(SesionUrdimex& s, QWidget* ventana) {
    Rotulo(ventana, QStringLiteral("Insertando QSO"));
    Panel panel(ventana);
    // Built after `Rotulo`, so the caption it remembers is this step's.
    Guardando guardando(ventana);
    try {
        BasesInsercion bases = Bases(s);
        // Asked before `SueltaTablas` resets the object that answers.
        if (s.TablaImportaciones) bases.puestas = s.TablaImportaciones->Puestas();
        SueltaTablas(s);
        // The contest data stays empty because the Urdimex run takes contest and edition from each
        // row.
        InsertaFilasImportadas(Importador::Urdimex, bases, {}, panel.Avance(), &s.Cuentas, guardando.Aviso());
        return true;
    } catch (const db::DbError& e) {
        Falla(kNoSeInsertan, e, ventana);
        return false;
    }
}

bool ActualizaQslRecibidasAdif(SesionUrdimex& s, QWidget* ventana) {
    Rotulo(ventana, QStringLiteral("Actualizando QSL Recibidas"));
    Panel panel(ventana);
    try {
        SueltaTablas(s);
        const QChar letra = s.LetraViaQsl.isEmpty() ? QChar() : s.LetraViaQsl.at(0);
        // Thrown inside the `try` so that a missing letter ends in the same box and false result,
        // before any QSO is credited.
        if (letra.isNull()) throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("No se ha elegido eQSL ni LOTW."));
        AcreditaFilasImportadas(Importador::Urdimex, *s.BaseLibroAbierta, letra, panel.Avance());
        return true;
    } catch (const db::DbError& e) {
        Falla(kNoSeAcreditan, e, ventana);
        return false;
    }
}

bool InsertaQsosImportados(const BasesInsercion& bases, const DatosConcurso& concurso, QWidget* ventana,
                           CuentasInsercion* cuentas) {
    Panel panel(ventana);
    Guardando guardando(ventana);
    try {
        InsertaFilasImportadas(Importador::Tolvex, bases, concurso, panel.Avance(), cuentas, guardando.Aviso());
        return true;
    } catch (const db::DbError& e) {
        Falla(kNoSeInsertan, e, ventana);
        return false;
    }
}

bool AcreditaQslOtrasVias(const BasesInsercion& bases, QWidget* ventana) {
    Panel panel(ventana);
    try {
        // The letter is added once: a QSO holding "AB" gets "ABX" if the field has room, and "ABX"
        // stays as it is.
        AcreditaFilasImportadas(Importador::Tolvex, *bases.libro, QLatin1Char('X'), panel.Avance());
        return true;
    } catch (const db::DbError& e) {
        Falla(kNoSeAcreditan, e, ventana);
        return false;
    }
}

}  // namespace bv::importadores
