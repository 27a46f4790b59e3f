/*
 * Lets the operator choose an award's valid and obligatory bands and modes, and the contact types
 * that count. Two sides of three lists share one row of buttons, and SeleccionActiva tells,
 * through Lado, which side the buttons serve. Activacion fills the lists from the first row of
 * table Banda and from the main window's current rules; the flags come from the shared award
 * record. The work stays in this window's controls until AceptarClick puts it back into the main
 * window and that record, so leaving with Cancelar drops it. The database is only read.
 */
#include "awards/diploma/ListBand.h"

#include <QCheckBox>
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

namespace {

// Marks a side that is not open for changes.
const QColor kGris(192, 192, 192);

// Where each flag's box stands: group 0 "Qso vía", 1 the own station, 2 the
// correspondent's; row and column inside the group.
struct Flag {
    // Object name, and the key Marca searches by. It is unique, unlike the caption: "Fija" stands
    // on a box of group 1 and on one of group 2.
    const char* nombre;
    const char* texto;
    // Pointer to the member of the award record that the box shows, so loading and accepting run
    // over one loop and need no code for a single flag.
    bool DiplomaCargado::*marca;
    int grupo, fila, columna;
};

// A new flag needs a row here and its member in DiplomaCargado. The names "Fija" and "ViaNormal"
// must stay as they are, because Activacion and AseguraEstacionFija ask Marca for them.
const Flag kFlags[] = {
    {"ViaNormal", "Normal", &DiplomaCargado::ViaNormal, 0, 0, 0},
    {"ViaRepetidor", "Repetidor", &DiplomaCargado::ViaRepetidor, 0, 0, 1},
    {"ViaSatelite", "Satélite", &DiplomaCargado::ViaSatelite, 0, 1, 0},
    {"ViaDispMeteorica", "Disp.Meteórica", &DiplomaCargado::ViaDispMeteorica, 0, 2, 0},
    {"ViaReboteLunar", "Rebote Lunar", &DiplomaCargado::ViaReboteLunar, 0, 3, 0},
    {"MiFija", "Fija", &DiplomaCargado::MiEstacionFija, 1, 0, 0},
    {"MiPortable", "Portable", &DiplomaCargado::MiEstacionPortable, 1, 0, 1},
    {"MiMovil", "Móvil", &DiplomaCargado::MiEstacionMovil, 1, 1, 0},
    {"MiMovilMaritima", "Móvil Marítima", &DiplomaCargado::MiEstacionMovilMaritima, 1, 1, 1},
    {"MiMovilAerea", "Móvil Aérea", &DiplomaCargado::MiEstacionMovilAerea, 1, 1, 2},
    {"MiQRP", "QRP Fija", &DiplomaCargado::MiEstacionQRP, 1, 2, 0},
    {"MiPortableQRP", "QRP Portable", &DiplomaCargado::MiEstacionPortableQRP, 1, 2, 1},
    {"MiMovilQRP", "QRP Móvil", &DiplomaCargado::MiEstacionMovilQRP, 1, 2, 2},
    {"MiMovilAereaQRP", "QRP Móvil Aérea", &DiplomaCargado::MiEstacionMovilAereaQRP, 1, 3, 0},
    {"MiMovilMaritimaQRP", "QRP Móvil Marítima", &DiplomaCargado::MiEstacionMovilMaritimaQRP, 1, 3, 1},
    {"Fija", "Fija", &DiplomaCargado::Fija, 2, 0, 0},
    {"Portable", "Portable", &DiplomaCargado::Portable, 2, 0, 1},
    {"Movil", "Móvil", &DiplomaCargado::Movil, 2, 1, 0},
    {"MovilMaritima", "Movil Maritima", &DiplomaCargado::MovilMaritima, 2, 1, 1},
    {"MovilAerea", "Móvil Aeréa", &DiplomaCargado::MovilAerea, 2, 1, 2},
    {"QRP", "QRP Fija", &DiplomaCargado::QRP, 2, 2, 0},
    {"PortableQRP", "QRP Portable", &DiplomaCargado::PortableQRP, 2, 2, 1},
    {"MovilQRP", "QRP Móvil", &DiplomaCargado::MovilQRP, 2, 2, 2},
    {"MovilAereaQRP", "QRP Móvil Aérea", &DiplomaCargado::MovilAereaQRP, 2, 3, 0},
    {"MovilMaritimaQRP", "QRP Móvil Marítima", &DiplomaCargado::MovilMaritimaQRP, 2, 3, 1},
};

}  // namespace

