// The two list editors of a contest on real widgets: paging, the row states,
// the row checks, the default Spanish codes and the hand-over with the
// contest window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Prueba.h"
#include "contest/Concursos.h"
#include "contest/ListEsp.h"
#include "contest/ListProv.h"
#include "qso/RegistroQso.h"

namespace prueba_listas {

using bv::concursos::Concursos;
using bv::concursos::EditorPaginado;
using bv::concursos::ListEsp;
using bv::concursos::ListProv;
using bv::ui::Answer;
using bv::ui::RecordedBox;

class Listas : public bv::concursostest::VentanaConcursos {
public:
    void SetUp() override {
        VentanaConcursos::SetUp();
        AnadeConcurso(1, QStringLiteral("CQ WW"), QStringLiteral("2024"),
                      {{"Multiplicador", "SI"},
                       {"CadaProv", true},
                       {"CadaDistrito", true},
                       {"CadaPais", true},
                       {"CadaPrefijo", true},
                       {"CadaCq", true},
                       {"CadaEstacion", true},
                       {"PorCadaSubfijo", true},
                       {"RecibePuntos", "SI"},
                       {"Banda1", "SI"},
                       {"Banda2", "NO"}});
        ConcursoActivo(1);
        ASSERT_NE(Abre(), nullptr);
    }
    // n special stations EA1..EAn with 2 points each.
    void Especiales(int n) {
        auto& l = v->Listas;
        for (int i = 1; i <= n; ++i) {
            l.ListaEstEsp << QStringLiteral("EA%1").arg(i);
            l.ListaPreEsp << QStringLiteral("*");
            l.ListaDistEsp << QStringLiteral("*");
            l.ListaProvEsp << QStringLiteral("*");
            l.ListaBandaEsp << QStringLiteral("*");
            l.ListaPuntosEsp << QStringLiteral("2");
            l.ListaPuntosRefEsp << QStringLiteral("*");
        }
    }
    template <class E>
    std::unique_ptr<E> Editor(qint16 solo) {
        Concursos().SoloConsultaListas = solo;
        auto e = std::make_unique<E>(*v);
        e->show();
        QApplication::setActiveWindow(e.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(e.get()));
        return e;
    }
    void Tecla(QWidget* e, int tecla) {
        QWidget* w = QApplication::focusWidget();
        if (!w || (w != e && !e->isAncestorOf(w))) w = e;
        QTest::keyClick(w, Qt::Key(tecla));
    }
    static QStringList Numeros(EditorPaginado& e) {
        QStringList s;
        for (int f = 1; f <= e.Activo()->filas; ++f) s << e.Caja(f, 0)->text();
        while (!s.isEmpty() && s.last().isEmpty()) s.removeLast();
        return s;
    }
    static QStringList De(int desde, int hasta) {
        QStringList s;
        for (int i = desde; i <= hasta; ++i) s << QString::number(i);
        return s;
    }
    int Pitidos(int desde = 0) const {
        int n = 0;
        for (int i = desde; i < script.boxes().size(); ++i) n += script.boxes()[i].kind == RecordedBox::Kind::Beep;
        return n;
    }
    QStringList Mensajes(int desde = 0) const {
        QStringList s;
        for (int i = desde; i < script.boxes().size(); ++i)
            if (script.boxes()[i].kind == RecordedBox::Kind::Message)
                s << script.boxes()[i].title + QStringLiteral(": ") + script.boxes()[i].text;
        return s;
    }
};

TEST_F(Listas, PaginasDelEditorDeEspeciales) {
    {
        SCOPED_TRACE("vacía");
        auto e = Editor<ListEsp>(0);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Estaciones Especiales"));
        EXPECT_EQ(e->ConfProv->text(), QStringLiteral("Insertar Especiales"));
        EXPECT_EQ(QApplication::focusWidget(), e->Cancelar);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, 0));
        EXPECT_FALSE(e->Modificar->isEnabled());
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(e->EstadoFila, QStringLiteral("ALTA"));
        EXPECT_EQ(e->Caja(1, 0)->text(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, ListEsp::Estacion));
        EXPECT_EQ(e->Caja(1, ListEsp::Banda)->text(), QStringLiteral("*"));
        EXPECT_TRUE(e->Caja(1, ListEsp::Puntos)->text().isEmpty());
        const int antes = Pitidos();
        Tecla(e.get(), Qt::Key_Up);
        EXPECT_EQ(Pitidos(antes), 1);
        EXPECT_TRUE(e->EstadoFila.isEmpty());
        EXPECT_EQ(e->FilaActual, 0);
        EXPECT_TRUE(Numeros(*e).isEmpty());
        EXPECT_FALSE(e->Modificar->isEnabled());
        EXPECT_FALSE(e->Borra->isEnabled());
    }
    {
        SCOPED_TRACE("15 con Fin, Abajo y Arriba");
        Especiales(15);
        auto e = Editor<ListEsp>(0);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        EXPECT_TRUE(e->FilaMarcada(1));
        Tecla(e.get(), Qt::Key_End);
        EXPECT_EQ(Numeros(*e), De(1, 15));
        EXPECT_EQ(e->FilaActual, 15);
        EXPECT_TRUE(e->FilaMarcada(15));
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(Numeros(*e), QStringList{QStringLiteral("16")});
        EXPECT_EQ(e->FilaActual, 1);
        EXPECT_EQ(e->PosicionActual, 15);
        Tecla(e.get(), Qt::Key_Up);
        EXPECT_EQ(Numeros(*e), De(1, 15));
        EXPECT_EQ(e->FilaActual, 15);
        EXPECT_EQ(e->PosicionActual, 15);
        EXPECT_TRUE(e->FilaMarcada(15));
        // Home, then Down at the foot of the page turns it.
        Tecla(e.get(), Qt::Key_Home);
        EXPECT_EQ(e->PosicionActual, 1);
        v->Listas.Vacia();
    }
    {
        SCOPED_TRACE("20 con Av-Pág y Re-Pág");
        Especiales(20);
        auto e = Editor<ListEsp>(0);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        for (int i = 1; i < 15; ++i) Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(e->FilaActual, 15);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(Numeros(*e), De(16, 20));
        EXPECT_EQ(e->FilaActual, 1);
        EXPECT_EQ(e->PosicionActual, 16);
        Tecla(e.get(), Qt::Key_Down);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(e->PosicionActual, 18);
        Tecla(e.get(), Qt::Key_PageDown);
        EXPECT_EQ(Numeros(*e), De(16, 20));
        EXPECT_EQ(e->FilaActual, 1);
        EXPECT_EQ(e->PosicionActual, 16);
        Tecla(e.get(), Qt::Key_End);
        EXPECT_EQ(e->PosicionActual, 20);
        int antes = Pitidos();
        Tecla(e.get(), Qt::Key_PageDown);
        EXPECT_EQ(Pitidos(antes), 1);
        EXPECT_EQ(e->PosicionActual, 20);
        // Page up on page 2 shows page 1 with the cursor at its foot.
        Tecla(e.get(), Qt::Key_PageUp);
        EXPECT_EQ(Numeros(*e), De(1, 15));
        EXPECT_EQ(e->FilaActual, 15);
        EXPECT_EQ(e->PosicionActual, 15);
        // And on page 1 it beeps and goes to item 1.
        Tecla(e.get(), Qt::Key_Up);
        antes = Pitidos();
        Tecla(e.get(), Qt::Key_PageUp);
        EXPECT_EQ(Pitidos(antes), 1);
        EXPECT_EQ(e->FilaActual, 1);
        EXPECT_EQ(e->PosicionActual, 1);
        EXPECT_EQ(Numeros(*e), De(1, 15));

        // Adding shows the last page with the new item marked.
        Tecla(e.get(), Qt::Key_End);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_EQ(e->FilaActual, 6);
        e->Caja(6, ListEsp::Prefijo)->setFocus();
        e->Caja(6, ListEsp::Prefijo)->selectAll();
        QTest::keyClicks(e->Caja(6, ListEsp::Prefijo), QStringLiteral("ec"));
        e->Caja(6, ListEsp::Puntos)->setFocus();
        QTest::keyClicks(e->Caja(6, ListEsp::Puntos), QStringLiteral("3"));
        Tecla(e.get(), Qt::Key_F12);
        EXPECT_TRUE(e->EstadoFila.isEmpty()) << Mensajes().join(u'|').toStdString();
        EXPECT_EQ(e->NumElementos, 21);
        EXPECT_EQ(Numeros(*e), De(16, 21));
        EXPECT_EQ(e->PosicionActual, 21);
        EXPECT_TRUE(e->FilaMarcada(6));
        EXPECT_EQ(e->Activo()->listas[1].last(), QStringLiteral("EC"));
        // Deleting item 3 (first page) shows the last page on the last item.
        Tecla(e.get(), Qt::Key_Home);
        Tecla(e.get(), Qt::Key_Down);
        Tecla(e.get(), Qt::Key_Down);
        script.answer(Answer::Yes);
        Tecla(e.get(), Qt::Key_F4);
        EXPECT_EQ(e->NumElementos, 20);
        EXPECT_EQ(Numeros(*e), De(16, 20));
        EXPECT_EQ(e->PosicionActual, 20);
        EXPECT_EQ(e->Activo()->listas[0].mid(0, 3),
                  (QStringList{QStringLiteral("EA1"), QStringLiteral("EA2"), QStringLiteral("EA4")}));
        EXPECT_EQ(e->Activo()->listas[1].last(), QStringLiteral("EC"));
        for (const auto& lista : e->Activo()->listas) EXPECT_EQ(lista.size(), 20);
        EXPECT_EQ(script.unexpected(), 0);
    }
}

