/*
 * Sets up a temporary logbook and a plain window around a SelectoresQso, so that tests can drive
 * the selector through real widgets and read back what it asked for. The LibroSelectores must
 * outlive the window, which keeps a reference to it and takes the band recordset and the database
 * from it. Control runs both ways: focus entering a QSO box, PulsaAceptar and PulsaCancelar go
 * into the selector, and the selector calls back through the host methods, which change widgets,
 * count calls or record values. Shell(), Qso() and Selectores() hold state shared beyond these
 * objects.
 */
#include "AnfitrionPrueba.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QVBoxLayout>

#include "qso/nucleo/Satelites.h"
#include "schema/Ampliaciones.h"
#include "schema/Plantillas.h"
#include "shell/EstacionBase.h"
#include "shell/Globales.h"

namespace bv::test {

using qso::VarianteSelectores;

LibroSelectores::LibroSelectores() {
    ruta = carpeta.file(QStringLiteral("LibroDeEA4ZZZ.Mdb"));
    const QString plantilla = QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01"));
    // When the copy fails, libro stays null and listo() reports false; tests check that before
    // they use the logbook.
    if (!QFile::copy(plantilla, ruta)) return;
    // QFile::copy carries the template's permissions over, so a read-only template would give a
    // logbook that cannot be written.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    qso::CargaSatelitesPredefinidos();
    qso::CargaModosPropagacionPredefinidos();
    {
        // The inner scope lets go of this handle before the file is widened by its path and opened
        // again for the tests.
        auto base = db::Database::open(ruta);
        qso::CreaTablaSatelites(*base);
        qso::CreaTablaModosPropagacion(*base);
    }
    // The satellite names as the start-up widens them.
    schema::AmpliaSatelitesSatelite(ruta);
    libro = db::Database::open(ruta);
    qso::CargaListaSatelites(*libro);
    qso::CargaListaModosPropagacion(*libro);
    // The index is shared state, so a satellite chosen by an earlier test is dropped; -1 means
    // none.
    qso::Selectores().IndiceSateliteElegido = -1;
    AbreTablaBandas();
}

// The tables close before the shell and then this object let go of the database. The folder is
// declared first in the class, so it is destroyed last, after the logbook in it was released.
LibroSelectores::~LibroSelectores() {
    shell::CierraTablasLibro();
    shell::Shell().BaseLibroAbierta.reset();
    libro.reset();
}

// shell::AbreTablaBandas() takes no arguments, so the path and the open database must be in the
// shell before it is called.
void LibroSelectores::AbreTablaBandas() {
    auto& g = shell::Shell();
    g.BaseLibro = ruta;
    g.BaseLibroAbierta = libro;
    shell::AbreTablaBandas();
}

db::Recordset* LibroSelectores::tablaBandas() const {
    return shell::Shell().TablaBandas();
}

AnfitrionPrueba::AnfitrionPrueba(VarianteSelectores variante, LibroSelectores& libro)
    : libro_(libro), variante_(variante) {
    setObjectName(variante == VarianteSelectores::Ruedas ? QStringLiteral("FQsos")
                                                         : QStringLiteral("FLibroG"));
    auto* raiz = new QVBoxLayout(this);
    auto* datos = new QWidget(this);
    datos->setObjectName(QStringLiteral("DatosQsos"));
    auto* rejilla = new QGridLayout(datos);
    // Eight boxes to a row: box 10 lands in row 1, column 2. The filter lets eventFilter() see
    // each box gain the focus.
    for (int i = 0; i < qso::kCajasQso; ++i) {
        QLineEdit* c = Text1.create(i, datos);
        rejilla->addWidget(c, i / 8, i % 8);
        c->installEventFilter(this);
    }
    raiz->addWidget(datos);
    auto* linea = new QWidget(this);
    auto* fila = new QHBoxLayout(linea);
    NumeroQso = new QLineEdit(linea);
    NumeroQso->setObjectName(QStringLiteral("NumeroQso(0)"));
    Indicativo = new QLineEdit(linea);
    Indicativo->setObjectName(QStringLiteral("Indicativo(0)"));
    CeldaLista = new QLineEdit(linea);
    CeldaLista->setObjectName(QStringLiteral("CeldaLista"));
    AltaReg = new QPushButton(QStringLiteral("Alta"), linea);
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), linea);
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), linea);
    FinClientes = new QPushButton(QStringLiteral("Salir"), linea);
    for (QWidget* w : std::initializer_list<QWidget*>{NumeroQso, Indicativo, CeldaLista, AltaReg, Aceptar,
                                                      Cancelar, FinClientes})
        fila->addWidget(w);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    raiz->addWidget(linea);
    // Built after the boxes and buttons because it receives this window as its host. sel is null
    // until the constructor returns, so host methods that go through sel cannot serve it before
    // then.
    sel = new qso::SelectoresQso(variante, *this, this, datos);
    raiz->addWidget(sel->Panel);
    resize(1000, 700);
}

