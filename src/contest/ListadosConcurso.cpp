#include "contest/ListadosConcurso.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "countries/Paises.h"
#include "platform/db/Database.h"

namespace bv::concursos {

namespace {

constexpr int kColumnasCopiadas = 44;  // LibroRidedir's 0 to 43, by position
constexpr int kNumeralRecibido = 20;
constexpr int kNumeralEnviado = 23;

const QString kSiTexto = QStringLiteral("SI");

QVariant Cortado(const QVariant& v, const db::FieldDef& destino) {
    if (v.isNull() || destino.type != db::FieldType::Text) return v;
    const QString t = v.toString();
    return destino.size > 0 && t.size() > destino.size ? QVariant(t.left(destino.size)) : QVariant(t);
}

bool Vacio(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}

// A serial as the listings show it: none for 0 or none at all, otherwise its
// absolute value with at least four digits.
QVariant Numeral(const QVariant& v) {
    if (Vacio(v)) return QString();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok) return v.toString();
    if (n == 0) return QString();
    return QStringLiteral("%1").arg(std::llabs(n), 4, 10, QLatin1Char('0'));
}

bool EmpiezaSprintDce(const QString& concurso) {
    return concurso.startsWith(QLatin1String("SPRINT DCE 1.0"));
}

QString LiteralListado(const QString& concurso, const QString& literal) {
    if (literal.isEmpty()) return literal;
    if (concurso == QLatin1String("RSGB-IOTA")) return literal == QLatin1String("-") ? QString() : literal;
    if (concurso == QLatin1String("CONCURSO DIE") || EmpiezaSprintDce(concurso)) return literal;
    QString sin = literal;
    sin.remove(QLatin1Char('-'));
    return sin;
}

bool EsDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The band caption read as MHz, "3.5" counting as 2; nullopt for a caption
// that is no number.
std::optional<double> MegaherciosBanda(const QString& banda) {
    if (banda == QLatin1String("3.5")) return 2.0;
    bool ok = false;
    const double mhz = banda.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return mhz;
}

// Rows appended in batches, several rows to a statement; each batch size's
// statement is prepared once and kept by the engine's statement cache.
class Insercion {
public:
    static constexpr int kFilasPorLote = 64;  // a page of the selection

