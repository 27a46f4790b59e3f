// The paper outputs of the QSL type dialog on real logbook files: the sent
// mark, the stored label rows built from real QSO rows, the store run and
// the user-designed card printed to one PDF (read back with pdftotext),
// through the dialog's widgets with scripted boxes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <functional>

#include "LibroQslPrueba.h"
#include "platform/db/Database.h"
#include "platform/report/WindowPrint.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FTipoQsl.h"
#include "qsl/QslEnPapel.h"
#include "qsl/TarjetasQsl.h"

namespace prueba_salidaspapelqsl {

using namespace bv;
using qsl::FTipoQsl;

TEST(MarcaEnvioQsl, PideQslTrasElEnvioPorCadaRuta) {
    const struct {
        const char* antes;
        char ruta;  // 0: none chosen
        const char* despues;  // "" is Null
    } casos[] = {
        {"S", 'D', "D"},   {"SB", 'B', "B"},  {"SD", 'D', "D"},   {"SB", 'D', "BD"},
        {"S", 0, ""},      {"SE", 0, "E"},    {"", 'X', "X"},     {"", 0, ""},
        {"ELQBDX-E", 'D', "ELQBDX-E"},        {"ELQBDX-E", 0, "ELQBDX-E"}, {"ESLQBDX-", 'B', "ELQBDX-"},
        {"ELQBD-X", 'X', "ELQBD-X"},          {"LS", 'X', "LX"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " " + (c.ruta ? c.ruta : '-'));
        EXPECT_EQ(qsl::MarcaPideQslEnviada(QLatin1String(c.antes), c.ruta ? QChar(QLatin1Char(c.ruta)) : QChar()),
                  QLatin1String(c.despues));
    }
    EXPECT_EQ(qsl::LetraRutaQsl(true, true, true), QLatin1Char('D'));
    EXPECT_EQ(qsl::LetraRutaQsl(false, true, true), QLatin1Char('B'));
    EXPECT_EQ(qsl::LetraRutaQsl(false, false, true), QLatin1Char('X'));
    EXPECT_TRUE(qsl::LetraRutaQsl(false, false, false).isNull());
}

class SalidasPapel : public test::LibroQsl {
protected:
    void SetUp() override {
        test::LibroQsl::SetUp();
        if (IsSkipped()) return;
        libro->execute(QStringLiteral("UPDATE Control SET LibroPrincipal = 'EA4ZZZ'"));
        libro->execute(QStringLiteral("DELETE FROM EstacionBase"));
        libro->execute(QStringLiteral("INSERT INTO EstacionBase (Indicativo, Pais, Waz, Itu, Operador, QraLocator) "
                                      "VALUES ('EA4ZZZ', 'España', '14', '37', 'Ana', 'IN80DK')"));
        hoy = QDateTime::currentDateTimeUtc().date();
    }
    void TearDown() override {
        report::setWindowPrintFile({});
        report::testing::failPrintRunPage(0);
        qsl::DescargaTarjetasQsl();
        test::LibroQsl::TearDown();
    }
    // The dialog opened on QSOs `desde` to `hasta`, `accion` while it is shown.
    void Abre(const std::function<void(FTipoQsl&)>& accion, int desde = 1, int hasta = 99) {
        auto consulta = Seleccion(desde, hasta);
        qsl::SeleccionQsl& s = qsl::Seleccion();
        s.ConsultaQsl = consulta.get();
        s.Entorno = entorno;
        s.ViaQslSeleccionada.clear();
        s.TipoQslCancelado = true;
        QTimer::singleShot(0, [accion] {
            auto* d = qobject_cast<FTipoQsl*>(QApplication::activeModalWidget());
            if (!d) return ADD_FAILURE() << "no dialog";
            accion(*d);
            if (d->isVisible()) d->Cancelar->click();
        });
        qsl::MuestraTipoQsl(libro);
        s.ConsultaQsl = nullptr;
    }
    int Filas() { return libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl")).toInt(); }
    QString Hoy() const { return hoy.toString(Qt::ISODate); }

    QDate hoy;
};

// The label row of QSO `numero`, field by field as text.
QMap<QString, QString> Fila(const qsl::FilaEtiquetaQsl& fila) {
    QMap<QString, QString> r;
    for (const auto& [campo, valor] : fila)
        r[campo] = valor.userType() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate) : valor.toString();
    return r;
}

TEST_F(SalidasPapel, LaFilaDeEtiquetaDeCadaQso) {
    const QString satelite24 = QStringLiteral("145.90/435.80-ABCDEFGHIJ");
    const QString manager24 = QStringLiteral("EA4MANAGER/ABCDEFGHIJKL");
    const struct {
        QVariantMap qso;
        const char* campo;
        QString valor;
    } casos[] = {
        {{{"Indicativo", "EA4AA-P"}}, "DatoQso", "EA4AA"},
        {{{"Indicativo", "EA4AA-ABC"}}, "DatoQso", "EA4AABC"},
        {{{"Indicativo", "EA4AA"}, {"Barra", "/P"}}, "DatoQso", "EA4AA/P"},
        {{{"Indicativo", "ABCDEFGHIJKLMNOPQRSTUVW"}}, "DatoQso", "ABCDEFGHIJKLMNOPQRST"},
        {{{"Frecuencia", "14195"}}, "DatoBanda", "14.195"},
        {{{"Frecuencia", "7050"}}, "DatoBanda", "7.050"},
        {{{"Frecuencia", "5"}}, "DatoBanda", "0.005"},
        {{}, "DatoBanda", "14"},
        {{{"Frecuencia", "14195"}, {"QsoVia", "EME"}}, "DatoBanda", "14.195 (EME)"},
        {{{"QsoVia", "TR"}}, "DatoBanda", "14 (TR)"},
        {{{"QsoVia", "eme"}}, "DatoBanda", "14"},
        {{{"QsoVia", "SAT"}, {"EntradaSat", "145"}, {"SalidaSat", "435"}, {"Satelite", "AO7"}}, "DatoBanda",
         "145/435-AO7"},
        {{{"QsoVia", "SAT"}}, "DatoBanda", "/-"},
        {{{"QsoVia", "SAT"}, {"EntradaSat", "145.90"}, {"SalidaSat", "435.80"}, {"Satelite", "ABCDEFGHIJ"}},
         "DatoBanda", satelite24},
        {{{"Banda", ""}, {"Frecuencia", "14195"}}, "DatoBanda", ""},
        {{{"RsEnviado", "5914"}, {"LiteralEnviado", "M"}}, "DatoRst", "59"},
        {{{"RsEnviado", "5914"}, {"LiteralEnviado", "M"}}, "DatoLiteralEnviado", "14 M"},
        {{{"RsEnviado", "5914"}}, "DatoLiteralEnviado", "14"},
        {{{"RsEnviado", "59914"}}, "DatoRst", "599"},
        {{{"RsEnviado", "599"}, {"LiteralEnviado", "M"}}, "DatoLiteralEnviado", "M"},
        {{{"RsEnviado", "599"}}, "DatoRst", "599"},
        {{{"RsEnviado", "599"}}, "DatoLiteralEnviado", ""},
        {{{"PuntosEnviados", 3}, {"LiteralRecibido", "28079"}}, "DatoLiteralRecibido", "3"},
        {{{"Base", "/P"}}, "EstacionBase", "EA4ZZZ/P"},
        {{{"IndicativoPropio", "EA4YYY"}, {"Base", "/QRP"}}, "EstacionBase", "EA4YYY/QRP"},
        {{{"QslManager", manager24}}, "DatoManager", manager24},
        {{{"CodigoMunicipio", "1234567890"}}, "DatoDME", "1234567890"},
        {{}, "DatoFecha", "2026-03-01"},
        {{{"FechaQso", QVariant()}}, "DatoFecha", ""},
        {{{"NumeralEnviado", 7}, {"NumeralRecibido", 12}}, "DatoNumeralEnviado", "7"},
        {{{"Concurso", "ACT-EA4-001"}}, "DatoConcurso", "ACT-EA4-001"},
    };
    int numero = 1;
    for (const auto& c : casos) {
        QVariantMap v{{"NumeroQso", numero}, {"Indicativo", "EA4AA"}};
        for (auto it = c.qso.begin(); it != c.qso.end(); ++it) v[it.key()] = it.value();
        Qso(v);
        ++numero;
    }
    const QString principal = qsl::LibroPrincipalDe(*libro);
    EXPECT_EQ(principal, "EA4ZZZ");
    auto consulta = Seleccion(1, numero);
    for (const auto& c : casos) {
        SCOPED_TRACE(consulta->text(QStringLiteral("NumeroQso")).toStdString() + " " + c.campo);
        const qsl::FilaEtiquetaQsl fila = qsl::DatosEtiquetaQsl(*consulta, principal);
        EXPECT_EQ(Fila(fila).value(QLatin1String(c.campo)), c.valor);
        // Every row fits the table: the widest texts are stored whole.
        qsl::GuardaEtiquetaQsl(*libro, fila);
        consulta->moveNext();
    }
    EXPECT_EQ(Filas(), numero - 1);
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl WHERE DatoBanda = ?"),
                            {satelite24}).toInt(), 1);
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl WHERE DatoManager = ?"),
                            {manager24}).toInt(), 1);
    EXPECT_EQ(libro->scalar(QStringLiteral("SELECT COUNT(*) FROM DatosEtiquetasQsl WHERE DatoFecha IS NULL")).toInt(),
              1);
}

