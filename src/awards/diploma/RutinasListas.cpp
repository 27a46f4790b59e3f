/*
 * Holds the behaviour shared by the award list dialogs: switching controls on and off, help and
 * checks for the count boxes, window life, and keys and focus. The free functions work on the
 * pointers of a DialogoLista, many of which may be null. CriterioLista() names the kind of list
 * being edited and is compared with the award's own criterion to decide which counts may be
 * entered. In a VentanaLista, EntraCuenta() shows the help or moves the focus on, TeclaCuenta()
 * handles typing and Enter, and SaleCuenta() tidies the text. VerificaCuentas() must pass before
 * the counts are taken over.
 */
#include "awards/diploma/RutinasListas.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "awards/nucleo/VerificaDiploma.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas::listas {

namespace {

const QString kTituloNecesarias = QStringLiteral("VERIFICAR PAÍSES NECESARIOS");
const QString kTituloQsos = QStringLiteral("VERIFICAR NUMERO DE QSOS");
const QString kNoNumerico = QStringLiteral("Solo se admiten datos númericos");

// Accepts null, so callers can pass controls that a dialog doesn't have.
void Habilita(QWidget* w, bool si) {
    if (w) w->setEnabled(si);
}

// The count boxes that only the award's own kind (or the exceptions) enter.
bool CuentasAjenas() {
    // True when the list is not of the award's own kind, with two exceptions. A "Referencias" list
    // in an award by "Provincias" gives true; a "Provincias" list, or an award by "Distritos",
    // gives false whatever the other value is.
    const QString& criterio = Diplomas().Diploma.Criterio;
    return CriterioLista() != criterio && criterio != QLatin1String("Distritos") &&
           CriterioLista() != QLatin1String("Provincias");
}

void SigueFoco(DialogoLista& d) {
    // Goes to the needed count if it can take the focus, otherwise to the control the dialog names
    // for that case, if there is one.
    if (d.NumEntidades && d.NumEntidades->isEnabled())
        d.NumEntidades->setFocus();
    else if (QWidget* w = d.FocoSinCuentas())
        w->setFocus();
}

void Ayuda(DialogoLista& d, QLineEdit* caja, const QString& texto) {
    // The box is highlighted even in a dialog without a help label.
    Resalta(caja, true);
    if (!d.Mensaje) return;
    d.Mensaje->setText(texto);
    d.Mensaje->setVisible(true);
}

QString AyudaPorEntidad(const QString& que) {
    return QStringLiteral(".- Introduzca el número necesario de ") + que + CriterioLista() +
           QStringLiteral(" para conseguir el Diploma.\n.- En caso contrario déjelo en blanco.");
}

}  // namespace

void Critico(const QString& texto, const QString& titulo, QWidget* padre) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo, padre);
}

// One string shared by the whole program, returned by reference so that it can be assigned. The
// help texts and focus rules read it at the moment they run, so it must name the list being worked
// on.
QString& CriterioLista() {
    static QString criterio;
    return criterio;
}

void Resalta(QLineEdit* caja, bool resaltada) {
    if (!caja) return;
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, resaltada ? QColor(192, 255, 255) : QColor(Qt::white));
    caja->setPalette(p);
}

// Modes 0 and 1 only allow looking: everything is disabled but Cancelar. In other modes the dialog
// is made ready for choosing a line, with Añadir and Anular off until a line is being edited.
void ActivaControlesLista(DialogoLista& d, int modo, qint32 filas) {
    QLineEdit* cuentas[] = {d.NumEntidades, d.NumQsos, d.Bandas, d.QsosPorBanda, d.Modos, d.QsosPorModo};
    if (modo == 0 || modo == 1) {
        Habilita(d.ControlPropio(), false);
        for (QWidget* w : {static_cast<QWidget*>(d.Modificar), static_cast<QWidget*>(d.Añadir),
                           static_cast<QWidget*>(d.Borra), static_cast<QWidget*>(d.Anular),
                           static_cast<QWidget*>(d.Aceptar), static_cast<QWidget*>(d.AltaObligado),
                           static_cast<QWidget*>(d.BorrarObligado)})
            Habilita(w, false);
        for (QLineEdit* c : cuentas) Habilita(c, false);
        Habilita(d.Cancelar, true);
        return;
    }
    // Without rows there is nothing to modify, delete or make obligatory.
    for (QPushButton* b : {d.Modificar, d.Borra, d.AltaObligado, d.BorrarObligado}) Habilita(b, filas > 0);
    Habilita(d.ControlPropio(), true);
    for (QLineEdit* c : cuentas) Habilita(c, true);
    Habilita(d.Aceptar, true);
    Habilita(d.Cancelar, true);
    Habilita(d.Añadir, false);
    Habilita(d.Anular, false);
}

