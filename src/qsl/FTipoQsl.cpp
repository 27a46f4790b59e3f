/*
 * Runs the modal dialog that decides how the QSOs of the current query leave as QSL: printed on
 * cards, stored as labels or exported to an ADIF file. MuestraTipoQsl builds the single instance
 * on first use, hands it the logbook through Activa and runs it; Activa opens the options that fit
 * the requested route and PreparaOpcion lays out the panels of the chosen one. AceptarClick then
 * follows opcion_ to printing, storing or exporting, which work on Seleccion().ConsultaQsl with
 * the rules of ReglasEnvioQsl. Printing and storing mark each QSO as sent in a transaction of its
 * own. Hiding the dialog drops the logbook, so Activa has to run before each showing.
 */
#include "qsl/FTipoQsl.h"

#include "qsl/Imetiqsl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QVBoxLayout>

#include "comun/Valores.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qsl/QslEnPapel.h"
#include "qsl/TarjetasQsl.h"

namespace bv::qsl {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The index is the option number: it is also the button's id, the case in PreparaOpcion and
// AceptarClick, and the value kept in Control.OpcionQsl. Moving a text to another place would
// change what a stored option means.
const char* const kOpcionesTexto[FTipoQsl::kOpciones] = {
    "QSL de Brivante CON fondo QSL.BMP en hojas A5 (14,85 x 21,00 cm.) y A6 (14,85 x 10,5 cm)",
    "QSL de Brivante SIN fondo QSL.BMP en hojas A5 (14,85 x 21,00 cm.) y A6 (14,85 x 10,5 cm)",
    "QSL formato  definido en UTILES  sobre tarjeta A6 (14,85 x 10,5)  o tamaño definido por USUARIO",
    "ETIQUETAS autoadhesivas de tamaño 8,9 x 2,34 cm.  o  10,2 x 2,34 cm. en soporte tipo A4",
    "QSL de Brivante SIN fondo QSL.BMP y SIN indicativo (solo datos QSO) en mismo formato de hojas",
    "Formato para QSL electrónica para eQSL",
    "QSL formato  DISEÑADO por el usuario para imprimir HASTA 5 QSO en tarjeta QSL propia ",
    "Formato para QSL electrónica  para LOTW",
    "Obtener la lista para QDure en un fichero ADIF",
};

namespace nota {
// The constructor shows this note and A6 before an option is laid out; from then on PreparaOpcion
// picks the notes.
const char* const A5 =
    "   La hoja A5 ('cuartilla', equivale a medio folio A4) podrá ser utilizado en todas las impresoras. Permite "
    "la impresión de 2 QSL's: Una en la primer pasada y otra en una segunda pasada dando vuelta a la hoja. "
    "ORIENTACION VERTICAL";
const char* const A6 =
    "   La hoja A6 ('Tarjeta postal', equivale a media cuartilla A5) podrá ser utilizada en las impresoras que "
    "admitan este tipo de alimentación. Permite la impresión de 1 QSL por tarjeta. ORIENTACION HORIZONTAL";
const char* const Margenes =
    "   En caso de tener problemas con los márgenes se puede ajustar el AREA DE IMPRESION entre un máximo de "
    "10,5 x 14,84 y mínimo de 7,00 x 10,00 cm. ";
const char* const Reverso =
    "   Esta opción permite imprimir en el reverso de tarjetas QSL con el dibujo preimpreso en el anverso para no "
    "estropear el dibujo";
// Goes with options 2 and 4, as the second of their three notes.
const char* const Usuario =
    "   En el caso de tamaño definido por el USUARIO, la impresora debe de admitir la alimentación por hojas del "
    "tamaño definido";
// Serves twice: third note of option 2 and only note of option 6.
const char* const Propias =
    "   Esta opción permite imprimir en QSL PROPIAS en las 'casillas' de los datos del QSO en blanco";
const char* const Etiquetas =
    "   Esta opción de utilizar ETIQUETAS autoadhesivas permite almacenar los datos del QSO para su impresión "
    "inmediata, o impresión posterior en bloque, con la UTILIDAD 'IMPRIMIR ETIQUETAS QSL', de todas las "
    "etiquetas almacenadas ";
const char* const SinIndicativo =
    "   Esta opción de permite utilizar nuestras tarjetas QSL imprimiendo los datos del QSO por el reverso de la "
    "misma sin el indicativo (solo los datos del QSO) ";
const char* const EQsl =
    "   Las QSL se AÑADEN al fichero eQSL.ADI hasta que se cree uno nuevo. Si selecciona 'Crear nuevo fichero' "
    "el existente será guardado como eQSL_fecha_hora.ADI.";
const char* const Lotw =
    "   Las QSL se AÑADEN al fichero LOTW.ADI hasta que se cree uno nuevo. Si selecciona 'Crear nuevo fichero' "
    "el existente será guardado como LOTW_fecha_hora.ADI.";
const char* const QDure =
    "   Las QSL se AÑADEN al fichero QDure.ADI hasta que se cree uno nuevo. Si selecciona 'Crear nuevo fichero' "
    "el existente será guardado como QDure_fecha_hora.ADI.";
// Where the file of that name is obtained.
QString Fichero(const char* nombre) {
    // Built at each call, not kept as a constant, because the folder is known only at run time.
    return QStringLiteral("El fichero se obtiene en el directorio ") + files::folderText(files::programFolder()) +
           QStringLiteral(" con el nombre ") + QLatin1String(nombre);
}
}  // namespace nota

// For literals with accents, which have to be read as UTF-8: as Latin-1, each accented letter
// would come out as two characters. Object names and field names are plain ASCII and go through
// QLatin1String.
QString U(const char* texto) {
    return QString::fromUtf8(texto);
}

// Word wrap is on because several of these labels carry a whole paragraph; without it the longest
// note would set the width of the dialog. The parent owns the label.
QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    l->setWordWrap(true);
    return l;
}