TEST_F(SalidasPapel, AlmacenarSinNingunQsoDebidoCuentaYTerminaConLasFilasDeAntes) {
    libro->execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoNumQso) VALUES ('EA4XA', 1), "
                                  "('EA4XB', 2)"));
    for (int n = 1; n <= 3; ++n) Qso({{"NumeroQso", n}, {"Indicativo", QStringLiteral("EA4A%1").arg(n)}, {"PideQsl", "N"}});
    QStringList cuentas;
    ui::BoxScript guion;
    Abre([&](FTipoQsl& d) {
        d.Option3D1(3)->click();
        QObject::connect(d.NumEtiquetas, &QLineEdit::textChanged, [&](const QString& t) { cuentas << t; });
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "2");
        EXPECT_FALSE(d.Aceptar->isEnabled());
        EXPECT_FALSE(d.Eliminar->isEnabled());
        EXPECT_TRUE(d.Imprimir->isEnabled());
        EXPECT_TRUE(d.Cancelar->isEnabled());
        EXPECT_TRUE(d.Option3D1(0)->isEnabled());
        EXPECT_TRUE(d.QslViaDirecta->isEnabled());
    });
    EXPECT_EQ(cuentas, (QStringList{"3", "4", "5", "2"}));
    EXPECT_EQ(Filas(), 2);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Marcas(n), "N|~");
    EXPECT_TRUE(guion.boxes().isEmpty());
    EXPECT_FALSE(qsl::Seleccion().TipoQslCancelado);
}

