// The stations window: query by example, the station's QSOs in the list and
// the statistics grids, and the correspondent's locator.

#include <cmath>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "countries/PanelPais.h"
#include "geo/Locator.h"
#include "geo/Provincias.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/libro/ConsultaQso.h"
#include "qso/estadistica/Estadistica.h"
#include "qso/entrada/ListaQsos.h"
#include "radio/rotor/Rotor.h"
#include "stations/CallbookCd.h"
#include "stationswindow/FEstaciones.h"

namespace bv::estaciones {

namespace {

using qso::CeldaLista;

// Runs the query by example and fills what the window shows for a station. ConsultaRegClick
// empties the card and puts the window in the CONSULTA state; ConsultaEstaciones turns the card's
// text into a filter and opens the found set. CargaQsosEstacion then opens the QSOs of the
// callsign on the card, and the two page methods paint them four at a time, keeping the recordset
// cursor, ordenQsoActual_ (counted from 1) and filaActual_ (counted from 0) in step. The country,
// distance and statistics methods read the card boxes and, for the locator, the QSO under that
// cursor.
const QString kAyudaLista =
    QStringLiteral("Utilize las teclas [INICIO] [FIN] [RE-PAG] [AV-PAG] para recorrer la lista de QSO's");

// Null gives an empty text. Dates come out in ten characters, as 05-03-1998, which is the length
// AjustaLongitudCamposLista gives the date cells.
QString TextoDe(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

// 0 means the table lacks the field, and callers then leave the box's limit alone. A field present
// without a declared size counts as 255.
int TamanoCampo(const db::TableDef& def, const char* nombre) {
    const db::FieldDef* f = def.field(QLatin1String(nombre));
    if (!f) return 0;
    return f->size > 0 ? f->size : 255;
}

}  // namespace

// --- query ---

void FEstaciones::ConsultaRegClick() {
    TitulosPlanos();
    DeshabilitaBotonesEstaciones();
    LimpiaFuentesCallbook(*this);
    HabilitaFuentesCallbook(*this, false);
    VaciaVentana();
    // The previous found set no longer counts once the card is emptied for typing criteria.
    numeroFichas_ = 0;
    qso::EstadoQso& q = qso::Qso();
    q.EstadoEntrada = QStringLiteral("CONSULTA");
    zonaFicha_ = QStringLiteral("ESTACIONES");
    Aceptar->setEnabled(true);
    Cancelar->setEnabled(true);
    Cancelar->setVisible(true);
    q.CajaActual = 0;
    qso::AjustaLongitudCamposEstacion(2, *this);
    qso::ActivaArrastreCajasEstacion(qso::kArrastreManual, *this);
    teclasActivas_ = true;
    EnfocaEstacion(0);
    PanelOrdenar->hide();
}

void FEstaciones::ConsultaEstaciones() {
    const db::TableDef& def = entrada_.DefinicionEstacionesEnUso();
    // The last field of the table takes no part in the query, and at most the twelve boxes 0 to 11
    // are read: with 10 fields, boxes 0 to 8; with 14, boxes 0 to 11.
    const int ultimo = int(def.fields.size()) - 2;
    qso::ValoresQso& valores = qso::Qso().ValoresCampos;
    // ValoresCampos is shared state, so each slot is blanked first; otherwise a value left by
    // earlier work could reach the filter as a condition nobody typed.
    for (QVariant& v : valores) v = QString();
    for (int i = 0; i <= ultimo && i < 12; ++i) valores[size_t(i)] = TextoEstacion(i);

    // A callsign on a callbook disc joins the directory before the query runs.
    const QString indicativo = TextoEstacion(0).trimmed();
    if (!indicativo.isEmpty() && contexto_.TablaEstaciones) {
        try {
            paises::EstadoPaises& p = entrada_.PaisesEnUso();
            // The second disc is tried only when the first returns false, and the new station is
            // stored only if one of them returned true. This must happen before AbreFichas so that
            // the query can find the row just added.
            if (ActualizaEstacionDesdeCallBook(indicativo, *contexto_.TablaEstaciones, p) ||
                ActualizaEstacionDesdeHamCall(indicativo, *contexto_.TablaEstaciones, p))
                GuardaEstacionNueva(*contexto_.TablaEstaciones);
        } catch (const db::DbError&) {
            // The disc never stops the query.
        }
    }

    comun::ConsultaFiltro consulta;
    int campo = 0;
    // On failure campo holds the box whose text could not be converted. The focus goes there and
    // the method returns before touching consultaActual_ or the found set, so the text can be
    // corrected and the query run again.
    if (!qso::ConstruyeConsultaFiltro(def, valores, consulta, campo)) {
        ui::msgBox(QStringLiteral("Error en formato numérico o fecha"), ui::Buttons::Ok, ui::Icon::None,
                   QString(), this);
        EnfocaEstacion(campo);
        return;
    }
    try {
        // Stored before the set is opened, so the filter is kept even when no station matches.
        consultaActual_ = consulta;
        if (!AbreFichas(QStringLiteral(" Order By Indicativo"), consulta.Valores, consulta.Sentencia)) {
            ui::beep();
            ui::msgBox(QStringLiteral("No se han encontrado fichas con estas condiciones"), ui::Buttons::Ok,
                       ui::Icon::Information, QStringLiteral("CONSULTA"), this);
            // A pending card that the data-source buttons may fill.
            FichasEstaciones()->addNew();
            // No row was found, so country and statistics are worked out from the callsign typed
            // on the card.
            MuestraPaisYDistancia(TextoEstacion(0));
            MuestraEstadistica(TextoEstacion(0));
            EnfocaEstacion(0);
        } else {
            MuestraEstacionActual();
            MuestraNumeroEstaciones();
            qso::ActivaArrastreCajasEstacion(qso::kArrastreAutomatico, *this);
            HabilitaBotonesEstaciones();
            // With stations found, the navigation keys pass from the card boxes to the QSO list,
            // and the focus follows to its first row.
            zonaFicha_ = QStringLiteral("CONTACTOS");
            EnfocaCelda(0);
        }
    } catch (const db::DbError& e) {
        ReportaErrorBase(QStringLiteral("consultar las estaciones"), e.message());
        EnfocaEstacion(0);
    }
    // Reached after a match, after no match and after a database error, but not after a format
    // error, which has already returned.
    HabilitaFuentesCallbook(*this, true);
}

// The country of a callsign on the country row, and the distance and bearing.
void FEstaciones::MuestraPaisYDistancia(const QString& indicativo) {
    paises::EstadoPaises& p = entrada_.PaisesEnUso();
    // The search leaves its result in p, which the next call reads. The country row has to be
    // filled before MuestraDistanciaRumbo, which falls back on its distance and bearing labels.
    p.BuscaPaisIndicativo(indicativo);
    paises::MuestraDatosPais(*this, p, entrada_.LongitudPropiaEnUso(), entrada_.LatitudPropiaEnUso());
    QString locator;
    ObtieneLocatorEstaciones(locator);
    MuestraDistanciaRumbo(locator, QString());
}

// --- the station's QSOs ---

void FEstaciones::CargaQsosEstacion() {
    // entrada_ only borrows the recordset that consultaQsos_ owns. The pointer is cleared first
    // because the assignment destroys the old recordset; if opening throws, it stays null instead
    // of dangling.
    entrada_.ConsultaQsos = nullptr;
    consultaQsos_ = contexto_.Libro->openRecordset(
        QStringLiteral("Select * From LibroRidedir Where Indicativo = ? Order By NumeroQso"),
        db::RecordsetType::Dynaset, {TextoEstacion(0)});
    entrada_.ConsultaQsos = consultaQsos_.get();
    (contexto_.QsosAbiertos ? *contexto_.QsosAbiertos : qsosPropiosAbiertos_) = true;
    // Keys, help text and count are reset before the eof test, so a station without QSOs leaves
    // list navigation off and numeroQsos_ at 0.
    teclasActivas_ = false;
    ayudaVentana_.clear();
    numeroQsos_ = 0;
    db::Recordset& c = *consultaQsos_;
    if (c.eof()) return;
    // The count is read from the last row, then the cursor goes back to the first, because the
    // page is painted from the current row onwards.
    c.moveLast();
    numeroQsos_ = c.recordCount();
    c.moveFirst();
    // 0 means "before the first QSO": PaginaSiguienteQsosEstacion adds one, leaving 1 for the
    // first row.
    ordenQsoActual_ = 0;
    filaActual_ = 0;
    teclasActivas_ = true;
    PaginaSiguienteQsosEstacion();
    ayudaVentana_ = kAyudaLista;
}

// Expects the cursor on the first QSO of the new page and ordenQsoActual_ still on the one before
// it. With 6 QSOs and ordenQsoActual_ at 4, n runs to 5 and 6, two rows are painted and two stay
// blank, and ordenQsoActual_ ends at 5.
void FEstaciones::PaginaSiguienteQsosEstacion() {
    db::Recordset& c = *consultaQsos_;
    qint64 n = ordenQsoActual_;
    qso::LimpiaListaQsos(*this);
    // Painting moves the cursor past the page, possibly to the end of the set, so the starting
    // position is saved to return to.
    const qint64 inicio = c.absolutePosition();
    filaActual_ = 0;
    while (filaActual_ <= kFilas - 1 && n < numeroQsos_) {
        ++n;
        MuestraQsoEstacionEnFila();
        c.moveNext();
        ++filaActual_;
    }
    // Back on the page's first QSO.
    c.setAbsolutePosition(inicio);
    ++ordenQsoActual_;
    filaActual_ = 0;
    ColoreaFilaQsoEstacion(true, 0);
}

void FEstaciones::PaginaAnteriorQsosEstacion() {
    // Nothing lies before the first QSO, and an empty list has no page to show; either way the
    // list stays as it is.
    if (numeroQsos_ == 0 || ordenQsoActual_ == 1) {
        ui::beep();
        return;
    }
    db::Recordset& c = *consultaQsos_;
    ColoreaFilaQsoEstacion(false, filaActual_);
    // Pages start at 1, 5, 9 ...: the page before is always full.
    for (int r = kFilas - 1; r >= 0; --r) {
        // Starts from the first QSO of the current page and fills the rows from the bottom up.
        // From QSO 5 the cursor visits 4, 3, 2 and 1 for rows 3 to 0; move(3) then puts it on QSO
        // 4, matching ordenQsoActual_ = 4 and filaActual_ = 3. All four rows are overwritten, so
        // the list needs no clearing.
        c.movePrevious();
        filaActual_ = r;
        MuestraQsoEstacionEnFila();
    }
    c.move(kFilas - 1);
    --ordenQsoActual_;
    filaActual_ = kFilas - 1;
    ColoreaFilaQsoEstacion(true, filaActual_);
}

// Paints the QSO under the cursor into row filaActual_ without moving either; the page methods
// must set both beforehand.
void FEstaciones::MuestraQsoEstacionEnFila() {
    const db::Recordset& c = *consultaQsos_;
    const int fila = filaActual_;
    auto valor = [&](const char* nombre) {
        // A column the logbook lacks gives an empty cell instead of an error.
        const int i = c.fieldIndex(QLatin1String(nombre));
        return i < 0 ? QString() : TextoDe(c.value(i));
    };
    // Two cells take columns of another name: EnvioQsl shows PideQsl and ReciboQsl shows
    // QslViaRecibida. AjustaLongitudCamposLista uses the same pairs, so a change here belongs
    // there too.
    const std::pair<CeldaLista, const char*> columnas[] = {
        {CeldaLista::NumeroQso, "NumeroQso"},
        {CeldaLista::FechaQso, "FechaQso"},
        {CeldaLista::HoraQso, "HoraQso"},
        {CeldaLista::Indicativo, "Indicativo"},
        {CeldaLista::IndicativoPropio, "IndicativoPropio"},
        {CeldaLista::FechaEnvioQsl, "FechaEnvioQsl"},
        {CeldaLista::FechaReciboQsl, "FechaReciboQsl"},
        {CeldaLista::RsEnviado, "RsEnviado"},
        {CeldaLista::RsRecibido, "RsRecibido"},
        {CeldaLista::EnvioQsl, "PideQsl"},
        {CeldaLista::ReciboQsl, "QslViaRecibida"},
        {CeldaLista::QraLocatorRecibido, "QraLocatorRecibido"},
        {CeldaLista::Banda, "Banda"},
        {CeldaLista::Modo, "Modo"},
        {CeldaLista::Concurso, "Concurso"},
    };
    for (const auto& [celda, nombre] : columnas) {
        QString texto = valor(nombre);
        // The logbook keeps the callsign and its Barra part in separate columns; the list shows
        // them joined in one cell.
        if (celda == CeldaLista::Indicativo && !texto.isEmpty()) {
            const QString barra = valor("Barra");
            if (!barra.isEmpty()) paises::UneIndicativoBarra(texto, barra);
        }
        PonTextoCelda(celda, fila, texto);
    }
}

void FEstaciones::ColoreaFilaQsoEstacion(bool seleccionada, int fila) {
    PonColorCelda(fila, seleccionada ? qso::kColorAmarillo : qso::kColorBlanco);
}

void FEstaciones::AjustaLongitudCamposLista() {
    const db::TableDef& def = entrada_.DefinicionLibroEnUso();
    // The cell holds callsign and Barra together, so their sizes are added: fields of 15 and 5
    // allow 20 characters.
    const int indicativo = TamanoCampo(def, "Indicativo") + TamanoCampo(def, "Barra");
    const std::pair<CeldaLista, int> longitudes[] = {
        {CeldaLista::Indicativo, indicativo},
        {CeldaLista::IndicativoPropio, TamanoCampo(def, "IndicativoPropio") + TamanoCampo(def, "Barra")},
        {CeldaLista::QraLocatorRecibido, TamanoCampo(def, "QraLocatorRecibido")},
        {CeldaLista::RsEnviado, TamanoCampo(def, "RsEnviado")},
        {CeldaLista::RsRecibido, TamanoCampo(def, "RsRecibido")},
        {CeldaLista::Banda, TamanoCampo(def, "Banda")},
        {CeldaLista::Modo, TamanoCampo(def, "Modo")},
        {CeldaLista::Concurso, TamanoCampo(def, "Concurso")},
        {CeldaLista::EnvioQsl, TamanoCampo(def, "PideQsl")},
        {CeldaLista::ReciboQsl, TamanoCampo(def, "QslViaRecibida")},
        {CeldaLista::FechaEnvioQsl, 10},
        {CeldaLista::FechaReciboQsl, 10},
    };
    for (const auto& [celda, longitud] : longitudes) {
        // A length of 0 comes from a field the logbook lacks. It is skipped because a maximum
        // length of 0 would let the box hold no text.
        if (longitud <= 0) continue;
        if (auto* columna = Celdas(celda))
            for (int r = 0; r < columna->size(); ++r) (*columna)(r)->setMaxLength(longitud);
    }
}

// --- statistics ---

void FEstaciones::PreparaPanelEstadistica() {
    db::Recordset* bandas = contexto_.TablaBandas;
    if (!bandas || bandas->eof()) return;
    std::array<QString, 20> cabeceras;
    // The first 14 headings are taken by column position, so the column order of the band row
    // matters here.
    for (int i = 0; i < 14 && i < bandas->fieldCount(); ++i) cabeceras[size_t(i)] = TextoDe(bandas->value(i));
    for (int n = 6; n <= 11; ++n) {
        const int i = bandas->fieldIndex(QStringLiteral("BandaUsuario%1").arg(n));
        // The user bands 6 to 11 are found by name and fill the remaining places: 6 + 8 = 14 up to
        // 11 + 8 = 19, the last of the 20.
        if (i >= 0) cabeceras[size_t(n + 8)] = TextoDe(bandas->value(i));
    }
    Estadisticas->PonCabeceras(cabeceras);
}

void FEstaciones::MuestraEstadistica(const QString& indicativo) {
    if (!contexto_.Libro) return;
    paises::EstadoPaises& p = entrada_.PaisesEnUso();
    // The band row already open is preferred; without one, or with it at its end, the bands are
    // read from the logbook.
    const paises::BandasLibro bandas = contexto_.TablaBandas && !contexto_.TablaBandas->eof()
                                           ? paises::BandasDeFila(*contexto_.TablaBandas)
                                           : paises::LeeBandasLibro(*contexto_.Libro);
    // The country table is passed only when the last country search succeeded, so that search has
    // to run before this method for the grid to match the callsign.
    qso::MuestraEstadistica(*Estadisticas, bandas, *contexto_.Libro, p.BasePaisesAbierta().get(),
                            p.PaisEncontrado ? p.TablaDxcc() : nullptr, indicativo, &cuentasPais_);
}

// --- the correspondent's locator, distance and bearing ---

void FEstaciones::ObtieneLocatorEstaciones(QString& locator) {
    // Sources run from the least to the most specific, later ones replacing earlier ones: the
    // card's province (box 8), the card's locator (box 2), the QSO's province, the locator
    // received in the QSO.
    locator.clear();
    const QString provincia = TextoEstacion(8);
    if (!provincia.isEmpty()) geo::ObtieneLocatorProvincia(provincia, locator);
    if (!TextoEstacion(2).isEmpty()) locator = TextoEstacion(2);
    // The QSO counts only while the cursor stands on a row.
    if (numeroQsos_ > 0 && consultaQsos_ && consultaQsos_->absolutePosition() >= 0) {
        const QString provinciaQso = consultaQsos_->text(QStringLiteral("Provincia"));
        // A QSO province equal to the card's adds nothing, and looking it up again would replace
        // the finer locator from box 2.
        if (!provinciaQso.isEmpty() && provinciaQso != provincia)
            geo::ObtieneLocatorProvincia(provinciaQso, locator);
        const QString recibido = consultaQsos_->text(QStringLiteral("QraLocatorRecibido"));
        if (!recibido.isEmpty()) locator = recibido;
    }
}

void FEstaciones::MuestraDistanciaRumbo(const QString& locator, const QString& barra) {
    float longitud = 0, latitud = 0;
    const float lonPropia = entrada_.LongitudPropiaEnUso(), latPropia = entrada_.LatitudPropiaEnUso();
    // 700000 marks a coordinate that has not been set, as in the defaults of ContextoEstaciones. A
    // float holds it exactly, so comparing with == works.
    const bool sinPosicion = lonPropia == 700000.0f || latPropia == 700000.0f;
    double brujula = 0.0;
    // The country's figures are used when the locator is blank, barra is not empty, the own
    // position is unset or the locator does not convert. The conversion stands last because it
    // also fills longitud and latitud for the other branch.
    if (locator.trimmed().isEmpty() || !barra.isEmpty() || sinPosicion ||
        !geo::ConvierteLocatorEnCoordenadas(locator, longitud, latitud)) {
        KmDistancia->setText(DistanciaPais->text());
        Rumbo->setText(RumboPais->text());
        // The country's short bearing, as the QSO windows point it.
        bool numero = false;
        // Only the first three characters are read: a label starting with 045 points the compass
        // to 45. If they are not a number, it points to 0.
        const int rumboPais = RumboPais->text().left(3).toInt(&numero);
        if (numero) brujula = rumboPais;
    } else {
        EstacionA->setText(QStringLiteral("ESTACIÓN A"));
        float distancia = 0, rumbo = 0;
        geo::CalculaDistanciaRumbo(lonPropia, latPropia, longitud, latitud, distancia, rumbo);
        // The cast drops the fraction: 1234.9 km shows as 1234. The compass bearing is likewise
        // rounded down, 57.8 becoming 57.
        KmDistancia->setText(QString::number(qint64(distancia)));
        Rumbo->setText(paises::TextoRumbos(rumbo));
        brujula = std::floor(rumbo);
    }
    radio::IndicaRumboBrujula(*Brujula, brujula);
}

}  // namespace bv::estaciones
