#include "importers/InsercionImportados.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <cmath>
#include <limits>

#include "countries/Indicativo.h"
#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "importers/ConversionesAdif.h"
#include "importers/RutinasImportacion.h"
#include "importers/TablaImportaciones.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "platform/db/RowCopy.h"

namespace bv::importadores {

namespace {

const QString kLibro = QStringLiteral("LibroRidedir");
const QString kImportaciones = QString::fromLatin1(kTablaImportaciones);

QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QVariant Valor(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// A text cut to a field's declared size.
QString Cabe(QString texto, int tamano) {
    if (tamano > 0 && texto.size() > tamano) {
        texto.truncate(tamano);
        if (texto.back().isHighSurrogate()) texto.chop(1);
    }
    return texto;
}

QDate Fecha(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return v.toDateTime().date();
}

// How a date is stored, for the queries: the day part of "yyyy-MM-ddThh:mm:ss".
QString FechaGuardada(const QDate& f) {
    return f.isValid() ? f.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The year of a date as "dd-mm-yyyy" ends with it; "" without a date.
QString Anio(const QVariant& fecha) {
    const QDate f = Fecha(fecha);
    return f.isValid() ? f.toString(QStringLiteral("dd-MM-yyyy")).right(4) : QString();
}

// Minutes of "hh:mm"; -1 when the text is none.
int Minutos(const QString& hora) {
    const qsizetype dos = hora.indexOf(QLatin1Char(':'));
    if (dos < 1) return -1;
    bool h = false, m = false;
    const int horas = hora.left(dos).toInt(&h);
    const int minutos = hora.mid(dos + 1).toInt(&m);
    return h && m ? horas * 60 + minutos : -1;
}

// The logbook fields that the run sets by name.
enum Nombrado : int {
    Concurso,
    Edicion,
    Modo,
    IndicativoPropio,
    QsoVia,
    Indicativo,
    Barra,
    Banda,
    Base,
    Poblacion,
    Provincia,
    Operador,
    CodigoMunicipio,
    QraLocatorRecibido,
    Dxcc,
    Continente,
    Waz,
    Itu,
    FechaQso,
    HoraQso,
    kNombrados
};
constexpr const char* kNombres[kNombrados] = {
    "Concurso", "Edicion", "Modo",      "IndicativoPropio", "QsoVia",          "Indicativo", "Barra",
    "Banda",    "Base",    "Poblacion", "Provincia",        "Operador",        "CodigoMunicipio",
    "QraLocatorRecibido", "Dxcc", "Continente", "Waz",      "Itu",             "FechaQso",   "HoraQso"};

// The copy of a staged row into a new QSO, by position: the fields whose
// stored value fits go across inside the engine; the others, and the ones
// the run sets, are read, completed and set, each checked on its own.
class CopiaFilas {
public:
    CopiaFilas(db::Database& libro, Importador programa) {
        const db::TableDef destino = libro.tableDef(kLibro);
        const db::TableDef origen = libro.tableDef(kImportaciones);
        QHash<int, int> nombrado;  // ordinal in the logbook -> Nombrado
        for (int n = 0; n < kNombrados; ++n) {
            posicion_[n] = destino.fieldIndex(QString::fromLatin1(kNombres[n]));
            if (posicion_[n] >= 0) nombrado.insert(posicion_[n], n);
        }
        db::RowCopy::Plan plan;
        plan.from = kImportaciones;
        // The ADIF importer works through the log by date; no row of a date
        // is promised before another.
        plan.criteria = programa == Importador::Urdimex ? QStringLiteral("ORDER BY FechaQso, rowid")
                                                        : QStringLiteral("ORDER BY rowid");
        plan.into = kLibro;
        const int n = int(std::min(destino.fields.size(), origen.fields.size()));
        for (int i = 0; i < n; ++i) {
            const db::FieldDef& a = origen.fields[i];
            const db::FieldDef& b = destino.fields[i];
            const bool cabe = a.type == b.type && (a.type != db::FieldType::Text || (a.size > 0 && a.size <= b.size));
            if (cabe && !nombrado.contains(i)) {
                plan.copied.append({i, i});
                continue;
            }
            indice_.insert(i, int(plan.set.size()));
            plan.read.append(i);
            plan.set.append(i);
        }
        for (int i = n; i < destino.fields.size(); ++i)
            if (nombrado.contains(i)) {
                // A field that the staging table lacks starts empty.
                indice_.insert(i, -1 - int(plan.set.size()));
                plan.set.append(i);
            }
        valores_.resize(plan.set.size());
        copia_ = std::make_unique<db::RowCopy>(libro, plan);
        leidos_ = int(plan.read.size());
    }

    bool Siguiente() {
        if (!copia_->next()) return false;
        for (int k = 0; k < valores_.size(); ++k) valores_[k] = k < leidos_ ? copia_->value(k) : QVariant();
        return true;
    }

    bool Tiene(Nombrado n) const { return posicion_[n] >= 0; }
    QVariant Valor(Nombrado n) const {
        const int k = Ranura(n);
        return k < 0 ? QVariant() : valores_[k];
    }
    QString Texto(Nombrado n) const { return importadores::Texto(Valor(n)); }
    void Pon(Nombrado n, const QVariant& v) {
        const int k = Ranura(n);
        if (k >= 0) valores_[k] = v;
    }
    void PonTexto(Nombrado n, const QString& t) { Pon(n, importadores::Valor(t)); }

    // Every set field checked on its own: a value that its field refuses
    // leaves it as a new row has it.
    void Fija() {
        for (int k = 0; k < valores_.size(); ++k) {
            try {
                copia_->set(k, valores_[k]);
            } catch (const db::DbError&) {
                valores_[k] = QVariant();
                copia_->set(k, QVariant());
            }
        }
    }
    void Inserta() { copia_->insert(); }

private:
    int Ranura(Nombrado n) const {
        if (posicion_[n] < 0) return -1;
        const int k = indice_.value(posicion_[n], std::numeric_limits<int>::min());
        if (k == std::numeric_limits<int>::min()) return -1;
        return k >= 0 ? k : -1 - k;
    }

    int posicion_[kNombrados];
    QHash<int, int> indice_;  // logbook ordinal -> slot (negative: not read)
    QVector<QVariant> valores_;
    int leidos_ = 0;
    std::unique_ptr<db::RowCopy> copia_;
};

// The station card of a QSO, sought and written through the unique index.
struct Ficha {
    bool hallada = false;
    qint64 fila = 0;
    QString provincia, operador, poblacion, codigo, locator;
};

class Fichas {
public:
    explicit Fichas(const std::shared_ptr<db::Database>& estaciones)
        : busca_(estaciones, QStringLiteral("SELECT rowid, Provincia, Operador, Poblacion, CodigoMunicipio, "
                                            "QraLocator FROM Estaciones WHERE Indicativo = ?1")),
          cambia_(estaciones, QStringLiteral("UPDATE Estaciones SET Provincia = ?1, Operador = ?2, Poblacion = ?3, "
                                             "CodigoMunicipio = ?4, QraLocator = ?5, Pais = COALESCE(?6, Pais) "
                                             "WHERE rowid = ?7")),
          nueva_(estaciones, QStringLiteral("INSERT INTO Estaciones (Indicativo, Provincia, Operador, Poblacion, "
                                            "CodigoMunicipio, QraLocator, Pais) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")) {
        const db::TableDef def = estaciones->tableDef(QStringLiteral("Estaciones"));
        for (const char* c : {"Indicativo", "Provincia", "Operador", "Poblacion", "CodigoMunicipio", "QraLocator",
                              "Pais"}) {
            const db::FieldDef* f = def.field(QString::fromLatin1(c));
            tamanos_.append(f && f->type == db::FieldType::Text ? f->size : 0);
        }
    }

    Ficha Busca(const QString& indicativo) {
        Ficha f;
        busca_.run({indicativo});
        if (!busca_.next()) return f;
        f.hallada = true;
        f.fila = busca_.integer(0);
        f.provincia = busca_.text(1);
        f.operador = busca_.text(2);
        f.poblacion = busca_.text(3);
        f.codigo = busca_.text(4);
        f.locator = busca_.text(5);
        while (busca_.next()) {
        }
        return f;
    }

    void Guarda(const QString& indicativo, const Ficha& f, const QString& pais, bool conPais) {
        db::PreparedQuery& q = f.hallada ? cambia_ : nueva_;
        const int d = f.hallada ? 0 : 1;  // the update has no callsign
        if (!f.hallada) Enlaza(q, 1, indicativo, tamanos_[0]);
        Enlaza(q, 1 + d, f.provincia, tamanos_[1]);
        Enlaza(q, 2 + d, f.operador, tamanos_[2]);
        Enlaza(q, 3 + d, f.poblacion, tamanos_[3]);
        Enlaza(q, 4 + d, f.codigo, tamanos_[4]);
        Enlaza(q, 5 + d, f.locator, tamanos_[5]);
        if (conPais)
            Enlaza(q, 6 + d, pais, tamanos_[6]);
        else
            q.bindNull(6 + d);
        if (f.hallada) q.bindInteger(7, f.fila);
        q.execute();
    }

private:
    static void Enlaza(db::PreparedQuery& q, int i, const QString& texto, int tamano) {
        const QString t = Cabe(texto, tamano);
        if (t.isEmpty())
            q.bindNull(i);
        else
            q.bindText(i, t);
    }

    db::PreparedQuery busca_, cambia_, nueva_;
    QVector<int> tamanos_;
};

// Whether the logbook holds the QSO: date, time, band, callsign, mode and
// portable part, letter case aside, a missing value equal to an empty one.
class Duplicados {
public:
    explicit Duplicados(const std::shared_ptr<db::Database>& libro)
        : conIndicativo_(libro, Consulta(QStringLiteral("Indicativo = ?1"))),
          sinIndicativo_(libro, Consulta(QStringLiteral("(Indicativo IS NULL OR Indicativo = '')"))) {}

    bool Existe(const QString& indicativo, const QDate& fecha, const QString& hora, const QString& banda,
                const QString& modo, const QString& barra) {
        db::PreparedQuery& q = indicativo.isEmpty() ? sinIndicativo_ : conIndicativo_;
        q.run({indicativo, FechaGuardada(fecha), hora, banda, modo, barra});
        const bool hay = q.next();
        if (hay)
            while (q.next()) {
            }
        return hay;
    }

private:
    static QString Consulta(const QString& indicativo) {
        // The callsign's index finds the rows; the rest filters them. ?1 is
        // bound either way, so both queries take the same six values.
        return QStringLiteral("SELECT 1 FROM LibroRidedir WHERE %1 AND ?1 = ?1 "
                              "AND IFNULL(substr(FechaQso, 1, 10), '') = ?2 "
                              "AND IFNULL(HoraQso, '') = ?3 COLLATE NOCASE "
                              "AND IFNULL(Banda, '') = ?4 COLLATE NOCASE "
                              "AND IFNULL(Modo, '') = ?5 COLLATE NOCASE "
                              "AND IFNULL(Barra, '') = ?6 COLLATE NOCASE LIMIT 1")
            .arg(indicativo);
    }

    db::PreparedQuery conIndicativo_, sinIndicativo_;
};

// A card value or the QSO's, as each program lets them meet: `ganaFicha`
// (Tolvex) lets a card value replace the QSO's, else (Urdimex) a QSO value
// replaces the card's; the empty side is filled from the other.
void Cruza(QString& qso, QString& ficha, bool ganaFicha) {
    if (ganaFicha ? !ficha.isEmpty() : qso.isEmpty())
        qso = ficha;
    else
        ficha = qso;
}

class Avance {
public:
    Avance(const AvanceImportacion& avance, qint64 total) : avance_(avance), total_(total) {}
    void Fila(qint64 cuenta) const {
        if (avance_) avance_(double(cuenta) * 100.0 / double(total_));
    }
    void Fin() const {
        if (avance_) avance_(100.0);
    }

private:
    const AvanceImportacion& avance_;
    qint64 total_;
};

}  // namespace

qint64 InsertaFilasImportadas(Importador programa, const BasesInsercion& b, const DatosConcurso& datos,
                              const AvanceImportacion& avance) {
    const bool adif = programa == Importador::Urdimex;
    const qint64 total = b.libro->scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toLongLong();
    if (total <= 0) return 0;
    const Avance progreso(avance, total);
    progreso.Fila(0);

    geo::MunicipiosPorCodigo municipios;
    std::unique_ptr<PaisesImportados> paises;
    if (b.dxcc && b.prefijos) paises = std::make_unique<PaisesImportados>(*b.dxcc, *b.prefijos);
    db::Transaction escritura(b.libro, {b.estaciones});
    CopiaFilas fila(*b.libro, programa);
    Fichas fichas(b.estaciones);
    std::unique_ptr<Duplicados> duplicados;
    if (adif) duplicados = std::make_unique<Duplicados>(b.libro);

    const bool concursoTxt = datos.tipo == TipoImportacionTexto::ImportaConcursoTxt ||
                             datos.tipo == TipoImportacionTexto::ImportaCabrillo;
    qint64 cuenta = 0, escritos = 0;
    while (fila.Siguiente()) {
        ++cuenta;
        // Contest data.
        if (!adif && concursoTxt) {
            fila.PonTexto(Concurso, datos.concurso);
            fila.PonTexto(Edicion, datos.edicion);
            if (fila.Texto(Modo).isEmpty()) fila.PonTexto(Modo, datos.modo);
        } else if (!fila.Texto(Concurso).isEmpty()) {
            fila.PonTexto(Edicion, Anio(fila.Valor(FechaQso)));
            if (!adif && fila.Texto(Modo).isEmpty()) fila.PonTexto(Modo, datos.modo);
        }

        QString indicativo = fila.Texto(Indicativo), barra;
        if (adif) {
            if (!indicativo.isEmpty()) SeparaBarraImportada(indicativo, barra);
            fila.PonTexto(Indicativo, indicativo);
            fila.PonTexto(Barra, barra);
        } else {
            barra = fila.Texto(Barra);
        }
        fila.PonTexto(IndicativoPropio, b.indicativoBase);
        if (adif) {
            QString banda = fila.Texto(Banda);
            if (!banda.isEmpty()) ConvierteBandaAdif(banda);
            fila.PonTexto(Banda, banda);
            fila.PonTexto(Base, QStringLiteral("FIJA"));
        }
        if (fila.Texto(QsoVia).isEmpty()) fila.PonTexto(QsoVia, QStringLiteral("N"));
        if (!adif && indicativo.isEmpty()) continue;

        if (adif) {
            const QString codigo = fila.Texto(CodigoMunicipio);
            QString nombre, prov;
            if (!codigo.isEmpty() && municipios.Busca(codigo, nombre, prov)) {
                bool esNumero = false;
                const int n = prov.trimmed().toInt(&esNumero);
                fila.PonTexto(Poblacion, nombre);
                // A province number outside the table keeps the staged one.
                if (esNumero && n >= 0 && n <= geo::kNumeroProvincias)
                    fila.PonTexto(Provincia, geo::PrimerNombreProvincia(n));
            }
        }

        // Station card.
        const bool conFicha = adif ? barra.isEmpty() && !indicativo.isEmpty() : true;
        Ficha ficha;
        if (conFicha) {
            ficha = fichas.Busca(indicativo);
            QString provincia = fila.Texto(Provincia), operador = fila.Texto(Operador),
                    poblacion = fila.Texto(Poblacion), codigo = fila.Texto(CodigoMunicipio),
                    locator = fila.Texto(QraLocatorRecibido);
            if (ficha.hallada) {
                Cruza(provincia, ficha.provincia, !adif);
                Cruza(operador, ficha.operador, !adif);
                Cruza(poblacion, ficha.poblacion, !adif);
                Cruza(codigo, ficha.codigo, !adif);
                if (adif)
                    Cruza(locator, ficha.locator, false);
                else if (!locator.isEmpty())
                    ficha.locator = locator;
                fila.PonTexto(Provincia, provincia);
                fila.PonTexto(Operador, operador);
                fila.PonTexto(Poblacion, poblacion);
                fila.PonTexto(CodigoMunicipio, codigo);
                fila.PonTexto(QraLocatorRecibido, locator);
            } else {
                ficha.provincia = provincia;
                ficha.operador = operador;
                ficha.poblacion = poblacion;
                if (adif) {
                    ficha.codigo = codigo;
                    ficha.locator = locator;
                }
            }
        }

        // Country, by the full callsign.
        QString completo = indicativo;
        paises::ComponeIndicativoBarra(completo, barra);
        if (adif) fila.PonTexto(Barra, barra);
        QString pais;
        const PaisesImportados::Entidad* entidad = paises ? paises->Busca(completo, Fecha(fila.Valor(FechaQso))) : nullptr;
        const bool hallado = entidad != nullptr;
        if (hallado) {
            pais = entidad->Pais;
            fila.Pon(Dxcc, Valor(entidad->Dxcc));
            fila.Pon(Continente, Valor(entidad->Continente));
            fila.Pon(Itu, Valor(entidad->Itu));
            if (adif || fila.Texto(Waz).isEmpty()) fila.Pon(Waz, Valor(entidad->Waz));
        }
        progreso.Fila(cuenta);

        fila.Fija();
        if (adif && duplicados->Existe(fila.Texto(Indicativo), Fecha(fila.Valor(FechaQso)), fila.Texto(HoraQso),
                                       fila.Texto(Banda), fila.Texto(Modo), fila.Texto(Barra)))
            continue;
        if (conFicha) fichas.Guarda(indicativo, ficha, pais, hallado);
        fila.Inserta();
        ++escritos;
    }
    if (!adif) progreso.Fin();
    escritura.commit();
    return escritos;
}

qint64 AcreditaFilasImportadas(Importador programa, db::Database& libro, QChar letra,
                               const AvanceImportacion& avance) {
    const qint64 total = libro.scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toLongLong();
    if (total <= 0) return 0;
    const Avance progreso(avance, total);
    progreso.Fila(0);

    const std::shared_ptr<db::Database> base = libro.shared_from_this();
    const db::TableDef def = libro.tableDef(kLibro);
    const db::FieldDef* via = def.field(QStringLiteral("QSLViaRecibida"));
    const int tamanoVia = via && via->type == db::FieldType::Text ? via->size : 0;
    const QDate hoy = platform::Clock::nowUtc().date();
    const QString ruta(letra);

    db::Transaction escritura(libro);
    const bool conHora = libro.hasField(kImportaciones, QStringLiteral("HoraQso"));
    db::PreparedQuery filas(base, QStringLiteral("SELECT Indicativo, FechaQso, Banda, Modo, FechaReciboQsl, %1 "
                                                 "FROM Importaciones ORDER BY rowid")
                                      .arg(conHora ? QStringLiteral("HoraQso") : QStringLiteral("NULL")));
    db::PreparedQuery busca(base, QStringLiteral("SELECT rowid, HoraQso, QSLViaRecibida FROM LibroRidedir "
                                                 "WHERE Indicativo = ?1 AND substr(FechaQso, 1, 10) = ?2 "
                                                 "AND IFNULL(Banda, '') = ?3 COLLATE NOCASE "
                                                 "AND IFNULL(Modo, '') = ?4 COLLATE NOCASE"));
    db::PreparedQuery acredita(base, QStringLiteral("UPDATE LibroRidedir SET FechaReciboQsl = ?1, "
                                                    "QSLViaRecibida = ?2 WHERE rowid = ?3"));
    filas.run({});
    qint64 cuenta = 0, acreditados = 0;
    while (filas.next()) {
        ++cuenta;
        QString indicativo = filas.text(0), barra;
        SeparaBarraImportada(indicativo, barra);
        const QString fechaQso = filas.text(1).left(10);
        // A confirmation without callsign or date confirms nothing.
        if (!indicativo.isEmpty() && fechaQso.size() == 10) {
            const QString recibida = filas.text(4).left(10);
            const QDate fechaRecibo =
                recibida.isEmpty() ? hoy : QDate::fromString(recibida, QStringLiteral("yyyy-MM-dd"));
            const int hora = Minutos(filas.text(5));

            // Of the QSOs that match, the one nearest in time to the
            // confirmation; the first when it brings no time.
            busca.run({indicativo, fechaQso, filas.text(2), filas.text(3)});
            qint64 elegida = -1;
            QString viaElegida;
            int distancia = std::numeric_limits<int>::max();
            while (busca.next()) {
                const int m = Minutos(busca.text(1));
                const int d = hora < 0 ? 0 : m < 0 ? std::numeric_limits<int>::max() - 1 : std::abs(m - hora);
                if (elegida < 0 || d < distancia) {
                    elegida = busca.integer(0);
                    viaElegida = busca.text(2);
                    distancia = d;
                    if (d == 0) break;
                }
            }
            if (elegida >= 0) {
                if (!viaElegida.contains(ruta, Qt::CaseSensitive) &&
                    (tamanoVia <= 0 || viaElegida.size() + ruta.size() <= tamanoVia))
                    viaElegida += ruta;
                acredita.bindText(1, (fechaRecibo.isValid() ? fechaRecibo : hoy)
                                         .startOfDay()
                                         .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
                acredita.bindText(2, viaElegida);
                acredita.bindInteger(3, elegida);
                acredita.execute();
                ++acreditados;
            }
        }
        progreso.Fila(cuenta);
    }
    if (programa == Importador::Tolvex) progreso.Fin();
    escritura.commit();
    return acreditados;
}

}  // namespace bv::importadores
