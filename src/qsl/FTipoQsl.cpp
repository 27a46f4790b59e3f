#include "qsl/FTipoQsl.h"

#include "qsl/Imetiqsl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QVBoxLayout>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/MessageBox.h"
#include "qsl/TarjetasQsl.h"

namespace bv::qsl {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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
const char* const Usuario =
    "   En el caso de tamaño definido por el USUARIO, la impresora debe de admitir la alimentación por hojas del "
    "tamaño definido";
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
    return QStringLiteral("El fichero se obtiene en el directorio ") + files::folderText(files::programFolder()) +
           QStringLiteral(" con el nombre ") + QLatin1String(nombre);
}
}  // namespace nota

// The outputs that have not come yet, by option (the files have).
const char* const kPendiente[FTipoQsl::kOpciones] = {
    "La impresión de QSL sobre la tarjeta de Brivante todavía no está disponible en esta versión.",
    "La impresión de QSL sobre la tarjeta de Brivante todavía no está disponible en esta versión.",
    "La impresión de la QSL diseñada por el usuario todavía no está disponible en esta versión.",
    "El almacenamiento de etiquetas QSL todavía no está disponible en esta versión.",
    "La impresión de QSL sobre la tarjeta de Brivante todavía no está disponible en esta versión.",
    "",
    "El almacenamiento de QSL de varios QSO todavía no está disponible en esta versión.",
    "",
    "",
};

QString U(const char* texto) {
    return QString::fromUtf8(texto);
}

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
QString Centimetros(const QVariant& twips) {
    if (twips.isNull() || twips.toString().trimmed().isEmpty()) return {};
    QString texto = twips.toString().trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    if (!ok) return {};
    return QLocale::system().toString(valor / 567.0, 'f', 2);
}

QVariant CampoControl(db::Database& libro, const char* campo) {
    if (!libro.hasField(QStringLiteral("Control"), QLatin1String(campo))) return {};
    return libro.scalar(QStringLiteral("SELECT %1 FROM Control LIMIT 1").arg(QLatin1String(campo)));
}

FTipoQsl*& Instancia() {
    static FTipoQsl* dialogo = nullptr;
    return dialogo;
}

}  // namespace

