/*
 * Turns the lines of an award list into the rows of the table ListaGenerico, page by page, for
 * printing. The general listing takes two steps: each line becomes a row of the work table
 * ListaGenericoTemp, with columns chosen by the award's criterion, and the rows are then copied in
 * the order asked for, numbered, and padded to full pages. The work table must exist before that.
 * The DXCC register skips it and goes through a list of coded lines instead. The remaining
 * routines choose the application sheet and load the countries to print.
 */
#include "awards/lista/ListadosLista.h"

#include <QHash>

#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/RegistroLista.h"
#include "awards/nucleo/VerificaDiploma.h"
#include "countries/MarcasEstado.h"
#include "platform/db/Database.h"

namespace bv::diplomas {

namespace {

// The SQL below also spells out both table names, so a rename must reach those strings too.
const QString kTemp = QStringLiteral("ListaGenericoTemp");
const QString kGenerico = QStringLiteral("ListaGenerico");

// Drops the first "-" and the character after it (or the "-" alone at the end).
QString SinGuion(const QString& t) {
    // In AB-CD the dash is at 2 and mid(4) is D, which gives ABD; past the end mid is empty, which
    // covers a dash in last place.
    const qsizetype g = t.indexOf(u'-');
    return g < 0 ? t : t.left(g) + t.mid(g + 2);
}

// The work row being built: fourteen values by position, Null until set.
enum Campo { Entidad1, Entidad2, Entidad3, Entidad4, Indicativo, Banda, Modo, Fecha, Linea, Pagina, Titulo1,
             // The order is that of the columns CreaTablaListaGenericoTemp creates, since values
             // are bound by position. Entidad3 and Entidad4 must stay side by side, like Titulo3
             // and Titulo4. kCampos comes last and so counts the others.
             Titulo2, Titulo3, Titulo4, kCampos };

using FilaTrabajo = QVariantList;

enum class Extra { Municipio, Dxcc, Referencia, Cuadricula, Distrito, Provincia };

// Takes the third column if free, else the fourth, and does nothing when both are taken or the
// list has no such element valid. The order of the calls therefore decides which two extras are
// printed.
void AnadeColumna(FilaTrabajo& f, Extra extra, const ListasValidas& v, const RegistroLista& r) {
    struct Def {
        bool hay;
        const char* titulo;
        QString valor;
    };
    const Def d = [&]() -> Def {
        switch (extra) {
            case Extra::Municipio: return {v.Municipios, "Municipio", r.Poblacion};
            case Extra::Dxcc: return {v.Paises, "Dxcc", r.Dxcc};
            case Extra::Referencia: return {v.Referencias, "Referencia", r.LiteralRecibido};
            case Extra::Cuadricula: return {v.Cuadriculas, "Cuadrícula", r.Cuadricula};
            case Extra::Distrito: return {v.Distritos, "Distrito", r.Prefijo};
            case Extra::Provincia: break;
        }
        return {v.Provincias, "Provincia", r.Provincia};
    }();
    if (!d.hay) return;
    auto vacio = [&](int i) { return f[i].isNull() || f[i].toString().isEmpty(); };
    const int sitio = vacio(Titulo3) ? Titulo3 : vacio(Titulo4) ? Titulo4 : -1;
    if (sitio < 0) return;
    f[sitio] = QString::fromUtf8(d.titulo);
    // The value sits as far from Entidad3 as its title from Titulo3: Titulo4 is one further on, so
    // its value lands in Entidad4.
    f[sitio - Titulo3 + Entidad3] = d.valor.trimmed();
}

struct Criterio {
    const char* nombre;
    const char *titulo1, *titulo2;
    // Which value each of the first two columns takes.
    enum Valor { Clave, Nombre, ClaveImpresa, Prefijo, Provincia } valor1, valor2;
    // In order of preference; only the first numExtras entries are read.
    Extra extras[5];
    int numExtras;
};

// The name is compared with the award's criterion. For Paises with provinces and locators valid,
// Provincia takes the third column, Municipio and Distrito are passed over, and Cuadrícula takes
// the fourth; Referencia would find no room.
const Criterio kCriterios[] = {
    {"Cuadrículas", "Cuadrícula", "Locator", Criterio::Clave, Criterio::Nombre,
     {Extra::Dxcc, Extra::Provincia, Extra::Municipio, Extra::Distrito, Extra::Referencia}, 5},
    {"Paises", "Pais", "Dxcc", Criterio::Nombre, Criterio::ClaveImpresa,
     {Extra::Provincia, Extra::Municipio, Extra::Distrito, Extra::Cuadricula, Extra::Referencia}, 5},
    {"Referencias", "Nombre", "Referencia", Criterio::Nombre, Criterio::Clave,
     {Extra::Distrito, Extra::Provincia, Extra::Dxcc, Extra::Municipio, Extra::Cuadricula}, 5},
    {"Provincias", "Provincia", "Distrito", Criterio::Clave, Criterio::Prefijo,
     {Extra::Dxcc, Extra::Distrito, Extra::Municipio, Extra::Cuadricula, Extra::Referencia}, 5},
    {"Municipios", "Municipio", "Codigo", Criterio::Nombre, Criterio::Clave,
     {Extra::Distrito, Extra::Provincia, Extra::Cuadricula, Extra::Dxcc, Extra::Referencia}, 5},
    {"Distritos", "Distrito", "Provincia", Criterio::Clave, Criterio::Provincia,
     {Extra::Provincia, Extra::Municipio, Extra::Cuadricula, Extra::Dxcc, Extra::Referencia}, 5},
    {"Estaciones", "Provincia", "Distrito", Criterio::Provincia, Criterio::Prefijo,
     {Extra::Municipio, Extra::Cuadricula, Extra::Dxcc, Extra::Referencia, Extra::Referencia}, 4},
};

QString ValorCriterio(Criterio::Valor valor, const RegistroLista& r) {
    switch (valor) {
        case Criterio::Clave: return r.Entidad.trimmed();
        case Criterio::Nombre: return r.EntidadReal.trimmed();
        case Criterio::ClaveImpresa: return ClaveImpresa(r.Entidad);
        case Criterio::Prefijo: return r.Prefijo.trimmed();
        case Criterio::Provincia: break;
    }
    return r.Provincia.trimmed();
}

// A criterion that is not in kCriterios leaves the titles and entities Null. Linea and Pagina are
// also Null on return; the caller sets Pagina.
FilaTrabajo FilaDeLinea(const QString& linea, const EntradaGenerico& e) {
    RegistroLista r;
    LeeLineaLista(r, linea);
    FilaTrabajo f(kCampos);
    f[Indicativo] = IndicativoImpreso(r.Indicativo);
    f[Banda] = r.Banda.trimmed();
    f[Fecha] = FechaLineaLista(r.Fecha);
    f[Modo] = r.Modo.trimmed();
    for (const Criterio& c : kCriterios) {
        if (e.Criterio != QString::fromUtf8(c.nombre)) continue;
        f[Titulo1] = QString::fromUtf8(c.titulo1);
        f[Entidad1] = ValorCriterio(c.valor1, r);
        f[Titulo2] = QString::fromUtf8(c.titulo2);
        f[Entidad2] = ValorCriterio(c.valor2, r);
        for (int i = 0; i < c.numExtras; ++i) AnadeColumna(f, c.extras[i], e.Validas, r);
        break;
    }
    return f;
}

// The rows written stay when a statement fails: what was done is committed
// before the failure goes on.
template <typename F>
void EnUnaEscritura(db::Database& base, F cuerpo) {
    base.beginTrans();
    try {
        cuerpo();
    } catch (...) {
        // A commit that fails here is swallowed, so that the caller gets the first failure and not
        // this one.
        try {
            base.commitTrans();
        } catch (...) {
        }
        throw;
    }
    base.commitTrans();
}

// There is one mark per field, so the values bound must match the fields in count and order: a and
// b of T give INSERT INTO T (a,b) VALUES (?,?).
QString Insercion(const QString& tabla, const QStringList& campos) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabla, campos.join(u','), QStringList(campos.size(), QStringLiteral("?")).join(u','));
}

