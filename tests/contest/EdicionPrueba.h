#pragma once

// A contest edition for the scoring tests and the bench: a logbook and a
// contests database as real SQLite files, the contest's row with its options,
// a settings copy and the own station, and the scoring over them.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <initializer_list>
#include <map>
#include <memory>

#include "contest/puntuacion/IndiceEdicion.h"
#include "contest/puntuacion/Puntuacion.h"
#include "support/TempFolder.h"

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::paises {
class IndicePaises;
}

namespace bv::puntuaciontest {

// One stored QSO; Null where a field holds no value.
struct FilaQso {
    qint64 numero = 0;
    QVariant banda = QStringLiteral("14");
    QVariant modo = QStringLiteral("CW");
    QVariant fecha = QDate(2026, 3, 1);
    QVariant duplicado;
    QVariant dxcc;
    QVariant continente;
    QVariant puntos, multiplicador, km;
    QVariant waz, rs, literal, barra;
    QVariant locator, hora;
    QString indicativo = QStringLiteral("EA1AA");
    QString concurso;  // the edition's contest when empty
    QString edicion;
};

class EdicionPrueba {
public:
    explicit EdicionPrueba(const QString& nombre, std::initializer_list<const char*> opciones = {});
    ~EdicionPrueba();

    // Yes/No options of the contest row, set through the window's open row.
    void Opcion(const char* nombre, bool valor);
    // Settings slot n of the window's copy.
    QString& Ajuste(int n) { return ajustes[size_t(n)]; }
    // Saves a QSO through the logbook connection the scoring watches, or
    // through `otra` (another connection on the same file).
    qint64 Anade(FilaQso f, db::Database* otra = nullptr);
    // The next QSO number.
    qint64 Siguiente() const { return ultimo_ + 1; }

    QString RutaLibro() const { return carpeta.file(QStringLiteral("Libro.Mdb")); }

    test::TempFolder carpeta{true};
    std::shared_ptr<db::Database> libro, concursos;
    std::unique_ptr<db::Recordset> registro;
    std::array<QString, 157> ajustes;
    concursos::EstacionPropia propia{QStringLiteral("14"), QStringLiteral("EA"), QStringLiteral("EU")};
    qint64 totalQsos = 0;
    QString literalLinea;  // what the engine wrote into the line's received exchange
    QString sentencia;     // the last list look-up's text
    std::shared_ptr<const paises::IndicePaises> paises;
    concursos::TablaPrefijosUnionEuropea prefijosUe;
    QStringList avisos;  // the critical messages of the rules
    std::unique_ptr<concursos::IndiceEdicion> indice;
    std::unique_ptr<concursos::PuntuacionConcurso> p;

private:
    qint64 ultimo_ = 0;
};

}  // namespace bv::puntuaciontest
