/*
 * Turns the stored labels or addresses into listing rows, one for each position on the sheets, and
 * prints that listing with a report template. PreparaListadoEtiquetas reads the stored rows in
 * order, has LlenaListadoEtiquetas lay them out in memory and writes the result to the mode's
 * listing table. During the layout one index into the stored rows is passed down to the
 * formatters, because a label of several QSOs uses up more than one row. ImprimeListadoEtiquetas
 * works from the table, not from the rows in memory, so the listing has to be prepared first.
 */
#include "qsl/ListadoEtiquetas.h"

#include <QDateTime>

#include <QPrinter>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/report/WindowPrint.h"
#include "schema/Plantillas.h"

namespace bv::qsl {

namespace {

// Has to equal the length of CamposDatoEtiqueta, because listing values are bound to their columns
// by position.
constexpr int kDatos = 11;
constexpr int kLineas = 7;
constexpr int kAnchoLinea = 60;
// Valid for stored rows only: in a listing row the same index, 11, holds the first text line.
constexpr int kManager = kDatos;  // after the data fields in a stored QSL row
constexpr int kCamposDireccion = 4;

// Gives empty text for a null value and for an index past the end. The second case occurs when the
// logbook has no DatoManager column and the stored row ends after eleven values.
QString Texto(const FilaEtiqueta& fila, int i) {
    return i < fila.size() && !fila[i].isNull() ? fila[i].toString() : QString();
}

// The stored date as the label prints it, dd-mm-yyyy.
QString FechaEtiqueta(const QVariant& v) {
    // The value may arrive as a date, a date with time or text. Text is read by its first ten
    // characters, so "2024-03-05 00:00:00" gives "05-03-2024"; text that is no such date is
    // printed unchanged.
    if (v.isNull()) return {};
    QDate d;
    if (v.metaType().id() == QMetaType::QDateTime) d = v.toDateTime().date();
    else if (v.metaType().id() == QMetaType::QDate) d = v.toDate();
    else d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
}

// A number with at least four digits; empty when empty or all zeros.
QString CuatroCifras(const QString& texto) {
    // "7" becomes "0007", "-5" becomes "-0005", and "12345" keeps its five digits. Text that is
    // not a whole number comes back trimmed, and "0000" counts as no value.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) return t;
    if (n == 0) return {};
    return n < 0 ? QStringLiteral("-%1").arg(-n, 4, 10, QLatin1Char('0'))
                 : QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Eighteen null values. A label row is therefore never empty, which matters because an empty row
// means a blank position to PreparaListadoEtiquetas.
FilaEtiqueta FilaQslVacia() {
    return FilaEtiqueta(kDatos + kLineas);
}

// Copies the data fields only, so a manager at the end of the stored row stays out of the text
// lines. Values the stored row lacks become null.
void CopiaDatos(const FilaEtiqueta& almacenada, FilaEtiqueta& listado) {
    for (int i = 0; i < kDatos; ++i) listado[i] = i < almacenada.size() ? almacenada[i] : QVariant();
}

void PonLinea(FilaEtiqueta& listado, int linea, const QString& texto) {
    listado[kDatos + linea - 1] = texto.left(kAnchoLinea);
}

QString LineaDestino(const FilaEtiqueta& almacenada) {
    QString linea = QStringLiteral("To Radio: ") + Texto(almacenada, 0);
    const QString manager = Texto(almacenada, kManager);
    if (!manager.isEmpty()) linea += QStringLiteral(" vía ") + manager;
    return linea;
}

// The compact form puts a whole QSO on one line, which leaves room for five of them on a label.
QString LineaQso(const FilaEtiqueta& f) {
    return QStringLiteral("DATE:") + FechaEtiqueta(f.value(1)) + QStringLiteral(" UTC:") + Texto(f, 2) +
           QStringLiteral(" RST:") + Texto(f, 3) + QStringLiteral(" MHZ:") + Texto(f, 4) + QStringLiteral(" ") +
           Texto(f, 5);
}

}  // namespace

// The formatters address these fields by number (0 the station, 1 the date, 6 the contest), so a
// change of order here changes what they print.
const QStringList& CamposDatoEtiqueta() {
    static const QStringList campos{
        QStringLiteral("DatoQso"),           QStringLiteral("DatoFecha"),
        QStringLiteral("DatoHora"),          QStringLiteral("DatoRst"),
        QStringLiteral("DatoBanda"),         QStringLiteral("DatoModo"),
        QStringLiteral("DatoConcurso"),      QStringLiteral("DatoNumeralEnviado"),
        QStringLiteral("DatoNumeralRecibido"), QStringLiteral("DatoLiteralEnviado"),
        QStringLiteral("DatoLiteralRecibido")};
    return campos;
}

QString ColumnaOrdenQsos(int indice) {
    static const char* const columnas[] = {"DatoFecha", "DatoHora", "DatoBanda", "DatoModo", "DatoRst"};
    return QString::fromLatin1(indice >= 0 && indice < 5 ? columnas[indice] : columnas[0]);
}

// The points come from DatoLiteralRecibido, the serial from DatoNumeralEnviado and the reference
// from DatoLiteralEnviado. The first two are padded to four digits and become empty when zero,
// which drops their part of the label line.
DatosConcursoEtiqueta ObtieneDatosConcursoEtiqueta(const FilaEtiqueta& almacenada) {
    return {CuatroCifras(Texto(almacenada, 10)), CuatroCifras(Texto(almacenada, 7)), Texto(almacenada, 9)};
}

FilaEtiqueta FormateaLineasEtiquetaQsl(const FilaEtiqueta& almacenada, const QString& nota) {
    FilaEtiqueta listado = FilaQslVacia();
    CopiaDatos(almacenada, listado);
    PonLinea(listado, 1, LineaDestino(almacenada));
    PonLinea(listado, 2,
             QStringLiteral("DATE:") + FechaEtiqueta(almacenada.value(1)) + QStringLiteral("  UTC:") +
                 Texto(almacenada, 2));
    PonLinea(listado, 3,
             QStringLiteral("RST:") + Texto(almacenada, 3) + QStringLiteral("  MHZ:") + Texto(almacenada, 4) +
                 QStringLiteral("  2x:") + Texto(almacenada, 5));
    const QString concurso = Texto(almacenada, 6);
    if (!concurso.isEmpty()) {
        const DatosConcursoEtiqueta c = ObtieneDatosConcursoEtiqueta(almacenada);
        if (concurso.startsWith(QLatin1String("ACT-"))) {
            PonLinea(listado, 4, QStringLiteral("ACTIVADO:") + concurso.mid(4));
            if (!c.referencia.isEmpty()) PonLinea(listado, 5, QStringLiteral("REF: ") + c.referencia);
        } else {
            PonLinea(listado, 4, QStringLiteral("CONCURSO:") + concurso);
            QString linea;
            if (!c.numeral.isEmpty()) linea = QStringLiteral("Núm.:") + c.numeral + QStringLiteral("-");
            if (!c.puntos.isEmpty()) linea += QStringLiteral("Puntos:") + c.puntos + QStringLiteral("-");
            if (!c.referencia.isEmpty()) linea += QStringLiteral("Control:") + c.referencia;
            if (!linea.isEmpty()) PonLinea(listado, 5, linea);
        }
    }
    PonLinea(listado, 6, nota);
    return listado;
}

// Needs `actual` to be a valid index and the rows sorted by station, since it looks only at the
// rows directly after it. Seven QSOs of one station make a label of five and then one of two. The
// manager is taken from the first row.
FilaEtiqueta FormateaLineasEtiquetaVariosQso(const QVector<FilaEtiqueta>& almacenadas, qsizetype& actual,
                                             const QString& nota) {
    const FilaEtiqueta& primera = almacenadas[actual];
    FilaEtiqueta listado = FilaQslVacia();
    CopiaDatos(primera, listado);
    const QString estacion = Texto(primera, 0);
    PonLinea(listado, 1, LineaDestino(primera));
    PonLinea(listado, 2, LineaQso(primera));
    PonLinea(listado, 3, nota);
    for (int k = 2; k <= 5; ++k) {
        if (actual + 1 >= almacenadas.size()) break;
        const FilaEtiqueta& siguiente = almacenadas[actual + 1];
        // The data fields keep this label's own last QSO.
        if (Texto(siguiente, 0) != estacion) break;
        ++actual;
        CopiaDatos(siguiente, listado);
        PonLinea(listado, k + 1, LineaQso(siguiente));
        PonLinea(listado, k + 2, nota);
    }
    return listado;
}

// On return `actual` is the last row used, not the next one; the caller steps past it. Addresses
// and single-QSO labels leave it unchanged.
FilaEtiqueta CopiaDatosEtiqueta(const QVector<FilaEtiqueta>& almacenadas, qsizetype& actual,
                                const OpcionesListado& opciones) {
    if (opciones.tipo == TipoEtiquetas::Direcciones) {
        FilaEtiqueta listado(kCamposDireccion);
        for (int i = 0; i < kCamposDireccion; ++i) listado[i] = almacenadas[actual].value(i);
        return listado;
    }
    if (opciones.variosQso) return FormateaLineasEtiquetaVariosQso(almacenadas, actual, opciones.nota);
    return FormateaLineasEtiquetaQsl(almacenadas[actual], opciones.nota);
}

QVector<FilaEtiqueta> LlenaListadoEtiquetas(const QVector<FilaEtiqueta>& almacenadas, const HojaEtiquetas& hoja,
                                            const OpcionesListado& opciones) {
    QVector<FilaEtiqueta> listado;
    const int filas = hoja.filas;
    const int columnas = hoja.columnas;
    if (filas <= 0 || columnas <= 0) return listado;
    // The first position to print on, counted from 1 across and then down. With 3 columns,
    // starting row 2 and column 2 give 2 + 1 * 3 = 5, so positions 1 to 4 of the first sheet stay
    // blank.
    const qint64 inicio = qint64(hoja.colInicial) + (qint64(hoja.filaInicial) - 1) * columnas;
    const int posiciones = filas * columnas;
    qsizetype actual = 0;
    // The first sheet is entered even without stored labels, so its leading blank positions are
    // still listed.
    for (int pliego = 0; pliego == 0 || actual < almacenadas.size(); ++pliego) {
        for (int p = 1; p <= posiciones; ++p) {
            const int fila = (p - 1) / columnas + 1;
            // The first and last row settings apply to every sheet, the starting position only to
            // the first.
            const bool enBlanco = (fila == 1 && !hoja.primeraFila) || (fila == filas && !hoja.ultimaFila) ||
                                  (pliego == 0 && p < inicio);
            if (enBlanco) {
                listado.append(FilaEtiqueta());
                continue;
            }
            // Positions after the last label get no row, so the listing can end in the middle of a
            // sheet.
            if (actual >= almacenadas.size()) return listado;
            listado.append(CopiaDatosEtiqueta(almacenadas, actual, opciones));
            ++actual;
        }
    }
    return listado;
}

qsizetype PreparaListadoEtiquetas(db::Database& libro, const HojaEtiquetas& hoja, const OpcionesListado& opciones,
                                  const QString& ordenQsos) {
    const bool qsl = opciones.tipo == TipoEtiquetas::Qsl;
    const QString tabla = qsl ? QStringLiteral("ListadoEtiquetasQsl") : QStringLiteral("ListadoDirecciones");
    QStringList leidos;
    QStringList escritos;
    if (qsl) {
        leidos = CamposDatoEtiqueta();
        // Copied before DatoManager is added below: the manager is read for the text lines but has
        // no column of its own in the listing.
        escritos = leidos;
        for (int i = 1; i <= kLineas; ++i) escritos << QStringLiteral("Linea%1Etiqueta").arg(i);
        if (libro.hasField(QStringLiteral("DatosEtiquetasQsl"), QStringLiteral("DatoManager")))
            leidos << QStringLiteral("DatoManager");
    } else {
        // The address columns are taken by position, the first four of the stored table, and the
        // same names are used to write the listing.
        const auto def = libro.tableDef(QStringLiteral("DatosDirecciones"));
        for (int i = 0; i < kCamposDireccion && i < def.fields.size(); ++i) leidos << def.fields[i].name;
        escritos = leidos;
    }
    // The sort column is one of a fixed list, never text from outside.
    int indice = 0;
    while (indice < 5 && ColumnaOrdenQsos(indice) != ordenQsos) ++indice;
    // Sorting by DatoQso first brings the QSOs of a station together, which the labels of several
    // QSOs depend on. An unknown `ordenQsos` ends the search at 5, which ColumnaOrdenQsos turns
    // into DatoFecha.
    const QString orden = qsl ? QStringLiteral("DatoQso, ") + ColumnaOrdenQsos(indice) : QStringLiteral("Nombre");
    QStringList citados;
    for (const QString& c : leidos) citados << QLatin1Char('[') + c + QLatin1Char(']');
    const QString consulta = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                 .arg(citados.join(QStringLiteral(", ")),
                                      qsl ? QStringLiteral("DatosEtiquetasQsl") : QStringLiteral("DatosDirecciones"),
                                      orden);

    // Emptying and refilling belong to one transaction, committed after the last row is written.
    db::Transaction transaccion(libro);
    libro.execute(QStringLiteral("DELETE FROM ") + tabla);
    QVector<FilaEtiqueta> almacenadas;
    {
        auto origen = libro.openRecordset(consulta, db::RecordsetType::Snapshot);
        const int n = origen->fieldCount();
        while (!origen->eof()) {
            FilaEtiqueta fila(n);
            for (int i = 0; i < n; ++i) fila[i] = origen->value(i);
            almacenadas.append(std::move(fila));
            origen->moveNext();
        }
    }
    const QVector<FilaEtiqueta> listado = LlenaListadoEtiquetas(almacenadas, hoja, opciones);
    QStringList marcas;
    for (int i = 0; i < escritos.size(); ++i) marcas << QStringLiteral("?");
    QStringList columnas;
    for (const QString& c : escritos) columnas << QLatin1Char('[') + c + QLatin1Char(']');
    const QString inserta = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    const QString blanco = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabla);
    // An older logbook's work table may be narrower than its stored labels.
    const db::TableDef destino = libro.tableDef(tabla);
    // The width limit of each written column; 0 means the value is not cut, as for columns that
    // are not text or have no size.
    QVector<int> anchos;
    for (const QString& c : escritos) {
        const db::FieldDef* f = destino.field(c);
        anchos.append(f && f->type == db::FieldType::Text && f->size > 0 ? f->size : 0);
    }
    for (const FilaEtiqueta& fila : listado) {
        // A blank position still needs its own row, otherwise the labels after it would move up on
        // the sheet.
        if (fila.isEmpty()) {
            libro.executeRows(blanco);
            continue;
        }
        QVariantList valores(fila.begin(), fila.begin() + qMin<qsizetype>(fila.size(), escritos.size()));
        while (valores.size() < escritos.size()) valores.append(QVariant());
        // Only text is cut: a 60-character line going into a column of 50 keeps its first 50
        // characters, while dates and numbers pass unchanged.
        for (int i = 0; i < valores.size(); ++i)
            if (anchos[i] > 0 && valores[i].typeId() == QMetaType::QString && valores[i].toString().size() > anchos[i])
                valores[i] = valores[i].toString().left(anchos[i]);
        libro.executeRows(inserta, valores);
    }
    transaccion.commit();
    return listado.size();
}

QString NombrePlantillaEtiquetas(TipoEtiquetas tipo, int formato, bool variosQso) {
    // For addresses `variosQso` has no effect. Format 10 gives the digit 0, as in "EtiqQsl0.rpt".
    const char* familia = tipo == TipoEtiquetas::Direcciones ? "EtiqDir" : variosQso ? "EQslV" : "EtiqQsl";
    return QString::fromLatin1(familia) + QString::number(formato % 10) + QStringLiteral(".rpt");
}

void ImprimeListadoEtiquetas(const std::shared_ptr<db::Database>& libro, const QString& plantilla,
                             const QString& pdf, QWidget* ventana) {
    // The order matters: the report store has to be in place before the template can be extracted,
    // and the template has to be in the program folder before it is loaded.
    schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseInformes));
    const QString carpeta = files::programFolder();
    report::extractTemplate(files::resolve(QString::fromLatin1(schema::kBaseInformes)), plantilla, carpeta);
    report::Report etiquetas(report::loadTemplate(files::resolve(plantilla)), libro);
    if (!pdf.isEmpty()) {
        etiquetas.writePdf(pdf);
        return;
    }
    const auto impresora = report::choosePrinter(ventana, QPrinter::HighResolution);
    if (!impresora) return;
    etiquetas.print(*impresora);
    // A printer that ends in the error state is reported as an exception, so the caller learns of
    // it in the same way as of other report errors.
    if (impresora->printerState() == QPrinter::Error)
        throw report::ReportError(QStringLiteral("La impresora no ha podido imprimir las etiquetas."));
}

}  // namespace bv::qsl
