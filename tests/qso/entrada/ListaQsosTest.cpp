/*
 * Drives the logbook list of an entry window and checks what ends up on screen, in the recordset
 * and in the shared entry state. The paging tests fill a logbook, open an ordered query over it,
 * start the list and then send real key presses, comparing the page, the yellow mark, the beeps,
 * the focus and the current record after each key. The other tests draw single rows, put a saved
 * QSO back into the boxes and build a query from typed criteria. The fixture owns the query while
 * the window's context only points to it, so the query must be open before the list is used.
 */
#include <QDate>

#include "EntradaPrueba.h"
#include "platform/ui/MessageBox.h"
#include "qso/libro/ConsultaQso.h"
#include "qso/entrada/Corresponsal.h"
#include "qso/nucleo/GrabaQso.h"
#include "qso/entrada/ListaQsos.h"
#include "qso/entrada/MuestraQso.h"

using namespace bv;
using namespace bv::qso;
using test::EntradaPrueba;
using test::VentanaEntradaPrueba;

namespace {

// The tables of steps below write their pages out as 8, 9 and 16, so a change here means working
// them out again.
constexpr int kFilas = 8;

class ListaQsosTest : public EntradaPrueba {
protected:
    // The window's context still points to the query after this reset, so nothing may draw the
    // list between here and the end of the base class's own teardown.
    void TearDown() override {
        consulta.reset();
        EntradaPrueba::TearDown();
    }

    // `n` QSOs numbered 1 to n, callsign EA4Annn.
    void Llena(int n) {
        // The number is padded to three digits, so QSO 9 is EA4A009 and QSO 120 is EA4A120. The
        // tests rely on both forms.
        for (int i = 1; i <= n; ++i)
            libro.libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Indicativo, Banda, Modo) "
                               "VALUES (?, ?, '14', 'SSB')"),
                {i, QStringLiteral("EA4A%1").arg(i, 3, 10, QLatin1Char('0'))});
    }

    // Ordering by NumeroQso makes a record's place in the query equal to its number when the
    // logbook comes from Llena. A second call replaces the earlier recordset and points the
    // context at the new one.
    void AbreConsulta(VentanaEntradaPrueba& v) {
        consulta = libro.libro->openRecordset(QStringLiteral("SELECT * FROM LibroRidedir ORDER BY NumeroQso"),
                                              db::RecordsetType::Dynaset);
        v.Contexto().ConsultaQsos = consulta.get();
    }

    // The list of a logbook of `n` QSOs, entered as after a query.
    VentanaEntradaPrueba& Lista(int n) {
        // The rows go in before the query is opened, and the query is in the context before
        // IniciaListaQsos runs. The focus comes last because Recorre sends its keys to whichever
        // widget has it.
        Llena(n);
        VentanaEntradaPrueba& v = Abre(QStringLiteral("FLibroG"), kFilas);
        AbreConsulta(v);
        Qso().ZonaEntrada = QStringLiteral("CONTACTOS");
        IniciaListaQsos(v);
        v.EnfocaCelda(0);
        return v;
    }

    // The numbers the page shows, "" for an empty row.
    QStringList Pagina() {
        QStringList p;
        for (int r = 0; r < kFilas; ++r) p << ventana->TextoCelda(CeldaLista::NumeroQso, r);
        return p;
    }
    // Pads the page with empty rows up to kFilas: PaginaDe(9, 9) is "9" and seven empty texts.
    // This way a row left over from the previous page makes the comparison fail. The range must
    // not be longer than kFilas.
    QStringList PaginaDe(int desde, int hasta) {
        QStringList p;
        for (int i = desde; i <= hasta; ++i) p << QString::number(i);
        while (p.size() < kFilas) p << QString();
        return p;
    }
    // The row with the yellow number cell; -1 unless exactly one is yellow.
    int Marca() {
        // Counting the yellow cells catches two faults with one value: no mark at all, and an old
        // mark not wiped when the new one is painted. Both give -1, which no step expects.
        int marca = -1, amarillas = 0;
        for (int r = 0; r < kFilas; ++r) {
            const QColor c = ventana->Celdas(CeldaLista::NumeroQso)->at(r)->palette().color(QPalette::Base);
            if (c == QColor(255, 255, 0)) {
                marca = r;
                ++amarillas;
            }
        }
        return amarillas == 1 ? marca : -1;
    }
    // Counts the beeps since the test began, so a single key's beep is the difference between two
    // calls.
    int Pitidos() {
        int n = 0;
        for (const ui::RecordedBox& b : guion.boxes()) n += b.kind == ui::RecordedBox::Kind::Beep;
        return n;
    }

    // One key and the state expected after it. With {Key_Up, 1, 8, 7, false} the page shows QSOs 1
    // to 8, the mark is on the eighth row, which is QSO 8, and there is no beep.
    struct Paso {
        Qt::Key tecla;
        int desde, hasta;  // the page shown: QSOs desde to hasta
        int marca;
        bool pita;
    };
    // Each step starts from where the one before left the list, also across calls within a test,
    // so steps can't be reordered or dropped on their own. A step that fails doesn't stop the run,
    // and the first one reported is usually the one to look at.
    void Recorre(std::initializer_list<Paso> pasos) {
        int paso = 0;
        for (const Paso& p : pasos) {
            ++paso;
            const int antes = Pitidos();
            QTest::keyClick(QApplication::focusWidget(), p.tecla);
            SCOPED_TRACE(QStringLiteral("paso %1").arg(paso).toStdString());
            EXPECT_EQ(Pagina(), PaginaDe(p.desde, p.hasta));
            EXPECT_EQ(Marca(), p.marca);
            EXPECT_EQ(Pitidos() - antes, p.pita ? 1 : 0);
            // The focus stays on the marked row's number; the mark is the current record.
            EXPECT_EQ(QApplication::focusWidget(), ventana->Celdas(CeldaLista::NumeroQso)->at(p.marca));
            // Rows count from 0 and QSOs from 1, so the first QSO of the page plus the marked row
            // is the QSO's number: page 9 to 16 with row 3 marked is QSO 12. PosicionListaQsos
            // counts from 1 in the same way.
            EXPECT_EQ(consulta->value(col::NumeroQso).toInt(), p.desde + p.marca);
            EXPECT_EQ(EntradaQso().PosicionListaQsos, p.desde + p.marca);
        }
    }

    ui::BoxScript guion;
    std::unique_ptr<db::Recordset> consulta;
};

