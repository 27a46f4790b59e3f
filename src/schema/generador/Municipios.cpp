/*
 * Turns the INE list of municipalities into scrambled rows of two tables that carry the same names
 * and codes. RellenaMunicipios reads and checks the whole list first, passing each name through
 * NombreMunicipioGuardado, then sorts the rows, and only then opens the tables and writes. A fault
 * in the list is thrown before the first row is added. The name is normalised before it is checked
 * for duplicates or sorted, so both work on the stored spelling and not on the INE's.
 */
#include "schema/generador/Municipios.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "comun/Cifrado.h"
#include "platform/db/Database.h"
#include "schema/Csv.h"

namespace bv::schema::generador {

namespace {

[[noreturn]] void Falla(const QString& que) {
    throw std::runtime_error(que.toStdString());
}

// The articles the INE writes after the name.
bool EsArticulo(const QString& palabra) {
    // The set holds capitals only, and the lookup raises the word to capitals, so "l'" and "L'"
    // both match.
    static const QSet<QString> articulos = {
        QStringLiteral("EL"), QStringLiteral("LA"),  QStringLiteral("LOS"), QStringLiteral("LAS"),
        QStringLiteral("L'"), QStringLiteral("ELS"), QStringLiteral("LES"), QStringLiteral("O"),
        QStringLiteral("A"),  QStringLiteral("OS"),  QStringLiteral("AS"),  QStringLiteral("ES"),
        QStringLiteral("SA"), QStringLiteral("SES"), QStringLiteral("S'")};
    return articulos.contains(palabra.toUpper());
}

QString SinAcentos(const QString& texto) {
    // Only the capitals are listed, so the text must already be in capitals: a small ñ would lose
    // its tilde.
    static const QString conservadas = QStringLiteral("ÑÇÜ");
    QString r;
    for (const QChar c : texto) {
        if (conservadas.contains(c)) {
            r += c;
            continue;
        }
        // Form D puts the base letter first and its marks after it, so taking the first character
        // drops the accent: "À" becomes "A".
        const QString base = QString(c).normalized(QString::NormalizationForm_D);
        r += base.at(0);
    }
    return r;
}

QString ParteGuardada(QString parte) {
    parte = parte.trimmed();
    // The last comma is the one that counts, so earlier commas stay part of the name. Text after
    // it that is no article leaves the part as it was.
    if (const qsizetype coma = parte.lastIndexOf(QLatin1String(", ")); coma > 0) {
        const QString articulo = parte.mid(coma + 2).trimmed();
        if (EsArticulo(articulo)) {
            const QString nombre = parte.left(coma).trimmed();
            // An article ending in an apostrophe joins the name directly; any other takes a space.
            parte = articulo.endsWith(QLatin1Char('\'')) ? articulo + nombre : articulo + QLatin1Char(' ') + nombre;
        }
    }
    return parte;
}

struct Fila {
    // The province stays text, as the first two digits of the code, so "03" keeps its zero and
    // text order is also numeric order.
    QString nombre, codigo, provincia;
};

}  // namespace

QString NombreMunicipioGuardado(const QString& nombreIne) {
    QString sinParentesis = nombreIne;
    // Parentheses go before the split, since "El)" would not be recognised as an article.
    sinParentesis.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QStringList partes = sinParentesis.split(QLatin1Char('/'));
    // Each side of the slash gets its own article: "Ejido, El/Alfàs del Pi, l'" ends as "EL
    // EJIDO/L'ALFAS DEL PI".
    for (QString& p : partes) p = ParteGuardada(p);
    QString nombre = SinAcentos(partes.join(QLatin1Char('/')).toUpper()).simplified();
    // What the scrambler gives back is what is stored: nothing may be lost on the way.
    QString copia = nombre, cifrado, plano;
    const QString clave = QString::fromLatin1(comun::ClaveCifradoPorDefecto);
    // The copy is what goes into the scrambler, so the comparison below is against an untouched
    // name.
    comun::CodificaTextoMunicipios(copia, cifrado, clave);
    comun::DecodificaTextoMunicipios(plano, cifrado, clave);
    if (plano != nombre) Falla(QStringLiteral("%1: el cifrador no lleva todos sus caracteres").arg(nombreIne));
    return nombre;
}

void RellenaMunicipios(db::Database& base, const QString& ruta) {
    const QVector<FilaCsv> filas = LeeCsv(ruta);
    if (filas.isEmpty() || filas.first().celdas != QStringList{QStringLiteral("Codigo"), QStringLiteral("Municipio")})
        Falla(QStringLiteral("%1: se esperaba la cabecera Codigo,Municipio").arg(Donde(ruta, 1)));
    static const QRegularExpression cincoCifras(QStringLiteral("^\\d{5}$"));
    QVector<Fila> municipios;
    QSet<QString> codigos, nombres;
    for (qsizetype i = 1; i < filas.size(); ++i) {
        const FilaCsv& f = filas[i];
        const QString donde = Donde(ruta, f.linea);
        if (f.celdas.size() != 2) Falla(QStringLiteral("%1: se esperaban 2 columnas").arg(donde));
        Fila fila;
        fila.codigo = f.celdas[0].trimmed();
        const int provincia = fila.codigo.left(2).toInt();
        // Both tests are needed: "4902" starts with 49, a province in range, but has four digits,
        // while "53001" has five digits but no such province. Text that is not a number gives 0
        // and fails the range.
        if (!cincoCifras.match(fila.codigo).hasMatch() || provincia < 1 || provincia > 52)
            Falla(QStringLiteral("%1: %2 no es un código de municipio").arg(donde, fila.codigo));
        fila.provincia = fila.codigo.left(2);
        fila.nombre = NombreMunicipioGuardado(f.celdas[1]);
        if (fila.nombre.isEmpty()) Falla(QStringLiteral("%1: falta el nombre").arg(donde));
        if (codigos.contains(fila.codigo)) Falla(QStringLiteral("%1: código repetido %2").arg(donde, fila.codigo));
        // The province is part of the key because the same name may appear in two provinces. As
        // the stored form is compared, "Ejido, El" and "El Ejido" in one province count as a
        // repeat.
        const QString nombreEnProvincia = fila.provincia + QLatin1Char('|') + fila.nombre;
        if (nombres.contains(nombreEnProvincia))
            Falla(QStringLiteral("%1: %2 ya está en la provincia %3").arg(donde, fila.nombre, fila.provincia));
        codigos.insert(fila.codigo);
        nombres.insert(nombreEnProvincia);
        municipios.append(fila);
    }
    std::sort(municipios.begin(), municipios.end(), [](const Fila& a, const Fila& b) {
        // Names compare by character code, so Ñ sorts after Z. No two rows tie, because a name
        // cannot repeat within its province.
        return a.provincia != b.provincia ? a.provincia < b.provincia : a.nombre < b.nombre;
    });
    const QString clave = QString::fromLatin1(comun::ClaveCifradoPorDefecto);
    auto enMunicipios = base.openRecordset(QStringLiteral("Municipios"), db::RecordsetType::Dynaset);
    auto enPoblaciones = base.openRecordset(QStringLiteral("Poblaciones"), db::RecordsetType::Dynaset);
    for (Fila& fila : municipios) {
        QString nombre, codigo;
        // Scrambled once and written to both tables, so the two rows of a municipality carry
        // identical text. Prov is written plain.
        comun::CodificaTextoMunicipios(fila.nombre, nombre, clave);
        comun::CodificaCodigoMunicipio(fila.codigo, codigo, clave);
        // The position stays empty (Null): the list has none.
        enMunicipios->addNew();
        enMunicipios->setValue(QStringLiteral("Municipio"), nombre);
        enMunicipios->setValue(QStringLiteral("Codigo"), codigo);
        enMunicipios->setValue(QStringLiteral("Prov"), fila.provincia);
        enMunicipios->update();
        enPoblaciones->addNew();
        enPoblaciones->setValue(QStringLiteral("Poblacion"), nombre);
        enPoblaciones->setValue(QStringLiteral("Codigo"), codigo);
        enPoblaciones->setValue(QStringLiteral("Prov"), fila.provincia);
        enPoblaciones->update();
    }
}

}  // namespace bv::schema::generador
