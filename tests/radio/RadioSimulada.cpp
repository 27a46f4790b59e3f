#include "RadioSimulada.h"

namespace bv::test {

QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }
QByteArray Bytes(const QString& hex) { return QByteArray::fromHex(hex.toLatin1()); }

namespace {

QByteArray Bcd(qint64 hz) {
    QByteArray b;
    for (int i = 0; i < 5; ++i) {
        const int dos = int(hz % 100);
        hz /= 100;
        b.append(char((dos / 10) << 4 | (dos % 10)));
    }
    return b;
}

qint64 DeBcd(const QByteArray& b) {
    qint64 hz = 0;
    for (int i = b.size() - 1; i >= 0; --i) {
        const auto v = static_cast<unsigned char>(b[i]);
        hz = hz * 100 + (v >> 4) * 10 + (v & 0x0F);
    }
    return hz;
}

}  // namespace

RadioSimulada::RadioSimulada(quint8 direccion) : direccion_(direccion) {
    connect(&pty_, &Pty::received, this, &RadioSimulada::recibe);
}

void RadioSimulada::envia(const QString& hex) { pty_.write(Bytes(hex)); }

QString RadioSimulada::tramaFrecuencia(quint8 destino, quint8 comando, qint64 hz) const {
    QByteArray t("\xFE\xFE", 2);
    t.append(char(destino));
    t.append(char(direccion_));
    t.append(char(comando));
    t.append(Bcd(hz));
    t.append(char(0xFD));
    return Hex(t);
}

void RadioSimulada::recibe(const QByteArray& bytes) {
    pendiente_ += bytes;
    for (qsizetype fin = pendiente_.indexOf(char(0xFD)); fin >= 0; fin = pendiente_.indexOf(char(0xFD))) {
        const QByteArray t = pendiente_.left(fin + 1);
        pendiente_.remove(0, fin + 1);
        atiende(t);
    }
}

void RadioSimulada::atiende(const QByteArray& t) {
    const QString hex = Hex(t);
    recibidas << hex;
    if (eco) pty_.write(t);
    emit trama(hex);
    if (silenciosa) return;
    if (guion_.contains(hex)) {
        for (const QString& r : guion_.take(hex)) pty_.write(Bytes(r));
        return;
    }
    if (t.size() < 6 || t[0] != char(0xFE) || t[1] != char(0xFE) || quint8(t[2]) != direccion_) return;
    const auto cmd = quint8(t[4]);
    const QByteArray datos = t.mid(5, t.size() - 6);
    QByteArray cuerpo;
    cuerpo.append(char(cmd));
    switch (cmd) {
        case 0x02:
            cuerpo += Bcd(limiteBajo) + char(0x2D) + Bcd(limiteAlto);
            break;
        case 0x03:
            cuerpo += Bcd(frecuencia[vfo]);
            break;
        case 0x04:
            cuerpo.append(char(modo[vfo]));
            cuerpo.append(char(0x01));
            break;
        case 0x05:
            frecuencia[vfo] = DeBcd(datos);
            cuerpo = QByteArray(1, char(0xFB));
            break;
        case 0x06:
            modo[vfo] = quint8(datos.isEmpty() ? 0 : datos[0]);
            cuerpo = QByteArray(1, char(0xFB));
            break;
        case 0x07:
            vfo = !datos.isEmpty() && datos[0] == char(0x01) ? 1 : 0;
            cuerpo = QByteArray(1, char(0xFB));
            break;
        default:
            cuerpo = QByteArray(1, char(0xFB));
            break;
    }
    contesta(cuerpo);
}

void RadioSimulada::contesta(const QByteArray& cuerpo) {
    QByteArray r("\xFE\xFE\xE0", 3);
    r.append(char(direccion_));
    r += cuerpo;
    r.append(char(0xFD));
    pty_.write(r);
}

}  // namespace bv::test