    Insercion(db::Database& base, const QString& tabla)
        : base_(base), tabla_(tabla), campos_(base.tableDef(tabla).fields) {
        QStringList nombres, marcas;
        for (const db::FieldDef& f : campos_) {
            nombres << QLatin1Char('"') + f.name + QLatin1Char('"');
            marcas << QStringLiteral("?");
        }
        cabecera_ = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabla, nombres.join(u','));
        fila_ = QLatin1Char('(') + marcas.join(u',') + QLatin1Char(')');
        lote_.reserve(kFilasPorLote * campos_.size());
    }
    const QVector<db::FieldDef>& fields() const { return campos_; }
    int fieldCount() const { return int(campos_.size()); }
    int fieldIndex(const QString& nombre) const {
        for (int i = 0; i < campos_.size(); ++i)
            if (campos_[i].name.compare(nombre, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    void addNew() {
        desde_ = lote_.size();
        lote_.resize(desde_ + campos_.size());
    }
    void setValue(int i, const QVariant& v) {
        if (i >= 0 && i < campos_.size()) lote_[desde_ + i] = v;
    }
    void update() {
        if (++filas_ == kFilasPorLote) flush();
    }
    // Writes the rows still waiting; before anything else reads the table.
    void flush() {
        if (filas_ == 0) return;
        QString& sql = sentencias_[filas_];
        if (sql.isEmpty()) {
            QStringList filas(filas_, fila_);
            sql = cabecera_ + filas.join(u',');
        }
        base_.execute(sql, lote_);
        lote_.clear();
        filas_ = 0;
    }

private:
    db::Database& base_;
    QString tabla_;
    QVector<db::FieldDef> campos_;
    QString cabecera_, fila_;
    QString sentencias_[kFilasPorLote + 1];
    QVariantList lote_;
    qsizetype desde_ = 0;
    int filas_ = 0;
};

// The selected QSOs, read a page at a time: rows are written a batch of the
// same size at a time, after the page's rows have been read, so that a write
// (which makes the selection read its rows again) never falls inside a page.
// Only the fields the fill uses are kept.
class FilasLeidas {
public:
    static constexpr int kFilasPorPagina = 64;

    FilasLeidas(std::unique_ptr<db::Recordset> rs, int copiadas, const QStringList& nombres)
        : rs_(std::move(rs)), copiadas_(copiadas) {
        for (int i = 0; i < copiadas; ++i) origen_.append(i);
        for (const QString& n : nombres) {
            const int c = rs_->fieldIndex(n);
            if (c < 0) {
                posicion_.append(-1);
            } else {
                const qsizetype ya = origen_.indexOf(c);
                posicion_.append(int(ya >= 0 ? ya : origen_.size()));
                if (ya < 0) origen_.append(c);
            }
        }
        ancho_ = int(origen_.size());
        total_ = rs_->eof() ? 0 : rs_->recordCount();
        valores_.resize(qsizetype(kFilasPorPagina) * ancho_);
        leePagina();
    }
    int copiadas() const { return copiadas_; }
    bool has(int k) const { return posicion_[k] >= 0; }
    bool bof() const { return total_ == 0; }
    bool eof() const { return actual_ >= total_; }
    void moveNext() {
        ++actual_;
        if (++enPagina_ == enBuffer_) leePagina();
    }
    qint64 recordCount() const { return total_; }
    // Field i of the first `copiadas`, by position.
    const QVariant& value(int i) const { return valores_[qsizetype(enPagina_) * ancho_ + i]; }
    // The k-th of the named fields; Null when the table has none.
    QVariant named(int k) const { return posicion_[k] < 0 ? QVariant() : value(posicion_[k]); }
    QString text(int k) const {
        const QVariant v = named(k);
        return v.isNull() ? QString() : v.toString();
    }

private:
    void leePagina() {
        enPagina_ = 0;
        enBuffer_ = 0;
        for (; enBuffer_ < kFilasPorPagina && !rs_->eof(); ++enBuffer_) {
            QVariant* fila = valores_.data() + qsizetype(enBuffer_) * ancho_;
            for (int k = 0; k < ancho_; ++k) fila[k] = rs_->value(origen_[k]);
            rs_->moveNext();
        }
    }

    std::unique_ptr<db::Recordset> rs_;
    QVector<int> origen_;
    QVector<int> posicion_;
    QVector<QVariant> valores_;
    int copiadas_ = 0;
    int ancho_ = 0;
    int enPagina_ = 0, enBuffer_ = 0;
    qint64 total_ = 0;
    qint64 actual_ = 0;
};

qint32 Entero(const QVariant& v) {
    if (Vacio(v)) return 0;
    return qint32(std::lround(v.toDouble()));
}

QString PropioConSufijo(const SalidaConcurso& s, const QString& sufijo) {
    QString propio = s.IndicativoEstacionBase;
    if (sufijo.isEmpty()) return propio;
    paises::ConstruyeIndicativoPropio(propio, sufijo, s.Paises ? *s.Paises : paises::Paises());
    return propio;
}

}  // namespace

std::function<void(SalidaConcurso&)>& CompletaSalidaConcurso() {
    static std::function<void(SalidaConcurso&)> completa;
    return completa;
}

bool EsLineaAltaBanda(const QString& banda) {
    const auto mhz = MegaherciosBanda(banda);
    return mhz && *mhz > 28.0;
}

QString SufijoLineaQso(const SalidaConcurso& s) {
    if (s.Ajuste(51) != kSiTexto) return {};
    const QString p = s.Ajuste(52);
    if (p.isEmpty()) return QStringLiteral("/P");
    if (p.endsWith(QLatin1String("/P"))) return p;
    if (p.endsWith(QLatin1Char('P'))) return QLatin1Char('/') + p;
    const bool terminaEnDigito = EsDigito(p.back());
    if (terminaEnDigito && p.size() >= 2 && p[p.size() - 2] == u'/') return p;
    if (terminaEnDigito) return QLatin1Char('/') + p;
    if (p.startsWith(QLatin1Char('/'))) return p;
    return QLatin1Char('/') + p;
}

QString SufijoLineaRelleno(const SalidaConcurso& s) {
    if (s.Ajuste(51) != kSiTexto) return {};
    const QString p = s.Ajuste(52);
    if (p.isEmpty()) return QStringLiteral("/P");
    if (p.endsWith(QLatin1Char('/'))) return p;
    return QLatin1Char('/') + p;
}

void VaciaListadosResumen(db::Database& libro) {
    libro.execute(QStringLiteral("DELETE FROM Listados"));
    libro.execute(QStringLiteral("DELETE FROM Resumen"));
}

QStringList FicherosDe(const SalidaConcurso& s) {
    QStringList nombres;
    for (const QString& f : s.FicherosGenerados) {
        if (f.isEmpty()) break;
        nombres << f;
    }
    return nombres;
}

bool RellenaListadosResumen(SalidaConcurso& s, const QString& banda, bool porBanda, bool conResumen) {
    db::Database& libro = *s.Libro;
    const QString concurso = s.Ajuste(1);
    const QString edicion = s.Ajuste(2);

    QString orden;
    switch (s.Orden) {
        case OrdenListado::Qso:
            orden = QStringLiteral("NumeroQso");
            break;
        case OrdenListado::NumeralRecibido:
            orden = QStringLiteral("NumeralRecibido, NumeroQso");
            break;
        case OrdenListado::LiteralRecibido:
            orden = QStringLiteral("LiteralRecibido, NumeroQso");
            break;
    }

    if (s.TituloProceso) s.TituloProceso(QStringLiteral("PROCESANDO LOG DE BANDA ") + banda);
    if (s.Progreso) s.Progreso(0);
    if (s.ProcesaEventos) s.ProcesaEventos();

    QString sql = QStringLiteral("SELECT * FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?");
    QVariantList valores{concurso, edicion};
    if (porBanda) {
        sql += QStringLiteral(" AND Banda = ?");
        valores << banda;
    }
    sql += QStringLiteral(" ORDER BY ") + orden;
    enum Leido { lFrecuencia, lPropio, lLiteral, lBanda, lMulti, lPuntosRec, lKm, lDuplicado, lPuntosEnv, lModo };
    const QStringList nombresLeidos{QStringLiteral("Frecuencia"),      QStringLiteral("IndicativoPropio"),
                                    QStringLiteral("LiteralRecibido"), QStringLiteral("Banda"),
                                    QStringLiteral("Multiplicador"),   QStringLiteral("PuntosRecibidos"),
                                    QStringLiteral("KmDistancia"),     QStringLiteral("Duplicado"),
                                    QStringLiteral("PuntosEnviados"),  QStringLiteral("Modo")};
    const int columnasListados = int(libro.tableDef(QStringLiteral("Listados")).fields.size());
    std::optional<FilasLeidas> leidas;
    {
        auto seleccion = libro.openRecordset(sql, db::RecordsetType::Dynaset, valores);
        const int copiadas = std::min({kColumnasCopiadas, seleccion->fieldCount(), columnasListados});
        leidas.emplace(std::move(seleccion), copiadas, nombresLeidos);
    }
    FilasLeidas* qsos = &*leidas;
    if (qsos->bof()) return false;
    const qint64 n = qsos->recordCount();
    const int resto = int(n % kLineasPaginaConcurso);
    const int paginas = int(n / kLineasPaginaConcurso) + (resto ? 1 : 0);

    const bool porKm = s.PuntuacionKm == QLatin1String("KM");
    const bool sprintDce = EmpiezaSprintDce(concurso);
    const QString sufijo = SufijoLineaQso(s);
    const QString propioQso = PropioConSufijo(s, sufijo);

    db::Transaction t(libro);
    Insercion filas(libro, QStringLiteral("Listados"));
    Insercion* listados = &filas;
    const QVector<db::FieldDef>& destino = listados->fields();
    auto columna = [&](const char* nombre) { return listados->fieldIndex(QString::fromLatin1(nombre)); };
    const int cLiteral = columna("LiteralRecibido");
    const int cPuntosRec = columna("PuntosRecibidos");
    const int cPuntosEnv = columna("PuntosEnviados");
    const int cKm = columna("KmDistancia");
    const int cPropio = columna("IndicativoPropio");
    const int cFrecuencia = columna("Frecuencia");
    const int cPagina = columna("Pagina");
    const int cLinea = columna("Linea");
    const int cSubTotal = columna("SubTotal");
    const int cMulti = columna("Multi");
    const int cEdicion = columna("EdicionConcurso");
    const int cFecha = columna("FechaConcurso");
    const int cModo = columna("ModoConcurso");
    const int cSeccion = columna("Seccion");
    const int copiadas = leidas->copiadas();

    qint32 puntos = 0, multis = 0, duplicados = 0, maxima = 0;
    QString modoResumen, bandaUltima;
    qint64 hechas = 0;
    const int primera = s.TotalPaginas + 1;
    auto actualizaMaxima = [&](const QVariant& km) {
        if (!Vacio(km) && km.toDouble() > maxima) maxima = Entero(km);
    };

    for (int pagina = primera; !qsos->eof(); ++pagina) {
        for (int linea = 1; linea <= kLineasPaginaConcurso && !qsos->eof(); ++linea) {
            listados->addNew();
            for (int i = 0; i < copiadas; ++i) {
                if (i == kNumeralRecibido || i == kNumeralEnviado)
                    listados->setValue(i, Cortado(Numeral(qsos->value(i)), destino[i]));
                else
                    listados->setValue(i, Cortado(qsos->value(i), destino[i]));
            }
            if (qsos->has(lFrecuencia) && cFrecuencia >= 0)
                listados->setValue(cFrecuencia, Cortado(qsos->named(lFrecuencia), destino[cFrecuencia]));

            const QString literal = qsos->text(lLiteral);
            if (!literal.isEmpty())
                listados->setValue(cLiteral, Cortado(LiteralListado(concurso, literal), destino[cLiteral]));

            const QString bandaQso = qsos->text(lBanda);
            const bool alta = EsLineaAltaBanda(bandaQso);
            bandaUltima = bandaQso;
            const QVariant multiplicador = qsos->named(lMulti);
            const QVariant puntosRec = qsos->named(lPuntosRec);
            const QVariant km = qsos->named(lKm);

            if (!qsos->text(lDuplicado).isEmpty()) {
                listados->setValue(cPuntosRec, 0);
                listados->setValue(cKm, 0);
                listados->setValue(cMulti, 0);
                ++duplicados;
            } else {
                const qint32 m = Entero(multiplicador);
                if (!Vacio(multiplicador) && m != 0) multis += m;
                if (porKm && alta && concurso == QLatin1String("PZK SUMMER V-U-SHF")) {
                    puntos += Entero(puntosRec);
                    multis = 0;
                    actualizaMaxima(km);
                } else if (porKm && alta && concurso == QLatin1String("COMARCAS CATALANAS")) {
                    actualizaMaxima(km);
                    puntos += Entero(puntosRec);
                } else if (porKm && alta) {
                    if (!Vacio(km)) {
                        actualizaMaxima(km);
                        puntos += Entero(km);
                    }
                } else {
                    puntos += Entero(puntosRec);
                }
                listados->setValue(cMulti, multiplicador);
            }
            if (sprintDce) {
                listados->setValue(cPuntosRec, puntosRec);
                listados->setValue(cPuntosEnv, qsos->named(lPuntosEnv));
            }
            const QString modo = qsos->text(lModo);
            if (!modo.isEmpty()) modoResumen = modo;
            listados->setValue(cPagina, pagina);
            listados->setValue(cLinea, linea);
            const QVariant propio =
                sufijo.isEmpty() && qsos->has(lPropio) ? qsos->named(lPropio) : QVariant(propioQso);
            listados->setValue(cPropio, Cortado(propio, destino[cPropio]));
            listados->setValue(cSubTotal, puntos);
            listados->setValue(cEdicion, Cortado(s.Ajuste(2), destino[cEdicion]));
            listados->setValue(cFecha, Cortado(s.Ajuste(5), destino[cFecha]));
            listados->setValue(cModo, Cortado(s.Ajuste(3), destino[cModo]));
            listados->update();

            ++hechas;
            if (s.Progreso) s.Progreso(int(std::lround(double(hechas) * 100.0 / double(n))));
            qsos->moveNext();
        }
    }
    const int ultima = s.TotalPaginas + paginas;

    const bool altaUltima = EsLineaAltaBanda(bandaUltima);
    s.CategoriaListado = altaUltima && porKm ? QStringLiteral("MAF")
                         : altaUltima        ? QStringLiteral("MAF1")
                                             : QStringLiteral("HF");

    if (resto) {
        const QVariant propioRelleno = Cortado(PropioConSufijo(s, SufijoLineaRelleno(s)), destino[cPropio]);
        for (int linea = resto + 1; linea <= kLineasPaginaConcurso; ++linea) {
            listados->addNew();
            listados->setValue(cPagina, ultima);
            listados->setValue(cLinea, linea);
            listados->setValue(cPropio, propioRelleno);
            listados->setValue(cSubTotal, puntos);
            listados->setValue(cEdicion, Cortado(s.Ajuste(2), destino[cEdicion]));
            listados->setValue(cFecha, Cortado(s.Ajuste(5), destino[cFecha]));
            listados->setValue(cModo, Cortado(s.Ajuste(3), destino[cModo]));
            listados->setValue(cSeccion, Cortado(s.Ajuste(49), destino[cSeccion]));
            listados->update();
        }
    }

    listados->flush();

    if (conResumen) {
        auto resumen = libro.openRecordset(QStringLiteral("Resumen"), db::RecordsetType::Table);
        const QVector<db::FieldDef>& campos = resumen->fields();
        auto pon = [&](const char* nombre, const QVariant& v) {
            const int c = resumen->fieldIndex(QString::fromLatin1(nombre));
            if (c >= 0) resumen->setValue(c, Cortado(v, campos[c]));
        };
        auto marca = [&](int slot) { return s.Ajuste(slot) == kSiTexto ? QStringLiteral("X") : QString(); };
        resumen->addNew();
        pon("Concurso", concurso);
        pon("Banda", banda);
        pon("NumeroQsos", qint32(n - duplicados));
        pon("FechaDesde", s.Ajuste(5));
        pon("HoraDesde", s.Ajuste(6));
        pon("FechaHasta", s.Ajuste(7));
        pon("HoraHasta", s.Ajuste(8));
        pon("Puntos", puntos);
        pon("Multi", multis);
        pon("Duplicados", duplicados);
        pon("QthLocator", s.Ajuste(48));
        pon("Qth", QString());
        pon("MaximaDistancia", maxima);
        pon("EdicionConcurso", edicion);
        pon("ModoConcurso", s.Ajuste(3));
        pon("Seccion", s.Ajuste(49));
        pon("MsgHojaResumen", s.Ajuste(60));
        const bool cw = modoResumen == QLatin1String("CW");
        const bool rtty = modoResumen == QLatin1String("RTTY");
        pon("ModoCw", cw ? QStringLiteral("X") : QString());
        pon("ModoRtty", rtty ? QStringLiteral("X") : QString());
        pon("ModoFonia", !cw && !rtty ? QStringLiteral("X") : QString());
        QString tipo;
        if (s.Ajuste(50) == kSiTexto) tipo = QStringLiteral("Fija");
        if (s.Ajuste(51) == kSiTexto) tipo = QStringLiteral("Portable");
        if (s.Ajuste(53) == kSiTexto) tipo = QStringLiteral("Movil");
        pon("TipoEstacion", tipo);
        pon("Base", QStringLiteral(" "));
        pon("MonoOperador", marca(54));
        pon("UnaBanda", marca(55));
        pon("TodaBanda", marca(56));
        pon("MultiOperador", marca(57));
        pon("Untransmisor", marca(58));
        pon("Multitransmisor", marca(59));
        resumen->update();
        resumen->close();
    }
    t.commit();
    s.TotalPaginas += paginas;
    return true;
}

}  // namespace bv::concursos
