#include "stations/CallbookCd.h"

#include <QFile>
#include <array>

#include "comun/Valores.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "geo/Localidades.h"
#include "geo/Locator.h"
#include "platform/callbookcd/CallBook.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

namespace bv::estaciones {

using db::FieldDef;

namespace {

constexpr int kCamposCallBook = 25;
constexpr int kPartesDireccion = 10;
constexpr qint64 kRegistroManager = 53;
constexpr int kPosicionManager = 14;
constexpr int kLongitudManager = 13;

QString Recorta(const QString& texto, const FieldDef& campo) {
    return campo.size > 0 && texto.size() > campo.size ? texto.left(campo.size) : texto;
}

QVariant TextoONulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// Country name of a callsign without moving the country state's current row.
QString NombrePais(paises::EstadoPaises& paises, const QString& indicativo) {
    if (indicativo.isEmpty() || !paises.BasePaisesAbierta()) return {};
    try {
        const auto indice = paises.Indice();
        if (!indice) return {};
        const paises::ResultadoPais r = indice->Resuelve(indicativo);
        return r.pais ? r.pais->Pais : QString();
    } catch (const db::DbError&) {
        return {};
    }
}

// The HamCall reply: fields introduced by a tag character (code above 180)
// and running to the next tag or the end.
void LeeRespuestaHamCall(QByteArray buffer, DatosCallbook& d) {
    while (!buffer.isEmpty() && buffer.back() == '\0') buffer.chop(1);
    const QString t = QString::fromLatin1(buffer);
    auto esEtiqueta = [&](qsizetype i) { return t.at(i).unicode() > 180; };
    qsizetype i = 0;
    while (i < t.size()) {
        if (!esEtiqueta(i)) {
            ++i;
            continue;
        }
        qsizetype fin = i + 1;
        while (fin < t.size() && !esEtiqueta(fin)) ++fin;
        const QString texto = t.mid(i + 1, fin - i - 1);
        switch (t.at(i).unicode()) {
            case 184:
                d.Operador = texto;
                break;
            case 185:
            case 186:
                d.Operador += QLatin1Char(' ') + texto;
                break;
            case 188:
                d.Direccion = texto;
                break;
            case 191:
                d.Poblacion = texto;
                break;
            case 192:
                d.Provincia = texto;
                break;
            case 193:
                d.CodigoPostal = texto;
                break;
            case 202:
                d.Locator = texto.toUpper();
                break;
            default:
                break;
        }
        i = fin;
    }
    for (QString* s : {&d.Provincia, &d.Poblacion}) {
        if (s->endsWith(QLatin1String("CORUNA")))
            *s = QStringLiteral("LA CORUÑA");
        else if (*s == QLatin1String("LOGRONO"))
            *s = QStringLiteral("LOGROÑO");
    }
    if (!d.CodigoPostal.isEmpty()) {
        const qsizetype p = d.Poblacion.indexOf(d.CodigoPostal);
        if (p >= 0) {
            const QString despues = d.Poblacion.mid(p + d.CodigoPostal.size()).trimmed();
            d.Poblacion = despues.isEmpty() ? d.Poblacion.left(p).trimmed() : despues;
        }
    }
    d.CodigoPostal = d.CodigoPostal + QLatin1Char('-') + d.Poblacion;
}

// The CallBook reply: a code 1 to 31 selects the field of that number, the
// characters from code 32 on go to the field selected, the first NUL ends it.
// Text before the first field number, and fields above 25, are dropped.
void LeeRespuestaCallBook(const QByteArray& buffer, DatosCallbook& d) {
    std::array<QByteArray, kCamposCallBook + 1> bytes;
    int actual = 0;
    for (const char ch : buffer) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) break;
        if (c < 32)
            actual = c <= kCamposCallBook ? c : 0;
        else if (actual > 0)
            bytes[actual].append(ch);
    }
    auto campo = [&](int n) { return QString::fromLatin1(bytes[n]); };
    QStringList partes = campo(2).split(QLatin1Char(','));
    partes.resize(kPartesDireccion);
    auto parte = [&](int n) { return partes[n - 1].trimmed(); };

    d.Operador = parte(1);
    d.Direccion = parte(2);
    d.Poblacion = parte(3);
    d.Provincia = parte(4);
    d.QslManager.clear();
    d.Locator.clear();

