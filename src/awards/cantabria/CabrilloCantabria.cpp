/*
 * Builds the whole log in memory, header first, then a line per selected QSO and the closing line,
 * and saves it in one go at the end. A database error therefore leaves before the output file is
 * opened. Database and file failures come back as text in the result, and Hecho turns true only
 * after the file is committed. The selection is also left in the shared Filtros() as text.
 */
#include "awards/cantabria/CabrilloCantabria.h"

#include <QDate>
#include <QSaveFile>

#include "awards/nucleo/Condicion.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "contest/salida/FicheroCabrillo.h"
#include "contest/salida/FicherosSalida.h"
#include "contest/salida/FormatosCabrillo.h"
#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "comun/Ascii.h"
#include "comun/HoraQso.h"
#include "qsl/Windows1252.h"

namespace bv::diplomas {

namespace {

// The 2.0 mode codes: every PSK mode, and any mode outside the table, is
// written as RTTY, the only data code of the version.
QString ModoCantabria(const QString& modo) {
    // Tested before the table, and anywhere in the name, so "PSK31" and "QPSK63" both give "RY".
    if (modo.contains(QLatin1String("PSK"))) return QStringLiteral("RY");
    return concursos::ModoCabrillo(modo, false);
}

// "hh:mm" as "hhmm", a time stored without its zeros included; a shorter
// text as it stands.
QString HoraCantabria(const QString& hora) {
    if (hora.size() < 2) return hora;
    return comun::HoraCuatroCifras(hora);
}

// Cabrillo is ASCII: names and addresses lose their accents.
void Linea(QByteArray& texto, const QString& linea) {
    // The line end is added here, so header, QSO and closing lines must all pass through this
    // function.
    qsl::Anade1252(texto, comun::TextoAscii(linea));
    texto += "\r\n";
}

}  // namespace

QString NombreCabrilloCantabria(const QString& indicativoEstacionBase) {
    QString base = indicativoEstacionBase, barra;
    paises::SeparaIndicativoBarra(base, barra);
    // The name stays inside the program folder.
    base.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return base + QStringLiteral(".LOG");
}

ResultadoCabrilloCantabria EscribeCabrilloCantabria(const QString& carpeta, const QString& libro,
                                                    const EstacionBaseDiplomas& e, const QString& diploma) {
    ResultadoCabrilloCantabria r;
    r.Fichero = NombreCabrilloCantabria(e.IndicativoEstacionBase);

    Condicion seleccion;
    // The codes are compared as text, which agrees with their numeric order because they all have
    // five digits. The first piece opens a parenthesis around the date condition that the last
    // piece closes.
    seleccion.Fija("(CodigoMunicipio >= '39000' and CodigoMunicipio <= '39102') and (")
        .Fecha("FechaQso", ">=", QDate(2012, 1, 1))
        .Fija(")");
    // One condition yields two forms: this readable text, and further down the SQL with its values
    // bound apart. It is stored before the read, so it stays even when the read fails.
    Filtros().SentenciaSql = QStringLiteral("Select * from LibroRidedir where ") + seleccion.Jet();

    QByteArray texto;
    for (const QString& l : {QStringLiteral("START-OF-LOG: 2.0"), QStringLiteral("CONTEST: ") + diploma,
                             QStringLiteral("CALLSIGN: ") + e.IndicativoEstacionBase,
                             QStringLiteral("CATEGORY: SINGLE-OP"), QStringLiteral("EMAIL: "),
                             QStringLiteral("CLAIMED-SCORE: -"), QStringLiteral("CREATED-BY: Brivante Versión 4.00"),
                             QStringLiteral("NAME: ") + e.OperadorEstacionBase,
                             QStringLiteral("ADDRESS: ") + e.DireccionEstacionBase,
                             QStringLiteral("ADDRESS: ") + e.CodigoPostalEstacionBase + QLatin1Char(' ') +
                                 e.PoblacionEstacionBase + QStringLiteral(" (") + e.ProvinciaEstacionBase +
                                 QLatin1Char(')'),
                             e.PaisEstacionBase.startsWith(QLatin1String("EA"))
                                 ? QStringLiteral("ADDRESS: SPAIN")
                                 : QStringLiteral("ADDRESS: ") + e.PaisEstacionBase,
                             QStringLiteral("SOAPBOX: ")})
        Linea(texto, l);

    // The database and the recordset live inside this block, so they are released before the file
    // is written.
    try {
        auto base = db::Database::open(files::resolve(libro), db::Database::Mode::ReadOnly);
        auto qsos = base->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE ") + seleccion.Sql(),
                                        db::RecordsetType::Snapshot, seleccion.Valores());
        // The names and the enum below run in the same order, and N counts them; a new column goes
        // into both at the same place.
        const char* nombres[] = {"Duplicado", "Banda",     "Modo",       "FechaQso",       "HoraQso", "Base",
                                 "RsEnviado", "Indicativo", "RsRecibido", "CodigoMunicipio"};
        enum { Duplicado, Banda, Modo, Fecha, Hora, Base, RsEnviado, Indicativo, RsRecibido, Municipio, N };
        int columnas[N];
        for (int i = 0; i < N; ++i) {
            // "SELECT *" fixes no column order, so positions are looked up by name once, before
            // the loop. A missing field throws to the handler below, which reports it by name.
            columnas[i] = qsos->fieldIndex(QString::fromLatin1(nombres[i]));
            if (columnas[i] < 0)
                throw db::DbError(db::DbErrorCode::ItemNotFound,
                                  QStringLiteral("Falta el campo %1 en LibroRidedir").arg(QString::fromLatin1(nombres[i])));
        }
        QString v[N];
        concursos::LineaCabrillo linea;
        QString compuesta;
        for (; !qsos->eof(); qsos->moveNext()) {
            qsos->texts(columnas, v, N);
            if (!v[Duplicado].isEmpty()) continue;
            // Starts from the station's own callsign for each row, so the Base of one QSO does not
            // carry over to the next. An empty Base or "FIJA" leaves the callsign as it is.
            QString propio = e.IndicativoEstacionBase;
            if (!v[Base].isEmpty() && v[Base] != QLatin1String("FIJA")) paises::UneIndicativoBarra(propio, v[Base]);
            // The same line object serves all rows and has to be emptied first, or a shorter value
            // would leave the tail of the previous one.
            linea.Vacia();
            // Columns count from 1 and each field must end before the next begins: the date takes
            // 15 to 24, the time 26 to 29, and the own callsign has 31 to 44.
            concursos::ColocaCabrillo(linea, 1, QStringLiteral("QSO:"));
            concursos::ColocaCabrillo(linea, 6, concursos::FrecuenciaCabrillo(v[Banda], QString()));
            concursos::ColocaCabrillo(linea, 12, ModoCantabria(v[Modo]));
            // Read as a date, not as text, so the output is year first however the database would
            // print it.
            concursos::ColocaCabrillo(linea, 15, qsos->value(columnas[Fecha]).toDate().toString(QStringLiteral("yyyy-MM-dd")));
            concursos::ColocaCabrillo(linea, 26, HoraCantabria(v[Hora]));
            concursos::ColocaCabrillo(linea, 31, propio);
            concursos::ColocaCabrillo(linea, 45, v[RsEnviado]);
            concursos::ColocaCabrillo(linea, 49, e.CodigoMunicipioEstacionBase);
            concursos::ColocaCabrillo(linea, 56, v[Indicativo]);
            concursos::ColocaCabrillo(linea, 70, v[RsRecibido]);
            concursos::ColocaCabrillo(linea, 74, v[Municipio]);
            linea.Compone(compuesta);
            qsizetype fin = compuesta.size();
            while (fin > 0 && compuesta[fin - 1] == QLatin1Char(' ')) --fin;
            Linea(texto, compuesta.left(fin));
            ++r.Qsos;
        }
    } catch (const db::DbError& error) {
        // Rows may already have been counted here, so Qsos has a meaning only when Hecho is true.
        r.Error = QStringLiteral("No se ha podido leer la base de datos %1:\r\n%2").arg(libro, error.message());
        return r;
    }
    Linea(texto, QStringLiteral("END-OF-LOG:"));

    QSaveFile fichero(files::resolveIn(carpeta, r.Fichero));
    // QSaveFile writes to a temporary file and puts it in place at commit. When one of the three
    // steps fails, the object is destroyed uncommitted and an earlier file of that name stays as
    // it was.
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(texto) != texto.size() || !fichero.commit()) {
        r.Error = QStringLiteral("No se ha podido escribir el fichero %1 en la carpeta %2.")
                      .arg(r.Fichero, files::folderText(carpeta));
        return r;
    }
    r.Hecho = true;
    return r;
}

}  // namespace bv::diplomas
