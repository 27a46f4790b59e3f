/*
 * Loads user-designed label layouts, draws labels from them on a report surface and lays the
 * stored rows out over sheets. A design is read once into a DisenoCargado, with lengths in
 * millimetres and twips and its items in Indice order. DibujaPaginasEtiquetas then walks the sheet
 * cells and has one label drawn at each, while the cursor of FilasEtiquetas says which rows are
 * still to be placed. The several-QSO renderers move that cursor themselves and must leave it on
 * the last row they used, because the walk steps on from there. Page stamps gather in the rows
 * during a preview walk and reach the database only through GrabaEstampasEtiquetas.
 */
#include "qsl/EtiquetaUsuario.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "comun/Valores.h"
#include "platform/db/Database.h"
#include "platform/report/SuperficieEtiquetas.h"
#include "qsl/Paleta.h"

namespace bv::qsl {

namespace {

// A twip is 1/1440 inch, so a millimetre is about 56.69 twips, rounded here to 56.7. An A4 width
// of 210 mm becomes 11907 twips.
constexpr double kTwipsPorMm = 56.7;

struct Tablas {
    QString cabecera, items;
};

// The names are pasted into SQL text, since a table name cannot be a bound parameter, so they must
// come from this fixed list. A value outside the enum gives two empty names.
Tablas TablasDe(FamiliaEtiqueta f) {
    switch (f) {
    case FamiliaEtiqueta::UnQso: return {QStringLiteral("EtiquetasUsuario"), QStringLiteral("PropiedadesEtiquetas")};
    case FamiliaEtiqueta::VariosQso:
        return {QStringLiteral("EtiquetasVariosQso"), QStringLiteral("PropiedadesEtiquetasVariosQso")};
    case FamiliaEtiqueta::QslVariosQso:
        return {QStringLiteral("QSLVariosQso"), QStringLiteral("PropiedadesQSLVariosQSO")};
    case FamiliaEtiqueta::Direcciones:
        return {QStringLiteral("EtiquetasDirec"), QStringLiteral("PropiedadesEtiquetasDirec")};
    }
    return {};
}

// Reads the items of one class in Indice order, hidden ones included, because the renderers find
// many items by list position and a dropped row would shift those after it. The default limit is
// one below the smallest 16-bit integer, so every 16-bit Indice passes the filter.
QVector<ItemEtiqueta> LeeItems(db::Database& libro, const QString& tabla, const QString& nombre,
                               const QString& clase, int indiceMayorQue = -32769) {
    QVector<ItemEtiqueta> items;
    auto rs = libro.openRecordset(
        QStringLiteral("SELECT Indice, Item, TextoItem, FontItem, SizeItem, ColorItem, VisibleItem, BoldItem, "
                       "ItalicItem, LeftItem, TopItem FROM [%1] WHERE Etiqueta = ? AND Item = ? AND Indice > ? "
                       "ORDER BY Indice")
            .arg(tabla),
        db::RecordsetType::Snapshot, {nombre, clase, indiceMayorQue});
    for (; !rs->eof(); rs->moveNext()) {
        ItemEtiqueta i;
        i.Indice = rs->value(0).toInt();
        i.Item = rs->text(1);
        i.TextoItem = rs->text(2);
        i.FontItem = rs->text(3);
        i.SizeItem = rs->value(4).toInt();
        i.ColorItem = rs->value(5).toInt();
        i.VisibleItem = rs->value(6).toBool();
        i.BoldItem = rs->value(7).toBool();
        i.ItalicItem = rs->value(8).toBool();
        i.LeftItem = rs->value(9).toInt();
        i.TopItem = rs->value(10).toInt();
        items.append(i);
    }
    return items;
}

// Text that is not a number counts as 0 mm. The value is set back to 0 on failure, so the result
// does not depend on what the conversion left in it.
float Milimetros(const QString& texto) {
    float v = 0;
    if (!comun::ConvierteTextoEnNumero(texto.trimmed(), v)) v = 0;
    return v;
}

// Rounds a number to an integer and pads it to at least four digits: "7" gives "0007", "12.5"
// gives "0013" and "12345" keeps its five digits. Zero gives an empty string, so the contest line
// leaves that part out. Text that is not a number comes back unchanged.
QString CuatroCifras(const QString& valor) {
    if (valor.isEmpty()) return {};
    bool ok = false;
    const double n = valor.trimmed().toDouble(&ok);
    if (!ok) return valor;
    const QString r = QStringLiteral("%1").arg(static_cast<long long>(std::llround(n)), 4, 10, QLatin1Char('0'));
    return r == QLatin1String("0000") ? QString() : r;
}

// The label shows the QSO date as dd-mm-yyyy, however the row holds it.
QString FechaEtiqueta(const QVariant& valor) {
    if (valor.isNull()) return {};
    QDate fecha = valor.metaType().id() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
    // A value that does not convert to a date directly is tried by its first ten characters, so
    // "2024-03-09 12:00" still gives "09-03-2024". If that fails too, the stored text is shown as
    // it is.
    if (!fecha.isValid()) fecha = QDate::fromString(valor.toString().left(10), Qt::ISODate);
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : valor.toString();
}

// The test is case-sensitive. LineasConcurso cuts off these same four characters, so the prefix
// and that cut must change together.
bool EsActivacion(const QString& concurso) { return concurso.startsWith(QLatin1String("ACT-")); }

// Sets the item's font, colour and place; the font state is what the gap
// rule of the address label saves and puts back.
struct EstadoFuente {
    QFont fuente;
    QColor color;
    // Sheet coordinates with the label's corner already added, so Repone needs no corner to go
    // back there.
    double x = 0, y = 0;
};

// SizeItem is a position in the TamanosFuente list, not a point size, and one outside the list
// passes an empty size. ColorItem is a palette index from 0 to 15, and any other value gives
// black.
void FuenteItem(report::SuperficieEtiquetas& s, const ItemEtiqueta& i) {
    const QStringList& tamanos = TamanosFuente();
    s.TamanoFuente(i.SizeItem >= 0 && i.SizeItem < tamanos.size() ? tamanos.at(i.SizeItem) : QString());
    s.NombreFuente(i.FontItem);
    s.Color(i.ColorItem >= 0 && i.ColorItem <= 15 ? ColorPaleta(i.ColorItem) : QColor(Qt::black));
    s.Cursiva(i.ItalicItem);
    s.Negrita(i.BoldItem);
}

// Item offsets count from the label's own corner, which x0 and y0 add. Call this before measuring
// or writing an item's text, since it replaces the font and position left by the item before.
void PreparaItem(report::SuperficieEtiquetas& s, const ItemEtiqueta& i, double x0, double y0) {
    FuenteItem(s, i);
    s.Posicion(i.LeftItem + x0, i.TopItem + y0);
}

// Call it after PreparaItem, so that it records the place and font of the item left empty.
// Fractions of a twip are cut off.
EstadoFuente Guarda(const report::SuperficieEtiquetas& s) {
    return {s.Fuente(), s.ColorActual(), std::trunc(s.X()), std::trunc(s.Y())};
}

// Puts back font, colour and position together, so the text written next looks like the item whose
// place it takes. The point size is rounded to a whole number on the way.
void Repone(report::SuperficieEtiquetas& s, const EstadoFuente& e) {
    QFont f = e.fuente;
    f.setPointSize(qRound(f.pointSizeF()));
    s.PonFuente(f);
    s.NombreFuente(f.family());
    s.Color(e.color);
    s.Posicion(e.x, e.y);
}

// Draws the text when it fits whole in the room left by the item's offsets.
// The room right of and below the item, in whole twips (a half to the even
// neighbour).
double AltoLibre(const DisenoCargado& d, const ItemEtiqueta& i) { return std::nearbyint(d.AltoEtiquetaTwips - i.TopItem); }
// The room runs from the item's offset to the label's edge, so the sheet corner plays no part: a
// label 3000 twips wide with an item at 200 leaves 2800. An item placed beyond the edge gets a
// negative room, in which nothing fits.
double AnchoLibre(const DisenoCargado& d, const ItemEtiqueta& i) {
    return std::nearbyint(d.AnchoEtiquetaTwips - i.LeftItem);
}

// Draws the text when it fits whole in the room left by the item's offsets.
void EscribeSiCabe(report::SuperficieEtiquetas& s, const DisenoCargado& d, const ItemEtiqueta& i,
                   const QString& texto, bool dibuja) {
    if (texto.isEmpty() || !dibuja) return;
    // Both comparisons are strict, so text exactly as wide or as high as the room is left out.
    // Nothing is cut here: text that does not fit is dropped whole.
    if (s.AltoTexto(texto) < AltoLibre(d, i) && s.AnchoTexto(texto) < AnchoLibre(d, i)) s.Escribe(texto);
}

// A QSO line that is too wide loses characters from its end until it fits.
void EscribeCortando(report::SuperficieEtiquetas& s, const DisenoCargado& d, const ItemEtiqueta& i, QString texto,
                     bool dibuja) {
    // Only the width can be mended by cutting, so a line that is too high is not drawn at all.
    if (texto.isEmpty() || !dibuja || !(s.AltoTexto(texto) < AltoLibre(d, i))) return;
    // Unlike in EscribeSiCabe, a text exactly as wide as the room is kept. If not even one
    // character fits, the text ends up empty and nothing is written.
    const double ancho = AnchoLibre(d, i);
    while (!texto.isEmpty() && s.AnchoTexto(texto) > ancho) texto.chop(1);
    if (!texto.isEmpty()) s.Escribe(texto);
}

// Draws title and data items in pairs. Items 7 and 8 build the contest lines through state shared
// by the two lambdas, so the order title 7, data 7, title 8, data 8 has to stay: data 7 fills the
// parts from which title 8 works out the second line, and data 8 prints it.
void EtiquetaUnQso(report::SuperficieEtiquetas& s, const DisenoCargado& d, const CampoEtiqueta& datos, double x0,
                   double y0, bool dibuja, const EntornoEtiqueta& e) {
    // The picture goes first, over the full size of the label, so that the text lies on top of it.
    if (dibuja && !e.dibujo.isNull()) s.Imagen(e.dibujo, x0, y0, d.AnchoEtiquetaTwips, d.AltoEtiquetaTwips);
    const QString concurso = datos(QStringLiteral("DatoConcurso"));
    QString primera, segunda;
    PartesConcurso partes;
    auto titulo = [&](const ItemEtiqueta& i) -> QString {
        switch (i.Indice) {
        case 1: return datos(QStringLiteral("DatoManager")).isEmpty() ? QString() : i.TextoItem;
        case 7: {
            if (concurso.isEmpty()) return {};
            // Besides being printed, the title kept in `primera` tells title 8 that the contest
            // line is in use. An activation replaces the designed text with "Activado:".
            primera = i.TextoItem;
            TituloConcurso(datos, primera);
            return primera;
        }
        case 8:
            if (primera.isEmpty() || concurso.isEmpty()) return {};
            // Builds the second line before its title is chosen, so that the title disappears when
            // there is nothing to put beside it.
            LineasConcurso(datos, primera, segunda, partes);
            return segunda.isEmpty() ? QString() : i.TextoItem;
        default: return i.TextoItem;
        }
    };
    auto dato = [&](const ItemEtiqueta& i) -> QString {
        switch (i.Indice) {
        case 0: return datos(QStringLiteral("DatoQso"));
        case 1: return datos(QStringLiteral("DatoManager"));
        case 2: return datos(QStringLiteral("DatoFecha"));
        case 3: return datos(QStringLiteral("DatoHora"));
        case 4: return datos(QStringLiteral("DatoBanda"));
        case 5: return datos(QStringLiteral("DatoModo"));
        case 6: return datos(QStringLiteral("DatoRst"));
        case 7:
            if (concurso.isEmpty()) return {};
            // The parts must be read before LineasConcurso, which only joins them. They stay in
            // `partes` for title 8, which calls it again.
            partes = ReferenciasConcurso(datos);
            LineasConcurso(datos, primera, segunda, partes);
            return primera;
        case 8: return concurso.isEmpty() ? QString() : segunda;
        case 9: return datos(QStringLiteral("EstacionBase"));
        default: return {};
        }
    };
    auto uno = [&](const ItemEtiqueta& i, const std::function<QString(const ItemEtiqueta&)>& texto) {
        // A hidden item returns before its text function runs, so it leaves the shared contest
        // lines untouched. With title 7 and data 7 both hidden, items 8 come out empty.
        if (!i.VisibleItem) return;
        PreparaItem(s, i, x0, y0);
        EscribeSiCabe(s, d, i, texto(i), dibuja);
    };
    // The printer handles ten pairs; the preview every title, with or
    // without its data item.
    const int pares = e.vista ? d.ItemsTitulo.size() : qMin(10, int(qMin(d.ItemsTitulo.size(), d.ItemsDato.size())));
    for (int k = 0; k < pares; ++k) {
        uno(d.ItemsTitulo.at(k), titulo);
        // The check matters on the preview, where the count follows the titles alone: with 11
        // titles and 9 data items it makes 11 turns, the last two without data. The printer would
        // make 9.
        if (k < d.ItemsDato.size()) uno(d.ItemsDato.at(k), dato);
    }
    for (const ItemEtiqueta& i : d.ItemsNota)
        uno(i, [&](const ItemEtiqueta& n) { return n.Indice == 0 ? e.nota : n.TextoItem; });
}

// Draws the address items in Indice order. On the preview, a province left blank gives its place
// to the country that follows, for the addressee (items 3 and 4) and for the own station (items 8
// and 9). This relies on each province coming before its country in the list.
void EtiquetaDireccion(report::SuperficieEtiquetas& s, const DisenoCargado& d, const CampoEtiqueta& datos,
                       double x0, double y0, bool dibuja, const EntornoEtiqueta& e) {
    const QString pais = datos(QStringLiteral("Pais"));
    bool huecoProvincia = false, huecoPropia = false;
    EstadoFuente provincia, propia;
    for (const ItemEtiqueta& i : d.ItemsDato) {
        if (!i.VisibleItem) continue;
        PreparaItem(s, i, x0, y0);
        QString texto;
        switch (i.Indice) {
        case 0: texto = datos(QStringLiteral("Nombre")); break;
        case 1: texto = datos(QStringLiteral("Direccion")); break;
        case 2: texto = datos(QStringLiteral("Poblacion")); break;
        case 3:
            texto = datos(QStringLiteral("Provincia"));
            // PreparaItem has just set this item's font and place, so this is the moment to save
            // them. The printer leaves the gap open.
            if (e.vista && texto.isEmpty()) {
                huecoProvincia = true;
                provincia = Guarda(s);
            }
            break;
        case 4:
            if (!pais.isEmpty()) {
                texto = QStringLiteral("(") + pais + QStringLiteral(")");
                // Overrides the place PreparaItem has just set for the country, moving it up to
                // the empty province line. The next item prepares its own place again, so the move
                // affects this text alone.
                if (huecoProvincia) Repone(s, provincia);
            }
            break;
        case 5: texto = e.operador; break;
        case 6: texto = e.direccion; break;
        case 7:
            texto = e.codigoPostal.isEmpty() ? e.poblacion : e.codigoPostal + QStringLiteral("-") + e.poblacion;
            break;
        case 8: {
            // The own province is left out when it equals the town. The preview ignores case, so
            // "MADRID" and "Madrid" count as equal there, while the printer treats them as
            // different and writes the province.
            const bool igual = e.vista ? e.provincia.toUpper() == e.poblacion.toUpper() : e.provincia == e.poblacion;
            if (!igual) texto = e.provincia;
            else if (e.vista) {
                huecoPropia = true;
                propia = Guarda(s);
            }
            break;
        }
        case 9:
            // The own country appears only when the addressee's country is known and differs from
            // it, so labels within one country do not carry it.
            if (!pais.isEmpty() && pais != e.pais) {
                texto = QStringLiteral("(") + e.pais + QStringLiteral(")");
                if (huecoPropia) Repone(s, propia);
            }
            break;
        default: break;
        }
        EscribeSiCabe(s, d, i, texto, dibuja);
    }
}


// The QSO line of a several-QSO label, from the current row.
QString LineaQso(const FilasEtiquetas& f, const EntornoEtiqueta& e) {
    QString linea = QStringLiteral("DATE:") + f.Campo(QStringLiteral("DatoFecha")) + QStringLiteral(" UTC:") +
                    f.Campo(QStringLiteral("DatoHora")) + QStringLiteral(" RST:") + f.Campo(QStringLiteral("DatoRst")) +
                    QStringLiteral(" MHZ:") + f.Campo(QStringLiteral("DatoBanda")) + QStringLiteral(" ") +
                    f.Campo(QStringLiteral("DatoModo"));
    // Reference and DME follow the mode without a space, and each can be switched off on its own.
    // With reference "R1" and DME "28079" the line ends in "-Ref: R1-DME: 28079".
    const QString referencia = f.Campo(QStringLiteral("DatoLiteralEnviado"));
    const QString dme = f.Campo(QStringLiteral("DatoDME"));
    if (!referencia.isEmpty() && !e.sinReferencia) linea += QStringLiteral("-Ref: ") + referencia;
    if (!dme.isEmpty() && !e.sinDme) linea += QStringLiteral("-DME: ") + dme;
    return linea;
}

// The cursor has left the label's station: past the end, or a row of
// another callsign (a Null one stays).
bool OtraEstacion(const FilasEtiquetas& f, const QString& estacion) {
    return f.Fin() || (!f.QsoNulo() && f.Campo(QStringLiteral("DatoQso")) != estacion);
}

// Fills the visible slots with rows of one station until the slots or its rows run out, then
// places the note. Slots are list positions: 0 is the To Radio line and 1 to 6 hold QSO lines and
// the note, which is known by Indice 6 and not by its position.
void EtiquetaVariosQso(report::SuperficieEtiquetas& s, const DisenoCargado& d, FilasEtiquetas& f, double x0,
                       double y0, bool dibuja, int pagina, const EntornoEtiqueta& e) {
    // Taken before the cursor moves, since it is what later rows are compared with to see where
    // the station ends.
    const QString estacion = f.Campo(QStringLiteral("DatoQso"));
    if (dibuja && !e.dibujo.isNull()) s.Imagen(e.dibujo, x0, y0, d.AnchoEtiquetaTwips, d.AltoEtiquetaTwips);
    const QVector<ItemEtiqueta>& items = d.ItemsDato;
    if (items.isEmpty()) return;
    if (items.at(0).VisibleItem) {
        PreparaItem(s, items.at(0), x0, y0);
        QString radio = QStringLiteral("To Radio: ") + estacion;
        const QString manager = f.Campo(QStringLiteral("DatoManager"));
        if (!manager.isEmpty()) radio += QStringLiteral(" Vía ") + manager;
        EscribeSiCabe(s, d, items.at(0), radio, dibuja);
    }
    auto hueco = [&items](int k) -> const ItemEtiqueta* { return k < items.size() ? &items.at(k) : nullptr; };
    int k = 1;
    for (; k <= 6; ++k) {
        const ItemEtiqueta* i = hueco(k);
        if (!i || !i->VisibleItem) continue;
        PreparaItem(s, *i, x0, y0);
        const bool nota = i->Indice == 6;
        // The text is built while the cursor still stands on its row, because the cursor moves on
        // before the text is drawn.
        const QString texto = nota ? e.nota : LineaQso(f, e);
        if (e.vista) f.Estampa(pagina);
        // The note uses up no row, so the cursor moves only for QSO lines.
        if (!nota) f.Siguiente();
        EscribeCortando(s, d, *i, texto, dibuja);
        if (OtraEstacion(f, estacion)) break;
    }
    // The cursor stands one past the last row placed. It steps back because the caller expects it
    // on that row and moves on by itself.
    f.Anterior();
    bool libre = false;
    // Reached with slots left when the station ran out early. With two QSOs in slots 1 and 2 the
    // loop above stops at 2, slot 3 is the first free line, and the note in slot 6 is written at
    // the place of slot 3.
    for (int j = k + 1; j <= 6; ++j) {
        const ItemEtiqueta* i = hueco(j);
        if (!i || !i->VisibleItem) continue;
        if (i->Indice != 6) {
            if (!libre) {
                libre = true;
                // Only the position comes from the free line. The font is set when the note is
                // reached, from the note's own item.
                s.Posicion(i->LeftItem + x0, i->TopItem + y0);
            }
            continue;
        }
        if (!libre) s.Posicion(i->LeftItem + x0, i->TopItem + y0);
        FuenteItem(s, *i);
        EscribeSiCabe(s, d, *i, e.nota, dibuja);
    }
}

// Draws a card from list positions: 0 to 4 are the header and 5 to 29 are five QSO lines of five
// fields each. Each visible mode field closes its line and moves the cursor to the next row. The
// preview and the printer share this code, and it sets no page stamps.
void QslVariosQso(report::SuperficieEtiquetas& s, const DisenoCargado& d, FilasEtiquetas& f, double x0, double y0,
                  bool dibuja, const EntornoEtiqueta& e) {
    // The header values come from the station's first row and are read now, before the QSO lines
    // move the cursor.
    const QString estacion = f.Campo(QStringLiteral("DatoQso"));
    const QString manager = f.Campo(QStringLiteral("DatoManager"));
    const QString propia = f.Campo(QStringLiteral("EstacionBase"));
    if (dibuja && !e.dibujo.isNull()) s.Imagen(e.dibujo, x0, y0, d.AnchoEtiquetaTwips, d.AltoEtiquetaTwips);
    auto uno = [&](const ItemEtiqueta& i, const QString& texto) {
        PreparaItem(s, i, x0, y0);
        EscribeSiCabe(s, d, i, texto, dibuja);
    };
    for (int k = 0; k <= 4; ++k) {
        if (k < d.ItemsTitulo.size() && d.ItemsTitulo.at(k).VisibleItem) {
            const ItemEtiqueta& t = d.ItemsTitulo.at(k);
            // The manager's title shows only when there is a manager. Titles with an Indice above
            // 2 are prepared but get no text.
            uno(t, t.Indice == 0 || t.Indice == 1 || (t.Indice == 2 && !manager.isEmpty()) ? t.TextoItem : QString());
        }
        if (k < d.ItemsDato.size() && d.ItemsDato.at(k).VisibleItem) {
            const ItemEtiqueta& i = d.ItemsDato.at(k);
            uno(i, i.Indice == 0 ? propia : i.Indice == 1 ? estacion : i.Indice == 2 ? manager : QString());
        }
    }
    static const char* const campos[] = {"DatoFecha", "DatoHora", "DatoRst", "DatoBanda", "DatoModo"};
    bool terminada = false;
    for (int k = 5; k <= 29 && k < d.ItemsDato.size() && !terminada; ++k) {
        const ItemEtiqueta& i = d.ItemsDato.at(k);
        if (!i.VisibleItem) continue;
        // Gives the column within the line, from 0 for the date to 4 for the mode: Indice 12 gives
        // 2, the RST. Adding 5 and taking the remainder again keeps a negative Indice within the
        // array.
        const int campo = ((i.Indice % 5) + 5) % 5;
        uno(i, f.Campo(QString::fromLatin1(campos[campo])));
        if (campo != 4) continue;
        const int linea = (i.Indice - 5) / 5 + 1;
        for (const ItemEtiqueta& r : d.ItemsReferencia) {
            if (r.Indice != 29 + linea) continue;
            // Placed whether it is visible or not.
            QString texto;
            // Reference and DME belong to the row just drawn, so they are read before the cursor
            // moves on.
            const QString referencia = f.Campo(QStringLiteral("DatoLiteralEnviado"));
            const QString dme = f.Campo(QStringLiteral("DatoDME"));
            if (!referencia.isEmpty() && !e.sinReferencia) texto = QStringLiteral(" Ref: ") + referencia;
            if (!dme.isEmpty() && !e.sinDme) texto += QStringLiteral(" DME: ") + dme;
            uno(r, texto);
        }
        f.Siguiente();
        // The station has no more rows, so the remaining lines of the card stay blank.
        if (OtraEstacion(f, estacion)) terminada = true;
    }
    // The cursor stood on the row after the card's last line.
    f.Anterior();
    for (const ItemEtiqueta& n : d.ItemsNota)
        if (n.VisibleItem) uno(n, n.Indice == 0 ? e.nota : n.TextoItem);
}

// Columns count from 1 and labels touch each other with no gap. With a margin of 567 twips and
// labels of 3969, column 3 starts at 567 + 2 * 3969 = 8505.
double EsquinaX(const DisenoCargado& d, int columna) {
    return double(d.MargenIzquierdoTwips) + (columna - 1) * double(d.AnchoEtiquetaTwips);
}
double EsquinaY(const DisenoCargado& d, int fila) {
    return double(d.MargenSuperiorTwips) + (fila - 1) * double(d.AltoEtiquetaTwips);
}

}  // namespace

bool CargaPropiedadesEtiqueta(db::Database& libro, FamiliaEtiqueta familia, const QString& nombre,
                              DisenoCargado& diseno) {
    const Tablas t = TablasDe(familia);
    auto cab = libro.openRecordset(
        QStringLiteral("SELECT AnchoHoja, AltoHoja, AnchoEtiqueta, AltoEtiqueta, MargenSuperior, MargenInferior, "
                       "MargenIzquierdo, MargenDerecho FROM [%1] WHERE Etiqueta = ?")
            .arg(t.cabecera),
        db::RecordsetType::Snapshot, {nombre});
    if (cab->eof()) return false;
    // All reading goes into a copy, so an exception halfway leaves the caller's design whole. Item
    // lists that the family does not load keep their earlier content, and the drawing of that
    // family does not read them.
    DisenoCargado d = diseno;
    // Both pointer arrays follow the column order of the SELECT, because one index serves all
    // three. A new measure has to go into the same place in each.
    float* mm[] = {&d.AnchoHojaMm, &d.AltoHojaMm, &d.AnchoEtiquetaMm, &d.AltoEtiquetaMm,
                   &d.MargenSuperiorMm, &d.MargenInferiorMm, &d.MargenIzquierdoMm, &d.MargenDerechoMm};
    float* tw[] = {&d.AnchoHojaTwips, &d.AltoHojaTwips, &d.AnchoEtiquetaTwips, &d.AltoEtiquetaTwips,
                   &d.MargenSuperiorTwips, &d.MargenInferiorTwips, &d.MargenIzquierdoTwips, &d.MargenDerechoTwips};
    for (int k = 0; k < 8; ++k) {
        *mm[k] = Milimetros(cab->text(k));
        *tw[k] = static_cast<float>(double(*mm[k]) * kTwipsPorMm);
    }
    const QString titulo = QStringLiteral("Titulo"), dato = QStringLiteral("Dato"), nota = QStringLiteral("Nota");
    switch (familia) {
    case FamiliaEtiqueta::UnQso:
        d.ItemsTitulo = LeeItems(libro, t.items, nombre, titulo);
        d.ItemsDato = LeeItems(libro, t.items, nombre, dato);
        d.ItemsNota = LeeItems(libro, t.items, nombre, nota);
        break;
    case FamiliaEtiqueta::QslVariosQso:
        d.ItemsTitulo = LeeItems(libro, t.items, nombre, titulo);
        d.ItemsDato = LeeItems(libro, t.items, nombre, dato);
        // Items above 29 are the reference lines of the card. They are in ItemsDato as well, since
        // that read has no lower limit.
        d.ItemsReferencia = LeeItems(libro, t.items, nombre, dato, 29);
        d.ItemsNota = LeeItems(libro, t.items, nombre, nota);
        break;
    case FamiliaEtiqueta::VariosQso:
    case FamiliaEtiqueta::Direcciones: d.ItemsDato = LeeItems(libro, t.items, nombre, dato); break;
    }
    diseno = std::move(d);
    return true;
}

void TituloConcurso(const CampoEtiqueta& fila, QString& titulo) {
    if (EsActivacion(fila(QStringLiteral("DatoConcurso")))) titulo = QStringLiteral("Activado:");
}

// The values are assigned by position to puntos, numero and enviado. The first two are padded to
// four digits and vanish when zero, while the last stays as stored.
PartesConcurso ReferenciasConcurso(const CampoEtiqueta& fila) {
    return {CuatroCifras(fila(QStringLiteral("DatoLiteralRecibido"))),
            CuatroCifras(fila(QStringLiteral("DatoNumeralEnviado"))), fila(QStringLiteral("DatoLiteralEnviado"))};
}

// Splits the contest field into two printed lines. "ACT-XYZ" gives "XYZ" and "Ref: " with the sent
// text. For another contest the second line joins the parts that are present: number 0012, points
// 0003 and sent text "M" give "Núm.:0012-Puntos:0003- M".
void LineasConcurso(const CampoEtiqueta& fila, QString& primera, QString& segunda, const PartesConcurso& p) {
    const QString concurso = fila(QStringLiteral("DatoConcurso"));
    segunda.clear();
    if (EsActivacion(concurso)) {
        primera = concurso.mid(4);
        segunda = QStringLiteral("Ref: ") + p.enviado;
        return;
    }
    primera = concurso;
    // Stays empty until a part has been written, so the line never starts with a dash whichever
    // part comes first.
    QString separador;
    if (!p.numero.isEmpty()) {
        segunda = QStringLiteral("Núm.:") + p.numero;
        separador = QStringLiteral("-");
    }
    if (!p.puntos.isEmpty()) {
        segunda += separador + QStringLiteral("Puntos:") + p.puntos;
        separador = QStringLiteral("-");
    }
    if (!p.enviado.isEmpty()) segunda += separador + QStringLiteral(" ") + p.enviado;
}

// Serves the two families that take one row per label. The several-QSO families need a cursor to
// move, so nothing is drawn for them here.
void DibujaEtiquetaUsuario(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                           FamiliaEtiqueta familia, const CampoEtiqueta& datos, int fila, int columna, bool dibuja,
                           const EntornoEtiqueta& entorno) {
    const double x0 = EsquinaX(diseno, columna), y0 = EsquinaY(diseno, fila);
    if (familia == FamiliaEtiqueta::UnQso) EtiquetaUnQso(destino, diseno, datos, x0, y0, dibuja, entorno);
    else if (familia == FamiliaEtiqueta::Direcciones) EtiquetaDireccion(destino, diseno, datos, x0, y0, dibuja, entorno);
}

void DibujaEtiquetaUsuario(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                           FamiliaEtiqueta familia, FilasEtiquetas& datos, int fila, int columna, bool dibuja,
                           int pagina, const EntornoEtiqueta& entorno) {
    switch (familia) {
    case FamiliaEtiqueta::VariosQso:
        if (entorno.vista)
            PresentaEtiquetaUsuarioVariosQso(destino, diseno, datos, fila, columna, dibuja, pagina, entorno);
        else
            ImprimeEtiquetaVariosQso(destino, diseno, datos, fila, columna, dibuja, entorno);
        return;
    case FamiliaEtiqueta::QslVariosQso:
        if (entorno.vista) PresentaQslVariosQso(destino, diseno, datos, fila, columna, dibuja, entorno);
        else ImprimeQslVariosQso(destino, diseno, datos, fila, columna, dibuja, entorno);
        return;
    case FamiliaEtiqueta::UnQso:
    case FamiliaEtiqueta::Direcciones:
        DibujaEtiquetaUsuario(destino, diseno, familia, datos.CampoActual(), fila, columna, dibuja, entorno);
        // Address labels get no stamp: stamps are saved by row key into the QSL table, and address
        // rows have keys of another table. A stamp is set even when `dibuja` is false, so pages
        // that are walked but not drawn are stamped too.
        if (familia == FamiliaEtiqueta::UnQso && entorno.vista) datos.Estampa(pagina);
        return;
    }
}

void PresentaEtiquetaUsuarioVariosQso(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                                      FilasEtiquetas& datos, int fila, int columna, bool dibuja, int pagina,
                                      const EntornoEtiqueta& entorno) {
    // The copy forces the preview rules whatever the caller's setting, and leaves the caller's
    // object unchanged.
    EntornoEtiqueta e = entorno;
    e.vista = true;
    EtiquetaVariosQso(destino, diseno, datos, EsquinaX(diseno, columna), EsquinaY(diseno, fila), dibuja, pagina, e);
}

void ImprimeEtiquetaVariosQso(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                              FilasEtiquetas& datos, int fila, int columna, bool dibuja,
                              const EntornoEtiqueta& entorno) {
    EntornoEtiqueta e = entorno;
    e.vista = false;
    // Page 0 is only a filler, since stamps are set under the preview rules alone.
    EtiquetaVariosQso(destino, diseno, datos, EsquinaX(diseno, columna), EsquinaY(diseno, fila), dibuja, 0, e);
}

void PresentaQslVariosQso(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno, FilasEtiquetas& datos,
                          int fila, int columna, bool dibuja, const EntornoEtiqueta& entorno) {
    QslVariosQso(destino, diseno, datos, EsquinaX(diseno, columna), EsquinaY(diseno, fila), dibuja, entorno);
}

void ImprimeQslVariosQso(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno, FilasEtiquetas& datos,
                         int fila, int columna, bool dibuja, const EntornoEtiqueta& entorno) {
    QslVariosQso(destino, diseno, datos, EsquinaX(diseno, columna), EsquinaY(diseno, fila), dibuja, entorno);
}

// Checks a design before a walk. It has to agree with the renderers on which items use up a row,
// so a change to their slot rules must be repeated here. Families with one row per label pass
// without a test.
QString DisenoSinLineasQso(FamiliaEtiqueta familia, const DisenoCargado& diseno, const QString& nombre) {
    auto alguna = [&diseno](std::initializer_list<int> indices) {
        for (const ItemEtiqueta& i : diseno.ItemsDato)
            if (i.VisibleItem && std::find(indices.begin(), indices.end(), i.Indice) != indices.end()) return true;
        return false;
    };
    bool vale = true;
    if (familia == FamiliaEtiqueta::VariosQso) {
        // The walk places rows by list position: slots 1 to 5 after the To Radio line.
        vale = false;
        // The same test as in EtiquetaVariosQso: a visible slot takes a row unless it is the note.
        // Position 6 is included because the note may stand earlier in the list.
        for (int k = 1; k <= 6 && k < diseno.ItemsDato.size(); ++k)
            if (diseno.ItemsDato.at(k).VisibleItem && diseno.ItemsDato.at(k).Indice != 6) vale = true;
    } else if (familia == FamiliaEtiqueta::QslVariosQso) {
        // These are the mode fields of the five card lines. Only a visible one moves the cursor,
        // so a card showing just dates or times would use up no row.
        vale = alguna({9, 14, 19, 24, 29});
    }
    if (vale) return {};
    return QStringLiteral("El diseño \"%1\" no tiene visible ninguna línea de QSO, así que no puede colocar ningún "
                          "QSO en sus etiquetas. Haga visible al menos una línea en el diseño.")
        .arg(nombre);
}

// Visits cells row by row, from left to right, asking `quedan` before each one. `visita` has to
// use something up, or `quedan` stays true and the walk does not end.
int RecorreHojasEtiquetas(const HojaEtiquetas& hoja, const std::function<bool()>& quedan,
                          const std::function<void(int, int, int)>& visita) {
    // The flags say whether the outer rows of the sheet are used. With 8 rows and both flags off,
    // labels go on rows 2 to 7.
    const int ultima = hoja.ultimaFila ? hoja.filas : hoja.filas - 1;
    const int primera = hoja.primeraFila ? 1 : 2;
    int pagina = 1;
    auto recorre = [&](int desdeFila, int desdeColumna) {
        for (int f = desdeFila; f <= ultima; ++f)
            for (int c = (f == desdeFila ? desdeColumna : 1); c <= hoja.columnas; ++c)
                if (quedan()) visita(pagina, f, c);
    };
    // Only the first sheet honours the starting cell, which lets a partly used sheet be finished.
    // With three columns and a start at row 2, column 3, the first visits are (2,3) and (3,1).
    recorre(hoja.filaInicial > 1 ? hoja.filaInicial : primera, qMax(1, hoja.colInicial));
    // A sheet that holds no label would never end the walk.
    if (ultima < primera || hoja.columnas < 1) return pagina;
    while (quedan()) {
        ++pagina;
        recorre(primera, 1);
    }
    return pagina;
}

int RecorreHojasEtiquetas(const HojaEtiquetas& hoja, int etiquetas,
                          const std::function<void(int, int, int, int)>& visita) {
    // Both lambdas share this counter. It goes up after its value is passed on, so the visitor
    // sees 0 for the first label and the walk stops after `etiquetas` visits.
    int indice = 0;
    return RecorreHojasEtiquetas(
        hoja, [&] { return indice < etiquetas; }, [&](int p, int f, int c) { visita(p, f, c, indice++); });
}

void FilasEtiquetas::Agrega(qint64 clave, QHash<QString, QString> campos, bool qsoNulo) {
    Fila f;
    f.clave = clave;
    f.campos = std::move(campos);
    f.qsoNulo = qsoNulo;
    filas_.append(std::move(f));
}

QString FilasEtiquetas::Campo(const QString& nombre) const {
    return Fin() ? QString() : filas_.at(actual_).campos.value(nombre);
}

bool FilasEtiquetas::QsoNulo() const { return !Fin() && filas_.at(actual_).qsoNulo; }

CampoEtiqueta FilasEtiquetas::CampoActual() const {
    // The function reads whichever row is current when it is called, so it follows the cursor. It
    // holds a pointer to this object and must not be used after the object is gone.
    return [this](const QString& nombre) { return Campo(nombre); };
}

void FilasEtiquetas::Estampa(int pagina) {
    if (!Fin()) filas_[actual_].estampa = pagina;
}

void FilasEtiquetas::BorraMarcas() {
    for (Fila& f : filas_) f.estampa = f.colocada = 0;
}

FilasEtiquetas LeeFilasEtiquetas(db::Database& libro, bool direcciones, const QString& ordenQsos) {
    // The order column comes from a fixed list, never from typed text.
    const QString orden = ordenQsos.isEmpty() || !CamposDatoEtiqueta().contains(ordenQsos)
                              ? QStringLiteral("DatoNumQso")
                              : ordenQsos;
    // The row key is column 0 under a name of its own, which the loop below counts on. Sorting by
    // DatoQso first keeps a station's rows together, as the several-QSO labels need, and the final
    // rowid settles ties so that each read gives the same order.
    auto rs = libro.openRecordset(
        direcciones ? QStringLiteral("SELECT rowid AS Fila_, * FROM DatosDirecciones ORDER BY Nombre, rowid")
                    : QStringLiteral("SELECT rowid AS Fila_, * FROM DatosEtiquetasQsl ORDER BY DatoQso, [%1], "
                                     "DatoNumQso, rowid")
                          .arg(orden),
        db::RecordsetType::Snapshot);
    FilasEtiquetas filas;
    const int campos = rs->fieldCount();
    QStringList nombres;
    for (int k = 0; k < campos; ++k) nombres.append(rs->fields().at(k).name);
    const int fecha = nombres.indexOf(QStringLiteral("DatoFecha"));
    const int qso = nombres.indexOf(QStringLiteral("DatoQso"));
    for (; !rs->eof(); rs->moveNext()) {
        QHash<QString, QString> f;
        f.reserve(campos);
        // Starts at 1 to leave out the row key, which is stored apart as `clave`.
        for (int k = 1; k < campos; ++k) f.insert(nombres.at(k), rs->text(k));
        // Replaces the raw text that the loop has just stored. Index 0 is the row key and -1 means
        // no such column, hence the test for more than 0.
        if (!direcciones && fecha > 0) f.insert(nombres.at(fecha), FechaEtiqueta(rs->value(fecha)));
        // A Null callsign has to be recorded separately, because in the text fields it looks the
        // same as an empty one.
        filas.Agrega(rs->value(0).toLongLong(), std::move(f), !direcciones && qso > 0 && rs->value(qso).isNull());
    }
    filas.Primera();
    return filas;
}

int DibujaPaginasEtiquetas(FamiliaEtiqueta familia, const DisenoCargado& diseno, const HojaEtiquetas& hoja,
                           FilasEtiquetas& filas, int pagina, report::SuperficieEtiquetas& destino,
                           const EntornoEtiqueta& entorno, const std::function<void()>& trasEtiqueta) {
    // Each call starts from the first row with all marks cleared, so the same rows can be walked
    // again for another page or destination.
    filas.Primera();
    filas.BorraMarcas();
    int ultimaDibujada = 0;
    // Earlier pages are walked even when only a later one is wanted, because the rows a label uses
    // up depend on all the labels before it. A cancelled job is noticed before the next cell.
    return RecorreHojasEtiquetas(
        hoja, [&filas, &destino] { return !filas.Fin() && !destino.Cancelada(); },
        [&](int p, int f, int c) {
            const bool dibuja = pagina == 0 || pagina == p;
            // A new page is asked for only between two drawn pages. When only page 2 is wanted,
            // page 1 passes undrawn and no page break is made.
            if (dibuja && ultimaDibujada != 0 && ultimaDibujada != p) destino.NuevaPagina();
            if (dibuja) ultimaDibujada = p;
            // Remembers the label's first row, so that all the rows it used can be marked: from 4
            // to a cursor left on 6, rows 4, 5 and 6 are placed and the next label starts at 7.
            const int desde = filas.Actual();
            DibujaEtiquetaUsuario(destino, diseno, familia, filas, f, c, dibuja, p, entorno);
            // A label always takes its first row, so the walk moves on.
            if (filas.Actual() < desde) filas.Situa(desde);
            for (int k = desde; k <= filas.Actual(); ++k) filas.Coloca(k, p);
            if (trasEtiqueta) trasEtiqueta();
            filas.Siguiente();
        });
}

// The keys must be those of the QSL table, so `filas` has to come from LeeFilasEtiquetas with
// `direcciones` false. Rows with stamp 0 are skipped and keep the `Pagina` they had.
void GrabaEstampasEtiquetas(db::Database& libro, const FilasEtiquetas& filas) {
    db::Transaction t(libro);
    for (int k = 0; k < filas.Cuenta(); ++k)
        if (filas.Estampada(k) != 0)
            libro.execute(QStringLiteral("UPDATE DatosEtiquetasQsl SET Pagina = ? WHERE rowid = ?"),
                          {filas.Estampada(k), filas.Clave(k)});
    t.commit();
}

}  // namespace bv::qsl