SeleccionQsl& Seleccion() {
    static SeleccionQsl seleccion;
    return seleccion;
}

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
    auto* grupoOpciones = new QButtonGroup(this);
    for (int i = 0; i < kOpciones; ++i) {
        auto* o = new QRadioButton(U(kOpcionesTexto[i]), Frame3D1);
        Option3D1.add(i, o);
        grupoOpciones->addButton(o, i);
        capa->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { PreparaOpcion(i); });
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
    connect(QslViaAsociacion, &QRadioButton::clicked, this, [this] {
        NoQSLNoSocioURE->setChecked(true);
        NoQSLNoSocioURE->setEnabled(false);
    });
    connect(QslViaDirecta, &QRadioButton::clicked, this, [this] {
        NoQSLNoSocioURE->setEnabled(false);
        NoQSLNoSocioURE->setChecked(false);
    });

    Frame3D3 = new QGroupBox(QStringLiteral("Area de impresión"), Frame3D1);
    Frame3D3->setObjectName(QStringLiteral("Frame3D3"));
    auto* area = new QHBoxLayout(Frame3D3);
    AltoBmp = Caja("AltoBmp", Frame3D3);
    AnchoBmp = Caja("AnchoBmp", Frame3D3);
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
    connect(NuevoFichero, &QCheckBox::clicked, this, [this] {
        FicheroExistente->setChecked(!NuevoFichero->isChecked());
        NumContactosActuales->setText(QStringLiteral("0"));
        NumContactosADIF->setText(QStringLiteral("0"));
    });
    connect(FicheroExistente, &QCheckBox::clicked, this, [this] {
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

    connect(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    connect(Cancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(Eliminar, &QPushButton::clicked, this, [this] { EliminarClick(); });
    connect(Imprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });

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
        if (libro_) {
            AltoBmp->setText(Centimetros(CampoControl(*libro_, "AltoBmp")));
            AnchoBmp->setText(Centimetros(CampoControl(*libro_, "AnchoBmp")));
        }
    } catch (const db::DbError&) {
        // No print area stored: the boxes start empty.
    }
    qApp->installEventFilter(this);
}

FTipoQsl::~FTipoQsl() {
    qApp->removeEventFilter(this);
}

void FTipoQsl::HabilitaOpciones(std::initializer_list<int> opciones) {
    for (int i = 0; i < kOpciones; ++i) Option3D1(i)->setEnabled(false);
    for (int i : opciones) Option3D1(i)->setEnabled(true);
}

void FTipoQsl::PonVias(bool directa, bool asociacion, bool otras) {
    QslViaDirecta->setEnabled(directa);
    QslViaAsociacion->setEnabled(asociacion);
    QslOtrasVias->setEnabled(otras);
}

void FTipoQsl::Activa(std::shared_ptr<db::Database> libro) {
    if (libro) libro_ = std::move(libro);
    const QString via = Seleccion().ViaQslSeleccionada;
    if (via.isEmpty()) {
        QVariant guardada;
        try {
            if (libro_) guardada = CampoControl(*libro_, "OpcionQsl");
        } catch (const db::DbError&) {
        }
        const int n = guardada.isNull() ? -1 : int(guardada.toLongLong());
        if (n >= 0 && n < kOpciones) {
            HabilitaOpciones({0, 1, 2, 3, 4, 5, 6, 7, 8});
            PreparaOpcion(n);
            PonVias(true, true, false);
        } else {
            PreparaOpcion(0);
        }
    } else if (via == QLatin1String("D") || via == QLatin1String("B")) {
        HabilitaOpciones({0, 1, 2, 3, 4, 6});
        PreparaOpcion(0);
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

void FTipoQsl::ActivaControlesQsl(bool imprimir) {
    Frame3D3->setVisible(imprimir);
    Frame3D5->setVisible(!imprimir);
    Eliminar->setVisible(!imprimir);
    PaneleQsl->hide();
    Imprimir->hide();
    QPalette p = Label3->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    Label3->setPalette(p);
    Aceptar->setEnabled(true);
    Aceptar->setText(imprimir ? QStringLiteral("&Aceptar") : QStringLiteral("&Almacenar"));
}

void FTipoQsl::PreparaOpcion(int n) {
    opcion_ = n;
    Option3D1(n)->setChecked(true);
    try {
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
    s.ImprimirVariosQsoPorQsl = false;
    Eliminar->hide();
    Imprimir->hide();
    ActivaControlesQsl(n == 0 || n == 1 || n == 2 || n == 4);

    auto notas = [this](const char* a, const char* b, const char* c) {
        Label3->setText(a ? U(a) : QString());
        Label4->setText(b ? U(b) : QString());
        Label5->setText(c ? U(c) : QString());
    };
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
    auto almacen = [this] {
        Eliminar->show();
        Imprimir->show();
        Eliminar->setEnabled(true);
        Imprimir->setEnabled(false);
    };
    switch (n) {
        case 0:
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

void FTipoQsl::CuentaContactosFicheroAdif() {
    NumContactosActuales->setText(QStringLiteral("0"));
    NumContactosADIF->setText(QStringLiteral("0"));
    const QString ruta = files::resolve(ficheroAdif_);
    if (ficheroAdif_.isEmpty() || !FicheroExistente->isChecked() || !files::exists(ruta)) return;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return;
    int registros = 0;
    while (!f.atEnd()) {
        QByteArray linea = f.readLine();
        while (linea.endsWith('\n') || linea.endsWith('\r')) linea.chop(1);
        if (linea == "<EOR>") ++registros;
    }
    NumContactosActuales->setText(QString::number(registros));
}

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

bool FTipoQsl::VerificaEnvioQsl(const QString& indicativo, const QString& banda, const QString& modo,
                                const QString& pideQsl, const QString& dxcc, const QString& manager) {
    const SeleccionQsl& s = Seleccion();
    if (!s.ConsultaQsl || !libro_) return false;
    ReglasEnvioQsl reglas(OpcionesEnvio(), *libro_, s.Entorno);
    return reglas.VerificaEnvioQsl(*s.ConsultaQsl, indicativo, banda, modo, pideQsl, dxcc, manager);
}

bool FTipoQsl::EsPaisSinBureau(const QString& dxcc, const QString& manager) {
    if (!libro_) return false;
    ReglasEnvioQsl reglas(OpcionesEnvio(), *libro_, Seleccion().Entorno);
    return reglas.EsPaisSinBureau(dxcc, manager);
}

void FTipoQsl::ExportaFichero(ServicioQsl servicio) {
    SeleccionQsl& s = Seleccion();
    const std::shared_ptr<db::Database> libro = libro_;
    if (!s.ConsultaQsl || !libro) return;
    const QString carpeta = s.Entorno.Carpeta.isEmpty() ? files::programFolder() : s.Entorno.Carpeta;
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
    seguimiento.Actuales = [this](int n) { NumContactosActuales->setText(QString::number(n)); };
    seguimiento.Examinados = [this](int n) { NumContactosADIF->setText(QString::number(n)); };
    seguimiento.Eventos = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    ResultadoExportacion r;
    try {
        ReglasEnvioQsl reglas(OpcionesEnvio(), *libro, s.Entorno);
        r = ExportaQslAdif(servicio, NuevoFichero->isChecked(), *libro, *s.ConsultaQsl, reglas, s.Entorno,
                           seguimiento);
    } catch (const db::DbError& error) {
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

void FTipoQsl::AceptarClick() {
    if (opcion_ < 0 || opcion_ >= kOpciones) return;
    if (opcion_ == 5) return QslElectronicaEQSL();
    if (opcion_ == 7) return QslElectronicaLOTW();
    if (opcion_ == 8) return QDure();
    // Nothing was output: the opener's flag stays as it set it.
    ui::msgBox(U(kPendiente[opcion_]), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Información"), this);
}

void FTipoQsl::EliminarClick() {
    const ui::Answer a = ui::msgBox(
        QStringLiteral("¿De verdad quiere ELIMINAR las etiquetas almacenadas?") + kCrLf + kCrLf +
            QStringLiteral("En cualquier caso se pueden recuperar pulsando ALMACENAR antes de salir de la gestión de "
                           "QSL"),
        ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("¿Eliminar ALMACENADAS?"), this);
    if (a != ui::Answer::Yes || !libro_) return;
    try {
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
        CuentaEtiquetasAlmacenadas();
        return;
    }
    NumEtiquetas->setText(QStringLiteral("0"));
    Eliminar->setEnabled(false);
}

void FTipoQsl::ImprimirClick() {
    Imprimir->hide();
    Seleccion().TipoEtiquetasImprimir = QStringLiteral("QSL");
    AbreImetiqsl(libro_, TipoEtiquetas::Qsl, Seleccion().ImprimirVariosQsoPorQsl, this);
    CuentaEtiquetasAlmacenadas();
}

bool FTipoQsl::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && isVisible() && QApplication::activeModalWidget() == this) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && (w == this || isAncestorOf(w))) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const int k = tecla->key();
            if (k == Qt::Key_F12 || k == Qt::Key_Escape) {
                const bool sinModificador = ui::SinModificadores(tecla);
                QPushButton* b = k == Qt::Key_F12 ? Aceptar : Cancelar;
                if (sinModificador && b->isEnabled()) {
                    b->setFocus(Qt::ShortcutFocusReason);
                    b->click();
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

FTipoQsl& TipoQsl(const std::shared_ptr<db::Database>& libro) {
    FTipoQsl*& d = Instancia();
    if (!d) d = new FTipoQsl(libro);
    return *d;
}

void MuestraTipoQsl(const std::shared_ptr<db::Database>& libro) {
    FTipoQsl& d = TipoQsl(libro);
    d.Activa(libro);
    d.exec();
}

void FTipoQsl::hideEvent(QHideEvent* evento) {
    QDialog::hideEvent(evento);
    // Hidden, it keeps no logbook open: the file may be compacted or changed.
    libro_.reset();
}

void DescargaTipoQsl() {
    FTipoQsl*& d = Instancia();
    delete d;
    d = nullptr;
}

}  // namespace bv::qsl
