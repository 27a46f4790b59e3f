/*
 * Builds the WHERE text of the open award in two stages. ConstruyeFiltroDiploma reads the rule
 * tables and flags into partial conditions, each with a Hay mark for whether the award has such a
 * rule; Prepara then joins the ones its criterion kind needs. What differs between the kinds sits
 * in the table of ClaseDe, so they share one path. The results land in the single Filtros()
 * object, which the next preparation overwrites. Diplomas() must already hold the award, its
 * number and the open awards database.
 */
#include "awards/nucleo/FiltroDiploma.h"

#include <QDate>
#include <algorithm>

#include "awards/nucleo/Diplomas.h"
#include "awards/nucleo/NormalizaDiploma.h"
#include "platform/db/Database.h"

namespace bv::diplomas {

namespace {

// The rule rows of the open award, their field `campo`, in the query's order.
QStringList Valores(const char* tabla, const char* campo, const char* orden = "") {
    ProgramaDiplomas& e = Diplomas();
    // Table and order are literals of this code and go into the text; the award number is bound as
    // a parameter. The database pointer is used unchecked, so it must be open by now.
    auto filas = e.BaseDiplomasAbierta->openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE NumeroDiploma = ?%2")
            .arg(QString::fromLatin1(tabla), QString::fromLatin1(orden)),
        db::RecordsetType::Snapshot, {e.DiplomaNumero});
    QStringList v;
    for (; !filas->eof(); filas->moveNext()) v << filas->text(QString::fromLatin1(campo));
    return v;
}

// "(" a " Or " b ... ")", or nothing for no element.
class Lista {
public:
    // Writes the opening bracket or the " Or " and hands back the condition for the caller to
    // append one element. That element must be complete before the next call, or the separators
    // fall in the wrong place.
    Condicion& Elemento() {
        c_.Fija(n_++ == 0 ? "(" : " Or ");
        return c_;
    }
    CondicionDiploma Cierra() {
        // Two elements a and b come out as "(a Or b)". With none, no bracket was opened, so none
        // is closed and Hay is false.
        if (n_ > 0) c_.Fija(")");
        return {c_, n_ > 0};
    }

private:
    Condicion c_;
    int n_ = 0;
};

CondicionDiploma Todas(const char* texto) {
    Condicion c;
    c.Fija(texto);
    return {c, true};
}

// Looks at the first row alone: a star further down counts as an ordinary value and is compared
// literally.
bool EsTodo(const QStringList& v) {
    return !v.isEmpty() && v.first().trimmed() == QLatin1String("*");
}

// An empty list gives Hay false. Prepara then drops the condition, or stops early when it is the
// gate, the bands or the modes.
CondicionDiploma PorLista(const QStringList& valores, const char* campo) {
    Lista l;
    for (const QString& v : valores) l.Elemento().Compara(campo, "=", v);
    return l.Cierra();
}

// The contest window logs either sideband as "SSB": an award that takes
// both sidebands (every phone mode, every mode) takes it too.
QStringList ModosDelDiploma(QStringList modos) {
    const auto hay = [&](const char* m) { return modos.contains(QLatin1String(m)); };
    // USB, LSB and CW become USB, LSB, CW and SSB. An award with USB alone stays as it is, since a
    // QSO logged as SSB does not tell which sideband it used.
    if (hay("USB") && hay("LSB") && !hay("SSB")) modos << QStringLiteral("SSB");
    return modos;
}

CondicionDiploma FiltroPaises() {
    const QStringList v = Valores("PaisesValidos", "Dxcc", " ORDER BY Dxcc");
    return EsTodo(v) ? Todas("(Dxcc <> ' ')") : PorLista(v, "Dxcc");
}

CondicionDiploma FiltroProvincias(VentanaCriterio& ventana) {
    ProgramaDiplomas& e = Diplomas();
    auto filas = e.BaseDiplomasAbierta->openRecordset(
        QStringLiteral("SELECT * FROM ProvValidas WHERE NumeroDiploma = ?"), db::RecordsetType::Snapshot,
        {e.DiplomaNumero});
    // Two lists from one pass: the names the award counts, and the other spellings that stand for
    // them.
    Lista provincias, alias;
    for (; !filas->eof(); filas->moveNext()) {
        provincias.Elemento().Compara("Provincia", "=", filas->text(QStringLiteral("Provincia")));
        const QString a = filas->text(QStringLiteral("Alias"));
        // Trimmed only for the test; the alias is compared exactly as stored.
        if (!a.trimmed().isEmpty()) alias.Elemento().Compara("Provincia", "=", a);
    }
    CondicionDiploma c = provincias.Cierra();
    const CondicionDiploma a = alias.Cierra();
    // The returned condition knows only the award's own names, so logbook rows under an alias have
    // to be brought in line before the filter is used. Without aliases this step is skipped.
    if (c.Hay && a.Hay) NormalizaAliasProvincias(ventana, a.Texto);
    return c;
}

CondicionDiploma FiltroDistritos(VentanaCriterio& ventana) {
    // A reference to the window's own list: the assignment below refills it, with the empty
    // entries that the loop then leaves out of the condition.
    QStringList& lista = ventana.ListaDistritos();
    lista = Valores("DistValidos", "Distrito");
    Lista l;
    for (const QString& d : lista) {
        if (d.isEmpty()) continue;  // a pattern of nothing but "*" would take every QSO
        l.Elemento().Anade(CondicionDistrito(d));
    }
    return l.Cierra();
}

CondicionDiploma FiltroCuadriculas(VentanaCriterio& ventana) {
    QStringList& lista = ventana.ListaCuadriculas();
    const QStringList v = Valores("CuaValidas", "Cuadricula", " ORDER BY Cuadricula");
    if (EsTodo(v)) {
        lista = {QStringLiteral("*")};
        return Todas("(QraLocatorRecibido <> ' ')");
    }
    lista = v;
    // Listed squares give Hay true with an empty text: the gate in Prepara opens, but the choice
    // of square is left to a condition added for one entry. Only the star case has a text of its
    // own.
    return {Condicion{}, !lista.isEmpty()};
}

CondicionDiploma FiltroMunicipios(VentanaCriterio& ventana) {
    const DiplomaCargado& d = Diplomas().Diploma;
    const QStringList v = Valores("MunValidos", "Municipio", " ORDER BY Municipio");
    CondicionDiploma c;
    if (d.Nombre == kDiplomaCantabria) {
        // Voto, the last municipality of the comarcas, is 39102.
        if (EsTodo(v)) c = Todas("(CodigoMunicipio >= '39000' and CodigoMunicipio <= '39102')");
    } else {
        c = EsTodo(v) ? Todas("(Poblacion <> '')") : PorLista(v, "Poblacion");
    }
    // Receives the same condition that is returned, so the codes are filled for the rows this
    // award selects. It runs during the build, before any list is read with the new filter.
    if (c.Hay) RellenaCodigosMunicipio(ventana, c.Texto);
    return c;
}

CondicionDiploma FiltroReferencias() {
    const DiplomaCargado& d = Diplomas().Diploma;
    // The type becomes part of a Like pattern here, so it passes through PatronLiteral; the
    // equality comparison further down uses it raw.
    const QString tipo = PatronLiteral(d.ReferenciaTipo);
    // When references are the criterion, any reference starting with the award's type counts, in
    // any of the three fields, and RefValidas is not read.
    if (d.Criterio == QLatin1String("Referencias")) {
        Condicion c;
        c.Fija("(")
            .Como("LiteralRecibido", "Like", tipo + u'*')
            .Fija(" or ")
            .Como("LiteralRecibido2", "like", tipo + u'*')
            .Fija(" or ")
            .Como("LiteralRecibido3", "like", tipo + u'*')
            .Fija(")");
        return {c, true};
    }
    // For the other criteria the references are an extra restriction: type and reference are
    // joined, so type "X" with row "12" asks for exactly "X12", in the first field only.
    Lista l;
    for (const QString& r : Valores("RefValidas", "Referencia"))
        l.Elemento().Compara("LiteralRecibido", "=", d.ReferenciaTipo + r);
    return l.Cierra();
}

CondicionDiploma FiltroEstaciones() {
    const QStringList v = Valores("EstValidas", "Estacion", " ORDER BY Estacion");
    return EsTodo(v) ? Todas("(Indicativo <> ' ')") : PorLista(v, "Indicativo");
}

// Pairs a flag of the award with the condition it allows.
struct Alternativa {
    bool DiplomaCargado::*marca;
    const char* texto;
};

// Joins the texts of the flags that are set. They contain bare "and" and "or", which works because
// "and" binds tighter and Lista brackets the whole. With no flag set Hay is false and the column
// is not restricted.
CondicionDiploma PorMarcas(std::initializer_list<Alternativa> alternativas) {
    const DiplomaCargado& d = Diplomas().Diploma;
    Lista l;
    for (const Alternativa& a : alternativas)
        if (d.*(a.marca)) l.Elemento().Fija(a.texto);
    return l.Cierra();
}

bool Distritos() {
    return Diplomas().Diploma.Criterio == QLatin1String("Distritos");
}

CondicionDiploma FiltroBarra() {
    using D = DiplomaCargado;
    // District awards know only two classes: the portable one takes any suffix with a slash except
    // the three mobile ones, and the remaining flags are not read.
    if (Distritos())
        return PorMarcas({{&D::Fija, "Barra = '' or Barra = Null"},
                          {&D::Portable, "Barra Like '*/*' and Barra <> '/MM' and Barra <> '/MA' and Barra <> '/M'"}});
    // The portable QRP pattern would also match the mobile QRP suffixes, so they are excluded by
    // name: '/P/QRP' passes there, while '/M/QRP' needs its own flag.
    return PorMarcas({
        {&D::Fija, "Barra = '' or Barra = Null"},
        {&D::Portable, "Barra = '/P' or Barra like '*/'  or Barra like '/EA*' or Barra like '*/#'"},
        {&D::MovilMaritima, "Barra = '/MM'"},
        {&D::MovilAerea, "Barra = '/MA'"},
        {&D::Movil, "Barra = '/M'"},
        {&D::QRP, "Barra = '/QRP'"},
        {&D::PortableQRP, "Barra Like '/*/QRP' and barra <> '/QRP' and barra <> '/M/QRP' and Barra <> '/MM/QRP' "
                          "and Barra <> '/MA/QRP'"},
        {&D::MovilQRP, "Barra = '/M/QRP'"},
        {&D::MovilMaritimaQRP, "Barra = '/MM/QRP'"},
        {&D::MovilAereaQRP, "Barra = '/MA/QRP'"},
    });
}

// The counterpart of FiltroBarra for the own station's column, driven by the MiEstacion flags. A
// fixed station is written 'FIJA' here, where Barra has an empty text.
CondicionDiploma FiltroBase() {
    using D = DiplomaCargado;
    if (Distritos())
        return PorMarcas({{&D::MiEstacionFija, "Base = 'FIJA' or Base = Null"},
                          {&D::MiEstacionPortable, "Base like '/*' and Base <> '/MM' and Base <> '/MA' and Base <> '/M'"}});
    return PorMarcas({
        {&D::MiEstacionFija, "Base = 'FIJA' or Base = Null"},
        {&D::MiEstacionMovilMaritima, "Base = '/MM'"},
        {&D::MiEstacionMovilAerea, "Base = '/MA'"},
        {&D::MiEstacionMovil, "Base = '/M'"},
        {&D::MiEstacionPortable,
         "Base Like '/*' and Base <> '/MM' and Base <> '/MA' and Base <> '/M' and base <> '/QRP' "},
        {&D::MiEstacionQRP, "Base = '/QRP'"},
        {&D::MiEstacionPortableQRP,
         "Base Like '/*/QRP' and Base <> '/M/QRP' and Base <> '/MM/QRP' and Base <> '/MA/QRP'"},
        {&D::MiEstacionMovilQRP, "Base = '/M/QRP'"},
        {&D::MiEstacionMovilMaritimaQRP, "Base = '/MM/QRP'"},
        {&D::MiEstacionMovilAereaQRP, "Base = '/MA/QRP'"},
    });
}

CondicionDiploma FiltroQsoVia() {
    using D = DiplomaCargado;
    return PorMarcas({{&D::ViaNormal, "QsoVia = 'N'"},
                      {&D::ViaSatelite, "QsoVia = 'SAT'"},
                      {&D::ViaDispMeteorica, "QsoVia = 'MS'"},
                      {&D::ViaReboteLunar, "QsoVia = 'EME'"},
                      {&D::ViaRepetidor, "QsoVia = 'REP'"}});
}

// The values index the table in ClaseDe, so both must keep the same order.
enum class Tipo { Paises, Provincias, Cuadriculas, Municipios, Estaciones, Distritos, Referencias };

using Miembro = CondicionDiploma FiltrosDiploma::*;

// One criterion kind: its captions, the conditions it combines and its orders.
struct Clase {
    const char* trabajadas;
    const char* confirmadas;
    const char* agrupar;
    const char* panel;
    Miembro entidad;  // null for squares and districts: their gate flag is `puerta`
    // The condition that must be present for the build to go on. It is not repeated in `otras`, or
    // it would enter the filter twice.
    Miembro puerta;
    std::initializer_list<Miembro> otras;
    // By position: entity, band, mode, band and mode. Prepara copies them by these indexes.
    const char* ordenes[4];
};

using F = FiltrosDiploma;

const Clase& ClaseDe(Tipo t) {
    static const Clase kClases[] = {
        {"Trabajados", "Confirmados", "&País", "Paises", &F::Paises, &F::Paises,
         {&F::Provincias, &F::Cuadriculas, &F::Referencias, &F::Distritos, &F::Municipios, &F::Estaciones,
          &F::Barra, &F::Base, &F::QsoVia},
         {" Order By Dxcc", " Order By Dxcc,Banda", " Order By Dxcc,Modo", " Order By Dxcc,Banda,Modo"}},
        {"Trabajadas", "Confirmadas", "&Provincia", "Provincias", &F::Provincias, &F::Provincias,
         {&F::Paises, &F::Referencias, &F::Cuadriculas, &F::Distritos, &F::Municipios, &F::Estaciones, &F::Barra,
          &F::Base, &F::QsoVia},
         {" Order By Provincia", " Order By Provincia,Banda", " Order By Provincia,Modo",
          " Order By Provincia,Banda,Modo"}},
        {"Trabajadas", "Confirmadas", "&Cuadrícula", "Cuadrículas", nullptr, &F::Cuadriculas,
         {&F::Paises, &F::Provincias, &F::Referencias, &F::Distritos, &F::Municipios, &F::Estaciones, &F::Barra,
          &F::Base, &F::QsoVia},
         {" Order By QraLocatorRecibido", " Order By Banda,QraLocatorRecibido", " Order By Modo,QraLocatorRecibido",
          " Order By Banda,Modo,QraLocatorRecibido"}},
        {"Trabajados", "Confirmados", "&Municipio", "Municipios", &F::Municipios, &F::Municipios,
         {&F::Paises, &F::Provincias, &F::Referencias, &F::Distritos, &F::Estaciones, &F::Barra, &F::Base,
          &F::QsoVia},
         {" Order By CodigoMunicipio, Poblacion", " Order By Banda,CodigoMunicipio, Poblacion",
          " Order By Modo,CodigoMunicipio, Poblacion", " Order By Banda,Modo,CodigoMunicipio, Poblacion"}},
        {"Trabajadas", "Confirmadas", "&Estacion", "Estaciones", &F::Estaciones, &F::Estaciones,
         {&F::Paises, &F::Provincias, &F::Referencias, &F::Distritos, &F::Municipios, &F::Cuadriculas, &F::Barra,
          &F::Base, &F::QsoVia},
         {" Order By Indicativo", " Order By Indicativo,Banda", " Order By Indicativo,Modo",
          " Order By Indicativo,Banda,Modo"}},
        {"Trabajados", "Confirmados", "&Distrito", "Distritos", nullptr, &F::Distritos,
         {&F::Paises, &F::Provincias, &F::Referencias, &F::Cuadriculas, &F::Municipios, &F::Estaciones, &F::Barra,
          &F::Base, &F::QsoVia},
         {" Order By Indicativo", " Order By Banda,Indicativo", " Order By Modo,Indicativo",
          " Order By Banda,Modo,Indicativo"}},
        {"Trabajadas", "Confirmadas", "&Referencia", "Referencias", &F::Referencias, &F::Referencias,
         {&F::Paises, &F::Provincias, &F::Cuadriculas, &F::Distritos, &F::Municipios, &F::Estaciones, &F::Barra,
          &F::Base, &F::QsoVia},
         {" Order By LiteralRecibido,LiteralRecibido2,LiteralRecibido3", " Order By LiteralRecibido,Banda",
          " Order By LiteralRecibido,Modo", " Order By LiteralRecibido,Banda,modo"}},
    };
    return kClases[static_cast<int>(t)];
}

// The box's dd-mm-yyyy text as a day; a box that holds no day adds no bound.
QDate Dia(const QString& caja) {
    // Text such as "31-02-2020" gives an invalid date, which the callers test before using it.
    return QDate::fromString(caja.trimmed(), QStringLiteral("dd-MM-yyyy"));
}

// The common path of all kinds: captions, partial conditions, orders, then the joined filter. The
// order matters, because the gate and the bands are read from what ConstruyeFiltroDiploma has just
// written.
void Prepara(VentanaCriterio& v, Tipo t) {
    const Clase& k = ClaseDe(t);
    // The captions contain accented letters and are read as UTF-8; the orders below are plain
    // ASCII.
    v.TitulosCriterio(QString::fromUtf8(k.trabajadas), QString::fromUtf8(k.confirmadas),
                      QString::fromUtf8(k.agrupar), QString::fromUtf8(k.panel));
    v.Eventos();
    ConstruyeFiltroDiploma(v);
    FiltrosDiploma& f = Filtros();
    f.SelectCriterio = QStringLiteral("Select * ");
    f.OrdenPorEntidad = QString::fromLatin1(k.ordenes[0]);
    f.OrdenPorBanda = QString::fromLatin1(k.ordenes[1]);
    f.OrdenPorModo = QString::fromLatin1(k.ordenes[2]);
    f.OrdenPorBandaModo = QString::fromLatin1(k.ordenes[3]);
    f.FiltroDiploma = {};
    const CondicionDiploma& puerta = f.*(k.puerta);
    // A kind with an entity needs real text from its gate, since that text will open the filter.
    // Squares and districts need only Hay. Either way an award without bands stops here.
    const bool pasa = puerta.Hay && !(k.entidad && puerta.Texto.Vacia()) && f.Bandas.Hay;
    Condicion c;
    // Each part brings its own leading " And ", because the entity condition is put in front at
    // the end.
    if (pasa) c.Fija(" And ").Anade(f.Bandas.Texto);
    if (pasa && f.Modos.Hay) {
        c.Fija(" And ").Anade(f.Modos.Texto);
        for (Miembro m : k.otras) {
            const CondicionDiploma& o = f.*m;
            // Both tests are needed: a list of squares has Hay set but no text, and would leave an
            // " And " with nothing after it.
            if (o.Hay && !o.Texto.Vacia()) c.Fija(" And ").Anade(o.Texto);
        }
        const DiplomaCargado& d = Diplomas().Diploma;
        // The two bounds are independent and inclusive, so an award may be open at either end.
        if (!d.FechaDesde.isEmpty()) {
            if (const QDate desde = Dia(d.FechaDesde); desde.isValid())
                c.Fija(" and (").Fecha("FechaQso", ">=", desde).Fija(")");
        }
        if (!d.FechaHasta.isEmpty()) {
            if (const QDate hasta = Dia(d.FechaHasta); hasta.isValid())
                c.Fija(" and (").Fecha("FechaQso", "<=", hasta).Fija(")");
        }
    }
    // With no modes the band condition alone is the filter, as built so far.
    f.FiltroDiploma = c;
    // The entity-free texts follow this award even when it stops early: the
    // lists that read them would otherwise pick QSOs by the award before.
    f.FiltroDiplomaSinEntidad = c;
    // Written by these two kinds only; after any other preparation it still holds the value of the
    // last country or province one.
    if (t == Tipo::Paises || t == Tipo::Provincias) f.FiltroSinEntidadPaisProv = c;
    if (!pasa || !f.Modos.Hay) return;
    if (k.entidad) {
        // A copy, so that appending the rest leaves the partial condition in Filtros() as it was.
        // For countries the result reads: country condition, And bands, And modes, then the
        // others. Without an entity the filter keeps its leading " And " and needs a condition
        // placed before it.
        Condicion delante = (f.*(k.entidad)).Texto;
        f.FiltroDiploma = delante.Anade(c);
    }
}

}  // namespace

