/*
 * Shows the municipalities or the other towns of one province in a dialog where one can be chosen,
 * added, changed or deleted. The opener and the dialog exchange data through the shared object
 * from EntregaLista(): it names the province and the kind of list, and receives the chosen text
 * and code. The window moves between three states, list, editing and everything disabled, and the
 * key handling tells them apart by which buttons are enabled. A save passes VerificaDatos, then
 * one of the functions built on Escribe, and after it the whole list is read again from the
 * database instead of patching one row.
 */
#include "geo/FListMun.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "comun/Cifrado.h"
#include "comun/Valores.h"
#include "geo/Localidades.h"
#include "geo/Locator.h"
#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "platform/db/Database.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::geo {

namespace {

// What each line keeps besides its text.
enum Dato : int { DatoNombre = Qt::UserRole, DatoCodigo, DatoLatitud, DatoLongitud, DatoLocator };

// One row as read from the database and decoded. linea is derived from the other fields, so
// Compone() has to run after nombre, codigo and locator are set; without code or locator it gives
// "NOMBRE (-----) ===>".
struct Entrada {
    QString nombre, codigo, latitud, longitud, locator, linea;
    void Compone() {
        linea = nombre + QStringLiteral(" (") + (codigo.isEmpty() ? QStringLiteral("-----") : codigo) +
                QStringLiteral(") ===>") + locator;
    }
};

// Rows read between two repaints of a long list.
constexpr int kFilasEntreEventos = 200;

const QColor kColorFoco(192, 255, 255);

const QString kErrorNumerico = QStringLiteral("Error en dato numérico");
const QString kErrorDme = QStringLiteral("Error en DME");
const QString kNoNumerico = QStringLiteral("Estos datos tienen que ser numéricos");
const QString kErrorNombreMunicipio = QStringLiteral("Error en nombre de Municipio");

QString MensajeNombrePoblacion() {
    return QStringLiteral(
               "Ya hay una POBLACIÓN (que no es Municipio) con el mismo nombre en esta provincia.- ") +
           QStringLiteral(
               "Si quiere asignar un Codigo DME a esa población debe abrir la carpeta de Poblaciones ") +
           QStringLiteral("y borrar previamente la población.");
}

// Why a write was refused; an empty text means it was made.
struct Rechazo {
    QString texto, titulo;
};

// One save or delete: the file opened for writing, the checks and the writes
// of `escritura` in one transaction, confirmed only when nothing refused it.
// The box of a refusal or a failure is shown once the file is closed, so no
// lock is held while it waits.
bool Escribe(QWidget* ventana, const QString& provincia, const QString& que,
             const std::function<Rechazo(EdicionMunicipios&)>& escritura) {
    Rechazo rechazo;
    // edicion lives only inside the try block, so it is gone before the message box below opens.
    // Confirma() is in here as well, so a failure while confirming is reported like any other.
    try {
        EdicionMunicipios edicion(provincia);
        rechazo = escritura(edicion);
        if (rechazo.texto.isEmpty()) edicion.Confirma();
    } catch (const db::DbError& error) {
        // que has to be "grabar" or "borrar", since the participle at the end is picked by it. The
        // four texts go in with one arg() call, so a percent sign in the path or the database
        // message is not taken for a place marker.
        rechazo = {
            QStringLiteral("No se ha podido %1 en la base de municipios (%2): %3. No se ha %4 nada.")
                .arg(que, RutaBaseMunicipios(), error.message(),
                     que == QLatin1String("borrar") ? QStringLiteral("borrado") : QStringLiteral("grabado")),
            QStringLiteral("Error en la base de municipios")};
    }
    if (rechazo.texto.isEmpty()) return true;
    ui::msgBox(rechazo.texto, ui::Buttons::Ok, ui::Icon::Critical, rechazo.titulo, ventana);
    return false;
}

QLabel* Rotulo(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

QLineEdit* Caja(const QString& nombre, QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    return c;
}

// A hidden control keeps its room, so the window keeps its size in every state.
void GuardaSitio(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

}  // namespace

FListMun::FListMun(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FListMun"));
    setWindowTitle(QStringLiteral("Municipios"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // Without a window manager it takes the keyboard, and gives it back to its opener when it closes.
    ui::ActivacionAlMostrar(this);

    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    raiz->addWidget(Label1);
    EdicionListMun = new QLineEdit(this);
    EdicionListMun->setObjectName(QStringLiteral("ListMun.Edicion"));
    raiz->addWidget(EdicionListMun);
    ListMun = new QListWidget(this);
    ListMun->setObjectName(QStringLiteral("ListMun"));
    ListMun->setMinimumHeight(240);
    ListMun->setUniformItemSizes(true);  // one line each: a long list is laid out at once
    raiz->addWidget(ListMun);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    raiz->addWidget(Label2);

    auto* edicion = new QGridLayout;
    LabelNombreMunicipio = Rotulo(QStringLiteral("LabelNombreMunicipio"), QStringLiteral("Municipio"), this);
    NombreMunicipio = Caja(QStringLiteral("NombreMunicipio"), this);
    LabelCodigo = Rotulo(QStringLiteral("LabelCodigo"), QStringLiteral("Código DME"), this);
    CodigoDme = Caja(QStringLiteral("CodigoDme"), this);
    LabelLatitud = Rotulo(QStringLiteral("LabelLatitud"), QStringLiteral("Latitud"), this);
    Latitud = Caja(QStringLiteral("Latitud"), this);
    LabelLongitud = Rotulo(QStringLiteral("LabelLongitud"), QStringLiteral("Longitud"), this);
    Longitud = Caja(QStringLiteral("Longitud"), this);
    Label3 = Rotulo(QStringLiteral("Label3"),
                    QStringLiteral("Grados con decimales: la Latitud Sur y la Longitud Oeste se escriben en "
                                   "negativo (por ejemplo -3,7038)"),
                    this);
    Label3->setWordWrap(true);
    edicion->addWidget(LabelNombreMunicipio, 0, 0);
    edicion->addWidget(NombreMunicipio, 0, 1, 1, 3);
    edicion->addWidget(LabelCodigo, 1, 0);
    edicion->addWidget(CodigoDme, 1, 1);
    edicion->addWidget(LabelLatitud, 2, 0);
    edicion->addWidget(Latitud, 2, 1);
    edicion->addWidget(LabelLongitud, 2, 2);
    edicion->addWidget(Longitud, 2, 3);
    edicion->addWidget(Label3, 3, 0, 1, 4);
    raiz->addLayout(edicion);

    auto* mantenimiento = new QHBoxLayout;
    Nuevo = ui::Boton("Nuevo", QStringLiteral("&Nuevo"), this);
    Modifica = ui::Boton("Modifica", QStringLiteral("&Modifica"), this);
    Borra = ui::Boton("Borra", QStringLiteral("&Borra"), this);
    Grabar = ui::Boton("Grabar", QStringLiteral("&Grabar"), this);
    CancelarGrabar = ui::Boton("CancelarGrabar", QStringLiteral("&Cancelar"), this);
    // The maintenance buttons start disabled, since the list has to be loaded first;
    // ActivaControles then opens those that fit the state.
    for (QPushButton* b : {Nuevo, Modifica, Borra, Grabar, CancelarGrabar}) {
        b->setEnabled(false);
        mantenimiento->addWidget(b);
    }
    raiz->addLayout(mantenimiento);

    auto* botones = new QHBoxLayout;
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar y Salir"), this);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("&Cancelar y Salir"), this);
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    raiz->addLayout(botones);
    setFixedWidth(460);

    // The filter sits on each control that can take the focus, because a key press reaches the
    // focused control before the dialog, and the function keys and Esc must work from all of them.
    for (QWidget* w : QWidgetList{EdicionListMun, ListMun, Aceptar, Cancelar, Nuevo, Modifica, Borra, Grabar,
                                  CancelarGrabar, NombreMunicipio, CodigoDme, Latitud, Longitud})
        w->installEventFilter(this);
    for (QWidget* w : Edicion()) {
        GuardaSitio(w);
        w->hide();
    }

    ui::Conecta(Aceptar, &QPushButton::clicked, this, &FListMun::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &FListMun::CancelarClick);
    ui::Conecta(Nuevo, &QPushButton::clicked, this, &FListMun::NuevoClick);
    ui::Conecta(Modifica, &QPushButton::clicked, this, &FListMun::ModificaClick);
    ui::Conecta(Borra, &QPushButton::clicked, this, &FListMun::BorraClick);
    ui::Conecta(Grabar, &QPushButton::clicked, this, &FListMun::GrabarClick);
    ui::Conecta(CancelarGrabar, &QPushButton::clicked, this, &FListMun::CancelarGrabarClick);
    ui::Conecta(ListMun, &QListWidget::currentRowChanged, this, [this] { SigueEntradaActual(); });
    // textEdited comes only from the user's editing, so the setText() below does not call this
    // again. setText() moves the cursor to the end, hence the position is put back.
    ui::Conecta(NombreMunicipio, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString capitales = texto.toUpper();
        if (capitales == texto) return;
        const int cursor = NombreMunicipio->cursorPosition();
        NombreMunicipio->setText(capitales);
        NombreMunicipio->setCursorPosition(cursor);
    });
    ui::Conecta(EdicionListMun, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString capitales = texto.toUpper();
        if (capitales != texto) {
            const int cursor = EdicionListMun->cursorPosition();
            EdicionListMun->setText(capitales);
            EdicionListMun->setCursorPosition(cursor);
        }
        Posiciona(capitales);
    });
    // Taken on a click and not on each change of row, because Posiciona also changes the row while
    // the user types and would overwrite the letters typed so far.
    ui::Conecta(ListMun, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { EdicionListMun->setText(item->text()); });
}

FListMun::~FListMun() = default;

void FListMun::EstadoLabel1(const QString& texto, bool rojo) {
    Label1->setText(texto);
    Label1->setStyleSheet(rojo ? QStringLiteral("color: rgb(255, 0, 0)")
                               : QStringLiteral("color: rgb(0, 0, 255)"));
}

// Starts the load at the first show only; a window hidden and shown again keeps its rows. Until
// the load ends the controls stay disabled, and with them the keys that Tecla maps to buttons.
void FListMun::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    if (activado_) return;
    activado_ = true;
    const bool municipios = EntregaLista().ListaDeMunicipios;
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    Label2->setText(municipios
                        ? QStringLiteral("Se le recuerda que aquí solo se pueden modificar, borrar o añadir "
                                         "Poblaciones que sean Municipios")
                        : QStringLiteral("Se le recuerda que aquí solo se pueden modificar, borrar o añadir "
                                         "Poblaciones que NO sean Municipios"));
    EstadoLabel1(municipios ? QStringLiteral(" Seleccionando Municipios .- Espere, por favor")
                            : QStringLiteral(" Seleccionando Poblaciones .- Espere, por favor"),
                 true);
    ListMun->setEnabled(false);
    EdicionListMun->setEnabled(false);
    // Filled once the window is on screen, so it paints while a long list loads.
    QTimer::singleShot(0, this, ui::MiembroProtegido(this, &FListMun::MuestraPoblacionesProvincia));
} catch (...) {
    ui::InformaDelError();
}

// Runs at the first show and again after a successful save or a deletion. It reads the rows,
// decodes them, sorts them in memory and only then fills the widget. Each return emits
// listaCargada, after an error too, so a listener is not left waiting; after an error only
// Cancelar is enabled.
void FListMun::MuestraPoblacionesProvincia() {
    // Off first, because clear() can change the current row and SigueEntradaActual would then
    // enable Modifica and Borra during the load.
    enLista_ = false;
    ListMun->clear();
    EdicionListMun->clear();
    const EntregaListaMunicipios& entrega = EntregaLista();
    numeroProvincia_.clear();
    QString numero;
    if (!ObtieneNumeroProvincia(entrega.ProvinciaLista, numero)) {
        EstadoLabel1(QStringLiteral(" Falta la Provincia o el nombre es erróneo"), true);
        Cancelar->setEnabled(true);
        emit listaCargada();
        return;
    }
    numeroProvincia_ = numero;
    QVector<Entrada> entradas;
    try {
        auto base = db::Database::open(RutaBaseMunicipios(), db::Database::Mode::ReadOnly);
        {
            // The recordset lives in this inner block, so it is gone before base->close() runs.
            const QString campo =
                entrega.ListaDeMunicipios ? QStringLiteral("Municipio") : QStringLiteral("Poblacion");
            // The province number is bound as a parameter; column and table names cannot be bound,
            // and come from two fixed pairs.
            auto filas = base->openRecordset(
                QStringLiteral("SELECT %1, Codigo, Latitud, Longitud FROM %2 WHERE Prov = ?")
                    .arg(campo, entrega.ListaDeMunicipios ? QStringLiteral("Municipios")
                                                          : QStringLiteral("Poblaciones")),
                db::RecordsetType::Snapshot, {numero});
            // The key read once, not at every row.
            const QString clave = comun::ClaveCifrado();
            for (int leidas = 0; !filas->eof(); filas->moveNext(), ++leidas) {
                Entrada e;
                comun::DecodificaTextoMunicipios(e.nombre, filas->text(campo), clave);
                const QString codigo = filas->text(QStringLiteral("Codigo"));
                // An empty code stays empty and later marks the row as a town that is not a
                // municipality.
                if (!codigo.isEmpty()) comun::DecodificaCodigoMunicipio(e.codigo, codigo, clave);
                const QString lat = filas->text(QStringLiteral("Latitud"));
                const QString lon = filas->text(QStringLiteral("Longitud"));
                float longitud = 0, latitud = 0;
                // The texts go in as latitude, longitude but the numbers come back as longitude,
                // latitude, and ConvierteCoordenadasEnLocator takes them in that second order too.
                // A row without a usable position gets "-" for both and keeps an empty locator.
                if (!lat.isEmpty() && !lon.isEmpty() && ConviertePosicionTexto(lat, lon, longitud, latitud)) {
                    e.latitud = lat;
                    e.longitud = lon;
                    ConvierteCoordenadasEnLocator(e.locator, longitud, latitud);
                } else {
                    e.latitud = e.longitud = QStringLiteral("-");
                }
                e.Compone();
                entradas.append(e);
                // True at leidas 199, 399 and so on, that is after each full 200 rows.
                if (cediendo_ && leidas % kFilasEntreEventos == kFilasEntreEventos - 1)
                    QApplication::processEvents();
            }
        }
        base->close();
    } catch (const db::DbError& error) {
        // Nothing can be chosen from a list that could not be read.
        ListMun->clear();
        EstadoLabel1(QStringLiteral(" No se puede leer la base de datos de municipios: ") + error.message(),
                     true);
        Cancelar->setEnabled(true);
        emit listaCargada();
        return;
    }
    // Sorted here and not in the query because the names are readable only after decoding. The
    // sort is stable, so rows with the same text keep the order in which they were read.
    std::stable_sort(entradas.begin(), entradas.end(), [](const Entrada& a, const Entrada& b) {
        return a.linea.compare(b.linea, Qt::CaseInsensitive) < 0;
    });
    for (const Entrada& e : entradas) {
        auto* item = new QListWidgetItem(e.linea, ListMun);
        item->setData(DatoNombre, e.nombre);
        item->setData(DatoCodigo, e.codigo);
        item->setData(DatoLatitud, e.latitud);
        item->setData(DatoLongitud, e.longitud);
        item->setData(DatoLocator, e.locator);
    }
    // Nothing is chosen yet: Modifica and Borra stay off until a row is current, and Aceptar asks
    // for a choice.
    ListMun->setCurrentRow(-1);
    EstadoLabel1(QStringLiteral("Seleccione una Población de la lista o vaya tecleando sus iniciales. ") +
                     QStringLiteral("La lista se irá posicionando automáticamente en correspondencia ") +
                     QStringLiteral("a las letras tecleadas."),
                 false);
    // Nuevo once the province is known, an empty one too: its first entry is added here.
    ActivaControles(true);
    EdicionListMun->setFocus(Qt::OtherFocusReason);
    emit listaCargada();
}

// True is the list state, false the editing state. Aceptar and Cancelar are enabled in one, Grabar
// and CancelarGrabar in the other, which F12 and Esc rely on to pick their button. The DME code
// and the hint on signs show only when municipalities are edited.
void FListMun::ActivaControles(bool lista) {
    enLista_ = lista;
    for (QWidget* w : QWidgetList{Aceptar, Cancelar, Nuevo, ListMun, EdicionListMun}) w->setEnabled(lista);
    Grabar->setEnabled(!lista);
    CancelarGrabar->setEnabled(!lista);
    const bool municipios = EntregaLista().ListaDeMunicipios;
    for (QWidget* w :
         QWidgetList{NombreMunicipio, LabelNombreMunicipio, Latitud, LabelLatitud, Longitud, LabelLongitud})
        w->setVisible(!lista);
    for (QWidget* w : QWidgetList{CodigoDme, LabelCodigo, Label3}) w->setVisible(!lista && municipios);
    if (lista) {
        SigueEntradaActual();
    } else {
        Modifica->setEnabled(false);
        Borra->setEnabled(false);
    }
}

// The state between confirming and the end of the write: with every button off, the shortcut keys
// find nothing to press. It must be followed by ActivaControles or a rebuild of the list, or the
// window stays locked.
void FListMun::Desactivacontroles() {
    enLista_ = false;
    for (QWidget* w : QWidgetList{Aceptar, Cancelar, Nuevo, Modifica, Borra, Grabar, CancelarGrabar, ListMun,
                                  EdicionListMun})
        w->setEnabled(false);
    for (QWidget* w : Edicion()) w->hide();
}

QWidgetList FListMun::Edicion() const {
    return {NombreMunicipio, CodigoDme,    Latitud,       Longitud, LabelNombreMunicipio,
            LabelCodigo,     LabelLatitud, LabelLongitud, Label3};
}

// Called at each row change and on return to the list state. Outside that state it does nothing,
// so a late row signal cannot switch on Modifica or Borra while an entry is being edited.
void FListMun::SigueEntradaActual() {
    if (!enLista_) return;
    // In town mode a municipality's own row is changed through municipality mode only.
    QListWidgetItem* item = ListMun->currentItem();
    const bool editable =
        item && (EntregaLista().ListaDeMunicipios || item->data(DatoCodigo).toString().isEmpty());
    Modifica->setEnabled(editable);
    Borra->setEnabled(editable);
}

// ModoGrabacion tells GrabarClick what to do: 1 adds an entry, 2 changes the current one.
void FListMun::NuevoClick() {
    ModoGrabacion = 1;
    ActivaControles(false);
    for (QLineEdit* c : {NombreMunicipio, CodigoDme, Latitud, Longitud}) c->clear();
    NombreMunicipio->setFocus(Qt::OtherFocusReason);
}

void FListMun::ModificaClick() {
    QListWidgetItem* item = ListMun->currentItem();
    if (!item) return;
    ModoGrabacion = 2;
    ActivaControles(false);
    NombreMunicipio->setText(item->data(DatoNombre).toString().trimmed());
    const QString codigo = item->data(DatoCodigo).toString();
    CodigoDme->setText(codigo.isEmpty() ? QStringLiteral("-") : codigo);
    Latitud->setText(item->data(DatoLatitud).toString());
    Longitud->setText(item->data(DatoLongitud).toString());
    // The old name and code are read back from the boxes, so the name is trimmed like the new one
    // and compares equal later if it was not changed. They identify the entry to be changed, so
    // they must be taken before the user edits.
    NombreAnterior = NombreMunicipio->text();
    CodigoAnterior = CodigoDme->text();
    NombreMunicipio->setFocus(Qt::OtherFocusReason);
}

void FListMun::GrabarClick() {
    if (ModoGrabacion == 1)
        InsertaPob();
    else if (ModoGrabacion == 2)
        ModificaPob();
}

void FListMun::CancelarGrabarClick() {
    ActivaControles(true);
    // Not the list itself: taking the focus would make its first entry current.
    EdicionListMun->setFocus(Qt::OtherFocusReason);
}

void FListMun::InsertaPob() {
    Guarda(true);
}

void FListMun::ModificaPob() {
    Guarda(false);
}

// Picks one of four writers from the kind of list and from nueva. Until VerificaDatos has passed
// nothing is disabled, so a refused value can be corrected at once.
void FListMun::Guarda(bool nueva) {
    if (!VerificaDatos()) return;
    Desactivacontroles();
    const bool municipios = EntregaLista().ListaDeMunicipios;
    const bool hecho = municipios ? (nueva ? InsertaMunicipios() : ModificaMunicipios())
                                  : (nueva ? InsertaPoblaciones() : ModificaPoblaciones());
    if (hecho) {
        Reconstruye();
        return;
    }
    // The write was refused or failed. Hiding the boxes did not clear them, so they come back with
    // what was typed.
    ActivaControles(false);
    NombreMunicipio->setFocus(Qt::OtherFocusReason);
}

void FListMun::Reconstruye() {
    // Nothing queued (a key, a click) acts while the list is rebuilt.
    cediendo_ = false;
    MuestraPoblacionesProvincia();
    cediendo_ = true;
}

// Returns false in all cases, so that a check can show its message and leave VerificaDatos in one
// statement.
bool FListMun::Rechaza(const QString& texto, const QString& titulo, QLineEdit* caja) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo, this);
    caja->setFocus(Qt::OtherFocusReason);
    return false;
}

