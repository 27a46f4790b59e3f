/*
 * Checks a QSO typed in a window and writes it to the logbook as a new or modified row, or deletes
 * a stored one, keeping the country marks, the award lists and the station card in step. Both
 * saves run Verifica first, which fills EstadoQso::ValoresCampos and the award numbers that the
 * later steps read. Dialogs and the opening of databases come before Transacciones starts, and the
 * writes come after it. Database errors of the saves end in a message and a false result, with
 * what is uncommitted rolled back. Lists and statistics are refreshed only after the commit.
 */
#include "qso/GrabaQso.h"

#include <QVector>
#include <cmath>
#include <span>

#include "countries/FAltaPais.h"
#include "countries/MarcasEstado.h"
#include "countries/Paises.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/ReferenciasDiploma.h"
#include "qso/Satelites.h"
#include "qso/VerificaCampos.h"
#include "stations/Estaciones.h"

namespace bv::qso {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One transaction on each database of the save, committed together: the
// logbook last, so that a QSO row never stands without what was written for it.
class Transacciones {
public:
    // Null bases are skipped, since the countries, stations or awards database may be absent from
    // a save. A base already in the list is not begun twice. It is appended only after beginTrans
    // returns, so a base whose beginTrans throws is not rolled back later.
    void Anade(db::Database* base) {
        if (!base) return;
        for (db::Database* b : bases_)
            if (b == base) return;
        base->beginTrans();
        bases_.append(base);
    }
    // Commits from the last base added to the first, so the logbook must be the first one passed
    // to Anade. Added as logbook, countries, stations, awards, they commit as awards, stations,
    // countries, logbook. A base leaves the list only after its commit; if one throws, it and
    // those not yet reached stay listed for the destructor.
    void Confirma() {
        for (qsizetype i = bases_.size() - 1; i >= 0; --i) {
            bases_[i]->commitTrans();
            bases_.remove(i);
        }
    }
    // Rolls back whatever Confirma did not commit; after a full commit the list is empty and
    // nothing happens. Exceptions are swallowed because this also runs while another one unwinds,
    // where a second would end the program, and because the remaining bases still need their
    // rollback.
    ~Transacciones() {
        for (db::Database* b : bases_) {
            try {
                b->rollback();
            } catch (...) {
            }
        }
    }

private:
    QVector<db::Database*> bases_;
};

// A context without its own country state falls back on the program-wide one.
paises::EstadoPaises& PaisesDe(ContextoQso& c) {
    return c.Paises ? *c.Paises : paises::Paises();
}

// Exit of a refused save: contest windows show their entry boxes first.
bool Rechaza(VentanaQso& v, EstadoQso& e, int caja) {
    // The boxes have to be visible before one of them can take the focus, so they are shown first.
    // The result is false in every case, which lets callers return this call directly.
    if (EsVentanaConcurso(v) && !v.DatosQsosVisible()) {
        e.ZonaEntrada = QStringLiteral("QSO");
        v.MuestraDatosQsos();
    }
    v.EnfocaCaja(caja);
    return false;
}

// Called from the catch blocks, when the Transacciones object has already been destroyed and the
// rollback is done.
void AvisaErrorGrabacion(const db::DbError& error, QWidget* padre) {
    ui::msgBox(QStringLiteral("No se ha podido grabar el QSO. No se ha guardado ningún dato.") + kCrLf +
                   kCrLf + error.message(),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), padre);
}

