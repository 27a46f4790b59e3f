/*
 * Registers a country or prefix the program does not know, with data typed by the operator.
 * VerificaPaisNuevo leads: if the callsign's country is not already found, PreguntaPaisNuevo shows
 * the dialog until it is cancelled or its prefix matches the start of the callsign. The dialog
 * checks the fields against the countries database but writes nothing. DaDeAltaPais then inserts
 * the rows inside the transaction of VerificaPaisNuevo, which searches for the callsign again to
 * give its answer.
 */
#include "countries/FAltaPais.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "comun/Valores.h"
#include "comun/avisos/Avisos.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::paises {

namespace {

const QColor kAmarillo(255, 255, 0);
const QColor kBlanco(255, 255, 255);

void PintaFondo(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

// The size the database declares for the field; 255 when the field is not in the table or declares
// no size.
int TamanoCampo(const db::TableDef& def, const char* campo) {
    const db::FieldDef* f = def.field(QLatin1String(campo));
    return f && f->size > 0 ? f->size : 255;
}

}  // namespace

// Builds the form only; the length limits and the empty boxes come with showEvent. The database is
// held by reference and must outlive the dialog.
FAltaPais::FAltaPais(db::Database& base, const QString& indicativo, QWidget* parent)
    : QDialog(parent), base_(base) {
    setObjectName(QStringLiteral("FAltaPais"));
    setWindowTitle(QString());

    auto* raiz = new QVBoxLayout(this);
    Frame3D1 = new QGroupBox(QStringLiteral("INFORMACION"), this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    auto* info = new QVBoxLayout(Frame3D1);
    auto etiqueta = [&](const char* nombre, const QString& texto) {
        auto* l = new QLabel(texto, Frame3D1);
        l->setObjectName(QLatin1String(nombre));
        l->setWordWrap(true);
        info->addWidget(l);
        return l;
    };
    Label1 = etiqueta("Label1",
                      QStringLiteral("     No se se ha podido determinar con exactitud el PAIS DXCC  al que "
                                     "pertenece la Estación."));
    Label2 = etiqueta("Label2",
                      QStringLiteral("     Si quiere dar de alta un NUEVO PAIS rellene el formulario y pulse "
                                     "ACEPTAR cuando finalize."));
    Label3 = etiqueta("Label3",
                      QStringLiteral("     Pulse CANCELAR si NO QUIERE añadir un nuevo pais. En este caso se "
                                     "registrará la Estación y el QSO sin ser asignados a ningún Pais."));
    raiz->addWidget(Frame3D1);

    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("ESTACIÓN"), this));
    Estacion = new QLineEdit(indicativo, this);
    Estacion->setObjectName(QStringLiteral("Estacion"));
    Estacion->setReadOnly(true);
    Estacion->setFocusPolicy(Qt::NoFocus);
    fila->addWidget(Estacion);
    raiz->addLayout(fila);

    Frame3D2 = new QGroupBox(QStringLiteral("DATOS DEL NUEVO PAIS"), this);
    Frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    auto* rejilla = new QGridLayout(Frame3D2);
    int n = 0;
    // Adds a box with its caption, two pairs to a row. For Itu n is 5, so it goes to row 2,
    // caption in column 2 and box in column 3. The order of the calls below is therefore the
    // layout.
    auto caja = [&](const char* nombre, const char* rotulo) {
        auto* c = new QLineEdit(Frame3D2);
        c->setObjectName(QLatin1String(nombre));
        c->setFocusPolicy(Qt::ClickFocus);  // no control is reached with Tab
        // Sends the box's events through eventFilter, which does the colouring, the trimming, the
        // step with Enter and the upper case.
        c->installEventFilter(this);
        rejilla->addWidget(new QLabel(QString::fromUtf8(rotulo), Frame3D2), n / 2, (n % 2) * 2);
        rejilla->addWidget(c, n / 2, (n % 2) * 2 + 1);
        ++n;
        return c;
    };
    Prefijo = caja("Prefijo", "PREFIJO");
    Pais = caja("Pais", "NOM. PAIS");
    Dxcc = caja("Dxcc", "DXCC");
    Continente = caja("Continente", "CONTINENTE");
    Waz = caja("Waz", "CQ (WAZ)");
    Itu = caja("Itu", "ITU");
    Latitud = caja("Latitud", "LATITUD");
    Longitud = caja("Longitud", "LONGITUD");
    raiz->addWidget(Frame3D2);

