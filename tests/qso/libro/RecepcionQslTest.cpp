// The QSL-received dialog through its widgets, the reception written into a
// real logbook, and the logbook window's QSL commands (received, and the
// selections handed to the QSL type dialog) on a fixture of QSOs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "ContextoLibroPrueba.h"
#include "LibroPrueba.h"
#include "MunicipiosPrueba.h"
#include "geo/FListMun.h"
#include "geo/Municipios.h"
#include "platform/clock/Clock.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FTipoQsl.h"
#include "countries/MarcasEstado.h"
#include "qso/nucleo/ConfirmaPais.h"
#include "qso/libro/FLibroG.h"
#include "stations/Estaciones.h"
#include "support/Espera.h"
#include "support/Ventana.h"

namespace prueba_recepcionqsl {

using namespace bv;
using qso::ConfirmaPais;
using qso::FLibroG;

// Checks the reception of a QSL card at three depths. Dialogo drives ConfirmaPais alone and reads
// its answer from the global qso::DatosConfirmacionQsl(); Recepcion calls ConfirmaRecepcionQsl,
// which opens that dialog and writes the tables; LibroQsl works the whole logbook window with keys
// and clicks, including the dialog for sending cards. A modal dialog holds up the call that opens
// it, so its answer must be prepared with AlAbrir or EnLaLista before that call. The fixtures
// clear the global answer in SetUp, because it outlives the dialog that filled it.
const QString kCrLf = QStringLiteral("\r\n");

// Runs `accion` on the dialog of type D that the next click opens.
template <class D>
void AlAbrir(std::function<void(D*)> accion) {
    // The inner lambda keeps its own copy of `accion`, since the dialog opens after this function
    // has returned.
    test::AlAbrirse<D>([accion](D& d) { accion(&d); });
}

// Builds the row the dialog opens with. Positions 0 to 2 start as valid zones and continent, so
// that a test fails on the point it is about and not on these; the pairs are written afterwards
// and can replace them. Position 3 is the province, 7 to 9 are award, reference and entity of row
// 1, 10 to 12 those of row 2, and row 3 starts at 13. The rest stay null.
std::array<QString, qso::kColumnasConfirmacion> Valores(std::initializer_list<std::pair<int, const char*>> v) {
    std::array<QString, qso::kColumnasConfirmacion> r;
    r[0] = QStringLiteral("14");
    r[1] = QStringLiteral("37");
    r[2] = QStringLiteral("EU");
    for (const auto& [i, t] : v) r[i] = QString::fromUtf8(t);
    return r;
}

// `accion` on the municipality list once it is filled.
void EnLaLista(std::function<void(geo::FListMun&)> accion) {
    test::AlAbrirse<geo::FListMun>([accion](geo::FListMun& l) {
        // Cancelar is enabled once the list is filled or refused.
        ASSERT_TRUE(test::EsperaCondicion([&] { return l.Cancelar->isEnabled(); }));
        // Reached only if the wait succeeded; otherwise ASSERT_TRUE has already left the lambda,
        // and `accion` does not search a list that is still filling.
        accion(l);
    });
}

// --- the dialog alone ---

class Dialogo : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        qso::DatosConfirmacionQsl() = {};
    }
    // Can be called several times in one test: the new dialog is built first and the assignment
    // then destroys the previous one. The reference returned before is dead from that moment.
    ConfirmaPais& Abre(const std::array<QString, qso::kColumnasConfirmacion>& v, const QVariant& enviada = {},
                       const QString& pide = {}) {
        d = std::make_unique<ConfirmaPais>(libro.libro->tableDef(QStringLiteral("LibroRidedir")),
                                           libro.rutaDiplomas, enviada, pide);
        // The values go in before the dialog is shown. They are also the ones Restablecer goes
        // back to.
        d->PonValores(v);
        d->show();
        QApplication::setActiveWindow(d.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return *d;
    }
    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : d.get(), k, m);
    }
    // Types into a box as a user would, so that what the box does to keys takes part: "toledo"
    // ends as "TOLEDO". Selecting everything first makes the typing replace the old text. An empty
    // text would send no key at all, hence the Delete.
    void Escribe(QLineEdit* caja, const QString& texto) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(caja, Qt::Key_Delete);
        else
            QTest::keyClicks(caja, texto);
    }
    // Aceptar: the box it shows (text and title) and where the focus goes.
    void Rechazo(const QString& texto, const QString& titulo, QWidget* foco) {
        // A script of its own for this click, so boxes of earlier refusals are not counted.
        ui::BoxScript guion;
        d->Aceptar->click();
        // ASSERT, because the lines below read the first box and there would be none to read.
        ASSERT_EQ(guion.boxes().size(), 1);
        EXPECT_EQ(guion.boxes()[0].text, texto);
        // A null title means that the caller does not check it; an empty but non-null one would
        // still be compared.
        if (!titulo.isNull()) {
            EXPECT_EQ(guion.boxes()[0].title, titulo);
        }
        EXPECT_EQ(guion.boxes()[0].icon, ui::Icon::Critical);
        // A refusal leaves the dialog open with the cursor in the box to be corrected.
        EXPECT_EQ(QApplication::focusWidget(), foco);
        EXPECT_TRUE(d->isVisible());
    }
    void TearDown() override { d.reset(); }

    test::LibroPrueba libro;
    std::unique_ptr<ConfirmaPais> d;
};