// Stops at the first value that fails and puts the focus in its box. Only the form of the values
// is checked here; duplicates are looked for later, in the same transaction as the write.
bool FListMun::VerificaDatos() {
    const bool municipios = EntregaLista().ListaDeMunicipios;
    if (NombreMunicipio->text().trimmed().isEmpty())
        return Rechaza(QStringLiteral("El Nombre de la Población no se puede dejar en blanco"),
                       kErrorNumerico, NombreMunicipio);
    if (!comun::EsNumero(Latitud->text().trimmed())) return Rechaza(kNoNumerico, kErrorNumerico, Latitud);
    if (!comun::EsNumero(Longitud->text().trimmed())) return Rechaza(kNoNumerico, kErrorNumerico, Longitud);
    if (municipios) {
        const QString codigo = CodigoDme->text().trimmed();
        if (!comun::EsNumero(codigo)) return Rechaza(kNoNumerico, kErrorNumerico, CodigoDme);
        if (codigo.size() != 5)
            return Rechaza(QStringLiteral("El código DME no es correcto"), kErrorDme, CodigoDme);
        // The first two digits of a DME code are the province number, so 28079 is accepted only in
        // province 28.
        if (codigo.left(2) != numeroProvincia_)
            return Rechaza(QStringLiteral("El código DME no se corresponde con la Provincia"), kErrorDme,
                           CodigoDme);
    }
    // The result of the conversions is not looked at, because both texts passed EsNumero above.
    // The limits themselves are allowed: 90 passes, 90,5 does not.
    float valor = 0;
    comun::ConvierteTextoEnNumero(Latitud->text().trimmed(), valor);
    if (std::abs(valor) > 90)
        return Rechaza(QStringLiteral("La Latitud tiene que estar comprendida entre -90 y 90 grados"),
                       QStringLiteral("Error en Latitud"), Latitud);
    comun::ConvierteTextoEnNumero(Longitud->text().trimmed(), valor);
    if (std::abs(valor) > 180)
        return Rechaza(QStringLiteral("La Longitud tiene que estar comprendida entre -180 y 180 grados"),
                       QStringLiteral("Error en Longitud"), Longitud);
    return true;
}

