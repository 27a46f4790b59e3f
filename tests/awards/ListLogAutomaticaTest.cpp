// The award list window's automatic list and its deletion through the real
// windows: the main window, the statistics, Log, and the list window on a
// real logbook and awards database, every box scripted.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include "EstadisticaApoyo.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "platform/ui/MessageBox.h"

namespace bv::test {
namespace {

using diplomas::ListLog;
using ui::Answer;

// The logbook: number, country, band, callsign, confirmed. Countries 149
// and 227 on few bands; 281 with three QSOs on 14, two on 3.5, three on 7,
// only the oldest confirmed.
const struct {
    // Also the day of March 2024 given to the QSO, so it must stay within 1 to 31, and a higher
    // number means a later QSO. The expected lists rest on this: "the latest" is the highest
    // number.
    int n;
    const char* dxcc;
    const char* banda;
    const char* indicativo;
    bool confirmado;
} kLibro[] = {
    {1, "149", "14", "CU2A", true},    {2, "149", "14", "CU2B", false},   {3, "227", "14", "F5A", true},
    {4, "227", "7", "F5B", false},     {5, "227", "3.5", "F5C", false},   {6, "227", "14", "F5D", false},
    {10, "281", "14", "EA1A", true},   {11, "281", "14", "EA1B", false},  {12, "281", "14", "EA1C", false},
    {13, "281", "3.5", "EA2A", false}, {14, "281", "3.5", "EA2B", false}, {15, "281", "7", "EA3A", false},
    {16, "281", "7", "EA3B", false},   {17, "281", "7", "EA3C", false},
};

const QString kTitulo = QStringLiteral("DIPLOMA PAISES (EA)");

// Sets up an award and a logbook on disk in the constructor, opens the windows in Abre and drives
// the list window with Pulsa. Extra rows have to be stored between the constructor and Abre, so
// that the windows find them when they open. The answers to message boxes are queued in `cajas`
// before the click that raises them.
struct Automatica {
    Carpeta c;
    ui::BoxScript cajas;
    std::unique_ptr<Ventana> z;
    // A QPointer turns null when the window is destroyed, so the destructor can tell whether there
    // is still something to close.
    QPointer<FEstadist> f;
    // Null until Abre has found the list window ready; a test must assert Abre before using it.
    ListLog* l = nullptr;

