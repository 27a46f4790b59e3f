#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/FileLists.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

namespace {

using bv::ui::DriveList;
using bv::ui::FileList;
using bv::ui::FolderList;

void Crea(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
}

QStringList Textos(const QListWidget& lista) {
    QStringList t;
    for (int i = 0; i < lista.count(); ++i) t.append(lista.item(i)->text());
    return t;
}

// Mount roots of the test's own: one with a volume "USB", one with the
// user's folder holding the medium "CD".
class ListasFicheros : public ::testing::Test {
protected:
    void SetUp() override {
        previas_ = qgetenv("BRIVANTE_MONTAJES");
        QDir raiz(carpeta.path());
        ASSERT_TRUE(raiz.mkpath(QStringLiteral("media/USB/logs/viejos")));
        ASSERT_TRUE(raiz.mkpath(QStringLiteral("run/%1/CD").arg(Usuario())));
        qputenv("BRIVANTE_MONTAJES", QFile::encodeName(carpeta.file("media") + ":" + carpeta.file("run")));
        usb = carpeta.file(QStringLiteral("media/USB/"));
        cd = carpeta.file(QStringLiteral("run/%1/CD/").arg(Usuario()));
    }
    void TearDown() override { qputenv("BRIVANTE_MONTAJES", previas_); }

    static QString Usuario() {
        const passwd* pw = ::getpwuid(::geteuid());
        return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
    }

    bv::test::TempFolder carpeta;
    QString usb, cd;
    QByteArray previas_;
};

TEST_F(ListasFicheros, LaRaizYLosVolumenesMontados) {
    DriveList unidades;
    ASSERT_EQ(unidades.count(), 3);
    EXPECT_EQ(unidades.itemText(0), QStringLiteral("/"));
    EXPECT_EQ(unidades.itemText(1), usb.chopped(1));
    EXPECT_EQ(unidades.itemText(2), cd.chopped(1));
    EXPECT_EQ(unidades.drive(), QStringLiteral("/"));

    // A folder inside a volume chooses that volume and is announced itself.
    QSignalSpy avisos(&unidades, &DriveList::driveChanged);
    unidades.setCurrentFolder(usb + QStringLiteral("logs"));
    EXPECT_EQ(unidades.drive(), usb);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.at(0).at(0).toString(), usb + QStringLiteral("logs"));

    // Chosen by hand, the drive announces its root; quietly, nothing.
    unidades.setCurrentIndex(2);
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos.at(1).at(0).toString(), cd);
    unidades.setDriveQuietly(QStringLiteral("/etc"));
    EXPECT_EQ(unidades.drive(), QStringLiteral("/"));
    EXPECT_EQ(avisos.size(), 2);
}

TEST_F(ListasFicheros, LaCadenaDeCarpetasYSusSubcarpetas) {
    FolderList carpetas;
    QSignalSpy avisos(&carpetas, &FolderList::pathChanged);
    ASSERT_TRUE(carpetas.setPath(usb));
    const QStringList textos = Textos(carpetas);
    const QStringList pasos = QDir::cleanPath(usb).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    ASSERT_EQ(textos.size(), pasos.size() + 2);
    EXPECT_EQ(textos.first(), QStringLiteral("/"));
    for (int i = 0; i < pasos.size(); ++i) EXPECT_EQ(textos.at(i + 1), QString((i + 1) * 2, ' ') + pasos.at(i));
    EXPECT_EQ(textos.last(), QString((pasos.size() + 1) * 2, ' ') + QStringLiteral("logs"));
    EXPECT_EQ(carpetas.currentRow(), pasos.size());
    EXPECT_EQ(carpetas.path(), QDir::cleanPath(usb));
    ASSERT_EQ(avisos.size(), 1);

    // Enter on a sub-folder opens it; on a step of the chain, that step.
    carpetas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&carpetas));
    carpetas.setCurrentRow(carpetas.count() - 1);
    QTest::keyClick(&carpetas, Qt::Key_Return);
    EXPECT_EQ(carpetas.path(), QDir::cleanPath(usb + QStringLiteral("logs")));
    EXPECT_EQ(Textos(carpetas).last().trimmed(), QStringLiteral("viejos"));
    carpetas.setCurrentRow(0);
    QTest::keyClick(&carpetas, Qt::Key_Return);
    EXPECT_EQ(carpetas.path(), QStringLiteral("/"));

    // No folder there: nothing changes.
    EXPECT_FALSE(carpetas.setPath(usb + QStringLiteral("no-existe")));
    Crea(usb + QStringLiteral("fichero"));
    EXPECT_FALSE(carpetas.setPath(usb + QStringLiteral("fichero")));
    EXPECT_EQ(carpetas.path(), QStringLiteral("/"));
}

TEST_F(ListasFicheros, LosFicherosDelPatronSinMirarMayusculas) {
    for (const char* nombre : {"b.adi", "A.ADI", "c.Adi.txt", "notas.txt"}) Crea(usb + nombre);
    ASSERT_TRUE(QDir(usb).mkdir(QStringLiteral("carpeta.adi")));
    FileList ficheros;
    ficheros.setPattern(QStringLiteral("*.Adi"));
    ficheros.setPath(usb);
    EXPECT_EQ(Textos(ficheros), (QStringList{"A.ADI", "b.adi"}));
    EXPECT_TRUE(ficheros.fileName().isEmpty());
    EXPECT_TRUE(ficheros.filePath().isEmpty());
    ficheros.item(1)->setSelected(true);
    EXPECT_EQ(ficheros.fileName(), QStringLiteral("b.adi"));
    EXPECT_EQ(ficheros.filePath(), QDir(usb).filePath(QStringLiteral("b.adi")));

    // A file that arrives later is there at the next refresh.
    Crea(usb + QStringLiteral("c.adi"));
    ficheros.refresh();
    EXPECT_EQ(ficheros.count(), 3);
    ficheros.setPattern(QStringLiteral("*.*"));
    EXPECT_EQ(ficheros.count(), 5);
}

TEST_F(ListasFicheros, EncadenadasComoEnLasVentanasDeImportar) {
    Crea(usb + QStringLiteral("logs/dia.adi"));
    DriveList unidades;
    FolderList carpetas;
    FileList ficheros;
    ficheros.setPattern(QStringLiteral("*.Adi"));
    bv::ui::linkFileLists(&unidades, &carpetas, &ficheros);

    unidades.setCurrentFolder(usb + QStringLiteral("logs"));
    EXPECT_EQ(carpetas.path(), QDir::cleanPath(usb + QStringLiteral("logs")));
    EXPECT_EQ(ficheros.path(), carpetas.path());
    EXPECT_EQ(Textos(ficheros), QStringList{"dia.adi"});

    unidades.setCurrentIndex(2);
    EXPECT_EQ(carpetas.path(), QDir::cleanPath(cd));
    EXPECT_EQ(ficheros.count(), 0);

    // A medium taken out after the list was made: a beep, back to "/".
    bv::ui::BoxScript script;
    ASSERT_TRUE(QDir(usb).removeRecursively());
    unidades.setCurrentIndex(1);
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes().at(0).kind, bv::ui::RecordedBox::Kind::Beep);
    EXPECT_EQ(unidades.drive(), QStringLiteral("/"));
    EXPECT_EQ(carpetas.path(), QStringLiteral("/"));
    EXPECT_EQ(ficheros.path(), QStringLiteral("/"));
}

}  // namespace