// The state while a line is being edited: only Añadir and Anular can end it, so accepting or
// leaving the dialog is blocked meanwhile. ActivaControlesLista() brings the normal state back.
void DesactivaControlesLista(DialogoLista& d) {
    for (QWidget* w : {static_cast<QWidget*>(d.Modificar), static_cast<QWidget*>(d.Borra),
                       static_cast<QWidget*>(d.Aceptar), static_cast<QWidget*>(d.AltaObligado),
                       static_cast<QWidget*>(d.BorrarObligado), static_cast<QWidget*>(d.NumEntidades),
                       static_cast<QWidget*>(d.NumQsos), static_cast<QWidget*>(d.Bandas),
                       static_cast<QWidget*>(d.QsosPorBanda), static_cast<QWidget*>(d.Modos),
                       static_cast<QWidget*>(d.QsosPorModo), static_cast<QWidget*>(d.Cancelar)})
        Habilita(w, false);
    Habilita(d.Añadir, true);
    Habilita(d.Anular, true);
    // Some dialogs, ListRef among them, keep their own control usable during the edit.
    if (!d.ControlPropioSigueConLinea()) Habilita(d.ControlPropio(), false);
}

void AyudaEntidadesNecesarias(DialogoLista& d) {
    // Besides showing help, entering this box empties the other five counts when the list is of a
    // foreign kind, as they don't apply there.
    if (CuentasAjenas())
        for (QLineEdit* c : {d.Bandas, d.Modos, d.NumQsos, d.QsosPorBanda, d.QsosPorModo})
            if (c) c->clear();
    const QString& k = CriterioLista();
    Ayuda(d, d.NumEntidades,
          QStringLiteral(".- Si el criterio de Selección de QSOS es por ") + k +
              QStringLiteral(", introduzca el número necesario de ") + k +
              QStringLiteral(" para conseguir el Diploma.\n.- En caso contrario déjelo en blanco."));
}

void AyudaQsosPorEntidad(DialogoLista& d) {
    // Returns before Ayuda(), so a box that is merely passed over gets neither highlight nor help.
    if (CuentasAjenas()) {
        SigueFoco(d);
        return;
    }
    Ayuda(d, d.NumQsos,
          QStringLiteral(".- Rellene este dato si las Bases del Diploma exigen taxativamente un número necesarios "
                         "de QSOS por ") +
              CriterioLista() +
              QStringLiteral(".\n.- En caso contrario déjelo en blanco. El programa evaluará el número de Bandas "
                             "y Modos."));
}

void SaleQsosPorEntidad(DialogoLista& d) {
    if (d.Mensaje) d.Mensaje->setVisible(false);
    d.NumQsos->setText(d.NumQsos->text().trimmed());
    Resalta(d.NumQsos, false);
}

void AyudaBandasPorEntidad(DialogoLista& d) {
    // The box is entered only in the award's own kind; elsewhere the focus
    // moves on and the help of the box it lands in replaces this one.
    if (CriterioLista() != Diplomas().Diploma.Criterio) {
        SigueFoco(d);
        return;
    }
    Ayuda(d, d.Bandas, AyudaPorEntidad(QStringLiteral("Bandas por ")));
}

void AyudaModosPorEntidad(DialogoLista& d) {
    // The same strict comparison as for the bands; the exceptions in CuentasAjenas() don't apply
    // here.
    if (CriterioLista() != Diplomas().Diploma.Criterio) {
        SigueFoco(d);
        return;
    }
    Ayuda(d, d.Modos, AyudaPorEntidad(QStringLiteral("Modos por ")));
}

// Blank text is 0 and " 12 " is 12, while "-3", "1.5" and "abc" give no value. Callers can thus
// tell a zero from bad input.
std::optional<qint32> Cuenta(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    // Checked digit by digit because toInt() alone would also take a sign.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint32 n = t.toInt(&ok);
    // Digits alone can still be too large: anything above 2147483647 gives no value.
    if (!ok) return std::nullopt;
    return n;
}