TEST_F(Listas, SoloConsultaNoCambiaNadaYCancelarNoDevuelveNada) {
    Especiales(3);
    const auto antes = v->Listas;
    {
        auto e = Editor<ListEsp>(1);
        EXPECT_EQ(e->ConfProv->text(), QStringLiteral("Explorar Lista"));
        EXPECT_FALSE(e->Aceptar->isEnabled());
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        for (QPushButton* b : {e->Modificar, e->Añadir, e->Borra, e->Anular, e->Aceptar})
            EXPECT_FALSE(b->isEnabled());
        Tecla(e.get(), Qt::Key_End);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_TRUE(e->EstadoFila.isEmpty());
        EXPECT_EQ(e->NumElementos, 3);
        QTest::mouseClick(e->Finalizar, Qt::LeftButton);
        EXPECT_FALSE(e->Aceptar->isEnabled());
        EXPECT_TRUE(e->Cancelar->isEnabled());
    }
    {
        // No special stations and view only: the list button only moves the focus.
        v->Listas.Vacia();
        auto e = Editor<ListEsp>(1);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), e->Cancelar);
        EXPECT_FALSE(e->Finalizar->isEnabled());
        v->Listas = antes;
    }
    for (int salida = 0; salida < 3; ++salida) {
        SCOPED_TRACE(salida);
        auto e = Editor<ListEsp>(0);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        script.answer(Answer::Yes);
        Tecla(e.get(), Qt::Key_F4);
        ASSERT_EQ(e->NumElementos, 2);
        QTest::mouseClick(e->Finalizar, Qt::LeftButton);
        ASSERT_TRUE(e->Aceptar->isEnabled());
        if (salida == 0) QTest::mouseClick(e->Cancelar, Qt::LeftButton);
        if (salida == 1) e->close();
        if (salida == 2) {
            QTest::mouseClick(e->Aceptar, Qt::LeftButton);
            EXPECT_EQ(v->Listas.ListaEstEsp, (QStringList{QStringLiteral("EA2"), QStringLiteral("EA3")}));
            EXPECT_EQ(v->Listas.ListaPuntosEsp.size(), 2);
        } else {
            EXPECT_TRUE(v->Listas == antes);
        }
        EXPECT_FALSE(e->isVisible());
    }
}

