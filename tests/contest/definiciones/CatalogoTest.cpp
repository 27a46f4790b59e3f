// The contest catalogue: its month and contest lists, and the configurator
// written out only when its signature verifies, on a real catalogue file.

#include <gtest/gtest.h>
#include <sodium.h>

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "Prueba.h"
#include "contest/definiciones/Catalogo.h"
#include "contest/puntuacion/Concursos.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "qso/nucleo/RegistroQso.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"

namespace prueba_catalogo {

using bv::concursos::Concursos;
using bv::db::Database;
using bv::db::FieldDef;
using bv::db::FieldType;

class CatalogoTest : public bv::concursostest::VentanaConcursos {
public:
    void SetUp() override {
        VentanaConcursos::SetUp();
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(publica, secreta);
        clave =
            QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publica), sizeof publica).toHex());
        bv::concursos::RegistraCatalogo([this] { return clave; }, &bv::shell::Shell().ConfiguradorPendiente);
    }
    QByteArray Firma(const QByteArray& datos) const {
        QByteArray f(crypto_sign_BYTES, Qt::Uninitialized);
        crypto_sign_detached(reinterpret_cast<uchar*>(f.data()), nullptr,
                             reinterpret_cast<const uchar*>(datos.constData()), datos.size(), secreta);
        return f;
    }
    QString Catalogo() const { return carpeta.file(QString::fromLatin1(bv::schema::kCatalogoConcursos)); }
    QString Configurador() const { return carpeta.file(QStringLiteral("BvConfConcurso.exe")); }
    void Fila(const QString& mes, const QString& concurso, const QByteArray& programa,
              const QVariant& firma) {
        Database::open(Catalogo())
            ->execute(QStringLiteral(
                          "INSERT INTO Concursos (Mes, Concurso, FicheroEXE, FirmaEXE) VALUES (?, ?, ?, ?)"),
                      {mes, concurso, programa, firma});
    }
    void Elige(const QString& mes, const QString& concurso) {
        QTest::keyClick(v, Qt::Key_F5);
        ASSERT_EQ(bv::qso::Qso().EstadoEntrada, QStringLiteral("AÑADIRCONCURSO"));
        v->ListaMeses->setCurrentRow(int(bv::concursos::MesesCatalogo().indexOf(mes)));
        const auto items = v->ListaConcursos->findItems(concurso, Qt::MatchExactly);
        if (!items.isEmpty()) v->ListaConcursos->setCurrentItem(items[0]);
    }
    QByteArray Programa() const {
        QByteArray p("#!/bin/sh\n# configurador de prueba\n");
        p.append('\0');
        p.append(QByteArray(70000, '\x7f'));
        return p;
    }

    unsigned char publica[crypto_sign_PUBLICKEYBYTES];
    unsigned char secreta[crypto_sign_SECRETKEYBYTES];
    QString clave;
};

TEST_F(CatalogoTest, UnaImagenBinariaVaYVuelveEntera) {
    auto base = Database::create(carpeta.file(QStringLiteral("Binario.mdb")));
    base->createTable(
        {QStringLiteral("T"), {FieldDef::of(QStringLiteral("Imagen"), FieldType::LongBinary)}, {}});
    const QByteArray datos = Programa();
    auto rs = base->openRecordset(QStringLiteral("T"), bv::db::RecordsetType::Dynaset);
    rs->addNew();
    rs->setValue(QStringLiteral("Imagen"), datos);
    rs->update();
    EXPECT_THROW(
        {
            rs->addNew();
            rs->setValue(QStringLiteral("Imagen"), 12);
        },
        bv::db::DbError);
    rs->cancelUpdate();
    base.reset();
    auto otra = Database::open(carpeta.file(QStringLiteral("Binario.mdb")), Database::Mode::ReadOnly);
    EXPECT_EQ(otra->tableDef(QStringLiteral("T")).fields[0].type, FieldType::LongBinary);
    EXPECT_EQ(otra->scalar(QStringLiteral("SELECT Imagen FROM T")).toByteArray(), datos);
    // The shipped catalogue: empty, with the image and its signature as bytes.
    auto cat = Database::open(Catalogo(), Database::Mode::ReadOnly);
    const auto def = cat->tableDef(QStringLiteral("Concursos"));
    EXPECT_EQ(def.field(QStringLiteral("FicheroEXE"))->type, FieldType::LongBinary);
    EXPECT_EQ(def.field(QStringLiteral("FirmaEXE"))->type, FieldType::LongBinary);
    EXPECT_EQ(cat->scalar(QStringLiteral("SELECT COUNT(*) FROM Concursos")).toInt(), 0);
}

// The month and contest lists open over the form: a click on them reaches
// them, not the contest's fields drawn underneath.
TEST_F(CatalogoTest, LasListasQuedanEncimaDelFormulario) {
    Fila(QStringLiteral("MARZO"), QStringLiteral("CQ WPX"), Programa(), QVariant());
    ASSERT_NE(Abre(), nullptr);
    Elige(QStringLiteral("MARZO"), QStringLiteral("CQ WPX"));
    for (QListWidget* lista : {v->ListaMeses, v->ListaConcursos}) {
        ASSERT_TRUE(lista->isVisible());
        ASSERT_GT(lista->count(), 0);
        const QRect fila = lista->visualItemRect(lista->item(lista->count() - 1));
        const QPoint punto = lista->viewport()->mapTo(v, fila.center());
        QWidget* encima = v->childAt(punto);
        ASSERT_NE(encima, nullptr);
        EXPECT_TRUE(encima == lista->viewport() || lista->isAncestorOf(encima))
            << encima->metaObject()->className() << " " << encima->objectName().toStdString();
    }
}

