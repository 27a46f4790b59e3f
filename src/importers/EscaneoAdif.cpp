#include "importers/EscaneoAdif.h"

#include <QDate>
#include <QIODevice>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "comun/Valores.h"
#include "geo/Provincias.h"
#include "importers/ConversionesAdif.h"
#include "importers/RutinasImportacion.h"
#include "importers/TablaImportaciones.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "qsl/EscribeRegistroAdif.h"
#include "qsl/ModosAdif.h"
#include "qsl/Windows1252.h"

namespace bv::importadores {

namespace {

// Enough for any name, length and type; a longer tag keeps its beginning.
constexpr qsizetype kMaxEtiqueta = 1024;
// Enough for the widest column; the rest of a longer value is read past.
constexpr qsizetype kMaxValor = 64 * 1024;
constexpr qint64 kBloque = 64 * 1024;

enum class Tratamiento {
    Ninguno,
    Normal,
    Frecuencia,
    Banda,
    BandaRx,
    Modo,
    Submodo,
    Fecha,
    FechaEnvio,
    Recibida,
    Enviada,
    Satelite,
    Hora,
    Dxcc,
    Provincia,
    ViaQsl
};

struct EntradaCampo {
    const char* nombre;
    const char* columna;  // null: read and ignored, or chosen by the kind
    Tratamiento tratamiento;
};

constexpr EntradaCampo kCampos[] = {
    {"ADDRESS", nullptr, Tratamiento::Ninguno},
    {"AGE", nullptr, Tratamiento::Ninguno},
    {"ARRL_SECT", nullptr, Tratamiento::Ninguno},
    {"CONT", nullptr, Tratamiento::Ninguno},
    {"CQZ", nullptr, Tratamiento::Ninguno},
    {"DXCC", nullptr, Tratamiento::Dxcc},
    {"IOTA", nullptr, Tratamiento::Ninguno},
    // The own station, which every record of the suite's files carries.
    {"MY_CITY", nullptr, Tratamiento::Ninguno},
    {"MY_COUNTRY", nullptr, Tratamiento::Ninguno},
    {"MY_GRIDSQUARE", "QraLocatorEnviado", Tratamiento::Normal},
    {"MY_IOTA", nullptr, Tratamiento::Ninguno},
    {"MY_NAME", nullptr, Tratamiento::Ninguno},
    {"MY_POSTAL_CODE", nullptr, Tratamiento::Ninguno},
    {"MY_STATE", nullptr, Tratamiento::Ninguno},
    {"MY_STREET", nullptr, Tratamiento::Ninguno},
    {"ITUZ", nullptr, Tratamiento::Ninguno},
    {"NOTES", nullptr, Tratamiento::Ninguno},
    {"PFX", nullptr, Tratamiento::Ninguno},
    {"PROP_MODE", nullptr, Tratamiento::Ninguno},
    {"QSLMSG", nullptr, Tratamiento::Ninguno},
    {"RX_PWR", nullptr, Tratamiento::Ninguno},
    {"TEN_TEN", nullptr, Tratamiento::Ninguno},
    {"TIME_OFF", nullptr, Tratamiento::Ninguno},
    {"FREQ", "Frecuencia", Tratamiento::Frecuencia},
    {"BAND", "Banda", Tratamiento::Banda},
    {"BAND_RX", "SalidaSat", Tratamiento::BandaRx},  // a satellite's downlink, as the writer sends it
    {"CALL", "Indicativo", Tratamiento::Normal},
    {"SRX_STRING", "LiteralRecibido", Tratamiento::Normal},
    {"STX_STRING", "LiteralEnviado", Tratamiento::Normal},
    {"DME", "CodigoMunicipio", Tratamiento::Normal},
    {"COMMENT", "Notas", Tratamiento::Normal},
    {"CONTEST_ID", "Concurso", Tratamiento::Normal},
    {"GRIDSQUARE", "QraLocatorRecibido", Tratamiento::Normal},
    {"MODE", "Modo", Tratamiento::Modo},
    {"NAME", "Operador", Tratamiento::Normal},
    {"OPERATOR", "IndicativoPropio", Tratamiento::Normal},
    {"QSLRDATE", "FechaReciboQsl", Tratamiento::Fecha},
    {"QSLSDATE", nullptr, Tratamiento::FechaEnvio},
    {"QSL_RCVD", "FechaReciboQsl", Tratamiento::Recibida},
    {"QSL_SENT", nullptr, Tratamiento::Enviada},
    {"QSL_VIA", "QslManager", Tratamiento::Normal},
    // The ways of the cards, as the writer sends the logbook's letters.
    {"QSL_RCVD_VIA", "QSLViaRecibida", Tratamiento::ViaQsl},
    {"QSL_SENT_VIA", "PideQsl", Tratamiento::ViaQsl},
    {"QSO_DATE", "FechaQso", Tratamiento::Fecha},
    {"QTH", "Poblacion", Tratamiento::Normal},
    {"RST_RCVD", "RsRecibido", Tratamiento::Normal},
    {"RST_SENT", "RsEnviado", Tratamiento::Normal},
    {"SAT_MODE", "QsoVia", Tratamiento::Satelite},
    {"SAT_NAME", "Satelite", Tratamiento::Normal},
    {"SRX", "NumeralRecibido", Tratamiento::Normal},
    {"STATE", "Provincia", Tratamiento::Provincia},
    {"STX", "NumeralEnviado", Tratamiento::Normal},
    {"SUBMODE", "Modo", Tratamiento::Submodo},
    {"TIME_ON", "HoraQso", Tratamiento::Hora},
    {"TX_PWR", "Potencia", Tratamiento::Normal},
    {"VE_PROV", "Provincia", Tratamiento::Normal},
};

// By length and then bytes, searched by halves: cheaper than a hash of
// every name read, and most steps compare lengths alone.
bool Antes(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::memcmp(a.data(), b.data(), size_t(a.size())) < 0;
}

const EntradaCampo* BuscaCampo(QByteArrayView nombre) {
    // Each name with its length, measured once.
    using Nombre = std::pair<QByteArrayView, const EntradaCampo*>;
    static const std::vector<Nombre> orden = [] {
        std::vector<Nombre> v;
        for (const EntradaCampo& e : kCampos) v.emplace_back(QByteArrayView(e.nombre), &e);
        std::sort(v.begin(), v.end(), [](const Nombre& a, const Nombre& b) { return Antes(a.first, b.first); });
        return v;
    }();
    const auto menor = [](const Nombre& e, QByteArrayView n) { return Antes(e.first, n); };
    const auto i = std::lower_bound(orden.begin(), orden.end(), nombre, menor);
    return i != orden.end() && i->first == nombre ? i->second : nullptr;
}

// "yyyymmdd" of a real day, as nearly every file writes a date; an invalid
// date for anything else.
QDate DiaAdif(const QString& valor) {
    if (valor.size() != 8) return {};
    int n[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = valor[i].unicode();
        if (c < u'0' || c > u'9') return {};
        n[i] = c - u'0';
    }
    return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
}

char Mayuscula(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise.
QString Decodifica(QByteArrayView bytes) {
    // Plain ASCII, as most values are, reads the same either way.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    return qsl::De1252(bytes);
}

// The value in capitals, as the scan keeps every value, into `texto`:
// plain ASCII, as most values are, folded in the same pass that widens it,
// over the text the field before left.
void DecodificaEnMayusculas(QByteArrayView bytes, QString& texto) {
    if (!std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })) {
        texto = Decodifica(bytes).toUpper();
        return;
    }
    texto.resize(bytes.size());
    QChar* d = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) d[i] = QLatin1Char(Mayuscula(bytes[i]));
}