// With nowhere to go, the arrow and page keys beep, but Home and End stay silent although the mark
// doesn't move either. A letter key is ignored without a beep.
TEST_F(ListaQsosTest, UnSoloQso) {
    Lista(1);
    EXPECT_EQ(Pagina(), PaginaDe(1, 1));
    EXPECT_EQ(Marca(), 0);
    Recorre({{Qt::Key_PageUp, 1, 1, 0, true},
             {Qt::Key_PageDown, 1, 1, 0, true},
             {Qt::Key_Up, 1, 1, 0, true},
             {Qt::Key_Down, 1, 1, 0, true},
             {Qt::Key_End, 1, 1, 0, false},
             {Qt::Key_Home, 1, 1, 0, false},
             {Qt::Key_A, 1, 1, 0, false}});
}

// A full page with nothing after it must not lead to an empty second page, so Page Down beeps at
// once. End marks the first row of the last page, not the last QSO, which is why it brings the
// mark from row 1 back to row 0.
TEST_F(ListaQsosTest, UnaPaginaJusta) {
    Lista(kFilas);
    Recorre({{Qt::Key_PageDown, 1, 8, 0, true},
             {Qt::Key_Down, 1, 8, 1, false},
             {Qt::Key_End, 1, 8, 0, false},
             {Qt::Key_Down, 1, 8, 1, false},
             {Qt::Key_Down, 1, 8, 2, false},
             {Qt::Key_Down, 1, 8, 3, false},
             {Qt::Key_Down, 1, 8, 4, false},
             {Qt::Key_Down, 1, 8, 5, false},
             {Qt::Key_Down, 1, 8, 6, false},
             {Qt::Key_Down, 1, 8, 7, false},
             {Qt::Key_Down, 1, 8, 7, true},
             {Qt::Key_PageUp, 1, 8, 7, true},
             {Qt::Key_Up, 1, 8, 6, false}});
}