QStringList NombresCampos(const db::TableDef& def) {
    QStringList n;
    for (const db::FieldDef& f : def.fields) n << f.name;
    return n;
}

// The letters make the codes sort from the lowest band to the highest as plain text.
// EscribeRegistroDxcc cuts the first two characters to print a code, so a new one needs a single
// letter and a dash in front.
const struct {
    const char* banda;
    const char* codigo;
} kBandasRegistro[] = {
    {"1.8", "A-160"}, {"3.5", "B-80"}, {"7", "C-40"},  {"10", "D-30"}, {"14", "E-20"}, {"18", "F-17"},
    {"21", "G-15"},   {"24", "H-12"},  {"28", "I-10"}, {"50", "J-6"},  {"144", "K-2"},
};

}  // namespace

// ZZZ- alone prints as nothing; with text behind it the key goes through SinGuion like any other,
// unlike a callsign in IndicativoImpreso.
QString ClaveImpresa(const QString& clave) {
    const QString t = clave.trimmed();
    if (t == QLatin1String("ZZZ-")) return {};
    return SinGuion(t);
}

// A leading ZZZ- is dropped whole, so ZZZ-AB prints AB, where SinGuion would lose the A and keep
// the ZZZ.
QString IndicativoImpreso(const QString& indicativo) {
    const QString t = indicativo.trimmed();
    const qsizetype g = t.indexOf(u'-');
    if (g < 0) return t;
    if (t.left(g) == QLatin1String("ZZZ")) return t.mid(g + 1);
    return SinGuion(t);
}