TEST_F(Listas, ReglasDeLasEstacionesEspeciales) {
    struct Caso {
        const char* nombre;
        QStringList valores;  // Estacion, Prefijo, Distrito, Provincia, Banda, Puntos, PuntosRef as typed
        QString mensaje;      // "" accepted
        int foco;
    };
    const QString todo = QStringLiteral("*");
    const QString malPuntos = QStringLiteral("El valor de los puntos debe ser númerico y mayor de 0");
    const Caso casos[] = {
        {"todo *", {"", "", "", "", "", "5", ""}, "VERIFICAR ESTACIONES ESPECIALES: La configuración no es correcta ", ListEsp::Estacion},
        {"0", {"ea1zz", "", "", "", "", "0", ""}, "VERIFICAR ESTACIONES ESPECIALES: " + malPuntos, ListEsp::Puntos},
        {"-1", {"EA1ZZ", "", "", "", "", "-1", ""}, "VERIFICAR ESTACIONES ESPECIALES: " + malPuntos, ListEsp::Puntos},
        {"AB", {"EA1ZZ", "", "", "", "", "ab", ""}, "VERIFICAR ESTACIONES ESPECIALES: " + malPuntos, ListEsp::Puntos},
        {"sin puntos", {"EA1ZZ", "", "", "", "", "", ""}, "VERIFICAR ESTACIONES ESPECIALES: Faltan los puntos", ListEsp::Puntos},
        {"banda sin marcar", {"EA1ZZ", "", "", "", "80M", "2", ""}, "ERROR EN BANDA: Banda no permitida o no existente", ListEsp::Banda},
        {"banda marcada", {"EA1ZZ", "", "", "", "", "2", ""}, "", 0},
        {"por referencia 3", {"", "", "", "", "", "", "3"}, "", 0},
        {"distrito", {"", "", "ea4", "m", "", "1", ""}, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v->Listas.Vacia();
        auto e = Editor<ListEsp>(0);
        QTest::mouseClick(e->ConfProv, Qt::LeftButton);
        Tecla(e.get(), Qt::Key_Down);
        QStringList valores = c.valores;
        if (QString::fromUtf8(c.nombre) == QStringLiteral("banda marcada"))
            valores[4] = v->SSCheck2(1)->text();
        if (QString::fromUtf8(c.nombre) == QStringLiteral("banda sin marcar"))
            valores[4] = v->SSCheck2(2)->text();
        ASSERT_TRUE(v->SSCheck2(1)->isChecked());
        ASSERT_FALSE(v->SSCheck2(2)->isChecked());
        for (int col = 1; col <= 7; ++col) {
            QLineEdit* caja = e->Caja(1, col);
            caja->setFocus();
            caja->selectAll();
            if (valores[col - 1].isEmpty())
                QTest::keyClick(caja, Qt::Key_Backspace);
            else
                QTest::keyClicks(caja, valores[col - 1]);
        }
        const int antes = script.boxes().size();
        Tecla(e.get(), Qt::Key_F12);
        const QStringList m = Mensajes(antes);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << m.join(u'|').toStdString();
            EXPECT_EQ(e->NumElementos, 1);
        } else {
            EXPECT_EQ(m, QStringList{c.mensaje});
            EXPECT_EQ(e->EstadoFila, QStringLiteral("ALTA"));
            EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, c.foco));
            EXPECT_EQ(e->NumElementos, 0);
        }
    }
    // The leave rules: a district takes the station and the code; upper case.
    auto e = Editor<ListEsp>(0);
    QTest::mouseClick(e->ConfProv, Qt::LeftButton);
    Tecla(e.get(), Qt::Key_Down);
    e->Caja(1, ListEsp::Estacion)->selectAll();
    QTest::keyClicks(e->Caja(1, ListEsp::Estacion), QStringLiteral("ea1zz"));
    QTest::keyClick(e->Caja(1, ListEsp::Estacion), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, ListEsp::Prefijo));
    EXPECT_EQ(e->Caja(1, ListEsp::Estacion)->text(), QStringLiteral("EA1ZZ"));
    EXPECT_EQ(e->Caja(1, ListEsp::Provincia)->text(), todo);
    e->Caja(1, ListEsp::Distrito)->setFocus();
    e->Caja(1, ListEsp::Distrito)->selectAll();
    QTest::keyClicks(e->Caja(1, ListEsp::Distrito), QStringLiteral("ea4"));
    e->Caja(1, ListEsp::Puntos)->setFocus();
    QTest::keyClicks(e->Caja(1, ListEsp::Puntos), QStringLiteral("123"));
    EXPECT_EQ(e->Caja(1, ListEsp::Estacion)->text(), todo);
    EXPECT_EQ(e->Caja(1, ListEsp::Puntos)->text(), QStringLiteral("12"));
    // Number boxes take no typing.
    const int antes = Pitidos();
    QTest::keyClicks(e->Caja(1, 0), QStringLiteral("7"));
    EXPECT_EQ(Pitidos(antes), 1);
    EXPECT_EQ(e->Caja(1, 0)->text(), QStringLiteral("1"));
}