    // A country award with `otros` fields; `validos` its countries;
    // `guardadas`: stored rows "endorsement:QSO:key".
    Automatica(const QString& otros, const QVariantList& valores, const char* validos = "*",
               const QStringList& guardadas = {}, const QString& criterio = QStringLiteral("Paises")) {
        // Number 1 is the award that the rows of valid bands, modes and entities and the stored
        // lists below refer to.
        c.Diploma(1, kTitulo, criterio, otros, valores);
        c.Filas("BandasValidas", 1, {{QStringLiteral("14")}, {QStringLiteral("7")}, {QStringLiteral("3.5")}});
        c.Filas("ModosValidos", 1, {{QStringLiteral("SSB")}});
        // The other criteria get their table of valid entities from the test or from the derived
        // fixture, and ignore `validos`.
        if (criterio == QLatin1String("Paises"))
            c.Filas("PaisesValidos", 1, {{QString::fromLatin1(validos)}});
        // This object outlives a single fixture, so it is reset to keep one case from seeing what
        // the case before left in it.
        diplomas::LugaresEstadist() = {};
        auto libro = c.Abre(QStringLiteral("Vortana.Mdb"));
        for (const auto& q : kLibro) {
            if (criterio == QLatin1String("Distritos")) break;  // a logbook of its own
            // An unconfirmed QSO stores a null QSL date, and that null is what the confirmed-only
            // lists go by.
            libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Dxcc, Banda, Modo, FechaQso, "
                               "Indicativo, FechaReciboQsl, Provincia) VALUES (?, ?, ?, 'SSB', ?, ?, ?, ?)"),
                {q.n, QString::fromLatin1(q.dxcc), QString::fromLatin1(q.banda), QDate(2024, 3, q.n),
                 QString::fromLatin1(q.indicativo), q.confirmado ? QVariant(QDate(2024, 4, 1)) : QVariant(),
                 QStringLiteral("MADRID")});
        }
        libro->close();
        auto b = c.Abre(QStringLiteral("Zudevivo.Mdb"));
        for (const QString& g : guardadas) {
            // "1:3:227" becomes endorsement 1, QSO 3 and key 227; the parts are indexed without a
            // check, so each row needs both colons.
            const QStringList p = g.split(u':');
            b->execute(QStringLiteral(
                           "INSERT INTO ListaLog (NumeroDiploma, Endoso, NumeroQso, Entidad, EntidadReal, "
                           "NumEntidades) VALUES (1, ?, ?, ?, 'X', 1)"),
                       {p[0].toInt(), p[1].toInt(), p[2]});
        }
    }
    // Closes the windows before the members go, the list window first and with its exit allowed. A
    // test that stopped at a failed Abre has no list window, hence the null checks.
    ~Automatica() {
        if (l) {
            l->SalidaPermitida = true;
            l->close();
        }
        if (f) f->close();
        // Deferred deletions wait for an event loop that no longer runs here; sending them now
        // destroys the closed windows while the scripted boxes and the folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Main window, statistics, Log answered `confirmados`; `cargas` status
    // boxes of a stored list answered.
    bool Abre(Answer confirmados = Answer::No, int cargas = 0) {
        if (!ArrancaConDiploma(z, f) || !PulsaEstadist(*z, f)) return false;
        // The answers are taken in the order they were queued: first the confirmed-only question
        // of Log, then one status box for each stored list that gets loaded.
        cajas.answer(confirmados);
        for (int i = 0; i < cargas; ++i) cajas.answer(Answer::Ok);
        f->findChild<QPushButton*>(QStringLiteral("Log"))->click();
        (void)QTest::qWaitFor(
            [this] {
                // The window is looked up among the top-level widgets and accepted once it is
                // visible and Preparada() holds, so no test clicks into a half-loaded list. After
                // ten seconds the wait gives up and Abre returns false.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* x = qobject_cast<ListLog*>(w); x && x->isVisible() && x->Preparada()) l = x;
                return l != nullptr;
            },
            10000);
        return l;
    }
    // Adds a country 281 QSO to those of kLibro, without a QSL date. The number is the day of
    // March here too, so numbers above 17 are later than the whole of kLibro.
    void Qso(int n, const char* banda, const char* indicativo, const char* poblacion = "") {
        c.Abre(QStringLiteral("Vortana.Mdb"))
            ->execute(QStringLiteral(
                          "INSERT INTO LibroRidedir (NumeroQso, Dxcc, Banda, Modo, FechaQso, Indicativo, "
                          "Poblacion) VALUES (?, '281', ?, 'SSB', ?, ?, ?)"),
                      {n, QString::fromLatin1(banda), QDate(2024, 3, n), QString::fromLatin1(indicativo),
                       QString::fromLatin1(poblacion)});
    }
    void Pulsa(const char* boton, std::initializer_list<Answer> respuestas = {}) {
        // Queued before the click, because the click returns after the boxes have been shown and
        // answered. Without answers the call suits a button that raises no box, or a test that
        // queued them itself.
        for (Answer a : respuestas) cajas.answer(a);
        l->findChild<QAbstractButton*>(QString::fromLatin1(boton))->click();
    }
    // The list box's QSO numbers, sorted.
    QList<int> Numeros() const {
        // Sorting makes the expected lists independent of the order of the lines; a test that
        // cares about the order reads the texts of the list box instead.
        QList<int> n = NumerosLista(*l->ListaLog());
        std::sort(n.begin(), n.end());
        return n;
    }
    // The stored rows "endorsement:QSO:key", in order.
    QStringList Filas() const {
        // Read from the awards database and not from the window, so a list that is shown but not
        // stored does not appear here.
        return FilasDiplomas(
            c, QStringLiteral("SELECT Endoso, NumeroQso, Entidad FROM ListaLog ORDER BY Endoso, NumeroQso"));
    }
    // Callers note the number of boxes before a click and pass it here, which leaves out the boxes
    // raised while the windows were opening.
    QStringList Cajas(qsizetype desde) const { return cajas.texts().mid(desde); }
};

// The status box starts with two line breaks before its first sentence.
QString Estado(const char* texto) {
    return QStringLiteral("\n\n") + QString::fromUtf8(texto);
}

// Each case opens the windows on an award with other needs and presses the automatic list once.
// With 2 countries needed and one QSO each, 149 gives its latest, QSO 2, and 227 gives QSO 6; the
// count is then reached and 281 is not visited.
TEST(ListLogAutomatica, ListaPorEntidadSegunBandasYQsos) {
    const struct {
        const char* nombre;
        // The award fields to fill, by name; `valores` gives their values in the same order, so
        // both must change together.
        QString otros;
        QVariantList valores;
        Answer confirmados;
        QStringList guardadas;
        // The single row of the valid countries: "*" lets every country in, while "999" matches no
        // QSO and gives the empty list.
        const char* validos;
        // With two bands of three QSOs needed, 281 gives 10, 11, 12 on 14 and 15, 16, 17 on 7; its
        // two QSOs on 3.5 fall short and stay out. With five QSOs needed on two bands, 149 has one
        // band and 227 just four QSOs, so the list comes from 281.
        QList<int> lineas;
        // Not simply the number of lines: four lines of two countries show "4", but where the
        // award asks for bands per country, six lines of one country show "1".
        const char* numeroQsos;
        const char* estado;
    } casos[] = {
        {"una banda: se para en las entidades necesarias; '-' toma solo el último",
         QStringLiteral("PaisesNecesarios, QsosPorBandaPais"),
         {2, 3},
         Answer::No,
         {},
         "*",
         {2, 6},
         "2",
         ".- Verificados 2 Paises de 2 necesarios :Conforme\n"
         ".- Verificados 0 Paises con 1 QSOS por banda de 3 necesarios:NO Conforme\n"},
        {"dos QSOs por entidad: cuentan entidades, no líneas",
         QStringLiteral("PaisesNecesarios, QsosPorPais"),
         {2, 2},
         Answer::No,
         {},
         "*",
         {1, 2, 5, 6},
         "4",
         ".- Verificados 2 Paises de 2 necesarios :Conforme\n"
         ".- Verificados 2 Paises con 2 QSOS por País de 2 necesarios:Conforme\n"},
        {"solo confirmados: el confirmado más antiguo",
         QStringLiteral("PaisesNecesarios"),
         {3},
         Answer::Yes,
         {},
         "*",
         {1, 3, 10},
         "3",
         ".- Verificados 3 Paises de 3 necesarios :Conforme\n"},
        {"dos bandas de tres QSOs: la banda corta en medio no entra",
         QStringLiteral("PaisesNecesarios, BandasPorPais, QsosPorBandaPais, QsosPorPais"),
         {1, 2, 3, 6},
         Answer::No,
         {},
         "*",
         {10, 11, 12, 15, 16, 17},
         "1",
         ".- Verificados 1 Paises de 1 necesarios :Conforme\n"
         ".- Verificados 1 Paises con 6 QSOS por País de 6 necesarios:Conforme\n"
         ".- Verificados 1 Paises con 2 Bandas por País de 2 necesarias para 1 Entidades "
         "necesarias:Conforme\n"
         ".- Verificados 2 Paises con 3 QSOS por banda de 3 necesarios:Conforme\n"},
        {"dos bandas y un tercer QSO de cualquier banda, nunca uno ya listado",
         QStringLiteral("PaisesNecesarios, BandasPorPais, QsosPorPais"),
         {2, 2, 3},
         Answer::No,
         {},
         "*",
         {4, 5, 6, 12, 14, 17},
         "2",
         ".- Verificados 2 Paises de 2 necesarios :Conforme\n"
         ".- Verificados 2 Paises con 3 QSOS por País de 3 necesarios:Conforme\n"
         ".- Verificados 2 Paises con 3 Bandas por País de 2 necesarias para 2 Entidades "
         "necesarias:Conforme\n"},
        {"dos bandas sin los QSOs de más: la entidad no cuenta y sigue la siguiente",
         QStringLiteral("PaisesNecesarios, BandasPorPais, QsosPorPais"),
         {1, 2, 5},
         Answer::No,
         {},
         "*",
         {12, 14, 15, 16, 17},
         "1",
         ".- Verificados 1 Paises de 1 necesarios :Conforme\n"
         ".- Verificados 1 Paises con 5 QSOS por País de 5 necesarios:Conforme\n"
         ".- Verificados 1 Paises con 3 Bandas por País de 2 necesarias para 1 Entidades "
         "necesarias:Conforme\n"},
        {"una entidad de otra lista guardada se salta",
         QStringLiteral("PaisesNecesarios"),
         {2},
         Answer::No,
         {QStringLiteral("1:3:227")},
         "*",
         {2, 17},
         "2",
         ".- Verificados 2 Paises de 2 necesarios :Conforme\n"},
        {"sin entidades",
         QStringLiteral("PaisesNecesarios"),
         {2},
         Answer::No,
         {},
         "999",
         {},
         "0",
         ".- Verificados 0 Paises de 2 necesarios :NO Conforme\n"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Automatica e(k.otros, k.valores, k.validos, k.guardadas);
        ASSERT_TRUE(e.Abre(k.confirmados));
        // Taken after Abre, so the status check sees what the automatic list itself raised.
        const qsizetype antes = e.cajas.boxes().size();
        // An empty list asks nothing and deletes nothing.
        e.Pulsa("Automatica", {Answer::Ok});
        EXPECT_EQ(e.Numeros(), k.lineas);
        EXPECT_EQ(e.l->NumeroQsos()->text(), QString::fromLatin1(k.numeroQsos));
        // One box in all: with nothing listed beforehand there is no question about replacing a
        // list, even when other endorsements are stored.
        EXPECT_EQ(e.Cajas(antes), QStringList{Estado(k.estado)});
        EXPECT_EQ(e.cajas.boxes().last().title, QStringLiteral("DIPLOMA ") + kTitulo);
        EXPECT_EQ(e.l->LabelProceso()->text(), QStringLiteral("Fin de Proceso"));
        EXPECT_EQ(e.l->PanelProceso()->value(), 100);
        // One unmet rule is enough for red: the first case has its 2 countries, but none with 3
        // QSOs on a band.
        EXPECT_EQ(e.l->NumeroQsos()->palette().color(QPalette::Window),
                  QString::fromUtf8(k.estado).contains(QStringLiteral("NO Conforme")) ? QColor(255, 0, 0)
                                                                                      : QColor(0, 255, 0));
        // Making the list stores nothing: the table holds the same rows as before the click, also
        // in the case where endorsement 1 keeps country 227 out.
        EXPECT_EQ(e.Filas(), k.guardadas);
        // The exit button has to work again once the process ends, also after an empty list.
        EXPECT_TRUE(e.l->findChild<QPushButton*>(QStringLiteral("Volver"))->isEnabled());
        EXPECT_EQ(e.cajas.unexpected(), 0);
    }
}

// One country and one entity needed leave a single line, that of QSO 17, so the text can be
// compared field by field with the row stored in the logbook.
TEST(ListLogAutomatica, LineaConstruidaDelQso) {
    Automatica e(QStringLiteral("PaisesNecesarios"), {1}, "281");
    ASSERT_TRUE(e.Abre());
    e.Pulsa("Automatica", {Answer::Ok});
    ASSERT_EQ(e.l->ListaLog()->Cuenta(), 1);
    // 57 columns up to the date and its blank, then the 48 of the name: 6 letters and 42 blanks,
    // 105 in total.
    EXPECT_EQ(e.l->ListaLog()->Texto(0).left(105),
              QStringLiteral("281               7     SSB   17     EA3C       17-03-24 ESPAÑA") +
                  QString(42, u' '));
    // simplified() reduces runs of blanks to one, so from column 137 on the order of the values is
    // checked and not their exact places.
    EXPECT_EQ(e.l->ListaLog()->Texto(0).mid(136).simplified(), QStringLiteral("281 281 MADRID EA3C"));
}

// The first pass gives one line per station, its latest QSO. When the award allows repeated
// stations and the need is not met, a further pass adds the same stations on bands they do not
// have yet.
TEST(ListLogAutomatica, EstacionesRepetidasEnOtrasBandasHastaLasNecesarias) {
    const struct {
        bool repetir;
        // Without repeats EA1A gives 21 and F5A gives 22. With them EA1A adds 20 on band 7 and QSO
        // 10 of kLibro on 14. F5A also has QSO 3, but on 14 like 22, so the list stops at 4 of 5.
        QList<int> lineas;
        const char* estado;
    } casos[] = {
        {false,
         {21, 22},
         ".- Verificadas 2 Estaciones de 5 necesarias :NO Conforme\n"
         ".- Verificados 0 Municipios  de 2 Obligatorios:NO Conforme\n"},
        // EA1A's other bands fill the list, LUGO's QSO among them; F5A has
        // no other band.
        {true,
         {10, 20, 21, 22},
         ".- Verificados 4 Contactos  de 5 necesarios, Estaciones repetidas 1: NO Conforme\n"
         ".- Verificados 1 Municipios  de 2 Obligatorios:NO Conforme\n"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.repetir);
        Automatica e(QStringLiteral("EstNecesarias, RepetirEstacion"), {5, k.repetir}, "", {},
                     QStringLiteral("Estaciones"));
        e.c.Filas("EstValidas", 1, {{QStringLiteral("EA1A")}, {QStringLiteral("F5A")}});
        // Two compulsory municipalities. LUGO comes in with QSO 20, which is listed just when
        // stations may repeat, so the second rule moves from 0 to 1.
        e.c.Filas("MunObligados", 1, {{QStringLiteral("LUGO")}, {QStringLiteral("OURENSE")}});
        e.Qso(20, "7", "EA1A", "LUGO");
        e.Qso(21, "3.5", "EA1A");
        e.Qso(22, "14", "F5A");
        ASSERT_TRUE(e.Abre());
        const qsizetype antes = e.cajas.boxes().size();
        e.Pulsa("Automatica", {Answer::Ok});
        EXPECT_EQ(e.Numeros(), k.lineas);
        EXPECT_EQ(e.Cajas(antes).join(u'|'), Estado(k.estado)) << qPrintable(e.Cajas(antes).join(u'|'));
    }
}

// The district logbook: number, callsign, portable part, band, province.
// EA1 on three bands with a portable QSO; EA2 one station on two bands; EA6
// four stations on 14 from one province, and an EA6 station signing with
// the EA1 prefix in front; EA9 five stations on 14.
struct QsoDistrito {
    // Gives the date as well, so within a district a higher number stands for a later QSO.
    int n;
    // `barra` carries its own slash, and its place tells the two kinds apart: "/P" goes behind the
    // callsign, "EA1/" goes in front and changes the district the QSO can count for.
    const char *indicativo, *barra, *banda, *provincia;
};
const QsoDistrito kDistritos[] = {
    {1, "EA1AAA", "", "14", "LUGO"},     {2, "EA1BBB", "", "14", "OURENSE"},
    {3, "EA1CCC", "", "7", "LUGO"},      {4, "EA1AAA", "/P", "7", "LUGO"},
    {5, "EA6ZZZ", "EA1/", "14", "LEON"}, {6, "EA1DDD", "", "21", "CORUÑA"},
    {7, "EA2AAA", "", "14", "NAVARRA"},  {8, "EA2AAA", "", "7", "NAVARRA"},
    {10, "EA6A", "", "14", "BALEARES"},  {11, "EA6B", "", "14", "BALEARES"},
    {12, "EA6C", "", "14", "BALEARES"},  {13, "EA6D", "", "14", "BALEARES"},
    {14, "EA9A", "", "14", "CEUTA"},     {15, "EA9B", "", "14", "CEUTA"},
    {16, "EA9C", "", "14", "CEUTA"},     {17, "EA9D", "", "14", "CEUTA"},
    {18, "EA9E", "", "14", "CEUTA"},
};

// Reuses the country fixture with the criterion changed, which leaves the logbook empty there, and
// then stores the district logbook, one more band and the four valid districts. The base
// constructor has finished by then, so its tables exist.
struct Distritos : Automatica {
    Distritos(const QString& nombre, const QString& otros, const QVariantList& valores)
        : Automatica(otros, valores, "", {}, QStringLiteral("Distritos")) {
        auto b = c.Abre(QStringLiteral("Zudevivo.Mdb"));
        // The name is part of the input, because one award name changes how many QSOs a district
        // needs.
        b->execute(QStringLiteral("UPDATE Diploma SET Diploma = ?"), {nombre});
        b->close();
        // Joins the 14, 7 and 3.5 of the base; without it QSO 6 on band 21 would be on a band that
        // is not valid.
        c.Filas("BandasValidas", 1, {{QStringLiteral("21")}});
        c.Filas("DistValidos", 1,
                {{QStringLiteral("EA1")},
                 {QStringLiteral("EA2")},
                 {QStringLiteral("EA6")},
                 {QStringLiteral("EA9")}});
        auto libro = c.Abre(QStringLiteral("Vortana.Mdb"));
        // An empty province is stored as null and not as an empty text.
        for (const auto& q : kDistritos)
            libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Dxcc, Banda, Modo, FechaQso, "
                               "Indicativo, Barra, Provincia) VALUES (?, '281', ?, 'SSB', ?, ?, ?, ?)"),
                {q.n, QString::fromLatin1(q.banda), QDate(2024, 3, q.n), QString::fromLatin1(q.indicativo),
                 QString::fromLatin1(q.barra),
                 *q.provincia ? QVariant(QString::fromUtf8(q.provincia)) : QVariant()});
    }
    // Hides the Qso of the base, which has no portable part. The day is n % 28 + 1 of April: 31
    // falls on the 4th and 33 on the 6th. The QSOs of one district must not cross a multiple of
    // 28, or the higher number would be the earlier QSO: 27 falls on the 28th, but 28 on the 1st.
    void Qso(int n, const char* indicativo, const char* barra, const char* banda,
             const char* provincia = "") {
        c.Abre(QStringLiteral("Vortana.Mdb"))
            ->execute(QStringLiteral(
                          "INSERT INTO LibroRidedir (NumeroQso, Dxcc, Banda, Modo, FechaQso, Indicativo, "
                          "Barra, Provincia) VALUES (?, '281', ?, 'SSB', ?, ?, ?, ?)"),
                      {n, QString::fromLatin1(banda), QDate(2024, 4, n % 28 + 1),
                       QString::fromLatin1(indicativo), QString::fromLatin1(barra),
                       *provincia ? QVariant(QString::fromLatin1(provincia)) : QVariant()});
    }
    // The entity list as given: one line per district.
    void Entidades(const QStringList& distritos) {
        // Replaces what the statistics put in the window, so the districts and their order are
        // those of the test. It needs the list window, so it comes after Abre.
        l->ListaEntidades()->Vacia();
        for (const QString& d : distritos) {
            diplomas::RegistroEstadistica r;
            r.Entidad = d;
            // "-" stands in for band and mode, as in a statistics row that is not split by them.
            r.Banda = r.Modo = QStringLiteral("-");
            r.DescripcionEntidad = d;
            l->ListaEntidades()->Anade(diplomas::LineaEntidadLista(r));
        }
    }
};

