#pragma once

// Reading the rows of the countries tables from a recordset, one way for
// the index and for the resolution over the handles.

#include "countries/FilasPaises.h"
#include "platform/db/Database.h"

namespace bv::paises::detalle {

inline QString TextoCampo(const db::Recordset& rs, int campo) {
    if (campo < 0) return {};
    const QVariant v = rs.value(campo);
    return v.isNull() ? QString() : v.toString();
}

struct CamposDxcc {
    int dxcc, pais, lat, lon, waz, itu, cont, usu, num, bur;
    explicit CamposDxcc(const db::Recordset& rs)
        : dxcc(rs.fieldIndex(QStringLiteral("Dxcc"))),
          pais(rs.fieldIndex(QStringLiteral("Pais"))),
          lat(rs.fieldIndex(QStringLiteral("Latitud"))),
          lon(rs.fieldIndex(QStringLiteral("Longitud"))),
          waz(rs.fieldIndex(QStringLiteral("Waz"))),
          itu(rs.fieldIndex(QStringLiteral("Itu"))),
          cont(rs.fieldIndex(QStringLiteral("Continente"))),
          usu(rs.fieldIndex(QStringLiteral("Usuario"))),
          num(rs.fieldIndex(QStringLiteral("NumeroDxcc"))),
          bur(rs.fieldIndex(QStringLiteral("PaisSinBureau"))) {}
    PaisDxcc lee(const db::Recordset& rs) const {
        PaisDxcc p;
        p.Dxcc = TextoCampo(rs, dxcc);
        p.Pais = TextoCampo(rs, pais);
        p.Latitud = TextoCampo(rs, lat);
        p.Longitud = TextoCampo(rs, lon);
        p.Waz = TextoCampo(rs, waz);
        p.Itu = TextoCampo(rs, itu);
        p.Continente = TextoCampo(rs, cont);
        p.Usuario = TextoCampo(rs, usu);
        p.NumeroDxcc = TextoCampo(rs, num);
        p.PaisSinBureau = bur >= 0 && rs.value(bur).toBool();
        return p;
    }
};

struct CamposPrefijo {
    int pre, dxcc;
    explicit CamposPrefijo(const db::Recordset& rs)
        : pre(rs.fieldIndex(QStringLiteral("Prefijo"))), dxcc(rs.fieldIndex(QStringLiteral("Dxcc"))) {}
    FilaPrefijo lee(const db::Recordset& rs) const { return {TextoCampo(rs, pre), TextoCampo(rs, dxcc)}; }
};

struct CamposRegion {
    int pre, dxcc, reg, lat, lon, waz, itu, cont;
    explicit CamposRegion(const db::Recordset& rs)
        : pre(rs.fieldIndex(QStringLiteral("Prefijo"))),
          dxcc(rs.fieldIndex(QStringLiteral("Dxcc"))),
          reg(rs.fieldIndex(QStringLiteral("Region"))),
          lat(rs.fieldIndex(QStringLiteral("Latitud"))),
          lon(rs.fieldIndex(QStringLiteral("Longitud"))),
          waz(rs.fieldIndex(QStringLiteral("Waz"))),
          itu(rs.fieldIndex(QStringLiteral("Itu"))),
          cont(rs.fieldIndex(QStringLiteral("Continente"))) {}
    RegionPais lee(const db::Recordset& rs) const {
        RegionPais r;
        r.Prefijo = TextoCampo(rs, pre);
        r.Dxcc = TextoCampo(rs, dxcc);
        r.Region = TextoCampo(rs, reg);
        r.Latitud = TextoCampo(rs, lat);
        r.Longitud = TextoCampo(rs, lon);
        r.Waz = TextoCampo(rs, waz);
        r.Itu = TextoCampo(rs, itu);
        r.Continente = TextoCampo(rs, cont);
        return r;
    }
};

}  // namespace bv::paises::detalle
