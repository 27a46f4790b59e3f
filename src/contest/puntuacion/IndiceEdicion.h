#pragma once

// The QSOs of one contest edition as the scoring searches them: each search
// key of a row (its band, date, mode and their pairs, its continent) kept with
// the lowest QSO number that has it, so that "is there an earlier QSO with
// this key" is one look-up, for the whole edition or for the QSOs below a
// number. Duplicates ("D", or any other mark) are not kept.
//
// The index follows the file: before each search round the caller asks it to
// Sigue(), which compares the file's data version (writes by any other
// connection or program) and a counter kept by temporary triggers on the
// logbook's own connection (its own writes: an update counts when it sets a
// column the index reads), and reads the edition again when either moved.
//
// Texts compare as the database compares them: ASCII letters without regard
// to case, every other character exactly; dates by their calendar day.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::paises {
class IndicePaises;
}

namespace bv::concursos {

// The suffix options of a contest.
enum OpcionSufijo {
    SufijoPrimerNumero = 1,
    SufijoPrimeraLetra = 2,
    SufijoSegundaLetra = 4,
    SufijoTerceraLetra = 8,
    SufijoUltimaLetra = 16,
};

// The suffix letters of a base callsign and its portable part, as the
// options select them: the call-area digit, the first, second and third
// letters after the contest prefix, the last character.
QString ObtieneLetrasSufijo(const paises::IndicePaises& paises, const QString& base, const QString& barra,
                            int opciones);

// References of the sprint contests: the province and number of a VGE
// reference (what follows its first "VG": digits to the number, the rest to
// the province) and of a DCE one ("C", province, "-", number). The province
// keeps the caller's value for an empty reference, and for a DCE reference
// that is "-" or does not begin with "C".
void ObtieneProvinciaVG(const QString& referencia, QString& provincia, QString& numero);
void ObtieneProvinciaDCE01(const QString& referencia, QString& provincia, QString& numero);
// A reference cut at its first "-" into letters and number; without "-", at
// its first digit.
void SeparaLetrasNumero(const QString& referencia, QString& letras, QString& numero);

// Every saved QSO of the edition.
inline constexpr qint64 kTodasLasFilas = std::numeric_limits<qint64>::max();

class IndiceEdicion {
public:
    explicit IndiceEdicion(std::shared_ptr<db::Database> libro);
    ~IndiceEdicion();
    IndiceEdicion(const IndiceEdicion&) = delete;
    IndiceEdicion& operator=(const IndiceEdicion&) = delete;

    // Reads the edition again when the file changed since the last call or
    // the edition is another one.
    void Sigue(const QString& concurso, const QString& edicion);