TEST_F(CatalogoTest, SinCatalogoLoDiceYEscondeLaOrden) {
    ASSERT_TRUE(QFile::remove(Catalogo()));
    ASSERT_NE(Abre(), nullptr);
    ASSERT_EQ(script.boxes().size(), 2) << script.texts().join(u'|').toStdString();  // and "no contests"
    EXPECT_EQ(script.boxes()[0].text,
              QStringLiteral("No se ha actualizado base de datos BvConfConcursos.Mdb. Si tiene la versión "
                             "30.00.00.03, o superior, REINICIE Brivante para actualizarla"));
    EXPECT_EQ(script.boxes()[0].icon, bv::ui::Icon::None);
    EXPECT_FALSE(v->AñadirConcurso->isVisible());
    QTest::keyClick(v, Qt::Key_F5);
    EXPECT_TRUE(bv::qso::Qso().EstadoEntrada.isEmpty());
}

TEST_F(CatalogoTest, ElConfiguradorFirmadoSeEscribeEnteroYElRestoSeRechaza) {
    const QByteArray programa = Programa();
    QByteArray alterado = programa;
    alterado[40000] = 'x';
    Fila(QStringLiteral("MARZO"), QStringLiteral("BUENO"), programa, Firma(programa));
    Fila(QStringLiteral("MARZO"), QStringLiteral("ALTERADO"), alterado, Firma(programa));
    Fila(QStringLiteral("MARZO"), QStringLiteral("SIN FIRMA"), programa, QVariant());
    Fila(QStringLiteral("ENERO"), QStringLiteral("DE ENERO"), programa, Firma(programa));
    AnadeConcurso(1, QStringLiteral("CQ WW"), QStringLiteral("2024"));
    Ejecuta(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = 4"));
    ASSERT_NE(Abre(), nullptr);
    EXPECT_EQ(script.boxes().size(), 0) << script.texts().join(u'|').toStdString();
    // January is listed at the load.
    EXPECT_EQ(v->ListaConcursos->count(), 1);

    struct Caso {
        const char* concurso;
        bool otraClave;
    };
    for (const Caso& c : {Caso{"ALTERADO", false}, Caso{"SIN FIRMA", false}, Caso{"BUENO", true}}) {
        SCOPED_TRACE(c.concurso);
        QFile::remove(Configurador());
        bv::shell::Shell().ConfiguradorPendiente = true;
        if (c.otraClave) clave = QString(64, u'1');
        const int antes = script.boxes().size();
        Elige(QStringLiteral("MARZO"), QString::fromLatin1(c.concurso));
        EXPECT_EQ(v->ListaConcursos->count(), 3);
        QTest::mouseClick(v->Aceptar, Qt::LeftButton);
        ASSERT_EQ(script.boxes().size() - antes, 1);
        EXPECT_TRUE(script.boxes().last().text.startsWith(QStringLiteral("No se puede añadir el concurso")));
        EXPECT_FALSE(QFileInfo::exists(Configurador()));
        EXPECT_FALSE(QFileInfo::exists(Configurador() + QStringLiteral(".sig")));
        EXPECT_FALSE(bv::shell::Shell().ConfiguradorPendiente);
        ASSERT_TRUE(v->isVisible());
        QTest::mouseClick(v->Cancelar, Qt::LeftButton);
    }
    clave = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(publica), sizeof publica).toHex());

    // A logging window open: refused.
    Concursos().VentanaConcursoAbierta[3] = true;
    int antes = script.boxes().size();
    QTest::keyClick(v, Qt::Key_F5);
    Concursos().VentanaConcursoAbierta[3] = false;
    ASSERT_EQ(script.boxes().size() - antes, 1);
    EXPECT_EQ(script.boxes().last().text, QStringLiteral("Debe cerrar antes todos los concursos abiertos"));
    QTest::mouseClick(v->Cancelar, Qt::LeftButton);

    // A month without contests: nothing to take.
    antes = script.boxes().size();
    Elige(QStringLiteral("JULIO"), {});
    EXPECT_EQ(v->ListaConcursos->count(), 0);
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    EXPECT_EQ(script.boxes().last().text, QStringLiteral("No se SELECCIONADO ningún concurso"));
    QTest::mouseClick(v->Cancelar, Qt::LeftButton);

    // The good one, over an earlier and larger configurator.
    {
        QFile viejo(Configurador());
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write(QByteArray(200000, 'v'));
    }
    QPointer<QWidget> ventana(v);
    Elige(QStringLiteral("MARZO"), QStringLiteral("BUENO"));
    QTest::mouseClick(v->Aceptar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!ventana || !ventana->isVisible());
    QFile escrito(Configurador());
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), programa);
    QFile firma(Configurador() + QStringLiteral(".sig"));
    ASSERT_TRUE(firma.open(QIODevice::ReadOnly));
    EXPECT_EQ(firma.readAll(), Firma(programa));
    EXPECT_TRUE(QFileInfo(Configurador()).isExecutable());
    EXPECT_TRUE(bv::shell::Shell().ConfiguradorPendiente);
    EXPECT_EQ(Concursos().UltimoConcursoAntesCatalogo, 4);
    v = nullptr;
}

}  // namespace prueba_catalogo
