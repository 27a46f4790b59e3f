#include "ApoyoAudio.h"

#include <QFile>
#include <QtEndian>

#include "platform/channel/Channel.h"

namespace bv::audiotest {

QByteArray Le16(quint16 valor) {
    QByteArray b(2, '\0');
    qToLittleEndian(valor, b.data());
    return b;
}

QByteArray Le32(quint32 valor) {
    QByteArray b(4, '\0');
    qToLittleEndian(valor, b.data());
    return b;
}

QByteArray Trozo(const char (&codigo)[5], const QByteArray& contenido, qint64 declarado) {
    QByteArray t(codigo, 4);
    t += Le32(quint32(declarado < 0 ? contenido.size() : declarado));
    t += contenido;
    if (contenido.size() % 2) t += '\0';
    return t;
}

QByteArray Formato(quint16 etiqueta, quint16 canales, quint32 tasa, quint16 bits, int tamano,
                   quint16 subformato) {
    const quint16 bloque = quint16(canales * (bits / 8));
    QByteArray f = Le16(etiqueta) + Le16(canales) + Le32(tasa) + Le32(tasa * bloque) + Le16(bloque) + Le16(bits);
    if (tamano >= 18) f += Le16(quint16(qMax(0, tamano - 18)));
    if (tamano >= 40) {
        f += Le16(bits) + Le32(canales == 2 ? 3 : 4);  // valid bits, channel mask
        f += Le16(subformato) + QByteArray::fromHex("000000001000800000aa00389b71");
    }
    f = f.left(tamano);
    f += QByteArray(tamano - f.size(), '\0');
    return f;
}

QByteArray Riff(const char (&forma)[5], const QByteArray& trozos) {
    return QByteArray("RIFF", 4) + Le32(quint32(4 + trozos.size())) + QByteArray(forma, 4) + trozos;
}

QByteArray Onda(quint16 canales, quint32 tasa, quint16 bits, qint64 bytes, char relleno) {
    return Riff("WAVE", Trozo("fmt ", Formato(1, canales, tasa, bits)) + Trozo("data", QByteArray(bytes, relleno)));
}

void EscribeFichero(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(datos);
}

QStringList LeeRegistro(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

QStringList RegistroCompleto(int dispositivo, quint32 tasa, quint16 canales, quint16 bits, qint64 bytes,
                             qint64 buffer) {
    QStringList r{QStringLiteral("open %1 %2 %3 %4").arg(dispositivo).arg(tasa).arg(canales).arg(bits)};
    for (qint64 quedan = bytes; quedan > 0; quedan -= buffer)
        r << QStringLiteral("write %1").arg(qMin(quedan, buffer));
    r << QStringLiteral("close");
    return r;
}

Bv40Suplente::Bv40Suplente() : servidor_(std::make_unique<channel::ChannelServer>(QStringLiteral("Bv40"))) {
    servidor_->addTopic(QStringLiteral("FBv40"));
    for (const char* topic : {"TopicRuedas", "TopicConcurso"}) {
        servidor_->addTopic(QString::fromLatin1(topic));
        servidor_->setItem(QString::fromLatin1(topic), QStringLiteral("BvItemRadio"), QString());
    }
    connect(servidor_.get(), &channel::ChannelServer::itemChanged, this,
            [this](const QString& topic, const QString& item, const QString& texto) {
                recibidos_ << topic + QLatin1Char('/') + item + QLatin1Char('/') + texto;
            });
}

Bv40Suplente::~Bv40Suplente() = default;

bool Bv40Suplente::Sirve() const {
    return servidor_->isListening();
}

QStringList Bv40Suplente::Avisos() const {
    QStringList avisos;
    for (const QString& r : recibidos_)
        if (r.section(QLatin1Char('/'), 1, 1) == QLatin1String("BvItemRadio")) avisos << r;
    return avisos;
}

}  // namespace bv::audiotest