QLineEdit* Caja(const char* nombre, QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

QCheckBox* Marca(const char* nombre, const QString& texto, QWidget* padre) {
    auto* c = new QCheckBox(texto, padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

// Twips of the `Control` row as centimetres, "#0.00" in the locale's way.
// An empty field shows 0,00.
QString Centimetros(const QVariant& twips) {
    QString texto = twips.toString().trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = texto.isEmpty() ? 0.0 : texto.toDouble(&ok);
    if (!texto.isEmpty() && !ok) return {};
    return QLocale().toString(valor / 567.0, 'f', 2);
}

// A logbook without the column gives an invalid QVariant, which the callers read as empty or null;
// a failing query still throws DbError. The field name is put into the SQL as text because an
// identifier cannot be bound, so pass literals only.
QVariant CampoControl(db::Database& libro, const char* campo) {
    if (!libro.hasField(QStringLiteral("Control"), QLatin1String(campo))) return {};
    return libro.scalar(QStringLiteral("SELECT %1 FROM Control LIMIT 1").arg(QLatin1String(campo)));
}

// Returns the pointer by reference so that TipoQsl can fill it and DescargaTipoQsl can clear it.
FTipoQsl*& Instancia() {
    static FTipoQsl* dialogo = nullptr;
    return dialogo;
}

}  // namespace

// One object for the whole program, built at the first call. It outlives the dialog, so a query, a
// route or a flag left in it is still there at the next showing.
SeleccionQsl& Seleccion() {
    static SeleccionQsl seleccion;
    return seleccion;
}

// Builds the widgets, connects them and fills the print area. No option is laid out here: opcion_
// and the visible panels are settled by Activa. A null logbook is accepted and leaves the area
// boxes empty.
FTipoQsl::FTipoQsl(std::shared_ptr<db::Database> libro, QWidget* parent) : QDialog(parent), libro_(std::move(libro)) {
    setObjectName(QStringLiteral("FTipoQsl"));
    setWindowTitle(QStringLiteral("Tipo de QSL"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);

    Frame3D1 = new QGroupBox(QStringLiteral("SELECCIONE TIPO DE SOPORTE DE QSL PARA IMPRESIÓN DE LOS DATOS DEL QSO"),
                             this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    raiz->addWidget(Frame3D1);
    auto* capa = new QVBoxLayout(Frame3D1);
    // Keeps one of the nine options checked at a time. The three route buttons stay out of the
    // group: they exclude one another by sharing SSFrame1 as parent.
    auto* grupoOpciones = new QButtonGroup(this);
    for (int i = 0; i < kOpciones; ++i) {
        auto* o = new QRadioButton(U(kOpcionesTexto[i]), Frame3D1);
        Option3D1.add(i, o);
        grupoOpciones->addButton(o, i);
        capa->addWidget(o);
        // Bound to clicked and not to toggled: PreparaOpcion checks the button itself, and a
        // toggled signal would call it again from inside.
        ui::Conecta(o, &QRadioButton::clicked, this, [this, i] { PreparaOpcion(i); });
    }

    SSFrame1 = new QGroupBox(Frame3D1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* vias = new QGridLayout(SSFrame1);
    QslViaDirecta = new QRadioButton(QStringLiteral("QSL vía DIRECTA"), SSFrame1);
    QslViaDirecta->setObjectName(QStringLiteral("QslViaDirecta"));
    QslViaAsociacion = new QRadioButton(QStringLiteral("QSL vía ASOCIACIÓN"), SSFrame1);
    QslViaAsociacion->setObjectName(QStringLiteral("QslViaAsociacion"));
    QslOtrasVias = new QRadioButton(QStringLiteral("QSL OTRAS vías"), SSFrame1);
    QslOtrasVias->setObjectName(QStringLiteral("QslOtrasVias"));
    NoQSLNoSocioURE =
        Marca("NoQSLNoSocioURE", QStringLiteral("NO imprimir QSL de Estaciones españolas NO SOCIOS de VUD."), SSFrame1);
    NoQslMismaBanda =
        Marca("NoQslMismaBanda", QStringLiteral("NO imprimir QSL ya enviada de la MISMA Banda y Modo "), SSFrame1);
    vias->addWidget(QslViaDirecta, 0, 0);
    vias->addWidget(QslViaAsociacion, 0, 1);
    vias->addWidget(QslOtrasVias, 0, 2);
    vias->addWidget(NoQSLNoSocioURE, 1, 0, 1, 3);
    vias->addWidget(NoQslMismaBanda, 2, 0, 1, 3);
    capa->addWidget(SSFrame1);
    // The association route forces the NO SOCIOS filter on and locks it; the direct route below
    // forces it off and locks it too. clicked comes only from a user's click, so code that checks
    // a route with setChecked has to set this box as well, as Activa and PreparaOpcion do.
    ui::Conecta(QslViaAsociacion, &QRadioButton::clicked, this, [this] {
        NoQSLNoSocioURE->setChecked(true);
        NoQSLNoSocioURE->setEnabled(false);
    });
    ui::Conecta(QslViaDirecta, &QRadioButton::clicked, this, [this] {
        NoQSLNoSocioURE->setEnabled(false);
        NoQSLNoSocioURE->setChecked(false);
    });

    Frame3D3 = new QGroupBox(QStringLiteral("Area de impresión"), Frame3D1);
    Frame3D3->setObjectName(QStringLiteral("Frame3D3"));
    auto* area = new QHBoxLayout(Frame3D3);
    AltoBmp = Caja("AltoBmp", Frame3D3);
    AnchoBmp = Caja("AnchoBmp", Frame3D3);
    // The captions ALTO and ANCHO are read-only boxes without focus, so Tab goes straight from the
    // height to the width.
    for (auto [caja, titulo, nombre] : {std::tuple{AltoBmp, "ALTO", "Text1Alto"}, std::tuple{AnchoBmp, "ANCHO", "Text1Ancho"}}) {
        QLineEdit* t = Caja(nombre, Frame3D3);
        t->setText(QLatin1String(titulo));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        area->addWidget(t);
        area->addWidget(caja);
        area->addWidget(new QLabel(QStringLiteral("CM."), Frame3D3));
    }
    capa->addWidget(Frame3D3);

    LabelFicheroBmp = Etiqueta("LabelFicheroBmp", QStringLiteral("Seleccione un Dibujo para la QSL"), Frame3D1);
    FicherosBmp = new QComboBox(Frame3D1);
    FicherosBmp->setObjectName(QStringLiteral("FicherosBmp"));
    // The signal also comes while CargaFicherosBmp fills the list: the first item added becomes
    // the current one and its picture goes on the card without a click. Clearing the list sends
    // the empty text that is skipped here.
    ui::Conecta(FicherosBmp, &QComboBox::currentTextChanged, this, [](const QString& fichero) {
        // A file that is no picture leaves the one there.
        if (fichero.isEmpty()) return;
        const QPixmap dibujo(files::resolve(fichero));
        if (!dibujo.isNull()) TarjetaQsl().Image1->setPixmap(dibujo);
    });
    LabelNotaQsl = Etiqueta("LabelNotaQsl", QStringLiteral("Nota a Incluir en la QSL"), Frame3D1);
    NotaQsl = Caja("NotaQsl", Frame3D1);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelFicheroBmp, FicherosBmp, LabelNotaQsl, NotaQsl})
        capa->addWidget(w);

    Frame3D5 = new QGroupBox(QStringLiteral("Pendientes de imprimir"), Frame3D1);
    Frame3D5->setObjectName(QStringLiteral("Frame3D5"));
    auto* pendientes = new QHBoxLayout(Frame3D5);
    NumEtiquetas = Caja("NumEtiquetas", Frame3D5);
    NumEtiquetas->setReadOnly(true);
    pendientes->addWidget(NumEtiquetas);
    pendientes->addWidget(Etiqueta("Label16", QStringLiteral("ETIQUETAS"), Frame3D5));
    capa->addWidget(Frame3D5);
    Eliminar = ui::Boton("Eliminar", QStringLiteral("&Eliminar etiquetas almacenadas"), Frame3D1);
    Imprimir = ui::Boton("Imprimir", QStringLiteral("&Imprimir etiquetas almacenadas"), Frame3D1);
    capa->addWidget(Eliminar);
    capa->addWidget(Imprimir);

    PaneleQsl = new QGroupBox(Frame3D1);
    PaneleQsl->setObjectName(QStringLiteral("PaneleQsl"));
    auto* adif = new QGridLayout(PaneleQsl);
    Label6 = Etiqueta("Label6", nota::Fichero("eQSL.ADI"), PaneleQsl);
    NuevoFichero = Marca("NuevoFichero", QStringLiteral("Crear nuevo fichero  "), PaneleQsl);
    FicheroExistente = Marca("FicheroExistente", QStringLiteral("Añadir QSL al fichero existente "), PaneleQsl);
    // Appending is the starting choice; ExportaFichero switches to a new file by itself when there
    // is none to append to.
    FicheroExistente->setChecked(true);
    NumContactosActuales = Caja("NumContactosActuales", PaneleQsl);
    NumContactosADIF = Caja("NumContactosADIF", PaneleQsl);
    NumContactosActuales->setReadOnly(true);
    NumContactosADIF->setReadOnly(true);
    adif->addWidget(Label6, 0, 0, 1, 4);
    adif->addWidget(NuevoFichero, 1, 0, 1, 2);
    adif->addWidget(FicheroExistente, 1, 2, 1, 2);
    adif->addWidget(NumContactosActuales, 2, 0);
    adif->addWidget(Etiqueta("Label11", QStringLiteral("QSO en fichero"), PaneleQsl), 2, 1);
    adif->addWidget(NumContactosADIF, 2, 2);
    Label10 = Etiqueta("Label10", QStringLiteral("Verificando Contactos"), PaneleQsl);
    adif->addWidget(Label10, 2, 3);
    capa->addWidget(PaneleQsl);
    // The two boxes act as a pair, each handler setting the other. Being bound to clicked, the
    // setChecked inside does not bounce back. A new file starts from nothing, hence both counters
    // at 0.
    ui::Conecta(NuevoFichero, &QCheckBox::clicked, this, [this] {
        FicheroExistente->setChecked(!NuevoFichero->isChecked());
        NumContactosActuales->setText(QStringLiteral("0"));
        NumContactosADIF->setText(QStringLiteral("0"));
    });
    // Going back to the existing file counts its records again, since choosing a new one had put
    // the counter at 0.
    ui::Conecta(FicheroExistente, &QCheckBox::clicked, this, [this] {
        NuevoFichero->setChecked(!FicheroExistente->isChecked());
        if (FicheroExistente->isChecked()) CuentaContactosFicheroAdif();
    });

    auto* botones = new QHBoxLayout;
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), Frame3D1);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar"), Frame3D1);
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    capa->addLayout(botones);

    Frame3D2 = new QGroupBox(QStringLiteral("CONFIGURACION DE LA IMPRESORA EN EL SISTEMA"), this);
    Frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    auto* notas = new QVBoxLayout(Frame3D2);
    Label1 = Etiqueta("Label1",
                      QStringLiteral("     Se pretende que las opciones de impresión funcionen independiente del tipo y "
                                     "modelo de  impresora, utilizando los DRIVERS apropìados. Por lo tanto, se hace "
                                     "imprescindible el tener correctamente instalada  la impresora en el sistema , con "
                                     "su Driver,  y ajustado el tamaño y orientación del papel."),
                      Frame3D2);
    Label2 = Etiqueta("Label2",
                      QStringLiteral("   Los MARGENES se configurarán, a través de la configuración de impresoras "
                                     "del sistema, todos a 0 (cero). No obstante, las impresoras LASER, de "
                                     "INYECCION y de AGUJAS con alimentador de papel , establecen, por su cuenta, "
                                     "márgenes fijos, variables con el modelo,  que pueden causar algún "
                                     "inconveniente."),
                      Frame3D2);
    Label3 = Etiqueta("Label3", {}, Frame3D2);
    Label4 = Etiqueta("Label4", {}, Frame3D2);
    Label5 = Etiqueta("Label5", {}, Frame3D2);
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5}) notas->addWidget(l);
    raiz->addWidget(Frame3D2);

    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { reject(); });
    ui::Conecta(Eliminar, &QPushButton::clicked, this, [this] { EliminarClick(); });
    ui::Conecta(Imprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });

    // Load.
    try {
        if (libro_) CargaQslEstacionBase(*libro_);
    } catch (const db::DbError&) {
        // No base station to read: the cards keep the block they had.
    }
    ui::PreparaFormulario(this);
    Label3->setText(U(nota::A5));
    Label4->setText(U(nota::A6));
    try {
        // Control keeps the area in twips while the boxes show centimetres; GuardaAreaImpresion
        // does the opposite conversion after a print run.
        if (libro_) {
            AltoBmp->setText(Centimetros(CampoControl(*libro_, "AltoBmp")));
            AnchoBmp->setText(Centimetros(CampoControl(*libro_, "AnchoBmp")));
        }
    } catch (const db::DbError&) {
        // No print area stored: the boxes start empty.
    }
    // Installed on the application and not on the dialog, so F12 and Escape are seen before the
    // child with the focus handles them.
    qApp->installEventFilter(this);
}

