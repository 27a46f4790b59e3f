#pragma once

// The CAT engine: one radio on a serial line, driven from the QSO window
// that connected it. Symbolic commands (Cmd of table Comandos of BvCat.Mdb)
// are queued in the window's ListaComandosCat and sent one at a time, filled
// from the model's templates; TimerPolling is re-armed by each step with the
// wait of the command; the radio's replies are cut from the received bytes,
// matched against the model's patterns and shown on the panel, and the band
// and mode buttons follow the radio. The senders and reply handlers of the
// ICOM family (CI-V) are here; those of the text families are in
// CatKenwood.h and CatTenTec.h, the YAESU ones in CatYaesu.h.

#include <QByteArray>
#include <QString>

namespace bv::radio {

class VentanaCat;

// ---- connection ----
// Connects the radio of the Control row of BvCat.Mdb. No radio named there:
// only the rotor frame shows. A port that cannot be opened: the error box
// with its COM number. A missing database, table or Equipos row of the
// model: a box that says so. Both leave the panel disconnected.
void ConectaCat(VentanaCat& ventana);
void DesconectaCat(VentanaCat& ventana);
void ActivaControlesCat(VentanaCat& ventana);
void DesactivaControlesCat(VentanaCat& ventana);
// Replaces the queue with the start-up commands of the connected make.
void CargaComandosInicioCat(VentanaCat& ventana);
// Control names no radio afterwards: make and model empty, port 0.
void GuardaEquipoCat();
// Stores a shown frequency (14.232.100) in the memory named on CatBoton(21).
void GuardaMemoriaCat(VentanaCat& ventana, const QString& frecuencia);
// One press of CatBoton(boton) of the operating panel, with the window's state
// word and current line. "Conectar CAT" (20) shows the configuration selector
// and connects when it asks for it; "DesConectar CAT" disconnects.
void PulsaBotonPanel(VentanaCat& ventana, int boton, const QString& estado = {}, int linea = 0);
// One key typed into a CatDisplay box; `tecla` becomes 0 when it is dropped.
void TecleaFrecuenciaPanel(int& tecla, VentanaCat& ventana, const QString& estado);
// One tick of Timer3 while "+" or "-" is held.
void RepiteSintoniaPanel(VentanaCat& ventana);

// ---- queue, poll tick and received bytes ----
void EnviaSiguienteComandoCat(VentanaCat& ventana);
// The tick of TimerPolling.
void SondeaEquipoCat(VentanaCat& ventana);
// The receive event of ComCat: collects the bytes in BufferCat and hands each
// complete reply on, framed by the make.
void RecibeDatosCat(VentanaCat& ventana);
// The same for bytes already read from the port.
void RecibeBytesCat(VentanaCat& ventana, const QByteArray& bytes);
// Cuts every complete CI-V frame (up to its 0xFD) from BufferCat.
void SeparaTramasCiv(VentanaCat& ventana);
void ProcesaRespuestaCat(VentanaCat& ventana, const QByteArray& respuesta);

// ---- ICOM CI-V ----
void EnviaComandoCatIcom(VentanaCat& ventana);
// The address over the template's first "??"; no bytes for an empty template.
QByteArray PoneDireccionCiv(const QString& plantilla, const QString& direccion);
// Also the frequency (display form or Hz digits) as five BCD bytes, least
// significant first, over the first "??????????". A frequency that is not
// all digits once the dots are gone, or has more than ten, gives no bytes.
QByteArray PoneFrecuenciaCiv(const QString& plantilla, const QString& direccion, const QString& frecuencia);
void ProcesaRespuestaCatIcom(VentanaCat& ventana, const QByteArray& trama);
// The parsers: the reply's hexadecimal text and the reply template.
void ProcesaFrecuenciaAutoIcom(VentanaCat& ventana, const QString& hex, const QString& plantilla);
void ProcesaFrecuenciaIcom(VentanaCat& ventana, const QString& hex, const QString& plantilla);
void ProcesaLimitesIcom(VentanaCat& ventana, const QString& hex, const QString& plantilla);
void ProcesaModoAutoIcom(VentanaCat& ventana, const QString& hex, const QString& plantilla);
void ProcesaModoIcom(VentanaCat& ventana, const QString& hex, const QString& plantilla);

// ---- front-panel operations ----
// Steps the shown frequency by one unit of group 0 (MHz), 1 (kHz) or 2
// (100 Hz), with carry and borrow, and retunes the radio.
void SubeFrecuenciaCat(VentanaCat& ventana, int grupo);
void BajaFrecuenciaCat(VentanaCat& ventana, int grupo);
void CambiaMemoriaPanelCat(VentanaCat& ventana, bool primeraPulsacion);
void IntercambiaVfoPanelCat(VentanaCat& ventana);
void AvanzaModoPanelCat(VentanaCat& ventana);
// The kHz text typed into CatDisplay(0) to the display form.
bool ValidaFrecuenciaManual(VentanaCat& ventana);
// The whole frequency of CatDisplay(6) in kHz into Text1(46) and `khz`.
void CopiaFrecuenciaCatQso(VentanaCat& ventana, QString& khz);
void SincronizaBandaCat(VentanaCat& ventana);
void SincronizaModoCat(VentanaCat& ventana);

}  // namespace bv::radio
