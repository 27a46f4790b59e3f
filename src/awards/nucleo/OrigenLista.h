#pragma once

// What the award list window reads of the statistics window that opened
// it: the sorted statistics lines, the count of entities, whether only
// confirmed QSOs count, the logbook it holds open, and the window to show
// again when the list window closes.

#include <QString>

class QWidget;

namespace bv::db {
class Database;
}

namespace bv::diplomas {

class LineasOrdenadas;

class OrigenLista {
public:
    virtual ~OrigenLista() = default;
    virtual const LineasOrdenadas& LineasEstadistica() const = 0;
    // The text of EntidadesConfirmadas.
    virtual QString TextoEntidadesConfirmadas() const = 0;
    // SSCheck2 ("Solo Confirmados"), read at each query.
    virtual bool SoloConfirmados() const = 0;
    virtual db::Database* LibroAbierto() const = 0;
    virtual QWidget* VentanaOrigen() = 0;
    // The awards main window, whose lists hold the award's valid entities.
    virtual QWidget* VentanaPrincipal() const { return nullptr; }
};

}  // namespace bv::diplomas
