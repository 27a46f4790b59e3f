/*
 * Turns an award's rule lists into rows of paired tables, one of valid and one of obligatory
 * values for each of nine kinds. The index into kClases also selects the window's lists in
 * ListasDe and the loaded rows in ReglasCargadas, so the three keep one order. A new award goes
 * through Anade, which inserts every line; a modified one goes through Reescribe, which compares
 * the loaded rows, the rows now in the table and the window's lines. CamposDiploma supplies the
 * columns for both insert and update of the award's own row. No transaction is opened or committed
 * here.
 */
#include "awards/diploma/GrabaDiploma.h"

#include <algorithm>

#include <QDate>
#include <QHash>
#include <QSet>

#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"

namespace bv::diplomas {

namespace {

// The nine kinds in the order the writers, rewriters and deleters take them.
struct Clase {
    const char* valida;
    const char* obligada;
    const char* columna;
    const char* companero;  // valid table only
    const char* rotuloAlta;
    const char* rotuloAltaObligada;  // only the countries show progress there
    const char* rotuloValida;        // of a rewrite
    const char* rotuloObligada;
    const char* todas;  // the word form of a first "*" line, if any
    // Set for the kind whose lines carry a key and more text; Valores cuts them with ValorPais.
    bool pais;
};

// Entry 3, for example, writes ListaCua to CuaValidas and ListaCuaObligadas to CuaObligadas,
// because case 3 of ListasDe names those lists. An entry moved here must be moved there too.
constexpr Clase kClases[9] = {
    {"PaisesValidos", "PaisesObligados", "Dxcc", nullptr, "Procesando Países Válidos", "Procesando Países Obligados",
     "Procesando Países Válidos", "Procesando Países Obligatorios", nullptr, true},
    {"ProvValidas", "ProvObligadas", "Provincia", "Alias", "Procesando Provincias Válidas", nullptr,
     "Procesando Provincias Válidas", "Procesando Provincias Obligatorias", nullptr, false},
    {"RefValidas", "RefObligadas", "Referencia", "Entidad", "Procesando Referencias Válidas", nullptr,
     "Procesando Referencias Válidas", "Procesando Referencias Obligatorias", nullptr, false},
    {"CuaValidas", "CuaObligadas", "Cuadricula", nullptr, "Procesando Cuadrículas Válidas", nullptr,
     "Procesando Cuadrículas Válidas", "Procesando Cuadrículas Obligatorias", "*Todas", false},
    {"DistValidos", "DistObligados", "Distrito", nullptr, "Procesando Distritos Válidos", nullptr,
     "Procesando Distritos Válidos", "Procesando Distritos Obligatorios", nullptr, false},
    {"EstValidas", "EstObligadas", "Estacion", nullptr, "Procesando Estaciones Válidas", nullptr,
     "Procesando Estaciones Válidas", "Procesando Estaciones Obligatorias", "*Todas", false},
    {"BandasValidas", "BandasObligadas", "Banda", nullptr, "Procesando Bandas Válidas", nullptr,
     "Procesando Bandas Válidas", "Procesando Bandas Obligatorias", nullptr, false},
    {"ModosValidos", "ModosObligados", "Modo", nullptr, "Procesando Modos Válidos", nullptr,
     "Procesando Modos Válidos", "Procesando Modos Obligatorios", nullptr, false},
    {"MunValidos", "MunObligados", "Municipio", nullptr, "Procesando Municipios Válidos", nullptr,
     "Procesando Municipios Válidos", "Procesando Municipios Obligatorios", "*Todos", false},
};

struct Listas {
    const QStringList* valida;
    const QStringList* companero;
    const QStringList* obligada;
};

Listas ListasDe(const ReglasDiploma& r, int clase) {
    switch (clase) {
        case 0: return {&r.ListaPaises, nullptr, &r.ListaPaisesObligados};
        case 1: return {&r.ListaProv, &r.ListaAliasProv, &r.ListaProvObligadas};
        case 2: return {&r.ListaRef, &r.ListaEntidades, &r.ListaRefObligadas};
        case 3: return {&r.ListaCua, nullptr, &r.ListaCuaObligadas};
        case 4: return {&r.ListaDist, nullptr, &r.ListaDistObligados};
        case 5: return {&r.ListaEst, nullptr, &r.ListaEstObligadas};
        case 6: return {&r.ListaBandas, nullptr, &r.ListaBandasObligadas};
        case 7: return {&r.ListaModos, nullptr, &r.ListaModosObligados};
        default: return {&r.ListaMunicipios, nullptr, &r.ListaMunObligados};
    }
}

// The values the lines of one list stand for.
QStringList Valores(const Clase& c, const QStringList& lineas, bool valida) {
    // The number and order of the lines stay the same, since companions are found by index. In the
    // valid squares a first line "*Todas" becomes "*"; the same word on a later line or in the
    // obligatory list is stored as it stands.
    QStringList v = lineas;
    if (c.pais)
        for (QString& l : v) l = ValorPais(l);
    else if (valida && c.todas && !v.isEmpty() && v.first() == QLatin1String(c.todas))
        v.first() = QStringLiteral("*");
    return v;
}

// A companion list shorter than the values yields a null text for the missing places instead of a
// read past its end.
QString Companero(const QStringList* companeros, qsizetype i) {
    return companeros && i < companeros->size() ? companeros->at(i) : QString();
}

// The engine compared list values ignoring case, accented letters and Ñ included.
QString Plegado(const QString& s) {
    // Folding levels case only: "Ñ" and "ñ" become equal, while "É" and "E" remain different.
    return s.toCaseFolded();
}

void Avisa(const AvanceGrabacion& a, const char* rotulo) {
    if (a.rotulo) a.rotulo(QString::fromUtf8(rotulo));
    if (a.porcentaje) a.porcentaje(0);
}

void Porcentaje(const AvanceGrabacion& a, qint64 i, qint64 n) {
    if (a.porcentaje) a.porcentaje(PorcentajeFila(i, n));
}

// Table and column names cannot be bound as parameters, so they are put into the text from
// kClases; the values themselves are bound. Parameter 1 is the award number in both forms.
QString Insercion(const char* tabla, const char* columna, const char* companero) {
    return companero ? QStringLiteral("INSERT INTO %1 (NumeroDiploma, %2, %3) VALUES (?1, ?2, ?3)")
                           .arg(QLatin1String(tabla), QLatin1String(columna), QLatin1String(companero))
                     : QStringLiteral("INSERT INTO %1 (NumeroDiploma, %2) VALUES (?1, ?2)")
                           .arg(QLatin1String(tabla), QLatin1String(columna));
}

// Adds the rows of one list; progress after each row when `rotulo` is given.
void Anade(const std::shared_ptr<db::Database>& base, qint32 numero, const char* tabla, const char* columna,
           const char* companero, const QStringList& valores, const QStringList* companeros,
           const AvanceGrabacion& avance, const char* rotulo) {
    if (rotulo) Avisa(avance, rotulo);
    if (valores.isEmpty()) return;
    db::PreparedQuery q(base, Insercion(tabla, columna, companero));
    q.bindInteger(1, numero);
    const qsizetype n = valores.size();
    for (qsizetype i = 0; i < n; ++i) {
        q.bindText(2, valores[i]);
        if (companero) q.bindText(3, Companero(companeros, i));
        q.execute();
        if (rotulo) Porcentaje(avance, i, n);
    }
}

struct FilaActual {
    qint64 fila;
    QVariant valor;
    QVariant companero;
};

QVector<FilaActual> FilasDe(db::Database& base, const char* tabla, const char* columna, const char* companero,
                            qint32 numero) {
    QVector<FilaActual> filas;
    // NULL stands in for a missing companion column so that the result has three columns in either
    // case. The rows are copied out before the caller changes the table.
    auto rs = base.openRecordset(QStringLiteral("SELECT rowid AS Fila, %1, %2 FROM %3 WHERE NumeroDiploma = ?")
                                     .arg(QLatin1String(columna),
                                          companero ? QLatin1String(companero) : QLatin1String("NULL"),
                                          QLatin1String(tabla)),
                                 db::RecordsetType::Snapshot, {numero});
    for (; !rs->eof(); rs->moveNext())
        filas.append({rs->value(0).toLongLong(), rs->value(1), companero ? rs->value(2) : QVariant()});
    return filas;
}

// A loaded companion as the window showed it: blank for empty or Null.
QString CompaneroMostrado(const QVariant& v) {
    // Null and empty text both turn into one space, so a companion the operator did not touch
    // compares equal and is not written.
    const QString t = v.toString();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// Keep pass and add pass over one table.
void Reescribe(const std::shared_ptr<db::Database>& base, qint32 numero, const char* tabla, const char* columna,
               const char* companero, const QStringList& valores, const QStringList* companeros,
               const QVector<FilaCargada>& cargadas, const AvanceGrabacion& avance, const char* rotulo) {
    Avisa(avance, rotulo);
    // The first line of each value, exactly.
    QHash<QString, qsizetype> primera;
    // Runs backwards because insert replaces an earlier entry: for A, B, A it stores 2, then 1,
    // then 0, and A ends at 0, its first line.
    for (qsizetype i = valores.size() - 1; i >= 0; --i) primera.insert(valores[i], i);
    QHash<qint64, const FilaCargada*> alCargar;
    for (const FilaCargada& f : cargadas) alCargar.insert(f.fila, &f);

    const QVector<FilaActual> filas = FilasDe(*base, tabla, columna, companero, numero);
    std::unique_ptr<db::PreparedQuery> borra, cambia;
    // Folded values of the rows that stay; the add pass leaves these out.
    QSet<QString> quedan;
    const qint64 r = filas.size();
    for (qint64 k = 0; k < r; ++k) {
        const FilaActual& f = filas[k];
        const FilaCargada* c = alCargar.value(f.fila, nullptr);
        // A Null row is given no line, because toString would make it empty text and let it match
        // a blank line.
        const auto linea = f.valor.isNull() ? primera.constEnd() : primera.constFind(f.valor.toString());
        // Only a row of the loading can have been dropped by the operator;
        // the row must still hold what was loaded (it is the same row).
        const bool deLaCarga = c && c->valor == f.valor;
        // The lookup is exact, the add pass is not. A loaded "ea" that the operator changed to
        // "EA" finds no line and is deleted; it is not put into `quedan`, so "EA" is added below.
        if (deLaCarga && linea == primera.constEnd()) {
            if (!borra)
                borra = std::make_unique<db::PreparedQuery>(
                    base, QStringLiteral("DELETE FROM %1 WHERE rowid = ?1 AND NumeroDiploma = ?2")
                              .arg(QLatin1String(tabla)));
            borra->bindInteger(1, f.fila);
            borra->bindInteger(2, numero);
            borra->execute();
        } else {
            if (!f.valor.isNull()) quedan.insert(Plegado(f.valor.toString()));
            if (deLaCarga && companero) {
                // Here `linea` is a real entry: a loaded row without one went to the delete
                // branch.
                const QString nuevo = Companero(companeros, *linea);
                // Compared with the loaded companion, not the present one, so a change made in the
                // table since the loading survives unless the operator edited that line.
                if (nuevo != CompaneroMostrado(c->companero)) {
                    if (!cambia)
                        cambia = std::make_unique<db::PreparedQuery>(
                            base, QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid = ?2 AND NumeroDiploma = ?3")
                                      .arg(QLatin1String(tabla), QLatin1String(companero)));
                    cambia->bindText(1, nuevo);
                    cambia->bindInteger(2, f.fila);
                    cambia->bindInteger(3, numero);
                    cambia->execute();
                }
            }
        }
        Porcentaje(avance, k, r);
    }

    std::unique_ptr<db::PreparedQuery> anade;
    // Takes the lines in window order. With a kept row "40m", a line "40M" is skipped; of two new
    // lines that differ only in case the first is added, since its key enters `quedan` at once.
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QString clave = Plegado(valores[i]);
        if (quedan.contains(clave)) continue;
        quedan.insert(clave);
        if (!anade) {
            anade = std::make_unique<db::PreparedQuery>(base, Insercion(tabla, columna, companero));
            anade->bindInteger(1, numero);
        }
        anade->bindText(2, valores[i]);
        if (companero) anade->bindText(3, Companero(companeros, i));
        anade->execute();
    }
}

void BorraDe(db::Database& base, const char* tabla, qint32 numero) {
    base.executeRows(QStringLiteral("DELETE FROM %1 WHERE NumeroDiploma = ?").arg(QLatin1String(tabla)), {numero});
}

}  // namespace

// Integer division: for three rows the results are 0, 33 and 66. The product is formed in 64 bits,
// and a count of zero gives 0 rather than a division by zero.
int PorcentajeFila(qint64 i, qint64 n) {
    return n > 0 ? static_cast<int>(i * 100 / n) : 0;
}

QString ValorPais(const QString& linea) {
    const qsizetype s = linea.indexOf(QLatin1String("--->"));
    return s < 0 ? linea : linea.left(s);
}

ReglasCargadas LeeReglasCargadas(db::Database& base, qint32 numero) {
    ReglasCargadas r;
    for (int k = 0; k < 9; ++k) {
        const Clase& c = kClases[k];
        // Goes through valid (0) and obligatory (1) in the order ModReglas indexes them; only the
        // valid table is asked for a companion.
        for (int o = 0; o < 2; ++o)
            for (const FilaActual& f :
                 FilasDe(base, o ? c.obligada : c.valida, c.columna, o ? nullptr : c.companero, numero))
                r.tablas[k][o].append({f.fila, f.valor, f.companero});
    }
    return r;
}

qint32 ContadorDiplomas(db::Database& base) {
    // A counter left behind the awards it numbered (a copied or repaired file)
    // must not hand out a number already taken.
    const qint64 contador = base.scalar(QStringLiteral("SELECT NumeroDiploma FROM AdmDiplomas LIMIT 1")).toLongLong();
    const qint64 mayor = base.scalar(QStringLiteral("SELECT MAX(NumeroDiploma) FROM Diploma")).toLongLong();
    // With a counter of 40 and a highest award of 57 this gives 57, and the new award becomes 58.
    // On an empty file both reads are Null, which converts to 0, and the first award is 1.
    return static_cast<qint32>(std::max(contador, mayor));
}

void GuardaContador(db::Database& base, qint32 numero) {
    // An update that meets no row reports 0, which is the sign that the table is still empty.
    if (base.executeRows(QStringLiteral("UPDATE AdmDiplomas SET NumeroDiploma = ?"), {numero}) == 0)
        base.executeRows(QStringLiteral("INSERT INTO AdmDiplomas (NumeroDiploma) VALUES (?)"), {numero});
}

// Each line becomes a row, repeated lines included; the case-blind check for duplicates belongs to
// Reescribe.
void AltaReglas(const std::shared_ptr<db::Database>& base, qint32 numero, const ReglasDiploma& r,
                const AvanceGrabacion& avance) {
    for (int k = 0; k < 9; ++k) {
        const Clase& c = kClases[k];
        const Listas l = ListasDe(r, k);
        Anade(base, numero, c.valida, c.columna, c.companero, Valores(c, *l.valida, true), l.companero, avance,
              c.rotuloAlta);
        Anade(base, numero, c.obligada, c.columna, nullptr, Valores(c, *l.obligada, false), nullptr, avance,
              c.rotuloAltaObligada);
    }
}

void ModReglas(const std::shared_ptr<db::Database>& base, qint32 numero, const ReglasDiploma& r,
               const ReglasCargadas& cargadas, const AvanceGrabacion& avance) {
    for (int k = 0; k < 9; ++k) {
        const Clase& c = kClases[k];
        const Listas l = ListasDe(r, k);
        // `cargadas` must come from this same award, as its rowids decide which rows may be
        // deleted.
        Reescribe(base, numero, c.valida, c.columna, c.companero, Valores(c, *l.valida, true), l.companero,
                  cargadas.tablas[k][0], avance, c.rotuloValida);
        Reescribe(base, numero, c.obligada, c.columna, nullptr, Valores(c, *l.obligada, false), nullptr,
                  cargadas.tablas[k][1], avance, c.rotuloObligada);
        if (avance.pausa) avance.pausa();
    }
}

void BorraReglas(db::Database& base, qint32 numero) {
    for (const Clase& c : kClases) {
        BorraDe(base, c.valida, numero);
        BorraDe(base, c.obligada, numero);
    }
}

QVector<std::pair<QString, QVariant>> CamposDiploma(const DiplomaCargado& d, const CajasDiploma& cajas,
                                                    qint32 numero, bool conUsuario) {
    // Tries the slash form, then the dash form. Empty text, or text that is no real day, is stored
    // as Null.
    const auto fecha = [](const QString& t) -> QVariant {
        if (t.isEmpty()) return {};
        QDate f = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!f.isValid()) f = QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
        return f.isValid() ? QVariant(f) : QVariant();
    };
    QVector<std::pair<QString, QVariant>> c{
        {QStringLiteral("Diploma"), cajas.Diploma},
        {QStringLiteral("FechaDesde"), fecha(cajas.FechaDesde)},
        {QStringLiteral("FechaHasta"), fecha(cajas.FechaHasta)},
        {QStringLiteral("Modo"), cajas.Modo.isNull() ? QStringLiteral("") : cajas.Modo},
        {QStringLiteral("Criterio"), d.Criterio},
        {QStringLiteral("NumeroDiploma"), numero},
        {QStringLiteral("ReferenciaTipo"), d.ReferenciaTipo.isNull() ? QStringLiteral("") : d.ReferenciaTipo},
    };
// The member name is also the column name, so a member renamed in these lists changes the SQL. The
// award's name comes from the box, not from d.Nombre.
#define BV_X(n) c.append({QStringLiteral(#n), d.n});
    BV_DIPLOMA_CIFRAS(BV_X)
    BV_DIPLOMA_MARCAS(BV_X)
#undef BV_X
    if (conUsuario) c.append({QStringLiteral("Usuario"), d.Usuario});
    return c;
}

