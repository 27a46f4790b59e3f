#include <gtest/gtest.h>

#include "dxnet/FlujoTelnet.h"

using bv::clientedx::FlujoTelnet;

namespace {

struct Salida {
    QList<QByteArray> lineas;
    QList<bool> cortadas;
    QByteArray respuestas;
    QByteArray pendiente;
};

// The stream given in pieces cut at the places named.
Salida Pasa(const QByteArray& flujo, const QList<qsizetype>& cortes = {}) {
    FlujoTelnet f;
    Salida s;
    qsizetype desde = 0;
    auto toma = [&] {
        for (const FlujoTelnet::Linea& l : f.TomaLineas()) {
            s.lineas << l.bytes;
            s.cortadas << l.cortada;
        }
        s.respuestas += f.TomaRespuestas();
    };
    for (qsizetype corte : cortes) {
        f.Recibe(flujo.mid(desde, corte - desde));
        toma();
        desde = corte;
    }
    f.Recibe(flujo.mid(desde));
    toma();
    s.pendiente = f.Pendiente();
    return s;
}

// A literal with its NUL and 255 bytes.
template <qsizetype N>
QByteArray B(const char (&texto)[N]) {
    return QByteArray(texto, N - 1);
}

}  // namespace

TEST(FlujoTelnet, CadaOpcionSeRehusaYNingunaOrdenQuedaEnElTexto) {
    // DO TTYPE, WILL ECHO, a subnegotiation, NOP, DONT and WONT (not
    // answered: nothing is on), GA, a doubled 255 that is text.
    const QByteArray flujo = B("\xff\xfd\x18" "Hola\xff\xfb\x01 nodo\xff\xfa\x18\x01\xff\xff\xff\xf0"
                               "\xff\xf1\xff\xfe\x03\xff\xfc\x01 y\xff\xf9 \xff\xff.\r\nlogin: ");
    const Salida entera = Pasa(flujo);
    EXPECT_EQ(entera.lineas, QList<QByteArray>{B("Hola nodo y \xff.")});
    EXPECT_EQ(entera.respuestas, B("\xff\xfc\x18\xff\xfe\x01"));
    EXPECT_EQ(entera.pendiente, QByteArray("login: "));
    // Cut at any byte, every command and line end still counts once.
    for (qsizetype corte = 1; corte < flujo.size(); ++corte) {
        SCOPED_TRACE(corte);
        const Salida partida = Pasa(flujo, {corte});
        EXPECT_EQ(partida.lineas, entera.lineas);
        EXPECT_EQ(partida.respuestas, entera.respuestas);
        EXPECT_EQ(partida.pendiente, entera.pendiente);
    }
    const Salida aBytes = Pasa(flujo, [&] {
        QList<qsizetype> todos;
        for (qsizetype i = 1; i < flujo.size(); ++i) todos << i;
        return todos;
    }());
    EXPECT_EQ(aBytes.lineas, entera.lineas);
    EXPECT_EQ(aBytes.respuestas, entera.respuestas);
}

TEST(FlujoTelnet, LasLineasAcabanEnLfCrLfOCrYLasVaciasNoCuentan) {
    const struct {
        QByteArray flujo;
        QList<QByteArray> lineas;
        QByteArray pendiente;
    } casos[] = {
        {"uno\r\ndos\nTres\rcuatro", {"uno", "dos", "Tres"}, "cuatro"},
        // CR LF split over two packets is one end; LF CR is two.
        {"a\r\n\r\nb\n\rc\r\r\nd\n", {"a", "b", "c", "d"}, ""},
        // NUL is padding, also after a CR.
        {B("x\r\0y\0z\r\n"), {"x", "yz"}, ""},
        {"\r\n\n\r", {}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.flujo.toStdString());
        const Salida s = Pasa(c.flujo);
        EXPECT_EQ(s.lineas, c.lineas);
        EXPECT_EQ(s.pendiente, c.pendiente);
        for (qsizetype corte = 1; corte < c.flujo.size(); ++corte) EXPECT_EQ(Pasa(c.flujo, {corte}).lineas, c.lineas);
    }
}

TEST(FlujoTelnet, UnaLineaLargaSeCortaYLaSiguienteLlegaEntera) {
    const QByteArray larga = QByteArray(10 * 1024, 'x');
    const Salida s = Pasa("To ALL de EA4ABC: " + larga + "\r\nsigue\r\n", {3000, 7000});
    ASSERT_EQ(s.lineas.size(), 2);
    EXPECT_EQ(s.lineas[0].size(), FlujoTelnet::LongitudMaximaLinea);
    EXPECT_TRUE(s.lineas[0].startsWith("To ALL de EA4ABC: xxx"));
    EXPECT_EQ(s.cortadas, (QList<bool>{true, false}));
    EXPECT_EQ(s.lineas[1], QByteArray("sigue"));

    // Exactly as long as kept: not cut.
    const Salida justa = Pasa(QByteArray(FlujoTelnet::LongitudMaximaLinea, 'y') + "\n");
    EXPECT_EQ(justa.cortadas, QList<bool>{false});
}

TEST(FlujoTelnet, ReiniciarOlvidaLaConexionAnterior) {
    FlujoTelnet f;
    f.Recibe(B("medio\xff"));
    f.Reinicia();
    f.Recibe(B("\xfd\x01z\n"));
    const QList<FlujoTelnet::Linea> lineas = f.TomaLineas();
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_EQ(lineas[0].bytes, B("\xfd\x01z"));
    EXPECT_TRUE(f.TomaRespuestas().isEmpty());
}

TEST(FlujoTelnet, LaLineaSalienteDoblaEl255YAcabaEnCrLf) {
    EXPECT_EQ(FlujoTelnet::LineaSaliente("EA4ZZZ"), QByteArray("EA4ZZZ\r\n"));
    EXPECT_EQ(FlujoTelnet::LineaSaliente(B("a\xff" "b")), B("a\xff\xff" "b\r\n"));
    EXPECT_EQ(FlujoTelnet::LineaSaliente({}), QByteArray("\r\n"));
}
