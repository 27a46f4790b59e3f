#pragma once

// The scoring of a contest logging window: the scoring record of one QSO, the
// multiplier and points engines, the two scoring steps of the line being
// entered and the totals of the edition. It works on what the window hands
// over in a ContextoPuntuacion (its own copy of the settings, its Concursos
// row, the logbook, the own station), so that two windows on two contests
// never read each other's settings, and it needs no window to be tested.
//
// Every search of earlier QSOs goes through the window's IndiceEdicion.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "comun/Ajustes.h"
#include "contest/puntuacion/IndiceEdicion.h"
#include "contest/puntuacion/ReglasConcurso.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::paises {
class IndicePaises;
}

namespace bv::concursos {

// The Yes/No fields of the contest's row that the scoring reads.
std::span<const char* const> OpcionesPuntuacion();

// The scoring record of one QSO: every text empty and no distance until it
// is packed.
struct BloqueQsoConcurso {
    QString Banda, Modo, FechaQso, Indicativo, LiteralRecibido, LiteralEnviado, Multiplicador,
        PuntosRecibidos, PuntosEnviados, QraLocatorRecibido, QraLocatorEnviado, Duplicado, RsRecibido,
        RsEnviado, Dxcc, Waz, Continente, MultDxcc, MultPrefijo, MultZona, MultProvincia, MarcaMultBanda;
    qint32 KmDistancia = 0;
    // "hh:mm": the current line's time in the live step, the QSO's own in a
    // recalculation.
    QString HoraQso;
};

// The boxes of the window's current line that the steps read and write, with
// the country panel's `Prefijo` (the worked station's country key) and
// `Continente`.
struct LineaPuntuacion {
    QString Indicativo, Banda, Modo, FechaQso, LiteralRecibido, LiteralEnviado, PuntosRecibidos,
        PuntosEnviados, QraLocatorRecibido, QraLocatorEnviado, Multiplicador, Duplicado, RsRecibido,
        RsEnviado, Prefijo, Continente, HoraQso;
};

struct EstacionPropia {
    QString ZonaCq;  // two digits, or empty
    QString Dxcc;
    QString Continente;
};

// The own station as the program has loaded it; the program sets this at
// start (empty values until then).
std::function<EstacionPropia()>& EstacionPropiaConcurso();

// What a contest window gives its scoring.
struct ContextoPuntuacion {
    // Slot n of the window's own copy of the contest settings (0 to 156).
    std::function<QString(int)> Ajuste;
    // The contests database kept open by the window (its multiplier lists).
    std::shared_ptr<db::Database> Concursos;
    // The window's open Concursos row; its Yes/No options are read by name
    // at every call, a missing or Null one as False.
    db::Recordset* RegistroConcurso = nullptr;
    // The logbook kept open for the QSO windows; the totals open the same
    // file on a connection of their own.
    std::shared_ptr<db::Database> Libro;
    std::function<EstacionPropia()> Estacion;
    // The countries index that contest prefixes are taken with (null: none).
    std::function<std::shared_ptr<const paises::IndicePaises>()> Paises;
    // The window's count of the edition's QSOs, duplicates included.
    std::function<qint64()> TotalQsos;
    // Writes the current line's received-exchange box (one points rule does).
    std::function<void(const QString&)> LiteralLineaActual;
    // Receives the text of the last list look-up, for error reports.
    QString* SentenciaSql = nullptr;
    // The window's European Union prefixes (null: none).
    const TablaPrefijosUnionEuropea* PrefijosUnionEuropea = nullptr;
    // Shows a rule's critical message; unset, the message is not shown (a
    // recalculation).
    std::function<void(const QString&)> AvisoCritico;
};

// Settings of the program (Brivante.ini), all empty by default.
// The club station whose QSOs in the Spanish municipalities contest bring
// station multipliers only.
inline constexpr const char* AjusteEstacionClubDme = "EstacionClubDme";
// The names of the two contests scored band by band whose names carry a
// callsign (the Segovia club contest and the memorial contest): the same
// settings under which the contest window numbers their QSOs per band.
inline constexpr const char* AjusteConcursoSegovia = comun::AjusteConcursoRegionalPorBanda;
inline constexpr const char* AjusteConcursoMemorial = comun::AjusteConcursoMemorialPorBanda;
// The special-event stations whose QSOs score twice the distance in a
// locator contest: up to three callsigns, separated by commas.
inline constexpr const char* AjusteEstacionesEventoEspecial = "EstacionesEventoEspecial";

// True when `nombre` matches `patron`, where "*" stands for any run of
// characters (also none) and every other character must be equal, case
// included.
bool CoincideNombre(QStringView nombre, QStringView patron);

// The zone of the IARU contest: cut before the first "-", then before the
// first blank, then at least two digits when it is a number.
void NormalizaZonaIaru(QString& zona);

// The number format "00": a number as a whole number of at least two digits,
// any other text unchanged.
QString FormatoDosCifras(const QString& texto);

// A reference cut at its first "-": `referencia` keeps the province, `numero`
// gets the "-" and what follows; a reference that begins with "-" becomes
// "-" and gives itself whole; one without "-" stays and leaves `numero`.
void SeparaProvinciaNumero(QString& referencia, QString& numero);

// The county that a station gave in its earliest QSO of the Catalan
// counties contest, in any edition of the logbook file; "" when none.
QString VerComarcaCatalana(const QString& rutaLibro, const QString& indicativo, QString* sentencia = nullptr);

struct TotalesConcurso {
    QString Multiplicadores;  // LTotalMul
    QString Puntos;           // LTotalPuntos
};

// The running sums of the totals as they walk the counted QSOs in QSO
// number order: over every QSO, or band by band for the contests scored
// that way. `UltimoNumero` is the number of the last row walked when every
// number walked is a whole number (`NumerosEnteros`): a QSO with a higher
// number is walked after all of them.
struct SumasTotales {
    bool PorBanda = false;
    double P = 0, M = 0, K = 0;
    double MBanda[4] = {}, KBanda[4] = {};  // 50, 144, 432 and 1296 MHz
    bool NumerosEnteros = true;
    std::optional<qint64> UltimoNumero;
};

class PuntuacionConcurso {
public:
    PuntuacionConcurso(ContextoPuntuacion contexto, IndiceEdicion& indice);