// The lambda captures the local copies by reference, which holds because Escribe runs it before
// returning. The first check that finds something decides the message and leaves the transaction
// unconfirmed, so the order of the checks is the order in which the user meets the problems.
bool FListMun::InsertaMunicipios() {
    const QString nombre = NombreMunicipio->text().trimmed();
    const QString codigo = CodigoDme->text().trimmed();
    const QString latitud = Latitud->text(), longitud = Longitud->text();
    return Escribe(this, numeroProvincia_, QStringLiteral("grabar"), [&](EdicionMunicipios& e) -> Rechazo {
        if (e.HayPoblacionSinCodigo(nombre)) return {MensajeNombrePoblacion(), kErrorNombreMunicipio};
        if (e.HayMunicipioConNombre(nombre))
            return {QStringLiteral("Ya hay un MUNICIPIO con el mismo nombre en esta provincia"),
                    kErrorNombreMunicipio};
        if (e.HayMunicipioConCodigo(codigo))
            return {QStringLiteral("Ya hay un MUNICIPIO con el mismo Codigo DME en esta provincia"),
                    QStringLiteral("Error en Codigo DME")};
        e.AnadeMunicipio(nombre, codigo, latitud, longitud);
        return {};
    });
}

bool FListMun::ModificaMunicipios() {
    const QString nombre = NombreMunicipio->text().trimmed();
    const QString codigo = CodigoDme->text().trimmed();
    const QString latitud = Latitud->text(), longitud = Longitud->text();
    const QString nombreAnterior = NombreAnterior, codigoAnterior = CodigoAnterior;
    return Escribe(this, numeroProvincia_, QStringLiteral("grabar"), [&](EdicionMunicipios& e) -> Rechazo {
        if (e.HayPoblacionSinCodigo(nombre)) return {MensajeNombrePoblacion(), kErrorNombreMunicipio};
        // The old code here and the old name below are passed along so that the entry being
        // changed can be told from a real duplicate; saving only new coordinates must not be
        // refused.
        if (e.HayMunicipioConNombre(nombre, codigoAnterior))
            return {QStringLiteral("Ya hay un MUNICIPIO con el mismo nombre en esta provincia"),
                    kErrorNombreMunicipio};
        if (e.HayMunicipioConCodigo(codigo, nombreAnterior))
            return {QStringLiteral("Ya hay un MUNICIPIO con el mismo Codigo DME en esta provincia"),
                    QStringLiteral("Error en Codigo DME")};
        e.CambiaMunicipio(codigoAnterior, nombre, codigo, latitud, longitud);
        return {};
    });
}

