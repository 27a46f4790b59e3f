#pragma once

// "Formato Cabrillo": the modal window in which the operator confirms a
// contest's Cabrillo settings before its Cabrillo files are written: the
// contest type and header categories, e-mail, operators, off-times, and the
// exchange items of the QSO lines with the column of each. Accept checks and
// stores the contest's one `ResumenCabrillo` row; Cancel stores nothing and
// empties the contest name of the hand-over, which tells the caller to write
// no file. Only its two buttons close it.

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bv::db {
class Database;
}

namespace bv::concursos {

// What the contest window hands over: the contest's number, name and
// edition (its settings slots 0, 1, 2) and its own copy of the settings,
// from which the default exchange is taken.
struct ActivoCabrillo {
    qint32 NumeroOrden = 0;
    QString Nombre;
    QString Edicion;
    QStringList Ajustes;
};

class Cabrillo : public QDialog {
    Q_OBJECT
public:
    // `concursos` holds `Concursos` and `ResumenCabrillo`, `libro` the
    // edition's QSOs; both stay open while the window lives.
    Cabrillo(db::Database& concursos, db::Database& libro, ActivoCabrillo& activo, QWidget* parent = nullptr);

    // The contest-type list and the category lists.
    QComboBox *CatConcurso, *Categoria, *CatOverlay, *CatBanda, *CatPotencia, *CatModo;
    QComboBox *CatAsistido, *CatEstacion, *CatTx, *CatTime;
    QLineEdit *OtroCategoria, *EMAIL, *Operadores;
    std::array<QLineEdit*, 3> CatOffTimeInicio{}, CatOffTimeFinal{};

    QGroupBox *PanelCabrillo, *PlantillaCabrillo, *PanelOpciones;
    QCheckBox *CabrilloRstEnv, *CabrilloNumSerieEnv, *CabrilloLiteralEnv, *CabrilloLocatorEnv;
    QCheckBox *CabrilloRstRec, *CabrilloNumSerieRec, *CabrilloLiteralRec, *CabrilloLocatorRec;
    QLineEdit *CMiIndicativo, *CMiRst, *CMiNumero, *CMisLetras, *CMiLocator;
    QLineEdit *CSuIndicativo, *CSuRst, *CSuNumero, *CSusLetras, *CSuLocator;
    QPushButton *Configuracion, *AceptarCabrillo, *CancelarCabrillo;
    QRadioButton *OpcionNumero, *OpcionLetras;
    QPushButton* AceptarOpcion;

    bool CargandoCabrillo = false;
    QString NombreConcursoCabrillo;
    int LongitudLiteralEnviado = 6;
    int LongitudLiteralRecibido = 6;

    void CargaTipoConcursos();
    void CargaCategoriasCabrillo20();
    void CargaComBoCabrillo30();
    void CalculaColumnasCabrillo();
    void CalculaColumnasEnviadas();
    void CalculaColumnasRecibidas();
    void ConfiguracionAutomaticaCabrillo();
    bool VerificaDatosCabrillo();
    bool VerificaOffTime();
    bool VerificaFechasOffTime(const QString& inicio, const QString& final, int periodo);
    static int BuscaElementoCombo(const QComboBox* lista, const QString& texto);

    // The label that goes with a control (shown and hidden with it).
    QLabel* Etiqueta(const QWidget* control) const;

    void reject() override;  // Escape does not close the window

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Construye();
    void OrdenDeTabulacion();
    void Activa();
    void VerificaControlesLibro();
    void CargaResumenCabrillo();
    void CargaResumenCabrillo20();
    void CargaResumenCabrillo30();
    void TipoSeleccionado(int indice);
    void MarcaCambia(QCheckBox* marca, QLineEdit* caja, bool marcada);
    void AceptarClick();
    void CancelarClick();
    void AceptarOpcionClick();
    bool Falla(const QString& texto, QWidget* foco);
    void Muestra(QWidget* control, bool visible);
    void GrabaResumenCabrillo();

    db::Database& concursos_;
    db::Database& libro_;
    ActivoCabrillo& activo_;
    bool activado_ = false;
    QList<QLineEdit*> columnas_;
    QList<QLineEdit*> offTimes_;
    QHash<const QWidget*, QLabel*> etiquetas_;
};

}  // namespace bv::concursos
