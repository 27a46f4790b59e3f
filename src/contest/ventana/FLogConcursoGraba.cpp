// Accept (F12) and the save of a new contest QSO: the combined control, the
// scoring of the line, the copies between the line and the QSO record, the
// checks, the shared save, and the page of lines rebuilt around the new QSO
// with the next line open.

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "comun/Valores.h"
#include "contest/ventana/DiplomasConcurso.h"
#include "contest/linea/DuplicadoConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/puntuacion/SeguimientoEdicion.h"
#include "contest/linea/TablasLogConcurso.h"
#include "contest/linea/VerificaQsoConcurso.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "platform/db/Database.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/SalidaCajas.h"
#include "stations/Estaciones.h"

namespace bv::concursos {

namespace flogconcurso_graba {

using C = ColumnaLinea;

const QString kAlta = QStringLiteral("ALTA");

// The hourglass while Accept runs, the normal pointer at every way out.
class RelojEspera {
public:
    RelojEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojEspera() { QApplication::restoreOverrideCursor(); }
};

void Muestra(QWidget& v, const char* nombre, bool visible) {
    if (auto* w = v.findChild<QWidget*>(QString::fromLatin1(nombre))) w->setVisible(visible);
}

// Record boxes and the line columns they pair with in both copies.
struct Par {
    int caja;
    C columna;
};
const Par kPares[] = {
    {0, C::NumeroQso},
    {2, C::FechaQso},
    {3, C::HoraQso},
    {4, C::Indicativo},
    {9, C::Banda},
    {10, C::Modo},
    {11, C::RsEnviado},
    {12, C::RsRecibido},
    {18, C::LiteralRecibido},
    {19, C::QraLocatorRecibido},
    {20, C::NumeralRecibido},
    {21, C::LiteralEnviado},
    {22, C::QraLocatorEnviado},
    {23, C::NumeralEnviado},
    {24, C::PuntosEnviados},
    {25, C::PuntosRecibidos},
    {26, C::Multiplicador},
    {27, C::Duplicado},
};
constexpr int kCajaIndicativoPropio = 38;  // column IndicativoPropio

}  // namespace flogconcurso_graba

using namespace flogconcurso_graba;

void FLogConcurso::ConectaAceptar() {
    // F12 is the window's key map's (TeclaVentana), like the other buttons.
    ui::Conecta(Aceptar, &QPushButton::clicked, this, &FLogConcurso::AceptarClick);
}

void FLogConcurso::AceptarClick() {
    RelojEspera reloj;
    Muestra(*this, "ComentarioSpot", false);
    Muestra(*this, "Label38(25)", false);
    Muestra(*this, "InfFrecuencia", true);
    if (PanelRepeticion->isVisible()) {
        PanelRepeticion->hide();
        PanelDxcc->show();
        MuestraFrameMenuActivo(true);
        Muestra(*this, "ListaRepeticion", false);
    }
    const bool alta = EstadoConcurso == kAlta;
    const bool modificar = EstadoConcurso == QLatin1String("MODIFICAR");
    if (alta &&
        ((Manipulador && Manipulador->EnvioCwActivo) || (LlamadasVoz && LlamadasVoz->LlamadaCqActiva))) {
        CajaActual(CadaCqActivo ? C::ZonaRecibida : C::RsRecibido)->setFocus();
        return;
    }
    if (alta || modificar) {
        std::array<QString, kColumnasLinea> cajas;
        for (int c = 0; c < kColumnasLinea; ++c) cajas[size_t(c)] = CajaActual(ColumnaLinea(c))->text();
        // The rule of the municipality contest runs only with the combined
        // control: without it the received literal would be emptied.
        if (!ReparteControlRecibido(cajas, ConControlRecibido, Slot(1), Prefijo->text())) {
            ui::beep();
            CajaActual(C::ControlRec)->setFocus();
            return;
        }
        PonCaja(C::NumeralRecibido, lineaActual_, cajas[size_t(C::NumeralRecibido)]);
        PonCaja(C::LiteralRecibido, lineaActual_, cajas[size_t(C::LiteralRecibido)]);
        if (alta)
            GrabaQsoConcurso();
        else
            ModificaQsoConcurso();
        paises::LimpiaCachePrefijo();
    } else if (EstadoConcurso == QLatin1String("BORRAR")) {
        BorraQsoConcurso();
    }
}

// Reads UltimoQso of the logbook's Control row.
qint32 FLogConcurso::UltimoQsoLibro() const {
    if (!contexto_.Libro) return 0;
    try {
        return qint32(contexto_.Libro->scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong());
    } catch (const db::DbError&) {
        return 0;
    }
}

void FLogConcurso::GrabaQsoConcurso() {
    const int l = lineaActual_;
    // 1.
    if (TablasValidaConcurso::TieneRegla(Slot(1), ReglaNombre::ControlMunicipio) &&
        CumplePatron(Prefijo->text(), QStringLiteral("EA*"))) {
        PonTextoCaja(qso::col::CodigoMunicipio, Caja(C::LiteralRecibido, l)->text());
        PonTextoEstacion(estaciones::campo::CodigoMunicipio, Caja(C::LiteralRecibido, l)->text());
    }
    // 2.
    if (!CompruebaDiplomaAlGrabar(*this, false)) return;
    // 3. An empty municipality code would empty the province of the QSO and
    // of the station card.
    QString codigo = TextoCaja(qso::col::CodigoMunicipio);
    if (!comun::EstaEnBlanco(codigo)) {
        qso::Qso().EstadoEntrada = kAlta;
        qso::ValidaCajaQsoAlSalir(qso::col::CodigoMunicipio, *this);
        qso::Qso().EstadoEntrada.clear();
    }
    // 4, 5.
    GestionarMult();
    GestionarPuntos();
    PonCaja(C::NumeroQso, l, QString::number(UltimoQsoLibro() + 1));
    // 6 to 8.
    CopiaLineaARegistroQso(l);
    CopiaRegistroQsoALinea(l);
    MuestraLineasQso();
    if (!VerificaDatosQsoConcurso()) return;
    // 9.
    ConservaSatelite();
    // 10.
    qso::ContextoQso& g = ContextoGrabacion();
    qso::Qso().EstadoEntrada = kAlta;
    SeguimientoEdicion& seguimiento = SeguimientoDe(*this);
    seguimiento.AntesDeGrabar(*contexto_.Libro);
    if (!qso::GrabaQsoNuevo(*this, g)) return;
    // The earlier-QSO check takes the new QSO instead of reading the edition again.
    // The number as stored (the save may have given it another).
    if (buscadorDuplicados_)
        buscadorDuplicados_->QsoGrabado(qso::TextoValor(ValoresCampos()[qso::col::NumeroQso]).toInt());
    seguimiento.TrasGrabar(*contexto_.Libro, Slot(1), Slot(2), ValoresCampos()[qso::col::NumeroQso],
                           ValoresCampos()[qso::col::Indicativo]);
    // 11.
    NumeroQsoSiguiente = 0;
    NumeralReservado = 0;
    // 12 to 14. The QSO is saved; a logbook that cannot be read again leaves
    // the window browsing what it shows.
    try {
        ReabreQsosConcurso();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("El QSO se ha grabado, pero no se han podido leer los QSO del concurso: ") +
                       e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), this);
        EstadoConcurso.clear();
        BloqueaCamposLinea(1);
        Timer2->stop();
        QsoEnEntrada = false;
        HabilitaBotonesConcurso();
        return;
    }
    // 15.
    ActualizaContadorQsos();
    QsosConcurso->moveLast();
    if (estaciones::RegistroEstacion* r = Contexto().Estaciones)
        r->BuscaEstacionCorresponsal(TextoEstacion(0), Contexto().PaisesEnUso(), Contexto().HamCall,
                                     Contexto().CallBook);
    // 16, 17.
    EstadoConcurso.clear();
    MuestraLineasQso();
    BloqueaCamposLinea(1);
    qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
    qso::ActivaArrastreCajasQso(qso::kArrastreAutomatico, *this);
    // 18.
    Timer2->stop();
    NavegacionLineas = true;
    ColoreaFechaLinea(true, lineaActual_);
    QsoEnEntrada = false;
    HabilitaFuentesCallbook(false);
    // 19.
    ActualizaDiplomaPendiente(*this);
    // 20, 21.
    CalculaTotalesTrasGrabar();
    qint16 abajo = qso::kTeclaAbajo;
    NavegaLineasQso(abajo);
}

