/*
 * Lets the user choose the valid and the obligatory countries of an award from those in the
 * countries database, each held as one line of text, "code--->name" or "name--->code". Activacion
 * fills the three lists and the counts, Ordena turns all lines round and sorts them, and
 * AceptarClick turns them back to code first before storing. OrdenActual records which way round
 * the lines are and has to agree with all three lists. The buttons between the lists are wired by
 * the base selector through lado_, while Clave, EsMarcador and EsTodos tell it how to read a line.
 */
#include "awards/diploma/ListPais.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "awards/diploma/ReglasDiploma.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas::listas {

// Built like a country line but always compared whole. Ordena never turns it round, so the
// comparison holds in either order.
const QString ListPais::kTodos = QStringLiteral("*--->*Todos");

namespace {

const QString kFlecha = QStringLiteral("--->");
// A line with this as its first part is not a country: it is never turned round and is left out
// when every country is taken.
const QString kMarcador = QStringLiteral("***");

// Cuts at the first arrow: "281--->España" gives "281". A line without an arrow comes back whole.
QString Primera(const QString& e) {
    const int i = int(e.indexOf(kFlecha));
    return i < 0 ? e : e.left(i);
}

// The counterpart of Primera: "281--->España" gives "España", and a line without an arrow gives an
// empty text.
QString Segunda(const QString& e) {
    const int i = int(e.indexOf(kFlecha));
    return i < 0 ? QString() : e.mid(i + kFlecha.size());
}

// The frame becomes the parent of the widget, so it moves and is destroyed with the frame,
// whatever parent it was created with.
QGroupBox* Marco(const QString& titulo, QWidget* dentro, QWidget* padre) {
    auto* m = new QGroupBox(titulo, padre);
    auto* l = new QVBoxLayout(m);
    dentro->setParent(m);
    l->addWidget(dentro);
    return m;
}

}  // namespace

