// The award list window through the real windows: the main window, the
// statistics window's Log and its question, the list window on a real
// logbook and awards database, every box scripted.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "EstadisticaApoyo.h"
#include "awards/diploma/DialogosListas.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/estadistica/FEstadist.h"
#include "awards/nucleo/LineaEstadistica.h"
#include "awards/lista/ListLog.h"
#include "awards/lista/LogRpt.h"
#include "awards/nucleo/VentanaTwips.h"
#include "countries/BasePaisesPrueba.h"
#include "countries/Paises.h"
#include "platform/files/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/Mantenimiento.h"
#include "qso/nucleo/GrabaQso.h"
#include "schema/Plantillas.h"
#include "support/Espera.h"
#include "support/Rotulos.h"

namespace bv::test {
namespace {

using diplomas::ListLog;
using ui::Answer;

// The award's name as stored. Box titles are checked as "DIPLOMA " put before it, so the expected
// title reads "DIPLOMA DIPLOMA PAISES (EA)"; the doubled word is part of the check.
const QString kTitulo = QStringLiteral("DIPLOMA PAISES (EA)");

// The QSOs of the fixture logbook: number, country, band, mode, day of
// March 2024, callsign, portable part, confirmed.
const struct QsoPrueba {
    // The five rows are chosen for their overlaps. 281 has three QSOs: 1 and 3 share band 14, 2 is
    // on 7, and 3 is unconfirmed. 227 has one confirmed QSO and 149 one unconfirmed. The tests
    // count on these numbers, so a changed or added row shifts expected counts in many places.
    int n;
    const char* dxcc;
    const char* banda;
    const char* modo;
    int dia;
    const char* indicativo;
    const char* barra;
    // Stored as a QSL receipt date of 1 April 2024 when true and as a null date when false; the
    // logbook gets no separate flag from here.
    bool confirmado;
} kQsos[] = {
    {1, "281", "14", "SSB", 1, "EA1AAA", "", true},  {2, "281", "7", "CW", 2, "EA2BBB", "P/", true},
    {3, "281", "14", "CW", 3, "EA3CCC", "", false},  {4, "227", "14", "SSB", 4, "F5XYZ", "", true},
    {5, "149", "7", "SSB", 5, "CU2ABC", "CU8/", false},
};

// Owns one test's folder, box script and windows. Members are destroyed in reverse order, so the
// main window z goes before the script and the folder it works with; keep c and cajas declared
// first. f is a QPointer because the statistics window can be deleted while the test still runs.
struct Lista {
    Carpeta c;
    ui::BoxScript cajas;
    std::unique_ptr<Ventana> z;
    QPointer<FEstadist> f;

    // A country award with the fixture's QSOs; `otros` and `valores` more
    // of its fields. Another criterion starts with an empty logbook.
    explicit Lista(const QString& otros = QStringLiteral("PaisesNecesarios"), const QVariantList& valores = {2},
                   const QString& criterio = QStringLiteral("Paises")) {
        // The award is number 1, and the valid bands and modes below hang from that same number.
        // Rows that tests insert into ListaLog use NumeroDiploma 1 for the same reason.
        c.Diploma(1, kTitulo, criterio, otros, valores);
        // Only bands 14 and 7 are valid for the award. A QSO on another band, such as QSO 9 on
        // band 20 in a later test, is in the logbook but outside the award's selection.
        c.Filas("BandasValidas", 1, {{QStringLiteral("14")}, {QStringLiteral("7")}});
        c.Filas("ModosValidos", 1, {{QStringLiteral("SSB")}, {QStringLiteral("CW")}});
        // The hooks are shared by the whole process, so they are emptied before the test sets its
        // own and again in the destructor.
        LugaresEstadist() = {};
        // Other criteria stop here: the test itself must write the table of valid entities
        // (DistValidos, CuaValidas) and add its QSOs with Qso before opening any window.
        if (criterio != QLatin1String("Paises")) return;
        // With this single "*" row the three countries of the fixture, 149, 227 and 281, all turn
        // up in the entity list without being named here.
        c.Filas("PaisesValidos", 1, {{QStringLiteral("*")}});
        auto libro = c.Abre(QStringLiteral("Vortana.Mdb"));
        for (const QsoPrueba& q : kQsos)
            libro->execute(QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Dxcc, Banda, Modo, FechaQso, "
                                          "Indicativo, Barra, FechaReciboQsl, Provincia) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {q.n, QString::fromLatin1(q.dxcc), QString::fromLatin1(q.banda),
                            QString::fromLatin1(q.modo), QDate(2024, 3, q.dia), QString::fromLatin1(q.indicativo),
                            QString::fromLatin1(q.barra), q.confirmado ? QVariant(QDate(2024, 4, 1)) : QVariant(),
                            QStringLiteral("MADRID")});
        libro->close();
    }
    // Adds one QSO with band 14, SSB and a date taken from its number: n = 9 gives 9 March 2024,
    // so n has to lie between 1 and 31. `campos` carries the remaining columns and may name a
    // default column again, as QSO 9 does to move to band 20.
    void Qso(int n, const QMap<QString, QVariant>& campos) {
        AnadeQso(c,
                 {QStringLiteral("NumeroQso"), QStringLiteral("Banda"), QStringLiteral("Modo"),
                  QStringLiteral("FechaQso")},
                 {n, QStringLiteral("14"), QStringLiteral("SSB"), QDate(2024, 3, n)}, campos);
    }
    ~Lista() {
        // The list window ignores a plain close, so SalidaPermitida has to be set first; without
        // it the window would outlive its test and Log() in the next one could find it. The
        // statistics window is closed after it, and the posted deletions are then run by hand
        // because no event loop is running at this point.
        if (ListLog* l = Log()) {
            l->SalidaPermitida = true;
            l->close();
        }
        if (f) f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LugaresEstadist() = {};
    }
    bool Arranca() { return ArrancaConDiploma(z, f); }
    bool Estadistica() { return PulsaEstadist(*z, f); }
    // Looks the window up afresh among the top-level widgets rather than keeping a pointer, so it
    // is valid to ask after the window has been closed. Qt leaves WA_WState_Hidden set until a
    // widget is shown, so a window built but not yet shown is passed over. Gives null when none is
    // found.
    static ListLog* Log() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<ListLog*>(w); l && !l->testAttribute(Qt::WA_WState_Hidden)) return l;
        return nullptr;
    }
    // Log with its question answered; the list window once its activation ran.
    ListLog* AbreLog(Answer respuesta = Answer::No) {
        // The answer has to be scripted before the click, since Log asks its question inside
        // click() and the test gets control back only after the box is gone.
        cajas.answer(respuesta);
        f->findChild<QPushButton*>(QStringLiteral("Log"))->click();
        // Taken again on each poll, because the window may not exist yet at the first one. Being
        // found is not enough: Preparada() must hold as well, and a window still not ready after
        // 10 seconds is returned as null.
        ListLog* l = nullptr;
        (void)QTest::qWaitFor([&] { return (l = Log()) && l->Preparada(); }, 10000);
        return l && l->Preparada() ? l : nullptr;
    }
    // The main window, the statistics and Log.
    ListLog* Abre(Answer respuesta = Answer::No) {
        // The order matters: Estadistica dereferences z, which is filled by Arranca, and AbreLog
        // dereferences f. The && and the conditional stop at the first failure and give null,
        // which callers catch with ASSERT_TRUE.
        return Arranca() && Estadistica() ? AbreLog(respuesta) : nullptr;
    }
    template <typename W = QWidget>
    static W* w(ListLog* l, const char* nombre) {
        // Object names are read as UTF-8 because some hold accented letters, such as "Añadir". The
        // result is null when no child has both that name and the type W, so a wrong type shows up
        // as a crash at the call that uses it.
        return l->findChild<W*>(QString::fromUtf8(nombre));
    }
    // The QSO numbers of the list box, in its order.
    static QList<int> Numeros(ListLog* l) { return NumerosLista(*l->ListaLog()); }
    // The stored rows: "endorsement:QSO:key:name:count", in row order.
    QStringList Filas() const {
        return FilasDiplomas(c, QStringLiteral("SELECT Endoso, NumeroQso, Entidad, EntidadReal, NumEntidades "
                                               "FROM ListaLog ORDER BY rowid"));
    }
    // Chooses the entity whose line begins with `clave`, then the QSO of that number.
    static bool Elige(ListLog* l, const QString& clave, int qso = 0) {
        // Walks the entity lines and, for a given QSO, the QSO list that follows the chosen
        // entity. If a matching line lacks the QSO, the search goes on to the next match, so with
        // two bands per entity the key "281" can still reach a QSO on the second line. On failure
        // the last matching entity stays chosen.
        for (int i = 0; i < l->ListaEntidades()->Cuenta(); ++i) {
            // The added blank makes the key match a whole column: "28" does not find 281. A key
            // may run on into the band column, as "281               14" does, to tell apart the
            // lines of one entity.
            if (!l->ListaEntidades()->Texto(i).startsWith(clave + u' ')) continue;
            // Choosing the entity refills the QSO list, so this has to come before the loop over
            // ListaQsos below.
            l->VistaEntidades()->setCurrentIndex(l->ListaEntidades()->index(i));
            if (qso == 0) return true;
            diplomas::RegistroQsoLista q;
            for (int j = 0; j < l->ListaQsos()->Cuenta(); ++j) {
                // The QSO number is read through the program's own line decoder, not by column
                // here. The field comes padded, hence the trim before the conversion.
                diplomas::LeeLineaQso(q, l->ListaQsos()->Texto(j));
                if (q.NumeroQso.trimmed().toInt() == qso) {
                    l->VistaQsos()->setCurrentIndex(l->ListaQsos()->index(j));
                    return true;
                }
            }
        }
        return false;
    }
    // The entity's QSO added with Añadir.
    static bool Anade(ListLog* l, const char* clave, int qso) {
        // True means that the QSO was found and Añadir clicked, not that the QSO was taken. A
        // refusal also returns true and shows in the boxes, so the caller has to check Cajas() or
        // Numeros() as well.
        if (!Elige(l, QString::fromLatin1(clave), qso)) return false;
        w<QPushButton>(l, "Añadir")->click();
        return true;
    }
    QStringList Cajas(qsizetype desde = 0) const {
        // `desde` skips boxes already accounted for. Cajas(1) leaves out the question that Log
        // asked on the way in.
        return cajas.texts().mid(desde);
    }
};