// Builds the controls top down: heading, buttons, the two sides, the flags; then the signals.
// Prepara comes last, when the controls exist.
ListBand::ListBand(FZudevivo& principal)
    : SelectorLista(principal, QStringLiteral("ListBand"), QStringLiteral("Bandas y Modos válidos")) {
    FondoGris();
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QGroupBox(this);
    auto* cab = new QGridLayout(arriba);
    CreaRotulos(arriba, 12);
    cab->addWidget(LabelDiploma, 0, 0);
    cab->addWidget(Mensaje, 0, 1, 2, 1);
    cab->setColumnStretch(1, 1);
    cab->setRowMinimumHeight(1, 40);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("Aceptar y Salir"), arriba);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar y Salir"), arriba);
    cab->addWidget(Aceptar, 0, 2);
    cab->addWidget(Cancelar, 1, 2);
    raiz->addWidget(arriba);

    auto* barra = new QGroupBox(this);
    auto* bl = new QHBoxLayout(barra);
    CreaBotones(barra, {QStringLiteral("Añadir &Disponible"), QStringLiteral("Añadir &Todo"),
                        QStringLiteral("&Borrar Selección"), QStringLiteral("&Eliminar Todo"),
                        QStringLiteral("Añadir &Obligada/o"), QStringLiteral("Bo&rra Obligada/o ")});
    for (QPushButton* b : {AltaSel, TodosSel, BorrarSel, BorrarTodosSel, AltaObligado, BorrarObligado})
        bl->addWidget(b);
    raiz->addWidget(barra);

    // The two sides, built alike.
    auto* lados = new QHBoxLayout;
    // Builds one side and hands its widgets back through the reference parameters: the two count
    // boxes, the three lists in `l`, the widgets to open and close in `suyos`, the button in
    // `conf`. The arrays of three run in the order available, selected, obligatory.
    const auto lado = [&](const char* marco, const QString& titulo, const char* boton, const QString& textoBoton,
                          const QString& rotuloNum, const QString& rotuloQsos, QLineEdit*& num, QLineEdit*& qsos,
                          const char* numNombre, const char* qsosNombre, const char* const listas[3],
                          const char* const paneles[3], const QString titulos[3], LadoSelector& l,
                          QVector<QWidget*>& suyos, QPushButton*& conf) -> QGroupBox* {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(QString::fromLatin1(marco));
        auto* v = new QVBoxLayout(g);
        conf = ui::Boton(boton, textoBoton, g);
        v->addWidget(conf);
        auto* cuentas = new QHBoxLayout;
        num = new QLineEdit(g);
        num->setObjectName(QString::fromLatin1(numNombre));
        qsos = new QLineEdit(g);
        qsos->setObjectName(QString::fromLatin1(qsosNombre));
        for (QLineEdit* c : {num, qsos}) {
            c->setMaxLength(6);
            c->setMaximumWidth(70);
        }
        // The side's colour is its caption's and its button's only.
        auto* r1 = new QLabel(rotuloNum, g);
        auto* r2 = new QLabel(rotuloQsos, g);
        Colores(r1, Qt::black);
        Colores(r2, Qt::black);
        cuentas->addWidget(r1);
        cuentas->addWidget(num);
        cuentas->addWidget(r2);
        cuentas->addWidget(qsos);
        cuentas->addStretch(1);
        v->addLayout(cuentas);
        auto* tres = new QHBoxLayout;
        // Addresses of the fields of `l`, so the loop can set them; their order must match names,
        // titles and colours.
        QListWidget** destino[] = {&l.Dispo, &l.Sel, &l.Obligados};
        const QColor fondos[] = {QColor(192, 255, 255), QColor(255, 255, 192), QColor(0, 192, 192)};
        const QColor letras[] = {Qt::red, Qt::blue, QColor(0, 128, 0)};
        for (int i = 0; i < 3; ++i) {
            auto* p = new QGroupBox(titulos[i], g);
            p->setObjectName(QString::fromLatin1(paneles[i]));
            Colores(p, Qt::black);
            auto* pl = new QVBoxLayout(p);
            *destino[i] = CreaLista(listas[i], fondos[i], letras[i], p);
            pl->addWidget(*destino[i]);
            tres->addWidget(p);
            suyos << p;
        }
        // The button `conf` is not among them: a closed side must keep it enabled, since a click
        // on it is how the side is opened.
        suyos << num << qsos;
        v->addLayout(tres, 1);
        return g;
    };
    static const char* const kListasBandas[3] = {"ListDispo", "ListSel", "ListObligadas"};
    static const char* const kPanelesBandas[3] = {"PanelBandasDispo", "PanelSelBandas", "PanelBandasObligadas"};
    static const char* const kListasModos[3] = {"ListDispoModos", "ListSelModos", "ListObligados"};
    static const char* const kPanelesModos[3] = {"PanelModosDispo", "PanelSelModos", "PanelModosObligados"};
    const QString titulosBandas[3] = {QStringLiteral("Disponibles"), QStringLiteral("Seleccionadas"),
                                      QStringLiteral("Obligatorias")};
    const QString titulosModos[3] = {QStringLiteral("Disponibles"), QStringLiteral("Seleccionados"),
                                     QStringLiteral("Obligatorios")};
    SeleccionBandas = lado("SeleccionBandas", QStringLiteral("Selección de Bandas"), "ConfigurarBandas",
                           QStringLiteral("Configurar &Bandas"), QStringLiteral("Bandas necesarias"),
                           QStringLiteral("QSOS por Banda"), NumEntidades, NumQsos, "NumEntidades", "NumQsos",
                           kListasBandas, kPanelesBandas, titulosBandas, bandas_, panelesBandas_, ConfigurarBandas);
    SeleccionModos = lado("SeleccionModos", QStringLiteral("Selección de Modos"), "ConfigurarModos",
                          QStringLiteral("Configurar &Modos"), QStringLiteral("Modos necesarios"),
                          QStringLiteral("QSOS por Modo"), NumModoEntidades, NumModoQsos, "NumModoEntidades",
                          "NumModoQsos", kListasModos, kPanelesModos, titulosModos, modos_, panelesModos_,
                          ConfigurarModos);
    // Second names for the widgets in bandas_ and modos_, which their parent widgets own.
    ListDispo = bandas_.Dispo;
    ListSel = bandas_.Sel;
    ListObligadas = bandas_.Obligados;
    ListDispoModos = modos_.Dispo;
    ListSelModos = modos_.Sel;
    ListObligados = modos_.Obligados;
    lados->addWidget(SeleccionBandas);
    lados->addWidget(SeleccionModos);
    raiz->addLayout(lados, 1);

    PanelTipoQsos = new QGroupBox(QStringLiteral("Tipo de Qsos válidos"), this);
    PanelTipoQsos->setObjectName(QStringLiteral("PanelTipoQsos"));
    auto* tipos = new QHBoxLayout(PanelTipoQsos);
    const QString grupos[] = {QStringLiteral("Qso vía"), QStringLiteral("Mi estación puede estar en"),
                              QStringLiteral("Estación del CORRESPONSAL")};
    const char* nombresGrupo[] = {"QsoVia", "MiEstacion", "EstacionContacto"};
    QGridLayout* rejillas[3];
    for (int g = 0; g < 3; ++g) {
        auto* grupo = new QGroupBox(grupos[g], PanelTipoQsos);
        grupo->setObjectName(QString::fromLatin1(nombresGrupo[g]));
        rejillas[g] = new QGridLayout(grupo);
        tipos->addWidget(grupo, g == 0 ? 1 : 2);
    }
    for (const Flag& f : kFlags) {
        auto* c = new QCheckBox(QString::fromUtf8(f.texto), PanelTipoQsos);
        c->setObjectName(QString::fromLatin1(f.nombre));
        rejillas[f.grupo]->addWidget(c, f.fila, f.columna);
        // Group 2 holds the correspondent's boxes, the ones AseguraEstacionFija looks at.
        casillas_.append({c, f.marca, f.grupo == 2});
        // clicked comes from the operator and not from setChecked, so the ticks set by code do not
        // start this again.
        if (f.grupo == 2) ui::Conecta(c, &QCheckBox::clicked, this, [this] { AseguraEstacionFija(); });
    }
    raiz->addWidget(PanelTipoQsos);

    const auto textos = [](bool banda) {
        TextosLado t;
        if (banda) {
            t.sinDispo = QStringLiteral("No hay ningún Banda Seleccionada en la Lista de Disponibles");
            t.yaSel = QStringLiteral("Esta Banda ya está Seleccionada");
            t.sinSel = QStringLiteral("No hay Banda Seleccionada");
            t.borrarSel = QStringLiteral("¿ De Verdad quiere ELIMINAR este Banda Seleccionada ?");
            t.borrarTodos = QStringLiteral("¿ De Verdad quiere ELIMINAR TODAS las Bandas Seleccionadas ?");
            t.sinSelObligado = QStringLiteral("No hay ningúna Banda Seleccionada en la Lista de Bandas Seleccionadas");
            t.yaObligado = QStringLiteral("Esta Banda ya está Seleccionada");
            t.sinObligado = QStringLiteral("No hay Banda Seleccionada en la lista de Obligatorias");
            t.borrarObligado = QStringLiteral("¿ De Verdad quiere ELIMINAR esta Banda Obligatoria ?");
        } else {
            t.sinDispo = QStringLiteral("No hay Modo Seleccionado en la Lista de Disponibles");
            t.yaSel = QStringLiteral("Este Modo ya está Seleccionado");
            t.sinSel = QStringLiteral("No hay Modo Seleccionado");
            t.borrarSel = QStringLiteral("¿ De Verdad quiere ELIMINAR este Modo Seleccionado ?");
            t.borrarTodos = QStringLiteral("¿ De Verdad quiere ELIMINAR TODAS las Modos Seleccionadas ?");
            t.sinSelObligado = QStringLiteral("No hay Modo Seleccionado en la Lista de Modos Seleccionadas");
            t.yaObligado = QStringLiteral("Este Modo ya está Seleccionado");
            t.sinObligado = QStringLiteral("No hay Modo Seleccionado en la lista de Obligatorios");
            t.borrarObligado = QStringLiteral("¿ De Verdad quiere ELIMINAR este Modo Obligatorio ?");
        }
        return t;
    };
    bandas_.textos = textos(true);
    modos_.textos = textos(false);
    EnlazaListas(bandas_);
    ui::Conecta(ConfigurarBandas, &QPushButton::clicked, this, [this] {
        // Set together with the two calls below, so that Lado and the enabled panels agree.
        SeleccionActiva = 0;
        ActivarBandas(true);
        ActivarModos(false);
    });
    ui::Conecta(ConfigurarModos, &QPushButton::clicked, this, [this] {
        SeleccionActiva = 1;
        ActivarModos(true);
        ActivarBandas(false);
    });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { Sale(); });
    resize(sizeHint().expandedTo(QSize(980, 700)));
    Prepara();
}

