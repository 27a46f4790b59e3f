#pragma once

// The cluster administration database AdmCluster.Mdb of the program folder:
// the clusters the operator defined (table `Clusters`) and one row of
// settings (`Ajustes`) with the spot filter and the cluster chosen last. A
// first start gets the shipped file; the node of the old setting
// `ServidorCluster` becomes its first definition once.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "dxnet/FiltroSpots.h"

namespace bv::db {
class Database;
}

namespace bv::clientedx {

enum class TipoCluster { Telnet, Tnc };

struct DefinicionCluster {
    QString Nombre;
    TipoCluster Tipo = TipoCluster::Telnet;
    QString Servidor;      // telnet: name or address
    int Puerto = 23;       // telnet: TCP port
    int PuertoSerie = 1;   // TNC: COM number, 1 to 16
    int Velocidad = 9600;  // TNC: baud
    QString Indicativo;    // login callsign; empty: the own callsign
    QStringList Ordenes;   // sent after the login, one a line

    bool operator==(const DefinicionCluster&) const = default;
};

// The speeds a TNC port offers.
const QList<int>& VelocidadesTnc();

// What is wrong with a definition, as the window says it; empty when it can
// be stored.
QString ErrorDefinicion(const DefinicionCluster& d);

// "Telnet 127.0.0.1:7300" or "TNC COM2 a 9600 baudios": the list's second column.
QString DestinoDefinicion(const DefinicionCluster& d);

class AdmCluster {
public:
    // Installs the shipped file when the folder lacks it and opens it.
    // Throws db::DbError when it cannot be had.
    AdmCluster();
    ~AdmCluster();

    // By name, in the order of the names.
    QList<DefinicionCluster> Definiciones();
    // Adds `d`, or replaces the one called `anterior` (which may be renamed).
    // Returns the Spanish reason when it is refused (a bad definition, a name
    // taken); nothing is written then.
    QString Guarda(const DefinicionCluster& d, const QString& anterior = {});
    void Borra(const QString& nombre);

    FiltroSpots Filtro();
    void GuardaFiltro(const FiltroSpots& filtro);

    QString Elegido();
    void PonElegido(const QString& nombre);

    // The first start with the setting `servidor` ("host" or "host:port"):
    // it becomes the definition "ServidorCluster", chosen. Done once per
    // file, even when the setting is empty; true when a definition was made.
    bool TomaServidorCluster(const QString& servidor);

private:
    std::shared_ptr<db::Database> base_;
};

}  // namespace bv::clientedx
