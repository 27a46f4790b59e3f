/*
 * Fills a logbook's label tables with the default designs and later adds reference items to its
 * multi-QSO card designs. The compiled-in list is parsed once into designs with their items. Each
 * creation step hands CreaTablaPropiedades a family of tables and its writers; a writer looks up
 * its design by exact name and passes it to GrabaDiseno, which adds the header, active-design and
 * item rows. A missing item table is what triggers the writing, so for the multi-QSO cards
 * creation has to come before AnadeItemsReferenciaQslVariosQso, which fails without that table.
 */
#include "schema/DisenosEtiquetas.h"

#include <QVariant>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "schema/Csv.h"
#include "schema/PasosEtiquetas.h"
#include "schema/PasosInternos.h"
#include "schema/Trazas.h"

namespace bv::schema {

using db::Database;
using db::DbError;
using db::DbErrorCode;
using db::FieldDef;
using db::FieldType;
using db::RecordsetType;

namespace {

// data/etiquetas/disenos.csv, as the build found it.
constexpr char kTextoDisenos[] =
#include "DisenosEtiquetasTexto.inc"
    ;

// Because it never returns, Logico can end with this call and needs no value for a cell that is
// neither True nor False.
[[noreturn]] void Falla(const QString& nombre, int linea, const QString& motivo) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(Donde(nombre, linea), motivo).toStdString());
}

int Entero(const FilaCsv& fila, int celda, const QString& nombre) {
    bool ok = false;
    const int valor = fila.celdas.at(celda).toInt(&ok);
    if (!ok)
        Falla(nombre, fila.linea, QStringLiteral("'%1' no es un número entero").arg(fila.celdas.at(celda)));
    return valor;
}

// Only the exact spellings True and False pass; "true", "1" or an empty cell stop the reading of
// the list.
bool Logico(const FilaCsv& fila, int celda, const QString& nombre) {
    const QString& valor = fila.celdas.at(celda);
    if (valor == u"True") return true;
    if (valor == u"False") return false;
    Falla(nombre, fila.linea, QStringLiteral("'%1' no es True ni False").arg(valor));
}

}  // namespace

int TwipEntero(const QString& decimal) {
    bool ok = false;
    const double valor = decimal.toDouble(&ok);
    if (!ok || !std::isfinite(valor) || std::fabs(valor) > 1e9)
        throw std::runtime_error(
            QStringLiteral("'%1' no es una posición en twips").arg(decimal).toStdString());
    // lround takes halves away from zero: "10.5" gives 11 and "-10.5" gives -11.
    return int(std::lround(valor));
}

// The list is flat: a "diseno" row opens a design, and the "item" rows after it belong to that
// design until the next "diseno" row. Row order therefore matters, both for ownership and for the
// order in which items are written later. A wrong cell count or an unknown row kind rejects the
// whole list, not just that row.
QVector<DisenoEtiqueta> LeeDisenosEtiqueta(const QString& texto, const QString& nombre) {
    QVector<DisenoEtiqueta> disenos;
    for (const FilaCsv& fila : LeeCsvTexto(texto, nombre)) {
        const QString tipo = fila.celdas.first();
        if (tipo == u"diseno") {
            if (fila.celdas.size() != 15)
                Falla(nombre, fila.linea, QStringLiteral("un diseño lleva 15 celdas"));
            DisenoEtiqueta d;
            d.tablaItems = fila.celdas.at(1);
            d.Etiqueta = fila.celdas.at(2);
            // Cells 3 to 10, in the order of the names in kMedidas of GrabaDiseno. They stay texts
            // here, so a null cell can be stored as Null.
            d.medidas = fila.celdas.mid(3, 8);
            d.Filas = Entero(fila, 11, nombre);
            d.Columnas = Entero(fila, 12, nombre);
            d.PrimeraFila = fila.celdas.at(13);
            d.UltimaFila = fila.celdas.at(14);
            disenos.append(d);
        } else if (tipo == u"item") {
            if (disenos.isEmpty()) Falla(nombre, fila.linea, QStringLiteral("elemento antes de su diseño"));
            if (fila.celdas.size() != 12)
                Falla(nombre, fila.linea, QStringLiteral("un elemento lleva 12 celdas"));
            ItemDisenoEtiqueta e;
            e.Item = fila.celdas.at(1);
            e.Indice = Entero(fila, 2, nombre);
            e.TextoItem = fila.celdas.at(3);
            e.FontItem = fila.celdas.at(4);
            e.SizeItem = Entero(fila, 5, nombre);
            e.ColorItem = Entero(fila, 6, nombre);
            e.VisibleItem = Logico(fila, 7, nombre);
            e.BoldItem = Logico(fila, 8, nombre);
            e.ItalicItem = Logico(fila, 9, nombre);
            e.LeftItem = fila.celdas.at(10);
            e.TopItem = fila.celdas.at(11);
            // The results are thrown away: the calls only check both positions now, so that a bad
            // number stops the reading and not a half-written design.
            TwipEntero(e.LeftItem);
            TwipEntero(e.TopItem);
            disenos.last().items.append(e);
        } else {
            Falla(nombre, fila.linea, QStringLiteral("'%1' no es diseno ni item").arg(tipo));
        }
    }
    return disenos;
}

