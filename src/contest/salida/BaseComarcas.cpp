/*
 * Exports one edition of a contest log as a filled copy of a template database. Whatever can be
 * checked without the new file comes first: the older file, the template, the two score labels and
 * the read of the QSOs into memory. Then the template is copied and its rows go in under one
 * transaction, through a helper that adds one row per call. The rows are tied together by contest
 * number 4 and list number 1, and the QSOs also by a period worked out from their dates. A failed
 * check or a DbError while filling comes back as text in the result.
 */
#include "contest/salida/BaseComarcas.h"

#include <QDate>
#include <QFile>
#include <QVariant>

#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "schema/Plantillas.h"
#include "contest/salida/FicherosSalida.h"

namespace bv::concursos {

namespace base_comarcas {

// Goes into "Num Contest" of the six tables other than QSO, so the rows of those tables refer to
// one contest. A value changed in one table alone would break that link.
constexpr int kNumContest = 4;
// The read accepts 32767 rows and fails on the 32768th, before the template is copied.
constexpr int kMaximoQsos = 32767;

// A null field becomes empty text, so the identifiers joined from several fields below can take it
// without a test of their own.
QString Texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Cuts a date-time down to its day, so that two QSOs of one day compare equal whatever their time.
// Null gives an invalid date, and two invalid dates are equal too.
QDate FechaDe(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return v.toDate();
}

// Writes 5 March 2024 as "05/03/24". An invalid date gives empty text, which is what the second
// period gets when the log covers a single day.
QString FechaPeriodo(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

// A number as a total label shows it ("1.234" or "1234,5" taken as written
// by a Spanish system are rare; the labels hold plain digits).
bool Numero(const QString& texto, double& valor) {
    // Works on a copy, so the label's text stays as shown. "1234,5" gives 1234.5; empty text or
    // letters give false, and valor is then 0.
    bool ok = false;
    valor = QString(texto).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

// One row to insert: the table and its field names with their values, set in list order. Fields
// left out of the list are not touched by Anade.
struct Fila {
    QString tabla;
    QList<QPair<QString, QVariant>> valores;
};

// Opens the table anew for each row, and the values reach it at update(). The caller must hold the
// transaction open around the calls, since nothing is committed here.
void Anade(db::Database& base, const Fila& f) {
    auto rs = base.openRecordset(f.tabla, db::RecordsetType::Table);
    rs->addNew();
    for (const auto& [campo, valor] : f.valores) rs->setValue(campo, valor);
    rs->update();
}

}  // namespace base_comarcas

using namespace base_comarcas;

// The split works in place on a copy of the callsign and leaves the portable part in barra, which
// is dropped: EA3XXX/P gives "VUEA3XXX.MDB".
QString NombreBaseComarcas(const SalidaConcurso& s) {
    QString base = s.IndicativoEstacionBase, barra;
    paises::SeparaIndicativoBarra(base, barra);
    return QStringLiteral("VU") + base + QStringLiteral(".MDB");
}

// Returns at the first failed step with Error filled and Hecho still false. The order matters: the
// older file goes first, so a run that stops at a later check does not leave last time's export
// looking like the new one.
ResultadoComarcas ExportaBaseComarcasCatalanas(const SalidaConcurso& s, const DatosComarcas& d) {
    ResultadoComarcas r;
    r.Fichero = NombreBaseComarcas(s);
    const QString ruta = files::resolveIn(s.Carpeta, r.Fichero);
    // Captures the result by reference, so the text is added to the r that already holds the file
    // name, and each caller can return it in one statement.
    auto falla = [&](const QString& por) {
        r.Error = QStringLiteral("No se ha podido crear la base de datos ") + r.Fichero + QStringLiteral(": ") + por;
        return r;
    };

    // An older file that cannot be deleted ends the run here, before the template or the log is
    // looked at.
    if (QFile::exists(ruta) && !QFile::remove(ruta))
        return falla(QStringLiteral("no se puede borrar el fichero anterior."));

    // With no folder given, the argument is left out so that the function's own default applies,
    // rather than passing an empty path. Whether the template really arrived is tested below by
    // looking for the file.
    if (d.CarpetaPlantillas.isEmpty())
        schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kPlantillaComarcas));
    else
        schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kPlantillaComarcas), d.CarpetaPlantillas);
    const QString plantilla = files::resolveIn(s.Carpeta, QString::fromLatin1(schema::kPlantillaComarcas));
    if (!QFile::exists(plantilla))
        return falla(QStringLiteral("falta la plantilla %1 en la carpeta %2.")
                         .arg(QString::fromLatin1(schema::kPlantillaComarcas), CarpetaDeSalida(s)));

    // Both labels are parsed before the log is read because the "Llistes" row stores points
    // divided by multipliers. A zero multiplier total must stop here: 3600 points and 12
    // multipliers give 300, but 0 would have no quotient.
    double puntos = 0, multiplicadores = 0;
    if (!Numero(d.LTotalMul, multiplicadores) || multiplicadores == 0)
        return falla(QStringLiteral("el total de multiplicadores es cero."));
    if (!Numero(d.LTotalPuntos, puntos)) return falla(QStringLiteral("la puntuación total no es un número."));

    const QString concurso = s.Ajuste(1), edicion = s.Ajuste(2);
    // The order by NumeroQso is needed below: the first row sets the first period's date, and both
    // the running number and the change of period follow the sequence of rows.
    const QString sql = QStringLiteral(
        "SELECT * FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso");
    // Handed over before the query runs, so the caller has the text of the selection whatever the
    // query returns.
    if (d.SentenciaSql) *d.SentenciaSql = sql;
    auto qsos = s.Libro->openRecordset(sql, db::RecordsetType::Snapshot, {concurso, edicion});
    // The rows are held in memory so the recordset can be closed before the new database is opened
    // and filled.
    QList<QVariantMap> filas;
    for (; !qsos->eof(); qsos->moveNext()) {
        if (filas.size() >= kMaximoQsos)
            return falla(QStringLiteral("el concurso tiene más de %1 QSO.").arg(kMaximoQsos));
        QVariantMap f;
        // Only these fields are kept. A field used further down must be in this list, since a
        // missing key in the map reads as an invalid value and raises no error.
        for (const char* c : {"NumeroQso", "FechaQso", "HoraQso", "Indicativo", "Barra", "RsEnviado", "RsRecibido",
                              "LiteralEnviado", "LiteralRecibido", "Modo", "QraLocatorRecibido",
                              "QraLocatorEnviado", "KmDistancia", "PuntosRecibidos", "Banda", "Dxcc", "Base"})
            f[QString::fromLatin1(c)] = qsos->value(QString::fromLatin1(c));
        filas << f;
    }
    qsos->close();

    if (!files::copyFile(plantilla, ruta, false)) return falla(QStringLiteral("no se puede copiar la plantilla."));

    // Two nested handlers, because the file can be deleted only once it is closed: the inner one
    // closes the database and throws again, the outer one removes the file and reports. On Windows
    // an open file would resist deletion.
    try {
        auto base = db::Database::open(ruta);
        try {
            // Declared inside the inner try, so the transaction object is gone before either call
            // to base->close() runs.
            db::Transaction t(*base);
            QDate primera, segunda;
            QString matricula, locator, situacion;
            int periodo = 0;
            // The first QSO supplies the date of period 1 and the sent district, locator and
            // station situation used for the whole log. An empty log leaves them empty and writes
            // no QSO rows, but the other tables are still filled.
            if (!filas.isEmpty()) {
                const QVariantMap& p = filas.first();
                primera = FechaDe(p[QStringLiteral("FechaQso")]);
                matricula = Texto(p[QStringLiteral("LiteralEnviado")]);
                locator = Texto(p[QStringLiteral("QraLocatorEnviado")]);
                situacion = Texto(p[QStringLiteral("Base")]);
                // A fixed station adds nothing to "Indicatiu net" below; another situation's text
                // is appended to the callsign there.
                if (situacion == QLatin1String("FIJA")) situacion.clear();
                periodo = 1;
            }
            // " 12 QSO" becomes "12 QSO", the blank is at 2 and the count is "12". Without the
            // trim the blank would be at 0 and the count empty. Text with no blank gives an empty
            // count.
            const QString numQsos = d.NumQsos.trimmed();
            const qsizetype blanco = numQsos.indexOf(QLatin1Char(' '));
            const QString cuentaQsos = blanco < 0 ? QString() : numQsos.left(blanco);

            int numero = 0;
            for (const QVariantMap& q : filas) {
                const QString indicativo = Texto(q[QStringLiteral("Indicativo")]);
                QString completo = indicativo;
                paises::UneIndicativoBarra(completo, Texto(q[QStringLiteral("Barra")]));
                // Counts the rows from 1 without gaps, unlike the log's own number kept in "Id":
                // QSOs numbered 3 and 7 become 1 and 2.
                ++numero;
                const QDate fecha = FechaDe(q[QStringLiteral("FechaQso")]);
                // The first date that differs from the first QSO's starts period 2, and later rows
                // stay there. This relies on the QSO numbers following the dates. segunda ends as
                // the last differing date met.
                if (fecha != primera) {
                    segunda = fecha;
                    periodo = 2;
                }
                const QVariant locatorRecibido = q[QStringLiteral("QraLocatorRecibido")];
                const QString n = QString::number(periodo);
                // "Id Llista" is the list number written in "Llistes". The two compound keys carry
                // the period, so a station worked on both days gets two of them: AB1C gives
                // "AB1C*1" and "AB1C*2". "Grid" is the locator's first four characters, JN11BI
                // giving JN11, and stays null when there is no locator.
                Anade(*base, {QStringLiteral("QSO"),
                              {{QStringLiteral("Id"), q[QStringLiteral("NumeroQso")]},
                               {QStringLiteral("Id Llista"), QStringLiteral("1")},
                               {QStringLiteral("Data"), q[QStringLiteral("FechaQso")]},
                               {QStringLiteral("Hora"), Texto(q[QStringLiteral("HoraQso")]) + QStringLiteral(":00")},
                               {QStringLiteral("Periode"), periodo},
                               {QStringLiteral("Num QSO"), numero},
                               {QStringLiteral("Indicatiu"), completo},
                               {QStringLiteral("Indicatiu net"), indicativo},
                               {QStringLiteral("RST enviat"), q[QStringLiteral("RsEnviado")]},
                               {QStringLiteral("RST rebut"), q[QStringLiteral("RsRecibido")]},
                               {QStringLiteral("Control enviat"), q[QStringLiteral("LiteralEnviado")]},
                               {QStringLiteral("Control rebut"), q[QStringLiteral("LiteralRecibido")]},
                               {QStringLiteral("Mode"), q[QStringLiteral("Modo")]},
                               {QStringLiteral("QTH Locator"), locatorRecibido},
                               {QStringLiteral("Grid"), locatorRecibido.isNull()
                                                            ? QVariant()
                                                            : QVariant(locatorRecibido.toString().left(4))},
                               {QStringLiteral("Multiplicadors"), 0},
                               {QStringLiteral("QRB"), q[QStringLiteral("KmDistancia")]},
                               {QStringLiteral("Punts"), q[QStringLiteral("PuntosRecibidos")]},
                               {QStringLiteral("Repetit"), false},
                               {QStringLiteral("Nul"), false},
                               {QStringLiteral("Banda"), q[QStringLiteral("Banda")]},
                               {QStringLiteral("Id repeticio"), indicativo + QLatin1Char('*') + n},
                               {QStringLiteral("Id multiplicador"),
                                Texto(q[QStringLiteral("LiteralRecibido")]) + QLatin1Char('*') + n},
                               {QStringLiteral("Dxcc"), q[QStringLiteral("Dxcc")]}}});
            }

            // The callsign as configured, with its portable part if it has one; only the file name
            // drops that part.
            const QString propio = s.IndicativoEstacionBase;
            Anade(*base, {QStringLiteral("Altres operadors"),
                          {{QStringLiteral("Num Contest"), kNumContest},
                           {QStringLiteral("Indicatiu"), propio},
                           {QStringLiteral("Nom"), s.OperadorEstacionBase}}});
            Anade(*base,
                  {QStringLiteral("Dades generals"),
                   {{QStringLiteral("Num Contest"), kNumContest},
                    {QStringLiteral("Codi predefinit"), 22},
                    {QStringLiteral("Denominacio"), QStringLiteral("Comarques Catalanes-%1").arg(d.Anio)},
                    {QStringLiteral("Nom"), s.OperadorEstacionBase},
                    {QStringLiteral("Direccio"), s.DireccionEstacionBase},
                    {QStringLiteral("Poblacio"), s.CodigoPostalEstacionBase + QLatin1Char(' ') + s.PoblacionEstacionBase},
                    {QStringLiteral("Pais"), s.PaisEstacionBase},
                    {QStringLiteral("Categoria"), QStringLiteral("Unica")},
                    {QStringLiteral("Tipus de controls"), 2},
                    {QStringLiteral("Tipus puntuacio total"), 1},
                    {QStringLiteral("Matricula"), matricula},
                    {QStringLiteral("Periodes"), 2},
                    {QStringLiteral("Repetir QSOs"), true},
                    {QStringLiteral("Metode puntuacio"), 1},
                    {QStringLiteral("Punts/Km"), 1},
                    {QStringLiteral("Punts/QSO"), 0},
                    {QStringLiteral("Tipus multiplicadors"), 2},
                    {QStringLiteral("Repetir multiplicadors"), 1},
                    {QStringLiteral("Repetir multiplicadors per mode"), 1}}});
            Anade(*base, {QStringLiteral("Estacions especials"),
                          {{QStringLiteral("Num Contest"), kNumContest},
                           {QStringLiteral("Indicatiu"), d.EstacionEspecial},
                           {QStringLiteral("Es multiplicador"), true},
                           {QStringLiteral("Punts"), 0},
                           {QStringLiteral("Factor multiplicador"), 1}}});
            // "SumaPunts" is worked back from the final score, 3600 / 12 = 300, while the
            // multipliers and the score go in as the labels' own text. The "2" fields are zero
            // because the log is a single list.
            Anade(*base, {QStringLiteral("Llistes"),
                          {{QStringLiteral("Id llista"), 1},
                           {QStringLiteral("Num Contest"), kNumContest},
                           {QStringLiteral("Activa"), true},
                           {QStringLiteral("Indicatiu"), propio},
                           {QStringLiteral("Indicatiu net"), propio + situacion},
                           {QStringLiteral("Banda"), QStringLiteral("144")},
                           {QStringLiteral("Titol de la llista"), propio + QStringLiteral(" - 144")},
                           {QStringLiteral("QSOs"), cuentaQsos},
                           {QStringLiteral("Repetits"), 0},
                           {QStringLiteral("Nuls"), 0},
                           {QStringLiteral("SumaPunts"), puntos / multiplicadores},
                           {QStringLiteral("Multiplicadors"), d.LTotalMul},
                           {QStringLiteral("Puntuacio final"), d.LTotalPuntos},
                           {QStringLiteral("QSOs2"), 0},
                           {QStringLiteral("SumaPunts2"), 0},
                           {QStringLiteral("Multiplicadors2"), 0},
                           {QStringLiteral("Puntuacio final2"), 0},
                           {QStringLiteral("FactorMultiplicador"), 1}}});
            // One row per mode. CW is the only one with factor 2 and a count of 5; the other two
            // take 1 and 0.
            const struct {
                const char *modo, *letra;
                int factor, qsos;
            } modos[] = {{"CW", "C", 2, 5}, {"FM", "F", 1, 0}, {"SSB", "S", 1, 0}};
            for (const auto& m : modos)
                Anade(*base, {QStringLiteral("Modes per Concurs"),
                              {{QStringLiteral("Num Contest"), kNumContest},
                               {QStringLiteral("Mode"), QString::fromLatin1(m.modo)},
                               {QStringLiteral("Lletra"), QString::fromLatin1(m.letra)},
                               {QStringLiteral("Factor multiplicador"), m.factor},
                               {QStringLiteral("QSOs per multiplicador"), m.qsos}}});
            // Each period starts and ends on the same date, so one date per row is enough. With
            // QSOs on one day only, segunda is invalid and the second row has empty dates but
            // keeps its hours.
            const struct {
                int id, numero;
                QDate fecha;
                const char *inicio, *final;
            } periodos[] = {{8, 1, primera, "18:00:00", "23:59:00"}, {9, 2, segunda, "8:00:00", "14:59:00"}};
            for (const auto& p : periodos)
                Anade(*base, {QStringLiteral("Periodes"),
                              {{QStringLiteral("AutoID"), p.id},
                               {QStringLiteral("Num Contest"), kNumContest},
                               {QStringLiteral("Num periode"), p.numero},
                               {QStringLiteral("Data inici"), FechaPeriodo(p.fecha)},
                               {QStringLiteral("Hora inici"), QString::fromLatin1(p.inicio)},
                               {QStringLiteral("Data final"), FechaPeriodo(p.fecha)},
                               {QStringLiteral("Hora final"), QString::fromLatin1(p.final)},
                               {QStringLiteral("Qth locator"), locator},
                               {QStringLiteral("Grid"), locator.left(4)},
                               {QStringLiteral("Nom QTH"), s.PoblacionEstacionBase},
                               {QStringLiteral("Num llista"), 1}}});
            // Single commit for the whole export: the rows of all tables become permanent
            // together, after the last insert has succeeded.
            t.commit();
        } catch (...) {
            base->close();
            throw;
        }
        base->close();
    } catch (const db::DbError& e) {
        files::removeFile(ruta);
        return falla(e.message());
    }
    // Set only after the commit and the close, so a true Hecho means the file is complete and no
    // longer held open here.
    r.Hecho = true;
    return r;
}

}  // namespace bv::concursos