QVariant FechaLineaLista(const QString& fecha) {
    QString t = fecha.trimmed();
    // The century as the awards main window reads a two-digit year.
    if (t.isEmpty() || !VerificaFormatoFecha(t)) return {};
    // Parsing wants the year in full. A text that gives no real date returns a null QVariant, so
    // the column Fecha stays Null.
    const QDate f = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return f.isValid() ? QVariant(f) : QVariant();
}

// An existing table is left as it is, whatever its fields; EscribeListaGenerico adapts to them. It
// has to run before that routine, which begins by reading the table's definition.
void CreaTablaListaGenericoTemp(const QString& fichero) {
    auto base = db::Database::open(fichero, db::Database::Mode::ReadWrite);
    if (base->hasTable(kTemp)) {
        base->close();
        return;
    }
    db::TableDef def;
    def.name = kTemp;
    for (const char* n : {"Entidad1", "Entidad2", "Entidad3", "Entidad4"})
        def.fields << db::FieldDef::text(QString::fromLatin1(n), 48);
    def.fields << db::FieldDef::text(QStringLiteral("Indicativo"), 10) << db::FieldDef::text(QStringLiteral("Banda"), 5)
               << db::FieldDef::text(QStringLiteral("Modo"), 6)
               << db::FieldDef::of(QStringLiteral("Fecha"), db::FieldType::Date)
               << db::FieldDef::of(QStringLiteral("Linea"), db::FieldType::Long)
               << db::FieldDef::of(QStringLiteral("Pagina"), db::FieldType::Long);
    for (const char* n : {"Titulo1", "Titulo2", "Titulo3", "Titulo4"})
        def.fields << db::FieldDef::text(QString::fromLatin1(n), 12);
    // Trimmed values can be empty texts rather than Null, and the text fields must take them.
    for (db::FieldDef& f : def.fields) f.allowZeroLength = f.type == db::FieldType::Text;
    base->createTable(def);
    base->close();
}

