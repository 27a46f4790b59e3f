// YAESU information blocks: the VFO frequencies and modes of the binary
// models' replies to "GET_INFO", found at the template's markers, and the
// FT-767GX status block of fixed layout.

#include <QLineEdit>
#include <algorithm>

#include "radio/cat/Cat.h"
#include "radio/cat/CatYaesu.h"
#include "radio/cat/Conversiones.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/Internos.h"

namespace bv::radio {

using namespace interno;
using yaesu::FrecuenciaPantalla;
using yaesu::ModoDeCodigo;
using yaesu::ReconectaPorPlantilla;

namespace {

const QString kCuatro = QStringLiteral("????????");
const QString kTres = QStringLiteral("??????");
const QString kByte = QStringLiteral("##");

// A hex field read as a number; false when the reply is too short or the
// text is no hexadecimal.
bool LeeHex(const QString& hex, qsizetype p, int largo, quint64& valor) {
    if (p < 0 || hex.size() < p + largo) return false;
    bool ok = false;
    valor = hex.mid(p, largo).toULongLong(&ok, 16);
    return ok;
}

// Four BCD bytes as eight decimal digits; empty when they are not digits.
QString LeeBcd(const QString& hex, qsizetype p, bool inversa) {
    if (p < 0 || hex.size() < p + 8) return {};
    const QString c = hex.mid(p, 8);
    const QString d = inversa ? c.mid(6, 2) + c.mid(4, 2) + c.mid(2, 2) + c.mid(0, 2) : c;
    return SoloDigitos(d) ? d : QString();
}

// The byte at a marker; -1 when it cannot be read.
int LeeByte(const QString& hex, qsizetype p) {
    int valor = 0;
    if (p < 0 || !ConvierteHexByte(hex.mid(p, 2), valor)) return -1;
    return valor;
}

QString CodigoBajo(int byte) {
    return byte < 0 ? QString() : QStringLiteral("0") + QString::number(byte & 7);
}
QString CodigoHex(int byte) {
    return byte < 0 ? QString() : QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

QString CodigoTipo28(int byte) {
    if (byte < 0) return {};
    const bool bit6 = (byte & 0x40) != 0;
    const bool bit7 = (byte & 0x80) != 0;
    switch (byte & 7) {
        case 0:
            return bit6 ? QStringLiteral("01") : QStringLiteral("00");
        case 1:
            return bit6 ? QStringLiteral("03") : QStringLiteral("02");
        case 2:
            return QStringLiteral("04");
        case 3:
            return bit7 ? QStringLiteral("07") : QStringLiteral("06");
        case 4:
            return QStringLiteral("08");
        case 5:
            return QStringLiteral("09");
        case 6:
            return QStringLiteral("10");
        default:
            return CodigoHex(byte);
    }
}

// The mode name, or the code itself when the model has no such code.
QString NombreOCodigo(const QString& codigo) {
    const QString nombre = ModoDeCodigo(codigo);
    return nombre.isEmpty() ? codigo : nombre;
}

void Frecuencia(VentanaCat& v, const QString& f) {
    PonDisplay(v, 0, f);
    PonDisplay(v, 6, f);
}

void Modo(VentanaCat& v, const QString& m) {
    PonDisplay(v, 2, m);
    PonDisplay(v, 10, m);
}

void Etiqueta(VentanaCat& v, const QString& vfo) {
    PonDisplay(v, 7, vfo);
    PonDisplay(v, 11, vfo);
}

void CambiaEtiqueta(VentanaCat& v) {
    Etiqueta(v, Display(v, 7) == kVfoA ? kVfoB : kVfoA);
}

// Two fields of one kind: the first from the start, the second from `salto`
// characters after the first.
bool DosMarcas(const QString& plantilla, const QString& marca, int salto, qsizetype& p1, qsizetype& p2) {
    p1 = plantilla.indexOf(marca);
    p2 = p1 < 0 ? -1 : plantilla.indexOf(marca, p1 + salto);
    return p1 >= 0 && p2 >= 0;
}

// First field: the VFO in use; second: the other one.
void VfoEnUsoYOtro(VentanaCat& v, const QString& f1, const QString& f2) {
    if (f1 != f2 && Display(v, 1) == f1) CambiaEtiqueta(v);  // the radio changed VFO
}

// First field VFO A, second VFO B: the label chooses.
void PorEtiqueta(VentanaCat& v, const QString& f1, const QString& f2, const QString& m1, const QString& m2) {
    if (Display(v, 7) == kVfoA) {
        Frecuencia(v, f1);
        PonDisplay(v, 1, f2);
        Modo(v, m1);
    } else {
        Frecuencia(v, f2);
        PonDisplay(v, 1, f1);
        Modo(v, m2);
    }
}

}  // namespace

bool ProcesaInfoFt1000Mp(VentanaCat& v, const QString& hex, const QString& plantilla) {
    qsizetype p1 = 0, p2 = 0, m1 = 0, m2 = 0;
    if (!DosMarcas(plantilla, kCuatro, 8, p1, p2) || !DosMarcas(plantilla, kByte, 2, m1, m2))
        return ReconectaPorPlantilla(v);
    // Units of 0.625 Hz: the first seven hex digits are tens of hertz.
    quint64 a = 0, b = 0;
    const bool leidas = LeeHex(hex, p1, 7, a) && LeeHex(hex, p2, 7, b);
    const QString c1 = CodigoBajo(LeeByte(hex, m1));
    const QString c2 = CodigoBajo(LeeByte(hex, m2));
    if (!ModoDeCodigo(c1).isEmpty()) Modo(v, ModoDeCodigo(c1));
    if (!leidas) return true;
    const QString f1 = FrecuenciaPantalla(QString::number(a) + u'0');
    const QString f2 = FrecuenciaPantalla(QString::number(b) + u'0');
    if (f1.isEmpty() || f2.isEmpty()) return ReconectaPorPlantilla(v);
    VfoEnUsoYOtro(v, f1, f2);
    Modo(v, NombreOCodigo(Display(v, 7) == kVfoA ? c1 : c2));
    Frecuencia(v, f1);
    PonDisplay(v, 1, f2);
    return true;
}

bool ProcesaInfoFt100(VentanaCat& v, const QString& hex, const QString& plantilla) {
    qsizetype p1 = 0, p2 = 0;
    const qsizetype m1 = plantilla.indexOf(kByte);
    if (!DosMarcas(plantilla, kCuatro, 8, p1, p2) || m1 < 0) return ReconectaPorPlantilla(v);
    quint64 a = 0, b = 0;
    if (!LeeHex(hex, p1, 8, a) || !LeeHex(hex, p2, 8, b)) return true;
    // Units of 1.25 Hz, rounded to whole hertz (half a hertz up).
    const QString f1 = FrecuenciaPantalla(QString::number((a * 5 + 2) / 4));
    const QString f2 = FrecuenciaPantalla(QString::number((b * 5 + 2) / 4));
    if (f1.isEmpty() || f2.isEmpty()) return ReconectaPorPlantilla(v);
    VfoEnUsoYOtro(v, f1, f2);
    Frecuencia(v, f1);
    PonDisplay(v, 1, f2);
    Modo(v, NombreOCodigo(CodigoBajo(LeeByte(hex, m1))));
    return true;
}

bool ProcesaInfoYaesuTipo28(VentanaCat& v, const QString& hex, const QString& plantilla) {
    qsizetype p1 = 0, p2 = 0, m1 = 0, m2 = 0;
    if (!DosMarcas(plantilla, kCuatro, 8, p1, p2) || !DosMarcas(plantilla, kByte, 2, m1, m2))
        return ReconectaPorPlantilla(v);
    quint64 a = 0, b = 0;
    if (!LeeHex(hex, p1, 8, a) || !LeeHex(hex, p2, 8, b)) return true;
    const QString f1 = FrecuenciaPantalla(QString::number(a));
    const QString f2 = FrecuenciaPantalla(QString::number(b));
    if (f1.isEmpty() || f2.isEmpty()) return ReconectaPorPlantilla(v);
    PorEtiqueta(v, f1, f2, NombreOCodigo(CodigoTipo28(LeeByte(hex, m1))),
                NombreOCodigo(CodigoTipo28(LeeByte(hex, m2))));
    return true;
}

bool ProcesaInfoFt990(VentanaCat& v, const QString& hex, const QString& plantilla) {
    qsizetype p1 = 0, p2 = 0, m1 = 0, m2 = 0;
    if (!DosMarcas(plantilla, kTres, 6, p1, p2) || !DosMarcas(plantilla, kByte, 2, m1, m2))
        return ReconectaPorPlantilla(v);
    quint64 a = 0, b = 0;
    if (!LeeHex(hex, p1, 6, a) || !LeeHex(hex, p2, 6, b)) return true;
    const QString f1 = FrecuenciaPantalla(QString::number(a) + u'0');
    const QString f2 = FrecuenciaPantalla(QString::number(b) + u'0');
    if (f1.isEmpty() || f2.isEmpty()) return ReconectaPorPlantilla(v);
    PorEtiqueta(v, f1, f2, NombreOCodigo(CodigoHex(LeeByte(hex, m1))),
                NombreOCodigo(CodigoHex(LeeByte(hex, m2))));
    return true;
}

bool ProcesaInfoYaesuTipo75(VentanaCat& v, const QString& hex, const QString& plantilla) {
    const qsizetype p1 = plantilla.indexOf(kCuatro);
    const qsizetype p2 = p1 < 0 ? -1 : plantilla.indexOf(kCuatro, p1 + 8);
    const qsizetype p3 = p2 < 0 ? -1 : plantilla.indexOf(kCuatro, p2 + 16);
    const qsizetype m1 = plantilla.indexOf(kByte);
    if (p3 < 0 || m1 < 0) return ReconectaPorPlantilla(v);
    const QString d1 = LeeBcd(hex, p1, true);
    const QString d2 = LeeBcd(hex, p2, true);
    const QString d3 = LeeBcd(hex, p3, true);
    if (d1.isEmpty() || d2.isEmpty() || d3.isEmpty()) return true;
    const QString f1 = FrecuenciaPantalla(d1 + u'0');
    const QString f2 = FrecuenciaPantalla(d2 + u'0');
    const QString f3 = FrecuenciaPantalla(d3 + u'0');
    Frecuencia(v, f1);
    if (f1 != f2) {
        PonDisplay(v, 1, f2);
        Etiqueta(v, kVfoB);
    } else {
        PonDisplay(v, 1, f3);
        Etiqueta(v, kVfoA);
    }
    const QString modo = ModoDeCodigo(CodigoHex(LeeByte(hex, m1)));
    if (!modo.isEmpty()) Modo(v, modo);
    return true;
}

bool ProcesaInfoYaesuTipo5(VentanaCat& v, const QString& hex, const QString& plantilla) {
    const qsizetype p = plantilla.indexOf(kCuatro);
    const qsizetype m = plantilla.indexOf(kByte);
    if (p < 0 || m < 0) return ReconectaPorPlantilla(v);
    const QString d = LeeBcd(hex, p, false);
    if (d.isEmpty()) return true;
    const QString nueva = FrecuenciaPantalla(d + u'0');
    const QString antes = Display(v, 0);
    if (antes != QStringLiteral("000.000") && Display(v, 1) != antes && Display(v, 1) == nueva) {
        // The radio changed VFO: the frequency of before is now the other one.
        PonDisplay(v, 1, antes);
        CambiaEtiqueta(v);
    }
    Frecuencia(v, nueva);
    const QString modo = ModoDeCodigo(CodigoHex(LeeByte(hex, m)));
    if (!modo.isEmpty()) Modo(v, modo);
    return true;
}

void ProcesaEstadoFt767(VentanaCat& v, const QString& hex) {
    GlobalesCat& c = Cat();
    if (c.CatOnPendienteYaesu) {
        // The block that answers "CAT_ON" is not shown.
        c.CatOnPendienteYaesu = false;
        return;
    }
    QByteArray bloque = ConvierteHexBytes(hex);
    std::reverse(bloque.begin(), bloque.end());
    if (bloque.size() < 24) return;
    QString a, b;
    ConvierteBytesHex(a, bloque.mid(14, 4));
    ConvierteBytesHex(b, bloque.mid(20, 4));
    QString fa = a + u'0';
    QString fb = b + u'0';
    FormateaFrecuenciaPantalla(fa);
    FormateaFrecuenciaPantalla(fb);
    const QString modo = NombreOCodigo(CodigoBajo(quint8(bloque[6])));
    if ((quint8(bloque[0]) & 0x10) != 0) {
        Etiqueta(v, kVfoB);
        Frecuencia(v, fb);
        PonDisplay(v, 1, fa);
    } else {
        Etiqueta(v, kVfoA);
        Frecuencia(v, fa);
        PonDisplay(v, 1, fb);
    }
    Modo(v, modo);
}

}  // namespace bv::radio
