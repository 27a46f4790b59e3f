#pragma once

// The reference-data patches of a logbook's countries database, run by the
// start-up batches: the ADIF numbers, the entities that joined the list
// later, the Netherlands Antilles of 2010 with the QSOs made before the
// change moved to the deleted entities, the old QSL letter "A" and two
// prefix rows. Each step is one transaction and tests for what it would
// write first, so a second run changes nothing and a failing step leaves
// its file as it was. Positions, zones, continents and numbers of the
// entities written are the country file's, joined at build time as the
// shipped template is.

#include <QDate>
#include <QString>
#include <optional>
#include <span>

#include "countries/IndicePaises.h"  // kCambioAntillas

namespace bv::paises {

struct FilaListaAdif {
    const char* clave;
    int numero;
};

struct EntidadReferencia {
    const char* clave;
    int numero;
    const char* latitud;
    const char* longitud;
    const char* waz;
    const char* itu;
    const char* continente;
};

// The 341 keys and ADIF numbers of the program's list.
std::span<const FilaListaAdif> ListaDxccAdif();
// The country file's values of a key that the patches write (Z6, 4W, E7, Z8,
// FS, FJ, PJ2, PJ4 to PJ7); throws std::out_of_range for any other.
const EntidadReferencia& EntidadDeReferencia(const char* clave);

// --- new entities, ADIF numbers, the 27 MHz pseudo-entity ---
// `basePaises`, `baseLibro`: as the batches name the working databases.
void RellenaNumeroDxccAdif(const QString& basePaises);
// True while the entities have rows but none has its NumeroDxcc: the fill
// failed, and is taken up again at the next start.
bool FaltaNumeroDxccAdif(const QString& basePaises);
void AnadeEntidadesDxcc(const QString& basePaises);
void AnadeEntidadCb27(const QString& basePaises);

// --- the Antilles change, its nine steps in order ---
// One run of the second batch: after a failing step the later ones wait for
// the next start. The marks of the group's entities are rebuilt from their
// QSOs when the change has run or QSOs have moved.
class CambioAntillas {
public:
    CambioAntillas(QString basePaises, QString baseLibro);

    void AplicaCambiosAntillasHolandesas();
    void AnadeEntidadesAntillasAntiguas();
    void ReasignaQsosPJ2Antiguos();
    void CorrigeEntidadPJ8();
    void ReasignaQsosPJ7Antiguos();
    void CorrigePrefijosPJM();
    void CorrigeEntidadPJ7();
    void CorrigeContinentePJ();
    void CorrigeEntidadPJ7M();

    bool fallido() const { return fallido_; }
    // The logbook's commit count when the PJ2 step's look found no QSL letter
    // "A" in it (nullopt: not looked, or some found).
    std::optional<quint32> LibroSinLetraA() const { return sinLetraA_; }

private:
    template <typename F>
    void Paso(F&& f);
    void RevisaMarcas();

    QString paises_;
    QString libro_;
    bool fallido_ = false;
    bool cambiado_ = false;  // this run changed the group's entities or moved QSOs
    // Set by the PJ2 step's look over the logbook: no "PJ7-M" QSO before the
    // change is left for the PJ7 step, which then need not look again.
    bool sinPJ7MAntiguos_ = false;
    std::optional<quint32> sinLetraA_;
};

// The logbook's index of the rows the PJ2 step's look finds (none once the
// group and the letter step have run), which the look then reads instead of
// every QSO. Made where it is missing, once the logbook has the four fields
// it holds (FechaQso, Dxcc, PideQsl, QSLViaRecibida); nothing on a file that
// cannot be written. The shipped template has it.
void CreaIndicePendientes(const QString& baseLibro);

// --- QSL letter and prefix fixes ---
// `sinLetraA`: a commit count at which the logbook was seen to hold no "A"
// (`CambioAntillas::LibroSinLetraA`); while the file is still at it, the
// logbook is not read again.
void CambiaCodigoQslAaB(const QString& baseLibro, std::optional<quint32> sinLetraA = std::nullopt);
// `indicativo`: the CU callsign of the setting below; empty adds nothing.
inline constexpr const char* AjusteIndicativoEspecialCu = "IndicativoEspecialCU";
void CorrigePrefijoEspecial(const QString& basePaises, const QString& indicativo);
void CorrigePrefijoU1(const QString& basePaises);

}  // namespace bv::paises
