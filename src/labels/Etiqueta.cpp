#include "labels/Etiqueta.h"

#include "labels/Disenador.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "comun/Valores.h"
#include "platform/db/Database.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qsl/Paleta.h"
#include "qsl/TarjetasQsl.h"

namespace bv::labels {

using namespace disenador;

namespace {

// The three kinds of element.
enum { kTitulo = 0, kDato = 1, kNotaElemento = 2 };

// The QSO line (1..5) of a card label, 0 for the station items.
int LineaDe(int k) {
    if (k >= 5 && k <= 29) return k / 5;
    if (k >= 30 && k <= 34) return k - 29;
    return 0;
}
// The six labels of QSO line q, in the order they are set side by side.
std::array<int, 6> LabelsDeLinea(int q) {
    return {5 * q, 5 * q + 1, 5 * q + 2, 5 * q + 3, 5 * q + 4, 29 + q};
}

QPushButton* Boton(const QString& nombre, const QString& texto, QWidget* padre, int left, int top, int ancho,
                   int alto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    Coloca(b, left, top, ancho, alto);
    return b;
}

QGroupBox* Marco(const QString& nombre, const QString& texto, QWidget* padre, int left, int top, int ancho,
                 int alto) {
    auto* g = new QGroupBox(texto, padre);
    g->setObjectName(nombre);
    Coloca(g, left, top, ancho, alto);
    return g;
}

const QStringList kTipos{QStringLiteral("Normal"), QStringLiteral("Negrita"), QStringLiteral("Cursiva"),
                         QStringLiteral("Negrita Cursiva")};

const QStringList& TamanosDeLista() {
    if (qsl::TamanosFuente().isEmpty()) qsl::CargaTamanosFuente();
    return qsl::TamanosFuente();
}

}  // namespace

const FamiliaDiseno& FamiliaEtiquetasQsl() {
    static const FamiliaDiseno familia{
        QStringLiteral("Etiqueta"),
        QStringLiteral("Etiquetas QSL"),
        10,
        10,
        3,
        QStringLiteral("EtiquetasUsuario"),
        QStringLiteral("PropiedadesEtiquetas"),
        QStringLiteral("ControlEtiquetas"),
        {210.0f, 297.0f, 70.0f, 25.4f, 8.8f, 0.0f, 0.0f, 0.0f},
        QString::fromUtf8(" ¡Atención¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?")};
    return familia;
}

const FamiliaDiseno& FamiliaQslVariosQso() {
    static const FamiliaDiseno familia{
        QStringLiteral("EtiqQSLvQSO"),
        QStringLiteral("QSL para varios QSO"),
        5,
        35,
        3,
        QStringLiteral("QSLVariosQso"),
        QStringLiteral("PropiedadesQSLVariosQSO"),
        QStringLiteral("ControlQSLVariosQSO"),
        {140.0f, 100.0f, 140.0f, 100.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        QString::fromUtf8(" ¡ Atención ¡ La etiqueta ha sido modificada ¿ Grabar los cambios ?"),
        QStringLiteral("SI"),
        true};
    return familia;
}

QStringList FuentesDelSistema() {
    QStringList fuentes = QFontDatabase::families();
    // "Arial" stands for the metric-compatible face the system puts in its place.
    if (!fuentes.contains(QStringLiteral("Arial"))) {
        const QString real = QFontInfo(QFont(QStringLiteral("Arial"))).family();
        if (real.contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive) ||
            real.contains(QStringLiteral("Arimo"), Qt::CaseInsensitive))
            fuentes.append(QStringLiteral("Arial"));
    }
    return fuentes;
}

QStringList FuentesOfrecidas(const ProveedorFuentes& fuentes) {
    QStringList nombres = fuentes ? fuentes() : FuentesDelSistema();
    if (nombres.isEmpty()) nombres << QStringLiteral("Arial");
    return nombres;
}

int RedondeaPar(double valor) {
    if (std::isnan(valor)) return 0;
    const double r = std::nearbyint(valor);  // the default mode: halves to even
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

void MuestraCuenta(QLabel* filas, QWidget* estaSeguro, const CuentaEtiquetas& cuenta) {
    filas->setText(QStringLiteral("%1 Filas x %2 Etiquetas").arg(cuenta.filas).arg(cuenta.columnas));
    filas->adjustSize();
    // A few pixels more, as every label placed by position has.
    filas->resize(filas->width() + 6, filas->height());
    // The warning beside the count stands after its last letter, not over it.
    const QRect f = filas->geometry();
    const QRect a = estaSeguro->geometry();
    if (a.top() <= f.bottom() && a.bottom() >= f.top() && a.left() <= f.right() && a.right() >= f.left())
        // Within its panel, even beside a count of many digits.
        estaSeguro->move(std::min(f.right() + 1 + 4, estaSeguro->parentWidget()->width() - a.width()), a.top());
    estaSeguro->setVisible(cuenta.dudosa);
}

CuentaEtiquetas CalculaCuenta(const std::array<float, 8>& mm) {
    const double anchoHoja = mm[0], altoHoja = mm[1];
    const double ancho = mm[2] == 0.0f ? 0.01 : double(mm[2]);
    const double alto = mm[3] == 0.0f ? 0.01 : double(mm[3]);
    CuentaEtiquetas c;
    c.columnas = RedondeaPar((anchoHoja - (double(mm[6]) + double(mm[7]))) / ancho);
    c.filas = RedondeaPar((altoHoja - (double(mm[5]) + double(mm[4]))) / alto);
    c.dudosa = c.filas <= 0 || c.filas > 100 || c.columnas <= 0 || c.columnas > 5;
    return c;
}

Etiqueta::Etiqueta(const QString& baseLibro, ProveedorFuentes fuentes, QWidget* parent,
                   const FamiliaDiseno& familia)
    : QDialog(parent), familia_(familia) {
    setObjectName(familia_.nombreVentana);
    setWindowTitle(familia_.titulo);
    setModal(true);
    construye();

    ui::PreparaFormulario(this);
    Picture2->move(0, 0);
    {
        QStringList nombres = FuentesOfrecidas(fuentes);
        std::stable_sort(nombres.begin(), nombres.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        ListaFuentes->addItems(nombres);
    }
    cargaListasFuentes();
    PonElementosPorDefecto();
    PonDimensionesPorDefecto();
    base_ = db::Database::open(baseLibro);
    LeeEtiquetaActiva();
    HabilitaBotones(true);
    CalculaFilasColumnas();
    VerificaDimensiones();
    EtiquetaModificada = false;
}

Etiqueta::~Etiqueta() {
    if (base_) {
        try {
            base_->close();
        } catch (...) {
            // Nothing of the window's is left to protect when it goes.
        }
    }
}

void Etiqueta::construye() {
    resize(12060 / kTwipsPorPixelBase, 9060 / kTwipsPorPixelBase);

    Banda = new QWidget(this);
    Banda->setObjectName(QStringLiteral("Banda"));
    Coloca(Banda, 0, 0, 11790, 3390);
    {
        QPalette p = Banda->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        Banda->setAutoFillBackground(true);
        Banda->setPalette(p);
    }
    Picture2 = new QWidget(Banda);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    {
        QPalette p = Picture2->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 224));
        Picture2->setAutoFillBackground(true);
        Picture2->setPalette(p);
    }
    Coloca(Picture2, 0, 0, 11985, 3375);
    auto* etiqueta = new QFrame(Picture2);
    etiqueta->setFrameShape(QFrame::Box);
    Picture1 = etiqueta;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    {
        QPalette p = Picture1->palette();
        p.setColor(QPalette::Window, Qt::white);
        Picture1->setAutoFillBackground(true);
        Picture1->setPalette(p);
    }

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    Coloca(HScroll1, 0, 3390, 11805, 240);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    Coloca(VScroll1, 11790, 0, 225, 3615);
    PreparaBarras(this, Picture2, HScroll1, VScroll1);

    PanelFunciones = Marco(QStringLiteral("PanelFunciones"), QString(), this, 0, 3600, 5865, 1035);
    Rotulo(QStringLiteral("X ="), PanelFunciones, 120, 180, 400, 255);
    PosX = Rotulo(QString(), PanelFunciones, 540, 180, 900, 255);
    PosX->setObjectName(QStringLiteral("PosX"));
    Rotulo(QStringLiteral("mm."), PanelFunciones, 1460, 180, 480, 255);
    Rotulo(QStringLiteral("Y ="), PanelFunciones, 120, 540, 400, 255);
    PosY = Rotulo(QString(), PanelFunciones, 540, 540, 900, 255);
    PosY->setObjectName(QStringLiteral("PosY"));
    Rotulo(QStringLiteral("mm."), PanelFunciones, 1460, 540, 480, 255);
    Rotulo(QStringLiteral("Etiqueta"), PanelFunciones, 1980, 120, 900, 255);
    NombreEtiqueta = Rotulo(QString(), PanelFunciones, 1980, 360, 3840, 255);
    NombreEtiqueta->setObjectName(QStringLiteral("NombreEtiqueta"));
    {
        QFont f = NombreEtiqueta->font();
        f.setBold(true);
        NombreEtiqueta->setFont(f);
    }
    EditarFuente = Boton(QStringLiteral("EditarFuente"), QStringLiteral("&Editar Fuente"), PanelFunciones,
                         1980, 660, 1800, 330);
    Insertar =
        Boton(QStringLiteral("Insertar"), QStringLiteral("&Insertar"), PanelFunciones, 3900, 660, 1800, 330);

    PanelFunciones2 = Marco(QStringLiteral("PanelFunciones2"), QString(), this, 5880, 3600, 6165, 1035);
    Abrir = Boton(QStringLiteral("Abrir"), QStringLiteral("&Abrir"), PanelFunciones2, 60, 240, 820, 450);
    Guardar =
        Boton(QStringLiteral("Guardar"), QStringLiteral("&Guardar"), PanelFunciones2, 940, 240, 940, 450);
    GuardarComo = Boton(QStringLiteral("GuardarComo"), QStringLiteral("Guardar &Como.."), PanelFunciones2,
                        1940, 240, 1490, 450);
    Borrar = Boton(QStringLiteral("Borrar"), QStringLiteral("&Borrar"), PanelFunciones2, 3440, 240, 860, 450);
    Ayuda = Boton(QStringLiteral("Ayuda"), QStringLiteral("Ayuda &?"), PanelFunciones2, 4360, 240, 860, 450);
    Cerrar = Boton(QStringLiteral("Cerrar"), QStringLiteral("&Salir"), PanelFunciones2, 5280, 240, 820, 450);

    const bool tarjeta = familia_.tarjetaVariosQso;
    PanelTitulos =
        Marco(QStringLiteral("PanelTitulos"), QString::fromUtf8("Títulos en la etiqueta para los datos"),
              this, 0, 4620, 3912, tarjeta ? 2496 : 4416);
    PanelDatos = Marco(QStringLiteral("PanelDatos"), QStringLiteral("Datos del Qso"), this, 3840, 4620, 2064,
                       tarjeta ? 2496 : 4416);

    PanelDimensiones = Marco(QStringLiteral("PanelDimensiones"), QStringLiteral("Dimensiones"), this, 5916,
                             4620, tarjeta ? 6144 : 6168, tarjeta ? 2496 : 2352);
    Rotulo(QStringLiteral("Ancho"), PanelDimensiones, 1300, 240, 700, 240);
    Rotulo(QStringLiteral("Alto"), PanelDimensiones, 2400, 240, 700, 240);
    Rotulo(tarjeta ? QStringLiteral("QSL de") : QStringLiteral("Hoja de"), PanelDimensiones, 120, 540, 1150,
           300);
    Rotulo(QStringLiteral("X"), PanelDimensiones, 2160, 540, 200, 300);
    Rotulo(QStringLiteral("mm."), PanelDimensiones, 3180, 540, 480, 300);
    // On the card the label is the card: its sides and the margins stay hidden.
    const QList<QWidget*> deEtiqueta{
        Rotulo(QStringLiteral("Etiqueta de"), PanelDimensiones, 120, 900, 1150, 300),
        Rotulo(QStringLiteral("X"), PanelDimensiones, 2160, 900, 200, 300),
        Rotulo(QStringLiteral("mm."), PanelDimensiones, 3180, 900, 480, 300),
        Rotulo(QStringLiteral("Margen superior"), PanelDimensiones, 120, 1320, 1700, 300),
        Rotulo(QStringLiteral("Margen inferior"), PanelDimensiones, 120, 1740, 1700, 300),
        Rotulo(QStringLiteral("Margen Izquierdo"), PanelDimensiones, 3060, 1320, 1800, 300),
        Rotulo(QStringLiteral("Margen derecho"), PanelDimensiones, 3060, 1740, 1800, 300)};
    auto campo = [&](const char* nombre, int left, int top) {
        auto* c = new QLineEdit(PanelDimensiones);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMaxLength(5);
        Coloca(c, left, top, 780, 300);
        c->installEventFilter(this);
        return c;
    };
    AnchoHoja = campo("AnchoHoja", 1300, 540);
    AltoHoja = campo("AltoHoja", 2380, 540);
    AnchoEtiqueta = campo("AnchoEtiqueta", 1300, 900);
    AltoEtiqueta = campo("AltoEtiqueta", 2380, 900);
    MargenSuperior = campo("MargenSuperior", 1860, 1320);
    MargenInferior = campo("MargenInferior", 1860, 1740);
    MargenIzquierdo = campo("MargenIzquierdo", 4860, 1320);
    MargenDerecho = campo("MargenDerecho", 4860, 1740);
    campos_ = {AnchoHoja,      AltoHoja,       AnchoEtiqueta,   AltoEtiqueta,
               MargenSuperior, MargenInferior, MargenIzquierdo, MargenDerecho};
    camposDimension_ = std::make_unique<disenador::CamposDimension>(
        campos_,
        [this](QLineEdit* c) {
            if (!VerificarNumerico(c)) return false;
            copiaLadosDeTarjeta(c);
            return true;
        },
        [this] {
            CalculaFilasColumnas();
            VerificaDimensiones();
        });
    Filas = Rotulo(QStringLiteral("11 Filas"), PanelDimensiones, 3660, 540, 2400, 300);
    Filas->setObjectName(QStringLiteral("Filas"));
    PonColores(Filas, QColor(0, 255, 0), QColor(0, 0, 0));
    EstaSeguro = Rotulo(QString::fromUtf8("¿ Está seguro ?"), PanelDimensiones, 3720, 900, 1800, 300);
    EstaSeguro->setObjectName(QStringLiteral("EstaSeguro"));
    PonColores(EstaSeguro, QColor(255, 0, 0), QColor(0, 0, 0));
    EstaSeguro->adjustSize();
    EstaSeguro->hide();
    if (tarjeta) {
        for (QWidget* w : deEtiqueta) w->hide();
        for (QWidget* w :
             std::initializer_list<QWidget*>{AnchoEtiqueta, AltoEtiqueta, MargenSuperior, MargenInferior,
                                             MargenIzquierdo, MargenDerecho, Filas})
            w->hide();
        auto* nota =
            Rotulo(QString::fromUtf8("En este diseño se incluye, por defecto en cada QSO, la referencia y "
                                     "DME enviado.Tiene la opción, cuando vaya a imprimir las QSL, de "
                                     "seleccionar el NO imprimir referencia y/o NO imprimir DME."),
                   PanelDimensiones, 120, 1320, 5880, 1050);
        nota->setObjectName(QStringLiteral("Label23"));
        nota->setWordWrap(true);
    }

    PanelNotas = Marco(QStringLiteral("PanelNotas"), QStringLiteral("Notas para incluir en la QSL"), this,
                       5880, tarjeta ? 7116 : 6960, 6168, tarjeta ? 1908 : 2076);
    if (tarjeta)
        PanelQSO = Marco(QStringLiteral("PanelQSO"), QStringLiteral("Hasta 5 QSO por QSL"), this, 48, 7116,
                         5820, 1908);
    construyeElementos();

    PanelAbrir = Marco(QStringLiteral("PanelAbrir"), QStringLiteral("Seleccione una etiqueta"), this, 5916,
                       4620, 6132, 4152);
    ListaEtiquetas = new QListWidget(PanelAbrir);
    ListaEtiquetas->setObjectName(QStringLiteral("ListaEtiquetas"));
    Coloca(ListaEtiquetas, 120, 300, 5880, 3150);
    AceptarEtiqueta = Boton(QStringLiteral("AceptarEtiqueta"), QStringLiteral("Aceptar"), PanelAbrir, 1200,
                            3560, 1500, 450);
    CancelarEtiqueta = Boton(QStringLiteral("CancelarEtiqueta"), QStringLiteral("Cancelar"), PanelAbrir, 3300,
                             3560, 1500, 450);
    PanelAbrir->hide();

    PanelGuardarComo =
        Marco(QStringLiteral("PanelGuardarComo"), QStringLiteral("Introduzca un nombre para la etiqueta"),
              this, 5916, 4620, 6132, 2352);
    NombreGuardarComo = new QLineEdit(PanelGuardarComo);
    NombreGuardarComo->setObjectName(QStringLiteral("NombreGuardarComo"));
    NombreGuardarComo->setMaxLength(48);  // the width of the name columns
    Coloca(NombreGuardarComo, 240, 600, 5640, 360);
    AceptarGuardarComo = Boton(QStringLiteral("AceptarGuardarComo"), QStringLiteral("Aceptar"),
                               PanelGuardarComo, 1200, 1500, 1500, 450);
    CancelarGuardarComo = Boton(QStringLiteral("CancelarGuardarComo"), QStringLiteral("Cancelar"),
                                PanelGuardarComo, 3300, 1500, 1500, 450);
    PanelGuardarComo->hide();

    PanelFuentes = Marco(QStringLiteral("PanelFuentes"), QStringLiteral("Seleccione una fuente y sus tipos"),
                         this, 3900, 4620, 8148, 4152);
    auto lista = [&](const char* nombre, const QString& rotulo, int left, int ancho, QLineEdit*& texto) {
        Rotulo(rotulo, PanelFuentes, left, 240, ancho, 255);
        texto = new QLineEdit(PanelFuentes);
        texto->setObjectName(QStringLiteral("Texto") + QString::fromLatin1(nombre).mid(5));
        Coloca(texto, left, 500, ancho, 300);
        auto* l = new QListWidget(PanelFuentes);
        l->setObjectName(QString::fromLatin1(nombre));
        Coloca(l, left, 820, ancho, 2600);
        return l;
    };
    ListaFuentes = lista("ListaFuentes", QStringLiteral("Seleccione una fuente"), 120, 3000, TextoFuente);
    ListaTipo = lista("ListaTipo", QStringLiteral("Tipo de letra"), 3200, 1700, TextoTipo);
    ListaColor = lista("ListaColor", QStringLiteral("Color"), 4980, 1800, TextoColor);
    ListaTamano = lista("ListaTamano", QString::fromUtf8("Tamaño"), 6860, 1160, TextoTamano);
    TextoFuente->setText(QStringLiteral("Arial"));
    TextoTipo->setText(QStringLiteral("Normal"));
    TextoColor->setText(QStringLiteral("Negro"));
    TextoTamano->setText(QStringLiteral("8"));
    FuentePara = Rotulo(QStringLiteral("Fuente para "), PanelFuentes, 120, 3560, 5000, 300);
    FuentePara->setObjectName(QStringLiteral("FuentePara"));
    AceptarFuente = Boton(QStringLiteral("AceptarFuente"), QStringLiteral("&Aceptar"), PanelFuentes, 6360,
                          3500, 1500, 450);
    PanelFuentes->hide();
    PanelFuentes->setEnabled(false);

    PanelAyuda = Marco(QStringLiteral("PanelAyuda"), QString(), this, 0, 0, tarjeta ? 12048 : 12045,
                       tarjeta ? 9048 : 8775);
    {
        int top = 150;
        auto parrafo = [&](const QString& texto, bool encabezado = false) {
            auto* l = new QLabel(texto, PanelAyuda);
            l->setWordWrap(true);
            if (encabezado) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
            }
            // A paragraph takes the lines its text needs at the panel's width.
            const int lineas = l->heightForWidth(11560 / kTwipsPorPixelBase) * kTwipsPorPixelBase;
            const int alto = encabezado ? 300 : std::max(560, lineas + 60);
            Coloca(l, 240, top, 11560, alto);
            top += encabezado ? 330 : alto;
        };
        parrafo(QStringLiteral("Para imprimir sobre ETIQUETAS"), true);
        if (tarjeta) {
            parrafo(QString::fromUtf8(
                ".- Al insertar un QSO en la QSL virtual se insertan automáticamente la FECHA, HORA, RS(T), "
                "BANDA Y MODO ajustados horizontalmente. Cuado se desplaza uno de ellos, se desplazan "
                "todos los demás situándose en la misma línea horizontal por lo que es conveniente, para "
                "que no se sobreescriban, comenzar por el situado más a la derecha que por defecto es el "
                "MODO, todos los demás datos se desplazan a la misma línea pero conservan las distancias "
                "entre ellos por lo que una vez situados se puede ajustar la distancia entre ellos."));
            PanelAyuda->findChildren<QLabel*>().constLast()->setObjectName(QStringLiteral("Label19"));
        }
        parrafo(QString::fromUtf8(
            ".- En primer lugar se deben configurar las dimensiones de la hoja soporte y de la "
            "etiqueta asi como los márgenes. Las dimensiones se darán en MILÍMETROS."));
        parrafo(QString::fromUtf8(
            ".- Para INSERTAR un elemento en la etiqueta, seleccione su fila y pulse "
            "INSERTAR. Arrastre su recuadro con el ratón hasta su sitio dentro de la etiqueta; "
            "para quitarlo pulse ELIMINAR."));
        parrafo(QString::fromUtf8(
            ".- Cada TÍTULO se corresponde con un DATO de QSO y es conveniente emparejarlos en la "
            "etiqueta. Es aconsejable configurar el MANAGER, CONCURSO y LETRAS REC, el programa "
            "solo los imprimirá si figura alguno de estos datos en el contacto."));
        parrafo(QString::fromUtf8(
            ".- También se puede INSERTAR un elemento en la etiqueta haciendo DOBLE CLICK en su "
            "fila correspondiente. Si el elemento ya está insertado, haciendo DOBLE CLICK se "
            "ELIMINARÁ."));
        parrafo(QString::fromUtf8(
            ".- Con EDITAR FUENTE se cambian la fuente, el tamaño y el color del elemento "
            "seleccionado; mientras tanto se pueden seleccionar otros elementos de la etiqueta. "
            "El elemento seleccionado se muestra en verde."));
        parrafo(QString::fromUtf8(
            ".- Respete el recuadro de cada elemento para que unos no se escriban encima de "
            "otros."));
        parrafo(QString::fromUtf8(
            ".- Los TÍTULO y NOTAS se pueden cambiar, para ello, hacer CLICK sobre el texto del "
            "título o nota e introducir el nuevo texto. Pulsar ENTER cuando se finalize."));
        parrafo(QString::fromUtf8(
            ".- Para configurar una NUEVA ETIQUETA, se modificará una de las existentes y se "
            "pulsará GUARDAR COMO... dándole el nombre que queramos. La etiqueta original no "
            "cambiará y se creará una nueva etiqueta con el nombre que hayamos elegido."));
        parrafo(QStringLiteral("Para imprimir sobre TARJETAS QSL"), true);
        parrafo(QString::fromUtf8(
            ".- También puede imprimir sobre sus propias tarjetas QSL: dé a la hoja y a la "
            "etiqueta el tamaño de la tarjeta, con todos los márgenes a 0; quite o aproveche "
            "los títulos y sitúe cada elemento en su casilla de la tarjeta con la lectura X e Y."));
        parrafo(QString::fromUtf8(
            ".- Al imprimir, conteste \"SI\" a la primera y a la última fila y ponga 1 fila y 1 "
            "columna en el formato de etiqueta."));
        if (tarjeta) {
            // The card's help speaks of the QSL where the label's speaks of the label.
            const std::pair<const char*, const char*> deTarjeta[] = {
                {"hoja soporte", ".- En primer lugar se debe configurar las dimensiones de la QSL. Las "
                                 "dimensiones se darán en MILÍMETROS."},
                {"seleccione su fila", ".- Para INSERTAR un elemento en la QSL, seleccione su fila y pulse "
                                       "INSERTAR. Arrastre su recuadro con el ratón hasta su sitio dentro de la "
                                       "QSL; para quitarlo pulse ELIMINAR."},
                {"DOBLE CLICK", ".- También se puede INSERTAR un elemento en la QSL haciendo DOBLE CLICK en su "
                                "fila correspondiente. Si el elemento ya está insertado, haciendo DOBLE CLICK se "
                                "ELIMINARÁ."},
                {"EDITAR FUENTE", ".- Con EDITAR FUENTE se cambian la fuente, el tamaño y el color del elemento "
                                  "seleccionado; mientras tanto se pueden seleccionar otros elementos de la QSL. "
                                  "El elemento seleccionado se muestra en verde."},
                {"NOTAS se pueden", ".- Los TÍTULOS  y NOTAS se pueden cambiar, para ello, hacer CLICK sobre el "
                                    "texto del título o nota e introducir el nuevo texto. Pulsar ENTER cuando se "
                                    "finalize."},
                {"NUEVA ETIQUETA", ".- Para configurar una NUEVA QSL, se modificará una de las existentes y se "
                                   "pulsará GUARDAR COMO... dándole el nombre que queramos. La QSL original no "
                                   "cambiará y se creará una nueva etiqueta con el nombre que hayamos elegido."}};
            for (QLabel* l : PanelAyuda->findChildren<QLabel*>())
                for (const auto& [clave, texto] : deTarjeta)
                    if (l->text().contains(QString::fromUtf8(clave))) l->setText(QString::fromUtf8(texto));
        }
        AceptarAyuda =
            Boton(QStringLiteral("AceptarAyuda"), QStringLiteral("Salir"), PanelAyuda, 5280, 8160, 1500, 450);
    }
    PanelAyuda->hide();

