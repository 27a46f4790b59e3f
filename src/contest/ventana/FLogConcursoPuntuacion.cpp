// The window's scoring procedures: they hand the current line, the window's
// settings copy, its contest row and the logbook to the scoring, and keep the
// index of the edition with the window.

#include <QColor>
#include <QPalette>

#include "contest/ventana/FLogConcurso.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/puntuacion/SeguimientoEdicion.h"
#include "countries/Paises.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

namespace flogconcurso_puntuacion {

using C = ColumnaLinea;

// Indice finds the window's index again by this object name, so no other direct child of the
// window may use it.
const QString kNombreIndice = QStringLiteral("IndiceEdicionConcurso");

// Lives as a child of the window, so each window has its own.
class IndiceVentana : public QObject {
public:
    // The index is built on the logbook open at the first scoring call and stays with the window
    // from then on.
    IndiceVentana(FLogConcurso& v) : QObject(&v), indice(v.BaseLibroAbierta()) { setObjectName(kNombreIndice); }
    IndiceEdicion indice;
};

IndiceEdicion& Indice(FLogConcurso& v) {
    // The class has no Q_OBJECT, so findChild cannot look for its type: it searches by name as a
    // plain QObject and dynamic_cast checks the class.
    auto* i = dynamic_cast<IndiceVentana*>(v.findChild<QObject*>(kNombreIndice, Qt::FindDirectChildrenOnly));
    if (!i) i = new IndiceVentana(v);
    return i->indice;
}

// The functions in the context capture the window by reference, so the context must not outlive
// it.
ContextoPuntuacion ContextoDe(FLogConcurso& v) {
    ContextoPuntuacion c;
    c.Ajuste = [&v](int n) { return v.Slot(n); };
    c.RegistroConcurso = v.RegistroConcurso();
    c.Libro = v.BaseLibroAbierta();
    c.Concursos = v.BaseConcursosAbierta();
    c.SentenciaSql = v.SentenciaSqlVentana();
    c.Estacion = EstacionPropiaConcurso();
    c.Paises = [] { return paises::Paises().Indice(); };
    // Read at each call and not copied: ActMultClick moves the count while its pass is running.
    c.TotalQsos = [&v] { return qint64(v.TotalQsosConcurso); };
    c.LiteralLineaActual = [&v](const QString& t) {
        if (QLineEdit* caja = v.CajaActual(C::LiteralRecibido)) caja->setText(t);
    };
    // A pointer to the window's own list, not a copy.
    c.PrefijosUnionEuropea = &v.PrefijosUnionEuropea;
    c.AvisoCritico = [&v](const QString& t) { ui::msgBox(t, ui::Buttons::Ok, ui::Icon::Critical, {}, &v); };
    return c;
}

QString Texto(const FLogConcurso& v, C columna) {
    const QLineEdit* caja = v.CajaActual(columna);
    return caja ? caja->text() : QString();
}

void Pon(FLogConcurso& v, C columna, const QString& texto) {
    if (QLineEdit* caja = v.CajaActual(columna)) caja->setText(texto);
}

// A snapshot of the active line's texts. Scoring changes only this copy; what should reach the
// screen has to be written back with Pon.
LineaPuntuacion Linea(const FLogConcurso& v) {
    LineaPuntuacion l;
    l.Indicativo = Texto(v, C::Indicativo);
    l.Banda = Texto(v, C::Banda);
    l.Modo = Texto(v, C::Modo);
    l.FechaQso = Texto(v, C::FechaQso);
    l.LiteralRecibido = Texto(v, C::LiteralRecibido);
    l.LiteralEnviado = Texto(v, C::LiteralEnviado);
    l.PuntosRecibidos = Texto(v, C::PuntosRecibidos);
    l.PuntosEnviados = Texto(v, C::PuntosEnviados);
    l.QraLocatorRecibido = Texto(v, C::QraLocatorRecibido);
    l.QraLocatorEnviado = Texto(v, C::QraLocatorEnviado);
    l.Multiplicador = Texto(v, C::Multiplicador);
    l.Duplicado = Texto(v, C::Duplicado);
    l.RsRecibido = Texto(v, C::RsRecibido);
    l.RsEnviado = Texto(v, C::RsEnviado);
    // Prefix and continent come from boxes of the window and not from columns of the line, and
    // either may be missing.
    l.Prefijo = v.Prefijo ? v.Prefijo->text() : QString();
    l.Continente = v.Continente ? v.Continente->text() : QString();
    l.HoraQso = Texto(v, C::HoraQso);
    return l;
}

}  // namespace flogconcurso_puntuacion