ListPais::ListPais(FZudevivo& principal)
    : SelectorLista(principal, QStringLiteral("ListPais"), QStringLiteral("Países válidos")) {
    FondoGris();
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QGroupBox(this);
    auto* cab = new QGridLayout(arriba);
    OrdDxcc = ui::Boton("OrdDxcc", QStringLiteral("Ordenar por &Dxcc"), arriba);
    OrdNombre = ui::Boton("OrdNombre", QStringLiteral("Ordenar por &Nombre"), arriba);
    cab->addWidget(OrdDxcc, 0, 0);
    cab->addWidget(OrdNombre, 1, 0);
    // Has to come before the next two lines, which place LabelDiploma and Mensaje in the grid.
    CreaRotulos(arriba, 12);
    cab->addWidget(LabelDiploma, 0, 1, 1, 4);
    cab->addWidget(Mensaje, 1, 1, 1, 4);
    cab->setRowMinimumHeight(1, 60);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("Aceptar y Salir"), arriba);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar y Salir"), arriba);
    cab->addWidget(Aceptar, 0, 5);
    cab->addWidget(Cancelar, 1, 5);
    const QString rotulos[] = {QStringLiteral("Países necesarios"), QStringLiteral("QSOS por País"),
                               QStringLiteral("Bandas por País"),   QStringLiteral("QSOS por Banda"),
                               QStringLiteral("Modos por País"),    QStringLiteral("QSOS por Modo")};
    // Addresses of the member pointers, so that the loop can create each box and store it in its
    // member. Captions, members and object names are matched by position and must keep the same
    // order.
    QLineEdit** cajas[] = {&NumEntidades, &NumQsos, &Bandas, &QsosPorBanda, &Modos, &QsosPorModo};
    const char* nombres[] = {"NumEntidades", "NumQsos", "Bandas", "QsosPorBanda", "Modos", "QsosPorModo"};
    for (int i = 0; i < 6; ++i) {
        auto* caja = new QLineEdit(arriba);
        caja->setObjectName(QString::fromLatin1(nombres[i]));
        // Six characters hold at most 999999, well within 32 bits.
        caja->setMaxLength(6);
        caja->setMaximumWidth(70);
        *cajas[i] = caja;
        auto* rotulo = new QLabel(rotulos[i], arriba);
        rotulo->setBuddy(caja);
        // Three pairs, the second box of each under the first.
        cab->addWidget(rotulo, 2 + i % 2, (i / 2) * 2);
        // Integer division picks the pair and the remainder the row: i = 3, "QSOS por Banda", goes
        // to row 3 with its caption in column 2 and its box in column 3.
        cab->addWidget(caja, 2 + i % 2, (i / 2) * 2 + 1);
    }
    raiz->addWidget(arriba);

    auto* seleccion = new QGroupBox(QStringLiteral("Selección de Paises"), this);
    auto* abajo = new QHBoxLayout(seleccion);
    ListDispo = CreaLista("ListDispo", QColor(192, 255, 255), Qt::red, seleccion);
    ListSel = CreaLista("ListSel", QColor(255, 255, 192), Qt::blue, seleccion);
    ListObligados = CreaLista("ListObligados", QColor(0, 192, 192), QColor(0, 128, 0), seleccion);
    CreaBotones(seleccion, {QStringLiteral("Añadir &Disponible"), QStringLiteral("Añadir &Todos"),
                            QStringLiteral("&Borrar Seleccionado"), QStringLiteral("&Eliminar Todos"),
                            QStringLiteral("Añadir &Seleccionado"), QStringLiteral("Bo&rra Obligado ")});
    abajo->addWidget(Marco(QStringLiteral("Paises Disponibles"), ListDispo, seleccion), 1);
    auto* medio = new QVBoxLayout;
    auto* botones = new QGridLayout;
    botones->addWidget(AltaSel, 0, 0);
    botones->addWidget(TodosSel, 0, 1);
    botones->addWidget(BorrarSel, 1, 0);
    botones->addWidget(BorrarTodosSel, 1, 1);
    medio->addLayout(botones);
    medio->addWidget(Marco(QStringLiteral("Paises Seleccionados"), ListSel, seleccion), 1);
    abajo->addLayout(medio, 1);
    auto* derecha = new QVBoxLayout;
    auto* botonesOb = new QHBoxLayout;
    botonesOb->addWidget(AltaObligado);
    botonesOb->addWidget(BorrarObligado);
    derecha->addLayout(botonesOb);
    derecha->addWidget(Marco(QStringLiteral("Paises Obligatorios"), ListObligados, seleccion), 1);
    abajo->addLayout(derecha, 1);
    raiz->addWidget(seleccion, 1);

    // The lists and messages are filled in before EnlazaListas receives the record. Lado() hands
    // out the address of this same member.
    lado_.Dispo = ListDispo;
    lado_.Sel = ListSel;
    lado_.Obligados = ListObligados;
    lado_.textos.sinDispo = QStringLiteral("No hay ningún pais seleccionado en la Lista de Disponibles");
    lado_.textos.yaSel = QStringLiteral("Este País ya está seleccionado");
    lado_.textos.sinSel = QStringLiteral("No hay ningún País seleccionado");
    lado_.textos.borrarSel = QStringLiteral("¿ De Verdad quiere ELIMINAR este País seleccionado ?");
    lado_.textos.borrarTodos = QStringLiteral("¿ De Verdad quiere ELIMINAR TODOS los Paises seleccionados ?");
    lado_.textos.sinSelObligado =
        QStringLiteral("No hay ningún pais seleccionado en la Lista de Países Seleccionados");
    lado_.textos.noAnadible = QStringLiteral("Esto no es un País que se pueda añadir");
    lado_.textos.yaObligado = QStringLiteral("Este País ya está seleccionado");
    lado_.textos.sinObligado = QStringLiteral("No hay ningún País seleccionado en la lista de Obligatorios");
    lado_.textos.borrarObligado = QStringLiteral("¿ De Verdad quiere ELIMINAR este País Obligatorio ?");
    EnlazaListas(lado_);
    ui::Conecta(OrdDxcc, &QPushButton::clicked, this, [this] { Ordena(QStringLiteral("Dxcc")); });
    ui::Conecta(OrdNombre, &QPushButton::clicked, this, [this] { Ordena(QStringLiteral("Nombre")); });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { Sale(); });
    resize(sizeHint().expandedTo(QSize(900, 640)));
    Prepara();
}

