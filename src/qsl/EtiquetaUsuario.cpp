#include "qsl/EtiquetaUsuario.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "comun/Valores.h"
#include "platform/db/Database.h"
#include "platform/report/SuperficieEtiquetas.h"
#include "platform/ui/MessageBox.h"
#include "qsl/Imetiqsl.h"
#include "qsl/Paleta.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace bv::qsl {

namespace {

constexpr double kTwipsPorMm = 56.7;

struct Tablas {
    QString cabecera, items;
};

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

float Milimetros(const QString& texto) {
    float v = 0;
    if (!comun::ConvierteTextoEnNumero(texto.trimmed(), v)) v = 0;
    return v;
}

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
    if (!fecha.isValid()) fecha = QDate::fromString(valor.toString().left(10), Qt::ISODate);
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd-MM-yyyy")) : valor.toString();
}

bool EsActivacion(const QString& concurso) { return concurso.startsWith(QLatin1String("ACT-")); }

// Sets the item's font, colour and place; the font state is what the gap
// rule of the address label saves and puts back.
struct EstadoFuente {
    QFont fuente;
    QColor color;
    double x = 0, y = 0;
};

void PreparaItem(report::SuperficieEtiquetas& s, const ItemEtiqueta& i, double x0, double y0) {
    const QStringList& tamanos = TamanosFuente();
    s.TamanoFuente(i.SizeItem >= 0 && i.SizeItem < tamanos.size() ? tamanos.at(i.SizeItem) : QString());
    s.NombreFuente(i.FontItem);
    s.Color(i.ColorItem >= 0 && i.ColorItem <= 15 ? ColorPaleta(i.ColorItem) : QColor(Qt::black));
    s.Cursiva(i.ItalicItem);
    s.Negrita(i.BoldItem);
    s.Posicion(i.LeftItem + x0, i.TopItem + y0);
}

EstadoFuente Guarda(const report::SuperficieEtiquetas& s) {
    return {s.Fuente(), s.ColorActual(), std::trunc(s.X()), std::trunc(s.Y())};
}

void Repone(report::SuperficieEtiquetas& s, const EstadoFuente& e) {
    QFont f = e.fuente;
    f.setPointSize(qRound(f.pointSizeF()));
    s.PonFuente(f);
    s.NombreFuente(f.family());
    s.Color(e.color);
    s.Posicion(e.x, e.y);
}

// Draws the text when it fits whole in the room left by the item's offsets.
void EscribeSiCabe(report::SuperficieEtiquetas& s, const DisenoCargado& d, const ItemEtiqueta& i,
                   const QString& texto, bool dibuja) {
    if (texto.isEmpty() || !dibuja) return;
    const double altoLibre = std::round(d.AltoEtiquetaTwips - i.TopItem);
    const double anchoLibre = std::round(d.AnchoEtiquetaTwips - i.LeftItem);
    if (s.AltoTexto(texto) < altoLibre && s.AnchoTexto(texto) < anchoLibre) s.Escribe(texto);
}

