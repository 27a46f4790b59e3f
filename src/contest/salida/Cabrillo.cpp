/*
 * Builds and runs a modal dialog that edits a contest's Cabrillo settings: type, category lists,
 * off times and the column of each exchange item in the QSO line. The first show fills the lists
 * and then loads the stored row, or works out a default layout when there is none. Ticking an item
 * enables its column box; the column calculations place the sent items first and the received ones
 * after them. Accept checks, stores and closes, while Cancel empties the contest name and closes.
 * A loading flag keeps the type handler from refilling lists during the load.
 */
#include "contest/salida/Cabrillo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "comun/avisos/Avisos.h"
#include "contest/salida/FormatosCabrillo.h"
#include "platform/db/Database.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

namespace cabrillo_ventana {

// These texts are shown in the lists, stored in the row and compared letter by letter, so changing
// one would stop rows already saved from matching.
const QString kOtro = QStringLiteral("OTRO");
const QString kCabrillo30 = QStringLiteral("CABRILLO 3.0");
// Two spellings that differ in one capital. Searches in the lists are case-sensitive, so each list
// must be asked for the spelling it contains.
const QString kNoAplicable = QStringLiteral("No Aplicable");
const QString kNoAplicableMin = QStringLiteral("No aplicable");

// "OTRO" must stay first: a contest with no stored row selects index 0 and expects that type. The
// other entries are found by their text, so their order is free.
const char* const kTipos[] = {
    "OTRO",         "CABRILLO 2.0", "CABRILLO 3.0", "ARRL-10",      "ARRL-160",       "ARRL-DX-CW", "ARRL-DX-SSB",
    "ARRL-UHF-AUG", "ARRL-VHF-JAN", "ARRL-VHF-JUN", "ARRL-VHF-SEP", "ARRL-RTTY",      "BARTG-RTTY", "BARTG-SPRINT",
    "CQ-160-CW",    "CQ-160-SSB",   "CQ-WPX-CW",    "CQ-WPX-RTTY",  "CQ-WPX-SSB",     "CQ-VHF",     "CQ-WW-CW",
    "CQ-WW-RTTY",   "CQ-WW-SSB",    "IARU-HF",      "STEW-PERRY",   "NAQP-CW",        "NAQP-RTTY",  "NAQP-SSB",
    "NA-SPRINT-CW", "NA-SPRINT-SSB", "NA-SPRINT-RTTY", "NEQP",      "TARA-RTTY"};

// Clears a list, fills it and selects `elegida`.
void Llena(QComboBox* lista, const QStringList& entradas, const QString& elegida) {
    // An `elegida` that is not among the entries makes findText return -1, which leaves the list
    // with nothing selected; the check on accepting refuses that for the main lists.
    lista->clear();
    lista->addItems(entradas);
    lista->setCurrentIndex(lista->findText(elegida, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QStringList Lista(std::initializer_list<const char*> textos) {
    QStringList l;
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

// Sets a check box; a value set by code runs the same handling as a click.
void Marca(QCheckBox* c, bool marcada) { c->setChecked(marcada); }

// Text that is no number gives 0, the same as a real 0, so callers that must tell an empty box
// apart test it with Vacia first.
int Valor(const QLineEdit* caja) { return caja->text().trimmed().toInt(); }
bool Vacia(const QLineEdit* caja) { return caja->text().isEmpty(); }
void Pon(QLineEdit* caja, int valor) { caja->setText(QString::number(valor)); }

// The column of a box as its 16-bit field takes it; false for text that is
// no whole number in range.
bool Columna(const QString& texto, qint16& valor) {
    // " 45 " gives 45; "40000", "4.5" and empty text give false and leave valor as it was. The
    // range is tested before the cast, which would otherwise wrap 40000 to a negative column.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767) return false;
    valor = qint16(n);
    return true;
}

// The ten columns of a layout, in the order MiIndicativo, MiRst, MiNumero,
// MisLetras, MiLocator, SuIndicativo, SuRst, SuNumero, SusLetras,
// SuLocator; 0 where an item has none.
using Disposicion = std::array<int, 10>;

// The items ticked each way: RST, serial, letters, locator.
struct Casillas {
    // The index is shared with Disposicion: item i has its column at 1 + i when sent and at 6 + i
    // when received.
    std::array<bool, 4> enviados{}, recibidos{};
};

// The layout that earlier versions of the automatic configuration stored: a
// serial 5 wide and letters as wide as the longest of the log then, plus
// one, so that the received call fell short of the templates' column.
// `serieEnv` and `serieRec` are the serials as ticked before the two fixed
// layouts cleared them.
Disposicion DisposicionAntigua(const Casillas& c, int letrasEnv, int letrasRec, const QString& concurso,
                               bool serieEnv, bool serieRec) {
    // With report and serial ticked both ways: own call 31, report 31 + 14 = 45, serial 45 + 4 =
    // 49, worked call 49 + 5 = 54, its report 54 + 14 = 68 and its serial 72. The numbers here
    // must stay as they are, because the result is compared with layouts already stored; the
    // current widths live in other constants.
    Disposicion d{};
    d[0] = 31;
    const std::array<int, 4> anchosEnv{4, 5, letrasEnv + 1, 7}, anchosRec{4, 5, letrasRec + 1, 7};
    std::array<bool, 4> env = c.enviados, rec = c.recibidos;
    const bool vge = concurso == QLatin1String("VGE SPRINT"), die = concurso == QLatin1String("CONCURSO DIE");
    // Both special contests end with the received serial unticked, and CONCURSO DIE with the sent
    // one too. The stored ticks therefore do not show how the positions were first reached, and
    // the caller passes the ticks to assume.
    if (vge || die) {
        env[1] = die ? serieEnv : env[1];
        rec[1] = serieRec;
    }
    // Each item starts where the previous ticked one ends: ancho holds the width of the last item
    // placed, at first the 14 of the callsign. Unticked items take no room and keep column 0.
    int pos = 31, ancho = 14;
    for (int i = 0; i < 4; ++i) {
        if (!env[i]) continue;
        pos += ancho;
        d[size_t(1 + i)] = pos;
        ancho = anchosEnv[size_t(i)];
    }
    // 45 is the column right after the own call, 31 + 14, kept when nothing is sent. Otherwise the
    // search from the right finds the last sent item and the worked call starts after it.
    d[5] = 45;
    for (int i = 3; i >= 0; --i)
        if (d[size_t(1 + i)] != 0) {
            d[5] = d[size_t(1 + i)] + anchosEnv[size_t(i)];
            break;
        }
    pos = d[5];
    ancho = 14;
    for (int i = 0; i < 4; ++i) {
        if (!rec[i]) continue;
        pos += ancho;
        d[size_t(6 + i)] = pos;
        ancho = anchosRec[size_t(i)];
    }
    // The general positions are overwritten for this contest. Report and letters sent give 45 and
    // 49, so the worked call is at 49 + 8 = 57, its report at 71 and its letters at 75. With a
    // serial and no letters the call comes 5 after the serial.
    if (vge) {
        d[7] = 0;
        if (d[3] != 0)
            d[5] = d[3] + 8;
        else if (d[2] != 0)
            d[5] = d[2] + 5;
        d[6] = d[5] + 14;
        d[8] = d[6] + 4;
    } else if (die) {
        // The sent serial's column is cleared only now, after it has pushed the letters along:
        // with report and serial they stand at 54, without the serial at 49. The received side is
        // fixed at 58, 72 and 76.
        d[2] = 0;
        d[7] = 0;
        d[5] = 58;
        d[6] = 72;
        d[8] = 76;
    }
    return d;
}

// Whether a stored layout is one that the earlier automatic configuration
// gave for these items, whatever the letters' widths were then: a layout
// the operator typed is his and stays.
bool EsDisposicionAntigua(const Disposicion& guardada, const Casillas& c, const QString& concurso) {
    // The letters' widths of that time are not stored, so each pair from 6 to 64 is tried, 59 x 59
    // = 3481 layouts per combination of serials. 6 is the least width that VerificaControlesLibro
    // gives.
    constexpr int kLetrasMax = 64;
    const bool fija = concurso == QLatin1String("VGE SPRINT") || concurso == QLatin1String("CONCURSO DIE");
    for (bool serieEnv : {c.enviados[1], true})
        for (bool serieRec : {c.recibidos[1], true}) {
            // Outside the two special contests the stored ticks are the ones the layout was made
            // with, so combinations that differ from them are skipped. For those two, an unticked
            // serial is tried both as unticked and as ticked.
            if (!fija && (serieEnv != c.enviados[1] || serieRec != c.recibidos[1])) continue;
            for (int le = 6; le <= kLetrasMax; ++le)
                for (int lr = 6; lr <= kLetrasMax; ++lr)
                    if (DisposicionAntigua(c, le, lr, concurso, serieEnv, serieRec) == guardada) return true;
        }
    return false;
}

// Replaces the box's whole style sheet, so the last colour set is the only one in force.
void Colorea(QWidget* w, const char* color) {
    w->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(QLatin1String(color)));
}

}  // namespace cabrillo_ventana

using namespace cabrillo_ventana;

// Only builds the window; nothing is read from either database until it is first shown. The tab
// order comes after Construye because it needs the controls and the filled columnas_ list.
Cabrillo::Cabrillo(db::Database& concursos, db::Database& libro, ActivoCabrillo& activo, QWidget* parent)
    : QDialog(parent), concursos_(concursos), libro_(libro), activo_(activo) {
    setObjectName(QStringLiteral("Cabrillo"));
    setWindowTitle(QStringLiteral("Formato Cabrillo"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Construye();
    // Load.
    ui::PreparaFormulario(this);
    OrdenDeTabulacion();
    // Stays true until Activa ends. While it is set, choosing a type adjusts what is visible but
    // does not refill the category lists.
    CargandoCabrillo = true;
    PanelCabrillo->setTitle(QStringLiteral("Configurar FORMATO CABRILLO para ") + activo_.Nombre);
}

// Null for a control without a registered label, as the off-time boxes of periods 2 and 3. Code
// that uses the result unchecked must ask only for controls registered in Construye.
QLabel* Cabrillo::Etiqueta(const QWidget* control) const { return etiquetas_.value(control, nullptr); }

void Cabrillo::Construye() {
    // Creates the controls, sets the opening state and connects the signals last, so that nothing
    // done while building runs a handler. The object names are set one by one, as the lookups by
    // name and the label names ("L" plus the control's name) depend on them.
    auto* raiz = new QVBoxLayout(this);

    PanelOpciones = new QGroupBox(this);
    PanelOpciones->setObjectName(QStringLiteral("PanelOpciones"));
    {
        auto* l = new QVBoxLayout(PanelOpciones);
        auto* l1 = new QLabel(
            QStringLiteral("   La configuración de este concurso envía o recibe Número de Serie y Letras (o "
                           "matrícula de provincia). En algunos concursos las estaciones extranjeras pasan "
                           "Número de Serie y las españolas las Letras de su provincia, pero nunca ambos."),
            PanelOpciones);
        l1->setObjectName(QStringLiteral("Label1"));
        auto* l12 = new QLabel(
            QStringLiteral("   Por lo tanto, deberá especificar si la estación contactada pasa Número de Serie y "
                           "Letras o, por lo contrario, pasa: o Número de serie o Letras pero no ambos "
                           "controles."),
            PanelOpciones);
        l12->setObjectName(QStringLiteral("Label12"));
        for (QLabel* e : {l1, l12}) e->setWordWrap(true);
        OpcionNumero = new QRadioButton(QStringLiteral("RECIBE: Número Serie y Letras"), PanelOpciones);
        OpcionNumero->setObjectName(QStringLiteral("OpcionNúmero"));
        OpcionNumero->setChecked(true);
        OpcionLetras = new QRadioButton(QStringLiteral("RECIBE: o Número Serie o Letras"), PanelOpciones);
        OpcionLetras->setObjectName(QStringLiteral("OpcionLetras"));
        AceptarOpcion = new QPushButton(QStringLiteral("&Aceptar"), PanelOpciones);
        AceptarOpcion->setObjectName(QStringLiteral("AceptarOpcion"));
        for (QWidget* w : std::initializer_list<QWidget*>{l1, l12, OpcionNumero, OpcionLetras, AceptarOpcion})
            l->addWidget(w);
    }
    PanelOpciones->hide();
    raiz->addWidget(PanelOpciones);

    PanelCabrillo = new QGroupBox(this);
    PanelCabrillo->setObjectName(QStringLiteral("PanelCabrillo"));
    raiz->addWidget(PanelCabrillo);
    auto* panel = new QVBoxLayout(PanelCabrillo);

    auto* l69 = new QLabel(QStringLiteral("Seleccione el Tipo de Concurso con arreglo a la lista desplegable. "
                                          "Si no está en la lista seleccione OTRO."),
                           PanelCabrillo);
    l69->setObjectName(QStringLiteral("Label69"));
    l69->setWordWrap(true);
    panel->addWidget(l69);

    auto* rejilla = new QGridLayout;
    panel->addLayout(rejilla);
    // Registering the label in etiquetas_ is what lets Muestra hide it with its control and
    // MarcaCambia grey it; the buddy only links the two for the keyboard.
    auto etiqueta = [&](QWidget* control, const QString& texto, const QString& nombre) {
        auto* e = new QLabel(texto, PanelCabrillo);
        e->setObjectName(nombre);
        e->setBuddy(control);
        etiquetas_.insert(control, e);
        return e;
    };
    // Takes two grid rows, the label at fila and the list at fila + 1. Calls must therefore use
    // rows 0, 2 and 4, or a list would land on another's label.
    auto combo = [&](const char* nombre, const char* texto, int fila, int col) {
        auto* c = new QComboBox(PanelCabrillo);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMinimumContentsLength(16);
        rejilla->addWidget(etiqueta(c, QString::fromUtf8(texto), QStringLiteral("L") + c->objectName()), fila,
                           col);
        rejilla->addWidget(c, fila + 1, col);
        return c;
    };
    CatConcurso = combo("CatConcurso", "Tipo Concurso", 0, 0);
    Categoria = combo("Categoria", "Categoría", 0, 1);
    OtroCategoria = new QLineEdit(PanelCabrillo);
    OtroCategoria->setObjectName(QStringLiteral("OtroCategoria"));
    OtroCategoria->setMaxLength(64);
    rejilla->addWidget(etiqueta(OtroCategoria, QStringLiteral("Categoría"), QStringLiteral("LOtroCategoria")), 0,
                       2, 1, 2);
    rejilla->addWidget(OtroCategoria, 1, 2, 1, 2);
    CatBanda = combo("CatBanda", "Banda", 2, 0);
    CatPotencia = combo("CatPotencia", "Potencia", 2, 1);
    CatModo = combo("CatModo", "Modo", 2, 2);
    CatOverlay = combo("CatOverlay", "Overlay", 2, 3);
    CatAsistido = combo("CatAsistido", "Asistido", 4, 0);
    CatEstacion = combo("CatEstacion", "Tipo Estación", 4, 1);
    CatTx = combo("CatTx", "Transmisores", 4, 2);
    CatTime = combo("CatTime", "Time", 4, 3);

    auto* offTimes = new QGridLayout;
    panel->addLayout(offTimes);
    // Pairs i and i of the two arrays make one period. The boxes also go into offTimes_, in the
    // order start, end, start, end, so they can be shown, hidden and filtered together.
    for (int i = 0; i < 3; ++i) {
        CatOffTimeInicio[i] = new QLineEdit(PanelCabrillo);
        CatOffTimeInicio[i]->setObjectName(QStringLiteral("CatOffTimeInicio%1").arg(i + 1));
        CatOffTimeFinal[i] = new QLineEdit(PanelCabrillo);
        CatOffTimeFinal[i]->setObjectName(QStringLiteral("CatOffTimeFinal%1").arg(i + 1));
        for (QLineEdit* c : {CatOffTimeInicio[i], CatOffTimeFinal[i]}) {
            c->setMaxLength(15);
            offTimes_ << c;
        }
        offTimes->addWidget(CatOffTimeInicio[i], i + 1, 0);
        offTimes->addWidget(CatOffTimeFinal[i], i + 1, 1);
    }
    // One heading serves the three boxes of each column and is registered under the first, so the
    // other boxes have no label. The handlers that show the off times handle these two labels
    // apart from the boxes.
    auto* lInicio = etiqueta(CatOffTimeInicio[0], QStringLiteral("OffTime Inicio (aaaa-mm-dd hhmm)"),
                             QStringLiteral("LOffTimeInicio"));
    auto* lFinal = etiqueta(CatOffTimeFinal[0], QStringLiteral("OffTime Final (aaaa-mm-dd hhmm)"),
                            QStringLiteral("LOffTimeFinal"));
    offTimes->addWidget(lInicio, 0, 0);
    offTimes->addWidget(lFinal, 0, 1);

    // Takes the member pointer by reference and fills it. The label and box are added to the panel
    // at once, so the order of the calls is the order on screen.
    auto texto = [&](QLineEdit*& caja, const char* nombre, const char* rotulo) {
        caja = new QLineEdit(PanelCabrillo);
        caja->setObjectName(QString::fromLatin1(nombre));
        caja->setMaxLength(64);
        panel->addWidget(etiqueta(caja, QString::fromUtf8(rotulo), QStringLiteral("L") + caja->objectName()));
        panel->addWidget(caja);
    };
    texto(EMAIL, "EMAIL", "EMAIL (escriba su E-MAIL si quiere que figure en el LOG)");
    texto(Operadores, "Operadores", "OPERADORES (Inserte los operadores separados por espacio)");

    PlantillaCabrillo = new QGroupBox(
        QStringLiteral("Configure las posiciones en la línea del QSO que corresponden a cada uno de los controles"),
        PanelCabrillo);
    PlantillaCabrillo->setObjectName(QStringLiteral("PlantillaCabrillo"));
    panel->addWidget(PlantillaCabrillo);
    auto* plantilla = new QGridLayout(PlantillaCabrillo);
    // Gets the addresses of the four member pointers, because the check boxes do not exist yet at
    // the call; each member is set inside the loop. The three arrays must run in the same order.
    auto marcas = [&](const char* nombre, const char* titulo, std::array<QCheckBox**, 4> cajas,
                      std::array<const char*, 4> nombres, std::array<const char*, 4> textos) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), PlantillaCabrillo);
        g->setObjectName(QString::fromLatin1(nombre));
        auto* l = new QVBoxLayout(g);
        for (int i = 0; i < 4; ++i) {
            *cajas[i] = new QCheckBox(QString::fromUtf8(textos[i]), g);
            (*cajas[i])->setObjectName(QString::fromLatin1(nombres[i]));
            l->addWidget(*cajas[i]);
        }
        return g;
    };
    plantilla->addWidget(
        marcas("ControlesAEnviar", "Controles a ENVIAR",
               {&CabrilloRstEnv, &CabrilloNumSerieEnv, &CabrilloLiteralEnv, &CabrilloLocatorEnv},
               {"CabrilloRstEnv", "CabrilloNumSerieEnv", "CabrilloLiteralEnv", "CabrilloLocatorEnv"},
               {"RST", "Núm. serie", "Letras, Provincias....", "Locator"}),
        0, 0);
    plantilla->addWidget(
        marcas("ControlesARecibir", "Controles a RECIBIR",
               {&CabrilloRstRec, &CabrilloNumSerieRec, &CabrilloLiteralRec, &CabrilloLocatorRec},
               {"CabrilloRstRec", "CabrilloNumSerieRec", "CabrilloLiteralRec", "CabrilloLocatorRec"},
               {"RST", "Núm. serie", "Letras, Provincias.....", "Locator"}),
        1, 0);
    auto posiciones = [&](const char* nombre, const char* titulo, std::array<QLineEdit**, 5> cajas,
                          std::array<const char*, 5> nombres, std::array<const char*, 5> textos) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), PlantillaCabrillo);
        g->setObjectName(QString::fromLatin1(nombre));
        auto* l = new QGridLayout(g);
        for (int i = 0; i < 5; ++i) {
            *cajas[i] = new QLineEdit(g);
            QLineEdit* c = *cajas[i];
            c->setObjectName(QString::fromLatin1(nombres[i]));
            c->setMaximumWidth(60);
            // The two calls below fill columnas_ with the five sent boxes and then the five
            // received ones, each from callsign to locator.
            columnas_ << c;
            auto* e = new QLabel(QString::fromUtf8(textos[i]), g);
            e->setObjectName(QStringLiteral("L") + c->objectName());
            e->setBuddy(c);
            etiquetas_.insert(c, e);
            l->addWidget(e, i, 0);
            l->addWidget(c, i, 1);
            l->addWidget(new QLabel(QStringLiteral("en columna"), g), i, 2);
        }
        return g;
    };
    plantilla->addWidget(posiciones("ColumnasEnviar", "Posiciones en la línea del QSO de controles ENVIADOS",
                                    {&CMiIndicativo, &CMiRst, &CMiNumero, &CMisLetras, &CMiLocator},
                                    {"CMiIndicativo", "CMiRst", "CMiNumero", "CMisLetras", "CMiLocator"},
                                    {"Posición de Mi Indicativo", "Posición de Mi RST",
                                     "Posición de Mi Número Serie", "Posición de Mis Letras, prov., etc.",
                                     "Posición de Mi Locator"}),
                         0, 1);
    plantilla->addWidget(posiciones("SSFrame1", "Posiciones en la línea del QSO de controles RECIBIDOS",
                                    {&CSuIndicativo, &CSuRst, &CSuNumero, &CSusLetras, &CSuLocator},
                                    {"CSuIndicativo", "CSuRst", "CSuNumero", "CSusLetras", "CSuLocator"},
                                    {"Posición de Su Indicativo", "Posición de Su RST",
                                     "Posición de Su Número  serie", "Posición de Sus Letras, prov., etc.",
                                     "Posición de Su Locator"}),
                         1, 1);
    auto* notas = new QVBoxLayout;
    plantilla->addLayout(notas, 0, 2, 2, 1);
    const std::pair<const char*, const char*> textosNotas[] = {
        {"Nota3Otro",
         "1.- Marque en CONTROLES A ENVIAR y en CONTROLES A RECIBIR los que las bases del concurso establecen."},
        {"Nota4Otro",
         "2.- Introduzca el número de la posición, en la línea del QSO del fichero cabrillo, de los controles "
         "seleccionados con arreglo a lo establecido en la 'Plantilla cabrillo' del concurso."},
        {"Nota5Otro",
         "3.- Si no conoce dicha plantilla, o si las bases del concurso no la han publicado, pulse el botón de "
         "'Configuración Automática' y el programa generará un fichero cabrillo de tipo estándar."},
        {"Label13",
         "Estos pasos no son necesarios en los concursos configurados por Brivante, solo en los configurados "
         "por el USUARIO"}};
    for (const auto& [nombre, t] : textosNotas) {
        auto* e = new QLabel(QString::fromUtf8(t), PlantillaCabrillo);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setWordWrap(true);
        e->setMinimumWidth(260);
        notas->addWidget(e);
    }
    Configuracion = new QPushButton(QStringLiteral("Configuracion A&utomática"), PlantillaCabrillo);
    Configuracion->setObjectName(QStringLiteral("Configuracion"));
    notas->addWidget(Configuracion);
    notas->addStretch();

    auto* botones = new QHBoxLayout;
    panel->addLayout(botones);
    CancelarCabrillo = new QPushButton(QStringLiteral("&Cancelar y SALIR"), PanelCabrillo);
    CancelarCabrillo->setObjectName(QStringLiteral("CancelarCabrillo"));
    AceptarCabrillo = new QPushButton(QStringLiteral("&Aceptar  y grabar el fichero"), PanelCabrillo);
    AceptarCabrillo->setObjectName(QStringLiteral("AceptarCabrillo"));
    // Keeps Enter from making either button the dialog's default, so typing in a box and pressing
    // Enter neither saves nor cancels through them.
    for (QPushButton* b : {CancelarCabrillo, AceptarCabrillo}) b->setAutoDefault(false);
    botones->addStretch();
    botones->addWidget(CancelarCabrillo);
    botones->addWidget(AceptarCabrillo);

    // The state when the window opens.
    PlantillaCabrillo->hide();
    // The template panel and the lists that only version 3.0 uses start hidden; choosing a type
    // shows what applies.
    for (QWidget* w : std::initializer_list<QWidget*>{CatAsistido, CatEstacion, CatTx, CatTime, OtroCategoria})
        Muestra(w, false);
    lInicio->hide();
    lFinal->hide();
    for (QLineEdit* c : offTimes_) c->hide();
    // The callsign boxes have no check box and stay enabled. The other eight start disabled to
    // match their unticked boxes, since an untick that changes nothing sends no signal that would
    // disable them.
    for (QLineEdit* c : columnas_) {
        const bool llamada = c == CMiIndicativo || c == CSuIndicativo;
        c->setEnabled(llamada);
        Etiqueta(c)->setEnabled(llamada);
    }

    // The filter paints the box with the focus and trims some of the texts on leaving. A box
    // without it would work but keep its colour and stray blanks.
    for (QLineEdit* c : columnas_) c->installEventFilter(this);
    for (QLineEdit* c : offTimes_) c->installEventFilter(this);
    for (QLineEdit* c : {OtroCategoria, EMAIL, Operadores}) c->installEventFilter(this);

    // Pairs each exchange item with its column box. From here on a tick changed by code or by the
    // user goes through MarcaCambia, which the loading and calculating methods count on.
    const std::pair<QCheckBox*, QLineEdit*> items[] = {
        {CabrilloRstEnv, CMiRst},         {CabrilloNumSerieEnv, CMiNumero}, {CabrilloLiteralEnv, CMisLetras},
        {CabrilloLocatorEnv, CMiLocator}, {CabrilloRstRec, CSuRst},         {CabrilloNumSerieRec, CSuNumero},
        {CabrilloLiteralRec, CSusLetras}, {CabrilloLocatorRec, CSuLocator}};
    // The init-captures copy the two pointers into the lambda, because the array and the loop's
    // bindings are gone when the signal arrives.
    for (const auto& [marca, caja] : items)
        ui::Conecta(marca, &QCheckBox::toggled, this,
                [this, marca = marca, caja = caja](bool marcada) { MarcaCambia(marca, caja, marcada); });
    // textEdited fires for typing but not for setText, so writing the capitals back does not call
    // this again. setText moves the cursor to the end, hence the saved position.
    ui::Conecta(OtroCategoria, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString mayus = t.toUpper();
        if (mayus == t) return;
        const int cursor = OtroCategoria->cursorPosition();
        OtroCategoria->setText(mayus);
        OtroCategoria->setCursorPosition(cursor);
    });
    ui::Conecta(CatConcurso, &QComboBox::currentIndexChanged, this, &Cabrillo::TipoSeleccionado);
    ui::Conecta(Configuracion, &QPushButton::clicked, this, &Cabrillo::ConfiguracionAutomaticaCabrillo);
    ui::Conecta(AceptarCabrillo, &QPushButton::clicked, this, &Cabrillo::AceptarClick);
    ui::Conecta(CancelarCabrillo, &QPushButton::clicked, this, &Cabrillo::CancelarClick);
    ui::Conecta(AceptarOpcion, &QPushButton::clicked, this, &Cabrillo::AceptarOpcionClick);
}

