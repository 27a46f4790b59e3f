/*
 * Widens, moves, renames and adds columns in the label, listing and QSL card tables of the logbook
 * database, and creates the header and active-design tables of the label designs. Most widening
 * goes through AmpliaSiEstrecho, whose size test makes a finished step do nothing on the next run.
 * Where a second table depends on the first, both change in one transaction. Order matters: the
 * steps that add a column at its early width belong before those that widen it, and
 * CreaTablaQslUsuario before ActualizaQslUsuarioConNota.
 */
#include "schema/PasosEtiquetas.h"

#include "schema/PasosInternos.h"

#include <QFileInfo>

namespace bv::schema {

using db::Database;
using db::FieldDef;
using db::FieldType;
using interno::AnadeConValores;

namespace {

const QString kDatos = QStringLiteral("DatosEtiquetasQsl");
const QString kListado = QStringLiteral("ListadoEtiquetasQsl");
const QString kListados = QStringLiteral("Listados");

// For steps that move a column as they widen it. Steps that leave a column where it stands pass a
// plain CampoTexto, without a position.
FieldDef TextoEn(const QString& nombre, int tamano, int posicion) {
    FieldDef campo = CampoTexto(nombre, tamano);
    campo.ordinalPosition = posicion;
    return campo;
}

// When `campo` of `tabla` is narrower than `menorQue`, re-creates it as
// Text(tamano) at `posicion`, values kept. Returns whether it did.
bool AmpliaSiEstrecho(Database& base, const QString& tabla, const QString& campo, int menorQue, int tamano,
                      int posicion) {
    // `menorQue` is the test and `tamano` the result: with 21 and 25, a Text(20) becomes Text(25)
    // while a Text(22) stays. `tamano` must not be below `menorQue`, or each run would re-create
    // the field again.
    if (TamanoCampo(base, tabla, campo) >= menorQue) return false;
    base.recreateField(tabla, campo, TextoEn(campo, tamano, posicion), true);
    return true;
}

// The shape of most steps here: the first table, and the second only when
// the first needed the change; one transaction for both.
void AmpliaEnDosTablas(const QString& baseLibro, const QString& campo, int menorQue, int tamano,
                       int posicion) {
    BaseDeUnPaso base(baseLibro, false);
    // The first table's width is the only sign that the step has run. If it were committed alone
    // and the second change failed, the next run would find it wide enough and not come back to
    // the second table.
    EnUnaTransaccion(*base, [&] {
        if (AmpliaSiEstrecho(*base, kListado, campo, menorQue, tamano, posicion))
            AmpliaSiEstrecho(*base, kDatos, campo, menorQue, tamano, posicion);
    });
}

void AmpliaEnUnaTabla(const QString& baseLibro, bool conReintento, const QString& tabla, const QString& campo,
                      int menorQue, int tamano, int posicion) {
    BaseDeUnPaso base(baseLibro, conReintento);
    EnUnaTransaccion(*base, [&] { AmpliaSiEstrecho(*base, tabla, campo, menorQue, tamano, posicion); });
}

}  // namespace

void AmpliaDatoQsoEtiquetas(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    EnUnaTransaccion(*base, [&] {
        // DatoManager hangs on this result: if DatoQso already has 20 or more, the stored labels
        // are not looked at. The new field shares the transaction because a later run would stop
        // here.
        if (!AmpliaSiEstrecho(*base, kListado, QStringLiteral("DatoQso"), 20, 20, 0)) return;
        AnadeCamposQueFalten(*base, kDatos, {CampoTexto(QStringLiteral("DatoManager"), 10)});
    });
}

void AmpliaDatoModoEtiquetas(const QString& baseLibro) {
    AmpliaEnDosTablas(baseLibro, QStringLiteral("DatoModo"), 6, 6, 5);
}

void AmpliaDatoBandaEtiquetas(const QString& baseLibro) {
    // Asks for position 5, as AmpliaDatoModoEtiquetas does, so the order of the two steps can
    // affect the order of the columns.
    AmpliaEnDosTablas(baseLibro, QStringLiteral("DatoBanda"), 22, 22, 5);
}

void ActualizaQslUsuarioConNota(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    // The card position and font as the layout window keeps them: single
    // precision, whatever the machine's decimal mark.
    EnUnaTransaccion(*base, [&] {
        // The condition looks at Campo alone, so a "Nota" row that the user has moved or
        // recoloured counts as present. The casts to double carry the values already rounded to
        // single precision, which fit the Single columns exactly.
        SiembraFila(*base, QStringLiteral("QslUser"), QStringLiteral("Campo = ?"), {QStringLiteral("Nota")},
                    {{QStringLiteral("Campo"), QStringLiteral("Nota")},
                     {QStringLiteral("Col"), static_cast<double>(4968.621f)},
                     {QStringLiteral("Fila"), static_cast<double>(4999.806f)},
                     {QStringLiteral("Color"), 0},
                     {QStringLiteral("Imprimir"), QStringLiteral("SI")},
                     {QStringLiteral("Font"), 10.0}});
    });
}

void CreaTablaQslUsuario(const QString& baseLibro, const QString& plantillaLibro) {
    const QString tabla = QStringLiteral("QslUser");
    // The shipped rows are read before the logbook is touched: a template that
    // cannot be read leaves an empty table, which the layout window reports.
    QVector<QVariantList> filas;
    // An empty path, a missing file and a template without QslUser all end the same way, with no
    // rows to copy.
    if (!plantillaLibro.isEmpty() && QFileInfo::exists(plantillaLibro)) {
        try {
            auto plantilla = Database::open(plantillaLibro, Database::Mode::ReadOnly);
            if (ExisteTabla(*plantilla, tabla)) {
                auto rs = plantilla->openRecordset(
                    QStringLiteral("SELECT Campo, Col, Fila, Color, Font, Imprimir FROM QslUser"),
                    db::RecordsetType::Snapshot);
                for (; !rs->eof(); rs->moveNext())
                    filas.append({rs->value(0), rs->value(1), rs->value(2), rs->value(3), rs->value(4),
                                  rs->value(5)});
            }
        } catch (const db::DbError&) {
            // A read that breaks off halfway drops the rows already collected, so the logbook gets
            // the whole shipped layout or none of it.
            filas.clear();
        }
    }
    BaseDeUnPaso base(baseLibro, false);
    EnUnaTransaccion(*base, [&] {
        // Rows are written only into a table made here; an existing layout is kept and what was
        // read from the template goes unused.
        if (!ExisteTabla(*base, tabla)) {
            CreaTabla(*base, tabla,
                      {CampoTexto(QStringLiteral("Campo"), 16), Campo(QStringLiteral("Col"), FieldType::Single),
                       Campo(QStringLiteral("Fila"), FieldType::Single),
                       Campo(QStringLiteral("Color"), FieldType::Integer),
                       Campo(QStringLiteral("Font"), FieldType::Single), CampoTexto(QStringLiteral("Imprimir"), 2)});
            // Values go in by position: the SELECT above, the appended list and this INSERT must
            // keep the same column order, which differs from that of SiembraFila in
            // ActualizaQslUsuarioConNota.
            for (const QVariantList& fila : filas)
                base->execute(QStringLiteral("INSERT INTO QslUser (Campo, Col, Fila, Color, Font, Imprimir) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                              fila);
        }
        // Outside the test for QslUser, so a logbook that has the layout but lacks the size fields
        // gets them too. At about 567 twips to the centimetre, 10.5 cm gives 5953.5 and 14.85 cm
        // gives 8419.95.
        interno::AnadeConValores(*base, QStringLiteral("Control"),
                                 {Campo(QStringLiteral("AltoQsl"), FieldType::Single),
                                  Campo(QStringLiteral("AnchoQsl"), FieldType::Single)},
                                 {{QStringLiteral("AltoQsl"), 10.5 * 567.0},
                                  {QStringLiteral("AnchoQsl"), 14.85 * 567.0}});
    });
}

void AmpliaDatoQsoListado(const QString& baseLibro) {
    // The limit of 21 also catches the Text(20) that AmpliaDatoQsoEtiquetas leaves, and takes it
    // to 25.
    AmpliaEnUnaTabla(baseLibro, false, kListado, QStringLiteral("DatoQso"), 21, 25, 0);
}

void AnadeLineasEtiqueta1a6(const QString& baseLibro) {
    QVector<FieldDef> lineas;
    // Created with 50 characters, which AmpliaLineasEtiqueta later finds below its limit of 51 and
    // takes to 60.
    for (int i = 1; i <= 6; ++i) lineas.append(CampoTexto(QStringLiteral("Linea%1Etiqueta").arg(i), 50));
    AnadeConValores(baseLibro, false, kListado, lineas);
}

void AnadeCampoEstacionBaseEtiquetas(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kDatos, {CampoTexto(QStringLiteral("EstacionBase"), 16)});
}

void AnadeCampoPaisDirecciones(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, QStringLiteral("DatosDirecciones"),
                    {CampoTexto(QStringLiteral("Pais"), 20)});
}

void AmpliaLineasEtiqueta(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    EnUnaTransaccion(*base, [&] {
        // A position far beyond any column count, 1048576, which stands for the end of the table.
        // As the lines are moved there one after another, they keep their order 1 to 6.
        constexpr int kAlFinal = 1 << 20;
        for (int i = 1; i <= 6; ++i) {
            const QString linea = QStringLiteral("Linea%1Etiqueta").arg(i);
            if (!AmpliaSiEstrecho(*base, kListado, linea, 51, 60, kAlFinal)) break;
        }
    });
}

void AnadeCampoLinea7Etiqueta(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kListado, {CampoTexto(QStringLiteral("Linea7Etiqueta"), 60)});
}

