#pragma once

// The automatic award list of the list window, entity by entity: the
// routines one run shares, with the entities already found in another stored
// list of the award asked once per run.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace bv::db {
class Recordset;
}

namespace bv::diplomas {

class Condicion;
class ListLog;
struct RegistroEntidadLista;

class ConstructorLista {
public:
    explicit ConstructorLista(ListLog& v);

    // One band per entity; the main pass ends when EntidadesNecesarias
    // entities are listed.
    void GeneraListaAutomatica();
    // Two or more bands per entity.
    void GeneraListaAutomaticaBandas();

    // The QSOs of the entity on the band of its line (any band: the latest
    // one) added to `destino`; false when not all were found (lines added
    // stay).
    bool EligeQsosEntidadBanda(RegistroEntidadLista& e, QStringList& destino);
    // Further QSOs of the entity, any band, none already in ListaTemp.
    bool EligeQsosAdicionales(RegistroEntidadLista& e, int deseadas);
    // Further QSOs of the listed stations on bands not listed for them.
    void EligeQsosEstacionRepetida(int deseadas);
    static void QuitaLineasEntidadBanda(RegistroEntidadLista& e, QStringList& lista);

private:
    bool Usada(const QString& clave);
    std::unique_ptr<db::Recordset> Consulta(const Condicion& entidad, const Condicion& extra);
    static QString LineaDeQso(const QString& clave, const QString& nombre, const db::Recordset& q);
    void Turno(int hechas);
    // ListaTemp into the list, stopping at `hasta` lines (-1: all).
    void Mueve(int hasta = -1);
    void RellenaRepetidas();

    ListLog& v_;
    QHash<QString, bool> usadas_;
    int lineas_ = 0;
};

// The stored rows of list `desde` and every higher one of the open award,
// in one transaction; false (said, nothing deleted) on a failure.
bool BorraListasDesde(ListLog& v, int desde);

// The district awards' builders (ListLogDistritos.cpp).
void GeneraListaQsosDistrito(ListLog& v);
void GeneraListaEstacionesDistritos(ListLog& v);
void GeneraListaEstacionesProvincias(ListLog& v);

}  // namespace bv::diplomas