void AltaDiploma(db::Database& base, const DiplomaCargado& d, const CajasDiploma& cajas, qint32 numero) {
    const auto campos = CamposDiploma(d, cajas, numero, true);
    QStringList nombres, marcas;
    QVariantList valores;
    for (const auto& [n, v] : campos) {
        nombres << n;
        marcas << QStringLiteral("?");
        valores << v;
    }
    base.executeRows(QStringLiteral("INSERT INTO Diploma (%1) VALUES (%2)")
                         .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     valores);
}

bool ModDiploma(db::Database& base, const DiplomaCargado& d, const CajasDiploma& cajas, qint32 numero) {
    // Leaves the stored Usuario alone; only a new award writes it.
    const auto campos = CamposDiploma(d, cajas, numero, false);
    QStringList asignaciones;
    QVariantList valores;
    for (const auto& [n, v] : campos) {
        asignaciones << n + QStringLiteral(" = ?");
        valores << v;
    }
    // The number is also among the assignments, with the same value; this second copy fills the
    // mark in WHERE and has to be last.
    valores << numero;
    return base.executeRows(QStringLiteral("UPDATE Diploma SET %1 WHERE NumeroDiploma = ?")
                                .arg(asignaciones.join(QStringLiteral(", "))),
                            valores) > 0;
}

bool ExisteDiploma(db::Database& base, qint32 numero) {
    return !base.scalar(QStringLiteral("SELECT 1 FROM Diploma WHERE NumeroDiploma = ?"), {numero}).isNull();
}

void BorraListaLog(db::Database& base, qint32 numero) {
    BorraDe(base, "ListaLog", numero);
}

void BorraDiploma(db::Database& base, qint32 numero) {
    BorraDe(base, "Diploma", numero);
}

}  // namespace bv::diplomas
