#include "importers/InsercionImportados.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <cmath>
#include <limits>

#include "countries/IndicePaises.h"
#include "countries/Indicativo.h"
#include "geo/Municipios.h"
#include "geo/Provincias.h"
#include "importers/ConversionesAdif.h"
#include "importers/FilasInsercion.h"
#include "importers/RutinasImportacion.h"
#include "importers/TablaImportaciones.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/PreparedQuery.h"
#include "platform/db/RowCopy.h"

namespace bv::importadores {

namespace {

using namespace insercion;

constexpr qsizetype kIndicativosNombrados = 5;

// The year of a date as "dd-mm-yyyy" ends with it; "" without a date.
QString Anio(const QVariant& fecha) {
    const QDate f = Fecha(fecha);
    return f.isValid() ? f.toString(QStringLiteral("dd-MM-yyyy")).right(4) : QString();
}

// Minutes of "hh:mm"; -1 when the text is none.
int Minutos(const QString& hora) {
    const qsizetype dos = hora.indexOf(QLatin1Char(':'));
    if (dos < 1) return -1;
    bool h = false, m = false;
    const int horas = hora.left(dos).toInt(&h);
    const int minutos = hora.mid(dos + 1).toInt(&m);
    return h && m ? horas * 60 + minutos : -1;
}

class Avance {
public:
    Avance(const AvanceImportacion& avance, qint64 total) : avance_(avance), total_(total) {}
    void Fila(qint64 cuenta) const {
        if (avance_) avance_(double(cuenta) * 100.0 / double(total_));
    }
    void Fin() const {
        if (avance_) avance_(100.0);
    }

private:
    const AvanceImportacion& avance_;
    qint64 total_;
};

}  // namespace

QString TextoOmitidos(const CuentasInsercion& c, QChar salto) {
    QStringList lineas;
    if (c.sinFecha > 0) {
        QString nombres = c.indicativosSinFecha.join(QStringLiteral(", "));
        if (c.sinFecha > c.indicativosSinFecha.size()) nombres += QStringLiteral(" ...");
        lineas << QStringLiteral("- QSO sin fecha válida que no se han insertado: %1 (%2).")
                      .arg(c.sinFecha)
                      .arg(TextoCitado(nombres));
    }
    if (c.sinIndicativo > 0)
        lineas << QStringLiteral("- Líneas sin indicativo que no se han insertado: %1.").arg(c.sinIndicativo);
    return lineas.join(salto);
}

qint64 InsertaFilasImportadas(Importador programa, const BasesInsercion& b, const DatosConcurso& datos,
                              const AvanceImportacion& avance, CuentasInsercion* cuentas) {
    CuentasInsercion propias;
    CuentasInsercion& c = cuentas ? *cuentas : propias;
    c = {};
    const bool adif = programa == Importador::Urdimex;
    const qint64 total = b.libro->scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toLongLong();
    if (total <= 0) return 0;
    const Avance progreso(avance, total);
    progreso.Fila(0);

    geo::MunicipiosPorCodigo municipios;
    // The logbook's resolution, read once for the run.
    std::shared_ptr<const paises::IndicePaises> indice;
    if (b.paises) indice = paises::IndicePaises::Construye(*b.paises);
    db::Transaction escritura(b.libro, {b.estaciones});
    CopiaFilas fila(*b.libro, programa);
    Fichas fichas(b.estaciones);
    std::unique_ptr<Duplicados> duplicados;
    if (adif) duplicados = std::make_unique<Duplicados>(b.libro);

    const bool concursoTxt = datos.tipo == TipoImportacionTexto::ImportaConcursoTxt ||
                             datos.tipo == TipoImportacionTexto::ImportaCabrillo;
    qint64 cuenta = 0, escritos = 0;
    while (fila.Siguiente()) {
        ++cuenta;
        // Contest data.
        if (!adif && concursoTxt) {
            fila.PonTexto(Concurso, datos.concurso);
            fila.PonTexto(Edicion, datos.edicion);
            if (fila.Texto(Modo).isEmpty()) fila.PonTexto(Modo, datos.modo);
        } else if (!fila.Texto(Concurso).isEmpty()) {
            fila.PonTexto(Edicion, Anio(fila.Valor(FechaQso)));
            if (!adif && fila.Texto(Modo).isEmpty()) fila.PonTexto(Modo, datos.modo);
        }

        QString indicativo = fila.Texto(Indicativo), barra;
        if (adif) {
            if (!indicativo.isEmpty()) SeparaBarraImportada(indicativo, barra);
            fila.PonTexto(Indicativo, indicativo);
            fila.PonTexto(Barra, barra);
        } else {
            barra = fila.Texto(Barra);
        }
        fila.PonTexto(IndicativoPropio, b.indicativoBase);
        if (adif) {
            QString banda = fila.Texto(Banda);
            if (!banda.isEmpty()) ConvierteBandaAdif(banda);
            fila.PonTexto(Banda, banda);
            fila.PonTexto(Base, QStringLiteral("FIJA"));
        }
        if (fila.Texto(QsoVia).isEmpty()) fila.PonTexto(QsoVia, QStringLiteral("N"));
        if (!adif && indicativo.isEmpty()) {
            ++c.sinIndicativo;
            continue;
        }
        if (!Fecha(fila.Valor(FechaQso)).isValid()) {
            ++c.sinFecha;
            if (c.indicativosSinFecha.size() < kIndicativosNombrados)
                c.indicativosSinFecha.append(indicativo.isEmpty() ? QStringLiteral("(sin indicativo)") : indicativo);
            continue;
        }

        if (adif) CompletaMunicipio(fila, municipios);

        // Station card.
        const bool conFicha = adif ? barra.isEmpty() && !indicativo.isEmpty() : true;
        Ficha ficha;
        if (conFicha) {
            ficha = fichas.Busca(indicativo);
            QString provincia = fila.Texto(Provincia), operador = fila.Texto(Operador),
                    poblacion = fila.Texto(Poblacion), codigo = fila.Texto(CodigoMunicipio),
                    locator = fila.Texto(QraLocatorRecibido);
            if (ficha.hallada) {
                Cruza(provincia, ficha.provincia, !adif);
                Cruza(operador, ficha.operador, !adif);
                Cruza(poblacion, ficha.poblacion, !adif);
                Cruza(codigo, ficha.codigo, !adif);
                if (adif)
                    Cruza(locator, ficha.locator, false);
                else if (!locator.isEmpty())
                    ficha.locator = locator;
                fila.PonTexto(Provincia, provincia);
                fila.PonTexto(Operador, operador);
                fila.PonTexto(Poblacion, poblacion);
                fila.PonTexto(CodigoMunicipio, codigo);
                fila.PonTexto(QraLocatorRecibido, locator);
            } else {
                ficha.provincia = provincia;
                ficha.operador = operador;
                ficha.poblacion = poblacion;
                if (adif) {
                    ficha.codigo = codigo;
                    ficha.locator = locator;
                }
            }
        }

        // Country, by the full callsign.
        QString completo = indicativo;
        paises::ComponeIndicativoBarra(completo, barra);
        if (adif) fila.PonTexto(Barra, barra);
        QString pais;
        const QDate fecha = Fecha(fila.Valor(FechaQso));
        const paises::ResultadoPais hallada =
            indice ? indice->Resuelve(completo, fecha.isValid() ? std::optional<QDate>(fecha) : std::nullopt)
                   : paises::ResultadoPais{};
        const bool hallado = hallada.encontrado();
        if (hallado) {
            const paises::PaisDxcc& p = *hallada.pais;
            // A district of the country gives its own zones and continent.
            const paises::RegionPais* distrito = hallada.distrito();
            pais = p.Pais;
            fila.Pon(Dxcc, Valor(p.Dxcc));
            fila.Pon(Continente, Valor(distrito ? distrito->Continente : p.Continente));
            fila.Pon(Itu, Valor(distrito ? distrito->Itu : p.Itu));
            if (adif || fila.Texto(Waz).isEmpty()) fila.Pon(Waz, Valor(distrito ? distrito->Waz : p.Waz));
        }
        progreso.Fila(cuenta);

        fila.Fija();
        if (adif && duplicados->Existe(fila.Texto(Indicativo), Fecha(fila.Valor(FechaQso)), fila.Texto(HoraQso),
                                       fila.Texto(Banda), fila.Texto(Modo), fila.Texto(Barra))) {
            ++c.repetidos;
            continue;
        }
        if (conFicha) fichas.Guarda(indicativo, ficha, pais, hallado);
        fila.Inserta();
        ++escritos;
    }
    if (!adif) progreso.Fin();
    escritura.commit();
    c.escritos = escritos;
    return escritos;
}

qint64 AcreditaFilasImportadas(Importador programa, db::Database& libro, QChar letra,
                               const AvanceImportacion& avance) {
    const qint64 total = libro.scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toLongLong();
    if (total <= 0) return 0;
    const Avance progreso(avance, total);
    progreso.Fila(0);

    const std::shared_ptr<db::Database> base = libro.shared_from_this();
    const db::TableDef def = libro.tableDef(kLibro);
    const db::FieldDef* via = def.field(QStringLiteral("QSLViaRecibida"));
    const int tamanoVia = via && via->type == db::FieldType::Text ? via->size : 0;
    const QDate hoy = platform::Clock::nowUtc().date();
    const QString ruta(letra);

    db::Transaction escritura(libro);
    const bool conHora = libro.hasField(kImportaciones, QStringLiteral("HoraQso"));
    db::PreparedQuery filas(base, QStringLiteral("SELECT Indicativo, FechaQso, Banda, Modo, FechaReciboQsl, %1 "
                                                 "FROM Importaciones ORDER BY rowid")
                                      .arg(conHora ? QStringLiteral("HoraQso") : QStringLiteral("NULL")));
    db::PreparedQuery busca(base, QStringLiteral("SELECT rowid, HoraQso, QSLViaRecibida FROM LibroRidedir "
                                                 "WHERE Indicativo = ?1 AND substr(FechaQso, 1, 10) = ?2 "
                                                 "AND IFNULL(Banda, '') = ?3 COLLATE NOCASE "
                                                 "AND IFNULL(Modo, '') = ?4 COLLATE NOCASE"));
    db::PreparedQuery acredita(base, QStringLiteral("UPDATE LibroRidedir SET FechaReciboQsl = ?1, "
                                                    "QSLViaRecibida = ?2 WHERE rowid = ?3"));
    filas.run({});
    qint64 cuenta = 0, acreditados = 0;
    while (filas.next()) {
        ++cuenta;
        QString indicativo = filas.text(0), barra;
        SeparaBarraImportada(indicativo, barra);
        const QString fechaQso = filas.text(1).left(10);
        // A confirmation without callsign or date confirms nothing.
        if (!indicativo.isEmpty() && fechaQso.size() == 10) {
            const QString recibida = filas.text(4).left(10);
            const QDate fechaRecibo =
                recibida.isEmpty() ? hoy : QDate::fromString(recibida, QStringLiteral("yyyy-MM-dd"));
            const int hora = Minutos(filas.text(5));

            // Of the QSOs that match, the one nearest in time to the
            // confirmation; the first when it brings no time.
            busca.run({indicativo, fechaQso, filas.text(2), filas.text(3)});
            qint64 elegida = -1;
            QString viaElegida;
            int distancia = std::numeric_limits<int>::max();
            while (busca.next()) {
                const int m = Minutos(busca.text(1));
                const int d = hora < 0 ? 0 : m < 0 ? std::numeric_limits<int>::max() - 1 : std::abs(m - hora);
                if (elegida < 0 || d < distancia) {
                    elegida = busca.integer(0);
                    viaElegida = busca.text(2);
                    distancia = d;
                    if (d == 0) break;
                }
            }
            if (elegida >= 0) {
                if (!viaElegida.contains(ruta, Qt::CaseSensitive) &&
                    (tamanoVia <= 0 || viaElegida.size() + ruta.size() <= tamanoVia))
                    viaElegida += ruta;
                acredita.bindText(1, (fechaRecibo.isValid() ? fechaRecibo : hoy)
                                         .startOfDay()
                                         .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
                acredita.bindText(2, viaElegida);
                acredita.bindInteger(3, elegida);
                acredita.execute();
                ++acreditados;
            }
        }
        progreso.Fila(cuenta);
    }
    if (programa == Importador::Tolvex) progreso.Fin();
    escritura.commit();
    return acreditados;
}

}  // namespace bv::importadores