// Searches by object name, exactly; null for a name that is not in kFlags.
QCheckBox* ListBand::Marca(const QString& nombre) const {
    for (const Casilla& c : casillas_)
        if (c.caja->objectName() == nombre) return c.caja;
    return nullptr;
}

QWidget* ListBand::FocoSinCuentas() const {
    return ListDispo;
}

LadoSelector* ListBand::Lado() {
    // 0 is the bands side and 1 the modes side; for another value there is no side, and the caller
    // gets null.
    return SeleccionActiva == 0 ? &bandas_ : SeleccionActiva == 1 ? &modos_ : nullptr;
}

void ListBand::ActivarBandas(bool activa) {
    for (QWidget* w : panelesBandas_) w->setEnabled(activa);
    const QColor c = activa ? QColor(255, 0, 255) : kGris;
    Colores(SeleccionBandas, c);
    Colores(ConfigurarBandas, c);
    // Only opening a side touches the other one, by clearing the choice in its lists; closing
    // leaves the choices as they are.
    if (activa)
        for (QListWidget* l : {ListDispoModos, ListSelModos, ListObligados}) SinEleccion(l);
}

// Mirror of ActivarBandas with its own colour. It does not close the bands side, so a switch needs
// both calls.
void ListBand::ActivarModos(bool activa) {
    for (QWidget* w : panelesModos_) w->setEnabled(activa);
    const QColor c = activa ? QColor(0, 0, 255) : kGris;
    Colores(SeleccionModos, c);
    Colores(ConfigurarModos, c);
    if (activa)
        for (QListWidget* l : {ListDispo, ListSel, ListObligadas}) SinEleccion(l);
}

