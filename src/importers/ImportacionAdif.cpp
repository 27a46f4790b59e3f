#include "importers/ImportacionAdif.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "comun/BasesLibro.h"
#include "importers/InsercionAdif.h"
#include "importers/RutinasImportacion.h"
#include "importers/TablaImportaciones.h"
#include "importers/Trazas.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

namespace bv::importadores {

namespace {

const QString kError = QStringLiteral("ERROR");

void Error(const QString& texto, QWidget* ventana) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, kError, ventana);
}

QString NoSeAbre(const QString& base, const db::DbError& e) {
    return QStringLiteral("No se puede abrir la base de datos %1:\r\n%2").arg(base, e.message());
}

const QString kTextoCancelado = QStringLiteral("El proceso de importación ha sido cancelado por el usuario.");
const QString kTextoFinLog =
    QStringLiteral("- El proceso de importación ha finalizado correctamente.") +
    QStringLiteral(" Deberá de ejecutar la utilidad 'RENUMERAR QSOS' ") +
    QStringLiteral(" para ordenarlos cronológicamente y asignarles número") + QStringLiteral(" de QSO.") +
    QLatin1Char('\r') + QStringLiteral("-También debe ejecutar la utilidad 'ACTUALIZAR ESTADÍSTICAS'") +
    QStringLiteral(" para incluir los QSO importados en las mismas.");
const QString kTextoFinQsl =
    QStringLiteral("- El proceso de ACTUALIZACIÓN de QSL recibidas ha finalizado correctamente.");
const QString kTextoError = QStringLiteral("El proceso de importación NO ha finalizado correctamente,") +
                            QStringLiteral(" posiblemente por problemas en el fichero ADIF, y NO") +
                            QStringLiteral(" se ha importado ningún QSO. Deberá revisar ese") +
                            QStringLiteral(" fichero y ajustarlo a los estándares de ADIF.");

QString Pregunta(TipoImportacion tipo) {
    switch (tipo) {
        case TipoImportacion::Eqsl:
            return QStringLiteral(" ¿Desea ACTUALIZAR las QSL recibidas de eQSL? ");
        case TipoImportacion::Lotw:
            return QStringLiteral(" ¿Desea ACTUALIZAR las QSL recibidas de LOTW? ");
        case TipoImportacion::Log:
            break;
    }
    return QStringLiteral(" ¿Desea INSERTAR los contactos? ");
}

// The staging rows go into the logbook in short commits, each after
// 200 ms of reading, and one before any question; after each, 120 ms of
// reading keeps its rows in memory with the logbook free, longer than the
// pause between two tries of a program that waits for it. So the logbook's
// write lock is never held for long, never while a dialog waits for the
// operator, and a waiting save gets its turn. Each commit holds whole
// records only: the row being read is still in memory.
// FilasImportacion checks every staged value in code before it writes it,
// as a recordset checks it: while the scan stages its rows, the staging
// table's size checks are not run again on every column of every row. The
// setting is the connection's and holds for the statements prepared while
// it lasts (changing it has the engine prepare them again); nothing but the
// staged rows is written meanwhile.
class SinComprobacionesEscaneo {
public:
    explicit SinComprobacionesEscaneo(db::Database& libro) : libro_(libro) {
        libro_.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    }
    ~SinComprobacionesEscaneo() {
        try {
            if (libro_.isOpen()) libro_.execute(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
        } catch (const db::DbError&) {
        }
    }
    SinComprobacionesEscaneo(const SinComprobacionesEscaneo&) = delete;
    SinComprobacionesEscaneo& operator=(const SinComprobacionesEscaneo&) = delete;

private:
    db::Database& libro_;
};

class TramosEscaneo : public AnfitrionEscaneo {
public:
    TramosEscaneo(AnfitrionEscaneo& anfitrion, db::Database& libro, FilasImportacion& filas)
        : anfitrion_(anfitrion), libro_(libro), filas_(filas) {
        tramo_.start();
    }
    void LineaLeida(qint64 numero) override {
        if (libre_ ? tramo_.elapsed() >= 120 : tramo_.elapsed() >= 200) Alterna();
        anfitrion_.LineaLeida(numero);
    }
    void LecturaTerminada(qint64 ultima) override { anfitrion_.LecturaTerminada(ultima); }
    QString EligeColumna(const QString& cabeza, const QString& valor) override {
        if (libre_) Alterna();
        libro_.commitTrans();
        const QString columna = anfitrion_.EligeColumna(cabeza, valor);
        libro_.beginTrans();
        tramo_.start();
        return columna;
    }
    // The rows still held, written in the transaction that ends the scan.
    void Termina() {
        if (libre_) Alterna();
    }

private:
    void Alterna() {
        if (libre_) {
            libro_.beginTrans();
            filas_.Retiene(false);
            filas_.Suelta();
        } else {
            libro_.commitTrans();
            filas_.Retiene(true);
            qCDebug(lcImportadores).noquote() << QStringLiteral("tramo de escaneo: %1 ms desde %2")
                                                     .arg(tramo_.elapsed())
                                                     .arg(tramo_.msecsSinceReference());
        }
        libre_ = !libre_;
        tramo_.start();
    }
    AnfitrionEscaneo& anfitrion_;
    db::Database& libro_;
    FilasImportacion& filas_;
    QElapsedTimer tramo_;
    bool libre_ = false;  // no transaction: the rows wait in memory
};

// The scan's problems, one a line, as the boxes name them.
QString Avisos(const ResultadoEscaneo& r) {
    QString t = r.avisos.join(QLatin1Char('\r'));
    if (r.otrosAvisos > 0) t += QStringLiteral("\r... y %1 problemas más.").arg(r.otrosAvisos);
    return t;
}

// What the run did, for the closing box: nothing left out without a word.
QString Recuento(TipoImportacion tipo, const ResultadoEscaneo& r, const CuentasInsercion& c) {
    QStringList lineas;
    if (tipo == TipoImportacion::Log) {
        lineas << QStringLiteral("- QSO insertados en el libro: %1.").arg(c.escritos);
        lineas << QStringLiteral("- QSO que ya estaban en el libro y no se han insertado: %1.").arg(c.repetidos);
        if (const QString omitidos = TextoOmitidos(c, QLatin1Char('\r')); !omitidos.isEmpty()) lineas << omitidos;
    }
    if (r.omitidos > 0)
        lineas << QStringLiteral("- Registros del fichero que no se han importado por estar cortados o mal "
                                 "formados: %1.")
                      .arg(r.omitidos);
    return lineas.join(QLatin1Char('\r'));
}

void CajaError(QWidget* ventana) {
    ui::msgBox(kTextoError, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error en el proceso de importación"),
               ventana);
}

}  // namespace

