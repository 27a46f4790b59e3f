/*
 * Builds the template databases from CSV definitions, data rows, report texts and sounds. Each
 * template is created under a temporary name: its tables come first, then its rows, all in one
 * transaction, followed by the contest and country steps. Once compacted and closed, it takes the
 * place of the earlier file. Input that fails a check throws, in most cases naming file and line,
 * and the half-built database is deleted. The country file is read once and shared by all the
 * templates.
 */
#include "schema/generador/Generador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

#include "platform/db/Database.h"
#include "schema/LibrosRidedir.h"
#include "schema/Pasos.h"
#include "schema/PasosConcursos.h"
#include "schema/Plantillas.h"
#include "schema/TablasListados.h"
#include "schema/Csv.h"
#include "schema/generador/FicheroPaises.h"
#include "schema/generador/Municipios.h"
#include "schema/generador/Paises.h"

namespace bv::schema::generador {

namespace {

using db::FieldDef;
using db::FieldType;

// Being noreturn, it lets functions such as SiNo end on a call to it without returning a value.
[[noreturn]] void Falla(const QString& que) {
    throw std::runtime_error(que.toStdString());
}

// The names must match exactly, capitals included: "text" is an unknown type. `donde` is the file
// and line for the message.
FieldType TipoDeNombre(const QString& nombre, const QString& donde) {
    static const QHash<QString, FieldType> tipos = {
        {QStringLiteral("Boolean"), FieldType::Boolean},   {QStringLiteral("Byte"), FieldType::Byte},
        {QStringLiteral("Integer"), FieldType::Integer},   {QStringLiteral("Long"), FieldType::Long},
        {QStringLiteral("Currency"), FieldType::Currency}, {QStringLiteral("Single"), FieldType::Single},
        {QStringLiteral("Double"), FieldType::Double},     {QStringLiteral("Date"), FieldType::Date},
        {QStringLiteral("Text"), FieldType::Text},         {QStringLiteral("Memo"), FieldType::Memo},
        {QStringLiteral("Counter"), FieldType::Counter},   {QStringLiteral("LongBinary"), FieldType::LongBinary},
    };
    const auto tipo = tipos.find(nombre);
    if (tipo == tipos.end()) Falla(QStringLiteral("%1: tipo desconocido %2").arg(donde, nombre));
    return *tipo;
}

// An empty cell means no, so only the positive cases need writing. Case and outer spaces do not
// matter, and "si" passes with or without its accent.
bool SiNo(const QString& texto, const QString& donde) {
    const QString t = texto.trimmed().toLower();
    if (t.isEmpty() || t == QStringLiteral("no")) return false;
    if (t == QStringLiteral("si") || t == QStringLiteral("sí")) return true;
    Falla(QStringLiteral("%1: se esperaba si o no y hay %2").arg(donde, texto));
}

// The headings must be the same, in the same order, with no trimming. An empty file fails here
// too, so callers can start their loops at row 1.
void CompruebaCabecera(const QVector<FilaCsv>& filas, const QStringList& cabecera, const QString& ruta) {
    if (filas.isEmpty() || filas.first().celdas != cabecera)
        Falla(QStringLiteral("%1: se esperaba la cabecera %2").arg(Donde(ruta, 1), cabecera.join(u',')));
}

// Tables in the order of their first line.
QVector<db::TableDef> LeeTablas(const QString& ruta) {
    const QVector<FilaCsv> filas = LeeCsv(ruta);
    CompruebaCabecera(filas, {"Tabla", "Campo", "Tipo", "Tamaño", "LongitudCero"}, ruta);
    QVector<db::TableDef> tablas;
    for (qsizetype i = 1; i < filas.size(); ++i) {
        const FilaCsv& fila = filas[i];
        const QString donde = Donde(ruta, fila.linea);
        if (fila.celdas.size() != 5) Falla(QStringLiteral("%1: se esperaban 5 columnas").arg(donde));
        const QString tabla = fila.celdas[0].trimmed();
        FieldDef campo;
        campo.name = fila.celdas[1].trimmed();
        campo.type = TipoDeNombre(fila.celdas[2].trimmed(), donde);
        const QString tamano = fila.celdas[3].trimmed();
        // Only Text has a size, from 1 to 255. A size on another type is an error rather than
        // ignored, since it points to a wrong type or a shifted cell.
        if (campo.type == FieldType::Text) {
            bool ok = false;
            campo.size = tamano.toInt(&ok);
            if (!ok || campo.size <= 0 || campo.size > 255)
                Falla(QStringLiteral("%1: un campo Text necesita un tamaño de 1 a 255").arg(donde));
        } else if (!tamano.isEmpty()) {
            Falla(QStringLiteral("%1: solo los campos Text llevan tamaño").arg(donde));
        }
        const bool texto = campo.type == FieldType::Text || campo.type == FieldType::Memo;
        const QString cero = fila.celdas[4].trimmed();
        // Text and Memo accept the empty string unless the cell says "no". On other types "no" is
        // accepted and changes nothing.
        campo.allowZeroLength = texto && cero != QStringLiteral("no");
        if (!cero.isEmpty() && cero != QStringLiteral("no"))
            Falla(QStringLiteral("%1: LongitudCero es vacío o no").arg(donde));
        if (tabla.isEmpty() || campo.name.isEmpty())
            Falla(QStringLiteral("%1: faltan la tabla o el campo").arg(donde));
        // The rows of a table need not stand together: each one looks its table up by name and
        // adds its field at the end, so the fields keep the order of the file.
        auto existente = std::find_if(tablas.begin(), tablas.end(),
                                      [&](const db::TableDef& t) { return t.name == tabla; });
        if (existente == tablas.end()) {
            tablas.append(db::TableDef{tabla, {}, {}});
            // Appending may move the list's storage, so the iterator has to be taken again before
            // it is used below.
            existente = tablas.end() - 1;
        }
        if (existente->fieldIndex(campo.name) >= 0)
            Falla(QStringLiteral("%1: campo repetido %2").arg(donde, campo.name));
        existente->fields.append(campo);
    }
    return tablas;
}

// The index file is optional, and a template without one keeps its tables as they are. The tables
// must have been read before, because each index is attached to one of them.
void LeeIndices(const QString& ruta, QVector<db::TableDef>& tablas) {
    if (!QFileInfo::exists(ruta)) return;
    const QVector<FilaCsv> filas = LeeCsv(ruta);
    CompruebaCabecera(filas, {"Tabla", "Indice", "Campos", "Primario", "Unico"}, ruta);
    for (qsizetype i = 1; i < filas.size(); ++i) {
        const FilaCsv& fila = filas[i];
        const QString donde = Donde(ruta, fila.linea);
        if (fila.celdas.size() != 5) Falla(QStringLiteral("%1: se esperaban 5 columnas").arg(donde));
        const QString tabla = fila.celdas[0].trimmed();
        auto def = std::find_if(tablas.begin(), tablas.end(),
                                [&](const db::TableDef& t) { return t.name == tabla; });
        if (def == tablas.end())
            Falla(QStringLiteral("%1: la tabla %2 no está en las tablas").arg(donde, tabla));
        db::IndexDef indice;
        indice.name = fila.celdas[1].trimmed();
        // Several fields share one cell, separated by spaces and in index order: "Banda Modo"
        // gives two fields. A field whose name contains a space cannot be named here.
        indice.fields = fila.celdas[2].split(u' ', Qt::SkipEmptyParts);
        indice.primary = SiNo(fila.celdas[3], donde);
        // A primary index is unique by definition. With Primario set, the Unico cell is not even
        // read, so it can stay empty.
        indice.unique = indice.primary || SiNo(fila.celdas[4], donde);
        if (indice.name.isEmpty() || indice.fields.isEmpty())
            Falla(QStringLiteral("%1: faltan el nombre o los campos del índice").arg(donde));
        // Checked here so that a misspelt field is reported with its line in the CSV, before any
        // database is created.
        for (const QString& campo : indice.fields) {
            if (def->fieldIndex(campo) < 0)
                Falla(QStringLiteral("%1: la tabla %2 no tiene el campo %3").arg(donde, tabla, campo));
        }
        def->indexes.append(indice);
    }
}

// A null text becomes a null value. A text that is empty but not null is different: Text and Memo
// store it as it is, while numbers, booleans and dates refuse it.
QVariant ValorDeTexto(const QString& texto, const FieldDef& campo, const QString& donde) {
    if (texto.isNull()) return {};
    bool ok = true;
    QVariant valor;
    switch (campo.type) {
        case FieldType::Text:
        case FieldType::Memo:
            return texto;
        case FieldType::LongBinary:
            valor = QByteArray::fromBase64(texto.trimmed().toLatin1());
            break;
        // Data cells use "true" and "false" in any case, not the "si" and "no" of the index file,
        // and an empty text is an error.
        case FieldType::Boolean: {
            const QString t = texto.trimmed().toLower();
            ok = t == QStringLiteral("true") || t == QStringLiteral("false");
            valor = t == QStringLiteral("true");
            break;
        }
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Counter:
            valor = texto.trimmed().toLongLong(&ok);
            break;
        case FieldType::Currency:
        case FieldType::Single:
        case FieldType::Double:
            // Both decimal signs are accepted: "3,5" and "3.5" give 3.5. Thousands separators are
            // not, since "1.234,5" turns into "1.234.5" and fails.
            valor = QString(texto).replace(u',', u'.').trimmed().toDouble(&ok);
            break;
        case FieldType::Date: {
            // Expects year, month and day in ISO order; a day that does not exist, such as 30
            // February, is refused.
            const QDate fecha = QDate::fromString(texto.trimmed(), Qt::ISODate);
            ok = fecha.isValid();
            valor = fecha;
            break;
        }
    }
    if (!ok) Falla(QStringLiteral("%1: %2 no vale para el campo %3").arg(donde, texto, campo.name));
    return valor;
}

// The table is the file's name up to its first dot: Comandos.Kenwood.csv
// adds rows to Comandos, so that a catalogue can ship in several files.
void EscribeFilas(db::Database& base, const QString& ruta) {
    const QString tabla = QFileInfo(ruta).baseName();
    const db::TableDef def = base.tableDef(tabla);
    const QVector<FilaCsv> filas = LeeCsv(ruta);
    // A file without rows adds nothing and is no error, although its table must still be found.
    if (filas.isEmpty()) return;
    QVector<const FieldDef*> campos;
    // The first row chooses the fields, so a file may list them in any order and leave some out.
    // Those left out are never set here.
    for (const QString& nombre : filas.first().celdas) {
        const FieldDef* campo = def.field(nombre.trimmed());
        if (!campo)
            Falla(QStringLiteral("%1: la tabla %2 no tiene el campo %3").arg(Donde(ruta, 1), tabla, nombre));
        // These point into `def`, which must stay alive and unchanged until the last row is
        // written.
        campos.append(campo);
    }
    auto recordset = base.openRecordset(def.name, db::RecordsetType::Dynaset);
    for (qsizetype i = 1; i < filas.size(); ++i) {
        const FilaCsv& fila = filas[i];
        const QString donde = Donde(ruta, fila.linea);
        if (fila.celdas.size() != campos.size())
            Falla(QStringLiteral("%1: se esperaban %2 columnas").arg(donde).arg(campos.size()));
        // Each row is set between addNew and update. If a value is refused halfway, the exception
        // leaves before update and the caller's transaction ends with it.
        recordset->addNew();
        for (qsizetype c = 0; c < campos.size(); ++c)
            recordset->setValue(campos[c]->name, ValorDeTexto(fila.celdas[c], *campos[c], donde));
        recordset->update();
    }
}

// The report templates, one row each, their text as it stands in the file.
void EscribeInformes(db::Database& base, const QDir& carpeta) {
    auto tabla = base.openRecordset(QStringLiteral("Report"), db::RecordsetType::Dynaset);
    // Sorted by name, so the rows do not depend on the order in which the file system lists the
    // files.
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
        QFile fichero(carpeta.filePath(nombre));
        if (!fichero.open(QIODevice::ReadOnly))
            Falla(QStringLiteral("No se puede leer %1").arg(fichero.fileName()));
        tabla->addNew();
        // Only the last extension is dropped: "a.b.rpt" is stored as "a.b". Data files differ, as
        // their table name ends at the first dot.
        tabla->setValue(QStringLiteral("Report"), QFileInfo(nombre).completeBaseName());
        tabla->setValue(QStringLiteral("Fichero"), QString::fromUtf8(fichero.readAll()));
        tabla->update();
    }
}

// The label sheet templates, three per format of FormatosEtiquetas.csv:
// QSL labels of one QSO, of several QSOs, and addresses.
void EscribeInformesEtiquetas(db::Database& base, const QString& ruta) {
    const QVector<FilaCsv> filas = LeeCsv(ruta);
    auto tabla = base.openRecordset(QStringLiteral("Report"), db::RecordsetType::Dynaset);
    for (qsizetype i = 1; i < filas.size(); ++i) {
        const FilaCsv& fila = filas[i];
        const QString donde = Donde(ruta, fila.linea);
        // One flag per cell, so that all five conversions run and a single test below covers them.
        bool ok[5] = {};
        if (fila.celdas.size() != 5) Falla(QStringLiteral("%1: se esperaban 5 columnas").arg(donde));
        const int formato = fila.celdas[0].toInt(&ok[0]);
        const double ancho = fila.celdas[1].toDouble(&ok[1]);
        const double alto = fila.celdas[2].toDouble(&ok[2]);
        const int numFilas = fila.celdas[3].toInt(&ok[3]);
        const int columnas = fila.celdas[4].toInt(&ok[4]);
        // The limit of 10 comes from the report names, which carry one digit: 1 to 9 stand as they
        // are and 10 becomes 0. An 11 would repeat the name of format 1.
        if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) || formato < 1 || formato > 10)
            Falla(QStringLiteral("%1: formato mal escrito").arg(donde));
        const QString medidas = QStringLiteral("%1 x %2 mm").arg(ancho).arg(alto);
        // The top margin centres the rows in a height of 297 mm: 8 rows of 35 take 280, which
        // leaves 17, so 8.5 above. Labels narrower than 100 get font 7, the rest font 8.
        QString comun = QStringLiteral("labels = %1 x %2\nlabel = %3 x %4\ntop = %5\nfont = %6\n")
                            .arg(numFilas)
                            .arg(columnas)
                            .arg(ancho)
                            .arg(alto)
                            .arg((297.0 - numFilas * alto) / 2.0)
                            .arg(ancho < 100 ? 7 : 8);
        // Seven lines, from Linea1Etiqueta to Linea7Etiqueta, shared by both QSL families.
        QString lineasQsl;
        for (int l = 1; l <= 7; ++l) lineasQsl += QStringLiteral("line = Linea%1Etiqueta\n").arg(l);
        // The two QSL families differ only in name and title; they use the same table and lines.
        // Addresses have their own table and four named lines.
        const struct {
            const char* prefijo;
            const char* titulo;
            const char* tabla;
            QString lineas;
        } familias[] = {
            {"EtiqQsl", "Etiquetas QSL", "ListadoEtiquetasQsl", lineasQsl},
            {"EQslV", "Etiquetas QSL de varios QSO", "ListadoEtiquetasQsl", lineasQsl},
            {"EtiqDir", "Etiquetas de direcciones", "ListadoDirecciones",
             QStringLiteral("line = Nombre\nline = Direccion\nline = Poblacion\nline = Provincia\n")},
        };
        for (const auto& f : familias) {
            const QString texto = QStringLiteral("# Hecha al compilar desde FormatosEtiquetas.csv.\n"
                                                 "title = %1 %2\ntable = %3\n")
                                      .arg(QString::fromUtf8(f.titulo), medidas, QString::fromLatin1(f.tabla)) +
                                  comun + f.lineas;
            tabla->addNew();
            // Format 3 gives EtiqQsl3, EQslV3 and EtiqDir3; format 10 gives EtiqQsl0, EQslV0 and
            // EtiqDir0.
            tabla->setValue(QStringLiteral("Report"),
                            QString::fromLatin1(f.prefijo) + QString::number(formato % 10));
            tabla->setValue(QStringLiteral("Fichero"), texto);
            tabla->update();
        }
    }
}

