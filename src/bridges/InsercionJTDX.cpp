/*
 * Moves the staged rows into the logbook, completing each one on the way. A row has its callsign
 * split, its empty fields filled, its card read from the station directory and its country
 * resolved; then it is tested as a duplicate, numbered and inserted. One transaction spans the
 * whole loop, and the lines for the log box are collected meanwhile and shown once it is
 * committed.
 */
#include "bridges/InsercionJTDX.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>
#include <memory>

#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "geo/Municipios.h"
#include "importers/ConversionesAdif.h"
#include "importers/FilasInsercion.h"
#include "importers/TablaImportaciones.h"
#include "platform/db/Database.h"

namespace bv::puentes {

PaisJTDX ObtienePaisJTDX(const QString& basePaises, const QString& indicativo) {
    PaisJTDX r;
    if (indicativo.isEmpty() || basePaises.isEmpty() || !QFileInfo(basePaises).isFile()) return r;
    try {
        auto base = db::Database::open(basePaises, db::Database::Mode::ReadOnly);
        // The resolver lives in an inner block, so it is gone before its database is closed; the
        // result is declared outside and outlives both.
        paises::ResolucionEnBase::Resultado hallado;
        {
            paises::ResolucionEnBase resolucion(*base);
            hallado = resolucion.Resuelve(indicativo);
        }
        base->close();
        if (!hallado.pais) return r;
        const paises::PaisDxcc& p = *hallado.pais;
        r.hallado = true;
        r.Pais = p.Pais;
        r.Dxcc = p.Dxcc;
        // A district with its zones gives them, as the country panel shows them.
        if (const paises::RegionPais* d = hallado.distritos.filaActual()) {
            r.Continente = d->Continente;
            r.Waz = d->Waz;
            r.Itu = d->Itu;
        } else {
            r.Continente = p.Continente;
            r.Waz = p.Waz;
            r.Itu = p.Itu;
        }
    } catch (const db::DbError&) {
        // A new empty result, so a country half filled when the error came is not handed on.
        return {};
    }
    return r;
}

void AñadeLineaRegistro(QPlainTextEdit* registro, const QString& linea) {
    if (!registro) return;
    // Text goes in at the cursor, which a click may have left in the middle of the log.
    registro->moveCursor(QTextCursor::End);
    registro->insertPlainText(linea + QLatin1Char('\n'));
    registro->moveCursor(QTextCursor::End);
    registro->ensureCursorVisible();
}

namespace {

using namespace importadores::insercion;

QString Linea(const char* que, const CopiaFilas& fila) {
    return QString::fromLatin1(que) + fila.Texto(Indicativo) + QStringLiteral(" Banda: ") + fila.Texto(Banda) +
           QStringLiteral(" Modo: ") + fila.Texto(Modo);
}

// The station directory, when its file opens and has its table; without it
// the QSO is logged and no card is kept.
std::shared_ptr<db::Database> AbreEstaciones(const QString& ruta) {
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) return {};
    try {
        auto base = db::Database::open(ruta);
        if (base->hasTable(QStringLiteral("Estaciones"))) return base;
        base->close();
    } catch (const db::DbError&) {
    }
    return {};
}

// `Control` may be empty: the first QSO then creates its row.
void AvanzaUltimoQso(db::Database& libro, qint64 numero) {
    auto control = libro.openRecordset(QStringLiteral("Control"), db::RecordsetType::Table);
    if (control->eof())
        control->addNew();
    else
        control->edit();
    control->setValue(QStringLiteral("UltimoQso"), numero);
    control->update();
}

}  // namespace

