/*
 * Builds the two dialogs in code and converts between their controls and the plain values they
 * edit. Each constructor fills the controls from the value it is given, and Definicion() or
 * Filtro() reads them back into a new value, so the caller's own value is left alone. Combo box
 * indexes and check box positions stand for enum values and list entries, which means that the
 * order of the texts and the order of the values must change together. Only the cluster dialog can
 * refuse to close with OK, when ErrorDefinicion returns a text.
 */
#include "dxnet/VentanasCluster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/serial/SerialPort.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::clientedx {

namespace {

// The object names do not depend on the shown texts, so the buttons can be found by name. The
// accepted signal calls the virtual accept(), so a dialog that overrides it gets its checks run by
// this same button.
QDialogButtonBox* Botones(QDialog* d) {
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    b->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Aceptar"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    b->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancelar"));
    ui::Conecta(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    ui::Conecta(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

// A row of check boxes in a titled frame, checked as `marcadas` says.
QList<QCheckBox*> Casillas(const QString& titulo, const QStringList& textos, const QString& prefijo,
                           const QList<bool>& marcadas, int porFila, QWidget* padre, QLayout* destino) {
    auto* marco = new QGroupBox(titulo, padre);
    auto* rejilla = new QGridLayout(marco);
    QList<QCheckBox*> casillas;
    for (int i = 0; i < textos.size(); ++i) {
        auto* c = new QCheckBox(textos[i], marco);
        c->setObjectName(prefijo + QString::number(i));
        // value() gives false past the end of marcadas, so a shorter list leaves the remaining
        // boxes unchecked. With 7 per row, box 8 goes to row 1, column 1, both counted from 0.
        c->setChecked(marcadas.value(i));
        rejilla->addWidget(c, i / porFila, i % porFila);
        casillas << c;
    }
    destino->addWidget(marco);
    return casillas;
}

// The boxes must have been made from this same list: the position of a box is the index of its
// value.
QStringList Marcadas(const QList<QCheckBox*>& casillas, const QStringList& valores) {
    QStringList l;
    for (int i = 0; i < casillas.size(); ++i)
        if (casillas[i]->isChecked()) l << valores[i];
    return l;
}

// The result runs parallel to valores. An entry of lista that valores does not hold gets no box
// and is therefore gone from what Filtro() returns.
QList<bool> EnLista(const QStringList& valores, const QStringList& lista) {
    QList<bool> m;
    for (const QString& v : valores) m << lista.contains(v, Qt::CaseInsensitive);
    return m;
}

// Same order as the three mode boxes FFiltroSpots creates; Filtro() turns a box position into a
// class through this list.
const QList<paises::ClaseModo> kClases{paises::ClaseModo::Cw, paises::ClaseModo::Fonia, paises::ClaseModo::Datos};

}  // namespace

FDefinicionCluster::FDefinicionCluster(const DefinicionCluster& d, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FDefinicionCluster"));
    setWindowTitle(d.Nombre.isEmpty() ? QStringLiteral("Nuevo cluster") : QStringLiteral("Cluster ") + d.Nombre);
    Nombre = new QLineEdit(d.Nombre, this);
    Nombre->setObjectName(QStringLiteral("Nombre"));
    Nombre->setMaxLength(40);
    Tipo = new QComboBox(this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->addItems({QStringLiteral("Telnet"), QStringLiteral("TNC por puerto serie")});
    Tipo->setCurrentIndex(d.Tipo == TipoCluster::Tnc ? 1 : 0);

    pila_ = new QStackedWidget(this);
    auto* telnet = new QWidget(pila_);
    Servidor = new QLineEdit(d.Servidor, telnet);
    Servidor->setObjectName(QStringLiteral("Servidor"));
    Puerto = new QLineEdit(QString::number(d.Puerto), telnet);
    Puerto->setObjectName(QStringLiteral("Puerto"));
    Puerto->setMaxLength(5);
    auto* formaTelnet = new QFormLayout(telnet);
    formaTelnet->setContentsMargins(0, 0, 0, 0);
    formaTelnet->addRow(QStringLiteral("&Servidor:"), Servidor);
    formaTelnet->addRow(QStringLiteral("&Puerto:"), Puerto);
    auto* tnc = new QWidget(pila_);
    PuertoSerie = new QSpinBox(tnc);
    PuertoSerie->setObjectName(QStringLiteral("PuertoSerie"));
    PuertoSerie->setRange(serial::kPrimerPuerto, serial::kUltimoPuerto);
    PuertoSerie->setPrefix(QStringLiteral("COM"));
    PuertoSerie->setValue(d.PuertoSerie);
    Velocidad = new QComboBox(tnc);
    Velocidad->setObjectName(QStringLiteral("Velocidad"));
    for (int v : VelocidadesTnc()) Velocidad->addItem(QString::number(v), v);
    // A speed missing from the list gives index -1, which max() turns into the first entry, so
    // that Definicion() does not read an empty selection.
    Velocidad->setCurrentIndex(std::max(0, int(VelocidadesTnc().indexOf(d.Velocidad))));
    auto* formaTnc = new QFormLayout(tnc);
    formaTnc->setContentsMargins(0, 0, 0, 0);
    formaTnc->addRow(QStringLiteral("Puerto s&erie:"), PuertoSerie);
    formaTnc->addRow(QStringLiteral("&Velocidad:"), Velocidad);
    // Page 0 is telnet and page 1 the TNC, matching the entries of Tipo, whose index selects the
    // page directly.
    pila_->addWidget(telnet);
    pila_->addWidget(tnc);
    pila_->setCurrentIndex(Tipo->currentIndex());
    ui::Conecta(Tipo, &QComboBox::currentIndexChanged, pila_, &QStackedWidget::setCurrentIndex);

    Indicativo = new QLineEdit(d.Indicativo, this);
    Indicativo->setObjectName(QStringLiteral("Indicativo"));
    Indicativo->setMaxLength(20);
    Indicativo->setPlaceholderText(QStringLiteral("el indicativo propio"));
    Ordenes = new QPlainTextEdit(d.Ordenes.join(u'\n'), this);
    Ordenes->setObjectName(QStringLiteral("Ordenes"));
    Ordenes->setTabChangesFocus(true);

    auto* forma = new QFormLayout;
    forma->addRow(QStringLiteral("&Nombre:"), Nombre);
    forma->addRow(QStringLiteral("&Tipo:"), Tipo);
    forma->addRow(pila_);
    forma->addRow(QStringLiteral("&Indicativo de entrada:"), Indicativo);
    forma->addRow(QStringLiteral("Ó&rdenes tras la entrada (una por línea):"), Ordenes);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(forma);
    columna->addWidget(Botones(this));
    Nombre->setFocus(Qt::OtherFocusReason);
}

// Reads the controls of both pages whichever is shown, so the settings of the hidden type are kept
// in the definition too.
DefinicionCluster FDefinicionCluster::Definicion() const {
    DefinicionCluster d;
    d.Nombre = Nombre->text().trimmed();
    d.Tipo = Tipo->currentIndex() == 1 ? TipoCluster::Tnc : TipoCluster::Telnet;
    d.Servidor = Servidor->text().trimmed();
    const QString puerto = Puerto->text().trimmed();
    bool numero = false;
    // An empty box means 23, the telnet port. Text that is no number gives 0 instead, so a
    // mistyped port does not pass as the default.
    d.Puerto = puerto.isEmpty() ? 23 : puerto.toInt(&numero);
    if (!puerto.isEmpty() && !numero) d.Puerto = 0;
    d.PuertoSerie = PuertoSerie->value();
    d.Velocidad = Velocidad->currentData().toInt();
    d.Indicativo = Indicativo->text().trimmed().toUpper();
    // Blank lines are dropped and the others trimmed, in the order typed.
    for (const QString& o : Ordenes->toPlainText().split(u'\n'))
        if (!o.trimmed().isEmpty()) d.Ordenes << o.trimmed();
    return d;
}

// Returning without calling QDialog::accept() keeps the dialog open with everything typed still in
// it. Exceptions are caught here because they must not travel back through Qt's event handling.
void FDefinicionCluster::accept() try {
    const QString error = ErrorDefinicion(Definicion());
    if (!error.isEmpty()) {
        ui::msgBox(error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    QDialog::accept();
} catch (...) {
    ui::InformaDelError();
}

FFiltroSpots::FFiltroSpots(const FiltroSpots& f, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FFiltroSpots"));
    setWindowTitle(QStringLiteral("Filtro de spots"));
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(new QLabel(
        QStringLiteral("Solo pasan a las ventanas los spots que cumplen todo lo marcado; un grupo sin marcar no "
                       "pone condición. Los anuncios y las charlas pasan siempre."),
        this));
    // The label was added first, so it is item 0; the property is set by name because itemAt()
    // only leads to a plain QWidget.
    columna->itemAt(0)->widget()->setProperty("wordWrap", true);
    Bandas = Casillas(QStringLiteral("Bandas (MHz)"), BandasFiltro(), QStringLiteral("Banda"),
                      EnLista(BandasFiltro(), f.Bandas), 7, this, columna);
    // Brings the modes into the order of kClases, as the flags Casillas expects.
    QList<bool> modos;
    for (auto c : kClases) modos << f.Modos.contains(c);
    Modos = Casillas(QStringLiteral("Modos (por el plan de bandas)"),
                     {QStringLiteral("CW"), QStringLiteral("Fonía"), QStringLiteral("Datos")}, QStringLiteral("Modo"),
                     modos, 3, this, columna);
    ContinentesDx = Casillas(QStringLiteral("Continente de la estación anunciada"), Continentes(),
                             QStringLiteral("ContinenteDx"), EnLista(Continentes(), f.ContinentesDx), 7, this, columna);
    ContinentesEmisor = Casillas(QStringLiteral("Continente de quien anuncia"), Continentes(),
                                 QStringLiteral("ContinenteEmisor"), EnLista(Continentes(), f.ContinentesEmisor), 7,
                                 this, columna);
    Estado = new QComboBox(this);
    Estado->setObjectName(QStringLiteral("Estado"));
    Estado->addItems({QStringLiteral("Todos"), QStringLiteral("No trabajados en la banda y el modo"),
                      QStringLiteral("No confirmados en la banda y el modo")});
    // Relies on ReglaEstado being numbered from 0 in the order of these three texts; Filtro()
    // casts the index back the same way.
    Estado->setCurrentIndex(int(f.Estado));
    auto* fila = new QFormLayout;
    fila->addRow(QStringLiteral("&Libro actual:"), Estado);
    columna->addLayout(fila);
    columna->addWidget(Botones(this));
    if (!Bandas.isEmpty()) Bandas.first()->setFocus(Qt::OtherFocusReason);
}

// A group with nothing checked gives an empty list, which by the dialog's own text sets no
// condition.
FiltroSpots FFiltroSpots::Filtro() const {
    FiltroSpots f;
    f.Bandas = Marcadas(Bandas, BandasFiltro());
    for (int i = 0; i < Modos.size(); ++i)
        if (Modos[i]->isChecked()) f.Modos << kClases[i];
    f.ContinentesDx = Marcadas(ContinentesDx, Continentes());
    f.ContinentesEmisor = Marcadas(ContinentesEmisor, Continentes());
    f.Estado = static_cast<ReglaEstado>(Estado->currentIndex());
    return f;
}

}  // namespace bv::clientedx
