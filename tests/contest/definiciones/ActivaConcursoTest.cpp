// Activating contests into the eight logging-window slots: the checks in
// their order, the slots taken and freed, and what each window receives.

#include <gtest/gtest.h>

#include <QScreen>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Prueba.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "qso/nucleo/RegistroQso.h"

namespace prueba_activaconcurso {

using bv::concursos::Concursos;
using bv::concursos::FLogConcurso;
using bv::ui::Icon;

const bv::concursostest::Fila kListo{
    {"ModoConcurso", "SSB"},       {"FechaInicio", QDate(2024, 5, 1)}, {"HoraInicio", "08:00"},
    {"FechaFinal", QDate(2024, 5, 2)}, {"HoraFinal", "20:00"},       {"LocatorConcurso", "IN80DO"},
    {"Categoria", "QRP"}};

QList<FLogConcurso*> Ventanas() {
    QList<FLogConcurso*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FLogConcurso*>(w)) r << f;
    return r;
}

FLogConcurso* Ventana(const QString& nombre) {
    for (FLogConcurso* f : Ventanas())
        if (f->objectName() == nombre) return f;
    return nullptr;
}

QString Slot(int i) {
    const QVariant& v = Concursos().ValoresConcursoActivo[size_t(i)];
    return v.isNull() ? QString() : v.toString();
}

class ActivaConcursoTest : public bv::concursostest::VentanaConcursos {
public:
    void TearDown() override {
        for (const QPointer<FLogConcurso>& f : [] {
                 QList<QPointer<FLogConcurso>> r;
                 for (FLogConcurso* w : Ventanas()) r << w;
                 return r;
             }())
            delete f.data();
        VentanaConcursos::TearDown();
        bv::concursos::ReiniciaConcursos();
    }
    int Listo(int numero, const QString& nombre, bv::concursostest::Fila cambios = {}) {
        bv::concursostest::Fila f = kListo;
        for (auto& [k, val] : cambios) f[k] = val;
        return AnadeConcurso(numero, nombre, QStringLiteral("2024"), f);
    }
    // Shows contest `numero` and activates it.
    void Activa(int numero) {
        QTest::mouseClick(v->ConsultaReg, Qt::LeftButton);
        v->Combo1->setCurrentIndex(v->Combo1->findData(numero));
        QTest::mouseClick(v->Aceptar, Qt::LeftButton);
        QTest::mouseClick(v->Amplia, Qt::LeftButton);
    }
    bool Amarilla(int caja) const {
        return v->Text3(caja)->palette().color(QPalette::Base) == QColor(255, 255, 0);
    }
};