// A length as the file writes it: decimal digits, blanks around allowed.
// -1 for anything else, a sign included, and for more than 18 digits.
qint64 LeeLongitud(QByteArrayView texto) {
    const QByteArrayView t = texto.trimmed();
    if (t.isEmpty() || t.size() > 18) return -1;
    qint64 n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

const QString kBanda = QStringLiteral("Banda");
const QString kFechaRecibo = QStringLiteral("FechaReciboQsl");
const QString kFechaEnvio = QStringLiteral("FechaEnvioQsl");
const QString kViaRecibida = QStringLiteral("QSLViaRecibida");

// The messages name this many problems; the rest are counted.
constexpr qsizetype kMaxAvisos = 20;

}  // namespace

// One field as the tag and its value give it.
struct EscaneoAdif::Campo {
    QByteArray etiqueta;     // "<CALL:6>", in capitals
    QByteArrayView nombre;   // "CALL", in etiqueta
    QByteArrayView cabeza;   // "<CALL:", in etiqueta
    char tipo = 0;        // the type letter, 0 without one
    qint64 linea = 0;     // where the tag is
    qint64 longitud = 0;  // in bytes, as the tag gives it
    QString valor;
};

EscaneoAdif::EscaneoAdif(FilasImportacion& filas, TipoImportacion tipo, AnfitrionEscaneo& anfitrion)
    : filas_(filas), tipo_(tipo), anfitrion_(anfitrion) {}

