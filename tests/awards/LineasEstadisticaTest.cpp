// The statistics lines: the codec at its columns, the callsign routines, and
// the lists an award's QSOs give through the real window on a real logbook.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QProcess>
#include <QRadioButton>

#include "EstadisticaApoyo.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/AgrupaEstadistica.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/FiltroDiploma.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/nucleo/LineasLista.h"
#include "awards/estadistica/ListadoEstadistica.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "schema/Plantillas.h"

// Texts readable in failures.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace bv::test {
namespace {

using diplomas::RegistroEstadistica;

TEST(LineaEstadistica, CadaCampoEnSusColumnasYDeVueltaEntero) {
    RegistroEstadistica r;
    r.Entidad = QStringLiteral("281:ESPAÑA");
    r.Banda = QStringLiteral("144");
    r.Modo = QStringLiteral("PSK125");  // six characters: runs into the count
    r.Trabajados = QStringLiteral("123456");
    r.Confirmados = QStringLiteral("12345");
    r.ConfirmadoPor = QStringLiteral("EA4ABCDEF/QRP");  // cut to 10
    r.FechaConfirmacion = QStringLiteral("01-02-24");
    r.UltimoQso = QStringLiteral("F5XYZ");
    r.FechaUltimoQso = QStringLiteral("31-12-23");
    r.DescripcionEntidad = QString(48, u'N');
    const QString linea = diplomas::EscribeLinea(r, 3, 123456);
    const struct {
        int columna;
        const char* texto;
    } columnas[] = {{1, "281:ESPAÑA "}, {19, "144   PSK125123456 12345  EA4ABCDEF/ 01-02-24 F5XYZ    31-12-23"},
                    {86, "NNNN"},       {133, "N 3  123456"}};
    for (const auto& c : columnas)
        EXPECT_EQ(linea.mid(c.columna - 1, QString::fromUtf8(c.texto).size()), QString::fromUtf8(c.texto))
            << c.columna;
    EXPECT_EQ(linea.size(), 143);
    RegistroEstadistica l;
    diplomas::SeparaLineaEstadistica(l, linea);
    EXPECT_EQ(l.Entidad, QStringLiteral("281:ESPAÑA       "));
    EXPECT_EQ(l.Modo, QStringLiteral("PSK125"));
    EXPECT_EQ(l.Trabajados, QStringLiteral("123456"));
    EXPECT_EQ(l.Confirmados, QStringLiteral("12345 "));
    EXPECT_EQ(l.ConfirmadoPor, QStringLiteral("EA4ABCDEF/"));
    EXPECT_EQ(l.DescripcionEntidad, QString(48, u'N'));
    EXPECT_EQ(l.NumProvincias, QStringLiteral("3 "));
    EXPECT_EQ(l.NumEstaciones, QStringLiteral("123456"));
    // A short line gives blanks beyond its end.
    diplomas::SeparaLineaEstadistica(l, QStringLiteral("EA1"));
    EXPECT_EQ(l.Banda, QStringLiteral("     "));
    const QString cabecera = diplomas::CabeceraEstadistica(QStringLiteral("Paises"));
    EXPECT_EQ(cabecera.size(), 144);
    EXPECT_EQ(cabecera.left(41), QStringLiteral("    Paises        BANDA MODO  NÚM.   Conf"));
}


// A line's record in the list: its texts as the line's columns hold them,
// its counts whole (a merge adds them, also past the six columns the line
// shows) and its days as they were added.
TEST(LineaEstadistica, ElRegistroDeUnaLineaGuardadaDaSusCuentasEnteras) {
    RegistroEstadistica r;
    r.Entidad = QStringLiteral("EA4ABC");
    r.Banda = QStringLiteral("-");
    r.Modo = QStringLiteral("-");
    r.Trabajados = QStringLiteral("1234567");
    r.Confirmados = QStringLiteral("7");
    r.ConfirmadoPor = QStringLiteral("EA4ABCDEF/QRP");
    r.UltimoQso = QStringLiteral("EA4ABC");
    r.DiaUltimoQso = QDate(2024, 2, 29);
    r.FechaUltimoQso = diplomas::FechaLinea(r.DiaUltimoQso);
    r.DiaConfirmacion = QDate(1999, 12, 31);
    r.FechaConfirmacion = diplomas::FechaLinea(r.DiaConfirmacion);
    r.NumProvincias = QStringLiteral("123");
    r.NumEstaciones = QStringLiteral("2000000");
    diplomas::LineasOrdenadas m;
    m.Anade(QStringLiteral("otra"), {}, QStringLiteral("x"));
    const QString texto = diplomas::EscribeLinea(r, 123, 2000000);
    const int fila = m.Anade(texto, r, diplomas::ClaveGrupo(r));
    ASSERT_EQ(m.Busca(diplomas::ClaveGrupo(r)), fila);
    const RegistroEstadistica l = m.Registro(fila);
    RegistroEstadistica delTexto;
    diplomas::SeparaLineaEstadistica(delTexto, texto);
    EXPECT_EQ(l.Entidad, delTexto.Entidad);
    EXPECT_EQ(l.ConfirmadoPor, QStringLiteral("EA4ABCDEF/"));
    EXPECT_EQ(l.FechaUltimoQso, QStringLiteral("29-02-24"));
    EXPECT_EQ(l.FechaConfirmacion, QStringLiteral("31-12-99"));
    EXPECT_EQ(l.Trabajados, QStringLiteral("1234567"));
    EXPECT_EQ(l.Confirmados, QStringLiteral("7"));
    EXPECT_EQ(l.NumProvincias, QStringLiteral("123"));
    EXPECT_EQ(l.NumEstaciones, QStringLiteral("2000000"));
    EXPECT_EQ(l.DiaUltimoQso, QDate(2024, 2, 29));
    EXPECT_EQ(l.DiaConfirmacion, QDate(1999, 12, 31));
    EXPECT_EQ(m.Registro(m.Busca(QStringLiteral("x"))).Trabajados, QStringLiteral("0"));
}
TEST(LineaEstadistica, IndicativoYBarra) {
    const struct {
        const char* logado;
        const char* indicativo;
        const char* barra;
    } divide[] = {{"EA4ABC/P", "EA4ABC", "/P"},      {"EA8/EA4ABC", "EA4ABC", "EA8/"},
                  {"EA4ABC", "EA4ABC", ""},          {"", "", ""},
                  {"F5XX/M/QRP", "F5XX", "/M/QRP"}, {"CT3/F5XX/P", "F5XX/P", "CT3/"}};
    for (const auto& c : divide) {
        QString i = QString::fromLatin1(c.logado), b = QStringLiteral("x");
        diplomas::DivideIndicativoBarra(i, b);
        EXPECT_EQ(i, QString::fromLatin1(c.indicativo)) << c.logado;
        EXPECT_EQ(b, QString::fromLatin1(c.barra)) << c.logado;
    }
    const struct {
        const char* indicativo;
        const char* barra;
        const char* junto;
        const char* barraFinal;
    } compone[] = {{"EA4ABC", "/P", "EA4ABC/P", "/P"},   {"EA4ABC", "P/", "EA4ABC/P", "/P"},
                   {"EA4ABC", "QRP/", "EA4ABC/QRP", "/QRP"}, {"EA4ABC", "EA8/", "EA8/EA4ABC", "EA8/"},
                   {"EA4ABC", "", "EA4ABC", ""}};
    for (const auto& c : compone) {
        QString i = QString::fromLatin1(c.indicativo), b = QString::fromLatin1(c.barra);
        diplomas::ComponeIndicativoBarra(i, b);
        EXPECT_EQ(i, QString::fromLatin1(c.junto)) << c.barra;
        EXPECT_EQ(b, QString::fromLatin1(c.barraFinal)) << c.barra;
    }
}

TEST(LineaEstadistica, PrefijoDeDistrito) {
    const struct {
        const char* dxcc;
        const char* indicativo;
        const char* prefijo;
    } casos[] = {{"EA8", "EA8ABC", "EA8"}, {"EA", "EA4ABC", "EA4"}, {"F", "F5ABC", "F5"},  {"K", "KA1AB", "K1"},
                 {"", "F5ABC", "5"},        {"", "KA1AB", "1"},      {"EA", "EA", "EA"},    {"CT3X", "CT3A", "CT3X"},
                 {"ABCDE", "X1", "ABCD"}};
    for (const auto& c : casos)
        EXPECT_EQ(diplomas::ObtienePrefijoDistrito(QString::fromLatin1(c.dxcc), QString::fromLatin1(c.indicativo)),
                  QString::fromLatin1(c.prefijo))
            << c.dxcc << " " << c.indicativo;
}

TEST(LineaEstadistica, ModeloOrdenadoYBuscaPorClave) {
    diplomas::LineasOrdenadas m;
    m.Anade(QStringLiteral("beta"));
    m.Anade(QStringLiteral("Alfa"), {}, QStringLiteral("a"));
    m.Anade(QStringLiteral("alfa"));
    m.Anade(QStringLiteral("*todo"));
    EXPECT_EQ(m.Textos(), (QStringList{"*todo", "Alfa", "alfa", "beta"}));
    EXPECT_EQ(m.Busca(QStringLiteral("a")), 1);
    m.Quita(0);
    EXPECT_EQ(m.Busca(QStringLiteral("a")), 0);
    m.Quita(0);
    EXPECT_EQ(m.Busca(QStringLiteral("a")), -1);
}

// Thousands of keys, so that their places run into each other and the index
// grows: every key still finds its line after others around it were taken
// out and put back between the lines left, a key added again finds its newer
// line, a key taken out finds none, and the lines keep their order.
TEST(LineaEstadistica, LasClavesSeHallanTrasQuitarYVolverAAnadir) {
    diplomas::LineasOrdenadas m;
    QHash<QString, QString> esperadas;  // key -> text of its line
    auto clave = [](int i) { return QStringLiteral("K%1").arg(i * 7919 % 5003); };
    for (int i = 0; i < 4000; ++i) {
        const QString texto = QStringLiteral("L%1").arg(i, 5, 10, QLatin1Char('0'));
        m.Anade(texto, {}, clave(i));
        esperadas.insert(clave(i), texto);
    }
    for (int i = 0; i < 4000; i += 3) {
        m.Quita(m.Busca(clave(i)));
        esperadas.remove(clave(i));
    }
    for (int i = 0; i < 4000; i += 6) {
        // Between the lines still there.
        const QString texto = QStringLiteral("L%1+").arg(i, 5, 10, QLatin1Char('0'));
        m.Anade(texto, {}, clave(i));
        esperadas.insert(clave(i), texto);
    }
    // The same key added twice: the newer line is the one found.
    m.Anade(QStringLiteral("N1"), {}, clave(1));
    esperadas.insert(clave(1), QStringLiteral("N1"));
    int fallos = 0;
    for (int i = 0; i < 4000; ++i) {
        const int fila = m.Busca(clave(i));
        const auto it = esperadas.constFind(clave(i));
        const bool bien = it == esperadas.constEnd() ? fila == -1 : fila >= 0 && m.Texto(fila) == *it;
        if (!bien && ++fallos <= 5) ADD_FAILURE() << qPrintable(clave(i)) << " -> " << fila;
    }
    EXPECT_EQ(fallos, 0);
    QStringList ordenadas = esperadas.values();
    ordenadas << QStringLiteral("L00001");  // the older line of the key added twice stays
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(m.Textos(), ordenadas);
    m.Vacia();
    EXPECT_EQ(m.Busca(clave(2)), -1);
    m.Anade(QStringLiteral("otra"), {}, clave(2));
    EXPECT_EQ(m.Busca(clave(2)), 0);
}

// The worked and confirmed entities of a list: an entity counts once over
// its lines, confirmed when any of them has a confirmed count above 0, as
// the count's text reads as a number (a sign, zeros, a letter).
TEST(LineaEstadistica, EntidadesTrabajadasYConfirmadasDeLasLineas) {
    const struct {
        const char* entidad;
        const char* confirmados;
    } lineas[] = {
        {"A", "0"},  {"A", "2"},   {"B", "000000"}, {"C", "+3"}, {"D", "-1"}, {"E", "x1"},
        {"F", ""},   {"G", "007"}, {"H", "0"},      {"H", "0"},  {"I", "1x"}, {"J", "10"},
    };
    diplomas::LineasOrdenadas m;
    for (const auto& l : lineas) {
        RegistroEstadistica r;
        r.Entidad = QString::fromLatin1(l.entidad);
        r.Trabajados = QStringLiteral("1");
        r.Confirmados = QString::fromLatin1(l.confirmados);
        m.Anade(diplomas::EscribeLinea(r, 0, 0));
    }
    qint64 trabajadas = 0, confirmadas = 0;
    diplomas::VerTrabajadasyConfirmadas(m, trabajadas, confirmadas);
    EXPECT_EQ(trabajadas, 10);
    // A (2), C (+3), G (007), J (10).
    EXPECT_EQ(confirmadas, 4);
}

// A batch gives the lines, their order and their keys a line at a time
// gives, and tells the views once: one reset when it is published or
// closes, none while nothing changed, never an insert or removal of a row.
TEST(LineaEstadistica, UnaTandaDaLasMismasLineasConUnSoloAviso) {
    struct Paso {
        const char* texto;  // nullptr: the line of `clave` removed
        const char* clave;
    };
    const Paso pasos[] = {{"beta", "b"},  {"Alfa", "a"},  {"alfa", nullptr}, {"zeta", "z"}, {nullptr, "b"},
                          {"*todo", "t"}, {"beta", "b2"}, {"Alfa", "a2"},    {nullptr, "z"}, {"gamma", "g"}};
    auto aplica = [&](diplomas::LineasOrdenadas& m, QStringList& halladas) {
        for (const Paso& p : pasos) {
            const QString clave = QString::fromLatin1(p.clave ? p.clave : "");
            if (p.texto)
                m.Anade(QString::fromLatin1(p.texto), {}, clave);
            else
                m.Quita(m.Busca(clave));
            halladas << QString::number(m.Busca(QStringLiteral("a"))) + u'/' + QString::number(m.Busca(clave));
        }
    };
    diplomas::LineasOrdenadas suelta;
    QStringList deSuelta;
    aplica(suelta, deSuelta);

    diplomas::LineasOrdenadas m;
    QListView vista;
    vista.setModel(&m);
    QSignalSpy antes(&m, &QAbstractItemModel::modelAboutToBeReset), reset(&m, &QAbstractItemModel::modelReset),
        filas(&m, &QAbstractItemModel::rowsInserted), quitadas(&m, &QAbstractItemModel::rowsRemoved);
    QStringList deTanda;
    {
        const diplomas::LineasOrdenadas::Tanda tanda(m);
        m.Publica();  // nothing changed yet: nothing to tell
        EXPECT_EQ(reset.count(), 0);
        aplica(m, deTanda);
        EXPECT_EQ(antes.count(), 1);
        EXPECT_EQ(reset.count(), 0);
        {
            const diplomas::LineasOrdenadas::Tanda dentro(m);  // nested: the outer one tells
        }
        EXPECT_EQ(reset.count(), 0);
        m.Publica();
        EXPECT_EQ(reset.count(), 1);
        EXPECT_EQ(vista.model()->rowCount(), m.Cuenta());
        m.Anade(QStringLiteral("omega"));
        EXPECT_EQ(antes.count(), 2);
    }
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(filas.count(), 0);
    EXPECT_EQ(quitadas.count(), 0);
    EXPECT_EQ(deTanda, deSuelta);
    suelta.Anade(QStringLiteral("omega"));
    EXPECT_EQ(m.Textos(), suelta.Textos());
    EXPECT_EQ(m.Textos(), (QStringList{"*todo", "Alfa", "Alfa", "alfa", "beta", "gamma", "omega"}));
    EXPECT_EQ(vista.model()->rowCount(), 7);
    EXPECT_EQ(m.index(6).data().toString(), QStringLiteral("omega"));
    // Out of a batch each line is told as it goes in.
    m.Anade(QStringLiteral("delta"));
    EXPECT_EQ(filas.count(), 1);
    EXPECT_EQ(reset.count(), 2);
    // Emptied, no key is found until it goes in again.
    m.Vacia();
    EXPECT_EQ(m.Busca(QStringLiteral("a")), -1);
    m.Anade(QStringLiteral("x"), {}, QStringLiteral("g"));
    m.Anade(QStringLiteral("w"), {}, QStringLiteral("a"));
    EXPECT_EQ(m.Busca(QStringLiteral("a")), 0);
    EXPECT_EQ(m.Busca(QStringLiteral("b")), -1);
}

// The date and the counts as the formatter writes them, each field cut to
// its width at its columns.
TEST(LineaEstadistica, FechasYCuentasComoLasEscribeQt) {
    const QDate dias[] = {{2024, 3, 1},  {1999, 12, 31}, {2000, 1, 1}, {1905, 7, 9},  {1, 1, 1},
                          {99, 10, 10},  {999, 2, 28},   {9999, 12, 31}, {-44, 3, 15}, {12345, 6, 7}, {}};
    for (const QDate& d : dias)
        EXPECT_EQ(diplomas::FechaLinea(d), d.isValid() ? d.toString(QStringLiteral("dd-MM-yy")) : QString())
            << d.year();
    for (const qint64 n : {qint64(-7), qint64(0), qint64(9), qint64(10), qint64(99), qint64(100), qint64(123456789012)})
        EXPECT_EQ(diplomas::CifrasLinea(n), QString::number(n)) << n;
    const struct {
        qint64 provincias, estaciones;
        const char* columnas;  // from column 135
    } cuentas[] = {{123, 1234567, "12 123456"}, {-5, -12, "-5 -12"}, {0, 0, "0  0"}};
    for (const auto& c : cuentas) {
        RegistroEstadistica r;
        r.Entidad = QStringLiteral("  EA1  ");
        r.Banda = QStringLiteral("1296000");  // cut to 5
        const QString linea = diplomas::EscribeLinea(r, c.provincias, c.estaciones);
        EXPECT_EQ(linea.left(24), QStringLiteral("EA1               12960 "));
        EXPECT_EQ(linea.mid(134), QString::fromLatin1(c.columnas));
    }
}

// The main window with one award, its QSOs in the logbook, the statistics open.
struct Estadistica {
    Carpeta c;
    ui::BoxScript cajas;  // a box nobody expects is answered and recorded
    std::unique_ptr<Ventana> z;
    QPointer<FEstadist> f;
    int qsos = 0;

