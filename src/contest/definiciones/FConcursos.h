#pragma once

// The contest definitions window: the contests of the current logbook, one
// on display at a time, with its fields, bands, modes, multiplier and points
// options and its lists. A row of commands puts the window into a state of
// the state word (Qso().EstadoEntrada): "ALTA", "MODIFICAR", "BORRAR",
// "CONSULTA", "AÑADIRCONCURSO" or idle (empty); Aceptar carries the state
// out and Cancelar leaves it.
//
// The window takes the shell's shared databases through its context: the
// opener opens the logbook, countries and stations databases and the band
// row, the window its contests connection and recordsets, in the shell's
// slots, so that closing the shared tables closes them too.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "contest/puntuacion/Concursos.h"
#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bv::concursos {

struct ContextoConcursos {
    QString BaseConcursos;  // path of the contests database
    QString IndicativoEstacionBase;
    QString LocatorEstacionBase;
    bool* PrimeraActivacion = nullptr;
    bool* ConfiguradorPendiente = nullptr;
    QString* SentenciaSql = nullptr;
    // Opens the logbook, countries and stations databases and the band row;
    // throws db::DbError.
    std::function<void()> AbreBases;
    // The band row (one row of Banda), open after AbreBases.
    std::function<db::Recordset*()> TablaBandas;
    // The shell's slots for the contests connection and its two recordsets,
    // each recordset with its open flag.
    std::shared_ptr<db::Database>* BaseConcursosAbierta = nullptr;
    std::unique_ptr<db::Recordset>* ConsultaConcursos = nullptr;
    bool* ConsultaConcursosAbierta = nullptr;
    std::unique_ptr<db::Recordset>* ConsultaControlConcursos = nullptr;
    bool* ControlConcursosAbierto = nullptr;
    // The open logbook database (`BaseLibroAbierta`), after AbreBases.
    std::function<std::shared_ptr<db::Database>()> BaseLibro;
    // Closes the shared tables and databases; runs once, when the window goes.
    std::function<void()> AlCerrar;
};

// The commands of other windows and of later work that the window calls; each
// one place. Unset: the operator is told that it is not in this version.
struct OrdenesConcursos {
    std::function<void(class FConcursos&)> AltaConcurso;           // Aceptar in "ALTA"
    std::function<void(class FConcursos&)> ModificaConcurso;       // Aceptar in "MODIFICAR"
    std::function<void(class FConcursos&)> BorraConcurso;          // Aceptar in "BORRAR"
    std::function<void(class FConcursos&)> ActivaConcurso;         // Amplia
    std::function<void(class FConcursos&)> NuevaEdicion;           // NuevaEdicion
    std::function<void(class FConcursos&)> AñadirConcurso;         // AñadirConcurso
    std::function<bool(class FConcursos&)> ExtraeConfigurador;     // Aceptar in "AÑADIRCONCURSO"
    std::function<void(class FConcursos&)> EditorListas;           // ConfMult
    std::function<void(class FConcursos&)> EditorEspeciales;       // Especiales
    std::function<void(class FConcursos&)> PurgaConcursosSinQsos;  // at load
};
OrdenesConcursos& Ordenes();

class FConcursos : public QWidget {
    Q_OBJECT
public:
    // Loads the window; when a database or table cannot be opened the
    // operator is told and Cargada() is false: the caller deletes it.
    explicit FConcursos(ContextoConcursos contexto, QWidget* parent = nullptr);
    ~FConcursos() override;

    bool Cargada() const { return cargada_; }

    // --- controls ---
    QPushButton *AltaReg, *ConsultaReg, *ModificarReg, *BorrarReg, *AñadirConcurso, *Amplia, *NuevaEdicion,
        *Aceptar, *Cancelar, *FinClientes, *ConfMult, *Especiales;
    ui::ControlArray<QPushButton> MasModos{QStringLiteral("MasModos")};
    QLineEdit *MsgBoton, *NumQsos;
    QLabel *LabelBase, *Label21;
    QGroupBox *FrameMenu, *SeleccionConcurso, *SSFrame3, *FrameListaMeses, *FrameListaConcursos, *Frame3D3,
        *SSFrame6, *PanelLetras, *PanelModosUno, *PanelModosDos;
    QComboBox* Combo1;
    QListWidget *ListaMeses, *ListaConcursos;
    ui::ControlArray<QLineEdit> Text3{QStringLiteral("Text3")};
    ui::ControlArray<QCheckBox> SSCheck2{QStringLiteral("SSCheck2")};  // bands
    ui::ControlArray<QCheckBox> SSCheck1{QStringLiteral("SSCheck1")};  // modes
    QRadioButton *LiteralFijo, *LiteralVariable;
    // The 42 option check boxes by their control name (CadaSubfijo, CQPorDia ...).
    QCheckBox* Opcion(const QString& nombre) const { return opciones_.value(nombre); }
    QStringList NombresOpciones() const;