QString Estado(const char* texto) {
    // Builds the exact text of a status box, with two line breaks before the message and one
    // after, so that tests compare whole strings.
    return QStringLiteral("\n\n") + QString::fromUtf8(texto) + u'\n';
}

TEST(ListLog, LogPreguntaAgrupaComoPidenSusReglasYAbre) {
    const struct {
        const char* otros;
        QVariantList valores;
        // A click on ConfirmadosLOTW before Log changes the view, and grouping 1 is then expected
        // even with the answer No, where the same award without the click expects none.
        bool cambiaConfirmaciones;  // TipoVista 0 before Log
        Answer respuesta;
        QList<int> agrupa;
        const char* opcion;
    } casos[] = {
        {"BandasPorPais", {0}, false, Answer::No, {}, "SSCheck1"},
        {"BandasPorPais", {0}, false, Answer::Yes, {1}, "SSCheck2"},
        {"BandasPorPais", {2}, false, Answer::No, {2}, "SSCheck1"},
        {"ModosPorPais", {1}, false, Answer::No, {3}, "SSCheck1"},
        {"BandasPorPais, ModosPorPais", {2, 1}, false, Answer::Yes, {4}, "SSCheck2"},
        {"BandasPorPais", {0}, true, Answer::No, {1}, "SSCheck1"},
        {"BandasPorPais", {0}, true, Answer::Yes, {1}, "SSCheck2"},
    };
    // The table pairs the award's rules with the answer. With BandasPorPais 0, No runs no grouping
    // and Yes runs grouping 1; BandasPorPais 2 runs 2, ModosPorPais 1 runs 3 and both together run
    // 4. The answer also decides the option left checked: SSCheck1 for No, SSCheck2 for Yes. A new
    // Lista per case keeps one case's grouping from being found by the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.otros + std::string(" ") + std::to_string(c.valores.first().toInt()));
        Lista e(QString::fromLatin1(c.otros), c.valores);
        QList<int> agrupa;
        int abre = 0;
        // Records the number of each grouping asked for, in order, so the comparison below checks
        // both which one ran and how many times.
        LugaresEstadist().Agrupa = [&](FEstadist&, int n) { agrupa << n; };
        // Counts the openings, which lets the test press Log twice on the same statistics window.
        LugaresEstadist().AbreLog = [&](FEstadist&) { ++abre; };
        ASSERT_TRUE(e.Arranca());
        ASSERT_TRUE(e.Estadistica());
        if (c.cambiaConfirmaciones) e.f->findChild<QCheckBox*>(QStringLiteral("ConfirmadosLOTW"))->click();
        e.cajas.answer(c.respuesta);
        e.f->findChild<QPushButton*>(QStringLiteral("Log"))->click();
        EXPECT_EQ(e.Cajas(), QStringList{QStringLiteral("¿ Este Diploma requiere contactos confirmados ?")});
        EXPECT_EQ(e.cajas.boxes().first().title, QStringLiteral("DIPLOMA ") + kTitulo);
        EXPECT_EQ(agrupa, c.agrupa);
        EXPECT_TRUE(e.f->findChild<QRadioButton*>(QString::fromLatin1(c.opcion))->isChecked());
        EXPECT_EQ(abre, 1);
        EXPECT_TRUE(e.f->findChild<QPushButton*>(QStringLiteral("Log"))->isEnabled());
        // A second Log finds the grouping shown and runs nothing.
        e.cajas.answer(c.respuesta);
        e.f->findChild<QPushButton*>(QStringLiteral("Log"))->click();
        // agrupa gathers over both clicks, so equality with the same expected list proves that the
        // second click added nothing, while abre has gone up to 2.
        EXPECT_EQ(agrupa, c.agrupa);
        EXPECT_EQ(abre, 2);
    }
}

TEST(ListLog, CantabriaNoPreguntaYUnaAgrupacionQueFallaNoAbreNada) {
    {
        Lista e;
        auto b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
        // No WHERE is needed because the folder holds a single award. The name is changed before
        // the main window starts, so the program meets it as if it had been stored that way.
        b->execute(QStringLiteral("UPDATE Diploma SET Diploma = 'DIPLOMA COMARCAS DE CANTABRIA'"));
        b->close();
        QList<int> agrupa;
        LugaresEstadist().Agrupa = [&](FEstadist&, int n) { agrupa << n; };
        ASSERT_TRUE(e.Arranca());
        ASSERT_TRUE(e.Estadistica());
        e.f->findChild<QRadioButton*>(QStringLiteral("SSCheck1"))->setChecked(false);
        e.f->findChild<QCheckBox*>(QStringLiteral("ConfirmadosLOTW"))->click();  // TipoVista 0
        e.f->findChild<QPushButton*>(QStringLiteral("Log"))->click();
        EXPECT_TRUE(e.Cajas().isEmpty());
        EXPECT_TRUE(e.f->findChild<QRadioButton*>(QStringLiteral("SSCheck1"))->isChecked());
        EXPECT_EQ(agrupa, QList<int>{1});
        // Its own window opens in place of the list window.
        EXPECT_FALSE(e.f->isVisible());
        EXPECT_EQ(Lista::Log(), nullptr);
        // Held in a QPointer because the test then waits for the window to be deleted, not just
        // hidden: the pointer turns null by itself, and only then is the statistics window
        // expected back.
        QPointer<QWidget> comarcas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ListCantabria") && w->isVisible()) comarcas = w;
        ASSERT_TRUE(comarcas);
        comarcas->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return comarcas.isNull(); }, 5000));
        EXPECT_TRUE(e.f->isVisible());
    }
    {
        Lista e(QStringLiteral("BandasPorPais"), {2});
        ASSERT_TRUE(e.Arranca());
        ASSERT_TRUE(e.Estadistica());
        // The hook throws in the middle of Log, after the question has been answered. The failure
        // has to end as a second box holding the error's text, with the statistics window still
        // visible and its Log button enabled again for another try.
        LugaresEstadist().Agrupa = [](FEstadist&, int) {
            throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("disco lleno"));
        };
        e.cajas.answer(Answer::No).answer(Answer::Ok);
        e.f->findChild<QPushButton*>(QStringLiteral("Log"))->click();
        ASSERT_EQ(e.Cajas().size(), 2);
        EXPECT_TRUE(e.Cajas()[1].contains(QStringLiteral("disco lleno")));
        EXPECT_EQ(Lista::Log(), nullptr);
        EXPECT_TRUE(e.f->isVisible());
        EXPECT_TRUE(e.f->findChild<QPushButton*>(QStringLiteral("Log"))->isEnabled());
    }
}

