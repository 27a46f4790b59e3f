// Connecting and disconnecting the radio, the panel's on and off looks, the
// start-up list, the active configuration and the memories.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/BaseCat.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/Conversiones.h"
#include "radio/cat/Internos.h"
#include "radio/cat/TrazaCat.h"

namespace bv::radio {

using namespace interno;

namespace {

const QString kTituloError = QStringLiteral("Error en la conexion del CAT");
const QString kDesconectar = QStringLiteral("DesConectar CAT");

// Shows the rotor (1) or the CAT panel (2); the other stays as it is, so
// that "Conectar CAT" remains at hand when no radio is configured.
void MuestraMarco(VentanaCat& v, int marco) {
    v.Panel().FrameMenu(marco)->show();
    Cat().MenuPanelVisible = marco;
}

QString MensajePuerto(int puerto) {
    const QString salto = QStringLiteral("\r\n");
    const QString dos = salto + salto;
    return QStringLiteral("El puerto COM") + QString::number(puerto) + QStringLiteral(" no existe o no está disponible.") +
           dos +
           QStringLiteral(".- Si otro programa está utilizando este puerto COM, cierre el programa lo está utilizando o "
                          "seleccione otro puerto.") +
           dos + QStringLiteral(".- Si está utilizando un ADAPTADOR USB de puerto COM, conecte el adaptador USB al PC.") +
           dos +
           QStringLiteral(".- Si está utilizando un INTERFACE para el CAT conectado por USB,  conecte y encienda el "
                          "INTERFACE al PC.") +
           dos +
           QStringLiteral(".- Si está utilizando una EMISORA conectada por USB para el CAT, conecte y encienda la EMISORA.") +
           dos +
           QStringLiteral("La conexión CAT no ha podido realizarse. Es posible que el sistema operativo cancele Brivante.") +
           dos;
}

void FallaPuerto(VentanaCat& v, int puerto) {
    ui::msgBox(MensajePuerto(puerto), ui::Buttons::Ok, ui::Icon::Critical, kTituloError);
    Cat().PuertosAbiertos[0] = false;
    DesconectaCat(v);
}

// The CAT database cannot give what the connection needs.
void FallaBase(VentanaCat& v, const QString& motivo) {
    ui::msgBox(motivo + QStringLiteral("\r\n\r\nLa conexión CAT no ha podido realizarse."), ui::Buttons::Ok,
               ui::Icon::Critical, kTituloError);
    Cat().PuertosAbiertos[0] = false;
    DesconectaCat(v);
}

QString MotivoBase(const db::DbError& error) {
    if (error.code() == db::DbErrorCode::FileNotFound)
        return QStringLiteral("No se encuentra la base de datos del CAT BvCat.Mdb en la carpeta del programa.");
    return QStringLiteral("No se puede leer la base de datos del CAT BvCat.Mdb: ") + error.message();
}

struct EquipoLeido {
    QString baudios, bits, paridad, bitStop, controlFlujo;
};

}  // namespace

void ConectaCat(VentanaCat& v) {
    GlobalesCat& c = Cat();
    PanelCat& p = v.Panel();
    int puerto = 0;
    bool rts = false;
    bool dtr = false;
    try {
        auto base = AbreBaseCat();
        auto control = base->openRecordset(QStringLiteral("Control"), db::RecordsetType::Dynaset);
        if (control->eof())
            throw db::DbError(db::DbErrorCode::NoCurrentRecord, QStringLiteral("la tabla Control no tiene filas"));
        c.MarcaEquipoCat = control->text(QStringLiteral("MarcaActual"));
        c.ModeloEquipoCat = control->text(QStringLiteral("ModeloActual"));
        puerto = int(control->value(QStringLiteral("Puerto")).toLongLong());
        rts = control->value(QStringLiteral("RTS")).toBool();
        dtr = control->value(QStringLiteral("DTR")).toBool();
        for (int n = 1; n <= kMemoriasCat; ++n) {
            const QString campo = QStringLiteral("MemCat%1").arg(n);
            if (control->fieldIndex(campo) < 0) continue;
            const QString memoria = control->text(campo);
            if (!memoria.isEmpty()) c.MemoriasCat[n] = memoria;
        }
    } catch (const db::DbError& error) {
        FallaBase(v, MotivoBase(error));
        return;
    }

    if (c.MarcaEquipoCat.isEmpty() || c.MarcaEquipoCat == QStringLiteral("Sin CAT") || c.ModeloEquipoCat.isEmpty() ||
        puerto <= 0) {
        MuestraMarco(v, 1);
        return;
    }

    p.ComCat->setPort(puerto);
    if (p.ComCat->open() != serial::NoError) {
        FallaPuerto(v, puerto);
        return;
    }
    p.ComCat->close();

    MuestraMarco(v, 2);
    PonColorBotonCat(p.CatBoton(20), kColorRojo);
    p.CatBoton(20)->setText(kDesconectar);
    PonDisplay(v, 9, QStringLiteral("Conectando"));
    RegistraTraficoCat(true, QString(), QByteArray(), false);

    EquipoLeido equipo;
    try {
        auto base = AbreBaseCat();
        auto fila = base->openRecordset(QStringLiteral("SELECT * FROM Equipos WHERE Marca = ? AND Modelo = ?"),
                                        db::RecordsetType::Snapshot, {c.MarcaEquipoCat, c.ModeloEquipoCat});
        if (fila->eof()) {
            FallaBase(v, QStringLiteral("El equipo %1 %2 no está en la base de datos del CAT BvCat.Mdb.")
                             .arg(c.MarcaEquipoCat, c.ModeloEquipoCat));
            return;
        }
        c.FrecuenciaMaximaCat = fila->text(QStringLiteral("MaxFrecuencia"));
        c.FrecuenciaMinimaCat = fila->text(QStringLiteral("MinFrecuencia"));
        c.IdEquipoCat = int(fila->value(QStringLiteral("IdEquipo")).toLongLong());
        c.TipoControlCat = fila->text(QStringLiteral("TipoControl"));
        c.DireccionCivCat = fila->text(QStringLiteral("Direccion"));
        equipo = {fila->text(QStringLiteral("Baudios")), fila->text(QStringLiteral("Bits")),
                  fila->text(QStringLiteral("Paridad")), fila->text(QStringLiteral("BitStop")),
                  fila->text(QStringLiteral("ControlFlujo"))};

        c.ModosEquipoCat.fill(QString());
        c.CodigosModoCat.fill(QString());
        auto modos = base->openRecordset(QStringLiteral("SELECT Modo, CmdRxModo FROM Modos WHERE IdEquipo = ?"),
                                         db::RecordsetType::Snapshot, {c.IdEquipoCat});
        for (int i = 0; i < kModosCat && !modos->eof(); ++i, modos->moveNext()) {
            c.ModosEquipoCat[i] = modos->text(QStringLiteral("Modo"));
            c.CodigosModoCat[i] = modos->text(QStringLiteral("CmdRxModo"));
        }
    } catch (const db::DbError& error) {
        FallaBase(v, MotivoBase(error));
        return;
    }

    bool esNumero = false;
    int flujo = equipo.controlFlujo.trimmed().toInt(&esNumero);
    if (!esNumero) flujo = 0;  // no flow control rather than none of the radio's replies
    if (flujo == 2) rts = true;
    p.ComCat->setPort(puerto);
    p.ComCat->setSettings(QStringList{equipo.baudios, equipo.paridad, equipo.bits, equipo.bitStop}.join(u','));
    p.ComCat->setHandshaking(flujo);
    if (p.ComCat->open() != serial::NoError) {
        FallaPuerto(v, puerto);
        return;
    }
    p.ComCat->setDtr(dtr);
    p.ComCat->setRts(rts);

    CargaComandosInicioCat(v);
    c.EstadoSondeoCat = SondeoArranque;
    ArmaTimer(v, 300);
    c.PuertoCatConfigurado = puerto;
    c.LineasPuertoCat = {rts, dtr};
    c.CatConfigurado = true;
}

void DesconectaCat(VentanaCat& v) {
    GlobalesCat& c = Cat();
    DesactivaControlesCat(v);
    if (v.Panel().ComCat->isOpen()) v.Panel().ComCat->close();
    c.PuertosAbiertos[0] = false;
    c.VentanaCatConcurso.clear();
    c.PuertoCatConfigurado = 0;
    c.LineasPuertoCat = {false, false};
    c.CatConfigurado = false;
}

void DesactivaControlesCat(VentanaCat& v) {
    PanelCat& p = v.Panel();
    ParaTimer(v);
    Cat().ConexionCatPedida = false;
    for (int i = 0; i <= 21; ++i)
        if (i != 17) p.CatBoton(i)->setEnabled(false);
    p.CatBoton(20)->setEnabled(true);
    for (int i : {0, 1, 2, 7, 8}) p.CatDisplay(i)->hide();
    for (int i : {6, 10, 11, 9}) p.CatDisplay(i)->clear();
    for (int i = 11; i <= 13; ++i) p.Label48(i)->clear();
    PonColorBotonCat(p.CatBoton(20), kColorAzul);
    p.CatBoton(20)->setText(QStringLiteral("Conectar CAT"));
}

void ActivaControlesCat(VentanaCat& v) {
    PanelCat& p = v.Panel();
    for (int i = 0; i <= 21; ++i) p.CatBoton(i)->setEnabled(true);
    for (int i : {0, 1, 2, 7, 8, 9}) p.CatDisplay(i)->show();
    p.Label48(13)->setText(QStringLiteral("-----"));
    Cat().PasoSintoniaCat = 2;
    p.CatDisplay(8)->hide();
    PonDisplay(v, 0, QStringLiteral("000.000"));
    PonDisplay(v, 1, QStringLiteral("000.000"));
}

void CargaComandosInicioCat(VentanaCat& v) {
    const GlobalesCat& c = Cat();
    VaciaCola(v);
    const QString& marca = c.MarcaEquipoCat;
    const QString& tipo = c.TipoControlCat;
    if (marca == QStringLiteral("ICOM")) {
        Encola(v, {"GET_LIM_QRG", "SEL_VFOB", "GET_QRG", "GET_MODO", "SEL_VFOA", "GET_QRG", "GET_MODO"});
    } else if (marca == QStringLiteral("YAESU")) {
        if (tipo == QStringLiteral("5"))
            Encola(v, {"CAT_ON", "GET_INFO", "SEL_VFOB", "GET_INFO", "SEL_VFOA", "GET_INFO"});
        else if (tipo == QStringLiteral("16"))
            Encola(v, {"GET_INFO"});
        else if (tipo == QStringLiteral("18"))
            Encola(v, {"GET_STATUS", "GET_INFO"});
        else if (tipo == QStringLiteral("32") && c.ModeloEquipoCat == QStringLiteral("FT-990"))
            Encola(v, {"GET_STATUS", "GET_INFO"});
        else if (tipo == QStringLiteral("32") && c.ModeloEquipoCat == QStringLiteral("FT-100"))
            Encola(v, {"SEL_VFOA", "GET_INFO"});
        // Its block does not say which VFO is in use: VFO A is selected, so
        // the label and the mode shown are the radio's.
        else if (tipo == QStringLiteral("32") && (c.ModeloEquipoCat == QStringLiteral("FT-1000MP MARK V") ||
                                                  c.ModeloEquipoCat == QStringLiteral("FT-1000 MP")))
            Encola(v, {"SEL_VFOA", "GET_INFO"});
        else if (tipo == QStringLiteral("32"))
            Encola(v, {"GET_INFO"});
        else if (tipo == QStringLiteral("86"))
            Encola(v, {"CAT_ON", "ACK", "GET_STATUS", "ACK", "CAT_OFF", "ACK"});
        else if (tipo == QStringLiteral("1"))
            Encola(v, {"VFO_INFO", "GET_VFOA", "GET_VFOB"});
        else
            Encola(v, {"GET_INFO"});
    } else if (marca == QStringLiteral("KENWOOD") || marca == QStringLiteral("ELECRAFT") ||
               marca == QStringLiteral("FLEX RADIO")) {
        Encola(v, {"AUTO_INFO_OFF", "GET_QRGA", "GET_QRGB", "GET_INFO"});
    } else if (marca == QStringLiteral("TEN-TEC")) {
        Encola(v, {"GET_INFO", "GET_QRGA", "GET_QRGB", "GET_MODO_A", "GET_MODO_B"});
    }
}

void GuardaEquipoCat() {
    for (int intento = 0; intento < 2; ++intento) {
        try {
            auto base = AbreBaseCat();
            auto control = base->openRecordset(QStringLiteral("Control"), db::RecordsetType::Dynaset);
            if (control->eof()) return;
            control->edit();
            control->setValue(QStringLiteral("MarcaActual"), QString(""));
            control->setValue(QStringLiteral("ModeloActual"), QString(""));
            control->setValue(QStringLiteral("Puerto"), 0);
            control->update();
            return;
        } catch (const db::DbError&) {
            // Opened once more; a second failure leaves Control as it was.
        }
    }
}

void GuardaMemoriaCat(VentanaCat& v, const QString& frecuencia) {
    int n = 0;
    const QString titulo = v.Panel().CatBoton(21)->text();
    for (int i = 1; i <= kMemoriasCat && n == 0; ++i)
        if (titulo == QStringLiteral("Mem %1").arg(i)) n = i;
    if (n == 0) return;
    QString texto = frecuencia;
    while (texto.startsWith(u'0')) texto.remove(0, 1);
    texto.remove(u'.');
    if (!SoloDigitos(texto)) return;
    texto = texto.rightJustified(3, u'0');
    texto.insert(texto.size() - 3, u'.');
    // The column holds ten characters: from 1 GHz up the Hz lose their
    // trailing zeros, and then their last digits, to fit.
    while (texto.size() > 10 && texto.endsWith(u'0')) texto.chop(1);
    if (texto.size() > 10) texto.truncate(10);
    Cat().MemoriasCat[n] = texto;
    try {
        auto base = AbreBaseCat();
        auto control = base->openRecordset(QStringLiteral("Control"), db::RecordsetType::Dynaset);
        if (control->eof()) return;
        control->edit();
        control->setValue(QStringLiteral("MemCat%1").arg(n), texto);
        control->update();
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido guardar la memoria %1 en la base de datos del CAT BvCat.Mdb: ")
                           .arg(n) +
                       error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
    }
}

}  // namespace bv::radio