bool FListMun::InsertaPoblaciones() {
    const QString nombre = NombreMunicipio->text().trimmed();
    const QString latitud = Latitud->text(), longitud = Longitud->text();
    return Escribe(this, numeroProvincia_, QStringLiteral("grabar"), [&](EdicionMunicipios& e) -> Rechazo {
        if (e.HayPoblacion(nombre))
            return {QStringLiteral("Ya hay una población con el mismo nombre en esta provincia"),
                    QStringLiteral("Error en nombre de poblacion")};
        e.AnadePoblacion(nombre, latitud, longitud);
        return {};
    });
}

bool FListMun::ModificaPoblaciones() {
    const QString nombre = NombreMunicipio->text().trimmed();
    const QString latitud = Latitud->text(), longitud = Longitud->text();
    const QString nombreAnterior = NombreAnterior;
    return Escribe(this, numeroProvincia_, QStringLiteral("grabar"), [&](EdicionMunicipios& e) -> Rechazo {
        // Asked only when the name changes; with the same name the town would find itself and a
        // change of coordinates would be refused.
        if (nombre != nombreAnterior && e.HayPoblacion(nombre))
            return {QStringLiteral("Ya hay una POBLACIÓN con el mismo nombre en esta provincia"),
                    QStringLiteral("Error en nombre de Poblacion")};
        e.CambiaPoblacion(nombreAnterior, nombre, latitud, longitud);
        return {};
    });
}