// The window has no key handling of its own: Tab goes through its controls
// top to bottom, as they stand in the window.
void Cabrillo::OrdenDeTabulacion() {
    // New controls must be added here by hand to take their place in the Tab chain, which links
    // each entry to the one before it. Hidden or disabled controls may stay in the list, as Qt
    // passes over them.
    QList<QWidget*> orden{OpcionNumero, OpcionLetras, AceptarOpcion, CatConcurso, Categoria, OtroCategoria,
                          CatBanda, CatPotencia, CatModo, CatOverlay, CatAsistido, CatEstacion, CatTx, CatTime};
    for (int i = 0; i < 3; ++i) orden << CatOffTimeInicio[i] << CatOffTimeFinal[i];
    orden << EMAIL << Operadores << CabrilloRstEnv << CabrilloNumSerieEnv << CabrilloLiteralEnv
          << CabrilloLocatorEnv << CabrilloRstRec << CabrilloNumSerieRec << CabrilloLiteralRec << CabrilloLocatorRec;
    for (QLineEdit* c : columnas_) orden << c;
    orden << Configuracion << CancelarCabrillo << AceptarCabrillo;
    for (QWidget* w : orden) w->setFocusPolicy(Qt::StrongFocus);
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void Cabrillo::Muestra(QWidget* control, bool visible) {
    // The label follows when there is one. For an isolated control the call is just setVisible.
    control->setVisible(visible);
    if (QLabel* e = Etiqueta(control)) e->setVisible(visible);
}

void Cabrillo::showEvent(QShowEvent* e) try {
    // The load runs once, on the first show. A later show, for instance after the window was
    // hidden, must not read the row again over what the user has typed. Exceptions are caught here
    // because they must not travel through Qt's event loop.
    QDialog::showEvent(e);
    if (activado_) return;
    activado_ = true;
    Activa();
} catch (...) {
    ui::InformaDelError();
}

void Cabrillo::Activa() {
    // The order is required: the lists must be filled before the stored row is looked up in them,
    // and the type list before the stored type is selected.
    try {
        VerificaControlesLibro();
        CargaCategoriasCabrillo20();
        CargaTipoConcursos();
        CargaResumenCabrillo();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido leer la configuración Cabrillo del concurso: ") + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
    // Cleared after a database error as well, so the window remains usable and a type chosen by
    // hand refills its lists.
    CargandoCabrillo = false;
}

// Escape reaches QDialog through reject(), so the empty body disables it. With the ignored close
// event, the window is left by its own two buttons; CancelarClick calls the base class's reject()
// directly for that reason.
void Cabrillo::reject() {}

void Cabrillo::closeEvent(QCloseEvent* e) { e->ignore(); }

bool Cabrillo::eventFilter(QObject* o, QEvent* e) try {
    // Objects other than line edits give a null caja and go straight to the base class, as do
    // event types other than the two focus ones.
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (caja && e->type() == QEvent::FocusIn) {
        Colorea(caja, "cyan");
    } else if (caja && e->type() == QEvent::FocusOut) {
        // The trimming matters for the column boxes, because some checks test the raw text and
        // would take a lone blank for content. The address and operators keep their text as typed.
        if (columnas_.contains(caja) || caja == OtroCategoria) caja->setText(caja->text().trimmed());
        Colorea(caja, "white");
    }
    return QDialog::eventFilter(o, e);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// The lists.

void Cabrillo::CargaTipoConcursos() {
    // Adding the first item makes Qt select it, which runs TipoSeleccionado for "OTRO" while
    // loading. The final -1 drops that choice, so that selecting index 0 later counts as a change
    // and runs the handler again.
    CatConcurso->clear();
    for (const char* t : kTipos) CatConcurso->addItem(QString::fromLatin1(t));
    CatConcurso->setCurrentIndex(-1);
}

void Cabrillo::CargaCategoriasCabrillo20() {
    // "No Aplicable" comes first in the lists filled here, since other methods select index 0 to
    // mean it. CatOverlay is filled too, but TipoSeleccionado replaces its entries by type.
    Llena(Categoria,
          Lista({"No Aplicable", "SINGLE-OP", "SINGLE-OP EXPERT", "SINGLE-OP-ASSISTED", "MULTI-ONE", "MULTI-TWO",
                 "MULTI-MULTI", "SCHOOL-CLUB", "CHECKLOG", "SINGLE-OP-PORTABLE", "HILLTOPPER", "ROVER",
                 "MULTI-LIMITED", "MULTI-UNLIMITED"}),
          QStringLiteral("SINGLE-OP"));
    Llena(CatBanda, Lista({"No Aplicable", "ALL", "160M", "80M", "40M", "20M", "15M", "10M", "LIMITED"}),
          QStringLiteral("ALL"));
    Llena(CatPotencia, Lista({"No Aplicable", "HIGH", "LOW", "QRP"}), QStringLiteral("LOW"));
    Llena(CatModo, Lista({"No Aplicable", "CW", "SSB", "RTTY", "MIXED"}), QStringLiteral("SSB"));
    Llena(CatOverlay, Lista({"No Aplicable", "ROOKIE", "BAND-LIMITED", "TB-WIRES", "OVER-50", "HQ"}), kNoAplicable);
}

void Cabrillo::CargaComBoCabrillo30() {
    // Has to run before stored values are chosen, since Elige falls back to index 0 for a text the
    // list does not hold yet.
    for (QWidget* w : std::initializer_list<QWidget*>{Categoria, CatOverlay, CatBanda, CatPotencia, CatModo,
                                                      CatAsistido, CatEstacion, CatTx, CatTime})
        Muestra(w, true);
    // Only contests whose stored name begins with WAEDC get the off-time boxes.
    // NombreConcursoCabrillo must be read before this, which CargaResumenCabrillo does first.
    if (NombreConcursoCabrillo.startsWith(QLatin1String("WAEDC"))) {
        Etiqueta(CatOffTimeInicio[0])->show();
        Etiqueta(CatOffTimeFinal[0])->show();
        for (QLineEdit* c : offTimes_) c->show();
    }
    PlantillaCabrillo->show();
    // Unlike the earlier format's list this one has no "No Aplicable", so index 0 means SINGLE-OP
    // here.
    Llena(Categoria, Lista({"SINGLE-OP", "MULTI-OP", "CHECKLOG"}), QStringLiteral("SINGLE-OP"));
    Llena(CatBanda,
          Lista({"No Aplicable", "ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "2M", "222", "432", "902",
                 "1.2G"}),
          QStringLiteral("ALL"));
    Llena(CatPotencia, Lista({"No Aplicable", "HIGH", "LOW", "QRP"}), QStringLiteral("LOW"));
    Llena(CatModo, Lista({"No Aplicable", "SSB", "CW", "RTTY", "MIXED"}), QStringLiteral("SSB"));
    Llena(CatEstacion,
          Lista({"No Aplicable", "FIXED", "MOBILE", "PORTABLE", "HILLTOPPER", "ROVER", "EXPEDITION", "HQ", "SCHOOL"}),
          QStringLiteral("FIXED"));
    Llena(CatTx, Lista({"No Aplicable", "ONE", "TWO", "LIMITED", "SWL"}), kNoAplicable);
    Llena(CatOverlay, Lista({"No Aplicable", "ROOKIE", "TB-WIRES", "NOVICE-TECH", "OVER-50"}), kNoAplicable);
    Llena(CatTime, Lista({"No Aplicable", "6-HOURS", "12-HOURS", "24-HOURS"}), kNoAplicable);
    Llena(CatAsistido, Lista({"No Aplicable", "NON-ASSISTED", "ASSISTED"}), kNoAplicable);
}

void Cabrillo::TipoSeleccionado(int indice) {
    // Sets the window up for a chosen type. It runs for the user's choice and for setCurrentIndex
    // in code; in the second case during the load it must leave the lists alone, as their values
    // are selected afterwards.
    if (indice < 0) return;  // the list being cleared
    const QString tipo = CatConcurso->itemText(indice);
    // Version 3.0 has its own lists and visibility and shares nothing below. While loading,
    // CargaResumenCabrillo has already filled them, and filling them again would reset the
    // choices.
    if (tipo == kCabrillo30) {
        if (!CargandoCabrillo) CargaComBoCabrillo30();
        return;
    }
    // The user's change restarts the lists from their defaults, which also undoes the entries that
    // version 3.0 put in them.
    if (!CargandoCabrillo) CargaCategoriasCabrillo20();
    CatOverlay->clear();
    PlantillaCabrillo->show();
    for (QWidget* w : std::initializer_list<QWidget*>{OtroCategoria, Categoria, CatOverlay, CatBanda, CatPotencia,
                                                      CatModo})
        Muestra(w, true);
    for (QWidget* w : std::initializer_list<QWidget*>{CatAsistido, CatEstacion, CatTx, CatTime}) Muestra(w, false);
    Etiqueta(CatOffTimeInicio[0])->hide();
    Etiqueta(CatOffTimeFinal[0])->hide();
    for (QLineEdit* c : offTimes_) c->hide();

    // The types named below have overlay entries of their own and the rest get the single "No
    // Aplicable". The first entry is the one selected at the end, so its position decides the
    // default: ROOKIE for CQ-WPX-CW, OVER-50 for STEW-PERRY.
    QStringList overlay{kNoAplicable};
    if (tipo == QLatin1String("CQ-WPX-CW") || tipo == QLatin1String("CQ-WPX-SSB"))
        overlay = Lista({"ROOKIE", "BAND-LIMITED", "TB-WIRES", "No aplicable"});
    else if (tipo == QLatin1String("STEW-PERRY"))
        overlay = Lista({"OVER-50", "No aplicable"});
    else if (tipo == QLatin1String("IARU-HF"))
        overlay = Lista({"HQ", "No aplicable"});
    else if (tipo == QLatin1String("BARTG-SPRINT") || tipo == kOtro)
        overlay = {kNoAplicableMin};
    CatOverlay->addItems(overlay);
    if (tipo == QLatin1String("CQ-WPX-CW")) CatModo->setCurrentIndex(0);
    // The lists mean nothing for a free type, so they are hidden, but index 0 is selected in each
    // so the check for blank lists still passes. The category is typed in OtroCategoria instead,
    // and a leftover "No Aplicable" is wiped so that the user has to give one.
    if (tipo == kOtro) {
        for (QComboBox* c : {Categoria, CatOverlay, CatBanda, CatPotencia, CatModo}) {
            Muestra(c, false);
            c->setCurrentIndex(0);
        }
        Muestra(OtroCategoria, true);
        if (OtroCategoria->text().toUpper() == QLatin1String("NO APLICABLE")) OtroCategoria->clear();
    }
    CatOverlay->setCurrentIndex(0);
    CatConcurso->setFocus();
}

// The exchange items and their columns.

void Cabrillo::MarcaCambia(QCheckBox*, QLineEdit* caja, bool marcada) {
    // Unticking empties the column, so an item that is not exchanged leaves no position behind to
    // be stored. Code that sets both must set the tick first and the column afterwards.
    caja->setEnabled(marcada);
    Etiqueta(caja)->setEnabled(marcada);
    if (!marcada) caja->clear();
}

void Cabrillo::CalculaColumnasCabrillo() {
    // A log set to receive serial and letters but send just one of them is taken as receiving
    // letters only. Sending letters with serial and letters ticked on the received side, for
    // example, ends with the received serial unticked and its column empty.
    if (CabrilloNumSerieRec->isChecked() && CabrilloLiteralRec->isChecked() &&
        CabrilloNumSerieEnv->isChecked() != CabrilloLiteralEnv->isChecked()) {
        Marca(CabrilloNumSerieRec, false);
        Marca(CabrilloLiteralRec, true);
    }
    // Sent before received: the worked call is placed from the last filled sent box, so the other
    // order would use the previous layout.
    CalculaColumnasEnviadas();
    CalculaColumnasRecibidas();
}

void Cabrillo::CalculaColumnasEnviadas() {
    // Rebuilds the sent side from the ticks alone. The own call stands at 31 and each ticked item
    // starts at the end of the previous one, with ancho carrying the width of the item just
    // placed. Clearing first removes the positions of items no longer ticked.
    for (QLineEdit* c : {CMiRst, CMiNumero, CMisLetras, CMiLocator}) c->clear();
    CMiIndicativo->setText(QStringLiteral("31"));
    int pos = 31, ancho = kAnchoIndicativo;
    const std::tuple<QCheckBox*, QLineEdit*, int> items[] = {{CabrilloRstEnv, CMiRst, kAnchoRst},
                                                             {CabrilloNumSerieEnv, CMiNumero, kAnchoIntercambio},
                                                             {CabrilloLiteralEnv, CMisLetras, kAnchoIntercambio},
                                                             {CabrilloLocatorEnv, CMiLocator, kAnchoIntercambio}};
    for (const auto& [marca, caja, w] : items) {
        if (!marca->isChecked()) continue;
        pos += ancho;
        Pon(caja, pos);
        ancho = w;
    }
}

void Cabrillo::CalculaColumnasRecibidas() {
    for (QLineEdit* c : {CSuRst, CSuNumero, CSusLetras, CSuLocator}) c->clear();
    // Listed from right to left, so the first box with text is the last item sent and the worked
    // call begins at its column plus its width. The own call comes last and serves when nothing
    // else is sent.
    const std::pair<QLineEdit*, int> enviados[] = {{CMiLocator, kAnchoIntercambio},
                                                   {CMisLetras, kAnchoIntercambio},
                                                   {CMiNumero, kAnchoIntercambio},
                                                   {CMiRst, kAnchoRst},
                                                   {CMiIndicativo, kAnchoIndicativo}};
    for (const auto& [caja, w] : enviados) {
        if (Vacia(caja)) continue;
        Pon(CSuIndicativo, Valor(caja) + w);
        break;
    }
    // Same walk as on the sent side, but starting from the worked call just placed.
    int pos = Valor(CSuIndicativo), ancho = kAnchoIndicativo;
    const std::tuple<QCheckBox*, QLineEdit*, int> items[] = {
        {CabrilloRstRec, CSuRst, kAnchoRst},
        {CabrilloNumSerieRec, CSuNumero, kAnchoIntercambio},
        {CabrilloLiteralRec, CSusLetras, kAnchoIntercambio},
        {CabrilloLocatorRec, CSuLocator, kAnchoIntercambio}};
    for (const auto& [marca, caja, w] : items) {
        if (!marca->isChecked()) continue;
        pos += ancho;
        Pon(caja, pos);
        ancho = w;
    }
    // Replaces part of the general result for this contest, so it must come after it. With the
    // sent letters at 49, the worked call goes to 57, its report to 71 and its letters to 75.
    // Unticking the serial also empties its box through MarcaCambia.
    if (NombreConcursoCabrillo == QLatin1String("VGE SPRINT")) {
        Marca(CabrilloNumSerieRec, false);
        if (!Vacia(CMisLetras))
            Pon(CSuIndicativo, Valor(CMisLetras) + 8);
        else if (!Vacia(CMiNumero))
            Pon(CSuIndicativo, Valor(CMiNumero) + 5);
        Pon(CSuRst, Valor(CSuIndicativo) + 14);
        Pon(CSusLetras, Valor(CSuRst) + 4);
    } else if (NombreConcursoCabrillo == QLatin1String("CONCURSO DIE")) {
        // Both serials go. The sent side is then laid out again, since its letters were placed
        // with the serial still counted. The received side is fixed: 58, then 58 + 14 = 72 and 72
        // + 4 = 76.
        Marca(CabrilloNumSerieEnv, false);
        Marca(CabrilloNumSerieRec, false);
        // Without the serial the letters follow the report, clear of the worked call at 58.
        CalculaColumnasEnviadas();
        CSuIndicativo->setText(QStringLiteral("58"));
        CSuRst->setText(QStringLiteral("72"));
        CSusLetras->setText(QStringLiteral("76"));
    }
}

void Cabrillo::AceptarOpcionClick() {
    // Both branches set the two ticks outright, so the result does not depend on what was ticked
    // before. The columns are recalculated only after the ticks are final.
    if (OpcionLetras->isChecked()) {
        Marca(CabrilloNumSerieRec, false);
        Marca(CabrilloLiteralRec, true);
    } else {
        Marca(CabrilloNumSerieRec, true);
        Marca(CabrilloLiteralRec, true);
    }
    PanelCabrillo->show();
    PanelOpciones->hide();
    CalculaColumnasEnviadas();
    CalculaColumnasRecibidas();
}

void Cabrillo::ConfiguracionAutomaticaCabrillo() {
    // Starts from a known state: the six optional items off, which also empties their columns, and
    // the report on both ways. Positions typed by the user are lost, as every box is laid out
    // again at the end.
    for (QCheckBox* c : {CabrilloNumSerieEnv, CabrilloLocatorEnv, CabrilloLiteralEnv, CabrilloNumSerieRec,
                         CabrilloLocatorRec, CabrilloLiteralRec})
        Marca(c, false);
    Marca(CabrilloRstEnv, true);
    Marca(CabrilloRstRec, true);
    // A slot past the end of the settings counts as not set, so a contest with a short list is
    // read without going out of range. The value has to be exactly "SI", in capitals.
    auto si = [this](int slot) {
        return slot < activo_.Ajustes.size() && activo_.Ajustes[slot] == QLatin1String("SI");
    };
    const std::pair<int, QCheckBox*> casillas[] = {{35, CabrilloNumSerieEnv}, {36, CabrilloLocatorEnv},
                                                {37, CabrilloLiteralEnv},  {39, CabrilloNumSerieRec},
                                                {40, CabrilloLocatorRec},  {41, CabrilloLiteralRec}};
    for (const auto& [slot, marca] : casillas)
        if (si(slot)) Marca(marca, true);
    CalculaColumnasCabrillo();
}

// The record.

void Cabrillo::VerificaControlesLibro() {
    // Finds the longest sent and received letters of this contest and edition. 6 is the floor, so
    // an empty log or short texts still give 6, while one text of 9 characters gives 9.
    LongitudLiteralEnviado = 6;
    LongitudLiteralRecibido = 6;
    auto rs = libro_.openRecordset(
        QStringLiteral("SELECT LiteralEnviado, LiteralRecibido FROM LibroRidedir WHERE Concurso = ? AND "
                       "Edicion = ? ORDER BY NumeroQso"),
        db::RecordsetType::Snapshot, {activo_.Nombre, activo_.Edicion});
    for (; !rs->eof(); rs->moveNext()) {
        LongitudLiteralEnviado = std::max<int>(LongitudLiteralEnviado, rs->text(0).size());
        LongitudLiteralRecibido = std::max<int>(LongitudLiteralRecibido, rs->text(1).size());
    }
}

int Cabrillo::BuscaElementoCombo(const QComboBox* lista, const QString& texto) {
    // Exact, case-sensitive match; -1 when absent. It only looks and does not select, so callers
    // decide what a missing text means.
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i) == texto) return i;
    return -1;
}

void Cabrillo::CargaResumenCabrillo() {
    // The name comes from the contests table and not from activo_. It steers the off-time boxes
    // and the two special layouts, so it must be set before the calls below.
    NombreConcursoCabrillo =
        concursos_.scalar(QStringLiteral("SELECT Concurso FROM Concursos WHERE NumeroOrden = ?"), {activo_.NumeroOrden})
            .toString();
    const QString tipo = concursos_
                             .scalar(QStringLiteral("SELECT Concurso FROM ResumenCabrillo WHERE NumeroOrden = ? "
                                                    "ORDER BY rowid LIMIT 1"),
                                     {activo_.NumeroOrden})
                             .toString();
    // Counted apart from the type because an empty type does not tell a missing row from a row
    // whose type is blank.
    const bool hayFila =
        concursos_.scalar(QStringLiteral("SELECT COUNT(*) FROM ResumenCabrillo WHERE NumeroOrden = ?"),
                          {activo_.NumeroOrden})
            .toInt() > 0;
    // The 3.0 lists are filled here because the type handler will not do so while loading, and the
    // stored values can only be selected in filled lists.
    if (hayFila && tipo == kCabrillo30) {
        CargaComBoCabrillo30();
        CargaResumenCabrillo30();
    } else if (!hayFila) {
        // No stored row: type "OTRO" and a layout derived from the contest's own settings. Nothing
        // is written until the user accepts.
        CatConcurso->setCurrentIndex(0);
        ConfiguracionAutomaticaCabrillo();
    } else {
        CargaResumenCabrillo20();
    }
}

namespace cabrillo_ventana {

// The contest's row, each field by name; a field the table lacks reads Null.
struct FilaResumen {
    // Owns the recordset and reads its current row, so eof() must be tested before a field is
    // asked for.
    std::unique_ptr<db::Recordset> rs;
    // Looks the field up by name on each call. A missing field and a null one look the same to the
    // caller, which lets tables without the newer fields load with blanks.
    QVariant operator()(const char* nombre) const {
        const int c = rs->fieldIndex(QString::fromLatin1(nombre));
        return c >= 0 ? rs->value(c) : QVariant();
    }
    QString texto(const char* nombre) const {
        const QVariant v = (*this)(nombre);
        return v.isNull() ? QString() : v.toString();
    }
};

void Elige(QComboBox* lista, const QString& texto) {
    // A stored text that the list no longer has falls back to the first entry instead of leaving
    // the list blank.
    const int i = Cabrillo::BuscaElementoCombo(lista, texto);
    lista->setCurrentIndex(i >= 0 ? i : 0);
}

}  // namespace cabrillo_ventana

void Cabrillo::CargaResumenCabrillo20() {
    // Serves both formats. The lists must already be filled for the row's type; the oldest row by
    // rowid is read, the same one that saving updates.
    FilaResumen f{concursos_.openRecordset(
        QStringLiteral("SELECT * FROM ResumenCabrillo WHERE NumeroOrden = ? ORDER BY rowid LIMIT 1"),
        db::RecordsetType::Snapshot, {activo_.NumeroOrden})};
    if (f.rs->eof()) return;
    const bool v3 = f.texto("Concurso") == kCabrillo30;

    // The type goes first because selecting it runs TipoSeleccionado, which rebuilds the overlay
    // list; an overlay chosen earlier would be lost. An unknown type leaves the list unselected,
    // and accepting then asks for one.
    if (const int i = BuscaElementoCombo(CatConcurso, f.texto("Concurso")); i >= 0) CatConcurso->setCurrentIndex(i);
    Categoria->setCurrentIndex(0);
    // A category typed for "OTRO" is not in the list, which then stays at index 0. The text is
    // still kept further down, in OtroCategoria.
    const QString categoria = f.texto("Categoria");
    if (!categoria.isEmpty())
        if (const int i = BuscaElementoCombo(Categoria, categoria); i >= 0) Categoria->setCurrentIndex(i);
    Elige(CatOverlay, f.texto("Overlay"));
    Elige(CatBanda, f.texto("Banda"));
    Elige(CatPotencia, f.texto("Potencia"));
    Elige(CatModo, f.texto("Modo"));
    if (v3) {
        const std::tuple<QComboBox*, const char*, QString> listas[] = {
            {CatAsistido, "Asistido", QStringLiteral("NO ASSISTED")},
            {CatEstacion, "Estacion", QStringLiteral("FIXED")},
            {CatTx, "Tx", kNoAplicable},
            {CatTime, "Time", kNoAplicable}};
        for (const auto& [lista, campo, defecto] : listas) {
            const QString v = f.texto(campo);
            Elige(lista, v.isEmpty() ? defecto : v);
        }
    }
    EMAIL->setText(f.texto("EMAIL"));
    Operadores->setText(f.texto("Operators"));
    // Ticks may be stored as 1 or as -1, so whatever is not zero counts as set; null counts as not
    // set.
    auto si = [&](const char* campo) {
        const QVariant v = f(campo);
        return !v.isNull() && v.toLongLong() != 0;
    };
    // The ticks are set before the columns are filled, because unticking a box empties its column.
    // In the other order a position just loaded could be wiped.
    Marca(CabrilloRstEnv, si("RstEnv"));
    Marca(CabrilloNumSerieEnv, si("NumeralEnv"));
    Marca(CabrilloLiteralEnv, si("LetrasEnv"));
    Marca(CabrilloLocatorEnv, si("LocatorEnv"));
    Marca(CabrilloRstRec, si("RstRec"));
    Marca(CabrilloNumSerieRec, si("NumeralRec"));
    Marca(CabrilloLiteralRec, si("LetrasRec"));
    Marca(CabrilloLocatorRec, si("LocatorRec"));
    if (!categoria.isEmpty()) OtroCategoria->setText(categoria);
    const std::pair<QLineEdit*, const char*> columnas[] = {
        {CMiIndicativo, "MiIndicativo"}, {CSuIndicativo, "SuIndicativo"}, {CMiRst, "MiRst"},
        {CSuRst, "SuRst"},               {CMiNumero, "MiNumero"},         {CSuNumero, "SuNumero"},
        {CMisLetras, "MisLetras"},       {CSusLetras, "SusLetras"},       {CMiLocator, "MiLocator"},
        {CSuLocator, "SuLocator"}};
    // A null column leaves the box empty rather than 0, so that Vacia can tell an item without a
    // position.
    for (const auto& [caja, campo] : columnas) {
        const QVariant v = f(campo);
        caja->setText(v.isNull() ? QString() : QString::number(v.toInt()));
    }
    // A layout stored by the earlier automatic configuration takes the
    // templates' columns; one the operator typed is left as it is.
    Disposicion guardada{};
    // The order must be that of Disposicion, since the comparison is by index. An empty box
    // becomes 0, the value the old calculation gives to an item without a column.
    const QLineEdit* const orden[] = {CMiIndicativo, CMiRst, CMiNumero, CMisLetras, CMiLocator,
                                      CSuIndicativo, CSuRst, CSuNumero, CSusLetras, CSuLocator};
    for (size_t i = 0; i < guardada.size(); ++i) guardada[i] = Vacia(orden[i]) ? 0 : Valor(orden[i]);
    const Casillas casillas{{CabrilloRstEnv->isChecked(), CabrilloNumSerieEnv->isChecked(),
                             CabrilloLiteralEnv->isChecked(), CabrilloLocatorEnv->isChecked()},
                            {CabrilloRstRec->isChecked(), CabrilloNumSerieRec->isChecked(),
                             CabrilloLiteralRec->isChecked(), CabrilloLocatorRec->isChecked()}};
    // Changes only the boxes; the row in the table keeps its old columns until the user accepts.
    if (EsDisposicionAntigua(guardada, casillas, NombreConcursoCabrillo)) {
        CalculaColumnasEnviadas();
        CalculaColumnasRecibidas();
    }
    if (v3) {
        // The starts are the first three names and the ends the last three, so period i reads
        // entries i and i + 3.
        const char* const campos[] = {"OffTimeInicio1", "OffTimeInicio2", "OffTimeInicio3",
                                      "OffTimeFinal1",  "OffTimeFinal2",  "OffTimeFinal3"};
        for (int i = 0; i < 3; ++i) {
            CatOffTimeInicio[i]->setText(f.texto(campos[i]));
            CatOffTimeFinal[i]->setText(f.texto(campos[i + 3]));
        }
        CatConcurso->setFocus();
    }
}

void Cabrillo::CargaResumenCabrillo30() { CargaResumenCabrillo20(); }

// The checks.

bool Cabrillo::Falla(const QString& texto, QWidget* foco) {
    // Shows the text, moves the focus to the control at fault and returns false, so a check can
    // report and stop in one return statement.
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::None, {}, this);
    // A hidden box cannot take the focus: the type list takes it.
    (foco->isVisible() ? foco : static_cast<QWidget*>(CatConcurso))->setFocus();
    return false;
}