bool VerificaEntidadesNecesarias(DialogoLista& d, QLineEdit* campo, qint32 filas) {
    const QString texto = campo->text();
    if (texto.trimmed().isEmpty()) return true;
    const std::optional<qint32> n = Cuenta(texto);
    if (!n) {
        Critico(kNoNumerico, kTituloNecesarias, &d);
        return false;
    }
    // Dialogs whose list may be incomplete opt out here, so their needed count can exceed the
    // rows; it has still been checked to be a number.
    if (!d.CompruebaNecesarias()) return true;
    // With no rows the needed count has nothing to refer to, so the check clears it and the QSO
    // count, in some dialogs the band counts too, and passes instead of refusing.
    if (filas == 0) {
        d.NumEntidades->clear();
        d.NumQsos->clear();
        if (d.VaciaBandasSinFilas()) {
            if (d.Bandas) d.Bandas->clear();
            if (d.QsosPorBanda) d.QsosPorBanda->clear();
        }
        return true;
    }
    // 8 needed out of 8 rows passes, 10 out of 8 is refused.
    if (*n <= filas) return true;
    Critico(QStringLiteral("El número de Entidades necesarias es mayor que los seleccionados"), kTituloNecesarias,
           &d);
    return false;
}

bool VerificaNumeroQsos(QLineEdit* campo, QWidget* padre) {
    // This tests whether there is a value, not whether it differs from zero, so "0" and a blank
    // box pass.
    if (Cuenta(campo->text())) return true;
    Critico(kNoNumerico, kTituloQsos, padre);
    return false;
}

void DialogoLista::EnfocaCuenta(QLineEdit* caja) {
    caja->setFocus();
}

// Stops at the first bad box, after its message, and puts the focus there. NumEntidades must
// exist; the other boxes may be null and are skipped. After a true result Cuenta() gives a value
// for every box checked, which DevuelveListas() in ListRef relies on.
bool VerificaCuentas(DialogoLista& d, qint32 filas) {
    if (!VerificaEntidadesNecesarias(d, d.NumEntidades, filas)) {
        d.EnfocaCuenta(d.NumEntidades);
        return false;
    }
    QVector<QLineEdit*> otras{d.NumQsos, d.Bandas, d.QsosPorBanda, d.Modos, d.QsosPorModo};
    otras += d.OtrasCuentas();
    for (QLineEdit* c : otras)
        if (c && !VerificaNumeroQsos(c, &d)) {
            d.EnfocaCuenta(c);
            return false;
        }
    return true;
}


// ---------------------------------------------------------------------------
// The dialog as a window

VentanaLista::VentanaLista(FZudevivo& principal, const QString& nombre, const QString& titulo)
    : DialogoLista(nullptr, Qt::Window), principal_(principal) {
    // The window deletes itself once a close is accepted, so it must be created with new, and
    // pointers to it are not valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(nombre);
    setWindowTitle(titulo);
}

void VentanaLista::Prepara() {
    // Every key and focus change passes the window first.
    installEventFilter(this);
    // Only children that already exist are found, so this must run after the dialog has built its
    // controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    PermiteSalir = false;
    if (LabelDiploma)
        if (auto* caja = principal_.findChild<QLineEdit*>(QStringLiteral("Diploma")))
            LabelDiploma->setText(caja->text());
    ui::AjustaTamanoFormularioPasos(this, Diplomas().TantoPorCienVentana);
    // The lists give way first: the window stays inside the screen, with
    // the window manager's frame.
    if (const QSize sitio = ui::EspacioEnPantalla(this); sitio.isValid()) resize(size().boundedTo(sitio));
    // Centred after the resizing, since the position depends on the final size.
    ui::CentraFormulario(this);
    ui::ActivacionAlMostrar(this);
}