// The ninth QSO stands alone on the second page. Going back from it, by Up or Page Up, lands on
// the last row of the page before, while going forward lands on the first row.
TEST_F(ListaQsosTest, UnaPaginaYUnQso) {
    Lista(kFilas + 1);
    Recorre({{Qt::Key_End, 9, 9, 0, false},
             {Qt::Key_Up, 1, 8, 7, false},
             {Qt::Key_Down, 9, 9, 0, false},
             {Qt::Key_Down, 9, 9, 0, true},
             {Qt::Key_PageDown, 9, 9, 0, true},
             {Qt::Key_PageUp, 1, 8, 7, false},
             {Qt::Key_Home, 1, 8, 0, false},
             {Qt::Key_PageDown, 9, 9, 0, false}});
}

TEST_F(ListaQsosTest, DosPaginas) {
    VentanaEntradaPrueba& v = Lista(2 * kFilas);
    Recorre({{Qt::Key_End, 9, 16, 0, false}});
    // Walks the mark down the second page, from QSO 10 on row 1 to QSO 16 on row 7, without
    // turning the page.
    for (int r = 1; r < kFilas; ++r) Recorre({{Qt::Key_Down, 9, 16, r, false}});
    Recorre({{Qt::Key_Down, 9, 16, 7, true},
             {Qt::Key_PageUp, 1, 8, 7, false},
             {Qt::Key_PageUp, 1, 8, 7, true},
             {Qt::Key_Down, 9, 16, 0, false},
             {Qt::Key_Up, 1, 8, 7, false},
             {Qt::Key_PageDown, 9, 16, 0, false}});
    // Each move shows the marked QSO's station and statistics.
    EXPECT_EQ(Estacion(0)->text(), "EA4A009");
    EXPECT_EQ(v.estadisticas.last(), "EA4A009");
}

