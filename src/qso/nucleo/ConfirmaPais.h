#pragma once

// The QSL-received dialog ConfirmaPais: the QSO's zones, continent, place and
// its three award-reference rows, as the caller loaded them, for the operator
// to confirm or correct, with the way the card came and whether to mark the
// QSO with "S" for a card in reply. Aceptar checks the references and hands
// everything back in DatosConfirmacionQsl(); the dialog writes nothing. The
// references it found new or renamed are registered by the caller, in the
// same write as the QSO's row (AplicaConfirmacionQsl), so that a cancelled or
// failed reception leaves every database as it was.

#include <QDialog>
#include <QString>
#include <QVariant>
#include <array>

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bv::qso {

// The 16 columns of `LibroRidedir` that the dialog shows, in the order they
// are filled and written back.
inline constexpr int kColumnasConfirmacion = 16;
extern const std::array<const char*, kColumnasConfirmacion> kCamposConfirmacion;

// The answer of the dialog, one copy kept between openings.
struct RespuestaConfirmacionQsl {
    // The values of kCamposConfirmacion, in that order; set by Aceptar only.
    std::array<QString, kColumnasConfirmacion> Valores;
    bool MarcarConS = false;
    QString ViaRecibida;  // "", "D", "B", "L", "E" or "Q"
    bool Anulada = false;
    // The award number the reference check gave each row: 0 none, +n a new
    // reference of award n, -n a listed one (its entity name is stored again).
    std::array<qint32, 3> NumeroDiplomaFila{};

    QString Valor(const char* campo) const;
};
RespuestaConfirmacionQsl& DatosConfirmacionQsl();

class ConfirmaPais : public QDialog {
    Q_OBJECT
public:
    // `libro`: the layout of `LibroRidedir` (the box lengths); `baseDiplomas`:
    // the awards database; `fechaEnvioQsl` and `pideQsl` of the QSO, for the
    // hint line.
    ConfirmaPais(const db::TableDef& libro, const QString& baseDiplomas, const QVariant& fechaEnvioQsl,
                 const QString& pideQsl, QWidget* parent = nullptr);
    ~ConfirmaPais() override;

    // The caller's step: the 16 boxes from the QSO's columns (references whole).
    void PonValores(const std::array<QString, kColumnasConfirmacion>& valores);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Waz;
    QLineEdit* Itu;
    QLineEdit* Continente;
    QLineEdit* Provincia;
    QLineEdit* Locator;
    QLineEdit* Municipio;
    QLineEdit* DME;
    ui::ControlArray<QLineEdit> Diploma{QStringLiteral("Diploma")};
    ui::ControlArray<QLineEdit> Id{QStringLiteral("Id")};
    ui::ControlArray<QLineEdit> Referencia{QStringLiteral("Referencia")};
    ui::ControlArray<QLineEdit> Entidad{QStringLiteral("Entidad")};
    ui::ControlArray<QListWidget> ListaDiplomas{QStringLiteral("ListaDiplomas")};
    ui::ControlArray<QPushButton> VerDiplomas{QStringLiteral("VerDiplomas")};
    QPushButton* VerMunicipio;
    ui::ControlArray<QRadioButton> RecibidaVia{QStringLiteral("RecibidaVia")};
    QCheckBox* MarcarConS;
    QPushButton* Restablecer;
    QPushButton* Aceptar;
    QPushButton* Cancelar;

    // Rows are numbered 1 to 3, as the boxes.
    QLineEdit* DiplomaFila(int k) const { return Diploma(k); }

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void AjustaLongitudCajasConfirma(const db::TableDef& libro);
    void CargaListaDiplomasConfirma(const QString& baseDiplomas);
    void PrimeraActivacion();
    void SeparaReferenciaDiploma(int k);
    void EligeDiploma(int k, int fila);
    void VerDiplomasClick(int k);
    void ObtenerMunComfirma();
    void SaleDeDme();
    void RestablecerClick();
    void AceptarClick();
    bool VerificaReferenciasDiplomas();
    bool Rechaza(const QString& texto, const QString& titulo, QLineEdit* foco);
    void OcultaListas();
    std::array<QLineEdit*, kColumnasConfirmacion> Cajas() const;
    QLineEdit* Siguiente(QLineEdit* caja, bool arriba) const;

    QString baseDiplomas_;
    std::array<QString, kColumnasConfirmacion> datosIniciales_;
    std::array<qint32, 3> numeroDiplomaFila_{};
    bool listaVisible_ = false;
    bool primeraActivacion_ = true;
    bool aceptada_ = false;
};

// What the write of a reception needs.
struct ContextoConfirmacion {
    std::shared_ptr<db::Database> Libro;   // `BaseLibroAbierta`
    std::shared_ptr<db::Database> Paises;  // null: the country's mark is left to the caller
    QString BaseDiplomas;
    QWidget* Padre = nullptr;
};

// Writes an accepted reception into the QSO on which `fila` stands (a
// recordset on `LibroRidedir`): the references to register, the received
// date, the "S" asked for, the 16 values (each cut to its column) and the way
// letter, and, with a countries database, the "C" mark of the QSO's country
// (its `Dxcc` key) on its band and mode, all in one write. False, with a
// message and nothing written, when the write fails.
bool AplicaConfirmacionQsl(db::Recordset& fila, const RespuestaConfirmacionQsl& respuesta,
                           const ContextoConfirmacion& contexto);

// The 16 values of the QSO on which `fila` stands, as the dialog shows them.
std::array<QString, kColumnasConfirmacion> ValoresConfirmacion(const db::Recordset& fila);

// `ConfirmaRecepcionQsl`: the QSO whose `Indicativo` (the base callsign) and
// `NumeroQso` are given, through the dialog, written when accepted. True when
// it was written; false when cancelled, when no QSO matches (nothing is shown)
// or when the write failed.
bool ConfirmaRecepcionQsl(const QString& indicativo, qint32 numeroQso, const ContextoConfirmacion& contexto);

}  // namespace bv::qso
