/*
 * Lets the operator choose a picture, previews it and prints it on a page built for that one
 * print. The lists drive the state: a folder change sets carpeta_ and drops fichero_, a selection
 * sets fichero_, and AceptarClick works from fichero_ and the two area boxes. Lengths are twips in
 * the database and on the page but centimetres in the boxes, at 567 twips to the centimetre. The
 * area is written back only after a print has ended well, and the window stays open for another
 * one.
 */
#include "qsl/QslBmp.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "comun/Valores.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qsl/TarjetasQsl.h"

namespace bv::qsl {

namespace {

int Px(double twips, const QWidget* w) {
    return int(std::lround(PixelesDeTwips(twips, w)));
}

// The page of one print: the picture at 60 x 150 twips, the page growing with
// it so that the largest area allowed prints whole.
class FormQsl : public QWidget {
public:
    FormQsl(const QPixmap& dibujo, double ancho, double alto) : QWidget(nullptr, Qt::Window) {
        setObjectName(QStringLiteral("FormQsl"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        // The minimum size holds for small pictures; at the limits the picture decides. 14.84 cm
        // is about 8414 twips, plus 60 gives 8474, over 8460; 10.5 cm is 5953.5, plus 150 gives
        // 6103.5, over 5916. Without the maximum the picture's right and bottom edges would be
        // cut.
        resize(Px(std::max(8460.0, 60 + ancho), this), Px(std::max(5916.0, 150 + alto), this));
        Image1 = new QLabel(this);
        Image1->setObjectName(QStringLiteral("Image1"));
        Image1->setScaledContents(true);
        Image1->setPixmap(dibujo);
        Image1->setGeometry(Px(60, this), Px(150, this), Px(ancho, this), Px(alto, this));
    }
    QLabel* Image1;
};

}  // namespace

QslBmp::QslBmp(std::shared_ptr<db::Database> libro, std::function<void()> alCerrar, QWidget* parent)
    : QWidget(parent, Qt::Window), libro_(std::move(libro)), alCerrar_(std::move(alCerrar)) {
    setObjectName(QStringLiteral("QslBmp"));
    setWindowTitle(QStringLiteral("Imprimir dibujo para QSL"));
    const ui::CursorEspera espera;
    auto* raiz = new QHBoxLayout(this);

    Frame3D1 = new QGroupBox(QStringLiteral("FICHERO BMP"), this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    auto* fichero = new QVBoxLayout(Frame3D1);
    Drive1 = new ui::DriveList(Frame3D1);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new ui::FolderList(Frame3D1);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new ui::FileList(Frame3D1);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setPattern(QStringLiteral("*.BMP"));
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame3D1);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), Frame3D1);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (QWidget* w : std::initializer_list<QWidget*>{Drive1, Dir1, File1, Aceptar, Cancelar}) fichero->addWidget(w);
    raiz->addWidget(Frame3D1);

