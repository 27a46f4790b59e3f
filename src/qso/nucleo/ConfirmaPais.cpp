#include "qso/nucleo/ConfirmaPais.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "countries/MarcasEstado.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "platform/clock/Clock.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Controles.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/ReferenciasDiploma.h"

namespace bv::qso {

const std::array<const char*, kColumnasConfirmacion> kCamposConfirmacion = {
    "Waz",      "Itu",           "Continente",       "Provincia",  "QraLocatorRecibido", "Poblacion",
    "CodigoMunicipio", "Concurso", "LiteralRecibido", "Notas",      "Diploma2",           "LiteralRecibido2",
    "NombreRef2", "Diploma3",    "LiteralRecibido3", "NombreRef3"};

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNinguno = QStringLiteral("NINGUNO");

// Positions in kCamposConfirmacion.
enum Posicion : int {
    pWaz, pItu, pContinente, pProvincia, pLocator, pMunicipio, pDme,
    pDiploma1, pReferencia1, pEntidad1, pDiploma2, pReferencia2, pEntidad2,
    pDiploma3, pReferencia3, pEntidad3
};

const struct {
    const char* texto;
    const char* letra;
} kVias[6] = {{"QSL recibida SIN especificar VÍA", ""}, {"QSL recibida VÍA DIRECTA", "D"},
              {"QSL recibida VÍA ASOCIACIÓN", "B"},      {"QSL recibida VÍA LOTW", "L"},
              {"QSL recibida VÍA eQSL", "E"},            {"QSL recibida VÍA otros SITIOS", "Q"}};

QLineEdit* Caja(const char* nombre, QWidget* padre, bool editable = true) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setReadOnly(!editable);
    return c;
}

void PonFondo(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

}  // namespace

QString RespuestaConfirmacionQsl::Valor(const char* campo) const {
    for (int i = 0; i < kColumnasConfirmacion; ++i)
        if (qstrcmp(kCamposConfirmacion[i], campo) == 0) return Valores[i];
    return {};
}

RespuestaConfirmacionQsl& DatosConfirmacionQsl() {
    static RespuestaConfirmacionQsl datos;
    return datos;
}