void AnadeCampoDatoNumQso(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    const FieldDef numero = Campo(QStringLiteral("DatoNumQso"), FieldType::Long);
    EnUnaTransaccion(*base, [&] {
        // The call returns the fields it added, so an empty result means that the work table had
        // DatoNumQso already and the stored labels are left alone.
        if (AnadeCamposQueFalten(*base, kListado, {numero}).isEmpty()) return;
        AnadeCamposQueFalten(*base, kDatos, {numero});
    });
}

// AmpliaDatoQsoEtiquetas widens DatoQso only in the work table; this step does the same for the
// stored labels, by their own width.
void AmpliaDatoQsoDatosEtiquetas(const QString& baseLibro) {
    AmpliaEnUnaTabla(baseLibro, false, kDatos, QStringLiteral("DatoQso"), 20, 20, 0);
}

void AnadeCampoDatoDME(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kDatos, {CampoTexto(QStringLiteral("DatoDME"), 6)});
}

void AmpliaPideQslListados(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, true);
    EnUnaTransaccion(*base, [&] {
        // Tests for exactly 8, not for a minimum, so a wider field is also re-created: Text(10)
        // becomes Text(8).
        if (TamanoCampo(*base, kListados, QStringLiteral("PideQsl")) == 8) return;
        base->recreateField(kListados, QStringLiteral("PideQsl"), CampoTexto(QStringLiteral("PideQsl"), 8),
                            true);
    });
}

