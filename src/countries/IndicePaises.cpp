#include "countries/IndicePaises.h"

#include "countries/LecturaFilas.h"
#include "countries/ResolucionComun.h"
#include "platform/db/Database.h"

namespace bv::paises {

namespace {

std::u16string Pliega(QStringView v) {
    std::u16string s(size_t(v.size()), u'\0');
    for (qsizetype i = 0; i < v.size(); ++i) {
        char16_t c = v[i].unicode();
        s[size_t(i)] = (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
    }
    return s;
}

// Lookups take views that are already folded (the working copy is).
std::u16string_view Vista(QStringView v) {
    return {reinterpret_cast<const char16_t*>(v.utf16()), size_t(v.size())};
}

}  // namespace

std::shared_ptr<const IndicePaises> IndicePaises::Construye(db::Database& base) {
    std::shared_ptr<IndicePaises> ix(new IndicePaises);

    {
        auto rs = base.openRecordset(QStringLiteral("Dxcc"), db::RecordsetType::Table);
        const detalle::CamposDxcc campos(*rs);
        for (; !rs->eof(); rs->moveNext()) {
            PaisDxcc p = campos.lee(*rs);
            // The first row of a key wins, as a key search finds it.
            if (ix->claves_.try_emplace(Pliega(p.Dxcc), int(ix->paises_.size())).second) {
                ix->largoMaximoClave_ = std::max(ix->largoMaximoClave_, p.Dxcc.size());
                ix->paises_.append(std::move(p));
            }
        }
    }
    {
        auto rs = base.openRecordset(QStringLiteral("Prefijos"), db::RecordsetType::Table);
        const detalle::CamposPrefijo campos(*rs);
        for (; !rs->eof(); rs->moveNext()) {
            FilaPrefijo f = campos.lee(*rs);
            if (ix->prefijos_.try_emplace(Pliega(f.Prefijo), int(ix->filasPrefijo_.size())).second) {
                ix->largoMaximoPrefijo_ = std::max(ix->largoMaximoPrefijo_, f.Prefijo.size());
                ix->filasPrefijo_.append(std::move(f));
            }
        }
    }
    if (base.hasTable(QStringLiteral("Regiones"))) {
        auto rs = base.openRecordset(QStringLiteral("Regiones"), db::RecordsetType::Table);
        const detalle::CamposRegion campos(*rs);
        for (; !rs->eof(); rs->moveNext()) {
            RegionPais r = campos.lee(*rs);
            // Table order within a country: the first matching district wins.
            auto [it, nuevo] = ix->regiones_.try_emplace(Pliega(r.Dxcc), int(ix->distritos_.size()));
            if (nuevo) ix->distritos_.append(Distritos{});
            Distritos& d = ix->distritos_[it->second];
            d.patrones.append(PatronRegion(r.Prefijo));
            d.filas.append(std::move(r));
        }
    }
    ix->distritosDePais_.resize(ix->paises_.size());
    for (qsizetype i = 0; i < ix->paises_.size(); ++i) {
        auto it = ix->regiones_.find(Pliega(ix->paises_[i].Dxcc));
        ix->distritosDePais_[i] = it == ix->regiones_.end() ? -1 : it->second;
    }
    return ix;
}

const PaisDxcc* IndicePaises::BuscaDxcc(QStringView clave) const {
    if (clave.size() > largoMaximoClave_) return nullptr;
    auto it = claves_.find(Pliega(clave));
    return it == claves_.end() ? nullptr : &paises_[it->second];
}

const FilaPrefijo* IndicePaises::BuscaPrefijo(QStringView prefijo) const {
    if (prefijo.size() > largoMaximoPrefijo_) return nullptr;
    auto it = prefijos_.find(Pliega(prefijo));
    return it == prefijos_.end() ? nullptr : &filasPrefijo_[it->second];
}

const IndicePaises::Distritos& IndicePaises::DistritosDe(QStringView clave) const {
    static const Distritos vacios;
    auto it = regiones_.find(Pliega(clave));
    return it == regiones_.end() ? vacios : distritos_[it->second];
}

const QVector<RegionPais>& IndicePaises::RegionesDe(QStringView clave) const {
    return DistritosDe(clave).filas;
}

const FilaPrefijo* IndicePaises::PrefijoPlegado(QStringView v) const {
    if (v.size() > largoMaximoPrefijo_) return nullptr;
    auto it = prefijos_.find(Vista(v));
    return it == prefijos_.end() ? nullptr : &filasPrefijo_[it->second];
}

ResultadoPais IndicePaises::Resuelve(QStringView c) const {
    if (c.isEmpty()) return {};
    // Almost every callsign has no slash: straight to its resolution.
    if (!c.contains(u'/')) return ResuelveForma(c);
    return detalle::ResuelveDondeOpera(
        c, [this](QStringView v) { return ResuelveForma(v); },
        [this](QStringView v) {
            detalle::Trabajo w;
            detalle::PreparaCopiaTrabajo(v, w, true);
            return PrefijoPlegado(QStringView(w.constData(), w.size())) != nullptr;
        });
}

ResultadoPais IndicePaises::ResuelveForma(QStringView c) const {
    ResultadoPais r;
    detalle::Trabajo w;
    detalle::PreparaCopiaTrabajo(c, w, true);
    const QStringView vw(w.constData(), w.size());

    // The working copy is folded already: look up without folding again.
    auto prefijo = [this](QStringView v) { return PrefijoPlegado(v); };
    auto dxcc = [this](QStringView v) -> const PaisDxcc* {
        if (v.size() > largoMaximoClave_) return nullptr;
        auto it = claves_.find(Vista(v));
        if (it == claves_.end()) {
            // A row's key may be in lower case: fold it.
            bool plegado = true;
            for (QChar ch : v) plegado = plegado && !(ch >= u'a' && ch <= u'z');
            if (plegado) return nullptr;
            it = claves_.find(Pliega(v));
            if (it == claves_.end()) return nullptr;
        }
        return &paises_[it->second];
    };
    r.pais = detalle::ResuelvePais(vw, prefijo, dxcc, r.prefijo);
    if (!r.pais) return r;
    const int nd = distritosDePais_[r.pais - paises_.constData()];
    if (nd < 0) {
        static const QVector<RegionPais> ninguna;
        r.regiones = &ninguna;
        return r;
    }
    const Distritos& d = distritos_[nd];
    r.regiones = &d.filas;
    const detalle::DigitoIndicativo digito(c);
    for (qsizetype i = 0; i < d.filas.size(); ++i) {
        if (detalle::CumpleRegion(c, digito, d.filas[i].Prefijo, d.patrones[i])) {
            r.region = i;
            break;
        }
    }
    return r;
}

}  // namespace bv::paises
