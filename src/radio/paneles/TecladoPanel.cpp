// The operating panel's keys: the keypad and its choices (VFO, mode,
// memory) with "Intro" and "Cancela", tuning, connect and disconnect, the
// time switch and the menu tabs; keys typed into a display box; the repeat
// of a held tuning button.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/serial/SerialPort.h"
#include "platform/ui/MessageBox.h"
#include "radio/cat/Cat.h"
#include "radio/cat/EstadoCat.h"
#include "radio/paneles/FEnviaSpot.h"
#include "radio/cat/FSeleccionarCat.h"
#include "radio/cat/Internos.h"

namespace bv::radio {

using namespace interno;

namespace {

// Label48(11) to (13) show the tuning step: the label holding this text is the chosen one and the
// other two are empty.
const QString kMarca = QStringLiteral("-----");
// Display 8 with this text holds no frequency; IntroMemoria then sends nothing.
const QString kMemoriaVacia = QStringLiteral("---.---.---");

bool Ft767(const GlobalesCat& c) {
    return c.ModeloEquipoCat == QStringLiteral("FT-767GX");
}

bool FamiliaKenwood(const QString& marca) {
    return marca == QStringLiteral("KENWOOD") || marca == QStringLiteral("ELECRAFT") ||
           marca == QStringLiteral("FLEX RADIO");
}

// The colours of "Intro" (11) and "Cancela" (12) tell the operator that an entry is open; 0 puts
// both back to plain.
void PintaEleccion(VentanaCat& v, bool pendiente) {
    PonColorBotonCat(v.Panel().CatBoton(11), pendiente ? kColorAzul : 0);
    PonColorBotonCat(v.Panel().CatBoton(12), pendiente ? kColorRojo : 0);
}

// A choice or an entry begins: the poll must not overwrite what is edited.
void DetieneSondeo(VentanaCat& v) {
    // The timer stops before the queue is emptied, so that no tick queues a read in between. Both
    // polling and queued commands end here; ReanudaSondeo or the sending of a new command takes
    // over afterwards.
    ParaTimer(v);
    VaciaCola(v);
}

// The queue was emptied when the entry began: no reply is awaited any more,
// so the next tick goes on to the periodic reads.
void ReanudaSondeo(VentanaCat& v) {
    if (CuentaCola(v) == 0 && Cat().EstadoSondeoCat == SondeoEsperando)
        Cat().EstadoSondeoCat = SondeoSinRespuesta;
    v.Panel().TimerPolling->start();
}

// Queues the "SET_" command of the VFO shown in display 7. This goes with a new frequency, whereas
// the "SEL_" commands of IntroVfo change the VFO. With any other text in display 7 nothing is
// queued.
void EncolaVfo(VentanaCat& v) {
    const QString vfo = Display(v, 7);
    if (vfo == kVfoA)
        Encola(v, QStringLiteral("SET_VFOA"));
    else if (vfo == kVfoB)
        Encola(v, QStringLiteral("SET_VFOB"));
}

// EncolaCatOn, EncolaAck and EncolaCatOff add the handshake of the FT-767GX and do nothing for
// other models, so callers use them without asking. A frequency entry with a mode, on VFO A,
// queues CAT_ON, ACK, SET_ plus the mode, ACK, SET_VFOA, ACK, CAT_OFF, ACK.
void EncolaCatOn(VentanaCat& v) {
    if (Ft767(Cat())) Encola(v, {"CAT_ON", "ACK"});
}

void EncolaAck(VentanaCat& v) {
    if (Ft767(Cat())) Encola(v, {"ACK"});
}

// The leading ACK belongs to the command queued just before, so a caller does not add EncolaAck
// after its last command.
void EncolaCatOff(VentanaCat& v) {
    if (Ft767(Cat())) Encola(v, {"ACK", "CAT_OFF", "ACK"});
}

// YAESU read-back after a VFO (vfo true) or a mode choice.
void EncolaLecturaYaesu(VentanaCat& v, bool vfo) {
    const GlobalesCat& c = Cat();
    // The control type, a text and not a number, picks the reads; a type not listed here gets
    // GET_INFO alone.
    const QString& tipo = c.TipoControlCat;
    if (tipo == QStringLiteral("18")) {
        Encola(v, {"GET_STATUS", "GET_INFO"});
    } else if (tipo == QStringLiteral("32")) {
        if (c.ModeloEquipoCat == QStringLiteral("FT-990"))
            Encola(v, {"GET_STATUS", "GET_INFO"});
        else
            Encola(v, {"GET_INFO"});
    } else if (tipo == QStringLiteral("86")) {
        Encola(v, {"CAT_OFF", "ACK"});
    } else if (tipo == QStringLiteral("1")) {
        // For type "1" a VFO choice reads both VFOs, while a mode choice reads only the one shown,
        // and none when display 7 names neither.
        if (vfo) {
            Encola(v, {"GET_VFOA", "GET_VFOB"});
        } else if (Display(v, 7) == kVfoA) {
            Encola(v, {"GET_VFOA"});
        } else if (Display(v, 7) == kVfoB) {
            Encola(v, {"GET_VFOB"});
        }
    } else {
        Encola(v, {"GET_INFO"});
    }
}

void IntroFrecuencia(VentanaCat& v) {
    GlobalesCat& c = Cat();
    // A rejected entry puts back the frequency saved by Digito or TecleaFrecuenciaPanel when the
    // entry began, in both displays that mirror it (0 and 6).
    if (!ValidaFrecuenciaManual(v)) {
        PonDisplay(v, 0, c.FrecuenciaAnteriorCat);
        PonDisplay(v, 6, c.FrecuenciaAnteriorCat);
        ui::beep();
        c.EstadoPanelCat = 0;
        // Nothing is sent: the radio is followed again as after "Cancela".
        ReanudaSondeo(v);
        return;
    }
    const QString modo = v.ObtieneModoFrecuenciaCat();
    // An empty mode leaves the mode displays as they are, and only the VFO command goes out.
    if (!modo.isEmpty()) {
        PonDisplay(v, 2, modo);
        PonDisplay(v, 10, modo);
        EncolaCatOn(v);
        Encola(v, QStringLiteral("SET_") + modo);
        EncolaAck(v);
    }
    EncolaVfo(v);
    EncolaCatOff(v);
    // Up to here commands were only queued. Sending starts once the whole sequence is in place, so
    // its order is fixed before the first one leaves.
    EnviaSiguienteComandoCat(v);
    SincronizaModoCat(v);
    SincronizaBandaCat(v);
    c.EstadoPanelCat = 0;
}

// Declared ahead because IntroVfo ends a choice through it, and it is defined after the Intro
// routines.
void Cancela(VentanaCat& v);

void IntroVfo(VentanaCat& v) {
    GlobalesCat& c = Cat();
    // State 3 is still set at this point, so Cancela puts back the VFO label and the frequencies
    // saved when the choice began.
    if (Display(v, 7) != kVfoA && Display(v, 7) != kVfoB) {
        // No VFO to select: the choice ends and the radio is followed again.
        ui::beep();
        Cancela(v);
        return;
    }
    if (Display(v, 7) == c.EtiquetaVfoGuardadaCat) return;  // unchanged: the choice stays open
    EncolaCatOn(v);
    if (Display(v, 7) == kVfoA)
        Encola(v, QStringLiteral("SEL_VFOA"));
    else if (Display(v, 7) == kVfoB)
        Encola(v, QStringLiteral("SEL_VFOB"));
    EncolaAck(v);
    // After the selection each make is asked for its new state with its own reads; a make not
    // listed gets the selection without a read-back.
    const QString& marca = c.MarcaEquipoCat;
    if (marca == QStringLiteral("ICOM"))
        Encola(v, {"GET_QRG", "GET_MODO"});
    else if (marca == QStringLiteral("YAESU"))
        EncolaLecturaYaesu(v, true);
    else if (FamiliaKenwood(marca))
        Encola(v, {"GET_INFO"});
    else if (marca == QStringLiteral("TEN-TEC"))
        Encola(v, {"GET_INFO", "GET_VFOA", "GET_VFOB", "GET_MODO_A", "GET_MODO_B"});
    EnviaSiguienteComandoCat(v);
    c.EstadoPanelCat = 0;
}

void IntroModo(VentanaCat& v) {
    GlobalesCat& c = Cat();
    // The displayed mode becomes part of the command name, so surrounding blanks must go: " USB "
    // gives "SET_USB".
    const QString modo = Display(v, 2).trimmed();
    EncolaCatOn(v);
    Encola(v, QStringLiteral("SET_") + modo);
    EncolaAck(v);
    const QString& marca = c.MarcaEquipoCat;
    if (marca == QStringLiteral("ICOM")) {
        Encola(v, {"GET_MODO"});
    } else if (marca == QStringLiteral("YAESU")) {
        // The displayed VFO's "SET_" command follows the mode before the read-back, which for type
        // "1" depends on the same display 7.
        EncolaVfo(v);
        EncolaAck(v);
        EncolaLecturaYaesu(v, false);
    } else if (FamiliaKenwood(marca)) {
        Encola(v, {"GET_INFO"});
    } else if (marca == QStringLiteral("TEN-TEC")) {
        // The radio names a mode per receiver: the plain "SET_" row does not exist.
        VaciaCola(v);
        // The mode goes to both receivers, then both are read back: for "USB" the queue starts
        // with SET_USB_A and SET_USB_B.
        Encola(v, QStringLiteral("SET_") + modo + QStringLiteral("_A"));
        Encola(v, QStringLiteral("SET_") + modo + QStringLiteral("_B"));
        Encola(v, {"GET_INFO", "GET_QRGA", "GET_QRGB", "GET_MODO_A", "GET_MODO_B"});
    }
    EnviaSiguienteComandoCat(v);
    SincronizaModoCat(v);
    c.EstadoPanelCat = 0;
}

void IntroMemoria(VentanaCat& v) {
    GlobalesCat& c = Cat();
    PanelCat& p = v.Panel();
    if (Display(v, 8) != kMemoriaVacia) {
        // The recalled memory is shown as the current frequency first, and then sent like a typed
        // one, but without a mode command.
        PonDisplay(v, 0, Display(v, 8));
        PonDisplay(v, 6, Display(v, 8));
        EncolaCatOn(v);
        EncolaVfo(v);
        EncolaCatOff(v);
        EnviaSiguienteComandoCat(v);
        SincronizaModoCat(v);
        SincronizaBandaCat(v);
    } else {
        ui::beep();
        // The choice ends without a send: the poll takes up again.
        ReanudaSondeo(v);
    }
    // The memory display and its store button are visible only while a memory is being chosen, so
    // they go away whether or not something was sent.
    p.CatBoton(22)->hide();
    p.CatDisplay(8)->hide();
    c.EstadoPanelCat = 0;
}

// Undoes the open choice according to EstadoPanelCat: 1 is a frequency entry, 3 a VFO choice, 4 a
// mode choice, 9 a memory choice. State 2, typing in the display box, has no case here;
// TecleaFrecuenciaPanel changes it to 1 before it cancels. With nothing open only the colours are
// cleared and the poll restarted.
void Cancela(VentanaCat& v) {
    GlobalesCat& c = Cat();
    PanelCat& p = v.Panel();
    switch (c.EstadoPanelCat) {
        case 1:
            PonDisplay(v, 0, c.FrecuenciaAnteriorCat);
            PonDisplay(v, 6, c.FrecuenciaAnteriorCat);
            break;
        case 3:
            PonDisplay(v, 7, c.EtiquetaVfoGuardadaCat);
            PonDisplay(v, 11, c.EtiquetaVfoGuardadaCat);
            PonDisplay(v, 0, c.FrecuenciaGuardadaCat);
            PonDisplay(v, 6, c.FrecuenciaGuardadaCat);
            PonDisplay(v, 1, c.FrecuenciaOtroVfoGuardadaCat);
            break;
        case 4:
            PonDisplay(v, 2, c.ModoGuardadoCat);
            PonDisplay(v, 10, c.ModoGuardadoCat);
            break;
        case 9:
            p.CatDisplay(8)->hide();
            p.CatBoton(22)->hide();
            break;
        default:
            break;
    }
    PintaEleccion(v, false);
    c.EstadoPanelCat = 0;
    ReanudaSondeo(v);
}

// Moves the marker one label on, from 13 round to 11, and stores the step as 0 to 2. From label 11
// it goes to 12 and the step becomes 1; from label 13 it goes to 11 and the step becomes 0. If no
// label holds the marker, nothing changes.
void MueveMarca(VentanaCat& v) {
    PanelCat& p = v.Panel();
    for (int i = 11; i <= 13; ++i) {
        if (p.Label48(i)->text() != kMarca) continue;
        const int siguiente = i == 13 ? 11 : i + 1;
        for (int j = 11; j <= 13; ++j) p.Label48(j)->setText(j == siguiente ? kMarca : QString());
        Cat().PasoSintoniaCat = siguiente - 11;
        // Leaving at once matters: the marker now sits on the next label, and a further turn of
        // the loop would find it there and move it again.
        return;
    }
}

void ConectaODesconecta(VentanaCat& v) {
    GlobalesCat& c = Cat();
    QPushButton* boton = v.Panel().CatBoton(20);
    // The button's caption is the state that decides between connecting and disconnecting, so
    // whoever changes that text must keep these two spellings.
    if (boton->text() == QStringLiteral("Conectar CAT")) {
        c.PuertosAbiertos[0] = false;
        // Cleared before the selection window opens, so that a request left from an earlier time
        // cannot connect; ConectaCat runs only if the flag is set when that window returns.
        c.ConexionCatPedida = false;
        QWidget* ventana = v.VentanaQso();
        if (ventana) {
            const QRect marco = ventana->frameGeometry();
            c.PosicionVentanaQso = {marco.top(), marco.left(), marco.width()};
        }
        MuestraSeleccionarCat(ventana);
        if (c.ConexionCatPedida) ConectaCat(v);
    } else if (boton->text() == QStringLiteral("DesConectar CAT")) {
        ParaTimer(v);
        DesconectaCat(v);
        GuardaEquipoCat();
    }
    // Bytes left from the earlier link must not be joined to replies of the next one, so the
    // buffer is emptied after either action.
    c.BufferCat.clear();
}

void BotonHora(VentanaCat& v, bool local) {
    PanelCat& p = v.Panel();
    PonColorBotonCat(p.CatBoton(local ? 25 : 24), kColorVerde);
    PonColorBotonCat(p.CatBoton(local ? 24 : 25), kColorGris);
    v.GuardaHoraLocal(local);
}

void BotonMenu(VentanaCat& v, int menu) {
    PanelCat& p = v.Panel();
    for (int i = 24; i <= 27; ++i) PonColorBotonCat(p.CatBoton(i), 0);
    Cat().MenuPanelVisible = menu;
    PonColorBotonCat(p.CatBoton(menu == 3 ? 26 : 27), kColorAzul);
    // Only the chosen frame stays visible. A panel may lack some of the four frames, hence the
    // test of the pointer.
    for (int i = 1; i <= 4; ++i)
        if (QFrame* f = p.FrameMenu(i)) f->setVisible(i == menu);
}

// The first digit opens the entry, and later ones are appended to the text. In the VFO, mode and
// memory choices digits are ignored, so they cannot disturb what is being chosen.
void Digito(VentanaCat& v, int digito) {
    GlobalesCat& c = Cat();
    if (c.EstadoPanelCat == 0) {
        DetieneSondeo(v);
        // The old frequency must be saved before the displays are cleared, because a cancelled or
        // rejected entry is restored from it.
        c.FrecuenciaAnteriorCat = Display(v, 0);
        PintaEleccion(v, true);
        PonDisplay(v, 0, QString());
        PonDisplay(v, 6, QString());
        c.EstadoPanelCat = 1;
    } else if (c.EstadoPanelCat != 1) {
        return;
    }
    // Tested before adding: with 12 characters shown one more digit still fits, with 13 it is
    // refused with a beep and the entry stays open.
    if (Display(v, 0).size() > 12) {
        ui::beep();
        return;
    }
    const QString texto = Display(v, 0) + QString::number(digito);
    PonDisplay(v, 0, texto);
    PonDisplay(v, 6, texto);
}

}  // namespace

// Entry point for the panel's buttons, by their CatBoton index. EstadoPanelCat says which choice
// is open, and most buttons act only in the state they belong to, so a second choice cannot start
// over the first.
void PulsaBotonPanel(VentanaCat& v, int boton, const QString& estadoEntrada, int linea) {
    GlobalesCat& c = Cat();
    PanelCat& p = v.Panel();
    // While a frequency is typed into the display box no button acts. The Enter and cancel keys
    // get through because TecleaFrecuenciaPanel sets state 1 before it calls here.
    if (c.EstadoPanelCat == 2) return;
    // Without an open port the radio's buttons do nothing, but 20 and above must still work, since
    // 20 is the one that connects.
    if (!c.PuertosAbiertos[0] && boton < 20) return;
    if (boton >= 0 && boton <= 9) {
        Digito(v, boton);
        return;
    }
    const int estado = c.EstadoPanelCat;
    switch (boton) {
        case 10:
            // The point needs an entry already begun by a digit; it never opens one itself.
            if (estado == 1) {
                const QString texto = Display(v, 0) + u'.';
                PonDisplay(v, 0, texto);
                PonDisplay(v, 6, texto);
            }
            break;
        case 13:
            if (estado == 1 && !Display(v, 0).isEmpty()) {
                // Deleting the last character leaves an empty entry that is still open, not a
                // cancelled one.
                QString texto = Display(v, 0);
                texto.chop(1);
                PonDisplay(v, 0, texto);
                PonDisplay(v, 6, texto);
            }
            break;
        case 11:
            if (estado != 1 && estado != 3 && estado != 4 && estado != 9) break;
            // The colours are cleared before the Intro routine runs; whichever one is called sees
            // the choice's state and its displays unchanged.
            PintaEleccion(v, false);
            if (estado == 1)
                IntroFrecuencia(v);
            else if (estado == 3)
                IntroVfo(v);
            else if (estado == 4)
                IntroModo(v);
            else
                IntroMemoria(v);
            break;
        case 12:
            Cancela(v);
            break;
        case 14:
            if (estado == 0) MueveMarca(v);
            break;
        case 15:
        case 16:
            DetieneSondeo(v);
            if (boton == 15)
                SubeFrecuenciaCat(v, c.PasoSintoniaCat);
            else
                BajaFrecuenciaCat(v, c.PasoSintoniaCat);
            break;
        case 18:
            if (estado == 0 && Display(v, 7) != kVfoA && Display(v, 7) != kVfoB) {
                ui::beep();  // no VFO shown to change from: polling goes on
            } else if (estado == 0) {
                DetieneSondeo(v);
                PintaEleccion(v, true);
                c.EstadoPanelCat = 3;
                // Label and both frequencies are saved before the swap alters the displays;
                // Cancela needs the values from before the first press. Later presses in state 3
                // swap again without saving.
                c.EtiquetaVfoGuardadaCat = Display(v, 7);
                c.FrecuenciaGuardadaCat = Display(v, 0);
                c.FrecuenciaOtroVfoGuardadaCat = Display(v, 1);
                IntercambiaVfoPanelCat(v);
            } else if (estado == 3) {
                IntercambiaVfoPanelCat(v);
            }
            break;
        case 19:
            if (estado == 0) {
                DetieneSondeo(v);
                PintaEleccion(v, true);
                // Saved once, on the first press only, so that cancelling after several steps goes
                // back to the mode the radio had.
                c.ModoGuardadoCat = Display(v, 2);
                c.EstadoPanelCat = 4;
                AvanzaModoPanelCat(v);
            } else if (estado == 4) {
                AvanzaModoPanelCat(v);
            }
            break;
        case 20:
            if (estado == 0) ConectaODesconecta(v);
            break;
        case 21:
            if (estado == 0) {
                DetieneSondeo(v);
                PintaEleccion(v, true);
                p.CatDisplay(8)->show();
                c.EstadoPanelCat = 9;
                p.CatBoton(22)->show();
                // The last argument is true on the press that opens the choice and false on each
                // one that follows.
                CambiaMemoriaPanelCat(v, true);
            } else if (estado == 9) {
                CambiaMemoriaPanelCat(v, false);
            }
            break;
        case 22:
            // The displayed frequency is put in the memory display first, and what is stored is
            // read from there.
            PonDisplay(v, 8, Display(v, 0));
            GuardaMemoriaCat(v, Display(v, 8));
            break;
        case 23:
            if (estado == 0) AbreEnvioSpot(v, estadoEntrada, linea);
            break;
        case 24:
        case 25:
            BotonHora(v, boton == 25);
            break;
        case 26:
        case 27:
            BotonMenu(v, boton == 26 ? 3 : 4);
            break;
        default:
            // 17 (the rotor) and the digital-mode buttons
            // are handled elsewhere.
            break;
    }
}

// Filters a key typed into the display box. A key set to 0 is swallowed; one left as it is goes
// back to the caller, which has to enter it, since this routine does not write digits into the
// display.
void TecleaFrecuenciaPanel(int& tecla, VentanaCat& v, const QString& estado) {
    GlobalesCat& c = Cat();
    PanelCat& p = v.Panel();
    if (!c.PuertosAbiertos[0] || (c.EstadoPanelCat != 0 && c.EstadoPanelCat != 2)) {
        tecla = 0;
        if (c.EstadoPanelCat == 2) {
            // The link went down while typing: the entry is cancelled, else no
            // panel key could ever be pressed again.
            c.TecleoFrecuenciaIniciado = false;
            // Cancela restores the frequency only in state 1, so state 2 is turned into 1 first.
            c.EstadoPanelCat = 1;
            Cancela(v);
        }
        p.CatBoton(20)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool digito = tecla >= '0' && tecla <= '9';
    if (c.EstadoPanelCat == 0 && digito) {
        c.EstadoPanelCat = 2;
        DetieneSondeo(v);
    }
    if (digito) {
        // Only the first digit saves the old frequency and clears the displays;
        // TecleoFrecuenciaIniciado keeps later ones from wiping what was typed.
        if (!c.TecleoFrecuenciaIniciado) {
            c.FrecuenciaAnteriorCat = Display(v, 0);
            PonDisplay(v, 0, QString());
            PonDisplay(v, 6, QString());
            c.TecleoFrecuenciaIniciado = true;
        }
        return;
    }
    if (tecla == 8 || tecla == '.') {
        if (!c.TecleoFrecuenciaIniciado) tecla = 0;
        return;
    }
    if (tecla == 13) {
        if (c.TecleoFrecuenciaIniciado) {
            c.TecleoFrecuenciaIniciado = false;
            // PulsaBotonPanel refuses everything in state 2 and its button 11 treats 1 as a
            // frequency entry, so the typed text is then taken exactly like one from the keypad.
            c.EstadoPanelCat = 1;
            PulsaBotonPanel(v, 11, estado, 0);
            v.ColocaFoco();
        }
        tecla = 0;
        return;
    }
    if (tecla == 'c') {
        if (c.TecleoFrecuenciaIniciado) {
            tecla = 0;
            c.EstadoPanelCat = 1;
            c.TecleoFrecuenciaIniciado = false;
            PulsaBotonPanel(v, 12, estado, 0);
            v.ColocaFoco();
        }
        return;
    }
    tecla = 0;
    ui::beep();
}

// Repeats the step for a held button: direction 1 goes up, 2 goes down, and any other value does
// nothing and leaves the timer's interval alone.
void RepiteSintoniaPanel(VentanaCat& v) {
    const GlobalesCat& c = Cat();
    if (c.SentidoSintoniaCat == 1)
        SubeFrecuenciaCat(v, c.PasoSintoniaCat);
    else if (c.SentidoSintoniaCat == 2)
        BajaFrecuenciaCat(v, c.PasoSintoniaCat);
    else
        return;
    // After the first repeat the following ones come every 50 ms, about 20 steps a second.
    v.Panel().Timer3->setInterval(50);
}

}  // namespace bv::radio