// Checks shared by both saves, up to the validation. `cajasAntes`: the boxes
// show the checked values before the validation runs (a modification).
bool Verifica(VentanaQso& v, ContextoQso& c, EstadoQso& e, bool cajasAntes, int& caja) {
    ValoresQso& valores = e.ValoresCampos;
    // Numbers left from an earlier save would otherwise register references that this QSO does not
    // have; ValidaQso fills them again below.
    e.NumeroDiplomaRef = {};
    CopiaCajasEnValores(v, valores);
    const db::TableDef def = c.Libro->tableDef(QStringLiteral("LibroRidedir"));
    int campo = -1;
    // The span is cut to the shorter of the table's field count and kColumnasLibro, so a logbook
    // with fewer columns is not checked past its definition and one with more does not run past
    // the array.
    if (!VerificaTiposCampos(
            def,
            std::span<QVariant>(valores.data(), def.fields.size() < kColumnasLibro ? size_t(def.fields.size())
                                                                                   : size_t(kColumnasLibro)),
            campo)) {
        caja = campo;
        return false;
    }
    // Both out values feed what follows: the distance goes into the QSO once the values are
    // accepted, and the number of the faulty locator becomes the box to focus.
    float distancia = 0;
    qint16 locatorErroneo = -1;
    if (!geo::CalculaQrbLocators(valores[col::QraLocatorEnviado], valores[col::QraLocatorRecibido], distancia,
                                 locatorErroneo)) {
        caja = locatorErroneo;
        return false;
    }
    // Distance and prefix are not taken from the boxes: they overwrite what CopiaCajasEnValores
    // read, so this must run before muestraCajas for the window to show them.
    auto ponDistanciaYPrefijo = [&] {
        valores[col::KmDistancia] = distancia;
        valores[col::Dxcc] = v.TextoPanelPais(VentanaQso::CajaPais::Prefijo);
    };
    auto muestraCajas = [&] {
        // Box and column numbers differ, hence ColumnaDeCaja. Box 46, the frequency, is left for
        // the end because its value is still to be trimmed to whole units.
        for (int k = 0; k <= 45; ++k) v.PonTextoCaja(k, TextoValor(valores[ColumnaDeCaja(k)]));
    };
    // A modification shows the values as they stand before ValidaQso; whatever that call changes
    // in them afterwards is saved but not shown by this function, apart from the frequency. A new
    // QSO shows them after it instead.
    if (cajasAntes) {
        ponDistanciaYPrefijo();
        muestraCajas();
    }
    int malo = -1;
    if (!ValidaQso(valores, malo, v, c.Entorno, e.NumeroDiplomaRef)) {
        e.CajaActual = qint16(malo);
        caja = malo;
        return false;
    }
    if (!cajasAntes) {
        ponDistanciaYPrefijo();
        muestraCajas();
    }
    // The frequency is stored without decimals, and a comma counts as the decimal point: "14195,5"
    // becomes "14195.5", then 14195. Text that is not a number stays as typed, and an empty box
    // stays empty.
    QString frecuencia = TextoValor(valores[col::Frecuencia]).trimmed();
    if (!frecuencia.isEmpty()) {
        frecuencia.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double kHz = frecuencia.toDouble(&ok);
        if (ok) valores[col::Frecuencia] = QString::number(qint64(std::floor(kHz)));
    }
    v.PonTextoCaja(46, TextoValor(valores[col::Frecuencia]));
    return true;
}

// The country of the callsign box; a callsign without one gets the add-country
// dialog, and a country added there fills the window's country panel.
bool ResuelvePaisQso(VentanaQso& v, ContextoQso& c, EstadoQso& e) {
    // The search leaves its result in the shared country state, read back through PaisEncontrado
    // and TablaDxcc. An empty callsign gives false without opening the dialog; so does a dialog
    // that ends without a country. False does not stop the save: it only goes on without country
    // marks.
    paises::EstadoPaises& p = PaisesDe(c);
    const QString indicativo = v.TextoCaja(col::Indicativo);
    p.BuscaPaisIndicativo(indicativo);
    if (p.PaisEncontrado && p.TablaDxcc()) return true;
    if (indicativo.isEmpty() || !paises::VerificaPaisNuevo(indicativo, p, c.Padre)) return false;
    const paises::PaisDxcc* pais = p.TablaDxcc();
    // A current region row takes precedence over the country for continent and zones. The prefix
    // comes from the country in both cases, as it is the key of the QSO.
    const paises::RegionPais* distrito = p.ConsultaRegiones.filaActual();
    v.PonTextoPanelPais(VentanaQso::CajaPais::Prefijo, pais->Dxcc);
    v.PonTextoPanelPais(VentanaQso::CajaPais::Continente, distrito ? distrito->Continente : pais->Continente);
    v.PonTextoPanelPais(VentanaQso::CajaPais::Waz, distrito ? distrito->Waz : pais->Waz);
    v.PonTextoPanelPais(VentanaQso::CajaPais::Itu, distrito ? distrito->Itu : pais->Itu);
    // Verifica took the prefix from the panel before this country existed, so the value and its
    // box are set again here, ahead of the writing of the row.
    e.ValoresCampos[col::Dxcc] = pais->Dxcc;
    v.PonTextoCaja(col::Dxcc, pais->Dxcc);
    return true;
}