TEST_F(ListaQsosTest, ComoSeDibujaUnaFila) {
    libro.libro->execute(QStringLiteral(
        "INSERT INTO LibroRidedir (NumeroQso, FechaQso, HoraQso, QsoVia, Banda, Modo, Indicativo, Barra, "
        "RsEnviado, RsRecibido, Operador, Provincia, FechaEnvioQsl, PideQsl, QraLocatorEnviado) VALUES "
        "(1, '2024-03-05T00:00:00', '12:30', 'N', '14', 'SSB', 'EA4ABC', '/P', '59', '57', 'PEPE', 'MADRID', "
        "'2024-03-10T00:00:00', 'SB', 'ZZ99ZZ')"));
    libro.libro->execute(QStringLiteral(
        "INSERT INTO LibroRidedir (NumeroQso, FechaQso, QsoVia, Banda, Satelite, Modo, Indicativo, "
        "IndicativoPropio, FechaReciboQsl, QSLViaRecibida, QraLocatorEnviado, QraLocatorRecibido) VALUES "
        "(2, '2024-03-06T00:00:00', 'SAT', '144', 'AO7', 'CW', 'F5XX', 'EA4ZZZ/P', '2024-04-01T00:00:00', "
        "'B', "
        "'JN11CJ', 'JN18DU')"));
    VentanaEntradaPrueba& v = Abre(QStringLiteral("FLibroG"), kFilas);
    AbreConsulta(v);
    // IniciaListaQsos isn't called in this test, so the total is set by hand, and the recordset is
    // placed on the first QSO before the page is drawn from it.
    EntradaQso().TotalRegistrosLista = 2;
    consulta->moveFirst();
    PaginaSiguienteQsos(v);
    struct Celda {
        CeldaLista celda;
        const char* fila0;
        const char* fila1;
    };
    // The first QSO has a portable part and no satellite, the second the reverse, so each joined
    // text is seen both ways: EA4ABC with /P gives EA4ABC/P, and 144 with AO7 gives 144-AO7. The
    // QSL dates show only as the letters E and R.
    const Celda celdas[] = {
        {CeldaLista::NumeroQso, "1", "2"},
        {CeldaLista::IndicativoPropio, "EA4ZZZ", "EA4ZZZ/P"},  // the logbook's own callsign when empty
        {CeldaLista::FechaQso, "05-03-2024", "06-03-2024"},
        {CeldaLista::HoraQso, "12:30", ""},
        {CeldaLista::ViaQso, "Normal", "SAT"},
        {CeldaLista::Banda, "14", "144-AO7"},
        {CeldaLista::Modo, "SSB", "CW"},
        {CeldaLista::Indicativo, "EA4ABC/P", "F5XX"},
        {CeldaLista::RsEnviado, "59", ""},
        {CeldaLista::Operador, "PEPE", ""},
        {CeldaLista::Provincia, "MADRID", ""},
        {CeldaLista::FechaEnvioQsl, "E", ""},
        {CeldaLista::FechaReciboQsl, "", "R"},
        {CeldaLista::EnvioQsl, "SB", ""},
        {CeldaLista::ReciboQsl, "", "B"},
    };
    for (const Celda& c : celdas) {
        EXPECT_EQ(v.TextoCelda(c.celda, 0), QString::fromLatin1(c.fila0)) << int(c.celda);
        EXPECT_EQ(v.TextoCelda(c.celda, 1), QString::fromLatin1(c.fila1)) << int(c.celda);
    }
    EXPECT_EQ(consulta->value(col::NumeroQso).toInt(), 1);  // back on the page's first record

    // The own position: a sent locator that does not convert leaves it alone.
    float jnLon = 0, jnLat = 0;
    // The expected position comes from the same conversion the list should use, so the floats
    // below can be compared exactly. The starting value 1.0 shows whether the first QSO, whose
    // sent locator is ZZ99ZZ, changed anything.
    geo::ConvierteLocatorEnCoordenadas(QStringLiteral("JN11CJ"), jnLon, jnLat);
    lonPropia = latPropia = 1.0f;
    qint32 fila = 0;
    MuestraQsoEnLista(fila, v);
    EXPECT_EQ(lonPropia, 1.0f);
    EXPECT_EQ(latPropia, 1.0f);
    // MuestraQsoEnLista draws the current record into the row it is given, so the test has to move
    // the record and the row together.
    consulta->moveNext();
    fila = 1;
    MuestraQsoEnLista(fila, v);
    EXPECT_EQ(lonPropia, jnLon);
    EXPECT_EQ(latPropia, jnLat);
    // Choosing a row starts again from the base station, and the QSO's sent locator when it converts.
    TomaPosicionDeQso(0, v);
    EXPECT_EQ(lonPropia, lonBase);
    TomaPosicionDeQso(1, v);
    EXPECT_EQ(lonPropia, jnLon);
    // The received locator of the current record is the correspondent's position.
    QString locator;
    // Reads the current record, which must by now be the second QSO, the only one with a received
    // locator.
    ObtieneLocatorRecibido(locator, v);
    EXPECT_EQ(locator, "JN18DU");
    qint32 seleccion = 1;
    MuestraDatosQsoSeleccionado(seleccion, locator, v);
    EXPECT_EQ(v.rumbos.last(), "JN18DU|");
    EXPECT_EQ(v.Prefijo->text(), "F");
    EXPECT_EQ(Estacion(0)->text(), "F5XX");

    // On another window the QSL cells keep their text.
    v.Contexto().FormularioActivo = QStringLiteral("FQsos");
    // The first QSO has a sending date, drawn above as "E". An "x" that survives the redraw shows
    // that the cell wasn't written at all, not even with an empty text.
    v.PonTextoCelda(CeldaLista::FechaEnvioQsl, 0, QStringLiteral("x"));
    consulta->moveFirst();
    fila = 0;
    MuestraQsoEnLista(fila, v);
    EXPECT_EQ(v.TextoCelda(CeldaLista::FechaEnvioQsl, 0), "x");
    LimpiaListaQsos(v);
    for (const Celda& c : celdas) EXPECT_EQ(v.TextoCelda(c.celda, 0), "") << int(c.celda);
}