bool AbreBasesAdif(SesionUrdimex& s, QWidget* ventana) {
    const QString estaciones = QStringLiteral("Estacion.Mdb");
    const QString* abriendo = &s.BaseLibro;
    try {
        s.BaseLibroAbierta = db::Database::open(files::resolve(s.BaseLibro));
        abriendo = &s.BasePaises;
        s.BasePaisesAbierta = db::Database::open(files::resolve(s.BasePaises));
        abriendo = &estaciones;
        s.BaseEstacionesAbierta = db::Database::open(files::resolve(estaciones));
        abriendo = &s.BaseLibro;
        s.TablaLibro = s.BaseLibroAbierta->openRecordset(QStringLiteral("LibroRidedir"), db::RecordsetType::Table);
        s.TablaImportaciones = std::make_unique<FilasImportacion>(*s.BaseLibroAbierta);
        abriendo = &s.BasePaises;
        s.TablaDxcc = s.BasePaisesAbierta->openRecordset(QStringLiteral("Dxcc"), db::RecordsetType::Table);
        s.TablaPrefijos = s.BasePaisesAbierta->openRecordset(QStringLiteral("Prefijos"), db::RecordsetType::Table);
        abriendo = &estaciones;
        s.TablaEstaciones =
            s.BaseEstacionesAbierta->openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Table);
        return true;
    } catch (const db::DbError& e) {
        s.Cierra();
        Error(NoSeAbre(*abriendo, e), ventana);
        return false;
    }
}

SesionUrdimex::SesionUrdimex() = default;
SesionUrdimex::~SesionUrdimex() {
    Cierra();
}

void SesionUrdimex::Cierra() {
    TablaImportaciones.reset();
    for (auto* t : {&TablaEstaciones, &TablaLibro, &TablaDxcc, &TablaPrefijos}) {
        if (*t) (*t)->close();
        t->reset();
    }
    for (auto* b : {&BaseLibroAbierta, &BasePaisesAbierta, &BaseEstacionesAbierta}) {
        if (*b) (*b)->close();
        b->reset();
    }
}

