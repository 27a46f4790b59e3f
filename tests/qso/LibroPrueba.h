#pragma once

// The databases of one logbook for the save tests: the shipped logbook and
// countries templates copied into a temporary program folder, with the tables
// that the start-up steps add to them (satellites, propagation modes), a
// station directory and an awards database.

#include <QString>
#include <memory>

#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "qso/nucleo/GrabaQso.h"
#include "support/TempFolder.h"

namespace bv::test {

// The shipped band labels with "2.4G" on the 17th band button (user band 8).
inline constexpr int kBotonBandaUsuario17 = 16;

class LibroPrueba {
public:
    // In a temporary program folder of its own, or in `carpeta`: the files
    // are made there the first time and opened as they are afterwards.
    explicit LibroPrueba(const QString& carpeta = {});
    ~LibroPrueba();
    // The files made again, from the templates of the folder `plantillas`
    // (those of an older installation, say); false when they are not there.
    bool RehazDesde(const QString& plantillas);

    // False when the templates are not built.
    bool listo() const { return listo_; }

    QString rutaLibro, rutaPaises, rutaDiplomas, rutaEstaciones;
    std::shared_ptr<db::Database> libro, estaciones;
    paises::EstadoPaises paises;
    qso::ContextoQso contexto;

    // Every row of every table of the four databases, as text: equal before
    // and after a save that must write nothing.
    QString Volcado();
    // A mark field of a country.
    QString Marca(const QString& clave, const QString& campo);

private:
    void Prepara(const QString& plantillas);
    void Cierra();

    std::unique_ptr<TempFolder> temporal_;
    bool listo_ = false;
};

}  // namespace bv::test
