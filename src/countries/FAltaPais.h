#pragma once

// The add-country dialog: a callsign that resolves to no country can get its
// missing prefix, and the country itself when that is missing too, so that it
// resolves from then on. Declining is a normal outcome: the station and the
// QSO are then recorded without a country.

#include <QDialog>
#include <QString>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::db {
class Database;
}

namespace bv::paises {

class EstadoPaises;

class FAltaPais : public QDialog {
    Q_OBJECT
public:
    // `base`: the countries database whose tables the checks search.
    FAltaPais(db::Database& base, const QString& indicativo, QWidget* parent = nullptr);
    ~FAltaPais() override;

    // `PaisNuevoAceptado`: the checks of Aceptar passed.
    bool PaisNuevoAceptado() const { return aceptado_; }
    // The search of the typed key found the country (a further prefix of it).
    bool PaisExistente() const { return existente_; }
    // Closed without Aceptar (Cancelar, Esc or the window's close button):
    // nothing accepted, also after an Aceptar whose prefix reopened it.
    void reject() override;

    QGroupBox* Frame3D1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Estacion;
    QGroupBox* Frame3D2;
    QLineEdit* Prefijo;
    QLineEdit* Pais;
    QLineEdit* Dxcc;
    QLineEdit* Continente;
    QLineEdit* Waz;
    QLineEdit* Itu;
    QLineEdit* Latitud;
    QLineEdit* Longitud;
    QGroupBox* Frame3D3;
    QPushButton* Aceptar;
    QPushButton* Cancelar;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AceptarClick();
    void CancelarClick();
    bool VerificaCoordenada(QLineEdit* caja, float limite, const QString& mensaje);

    db::Database& base_;
    bool aceptado_ = false;
    bool existente_ = false;
};

// What the operator accepted in the dialog: a prefix of the callsign and its
// country, new or already there.
struct AltaPais {
    QString Prefijo, Dxcc, Pais, Continente, Waz, Itu, Latitud, Longitud;
    bool PaisExistente = false;
};

// The dialog alone, until the operator accepts a prefix whose start matches
// the callsign or cancels (nullopt). Writes nothing.
std::optional<AltaPais> PreguntaPaisNuevo(db::Database& base, const QString& indicativo,
                                          QWidget* parent = nullptr);

// Writes the rows of an accepted addition, inside the caller's write (which
// makes them both or neither).
void DaDeAltaPais(db::Database& base, const AltaPais& alta);

// The callsign's country after BuscaPaisIndicativo on the same callsign: true
// at once when it was found; otherwise the dialog, until the operator adds
// the country or a prefix whose start matches the callsign (true, with the
// country state resolved anew) or cancels (false, nothing written).
bool VerificaPaisNuevo(const QString& indicativo, EstadoPaises& estado, QWidget* parent = nullptr);

}  // namespace bv::paises
