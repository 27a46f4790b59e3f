#pragma once

// A program folder for the ADIF importer's tests: the logbook index with a
// current logbook, that logbook and its countries database copied from the
// shipped templates (with a base station), and the station directory; the
// staged rows read back.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <ostream>

#include "importers/EscaneoAdif.h"
#include "support/TempFolder.h"

namespace bv::db {
class Database;
}

// Texts as text in the failures.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace bv::importadorestest {

class CarpetaUrdimex {
public:
    // `clave` empty: the index has no key and the shipped Vortana.Mdb and
    // Terbalo.Mdb are the logbook. `indicativo` empty: no base station.
    explicit CarpetaUrdimex(const QString& clave = QStringLiteral("EA4XYZ"),
                            const QString& indicativo = QStringLiteral("EA4XYZ"));

    QString Ruta(const QString& nombre) const { return carpeta_.file(nombre); }
    QString Libro() const { return Ruta(libro_); }
    QString Paises() const { return Ruta(paises_); }
    std::shared_ptr<db::Database> AbreLibro() const;
    // A file of the folder with these bytes; its path.
    QString Escribe(const QString& nombre, const QByteArray& datos) const;

private:
    test::TempFolder carpeta_{true};
    QString libro_, paises_;
};

// The countries database of `carpeta` with the Antilles of before 2010 and
// a row that binds PJ2ABC, a station that moved there: its QSOs before
// 1 October 2010 are PJ2-A, the later ones PJ2.
void AntillasConPj2Abc(const CarpetaUrdimex& carpeta);

// A staged row: the columns that are not Null, dates as dd-mm-yyyy and
// numbers in decimal.
using Fila = QMap<QString, QString>;
QList<Fila> FilasImportadas(const QString& libro);

// A fixture of tests/fixtures/adif.
QByteArray Fixture(const QString& nombre);

// One ADIF field, its length counted in bytes.
QByteArray Campo(const char* nombre, const QByteArray& valor, const char* tipo = nullptr);

// The scan's host of the tests: it answers the unknown names from
// `respuestas` (ignoring the others) and notes each question and line.
class AnfitrionPrueba : public importadores::AnfitrionEscaneo {
public:
    QMap<QString, QString> respuestas;
    QStringList preguntas, contenidos;
    qint64 lineas = 0;
    bool lineasSeguidas = true;  // every line announced once, in order
    qint64 terminada = -1;       // the line of the end, once announced

    void LineaLeida(qint64 numero) override;
    void LecturaTerminada(qint64 ultima) override;
    QString EligeColumna(const QString& cabeza, const QString& valor) override;
};

// Stages `datos` into the logbook of `libro` as the run does: the table
// prepared anew, one transaction.
importadores::ResultadoEscaneo Escanea(const QString& libro, const QByteArray& datos,
                                       importadores::TipoImportacion tipo, AnfitrionPrueba& anfitrion);

}  // namespace bv::importadorestest