    ui::Conecta(Abrir, &QPushButton::clicked, this, &Etiqueta::abrir);
    ui::Conecta(AceptarEtiqueta, &QPushButton::clicked, this, &Etiqueta::aceptarEtiqueta);
    ui::Conecta(CancelarEtiqueta, &QPushButton::clicked, this, &Etiqueta::dejaPanelAbrir);
    ui::Conecta(Guardar, &QPushButton::clicked, this, &Etiqueta::guardar);
    ui::Conecta(GuardarComo, &QPushButton::clicked, this, &Etiqueta::guardarComo);
    ui::Conecta(AceptarGuardarComo, &QPushButton::clicked, this, &Etiqueta::aceptarGuardarComo);
    ui::Conecta(CancelarGuardarComo, &QPushButton::clicked, this, &Etiqueta::dejaPanelGuardarComo);
    ui::Conecta(Borrar, &QPushButton::clicked, this, &Etiqueta::borrar);
    ui::Conecta(Ayuda, &QPushButton::clicked, this, &Etiqueta::ayuda);
    ui::Conecta(AceptarAyuda, &QPushButton::clicked, this, &Etiqueta::aceptarAyuda);
    ui::Conecta(EditarFuente, &QPushButton::clicked, this, &Etiqueta::editarFuente);
    ui::Conecta(AceptarFuente, &QPushButton::clicked, this, &Etiqueta::aceptarFuente);
    ui::Conecta(Insertar, &QPushButton::clicked, this, &Etiqueta::InsertarElemento);
    ui::Conecta(Cerrar, &QPushButton::clicked, this, [this] { cerrar(); });
    ui::Conecta(ListaFuentes, &QListWidget::itemClicked, this, &Etiqueta::eligeFuente);
    ui::Conecta(ListaTamano, &QListWidget::itemClicked, this, &Etiqueta::eligeTamano);
    ui::Conecta(ListaColor, &QListWidget::itemClicked, this, &Etiqueta::eligeColor);
    ui::Conecta(ListaTipo, &QListWidget::itemClicked, this, &Etiqueta::eligeTipo);
}

