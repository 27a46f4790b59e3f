#pragma once

// The steps of the keying and digital-mode settings: the digital-mode
// configuration row ConfiguracionDigital and the band CQ memories BandaCq of
// the logbook database, and the keyer table ConfiguracionCw of the contests
// database. A table is created with its first row (where it has one) in the
// same transaction, so it never exists without it.

#include <QString>

namespace bv::db {
class Database;
}

namespace bv::schema {

// ConfiguracionDigital with its 42 fields and the default row.
void CreaTablaMemoriasDigitales(const QString& baseLibro);
// The default row of ConfiguracionDigital, unless the table has a row already.
void InsertaDatosMemoriasDigitales(db::Database& baseLibro);
// Nombre12..22 Text(10), Mem12..22 Memo, Info12..22 Text(100); the captions
// "M0 Set 2" to "M10 Set 2" go into the row (when there is one).
void AnadeMemoriasDigitales12a22(const QString& baseLibro);
// ConfiguracionDigital: TarjetaSonido (Integer); CATDig (Boolean).
void AnadeCampoTarjetaSonidoDigital(const QString& baseLibro);
void AnadeCampoCatDigital(const QString& baseLibro);

// BandaCq with its six fields, no rows.
void CrearTablaMemoriasCqN(const QString& baseLibro);
// BandaCq: CATDig (Boolean); TarjetaSonido (Integer). A missing BandaCq is
// created first.
void AnadeCampoCatBandaCq(const QString& baseLibro);
void AnadeCampoTarjetaSonidoCq(const QString& baseLibro);
// The default row of a band (port 0, RTS, repetition every 3 s, the generic
// call) unless the band has one.
void InsertaDatosMemoriasCqN(const QString& baseLibro, const QString& banda);
// BandaCq: WavCq1 .. WavCq5, Text(64), the recordings of Alt+F2 .. Alt+F6.
void AmpliaBandaCqWav(const QString& baseLibro);

// ConfiguracionCw with its 43 fields, no rows.
void CreaTablaConfiguracionCw(const QString& baseConcursos);
// ConfiguracionCw: CATDig, CWPorAudio (Boolean); TarjetaSonido (Integer). A
// missing ConfiguracionCw is created first.
void AnadeCampoCatCw(const QString& baseConcursos);
void AnadeCampoCwPorAudio(const QString& baseConcursos);
void AnadeCampoTarjetaSonidoCw(const QString& baseConcursos);

}  // namespace bv::schema
