#include "contest/salida/FormatosCabrillo.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "countries/Indicativo.h"
#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

// A serial of the listing ("0007") with at least `digitos` digits; empty
// stays empty.
QString Serie(const QString& numeral, int digitos) {
    if (numeral.isEmpty()) return {};
    // Plain digits, as the listings store a serial: padded here without
    // going through a number.
    if (numeral.size() <= 18 &&
        std::all_of(numeral.cbegin(), numeral.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        qsizetype cero = 0;
        while (cero < numeral.size() - 1 && numeral[cero] == u'0') ++cero;
        const qsizetype cifras = numeral.size() - cero;
        if (cifras >= digitos) return cero == 0 ? numeral : numeral.mid(cero);
        QString t(digitos, u'0');
        std::copy_n(numeral.constData() + cero, cifras, t.data() + (digitos - cifras));
        return t;
    }
    bool ok = false;
    const qint64 n = numeral.toLongLong(&ok);
    if (!ok) return numeral;
    QString t = QString::number(n < 0 ? -quint64(n) : quint64(n));
    if (t.size() < digitos - (n < 0 ? 1 : 0)) t.prepend(QString(digitos - (n < 0 ? 1 : 0) - t.size(), u'0'));
    if (n < 0) t.prepend(u'-');
    return t;
}

QString Puntos(const QString& puntos) {
    return Serie(puntos, 2);
}

QString Trabajado(const FilaCabrillo& f) {
    QString indicativo = f.Indicativo;
    if (!f.Barra.isEmpty()) paises::UneIndicativoBarra(indicativo, f.Barra);
    return indicativo;
}

// The worked call without its first "-" and the character after it.
QString TrabajadoSinGuion(const FilaCabrillo& f) {
    QString indicativo = Trabajado(f);
    const qsizetype g = indicativo.indexOf(QLatin1Char('-'));
    if (g >= 0) indicativo.remove(g, 2);
    return indicativo;
}

struct Partes {
    QString antes, despues;
};

Partes PartePorGuion(const QString& literal) {
    const qsizetype g = literal.indexOf(QLatin1Char('-'));
    if (g < 0) return {literal, {}};
    return {literal.left(g), literal.mid(g + 1)};
}

Partes PartePorGuionODos(const QString& literal) {
    if (literal.contains(QLatin1Char('-'))) return PartePorGuion(literal);
    return {literal.left(2), literal.mid(2)};
}

Partes Informe(const QString& rs, const QString& modo) {
    const int largo = modo == QLatin1String("FM") || modo == QLatin1String("PH") ? 2 : 3;
    return {rs.left(largo), rs.mid(largo)};
}

QString SinLiteral(const QString& literal) {
    return literal == QLatin1String("-") ? QString() : literal;
}

QString SerieDelConcurso(const QString& numeral, const QString& contest) {
    if (numeral.isEmpty()) return {};
    if (contest == QLatin1String("VOLTA-RTTY")) return Serie(numeral, 4);
    if (contest == QLatin1String("SARTG-RTTY")) return Serie(numeral, 3).rightJustified(6, QLatin1Char(' '));
    return Serie(numeral, 3);
}

}  // namespace