    // 0 (or empty) means no manager; a number that is not whole reads none.
    const QString numeroManager = campo(18).trimmed();
    bool esNumero = false;
    const qint64 valor = numeroManager.toLongLong(&esNumero);
    QString manager;
    if (!numeroManager.isEmpty() && !(esNumero && valor == 0) &&
        LeeQslManagerCd(CdRom().UnidadCallBook, numeroManager, manager))
        d.QslManager = manager.toUpper();

    const QString pais = campo(17).trimmed();
    if (pais == QLatin1String("Spain")) {
        geo::SeparaCodigoPostalPoblacion(d.Poblacion, d.Provincia, d.CodigoPostal);
    } else if (pais == QLatin1String("USA")) {
        d.CodigoPostal = campo(5);
        d.Provincia = campo(6);
        if (parte(3) != campo(4)) {
            d.Operador = parte(2) + QLatin1Char('-') + parte(1);
            d.Direccion = parte(3);
            d.Poblacion = campo(4);
        }
        if (!campo(10).trimmed().isEmpty() && !campo(11).trimmed().isEmpty()) {
            float longitud = 0, latitud = 0;
            comun::ConvierteTextoEnNumero(campo(10), longitud);
            comun::ConvierteTextoEnNumero(campo(11), latitud);
            // The disc gives west-positive degrees; locators take east-positive arc-seconds.
            geo::ConvierteCoordenadasEnLocator(d.Locator, -longitud * 3600.0f, latitud * 3600.0f);
        }
    }
    for (QString* s : {&d.Provincia, &d.Poblacion}) {
        if (*s == QLatin1String("LA CORUNA"))
            *s = QStringLiteral("LA CORUÑA");
        else if (*s == QLatin1String("LOGRONO"))
            *s = QStringLiteral("LOGROÑO");
    }
    if (d.Poblacion.isEmpty()) return;
    d.CodigoPostal = d.CodigoPostal.isEmpty() ? d.Poblacion : d.CodigoPostal + QLatin1Char('-') + d.Poblacion;
    d.Poblacion.clear();
}

bool Consulta(bool hamCall, const QString& indicativo, DatosCallbook& d) {
    return hamCall ? ConsultaHamCallCd(indicativo, d) : ConsultaCallBookCd(indicativo, d);
}

bool CopiaDatos(bool hamCall, const QString& indicativo, RegistroEstacion& registro,
                paises::EstadoPaises& paises) {
    DatosCallbook d;
    if (!Consulta(hamCall, indicativo, d)) return false;
    db::Recordset& t = registro.Tabla();
    const QVector<FieldDef>& campos = registro.Definicion().fields;
    for (int i = 0; i <= int(campos.size()) - 2; ++i) t.setValue(i, QVariant());
    t.setValue(campo::Indicativo, Recorta(indicativo.toUpper(), campos[campo::Indicativo]));
    auto pon = [&](int c, const QString& valor) {
        if (!valor.isEmpty()) t.setValue(c, Recorta(valor.toUpper(), campos[c]));
    };
    pon(campo::Operador, d.Operador);
    pon(campo::Direccion, d.Direccion);
    pon(campo::Poblacion, d.Poblacion);
    pon(campo::Provincia, d.Provincia);
    pon(campo::Codigo_Postal, d.CodigoPostal);
    if (!d.Locator.isEmpty()) t.setValue(campo::QraLocator, Recorta(d.Locator, campos[campo::QraLocator]));
    t.setValue(campo::Pais, TextoONulo(Recorta(NombrePais(paises, indicativo), campos[campo::Pais])));
    return true;
}

bool ActualizaDesde(bool hamCall, const QString& indicativo, RegistroEstacion& registro,
                    paises::EstadoPaises& paises) {
    QString base = indicativo, barra;
    paises::SeparaIndicativoBarra(base, barra);
    DatosCallbook d;
    if (!Consulta(hamCall, base, d)) return false;
    db::Recordset& t = registro.Tabla();
    const QVector<FieldDef>& campos = registro.Definicion().fields;
    t.cancelUpdate();
    t.addNew();
    auto pon = [&](int c, const QString& valor) {
        t.setValue(c, TextoONulo(Recorta(valor.toUpper(), campos[c])));
    };
    pon(campo::Indicativo, d.Indicativo);
    pon(campo::Operador, d.Operador);
    pon(campo::Direccion, d.Direccion);
    pon(campo::Poblacion, d.Poblacion);
    pon(campo::Provincia, d.Provincia);
    t.setValue(campo::Codigo_Postal, TextoONulo(Recorta(d.CodigoPostal, campos[campo::Codigo_Postal])));
    t.setValue(campo::QraLocator, TextoONulo(Recorta(d.Locator, campos[campo::QraLocator])));
    t.setValue(campo::Pais, TextoONulo(Recorta(NombrePais(paises, d.Indicativo), campos[campo::Pais])));
    if (!hamCall && !d.QslManager.isEmpty())
        t.setValue(campo::Notas, Recorta(QStringLiteral("QslManager ") + d.QslManager, campos[campo::Notas]));
    return true;
}

}  // namespace

