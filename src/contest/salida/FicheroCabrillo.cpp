#include "contest/salida/FicheroCabrillo.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>

#include "comun/Ascii.h"
#include "comun/HoraQso.h"
#include "contest/salida/FicherosSalida.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "qsl/Windows1252.h"

namespace bv::concursos {

namespace {

bool NoAplicable(const QString& valor) {
    return valor.toUpper() == QLatin1String("NO APLICABLE");
}

QString Aplicable(const QString& valor) {
    return NoAplicable(valor) ? QString() : valor;
}

bool En(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* v : lista)
        if (valor == QLatin1String(v)) return true;
    return false;
}

qint64 Entero(const QVariant& v) {
    if (v.isNull() || v.toString().isEmpty()) return 0;
    return std::llround(v.toDouble());
}

// Appends blanks until the text after the line's last blank is `ancho` long.
void CompletaUltimaPalabra(QString& linea, int ancho) {
    const qsizetype blanco = linea.lastIndexOf(QLatin1Char(' '));
    const qsizetype largo = linea.size() - blanco - 1;
    if (largo < ancho) linea += QString(ancho - largo, QLatin1Char(' '));
}

// The date part of a stored date, read as text ("yyyy-MM-ddTHH:mm:ss").
QString Fecha(const QString& texto) {
    return texto.left(10);
}

// The rows of `Listados` in their stored order, read forward once, with the
// fields of the QSO lines (those the table has) into kept buffers.
class CamposLinea {
public:
    // The first twelve are the formatters' row, in its order.
    enum Campo {
        Indicativo,
        Barra,
        RsEnviado,
        RsRecibido,
        NumeralEnviado,
        NumeralRecibido,
        LiteralEnviado,
        LiteralRecibido,
        QraLocatorEnviado,
        QraLocatorRecibido,
        PuntosEnviados,
        PuntosRecibidos,
        Duplicado,
        Banda,
        Frecuencia,
        Modo,
        FechaQso,
        HoraQso,
        Base,
        Dxcc,
        NumeroQso,
        kCampos
    };
    explicit CamposLinea(const std::shared_ptr<db::Database>& libro) {
        static const char* const nombres[kCampos] = {"Indicativo",
                                                     "Barra",
                                                     "RsEnviado",
                                                     "RsRecibido",
                                                     "NumeralEnviado",
                                                     "NumeralRecibido",
                                                     "LiteralEnviado",
                                                     "LiteralRecibido",
                                                     "QraLocatorEnviado",
                                                     "QraLocatorRecibido",
                                                     "PuntosEnviados",
                                                     "PuntosRecibidos",
                                                     "Duplicado",
                                                     "Banda",
                                                     "Frecuencia",
                                                     "Modo",
                                                     "FechaQso",
                                                     "HoraQso",
                                                     "Base",
                                                     "Dxcc",
                                                     "NumeroQso"};
        QString* const fila[] = {&fila_.Indicativo,         &fila_.Barra,           &fila_.RsEnviado,
                                 &fila_.RsRecibido,         &fila_.NumeralEnviado,  &fila_.NumeralRecibido,
                                 &fila_.LiteralEnviado,     &fila_.LiteralRecibido, &fila_.QraLocatorEnviado,
                                 &fila_.QraLocatorRecibido, &fila_.PuntosEnviados,  &fila_.PuntosRecibidos};
        const db::TableDef def = libro->tableDef(QStringLiteral("Listados"));
        tabla_ = def.name;
        for (int k = 0; k < kCampos; ++k) {
            campos_[k] = k < int(std::size(fila)) ? fila[k] : &otros_[k - std::size(fila)];
            const int c = def.fieldIndex(QString::fromLatin1(nombres[k]));
            if (c >= 0) nombres_[k] = QLatin1Char('"') + def.fields[c].name + QLatin1Char('"');
        }
        prepara(libro, false);
    }
    // The next row; false after the last one.
    bool lee() {
        if (!filas_->next()) return false;
        antes_.reset();
        rowid_ = filas_->integer(0);
        for (int k = 0; k < kCampos; ++k) {
            if (columna_[k] >= 0)
                filas_->text(columna_[k], *campos_[k]);
            else
                campos_[k]->clear();
        }
        return true;
    }
    // From the next row on, field `k` is no longer read and stays empty:
    // the layout of the log prints nothing from it.
    void deja(Campo k) {
        nombres_[k].clear();
        campos_[k]->clear();
    }
    // The rows after the current one, through a statement of only the
    // fields still read. The earlier statement is kept until the new one
    // has its first row, so that both read the same state of the table.
    void estrecha(const std::shared_ptr<db::Database>& libro) {
        antes_ = std::move(filas_);
        prepara(libro, true);
    }
    const QString& operator[](Campo k) const { return *campos_[k]; }
    const FilaCabrillo& fila() const { return fila_; }

private:
    void prepara(const std::shared_ptr<db::Database>& libro, bool despues) {
        QStringList columnas{QStringLiteral("rowid")};
        for (int k = 0; k < kCampos; ++k) {
            columna_[k] = nombres_[k].isEmpty() ? -1 : int(columnas.size());
            if (!nombres_[k].isEmpty()) columnas << nombres_[k];
        }
        filas_ = std::make_unique<db::PreparedQuery>(
            libro, QStringLiteral("SELECT %1 FROM \"%2\"%3 ORDER BY rowid")
                       .arg(columnas.join(u','), tabla_,
                            despues ? QStringLiteral(" WHERE rowid > CAST(?1 AS INTEGER)") : QString()));
        filas_->run(despues ? QStringList{QString::number(rowid_)} : QStringList{});
    }

