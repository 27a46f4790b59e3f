/*
 * Windows that bring a text or Cabrillo log into a logbook, with a small dialog asking for a band
 * or mode that could not be determined. Tolvex takes the file, the kind of list and the contest
 * data, then runs EquivTxt modally, which reads them back through principal_. EquivTxt splits a
 * sample line into fields, lets the user pair them with logbook fields, stages the file and hands
 * over to the insertion or the QSL update. The session with the open databases belongs to Tolvex,
 * but EquivTxt has them opened when first shown and closes them on cancel and on destruction.
 */
#include "importers/Tolvex.h"
#include "importers/VentanasImportacion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "importers/InsercionAdif.h"
#include "importers/RutinasImportacion.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

QFont Arial(double puntos, bool negrita) {
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(puntos);
    letra.setBold(negrita);
    return letra;
}

// An invalid colour, which is the default, leaves the palette of the theme untouched. Word wrap is
// always on because the callers place long texts in fixed rectangles.
QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre, const QColor& color = QColor()) {
    auto* l = Control(new QLabel(texto, padre), nombre);
    if (color.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    }
    l->setWordWrap(true);
    return l;
}

const QColor kAzul(0, 0, 255);
const QColor kRojo(255, 0, 0);
const QColor kCian(192, 255, 255);

// Base is the palette role behind the text of an entry box, so this paints the inside of a
// QLineEdit and not its surroundings.
void Fondo(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// Ends in blanks because the file version is appended to it for the window titles.
const QString kTitulo = QStringLiteral("Tolvex.- Importar de ficheros de texto Versión  ");
const QString kNotaConcurso =
    QStringLiteral("El MODO configurado para este concurso será utilizado si el fichero TXT no incluye el modo");
const QString kNotaQsl = QStringLiteral(
    "Se actualiza la VÍA de recepción de QSL marcándola con X (QSL acreditada por otras vías).");

}  // namespace

// ---------------------------------------------------------------- PreguntaTxt

PreguntaTxt::PreguntaTxt(Clase clase, const QString& texto, const QStringList& lista, QWidget* padre)
    : PreguntaLista(padre) {
    // One dialog serves both questions: clase picks the object names and the wording, while the
    // layout and the handling of the answer are shared.
    const bool banda = clase == Clase::Banda;
    setObjectName(banda ? QStringLiteral("PBandaTxt") : QStringLiteral("PModoTxt"));
    setWindowTitle(QStringLiteral("EL PROGRAMA MANIFIESTA"));
    // With CustomizeWindowHint and no close hint the title bar has no close button, which steers
    // the user to the list and Aceptar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(420, 330);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0xFF, 0xFF));
    setPalette(p);
    Label1 = Etiqueta("Label1",
                      banda ? QStringLiteral("     No he podido determinar la BANDA de trabajo del LOG del fichero de "
                                             "TEXTO. Seleccione una banda equivalente de la lista adjunta y pulse "
                                             "ACEPTAR")
                            : QStringLiteral("     No he podido determinar el MODO de trabajo del LOG del fichero de "
                                             "TEXTO. Seleccione un modo equivalente de la lista adjunta y pulse "
                                             "ACEPTAR"),
                      this);
    Label1->setGeometry(10, 10, 400, 70);
    Label2 = Etiqueta("Label2",
                      banda ? QStringLiteral("BANDA del LOG del fichero de TEXTO ")
                            : QStringLiteral("MODO del LOG del fichero de TEXTO "),
                      this);
    Label2->setGeometry(10, 90, 220, 40);
    Text1 = Control(new QLineEdit(TextoCitado(texto), this), "Text1");
    // Shows the text found in the file for comparison while choosing; the answer comes from the
    // list.
    Text1->setReadOnly(true);
    Text1->setGeometry(10, 135, 200, 26);
    Lista = Control(new QListWidget(this), banda ? "ListBanda" : "ListModo");
    Lista->addItems(lista);
    Lista->setGeometry(240, 90, 170, 190);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("Aceptar"), this);
    Aceptar->setGeometry(10, 290, 100, 28);
    ConectaAceptar();
    ui::CentraFormulario(this);
    Lista->setFocus();
}

// ---------------------------------------------------------------- EquivTxt