TEST_F(Dialogo, AbreConLasReferenciasSeparadasYLasListasDeDiplomas) {
    ConfirmaPais& v = Abre(Valores({{3, "MADRID"},
                                    {7, "DME"},
                                    {8, "DME-28079"},
                                    {9, "MADRID"},
                                    {10, "CQ WW"},
                                    {11, "599015"}}),
                           {}, QStringLiteral("D"));
    EXPECT_EQ(QApplication::focusWidget(), v.Waz);
    // The stored "DME-28079" is split after the hyphen: "DME-" is the type and "28079" the
    // reference.
    EXPECT_EQ(v.Id(1)->text(), "DME-");
    EXPECT_EQ(v.Referencia(1)->text(), "28079");
    EXPECT_EQ(v.Entidad(1)->text(), "MADRID");
    EXPECT_EQ(v.Diploma(1)->text(), "DME");
    // A stored text without "-": no type, the whole text as the reference.
    EXPECT_EQ(v.Id(2)->text(), "");
    EXPECT_EQ(v.Referencia(2)->text(), "599015");
    // One line for "NINGUNO" and one for the single award in the test's awards database.
    EXPECT_EQ(v.ListaDiplomas(1)->count(), 2);
    EXPECT_EQ(v.ListaDiplomas(1)->item(0)->text(), "NINGUNO");
    EXPECT_EQ(v.ListaDiplomas(1)->item(1)->text(), "DME- ==>DME");
    EXPECT_TRUE(v.ListaDiplomas(1)->isHidden());
    EXPECT_TRUE(v.RecibidaVia(0)->isChecked());
    EXPECT_FALSE(v.MarcarConS->isChecked());
    // The QSO came with "D", which has no S, so the label offers the mark. With an S already there
    // the text is another one.
    EXPECT_EQ(v.Label3->text(), "Puede marcar el QSO con S para posterior envío de QSL");
    EXPECT_EQ(v.Waz->maxLength(), 16);
    EXPECT_EQ(v.Locator->maxLength(), 6);
    EXPECT_EQ(v.Referencia(1)->maxLength(), 32);

    // "NINGUNO" empties the row; Restablecer brings back the opening's values.
    QTest::mouseClick(v.VerDiplomas(1), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(v.ListaDiplomas(1)->isVisible());
    QTest::mouseClick(v.ListaDiplomas(1)->viewport(), Qt::LeftButton, {},
                      v.ListaDiplomas(1)->visualItemRect(v.ListaDiplomas(1)->item(0)).center());
    // Choosing "NINGUNO" must clear the four boxes of the row, not just the award's name.
    for (QLineEdit* c : {v.Diploma(1), v.Id(1), v.Referencia(1), v.Entidad(1)}) EXPECT_EQ(c->text(), "");
    EXPECT_TRUE(v.ListaDiplomas(1)->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), v.Referencia(1));
    Escribe(v.Provincia, QStringLiteral("toledo"));
    EXPECT_EQ(v.Provincia->text(), "TOLEDO");
    // The way and the S mark are changed too, to prove that Restablecer undoes the buttons as well
    // as the texts.
    v.RecibidaVia(2)->click();
    v.MarcarConS->click();
    v.Restablecer->click();
    EXPECT_EQ(v.Provincia->text(), "MADRID");
    EXPECT_EQ(v.Id(1)->text(), "DME-");
    EXPECT_EQ(v.Referencia(1)->text(), "28079");
    EXPECT_TRUE(v.RecibidaVia(0)->isChecked());
    EXPECT_FALSE(v.MarcarConS->isChecked());
    EXPECT_EQ(qso::DatosConfirmacionQsl().ViaRecibida, "");

    // Untouched, the answer is what was stored.
    v.Aceptar->click();
    const qso::RespuestaConfirmacionQsl& r = qso::DatosConfirmacionQsl();
    EXPECT_FALSE(r.Anulada);
    // The two halves are joined again, "DME-" and "28079", so opening and accepting leaves the
    // column as it was.
    EXPECT_EQ(r.Valor("LiteralRecibido"), "DME-28079");
    // Row 1 lives in columns with other names: the award in Concurso, the reference in
    // LiteralRecibido and the entity in Notas. Rows 2 and 3 do not share them.
    EXPECT_EQ(r.Valor("Concurso"), "DME");
    EXPECT_EQ(r.Valor("Diploma2"), "CQ WW");
    EXPECT_EQ(r.Valor("LiteralRecibido2"), "599015");
    EXPECT_EQ(r.Valor("Provincia"), "MADRID");
    EXPECT_EQ(r.NumeroDiplomaFila[0], -1);  // a listed reference
    EXPECT_FALSE(v.isVisible());
}

// Each block opens a new dialog with one thing wrong and expects one particular message, title and
// focus. Where a row breaks several rules, the message expected tells which check comes first.
TEST_F(Dialogo, LasComprobacionesDeAceptarEnSuOrden) {
    const QString orden = QStringLiteral("Debe de introducir los diplomas en orden de Diploma 1 a Diploma 3");
    const QString duplicado =
        QStringLiteral("En un mismo contacto no se pueden dar 2 REFERENCIAS para el mismo DIPLOMA");
    const QString sinContenido = QStringLiteral("Este dato no se puede dejar sin contenido");
    // This reminder is appended to the message about an entity without an award, and the
    // comparison is exact, line breaks included.
    const QString recordatorio =
        kCrLf + kCrLf + QStringLiteral("Se recuerda que el nombre de las Entidades correspondientes a una Referencia son:") +
        kCrLf + QStringLiteral(".-a) Para el Diploma 1 el nombre de la entidad ha de introducirse en 'ENTIDAD 1'.") +
        kCrLf + QStringLiteral(".-b) Para el Diploma 2 el nombre de la entidad ha de introducirse en 'ENTIDAD 2'.") +
        kCrLf + QStringLiteral(".-c) Para el Diploma 3 el nombre de la entidad ha de introducirse en 'ENTIDAD 3'.") +
        kCrLf;
    {
        SCOPED_TRACE("zonas y continente");
        ConfirmaPais& v = Abre(Valores({}));
        // With both zones empty Waz is reported first; Itu is reported only once Waz has been
        // filled.
        Escribe(v.Itu, {});
        Escribe(v.Waz, {});
        Rechazo(sinContenido, QString(), v.Waz);
        Escribe(v.Waz, QStringLiteral("14"));
        Rechazo(sinContenido, QString(), v.Itu);
    }
    {
        SCOPED_TRACE("diploma 3 sin el 2");
        // Row 3 is complete but row 2 is empty: awards must fill the rows without gaps.
        ConfirmaPais& v = Abre(Valores({{13, "DME"}, {14, "DME-28001"}}));
        Rechazo(orden, QStringLiteral("ERROR en orden de diplomas"), v.Referencia(3));
    }
    {
        SCOPED_TRACE("el mismo diploma dos veces");
        // The references differ, 28079 and 28001, so the duplicate is judged by the award alone.
        ConfirmaPais& v = Abre(Valores({{7, "DME"}, {8, "DME-28079"}, {10, "DME"}, {11, "DME-28001"}, {12, "X"}}));
        Rechazo(duplicado, QStringLiteral("ERROR en Duplicado"), v.Referencia(2));
    }
    {
        SCOPED_TRACE("falta la referencia");
        // "DME-" has a type and nothing after the hyphen, which leaves the reference box empty.
        ConfirmaPais& v = Abre(Valores({{7, "DME"}, {8, "DME-"}}));
        Rechazo(QStringLiteral("Falta la REFERENCIA del Diploma"), QStringLiteral("Error en la referencia del Diploma"),
                v.Referencia(1));
    }
    {
        SCOPED_TRACE("concurso con nota");
        // "599015" has no hyphen and so no type. The row then counts as a contest and not as a
        // defined award, and an entity name beside it is refused.
        ConfirmaPais& v = Abre(Valores({{7, "CQ WW"}, {8, "599015"}, {9, "buena"}}));
        Rechazo(QStringLiteral("Ha introducido un nombre de entidad en 'ENTIDAD 1' sin Diploma 1 definido.") +
                    recordatorio,
                QStringLiteral("ERROR EN NOMBRE DE REFERENCIA"), v.Entidad(1));
        // With the name removed the same row is accepted, and the contest and its exchange come
        // back unchanged.
        Escribe(v.Entidad(1), {});
        ui::BoxScript guion;
        v.Aceptar->click();
        EXPECT_TRUE(guion.boxes().isEmpty());
        EXPECT_EQ(qso::DatosConfirmacionQsl().Valor("LiteralRecibido"), "599015");
        EXPECT_EQ(qso::DatosConfirmacionQsl().Valor("Concurso"), "CQ WW");
    }
    {
        SCOPED_TRACE("entidad 2 sin diploma");
        ConfirmaPais& v = Abre(Valores({}));
        Escribe(v.Entidad(2), QStringLiteral("Toledo"));
        EXPECT_EQ(v.Entidad(2)->text(), "TOLEDO");
        Rechazo(QStringLiteral("Ha introducido un nombre de entidad en 'ENTIDAD 2' sin Diploma 2 definido.") +
                    recordatorio,
                QStringLiteral("ERROR EN NOMBRE DE REFERENCIA"), v.Entidad(2));
    }
    {
        SCOPED_TRACE("referencia nueva sin la entidad que el diploma pide");
        // 45001 is not among the award's listed references, so its entity name cannot be looked up
        // and has to be typed.
        ConfirmaPais& v = Abre(Valores({{7, "DME"}, {8, "DME-45001"}}));
        Rechazo(QStringLiteral("Debe de introducir en 'Entidad 1' el nombre de la Entidad correspondiente a la "
                               "Referencia del DIPLOMA 1.") +
                    kCrLf + kCrLf +
                    QStringLiteral("Si este diploma no requiere introducir el nombre de la entidad vaya a la "
                                   "CONFIGURACIÓN DE REFERENCIAS del diploma y modifíquelo activando la opción 'No "
                                   "requiere nombre de la Entidad con la Referencia'"),
                QStringLiteral("ERROR en Diploma"), v.Entidad(1));
        Escribe(v.Entidad(1), QStringLiteral("Ajofrin"));
        v.Aceptar->click();
        // Index 0 is row 1. A listed reference leaves -1 here, a new one the number of its award.
        EXPECT_EQ(qso::DatosConfirmacionQsl().NumeroDiplomaFila[0], 1);  // new: registered with the QSO
        EXPECT_EQ(qso::DatosConfirmacionQsl().Valor("Notas"), "AJOFRIN");
    }
    {
        SCOPED_TRACE("referencia listada con la entidad vacía");
        // 28079 is listed, so accepting fills the blank entity from the list instead of refusing
        // it.
        ConfirmaPais& v = Abre(Valores({{7, "DME"}, {8, "DME-28079"}}));
        v.Aceptar->click();
        EXPECT_EQ(v.Entidad(1)->text(), "MADRID");
        EXPECT_EQ(qso::DatosConfirmacionQsl().Valor("Notas"), "MADRID");
    }
}

