/*
 * Runs the Cabrillo output by filling the work tables, having the file written from them and
 * composing the report. The band loop serves both modes: with per-band lists each selected band is
 * filled, written and cleared, otherwise the loop gathers the summary rows and one file follows
 * it. `s.Libro` must be set, as it is dereferenced unchecked.
 */
#include "contest/salida/SalidaCabrillo.h"

#include "contest/salida/FicheroCabrillo.h"
#include "platform/db/Database.h"
#include "contest/salida/FicherosSalida.h"

namespace bv::concursos {

QString GeneraFicherosCabrillo(SalidaConcurso& s, const QStringList& bandas) {
    db::Database& libro = *s.Libro;
    VaciaListadosResumen(libro);
    // Cleared first because the report lists the entries up to the first empty one.
    s.FicherosGenerados = {};
    QString informe;
    // The per-band pass always runs: its summary rows give a single list
    // its claimed score.
    for (int slot = 9; slot <= 22; ++slot) {
        if (s.Ajuste(slot) != QLatin1String("SI")) continue;
        // Slot 9 is button 0 and slot 22 button 13; a button without a caption gives an empty
        // band.
        const int boton = slot - 9;
        s.BandaListado = boton < bandas.size() ? bandas[boton] : QString();
        RellenaListadosResumen(s, s.BandaListado, true, true);
        if (!s.ListasPorBanda) continue;
        informe = QStringLiteral(
            "Se ha seleccionado el obtener listas por CADA BANDA, si no es correcto vuelva a la pantalla del "
            "LOG y seleccione 'Listas por orden de QSO'.\r\n\r\nSe han generado los siguientes ficheros en "
            "formato CABRILLO en la carpeta ") +
                  CarpetaDeSalida(s) + QStringLiteral(".\r\n\r\n");
        EscribeFicheroCabrillo(s);
        // Without this the next band's file would also hold this band's rows.
        VaciaListadosResumen(libro);
    }
    if (!s.ListasPorBanda) {
        informe = QStringLiteral(
            "Se ha seleccionado el obtener listas por ORDEN DE QSO en una única lista, si no es correcto vuelva "
            "a la pantalla del LOG y seleccione 'Listas por cada banda'.\r\n\r\nSe han generado el siguiente "
            "fichero en formato CABRILLO en la carpeta ") +
                  CarpetaDeSalida(s) + QStringLiteral(".\r\n\r\n");
        s.BandaListado = QStringLiteral("1");
        // Only the QSO lines go: the `Resumen` rows gathered by the loop must survive for the
        // file.
        VaciaListados(libro);
        RellenaListadosResumen(s, s.BandaListado, false, false);
        EscribeFicheroCabrillo(s);
    }
    for (const QString& f : FicherosDe(s)) informe += f + QStringLiteral("\r\n");
    return informe;
}

}  // namespace bv::concursos