Condicion CondicionDistrito(const QString& distrito) {
    const QString p = QString(std::max<qsizetype>(distrito.size() - 1, 0), u'?') + PatronLiteral(distrito.right(1));
    Condicion c;
    c.Como("Indicativo", "Like", p + u'*');
    if (distrito.size() < 3) c.Fija(" or ").Como("Indicativo", "Like", u'?' + p + u'*');
    return c;
}

FiltrosDiploma& Filtros() {
    // One object for the whole program: references to it stay valid, but their contents change
    // with the next preparation.
    static FiltrosDiploma f;
    return f;
}

void ConstruyeFiltroDiploma(VentanaCriterio& v) {
    // Every partial condition is replaced, so nothing of the previous award remains in them. The
    // province and municipality steps may also work on the logbook through the window.
    FiltrosDiploma& f = Filtros();
    f.Paises = FiltroPaises();
    f.Provincias = FiltroProvincias(v);
    f.Distritos = FiltroDistritos(v);
    f.Cuadriculas = FiltroCuadriculas(v);
    f.Municipios = FiltroMunicipios(v);
    f.Referencias = FiltroReferencias();
    f.Estaciones = FiltroEstaciones();
    // Bands and modes have no star case: a row is always compared as a plain value, and an award
    // must list each one it accepts.
    f.Bandas = PorLista(Valores("BandasValidas", "Banda"), "Banda");
    f.Modos = PorLista(ModosDelDiploma(Valores("ModosValidos", "Modo")), "Modo");
    f.Barra = FiltroBarra();
    f.Base = FiltroBase();
    f.QsoVia = FiltroQsoVia();
}