TEST(ListLog, AbreConSusEntidadesYSoloVolverLaCierra) {
    Lista e;
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    EXPECT_FALSE(e.f->isVisible());
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Crear LOG"));
    // Rebuilds an entity line: the fixed columns, the name padded to 49 characters and the closing
    // "0  0". The padding counts characters of the decoded name, so "ESPAÑA" takes 6 and gets 43
    // blanks.
    auto entidad = [](const char* principio, const char* nombre) {
        return QString::fromUtf8(principio) + QString::fromUtf8(nombre).leftJustified(49) + QStringLiteral("0  0");
    };
    // The order is that of the key, 149, 227, 281; by name ESPAÑA would come before FRANCIA. The
    // QSOS column counts confirmed contacts: 281 has three QSOs but shows 2, and 149 shows 0 yet
    // keeps its line.
    EXPECT_EQ(l->ListaEntidades()->Textos(),
              (QStringList{entidad("149               -     -     0       ", "AZORES"),
                           entidad("227               -     -     1       ", "FRANCIA"),
                           entidad("281               -     -     2       ", "ESPAÑA")}));
    EXPECT_EQ(Lista::w<QListWidget>(l, "ListaLabelEntidades")->item(0)->text().left(45),
              QStringLiteral("Paises            BANDA MODO  QSOS    ENTIDAD"));
    EXPECT_EQ(bv::test::RotulosCortados(l).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(Lista::w<QLabel>(l, "NumeroEntidades")->text(), QStringLiteral("2"));
    // Each header line shows whole over its list.
    for (const char* nombre : {"ListaLabelEntidades", "ListaLabelQsos", "ListaLabel"}) {
        auto* cabecera = Lista::w<QListWidget>(l, nombre);
        // A header without items has no item(0) to measure, so it is skipped.
        if (cabecera->count() == 0) continue;
        const QString texto = cabecera->item(0)->text().trimmed();
        // Qt's common style draws item text inside this margin plus one pixel on either side, so
        // the text has to fit in the viewport less twice that amount. The text width alone would
        // accept a header whose last letter is cut.
        const int margen = cabecera->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cabecera) + 1;
        EXPECT_LE(QFontMetrics(cabecera->font()).horizontalAdvance(texto) + 2 * margen,
                  cabecera->viewport()->width())
            << nombre;
    }
    // The first entity is chosen and its QSOs shown.
    EXPECT_EQ(l->PanelEntidades()->title(), QStringLiteral("PAÍSES confirmados"));
    EXPECT_EQ(l->PanelQsos()->title(), QStringLiteral("QSO's con AZORES"));
    // The portable part "CU8/" goes before the call, giving CU8/CU2ABC. The six letters of AZORES
    // and 43 blanks make up the 49-character name column ahead of the key.
    EXPECT_EQ(l->ListaQsos()->Textos(),
              QStringList{QStringLiteral("CU8/CU2ABC 7     SSB   05-03-24 5      AZORES") + QString(43, u' ') +
                          QStringLiteral("149")});
    EXPECT_EQ(l->PanelLog()->title(), QStringLiteral("Lista Diploma"));
    EXPECT_EQ(l->NumEntidadesEndoso()->text(), QStringLiteral("2"));
    EXPECT_FALSE(l->NumeroDeEndoso()->isVisible());
    EXPECT_TRUE(Lista::w<QPushButton>(l, "Endosos")->isVisible());
    EXPECT_TRUE(e.Cajas(1).isEmpty());  // nothing stored: no status
    EXPECT_EQ(QApplication::focusWidget(), l->VistaEntidades());

    // The close box does nothing; a box, the window hidden and shown again
    // reload nothing.
    ASSERT_TRUE(Lista::Anade(l, "281", 3));
    // SalidaPermitida has not been set here, so the close is refused and the window stays visible.
    l->close();
    EXPECT_TRUE(l->isVisible());
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Estado")->click();
    l->hide();
    l->show();
    // A reload would be queued by the show, so it would run before this.
    bool despues = false;
    QTimer::singleShot(0, l, [&] { despues = true; });
    ASSERT_TRUE(bv::test::EsperaCondicion([&] { return despues; }));
    EXPECT_EQ(Lista::Numeros(l), QList<int>{3});

    // The help line follows the pointer.
    auto mueve = [&](const char* control) {
        QWidget* c = Lista::w(l, control);
        // The event is sent straight to the control, so the check does not depend on where the
        // real pointer is. Both the local and the global position are given, the second worked out
        // from the first.
        QMouseEvent m(QEvent::MouseMove, QPointF(5, 5), QPointF(c->mapToGlobal(QPoint(5, 5))), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c, &m);
        return Lista::w<QLineEdit>(l, "Mensaje")->text();
    };
    EXPECT_EQ(mueve("Estado"), QStringLiteral("Se obtiene un resumen del estado actual del Diploma"));
    EXPECT_EQ(mueve("Volver"), QString());
    // A header line never stays selected.
    auto* cabecera = Lista::w<QListWidget>(l, "ListaLabel");
    cabecera->setCurrentRow(0);
    EXPECT_TRUE(cabecera->selectedItems().isEmpty());
}

TEST(ListLog, TransicionesYFilasGuardadasTrasCadaPaso) {
    Lista e;
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    // Returns an action to be run later. The inner lambda copies the window pointer and the
    // button's name, since the name parameter is gone by the time the step runs.
    auto boton = [&](const char* b) { return [=] { Lista::w<QAbstractButton>(l, b)->click(); }; };
    const QString sinCajas;
    // The steps run in order on one window, and each starts from the box and the rows left by the
    // one before; a step moved or inserted changes the expectations after it. `filas` is the whole
    // table at that point and `cajas` just the boxes of that step.
    const struct {
        const char* paso;
        std::function<void()> accion;
        std::vector<Answer> respuestas;
        const char* panel;
        const char* endoso;  // "" while hidden
        QList<int> lineas;
        QStringList filas;
        QStringList cajas;
    } pasos[] = {
        {"añade 1", [&] { Lista::Anade(l, "281", 1); }, {}, "Lista Diploma", "", {1}, {}, {}},
        {"añade 4", [&] { Lista::Anade(l, "227", 4); }, {}, "Lista Diploma", "", {4, 1}, {}, {}},
        {"endosos", boton("Endosos"), {}, "Lista Endosos", "1", {},
         {"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2"}, {}},
        {"arriba vacío", boton("SpinArriba"), {}, "Lista Endosos", "1", {},
         {"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2"}, {}},
        {"añade 5", [&] { Lista::Anade(l, "149", 5); }, {}, "Lista Endosos", "1", {5},
         {"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2"}, {}},
        {"arriba", boton("SpinArriba"), {}, "Lista Endosos", "2", {},
         {"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2", "1:5:149:AZORES:0"}, {}},
        {"abajo", boton("SpinAbajo"), {Answer::Ok}, "Lista Endosos", "1", {5},
         {"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2", "1:5:149:AZORES:0"},
         {Estado(".- Verificados 1 Paises de 0 necesarios :Conforme")}},
        {"abajo en 1", boton("SpinAbajo"), {}, "Lista Endosos", "1", {5},
         {"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2", "1:5:149:AZORES:0"}, {}},
        {"volver", boton("Volver"), {Answer::Ok}, "Lista Diploma", "", {4, 1},
         {"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2", "1:5:149:AZORES:0"},
         {Estado(".- Verificados 2 Paises de 2 necesarios :Conforme")}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        // Noted before the action so that Cajas(antes) gives this step's boxes alone. A step with
        // no expected box thus fails if one appears.
        const qsizetype antes = e.cajas.boxes().size();
        for (Answer a : p.respuestas) e.cajas.answer(a);
        p.accion();
        EXPECT_EQ(l->PanelLog()->title(), QString::fromLatin1(p.panel));
        EXPECT_EQ(l->NumeroDeEndoso()->isVisible() ? l->NumeroDeEndoso()->text() : QString(),
                  QString::fromLatin1(p.endoso));
        EXPECT_EQ(Lista::w<QPushButton>(l, "Endosos")->isVisible(), QString::fromLatin1(p.endoso).isEmpty());
        EXPECT_EQ(Lista::Numeros(l), p.lineas);
        EXPECT_EQ(l->NumeroQsos()->text(), QString::number(p.lineas.size()));
        EXPECT_EQ(e.Filas(), p.filas);
        EXPECT_EQ(e.Cajas(antes), p.cajas);
        EXPECT_TRUE(Lista::w<QPushButton>(l, "Volver")->isEnabled());
        // Every caption shows whole, the endorsement number's (on two lines) among them.
        EXPECT_EQ(bv::test::RotulosCortados(l).join(QLatin1Char('\n')).toStdString(), "");
        // The number label is hidden while the award list is shown, so its measurements count just
        // for the endorsement steps. Its text wraps between words: no single word may be wider
        // than the label, and the wrapped height has to fit as well.
        if (auto* n = Lista::w<QLabel>(l, "LabelNumeroEndoso"); n->isVisible()) {
            const QFontMetrics m(n->font());
            for (const QString& palabra : n->text().split(u' '))
                EXPECT_LE(m.horizontalAdvance(palabra), n->contentsRect().width()) << palabra.toStdString();
            EXPECT_LE(n->heightForWidth(n->width()), n->height());
            EXPECT_LE(n->geometry().right(), Lista::w(l, "SpinEndoso")->geometry().left());
            EXPECT_LE(Lista::w(l, "SpinEndoso")->geometry().right(), Lista::w(l, "Volver")->geometry().left());
        }
    }
    // Green goes with a met requirement: the list holds 2 countries of the 2 needed. An emptied
    // list turns the same field red in a later test.
    EXPECT_EQ(l->NumeroQsos()->palette().color(QPalette::Window), QColor(0, 255, 0));

    // The last Volver stores the award list and the statistics come back.
    Lista::w<QPushButton>(l, "Volver")->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return Lista::Log() == nullptr; }, 5000));
    EXPECT_TRUE(e.f->isVisible());
    // The award list is deleted and written again, so its rows get new, higher rowids and now
    // follow the endorsement's row, which was not touched. The order here is that of rowid, not of
    // the endorsement number.
    EXPECT_EQ(e.Filas(), (QStringList{"1:5:149:AZORES:0", "0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2"}));

    // Opened again: the stored list and its status.
    const qsizetype antes = e.cajas.boxes().size();
    e.cajas.answer(Answer::Ok);
    l = e.AbreLog(Answer::No);
    ASSERT_TRUE(l);
    EXPECT_EQ(Lista::Numeros(l), (QList<int>{4, 1}));
    EXPECT_EQ(e.Cajas(antes + 1), QStringList{Estado(".- Verificados 2 Paises de 2 necesarios :Conforme")});
    EXPECT_EQ(e.cajas.boxes().last().title, QStringLiteral("DIPLOMA ") + kTitulo);
    EXPECT_EQ(e.cajas.boxes().last().icon, ui::Icon::Information);
    // The line as the QSO gives it.
    EXPECT_EQ(l->ListaLog()->Texto(1).left(105),
              QStringLiteral("281               14    SSB   1      EA1AAA     01-03-24 ESPAÑA") + QString(42, u' '));
    // simplified() folds the runs of blanks, so this checks the order and the values of the last
    // columns but not their widths.
    EXPECT_EQ(l->ListaLog()->Texto(1).mid(136).simplified(), QStringLiteral("281 281 MADRID EA1AAA"));
    // What the list builders ask of the stored rows and the box.
    EXPECT_TRUE(l->ExisteEntidadEnOtroEndoso(QStringLiteral("149")));
    EXPECT_FALSE(l->ExisteEntidadEnOtroEndoso(QStringLiteral("281")));  // the list shown's own
    // The quote inside the key must reach the database as plain data; a statement broken by it
    // would end in an error instead of false.
    EXPECT_FALSE(l->ExisteEntidadEnOtroEndoso(QStringLiteral("28'1")));
    EXPECT_TRUE(l->ExisteIndicativoEnLista(QStringLiteral("F5XYZ")));
    // The callsign has to match whole: F5XY is the beginning of the F5XYZ in the list and still
    // does not count.
    EXPECT_FALSE(l->ExisteIndicativoEnLista(QStringLiteral("F5XY")));
    // Both listed QSOs carry MADRID because the fixture writes that province for each of its QSOs.
    EXPECT_EQ(ListLog::CuentaQsosProvincia(*l->ListaLog(), QStringLiteral("MADRID")), 2);
}