    // The search keys. Those of the band, date and mode members are kept
    // always; the others from the first search of their family on.
    enum class Clave : char {
        Banda = 'B',
        Fecha = 'F',
        Modo = 'M',
        BandaFecha = 'b',
        BandaModo = 'm',
        Continente = 'C',
        // Country: the country key, with the date, mode, band, band and date,
        // band and mode; and the bands worked with a Spanish entity ("EA"...).
        Pais = 'P',
        PaisFecha = 'p',
        PaisModo = 'Q',
        PaisBanda = 'R',
        PaisBandaFecha = 'r',
        PaisBandaModo = 'S',
        BandaEa = 'E',
        // Zone: every ending of `Waz`; every ending of `RsRecibido` with the
        // date, mode, band, band and date, band and mode.
        FinWaz = 'W',
        FinRsFecha = 'z',
        FinRsModo = 'Z',
        FinRsBanda = 'Y',
        FinRsBandaFecha = 'y',
        FinRsBandaModo = 'X',
        // The received exchange in its reference form (the whole text, and
        // each part before one of its "-"), alone and with the date, mode,
        // band, band and date, band and mode; each beginning of it with the
        // band; the callsign and the whole text with the band.
        Referencia = 'L',
        ReferenciaFecha = 'l',
        ReferenciaModo = 'K',
        ReferenciaBanda = 'J',
        ReferenciaBandaFecha = 'j',
        ReferenciaBandaModo = 'I',
        InicioLiteralBanda = 'V',
        EstacionLiteralBanda = 'O',
        // Keys derived from the full callsign (`Indicativo` joined with
        // `Barra`), compared exactly: the contest prefix, the suffix letters
        // (under the suffix options in force), the district, each alone and
        // with the date, mode, band, band and date, band and mode; the
        // district of the rows whose received exchange is no number.
        Prefijo = 'A',
        PrefijoFecha = 'a',
        PrefijoModo = 'G',
        PrefijoBanda = 'H',
        PrefijoBandaFecha = 'h',
        PrefijoBandaModo = 'g',
        Sufijo = 'U',
        SufijoFecha = 'u',
        SufijoModo = 'T',
        SufijoBanda = 'N',
        SufijoBandaFecha = 'n',
        SufijoBandaModo = 't',
        Distrito = '1',
        DistritoFecha = '2',
        DistritoModo = '3',
        DistritoBanda = '4',
        DistritoBandaFecha = '5',
        DistritoBandaModo = '6',
        DistritoNoNumerico = '7',
        // The full callsign, as the database compares it, alone and with
        // the date, mode, band, band and date, band and mode.
        Estacion = '8',
        EstacionFecha = '9',
        EstacionModo = '!',
        EstacionBanda = '#',
        EstacionBandaFecha = '$',
        EstacionBandaModo = '&',
        // The province of the received reference as the VGE and the DCE
        // sprints write it; the DIE reference (letters then number) with the
        // band. Compared exactly.
        ProvinciaVg = '(',
        ProvinciaDce = ')',
        ReferenciaDieBanda = '+',
        // The named-contest rules: each beginning (up to four characters) of
        // `QraLocatorRecibido`, alone, with the band and with the date;
        // `Indicativo` as stored with the band, the date, the band and mode;
        // the whole received exchange; each call-area pattern the callsign
        // holds, with the band.
        InicioLocator = 'c',
        InicioLocatorBanda = 'd',
        InicioLocatorFecha = 'e',
        IndicativoBanda = 'i',
        IndicativoFecha = 'f',
        IndicativoBandaModo = 's',
        LiteralEntero = 'k',
        PatronBanda = 'w',
    };

    // The countries index that the callsign keys are derived with, and the
    // suffix options (SufijoPrimerNumero ... bits); set before the searches.
    void PonPaises(std::shared_ptr<const paises::IndicePaises> paises);
    void PonOpcionesSufijo(int opciones) { opcionesSufijo_ = opciones; }

    // True when a counted QSO with a number below `limite` has the key. A
    // QSO value that the database would compare with nothing (an invalid
    // date) finds none.
    bool Hay(Clave clave, qint64 limite, QStringView a, QStringView b = {}, QStringView c = {}) const;
    bool HayFecha(Clave clave, qint64 limite, const QDate& fecha, QStringView banda = {}) const;
    // A date as the keys hold it; empty for an invalid one.
    static QString TextoFecha(const QDate& fecha);

    // How many counted QSOs below `limite` have the mode and date.
    qint64 CuentaModoFecha(qint64 limite, QStringView modo, const QDate& fecha) const;
    // True when a counted QSO below `limite` has the whole received exchange
    // and a time from `desde` (included) to `hasta` (excluded), compared as
    // texts.
    bool HayLiteralEnHoras(qint64 limite, QStringView literal, QStringView desde, QStringView hasta) const;