void ListBand::ActivarMenu() {
    const int modo = Diplomas().EstadoDiplomas;
    // In modes 0 and 1 the window is for reading: accepting, the side buttons and the flags are
    // closed, and Cancelar is the way out.
    const bool edita = modo != 0 && modo != 1;
    // NumModoEntidades and NumModoQsos are not listed, because ActivarModos(false) below closes
    // them with the rest of their side.
    for (QWidget* w : {static_cast<QWidget*>(PanelTipoQsos), static_cast<QWidget*>(NumEntidades),
                       static_cast<QWidget*>(NumQsos), static_cast<QWidget*>(Aceptar),
                       static_cast<QWidget*>(AltaSel), static_cast<QWidget*>(TodosSel),
                       static_cast<QWidget*>(BorrarSel), static_cast<QWidget*>(BorrarTodosSel),
                       static_cast<QWidget*>(AltaObligado), static_cast<QWidget*>(BorrarObligado),
                       static_cast<QWidget*>(ConfigurarBandas), static_cast<QWidget*>(ConfigurarModos)})
        w->setEnabled(edita);
    // Editing starts on the bands side, in step with the two calls below. When only reading, the
    // value stays as it was.
    if (edita) SeleccionActiva = 0;
    ActivarBandas(edita);
    ActivarModos(false);
    Cancelar->setEnabled(true);
}