bool Cabrillo::VerificaDatosCabrillo() {
    // Index -1 means nothing selected. Lists hidden for "OTRO" pass because the type handler left
    // them at index 0.
    for (QComboBox* c : {CatConcurso, Categoria, CatOverlay, CatBanda, CatPotencia, CatModo})
        if (c->currentIndex() < 0)
            return Falla(QStringLiteral(" Este dato no se puede dejar en blanco. Si no consta en las Bases "
                                        "utilice 'No aplicable'"),
                         c);
    // Demands a number in a box that has to be filled. When VerificaNumero refuses the text, this
    // only moves the focus back.
    auto columna = [this](QLineEdit* caja) {
        if (caja->text().isEmpty()) return Falla(QStringLiteral("Este Dato no se puede dejar en blanco"), caja);
        QString t = caja->text();
        if (!comun::VerificaNumero(t)) {
            caja->setFocus();
            return false;
        }
        return true;
    };
    // Only the free type requires a category, at least one item each way and a column for every
    // ticked item and both callsigns.
    if (CatConcurso->currentText() == kOtro) {
        if (OtroCategoria->text().isEmpty()) return Falla(QStringLiteral("Deberá indicar alguna categoría"), OtroCategoria);
        if (!CabrilloRstEnv->isChecked() && !CabrilloNumSerieEnv->isChecked() && !CabrilloLiteralEnv->isChecked() &&
            !CabrilloLocatorEnv->isChecked())
            return Falla(QStringLiteral("Deberá indicar algún control a pasar o recibir"), CabrilloRstEnv);
        if (!CabrilloRstRec->isChecked() && !CabrilloNumSerieRec->isChecked() && !CabrilloLiteralRec->isChecked() &&
            !CabrilloLocatorRec->isChecked())
            return Falla(QStringLiteral("Deberá indicar algún control a pasar o recibir"), CabrilloRstRec);
        const std::pair<QCheckBox*, QLineEdit*> items[] = {
            {CabrilloRstEnv, CMiRst},         {CabrilloNumSerieEnv, CMiNumero}, {CabrilloLiteralEnv, CMisLetras},
            {CabrilloLocatorEnv, CMiLocator}, {CabrilloRstRec, CSuRst},         {CabrilloNumSerieRec, CSuNumero},
            {CabrilloLiteralRec, CSusLetras}, {CabrilloLocatorRec, CSuLocator}};
        for (const auto& [marca, caja] : items)
            if (marca->isChecked() && !columna(caja)) return false;
        if (!columna(CSuIndicativo) || !columna(CMiIndicativo)) return false;
    }
    // Text in either box of the first period starts the check of all three pairs; having both
    // lines catches an end typed without its start.
    if (!CatOffTimeInicio[0]->text().isEmpty() && !VerificaOffTime()) return false;
    if (!CatOffTimeFinal[0]->text().isEmpty() && !VerificaOffTime()) return false;
    // Each column goes into a 16-bit field: a text that is no whole number
    // there would leave the row half-stored.
    for (QLineEdit* caja : columnas_) {
        qint16 n = 0;
        // Applies to all types. An empty box is accepted here because it is stored as null; "4.5"
        // or "40000" stops the save and returns the focus to the box.
        if (caja->text().trimmed().isEmpty() || Columna(caja->text(), n)) continue;
        ui::msgBox(QStringLiteral("Error en FORMATO NUMERICO"), ui::Buttons::Ok, ui::Icon::Question,
                   QStringLiteral("VERIFICAR NUMERO "), this);
        caja->setFocus();
        return false;
    }
    return true;
}