// The mark is "C" when the QSO has a QSL reception date and "T" when that date is empty.
QString LetraMarca(const ValoresQso& valores) {
    return TextoValor(valores[col::FechaReciboQsl]).isEmpty() ? QStringLiteral("T") : QStringLiteral("C");
}

// The station card of the window into the directory, with the country name
// of its callsign in box 7.
void GuardaEstacion(VentanaQso& v, ContextoQso& c) {
    // Searches again in the same country state, now with the callsign of the station card, so the
    // state no longer speaks of the QSO's callsign afterwards. Box 7 is filled before the card is
    // copied, so that the name goes into the directory; without a directory the box is still
    // updated.
    paises::EstadoPaises& p = PaisesDe(c);
    p.BuscaPaisIndicativo(v.TextoEstacion(0));
    if (p.PaisEncontrado && p.TablaDxcc()) v.PonTextoEstacion(7, p.TablaDxcc()->Pais);
    if (!c.Estaciones) return;
    estaciones::FichaEstacion ficha;
    for (int i = 0; i < estaciones::kCajasFicha; ++i) ficha[i] = v.TextoEstacion(i);
    estaciones::GuardaFichaEstacion(*c.Estaciones, ficha, v.NoEnviaQslActivacion());
}

// Parallel to kEntidad and to NumeroDiplomaRef: index k gives the reference, its entity name and
// its award number. The three must keep the same order.
const int kReferencia[3] = {col::LiteralRecibido, col::LiteralRecibido2, col::LiteralRecibido3};
const int kEntidad[3] = {col::Notas, col::NombreRef2, col::NombreRef3};

// Any number other than zero counts, negative ones included, since a modification uses the sign to
// tell a new reference from a changed entity.
bool HayReferencias(const EstadoQso& e) {
    for (qint32 n : e.NumeroDiplomaRef)
        if (n != 0) return true;
    return false;
}

// Lists and pick lists follow what the save committed.
void RefrescaListas(VentanaQso& v, ContextoQso& c, bool modoNuevo, bool sateliteNuevo) {
    // The save is already committed here, so a failed reload must not reach the caller as a failed
    // save.
    try {
        if (modoNuevo) {
            CargaListaModosPropagacion(*c.Libro);
            LlenaListaModosPropagacion(v);
        }
        if (sateliteNuevo) {
            CargaListaSatelites(*c.Libro);
            LlenaListaSatelites(v);
        }
    } catch (const db::DbError&) {
        // The QSO is stored; the lists are reloaded at the next activation.
    }
}

// Runs inside the transaction of the new save, so the counter moves only if the QSO is stored. An
// empty table gets its first row. With 120 stored, saving QSO 95 leaves 120, and saving 121 raises
// it.
void ActualizaControl(db::Database& libro, const ValoresQso& valores, const ContextoQso& c) {
    const qint64 numero = valores[col::NumeroQso].toLongLong();
    // Band and mode indices packed in one number: band 3 with mode 7 gives 307. They can be told
    // apart only while the mode index stays below 100.
    const qint16 ultimaQsl = qint16(c.IndiceBandaActual * 100 + c.IndiceModoActual);
    auto control = libro.openRecordset(QStringLiteral("Control"), db::RecordsetType::Table);
    if (control->eof()) {
        control->addNew();
        control->setValue(QStringLiteral("UltimoQso"), numero);
    } else {
        control->edit();
        // The next QSO proposes this number plus one: it must never go back.
        if (control->value(QStringLiteral("UltimoQso")).toLongLong() < numero)
            control->setValue(QStringLiteral("UltimoQso"), numero);
    }
    control->setValue(QStringLiteral("UltimaQsl"), ultimaQsl);
    control->update();
}

std::shared_ptr<db::Database> AbreDiplomas(const ContextoQso& c) {
    return db::Database::open(c.Entorno.BaseDiplomas);
}

}  // namespace

