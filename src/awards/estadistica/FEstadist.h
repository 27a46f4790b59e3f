#pragma once

// The statistics window of the open award: opened by the main window's
// Estadist, it loads the award's QSOs once per opening (at its first
// activation; a return from a window it opened loads nothing), offers the
// four groupings (F1 to F4), the print (F5), the views and the confirmation
// kinds the award admits (stored with the award). While shown it holds the
// logbook and the countries table open; closing it shows the main window.

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "awards/estadistica/AgrupaEstadistica.h"
#include "awards/cantabria/ComarcasCantabria.h"
#include "awards/nucleo/Condicion.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/estadistica/ListadoEstadistica.h"
#include "awards/mapa/MapasDiploma.h"
#include "awards/nucleo/OrigenLista.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace bv::db {
class Database;
class PreparedQuery;
class Recordset;
}  // namespace bv::db

namespace bv::diplomas {

class FEstadist;

// Log's window: the award list window, or the Cantabria comarcas window.
void AbreVentanaLog(FEstadist& estadistica);
// Ver Mapas: the award map for an award that has one (HayMapaDiploma);
// for any other award a message and the statistics window stays.
void VerMapas(FEstadist& estadistica);

// What other parts of the program do for the window; an empty one does nothing.
struct LugaresEstadistica {
    // The loader's work between the preparation and the end of its run (the
    // copy, the first grouping), for a filter that passed its gate.
    std::function<void(FEstadist&)> CargaCriterio = CargaCriterioEstadistica;
    // A grouping command's own work: button 1 to 4.
    std::function<void(FEstadist&, int boton)> Agrupa = AgrupaVistaEstadistica;
    std::function<void(FEstadist&)> Imprime = ListarEst;
    std::function<void(FEstadist&)> AbreLog = AbreVentanaLog;
    std::function<void(FEstadist&)> AbreMapas = VerMapas;
    std::function<void(FEstadist&)> CargaTablaComarcasCantabria = [](FEstadist&) {
        diplomas::CargaTablaComarcasCantabria();
    };
};

LugaresEstadistica& LugaresEstadist();

// The main window's Estadist: a new statistics window over `principal`,
// gone when it closes.
FEstadist* AbreEstadistica(QWidget* principal);

class FEstadist : public QWidget, public VentanaCriterio, public OrigenLista {
    Q_OBJECT

public:
    // `principal`: the window shown again when this one closes.
    explicit FEstadist(QWidget* principal, QWidget* parent = nullptr);
    ~FEstadist() override;

    // Scaling, centring, the award's confirmation kinds, Sin Contactar's
    // visibility; the window shows itself.
    void Load();
    // Every activation; the first of an opening loads.
    void Activacion();

    bool AbreBase();
    void ActivarMenu();
    void DesactivarMenu();
    void IluminaBoton(int boton);
    // Log: whether the award needs confirmed QSOs, the grouping its rules
    // ask for, then its list window.
    void Log();
    void CargaConfirmacionesDiploma();
    // The confirmation kinds ticked, as a condition appended after
    // " and (FechaReciboQsl <> Null) ".
    Condicion ClausulaConfirmacion() const;
    int TipoVista() const { return tipoVista_; }
    // The grouping flags: 1 by entity ... 4 breakdown (0 none).
    int Agrupacion() const { return agrupacion_; }

    db::Database* BaseLibroAbierta() const { return libro_.get(); }
    db::Recordset* TablaDxcc() const { return dxcc_.get(); }

    // VentanaCriterio
    void TitulosCriterio(const QString& trabajadas, const QString& confirmadas, const QString& agrupar,
                         const QString& panel) override;
    QStringList& ListaDistritos() override { return listaDistritos_; }
    QStringList& ListaCuadriculas() override { return listaCuadriculas_; }
    void Proceso(const QString& paso) override;
    void Progreso(int porcentaje) override;
    void Eventos() override;
    db::Database& Libro() override { return *libro_; }

    // OrigenLista
    const LineasOrdenadas& LineasEstadistica() const override { return *lineas_; }
    QString TextoEntidadesConfirmadas() const override;
    bool SoloConfirmados() const override;
    db::Database* LibroAbierto() const override { return libro_.get(); }
    QWidget* VentanaOrigen() override { return this; }
    QWidget* VentanaPrincipal() const override { return principal_; }

    // The hidden work lists.
    QStringList ListaBanda, ListaEntidad;
    // What a grouping run reads and counts.
    QString CampoEntidad;
    qint64 NumProvincias = 0, NumEstaciones = 0;
    std::unique_ptr<db::Recordset> QsosEstadistica;
    Condicion UltimaConsulta;
    int UltimaVistaLista = 1;
    // Country names by DXCC code ("\0" for a code the countries table lacks).
    QHash<QString, QString> Paises;
    db::Database* BasePaises() const { return paises_.get(); }
    // The name of the country of code `dxcc` in the countries table, the
    // first row the code matches; false when none does or the table is not open.
    bool NombrePais(const QString& dxcc, QString& nombre);
    LineasOrdenadas* Lineas() const { return lineas_; }
    // The main window, whose lists hold the award's entities.
    QWidget* Principal() const { return principal_; }
    QListWidget* ListaLabel() const { return listaLabel_; }

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construye();
    bool Tecla(int tecla, Qt::KeyboardModifiers modificadores);
    void Ayuda(const QPoint& global);
    void CargaEstadistica();
    // False when the grouping's database step failed (it said so).
    bool Agrupar(int boton);
    void RepiteAgrupacion();
    void MuestraLista();
    void CambioConfirmacion();
    void ActualizaDiplomaConfirmados();
    void CierraBases();
    // Runs a database step; an error is shown naming the file, and false.
    bool paso(const QString& base, const std::function<void()>& cuerpo);
    QPushButton* Boton(int n) const;

    QWidget* principal_;
    std::shared_ptr<db::Database> libro_;
    std::shared_ptr<db::Database> paises_;
    std::unique_ptr<db::Recordset> dxcc_;
    std::unique_ptr<db::PreparedQuery> consultaPais_;  // NombrePais's
    QStringList listaDistritos_, listaCuadriculas_;
    int tipoVista_ = 1;
    int agrupacion_ = 0;
    bool enCarga_ = false;

    QGroupBox *panelInformacion_, *ssFrame1_, *ssFrame2_, *panelVerQsos_;
    QLabel *lTrabajadas_, *lConfirmadas_, *label2_, *labelProceso_;
    QLineEdit *entidadesTrabajadas_, *entidadesConfirmadas_, *mensaje_;
    QPushButton *agruparEntidad_, *agruparBandas_, *agruparModos_, *desglosado_, *imprimir_, *volver_,
        *verMapas_, *log_;
    QRadioButton *ssCheck1_, *ssCheck2_, *ssCheck3_, *ssCheck4_;
    QCheckBox *confirmadosQSL_, *confirmadosLOTW_, *confirmadosEQSL_, *confirmadosQDure_, *confirmadosOtros_;
    QProgressBar* panelProceso_;
    QListWidget* listaLabel_;
    QListView* list1_;
    LineasOrdenadas* lineas_;

public:
    QListView* List1() const { return list1_; }
    QLineEdit* EntidadesTrabajadas() const { return entidadesTrabajadas_; }
    QLineEdit* EntidadesConfirmadas() const { return entidadesConfirmadas_; }
    QRadioButton* SSCheck(int n) const;
};

}  // namespace bv::diplomas