// The dialog opens with the focus in Waz, and the first Up is counted from there. Up and Down are
// not mirror images: Down from DME goes to Referencia(1), but Up from Referencia(1) goes to
// Municipio.
TEST_F(Dialogo, TeclasDeLasCajasYDelDialogo) {
    ConfirmaPais& v = Abre(Valores({{7, "DME"}, {8, "DME-28079"}}));
    Tecla(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), v.Entidad(1));
    v.Referencia(1)->setFocus(Qt::OtherFocusReason);
    Tecla(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), v.Municipio);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.DME);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), v.Referencia(1));
    // Blanks go when a box is left; the zones keep the case typed.
    Escribe(v.Waz, QStringLiteral(" 1a "));
    // Leaving the box is what trims it: " 1a " becomes "1a", with the letter still in lower case.
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v.Waz->text(), "1a");
    // With a modifier F12 and Escape do nothing.
    Tecla(Qt::Key_F12, Qt::ShiftModifier);
    Tecla(Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(v.isVisible());
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    // Escape counts as a cancellation, and the caller learns of it through Anulada.
    EXPECT_TRUE(qso::DatosConfirmacionQsl().Anulada);
}

TEST_F(Dialogo, ElCodigoDeMunicipioYLaListaDeMunicipios) {
    // Takes the folder of the logbook by dropping the last part of its path, and puts the
    // municipality database beside it.
    const QString ruta = libro.rutaLibro.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/Municip.mdb");
    if (!QFile::exists(ruta)) {
        ASSERT_TRUE(test::CopiaPlantillaMunicipios(ruta));
        // `m` ends with this block, so the rows are in the file and this handle is gone before the
        // dialog uses the path.
        auto m = db::Database::open(ruta);
        test::AnadeFilasComunes(*m);
    }
    // The path is kept outside the dialog, so the last line of the test clears it again for the
    // tests that follow.
    geo::EstableceRutaBaseMunicipios(ruta);
    ConfirmaPais& v = Abre(Valores({{3, "MADRID"}, {5, "PUEBLO"}}));
    // The order matters. 99999 comes after a known code, to show that an unknown one empties the
    // municipality found before while the code typed stays. The last pair leaves ALCALA DE HENARES
    // in the box, which the cancelled list below must not change.
    for (const auto& [codigo, nombre] :
         {std::pair{"28079", "MADRID"}, std::pair{"99999", ""}, std::pair{"", ""}, std::pair{"28005", "ALCALA DE HENARES"}}) {
        SCOPED_TRACE(codigo);
        Escribe(v.DME, QString::fromLatin1(codigo));
        Tecla(Qt::Key_Return);
        EXPECT_EQ(v.Municipio->text(), QString::fromLatin1(nombre));
        EXPECT_EQ(v.DME->text(), QString::fromLatin1(codigo));
    }
    // Cancelled, the list changes nothing; a municipality chosen fills three boxes.
    EnLaLista([](geo::FListMun& l) { l.Cancelar->click(); });
    // The click returns after the list has closed, so the boxes can be checked at once.
    v.VerMunicipio->click();
    EXPECT_EQ(v.Municipio->text(), "ALCALA DE HENARES");
    EXPECT_EQ(v.focusWidget(), v.DME);
    QString linea;
    // `linea` is captured by reference to bring the chosen line out of the lambda; the locator is
    // checked against it afterwards.
    EnLaLista([&linea](geo::FListMun& l) {
        const auto filas = l.ListMun->findItems(QStringLiteral("MOSTOLES"), Qt::MatchStartsWith);
        // A streamed ADD_FAILURE is a void expression and can be returned: it records the failure
        // and leaves before first() is called on an empty list.
        if (filas.isEmpty()) return ADD_FAILURE() << "no MOSTOLES";
        l.ListMun->setCurrentItem(filas.first());
        linea = filas.first()->text();
        l.Aceptar->click();
    });
    v.VerMunicipio->click();
    EXPECT_EQ(v.Municipio->text(), "MOSTOLES");
    EXPECT_EQ(v.DME->text(), "28092");
    // The locator is what follows the four characters of the arrow. In a line such as "X===>IN80"
    // the arrow is at 1, so the text is taken from 5.
    EXPECT_EQ(v.Locator->text(), linea.mid(linea.indexOf(QStringLiteral("===>")) + 4));
    geo::EstableceRutaBaseMunicipios({});
}