void LeeResumenCabrillo(const QString& baseConcursos, const QString& numeroOrden, DatosCabrillo& datos) {
    auto base = db::Database::open(baseConcursos, db::Database::Mode::ReadOnly);
    {
        bool ok = false;
        const qint64 numero = numeroOrden.trimmed().toLongLong(&ok);
        auto rs =
            base->openRecordset(QStringLiteral("SELECT * FROM ResumenCabrillo WHERE NumeroOrden = ?"),
                                db::RecordsetType::Snapshot, {ok ? QVariant(numero) : QVariant(numeroOrden)});
        if (!rs->eof()) {
            auto texto = [&](const char* nombre) {
                const int c = rs->fieldIndex(QString::fromLatin1(nombre));
                return c >= 0 ? rs->text(c) : QString();
            };
            auto marca = [&](const char* nombre) {
                const int c = rs->fieldIndex(QString::fromLatin1(nombre));
                if (c < 0) return false;
                const QVariant v = rs->value(c);
                return !v.isNull() && v.toLongLong() != 0;
            };
            auto columna = [&](const char* nombre) {
                const int c = rs->fieldIndex(QString::fromLatin1(nombre));
                if (c < 0) return qint16(0);
                const QVariant v = rs->value(c);
                return v.isNull() || v.toString().isEmpty() ? qint16(0) : qint16(v.toInt());
            };
            datos.Concurso = texto("Concurso");
            datos.Categoria = texto("Categoria");
            datos.Overlay = texto("Overlay");
            datos.Banda = texto("Banda");
            datos.Modo = texto("Modo");
            datos.Potencia = texto("Potencia");
            datos.Asistido = texto("Asistido");
            datos.Estacion = texto("Estacion");
            datos.Tx = texto("Tx");
            datos.Time = texto("Time");
            datos.OffTimeInicio1 = texto("OffTimeInicio1");
            datos.OffTimeInicio2 = texto("OffTimeInicio2");
            datos.OffTimeInicio3 = texto("OffTimeInicio3");
            datos.OffTimeFinal1 = texto("OffTimeFinal1");
            datos.OffTimeFinal2 = texto("OffTimeFinal2");
            datos.OffTimeFinal3 = texto("OffTimeFinal3");
            datos.Email = texto("Email");
            datos.Operators = texto("Operators");
            datos.RstEnv = marca("RstEnv");
            datos.NumeralEnv = marca("NumeralEnv");
            datos.LetrasEnv = marca("LetrasEnv");
            datos.LocatorEnv = marca("LocatorEnv");
            datos.RstRec = marca("RstRec");
            datos.NumeralRec = marca("NumeralRec");
            datos.LetrasRec = marca("LetrasRec");
            datos.LocatorRec = marca("LocatorRec");
            datos.MiIndicativo = columna("MiIndicativo");
            datos.MiRst = columna("MiRst");
            datos.MiNumero = columna("MiNumero");
            datos.MisLetras = columna("MisLetras");
            datos.MiLocator = columna("MiLocator");
            datos.SuIndicativo = columna("SuIndicativo");
            datos.SuRst = columna("SuRst");
            datos.SuNumero = columna("SuNumero");
            datos.SusLetras = columna("SusLetras");
            datos.SuLocator = columna("SuLocator");
        }
    }
    base->close();
}

FilaCabrillo LeeFilaCabrillo(const db::Recordset& listados) {
    auto t = [&](const char* nombre) {
        const int c = listados.fieldIndex(QString::fromLatin1(nombre));
        return c >= 0 ? listados.text(c) : QString();
    };
    return {t("Indicativo"),         t("Barra"),           t("RsEnviado"),
            t("RsRecibido"),         t("NumeralEnviado"),  t("NumeralRecibido"),
            t("LiteralEnviado"),     t("LiteralRecibido"), t("QraLocatorEnviado"),
            t("QraLocatorRecibido"), t("PuntosEnviados"),  t("PuntosRecibidos")};
}

void LineaCabrillo::Vacia() {
    // Both keep their room for the next line.
    piezas_.clear();
    datos_.clear();
}

void LineaCabrillo::Coloca(int columna, const QString& texto) {
    if (texto.isEmpty() || columna < 1 || columna > kAnchoLineaCabrillo) return;
    const Pieza nueva{columna, datos_.size(), texto.size()};
    datos_.append(texto.constData(), texto.size());
    for (Pieza& p : piezas_)
        if (p.columna == columna) {
            p = nueva;
            return;
        }
    piezas_.append(nueva);
}

template <class C>
void LineaCabrillo::ComponeEn(C* destino) const {
    std::fill_n(destino, kAnchoLineaCabrillo, C(' '));
    // In column order, a line's few texts sorted in place of a copy.
    QVarLengthArray<Pieza, 32> orden(piezas_);
    const qsizetype n = orden.size();
    for (qsizetype i = 1; i < n; ++i)  // stable: a column's later text stays after
        for (qsizetype j = i; j > 0 && orden[j].columna < orden[j - 1].columna; --j)
            std::swap(orden[j], orden[j - 1]);
    const QChar* datos = datos_.constData();
    qsizetype fin = 0;  // past the last character written that is not a blank
    for (const Pieza& p : orden) {
        const QChar* t = datos + p.desde;
        qsizetype primero = 0, ultimo = p.largo;
        while (primero < p.largo && t[primero] == u' ') ++primero;
        while (ultimo > primero && t[ultimo - 1] == u' ') --ultimo;
        if (primero == ultimo) continue;  // blanks only
        qsizetype desde = p.columna - 1;
        // Leading blanks are the text's own alignment inside its places.
        if (fin > 0 && desde + primero < fin + 1) desde = fin + 1 - primero;
        if (desde >= kAnchoLineaCabrillo) break;
        const qsizetype cabe = std::min<qsizetype>(ultimo, kAnchoLineaCabrillo - desde);
        if constexpr (std::is_same_v<C, QChar>)
            std::copy_n(t, cabe, destino + desde);
        else
            for (qsizetype k = 0; k < cabe; ++k) destino[desde + k] = char(t[k].unicode());
        fin = desde + cabe;
    }
}

