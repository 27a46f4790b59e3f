#include <gtest/gtest.h>

#include "countries/Indicativo.h"
#include "countries/PatronRegion.h"

using namespace bv::paises;

namespace {

struct CasoSepara {
    const char* tecleado;
    const char* base;
    const char* barra;
    const char* unido;  // split then joined
};

const CasoSepara kSepara[] = {
    {"", "", "", ""},
    {"EA4ABC", "EA4ABC", "", "EA4ABC"},
    {"EA4ABC/P", "EA4ABC", "/P", "EA4ABC/P"},
    {"EA4ABC/QRP", "EA4ABC", "/QRP", "EA4ABC/QRP"},
    {"EA4ABC/P/QRP", "EA4ABC", "/P/QRP", "EA4ABC/P/QRP"},
    {"EA4ABC/MM/QRP", "EA4ABC", "/MM/QRP", "EA4ABC/MM/QRP"},
    // A short part after a long callsign is a suffix (a district, a prefix).
    {"EA4ABC/7", "EA4ABC", "/7", "EA4ABC/7"},
    {"EA4ABC/EA8", "EA4ABC", "/EA8", "EA4ABC/EA8"},
    // Four or more characters after the slash: that is the callsign.
    {"EA4ABC/EA8A", "EA8A", "EA4ABC/", "EA4ABC/EA8A"},
    // A short first part is a prefix, whatever follows...
    {"F/EA4ABC", "EA4ABC", "F/", "F/EA4ABC"},
    {"EA8/EA4", "EA4", "EA8/", "EA8/EA4"},
    // ...unless what follows is a known suffix.
    {"EA4/P", "EA4", "/P", "EA4/P"},
    // A suffix typed before the callsign goes back after it.
    {"P/EA4ABC", "EA4ABC", "P/", "EA4ABC/P"},
    {"QRP/EA4ABC", "EA4ABC", "QRP/", "EA4ABC/QRP"},
    // Two slashes with a short first part: prefix and suffix around the callsign.
    {"F/EA4ABC/P", "EA4ABC", "F/P", "F/EA4ABC/P"},
    {"CT1/EA4ABC/M", "EA4ABC", "CT1/M", "CT1/EA4ABC/M"},
    // Two slashes with a long first part: the rest, with no leading slash.
    {"EA4ABC/F/P", "EA4ABC", "F/P", "F/EA4ABC/P"},
};

}  // namespace

TEST(Indicativo, SeparaYUneConLasFormasDeLaBarra) {
    for (const CasoSepara& c : kSepara) {
        SCOPED_TRACE(c.tecleado);
        QString indicativo = QString::fromLatin1(c.tecleado), barra = QStringLiteral("antes");
        SeparaIndicativoBarra(indicativo, barra);
        EXPECT_EQ(indicativo, QLatin1String(c.base));
        EXPECT_EQ(barra, QLatin1String(c.barra));
        UneIndicativoBarra(indicativo, barra);
        EXPECT_EQ(indicativo, QLatin1String(c.unido));
    }
}

TEST(Indicativo, UneSinBarraDejaElIndicativo) {
    QString indicativo = QStringLiteral("EA4ABC");
    UneIndicativoBarra(indicativo, QString());
    EXPECT_EQ(indicativo, "EA4ABC");
    UneIndicativoBarra(indicativo, QStringLiteral("P"));  // no slash: nothing to join
    EXPECT_EQ(indicativo, "EA4ABC");
}

TEST(Indicativo, NormalizaPoneElPrefijoDelante) {
    const struct {
        const char* antes;
        const char* despues;
    } casos[] = {
        {"EA4ABC", "EA4ABC"},         {"EA4ABC/P", "EA4ABC/P"},       {"EA4ABC/MM", "EA4ABC/MM"},
        {"EA4ABC/QRP", "QRP/EA4ABC"},                                  // QRP is not kept after the callsign
        {"EA4ABC/5", "EA4ABC/P"},                                      // a district digit becomes portable
        {"EA4ABC/EA8", "EA8/EA4ABC"}, {"EA4ABC/EA8/P", "EA8/EA4ABC"},  // the rest after a second slash is
                                                                       // dropped
        {"F/EA4ABC", "F/EA4ABC"},     {"EA4/EA4ABC", "EA4/EA4ABC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.antes);
        QString indicativo = QString::fromLatin1(c.antes);
        NormalizaIndicativoBarra(indicativo);
        EXPECT_EQ(indicativo, QLatin1String(c.despues));
    }
}

TEST(Indicativo, ConvierteLaSituacionEnSuSufijo) {
    const struct {
        const char16_t* situacion;
        const char16_t* sufijo;
    } casos[] = {
        {u"Móvil", u"/M"},       {u"Móvil M.", u"/MM"},   {u"Móvil A.", u"/MA"},
        {u"Portable", u"/P"},    {u"QRP", u"/QRP"},       {u"QRP Móvil", u"/M/QRP"},
        {u"QRP MM", u"/MM/QRP"}, {u"QRP MA", u"/MA/QRP"}, {u"QRP Portable", u"/P/QRP"},
        {u"FIJA", u"FIJA"},      {u"movil", u"movil"},    {u"/EA4", u"/EA4"},
    };
    for (const auto& c : casos) {
        QString s = QString::fromUtf16(c.situacion);
        ConvierteTipoEstacionEnBarra(s);
        EXPECT_EQ(s, QString::fromUtf16(c.sufijo));
    }
}

TEST(PatronRegion, ComodinesListasYRangos) {
    const struct {
        const char* patron;
        const char* texto;
        bool cumple;
    } casos[] = {
        {"EA4*", "EA4ABC", true},
        {"EA4*", "EA4", true},
        {"EA4*", "EA5ABC", false},
        {"EA4*", "ea4abc", false},
        {"EA?X*", "EA4XY", true},
        {"EA?X*", "EA4YX", false},
        {"EA#*", "EA7", true},
        {"EA#*", "EAX", false},
        {"EA[1-3]*", "EA2AA", true},
        {"EA[1-3]*", "EA4AA", false},
        {"EA[!1-3]*", "EA4AA", true},
        {"EA[!1-3]*", "EA2AA", false},
        {"EA[159]*", "EA5", true},
        {"EA[a-]*", "EA-", true},
        {"*ABC", "EA4ABC", true},
        {"*A*C", "EA4ABC", true},
        {"*A*C", "EA4ABD", false},
        {"EA[]4*", "EA4B", true},
        {"EA4", "EA4A", false},
        {"", "", true},
        {"*", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.patron) + " ~ " + c.texto);
        EXPECT_EQ(CumplePatronRegion(QString::fromLatin1(c.texto), QString::fromLatin1(c.patron)), c.cumple);
    }
}

TEST(PatronRegion, UnPatronMalEscritoNoCumpleNada) {
    for (const char* patron : {"EA[4*", "EA[", "EA[9-1]*"}) {
        SCOPED_TRACE(patron);
        const PatronRegion p{QString::fromLatin1(patron)};
        EXPECT_FALSE(p.valido());
        EXPECT_FALSE(p.cumple(u"EA4ABC"));
        EXPECT_FALSE(p.cumple(u"EA["));
    }
}