// --- the reception written through ConfirmaRecepcionQsl ---

class Recepcion : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        qso::DatosConfirmacionQsl() = {};
        // QSO 1 is Spanish on 14 MHz phone; QSO 2 carries the same award reference.
        libro.libro->execute(
            QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Barra, Banda, "
                           "Modo, Dxcc, Waz, Itu, Continente, Provincia, Concurso, LiteralRecibido, Notas, PideQsl, "
                           "QSLViaRecibida) VALUES (1, 'FIJA', ?, '10:00', 'EA4ABC', '/P', '14', 'USB', 'EA', '14', "
                           "'37', 'EU', 'MADRID', 'DME', 'DME-28079', 'MADRID', 'D', NULL), (2, 'FIJA', ?, '11:00', "
                           "'EA4XYZ', NULL, '7', 'CW', 'EA', '14', '37', 'EU', NULL, 'DME', 'DME-28079', 'MADRID', "
                           "NULL, NULL)"),
            {QDate(2024, 3, 1), QDate(2024, 3, 2)});
        // The reception is dated with this clock, so the date expected in the column is known
        // beforehand.
        platform::Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    }
    // The clock is shared by the process; left fixed, it would give later tests this date.
    void TearDown() override { platform::Clock::release(); }

    // Built again for each call, with pointers borrowed from `libro`, which must outlive the call.
    qso::ContextoConfirmacion Contexto() {
        return {libro.libro, libro.paises.BasePaisesAbierta(), libro.rutaDiplomas, nullptr};
    }
    // The dialog answered by `accion`, then the routine's result.
    bool Recibe(std::function<void(ConfirmaPais&)> accion, const char* indicativo = "EA4ABC", qint32 numero = 1) {
        // Prepared before the routine is called, because the routine does not return until its
        // dialog has been answered.
        AlAbrir<ConfirmaPais>([accion](ConfirmaPais* d) {
            if (!d) return ADD_FAILURE() << "no dialog";
            accion(*d);
        });
        return qso::ConfirmaRecepcionQsl(QString::fromLatin1(indicativo), numero, Contexto());
    }
    // A column name cannot be a bound parameter, so it is put into the SQL text and has to be a
    // literal of the test; the QSO number is bound. A NULL column comes back as a null QVariant,
    // which toString turns into "".
    QVariant Columna(const char* campo, int numero = 1) {
        return libro.libro->scalar(
            QStringLiteral("SELECT %1 FROM LibroRidedir WHERE NumeroQso = ?").arg(QLatin1String(campo)), {numero});
    }

    test::LibroPrueba libro;
};

TEST_F(Recepcion, CancelarNoCambiaNingunaTablaNiElPais) {
    // The dump is compared as a whole, so a change in any table it covers is noticed, not just one
    // in the QSO's row.
    const QString antes = libro.Volcado();
    ui::BoxScript guion;
    EXPECT_FALSE(Recibe([](ConfirmaPais& d) {
        // Way, S mark, province and entity are all changed before cancelling, so that a leak of
        // any of them would show.
        d.RecibidaVia(2)->click();
        d.MarcarConS->click();
        d.Provincia->setText(QStringLiteral("TOLEDO"));
        d.Entidad(1)->setText(QStringLiteral("OTRO NOMBRE"));
        d.Cancelar->click();
    }));
    EXPECT_TRUE(qso::DatosConfirmacionQsl().Anulada);
    EXPECT_EQ(libro.Volcado(), antes);
    EXPECT_EQ(guion.boxes().size(), 0);
    // Nor a QSO that is not there: no dialog, nothing written.
    EXPECT_FALSE(qso::ConfirmaRecepcionQsl(QStringLiteral("EA4ABC' OR '1'='1"), 1, Contexto()));
    // The callsign passed above carries quotes and must be taken as plain text: it matches no QSO,
    // so the call returns false and the dump is still the same.
    EXPECT_EQ(libro.Volcado(), antes);
}

