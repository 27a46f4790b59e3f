// The logbook window's online look-ups: QrzCom and DatosBrivante start the
// direct route of the look-up driver. The state word runs as QrzCom1 to
// QrzCom4 (from ALTA, MODIFICAR, browsing, CLUSTER) and comes back, with the
// commands, after a reply, a close, an error or Cancel alike.

#include <QListWidget>
#include <QPushButton>

#include "countries/Paises.h"
#include "platform/ui/Manejador.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/libro/FLibroG.h"
#include "stations/ConsultaInternet.h"
#include "stations/FuentesCallbook.h"

namespace bv::qso {

namespace flibrog_consulta {
const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kCluster = QStringLiteral("CLUSTER");
// Each word is "QrzCom" plus one digit, seven characters in all, which is the form
// EnConsultaInternet tests. The digit remembers the state to go back to.
const QString kQrzCom1 = QStringLiteral("QrzCom1");
const QString kQrzCom2 = QStringLiteral("QrzCom2");
const QString kQrzCom3 = QStringLiteral("QrzCom3");
const QString kQrzCom4 = QStringLiteral("QrzCom4");
}  // namespace flibrog_consulta

// Gives the look-up driver access to the window through a reference, so the window must outlive
// it.
class FLibroG::AdaptadorConsulta : public estaciones::VentanaConsulta {
public:
    explicit AdaptadorConsulta(FLibroG& v) : v_(v), botones_(&v) {}
    QString IndicativoConsulta() const override { return v_.TextoEstacion(0); }
    estaciones::BotonesFuenteDatos& Fuentes() override { return botones_; }
    // Both command hooks are empty because IniciaConsultaInternet and RestauraTrasConsulta switch
    // the buttons themselves, according to the state word.
    void DeshabilitaComandos() override {}
    void RestauraComandos() override {}
    estaciones::RegistroEstacion* Registro() override { return v_.Contexto().Estaciones; }
    // Without a country database the name comes back empty.
    QString NombrePais(const QString& indicativo) override {
        QString nombre;
        if (!v_.libro_.BasePaises.isEmpty())
            paises::ObtieneNombrePaisIndicativo(v_.libro_.BasePaises, indicativo, nombre);
        return nombre;
    }
    void MuestraConsulta() override {
        // Clearing first keeps data of the previous station out of boxes that the new record
        // leaves blank.
        LimpiaCajasEstacion(v_);
        MuestraDatosEstacion(v_);
        // Each box's focus handling runs once, as when typed into.
        estaciones::RegistroEstacion* r = v_.Contexto().Estaciones;
        const int n = r ? int(r->Definicion().fields.size()) : 0;
        // Stops before the last field: with 10 fields it visits boxes 0 to 8. Without a station
        // register n is 0 and nothing is visited.
        for (int i = 0; i <= n - 2; ++i) v_.EnfocaEstacion(i);
    }

private:
    FLibroG& v_;
    estaciones::BotonesFuentePorNombre botones_;
};

// The adapter must exist before the driver, which is built on a reference to it.
void FLibroG::PreparaConsultaInternet() {
    adaptador_ = std::make_shared<AdaptadorConsulta>(*this);
    Consulta = new estaciones::ConsultaInternet(*adaptador_, this);
    ui::Conecta(QrzCom, &QPushButton::clicked, this, [this] { IniciaConsultaInternet(true); });
    ui::Conecta(DatosBrivante, &QPushButton::clicked, this, [this] { IniciaConsultaInternet(false); });
    ui::Conecta(Consulta, &estaciones::ConsultaInternet::terminada, this, [this] { RestauraTrasConsulta(); });
}

bool FLibroG::EnConsultaInternet() const {
    const QString& estado = Qso().EstadoEntrada;
    return Consulta && Consulta->EnCurso() && estado.startsWith(QLatin1String("QrzCom")) && estado.size() == 7;
}

void FLibroG::IniciaConsultaInternet(bool qrz) {
    using namespace flibrog_consulta;
    // A second start would find "QrzCom1", match none of the three known states and overwrite it
    // with "QrzCom3", losing the way back to ALTA.
    if (Consulta->EnCurso()) return;
    QString& estado = Qso().EstadoEntrada;
    // While entering, modifying or in the cluster only two commands are locked; from browsing all
    // are locked and Cancel alone is enabled again.
    if (estado == kAlta || estado == kModificar || estado == kCluster) {
        Estadistica->setEnabled(false);
        Aceptar->setEnabled(false);
    } else {
        DeshabilitaBotones();
        Cancelar->setEnabled(true);
    }
    // estado is a reference, so this changes the window's state directly. It is done before the
    // request starts, so that even an immediate end finds the word to undo.
    estado = estado == kAlta        ? kQrzCom1
             : estado == kModificar ? kQrzCom2
             : estado == kCluster   ? kQrzCom4
                                    : kQrzCom3;
    if (qrz)
        Consulta->IniciaQrz();
    else
        Consulta->IniciaHamQth();
}

// Leaves the state word and the buttons alone; RestauraTrasConsulta puts them back when terminada
// is emitted.
void FLibroG::CancelaConsultaInternet() {
    // Both sockets close: a reply still on its way finds nothing to fill.
    Consulta->Cancela();
}

// Undoes IniciaConsultaInternet by reading the digit in the state word. Any other word changes
// neither state nor buttons, and only the focus is placed by zone.
void FLibroG::RestauraTrasConsulta() {
    using namespace flibrog_consulta;
    EstadoQso& q = Qso();
    QString& estado = q.EstadoEntrada;
    if (estado == kQrzCom1 || estado == kQrzCom2) {
        Estadistica->setEnabled(true);
        Aceptar->setEnabled(true);
        estado = estado == kQrzCom1 ? kAlta : kModificar;
    } else if (estado == kQrzCom4) {
        Estadistica->setEnabled(true);
        Aceptar->setEnabled(true);
        estado = kCluster;
        // The zone is "CLUSTER" here, which neither focus case below covers, so the focus is set
        // at this point.
        ListaCluster->setFocus(Qt::OtherFocusReason);
        return;
    } else if (estado == kQrzCom3) {
        estado.clear();
        HabilitaBotones();
        Cancelar->setEnabled(true);
    }
    if (q.ZonaEntrada == QLatin1String("CONTACTOS"))
        EnfocaCelda(EntradaQso().FilaListaQsos);
    else if (q.ZonaEntrada == QLatin1String("QSO"))
        EnfocaCaja(q.CajaActual);
}

}  // namespace bv::qso
