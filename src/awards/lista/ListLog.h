#pragma once

// The award list window "Crear LOG": the award's entities copied from the
// statistics window, the QSOs of the entity chosen, and the list shown (the
// award list, number 0, or endorsement k). The list box is the working copy;
// the stored rows of table ListaLog are replaced by it whenever the operator
// leaves that list (a step between endorsements, entering them, Volver).
// It loads once per opening, at its first show, and only Volver closes it
// (or a stored list the logbook no longer matches, without saving).

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "awards/lista/EstadoDiploma.h"
#include "awards/lista/RegistroLista.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::diplomas {

class Condicion;
class LineasOrdenadas;
class ListLog;
class OrigenLista;

// The three list commands built on their own (ListLogAutomatica.cpp,
// ListLogBorrarLista.cpp, ListLogImprimir.cpp); each is its button's click.
void Automatica(ListLog& v);
void BorrarLista(ListLog& v);
void Imprimir(ListLog& v);
// False, having said so, when the list shown has no line to print.
bool HayListaParaImprimir(ListLog& v);
// The towns of these QSOs in the award's table; a QSO not there is left out.
QHash<qint64, QString> LeePoblacionQso(db::Database& base, const QList<qint64>& numeros);
// The QSO's columns of a list line (band to the entity columns).
void RellenaDelQso(RegistroLista& r, const db::Recordset& q);
// The ADIF file of the lines shown (ListLogExportaAdif.cpp).
void ExportaListaAdif(ListLog& v);

class ListLog : public QWidget {
    Q_OBJECT

public:
    explicit ListLog(OrigenLista& origen, QWidget* parent = nullptr);
    ~ListLog() override;

    // Scaling, centring; the window shows itself.
    void Load();
    // The first show of an opening.
    void Activacion();
    // The activation has run to its end.
    bool Preparada() const { return preparada_; }

    // ---- what the list commands share ----
    void CargaListaEntidades();
    void MuestraModoEndoso(bool endoso);
    void ActivaBotonesLista(bool activos);
    // False when the load failed: the window has said so and closed
    // without saving.
    bool CargaListaDiploma(int endoso);
    // Replaces the stored rows of that number by the list box, in one
    // transaction; false (said, nothing changed) on a failure.
    bool GuardaListaEndoso(int endoso);
    bool ExisteEntidadEnOtroEndoso(const QString& clave);
    bool ExisteIndicativoEnLista(const QString& indicativo) const;
    static int CuentaQsosProvincia(const LineasOrdenadas& lista, const QString& provincia);
    void EvaluaEstadoDiploma();
    // The obligatory items, the endorsement box and the town of a QSO for
    // the status (ListLogEstado.cpp).
    EntradaEstado EntradaEvaluacion();
    // Builds the record's line, writes the header and adds it.
    void AnadeLineaLista(RegistroLista& r, LineasOrdenadas& lista);
    void AnadeLineaQso(RegistroQsoLista& r);
    // The view of the open award's criterion for an entity line.
    void VerQsosEntidad(const QString& linea);
    // The number in a box as a whole number; otherwise "Solo se admiten
    // datos númericos" with the focus there, and false. An empty
    // NumEntidadesEndoso reads "0".
    bool NumeroDe(QLineEdit* caja, qint32& numero);
    // The QSO of that number in the table of the award's QSOs (null: none).
    std::unique_ptr<db::Recordset> LeeQso(qint64 numero);
    db::Database* BaseQsos() const;
    bool SoloConfirmados() const;
    const LineasOrdenadas& LineasEstadistica() const;
    OrigenLista& Origen() const { return origen_; }

    ValoresCriterio Valores;
    bool ModoEndoso = false;
    bool SalidaPermitida = false;

    LineasOrdenadas* ListaEntidades() const { return entidades_; }
    LineasOrdenadas* ListaQsos() const { return qsos_; }
    LineasOrdenadas* ListaLog() const { return log_; }
    LineasOrdenadas* ListaImprimir() const { return imprimir_; }
    LineasOrdenadas* ListaDistritos() const { return distritos_; }
    QStringList ListaTemp;
    QListView* VistaEntidades() const { return vistaEntidades_; }
    QListView* VistaQsos() const { return vistaQsos_; }
    QListView* VistaLog() const { return vistaLog_; }
    QLineEdit* NumEntidadesEndoso() const { return numEntidadesEndoso_; }
    QLineEdit* NumeroDeEndoso() const { return numeroDeEndoso_; }
    QLabel* NumeroQsos() const { return numeroQsos_; }
    QLabel* LabelProceso() const { return labelProceso_; }
    QProgressBar* PanelProceso() const { return panelProceso_; }
    QGroupBox* LogRpt() const { return logRpt_; }
    QGroupBox* PanelEntidades() const { return panelEntidades_; }
    QGroupBox* PanelQsos() const { return panelQsos_; }
    QGroupBox* PanelLog() const { return panelLog_; }
    // NumeroQsos's background: red or green.
    void ColorNumeroQsos(bool verde);
    // A turn for pending events while a long step works.
    void Eventos();
    // Runs a database step; an error is shown naming the file, and false.
    bool paso(const QString& base, const std::function<void()>& cuerpo);

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construye();
    void Ayuda(const QPoint& global);
    void MuestraQsosEntidad(const Condicion& condicion, const RegistroEntidadLista& e);
    void Anadir();
    void Eliminar();
    void Endosos();
    void Estado();
    void Volver();
    void SpinAbajo();
    void SpinArriba();
    // Closes without saving after a failed load.
    void CierraSinGuardar();
    int FilaSeleccionada(QListView* vista) const;
    bool Ocupada() const;

    OrigenLista& origen_;
    bool activada_ = false;
    bool preparada_ = false;
    bool cargando_ = false;
    int vista_ = 0;  // the view in course; a newer one stops it

    QGroupBox *panelEntidades_, *panelQsos_, *panelLog_, *logRpt_;
    QLabel *label9_, *label10_, *numeroEntidades_, *labelNumeroEntidadesEndoso_, *labelNumeroEndoso_,
        *labelProceso_, *labelCriterio_, *numeroQsos_;
    QLineEdit *numEntidadesEndoso_, *numeroDeEndoso_, *mensaje_;
    QPushButton *automatica_, *anadir_, *eliminar_, *imprimirBoton_, *borrarLista_, *estado_, *endosos_, *volver_;
    QWidget* spinEndoso_;
    QToolButton *spinArriba_, *spinAbajo_;
    QProgressBar* panelProceso_;
    QListWidget *listaLabelEntidades_, *listaLabelQsos_, *listaLabel_;
    QListView *vistaEntidades_, *vistaQsos_, *vistaLog_;
    LineasOrdenadas *entidades_, *qsos_, *log_, *imprimir_, *distritos_;
};

}  // namespace bv::diplomas