TEST_F(Recepcion, LasViasSeAcumulanYLaSSeAnadeUnaVez) {
    ASSERT_TRUE(Recibe([](ConfirmaPais& d) {
        EXPECT_EQ(d.Label3->text(), "Puede marcar el QSO con S para posterior envío de QSL");
        d.RecibidaVia(2)->click();  // bureau
        d.MarcarConS->click();
        // A null QString goes into the box on purpose: the column must end as an empty text and
        // not as NULL.
        d.Provincia->setText(QString());
        d.Aceptar->click();
    }));
    EXPECT_EQ(Columna("QSLViaRecibida").toString(), "B");
    // The S is added behind the "D" already stored, which must not be lost.
    EXPECT_EQ(Columna("PideQsl").toString(), "DS");
    EXPECT_EQ(Columna("FechaReciboQsl").toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(Columna("Provincia").toString(), "");
    // Needed beside the comparison with "", because a NULL also reads as "".
    EXPECT_FALSE(Columna("Provincia").isNull());
    // The country of the row's key, on its band and mode, confirmed.
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");

    // A later date, to see that a repeated reception renews it.
    platform::Clock::setFixed(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    // Starting from "B", the first 4 gives "BE", the second leaves "BE", and 0 adds nothing. The S
    // mark is clicked in all three rounds and "DS" must not grow to "DSS".
    for (int via : {4, 4, 0}) {  // eQSL, eQSL again, no way given
        ASSERT_TRUE(Recibe([via](ConfirmaPais& d) {
            EXPECT_EQ(d.Label3->text(), "El QSO ya está marcado con S");
            d.RecibidaVia(via)->click();
            d.MarcarConS->click();
            d.Aceptar->click();
        }));
    }
    EXPECT_EQ(Columna("QSLViaRecibida").toString(), "BE");
    EXPECT_EQ(Columna("PideQsl").toString(), "DS");
    EXPECT_EQ(Columna("FechaReciboQsl").toDate(), QDate(2024, 6, 1));
}

TEST_F(Recepcion, ElConcursoNoSeCortaYLaEntidadNuevaLlegaATodosLosQso) {
    const QString concurso = QStringLiteral("CONCURSO NACIONAL DE TELEGRAFIA Y FONIA EDICION 2024");
    // The text has 52 characters. The check protects the test itself: with a name of 32 or fewer a
    // cut at that length would go unseen.
    ASSERT_GT(concurso.size(), 32);
    // A reference without a hyphen and an empty Notas make row 1 a contest, so that no entity is
    // asked for it and row 2 is the one under test.
    libro.libro->execute(QStringLiteral("UPDATE LibroRidedir SET Concurso = ?, LiteralRecibido = '599001', Notas = '' "
                                        "WHERE NumeroQso = 1"),
                         {concurso});
    ASSERT_TRUE(Recibe([](ConfirmaPais& d) {
        // Row 2 gets the award and the reference with a new entity name.
        QTest::mouseClick(d.VerDiplomas(2), Qt::LeftButton);
        QApplication::processEvents();
        QListWidget* lista = d.ListaDiplomas(2);
        // Item 0 is "NINGUNO"; item 1 is the award.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
        EXPECT_EQ(d.Diploma(2)->text(), "DME");
        EXPECT_EQ(d.Id(2)->text(), "DME-");
        // Only the number goes here. The type "DME-" is already in its own box, and the two are
        // joined into "DME-28079" when saved.
        d.Referencia(2)->setText(QStringLiteral("28079"));
        d.Entidad(2)->setText(QStringLiteral("VILLA DE MADRID"));
        d.Aceptar->click();
    }));
    EXPECT_EQ(Columna("Concurso").toString(), concurso);
    EXPECT_EQ(Columna("LiteralRecibido").toString(), "599001");
    EXPECT_EQ(Columna("Diploma2").toString(), "DME");
    EXPECT_EQ(Columna("LiteralRecibido2").toString(), "DME-28079");
    EXPECT_EQ(Columna("NombreRef2").toString(), "VILLA DE MADRID");
    // The listed reference is renamed in the award's list and in the other QSO.
    EXPECT_EQ(Columna("Notas", 2).toString(), "VILLA DE MADRID");
    // Opened again by its path, so that the name is read from the database and not from the
    // dialog.
    auto diplomas = db::Database::open(libro.rutaDiplomas);
    EXPECT_EQ(diplomas->scalar(QStringLiteral("SELECT Entidad FROM RefValidas WHERE Referencia = '28079'")).toString(),
              "VILLA DE MADRID");
}

TEST_F(Recepcion, UnaEscrituraQueFallaNoDejaNada) {
    const QString antes = libro.Volcado();
    ui::BoxScript guion;
    // The answer is queued beforehand, since the error box comes up inside the call to Recibe.
    guion.answer(ui::Answer::Ok);
    // Makes the next commit fail, and so has to come after the SQL of the preparation and just
    // before the reception.
    db::testing::failNextCommit();
    EXPECT_FALSE(Recibe([](ConfirmaPais& d) {
        d.RecibidaVia(1)->click();
        d.Entidad(1)->setText(QStringLiteral("OTRO"));  // a rename in the awards database too
        d.Aceptar->click();
    }));
    // The result is false, as with a cancellation; the message box is what tells the two apart.
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_TRUE(guion.boxes()[0].text.startsWith(QStringLiteral("No se ha podido anotar la recepción de la QSL.")));
    // An equal dump means that the parts already written when the commit failed were undone.
    EXPECT_EQ(libro.Volcado(), antes);
}

// --- the logbook window ---

class LibroQsl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!libro.listo()) GTEST_SKIP() << "templates not built";
        qso::Qso() = {};
        qso::EntradaQso() = {};
        qso::DatosConfirmacionQsl() = {};
        // The selectors outlive the window, so they get fixed values here instead of whatever an
        // earlier test chose.
        qso::Selectores().IndiceBandaActual = 4;
        qso::Selectores().IndiceModoActual = 1;
        // QSO n with its QSL marks.
        const struct {
            const char* indicativo;
            const char* banda;
            // A null pointer is stored as NULL, the state of a QSO that never had a mark.
            const char* pide;
            // Stored as dates: when true, the reception gets 1 February and the sending 2 February
            // 2024; when false, NULL.
            bool recibida, enviada;
        } qsos[] = {
            {"EA4AA", "14", "SD", false, false},  // 1
            {"EA4AB", "14", "D", false, false},   // 2
            {"EA4AC", "7", "QS", false, false},   // 3
            {"EA4AD", "7", "Q", true, false},     // 4
            {"EA4AE", "14", nullptr, true, true},  // 5
            {"EA4AF", "7", "s", false, true},     // 6: a lower-case letter is no mark
        };
        // Numbers follow the order of the table, from 1 to 6, and serve also as the day in
        // January. The tests below rely on them.
        int n = 0;
        for (const auto& q : qsos) {
            ++n;
            // QSO 1 alone gets a "/P", so that its full callsign differs from its base call; in
            // the others Barra is NULL.
            libro.libro->execute(
                QStringLiteral("INSERT INTO LibroRidedir (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Barra, "
                               "Banda, Modo, QsoVia, Dxcc, Waz, Itu, Continente, PideQsl, FechaReciboQsl, "
                               "FechaEnvioQsl, IndicativoPropio) VALUES (?, 'FIJA', ?, '10:00', ?, ?, ?, 'USB', 'N', "
                               "'EA', '14', '37', 'EU', ?, ?, ?, 'EA4ZZZ')"),
                {n, QDate(2024, 1, n), QString::fromLatin1(q.indicativo),
                 n == 1 ? QVariant(QStringLiteral("/P")) : QVariant(), QString::fromLatin1(q.banda),
                 q.pide ? QVariant(QString::fromLatin1(q.pide)) : QVariant(),
                 q.recibida ? QVariant(QDate(2024, 2, 1)) : QVariant(),
                 q.enviada ? QVariant(QDate(2024, 2, 2)) : QVariant()});
        }
        // Level with the rows inserted, so a QSO added through the window becomes number 7.
        libro.libro->execute(QStringLiteral("UPDATE Control SET UltimoQso = ?"), {n});
        registro = std::make_unique<estaciones::RegistroEstacion>(libro.estaciones);
        bandas = libro.libro->openRecordset(QStringLiteral("Select * From Banda"), db::RecordsetType::Dynaset);
        if (!bandas->eof()) bandas->edit();
        platform::Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(12, 0)));
    }
    void TearDown() override {
        // The window holds plain pointers to `registro` and `bandas`, so it must be gone before
        // them.
        ventana.reset();
        bandas.reset();
        registro.reset();
        qsl::DescargaTipoQsl();
        platform::Clock::release();
    }
    FLibroG& Abre() {
        qso::ContextoLibro c = test::ContextoLibroPrueba(libro, registro.get(), bandas.get(), &lon, &lat);
        c.EnHoraLocal = true;
        ventana = std::make_unique<FLibroG>(c);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }
    // The window active again, as after a modal dialog; then the key to the
    // control with its focus.
    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // A closed dialog can leave no window active, and the window needs to be active again
        // before it gets a key.
        if (!ventana->isActiveWindow()) {
            QApplication::setActiveWindow(ventana.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        }
        // Asks the window for its own focus widget, which it remembers even while inactive;
        // QApplication::focusWidget() would then give null or a widget of another window.
        QWidget* foco = ventana->focusWidget();
        QTest::keyClick(foco ? foco : ventana.get(), k, m);
    }
    // F2, a criterion on the band when given, F12.
    void Consulta(const QString& banda = {}) {
        Tecla(Qt::Key_F2);
        // Without a band there is no criterion and the list holds all the QSOs.
        if (!banda.isEmpty()) {
            QLineEdit* caja = ventana->Text1(qso::col::Banda);
            caja->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(caja, banda);
        }
        Tecla(Qt::Key_F12);
    }
    QVariant Columna(const char* campo, int numero) {
        return libro.libro->scalar(
            QStringLiteral("SELECT %1 FROM LibroRidedir WHERE NumeroQso = ?").arg(QLatin1String(campo)), {numero});
    }
    QString Estado() const { return qso::Qso().EstadoEntrada; }

    test::LibroPrueba libro;
    std::unique_ptr<estaciones::RegistroEstacion> registro;
    std::unique_ptr<db::Recordset> bandas;
    std::unique_ptr<FLibroG> ventana;
    // One script for the whole test, so the closing check of unexpected() covers all the boxes
    // since the fixture was built.
    ui::BoxScript guion;
    float lon = 700000.0f, lat = 700000.0f;
};