bool Cabrillo::VerificaOffTime() {
    // A period is valid when both boxes are empty or both are filled with well-formed texts. The
    // first fault ends the loop, so the user sees one message at a time.
    for (int i = 0; i < 3; ++i) {
        const QString inicio = CatOffTimeInicio[i]->text(), final = CatOffTimeFinal[i]->text();
        if (!inicio.isEmpty() && final.isEmpty())
            return Falla(QStringLiteral("Falta el OffTime final"), CatOffTimeFinal[i]);
        if (inicio.isEmpty() && !final.isEmpty())
            return Falla(QStringLiteral("Falta el OffTime inicial"), CatOffTimeInicio[i]);
        if (!inicio.isEmpty() && !VerificaFechasOffTime(inicio, final, i + 1)) return false;
    }
    return true;
}

bool Cabrillo::VerificaFechasOffTime(const QString& inicio, const QString& final, int periodo) {
    // Periods count from 1 and the arrays from 0. The clamp keeps a period outside 1 to 3 from
    // indexing past the arrays.
    const int i = std::clamp(periodo, 1, 3) - 1;
    const std::pair<const QString*, QLineEdit*> textos[] = {{&inicio, CatOffTimeInicio[i]},
                                                            {&final, CatOffTimeFinal[i]}};
    for (const auto& [t, caja] : textos) {
        // Cuts at the first blank: "2024-10-26 1800" has it at 10, leaving a date of 10 characters
        // and an hour of 4. A second blank between them would make the hour 5 long and be refused.
        const qsizetype blanco = t->indexOf(QLatin1Char(' '));
        if (blanco < 0)
            return Falla(QStringLiteral("Hay que dejar un espacio en blanco entre la fecha y la Hora"), caja);
        const QString fecha = t->left(blanco), hora = t->mid(blanco + 1);
        if (fecha.size() != 10)
            return Falla(QStringLiteral("Fecha incorrecta. El formato debe ser yyyy-mm-dd"), caja);
        if (hora.size() != 4) return Falla(QStringLiteral("Hora incorrecta. El formato debe ser hhmm"), caja);
        // The length alone would let 2024-02-31 through; the conversion rejects days that do not
        // exist.
        if (!QDate::fromString(fecha, QStringLiteral("yyyy-MM-dd")).isValid())
            return Falla(QStringLiteral("Fecha incorrecta. El formato debe ser yyyy-mm-dd"), caja);
    }
    return true;
}