// Just QSOs 1, 3, 14 and 15 have a QSL date, which gives EA1 and EA9 exactly their two. EA2 and
// EA6 have none and stay out. The second rule fails as well, since it measures its 2 districts
// against the 5 needed.
TEST(ListLogAutomatica, DistritosSoloConfirmados) {
    Distritos e(QStringLiteral("DISTRITOS EA"), QStringLiteral("DistNecesarios, QsosPorDist"), {5, 2});
    // Stored before Abre, because the statistics and the list work on the logbook as they find it
    // when they open.
    e.c.Abre(QStringLiteral("Vortana.Mdb"))
        ->execute(
            QStringLiteral("UPDATE LibroRidedir SET FechaReciboQsl = ? WHERE NumeroQso IN (1, 3, 14, 15)"),
            {QDate(2024, 5, 1)});
    ASSERT_TRUE(e.Abre(Answer::Yes));
    const qsizetype antes = e.cajas.boxes().size();
    e.Pulsa("Automatica", {Answer::Ok});
    EXPECT_EQ(e.Numeros(), (QList<int>{1, 3, 14, 15}));
    EXPECT_EQ(e.Cajas(antes), QStringList{Estado(".- Verificados 2 Distritos de 5 necesarios :NO Conforme\n"
                                                 ".- Verificados 2 Distritos con 2 QSOS por Distrito de 2 "
                                                 "necesarios:NO Conforme\n")});
}