// The country is marked confirmed before the dialog and stays so when the
// dialog is cancelled; the QSO itself is written only when it is accepted.
TEST_F(LibroQsl, RecibirQslMarcaElPaisAntesDelDialogoYSoloAceptadoEscribeElQso) {
    FLibroG& v = Abre();
    Consulta();
    ASSERT_EQ(v.TextoCelda(qso::CeldaLista::NumeroQso, 0), "1");
    // Joins the three columns of the reception into one text, with NULL read as empty, so that one
    // comparison covers them. The variable has the name of the namespace, but before "::" only
    // namespaces and types are looked up, so qso::CeldaLista still works below.
    auto qso = [&] {
        return libro.libro->scalar(QStringLiteral("SELECT COALESCE(FechaReciboQsl, '') || '|' || "
                                                  "COALESCE(QSLViaRecibida, '') || '|' || COALESCE(PideQsl, '') "
                                                  "FROM LibroRidedir WHERE NumeroQso = 1"))
            .toString();
    };
    const QString antes = qso();
    // The country starts without a mark, so the "C" seen later comes from F6.
    ASSERT_EQ(libro.Marca("EA", "Banda5Fonia"), "");
    AlAbrir<ConfirmaPais>([this](ConfirmaPais* d) {
        if (!d) return ADD_FAILURE() << "no dialog";
        EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");  // already, while the dialog is open
        d->Cancelar->click();
    });
    Tecla(Qt::Key_F6);
    EXPECT_EQ(qso(), antes);
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
    EXPECT_EQ(v.TextoCelda(qso::CeldaLista::FechaReciboQsl, 0), "");
    // After the cancelled dialog the focus is back on the highlighted line, ready for the next
    // key.
    EXPECT_EQ(v.focusWidget(), v.Celdas(qso::CeldaLista::NumeroQso)->at(0));

    AlAbrir<ConfirmaPais>([](ConfirmaPais* d) {
        if (!d) return ADD_FAILURE() << "no dialog";
        d->RecibidaVia(3)->click();  // LoTW
        d->Aceptar->click();
    });
    // The second reception goes through the button, which must do the same as F6.
    QTest::mouseClick(v.RecibirQsl, Qt::LeftButton);
    EXPECT_EQ(Columna("QSLViaRecibida", 1).toString(), "L");
    EXPECT_EQ(Columna("FechaReciboQsl", 1).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(libro.Marca("EA", "Banda5Fonia"), "C");
    // The row shows the reception.
    EXPECT_EQ(v.TextoCelda(qso::CeldaLista::FechaReciboQsl, 0), "R");
    // The letter of the way, "L" for button 3, has its own cell beside the "R" of the reception.
    EXPECT_EQ(v.TextoCelda(qso::CeldaLista::ReciboQsl, 0), "L");
    EXPECT_EQ(Estado(), "");
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(LibroQsl, LasSeleccionesDeEnvioYLaViaQueEntregan) {
    FLibroG& v = Abre();
    Consulta();
    ASSERT_EQ(qso::EntradaQso().TotalRegistrosLista, 6);
    const struct {
        // The row to choose in List1, counted from 0.
        int seleccion;
        // In ascending order, because the numbers seen are sorted before comparing.
        QList<int> qsos;
        const char* via;
    } casos[] = {
        {0, {1}, ""},  // the highlighted QSO, by its base call
        {1, {1, 3}, ""},          {2, {1, 2}, "D"}, {3, {}, "B"},    {6, {3, 4}, "Q"}, {7, {1}, "D"},
        {11, {3}, "X"},           {12, {4}, ""},    {13, {1, 2, 3, 4, 5, 6}, ""}, {14, {1, 2, 3, 4}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.seleccion);
        QList<int> vistos;
        // Starts as "-" so that an expected empty way is met only if the dialog really opened and
        // gave an empty one.
        QString via = QStringLiteral("-");
        bool abierto = false;
        Tecla(Qt::Key_F5);
        ASSERT_EQ(Estado(), "ENVIAR QSL");
        // While the selection is open the map button is off and the station frame and list
        // navigation give way; the same points are checked the other way round after F12.
        EXPECT_FALSE(v.Mapas->isEnabled());
        EXPECT_TRUE(v.SelTipoQsl->isVisible());
        EXPECT_FALSE(v.FrameEstaciones->isVisible());
        EXPECT_FALSE(v.NavegacionActiva());
        EXPECT_EQ(v.List1->count(), 15);
        v.List1->setCurrentRow(c.seleccion);
        // The window opens only on a selection with QSOs.
        if (!c.qsos.isEmpty()) AlAbrir<qsl::FTipoQsl>([&](qsl::FTipoQsl* d) {
            // The locals can be captured by reference because the dialog opens and closes inside
            // the F12 below, within this round of the loop.
            abierto = true;
            const qsl::SeleccionQsl& s = qsl::Seleccion();
            via = s.ViaQslSeleccionada;
            // The selection counts as cancelled from the moment the dialog opens, until an output
            // is accepted.
            EXPECT_TRUE(s.TipoQslCancelado);
            // Begins with moveFirst so as not to depend on the row where the recordset was left.
            for (s.ConsultaQsl->moveFirst(); !s.ConsultaQsl->eof(); s.ConsultaQsl->moveNext())
                vistos << int(s.ConsultaQsl->value(QStringLiteral("NumeroQso")).toLongLong());
            d->Cancelar->click();
        });
        Tecla(Qt::Key_F12);
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, c.qsos);
        // Checked apart from the numbers: a dialog opened on an empty selection would also give an
        // empty list.
        EXPECT_EQ(abierto, !c.qsos.isEmpty());
        // Without a dialog nothing sets `via`, so there is nothing to compare. That is the case of
        // selection 3, as no QSO is marked B.
        if (abierto) {
            EXPECT_EQ(via, QString::fromLatin1(c.via));
        }
        // Back to the list, the state kept until the next command.
        EXPECT_EQ(Estado(), "ENVIAR QSL");
        EXPECT_FALSE(v.SelTipoQsl->isVisible());
        EXPECT_TRUE(v.FrameEstaciones->isVisible());
        EXPECT_TRUE(v.NavegacionActiva());
        EXPECT_TRUE(v.Qsl->isEnabled());
        EXPECT_FALSE(v.Aceptar->isEnabled());
        EXPECT_TRUE(v.Mapas->isEnabled());
    }
    EXPECT_EQ(v.List1->item(11)->text(), "QSL de los QSO con QSL solicitada vía QDure (Marcados con 'SQ')");

    // Esc in the list: back to browsing, nothing handed over.
    Tecla(Qt::Key_F5);
    // Escape clears the state to "", whereas a selection handed over leaves it at "ENVIAR QSL".
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(Estado(), "");
    EXPECT_FALSE(v.SelTipoQsl->isVisible());
    EXPECT_TRUE(v.FrameEstaciones->isVisible());
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(LibroQsl, LaListaSeleccionadaEsLaDeLaConsulta) {
    FLibroG& v = Abre();
    Consulta(QStringLiteral("7"));
    // QSOs 3, 4 and 6 are the ones on band 7.
    ASSERT_EQ(qso::EntradaQso().TotalRegistrosLista, 3);
    QList<int> vistos;
    AlAbrir<qsl::FTipoQsl>([&](qsl::FTipoQsl* d) {
        if (!d) return ADD_FAILURE() << "no dialog";
        auto* c = qsl::Seleccion().ConsultaQsl;
        for (c->moveFirst(); !c->eof(); c->moveNext())
            vistos << int(c->value(QStringLiteral("NumeroQso")).toLongLong());
        d->Cancelar->click();
    });
    Tecla(Qt::Key_F5);
    // The same selection gave the six QSOs when the list was the whole logbook; here it must stay
    // within the three of the query.
    v.List1->setCurrentRow(13);
    Tecla(Qt::Key_F12);
    EXPECT_EQ(vistos, (QList<int>{3, 4, 6}));
    EXPECT_EQ(v.TextoCelda(qso::CeldaLista::NumeroQso, 0), "3");
}

TEST_F(LibroQsl, QslTrasUnAltaEntregaEseQsoYMuestraSusMarcas) {
    FLibroG& v = Abre();
    Tecla(Qt::Key_F1);
    // Typed in lower case, as an operator may do.
    QTest::keyClicks(v.Text1(qso::col::Indicativo), QStringLiteral("ea4bcd"));
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_F12);
    ASSERT_EQ(Estado(), "QSL") << guion.texts().join(QLatin1Char('|')).toStdString();
    QList<int> vistos;
    QString via = QStringLiteral("-");
    // In the QSL state that follows a saved QSO, F5 opens the dialog directly, with no selection
    // to choose first, so the action has to be ready before the key.
    AlAbrir<qsl::FTipoQsl>([&](qsl::FTipoQsl* d) {
        if (!d) return ADD_FAILURE() << "no dialog";
        auto* c = qsl::Seleccion().ConsultaQsl;
        via = qsl::Seleccion().ViaQslSeleccionada;
        for (c->moveFirst(); !c->eof(); c->moveNext()) {
            vistos << int(c->value(QStringLiteral("NumeroQso")).toLongLong());
            // What an output leaves in the QSO.
            c->edit();
            c->setValue(QStringLiteral("FechaEnvioQsl"), QDate(2024, 5, 10));
            c->setValue(QStringLiteral("PideQsl"), QStringLiteral("B"));
            c->update();
        }
        d->Cancelar->click();
    });
    Tecla(Qt::Key_F5);
    // Six QSOs were there, so the one just added is number 7, and it is the only one handed over.
    EXPECT_EQ(vistos, QList<int>{7});
    EXPECT_EQ(via, "");
    // The stored date appears as day, month and year. It has to be shown even though the dialog
    // was closed with Cancelar.
    EXPECT_EQ(v.Text1(qso::CajaDeColumna(qso::col::FechaEnvioQsl))->text(), "10-05-2024");
    EXPECT_EQ(v.Text1(qso::CajaDeColumna(qso::col::PideQsl))->text(), "B");
    EXPECT_EQ(Estado(), "QSL");
    // The focus is on the button for a new QSO, so the operator can go on logging.
    EXPECT_EQ(v.focusWidget(), v.AltaReg);
    EXPECT_EQ(guion.unexpected(), 0);
}

}  // namespace prueba_recepcionqsl

