// The printed forms of an award list on a real awards database: the work
// table and ListaGenerico of the generic list, the DXCC register, the text
// rules of the printed columns, the sheet choice and the countries list.

#include <gtest/gtest.h>

#include <QProcess>

#include "ApoyoDiplomas.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListadosLista.h"
#include "awards/lista/RegistroLista.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "schema/Plantillas.h"

void PrintTo(const QString& s, std::ostream* os);

namespace bv::test {
namespace {

using namespace diplomas;

// One list line: key, band, mode, callsign, date, name and the further
// columns (Dxcc, prefix, province, town, literal, square).
struct Linea {
    QString clave, banda = QStringLiteral("14"), modo = QStringLiteral("SSB"), indicativo = QStringLiteral("EA1AA"),
                   fecha = QStringLiteral("01-03-24"), nombre = QStringLiteral("ESPAÑA"), dxcc = QStringLiteral("281"),
                   prefijo = QStringLiteral("EA1"), provincia = QStringLiteral("LUGO"),
                   poblacion = QStringLiteral("MONFORTE"), literal = QStringLiteral("DME-27031"),
                   cuadricula = QStringLiteral("IN62");
    QString Texto() const {
        RegistroLista r = RegistroListaVacio();
        r.Entidad = Ancho(clave, 17);
        r.Banda = Ancho(banda, 5);
        r.Modo = Ancho(modo, 6);
        r.NumeroQso = Ancho(QStringLiteral("1"), 6);
        r.Indicativo = Ancho(indicativo, 10);
        r.Fecha = Ancho(fecha, 8);
        r.EntidadReal = nombre;
        r.Dxcc = Ancho(dxcc, 4);
        r.Prefijo = Ancho(prefijo, 4);
        r.Provincia = Ancho(provincia, 22);
        r.Poblacion = Ancho(poblacion, 48);
        r.LiteralRecibido = Ancho(literal, 10);
        r.Cuadricula = Ancho(cuadricula, 4);
        return LineaLista(r);
    }
};

struct Listados {
    CarpetaDiplomas c;
    std::shared_ptr<db::Database> base;
    double avance = -1;
    Listados() {
        base = c.Abre(QStringLiteral("Zudevivo.Mdb"));
    }
    QString Fichero() const { return c.file(QStringLiteral("Zudevivo.Mdb")); }
    void Generico(const EntradaGenerico& e) {
        CreaTablaListaGenericoTemp(Fichero());
        EscribeListaGenerico(*base, e, [this](double p) { avance = p; });
    }
    // Every row of a table, its fields joined by "|" (Null as "~"), dates
    // as yyyy-mm-dd.
    QStringList Volcado(const QString& tabla, const QString& campos = QStringLiteral("*")) const {
        auto rs = base->openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(campos, tabla),
                                      db::RecordsetType::Snapshot);
        QStringList filas;
        for (; !rs->eof(); rs->moveNext()) {
            QStringList f;
            for (int i = 0; i < rs->fieldCount(); ++i) {
                const QVariant v = rs->value(i);
                f << (v.isNull() ? QStringLiteral("~")
                      : v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate
                          ? v.toDate().toString(Qt::ISODate)
                          : v.toString());
            }
            filas << f.join(u'|');
        }
        return filas;
    }
};

EntradaGenerico Entrada(const QList<Linea>& lineas, const QString& criterio = QStringLiteral("Paises")) {
    EntradaGenerico e;
    for (const Linea& l : lineas) e.Lineas << l.Texto();
    e.Criterio = criterio;
    return e;
}

QList<Linea> Numeradas(int n) {
    QList<Linea> l;
    for (int i = 1; i <= n; ++i) {
        Linea x;
        x.clave = QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
        x.indicativo = QStringLiteral("EA%1A").arg(i);
        l << x;
    }
    return l;
}

TEST(ListadosLista, ClaveIndicativoYFechaImpresos) {
    const struct {
        const char *texto, *clave, *indicativo;
    } casos[] = {
        {" EA1AA ", "EA1AA", "EA1AA"},   {"EA-A", "EA", "EA"},         {"ZZZ-", "", ""},
        {"ZZZ-EA4XX", "ZZZA4XX", "EA4XX"}, {"EA4XX-P", "EA4XX", "EA4XX"}, {"EA4XX-", "EA4XX", "EA4XX"},
        {"ZZ-EA4XX", "ZZA4XX", "ZZA4XX"}, {"A-B-C", "A-C", "A-C"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(ClaveImpresa(QString::fromLatin1(k.texto)), QString::fromLatin1(k.clave));
        EXPECT_EQ(IndicativoImpreso(QString::fromLatin1(k.texto)), QString::fromLatin1(k.indicativo));
    }
    const struct {
        const char* texto;
        QVariant fecha;
    } fechas[] = {
        {"01-03-24", QDate(2024, 3, 1)}, {"31-12-29", QDate(2029, 12, 31)}, {"01-01-30", QDate(1930, 1, 1)},
        {"15-06-99", QDate(1999, 6, 15)}, {"29-02-00", QDate(2000, 2, 29)}, {"", QVariant()},
        {"        ", QVariant()},         {"32-01-24", QVariant()},         {"1-3-24", QVariant()},
        {"aa-bb-cc", QVariant()},
    };
    for (const auto& k : fechas) {
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(FechaLineaLista(QString::fromLatin1(k.texto)), k.fecha);
    }
}

TEST(ListadosLista, TablaDeTrabajoCreadaConSusCatorceCamposOUsadaComoEsta) {
    Listados l;
    ASSERT_FALSE(l.base->hasTable(QStringLiteral("ListaGenericoTemp")));
    CreaTablaListaGenericoTemp(l.Fichero());
    const db::TableDef def = l.base->tableDef(QStringLiteral("ListaGenericoTemp"));
    QStringList campos;
    for (const db::FieldDef& f : def.fields)
        campos << QStringLiteral("%1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.type == db::FieldType::Text ? f.size : 0);
    const int t = int(db::FieldType::Text), d = int(db::FieldType::Date), n = int(db::FieldType::Long);
    EXPECT_EQ(campos, (QStringList{QStringLiteral("Entidad1 %1 48").arg(t), QStringLiteral("Entidad2 %1 48").arg(t),
                                   QStringLiteral("Entidad3 %1 48").arg(t), QStringLiteral("Entidad4 %1 48").arg(t),
                                   QStringLiteral("Indicativo %1 10").arg(t), QStringLiteral("Banda %1 5").arg(t),
                                   QStringLiteral("Modo %1 6").arg(t), QStringLiteral("Fecha %1 0").arg(d),
                                   QStringLiteral("Linea %1 0").arg(n), QStringLiteral("Pagina %1 0").arg(n),
                                   QStringLiteral("Titulo1 %1 12").arg(t), QStringLiteral("Titulo2 %1 12").arg(t),
                                   QStringLiteral("Titulo3 %1 12").arg(t), QStringLiteral("Titulo4 %1 12").arg(t)}));
    for (const db::FieldDef& f : def.fields)
        if (f.type == db::FieldType::Text) EXPECT_TRUE(f.allowZeroLength) << f.name.toStdString();

    // A table found with other fields is neither compared nor altered; its
    // values go to ListaGenerico by position.
    Listados otra;
    otra.base->createTable({QStringLiteral("ListaGenericoTemp"),
                            {db::FieldDef::text(QStringLiteral("A"), 48), db::FieldDef::text(QStringLiteral("B"), 48)},
                            {}});
    otra.Generico(Entrada(Numeradas(1)));
    EXPECT_EQ(otra.base->tableDef(QStringLiteral("ListaGenericoTemp")).fields.size(), 2);
    EXPECT_EQ(otra.Volcado(QStringLiteral("ListaGenericoTemp")), QStringList{QStringLiteral("ESPAÑA|K0001")});
    const QStringList generico = otra.Volcado(QStringLiteral("ListaGenerico"), QStringLiteral("Entidad1, Entidad2, "
                                                                                             "Indicativo, Pagina, Linea"));
    ASSERT_EQ(generico.size(), 45);
    EXPECT_EQ(generico[0], QStringLiteral("ESPAÑA|K0001|~|1|1"));
}

TEST(ListadosLista, PaginasDe45FilasYRellenoDeLaUltima) {
    const struct {
        int lineas, filas;
        double avance;
    } casos[] = {{46, 90, 46.0 * 100 / 90}, {45, 45, 100}, {1, 45, 100.0 / 45}, {90, 90, 100}, {0, 0, -1}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.lineas);
        Listados l;
        l.Generico(Entrada(Numeradas(k.lineas)));
        const QStringList trabajo = l.Volcado(QStringLiteral("ListaGenericoTemp"), QStringLiteral("Entidad2, Linea, Pagina"));
        ASSERT_EQ(trabajo.size(), k.lineas);
        for (int i = 0; i < k.lineas; ++i)
            EXPECT_EQ(trabajo[i], QStringLiteral("K%1|~|%2").arg(i + 1, 4, 10, QLatin1Char('0')).arg(i / 45 + 1));
        const QStringList filas = l.Volcado(QStringLiteral("ListaGenerico"), QStringLiteral("Pagina, Linea, Indicativo"));
        ASSERT_EQ(filas.size(), k.filas);
        for (int i = 0; i < k.filas; ++i) {
            const QString indicativo = i < k.lineas ? QStringLiteral("EA%1A").arg(i + 1) : QStringLiteral("~");
            EXPECT_EQ(filas[i], QStringLiteral("%1|%2|%3").arg(i / 45 + 1).arg(i + 1).arg(indicativo));
        }
        EXPECT_DOUBLE_EQ(l.avance, k.avance);
    }
    // A second run finds the tables empty before it writes.
    Listados l;
    l.Generico(Entrada(Numeradas(50)));
    l.Generico(Entrada(Numeradas(2)));
    EXPECT_EQ(l.Volcado(QStringLiteral("ListaGenericoTemp")).size(), 2);
    EXPECT_EQ(l.Volcado(QStringLiteral("ListaGenerico")).size(), 45);
}

TEST(ListadosLista, ColumnasDeCadaCriterio) {
    Linea x;
    x.clave = QStringLiteral("EA-A");
    x.nombre = QStringLiteral("NOMBRE");
    const QString comunes = QStringLiteral("EA1AA|14|SSB|2024-03-01");
    const struct {
        const char* criterio;
        const char* columnas;  // Titulo1=Entidad1, Titulo2=Entidad2
    } casos[] = {
        {"Cuadrículas", "Cuadrícula=EA-A|Locator=NOMBRE"}, {"Paises", "Pais=NOMBRE|Dxcc=EA"},
        {"Referencias", "Nombre=NOMBRE|Referencia=EA-A"},  {"Provincias", "Provincia=EA-A|Distrito=EA1"},
        {"Municipios", "Municipio=NOMBRE|Codigo=EA-A"},    {"Distritos", "Distrito=EA-A|Provincia=LUGO"},
        {"Estaciones", "Provincia=LUGO|Distrito=EA1"},     {"paises", "~=~|~=~"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.criterio);
        Listados l;
        l.Generico(Entrada({x}, QString::fromUtf8(k.criterio)));
        EXPECT_EQ(l.Volcado(QStringLiteral("ListaGenerico"),
                            QStringLiteral("Titulo1 || '=' || Entidad1, Titulo2 || '=' || Entidad2, "
                                           "Titulo3, Entidad3, Titulo4, Entidad4, Indicativo, Banda, Modo, Fecha"))
                      .value(0),
                  QString::fromUtf8(k.columnas).replace(QStringLiteral("~=~"), QStringLiteral("~")) +
                      QStringLiteral("|~|~|~|~|") + comunes);
    }
}

TEST(ListadosLista, ColumnasExtraPorLasListasValidas) {
    Linea x;
    x.clave = QStringLiteral("281");
    Linea blanco = x;
    blanco.poblacion.clear();
    const struct {
        const char* caso;
        const char* criterio;
        ListasValidas validas;
        Linea linea;
        const char* extras;  // Titulo3|Entidad3|Titulo4|Entidad4
    } casos[] = {
        {"paises con provincias, municipios y distritos", "Paises",
         {.Municipios = true, .Distritos = true, .Provincias = true}, x, "Provincia|LUGO|Municipio|MONFORTE"},
        {"provincias con distritos y sin paises", "Provincias", {.Distritos = true}, x, "Distrito|EA1|~|~"},
        {"ninguna lista", "Paises", {}, x, "~|~|~|~"},
        {"valor en blanco", "Distritos", {.Municipios = true}, blanco, "Municipio||~|~"},
        {"todas, cuadrículas", "Cuadrículas", {true, true, true, true, true, true}, x, "Dxcc|281|Provincia|LUGO"},
        {"estaciones", "Estaciones", {.Referencias = true, .Cuadriculas = true}, x, "Cuadrícula|IN62|Referencia|DME-27031"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Listados l;
        EntradaGenerico e = Entrada({k.linea}, QString::fromUtf8(k.criterio));
        e.Validas = k.validas;
        l.Generico(e);
        EXPECT_EQ(l.Volcado(QStringLiteral("ListaGenerico"), QStringLiteral("Titulo3, Entidad3, Titulo4, Entidad4"))
                      .value(0),
                  QString::fromUtf8(k.extras));
    }
    // A grid-square award shows the QSO's locator under "Locator"; a callsign
    // "ZZZ-" and a callsign prints as that callsign.
    Linea cua;
    cua.clave = QStringLiteral("IN62");
    cua.nombre = QStringLiteral("IN62AB");
    cua.indicativo = QStringLiteral("ZZZ-EA1X");
    Listados l;
    l.Generico(Entrada({cua}, QStringLiteral("Cuadrículas")));
    EXPECT_EQ(l.Volcado(QStringLiteral("ListaGenerico"), QStringLiteral("Titulo2, Entidad2, Indicativo")).value(0),
              QStringLiteral("Locator|IN62AB|EA1X"));
}

TEST(ListadosLista, LasCincoOrdenaciones) {
    // In list order: key K1 to K5.
    const struct {
        const char *banda, *modo, *indicativo, *fecha;
    } qsos[] = {
        {"14", "SSB", "EA5E", "03-03-24"}, {"144", "FM", "EA1A", "01-01-99"}, {"7", "CW", "EA3C", "02-03-24"},
        {"1.8", "CW", "EA2B", ""},         {"3.5", "AM", "EA4D", "01-03-24"}, {"14", "CW", "EA6F", "01-03-24"},
    };
    QList<Linea> lineas;
    for (int i = 0; i < 6; ++i) {
        Linea x;
        x.clave = QStringLiteral("K%1").arg(i + 1);
        x.banda = QString::fromLatin1(qsos[i].banda);
        x.modo = QString::fromLatin1(qsos[i].modo);
        x.indicativo = QString::fromLatin1(qsos[i].indicativo);
        x.fecha = QString::fromLatin1(qsos[i].fecha);
        lineas << x;
    }
    const struct {
        const char* orden;
        QStringList claves;  // Entidad2 (the printed key) in print order
    } casos[] = {
        {"Entidad", {"K1", "K2", "K3", "K4", "K5", "K6"}},
        {"Fecha", {"K4", "K2", "K5", "K6", "K3", "K1"}},  // no date first, 1999 before 2024
        {"Banda", {"K4", "K5", "K3", "K1", "K6", "K2"}},  // 1.8, 3.5, 7, 14, 14, 144
        {"Modo", {"K5", "K3", "K4", "K6", "K2", "K1"}},
        {"Indicativo", {"K2", "K4", "K3", "K5", "K1", "K6"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.orden);
        Listados l;
        EntradaGenerico e = Entrada(lineas);
        e.Orden = QString::fromLatin1(k.orden);
        l.Generico(e);
        const QStringList filas = l.Volcado(QStringLiteral("ListaGenerico"), QStringLiteral("Entidad2, Linea"));
        QStringList claves;
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(filas[i].endsWith(QStringLiteral("|%1").arg(i + 1)));
            claves << filas[i].section(u'|', 0, 0);
        }
        EXPECT_EQ(claves, k.claves);
    }
}

// The register of the lines as "Pagina|Linea|Titulo1|Banda|Modo|Indicativo|Fecha|Entidad1".
QStringList Registro(Listados& l, const QList<Linea>& lineas, const QString& modoDiploma = {}) {
    LineasOrdenadas imprimir;
    QStringList textos;
    for (const Linea& x : lineas) textos << x.Texto();
    EscribeRegistroDxcc(*l.base, textos, modoDiploma, imprimir, [&l](double p) { l.avance = p; });
    return l.Volcado(QStringLiteral("ListaGenerico"),
                     QStringLiteral("Pagina, Linea, Titulo1, Banda, Modo, Indicativo, Fecha, Entidad1, Entidad2, "
                                    "Titulo2"));
}

Linea Qso(const char* banda, const char* modo, const QString& pais,
          const QString& indicativo = QStringLiteral("EA1AA")) {
    Linea x;
    x.clave = QStringLiteral("1");
    x.banda = QString::fromLatin1(banda);
    x.modo = QString::fromLatin1(modo);
    x.nombre = pais;
    x.indicativo = indicativo;
    return x;
}

TEST(ListadosLista, RegistroDxccPorBandaClaseDeModoYPais) {
    const struct {
        const char* caso;
        QList<Linea> lineas;
        const char* modoDiploma;
        QStringList filas;
    } casos[] = {
        {"la clase de modo antes que el país",
         {Qso("14", "SSB", "ZAMBIA"), Qso("14", "CW", "ALBANIA")},
         "",
         {"1|1|1|20|FONIA|EA1AA|2024-03-01|ZAMBIA|~|~", "1|2|1|20|CW|EA1AA|2024-03-01|ALBANIA|~|~"}},
        {"160 m primero, 2 m al final",
         {Qso("144", "SSB", "ALBANIA"), Qso("3.5", "SSB", "ALBANIA"), Qso("1.8", "CW", "ZAMBIA")},
         "",
         {"1|1|1|160|CW|EA1AA|2024-03-01|ZAMBIA|~|~", "1|2|1|80|FONIA|EA1AA|2024-03-01|ALBANIA|~|~",
          "1|3|1|2|FONIA|EA1AA|2024-03-01|ALBANIA|~|~"}},
        {"modos: datos como RTTY, FM y AM fonía",
         {Qso("7", "PSK31", "A"), Qso("7", "FT8", "B"), Qso("7", "FM", "C"), Qso("7", "AM", "D"),
          Qso("7", "RTTY", "E"), Qso("7", "SAT", "F")},
         "",
         {"1|1|1|40|FONIA|EA1AA|2024-03-01|C|~|~", "1|2|1|40|FONIA|EA1AA|2024-03-01|D|~|~",
          "1|3|1|40|RTTY|EA1AA|2024-03-01|A|~|~", "1|4|1|40|RTTY|EA1AA|2024-03-01|B|~|~",
          "1|5|1|40|RTTY|EA1AA|2024-03-01|E|~|~", "1|6|1|40|SAT|EA1AA|2024-03-01|F|~|~"}},
        {"diploma de satélite: todo SAT, por país",
         {Qso("144", "SSB", "ZAMBIA"), Qso("144", "CW", "ALBANIA")},
         "SAT",
         {"1|1|1|2|SAT|EA1AA|2024-03-01|ALBANIA|~|~", "1|2|1|2|SAT|EA1AA|2024-03-01|ZAMBIA|~|~"}},
        {"indicativo ZZZ- y banda fuera de la tabla",
         {Qso("2.3", "CW", "ESPAÑA", "ZZZ-EA4XX"), Qso("14", "CW", "ESPAÑA", "EA4XX-P")},
         "",
         {"1|1|1|2.3|CW|EA4XX|2024-03-01|ESPAÑA|~|~", "1|2|1|20|CW|EA4XX|2024-03-01|ESPAÑA|~|~"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        Listados l;
        QStringList filas = Registro(l, k.lineas, QString::fromLatin1(k.modoDiploma));
        ASSERT_EQ(filas.size(), 30);
        EXPECT_EQ(filas.mid(0, k.filas.size()), k.filas);
        EXPECT_EQ(filas.last(), QStringLiteral("1|30|1|~|~|~|~|~|~|~"));
        EXPECT_DOUBLE_EQ(l.avance, 100);
    }
}

TEST(ListadosLista, RegistroDxccDe31LineasYVacio) {
    Listados l;
    QList<Linea> lineas;
    for (int i = 0; i < 31; ++i) lineas << Qso("14", "CW", QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')));
    const QStringList filas = Registro(l, lineas);
    ASSERT_EQ(filas.size(), 60);
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(filas[i].startsWith(QStringLiteral("%1|%2|2|").arg(i / 30 + 1).arg(i % 30 + 1))) << filas[i].toStdString();
        EXPECT_EQ(filas[i].endsWith(QStringLiteral("|~|~|~|~|~|~|~")), i > 30) << i;
    }
    EXPECT_TRUE(filas[30].contains(QStringLiteral("|P30|")));
    Listados vacio;
    EXPECT_EQ(Registro(vacio, {}), QStringList());
}

TEST(ListadosLista, HojaDeSolicitudDeCadaDiploma) {
    const struct {
        const char* diploma;
        const char *base, *endoso;
    } casos[] = {
        {"EADX100", "Headx100.rpt", "HEeadx.rpt"}, {"REGISTRO DXCC", "HDxcc.rpt", "HDxcc.rpt"},
        {"ESPAÑA", "HEspaña.rpt", "HEspaña.rpt"},   {"ESPAÑA-HF", "HEspaña.rpt", "HEspaña.rpt"},
        {"5B EADX 100", "H5beaDx.rpt", "HE5beaDx.rpt"}, {"LOCATOR EA", "HLocator.rpt", "HELocEA.rpt"},
        {"Eadx100", "", ""}, {"DIPLOMA PROPIO", "", ""}, {"", "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.diploma);
        EXPECT_EQ(HojaSolicitud(QString::fromUtf8(k.diploma), false), QString::fromUtf8(k.base));
        EXPECT_EQ(HojaSolicitud(QString::fromUtf8(k.diploma), true), QString::fromUtf8(k.endoso));
    }
}

TEST(ListadosLista, PaisesParaImprimir) {
    CarpetaDiplomas c;
    const QString fichero = c.file(QStringLiteral("Paises.Mdb"));
    {
        auto paises = db::Database::create(fichero);
        paises->createTable({QStringLiteral("Dxcc"),
                             {db::FieldDef::text(QStringLiteral("Dxcc"), 30), db::FieldDef::text(QStringLiteral("Pais"), 60)},
                             {}});
        for (const auto& [k, p] : {std::pair{"281", "ESPAÑA"}, {"***", "NO ES PAIS"}, {"227", "FRANCIA"}})
            paises->execute(QStringLiteral("INSERT INTO Dxcc VALUES (?, ?)"), {QString::fromLatin1(k), QString::fromUtf8(p)});
    }
    const QString largo = QString(60, u'N');
    const struct {
        const char* caso;
        QStringList lista;
        QStringList lineas;  // key|name, in the list's order
    } casos[] = {
        {"vacía", {}, {}},
        {"dos países", {"281--->ESPAÑA", "227--->FRANCIA"}, {"227|FRANCIA", "281|ESPAÑA"}},
        {"todos, los de antes no", {"281--->ESPAÑA", "*--->*Todos"}, {"227|FRANCIA", "281|ESPAÑA"}},
        {"cortados", {QStringLiteral("123456789012345678--->") + largo},
         {QStringLiteral("12345678901234567|") + largo.left(48)}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        LineasOrdenadas imprimir;
        RegistroLista r = RegistroListaVacio();
        CargaPaisesImprimir(imprimir, k.lista, fichero, r);
        QStringList lineas;
        for (const QString& t : imprimir.Textos()) {
            RegistroLista e;
            LeeLineaEntidad(e, t);
            lineas << e.Entidad.trimmed() + u'|' + e.EntidadReal.trimmed();
        }
        EXPECT_EQ(lineas, k.lineas);
    }
}

QString TextoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The template as the report store holds it, over the awards database.
QStringList Paginas(Listados& l, const QString& informe, const std::shared_ptr<db::Database>& datos) {
    schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseInformes));
    report::extractTemplate(files::resolve(QString::fromLatin1(schema::kBaseInformes)), informe, l.c.path());
    report::Report r(report::loadTemplate(files::resolveIn(l.c.path(), informe)), datos);
    const QString pdf = l.c.file(QStringLiteral("lista.pdf"));
    r.writePdf(pdf);
    return TextoPdf(pdf).split(u'\f', Qt::SkipEmptyParts);
}

TEST(ListadosLista, PlantillasPropiasEnPdf) {
    {
        Listados l;
        EntradaGenerico e = Entrada(Numeradas(46));
        e.Validas.Provincias = true;
        l.Generico(e);
        const QStringList paginas = Paginas(l, QStringLiteral("LogGen.rpt"), l.base);
        ASSERT_EQ(paginas.size(), 2);
        for (int i = 1; i <= 46; ++i)
            EXPECT_TRUE(paginas[i <= 45 ? 0 : 1].contains(QStringLiteral(" EA%1A ").arg(i))) << i;
        for (int p = 0; p < 2; ++p) {
            for (const char* titulo : {"Pais", "Dxcc", "Provincia", "Indicativo", "Banda", "Fecha"})
                EXPECT_TRUE(paginas[p].contains(QString::fromLatin1(titulo))) << titulo;
            EXPECT_TRUE(paginas[p].contains(QStringLiteral("Página %1").arg(p + 1)));
        }
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("01-03-2024")));
    }
    {
        Listados l;
        QList<Linea> lineas;
        for (int i = 0; i < 31; ++i) lineas << Qso("14", "CW", QStringLiteral("PAIS"), QStringLiteral("EA%1B").arg(i));
        Registro(l, lineas);
        const QStringList paginas = Paginas(l, QStringLiteral("RegDxcc.rpt"), l.base);
        ASSERT_EQ(paginas.size(), 2);
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1 de 2")));
        EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página 2 de 2")));
        EXPECT_EQ(paginas[0].count(QStringLiteral(" CW ")), 30);
        EXPECT_EQ(paginas[1].count(QStringLiteral(" CW ")), 1);
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("REGISTRO DXCC")));
    }
    // Every sheet of the table: the award's name, the own station, the signature.
    for (const char* hoja : {"H5btpea.rpt", "H5beaDx.rpt", "HE5beaDx.rpt", "Htpea.rpt", "H2mtpea.rpt", "HCia.rpt",
                             "Headx100.rpt", "HEeadx.rpt", "HEspaña.rpt", "H100eacw.rpt", "HLocator.rpt",
                             "HELocEA.rpt", "HDme.rpt", "HEDme.rpt", "Httloc.rpt", "HEttloc.rpt", "HDxcc.rpt"}) {
        SCOPED_TRACE(hoja);
        Listados l;
        const QStringList paginas =
            Paginas(l, QString::fromUtf8(hoja), l.c.Abre(QStringLiteral("Vortana.Mdb")));
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("EA4XX")));
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("Ana")));
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("Firma:")));
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("DIPLOMA")));
    }
}

}  // namespace
}  // namespace bv::test
