#pragma once

// The rule lists of the shown award as the main window carries them: one
// text per line, sorted lists kept in one collation (letter case ignored, a
// "*" line first), the alias and entity lists matched by position with the
// provinces and references. The loaders read an award's eighteen rule
// tables into them.

#include <QString>
#include <QStringList>

namespace bv::db {
class Database;
}

namespace bv::diplomas {

// The order of the sorted lists: a line beginning with "*" first, then
// letter case ignored; ties by the exact text, so the order is total.
bool LineaAntes(const QString& a, const QString& b);
// Inserts `linea` at its sorted place; returns the position.
int InsertaOrdenada(QStringList& lista, const QString& linea);
void OrdenaLineas(QStringList& lista);

struct ReglasDiploma {
    QStringList ListaPaises, ListaPaisesObligados;                  // sorted
    QStringList ListaProv, ListaAliasProv, ListaProvObligadas;      // table order
    QStringList ListaRef, ListaEntidades, ListaRefObligadas;        // table order
    QStringList ListaCua, ListaCuaObligadas;                        // sorted
    QStringList ListaDist, ListaDistObligados;                      // sorted
    QStringList ListaEst, ListaEstObligadas;                        // table order
    QStringList ListaBandas, ListaBandasObligadas;                  // table order
    QStringList ListaModos, ListaModosObligados;                    // table order
    QStringList ListaMunicipios, ListaMunObligados;                 // sorted
};

// The loaders of one award (`numero`) from the open awards database; the
// countries database gives the country names.
void RellenaListasPaises(db::Database& diplomas, db::Database& paises, qint32 numero, ReglasDiploma& r);
void RellenaListasProvincias(db::Database& diplomas, qint32 numero, ReglasDiploma& r);
void InicializaReferencias(db::Database& diplomas, qint32 numero, ReglasDiploma& r);
void IncializaCuadricula(db::Database& diplomas, qint32 numero, ReglasDiploma& r);
void InicializaDistritos(db::Database& diplomas, qint32 numero, ReglasDiploma& r);
void IncializaEstaciones(db::Database& diplomas, qint32 numero, ReglasDiploma& r);
void InicializaBandas(db::Database& diplomas, qint32 numero, ReglasDiploma& r);
void InicializaModos(db::Database& diplomas, qint32 numero, ReglasDiploma& r);
void InicializaMunicipios(db::Database& diplomas, qint32 numero, ReglasDiploma& r);

}  // namespace bv::diplomas