    explicit Estadistica(const QString& criterio = QStringLiteral("Paises"), const QString& otros = {},
                         const QVariantList& valores = {}) {
        c.Diploma(1, QStringLiteral("DIPLOMA"), criterio, otros, valores);
        c.Filas("BandasValidas", 1, {{QStringLiteral("14")}, {QStringLiteral("7")}});
        c.Filas("ModosValidos", 1, {{QStringLiteral("SSB")}, {QStringLiteral("CW")}});
        diplomas::LugaresEstadist() = {};
    }
    ~Estadistica() {
        if (f) f->close();
        diplomas::LugaresEstadist() = {};
    }
    void Qso(const QString& campo, const QVariant& entidad, const char* banda, const char* modo, QDate dia,
             QVariant recibo = {}, const QMap<QString, QVariant>& mas = {}) {
        ++qsos;
        AnadeQso(c,
                 {QStringLiteral("NumeroQso"), campo, QStringLiteral("Banda"), QStringLiteral("Modo"),
                  QStringLiteral("FechaQso"), QStringLiteral("FechaReciboQsl"), QStringLiteral("Indicativo")},
                 {qsos, entidad, QString::fromLatin1(banda), QString::fromLatin1(modo), dia, recibo,
                  QStringLiteral("EA%1Q").arg(qsos)},
                 mas);
    }
    bool Abre() { return ArrancaConDiploma(z, f) && PulsaEstadist(*z, f); }
    template <typename W = QWidget>
    W* w(const char* nombre) const {
        return f->findChild<W*>(QString::fromLatin1(nombre));
    }
    // The lines, each cut after its last date column.
    QStringList Lineas(int hasta = 81) const {
        QStringList l;
        for (const QString& t : f->Lineas()->Textos()) l << t.left(hasta).trimmed();
        return l;
    }
    QString Totales() const {
        return w<QLineEdit>("EntidadesTrabajadas")->text() + u'/' + w<QLineEdit>("EntidadesConfirmadas")->text();
    }
    void Pulsa(Qt::Key k) { QTest::keyClick(f->focusWidget() ? f->focusWidget() : f.data(), k); }
};

TEST(Estadisticas, PaisesPorEntidadYPorBanda) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
    const QDate d(2024, 3, 1);
    const QString dxcc = QStringLiteral("Dxcc");
    e.Qso(dxcc, QStringLiteral("281"), "14", "SSB", d);
    e.Qso(dxcc, QStringLiteral("281"), "7", "CW", d.addDays(5), d.addDays(20),
          {{QStringLiteral("Barra"), QStringLiteral("P/")}});
    e.Qso(dxcc, QStringLiteral("281"), "14", "SSB", d.addDays(5), d.addDays(30));  // tie: the first stays
    e.Qso(dxcc, QStringLiteral("227"), "14", "CW", d.addDays(2));
    e.Qso(dxcc, QStringLiteral("999"), "14", "CW", d.addDays(2));  // not a country
    e.Qso(dxcc, QStringLiteral("281"), "20", "SSB", d);             // band not valid
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.Lineas(),
              (QStringList{
                  "227:FRANCIA       -     -     1      0      -          -        EA4Q     03-03-24",
                  "281:ESPAÑA        -     -     3      2      EA2Q/P     06-03-24 EA2Q     06-03-24",
              }));
    EXPECT_EQ(e.Totales(), QStringLiteral("2/1"));
    EXPECT_EQ(e.f->Lineas()->Texto(1).mid(85).simplified(), QStringLiteral("ESPAÑA 0 0"));
    EXPECT_EQ(e.f->ListaLabel()->item(0)->text().left(10), QStringLiteral("    Paises"));
    EXPECT_EQ(e.w<QLabel>("LabelProceso")->text(), QStringLiteral("Fin Proceso"));

    e.Pulsa(Qt::Key_F2);
    EXPECT_EQ(e.Lineas(41), (QStringList{"227:FRANCIA       14    -     1      0",
                                         "281:ESPAÑA        14    -     2      1",
                                         "281:ESPAÑA        7     -     1      1"}));
    EXPECT_EQ(e.Totales(), QStringLiteral("2/1"));
    EXPECT_EQ(e.w<QPushButton>("AgruparBandas")->palette().color(QPalette::ButtonText), QColor(0, 255, 0));

    // Sin Confirmar: Spain, confirmed on 7, has no line even for 14.
    e.w<QRadioButton>("SSCheck3")->click();
    EXPECT_EQ(e.Lineas(41), (QStringList{"227:FRANCIA       14    -     1      0"}));
    EXPECT_EQ(e.Totales(), QStringLiteral("1/0"));

    // Solo Confirmados with LoTW alone: the card kind left out.
    e.w<QRadioButton>("SSCheck2")->click();
    EXPECT_EQ(e.Lineas(41).size(), 2);
    e.w<QCheckBox>("ConfirmadosLOTW")->click();
    e.w<QCheckBox>("ConfirmadosQSL")->click();
    e.w<QRadioButton>("SSCheck2")->click();
    EXPECT_TRUE(e.Lineas().isEmpty());
    EXPECT_EQ(e.Totales(), QStringLiteral("0/0"));
}