// These prepare the named kind whatever the award's own criterion says; PreparaCriterio is the one
// that chooses by it.
void PreparaCriterioPaises(VentanaCriterio& v) { Prepara(v, Tipo::Paises); }
void PreparaCriterioProvincias(VentanaCriterio& v) { Prepara(v, Tipo::Provincias); }
void PreparaCriterioCuadriculas(VentanaCriterio& v) { Prepara(v, Tipo::Cuadriculas); }
void PreparaCriterioMunicipios(VentanaCriterio& v) { Prepara(v, Tipo::Municipios); }
void PreparaCriterioEstaciones(VentanaCriterio& v) { Prepara(v, Tipo::Estaciones); }
void PreparaCriterioDistritos(VentanaCriterio& v) { Prepara(v, Tipo::Distritos); }
void PreparaCriterioReferencias(VentanaCriterio& v) { Prepara(v, Tipo::Referencias); }

bool PreparaCriterio(VentanaCriterio& v) {
    // Names as stored in Criterio, matched exactly, case and accent included; hence the conversion
    // from UTF-8.
    static const struct {
        const char* criterio;
        Tipo tipo;
    } kPorCriterio[] = {{"Provincias", Tipo::Provincias},   {"Paises", Tipo::Paises},
                        {"Distritos", Tipo::Distritos},     {"Cuadrículas", Tipo::Cuadriculas},
                        {"Referencias", Tipo::Referencias}, {"Estaciones", Tipo::Estaciones},
                        {"Municipios", Tipo::Municipios}};
    const QString& criterio = Diplomas().Diploma.Criterio;
    for (const auto& c : kPorCriterio) {
        if (criterio == QString::fromUtf8(c.criterio)) {
            Prepara(v, c.tipo);
            return true;
        }
    }
    // Nothing has been touched at this point: Filtros() still holds the previous preparation, so
    // the caller must heed the result.
    return false;
}

bool FiltroCompleto() {
    return !Filtros().FiltroDiploma.Vacia();
}

}  // namespace bv::diplomas