QWidget* ListPais::FocoSinCuentas() const {
    return ListDispo;
}

// Gives the code whichever way round the line is: "281--->España" in code order and
// "España--->281" in name order both give "281". This makes a country recognisable in any of the
// lists. It relies on OrdenActual matching the lines.
QString ListPais::Clave(const QString& e) const {
    if (EsTodos(e)) return QStringLiteral("*");
    if (EsMarcador(e)) return kMarcador;
    return OrdenActual == QLatin1String("Nombre") ? Segunda(e) : Primera(e);
}

// Looking at the first part is enough in both orders, since Ordena leaves these lines as they are.
bool ListPais::EsMarcador(const QString& e) const {
    return Primera(e) == kMarcador;
}

bool ListPais::TeclaPropia(QKeyEvent* tecla) {
    return ui::PulsaBotonDeTecla(tecla, {{Qt::Key_F10, OrdDxcc}, {Qt::Key_F11, OrdNombre}});
}

// Turning a line round twice restores it, so a second call with the same order would undo the
// first; the early return prevents that.
void ListPais::Ordena(const QString& orden) {
    if (OrdenActual == orden) return;
    // All three lists change together because a single OrdenActual describes them.
    for (QListWidget* l : {ListDispo, ListSel, ListObligados}) {
        QStringList lineas = Lineas(l);
        for (QString& e : lineas)
            if (!EsMarcador(e) && !EsTodos(e)) e = Segunda(e) + kFlecha + Primera(e);
        // Sorting follows the rewriting, so that it works on the new first part. Refilling the
        // list drops its selection.
        OrdenaLineas(lineas);
        l->clear();
        l->addItems(lineas);
    }
    OrdenActual = orden;
}

// In modes 0 and 1 the window only shows the award: the order buttons and Cancelar stay usable,
// everything that changes data is disabled.
void ListPais::ActivarMenu() {
    const int modo = Diplomas().EstadoDiplomas;
    const bool edita = modo != 0 && modo != 1;
    OrdDxcc->setEnabled(true);
    OrdNombre->setEnabled(true);
    // The casts are needed because a braced list in a range-for must have one element type, and
    // buttons and boxes are mixed here.
    for (QWidget* w : {static_cast<QWidget*>(Aceptar), static_cast<QWidget*>(AltaSel),
                       static_cast<QWidget*>(TodosSel), static_cast<QWidget*>(BorrarSel),
                       static_cast<QWidget*>(BorrarTodosSel), static_cast<QWidget*>(AltaObligado),
                       static_cast<QWidget*>(BorrarObligado), static_cast<QWidget*>(NumEntidades),
                       static_cast<QWidget*>(NumQsos), static_cast<QWidget*>(Bandas),
                       static_cast<QWidget*>(QsosPorBanda), static_cast<QWidget*>(Modos),
                       static_cast<QWidget*>(QsosPorModo)})
        w->setEnabled(edita);
    Cancelar->setEnabled(true);
}

