/*
 * Prepares a copy of the shipped template with the label tables in it, opens the designer on that
 * copy and types into its fields. SetUp has to run first, since abre hands libro_ to the window,
 * and it skips the test when the template can't be copied. TearDown destroys the window before it
 * puts the C locale back, so a test that changed the locale leaves nothing for the next one.
 */
#include "Apoyo.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include "platform/db/Database.h"
#include "qsl/Paleta.h"
#include "schema/PasosEtiquetas.h"
#include "schema/Plantillas.h"
#include "support/Rotulos.h"

namespace bv::test::disenadores {

void DisenadorTest::SetUp() {
    libro_ = carpeta_.file(QStringLiteral("Libro.Mdb"));
    if (!QFile::copy(QDir(schema::CarpetaPlantillas()).filePath(QStringLiteral("BvLXX01")), libro_))
        GTEST_SKIP() << "templates not built";
    // QFile::copy carries the template's permissions over, and the steps below write to the copy.
    QFile::setPermissions(libro_, QFile::ReadOwner | QFile::WriteOwner);
    schema::CreaTablaEtiquetasUsuario(libro_);
    schema::CreaTablaControlEtiquetas(libro_);
    schema::CreaTablaPropiedadesEtiquetas(libro_);
    schema::CreaTablaQslVariosQso(libro_);
    schema::CreaTablaControlQslVariosQso(libro_);
    schema::CreaTablaPropiedadesQslVariosQso(libro_);
    if (!conDisenoActivo_)
        db::Database::open(libro_)->execute(
            QStringLiteral("UPDATE ControlEtiquetas SET EtiquetaActiva = ''"));
    qsl::CargaTamanosFuente();
    QLocale::setDefault(QLocale::c());
}

void DisenadorTest::TearDown() {
    w_.reset();
    QLocale::setDefault(QLocale::c());
}

labels::Etiqueta& DisenadorTest::abre(labels::ProveedorFuentes fuentes) {
    w_ = std::make_unique<labels::Etiqueta>(libro_, fuentes, nullptr, *familia_);
    w_->show();
    w_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
    EXPECT_EQ(MarcoFueraDePantalla(w_.get()), "");
    return *w_;
}

void DisenadorTest::deja(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    campo->setText(texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

}  // namespace bv::test::disenadores
