// The panel's operations: stepping the frequency, memories, VFO swap, modes,
// a typed frequency, and the band and mode buttons following the radio.

#include <QLineEdit>
#include <QPushButton>

#include "comun/Valores.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/Conversiones.h"
#include "radio/cat/EstadoCat.h"
#include "radio/cat/Internos.h"

namespace bv::radio {

using namespace interno;

namespace {

struct Grupos {
    qint64 mhz = 0;
    int khz = 0;
    int hz = 0;
};

// Leaves `valor` unchanged when the text is not a number.
bool Numero(const QString& texto, qint64& valor) {
    if (!SoloDigitos(texto)) return false;
    valor = texto.toLongLong();
    return true;
}

// The three groups of display 0. A display without a dot (a frequency being
// typed) or with other characters has none, and the step is ignored.
bool LeeGrupos(const QString& d, Grupos& g) {
    const qsizetype p1 = d.indexOf(u'.');
    if (p1 < 0) return false;
    const qsizetype p2 = d.indexOf(u'.', p1 + 1);
    const qsizetype p3 = p2 < 0 ? -1 : d.indexOf(u'.', p2 + 1);
    QString mhz, khz, hz;
    if (p3 >= 0) {
        mhz = d.left(p1) + d.mid(p1 + 1, 3);
        khz = d.mid(p2 + 1, 3);
        hz = d.mid(p3 + 1);
    } else if (p2 >= 0) {
        mhz = d.left(p1);
        khz = d.mid(p1 + 1, 3);
        hz = d.mid(p2 + 1);
    } else {
        mhz = QStringLiteral("0");
        khz = d.left(p1);
        hz = d.mid(p1 + 1);
    }
    qint64 k = 0, h = 0;
    // A failure may leave g.mhz already written, so callers must not use `g` after a false result.
    if (!Numero(mhz, g.mhz) || !Numero(khz, k) || !Numero(hz, h)) return false;
    g.khz = int(k);
    g.hz = int(h);
    return true;
}

// Carries into the MHz: one step up from 14.999 gives 15.000.
void SubeKhz(Grupos& g) {
    if (++g.khz >= 1000) {
        g.khz = 0;
        ++g.mhz;
    }
}

// Borrows from the MHz, so 14.000 goes down to 13.999, and stops at zero so the frequency never
// becomes negative.
void BajaKhz(Grupos& g) {
    if (--g.khz < 0) {
        if (g.mhz == 0) {
            g.khz = 0;
        } else {
            g.khz = 999;
            --g.mhz;
        }
    }
}

QString EscribeGrupos(const Grupos& g) {
    QString mhz = QString::number(g.mhz);
    // Puts back the dot of the fourth group: 1296 becomes "1.296". The lower groups are padded to
    // three digits, so khz 5 is written "005" and LeeGrupos can read the result again.
    if (mhz.size() > 3) mhz.insert(mhz.size() - 3, u'.');
    return mhz + u'.' + QString::number(g.khz).rightJustified(3, u'0') + u'.' +
           QString::number(g.hz).rightJustified(3, u'0');
}

// Display, band-plan mode and the commands that retune the radio.
void Resintoniza(VentanaCat& v, const Grupos& g) {
    // The displays are written before anything is queued or sent, because the Icom sender takes
    // its frequency from display 0.
    const QString texto = EscribeGrupos(g);
    PonDisplay(v, 0, texto);
    PonDisplay(v, 6, texto);
    const QString modo = v.ObtieneModoFrecuenciaCat();
    if (!modo.isEmpty()) {
        PonDisplay(v, 2, modo);
        PonDisplay(v, 10, modo);
    }
    // An empty `modo`, when the band plan gives none, retunes the radio without a mode command.
    EncolaResintonia(v, modo);
    EnviaSiguienteComandoCat(v);
    SincronizaModoCat(v);
    SincronizaBandaCat(v);
}

}  // namespace

// `grupo` picks the step: 0 is 1 MHz, 1 is 1 kHz and any other value 100 Hz. If the display cannot
// be read, nothing is changed or sent.
void SubeFrecuenciaCat(VentanaCat& v, int grupo) {
    Grupos g;
    if (!LeeGrupos(Display(v, 0), g)) return;
    if (grupo == 0) {
        ++g.mhz;
    } else if (grupo == 1) {
        SubeKhz(g);
    } else {
        g.hz += 100;
        // On overflow the Hz go to zero instead of keeping the remainder: 14.250.950 steps to
        // 14.251.000, not 14.251.050.
        if (g.hz >= 1000) {
            g.hz = 0;
            SubeKhz(g);
        }
    }
    Resintoniza(v, g);
}

void BajaFrecuenciaCat(VentanaCat& v, int grupo) {
    Grupos g;
    if (!LeeGrupos(Display(v, 0), g)) return;
    if (grupo == 0) {
        if (g.mhz > 0) --g.mhz;
    } else if (grupo == 1) {
        BajaKhz(g);
    } else {
        g.hz -= 100;
        // Borrowing lands on 900 Hz, so 14.250.050 steps down to 14.249.900. With no MHz or kHz
        // left to borrow from, the frequency stops at zero.
        if (g.hz < 0) {
            if (g.mhz == 0 && g.khz == 0) {
                g.hz = 0;
            } else {
                g.hz = 900;
                BajaKhz(g);
            }
        }
    }
    Resintoniza(v, g);
}

void CambiaMemoriaPanelCat(VentanaCat& v, bool primeraPulsacion) {
    // The button's caption is the only record of the memory selected, so its "Mem n" text must
    // keep this form. A caption that matches no memory counts as 1.
    QPushButton* boton = v.Panel().CatBoton(21);
    int n = 1;
    for (int i = 1; i <= kMemoriasCat; ++i)
        if (boton->text() == QStringLiteral("Mem %1").arg(i)) n = i;
    // The first press shows the current memory without moving on; later ones advance and wrap from
    // the last back to 1.
    if (!primeraPulsacion) n = n == kMemoriasCat ? 1 : n + 1;
    boton->setText(QStringLiteral("Mem %1").arg(n));
    const QString memoria = Cat().MemoriasCat[n];
    QString hz;
    const qsizetype punto = memoria.indexOf(u'.');
    if (punto < 0)
        hz = memoria + QStringLiteral("000");
    else
        hz = memoria.left(punto) + memoria.mid(punto + 1).leftJustified(3, u'0', true);
    // Memories are stored in kHz and turned into Hz above: "14250.5" gives "14250500". One that is
    // empty, not numeric or too long shows dashes, although the button has already moved to its
    // number.
    if (memoria.isEmpty() || !SoloDigitos(hz) || hz.size() > 10) {
        PonDisplay(v, 8, QStringLiteral("---.---.---"));
        return;
    }
    hz = hz.rightJustified(10, u'0');
    FormateaFrecuenciaPantalla(hz);
    PonDisplay(v, 8, hz);
}

// Changes the displays only; no command is queued here. The label is flipped first, and then
// compared with the saved one to decide which of the two saved frequencies is active and which
// goes to display 1.
void IntercambiaVfoPanelCat(VentanaCat& v) {
    const GlobalesCat& c = Cat();
    const QString vfo = Display(v, 7);
    if (vfo == kVfoA || vfo == kVfoB) {
        const QString nuevo = vfo == kVfoA ? kVfoB : kVfoA;
        PonDisplay(v, 7, nuevo);
        PonDisplay(v, 11, nuevo);
    }
    if (Display(v, 7) == c.EtiquetaVfoGuardadaCat) {
        PonDisplay(v, 0, c.FrecuenciaGuardadaCat);
        PonDisplay(v, 6, c.FrecuenciaGuardadaCat);
        PonDisplay(v, 1, c.FrecuenciaOtroVfoGuardadaCat);
    } else {
        PonDisplay(v, 0, c.FrecuenciaOtroVfoGuardadaCat);
        PonDisplay(v, 6, c.FrecuenciaOtroVfoGuardadaCat);
        PonDisplay(v, 1, c.FrecuenciaGuardadaCat);
    }
}

void AvanzaModoPanelCat(VentanaCat& v) {
    const GlobalesCat& c = Cat();
    int i = -1;
    for (int j = 0; j < kModosCat && i < 0; ++j)
        if (c.ModosEquipoCat[j] == Display(v, 2)) i = j;
    // A mode the radio's table does not name starts the round at its first.
    const int siguiente = (i >= 0 && i + 1 < kModosCat && !c.ModosEquipoCat[i + 1].isEmpty()) ? i + 1 : 0;
    // An empty first entry means the radio has no mode table, and the display is left alone. An
    // empty entry further on ends the round, so the names must fill the table without gaps.
    if (c.ModosEquipoCat[siguiente].isEmpty()) return;
    PonDisplay(v, 2, c.ModosEquipoCat[siguiente]);
    PonDisplay(v, 10, c.ModosEquipoCat[siguiente]);
}

// Turns a frequency typed in kHz into the display's format: "14232" becomes "14232000" and
// "14232.5" becomes "14232500", both then padded to ten digits. The displays are rewritten on
// success; of the failures, only too many dots clears them and shows a message.
bool ValidaFrecuenciaManual(VentanaCat& v) {
    QString texto = Display(v, 0);
    while (texto.startsWith(u'0')) texto.remove(0, 1);
    const qsizetype puntos = texto.count(u'.');
    if (puntos == 0) {
        texto += QStringLiteral("000");
    } else if (puntos == 1) {
        const qsizetype p = texto.indexOf(u'.');
        const QString decimales = texto.mid(p + 1);
        // More than three decimals do not fit the Hz of the display.
        if (decimales.size() > 3) return false;
        texto = texto.left(p) + decimales.leftJustified(3, u'0');
    } else {
        ui::msgBox(QStringLiteral("La frecuencia hay que introducirla sin puntos separadores de miles y solo se admite "
                                  "el punto decimal separador de ciclos. Por ejemplo se puede escribir 14232.0 ó 14232 "),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERRROR EN FRECUENCIA"));
        PonDisplay(v, 0, QString());
        PonDisplay(v, 6, QString());
        return false;
    }
    // Checked before padding, because rightJustified does not shorten a longer text by default.
    if (texto.size() > 10) return false;
    texto = texto.rightJustified(10, u'0');
    if (!SoloDigitos(texto)) return false;
    FormateaFrecuenciaPantalla(texto);
    PonDisplay(v, 0, texto);
    PonDisplay(v, 6, texto);
    return true;
}

void CopiaFrecuenciaCatQso(VentanaCat& v, QString& khz) {
    QString hz = Display(v, 6);
    if (hz.isEmpty()) {
        khz.clear();
        return;
    }
    // The whole frequency, also from 1000 MHz up, where the display has four groups.
    hz.remove(u'.');
    if (!SoloDigitos(hz) || hz.size() > 12) {
        khz.clear();
        return;
    }
    khz = QString::number(hz.toLongLong() / 1000);
    v.PonTextoCaja(kCajaFrecuenciaQso, khz);
}

// The text is converted in place from display frequency to kHz and then to band name, which is
// matched against the button titles. No match leaves the buttons as they are.
void SincronizaBandaCat(VentanaCat& v) {
    QString banda = Display(v, 0);
    FormateaFrecuenciaKhz(banda);
    comun::ObtieneBandaDeFrecuencia(banda);
    for (int i = 0; i < kBotonesBandaCat; ++i) {
        if (v.TituloBanda(i) == banda) {
            // This runs after each processed reply, so a button already down must not be pressed
            // again.
            if (!v.BandaPulsada(i)) v.PulsaBanda(i);
            break;
        }
    }
    if (v.EstadoEntrada() == QStringLiteral("ALTA")) {
        QString khz;
        CopiaFrecuenciaCatQso(v, khz);
    }
}

void SincronizaModoCat(VentanaCat& v) {
    // While digital channels are connected, the mode buttons do not follow the radio.
    if (Cat().CanalesDigitalesConectados) return;
    QString m = Display(v, 2).trimmed();
    // The radios' names of CW and of their data modes: the TEN-TEC's upper
    // and lower CW and FSK, the K3's DATA where others have RTTY.
    if (m.startsWith(QStringLiteral("CW")) || m == QStringLiteral("UCW") || m == QStringLiteral("LCW"))
        m = QStringLiteral("CW");
    else if (m.startsWith(QStringLiteral("RTTY")) || m == QStringLiteral("FSK") || m == QStringLiteral("DATA") ||
             m == QStringLiteral("DATA-R"))
        m = QStringLiteral("RTTY");
    int boton = -1;
    // Both sidebands share the SSB button. If there is none, the search below still tries a button
    // titled with the sideband itself.
    if (m == QStringLiteral("USB") || m == QStringLiteral("LSB")) {
        for (int i = 0; i < kBotonesModoCat && boton < 0; ++i)
            if (v.TituloModo(i) == QStringLiteral("SSB")) boton = i;
    }
    for (int i = 0; i < kBotonesModoCat && boton < 0; ++i)
        if (v.TituloModo(i) == m) boton = i;
    if (boton >= 0 && !v.ModoPulsado(boton)) v.PulsaModo(boton);
}

}  // namespace bv::radio