// Steps 12 to 14 of the save: the edition read again and the page of the new
// QSO. When the save was the only change to the file since the edition was
// read, the saved row is appended instead, which gives the same rows.
void FLogConcurso::ReabreQsosConcurso() {
    const int l = lineaActual_;
    const QString sql =
        QStringLiteral("SELECT * FROM LibroRidedir WHERE Concurso = ? AND Edicion = ? ORDER BY NumeroQso");
    if (contexto_.SentenciaSql) *contexto_.SentenciaSql = sql;
    SeguimientoEdicion& seguimiento = SeguimientoDe(*this);
    if (!QsosConcurso || !seguimiento.AnadeGrabado(*QsosConcurso))
        QsosConcurso = seguimiento.AbreQsos(*contexto_.Libro, sql, Slot(1), Slot(2));
    Contexto().ConsultaQsos = QsosConcurso.get();
    QsosConcurso->moveLast();
    TotalQsosConcurso = qint32(QsosConcurso->recordCount());
    // 13, 14.
    ColoreaFechaLinea(false, l);
    QsosConcurso->moveFirst();
    qint32 f = 0;
    while (f < TotalQsosConcurso) f += kLineasConcurso;
    PosicionUltimaLinea = f - kLineasConcurso;
    QsosConcurso->move(PosicionUltimaLinea);
    RecorreLineasQso();
    RellenaLineasQso();
    lineaActual_ = TotalQsosConcurso - PosicionUltimaLinea;
    PosicionUltimaLinea = TotalQsosConcurso;
}