    // --- what the window carries ---
    ListasConcurso Listas;
    FormatoSubfijo Formato;
    db::Recordset* ConsultaConcursos() const;
    db::Recordset* ConsultaControlConcursos() const;
    const db::TableDef& DefinicionConcursos() const { return definicion_; }
    db::Database* BaseConcursos() const { return base_.get(); }
    std::shared_ptr<db::Database> BaseConcursosCompartida() const { return base_; }
    std::shared_ptr<db::Database> BaseLibro() const { return c_.BaseLibro ? c_.BaseLibro() : nullptr; }

    // Window variables.
    bool CamposEnEdicion = false;
    qint16 PrimerCampoEditable = 1;
    bool NuevaEdicionEnCurso = false;
    bool PreparandoModificacion = false;
    QString NombreConcursoAnterior;
    bool ActivarCheck = false;
    bool PuntosRecibidosIniciados = false;
    bool PuntosEnviadosIniciados = false;
    bool MultiplicadoresActivos = false;
    // What box 41 (letters received) held before a province or "Otros"
    // multiplier turned it to "SI": it goes back once no such multiplier is
    // ticked, unless the operator set the box meanwhile.
    std::optional<QString> RecibeLetrasPrevio;

    // --- operations of the window ---
    void HabilitaBotonesConcursos();
    void DeshabilitaBotonesConcursos();
    void HabilitaCamposConcurso(int modo);  // 0 edit, 1 display
    void LimpiaFormularioConcurso();
    bool MuestraConcurso();
    void MuestraDatosConcurso();
    void MuestraListaProv();
    void MuestraListaDistritos();
    void MuestraListaPaises();
    void MuestraListaPrefijos();
    void MuestraListaCq();
    void MuestraListaMultEspeciales();
    void MuestraListaEspeciales();
    void MuestraFormatoSubfijo();
    void FijaOpcionesMult(bool valor);
    void AjustaCamposSiNo(int caja);
    void AjustaGestionMult(int caja);
    void AjustaGestionPuntos(int caja);
    void ActivarMult(bool activar);
    void RotulaOpcionMult();
    void HabilitaExclusiones();
    // Box 41 to "SI" for a letters multiplier, and back once none is ticked.
    void PonRecibeLetras();
    void DevuelveRecibeLetras();
    void MuestraOpcionesMult();
    // Writes the 44 option fields into `fila`, which is in AddNew or Edit.
    void GrabaOpcionesMult(db::Recordset& fila) const;
    void LimpiaFormatoSubfijo();
    void LimpiaBandasConcurso();
    void LimpiaModosConcurso();
    void AplicaReglaNombre();

    // A field box that takes neither focus nor typing.
    bool CajaBloqueada(int caja) const;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The box that took the focus last and what it held then (CajaSale).
    int cajaConFoco_ = -1;
    QString textoAlEntrar_;
    void ConstruyeVentana();
    QWidget* ConstruyeCampos();
    QWidget* ConstruyeBandasModos();
    QWidget* ConstruyeOpciones();
    void CreaCamposText3();
    void Load();
    void AbreControlConcursos();
    void AjustaLongitudCamposText3(int margen);
    void RotulaBandas();
    void RotulaModosUsuario();
    void CargaComboConcursos();
    void CargaListaMeses();
    void PrimeraActivacion();
    void CargaLista(const QString& tabla, const std::function<void(db::Recordset&)>& fila);

    // Commands.
    bool TeclaDeOrden(QKeyEvent* evento);
    void AltaRegClick();
    void ConsultaRegClick();
    void ModificarRegClick();
    void BorrarRegClick();
    void AceptarClick();
    void CancelarClick();
    void FinClientesClick();
    void Pendiente(const std::function<void(FConcursos&)>& orden, const QString& nombre);
    void MueveFocoCampos(QKeyEvent* evento);

    // Field boxes.
    void Bloquea(int caja, bool bloqueada);
    void Enfoca(int caja);
    QString T(int caja) const;
    void Pon(int caja, const QString& texto);
    void CajaEntra(int caja);
    void CajaSale(int caja);
    void CajaDobleClick(int caja);
    void CajaEnter(int caja);
    QString AyudaCaja(int caja) const;

    // Bands, modes and options.
    void BandaClick(int banda, bool marcada);
    void ModoClick(int modo, bool marcado);
    void MasModosClick(int indice);
    void OpcionCambia(const QString& nombre, bool marcada);
    void Marca(const QString& nombre, bool valor);
    bool Marcada(const QString& nombre) const;
    void GestionManualPuntosClick(bool marcada);
    void LiteralClick(bool fijo, bool seleccionado);
    void ListasClick(bool especiales);

    ContextoConcursos c_;
    bool cargada_ = false;
    bool cerrada_ = false;
    std::shared_ptr<db::Database> base_;
    db::TableDef definicion_;
    QHash<QString, QCheckBox*> opciones_;
    QHash<QObject*, QString> ayudas_;  // help line texts of the frames and buttons
};

}  // namespace bv::concursos