    // A recalculation grows the index QSO by QSO: it starts empty for the
    // edition, and each scored QSO is added with the values written for it.
    // Meanwhile the file is not followed; TerminaSerie reads it again at the
    // next search.
    // The texts of a QSO with the fields that hold Null (Nulo* bits); the
    // date as TextoFecha writes it.
    struct FilaSerie {
        enum Nulo {
            NuloBanda = 2,
            NuloModo = 4,
            NuloContinente = 8,
            NuloDxcc = 16,
            NuloWaz = 32,
            NuloRs = 64,
            NuloLiteral = 128,
            NuloLocator = 256,
            NuloHora = 512,
        };
        qint64 numero = 0;
        int nulos = 0;
        // Views of the caller's texts: the index copies what it keeps.
        QStringView banda, modo, fecha, duplicado, continente, dxcc, waz, rs, literal, locator, hora;
        QStringView indicativo, barra;
    };
    // `filas`: how many QSOs the pass will add, to size the index at once.
    void EmpiezaSerie(const QString& concurso, const QString& edicion, qsizetype filas = 0);
    void AnadeSerie(const FilaSerie& fila);
    void TerminaSerie();
    // A pass that rewrites the edition inside a transaction on the index's
    // own connection, setting `columnas`: the watch of that connection's
    // writes stops counting each changed row, and counts one change when
    // resumed, before the commit. A rollback gives the watch back as it was.
    void SuspendeVigilancia(db::Database& escritora, const QStringList& columnas);
    void ReanudaVigilancia();

    // How many times the edition was read, for the tests of the follow-up.
    int Lecturas() const { return lecturas_; }
    qsizetype Filas() const { return filas_; }
    // How many rows of that edition the index last read or was given; 0
    // when it holds another one.
    qsizetype FilasDe(const QString& concurso, const QString& edicion) const {
        return concurso == concurso_ && edicion == edicion_ ? filas_ : 0;
    }

private:
    void Vigila();
    QString Huella();
    void PosicionAltas(qint64& id, qint64& marca);
    // Reads the rows this connection added since the last call; false when
    // the log no longer holds the last one read (a rollback took it back).
    bool SigueAltas();
    void Lee(const QString& concurso, const QString& edicion);
    void AnotaFilas(db::Recordset& rs);
    static const QString kColumnas;
    // The texts of the counted rows, one after the other in one run of
    // characters (a pass would otherwise keep eleven strings a row, each
    // counted and freed): a row holds where its fields end.
    enum CampoFila { cBanda, cModo, cFecha, cDxcc, cWaz, cRs, cLiteral, cIndicativo, cBarra, cLocator, cHora, kCamposFila };
    struct Fila {
        qint64 numero = 0;
        int nulos = 0;  // kNulo* bits
        size_t desde = 0;
        quint32 fin[kCamposFila] = {};
    };
    // A row's fields as views of that run.
    struct Vistas {
        qint64 numero;
        int nulos;
        QStringView banda, modo, fecha, dxcc, waz, rs, literal, indicativo, barra, locator, hora;
    };
    Vistas VistasDe(const Fila& f) const;
    std::u16string textosFilas_;
    enum Grupo {
        kGrupoPais = 1,
        kGrupoZona = 2,  // the endings of Waz
        kGrupoLiteral = 4,
        kGrupoIndicativo = 8,  // prefix, district and station
        kGrupoSufijo = 16,     // one per set of suffix options
        kGrupoInicio = 32,     // the beginnings of the received exchange
        kGrupoSprint = 64,     // the sprint and DIE references, the callsign with the exchange
        kGrupoEspecial = 128,  // the named-contest rules
        // The country, zone and reference keys with the date, mode and band,
        // each kept from its first search on (a contest searches one or two).
        kGrupoPaisFecha = 1 << 8,
        kGrupoPaisModo = 1 << 9,
        kGrupoPaisBanda = 1 << 10,
        kGrupoPaisBandaFecha = 1 << 11,
        kGrupoPaisBandaModo = 1 << 12,
        kGrupoBandaEa = 1 << 13,
        kGrupoFinRsFecha = 1 << 14,
        kGrupoFinRsModo = 1 << 15,
        kGrupoFinRsBanda = 1 << 16,
        kGrupoFinRsBandaFecha = 1 << 17,
        kGrupoFinRsBandaModo = 1 << 18,
        kGrupoReferenciaFecha = 1 << 19,
        kGrupoReferenciaModo = 1 << 20,
        kGrupoReferenciaBanda = 1 << 21,
        kGrupoReferenciaBandaFecha = 1 << 22,
        kGrupoReferenciaBandaModo = 1 << 23,
        kGruposReferencia = kGrupoLiteral | kGrupoReferenciaFecha | kGrupoReferenciaModo | kGrupoReferenciaBanda |
                            kGrupoReferenciaBandaFecha | kGrupoReferenciaBandaModo,
        // With the reference groups: only their keys that hold a "-".
        kGrupoGuiones = 1 << 24,
    };
    // `campos` in CampoFila order; the date empty when invalid.
    void AnotaFila(qint64 numero, int nulos, const QStringView (&campos)[kCamposFila], QStringView continente);
    void AnotaBase(const Fila& fila, QStringView continente) const;
    // True when an earlier row with these fields of a group (and these Null
    // bits) has a number not above `numero`: every key of the group that
    // this row would add is there, as low. Otherwise the row is taken as the
    // lowest with those fields.
    bool Repetida(char16_t grupo, quint32 marca, qint64 numero,
                  std::initializer_list<QStringView> campos) const;
    // Text keys, each with the lowest number given for it, kept flat: the
    // keys' characters one after another and an open table of their places,
    // so that a pass neither allocates a node for each key nor frees them all
    // at the next one (emptied, the table keeps room for as many keys).
    class Llaves {
    public:
        // The number kept for `k`, or none.
        const qint64* Busca(std::u16string_view k) const;
        // The number kept for `k`; `nueva` when `k` was not there and now
        // holds `numero`.
        qint64& Anade(std::u16string_view k, qint64 numero, bool& nueva);
        void Vacia();