ConfirmaPais::ConfirmaPais(const db::TableDef& libro, const QString& baseDiplomas, const QVariant& fechaEnvioQsl,
                           const QString& pideQsl, QWidget* parent)
    : QDialog(parent), baseDiplomas_(baseDiplomas) {
    setObjectName(QStringLiteral("ConfirmaPais"));
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral(".-   Confirme estos datos o modifíquelos. Pulse ACEPTAR  para confirmar o "
                                       "CANCELAR para anular la recepción de la QSL"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral(".-  Puede utilizar los cursores [Flecha-Abajo] o [Flecha-Arriba] para "
                                       "desplazarse por los ditintos datos. Pulsando [INTRO] se confirma el dato y "
                                       "se desplaza al siguiente."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {Label1, Label2}) {
        l->setWordWrap(true);
        raiz->addWidget(l);
    }

    auto* datos = new QGridLayout;
    raiz->addLayout(datos);
    auto fila = [&](int f, const QString& titulo, QWidget* w, int columna = 0) {
        datos->addWidget(new QLabel(titulo, this), f, columna);
        datos->addWidget(w, f, columna + 1);
    };
    Waz = Caja("Waz", this);
    Itu = Caja("Itu", this);
    Continente = Caja("Continente", this);
    Provincia = Caja("Provincia", this);
    Locator = Caja("Locator", this);
    Municipio = Caja("Municipio", this);
    DME = Caja("DME", this);
    VerMunicipio = ui::Boton("VerMunicipio", QStringLiteral("..."), this);
    fila(0, QStringLiteral("WAZ"), Waz);
    fila(0, QStringLiteral("ITU"), Itu, 2);
    fila(0, QStringLiteral("CONTINENTE"), Continente, 4);
    fila(1, QStringLiteral("PROVINCIA"), Provincia);
    fila(1, QStringLiteral("LOCATOR"), Locator, 2);
    fila(2, QStringLiteral("MUNICIPIO"), Municipio);
    fila(2, QStringLiteral("DME"), DME, 2);
    datos->addWidget(VerMunicipio, 2, 4);

    auto* diplomas = new QGridLayout;
    raiz->addLayout(diplomas);
    for (int k = 1; k <= 3; ++k) {
        const int base = (k - 1) * 3;
        const QString n = QString::number(k);
        Diploma.add(k, Caja("Diploma", this, false));
        Id.add(k, Caja("Id", this, false));
        Referencia.add(k, Caja("Referencia", this));
        Entidad.add(k, Caja("Entidad", this));
        // Element names as the rows are numbered: Diploma1, Referencia2 ...
        Diploma(k)->setObjectName(QStringLiteral("Diploma") + n);
        Id(k)->setObjectName(QStringLiteral("Id") + n);
        Referencia(k)->setObjectName(QStringLiteral("Referencia") + n);
        Entidad(k)->setObjectName(QStringLiteral("Entidad") + n);
        auto* lista = new QListWidget(this);
        ListaDiplomas.add(k, lista);
        lista->setObjectName(QStringLiteral("ListaDiplomas") + n);
        auto* ver = ui::Boton("VerDiplomas", QStringLiteral("..."), this);
        VerDiplomas.add(k, ver);
        ver->setObjectName(k == 3 ? QStringLiteral("Verdiplomas3") : QString(QStringLiteral("VerDiplomas") + n));
        diplomas->addWidget(new QLabel(k == 1 ? QStringLiteral("DIPLOMA 1 o CONCURSO") : QString(QStringLiteral("DIPLOMA ") + n),
                                       this),
                            base, 0);
        diplomas->addWidget(Diploma(k), base, 1);
        diplomas->addWidget(ver, base, 2);
        diplomas->addWidget(new QLabel(QStringLiteral("ID ") + n, this), base + 1, 0);
        diplomas->addWidget(Id(k), base + 1, 1);
        diplomas->addWidget(new QLabel(QStringLiteral(" REFERENCIA ") + n, this), base + 1, 2);
        diplomas->addWidget(Referencia(k), base + 1, 3);
        diplomas->addWidget(new QLabel(QStringLiteral("ENTIDAD ") + n, this), base + 2, 0);
        diplomas->addWidget(Entidad(k), base + 2, 1, 1, 3);
        diplomas->addWidget(lista, base, 4, 3, 1);
        ui::Conecta(ver, &QPushButton::clicked, this, [this, k] { VerDiplomasClick(k); });
        ui::Conecta(lista, &QListWidget::itemClicked, this,
                [this, k, lista](QListWidgetItem* item) { EligeDiploma(k, lista->row(item)); });
    }

    auto* vias = new QVBoxLayout;
    raiz->addLayout(vias);
    for (int i = 0; i < 6; ++i) {
        auto* opcion = new QRadioButton(QString::fromUtf8(kVias[i].texto), this);
        RecibidaVia.add(i, opcion);
        vias->addWidget(opcion);
        ui::Conecta(opcion, &QRadioButton::toggled, this, [i](bool activa) {
            if (activa) DatosConfirmacionQsl().ViaRecibida = QString::fromLatin1(kVias[i].letra);
        });
    }
    MarcarConS = new QCheckBox(QStringLiteral("Marcar el QSO con S para envío de QSL al correponsal"), this);
    MarcarConS->setObjectName(QStringLiteral("MarcarConS"));
    raiz->addWidget(MarcarConS);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    raiz->addWidget(Label3);

    auto* botones = new QHBoxLayout;
    Restablecer = ui::Boton("Restablecer", QStringLiteral("&Restablecer datos ORIGINALES"), this);
    Aceptar = ui::Boton("Aceptar", QStringLiteral("&Aceptar"), this);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar"), this);
    for (QPushButton* b : {Restablecer, Aceptar, Cancelar}) botones->addWidget(b);
    raiz->addLayout(botones);
    ui::Conecta(Restablecer, &QPushButton::clicked, this, [this] { RestablecerClick(); });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { reject(); });
    ui::Conecta(VerMunicipio, &QPushButton::clicked, this, [this] { ObtenerMunComfirma(); });

    // Typed letters in capitals, except in the zones and the locator.
    for (QLineEdit* c : {Continente, Provincia, Municipio, DME, Referencia(1), Referencia(2), Referencia(3),
                         Entidad(1), Entidad(2), Entidad(3)}) {
        ui::Conecta(c, &QLineEdit::textEdited, c, [c](const QString& texto) {
            const QString mayusculas = texto.toUpper();
            if (mayusculas == texto) return;
            const int cursor = c->cursorPosition();
            c->setText(mayusculas);
            c->setCursorPosition(cursor);
        });
    }

    // Load.
    ui::PreparaFormulario(this);
    AjustaLongitudCajasConfirma(libro);
    CargaListaDiplomasConfirma(baseDiplomas);
    OcultaListas();
    MarcarConS->setEnabled(true);
    MarcarConS->setChecked(false);
    if (!fechaEnvioQsl.isNull() && !fechaEnvioQsl.toString().isEmpty())
        Label3->setText(QStringLiteral("Ya se ha enviado QSL para este QSO"));
    else if (pideQsl.contains(QLatin1Char('S')))
        Label3->setText(QStringLiteral("El QSO ya está marcado con S"));
    else
        Label3->setText(QStringLiteral("Puede marcar el QSO con S para posterior envío de QSL"));
    RecibidaVia(0)->setChecked(true);
    primeraActivacion_ = true;
    RespuestaConfirmacionQsl& r = DatosConfirmacionQsl();
    r.ViaRecibida.clear();
    r.Anulada = false;
    qApp->installEventFilter(this);
}