namespace prueba_recepcionqsl {

// The statistics panel follows the highlighted QSO while it is shown, and
// shows the one highlighted when it comes back; the digital panel and it take
// turns.
TEST_F(LibroQsl, ElPanelDeEstadisticaMuestraLaEstacionResaltada) {
    FLibroG& v = Abre();
    Consulta();
    ASSERT_EQ(v.TextoCelda(qso::CeldaLista::NumeroQso, 0), "1");
    const auto bandas = paises::LeeBandasLibro(*libro.libro);
    // The number of a band is looked up in the logbook's own band table and not written here as a
    // constant.
    const int b14 = paises::NumeroBanda(bandas, QStringLiteral("14"));
    const int b7 = paises::NumeroBanda(bandas, QStringLiteral("7"));
    // Zero would not be a usable band number, so the test stops before asking for boxes with it.
    ASSERT_GT(b14, 0);
    ASSERT_GT(b7, 0);
    // The grids are kept by class of mode, and the fixture's QSOs are all in USB, so one class
    // serves for them.
    const auto fonia = paises::ClaseDeModo(QStringLiteral("USB"));
    EXPECT_FALSE(v.Estadisticas->isVisible());
    ASSERT_TRUE(v.Estadistica->isEnabled());
    QTest::mouseClick(v.Estadistica, Qt::LeftButton);
    EXPECT_TRUE(v.Estadisticas->isVisible());
    EXPECT_FALSE(v.PanelRadio->isVisible());
    // EA4AA, logged as EA4AA/P, worked on 14 and not confirmed.
    EXPECT_EQ(v.Estadisticas->TextoCasilla(b14, fonia, qso::kCuadroEstacion), "T");
    EXPECT_EQ(v.Estadisticas->TextoCasilla(b7, fonia, qso::kCuadroEstacion), "");
    // EA4AD, on 7 with its card received.
    for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Down);
    // Three steps down from row 0 reach row 3, which is QSO 4. This is checked first, so a wrong
    // row is not taken for a wrong grid.
    ASSERT_EQ(v.TextoCelda(qso::CeldaLista::Indicativo, qso::EntradaQso().FilaListaQsos), "EA4AD");
    EXPECT_EQ(v.Estadisticas->TextoCasilla(b7, fonia, qso::kCuadroEstacion), "C");
    // The "T" of the previous station must be gone: the grid is filled anew and not added to.
    EXPECT_EQ(v.Estadisticas->TextoCasilla(b14, fonia, qso::kCuadroEstacion), "");