void VentanaLista::Colores(QWidget* w, const QColor& letra, const QColor& fondo) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, letra);
    p.setColor(QPalette::ButtonText, letra);
    // Without a valid background colour only the text colours change.
    if (fondo.isValid()) {
        p.setColor(QPalette::Window, fondo);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

void VentanaLista::CreaRotulos(QWidget* padre, int puntos) {
    LabelDiploma = new QLabel(QStringLiteral("DIPLOMA"), padre);
    LabelDiploma->setObjectName(QStringLiteral("LabelDiploma"));
    QFont f = LabelDiploma->font();
    f.setBold(true);
    // A size of 0 or less keeps the default one.
    if (puntos > 0) f.setPointSize(puntos);
    LabelDiploma->setFont(f);
    Colores(LabelDiploma, QColor(0, 128, 0));
    Mensaje = new QLabel(padre);
    Mensaje->setObjectName(QStringLiteral("Mensaje"));
    Mensaje->setWordWrap(true);
    Mensaje->setFrameShape(QFrame::Box);
    Colores(Mensaje, QColor(0, 255, 0), Qt::black);
    Mensaje->setVisible(false);
}

void VentanaLista::Sale() {
    // closeEvent() ignores any close request while this flag is false, so the close button of the
    // window frame has no effect by itself.
    PermiteSalir = true;
    close();
}

bool VentanaLista::event(QEvent* evento) try {
    const auto activa = [this] {
        if (activado_) return;
        // Set before the call, so that a further activation during Activacion(), for example after
        // a message box, doesn't run it again.
        activado_ = true;
        Activacion();
    };
    if (evento->type() == QEvent::WindowActivate) {
        activa();
    } else if (evento->type() == QEvent::Show) {
        // A display without a window manager may never activate the window.
        QTimer::singleShot(0, this, ui::Protegido([this, activa] {
            // The window may have been hidden before the timer fires. If the normal activation
            // came first, activado_ makes this call do nothing.
            if (isVisible()) activa();
        }));
    }
    return DialogoLista::event(evento);
} catch (...) {
    // An exception must not travel through Qt's event loop, so it is reported here and the event
    // counts as handled.
    ui::InformaDelError();
    return true;
}

void VentanaLista::closeEvent(QCloseEvent* evento) try {
    if (!PermiteSalir) {
        evento->ignore();
        return;
    }
    evento->accept();
    // The main window comes back to the front as this one closes.
    principal_.show();
    principal_.activateWindow();
} catch (...) {
    // If showing the main window fails, this one stays open.
    evento->ignore();
    ui::InformaDelError();
}

// Tells a real change of control from the window merely losing or regaining activation, or a popup
// opening. Switching away from Bandas returns false and leaves enfocado_ on it; coming back to the
// same box also returns false, so its entry routine isn't run again. If the focus returns to
// another control, the result is true. The event must be a focus event, because it is cast
// unchecked.
bool VentanaLista::FocoReal(QObject* objeto, QEvent* evento) {
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    const bool ventana = motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason;
    if (evento->type() == QEvent::FocusOut) {
        if (ventana) return false;
        if (enfocado_ == objeto) enfocado_ = nullptr;
        return true;
    }
    if (ventana && enfocado_ == objeto) return false;
    enfocado_ = objeto;
    return true;
}

bool VentanaLista::EsCuenta(QObject* o) const {
    // The null test comes first, since a box the dialog lacks is null and would otherwise equal a
    // null object.
    return o && (o == NumEntidades || o == NumQsos || o == Bandas || o == QsosPorBanda || o == Modos ||
                 o == QsosPorModo);
}

bool VentanaLista::EsEnter(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// Typing "a" inserts "A" and returns true, so the original key must not be processed as well.
// Digits, capitals and control keys return false and take their normal course.
bool VentanaLista::Mayusculas(QLineEdit* caja, QKeyEvent* k) {
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint() || t.toUpper() == t) return false;
    caja->insert(t.toUpper());
    return true;
}

// Enter goes round the boxes in a ring: needed count, QSOs, bands, QSOs per band, modes, QSOs per
// mode and back to the start.
bool VentanaLista::TeclaCuenta(QLineEdit* caja, QKeyEvent* tecla) {
    if (!EsEnter(tecla)) return Mayusculas(caja, tecla);
    QWidget* siguiente = nullptr;
    if (caja == NumEntidades) {
        siguiente = NumQsos;
    } else if (caja == NumQsos) {
        siguiente = Bandas;
    } else if (caja == Bandas) {
        // With no bands asked for, a number of QSOs per band has no meaning. If Bandas is empty,
        // EntraCuenta() then passes over the next box as well.
        if (Bandas->text() == QLatin1String("0") || Bandas->text().isEmpty()) QsosPorBanda->clear();
        siguiente = QsosPorBanda;
    } else if (caja == QsosPorBanda) {
        siguiente = Modos;
    } else if (caja == Modos) {
        if (Modos->text() == QLatin1String("0") || Modos->text().isEmpty()) QsosPorModo->clear();
        siguiente = QsosPorModo;
    } else {
        siguiente = NumEntidades;
    }
    siguiente->setFocus();
    return true;
}

void VentanaLista::EntraCuenta(QLineEdit* caja) {
    if (caja == NumEntidades) {
        AyudaEntidadesNecesarias(*this);
    } else if (caja == NumQsos) {
        AyudaQsosPorEntidad(*this);
    } else if (caja == Bandas) {
        AyudaBandasPorEntidad(*this);
    } else if (caja == Modos) {
        AyudaModosPorEntidad(*this);
    } else {
        // Only QsosPorBanda and QsosPorModo reach this branch, and each depends on the box before
        // it. If that one is empty, the focus skips ahead: from QSOs per band to Modos, from QSOs
        // per mode back to the start.
        QLineEdit* base = caja == QsosPorBanda ? Bandas : Modos;
        if (base->text().isEmpty()) {
            if (caja == QsosPorBanda)
                Modos->setFocus();
            else if (NumEntidades->isEnabled())
                NumEntidades->setFocus();
            else
                FocoSinCuentas()->setFocus();
            return;
        }
        Resalta(caja, true);
        Mensaje->setText(QStringLiteral(".- Introduzca el número necesario de QSOS por ") +
                         (caja == QsosPorBanda ? QStringLiteral("Banda para conseguir el ")
                                               : QStringLiteral("Modo para conseguir el ")) +
                         QStringLiteral("Diploma.\n.- En caso contrario déjelo en blanco."));
        Mensaje->setVisible(true);
    }
}

void VentanaLista::SaleCuenta(QLineEdit* caja) {
    if (caja == NumQsos) {
        SaleQsosPorEntidad(*this);
        return;
    }
    Mensaje->setVisible(false);
    caja->setText(caja->text().trimmed());
    Resalta(caja, false);
}

// Returns 0 when the table or field is missing or no length is found. Each call also overwrites
// the shared DefinicionTablaActual, so its earlier content can't be relied on afterwards.
int LongitudCampo(const QString& tabla, const QString& campo) {
    ProgramaDiplomas& e = Diplomas();
    int largo = 0;
    try {
        e.DefinicionTablaActual = e.BaseDiplomasAbierta->tableDef(tabla);
        if (const db::FieldDef* f = e.DefinicionTablaActual.field(campo))
            LongitudPorTipoCampo(f->type, campo, largo, e.DefinicionTablaActual);
    } catch (const db::DbError&) {
        // A table the database lacks leaves the box without a limit.
    }
    return largo;
}

void AjustaLongitudEntidad(QLineEdit* caja, const QString& tabla, const QString& campo) {
    // A maximum of 0 would block all typing, so an unknown length leaves the box as it was.
    if (const int largo = LongitudCampo(tabla, campo); largo > 0) caja->setMaxLength(largo);
}

}  // namespace bv::diplomas::listas

namespace bv::diplomas::listas {

void CreaLineasEntidad(const QVector<QLineEdit*>& serie, const QVector<QLineEdit*>& entidad, int lineas) {
    if (serie.isEmpty() || entidad.isEmpty()) return;
    const int alto = serie[0]->height();
    for (int i = 1; i < lineas && i < serie.size() && i < entidad.size(); ++i)
        for (const auto* columna : {&serie, &entidad}) {
            QLineEdit* antes = (*columna)[i - 1];
            QLineEdit* linea = (*columna)[i];
            linea->setGeometry(antes->x(), antes->y() + alto, antes->width(), antes->height());
            // Every line takes line 1's length, as if copied from it.
            linea->setMaxLength((*columna)[0]->maxLength());
            linea->setFont((*columna)[0]->font());
            // Tab and mouse clicks can't bring the focus to these lines.
            linea->setFocusPolicy(Qt::NoFocus);
            linea->setVisible(true);
        }
}

}  // namespace bv::diplomas::listas
