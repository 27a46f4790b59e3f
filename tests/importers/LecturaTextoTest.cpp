#include <gtest/gtest.h>

#include <QStringDecoder>

#include "PruebaImportacion.h"
#include "importers/LecturaTexto.h"

using namespace bv::importadores;

namespace {

QStringList Lineas(const QByteArray& bytes) {
    LectorLineasTexto lector(bytes);
    QStringList lineas;
    QString l;
    while (lector.Siguiente(l)) lineas.append(l);
    return lineas;
}

EtiquetasBanda Etiquetas(bool conDiez) {
    EtiquetasBanda e;
    e.bandas = {"1.8", "3.5", "7", conDiez ? "10" : "", "14", "18", "21", "24", "28", "50", "144", "432", "1296",
                "2300"};
    e.modos = {"SSB", "CW", "RTTY", "FM", "AM", "SSTV", "PSK", "FT8", "FT4", "JT65", "MFSK", "OLIVIA",
               "USR1", "USR2", "USR3", "USR4", "USR5", "USR6"};
    return e;
}

}  // namespace

TEST(LectorLineasTexto, LasTresCodificacionesYLosFinesDeLinea) {
    const QString texto = QStringLiteral("EA4ABC\tLOGROÑO\r\nCÁDIZ\nfin");
    const QStringList esperadas = {"EA4ABC\tLOGROÑO", "CÁDIZ", "fin"};
    EXPECT_EQ(Lineas(texto.toUtf8()), esperadas);
    QStringEncoder a16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    EXPECT_EQ(Lineas(a16.encode(texto)), esperadas);
    QStringEncoder a16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    EXPECT_EQ(Lineas(a16be.encode(texto)), esperadas);
    // Not UTF-8: the old code page ("Ñ" 0xD1, "Á" 0xC1, the euro 0x80).
    EXPECT_EQ(Lineas(QByteArray("LOGRO\xD1O\rC\xC1" "DIZ \x80\r\n")), (QStringList{"LOGROÑO", "CÁDIZ €"}));
    // Control characters but the tab read as blanks; a last CR ends the line.
    EXPECT_EQ(Lineas(QByteArray("A\0B\x01\tC\x7F\r", 8)), QStringList{"A B \tC "});
    EXPECT_TRUE(Lineas(QByteArray()).isEmpty());
    EXPECT_EQ(Lineas("\n\n"), (QStringList{"", ""}));
}

TEST(LectorLineasTexto, UnaLineaSinFinSeCorta) {
    QByteArray enorme(300 * 1024, 'x');
    enorme += "\nEA4ABC\n";
    const QStringList lineas = Lineas(enorme);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].size(), kLargoMaximoLinea);
    EXPECT_EQ(lineas[1], QStringLiteral("EA4ABC"));
}

TEST(CamposTexto, CorteEnBlancosCabrilloYTabuladores) {
    const auto campos = SeparaCamposBlancos(QStringLiteral("QSO:  14025 CW 2024-11-23 0001 EA4XYZ        599 14 "));
    ASSERT_GE(campos.size(), 4u);
    EXPECT_EQ(campos[0].nombre, "Dato01");
    EXPECT_EQ(campos[0].contenido, "QSO:");
    EXPECT_EQ(campos[1].contenido, "  14025");  // the alignment blanks stay with the frequency
    EXPECT_EQ(campos[1].posicion, 5);
    EXPECT_EQ(campos[2].contenido, "CW ");
    EXPECT_EQ(campos[5].contenido, "EA4XYZ        ");
    EXPECT_EQ(campos.back().contenido, "14 ");

    const auto tab = SeparaCamposTabulador(QStringLiteral("ea4abc\t\t14\t"));
    ASSERT_EQ(tab.size(), 3u);
    EXPECT_EQ(tab[0].contenido, "EA4ABC");
    EXPECT_EQ(tab[1].longitud, 0);
    EXPECT_EQ(tab[2].posicion, 3);
}

TEST(CamposTexto, ElCambioDeLongitudUneLaRioja) {
    const QString linea = QStringLiteral("EA1ABC LA RIOJA 14 ");
    const auto campos = SeparaCamposBlancos(linea);
    ASSERT_EQ(campos.size(), 4u);
    EXPECT_EQ(campos[1].contenido, "LA ");
    const auto nuevos = ReajustaCampos(linea, campos, 2, 9);
    ASSERT_EQ(nuevos.size(), 3u);
    EXPECT_EQ(nuevos[0].contenido, "EA1ABC ");
    EXPECT_EQ(nuevos[1].contenido, "LA RIOJA ");
    EXPECT_EQ(nuevos[1].posicion, 8);
    EXPECT_EQ(nuevos[2].nombre, "Dato03");
    EXPECT_EQ(nuevos[2].contenido, "14 ");
    // Ending just before a blank leaves the next field only blanks.
    const auto cortos = ReajustaCampos(linea, campos, 2, 2);
    EXPECT_EQ(cortos[2].contenido, " ");
    // An absurd length reaches the end of the line and no further.
    EXPECT_EQ(ReajustaCampos(linea, campos, 1, 1e300).size(), 1u);
}