void InsertaQsoJTDX(db::Database& libro, importadores::FilasImportacion& filas, QPlainTextEdit* registro,
                    const DatosInsercionJTDX& datos) {
    (void)filas;  // read through the logbook's own connection, by position
    QStringList lineas;
    try {
        // With nothing staged, no transaction starts and the log box stays as it is.
        if (libro.scalar(QStringLiteral("SELECT COUNT(*) FROM Importaciones")).toLongLong() <= 0) return;
        const std::shared_ptr<db::Database> base = libro.shared_from_this();
        std::shared_ptr<db::Database> estaciones = AbreEstaciones(datos.baseEstaciones);
        geo::MunicipiosPorCodigo municipios;

        // Declared after both databases and before the row copier, the cards and the duplicate
        // test: when an exception unwinds the block, those helpers go first and the databases are
        // still held while the transaction ends.
        db::Transaction escritura(base, {estaciones});
        CopiaFilas fila(libro, importadores::Importador::Urdimex);
        std::unique_ptr<Fichas> fichas;
        if (estaciones) {
            // A directory that fails here costs only the cards; `fichas` stays null and the QSO is
            // still logged.
            try {
                fichas = std::make_unique<Fichas>(estaciones);
            } catch (const db::DbError&) {
            }
        }
        Duplicados duplicados(base);

        while (fila.Siguiente()) {
            QString indicativo = fila.Texto(Indicativo), barra;
            if (!indicativo.isEmpty()) {
                // Splits in place: from here `indicativo` is the part the card is looked up by and
                // `barra` the portable part, each with its own column.
                paises::SeparaIndicativoBarra(indicativo, barra);
                fila.PonTexto(Indicativo, indicativo);
                fila.PonTexto(Barra, barra);
            }
            if (fila.Texto(IndicativoPropio).isEmpty()) fila.PonTexto(IndicativoPropio, datos.indicativoPropio);
            QString banda = fila.Texto(Banda);
            if (!banda.isEmpty()) {
                importadores::ConvierteBandaAdif(banda);
                fila.PonTexto(Banda, banda);
            }
            fila.PonTexto(Base, QStringLiteral("FIJA"));
            if (fila.Texto(QsoVia).isEmpty()) fila.PonTexto(QsoVia, QStringLiteral("N"));
            CompletaMunicipio(fila, municipios);

            // The card of a station without a portable part; none for a
            // message without a callsign.
            bool conFicha = fichas && barra.isEmpty() && !indicativo.isEmpty();
            Ficha ficha;
            if (conFicha) {
                try {
                    ficha = fichas->Busca(indicativo);
                } catch (const db::DbError&) {
                    // A failed lookup drops the card of this row alone.
                    conFicha = false;
                }
            }
            if (conFicha) {
                QString provincia = fila.Texto(Provincia), operador = fila.Texto(Operador),
                        poblacion = fila.Texto(Poblacion), codigo = fila.Texto(CodigoMunicipio),
                        locator = fila.Texto(QraLocatorRecibido);
                // A known card and the row are crossed field by field and the row takes its values
                // back at once; a new card starts from what the QSO brings. The card itself is
                // saved further down, after the duplicate test.
                if (ficha.hallada) {
                    Cruza(provincia, ficha.provincia, false);
                    Cruza(operador, ficha.operador, false);
                    Cruza(poblacion, ficha.poblacion, false);
                    Cruza(codigo, ficha.codigo, false);
                    Cruza(locator, ficha.locator, false);
                    fila.PonTexto(Provincia, provincia);
                    fila.PonTexto(Operador, operador);
                    fila.PonTexto(Poblacion, poblacion);
                    fila.PonTexto(CodigoMunicipio, codigo);
                    fila.PonTexto(QraLocatorRecibido, locator);
                } else {
                    ficha.provincia = provincia;
                    ficha.operador = operador;
                    ficha.poblacion = poblacion;
                    ficha.codigo = codigo;
                    ficha.locator = locator;
                }
            }

            // The country, by the full callsign.
            QString completo = indicativo;
            // The portable part can change the country, so the two parts are joined again for the
            // lookup.
            paises::UneIndicativoBarra(completo, barra);
            const PaisJTDX pais = ObtienePaisJTDX(datos.basePaises, completo);
            // Without a country the row keeps what it was staged with.
            if (pais.hallado) {
                fila.PonTexto(Dxcc, pais.Dxcc);
                fila.PonTexto(Continente, pais.Continente);
                fila.PonTexto(Waz, pais.Waz);
                fila.PonTexto(Itu, pais.Itu);
            }

            fila.Fija();
            // The test uses the values as they would be stored, so it comes after the split and
            // the band conversion. A duplicate goes no further: it changes no card and takes no
            // number.
            if (duplicados.Existe(fila.Texto(Indicativo), Fecha(fila.Valor(FechaQso)), fila.Texto(HoraQso),
                                  fila.Texto(Banda), fila.Texto(Modo), fila.Texto(Barra))) {
                lineas.append(Linea("Duplicado: ", fila));
                continue;
            }
            if (conFicha) fichas->Guarda(indicativo, ficha, pais.Pais, pais.hallado);
            // Read anew for each row, because the previous one has already advanced it: with 41
            // stored, two rows get 42 and 43. An empty `Control` gives 1.
            const qint64 numero =
                libro.scalar(QStringLiteral("SELECT IFNULL(MAX(UltimoQso), 0) FROM Control")).toLongLong() + 1;
            fila.Pon(NumeroQso, numero);
            fila.Fija();
            fila.Inserta();
            AvanzaUltimoQso(libro, numero);
            lineas.append(Linea("Insertado: ", fila));
        }
        escritura.commit();
    } catch (const db::DbError& e) {
        // The lines collected so far are dropped, since they tell of rows that were not committed.
        AñadeLineaRegistro(registro, QStringLiteral("Error: el QSO recibido no se ha guardado (") + e.message() +
                                         QLatin1Char(')'));
        return;
    }
    for (const QString& l : lineas) AñadeLineaRegistro(registro, l);
}

}  // namespace bv::puentes
