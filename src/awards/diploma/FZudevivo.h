#pragma once

// The main window of the awards program: its load (databases of the current
// logbook, window size, the award fields an older database lacks), its
// first activation (own station, further fields, scratch tables, the mode
// lists, the awards database kept open, the province tables) and its exit.
// The window closes only through Salir. It shows one award with its rule
// lists; the commands follow the mode word, the pointer lights one panel at
// a time, the keys F1 F2 F3 F12 Esc run the commands.

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bv::diplomas {

struct ReglasDiploma;

struct ReglasCargadas;

// What other windows do for the main window; an empty one does nothing (a
// window that would open shows this one again).
struct LugaresZudevivo {
    std::function<void(const QString& dialogo)> AbreDialogo;  // "ListPais" ... "ListMun"
    std::function<void()> AbreEstadistica;
};

class FZudevivo : public QWidget {
    Q_OBJECT

public:
    // `termina` ends the program (the event loop) with its code; by default
    // QCoreApplication::exit.
    explicit FZudevivo(std::function<void(int)> termina = {}, QWidget* parent = nullptr);
    ~FZudevivo() override;

    // The load, in its order. False when the program had to end (the
    // message shown, `termina` called).
    bool Load();
    // Every activation: the caption; the first one also the start-up.
    void Activacion();

    bool PrimeraActivacion() const { return primeraActivacion_; }
    bool CierrePermitido() const { return cierrePermitido_; }
    bool Terminado() const { return terminado_; }

    LugaresZudevivo& Lugares() { return lugares_; }

    // Panels by index (0 PanelConcurso, 1 PanelDiploma, 2 PanelPaises, 3
    // PanelProvincias, 6 PanelBandas, 7 PanelMunicipios, 8 PanelReferencias,
    // 9 PanelCuadriculas, 10 PanelCriterio, 11 PanelDistritos, 12
    // PanelEstaciones); any other index does nothing.
    void ActivaPanel(int indice);
    bool PanelActivo(int indice) const { return activos_.value(indice, false); }
    bool VerificaDatos();
    bool VerificaConfiguracion();
    // The choice of an award: the operator's click and code alike.
    void ListaDiplomasClick();
    // Selects row `fila` of ListaDiplomas as the operator would; the same row
    // again reloads it.
    void SeleccionaDiploma(int fila);
    void RellenaListaDiplomas();
    // The loaded rule lists into the window's lists, and back.
    void PonReglas(const ReglasDiploma& r);
    ReglasDiploma LeeReglas() const;

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construye();
    void SalirClick();
    void AltaClick();
    void AceptarClick();
    void CancelarClick();
    void BorraRegClick();
    void EstadistClick();
    void ModificarClick();
    void AbreListaConfiguracion(const QString& dialogo);
    void ActivaBotones();
    void DesactivaBotones();
    void DesactivaPaneles();
    void DesactivaTodo();
    void ActivaPaneles();
    void ActivaDatos();
    void DesactivaDatos();
    void CargaCriterios();
    void AjustaCampos();
    void VaciaListasDiploma();
    void MuestraCriterioDiploma();
    void ListaCriteriosClick();
    void PonCajas();
    bool Tecla(int tecla, Qt::KeyboardModifiers modificadores);
    void Puntero(const QPoint& enVentana);
    bool TeclaCampo(QLineEdit* campo, class QKeyEvent* tecla);
    bool FechaValida(QLineEdit* campo);
    QWidget* MarcoEn(const QPoint& enVentana) const;
    QListWidget* Lista(const char* nombre) const;
    QPushButton* Orden(const char* nombre) const;
    QGroupBox* Marco(const char* nombre) const;
    void ArranqueActivacion();
    void ponTitulo();
    // Runs a step; on a database error shows the message naming the file and ends.
    bool paso(const QString& base, const std::function<void()>& cuerpo);
    void termina(int codigo);
    void DesactivaTodoMenosSalir();
    // Saving and deleting (FZudevivoGraba.cpp), each one write.
    void InsertaDiploma();
    void ModificaDiploma();
    void Borrar();
    void MuestraProceso(bool visible);
    void VuelveAEditar();
    void FalloGrabacion(const QString& que, const QString& error);
    void TrasBorrado();

    std::function<void(int)> termina_;
    bool primeraActivacion_ = true;
    bool cierrePermitido_ = false;
    bool enArranque_ = false;
    bool terminado_ = false;
    QGroupBox* panelConcurso_ = nullptr;
    QGroupBox* panelMensaje_ = nullptr;
    QLabel* mensaje_ = nullptr;
    QPushButton* salir_ = nullptr;
    QListWidget* listaDiplomas_ = nullptr;
    QComboBox* listaCriterios_ = nullptr;
    QLineEdit* diploma_ = nullptr;
    QLineEdit* modo_ = nullptr;
    QLineEdit* fechaDesde_ = nullptr;
    QLineEdit* fechaHasta_ = nullptr;
    // The panels' activation flags by index.
    QHash<int, bool> activos_;
    int filaAntesDeClic_ = -1;
    bool encontrado_ = false;
    LugaresZudevivo lugares_;
    // The rule rows as they stood when the shown award was loaded.
    std::unique_ptr<ReglasCargadas> cargadas_;
};

// The program: the window loaded, shown in its normal state, the event loop.
int EjecutaZudevivo(QApplication& aplicacion);

}  // namespace bv::diplomas
