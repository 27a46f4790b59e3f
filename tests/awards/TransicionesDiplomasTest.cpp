// The awards window's modes as the operator moves between them: every
// transition of the mode word from one table, the delete question, the
// statistics hiding the window, a database failing while an award is
// chosen, the award combo's text and the date boxes' room.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "VentanaApoyo.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

using namespace bv::diplomas;
using bv::test::Carpeta;
using bv::test::Nuevo;
using bv::test::Ventana;
using bv::ui::Answer;
namespace db = bv::db;

namespace {

// Awards 1, 2 ... in the given order, each complete enough to be saved again.
struct Premios : Carpeta {
    explicit Premios(const QStringList& nombres) {
        qint32 n = 0;
        for (const QString& nombre : nombres) {
            Diploma(++n, nombre, QStringLiteral("Paises"), QStringLiteral("Usuario"), {true});
            Filas("BandasValidas", n, {{"20M"}});
            Filas("ModosValidos", n, {{"SSB"}});
            Filas("PaisesValidos", n, {{"281"}});
        }
        Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("UPDATE AdmDiplomas SET NumeroDiploma = ?"), {n});
    }
};

int FilasDiploma() {
    auto rs = Diplomas().BaseDiplomasAbierta->openRecordset(QStringLiteral("SELECT count(*) FROM Diploma"),
                                                             db::RecordsetType::Snapshot);
    return rs->value(0).toInt();
}

QString TextoCombo(const Ventana& z) {
    // The combo's text portion: the line edit beside its always-open list.
    for (auto* l : z.w("ListaDiplomas")->findChildren<QLineEdit*>()) return l->text();
    return QStringLiteral("(sin texto)");
}

const QStringList kModo0{"Alta", "Salir"};
const QStringList kModo1{"Alta", "Modificar", "BorraReg", "Salir", "Estadist"};
const QStringList kEdicion{"Aceptar", "Cancelar"};