ConfirmaPais::~ConfirmaPais() {
    qApp->removeEventFilter(this);
}

std::array<QLineEdit*, kColumnasConfirmacion> ConfirmaPais::Cajas() const {
    return {Waz,         Itu,          Continente,   Provincia,   Locator,      Municipio,
            DME,         Diploma(1),   Referencia(1), Entidad(1), Diploma(2),   Referencia(2),
            Entidad(2),  Diploma(3),   Referencia(3), Entidad(3)};
}

void ConfirmaPais::PonValores(const std::array<QString, kColumnasConfirmacion>& valores) {
    const auto cajas = Cajas();
    for (int i = 0; i < kColumnasConfirmacion; ++i) cajas[i]->setText(valores[i]);
}

void ConfirmaPais::AjustaLongitudCajasConfirma(const db::TableDef& libro) {
    const std::pair<QLineEdit*, const char*> limitadas[] = {
        {Waz, "Waz"},
        {Itu, "Itu"},
        {Continente, "Continente"},
        {Provincia, "Provincia"},
        {Locator, "QraLocatorRecibido"},
        {Municipio, "Poblacion"},
        {DME, "CodigoMunicipio"},
        {Referencia(1), "LiteralRecibido"},
        {Entidad(1), "Notas"}};
    for (const auto& [caja, campo] : limitadas)
        if (const db::FieldDef* f = libro.field(QLatin1String(campo)); f && f->type == db::FieldType::Text)
            caja->setMaxLength(f->size > 0 ? f->size : 255);
}

void ConfirmaPais::CargaListaDiplomasConfirma(const QString& baseDiplomas) {
    for (int k = 1; k <= 3; ++k) ListaDiplomas(k)->addItem(kNinguno);
    try {
        auto base = db::Database::open(files::resolve(baseDiplomas), db::Database::Mode::ReadOnly);
        auto filas = base->openRecordset(
            QStringLiteral("Select Diploma, ReferenciaTipo from Diploma Where ReferenciaTipo <> ''"),
            db::RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) {
            const QString entrada = filas->text(QStringLiteral("ReferenciaTipo")) + QStringLiteral(" ==>") +
                                    filas->text(QStringLiteral("Diploma"));
            for (int k = 1; k <= 3; ++k) ListaDiplomas(k)->addItem(entrada);
        }
    } catch (const db::DbError&) {
        // No awards yet: the lists offer "NINGUNO" alone.
    }
}

void ConfirmaPais::OcultaListas() {
    for (int k = 1; k <= 3; ++k) ListaDiplomas(k)->hide();
    listaVisible_ = false;
}

void ConfirmaPais::showEvent(QShowEvent* evento) try {
    QDialog::showEvent(evento);
    if (primeraActivacion_) PrimeraActivacion();
} catch (...) {
    ui::InformaDelError();
}

void ConfirmaPais::PrimeraActivacion() {
    const auto cajas = Cajas();
    for (int i = 0; i < kColumnasConfirmacion; ++i) datosIniciales_[i] = cajas[i]->text();
    for (int k = 1; k <= 3; ++k) SeparaReferenciaDiploma(k);
    OcultaListas();
    Waz->setFocus(Qt::OtherFocusReason);
    primeraActivacion_ = false;
}