TEST(ListLog, VistasDeDistritosCuadriculasYBandas) {
    const QString i = QStringLiteral("Indicativo"), b = QStringLiteral("Barra"), p = QStringLiteral("Provincia"),
                  loc = QStringLiteral("QraLocatorRecibido");
    {
        // No required numbers are given and the logbook starts empty, so the four QSOs below are
        // the whole input. QSO 3 belongs to EA1 through its portable prefix, though its own call
        // is EA4.
        Lista e({}, {}, QStringLiteral("Distritos"));
        e.c.Filas("DistValidos", 1, {{QStringLiteral("EA1")}});
        e.Qso(1, {{i, QStringLiteral("EA1BBB")}, {p, QStringLiteral("LUGO")}});
        e.Qso(2, {{i, QStringLiteral("EA1AAA")}, {b, QStringLiteral("/P")}});  // portable elsewhere: not shown
        e.Qso(3, {{i, QStringLiteral("EA4CCC")}, {b, QStringLiteral("EA1/")}});  // the second pass
        e.Qso(4, {{i, QStringLiteral("EA1ABC")}});
        ListLog* l = e.Abre(Answer::No);
        ASSERT_TRUE(l);
        ASSERT_TRUE(Lista::Elige(l, QStringLiteral("EA1")));
        EXPECT_EQ(l->PanelEntidades()->title(), QStringLiteral("DISTRITOS confirmados"));
        EXPECT_EQ(l->PanelQsos()->title(), QStringLiteral("QSO's con EA1"));
        QStringList vistas;
        // Cuts two columns from each line: the call in the first 10 characters and the name from
        // column 39. A call such as EA1/EA4CCC fills its column exactly, so the trim leaves it
        // whole.
        for (const QString& t : l->ListaQsos()->Textos()) vistas << t.left(10).trimmed() + u'|' + t.mid(39, 48).trimmed();
        // In the list's own order, callsign first; the province where the QSO has one.
        const QString nombre = l->ListaEntidades()->Texto(0).mid(38, 48).trimmed();
        // The slash sorts before the letters, which puts EA1/EA4CCC ahead of EA1ABC. Of these
        // three just QSO 1 has a province, so the other two fall back on the district's own name,
        // taken from the entity line.
        EXPECT_EQ(vistas, (QStringList{QStringLiteral("EA1/EA4CCC|") + nombre, QStringLiteral("EA1ABC|") + nombre,
                                       QStringLiteral("EA1BBB|LUGO")}));
        // Added from the QSO: the province as the entity name.
        ASSERT_TRUE(Lista::Anade(l, "EA1", 1));
        EXPECT_EQ(l->ListaLog()->Texto(0).mid(57, 4), QStringLiteral("LUGO"));
    }
    {
        Lista e({}, {}, QStringLiteral("Cuadrículas"));
        e.c.Filas("CuaValidas", 1, {{QStringLiteral("IN80")}});
        e.Qso(1, {{i, QStringLiteral("EA4A")}, {loc, QStringLiteral("IN80DK")}});
        e.Qso(2, {{i, QStringLiteral("EA4B")}, {loc, QStringLiteral("IN80AA")}});
        ListLog* l = e.Abre(Answer::No);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->PanelEntidades()->title(), QStringLiteral("CUADRÍCULAS confirmadas"));
        QStringList nombres;
        for (const QString& t : l->ListaQsos()->Textos()) nombres << t.mid(39, 48).trimmed();
        // The valid square has four characters, but the QSO list names the full six-character
        // locator of the contact. The order follows the call, EA4A then EA4B; by locator IN80AA
        // would come first.
        EXPECT_EQ(nombres, (QStringList{QStringLiteral("IN80DK"), QStringLiteral("IN80AA")}));
    }
    {
        Lista e(QStringLiteral("BandasPorPais"), {2});
        ListLog* l = e.Abre(Answer::Yes);
        ASSERT_TRUE(l);
        // With two bands per country the key has to include the band. QSOs 1 and 3 are both 281 on
        // band 14, and the answer Yes restricts the view to confirmed ones, which leaves one line.
        ASSERT_TRUE(Lista::Elige(l, QStringLiteral("281               14")));
        EXPECT_EQ(l->ListaQsos()->Cuenta(), 1);  // QSO 3 of 14 unconfirmed
        e.cajas.answer(Answer::Ok);
        ASSERT_TRUE(Lista::Elige(l, QStringLiteral("281               7 ")));
        QList<int> n;
        diplomas::RegistroQsoLista q;
        for (const QString& t : l->ListaQsos()->Textos()) {
            diplomas::LeeLineaQso(q, t);
            n << q.NumeroQso.trimmed().toInt();
        }
        EXPECT_EQ(n, QList<int>{2});
    }
}

