/*
 * Fills the work table Listados from a query of QSOs, prints that table, and exports the same kind
 * of query to an ADIF file. Filling and printing are separate calls that share nothing but the
 * rows of Listados, so the fill has to come first. Both long runs can take a tracker that lets
 * events run between rows; the fill also polls it for a stop request and reports progress to it.
 * The fill works in one transaction and then tries to put the query's cursor back on its starting
 * QSO.
 */
#include "qso/libro/ListadoLibro.h"

#include <QCoreApplication>
#include <QFile>

#include "countries/Indicativo.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "qsl/Windows1252.h"
#include "schema/Plantillas.h"

namespace bv::qso {

namespace {

// The copy loop uses the same index on both sides, so columns 0 to 34 of the query and of Listados
// must keep the same order.
constexpr int kCamposCopiados = 35;  // NumeroQso to Barra, by position
constexpr int kMaximaPagina = 32767;

// Cuts a text to the width of its target column: with size 10, "ABCDEFGHIJKL" becomes
// "ABCDEFGHIJ". Nulls, other types and text columns without a positive size pass unchanged.
QVariant Cortado(const QVariant& v, const db::FieldDef& destino) {
    if (v.isNull()) return v;
    if (destino.type != db::FieldType::Text) return v;
    const QString t = v.toString();
    return destino.size > 0 ? t.left(destino.size) : t;
}

// The first "-" and the character after it are not part of the callsign.
void QuitaGuion(QString& c) {
    const qsizetype g = c.indexOf(QLatin1Char('-'));
    if (g >= 0) c.remove(g, 2);
}

// A null number means the cursor stood on no record at the start; it is then left where the run
// ended.
void VuelveAlQso(db::Recordset& consulta, const QVariant& numero) {
    if (numero.isNull() || (consulta.bof() && consulta.eof())) return;
    consulta.findFirst(QStringLiteral("NumeroQso = ?"), {numero});
}

}  // namespace

bool SeguimientoLibro::Toca() const {
    if (!reloj_.isValid()) return true;
    // The count is tested first, so the clock is read on calls 16, 32 and so on. If only 4 ms have
    // passed at call 16, the next look is at call 32.
    return ++filas_ % 16 == 0 && reloj_.elapsed() >= 10;
}

bool SeguimientoLibro::TocanEventos() const {
    // Kept as 0 or 1 so that ProcesaEventos does not call Toca again, which would count the same
    // row twice.
    dicho_ = Toca();
    return dicho_ == 1;
}

void SeguimientoLibro::ProcesaEventos() {
    const bool toca = dicho_ >= 0 ? dicho_ == 1 : Toca();
    // Cleared before the events run, so a handler that comes back here does not find a used
    // answer.
    dicho_ = -1;
    if (!toca) return;
    QCoreApplication::processEvents();
    // Started after the events, so the time their handlers take is not part of the 10 ms.
    reloj_.start();
}

ResultadoListado RellenaListadoLibro(db::Database& libro, db::Recordset& consulta, int ultimaPagina,
                                     const QString& nombreLibroPrincipal, const QString& operadorBase,
                                     qsl::SeguimientoAdif* ventana) {
    ResultadoListado r;
    const bool vacia = consulta.bof() && consulta.eof();
    // Read before moveLast moves the cursor; at either end there is no current record to read.
    const QVariant recordado =
        vacia || consulta.eof() || consulta.bof() ? QVariant() : consulta.value(QStringLiteral("NumeroQso"));
    if (!vacia) consulta.moveLast();
    const qint64 total = vacia ? 0 : consulta.recordCount();
    const qint64 resto = total % kLineasPagina;
    // 100 QSOs give 2 full pages and a resto of 10, so 3 pages; 90 give exactly 2 and need no fill
    // rows.
    const qint64 paginas = total / kLineasPagina + (resto ? 1 : 0);
    // The sum is made in 64 bits and cannot overflow. With ultimaPagina 32765, 3 more pages would
    // reach 32768 and are refused.
    if (ultimaPagina < 0 || ultimaPagina + paginas > kMaximaPagina) {
        ui::msgBox(QStringLiteral("El número de la última página no puede pasar de %1").arg(kMaximaPagina),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
        VuelveAlQso(consulta, recordado);
        return r;
    }
    r.Paginas = int(paginas);

    // The delete and the new rows form one unit: an exception brings the former listing back,
    // while a stop request still commits the rows written so far.
    libro.beginTrans();
    try {
        libro.execute(QStringLiteral("DELETE FROM Listados"));
        auto listados = libro.openRecordset(QStringLiteral("Listados"), db::RecordsetType::Table);
        const QVector<db::FieldDef>& destino = listados->fields();
        const int cIndicativo = listados->fieldIndex(QStringLiteral("Indicativo"));
        const int cBarra = listados->fieldIndex(QStringLiteral("Barra"));
        const int cPropio = listados->fieldIndex(QStringLiteral("IndicativoPropio"));
        const int cOperador = listados->fieldIndex(QStringLiteral("OperadorBase"));
        const int cPagina = listados->fieldIndex(QStringLiteral("Pagina"));
        const int cLinea = listados->fieldIndex(QStringLiteral("Linea"));
        const QVariant propio = Cortado(nombreLibroPrincipal, destino[cPropio]);
        const QVariant operador = Cortado(operadorBase, destino[cOperador]);
        if (!vacia) consulta.moveFirst();
        const int primera = ultimaPagina + 1;
        const int ultima = ultimaPagina + int(paginas);
        // Without QSOs ultima is below primera and the body never runs, so the percentage below
        // never divides by zero.
        for (int p = primera; p <= ultima && !r.Interrumpido; ++p) {
            for (int l = 1; l <= kLineasPagina; ++l) {
                if (ventana) {
                    ventana->ProcesaEventos();
                    // Asked after the events, so a Cancel they have just handled stops the run
                    // before this line is written.
                    if (ventana->Cancelado()) {
                        r.Interrumpido = true;
                        break;
                    }
                }
                if (consulta.eof()) break;
                listados->addNew();
                for (int i = 0; i < kCamposCopiados; ++i)
                    listados->setValue(i, Cortado(consulta.value(i), destino[i]));
                // Replaces the values the positional copy has just stored: the portable part is
                // joined to the callsign first, the dash is removed from the result, and Barra is
                // blanked because Indicativo now holds it.
                QString indicativo = consulta.text(QStringLiteral("Indicativo"));
                const QString barra = consulta.text(QStringLiteral("Barra"));
                if (!barra.isEmpty()) paises::UneIndicativoBarra(indicativo, barra);
                QuitaGuion(indicativo);
                listados->setValue(cIndicativo, Cortado(indicativo, destino[cIndicativo]));
                listados->setValue(cBarra, QString());
                listados->setValue(cPropio, propio);
                listados->setValue(cOperador, operador);
                listados->setValue(cPagina, p);
                listados->setValue(cLinea, l);
                listados->update();
                consulta.moveNext();
            }
            if (ventana && !r.Interrumpido && ventana->MuestraProgreso())
                ventana->Progreso(int((p - ultimaPagina) * 100 / paginas));
        }
        if (!r.Interrumpido && resto) {
            for (int l = int(resto) + 1; l <= kLineasPagina; ++l) {
                listados->addNew();
                listados->setValue(cPagina, ultima);
                listados->setValue(cLinea, l);
                listados->update();
            }
        }
        listados->close();
        libro.commitTrans();
    } catch (...) {
        libro.rollback();
        VuelveAlQso(consulta, recordado);
        throw;
    }
    VuelveAlQso(consulta, recordado);
    return r;
}

bool ImprimeListadoLibro(const std::shared_ptr<db::Database>& libro, const QRect& geometria,
                         const QString& pdf, QWidget** vista) {
    const QString informe = QStringLiteral("Lridedir.rpt");
    try {
        schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseInformes));
        const QString carpeta = files::programFolder();
        report::extractTemplate(files::resolve(QString::fromLatin1(schema::kBaseInformes)), informe, carpeta);
        report::Report listado(report::loadTemplate(files::resolve(informe)), libro);
        if (pdf.isEmpty()) {
            QWidget* ventana = listado.preview(QStringLiteral("Libro de Ridedir"), geometria);
            // Set only on the preview path; with a PDF or after an error the caller's pointer
            // keeps its value.
            if (vista) *vista = ventana;
        } else
            listado.writePdf(pdf);
    } catch (const report::ReportError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"));
        return false;
    }
    return true;
}