void ConfirmaPais::SeparaReferenciaDiploma(int k) {
    const QString referencia = Referencia(k)->text();
    const QString entidad = Entidad(k)->text();
    const QString diploma = QLatin1Char('>') + Diploma(k)->text().trimmed();
    QListWidget* lista = ListaDiplomas(k);
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->text().trimmed().endsWith(diploma)) {
            lista->setCurrentRow(i);
            EligeDiploma(k, i);
            break;
        }
    }
    const QString tipo = TipoReferencia(referencia);
    Id(k)->setText(tipo);
    Referencia(k)->setText(referencia.mid(tipo.size()));
    Entidad(k)->setText(entidad);
}

void ConfirmaPais::EligeDiploma(int k, int fila) {
    QListWidget* lista = ListaDiplomas(k);
    if (fila < 0 || fila >= lista->count()) return;
    if (fila == 0) {
        for (QLineEdit* c : {Diploma(k), Id(k), Referencia(k), Entidad(k)}) c->clear();
    } else {
        const QString entrada = lista->item(fila)->text();
        Diploma(k)->setText(entrada.mid(entrada.indexOf(QLatin1Char('>')) + 1));
        Id(k)->setText(TipoReferencia(entrada));
        Referencia(k)->clear();
        Entidad(k)->clear();
    }
    lista->hide();
    listaVisible_ = false;
    Referencia(k)->setFocus(Qt::OtherFocusReason);
}

void ConfirmaPais::VerDiplomasClick(int k) {
    if (listaVisible_) {
        ListaDiplomas(k)->hide();
        listaVisible_ = false;
        Referencia(k)->setFocus(Qt::OtherFocusReason);
    } else {
        ListaDiplomas(k)->show();
        ListaDiplomas(k)->raise();
        listaVisible_ = true;
    }
}

void ConfirmaPais::ObtenerMunComfirma() {
    geo::EntregaListaMunicipios& e = geo::EntregaLista();
    e.ListaDeMunicipios = true;
    e.ProvinciaLista = Provincia->text();
    e.TextoElegidoLista.clear();
    e.CodigoElegidoLista.clear();
    geo::MuestraListaMunicipios(this);
    if (!e.TextoElegidoLista.isEmpty()) {
        const QString& entrada = e.TextoElegidoLista;
        if (const qsizetype p = entrada.indexOf(QLatin1Char('(')); p >= 0)
            Municipio->setText(entrada.left(p).trimmed());
        if (const qsizetype f = entrada.indexOf(QStringLiteral("===>")); f >= 0) Locator->setText(entrada.mid(f + 4));
        DME->setText(e.CodigoElegidoLista);
    }
    DME->setFocus(Qt::OtherFocusReason);
}

void ConfirmaPais::SaleDeDme() {
    const QString codigo = DME->text().trimmed();
    DME->setText(codigo);
    QString nombre;
    try {
        geo::AjustaMunicipioConCodigo(nombre, codigo);
    } catch (const db::DbError&) {
        return;  // without the municipalities the typed name stays
    }
    Municipio->setText(nombre);
}

void ConfirmaPais::RestablecerClick() {
    PonValores(datosIniciales_);
    DatosConfirmacionQsl().ViaRecibida.clear();
    for (int k = 1; k <= 3; ++k) SeparaReferenciaDiploma(k);
    RecibidaVia(0)->setChecked(true);
    DatosConfirmacionQsl().ViaRecibida.clear();
    OcultaListas();
    MarcarConS->setChecked(false);
    Waz->setFocus(Qt::OtherFocusReason);
}

bool ConfirmaPais::Rechaza(const QString& texto, const QString& titulo, QLineEdit* foco) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo, this);
    if (foco) foco->setFocus(Qt::OtherFocusReason);
    return false;
}