void AnadeCampoFrecuenciaListados(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, kListados, {CampoTexto(QStringLiteral("Frecuencia"), 10)});
}

void RenombraEstacionBaseListados(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    // The new name is the sign that the step has run. It must be tested first, since after the
    // change there is no EstacionBase left to re-create.
    if (ExisteCampo(*base, kListados, QStringLiteral("IndicativoPropio"))) return;
    RecreaCampoConservando(*base, kListados, QStringLiteral("EstacionBase"),
                           CampoTexto(QStringLiteral("IndicativoPropio"), 24));
}

void AnadeCampoPaginaEtiquetas(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, QStringLiteral("DatosEtiquetasQSL"),
                    {Campo(QStringLiteral("Pagina"), FieldType::Long)});
}

namespace {

// One shape for the four families of designs, 13 fields in all. The measures are stored as text of
// up to 5 characters, while Filas and Columnas are numbers. Etiqueta has the same width as
// EtiquetaActiva in CreaDisenoActivo; keep them equal so that a design's name fits both.
void CreaCabecera(const QString& baseLibro, const char* tabla) {
    QVector<FieldDef> campos{CampoTexto(QStringLiteral("Etiqueta"), 48)};
    for (const char* medida : {"AnchoHoja", "AltoHoja", "AnchoEtiqueta", "AltoEtiqueta", "MargenSuperior",
                               "MargenInferior", "MargenIzquierdo", "MargenDerecho"})
        campos.append(CampoTexto(QString::fromLatin1(medida), 5));
    campos.append(Campo(QStringLiteral("Filas"), FieldType::Integer));
    campos.append(Campo(QStringLiteral("Columnas"), FieldType::Integer));
    campos.append(CampoTexto(QStringLiteral("PrimeraFila"), 2));
    campos.append(CampoTexto(QStringLiteral("UltimaFila"), 2));
    BaseDeUnPaso base(baseLibro, true);
    interno::CreaTablaSiFalta(*base, QString::fromLatin1(tabla), campos);
}

void CreaDisenoActivo(const QString& baseLibro, bool conReintento, const char* tabla) {
    BaseDeUnPaso base(baseLibro, conReintento);
    interno::CreaTablaSiFalta(*base, QString::fromLatin1(tabla),
                              {CampoTexto(QStringLiteral("EtiquetaActiva"), 48)});
}

}  // namespace

