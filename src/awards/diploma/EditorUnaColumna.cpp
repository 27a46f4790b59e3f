/*
 * Drives a rules-list editor with one entry column from a MiembroUnaColumna row, whose pointers to
 * members say which valid list, obligatory list and six counts to read and write.
 * CopiaListasDeDiplomas and PonCuentas bring those values in, VerificaLinea checks a line's text,
 * and DevuelveListas writes lists and counts back. Inside the grid "*" stands for every entity,
 * while the main window may use its own wording in `todas`. The text is swapped on the way in and
 * swapped back on Aceptar or Cancelar, so both directions must stay in step.
 */
#include "awards/diploma/EditorUnaColumna.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"

namespace bv::diplomas::listas {

namespace {

const QString kTodas = QStringLiteral("*");

// Compares pointers to members, so the result follows the list that the member row edits. A list
// not in the table gives nullptr, which callers must test before use.
QListWidget* ListaPrincipal(FZudevivo& principal, const MiembroUnaColumna& m) {
    // The main window's list of the valid rows, by the field it carries.
    static const std::pair<QStringList ReglasDiploma::*, const char*> nombres[] = {
        {&ReglasDiploma::ListaCua, "ListaCua"},
        {&ReglasDiploma::ListaMunicipios, "ListaMunicipios"},
        {&ReglasDiploma::ListaEst, "ListaEst"},
        {&ReglasDiploma::ListaDist, "ListaDist"}};
    for (const auto& [campo, nombre] : nombres)
        if (campo == m.valida) return principal.findChild<QListWidget*>(QString::fromLatin1(nombre));
    return nullptr;
}

}  // namespace

// The base is built before miembro_, so the lambda can still read miembro.celda there; the move
// into miembro_ comes afterwards. Aspecto must follow Construye because it reaches the labels,
// boxes and cells directly.
EditorUnaColumna::EditorUnaColumna(FZudevivo& principal, ClaseLista clase, MiembroUnaColumna miembro)
    : EditorLista(principal, [&] {
          clase.celdas = {miembro.celda};
          return std::move(clase);
      }()),
      miembro_(std::move(miembro)) {
    Construye();
    Aspecto();
}

void EditorUnaColumna::Aspecto() {
    // The designed letters: the form's small bold one, Arial 9 bold for the
    // captions, boxes and lists, plain Arial 9 in the grid.
    const auto letra = [](qreal puntos, bool negrita) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(puntos);
        f.setBold(negrita);
        return f;
    };
    setFont(letra(7.8, true));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    // Disabled captions stay readable on the grey.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, r, QColor(112, 112, 112));
    setPalette(p);
    setAutoFillBackground(true);
    for (QLabel* l : findChildren<QLabel*>()) l->setFont(letra(9, true));
    for (QLineEdit* c : {NumEntidades, NumQsos, Bandas, QsosPorBanda, Modos, QsosPorModo}) c->setFont(letra(9, true));
    for (QLineEdit* c : Serie) c->setFont(letra(9, false));
    for (QLineEdit* c : Celdas[0]) c->setFont(letra(9, false));
    ListaObligadas->setFont(letra(9, true));
    LabelDiploma->setFont(letra(12, true));
    Colores(Informacion, QColor(0, 255, 0), Qt::black);
    for (const char* nombre : {"Label1", "Label3"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(nombre))) {
            l->setFrameShape(QFrame::Box);
            l->setAlignment(Qt::AlignCenter);
        }
    Informacion->setFrameShape(QFrame::Box);
    Informacion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Widths are compared as they stand, so the captions must already have their final place. A 9
// point caption tries 8.5, 8, 7.5 and 7, then stops even if it is still too wide.
void EditorUnaColumna::CabenRotulos() {
    for (QLabel* rotulo : RotulosCuentas) {
        QFont letra = rotulo->font();
        while (QFontMetrics(letra).horizontalAdvance(rotulo->text()) > rotulo->width() && letra.pointSizeF() > 7)
            letra.setPointSizeF(letra.pointSizeF() - 0.5);
        rotulo->setFont(letra);
    }
}

// With a single entry column the column number is ignored. An empty `tabla` gives 0 and no lookup
// is made.
int EditorUnaColumna::LongitudColumna(int) const {
    return miembro_.tabla.isEmpty() ? 0 : LongitudCampo(miembro_.tabla, miembro_.campo);
}

// Only the first row counts. A kind with an empty `todas` gives false even when its first row
// reads "*".
bool EditorUnaColumna::PrimeraTodas() const {
    return !miembro_.todas.isEmpty() && !Listas[0].isEmpty() && Listas[0].first() == kTodas;
}

bool EditorUnaColumna::CompruebaNecesarias() const {
    return !PrimeraTodas();
}

// A new line becomes record 1 only while the list is empty, so NumReg must be 0. With NumReg at 3
// the new line would be record 4 and "*" is refused. A line being modified must itself be record
// 1.
bool EditorUnaColumna::PuedeSerTodas() const {
    if (EstadoLista == QLatin1String("ALTA")) return NumReg == 0;
    return RegistroActual == 1;
}

void EditorUnaColumna::CopiaListasDeDiplomas() {
    ReglasDiploma r = principal_.LeeReglas();
    QStringList valida = r.*miembro_.valida;
    // The swap happens only when the first row is exactly the member's own text. With
    // `todasEnPrincipal` the main window's row is changed too, which AlCancelar later undoes.
    if (!miembro_.todas.isEmpty() && !valida.isEmpty() && valida.first() == miembro_.todas) {
        valida.first() = kTodas;
        if (miembro_.todasEnPrincipal)
            if (QListWidget* l = ListaPrincipal(principal_, miembro_); l && l->count() > 0)
                l->item(0)->setText(kTodas);
    }
    // The rows are appended, so Listas[0] has to be empty on entry or they would appear twice.
    Listas[0] += valida;
    ListaObligadas->addItems(r.*miembro_.obligada);
}

void EditorUnaColumna::AlCancelar() {
    if (!miembro_.todasEnPrincipal) return;
    // The row is restored only if it still reads "*", so a list whose first row was something else
    // is left alone.
    if (QListWidget* l = ListaPrincipal(principal_, miembro_); l && l->count() > 0 && l->item(0)->text() == kTodas)
        l->item(0)->setText(miembro_.todas);
}

void EditorUnaColumna::PonCuentas() {
    const DiplomaCargado& d = Diplomas().Diploma;
    // The order of the boxes must match the order of `cuentas`, here and in DevuelveListas, or
    // values would land in the wrong count.
    QLineEdit* cajas[] = {NumEntidades, NumQsos, Bandas, QsosPorBanda, Modos, QsosPorModo};
    for (int i = 0; i < 6; ++i) cajas[i]->setText(Numero(d.*miembro_.cuentas[i]));
    PonPropio(d);
}

bool EditorUnaColumna::VerificaLinea() {
    const QString titulo = QStringLiteral("VERIFICAR ") + Clase().entidad;
    const QString t = TextoCelda(0);
    if (t.isEmpty()) {
        Critico(miembro_.falta, titulo, this);
        CeldaActual(0)->setFocus();
        return false;
    }
    if (!TextoNoRepetido(t, Listas[0])) {
        CeldaActual(0)->setFocus();
        Critico(miembro_.registrada, titulo, this);
        return false;
    }
    return VerificaEntrada(t);
}

bool EditorUnaColumna::AdmiteObligada(const QString& texto) const {
    return texto != kTodas;
}

void EditorUnaColumna::DevuelveListas() {
    // The rules are read afresh and only two lists replaced, because PonReglas rewrites every list
    // of the main window and the other kinds must keep their rows.
    ReglasDiploma r = principal_.LeeReglas();
    QStringList valida = Listas[0];
    if (PrimeraTodas()) valida.first() = miembro_.todas;
    r.*miembro_.valida = valida;
    QStringList obligada;
    for (int i = 0; i < ListaObligadas->count(); ++i) obligada << ListaObligadas->item(i)->text();
    r.*miembro_.obligada = obligada;
    principal_.PonReglas(r);
    DiplomaCargado& d = Diplomas().Diploma;
    // The counts have passed their checks: each is a whole number.
    const QLineEdit* cajas[] = {NumEntidades, NumQsos, Bandas, QsosPorBanda, Modos, QsosPorModo};
    for (int i = 0; i < 6; ++i) d.*miembro_.cuentas[i] = Cuenta(cajas[i]->text()).value_or(0);
    DevuelvePropio(d);
}

}  // namespace bv::diplomas::listas