EstadoCdRom& CdRom() {
    static EstadoCdRom estado;
    return estado;
}

void ReiniciaCdRom() {
    CdRom() = EstadoCdRom{};
}

bool ConsultaHamCallCd(const QString& indicativo, DatosCallbook& datos) {
    datos = {};
    datos.Indicativo = indicativo;
    const EstadoCdRom& cd = CdRom();
    if (!cd.HamCallEncontrado) return false;
    datos.Indicativo = indicativo.toUpper();
    QByteArray buffer(callbookcd::kHamCallBuffer, '\0');
    const qint16 resultado = callbookcd::hamCall().LookupCallSign(
        cd.CarpetaHamCall, datos.Indicativo.toLatin1(), callbookcd::kHamCallMaxLength, buffer);
    if (resultado < 0) return false;
    LeeRespuestaHamCall(buffer, datos);
    return true;
}

bool ConsultaCallBookCd(const QString& indicativo, DatosCallbook& datos) {
    datos = {};
    datos.Indicativo = indicativo;
    EstadoCdRom& cd = CdRom();
    if (!cd.CallBookEncontrado) return false;
    QByteArray buffer(callbookcd::kCallBookBuffer, '\0');
    qint16 resultado = callbookcd::kNotInstalled;
    callbookcd::callBook().sGetCallInfo(cd.UnidadCallBook, indicativo.toLatin1(), buffer, resultado);
    if (resultado == callbookcd::kDiscRemoved) {
        // Until the next start: a drive that cannot be read would only fail again.
        cd.CallBookEncontrado = false;
        ui::msgBox(QStringLiteral("El CD-ROM ha sido retirado o la unidad está inoperable. Queda anulada la "
                                  "búsqueda en el CD-ROM"),
                   ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    if (resultado != 0) return false;
    LeeRespuestaCallBook(buffer, datos);
    return true;
}

bool LeeQslManagerCd(const QString& raizCd, const QString& numero, QString& manager) {
    manager.clear();
    const QString n = numero.trimmed();
    bool entero = !n.isEmpty();
    for (const QChar c : n) entero = entero && c >= u'0' && c <= u'9';
    if (!entero) return false;
    bool ok = false;
    const qint64 registro = n.toLongLong(&ok);
    if (!ok) return false;
    QFile fichero(files::resolveIn(raizCd, QStringLiteral("data/Qslmgr.dat")));
    if (!fichero.open(QIODevice::ReadOnly)) return false;
    // Record k + 1 of the file, that is k whole records in.
    if (registro > (fichero.size() - kRegistroManager) / kRegistroManager) return false;
    if (!fichero.seek(registro * kRegistroManager)) return false;
    const QByteArray datos = fichero.read(kRegistroManager);
    if (datos.size() < kRegistroManager) return false;
    const int longitud = static_cast<unsigned char>(datos.at(kPosicionManager));
    if (longitud > kLongitudManager) return false;
    manager = QString::fromLatin1(datos.mid(kPosicionManager + 1, longitud));
    return true;
}

bool CopiaDatosHamCallCd(const QString& indicativo, RegistroEstacion& registro,
                         paises::EstadoPaises& paises) {
    return CopiaDatos(true, indicativo, registro, paises);
}

bool CopiaDatosCallBookCd(const QString& indicativo, RegistroEstacion& registro,
                          paises::EstadoPaises& paises) {
    return CopiaDatos(false, indicativo, registro, paises);
}

bool ActualizaEstacionDesdeCallBook(const QString& indicativo, RegistroEstacion& registro,
                                    paises::EstadoPaises& paises) {
    return ActualizaDesde(false, indicativo, registro, paises);
}

bool ActualizaEstacionDesdeHamCall(const QString& indicativo, RegistroEstacion& registro,
                                   paises::EstadoPaises& paises) {
    return ActualizaDesde(true, indicativo, registro, paises);
}

bool GuardaEstacionNueva(RegistroEstacion& registro) {
    db::Recordset& t = registro.Tabla();
    try {
        t.update();
        return true;
    } catch (const db::DbError&) {
        t.cancelUpdate();
        return false;
    }
}

}  // namespace bv::estaciones