TEST(CabeceraCabrillo, ConcursoYAnioDelPrimerQso) {
    struct Caso {
        const char* fichero;
        const char* concurso;
        const char* edicion;
    } casos[] = {
        {"START-OF-LOG: 3.0\ncontest:  cq-ww-cw  \nQSO: 14025 CW 2024-11-23 0001 EA4XYZ 599 14\nEND-OF-LOG:\n",
         "CQ-WW-CW", "2024"},
        {"CONTEST: A\nQSO: 7000 CW 20241123\nCONTEST: B\n", "A", ""},
        {"QSO: 7000 CW 2023-01-01\nCONTEST: TARDE\n", "", "2023"},
        {"CONTEST: UNO\nCONTEST: DOS\n", "DOS", ""},
    };
    for (const Caso& c : casos) {
        LectorLineasTexto lector{QByteArray(c.fichero)};
        const CabeceraCabrillo cab = LeeCabeceraCabrillo(lector);
        EXPECT_EQ(cab.concurso, QLatin1String(c.concurso)) << c.fichero;
        EXPECT_EQ(cab.edicion, QLatin1String(c.edicion)) << c.fichero;
    }
}

TEST(NormalizaTexto, LaTablaDeBandas) {
    QStringList preguntas;
    NormalizadorTexto n(Etiquetas(true), [&](const QString& t, const QStringList&) {
        preguntas.append(t);
        return -1;
    }, {});
    const std::pair<const char*, const char*> casos[] = {
        {"20M", "14"},     {"20", "14"},      {"0,70", "432"},    {"70CM", "432"},  {"14.200", "14"},
        {"14,200", "14"},  {"14200", "14"},   {"3.650", "3.5"},   {"3650", "3.5"},  {"1.830", "1.8"},
        {"1850", "1.8"},   {"7050", "7"},     {"145.500", "144"}, {"145", "144"},   {"435", "432"},
        {"29.600", "28"},  {"1296.200", "1296"}, {"1296200", "1296"}, {"1270", "1296"}, {"1240", "1296"},
        {"10", "10"},      {"", ""},          {"14", "14"},
    };
    for (const auto& [de, a] : casos) {
        QString t = QLatin1String(de);
        n.NormalizaBandaTexto(t);
        EXPECT_EQ(t, QLatin1String(a)) << de;
    }
    EXPECT_TRUE(preguntas.isEmpty()) << preguntas.join(',').toStdString();

    NormalizadorTexto sinDiez(Etiquetas(false), {}, {});
    QString diez = QStringLiteral("10");
    sinDiez.NormalizaBandaTexto(diez);
    EXPECT_EQ(diez, "28");
}

TEST(NormalizaTexto, CadaTextoDesconocidoSePreguntaUnaVez) {
    QStringList preguntas;
    QList<int> respuestas = {-1, 7, 3};  // no choice, then "24", then line 3 replaced by "17M"
    NormalizadorTexto n(Etiquetas(true), [&](const QString& t, const QStringList& lista) {
        EXPECT_EQ(lista.size(), 14);
        preguntas.append(t);
        return respuestas.takeFirst();
    }, {});
    QString t = QStringLiteral("12M");
    n.NormalizaBandaTexto(t);
    EXPECT_EQ(t, "12M");  // no choice: stored as it came, asked again
    t = QStringLiteral("12M");
    n.NormalizaBandaTexto(t);
    EXPECT_EQ(t, "24");
    t = QStringLiteral("12M");
    n.NormalizaBandaTexto(t);
    EXPECT_EQ(t, "24");  // remembered
    t = QStringLiteral("17M");
    n.NormalizaBandaTexto(t);
    EXPECT_EQ(t, "10");
    EXPECT_EQ(preguntas, (QStringList{"12M", "12M", "17M"}));

    QStringList modos;
    NormalizadorTexto m(Etiquetas(true), {}, [&](const QString& t, const QStringList& lista) {
        EXPECT_EQ(lista.size(), 18);
        modos.append(t);
        return t == QLatin1String("PSK31") ? 6 : 13;
    });
    for (const char* de : {"cw", "psk31", "PSK31", "LSB", "LSB"}) {
        QString x = QLatin1String(de);
        m.NormalizaModoTexto(x);
        if (QLatin1String(de) == QLatin1String("cw")) EXPECT_EQ(x, "CW");
        if (QLatin1String(de).startsWith(QLatin1String("ps"), Qt::CaseInsensitive)) EXPECT_EQ(x, "PSK");
        if (QLatin1String(de) == QLatin1String("LSB")) EXPECT_EQ(x, "USR2");
    }
    EXPECT_EQ(modos, (QStringList{"PSK31", "LSB"}));
}