TEST_F(ActivaConcursoTest, LasComprobacionesRechazanEnSuOrdenSinAbrirVentana) {
    Listo(1, QStringLiteral("EXCLUYE PAISES"), {{"PaisPorBanda", true}, {"ExcluirPais", true}});
    Listo(2, QStringLiteral("EXCLUYE PROV"), {{"CadaProv", true}, {"ExcluirProv", true}});
    Ejecuta(QStringLiteral("INSERT INTO ListaProv (NumeroOrden, CodigoProv, ProvExcluida) VALUES (2, 'M', 0)"));
    Listo(3, QStringLiteral("SIN CONTROL"), {{"EnviaLetras", "SI"}, {"LetrasEnviar", ""}});
    Listo(4, QStringLiteral("SIN LOCATOR"),
          {{"EnviaLetras", "SI"}, {"LiteralVariable", true}, {"LocatorConcurso", ""}, {"Categoria", ""}});
    Listo(5, QStringLiteral("SIN CATEGORIA"), {{"Categoria", ""}});
    Listo(6, QStringLiteral("CONTROL EN BLANCO"), {{"EnviaLetras", "SI"}, {"LetrasEnviar", " "}, {"LiteralFijo", true}});
    ASSERT_NE(Abre(), nullptr);
    struct Caso {
        int numero;
        const char* texto;
        const char* titulo;  // null: the program's own
        Icon icono;
        QPushButton* bv::concursos::FConcursos::*foco;
        int amarilla;  // -1: none
    };
    using bv::concursos::FConcursos;
    const Caso casos[] = {
        {1, ".- Se ha activado 'Excluir alguno'", "ERROR EXCLUSIÓN DE PAISES", Icon::Critical, &FConcursos::AltaReg, -1},
        {2, ".- Se ha activado 'Excluir alguno'", "ERROR EXCLUSIÓN DE PROVINCIAS", Icon::Critical,
         &FConcursos::AltaReg, -1},
        {3, "Falta el control a enviar. Modifique la configuración y ponga las 'Letras o Códigos a enviar'",
         nullptr, Icon::None, &FConcursos::ModificarReg, 45},
        {4, "Falta el LOCATOR para el concurso. Modifique la configuración y ponga su LOCATOR", nullptr,
         Icon::None, &FConcursos::ModificarReg, 48},
        {5, "Falta la CATEGORÍA en que se participa. Modifique la configuración y ponga su CATEGORÍA", nullptr,
         Icon::None, &FConcursos::ModificarReg, 49},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const int antes = int(script.boxes().size());
        Activa(c.numero);
        ASSERT_EQ(script.boxes().size(), antes + 1) << script.texts().join(u'|').toStdString();
        const auto& caja = script.boxes().last();
        EXPECT_TRUE(caja.text.startsWith(QString::fromUtf8(c.texto))) << caja.text.toStdString();
        if (c.titulo) EXPECT_EQ(caja.title, QString::fromUtf8(c.titulo));
        EXPECT_EQ(caja.icon, c.icono);
        EXPECT_EQ(QApplication::focusWidget(), v->*c.foco);
        if (c.amarilla >= 0) EXPECT_TRUE(Amarilla(c.amarilla));
        EXPECT_TRUE(Ventanas().isEmpty());
        EXPECT_EQ(Concursos().VentanaConcursoAbierta, (std::array<bool, 8>{}));
        // The array holds the refused contest all the same.
        EXPECT_EQ(Slot(0), QString::number(c.numero));
    }
    const int antes = int(script.boxes().size());
    Activa(6);  // a blank is not the empty text
    EXPECT_EQ(script.boxes().size(), antes) << script.texts().join(u'|').toStdString();
    EXPECT_EQ(Ventanas().size(), 1);
}

