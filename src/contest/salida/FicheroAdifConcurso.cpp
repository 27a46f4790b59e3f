/*
 * Fills the work table `Listados` from the log, once per chosen band or once for the whole log,
 * and turns each filling into one ADIF file. GeneraFicherosAdif drives the run, and
 * EscribeFicheroAdifConcurso writes whatever rows the table holds at that moment. Both share `s`:
 * `ListasPorBanda` and `BandaListado` decide the file's name and where it is recorded, so they
 * must be set before the writer is called. The counts run parallel to `FicherosGenerados`, which
 * the closing message relies on.
 */
#include "contest/salida/FicheroAdifConcurso.h"

#include <QApplication>
#include <QBuffer>

#include "contest/salida/FicherosSalida.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "qsl/EscribeRegistroAdif.h"
#include "qsl/Windows1252.h"

namespace bv::concursos {

QString NombreFicheroAdifConcurso(const SalidaConcurso& s) {
    QString base = s.IndicativoEstacionBase, barra;
    paises::SeparaIndicativoBarra(base, barra);
    if (s.ListasPorBanda) base += QLatin1Char('-') + s.BandaListado;
    return base + QStringLiteral(".adi");
}

QByteArray CabeceraAdifConcurso(const SalidaConcurso& s) {
    // What the contest gives of the own station that ADIF has no field for.
    QStringList texto{QStringLiteral("ARRL-SECTION: DX")};
    if (!s.Ajuste(49).isEmpty()) texto << QStringLiteral("Categoría: ") + s.Ajuste(49);
    return qsl::CabeceraAdif(texto);
}

qsl::EstacionAdif EstacionAdifConcurso(const SalidaConcurso& s) {
    qsl::EstacionAdif e = qsl::EstacionAdifEspana(s.OperadorEstacionBase, s.DireccionEstacionBase,
                                                  s.CodigoPostalEstacionBase, s.PoblacionEstacionBase,
                                                  s.ProvinciaEstacionBase);
    if (s.Ajuste(1) == QLatin1String("RSGB-IOTA")) e.Iota = s.Ajuste(45);
    return e;
}

void EscribeFicheroAdifConcurso(SalidaConcurso& s, qint32& cuenta) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor gives the cursor back on every way out, the early returns and an exception
    // included.
    struct Puntero {
        ~Puntero() { QApplication::restoreOverrideCursor(); }
    } puntero;

    auto listados = s.Libro->openRecordset(QStringLiteral("Listados"), db::RecordsetType::Table);
    // Both ends at once means a table without rows; `cuenta` and the list of files are left
    // untouched.
    if (listados->bof() && listados->eof()) return;

    const QString nombre = NombreFicheroAdifConcurso(s);
    qsl::DatosAdif datos;
    datos.IndicativoEstacionBase = s.IndicativoEstacionBase;
    datos.Estacion = EstacionAdifConcurso(s);
    paises::EstadoPaises& estado = s.Paises ? *s.Paises : paises::Paises();
    // Without an open country database, `BasePaises` and `Indice` keep their defaults.
    if (const auto& base = estado.BasePaisesAbierta()) {
        datos.BasePaises = base->path();
        datos.Indice = estado.Indice();
    }

    // The whole file is built first: an old one is replaced only by a
    // complete new one. No stop request reaches the writer, so a stop left
    // by another listing cannot cut the file short.
    QByteArray texto = CabeceraAdifConcurso(s);
    // Append makes the records follow the header already in `texto`; without it writing would
    // begin at position 0, over the header.
    QBuffer memoria(&texto);
    memoria.open(QIODevice::WriteOnly | QIODevice::Append);
    qint32 escritos = 0;
    listados->moveFirst();
    qsl::EscribeRegistroAdif(*listados, memoria, escritos, datos, nullptr);
    memoria.close();
    listados->close();

    // On failure neither count nor name is set, so the message has no line for this file.
    if (!EscribeFicheroSalida(s, nombre, texto)) return;
    cuenta = escritos;
    if (!s.ListasPorBanda) {
        s.FicherosGenerados[0] = nombre;
        return;
    }
    AnotaFicheroGenerado(s, nombre);
}

QString GeneraFicherosAdif(SalidaConcurso& s, const QStringList& bandas) {
    db::Database& libro = *s.Libro;
    VaciaListadosResumen(libro);
    s.FicherosGenerados = {};
    std::array<qint32, kFicherosGenerados> cuentas{};
    QString cabeza;
    if (s.ListasPorBanda) {
        cabeza = QStringLiteral(
            "Se ha seleccionado el obtener listas por CADA BANDA, si no es correcto vuelva a la pantalla del "
            "LOG y seleccione 'Listas por orden de QSO'.\r\n\r\nSe han generado los siguientes ficheros en "
            "formato ADIF en la carpeta ") +
                CarpetaDeSalida(s) + QStringLiteral(".\r\n\r\n");
        // The fourteen slots match the band buttons in order: slot 9 is `bandas[0]`, slot 22 is
        // `bandas[13]`.
        for (int slot = 9; slot <= 22; ++slot) {
            if (s.Ajuste(slot) != QLatin1String("SI")) continue;
            const int boton = slot - 9;
            s.BandaListado = boton < bandas.size() ? bandas[boton] : QString();
            RellenaListadosResumen(s, s.BandaListado, true, true);
            // Looks for the entry in which the writer will record the name, so that count and name
            // share an index. A band without rows records nothing, and the next band takes the
            // same entry.
            int entrada = 0;
            while (entrada < kFicherosGenerados - 1 && !s.FicherosGenerados[entrada].isEmpty()) ++entrada;
            EscribeFicheroAdifConcurso(s, cuentas[entrada]);
            // Emptied after each band, so that the next file does not carry this band's rows.
            VaciaListadosResumen(libro);
        }
    } else {
        cabeza = QStringLiteral(
            "Se ha seleccionado el obtener listas por ORDEN DE QSO, si no es correcto vuelva a la pantalla del "
            "LOG y seleccione 'Listas por cada banda'.\r\n\r\nSe han generado el siguiente fichero en formato "
            "ADIF en la carpeta ") +
                CarpetaDeSalida(s) + QStringLiteral(".\r\n\r\n");
        s.BandaListado = QStringLiteral("1");
        VaciaListados(libro);
        RellenaListadosResumen(s, QStringLiteral("1"), false, false);
        EscribeFicheroAdifConcurso(s, cuentas[0]);
    }
    QString mensaje = cabeza;
    // Stops at the first empty name, which is why the entries must be filled from the front
    // without gaps.
    for (int i = 0; i < kFicherosGenerados && !s.FicherosGenerados[i].isEmpty(); ++i)
        mensaje += s.FicherosGenerados[i] + QStringLiteral(" con ") + QString::number(cuentas[i]) +
                   QStringLiteral(" contactos.\r\n");
    return mensaje;
}

}  // namespace bv::concursos