int EscaneoAdif::IndiceDe(const QString& columna) {
    return filas_.IndiceColumna(columna);
}

void EscaneoAdif::EmpiezaFila() {
    filas_.NuevaFila();
    bandaAsignada_ = false;
    submodoAsignado_ = false;
    dxccRegistro_.clear();
    conDatos_ = false;
    lineaSinCierre_ = 0;
    lineaViaRecibida_ = 0;
    ++registro_;
}

void EscaneoAdif::Avisa(const QString& texto) {
    if (resultado_->avisos.size() < kMaxAvisos)
        resultado_->avisos.append(texto);
    else
        ++resultado_->otrosAvisos;
}

// At its "<EOR>": saved, or left out when a tag in it was never closed.
void EscaneoAdif::CierraRegistro() {
    if (lineaSinCierre_ > 0) {
        Avisa(QStringLiteral("El registro %1 (línea %2) tiene una etiqueta sin \">\" en la línea %3: "
                             "no se importará.")
                  .arg(registro_)
                  .arg(lineaRegistro_)
                  .arg(lineaSinCierre_));
        ++resultado_->omitidos;
        filas_.DescartaFila();
        return;
    }
    // The logbook keeps a way of reception only with the date the card came.
    if (lineaViaRecibida_ > 0) {
        const int via = IndiceDe(kViaRecibida), fecha = IndiceDe(kFechaRecibo);
        if (via >= 0 && fecha >= 0 && !filas_.ValorEn(via).isNull() && filas_.ValorEn(fecha).isNull()) {
            Avisa(
                QStringLiteral("El registro %1 (línea %2) trae QSL_RCVD_VIA sin la fecha de la QSL recibida "
                               "(QSLRDATE o QSL_RCVD \"Y\"): se importará sin la vía de recepción.")
                    .arg(registro_)
                    .arg(lineaViaRecibida_));
            filas_.PonEn(via, QVariant());
        }
    }
    filas_.GuardaFila();
}

QString EscaneoAdif::EligeCampoAdifDesconocido(const QString& cabeza, const QString& valor) {
    const auto hallada = respuestas_.constFind(cabeza);
    if (hallada != respuestas_.cend()) return *hallada;
    const QString columna = anfitrion_.EligeColumna(cabeza, valor);
    respuestas_.insert(cabeza, columna);
    return columna;
}

