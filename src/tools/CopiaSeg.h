#pragma once

// The backup window: one file of the program folder saved onto numbered
// volumes, or a set of volumes restored, with safety copies of the station
// directory, the current logbook and the countries database. A folder stands
// in for the floppy drive. The copy moves from the event loop, a few
// milliseconds of blocks per turn, so the window repaints and its counters move.

#include <QDialog>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

#include "tools/VolumenCopia.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QTemporaryFile;

namespace bv::herramientas {

struct ContextoCopia {
    QString carpeta;          // the working folder: the program folder
    QString disquete;         // the folder that stands for drive A:
    QString nombreSet;        // the set name this version writes
    QString baseLibro, basePaises;  // of the current logbook
    std::function<void()> cierraTablas;  // releases the shared recordsets
};

// The setting of Brivante.ini that names the backup folder, and its folder
// (default "Disquete" in the program folder).
inline constexpr const char* AjusteCarpetaDisquete = "CarpetaDisquete";
QString CarpetaDisquete();

class CopiaSeg : public QDialog {
    Q_OBJECT
public:
    explicit CopiaSeg(ContextoCopia contexto, QWidget* parent = nullptr);
    ~CopiaSeg() override;

    // True while a backup or a restore is copying.
    bool Ocupada() const { return ocupada_; }

    QGroupBox* Frame1;
    QListWidget* File1;
    QLabel *Label1, *LabelFichero, *Label2, *LabelDirectorio, *Label3, *Label4, *Label5;
    QLineEdit *Text1, *Text2;
    QPushButton *Aceptar, *Cancelar, *Salir, *Salvar, *Recupera;
    QGroupBox* PanelProceso;
    QProgressBar* PanelCuentas;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void reject() override;

private:
    void ListaFicheros();
    void SalvarClick();
    void RecuperaClick();
    void AceptarClick();
    void CancelarClick();
    void RestableceVentanaCopia();
    void Vacia();

    // backup
    void SalvaCopiaSeguridad();
    void PasoSalvar();
    bool BloqueSalvar(bool muestra);  // false once the backup has ended
    void MuestraCuentas(qint64 hechos, qint64 total);
    // Blocks for a few milliseconds, then `paso` again from the event loop.
    void Turno(bool (CopiaSeg::*bloque)(bool), void (CopiaSeg::*paso)());
    void TerminaSalvar(bool hecha);
    qint64 EspacioDelMedio() const;
    bool SustituyeCopiaAnterior(const QStringList& enDisco);
    bool PreparaVolumenCopia();
    bool VaciaDisquete(const QStringList& enDisco);

    // restore
    void IniciaRecuperacion();
    bool VerificaVersionBv(QString& version);
    bool VerificaFichero(const QString& nombre);
    bool LeeCabeceraVolumen();
    bool CambiaVolumenRecuperacion();
    void RecuperaCopiaSeguridad();
    void PasoRecuperar();
    bool BloqueRecuperar(bool muestra);  // false once the restore has ended
    void TerminaRecuperar(bool completa);
    bool InstalaFichero(const QString& temporal);
    void RestauraFicheros();
    QString ResuelveNombre(const QString& grabado, bool& ambiguo) const;

    bool Pregunta(const QString& texto);
    void ErrorCritico(const QString& texto, const QString& titulo = {});

    ContextoCopia ctx_;
    QString modo_;
    bool ocupada_ = false;

    // backup
    qint32 identidad_ = 0;
    int volumen_ = 0;
    qint64 tamanoBloque_ = kTamanoBloque;
    qint64 bytesRestantes_ = 0, espacioRestante_ = 0, salvados_ = 0, tamano_ = 0;
    QString fichero_;
    QFile origen_, destinoVolumen_;
    std::unique_ptr<QTemporaryDir> instantanea_;
    QSet<QString> escritos_;  // volumes of the set being written, lower case

    // restore
    QString setLeido_, esperado_, ficheroVolumen1_, nombreRestaurado_;
    qint32 identidadVolumen1_ = 0;
    CabeceraVolumen cabecera_;
    qint64 datosRestantes_ = 0, recuperados_ = 0, total_ = 0;
    bool completa_ = false;
    QFile volumen_f_;
    std::unique_ptr<QTemporaryFile> temporal_;
};

}  // namespace bv::herramientas