bool ConfirmaPais::VerificaReferenciasDiplomas() {
    auto vacia = [](QLineEdit* c) { return c->text().isEmpty(); };
    if (vacia(Id(1)) && vacia(Id(2)) && vacia(Id(3))) return true;
    const QString orden = QStringLiteral("Debe de introducir los diplomas en orden de Diploma 1 a Diploma 3");
    const QString tituloOrden = QStringLiteral("ERROR en orden de diplomas");
    const QString tituloRef = QStringLiteral("Error en la referencia del Diploma");
    const QString tituloNombre = QStringLiteral("ERROR Nombre del Diploma");
    const QString duplicado =
        QStringLiteral("En un mismo contacto no se pueden dar 2 REFERENCIAS para el mismo DIPLOMA");
    const QString tituloDuplicado = QStringLiteral("ERROR en Duplicado");
    if (!vacia(Diploma(3)) && vacia(Diploma(2))) return Rechaza(orden, tituloOrden, Referencia(3));
    if (!vacia(Diploma(2)) && vacia(Diploma(1))) return Rechaza(orden, tituloOrden, Referencia(1));
    for (int k = 1; k <= 3; ++k)
        if (!vacia(Id(k)) && vacia(Referencia(k)))
            return Rechaza(k == 3 ? QStringLiteral("Falta la referencia del Diploma")
                                  : QStringLiteral("Falta la REFERENCIA del Diploma"),
                           tituloRef, Referencia(k));
    for (int k = 1; k <= 3; ++k)
        if (!vacia(Referencia(k)) && vacia(Diploma(k)))
            return Rechaza(QStringLiteral("Falta el nombre del Diploma %1").arg(k), tituloNombre, Referencia(k));
    if (!vacia(Entidad(3)) && vacia(Diploma(3)))
        return Rechaza(QStringLiteral("Falta el nombre del Diploma "), tituloNombre, Referencia(3));
    if (!vacia(Entidad(3)) && vacia(Referencia(3)))
        return Rechaza(QStringLiteral("Falta la REFERENCIA"), tituloNombre, Entidad(3));
    if (!vacia(Id(1)) && Id(1)->text() == Id(2)->text()) return Rechaza(duplicado, tituloDuplicado, Referencia(2));
    if (!vacia(Id(1)) && Id(1)->text() == Id(3)->text()) return Rechaza(duplicado, tituloDuplicado, Referencia(3));
    if (!vacia(Id(2)) && Id(2)->text() == Id(3)->text()) return Rechaza(duplicado, tituloDuplicado, Referencia(3));
    return true;
}

void ConfirmaPais::AceptarClick() {
    for (QLineEdit* c : {Waz, Itu, Continente})
        if (c->text().isEmpty())
            return void(Rechaza(QStringLiteral("Este dato no se puede dejar sin contenido"), {}, c));
    if (!VerificaReferenciasDiplomas()) return;

    numeroDiplomaFila_ = {};
    for (int k = 1; k <= 3; ++k) {
        if (Id(k)->text().isEmpty()) continue;
        QVariant entidad = Entidad(k)->text();
        qint32 numero = 0;
        QString nombre;
        bool correcta = true;
        try {
            correcta = ValidaReferenciaDiploma(files::resolve(baseDiplomas_), Id(k)->text() + Referencia(k)->text(),
                                               entidad, numero, nombre);
        } catch (const db::DbError&) {
            numero = 0;  // no awards to check against: nothing to register
        }
        numeroDiplomaFila_[k - 1] = numero;
        if (numero < 0 && Entidad(k)->text().isEmpty()) Entidad(k)->setText(entidad.toString());
        if (!correcta) {
            const QString n = QString::number(k);
            return void(Rechaza(QStringLiteral("Debe de introducir en 'Entidad %1' el nombre de la Entidad "
                                               "correspondiente a la Referencia del ")
                                        .arg(k) +
                                    QStringLiteral("DIPLOMA ") + n + QLatin1Char('.') + kCrLf + kCrLf +
                                    QStringLiteral("Si este diploma no requiere introducir el nombre de la entidad "
                                                   "vaya a la CONFIGURACIÓN DE REFERENCIAS ") +
                                    QStringLiteral("del diploma y modifíquelo activando la opción 'No requiere "
                                                   "nombre de la Entidad con la Referencia'"),
                                QStringLiteral("ERROR en Diploma"), Entidad(k)));
        }
    }
    for (int k = 1; k <= 3; ++k) {
        const bool falla = Id(k)->text().isEmpty() && !Entidad(k)->text().isEmpty() &&
                           (k != 1 || !Referencia(1)->text().isEmpty());
        if (!falla) continue;
        const QString n = QString::number(k);
        const QString texto =
            QStringLiteral("Ha introducido un nombre de entidad en 'ENTIDAD %1' sin Diploma %1 definido.").arg(k) +
            kCrLf + kCrLf + QStringLiteral("Se recuerda que el nombre de las Entidades correspondientes a una "
                                           "Referencia son:") +
            kCrLf + QStringLiteral(".-a) Para el Diploma 1 el nombre de la entidad ha de introducirse en 'ENTIDAD 1'.") +
            kCrLf + QStringLiteral(".-b) Para el Diploma 2 el nombre de la entidad ha de introducirse en 'ENTIDAD 2'.") +
            kCrLf + QStringLiteral(".-c) Para el Diploma 3 el nombre de la entidad ha de introducirse en 'ENTIDAD 3'.") +
            kCrLf;
        return void(Rechaza(texto, QStringLiteral("ERROR EN NOMBRE DE REFERENCIA"), Entidad(k)));
    }

    RespuestaConfirmacionQsl& r = DatosConfirmacionQsl();
    const auto cajas = Cajas();
    for (int i = 0; i < kColumnasConfirmacion; ++i) r.Valores[i] = cajas[i]->text();
    for (int k = 1; k <= 3; ++k) r.Valores[pReferencia1 + (k - 1) * 3] = Id(k)->text() + Referencia(k)->text();
    r.MarcarConS = MarcarConS->isChecked();
    r.NumeroDiplomaFila = numeroDiplomaFila_;
    r.Anulada = false;
    aceptada_ = true;
    accept();
}