bool EscaneoAdif::AlmacenaValor(int columna, QString valor, const Campo& campo, bool esBanda) {
    // A column the staging table lacks: the field is passed over.
    if (columna < 0) return true;
    const db::FieldDef* f = &filas_.ColumnaEn(columna);
    valor = valor.trimmed();
    if (f->type == db::FieldType::Date) {
        if (!ConvierteFechaImportada(valor, VarianteFecha::Adif)) {
            mensaje_ = QStringLiteral("Error en la línea %1. La fecha no escorrecta en el dato %2")
                           .arg(campo.linea)
                           .arg(TextoCitado(Decodifica(campo.etiqueta)));
            return false;
        }
        if (!valor.isEmpty()) filas_.PonEn(columna, comun::LeeFecha(valor));
        return true;
    }
    if (db::isNumeric(f->type)) {
        if (!VerificaNumeroImportado(valor) || valor == QLatin1String("-")) return true;
        double numero = 0;
        if (!comun::ConvierteTextoEnDoble(valor, numero) || !std::isfinite(numero)) return true;
        // Digits too many for a double read as 0: a value no column takes.
        if (numero == 0 && std::any_of(valor.cbegin(), valor.cend(),
                                       [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }))
            return true;
        filas_.PonEn(columna, numero);
        return true;
    }
    // BAND fills the band once; a field the operator paired with it does
    // only while none has.
    if (columnaBanda_ == -2) columnaBanda_ = IndiceDe(kBanda);
    if (!esBanda && bandaAsignada_ && columna == columnaBanda_) return true;
    if (f->type == db::FieldType::Text && f->size > 0 && valor.size() > f->size) {
        // A value read only in part is measured by its tag.
        const bool entero = campo.longitud <= kMaxValor;
        Avisa(QStringLiteral("El dato %1 del registro %2 (línea %3) tiene %4 %5 y el campo %6 admite %7: "
                             "se guardarán los %7 primeros.")
                  .arg(TextoCitado(Decodifica(campo.nombre)))
                  .arg(registro_)
                  .arg(campo.linea)
                  .arg(entero ? qint64(valor.size()) : campo.longitud)
                  .arg(entero ? QStringLiteral("caracteres") : QStringLiteral("bytes"))
                  .arg(f->name)
                  .arg(f->size));
    }
    filas_.PonTextoEn(columna, valor);
    return true;
}

// A log repeats few bands and frequencies: each distinct value is
// translated once (up to a bound, past which the rest are translated each
// time).
void EscaneoAdif::Traducido(QHash<QString, QString>& hechos, QString& valor, void (*traduce)(QString&)) {
    constexpr qsizetype kMaxTraducidos = 4096;
    const auto hallado = hechos.constFind(valor);
    if (hallado != hechos.cend()) {
        valor = *hallado;
        return;
    }
    const QString original = valor;
    traduce(valor);
    if (hechos.size() < kMaxTraducidos) hechos.insert(original, valor);
}

