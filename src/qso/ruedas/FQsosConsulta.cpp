// The nets window's online look-ups: QrzCom and DatosBrivante start the
// direct route of the look-up driver; the window's commands and state word
// are switched off for it and given back at its end.

#include <QLineEdit>
#include <QPushButton>

#include "countries/Paises.h"
#include "platform/ui/Manejador.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/ruedas/FQsos.h"
#include "stations/ConsultaInternet.h"
#include "stations/FuentesCallbook.h"

namespace bv::qso {

namespace fqsos_consulta {
const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kQrzCom1 = QStringLiteral("QrzCom1");
const QString kQrzCom2 = QStringLiteral("QrzCom2");
}  // namespace fqsos_consulta

class FQsos::AdaptadorConsulta : public estaciones::VentanaConsulta {
public:
    explicit AdaptadorConsulta(FQsos& v) : v_(v), botones_(&v) {}
    QString IndicativoConsulta() const override { return v_.Text2(0) ? v_.Text2(0)->text() : QString(); }
    estaciones::BotonesFuenteDatos& Fuentes() override { return botones_; }
    void DeshabilitaComandos() override {}
    void RestauraComandos() override {}
    estaciones::RegistroEstacion* Registro() override { return v_.contexto_.Estaciones; }
    QString NombrePais(const QString& indicativo) override {
        QString nombre;
        if (!v_.contexto_.BasePaises.isEmpty())
            paises::ObtieneNombrePaisIndicativo(v_.contexto_.BasePaises, indicativo, nombre);
        return nombre;
    }
    void MuestraConsulta() override {
        LimpiaCajasEstacion(v_);
        MuestraDatosEstacion(v_);
        // Each box's focus handling runs once, as when typed into.
        const int n = v_.contexto_.Estaciones ? int(v_.contexto_.Estaciones->Definicion().fields.size()) : 0;
        for (int i = 0; i <= n - 2; ++i) v_.EnfocaEstacion(i);
    }

private:
    FQsos& v_;
    estaciones::BotonesFuentePorNombre botones_;
};

void FQsos::PreparaConsultaInternet() {
    adaptador_ = std::make_shared<AdaptadorConsulta>(*this);
    Consulta = new estaciones::ConsultaInternet(*adaptador_, this);
    Consulta->IndicativoEstacionBase = contexto_.IndicativoEstacionBase;
    ui::Conecta(QrzCom, &QPushButton::clicked, this, [this] { IniciaConsultaInternet(true); });
    ui::Conecta(DatosBrivante, &QPushButton::clicked, this, [this] { IniciaConsultaInternet(false); });
    ui::Conecta(Consulta, &estaciones::ConsultaInternet::terminada, this, &FQsos::RestauraTrasConsulta);
}

void FQsos::IniciaConsultaInternet(bool qrz) {
    using namespace fqsos_consulta;
    if (Consulta->EnCurso()) return;
    QString& estado = Qso().EstadoEntrada;
    // The state word first: the driver disables the buttons at once.
    DeshabilitaBotones();
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(true);
    if (estado == kAlta)
        estado = kQrzCom1;
    else if (estado == kModificar)
        estado = kQrzCom2;
    if (qrz)
        Consulta->IniciaQrz();
    else
        Consulta->IniciaHamQth();
}

void FQsos::RestauraTrasConsulta(bool mostrada) {
    using namespace fqsos_consulta;
    for (QPushButton* b : {Estadistica, CtrlF1, Graba, VerQsos, Aceptar}) b->setEnabled(true);
    QString& estado = Qso().EstadoEntrada;
    const bool alta = estado == kQrzCom1;
    const bool modificar = estado == kQrzCom2;
    if (alta) estado = kAlta;
    if (modificar) estado = kModificar;
    if (!mostrada) {
        EnfocaCaja(Qso().CajaActual);
        return;
    }
    if (alta && Qso().ZonaEntrada == QLatin1String("LINEAQSOS"))
        Linea(ColumnaSesion::Indicativo, Sesion().LineaQsoActual)->setFocus(Qt::OtherFocusReason);
    else if (alta || modificar)
        EnfocaCaja(Qso().CajaActual);
    else if (estado == QLatin1String("CLUSTER"))
        Aceptar->setFocus(Qt::OtherFocusReason);
}

}  // namespace bv::qso