// Keeps at least one kind of station for the correspondent. Unticking "Fija" while it is the only
// one ticks it again; with "Portable" ticked it may stay off.
void ListBand::AseguraEstacionFija() {
    for (const Casilla& c : casillas_)
        if (c.corresponsal && c.caja->objectName() != QLatin1String("Fija") && c.caja->isChecked()) return;
    Marca(QStringLiteral("Fija"))->setChecked(true);
}

// Reads by position, not by name, so it depends on the column order of Banda as SELECT * returns
// it. Positions 0 to 13 are bands; 14 to 25, 30 to 35 and 44 to 58 are modes, up to 33 in all; the
// positions between are passed over.
void ListBand::LeeBanda(const QVariantList& fila, QStringList& bandas, QStringList& modos) {
    const auto anade = [&fila](QStringList& l, int desde, int hasta) {
        // A row with fewer columns ends the range early instead of reading past it: with 20
        // columns the modes stop at position 19.
        for (int i = desde; i <= hasta && i < fila.size(); ++i) {
            const QString t = fila[i].isNull() ? QString() : fila[i].toString();
            if (!t.isEmpty()) l << t;
        }
    };
    anade(bandas, 0, 13);
    anade(modos, 14, 25);
    anade(modos, 30, 35);
    anade(modos, 44, 58);
}

