#pragma once

// The contest logging window reached through the contests window: the clock
// fixed, the logbook at hand, and every logging window closed at the end.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "Prueba.h"
#include "contest/ventana/FLogConcurso.h"
#include "platform/db/Database.h"

namespace bv::concursostest {

class VentanaLogConcurso : public VentanaConcursos {
public:
    explicit VentanaLogConcurso(QDateTime reloj = QDateTime(QDate(2024, 5, 1), QTime(10, 15, 0)))
        : reloj_(std::move(reloj)) {}
    void SetUp() override;
    void TearDown() override;

    static void CierraLogs();
    QString RutaLibro() const { return carpeta.file(QStringLiteral("Vortana.Mdb")); }
    std::shared_ptr<db::Database> Libro() const { return db::Database::open(RutaLibro()); }
    QVariant Numeral(int numero = 1) const;
    // Activates contest `numero` from the contests window (opened when it is
    // not) and brings forward the logging window `cual` picks; null when none.
    concursos::FLogConcurso* ActivaLog(int numero, const std::function<bool(concursos::FLogConcurso*)>& cual);
    concursos::FLogConcurso* ActivaLog(int numero, const QString& titulo);
    // The window idle, as after the operator cancels the new line its first
    // activation opens.
    static void Reposa(concursos::FLogConcurso* f);
    // The radio side as at start-up, every serial port on a file that does
    // not open but `com`, which goes to `dispositivo`.
    void RadioDePrueba(int com, const QString& dispositivo);

private:
    QDateTime reloj_;
};

}  // namespace bv::concursostest
