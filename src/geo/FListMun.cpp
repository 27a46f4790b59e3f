#include "geo/FListMun.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/Cifrado.h"
#include "geo/Localidades.h"
#include "geo/Locator.h"
#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "platform/db/Database.h"
#include "platform/ui/Controles.h"
#include "platform/ui/MessageBox.h"

namespace bv::geo {

namespace {

// What each line keeps besides its text.
enum Dato : int { DatoNombre = Qt::UserRole, DatoCodigo, DatoLatitud, DatoLongitud, DatoLocator };

struct Entrada {
    QString nombre, codigo, latitud, longitud, locator;
    QString linea() const {
        return nombre + QStringLiteral(" (") + (codigo.isEmpty() ? QStringLiteral("-----") : codigo) +
               QStringLiteral(") ===>") + locator;
    }
};

// Rows read between two repaints of a long list.
constexpr int kFilasEntreEventos = 200;

}  // namespace

FListMun::FListMun(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FListMun"));
    setWindowTitle(QStringLiteral("Municipios"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    raiz->addWidget(Label1);
    EdicionListMun = new QLineEdit(this);
    EdicionListMun->setObjectName(QStringLiteral("ListMun.Edicion"));
    raiz->addWidget(EdicionListMun);
    ListMun = new QListWidget(this);
    ListMun->setObjectName(QStringLiteral("ListMun"));
    ListMun->setMinimumHeight(240);
    raiz->addWidget(ListMun);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    raiz->addWidget(Label2);
    auto* botones = new QHBoxLayout;
    Aceptar = new QPushButton(QStringLiteral("&Aceptar y Salir"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("&Cancelar y Salir"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton* b : {Aceptar, Cancelar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    setFixedWidth(460);

    for (QWidget* w : {static_cast<QWidget*>(EdicionListMun), static_cast<QWidget*>(ListMun),
                       static_cast<QWidget*>(Aceptar), static_cast<QWidget*>(Cancelar)})
        w->installEventFilter(this);

    connect(Aceptar, &QPushButton::clicked, this, &FListMun::AceptarClick);
    connect(Cancelar, &QPushButton::clicked, this, &FListMun::CancelarClick);
    connect(EdicionListMun, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QString capitales = texto.toUpper();
        if (capitales != texto) {
            const int cursor = EdicionListMun->cursorPosition();
            EdicionListMun->setText(capitales);
            EdicionListMun->setCursorPosition(cursor);
        }
        Posiciona(capitales);
    });
    connect(ListMun, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { EdicionListMun->setText(item->text()); });
}

FListMun::~FListMun() = default;

void FListMun::EstadoLabel1(const QString& texto, bool rojo) {
    Label1->setText(texto);
    Label1->setStyleSheet(rojo ? QStringLiteral("color: rgb(255, 0, 0)")
                               : QStringLiteral("color: rgb(0, 0, 255)"));
}

void FListMun::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (activado_) return;
    activado_ = true;
    const bool municipios = EntregaLista().ListaDeMunicipios;
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
    Label2->setText(municipios
                        ? QStringLiteral("Se le recuerda que aquí solo se pueden modificar, borrar o añadir "
                                         "Poblaciones que sean Municipios")
                        : QStringLiteral("Se le recuerda que aquí solo se pueden modificar, borrar o añadir "
                                         "Poblaciones que NO sean Municipios"));
    EstadoLabel1(municipios ? QStringLiteral(" Seleccionando Municipios .- Espere, por favor")
                            : QStringLiteral(" Seleccionando Poblaciones .- Espere, por favor"),
                 true);
    ListMun->setEnabled(false);
    EdicionListMun->setEnabled(false);
    // Filled once the window is on screen, so it paints while a long list loads.
    QTimer::singleShot(0, this, &FListMun::MuestraPoblacionesProvincia);
}

void FListMun::MuestraPoblacionesProvincia() {
    ListMun->clear();
    EdicionListMun->clear();
    const EntregaListaMunicipios& entrega = EntregaLista();
    numeroProvincia_.clear();
    QString numero;
    if (!ObtieneNumeroProvincia(entrega.ProvinciaLista, numero)) {
        EstadoLabel1(QStringLiteral(" Falta la Provincia o el nombre es erróneo"), true);
        Cancelar->setEnabled(true);
        emit listaCargada();
        return;
    }
    numeroProvincia_ = numero;
    QVector<Entrada> entradas;
    try {
        auto base = db::Database::open(RutaBaseMunicipios(), db::Database::Mode::ReadOnly);
        {
            const QString campo =
                entrega.ListaDeMunicipios ? QStringLiteral("Municipio") : QStringLiteral("Poblacion");
            auto filas = base->openRecordset(
                QStringLiteral("SELECT %1, Codigo, Latitud, Longitud FROM %2 WHERE Prov = ?")
                    .arg(campo, entrega.ListaDeMunicipios ? QStringLiteral("Municipios")
                                                          : QStringLiteral("Poblaciones")),
                db::RecordsetType::Snapshot, {numero});
            for (int leidas = 0; !filas->eof(); filas->moveNext(), ++leidas) {
                Entrada e;
                comun::DecodificaTextoMunicipios(e.nombre, filas->text(campo));
                const QString codigo = filas->text(QStringLiteral("Codigo"));
                if (!codigo.isEmpty()) comun::DecodificaCodigoMunicipio(e.codigo, codigo);
                const QString lat = filas->text(QStringLiteral("Latitud"));
                const QString lon = filas->text(QStringLiteral("Longitud"));
                float longitud = 0, latitud = 0;
                if (!lat.isEmpty() && !lon.isEmpty() && ConviertePosicionTexto(lat, lon, longitud, latitud)) {
                    e.latitud = lat;
                    e.longitud = lon;
                    ConvierteCoordenadasEnLocator(e.locator, longitud, latitud);
                } else {
                    e.latitud = e.longitud = QStringLiteral("-");
                }
                entradas.append(e);
                if (leidas % kFilasEntreEventos == kFilasEntreEventos - 1) QApplication::processEvents();
            }
        }
        base->close();
    } catch (const db::DbError& error) {
        // Nothing can be chosen from a list that could not be read.
        ListMun->clear();
        EstadoLabel1(QStringLiteral(" No se puede leer la base de datos de municipios: ") + error.message(),
                     true);
        Cancelar->setEnabled(true);
        emit listaCargada();
        return;
    }
    std::stable_sort(entradas.begin(), entradas.end(), [](const Entrada& a, const Entrada& b) {
        return a.linea().compare(b.linea(), Qt::CaseInsensitive) < 0;
    });
    for (const Entrada& e : entradas) {
        auto* item = new QListWidgetItem(e.linea(), ListMun);
        item->setData(DatoNombre, e.nombre);
        item->setData(DatoCodigo, e.codigo);
        item->setData(DatoLatitud, e.latitud);
        item->setData(DatoLongitud, e.longitud);
        item->setData(DatoLocator, e.locator);
    }
    ListMun->setCurrentRow(-1);
    EstadoLabel1(QStringLiteral("Seleccione una Población de la lista o vaya tecleando sus iniciales. ") +
                     QStringLiteral("La lista se irá posicionando automáticamente en correspondencia ") +
                     QStringLiteral("a las letras tecleadas."),
                 false);
    ListMun->setEnabled(true);
    EdicionListMun->setEnabled(true);
    EdicionListMun->setFocus(Qt::OtherFocusReason);
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    emit listaCargada();
}

void FListMun::Posiciona(const QString& texto) {
    for (int i = 0; i < ListMun->count(); ++i) {
        if (ListMun->item(i)->text().startsWith(texto)) {
            // The entry found becomes current, so Aceptar takes it at once.
            ListMun->setCurrentRow(i);
            ListMun->scrollToItem(ListMun->item(i));
            return;
        }
    }
}

void FListMun::AceptarClick() {
    QListWidgetItem* item = ListMun->currentItem();
    if (!item) {
        ui::msgBox(QStringLiteral("Hay que selecionar una localidad"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERROR"), this);
        return;
    }
    EntregaListaMunicipios& e = EntregaLista();
    e.TextoElegidoLista = item->text();
    e.CodigoElegidoLista =
        QStringLiteral("%1").arg(item->data(DatoCodigo).toString().toInt(), 5, 10, QLatin1Char('0'));
    done(QDialog::Accepted);
}

void FListMun::CancelarClick() {
    EntregaListaMunicipios& e = EntregaLista();
    e.TextoElegidoLista.clear();
    e.CodigoElegidoLista.clear();
    done(QDialog::Rejected);
}

bool FListMun::Tecla(QKeyEvent* tecla) {
    if (!ui::SinModificadores(tecla)) return false;
    if (tecla->key() == Qt::Key_F12) {
        if (Aceptar->isEnabled()) {
            Aceptar->setFocus(Qt::OtherFocusReason);
            Aceptar->click();
        }
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        // Esc while the list loads does nothing, and never closes the window by itself.
        if (Cancelar->isEnabled()) {
            Cancelar->setFocus(Qt::OtherFocusReason);
            Cancelar->click();
        }
        return true;
    }
    return false;
}

bool FListMun::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (Tecla(tecla)) return true;
        // The arrow keys of the edit line walk the list below it, as in a combo box.
        if (objeto == EdicionListMun && (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) &&
            ListMun->count() > 0) {
            int fila = ListMun->currentRow();
            fila = tecla->key() == Qt::Key_Down ? std::min(fila + 1, ListMun->count() - 1)
                                                : std::max(fila - 1, 0);
            ListMun->setCurrentRow(fila);
            EdicionListMun->setText(ListMun->item(fila)->text());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FListMun::keyPressEvent(QKeyEvent* evento) {
    if (Tecla(evento)) return;
    QDialog::keyPressEvent(evento);
}

void FListMun::closeEvent(QCloseEvent* evento) {
    // The system's close command hands back nothing: the opener's values stay.
    evento->accept();
    QDialog::done(QDialog::Rejected);
}

void FListMun::reject() {
    // Only Cancelar or the system's close leave the window.
    if (Cancelar->isEnabled()) CancelarClick();
}

}  // namespace bv::geo
