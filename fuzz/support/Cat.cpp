#include "support/Cat.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimer>

#include "VentanaCatPrueba.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/BaseCat.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "support/Pty.h"

namespace bv::fuzz {

namespace {

constexpr int kPuerto = 7;
const QString kFrecuencia0 = QStringLiteral("14.195.000");
const QString kFrecuencia1 = QStringLiteral("07.050.000");
const QString kVfoA = QStringLiteral("VFO A");
const QString kVfoB = QStringLiteral("VFO B");

}  // namespace

BancoCat::BancoCat(QStringList modelos) : modelos_(std::move(modelos)) {
    CarpetaPrograma({"BvCat.Mdb"});
    pty_ = std::make_unique<test::Pty>();
    serial::setDevice(kPuerto, pty_->device());
    v_ = std::make_unique<test::VentanaCatPrueba>();
}

BancoCat::~BancoCat() = default;

void BancoCat::Conecta(int modelo) {
    if (modelo == conectado_) return;
    radio::DesconectaCat(*v_);
    radio::ReiniciaCat();
    const QStringList partes = modelos_[modelo].split(u'|');
    auto base = radio::AbreBaseCat();
    base->execute(QStringLiteral("UPDATE Control SET MarcaActual = ?, ModeloActual = ?, Puerto = ?"),
                  {partes[0], partes[1], kPuerto});
    const int id = base->scalar(QStringLiteral("SELECT IdEquipo FROM Equipos WHERE Marca = ? AND Modelo = ?"),
                                {partes[0], partes[1]})
                       .toInt();
    comandos_.clear();
    for (const radio::FilaComando& f : radio::LeeComandosCat(id)) comandos_ << f.Cmd;
    base.reset();
    radio::Cat().ConexionCatPedida = true;
    radio::ConectaCat(*v_);
    BV_FUZZ_CHECK(radio::Cat().IdEquipoCat == id && v_->panel.ComCat->isOpen());
    modos_.clear();
    for (const QString& m : radio::Cat().ModosEquipoCat)
        if (!m.isEmpty()) modos_ << m;
    BV_FUZZ_CHECK(!modos_.isEmpty() && !comandos_.isEmpty());
    v_->panel.TimerPolling->stop();
    conexion_ = radio::Cat();
    conexion_.BufferCat.clear();
    conectado_ = modelo;
}

void BancoCat::Prepara(int comando, bool operador) {
    // Every input starts from the state the connection left, so that a
    // found input does the same again alone.
    radio::GlobalesCat& c = radio::Cat();
    c = conexion_;
    radio::PanelCat& p = v_->panel;
    p.TimerPolling->stop();
    p.Timer3->stop();
    const std::pair<int, QString> panel[] = {{0, kFrecuencia0}, {6, kFrecuencia0}, {1, kFrecuencia1},
                                             {2, modos_[0]},    {10, modos_[0]},   {7, kVfoA},
                                             {11, kVfoA}};
    for (const auto& [i, texto] : panel) p.CatDisplay(i)->setText(texto);
    // What an operator's change is undone to.
    c.EtiquetaVfoGuardadaCat = kVfoA;
    c.FrecuenciaGuardadaCat = c.FrecuenciaAnteriorCat = kFrecuencia0;
    c.FrecuenciaOtroVfoGuardadaCat = kFrecuencia1;
    c.ModoGuardadoCat = modos_[0];
    c.EstadoPanelCat = operador ? 1 : 0;
    c.PuertosAbiertos[0] = true;
    p.ListaComandosCat->clear();
    if (comando > 0) {
        p.ListaComandosCat->addItem(comandos_[(comando - 1) % comandos_.size()]);
        radio::EnviaSiguienteComandoCat(*v_);
    }
}

void BancoCat::Comprueba() {
    const auto d = [this](int i) { return v_->panel.CatDisplay(i)->text(); };
    QString panel;
    for (int i : {0, 6, 1, 2, 10, 7, 11}) panel += QStringLiteral(" %1=\"%2\"").arg(i).arg(d(i));
    const QString visto = QStringLiteral("%1 %2, cola [%3], panel%4")
                              .arg(radio::Cat().MarcaEquipoCat, radio::Cat().ModeloEquipoCat,
                                   comandosEnCola().join(u','), panel);
    // Each value is shown in both of its displays, never in one alone.
    BV_FUZZ_CHECK_DETALLE(d(0) == d(6) && d(2) == d(10) && d(7) == d(11), visto);
    static const QRegularExpression forma(QStringLiteral("^[0-9]{2,4}\\.[0-9]{3}\\.[0-9]{3}$"));
    BV_FUZZ_CHECK_DETALLE(forma.match(d(0)).hasMatch() && forma.match(d(1)).hasMatch(), visto);
    // A YAESU mode code the model has no name for is shown as it came: a
    // character of a text reply, a byte in hex of a block.
    static const QRegularExpression codigo(QStringLiteral("^(.|[0-9A-F]{2})$"));
    const bool yaesu = radio::Cat().MarcaEquipoCat == QStringLiteral("YAESU");
    BV_FUZZ_CHECK_DETALLE(modos_.contains(d(2)) || (yaesu && codigo.match(d(2)).hasMatch()), visto);
    BV_FUZZ_CHECK_DETALLE(d(7) == kVfoA || d(7) == kVfoB, visto);
    // The queue holds commands of the model only.
    for (const QString& c : comandosEnCola()) BV_FUZZ_CHECK_DETALLE(comandos_.contains(c), visto);
}

QStringList BancoCat::comandosEnCola() const {
    QStringList cola;
    const QListWidget* lista = v_->panel.ListaComandosCat;
    for (int i = 0; i < lista->count(); ++i) cola << lista->item(i)->text();
    return cola;
}

void BancoCat::Vacia() {
    // What was written to the radio leaves the port, and the far end drops it.
    v_->panel.TimerPolling->stop();
    v_->panel.Timer3->stop();
    for (int vez = 0; vez < 2; ++vez) QCoreApplication::processEvents();
    v_->panel.TimerPolling->stop();
}

void BancoCat::Ejecuta(const uint8_t* datos, size_t largo) {
    Lector l(datos, largo);
    Conecta(l.Byte() % modelos_.size());
    const int comando = l.Byte() % (comandos_.size() + 1);
    const bool operador = l.Byte() & 1;
    ui::BoxScript cajas;
    Prepara(comando, operador);
    while (!l.Vacio()) {
        radio::RecibeBytesCat(*v_, l.Trozo(l.Byte()));
        // A reply that reconnects leaves the window connected to the same radio.
        BV_FUZZ_CHECK(radio::Cat().IdEquipoCat != 0);
    }
    // A wrong reply is a beep or a dropped command, never a box.
    BV_FUZZ_CHECK(cajas.texts().isEmpty());
    Comprueba();
    Vacia();
}

}  // namespace bv::fuzz