TEST_F(ListaQsosTest, FilasDeLaVentanaDeConcurso) {
    libro.libro->execute(QStringLiteral(
        "INSERT INTO LibroRidedir (NumeroQso, Indicativo, Banda, Satelite, RsRecibido, NumeralRecibido, "
        "NumeralEnviado, PuntosRecibidos, Duplicado) VALUES (1, 'EA4ABC', '144', 'AO7', '59914', 7, 12345, "
        "3, 'D'), "
        "(2, 'F5XX', '14', NULL, '5', NULL, 0, NULL, NULL)"));
    const QVector<CeldaLista> celdas = {
        CeldaLista::NumeroQso,      CeldaLista::Indicativo,      CeldaLista::Banda,
        CeldaLista::RsRecibido,     CeldaLista::ZonaRecibida,    CeldaLista::NumeralRecibido,
        CeldaLista::NumeralEnviado, CeldaLista::PuntosRecibidos, CeldaLista::Duplicado};
    VentanaEntradaPrueba& v = Abre(QStringLiteral("FLogConcurso"), 7, celdas);
    AbreConsulta(v);
    qint32 fila = 0;
    // The zone is taken from the end of the received report: 59914 gives 14, and the lone digit 5
    // of the second QSO is shown as it is. Serial numbers are filled to four digits, so 7 becomes
    // 0007 and 0 becomes 0000, but 12345 isn't cut and a NULL stays empty.
    MuestraQsoEnListaConcurso(fila, v, *consulta);
    EXPECT_EQ(v.TextoCelda(CeldaLista::Banda, 0), "144");  // no satellite on a contest row
    EXPECT_EQ(v.TextoCelda(CeldaLista::ZonaRecibida, 0), "14");
    EXPECT_EQ(v.TextoCelda(CeldaLista::NumeralRecibido, 0), "0007");
    EXPECT_EQ(v.TextoCelda(CeldaLista::NumeralEnviado, 0), "12345");
    EXPECT_EQ(v.TextoCelda(CeldaLista::PuntosRecibidos, 0), "3");
    EXPECT_EQ(v.TextoCelda(CeldaLista::Duplicado, 0), "D");
    consulta->moveNext();
    fila = 1;
    MuestraQsoEnListaConcurso(fila, v, *consulta);
    EXPECT_EQ(v.TextoCelda(CeldaLista::ZonaRecibida, 1), "5");
    EXPECT_EQ(v.TextoCelda(CeldaLista::NumeralRecibido, 1), "");
    EXPECT_EQ(v.TextoCelda(CeldaLista::NumeralEnviado, 1), "0000");
}

TEST_F(ListaQsosTest, UnQsoGuardadoVuelveIgualALasCajas) {
    VentanaEntradaPrueba& v = Abre(QStringLiteral("FLibroG"), kFilas);
    const struct {
        int caja;
        const char* texto;
    } valores[] = {{0, "1"},       {1, "FIJA"},     {2, "05-03-2024"},  {3, "12:30"},       {4, "EA4ABC/P"},
                   {5, "PEPE"},    {6, "MADRID"},   {7, "MADRID"},      {8, "28079"},       {9, "14"},
                   {10, "SSB"},    {11, "59"},      {12, "57"},         {13, "SB"},         {14, "N"},
                   {19, "IN80DK"}, {22, "IN80DO"},  {28, "06-03-2024"}, {29, "10-03-2024"}, {30, "EA4QSL"},
                   {31, "NOTAS"},  {34, "ARAVACA"}, {38, "EA4ZZZ"},     {39, "B"},          {46, "14200"}};
    for (const auto& x : valores) v.PonTextoCaja(x.caja, QString::fromLatin1(x.texto));
    // The country is looked up and its panel filled before the save, because the saved country is
    // checked at the end, both in box 33 and in the Dxcc column.
    libro.paises.BuscaPaisIndicativo(u"EA4ABC/P");
    paises::MuestraDatosPais(v, libro.paises, lonBase, latBase);
    v.PonTextoEstacion(0, QStringLiteral("EA4ABC"));
    EstadoQso estado;
    ASSERT_TRUE(GrabaQsoNuevo(v, libro.contexto, estado)) << guion.texts().join(" / ").toStdString();

    // Back into the boxes: the same texts, the callsign joined to its portable part.
    LimpiaCajasQso(v);
    // The boxes have just been emptied, so a text found in them later comes from the record and
    // not from what was typed. The query is opened after the save so that it holds the new QSO.
    AbreConsulta(v);
    consulta->moveFirst();
    MuestraRegistroEnCajas(QVariant(), QVariant(), v);
    QStringList esperadas, mostradas;
    // A box not named in the table must come back empty, so a column shown in the wrong box fails
    // the comparison too.
    for (int i = 0; i < kCajasQso; ++i) esperadas << QString();
    for (const auto& x : valores) esperadas[x.caja] = QString::fromLatin1(x.texto);
    esperadas[33] = QStringLiteral("EA");  // the country panel's key
    for (int i = 0; i < kCajasQso; ++i) mostradas << Caja(i)->text();
    // Copying the shown distance takes box 32 out of the comparison; the check after it only asks
    // that it isn't empty.
    esperadas[32] = mostradas[32];  // the distance the save computed
    EXPECT_EQ(mostradas, esperadas);
    EXPECT_NE(mostradas[32], "");
    // The value array keeps the columns without a box, and the joined callsign.
    EXPECT_EQ(TextoValor(Qso().ValoresCampos[col::Barra]), "/P");
    EXPECT_EQ(TextoValor(Qso().ValoresCampos[col::Indicativo]), "EA4ABC/P");
    EXPECT_EQ(TextoValor(Qso().ValoresCampos[col::Dxcc]), "EA");

    // The contest window's variant leaves boxes 39 to 45 as they were.
    for (int i = 39; i <= 46; ++i) Caja(i)->setText(QStringLiteral("x"));
    MuestraRegistroEnCajasConcurso(QVariant(), QVariant(), v, *consulta);
    EXPECT_EQ(Caja(39)->text(), "x");
    EXPECT_EQ(Caja(45)->text(), "x");
    EXPECT_EQ(Caja(46)->text(), "14200");
}