void CreaTablaEtiquetasUsuario(const QString& baseLibro) {
    CreaCabecera(baseLibro, "EtiquetasUsuario");
}
void CreaTablaQslVariosQso(const QString& baseLibro) {
    CreaCabecera(baseLibro, "QSLVariosQso");
}
void CreaTablaEtiquetasDirec(const QString& baseLibro) {
    CreaCabecera(baseLibro, "EtiquetasDirec");
}
void CreaTablaEtiquetasVariosQso(const QString& baseLibro) {
    CreaCabecera(baseLibro, "EtiquetasVariosQso");
}

// Of the four active-design tables, only this one is opened with the retry flag set.
void CreaTablaControlEtiquetas(const QString& baseLibro) {
    CreaDisenoActivo(baseLibro, true, "ControlEtiquetas");
}
void CreaTablaControlQslVariosQso(const QString& baseLibro) {
    CreaDisenoActivo(baseLibro, false, "ControlQSLVariosQSO");
}
void CreaTablaControlEtiquetasDirec(const QString& baseLibro) {
    CreaDisenoActivo(baseLibro, false, "ControlEtiquetasDirec");
}
void CreaTablaControlEtiquetasVariosQso(const QString& baseLibro) {
    CreaDisenoActivo(baseLibro, false, "ControlEtiquetasVariosQso");
}

void AmpliaCamposDatosEtiquetasQsl(const QString& baseLibro) {
    BaseDeUnPaso base(baseLibro, false);
    if (!ExisteTabla(*base, kDatos)) return;
    const std::pair<const char*, int> campos[] = {
        {"EstacionBase", 34}, {"DatoBanda", 24}, {"DatoManager", 24}, {"DatoDME", 10}};
    EnUnaTransaccion(*base, [&] {
        for (const auto& [nombre, tamano] : campos) {
            const QString campo = QLatin1String(nombre);
            // Each field is judged by itself, so one that is missing or wide enough does not stop
            // the rest: DatoDME goes from 6 to 10 even if EstacionBase already has 34. A field
            // added after this step would keep its narrow width until the step runs again.
            if (!ExisteCampo(*base, kDatos, campo) || TamanoCampo(*base, kDatos, campo) >= tamano) continue;
            RecreaCampoConservando(*base, kDatos, campo, CampoTexto(campo, tamano));
        }
    });
}

// No starting values are passed, unlike for AltoQsl and AnchoQsl in CreaTablaQslUsuario.
void AnadeCamposAreaImpresion(const QString& baseLibro) {
    AnadeConValores(baseLibro, false, QStringLiteral("Control"),
                    {Campo(QStringLiteral("AltoBmp"), FieldType::Single),
                     Campo(QStringLiteral("AnchoBmp"), FieldType::Single)});
}

}  // namespace bv::schema
