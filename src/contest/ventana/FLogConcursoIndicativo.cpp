// The callsign box of a QSO line: what its focus prepares, and Enter, which
// takes the callsign into the QSO: frequency or satellite, station card and
// country, the earlier-QSO check, the exchange pre-fill, locator, scoring
// steps and where the focus goes next.

#include <QTimer>

#include "comun/Ajustes.h"
#include "contest/ventana/DiplomasConcurso.h"
#include "contest/ventana/EntradaIndicativo.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/ventana/PlacasProvincias.h"
#include "contest/linea/PrerrellenoConcurso.h"
#include "contest/puntuacion/Puntuacion.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "countries/SelPaisMismoPrefijo.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/Corresponsal.h"
#include "radio/cat/Cat.h"
#include "radio/paneles/PanelEstacion.h"
#include "radio/cat/VentanaCat.h"

namespace bv::concursos {

namespace flogconcurso_indicativo {

using C = ColumnaLinea;

// A missing box reads as an empty one. EnterIndicativo needs this because findChild may give no
// FrecuenciaActual box.
QString Texto(const QLineEdit* caja) {
    return caja ? caja->text() : QString();
}

}  // namespace flogconcurso_indicativo

using namespace flogconcurso_indicativo;

void FLogConcurso::IndicativoGotFocus(int linea) {
    // Only an empty state turns into ALTA, so a line opened as MODIFICAR stays in modification
    // when its callsign box takes the focus.
    if (EstadoConcurso.isEmpty()) EstadoConcurso = QStringLiteral("ALTA");
    ActualizaDiplomaPendiente(*this);
    IndicativoTecleado = false;
    FrameBanda->setEnabled(true);
    FrameModo->setEnabled(true);
    HabilitaFuentesCallbook(false);
    // Accept and Libro stay off until EnterIndicativo has taken the callsign. It turns them on
    // again near its end, so any earlier return there leaves both off.
    Aceptar->setEnabled(false);
    Libro->setEnabled(false);
    BloqueaCamposLinea(1);
    PonArrastre(CajaActual(C::Indicativo), 0);
    // palette() gives a read-only reference, so the colour is set on a copy and handed back with
    // setPalette.
    QPalette p = Caja(C::Indicativo, linea)->palette();
    p.setColor(QPalette::Base, QColor(0, 255, 255));
    Caja(C::Indicativo, linea)->setPalette(p);
}

// Typed keys are upper-cased by the line's key handling; only Enter is taken here.
void FLogConcurso::IndicativoKeyPress(int linea, qint16& tecla) {
    if (tecla != 13) return;
    // The key is cleared before the empty check, so Enter counts as handled even when the box only
    // beeps.
    tecla = 0;
    if (Caja(C::Indicativo, linea)->text().isEmpty()) {
        ui::beep();
        return;
    }
    EnterIndicativo(linea);
}

void FLogConcurso::EnterIndicativo(int linea) {
    QLineEdit* caja = Caja(C::Indicativo, linea);
    const bool alta = EstadoConcurso == QLatin1String("ALTA");
    // 1, 2.
    IndicativoTecleado = true;
    // The window's own countries path comes first, then the path of the countries file already
    // open. With neither, the ambiguous-prefix question is skipped.
    QString basePaises = Contexto().BasePaises;
    if (basePaises.isEmpty() && paises::Paises().BasePaisesAbierta())
        basePaises = paises::Paises().BasePaisesAbierta()->path();
    if (!basePaises.isEmpty()) {
        try {
            paises::CompruebaPrefijoAmbiguo(basePaises, caja->text(), this);
        } catch (const db::DbError&) {
            // Without the countries file the callsign resolves as it stands.
        }
    }
    // 3.
    PonTextoCaja(1, SufijoBase);
    PonTextoCaja(14, ViaQsoLinea);
    // 4.
    if (ViaQsoLinea != QLatin1String("SAT")) {
        // The radio's frequency counts only when its display exists and shows something; otherwise
        // the FrecuenciaActual box supplies it. The result goes both to that box and to record box
        // 46, so the two agree.
        QString f;
        QLineEdit* display = PanelRadio ? PanelRadio->Panel().CatDisplay(6) : nullptr;
        if (PanelRadio) radio::CopiaFrecuenciaCatQso(*PanelRadio, f);
        auto* frecuencia = findChild<QLineEdit*>(QStringLiteral("FrecuenciaActual"));
        if (!display || display->text().isEmpty()) f = Texto(frecuencia);
        if (frecuencia) frecuencia->setText(f);
        PonTextoCaja(46, f);
        // These three record boxes belong to the satellite branch below. They are emptied here so
        // that values from an earlier satellite QSO don't stay in this one.
        for (int c : {35, 36, 37}) PonTextoCaja(c, {});
    } else {
        // Band and mode go to the record and to the line as well. The save copies the line's Banda
        // and Modo over record boxes 9 and 10, so filling only the record would lose them.
        PonTextoCaja(35, Satelite(0)->text());
        PonTextoCaja(9, Satelite(1)->text());
        PonTextoCaja(36, Satelite(1)->text());
        PonTextoCaja(10, Satelite(2)->text());
        PonTextoCaja(37, Satelite(3)->text());
        PonCaja(C::Banda, linea, Satelite(1)->text());
        PonCaja(C::Modo, linea, Satelite(2)->text());
    }
    // 5, 6.
    HabilitaFuentesCallbook(true);
    for (QWidget* w : {static_cast<QWidget*>(FrameBanda), static_cast<QWidget*>(FrameModo),
                       static_cast<QWidget*>(FrameModoDos), static_cast<QWidget*>(FrameQsoVia),
                       static_cast<QWidget*>(FrameBase), static_cast<QWidget*>(FrameCluster)})
        w->hide();
    FrameEstaciones->show();
    // 7, 8.
    const QString anterior = IndicativoLinea;
    // The old value of IndicativoLinea must be taken before this call, because the comparison
    // after it decides whether the callsign counts as new for the pre-fill.
    qso::DatosDeEstacionConcurso(caja->text(), IndicativoLinea, *this);
    const bool nuevo = IndicativoLinea != anterior;
    // 9.
    const qint32 repetido = CompruebaDuplicadoConcurso(caja);
    // 10.
    if (alta) {
        // The pre-fill works on a snapshot of the station boxes, so it must be taken after the
        // station step above has run.
        DatosPrerrelleno d;
        d.Indicativo = caja->text();
        d.Nuevo = nuevo;
        d.Prefijo = Texto(Prefijo);
        d.Waz = Texto(Waz);
        d.Itu = Texto(Itu);
        d.Continente = Texto(Continente);
        d.Locator = Texto(Text2(2));
        d.Provincia = Texto(Text2(8));
        d.Municipio = Texto(Text2(11));
        d.CadaCq = OpcionConcurso(QStringLiteral("CadaCq"));
        d.EstacionHq = comun::Ajuste(QString::fromLatin1(comun::AjusteEstacionHq), {});
        // The lookup takes both strings by name and answers in codigo, so the province is copied
        // first and the caller's text stays untouched.
        d.Matricula = [this](const QString& provincia) {
            QString codigo, nombre = provincia;
            ObtieneMatriculaProvincia(*this, codigo, nombre);
            return codigo;
        };
        if (contexto_.Libro) {
            // The path is captured by value, so the lookup doesn't reach back into contexto_ for
            // it. With no logbook open, Comarca is not set here.
            const QString ruta = contexto_.Libro->path();
            QString* sentencia = contexto_.SentenciaSql;
            d.Comarca = [ruta, sentencia](const QString& indicativo) {
                return VerComarcaCatalana(ruta, indicativo, sentencia);
            };
        }
        // The exchange goes in as it stands in the boxes and is written back after the call
        // whatever the answer, so a refused callsign also gets the returned texts.
        IntercambioRecibido x{Texto(CajaActual(C::LiteralRecibido)), Texto(CajaActual(C::NumeralRecibido)),
                              Texto(CajaActual(C::ZonaRecibida))};
        const bool sigue = Prerrellena(NombreConcurso(), d, x);
        PonCaja(C::LiteralRecibido, lineaActual_, x.Literal);
        PonCaja(C::NumeralRecibido, lineaActual_, x.Numeral);
        PonCaja(C::ZonaRecibida, lineaActual_, x.Zona);
        if (!sigue) {
            // A refusal puts the focus back on the callsign and leaves before scoring, with Accept
            // still off.
            ui::msgBox(QString::fromUtf8(kMensajeSoloIbericas), ui::Buttons::Ok, ui::Icon::Critical,
                       QString::fromLatin1(kTituloVerificarIndicativo), this);
            CajaActual(C::Indicativo)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // 11.
    if (repetido != 0) {
        // The check ran before the pre-fill but is reported only now, so a refused callsign shows
        // no duplicate warning. A duplicate does not stop the entry; the steps below still run.
        ui::beep();
        MuestraQsosRepetidos(repetido, NumeroQsoActualConcurso());
    }
    // 12, 13.
    QString base = caja->text(), barra;
    paises::SeparaIndicativoBarra(base, barra);
    // The station's locator is proposed only when the callsign has no slash part, since a station
    // away from home is not at its stored locator. The station box gets the base callsign, without
    // that part.
    PonCaja(C::QraLocatorRecibido, lineaActual_, barra.isEmpty() ? Texto(Text2(2)) : QString());
    PonTextoEstacion(0, base);
    // 14.
    if (!Slot(4).isEmpty()) PonTextoCaja(30, Slot(4));
    // 15.
    if (alta) {
        // Scoring waits until the exchange and the locator are in the line. The save runs the same
        // two steps again, in the same order.
        GestionarMult();
        GestionarPuntos();
    }
    // 16, 17.
    BloqueaCamposLinea(0);
    Aceptar->setEnabled(true);
    Libro->setEnabled(true);
    // 18.
    if (SlotSi(40) || SlotSi(36)) {
        // Only whether the two locators can be measured matters here; the distance itself is
        // dropped. On failure the focus goes to the received points, with the line already open
        // and Accept enabled.
        float distancia = 0;
        qint16 campo = 0;
        if (!geo::CalculaQrbLocators(Texto(CajaActual(C::QraLocatorEnviado)),
                                     Texto(CajaActual(C::QraLocatorRecibido)), distancia, campo)) {
            CajaActual(C::PuntosRecibidos)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // 19.
    CondicionesFoco c;
    // The choice of the next box depends only on what is gathered here, with the slots read
    // through a callback.
    c.Estado = EstadoConcurso;
    c.Concurso = NombreConcurso();
    c.Prefijo = Texto(Prefijo);
    c.CadaCq = OpcionConcurso(QStringLiteral("CadaCq"));
    c.ControlRecibido = ConControlRecibido;
    c.PuntosManuales = PuntosManuales;
    c.MultiplicadorManual = MultiplicadorManual;
    c.LiteralVariable = LiteralVariableActivo;
    c.SlotSi = [this](int n) { return SlotSi(n); };
    CajaActual(CajaFocoTrasIndicativo(c))->setFocus(Qt::OtherFocusReason);
}

void FLogConcurso::IndicativoLostFocus(int linea) {
    QLineEdit* caja = Caja(C::Indicativo, linea);
    if (VentanaMinimizada) {
        // The flag is used once: the first loss of focus after minimizing brings the focus back,
        // and later ones behave normally.
        VentanaMinimizada = false;
        caja->setFocus(Qt::OtherFocusReason);
    }
    if (caja->text() != caja->text().trimmed()) caja->setText(caja->text().trimmed());
    QString literal = Texto(CajaActual(C::LiteralRecibido));
    // The rules may change the literal through the reference. The box is written only if the text
    // really differs.
    ReglasSalidaIndicativo(NombreConcurso(), Texto(Prefijo), Texto(Waz), literal);
    if (literal != Texto(CajaActual(C::LiteralRecibido))) PonCaja(C::LiteralRecibido, lineaActual_, literal);
    if (caja->text().endsWith(QLatin1String("/QRP"))) PonTextoCaja(15, QStringLiteral("QRP"));
}

}  // namespace bv::concursos