FTipoQsl::~FTipoQsl() {
    // Taken off before the base classes tear the child widgets down, so events sent meanwhile no
    // longer pass through this object.
    qApp->removeEventFilter(this);
}

// Switches all the options off and then the listed ones on, so the result does not depend on the
// earlier state. It changes no check mark: a disabled option can still be the checked one until
// PreparaOpcion chooses another.
void FTipoQsl::HabilitaOpciones(std::initializer_list<int> opciones) {
    for (int i = 0; i < kOpciones; ++i) Option3D1(i)->setEnabled(false);
    for (int i : opciones) Option3D1(i)->setEnabled(true);
}

// Only enables or disables. A route that is checked when it gets disabled stays checked, and
// RutaElegida still counts it.
void FTipoQsl::PonVias(bool directa, bool asociacion, bool otras) {
    QslViaDirecta->setEnabled(directa);
    QslViaAsociacion->setEnabled(asociacion);
    QslOtrasVias->setEnabled(otras);
}

// Prepares the dialog for one showing. A null `libro` keeps the one already held, but hideEvent
// has released it after an earlier showing. The route in Seleccion() decides: empty starts from
// the stored option, D and B open the options on paper, and E, L and Q open one export each. Any
// other letter changes nothing.
void FTipoQsl::Activa(std::shared_ptr<db::Database> libro) {
    if (libro) libro_ = std::move(libro);
    const QString via = Seleccion().ViaQslSeleccionada;
    if (via.isEmpty()) {
        QVariant guardada;
        try {
            if (libro_) guardada = CampoControl(*libro_, "OpcionQsl");
        } catch (const db::DbError&) {
        }
        // A missing column, a null or a failed read gives -1 and so leads to option 0. A stored 6
        // lies within 0 to 8 and opens option 6; a stored 9 falls back to option 0.
        const int n = guardada.isNull() ? -1 : int(guardada.toLongLong());
        if (n >= 0 && n < kOpciones) {
            HabilitaOpciones({0, 1, 2, 3, 4, 5, 6, 7, 8});
            PreparaOpcion(n);
            PonVias(true, true, false);
        } else {
            PreparaOpcion(0);
        }
    } else if (via == QLatin1String("D") || via == QLatin1String("B")) {
        // Only the options that print or store; the exports 5, 7 and 8 have route letters of their
        // own.
        HabilitaOpciones({0, 1, 2, 3, 4, 6});
        PreparaOpcion(0);
        // Has to follow PreparaOpcion(0), which has just checked the association route and the NO
        // SOCIOS box. For D both are turned round here; before the call, these settings would be
        // overwritten.
        const bool directa = via == QLatin1String("D");
        (directa ? QslViaDirecta : QslViaAsociacion)->setChecked(true);
        PonVias(directa, !directa, false);
        NoQSLNoSocioURE->setChecked(!directa);
        NoQSLNoSocioURE->setEnabled(false);
    } else if (via == QLatin1String("E")) {
        HabilitaOpciones({5});
        PreparaOpcion(5);
        PonVias(false, false, false);
    } else if (via == QLatin1String("L")) {
        HabilitaOpciones({7});
        PreparaOpcion(7);
        PonVias(false, false, false);
    } else if (via == QLatin1String("Q")) {
        HabilitaOpciones({8});
        PreparaOpcion(8);
        PonVias(false, true, false);
    }
    Frame3D1->update();
}

// Sets the panels for printing (area boxes in view) or for the rest (pending labels in view). The
// export panel and Imprimir are hidden in both cases, and PreparaOpcion brings them back
// afterwards where the option needs them.
void FTipoQsl::ActivaControlesQsl(bool imprimir) {
    Frame3D3->setVisible(imprimir);
    Frame3D5->setVisible(!imprimir);
    Eliminar->setVisible(!imprimir);
    PaneleQsl->hide();
    Imprimir->hide();
    QPalette p = Label3->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    Label3->setPalette(p);
    // Storing labels leaves Aceptar disabled; choosing an option opens it again.
    Aceptar->setEnabled(true);
    Aceptar->setText(imprimir ? QStringLiteral("&Aceptar") : QStringLiteral("&Almacenar"));
}

