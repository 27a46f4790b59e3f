/*
 * Translates between the mode names of the logbook and ADIF's pairs of mode and submode. Hash
 * tables built once from the two constant lists serve every lookup: ModoAdifDe goes from a logged
 * name to a pair, ModoLibroDe goes back, and the remaining functions test names or find the mode
 * of a submode. The two directions are not exact inverses, because several logged names can share
 * one pair.
 */
#include "qsl/ModosAdif.h"

#include <QHash>
#include <initializer_list>

namespace bv::qsl {

namespace {

// The lookup tables keep pointers to these entries and ModoDeSubmodo hands out their text, so the
// list has to stay in static storage.
struct Modo {
    const char* modo;
    std::initializer_list<const char*> submodos;
};

// ADIF 3.1's Mode enumeration, each mode with its submodes.
const Modo kModos[] = {
    {"AM", {}},
    {"ARDOP", {}},
    {"ATV", {}},
    {"CHIP", {"CHIP64", "CHIP128"}},
    {"CLO", {}},
    {"CONTESTI", {}},
    {"CW", {"PCW"}},
    {"DIGITALVOICE", {"C4FM", "DMR", "DSTAR", "FREEDV", "M17"}},
    {"DOMINO", {"DOM-M", "DOM4", "DOM5", "DOM8", "DOM11", "DOM16", "DOM22", "DOM44", "DOM88", "DOMINOEX",
                "DOMINOF"}},
    {"DYNAMIC", {"VARA HF", "VARA SATELLITE", "VARA FM 1200", "VARA FM 9600"}},
    {"FAX", {}},
    {"FM", {}},
    {"FSK", {"SCAMP_FAST", "SCAMP_SLOW", "SCAMP_VSLOW"}},
    {"FSK441", {}},
    {"FT8", {}},
    {"HELL", {"FMHELL", "FSKHELL", "HELL80", "HELLX5", "HELLX9", "HFSK", "PSKHELL", "SLOWHELL"}},
    {"ISCAT", {"ISCAT-A", "ISCAT-B"}},
    {"JT4", {"JT4A", "JT4B", "JT4C", "JT4D", "JT4E", "JT4F", "JT4G"}},
    {"JT6M", {}},
    {"JT9", {"JT9-1", "JT9-2", "JT9-5", "JT9-10", "JT9-30", "JT9A", "JT9B", "JT9C", "JT9D", "JT9E",
             "JT9E FAST", "JT9F", "JT9F FAST", "JT9G", "JT9G FAST", "JT9H", "JT9H FAST"}},
    {"JT44", {}},
    {"JT65", {"JT65A", "JT65B", "JT65B2", "JT65C", "JT65C2"}},
    {"MFSK", {"FSQCALL", "FST4", "FST4W", "FT4", "JS8", "JTMS", "MFSK4", "MFSK8", "MFSK11", "MFSK16", "MFSK22",
              "MFSK31", "MFSK32", "MFSK64", "MFSK64L", "MFSK128", "MFSK128L", "Q65"}},
    {"MSK144", {}},
    {"MTONE", {"SCAMP_OO", "SCAMP_OOSLW"}},
    {"MT63", {}},
    {"OLIVIA", {"OLIVIA 4/125", "OLIVIA 4/250", "OLIVIA 8/250", "OLIVIA 8/500", "OLIVIA 16/500",
                "OLIVIA 16/1000", "OLIVIA 32/1000"}},
    {"OPERA", {"OPERA-BEACON", "OPERA-QSO"}},
    {"PAC", {"PAC2", "PAC3", "PAC4"}},
    {"PAX", {"PAX2"}},
    {"PKT", {}},
    {"PSK", {"8PSK125", "8PSK125F", "8PSK125FL", "8PSK250", "8PSK250F", "8PSK250FL", "8PSK500", "8PSK500F",
             "8PSK1000", "8PSK1000F", "8PSK1200F", "FSK31", "PSK10", "PSK31", "PSK63", "PSK63F", "PSK63RC10",
             "PSK63RC20", "PSK63RC32", "PSK63RC4", "PSK63RC5", "PSK125", "PSK125C12", "PSK125R", "PSK125RC10",
             "PSK125RC12", "PSK125RC16", "PSK125RC4", "PSK125RC5", "PSK250", "PSK250C6", "PSK250R",
             "PSK250RC2", "PSK250RC3", "PSK250RC5", "PSK250RC6", "PSK250RC7", "PSK500", "PSK500C2", "PSK500C4",
             "PSK500R", "PSK500RC2", "PSK500RC3", "PSK500RC4", "PSK800C2", "PSK800RC2", "PSK1000", "PSK1000C2",
             "PSK1000R", "PSK1000RC2", "PSKAM10", "PSKAM31", "PSKAM50", "PSKFEC31", "QPSK31", "QPSK63",
             "QPSK125", "QPSK250", "QPSK500", "SIM31"}},
    {"PSK2K", {}},
    {"Q15", {}},
    {"QRA64", {"QRA64A", "QRA64B", "QRA64C", "QRA64D", "QRA64E"}},
    {"ROS", {"ROS-EME", "ROS-HF", "ROS-MF"}},
    {"RTTY", {"ASCI"}},
    {"RTTYM", {}},
    {"SSB", {"LSB", "USB"}},
    {"SSTV", {}},
    {"T10", {}},
    {"THOR", {"THOR-M", "THOR4", "THOR5", "THOR8", "THOR11", "THOR16", "THOR22", "THOR25X4", "THOR50X1",
              "THOR50X2", "THOR100"}},
    {"THRB", {"THRBX", "THRBX1", "THRBX2", "THRBX4", "THROB1", "THROB2", "THROB4"}},
    {"TOR", {"AMTORFEC", "GTOR", "NAVTEX", "SITORB"}},
    {"V4", {}},
    {"VOI", {}},
    {"WINMOR", {}},
    {"WSPR", {}},
};

// Logged names that are neither an ADIF mode nor a submode, with their pair.
struct Alias {
    // Names are in capitals, because the lookup converts to capitals before its second try. An
    // empty `submodo` means that the name stands for the mode as a whole.
    const char* nombre;
    const char* modo;
    const char* submodo;
};
const Alias kAlias[] = {
    {"PACKET", "PKT", ""},         {"BPSK31", "PSK", "PSK31"},      {"BPSK63", "PSK", "PSK63"},
    {"BPSK125", "PSK", "PSK125"},  {"BPSK250", "PSK", "PSK250"},    {"BPSK500", "PSK", "PSK500"},
    {"BPSK1000", "PSK", "PSK1000"}, {"D-STAR", "DIGITALVOICE", "DSTAR"}, {"FUSION", "DIGITALVOICE", "C4FM"},
    {"YSF", "DIGITALVOICE", "C4FM"}, {"CONTESTIA", "CONTESTI", ""}, {"THROB", "THRB", ""},
    {"PACTOR", "PAC", ""},         {"AMTOR", "TOR", ""},            {"FELDHELL", "HELL", ""},
};

// The first two tables are separate because reading and writing differ: BPSK31 is written as PSK
// with PSK31, but that pair reads back as PSK31.
struct Tablas {
    QHash<QString, ModoAdif> porNombre;                  // logged name (capitals) to pair
    QHash<QString, QString> lectura;                     // "MODE/SUBMODE" or "MODE/" to logged name
    QHash<QString, const Modo*> modos;                   // ADIF mode
};

// Built on the first call and only read afterwards. The aliases and the PKT entry come after the
// loop because insert replaces an existing value: the loop has already stored "PKT/" as PKT, and
// the later insert turns it into PACKET. Submodes may contain a slash, as "OLIVIA 4/125" does, but
// modes do not, so the joined keys stay distinct.
const Tablas& LasTablas() {
    static const Tablas t = [] {
        Tablas t;
        for (const Modo& m : kModos) {
            const QString modo = QLatin1String(m.modo);
            t.modos.insert(modo, &m);
            t.porNombre.insert(modo, {modo, {}});
            t.lectura.insert(modo + QLatin1Char('/'), modo);
            for (const char* s : m.submodos) {
                const QString submodo = QLatin1String(s);
                // A submode named like a mode (none today) keeps the mode.
                if (!t.porNombre.contains(submodo)) t.porNombre.insert(submodo, {modo, submodo});
                t.lectura.insert(modo + QLatin1Char('/') + submodo, submodo);
            }
        }
        for (const Alias& a : kAlias)
            t.porNombre.insert(QLatin1String(a.nombre), {QLatin1String(a.modo), QLatin1String(a.submodo)});
        // The logbook's fixed mode PACKET is ADIF's PKT both ways; the other
        // names read back as ADIF names them.
        t.lectura.insert(QStringLiteral("PKT/"), QStringLiteral("PACKET"));
        return t;
    }();
    return t;
}

}  // namespace

// Tries the name as given, then trimmed and in capitals, so " psk31 " gives PSK with PSK31. A mode
// such as FT8 gives an empty submode, and an unknown name gives a pair with both parts empty.
ModoAdif ModoAdifDe(const QString& modoLibro) {
    const Tablas& t = LasTablas();
    auto it = t.porNombre.constFind(modoLibro);
    if (it == t.porNombre.constEnd()) it = t.porNombre.constFind(modoLibro.trimmed().toUpper());
    return it == t.porNombre.constEnd() ? ModoAdif{} : *it;
}

// Goes from the exact pair to the mode alone and then to the text itself. MFSK with FT4 gives FT4;
// MFSK with an unlisted submode gives MFSK, and the submode is lost.
QString ModoLibroDe(const QString& modo, const QString& submodo) {
    const Tablas& t = LasTablas();
    const QString m = modo.trimmed().toUpper(), s = submodo.trimmed().toUpper();
    if (!s.isEmpty()) {
        auto it = t.lectura.constFind(m + QLatin1Char('/') + s);
        if (it != t.lectura.constEnd()) return *it;
    }
    // Reached without a submode or with one not listed under this mode.
    auto it = t.lectura.constFind(m + QLatin1Char('/'));
    if (it != t.lectura.constEnd()) return *it;
    // A submode given without its mode, or an older file's mode name.
    if (m.isEmpty()) return s;
    // An unlisted mode is kept in capitals instead of being dropped, so a contact does not lose
    // its mode name.
    return m;
}

// Returns null for an unknown name and for one that stands for a whole mode: LSB gives "SSB",
// while SSB and PACKET give null. Callers have to check for this.
const char* ModoDeSubmodo(const QString& modoLibro) {
    const ModoAdif par = ModoAdifDe(modoLibro);
    if (par.submodo.isEmpty()) return nullptr;
    const auto it = LasTablas().modos.constFind(par.modo);
    // The text is taken from the constant list, not from `par`, whose strings end with this call;
    // the pointer therefore stays valid.
    return it == LasTablas().modos.constEnd() ? nullptr : (*it)->modo;
}

// Compares exactly, without trimming or changing case, and aliases do not count: PKT is a mode,
// PACKET and "pkt" are not.
bool EsModoAdif(const QString& modo) {
    return LasTablas().modos.contains(modo);
}

// The submode has to belong to the given mode: USB is accepted under SSB but not under FM.
// Comparison is exact here too, and an alias such as BPSK31 is refused even under PSK.
bool EsSubmodoAdif(const QString& modo, const QString& submodo) {
    const auto it = LasTablas().modos.constFind(modo);
    if (it == LasTablas().modos.constEnd()) return false;
    for (const char* s : (*it)->submodos)
        if (submodo == QLatin1String(s)) return true;
    return false;
}

}  // namespace bv::qsl