// The copy only reads the logbook: while the copy's write commits, the main
// program's save of a QSO goes into the logbook at once, with no wait.
// The contest window logs phone as "SSB", a mode the logbook's mode buttons
// do not offer: an award of every mode or of every phone mode counts such a
// QSO, one of a single sideband or of CW does not.
TEST(Estadisticas, UnQsoEnSsbCuentaEnUnDiplomaDeTodosLosModosODeTodaLaFonia) {
    struct Caso {
        QStringList modos;
        const char* totales;  // worked/confirmed
    };
    const Caso casos[] = {
        {{"AM", "CW", "USB", "LSB", "FM", "RTTY", "PACKET", "SSTV", "User1"}, "2/1"},
        {{"AM", "USB", "LSB", "FM"}, "1/1"},
        {{"USB", "LSB"}, "1/1"},
        {{"USB"}, "0/0"},
        {{"CW"}, "1/0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modos.join(u',').toStdString());
        Estadistica e;
        e.c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
        {
            auto b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
            b->execute(QStringLiteral("DELETE FROM ModosValidos"));
            for (const QString& m : c.modos)
                b->execute(QStringLiteral("INSERT INTO ModosValidos (NumeroDiploma, Modo) VALUES (1, ?)"),
                           {m});
            b->close();
        }
        const QDate d(2024, 3, 1);
        e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", d, d.addDays(9));
        e.Qso(QStringLiteral("Dxcc"), QStringLiteral("227"), "14", "CW", d);
        ASSERT_TRUE(e.Abre());
        EXPECT_EQ(e.Totales(), QString::fromLatin1(c.totales));
    }
}

// The names of the countries read for the lines leave the countries file
// free: once the list is there, another program can take its write lock.
TEST(Estadisticas, LosNombresDePaisesDejanLaBaseDePaisesLibre) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", QDate(2024, 3, 1));
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("227"), "14", "SSB", QDate(2024, 3, 2));
    ASSERT_TRUE(e.Abre());
    ASSERT_EQ(e.Lineas().size(), 2);
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(e.c.file(QStringLiteral("Terbalo.Mdb"))).constData(), &otro), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(otro);
    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);
}

TEST(Estadisticas, LaCopiaDejaElLibroLibreParaGrabar) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", QDate(2024, 3, 1));
    ASSERT_TRUE(ArrancaConDiploma(e.z, e.f));
    sqlite3* diplomas = Diplomas().BaseDiplomasAbierta->handle();
    struct Grabaciones {
        sqlite3* diplomas;
        QString libro;
        QList<int> resultados;
    } grabaciones{diplomas, e.c.file(QStringLiteral("Vortana.Mdb")), {}};
    sqlite3_commit_hook(
        diplomas,
        [](void* p) {
            auto& g = *static_cast<Grabaciones*>(p);
            // The commits of the awards database's own writes; the copy's
            // read of the logbook, which a save's commit waits for as it
            // waits for any reader, is a statement of its own before them.
            if (sqlite3_txn_state(g.diplomas, "main") != SQLITE_TXN_WRITE) return 0;
            sqlite3* otro = nullptr;
            sqlite3_open(g.libro.toUtf8().constData(), &otro);
            sqlite3_busy_timeout(otro, 0);
            const QByteArray sql = "INSERT INTO LibroRidedir (NumeroQso, Indicativo) VALUES (" +
                                   QByteArray::number(900 + g.resultados.size()) + ", 'EA9Z')";
            g.resultados << sqlite3_exec(otro, sql.constData(), nullptr, nullptr, nullptr);
            sqlite3_close(otro);
            return 0;
        },
        &grabaciones);
    const bool abierta = PulsaEstadist(*e.z, e.f);
    sqlite3_commit_hook(diplomas, nullptr, nullptr);
    ASSERT_TRUE(abierta);
    ASSERT_FALSE(grabaciones.resultados.isEmpty());
    for (int rc : grabaciones.resultados) EXPECT_EQ(rc, SQLITE_OK);
    EXPECT_EQ(e.Lineas().size(), 1);
}

TEST(Estadisticas, LaCopiaEsLaSeleccionCampoACampo) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("281")}});
    const QDate d(2024, 3, 1);
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", d, {},
          {{QStringLiteral("Notas"), QVariant()}, {QStringLiteral("KmDistancia"), 12.5}});
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("227"), "14", "SSB", d);
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "7", "CW", d, d.addDays(3),
          {{QStringLiteral("Notas"), QStringLiteral("nota")}});
    ASSERT_TRUE(e.Abre());
    auto volcado = [&](const char* base, const char* donde) {
        auto b = e.c.Abre(QString::fromLatin1(base));
        auto r = b->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir %1 ORDER BY NumeroQso").arg(QLatin1String(donde)),
                                  db::RecordsetType::Snapshot);
        QStringList filas;
        for (; !r->eof(); r->moveNext()) {
            QStringList f;
            for (int i = 0; i < r->fieldCount(); ++i) f << (r->value(i).isNull() ? QStringLiteral("<N>") : r->text(i));
            filas << f.join(u'|');
        }
        b->close();
        return filas;
    };
    const QStringList copia = volcado("Zudevivo.Mdb", "");
    EXPECT_EQ(copia, volcado("Vortana.Mdb", "WHERE Dxcc = '281'"));
    EXPECT_EQ(copia.size(), 2);
    EXPECT_TRUE(copia.first().contains(QStringLiteral("<N>")));
}