TEST(ListLog, AnadirSusComprobaciones) {
    Lista e;
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    auto* anadir = Lista::w<QPushButton>(l, "Añadir");
    // Nothing chosen in the QSO panel: said, buttons untouched.
    l->VistaQsos()->clearSelection();
    // The callback runs while the box is up, the one moment when the button's state during the
    // message can be seen. It is taken off after the click so that it does not also check the
    // boxes that follow.
    e.cajas.onBox([&](const ui::RecordedBox&) { EXPECT_TRUE(anadir->isEnabled()); });
    anadir->click();
    e.cajas.onBox({});
    ASSERT_EQ(e.Cajas(1), QStringList{QStringLiteral("No hay ningún QSO seleccionado")});
    EXPECT_EQ(e.cajas.boxes().last().title, QStringLiteral("Seleccionar QSO"));

    // A portable part "P/" goes behind the call.
    ASSERT_TRUE(Lista::Anade(l, "281", 2));
    // Here the portable part ends in a slash like "CU8/" but is moved behind the call: "P/" with
    // EA2BBB gives EA2BBB/P. The search by call in the next check still finds the bare EA2BBB.
    EXPECT_EQ(l->ListaLog()->Texto(0).mid(37, 10), QStringLiteral("EA2BBB/P  "));
    EXPECT_TRUE(l->ExisteIndicativoEnLista(QStringLiteral("EA2BBB")));
    // Another QSO of an entity only in the unsaved list is taken.
    ASSERT_TRUE(Lista::Anade(l, "281", 1));
    EXPECT_EQ(Lista::Numeros(l), (QList<int>{1, 2}));
    // The same QSO again: said, and its line chosen.
    l->VistaLog()->clearSelection();
    ASSERT_TRUE(Lista::Anade(l, "281", 2));
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("QSO ya está seleccionado"));
    EXPECT_EQ(e.cajas.boxes().last().title, QStringLiteral("Seleccionar otro QSO"));
    // The box holds QSOs 1 and 2 in that order, so the line of QSO 2 is row 1.
    EXPECT_EQ(l->VistaLog()->currentIndex().row(), 1);
    EXPECT_TRUE(anadir->isEnabled());

    // Stored in endorsement 2, then taken out of its box unsaved: still refused.
    auto b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
    // The row is written behind the open window's back. The refusal that follows shows that Añadir
    // reads the stored rows at the time of the click instead of relying on its own box.
    b->execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso, Entidad, EntidadReal, Endoso, "
                              "NumEntidades) VALUES (1, 4, '227', 'FRANCIA', 2, 0)"));
    b->close();
    ASSERT_TRUE(Lista::Anade(l, "227", 4));
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("Este QSO ya está seleccionado en el Endoso 2"));
    // One band per entity: an entity stored in any list is refused.
    b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
    // With the row's QSO number changed to 99, QSO 4 itself is no longer stored anywhere, so the
    // check on the QSO passes and the one on the entity, still 227, is the one that refuses.
    b->execute(QStringLiteral("UPDATE ListaLog SET NumeroQso = 99"));
    b->close();
    ASSERT_TRUE(Lista::Anade(l, "227", 4));
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("Esta ENTIDAD ya está seleccionada en la Lista del Diploma o en un Endoso"));
    b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
    // Endorsement 0 is the award list, so the message has to name the list and not an endorsement
    // number. Both the QSO and its entity match here, and the message about the QSO is the one
    // shown.
    b->execute(QStringLiteral("UPDATE ListaLog SET NumeroQso = 3, Endoso = 0, Entidad = '281'"));
    b->close();
    ASSERT_TRUE(Lista::Anade(l, "281", 3));
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("Este QSO ya está seleccionado en la Lista del Diploma"));
    // None of the three refusals above left a line behind.
    EXPECT_EQ(Lista::Numeros(l), (QList<int>{1, 2}));
}

TEST(ListLog, DosBandasPorEntidad) {
    Lista e(QStringLiteral("BandasPorPais"), {2});
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    // One line for each pair of country and band: 281 on 14, 281 on 7, 227 on 14 and 149 on 7.
    // QSOs 1 and 3 share a line.
    EXPECT_EQ(l->ListaEntidades()->Cuenta(), 4);
    ASSERT_TRUE(Lista::Anade(l, "281               14", 1));
    ASSERT_TRUE(Lista::Anade(l, "281               7 ", 2));  // another band: taken
    ASSERT_TRUE(Lista::Anade(l, "281               14", 3));
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("Esta ENTIDAD y BANDA ya está seleccionada en la Lista del Diploma"));
    // Two bands of the entity in the box: a third refused by the count.
    l->ListaLog()->Quita(1);
    diplomas::RegistroLista r = diplomas::RegistroListaVacio();
    r.Entidad = QStringLiteral("281");
    r.Banda = QStringLiteral("21");
    // QSO 77 is not in the logbook. The limit is worked out from the lines in the box, so a line
    // built by hand is enough for it.
    r.NumeroQso = QStringLiteral("77");
    l->ListaLog()->Anade(diplomas::LineaLista(r));
    ASSERT_TRUE(Lista::Anade(l, "281               7 ", 2));
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("Ya hay seleccionadas 2 BANDAS para esta ENTIDAD"));
    EXPECT_EQ(Lista::Numeros(l), (QList<int>{1, 77}));
}

TEST(ListLog, EliminarEstadoYEndososVacio) {
    Lista e;
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Endosos")->click();
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("No hay ninguna Lista confeccionada por lo que es improcedente un endoso"));
    EXPECT_EQ(e.cajas.boxes().last().title, QStringLiteral("Confeccionar Lista"));
    EXPECT_EQ(l->PanelLog()->title(), QStringLiteral("Lista Diploma"));
    l->VistaLog()->clearSelection();
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Eliminar")->click();
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("No hay ningún QSO seleccionado"));

    ASSERT_TRUE(Lista::Anade(l, "281", 1));
    ASSERT_TRUE(Lista::Anade(l, "227", 4));
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Estado")->click();
    EXPECT_EQ(e.Cajas().last(), Estado(".- Verificados 2 Paises de 2 necesarios :Conforme"));
    EXPECT_EQ(l->NumeroQsos()->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_TRUE(e.Filas().isEmpty());  // Estado stores nothing

    // Pressing Endosos stores the award list with its two QSOs, the first write of this test, and
    // leaves an empty box for endorsement 1.
    Lista::w<QPushButton>(l, "Endosos")->click();
    ASSERT_TRUE(Lista::Anade(l, "149", 5));
    // Stepping up stores endorsement 1 before showing 2, and stepping down reads 1 back from the
    // table, so the line removed below is one that really is stored.
    Lista::w<QToolButton>(l, "SpinArriba")->click();
    e.cajas.answer(Answer::Ok);  // endorsement 1 again, and its status
    Lista::w<QToolButton>(l, "SpinAbajo")->click();
    EXPECT_EQ(e.Filas(), (QStringList{"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2", "1:5:149:AZORES:0"}));
    // No keeps the line; Yes takes it out of the box only.
    l->VistaLog()->setCurrentIndex(l->ListaLog()->index(0));
    e.cajas.answer(Answer::No);
    Lista::w<QPushButton>(l, "Eliminar")->click();
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("¿ De verdad quiere eliminar este QSO ?"));
    EXPECT_EQ(e.cajas.boxes().last().icon, ui::Icon::Critical);
    EXPECT_EQ(Lista::Numeros(l), QList<int>{5});
    e.cajas.answer(Answer::Yes);
    Lista::w<QPushButton>(l, "Eliminar")->click();
    EXPECT_TRUE(Lista::Numeros(l).isEmpty());
    EXPECT_EQ(l->NumeroQsos()->text(), QStringLiteral("0"));
    EXPECT_EQ(l->NumeroQsos()->palette().color(QPalette::Window), QColor(255, 0, 0));
    // QSO 5 is gone from the box but its row is still there. Removal reaches the table with the
    // next action that stores the list shown.
    EXPECT_EQ(e.Filas(), (QStringList{"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2", "1:5:149:AZORES:0"}));
    // Volver stores the endorsement without it.
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Volver")->click();
    // Storing the emptied endorsement leaves it with no rows at all, while the award list's rows
    // stay as they were.
    EXPECT_EQ(e.Filas(), (QStringList{"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2"}));
    EXPECT_EQ(l->PanelLog()->title(), QStringLiteral("Lista Diploma"));
    EXPECT_EQ(e.cajas.unexpected(), 0);
}

TEST(ListLog, NumerosQueNoSonNumeros) {
    Lista e;
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    ASSERT_TRUE(Lista::Anade(l, "281", 1));
    // Both kinds of refusal: text that is not a number and a negative number. One is tried through
    // Endosos and the other through Volver, as both store the list and so both have to check the
    // box first.
    const struct {
        const char* caja;
        const char* texto;
        const char* boton;
    } casos[] = {{"NumEntidadesEndoso", "12a", "Endosos"}, {"NumEntidadesEndoso", "-3", "Volver"}};
    for (const auto& c : casos) {
        Lista::w<QLineEdit>(l, c.caja)->setText(QString::fromLatin1(c.texto));
        e.cajas.answer(Answer::Ok);
        Lista::w<QPushButton>(l, c.boton)->click();
        EXPECT_EQ(e.Cajas().last(), QStringLiteral("Solo se admiten datos númericos"));
        // The focus goes to the field at fault. Nothing has been stored and the same window is
        // still open, so the user can correct the number and press again.
        EXPECT_EQ(QApplication::focusWidget(), Lista::w(l, c.caja));
        EXPECT_TRUE(Lista::w<QPushButton>(l, "Volver")->isEnabled());
        EXPECT_TRUE(e.Filas().isEmpty());
        EXPECT_EQ(Lista::Log(), l);
    }
    // In an endorsement, its number too.
    l->NumEntidadesEndoso()->clear();  // empty counts as 0
    Lista::w<QPushButton>(l, "Endosos")->click();
    // The last field of the row is the stored count: the cleared box was written as 0, not refused
    // and not left null.
    EXPECT_EQ(e.Filas(), QStringList{"0:1:281:ESPAÑA:0"});
    l->NumeroDeEndoso()->setText(QStringLiteral("uno"));
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Volver")->click();
    EXPECT_EQ(e.Cajas().last(), QStringLiteral("Solo se admiten datos númericos"));
    EXPECT_EQ(QApplication::focusWidget(), l->NumeroDeEndoso());
    EXPECT_EQ(l->PanelLog()->title(), QStringLiteral("Lista Endosos"));
}