qsl::EstacionAdif EstacionAdifDe(const EstacionBaseAdif& e) {
    return qsl::EstacionAdifEspana(e.Operador, e.Direccion, e.CodigoPostal, e.Poblacion, e.Provincia);
}

QString NombreCopiaAdifLibro(const QString& carpeta, const QDateTime& ahora) {
    const QString minuto = QStringLiteral("LRidedir") + ahora.toString(QStringLiteral("_ddMMyy_hhmm"));
    auto libre = [&](const QString& nombre) { return !files::exists(files::resolveIn(carpeta, nombre)); };
    QString nombre = minuto + QStringLiteral(".ADI");
    if (libre(nombre)) return nombre;
    const QString segundo = minuto + ahora.toString(QStringLiteral("ss"));
    nombre = segundo + QStringLiteral(".ADI");
    // At 14:05:09 the names tried end in _1405, _140509, _140509_2, _140509_3 and on. Nothing is
    // reserved: the name is free only at the time of the test.
    for (int n = 2; !libre(nombre); ++n) nombre = segundo + QStringLiteral("_%1.ADI").arg(n);
    return nombre;
}

qint32 ExportaAdifLibro(const QString& carpeta, db::Recordset& consulta, const EstacionBaseAdif& estacion,
                        const qsl::DatosAdif& datos, qsl::SeguimientoAdif* ventana, const QDateTime& ahora) {
    // Events run during an export can lead back into this function; the flag turns that call away
    // before it touches the file being written.
    static bool enCurso = false;
    if (enCurso) return -1;
    enCurso = true;
    struct Fin {
        // Runs on every way out, exceptions included; otherwise one failed export would block all
        // later ones.
        ~Fin() { enCurso = false; }
    } fin;

    const QString anterior = files::resolveIn(carpeta, QString::fromLatin1(kFicheroAdifLibro));
    if (files::exists(anterior)) {
        // Moved, not copied: a large file is kept at no cost.
        const QString destino = files::resolveIn(carpeta, NombreCopiaAdifLibro(carpeta, ahora));
        // The copy is tried only when the rename fails, and the original is removed only once the
        // copy has succeeded.
        if (!files::renameFile(anterior, destino) && files::copyFile(anterior, destino))
            files::removeFile(anterior);
    }
    QFile fichero(files::resolveIn(carpeta, QString::fromLatin1(kFicheroAdifLibro)));
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ui::msgBox(QStringLiteral("No se puede crear el fichero LRidedir.Adi"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"));
        // 0 here means that no file was opened, unlike the -1 of a call made during another
        // export.
        return 0;
    }
    fichero.write(qsl::CabeceraAdif());
    qint32 escritos = 0;
    qsl::DatosAdif conEstacion = datos;
    conEstacion.Estacion = EstacionAdifDe(estacion);
    qsl::EscribeRegistroAdif(consulta, fichero, escritos, conEstacion, ventana);
    // Closed before the message box, so the buffered records are already written out while the box
    // waits for an answer.
    fichero.close();
    ui::msgBox(QStringLiteral("Se ha generado el fichero LRidedir.ADI en la carpeta ") + files::folderText(files::programFolder()) +
                   QStringLiteral(" con ") +
                   QString::number(escritos) +
                   QStringLiteral(" contactos. El proceso de Exportacion ha finalizado"),
               ui::Buttons::Ok, ui::Icon::Information);
    return escritos;
}

}  // namespace bv::qso