    // The two steps of the current line. The multiplier step also fills the
    // six contest result slots 38 to 43 of `valores`.
    void GestionarMult(LineaPuntuacion& linea, qso::ValoresQso& valores);
    void GestionarPuntos(LineaPuntuacion& linea);

    // The engines, against the counted QSOs of the edition numbered below
    // `limite` (every saved one by default).
    void CalculaMultiplicadorQso(BloqueQsoConcurso& b, qint64 limite = kTodasLasFilas);
    void CalculaPuntosQso(BloqueQsoConcurso& b, qint64 limite = kTodasLasFilas);

    // The claimed score of the edition, as the two total labels show it.
    TotalesConcurso CalculaTotalesConcurso();
    void AplicaContinentesSpdx(qint64& puntuacion);
    TotalesConcurso CalculaTotalPuntosPorBanda(db::Database& libro);
    // The totals in two halves: the sums of the edition as `libro` (a
    // connection of the logbook file) holds it, and the labels from them.
    SumasTotales LeeSumasTotales(db::Database& libro);
    TotalesConcurso TotalesDeSumas(const SumasTotales& sumas);
    // One QSO added to the sums as the walk adds it (`numero` is its
    // NumeroQso); `banda` is the place of its band among 50, 144, 432 and
    // 1296 MHz, or -1 for any other.
    static void SumaQsoTotales(SumasTotales& sumas, const QVariant& numero, const QVariant& puntos,
                               const QVariant& multiplicador, const QVariant& km, const QVariant& duplicado,
                               int banda);
    bool EsPorBanda() const;