// The reading that can fail comes first. The table is read and the file closed before a control is
// filled, so after an error the window closes with its lists and boxes untouched.
void ListBand::Activacion() {
    ProgramaDiplomas& e = Diplomas();
    QStringList bandas, modos;
    QString fallo;
    try {
        auto base = db::Database::open(files::resolve(e.BaseLibro), db::Database::Mode::ReadOnly);
        auto rs = base->openRecordset(QStringLiteral("SELECT * FROM Banda ORDER BY rowid"),
                                      db::RecordsetType::Snapshot);
        // Only the first row by rowid counts; an empty table is reported through the same message
        // as a database error.
        if (rs->eof()) {
            fallo = QStringLiteral("La tabla Banda no tiene ninguna fila");
        } else {
            QVariantList fila;
            for (int i = 0; i < rs->fieldCount(); ++i) fila << rs->value(i);
            LeeBanda(fila, bandas, modos);
        }
        // The recordset is released before the database it reads from is closed.
        rs.reset();
        base->close();
    } catch (const db::DbError& error) {
        fallo = error.message();
    }
    if (!fallo.isEmpty()) {
        ui::msgBox(QStringLiteral("No se pueden leer las bandas y modos de %1:\r\n%2").arg(e.BaseLibro, fallo),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        Sale();
        return;
    }
    // Taken from the lists on the main window, not from the database, so choices accepted earlier
    // but not yet saved are shown.
    const ReglasDiploma r = principal_.LeeReglas();
    ListDispo->clear();
    ListDispo->addItems(bandas);
    ListSel->clear();
    ListSel->addItems(r.ListaBandas);
    ListObligadas->clear();
    ListObligadas->addItems(r.ListaBandasObligadas);
    const DiplomaCargado& d = e.Diploma;
    NumEntidades->setText(Numero(d.BandasNecesarias));
    ListDispoModos->clear();
    ListDispoModos->addItems(modos);
    ListSelModos->clear();
    ListSelModos->addItems(r.ListaModos);
    ListObligados->clear();
    ListObligados->addItems(r.ListaModosObligados);
    NumModoEntidades->setText(Numero(d.ModosNecesarios));
    for (const Casilla& c : casillas_) c.caja->setChecked(d.*c.marca);
    // A record without any correspondent flag opens with "Fija" ticked.
    AseguraEstacionFija();
    // In mode 2 these two boxes are ticked in addition to whatever the record holds.
    if (e.EstadoDiplomas == 2) {
        Marca(QStringLiteral("ViaNormal"))->setChecked(true);
        Marca(QStringLiteral("Fija"))->setChecked(true);
    }
    ActivarMenu();
}

void ListBand::EnfocaCuenta(QLineEdit* caja) {
    // A disabled box cannot take the focus, so its side is opened first by clicking the button of
    // the side that contains it. If that button is disabled too, click does nothing.
    if (!caja->isEnabled()) (panelesBandas_.contains(caja) ? ConfigurarBandas : ConfigurarModos)->click();
    caja->setFocus();
}

bool ListBand::EsCuenta(QObject* o) const {
    return o && (o == NumEntidades || o == NumQsos);
}

bool ListBand::TeclaCuenta(QLineEdit* caja, QKeyEvent* tecla) {
    // Enter moves between the two band boxes and is reported as handled; other keys go to
    // Mayusculas, whose answer is passed on.
    if (!EsEnter(tecla)) return Mayusculas(caja, tecla);
    (caja == NumEntidades ? NumQsos : NumEntidades)->setFocus();
    return true;
}

void ListBand::EntraCuenta(QLineEdit* caja) {
    Resalta(caja, true);
    Mensaje->setText(caja == NumEntidades
                         ? QStringLiteral("Introduzca el número necesario de Bandas para conseguir el Diploma.\n.- En "
                                          "caso contrario déjelo en blanco.")
                         : QStringLiteral(".- Rellene este dato si las Bases del Diploma exigen taxatívamente un "
                                          "número necesario de QSOS por Banda.\n.- En caso contrario déjelo en "
                                          "blanco. El programa evaluará el número de Bandas y Modos Obligatorias."));
    Mensaje->setVisible(true);
}

void ListBand::AceptarClick() {
    // A failed check returns without closing, so the operator can correct the counts.
    if (!VerificaCuentas(*this, qint32(ListSel->count()))) return;
    const int modo = Diplomas().EstadoDiplomas;
    // Only modes 2 and 3 store; in another mode the window just closes.
    if (modo == 2 || modo == 3) {
        // Reads the whole set again and replaces four of its twenty lists, because PonReglas is
        // given a full ReglasDiploma: one built from nothing would bring sixteen empty lists.
        ReglasDiploma r = principal_.LeeReglas();
        r.ListaBandas = Lineas(ListSel);
        r.ListaBandasObligadas = Lineas(ListObligadas);
        r.ListaModos = Lineas(ListSelModos);
        r.ListaModosObligados = Lineas(ListObligados);
        principal_.PonReglas(r);
        // A reference to the shared record, not a copy, so the assignments take effect at once.
        // The database gets them when the main window saves.
        DiplomaCargado& d = Diplomas().Diploma;
        // Text that gives no number, such as a box left blank, is stored as 0.
        d.BandasNecesarias = Cuenta(NumEntidades->text()).value_or(0);
        d.ModosNecesarios = Cuenta(NumModoEntidades->text()).value_or(0);
        for (const Casilla& c : casillas_) d.*c.marca = c.caja->isChecked();
    }
    Sale();
}

}  // namespace bv::diplomas::listas