void FLogConcurso::CopiaLineaARegistroQso(int linea) {
    const bool cuadricula = TablasValidaConcurso::TieneRegla(Slot(1), ReglaNombre::LocatorEnLiteral);
    for (const Par& p : kPares) {
        // Grid-square contests exchange the locator as the received literal.
        const C columna =
            p.caja == qso::col::QraLocatorRecibido && cuadricula ? C::LiteralRecibido : p.columna;
        QString texto = Caja(columna, linea)->text();
        // A locator the station card gave the record after the callsign is the
        // station's: a line without one keeps it, and the save measures it.
        if (p.caja == qso::col::QraLocatorRecibido && !cuadricula && texto.isEmpty()) texto = TextoCaja(p.caja);
        PonTextoCaja(p.caja, texto);
        if (p.caja == qso::col::HoraQso) {
            PonTextoCaja(qso::col::Base, SufijoBase);
        } else if (p.caja == qso::col::RsRecibido) {
            PonTextoCaja(qso::col::QsoVia, ViaQsoLinea);
            PonTextoCaja(qso::col::Concurso, Slot(1));
            PonTextoCaja(qso::col::Edicion, Slot(2));
        }
    }
    PonTextoCaja(qso::col::KmDistancia, KmDistancia->text());
    PonTextoCaja(kCajaIndicativoPropio, Caja(C::IndicativoPropio, linea)->text());
}

void FLogConcurso::CopiaRegistroQsoALinea(int linea) {
    for (const Par& p : kPares) {
        QString texto = TextoCaja(p.caja);
        if (p.caja == qso::col::FechaQso) {
            const QDate fecha = comun::LeeFecha(texto);
            if (fecha.isValid()) texto = fecha.toString(QStringLiteral("dd-MM-yyyy"));
        }
        PonCaja(p.columna, linea, texto);
        if (p.caja == qso::col::Indicativo) PonCaja(C::Provincia, linea, TextoCaja(qso::col::Provincia));
        if (p.caja == qso::col::RsRecibido) {
            TextoConcursoActivo(1)->setText(TextoCaja(qso::col::Concurso));
            TextoConcursoActivo(2)->setText(TextoCaja(qso::col::Edicion));
        }
    }
    PonCaja(C::IndicativoPropio, linea, TextoCaja(kCajaIndicativoPropio));
}

}  // namespace bv::concursos