// The copy holds the selected rows in the logbook's own order (its rowids,
// not its QSO numbers, with gaps), each value as stored, whether most of
// the logbook is selected (the whole table copied and the rest deleted) or
// few of its rows; a row whose selected field is Null is not selected.
TEST(Estadisticas, LaCopiaEsLaSeleccionEnElOrdenDelLibro) {
    const QDate d(2024, 3, 1);
    const struct {
        bool casiTodos;
        QDate desde;  // the award's first valid day, a bound date in the selection
    } casos[] = {{true, {}}, {false, {}}, {true, d.addDays(1)}};
    for (const auto& caso : casos) {
        const bool casiTodos = caso.casiTodos;
        SCOPED_TRACE(std::string(casiTodos ? "casi todos" : "pocos") + (caso.desde.isValid() ? ", desde un día" : ""));
        Estadistica e(QStringLiteral("Paises"), caso.desde.isValid() ? QStringLiteral("FechaDesde") : QString(),
                      caso.desde.isValid() ? QVariantList{caso.desde} : QVariantList{});
        e.c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
        for (int i = 1; i <= 60; ++i) {
            const bool elegido = casiTodos ? i % 7 != 0 : i % 7 == 0;
            QMap<QString, QVariant> mas{{QStringLiteral("Notas"), i % 3 ? QVariant(QStringLiteral("n%1").arg(i)) : QVariant()},
                                        {QStringLiteral("KmDistancia"), i * 1.5}};
            if (i % 11 == 0) mas.insert(QStringLiteral("Modo"), QVariant());
            e.Qso(QStringLiteral("Dxcc"), i % 2 ? QStringLiteral("281") : QStringLiteral("227"),
                  elegido ? (i % 2 ? "14" : "7") : "20", i % 3 ? "SSB" : "CW", d.addDays(i % 5), {}, mas);
        }
        {
            auto libro = e.c.Abre(QStringLiteral("Vortana.Mdb"));
            libro->execute(QStringLiteral("UPDATE LibroRidedir SET NumeroQso = 1000 - NumeroQso, Poblacion = NumeroQso % 4"));
            libro->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE NumeroQso % 13 = 0"));
            libro->close();
        }
        auto volcado = [&](const char* base, const char* donde) {
            auto b = e.c.Abre(QString::fromLatin1(base));
            QStringList campos;
            for (const db::FieldDef& f : b->tableDef(QStringLiteral("LibroRidedir")).fields)
                campos << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(f.name);
            auto r = b->openRecordset(QStringLiteral("SELECT %1 FROM LibroRidedir %2 ORDER BY rowid")
                                          .arg(campos.join(QStringLiteral(" || '|' || ")), QLatin1String(donde)),
                                      db::RecordsetType::Snapshot);
            QStringList filas;
            for (; !r->eof(); r->moveNext()) filas << r->text(0);
            b->close();
            return filas;
        };
        const QStringList esperadas = volcado(
            "Vortana.Mdb", caso.desde.isValid()
                               ? "WHERE Banda IN ('14', '7') AND Modo IN ('SSB', 'CW') AND FechaQso >= '2024-03-02'"
                               : "WHERE Banda IN ('14', '7') AND Modo IN ('SSB', 'CW')");
        // Most of the 55 rows left, or a few.
        ASSERT_TRUE(casiTodos ? esperadas.size() > 28 : esperadas.size() < 10) << esperadas.size();
        ASSERT_TRUE(e.Abre());
        EXPECT_EQ(volcado("Zudevivo.Mdb", ""), esperadas);
    }
}

// Every stored value crosses as it is: its kind and its text, also a date
// kept with a fraction of a second and a number in a text field.
TEST(Estadisticas, LaCopiaGuardaCadaValorComoEstaAlmacenado) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("281")}});
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", QDate(2024, 3, 1), {},
          {{QStringLiteral("Notas"), QVariant()}, {QStringLiteral("KmDistancia"), 12.5}});
    {
        auto libro = e.c.Abre(QStringLiteral("Vortana.Mdb"));
        libro->execute(QStringLiteral("UPDATE LibroRidedir SET FechaQso = '2024-03-01T10:00:00.250', Poblacion = 12"));
        libro->close();
    }
    auto crudo = [&](const char* base) {
        auto b = e.c.Abre(QString::fromLatin1(base));
        QStringList campos;
        for (const db::FieldDef& f : b->tableDef(QStringLiteral("LibroRidedir")).fields)
            campos << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\")").arg(f.name);
        const QString fila =
            b->scalar(QStringLiteral("SELECT %1 FROM LibroRidedir").arg(campos.join(QStringLiteral(" || '|' || "))))
                .toString();
        b->close();
        return fila;
    };
    const QString antes = crudo("Vortana.Mdb");
    ASSERT_TRUE(antes.contains(QStringLiteral("'2024-03-01T10:00:00.250'"))) << antes.toStdString();
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(crudo("Zudevivo.Mdb"), antes);
    EXPECT_EQ(e.Lineas(81), (QStringList{"281:ESPAÑA        -     -     1      0      -          -        EA1Q     01-03-24"}));
}

// A QSO's day read from each form a date may be stored in: the day of a
// stored date, nothing from a text or number that is no date.
TEST(Estadisticas, DiaDeCadaFormaDeFechaGuardada) {
    const struct {
        QVariant guardada;
        const char* linea;
    } casos[] = {
        {QStringLiteral("2024-03-01T10:20:30"), "01-03-24"},
        {QStringLiteral("2024-03-01"), "01-03-24"},
        {QStringLiteral("2024-03-01T10:20:30.250"), "01-03-24"},
        {QStringLiteral("2024-13-01T00:00:00"), ""},
        {QStringLiteral("2024-03-01T25:00:00"), ""},
        {QStringLiteral("01/03/2024"), ""},
        {45352.5, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardada.toString().toStdString());
        Estadistica e;
        e.c.Filas("PaisesValidos", 1, {{QStringLiteral("281")}});
        e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", QDate(2020, 1, 1));
        {
            auto libro = e.c.Abre(QStringLiteral("Vortana.Mdb"));
            libro->execute(QStringLiteral("UPDATE LibroRidedir SET FechaQso = ?"), {c.guardada});
            libro->close();
        }
        ASSERT_TRUE(e.Abre());
        ASSERT_EQ(e.Lineas().size(), 1);
        EXPECT_EQ(e.f->Lineas()->Texto(0).mid(73, 8).trimmed(), QString::fromLatin1(c.linea));
    }
}

// Ties keep the earlier QSO in every regrouping of the copy, whose rows are
// the logbook's interleaved countries put in order.
TEST(Estadisticas, EmpatesEnCadaReagrupacionGuardanElPrimero) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
    const QDate d(2024, 3, 1);
    for (const char* dxcc : {"281", "227", "281", "227", "281"})
        e.Qso(QStringLiteral("Dxcc"), QString::fromLatin1(dxcc), "14", "SSB", d, d);
    ASSERT_TRUE(e.Abre());
    const QStringList esperadas{"227:FRANCIA       %1 %2 2      2      EA2Q       01-03-24 EA2Q     01-03-24",
                                "281:ESPAÑA        %1 %2 3      3      EA1Q       01-03-24 EA1Q     01-03-24"};
    auto lineas = [&](const char* banda, const char* modo) {
        QStringList l;
        for (const QString& t : esperadas)
            l << t.arg(QString::fromLatin1(banda).leftJustified(5), QString::fromLatin1(modo).leftJustified(5));
        return l;
    };
    EXPECT_EQ(e.Lineas(), lineas("-", "-"));
    const struct {
        Qt::Key tecla;
        const char* banda;
        const char* modo;
    } teclas[] = {{Qt::Key_F2, "14", "-"}, {Qt::Key_F3, "-", "SSB"}, {Qt::Key_F4, "14", "SSB"}, {Qt::Key_F1, "-", "-"}};
    for (const auto& t : teclas) {
        e.Pulsa(t.tecla);
        EXPECT_EQ(e.Lineas(), lineas(t.banda, t.modo)) << t.tecla;
    }
}

// Each QSO's code read as it is stored, whatever the row before it held:
// a code stored as a blob counts with its country's texts, a code of no
// country gives no line in either letter case.
TEST(Estadisticas, PaisesDeCodigosGuardadosDeOtraForma) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
    const QDate d(2024, 3, 1);
    const char* codigos[] = {"281", "227", "281", "281", "227", "f", "F", "f"};
    for (int k = 0; k < 8; ++k)
        e.Qso(QStringLiteral("Dxcc"), QString::fromLatin1(codigos[k]), "14", "SSB", d.addDays(k),
              k % 2 ? QVariant(d.addDays(10 - k)) : QVariant());
    {
        auto libro = e.c.Abre(QStringLiteral("Vortana.Mdb"));
        libro->execute(QStringLiteral("UPDATE LibroRidedir SET Dxcc = CAST(Dxcc AS BLOB) WHERE NumeroQso IN (4, 5)"));
        libro->close();
    }
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.Lineas(),
              (QStringList{
                  "227:FRANCIA       -     -     2      1      EA2Q       02-03-24 EA5Q     05-03-24",
                  "281:ESPAÑA        -     -     3      1      EA4Q       04-03-24 EA4Q     04-03-24",
              }));
    EXPECT_EQ(e.Totales(), QStringLiteral("2/2"));
}

