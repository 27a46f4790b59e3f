#include "bridges/DatagramaWsjt.h"

#include <QStringDecoder>

#include "qsl/Windows1252.h"

namespace bv::puentes {

namespace {

// Reads the datagram field by field; any length past the end marks it bad.
class Lector {
public:
    explicit Lector(const QByteArray& datos) : d_(datos) {}

    bool Entero(std::uint32_t& v) {
        if (d_.size() - p_ < 4) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(d_.constData() + p_);
        v = (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
        p_ += 4;
        return true;
    }

    bool Cadena(QByteArray& s) {
        std::uint32_t n = 0;
        if (!Entero(n)) return false;
        if (n == 0xffffffffu) {
            s.clear();
            return true;
        }
        if (qsizetype(n) > d_.size() - p_) return false;
        s = d_.mid(p_, qsizetype(n));
        p_ += qsizetype(n);
        return true;
    }

private:
    const QByteArray& d_;
    qsizetype p_ = 0;
};

}  // namespace

QString TextoRecibido(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    return qsl::De1252(bytes);
}

DatagramaWsjt LeeDatagramaWsjt(const QByteArray& datos) {
    DatagramaWsjt r;
    Lector l(datos);
    std::uint32_t magico = 0;
    if (!l.Entero(magico) || magico != kMagicoWsjt) {
        r.clase = DatagramaWsjt::Clase::Adif;
        r.texto = TextoRecibido(datos);
        return r;
    }
    std::uint32_t esquema = 0, tipo = 0;
    QByteArray id;
    if (!l.Entero(esquema) || !l.Entero(tipo) || !l.Cadena(id)) return r;
    // Schema 1 wrote its strings as Qt 5.0 did, the same bytes; a schema
    // newer than the ones we know may change what follows.
    if (esquema < 1 || esquema > 3) return r;
    if (tipo != kTipoAdifRegistrado) {
        r.clase = DatagramaWsjt::Clase::Otro;
        return r;
    }
    QByteArray adif;
    if (!l.Cadena(adif)) return r;
    r.clase = DatagramaWsjt::Clase::Adif;
    r.texto = QString::fromUtf8(adif);
    return r;
}

}  // namespace bv::puentes