    Frame3D3 = new QGroupBox(QStringLiteral("OPERACION"), this);
    Frame3D3->setObjectName(QStringLiteral("Frame3D3"));
    auto* botones = new QHBoxLayout(Frame3D3);
    Aceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame3D3);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), Frame3D3);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton* b : {Aceptar, Cancelar}) {
        // A QDialog makes its buttons auto-default, and Enter would then press one. Here Enter
        // only moves between boxes.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        botones->addWidget(b);
    }
    raiz->addWidget(Frame3D3);

    ui::Conecta(Aceptar, &QPushButton::clicked, this, &FAltaPais::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &FAltaPais::CancelarClick);
    adjustSize();
    ui::PreparaFormulario(this);
}

FAltaPais::~FAltaPais() = default;

// Runs at each showing, also when PreguntaPaisNuevo opens the same dialog again. Exceptions stop
// here, as in the other event handlers, because they must not pass through Qt's event loop.
void FAltaPais::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    const QList<QLineEdit*> cajas = {Prefijo, Pais, Dxcc, Continente, Waz, Itu, Latitud, Longitud};
    // After an accepted round the texts stay, so that a prefix refused by PreguntaPaisNuevo can be
    // corrected without typing the rest again.
    if (!aceptado_)
        for (QLineEdit* c : cajas) c->clear();
    const db::TableDef def = base_.tableDef(QStringLiteral("Dxcc"));
    // Prefijo takes the limit of the Dxcc field: a country's main prefix is entered with the same
    // text in both boxes.
    Prefijo->setMaxLength(TamanoCampo(def, "Dxcc"));
    Dxcc->setMaxLength(TamanoCampo(def, "Dxcc"));
    Pais->setMaxLength(TamanoCampo(def, "Pais"));
    Continente->setMaxLength(TamanoCampo(def, "Continente"));
    Waz->setMaxLength(TamanoCampo(def, "Waz"));
    Itu->setMaxLength(TamanoCampo(def, "Itu"));
    Latitud->setMaxLength(TamanoCampo(def, "Latitud"));
    Longitud->setMaxLength(TamanoCampo(def, "Longitud"));
    for (QLineEdit* c : cajas) PintaFondo(c, kBlanco);
    Prefijo->setFocus();
} catch (...) {
    ui::InformaDelError();
}

