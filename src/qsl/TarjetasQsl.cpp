#include "qsl/TarjetasQsl.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <cmath>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/FormScaling.h"

namespace bv::qsl {

namespace tarjetas_qsl {

QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre, bool negrita, int x, int y) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    QFont letra(QStringLiteral("Arial"), 10);
    letra.setBold(negrita);
    l->setFont(letra);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The field as text; Null, a missing field and the empty text are all empty.
QString Texto(const db::Recordset& rs, const QString& campo) {
    const int i = rs.fieldIndex(campo);
    return i < 0 ? QString() : rs.text(i);
}

// The post-office box: the logbook's own station tables name it Apartado.
QString ApartadoPostal(const db::Recordset& rs) {
    return rs.fieldIndex(QStringLiteral("P_O_Box")) >= 0 ? Texto(rs, QStringLiteral("P_O_Box"))
                                                         : Texto(rs, QStringLiteral("Apartado"));
}

void Pon(QLabel* l, const QString& texto) {
    l->setText(texto);
    l->adjustSize();
}

// The sender's block of the current row into both templates.
void EscribeBloque(const db::Recordset& rs) {
    FQsl& f = TarjetaQsl();
    FImpQsl& u = TarjetaUsuario();
    const QString waz = Texto(rs, QStringLiteral("Waz"));
    const QString itu = Texto(rs, QStringLiteral("Itu"));
    for (QLabel* l : {f.Waz, u.Waz}) Pon(l, waz.isEmpty() ? QString() : QStringLiteral("WAZ ") + waz);
    for (QLabel* l : {f.Itu, u.Itu}) Pon(l, itu.isEmpty() ? QString() : QStringLiteral("ITU ") + itu);

    const QString pais = Texto(rs, QStringLiteral("Pais"));
    for (QLabel* l : {f.Pais, u.Pais}) Pon(l, pais.toUpper());
    if (!pais.isEmpty() && Texto(rs, QStringLiteral("Dxcc")) == QLatin1String("EA")) f.Image2->setVisible(true);

    const QString operador = Texto(rs, QStringLiteral("Operador"));
    Pon(f.Operador, operador);
    Pon(u.Operador, operador);

    const QString direccion = Texto(rs, QStringLiteral("Direccion"));
    QString calle = direccion.isEmpty() ? QString() : QStringLiteral("C/ ") + direccion;
    Pon(u.Direccion, direccion);

    const QString poblacion = Texto(rs, QStringLiteral("Poblacion"));
    const QString provincia = Texto(rs, QStringLiteral("Provincia"));
    QString linea = Texto(rs, QStringLiteral("Codigo_Postal"));
    if (!poblacion.isEmpty()) linea += QLatin1Char('-') + poblacion;
    if (provincia != poblacion) linea += QStringLiteral(" (") + provincia + QLatin1Char(')');
    Pon(f.Poblacion, linea);
    Pon(u.CodigoPostal, linea);

    const QString municipio = Texto(rs, QStringLiteral("CodigoMunicipio"));
    Pon(f.Dme, municipio);
    Pon(u.Municipio, municipio.isEmpty() ? QString() : QStringLiteral("DME ") + municipio);

    const QString apartado = ApartadoPostal(rs);
    if (!apartado.isEmpty()) {
        calle += QStringLiteral("-P.Box.: ") + apartado;
        Pon(u.PioBox, QStringLiteral("P.Box.: ") + apartado);
    } else {
        Pon(u.PioBox, QString());
    }
    Pon(f.Direccion, calle);
}

// Loads the base station's row; false when the table has none.
bool BloqueEstacionBase(db::Database& libro, QString* sentenciaSql) {
    const QString sql = QStringLiteral("SELECT * FROM EstacionBase");
    if (sentenciaSql) *sentenciaSql = sql;
    auto rs = libro.openRecordset(sql, db::RecordsetType::Snapshot);
    if (rs->eof()) return false;
    EscribeBloque(*rs);
    return true;
}

QPixmap MarcaEspana() {
    QPixmap p(36, 24);
    QPainter pintor(&p);
    pintor.fillRect(0, 0, 36, 24, QColor(170, 21, 27));
    pintor.fillRect(0, 6, 36, 12, QColor(241, 191, 0));
    return p;
}

// Left to the end of the process, as the QSL type dialog: a window must not
// outlive the application object in a static destructor.
FQsl*& Fija() {
    static FQsl* ventana = nullptr;
    return ventana;
}
FImpQsl*& Usuario() {
    static FImpQsl* ventana = nullptr;
    return ventana;
}

}  // namespace tarjetas_qsl
using namespace tarjetas_qsl;