void LineaCabrillo::Compone(QString& destino) const {
    destino.resize(kAnchoLineaCabrillo);
    ComponeEn(destino.data());
}

bool LineaCabrillo::ComponeAscii(QByteArray& texto) const {
    for (const QChar c : datos_)
        if (c.unicode() < 32 || c.unicode() > 126) return false;
    const qsizetype inicio = texto.size();
    texto.resize(inicio + kAnchoLineaCabrillo);
    char* linea = texto.data() + inicio;
    ComponeEn(linea);
    qsizetype fin = kAnchoLineaCabrillo;
    while (fin > 0 && linea[fin - 1] == ' ') --fin;
    texto.truncate(inicio + fin);
    return true;
}

QString LineaCabrillo::Texto() const {
    QString t;
    Compone(t);
    return t;
}

void ColocaCabrillo(LineaCabrillo& linea, int columna, const QString& texto) {
    linea.Coloca(columna, texto);
}

void FormateaCabrilloNumLetrasPartidas(LineaCabrillo& linea, const FilaCabrillo& f, bool conSerie) {
    const Partes enviado = PartePorGuion(f.LiteralEnviado);
    const Partes recibido = PartePorGuion(f.LiteralRecibido);
    // The sprint's template has the serial before the name; the party's has none.
    const int serie = conSerie ? 5 : 0;
    if (conSerie) ColocaCabrillo(linea, 45, Serie(f.NumeralEnviado, 3));
    ColocaCabrillo(linea, 45 + serie, enviado.antes);
    ColocaCabrillo(linea, 56 + serie, enviado.despues);
    ColocaCabrillo(linea, 60 + serie, TrabajadoSinGuion(f));
    if (conSerie) ColocaCabrillo(linea, 74 + serie, Serie(f.NumeralRecibido, 3));
    ColocaCabrillo(linea, 74 + 2 * serie, recibido.antes);
    ColocaCabrillo(linea, 85 + 2 * serie, recibido.despues);
    ColocaCabrillo(linea, 89 + 2 * serie, QStringLiteral("0"));
}

void FormateaCabrilloRstLetrasPuntos(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                                     const DatosCabrillo& datos) {
    ColocaCabrillo(linea, datos.MiIndicativo, propio);
    ColocaCabrillo(linea, 45, f.RsEnviado);
    ColocaCabrillo(linea, 49, f.LiteralEnviado.isEmpty() ? QStringLiteral("-") : f.LiteralEnviado);
    ColocaCabrillo(linea, 57, Puntos(f.PuntosEnviados));
    ColocaCabrillo(linea, 60, Trabajado(f));
    ColocaCabrillo(linea, 74, f.RsRecibido);
    ColocaCabrillo(linea, 78, f.LiteralRecibido.isEmpty() ? QStringLiteral("-") : f.LiteralRecibido);
    ColocaCabrillo(linea, 87, Puntos(f.PuntosRecibidos));
}

void FormateaCabrilloRstLetras(LineaCabrillo& linea, const FilaCabrillo& f) {
    ColocaCabrillo(linea, 45, f.RsEnviado);
    ColocaCabrillo(linea, 49, f.LiteralEnviado);
    ColocaCabrillo(linea, 56, TrabajadoSinGuion(f));
    ColocaCabrillo(linea, 70, f.RsRecibido);
    ColocaCabrillo(linea, 74, f.LiteralRecibido);
    ColocaCabrillo(linea, 81, QStringLiteral("0"));
}

