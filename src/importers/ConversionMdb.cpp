/*
 * Converts an already opened source recordset into the station directory and the logbook, driven
 * by the conversion window and its list of pairs. ConvierteBaseMdb first writes and commits the
 * stations, asks whether to go on, settles bands and modes in a pass of their own, and then writes
 * the QSOs, looking each station up among the cards just stored. The current callsign and its
 * suffix are shared variables that reglaIndicativo refreshes from the source's current record. A
 * record that cannot be stored undoes its whole pass, unlike in the dBase conversion, where it is
 * merely counted.
 */
#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>

#include "countries/Paises.h"
#include "importers/ConversionDbase.h"
#include "importers/NormalizacionDbase.h"
#include "importers/NormalizacionMdb.h"
#include "importers/RutinasImportacion.h"
#include "importers/Sarmex.h"
#include "platform/clock/Clock.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

const QString kIndicativo = QStringLiteral("Indicativo");

// Target name to source ordinal, in the order of the list box.
class ParesMdb {
public:
    ParesMdb(const QListWidget& lista, const db::Recordset& origen) {
        for (int i = 0; i < lista.count(); ++i) {
            QString fuente, destino;
            SeparaEquivalencia(lista.item(i)->text(), fuente, destino);
            // The two lists run side by side, so both grow together and only for a new target: of
            // two pairs with the same target the first counts.
            if (!destinos_.contains(destino)) {
                destinos_ << destino;
                fuentes_ << origen.fieldIndex(fuente);
            }
        }
    }
    // True also when the pair names a field that the source lacks; its ordinal is then -1 and
    // Valor gives an invalid value.
    bool Tiene(const QString& destino) const { return destinos_.contains(destino); }
    QVariant Valor(const db::Recordset& origen, const QString& destino) const {
        const qsizetype i = destinos_.indexOf(destino);
        // No pair, a missing source field and a value that cannot be read all give the same
        // invalid QVariant, which the callers treat as empty.
        if (i < 0 || fuentes_[i] < 0) return {};
        try {
            return origen.value(fuentes_[i]);
        } catch (const db::DbError&) {
            return {};
        }
    }

private:
    QStringList destinos_;
    QVector<int> fuentes_;
};

QString Hoy() {
    return platform::Clock::nowUtc().date().toString(QStringLiteral("dd-MM-yyyy"));
}

// The stop of a pass: nothing of it stays; only "&Salir" is left.
void Detiene(Igualar& v, db::Transaction& escritura, const QString& texto) {
    // The rollback comes before the message, so that no write lock is held while the window waits
    // for the operator.
    escritura.rollback();
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
}

void Termina(Igualar& v, SesionSarmex& s) {
    // The country tables are closed before they are let go. Either may be null already, so calling
    // this again does no harm.
    if (s.TablaDxcc) s.TablaDxcc->close();
    if (s.TablaPrefijos) s.TablaPrefijos->close();
    s.TablaDxcc.reset();
    s.TablaPrefijos.reset();
    v.Cancelar->setText(QStringLiteral("&Salir"));
    v.Cancelar->setEnabled(true);
}

}  // namespace