// Works in two writes, each committed on its own: the first fills the work table in list order,
// the second reads it back sorted and gives the final numbers. A failure in the second leaves the
// work table filled.
void EscribeListaGenerico(db::Database& base, const EntradaGenerico& e, const AvanceListado& avance) {
    const int n = int(e.Lineas.size());
    // Rounds up: with 20 rows to a page, 41 lines give (41 + 19) / 20 = 3 pages, and no lines give
    // 0.
    const int paginas = (n + kFilasPaginaGenerico - 1) / kFilasPaginaGenerico;
    const QStringList camposTemp = NombresCampos(base.tableDef(kTemp));
    // A work table found with other fields takes the values of its positions.
    const int enTemp = std::min<int>(int(camposTemp.size()), kCampos);
    EnUnaEscritura(base, [&] {
        base.executeRows(QStringLiteral("DELETE FROM ListaGenericoTemp"));
        const QString inserta = Insercion(kTemp, camposTemp.mid(0, enTemp));
        for (int k = 0; k < n; ++k) {
            FilaTrabajo f = FilaDeLinea(e.Lineas[k], e);
            f[Pagina] = k / kFilasPaginaGenerico + 1;
            // Cut after Pagina is set, so that the values match the marks of inserta when the
            // table has fewer fields.
            f.resize(enTemp);
            base.executeRows(inserta, f);
            // Measured against full pages: 41 lines on three pages of 20 end at 41 of 60, about 68
            // percent.
            if (avance) avance(double(k + 1) * 100.0 / (double(paginas) * kFilasPaginaGenerico));
        }
    });

    // Equal sort values keep the list's order; bands go by frequency.
    QString orden;
    // Banda is stored as text, where 144 would come before 7; the cast puts 7 first. An order not
    // named here keeps that of the list.
    if (e.Orden == QLatin1String("Fecha"))
        orden = QStringLiteral(" ORDER BY Fecha, rowid");
    else if (e.Orden == QLatin1String("Banda"))
        orden = QStringLiteral(" ORDER BY CAST(Banda AS REAL), rowid");
    else if (e.Orden == QLatin1String("Modo"))
        orden = QStringLiteral(" ORDER BY Modo, rowid");
    else if (e.Orden == QLatin1String("Indicativo"))
        orden = QStringLiteral(" ORDER BY Indicativo, rowid");
    else
        orden = QStringLiteral(" ORDER BY rowid");

    const QStringList camposGenerico = NombresCampos(base.tableDef(kGenerico));
    EnUnaEscritura(base, [&] {
        base.executeRows(QStringLiteral("DELETE FROM ListaGenerico"));
        auto trabajo = base.openRecordset(QStringLiteral("SELECT * FROM ListaGenericoTemp") + orden,
                                          db::RecordsetType::Snapshot);
        // The two tables are matched by position, not by name: value i of the work row goes to
        // field i of ListaGenerico, as far as the shorter of the two reaches.
        const int copiados = std::min<int>(trabajo->fieldCount(), int(camposGenerico.size()));
        QStringList destino = camposGenerico.mid(0, copiados);
        // Pagina and Linea are set anew whatever the work row held.
        destino.removeIf([](const QString& c) {
            return c.compare(QLatin1String("Pagina"), Qt::CaseInsensitive) == 0 ||
                   c.compare(QLatin1String("Linea"), Qt::CaseInsensitive) == 0;
        });
        // Positions come from the full field list because destino has lost two names. With the
        // work table's layout, Titulo1 is at 8 in destino but must read value 10.
        QVector<int> origen;
        for (const QString& c : destino) origen << int(camposGenerico.indexOf(c));
        const QString inserta = Insercion(kGenerico, destino + QStringList{QStringLiteral("Pagina"),
                                                                           QStringLiteral("Linea")});
        // fila runs through the whole list while pagina moves on after each full page: with 20
        // rows to a page, the 21st row gets Pagina 2 and Linea 21.
        int pagina = 1, enPagina = 0, fila = 0;
        for (; !trabajo->eof(); trabajo->moveNext()) {
            ++fila;
            ++enPagina;
            QVariantList v;
            for (int i : origen) v << trabajo->value(i);
            v << pagina << fila;
            base.executeRows(inserta, v);
            if (enPagina == kFilasPaginaGenerico) {
                ++pagina;
                enPagina = 0;
            }
        }
        trabajo->close();
        // Fills the last page with blank rows: 41 lines on pages of 20 get 19 more, numbered 42 to
        // 60. After an exact multiple, or with no lines, enPagina is 0 and nothing is added.
        if (enPagina > 0) {
            for (; enPagina < kFilasPaginaGenerico; ++enPagina)
                base.executeRows(QStringLiteral("INSERT INTO ListaGenerico (Pagina, Linea) VALUES (?, ?)"),
                                 {pagina, ++fila});
        }
    });
}