TEST_F(SalidasPapel, DosAlmacenamientosDanDosFilasPorQsoSalvoConLaMismaBanda) {
    Qso({{"NumeroQso", 1}, {"Indicativo", "K1AA"}, {"PideQsl", "S"}, {"Dxcc", "K"}});
    Qso({{"NumeroQso", 2}, {"Indicativo", "K1AB"}, {"PideQsl", "SE"}, {"Dxcc", "K"}, {"Frecuencia", "14195"}});
    Qso({{"NumeroQso", 3}, {"Indicativo", "K1AC"}, {"PideQsl", "N"}, {"Dxcc", "K"}});
    // While the walk runs the commands and route options are off.
    QVector<bool> durante;
    ui::BoxScript guion;
    Abre([&](FTipoQsl& d) {
        d.Option3D1(3)->click();
        d.QslViaDirecta->click();
        QObject::connect(d.NumEtiquetas, &QLineEdit::textChanged, [&] {
            durante << (d.Aceptar->isEnabled() || d.Cancelar->isEnabled() || d.QslViaAsociacion->isEnabled() ||
                        d.Option3D1(6)->isEnabled() || d.NoQslMismaBanda->isEnabled());
        });
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "2");
        // F12 does nothing now: Aceptar is off until the option is chosen again.
        QTest::keyClick(&d, Qt::Key_F12);
        EXPECT_EQ(Filas(), 2);
        d.Option3D1(3)->click();
        d.QslViaDirecta->click();
        EXPECT_TRUE(d.Aceptar->isEnabled());
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "4");
        d.Option3D1(6)->click();
        d.QslViaDirecta->click();
        d.NoQslMismaBanda->setChecked(true);
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "4");
    });
    EXPECT_EQ(Filas(), 4);
    EXPECT_EQ(durante.size(), 3 * 3 + 3);
    // Only the final count of each walk comes with them on again.
    EXPECT_EQ(durante.count(true), 3);
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    EXPECT_EQ(Marcas(2), "ED|" + Hoy());
    EXPECT_EQ(Marcas(3), "N|~");
    auto rs = libro->openRecordset(
        QStringLiteral("SELECT DatoQso, DatoBanda, EstacionBase FROM DatosEtiquetasQsl ORDER BY DatoQso"),
        db::RecordsetType::Snapshot);
    QStringList filas;
    for (; !rs->eof(); rs->moveNext())
        filas << rs->text(0) + QLatin1Char(' ') + rs->text(1) + QLatin1Char(' ') + rs->text(2);
    EXPECT_EQ(filas, (QStringList{"K1AA 14 EA4ZZZ", "K1AA 14 EA4ZZZ", "K1AB 14.195 EA4ZZZ", "K1AB 14.195 EA4ZZZ"}));
    EXPECT_TRUE(guion.boxes().isEmpty());
}