void ConvierteBaseMdb(Igualar& v, SesionSarmex& s) {
    // The variant changes several rules below: for Pelmex the hyphen in a callsign stays, only
    // records of the chosen book count, Base is always "FIJA", and missing signal reports are not
    // filled in.
    const bool pelmex = s.Variante == VarianteMdb::Pelmex;
    if (!s.TablaOrigen || !s.TablaLibro || !s.TablaEstaciones) {
        v.Habilita(true);
        return;
    }
    db::Recordset& origen = *s.TablaOrigen;
    const ParesMdb pares(*v.Equivalencia, origen);
    // Checked before anything is written: the callsign is the key of the station cards, and a QSO
    // without one would be left out anyway.
    if (!pares.Tiene(kIndicativo)) {
        ui::beep();
        ui::msgBox(QStringLiteral("Falta la equivalencia del campo Indicativo: sin ella no se puede convertir "
                                  "ningún registro."),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR EN EQUIVALENCIAS"), &v);
        v.Habilita(true);
        return;
    }
    v.PanelCuentas->setValue(0);
    // The logbook's own resolution, with the QSO's date (none: today).
    paises::EstadoPaises resolucion;
    // The country data are an extra here: if the database is not open or cannot be used, the
    // conversion goes on and the fields that depend on it are not filled by a search.
    bool conPaises = false;
    if (s.BasePaisesAbierta) {
        try {
            resolucion.AbreBasePaises(s.BasePaisesAbierta);
            conPaises = true;
        } catch (const db::DbError&) {
            conPaises = false;
        }
    }
    struct Pais {
        QString dxcc, pais, continente, waz, itu;
    };
    // Returns copies, because the next search changes the state that the pointers lead into. A
    // failed search and an unknown country both give no value.
    const auto pais = [&](const QString& indicativo, std::optional<QDate> fecha = std::nullopt) -> std::optional<Pais> {
        if (!conPaises) return std::nullopt;
        try {
            resolucion.BuscaPaisIndicativo(indicativo, fecha);
        } catch (const db::DbError&) {
            return std::nullopt;
        }
        const paises::PaisDxcc* p = resolucion.PaisEncontrado ? resolucion.TablaDxcc() : nullptr;
        if (!p) return std::nullopt;
        Pais r{p->Dxcc, p->Pais, p->Continente, p->Waz, p->Itu};
        // A region found within the country has the better continent and zones; the Dxcc and the
        // country's name are kept.
        if (const paises::RegionPais* region = resolucion.ConsultaRegiones.filaActual()) {
            r.continente = region->Continente;
            r.waz = region->Waz;
            r.itu = region->Itu;
        }
        return r;
    };
    v.PanelProceso->setTitle(QStringLiteral("GENERANDO BASE DE DATOS ESTACIONES"));
    v.PanelProceso->setVisible(true);
    QApplication::processEvents();

    qint64 total = 0;
    // An empty recordset is at its beginning and at its end at once. It must not be moved in, and
    // total stays 0.
    if (!origen.bof() || !origen.eof()) {
        origen.moveLast();
        total = origen.recordCount();
        origen.moveFirst();
    }
    const auto avance = [&](qint64 n) {
        v.PanelCuentas->setValue(total > 0 ? int(double(n) * 100.0 / double(total)) : 100);
    };

    db::Recordset& est = *s.TablaEstaciones;
    est.setIndex(QStringLiteral("ClaveIndicativo"));
    const QVector<db::FieldDef> camposEst = est.fields();
    const int iIndEst = est.fieldIndex(kIndicativo);
    const int largo = iIndEst >= 0 ? camposEst[iIndEst].size : 0;
    // Every search and every store of a callsign goes through this cut. If one of them used the
    // full text, a call longer than the field would not find its own card.
    const auto corta = [&](const QString& t) { return largo > 0 ? t.left(largo) : t; };

    QString indicativo, barra;
    const auto reglaIndicativo = [&] {
        const QVariant valor = pares.Valor(origen, kIndicativo);
        indicativo = Vacio(valor) ? QString() : ComoTexto(valor).trimmed();
        if (!pelmex) {
            const qsizetype guion = indicativo.indexOf(QLatin1Char('-'));
            // Only the first hyphen is taken out: "AB-1CD" becomes "AB1CD", and "AB-1-CD" becomes
            // "AB1-CD".
            if (guion >= 0) indicativo.remove(guion, 1);
        }
        // Emptied first, so that the suffix of the previous record cannot pass to this one.
        barra.clear();
        SeparaBarraOrigen(indicativo, barra, s.Variante);
    };

    // Station pass: one commit at its end.
    {
        db::Transaction escritura(*s.BaseEstacionesAbierta);
        qint64 n = 0;
        for (; !origen.eof(); origen.moveNext()) {
            // Raised for every source record, including those without a callsign, so the number in
            // a message is the place in the source, counted from 1.
            ++n;
            reglaIndicativo();
            if (!indicativo.isEmpty()) {
                try {
                    // Sought as stored: a long call met again finds its card.
                    est.seek(QStringLiteral("="), {corta(indicativo)});
                    if (est.noMatch()) {
                        est.addNew();
                        EmpiezaFicha(est, camposEst);
                        est.setValue(iIndEst, corta(indicativo));
                    } else {
                        est.edit();
                    }
                    for (int c = 0; c < camposEst.size(); ++c) {
                        const db::FieldDef& f = camposEst[c];
                        // The key was set above when the card was made, and a Counter field gets
                        // its number from the database, so neither takes a value from a pair.
                        if (c == iIndEst || f.type == db::FieldType::Counter || !pares.Tiene(f.name)) continue;
                        const QVariant valor = pares.Valor(origen, f.name);
                        // An empty source value leaves the card's own value in place.
                        if (Vacio(valor)) continue;
                        QString t = ComoTexto(valor);
                        if (f.type == db::FieldType::Text && f.size > 0) t = t.left(f.size);
                        const QVariant dato = ParaCampo(t.trimmed(), f);
                        if (dato.isValid()) est.setValue(c, dato);
                    }
                    // Searched without the suffix and without a date, as a card stands for the
                    // station itself and not for one contact.
                    if (const auto hallado = pais(indicativo)) {
                        const int iPais = est.fieldIndex(QStringLiteral("Pais"));
                        if (iPais >= 0) est.setValue(iPais, hallado->pais);
                    }
                    est.update();
                } catch (const db::DbError& e) {
                    // The open edit is given up first, and only then does Detiene roll the
                    // transaction back.
                    if (est.editMode() != db::Recordset::EditMode::None) est.cancelUpdate();
                    Detiene(v, escritura,
                            QStringLiteral("El registro %1 (%2) no se ha podido guardar en el directorio de "
                                           "estaciones: %3\r\nNo se ha guardado ninguna estación.")
                                .arg(n)
                                .arg(TextoCitado(indicativo), e.message()));
                    Termina(v, s);
                    return;
                }
            }
            avance(n);
        }
        // Committed before the question that follows, so the stations stay even if the operator
        // does not want the logbook.
        escritura.commit();
    }

    if (ui::msgBox(QStringLiteral("¿ Se actualiza el LIBRO de RIDEDIR con estos datos ?"), ui::Buttons::YesNo,
                   ui::Icon::Question, QString(), &v) != ui::Answer::Yes) {
        v.Cancelar->setText(QStringLiteral("&Salir"));
        v.Cancelar->setEnabled(true);
        return;
    }

    // Logbook pass: one commit at its end.
    v.PanelProceso->setTitle(QStringLiteral("GENERANDO LIBRO DE RIDEDIR"));
    v.PanelCuentas->setValue(0);
    QApplication::processEvents();
    db::Recordset& libro = *s.TablaLibro;
    const QVector<db::FieldDef> campos = libro.fields();
    const auto indice = [&](const char* nombre) { return libro.fieldIndex(QLatin1String(nombre)); };
    const int iInd = indice("Indicativo"), iBarra = indice("Barra"), iHora = indice("HoraQso"),
              iBase = indice("Base"), iPropio = indice("IndicativoPropio"), iModo = indice("Modo"),
              iRsR = indice("RsRecibido"), iRsE = indice("RsEnviado"), iVia = indice("QsoVia"),
              iDxcc = indice("Dxcc"), iCont = indice("Continente"), iWaz = indice("Waz"), iItu = indice("Itu");
    // Bands and modes settled first: no write lock is held while a question
    // waits for the operator.
    const bool banda = pares.Tiene(QStringLiteral("Banda")), modo = pares.Tiene(QStringLiteral("Modo"));
    const int iLibro = pelmex ? origen.fieldIndex(QStringLiteral("IDLibro")) : -1;
    const auto ajeno = [&] {
        if (!pelmex) return false;
        try {
            // A record belongs to another book when its IDLibro differs, is Null or cannot be
            // read, or when the source has no such field. In doubt it is passed over, so that no
            // QSO of another book gets in.
            return iLibro < 0 || origen.value(iLibro).isNull() || origen.value(iLibro).toLongLong() != s.LibroOrigen;
        } catch (const db::DbError&) {
            return true;
        }
    };
    // An empty source has no first record to move to.
    const auto alPrincipio = [&] {
        if (total > 0) origen.moveFirst();
    };
    // One entry for each source record, in source order. The writing loop finds them by position,
    // so this loop and that one must visit the same records.
    QVector<QString> bandas, modos;
    for (alPrincipio(); !origen.eof(); origen.moveNext()) {
        QString t;
        if (ajeno()) {
            // Records of another book get empty entries too. Without them each later QSO would
            // take the band and mode of a different record.
            bandas << t;
            modos << t;
            continue;
        }
        if (banda) {
            const QVariant valor = pares.Valor(origen, QStringLiteral("Banda"));
            t = Vacio(valor) ? QString() : ComoTexto(valor);
            v.NormalizaBandaMdb(t);
        }
        bandas << t;
        // Emptied so that a log without a pair for the mode does not get the band in its place.
        t.clear();
        if (modo) {
            const QVariant valor = pares.Valor(origen, QStringLiteral("Modo"));
            t = Vacio(valor) ? QString() : ComoTexto(valor);
            v.NormalizaModoOrigen(t);
            if (pelmex) QApplication::processEvents();
        }
        modos << t;
    }
    // Begun only now that the questions have been answered; from here on the pass waits for the
    // operator only when it stops or has ended.
    db::Transaction escritura(*s.BaseLibroAbierta);
    qint64 n = 0;
    Omitidos omitidos;
    const int iFecha = indice("FechaQso");
    alPrincipio();
    for (; !origen.eof(); origen.moveNext()) {
        // Counted before the test for another book, which keeps n - 1 equal to the position in
        // bandas and modos.
        ++n;
        QString fallo;
        if (ajeno()) {
            avance(n);
            QApplication::processEvents();
            continue;
        }
        try {
            libro.addNew();
            const auto texto = [&](int i) { return i >= 0 ? libro.text(i) : QString(); };
            const auto pon = [&](int i, const QString& t) {
                if (i < 0) return;
                const QVariant dato = ParaCampo(t, campos[i]);
                // A value that the field refuses is dropped and the field keeps what it had, so a
                // later default can still apply.
                if (dato.isValid()) libro.setValue(i, dato);
            };
            for (int c = 0; c < campos.size() && fallo.isEmpty(); ++c) {
                const db::FieldDef& f = campos[c];
                if (f.type == db::FieldType::Counter || !pares.Tiene(f.name)) continue;
                const QVariant valor = pares.Valor(origen, f.name);
                const QString nombre = f.name;
                if (nombre == kIndicativo) {
                    // The shared callsign and suffix are refreshed here, and the steps after this
                    // loop rely on them.
                    reglaIndicativo();
                    pon(c, corta(indicativo));
                    pon(iBarra, barra);
                } else if (nombre == u"Banda") {
                    pon(c, bandas.value(n - 1));
                } else if (nombre == u"Modo") {
                    QString t = modos.value(n - 1);
                    if (t == u"LSB" || t == u"USB") t = QStringLiteral("SSB");
                    pon(c, t);
                } else if (nombre == u"FechaQso") {
                    // A row without its date is left out below, by name.
                    if (Vacio(valor)) continue;
                    QString t = ComoTexto(valor);
                    if (!NormalizaFechaOrigen(t, s.Variante) || !ParaCampo(t, f).isValid()) {
                        fallo = QStringLiteral("La fecha «%1» del registro %2 no es válida.").arg(TextoCitado(ComoTexto(valor))).arg(n);
                        continue;
                    }
                    pon(c, t);
                } else if (nombre == u"FechaReciboQsl" || nombre == u"FechaEnvioQsl") {
                    QString marca;
                    // A yes/no field says only that the card was sent or received, so true gets
                    // today's date and false leaves the date empty.
                    if (!pelmex && valor.metaType().id() == QMetaType::Bool)
                        marca = valor.toBool() ? Hoy() : QString();
                    else
                        marca = Vacio(valor) ? QString() : ComoTexto(valor).trimmed().toUpper();
                    if (marca.isEmpty() || marca == u"N") continue;
                    // Only a mark of exactly "S" stands for today. Any other text is tried as a
                    // date, and one that cannot be read is skipped without stopping the pass,
                    // unlike the date of the QSO.
                    if (marca == u"S") marca = Hoy();
                    if (NormalizaFechaOrigen(marca, s.Variante)) pon(c, marca);
                } else {
                    if (Vacio(valor)) continue;
                    QString t = nombre == u"HoraQso" ? ComoHora(valor) : ComoTexto(valor);
                    const int ancho = AnchoCampo(f);
                    if (ancho >= 0) t = t.left(ancho);
                    pon(c, t.trimmed());
                }
            }
            if (!fallo.isEmpty()) {
                libro.cancelUpdate();
                Detiene(v, escritura, fallo + QStringLiteral("\r\nNo se ha guardado ningún QSO."));
                Termina(v, s);
                return;
            }
            // Read back from the new record, so it is the value as the logbook took it. The
            // callsign is tested before the date, so a record lacking both is reported once, by
            // its number.
            if (texto(iInd).isEmpty()) {
                libro.cancelUpdate();
                omitidos.SinIndicativo(n);
            } else if (iFecha < 0 || libro.value(iFecha).isNull()) {
                // No date is made up for a QSO.
                libro.cancelUpdate();
                // Copies are joined, so that the shared indicativo and barra keep their separate
                // values.
                QString completo = indicativo, parte = barra;
                UneBarraOrigen(completo, parte);
                omitidos.SinFecha(completo);
            } else {
                QString hora = texto(iHora);
                NormalizaHoraDbase(hora);
                pon(iHora, hora);
                // The other variant keeps a base that the source brought and gets "FIJA" only when
                // it is empty.
                if (pelmex || texto(iBase).isEmpty()) pon(iBase, QStringLiteral("FIJA"));
                pon(iPropio, s.IndicativoEstacionBase);
                if (!pelmex) {
                    const QString modo = texto(iModo);
                    // Telegraphy and RTTY reports have a third figure for tone, hence 599, while
                    // the other modes get 59. The mode must be in the record already, which is why
                    // this follows the field loop.
                    const QString rs = modo == u"CW" || modo == u"RTTY" ? QStringLiteral("599") : QStringLiteral("59");
                    if (texto(iRsR).isEmpty()) pon(iRsR, rs);
                    if (texto(iRsE).isEmpty()) pon(iRsE, rs);
                }
                if (!texto(iVia).isEmpty()) AjustaQsoVia();
                else pon(iVia, QStringLiteral("N"));
                est.seek(QStringLiteral("="), {corta(indicativo)});
                if (!est.noMatch())
                    for (const char* nombre : {"Provincia", "Operador", "Poblacion", "CodigoMunicipio"}) {
                        const int e = est.fieldIndex(QLatin1String(nombre));
                        // A filled card field replaces what the source brought for this QSO, and
                        // does so with or without a suffix. The dBase conversion differs: there
                        // the card only fills empty fields.
                        if (e >= 0 && !est.text(e).isEmpty()) pon(indice(nombre), est.text(e));
                    }
                QString completo = indicativo, parte = barra;
                UneBarraOrigen(completo, parte);
                // The suffix is stored again, as the joining may have changed it.
                pon(iBarra, parte);
                const QVariant fecha = libro.value(iFecha);
                // The logbook may give the date back as a date or as a date and time; both are
                // brought down to the day that the country search needs.
                const QDate dia = fecha.metaType().id() == QMetaType::QDate ? fecha.toDate() : fecha.toDateTime().date();
                if (const auto hallado = pais(completo, dia.isValid() ? std::optional<QDate>(dia) : std::nullopt)) {
                    pon(iDxcc, hallado->dxcc);
                    pon(iCont, hallado->continente);
                    pon(iWaz, hallado->waz);
                    pon(iItu, hallado->itu);
                }
                libro.update();
            }
        } catch (const db::DbError& e) {
            // After a failure in update or earlier the new record may still be open; it has to be
            // dropped before the rollback.
            if (libro.editMode() != db::Recordset::EditMode::None) libro.cancelUpdate();
            Detiene(v, escritura,
                    QStringLiteral("El registro %1 (%2) no se ha podido guardar en el libro: %3\r\n"
                                   "No se ha guardado ningún QSO.")
                        .arg(n)
                        .arg(TextoCitado(indicativo), e.message()));
            Termina(v, s);
            return;
        }
        avance(n);
        QApplication::processEvents();
    }
    // The success message comes after the commit, so it is not shown for rows that failed to be
    // stored.
    escritura.commit();
    ui::beep();
    QString final = QStringLiteral("El proceso de CONVERSION ha finalizado correctamente. \n\nDeberá ejecutar las "
                                   "utilidades ACTUALIZAR ESTADÍSTICAS, para que estas sean reales, y RENUMERAR QSOS "
                                   "para ordenarlos cronológicamente");
    // The rows left out are no failure of the pass, so they are added to the closing message with
    // their cause.
    if (const QString dejados = omitidos.Texto(); !dejados.isEmpty()) final += QStringLiteral("\n\n") + dejados;
    ui::msgBox(final, ui::Buttons::Ok, ui::Icon::Information, QString(), &v);
    Termina(v, s);
}

}  // namespace bv::importadores
