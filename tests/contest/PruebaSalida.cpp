#include "PruebaSalida.h"

#include <QDate>

#include "schema/Plantillas.h"

namespace bv::salidatest {

void BaseSalida::SetUp() {
    ASSERT_TRUE(schema::InstalaBasesDistribuidas().isEmpty());
    libro = db::Database::open(carpeta.file(QStringLiteral("Vortana.Mdb")));
    paises.AbreBasePaises(carpeta.file(QStringLiteral("Terbalo.Mdb")));
    s.Libro = libro;
    s.BaseLibro = carpeta.file(QStringLiteral("Vortana.Mdb"));
    s.Paises = &paises;
    s.Carpeta = carpeta.path();
    s.Ajustes = QStringList(157, QString());
    s.PuntuacionKm = QStringLiteral("NOKM");
    for (int slot = 9; slot <= 22; ++slot) Ajusta(slot, QStringLiteral("NO"));
    Ajusta(1, QStringLiteral("CONCURSO PRUEBA"));
    Ajusta(2, QStringLiteral("2026"));
    Ajusta(3, QStringLiteral("MIXTO"));
    Ajusta(5, QStringLiteral("05-09-2026"));
    Ajusta(6, QStringLiteral("14:00"));
    Ajusta(7, QStringLiteral("06-09-2026"));
    Ajusta(8, QStringLiteral("14:00"));
    Ajusta(48, QStringLiteral("IN80DO"));
    Ajusta(49, QStringLiteral("BAJA POTENCIA (100 W)"));
    Ajusta(50, QStringLiteral("SI"));
    Ajusta(51, QStringLiteral("NO"));
    Ajusta(53, QStringLiteral("NO"));
    Ajusta(60, QStringLiteral(" "));
    s.IndicativoEstacionBase = QStringLiteral("EA4ZZ");
    s.OperadorEstacionBase = QStringLiteral("José Pérez");
    s.DireccionEstacionBase = QStringLiteral("Calle Mayor 1");
    s.CodigoPostalEstacionBase = QStringLiteral("28001");
    s.PoblacionEstacionBase = QStringLiteral("Madrid");
    s.ProvinciaEstacionBase = QStringLiteral("MADRID");
}

void BaseSalida::TearDown() {
    paises.CierraBasePaises();
    libro->close();
}

void BaseSalida::Qso(int numero, const QString& banda, const QString& indicativo, const Campos& campos) {
    Campos fila{
        {QStringLiteral("NumeroQso"), numero},
        {QStringLiteral("Base"), QStringLiteral("FIJA")},
        {QStringLiteral("FechaQso"), QDate(2026, 9, 5)},
        {QStringLiteral("HoraQso"), QStringLiteral("14:%1").arg(numero % 60, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("Indicativo"), indicativo},
        {QStringLiteral("Banda"), banda},
        {QStringLiteral("Modo"), QStringLiteral("SSB")},
        {QStringLiteral("RsEnviado"), QStringLiteral("59")},
        {QStringLiteral("RsRecibido"), QStringLiteral("59")},
        {QStringLiteral("Concurso"), s.Ajuste(1)},
        {QStringLiteral("Edicion"), s.Ajuste(2)},
        {QStringLiteral("NumeralEnviado"), numero},
        {QStringLiteral("PuntosRecibidos"), 1}};
    for (const auto& [campo, valor] : campos) fila[campo] = valor;
    auto rs = libro->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
    rs->addNew();
    for (const auto& [campo, valor] : fila) rs->setValue(campo, valor);
    rs->update();
}

QList<QStringList> BaseSalida::Filas(const QString& tabla, const QStringList& columnas) const {
    QList<QStringList> filas;
    auto rs = libro->openRecordset(tabla, db::RecordsetType::Table);
    for (; !rs->eof(); rs->moveNext()) {
        QStringList fila;
        for (const QString& c : columnas) fila << rs->text(c);
        filas << fila;
    }
    return filas;
}

QString BaseSalida::Valor(const QString& sql) const {
    return libro->scalar(sql).toString();
}

}  // namespace bv::salidatest