// --- modes ---

namespace {

enum class Estado { Usable, Inutil, Oculto };

void Pon(QWidget* w, Estado e) {
    w->setVisible(e != Estado::Oculto);
    w->setEnabled(e == Estado::Usable);
}

}  // namespace

void Etiqueta::ponModo(Modo modo) {
    using E = Estado;
    struct Fila {
        Modo modo;
        E picture1, funciones, titulos, datos, notas, dimensiones;
        bool banda;  // Picture2, the scroll bars and the window commands' panel shown
        QGroupBox* lateral;
    };
    const Fila tabla[] = {
        {Modo::Edicion, E::Usable, E::Usable, E::Usable, E::Usable, E::Usable, E::Usable, true, nullptr},
        {Modo::Abrir, E::Inutil, E::Inutil, E::Inutil, E::Inutil, E::Oculto, E::Oculto, true, PanelAbrir},
        {Modo::GuardarComo, E::Inutil, E::Inutil, E::Inutil, E::Inutil, E::Inutil, E::Oculto, true,
         PanelGuardarComo},
        {Modo::Fuentes, E::Usable, E::Inutil, E::Inutil, E::Oculto, E::Oculto, E::Oculto, true, PanelFuentes},
        {Modo::Ayuda, E::Oculto, E::Oculto, E::Oculto, E::Oculto, E::Oculto, E::Oculto, false, PanelAyuda},
    };
    for (const Fila& f : tabla) {
        if (f.modo != modo) continue;
        modo_ = modo;
        HabilitaBotones(modo == Modo::Edicion);
        Pon(Picture1, f.picture1);
        Pon(PanelFunciones, f.funciones);
        Pon(PanelTitulos, f.titulos);
        Pon(PanelDatos, f.datos);
        if (PanelQSO) Pon(PanelQSO, f.datos);
        Pon(PanelNotas, f.notas);
        Pon(PanelDimensiones, f.dimensiones);
        for (QWidget* w : std::initializer_list<QWidget*>{Banda, HScroll1, VScroll1, PanelFunciones2})
            w->setVisible(f.banda);
        for (QGroupBox* lateral : {PanelAbrir, PanelGuardarComo, PanelFuentes, PanelAyuda}) {
            lateral->setVisible(lateral == f.lateral);
            lateral->setEnabled(lateral == f.lateral);
        }
        if (f.lateral) f.lateral->raise();
    }
}

void Etiqueta::HabilitaBotones(bool flag) {
    disenador::ActivaBotones(flag, {Ayuda, Abrir, GuardarComo, Cerrar, EditarFuente, Insertar},
                             NombreEtiqueta->text(), {Borrar, Guardar});
}

// --- commands ---

void Etiqueta::abrir() {
    if (!GrabaSiModificada(
            this, EtiquetaModificada, NombreEtiqueta->text(),
            [this](const QString& nombre) { return GrabaEtiquetaUsuario(nombre); }, [this] { guardarComo(); }))
        return;
    ListaEtiquetas->clear();
    int elegida = 0;
    {
        auto filas = base_->openRecordset(familia_.tablaCabecera, db::RecordsetType::Table);
        for (; !filas->eof(); filas->moveNext()) {
            const QString nombre = filas->text(QStringLiteral("Etiqueta"));
            ListaEtiquetas->addItem(nombre);
            if (nombre == NombreEtiqueta->text()) elegida = ListaEtiquetas->count() - 1;
        }
    }
    if (ListaEtiquetas->count() > 0) ListaEtiquetas->setCurrentRow(elegida);
    ponModo(Modo::Abrir);
    AceptarEtiqueta->setEnabled(ListaEtiquetas->count() > 0);
}

