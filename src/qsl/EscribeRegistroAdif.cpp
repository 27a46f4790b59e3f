#include "qsl/EscribeRegistroAdif.h"

#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "countries/IndicePaises.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "comun/Ascii.h"
#include "geo/Provincias.h"
#include "qsl/Windows1252.h"

namespace bv::qsl {

namespace {

struct Banda {
    const char* etiqueta;
    const char* nombre;
};
constexpr Banda kBandas[] = {
    {"1.8", "160M"}, {"3.5", "80M"},  {"5", "60M"},     {"7", "40M"},    {"10", "30M"},   {"14", "20M"},
    {"18", "17M"},   {"21", "15M"},   {"24", "12M"},    {"28", "10M"},   {"50", "6M"},    {"70", "4M"},
    {"144", "2M"},   {"432", "70CM"}, {"1296", "23CM"}, {"902", "33CM"}, {"2300", "13CM"}};

// The names of the first built-in satellites, written as their owners name them.
constexpr const char* kSatelitesAntiguos[] = {"AO7", "AO16", "AO27", "AO51", "AO73", "FO20", "FO29", "HO68",
                                              "ISS", "RS22", "SO50", "SO67", "VO52", "NO44", "SO35", "AO40"};

// The columns the records take, found once per run.
struct Columnas {
    int indicativo, barra, banda, salidaSat, frecuencia, modo, fecha, hora, rsEnviado, rsRecibido,
        literalEnviado, literalRecibido, numeralEnviado, numeralRecibido, municipio, locator, fechaEnvio,
        fechaRecibo, manager, operador, notas, continente, waz, itu, concurso, dxcc, provincia, via, satelite,
        base, indicativoPropio, pideQsl, poblacion, potencia, viaRecibida, locatorEnviado;

    explicit Columnas(const db::Recordset& rs) {
        auto c = [&](const char* nombre) {
            const int i = rs.fieldIndex(QString::fromLatin1(nombre));
            if (i < 0)
                throw db::DbError(db::DbErrorCode::ItemNotFound,
                                  QStringLiteral("Elemento no encontrado en esta colección: %1")
                                      .arg(QString::fromLatin1(nombre)));
            return i;
        };
        indicativo = c("Indicativo");
        barra = c("Barra");
        banda = c("Banda");
        salidaSat = c("SalidaSat");
        frecuencia = c("Frecuencia");
        modo = c("Modo");
        fecha = c("FechaQso");
        hora = c("HoraQso");
        rsEnviado = c("RsEnviado");
        rsRecibido = c("RsRecibido");
        literalEnviado = c("LiteralEnviado");
        literalRecibido = c("LiteralRecibido");
        numeralEnviado = c("NumeralEnviado");
        numeralRecibido = c("NumeralRecibido");
        municipio = c("CodigoMunicipio");
        locator = c("QraLocatorRecibido");
        fechaEnvio = c("FechaEnvioQsl");
        fechaRecibo = c("FechaReciboQsl");
        manager = c("QslManager");
        operador = c("Operador");
        notas = c("Notas");
        continente = c("Continente");
        waz = c("Waz");
        itu = c("Itu");
        concurso = c("Concurso");
        dxcc = c("Dxcc");
        provincia = c("Provincia");
        via = c("QsoVia");
        satelite = c("Satelite");
        base = c("Base");
        indicativoPropio = c("IndicativoPropio");
        pideQsl = c("PideQsl");
        // Written when the rows have them (the work tables of the listings may not).
        auto opcional = [&](const char* nombre) { return rs.fieldIndex(QString::fromLatin1(nombre)); };
        poblacion = opcional("Poblacion");
        potencia = opcional("Potencia");
        viaRecibida = opcional("QSLViaRecibida");
        locatorEnviado = opcional("QraLocatorEnviado");
    }
    // The fields read as text.
    std::vector<int> Todas() const {
        std::vector<int> t{indicativo, barra,     banda,      salidaSat,   frecuencia, modo,      fecha,     hora,
                           rsEnviado,  rsRecibido, literalEnviado, literalRecibido, municipio, locator, fechaEnvio,
                           fechaRecibo, manager,  operador,   notas,       continente, waz,       itu,       concurso,
                           dxcc,       provincia,  via,        satelite,    indicativoPropio, pideQsl};
        for (int c : {poblacion, potencia, viaRecibida, locatorEnviado})
            if (c >= 0) t.push_back(c);
        return t;
    }
};

// The text of one record, built line by line in one buffer kept from record
// to record.
class Registro {
public:
    Registro() { texto_.reserve(1024); }
    void Reinicia() {
        texto_.clear();
        linea_ = 0;
    }
    template <size_t N>
    void Campo(const char (&tag)[N], QStringView valor) {
        Cabecera(tag, valor.size());
        const size_t at = texto_.size();
        texto_.resize(at + size_t(valor.size()));
        // One byte a character, so the length above is the length in bytes.
        Escribe1252(texto_.data() + at, valor);
    }
    template <size_t N>
    void Campo(const char (&tag)[N], QLatin1StringView valor) {
        Cabecera(tag, valor.size());
        texto_.append(valor.data(), size_t(valor.size()));
    }
    // Ends the line of the fields written since the last one; a line without
    // fields is left out.
    void FinLinea() {
        if (texto_.size() > linea_) texto_ += "\r\n";
        linea_ = texto_.size();
    }
    void Fin() { texto_ += "<EOR>\r\n\r\n"; }
    const std::string& texto() const { return texto_; }

private:
    template <size_t N>
    void Cabecera(const char (&tag)[N], qsizetype largo) {
        char cabecera[N + 24];
        char* p = cabecera;
        *p++ = '<';
        std::memcpy(p, tag, N - 1);
        p += N - 1;
        *p++ = ':';
        char cifras[20];
        int n = 0;
        for (qsizetype v = largo; n == 0 || v > 0; v /= 10) cifras[n++] = char('0' + v % 10);
        while (n > 0) *p++ = cifras[--n];
        *p++ = '>';
        texto_.append(cabecera, size_t(p - cabecera));
    }