TEST(TransicionesDiplomas, CadaTransicionDelModoComoLaHaceElOperador) {
    using Paso = std::function<void(Ventana&)>;
    const auto tecla = [](Qt::Key k) { return [k](Ventana& z) { z.Pulsa(k); }; };
    const auto boton = [](const char* b) { return [b](Ventana& z) { z.w<QPushButton>(b)->click(); }; };
    const auto y = [](Paso a, Paso b) { return [a, b](Ventana& z) { a(z); b(z); }; };
    bool ocultaMientras = false;
    const struct {
        const char* nombre;
        QStringList diplomas;
        Paso hasta;  // to the mode the transition starts from
        Paso evento;
        QList<Answer> respuestas;
        int modo;
        const char* foco;  // nullptr: not looked at
        QStringList ordenes;
        QString muestra;  // the Diploma box
        QStringList lista;
        const char* primeraCaja;  // the first box's text begins so; nullptr: no box
        std::function<void(Ventana&)> luego;
    } casos[] = {
        {"arranque sin diplomas", {}, {}, {}, {}, 0, "Alta", kModo0, "", {}, nullptr, {}},
        {"arranque con diplomas", {"BETA", "ALFA"}, {}, {}, {}, 1, nullptr, kModo1, "ALFA", {"ALFA", "BETA"}, nullptr,
         {}},
        {"0 Alta", {}, {}, tecla(Qt::Key_F1), {}, 2, "Diploma", kEdicion, "", {}, nullptr, {}},
        {"1 Alta vacía listas y cajas", {"ALFA"}, {}, tecla(Qt::Key_F1), {}, 2, "Diploma", kEdicion, "", {"ALFA"},
         nullptr,
         [](Ventana& z) {
             for (const char* l : {"ListaPaises", "ListaBandas", "ListaModos"}) EXPECT_TRUE(z.Lineas(l).isEmpty()) << l;
             EXPECT_FALSE(z.w("PanelDiploma")->isEnabled());
         }},
        {"1 elección de otro con el ratón", {"ALFA", "BETA"}, {},
         [](Ventana& z) {
             z.Mueve("PanelDiploma");
             auto* lista = z.w<QListWidget>("ListaDiplomas");
             QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
         },
         {}, 1, nullptr,
         kModo1, "BETA", {"ALFA", "BETA"}, nullptr, [](Ventana&) { EXPECT_EQ(Diplomas().DiplomaNumero, 2); }},
        {"1 elección de otro con las teclas", {"ALFA", "BETA"}, {},
         [](Ventana& z) {
             z.Mueve("PanelDiploma");
             QTest::keyClick(z.w<QListWidget>("ListaDiplomas"), Qt::Key_Down);
         },
         {}, 1, nullptr, kModo1, "BETA", {"ALFA", "BETA"}, nullptr,
         [](Ventana&) { EXPECT_EQ(Diplomas().DiplomaNumero, 2); }},
        {"1 Modificar", {"ALFA"}, {}, tecla(Qt::Key_F2), {}, 3, "FechaDesde", kEdicion, "ALFA", {"ALFA"}, nullptr, {}},
        {"1 Borrar, Sí, quedan", {"ALFA", "BETA"}, {}, boton("BorraReg"), {Answer::Yes}, 1, nullptr, kModo1, "BETA",
         {"BETA"}, "De verdad quiere BORRAR", [](Ventana&) { EXPECT_EQ(FilasDiploma(), 1); }},
        {"1 Borrar, Sí, ninguno", {"ALFA"}, {}, boton("BorraReg"), {Answer::Yes}, 0, "Alta", kModo0, "ALFA", {},
         "De verdad quiere BORRAR", [](Ventana&) { EXPECT_EQ(FilasDiploma(), 0); }},
        {"1 Borrar, No", {"ALFA"}, {}, boton("BorraReg"), {Answer::No}, 1, nullptr, kModo1, "ALFA", {"ALFA"},
         "De verdad quiere BORRAR este DIPLOMA",
         [](Ventana&) {
             const bv::ui::RecordedBox& b = bv::ui::BoxScript::current()->boxes().first();
             EXPECT_EQ(b.title, QStringLiteral("VERIFICAR BORRADO DE QSO"));
             EXPECT_EQ(b.buttons, bv::ui::Buttons::YesNo);
             EXPECT_EQ(b.icon, bv::ui::Icon::Critical);
             EXPECT_EQ(b.defaultAnswer.value_or(Answer::Yes), Answer::No);
             EXPECT_EQ(FilasDiploma(), 1);
         }},
        {"2 Aceptar, valen", {"BETA"}, [](Ventana& z) { Nuevo(z, QStringLiteral("ALFA NUEVO")); },
         tecla(Qt::Key_F12), {}, 1, nullptr, kModo1, "ALFA NUEVO", {"ALFA NUEVO", "BETA"}, nullptr,
         [](Ventana&) { EXPECT_EQ(FilasDiploma(), 2); }},
        {"2 Aceptar, falla una", {"BETA"},
         y(tecla(Qt::Key_F1), [](Ventana& z) { z.w<QLineEdit>("FechaDesde")->setText(QStringLiteral("01-01-2020")); }),
         tecla(Qt::Key_F12), {}, 2, nullptr, kEdicion, "", {"BETA"}, "Falta el nombre del diploma",
         [](Ventana& z) {
             EXPECT_EQ(z.Texto("FechaDesde"), QStringLiteral("01-01-2020"));
             EXPECT_EQ(FilasDiploma(), 1);
         }},
        {"2 Cancelar, hay", {"BETA"}, tecla(Qt::Key_F1), tecla(Qt::Key_Escape), {}, 1, "Alta", kModo1, "BETA",
         {"BETA"}, nullptr, {}},
        {"2 Cancelar, no hay", {}, tecla(Qt::Key_F1), tecla(Qt::Key_Escape), {}, 0, "Alta", kModo0, "", {}, nullptr,
         {}},
        {"3 Aceptar, Sí", {"ALFA"},
         y(tecla(Qt::Key_F2), [](Ventana& z) { z.w<QLineEdit>("Diploma")->setText(QStringLiteral("ALFA 2")); }),
         tecla(Qt::Key_F12), {Answer::Yes}, 1, nullptr, kModo1, "ALFA 2", {"ALFA 2"}, "La modificación", {}},
        {"3 Aceptar, No", {"ALFA"},
         y(tecla(Qt::Key_F2), [](Ventana& z) { z.w<QLineEdit>("Diploma")->setText(QStringLiteral("ALFA 2")); }),
         tecla(Qt::Key_F12), {Answer::No}, 1, nullptr, kModo1, "ALFA 2", {"ALFA 2"}, "La modificación", {}},
        {"3 Aceptar, Cancelar", {"ALFA"},
         y(tecla(Qt::Key_F2), [](Ventana& z) { z.w<QLineEdit>("Diploma")->setText(QStringLiteral("ALFA 2")); }),
         tecla(Qt::Key_F12), {Answer::Cancel}, 3, nullptr, kEdicion, "ALFA 2", {"ALFA"}, "La modificación", {}},
        {"3 Aceptar, falla una", {"ALFA"},
         y(tecla(Qt::Key_F2), [](Ventana& z) { z.w<QLineEdit>("Diploma")->clear(); }), tecla(Qt::Key_F12), {}, 3,
         nullptr, kEdicion, "", {"ALFA"}, "Falta el nombre del diploma", {}},
        {"3 Cancelar", {"ALFA"},
         y(tecla(Qt::Key_F2), [](Ventana& z) { z.w<QLineEdit>("Diploma")->setText(QStringLiteral("OTRO")); }),
         tecla(Qt::Key_Escape), {}, 1, "Alta", kModo1, "ALFA", {"ALFA"}, nullptr, {}},
        {"1 Estadística", {"ALFA"},
         [&ocultaMientras](Ventana& z) {
             Diplomas().EstadisticaCargada = true;
             z.v.Lugares().AbreEstadistica = [&ocultaMientras, &z] {
                 ocultaMientras = !z.v.isVisible() && !Diplomas().EstadisticaCargada;
                 z.v.show();
             };
         },
         tecla(Qt::Key_F3), {}, 1, nullptr, kModo1, "ALFA", {"ALFA"}, nullptr,
         [&ocultaMientras](Ventana& z) {
             EXPECT_TRUE(ocultaMientras);
             EXPECT_TRUE(z.v.isVisible());
         }},
        {"2 orden de lista", {"ALFA"},
         [&ocultaMientras](Ventana& z) {
             Nuevo(z, QStringLiteral("NUEVO"));
             z.v.Lugares().AbreDialogo = [&ocultaMientras, &z](const QString& d) {
                 ocultaMientras = !z.v.isVisible() && d == QLatin1String("ListPais");
                 z.v.show();
             };
         },
         [](Ventana& z) {
             z.Mueve("PanelPaises");
             z.w<QPushButton>("ActualizaPaises")->click();
         },
         {}, 2, nullptr, kEdicion, "NUEVO", {"ALFA"}, nullptr,
         [&ocultaMientras](Ventana&) { EXPECT_TRUE(ocultaMientras); }},
        {"0 Salir", {}, {}, boton("Salir"), {}, 0, nullptr, kModo0, "", {}, nullptr,
         [](Ventana& z) {
             EXPECT_TRUE(z.v.CierrePermitido());
             EXPECT_FALSE(z.v.isVisible());
         }},
        {"1 Salir", {"ALFA"}, {}, boton("Salir"), {}, 1, nullptr, kModo1, "ALFA", {"ALFA"}, nullptr,
         [](Ventana& z) {
             EXPECT_TRUE(z.v.CierrePermitido());
             EXPECT_FALSE(z.v.isVisible());
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ocultaMientras = false;
        Premios carpeta(c.diplomas);
        bv::ui::BoxScript cajas;
        Ventana z;
        ASSERT_TRUE(z.Arranca());
        if (c.hasta) c.hasta(z);
        ASSERT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(QLatin1Char('|')).toStdString();
        for (Answer a : c.respuestas) cajas.answer(a);
        if (c.evento) c.evento(z);
        EXPECT_EQ(Diplomas().EstadoDiplomas, c.modo);
        EXPECT_EQ(z.Habilitados(), c.ordenes);
        if (c.foco) EXPECT_EQ(z.v.focusWidget(), z.w(c.foco));
        EXPECT_EQ(z.Texto("Diploma"), c.muestra);
        EXPECT_EQ(z.Lineas("ListaDiplomas"), c.lista);
        // The combo's text is the selected entry's: the award shown in modes 1 and 3.
        EXPECT_EQ(TextoCombo(z), c.modo == 1 || c.modo == 3 ? z.w<QListWidget>("ListaDiplomas")->currentItem()->text()
                                                            : QString());
        if (c.modo == 1) EXPECT_EQ(TextoCombo(z), c.muestra);
        // Always open, not a drop-down, while the window is on the screen.
        if (z.v.isVisible()) EXPECT_TRUE(z.w<QListWidget>("ListaDiplomas")->isVisible());
        if (c.primeraCaja) {
            ASSERT_FALSE(cajas.boxes().isEmpty());
            EXPECT_TRUE(cajas.boxes()[0].text.startsWith(QString::fromUtf8(c.primeraCaja))) << cajas.boxes()[0].text.toStdString();
        } else {
            EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(cajas.pending(), 0);
        if (c.luego) c.luego(z);
    }
}

TEST(TransicionesDiplomas, UnaBaseQueFallaAlElegirDejaLaVentanaComoEstaba) {
    Premios c({"ALFA", "BETA"});
    c.Filas("BandasValidas", 2, {{"40M"}});
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    ASSERT_EQ(Diplomas().DiplomaNumero, 1);
    // Another program takes a rule table away under the open database.
    c.Abre(QStringLiteral("Zudevivo.Mdb"))->execute(QStringLiteral("DROP TABLE MunValidos"));
    z.v.SeleccionaDiploma(1);
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_TRUE(cajas.boxes()[0].text.startsWith(QStringLiteral("No se ha podido leer el diploma \"BETA\"")));
    EXPECT_EQ(Diplomas().DiplomaNumero, 1);
    EXPECT_EQ(Diplomas().EstadoDiplomas, 1);
    EXPECT_EQ(z.Texto("Diploma"), QStringLiteral("ALFA"));
    EXPECT_EQ(z.Lineas("ListaBandas"), QStringList{"20M"});
    // The entry selected is still the award shown, so a modification renames that one.
    EXPECT_EQ(z.w<QListWidget>("ListaDiplomas")->currentRow(), 0);
    EXPECT_EQ(TextoCombo(z), QStringLiteral("ALFA"));
    EXPECT_EQ(z.Habilitados(), kModo1);
}

TEST(TransicionesDiplomas, LasFechasCabenEnterasEnSusCajas) {
    Premios c({"ALFA"});
    c.Abre(QStringLiteral("Zudevivo.Mdb"))
        ->execute(QStringLiteral("UPDATE Diploma SET FechaDesde = '2020-01-01', FechaHasta = '2028-12-28'"));
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    for (const char* nombre : {"FechaDesde", "FechaHasta"}) {
        SCOPED_TRACE(nombre);
        auto* f = z.w<QLineEdit>(nombre);
        ASSERT_EQ(f->text().size(), 10);
        // A date that does not fit scrolls when the cursor goes to its end.
        f->setCursorPosition(0);
        const QImage alPrincipio = f->grab().toImage();
        f->setCursorPosition(10);
        EXPECT_EQ(f->grab().toImage(), alPrincipio);
    }
}

}  // namespace