    private:
        struct Casilla {
            quint64 hash = 0;
            quint32 desde = 0, largo = 0;  // largo 0: free (a key is never empty)
            qint64 valor = 0;
        };
        static quint64 Hash(std::u16string_view k);
        size_t Sitio(std::u16string_view k, quint64 hash) const;
        void Crece(size_t casillas);
        std::vector<Casilla> casillas_;
        std::vector<char16_t> textos_;
        size_t usadas_ = 0;
    };
    mutable std::u16string repetida_;
    mutable Llaves repetidas_;
    void Prepara(int grupo) const;
    // The reference keys holding a "-", from the first search of one on.
    void PreparaGuiones() const;
    mutable bool guiones_ = false;
    void AnotaGrupos(const Fila& fila, int grupos, int mascara) const;
    void Anota(Clave clave, QStringView a, QStringView b, qint64 numero, QStringView c = {}) const;
    static std::u16string Llave(Clave clave, QStringView a, QStringView b, QStringView c);
    static void Llave(std::u16string& llave, Clave clave, QStringView a, QStringView b, QStringView c);
    mutable std::u16string llave_;  // the key being looked up
    static int GrupoDe(Clave clave);

    std::shared_ptr<db::Database> libro_;
    QString concurso_, edicion_;
    QString huella_;
    bool leido_ = false;
    bool vigilaPropios_ = false;
    bool serie_ = false;
    bool suspendida_ = false;
    bool quitado_ = false;  // the update trigger dropped while suspended
    qint64 ultimaAlta_ = 0, marcaAlta_ = 0;
    int lecturas_ = 0;
    qsizetype filas_ = 0;
    std::vector<Fila> filasContadas_;
    mutable int preparados_ = 0;
    mutable std::vector<int> sufijosPreparados_;
    std::shared_ptr<const paises::IndicePaises> paises_;
    int opcionesSufijo_ = 0;
    mutable Llaves primera_;  // key -> lowest NumeroQso
    // Mode and date -> the numbers; whole exchange -> number and time.
    mutable std::unordered_map<std::u16string, std::vector<qint64>> cuentas_;
    mutable std::unordered_map<std::u16string, std::vector<std::pair<qint64, QString>>> horas_;
};

}  // namespace bv::concursos