// Lays the dialog out for option `n`, from a click or from Activa. It first sets a state common to
// all the options and then applies the case, so nothing of the option chosen before stays in view.
// `n` has to be between 0 and 8, because the button is looked up before the switch; Activa checks
// the stored number for that reason.
void FTipoQsl::PreparaOpcion(int n) {
    opcion_ = n;
    Option3D1(n)->setChecked(true);
    try {
        // The choice is stored at once, not at Aceptar, so cancelling the dialog does not undo it.
        // Activa comes through here too, so opening by a route letter also replaces the stored
        // option. There is no WHERE because Control is read as a single row.
        if (libro_ && libro_->hasField(QStringLiteral("Control"), QStringLiteral("OpcionQsl")))
            libro_->execute(QStringLiteral("UPDATE Control SET OpcionQsl = ?"), {n});
    } catch (const db::DbError&) {
        // The option stays for this run; the next one starts from the stored one.
    }
    SeleccionQsl& s = Seleccion();
    for (QWidget* w : std::initializer_list<QWidget*>{LabelNotaQsl, NotaQsl, Label1, Label2}) w->show();
    LabelFicheroBmp->hide();
    FicherosBmp->hide();
    Eliminar->setText(QStringLiteral("ELIMINAR etiquetas almacenadas"));
    Imprimir->setText(QStringLiteral("IMPRIMIR etiquetas almacenadas"));
    // Only case 6 turns it on again. ImprimirClick passes it to the label window, so a value left
    // from option 6 would make option 3 print several QSOs per card.
    s.ImprimirVariosQsoPorQsl = false;
    Eliminar->hide();
    Imprimir->hide();
    // The same four options that pass through VerificaAreaImpresion in AceptarClick: the area
    // boxes are in view exactly where their values get checked.
    ActivaControlesQsl(n == 0 || n == 1 || n == 2 || n == 4);

    // A null note empties its label; otherwise the text of the previous option would stay under
    // the new one.
    auto notas = [this](const char* a, const char* b, const char* c) {
        Label3->setText(a ? U(a) : QString());
        Label4->setText(b ? U(b) : QString());
        Label5->setText(c ? U(c) : QString());
    };
    // setChecked sends no clicked, so the handler of the association button does not run and the
    // NO SOCIOS box is set by hand.
    auto viasComoOpcion0 = [this] {
        SSFrame1->show();
        for (QRadioButton* r : {QslViaDirecta, QslViaAsociacion, QslOtrasVias}) r->show();
        QslViaAsociacion->setChecked(true);
        NoQSLNoSocioURE->setChecked(true);
        NoQSLNoSocioURE->setEnabled(false);
    };
    auto viasOcultas = [this] {
        for (QRadioButton* r : {QslViaDirecta, QslViaAsociacion, QslOtrasVias}) r->hide();
    };
    // Undoes what ActivaControlesQsl(false) has just shown, the pending labels, and puts the ADIF
    // panel in its place. ficheroAdif_ has to be set before the count, which opens the file of
    // that name.
    auto exportacion = [&](const char* texto) {
        Eliminar->hide();
        Imprimir->hide();
        Frame3D5->hide();
        PaneleQsl->show();
        Label6->setText(nota::Fichero(texto));
        Label1->hide();
        Label2->hide();
        ficheroAdif_ = QString::fromUtf8(texto);
        CuentaContactosFicheroAdif();
        NumContactosADIF->setText(QStringLiteral("0"));
    };
    // Imprimir stays disabled until AlmacenaEtiquetasQsl has run. Eliminar is enabled here without
    // looking, so CuentaEtiquetasAlmacenadas has to come after this call to disable it when the
    // table is empty.
    auto almacen = [this] {
        Eliminar->show();
        Imprimir->show();
        Eliminar->setEnabled(true);
        Imprimir->setEnabled(false);
    };
    switch (n) {
        case 0:
            // Reads the folder at each choice of this option, so pictures added meanwhile turn up;
            // it also puts the first picture on the card.
            CargaFicherosBmp();
            LabelFicheroBmp->show();
            FicherosBmp->show();
            notas(nota::A5, nota::A6, nota::Margenes);
            viasComoOpcion0();
            break;
        case 1:
            notas(nota::A5, nota::A6, nota::Reverso);
            viasComoOpcion0();
            break;
        case 2:
            notas(nota::A6, nota::Usuario, nota::Propias);
            viasComoOpcion0();
            break;
        case 3:
            almacen();
            CuentaEtiquetasAlmacenadas();
            LabelNotaQsl->hide();
            NotaQsl->hide();
            notas(nota::Etiquetas, nullptr, nullptr);
            viasComoOpcion0();
            break;
        case 4:
            notas(nota::A6, nota::Usuario, nota::SinIndicativo);
            break;
        case 5:
        // Both exports differ only in file and note. The NO SOCIOS filter is off and locked for
        // them, while option 8 leaves it off but open to the user.
        case 7:
            exportacion(n == 5 ? "eQSL.ADI" : "LOTW.ADI");
            notas(n == 5 ? nota::EQsl : nota::Lotw, nullptr, nullptr);
            viasOcultas();
            NoQSLNoSocioURE->setChecked(false);
            NoQSLNoSocioURE->setEnabled(false);
            break;
        case 6:
            s.ImprimirVariosQsoPorQsl = true;
            almacen();
            Eliminar->setText(QStringLiteral("ELIMINAR QSL almacenadas"));
            Imprimir->setText(QStringLiteral("IMPRIMIR QSL almacenadas"));
            CuentaEtiquetasAlmacenadas();
            LabelNotaQsl->hide();
            NotaQsl->hide();
            notas(nota::Propias, nullptr, nullptr);
            viasComoOpcion0();
            break;
        case 8:
            exportacion("QDure.ADI");
            notas(nota::QDure, nullptr, nullptr);
            viasOcultas();
            // No route chosen: the group lets go of its button for a moment.
            QslViaAsociacion->setAutoExclusive(false);
            QslViaAsociacion->setChecked(false);
            QslViaAsociacion->setAutoExclusive(true);
            NoQSLNoSocioURE->setEnabled(true);
            NoQSLNoSocioURE->setChecked(false);
            break;
        default:
            break;
    }
}

// A missing table or a failed read counts as 0, which leaves Eliminar disabled.
void FTipoQsl::CuentaEtiquetasAlmacenadas() {
    qint64 filas = 0;
    try {
        if (libro_ && libro_->hasTable(QStringLiteral("DatosEtiquetasQsl")))
            filas = libro_->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toLongLong();
    } catch (const db::DbError&) {
    }
    Eliminar->setEnabled(filas > 0);
    NumEtiquetas->setText(QString::number(filas));
}

// Puts qsl.bmp first, whatever its case, and the others after it in the order of the folder list.
// With alfa.bmp, QSL.BMP and zeta.bmp the box shows QSL.BMP, alfa.bmp, zeta.bmp and QSL.BMP is
// selected. With no pictures the list stays empty and the card keeps the one it has.
void FTipoQsl::CargaFicherosBmp() {
    FicherosBmp->clear();
    const QString carpeta = files::programFolder();
    const QStringList ficheros = files::list(carpeta, QStringLiteral("*.bmp"));
    QString primero;
    for (const QString& f : ficheros)
        if (f.compare(QLatin1String("qsl.bmp"), Qt::CaseInsensitive) == 0) primero = f;
    if (!primero.isEmpty()) FicherosBmp->addItem(primero);
    for (const QString& f : ficheros)
        if (f != primero) FicherosBmp->addItem(f);
    if (FicherosBmp->count() > 0) FicherosBmp->setCurrentIndex(0);
}

// Both counters go to 0 first, so each early return (no name, a new file chosen, no such file,
// file not readable) shows 0 instead of an old number.
void FTipoQsl::CuentaContactosFicheroAdif() {
    NumContactosActuales->setText(QStringLiteral("0"));
    NumContactosADIF->setText(QStringLiteral("0"));
    const QString ruta = files::resolve(ficheroAdif_);
    if (ficheroAdif_.isEmpty() || !FicheroExistente->isChecked() || !files::exists(ruta)) return;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return;
    int registros = 0;
    // A record is counted by a line that is exactly <EOR>, in capitals and alone once its line end
    // is off; both CR LF and LF endings are accepted. The file is read line by line, so its size
    // does not weigh on memory.
    while (!f.atEnd()) {
        QByteArray linea = f.readLine();
        while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
        if (linea == "<EOR>") ++registros;
    }
    NumContactosActuales->setText(QString::number(registros));
}