AnfitrionPrueba::~AnfitrionPrueba() = default;

QString AnfitrionPrueba::NombreFormulario() const {
    return objectName();
}

QString AnfitrionPrueba::TextoCaja(int caja) const {
    return Text1(caja)->text();
}

void AnfitrionPrueba::PonTextoCaja(int caja, const QString& texto) {
    Text1(caja)->setText(texto);
}

void AnfitrionPrueba::EnfocaCaja(int caja) {
    Text1(caja)->setFocus();
}

void AnfitrionPrueba::PonElementosLista(int lista, const QStringList& elementos) {
    sel->PonElementosLista(lista, elementos);
}

void AnfitrionPrueba::PonCursorCaja(int caja, int posicion) {
    QLineEdit* c = Text1(caja);
    // A position past the end is cut to the text length: 5 in "ABC" becomes 3.
    c->setCursorPosition(std::min<int>(posicion, int(c->text().size())));
}

void AnfitrionPrueba::Enfoca(Destino destino) {
    switch (destino) {
        case Destino::NumeroQsoLinea:
            NumeroQso->setFocus();
            break;
        case Destino::IndicativoLinea:
            Indicativo->setFocus();
            break;
        case Destino::AltaReg:
            // While Alta is disabled the focus stays where it is.
            if (AltaReg->isEnabled()) AltaReg->setFocus();
            break;
        case Destino::Aceptar:
            Aceptar->setFocus();
            break;
        case Destino::Cancelar:
            Cancelar->setFocus();
            break;
        case Destino::CeldaLista:
            CeldaLista->setFocus();
            break;
    }
}

void AnfitrionPrueba::DeshabilitaBotones() {
    ++deshabilitaBotones;
    AltaReg->setEnabled(false);
    // Just the logbook variant turns the portable bases off here, while HabilitaBotones() turns
    // them on for both variants.
    if (variante_ == VarianteSelectores::Libro) sel->HabilitaBasesPortables(false);
}

void AnfitrionPrueba::HabilitaBotones() {
    ++habilitaBotones;
    AltaReg->setEnabled(true);
    FinClientes->setEnabled(true);
    sel->HabilitaBasesPortables(true);
    HabilitaAceptarCancelar(false);
}

void AnfitrionPrueba::HabilitaAceptarCancelar(bool habilitado) {
    Aceptar->setEnabled(habilitado);
    Cancelar->setEnabled(habilitado);
}

// Reading the flag clears it, so a second call returns false until a test sets it again.
bool AnfitrionPrueba::VuelveDeMinimizar() {
    const bool era = minimizada;
    minimizada = false;
    return era;
}

void AnfitrionPrueba::PulsaAceptar() {
    sel->AceptaEstadoSelector();
}

void AnfitrionPrueba::PulsaCancelar() {
    sel->CancelaEstadoSelector();
}

bool AnfitrionPrueba::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        const int caja = Text1.indexOf(objeto);
        if (caja >= 0) {
            // CajaQsoEnfocada() takes no argument, so the box index has to be in CajaActual first.
            // The event then goes on to the base class, and the box still handles its focus.
            qso::Qso().CajaActual = qint16(caja);
            sel->CajaQsoEnfocada();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace bv::test