// The first load groups by entity from the rows in the table's order; the
// same grouping asked again (F1, after F2) walks the rows sorted by field
// and row. Both give the same lines and totals on rows that mix spellings
// of one value (in either case, with or without letters beyond ASCII), an
// empty text and Null, codes that name no country, several QSOs of one day
// at other hours, notes, portable parts and confirmations of equal days.
TEST(Estadisticas, LaPrimeraCargaDaLasLineasDelRecorridoOrdenado) {
    const struct {
        const char* criterio;
        const char* validas;
        const char* campo;
        QStringList valores;  // "<N>": Null
    } casos[] = {
        {"Estaciones", "EstValidas", "Indicativo",
         {"EA4ABC", "ea4abc", "Ea4Abc", "EAÑ1", "eañ1", "EAñ1", "EA1XX", "EA1XX/P", "", "<N>", "ZZ9", "A", "a", "B"}},
        {"Paises", "PaisesValidos", "Dxcc", {"281", "227", "149", "999", "", "<N>", "0281", "281 "}},
        {"Estaciones", "EstValidas", "Indicativo", {"K1A", "K1B", "K1C", "W2X", "VE3Y", "DL1Z"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.criterio + std::string(" ") + caso.valores.join(u',').toStdString());
        Estadistica e(QString::fromLatin1(caso.criterio));
        e.c.Filas(caso.validas, 1, {{QStringLiteral("*")}});
        quint32 azar = 12345;
        auto siguiente = [&azar](quint32 n) {
            azar = azar * 1103515245u + 12345u;
            return (azar >> 8) % n;
        };
        for (int k = 0; k < 300; ++k) {
            const QString v = caso.valores.at(int(siguiente(quint32(caso.valores.size()))));
            const QDate dia = QDate(2024, 1, 1).addDays(int(siguiente(6)));
            QMap<QString, QVariant> mas{{QStringLiteral("FechaQso"), QDateTime(dia, QTime(int(siguiente(24)), 0))}};
            if (siguiente(4) == 0) mas.insert(QStringLiteral("Notas"), QStringLiteral("nota %1").arg(k));
            if (siguiente(5) == 0) mas.insert(QStringLiteral("Barra"), QStringLiteral("P"));
            if (QLatin1String(caso.campo) == QLatin1String("Indicativo"))
                mas.insert(QStringLiteral("Indicativo"), v == QLatin1String("<N>") ? QVariant() : QVariant(v));
            const QVariant recibo = siguiente(3) == 0 ? QVariant(dia.addDays(int(siguiente(3)))) : QVariant();
            e.Qso(QStringLiteral("Dxcc"),
                  QLatin1String(caso.campo) == QLatin1String("Dxcc") && v != QLatin1String("<N>") ? QVariant(v)
                  : QLatin1String(caso.campo) == QLatin1String("Dxcc")                              ? QVariant()
                                                                                                    : QVariant(QStringLiteral("281")),
                  "14", "SSB", dia, recibo, mas);
        }
        ASSERT_TRUE(e.Abre());
        const QStringList primera = e.Lineas(diplomas::kColumnasLineaEstadistica);
        const QString totales = e.Totales();
        EXPECT_FALSE(primera.isEmpty());
        e.Pulsa(Qt::Key_F2);
        e.Pulsa(Qt::Key_F1);
        EXPECT_EQ(e.Lineas(diplomas::kColumnasLineaEstadistica), primera);
        EXPECT_EQ(e.Totales(), totales);
    }
}

// "Sin Confirmar" asks for each entity as the engine compares its field:
// letters A to Z in either case are one, any other letter keeps its case; a
// district confirmed on one band has no line on any band.
TEST(Estadisticas, SinConfirmarComparaLaEntidadComoLaBase) {
    const QDate d(2024, 3, 1);
    {
        Estadistica e(QStringLiteral("Estaciones"));
        e.c.Filas("EstValidas", 1, {{QStringLiteral("*")}});
        const struct {
            const char* indicativo;
            const char* banda;
            bool confirmado;
        } qsos[] = {{"ea4abc", "14", true},   {"EA4ABC", "7", false}, {"EAÑ1", "7", false},
                    {"eañ1", "14", true},     {"EA1XX", "14", false}, {"EA1XX", "7", false}};
        for (const auto& q : qsos)
            e.Qso(QStringLiteral("Notas"), QVariant(), q.banda, "SSB", d, q.confirmado ? QVariant(d) : QVariant(),
                  {{QStringLiteral("Indicativo"), QString::fromUtf8(q.indicativo)}});
        ASSERT_TRUE(e.Abre());
        e.w<QRadioButton>("SSCheck3")->click();
        EXPECT_EQ(e.Lineas(23), (QStringList{"EA1XX             -", "EAÑ1              -"}));
        e.Pulsa(Qt::Key_F2);
        EXPECT_EQ(e.Lineas(23), (QStringList{"EA1XX             14", "EA1XX             7", "EAÑ1              7"}));
        EXPECT_EQ(e.Totales(), QStringLiteral("2/0"));
    }
    {
        Estadistica e(QStringLiteral("Distritos"));
        e.c.Filas("DistValidos", 1, {{QStringLiteral("EA1")}, {QStringLiteral("EA2")}});
        const struct {
            const char* indicativo;
            const char* banda;
            bool confirmado;
        } qsos[] = {{"EA1AA", "14", true}, {"EA1BB", "7", false}, {"EA1CC", "14", false},
                    {"EA2AA", "7", false}, {"EA2BB", "14", false}};
        for (const auto& q : qsos)
            e.Qso(QStringLiteral("Notas"), QVariant(), q.banda, "SSB", d, q.confirmado ? QVariant(d) : QVariant(),
                  {{QStringLiteral("Indicativo"), QString::fromUtf8(q.indicativo)}});
        ASSERT_TRUE(e.Abre());
        e.w<QRadioButton>("SSCheck3")->click();
        e.Pulsa(Qt::Key_F2);
        EXPECT_EQ(e.Lineas(23), (QStringList{"EA2               14", "EA2               7"}));
        e.Pulsa(Qt::Key_F4);
        EXPECT_EQ(e.Lineas(30), (QStringList{"EA2               14    SSB", "EA2               7     SSB"}));
        EXPECT_EQ(e.Totales(), QStringLiteral("1/0"));
    }
}

// A logbook table of the scratch table's own definition: its rows go across
// without their CHECKs weighed again, and the awards database weighs them
// for every later write, after a copy that worked and after one stopped
// halfway alike.
TEST(Estadisticas, LaCopiaDejaLasComprobacionesComoEstaban) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("281")}});
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", QDate(2024, 3, 1));
    ASSERT_TRUE(ArrancaConDiploma(e.z, e.f));
    auto d = Diplomas().BaseDiplomasAbierta;
    auto comprueba = [&] {
        EXPECT_EQ(d->scalar(QStringLiteral("PRAGMA ignore_check_constraints")).toInt(), 0);
        EXPECT_THROW(d->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Indicativo) VALUES (99, ?)"),
                                {QString(40, u'X')}),
                     db::DbError);
    };
    // The read into the copy's private database stopped as it writes.
    struct Corte {
        sqlite3* h;
        bool cortada = false;
    } corte{d->handle()};
    sqlite3_progress_handler(
        corte.h, 1,
        [](void* p) {
            auto& c = *static_cast<Corte*>(p);
            if (sqlite3_txn_state(c.h, "bv_copia_estadistica") != SQLITE_TXN_WRITE) return 0;
            c.cortada = true;
            return 1;
        },
        &corte);
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    e.z->w<QPushButton>("Estadist")->click();
    const bool avisada = QTest::qWaitFor([&] { return !cajas.boxes().isEmpty(); }, 10000);
    sqlite3_progress_handler(corte.h, 0, nullptr, nullptr);
    ASSERT_TRUE(avisada);
    EXPECT_TRUE(corte.cortada);
    comprueba();
    // Then a copy that works, of the one QSO.
    e.f->close();
    Diplomas().EstadisticaCargada = false;
    ASSERT_TRUE(PulsaEstadist(*e.z, e.f));
    EXPECT_EQ(e.Lineas().size(), 1);
    comprueba();
}

TEST(Estadisticas, UnaCopiaQueFallaDejaLaTablaComoEstaba) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("281")}});
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", QDate(2024, 3, 1));
    e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", QDate(2024, 3, 2), {},
          {{QStringLiteral("Indicativo"), QStringLiteral("EA4LARGUISIMO")}});
    ASSERT_TRUE(e.Abre());
    e.f->close();
    // The scratch table narrowed: the second QSO no longer fits it.
    auto d = Diplomas().BaseDiplomasAbierta;
    db::FieldDef corto = d->tableDef(QStringLiteral("LibroRidedir")).fields.at(4);
    ASSERT_EQ(corto.name, QStringLiteral("Indicativo"));
    corto.size = 6;
    d->recreateField(QStringLiteral("LibroRidedir"), QStringLiteral("Indicativo"), corto, false);
    d->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Dxcc) VALUES (77, '227')"));
    const QString antes = d->scalar(QStringLiteral("SELECT group_concat(NumeroQso) FROM LibroRidedir")).toString();
    ASSERT_EQ(antes, QStringLiteral("1,2,77"));
    ui::BoxScript cajas;
    cajas.answer(ui::Answer::Ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.z->v.isVisible(); }, 5000));
    e.z->w<QPushButton>("Estadist")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cajas.boxes().isEmpty(); }, 10000));
    EXPECT_TRUE(cajas.texts().first().contains(QStringLiteral("Zudevivo.Mdb"))) << cajas.texts().first().toStdString();
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT group_concat(NumeroQso) FROM LibroRidedir")).toString(), antes);
    EXPECT_TRUE(e.f && e.f->isVisible());
}

TEST(Estadisticas, ReferenciasYMunicipios) {
    {
        Estadistica e(QStringLiteral("Referencias"), QStringLiteral("ReferenciaTipo"), {QStringLiteral("DME-")});
        const QDate d(2024, 3, 1);
        const QString l1 = QStringLiteral("LiteralRecibido");
        e.Qso(l1, QStringLiteral("VGE-1"), "14", "SSB", d,
              {}, {{QStringLiteral("LiteralRecibido2"), QStringLiteral("DME-28079")},
                   {QStringLiteral("LiteralRecibido3"), QStringLiteral("DME-41091")}});
        e.Qso(l1, QStringLiteral("DME-41091"), "14", "SSB", d, {},
              {{QStringLiteral("LiteralRecibido2"), QStringLiteral("DME-28079")}});
        e.Qso(l1, QStringLiteral("DME-"), "14", "SSB", d);  // no longer than the type: no line
        ASSERT_TRUE(e.Abre());
        EXPECT_EQ(e.cajas.texts(), QStringList());
        EXPECT_EQ(e.Lineas(36), (QStringList{"28079             -     -     1", "41091             -     -     1"}));
        EXPECT_EQ(Diplomas().BaseDiplomasAbierta->scalar(
                          QStringLiteral("SELECT LiteralRecibido FROM LibroRidedir WHERE NumeroQso = 1")),
                  QStringLiteral("DME-28079"));
    }
    {
        Estadistica e(QStringLiteral("Municipios"), QStringLiteral("CodigoMunActivo"), {true});
        e.c.Filas("MunValidos", 1, {{QStringLiteral("*")}});
        e.c.Copia(QStringLiteral("Municip.mdb"), QStringLiteral("Municip.mdb"));
        const QDate d(2024, 3, 1);
        const QString p = QStringLiteral("Poblacion");
        // One code written two ways: the first name is kept; Municip.mdb has no rows.
        e.Qso(p, QStringLiteral("Mostoles"), "14", "SSB", d, {}, {{QStringLiteral("CodigoMunicipio"), QStringLiteral("28092")}});
        e.Qso(p, QStringLiteral("MÓSTOLES"), "14", "SSB", d, {}, {{QStringLiteral("CodigoMunicipio"), QStringLiteral("28092")}});
        e.Qso(p, QStringLiteral("MADRID"), "14", "SSB", d, {}, {{QStringLiteral("CodigoMunicipio"), QStringLiteral("28079")}});
        ASSERT_TRUE(e.Abre());
        EXPECT_EQ(e.cajas.texts(), QStringList());
        EXPECT_EQ(e.Lineas(36), (QStringList{"28079:MADRID      -     -     1", "28092:MOSTOLES    -     -     2"}));
    }
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

TEST(Estadisticas, UnaCuentaDeCincoCifrasEntera) {
    Estadistica e;
    e.c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
    {
        auto libro = e.c.Abre(QStringLiteral("Vortana.Mdb"));
        libro->beginTrans();
        for (int n = 1; n <= 12345; ++n)
            libro->executeRows(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Dxcc, Banda, Modo, Indicativo, "
                                              "FechaQso, FechaReciboQsl) VALUES (?, '281', '14', 'SSB', ?, ?, ?)"),
                               {n, QStringLiteral("EA%1").arg(n), QDate(2020, 1, 1).addDays(n % 1000),
                                n % 2 ? QVariant(QDate(2024, 1, 1)) : QVariant()});
        libro->commitTrans();
        libro->close();
    }
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.Lineas(43), (QStringList{"281:ESPAÑA        -     -     12345  6173"}));
    e.Pulsa(Qt::Key_F2);
    EXPECT_EQ(e.Lineas(43), (QStringList{"281:ESPAÑA        14    -     12345  6173"}));
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

