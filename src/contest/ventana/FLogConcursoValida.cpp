// The window's checks of its active line before a save or a modify: the
// line's boxes, band and mode buttons and country prefix go to the checks
// (VerificaQsoConcurso.h); the date and time come back in their normal form
// and the focus goes to the box to correct.

#include "contest/ventana/DiplomasConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/linea/VerificaQsoConcurso.h"
#include "platform/db/Database.h"

namespace bv::concursos {

namespace flogconcurso_valida {

using C = ColumnaLinea;

std::vector<BotonBanda> Bandas(const FLogConcurso& v) {
    std::vector<BotonBanda> bandas;
    for (int i = 0; i < 20; ++i) {
        const QRadioButton* b = v.Option3D1(i);
        if (!b) break;
        bandas.push_back({b->text(), b->isChecked(), b->isEnabled()});
    }
    return bandas;
}

}  // namespace flogconcurso_valida

using namespace flogconcurso_valida;

LineaValidacion FLogConcurso::LineaParaValidar(int linea) {
    LineaValidacion l;
    for (int c = 0; c < kColumnasLinea; ++c)
        if (const QLineEdit* caja = Caja(ColumnaLinea(c), linea)) l.Cajas[size_t(c)] = caja->text();
    l.Prefijo = Prefijo->text();
    l.ConControlRecibido = ConControlRecibido;
    l.CadaProv = OpcionConcurso(QStringLiteral("CadaProv"));
    l.ProvPorBanda = OpcionConcurso(QStringLiteral("ProvPorBanda"));
    l.Slot = [this](int n) { return Slot(n); };
    l.Bandas = Bandas(*this);
    l.BandaElegida = EstadoConcurso != QLatin1String("MODIFICAR");
    for (int i = 0; i < 33; ++i)
        if (const QRadioButton* b = Option3D2(i)) l.Modos.push_back(b->text());
    l.ExisteProvincia = [this](const QString& provincia) {
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM ListaProv WHERE NumeroOrden = ? AND CodigoProv = ?");
        if (contexto_.SentenciaSql) *contexto_.SentenciaSql = sql;
        if (!contexto_.Concursos) return false;
        try {
            return contexto_.Concursos->scalar(sql, {Slot(0).toLongLong(), provincia}).toLongLong() > 0;
        } catch (const db::DbError&) {
            return false;
        }
    };
    l.DistritoPortugal = CompruebaDistritoPortugal;
    l.MuestraDistancia = [this](const QString& locator) { MuestraDistanciaRumbo(locator, {}); };
    l.Padre = this;
    return l;
}

bool FLogConcurso::VerificaDatosQsoConcurso() {
    LineaValidacion l = LineaParaValidar(lineaActual_);
    const ResultadoValidacion r = VerificaQsoConcurso(l);
    // A date and a time that passed stay in their normal form.
    if (r.Valido || r.Paso > 2) PonCaja(C::FechaQso, lineaActual_, l[C::FechaQso]);
    if (r.Valido || r.Paso > 4) PonCaja(C::HoraQso, lineaActual_, l[C::HoraQso]);
    if (r.Valido) return true;
    QLineEdit* caja = CajaActual(r.Foco);
    // With the combined control the received serial and literal are not
    // shown: the operator corrects them in the control.
    if (caja && caja->isHidden() && ConControlRecibido &&
        (r.Foco == C::LiteralRecibido || r.Foco == C::NumeralRecibido))
        caja = CajaActual(C::ControlRec);
    if (caja) caja->setFocus();
    return false;
}

bool FLogConcurso::VerificaBandaSeleccionada(int linea) {
    QLineEdit* banda = Caja(C::Banda, linea);
    if (concursos::VerificaBandaSeleccionada(Bandas(*this), banda->text(), this)) return true;
    banda->setFocus();
    return false;
}

}  // namespace bv::concursos