bool EscaneoAdif::AnadeCampoAdif(const Campo& campo) {
    QString valor = campo.valor;  // already in capitals
    bool fechaConvertida = false, horaConvertida = false;
    auto convierteFecha = [&valor] {
        valor = valor.mid(6, 2) + QLatin1Char('-') + valor.mid(4, 2) + QLatin1Char('-') + valor.left(4);
    };
    auto convierteHora = [&valor] { valor = valor.left(2) + QLatin1Char(':') + valor.mid(2, 2); };
    if (campo.tipo == 'D') {
        convierteFecha();
        fechaConvertida = true;
    } else if (campo.tipo == 'T') {
        convierteHora();
        horaConvertida = true;
    }
    valor = valor.trimmed();

    const EntradaCampo* entrada = BuscaCampo(campo.nombre);
    QString nombreColumna;
    int columna = -1;
    Tratamiento tratamiento = Tratamiento::Normal;
    if (entrada) {
        tratamiento = entrada->tratamiento;
        if (tratamiento == Tratamiento::Dxcc) {
            if (enRegistros_) dxccRegistro_ = valor;
            return true;
        }
        const bool enviada = tratamiento == Tratamiento::FechaEnvio || tratamiento == Tratamiento::Enviada;
        if (!enRegistros_ || (!enviada && (!entrada->columna || !*entrada->columna))) return true;
        if (columnasCampo_.empty()) columnasCampo_.assign(std::size(kCampos), -2);
        int& indice = columnasCampo_[size_t(entrada - kCampos)];
        // The column's name only the first time the field comes.
        if (indice == -2)
            indice = IndiceDe(enviada ? (tipo_ == TipoImportacion::Eqsl ? kFechaRecibo : kFechaEnvio)
                                      : QString::fromLatin1(entrada->columna));
        columna = indice;
    } else {
        if (enRegistros_ && tipo_ == TipoImportacion::Log)
            nombreColumna = EligeCampoAdifDesconocido(Decodifica(campo.cabeza), valor);
        if (!enRegistros_ || nombreColumna.isEmpty()) return true;
        columna = IndiceDe(nombreColumna);
    }

    switch (tratamiento) {
        case Tratamiento::Ninguno:
            return true;
        case Tratamiento::Frecuencia:
            Traducido(frecuencias_, valor, TraduceFrecuenciaAdif);
            break;
        case Tratamiento::Banda: {
            Traducido(bandas_, valor, TraduceBandaAdif);
            const bool bien = AlmacenaValor(columna, valor, campo, true);
            bandaAsignada_ = true;
            return bien;
        }
        case Tratamiento::BandaRx:
            Traducido(bandas_, valor, TraduceBandaAdif);
            break;
        case Tratamiento::Modo:
            // A known submode already gave the mode.
            if (submodoAsignado_) return true;
            if (valor == QLatin1String("RTY")) valor = QStringLiteral("RTTY");
            // ADIF's PKT is the logbook's PACKET (the same table as the writer's).
            if (valor.compare(QLatin1String("PKT"), Qt::CaseInsensitive) == 0) valor = qsl::ModoLibroDe(valor, {});
            break;
        case Tratamiento::Submodo: {
            // As the writer pairs them (MFSK with FT4, SSB with the USB and
            // LSB the logbook keeps), so that its files read back to the
            // same QSOs; an unknown submode leaves the MODE.
            if (valor.isEmpty() || !qsl::ModoDeSubmodo(valor)) return true;
            submodoAsignado_ = true;
            break;
        }
        case Tratamiento::Fecha:
        case Tratamiento::FechaEnvio:
            if (!fechaConvertida) {
                // A plain day goes in as the date the text forms below would
                // give, without them.
                if (columna >= 0 && filas_.ColumnaEn(columna).type == db::FieldType::Date)
                    if (const QDate dia = DiaAdif(valor); dia.isValid()) {
                        filas_.PonEn(columna, dia);
                        return true;
                    }
                convierteFecha();
            }
            break;
        case Tratamiento::Recibida:
        case Tratamiento::Enviada:
            // Only a "Y", and only while no date stands there: an explicit
            // date wins wherever it comes in the record.
            if (valor != QLatin1String("Y") || !filas_.ValorEn(columna).isNull()) return true;
            valor = platform::Clock::nowUtc().date().toString(QStringLiteral("dd-MM-yyyy"));
            break;
        case Tratamiento::Satelite:
            if (valor.isEmpty()) return true;
            valor = QStringLiteral("SAT");
            break;
        case Tratamiento::Hora:
            if (!horaConvertida) convierteHora();
            break;
        case Tratamiento::Provincia: {
            // Spain's entities carry ADIF's subdivision codes; the logbook keeps
            // the province's name, as the writer's table pairs them.
            static const QStringList espana{QStringLiteral("281"), QStringLiteral("21"), QStringLiteral("29"),
                                            QStringLiteral("32")};
            if (espana.contains(dxccRegistro_)) {
                const QString nombre = geo::ProvinciaDeCodigoAdif(valor);
                if (!nombre.isEmpty()) valor = nombre;
            }
            break;
        }
        case Tratamiento::ViaQsl:
            // A log's own letters; the confirmations credit their way themselves.
            if (tipo_ != TipoImportacion::Log || valor.isEmpty()) return true;
            // ADIF's direct, bureau and electronic are the logbook's D, B and E;
            // anything else (M, the manager ADIF no longer has) is named, not guessed.
            if (valor != QLatin1String("D") && valor != QLatin1String("B") && valor != QLatin1String("E")) {
                Avisa(QStringLiteral(
                          "El dato %1 del registro %2 (línea %3) tiene el valor %4, que no es una vía de "
                          "QSL (D, B o E): no se importará.")
                          .arg(Decodifica(campo.nombre))
                          .arg(registro_)
                          .arg(campo.linea)
                          .arg(TextoCitado(QLatin1Char('"') + valor + QLatin1Char('"'))));
                return true;
            }
            if (campo.nombre == "QSL_RCVD_VIA") lineaViaRecibida_ = campo.linea;
            break;
        case Tratamiento::Dxcc:
        case Tratamiento::Normal:
            break;
    }
    return AlmacenaValor(columna, valor, campo);
}