// Returns true once everything is committed. On false the window keeps the entry with the focus on
// the box to correct, and EstadoEntrada is not cleared, so the same QSO can be tried again.
bool GrabaQsoNuevo(VentanaQso& v, ContextoQso& c, EstadoQso& e) {
    int caja = -1;
    if (!Verifica(v, c, e, false, caja)) return Rechaza(v, e, caja);
    ValoresQso& valores = e.ValoresCampos;
    const bool concurso = EsVentanaConcurso(v);

    bool modoNuevo = false, sateliteNuevo = false;
    try {
        // Asked before anything is written: the dialog adds the country on its own.
        const bool conPais = ResuelvePaisQso(v, c, e);
        const paises::BandasLibro bandas = paises::LeeBandasLibro(*c.Libro);
        std::shared_ptr<db::Database> diplomas;
        // Opened only when there is a reference to record. The loop that uses the pointer runs its
        // body for numbers above zero, and those make HayReferencias true, so the pointer is set
        // there.
        if (HayReferencias(e)) diplomas = AbreDiplomas(c);
        const std::shared_ptr<db::Database> basePaises = PaisesDe(c).BasePaisesAbierta();

        // Declared after the shared pointers it refers to, so it is destroyed before them and its
        // rollback still finds the databases open.
        Transacciones t;
        t.Anade(c.Libro.get());
        t.Anade(basePaises.get());
        t.Anade(c.Estaciones.get());
        t.Anade(diplomas.get());

        {
            // The inner block ends the life of this recordset before the remaining writes and the
            // commit. The country mark reads the key from the row just filled, not from the
            // window.
            auto fila = c.Libro->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
            fila->addNew();
            EscribeColumnasQso(*fila, valores, v, concurso, conPais);
            if (conPais && basePaises)
                paises::MarcaEstadoPais(*basePaises, fila->text(QStringLiteral("Dxcc")), bandas,
                                        LetraMarca(valores), TextoValor(valores[col::Banda]),
                                        TextoValor(valores[col::Modo]));
            modoNuevo = ActualizaModoPropagacion(valores, *c.Libro);
            if (e.ViaQsoActual == QLatin1String("SAT")) sateliteNuevo = ActualizaSatelite(valores, *c.Libro);
            fila->update();
        }
        // Only positive numbers are registered here; zero means no reference in that slot.
        for (int k = 0; k < 3; ++k)
            if (e.NumeroDiplomaRef[k] > 0)
                AltaReferenciaValida(*diplomas, TextoValor(valores[kReferencia[k]]),
                                     TextoValor(valores[kEntidad[k]]), e.NumeroDiplomaRef[k]);
        GuardaEstacion(v, c);
        ActualizaControl(*c.Libro, valores, c);
        // Last step of the try block: an exception in anything above skips it and leads to the
        // rollback.
        t.Confirma();
    } catch (const db::DbError& error) {
        AvisaErrorGrabacion(error, c.Padre);
        return Rechaza(v, e, col::Indicativo);
    }

    RefrescaListas(v, c, modoNuevo, sateliteNuevo);
    if (!concurso) v.MuestraEstadistica(TextoValor(valores[col::Indicativo]));
    v.CalculaDistanciaCorresponsal(TextoValor(valores[col::Barra]));
    // Date and time are kept as those of the previous QSO, and clearing EstadoEntrada closes the
    // entry, so this belongs after the commit.
    e.FechaQsoAnterior = valores[col::FechaQso];
    e.HoraQsoAnterior = valores[col::HoraQso];
    e.EstadoEntrada = QString();
    return true;
}