bool FAltaPais::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja) return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
        case QEvent::FocusIn:
            PintaFondo(caja, kAmarillo);
            break;
        case QEvent::FocusOut:
            PintaFondo(caja, kBlanco);
            // Blanks at the ends go when the box loses the focus, so the checks and the saved
            // values do not carry them.
            caja->setText(caja->text().trimmed());
            break;
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                const QList<QLineEdit*> orden = {Prefijo, Pais, Dxcc,    Continente,
                                                 Waz,     Itu,  Latitud, Longitud};
                // The step wraps round: Longitud is at index 7, and (7 + 1) % 8 gives 0, Prefijo.
                // The key is consumed and does not reach the dialog.
                orden[(orden.indexOf(caja) + 1) % orden.size()]->setFocus();
                return true;
            }
            const QString texto = tecla->text();
            // Text with lower case is inserted in upper case and the original key is consumed, or
            // the letter would appear twice. Insert replaces the selection and respects the
            // maximum length. Keys without text, text already in upper case and Control
            // combinations go on to the box as usual.
            if (!texto.isEmpty() && texto != texto.toUpper() && !(tecla->modifiers() & Qt::ControlModifier)) {
                caja->insert(texto.toUpper());
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// F12 stands for Aceptar and Escape for Cancelar, only without modifiers. Both keys are accepted
// in any case, so QDialog's own handling of Escape does not run.
void FAltaPais::keyPressEvent(QKeyEvent* evento) try {
    if (evento->key() == Qt::Key_F12 || evento->key() == Qt::Key_Escape) {
        if (ui::SinModificadores(evento)) {
            QPushButton* boton = evento->key() == Qt::Key_F12 ? Aceptar : Cancelar;
            if (boton->isEnabled()) {
                // Moving the focus first makes the box being edited lose it and trim its text
                // before the click reads it.
                boton->setFocus();
                boton->click();
            }
        }
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

// Both limits are allowed: with 90, "90" passes and "90.5" brings the message. On failure the
// focus goes to the box and the caller must stop.
bool FAltaPais::VerificaCoordenada(QLineEdit* caja, float limite, const QString& mensaje) {
    QString t = caja->text();
    if (!comun::VerificaNumero(t)) {
        caja->setFocus();
        return false;
    }
    // The number check gets the text by variable and may leave it changed; the box then shows the
    // text that was converted.
    caja->setText(t);
    float valor = 0;
    comun::ConvierteTextoEnNumero(t, valor);
    if (valor < -limite || valor > limite) {
        ui::msgBox(mensaje, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("VERIFICAR LATITUD"), this);
        caja->setFocus();
        return false;
    }
    return true;
}

// Checks in order and stops at the first failure with the focus on the box to correct: blanks,
// coordinates, prefix, country. The database is asked only once the form is complete.
void FAltaPais::AceptarClick() {
    for (QLineEdit* c : {Prefijo, Pais, Dxcc, Continente, Waz, Itu}) {
        QString t = c->text();
        if (comun::EstaEnBlanco(t)) {
            c->setText(t);
            ui::msgBox(QStringLiteral("Este campo no se puede dejar en blanco"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("VERIFICAR CAMPO"), this);
            c->setFocus();
            return;
        }
    }
    if (!VerificaCoordenada(Latitud, 90.0f,
                            QStringLiteral("La Latitud debe estar entre los márgenes de -90 y +90 grados")))
        return;
    if (!VerificaCoordenada(
            Longitud, 180.0f,
            QStringLiteral("La Longitud debe estar entre los márgenes de -180 y +180 grados")))
        return;

    const QVariant prefijo =
        base_.scalar(QStringLiteral("SELECT Prefijo FROM Prefijos WHERE Prefijo = ?"), {Prefijo->text()});
    // A prefix already in Prefijos belongs to some country, so it is refused whatever the Dxcc box
    // says.
    if (!prefijo.isNull()) {
        ui::msgBox(QStringLiteral("El PREFIJO del nuevo Pais ya existe"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("VERIFICAR PREFIJO"), this);
        Prefijo->setFocus();
        return;
    }
    // Decides what is saved later: with an existing country DaDeAltaPais adds no row to Dxcc.
    existente_ =
        !base_.scalar(QStringLiteral("SELECT Dxcc FROM Dxcc WHERE Dxcc = ?"), {Dxcc->text()}).isNull();
    if (!existente_) {
        aceptado_ = true;
        accept();
        return;
    }
    // With the country present and the prefix equal to its Dxcc, DaDeAltaPais would insert neither
    // row, so there is nothing to accept.
    if (Prefijo->text() == Dxcc->text()) {
        ui::msgBox(QStringLiteral("El Pais ya existe"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("VERIFICAR PAIS"), this);
        Prefijo->setFocus();
        return;
    }
    // A different prefix for an existing country, such as "AM" for "EA", adds only the row that
    // links them. Without a Yes the dialog stays open.
    if (ui::msgBox(
            QStringLiteral("Se pretende asignar un Prefijo más a un Pais DXCC ya existente. ¿ Confirma la "
                           "operación ? "),
            ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("INFORMACION"),
            this) == ui::Answer::Yes) {
        aceptado_ = true;
        accept();
        return;
    }
    Prefijo->setFocus();
}

void FAltaPais::CancelarClick() { reject(); }

// Cancelar and the closing of the window both end here. The flag is cleared because an earlier
// round of the same dialog may have left it true.
void FAltaPais::reject() try {
    aceptado_ = false;
    QDialog::reject();
} catch (...) {
    ui::InformaDelError();
}

std::optional<AltaPais> PreguntaPaisNuevo(db::Database& base, const QString& indicativo, QWidget* parent) {
    // One dialog serves all the rounds, which is what keeps the typed data between them.
    FAltaPais dialogo(base, indicativo, parent);
    for (;;) {
        dialogo.exec();
        if (!dialogo.PaisNuevoAceptado()) return std::nullopt;
        const QString prefijo = dialogo.Prefijo->text();
        bool coincide = false;
        // Compares the prefix with ever shorter starts of the callsign. For "AB12" these are
        // "AB12", "AB1", "AB" and "A": the prefix "AB" matches at the third, "AC" at none and the
        // dialog opens again.
        for (qsizetype n = indicativo.size(); n >= 1 && !coincide; --n)
            coincide = indicativo.left(n) == prefijo;
        if (coincide) break;
        ui::msgBox(QStringLiteral("El Prefijo de indicativo no se corresponde con el del nuevo pais"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("VERIFICAR PREFIJO"), parent);
    }
    AltaPais alta;
    alta.Prefijo = dialogo.Prefijo->text();
    alta.Dxcc = dialogo.Dxcc->text();
    alta.Pais = dialogo.Pais->text();
    alta.Continente = dialogo.Continente->text();
    alta.Waz = dialogo.Waz->text();
    alta.Itu = dialogo.Itu->text();
    alta.Latitud = dialogo.Latitud->text();
    alta.Longitud = dialogo.Longitud->text();
    alta.PaisExistente = dialogo.PaisExistente();
    return alta;
}

// Inserts up to two rows. A country whose prefix equals its Dxcc gets no row in Prefijos; a new
// one with a different prefix gets both. It opens no transaction itself: the caller holds it.
void DaDeAltaPais(db::Database& base, const AltaPais& alta) {
    if (alta.Prefijo != alta.Dxcc)
        base.execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                     {alta.Prefijo, alta.Dxcc});
    if (!alta.PaisExistente)
        base.execute(
            QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Continente, Waz, Itu, Latitud, Longitud, "
                           "Usuario) VALUES (?, ?, ?, ?, ?, ?, ?, 'U')"),
            {alta.Dxcc, alta.Pais, alta.Continente, alta.Waz, alta.Itu, alta.Latitud, alta.Longitud});
}

bool VerificaPaisNuevo(const QString& indicativo, EstadoPaises& estado, QWidget* parent) {
    // A country already found needs no question, and the operator sees no dialog.
    if (estado.PaisEncontrado && estado.TablaDxcc()) return true;
    // The shared pointer keeps the database alive through the dialog and the insert. Without a
    // database the answer is false.
    const std::shared_ptr<db::Database> base = estado.BasePaisesAbierta();
    if (!base) return false;

    const std::optional<AltaPais> alta = PreguntaPaisNuevo(*base, indicativo, parent);
    if (!alta) return false;
    try {
        // Both rows or neither.
        db::Transaction t(*base);
        DaDeAltaPais(*base, *alta);
        t.commit();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No se ha podido dar de alta el nuevo Prefijo o Pais: ") + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), parent);
        return false;
    }
    ui::msgBox(QStringLiteral("El nuevo Prefijo o nuevo Pais han sido dados de alta "), ui::Buttons::Ok,
               ui::Icon::Information, {}, parent);
    // The state still holds the failed search, so the callsign is searched again with the new
    // rows. The answer is that search's result, not the mere success of the insert.
    estado.BuscaPaisIndicativo(indicativo);
    return estado.PaisEncontrado && estado.TablaDxcc();
}

}  // namespace bv::paises
