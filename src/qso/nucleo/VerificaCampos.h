#pragma once

// Checks of typed values before they are stored. Each normalises the value
// in place, shows its own message when it refuses it and returns false; the
// caller puts the focus on the box.

#include <QString>
#include <QVariant>
#include <span>

#include "qso/nucleo/Avisos.h"

namespace bv::db {
struct TableDef;
}

namespace bv::qso {

// A date typed as ddmmyyyy, dd-mm-yyyy, dd/mm/yyyy (or ddmmyy) becomes
// dd-mm-yyyy; a blank one becomes "" and passes. A refused date keeps the
// form rebuilt from its fixed positions.
bool VerificaFecha(QVariant& fecha, AvisoQso* aviso = nullptr);
bool VerificaFecha(QString& fecha, AvisoQso* aviso = nullptr);

// A time typed as hhmm or hh:mm (or one digit d, the hour and minute 0d)
// becomes hh:mm; an empty one passes as it is.
bool VerificaHora(QString& hora, AvisoQso* aviso = nullptr);

// Every date field must hold a date and every Integer, Long or Double field
// a number (a blank number becomes "0"). Stops at the first bad field, whose
// position goes to `campoErroneo`.
bool VerificaTiposCampos(const db::TableDef& definicion, std::span<QVariant> valores, int& campoErroneo,
                         AvisoQso* aviso = nullptr);

// Whether `indicativo` is one of the own callsigns of the logbook database
// file `baseLibro` (table `IndicativosPropios`).
bool ExisteIndicativoPropio(const QString& baseLibro, const QString& indicativo);

}  // namespace bv::qso