void Etiqueta::aceptarEtiqueta() {
    QListWidgetItem* item = ListaEtiquetas->currentItem();
    if (!item) return;
    const QString nombre = item->text();
    bool cargada = false;
    try {
        cargada = CargaEtiquetaUsuario(nombre);
    } catch (const std::exception&) {
        // told below, as a design that is not there
    }
    if (!cargada) {
        // Gone meanwhile (another program), or unreadable: the shown design stays.
        ui::msgBox(QStringLiteral("No se ha podido leer la etiqueta \"%1\".").arg(nombre), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    PonTextoEntero(NombreEtiqueta, nombre);
    CalculaFilasColumnas();
    VerificaDimensiones();
    EtiquetaModificada = false;
    GuardaEtiquetaActiva(nombre);
    dejaPanelAbrir();
}

void Etiqueta::dejaPanelAbrir() {
    ponModo(Modo::Edicion);
}

void Etiqueta::guardar() {
    if (NombreEtiqueta->text().isEmpty()) return;
    if (GrabaEtiquetaUsuario(NombreEtiqueta->text())) EtiquetaModificada = false;
}

void Etiqueta::guardarComo() {
    ponModo(Modo::GuardarComo);
    NombreGuardarComo->setFocus();
}

void Etiqueta::aceptarGuardarComo() {
    const QString nombre = NombreGuardarComo->text();
    if (nombre.isEmpty()) {
        NombreGuardarComo->setFocus();
        return;
    }
    const qint64 hay =
        base_
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Etiqueta = ?").arg(familia_.tablaCabecera),
                     {nombre})
            .toLongLong();
    if (hay > 0) {
        ui::msgBox(QStringLiteral("ya hay una etiqueta con el mismo nombre. Elija otro nombre"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error en nombre de etiqueta"), this);
        return;
    }
    if (!CreaEtiquetaUsuario(nombre)) return;
    PonTextoEntero(NombreEtiqueta, nombre);
    EtiquetaModificada = false;
    dejaPanelGuardarComo();
}

void Etiqueta::dejaPanelGuardarComo() {
    ponModo(Modo::Edicion);
}

void Etiqueta::borrar() {
    if (ui::msgBox(QStringLiteral("¿ De verdad quiere BORRAR esta ETIQUETA"), ui::Buttons::YesNo,
                   ui::Icon::Critical, QStringLiteral("¡ ATENCION !"), this) != ui::Answer::Yes)
        return;
    HabilitaBotones(false);
    const std::initializer_list<QWidget*> seis{Picture1,   PanelFunciones, PanelTitulos,
                                               PanelDatos, PanelNotas,     PanelDimensiones};
    for (QWidget* w : seis) w->setEnabled(false);
    if (!BorraEtiquetaUsuario(NombreEtiqueta->text())) {
        HabilitaBotones(true);
        for (QWidget* w : seis) w->setEnabled(true);
        return;
    }
    PonElementosPorDefecto();
    PonDimensionesPorDefecto();
    // The counts and the virtual label follow the defaults now on screen.
    CalculaFilasColumnas();
    VerificaDimensiones();
    NombreEtiqueta->clear();
    EtiquetaModificada = false;
    HabilitaBotones(true);
    for (QWidget* w : seis) w->setEnabled(true);
}

void Etiqueta::ayuda() {
    PanelAyuda->move(0, 0);
    ponModo(Modo::Ayuda);
    AceptarAyuda->setFocus();
}

void Etiqueta::aceptarAyuda() {
    ponModo(Modo::Edicion);
}

bool Etiqueta::cerrar() {
    if (EtiquetaModificada) {
        const ui::Answer r = ui::msgBox(familia_.mensajeCerrar, ui::Buttons::YesNo, ui::Icon::Question,
                                        QString::fromUtf8("Información"), this);
        if (r == ui::Answer::Yes) {
            if (NombreEtiqueta->text().isEmpty()) {
                guardarComo();
                return false;
            }
            if (!GrabaEtiquetaUsuario(NombreEtiqueta->text())) return false;
        }
    }
    if (base_) base_->close();
    cerrada_ = true;
    QDialog::done(QDialog::Accepted);
    return true;
}

// Escape does what Salir does.
void Etiqueta::reject() try {
    if (cerrada_)
        QDialog::reject();
    else
        cerrar();
} catch (...) {
    ui::InformaDelError();
}

void Etiqueta::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    if (!aviso_.yaMostrada()) {
        // The first inserted element, titles first, is the selection.
        TituloSeleccionado = DatoSeleccionado = NotaSeleccionada = -1;
        [this] {
            for (int i = 0; i < TextoTitulo.size(); ++i)
                if (TextoTitulo[i]->isVisibleTo(Picture1)) return SeleccionaTitulo(i), Insertar->setFocus();
            for (int i = 0; i < TextoDatos.size(); ++i)
                if (TextoDatos[i]->isVisibleTo(Picture1)) {
                    const int q = familia_.tarjetaVariosQso ? LineaDe(i) : 0;
                    return SeleccionaDato(q == 0 ? i : 4 + q), Insertar->setFocus();
                }
            for (int i = 0; i < TextoNota.size(); ++i)
                if (TextoNota[i]->isVisibleTo(Picture1)) return SeleccionaNota(i), Insertar->setFocus();
        }();
        aviso_.mostrada();
    }
} catch (...) {
    ui::InformaDelError();
}

void Etiqueta::closeEvent(QCloseEvent* evento) try {
    // The frame's close does what Salir does.
    if (cerrada_ || cerrar())
        evento->accept();
    else
        evento->ignore();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

// --- dimensions ---

void Etiqueta::PonDimensionesPorDefecto() {
    for (std::size_t i = 0; i < campos_.size(); ++i)
        campos_[i]->setText(TextoMedida(familia_.dimensionesPorDefecto[i]));
}

std::array<float, 8> Etiqueta::leeDimensiones() const {
    std::array<float, 8> mm{};
    for (std::size_t i = 0; i < campos_.size(); ++i) mm[i] = Mm(campos_[i]->text());
    return mm;
}

bool Etiqueta::VerificarNumerico(QLineEdit* campo) {
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty()) return true;
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    if (numero.match(texto).hasMatch()) return true;
    ui::msgBox(QStringLiteral("Error en FORMATO NUMERICO"), ui::Buttons::Ok, ui::Icon::Question,
               QStringLiteral("VERIFICAR NUMERO "), this);
    return false;
}

void Etiqueta::CalculaFilasColumnas() {
    const std::array<float, 8> mm = leeDimensiones();
    for (std::size_t i = 0; i < campos_.size(); ++i) campos_[i]->setText(TextoMedida(mm[i]));
    const CuentaEtiquetas c = CalculaCuenta(mm);
    FilasEtiquetas = c.filas;
    ColumnasEtiquetas = c.columnas;
    MuestraCuenta(Filas, EstaSeguro, c);
}

bool Etiqueta::VerificaDimensiones() {
    const auto l = VerificaLienzo(leeDimensiones(), campos_, aviso_, Picture2, Picture1, HScroll1, VScroll1,
                                  [this](int foco) {
                                      // A card's label is the card itself: its sides are the sheet's.
                                      return familia_.tarjetaVariosQso && (foco == 2 || foco == 3) ? foco - 2
                                                                                                    : foco;
                                  });
    if (!l) return false;
    lienzo_ = *l;
    EtiquetaModificada = true;
    return true;
}

void Etiqueta::copiaLadosDeTarjeta(QLineEdit* campo) {
    // The label of a card is the card itself.
    if (!familia_.tarjetaVariosQso || (campo != AnchoHoja && campo != AltoHoja)) return;
    AnchoEtiqueta->setText(AnchoHoja->text());
    AltoEtiqueta->setText(AltoHoja->text());
}

bool Etiqueta::eventFilter(QObject* objeto, QEvent* evento) try {
    if (filtroElementos(objeto, evento)) return true;
    if (familia_.tarjetaVariosQso && evento->type() == QEvent::KeyPress &&
        (objeto == AnchoHoja || objeto == AltoHoja)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            auto* campo = static_cast<QLineEdit*>(objeto);
            if (VerificarNumerico(campo)) {
                copiaLadosDeTarjeta(campo);
                (campo == AnchoHoja ? AltoHoja : AnchoHoja)->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    if (camposDimension_ && camposDimension_->filtra(objeto, evento)) return true;
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// --- fonts ---

void Etiqueta::cargaListasFuentes() {
    AplicandoFuente = true;
    ListaTipo->addItems(kTipos);
    ListaColor->addItems(qsl::NombresPaleta());
    ListaTamano->addItems(TamanosDeLista());
}

int Etiqueta::IndiceFuente(const QString& nombre) const {
    int arial = -1;
    for (int i = 0; i < ListaFuentes->count(); ++i) {
        const QString entrada = ListaFuentes->item(i)->text();
        if (entrada == nombre) return i;
        if (arial < 0 && entrada == u"Arial") arial = i;
    }
    return arial >= 0 ? arial : 0;
}

void Etiqueta::aplicaEstilo(QLabel* elemento, int fuente, int tamano, int color, bool negrita, bool cursiva) {
    if (!elemento) return;
    QFont f = elemento->font();
    if (QListWidgetItem* it = ListaFuentes->item(fuente)) f.setFamily(it->text());
    if (QListWidgetItem* it = ListaTamano->item(tamano)) f.setPointSize(it->text().toInt());
    f.setBold(negrita);
    f.setItalic(cursiva);
    elemento->setFont(f);
    QPalette p = elemento->palette();
    p.setColor(QPalette::WindowText, qsl::ColorPaleta(color));
    elemento->setPalette(p);
    elemento->adjustSize();
}

void Etiqueta::MuestraFuenteEnPanel(int fuente, int tamano, int color, bool negrita, bool cursiva) {
    auto muestra = [](QListWidget* lista, QLineEdit* texto, int fila) {
        lista->setCurrentRow(fila);
        if (QListWidgetItem* it = lista->item(fila)) texto->setText(it->text());
    };
    muestra(ListaFuentes, TextoFuente, fuente);
    muestra(ListaTamano, TextoTamano, tamano);
    muestra(ListaColor, TextoColor, color);
    muestra(ListaTipo, TextoTipo, (negrita ? 1 : 0) + (cursiva ? 2 : 0));
}

void Etiqueta::muestraFuente(int tipo, int i) {
    const Estilos e = estilos(tipo);
    AplicandoFuente = true;
    MuestraFuenteEnPanel(e.fuente.value(i), e.tamano.value(i), e.color.value(i), e.negrita.value(i),
                         e.cursiva.value(i));
    AplicandoFuente = false;
}

void Etiqueta::MuestraFuenteTitulo() {
    muestraFuente(kTitulo, TituloSeleccionado);
}
void Etiqueta::MuestraFuenteDato() {
    muestraFuente(kDato, DatoSeleccionado);
}
void Etiqueta::MuestraFuenteNota() {
    muestraFuente(kNotaElemento, NotaSeleccionada);
}

void Etiqueta::aplicaAElegido(const std::function<void(const Estilos&, int)>& cambio) {
    if (!AplicandoFuente) {
        const std::pair<int, int> elegidos[] = {
            {kTitulo, TituloSeleccionado}, {kDato, DatoSeleccionado}, {kNotaElemento, NotaSeleccionada}};
        for (const auto& [tipo, i] : elegidos) {
            const Estilos e = estilos(tipo);
            if (i < 0 || i >= e.fuente.size()) continue;
            cambio(e, i);
            aplicaEstiloElemento(tipo, i);
        }
    }
    if (PanelFuentes->isVisible()) AceptarFuente->setFocus();
}

void Etiqueta::eligeFuente() {
    const int fila = ListaFuentes->currentRow();
    if (fila >= 0) TextoFuente->setText(ListaFuentes->item(fila)->text());
    aplicaAElegido([fila](const Estilos& e, int i) {
        if (fila >= 0) e.fuente[i] = fila;
    });
}

void Etiqueta::eligeTamano() {
    const int fila = ListaTamano->currentRow();
    if (fila >= 0) TextoTamano->setText(ListaTamano->item(fila)->text());
    aplicaAElegido([fila](const Estilos& e, int i) {
        if (fila >= 0) e.tamano[i] = fila;
    });
}

void Etiqueta::eligeColor() {
    const int fila = ListaColor->currentRow();
    if (fila >= 0) TextoColor->setText(ListaColor->item(fila)->text());
    aplicaAElegido([fila](const Estilos& e, int i) {
        if (fila >= 0) e.color[i] = fila;
    });
}

void Etiqueta::eligeTipo() {
    const int fila = ListaTipo->currentRow();
    if (fila >= 0) TextoTipo->setText(ListaTipo->item(fila)->text());
    aplicaAElegido([fila](const Estilos& e, int i) {
        if (fila < 0) return;
        // Both flags together: bold alone also takes the italic off.
        e.negrita[i] = fila == 1 || fila == 3;
        e.cursiva[i] = fila == 2 || fila == 3;
    });
}

void Etiqueta::editarFuente() {
    if (Insertar->text() == u"&Insertar") return;
    if (TituloSeleccionado >= 0) MuestraFuenteTitulo();
    if (DatoSeleccionado >= 0) MuestraFuenteDato();
    if (NotaSeleccionada >= 0) MuestraFuenteNota();
    ponModo(Modo::Fuentes);
}

void Etiqueta::aceptarFuente() {
    EtiquetaModificada = true;
    ponModo(Modo::Edicion);
}

// --- elements ---

namespace {

const char* const kTitulosFilas[] = {
    "Indicativo", "Manager", "Fecha QSO",       "Hora QSO",           "Banda",
    "Modo",       "Rst",     "Concurso o Act.", "Letras o Ref .Env.", "Indicativo propio"};
const char* const kTitulosTextos[] = {
    "To Radio:", "Via:", "DATE:", "UTC:", "MHZ:", "2X:", "RS(T):", "Concurso:", "Control:", "Estación"};
const char* const kDatosFilas[] = {
    "Indicativo", "Manager", "Fecha QSO",       "Hora QSO",           "Banda",
    "Modo",       "Rst",     "Concurso o Act.", "Letras o Ref. Env.", "Indicativo propio"};
const char* const kDatosMuestras[] = {"XX1/YY1YYY", "XX1XXX", "00-00-2000", "00:00", "1.296",
                                      "MODO-QSO",   "599",    nullptr,      nullptr, "XX1/YY1YYY"};
const QString kNota1 = QStringLiteral("NOTA 1XXXXXXXXXXXXXXXXXXXXXXXX");

// The card: five station rows and five QSO-line rows.
const char* const kTarjetaTitulosFilas[] = {"Indicativo propio", "Indicativo", "Manager", "Concurso o Act.",
                                            "Letras o Ref .Env."};
const char* const kTarjetaTitulosTextos[] = {"Estación", "To Radio:", "Via:", "Concurso:", "Control:"};
const char* const kTarjetaDatosFilas[] = {"Indicativo propio", "Indicativo Contacto", "Manager",
                                          "Concurso o Act.", "Letras o Ref. Env."};
const char* const kTarjetaMuestras[] = {"MiEstacion", "MiContacto", "Manager"};
const char* const kLineaMuestras[] = {"DD-MM-AAAA", "HH:MM", "RS(T)", "BANDA", "MODO-QSO "};
const QString kReferenciaDme = QStringLiteral("REFERENCIA + DME: XXXXX");
constexpr int kFilasTarjeta = 10;
constexpr double kSeparacionLinea = 200;  // twips between the labels of a QSO line

QString TextoTituloPorDefecto(const FamiliaDiseno& familia, int i) {
    return QString::fromUtf8(familia.tarjetaVariosQso ? kTarjetaTitulosTextos[i % 5]
                                                      : kTitulosTextos[i % 10]);
}

void PonFondoFila(QWidget* w, const std::optional<QColor>& color) {
    const bool caja = qobject_cast<QLineEdit*>(w) != nullptr;
    const QColor fondo = color ? *color : QPalette().color(caja ? QPalette::Base : QPalette::Window);
    QPalette p = w->palette();
    p.setColor(caja ? QPalette::Base : QPalette::Window, fondo);
    w->setAutoFillBackground(!caja);
    w->setPalette(p);
}

}  // namespace

void Etiqueta::construyeElementos() {
    const int alto = 390;
    const bool tarjeta = familia_.tarjetaVariosQso;
    for (int i = 0; i < familia_.titulos; ++i) {
        auto* fila = Rotulo(QString::fromUtf8(tarjeta ? kTarjetaTitulosFilas[i % 5] : kTitulosFilas[i % 10]),
                            PanelTitulos, 90, 300 + i * alto, 1740, 330);
        PonFondoFila(fila, QColor(Qt::white));
        fila->installEventFilter(this);
        Titulo.add(i, fila);
        auto* caja = new QLineEdit(PanelTitulos);
        caja->setMaxLength(32);
        Coloca(caja, 1860, 300 + i * alto, 1980, 330);
        caja->installEventFilter(this);
        TituloEtiqueta.add(i, caja);
    }
    for (int i = 0; i < (tarjeta ? kFilasTarjeta : familia_.datos); ++i) {
        QLabel* fila = nullptr;
        if (!tarjeta)
            fila = Rotulo(QString::fromUtf8(kDatosFilas[i % 10]), PanelDatos, 90, 300 + i * alto, 1890, 330);
        else if (i < 5)
            fila =
                Rotulo(QString::fromUtf8(kTarjetaDatosFilas[i]), PanelDatos, 90, 300 + i * alto, 1890, 330);
        else {
            fila = Rotulo(QString(), PanelQSO, 90, 300 + (i - 5) * 300, 5700, 270);
            // The row is as wide as its frame allows: a smaller letter holds the whole caption.
            PonTextoEntero(fila, QStringLiteral("QSO %1 : Fecha, Hora, RTS, Banda, Modo + Referencia enviada + DME")
                                     .arg(i - 4));
        }
        PonFondoFila(fila, QColor(Qt::white));
        fila->installEventFilter(this);
        Datos.add(i, fila);
    }
    Rotulo(QString::fromUtf8("Texto (la nota 1 corresponde a la de selección de formato) "), PanelNotas, 90,
           240, 5700, 300);
    for (int i = 0; i < familia_.notas; ++i) {
        auto* fila = Rotulo(QStringLiteral("Nota %1").arg(i + 1), PanelNotas, 90, 600 + i * 450, 1000, 330);
        PonFondoFila(fila, QColor(Qt::white));
        fila->installEventFilter(this);
        Nota.add(i, fila);
        auto* caja = new QLineEdit(PanelNotas);
        caja->setMaxLength(32);
        Coloca(caja, 1200, 600 + i * 450, 4860, 330);
        caja->installEventFilter(this);
        TituloNota.add(i, caja);
    }
    auto elemento = [this](ui::ControlArray<QLabel>& lista, int n) {
        for (int i = 0; i < n; ++i) {
            auto* l = new QLabel(Picture1);
            l->setFrameShape(QFrame::Box);
            l->hide();
            l->installEventFilter(this);
            lista.add(i, l);
        }
    };
    elemento(TextoTitulo, familia_.titulos);
    elemento(TextoDatos, familia_.datos);
    elemento(TextoNota, familia_.notas);
    contorno_ = new QFrame(this);
    contorno_->setFrameShape(QFrame::Box);
    contorno_->setAttribute(Qt::WA_TransparentForMouseEvents);
    contorno_->hide();
}

double Etiqueta::twipsPorPixel() const {
    return 1440.0 / (logicalDpiY() > 0 ? logicalDpiY() : 96);
}

double Etiqueta::LeftTwips(const QLabel* elemento) {
    return elemento->property("twipsLeft").toDouble();
}

double Etiqueta::TopTwips(const QLabel* elemento) {
    return elemento->property("twipsTop").toDouble();
}

void Etiqueta::PonPosicion(QLabel* elemento, double left, double top) {
    // Kept in twips: the pixels are only where the screen shows it.
    elemento->setProperty("twipsLeft", left);
    elemento->setProperty("twipsTop", top);
    elemento->move(int(std::lround(left / twipsPorPixel())), int(std::lround(top / twipsPorPixel())));
}

QString Etiqueta::TextoPosicion(double twips) {
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    QString texto = local.toString(twips / kTwipsPorMm, 'f', 2);
    if (texto.endsWith(u'0')) texto.chop(1);
    return texto;
}

void Etiqueta::PonElementosPorDefecto() {
    const int arial = IndiceFuente(QStringLiteral("Arial"));
    auto pon = [arial](int n, bool negrita, QVector<int>& f, QVector<int>& t, QVector<int>& c,
                       QVector<bool>& cu, QVector<bool>& ne) {
        f = QVector<int>(n, arial);
        t = QVector<int>(n, 4);
        c = QVector<int>(n, 0);
        cu = QVector<bool>(n, false);
        ne = QVector<bool>(n, negrita);
    };
    pon(familia_.titulos, true, FuenteTitulo, TamanoTitulo, ColorTitulo, CursivaTitulo, NegritaTitulo);
    pon(familia_.datos, false, FuenteDato, TamanoDato, ColorDato, CursivaDato, NegritaDato);
    pon(familia_.notas, false, FuenteNota, TamanoNota, ColorNota, CursivaNota, NegritaNota);
    for (int i = 0; i < familia_.titulos; ++i) TituloEtiqueta[i]->setText(TextoTituloPorDefecto(familia_, i));
    for (int i = 0; i < familia_.notas; ++i) TituloNota[i]->clear();
    for (auto* lista : {&TextoTitulo, &TextoDatos, &TextoNota})
        for (int i = 0; i < lista->size(); ++i) {
            lista->at(i)->hide();
            PonPosicion(lista->at(i), 0, 0);
        }
}

void Etiqueta::QuitaSeleccionTitulos() {
    for (int i = 0; i < Titulo.size(); ++i) {
        PonFondoFila(Titulo[i], std::nullopt);
        PonFondoFila(TituloEtiqueta[i], std::nullopt);
    }
    TituloSeleccionado = -1;
}

void Etiqueta::QuitaSeleccionDatos() {
    for (int i = 0; i < Datos.size(); ++i) PonFondoFila(Datos[i], std::nullopt);
    DatoSeleccionado = -1;
}

void Etiqueta::QuitaSeleccionNotas() {
    for (int i = 0; i < Nota.size(); ++i) {
        PonFondoFila(Nota[i], std::nullopt);
        PonFondoFila(TituloNota[i], std::nullopt);
    }
    NotaSeleccionada = -1;
}

namespace {

void MarcaSeleccion(QWidget* fila, QLineEdit* caja) {
    PonFondoFila(fila, kColorFoco);
    if (caja) {
        PonFondoFila(caja, kColorFoco);
        caja->setEnabled(true);
    }
}

}  // namespace

void Etiqueta::SeleccionaTitulo(int i) {
    QuitaSeleccionTitulos();
    QuitaSeleccionDatos();
    QuitaSeleccionNotas();
    MarcaSeleccion(Titulo[i], TituloEtiqueta[i]);
    Insertar->setText(TextoTitulo[i]->isVisibleTo(Picture1) ? QStringLiteral("&Eliminar")
                                                            : QStringLiteral("&Insertar"));
    TituloSeleccionado = i;
    PosX->setText(TextoPosicion(LeftTwips(TextoTitulo[i])));
    PosY->setText(TextoPosicion(TopTwips(TextoTitulo[i])));
    FuentePara->setText(QString::fromUtf8("Fuente para Título de ") + Titulo[i]->text());
}

void Etiqueta::SeleccionaDato(int i) {
    // On the card a row names a station label or the first label of its line.
    int c = i;
    if (familia_.tarjetaVariosQso && i >= 5) {
        c = 5 * (i - 4);
        ReferenciaSeleccionada = 29 + (i - 4);
    }
    seleccionaFilaDato(i, c);
}

void Etiqueta::SeleccionaTextoDato(int k) {
    const int q = LineaDe(k);
    seleccionaFilaDato(q == 0 ? k : 4 + q, k);
}

void Etiqueta::seleccionaFilaDato(int fila, int etiqueta) {
    QuitaSeleccionTitulos();
    QuitaSeleccionDatos();
    QuitaSeleccionNotas();
    MarcaSeleccion(Datos[fila], nullptr);
    Insertar->setText(TextoDatos[etiqueta]->isVisibleTo(Picture1) ? QStringLiteral("&Eliminar")
                                                                  : QStringLiteral("&Insertar"));
    DatoSeleccionado = etiqueta;
    PosX->setText(TextoPosicion(LeftTwips(TextoDatos[etiqueta])));
    PosY->setText(TextoPosicion(TopTwips(TextoDatos[etiqueta])));
    FuentePara->setText(QStringLiteral("Fuente para Dato de ") + Datos[fila]->text());
}

void Etiqueta::SeleccionaNota(int i) {
    QuitaSeleccionTitulos();
    QuitaSeleccionDatos();
    QuitaSeleccionNotas();
    MarcaSeleccion(Nota[i], TituloNota[i]);
    Insertar->setText(TextoNota[i]->isVisibleTo(Picture1) ? QStringLiteral("&Eliminar")
                                                          : QStringLiteral("&Insertar"));
    NotaSeleccionada = i;
    PosX->setText(TextoPosicion(LeftTwips(TextoNota[i])));
    PosY->setText(TextoPosicion(TopTwips(TextoNota[i])));
    FuentePara->setText(QStringLiteral("Fuente para ") + Nota[i]->text());
}

QString Etiqueta::TextoMuestraCampo(const QString& campo) const {
    try {
        for (const db::FieldDef& f : base_->tableDef(QStringLiteral("LibroRidedir")).fields)
            if (f.name == campo) return QString(f.size, u'X');
    } catch (const db::DbError&) {
        // A logbook without its QSO table shows the short sample.
    }
    return QStringLiteral("XXXXX");
}

Etiqueta::Estilos Etiqueta::estilos(int tipo) {
    if (tipo == kTitulo)
        return {FuenteTitulo, TamanoTitulo, ColorTitulo, NegritaTitulo, CursivaTitulo, TextoTitulo};
    if (tipo == kDato) return {FuenteDato, TamanoDato, ColorDato, NegritaDato, CursivaDato, TextoDatos};
    return {FuenteNota, TamanoNota, ColorNota, NegritaNota, CursivaNota, TextoNota};
}

void Etiqueta::aplicaEstiloElemento(int tipo, int i) {
    const Estilos e = estilos(tipo);
    aplicaEstilo(e.textos[i], e.fuente[i], e.tamano[i], e.color[i], e.negrita[i], e.cursiva[i]);
}

void Etiqueta::quitaElemento(QLabel* elemento) {
    PonPosicion(elemento, 0, 0);
    elemento->hide();
    PosX->setText(TextoPosicion(0));
    PosY->setText(TextoPosicion(0));
}

void Etiqueta::InsertarElemento() {
    EtiquetaModificada = true;
    const bool inserta = Insertar->text() == u"&Insertar";
    if (inserta) {
        auto muestra = [this](QLabel* l) {
            l->adjustSize();
            l->show();
            PosX->setText(TextoPosicion(LeftTwips(l)));
            PosY->setText(TextoPosicion(TopTwips(l)));
        };
        if (const int i = TituloSeleccionado; i >= 0) {
            TextoTitulo[i]->setText(TituloEtiqueta[i]->text());
            if (TextoTitulo[i]->text().isEmpty()) return;
            aplicaEstiloElemento(kTitulo, i);
            muestra(TextoTitulo[i]);
        } else if (const int d = DatoSeleccionado; d >= 0 && familia_.tarjetaVariosQso) {
            insertaEnTarjeta(d);
        } else if (const int d = DatoSeleccionado; d >= 0) {
            aplicaEstiloElemento(kDato, d);
            const char* muestraFija = kDatosMuestras[d % 10];
            TextoDatos[d]->setText(muestraFija
                                       ? QString::fromLatin1(muestraFija)
                                       : TextoMuestraCampo(d == 7 ? QStringLiteral("Concurso")
                                                                  : QStringLiteral("LiteralEnviado")));
            muestra(TextoDatos[d]);
        } else if (const int n = NotaSeleccionada; n >= 0) {
            TextoNota[n]->setText(n == 0 ? kNota1 : TituloNota[n]->text());
            if (TextoNota[n]->text().isEmpty()) return;
            aplicaEstiloElemento(kNotaElemento, n);
            muestra(TextoNota[n]);
        }
        Insertar->setText(QStringLiteral("&Eliminar"));
    } else if (Insertar->text() == u"&Eliminar") {
        if (TituloSeleccionado >= 0)
            quitaElemento(TextoTitulo[TituloSeleccionado]);
        else if (DatoSeleccionado >= 0 && LineaDe(DatoSeleccionado) > 0 && familia_.tarjetaVariosQso) {
            const int q = LineaDe(DatoSeleccionado);
            DatoSeleccionado = 5 * q;
            ReferenciaSeleccionada = 29 + q;
            for (int k : LabelsDeLinea(q)) quitaElemento(TextoDatos[k]);
        } else if (DatoSeleccionado >= 0)
            quitaElemento(TextoDatos[DatoSeleccionado]);
        else if (NotaSeleccionada >= 0)
            quitaElemento(TextoNota[NotaSeleccionada]);
        Insertar->setText(QStringLiteral("&Insertar"));
    }
    Insertar->setFocus();
}

void Etiqueta::insertaEnTarjeta(int d) {
    const int q = LineaDe(d);
    if (q == 0) {
        aplicaEstiloElemento(kDato, d);
        if (d < 3) TextoDatos[d]->setText(QString::fromLatin1(kTarjetaMuestras[d]));
        TextoDatos[d]->adjustSize();
        TextoDatos[d]->show();
    } else {
        // The whole line takes the style of its first label; the stored
        // styles of the other five stay as they are.
        const auto linea = LabelsDeLinea(q);
        double left = LeftTwips(TextoDatos[linea[0]]);
        for (std::size_t n = 0; n < linea.size(); ++n) {
            QLabel* l = TextoDatos[linea[n]];
            aplicaEstilo(l, FuenteDato[5 * q], TamanoDato[5 * q], ColorDato[5 * q], NegritaDato[5 * q],
                         CursivaDato[5 * q]);
            l->setText(n < 5 ? QString::fromLatin1(kLineaMuestras[n]) : kReferenciaDme);
            l->adjustSize();
            if (n > 0) PonPosicion(l, left, TopTwips(l));
            left = LeftTwips(l) + l->width() * twipsPorPixel() + kSeparacionLinea;
            l->show();
        }
    }
    PosX->setText(TextoPosicion(LeftTwips(TextoDatos[d])));
    PosY->setText(TextoPosicion(TopTwips(TextoDatos[d])));
}

void Etiqueta::textoTituloDejado(int i) {
    const QString antes = TextoTitulo[i]->text();
    TextoTitulo[i]->setText(TituloEtiqueta[i]->text().trimmed());
    TextoTitulo[i]->adjustSize();
    // An edited text is a change of the design like any other.
    if (TextoTitulo[i]->text() != antes) EtiquetaModificada = true;
    if (!TextoTitulo[i]->text().isEmpty()) return;
    if (TituloSeleccionado == i)
        InsertarElemento();
    else if (TextoTitulo[i]->isVisibleTo(Picture1))
        quitaElemento(TextoTitulo[i]), EtiquetaModificada = true;
}

void Etiqueta::textoNotaDejado(int i) {
    const QString antes = TextoNota[i]->text();
    TextoNota[i]->setText(i == 0 ? kNota1 : TituloNota[i]->text().trimmed());
    TextoNota[i]->adjustSize();
    if (i != 0 && TextoNota[i]->text() != antes) EtiquetaModificada = true;
    if (!TextoNota[i]->text().isEmpty()) return;
    if (NotaSeleccionada == i)
        InsertarElemento();
    else if (TextoNota[i]->isVisibleTo(Picture1))
        quitaElemento(TextoNota[i]), EtiquetaModificada = true;
}

QLabel* Etiqueta::elementoEn(QWidget* w) const {
    auto* l = qobject_cast<QLabel*>(w);
    if (!l) return nullptr;
    for (const auto* lista : {&TextoTitulo, &TextoDatos, &TextoNota})
        if (lista->indexOf(l) >= 0) return l;
    return nullptr;
}

bool Etiqueta::filtroElementos(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w) return false;
    // Rows and text boxes.
    const int titulo = Titulo.indexOf(qobject_cast<QLabel*>(w));
    const int dato = Datos.indexOf(qobject_cast<QLabel*>(w));
    const int nota = Nota.indexOf(qobject_cast<QLabel*>(w));
    const int cajaTitulo = TituloEtiqueta.indexOf(qobject_cast<QLineEdit*>(w));
    const int cajaNota = TituloNota.indexOf(qobject_cast<QLineEdit*>(w));
    // The card offers neither the contest nor the sent letters: their data
    // rows and the text boxes of their titles answer a click with a notice.
    if (familia_.tarjetaVariosQso && (dato == 3 || dato == 4 || cajaTitulo == 3 || cajaTitulo == 4)) {
        if (tipo == QEvent::MouseButtonPress)
            ui::msgBox(QString::fromUtf8("No Disponible en este tipo de diseño"), ui::Buttons::Ok, ui::Icon::None,
                       QString(), this);
        if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick) return true;
    }
    if (tipo == QEvent::MouseButtonPress) {
        if (titulo >= 0) SeleccionaTitulo(titulo), Insertar->setFocus();
        if (dato >= 0) SeleccionaDato(dato), Insertar->setFocus();
        if (nota >= 0) SeleccionaNota(nota), Insertar->setFocus();
        if (cajaTitulo >= 0) SeleccionaTitulo(cajaTitulo);
        if (cajaNota >= 0) SeleccionaNota(cajaNota);
    } else if (tipo == QEvent::MouseButtonDblClick) {
        if (titulo >= 0) SeleccionaTitulo(titulo);
        if (dato >= 0 && !familia_.tarjetaVariosQso) SeleccionaDato(dato);
        if (nota >= 0) SeleccionaNota(nota);
        if (titulo >= 0 || dato >= 0 || nota >= 0 || cajaTitulo >= 0 || cajaNota >= 0) {
            InsertarElemento();
            return true;
        }
    } else if (tipo == QEvent::KeyPress && (cajaTitulo >= 0 || cajaNota >= 0)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool intro = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (cajaNota == 0 && !tecla->text().isEmpty()) return true;  // note 1 is typed when printing
        if (intro) {
            if (cajaTitulo >= 0)
                TextoTitulo[cajaTitulo]->setText(TituloEtiqueta[cajaTitulo]->text().trimmed());
            if (cajaNota > 0) TextoNota[cajaNota]->setText(TituloNota[cajaNota]->text());
            Insertar->setFocus();
            return true;
        }
    } else if (tipo == QEvent::FocusOut) {
        if (cajaTitulo >= 0) textoTituloDejado(cajaTitulo);
        if (cajaNota >= 0) textoNotaDejado(cajaNota);
    }
    // Elements on the virtual label: a press starts the drag at once.
    const bool deRaton =
        tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseMove || tipo == QEvent::MouseButtonRelease;
    if (QLabel* e = deRaton ? elementoEn(w) : nullptr) {
        auto* raton = static_cast<QMouseEvent*>(evento);
        if (tipo == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) {
            empiezaArrastre(e, raton->position().toPoint());
            return true;
        }
        if (tipo == QEvent::MouseMove && arrastrado_) {
            sigueArrastre(raton->globalPosition().toPoint());
            return true;
        }
        if (tipo == QEvent::MouseButtonRelease && arrastrado_) {
            sueltaArrastre(raton->globalPosition().toPoint());
            return true;
        }
    }
    return false;
}

// --- dragging ---

void Etiqueta::empiezaArrastre(QLabel* elemento, QPoint enElemento) {
    const double tpp = twipsPorPixel();
    arrastreSobre(elemento, 0, QPointF(enElemento.x() * tpp, enElemento.y() * tpp));
    if (arrastrado_ != nullptr || ArrastreIniciado == 0) return;
    arrastrado_ = elemento;
    bajoPuntero_ = elemento;
    agarre_ = enElemento;
    contorno_->setGeometry(QRect(elemento->mapTo(this, QPoint(0, 0)), elemento->size()));
    contorno_->show();
    contorno_->raise();
}

void Etiqueta::arrastreSobre(QLabel* elemento, int estado, QPointF twips) {
    if (estado == 0) {
        if (ArrastreIniciado == 1) return;
        EtiquetaModificada = true;
        if (const int i = TextoTitulo.indexOf(elemento); i >= 0) SeleccionaTitulo(i), MuestraFuenteTitulo();
        if (const int i = TextoDatos.indexOf(elemento); i >= 0) {
            if (familia_.tarjetaVariosQso)
                SeleccionaTextoDato(i);
            else
                SeleccionaDato(i);
            MuestraFuenteDato();
        }
        if (const int i = TextoNota.indexOf(elemento); i >= 0) SeleccionaNota(i), MuestraFuenteNota();
        EstadoArrastre = 0;
        TextoArrastrado = elemento->text();
        elemento->setFrameShape(QFrame::NoFrame);
        elemento->setText(QString());
        PuntoAgarreX = float(LeftTwips(elemento) + twips.x());
        PuntoAgarreY = RedondeaPar(TopTwips(elemento) + twips.y());
        PosX->setText(TextoPosicion(LeftTwips(elemento)));
        PosY->setText(TextoPosicion(TopTwips(elemento)));
        ArrastreIniciado = 1;
        return;
    }
    EstadoArrastre = estado;
}

void Etiqueta::sigueArrastre(QPoint global) {
    contorno_->move(mapFromGlobal(global) - agarre_);
    QWidget* w = QApplication::widgetAt(global);
    if (w && w->window() != this) w = nullptr;
    QLabel* e = elementoEn(w);
    const double tpp = twipsPorPixel();
    if (e != bajoPuntero_) {
        if (bajoPuntero_) arrastreSobre(bajoPuntero_, 1, {});
        if (e) arrastreSobre(e, 0, {});
        bajoPuntero_ = e;
    }
    if (e) arrastreSobre(e, 2, {});
    if (w == Picture1) {
        const QPoint p = Picture1->mapFromGlobal(global);
        const QLabel* s = arrastrado_;
        PosX->setText(TextoPosicion(float(LeftTwips(s) + (float(p.x() * tpp) - PuntoAgarreX))));
        PosY->setText(TextoPosicion(float(TopTwips(s) + (float(p.y() * tpp) - PuntoAgarreY))));
    }
}

void Etiqueta::sueltaArrastre(QPoint global) {
    QLabel* s = arrastrado_;
    arrastrado_ = nullptr;
    bajoPuntero_ = nullptr;
    contorno_->hide();
    QWidget* w = QApplication::widgetAt(global);
    const double tpp = twipsPorPixel();
    if (w && w->window() == this && w == Picture1) {
        const QPoint p = Picture1->mapFromGlobal(global);
        sueltaEnPicture1(s, QPointF(p.x() * tpp, p.y() * tpp));
    } else if (QLabel* e = (w && w->window() == this) ? elementoEn(w) : nullptr) {
        const QPoint p = e->mapFromGlobal(global);
        sueltaEnElemento(s, QPointF(p.x() * tpp, p.y() * tpp) +
                                QPointF(LeftTwips(e) - LeftTwips(s), TopTwips(e) - TopTwips(s)));
    } else {
        // A drop anywhere else, outside the window too, is cancelled.
        ArrastreIniciado = 0;
        devuelveArrastrado(s);
    }
}

void Etiqueta::sueltaEnPicture1(QLabel* s, QPointF twips) {
    // A field that holds no number bounds nothing: the drop is refused.
    float alto = 0;
    const bool numero = comun::ConvierteTextoEnNumero(AltoEtiqueta->text().trimmed(), alto);
    const double limite = double(alto) * kTwipsPorMm;
    const float dy = float(twips.y()) - float(PuntoAgarreY);
    const double altoS = s->height() * twipsPorPixel();
    if (numero && float(TopTwips(s) + dy + altoS) < limite)
        PonPosicion(s, float(LeftTwips(s) + (float(twips.x()) - PuntoAgarreX)), float(TopTwips(s) + dy));
    devuelveArrastrado(s);
    if (const int k = TextoDatos.indexOf(s); k >= 0 && familia_.tarjetaVariosQso) {
        const int q = LineaDe(k);
        std::vector<int> linea{k};
        if (q > 0) {
            const auto seis = LabelsDeLinea(q);
            linea.assign(seis.begin(), seis.end());
        }
        for (int j : linea) {
            QLabel* l = TextoDatos[j];
            l->adjustSize();
            l->show();
            PonPosicion(l, LeftTwips(l), TopTwips(s));
        }
    }
    ArrastreIniciado = 0;
}

void Etiqueta::sueltaEnElemento(QLabel* s, QPointF twips) {
    ArrastreIniciado = 0;
    // `twips` is the pointer on the virtual label less S's corner: S lands
    // with its grab point under the pointer, on itself or on another element.
    if (EstadoArrastre == 2)
        PonPosicion(s, float(2 * LeftTwips(s) + twips.x() - PuntoAgarreX),
                    float(2 * TopTwips(s) + twips.y() - PuntoAgarreY));
    devuelveArrastrado(s);
}

void Etiqueta::devuelveArrastrado(QLabel* s) {
    s->setFrameShape(QFrame::Box);
    s->setText(TextoArrastrado);
    s->adjustSize();
}

// --- stored designs ---

namespace {

const char* const kItems[] = {"Titulo", "Dato", "Nota"};
const QString kNota1Guardada = QStringLiteral("Nota1XXXXXXXXXXXXXXXXXXXXXXXX");

// The first row of the active-design table takes the name; an empty table
// gets its first row.
void EscribeActiva(db::Database& base, const QString& tabla, const QString& nombre) {
    auto filas = base.openRecordset(tabla, db::RecordsetType::Table);
    if (filas->eof())
        filas->addNew();
    else
        filas->edit();
    filas->setValue(QStringLiteral("EtiquetaActiva"), nombre);
    filas->update();
}

// A text cut to the width its column declares: a sample text longer than the
// column (a contest field of 64 characters) must not make the design unsavable.
void PonTexto(db::Recordset& fila, const QString& campo, const QString& texto) {
    const int i = fila.fieldIndex(campo);
    const int ancho = i >= 0 ? fila.fields().at(i).size : 0;
    fila.setValue(campo, ancho > 0 ? texto.left(ancho) : texto);
}

// The item rows of one design and kind, in Indice order.
std::unique_ptr<db::Recordset> FilasDeTipo(db::Database& base, const QString& tabla, const QString& nombre,
                                           int tipo, db::RecordsetType modo) {
    return base.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE Etiqueta = ? AND Item = ? ORDER BY Indice, rowid").arg(tabla),
        modo, {nombre, QString::fromLatin1(kItems[tipo])});
}

// The header rows of one design, the first stored first.
std::unique_ptr<db::Recordset> Cabeceras(db::Database& base, const QString& tabla, const QString& nombre,
                                         db::RecordsetType modo) {
    return base.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE Etiqueta = ? ORDER BY rowid").arg(tabla),
                              modo, {nombre});
}

}  // namespace

void Etiqueta::escribeCabecera(db::Recordset& fila, const QString& nombre) {
    fila.setValue(QStringLiteral("Etiqueta"), nombre);
    for (QLineEdit* campo : campos_) fila.setValue(campo->objectName(), campo->text());
    fila.setValue(QStringLiteral("Filas"), FilasEtiquetas);
    fila.setValue(QStringLiteral("Columnas"), ColumnasEtiquetas);
}

bool Etiqueta::escribe(const QString& mensaje, const std::function<void()>& escritura) {
    try {
        db::Transaction t(base_);
        escritura();
        t.commit();
        return true;
    } catch (const std::exception&) {
        ui::msgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
}

void Etiqueta::LeeEtiquetaActiva() {
    NombreEtiqueta->clear();
    try {
        const QString activa =
            base_
                ->scalar(QStringLiteral("SELECT EtiquetaActiva FROM %1 ORDER BY rowid LIMIT 1")
                             .arg(familia_.tablaActivo))
                .toString();
        // An active name without its design leaves the defaults and no name.
        if (!activa.isEmpty() && CargaEtiquetaUsuario(activa)) PonTextoEntero(NombreEtiqueta, activa);
    } catch (const std::exception&) {
        ui::msgBox(QStringLiteral("No se ha podido leer la etiqueta activa."), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
}

bool Etiqueta::CargaEtiquetaUsuario(const QString& nombre) {
    auto cabecera = Cabeceras(*base_, familia_.tablaCabecera, nombre, db::RecordsetType::Snapshot);
    if (cabecera->eof()) return false;
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        const QVariant v = cabecera->value(campos_[i]->objectName());
        campos_[i]->setText(v.isValid() ? v.toString() : TextoMedida(familia_.dimensionesPorDefecto[i]));
    }
    cabecera->close();
    const int cuantos[] = {familia_.titulos, familia_.datos, familia_.notas};
    for (int tipo = kTitulo; tipo <= kNotaElemento; ++tipo) {
        auto filas = FilasDeTipo(*base_, familia_.tablaItems, nombre, tipo, db::RecordsetType::Snapshot);
        // Titles take as many rows as the family has; the other kinds every
        // row, or on the card as many as it has.
        const bool acotado = tipo == kTitulo || familia_.tarjetaVariosQso;
        for (int n = 0; !filas->eof() && (!acotado || n < cuantos[tipo]); filas->moveNext(), ++n) {
            aplicaFila(tipo, *filas);
            // Items 3 and 4 of the card (contest and sent letters) are not offered.
            if (familia_.tarjetaVariosQso && tipo != kNotaElemento && (n == 3 || n == 4)) {
                QLabel* l = estilos(tipo).textos[n];
                l->setText(QString());
                l->hide();
                PonPosicion(l, 0, 0);
                l->adjustSize();
            }
        }
    }
    if (familia_.tarjetaVariosQso) AjustaLineasCargadas();
    return true;
}

// A stored line sets its labels as far apart as the QSO's own data needs,
// closer than its sample texts: each label shows up to the next one of its
// line, as the card prints, not over it.
void Etiqueta::AjustaLineasCargadas() {
    for (int q = 1; q <= 5; ++q) {
        std::vector<QLabel*> linea;
        for (int k : LabelsDeLinea(q))
            if (!TextoDatos[k]->isHidden() && !TextoDatos[k]->text().isEmpty()) linea.push_back(TextoDatos[k]);
        std::sort(linea.begin(), linea.end(), [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
        for (std::size_t n = 0; n + 1 < linea.size(); ++n) {
            const QRect a = linea[n]->geometry();
            const QRect b = linea[n + 1]->geometry();
            if (a.top() > b.bottom() || b.top() > a.bottom() || a.right() < b.left()) continue;
            linea[n]->resize(std::max(1, b.left() - a.left()), a.height());
        }
    }
}

void Etiqueta::aplicaFila(int tipo, const db::Recordset& fila) {
    const Estilos e = estilos(tipo);
    const QVariant indice = fila.value(QStringLiteral("Indice"));
    const int i = indice.isValid() ? indice.toInt() : -1;
    if (i < 0 || i >= e.textos.size()) return;
    // A missing value, or one outside its list, takes the element's default.
    auto entero = [&fila](const char* campo, int menor, int mayor, int porDefecto) {
        const QVariant v = fila.value(QString::fromLatin1(campo));
        if (!v.isValid()) return porDefecto;
        const qint64 n = v.toLongLong();
        return n < menor || n > mayor ? porDefecto : int(n);
    };
    const QVariant fuente = fila.value(QStringLiteral("FontItem"));
    e.fuente[i] = IndiceFuente(fuente.isValid() ? fuente.toString() : QStringLiteral("Arial"));
    e.tamano[i] = entero("SizeItem", 0, ListaTamano->count() - 1, 4);
    e.color[i] = entero("ColorItem", 0, 15, 0);
    e.cursiva[i] = fila.value(QStringLiteral("ItalicItem")).toBool();
    e.negrita[i] = fila.value(QStringLiteral("BoldItem")).toBool();
    const QVariant textoGuardado = fila.value(QStringLiteral("TextoItem"));
    const QString texto = textoGuardado.isValid() ? textoGuardado.toString()
                          : tipo == kTitulo       ? TextoTituloPorDefecto(familia_, i)
                                                  : QString();
    QLabel* l = e.textos[i];
    l->setText(tipo == kNotaElemento && i == 0 ? kNota1Guardada : texto);
    if (familia_.tarjetaVariosQso && tipo == kDato && texto.startsWith(QStringLiteral("REFERENCIA")))
        l->setText(kReferenciaDme);
    aplicaEstiloElemento(tipo, i);
    l->setVisible(fila.value(QStringLiteral("VisibleItem")).toBool());
    PonPosicion(l, entero("LeftItem", -32768, 32767, 0), entero("TopItem", -32768, 32767, 0));
    if (tipo == kTitulo) TituloEtiqueta[i]->setText(texto);
    if (tipo == kNotaElemento) TituloNota[i]->setText(texto);
}

void Etiqueta::escribeFila(int tipo, int i, db::Recordset& fila) {
    const Estilos e = estilos(tipo);
    QLabel* l = e.textos[i];
    PonTexto(fila, QStringLiteral("TextoItem"),
             tipo == kTitulo ? TituloEtiqueta[i]->text()
             : tipo == kDato ? l->text()
                             : TituloNota[i]->text());
    const QListWidgetItem* fuente = ListaFuentes->item(e.fuente[i]);
    PonTexto(fila, QStringLiteral("FontItem"), fuente ? fuente->text() : QStringLiteral("Arial"));
    fila.setValue(QStringLiteral("SizeItem"), e.tamano[i]);
    fila.setValue(QStringLiteral("VisibleItem"), l->isVisibleTo(Picture1));
    fila.setValue(QStringLiteral("BoldItem"), bool(e.negrita[i]));
    fila.setValue(QStringLiteral("ItalicItem"), bool(e.cursiva[i]));
    fila.setValue(QStringLiteral("ColorItem"), e.color[i]);
    fila.setValue(QStringLiteral("LeftItem"), RedondeaPar(LeftTwips(l)));
    fila.setValue(QStringLiteral("TopItem"), RedondeaPar(TopTwips(l)));
}

bool Etiqueta::CreaEtiquetaUsuario(const QString& nombre) {
    return escribe(QStringLiteral("No se ha podido crear la etiqueta. No se ha grabado nada."), [&] {
        {
            auto cabecera = base_->openRecordset(familia_.tablaCabecera, db::RecordsetType::Table);
            cabecera->addNew();
            escribeCabecera(*cabecera, nombre);
            cabecera->setValue(QStringLiteral("PrimeraFila"), QStringLiteral("SI"));
            cabecera->setValue(QStringLiteral("UltimaFila"), familia_.ultimaFilaNueva);
            cabecera->update();
        }
        auto items = base_->openRecordset(familia_.tablaItems, db::RecordsetType::Table);
        for (int tipo = kTitulo; tipo <= kNotaElemento; ++tipo)
            for (int i = 0; i < estilos(tipo).textos.size(); ++i) {
                items->addNew();
                items->setValue(QStringLiteral("Etiqueta"), nombre);
                items->setValue(QStringLiteral("Indice"), i);
                items->setValue(QStringLiteral("Item"), QString::fromLatin1(kItems[tipo]));
                escribeFila(tipo, i, *items);
                items->update();
            }
        items->close();
        EscribeActiva(*base_, familia_.tablaActivo, nombre);
    });
}

bool Etiqueta::GrabaEtiquetaUsuario(const QString& nombre) {
    return escribe(
        QStringLiteral("No se ha podido grabar la etiqueta. La etiqueta guardada no ha cambiado."), [&] {
            {
                auto cabecera = Cabeceras(*base_, familia_.tablaCabecera, nombre, db::RecordsetType::Dynaset);
                if (cabecera->eof())
                    throw db::DbError(db::DbErrorCode::NoCurrentRecord, QStringLiteral("sin cabecera"));
                cabecera->edit();
                escribeCabecera(*cabecera, nombre);
                cabecera->update();
            }
            // Only the rows that exist are written; a row naming no element is left alone.
            for (int tipo = kTitulo; tipo <= kNotaElemento; ++tipo) {
                auto filas =
                    FilasDeTipo(*base_, familia_.tablaItems, nombre, tipo, db::RecordsetType::Dynaset);
                for (; !filas->eof(); filas->moveNext()) {
                    const QVariant indice = filas->value(QStringLiteral("Indice"));
                    const int i = indice.isValid() ? indice.toInt() : -1;
                    if (i < 0 || i >= estilos(tipo).textos.size()) continue;
                    filas->edit();
                    escribeFila(tipo, i, *filas);
                    filas->update();
                }
            }
        });
}

bool Etiqueta::GuardaEtiquetaActiva(const QString& nombre) {
    return escribe(QStringLiteral("No se ha podido guardar la etiqueta activa. No se ha grabado nada."),
                   [&] { EscribeActiva(*base_, familia_.tablaActivo, nombre); });
}

bool Etiqueta::BorraEtiquetaUsuario(const QString& nombre) {
    return escribe(QStringLiteral("No se ha podido borrar la etiqueta. No se ha borrado nada."), [&] {
        {
            auto activa = base_->openRecordset(familia_.tablaActivo, db::RecordsetType::Table);
            if (!activa->eof()) {
                activa->edit();
                activa->setValue(QStringLiteral("EtiquetaActiva"), QStringLiteral(""));
                activa->update();
            }
        }
        {
            auto cabecera = Cabeceras(*base_, familia_.tablaCabecera, nombre, db::RecordsetType::Dynaset);
            if (!cabecera->eof()) cabecera->deleteRecord();
        }
        for (int tipo = kTitulo; tipo <= kNotaElemento; ++tipo) {
            auto filas = FilasDeTipo(*base_, familia_.tablaItems, nombre, tipo, db::RecordsetType::Dynaset);
            for (; !filas->eof(); filas->moveNext()) filas->deleteRecord();
        }
    });
}

}  // namespace bv::labels
