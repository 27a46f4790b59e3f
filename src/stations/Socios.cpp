#include "stations/Socios.h"

#include <algorithm>

#include "comun/Ajustes.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "schema/Plantillas.h"

namespace bv::estaciones {

namespace {

constexpr int kCodigos = 255;

TablasClaveSocios& Tablas() {
    static TablasClaveSocios tablas;
    return tablas;
}

QString Rotacion(int inicio) {
    QString s;
    s.reserve(kCodigos);
    int c = inicio;
    for (int i = 0; i < kCodigos; ++i) {
        if (c >= 256) c = 1;
        s.append(QChar(char16_t(c)));
        ++c;
    }
    return s;
}

}  // namespace

const TablasClaveSocios& TablasSocios() {
    return Tablas();
}

void PreparaTablasClaveSocios(int inicioCadena, int inicioClave) {
    Tablas().CadenaCifraSocios = Rotacion(inicioCadena);
    Tablas().ClaveCifraSocios = Rotacion(inicioClave);
}

void PreparaTablasClaveSocios() {
    int cadena = 0, clave = 0;
    comun::InicioCifraSocios(cadena, clave);
    PreparaTablasClaveSocios(cadena, clave);
}

void CifraIndicativoSocio(const QString& texto, QString& clave) {
    if (Tablas().CadenaCifraSocios.size() != kCodigos) PreparaTablasClaveSocios();
    const QString& cadena = Tablas().CadenaCifraSocios;
    const QString& claves = Tablas().ClaveCifraSocios;
    QString intermedio;
    intermedio.reserve(texto.size());
    int p = 1;
    for (const QChar ch : texto) {
        // The list is single-byte text: a character it cannot hold goes as "?".
        const int codigo = ch.unicode() <= 255 ? ch.unicode() : '?';
        int s = codigo + claves.at(p - 1).unicode();
        if (s > kCodigos) s -= kCodigos;
        intermedio.append(cadena.at(s - 1));
        p = p == kCodigos ? 1 : p + 1;
    }
    std::reverse(intermedio.begin(), intermedio.end());
    clave = intermedio;
}

bool EsSocioAsociacion(QString& indicativo) {
    indicativo = indicativo.toUpper();
    QString clave;
    CifraIndicativoSocio(indicativo, clave);
    const QString ruta = files::resolve(QString::fromLatin1(schema::kBaseSocios));
    try {
        auto base = db::Database::open(ruta, db::Database::Mode::ReadOnly);
        // Text columns compare without regard to case; keys must match
        // exactly, so the second test (binary) decides and the first lets the
        // index find the candidates.
        const QVariant hallado = base->scalar(
            QStringLiteral("SELECT 1 FROM ZodevaVUZ WHERE ZodevaVUZ = ?1 AND ZodevaVUZ = ?1 COLLATE BINARY "
                           "LIMIT 1"),
            {clave});
        base->close();
        return !hallado.isNull();
    } catch (const db::DbError&) {
        return false;
    }
}

MarcaSocio MarcaSocioAsociacion(const QString& indicativo) {
    QString copia = indicativo;
    MarcaSocio m;
    m.socio = EsSocioAsociacion(copia);
    m.texto = m.socio ? QStringLiteral("SI") : QStringLiteral("NO");
    m.color = m.socio ? QColor(0, 255, 0) : QColor(255, 0, 0);
    return m;
}

}  // namespace bv::estaciones
