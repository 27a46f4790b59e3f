#include "contest/definiciones/FConcursos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "comun/avisos/BaseDanada.h"
#include "contest/definiciones/Catalogo.h"
#include "contest/salida/Trazas.h"
#include "platform/ui/ActivacionInicial.h"
#include "platform/ui/Controles.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "schema/PasosConcursos.h"

namespace bv::concursos {

namespace {

QString& Estado() {
    return qso::Qso().EstadoEntrada;
}

const QString kAlta = QStringLiteral("ALTA");
const QString kModificar = QStringLiteral("MODIFICAR");
const QString kBorrar = QStringLiteral("BORRAR");
const QString kConsulta = QStringLiteral("CONSULTA");
const QString kAnadir = QStringLiteral("AÑADIRCONCURSO");

}  // namespace

OrdenesConcursos& Ordenes() {
    static OrdenesConcursos ordenes;
    return ordenes;
}

FConcursos::FConcursos(ContextoConcursos contexto, QWidget* parent)
    : QWidget(parent), c_(std::move(contexto)) {
    setObjectName(QStringLiteral("FConcursos"));
    setWindowTitle(QStringLiteral("Concursos"));
    ui::ActivacionAlMostrar(this);
    ConstruyeVentana();
    Load();
}

FConcursos::~FConcursos() {
    if (!cerrada_) {
        cerrada_ = true;
        base_.reset();
        if (c_.AlCerrar) c_.AlCerrar();
    }
}

db::Recordset* FConcursos::ConsultaConcursos() const {
    return c_.ConsultaConcursos ? c_.ConsultaConcursos->get() : nullptr;
}

db::Recordset* FConcursos::ConsultaControlConcursos() const {
    return c_.ConsultaControlConcursos ? c_.ConsultaControlConcursos->get() : nullptr;
}

// ---------------------------------------------------------------------------
// Load and first activation

void FConcursos::Load() {
    ui::CursorEspera espera;
    ui::PreparaFormulario(this);
    LabelBase->setText(c_.IndicativoEstacionBase);
    try {
        schema::AmpliaListaEspecialesBanda(c_.BaseConcursos);
        schema::AmpliaListaEspecialesPuntosRef(c_.BaseConcursos);
        schema::AmpliaConcursosLiterales(c_.BaseConcursos);
        schema::RenombraModosUsuarioConcursos(c_.BaseConcursos);
        schema::AñadeNuevasBandasConcurso(c_.BaseConcursos);

        if (c_.AbreBases) c_.AbreBases();
        base_ = db::Database::open(c_.BaseConcursos);
        if (c_.BaseConcursosAbierta) *c_.BaseConcursosAbierta = base_;
        definicion_ = base_->tableDef(QStringLiteral("Concursos"));
        AbreControlConcursos();

        schema::CreaTablaListaMultEspeciales(c_.BaseConcursos);
        schema::AnadeCamposEstacionConcursos(c_.BaseConcursos);
        schema::AnadeModosUsuarioConcursos(c_.BaseConcursos);
        schema::AmpliaConcursosVersion(c_.BaseConcursos);
        definicion_ = base_->tableDef(QStringLiteral("Concursos"));
        if (definicion_.fields.size() < kCamposConcurso)
            throw db::DbError(db::DbErrorCode::ItemNotFound,
                              QStringLiteral("la tabla Concursos tiene %1 campos de %2")
                                  .arg(definicion_.fields.size())
                                  .arg(kCamposConcurso));

        CargaListaMeses();
        AjustaLongitudCamposText3(0);
        RotulaBandas();
        RotulaModosUsuario();
        if (Ordenes().PurgaConcursosSinQsos) Ordenes().PurgaConcursosSinQsos(*this);
        CargaComboConcursos();
    } catch (const db::DbError& error) {
        qCWarning(bvConcursos) << "FConcursos:" << error.message();
        if (!comun::AvisaSiDanada(error, this))
            ui::msgBox(QStringLiteral("No se pueden abrir los CONCURSOS del libro: %1").arg(error.message()),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        return;
    }
    for (int i = 0; i <= 80; ++i) Bloquea(i, true);
    if (c_.ConfiguradorPendiente) *c_.ConfiguradorPendiente = false;
    cargada_ = true;
}

void FConcursos::AbreControlConcursos() {
    const QString sql = QStringLiteral("Select * From ControlConcursos");
    if (c_.SentenciaSql) *c_.SentenciaSql = sql;
    auto control = base_->openRecordset(sql, db::RecordsetType::Dynaset);
    if (control->recordCount() == 0)
        throw db::DbError(db::DbErrorCode::NoCurrentRecord,
                          QStringLiteral("ControlConcursos no tiene su fila"));
    control->moveLast();
    if (c_.ControlConcursosAbierto) *c_.ControlConcursosAbierto = true;
    if (c_.ConsultaControlConcursos) *c_.ConsultaControlConcursos = std::move(control);
}

void FConcursos::AjustaLongitudCamposText3(int margen) {
    for (int i = 0; i <= 80 && i < definicion_.fields.size(); ++i) {
        const int largo = LongitudCajaConcurso(i, definicion_.fields[i], margen);
        if (largo >= 0 && Text3(i)) Text3(i)->setMaxLength(largo);
    }
}

void FConcursos::CargaListaMeses() {
    concursos::CargaListaMeses(*this);
}

void FConcursos::CargaComboConcursos() {
    const QString sql = QStringLiteral("Select * From Concursos");
    if (c_.SentenciaSql) *c_.SentenciaSql = sql;
    auto consulta = base_->openRecordset(sql, db::RecordsetType::Dynaset);
    if (c_.ConsultaConcursosAbierta) *c_.ConsultaConcursosAbierta = true;
    if (c_.ConsultaConcursos) *c_.ConsultaConcursos = std::move(consulta);
    db::Recordset* rs = ConsultaConcursos();
    if (!rs || rs->recordCount() == 0) {
        ui::msgBox(QStringLiteral("No hay Concursos Definidos"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("DEFINA ALGUN CONCURSO"), this);
        return;
    }
    Concursos().ConcursoCargado = true;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        Combo1->addItem(EntradaListaConcursos(rs->value(1), rs->value(2)),
                        QVariant(qint32(rs->value(0).toLongLong())));
    const QVariant activo = ConsultaControlConcursos()->value(QStringLiteral("ConcursoActivo"));
    int elegida = 0;
    if (activo.isValid() && !activo.isNull() && activo.toLongLong() != 0) {
        const int i = Combo1->findData(QVariant(qint32(activo.toLongLong())));
        if (i >= 0) elegida = i;
    }
    Combo1->setCurrentIndex(elegida);
    rs->findFirst(QStringLiteral("NumeroOrden = ?"), {Combo1->currentData()});
}

void FConcursos::showEvent(QShowEvent* evento) try {
    QWidget::showEvent(evento);
    if (cargada_ && c_.PrimeraActivacion && *c_.PrimeraActivacion) PrimeraActivacion();
} catch (...) {
    ui::InformaDelError();
}

void FConcursos::PrimeraActivacion() {
    Estado().clear();
    NumQsos->clear();
    NuevaEdicionEnCurso = false;
    if (!MuestraConcurso()) {
        // Nothing on display: the commands on a shown contest stay off, even
        // when an earlier opening left the flag set.
        Concursos().ConcursoCargado = false;
        LimpiaFormularioConcurso();
    } else
        AplicaReglaNombre();
    Label21->setText(QStringLiteral(
        "[F2-Concursos Disponibles].- Con esta opción se muestran los concursos realizados así "
        "como los del año actual pendientes de realizar. \n\n"
        "[F5-Añadir Concurso].- Si el concurso le interesa no está en la lista anterior active "
        "esta opción y seleccione el MES y el CONCURSO que vaya a añadir.\n\n"
        "[F1-Crear Concurso].- Con esta opción el propio usuario puede crear un nuevo concurso "
        "rellenando las Bandas, Modos, Controles enviar/recibir, Multiplicadores, etc., con "
        "arreglo a las Bases.\n\n"
        "[Activaciones].- Con la opción [F1-Crear Concurso] se puede configurar cualquier "
        "activación, para ello hay que prefijar el nombre con ACT-, (por ejemplo ACT-Ermita de "
        "Santa..) y rellenar la casilla 'Letras, Siglas, Controles o Referencias a enviar con la "
        "Referencia o Referencias que vaya a activar.\n"));
    HabilitaBotonesConcursos();
    AltaReg->setFocus();
    *c_.PrimeraActivacion = false;
}

void FConcursos::AplicaReglaNombre() {
    if (T(1) != QStringLiteral("COMARCAS CATALANAS")) return;
    for (int i : {36, 37, 40, 41}) Pon(i, kSi);
}

// ---------------------------------------------------------------------------
// Button sets, locking and clearing

void FConcursos::HabilitaBotonesConcursos() {
    for (QPushButton* b : {AltaReg, ConsultaReg, AñadirConcurso, FinClientes}) b->setEnabled(true);
    if (Concursos().ConcursoCargado)
        for (QPushButton* b : {Amplia, ModificarReg, BorrarReg}) b->setEnabled(true);
    // A new edition copies the contest shown: none, nothing to copy.
    NuevaEdicion->setEnabled(Concursos().ConcursoCargado);
    Aceptar->setEnabled(false);
    Cancelar->setEnabled(false);
}

void FConcursos::DeshabilitaBotonesConcursos() {
    for (QPushButton* b :
         {AltaReg, ConsultaReg, AñadirConcurso, Amplia, ModificarReg, BorrarReg, NuevaEdicion, FinClientes})
        b->setEnabled(false);
}

void FConcursos::HabilitaCamposConcurso(int modo) {
    const bool abre = modo == 0;
    for (int i = 0; i <= 80; ++i) Bloquea(i, !abre);
    for (int b = 0; b < SSCheck2.size(); ++b) SSCheck2(b)->setEnabled(abre);
    for (int m = 0; m < SSCheck1.size(); ++m) SSCheck1(m)->setEnabled(abre);
    LiteralFijo->setEnabled(abre);
    LiteralVariable->setEnabled(abre);
    Especiales->setEnabled(T(42) == kSi);
    if (!abre) {
        ActivarMult(false);
        Opcion(QStringLiteral("GestionManualPuntos"))->setEnabled(false);
        Opcion(QStringLiteral("GestionManualMult"))->setEnabled(false);
        return;
    }
    PuntosRecibidosIniciados = T(42) == kSi;
    PuntosEnviadosIniciados = T(38) == kSi;
    if (T(42) == kSi || T(38) == kSi) Opcion(QStringLiteral("GestionManualPuntos"))->setEnabled(true);
    AjustaGestionMult(47);
}

void FConcursos::LimpiaFormularioConcurso() {
    for (int i = 0; i <= 80; ++i) Pon(i, {});
    for (int i = 126; i <= 131; ++i) Pon(i, {});
    LimpiaBandasConcurso();
    LimpiaModosConcurso();
    for (const char* nombre : {"GestionManualPuntos",
                               "GestionManualMult",
                               "PaisPorBanda",
                               "EstacionPorBanda",
                               "SubfijoPorBanda",
                               "PrefijoPorBanda",
                               "ProvPorBanda",
                               "DistritoPorBanda",
                               "CqPorBanda",
                               "CadaBanda",
                               "CadaPais",
                               "CadaEstacion",
                               "CadaPrefijo",
                               "CadaSubfijo",
                               "CadaProv",
                               "CadaDistrito",
                               "CadaCq",
                               "Otros",
                               "OtrosPorBanda",
                               "ExcluirPais",
                               "ExcluirPrefijo",
                               "ExcluirProv",
                               "ExcluirDistrito",
                               "ExcluirCq"})
        Marca(QString::fromLatin1(nombre), false);
    LiteralFijo->setChecked(false);
    LiteralVariable->setChecked(false);
    Formato = FormatoSubfijo{};
    Listas.Vacia();
}

// ---------------------------------------------------------------------------
// Commands

void FConcursos::Pendiente(const std::function<void(FConcursos&)>& orden, const QString& nombre) {
    if (orden) {
        orden(*this);
        return;
    }
    ui::msgBox(QStringLiteral("«%1» aún no está disponible en esta versión de Brivante.").arg(nombre),
               ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"), this);
}

void FConcursos::AltaRegClick() {
    Estado() = kAlta;
    NumQsos->clear();
    LimpiaFormularioConcurso();
    RecibeLetrasPrevio.reset();
    DeshabilitaBotonesConcursos();
    PrimerCampoEditable = 1;
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Concursos().ConcursoCargado = false;

    const qint64 ultimo = ConsultaControlConcursos()->value(QStringLiteral("UltimoConcurso")).toLongLong();
    Pon(0, QString::number(ultimo + 1));
    Pon(48, c_.LocatorEstacionBase);
    Pon(2, QString::number(QDate::currentDate().year()));
    for (int b : {1, 2, 4, 6, 8}) SSCheck2(b)->setChecked(true);
    for (int i = 18; i <= 22; ++i) Pon(i, kNo);
    SSCheck1(4)->setChecked(true);

    for (int i : {35, 38, 39, 42, 50, 54, 56, 58}) Pon(i, kSi);
    for (int i : {36, 37, 40, 41, 43, 47, 51, 53, 55, 57, 59}) Pon(i, kNo);
    Pon(49, QStringLiteral("BAJA POTENCIA (100 W)"));
    for (int i : {1, 3, 4, 5, 6, 7, 8, 44, 45, 46, 52, 60}) Pon(i, {});

    PuntosEnviadosIniciados = false;
    PuntosRecibidosIniciados = false;
    MultiplicadoresActivos = false;
    AjustaGestionPuntos(38);
    HabilitaCamposConcurso(0);
    Bloquea(0, true);
    CamposEnEdicion = true;
    Enfoca(1);
}

void FConcursos::ModificarRegClick() {
    Estado() = kModificar;
    PreparandoModificacion = true;
    DeshabilitaBotonesConcursos();
    NombreConcursoAnterior = T(1);
    MultiplicadoresActivos = false;
    PrimerCampoEditable = 1;
    CamposEnEdicion = true;
    HabilitaCamposConcurso(0);
    Bloquea(0, true);
    Enfoca(1);
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    PreparandoModificacion = false;
}

void FConcursos::BorrarRegClick() {
    CamposEnEdicion = false;
    Estado() = kBorrar;
    DeshabilitaBotonesConcursos();
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Cancelar->setFocus();
}

void FConcursos::ConsultaRegClick() {
    Estado() = kConsulta;
    NumQsos->clear();
    DeshabilitaBotonesConcursos();
    SeleccionConcurso->show();
    SeleccionConcurso->raise();
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Combo1->setFocus();
}

void FConcursos::AceptarClick() {
    ui::CursorEspera espera;
    const QString estado = Estado();
    if (estado == kBorrar) {
        Pendiente(Ordenes().BorraConcurso, QStringLiteral("Borrar Concurso"));
    } else if (estado == kAlta) {
        AplicaReglaNombre();
        Pendiente(Ordenes().AltaConcurso, QStringLiteral("Crear Concurso"));
    } else if (estado == kModificar) {
        AplicaReglaNombre();
        Pendiente(Ordenes().ModificaConcurso, QStringLiteral("Modificar Concurso"));
    } else if (estado == kConsulta) {
        bool mostrado = false;
        try {
            mostrado = MuestraConcurso();
        } catch (const db::DbError& error) {
            qCWarning(bvConcursos) << "MuestraConcurso:" << error.message();
        }
        if (!mostrado) {
            ui::beep();
            ui::msgBox(QStringLiteral("No se han encontrado CONCURSOS con estas condiciones"),
                       ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("CONSULTA"), this);
            HabilitaBotonesConcursos();
            AltaReg->setFocus();
        }
    } else if (estado == kAnadir) {
        const bool extraido = Ordenes().ExtraeConfigurador && Ordenes().ExtraeConfigurador(*this);
        if (extraido) {
            Concursos().UltimoConcursoAntesCatalogo =
                qint32(ConsultaControlConcursos()->value(QStringLiteral("UltimoConcurso")).toLongLong());
            close();
        } else if (ListaConcursos->currentItem() && ListaConcursos->currentItem()->isSelected()) {
            // The extraction has told the operator why.
            ListaConcursos->setFocus();
        } else {
            ui::beep();
            ui::msgBox(QStringLiteral("No se SELECCIONADO ningún concurso"), ui::Buttons::Ok,
                       ui::Icon::Information, QStringLiteral("SELECCIONAR CONCURSO"), this);
            ListaConcursos->setFocus();
        }
    }
}

void FConcursos::CancelarClick() {
    const QString estado = Estado();
    if (estado == kAlta) {
        NumQsos->clear();
        Estado().clear();
        NuevaEdicionEnCurso = false;
        LimpiaFormularioConcurso();
        CamposEnEdicion = false;
        HabilitaCamposConcurso(1);
    } else if (estado == kModificar) {
        Estado().clear();
        CamposEnEdicion = false;
        try {
            MuestraDatosConcurso();
            MuestraListaProv();
            MuestraListaDistritos();
            MuestraListaPaises();
            MuestraListaMultEspeciales();
            MuestraListaPrefijos();
            MuestraFormatoSubfijo();
            MuestraListaCq();
            MuestraListaEspeciales();
        } catch (const db::DbError& error) {
            ui::msgBox(QStringLiteral("No se puede leer el CONCURSO: %1").arg(error.message()),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        }
        HabilitaCamposConcurso(1);
    } else if (estado == kBorrar) {
        Estado().clear();
    } else if (estado == kConsulta) {
        SeleccionConcurso->hide();
    } else if (estado == kAnadir) {
        FrameListaMeses->hide();
        FrameListaConcursos->hide();
    } else {
        return;
    }
    HabilitaBotonesConcursos();
    AltaReg->setFocus();
}

void FConcursos::FinClientesClick() {
    close();
}

void FConcursos::closeEvent(QCloseEvent* evento) try {
    for (bool abierta : Concursos().VentanaConcursoAbierta) {
        if (abierta) {
            ui::msgBox(QStringLiteral("Debe cerrar antes todos los concursos abiertos"), ui::Buttons::Ok,
                       ui::Icon::Critical, {}, this);
            evento->ignore();
            return;
        }
    }
    if (!cerrada_) {
        cerrada_ = true;
        base_.reset();
        if (c_.AlCerrar) c_.AlCerrar();
    }
    evento->accept();
} catch (...) {
    evento->ignore();
    ui::InformaDelError();
}

// The key map: the window sees every key before the focused control.
bool FConcursos::TeclaDeOrden(QKeyEvent* evento) {
    if (!ui::SinModificadores(evento)) return false;
    QPushButton* boton = nullptr;
    switch (evento->key()) {
        case Qt::Key_F1:
            boton = AltaReg;
            break;
        case Qt::Key_F2:
            boton = ConsultaReg;
            break;
        case Qt::Key_F3:
            boton = ModificarReg;
            break;
        case Qt::Key_F4:
            boton = BorrarReg;
            break;
        case Qt::Key_F5:
            boton = AñadirConcurso;
            break;
        case Qt::Key_F7:
            boton = Amplia;
            break;
        case Qt::Key_F8:
            boton = NuevaEdicion;
            break;
        case Qt::Key_F12:
            boton = Aceptar;
            break;
        case Qt::Key_Escape:
            boton = Cancelar;
            break;
        default:
            return false;
    }
    const bool pulsable = !boton->isHidden() && boton->isEnabled();
    if (pulsable) {
        boton->setFocus();
        boton->click();
        return true;
    }
    return evento->key() == Qt::Key_F7 || evento->key() == Qt::Key_F8;
}

void FConcursos::MueveFocoCampos(QKeyEvent* evento) {
    const int actual = qso::Qso().CajaActual;
    int destino = -1;
    switch (evento->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            evento->accept();
            return;
        case Qt::Key_Up:
            if (actual == 0 || actual == 1)
                destino = 80;
            else if (actual == 2)
                destino = PrimerCampoEditable == 1 ? 1 : 80;
            else if (actual == 53 && T(51) == kNo)
                destino = 51;
            else if (actual == 35)
                destino = 8;
            else
                destino = actual - 1;
            break;
        case Qt::Key_Down:
            if (actual == 51 && T(51) == kNo)
                destino = 53;
            else if (actual == 80)
                destino = PrimerCampoEditable;
            else if (actual == 8)
                destino = 35;
            else
                destino = actual + 1;
            break;
        default:
            return;
    }
    evento->accept();
    Enfoca(destino);
}

void FConcursos::keyPressEvent(QKeyEvent* evento) try {
    if (TeclaDeOrden(evento)) return;
    if (CamposEnEdicion) {
        evento->ignore();
        MueveFocoCampos(evento);
        if (evento->isAccepted()) return;
    }
    QWidget::keyPressEvent(evento);
} catch (...) {
    ui::InformaDelError();
}

}  // namespace bv::concursos