    std::string texto_;
    size_t linea_ = 0;
};

// The ADIF pairs of the few modes a logbook uses, remembered.
class Modos {
public:
    const ModoAdif& De(const QString& modo) {
        for (const auto& [m, par] : vistos_)
            if (m == modo) return par;
        if (vistos_.size() == 32) vistos_.clear();
        vistos_.emplace_back(modo, ModoAdifDe(modo));
        return vistos_.back().second;
    }

private:
    std::vector<std::pair<QString, ModoAdif>> vistos_;
};

// The texts of the current row, read together into buffers kept from row to
// row.
class Textos {
public:
    Textos(const db::Recordset& rs, const std::vector<int>& columnas)
        : rs_(rs), columnas_(columnas), valores_(columnas.size()), hueco_(size_t(rs.fields().size()), -1) {
        for (size_t k = 0; k < columnas_.size(); ++k) hueco_[size_t(columnas_[k])] = int(k);
    }
    void Lee() { rs_.texts(columnas_.data(), valores_.data(), int(columnas_.size())); }
    // A column the rows lack (-1) reads as empty.
    const QString& operator()(int columna) const {
        return columna < 0 ? vacio_ : valores_[size_t(hueco_[size_t(columna)])];
    }

private:
    const db::Recordset& rs_;
    std::vector<int> columnas_;
    std::vector<QString> valores_;
    std::vector<int> hueco_;  // position in valores_ of each field
    const QString vacio_;
};

QLatin1StringView BandaAdif(QStringView etiqueta) {
    for (const Banda& b : kBandas)
        if (etiqueta == QLatin1StringView(b.etiqueta)) return QLatin1StringView(b.nombre);
    return {};
}

// A date as text() reads it ("yyyy-MM-ddThh:mm:ss") in eight digits;
// anything else gives an empty one. Kept on the stack: three a record.
struct FechaAdif {
    char16_t t[8];
    qsizetype n = 0;