    // The grids and the station panel with its digital page take turns.
    QTest::mouseClick(v.ModosDigitales, Qt::LeftButton);
    EXPECT_TRUE(v.PanelRadio->isVisible());
    // The digital button brings back the station panel with page 4 in view.
    EXPECT_TRUE(v.Panel().FrameMenu(4)->isVisible());
    EXPECT_FALSE(v.Estadisticas->isVisible());
    // Moved while hidden: brought back, the grids are of the QSO now highlighted.
    for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Up);
    ASSERT_EQ(v.TextoCelda(qso::CeldaLista::NumeroQso, qso::EntradaQso().FilaListaQsos), "1");
    QTest::mouseClick(v.Estadistica, Qt::LeftButton);
    EXPECT_EQ(v.Estadisticas->TextoCasilla(b14, fonia, qso::kCuadroEstacion), "T");
    // The "C" of EA4AD, shown last before the panel was hidden, must not remain.
    EXPECT_EQ(v.Estadisticas->TextoCasilla(b7, fonia, qso::kCuadroEstacion), "");
    EXPECT_EQ(guion.unexpected(), 0);
}

// With the statistics frame hidden, as it opens, the grids and the bands the
// spot alert reads are still those of the highlighted callsign; the frame
// carries the logbook's own legend.
TEST_F(LibroQsl, ConElPanelOcultoLasCasillasYLasBandasSonDeLaEstacionResaltada) {
    FLibroG& v = Abre();
    Consulta();
    ASSERT_FALSE(v.Estadisticas->isVisible());
    const auto bandas = paises::LeeBandasLibro(*libro.libro);
    const int b14 = paises::NumeroBanda(bandas, QStringLiteral("14"));
    const int b7 = paises::NumeroBanda(bandas, QStringLiteral("7"));
    ASSERT_GT(b14, 0);
    ASSERT_GT(b7, 0);
    const auto fonia = paises::ClaseDeModo(QStringLiteral("USB"));
    // A reference to the shared list, so each round reads what the last move left there.
    const auto& trabajadas = qso::ListasBandas().BandasTrabajadas;
    struct Paso {
        // Steps from the row where the previous round ended; a negative number means upwards.
        int bajadas;
        const char* indicativo;
        const char* en14;
        const char* en7;
    };
    // EA4AA worked on 14; EA4AD on 7 with its card received.
    for (const Paso& p : {Paso{0, "EA4AA", "T", ""}, Paso{3, "EA4AD", "", "C"}, Paso{-3, "EA4AA", "T", ""}}) {
        SCOPED_TRACE(p.indicativo);
        // 0 stays on row 0, 3 goes down to row 3 and -3 comes back up. The return shows that the
        // values of EA4AD are replaced.
        for (int i = 0; i < std::abs(p.bajadas); ++i) Tecla(p.bajadas > 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(v.TextoCelda(qso::CeldaLista::Indicativo, qso::EntradaQso().FilaListaQsos).left(5),
                  QString::fromLatin1(p.indicativo));
        EXPECT_EQ(v.Estadisticas->TextoCasilla(b14, fonia, qso::kCuadroEstacion), p.en14);
        EXPECT_EQ(v.Estadisticas->TextoCasilla(b7, fonia, qso::kCuadroEstacion), p.en7);
        // Band numbers start at 1 and the list at 0, hence the minus one. A mark of either kind,
        // "T" or "C", puts the band's text there; an empty mark leaves the place empty.
        EXPECT_EQ(trabajadas[size_t(b14 - 1)], *p.en14 ? QStringLiteral("14") : QString());
    }
    EXPECT_FALSE(v.Estadisticas->isVisible());
    QStringList leyenda;
    for (QLabel* l : v.Estadisticas->findChildren<QLabel*>())
        if (l->text().contains(QLatin1Char('='))) leyenda << l->text();
    // The labels with an "=" are the legend's. They are compared in order and with their exact
    // spacing, which is uneven in the first one.
    EXPECT_EQ(leyenda, (QStringList{"T =Trabajada", "C = Confirmada", "E = QSL Enviada"}));
    EXPECT_EQ(guion.unexpected(), 0);
}

// F11 turns the rotor as its button does, while the button is enabled.
TEST_F(LibroQsl, F11PulsaElBotonDelRotor) {
    FLibroG& v = Abre();
    QPushButton* rotor = v.PanelRadio->Rotor().Rotor;
    int pulsado = 0;
    // Counts the button's own clicked signal, so the key is seen to go through the button and not
    // round it.
    QObject::connect(rotor, &QPushButton::clicked, [&] { ++pulsado; });
    // Set by hand, so the test does not depend on whether a rotor is configured.
    rotor->setEnabled(false);
    Tecla(Qt::Key_F11);
    EXPECT_EQ(pulsado, 0);
    rotor->setEnabled(true);
    Tecla(Qt::Key_F11);
    EXPECT_EQ(pulsado, 1);
}

// A click beside the controls of a frame or panel puts the focus back where
// the state wants it: on the highlighted line while browsing.
TEST_F(LibroQsl, LosMarcosDevuelvenElFoco) {
    FLibroG& v = Abre();
    Consulta();
    QWidget* celda = v.Celdas(qso::CeldaLista::NumeroQso)->at(0);
    ASSERT_EQ(v.focusWidget(), celda);
    // The casts give the list a single element type, without which the loop could not deduce one
    // from different classes of pointer.
    for (QWidget* marco : {static_cast<QWidget*>(v.FrameLista), static_cast<QWidget*>(v.FrameEstaciones),
                           static_cast<QWidget*>(v.PanelDxcc), static_cast<QWidget*>(v.Panel().FrameMenu(1))}) {
        SCOPED_TRACE(marco->objectName().toStdString());
        // The focus is first moved off the line; otherwise the check at the end would pass without
        // the click having done anything.
        v.Text1(qso::col::Banda)->setFocus(Qt::OtherFocusReason);
        // Looks for a point of the frame that no child covers, row by row and in steps of two
        // pixels. A null QPoint is (0, 0) and x starts at 1, so a point found is never null and
        // the outer loop can stop on it.
        QPoint libre;
        for (int y = 0; y < marco->height() && libre.isNull(); y += 2)
            for (int x = 1; x < marco->width(); x += 2)
                if (!marco->childAt(x, y)) {
                    libre = {x, y};
                    break;
                }
        QTest::mouseClick(marco, Qt::LeftButton, {}, libre);
        EXPECT_EQ(v.focusWidget(), celda);
    }
}

}  // namespace prueba_recepcionqsl