TEST(Estadisticas, DistritoDeUnIndicativo) {
    const QStringList ea{QStringLiteral("EA1"), QStringLiteral("EA2"), QStringLiteral("EA8")};
    const QStringList f5{QStringLiteral("F5")};
    const QStringList cinco{QStringLiteral("5")};
    const QStringList enie{QStringLiteral("EÑ")};
    const struct {
        const QStringList* distritos;
        const char* indicativo;
        const char* barra;
        const char* distrito;
    } casos[] = {
        {&ea, "EB1ABC", "", "EA1"},      {&ea, "EA2XX", "P/", "EA2"},    {&ea, "EA2XX", "/P", ""},
        {&ea, "EA4ABC", "EA8/", "EA8"},  {&ea, "ea1aa", "", "EA1"},      {&ea, "K1ABC", "", ""},
        {&f5, "F5AA", "", "F5"},         {&f5, "K5X", "", "F5"},         {&f5, "AB5X", "", "F5"},
        {&f5, "ABC5X", "", ""},
        // The district's first characters may be any; its last one decides.
        {&ea, "XY1ABC", "", "EA1"},      {&ea, "E1ABC", "", ""},         {&ea, "EA", "", ""},
        {&cinco, "5AB", "", "5"},        {&cinco, "A5B", "", ""},        {&ea, "EA4ABC", "ea8/", "EA8"},
        // Letters of other scripts, in capitals as the callsign's own capitals have them.
        {&ea, "ß1X", "", "EA1"},         {&enie, "Xñ5", "", "EÑ"},       {&enie, "XYñ", "", "EÑ"},
        {&enie, "XYZñ", "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(diplomas::AdaptaDistrito(*c.distritos, QString::fromUtf8(c.indicativo), QString::fromUtf8(c.barra)),
                  QString::fromUtf8(c.distrito))
            << c.indicativo << " " << c.barra;
    // A wildcard in a district stands for itself.
    EXPECT_EQ(diplomas::AdaptaDistrito({QStringLiteral("E*")}, QStringLiteral("EA1AB"), {}), QString());
    EXPECT_EQ(diplomas::AdaptaDistrito({QStringLiteral("E*")}, QStringLiteral("E*1AB"), {}), QStringLiteral("E*"));
}

TEST(Estadisticas, DistritosUnQsoSeCuentaUnaVez) {
    Estadistica e(QStringLiteral("Distritos"));
    e.c.Filas("DistValidos", 1, {{QStringLiteral("EA1")}, {QStringLiteral("EB1")}, {QStringLiteral("EA7")}});
    const QDate d(2024, 3, 1);
    const QString i = QStringLiteral("Indicativo");
    e.Qso(i, QStringLiteral("EA1AAA"), "14", "SSB", d, {}, {{QStringLiteral("Provincia"), QStringLiteral("LUGO")}});
    e.Qso(i, QStringLiteral("EA1BBB"), "7", "SSB", d.addDays(1), d.addDays(9),
          {{QStringLiteral("Provincia"), QStringLiteral("LEON")}});
    e.Qso(i, QStringLiteral("EA1AAA"), "7", "CW", d.addDays(2), {}, {{QStringLiteral("Provincia"), QStringLiteral("LUGO")}});
    e.Qso(i, QStringLiteral("EA7CCC"), "14", "CW", d);
    e.Qso(i, QStringLiteral("EA3DDD"), "14", "CW", d);  // in no district of the award
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.cajas.texts(), QStringList());
    EXPECT_EQ(e.Lineas(43), (QStringList{"EA1               -     -     3      1", "EA7               -     -     1      0"}));
    // Two provinces and two stations in EA1's group.
    EXPECT_EQ(e.f->Lineas()->Texto(0).mid(134).simplified(), QStringLiteral("2 2"));
    EXPECT_EQ(e.Totales(), QStringLiteral("2/1"));
    EXPECT_EQ(e.w<QLabel>("LabelProceso")->text(), QStringLiteral("Fin Proceso"));
    e.Pulsa(Qt::Key_F3);  // by mode, the mode first in the order
    EXPECT_EQ(e.Lineas(43), (QStringList{"EA1               -     CW    1      0", "EA1               -     SSB   2      1",
                                         "EA7               -     CW    1      0"}));
    e.w<QRadioButton>("SSCheck3")->click();  // Sin Confirmar: EA1 confirmed elsewhere
    EXPECT_EQ(e.Lineas(43), (QStringList{"EA7               -     CW    1      0"}));
}

// The provinces and stations of each district's group, as many as there are
// distinct texts (letter case tells them apart), beyond the sets' first sizes
// and from none again in the next group; a QSO that two districts select
// counts once, whatever its row in the logbook.
TEST(Estadisticas, DistritosCuentanSusEstacionesYProvinciasDistintas) {
    Estadistica e(QStringLiteral("Distritos"));
    e.c.Filas("DistValidos", 1, {{QStringLiteral("EA1")}, {QStringLiteral("EB1")}, {QStringLiteral("EA7")}});
    {
        auto libro = e.c.Abre(QStringLiteral("Vortana.Mdb"));
        libro->beginTrans();
        int n = 0;
        auto qso = [&](const QString& indicativo, const QString& provincia) {
            ++n;
            libro->executeRows(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Indicativo, Banda, Modo, FechaQso, "
                                              "Provincia) VALUES (?, ?, '14', 'SSB', ?, ?)"),
                               {n, indicativo, QDate(2024, 1, 1).addDays(n % 300), provincia});
        };
        for (int k = 0; k < 300; ++k) qso(QStringLiteral("EA1S%1").arg(k), QStringLiteral("PROV%1").arg(k % 7));
        qso(QStringLiteral("ea1s0"), QStringLiteral("prov0"));  // a station and a province more
        qso(QStringLiteral("EA1S5"), QStringLiteral("PROV5"));  // neither new
        qso(QStringLiteral("EA1S6"), QString());
        // EA7's group after EA1's: a province of EA1's counts again.
        for (int k = 0; k < 40; ++k) qso(QStringLiteral("EA7T%1").arg(k), k % 2 ? QStringLiteral("PROV1") : QStringLiteral("SUR"));
        libro->commitTrans();
        // The rows of a logbook need not be numbered closely.
        libro->execute(QStringLiteral("INSERT INTO LibroRidedir (rowid, NumeroQso, Indicativo, Banda, Modo, FechaQso, "
                                      "Provincia) VALUES (?, ?, 'EB1LEJOS', '14', 'SSB', ?, 'PROV0')"),
                       {qint64(1) << 40, n + 1, QDate(2024, 1, 1)});
        libro->close();
    }
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.Lineas(43), (QStringList{"EA1               -     -     304    0", "EA7               -     -     40     0"}));
    // Provinces, then stations.
    EXPECT_EQ(e.f->Lineas()->Texto(0).mid(134).simplified(), QStringLiteral("8 302"));
    EXPECT_EQ(e.f->Lineas()->Texto(1).mid(134).simplified(), QStringLiteral("2 40"));
    EXPECT_EQ(e.Totales(), QStringLiteral("2/0"));
}