EquivTxt::EquivTxt(Tolvex& principal) : QDialog(&principal), principal_(principal) {
    setObjectName(QStringLiteral("EquivTxt"));
    setWindowTitle(kTitulo + files::ownFileVersion());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(900, 600);

    auto* marcoTxt = Control(new QGroupBox(QStringLiteral("CAMPOS FICHERO TEXTO"), this), "FrameTxt");
    marcoTxt->setGeometry(8, 8, 440, 300);
    auto* cabecera = Etiqueta("Cabecera", QStringLiteral("CAMPO     Longitud    Contenido"), marcoTxt);
    cabecera->setFont(ui::LetraFija());
    cabecera->setGeometry(8, 18, 420, 18);
    ListTxt = Control(new QListWidget(marcoTxt), "ListTxt");
    ListTxt->setFont(ui::LetraFija());
    ListTxt->setGeometry(8, 38, 424, 200);
    Cambiar = ui::Boton("Cambiar", QStringLiteral("Pulse para &cambiar longitud del campo Dato01"), marcoTxt);
    Cambiar->setGeometry(8, 246, 330, 28);
    NuevaLongitud = Control(new QLineEdit(marcoTxt), "NuevaLongitud");
    NuevaLongitud->setGeometry(346, 246, 80, 28);
    // Starts disabled because its state is the reverse of the other controls: ActivaControles
    // opens it while a length is being typed and shuts it afterwards.
    NuevaLongitud->setEnabled(false);

    auto* marcoEq = Control(new QGroupBox(QStringLiteral("CAMPOS EQUIVALENTES"), this), "FrameEquivalentes");
    marcoEq->setGeometry(456, 8, 250, 300);
    Equivalencia = Control(new QListWidget(marcoEq), "Equivalencia");
    Equivalencia->setGeometry(8, 22, 234, 216);
    Equivaler = ui::Boton("Equivaler", QStringLiteral("&Equivaler"), marcoEq);
    Equivaler->setGeometry(8, 246, 110, 28);
    Anular = ui::Boton("Anular", QStringLiteral("A&nular"), marcoEq);
    Anular->setGeometry(130, 246, 110, 28);

    auto* marcoMdb = Control(new QGroupBox(QStringLiteral("CAMPOS BRIVANTE"), this), "FrameBrivante");
    marcoMdb->setGeometry(714, 8, 178, 300);
    ListMdb = Control(new QListWidget(marcoMdb), "ListMdb");
    ListMdb->setGeometry(8, 22, 162, 270);

    LibroUsado = Etiqueta("LibroUsado", QStringLiteral("Importar al Libro de: ") + principal.Sesion().ClaveLibroActual,
                          this, kAzul);
    LibroUsado->setGeometry(8, 312, 440, 20);
    IndicativoUsado = Etiqueta("IndicativoUsado",
                               QStringLiteral("Con el Indicativo: ") + principal.Sesion().IndicativoEstacionBase, this,
                               kAzul);
    IndicativoUsado->setGeometry(456, 312, 436, 20);
    Label5 = Etiqueta(
        "Label5",
        QStringLiteral(
            "     El programa separa los distintos campos detectando un espacio (o varios) en blanco entre ellos, por "
            "ello se puede dar el caso de que un dato aparezca separado en varios campos (LA RIOJA aparecería "
            "separado como 'LA' y 'RIOJA'). Es posible unir varios campos contiguos cambiando la longitud del primero "
            "de ellos, para ello se debe utilizar la plantilla de la parte inferior y contar la longitud del campo, "
            "después pulse el botón 'Cambiar la longitud del campo DATOxx' e introduzca la nueva longitud pulsando "
            "[ENTER]. El resto de los campos que siguen serían reajustados automáticamente. En el formato CABRILLO "
            "los campos, normalmente, ya viene ajustados y su equivalencia es la siguiente: DATO01 (QSO:) se ignora, "
            "DATO01 = Banda, DATO02 = Modo, DATO03 = Fecha QSO, DATO04 = Hora QSO. Los demas datos RTS, Numero "
            "Serie, Locator, si existen, tiene su clara equivalencia en Brivante. Los controles enviados o recibidos "
            "del tipo letra, matrículas, estados, etc. tiene su equivalencia en LiteralEnviado y LiteralRecibido."),
        this);
    QFont pequena = Label5->font();
    pequena.setPointSizeF(7.5);
    Label5->setFont(pequena);
    Label5->setGeometry(8, 336, 884, 110);

    QString decenas, unidades;
    // Builds a two-line ruler of 97 columns. Column 23 has a blank above a 3, and column 30 has a
    // 3 above a 0, so tens show just where they change.
    for (int c = 1; c <= 97; ++c) {
        decenas += c % 10 == 0 ? QChar(u'0' + (c / 10) % 10) : QLatin1Char(' ');
        unidades += QChar(u'0' + c % 10);
    }
    Text3 = Control(new QLineEdit(decenas, this), "Text3");
    Text2 = Control(new QLineEdit(unidades, this), "Text2");
    Text1 = Control(new QLineEdit(this), "Text1");
    int y = 450;
    // The ruler and the sample line share the fixed-width font, the left edge and the lack of a
    // frame, so that a column number stands right above its character. Changing one of these for a
    // single box would make the lengths counted on it wrong.
    for (QLineEdit* t : {Text3, Text2, Text1}) {
        t->setFont(ui::LetraFija());
        t->setReadOnly(true);
        t->setFrame(false);
        // Only shown: a disabled button hands its focus on, never to the ruler.
        t->setFocusPolicy(Qt::NoFocus);
        t->setGeometry(8, y, 884, 20);
        y += 20;
    }
    Label3 = Etiqueta("Label3", QStringLiteral("Verificando línea número:"), this, kAzul);
    Label3->setGeometry(8, 520, 200, 20);
    LineaTxt = Control(new QLineEdit(this), "LineaTxt");
    LineaTxt->setReadOnly(true);
    LineaTxt->setGeometry(210, 518, 90, 24);
    Label4 = Etiqueta("Label4", QStringLiteral("Insertando QSO"), this, kAzul);
    Label4->setGeometry(320, 520, 160, 20);
    PanelCuentas = Control(new QProgressBar(this), "PanelCuentas");
    PanelCuentas->setRange(0, 100);
    PanelCuentas->setValue(0);
    PanelCuentas->setGeometry(480, 518, 410, 24);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), this);
    Aceptar->setGeometry(8, 560, 120, 30);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar"), this);
    Cancelar->setGeometry(772, 560, 120, 30);

    // Clearing the list in MuestraCampos reports row -1, hence the first test. For a real row, the
    // caption and the length box follow the selected field, so NuevaLongitud always starts from
    // its present length.
    ui::Conecta(ListTxt, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila < 0 || size_t(fila) >= muestra_.campos.size()) return;
        const CampoTexto& c = muestra_.campos[size_t(fila)];
        Cambiar->setText(QStringLiteral("Cambiar Longitud del campo ") + c.nombre);
        NuevaLongitud->setText(QString::number(c.longitud));
    });
    ui::Conecta(Cambiar, &QPushButton::clicked, this, &EquivTxt::CambiarClick);
    ui::Conecta(NuevaLongitud, &QLineEdit::returnPressed, this, &EquivTxt::NuevaLongitudEnter);
    // setText does not emit textEdited, so replacing the text here does not call this handler
    // again.
    ui::Conecta(NuevaLongitud, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) NuevaLongitud->setText(t.toUpper());
    });
    // The main window's filter colours this box too when it gains or loses the focus; its other
    // branches name boxes of the main window and do not apply.
    NuevaLongitud->installEventFilter(&principal_);
    ui::Conecta(Equivaler, &QPushButton::clicked, this, &EquivTxt::EquivalerClick);
    ui::Conecta(Anular, &QPushButton::clicked, this, &EquivTxt::AnularClick);
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &EquivTxt::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &EquivTxt::CancelarClick);
    ui::CentraFormulario(this);
}

// The band recordset was opened on the session's logbook, so it goes before the session closes
// that database. After a cancel this runs a second time, with the recordset already released and
// Cierra called again.
EquivTxt::~EquivTxt() {
    tablaBandas_.reset();
    principal_.Sesion().Cierra();
}