void FListMun::BorraClick() {
    QListWidgetItem* item = ListMun->currentItem();
    if (!item) return;
    const bool municipios = EntregaLista().ListaDeMunicipios;
    const ui::Answer respuesta =
        municipios ? ui::msgBox(QStringLiteral("De verdad quiere BORRAR este MUNICIPIO"), ui::Buttons::YesNo,
                                ui::Icon::Critical, QStringLiteral("VERIFICAR BORRADO DE MUNICIPIO"), this,
                                ui::Answer::No)
                   : ui::msgBox(QStringLiteral("De verdad quiere BORRAR esta POBLACIÓN"), ui::Buttons::YesNo,
                                ui::Icon::Critical, QStringLiteral("VERIFICAR BORRADO DE POBLACIÓN"), this,
                                ui::Answer::No);
    if (respuesta != ui::Answer::Yes) return;
    // The name is copied now because the rebuild below clears the list and item with it; the
    // delete functions read it from NombreAnterior.
    NombreAnterior = item->data(DatoNombre).toString().trimmed();
    Desactivacontroles();
    if (municipios)
        BorraMunicipio();
    else
        BorraPoblacion();
    // Runs also when the delete failed and Escribe has shown why: it is what brings the window
    // back from the disabled state.
    Reconstruye();
}

