/*
 * Lets a test prepare an award, run the filter on it and read back the result. Premio builds on
 * the folder of CarpetaDiplomas, opens the awards database and the logbook, and fills the global
 * state that the filter works from; VentanaFiltro stands in for the window. Tests add rules with
 * Reglas or Valores and contacts with Qso, then look at the outcome through Selecciona, Campo or
 * the lists in ventana.
 */
#pragma once

// An award on a real program folder for the filter and the normalisation:
// the awards database open as the main window leaves it, rule rows and
// logbook QSOs put in, and a window that records what the filter shows.

#include <QMap>
#include <QStringList>
#include <QVariant>

#include "ApoyoDiplomas.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "platform/db/Database.h"

namespace bv::test {

// The titles keep only the last call, while steps and progress pile up in call order. The two
// lists are handed out by reference, so the filter fills them directly. libro must be set before
// Libro() is called; Premio does that in its constructor.
struct VentanaFiltro : diplomas::VentanaCriterio {
    std::shared_ptr<db::Database> libro;
    QStringList titulos, pasos, distritos, cuadriculas;
    QVector<int> progreso;
    void TitulosCriterio(const QString& t, const QString& c, const QString& a, const QString& p) override {
        titulos = {t, c, a, p};
    }
    QStringList& ListaDistritos() override { return distritos; }
    QStringList& ListaCuadriculas() override { return cuadriculas; }
    void Proceso(const QString& paso) override { pasos << paso; }
    void Progreso(int p) override { progreso << p; }
    void Eventos() override {}
    db::Database& Libro() override { return *libro; }
};

// The member diplomas has the name of the namespace. Before :: the compiler does not consider
// variables, so diplomas::Filtros() still means the namespace, while diplomas-> means the
// database.
struct Premio : CarpetaDiplomas {
    std::shared_ptr<db::Database> diplomas;
    VentanaFiltro ventana;

    explicit Premio(const QString& criterio = QStringLiteral("Paises")) {
        diplomas = Abre(QStringLiteral("Zudevivo.Mdb"));
        ventana.libro = Abre(QStringLiteral("Vortana.Mdb"));
        // This must come after the base constructor, which calls ReiniciaDiplomas on the same
        // global state.
        diplomas::ProgramaDiplomas& e = diplomas::Diplomas();
        e.BaseDiplomasAbierta = diplomas;
        e.DiplomaNumero = 1;
        e.Diploma.Nombre = QStringLiteral("DIPLOMA DE PRUEBA");
        e.Diploma.Criterio = criterio;
        diplomas::Filtros() = {};
    }
    ~Premio() {
        diplomas::Filtros() = {};
        ventana.libro->close();
        diplomas->close();
    }
    diplomas::DiplomaCargado& D() { return diplomas::Diplomas().Diploma; }
    // Rows of one rule table of award 1, its columns after NumeroDiploma.
    void Reglas(const char* tabla, std::initializer_list<QVariantList> filas) {
        for (const QVariantList& f : filas) {
            // The braces make a list holding the number 1, the award's number, and not a list of
            // length 1. It matches DiplomaNumero above.
            QVariantList v{1};
            v += f;
            QStringList marcas(v.size(), QStringLiteral("?"));
            // A row may give fewer values than the table has columns: one value gives two columns,
            // NumeroDiploma and the next. This relies on NumeroDiploma being the first column of
            // the table.
            const QStringList columnas = Columnas(tabla).mid(0, v.size());
            diplomas->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(QString::fromLatin1(tabla), columnas.join(u','), marcas.join(u',')),
                              v);
        }
    }
    void Valores(const char* tabla, const QStringList& valores) {
        for (const QString& x : valores) Reglas(tabla, {{x}});
    }
    QStringList Columnas(const char* tabla) const {
        QStringList c;
        for (const auto& f : diplomas->tableDef(QString::fromLatin1(tabla)).fields) c << f.name;
        return c;
    }
    // One logbook QSO: its number and the fields given.
    void Qso(int numero, const QMap<QString, QVariant>& campos) {
        QStringList nombres{QStringLiteral("NumeroQso")};
        QVariantList v{numero};
        // Names and values are gathered in the same pass, so they stay paired whatever order the
        // map gives. NumeroQso must not be among campos, or the column would be named twice.
        for (auto it = campos.begin(); it != campos.end(); ++it) {
            nombres << it.key();
            v << it.value();
        }
        QStringList marcas(v.size(), QStringLiteral("?"));
        ventana.libro->execute(
            QStringLiteral("INSERT INTO LibroRidedir (%1) VALUES (%2)").arg(nombres.join(u','), marcas.join(u',')), v);
    }
    // The QSO numbers the condition selects, in number order.
    QList<int> Selecciona(const diplomas::Condicion& c) const {
        // The condition's values are bound to the marks in its Sql() in order. An empty Sql()
        // would leave WHERE without an expression.
        auto r = ventana.libro->openRecordset(
            QStringLiteral("SELECT NumeroQso FROM LibroRidedir WHERE ") + c.Sql() + QStringLiteral(" ORDER BY NumeroQso"),
            db::RecordsetType::Snapshot, c.Valores());
        QList<int> n;
        for (; !r->eof(); r->moveNext()) n << r->value(0).toInt();
        return n;
    }
    // Null and empty text both compare equal to an empty string here, so this cannot tell them
    // apart.
    QString Campo(int numero, const char* campo) const {
        return ventana.libro
            ->scalar(QStringLiteral("SELECT %1 FROM LibroRidedir WHERE NumeroQso = ?").arg(QLatin1String(campo)),
                     {numero})
            .toString();
    }
};

}  // namespace bv::test