const QVector<DisenoEtiqueta>& DisenosEtiquetaPorDefecto() {
    // Parsed on the first call and kept until the program ends, so references to its designs stay
    // valid. If parsing throws, the variable stays uninitialised and the next call tries again.
    static const QVector<DisenoEtiqueta> disenos =
        LeeDisenosEtiqueta(QString::fromUtf8(kTextoDisenos), QStringLiteral("disenos.csv"));
    return disenos;
}

namespace {

// Returns a reference into the static list, not a copy. The name must match a design of
// disenos.csv character for character, accents included, so renaming one there means changing its
// writer and its sample routine here too.
const DisenoEtiqueta& Diseno(const char* nombre) {
    for (const DisenoEtiqueta& d : DisenosEtiquetaPorDefecto())
        if (d.Etiqueta == QString::fromUtf8(nombre)) return d;
    throw std::runtime_error(std::string("disenos.csv: falta el diseño ") + nombre);
}

// The sample lists a writer takes the texts and positions of its design
// from: ten "Dato" texts and positions, ten title positions, the notes.
struct ListasEjemplo {
    // Ten null strings, not an empty list: an index that the design does not use stays null, and
    // CargaListas can assign by position without growing the list.
    QStringList TextoItemEjemplo = QStringList(10);
    QStringList LeftItemEjemplo = QStringList(10);
    QStringList TopItemEjemplo = QStringList(10);
    QStringList LeftTituloEjemplo = QStringList(10);
    QStringList TopTituloEjemplo = QStringList(10);
    QStringList TextoNotaEjemplo = QStringList(10);
    QStringList LeftNotaEjemplo = QStringList(3);
    QStringList TopNotaEjemplo = QStringList(3);
};

// Sorts the items into slots by kind and index. If two items share both, the later one wins, and
// GrabaDiseno then writes its values into both rows. An item outside the slots throws, and this is
// what lets GrabaDiseno use the same indices without checking them again.
ListasEjemplo CargaListas(const DisenoEtiqueta& d) {
    ListasEjemplo l;
    for (const ItemDisenoEtiqueta& e : d.items) {
        const qsizetype i = e.Indice;
        if (e.Item == u"Dato" && i >= 0 && i < 10) {
            l.TextoItemEjemplo[i] = e.TextoItem;
            l.LeftItemEjemplo[i] = e.LeftItem;
            l.TopItemEjemplo[i] = e.TopItem;
        } else if (e.Item == u"Titulo" && i >= 0 && i < 10) {
            // Titles give only their positions; GrabaDiseno takes their texts from the design
            // itself.
            l.LeftTituloEjemplo[i] = e.LeftItem;
            l.TopTituloEjemplo[i] = e.TopItem;
        } else if (e.Item == u"Nota" && i >= 0 && i < 3) {
            l.TextoNotaEjemplo[i] = e.TextoItem;
            l.LeftNotaEjemplo[i] = e.LeftItem;
            l.TopNotaEjemplo[i] = e.TopItem;
        } else {
            throw std::runtime_error(QStringLiteral("disenos.csv: %1 %2 %3 fuera de las listas de ejemplo")
                                         .arg(d.Etiqueta, e.Item)
                                         .arg(e.Indice)
                                         .toStdString());
        }
    }
    return l;
}

// Keeps the difference made by the CSV reader: a null string becomes an invalid QVariant, that is
// no value, while an empty one is passed on as empty text.
QVariant Texto(const QString& texto) {
    return texto.isNull() ? QVariant() : QVariant(texto);
}

// The three tables that one kind of label uses, for headers, the active design and the items, with
// the size of TextoItem in the item table. Only the item table is created here; the other two must
// already exist when a writer runs.
struct Familia {
    const char* cabecera;
    const char* activo;
    const char* items;
    int tamanoTexto;
};

const Familia kEtiquetasQsl{"EtiquetasUsuario", "ControlEtiquetas", "PropiedadesEtiquetas", 32};
const Familia kQslVariosQso{"QSLVariosQso", "ControlQSLVariosQSO", "PropiedadesQSLVariosQSO", 32};
const Familia kDirecciones{"EtiquetasDirec", "ControlEtiquetasDirec", "PropiedadesEtiquetasDirec", 55};
const Familia kVariosQso{"EtiquetasVariosQso", "ControlEtiquetasVariosQso", "PropiedadesEtiquetasVariosQso",
                         55};

void AnadeFila(Database& base, const char* tabla, const QVector<QPair<const char*, QVariant>>& valores) {
    auto filas = base.openRecordset(QString::fromLatin1(tabla), RecordsetType::Table);
    filas->addNew();
    for (const auto& [campo, valor] : valores) filas->setValue(QString::fromLatin1(campo), valor);
    filas->update();
}

// Header row, active-design row and item rows of one design. With sample
// lists, the texts of data and notes and every position come from them; the
// titles' texts, sizes, colours and switches always from the design's rows.
void GrabaDiseno(Database& base, const Familia& f, const DisenoEtiqueta& d,
                 const std::optional<ListasEjemplo>& listas) {
    static const std::array<const char*, 8> kMedidas{"AnchoHoja",       "AltoHoja",       "AnchoEtiqueta",
                                                     "AltoEtiqueta",    "MargenSuperior", "MargenInferior",
                                                     "MargenIzquierdo", "MargenDerecho"};
    QVector<QPair<const char*, QVariant>> cabecera{{"Etiqueta", d.Etiqueta}};
    // The name at position i goes with the measure at position i, so this array and the cell order
    // of the list must change together.
    for (std::size_t i = 0; i < kMedidas.size(); ++i)
        cabecera.append({kMedidas[i], Texto(d.medidas.value(qsizetype(i)))});
    cabecera.append({"Filas", d.Filas});
    cabecera.append({"Columnas", d.Columnas});
    cabecera.append({"PrimeraFila", Texto(d.PrimeraFila)});
    cabecera.append({"UltimaFila", Texto(d.UltimaFila)});
    AnadeFila(base, f.cabecera, cabecera);
    // One such row is added per design written, so a family with three writers receives three.
    AnadeFila(base, f.activo, {{"EtiquetaActiva", d.Etiqueta}});

    auto filas = base.openRecordset(QString::fromLatin1(f.items), RecordsetType::Table);
    for (const ItemDisenoEtiqueta& e : d.items) {
        QString texto = e.TextoItem, izquierda = e.LeftItem, arriba = e.TopItem;
        // Without lists the item's own values, set above, are written unchanged.
        if (listas) {
            const qsizetype i = e.Indice;
            if (e.Item == u"Dato") {
                texto = listas->TextoItemEjemplo.at(i);
                izquierda = listas->LeftItemEjemplo.at(i);
                arriba = listas->TopItemEjemplo.at(i);
            } else if (e.Item == u"Titulo") {
                izquierda = listas->LeftTituloEjemplo.at(i);
                arriba = listas->TopTituloEjemplo.at(i);
            } else {
                // Only notes arrive here: CargaListas has already thrown for any kind other than
                // Dato, Titulo or Nota.
                texto = listas->TextoNotaEjemplo.at(i);
                izquierda = listas->LeftNotaEjemplo.at(i);
                arriba = listas->TopNotaEjemplo.at(i);
            }
        }
        filas->addNew();
        filas->setValue(QStringLiteral("Etiqueta"), d.Etiqueta);
        filas->setValue(QStringLiteral("Indice"), e.Indice);
        filas->setValue(QStringLiteral("Item"), e.Item);
        filas->setValue(QStringLiteral("TextoItem"), Texto(texto));
        filas->setValue(QStringLiteral("FontItem"), Texto(e.FontItem));
        filas->setValue(QStringLiteral("SizeItem"), e.SizeItem);
        filas->setValue(QStringLiteral("VisibleItem"), e.VisibleItem);
        filas->setValue(QStringLiteral("BoldItem"), e.BoldItem);
        filas->setValue(QStringLiteral("ItalicItem"), e.ItalicItem);
        filas->setValue(QStringLiteral("ColorItem"), e.ColorItem);
        // The column holds whole numbers while the list has decimal twips, so rounding happens at
        // this last moment.
        filas->setValue(QStringLiteral("LeftItem"), TwipEntero(izquierda));
        filas->setValue(QStringLiteral("TopItem"), TwipEntero(arriba));
        filas->update();
    }
}

// --- the sample routines and writers of the seven designs ---

ListasEjemplo CargaDatosEjemploEtiqueta() {
    return CargaListas(Diseno("Ejemplo etiqueta 70 x 25 (33 etiquetas)"));
}
ListasEjemplo CargaDatosEjemploTarjetaQsl() {
    return CargaListas(Diseno("Ejemplo impresion en Tarjeta QSL"));
}
ListasEjemplo CargaDatosEjemploEspacioQsl() {
    return CargaListas(Diseno("Imprimir en espacio para etiqueta en Tarjeta QSL"));
}
ListasEjemplo CargaDatosEjemploDirecciones() {
    return CargaListas(Diseno("Etiqueta Direcciones 70 x 25 (33 etiquetas)"));
}
ListasEjemplo CargaDatosEjemploSobre() {
    return CargaListas(Diseno("Sobre de 22,5 x 11,5 con dirección y remite"));
}
ListasEjemplo CargaDatosEjemploVariosQso() {
    return CargaListas(Diseno("Etiqueta 70 x 25 (33 etiquetas) para varios QSO"));
}

void GrabaEtiquetaEjemplo7025(Database& base) {
    GrabaDiseno(base, kEtiquetasQsl, Diseno("Ejemplo etiqueta 70 x 25 (33 etiquetas)"),
                CargaDatosEjemploEtiqueta());
}
void GrabaEjemploTarjetaQsl(Database& base) {
    GrabaDiseno(base, kEtiquetasQsl, Diseno("Ejemplo impresion en Tarjeta QSL"),
                CargaDatosEjemploTarjetaQsl());
}
void GrabaEtiquetaEnTarjetaQsl(Database& base) {
    GrabaDiseno(base, kEtiquetasQsl, Diseno("Imprimir en espacio para etiqueta en Tarjeta QSL"),
                CargaDatosEjemploEspacioQsl());
}
void CreaEtiquetaEjemploQslVariosQso(Database& base) {
    // No sample lists for this design: its items are written as they stand, so their indices are
    // not bound to the ten data and three note slots that CargaListas enforces.
    GrabaDiseno(base, kQslVariosQso, Diseno("Ejemplo Impresion QSL hasta 5 QSO"), std::nullopt);
}
void GrabaEtiquetaDirecciones7025(Database& base) {
    GrabaDiseno(base, kDirecciones, Diseno("Etiqueta Direcciones 70 x 25 (33 etiquetas)"),
                CargaDatosEjemploDirecciones());
}
void GrabaSobreDireccionRemite(Database& base) {
    GrabaDiseno(base, kDirecciones, Diseno("Sobre de 22,5 x 11,5 con dirección y remite"),
                CargaDatosEjemploSobre());
}
void GrabaEtiquetaVariosQso7025(Database& base) {
    GrabaDiseno(base, kVariosQso, Diseno("Etiqueta 70 x 25 (33 etiquetas) para varios QSO"),
                CargaDatosEjemploVariosQso());
}

// The four families share this layout and differ only in the size of TextoItem. Etiqueta has no
// room to spare: "Imprimir en espacio para etiqueta en Tarjeta QSL" is exactly 48 characters long,
// so a longer design name needs a wider field.
QVector<FieldDef> CamposItems(int tamanoTexto) {
    return {CampoTexto(QStringLiteral("Etiqueta"), 48),
            Campo(QStringLiteral("Indice"), FieldType::Integer),
            CampoTexto(QStringLiteral("Item"), 8),
            CampoTexto(QStringLiteral("TextoItem"), tamanoTexto),
            CampoTexto(QStringLiteral("FontItem"), 32),
            Campo(QStringLiteral("SizeItem"), FieldType::Integer),
            Campo(QStringLiteral("ColorItem"), FieldType::Integer),
            Campo(QStringLiteral("VisibleItem"), FieldType::Boolean),
            Campo(QStringLiteral("BoldItem"), FieldType::Boolean),
            Campo(QStringLiteral("ItalicItem"), FieldType::Boolean),
            Campo(QStringLiteral("LeftItem"), FieldType::Integer),
            Campo(QStringLiteral("TopItem"), FieldType::Integer)};
}

void CreaTablaPropiedades(const QString& baseLibro, bool conReintento, const Familia& f,
                          std::initializer_list<void (*)(Database&)> escritores) {
    BaseDeUnPaso base(baseLibro, conReintento);
    // Table and designs go in together. If the table could remain after a writer failed, the next
    // run would find it, return at once and leave the family without its designs.
    EnUnaTransaccion(*base, [&] {
        // An existing item table ends the step even if it is empty, so designs that the user
        // changed or deleted are not written again.
        if (!interno::CreaTablaSiFalta(*base, QString::fromLatin1(f.items), CamposItems(f.tamanoTexto)))
            return;
        // The writers run in the order of the caller's list, which is also the order of the rows
        // in the tables' insertion.
        for (auto escritor : escritores) escritor(*base);
    });
}

}  // namespace