// Reads the database before touching the lists, so a failed read shows its message and leaves the
// window without filling anything.
void ListPais::Activacion() {
    CriterioLista() = QStringLiteral("Paises");
    ProgramaDiplomas& e = Diplomas();
    QStringList paises;  // code--->name in stored order
    try {
        auto base = db::Database::open(files::resolve(e.BasePaises), db::Database::Mode::ReadOnly);
        auto rs = base->openRecordset(QStringLiteral("SELECT Dxcc, Pais FROM Dxcc ORDER BY rowid"),
                                      db::RecordsetType::Snapshot);
        // The end is tested before the first read, so an empty table simply gives no countries.
        for (; !rs->eof(); rs->moveNext()) paises << rs->text(0) + kFlecha + rs->text(1);
        base->close();
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se pueden leer los países de %1:\r\n%2").arg(e.BasePaises, error.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        Sale();
        return;
    }
    // The lines just read have the code first, whatever order was chosen earlier. With a stale
    // value here, Clave would take the name for the code.
    OrdenActual = QStringLiteral("Dxcc");
    QStringList dispo = paises;
    OrdenaLineas(dispo);
    ListDispo->clear();
    ListDispo->addItems(dispo);
    const ReglasDiploma r = principal_.LeeReglas();
    QStringList sel;
    // value(0) gives an empty text for an empty list, which then takes the other branch. A stored
    // all entry is expanded: three countries and one marker in the database give four lines, the
    // all entry and the three countries.
    if (r.ListaPaises.value(0) == kTodos) {
        for (const QString& p : paises)
            if (!EsMarcador(p)) sel << p;
        OrdenaLineas(sel);
        // Added after sorting so that it stands in the first row.
        sel.prepend(kTodos);
    } else {
        sel = r.ListaPaises;
        OrdenaLineas(sel);
    }
    ListSel->clear();
    ListSel->addItems(sel);
    QStringList obligados = r.ListaPaisesObligados;
    OrdenaLineas(obligados);
    ListObligados->clear();
    ListObligados->addItems(obligados);
    const DiplomaCargado& d = e.Diploma;
    NumEntidades->setText(Numero(d.PaisesNecesarios));
    NumQsos->setText(Numero(d.QsosPorPais));
    Bandas->setText(Numero(d.BandasPorPais));
    QsosPorBanda->setText(Numero(d.QsosPorBandaPais));
    Modos->setText(Numero(d.ModosPorPais));
    QsosPorModo->setText(Numero(d.QsosPorModoPais));
    ActivarMenu();
    // A disabled box cannot take the focus, so this applies only when editing.
    if (NumEntidades->isEnabled()) NumEntidades->setFocus();
}

// If the counts are refused, nothing is stored and the window stays open.
void ListPais::AceptarClick() {
    if (!VerificaCuentas(*this, qint32(ListSel->count()))) return;
    // Stored lines must have the code first, because Activacion assumes that form when it reads
    // them back.
    Ordena(QStringLiteral("Dxcc"));
    const int modo = Diplomas().EstadoDiplomas;
    // Other modes leave without writing anything.
    if (modo == 2 || modo == 3) {
        // The rules are read afresh and only the two country lists replaced, so the others go back
        // as they were.
        ReglasDiploma r = principal_.LeeReglas();
        const QStringList sel = Lineas(ListSel);
        // With the all entry on top, only that entry is stored. The next opening expands it again
        // from the database, so countries added there meanwhile are included.
        r.ListaPaises = sel.value(0) == kTodos ? QStringList{kTodos} : sel;
        r.ListaPaisesObligados = Lineas(ListObligados);
        principal_.PonReglas(r);
        DiplomaCargado& d = Diplomas().Diploma;
        // A text that gives no number is stored as 0.
        d.PaisesNecesarios = Cuenta(NumEntidades->text()).value_or(0);
        d.QsosPorPais = Cuenta(NumQsos->text()).value_or(0);
        d.BandasPorPais = Cuenta(Bandas->text()).value_or(0);
        d.QsosPorBandaPais = Cuenta(QsosPorBanda->text()).value_or(0);
        d.ModosPorPais = Cuenta(Modos->text()).value_or(0);
        d.QsosPorModoPais = Cuenta(QsosPorModo->text()).value_or(0);
    }
    Sale();
}

}  // namespace bv::diplomas::listas
