#pragma once

// The address label window `Imetidir`: stores the postal address of the
// station on the shared station record as one label in `DatosDirecciones`
// of the logbook, counts the stored labels, deletes them all, and opens the
// label printing window on them.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bv::db {
class Database;
}
namespace bv::estaciones {
class RegistroEstacion;
}

namespace bv::qsl {

// The station fields a label is made of, as the record holds them.
struct DatosEstacionEtiqueta {
    QString Indicativo, Operador, P_O_Box, Direccion, Codigo_Postal, Poblacion, Provincia, Pais;
};
// The four printed lines and Pais of one stored address label. `paisPropio`
// decides between home and abroad; `anchoDireccion` is the stored field's
// width. A Direccion, Provincia or Pais without value stays null.
struct FilaDireccion {
    QString Nombre, Direccion, Poblacion, Provincia, Pais;
    bool conDireccion = false, conProvincia = false, conPais = false;
};
FilaDireccion DireccionDeEstacion(const DatosEstacionEtiqueta& e, const QString& paisPropio, int anchoDireccion);

class Imetidir : public QDialog {
    Q_OBJECT
public:
    Imetidir(std::shared_ptr<db::Database> libro, DatosEstacionEtiqueta estacion, QString paisPropio,
             QWidget* parent = nullptr);

    QLineEdit* NumEtiquetas;
    QPushButton* Aceptar;
    QPushButton* Cancelar;
    QPushButton* Eliminar;
    QPushButton* Imprimir;

    void AlmacenaDireccion();
    void CuentaDireccionesAlmacenadas();
    // For tests: the printing window's templates go to this PDF.
    QString SalidaPdf;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void EliminarClick();
    void ImprimirClick();
    std::shared_ptr<db::Database> libro_;
    DatosEstacionEtiqueta estacion_;
    QString paisPropio_;
};

// The own station's country, which tells home from abroad; set by the
// program (none: every station counts as at home).
std::function<QString()>& PaisEstacionPropia();

// The Direccion buttons: the window on the record's current station, shown
// modally; refused with a message when the record has no current station.
void AbreImetidir(std::shared_ptr<db::Database> libro, estaciones::RegistroEstacion* registro, QWidget* parent);

}  // namespace bv::qsl