using namespace flogconcurso_puntuacion;

// Runs before each scoring, which zeroes a duplicate. With points 3 and the mark D set, the first
// call stores 3; once D is removed, the next call puts 3 back before the line is read.
void FLogConcurso::RecuerdaPuntosDuplicado() {
    AntesDeDuplicado& antes = antesDeDuplicado_[size_t(lineaActual_)];
    // Kept for the station of the line only.
    const QString qso = CajaActual(C::Indicativo)->text();
    if (antes.guardado && antes.qso != qso) antes = {};
    if (CajaActual(C::Duplicado)->text().trimmed() == QLatin1String("D")) {
        // Stored once per mark: a second call with D still there would otherwise replace the saved
        // points with the zeros.
        if (!antes.guardado)
            antes = {CajaActual(C::PuntosRecibidos)->text(), CajaActual(C::PuntosEnviados)->text(),
                     CajaActual(C::Multiplicador)->text(), qso, true};
        return;
    }
    if (!antes.guardado) return;
    // The mark was taken away: the line gets back what the duplicate step zeroed.
    Pon(*this, C::PuntosRecibidos, antes.puntosRecibidos);
    Pon(*this, C::PuntosEnviados, antes.puntosEnviados);
    Pon(*this, C::Multiplicador, antes.multiplicador);
    // Emptied after the restore, so that later calls do not overwrite points scored since.
    antes = {};
}

// The order matters: the restore comes first, so that Linea reads the recovered values. Only the
// five columns below are written back.
void FLogConcurso::GestionarMult() {
    RecuerdaPuntosDuplicado();
    PuntuacionConcurso p(ContextoDe(*this), Indice(*this));
    LineaPuntuacion l = Linea(*this);
    p.GestionarMult(l, ValoresCampos());
    Pon(*this, C::LiteralRecibido, l.LiteralRecibido);
    Pon(*this, C::Multiplicador, l.Multiplicador);
    Pon(*this, C::PuntosRecibidos, l.PuntosRecibidos);
    Pon(*this, C::RsRecibido, l.RsRecibido);
    Pon(*this, C::RsEnviado, l.RsEnviado);
    // Only the text colour of the current palette is replaced; its other colours stay.
    if (QLineEdit* caja = CajaActual(C::Multiplicador)) {
        QPalette paleta = caja->palette();
        paleta.setColor(QPalette::Text, QColor(255, 0, 0));
        caja->setPalette(paleta);
    }
}

void FLogConcurso::GestionarPuntos() {
    RecuerdaPuntosDuplicado();
    PuntuacionConcurso p(ContextoDe(*this), Indice(*this));
    LineaPuntuacion l = Linea(*this);
    p.GestionarPuntos(l);
    Pon(*this, C::PuntosRecibidos, l.PuntosRecibidos);
    Pon(*this, C::PuntosEnviados, l.PuntosEnviados);
}

void FLogConcurso::CalculaTotalesConcurso() {
    // Zeroed before the calculation, so an exception in it leaves zeros on show and not the totals
    // of an earlier state.
    LTotalPuntos->setText(QStringLiteral("0"));
    LTotalMul->setText(QStringLiteral("0"));
    PuntuacionConcurso p(ContextoDe(*this), Indice(*this));
    const TotalesConcurso t = SeguimientoDe(*this).CalculaTotales(p, BaseLibroAbierta()->path());
    LTotalMul->setText(t.Multiplicadores);
    LTotalPuntos->setText(t.Puntos);
}

void FLogConcurso::CalculaTotalesTrasGrabar() {
    LTotalPuntos->setText(QStringLiteral("0"));
    LTotalMul->setText(QStringLiteral("0"));
    PuntuacionConcurso p(ContextoDe(*this), Indice(*this));
    SeguimientoEdicion& s = SeguimientoDe(*this);
    // Tries to work out the totals from the QSO just saved; an empty result means that was not
    // possible, and the whole edition is then added up as in CalculaTotalesConcurso.
    std::optional<TotalesConcurso> t = s.TotalesConGrabado(p);
    if (!t) t = s.CalculaTotales(p, BaseLibroAbierta()->path());
    LTotalMul->setText(t->Multiplicadores);
    LTotalPuntos->setText(t->Puntos);
}

}  // namespace bv::concursos