TEST(ListLog, EndososGuardadosUnoAUno) {
    Lista e;
    // Endorsements 1 to 4 stored: 1 with a count on its first row only.
    auto b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
    // Endorsement 1 has its count, 7, on one row and null on the other; 2 has 0. The keys 999 and
    // 888 of 3 and 4 are not countries of the fixture, which makes any handling of endorsements
    // that were not visited visible in the final rows.
    const struct {
        int endoso, qso;
        const char* clave;
        QVariant cuenta;
    } filas[] = {{1, 5, "149", 7}, {1, 2, "281", QVariant()}, {2, 3, "281", 0}, {3, 1, "999", 3}, {4, 2, "888", 4}};
    for (const auto& f : filas)
        b->execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso, Entidad, EntidadReal, Endoso, "
                                  "NumEntidades) VALUES (1, ?, ?, 'X', ?, ?)"),
                   {f.qso, QString::fromLatin1(f.clave), f.endoso, f.cuenta});
    b->close();
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    ASSERT_TRUE(Lista::Anade(l, "227", 4));
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Endosos")->click();
    EXPECT_EQ(Lista::Numeros(l), (QList<int>{5, 2}));
    // The 7 comes from the row of QSO 5; the null on QSO 2's row does not wipe it. With 2
    // countries of 7 the status is then "NO Conforme".
    EXPECT_EQ(l->NumEntidadesEndoso()->text(), QStringLiteral("7"));
    EXPECT_EQ(e.Cajas().last(), Estado(".- Verificados 2 Paises de 7 necesarios :NO Conforme"));
    e.cajas.answer(Answer::Ok);
    Lista::w<QToolButton>(l, "SpinArriba")->click();  // 1 stored again, 2 shown
    ASSERT_EQ(Lista::Numeros(l), QList<int>{3});
    l->VistaLog()->setCurrentIndex(l->ListaLog()->index(0));
    e.cajas.answer(Answer::Yes);
    Lista::w<QPushButton>(l, "Eliminar")->click();
    // Past an empty endorsement there is no step; Volver stores it empty.
    Lista::w<QToolButton>(l, "SpinArriba")->click();
    EXPECT_EQ(l->NumeroDeEndoso()->text(), QStringLiteral("2"));
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Volver")->click();
    QStringList guardadas = e.Filas();
    guardadas.sort();
    // Endorsement 1 was stored again with 7 on both rows, and 2 has vanished because it was left
    // empty. 3 and 4 keep their numbers and data: the gap is not closed. The rows are sorted first
    // because rewriting changes their rowid order.
    EXPECT_EQ(guardadas, (QStringList{"0:4:227:FRANCIA:2", "1:2:281:X:7", "1:5:149:X:7", "3:1:999:X:3",
                                      "4:2:888:X:4"}));
}

TEST(ListLog, UnQsoBorradoEnElLibroNoDejaLinea) {
    Lista e;
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    Lista::Anade(l, "281", 1);
    Lista::Anade(l, "227", 4);
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Volver")->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return Lista::Log() == nullptr; }, 5000));
    ASSERT_EQ(e.Filas(), (QStringList{"0:4:227:FRANCIA:2", "0:1:281:ESPAÑA:2"}));

    // The logbook's delete command, its award-list warning answered yes.
    {
        // The context keeps a plain pointer to this object, so it is declared first and outlives
        // every use of the context.
        paises::EstadoPaises paises;
        qso::ContextoQso contexto;
        contexto.Libro = e.c.Abre(QStringLiteral("Vortana.Mdb"));
        contexto.Entorno.BaseDiplomas = e.c.file(QStringLiteral("Zudevivo.Mdb"));
        contexto.Paises = &paises;
        auto fila = contexto.Libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir WHERE NumeroQso = 4"),
                                                  db::RecordsetType::Dynaset);
        e.cajas.answer(Answer::Yes);
        ASSERT_TRUE(qso::BorraQsoLibro(*fila, contexto));
        // The recordset is released before its database is closed.
        fila.reset();
        contexto.Libro->close();
    }
    EXPECT_EQ(e.Filas(), QStringList{"0:1:281:ESPAÑA:2"});

    // Opened again: the list without its line and no mismatch message.
    const qsizetype antes = e.cajas.boxes().size();
    e.cajas.answer(Answer::Ok);
    l = e.AbreLog(Answer::No);
    ASSERT_TRUE(l);
    EXPECT_EQ(Lista::Numeros(l), QList<int>{1});
    // The status is worked out from the remaining line, 1 country of 2. Deleting the QSO also
    // removed its stored row, so the list and the logbook agree and no database error box comes
    // up.
    EXPECT_EQ(e.Cajas(antes + 1), QStringList{Estado(".- Verificados 1 Paises de 2 necesarios :NO Conforme")});
    EXPECT_EQ(e.Filas(), QStringList{"0:1:281:ESPAÑA:2"});
}

TEST(ListLog, UnaListaQueElLibroYaNoTieneCierraSinGuardar) {
    Lista e;
    ASSERT_TRUE(e.Arranca());
    // Another logbook file in use: the message names it.
    ASSERT_TRUE(QFile::copy(e.c.file(QStringLiteral("Vortana.Mdb")), e.c.file(QStringLiteral("Libro EA4.Mdb"))));
    // Set after the main window has started and before the statistics are opened, so the
    // statistics and the list work on the copy. The error message further on has to show this
    // name.
    Diplomas().BaseLibro = QStringLiteral("Libro EA4.Mdb");
    auto b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
    for (const auto& [n, clave] : {std::pair{4, "227"}, {3, "281"}, {2, "281"}})
        b->execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso, Entidad, EntidadReal, Endoso, "
                                  "NumEntidades) VALUES (1, ?, ?, 'X', 0, 2)"),
                   {n, QString::fromLatin1(clave)});
    b->close();
    // QSO 3 gone without its list rows; renumbering leaves them at 0.
    auto libro = e.c.Abre(QStringLiteral("Libro EA4.Mdb"));
    libro->execute(QStringLiteral("DELETE FROM LibroRidedir WHERE NumeroQso = 3"));
    {
        auto d = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
        // Renumbering changes the logbook and the list rows together. The empty callback takes the
        // progress reports, which this test has no use for.
        qso::RenumeraLibro(*libro, *d, 1, [](int) {});
        d->close();
    }
    libro->close();
    const QStringList guardadas = e.Filas();
    // Makes sure the setup worked: exactly one row has lost its QSO and stands at number 0. The
    // list is opened only after that.
    ASSERT_EQ(guardadas.filter(QStringLiteral("0:0:281:X:2")).size(), 1);
    ASSERT_TRUE(e.Estadistica());
    e.cajas.answer(Answer::No).answer(Answer::Ok);
    e.f->findChild<QPushButton*>(QStringLiteral("Log"))->click();
    // Waits for both signs, the second box and the statistics window back on screen, since the
    // error arises while the list window is loading, after click() has returned or during it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.cajas.boxes().size() >= 2 && e.f->isVisible(); }, 10000));
    ASSERT_EQ(e.cajas.boxes().size(), 2);
    const ui::RecordedBox caja = e.cajas.boxes()[1];
    EXPECT_EQ(caja.title, QStringLiteral("ERROR EN BASE DE DATOS"));
    EXPECT_EQ(caja.icon, ui::Icon::Critical);
    EXPECT_EQ(caja.text,
              QStringLiteral("Se ha detectado que la Base de Datos del Libro de Ridedir (Libro EA4.Mdb) no se "
                             "corresponde con los QSO de la lista del Diploma o Endoso anteriormente confeccionadas."
                             "\n\nPara solucionar esta situación puede actuar de dos formas:\n\n1 - Restaure, en el "
                             "directorio de Brivante, el fichero Libro EA4.Mdb anterior\n2 - Si esto no fuera "
                             "posible, vuelva a la pantalla inicial de Zudevivo, pulse 'MODIFICAR' y seguidamente "
                             "'ACEPTAR'. La Lista del Diploma y Endosos serán eliminadas y deberá generar otras "
                             "nuevas. Esto hay que hacerlo con cada Diploma que tenga este problema."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Lista::Log(), nullptr);
    // A list that cannot be matched closes without storing, so even the row at 0 is still there,
    // and the user can restore the older logbook and get the list back.
    EXPECT_EQ(e.Filas(), guardadas);
}