// Both ways of building a district list, by QSOs per district and by stations, must end with an
// empty list and a full status when the award has no valid districts.
TEST(ListLogAutomatica, SinDistritosValidosNadaQueListar) {
    const std::pair<const char*, const char*> casos[] = {
        {"DistNecesarios, QsosPorDist",
         ".- Verificados 0 Distritos con 0 QSOS por Distrito de 2 necesarios:NO Conforme\n"},
        {"DistNecesarios, EstNecesarias", ".- Verificadas 0 Estaciones  de 2 necesarias: NO Conforme\n"},
    };
    for (const auto& [otros, regla] : casos) {
        SCOPED_TRACE(otros);
        Distritos e(QStringLiteral("DISTRITOS EA"), QString::fromLatin1(otros), {2, 2});
        // The fixture has just filled this table, so the rows are removed before the windows open.
        e.c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("DELETE FROM DistValidos"));
        ASSERT_TRUE(e.Abre());
        // A district is put in the entity list by hand: the empty result then comes from the
        // missing valid districts and not from having no entity to go through.
        e.Entidades({QStringLiteral("EA1")});
        const qsizetype antes = e.cajas.boxes().size();
        e.Pulsa("Automatica", {Answer::Ok});
        EXPECT_EQ(e.Numeros(), QList<int>{});
        EXPECT_EQ(e.l->NumeroQsos()->text(), QStringLiteral("0"));
        EXPECT_EQ(e.Cajas(antes),
                  QStringList{Estado(".- Verificados 0 Distritos de 2 necesarios :NO Conforme\n") +
                              QString::fromUtf8(regla)});
        EXPECT_EQ(e.cajas.unexpected(), 0);
    }
}

// Two districts with two QSOs each. EA1 takes 6 and 3, passing over the portable QSO 4. For EA5
// the candidates are the three stations with the prefix in front, and EA1DDD must be refused
// because the list has it from EA1, although EA5 has no line yet at that moment.
TEST(ListLogAutomatica, LaSegundaPasadaRehusaUnaEstacionYaListadaAunSinLineas) {
    // EA5 has no QSO of its own: only stations signing "EA5/" in front, the
    // latest of them EA1DDD, already listed for EA1.
    Distritos e(QStringLiteral("DISTRITOS EA"), QStringLiteral("DistNecesarios, QsosPorDist"), {2, 2});
    // 30, 31 and 32 fall on 3, 4 and 5 April, so EA1DDD is the latest and would come first if it
    // were not refused.
    e.Qso(30, "EA9QQQ", "EA5/", "14");
    e.Qso(31, "EA6QQQ", "EA5/", "21");
    e.Qso(32, "EA1DDD", "EA5/", "7");
    ASSERT_TRUE(e.Abre());
    e.Entidades({QStringLiteral("EA1"), QStringLiteral("EA5")});
    e.Pulsa("Automatica", {Answer::Ok});
    QStringList lineas;
    // One record serves for all the lines, since each read rewrites it in full.
    diplomas::RegistroLista r;
    for (const QString& t : e.l->ListaLog()->Textos()) {
        diplomas::LeeLineaLista(r, t);
        // The texts are read in list order and not sorted, so this also fixes that the lines of
        // EA1 come before those of EA5. The callsign includes the prefix in front and is cut to
        // ten characters, which "EA5/EA9QQQ" just fills.
        lineas << r.Entidad.trimmed() + u':' + r.NumeroQso.trimmed() + u':' + r.Indicativo.trimmed();
    }
    EXPECT_EQ(lineas.join(u' '),
              QStringLiteral("EA1:6:EA1DDD EA1:3:EA1CCC EA5:30:EA5/EA9QQQ EA5:31:EA5/EA6QQQ"));
}