// Works on the caller's recordset, which must stand on the QSO to change. Unlike a new save, it
// leaves the Control table, the previous date and time and EstadoEntrada as they are.
bool GrabaQsoModificado(VentanaQso& v, db::Recordset& fila, ContextoQso& c, EstadoQso& e) {
    // The entity names as typed (boxes of slots 31, 53 and 56), before the
    // validation puts the listed names in their place.
    const QString entidades[3] = {v.TextoCaja(CajaDeColumna(col::Notas)),
                                  v.TextoCaja(CajaDeColumna(col::NombreRef2)),
                                  v.TextoCaja(CajaDeColumna(col::NombreRef3))};
    int caja = -1;
    if (!Verifica(v, c, e, true, caja)) return Rechaza(v, e, caja);
    ValoresQso& valores = e.ValoresCampos;

    // Asked before the row is touched. Declina also comes back when the awards database cannot be
    // read, and then the QSO is left alone as well.
    const RespuestaListaDiploma respuesta =
        VerificaQsoEnListaDiploma(c.Entorno.BaseDiplomas, valores[col::NumeroQso], false, c.Padre);
    if (respuesta == RespuestaListaDiploma::Declina) {
        v.EnfocaCaja(col::Indicativo);
        return false;
    }

    bool modoNuevo = false, sateliteNuevo = false;
    try {
        const bool conPais = ResuelvePaisQso(v, c, e);
        const paises::BandasLibro bandas = paises::LeeBandasLibro(*c.Libro);
        std::shared_ptr<db::Database> diplomas;
        if (HayReferencias(e)) diplomas = AbreDiplomas(c);
        const std::shared_ptr<db::Database> basePaises = PaisesDe(c).BasePaisesAbierta();
        // The marks the QSO held as it was stored.
        const QString claveAntes = fila.text(QStringLiteral("Dxcc"));
        const QString bandaAntes = fila.text(QStringLiteral("Banda"));
        const QString modoAntes = fila.text(QStringLiteral("Modo"));

        Transacciones t;
        t.Anade(c.Libro.get());
        t.Anade(basePaises.get());
        t.Anade(c.Estaciones.get());
        t.Anade(diplomas.get());

        // Edited inside the transaction, after the old values are read; update() has to come
        // before the review of the old marks, so that the review meets the logbook with the new
        // values.
        fila.edit();
        EscribeColumnasQso(fila, valores, v, false, true);
        if (conPais && basePaises)
            paises::MarcaEstadoPais(*basePaises, fila.text(QStringLiteral("Dxcc")), bandas,
                                    LetraMarca(valores), TextoValor(valores[col::Banda]),
                                    TextoValor(valores[col::Modo]));
        modoNuevo = ActualizaModoPropagacion(valores, *c.Libro);
        if (e.ViaQsoActual == QLatin1String("SAT")) sateliteNuevo = ActualizaSatelite(valores, *c.Libro);
        fila.update();
        if (basePaises)
            paises::RevisaEstadoPaisBandaModo(*c.Libro, *basePaises, claveAntes, bandas, bandaAntes,
                                              modoAntes);

        // A positive number adds the reference under the typed entity name; a negative one changes
        // the entity of a reference, and the award is its absolute value: -12 stands for award 12.
        for (int k = 0; k < 3; ++k) {
            qint32& numero = e.NumeroDiplomaRef[k];
            if (numero > 0) {
                AltaReferenciaValida(*diplomas, TextoValor(valores[kReferencia[k]]), entidades[k], numero);
            } else if (numero < 0) {
                // This is a reference into the state, so the sign is lost there too; Verifica
                // resets the numbers at the next save.
                numero = -numero;
                CambiaEntidadReferencia(*diplomas, *c.Libro, TextoValor(valores[kReferencia[k]]),
                                        entidades[k], numero);
            }
        }
        GuardaEstacion(v, c);
        t.Confirma();
    } catch (const db::DbError& error) {
        // The recordset belongs to the caller and outlives this function, so a pending edit must
        // be dropped. A failure here is ignored in favour of the error that caused it.
        try {
            fila.cancelUpdate();
        } catch (const db::DbError&) {
        }
        AvisaErrorGrabacion(error, c.Padre);
        return Rechaza(v, e, col::Indicativo);
    }

    RefrescaListas(v, c, modoNuevo, sateliteNuevo);
    if (!EsVentanaConcurso(v)) v.MuestraEstadistica(TextoValor(valores[col::Indicativo]));
    v.CalculaDistanciaCorresponsal(fila.text(QStringLiteral("Barra")));
    return true;
}

namespace {

QString MensajeLista(bool borrando) {
    const QString lf = QStringLiteral("\n");
    QString m = QStringLiteral(".- Este QSO está incluido en una Lista de Diploma o en un Endoso.") + lf + lf;
    if (borrando)
        m += QStringLiteral(".- Su borrado implica que la lista o endoso quede imcompleta.") + kCrLf + kCrLf +
             QStringLiteral(".- Por lo tanto es aconsejable revisar las listas o endosos afectados ") +
             QStringLiteral("y completarlas manualmente con un QSO válido") + kCrLf + kCrLf +
             QStringLiteral(".-  ¿De verdad quiere BORRAR este QSO?.");
    else
        m += QStringLiteral(
                 ".- Su modificación implica que el QSO modificado pueda no cumplir con las Bases del "
                 "Diploma.") +
             kCrLf + kCrLf + QStringLiteral("  ¿De verdad quiere modificar este QSO?.");
    return m;
}

// The question alone; the rows are deleted by the caller.
RespuestaListaDiploma PreguntaListaDiploma(db::Database& diplomas, qint32 numero, bool borrando,
                                           QWidget* padre) {
    // An awards database without this table is treated like one where the QSO is in no list, and
    // no question is shown. SinLista and Acepta both let the caller go on, but only Acepta means
    // there are rows to delete.
    if (!diplomas.hasTable(QStringLiteral("ListaLog"))) return RespuestaListaDiploma::SinLista;
    const qint64 filas =
        diplomas.scalar(QStringLiteral("SELECT count(*) FROM ListaLog WHERE NumeroQso = ?"), {numero})
            .toLongLong();
    if (filas == 0) return RespuestaListaDiploma::SinLista;
    const ui::Answer a = ui::msgBox(MensajeLista(borrando), ui::Buttons::YesNo, ui::Icon::Critical,
                                    QStringLiteral("¡ Advertencia !"), padre);
    return a == ui::Answer::Yes ? RespuestaListaDiploma::Acepta : RespuestaListaDiploma::Declina;
}

void AvisaDiplomasIlegibles(const db::DbError& error, QWidget* padre) {
    ui::msgBox(
        QStringLiteral("No se ha podido consultar la base de datos de diplomas. El QSO no se ha modificado "
                       "ni borrado.") +
            kCrLf + kCrLf + error.message(),
        ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), padre);
}

}  // namespace