TEST(ListLog, UnQsoFueraDeLaSeleccionDelDiplomaFalta) {
    Lista e;
    // The QSO is in the logbook and its country is valid, but band 20 is not among the award's
    // bands. For the stored list that counts the same as a QSO that is gone, and the same error
    // box is expected.
    e.Qso(9, {{QStringLiteral("Dxcc"), QStringLiteral("281")}, {QStringLiteral("Banda"), QStringLiteral("20")}});
    auto b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
    b->execute(QStringLiteral("INSERT INTO ListaLog (NumeroDiploma, NumeroQso, Entidad, EntidadReal, Endoso, "
                              "NumEntidades) VALUES (1, 9, '281', 'X', 0, 2)"));
    b->close();
    ASSERT_TRUE(e.Arranca());
    ASSERT_TRUE(e.Estadistica());
    e.cajas.answer(Answer::No).answer(Answer::Ok);
    e.f->findChild<QPushButton*>(QStringLiteral("Log"))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.cajas.boxes().size() >= 2 && e.f->isVisible(); }, 10000));
    ASSERT_EQ(e.cajas.boxes().size(), 2);
    EXPECT_EQ(e.cajas.boxes()[1].title, QStringLiteral("ERROR EN BASE DE DATOS"));
    EXPECT_EQ(e.Filas(), QStringList{"0:9:281:X:2"});
}

TEST(ListLog, UnGuardadoQueFallaAMitadDejaLasFilasDeAntes) {
    Lista e;
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    ASSERT_TRUE(Lista::Anade(l, "281", 1));
    // Going to the endorsements and back stores the list with QSO 1, which gives the table a known
    // content before the failing store.
    Lista::w<QPushButton>(l, "Endosos")->click();
    Lista::w<QPushButton>(l, "Volver")->click();  // endorsement 1 empty, the list again
    const QStringList antes = e.Filas();
    ASSERT_EQ(antes, QStringList{"0:1:281:ESPAÑA:2"});
    ASSERT_TRUE(Lista::Anade(l, "149", 5));
    ASSERT_TRUE(Lista::Anade(l, "227", 4));
    auto b = e.c.Abre(QStringLiteral("Zudevivo.Mdb"));
    // The trigger rejects QSO 4 alone. The box is in key order, 5, 4, 1, so the row of QSO 5 goes
    // in before the failure, and the old rows have to come back with it undone. A trigger failing
    // on the first row would not test that.
    b->execute(QStringLiteral("CREATE TRIGGER Falla BEFORE INSERT ON ListaLog WHEN NEW.NumeroQso = 4 "
                              "BEGIN SELECT RAISE(ABORT, 'sin sitio'); END"));
    b->close();
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Volver")->click();
    EXPECT_TRUE(e.Cajas().last().contains(QStringLiteral("sin sitio")));
    EXPECT_EQ(e.Filas(), antes);
    EXPECT_EQ(Lista::Log(), l);
    // The box keeps the three lines after the failure, so the user loses no work and can press
    // Volver again.
    EXPECT_EQ(Lista::Numeros(l), (QList<int>{5, 4, 1}));
    EXPECT_TRUE(Lista::w<QPushButton>(l, "Volver")->isEnabled());
}

// The print panel: where each report goes, with its title and size.
struct Impresos {
    struct Impreso {
        QString titulo, plantilla;
        QSize tamano;
    };
    QList<Impreso> hechos;
    // Runs while a report is being delivered, when set; it lets a test act in the middle of a
    // print.
    std::function<void()> durante;
    Impresos() {
        diplomas::DestinoListadosLista() = [this](report::Report& r, const QString& titulo, const QRect& g) {
            hechos.append({titulo, r.layout().title, g.size()});
            if (durante) durante();
        };
    }
    ~Impresos() { diplomas::DestinoListadosLista() = report::showPreview; }
};

// "Pagina:Linea:Titulo1:Entidad1:Indicativo" of the report table's rows.
QStringList FilasGenerico(const Lista& e) {
    // Rows come in the order written. An unused line of the page gives empty fields, as in
    // "1:3:::", so padding can be told from data.
    return FilasDiplomas(
        e.c, QStringLiteral("SELECT Pagina, Linea, Titulo1, Entidad1, Indicativo FROM ListaGenerico ORDER BY rowid"));
}

TEST(ListLog, PanelDeImpresionListaGenericaYHoja) {
    Lista e;
    {
        // The countries database the ADIF file reads, with the fixture's countries.
        QFile::remove(e.c.file(QStringLiteral("Terbalo.Mdb")));
        // Created anew after the old file is removed, and closed before the window opens, so the
        // ADIF export finds just these three countries.
        auto paises = CreaBasePaisesVacia(e.c.file(QStringLiteral("Terbalo.Mdb")));
        for (const auto& [clave, nombre, numero] :
             {std::tuple{"281", "ESPAÑA", 281}, {"227", "FRANCIA", 227}, {"149", "AZORES", 149}})
            AnadePais(*paises, QString::fromLatin1(clave), QString::fromUtf8(nombre), {}, QStringLiteral("EU"), numero);
        paises->close();
    }
    Impresos impresos;
    ListLog* l = e.Abre(Answer::No);
    ASSERT_TRUE(l);
    auto* panel = l->LogRpt();
    const qsizetype antes = e.cajas.boxes().size();
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "Imprimir")->click();
    ASSERT_EQ(e.cajas.boxes().size(), antes + 1);
    EXPECT_EQ(e.cajas.boxes().last().text, QStringLiteral("No hay lista para imprimir"));
    EXPECT_EQ(e.cajas.boxes().last().title, QStringLiteral("DIPLOMA ") + kTitulo);
    EXPECT_EQ(e.cajas.boxes().last().icon, ui::Icon::Question);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(l->PanelEntidades()->isVisible());

    ASSERT_TRUE(Lista::Anade(l, "281", 1));
    ASSERT_TRUE(Lista::Anade(l, "227", 4));
    Lista::w<QPushButton>(l, "Imprimir")->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(l->PanelEntidades()->isVisible());
    EXPECT_FALSE(l->PanelQsos()->isVisible());
    EXPECT_EQ(panel->geometry(), diplomas::Sitio(48, 0, 11988, 5628));
    auto* generico = Lista::w<QRadioButton>(l, "FormatoGenerico");
    auto* adif = Lista::w<QRadioButton>(l, "FormatoADIF");
    auto* orden = Lista::w<QListWidget>(l, "OrdenadosPor");
    EXPECT_TRUE(generico->isChecked());
    EXPECT_TRUE(orden->isVisible());
    EXPECT_EQ(orden->currentItem()->text(), QStringLiteral("Entidad"));
    EXPECT_EQ(Lista::w<QPushButton>(l, "ImprimirLog")->text(), QStringLiteral("Imprimir &Páginas"));
    EXPECT_EQ(Lista::w<QLabel>(l, "LabelProcesoLog")->text(), QStringLiteral("Procesando Listado"));
    EXPECT_TRUE(Lista::w<QPushButton>(l, "Volver")->isEnabled());
    EXPECT_EQ(bv::test::RotulosCortados(l).join(QLatin1Char('\n')).toStdString(), "");

    // ADIF is the other option of the group; the generic format again comes
    // back sorted by entity.
    orden->setCurrentRow(2);
    adif->click();
    EXPECT_FALSE(generico->isChecked());
    e.cajas.answer(Answer::Ok);  // the count of records written
    Lista::w<QPushButton>(l, "ImprimirLog")->click();
    // The ADIF format writes a file, Diploma.Adi in the test folder, and hands no report to the
    // print destination.
    EXPECT_TRUE(impresos.hechos.isEmpty());
    EXPECT_TRUE(QFile::exists(e.c.file(QStringLiteral("Diploma.Adi"))));
    EXPECT_EQ(e.cajas.boxes().last().icon, ui::Icon::Information) << e.cajas.boxes().last().text.toStdString();
    generico->click();
    EXPECT_FALSE(adif->isChecked());
    EXPECT_EQ(orden->currentItem()->text(), QStringLiteral("Entidad"));

    // A print command given meanwhile is ignored.
    impresos.durante = [l] { Lista::w<QPushButton>(l, "ImprimirLog")->click(); };
    Lista::w<QPushButton>(l, "ImprimirLog")->click();
    ASSERT_EQ(impresos.hechos.size(), 1);
    EXPECT_EQ(impresos.hechos[0].plantilla, QStringLiteral("LISTA DEL DIPLOMA"));
    EXPECT_EQ(impresos.hechos[0].tamano, l->size());
    EXPECT_EQ(Lista::w<QLabel>(l, "LabelProcesoLog")->text(), QStringLiteral("Fin de proceso"));
    // The bar ends full when the work ends, whatever its steps counted.
    EXPECT_EQ(Lista::w<QProgressBar>(l, "ProcesoLog")->value(), 100);
    const QStringList filas = FilasGenerico(e);
    ASSERT_EQ(filas.size(), 45);
    EXPECT_EQ(filas.mid(0, 3), (QStringList{"1:1:Pais:FRANCIA:F5XYZ", "1:2:Pais:ESPAÑA:EA1AAA", "1:3:::"}));

    // This award has no sheet.
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "ImprimirHojaSolicitud")->click();
    EXPECT_EQ(e.cajas.boxes().last().text, QStringLiteral("No hay diseñada Hoja de Solicitud para este diploma"));
    EXPECT_EQ(e.cajas.boxes().last().icon, ui::Icon::Information);
    EXPECT_EQ(impresos.hechos.size(), 1);

    // A template the store lacks is named; the rows written stay.
    schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseInformes));
    db::Database::open(files::resolve(QString::fromLatin1(schema::kBaseInformes)))
        ->execute(QStringLiteral("DELETE FROM Report WHERE Report = 'LogGen'"));
    ASSERT_TRUE(Lista::Anade(l, "149", 5));
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "ImprimirLog")->click();
    EXPECT_TRUE(e.cajas.boxes().last().text.contains(QStringLiteral("LogGen.rpt")));
    EXPECT_EQ(e.cajas.boxes().last().icon, ui::Icon::Critical);
    EXPECT_EQ(impresos.hechos.size(), 1);
    EXPECT_EQ(FilasGenerico(e).mid(0, 1), QStringList{"1:1:Pais:AZORES:CU8/CU2ABC"});

    // A failing statement is named; the work rows written stay.
    e.c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("DROP TABLE ListaGenerico"));
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "ImprimirLog")->click();
    EXPECT_TRUE(e.cajas.boxes().last().text.contains(QStringLiteral("Zudevivo.Mdb")));
    EXPECT_EQ(e.cajas.boxes().last().icon, ui::Icon::Critical);
    EXPECT_EQ(impresos.hechos.size(), 1);
    EXPECT_EQ(e.c.Abre(QStringLiteral("Zudevivo.Mdb"))->scalar(QStringLiteral("SELECT COUNT(*) FROM ListaGenericoTemp")),
              QVariant(qint64(3)));

    // Cancelar leaves the panel.
    Lista::w<QPushButton>(l, "SalirRpt")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(l->PanelEntidades()->isVisible());
    EXPECT_TRUE(l->PanelQsos()->isVisible());

    // The panel left open while the empty endorsements' list is shown: its
    // print says there is nothing to print, as Imprimir does.
    Lista::w<QPushButton>(l, "Imprimir")->click();
    ASSERT_TRUE(panel->isVisible());
    // Endosos stores the award list and shows endorsement 1, still empty, without closing the
    // panel. The print button therefore has to check the list at the time of the click, not just
    // when the panel opens.
    Lista::w<QPushButton>(l, "Endosos")->click();
    ASSERT_EQ(l->ListaLog()->Cuenta(), 0);
    const qsizetype cajas = e.cajas.boxes().size();
    e.cajas.answer(Answer::Ok);
    Lista::w<QPushButton>(l, "ImprimirLog")->click();
    ASSERT_EQ(e.cajas.boxes().size(), cajas + 1);
    EXPECT_EQ(e.cajas.boxes().last().text, QStringLiteral("No hay lista para imprimir"));
    EXPECT_EQ(impresos.hechos.size(), 1);
    EXPECT_EQ(e.cajas.unexpected(), 0);
}