// Runs every way of building a district list on the same logbook: QSOs per district, bands,
// grouping by mode, and stations with or without provinces. The award's name and fields choose the
// way.
TEST(ListLogAutomatica, DistritosPorCadaConstructor) {
    const struct {
        const char* nombre;
        // "ESPAÑA-HF" is recognised with text behind it but not in another letter case. With it
        // EA9 needs five QSOs and the four of EA6 are not enough; as "España-HF" three serve for
        // both, and the latest three of each are listed.
        const char* diploma;
        QString otros;
        QVariantList valores;
        // With 20 stations needed, all but the portable QSO 4 are listed: 16 lines, but 15
        // stations, since 7 and 8 are both EA2AAA. With 3 districts and 4 stations, EA2 with its
        // single station is dropped, and EA6 and EA9 still add one QSO each, which makes 5.
        QList<int> lineas;
        // Provinces are counted once each: QSOs 1 and 3 are both LUGO, so 7 lines give 6
        // provinces. With a quota of one per province QSO 1 is left out; the provinces stay at 6
        // and the stations fall to 6 of 7.
        const char* estado;
    } casos[] = {
        {"ESPAÑA-HF: EA9 con cinco, EA6 con cuatro fuera, EA2 de una estación fuera",
         "ESPAÑA-HF (nota)",
         QStringLiteral("DistNecesarios, QsosPorDist"),
         {5, 3},
         {2, 3, 6, 14, 15, 16, 17, 18},
         ".- Verificados 2 Distritos de 5 necesarios :NO Conforme\n"
         ".- Verificados 1 Distritos con 3 QSOS por Distrito\n"
         ".- Verificados 1 Distritos con 5 QSOS por Distrito\n"},
        {"el mismo nombre en otra caja: tres para todos",
         "España-HF",
         QStringLiteral("DistNecesarios, QsosPorDist"),
         {5, 3},
         {2, 3, 6, 11, 12, 13, 16, 17, 18},
         ".- Verificados 3 Distritos de 5 necesarios :NO Conforme\n"
         ".- Verificados 3 Distritos con 3 QSOS por Distrito de 3 necesarios:NO Conforme\n"},
        {"tres bandas: la regla 0 acaba en la tercera banda",
         "DISTRITOS EA",
         QStringLiteral("DistNecesarios, QsosPorDist, BandasPorDist"),
         {5, 3, 3},
         {2, 3, 6},
         ".- Verificados 1 Distritos de 5 necesarios :NO Conforme\n"
         ".- Verificados 1 Distritos con 3 QSOS por Distrito de 3 necesarios:NO Conforme\n"
         ".- Verificados 1 Distritos con 3 Bandas por Distrito de 3 necesarias para 5 Entidades "
         "necesarias:NO Conforme\n"},
        {"dos bandas: un distrito de una banda fuera",
         "DISTRITOS EA",
         QStringLiteral("DistNecesarios, QsosPorDist, BandasPorDist"),
         {5, 2, 2},
         {3, 6},
         ".- Verificados 1 Distritos de 5 necesarios :NO Conforme\n"
         ".- Verificados 1 Distritos con 2 QSOS por Distrito de 2 necesarios:NO Conforme\n"
         ".- Verificados 1 Distritos con 2 Bandas por Distrito de 2 necesarias para 5 Entidades "
         "necesarias:NO "
         "Conforme\n"},
        // Several lines per district: each district is served once.
        {"agrupada por banda y modo: cada distrito una vez",
         "DISTRITOS EA",
         QStringLiteral("DistNecesarios, QsosPorDist, BandasPorDist, ModosPorDist"),
         {5, 2, 2, 1},
         {3, 6},
         ".- Verificados 1 Distritos de 5 necesarios :NO Conforme\n"
         ".- Verificados 1 Distritos con 2 QSOS por Distrito de 2 necesarios:NO Conforme\n"
         ".- Verificados 1 Distritos con 2 Bandas por Distrito de 2 necesarias para 5 Entidades "
         "necesarias:NO Conforme\n"},
        {"estaciones por distritos: el más débil fuera, cada distrito su primer QSO",
         "DISTRITOS EA",
         QStringLiteral("DistNecesarios, EstNecesarias"),
         {3, 4},
         {3, 5, 6, 13, 18},
         ".- Verificados 3 Distritos de 3 necesarios :Conforme\n"
         ".- Verificadas 5 Estaciones  de 4 necesarias: Conforme\n"},
        {"una estación sola da más QSOs en la fase de la regla 5; todo menos el portable",
         "DISTRITOS EA",
         QStringLiteral("DistNecesarios, EstNecesarias"),
         {4, 20},
         {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         ".- Verificados 4 Distritos de 4 necesarios :Conforme\n"
         ".- Verificadas 15 Estaciones  de 20 necesarias: NO Conforme\n"},
        {"estaciones y provincias, sin cupo",
         "DISTRITOS EA",
         QStringLiteral("DistNecesarios, EstNecesarias, ProvNecesarias"),
         {3, 7, 1},
         {1, 2, 3, 5, 6, 13, 18},
         ".- Verificados 3 Distritos de 3 necesarios :Conforme\n"
         ".- Verificadas 6 Provincias  de 1 necesarias:Conforme\n"
         ".- Verificadas 7 Estaciones  de 7 necesarias: Conforme\n"},
        {"estaciones y provincias con cupo 1: LUGO ya tiene su QSO",
         "DISTRITOS EA",
         QStringLiteral("DistNecesarios, EstNecesarias, ProvNecesarias, QsosPorProv"),
         {3, 7, 1, 1},
         {2, 3, 5, 6, 13, 18},
         ".- Verificados 3 Distritos de 3 necesarios :Conforme\n"
         ".- Verificadas 6 Provincias  de 1 necesarias:Conforme\n"
         ".- Verificadas 6 Estaciones  de 7 necesarias: NO Conforme\n"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Distritos e(QString::fromUtf8(k.diploma), k.otros, k.valores);
        ASSERT_TRUE(e.Abre());
        const qsizetype antes = e.cajas.boxes().size();
        // Kept to compare after the run, since the need per district changes while an "ESPAÑA-HF"
        // list is made and must not stay at the five of EA9.
        const qint32 qsosPorDistrito = e.l->Valores.QsosPorEntidad;
        e.Pulsa("Automatica", {Answer::Ok});
        EXPECT_EQ(e.Numeros(), k.lineas);
        EXPECT_EQ(e.Cajas(antes).join(u'|'), Estado(k.estado)) << qPrintable(e.Cajas(antes).join(u'|'));
        // In these awards the box shows the number of lines, also where one station has two of
        // them.
        EXPECT_EQ(e.l->NumeroQsos()->text(), QString::number(k.lineas.size()));
        EXPECT_EQ(e.l->Valores.QsosPorEntidad, qsosPorDistrito);  // the standard need again
        EXPECT_EQ(e.cajas.unexpected(), 0);
    }
}

// Nine districts EA1 to EA9, each worked by three stations on 14, the
// latest ending in C.
const std::vector<QsoDistrito> kNueveDistritos{
    {11, "EA1A", "", "14", ""}, {12, "EA1B", "", "14", ""}, {13, "EA1C", "", "14", ""},
    {21, "EA2A", "", "14", ""}, {22, "EA2B", "", "14", ""}, {23, "EA2C", "", "14", ""},
    {31, "EA3A", "", "14", ""}, {32, "EA3B", "", "14", ""}, {33, "EA3C", "", "14", ""},
    {41, "EA4A", "", "14", ""}, {42, "EA4B", "", "14", ""}, {43, "EA4C", "", "14", ""},
    {51, "EA5A", "", "14", ""}, {52, "EA5B", "", "14", ""}, {53, "EA5C", "", "14", ""},
    {61, "EA6A", "", "14", ""}, {62, "EA6B", "", "14", ""}, {63, "EA6C", "", "14", ""},
    {71, "EA7A", "", "14", ""}, {72, "EA7B", "", "14", ""}, {73, "EA7C", "", "14", ""},
    {81, "EA8A", "", "14", ""}, {82, "EA8B", "", "14", ""}, {83, "EA8C", "", "14", ""},
    {91, "EA9A", "", "14", ""}, {92, "EA9B", "", "14", ""}, {93, "EA9C", "", "14", ""},
};

// Cases the shared district logbook cannot give, each with its own QSOs and valid districts.
TEST(ListLogAutomatica, DistritosDeUnLibroPropio) {
    const QStringList nueve{"EA1", "EA2", "EA3", "EA4", "EA5", "EA6", "EA7", "EA8", "EA9"};
    // With 10 stations in nine districts, each district gives its latest QSO (13, 23 and so on to
    // 93) and the first one adds 12. With 5 needed the nine first QSOs are still listed, so the
    // result goes past the need.
    const struct {
        const char* nombre;
        QString otros;
        QVariantList valores;
        QStringList validos;
        std::vector<QsoDistrito> qsos;
        QList<int> lineas;
        const char* estado;
    } casos[] = {
        // Rule 0 takes EA3A on 14 and EA3B on 7; rule 5 then takes EA3A on
        // 21 in place of the last line, and rule 4 brings EA3B back behind
        // the two needed.
        {"la regla 5 sustituye la última línea",
         QStringLiteral("DistNecesarios, QsosPorDist, BandasPorDist"),
         {1, 2, 3},
         {"EA3"},
         {{41, "EA3A", "", "21", ""}, {42, "EA3B", "", "7", ""}, {43, "EA3A", "", "14", ""}},
         {41, 43},
         ".- Verificados 1 Distritos de 1 necesarios :Conforme\n"
         ".- Verificados 1 Distritos con 2 QSOS por Distrito de 2 necesarios:Conforme\n"
         ".- Verificados 0 Distritos con 2 Bandas por Distrito de 3 necesarias para 1 Entidades "
         "necesarias:NO Conforme\n"},
        {"objetivo 10 en nueve distritos: una por distrito y una más del primero",
         QStringLiteral("DistNecesarios, EstNecesarias"),
         {9, 10},
         nueve,
         kNueveDistritos,
         {12, 13, 23, 33, 43, 53, 63, 73, 83, 93},
         ".- Verificados 9 Distritos de 9 necesarios :Conforme\n"
         ".- Verificadas 10 Estaciones  de 10 necesarias: Conforme\n"},
        {"objetivo 5 en nueve distritos: los nueve tienen su primer QSO",
         QStringLiteral("DistNecesarios, EstNecesarias"),
         {9, 5},
         nueve,
         kNueveDistritos,
         {13, 23, 33, 43, 53, 63, 73, 83, 93},
         ".- Verificados 9 Distritos de 9 necesarios :Conforme\n"
         ".- Verificadas 9 Estaciones  de 5 necesarias: Conforme\n"},
        // MADRID has its two lines from EA1 when EA2's latest QSO comes from
        // it: EA2's first pass ends there, SORIA's older QSOs never come,
        // and only the station signing "EA2/" is listed.
        {"cupo 2 por provincia: acaba la primera pasada",
         QStringLiteral("DistNecesarios, EstNecesarias, QsosPorProv"),
         {3, 8, 2},
         {"EA1", "EA2", "EA3"},
         {{11, "EA1A", "", "14", "MADRID"},
          {12, "EA1B", "", "7", "MADRID"},
          {21, "EA2A", "", "14", "SORIA"},
          {22, "EA2B", "", "7", "SORIA"},
          {23, "EA2C", "", "21", "MADRID"},
          {24, "EA3Z", "EA2/", "3.5", "SORIA"},
          {31, "EA3A", "", "14", ""}},
         {11, 12, 24, 31},
         ".- Verificados 3 Distritos de 3 necesarios :Conforme\n"
         ".- Verificadas 4 Estaciones  de 8 necesarias: NO Conforme\n"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Distritos e(QStringLiteral("DISTRITOS EA"), k.otros, k.valores);
        // The fixture's own QSOs and, below, its valid districts are removed; otherwise they would
        // mix with those of the case.
        e.c.Abre(QStringLiteral("Vortana.Mdb"))->execute(QStringLiteral("DELETE FROM LibroRidedir"));
        e.c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("DELETE FROM DistValidos"));
        for (const QString& d : k.validos) e.c.Filas("DistValidos", 1, {{d}});
        // Stored before the windows open, and dated by the rule of Distritos::Qso, so the numbers
        // of each district must keep their order in April.
        for (const QsoDistrito& q : k.qsos) e.Qso(q.n, q.indicativo, q.barra, q.banda, q.provincia);
        ASSERT_TRUE(e.Abre());
        const qsizetype antes = e.cajas.boxes().size();
        e.Pulsa("Automatica", {Answer::Ok});
        EXPECT_EQ(e.Numeros(), k.lineas);
        EXPECT_EQ(e.Cajas(antes).join(u'|'), Estado(k.estado)) << qPrintable(e.Cajas(antes).join(u'|'));
        EXPECT_EQ(e.l->NumeroQsos()->text(), QString::number(k.lineas.size()));
        EXPECT_EQ(e.cajas.unexpected(), 0);
    }
}

// Before listing by stations, the entity lines are summed up into one line per district, and the
// weakest districts are removed until the needed number is left. The check reads that summary and
// not the QSO list.
TEST(ListLogAutomatica, ResumenDeDistritosQuitaLosMasDebiles) {
    // district:band:provinces:stations
    const QStringList diez{"EA0:14:1:5", "EA1:14:2:3", "EA2:14:1:3", "EA3:14:3:8", "EA4:14:3:8",
                           "EA5:14:3:8", "EA6:14:3:8", "EA7:14:3:8", "EA8:14:3:8", "EA9:14:3:8"};
    const struct {
        const char* nombre;
        QStringList entidades;
        // With 9 needed one of the ten is removed, with 7 three go, EA0, EA1 and EA2, and with 12
        // needed and two present nothing is removed.
        int necesarios;
        // Decides the tie on stations: at 0 provinces do not count and the lower key, EA1, goes;
        // at 1 EA2 goes because it has fewer provinces.
        int provincias;
        // Lines of one district take the largest province count and the sum of the stations: 4, 6
        // and 1 give 6, while 5, 3 and 2 give 10. A count of 123 provinces keeps its first two
        // digits, "12".
        QStringList resumen;  // district:provinces:stations
    } casos[] = {
        {"EA1 en tres bandas", {"EA1:14:4:5", "EA1:21:6:3", "EA1:7:1:2"}, 9, 0, {"EA1:6:10"}},
        {"cien provincias caben en dos cifras", {"EA1:14:123:5"}, 9, 0, {"EA1:12:5"}},
        {"nueve de diez sin provincias: empate, la clave menor",
         diez,
         9,
         0,
         {"EA0:1:5", "EA2:1:3", "EA3:3:8", "EA4:3:8", "EA5:3:8", "EA6:3:8", "EA7:3:8", "EA8:3:8", "EA9:3:8"}},
        {"nueve de diez con provincias",
         diez,
         9,
         1,
         {"EA0:1:5", "EA1:2:3", "EA3:3:8", "EA4:3:8", "EA5:3:8", "EA6:3:8", "EA7:3:8", "EA8:3:8", "EA9:3:8"}},
        {"varias quitas, también la primera",
         diez,
         7,
         0,
         {"EA3:3:8", "EA4:3:8", "EA5:3:8", "EA6:3:8", "EA7:3:8", "EA8:3:8", "EA9:3:8"}},
        {"menos distritos que los necesarios", {"EA1:14:1:1", "EA2:14:1:1"}, 12, 0, {"EA1:1:1", "EA2:1:1"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Distritos e(QStringLiteral("DISTRITOS EA"),
                    QStringLiteral("DistNecesarios, EstNecesarias, ProvNecesarias"),
                    {k.necesarios, 1, k.provincias});
        ASSERT_TRUE(e.Abre());
        // The lines of the statistics are dropped, so the summary comes from the texts of the case
        // alone.
        e.l->ListaEntidades()->Vacia();
        for (const QString& t : k.entidades) {
            const QStringList p = t.split(u':');
            diplomas::RegistroEstadistica r;
            r.Entidad = p[0];
            r.Banda = p[1];
            r.Modo = QStringLiteral("-");
            r.DescripcionEntidad = p[0];
            r.NumProvincias = p[2];
            r.NumEstaciones = p[3];
            // Written with the list's own line function, so the counts stand at the columns where
            // the summary reads them.
            e.l->ListaEntidades()->Anade(diplomas::LineaEntidadLista(r));
        }
        e.Pulsa("Automatica", {Answer::Ok});
        QStringList resumen;
        for (const QString& t : e.l->ListaDistritos()->Textos()) {
            diplomas::RegistroDistrito d;
            diplomas::LeeLineaDistrito(d, t);
            // The fields come back padded to their width, so they are trimmed before comparing.
            resumen << d.Entidad.trimmed() + u':' + d.NumProvincias.trimmed() + u':' +
                           d.NumEstaciones.trimmed();
        }
        EXPECT_EQ(resumen.join(u' '), k.resumen.join(u' '));
    }
}

// An endorsement takes its need from the number typed in the window and not from the award. For
// stations by districts that one number replaces both needs, 3 districts and 4 stations.
TEST(ListLogAutomatica, EndosoDeEstacionesPorDistritosConElNumeroTecleado) {
    Distritos e(QStringLiteral("DISTRITOS EA"), QStringLiteral("DistNecesarios, EstNecesarias"), {3, 4});
    ASSERT_TRUE(e.Abre());
    e.Pulsa("Automatica", {Answer::Ok});
    ASSERT_EQ(e.Numeros(), (QList<int>{3, 5, 6, 13, 18}));
    e.Pulsa("Endosos");
    // The count starts at 0 on entering the endorsements, so a number has to be typed before the
    // list can be made.
    ASSERT_EQ(e.l->NumEntidadesEndoso()->text(), QStringLiteral("0"));
    e.l->NumEntidadesEndoso()->setText(QStringLiteral("2"));
    const qsizetype antes = e.cajas.boxes().size();
    e.Pulsa("Automatica", {Answer::Ok});
    // Two QSOs reached in EA1; EA6 and EA9 still get their first.
    EXPECT_EQ(e.Numeros(), (QList<int>{5, 6, 13, 18}));
    EXPECT_EQ(e.Cajas(antes).join(u'|'), Estado(".- Verificados 3 Distritos de 2 necesarios :Conforme\n"
                                                ".- Verificadas 4 Estaciones  de 2 necesarias: Conforme\n"));
    EXPECT_EQ(e.l->Valores.EntidadesNecesarias, 2);
    // Slot 6 is the one of the stations; the typed 2 has to reach it as well as
    // EntidadesNecesarias, or the status would still ask for 4.
    EXPECT_EQ(e.l->Valores.NecesariosPorCriterio[6], 2);
    EXPECT_EQ(e.cajas.unexpected(), 0);
}

// One row for each of the lists 0 to 3. Country 149 is in both 0 and 3, so deleting from some list
// upwards frees different countries.
const QStringList kGuardadas{QStringLiteral("0:2:149"), QStringLiteral("1:6:227"), QStringLiteral("2:17:281"),
                             QStringLiteral("3:1:149")};

// Remaking endorsement 2 removes the stored lists 2 and 3 and leaves 0 and 1. The steps run one
// after another in the same window, so each starts from the list and rows the step before left.
TEST(ListLogAutomatica, EndosoDosPreguntaBorraDesdeSuNumeroYCuentaCero) {
    Automatica e(QStringLiteral("PaisesNecesarios"), {1}, "*", kGuardadas);
    // The single status box is that of the stored list 0, which loads on opening. The clicks below
    // load endorsements 1 and 2, each with its own box.
    ASSERT_TRUE(e.Abre(Answer::No, 1));
    e.Pulsa("Endosos", {Answer::Ok});
    e.Pulsa("SpinArriba", {Answer::Ok});
    ASSERT_EQ(e.l->NumeroDeEndoso()->text(), QStringLiteral("2"));
    ASSERT_EQ(e.Numeros(), QList<int>{17});
    const QString pregunta =
        QStringLiteral("Si vuelve a crear este ENDOSO se borrarán todos los ENDOSOS superiores creados");
    const struct {
        const char* paso;
        // The typed text is checked before anything is asked or removed: "x" ends in a message,
        // and the list and the rows stay.
        const char* entidades;  // NumEntidadesEndoso
        std::vector<Answer> respuestas;
        // After accepting, 149 and 227 are still taken by lists 0 and 1, so the one country needed
        // is 281 with its latest QSO, 17. A count of 0 is noticed after the question, when the
        // shown list is already gone.
        QList<int> lineas;
        QStringList filas;
        // In the last step the list is empty by then, so the question does not come and the zero
        // count message stands alone.
        QStringList cajas;
    } pasos[] = {
        {"no es un número",
         "x",
         {Answer::Ok},
         {17},
         kGuardadas,
         {QStringLiteral("Solo se admiten datos númericos")}},
        {"cancelar", "1", {Answer::Cancel}, {17}, kGuardadas, {pregunta}},
        // 149 and 227 are in lists 0 and 1; 281 is free once list 2 is gone.
        {"aceptar",
         "1",
         {Answer::Ok, Answer::Ok},
         {17},
         kGuardadas.mid(0, 2),
         {pregunta, Estado(".- Verificados 1 Paises de 1 necesarios :Conforme\n")}},
        {"cuenta cero",
         "0",
         {Answer::Ok, Answer::Ok},
         {},
         kGuardadas.mid(0, 2),
         {pregunta,
          QStringLiteral("El número de entidades es 0. Deberá configurar el número que se necesita para "
                         "el endoso")}},
        {"vacía sin pregunta",
         "",
         {Answer::Ok},
         {},
         kGuardadas.mid(0, 2),
         {QStringLiteral("El número de entidades es 0. Deberá configurar el número que se necesita para "
                         "el endoso")}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        e.l->NumEntidadesEndoso()->setText(QString::fromLatin1(p.entidades));
        const qsizetype antes = e.cajas.boxes().size();
        for (Answer a : p.respuestas) e.cajas.answer(a);
        // No answers are passed, since those of the step were queued just above.
        e.Pulsa("Automatica");
        EXPECT_EQ(e.Numeros(), p.lineas);
        EXPECT_EQ(e.Filas(), p.filas);
        EXPECT_EQ(e.Cajas(antes), p.cajas);
        // The window stays on endorsement 2, even though its stored list and the one above are
        // gone.
        EXPECT_EQ(e.l->NumeroDeEndoso()->text(), QStringLiteral("2"));
        EXPECT_EQ(e.cajas.unexpected(), 0);
    }
    // The last step left the box empty; the process writes the zero it worked with.
    EXPECT_EQ(e.l->NumEntidadesEndoso()->text(), QStringLiteral("0"));
    EXPECT_EQ(e.l->NumeroQsos()->text(), QStringLiteral("0"));
    EXPECT_EQ(e.l->NumeroQsos()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(e.cajas.boxes()[e.cajas.boxes().size() - 1].title,
              QStringLiteral("Configure número de Entidades"));
    EXPECT_EQ(e.cajas.boxes()[e.cajas.boxes().size() - 1].icon, ui::Icon::Question);
}

// Remaking the award's own list, number 0, removes everything stored, endorsements included, and
// so has a stronger warning than remaking an endorsement.
TEST(ListLogAutomatica, ListaDelDiplomaAvisaDeLosEndosos) {
    Automatica e(QStringLiteral("PaisesNecesarios"), {1}, "*", kGuardadas);
    ASSERT_TRUE(e.Abre(Answer::No, 1));
    const qsizetype antes = e.cajas.boxes().size();
    // Two answers: one for the warning and one for the status of the new list.
    e.Pulsa("Automatica", {Answer::Ok, Answer::Ok});
    // Asserted and not just expected, because the next line takes the box at that index.
    ASSERT_GE(e.cajas.boxes().size(), antes + 1);
    const ui::RecordedBox& aviso = e.cajas.boxes()[antes];
    EXPECT_EQ(aviso.text,
              QStringLiteral("Si vuelve a crear esta lista se borrarán todas las LISTAS de ENDOSOS creadas"));
    EXPECT_EQ(aviso.title, QStringLiteral("!Advertencia¡"));
    EXPECT_EQ(aviso.icon, ui::Icon::Critical);
    EXPECT_EQ(e.Filas(), QStringList{});
    // With no stored list left, 149 is free again and gives its latest QSO, 2, where the stored
    // list had the same.
    EXPECT_EQ(e.Numeros(), QList<int>{2});
}

// Deleting works from the shown list upwards: from list 0 nothing is left, from list 3 the lists 0
// to 2 stay. Each case presses the button three times: answered No, answered Yes, and on the empty
// list.
TEST(ListLogAutomatica, BorrarListaDesdeLaMostrada) {
    const struct {
        int endoso;
        QStringList quedan;
    } casos[] = {{0, {}}, {3, kGuardadas.mid(0, 3)}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.endoso);
        Automatica e(QStringLiteral("PaisesNecesarios"), {1}, "*", kGuardadas);
        ASSERT_TRUE(e.Abre(Answer::No, 1));
        // The button leads to endorsement 1; the loop below climbs to the one of the case. Every
        // list loaded on the way shows its status, so each click brings one answer.
        if (k.endoso > 0) e.Pulsa("Endosos", {Answer::Ok});
        while (e.l->NumeroDeEndoso()->text().toInt() < k.endoso) e.Pulsa("SpinArriba", {Answer::Ok});
        ASSERT_EQ(e.l->NumeroDeEndoso()->text(), QString::number(k.endoso));
        // Each stored list has a single row, so one line shows that the list of this number was
        // loaded.
        ASSERT_EQ(e.Numeros().size(), 1);
        // No keeps everything.
        const qsizetype antes = e.cajas.boxes().size();
        e.Pulsa("BorrarLista", {Answer::No});
        EXPECT_EQ(e.Numeros().size(), 1);
        // Compared with all four rows, since a refusal must leave the higher lists alone too.
        EXPECT_EQ(e.Filas(), kGuardadas);
        ASSERT_EQ(e.Cajas(antes),
                  QStringList{
                      QStringLiteral("¿De verdad quiere eliminar esta LISTA?. Se borrarán también las listas "
                                     "de ENDOSOS que existan con número superior al actual.")});
        EXPECT_EQ(e.cajas.boxes().last().title, QCoreApplication::applicationName());  // an empty title
        e.Pulsa("BorrarLista", {Answer::Yes});
        EXPECT_EQ(e.Numeros(), QList<int>{});
        EXPECT_EQ(e.Filas(), k.quedan);
        EXPECT_EQ(e.l->NumeroQsos()->text(), QStringLiteral("0"));
        // The window stays in the kind of list it was showing, now empty, and does not go back to
        // the award's list.
        EXPECT_EQ(e.l->PanelLog()->title(),
                  k.endoso ? QStringLiteral("Lista Endosos") : QStringLiteral("Lista Diploma"));
        // An empty list: its message, nothing asked.
        e.Pulsa("BorrarLista", {Answer::Ok});
        EXPECT_EQ(e.cajas.texts().last(), QStringLiteral("No hay ninguna Lista confeccionada"));
        EXPECT_EQ(e.cajas.boxes().last().title, QStringLiteral("Borrar Listas"));
        EXPECT_EQ(e.cajas.unexpected(), 0);
        // Checked after the last of the three presses, so neither a refusal, a deletion nor an
        // empty list may leave the exit disabled.
        EXPECT_TRUE(e.l->findChild<QPushButton*>(QStringLiteral("Volver"))->isEnabled());
    }
}

}  // namespace
}  // namespace bv::test
