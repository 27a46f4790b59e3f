#pragma once

// What a contest window knows of its edition between two saves: the commit of
// the logbook file at which it read its recordset of the edition's QSOs, and
// the one at which it read the sums behind its two totals. When the window's
// own save of a new QSO is the only commit since, the saved row is taken in
// alone: appended to the recordset and added to the sums, which gives what
// reading the edition again gives. Anything else (a QSO saved by another
// window or program, a modify, a delete, a recalculation, a write still in a
// transaction) reads the edition again.

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "contest/puntuacion/Puntuacion.h"

namespace bv::db {
class Database;
class Recordset;
}  // namespace bv::db

namespace bv::concursos {

class SeguimientoEdicion {
public:
    // The edition's recordset (`sql` with the contest and edition bound),
    // its rows chosen in one read snapshot of `libro`.
    std::unique_ptr<db::Recordset> AbreQsos(db::Database& libro, const QString& sql, const QString& concurso,
                                            const QString& edicion);
    // The totals read in full, on a connection of their own to `rutaLibro`.
    TotalesConcurso CalculaTotales(PuntuacionConcurso& puntuacion, const QString& rutaLibro);

    // Around the shared save of a new QSO: the commit it starts from, and,
    // once it has saved the QSO `numero` with `indicativo`, the saved row
    // when that save was the only commit since.
    void AntesDeGrabar(db::Database& libro);
    void TrasGrabar(db::Database& libro, const QString& concurso, const QString& edicion,
                    const QVariant& numero, const QVariant& indicativo);

    // True when `qsos`, the recordset AbreQsos gave, took the saved row in as
    // its last row; false: it must be opened again.
    bool AnadeGrabado(db::Recordset& qsos);
    // The totals with the saved QSO added; nullopt when they must be read in
    // full.
    std::optional<TotalesConcurso> TotalesConGrabado(PuntuacionConcurso& puntuacion);

    // How many saved QSOs were taken in alone, for the tests of the follow-up.
    int QsosAnadidos() const { return qsosAnadidos_; }
    int TotalesAnadidos() const { return totalesAnadidos_; }

private:
    struct Lectura {
        std::optional<quint32> commit;
        QString concurso, edicion;
    };
    struct Grabado {
        qint64 rowid = 0;
        qint64 numero = 0;
        QVariant puntos, multiplicador, km, duplicado;
        int banda = -1;  // among 50, 144, 432 and 1296 MHz
    };
    bool Vigente(const Lectura& lectura) const;

    Lectura qsos_;
    const db::Recordset* recordset_ = nullptr;
    Lectura totales_;
    SumasTotales sumas_;
    std::optional<quint32> antes_;
    // The saved row, set only when its save was the only commit since antes_.
    std::optional<Grabado> grabado_;
    std::optional<quint32> despues_;
    QString concursoGrabado_, edicionGrabado_;
    int qsosAnadidos_ = 0, totalesAnadidos_ = 0;
};

// The one of `ventana`, kept as its child.
SeguimientoEdicion& SeguimientoDe(QObject& ventana);

}  // namespace bv::concursos