double PixelesDeTwips(double twips, const QWidget* w) {
    const int ppp = w ? w->logicalDpiY() : 96;
    return twips * ppp / 1440.0;
}

// ---- FQsl ----

FQsl::FQsl(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FQsl"));
    setWindowTitle(QStringLiteral("QSL"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(562, 397);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 562, 397);
    Image1->setScaledContents(true);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(MarcaEspana());
    Image2->setGeometry(500, 20, 36, 24);
    Image2->hide();
    Waz = Etiqueta("Waz", {}, this, true, 20, 120);
    Itu = Etiqueta("Itu", {}, this, true, 120, 120);
    Pais = Etiqueta("Pais", {}, this, true, 20, 95);
    Operador = Etiqueta("Operador", {}, this, false, 300, 20);
    Direccion = Etiqueta("Direccion", {}, this, false, 300, 40);
    Poblacion = Etiqueta("Poblacion", {}, this, false, 300, 60);
    Dme = Etiqueta("Dme", {}, this, false, 300, 80);
    Image1->installEventFilter(this);
}

void FQsl::mouseDoubleClickEvent(QMouseEvent* evento) {
    hide();
    evento->accept();
}

bool FQsl::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Image1 && evento->type() == QEvent::MouseButtonDblClick) {
        hide();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- FImpQsl ----

FImpQsl::FImpQsl(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FImpQsl"));
    setWindowTitle(QStringLiteral("QSL"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(int(std::lround(PixelesDeTwips(8419.95, this))), int(std::lround(PixelesDeTwips(5953.5, this))));
    Waz = Etiqueta("Waz", QStringLiteral("WAZ 14"), this, true, 20, 130);
    Itu = Etiqueta("Itu", QStringLiteral("ITU 37"), this, true, 100, 130);
    Locator = Etiqueta("Locator", QStringLiteral("LOCATOR"), this, true, 180, 130);
    EstacionBase = Etiqueta("EstacionBase", QStringLiteral("EA0XXX"), this, true, 20, 40);
    Pais = Etiqueta("Pais", QStringLiteral("ESPAÑA"), this, true, 20, 100);
    Indicativo = Etiqueta("Indicativo", QStringLiteral("CORRESPONSAL"), this, true, 20, 200);
    FechaQso = Etiqueta("FechaQso", QStringLiteral("DD-MM-AA"), this, false, 20, 250);
    HoraQso = Etiqueta("HoraQso", QStringLiteral("HH:MM"), this, false, 120, 250);
    RsEnviado = Etiqueta("RsEnviado", QStringLiteral("59"), this, false, 340, 250);
    Banda = Etiqueta("Banda", QStringLiteral("21"), this, false, 200, 250);
    Modo = Etiqueta("Modo", QStringLiteral("SSB"), this, false, 270, 250);
    Operador = Etiqueta("Operador", QStringLiteral("Nombre del operador"), this, false, 300, 20);
    Direccion = Etiqueta("Direccion", QStringLiteral("Calle y número"), this, false, 300, 40);
    CodigoPostal = Etiqueta("CodigoPostal", QStringLiteral("00000-POBLACION (PROVINCIA)"), this, false, 300, 60);
    Municipio = Etiqueta("Municipio", QStringLiteral("DME"), this, false, 300, 80);
    PioBox = Etiqueta("PioBox", QStringLiteral("P.Box:"), this, false, 300, 100);
    QslManager = Etiqueta("QslManager", QStringLiteral("QSLMANAGER"), this, true, 20, 290);
    Nota = Etiqueta("Nota", QStringLiteral("Nota"), this, false, 330, 330);
}

QLabel* FImpQsl::EtiquetaDeCampo(const QString& campo) const {
    const std::pair<const char*, QLabel*> tabla[] = {
        {"Waz", Waz},           {"Itu", Itu},
        {"Locator", Locator},   {"Estacion Base", EstacionBase},
        {"Pais", Pais},         {"Corresponsal", Indicativo},
        {"Fecha Qso", FechaQso}, {"Hora Utc", HoraQso},
        {"Rst", RsEnviado},     {"Banda", Banda},
        {"Modo", Modo},         {"Operador", Operador},
        {"Calle", Direccion},   {"Dir. Postal", CodigoPostal},
        {"Municipio", Municipio}, {"P. Box.", PioBox},
        {"QslManager", QslManager}, {"Nota", Nota}};
    for (const auto& [nombre, etiqueta] : tabla)
        if (campo == QLatin1String(nombre)) return etiqueta;
    return nullptr;
}

void FImpQsl::MuestraModal() {
    setWindowModality(Qt::ApplicationModal);
    QEventLoop bucle;
    connect(this, &FImpQsl::ocultada, &bucle, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    if (isVisible()) bucle.exec();
    setWindowModality(Qt::NonModal);
}

void FImpQsl::mouseDoubleClickEvent(QMouseEvent* evento) {
    // On the card itself, not on one of its items.
    if (childAt(evento->position().toPoint())) return QWidget::mouseDoubleClickEvent(evento);
    hide();
    evento->accept();
}

void FImpQsl::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    emit ocultada();
}

// ---- the run's templates ----

FQsl& TarjetaQsl() {
    if (!Fija()) Fija() = new FQsl();
    return *Fija();
}

FImpQsl& TarjetaUsuario() {
    if (!Usuario()) Usuario() = new FImpQsl();
    return *Usuario();
}

void DescargaTarjetasQsl() {
    delete Fija();
    Fija() = nullptr;
    delete Usuario();
    Usuario() = nullptr;
}

// ---- the sender's block ----

void CargaQslEstacionBase(db::Database& libro, QString* sentenciaSql) {
    BloqueEstacionBase(libro, sentenciaSql);
    const QPixmap fondo(files::resolve(QStringLiteral("Qsl.bmp")));
    if (!fondo.isNull()) TarjetaQsl().Image1->setPixmap(fondo);
}

void CargaQslIndicativoPropio(db::Database& libro, const QString& indicativo, QString* sentenciaSql) {
    const QString sql = QStringLiteral("SELECT * FROM IndicativosPropios WHERE Indicativo = ?");
    if (sentenciaSql) *sentenciaSql = sql;
    auto rs = libro.openRecordset(sql, db::RecordsetType::Snapshot, {indicativo});
    if (!rs->eof()) {
        EscribeBloque(*rs);
        return;
    }
    BloqueEstacionBase(libro, sentenciaSql);
}

// ---- the layout ----

void ColocaCamposImpresionQsl(db::Database& libro) {
    FImpQsl& u = TarjetaUsuario();
    {
        auto control = libro.openRecordset(QStringLiteral("SELECT AltoQsl, AnchoQsl FROM Control"),
                                           db::RecordsetType::Snapshot);
        if (!control->eof()) {
            const double alto = control->value(0).toDouble();
            const double ancho = control->value(1).toDouble();
            if (alto > 0 && ancho > 0)
                u.resize(int(std::lround(PixelesDeTwips(ancho, &u))), int(std::lround(PixelesDeTwips(alto, &u))));
        }
    }
    ui::CentraFormulario(&u);
    auto filas = libro.openRecordset(QStringLiteral("SELECT * FROM QslUser"), db::RecordsetType::Snapshot);
    for (; !filas->eof(); filas->moveNext()) {
        QLabel* l = u.EtiquetaDeCampo(filas->text(QStringLiteral("Campo")));
        if (!l) continue;
        if (filas->text(QStringLiteral("Imprimir")) != QLatin1String("SI")) {
            l->hide();
            continue;
        }
        l->show();
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ColorPaleta(filas->value(QStringLiteral("Color")).toInt()));
        l->setPalette(p);
        QFont letra = l->font();
        const double puntos = filas->value(QStringLiteral("Font")).toDouble();
        if (puntos > 0) letra.setPointSizeF(puntos);
        l->setFont(letra);
        l->adjustSize();
        const double izquierda = PixelesDeTwips(filas->value(QStringLiteral("Col")).toDouble(), &u);
        const double medio = PixelesDeTwips(filas->value(QStringLiteral("Fila")).toDouble(), &u);
        l->move(int(std::lround(izquierda)), int(std::lround(medio - l->height() / 2.0)));
    }
}

}  // namespace bv::qsl