void ConfirmaPais::reject() try {
    if (!aceptada_) DatosConfirmacionQsl().Anulada = true;
    QDialog::reject();
} catch (...) {
    ui::InformaDelError();
}

QLineEdit* ConfirmaPais::Siguiente(QLineEdit* caja, bool arriba) const {
    const std::pair<QLineEdit*, std::pair<QLineEdit*, QLineEdit*>> orden[] = {
        {Waz, {Itu, Entidad(1)}},
        {Itu, {Continente, Waz}},
        {Continente, {Provincia, Itu}},
        {Provincia, {Locator, Continente}},
        {Locator, {Municipio, Provincia}},
        {Municipio, {DME, Locator}},
        {DME, {Referencia(1), Municipio}},
        {Referencia(1), {Entidad(1), Municipio}},
        {Entidad(1), {Referencia(2), Referencia(1)}},
        {Referencia(2), {Entidad(2), Entidad(1)}},
        {Entidad(2), {Referencia(3), Referencia(2)}},
        {Referencia(3), {Entidad(3), Entidad(2)}},
        {Entidad(3), {Waz, Referencia(3)}},
    };
    for (const auto& [desde, destinos] : orden)
        if (desde == caja) return arriba ? destinos.second : destinos.first;
    return nullptr;
}

bool ConfirmaPais::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* w = qobject_cast<QWidget*>(objeto);
    const bool propio = w && (w == this || isAncestorOf(w));
    if (evento->type() == QEvent::KeyPress && propio && QApplication::activeModalWidget() == this) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        if (k == Qt::Key_F12 || k == Qt::Key_Escape) {
            if (ui::SinModificadores(tecla)) {
                QPushButton* b = k == Qt::Key_F12 ? Aceptar : Cancelar;
                b->setFocus(Qt::ShortcutFocusReason);
                b->click();
            }
            return true;
        }
        auto* caja = qobject_cast<QLineEdit*>(objeto);
        if (caja && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down || k == Qt::Key_Up)) {
            if (QLineEdit* destino = Siguiente(caja, k == Qt::Key_Up)) destino->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (propio) {
        if (auto* caja = qobject_cast<QLineEdit*>(objeto); caja && !caja->isReadOnly()) {
            if (evento->type() == QEvent::FocusIn) {
                caja->deselect();
                caja->setCursorPosition(int(caja->text().size()));
                PonFondo(caja, QColor(255, 255, 0));
            } else if (evento->type() == QEvent::FocusOut) {
                PonFondo(caja, Qt::white);
                if (caja != Provincia) caja->setText(caja->text().trimmed());
                if (caja == DME) SaleDeDme();
            }
        }
        const int k = VerDiplomas.indexOf(objeto);
        if (k > 0 && evento->type() == QEvent::FocusOut) {
            // The list stays while the click that left the button went to it.
            QTimer::singleShot(0, this, ui::Protegido([this, k] {
                if (QApplication::focusWidget() == ListaDiplomas(k)) return;
                ListaDiplomas(k)->hide();
                listaVisible_ = false;
            }));
        }
    }
    return QDialog::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

// --- the write of an accepted reception ---

namespace {

QString Cortado(const QString& texto, const db::FieldDef* campo) {
    if (!campo || campo->type != db::FieldType::Text) return texto;
    const int tamano = campo->size > 0 ? campo->size : 255;
    return texto.size() > tamano ? texto.left(tamano) : texto;
}

const db::FieldDef* Campo(const db::Recordset& fila, const QString& nombre) {
    const int i = fila.fieldIndex(nombre);
    return i < 0 ? nullptr : &fila.fields()[i];
}

}  // namespace

std::array<QString, kColumnasConfirmacion> ValoresConfirmacion(const db::Recordset& fila) {
    std::array<QString, kColumnasConfirmacion> valores;
    for (int i = 0; i < kColumnasConfirmacion; ++i) valores[i] = fila.text(QLatin1String(kCamposConfirmacion[i]));
    return valores;
}

bool AplicaConfirmacionQsl(db::Recordset& fila, const RespuestaConfirmacionQsl& r, const ContextoConfirmacion& c) {
    try {
        std::shared_ptr<db::Database> diplomas;
        for (qint32 n : r.NumeroDiplomaFila)
            if (n != 0) diplomas = db::Database::open(files::resolve(c.BaseDiplomas));
        paises::BandasLibro bandas;
        if (c.Paises) bandas = paises::LeeBandasLibro(*c.Libro);

        db::Transaction t(c.Libro, {c.Paises, diplomas});
        for (int k = 0; k < 3; ++k) {
            const qint32 numero = r.NumeroDiplomaFila[k];
            const QString referencia = r.Valores[pReferencia1 + k * 3];
            const QString entidad = r.Valores[pEntidad1 + k * 3];
            if (numero > 0)
                AltaReferenciaValida(*diplomas, referencia, entidad, numero);
            else if (numero < 0)
                CambiaEntidadReferencia(*diplomas, *c.Libro, referencia, entidad, -numero);
        }
        // Read again: the rename above may have rewritten this row.
        fila.edit();
        fila.setValue(QStringLiteral("FechaReciboQsl"), platform::Clock::now().date());
        const QString pide = fila.text(QStringLiteral("PideQsl"));
        if (r.MarcarConS && !pide.contains(QLatin1Char('S')))
            fila.setValue(QStringLiteral("PideQsl"),
                          Cortado(pide + QLatin1Char('S'), Campo(fila, QStringLiteral("PideQsl"))));
        for (int i = 0; i < kColumnasConfirmacion; ++i) {
            const QString campo = QLatin1String(kCamposConfirmacion[i]);
            fila.setValue(campo, Cortado(r.Valores[i], Campo(fila, campo)));
        }
        const QString via = fila.text(QStringLiteral("QSLViaRecibida"));
        if (!r.ViaRecibida.isEmpty() && !via.contains(r.ViaRecibida))
            fila.setValue(QStringLiteral("QSLViaRecibida"),
                          Cortado(via + r.ViaRecibida, Campo(fila, QStringLiteral("QSLViaRecibida"))));
        fila.update();
        if (c.Paises)
            paises::MarcaEstadoPais(*c.Paises, fila.text(QStringLiteral("Dxcc")), bandas, QStringLiteral("C"),
                                    fila.text(QStringLiteral("Banda")), fila.text(QStringLiteral("Modo")));
        t.commit();
    } catch (const db::DbError& error) {
        try {
            if (fila.editMode() != db::Recordset::EditMode::None) fila.cancelUpdate();
        } catch (const db::DbError&) {
        }
        ui::msgBox(QStringLiteral("No se ha podido anotar la recepción de la QSL. No se ha guardado ningún dato.") +
                       kCrLf + kCrLf + error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), c.Padre);
        return false;
    }
    return true;
}

bool ConfirmaRecepcionQsl(const QString& indicativo, qint32 numeroQso, const ContextoConfirmacion& c) {
    auto fila = c.Libro->openRecordset(
        QStringLiteral("SELECT * FROM LibroRidedir WHERE Indicativo = ? AND NumeroQso = ?"),
        db::RecordsetType::Dynaset, {indicativo, numeroQso});
    if (fila->eof()) return false;
    ConfirmaPais dialogo(c.Libro->tableDef(QStringLiteral("LibroRidedir")), c.BaseDiplomas,
                         fila->value(QStringLiteral("FechaEnvioQsl")), fila->text(QStringLiteral("PideQsl")), c.Padre);
    dialogo.PonValores(ValoresConfirmacion(*fila));
    dialogo.exec();
    const RespuestaConfirmacionQsl& r = DatosConfirmacionQsl();
    if (r.Anulada) return false;
    return AplicaConfirmacionQsl(*fila, r, c);
}

}  // namespace bv::qso
