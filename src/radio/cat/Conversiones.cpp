#include "radio/cat/Conversiones.h"

namespace bv::radio {

namespace {

bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// The set between "[" and "]" (without them) holds `c`.
bool EnConjunto(const QString& conjunto, QChar c) {
    int i = 0;
    bool negado = false;
    if (!conjunto.isEmpty() && conjunto.at(0) == u'!') {
        negado = true;
        i = 1;
    }
    bool esta = false;
    for (; i < conjunto.size(); ++i) {
        if (i + 2 < conjunto.size() && conjunto.at(i + 1) == u'-') {
            if (c >= conjunto.at(i) && c <= conjunto.at(i + 2)) esta = true;
            i += 2;
        } else if (conjunto.at(i) == c) {
            esta = true;
        }
    }
    return esta != negado;
}

bool CoincideDesde(const QString& t, qsizetype i, const QString& p, qsizetype j) {
    while (j < p.size()) {
        const QChar c = p.at(j);
        if (c == u'*') {
            while (j < p.size() && p.at(j) == u'*') ++j;
            if (j == p.size()) return true;
            for (qsizetype k = i; k <= t.size(); ++k)
                if (CoincideDesde(t, k, p, j)) return true;
            return false;
        }
        if (i >= t.size()) return false;
        const QChar letra = t.at(i);
        if (c == u'?') {
        } else if (c == u'#') {
            if (!EsDigito(letra)) return false;
        } else if (c == u'[' && p.indexOf(u']', j + 1) > j) {
            const qsizetype fin = p.indexOf(u']', j + 1);
            if (!EnConjunto(p.mid(j + 1, fin - j - 1), letra)) return false;
            j = fin;
        } else if (letra != c) {
            return false;
        }
        ++i;
        ++j;
    }
    return i == t.size();
}

int ValorHex(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

bool CoincidePatron(const QString& texto, const QString& patron) { return CoincideDesde(texto, 0, patron, 0); }

bool CoincideRespuesta(const QString& respuesta, const QString& patron) {
    return CoincidePatron(respuesta, patron + u'*');
}

bool ConvierteHexByte(const QString& dos, int& valor) {
    if (dos.size() != 2) return false;
    const int alto = ValorHex(dos.at(0));
    const int bajo = ValorHex(dos.at(1));
    if (alto < 0 || bajo < 0) return false;
    valor = alto * 16 + bajo;
    return true;
}

QByteArray ConvierteHexBytes(const QString& hex) {
    if (hex.size() % 2 != 0) return {};
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        int valor = 0;
        if (!ConvierteHexByte(hex.mid(i, 2), valor)) return {};
        bytes.append(char(valor));
    }
    return bytes;
}

void ConvierteBytesHex(QString& texto, const QByteArray& bytes) {
    static const char digitos[] = "0123456789ABCDEF";
    for (const char b : bytes) {
        const auto v = static_cast<unsigned char>(b);
        texto += QLatin1Char(digitos[v >> 4]);
        texto += QLatin1Char(digitos[v & 0x0F]);
    }
}

bool SoloDigitos(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (const QChar c : texto)
        if (!EsDigito(c)) return false;
    return true;
}

void FormateaFrecuenciaPantalla(QString& texto) {
    if (texto.size() > 10 || !SoloDigitos(texto)) return;
    const QString d = texto.rightJustified(10, u'0');
    QString r = d.left(4) + u'.' + d.mid(4, 3) + u'.' + d.mid(7, 3);
    for (int vez = 0; vez < 2; ++vez)
        if (r.startsWith(u'0')) r.remove(0, 1);
    texto = r;
}

void FormateaFrecuenciaKhz(QString& texto) {
    if (texto.isEmpty()) return;
    QString d = texto;
    d.remove(u'.');
    d = d.rightJustified(3, u'0');
    d.insert(d.size() - 3, u'.');
    d.chop(2);
    texto = d;
}

}  // namespace bv::radio