// Every view with every grouping, for a country, a province and a district
// award on the same five QSOs of two entities: A confirmed once, on 14 SSB;
// B never. The lines cut after the confirmed count, and the totals.
TEST(Estadisticas, CadaVistaConCadaAgrupacion) {
    const struct {
        const char* criterio;
        const char* tabla;
        QStringList validas;
        const char* campo;  // the QSO field that carries A and B
        const char* a;
        const char* b;
        const char* lineaA;  // A and B as the lines show them
        const char* lineaB;
    } diplomas[] = {
        {"Paises", "PaisesValidos", {"281", "227"}, "Dxcc", "281", "227", "281:ESPAÑA", "227:FRANCIA"},
        {"Provincias", "ProvValidas", {"MADRID", "TOLEDO"}, "Provincia", "MADRID", "TOLEDO", "MADRID", "TOLEDO"},
        {"Distritos", "DistValidos", {"EA1", "EA2"}, "Indicativo", "EA1", "EA2", "EA1", "EA2"},
    };
    // Entity, band, mode, confirmed.
    const struct {
        bool a;
        const char* banda;
        const char* modo;
        bool confirmado;
    } qsos[] = {{true, "14", "SSB", true},
                {true, "7", "CW", false},
                {true, "14", "CW", false},
                {false, "7", "SSB", false},
                {false, "7", "SSB", false}};
    // Per view (1 to 3) and grouping (F1 to F4): lines as "entity band mode worked confirmed".
    const struct {
        int vista;
        Qt::Key tecla;
        QStringList lineas;
        const char* totales;
    } casos[] = {
        {1, Qt::Key_F1, {"A - - 3 1", "B - - 2 0"}, "2/1"},
        {1, Qt::Key_F2, {"A 14 - 2 1", "A 7 - 1 0", "B 7 - 2 0"}, "2/1"},
        {1, Qt::Key_F3, {"A - CW 2 0", "A - SSB 1 1", "B - SSB 2 0"}, "2/1"},
        {1, Qt::Key_F4, {"A 14 CW 1 0", "A 14 SSB 1 1", "A 7 CW 1 0", "B 7 SSB 2 0"}, "2/1"},
        {2, Qt::Key_F1, {"A - - 1 1"}, "1/1"},
        {2, Qt::Key_F2, {"A 14 - 1 1"}, "1/1"},
        {2, Qt::Key_F3, {"A - SSB 1 1"}, "1/1"},
        {2, Qt::Key_F4, {"A 14 SSB 1 1"}, "1/1"},
        {3, Qt::Key_F1, {"B - - 2 0"}, "1/0"},
        {3, Qt::Key_F2, {"B 7 - 2 0"}, "1/0"},
        {3, Qt::Key_F3, {"B - SSB 2 0"}, "1/0"},
        {3, Qt::Key_F4, {"B 7 SSB 2 0"}, "1/0"},
    };
    // The list's order: the text with letter case ignored.
    auto ordena = [](QStringList& l) {
        std::sort(l.begin(), l.end(),
                  [](const QString& x, const QString& y) { return QString::compare(x, y, Qt::CaseInsensitive) < 0; });
    };
    const QDate d(2024, 3, 1);
    for (const auto& dip : diplomas) {
        SCOPED_TRACE(dip.criterio);
        Estadistica e(QString::fromLatin1(dip.criterio));
        for (const QString& v : dip.validas)
            e.c.Filas(dip.tabla, 1,
                      {dip.tabla == std::string_view("ProvValidas") ? QVariantList{v, QString()} : QVariantList{v}});
        int n = 0;
        for (const auto& q : qsos) {
            QString valor = QString::fromLatin1(q.a ? dip.a : dip.b);
            const bool indicativo = dip.campo == std::string_view("Indicativo");
            if (indicativo) valor += QStringLiteral("X%1").arg(++n);
            e.Qso(indicativo ? QStringLiteral("Notas") : QString::fromLatin1(dip.campo), indicativo ? QVariant() : valor,
                  q.banda, q.modo, d, q.confirmado ? QVariant(d) : QVariant(),
                  indicativo ? QMap<QString, QVariant>{{QStringLiteral("Indicativo"), valor}} : QMap<QString, QVariant>{});
        }
        ASSERT_TRUE(e.Abre());
        EXPECT_EQ(e.cajas.texts(), QStringList());
        for (const auto& c : casos) {
            e.w<QRadioButton>(QStringLiteral("SSCheck%1").arg(c.vista).toLatin1().constData())->click();
            e.Pulsa(c.tecla);
            QStringList esperadas;
            for (const QString& l : c.lineas) {
                const QStringList p = l.split(u' ');
                esperadas << (QString::fromUtf8(p[0] == u'A' ? dip.lineaA : dip.lineaB).leftJustified(18) +
                              p[1].leftJustified(6) + p[2].leftJustified(6) + p[3].leftJustified(7) + p[4]);
            }
            ordena(esperadas);
            EXPECT_EQ(e.Lineas(43), esperadas) << "vista " << c.vista << " tecla F" << (c.tecla - Qt::Key_F1 + 1);
            EXPECT_EQ(e.Totales(), QString::fromLatin1(c.totales)) << "vista " << c.vista;
        }
        // A change of the confirmation kinds leaves no view chosen: F2 runs
        // the last query (the unconfirmed QSOs) with no entity left out.
        e.w<QCheckBox>("ConfirmadosLOTW")->click();
        EXPECT_TRUE(e.Lineas().isEmpty());
        e.Pulsa(Qt::Key_F2);
        QStringList sinVista{QString::fromUtf8(dip.lineaA).leftJustified(18) + QStringLiteral("14    -     1      0"),
                             QString::fromUtf8(dip.lineaA).leftJustified(18) + QStringLiteral("7     -     1      0"),
                             QString::fromUtf8(dip.lineaB).leftJustified(18) + QStringLiteral("7     -     2      0")};
        ordena(sinVista);
        EXPECT_EQ(e.Lineas(43), sinVista);
        EXPECT_EQ(e.Totales(), QStringLiteral("2/0"));
    }
}

// "Sin Confirmar" leaves out a district confirmed by a call of another prefix
// with its digit, as the groups count it.
TEST(Estadisticas, DistritoConfirmadoPorOtroPrefijo) {
    Estadistica e(QStringLiteral("Distritos"));
    e.c.Filas("DistValidos", 1, {{QStringLiteral("EA1")}, {QStringLiteral("EA7")}});
    const QDate d(2024, 3, 1);
    const QString i = QStringLiteral("Indicativo");
    e.Qso(i, QStringLiteral("EA1AAA"), "14", "SSB", d);
    e.Qso(i, QStringLiteral("EB1BBB"), "7", "SSB", d, d.addDays(9));
    e.Qso(i, QStringLiteral("EA7CCC"), "14", "CW", d);
    e.Qso(i, QStringLiteral("EC7DDD"), "14", "CW", d);
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.Lineas(43), (QStringList{"EA1               -     -     2      1", "EA7               -     -     2      0"}));
    e.w<QRadioButton>("SSCheck3")->click();
    EXPECT_EQ(e.Lineas(43), (QStringList{"EA7               -     -     2      0"}));
}

TEST(Estadisticas, CuadriculasPorSusCuatroPrimeros) {
    Estadistica e(QStringLiteral("Cuadrículas"));
    e.c.Filas("CuaValidas", 1, {{QStringLiteral("IN80")}, {QStringLiteral("IN70")}});
    const QDate d(2024, 3, 1);
    const QString l = QStringLiteral("QraLocatorRecibido");
    e.Qso(l, QStringLiteral("in80dk"), "14", "SSB", d);
    e.Qso(l, QStringLiteral("IN80AA"), "7", "SSB", d, d);
    e.Qso(l, QStringLiteral("IN70XX"), "7", "SSB", d);
    e.Qso(l, QStringLiteral("JN11AA"), "7", "SSB", d);
    ASSERT_TRUE(e.Abre());
    EXPECT_EQ(e.Lineas(43), (QStringList{"IN70              -     -     1      0", "IN80              -     -     2      1"}));
    EXPECT_EQ(diplomas::Filtros().Cuadriculas.Texto.Jet(), QStringLiteral("(QraLocatorRecibido Like 'IN80*')"));
}

// An imported QSO has no number until the logbook is renumbered: the district
// and square groupings count such QSOs as they count numbered ones.
TEST(Estadisticas, QsosSinNumeroCuentanComoNumerados) {
    const struct {
        const char* criterio;
        const char* tabla;
        QStringList validas;
        const char* campo;
        QStringList valores;
        QStringList lineas;
    } casos[] = {
        {"Cuadrículas",
         "CuaValidas",
         {"IN80", "IN70"},
         "QraLocatorRecibido",
         {"IN80DK", "IN80AA", "IN70XX", "IN80ZZ", "JN11AA"},
         {"IN70              -     -     1      1", "IN80              -     -     3      1"}},
        {"Distritos",
         "DistValidos",
         {"EA1", "EA7"},
         "Indicativo",
         {"EA1AAA", "EB1BBB", "EA7CCC", "EA1DDD", "EA3EEE"},
         {"EA1               -     -     3      1", "EA7               -     -     1      1"}},
    };
    const QDate d(2024, 3, 1);
    for (const auto& c : casos) {
        for (const bool numerados : {true, false}) {
            SCOPED_TRACE(std::string(c.criterio) + (numerados ? " numerados" : " sin número"));
            Estadistica e(QString::fromUtf8(c.criterio));
            for (const QString& v : c.validas) e.c.Filas(c.tabla, 1, {{v}});
            int n = 0;
            for (const QString& v : c.valores) {
                const bool indicativo = c.campo == std::string_view("Indicativo");
                QMap<QString, QVariant> mas;
                if (indicativo) mas.insert(QStringLiteral("Indicativo"), v);
                if (!numerados) mas.insert(QStringLiteral("NumeroQso"), QVariant());
                e.Qso(indicativo ? QStringLiteral("Notas") : QString::fromLatin1(c.campo), indicativo ? QVariant() : v,
                      "14", "SSB", d, n == 1 || n == 2 ? QVariant(d) : QVariant(), mas);
                ++n;
            }
            ASSERT_TRUE(e.Abre());
            EXPECT_EQ(e.cajas.texts(), QStringList());
            EXPECT_EQ(e.Lineas(43), c.lineas);
            EXPECT_EQ(e.Totales(), QStringLiteral("2/2"));
        }
    }
}

// "Sin Contactar": the valid entities no QSO under the award's conditions
// holds, grouped by entity only.
TEST(Estadisticas, SinContactarPaises) {
    const QDate d(2024, 3, 1);
    const struct {
        const char* caso;
        QList<QVariantList> validos;
        QStringList lineas;
    } casos[] = {
        // France worked only on a band outside the award: listed in both
        // cases; a "2.0" country never.
        {"todos", {{QStringLiteral("*")}}, {"149:AZORES", "227:FRANCIA"}},
        {"lista",
         {{QStringLiteral("281")}, {QStringLiteral("227")}, {QStringLiteral("150")}, {QStringLiteral("999")}},
         {"227:FRANCIA"}},  // a code the countries table lacks has no line
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Estadistica e;
        for (const QVariantList& v : c.validos) e.c.Filas("PaisesValidos", 1, {v});
        {
            auto paises = e.c.Abre(QStringLiteral("Terbalo.Mdb"));
            paises->execute(QStringLiteral("INSERT INTO Dxcc VALUES ('150', 'AUSTRALIA 2.0')"));
            paises->close();
        }
        e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", d);
        e.Qso(QStringLiteral("Dxcc"), QStringLiteral("227"), "20", "SSB", d);
        ASSERT_TRUE(e.Abre());
        e.w<QRadioButton>("SSCheck4")->click();
        EXPECT_EQ(e.f->TipoVista(), 4);
        EXPECT_EQ(e.Lineas(14), c.lineas);
        EXPECT_EQ(e.w<QLabel>("LTrabajadas")->text(), QStringLiteral("NO Contac."));
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) e.Pulsa(k);
        EXPECT_EQ(e.Lineas(14), c.lineas);
        EXPECT_EQ(e.cajas.texts(), QStringList());
    }
}