TEST_F(SalidasPapel, UnaFilaRechazadaDejaSuQsoSinMarcarYParaElRecorrido) {
    for (int n = 1; n <= 3; ++n)
        Qso({{"NumeroQso", n}, {"Indicativo", QStringLiteral("K1A%1").arg(n)}, {"PideQsl", "S"}, {"Dxcc", "K"}});
    libro->execute(QStringLiteral("CREATE TRIGGER Rechaza BEFORE INSERT ON DatosEtiquetasQsl "
                                  "WHEN NEW.DatoQso = 'K1A2' BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok);
    Abre([&](FTipoQsl& d) {
        d.Option3D1(3)->click();
        d.QslViaDirecta->click();
        d.Aceptar->click();
        EXPECT_EQ(d.NumEtiquetas->text(), "1");
        EXPECT_TRUE(d.Cancelar->isEnabled());
    });
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    EXPECT_EQ(Marcas(2), "S|~");
    EXPECT_EQ(Marcas(3), "S|~");
    EXPECT_EQ(Filas(), 1);
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith(
        "No se ha podido almacenar la etiqueta del QSO 2 de K1A2, que queda sin marcar como enviada"));

    // A commit refused by the engine: the same.
    libro->execute(QStringLiteral("DROP TRIGGER Rechaza"));
    guion.answer(ui::Answer::Ok);
    Abre([&](FTipoQsl& d) {
        d.Option3D1(3)->click();
        d.QslViaDirecta->click();
        db::testing::failNextCommit();
        d.Aceptar->click();
    }, 2, 3);
    EXPECT_EQ(Marcas(2), "S|~");
    EXPECT_EQ(Filas(), 1);
    EXPECT_EQ(guion.boxes().size(), 2);
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST_F(SalidasPapel, ElAreaDeImpresion) {
    const struct {
        const char* alto;
        const char* ancho;
        bool vale;
        bool pita;
        const char* mensaje;  // nullptr: none
        bool focoAlto;
        const char* altoDespues;
    } casos[] = {
        {"10.5", "14.84", true, false, nullptr, false, "10.5"},
        {"10,5", "14,84", true, false, nullptr, false, "10.5"},
        {"10,50", "14.840", true, false, nullptr, false, "10.5"},
        {"7", "10", true, false, nullptr, false, "7"},
        {"7.00", "10.00", true, false, nullptr, false, "7"},
        {"10.51", "12", false, true, "Sobrepasado el alto Máximo", true, "10.51"},
        {"6.99", "12", false, true, "Sobrepasado el alto Mínimo", true, "6.99"},
        {"8", "9.99", false, true, "Sobrepasado el ancho Mínimo", false, "8"},
        {"8", "14.85", false, true, "Sobrepasado el ancho Máximo", false, "8"},
        {"6", "20", false, true, "Sobrepasado el alto Mínimo", true, "6"},
        {"", "12", false, true, "Sobrepasado el alto Mínimo", true, "0"},
        {"8", "", false, true, "Sobrepasado el ancho Mínimo", false, "8"},
        {"diez", "12", false, true, nullptr, true, "diez"},
        {"8", "x", false, true, nullptr, false, "8"},
    };
    Abre([&](FTipoQsl& d) {
        d.Option3D1(2)->click();
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.alto) + " x " + c.ancho);
            ui::BoxScript guion;
            d.Cancelar->setFocus();
            d.AltoBmp->setText(QString::fromUtf8(c.alto));
            d.AnchoBmp->setText(QString::fromUtf8(c.ancho));
            EXPECT_EQ(d.VerificaAreaImpresion(), c.vale);
            if (c.vale) QApplication::restoreOverrideCursor();
            QStringList mensajes;
            int pitidos = 0;
            for (const auto& b : guion.boxes()) {
                if (b.kind == ui::RecordedBox::Kind::Beep) ++pitidos;
                else mensajes << b.text;
            }
            EXPECT_EQ(pitidos, c.pita ? 1 : 0);
            EXPECT_EQ(mensajes, c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
            if (!c.vale) EXPECT_EQ(d.focusWidget(), c.focoAlto ? d.AltoBmp : d.AnchoBmp);
            // A number is shown again in its shortest form; anything else stays.
            bool numero = false;
            const double valor = QString::fromLatin1(c.altoDespues).toDouble(&numero);
            EXPECT_EQ(d.AltoBmp->text(), numero ? QLocale::system().toString(valor, 'g', 7)
                                                : QString::fromLatin1(c.altoDespues));
        }
    });
}