// A short silent wave (16-bit mono, 22050 Hz), for a build machine without
// the speech synthesiser: the database keeps every name it is looked up by.
QByteArray OndaSilenciosa() {
    // 2205 samples at 22050 per second last a tenth of a second, and at two bytes each they take
    // 4410 bytes.
    const quint32 muestras = 2205, datos = muestras * 2;
    QByteArray onda;
    // Wave files store numbers with the low byte first. Writing byte by byte gives that on any
    // machine: 22050 is 0x5622 and goes out as 22 56 00 00.
    auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) onda.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](quint16 v) { onda.append(char(v & 0xFF)).append(char(v >> 8)); };
    onda.append("RIFF");
    // This size leaves out the first 8 bytes of the file: 36 bytes of header remain, plus 4410 of
    // data, which makes 4446 in a file of 4454.
    u32(36 + datos);
    onda.append("WAVEfmt ");
    // The format block: its length of 16, PCM, one channel, the sample rate, bytes per second,
    // bytes per sample and bits per sample. The 44100 is 22050 times 2 and must follow any change
    // of rate or width.
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    onda.append("data");
    u32(datos);
    onda.append(QByteArray(int(datos), '\0'));
    return onda;
}

// The sounds of table Sonidos: each text of `ruta` (name, text) spoken into
// a wave file by espeak-ng, in Spanish, the text read as SSML.
void EscribeSonidos(db::Database& base, const QString& ruta) {
    // Looked up once for all the sounds. Without the synthesiser the build goes on with a warning
    // and every sound is silent; if it is there but fails on a text, the build stops.
    const QString sintetizador = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (sintetizador.isEmpty())
        std::fprintf(stderr, "aviso: falta espeak-ng (scripts/setup); los sonidos quedan en silencio\n");
    // The folder and the last wave file in it are deleted when this object goes out of scope, also
    // after an exception.
    QTemporaryDir trabajo;
    if (!trabajo.isValid()) Falla(QStringLiteral("No se puede crear una carpeta temporal"));
    const QVector<FilaCsv> filas = LeeCsv(ruta);
    CompruebaCabecera(filas, {"Sonido", "Texto"}, ruta);
    auto tabla = base.openRecordset(QStringLiteral("Sonidos"), db::RecordsetType::Dynaset);
    for (qsizetype i = 1; i < filas.size(); ++i) {
        const FilaCsv& fila = filas[i];
        const QString donde = Donde(ruta, fila.linea);
        if (fila.celdas.size() != 2 || fila.celdas[0].trimmed().isEmpty())
            Falla(QStringLiteral("%1: se esperaban el sonido y su texto").arg(donde));
        QByteArray onda = OndaSilenciosa();
        if (!sintetizador.isEmpty()) {
            // The same file name serves every sound, because each wave is read into memory before
            // the next run writes over it.
            const QString wav = trabajo.filePath(QStringLiteral("sonido.wav"));
            QProcess voz;
            // The arguments go as a list and through no shell, so quotes and SSML tags in the text
            // arrive unchanged.
            voz.start(sintetizador, {QStringLiteral("-v"), QStringLiteral("es"), QStringLiteral("-m"),
                                     QStringLiteral("-w"), wav, fila.celdas[1]});
            QFile fichero(wav);
            // The order matters: the file is opened only after the process has ended well. A
            // program that fails to start, or takes more than 60 seconds, already fails at the
            // first test.
            if (!voz.waitForFinished(60000) || voz.exitStatus() != QProcess::NormalExit || voz.exitCode() != 0 ||
                !fichero.open(QIODevice::ReadOnly))
                Falla(QStringLiteral("%1: espeak-ng no ha podido decir el texto").arg(donde));
            onda = fichero.readAll();
        }
        tabla->addNew();
        tabla->setValue(QStringLiteral("Sonido"), fila.celdas[0].trimmed());
        tabla->setValue(QStringLiteral("Fichero"), onda);
        tabla->update();
    }
}