// A country worked only before the award's start date has no QSO under its
// conditions: it is not contacted, in a list of countries and for every country.
TEST(Estadisticas, SinContactarAntesDeLaFechaDelDiploma) {
    for (const char* validos : {"227", "*"}) {
        SCOPED_TRACE(validos);
        Estadistica e(QStringLiteral("Paises"), QStringLiteral("FechaDesde"), {QDate(2024, 3, 1)});
        e.c.Filas("PaisesValidos", 1, {{QString::fromLatin1(validos)}});
        e.Qso(QStringLiteral("Dxcc"), QStringLiteral("227"), "14", "SSB", QDate(2024, 2, 28));
        e.Qso(QStringLiteral("Dxcc"), QStringLiteral("281"), "14", "SSB", QDate(2024, 3, 1));
        e.Qso(QStringLiteral("Dxcc"), QStringLiteral("149"), "14", "SSB", QDate(2024, 3, 2));
        ASSERT_TRUE(e.Abre());
        e.w<QRadioButton>("SSCheck4")->click();
        e.Pulsa(Qt::Key_F1);
        EXPECT_EQ(e.Lineas(14), QStringList{QStringLiteral("227:FRANCIA")});
        EXPECT_EQ(e.cajas.texts(), QStringList());
    }
}

// A province award without valid provinces stops at its filter's gate: no
// lines in any view, "Sin Contactar" included, and no message.
TEST(Estadisticas, SinProvinciasValidasNoHayLineas) {
    Estadistica e(QStringLiteral("Provincias"));
    e.Qso(QStringLiteral("Provincia"), QStringLiteral("MADRID"), "14", "SSB", QDate(2024, 3, 1));
    ASSERT_TRUE(e.Abre());
    EXPECT_TRUE(e.Lineas().isEmpty());
    EXPECT_EQ(e.w<QLabel>("LabelProceso")->text(), QStringLiteral("No hay Datos"));
    e.w<QRadioButton>("SSCheck4")->click();
    e.Pulsa(Qt::Key_F1);
    EXPECT_TRUE(e.Lineas().isEmpty());
    EXPECT_EQ(e.Totales(), QStringLiteral("0/0"));
    EXPECT_EQ(e.cajas.texts(), QStringList());
    EXPECT_TRUE(e.w<QPushButton>("Volver")->isEnabled());
}

TEST(Estadisticas, SinContactarProvinciasConSuAlias) {
    Estadistica e(QStringLiteral("Provincias"));
    e.c.Filas("ProvValidas", 1,
              {{QStringLiteral("LA CORUÑA"), QStringLiteral("A CORUÑA")},
               {QStringLiteral("MADRID"), QString()},
               {QStringLiteral("LUGO"), QString()}});
    const QDate d(2024, 3, 1);
    const QString p = QStringLiteral("Provincia");
    e.Qso(p, QStringLiteral("A CORUÑA"), "14", "SSB", d);  // found once normalised
    e.Qso(p, QStringLiteral("LUGO"), "14", "RTTY", d);     // mode outside the award
    ASSERT_TRUE(e.Abre());
    e.w<QRadioButton>("SSCheck4")->click();
    EXPECT_EQ(e.Lineas(12), (QStringList{"LUGO", "MADRID"}));
    // Back to the worked view: the alias QSO is La Coruña's.
    e.w<QRadioButton>("SSCheck1")->click();
    EXPECT_EQ(e.Lineas(12), (QStringList{"LA CORUÑA"}));
    EXPECT_EQ(e.cajas.texts(), QStringList());
}

// The printed statistics: the lines copied into ListaEst in pages of 45.
struct Impresion : Estadistica {
    QString pdf;
    QRect geometria;
    using Estadistica::Estadistica;
    bool Prepara(int lineas) {
        if (!Abre()) return false;
        pdf = c.file(QStringLiteral("estadistica.pdf"));
        diplomas::DestinoListadoEstadistica() = [this](report::Report& r, const QString&, const QRect& g) {
            geometria = g;
            r.writePdf(pdf);
        };
        f->Lineas()->Vacia();
        for (int i = 1; i <= lineas; ++i) {
            diplomas::RegistroEstadistica r;
            r.Entidad = QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
            r.Banda = QStringLiteral("14");
            r.Trabajados = QString::number(i);
            r.Confirmados = QStringLiteral("0");
            f->Lineas()->Anade(diplomas::EscribeLinea(r, 0, 0));
        }
        return true;
    }
    // Pagina, Linea and Entidad of every row, in the order written.
    QStringList Filas(const char* mas = "") {
        auto b = c.Abre(QStringLiteral("Zudevivo.Mdb"));
        auto rs = b->openRecordset(
            QStringLiteral("SELECT Pagina, Linea, Entidad%1 FROM ListaEst ORDER BY rowid").arg(QLatin1String(mas)),
            db::RecordsetType::Snapshot);
        QStringList l;
        for (; !rs->eof(); rs->moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->fieldCount(); ++i)
                campos << (rs->value(i).isNull() ? QStringLiteral("Null") : rs->text(i));
            l << campos.join(u' ');
        }
        b->close();
        return l;
    }
    ~Impresion() { diplomas::DestinoListadoEstadistica() = report::showPreview; }
};

TEST(ListadoEstadistica, PaginasDe45YRellenoDeLaUltima) {
    const struct {
        int lineas;
        int filas;
        const char* ultimaLinea;  // the last real line's row
        const char* relleno;      // every filler row, and how many
        int rellenos;
    } casos[] = {
        {45, 45, "1 45 E045", "", 0},
        {46, 90, "2 1 E046", "2 2 Null", 44},
        {100, 135, "3 10 E100", "3 11 Null", 35},
        {0, 0, "", "", 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.lineas);
        Impresion e;
        ASSERT_TRUE(e.Prepara(k.lineas));
        e.Pulsa(Qt::Key_F5);
        const QStringList filas = e.Filas();
        ASSERT_EQ(filas.size(), k.filas);
        EXPECT_EQ(e.cajas.texts(), QStringList());
        EXPECT_TRUE(QFile::exists(e.pdf));  // an empty list still runs the report
        if (k.lineas == 0) continue;
        EXPECT_EQ(filas.first(), QStringLiteral("1 1 E001"));
        EXPECT_EQ(filas.at(k.lineas - 1), QString::fromLatin1(k.ultimaLinea));
        EXPECT_EQ(filas.mid(k.lineas).count(QString::fromLatin1(k.relleno)), k.rellenos);
        EXPECT_EQ(e.w<QLabel>("LabelProceso")->text(), QStringLiteral("Fin de proceso"));
        EXPECT_EQ(e.geometria.size(), e.f->size());
    }
}

TEST(ListadoEstadistica, TitulosFechaDesdeYTextoDelPdf) {
    const QString largo = QStringLiteral("DIPLOMA DE UN NOMBRE MUY LARGO Z");  // as wide as the field
    const struct {
        QString nombre, otros;
        QVariantList valores;
        QString titulo, desde;
    } casos[] = {
        {QStringLiteral("DIPLOMA"), {}, {}, QStringLiteral("DIPLOMA"), QStringLiteral("Null")},
        {largo, QStringLiteral("FechaDesde"), {QDate(2024, 1, 15)}, largo, QStringLiteral("15-01-2024")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre.toStdString());
        Impresion e(QStringLiteral("Paises"), k.otros, k.valores);
        e.c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("UPDATE Diploma SET Diploma = ?"), {k.nombre});
        ASSERT_TRUE(e.Prepara(46));
        e.w<QPushButton>("Imprimir")->click();
        for (const QString& f : e.Filas(", TituloEntidad, TituloDiploma, DesdeFecha").mid(0, 46))
            EXPECT_TRUE(f.endsWith(QStringLiteral(" PAISES ") + k.titulo + u' ' + k.desde)) << f.toStdString();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), e.pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(paginas.size(), 2);
        for (int i = 1; i <= 46; ++i) {
            const QString entidad = QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0'));
            EXPECT_TRUE(paginas[i <= 45 ? 0 : 1].contains(entidad)) << i;
        }
        for (const QString& pagina : paginas) {
            EXPECT_TRUE(pagina.contains(k.titulo));
            EXPECT_TRUE(pagina.contains(QStringLiteral("PAISES")));
        }
        if (k.desde != QLatin1String("Null")) EXPECT_TRUE(paginas[0].contains(k.desde));
    }
}

TEST(ListadoEstadistica, SinPlantillaSeDiceYLasFilasQuedan) {
    Impresion e;
    ASSERT_TRUE(e.Prepara(3));
    schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseInformes));
    {
        auto almacen = db::Database::open(files::resolve(QString::fromLatin1(schema::kBaseInformes)));
        almacen->execute(QStringLiteral("DELETE FROM Report WHERE Report = 'ListEst'"));
        almacen->close();
    }
    e.Pulsa(Qt::Key_F5);
    ASSERT_EQ(e.cajas.texts().size(), 1);
    EXPECT_TRUE(e.cajas.texts().first().contains(QStringLiteral("ListEst.rpt"))) << e.cajas.texts().first().toStdString();
    EXPECT_EQ(e.Filas().size(), 45);
    EXPECT_FALSE(QFile::exists(e.pdf));
    EXPECT_TRUE(e.f->isVisible());
}

}  // namespace
}  // namespace bv::test
