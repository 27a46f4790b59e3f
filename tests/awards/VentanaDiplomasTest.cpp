// The awards window with stored awards: the choice of an award and its rule
// lists, the modes and commands, the keys, the panels lit by the pointer and
// the checks before a dialog opens or an award is saved.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ApoyoDiplomas.h"
#include "VentanaApoyo.h"
#include "awards/nucleo/DiplomaCargado.h"
#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "awards/diploma/ReglasDiploma.h"
#include "awards/nucleo/VerificaDiploma.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

using namespace bv::diplomas;
using bv::test::CarpetaDiplomas;
namespace db = bv::db;

namespace {

using bv::test::Carpeta;
using bv::test::Ventana;

TEST(VentanaDiplomas, MuestraElPrimeroPorNombreYLaEleccionCargaElDeSuFila) {
    Carpeta c;
    c.Diploma(7, QStringLiteral("ZETA"));
    c.Diploma(3, QStringLiteral("alfa (EA)"), QStringLiteral("Provincias"));
    c.Diploma(5, QStringLiteral("Beta"), QStringLiteral("Distritos"));
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(z.Lineas("ListaDiplomas"), (QStringList{"alfa (EA)", "Beta", "ZETA"}));
    const ProgramaDiplomas& e = Diplomas();
    EXPECT_EQ(e.EstadoDiplomas, 1);
    EXPECT_EQ(e.DiplomaNumero, 3);
    EXPECT_EQ(z.Texto("Diploma"), QStringLiteral("alfa (EA)"));
    EXPECT_EQ(e.Diploma.Titulo, QStringLiteral("alfa"));
    EXPECT_EQ(e.Diploma.Criterio, QStringLiteral("Provincias"));
    EXPECT_EQ(z.w<QComboBox>("ListaCriterios")->count(), 1);
    EXPECT_EQ(z.Habilitados(), (QStringList{"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}));
    // The operator's click on another entry, then on the same one again.
    auto* lista = z.w<QListWidget>("ListaDiplomas");
    z.v.SeleccionaDiploma(2);
    EXPECT_EQ(e.DiplomaNumero, 7);
    z.w<QLineEdit>("Diploma")->setText(QStringLiteral("cambiado"));
    z.v.SeleccionaDiploma(2);
    EXPECT_EQ(z.Texto("Diploma"), QStringLiteral("ZETA"));
    EXPECT_EQ(lista->currentRow(), 2);
}

TEST(VentanaDiplomas, LasListasDelDiplomaSeCarganConSusMarcas) {
    Carpeta c;
    c.Diploma(1, QStringLiteral("A"));
    c.Filas("PaisesValidos", 1, {{"227"}, {"*"}, {"999"}, {"149"}});
    c.Filas("PaisesObligados", 1, {{"998"}, {"281"}});
    c.Filas("ProvValidas", 1, {{"MADRID", "MAD"}, {"LUGO", QVariant()}, {"SORIA", ""}});
    c.Filas("RefValidas", 1, {{"001", "Uno"}, {QVariant(), "Huerfana"}, {"", "Vacia"}, {"002", QVariant()}});
    c.Filas("CuaValidas", 1, {{"IN80"}, {"*"}, {"im79"}});
    c.Filas("EstValidas", 1, {{"EA4XX"}, {"*"}});
    c.Filas("MunValidos", 1, {{"*"}, {"Ávila"}, {"avila"}, {QVariant()}});
    c.Filas("BandasValidas", 1, {{"40M"}, {"20M"}});
    c.Diploma(2, QStringLiteral("B"));
    c.Filas("EstValidas", 2, {{"*"}, {"EA1A"}});
    c.Filas("BandasValidas", 2, {{"80M"}});
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    EXPECT_EQ(z.Lineas("ListaPaises"), (QStringList{"*--->*Todos", "149--->AZORES", "227--->FRANCIA", "999--->?"}));
    EXPECT_EQ(z.Lineas("ListaPaisesObligados"), (QStringList{"281--->ESPAÑA", "998---> ?"}));
    EXPECT_EQ(z.Lineas("ListaProv"), (QStringList{"MADRID", "LUGO", "SORIA"}));
    EXPECT_EQ(z.Lineas("ListaAliasProv"), (QStringList{"MAD", " ", " "}));
    EXPECT_EQ(z.Lineas("ListaRef"), (QStringList{"001", "002"}));
    EXPECT_EQ(z.Lineas("ListaEntidades"), (QStringList{"Uno", " "}));
    EXPECT_EQ(z.Lineas("ListaCua"), (QStringList{"*Todas", "im79", "IN80"}));
    EXPECT_EQ(z.Lineas("ListaEst"), (QStringList{"EA4XX", "*"}));
    EXPECT_EQ(z.Lineas("ListaMunicipios"), (QStringList{"*Todos", "avila", "Ávila"}));
    EXPECT_EQ(z.Lineas("ListaBandas"), (QStringList{"40M", "20M"}));
    // B after A keeps nothing of A.
    z.v.SeleccionaDiploma(1);
    EXPECT_EQ(z.Lineas("ListaEst"), (QStringList{"*Todas", "EA1A"}));
    EXPECT_EQ(z.Lineas("ListaBandas"), (QStringList{"80M"}));
    for (const char* vacia : {"ListaPaises", "ListaProv", "ListaAliasProv", "ListaRef", "ListaCua", "ListaMunicipios"})
        EXPECT_TRUE(z.Lineas(vacia).isEmpty()) << vacia;
}

TEST(VentanaDiplomas, CargaDeLaFilaTitulosNulosYEstacionPropia) {
    Carpeta c;
    c.Diploma(1, QStringLiteral("  DME (España) (x)"), QString(),
              QStringLiteral("FechaDesde, FechaHasta, Modo, QsosPorPais, MiEstacionPortableQRP, Usuario"),
              {QStringLiteral("2021-03-04T13:45:00"), QVariant(), QVariant(), 4, true, true});
    c.Diploma(2, QStringLiteral("(raro)"), QStringLiteral("Paises"), QStringLiteral("MiEstacionQRP"), {true});
    c.Diploma(3, QStringLiteral("SIN"), QVariant().toString());
    auto base = c.Abre(QStringLiteral("Zudevivo.Mdb"));
    base->execute(QStringLiteral("UPDATE Diploma SET Criterio = NULL, ReferenciaTipo = NULL WHERE NumeroDiploma = 3"));
    DiplomaCargado d;
    ASSERT_TRUE(AbreDiploma(*base, 1, d));
    EXPECT_EQ(d.Titulo, QStringLiteral("DME"));
    EXPECT_EQ(d.Nombre, QStringLiteral("  DME (España) (x)"));
    EXPECT_EQ(d.FechaDesde, QStringLiteral("04-03-2021"));
    EXPECT_EQ(d.FechaHasta, QString());
    EXPECT_EQ(d.Modo, QString());
    EXPECT_EQ(d.QsosPorPais, 4);
    EXPECT_TRUE(d.Usuario);
    EXPECT_FALSE(d.MiEstacionFija);  // portable QRP only: no fixed-station QSOs
    ASSERT_TRUE(AbreDiploma(*base, 2, d));
    EXPECT_EQ(d.Titulo, QString());
    EXPECT_FALSE(d.MiEstacionFija);
    EXPECT_EQ(d.QsosPorPais, 0);
    EXPECT_FALSE(d.Usuario);
    ASSERT_TRUE(AbreDiploma(*base, 3, d));
    EXPECT_EQ(d.Criterio, QString());
    EXPECT_EQ(d.ReferenciaTipo, QString());
    EXPECT_TRUE(d.MiEstacionFija);
    EXPECT_EQ(TituloDiploma(QStringLiteral(" SOLO ")), QStringLiteral("SOLO"));
    // No row: nothing changes.
    d.Caja = QStringLiteral("queda");
    EXPECT_FALSE(AbreDiploma(*base, 99, d));
    EXPECT_EQ(d.Caja, QStringLiteral("queda"));
}

TEST(VentanaDiplomas, EstacionPropiaFijaSoloSinOtraSituacion) {
    const struct {
        bool DiplomaCargado::*marca;
        bool fija;
    } casos[] = {
        {nullptr, true},
        {&DiplomaCargado::MiEstacionPortable, false},
        {&DiplomaCargado::MiEstacionMovil, false},
        {&DiplomaCargado::MiEstacionMovilMaritima, false},
        {&DiplomaCargado::MiEstacionMovilAerea, false},
        {&DiplomaCargado::MiEstacionQRP, false},
        {&DiplomaCargado::MiEstacionPortableQRP, false},
        {&DiplomaCargado::MiEstacionMovilQRP, false},
        {&DiplomaCargado::MiEstacionMovilMaritimaQRP, false},
        {&DiplomaCargado::MiEstacionMovilAereaQRP, false},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(i++);
        DiplomaCargado d;
        if (c.marca) d.*c.marca = true;
        AjustaMiEstacionFija(d);
        EXPECT_EQ(d.MiEstacionFija, c.fija);
    }
}

TEST(VentanaDiplomas, ModosOrdenesYTeclas) {
    Carpeta c;
    c.Diploma(1, QStringLiteral("UNO"), QStringLiteral("Paises"), QStringLiteral("Usuario"), {true});
    bv::ui::BoxScript cajas;
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    ProgramaDiplomas& e = Diplomas();
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int modo;
        QStringList ordenes;
        const char* foco;
    } pasos[] = {
        {Qt::Key_F1, Qt::ShiftModifier, 1, {"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}, nullptr},
        {Qt::Key_F12, Qt::ControlModifier, 1, {"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}, nullptr},
        {Qt::Key_F1, Qt::NoModifier, 2, {"Aceptar", "Cancelar"}, "Diploma"},
        {Qt::Key_F1, Qt::NoModifier, 2, {"Aceptar", "Cancelar"}, nullptr},  // disabled: passes on
        {Qt::Key_Escape, Qt::NoModifier, 1, {"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}, "Alta"},
        {Qt::Key_F2, Qt::NoModifier, 3, {"Aceptar", "Cancelar"}, "FechaDesde"},
        {Qt::Key_F3, Qt::AltModifier, 3, {"Aceptar", "Cancelar"}, nullptr},
        {Qt::Key_Escape, Qt::NoModifier, 1, {"Alta", "Modificar", "BorraReg", "Salir", "Estadist"}, "Alta"},
    };
    for (const auto& p : pasos) {
        z.Pulsa(p.tecla, p.mod);
        const std::unique_ptr<char[]> nombre(QTest::toString(p.tecla));  // Qt's new[]: ours to free
        SCOPED_TRACE(nombre.get());
        EXPECT_EQ(e.EstadoDiplomas, p.modo);
        EXPECT_EQ(z.Habilitados(), p.ordenes);
        if (p.foco) EXPECT_EQ(z.v.focusWidget(), z.w(p.foco));
    }
    EXPECT_TRUE(cajas.boxes().isEmpty());
    // Cancelling a modification shows the award as stored.
    z.Pulsa(Qt::Key_F2);
    z.w<QLineEdit>("Diploma")->setText(QStringLiteral("OTRO"));
    z.Pulsa(Qt::Key_Escape);
    EXPECT_EQ(z.Texto("Diploma"), QStringLiteral("UNO"));
    // A new award: typed letters upper-cased one by one, Enter moves on.
    z.Pulsa(Qt::Key_F1);
    EXPECT_TRUE(z.w("PanelMensaje")->isVisible());
    EXPECT_TRUE(z.w<QLineEdit>("Diploma")->text().isEmpty());
    for (QChar ch : QStringLiteral("ñu 1")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(z.w("Diploma"), &k);
    }
    EXPECT_EQ(z.Texto("Diploma"), QStringLiteral("ÑU 1"));
    z.Pulsa(Qt::Key_Return);
    EXPECT_EQ(z.v.focusWidget(), z.w("Modo"));
    // A list command without a name: message 1, no dialog.
    z.w<QLineEdit>("Diploma")->clear();
    z.Mueve("PanelPaises");
    z.w<QPushButton>("ActualizaPaises")->click();
    EXPECT_TRUE(z.dialogos.isEmpty());
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text, QStringLiteral("Falta el nombre del diploma"));
    EXPECT_EQ(cajas.boxes()[0].title, QStringLiteral("VERIFICAR NOMBRE DE DIPLOMA"));
    // The same name in another case is refused for a new award only.
    z.w<QLineEdit>("Diploma")->setText(QStringLiteral("uno"));
    z.w<QPushButton>("ActualizaPaises")->click();
    EXPECT_EQ(cajas.texts().last(), QStringLiteral("Ya existe un diploma con el mismo nombre"));
    z.w<QLineEdit>("Diploma")->setText(QStringLiteral("NUEVO"));
    auto* criterios = z.w<QComboBox>("ListaCriterios");
    EXPECT_EQ(criterios->count(), 7);
    criterios->setCurrentIndex(6);
    z.w<QLineEdit>("FechaDesde")->setText(QStringLiteral("010220"));
    z.w<QLineEdit>("FechaHasta")->setText(QStringLiteral("31-04-2020"));
    z.w<QPushButton>("ActualizaPaises")->click();
    EXPECT_EQ(z.Texto("FechaDesde"), QStringLiteral("01/02/2020"));
    EXPECT_TRUE(cajas.texts().last().startsWith(QStringLiteral("ERROR en el formato de la fecha")));
    z.w<QLineEdit>("FechaHasta")->clear();
    z.w<QPushButton>("ActualizaPaises")->click();
    EXPECT_EQ(z.dialogos, QStringList{"ListPais"});
    // Saving with nothing configured: three messages in order; Referencias
    // with a reference type needs no reference list.
    const int antes = cajas.boxes().size();
    z.Pulsa(Qt::Key_F12);
    EXPECT_EQ(cajas.texts().mid(antes), (QStringList{"Falta la configuración de Bandas", "Falta la configuración de Modos",
                                                      "Falta la configuración de Referencias"}));
    e.Diploma.ReferenciaTipo = QStringLiteral("DME-");
    EXPECT_EQ(z.v.VerificaConfiguracion(), false);
    EXPECT_EQ(cajas.texts().size(), antes + 5);
    // Modifying: the other award's name is not compared.
    z.Pulsa(Qt::Key_Escape);
    c.Diploma(2, QStringLiteral("DOS"));
    z.Pulsa(Qt::Key_F2);
    z.w<QLineEdit>("Diploma")->setText(QStringLiteral("dos"));
    EXPECT_TRUE(z.v.VerificaDatos());
}

TEST(VentanaDiplomas, ElPunteroIluminaUnPanelCadaVez) {
    Carpeta c;
    c.Diploma(1, QStringLiteral("UNO"));
    Ventana z;
    ASSERT_TRUE(z.Arranca());
    z.Mueve("PanelPaises");
    EXPECT_TRUE(z.v.PanelActivo(2));
    EXPECT_TRUE(z.w("ActualizaPaises")->isEnabled());
    EXPECT_EQ(z.v.focusWidget(), z.w("ActualizaPaises"));
    z.w<QListWidget>("ListaPaises")->setEnabled(false);  // a second move in the same panel changes nothing
    z.Mueve("PanelPaises", {40, 60});
    EXPECT_FALSE(z.w("ListaPaises")->isEnabled());
    z.Mueve("PanelBandas");
    EXPECT_FALSE(z.v.PanelActivo(2));
    EXPECT_FALSE(z.w("ActualizaPaises")->isEnabled());
    EXPECT_TRUE(z.w("ListaModos")->isEnabled());
    z.Mueve("PanelPaises");
    EXPECT_TRUE(z.w("ListaPaises")->isEnabled());
    z.Mueve("PanelConcurso");
    for (int i : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12}) EXPECT_FALSE(z.v.PanelActivo(i)) << i;
    EXPECT_FALSE(z.w("ActualizaPaises")->isEnabled());
    z.Mueve("PanelEstaciones");
    for (int nada : {4, 5, 13, -1}) {
        z.v.ActivaPanel(nada);
        EXPECT_TRUE(z.v.PanelActivo(12)) << nada;
        EXPECT_TRUE(z.w("ActualizaEstaciones")->isEnabled()) << nada;
    }
    z.w("PanelDistritos")->setEnabled(false);
    z.Mueve("PanelDistritos");
    EXPECT_FALSE(z.v.PanelActivo(11));
    EXPECT_TRUE(z.v.PanelActivo(12));
}

TEST(VentanaDiplomas, FechasComoLasEscribeElOperador) {
    const struct {
        const char* entra;
        bool vale;
        const char* queda;
    } casos[] = {
        {"", true, ""},
        {"010220", true, "01/02/2020"},
        {"01021999", true, "01/02/1999"},
        {"01/02/30", true, "01/02/1930"},
        {"01-02-2029", true, "01/02/2029"},
        {"01/02-29", true, "01/02/2029"},
        {"0102-2020", true, "01/02/2020"},
        {"01022020xyz", true, "01/02/2020"},
        {"31-04-2020", false, "31-04-2020"},
        {"1-2-2020", false, "1--2--2020"},
        {"0102202", false, "01-02-202"},
        {"ab0220", false, "ab-02-20"},
    };
    for (const auto& c : casos) {
        QString t = QString::fromLatin1(c.entra);
        EXPECT_EQ(VerificaFormatoFecha(t), c.vale) << c.entra;
        EXPECT_EQ(t, QString::fromLatin1(c.queda)) << c.entra;
    }
    db::TableDef tabla{QStringLiteral("Diploma"), {db::FieldDef::text(QStringLiteral("Diploma"), 32)}, {}};
    const struct {
        db::FieldType tipo;
        int largo;
    } tipos[] = {{db::FieldType::Integer, 5}, {db::FieldType::Long, 11}, {db::FieldType::Double, 11},
                 {db::FieldType::Date, 10},   {db::FieldType::Text, 32}, {db::FieldType::Boolean, 7},
                 {db::FieldType::Memo, 7}};
    for (const auto& t : tipos) {
        int largo = 7;
        LongitudPorTipoCampo(t.tipo, QStringLiteral("Diploma"), largo, tabla);
        EXPECT_EQ(largo, t.largo) << static_cast<int>(t.tipo);
    }
}

}  // namespace
