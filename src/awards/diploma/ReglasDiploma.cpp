/*
 * Reads an award's rule tables into the text lists of ReglasDiploma and defines the order of the
 * sorted ones. Each loader empties its lists and refills them through Filas(), directly or by way
 * of Columna(), so loading again replaces the old content. Lists marked as sorted go through
 * OrdenaLineas(), and InsertaOrdenada() relies on that same order for later additions. Provinces
 * and references stay in table order because a second list is paired with them by position.
 */
#include "awards/diploma/ReglasDiploma.h"

#include <QHash>
#include <algorithm>

#include "platform/db/Database.h"

namespace bv::diplomas {

bool LineaAntes(const QString& a, const QString& b) {
    // The star needs its own test: by plain character order a line beginning with a space or "("
    // would come before it.
    const bool ta = a.startsWith(QLatin1Char('*')), tb = b.startsWith(QLatin1Char('*'));
    if (ta != tb) return ta;
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    // Reached only when the lines differ in letter case at most: "EA" comes before "ea", and only
    // identical texts count as equal.
    return a < b;
}

// The list must already be in LineaAntes order, or the binary search lands in a wrong place.
// Inserting "B" into "A", "C" returns 1; a line equal to an existing one goes after it. The index
// is taken before the insertion, which may invalidate the iterators.
int InsertaOrdenada(QStringList& lista, const QString& linea) {
    const auto sitio = std::upper_bound(lista.begin(), lista.end(), linea, LineaAntes);
    const int i = static_cast<int>(sitio - lista.begin());
    lista.insert(i, linea);
    return i;
}

void OrdenaLineas(QStringList& lista) {
    std::stable_sort(lista.begin(), lista.end(), LineaAntes);
}

namespace {

// The rows of one rule table of the award; a Null or empty value is left out.
template <typename F>
void Filas(db::Database& base, const char* tabla, qint32 numero, const QStringList& columnas, F&& cada) {
    // Table and column names can't be bound as parameters, so they are put into the text and must
    // come from constants in the code; the award number is bound.
    auto rs = base.openRecordset(QStringLiteral("Select %1 From %2 Where NumeroDiploma = ?")
                                     .arg(columnas.join(QStringLiteral(", ")), QLatin1String(tabla)),
                                 db::RecordsetType::Snapshot, {numero});
    QStringList valores;
    for (; !rs->eof(); rs->moveNext()) {
        // Only the first column decides whether a row is skipped. An empty later column is passed
        // on, and the callback must deal with it.
        if (rs->text(0).isEmpty()) continue;
        valores.clear();
        for (int i = 0; i < columnas.size(); ++i) valores << rs->text(i);
        cada(valores);
    }
}

void Columna(db::Database& base, const char* tabla, const char* columna, qint32 numero, QStringList& lista) {
    lista.clear();
    Filas(base, tabla, numero, {QLatin1String(columna)}, [&](const QStringList& v) { lista << v[0]; });
}

// A first "*" stands for every entity of the kind.
void MarcaTodas(QStringList& lista, const QString& palabra) {
    // Only the first line is looked at, and only if it is exactly "*". In a sorted list this must
    // therefore run after OrdenaLineas(), which brings the star to the front.
    if (!lista.isEmpty() && lista.first() == QLatin1String("*")) lista.first() = palabra;
}

}  // namespace

void RellenaListasPaises(db::Database& diplomas, db::Database& paises, qint32 numero, ReglasDiploma& r) {
    QHash<QString, QString> nombres;
    {
        auto rs = paises.openRecordset(QStringLiteral("Select Dxcc, Pais From Dxcc"), db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            const QString clave = rs->text(0);
            // If a key appears twice, the first name read is kept.
            if (!nombres.contains(clave)) nombres.insert(clave, rs->text(1));
        }
    }
    // A key K with the name N gives "K--->N"; a key without a name gets the ending passed by the
    // caller.
    const auto linea = [&](const QString& clave, const char* sinNombre) {
        const auto n = nombres.constFind(clave);
        return n == nombres.constEnd() ? clave + QLatin1String(sinNombre) : clave + QLatin1String("--->") + *n;
    };
    r.ListaPaises.clear();
    // Star rows are counted here and put in front after the sort, with a text of their own,
    // instead of being looked up as a country key.
    int todos = 0;
    Filas(diplomas, "PaisesValidos", numero, {QStringLiteral("Dxcc")}, [&](const QStringList& v) {
        if (v[0] == QLatin1String("*"))
            ++todos;
        else
            r.ListaPaises << linea(v[0], "--->?");
    });
    OrdenaLineas(r.ListaPaises);
    for (int i = 0; i < todos; ++i) r.ListaPaises.prepend(QStringLiteral("*--->*Todos"));
    r.ListaPaisesObligados.clear();
    Filas(diplomas, "PaisesObligados", numero, {QStringLiteral("Dxcc")},
          [&](const QStringList& v) { r.ListaPaisesObligados << linea(v[0], "---> ?"); });
    OrdenaLineas(r.ListaPaisesObligados);
}

void RellenaListasProvincias(db::Database& diplomas, qint32 numero, ReglasDiploma& r) {
    r.ListaProv.clear();
    r.ListaAliasProv.clear();
    Filas(diplomas, "ProvValidas", numero, {QStringLiteral("Provincia"), QStringLiteral("Alias")},
          [&](const QStringList& v) {
              // Both lists grow in the same callback, so position i in one belongs to position i
              // in the other. Sorting just one of them would give provinces the wrong alias.
              r.ListaProv << v[0];
              // A missing alias is held as one space, so isEmpty() is false for it.
              r.ListaAliasProv << (v[1].isEmpty() ? QStringLiteral(" ") : v[1]);
          });
    Columna(diplomas, "ProvObligadas", "Provincia", numero, r.ListaProvObligadas);
}

void InicializaReferencias(db::Database& diplomas, qint32 numero, ReglasDiploma& r) {
    r.ListaRef.clear();
    r.ListaEntidades.clear();
    Filas(diplomas, "RefValidas", numero, {QStringLiteral("Referencia"), QStringLiteral("Entidad")},
          [&](const QStringList& v) {
              // Paired by position like provinces and aliases: a skipped row is missing from both
              // lists, and a missing entity is again one space.
              r.ListaRef << v[0];
              r.ListaEntidades << (v[1].isEmpty() ? QStringLiteral(" ") : v[1]);
          });
    Columna(diplomas, "RefObligadas", "Referencia", numero, r.ListaRefObligadas);
}

void IncializaCuadricula(db::Database& diplomas, qint32 numero, ReglasDiploma& r) {
    Columna(diplomas, "CuaValidas", "Cuadricula", numero, r.ListaCua);
    OrdenaLineas(r.ListaCua);
    // The new text still begins with a star, so the line keeps its first place when lines are
    // inserted later.
    MarcaTodas(r.ListaCua, QStringLiteral("*Todas"));
    Columna(diplomas, "CuaObligadas", "Cuadricula", numero, r.ListaCuaObligadas);
    OrdenaLineas(r.ListaCuaObligadas);
}

void InicializaDistritos(db::Database& diplomas, qint32 numero, ReglasDiploma& r) {
    Columna(diplomas, "DistValidos", "Distrito", numero, r.ListaDist);
    OrdenaLineas(r.ListaDist);
    Columna(diplomas, "DistObligados", "Distrito", numero, r.ListaDistObligados);
    OrdenaLineas(r.ListaDistObligados);
}

// These lists are not sorted, so the star is replaced only when it is in the first row read.
void IncializaEstaciones(db::Database& diplomas, qint32 numero, ReglasDiploma& r) {
    Columna(diplomas, "EstValidas", "Estacion", numero, r.ListaEst);
    MarcaTodas(r.ListaEst, QStringLiteral("*Todas"));
    Columna(diplomas, "EstObligadas", "Estacion", numero, r.ListaEstObligadas);
}

void InicializaBandas(db::Database& diplomas, qint32 numero, ReglasDiploma& r) {
    Columna(diplomas, "BandasValidas", "Banda", numero, r.ListaBandas);
    Columna(diplomas, "BandasObligadas", "Banda", numero, r.ListaBandasObligadas);
}

void InicializaModos(db::Database& diplomas, qint32 numero, ReglasDiploma& r) {
    Columna(diplomas, "ModosValidos", "Modo", numero, r.ListaModos);
    Columna(diplomas, "ModosObligados", "Modo", numero, r.ListaModosObligados);
}

void InicializaMunicipios(db::Database& diplomas, qint32 numero, ReglasDiploma& r) {
    Columna(diplomas, "MunValidos", "Municipio", numero, r.ListaMunicipios);
    OrdenaLineas(r.ListaMunicipios);
    MarcaTodas(r.ListaMunicipios, QStringLiteral("*Todos"));
    Columna(diplomas, "MunObligados", "Municipio", numero, r.ListaMunObligados);
    OrdenaLineas(r.ListaMunObligados);
}

}  // namespace bv::diplomas