    Frame3D2 = new QGroupBox(QStringLiteral("IMAGEN SELECCIONADA"), this);
    Frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    auto* imagen = new QVBoxLayout(Frame3D2);
    Image1 = new QLabel(Frame3D2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    // About 14.84 x 10.56 cm, close to the largest print area. The preview keeps this size
    // whatever the boxes say, and every picture is stretched to it.
    Image1->setFixedSize(Px(8415, this), Px(5985, this));
    Text1 = new QLineEdit(
        QStringLiteral("Configurar previamente la impresora  para el número de copias que se necesiten"), Frame3D2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Label1 = new QLabel(QStringLiteral("  En caso de tener problemas con los márgenes de la impresora se puede variar "
                                       "el AREA DE IMPRESION,  entre un máximo de 10,5  x  14,84 y un mínimo de "
                                       "7,00  x  10,00 cm., para adaptarse a esos márgenes."),
                        Frame3D2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Frame3D3 = new QGroupBox(QStringLiteral("AREA DE IMPRESION"), Frame3D2);
    Frame3D3->setObjectName(QStringLiteral("Frame3D3"));
    auto* area = new QHBoxLayout(Frame3D3);
    AltoBmp = new QLineEdit(Frame3D3);
    AltoBmp->setObjectName(QStringLiteral("AltoBmp"));
    AnchoBmp = new QLineEdit(Frame3D3);
    AnchoBmp->setObjectName(QStringLiteral("AnchoBmp"));
    // Each pass puts a read-only caption before its editable box. The captions refuse the focus,
    // so the Tab key goes from one measure straight to the other.
    for (auto [caja, titulo, nombre] :
         {std::tuple{AltoBmp, "ALTO", "Text1Alto"}, std::tuple{AnchoBmp, "ANCHO", "Text1Ancho"}}) {
        auto* t = new QLineEdit(QLatin1String(titulo), Frame3D3);
        t->setObjectName(QLatin1String(nombre));
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        area->addWidget(t);
        area->addWidget(caja);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, Text1, Label1, Frame3D3}) imagen->addWidget(w);
    raiz->addWidget(Frame3D2);

    // The drive opens its folder list, the folder its file list; a new
    // folder forgets the chosen picture.
    ui::linkFileLists(Drive1, Dir1, File1);
    // This is the one place that sets carpeta_, so it must be connected before CambiaCarpeta is
    // called at the end of the constructor; otherwise the starting folder would not be recorded.
    ui::Conecta(Dir1, &ui::FolderList::pathChanged, this, [this](const QString& carpeta) {
        carpeta_ = carpeta;
        fichero_.clear();
        Image1->clear();
    });
    // Chosen by a click or the keys; the focus alone chooses nothing.
    ui::Conecta(File1, &QListWidget::itemSelectionChanged, this, [this] { ElijeFichero(); });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { close(); });
    // Closing deletes the window, and the destructor then does the unload work. The window must
    // therefore be created with new, and not be touched after close().
    setAttribute(Qt::WA_DeleteOnClose);

    ui::PreparaFormulario(this);
    CargaAreaImpresionBmp();
    CambiaCarpeta(files::programFolder());
    qApp->installEventFilter(this);
}

QslBmp::~QslBmp() {
    // The order matters: first no more keys arrive, then the logbook is closed, and only then does
    // the callback run, so that it finds the database already released by this window. The
    // explicit close() acts even if another shared_ptr still holds the database.
    qApp->removeEventFilter(this);
    if (libro_) libro_->close();
    libro_.reset();
    if (alCerrar_) alCerrar_();
}

void QslBmp::CambiaCarpeta(const QString& carpeta) {
    Drive1->setCurrentFolder(carpeta);
}

void QslBmp::ElijeFichero() {
    const QList<QListWidgetItem*> elegidos = File1->selectedItems();
    // A change that leaves nothing selected keeps the previous choice; forgetting it is left to
    // the folder handler.
    if (elegidos.isEmpty()) return;
    fichero_ = File1->filePath();
    const QPixmap dibujo(fichero_);
    if (dibujo.isNull()) {
        // Not a picture: as if no file were chosen.
        fichero_.clear();
        Image1->clear();
        return;
    }
    Image1->setPixmap(dibujo);
}

void QslBmp::CargaAreaImpresionBmp() {
    QVariant alto, ancho;
    // A logbook that cannot be read does not stop the window from opening. Both values stay
    // invalid, convert to 0 and show as zero, which AceptarClick refuses as below the minimum
    // until the operator types an area.
    try {
        if (libro_) {
            auto rs = libro_->openRecordset(QStringLiteral("SELECT AltoBmp, AnchoBmp FROM Control"),
                                            db::RecordsetType::Snapshot);
            if (!rs->eof()) {
                alto = rs->value(0);
                ancho = rs->value(1);
            }
        }
    } catch (const db::DbError&) {
    }
    // An empty field shows 0,00.
    const QLocale local = QLocale();
    // Twips to centimetres in the user's own number format: 5953.5 / 567 gives 10.5, shown as
    // "10,50" where the comma is the decimal sign.
    AltoBmp->setText(local.toString(alto.toDouble() / 567.0, 'f', 2));
    AnchoBmp->setText(local.toString(ancho.toDouble() / 567.0, 'f', 2));
}

void QslBmp::AceptarClick() {
    // Every refusal goes through here: a beep, then a message if there is one, then the focus on
    // the box to correct. The focus comes last, because the message box takes it while it is open.
    auto falla = [this](QLineEdit* caja, const char* mensaje) {
        ui::beep();
        if (mensaje) ui::msgBox(QString::fromUtf8(mensaje), ui::Buttons::Ok, ui::Icon::None, {}, this);
        if (caja) caja->setFocus(Qt::OtherFocusReason);
    };
    if (fichero_.isEmpty()) return falla(nullptr, nullptr);
    // Tested for a number before it is read: an empty box is none.
    auto numero = [](const QLineEdit* caja, float& valor) {
        return !caja->text().trimmed().isEmpty() && comun::ConvierteTextoEnNumero(caja->text(), valor);
    };
    float alto = 0, ancho = 0;
    if (!numero(AltoBmp, alto)) return falla(AltoBmp, nullptr);
    if (alto > 10.5f) return falla(AltoBmp, "Sobrepasado el alto Máximo");
    if (alto < 7.0f) return falla(AltoBmp, "Sobrepasado el alto Mínimo");
    if (!numero(AnchoBmp, ancho)) return falla(AnchoBmp, nullptr);
    // The limits are float literals to match the float that was read. The float nearest 14.84 lies
    // slightly above the double 14.84, so a double literal would refuse the maximum itself.
    if (ancho > 14.84f) return falla(AnchoBmp, "Sobrepasado el ancho Máximo");
    if (ancho < 10.0f) return falla(AnchoBmp, "Sobrepasado el ancho Mínimo");
    // Loaded again from disk, since the file may have been removed or changed after the preview
    // was shown.
    const QPixmap dibujo(fichero_);
    if (dibujo.isNull()) return falla(nullptr, nullptr);

    const double altoTwips = double(alto * 567.0f), anchoTwips = double(ancho * 567.0f);
    FormQsl pagina(dibujo, anchoTwips, altoTwips);
    report::WindowPrintRun impresion;
    // The steps stop at the first one that fails. A print the operator cancelled ends without a
    // message, and either way the new area is not stored.
    if (!impresion.begin(&pagina, report::PageSize::Printer) || !impresion.page(&pagina) || !impresion.end()) {
        if (report::printCancelled()) return;
        ui::msgBox(QStringLiteral("No se ha podido imprimir el dibujo: compruebe la impresora predeterminada."),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    // The card is already on paper here, so a failure only warns that the area was not kept. The
    // statement has no WHERE: every row of Control gets the new area.
    try {
        if (libro_)
            libro_->execute(QStringLiteral("UPDATE Control SET AltoBmp = ?, AnchoBmp = ?"), {altoTwips, anchoTwips});
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("El dibujo se ha impreso, pero no se ha podido guardar el área de impresión: ") +
                       error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
    }
}

bool QslBmp::eventFilter(QObject* objeto, QEvent* evento) try {
    // The filter sits on the application and sees the events of all its objects, so the cheap
    // tests come first and only key presses go on.
    if (evento->type() == QEvent::KeyPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(objeto);
        // isAncestorOf is true only within the same window, so a message box opened over this one
        // keeps its own Escape.
        if (w && (w == this || isAncestorOf(w))) {
            if (ui::PulsaBotonDeTecla(static_cast<QKeyEvent*>(evento),
                                      {{Qt::Key_F12, Aceptar}, {Qt::Key_Escape, Cancelar}}))
                return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    // An exception must not pass through Qt's event loop, so it is reported here and the event
    // counts as handled.
    ui::InformaDelError();
    return true;
}

void QslBmp::showEvent(QShowEvent* evento) try {
    QWidget::showEvent(evento);
    File1->setFocus();
} catch (...) {
    ui::InformaDelError();
}

}  // namespace bv::qsl
