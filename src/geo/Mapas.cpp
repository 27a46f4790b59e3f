#include "geo/Mapas.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"

namespace bv::geo {

namespace {

// A whole number of arc-seconds for the query; a value that is no number
// lies outside every map.
bool Truncado(float v, qint64& entero) {
    if (!std::isfinite(v)) return false;
    entero = static_cast<qint64>(std::trunc(double(v)));
    return true;
}

QString RutaBase(const QString& ruta) {
    return QFileInfo(ruta).isAbsolute() ? ruta : files::resolve(ruta);
}

// The database for one call, closed when it goes.
struct Base {
    std::shared_ptr<db::Database> base;
    explicit Base(const QString& ruta) : base(db::Database::open(RutaBase(ruta), db::Database::Mode::ReadOnly)) {}
    ~Base() {
        if (base) base->close();
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
};

std::unique_ptr<db::Recordset> MapasConPunto(db::Database& base, qint64 lon, qint64 lat) {
    return base.openRecordset(QStringLiteral("SELECT Pais, LgX1, LgX2, LtY1, LtY2 FROM Mapas WHERE LgX1 < ? AND "
                                             "LgX2 > ? AND LtY1 > ? AND LtY2 < ?"),
                              db::RecordsetType::Snapshot, {lon, lon, lat, lat});
}

float Numero(const db::Recordset& fila, const QString& campo) {
    return float(fila.value(campo).toDouble());
}

int Entero(const db::Recordset& fila, const QString& campo) {
    return fila.fieldIndex(campo) < 0 ? 0 : fila.value(campo).toInt();
}

int GradoDe(float v) {
    return int(std::floor(double(v) / 3600.0));
}

float CorreccionLg(float v) {
    const int d = GradoDe(v);
    if (d < -8) return 300;
    if (d <= -7) return 600;
    if (d <= -5) return 720;
    if (d <= -3) return 240;
    if (d <= -1) return 0;
    return -120;
}

float CorreccionLt(float v) {
    switch (GradoDe(v)) {
        case 36: return 120;
        case 37: return 300;
        case 38: return 420;
        case 39: return 480;
        case 40: return 660;
        case 41: return 720;
        case 42: return 480;
        case 43: return 120;
        default: return 0;
    }
}

}  // namespace

HojaDetalle& HojaActual() {
    static HojaDetalle hoja;
    return hoja;
}

int FamiliaDeMapa(const QString& nombre) {
    static const struct {
        const char* nombre;
        int familia;
    } tabla[] = {
        {"ESPAÑA", kFamiliaEspana},     {"ESPAÑAD", kFamiliaEspana},   {"EUROPAE", kFamiliaEuropa},
        {"EUROPAC", kFamiliaEuropa},    {"EUROPAD", kFamiliaEuropa},   {"MUNDOE", kFamiliaMundo},
        {"MUNDOC", kFamiliaMundo},      {"MUNDOD", kFamiliaMundo},     {"ASIA", kFamiliaAsia},
        {"ASIAD", kFamiliaAsia},        {"AFRICA", kFamiliaAfrica},    {"AFRICAD", kFamiliaAfrica},
        {"OCEANIAE", kFamiliaOceania},  {"OCEANIAC", kFamiliaOceania}, {"OCEANIAD", kFamiliaOceania},
        {"NORTEAE", kFamiliaNorteAmerica}, {"NORTEAC", kFamiliaNorteAmerica}, {"NORTEAD", kFamiliaNorteAmerica},
        {"USAE", kFamiliaUsa},          {"USAC", kFamiliaUsa},         {"USAD", kFamiliaUsa},
        {"PLAZAS", kFamiliaPlazas},     {"CEUTAD", kFamiliaPlazas},
    };
    const QString mayusculas = nombre.toUpper();
    for (const auto& f : tabla)
        if (mayusculas == QString::fromUtf8(f.nombre)) return f.familia;
    return kFamiliaMundo;
}

bool EsMapaDeDiplomas(const QString& nombre) {
    static const char* const nombres[] = {"MUNDOD", "EUROPAD", "ESPAÑAD", "CANARIASD", "CEUTAD",
                                          "AFRICAD", "ASIAD",  "NORTEAD", "SURAD",     "USAD",
                                          "CARIBED", "ORIENTED", "OCEANIAD"};
    const QString mayusculas = nombre.toUpper();
    for (const char* n : nombres)
        if (mayusculas == QString::fromUtf8(n)) return true;
    return false;
}

bool PuntoEnMapa(float longitud, float latitud, float lgX1, float lgX2, float ltY1, float ltY2) {
    qint64 lon = 0, lat = 0;
    if (!Truncado(longitud, lon) || !Truncado(latitud, lat)) return false;
    return double(lgX1) < double(lon) && double(lon) < double(lgX2) && double(ltY2) < double(lat) &&
           double(lat) < double(ltY1);
}

void EligeMapaParaPuntos(int& familia, float longitud1, float latitud1, float longitud2, float latitud2) {
    const bool sinSegundo = longitud2 == kPosicionDesconocida && latitud2 == kPosicionDesconocida;
    QString elegido;
    qint64 lon = 0, lat = 0;
    if (Truncado(longitud1, lon) && Truncado(latitud1, lat)) {
        try {
            Base b(QString::fromLatin1(kBaseMapas));
            auto filas = MapasConPunto(*b.base, lon, lat);
            float mejor = 1296001.0f;
            for (; !filas->eof(); filas->moveNext()) {
                // The awards' shore-only maps are narrower than the general
                // ones around them, and not this window's to show.
                if (EsMapaDeDiplomas(filas->text(QStringLiteral("Pais")))) continue;
                const float x1 = Numero(*filas, QStringLiteral("LgX1")), x2 = Numero(*filas, QStringLiteral("LgX2"));
                if (!sinSegundo && !PuntoEnMapa(longitud2, latitud2, x1, x2, Numero(*filas, QStringLiteral("LtY1")),
                                                Numero(*filas, QStringLiteral("LtY2"))))
                    continue;
                const float ancho = x2 - x1;
                if (ancho < mejor) {
                    mejor = ancho;
                    elegido = filas->text(QStringLiteral("Pais"));
                }
            }
        } catch (const db::DbError&) {
            // Without the general maps there is only the world to offer.
            elegido.clear();
        }
    }
    familia = FamiliaDeMapa(elegido);
}

bool ObtieneZonaMapaDePunto(const QString& ruta, QString& nombre, float longitud, float latitud) {
    qint64 lon = 0, lat = 0;
    if (!Truncado(longitud, lon) || !Truncado(latitud, lat)) return false;
    try {
        Base b(ruta);
        auto filas = MapasConPunto(*b.base, lon, lat);
        if (filas->eof()) return false;
        nombre = filas->text(QStringLiteral("Pais"));
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool ExtraeImagenMapa(const QString& ruta, const QString& nombre, float& lgX1, float& ltY1, float& lgX2,
                      float& ltY2) {
    if (nombre.isEmpty()) return false;
    Base b(ruta);
    // Every field but the picture, which is read a piece at a time.
    QStringList campos;
    for (const db::FieldDef& f : b.base->tableDef(QStringLiteral("Mapas")).fields)
        if (f.name.compare(QLatin1String("DatosMapa"), Qt::CaseInsensitive) != 0)
            campos << QLatin1Char('"') + QString(f.name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                          QLatin1Char('"');
    auto fila = b.base->openRecordset(QStringLiteral("SELECT rowid AS FilaMapa, length(DatosMapa) AS LargoMapa, %1 "
                                                     "FROM Mapas WHERE Pais = ?")
                                          .arg(campos.join(QStringLiteral(", "))),
                                      db::RecordsetType::Snapshot, {nombre});
    if (fila->eof()) return false;
    const qint64 id = fila->value(QStringLiteral("FilaMapa")).toLongLong();
    const qint64 largo = fila->value(QStringLiteral("LargoMapa")).toLongLong();
    const qint64 enteros = largo / kTrozoMapa;
    const qint64 resto = largo % kTrozoMapa;

    const QString destino = files::resolve(QString::fromLatin1(kFicheroMapa));
    QTemporaryFile nuevo(QDir(files::programFolder()).filePath(QStringLiteral("Mapa.bmp.XXXXXX")));
    if (!nuevo.open())
        throw std::runtime_error("No se puede escribir el fichero Mapa.bmp en la carpeta del programa");
    auto copia = [&](qint64 desde, int bytes) {
        const QByteArray datos =
            b.base->readBinaryPiece(QStringLiteral("Mapas"), QStringLiteral("DatosMapa"), id, desde, bytes);
        if (datos.size() != bytes || nuevo.write(datos) != bytes)
            throw std::runtime_error("No se puede escribir el fichero Mapa.bmp en la carpeta del programa");
    };
    for (qint64 i = 0; i < enteros; ++i) copia(i * kTrozoMapa, kTrozoMapa);
    if (resto) copia(enteros * kTrozoMapa, int(resto));
    if (!nuevo.flush()) throw std::runtime_error("No se puede escribir el fichero Mapa.bmp en la carpeta del programa");
    nuevo.close();
    if (!files::renameFile(nuevo.fileName(), destino, true))
        throw std::runtime_error("No se puede sustituir el fichero Mapa.bmp de la carpeta del programa");
    nuevo.setAutoRemove(false);
    // The picture's readers open it by name; a fresh file gets the usual rights.
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);

    lgX1 = Numero(*fila, QStringLiteral("LgX1"));
    ltY1 = Numero(*fila, QStringLiteral("LtY1"));
    lgX2 = Numero(*fila, QStringLiteral("LgX2"));
    ltY2 = Numero(*fila, QStringLiteral("LtY2"));
    if (ruta.compare(QString::fromLatin1(kBaseMapas), Qt::CaseInsensitive) != 0) {
        HojaDetalle& h = HojaActual();
        h.NumeroMapaActual = Entero(*fila, QStringLiteral("NumeroMapa"));
        h.MapaSuperior = Entero(*fila, QStringLiteral("Superior"));
        h.MapaInferior = Entero(*fila, QStringLiteral("Inferior"));
        h.MapaDerecha = Entero(*fila, QStringLiteral("Derecha"));
        h.MapaIzquierda = Entero(*fila, QStringLiteral("Izquierda"));
    }
    return true;
}

float CorrigePosicionLg(float longitud) {
    return longitud - CorreccionLg(longitud);
}

float CorrigePosicionLt(float latitud) {
    return latitud + CorreccionLt(latitud);
}

float CorrigeLongitud(float longitud) {
    return longitud + CorreccionLg(longitud);
}

float CorrigeLatitud(float latitud) {
    return latitud - CorreccionLt(latitud);
}

}  // namespace bv::geo