void EtiquetaUnQso(report::SuperficieEtiquetas& s, const DisenoCargado& d, const CampoEtiqueta& datos, double x0,
                   double y0, bool dibuja, const EntornoEtiqueta& e) {
    if (dibuja && !e.dibujo.isNull()) s.Imagen(e.dibujo, x0, y0, d.AnchoEtiquetaTwips, d.AltoEtiquetaTwips);
    const QString concurso = datos(QStringLiteral("DatoConcurso"));
    QString primera, segunda;
    PartesConcurso partes;
    auto titulo = [&](const ItemEtiqueta& i) -> QString {
        switch (i.Indice) {
        case 1: return datos(QStringLiteral("DatoManager")).isEmpty() ? QString() : i.TextoItem;
        case 7: {
            if (concurso.isEmpty()) return {};
            primera = i.TextoItem;
            TituloConcurso(datos, primera);
            return primera;
        }
        case 8:
            if (primera.isEmpty() || concurso.isEmpty()) return {};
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
            partes = ReferenciasConcurso(datos);
            LineasConcurso(datos, primera, segunda, partes);
            return primera;
        case 8: return concurso.isEmpty() ? QString() : segunda;
        case 9: return datos(QStringLiteral("EstacionBase"));
        default: return {};
        }
    };
    auto uno = [&](const ItemEtiqueta& i, const std::function<QString(const ItemEtiqueta&)>& texto) {
        if (!i.VisibleItem) return;
        PreparaItem(s, i, x0, y0);
        EscribeSiCabe(s, d, i, texto(i), dibuja);
    };
    // The printer handles ten pairs; the preview every title, with or
    // without its data item.
    const int pares = e.vista ? d.ItemsTitulo.size() : qMin(10, int(qMin(d.ItemsTitulo.size(), d.ItemsDato.size())));
    for (int k = 0; k < pares; ++k) {
        uno(d.ItemsTitulo.at(k), titulo);
        if (k < d.ItemsDato.size()) uno(d.ItemsDato.at(k), dato);
    }
    for (const ItemEtiqueta& i : d.ItemsNota)
        uno(i, [&](const ItemEtiqueta& n) { return n.Indice == 0 ? e.nota : n.TextoItem; });
}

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
            if (e.vista && texto.isEmpty()) {
                huecoProvincia = true;
                provincia = Guarda(s);
            }
            break;
        case 4:
            if (!pais.isEmpty()) {
                texto = QStringLiteral("(") + pais + QStringLiteral(")");
                if (huecoProvincia) Repone(s, provincia);
            }
            break;
        case 5: texto = e.operador; break;
        case 6: texto = e.direccion; break;
        case 7:
            texto = e.codigoPostal.isEmpty() ? e.poblacion : e.codigoPostal + QStringLiteral("-") + e.poblacion;
            break;
        case 8: {
            const bool igual = e.vista ? e.provincia.toUpper() == e.poblacion.toUpper() : e.provincia == e.poblacion;
            if (!igual) texto = e.provincia;
            else if (e.vista) {
                huecoPropia = true;
                propia = Guarda(s);
            }
            break;
        }
        case 9:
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
    DisenoCargado d = diseno;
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

PartesConcurso ReferenciasConcurso(const CampoEtiqueta& fila) {
    return {CuatroCifras(fila(QStringLiteral("DatoLiteralRecibido"))),
            CuatroCifras(fila(QStringLiteral("DatoNumeralEnviado"))), fila(QStringLiteral("DatoLiteralEnviado"))};
}

