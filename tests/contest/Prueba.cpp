#include "Prueba.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QTest>

#include "Bv40/RegistraVentanas.h"
#include "contest/puntuacion/Concursos.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"
#include "radio/cw/ConfiguracionCwConcurso.h"
#include "schema/PasosDigitales.h"
#include "schema/Plantillas.h"
#include "shell/Globales.h"
#include "shell/ventana/Ventanas.h"

namespace bv::concursostest {

void VentanaConcursos::SetUp() {
    shell::ReiniciaShell();
    concursos::ReiniciaConcursos();
    concursos::Ordenes() = {};
    qso::Qso().EstadoEntrada.clear();
    ASSERT_TRUE(schema::InstalaBasesDistribuidas().isEmpty());
    ASSERT_TRUE(schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kBaseEstaciones)));
    ASSERT_TRUE(schema::InstalaFicheroDistribuido(QString::fromLatin1(schema::kCatalogoConcursos)));
    auto& g = shell::Shell();
    g.BaseLibro = QStringLiteral("Vortana.Mdb");
    g.BasePaises = QStringLiteral("Terbalo.Mdb");
    g.BaseDiplomas = QStringLiteral("Zudevivo.Mdb");
    g.BaseConcursos = QStringLiteral("Concurso.Mdb");
    g.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    g.LocatorEstacionBase = QStringLiteral("IN80DO");
    bv40::RegistraVentanas();
    // The purge would take the contests of most cases (past editions, no
    // QSOs); its own cases put it back.
    concursos::Ordenes().PurgaConcursosSinQsos = {};
}

void VentanaConcursos::TearDown() {
    concursos::Concursos().VentanaConcursoAbierta = {};
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<concursos::FConcursos*>(w)) ventanas << w;
    for (const QPointer<QWidget>& w : ventanas) delete w.data();
    v = nullptr;
}

int VentanaConcursos::AnadeConcurso(int numero, const QString& nombre, const QString& edicion,
                                    const Fila& cambios) {
    auto base = db::Database::open(Ruta());
    auto rs = base->openRecordset(QStringLiteral("Concursos"), db::RecordsetType::Dynaset);
    rs->addNew();
    rs->setValue(QStringLiteral("NumeroOrden"), numero);
    rs->setValue(QStringLiteral("Concurso"), nombre);
    rs->setValue(QStringLiteral("Edicion"), edicion);
    const Fila pordefecto{{"EnviaNumeral", "SI"}, {"EnviaLocator", "NO"},  {"EnviaLetras", "NO"},
                          {"EnviaPuntos", "SI"},  {"RecibeNumeral", "SI"}, {"RecibeLocator", "NO"},
                          {"RecibeLetras", "NO"}, {"RecibePuntos", "SI"},  {"Multiplicador", "NO"},
                          {"Fija", "SI"},         {"Portable", "NO"},      {"Movil", "NO"},
                          {"Banda1", "SI"},       {"Modo4", "SI"},         {"PuntosMismo160", 1},
                          {"PuntosEnviados", 1},  {"PuntosMismoPais", 1}};
    for (const auto& [campo, valor] : pordefecto)
        if (!cambios.count(campo)) rs->setValue(campo, valor);
    for (const auto& [campo, valor] : cambios) rs->setValue(campo, valor);
    rs->update();
    return numero;
}

void VentanaConcursos::ConcursoActivo(const QVariant& numero) {
    Ejecuta(QStringLiteral("UPDATE ControlConcursos SET ConcursoActivo = ?"), {numero});
}

void VentanaConcursos::Ejecuta(const QString& sql, const QVariantList& valores) {
    db::Database::open(Ruta())->execute(sql, valores);
}

void VentanaConcursos::PreparaTablasEstacion() {
    if (QFile::exists(Ruta())) {
        schema::CreaTablaConfiguracionCw(Ruta());
        schema::AnadeCampoCatCw(Ruta());
        schema::AnadeCampoCwPorAudio(Ruta());
        schema::AnadeCampoTarjetaSonidoCw(Ruta());
        radio::AmpliaConfiguracionCwWav(Ruta());
    }
    const QString libro = carpeta.file(QStringLiteral("Vortana.Mdb"));
    if (QFile::exists(libro)) {
        schema::CreaTablaMemoriasDigitales(libro);
        schema::AnadeCampoTarjetaSonidoDigital(libro);
    }
}

concursos::FConcursos* VentanaConcursos::Abre() {
    PreparaTablasEstacion();
    shell::Shell().PrimeraActivacionConcursos = true;
    principal.show();
    shell::AbreEntrada(QString::fromLatin1(shell::entrada::FConcursos), &principal);
    v = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<concursos::FConcursos*>(w); f && f->isVisible()) v = f;
    if (v) {
        QApplication::setActiveWindow(v);
        EXPECT_TRUE(QTest::qWaitForWindowActive(v));
    }
    return v;
}

bool VentanaConcursos::Cierra() {
    QPointer<QWidget> sigue(v);
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (sigue) return false;
    v = nullptr;
    return true;
}

QString VentanaConcursos::Caja(int i) const {
    return v->Text3(i)->text();
}

void VentanaConcursos::Teclea(int caja, const QString& texto) {
    v->Text3(caja)->setFocus();
    QTest::keyClicks(v->Text3(caja), texto);
}

void VentanaConcursos::DobleClick(int caja) {
    QTest::mouseDClick(v->Text3(caja), Qt::LeftButton);
}

void VentanaConcursos::Sale(int caja) {
    QFocusEvent fuera(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(v->Text3(caja), &fuera);
}

void VentanaConcursos::Tecla(int tecla, Qt::KeyboardModifiers mods, QWidget* destino) {
    QWidget* w = destino ? destino : QApplication::focusWidget();
    if (!w || !v->isAncestorOf(w)) w = v;
    QTest::keyClick(w, Qt::Key(tecla), mods);
}

}  // namespace bv::concursostest