    bool Opcion(const char* nombre) const;

    // The contest's multiplier lists, read afresh at every call: a province
    // or district counts when its list accepts it; a country, zone or
    // prefix is excluded when its list holds it; a station is a multiplier
    // station when its list holds it.
    bool ObtieneProvinciaLista(const QString& provincia);
    bool ObtieneDistritoLista(const QString& distrito);
    bool ObtienePaisLista(const QString& dxcc);
    bool ObtieneZonaCqLista(const QString& zona);
    bool ObtienePrefijoLista(const QString& prefijo);
    bool ObtieneEstacionLista(const QString& estacion);
    QString Nombre() const;
    QString Edicion() const;

    // While a recalculation holds the contests database in its transaction,
    // the contest's options, lists and special-stations entries are read
    // once for the whole pass.
    void RetieneListaEspeciales(bool retener);

    // The DIE contest's by-band prefix and reference rules, and the province
    // rules of the VGE and DCE sprints, against the counted QSOs numbered
    // below `limite`; each adds to `cuenta` what the QSO brings.
    void CalculaMultPrefijoDie(BloqueQsoConcurso& b, qint64 limite, qint64& cuenta);
    void CalculaMultReferenciaDie(BloqueQsoConcurso& b, qint64 limite, qint64& cuenta);
    void ObtieneMultVg(const QString& provincia, qint64 limite, qint64& cuenta);
    void ObtieneMultDCE01(const QString& provincia, qint64 limite, qint64& cuenta);

private:
    struct Qso {
        QString banda, modo;
        QDate fecha;
        // The date as the index keys it, made when a rule first needs it.
        const QString& Dia() const {
            if (!diaHecho) {
                dia = IndiceEdicion::TextoFecha(fecha);
                diaHecho = true;
            }
            return dia;
        }
        mutable QString dia;
        mutable bool diaHecho = false;
    };
    // The options the engines read, by their place in kNombresOpcion.
    // clang-format off
    enum class Op {
        GestionManualMult, GestionManualPuntos, CadaBanda, CadaDia, CadaModo, CadaEstacion, EstacionPorBanda,
        EstacionPorDia, EstacionPorModo, CadaPais, PaisPorBanda, PaisPorDia, PaisPorModo, CadaCq, CqPorBanda,
        CqPorDia, CqPorModo, CadaPrefijo, PrefijoPorBanda, PrefijoPorDia, PrefijoPorModo, PorCadaSubfijo,
        SubfijoPorBanda, SufijoPorDia, SufijoPorModo, CadaDistrito, DistritoPorBanda, DistritoPorDia,
        DistritoPorModo, CadaProv, ProvPorBanda, ProvPorDia, ProvPorModo, Otros, OtrosPorBanda, OtrosPorDia,
        OtrosPorModo, PrimerNumero, PrimeraLetra, SegundaLetra, TerceraLetra, UltimaLetra, Opciones
    };
    // clang-format on
    bool Opcion(Op op) const;
    // The suffix options as the index takes them.
    int OpcionesSufijo() const;
    // What the name decides, for the name the settings hold now.
    struct ReglasNombre;
    std::shared_ptr<const ReglasNombre> Reglas();
    std::shared_ptr<const ReglasNombre> reglas_;
    // A named setting as the settings file holds it, read once per scoring:
    // a recalculation asks for it at every QSO.
    const QString& AjusteNombrado(const char* nombre);
    std::unordered_map<std::string, QString> ajustesNombrados_;
    // The edition as the file holds it now.
    void SigueEdicion();
    // Settings slot n and the own station; during a pass each read once.
    QString Ajuste(int n) const;
    const EstacionPropia& Propia() const;

