#include "qso/nucleo/GrabaQso.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "comun/Valores.h"
#include "countries/FAltaPais.h"
#include "countries/Indicativo.h"
#include "countries/MarcasEstado.h"
#include "countries/Paises.h"
#include "geo/Locator.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/ReferenciasDiploma.h"
#include "qso/nucleo/Satelites.h"
#include "qso/nucleo/VerificaCampos.h"
#include "stations/Estaciones.h"

namespace bv::qso {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

paises::EstadoPaises& PaisesDe(ContextoQso& c) {
    return c.Paises ? *c.Paises : paises::Paises();
}

// Exit of a refused save: contest windows show their entry boxes first.
bool Rechaza(VentanaQso& v, EstadoQso& e, int caja) {
    if (EsVentanaConcurso(v) && !v.DatosQsosVisible()) {
        e.ZonaEntrada = QStringLiteral("QSO");
        v.MuestraDatosQsos();
    }
    v.EnfocaCaja(caja);
    return false;
}

void AvisaErrorGrabacion(const db::DbError& error, QWidget* padre) {
    ui::msgBox(QStringLiteral("No se ha podido grabar el QSO. No se ha guardado ningún dato.") + kCrLf +
                   kCrLf + error.message(),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), padre);
}

// Checks shared by both saves, up to the validation. `cajasAntes`: the boxes
// show the checked values before the validation runs (a modification).
bool Verifica(VentanaQso& v, ContextoQso& c, EstadoQso& e, bool cajasAntes, int& caja) {
    ValoresQso& valores = e.ValoresCampos;
    e.NumeroDiplomaRef = {};
    CopiaCajasEnValores(v, valores);
    const db::TableDef def = c.Libro->tableDef(QStringLiteral("LibroRidedir"));
    int campo = -1;
    if (!VerificaTiposCampos(
            def,
            std::span<QVariant>(valores.data(), def.fields.size() < kColumnasLibro ? size_t(def.fields.size())
                                                                                   : size_t(kColumnasLibro)),
            campo)) {
        caja = campo;
        return false;
    }
    float distancia = 0;
    qint16 locatorErroneo = -1;
    if (!geo::CalculaQrbLocators(valores[col::QraLocatorEnviado], valores[col::QraLocatorRecibido], distancia,
                                 locatorErroneo)) {
        caja = locatorErroneo;
        return false;
    }
    auto ponDistanciaYPrefijo = [&] {
        valores[col::KmDistancia] = distancia;
        valores[col::Dxcc] = v.TextoPanelPais(VentanaQso::CajaPais::Prefijo);
    };
    auto muestraCajas = [&] {
        for (int k = 0; k <= 45; ++k) v.PonTextoCaja(k, TextoValor(valores[ColumnaDeCaja(k)]));
    };
    if (cajasAntes) {
        ponDistanciaYPrefijo();
        muestraCajas();
    }
    int malo = -1;
    if (!ValidaQso(valores, malo, v, c.Entorno, e.NumeroDiplomaRef, nullptr,
                   [&c]() -> db::Database& { return *DiplomasDe(c); })) {
        e.CajaActual = qint16(malo);
        caja = malo;
        return false;
    }
    if (!cajasAntes) {
        ponDistanciaYPrefijo();
        muestraCajas();
    }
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

// A country as the panel and the station card take it: the district's zones
// and continent when a district matched.
struct PaisResuelto {
    bool encontrado = false;
    QString Dxcc, Pais, Continente, Waz, Itu;
};

PaisResuelto Resuelto(const paises::PaisDxcc* pais, const paises::RegionPais* distrito) {
    if (!pais) return {};
    return {true,
            pais->Dxcc,
            pais->Pais,
            distrito ? distrito->Continente : pais->Continente,
            distrito ? distrito->Waz : pais->Waz,
            distrito ? distrito->Itu : pais->Itu};
}

// Through the index, before the write.
PaisResuelto DelEstado(paises::EstadoPaises& p, const QString& indicativo,
                       std::optional<QDate> fecha = std::nullopt) {
    if (indicativo.isEmpty()) return {};
    p.BuscaPaisIndicativo(indicativo, fecha);
    if (!p.PaisEncontrado) return {};
    return Resuelto(p.TablaDxcc(), p.ConsultaRegiones.filaActual());
}

// Through the database, inside the write that has just added a country.
PaisResuelto DeLaBase(db::Database& base, const QString& indicativo,
                      std::optional<QDate> fecha = std::nullopt) {
    if (indicativo.isEmpty()) return {};
    paises::ResolucionEnBase resolucion(base);
    const auto r = resolucion.Resuelve(indicativo, true, paises::FechaResolucion(fecha));
    return r.pais ? Resuelto(&*r.pais, r.distritos.filaActual()) : PaisResuelto{};
}

// The QSO's date, as the country of its callsign depends on it.
std::optional<QDate> FechaDelQso(const ValoresQso& valores) {
    const QVariant& v = valores[col::FechaQso];
    const QDate d = v.typeId() == QMetaType::QDate       ? v.toDate()
                    : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                         : comun::LeeFecha(TextoValor(v));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The callsign as the operator typed it: base and portable part joined.
QString IndicativoUnido(const ValoresQso& valores) {
    QString indicativo = TextoValor(valores[col::Indicativo]);
    paises::UneIndicativoBarra(indicativo, TextoValor(valores[col::Barra]));
    return indicativo;
}

// The QSO's country as the save finds it before it writes. A callsign without
// one gets the add-country dialog; what the operator accepts there is written
// with the QSO.
struct PaisDelQso {
    QString indicativo;
    bool conPais = false;
    std::optional<paises::AltaPais> alta;
    PaisResuelto estacion;  // the country of the station card's callsign
};

// The QSO's country into the panel, its slot and its box.
void PonPaisDelQso(VentanaQso& v, ValoresQso& valores, const PaisResuelto& pais) {
    v.PonTextoPanelPais(VentanaQso::CajaPais::Prefijo, pais.Dxcc);
    v.PonTextoPanelPais(VentanaQso::CajaPais::Continente, pais.Continente);
    v.PonTextoPanelPais(VentanaQso::CajaPais::Waz, pais.Waz);
    v.PonTextoPanelPais(VentanaQso::CajaPais::Itu, pais.Itu);
    valores[col::Dxcc] = pais.Dxcc;
    v.PonTextoCaja(col::Dxcc, pais.Dxcc);
}

// The panel shows the country found when the callsign was typed, for the
// date the date box held then. When the QSO's own date gives another answer
// because of a deleted entity (PJ2-A, PJ8: only before their deletion), the
// QSO takes the answer of its date.
void PanelSegunFecha(VentanaQso& v, ValoresQso& valores, const PaisResuelto& pais) {
    const QString panel = v.TextoPanelPais(VentanaQso::CajaPais::Prefijo);
    if (!pais.encontrado || pais.Dxcc.compare(panel, Qt::CaseInsensitive) == 0) return;
    if (!paises::EsEntidadBorrada(pais.Dxcc) && !paises::EsEntidadBorrada(panel)) return;
    PonPaisDelQso(v, valores, pais);
}

PaisDelQso PreparaPaisQso(VentanaQso& v, ContextoQso& c, ValoresQso& valores) {
    paises::EstadoPaises& p = PaisesDe(c);
    PaisDelQso r;
    r.indicativo = IndicativoUnido(valores);
    const PaisResuelto delQso = DelEstado(p, r.indicativo, FechaDelQso(valores));
    r.conPais = delQso.encontrado;
    PanelSegunFecha(v, valores, delQso);
    const std::shared_ptr<db::Database>& base = p.BasePaisesAbierta();
    if (!r.conPais && !r.indicativo.isEmpty() && base)
        r.alta = paises::PreguntaPaisNuevo(*base, r.indicativo, c.Padre);
    // Last, so the country state is left on the station, as the card shows it.
    if (!r.alta) r.estacion = DelEstado(p, v.TextoEstacion(0));
    return r;
}

// Inside the write: the country added in the dialog, and the panel and the
// station card on what the callsigns resolve to with it.
void EscribeAltaPais(VentanaQso& v, db::Database& basePaises, ValoresQso& valores, PaisDelQso& pais) {
    paises::DaDeAltaPais(basePaises, *pais.alta);
    const PaisResuelto r = DeLaBase(basePaises, pais.indicativo, FechaDelQso(valores));
    pais.estacion = DeLaBase(basePaises, v.TextoEstacion(0));
    if (!r.encontrado) return;
    pais.conPais = true;
    PonPaisDelQso(v, valores, r);
}

// What the save shows of the country before it writes, put back when the
// write fails.
class PanelAntes {
public:
    explicit PanelAntes(const VentanaQso& v) : caja_(v.TextoCaja(col::Dxcc)), estacion_(v.TextoEstacion(7)) {
        for (int i = 0; i < 4; ++i) panel_[i] = v.TextoPanelPais(kCajas[i]);
    }
    void Restaura(VentanaQso& v) const {
        for (int i = 0; i < 4; ++i) v.PonTextoPanelPais(kCajas[i], panel_[i]);
        v.PonTextoCaja(col::Dxcc, caja_);
        v.PonTextoEstacion(7, estacion_);
    }

private:
    static constexpr VentanaQso::CajaPais kCajas[4] = {VentanaQso::CajaPais::Prefijo,
                                                       VentanaQso::CajaPais::Continente,
                                                       VentanaQso::CajaPais::Waz, VentanaQso::CajaPais::Itu};
    QString panel_[4];
    QString caja_, estacion_;
};

// After a committed save that added a country: the message of the addition,
// and the country state on the station again (the index is rebuilt with it).
void TrasAltaPais(VentanaQso& v, ContextoQso& c) {
    ui::msgBox(QStringLiteral("El nuevo Prefijo o nuevo Pais han sido dados de alta "), ui::Buttons::Ok,
               ui::Icon::Information, {}, c.Padre);
    try {
        PaisesDe(c).BuscaPaisIndicativo(v.TextoEstacion(0));
    } catch (const db::DbError&) {
        // The state is resolved again at the next look-up.
    }
}

QString LetraMarca(const ValoresQso& valores) {
    return TextoValor(valores[col::FechaReciboQsl]).isEmpty() ? QStringLiteral("T") : QStringLiteral("C");
}

// The station card of the window into the directory, with the country name
// of its callsign in box 7.
void GuardaEstacion(VentanaQso& v, ContextoQso& c, const PaisResuelto& pais) {
    if (pais.encontrado) v.PonTextoEstacion(7, pais.Pais);
    if (!c.Estaciones) return;
    estaciones::FichaEstacion ficha;
    for (int i = 0; i < estaciones::kCajasFicha; ++i) ficha[i] = v.TextoEstacion(i);
    estaciones::GuardaFichaEstacion(*c.Estaciones, ficha, v.NoEnviaQslActivacion());
}

const int kReferencia[3] = {col::LiteralRecibido, col::LiteralRecibido2, col::LiteralRecibido3};
const int kEntidad[3] = {col::Notas, col::NombreRef2, col::NombreRef3};

bool HayReferencias(const EstadoQso& e) {
    for (qint32 n : e.NumeroDiplomaRef)
        if (n != 0) return true;
    return false;
}

// Lists and pick lists follow what the save committed.
void RefrescaListas(VentanaQso& v, ContextoQso& c, bool modoNuevo, bool sateliteNuevo) {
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

void ActualizaControl(db::Database& libro, const ValoresQso& valores, const ContextoQso& c) {
    const qint64 numero = valores[col::NumeroQso].toLongLong();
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

// A window proposes its number when its line opens; another program may
// have saved a QSO under it since. With the write lock held the QSO then
// takes the next free number, shown in its box: two QSOs never share one.
// The counter is read first, so that the usual save, whose number is past
// it, reads no more.
void TomaNumeroLibre(db::Database& libro, VentanaQso& v, ValoresQso& valores) {
    const qint64 numero = TextoValor(valores[col::NumeroQso]).toLongLong();
    const qint64 ultimo = libro.scalar(QStringLiteral("SELECT UltimoQso FROM Control")).toLongLong();
    if (numero > ultimo ||
        libro.scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir WHERE NumeroQso = ?"), {numero}).toLongLong() == 0)
        return;
    const qint64 libre =
        std::max(ultimo, libro.scalar(QStringLiteral("SELECT max(NumeroQso) FROM LibroRidedir")).toLongLong()) + 1;
    valores[col::NumeroQso] = QString::number(libre);
    v.PonTextoCaja(col::NumeroQso, QString::number(libre));
}

// After a database error the kept awards database goes: the next save opens
// the file again rather than go on with a connection that may be the fault.
void OlvidaDiplomas(ContextoQso& c) {
    c.Diplomas.reset();
}

// The checks read the logbook too: a file that another program keeps locked
// past the busy wait refuses the save there, with the save's own message.
bool VerificaOAvisa(VentanaQso& v, ContextoQso& c, EstadoQso& e, bool cajasAntes) {
    int caja = -1;
    try {
        if (Verifica(v, c, e, cajasAntes, caja)) return true;
    } catch (const db::DbError& error) {
        OlvidaDiplomas(c);
        AvisaErrorGrabacion(error, c.Padre);
        caja = col::Indicativo;
    }
    return Rechaza(v, e, caja);
}

}  // namespace

const std::shared_ptr<db::Database>& DiplomasDe(ContextoQso& c) {
    if (c.Diplomas && (!c.Diplomas->isOpen() || c.Diplomas->movedOnDisk())) c.Diplomas.reset();
    if (!c.Diplomas) c.Diplomas = db::Database::open(c.Entorno.BaseDiplomas);
    return c.Diplomas;
}

void AbreDiplomasVentana(ContextoQso& c) {
    if (c.Entorno.BaseDiplomas.isEmpty()) return;
    try {
        IndexaReferenciasValidas(*DiplomasDe(c));
    } catch (const db::DbError&) {
        // The first save that needs it opens it again and says why it cannot.
        c.Diplomas.reset();
    }
}

bool GrabaQsoNuevo(VentanaQso& v, ContextoQso& c, EstadoQso& e) {
    if (!VerificaOAvisa(v, c, e, false)) return false;
    ValoresQso& valores = e.ValoresCampos;
    const bool concurso = EsVentanaConcurso(v);

    const PanelAntes panelAntes(v);
    bool modoNuevo = false, sateliteNuevo = false, altaPais = false;
    try {
        // Asked before anything is written; nothing stays locked while the dialog is open.
        PaisDelQso pais = PreparaPaisQso(v, c, valores);
        std::shared_ptr<db::Database> diplomas;
        if (HayReferencias(e)) diplomas = DiplomasDe(c);
        const std::shared_ptr<db::Database> basePaises = PaisesDe(c).BasePaisesAbierta();

        db::Transaction t(c.Libro, {basePaises, c.Estaciones, diplomas});
        // Read under the write lock: no read of its own outside it.
        const paises::BandasLibro bandas = paises::LeeBandasLibro(*c.Libro);
        TomaNumeroLibre(*c.Libro, v, valores);
        if (pais.alta && basePaises) EscribeAltaPais(v, *basePaises, valores, pais);
        {
            auto fila = c.Libro->openRecordsetToAdd(QStringLiteral("LibroRidedir"));
            fila->addNew();
            EscribeColumnasQso(*fila, valores, v, concurso, pais.conPais);
            if (pais.conPais && basePaises)
                paises::MarcaEstadoPais(*basePaises, fila->text(QStringLiteral("Dxcc")), bandas,
                                        LetraMarca(valores), TextoValor(valores[col::Banda]),
                                        TextoValor(valores[col::Modo]));
            modoNuevo = ActualizaModoPropagacion(valores, *c.Libro);
            if (e.ViaQsoActual == QLatin1String("SAT")) sateliteNuevo = ActualizaSatelite(valores, *c.Libro);
            fila->update();
        }
        for (int k = 0; k < 3; ++k)
            if (e.NumeroDiplomaRef[k] > 0)
                AltaReferenciaValida(*diplomas, TextoValor(valores[kReferencia[k]]),
                                     TextoValor(valores[kEntidad[k]]), e.NumeroDiplomaRef[k]);
        GuardaEstacion(v, c, pais.estacion);
        ActualizaControl(*c.Libro, valores, c);
        t.commit();
        altaPais = pais.alta.has_value();
    } catch (const db::DbError& error) {
        OlvidaDiplomas(c);
        panelAntes.Restaura(v);
        AvisaErrorGrabacion(error, c.Padre);
        return Rechaza(v, e, col::Indicativo);
    }

    if (altaPais) TrasAltaPais(v, c);
    RefrescaListas(v, c, modoNuevo, sateliteNuevo);
    if (!concurso) v.MuestraEstadistica(TextoValor(valores[col::Indicativo]));
    v.CalculaDistanciaCorresponsal(TextoValor(valores[col::Barra]));
    e.FechaQsoAnterior = valores[col::FechaQso];
    e.HoraQsoAnterior = valores[col::HoraQso];
    e.EstadoEntrada = QString();
    return true;
}

bool GrabaQsoModificado(VentanaQso& v, db::Recordset& fila, ContextoQso& c, EstadoQso& e) {
    // The entity names as typed (boxes of slots 31, 53 and 56), before the
    // validation puts the listed names in their place.
    const QString entidades[3] = {v.TextoCaja(CajaDeColumna(col::Notas)),
                                  v.TextoCaja(CajaDeColumna(col::NombreRef2)),
                                  v.TextoCaja(CajaDeColumna(col::NombreRef3))};
    if (!VerificaOAvisa(v, c, e, true)) return false;
    ValoresQso& valores = e.ValoresCampos;

    const RespuestaListaDiploma respuesta = VerificaQsoEnListaDiploma(c, valores[col::NumeroQso], false);
    if (respuesta == RespuestaListaDiploma::Declina) {
        v.EnfocaCaja(col::Indicativo);
        return false;
    }

    const PanelAntes panelAntes(v);
    bool modoNuevo = false, sateliteNuevo = false, altaPais = false;
    try {
        PaisDelQso pais = PreparaPaisQso(v, c, valores);
        std::shared_ptr<db::Database> diplomas;
        if (HayReferencias(e)) diplomas = DiplomasDe(c);
        const std::shared_ptr<db::Database> basePaises = PaisesDe(c).BasePaisesAbierta();
        // The marks the QSO held as it was stored.
        const QString claveAntes = fila.text(QStringLiteral("Dxcc"));
        const QString bandaAntes = fila.text(QStringLiteral("Banda"));
        const QString modoAntes = fila.text(QStringLiteral("Modo"));

        db::Transaction t(c.Libro, {basePaises, c.Estaciones, diplomas});
        const paises::BandasLibro bandas = paises::LeeBandasLibro(*c.Libro);
        if (pais.alta && basePaises) EscribeAltaPais(v, *basePaises, valores, pais);
        fila.edit();
        EscribeColumnasQso(fila, valores, v, false, true);
        if (pais.conPais && basePaises)
            paises::MarcaEstadoPais(*basePaises, fila.text(QStringLiteral("Dxcc")), bandas,
                                    LetraMarca(valores), TextoValor(valores[col::Banda]),
                                    TextoValor(valores[col::Modo]));
        modoNuevo = ActualizaModoPropagacion(valores, *c.Libro);
        if (e.ViaQsoActual == QLatin1String("SAT")) sateliteNuevo = ActualizaSatelite(valores, *c.Libro);
        fila.update();
        if (basePaises)
            paises::RevisaEstadoPaisBandaModo(*c.Libro, *basePaises, claveAntes, bandas, bandaAntes,
                                              modoAntes);

        for (int k = 0; k < 3; ++k) {
            qint32& numero = e.NumeroDiplomaRef[k];
            if (numero > 0) {
                AltaReferenciaValida(*diplomas, TextoValor(valores[kReferencia[k]]), entidades[k], numero);
            } else if (numero < 0) {
                numero = -numero;
                CambiaEntidadReferencia(*diplomas, *c.Libro, TextoValor(valores[kReferencia[k]]),
                                        entidades[k], numero);
            }
        }
        GuardaEstacion(v, c, pais.estacion);
        t.commit();
        altaPais = pais.alta.has_value();
    } catch (const db::DbError& error) {
        try {
            fila.cancelUpdate();
        } catch (const db::DbError&) {
        }
        OlvidaDiplomas(c);
        panelAntes.Restaura(v);
        AvisaErrorGrabacion(error, c.Padre);
        return Rechaza(v, e, col::Indicativo);
    }

    if (altaPais) TrasAltaPais(v, c);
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

RespuestaListaDiploma VerificaQsoEnListaDiploma(const QString& baseDiplomas, const QVariant& numeroQso,
                                                bool borrando, QWidget* padre) {
    try {
        auto diplomas = db::Database::open(baseDiplomas);
        const RespuestaListaDiploma r =
            PreguntaListaDiploma(*diplomas, qint32(numeroQso.toLongLong()), borrando, padre);
        diplomas->close();
        return r;
    } catch (const db::DbError& error) {
        AvisaDiplomasIlegibles(error, padre);
        return RespuestaListaDiploma::Declina;
    }
}

RespuestaListaDiploma VerificaQsoEnListaDiploma(ContextoQso& c, const QVariant& numeroQso, bool borrando) {
    try {
        return PreguntaListaDiploma(*DiplomasDe(c), qint32(numeroQso.toLongLong()), borrando, c.Padre);
    } catch (const db::DbError& error) {
        OlvidaDiplomas(c);
        AvisaDiplomasIlegibles(error, c.Padre);
        return RespuestaListaDiploma::Declina;
    }
}

bool BorraQsoLibro(db::Recordset& fila, ContextoQso& c) {
    const qint32 numero = qint32(fila.value(QStringLiteral("NumeroQso")).toLongLong());
    std::shared_ptr<db::Database> diplomas;
    RespuestaListaDiploma r;
    try {
        diplomas = DiplomasDe(c);
        r = PreguntaListaDiploma(*diplomas, numero, true, c.Padre);
    } catch (const db::DbError& error) {
        OlvidaDiplomas(c);
        AvisaDiplomasIlegibles(error, c.Padre);
        return false;
    }
    if (r == RespuestaListaDiploma::Declina) return false;
    try {
        const std::shared_ptr<db::Database> basePaises = PaisesDe(c).BasePaisesAbierta();
        const paises::BandasLibro bandas = paises::LeeBandasLibro(*c.Libro);
        const QString clave = fila.text(QStringLiteral("Dxcc"));
        const QString banda = fila.text(QStringLiteral("Banda"));
        const QString modo = fila.text(QStringLiteral("Modo"));
        const bool conLista = r == RespuestaListaDiploma::Acepta;
        db::Transaction t(c.Libro, {basePaises, conLista ? diplomas : nullptr});
        if (conLista) diplomas->execute(QStringLiteral("DELETE FROM ListaLog WHERE NumeroQso = ?"), {numero});
        fila.deleteRecord();
        if (basePaises) paises::RevisaEstadoPaisBandaModo(*c.Libro, *basePaises, clave, bandas, banda, modo);
        t.commit();
    } catch (const db::DbError& error) {
        OlvidaDiplomas(c);
        ui::msgBox(QStringLiteral("No se ha podido borrar el QSO.") + kCrLf + kCrLf + error.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), c.Padre);
        return false;
    }
    return true;
}

}  // namespace bv::qso
