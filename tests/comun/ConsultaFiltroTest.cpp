#include <gtest/gtest.h>

#include <QDate>

#include "comun/Valores.h"
#include "comun/avisos/ConsultaFiltro.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempFolder.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace bv;
using namespace bv::comun;
using db::FieldDef;
using db::FieldType;

namespace {

// A table of each kind of field: 0 Long, 1 Text, 2 Date, 3 Integer, 4 Boolean, 5 Double.
db::TableDef Tabla() {
    return {QStringLiteral("Qsos"),
            {FieldDef::of(QStringLiteral("Numero"), FieldType::Long),
             FieldDef::text(QStringLiteral("Indicativo"), 24),
             FieldDef::of(QStringLiteral("Fecha"), FieldType::Date),
             FieldDef::of(QStringLiteral("Zona"), FieldType::Integer),
             FieldDef::of(QStringLiteral("Marca"), FieldType::Boolean),
             FieldDef::of(QStringLiteral("Km"), FieldType::Double)},
            {}};
}

// The date check of the QSO record, as a form passes it: dd-mm-yyyy or ddmmyyyy.
bool VerificaFecha(QString& fecha) {
    if (EstaEnBlanco(fecha)) return true;
    QDate d = QDate::fromString(fecha, QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid()) d = QDate::fromString(fecha, QStringLiteral("ddMMyyyy"));
    if (!d.isValid()) {
        ui::msgBox(QStringLiteral("Error en FORMATO fecha"), ui::Buttons::Ok, ui::Icon::Question,
                   QStringLiteral("VERIFICAR FORMATO FECHA "));
        return false;
    }
    fecha = d.toString(QStringLiteral("dd-MM-yyyy"));
    return true;
}

struct Resultado {
    bool bien = false;
    int campo = -1;
    ConsultaFiltro consulta;
};

Resultado Construye(const QVector<QString>& filtros) {
    Resultado r;
    r.bien = ConstruyeConsultaFiltro(Tabla(), filtros, r.consulta, r.campo, VerificaFecha);
    return r;
}

TEST(ConsultaFiltroTest, LosEjemplosDanSuCondicionConElValorAparte) {
    struct Caso {
        QVector<QString> filtros;
        const char* sentencia;
        QVariantList valores;
    };
    const QString base = QStringLiteral("Select * From Qsos");
    const Caso casos[] = {
        {{}, "", {}},
        {{">100"}, " Where Numero > ?", {qint64(100)}},
        {{"", "EA*"}, " Where Indicativo LIKE ? ESCAPE '\\'", {QStringLiteral("EA%")}},
        {{"", "", "", "*3*"}, " Where Zona = ?", {qint64(3)}},
        {{"", "", "01012020|31-12-2020"},
         " Where Fecha Between ? And ?",
         {QDate(2020, 1, 1), QDate(2020, 12, 31)}},
        {{"10|20"}, " Where Numero Between ? And ?", {qint64(10), qint64(20)}},
        {{"", "="}, " Where Indicativo = ?", {QVariant()}},
        {{"="}, " Where Numero = ?", {qint64(0)}},
        {{"", "<>EA"}, " Where Indicativo <> ?", {QStringLiteral("EA")}},
        {{"", "", "<"}, " Where Fecha < ?", {QVariant()}},
        {{"   ", "  "}, "", {}},
        {{"5", "EA4ABC"}, " Where Numero = ? And Indicativo = ?", {qint64(5), QStringLiteral("EA4ABC")}},
        {{"", "E*A"},
         " Where Indicativo = ?",
         {QStringLiteral("E*A")}},  // a star inside is part of the value
        {{"", "", "", "", "SI"}, " Where Marca = ?", {true}},
        {{"", "", "", "", "", ">1,5"}, " Where Km > ?", {1.5}},
    };
    for (const Caso& c : casos) {
        const Resultado r = Construye(c.filtros);
        SCOPED_TRACE(c.filtros.join(QLatin1Char('/')).toStdString());
        EXPECT_TRUE(r.bien);
        EXPECT_EQ(r.campo, 6);
        EXPECT_EQ(r.consulta.Sentencia, base + QString::fromLatin1(c.sentencia));
        EXPECT_EQ(r.consulta.Valores, c.valores);
    }
}

TEST(ConsultaFiltroTest, UnValorRechazadoDaElIndiceDeSuCampo) {
    ui::BoxScript guion;
    guion.answer(ui::Answer::Ok).answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    Resultado r = Construye({"", "EA", "", "ABC"});
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(r.campo, 3);
    r = Construye({">=10"});  // no greater-or-equal: the value "=10" is no number
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(r.campo, 0);
    r = Construye({"", "", "31-02-2020"});
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(r.campo, 2);
    EXPECT_EQ(guion.texts(), (QStringList{"Error en FORMATO NUMERICO", "Error en FORMATO NUMERICO",
                                          "Error en FORMATO fecha"}));
    // A range with a blank half is refused without a check's message.
    for (const QVector<QString>& f :
         {QVector<QString>{"|5"}, QVector<QString>{"5|"}, QVector<QString>{"", "|EB"}}) {
        r = Construye(f);
        EXPECT_FALSE(r.bien) << f.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(r.campo, f.size() - 1);
    }
    EXPECT_EQ(guion.boxes().size(), 3);
    EXPECT_EQ(guion.unexpected(), 0);
}

TEST(ConsultaFiltroTest, UnaComillaOUnComodinNoCambianLaSentencia) {
    const Resultado normal = Construye({"", "EA*"});
    for (const char* valor : {"O'BRIEN*", "EA' OR '1'='1*", "100%*", "A_B*", "*", "\\*"}) {
        const Resultado r = Construye({"", QString::fromLatin1(valor)});
        EXPECT_EQ(r.consulta.Sentencia, normal.consulta.Sentencia) << valor;
        ASSERT_EQ(r.consulta.Valores.size(), 1);
    }
    // Run on a real table: the engine's own wildcards stand for themselves.
    test::TempFolder carpeta;
    auto base = db::Database::create(carpeta.file(QStringLiteral("Qsos.Mdb")));
    base->createTable(Tabla());
    for (const char* i : {"100%OFF", "100XOFF", "O'BRIEN", "EA4ABC", "EB4ABC"})
        base->execute(QStringLiteral("INSERT INTO Qsos (Indicativo) VALUES (?)"), {QString::fromLatin1(i)});
    auto cuenta = [&](const QString& filtro) {
        const Resultado r = Construye({"", filtro});
        auto filas =
            base->openRecordset(r.consulta.Sentencia, db::RecordsetType::Snapshot, r.consulta.Valores);
        QStringList encontrados;
        for (; !filas->eof(); filas->moveNext()) encontrados << filas->text(QStringLiteral("Indicativo"));
        return encontrados;
    };
    EXPECT_EQ(cuenta(QStringLiteral("100%*")), QStringList{"100%OFF"});
    EXPECT_EQ(cuenta(QStringLiteral("O'BRIEN")), QStringList{"O'BRIEN"});
    EXPECT_EQ(cuenta(QStringLiteral("EA*")), QStringList{"EA4ABC"});
    EXPECT_EQ(cuenta(QStringLiteral("*4ABC")), (QStringList{"EA4ABC", "EB4ABC"}));
    EXPECT_TRUE(cuenta(QStringLiteral("EA' OR '1'='1")).isEmpty());
    base->close();
}

TEST(ConsultaFiltroTest, ElOperadorSaleDelPrincipioDelFiltro) {
    struct Caso {
        const char* filtro;
        FieldType tipo;
        const char* operador;
        const char* valor;
        bool participa;
    };
    const Caso casos[] = {
        {">5", FieldType::Long, " > ", "5", true},   {"<>5", FieldType::Long, " <> ", "5", true},
        {"<5", FieldType::Long, " < ", "5", true},   {"=5", FieldType::Long, " = ", "5", true},
        {">", FieldType::Text, " > ", "", true},     {"*EA*", FieldType::Text, " LIKE ", "*EA*", true},
        {"**5", FieldType::Long, " = ", "*5", true}, {"   ", FieldType::Text, " = ", "", false},
        {"*", FieldType::Long, " = ", "", false},    {"EA", FieldType::Text, " = ", "EA", true},
    };
    for (const Caso& c : casos) {
        QString filtro = QString::fromLatin1(c.filtro), operador;
        EXPECT_EQ(ObtieneOperadorFiltro(filtro, c.tipo, operador), c.participa) << c.filtro;
        EXPECT_EQ(operador, QString::fromLatin1(c.operador)) << c.filtro;
        EXPECT_EQ(filtro, QString::fromLatin1(c.valor)) << c.filtro;
    }
}

}  // namespace