    std::unique_ptr<db::PreparedQuery> filas_, antes_;
    QString tabla_;
    QString nombres_[kCampos];  // the quoted column of each field read; empty for none
    qint64 rowid_ = 0;
    FilaCabrillo fila_;
    QString otros_[kCampos - 12];
    QString* campos_[kCampos];
    int columna_[kCampos];
};

}  // namespace

QString FrecuenciaCabrillo(const QString& banda, const QString& frecuencia) {
    QString campo;
    bool ok = false;
    const double mhz = banda.toDouble(&ok);
    if (En(banda, {"144", "432", "50", "222", "902"}))
        campo = banda;
    else if (banda == QLatin1String("1.8"))
        campo = QStringLiteral("1800");
    else if (banda == QLatin1String("3.5"))
        campo = QStringLiteral("3500");
    else if (ok && mhz >= 1240 && mhz < 1300)
        campo = QStringLiteral("1.2G");
    else if (ok && mhz >= 2300 && mhz < 2450)
        campo = QStringLiteral("2.3G");
    else if (ok && mhz >= 3300 && mhz < 3500)
        campo = QStringLiteral("3.4G");
    else if (ok && mhz >= 5650 && mhz < 5925)
        campo = QStringLiteral("5.7G");
    else if (ok && mhz >= 10000 && mhz < 10500)
        campo = QStringLiteral("10G");
    else if (ok && mhz >= 24000 && mhz < 24250)
        campo = QStringLiteral("24G");
    else if (ok && mhz * 1000 < 100000)
        campo = QString::number(qint64(std::llround(mhz * 1000)));
    else
        campo = banda;
    // Whole kilohertz: a frequency imported to the hertz keeps its decimals.
    if (!frecuencia.isEmpty() && En(banda, {"1.8", "3.5", "7", "14", "21", "28", "50"}))
        campo = frecuencia.section(QLatin1Char('.'), 0, 0).section(QLatin1Char(','), 0, 0);
    return campo.rightJustified(5, QLatin1Char(' '));
}

QString ModoCabrillo(const QString& modo, bool version3) {
    if (modo == QLatin1String("CW")) return QStringLiteral("CW");
    if (modo == QLatin1String("RTTY")) return QStringLiteral("RY");
    if (modo == QLatin1String("FM")) return QStringLiteral("FM");
    if (En(modo, {"AM", "SSB", "USB", "LSB"})) return QStringLiteral("PH");
    if (modo.contains(QLatin1String("PSK"))) return version3 ? QStringLiteral("DG") : QStringLiteral("PS");
    // Any other mode is a data mode; 2.0 names data only as RTTY.
    return version3 ? QStringLiteral("DG") : QStringLiteral("RY");
}