void EquivTxt::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    // The flag is cleared before the work starts because the message boxes inside run their own
    // event loop, and another show event arriving meanwhile must not start the preparation twice.
    if (primera_) {
        primera_ = false;
        PrimeraActivacion();
    }
} catch (...) {
    ui::InformaDelError();
}

// Prepares everything AceptarClick needs, in an order that matters: the sample line, a fresh
// staging table, the session's databases, the band labels and last the list of logbook fields. A
// step that fails tells the user and ends the preparation, leaving the window open for cancelling.
void EquivTxt::PrimeraActivacion() {
    SesionUrdimex& s = principal_.Sesion();
    const bool cabrillo = principal_.Tipo() == TipoImportacionTexto::ImportaCabrillo;
    LectorLineasTexto lector(s.FicheroImportacion);
    if (!lector.Abierto()) {
        ui::msgBox(QStringLiteral("No se puede abrir el fichero %1:\r\n%2")
                       .arg(TextoCitado(QFileInfo(s.FicheroImportacion).fileName()), lector.ErrorApertura()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        // ActivaControles(false) disables Cancelar as well, and both closeEvent and reject refuse
        // while it is disabled. It is given back at once, or the window could not be left.
        ActivaControles(false);
        Cancelar->setEnabled(true);
        return;
    }
    muestra_ = CargaLineaMuestra(lector, cabrillo);
    // A contest named in the file replaces what the user typed in the main window. Concursos()
    // reads that box later, so the insertion gets this name.
    if (cabrillo && muestra_.hayConcurso) principal_.Concurso->setText(muestra_.concurso);
    // In a tab-separated file the tabs mark where a field ends, so there are no lengths to adjust
    // and the explanation, the button and the box are hidden.
    Label5->setVisible(!muestra_.separadoTabulador);
    Cambiar->setVisible(!muestra_.separadoTabulador);
    NuevaLongitud->setVisible(!muestra_.separadoTabulador);
    Text1->setText(TextoCitado(muestra_.lineaMuestra));
    MuestraCampos();

    try {
        // The table is rebuilt before the session's databases are opened because FilasImportacion
        // copies the field list when it is made. The connection used here is held by a temporary
        // pointer, released at the end of the statement. More than 201 logbook fields make the
        // call throw, and the message below reports it.
        CreaTablaImportaciones(*db::Database::open(files::resolve(s.BaseLibro)), kCamposTolvex);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se puede preparar la tabla Importaciones en la base de datos %1:\r\n%2")
                       .arg(s.BaseLibro, e.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        ActivaControles(false);
        Cancelar->setEnabled(true);
        return;
    }
    if (!AbreBasesAdif(s, this)) {
        ActivaControles(false);
        Cancelar->setEnabled(true);
        return;
    }
    try {
        // Kept as a member for as long as the databases stay open, and released before Cierra in
        // both the destructor and CancelarClick.
        tablaBandas_ = s.BaseLibroAbierta->openRecordset(QStringLiteral("Banda"), db::RecordsetType::Table);
        EtiquetasBanda etiquetas = EtiquetasBanda::Lee(*tablaBandas_);
        // A function that returns a function: the outer one fixes whether a band or a mode is
        // asked, and the inner one is the callback that shows the dialog and returns the choice.
        // The callback keeps a pointer to this window, so the normaliser holding it must not
        // outlive the window; being a member, it does not.
        const auto pregunta = [this](PreguntaTxt::Clase clase) {
            return [this, clase](const QString& texto, const QStringList& lista) {
                PreguntaTxt p(clase, texto, lista, this);
                p.exec();
                return p.Elegida();
            };
        };
        normalizador_ = std::make_unique<NormalizadorTexto>(std::move(etiquetas), pregunta(PreguntaTxt::Clase::Banda),
                                                            pregunta(PreguntaTxt::Clase::Modo));
    } catch (const db::DbError& e) {
        // The databases are open by now and are closed before the message starts waiting for the
        // user.
        s.Cierra();
        ui::msgBox(QStringLiteral("No se puede leer la tabla Banda de %1:\r\n%2").arg(s.BaseLibro, e.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        ActivaControles(false);
        Cancelar->setEnabled(true);
        return;
    }
    // Listed by name in the table's own order; the item text becomes the right-hand side of each
    // pair, so it must stay the exact field name.
    for (const db::FieldDef& f : s.TablaLibro->fields()) ListMdb->addItem(f.name);
    ListTxt->setFocus();
}

void EquivTxt::MuestraCampos() {
    ListTxt->clear();
    // The list's columns at the screen's width, as the design lays them out.
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    // k is 1 when the screen is 9600 twips wide, and also when no screen is known. With k at 1 the
    // length starts at position 8 and the content at 17; with k at 2 they start at 17 and 35.
    const double k = (pantalla ? pantalla->geometry().width() * kTwipsPorPixel : 9600) / 9600.0;
    const auto C = [k](int x) { return int(std::lround(x * k)); };
    for (const CampoTexto& c : muestra_.campos) {
        QString linea(C(110), QLatin1Char(' '));
        // Each piece is padded or cut to exactly the number of characters it replaces, so the
        // pieces after it do not shift: a long name loses its tail instead of pushing the length
        // to the right.
        linea.replace(0, 8, c.nombre.leftJustified(8, QLatin1Char(' '), true));
        linea.replace(C(9) - 1, 9, QString::number(c.longitud).leftJustified(9, QLatin1Char(' '), true));
        linea.replace(C(18) - 1, 48, TextoCitado(c.contenido).leftJustified(48, QLatin1Char(' '), true));
        ListTxt->addItem(linea.trimmed());
    }
    // Selecting the first row also fires currentRowChanged, which brings the button caption and
    // the length box up to date with the new fields.
    if (ListTxt->count() > 0) ListTxt->setCurrentRow(0);
}

// Switches between two states: choosing and pairing fields, or typing a length. Callers that want
// everything disabled have to disable NuevaLongitud afterwards.
void EquivTxt::ActivaControles(bool activo) {
    for (QWidget* w : std::initializer_list<QWidget*>{Aceptar, Cancelar, Equivaler, Anular, Cambiar, Equivalencia,
                                                      ListTxt, ListMdb})
        w->setEnabled(activo);
    NuevaLongitud->setEnabled(!activo);
}

// Cancelar is disabled as well, so from here the window cannot be closed until a valid length has
// been entered with the return key.
void EquivTxt::CambiarClick() {
    ActivaControles(false);
    NuevaLongitud->setFocus();
}

void EquivTxt::NuevaLongitudEnter() {
    QString copia = NuevaLongitud->text();
    const QString titulo = QStringLiteral("ERROR de dato númerico");
    // Each refusal returns with the length box still open and the other controls still disabled,
    // so the user stays in the box until the value is accepted.
    if (!VerificaNumeroImportado(copia)) {
        ui::msgBox(QStringLiteral("Tiene que introducir un valor númerico"), ui::Buttons::Ok, ui::Icon::Critical,
                   titulo, this);
        NuevaLongitud->setFocus();
        return;
    }
    const QString texto = NuevaLongitud->text().trimmed();
    // A decimal comma is taken as a point, so 12,5 gives 12.5, and an empty text gives 0.
    const double valor = texto.isEmpty() ? 0.0 : QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // A lone minus sign converts to 0 and would pass the sign test, so it is compared by itself.
    if (texto == QLatin1String("-") || valor < 0) {
        ui::msgBox(QStringLiteral("Tiene que introducir un valor númerico positivo"), ui::Buttons::Ok,
                   ui::Icon::Critical, titulo, this);
        NuevaLongitud->setFocus();
        return;
    }
    const int fila = ListTxt->currentRow();
    // Typing the same length again changes nothing and keeps the pairs already made.
    if (fila >= 0 && size_t(fila) < muestra_.campos.size() &&
        texto != QString::number(muestra_.campos[size_t(fila)].longitud)) {
        // A new length moves the limits of the fields that follow, so a pair made earlier could
        // now name different content. All pairs are dropped and have to be made again. The
        // adjustment takes a field number counted from 1, hence row 0 is passed as 1.
        Equivalencia->clear();
        muestra_.campos = ReajustaCampos(muestra_.lineaMuestra, muestra_.campos, fila + 1, valor);
        MuestraCampos();
    }
    ActivaControles(true);
    ListTxt->setFocus();
}

// Keeps both sides unique: a text field feeds one logbook field, and a logbook field is fed by one
// text field. With Dato02=Banda in the list, Dato02 with Modo clashes on the left and Dato05 with
// Banda on the right. The name that clashes becomes the title of the message.
bool EquivTxt::ExisteEquivalencia(const QString& texto, const QString& campo) {
    for (int i = 0; i < Equivalencia->count(); ++i) {
        const QString linea = Equivalencia->item(i)->text();
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        const QString origen = linea.left(igual), destino = linea.mid(igual + 1);
        const QString* choca = origen == texto ? &texto : destino == campo ? &campo : nullptr;
        if (choca) {
            ui::beep();
            ui::msgBox(QStringLiteral("Ya existe Equivalencia para este Campo"), ui::Buttons::Ok, ui::Icon::Critical,
                       *choca, this);
            return true;
        }
    }
    return false;
}

void EquivTxt::EquivalerClick() {
    const QListWidgetItem* txt = ListTxt->currentItem();
    const QListWidgetItem* mdb = ListMdb->currentItem();
    const int fila = ListTxt->currentRow();
    // A current item is not enough, since clearing the selection after a pair leaves the current
    // item in place. Testing isSelected makes a second press without a new choice beep instead of
    // trying the same pair again.
    if (!txt || !mdb || !txt->isSelected() || !mdb->isSelected() || fila < 0 ||
        size_t(fila) >= muestra_.campos.size()) {
        ui::beep();
        return;
    }
    const QString nombre = muestra_.campos[size_t(fila)].nombre;
    if (ExisteEquivalencia(nombre, mdb->text())) return;
    // The list itself is the store of the pairs. ExisteEquivalencia, AceptarClick and Lee all take
    // this text apart at the equals sign, so its form cannot change in one place alone.
    Equivalencia->addItem(nombre + QLatin1Char('=') + mdb->text());
    ListTxt->clearSelection();
    ListMdb->clearSelection();
}

void EquivTxt::AnularClick() {
    QListWidgetItem* e = Equivalencia->currentItem();
    if (!e || !e->isSelected()) {
        ui::beep();
        return;
    }
    // takeItem hands the item over to the caller, which has to delete it.
    delete Equivalencia->takeItem(Equivalencia->row(e));
    // Removing an item can make a neighbour current; dropping selection and current row keeps a
    // second press from removing a pair nobody chose.
    Equivalencia->clearSelection();
    Equivalencia->setCurrentRow(-1);
}

void EquivTxt::AceptarClick() {
    // With no pairs at all the button does nothing, without a message.
    if (Equivalencia->count() == 0) return;
    bool conIndicativo = false;
    // The equals sign is part of the comparison so that the whole field name has to match: a
    // logbook field whose name merely ends in Indicativo does not count.
    for (int i = 0; i < Equivalencia->count(); ++i)
        if (Equivalencia->item(i)->text().endsWith(QLatin1String("=Indicativo"))) conIndicativo = true;
    if (!conIndicativo) {
        ui::msgBox(QStringLiteral("Falta la equivalencia del campo Indicativo: sin ella no se puede importar ni "
                                  "acreditar ningún QSO"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    ActivaControles(false);
    // ActivaControles(false) has just opened the length box, which must stay shut while the file
    // is read.
    NuevaLongitud->setEnabled(false);
    // Reading lets window events through, so this flag makes closeEvent and reject refuse until
    // Lee has returned.
    leyendo_ = true;
    cuentas_ = {};
    const bool hecho = Lee();
    leyendo_ = false;
    const bool qsl = principal_.Tipo() == TipoImportacionTexto::ImportaViaQsl;
    // Cancelar is the one control that comes back. Lee gives up the staging rows of the session
    // before inserting, so another run from this window is not offered.
    Cancelar->setEnabled(true);
    Cancelar->setFocus();
    // Where Lee has already shown the particular cause, this general message follows it.
    if (!hecho) {
        ui::msgBox((qsl ? QStringLiteral("El proceso de acreditación de QSL por OTRAS VÍAS NO ha finalizado "
                                         "correctamente,")
                        : QStringLiteral("El proceso de importación NO ha finalizado correctamente,")) +
                       QStringLiteral(" posiblemente por problemas en el fichero de Texto, y NO") +
                       (qsl ? QStringLiteral(" se ha acreditado ningún QSO. Deberá revisar ese")
                            : QStringLiteral(" se ha importado ningún QSO. Deberá revisar ese")) +
                       QStringLiteral(" fichero y ajustarlo a los requerimientos de Brivante."),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error en el proceso de importación"), this);
        return;
    }
    QString texto;
    if (qsl) {
        texto = QStringLiteral("La acreditación de la QSL por OTRAS VÍAS se ha efectuado correctamente.") +
                QStringLiteral(" La acreditación solo se ha efectuado en los contactos coincidentes.");
    } else {
        texto = QStringLiteral(".- El proceso de importación ha finalizado correctamente.") +
                QStringLiteral(" Deberá de ejecutar la utilidad 'RENUMERAR QSOS' ") +
                QStringLiteral(" para ordenarlos cronológicamente y asignarles número") + QStringLiteral(" de QSO.") +
                QLatin1Char('\n');
        // The reminder about setting up the contest is added for the plain text contest list, not
        // for Cabrillo.
        if (principal_.Tipo() == TipoImportacionTexto::ImportaConcursoTxt)
            texto += QStringLiteral(".- Se ha importado una lista de concurso. Deberá configurar ") +
                     QStringLiteral("un concurso con el mismo nombre e edición ") + QLatin1Char('\n');
        // The lines left out are named, never dropped without a word.
        if (const QString omitidos = TextoOmitidos(cuentas_, QLatin1Char('\n')); !omitidos.isEmpty())
            texto += omitidos + QLatin1Char('\n');
    }
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral(".- Fin de importación"), this);
}

// Reads the whole file into the staging table in one transaction, then releases what the next step
// must write itself and starts that step. False means that the import did not finish; the causes
// found here while opening, storing or reading are shown before returning.
bool EquivTxt::Lee() {
    SesionUrdimex& s = principal_.Sesion();
    // These are missing when the preparation stopped early; the refusal is silent because that
    // failure was reported then.
    if (!s.BaseLibroAbierta || !s.TablaImportaciones || !normalizador_) return false;
    ParesTexto equivalencias;
    for (int i = 0; i < Equivalencia->count(); ++i) {
        const QString linea = Equivalencia->item(i)->text();
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        equivalencias.append({linea.left(igual), linea.mid(igual + 1)});
    }
    // Opened anew so that reading starts at the first line: the reader that took the sample was
    // local to PrimeraActivacion.
    LectorLineasTexto lector(s.FicheroImportacion);
    if (!lector.Abierto()) {
        ui::msgBox(QStringLiteral("No se puede abrir el fichero %1:\r\n%2")
                       .arg(TextoCitado(QFileInfo(s.FicheroImportacion).fileName()), lector.ErrorApertura()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
    ResultadoLecturaTexto r;
    try {
        // Runs before the transaction begins, so a rollback further down does not bring these rows
        // back.
        if (s.BaseLibroAbierta->hasTable(QStringLiteral("Listados")))
            s.BaseLibroAbierta->execute(QStringLiteral("Delete From Listados"));
        // Emptying and filling the staging table belong together: a database error undoes both,
        // and the rows are committed in one go instead of one by one.
        s.BaseLibroAbierta->beginTrans();
        s.TablaImportaciones->Vacia();
        LineaTxt->setText(QStringLiteral("0"));
        LecturaTexto lectura(*s.TablaImportaciones, *normalizador_, muestra_, equivalencias, principal_.Tipo(),
                             s.IndicativoEstacionBase);
        QElapsedTimer reloj;
        QString ultima;
        // Called by the reader with each line number and text it reports. It refers to locals of
        // this block, which is sound because lectura lives in the same block.
        lectura.avance = [&](qint64 numero, const QString& linea) {
            // Noted before the time test, so the last line reported is known even when its refresh
            // is skipped.
            ultima = linea;
            // Refreshes at most once every 40 ms. The clock is not valid until first started, so
            // the first line is always shown; with lines at 0, 10 and 45 ms, the first and third
            // are drawn.
            if (reloj.isValid() && reloj.elapsed() < 40) return;
            reloj.start();
            LineaTxt->setText(QString::number(numero));
            Text1->setText(TextoCitado(linea));
            // Lets the window repaint during a long read. Input gets through as well, which is why
            // the controls are disabled and leyendo_ is set before Lee.
            QCoreApplication::processEvents();
        };
        r = lectura.Lee(lector);
        // The counter and the line it names, which the refresh may have skipped.
        LineaTxt->setText(QString::number(r.linea));
        if (!ultima.isEmpty()) Text1->setText(TextoCitado(ultima));
        s.BaseLibroAbierta->commitTrans();
    } catch (const db::DbError& e) {
        // The error may come from emptying Listados or from beginTrans itself, when there is no
        // transaction to undo.
        if (s.BaseLibroAbierta->inTransaction()) s.BaseLibroAbierta->rollback();
        ui::msgBox(QStringLiteral("No se han podido guardar las líneas leídas en la tabla Importaciones de %1:\r\n%2")
                       .arg(s.BaseLibro, e.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
    // A file the reader rejects has had its rows committed to the staging table above; returning
    // here keeps them from going on to the logbook.
    if (!r.correcto) {
        ui::msgBox(TextoCitado(r.mensaje), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return false;
    }
    // The staging rows and the station directory are written by the next
    // step through statements of its own.
    s.TablaImportaciones.reset();
    if (s.TablaEstaciones) s.TablaEstaciones->close();
    s.TablaEstaciones.reset();
    // The next step works on the connections the session already has open, so the session must not
    // be closed until it returns.
    BasesInsercion bases;
    bases.libro = s.BaseLibroAbierta;
    bases.estaciones = s.BaseEstacionesAbierta;
    bases.paises = s.BasePaisesAbierta;
    bases.indicativoBase = s.IndicativoEstacionBase;
    // The QSL route marks contacts already in the logbook and does not fill cuentas_; the closing
    // message of that route does not use the counts either.
    if (principal_.Tipo() == TipoImportacionTexto::ImportaViaQsl) {
        Label4->setText(QStringLiteral("Actualizando"));
        return AcreditaQslOtrasVias(bases, this);
    }
    Label4->setText(QStringLiteral("Insertando"));
    // The contest data are read from the main window at this moment, so a name that
    // PrimeraActivacion took from the file is included.
    return InsertaQsosImportados(bases, principal_.Concursos(), this, &cuentas_);
}

// Releases the recordset, closes the session and then ends the dialog. The button, the Escape key
// and the window's close request all come through here.
void EquivTxt::CancelarClick() {
    tablaBandas_.reset();
    principal_.Sesion().Cierra();
    done(QDialog::Rejected);
}

// QDialog calls this for its own ways of dismissing the window. It does nothing while reading or
// while Cancelar is disabled, so the databases are not closed under a running import.
void EquivTxt::reject() try {
    if (Cancelar->isEnabled() && !leyendo_) CancelarClick();
} catch (...) {
    ui::InformaDelError();
}

// A refused close is ignored and the window stays. An allowed one follows the same path as the
// button, and if that throws the event is ignored too, so no exception leaves the event handler.
void EquivTxt::closeEvent(QCloseEvent* evento) try {
    if (leyendo_ || !Cancelar->isEnabled()) {
        evento->ignore();
        return;
    }
    CancelarClick();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

void EquivTxt::keyPressEvent(QKeyEvent* evento) try {
    if (ui::SinModificadores(evento)) {
        // Gives the button the focus before clicking it, so a box being edited sees its focus
        // leave just as with the mouse. A disabled button is left alone and reported as false.
        const auto pulsa = [evento](QPushButton* b) {
            if (!b->isEnabled()) return false;
            b->setFocus();
            b->click();
            evento->accept();
            return true;
        };
        switch (evento->key()) {
            case Qt::Key_F1:
                // Whatever pulsa returns, the key ends here. For Escape this matters most: passed
                // on to QDialog it would call reject, so with Cancelar disabled nothing happens at
                // all.
                if (pulsa(Equivaler) || true) return;
                break;
            case Qt::Key_F4:
                if (pulsa(Anular) || true) return;
                break;
            case Qt::Key_F12:
                if (pulsa(Aceptar) || true) return;
                break;
            case Qt::Key_Escape:
                if (pulsa(Cancelar) || true) return;
                break;
            default:
                break;
        }
    }
    QDialog::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

// ---------------------------------------------------------------- Tolvex

Tolvex::Tolvex(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Tolvex"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The measures are given in twips and divided down to pixels.
    setFixedSize(8484 / kTwipsPorPixel, 7440 / kTwipsPorPixel);
    setWindowTitle(kTitulo);

    PanelSeleccion = Control(new QGroupBox(this), "PanelSeleccion");
    Coloca(PanelSeleccion, 45, 45, 8394, 7350);
    PanelDbf = Control(new QGroupBox(QStringLiteral("SELECCIONE EL FICHERO DE TEXTO"), PanelSeleccion), "PanelDbf");
    Coloca(PanelDbf, 120, 120, 4600, 2800);
    TextDbase = Control(new QLineEdit(QStringLiteral("*.Txt"), PanelDbf), "TextDbase");
    // Shows the file pattern in force; EligeTipo changes it, not the user.
    TextDbase->setReadOnly(true);
    TextDbase->setFocusPolicy(Qt::NoFocus);
    TextDbase->setFont(Arial(9, true));
    Coloca(TextDbase, 120, 330, 2000, 315);
    File1 = Control(new ui::FileList(PanelDbf), "File1");
    File1->setPattern(QStringLiteral("*.Txt"));
    File1->setFont(Arial(9, true));
    Coloca(File1, 120, 690, 2000, 1980);
    Dir1 = Control(new ui::FolderList(PanelDbf), "Dir1");
    Coloca(Dir1, 2220, 330, 2260, 1900);
    Drive1 = Control(new ui::DriveList(PanelDbf), "Drive1");
    Coloca(Drive1, 2220, 2320, 2260, 345);
    ui::linkFileLists(Drive1, Dir1, File1);

    SSFrame1 = Control(new QGroupBox(QStringLiteral("SELECCIONE EL TIPO DE LISTA"), PanelSeleccion), "SSFrame1");
    Coloca(SSFrame1, 4800, 120, 3480, 1700);
    SSOption1 = Control(new QRadioButton(QStringLiteral("Lista de Libro de Ridedir"), SSFrame1), "SSOption1");
    SSOption2 = Control(new QRadioButton(QStringLiteral("Lista de Concurso en formato TXT"), SSFrame1), "SSOption2");
    SSOption3 = Control(new QRadioButton(QStringLiteral("Lista concurso en CABRILLO"), SSFrame1), "SSOption3");
    SSOption4 = Control(new QRadioButton(QStringLiteral("Actualizar VÍA QSL acreditada en fichero TXT"), SSFrame1),
                        "SSOption4");
    int y = 330;
    // The four buttons stand 330 apart, with tops at 330, 660, 990 and 1320. Sharing SSFrame1 as
    // parent makes them exclude one another.
    for (QRadioButton* o : {SSOption1, SSOption2, SSOption3, SSOption4}) {
        Coloca(o, 120, y, 3300, 300);
        y += 330;
    }
    // setChecked does not emit clicked, so EligeTipo is not run here: the boxes stay hidden and
    // the first pattern stays until the user picks a kind.
    SSOption1->setChecked(true);

    // Makes a contest box, hidden until EligeTipo shows it. Every box made here reports its focus
    // to eventFilter and turns what is typed into capitals.
    const auto caja = [this](const char* nombre, int largo) {
        auto* c = Control(new QLineEdit(PanelSeleccion), nombre);
        c->setFont(Arial(9, true));
        c->setMaxLength(largo);
        c->setVisible(false);
        c->installEventFilter(this);
        ui::Conecta(c, &QLineEdit::textEdited, c, [c](const QString& t) {
            if (t == t.toUpper()) return;
            // setText sends the cursor to the end, so its place is put back: typing x between A
            // and B gives AXB with the cursor still after the X.
            const int cursor = c->cursorPosition();
            c->setText(t.toUpper());
            c->setCursorPosition(cursor);
        });
        return c;
    };
    const auto rotulo = [this](const char* nombre, const QString& texto) {
        auto* l = Etiqueta(nombre, texto, PanelSeleccion, kAzul);
        l->setFont(Arial(9, false));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setVisible(false);
        return l;
    };
    LConcurso = rotulo("LConcurso", QStringLiteral("Concurso"));
    Coloca(LConcurso, 4800, 1900, 2200, 270);
    LEdicion = rotulo("LEdicion", QStringLiteral("Edición"));
    Coloca(LEdicion, 7050, 1900, 600, 270);
    LModo = rotulo("LModo", QStringLiteral("Modo"));
    Coloca(LModo, 7700, 1900, 580, 270);
    Concurso = caja("Concurso", 32);
    Coloca(Concurso, 4800, 2180, 2200, 315);
    Edicion = caja("Edicion", 4);
    Coloca(Edicion, 7050, 2180, 600, 315);
    Modo = caja("Modo", 4);
    Coloca(Modo, 7700, 2180, 580, 315);
    LModoConcurso = Etiqueta("LModoConcurso", kNotaConcurso, PanelSeleccion);
    LModoConcurso->setFont(Arial(8.4, true));
    LModoConcurso->setVisible(false);
    Coloca(LModoConcurso, 4800, 2520, 3480, 600);
    // Occupies the same rectangle as LModoConcurso. EligeTipo never shows both at once, and any
    // new kind has to keep to that.
    LModoCabrillo = Etiqueta("LModoCabrillo",
                             QStringLiteral("El nombre del concurso será utilizado si en el fichero CABRILLO no "
                                            "consta el concurso"),
                             PanelSeleccion);
    LModoCabrillo->setFont(Arial(8.4, true));
    LModoCabrillo->setVisible(false);
    Coloca(LModoCabrillo, 4800, 2520, 3480, 600);

    Label1 = Etiqueta("Label1", QStringLiteral("¡ ATENCION !"), PanelSeleccion, kRojo);
    Label1->setAlignment(Qt::AlignCenter);
    Coloca(Label1, 120, 3050, 8160, 270);
    Label2 = Etiqueta("Label2",
                      QStringLiteral("     Estas Utilidades son potencialmente peligrosas para la estabilidad de la "
                                     "Base de Datos. Antes de ejecutarlas obtenga una copia de seguridad de los "
                                     "ficheros con extensión *.MDB en otro directorio. "),
                      PanelSeleccion, kRojo);
    Label2->setFont(Arial(9, true));
    Label2->setFrameShape(QFrame::Box);
    Coloca(Label2, 120, 3330, 8160, 750);
    Label3 = Etiqueta(
        "Label3",
        QStringLiteral(
            "     El fichero de texto debe ser preparado previamente, eliminando cabeceras, titulos de columnas, número "
            "de página, etc, dejando solo las líneas de QSO, una LÍNEA POR CADA QSO. Se pueden dejar líneas en blanco "
            "y es conveniente que el primer QSO tenga todos sus datos completos. Esto no es necesario si se trata de "
            "un fichero en formato CABRILLO ya que el programa detectará automáticamente las líneas de QSO."),
        PanelSeleccion, kAzul);
    Label3->setFont(Arial(9, true));
    Label3->setFrameShape(QFrame::Box);
    Coloca(Label3, 120, 4150, 8160, 1500);
    Label4 = Etiqueta("Label4", QStringLiteral("Importar ficheros de texto - Versión 3.1"), PanelSeleccion);
    Label4->setFont(Arial(9, false));
    Label4->setAlignment(Qt::AlignCenter);
    Coloca(Label4, 120, 5750, 8160, 270);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), PanelSeleccion);
    Coloca(Aceptar, 600, 6300, 1500, 450);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("&Cancelar"), PanelSeleccion);
    Coloca(Cancelar, 6300, 6300, 1500, 450);
    // Both buttons stay hidden until Load has found the current logbook.
    Aceptar->setVisible(false);
    Cancelar->setVisible(false);

    ui::Conecta(SSOption1, &QRadioButton::clicked, this, [this] { EligeTipo(TipoImportacionTexto::ImportaLibro); });
    ui::Conecta(SSOption2, &QRadioButton::clicked, this, [this] { EligeTipo(TipoImportacionTexto::ImportaConcursoTxt); });
    ui::Conecta(SSOption3, &QRadioButton::clicked, this, [this] { EligeTipo(TipoImportacionTexto::ImportaCabrillo); });
    ui::Conecta(SSOption4, &QRadioButton::clicked, this, [this] { EligeTipo(TipoImportacionTexto::ImportaViaQsl); });
    // The signal also comes when the selection is emptied, for instance by a change of folder, so
    // the name is tested before the header is read.
    ui::Conecta(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (tipo_ == TipoImportacionTexto::ImportaCabrillo && !File1->fileName().isEmpty()) LeeCabeceraCabrillo();
    });
    // The return key goes round the boxes: Concurso, Edicion, Modo and back. For Cabrillo it skips
    // Modo, which is hidden for that kind.
    ui::Conecta(Concurso, &QLineEdit::returnPressed, this, [this] { Edicion->setFocus(); });
    ui::Conecta(Edicion, &QLineEdit::returnPressed, this, [this] {
        (tipo_ == TipoImportacionTexto::ImportaCabrillo ? Concurso : Modo)->setFocus();
    });
    ui::Conecta(Modo, &QLineEdit::returnPressed, this, [this] { Concurso->setFocus(); });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &Tolvex::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { close(); });
    // Designed for a smaller letter: wide enough for every caption.
    ui::EnsanchaParaLosRotulos(this);
}

Tolvex::~Tolvex() = default;

// Finishes the window once it exists. Without a current logbook it returns false and the buttons
// stay hidden, so nothing can be started.
bool Tolvex::Load() {
    setWindowTitle(kTitulo + files::ownFileVersion());
    ui::CentraFormulario(this);
    if (!LeeLibroActual(sesion_, this)) return false;
    Drive1->setCurrentFolder(files::programFolder());
    Aceptar->setVisible(true);
    Cancelar->setVisible(true);
    File1->setFocus();
    return true;
}

void Tolvex::EligeTipo(TipoImportacionTexto tipo) {
    tipo_ = tipo;
    const bool concursoTxt = tipo == TipoImportacionTexto::ImportaConcursoTxt;
    const bool cabrillo = tipo == TipoImportacionTexto::ImportaCabrillo;
    const bool qsl = tipo == TipoImportacionTexto::ImportaViaQsl;
    for (QWidget* w : std::initializer_list<QWidget*>{LConcurso, Concurso, LEdicion, Edicion})
        w->setVisible(concursoTxt || cabrillo);
    LModo->setVisible(concursoTxt);
    Modo->setVisible(concursoTxt);
    LModoCabrillo->setVisible(cabrillo);
    // One label serves two kinds with a different text for each, so its text is set below whenever
    // it is shown.
    LModoConcurso->setVisible(concursoTxt || qsl);
    if (concursoTxt) LModoConcurso->setText(kNotaConcurso);
    if (qsl) LModoConcurso->setText(kNotaQsl);
    if (concursoTxt || cabrillo) Concurso->setFocus();
    const QString patron = cabrillo ? QStringLiteral("*.LOG") : concursoTxt ? QStringLiteral("*.TXT") : QStringLiteral("*TXT");
    File1->setPattern(patron);
    TextDbase->setText(patron);
}

// Hiding a box does not empty it, so the texts may have been typed for another kind of list. The
// receiver has to look at tipo before using them.
DatosConcurso Tolvex::Concursos() const {
    DatosConcurso d;
    d.tipo = tipo_;
    d.concurso = Concurso->text();
    d.edicion = Edicion->text();
    d.modo = Modo->text();
    return d;
}

void Tolvex::LeeCabeceraCabrillo() {
    LectorLineasTexto lector(QDir(Dir1->path()).filePath(File1->fileName()));
    if (!lector.Abierto()) {
        ui::msgBox(QStringLiteral("No se puede abrir el fichero %1:\r\n%2")
                       .arg(TextoCitado(File1->fileName()), lector.ErrorApertura()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    // Qualified because this method has the same name as the free function and would hide it.
    const CabeceraCabrillo c = importadores::LeeCabeceraCabrillo(lector);
    // Replaces what was typed in both boxes, cut to what they hold: an edition of 2023-24 enters
    // as 2023 in a box of 4.
    Concurso->setText(c.concurso.left(Concurso->maxLength()));
    Edicion->setText(c.edicion.left(Edicion->maxLength()));
}

// Stops at the first fault, shows it and puts the focus on the box concerned. Concurso and Edicion
// are checked; Modo is not, so it may be left empty.
bool Tolvex::VerificaConcursoEdicion() {
    const QString titulo = QStringLiteral("Error en concurso");
    const auto falla = [&](const QString& texto, QLineEdit* caja) {
        ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo, this);
        caja->setFocus();
        return false;
    };
    if (Concurso->text().isEmpty()) return falla(QStringLiteral("Falta el nombre del Concurso"), Concurso);
    const QString edicion = Edicion->text();
    if (edicion.isEmpty()) return falla(QStringLiteral("Falta el año de Edicion del concurso"), Edicion);
    QString copia = edicion;
    // The lone minus sign is named for the same reason as in NuevaLongitudEnter: converted to a
    // number it is 0, and the sign test below would let it through.
    if (edicion == QLatin1String("-") || !VerificaNumeroImportado(copia))
        return falla(QStringLiteral("El año de Edicion debe ser númerico"), Edicion);
    if (QString(edicion).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() < 0)
        return falla(QStringLiteral("El año de Edicion debe ser númerico y positivo"), Edicion);
    return true;
}

void Tolvex::AceptarClick() {
    const QString nombre = File1->fileName();
    const bool concursos = tipo_ == TipoImportacionTexto::ImportaConcursoTxt ||
                           tipo_ == TipoImportacionTexto::ImportaCabrillo;
    // Without a file the two contest kinds get a message after the beep; the other two get the
    // beep alone.
    if (nombre.isEmpty()) {
        ui::beep();
        if (tipo_ == TipoImportacionTexto::ImportaConcursoTxt)
            ui::msgBox(QStringLiteral("No se ha seleccionado el fichero de TEXTO"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("ERROR SELECCION FICHERO"), this);
        else if (tipo_ == TipoImportacionTexto::ImportaCabrillo)
            ui::msgBox(QStringLiteral("No se ha seleccionado el fichero de CABRILLO"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("ERROR SELECCION FICHERO"), this);
        return;
    }
    if (concursos && !VerificaConcursoEdicion()) return;
    for (QWidget* w : std::initializer_list<QWidget*>{SSOption1, SSOption2, SSOption3, SSOption4, Aceptar, Cancelar})
        w->setEnabled(false);
    // Set before the window is made because EquivTxt opens this path as soon as it is shown and
    // again when the reading starts.
    sesion_.FicheroImportacion = QDir(Dir1->path()).filePath(nombre);
    {
        // The inner block destroys the window right after it ends, and its destructor closes the
        // session, before Salir is offered.
        EquivTxt ventana(*this);
        ventana.exec();
    }
    // The options and Aceptar stay disabled, so each start of the program handles one file and
    // leaving is all that remains.
    Cancelar->setText(QStringLiteral("&Salir"));
    Cancelar->setEnabled(true);
    Cancelar->setFocus();
}

// Colours the box that has the focus and tidies the contest boxes. It observes without consuming:
// the event goes on to the base class, and is held back just when something throws.
bool Tolvex::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja && evento->type() == QEvent::FocusIn) {
        Fondo(caja, kCian);
        // Concurso is trimmed on entry, Edicion and Modo on leaving. Pressing Aceptar takes the
        // focus away, so the edition has been through this before it is checked.
        if (caja == Concurso) Concurso->setText(RecortaBlancos(Concurso->text()));
    } else if (caja && evento->type() == QEvent::FocusOut) {
        Fondo(caja, Qt::white);
        if (caja == Edicion || caja == Modo) caja->setText(RecortaBlancos(caja->text()));
    }
    return QWidget::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

void Tolvex::keyPressEvent(QKeyEvent* evento) try {
    // Keys that the shared helper does not handle go on to QWidget.
    if (!TeclaAceptarCancelar(evento, Aceptar, Cancelar)) QWidget::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

int EjecutaTolvex(QApplication& aplicacion) {
    return EjecutaVentanaOrigen<Tolvex>(aplicacion);
}

}  // namespace bv::importadores