TEST_F(Listas, AvanzadaPanelesRotulosYEntrega) {
    v->Listas.ListaProv = {QStringLiteral("MI"), QStringLiteral("M")};
    v->Listas.ListaExProv = {QStringLiteral("SI"), QString()};
    v->Formato.TerceraLetra = true;
    const auto antes = v->Listas;
    const auto formato = v->Formato;
    {
        auto e = Editor<ListProv>(1);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Configuración avanzada"));
        EXPECT_EQ(e->Conf[ListProv::Paises]->text(), QStringLiteral("Ver Paises excluidos"));
        EXPECT_EQ(e->Conf[ListProv::ZonasCq]->text(), QStringLiteral("Configurar Zona Cq"));
        EXPECT_EQ(e->Finalizar->text(), QStringLiteral("F10   &Finalizar Ver"));
        EXPECT_FALSE(e->Aceptar->isEnabled());
        EXPECT_FALSE(e->FormatoSubfijo->isEnabled());
        EXPECT_TRUE(e->TerceraLetra->isChecked());
        QTest::mouseClick(e->Conf[ListProv::Paises], Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), e->Cancelar);
        EXPECT_EQ(e->PanelActivo, -1);
        // No panel: the navigation keys do nothing.
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_TRUE(e->EstadoFila.isEmpty());
        QTest::mouseClick(e->Conf[ListProv::Provincias], Qt::LeftButton);
        EXPECT_EQ(e->PanelActivo, ListProv::Provincias);
        EXPECT_FALSE(e->InsertarProv->isEnabled());
        for (int p = 0; p < ListProv::kPaneles; ++p) EXPECT_FALSE(e->Conf[p]->isEnabled()) << p;
        Tecla(e.get(), Qt::Key_Down);
        Tecla(e.get(), Qt::Key_Down);
        EXPECT_TRUE(e->EstadoFila.isEmpty());
        e->close();
    }
    EXPECT_TRUE(v->Listas == antes);
    {
        auto e = Editor<ListProv>(0);
        EXPECT_EQ(e->Conf[ListProv::Provincias]->text(), QStringLiteral("Configurar Provincias"));
        EXPECT_TRUE(e->Aceptar->isEnabled());
        EXPECT_FALSE(e->InsertarProv->isEnabled());
        // Suffix flags exclude each other.
        QTest::mouseClick(e->UltimaLetra, Qt::LeftButton);
        EXPECT_FALSE(e->TerceraLetra->isChecked());
        QTest::mouseClick(e->TerceraLetra, Qt::LeftButton);
        EXPECT_FALSE(e->UltimaLetra->isChecked());
        QTest::mouseClick(e->PrimerNumero, Qt::LeftButton);
        QTest::mouseClick(e->Conf[ListProv::Provincias], Qt::LeftButton);
        EXPECT_TRUE(e->InsertarProv->isEnabled());
        EXPECT_FALSE(e->InsertarDist->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), e->Caja(1, 0));
        EXPECT_TRUE(e->FilaMarcada(1));
        // Three codes added, Finalizar, then the panel again shows them all.
        for (const char* codigo : {"ab", "CC", "x", "mi"}) {
            Tecla(e.get(), Qt::Key_End);
            Tecla(e.get(), Qt::Key_Down);
            EXPECT_FALSE(e->InsertarProv->isEnabled());
            QTest::keyClicks(e->Caja(e->FilaActual, 1), QString::fromLatin1(codigo));
            Tecla(e.get(), Qt::Key_F12);
        }
        EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("VERIFICAR PROVINCIA: El Código de Provincia ya está registrado")});
        EXPECT_EQ(QApplication::focusWidget(), e->Caja(e->FilaActual, 1));
        Tecla(e.get(), Qt::Key_Up);
        EXPECT_EQ(e->NumElementos, 5);
        Tecla(e.get(), Qt::Key_F10);
        EXPECT_FALSE(e->InsertarProv->isEnabled());
        QTest::mouseClick(e->Conf[ListProv::Provincias], Qt::LeftButton);
        EXPECT_EQ(Numeros(*e), De(1, 5));
        EXPECT_EQ(e->Paneles[ListProv::Provincias].listas[0],
                  (QStringList{QStringLiteral("MI"), QStringLiteral("M"), QStringLiteral("AB"), QStringLiteral("CC"),
                               QStringLiteral("X")}));
        Tecla(e.get(), Qt::Key_F10);
        QTest::mouseClick(e->Aceptar, Qt::LeftButton);
    }
    EXPECT_EQ(v->Listas.ListaProv.size(), 5);
    EXPECT_EQ(v->Listas.ListaExProv, (QStringList{QStringLiteral("SI"), QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(v->Formato.PrimerNumero);
    EXPECT_TRUE(v->Formato.TerceraLetra);
    EXPECT_FALSE(v->Formato.UltimaLetra);
    EXPECT_FALSE(formato.PrimerNumero);
}

}  // namespace prueba_listas