bool FListMun::BorraMunicipio() {
    const QString nombre = NombreAnterior;
    Escribe(this, numeroProvincia_, QStringLiteral("borrar"), [&](EdicionMunicipios& e) -> Rechazo {
        e.BorraMunicipio(nombre);
        return {};
    });
    return true;
}

bool FListMun::BorraPoblacion() {
    const QString nombre = NombreAnterior;
    Escribe(this, numeroProvincia_, QStringLiteral("borrar"), [&](EdicionMunicipios& e) -> Rechazo {
        e.BorraPoblacion(nombre);
        return {};
    });
    return true;
}

// Presses a button for a shortcut key. The focus moves before the click, as it does with the
// mouse, so the button's handler finds the box already left.
void FListMun::Pulsa(QPushButton* boton) {
    // The box being left is tidied as on any exit, also where no focus event comes.
    if (auto* caja = qobject_cast<QLineEdit*>(focusWidget());
        caja && (caja == NombreMunicipio || caja == CodigoDme || caja == Latitud || caja == Longitud))
        caja->setText(caja->text().trimmed());
    boton->setFocus(Qt::OtherFocusReason);
    boton->click();
}

// Event handling shared by the four boxes; true means the event is used up and the box does not
// see it. Focus events return false, so the box still does its own work on them.
bool FListMun::FiltraCaja(QLineEdit* caja, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, kColorFoco);
        caja->setPalette(p);
        return false;
    }
    if (evento->type() == QEvent::FocusOut) {
        QPalette p = caja->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
        caja->setPalette(p);
        caja->setText(caja->text().trimmed());
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Enter goes round the boxes and does not reach the dialog's default button. With
        // municipalities the order is name, code, latitude, longitude and name again; with towns
        // the hidden code box is skipped.
        QLineEdit* siguiente = caja == NombreMunicipio
                                   ? (EntregaLista().ListaDeMunicipios ? CodigoDme : Latitud)
                               : caja == CodigoDme ? Latitud
                               : caja == Latitud   ? Longitud
                                                   : NombreMunicipio;
        siguiente->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (caja == NombreMunicipio) return false;
    const QString texto = tecla->text();
    // Keys without printable text, such as the arrows, Delete or Ctrl+V, pass through. Pasted text
    // is therefore not filtered by the lines below and is judged by VerificaDatos on saving.
    if (texto.isEmpty() || tecla->key() == Qt::Key_Backspace || !texto.at(0).isPrint()) return false;
    // A point is no separator here: coordinates are typed with a decimal comma.
    const QString admitidos =
        caja == CodigoDme ? QStringLiteral("0123456789") : QStringLiteral("0123456789-,");
    // Swallows the key when a character is not admitted: a minus sign works in Latitud but not in
    // CodigoDme.
    for (QChar c : texto)
        if (!admitidos.contains(c)) return true;
    return false;
}

