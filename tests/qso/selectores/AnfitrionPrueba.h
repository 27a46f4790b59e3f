#pragma once

// A small window that carries the selector panel as the nets and logbook
// windows will: the 47 QSO boxes, one QSO line, the command buttons and the
// list cell, over a logbook copied from the shipped template into a
// temporary program folder.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <map>
#include <memory>

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/selectores/Selectores.h"
#include "support/TempFolder.h"

namespace bv::test {

// The logbook of the tests: the shipped template with the satellite and
// propagation-mode tables that the start-up adds, the shared lists loaded
// from them, and the shell's shared recordset on the `Banda` row as a QSO
// window opens it.
class LibroSelectores {
public:
    LibroSelectores();
    ~LibroSelectores();
    bool listo() const { return bool(libro); }
    // AbreTablaBandas again (after the row was changed or deleted).
    void AbreTablaBandas();
    db::Recordset* tablaBandas() const;

    TempFolder carpeta{true};
    QString ruta;
    std::shared_ptr<db::Database> libro;
};

class AnfitrionPrueba : public QWidget, public qso::VentanaQso, public qso::AnfitrionSelectores {
public:
    AnfitrionPrueba(qso::VarianteSelectores variante, LibroSelectores& libro);
    ~AnfitrionPrueba() override;

    qso::SelectoresQso* sel = nullptr;
    ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
    QLineEdit* NumeroQso;
    QLineEdit* Indicativo;
    QLineEdit* CeldaLista;
    QPushButton* AltaReg;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* FinClientes;

    // What the handlers asked of the window.
    std::map<CampoLinea, QString> linea;
    int deshabilitaBotones = 0;
    int habilitaBotones = 0;
    bool navegacion = true;
    bool panelesLaterales = true;
    int frecuenciaVaciada = 0;
    QString frecuenciaCat;
    bool abriendose = false;
    bool minimizada = false;
    int colocaFoco = 0;
    QStringList memoriasCq;
    QStringList transverter;
    std::pair<int, int> transverterElegido{-1, -1};
    std::array<QString, qso::kBotonesBanda> cabeceras;

    // The window's OK and Cancel, as far as the selector states go.
    void PulsaAceptar();
    void PulsaCancelar();

    // VentanaQso
    QString NombreFormulario() const override;
    QString TextoCaja(int caja) const override;
    void PonTextoCaja(int caja, const QString& texto) override;
    QString TextoEstacion(int) const override { return {}; }
    void PonTextoEstacion(int, const QString&) override {}
    bool NoEnviaQslActivacion() const override { return false; }
    void PonNoEnviaQslActivacion(bool) override {}
    QString TextoPanelPais(CajaPais) const override { return {}; }
    void PonTextoPanelPais(CajaPais, const QString&) override {}
    QString TituloBanda(int boton) const override { return sel->TituloBanda(boton); }
    QString TituloModo(int boton) const override { return sel->TituloModo(boton); }
    void EnfocaCaja(int caja) override;
    void PonElementosLista(int lista, const QStringList& elementos) override;

    // AnfitrionSelectores
    VentanaQso& Ventana() override { return *this; }
    void PonCursorCaja(int caja, int posicion) override;
    db::Recordset* TablaBandas() override { return libro_.tablaBandas(); }
    std::shared_ptr<db::Database> BaseLibro() override { return libro_.libro; }
    QString NombreBaseLibro() const override { return libro_.ruta; }
    void Enfoca(Destino destino) override;
    void PonCampoLinea(CampoLinea campo, const QString& texto) override { linea[campo] = texto; }
    void DeshabilitaBotones() override;
    void HabilitaBotones() override;
    void HabilitaFinClientes(bool habilitado) override { FinClientes->setEnabled(habilitado); }
    void HabilitaAceptarCancelar(bool habilitado) override;
    void PonNavegacionActiva(bool activa) override { navegacion = activa; }
    void VaciaFrecuenciaSugerida() override { ++frecuenciaVaciada; }
    void HabilitaPanelesLaterales(bool h) override { panelesLaterales = h; }
    bool VentanaAbriendose() const override { return abriendose; }
    bool VuelveDeMinimizar() override;
    void ColocaFoco() override { ++colocaFoco; }
    void PonCabecerasEstadistica(const std::array<QString, qso::kBotonesBanda>& c) override { cabeceras = c; }
    QString FrecuenciaCat() override { return frecuenciaCat; }
    void PreparaMemoriaCqBanda(const QString& banda) override { memoriasCq << banda; }
    void AnadeTransverter(const QString& banda) override { transverter << banda; }
    void SeleccionaTransverter(int de, int a) override { transverterElegido = {de, a}; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    LibroSelectores& libro_;
    qso::VarianteSelectores variante_;
};

}  // namespace bv::test