// A band outside the table comes back as given, so it is printed whole instead of losing two
// characters.
QString CodigoBandaRegistro(const QString& banda) {
    const QString b = banda.trimmed();
    for (const auto& c : kBandasRegistro)
        if (b == QLatin1String(c.banda)) return QString::fromLatin1(c.codigo);
    return banda;
}

// The award's mode is tested first, so in a SAT award each QSO is E-SAT whatever its own mode.
// Exact names come next, then the digital class, and what is left counts as phone.
QString CodigoModoRegistro(const QString& modo, const QString& modoDiploma) {
    if (modoDiploma == QLatin1String("SAT")) return QStringLiteral("E-SAT");
    const QString m = modo.trimmed();
    if (m == QLatin1String("CW")) return QStringLiteral("B-CW");
    if (m == QLatin1String("RTTY")) return QStringLiteral("C-RTTY");
    if (m == QLatin1String("SAT")) return QStringLiteral("D-SAT");
    // DXCC counts digital QSOs under RTTY.
    if (paises::ClaseDeModo(m) == paises::ClaseModo::Datos) return QStringLiteral("C-RTTY");
    return QStringLiteral("A-FONIA");
}

// First puts the coded lines into imprimir, then writes the table in the order imprimir holds
// them, which need not be that of lineas. Linea restarts at 1 on each page here, and Titulo1
// carries the number of pages. With lines to write, avance goes up to 100 twice, once per half.
void EscribeRegistroDxcc(db::Database& base, const QStringList& lineas, const QString& modoDiploma,
                         LineasOrdenadas& imprimir, const AvanceListado& avance) {
    imprimir.Vacia();
    if (avance) avance(0);
    const int n = int(lineas.size());
    const int paginas = (n + kFilasPaginaRegistro - 1) / kFilasPaginaRegistro;
    const double huecos = double(paginas) * kFilasPaginaRegistro;
    // Only the keys are used, to tell a code of the table from a band passed through unchanged.
    QHash<QString, QString> bandaDeCodigo;
    for (const auto& c : kBandasRegistro) bandaDeCodigo.insert(QString::fromLatin1(c.codigo), QString());
    RegistroLista r;
    // s counts places on full pages; those past the last line only move the progress on. With no
    // lines there are no pages, so the division by huecos is not reached.
    for (int s = 1; s <= paginas * kFilasPaginaRegistro; ++s) {
        if (s <= n) {
            LeeLineaLista(r, lineas[s - 1]);
            r.Banda = Ancho(CodigoBandaRegistro(r.Banda), 5);
            // The mode code travels in LiteralRecibido, and the writing loop below takes it from
            // there.
            r.LiteralRecibido = Ancho(CodigoModoRegistro(r.Modo, modoDiploma), 10);
            imprimir.Anade(LineaRegistroDxcc(r));
        }
        if (avance) avance(double(s) * 100.0 / huecos);
    }
    EnUnaEscritura(base, [&] {
        base.executeRows(QStringLiteral("DELETE FROM ListaGenerico"));
        const QString vacia = QStringLiteral("INSERT INTO ListaGenerico (Pagina, Linea, Titulo1) VALUES (?, ?, ?)");
        const QString llena = QStringLiteral(
            "INSERT INTO ListaGenerico (Pagina, Linea, Titulo1, Banda, Modo, Indicativo, Fecha, Entidad1) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        int s = 0;
        for (int pagina = 1; pagina <= paginas; ++pagina) {
            for (int fila = 1; fila <= kFilasPaginaRegistro; ++fila) {
                ++s;
                const QString titulo = QString::number(paginas);
                if (s > imprimir.Cuenta()) {
                    base.executeRows(vacia, {pagina, fila, titulo});
                } else {
                    // A new record for each row, so that nothing of the line before can remain in
                    // it.
                    RegistroLista l = RegistroListaVacio();
                    LeeLineaRegistroDxcc(l, imprimir.Texto(s - 1));
                    const QString codigoBanda = l.Banda.trimmed();
                    // A band of the register's table shows without its order letter.
                    const QString banda =
                        bandaDeCodigo.contains(codigoBanda) ? codigoBanda.mid(2) : codigoBanda;
                    // For the mode, mid(2) cuts the letter and the dash: C-RTTY is stored as RTTY.
                    base.executeRows(llena, {pagina, fila, titulo, banda, l.LiteralRecibido.trimmed().mid(2),
                                             IndicativoImpreso(l.Indicativo), FechaLineaLista(l.Fecha),
                                             l.EntidadReal.trimmed()});
                }
                if (avance) avance(double(s) * 100.0 / huecos);
            }
        }
    });
}

// The name must match exactly, case included, and an unknown award gives an empty text. EADX100
// gives Headx100.rpt for the award and HEeadx.rpt for an endorsement; awards with a single sheet
// repeat it in both columns.
QString HojaSolicitud(const QString& nombre, bool endoso) {
    static const struct {
        const char* diploma;
        const char* base;
        const char* endoso;
    } kHojas[] = {
        {"5BTPEA", "H5btpea.rpt", "H5btpea.rpt"},
        {"5B EADX 100", "H5beaDx.rpt", "HE5beaDx.rpt"},
        {"TPEA", "Htpea.rpt", "Htpea.rpt"},
        {"2MTPEA", "H2mtpea.rpt", "H2mtpea.rpt"},
        {"CIA", "HCia.rpt", "HCia.rpt"},
        {"EADX100", "Headx100.rpt", "HEeadx.rpt"},
        {"ESPAÑA", "HEspaña.rpt", "HEspaña.rpt"},
        {"ESPAÑA-HF", "HEspaña.rpt", "HEspaña.rpt"},
        {"100 EA CW", "H100eacw.rpt", "H100eacw.rpt"},
        {"LOCATOR EA", "HLocator.rpt", "HELocEA.rpt"},
        {"DME", "HDme.rpt", "HEDme.rpt"},
        {"TTLOC", "Httloc.rpt", "HEttloc.rpt"},
        {"REGISTRO DXCC", "HDxcc.rpt", "HDxcc.rpt"},
    };
    for (const auto& h : kHojas)
        if (nombre == QString::fromUtf8(h.diploma)) return QString::fromUtf8(endoso ? h.endoso : h.base);
    return {};
}

void CargaPaisesImprimir(LineasOrdenadas& imprimir, const QStringList& listaPaises, const QString& basePaises,
                         RegistroLista& r) {
    imprimir.Vacia();
    const QString flecha = QStringLiteral("--->");
    for (const QString& linea : listaPaises) {
        // EA--->España splits at 2: the key is EA and the name starts at 6, past the arrow's four
        // characters. A line without an arrow is all key, with an empty name.
        const qsizetype f = linea.indexOf(flecha);
        r.Entidad = Ancho(f < 0 ? linea : linea.left(f), 17);
        r.EntidadReal = Ancho(f < 0 ? QString() : linea.mid(f + flecha.size()), 48);
        imprimir.Anade(LineaEntidad(r));
    }
    if (r.EntidadReal.trimmed() != QLatin1String("*Todos")) return;
    imprimir.Vacia();
    auto paises = db::Database::open(basePaises, db::Database::Mode::ReadOnly);
    auto dxcc = paises->openRecordset(QStringLiteral("SELECT Dxcc, Pais FROM Dxcc"), db::RecordsetType::Snapshot);
    for (; !dxcc->eof(); dxcc->moveNext()) {
        if (dxcc->text(0) == QLatin1String("***")) continue;
        r.Entidad = Ancho(dxcc->text(0), 17);
        r.EntidadReal = Ancho(dxcc->text(1), 48);
        imprimir.Anade(LineaEntidad(r));
    }
}

}  // namespace bv::diplomas