QString NombreFicheroCabrillo(const SalidaConcurso& s) {
    QString base = s.IndicativoEstacionBase;
    QString barra;
    paises::SeparaIndicativoBarra(base, barra);
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString banda = s.BandaListado;
    banda.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return base + (s.ListasPorBanda ? QLatin1Char('-') + banda : QString()) + QStringLiteral(".LOG");
}

void EscribeFicheroCabrillo(SalidaConcurso& s) {
    db::Database& libro = *s.Libro;
    std::optional<CamposLinea> lector(std::in_place, s.Libro);
    CamposLinea& campos = *lector;
    using C = CamposLinea;
    if (!campos.lee()) return;

    DatosCabrillo d;
    if (!s.BaseConcursos.isEmpty()) LeeResumenCabrillo(s.BaseConcursos, s.Ajuste(0), d);
    const QString concurso = s.Ajuste(1);
    QString contest = concurso;
    if (const qsizetype p = contest.indexOf(QLatin1Char('(')); p >= 0) contest = contest.left(p);
    contest = contest.trimmed();
    const QString& tag = d.Concurso;
    const bool v3 = tag == QLatin1String("CABRILLO 3.0");

    // 4, 5. Category values.
    QString categoria = d.Categoria;
    if (tag != QLatin1String("OTRO"))
        for (const QString& v : {d.Banda, d.Potencia, d.Modo})
            if (!NoAplicable(v)) categoria += QLatin1Char(' ') + v;
    QString bandaCat = Aplicable(d.Banda);
    if (concurso == QLatin1String("CNFM") && !bandaCat.isEmpty()) {
        if (s.BandaListado == QLatin1String("144")) bandaCat = QStringLiteral("2M");
        if (s.BandaListado == QLatin1String("432")) bandaCat = QStringLiteral("432");
        if (s.BandaListado == QLatin1String("1296")) bandaCat = QStringLiteral("1.2G");
    }
    const QString tx = Aplicable(d.Tx), overlay = Aplicable(d.Overlay);

    // 6, 7. Claimed score.
    qint64 puntos = 0, multis = 0;
    {
        auto resumen = libro.openRecordset(QStringLiteral("SELECT Puntos, Multi FROM Resumen"),
                                           db::RecordsetType::Snapshot);
        for (; !resumen->eof(); resumen->moveNext()) {
            puntos += Entero(resumen->value(0));
            multis += Entero(resumen->value(1));
        }
    }
    qint64 total = puntos * (multis == 0 ? 1 : multis);
    if (En(concurso, {"SPDX-RTTY", "VOLTA-RTTY", "COMBINADO DE MARZO", "NACIONAL DE V-U-SHF"})) {
        bool ok = false;
        const qint64 ventana = s.TotalVentana.trimmed().toLongLong(&ok);
        if (ok) total = ventana;
    } else if (concurso == QLatin1String("CNFM")) {
        if (s.BandaListado == QLatin1String("432")) total *= 2;
        if (s.BandaListado == QLatin1String("1296")) total *= 5;
    }

    QByteArray texto;
    // Cabrillo is ASCII: names and addresses lose their accents.
    auto linea = [&](const QString& l) {
        // A line already printable ASCII (every QSO line of a plain log) goes
        // in as its bytes, in one pass.
        const qsizetype inicio = texto.size();
        texto.resize(inicio + l.size() + 2);
        char* p = texto.data() + inicio;
        for (const QChar c : l) {
            const char16_t u = c.unicode();
            if (u < 32 || u > 126) {
                texto.truncate(inicio);
                qsl::Anade1252(texto, comun::TextoAscii(l));
                texto += "\r\n";
                return;
            }
            *p++ = char(u);
        }
        p[0] = '\r';
        p[1] = '\n';
    };
    const QString localizacion = v3 ? QStringLiteral("LOCATION: DX") : QStringLiteral("ARRL-SECTION: DX");

    linea(v3 ? QStringLiteral("START-OF-LOG: 3.0") : QStringLiteral("START-OF-LOG: 2.0"));
    if (contest.startsWith(QLatin1String("ARRL"))) linea(localizacion);
    if (contest == QLatin1String("CQ-WW-RTTY"))
        linea(v3 ? QStringLiteral("LOCATION: ") + campos[C::LiteralEnviado] : localizacion);
    if (En(contest, {"IARU-HF", "CQ-VHF", "SCC-RTTY"})) linea(localizacion);
    if (contest.startsWith(QLatin1String("REF-")))
        linea(v3 ? localizacion : QStringLiteral("REF-SETION: DX"));
    linea(QStringLiteral("CONTEST: ") + contest);
    linea(QStringLiteral("CALLSIGN: ") + s.IndicativoEstacionBase);
    if (!v3) {
        linea(QStringLiteral("CATEGORY: ") + categoria);
    } else {
        const std::pair<const char*, QString> lineas[] = {{"CATEGORY-OPERATOR: ", d.Categoria},
                                                          {"CATEGORY-ASSISTED: ", Aplicable(d.Asistido)},
                                                          {"CATEGORY-BAND: ", bandaCat},
                                                          {"CATEGORY-MODE: ", Aplicable(d.Modo)},
                                                          {"CATEGORY-POWER: ", Aplicable(d.Potencia)},
                                                          {"CATEGORY-STATION: ", Aplicable(d.Estacion)},
                                                          {"CATEGORY-TIME: ", Aplicable(d.Time)},
                                                          {"CATEGORY-TRANSMITTER: ", tx}};
        for (const auto& [clave, valor] : lineas)
            if (!valor.isEmpty()) linea(QString::fromLatin1(clave) + valor);
    }
    if (!overlay.isEmpty()) linea(QStringLiteral("CATEGORY-OVERLAY: ") + overlay);
    linea(QStringLiteral("EMAIL: ") + d.Email);
    linea(QStringLiteral("OPERATORS: ") + d.Operators);
    linea(QStringLiteral("CLAIMED-SCORE: ") + QString::number(total));
    linea(QStringLiteral("CLUB: "));
    linea(QStringLiteral("CREATED-BY: Brivante Versión 4.00"));
    linea(QStringLiteral("NAME: ") + s.OperadorEstacionBase);
    linea(QStringLiteral("ADDRESS: ") + s.DireccionEstacionBase);
    linea(QStringLiteral("ADDRESS: ") + s.CodigoPostalEstacionBase + QLatin1Char(' ') +
          s.PoblacionEstacionBase + QStringLiteral(" (") + s.ProvinciaEstacionBase + QLatin1Char(')'));
    linea(s.PaisEstacionBase.startsWith(QLatin1String("EA"))
              ? QStringLiteral("ADDRESS: SPAIN")
              : QStringLiteral("ADDRESS: ") + s.PaisEstacionBase);
    const std::pair<QString, QString> pausas[] = {{d.OffTimeInicio1, d.OffTimeFinal1},
                                                  {d.OffTimeInicio2, d.OffTimeFinal2},
                                                  {d.OffTimeInicio3, d.OffTimeFinal3}};
    for (const auto& [inicio, final] : pausas)
        if (!inicio.isEmpty()) linea(QStringLiteral("OFFTIME: ") + inicio + QLatin1Char(' ') + final);
    linea(QStringLiteral("SOAPBOX: ") + s.Ajuste(60));

    // QSO lines.
    const bool tablaA =
        En(tag, {"NAQP-CW",      "NAQP-RTTY",  "NAQP-SSB",  "NA-SPRINT-CW", "NA-SPRINT-SSB", "NA-SPRINT-RTTY",
                 "BARTG-RTTY",   "TARA-RTTY",  "NEQP",      "CQ-WW-CW",     "CQ-WW-SSB",     "CQ-160-CW",
                 "CQ-160-SSB",   "CQ-WPX-SSB", "CQ-WPX-CW", "CQ-WPX-RTTY",  "CQ-VHF",        "ARRL-10",
                 "ARRL-DX-SSB",  "ARRL-DX-CW", "ARRL-160",  "ARRL-VHF-JAN", "ARRL-VHF-JUN",  "ARRL-VHF-SEP",
                 "ARRL-UHF-AUG", "ARRL-RTTY",  "IARU-HF",   "STEW-PERRY"});
    const bool sprintDce = concurso.startsWith(QLatin1String("SPRINT DCE 1.0"));
    std::optional<db::PreparedQuery> literalLogueado;
    auto LiteralRecibidoLogueado = [&](const QString& numero, const QString& listado) {
        if (!literalLogueado)
            literalLogueado.emplace(s.Libro, QStringLiteral("SELECT LiteralRecibido FROM LibroRidedir WHERE "
                                                            "Concurso = ? AND Edicion = ? AND NumeroQso = ?"));
        if (numero.isEmpty()) return listado;
        literalLogueado->run({s.Ajuste(1), s.Ajuste(2), numero});
        QString logueado;
        if (literalLogueado->next()) literalLogueado->text(0, logueado);
        // Only the same letters: a literal the listing changed otherwise is the listing's.
        QString sin = logueado;
        sin.remove(QLatin1Char('-'));
        return sin == listado ? logueado : listado;
    };
    LineaCabrillo l;
    QString escrita;  // one buffer for every line written
    const QString qso = QStringLiteral("QSO:");
    // A log has a few bands and frequencies: each field worked out once.
    struct Frecuencia {
        QString banda, frecuencia, campo;
    };
    QVector<Frecuencia> frecuencias;
    auto frecuencia = [&](const QString& banda, const QString& kHz) -> const QString& {
        for (const Frecuencia& f : frecuencias)
            if (f.banda == banda && f.frecuencia == kHz) return f.campo;
        if (frecuencias.size() == 64) frecuencias.clear();
        frecuencias.append({banda, kHz, FrecuenciaCabrillo(banda, kHz)});
        return frecuencias.back().campo;
    };
    // The layout of the exchange, chosen once for the log.
    enum class Disposicion {
        Partidas, RstNumeralLetras, RstNumOLetras, RstLetras, RstZona, StewPerry, RstLetrasONum,
        RstLetrasPartidas, Psk, Die, DrcgRtty, RstLetrasPuntos, Columnas, Iota, CqWwRtty
    };
    Disposicion disposicion = Disposicion::Columnas;
    bool naqp = false, propioAntes = false;
    if (tablaA) {
        propioAntes = true;
        naqp = En(tag, {"NAQP-CW", "NAQP-RTTY", "NAQP-SSB"});
        if (naqp || En(tag, {"NA-SPRINT-CW", "NA-SPRINT-SSB", "NA-SPRINT-RTTY"}))
            disposicion = Disposicion::Partidas;
        else if (tag == QLatin1String("BARTG-RTTY"))
            disposicion = Disposicion::RstNumeralLetras;
        else if (tag == QLatin1String("TARA-RTTY"))
            disposicion = Disposicion::RstNumOLetras;
        else if (tag == QLatin1String("NEQP"))
            disposicion = Disposicion::RstLetras;
        else if (En(tag, {"CQ-WW-CW", "CQ-WW-SSB"}))
            disposicion = Disposicion::RstZona;
        else if (tag == QLatin1String("STEW-PERRY"))
            disposicion = Disposicion::StewPerry;
        else
            disposicion = Disposicion::RstLetrasONum;
    } else if (tag == QLatin1String("OTRO")) {
        if (contest == QLatin1String("ANARTS-RTTY")) {
            propioAntes = true;
            disposicion = Disposicion::RstLetrasPartidas;
        } else if (En(contest, {"EA-PSK31", "EA-PSK63"})) {
            disposicion = Disposicion::Psk;
        } else if (contest == QLatin1String("CONCURSO DIE")) {
            disposicion = Disposicion::Die;
        } else if (contest == QLatin1String("DRCG-RTTY")) {
            propioAntes = true;
            disposicion = Disposicion::DrcgRtty;
        } else if (contest != QLatin1String("BARTG-SPRINT") && sprintDce) {
            disposicion = Disposicion::RstLetrasPuntos;
        }
    } else if (concurso == QLatin1String("RSGB-IOTA")) {
        disposicion = Disposicion::Iota;
    } else if (concurso == QLatin1String("CQ-WW-RTTY")) {
        propioAntes = true;
        disposicion = Disposicion::CqWwRtty;
    } else if (sprintDce) {
        disposicion = Disposicion::RstLetrasPuntos;
    }
    const QString transmisor = tx == QLatin1String("ONE")         ? QStringLiteral("0")
                               : tx == QLatin1String("TWO")       ? QStringLiteral("2")
                               : tx == QLatin1String("UNLIMITED") ? QStringLiteral("3")
                                                                  : QString();
    // Only the fields the layout prints are read from here on.
    if (disposicion != Disposicion::Partidas) campos.deja(C::NumeroQso);
    if (disposicion != Disposicion::Columnas || contest != QLatin1String("070 CLUB PSKFEST"))
        campos.deja(C::Dxcc);
    if (disposicion != Disposicion::RstLetrasPuntos) {
        campos.deja(C::PuntosEnviados);
        campos.deja(C::PuntosRecibidos);
    }
    const bool columnas = disposicion == Disposicion::Columnas || disposicion == Disposicion::Psk;
    if (disposicion != Disposicion::StewPerry && !(columnas && d.LocatorEnv)) campos.deja(C::QraLocatorEnviado);
    if (disposicion != Disposicion::StewPerry && !(columnas && d.LocatorRec)) campos.deja(C::QraLocatorRecibido);
    campos.estrecha(s.Libro);
    const bool ceroFinal = concurso == QLatin1String("CQ SA SSB");
    const int anchoUltima = d.LocatorRec || d.LetrasRec ? 6 : d.NumeralRec ? 4 : 0;
    // And the mode's code, by the few modes of a log.
    struct Modo {
        QString modo, codigo;
    };
    QVector<Modo> modos;
    auto codigoModo = [&](const QString& modo) -> const QString& {
        for (const Modo& m : modos)
            if (m.modo == modo) return m.codigo;
        if (modos.size() == 64) modos.clear();
        modos.append({QString(modo.constData(), modo.size()), ModoCabrillo(modo, v3)});
        return modos.back().codigo;
    };
    const QLatin1String fija("FIJA");
    for (bool hay = true; hay; hay = campos.lee()) {
        if (campos[C::Indicativo].isEmpty()) break;
        if (!campos[C::Duplicado].isEmpty()) continue;
        l.Vacia();
        const QString& modo = codigoModo(campos[C::Modo]);
        const QString& hora = campos[C::HoraQso];
        ColocaCabrillo(l, 1, qso);
        ColocaCabrillo(l, 6, frecuencia(campos[C::Banda], campos[C::Frecuencia]));
        ColocaCabrillo(l, 12, modo);
        ColocaCabrillo(l, 15, Fecha(campos[C::FechaQso]));
        if (!hora.isEmpty()) {
            QChar cifras[4];
            ColocaCabrillo(l, 26, QString::fromRawData(cifras, comun::HoraCuatroCifras(hora.data(), hora.size(), cifras)));
        }
        QString propio = s.IndicativoEstacionBase;
        const QString& base = campos[C::Base];
        if (base != fija) paises::UneIndicativoBarra(propio, base);
        // A copy, so that the next row reads over the field's buffer in place.
        if (d.Dxcc != campos[C::Dxcc]) d.Dxcc = QString(campos[C::Dxcc].constData(), campos[C::Dxcc].size());
        const FilaCabrillo& f = campos.fila();
        if (propioAntes) ColocaCabrillo(l, 31, propio);

        switch (disposicion) {
            case Disposicion::Partidas: {
                // The name and the location received, as logged: the listing
                // drops the "-" between them.
                FilaCabrillo partida = f;
                partida.LiteralRecibido = LiteralRecibidoLogueado(campos[C::NumeroQso], f.LiteralRecibido);
                FormateaCabrilloNumLetrasPartidas(l, partida, !naqp);
                break;
            }
            case Disposicion::RstNumeralLetras:
                FormateaCabrilloRstNumeralLetras(l, f);
                break;
            case Disposicion::RstNumOLetras:
                FormateaCabrilloRstNumOLetras(l, f);
                break;
            case Disposicion::RstLetras:
                FormateaCabrilloRstLetras(l, f);
                break;
            case Disposicion::RstZona:
            case Disposicion::DrcgRtty:
                FormateaCabrilloRstZona(l, f, modo);
                break;
            case Disposicion::StewPerry: {
                // The contest's exchange: the 4-character locators of each side.
                const QString propioLoc =
                    (f.QraLocatorEnviado.isEmpty() ? s.Ajuste(48) : f.QraLocatorEnviado).left(4);
                QString trabajado = f.Indicativo;
                if (!f.Barra.isEmpty()) paises::UneIndicativoBarra(trabajado, f.Barra);
                ColocaCabrillo(l, 45, propioLoc);
                ColocaCabrillo(l, 50, trabajado);
                ColocaCabrillo(l, 64, f.QraLocatorRecibido.left(4));
                break;
            }
            case Disposicion::RstLetrasONum:
                FormateaCabrilloRstLetrasONum(l, f);
                break;
            case Disposicion::RstLetrasPartidas:
                FormateaCabrilloRstLetrasPartidas(l, f);
                break;
            case Disposicion::Psk:
                FormateaCabrilloColumnas(l, f, propio, d, contest);
                ColocaCabrillo(l, 81, QStringLiteral("0"));
                break;
            case Disposicion::Die:
                FormateaCabrilloDie(l, f, propio, d);
                break;
            case Disposicion::RstLetrasPuntos:
                FormateaCabrilloRstLetrasPuntos(l, f, propio, d);
                break;
            case Disposicion::Columnas:
                FormateaCabrilloColumnas(l, f, propio, d, contest);
                break;
            case Disposicion::Iota:
                FormateaCabrilloIota(l, f, propio, d);
                break;
            case Disposicion::CqWwRtty:
                FormateaCabrilloRstZonaLetras(l, f, modo);
                ColocaCabrillo(l, 81, transmisor);
                break;
        }

        // A line of printable ASCII (every line of a plain log) goes straight
        // into the file's bytes.
        const qsizetype inicio = texto.size();
        if (l.ComponeAscii(texto)) {
            if (anchoUltima) {
                const QByteArrayView hecha(texto.constData() + inicio, texto.size() - inicio);
                const qsizetype largo = hecha.size() - hecha.lastIndexOf(' ') - 1;
                if (largo < anchoUltima) texto.append(anchoUltima - largo, ' ');
            }
            if (ceroFinal) texto += " 0";
            texto += "\r\n";
            continue;
        }
        l.Compone(escrita);  // the buffer keeps its room from line to line
        qsizetype fin = escrita.size();
        for (const QChar* p = escrita.constData(); fin > 0 && p[fin - 1] == u' ';) --fin;
        escrita.truncate(fin);
        if (anchoUltima) CompletaUltimaPalabra(escrita, anchoUltima);
        if (ceroFinal) escrita += QStringLiteral(" 0");
        linea(escrita);
    }
    literalLogueado.reset();
    lector.reset();  // the logbook is not held while the file is written
    linea(QStringLiteral("END-OF-LOG:"));

    const QString nombre = NombreFicheroCabrillo(s);
    if (!EscribeFicheroSalida(s, nombre, texto)) return;
    if (!s.ListasPorBanda) {
        s.FicherosGenerados[0] = nombre;
        return;
    }
    AnotaFicheroGenerado(s, nombre);
}

}  // namespace bv::concursos