// Removes the database together with the side files that SQLite keeps next to it. One left behind
// could be taken as belonging to a new database of the same name. Files that do not exist are no
// error.
void BorraBase(const QString& ruta) {
    for (const char* cola : {"", "-wal", "-shm", "-journal"}) QFile::remove(ruta + QString::fromLatin1(cola));
}

// `salida` is the file's name in `destino`, the template's own name unless given.
void GeneraPlantilla(const QString& plantilla, const QDir& datos, const QVector<EntidadPaises>& paises,
                     const QDir& destino, QString salida = {}) {
    if (salida.isEmpty()) salida = plantilla;
    const QDir carpeta(datos.filePath(QStringLiteral("plantillas")));
    // Both definition files are read before any database file is touched, so a mistake in them
    // leaves the destination as it was.
    QVector<db::TableDef> tablas = LeeTablas(carpeta.filePath(plantilla + QStringLiteral(".tablas.csv")));
    LeeIndices(carpeta.filePath(plantilla + QStringLiteral(".indices.csv")), tablas);

    const QString final = destino.filePath(salida);
    // The temporary file sits in the destination folder, so the final rename stays within one file
    // system. What an interrupted run left under this name is removed first.
    const QString temporal = final + QStringLiteral(".nueva");
    BorraBase(temporal);
    try {
        auto base = db::Database::create(temporal);
        EnUnaTransaccion(*base, [&] {
            for (const db::TableDef& tabla : tablas) base->createTable(tabla);
            // Own callsigns share the station card's layout; the start-up's own
            // routine makes the copy so that the two can never differ.
            if (ExisteTabla(*base, QStringLiteral("EstacionBase"))) CreaTablaIndicativosPropios(*base);
            // Runs while the tables are still empty, before any rows are loaded.
            TablasListadosSinComprobarTamanos(*base);
            const QDir filas(carpeta.filePath(plantilla));
            for (const QString& fichero : filas.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
                EscribeFilas(*base, filas.filePath(fichero));
            // This step and the ones after it ask for their table first, so one routine serves
            // templates with different contents.
            if (ExisteTabla(*base, QStringLiteral("Report"))) {
                EscribeInformes(*base, QDir(datos.filePath(QStringLiteral("informes"))));
                EscribeInformesEtiquetas(*base, datos.filePath(QStringLiteral("informes/FormatosEtiquetas.csv")));
            }
            if (ExisteTabla(*base, QStringLiteral("Sonidos")))
                EscribeSonidos(*base, carpeta.filePath(plantilla + QStringLiteral(".sonidos.csv")));
            if (ExisteTabla(*base, QStringLiteral("Municipios")))
                RellenaMunicipios(*base, datos.filePath(QStringLiteral("municipios/Municipios.csv")));
        });
        // This step gets the path instead of the open database, so it waits until the transaction
        // above has ended and its rows are in the file.
        if (ExisteTabla(*base, QStringLiteral("Concursos"))) CompletaPlantillaConcursos(temporal);
        if (ExisteTabla(*base, QStringLiteral("Dxcc")))
            RellenaPaises(*base, paises, datos.filePath(QStringLiteral("paises")));
        // Compacting needs the database open, while the rename below needs it closed, as Windows
        // does not rename a file held open by SQLite.
        base->compact();
        base->close();
    } catch (...) {
        // `base` belongs to the try block and is already destroyed here, so its files are no
        // longer held and can be deleted. The earlier template has not been touched yet.
        BorraBase(temporal);
        throw;
    }
    // QFile::rename does not overwrite, so the earlier file has to go first, along with its side
    // files.
    BorraBase(final);
    if (!QFile::rename(temporal, final)) Falla(QStringLiteral("No se puede escribir %1").arg(final));
}

}  // namespace

void GeneraPlantillas(const QString& carpetaDatos, const QString& ficheroPaises,
                      const QString& carpetaDestino) {
    const QDir datos(carpetaDatos);
    if (!QDir().mkpath(carpetaDestino))
        Falla(QStringLiteral("No se puede crear la carpeta %1").arg(carpetaDestino));
    // Read before the first template, so a fault in the country file stops the run before any
    // database is written.
    const QVector<EntidadPaises> paises = LeeFicheroPaises(ficheroPaises);
    for (const BaseDistribuida& base : BasesDistribuidas())
        GeneraPlantilla(QString::fromLatin1(base.plantilla), datos, paises, QDir(carpetaDestino));
    // Here the source data and the resulting file have different names, so the output name is
    // passed as well; above, the template's name serves for both.
    for (const FicheroDistribuido& fichero : FicherosDistribuidos())
        GeneraPlantilla(QString::fromLatin1(fichero.datos), datos, paises, QDir(carpetaDestino),
                        QString::fromLatin1(fichero.fichero));
}

}  // namespace bv::schema::generador