void CreaTablaPropiedadesEtiquetas(const QString& baseLibro) {
    CreaTablaPropiedades(baseLibro, false, kEtiquetasQsl,
                         {GrabaEtiquetaEjemplo7025, GrabaEjemploTarjetaQsl, GrabaEtiquetaEnTarjetaQsl});
}

void CreaTablaPropiedadesQslVariosQso(const QString& baseLibro) {
    CreaTablaPropiedades(baseLibro, true, kQslVariosQso, {CreaEtiquetaEjemploQslVariosQso});
}

void CreaTablaPropiedadesEtiquetasDirec(const QString& baseLibro) {
    CreaTablaPropiedades(baseLibro, false, kDirecciones,
                         {GrabaEtiquetaDirecciones7025, GrabaSobreDireccionRemite});
}

void CreaTablaPropiedadesEtiquetasVariosQso(const QString& baseLibro) {
    CreaTablaPropiedades(baseLibro, false, kVariosQso, {GrabaEtiquetaVariosQso7025});
}

// --- reference items of the multi-QSO card designs ---

void AnadeItemsReferenciaQslVariosQso(const QString& baseLibro) {
    // Gives each design five new items with indices 30 to 34, each modelled on one of its existing
    // items. Designs are handled one by one: one that cannot be completed is logged and left as it
    // was, and the loop goes on to the next.
    static const QString kItems = QStringLiteral("PropiedadesQSLVariosQSO");
    static const QString kPorIndice =
        QStringLiteral("SELECT * FROM PropiedadesQSLVariosQSO WHERE Etiqueta = ? AND Indice = ?");
    BaseDeUnPaso base(baseLibro, true);

    // The names are collected first, and the inner block closes the header recordset before any
    // row is written.
    QVariantList nombres;
    {
        auto cabeceras = base->openRecordset(QStringLiteral("QSLVariosQso"), RecordsetType::Table);
        for (; !cabeceras->eof(); cabeceras->moveNext())
            nombres.append(cabeceras->value(QStringLiteral("Etiqueta")));
    }
    // Missing item table: the step fails here, before any design.
    base->tableDef(kItems);

    for (const QVariant& nombre : nombres) {
        const QVariant hay = base->scalar(
            QStringLiteral("SELECT COUNT(*) FROM PropiedadesQSLVariosQSO WHERE Etiqueta = ? AND Indice = 30"),
            {nombre});
        // An item with index 30 marks the design as done, which makes the step repeatable. Without
        // this test each run would add the five items again.
        if (hay.toLongLong() > 0) continue;

        // The five mode items, read whole before anything is written.
        QVector<QVector<QPair<QString, QVariant>>> nuevas;
        QString falta;
        for (int linea = 1; linea <= 5 && falta.isEmpty(); ++linea) {
            const int plantilla = 5 * linea + 4;
            auto fila = base->openRecordset(kPorIndice, RecordsetType::Snapshot, {nombre, plantilla});
            if (fila->eof()) {
                falta = QStringLiteral("no tiene el dato %1").arg(plantilla);
                break;
            }
            QVector<QPair<QString, QVariant>> valores{
                {QStringLiteral("Etiqueta"), nombre},
                {QStringLiteral("Indice"), 29 + linea},
                {QStringLiteral("Item"), QStringLiteral("Dato")},
                {QStringLiteral("TextoItem"), QStringLiteral("REFERENCIA")}};
            // Font, colour, switches and height come from the model, so the new item stands on the
            // same line of the card with the same look; only LeftItem is changed, further down.
            for (const char* copiado :
                 {"FontItem", "SizeItem", "ColorItem", "VisibleItem", "BoldItem", "ItalicItem", "TopItem"})
                valores.append({QString::fromLatin1(copiado), fila->value(QString::fromLatin1(copiado))});
            QVariant izquierda = fila->value(QStringLiteral("LeftItem"));
            if (izquierda.isValid()) {
                // The sum must not pass 32767: a model at 31767 still gives a valid 32767, while
                // one at 31768 makes the design be skipped. The addition is done in 64 bits, so
                // the test itself cannot overflow.
                if (izquierda.toLongLong() + 1000 > 32767) {
                    falta = QStringLiteral("tiene el dato %1 demasiado a la derecha").arg(plantilla);
                    break;
                }
                izquierda = izquierda.toLongLong() + 1000;
            }
            valores.append({QStringLiteral("LeftItem"), izquierda});
            nuevas.append(valores);
        }
        // One missing or unsuitable model drops all five items of the design. As index 30 is still
        // absent, a later run tries the design again.
        if (!falta.isEmpty()) {
            qCWarning(lcEsquema).noquote() << QStringLiteral(
                                                  "El diseño de QSL para varios QSO '%1' %2: quedan sin "
                                                  "añadir sus datos de referencia")
                                                  .arg(nombre.toString(), falta);
            continue;
        }
        // One transaction per design: a failure keeps the designs already finished, and item 30 is
        // not left behind without its four companions, which would make the test above take the
        // design for complete.
        EnUnaTransaccion(*base, [&] {
            auto filas = base->openRecordset(kItems, RecordsetType::Table);
            for (const auto& valores : nuevas) {
                filas->addNew();
                for (const auto& [campo, valor] : valores) filas->setValue(campo, valor);
                filas->update();
            }
        });
    }
}

}  // namespace bv::schema