// Three criteria cut the 120 QSOs down to 111 to 119. The callsign pattern EA4A11* alone would let
// 110 in, but its date isn't set, and 120 has the date but not the callsign.
TEST_F(ListaQsosTest, ConsultaPorEjemploDelLibro) {
    Llena(120);
    libro.libro->execute(
        QStringLiteral("UPDATE LibroRidedir SET FechaQso = '2024-03-05T00:00:00' WHERE NumeroQso > 110"));
    ValoresQso valores;
    valores[col::NumeroQso] = QStringLiteral(">100");
    valores[col::Indicativo] = QStringLiteral("EA4A11*");
    valores[col::FechaQso] = QStringLiteral("05032024");
    comun::ConsultaFiltro consulta;
    int campo = -1;
    ASSERT_TRUE(ConstruyeConsultaFiltro(DefinicionLibroRidedir(), valores, consulta, campo));
    // On success the field index is one past the last column, meaning that no field is at fault;
    // after the refusal below it is the index of the date.
    EXPECT_EQ(campo, kColumnasLibro);
    // FechaQso comes before Indicativo although it was filled in after it. The values must follow
    // the order of the question marks.
    EXPECT_EQ(consulta.Sentencia,
              "Select * From LibroRidedir Where NumeroQso > ? And FechaQso = ? And "
              "Indicativo LIKE ? ESCAPE '\\'");
    EXPECT_EQ(consulta.Valores, (QVariantList{qint64(100), QDate(2024, 3, 5), QStringLiteral("EA4A11%")}));
    // Running the statement checks what comparing its text can't: that the date passed as a QDate
    // matches a stored text such as 2024-03-05T00:00:00.
    auto filas = libro.libro->openRecordset(consulta.Sentencia + QStringLiteral(" Order By NumeroQso"),
                                            db::RecordsetType::Snapshot, consulta.Valores);
    QStringList numeros;
    for (; !filas->eof(); filas->moveNext()) numeros << filas->text(QStringLiteral("NumeroQso"));
    EXPECT_EQ(numeros, (QStringList{"111", "112", "113", "114", "115", "116", "117", "118", "119"}));
    // A bad date is refused with its message and the field's index.
    valores[col::FechaQso] = QStringLiteral("32-13-2024");
    // The answer is queued before the call because the refusal opens its message box from inside
    // it.
    guion.answer(ui::Answer::Ok);
    EXPECT_FALSE(ConstruyeConsultaFiltro(DefinicionLibroRidedir(), valores, consulta, campo));
    EXPECT_EQ(campo, col::FechaQso);
    EXPECT_EQ(guion.texts().last(), "Error en FORMATO fecha");
}

}  // namespace