TEST_F(ActivaConcursoTest, OchoVentanasComoMaximoEnElHuecoLibreMasBajo) {
    for (int n = 1; n <= 9; ++n) Listo(n, QStringLiteral("C%1").arg(n));
    ASSERT_NE(Abre(), nullptr);
    for (int n = 1; n <= 8; ++n) Activa(n);
    ASSERT_EQ(script.boxes().size(), 0) << script.texts().join(u'|').toStdString();
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        FLogConcurso* f = Ventana(k == 0 ? QStringLiteral("FLogConcurso") : QStringLiteral("FLogConcurso%1").arg(k));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        // Each slot 450 twips to the right, as far as the screen lets it.
        const QRect area = f->screen()->availableGeometry();
        const int x = std::min(450 * k / 15, area.right() + 1 - f->frameGeometry().width());
        EXPECT_EQ(f->pos(), QPoint(std::max(area.x(), x), 0));
        EXPECT_EQ(Concursos().LeftInstancia[size_t(k)], 450 * k);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("C%1").arg(k + 1));
        EXPECT_EQ(f->IndiceInstancia, k);
        EXPECT_TRUE(Concursos().VentanaConcursoAbierta[size_t(k)]);
        EXPECT_EQ(Concursos().NumeroConcursoVentana[size_t(k)], k + 1);
    }
    EXPECT_EQ(bv::qso::Qso().FormularioActivo, QStringLiteral("FLogConcurso7"));
    EXPECT_EQ(v->pos(), QPoint(0, 0));

    script.answer(bv::ui::Answer::Ok).answer(bv::ui::Answer::Ok);
    Activa(9);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].text, QStringLiteral(" Solo pueden estar activos simultáneamente 8 concursos. Si "
                                                     "quiere activar otro cierre alguno de los existentes."));
    EXPECT_EQ(script.boxes()[0].icon, Icon::None);
    EXPECT_EQ(Slot(1), QStringLiteral("C9"));  // A's windows keep their own copy
    EXPECT_EQ(Ventana(QStringLiteral("FLogConcurso"))->TextoConcursoActivo(1)->text(), QStringLiteral("C1"));
    Activa(3);
    ASSERT_EQ(script.boxes().size(), 2);
    EXPECT_EQ(script.boxes()[1].text, QStringLiteral("El Concurso ya está activo"));
    EXPECT_EQ(script.boxes()[1].icon, Icon::Critical);
    EXPECT_EQ(Ventanas().size(), 8);

    // Closing slot 2 frees exactly it; the next contest takes it.
    Ventana(QStringLiteral("FLogConcurso2"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Concursos().VentanaConcursoAbierta[2]);
    EXPECT_EQ(Concursos().NumeroConcursoVentana[2], -1);
    EXPECT_EQ(Ventanas().size(), 7);
    Activa(9);
    EXPECT_EQ(script.boxes().size(), 2);
    FLogConcurso* nueva = Ventana(QStringLiteral("FLogConcurso2"));
    ASSERT_NE(nueva, nullptr);
    EXPECT_EQ(nueva->windowTitle(), QStringLiteral("C9"));
    EXPECT_EQ(Concursos().NumeroConcursoVentana[2], 9);
    EXPECT_EQ(Concursos().LeftInstancia[2], 900);
    const QRect area = nueva->screen()->availableGeometry();
    EXPECT_EQ(nueva->pos().x(), std::max(area.x(), std::min(900 / 15, area.right() + 1 - nueva->frameGeometry().width())));
    // The contest of the closed window can be activated again once a slot is free.
    Ventana(QStringLiteral("FLogConcurso5"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Activa(6);
    EXPECT_EQ(Concursos().NumeroConcursoVentana[5], 6);
}

TEST_F(ActivaConcursoTest, LaVentanaRecibeLosAjustesYLosValoresPublicados) {
    Listo(4, QStringLiteral("ENTREGA"),
          {{"Manager", "EA4QSL"}, {"RecibeLocator", "SI"}, {"Multiplicador", "SI"}, {"CadaCq", true},
           {"GestionManualPuntos", true}, {"LiteralVariable", true}, {"ModoNuevoUser6", "SI"},
           {"BandaUsuario8", true}, {"ModoUsuario12", true}, {"PuntosMismo20", 3}});
    ConcursoActivo(4);
    ASSERT_NE(Abre(), nullptr);
    QTest::mouseClick(v->Amplia, Qt::LeftButton);
    ASSERT_EQ(script.boxes().size(), 0) << script.texts().join(u'|').toStdString();
    FLogConcurso* f = Ventana(QStringLiteral("FLogConcurso"));
    ASSERT_NE(f, nullptr);
    for (int i = 0; i <= 156; ++i) {
        EXPECT_EQ(f->TextoConcursoActivo(i)->text(), Slot(i)) << i;
        if (i <= 80 || i >= 126) EXPECT_EQ(Slot(i), Caja(i)) << i;
        if (i > 80 && i < 126) EXPECT_TRUE(f->TextoConcursoActivo(i)->text().isEmpty()) << i;
    }
    EXPECT_EQ(Slot(4), QStringLiteral("EA4QSL"));
    EXPECT_EQ(Slot(127), QStringLiteral("SI"));
    EXPECT_EQ(Slot(153), QStringLiteral("-1"));
    EXPECT_EQ(Slot(137), QStringLiteral("-1"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ENTREGA"));
    EXPECT_TRUE(f->PuntosManuales);
    EXPECT_FALSE(f->MultiplicadorManual);
    EXPECT_TRUE(f->LiteralVariableActivo);
    EXPECT_TRUE(f->CadaCqActivo);
    EXPECT_EQ(f->CadaBandaActivo, v->Opcion(QStringLiteral("CadaBanda"))->text());
    EXPECT_EQ(f->CadaBandaActivo, QStringLiteral("+ Banda"));
    EXPECT_EQ(f->LocatorRecibidoActivo, QStringLiteral("SI"));
    EXPECT_EQ(f->NombreInstancia, QStringLiteral("FLogConcurso"));
    EXPECT_EQ(Concursos().NombreConcursoAbierto[0], QStringLiteral("ENTREGA"));
    EXPECT_EQ(bv::qso::Qso().FormularioActivo, QStringLiteral("FLogConcurso"));
    // The contests window stays; its exit is refused while a contest is open.
    EXPECT_TRUE(v->isVisible());
}

}  // namespace prueba_activaconcurso