// With borrando set, a yes deletes the list rows at once and outside any Transacciones, so it
// cannot be undone by a later failure. BorraQsoLibro asks through PreguntaListaDiploma instead, to
// delete them together with the QSO. An unreadable database answers Declina, after a message.
RespuestaListaDiploma VerificaQsoEnListaDiploma(const QString& baseDiplomas, const QVariant& numeroQso,
                                                bool borrando, QWidget* padre) {
    const qint32 numero = qint32(numeroQso.toLongLong());
    try {
        auto diplomas = db::Database::open(baseDiplomas);
        const RespuestaListaDiploma r = PreguntaListaDiploma(*diplomas, numero, borrando, padre);
        if (borrando && r == RespuestaListaDiploma::Acepta)
            diplomas->execute(QStringLiteral("DELETE FROM ListaLog WHERE NumeroQso = ?"), {numero});
        diplomas->close();
        return r;
    } catch (const db::DbError& error) {
        AvisaDiplomasIlegibles(error, padre);
        return RespuestaListaDiploma::Declina;
    }
}

// Asks first, with no transaction open while the dialog waits. False means that the user declined
// or that an error was shown.
bool BorraQsoLibro(db::Recordset& fila, ContextoQso& c) {
    const qint32 numero = qint32(fila.value(QStringLiteral("NumeroQso")).toLongLong());
    std::shared_ptr<db::Database> diplomas;
    RespuestaListaDiploma r;
    try {
        diplomas = AbreDiplomas(c);
        r = PreguntaListaDiploma(*diplomas, numero, true, c.Padre);
    } catch (const db::DbError& error) {
        AvisaDiplomasIlegibles(error, c.Padre);
        return false;
    }
    if (r == RespuestaListaDiploma::Declina) return false;
    try {
        const std::shared_ptr<db::Database> basePaises = PaisesDe(c).BasePaisesAbierta();
        const paises::BandasLibro bandas = paises::LeeBandasLibro(*c.Libro);
        // Country, band and mode are copied because the row can no longer supply them once
        // deleted, and the review afterwards needs them.
        const QString clave = fila.text(QStringLiteral("Dxcc"));
        const QString banda = fila.text(QStringLiteral("Banda"));
        const QString modo = fila.text(QStringLiteral("Modo"));
        Transacciones t;
        t.Anade(c.Libro.get());
        t.Anade(basePaises.get());
        // The awards database joins the transaction only when it has rows to lose, so these
        // deletions and that of the QSO are rolled back together if a step fails.
        if (r == RespuestaListaDiploma::Acepta) {
            t.Anade(diplomas.get());
            diplomas->execute(QStringLiteral("DELETE FROM ListaLog WHERE NumeroQso = ?"), {numero});
        }
        fila.deleteRecord();
        // After the deletion, so that the logbook under review no longer holds this QSO.
        if (basePaises) paises::RevisaEstadoPaisBandaModo(*c.Libro, *basePaises, clave, bandas, banda, modo);
        t.Confirma();
    } catch (const db::DbError& error) {
        ui::msgBox(QStringLiteral("No se ha podido borrar el QSO.") + kCrLf + kCrLf + error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), c.Padre);
        return false;
    }
    return true;
}

}  // namespace bv::qso