ResultadoEscaneo EscaneoAdif::Escanea(QIODevice& fichero) {
    ResultadoEscaneo r;
    resultado_ = &r;
    enRegistros_ = false;
    bandaAsignada_ = false;
    submodoAsignado_ = false;
    dxccRegistro_.clear();
    conDatos_ = false;
    lineaSinCierre_ = 0;
    lineaViaRecibida_ = 0;
    registro_ = 0;
    lineaRegistro_ = 0;
    etiquetas_ = 0;
    mensaje_.clear();
    const qint64 guardadasAntes = filas_.Guardadas();

    enum class Estado { Texto, Etiqueta, Valor } estado = Estado::Texto;
    QByteArray etiqueta, valor;
    qint64 restante = 0;  // bytes of the value still to come
    bool valorCortado = false;  // its first line has ended
    Campo campo;
    qint64 linea = 1;
    bool lineaAcabada = false, anteriorCr = false, primero = true;
    QByteArray bloque(kBloque, Qt::Uninitialized);

    anfitrion_.LineaLeida(linea);
    auto termina = [&](ResultadoEscaneo::Fin fin) {
        filas_.DescartaFila();
        r.fin = fin;
        r.lineas = linea;
        r.registros = filas_.Guardadas() - guardadasAntes;
        if (fin == ResultadoEscaneo::Fin::Correcto && r.registros == 0) {
            r.fin = ResultadoEscaneo::Fin::SinRegistros;
            r.mensaje = etiquetas_ == 0
                            ? QStringLiteral("El fichero no tiene ninguna etiqueta ADIF (como <CALL:6> o <EOR>): "
                                             "no es un fichero ADIF.")
                            : QStringLiteral("El fichero no tiene ningún registro ADIF completo que importar "
                                             "(cada registro acaba en <EOR>).");
        }
        resultado_ = nullptr;
        anfitrion_.LecturaTerminada(linea);
        return r;
    };

    try {
        for (;;) {
            const qint64 leidos = fichero.read(bloque.data(), kBloque);
            if (leidos < 0) {
                r.mensaje = QStringLiteral("No se puede leer el fichero ADIF a partir de la línea %1: %2")
                                .arg(linea)
                                .arg(fichero.errorString());
                return termina(ResultadoEscaneo::Fin::ErrorLectura);
            }
            if (leidos == 0) break;
            // Read through a const pointer: the block's operator[] would check
            // for a detach on every byte.
            const char* const datos = bloque.constData();
            qsizetype i = 0;
            if (primero) {
                primero = false;
                if (QByteArrayView(bloque.constData(), leidos).startsWith("\xEF\xBB\xBF")) i = 3;
                // A file that opens with a tag has no header.
                if (i < leidos && datos[i] == '<') {
                    enRegistros_ = true;
                    EmpiezaFila();
                }
            }
            for (; i < leidos; ++i) {
                if (estado == Estado::Valor && !lineaAcabada && restante > 1) {
                    // The bytes of a value up to its last one or a line
                    // break, taken at once; the rest goes byte by byte.
                    const char* p = datos + i;
                    const qint64 hasta = std::min<qint64>(leidos - i, restante - 1);
                    qint64 k = 0;
                    while (k < hasta && p[k] != '\r' && p[k] != '\n') ++k;
                    if (k > 0) {
                        if (!valorCortado && valor.size() < kMaxValor) {
                            const qsizetype desde = valor.size();
                            const qsizetype cabe = std::min<qint64>(k, kMaxValor - desde);
                            valor.resize(desde + cabe);
                            std::memcpy(valor.data() + desde, p, size_t(cabe));
                        }
                        restante -= k;
                        i += k;
                        anteriorCr = false;
                        if (i >= leidos) break;
                    }
                } else if (estado == Estado::Etiqueta && !lineaAcabada) {
                    // The rest of a tag up to its ">" or a line break, taken
                    // at once; that byte goes below.
                    const char* p = datos + i;
                    const qint64 hasta = leidos - i;
                    qint64 k = 0;
                    while (k < hasta && p[k] != '>' && p[k] != '\r' && p[k] != '\n') ++k;
                    if (k > 0) {
                        const qint64 cabe = std::min<qint64>(k, kMaxEtiqueta - etiqueta.size());
                        if (cabe > 0) {
                            const qsizetype desde = etiqueta.size();
                            etiqueta.resize(desde + cabe);
                            char* e = etiqueta.data() + desde;
                            for (qint64 j = 0; j < cabe; ++j) e[j] = Mayuscula(p[j]);
                        }
                        i += k;
                        anteriorCr = false;
                        if (i >= leidos) break;
                    }
                }
                const char c = datos[i];
                const bool lfDeCrLf = c == '\n' && anteriorCr;
                if (lineaAcabada && !lfDeCrLf) {
                    lineaAcabada = false;
                    anfitrion_.LineaLeida(++linea);
                }
                const bool salto = c == '\r' || c == '\n';
                anteriorCr = c == '\r';
                if (salto && !lfDeCrLf) lineaAcabada = true;

                switch (estado) {
                    case Estado::Texto:
                        if (c == '<') {
                            // The buffers are refilled in place: no allocation per field.
                            etiqueta.resize(0);
                            etiqueta.append('<');
                            campo.linea = linea;
                            estado = Estado::Etiqueta;
                        }
                        break;
                    case Estado::Valor:
                        if (!valorCortado) {
                            if (salto)
                                valorCortado = true;
                            else if (valor.size() < kMaxValor)
                                valor.append(c);
                        }
                        if (--restante == 0) {
                            DecodificaEnMayusculas(valor, campo.valor);
                            estado = Estado::Texto;
                            if (!AnadeCampoAdif(campo)) {
                                r.mensaje = mensaje_;
                                return termina(ResultadoEscaneo::Fin::Rechazado);
                            }
                        }
                        break;
                    case Estado::Etiqueta:
                        if (salto) {
                            // No ">" on this line: text in the header, a
                            // broken tag in a record.
                            if (enRegistros_ && lineaSinCierre_ == 0) {
                                lineaSinCierre_ = campo.linea;
                                if (!conDatos_) lineaRegistro_ = campo.linea;
                                conDatos_ = true;
                            }
                            estado = Estado::Texto;
                            break;
                        }
                        if (c != '>') {
                            if (etiqueta.size() < kMaxEtiqueta) etiqueta.append(Mayuscula(c));
                            break;
                        }
                        etiqueta.append('>');
                        estado = Estado::Texto;
                        if (QByteArrayView(etiqueta) == QByteArrayView("<EOH>")) {
                            ++etiquetas_;
                            if (!enRegistros_) registro_ = 0;
                            enRegistros_ = true;
                            EmpiezaFila();
                        } else if (QByteArrayView(etiqueta) == QByteArrayView("<EOR>")) {
                            ++etiquetas_;
                            if (enRegistros_) {
                                CierraRegistro();
                                EmpiezaFila();
                            }
                        } else if (QByteArrayView(etiqueta) == QByteArrayView("<APP_LOTW_EOF>")) {
                            ++etiquetas_;
                        } else {
                            const qsizetype dos = etiqueta.indexOf(':');
                            if (dos < 0) {
                                if (!enRegistros_) break;
                                r.mensaje = QStringLiteral("Error en la línea %1. Faltan : en el dato %2")
                                                .arg(campo.linea)
                                                .arg(TextoCitado(Decodifica(etiqueta)));
                                return termina(ResultadoEscaneo::Fin::Rechazado);
                            }
                            const QByteArrayView resto(etiqueta.constData() + dos + 1, etiqueta.size() - dos - 2);
                            const qsizetype otro = resto.indexOf(':');
                            const qint64 longitud = LeeLongitud(otro < 0 ? resto : resto.first(otro));
                            // A length that is no whole number: the field is skipped.
                            if (longitud < 0) break;
                            ++etiquetas_;
                            if (enRegistros_ && !conDatos_) {
                                conDatos_ = true;
                                lineaRegistro_ = campo.linea;
                            }
                            campo.longitud = longitud;
                            campo.tipo = otro >= 0 && otro + 1 < resto.size() ? resto[otro + 1] : 0;
                            // The tag's buffers trade places: the next tag is
                            // read into the field's old one, without a copy.
                            campo.etiqueta.swap(etiqueta);
                            campo.nombre = QByteArrayView(campo.etiqueta).sliced(1, dos - 1);
                            campo.cabeza = QByteArrayView(campo.etiqueta).first(dos + 1);
                            valor.resize(0);
                            valorCortado = false;
                            if (longitud == 0) {
                                campo.valor.clear();
                                if (!AnadeCampoAdif(campo)) {
                                    r.mensaje = mensaje_;
                                    return termina(ResultadoEscaneo::Fin::Rechazado);
                                }
                            } else {
                                restante = longitud;
                                estado = Estado::Valor;
                            }
                        }
                        break;
                }
            }
        }
    } catch (const db::DbError& e) {
        r.mensaje = QStringLiteral("No se ha podido guardar en la tabla Importaciones el registro que acaba en la "
                                   "línea %1: %2")
                        .arg(linea)
                        .arg(e.message());
        return termina(ResultadoEscaneo::Fin::ErrorEscritura);
    }
    // A record that the end of the file cuts is left out, with its name.
    if (enRegistros_ && (conDatos_ || estado != Estado::Texto)) {
        const qint64 desde = conDatos_ ? lineaRegistro_ : campo.linea;
        QString causa;
        if (estado == Estado::Valor)
            causa = QStringLiteral("el dato %1 pide más bytes de los que quedan en el fichero")
                        .arg(TextoCitado(Decodifica(campo.etiqueta)));
        else if (estado == Estado::Etiqueta)
            causa = QStringLiteral("el fichero acaba dentro de una etiqueta, sin su \">\"");
        else
            causa = QStringLiteral("el fichero acaba antes de su <EOR>");
        Avisa(QStringLiteral("El registro %1 (línea %2) está cortado: %3. No se importará.")
                  .arg(registro_)
                  .arg(desde)
                  .arg(causa));
        ++r.omitidos;
    }
    return termina(ResultadoEscaneo::Fin::Correcto);
}

}  // namespace bv::importadores
