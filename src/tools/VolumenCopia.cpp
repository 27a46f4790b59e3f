/*
 * Turns a CabeceraVolumen into the 128-byte line at the start of a volume and back, and works out
 * volume names and counts. Writing goes through Numero and Pon, reading through Texto and
 * ValorCampo, and both sides take their columns from the same Campo constants. A name longer than
 * 12 characters is packed into the folder by CarpetaConNombre and unpacked by LeeCabecera, so
 * those two must change together.
 */
#include "tools/VolumenCopia.h"

#include <algorithm>
#include <limits>

#include "qsl/Windows1252.h"

namespace bv::herramientas {

namespace {

struct Campo {
    int columna;  // first column, from 1
    int ancho;
};
// The fields follow each other without gaps and end at column 128 (51 + 78 - 1), so widening one
// shifts everything after it.
constexpr Campo kVolumen{1, 12}, kFichero{13, 12}, kIdentidad{25, 6}, kRestantes{31, 10}, kLibre{41, 10},
    kCarpeta{51, 78};
// The reader takes the folder up to column 127.
constexpr int kAnchoCarpetaLeida = 77;

void Pon(QByteArray& linea, Campo c, const QByteArray& valor) {
    const int n = std::min<int>(valor.size(), c.ancho);
    std::copy_n(valor.constData(), n, linea.data() + c.columna - 1);
}

// A blank holds the place of the plus sign, so ten columns leave nine digits. The value is widened
// first because the absolute value of the lowest qint32 does not fit in 32 bits.
QByteArray Numero(qint32 v) {
    QByteArray digitos = QByteArray::number(qAbs(static_cast<qint64>(v)));
    return (v < 0 ? QByteArray("-") : QByteArray(" ")) + digitos;
}

QString Texto(QByteArrayView bytes, Campo c, int ancho) {
    return qsl::De1252(bytes.sliced(c.columna - 1, ancho)).trimmed();
}

qsizetype UltimoSeparador(const QString& ruta) {
    return std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
}

// A name longer than its field travels whole at the end of the folder, as the
// last part of the saved file's path: older readers show that path, and
// take the name's first 12 characters as they always did. The folder gives
// way from its start when both do not fit.
QString CarpetaConNombre(const CabeceraVolumen& c) {
    // Only a name that survives the trip through Windows-1252 is packed: each character is then
    // one byte, and the lengths below can be counted in characters.
    if (c.fichero.size() <= kFichero.ancho || qsl::De1252(qsl::A1252(c.fichero)) != c.fichero)
        return c.carpeta;
    const QString separador =
        c.carpeta.contains(QLatin1Char('\\')) ? QStringLiteral("\\") : QStringLiteral("/");
    // A 20-character name leaves 77 - 20 - 1 = 56 for the folder; a folder of 60 becomes "..." and
    // its last 53, which fills the 77 columns exactly.
    const qsizetype sitio = kAnchoCarpetaLeida - c.fichero.size() - 1;
    if (sitio < 0) return c.carpeta;
    QString carpeta = c.carpeta;
    if (carpeta.size() > sitio)
        carpeta = sitio >= 3 ? QStringLiteral("...") + carpeta.right(sitio - 3) : QString();
    return carpeta + separador + c.fichero;
}

}  // namespace

QStringList NombresSets() {
    return {QString::fromLatin1(kSetV22), QString::fromLatin1(kSetV30), QString::fromLatin1(kSetV40)};
}

QString NombreVolumen(const QString& set, int numero) {
    return set + QLatin1Char('.') + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
}

std::optional<std::pair<QString, int>> SetDeVolumen(const QString& nombre) {
    if (nombre.size() != 12 || nombre[8] != QLatin1Char('.')) return std::nullopt;
    // Without building the list of names: every file of the disk comes here.
    for (const char* set : {kSetV22, kSetV30, kSetV40}) {
        if (QStringView(nombre).first(8).compare(QLatin1String(set), Qt::CaseInsensitive) != 0) continue;
        bool ok = false;
        const QStringView cifras = QStringView(nombre).sliced(9);
        // isDigit also accepts digits of other scripts, which the comparison with '9' turns away.
        for (QChar ch : cifras)
            if (!ch.isDigit() || ch.unicode() > '9') return std::nullopt;
        const int n = cifras.toInt(&ok);
        if (!ok) return std::nullopt;
        return std::make_pair(QString::fromLatin1(set), n);
    }
    return std::nullopt;
}

QByteArray EscribeCabecera(const CabeceraVolumen& c) {
    QByteArray linea(kLargoCabecera, ' ');
    Pon(linea, kVolumen, qsl::A1252(c.volumen));
    Pon(linea, kFichero, qsl::A1252(c.fichero));
    Pon(linea, kIdentidad, Numero(c.identidad));
    Pon(linea, kRestantes, Numero(c.bytesRestantes));
    Pon(linea, kLibre, Numero(c.espacioLibre));
    Pon(linea, kCarpeta, qsl::A1252(CarpetaConNombre(c)));
    return linea;
}

qint32 ValorCampo(QByteArrayView campo) {
    qsizetype i = 0;
    while (i < campo.size() && campo[i] == ' ') ++i;
    bool negativo = false;
    if (i < campo.size() && (campo[i] == '-' || campo[i] == '+')) negativo = campo[i++] == '-';
    qint64 v = 0;
    for (; i < campo.size() && campo[i] >= '0' && campo[i] <= '9'; ++i) {
        v = v * 10 + (campo[i] - '0');
        if (v > std::numeric_limits<qint32>::max()) {
            // Stopping here keeps v far from the 64-bit limit. A negative value may reach
            // 2147483648, one more than a positive one, so the lowest qint32 reads back exactly.
            v = std::numeric_limits<qint32>::max() + qint64(negativo);
            break;
        }
    }
    return static_cast<qint32>(negativo ? -v : v);
}

std::optional<CabeceraVolumen> LeeCabecera(QByteArrayView bytes) {
    if (bytes.size() < kLargoCabecera) return std::nullopt;
    auto numero = [&](Campo c) { return ValorCampo(bytes.sliced(c.columna - 1, c.ancho)); };
    CabeceraVolumen c;
    c.volumen = Texto(bytes, kVolumen, kVolumen.ancho);
    c.fichero = Texto(bytes, kFichero, kFichero.ancho);
    c.identidad = numero(kIdentidad);
    c.bytesRestantes = numero(kRestantes);
    c.espacioLibre = numero(kLibre);
    c.carpeta = Texto(bytes, kCarpeta, kAnchoCarpetaLeida);
    // The whole name, when the folder ends in it (a set of an older version
    // has the folder alone there).
    if (c.fichero.size() == kFichero.ancho) {
        const qsizetype corte = UltimoSeparador(c.carpeta);
        const QString ultimo = c.carpeta.mid(corte + 1);
        // The last part must be longer than the 12 characters and begin with them; otherwise the
        // folder stays as read. With "Informe anua" in the name field, "C:\Datos\Informe
        // anual.doc" gives the name "Informe anual.doc" and the folder "C:\Datos".
        if (corte >= 0 && ultimo.size() > c.fichero.size() && ultimo.startsWith(c.fichero)) {
            c.fichero = ultimo;
            c.carpeta.truncate(corte);
        }
    }
    return c;
}

int DisquetesNecesarios(qint64 tamano, qint64 espacioLibre) {
    if (espacioLibre <= kLargoCabecera)
        return static_cast<int>(static_cast<double>(tamano) / static_cast<double>(kBytesDisquete)) + 1;
    const qint64 cabe = espacioLibre - kLargoCabecera;
    // Rounds up: with 1128 bytes free each volume carries 1000, so 2500 bytes need 3. An empty
    // file still takes one.
    return static_cast<int>(std::max<qint64>(1, (tamano + cabe - 1) / cabe));
}

QString Cuenta(qint64 n) {
    if (n == 0) return {};
    QString cifras = QString::number(qAbs(n));
    // Going from the right keeps the positions still to come valid: 1234567 becomes 1234.567, then
    // 1.234.567.
    for (qsizetype i = cifras.size() - 3; i > 0; i -= 3) cifras.insert(i, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + cifras : cifras;
}

}  // namespace bv::herramientas
