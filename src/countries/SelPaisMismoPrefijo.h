#pragma once

// Prefixes shared by several countries: the countries database marks them
// with `Prefijos` rows "prefix-suffix". A callsign that starts with one gets
// the operator's choice of country as a provisional `Prefijos` row whose
// prefix is the whole callsign, which the resolution then finds first. The
// QSO window keeps the row when its QSO is accepted and deletes it when the
// entry is cancelled.

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace bv::db {
class Database;
}

namespace bv::paises {

// The pending choice, shared by the check, the dialog and the QSO windows.
struct EstadoPrefijoAmbiguo {
    QString PrefijoPendiente;       // the prefix tried; after a click, the key chosen
    QString IndicativoPendiente;    // the callsign under examination
    QString DxccProvisional;        // key of the last provisional row added
    QString IndicativoProvisional;  // callsign of that row
};

EstadoPrefijoAmbiguo& PrefijoAmbiguo();

class SelPaisMismoPrefijo : public QDialog {
    Q_OBJECT
public:
    // Deletes the provisional row of an earlier callsign and lists the
    // countries of the pending prefix.
    SelPaisMismoPrefijo(db::Database& base, QWidget* parent = nullptr);
    ~SelPaisMismoPrefijo() override;

    QLabel* Label1;
    QListWidget* ListaPaisesMismoPrefijo;
    QListWidget* ListaPrefijos;  // hidden: the keys, in the order of the names
    QLabel* Label2;
    QPushButton* Aceptar;
    QPushButton* Cancelar;

protected:
    void reject() override;

private:
    void AceptarClick();
    void CancelarClick();

    db::Database& base_;
};

// Run with the callsign as typed before it is resolved; opens the dialog
// when the callsign starts with an ambiguous prefix and has no row of its own.
void CompruebaPrefijoAmbiguo(const QString& basePaises, const QString& indicativo, QWidget* parent = nullptr);

// Forgets the pending choice (the provisional row stays).
void LimpiaCachePrefijo();

// Deletes the provisional row of the pending choice.
void BorraPrefijoProvisional(const QString& basePaises);

// A text for LIKE that matches itself only (escape character "\").
QString EscapaComodines(const QString& texto);

}  // namespace bv::paises
