#include "countries/SelPaisMismoPrefijo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "countries/ResolucionComun.h"
#include "platform/db/Database.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::paises {

namespace {

const QString kSalto = QStringLiteral("\r\n");

bool HayFila(db::Database& base, const QString& sql, const QVariantList& valores) {
    auto rs = base.openRecordset(sql, db::RecordsetType::Snapshot, valores);
    return !rs->eof();
}

void BorraFilaProvisional(db::Database& base, const QString& prefijo, const QString& dxcc) {
    base.execute(QStringLiteral("DELETE FROM Prefijos WHERE Prefijo = ? AND Dxcc = ?"), {prefijo, dxcc});
}

}  // namespace

EstadoPrefijoAmbiguo& PrefijoAmbiguo() {
    static EstadoPrefijoAmbiguo estado;
    return estado;
}

QString EscapaComodines(const QString& texto) {
    QString t;
    t.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_') t += u'\\';
        t += c;
    }
    return t;
}

SelPaisMismoPrefijo::SelPaisMismoPrefijo(db::Database& base, QWidget* parent) : QDialog(parent), base_(base) {
    setObjectName(QStringLiteral("SelPaisMismoPrefijo"));
    EstadoPrefijoAmbiguo& e = PrefijoAmbiguo();

    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(
        QStringLiteral("NO se ha podido determinar el País de la estación ") + e.IndicativoPendiente +
        QStringLiteral(" ya que pueden ser varios paises los que comparten el prefijo. ") + kSalto + kSalto +
        QStringLiteral(" SELECCIONE uno de los paises de la lista y pulse ACEPTAR.") + kSalto + kSalto +
        QStringLiteral("Si DESCONOCE el País pulse CANCELAR pero en este caso es posible que el "
                       "prefijo NO SEA ASIGNADO a ningún Pais .") +
        kSalto + kSalto);
    raiz->addWidget(Label1);
    ListaPaisesMismoPrefijo = new QListWidget(this);
    ListaPaisesMismoPrefijo->setObjectName(QStringLiteral("ListaPaisesMismoPrefijo"));
    raiz->addWidget(ListaPaisesMismoPrefijo);
    ListaPrefijos = new QListWidget(this);
    ListaPrefijos->setObjectName(QStringLiteral("ListaPrefijos"));
    ListaPrefijos->hide();
    Label2 = new QLabel(QStringLiteral("Se REQUIERE que seleccione un PAÍS"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    Label2->hide();
    raiz->addWidget(Label2);
    auto* botones = new QHBoxLayout;
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    for (QPushButton* b : {Aceptar, Cancelar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    // The earlier callsign's provisional row goes first.
    if (e.IndicativoPendiente != e.IndicativoProvisional && !e.IndicativoProvisional.isEmpty())
        BorraFilaProvisional(base_, e.IndicativoProvisional, e.DxccProvisional);

    {
        auto filas = base_.openRecordset(
            QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos WHERE Prefijo LIKE ? ESCAPE '\\'"),
            db::RecordsetType::Snapshot, {EscapaComodines(e.PrefijoPendiente) + QLatin1Char('%')});
        QStringList claves;
        for (; !filas->eof(); filas->moveNext()) {
            auto pais = base_.openRecordset(QStringLiteral("SELECT Dxcc, Pais FROM Dxcc WHERE Dxcc = ?"),
                                            db::RecordsetType::Snapshot, {filas->value(1)});
            if (pais->eof()) continue;
            const QString clave = pais->text(QStringLiteral("Dxcc"));
            if (claves.contains(clave)) continue;
            claves << clave;
            ListaPaisesMismoPrefijo->addItem(pais->text(QStringLiteral("Pais")));
            ListaPrefijos->addItem(clave);
        }
    }

    ui::Conecta(ListaPaisesMismoPrefijo, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int fila = ListaPaisesMismoPrefijo->row(item);
        PrefijoAmbiguo().PrefijoPendiente = ListaPrefijos->item(fila)->text();
    });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &SelPaisMismoPrefijo::AceptarClick);
    ui::Conecta(Cancelar, &QPushButton::clicked, this, &SelPaisMismoPrefijo::CancelarClick);
    adjustSize();
    ui::PreparaFormulario(this);
}

SelPaisMismoPrefijo::~SelPaisMismoPrefijo() = default;

void SelPaisMismoPrefijo::AceptarClick() {
    const int fila = ListaPaisesMismoPrefijo->currentRow();
    if (fila < 0 || !ListaPaisesMismoPrefijo->item(fila)->isSelected()) {
        ui::beep();
        Label2->show();
        return;
    }
    EstadoPrefijoAmbiguo& e = PrefijoAmbiguo();
    e.PrefijoPendiente = ListaPrefijos->item(fila)->text();
    if (!HayFila(base_, QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos WHERE Prefijo = ? AND Dxcc = ?"),
                 {e.IndicativoPendiente, e.PrefijoPendiente})) {
        base_.execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                      {e.IndicativoPendiente, e.PrefijoPendiente});
        e.DxccProvisional = e.PrefijoPendiente;
        e.IndicativoProvisional = e.IndicativoPendiente;
    }
    QDialog::accept();
}

void SelPaisMismoPrefijo::CancelarClick() {
    LimpiaCachePrefijo();
    QDialog::reject();
}

void SelPaisMismoPrefijo::reject() try {
    // Escape and the window's close box leave without a choice, as Cancelar.
    CancelarClick();
} catch (...) {
    ui::InformaDelError();
}

void CompruebaPrefijoAmbiguo(const QString& basePaises, const QString& c, QWidget* parent) {
    if (c.contains(QLatin1Char('-'))) return;
    EstadoPrefijoAmbiguo& e = PrefijoAmbiguo();
    e.PrefijoPendiente.clear();
    e.IndicativoPendiente = c;
    auto base = db::Database::open(basePaises);
    // A callsign with a row of its own, or one that the country file binds as
    // a whole, has its country already.
    const auto tieneFila = [&](QStringView v) {
        return HayFila(*base, QStringLiteral("SELECT Prefijo FROM Prefijos WHERE Prefijo = ?"), {v.toString()});
    };
    if (tieneFila(c) || detalle::IndicativoEntero(c, [&](QStringView v) {
            return tieneFila(QString(QString(detalle::kMarcaEntero) + v.toString()));
        })) {
        e.PrefijoPendiente.clear();
        e.IndicativoPendiente.clear();
        return;
    }
    for (qsizetype i = 0; i < c.size(); ++i) {
        e.PrefijoPendiente = c.left(c.size() - i);
        if (HayFila(*base, QStringLiteral("SELECT Prefijo FROM Prefijos WHERE Prefijo LIKE ? ESCAPE '\\'"),
                    {EscapaComodines(e.PrefijoPendiente) + QStringLiteral("-%")})) {
            SelPaisMismoPrefijo dialogo(*base, parent);
            dialogo.exec();
            return;
        }
    }
    LimpiaCachePrefijo();
}

void LimpiaCachePrefijo() {
    EstadoPrefijoAmbiguo& e = PrefijoAmbiguo();
    e.PrefijoPendiente.clear();
    e.IndicativoPendiente.clear();
    e.IndicativoProvisional.clear();
    e.DxccProvisional.clear();
}

void BorraPrefijoProvisional(const QString& basePaises) {
    EstadoPrefijoAmbiguo& e = PrefijoAmbiguo();
    if (e.PrefijoPendiente.isEmpty()) return;
    // Database::open tries a failing open once more itself.
    auto base = db::Database::open(basePaises);
    BorraFilaProvisional(*base, e.IndicativoPendiente, e.PrefijoPendiente);
}

}  // namespace bv::paises