// Finds the first row, in sorted order, that begins with the text. The comparison minds the case,
// which is why the caller passes capitals. Without a match the current row stays; an emptied box
// matches the first row.
void FListMun::Posiciona(const QString& texto) {
    for (int i = 0; i < ListMun->count(); ++i) {
        if (ListMun->item(i)->text().startsWith(texto)) {
            // The entry found becomes current, so Aceptar takes it at once.
            ListMun->setCurrentRow(i);
            ListMun->scrollToItem(ListMun->item(i));
            return;
        }
    }
}

void FListMun::AceptarClick() {
    QListWidgetItem* item = ListMun->currentItem();
    if (!item) {
        ui::msgBox(QStringLiteral("Hay que selecionar una localidad"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR"), this);
        return;
    }
    EntregaListaMunicipios& e = EntregaLista();
    e.TextoElegidoLista = item->text();
    // Rebuilds five digits with leading zeros: "01001" becomes 1001 and then "01001" again. A town
    // without code converts to 0, so the opener receives "00000" and not an empty text.
    e.CodigoElegidoLista =
        QStringLiteral("%1").arg(item->data(DatoCodigo).toString().toInt(), 5, 10, QLatin1Char('0'));
    done(QDialog::Accepted);
}

// Clears the results, so the opener gets empty texts. closeEvent goes another way and leaves them
// as they were.
void FListMun::CancelarClick() {
    EntregaListaMunicipios& e = EntregaLista();
    e.TextoElegidoLista.clear();
    e.CodigoElegidoLista.clear();
    done(QDialog::Rejected);
}

// Maps a shortcut to a button and returns true when the key is one of these, also when its button
// is disabled; the key is then used up without effect.
bool FListMun::Tecla(QKeyEvent* tecla) {
    if (!ui::SinModificadores(tecla)) return false;
    QPushButton* boton = nullptr;
    switch (tecla->key()) {
        case Qt::Key_F1:
            boton = Nuevo;
            break;
        case Qt::Key_F3:
            boton = Modifica;
            break;
        case Qt::Key_F4:
            boton = Borra;
            break;
        case Qt::Key_F12:
            // Aceptar is enabled in the list state and Grabar in the editing state, so F12
            // confirms in either; Esc below cancels by the same rule.
            boton = Aceptar->isEnabled() ? Aceptar : Grabar;
            break;
        // Esc while the list loads does nothing, and never closes the window by itself.
        case Qt::Key_Escape:
            boton = Cancelar->isEnabled() ? Cancelar : CancelarGrabar;
            break;
        default:
            return false;
    }
    if (boton->isEnabled()) Pulsa(boton);
    return true;
}

// Shortcut keys are looked at first, so they work inside the four boxes too. After an exception
// the event counts as handled and goes no further.
bool FListMun::eventFilter(QObject* objeto, QEvent* evento) try {
    if (evento->type() == QEvent::KeyPress && Tecla(static_cast<QKeyEvent*>(evento))) return true;
    for (QLineEdit* caja : {NombreMunicipio, CodigoDme, Latitud, Longitud})
        if (objeto == caja) return FiltraCaja(caja, evento) || QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // The arrow keys of the edit line walk the list below it, as in a combo box.
        if (objeto == EdicionListMun && (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) &&
            ListMun->count() > 0) {
            // currentRow() is -1 while nothing is chosen: Down then gives 0, and Up gives max(-2,
            // 0), also 0. At either end the row stays.
            int fila = ListMun->currentRow();
            fila = tecla->key() == Qt::Key_Down ? std::min(fila + 1, ListMun->count() - 1)
                                                : std::max(fila - 1, 0);
            ListMun->setCurrentRow(fila);
            // setText() does not emit textEdited, so walking the list does not start a new search.
            EdicionListMun->setText(ListMun->item(fila)->text());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void FListMun::keyPressEvent(QKeyEvent* evento) try {
    if (Tecla(evento)) return;
    QDialog::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

void FListMun::closeEvent(QCloseEvent* evento) try {
    // The system's close command hands back nothing: the opener's values stay.
    evento->accept();
    // Calls the base class directly instead of going through reject(), which does nothing while
    // Cancelar is disabled; the window can thus be closed in the editing state as well.
    QDialog::done(QDialog::Rejected);
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

void FListMun::reject() try {
    // Only Cancelar or the system's close leave the window.
    if (Cancelar->isEnabled()) CancelarClick();
} catch (...) {
    ui::InformaDelError();
}

}  // namespace bv::geo