// Accept and Cancel.

void Cabrillo::GrabaResumenCabrillo() {
    // Writes the window's state into the contest's single row, updating it if there is one and
    // inserting it otherwise. It does no checking of its own, so VerificaDatosCabrillo has to come
    // first. A list with no selection is stored as empty text.
    auto texto = [](const QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentText(); };
    // An empty box is stored as null, not 0, which is how the load recognises an item without a
    // column.
    auto columna = [](const QLineEdit* c) {
        qint16 n = 0;
        return c->text().trimmed().isEmpty() || !Columna(c->text(), n) ? QVariant() : QVariant(n);
    };
    // The two locator ticks are stored as -1 or 0 in a 16-bit value, while the other six go as
    // booleans. The load accepts both forms.
    auto locator = [](const QCheckBox* c) { return QVariant(qint16(c->isChecked() ? -1 : 0)); };
    // For the free type the category comes from the typed box, for the rest from the list; both
    // end in the same field.
    const bool otro = texto(CatConcurso) == kOtro;
    const std::pair<const char*, QVariant> campos[] = {
        {"Concurso", texto(CatConcurso)},
        {"Categoria", otro ? OtroCategoria->text() : texto(Categoria)},
        {"Overlay", texto(CatOverlay)},
        {"Banda", texto(CatBanda)},
        {"Potencia", texto(CatPotencia)},
        {"Modo", texto(CatModo)},
        {"Asistido", texto(CatAsistido)},
        {"Estacion", texto(CatEstacion)},
        {"Tx", texto(CatTx)},
        {"Time", texto(CatTime)},
        {"RstEnv", CabrilloRstEnv->isChecked()},
        {"NumeralEnv", CabrilloNumSerieEnv->isChecked()},
        {"LetrasEnv", CabrilloLiteralEnv->isChecked()},
        {"LocatorEnv", locator(CabrilloLocatorEnv)},
        {"RstRec", CabrilloRstRec->isChecked()},
        {"NumeralRec", CabrilloNumSerieRec->isChecked()},
        {"LetrasRec", CabrilloLiteralRec->isChecked()},
        {"LocatorRec", locator(CabrilloLocatorRec)},
        {"OffTimeInicio1", CatOffTimeInicio[0]->text()},
        {"OffTimeInicio2", CatOffTimeInicio[1]->text()},
        {"OffTimeInicio3", CatOffTimeInicio[2]->text()},
        {"OffTimeFinal1", CatOffTimeFinal[0]->text()},
        {"OffTimeFinal2", CatOffTimeFinal[1]->text()},
        {"OffTimeFinal3", CatOffTimeFinal[2]->text()},
        {"Email", EMAIL->text()},
        {"Operators", Operadores->text()},
        {"MiIndicativo", columna(CMiIndicativo)},
        {"MiRst", columna(CMiRst)},
        {"MiNumero", columna(CMiNumero)},
        {"MisLetras", columna(CMisLetras)},
        {"MiLocator", columna(CMiLocator)},
        {"SuIndicativo", columna(CSuIndicativo)},
        {"SuRst", columna(CSuRst)},
        {"SuNumero", columna(CSuNumero)},
        {"SusLetras", columna(CSusLetras)},
        {"SuLocator", columna(CSuLocator)}};
    // The names are this list's own; a table not yet upgraded lacks some.
    QStringList nombres;
    // Runs parallel to nombres: a field the table lacks is skipped in both lists, so each
    // placeholder still meets its own value.
    QVariantList valores;
    for (const auto& [nombre, valor] : campos) {
        const QString n = QString::fromLatin1(nombre);
        if (!concursos_.hasField(QStringLiteral("ResumenCabrillo"), n)) continue;
        nombres << n;
        valores << valor;
    }
    db::Transaction t(concursos_);
    // Null means that the contest has no row yet. The rowid fixes which row is updated, so if
    // there were several for the contest only the first would change.
    const QVariant fila = concursos_.scalar(
        QStringLiteral("SELECT rowid FROM ResumenCabrillo WHERE NumeroOrden = ? ORDER BY rowid LIMIT 1"),
        {activo_.NumeroOrden});
    if (fila.isNull()) {
        // Put at the front of names and values alike, before the placeholders are counted, so the
        // three lists keep the same length and order.
        nombres.prepend(QStringLiteral("NumeroOrden"));
        valores.prepend(activo_.NumeroOrden);
        QStringList marcas(nombres.size(), QStringLiteral("?"));
        concursos_.execute(QStringLiteral("INSERT INTO ResumenCabrillo (%1) VALUES (%2)")
                               .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                           valores);
    } else {
        QStringList asignaciones;
        for (const QString& n : nombres) asignaciones << n + QStringLiteral(" = ?");
        // The rowid is added last because its placeholder, in the WHERE clause, comes after those
        // of the assignments.
        valores << fila;
        concursos_.execute(
            QStringLiteral("UPDATE ResumenCabrillo SET %1 WHERE rowid = ?").arg(asignaciones.join(QStringLiteral(", "))),
            valores);
    }
    t.commit();
}

void Cabrillo::AceptarClick() {
    // A failed check has already told the user, so the window just stays open. It also stays open
    // when the database refuses the row, with the data still in the boxes for another try.
    if (!VerificaDatosCabrillo()) return;
    try {
        GrabaResumenCabrillo();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido grabar la configuración Cabrillo del concurso: ") + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    // Reached only with the row committed, so an accepted dialog means that the stored settings
    // match the window.
    accept();
}

void Cabrillo::CancelarClick() {
    // The name is emptied before the dialog ends, so it is already blank in activo_ when the
    // closing is announced. Nothing typed is stored.
    activo_.Nombre.clear();
    QDialog::reject();
}

}  // namespace bv::concursos