    QVariant NumeroConcurso() const;
    // The contest's lists, each read once per value during a pass.
    enum Lista {
        kListaProv,
        kListaDistritos,
        kListaDistritosPais,
        kListaPaises,
        kListaCq,
        kListaPrefijos,
        kListaEstaciones,
        kListas
    };
    // A look-up's answer: no row, or the row's value as Yes/No.
    enum Respuesta : qint8 { kSinFila, kFilaNo, kFilaSi };
    bool HayEnLista(Lista lista, const QString& sql, const QString& valor);
    Respuesta LeeLista(Lista lista, const QString& sql, const QString& valor);
    // The zone of the QSO, the reports completed with it.
    QString ZonaDelQso(BloqueQsoConcurso& b);
    // "59" or "599" and a zone, the last one made kept: the zones repeat from
    // QSO to QSO. By report (received, sent) and its length.
    struct Informe {
        QString zona, texto;
        bool hecho = false;
        const QString& Con(bool tres, const QString& z) {
            if (!hecho || zona != z || zona.isNull() != z.isNull()) {
                zona = z;
                texto = (tres ? QStringLiteral("599") : QStringLiteral("59")) + z;
                hecho = true;
            }
            return texto;
        }
    };
    Informe informes_[2][2];
    // The zone of a report of four characters or more, for the last one seen
    // (`zona` the report, `texto` its zone).
    Informe zonaRs_;
    // The day of a QSO's date text, for the last text read.
    struct Fechas {
        QString texto;
        QDate fecha;
        bool hecha = false;
        QDate De(const QString& t);
    };
    Fechas fechas_;

    // The engines' steps in their order (the named-contest rules, the
    // special-stations points and the named-contest point rules are in
    // ReglasConcurso.cpp).
    void CalculaMultEstacion(BloqueQsoConcurso& b, qint64 limite, qint64& cuenta);
    void MultBandaDiaModo(BloqueQsoConcurso& b, const Qso& q, qint64 limite, qint64& cuenta);
    void MultFamiliasPaisZona(BloqueQsoConcurso& b, const Qso& q, qint64 limite, qint64& cuenta);
    void MultFamiliasIndicativo(BloqueQsoConcurso& b, const Qso& q, qint64 limite, qint64& cuenta);
    void MultFamiliasLiteral(BloqueQsoConcurso& b, const Qso& q, qint64 limite, qint64& cuenta);
    void CalculaMultEspecialConcurso(BloqueQsoConcurso& b, const Qso& q, qint64 limite, qint64& cuenta);
    bool ObtienePuntosListaEspeciales(BloqueQsoConcurso& b);
    // `decidido`: the special-stations list wrote the points it starts from.
    void CalculaPuntosDie(BloqueQsoConcurso& b, qint64 limite, bool decidido);
    bool ReglasPuntosConcurso(BloqueQsoConcurso& b, qint64 limite, const ReglasNombre& r);
    bool CalculaPuntosWpxRttyMismoPais(BloqueQsoConcurso& b, const ReglasNombre& r);

    ContextoPuntuacion c_;
    IndiceEdicion& indice_;
    struct ListaEspeciales;
    bool retieneEspeciales_ = false;
    std::shared_ptr<const ListaEspeciales> especiales_;
    // What the contest's row and lists answered during the pass.
    mutable std::array<qint8, size_t(Op::Opciones)> opcionesPase_{};
    // The settings and own station the pass read, and whether it followed the
    // edition already (the countries index and the options hold for the pass).
    static constexpr int kAjustes = 157;
    mutable std::array<QString, kAjustes> ajustesPase_;
    mutable std::array<bool, kAjustes> ajusteLeido_{};
    mutable std::optional<EstacionPropia> propiaPase_;
    mutable EstacionPropia propia_;
    bool seguidaPase_ = false;
    bool reglasPase_ = false;
    std::unordered_map<QString, Respuesta> listas_[kListas];
};

}  // namespace bv::concursos