void FormateaCabrilloRstZona(LineaCabrillo& linea, const FilaCabrillo& f, const QString& modo) {
    const Partes enviado = Informe(f.RsEnviado, modo);
    const Partes recibido = Informe(f.RsRecibido, modo);
    ColocaCabrillo(linea, 45, enviado.antes);
    ColocaCabrillo(linea, 49, enviado.despues);
    ColocaCabrillo(linea, 56, TrabajadoSinGuion(f));
    ColocaCabrillo(linea, 70, recibido.antes);
    ColocaCabrillo(linea, 74, recibido.despues);
}

void FormateaCabrilloRstZonaLetras(LineaCabrillo& linea, const FilaCabrillo& f, const QString& modo) {
    const Partes enviado = Informe(f.RsEnviado, modo);
    const Partes recibido = Informe(f.RsRecibido, modo);
    ColocaCabrillo(linea, 45, enviado.antes);
    ColocaCabrillo(linea, 49, enviado.despues + QLatin1Char(' ') + SinLiteral(f.LiteralEnviado));
    ColocaCabrillo(linea, 56, TrabajadoSinGuion(f));
    ColocaCabrillo(linea, 70, recibido.antes);
    ColocaCabrillo(linea, 74, recibido.despues + QLatin1Char(' ') + SinLiteral(f.LiteralRecibido));
    ColocaCabrillo(linea, 81, QStringLiteral("0"));
}

void FormateaCabrilloRstLetrasONum(LineaCabrillo& linea, const FilaCabrillo& f) {
    ColocaCabrillo(linea, 45, f.RsEnviado);
    ColocaCabrillo(linea, 49, !f.LiteralEnviado.isEmpty() ? f.LiteralEnviado : Serie(f.NumeralEnviado, 3));
    ColocaCabrillo(linea, 56, TrabajadoSinGuion(f));
    ColocaCabrillo(linea, 70, f.RsRecibido);
    if (!SinLiteral(f.LiteralRecibido).isEmpty()) {
        QString literal = f.LiteralRecibido;
        if (literal.startsWith(QLatin1Char('-'))) literal.remove(0, 1);
        ColocaCabrillo(linea, 74, literal);
    } else {
        ColocaCabrillo(linea, 74, Serie(f.NumeralRecibido, 3));
    }
    ColocaCabrillo(linea, 81, QStringLiteral("0"));
}

void FormateaCabrilloRstLetrasPartidas(LineaCabrillo& linea, const FilaCabrillo& f) {
    const Partes enviado = PartePorGuionODos(f.LiteralEnviado);
    const Partes recibido = PartePorGuionODos(f.LiteralRecibido);
    ColocaCabrillo(linea, 45, f.RsEnviado);
    ColocaCabrillo(linea, 49, enviado.antes);
    ColocaCabrillo(linea, 52, enviado.despues);
    ColocaCabrillo(linea, 57, TrabajadoSinGuion(f));
    ColocaCabrillo(linea, 71, f.RsRecibido);
    ColocaCabrillo(linea, 75, recibido.antes);
    ColocaCabrillo(linea, 78, recibido.despues);
}

void FormateaCabrilloRstNumOLetras(LineaCabrillo& linea, const FilaCabrillo& f) {
    ColocaCabrillo(linea, 45, f.RsEnviado);
    ColocaCabrillo(linea, 49, !f.NumeralEnviado.isEmpty() ? Serie(f.NumeralEnviado, 3) : f.LiteralEnviado);
    ColocaCabrillo(linea, 56, TrabajadoSinGuion(f));
    ColocaCabrillo(linea, 70, f.RsRecibido);
    ColocaCabrillo(linea, 74, !f.NumeralRecibido.isEmpty() ? Serie(f.NumeralRecibido, 3) : f.LiteralRecibido);
    ColocaCabrillo(linea, 81, QStringLiteral("0"));
}

void FormateaCabrilloRstNumeralLetras(LineaCabrillo& linea, const FilaCabrillo& f) {
    ColocaCabrillo(linea, 45, f.RsEnviado);
    ColocaCabrillo(linea, 49, Serie(f.NumeralEnviado, 3));
    ColocaCabrillo(linea, 54, f.LiteralEnviado);
    ColocaCabrillo(linea, 59, TrabajadoSinGuion(f));
    ColocaCabrillo(linea, 73, f.RsRecibido);
    ColocaCabrillo(linea, 77, Serie(f.NumeralRecibido, 3));
    ColocaCabrillo(linea, 82, f.LiteralRecibido);
}

