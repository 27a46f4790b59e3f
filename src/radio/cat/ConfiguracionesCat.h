#pragma once

// The active CAT configuration (the Control row of BvCat.Mdb), the four
// stored ones (ConfiguracionesCAT, same positions 1 to 17) and the radio
// catalogue (Equipos), as the set-up windows read and write them. Each call
// opens the database (a failed open is tried once more) and closes it;
// failures throw db::DbError.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "radio/cat/EstadoCat.h"

namespace bv::radio {

struct ConfiguracionCat {
    QString Marca, Modelo;
    int Puerto = 0;
    bool Rts = false, Dtr = false;
    std::array<QString, kMemoriasCat> Memorias;
};

// The serial fields of a catalogue row.
struct ConexionEquipo {
    QString Baudios, Bits, Paridad, BitStop, ControlFlujo, Direccion;
};

ConfiguracionCat LeeControlCat();
void EscribeControlCat(const ConfiguracionCat& configuracion);
// The models of the stored configurations 1 to 4 (empty when none).
std::array<QString, 4> ModelosConfiguracionesCat();
// Copies positions 1 to 17 of stored configuration `n` into Control.
void ActivaConfiguracionCat(int n);
// Writes make, model, port and lines into stored configuration `n`; its
// memories too when `memorias` is set.
void GuardaConfiguracionCat(int n, const ConfiguracionCat& configuracion, bool memorias);

// OK of the set-up window: Control and, for `n` 1 to 4, that stored
// configuration with its memories, in one commit.
void AceptaConfiguracionCat(const ConfiguracionCat& configuracion, int n);

// Makes in catalogue order, without repeats; models of a make, repeats kept.
QStringList MarcasCat();
QStringList ModelosCat(const QString& marca);
std::optional<ConexionEquipo> LeeConexionEquipo(const QString& marca, const QString& modelo);
// Writes the serial fields into the first row of that make and model; none: nothing.
void ModificaConexionEquipo(const QString& marca, const QString& modelo, const ConexionEquipo& conexion);

}  // namespace bv::radio
