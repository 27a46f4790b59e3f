#pragma once

// The schema work of the main window's Load and Activate: the steps that Load
// runs on the logbook database and the three upgrade batches of Activate.
//
// A batch runs every one of its steps, in its fixed order, whatever the
// earlier ones did. A step that fails leaves its database as it found it
// (each step is one transaction); the failure goes to the program's trace
// (logging category "bv.lotes") and the batch goes on with the next step.

#include <QString>
#include <QStringList>
#include <QVector>

namespace bv::shell {

// Load: the fields of Control that the main window reads, and the band and
// mode row of a logbook that lacks it.
void AnadeCampoTantoPorCien(const QString& baseLibro);
void AnadeCampoHoraLocal();
void PasosDeCarga();
// MarcaVersion2012 from Control.Version2012 of the logbook database (0 without it).
void CompruebaCampoVersion2012();

// On the working databases of Shell(). The first and second batches are the
// ones that the marker gates; AnadeCampoVersion2012, near the end of the
// second, sets MarcaVersion2012 to 1 when it adds the marker.
void PrimerLote();
void SegundoLote();
void TercerLote();

// A step of the last batch that failed, with the engine's message.
struct FalloPaso {
    QString paso;
    QString error;
};

// What the last batch (or Load step) did: the names of its steps in the order
// they ran, the failed ones among them.
const QStringList& PasosUltimoLote();
const QVector<FalloPaso>& FallosUltimoLote();

}  // namespace bv::shell
