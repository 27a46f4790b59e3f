#pragma once

// The two QSL card templates and what fills them: the fixed card `FQsl` and
// the user-designed card `FImpQsl`. Both are loaded at their first use and
// then stay loaded, hidden, for the rest of the run, so their labels keep the
// last texts written into them.
//
// The sender's block (zones, country, operator, address, town line,
// municipality code, post-office box) comes from the logbook: the base
// station (`CargaQslEstacionBase`) or the own callsign of a QSO
// (`CargaQslIndicativoPropio`). `ColocaCamposImpresionQsl` lays the user card
// out from the stored layout (`QslUser`, `AltoQsl`, `AnchoQsl`); it writes no
// texts. Positions are kept in twips (1/1440 inch, 567 to the centimetre).

#include <QColor>
#include <QLabel>
#include <QString>
#include <QVector>
#include <QWidget>

#include "qsl/Paleta.h"

namespace bv::db {
class Database;
}  // namespace bv::db

namespace bv::qsl {

// Twips to pixels of `w`'s screen and back.
double PixelesDeTwips(double twips, const QWidget* w);

// The fixed card template: a white card of 8280 x 5568 twips, its boxes at
// fixed places in twips, transparent over the picture `Image1`.
class FQsl : public QWidget {
    Q_OBJECT
public:
    explicit FQsl(QWidget* parent = nullptr);

    QLabel* Image1;  // card background (Qsl.bmp), stretched to the print area
    QLabel* Image2;  // the Spanish mark, shown for an EA own station
    QLabel* EstacionBase;
    QLabel* Pais;
    QLabel* Label2;  // "DME"
    QLabel* Dme;
    QLabel* Waz;
    QLabel* Operador;
    QLabel* QraLocatorBase;
    QLabel* Itu;
    QLabel* Direccion;
    QLabel* Poblacion;
    QLabel* LabelManager;
    QLabel* LabelIndicativo;
    QLabel* QslManager;
    QLabel* Indicativo;
    QLabel* Label5;
    QLabel* Label4;
    QLabel* Label7;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label1;
    QLabel* FechaQso;
    QLabel* HoraQso;
    QLabel* RsEnviado;
    QLabel* Banda;
    QLabel* Modo;
    QLabel* QraLocatorRecibido;
    QLabel* LabelConcurso;
    QLabel* LabelNumeralEnviado;
    QLabel* LabelAlfaEnviado;
    QLabel* LabelPuntosEnviados;
    QLabel* LabelAlfaEnviadoAct;
    QLabel* Concurso;
    QLabel* NumeralEnviado;
    QLabel* LiteralEnviado;
    QLabel* PuntosEnviados;
    QLabel* LiteralEnviadoAct;
    QLabel* NotaQsl;

    // The card, and its picture, of this size in twips.
    void TamanoEnTwips(double ancho, double alto);
    // A box's Left in whole twips, and a move to another Left.
    int IzquierdaEnTwips(const QLabel* l) const;
    void MueveIzquierda(QLabel* l, int twips);
    // The own-station block (everything above the QSO boxes but the large
    // callsign and the picture).
    QVector<QWidget*> BloquePropio() const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// A box's text; a box whose width follows its text is fitted again.
void PonTextoTarjeta(QLabel* l, const QString& texto);

// The user-designed card template: a white window of the card's size with
// one label per card item.
class FImpQsl : public QWidget {
    Q_OBJECT
public:
    explicit FImpQsl(QWidget* parent = nullptr);

    QLabel* Waz;
    QLabel* Itu;
    QLabel* Locator;
    QLabel* EstacionBase;
    QLabel* Pais;
    QLabel* Indicativo;
    QLabel* FechaQso;
    QLabel* HoraQso;
    QLabel* RsEnviado;
    QLabel* Banda;
    QLabel* Modo;
    QLabel* Operador;
    QLabel* Direccion;
    QLabel* CodigoPostal;
    QLabel* Municipio;
    QLabel* PioBox;
    QLabel* QslManager;
    QLabel* Nota;

    // The label of a `QslUser` item name ("Estacion Base" ...), exact
    // comparison; nullptr for any other name.
    QLabel* EtiquetaDeCampo(const QString& campo) const;

    // Shown modally until a double click on the card hides it.
    void MuestraModal();

signals:
    void ocultada();

protected:
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
};

// The templates of the run, loaded at the first call.
FQsl& TarjetaQsl();
FImpQsl& TarjetaUsuario();
// Unloads both (the end of the run; tests).
void DescargaTarjetasQsl();

// The base station (first row of `EstacionBase` of `libro`) into both
// templates, and the picture Qsl.bmp of the program folder into FQsl's
// Image1 (a picture that cannot be read leaves the one there). No row:
// nothing changes. `sentenciaSql`, when given, receives the statement run.
void CargaQslEstacionBase(db::Database& libro, QString* sentenciaSql = nullptr);
// The row of `indicativo` in `IndicativosPropios` into both templates; when
// the callsign has no row, the base station's block, so that a card never
// carries the address of the QSO before.
void CargaQslIndicativoPropio(db::Database& libro, const QString& indicativo, QString* sentenciaSql = nullptr);

// Sizes the user card to `AltoQsl` x `AnchoQsl` of the Control row of
// `libro`, centres it and, row by row of `QslUser` in their natural order,
// shows and places each item printed ("SI") or hides it. The card is not
// shown.
void ColocaCamposImpresionQsl(db::Database& libro);

}  // namespace bv::qsl