// Takes a copy of the boxes for ReglasEnvioQsl. Tipo is read from the buttons and not from
// opcion_, and stays at -1 when none is checked. Only check marks count, so it gives the same
// answer while BloqueaMandos has the widgets disabled.
OpcionesEnvioQsl FTipoQsl::OpcionesEnvio() const {
    OpcionesEnvioQsl o;
    o.Tipo = -1;
    for (int i = 0; i < kOpciones; ++i)
        if (Option3D1(i)->isChecked()) o.Tipo = i;
    o.ViaAsociacion = QslViaAsociacion->isChecked();
    o.NoSociosQDure = NoQSLNoSocioURE->isChecked();
    o.NoMismaBanda = NoQslMismaBanda->isChecked();
    return o;
}

// Without a query or a logbook the answer is false, that is, not to send. The rules are built at
// each call and so follow the boxes as they are now, while the long runs build them once for all
// their QSOs.
bool FTipoQsl::VerificaEnvioQsl(const QString& indicativo, const QString& banda, const QString& modo,
                                const QString& pideQsl, const QString& dxcc, const QString& manager) {
    const SeleccionQsl& s = Seleccion();
    if (!s.ConsultaQsl || !libro_) return false;
    ReglasEnvioQsl reglas(OpcionesEnvio(), *libro_, s.Entorno);
    return reglas.VerificaEnvioQsl(*s.ConsultaQsl, indicativo, banda, modo, pideQsl, dxcc, manager);
}

// Depends on the logbook but not on the query, unlike VerificaEnvioQsl.
bool FTipoQsl::EsPaisSinBureau(const QString& dxcc, const QString& manager) {
    if (!libro_) return false;
    ReglasEnvioQsl reglas(OpcionesEnvio(), *libro_, Seleccion().Entorno);
    return reglas.EsPaisSinBureau(dxcc, manager);
}