// The text of each page of a PDF, by pdftotext.
QStringList Paginas(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

class TarjetaUsuario : public SalidasPapel {
protected:
    void SetUp() override {
        SalidasPapel::SetUp();
        if (IsSkipped()) return;
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
        pdf = carpeta.file(QStringLiteral("Tarjetas.pdf"));
        report::setWindowPrintFile(pdf);
        Qso({{"NumeroQso", 1}, {"Indicativo", "K1SAT"}, {"PideQsl", "S"}, {"Dxcc", "K"}, {"QsoVia", "SAT"},
             {"EntradaSat", "145"}, {"SalidaSat", "435"}, {"Satelite", "AO7"}, {"FechaQso", QDate(2026, 3, 2)}});
        Qso({{"NumeroQso", 2}, {"Indicativo", "K1EME"}, {"PideQsl", "S"}, {"Dxcc", "K"}, {"QsoVia", "EME"},
             {"Frecuencia", "14232"}, {"FechaQso", QDate(2026, 3, 3)}, {"QraLocatorEnviado", "IN70AA"}});
        Qso({{"NumeroQso", 3}, {"Indicativo", "K1RST"}, {"PideQsl", "SB"}, {"Dxcc", "K"}, {"RsEnviado", "5910"},
             {"FechaQso", QDate(2026, 3, 4)}, {"Base", "/P"}});
        Qso({{"NumeroQso", 4}, {"Indicativo", "K1NO"}, {"PideQsl", "N"}, {"Dxcc", "K"}});
    }
    // Option 2 with this area and note, Aceptar.
    void Imprime(const char* alto, const char* ancho, const char* nota, int desde = 1, int hasta = 99) {
        Abre([&](FTipoQsl& d) {
            d.Option3D1(2)->click();
            d.QslViaDirecta->click();
            d.AltoBmp->setText(QLatin1String(alto));
            d.AnchoBmp->setText(QLatin1String(ancho));
            d.NotaQsl->setText(QString::fromUtf8(nota));
            QTest::keyClick(&d, Qt::Key_F12);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_TRUE(d.Aceptar->isEnabled());
        }, desde, hasta);
    }
    QVariant Control(const char* campo) {
        return libro->scalar(QStringLiteral("SELECT %1 FROM Control").arg(QLatin1String(campo)));
    }
    QString pdf;
};

TEST_F(TarjetaUsuario, UnaPaginaPorQsoDebidoConSusDatosYLaNotaAunqueElDisenoLaOculte) {
    libro->execute(QStringLiteral("UPDATE QslUser SET Imprimir = 'NO' WHERE Campo = 'Nota'"));
    ui::BoxScript guion;
    Imprime("10,5", "14.84", "Gracias por el QSO");
    EXPECT_TRUE(guion.boxes().isEmpty()) << guion.texts().join(QLatin1Char('|')).toStdString();
    const QStringList paginas = Paginas(pdf);
    ASSERT_EQ(paginas.size(), 3);
    const struct {
        QStringList hay;
        QStringList no;
    } esperado[] = {
        {{"K1SAT", "02-03-2026", "145/435 (SAT)", "EA4ZZZ", "IN80DK", "Gracias por el QSO"}, {"K1EME", "AO7"}},
        {{"K1EME", "03-03-2026", "14.232 (EME)", "IN70AA", "Gracias por el QSO"}, {"IN80DK"}},
        {{"K1RST", "04-03-2026", "59", "EA4ZZZ/P", "IN80DK", "Gracias por el QSO"}, {"5910", "K1NO"}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (const QString& t : esperado[i].hay)
            EXPECT_TRUE(paginas[i].contains(t)) << t.toStdString() << " in:\n" << paginas[i].toStdString();
        for (const QString& t : esperado[i].no) EXPECT_FALSE(paginas[i].contains(t)) << t.toStdString();
    }
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    EXPECT_EQ(Marcas(3), "BD|" + Hoy());
    EXPECT_EQ(Marcas(4), "N|~");
    EXPECT_FLOAT_EQ(Control("AltoBmp").toFloat(), 5953.5f);
    EXPECT_NEAR(Control("AnchoBmp").toDouble(), 8414.28, 0.01);
    EXPECT_FALSE(qsl::Seleccion().TipoQslCancelado);
}

TEST_F(TarjetaUsuario, SinNotaNoSeImprimeYSinQsoDebidoSeGuardaElArea) {
    libro->execute(QStringLiteral("UPDATE QslUser SET Imprimir = 'SI' WHERE Campo = 'Nota'"));
    ui::BoxScript guion;
    Imprime("8", "12", "", 1, 1);
    const QStringList paginas = Paginas(pdf);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains("K1SAT"));
    EXPECT_FALSE(paginas[0].contains("Nota"));
    EXPECT_FALSE(paginas[0].contains("Gracias"));

    QFile::remove(pdf);
    Imprime("9", "13", "Gracias", 4, 4);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FLOAT_EQ(Control("AltoBmp").toFloat(), 9 * 567.0f);
    EXPECT_FLOAT_EQ(Control("AnchoBmp").toFloat(), 13 * 567.0f);
    EXPECT_TRUE(guion.boxes().isEmpty());
}

TEST_F(TarjetaUsuario, UnaPaginaQueNoEmpiezaDejaSuQsoSinMarcarYUnaImpresoraCerradaNoMarcaNinguno) {
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    report::testing::failPrintRunPage(2);
    Imprime("10", "14", "");
    EXPECT_EQ(Paginas(pdf).size(), 1);
    EXPECT_EQ(Marcas(1), "D|" + Hoy());
    EXPECT_EQ(Marcas(2), "S|~");
    EXPECT_EQ(Marcas(3), "SB|~");
    ASSERT_EQ(guion.boxes().size(), 1);
    EXPECT_EQ(guion.boxes()[0].title, "ERROR");
    EXPECT_TRUE(guion.boxes()[0].text.startsWith("No se ha podido imprimir la QSL del QSO 2 de K1EME"));
    // Stored at the end all the same.
    EXPECT_FLOAT_EQ(Control("AltoBmp").toFloat(), 10 * 567.0f);

    report::testing::failPrintRunPage(0);
    report::setWindowPrintFile(carpeta.file(QStringLiteral("no/existe/Tarjetas.pdf")));
    Imprime("10", "14", "");
    EXPECT_EQ(Marcas(2), "S|~");
    EXPECT_EQ(Marcas(3), "SB|~");
    ASSERT_EQ(guion.boxes().size(), 2);
    EXPECT_TRUE(guion.boxes()[1].text.startsWith("No se puede abrir la impresora"));
    EXPECT_EQ(guion.unexpected(), 0);
}

}  // namespace prueba_salidaspapelqsl