bool LeeLibroActual(SesionUrdimex& s, QWidget* ventana) {
    s.BaseLibro = QStringLiteral("Vortana.Mdb");
    s.BasePaises = QStringLiteral("Terbalo.Mdb");
    s.ClaveLibroActual.clear();
    const QString indice = QStringLiteral("LibrosRidedir.mdb");
    try {
        auto libros = db::Database::open(files::resolve(indice), db::Database::Mode::ReadOnly);
        auto tabla = libros->openRecordset(QStringLiteral("LibroActual"), db::RecordsetType::Table);
        if (!tabla->eof()) {
            const QString clave = tabla->text(QStringLiteral("LibroActual"));
            if (!clave.isEmpty()) {
                const comun::NombresBases bases = comun::BasesDeLibro(clave);
                s.BaseLibro = bases.libro;
                s.BasePaises = bases.paises;
                s.ClaveLibroActual = clave;
            }
        }
        tabla->close();
        libros->close();
    } catch (const db::DbError& e) {
        Error(NoSeAbre(indice, e), ventana);
        return false;
    }

    try {
        auto libro = db::Database::open(files::resolve(s.BaseLibro), db::Database::Mode::ReadOnly);
        auto base = libro->openRecordset(QStringLiteral("EstacionBase"), db::RecordsetType::Table);
        s.IndicativoEstacionBase = base->eof() ? QString() : base->text(QStringLiteral("Indicativo"));
        const bool sinFila = base->eof();
        base->close();
        libro->close();
        if (sinFila)
            ui::msgBox(QStringLiteral("No hay creada la Estación Base.") + QStringLiteral("\r\n") +
                           QStringLiteral("Vuelva a ejecutar Brivante y utilice la opción 'Seleccionar o Crear Libro' "),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Advertencia"), ventana);
    } catch (const db::DbError& e) {
        Error(NoSeAbre(s.BaseLibro, e), ventana);
        return false;
    }
    return true;
}

void VerificaFicheroAdif(SesionUrdimex& s, AnfitrionEscaneo& anfitrion, QWidget* ventana) {
    if (lcImportadores().isDebugEnabled()) {
        QElapsedTimer ahora;
        ahora.start();
        qCDebug(lcImportadores).noquote() << QStringLiteral("comienzo a los %1").arg(ahora.msecsSinceReference());
    }
    if (!AbreBasesAdif(s, ventana)) return;

    QFile fichero(s.FicheroImportacion);
    if (!fichero.open(QIODevice::ReadOnly)) {
        const QString error = fichero.errorString();
        s.Cierra();
        Error(QStringLiteral("No se puede abrir el fichero %1:\r\n%2")
                  .arg(TextoCitado(QFileInfo(s.FicheroImportacion).fileName()), error),
              ventana);
        return;
    }

    // The file is staged in short commits (TramosEscaneo), the last one
    // before the question, so that no lock waits on the operator.
    ResultadoEscaneo resultado;
    try {
        SinComprobacionesEscaneo sinComprobar(*s.BaseLibroAbierta);
        s.BaseLibroAbierta->beginTrans();
        s.TablaImportaciones->Vacia();
        TramosEscaneo tramos(anfitrion, *s.BaseLibroAbierta, *s.TablaImportaciones);
        EscaneoAdif escaneo(*s.TablaImportaciones, s.Tipo, tramos);
        resultado = escaneo.Escanea(fichero);
        tramos.Termina();
        // What a rejected file staged before its fault stays, as whole records.
        s.BaseLibroAbierta->commitTrans();
    } catch (const db::DbError& e) {
        if (s.BaseLibroAbierta && s.BaseLibroAbierta->inTransaction()) s.BaseLibroAbierta->rollback();
        fichero.close();
        s.Cierra();
        Error(QStringLiteral("No se han podido guardar los registros leídos en la tabla Importaciones de %1:\r\n%2")
                  .arg(s.BaseLibro, e.message()),
              ventana);
        return;
    }
    fichero.close();

    using Fin = ResultadoEscaneo::Fin;
    if (resultado.fin != Fin::Correcto) {
        s.Cierra();
        QString texto = resultado.mensaje;
        if (resultado.fin == Fin::SinRegistros && !resultado.avisos.isEmpty())
            texto += QLatin1Char('\r') + Avisos(resultado);
        if (!texto.isEmpty()) Error(texto, ventana);
        if (resultado.fin != Fin::ErrorEscritura) CajaError(ventana);
        return;
    }

    QString final;
    bool hecho = true;
    // A file with problems is named as such; the operator decides whether
    // the rest goes in.
    const QString verificacion =
        resultado.avisos.isEmpty()
            ? QStringLiteral("- La verificación del fichero ADIF ha sido correcta.")
            : QStringLiteral("- La verificación del fichero ADIF ha encontrado estos problemas:") +
                  QLatin1Char('\r') + Avisos(resultado) + QLatin1Char('\r') +
                  QStringLiteral("- Los demás registros (%1) se han leído enteros.").arg(resultado.registros);
    s.Cuentas = {};
    const ui::Answer respuesta =
        ui::msgBox(verificacion + QLatin1Char('\r') + Pregunta(s.Tipo), ui::Buttons::YesNo,
                   resultado.avisos.isEmpty() ? ui::Icon::Question : ui::Icon::Warning,
                   QStringLiteral("Insertar contactos"), ventana);
    if (respuesta != ui::Answer::Yes) {
        final = kTextoCancelado;
    } else if (s.Tipo == TipoImportacion::Log) {
        final = kTextoFinLog;
        hecho = InsertaQsosAdif(s, ventana);
    } else {
        final = kTextoFinQsl;
        hecho = ActualizaQslRecibidasAdif(s, ventana);
    }
    s.Cierra();
    // A run that wrote nothing never ends with the success text.
    if (!hecho) {
        CajaError(ventana);
        return;
    }
    if (respuesta == ui::Answer::Yes) {
        const QString recuento = Recuento(s.Tipo, resultado, s.Cuentas);
        if (!recuento.isEmpty()) final = recuento + QLatin1Char('\r') + final;
    }
    ui::msgBox(final, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Fin de importación"), ventana);
}

}  // namespace bv::importadores
