#pragma once

// The checks of a contest QSO line before it is saved as a new QSO or
// written back over a saved one, and the contest-name rules they and the
// save follow, kept as data. The checks run in a fixed order and stop at the
// first failure: one message box (the number check's own for some), the box
// to correct named in the result. They read copies of the line's texts; only
// a date and a time that pass are handed back in their normal form.

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "contest/linea/ColumnaLinea.h"

class QWidget;

namespace bv::concursos {

// What a contest name brings to the checks and to the save.
enum class ReglaNombre {
    EnviadoYlOm,           // the sent letters are YL or OM
    EnviadoZonaHora,       // the sent letters are a zone and a time
    PuntosCeroAdmitidos,   // received points of 0 pass
    RecibidoCategoriaQrp,  // the received control is A, B, AM or BM
    RecibidoYlOm,          // the received control is YL or OM
    RecibidoZonaHora,      // the received letters are a zone and a time
    ProvinciaClub,         // a non-numeric province code is looked up
    ProvinciaVge,          // VG references or a serial
    ProvinciaDce,          // C references with 5 or 10 points
    ProvinciaNaranja,      // Spanish, Portuguese and Andorran stations only
    LocatorEnLiteral,      // grid-square contests: the received literal is also the locator
    ControlMunicipio,      // the control goes by the country prefix; municipality code of Spanish stations
};

struct ReglaNombreConcurso {
    const char* patron;  // exact name, or a pattern where "*" stands for any text
    ReglaNombre regla;
};

namespace TablasValidaConcurso {

// Every contest-name rule, in the order the province rules are tried.
const std::vector<ReglaNombreConcurso>& ReglasNombre();
// Whether the contest's name matches a row of `regla`.
bool TieneRegla(const QString& concurso, ReglaNombre regla);

}  // namespace TablasValidaConcurso

// A band button as the checks see it.
struct BotonBanda {
    QString Titulo;
    bool Elegido = false;
    bool Habilitado = false;
};

struct LineaValidacion {
    std::array<QString, kColumnasLinea> Cajas;  // the texts of the line's boxes
    QString Prefijo;                            // the country panel's prefix
    bool ConControlRecibido = false;
    bool CadaProv = false;             // `CadaProv` of the contest's row
    bool ProvPorBanda = false;         // `ProvPorBanda` of the contest's row
    std::function<QString(int)> Slot;  // the contest settings
    std::vector<BotonBanda> Bandas;    // Option3D1 0..19
    // A new QSO goes on the chosen band; a stored QSO keeps its own band,
    // which need not be the one the buttons show now.
    bool BandaElegida = true;
    std::vector<QString> Modos;        // captions of Option3D2 0..32
    // Whether `ListaProv` holds the province code for this contest.
    std::function<bool(const QString&)> ExisteProvincia;
    // The district a Portuguese station gives (literal, prefix, callsign).
    std::function<bool(const QString&, const QString&, const QString&)> DistritoPortugal;
    // Refreshes the distance and bearing display for the received locator.
    std::function<void(const QString&)> MuestraDistancia;
    QWidget* Padre = nullptr;

    QString& operator[](ColumnaLinea c) { return Cajas[size_t(c)]; }
    const QString& operator[](ColumnaLinea c) const { return Cajas[size_t(c)]; }
};

struct ResultadoValidacion {
    bool Valido = true;
    int Paso = 0;  // the failing check, 1 to 35
    ColumnaLinea Foco = ColumnaLinea::FechaQso;
};

// `VerificaDatosQsoConcurso` over the line's texts; FechaQso and HoraQso of
// `linea` come back normalised once their checks pass.
ResultadoValidacion VerificaQsoConcurso(LineaValidacion& linea);

// A band button with the line's band as caption that is the chosen one;
// otherwise the band message.
bool VerificaBandaSeleccionada(const std::vector<BotonBanda>& bandas, const QString& banda, QWidget* padre);

// Zone and time "zz-hhmm": 0 when it passes, else the failing step (1 the
// form, 2 the hour, 3 the minute).
int CompruebaZonaHora(const QString& texto);

// Accept's handling of the combined control (`ControlRec`) before a save or
// a modify: a number goes to the received serial, anything else to the
// received literal; in the municipality contest the country prefix decides
// instead. Nothing happens without the combined control. False, with the
// line untouched, when the control is empty.
bool ReparteControlRecibido(std::array<QString, kColumnasLinea>& cajas, bool conControlRecibido,
                            const QString& concurso, const QString& prefijo);

}  // namespace bv::concursos