    explicit FechaAdif(const QString& v) {
        if (v.size() < 10 || v[4] != u'-' || v[7] != u'-') return;
        int cifra[8];
        const int fuente[8] = {0, 1, 2, 3, 5, 6, 8, 9};
        for (int i = 0; i < 8; ++i) {
            t[i] = v[fuente[i]].unicode();
            if (t[i] < u'0' || t[i] > u'9') return;
            cifra[i] = t[i] - u'0';
        }
        const QDate d(cifra[0] * 1000 + cifra[1] * 100 + cifra[2] * 10 + cifra[3], cifra[4] * 10 + cifra[5],
                      cifra[6] * 10 + cifra[7]);
        if (d.isValid()) n = 8;
    }
    bool isEmpty() const { return n == 0; }
    QStringView vista() const { return QStringView(t, n); }
};

// Kilohertz as the logbook keeps them, whole ("14195") or with the decimals
// a file gave ("14074.5"), as megahertz to the hertz: "14.195000",
// "14.074500"; finer decimals are kept. Nothing when the whole part is
// shorter than 3 digits or the text is no number.
void EscribeFrecuencia(QStringView kHz, QVarLengthArray<char16_t, 32>& f) {
    f.clear();
    qsizetype punto = kHz.indexOf(u'.');
    if (punto < 0) punto = kHz.indexOf(u',');
    const QStringView entera = punto < 0 ? kHz : kHz.left(punto);
    const QStringView decimales = punto < 0 ? QStringView() : kHz.mid(punto + 1);
    const qsizetype n = entera.size();
    if (n < 3) return;
    for (QStringView parte : {entera, decimales})
        for (QChar c : parte)
            if (c < u'0' || c > u'9') return;
    f.reserve(n + 4 + decimales.size());
    for (qsizetype i = 0; i < n - 3; ++i) f.append(entera[i].unicode());
    if (n == 3) f.append(u'0');
    f.append(u'.');
    for (qsizetype i = n - 3; i < n; ++i) f.append(entera[i].unicode());
    for (QChar c : decimales) f.append(c.unicode());
    for (qsizetype i = decimales.size(); i < 3; ++i) f.append(u'0');
}

// The one way ADIF names for the letters of a QSL's ways: direct, bureau
// (the association's QDure is its bureau) or electronic; LoTW has fields
// of its own.
QLatin1StringView ViaQsl(QStringView codigos) {
    if (codigos.contains(u'D')) return QLatin1StringView("D");
    if (codigos.contains(u'B') || codigos.contains(u'Q')) return QLatin1StringView("B");
    if (codigos.contains(u'E')) return QLatin1StringView("E");
    return {};
}

// ADIF's code of a Spanish province ("M" for Madrid) for a QSO with one of
// Spain's entities, when the province lies in that entity (country keys
// EA, EA6, EA8, EA9); empty otherwise.
QString SubdivisionEspana(const QString& clave, const QString& provincia) {
    if (clave != QLatin1String("EA") && clave != QLatin1String("EA6") && clave != QLatin1String("EA8") &&
        clave != QLatin1String("EA9"))
        return {};
    const QString codigo = geo::CodigoAdifProvincia(provincia);
    if (codigo.isEmpty()) return {};
    const bool baleares = codigo == QLatin1String("IB");
    const bool canarias = codigo == QLatin1String("GC") || codigo == QLatin1String("TF");
    const bool africa = codigo == QLatin1String("CE") || codigo == QLatin1String("ML");
    const bool enEntidad = clave == QLatin1String("EA6")   ? baleares
                           : clave == QLatin1String("EA8") ? canarias
                           : clave == QLatin1String("EA9") ? africa
                                                           : !baleares && !canarias && !africa;
    return enEntidad ? codigo : QString();
}

// A power in watts as ADIF's number: "100", "5W", "2,5 w"; empty for a
// text that is no number (a mark such as "QRP").
QString Vatios(const QString& potencia) {
    QString t = potencia.trimmed();
    if (t.endsWith(QLatin1Char('W'), Qt::CaseInsensitive)) t = t.chopped(1).trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double w = t.toDouble(&ok);
    if (!ok || w < 0 || t.isEmpty()) return {};
    return t;
}

// The report and the exchange tail of one side.
void PartesReporte(QStringView r, QStringView& reporte, QStringView& cola) {
    cola = {};
    if (r.size() == 4) {
        reporte = r.left(2);
        cola = r.right(2);
    } else if (r.size() == 5) {
        reporte = r.left(3);
        cola = r.right(2);
    } else {
        reporte = r;
    }
}

// The exchange tail and the literal, with a space between when both are there.
void Intercambio(QStringView cola, const QString& literal, QString& en) {
    en.resize(0);
    en += cola;
    if (!cola.isEmpty() && !literal.isEmpty()) en += QLatin1Char(' ');
    en += literal;
}

QString Numeral(const QVariant& v) {
    if (v.isNull()) return {};
    const QString t = v.toString();
    return t == QLatin1String("0") ? QString() : t;
}

void LimpiaIndicativo(QString& c) {
    // Both marks and the cut hold a "-".
    if (!c.contains(QLatin1Char('-'))) return;
    for (const QLatin1String marca : {QLatin1String("ZZZ-/"), QLatin1String("ZZZ-")}) {
        const qsizetype i = c.indexOf(marca);
        if (i >= 0) c = c.mid(i + marca.size());
    }
    const qsizetype g = c.indexOf(QLatin1Char('-'));
    if (g >= 0) c.remove(g, 2);
}

bool ZonaValida(const QString& z) {
    return !z.isEmpty() && !z.contains(QLatin1Char('-')) && !z.contains(QLatin1Char(' '));
}

}  // namespace

EstacionAdif EstacionAdifEspana(const QString& nombre, const QString& calle, const QString& codigoPostal,
                                const QString& ciudad, const QString& provincia) {
    return {nombre, calle, codigoPostal, ciudad, provincia, QStringLiteral("SPAIN"), QString()};
}

QByteArray CabeceraAdif(const QStringList& texto) {
    QByteArray c;
    for (const QString& l : QStringList{QStringLiteral("Exportación a ADIF por Brivante Versión 4.0 Plus-BvDxNet")} + texto) {
        // A "<" would open a field.
        c += comun::TextoAscii(l).replace(QLatin1Char('<'), QLatin1Char('(')).toLatin1();
        c += "\r\n";
    }
    auto campo = [&](const char* nombre, const char* valor) {
        c += '<';
        c += nombre;
        c += ':' + QByteArray::number(qsizetype(std::strlen(valor))) + '>';
        c += valor;
        c += "\r\n";
    };
    campo("ADIF_VER", "3.1.4");
    campo("PROGRAMID", "Brivante");
    campo("PROGRAMVERSION", "4.0");
    c += "<EOH>\r\n\r\n";
    return c;
}

QString NombreBandaAdif(const QString& etiqueta) {
    return BandaAdif(etiqueta).toString();
}

QString EtiquetaBandaAdif(const QString& nombre) {
    for (const Banda& b : kBandas)
        if (nombre == QLatin1String(b.nombre)) return QString::fromLatin1(b.etiqueta);
    return {};
}

QString FrecuenciaAdif(const QString& kHz) {
    QVarLengthArray<char16_t, 32> f;
    EscribeFrecuencia(kHz, f);
    return f.isEmpty() ? QString() : QString(reinterpret_cast<const QChar*>(f.constData()), f.size());
}

QString NombreSateliteAdif(const QString& satelite) {
    for (const char* antiguo : kSatelitesAntiguos) {
        if (satelite != QLatin1String(antiguo)) continue;
        if (satelite == QLatin1String("ISS")) return QStringLiteral("ARISS");
        if (satelite.contains(QLatin1Char('-'))) return satelite;
        return satelite.left(2) + QLatin1Char('-') + satelite.mid(2);
    }
    return satelite;
}

QString SufijoSituacion(const QString& base) {
    if (base.contains(QLatin1Char('P'))) return QStringLiteral("/P");
    for (char d = '1'; d <= '9'; ++d)
        if (base.contains(QLatin1Char(d))) return QStringLiteral("/") + QLatin1Char(d);
    return base;
}

bool LimpiaGuionPideQsl(db::Recordset& qsos) {
    const QString pide = qsos.text(QStringLiteral("PideQsl"));
    const qsizetype i = pide.indexOf(QLatin1Char('-'));
    if (i < 0) return true;
    qsos.edit();
    qsos.setValue(QStringLiteral("PideQsl"), QString(pide).remove(i, 1));
    qsos.update();
    return false;
}

void EscribeRegistroAdif(db::Recordset& qsos, QIODevice& fichero, qint32& escritos, const DatosAdif& datos,
                         SeguimientoAdif* ventana) {
    escritos = 0;
    const Columnas col(qsos);
    const bool progreso = ventana && ventana->MuestraProgreso();
    double total = 0;
    if (progreso) {
        if (!qsos.eof() || !qsos.bof()) qsos.moveLast();
        total = double(qsos.recordCount());
        ventana->Progreso(0);
    }
    if (qsos.bof() && qsos.eof()) return;
    // Only the fields written are read, many rows at a time; the caller's
    // recordset reads whole rows again afterwards.
    std::vector<int> leidos = col.Todas();
    leidos.insert(leidos.end(), {col.base, col.numeralEnviado, col.numeralRecibido});
    qsos.readsOnly(leidos);
    struct Ensancha {
        db::Recordset& rs;
        ~Ensancha() {
            try {
                rs.readsOnly({});
            } catch (const db::DbError&) {
            }
        }
    } ensancha{qsos};
    qsos.moveFirst();

    QHash<QString, QString> numerosDxcc;  // without the index: one file read per country key
    Registro r;
    Textos texto(qsos, col.Todas());
    // Kept from row to row with their buffers.
    QString prefijo, stxString, srxString;
    QVarLengthArray<char16_t, 32> frecuencia;
    Modos modos;
    int porcentaje = 0;
    // The own station's province code, the same in every record.
    const QString miProvincia =
        datos.Estacion.Provincia.isEmpty() ? QString() : geo::CodigoAdifProvincia(datos.Estacion.Provincia);
    while (!qsos.eof()) {
        if (ventana) {
            ventana->ProcesaEventos();
            if (ventana->Cancelado()) {
                fichero.close();
                return;
            }
        }
        texto.Lee();
        const QString& pide = texto(col.pideQsl);
        if (!datos.ConservaMarcas && pide.contains(QLatin1Char('-'))) {
            LimpiaGuionPideQsl(qsos);
            qsos.moveNext();
            continue;
        }
        QString indicativo = texto(col.indicativo);
        if (indicativo.isEmpty()) {
            qsos.moveNext();
            continue;
        }
        ++escritos;

        const QString& barra = texto(col.barra);
        if (!barra.isEmpty()) paises::UneIndicativoBarra(indicativo, barra);
        prefijo.resize(0);
        if (datos.Indice) {
            QString clave;
            paises::ObtienePrefijoConcurso(*datos.Indice, indicativo, prefijo, clave);
        }
        LimpiaIndicativo(indicativo);

        r.Reinicia();
        const QString& concurso = texto(col.concurso);
        if (!concurso.isEmpty()) r.Campo("CONTEST_ID", concurso);
        r.FinLinea();

        r.Campo("CALL", indicativo);
        r.Campo("BAND", BandaAdif(texto(col.banda)));
        EscribeFrecuencia(texto(col.frecuencia), frecuencia);
        if (!frecuencia.isEmpty()) r.Campo("FREQ", QStringView(frecuencia.constData(), frecuencia.size()));
        const QString& modo = texto(col.modo);
        if (modo.isEmpty()) {
            r.Campo("MODE", QLatin1StringView("SSB"));
        } else if (const ModoAdif& par = modos.De(modo); !par.modo.isEmpty()) {
            r.Campo("MODE", par.modo);
            if (!par.submodo.isEmpty()) r.Campo("SUBMODE", par.submodo);
        } else {
            // A mode of the user's own that ADIF does not name: kept as logged.
            r.Campo("MODE", modo);
        }
        r.Campo("QSO_DATE", FechaAdif(texto(col.fecha)).vista());
        const QString& hora = texto(col.hora);
        if (hora.size() >= 2) {
            const QChar t[4] = {hora[0], hora[1], hora[hora.size() - 2], hora[hora.size() - 1]};
            r.Campo("TIME_ON", QStringView(t, 4));
        } else {
            r.Campo("TIME_ON", hora);
        }
        QString operador;
        const QVariant base = qsos.value(col.base);
        if (base.isNull() || base.toString() == QLatin1String("FIJA")) {
            operador = texto(col.indicativoPropio);
            if (operador.isEmpty()) operador = datos.IndicativoEstacionBase;
        } else {
            operador = datos.IndicativoEstacionBase;
            QString portable;
            paises::SeparaIndicativoBarra(operador, portable);
            paises::UneIndicativoBarra(operador, SufijoSituacion(base.toString()));
        }
        r.Campo("OPERATOR", operador);
        const QString vatios = Vatios(texto(col.potencia));
        if (!vatios.isEmpty()) r.Campo("TX_PWR", vatios);
        QStringView reporteEnv, colaEnv, reporteRec, colaRec;
        const QString& rsEnviado = texto(col.rsEnviado);
        const QString& rsRecibido = texto(col.rsRecibido);
        PartesReporte(rsEnviado, reporteEnv, colaEnv);
        PartesReporte(rsRecibido, reporteRec, colaRec);
        if (!rsEnviado.isEmpty()) r.Campo("RST_SENT", reporteEnv);
        if (!rsRecibido.isEmpty()) r.Campo("RST_RCVD", reporteRec);
        r.FinLinea();

        const QString stx = Numeral(qsos.value(col.numeralEnviado));
        if (!stx.isEmpty()) r.Campo("STX", stx);
        const QString& dme = texto(col.municipio);
        if (!dme.isEmpty()) r.Campo("DME", dme);
        Intercambio(colaEnv, texto(col.literalEnviado), stxString);
        if (!stxString.isEmpty()) r.Campo("STX_STRING", stxString);
        const QString srx = Numeral(qsos.value(col.numeralRecibido));
        if (!srx.isEmpty()) r.Campo("SRX", srx);
        Intercambio(colaRec, texto(col.literalRecibido), srxString);
        if (!srxString.isEmpty()) r.Campo("SRX_STRING", srxString);
        const FechaAdif recibida(texto(col.fechaRecibo));
        const FechaAdif enviada(texto(col.fechaEnvio));
        if (!recibida.isEmpty()) r.Campo("QSLRDATE", recibida.vista());
        if (!enviada.isEmpty()) r.Campo("QSLSDATE", enviada.vista());
        r.Campo("QSL_RCVD", QLatin1StringView(recibida.isEmpty() ? "N" : "Y"));
        r.Campo("QSL_SENT", QLatin1StringView(enviada.isEmpty() ? "N" : "Y"));
        const QString& manager = texto(col.manager);
        if (!manager.isEmpty()) r.Campo("QSL_VIA", manager);
        if (!enviada.isEmpty()) {
            const QLatin1StringView via = ViaQsl(pide);
            if (!via.isEmpty()) r.Campo("QSL_SENT_VIA", via);
        }
        if (!recibida.isEmpty()) {
            const QLatin1StringView via = ViaQsl(texto(col.viaRecibida));
            if (!via.isEmpty()) r.Campo("QSL_RCVD_VIA", via);
        }
        r.FinLinea();

        const QString& locator = texto(col.locator);
        if (!locator.isEmpty()) r.Campo("GRIDSQUARE", locator);
        const QString& clave = texto(col.dxcc);
        if (!clave.isEmpty()) {
            if (datos.Indice) {
                // The index holds the same rows, without opening the file per country.
                const paises::PaisDxcc* pais = datos.Indice->BuscaDxcc(clave);
                if (pais && !pais->NumeroDxcc.isEmpty()) r.Campo("DXCC", pais->NumeroDxcc);
            } else {
                auto it = numerosDxcc.find(clave);
                if (it == numerosDxcc.end()) {
                    QString numero;
                    if (!datos.BasePaises.isEmpty())
                        paises::ObtieneNumeroDxcc(datos.BasePaises, clave, numero);
                    it = numerosDxcc.insert(clave, numero);
                }
                if (!it->isEmpty()) r.Campo("DXCC", *it);
            }
        }
        if (!prefijo.isEmpty()) {
            if (prefijo == QLatin1String("ZZZ-")) {
                prefijo.clear();
            } else {
                const qsizetype g = prefijo.indexOf(QLatin1Char('-'));
                if (g >= 0) prefijo.remove(g, 2);
            }
            r.Campo("PFX", prefijo);
        }
        const QString& waz = texto(col.waz);
        if (ZonaValida(waz)) r.Campo("CQZ", waz);
        const QString& itu = texto(col.itu);
        if (ZonaValida(itu)) r.Campo("ITUZ", itu);
        const QString& continente = texto(col.continente);
        if (!continente.isEmpty()) r.Campo("CONT", continente);
        const QString& provincia = texto(col.provincia);
        if (!provincia.isEmpty() && clave == QLatin1String("K")) r.Campo("STATE", provincia);
        if (!provincia.isEmpty() && clave == QLatin1String("VE")) r.Campo("VE_PROV", provincia);
        if (!provincia.isEmpty()) {
            const QString codigo = SubdivisionEspana(clave, provincia);
            if (!codigo.isEmpty()) r.Campo("STATE", codigo);
        }
        r.FinLinea();

        const QString& nombre = texto(col.operador);
        if (!nombre.isEmpty()) r.Campo("NAME", nombre);
        const QString& qth = texto(col.poblacion);
        if (!qth.isEmpty()) r.Campo("QTH", qth);
        const QString& notas = texto(col.notas);
        if (!notas.isEmpty()) {
            r.Campo("COMMENT", notas);
            r.Campo("QSLMSG", notas);
        }
        QString via = texto(col.via);
        if (via == QLatin1String("REP")) via = QStringLiteral("RPT");
        if (via == QLatin1String("NET")) via = QStringLiteral("INTERNET");
        if (!via.isEmpty() && via != QLatin1String("N")) r.Campo("PROP_MODE", via);
        const QString& satelite = texto(col.satelite);
        if (via == QLatin1String("SAT") && !satelite.isEmpty())
            r.Campo("SAT_NAME", NombreSateliteAdif(satelite));
        const QLatin1StringView bajada = BandaAdif(texto(col.salidaSat));
        if (!bajada.isEmpty()) r.Campo("BAND_RX", bajada);
        r.FinLinea();

        // The own station, in every record: ADIF keeps no QSO data in the header.
        const EstacionAdif& e = datos.Estacion;
        if (!e.Nombre.isEmpty()) r.Campo("MY_NAME", e.Nombre);
        if (!e.Calle.isEmpty()) r.Campo("MY_STREET", e.Calle);
        if (!e.CodigoPostal.isEmpty()) r.Campo("MY_POSTAL_CODE", e.CodigoPostal);
        if (!e.Ciudad.isEmpty()) r.Campo("MY_CITY", e.Ciudad);
        if (!miProvincia.isEmpty()) r.Campo("MY_STATE", miProvincia);
        if (!e.Pais.isEmpty()) r.Campo("MY_COUNTRY", e.Pais);
        if (!e.Iota.isEmpty()) r.Campo("MY_IOTA", e.Iota);
        // The own locator is the QSO's: a station on the move sends another one.
        const QString& propio = texto(col.locatorEnviado);
        if (!propio.isEmpty()) r.Campo("MY_GRIDSQUARE", propio);
        r.FinLinea();

        r.Fin();
        const std::string& registro = r.texto();
        if (fichero.write(registro.data(), qint64(registro.size())) != qint64(registro.size()))
            throw std::runtime_error("No se puede escribir el fichero ADIF: " +
                                     fichero.errorString().toStdString());

        // The panel is told only when its figure moves.
        if (progreso && total > 0) {
            const int ahora = int(escritos * 100.0 / total);
            if (ahora != porcentaje) {
                porcentaje = ahora;
                ventana->Progreso(ahora);
            }
        }
        qsos.moveNext();
    }
}

}  // namespace bv::qsl