// Runs one ADIF export, whichever the service, and reports how many contacts were written. With no
// query or no logbook it returns without a message.
void FTipoQsl::ExportaFichero(ServicioQsl servicio) {
    SeleccionQsl& s = Seleccion();
    // A reference of its own: hideEvent releases libro_, and events are processed during the
    // export, so the database must not depend on the member.
    const std::shared_ptr<db::Database> libro = libro_;
    if (!s.ConsultaQsl || !libro) return;
    // The folder in Entorno goes first; the program folder is used only when that one is empty.
    const QString carpeta = s.Entorno.Carpeta.isEmpty() ? files::programFolder() : s.Entorno.Carpeta;
    // The function needs its namespace in front because the check box of the same name hides it
    // inside the class. When it finds no file there is nothing to append to, so the boxes switch
    // to a new one before NuevoFichero is read below.
    if (qsl::FicheroExistente(servicio, carpeta).isEmpty()) {
        NuevoFichero->setChecked(true);
        FicheroExistente->setChecked(false);
        NumContactosActuales->setText(QStringLiteral("0"));
    }
    NumContactosADIF->setText(QStringLiteral("0"));
    Label10->setText(QStringLiteral("Verificando Contactos"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Locked while it runs: only paint and timer events come through.
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    SeguimientoExportacion seguimiento;
    // The export reports through these three callbacks: two fill the counters and the third lets
    // them be repainted between contacts.
    seguimiento.Actuales = [this](int n) { NumContactosActuales->setText(QString::number(n)); };
    seguimiento.Examinados = [this](int n) { NumContactosADIF->setText(QString::number(n)); };
    seguimiento.Eventos = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    ResultadoExportacion r;
    try {
        ReglasEnvioQsl reglas(OpcionesEnvio(), *libro, s.Entorno);
        r = ExportaQslAdif(servicio, NuevoFichero->isChecked(), *libro, *s.ConsultaQsl, reglas, s.Entorno,
                           seguimiento);
    } catch (const db::DbError& error) {
        // The error becomes part of the result instead of leaving the method, so the cursor and
        // both buttons are restored below before anything is shown.
        r.Error = error.message();
    }
    QApplication::restoreOverrideCursor();
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    const QString nombre = QString::fromLatin1(qsl::Fichero(servicio).nombre);
    if (!r.Hecho) {
        ui::msgBox(r.Error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    // Reached only after a finished export; a failed one has returned above and leaves the flag as
    // it was.
    s.TipoQslCancelado = false;
    Label10->setText(servicio == ServicioQsl::QDure ? QStringLiteral("Contactos Añadidos")
                                                    : QStringLiteral("Contactos en ADIF"));
    NumContactosADIF->setText(QString::number(r.Escritos));
    ui::msgBox(QStringLiteral("Se ha generado el fichero ") + nombre + QStringLiteral(" en la carpeta ") +
                   files::folderText(files::programFolder()) + QStringLiteral(" con ") +
                   QString::number(r.Escritos) +
                   QStringLiteral(" contactos más. El proceso de Exportacion ha finalizado"),
               ui::Buttons::Ok, ui::Icon::Information, {}, this);
}

// Follows opcion_, which PreparaOpcion set. Options 3 and 6 have no case of their own: they fall
// to the default, which stores labels.
void FTipoQsl::AceptarClick() {
    switch (opcion_) {
        case 5:
            return QslElectronicaEQSL();
        case 7:
            return QslElectronicaLOTW();
        case 8:
            return QDure();
        case 0:
        case 1:
        case 4: {
            // Option 0 is checked too: the card is always sized by numbers.
            if (!VerificaAreaImpresion()) return;
            FQsl& f = TarjetaQsl();
            // Options 0, 1 and 4 share one card window, so the background has to be set each time:
            // shown for 0, hidden for the other two even if an earlier run left it in view.
            f.Image1->setVisible(opcion_ == 0);
            ImprimeQslTarjeta(opcion_ == 4);
            // Pairs with the wait cursor that VerificaAreaImpresion sets when it returns true. Qt
            // stacks these cursors, so a missing restore would leave the hourglass on.
            QApplication::restoreOverrideCursor();
            return;
        }
        case 2:
            if (!VerificaAreaImpresion()) return;
            ImprimeQslUsuario();
            QApplication::restoreOverrideCursor();
            return;
        default:
            return AlmacenaEtiquetasQsl();
    }
}

// Looks at the check marks and not at the enabled state, because RecorreTarjetas and
// AlmacenaEtiquetasQsl ask for the route with the widgets already locked.
QChar FTipoQsl::RutaElegida() const {
    return LetraRutaQsl(QslViaDirecta->isChecked(), QslViaAsociacion->isChecked(), QslOtrasVias->isChecked());
}

// Locks the dialog for a long run and later gives each widget back the state it had, so a box that
// was disabled before, such as NO SOCIOS, does not come out enabled. Calls cannot be nested: a
// second lock would note everything as disabled, and unlocking would keep it so.
void FTipoQsl::BloqueaMandos(bool bloquear) {
    if (!bloquear) {
        for (const auto& [w, habilitado] : bloqueados_) w->setEnabled(habilitado);
        bloqueados_.clear();
        return;
    }
    bloqueados_.clear();
    // Aceptar and Cancelar belong in the list for the keyboard too: eventFilter clicks them for
    // F12 and Escape only while they are enabled.
    QVector<QWidget*> mandos{QslViaDirecta, QslViaAsociacion, QslOtrasVias, NoQSLNoSocioURE, NoQslMismaBanda,
                             AltoBmp,       AnchoBmp,         NotaQsl,      FicherosBmp,     Eliminar,
                             Imprimir,      Aceptar,          Cancelar};
    for (int i = 0; i < kOpciones; ++i) mandos.append(Option3D1(i));
    for (QWidget* w : mandos) {
        bloqueados_.append({w, w->isEnabled()});
        w->setEnabled(false);
    }
}

// Stores a label for each QSO of the query that the rules accept, and marks it as sent. A database
// error ends the walk at that QSO; the earlier ones were committed one by one and stay.
void FTipoQsl::AlmacenaEtiquetasQsl() {
    SeleccionQsl& s = Seleccion();
    const std::shared_ptr<db::Database> libro = libro_;
    if (!s.ConsultaQsl || !libro) return;
    db::Recordset& consulta = *s.ConsultaQsl;
    BloqueaMandos(true);
    // Only a progress figure: it goes up for each QSO walked, stored or not. Starting from 12 with
    // five QSOs in the query it shows 13 to 17, and at the end CuentaEtiquetasAlmacenadas puts the
    // row count of the table in its place.
    int cuenta = NumEtiquetas->text().toInt();
    QString qsoEnCurso;
    try {
        ReglasEnvioQsl reglas(OpcionesEnvio(), *libro, s.Entorno);
        const QString principal = LibroPrincipalDe(*libro);
        const QChar ruta = RutaElegida();
        // Taken once, in UTC, so a run that passes midnight gives all its QSOs the same date.
        const QDate hoy = QDateTime::currentDateTimeUtc().date();
        // bof and eof together mean an empty query, where there is no first record to move to; the
        // loop is then skipped.
        if (!(consulta.bof() && consulta.eof())) consulta.moveFirst();
        while (!consulta.eof()) {
            // Kept outside the try so that the message can name the QSO that failed.
            qsoEnCurso = consulta.text(QStringLiteral("NumeroQso")) + QStringLiteral(" de ") +
                         consulta.text(QStringLiteral("Indicativo"));
            // An empty PideQsl or Dxcc is handed to the rules as one space, never as an empty
            // text; RecorreTarjetas does the same.
            const QString pide = consulta.text(QStringLiteral("PideQsl"));
            const QString dxcc = consulta.text(QStringLiteral("Dxcc"));
            if (reglas.VerificaEnvioQsl(consulta, consulta.text(QStringLiteral("Indicativo")),
                                        consulta.text(QStringLiteral("Banda")), consulta.text(QStringLiteral("Modo")),
                                        pide.isEmpty() ? QStringLiteral(" ") : pide,
                                        dxcc.isEmpty() ? QStringLiteral(" ") : dxcc,
                                        consulta.text(QStringLiteral("QslManager")))) {
                // The mark and the label stand or fall together.
                db::Transaction t(*libro);
                MarcaQslEnviada(consulta, ruta, hoy);
                GuardaEtiquetaQsl(*libro, DatosEtiquetaQsl(consulta, principal));
                t.commit();
            }
            NumEtiquetas->setText(QString::number(++cuenta));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            consulta.moveNext();
        }
        qsoEnCurso.clear();
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido almacenar la etiqueta del QSO ") + qsoEnCurso +
                       QStringLiteral(", que queda sin marcar como enviada; las etiquetas almacenadas antes se "
                                      "conservan.") +
                       kCrLf + kCrLf + error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    // The order matters. Unlocking gives back the states from before the run and the recount may
    // enable Eliminar, so the final states are set after both: no storing the same query again, no
    // deleting, and printing open.
    BloqueaMandos(false);
    CuentaEtiquetasAlmacenadas();
    Aceptar->setEnabled(false);
    Eliminar->setEnabled(false);
    Imprimir->setEnabled(true);
    s.TipoQslCancelado = false;
}

// Checks the print area in centimetres: height 7.00 to 10.50 and width 10.00 to 14.84, limits
// included. When it returns true the wait cursor is on and the caller has to restore it; when
// false the focus is in the box to correct. A height of 12 beeps, shows "Sobrepasado el alto
// Máximo" and returns false before the width is judged.
bool FTipoQsl::VerificaAreaImpresion() {
    float alto = 0, ancho = 0;
    const bool altoNumero = comun::ConvierteTextoEnNumero(AltoBmp->text(), alto);
    const bool anchoNumero = comun::ConvierteTextoEnNumero(AnchoBmp->text(), ancho);
    const QLocale local = QLocale();
    // Both boxes are rewritten in the locale's form before the checks. Seven significant digits
    // are about what a float holds: the nearest float to 10.1 is 10.10000038, which comes out as
    // 10.1 again.
    if (altoNumero) AltoBmp->setText(local.toString(double(alto), 'g', 7));
    if (anchoNumero) AnchoBmp->setText(local.toString(double(ancho), 'g', 7));
    // A text that is no number passes a null message and gets only the beep and the focus.
    auto falla = [this](QLineEdit* caja, const char* mensaje) {
        ui::beep();
        if (mensaje) ui::msgBox(U(mensaje), ui::Buttons::Ok, ui::Icon::None, {}, this);
        caja->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (!altoNumero) return falla(AltoBmp, nullptr);
    if (alto > 10.5f) return falla(AltoBmp, "Sobrepasado el alto Máximo");
    if (alto < 7.0f) return falla(AltoBmp, "Sobrepasado el alto Mínimo");
    if (!anchoNumero) return falla(AnchoBmp, nullptr);
    // The limits are float constants on purpose of the comparison: 14.84 has no exact binary form,
    // and a float compared with the double 14.84 could land on the wrong side of its own limit.
    if (ancho > 14.84f) return falla(AnchoBmp, "Sobrepasado el ancho Máximo");
    if (ancho < 10.0f) return falla(AnchoBmp, "Sobrepasado el ancho Mínimo");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

// Centimetres to twips: 10.5 is stored as 5953.5, which Centimetros turns back into 10.5. Without
// a WHERE it writes the whole table, which is read as a single row.
void FTipoQsl::GuardaAreaImpresion(db::Database& libro, float alto, float ancho) {
    libro.execute(QStringLiteral("UPDATE Control SET AltoBmp = ?, AnchoBmp = ?"),
                  {double(alto * 567.0f), double(ancho * 567.0f)});
}

namespace {
// The label takes the size of its new text, so a callsign longer than the one before is not cut.
void Pon(QLabel* l, const QString& texto) {
    l->setText(texto);
    l->adjustSize();
}
}  // namespace

// The print run shared by both kinds of card. `prepara` runs once, inside the try, so its database
// errors are reported like the rest; `rellena` runs for each accepted QSO, just before its page.
// The caller has already checked the area boxes.
void FTipoQsl::RecorreTarjetas(QWidget* tarjeta, report::PageSize pagina, const std::function<void()>& prepara,
                               const std::function<void(db::Recordset&)>& rellena) {
    SeleccionQsl& s = Seleccion();
    const std::shared_ptr<db::Database> libro = libro_;
    if (!s.ConsultaQsl || !libro) return;
    db::Recordset& consulta = *s.ConsultaQsl;
    float alto = 0, ancho = 0;
    // The results are not looked at because VerificaAreaImpresion has accepted these same texts.
    comun::ConvierteTextoEnNumero(AltoBmp->text(), alto);
    comun::ConvierteTextoEnNumero(AnchoBmp->text(), ancho);
    BloqueaMandos(true);
    QString fallo;
    try {
        prepara();
        const QChar ruta = RutaElegida();
        const QDate hoy = QDateTime::currentDateTimeUtc().date();
        ReglasEnvioQsl reglas(OpcionesEnvio(), *libro, s.Entorno);
        report::WindowPrintRun impresion;
        // The printer is opened at the first QSO the rules accept. If they reject the first of
        // three, begin runs at the second and not again at the third; if they reject all three, it
        // is never opened.
        bool abierta = false;
        if (!(consulta.bof() && consulta.eof())) consulta.moveFirst();
        while (!consulta.eof()) {
            const QString indicativo = consulta.text(QStringLiteral("Indicativo"));
            const QString pide = consulta.text(QStringLiteral("PideQsl"));
            const QString dxcc = consulta.text(QStringLiteral("Dxcc"));
            if (reglas.VerificaEnvioQsl(consulta, indicativo, consulta.text(QStringLiteral("Banda")),
                                        consulta.text(QStringLiteral("Modo")),
                                        pide.isEmpty() ? QStringLiteral(" ") : pide,
                                        dxcc.isEmpty() ? QStringLiteral(" ") : dxcc,
                                        consulta.text(QStringLiteral("QslManager")))) {
                // The printer is opened before the first QSO is marked.
                if (!abierta && !(abierta = impresion.begin(tarjeta, pagina))) {
                    // A cancelled print leaves `fallo` empty, so the run ends without an error
                    // message and without any QSO marked.
                    if (report::printCancelled()) break;
                    fallo = QStringLiteral("No se puede abrir la impresora. No se ha impreso ninguna QSL ni se ha "
                                           "marcado ningún QSO como enviado.");
                    break;
                }
                // The mark and the page stand or fall together.
                db::Transaction t(*libro);
                // Marked before printing so that a database error stops this QSO before a sheet is
                // used for it.
                MarcaQslEnviada(consulta, ruta, hoy);
                rellena(consulta);
                // Lets the layout and paint events of the labels just filled go through before the
                // card is printed; user input stays out, so nobody can start another action in the
                // middle.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                if (!impresion.page(tarjeta)) {
                    // Takes back only the mark of this QSO. The earlier ones have their own
                    // commits, which agree with the pages already printed.
                    t.rollback();
                    fallo = QStringLiteral("No se ha podido imprimir la QSL del QSO ") +
                            consulta.text(QStringLiteral("NumeroQso")) + QStringLiteral(" de ") + indicativo +
                            QStringLiteral(", que queda sin marcar como enviada; las impresas antes quedan "
                                           "marcadas.");
                    break;
                }
                t.commit();
            }
            consulta.moveNext();
        }
        // end is called whenever begin succeeded, also after a failed page, because it comes
        // before the test of `fallo`. That last test only keeps the first error from being
        // replaced.
        if (abierta && !impresion.end() && fallo.isEmpty())
            fallo = QStringLiteral("La impresora no ha terminado el trabajo de impresión.");
        // The area is stored after a cancelled or failed print as well; only a database error
        // skips it.
        GuardaAreaImpresion(*libro, alto, ancho);
    } catch (const db::DbError& error) {
        fallo = QStringLiteral("Error al imprimir las QSL: ") + error.message() +
                QStringLiteral(". El QSO en curso queda sin marcar como enviado.");
    }
    BloqueaMandos(false);
    if (!fallo.isEmpty()) ui::msgBox(fallo, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    // Cleared whatever the outcome of the print, unlike in ExportaFichero.
    s.TipoQslCancelado = false;
}

// Fills the user-designed card and leaves the walk to RecorreTarjetas. The lambdas capture local
// variables by reference, which holds because both are used before that call returns.
void FTipoQsl::ImprimeQslUsuario() {
    if (!libro_) return;
    db::Database& libro = *libro_;
    FImpQsl& u = TarjetaUsuario();
    QString locatorBase, principal;
    const QString nota = NotaQsl->text();
    auto prepara = [&] {
        // The fields are placed from the stored layout at each run, so changes made to it
        // meanwhile count.
        ColocaCamposImpresionQsl(libro);
        locatorBase = LocatorEstacionBaseDe(libro);
        Pon(u.Locator, locatorBase);
        principal = LibroPrincipalDe(libro);
    };
    auto rellena = [&](db::Recordset& qso) {
        CargaQslIndicativoPropio(libro, IndicativoPropioSinBase(qso, principal));
        Pon(u.EstacionBase, IndicativoPropioQsl(qso, principal));
        Pon(u.Indicativo, IndicativoCorresponsalQsl(qso));
        Pon(u.FechaQso, FechaQsoImpresa(qso));
        Pon(u.HoraQso, qso.text(QStringLiteral("HoraQso")));
        Pon(u.Banda, TextoBandaQsl(qso, FormaSatelite::Tarjeta));
        Pon(u.Modo, qso.text(QStringLiteral("Modo")));
        Pon(u.RsEnviado, RsImpreso(qso.text(QStringLiteral("RsEnviado"))));
        Pon(u.QslManager, qso.text(QStringLiteral("QslManager")));
        const QString locator = qso.text(QStringLiteral("QraLocatorEnviado"));
        // The locator sent in the QSO wins, and the base station's is the fallback. It has to be
        // written for every card, or a QSO without one would print that of the QSO before.
        Pon(u.Locator, locator.isEmpty() ? locatorBase : locator);
        Pon(u.Nota, nota);
        // Set both ways because the card window is kept between runs: an earlier run may have
        // hidden the note.
        u.Nota->setVisible(!nota.isEmpty());
    };
    RecorreTarjetas(&u, report::PageSize::Window, prepara, rellena);
}

// Fills the standard card for options 0, 1 and 4. The window is shared and kept, so whatever is
// hidden or moved for this run has to be undone before the method returns.
void FTipoQsl::ImprimeQslTarjeta(bool soloDatosQso) {
    if (!libro_) return;
    db::Database& libro = *libro_;
    FQsl& f = TarjetaQsl();
    QString locatorBase, principal;
    const QString nota = NotaQsl->text();
    // "Solo datos QSO": the large callsign and the own block stay off the card.
    QVector<std::pair<QWidget*, bool>> ocultos;
    if (soloDatosQso) {
        QVector<QWidget*> bloque = f.BloquePropio();
        bloque.append(f.EstacionBase);
        for (QWidget* w : bloque) {
            // Notes the state with isHidden and not with isVisible: children of a window that is
            // not on screen are all "not visible", and the whole block would be noted as hidden
            // and never come back.
            ocultos.append({w, !w->isHidden()});
            w->hide();
        }
    }
    auto prepara = [&] {
        float alto = 0, ancho = 0;
        comun::ConvierteTextoEnNumero(AltoBmp->text(), alto);
        comun::ConvierteTextoEnNumero(AnchoBmp->text(), ancho);
        // Width first, then height. A width of 14.84 cm gives 14.84 x 567 = 8414.28 twips.
        f.TamanoEnTwips(double(ancho * 567.0f), double(alto * 567.0f));
        locatorBase = LocatorEstacionBaseDe(libro);
        PonTextoTarjeta(f.QraLocatorBase, locatorBase);
        principal = LibroPrincipalDe(libro);
    };
    // The places of the callsign and its caption before they are moved; 0 stands for nothing to
    // bring back.
    int izquierdaIndicativo = 0, izquierdaRotulo = 0;
    auto rellena = [&](db::Recordset& qso) {
        CargaQslIndicativoPropio(libro, IndicativoPropioSinBase(qso, principal));
        // The block shows the flag of an EA station; off these cards too, and
        // shown after the run as a card without this option would leave it.
        if (soloDatosQso && !f.Image2->isHidden()) {
            for (auto& [w, visible] : ocultos)
                if (w == f.Image2) visible = true;
            f.Image2->hide();
        }
        PonTextoTarjeta(f.EstacionBase, IndicativoPropioQsl(qso, principal));
        PonTextoTarjeta(f.Indicativo, IndicativoCorresponsalQsl(qso));
        // Without a manager the callsign takes the manager's place on this card only.
        izquierdaIndicativo = f.IzquierdaEnTwips(f.Indicativo);
        izquierdaRotulo = f.IzquierdaEnTwips(f.LabelIndicativo);
        const QString manager = qso.text(QStringLiteral("QslManager"));
        f.QslManager->setVisible(!manager.isEmpty());
        f.LabelManager->setVisible(!manager.isEmpty());
        PonTextoTarjeta(f.QslManager, manager);
        if (manager.isEmpty()) {
            f.MueveIzquierda(f.Indicativo, f.IzquierdaEnTwips(f.QslManager));
            f.MueveIzquierda(f.LabelIndicativo, f.IzquierdaEnTwips(f.LabelManager));
        }
        PonTextoTarjeta(f.FechaQso, FechaQsoImpresa(qso));
        PonTextoTarjeta(f.HoraQso, qso.text(QStringLiteral("HoraQso")));
        PonTextoTarjeta(f.Banda, TextoBandaQsl(qso, FormaSatelite::Etiqueta));
        PonTextoTarjeta(f.Modo, qso.text(QStringLiteral("Modo")));
        PonTextoTarjeta(f.QraLocatorRecibido, qso.text(QStringLiteral("QraLocatorRecibido")));
        const QString rs = qso.text(QStringLiteral("RsEnviado"));
        PonTextoTarjeta(f.RsEnviado, RsImpreso(rs));
        const QString locator = qso.text(QStringLiteral("QraLocatorEnviado"));
        // Same fallback as on the user's card: the base locator returns when the QSO carries none.
        PonTextoTarjeta(f.QraLocatorBase, locator.isEmpty() ? locatorBase : locator);

        const QString concurso = qso.text(QStringLiteral("Concurso"));
        // The prefix tells an activation from a contest. "ACT-123" gives the caption ACTIVADO: and
        // the text "123", as mid(4) drops the four characters of the prefix; any other text is
        // printed whole under CONCURSO, and an empty one hides both labels.
        const bool activacion = concurso.startsWith(QLatin1String("ACT-"));
        const bool enConcurso = !concurso.isEmpty() && !activacion;
        f.LabelConcurso->setVisible(!concurso.isEmpty());
        f.Concurso->setVisible(!concurso.isEmpty());
        PonTextoTarjeta(f.LabelConcurso, activacion ? QStringLiteral("ACTIVADO:") : QStringLiteral("CONCURSO"));
        PonTextoTarjeta(f.Concurso, activacion ? concurso.mid(4) : concurso);
        // Each group is shown or hidden for every card, because the labels keep the state of the
        // previous QSO. Contest and activation exclude each other, and without either both groups
        // are hidden.
        for (QLabel* l : {f.LabelNumeralEnviado, f.NumeralEnviado, f.LabelAlfaEnviado, f.LiteralEnviado,
                          f.LabelPuntosEnviados, f.PuntosEnviados})
            l->setVisible(enConcurso);
        for (QLabel* l : {f.LabelAlfaEnviadoAct, f.LiteralEnviadoAct}) l->setVisible(activacion);
        const QString intercambio = IntercambioImpreso(rs, qso.text(QStringLiteral("LiteralEnviado")));
        if (enConcurso) {
            PonTextoTarjeta(f.NumeralEnviado, NumeroImpreso(qso.text(QStringLiteral("NumeralEnviado"))));
            PonTextoTarjeta(f.LiteralEnviado, intercambio);
            PonTextoTarjeta(f.PuntosEnviados, NumeroImpreso(qso.text(QStringLiteral("PuntosEnviados"))));
        } else if (activacion) {
            PonTextoTarjeta(f.LiteralEnviadoAct, intercambio);
        }
        PonTextoTarjeta(f.NotaQsl, nota);
        f.NotaQsl->setVisible(!nota.isEmpty());
    };
    // The boxes go back after each page, whether it came out or not.
    struct Vuelta {
        // Runs its function when the scope is left, by a normal end or by an exception, so the
        // card is restored in either case.
        std::function<void()> f;
        ~Vuelta() { f(); }
    };
    // Can be called any number of times: once the places are back they are set to 0 and a further
    // call does nothing.
    auto atras = [&] {
        if (izquierdaIndicativo > 0) f.MueveIzquierda(f.Indicativo, izquierdaIndicativo);
        if (izquierdaRotulo > 0) f.MueveIzquierda(f.LabelIndicativo, izquierdaRotulo);
        izquierdaIndicativo = izquierdaRotulo = 0;
    };
    {
        // Covers the end of the run: returns the labels moved for the last card and the visibility
        // of the block hidden for "solo datos QSO".
        Vuelta final{[&] {
            atras();
            for (const auto& [w, visible] : ocultos) w->setVisible(visible);
        }};
        // The labels go back before `rellena` reads their places. With the callsign at 3000 twips
        // and the manager at 600, a card without manager moves it to 600; otherwise the next QSO
        // would note 600 as its place and the callsign would stay there.
        RecorreTarjetas(&f, report::PageSize::Printer, prepara, [&](db::Recordset& qso) {
            atras();
            rellena(qso);
        });
    }
}

// Empties both label tables after a confirmation. It does not touch the sent marks of the QSOs.
void FTipoQsl::EliminarClick() {
    const ui::Answer a = ui::msgBox(
        QStringLiteral("¿De verdad quiere ELIMINAR las etiquetas almacenadas?") + kCrLf + kCrLf +
            QStringLiteral("En cualquier caso se pueden recuperar pulsando ALMACENAR antes de salir de la gestión de "
                           "QSL"),
        ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("¿Eliminar ALMACENADAS?"), this);
    if (a != ui::Answer::Yes || !libro_) return;
    try {
        // One transaction for both tables, so a failure in the second does not leave the first one
        // emptied. Either table may be missing from the logbook.
        db::Transaction t(*libro_);
        if (libro_->hasTable(QStringLiteral("ListadoEtiquetasQsl")))
            libro_->execute(QStringLiteral("DELETE FROM ListadoEtiquetasQsl"));
        if (libro_->hasTable(QStringLiteral("DatosEtiquetasQsl")))
            libro_->execute(QStringLiteral("DELETE FROM DatosEtiquetasQsl"));
        t.commit();
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se han podido eliminar las etiquetas almacenadas.") + kCrLf + kCrLf +
                       error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        // After a failure the number and the button follow what the table really holds.
        CuentaEtiquetasAlmacenadas();
        return;
    }
    NumEtiquetas->setText(QStringLiteral("0"));
    Eliminar->setEnabled(false);
}

// The button hides itself, and choosing option 3 or 6 again brings it back. The labels are counted
// once more afterwards, since the label window works on the same logbook.
void FTipoQsl::ImprimirClick() {
    Imprimir->hide();
    Seleccion().TipoEtiquetasImprimir = QStringLiteral("QSL");
    AbreImetiqsl(libro_, TipoEtiquetas::Qsl, Seleccion().ImprimirVariosQsoPorQsl, this);
    CuentaEtiquetasAlmacenadas();
}

// F12 presses Aceptar and Escape presses Cancelar from any child of the dialog. The try covers the
// whole body because an exception must not travel through Qt's event loop: it is reported and the
// event counts as handled.
bool FTipoQsl::eventFilter(QObject* objeto, QEvent* evento) try {
    // Only while this dialog is the active modal window; with a message box on top, the keys
    // belong to the box.
    if (evento->type() == QEvent::KeyPress && isVisible() && QApplication::activeModalWidget() == this) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && (w == this || isAncestorOf(w))) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const int k = tecla->key();
            // Both keys are consumed even with a modifier or with the button disabled. Otherwise
            // Escape would reach QDialog, which closes on it, and the dialog could go away in the
            // middle of a run.
            if (k == Qt::Key_F12 || k == Qt::Key_Escape) {
                const bool sinModificador = ui::SinModificadores(tecla);
                QPushButton* b = k == Qt::Key_F12 ? Aceptar : Cancelar;
                if (sinModificador && b->isEnabled()) {
                    // The focus moves before the click, so the box being edited loses it first, as
                    // with a click of the mouse.
                    b->setFocus(Qt::ShortcutFocusReason);
                    b->click();
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// `libro` counts only when the dialog is built; later calls ignore it and the logbook has to come
// through Activa. The dialog has no parent and lives until DescargaTipoQsl.
FTipoQsl& TipoQsl(const std::shared_ptr<db::Database>& libro) {
    FTipoQsl*& d = Instancia();
    if (!d) d = new FTipoQsl(libro);
    return *d;
}

// Returns when the dialog is closed. Activa goes first because the previous closing released the
// logbook.
void MuestraTipoQsl(const std::shared_ptr<db::Database>& libro) {
    FTipoQsl& d = TipoQsl(libro);
    d.Activa(libro);
    d.exec();
}

// Reached by every way of closing. A run in progress is not affected, since it holds its own
// reference to the logbook. The try keeps exceptions out of Qt's event loop, as in eventFilter.
void FTipoQsl::hideEvent(QHideEvent* evento) try {
    QDialog::hideEvent(evento);
    // Hidden, it keeps no logbook open: the file may be compacted or changed.
    libro_.reset();
} catch (...) {
    ui::InformaDelError();
}

// Can be called with no dialog built, as deleting a null pointer does nothing. The pointer is
// cleared so that the next TipoQsl builds a new one; references obtained earlier are no longer
// valid. It has to run while QApplication exists, because the destructor takes the event filter
// off it.
void DescargaTipoQsl() {
    FTipoQsl*& d = Instancia();
    delete d;
    d = nullptr;
}

}  // namespace bv::qsl