void LineasConcurso(const CampoEtiqueta& fila, QString& primera, QString& segunda, const PartesConcurso& p) {
    const QString concurso = fila(QStringLiteral("DatoConcurso"));
    segunda.clear();
    if (EsActivacion(concurso)) {
        primera = concurso.mid(4);
        segunda = QStringLiteral("Ref: ") + p.enviado;
        return;
    }
    primera = concurso;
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

void DibujaEtiquetaUsuario(report::SuperficieEtiquetas& destino, const DisenoCargado& diseno,
                           FamiliaEtiqueta familia, const CampoEtiqueta& datos, int fila, int columna, bool dibuja,
                           const EntornoEtiqueta& entorno) {
    const double x0 = double(diseno.MargenIzquierdoTwips) + (columna - 1) * double(diseno.AnchoEtiquetaTwips);
    const double y0 = double(diseno.MargenSuperiorTwips) + (fila - 1) * double(diseno.AltoEtiquetaTwips);
    if (familia == FamiliaEtiqueta::UnQso) EtiquetaUnQso(destino, diseno, datos, x0, y0, dibuja, entorno);
    else if (familia == FamiliaEtiqueta::Direcciones) EtiquetaDireccion(destino, diseno, datos, x0, y0, dibuja, entorno);
}

int RecorreHojasEtiquetas(const HojaEtiquetas& hoja, int etiquetas,
                          const std::function<void(int, int, int, int)>& visita) {
    const int ultima = hoja.ultimaFila ? hoja.filas : hoja.filas - 1;
    const int primera = hoja.primeraFila ? 1 : 2;
    int indice = 0, pagina = 1;
    auto recorre = [&](int desdeFila, int desdeColumna) {
        for (int f = desdeFila; f <= ultima; ++f)
            for (int c = (f == desdeFila ? desdeColumna : 1); c <= hoja.columnas; ++c)
                if (indice < etiquetas) visita(pagina, f, c, indice++);
    };
    recorre(hoja.filaInicial > 1 ? hoja.filaInicial : primera, qMax(1, hoja.colInicial));
    // A sheet that holds no label would never end the walk.
    if (ultima < primera || hoja.columnas < 1) return pagina;
    while (indice < etiquetas) {
        ++pagina;
        recorre(primera, 1);
    }
    return pagina;
}

int DibujaPaginasEtiquetas(db::Database& libro, FamiliaEtiqueta familia, const DisenoCargado& diseno,
                           const HojaEtiquetas& hoja, const QString& ordenQsos, int pagina,
                           report::SuperficieEtiquetas& destino, const EntornoEtiqueta& entorno, bool estampa) {
    const bool direcciones = familia == FamiliaEtiqueta::Direcciones;
    // The order column comes from a fixed list, never from typed text.
    const QString orden = ordenQsos.isEmpty() || !CamposDatoEtiqueta().contains(ordenQsos)
                              ? QStringLiteral("DatoNumQso")
                              : ordenQsos;
    auto rs = libro.openRecordset(
        direcciones ? QStringLiteral("SELECT rowid AS Fila_, * FROM DatosDirecciones ORDER BY Nombre, rowid")
                    : QStringLiteral("SELECT rowid AS Fila_, * FROM DatosEtiquetasQsl ORDER BY DatoQso, [%1], "
                                     "DatoNumQso, rowid")
                          .arg(orden),
        db::RecordsetType::Snapshot);
    QVector<QHash<QString, QString>> filas;
    QVector<qint64> claves;
    const int campos = rs->fieldCount();
    for (; !rs->eof(); rs->moveNext()) {
        QHash<QString, QString> f;
        for (int k = 1; k < campos; ++k) f.insert(rs->fields().at(k).name, rs->text(k));
        if (!direcciones) f.insert(QStringLiteral("DatoFecha"), FechaEtiqueta(rs->value(QStringLiteral("DatoFecha"))));
        filas.append(f);
        claves.append(rs->value(0).toLongLong());
    }
    QVector<int> paginas(filas.size(), 0);
    int ultimaDibujada = 0;
    const int total = RecorreHojasEtiquetas(hoja, filas.size(), [&](int p, int f, int c, int i) {
        const bool dibuja = pagina == 0 || pagina == p;
        if (dibuja && ultimaDibujada != 0 && ultimaDibujada != p) destino.NuevaPagina();
        if (dibuja) ultimaDibujada = p;
        const QHash<QString, QString>& fila = filas.at(i);
        DibujaEtiquetaUsuario(destino, diseno, familia, [&fila](const QString& n) { return fila.value(n); }, f, c,
                              dibuja, entorno);
        paginas[i] = p;
    });
    if (estampa && familia == FamiliaEtiqueta::UnQso && !filas.isEmpty()) {
        db::Transaction t(libro);
        for (int i = 0; i < filas.size(); ++i)
            libro.execute(QStringLiteral("UPDATE DatosEtiquetasQsl SET Pagina = ? WHERE rowid = ?"),
                          {paginas.at(i), claves.at(i)});
        t.commit();
    }
    return total;
}

bool ImprimeEtiquetasDisenoUsuario(Imetiqsl& v, const EntornoEtiqueta& entorno) {
    const QString nombre = v.NombreEtiqueta->text();
    if (nombre.isEmpty()) return false;
    FamiliaEtiqueta familia = FamiliaEtiqueta::Direcciones;
    if (v.Tipo() == TipoEtiquetas::Qsl)
        familia = v.VariosQsoEtiqueta->isChecked() ? FamiliaEtiqueta::VariosQso
                  : v.VariosQSOporQSL->isChecked() ? FamiliaEtiqueta::QslVariosQso
                                                   : FamiliaEtiqueta::UnQso;
    auto aviso = [&v](const QString& texto) {
        ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
        return false;
    };
    if (familia != FamiliaEtiqueta::UnQso && familia != FamiliaEtiqueta::Direcciones)
        return aviso(QStringLiteral("La impresión de etiquetas de varios QSO diseñadas por el usuario todavía no "
                                    "está disponible en esta versión."));
    try {
        DisenoCargado diseno;
        if (!CargaPropiedadesEtiqueta(*v.Libro(), familia, nombre, diseno))
            return aviso(QStringLiteral("No se encuentra el diseño de etiqueta %1.").arg(nombre));
        auto destino = v.SalidaPdf.isEmpty()
                           ? report::SuperficieEtiquetas::Impresora(diseno.AnchoHojaTwips, diseno.AltoHojaTwips)
                           : report::SuperficieEtiquetas::Pdf(v.SalidaPdf, diseno.AnchoHojaTwips, diseno.AltoHojaTwips);
        if (!destino) return aviso(QStringLiteral("No se ha podido abrir la impresora."));
        DibujaPaginasEtiquetas(*v.Libro(), familia, diseno, v.Hoja(),
                               ColumnaOrdenQsos(v.OrdenarQso->currentIndex()), 0, *destino, entorno, true);
        destino->Fin();
        return true;
    } catch (const db::DbError& e) {
        return aviso(QStringLiteral("No se han podido imprimir las etiquetas: %1").arg(QString::fromUtf8(e.what())));
    }
}

}  // namespace bv::qsl