TEST(ListLog, RegistroDxccSegunNombreYUsuario) {
    // The first two names print with the REGISTRO DXCC template, a suffix such as " (MIO)" making
    // no difference. "Registro DXCC" differs in case alone and gets the generic list and no sheet.
    // The generic option is closed just in the first case, where the name is exact and Usuario is
    // true.
    const struct {
        const char* nombre;
        bool usuario;
        bool generico;         // the generic option enabled and chosen
        const char* producto;  // the template's title
        const char* hoja;      // "" for none
    } casos[] = {
        {"REGISTRO DXCC", true, false, "REGISTRO DXCC", "HOJA DE SOLICITUD DEL DIPLOMA REGISTRO DXCC"},
        {"REGISTRO DXCC (MIO)", false, true, "REGISTRO DXCC", "HOJA DE SOLICITUD DEL DIPLOMA REGISTRO DXCC"},
        {"Registro DXCC", true, true, "LISTA DEL DIPLOMA", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Lista e;
        // The name and Usuario are changed before any window opens, on the single award of the
        // folder.
        e.c.Abre(QStringLiteral("Zudevivo.Mdb"))
            ->execute(QStringLiteral("UPDATE Diploma SET Diploma = ?, Usuario = ?"),
                      {QString::fromLatin1(k.nombre), k.usuario});
        Impresos impresos;
        ListLog* l = e.Abre(Answer::No);
        ASSERT_TRUE(l);
        ASSERT_TRUE(Lista::Anade(l, "281", 2));
        Lista::w<QPushButton>(l, "Imprimir")->click();
        auto* generico = Lista::w<QRadioButton>(l, "FormatoGenerico");
        EXPECT_EQ(generico->isEnabled(), k.generico);
        EXPECT_EQ(generico->isChecked(), k.generico);
        Lista::w<QPushButton>(l, "ImprimirLog")->click();
        ASSERT_EQ(impresos.hechos.size(), 1);
        EXPECT_EQ(impresos.hechos[0].plantilla, QString::fromLatin1(k.producto));
        const QStringList filas = FilasGenerico(e);
        if (impresos.hechos[0].plantilla == QLatin1String("REGISTRO DXCC")) {
            // This template's page has 30 lines, against 45 for the generic list, so one QSO still
            // gives 30 rows. Titulo1 holds "1" here, not the heading "Pais".
            ASSERT_EQ(filas.size(), 30);
            EXPECT_EQ(filas[0], QStringLiteral("1:1:1:ESPAÑA:EA2BBB/P"));
            EXPECT_EQ(Lista::w<QProgressBar>(l, "ProcesoLog")->format(), QStringLiteral("Fin de proceso"));
        }
        // Cancelar and the panel again: the option stays as it was.
        Lista::w<QPushButton>(l, "SalirRpt")->click();
        Lista::w<QPushButton>(l, "Imprimir")->click();
        EXPECT_EQ(generico->isEnabled(), k.generico);
        // An empty string means that the award has no sheet, and then the button is not pressed,
        // since its message would count as an unexpected box.
        if (*k.hoja) {
            Lista::w<QPushButton>(l, "ImprimirHojaSolicitud")->click();
            ASSERT_EQ(impresos.hechos.size(), 2);
            EXPECT_EQ(impresos.hechos[1].plantilla, QString::fromUtf8(k.hoja));
            EXPECT_EQ(impresos.hechos[1].tamano, l->size());
        }
        EXPECT_EQ(e.cajas.unexpected(), 0);
    }
}

// Every window of the awards program, the main window, the statistics, the
// list window with its print panel open and shut and each rules dialog: Alt
// with a letter reaches one control, and the window lies on the screen with
// its frame (under a window manager, con_gestor_de_ventanas.sh).
TEST(ListLog, CadaVentanaEnLaPantallaYCadaLetraAUnSoloMando) {
    Lista e;
    e.cajas.answer(Answer::Ok);
    auto comprueba = [](QWidget* w, const char* estado) {
        SCOPED_TRACE(estado);
        // The frame has to be in place first: both the capture and the position check include it.
        EXPECT_TRUE(EsperaMarco(w));
        // The file name joins the object's name and the state, so the list window gives two
        // captures, one with the panel shut and one with it open.
        Captura(w, QStringLiteral("%1-%2").arg(w->objectName(), QString::fromUtf8(estado)));
        EXPECT_EQ(LetrasRepetidas(w).join(QLatin1Char('\n')).toStdString(), "");
        // The screen the awards program is laid out for: under the window manager.
        if (qEnvironmentVariableIsSet("BV_GESTOR_VENTANAS"))
            EXPECT_EQ(FueraDePantalla(w).join(QLatin1Char('\n')).toStdString(), "");
    };
    ASSERT_TRUE(e.Arranca());
    comprueba(&e.z->v, "abierta");
    for (const char* nombre : {"ListRef", "ListPais", "ListBand", "ListProv", "ListDist", "ListEst", "ListMun",
                               "ListCua"}) {
        QPointer<QWidget> d = diplomas::listas::AbreDialogoLista(e.z->v, QString::fromLatin1(nombre));
        ASSERT_TRUE(d) << nombre;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d)) << nombre;
        comprueba(d, nombre);
        d->close();
        // Runs a deletion that the dialog may have posted for itself on closing. If that has
        // happened, the QPointer is null and the delete that follows does nothing; if not, the
        // delete removes the dialog, so that none is left over for the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete d.data();
    }
    ASSERT_TRUE(e.Estadistica());
    comprueba(e.f, "abierta");
    ListLog* l = e.AbreLog(Answer::No);
    ASSERT_TRUE(l);
    // Checked once here and again with the print panel open, because the panel hides some controls
    // and brings its own, so the letters in use differ.
    comprueba(l, "abierta");
    // Imprimir refuses an empty list, so one QSO is needed for the panel to open.
    ASSERT_TRUE(Lista::Anade(l, "281", 1));
    Lista::w<QPushButton>(l, "Imprimir")->click();
    ASSERT_TRUE(l->LogRpt()->isVisible());
    comprueba(l, "imprimir");
}

}  // namespace
}  // namespace bv::test