void FormateaCabrilloColumnas(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                              const DatosCabrillo& d, const QString& contest) {
    ColocaCabrillo(linea, d.MiIndicativo, propio);
    if (d.RstEnv) ColocaCabrillo(linea, d.MiRst, f.RsEnviado);
    if (d.NumeralEnv) ColocaCabrillo(linea, d.MiNumero, SerieDelConcurso(f.NumeralEnviado, contest));
    if (d.LocatorEnv) ColocaCabrillo(linea, d.MiLocator, f.QraLocatorEnviado);
    if (d.LetrasEnv) {
        if (!f.LiteralEnviado.isEmpty())
            ColocaCabrillo(linea, d.MisLetras, SinLiteral(f.LiteralEnviado));
        else if (!f.NumeralEnviado.isEmpty() && !d.NumeralEnv)
            ColocaCabrillo(linea, d.MisLetras, Serie(f.NumeralEnviado, 3));
    }
    ColocaCabrillo(linea, d.SuIndicativo, Trabajado(f));
    if (d.RstRec) ColocaCabrillo(linea, d.SuRst, f.RsRecibido);
    if (d.NumeralRec) ColocaCabrillo(linea, d.SuNumero, SerieDelConcurso(f.NumeralRecibido, contest));
    if (d.LetrasRec) {
        if (!f.LiteralRecibido.isEmpty()) {
            QString literal = f.LiteralRecibido;
            if (literal.startsWith(QLatin1Char('-'))) literal.remove(0, 1);
            ColocaCabrillo(linea, d.SusLetras, literal);
        } else {
            if (contest.startsWith(QLatin1String("UBA-DX")))
                ColocaCabrillo(linea, d.SusLetras, QStringLiteral("--"));
            else if (contest == QLatin1String("070 CLUB PSKFEST"))
                ColocaCabrillo(linea, d.SusLetras, d.Dxcc);
            if (!f.NumeralRecibido.isEmpty() && !d.NumeralRec)
                ColocaCabrillo(linea, d.SusLetras, Serie(f.NumeralRecibido, 3));
        }
    }
    if (d.LocatorRec) ColocaCabrillo(linea, d.SuLocator, f.QraLocatorRecibido);
}

// The serial and the literal of a side share one column: the literal, when
// there is one, takes the place of the serial.
void SerieOLiteral(LineaCabrillo& linea, int columna, const QString& serie, const QString& literal) {
    ColocaCabrillo(linea, columna, literal.isEmpty() ? serie : literal);
}

void FormateaCabrilloDie(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                         const DatosCabrillo& d) {
    ColocaCabrillo(linea, d.MiIndicativo, propio);
    if (d.RstEnv) ColocaCabrillo(linea, d.MiRst, f.RsEnviado);
    SerieOLiteral(linea, d.MisLetras, Serie(f.NumeralEnviado, 3), SinLiteral(f.LiteralEnviado));
    ColocaCabrillo(linea, d.SuIndicativo, Trabajado(f));
    if (d.RstRec) ColocaCabrillo(linea, d.SuRst, f.RsRecibido);
    SerieOLiteral(linea, d.SusLetras, f.NumeralRecibido, SinLiteral(f.LiteralRecibido));
}

void FormateaCabrilloIota(LineaCabrillo& linea, const FilaCabrillo& f, const QString& propio,
                          const DatosCabrillo& d) {
    const QString sinReferencia = QStringLiteral("------");
    ColocaCabrillo(linea, d.MiIndicativo, propio);
    if (d.RstEnv) ColocaCabrillo(linea, d.MiRst, f.RsEnviado);
    if (d.NumeralEnv) ColocaCabrillo(linea, d.MiNumero, Serie(f.NumeralEnviado, 4));
    if (d.LetrasEnv)
        ColocaCabrillo(linea, d.MisLetras, f.LiteralEnviado.isEmpty() ? sinReferencia : f.LiteralEnviado);
    ColocaCabrillo(linea, d.SuIndicativo, Trabajado(f));
    if (d.RstRec) ColocaCabrillo(linea, d.SuRst, f.RsRecibido);
    if (d.NumeralRec) ColocaCabrillo(linea, d.SuNumero, Serie(f.NumeralRecibido, 4));
    if (d.LetrasRec)
        ColocaCabrillo(linea, d.SusLetras, f.LiteralRecibido.isEmpty() ? sinReferencia : f.LiteralRecibido);
}

}  // namespace bv::concursos
