// Modifying a contest (its row, its lists and, when it is renamed, its QSOs
// in the logbook, all in one commit) and preparing a new edition of it.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "contest/definiciones/FConcursos.h"
#include "contest/definiciones/GrabaConcurso.h"
#include "contest/definiciones/GrabaConcursoFila.h"
#include "contest/salida/Trazas.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::concursos {

namespace modifica_concurso {

using namespace detalle;

// Brings the contest's rows of one keyed table in line with its list: a
// row whose key is still listed is kept (its flag rewritten), one that is
// not is deleted, and a listed key without a row gets one.
void ActualizaLista(db::Database& base, const ListaClave& lista, qint64 numero) {
    auto filas = base.openRecordset(QStringLiteral("Select * From %1 Where NumeroOrden = ?").arg(lista.tabla),
                                    db::RecordsetType::Dynaset, {numero});
    for (; !filas->eof(); filas->moveNext()) {
        const int i = int(lista.claves.indexOf(filas->text(lista.clave)));
        if (i < 0) {
            filas->deleteRecord();
            continue;
        }
        filas->edit();
        filas->setValue(lista.clave, lista.claves[i]);
        if (!lista.marca.isEmpty()) filas->setValue(lista.marca, bool(lista.marcas[i]));
        filas->update();
    }
    filas->close();
    for (int i = 0; i < lista.claves.size(); ++i) {
        const qint64 hay =
            base.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE NumeroOrden = ? AND %2 = ?")
                            .arg(lista.tabla, lista.clave),
                        {numero, lista.claves[i]})
                .toLongLong();
        if (hay == 0) AnadeFilaLista(base, lista, numero, i);
    }
}

void BloqueaCaja(FConcursos& v, int caja) {
    QLineEdit* c = v.Text3(caja);
    c->setProperty("bloqueada", true);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
}

}  // namespace modifica_concurso

using namespace modifica_concurso;

void ModificaConcurso(FConcursos& v) {
    db::Recordset* actual = v.ConsultaConcursos();
    if (!actual || actual->eof() || actual->bof()) return;
    const qint64 numero = actual->value(0).toLongLong();
    const QString nombreGuardado = actual->text(1);
    const QString edicionGuardada = actual->text(2);

    // A changed name or edition must not take another contest's.
    if (v.Text3(1)->text() != nombreGuardado || v.Text3(2)->text() != edicionGuardada) {
        if (ExisteConcursoEdicion(*v.BaseConcursos(), v.Text3(1)->text(), v.Text3(2)->text(), numero)) {
            ui::msgBox(QStringLiteral("Ya hay un concurso con el MISMO NOMBRE y EDICIÓN"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("CONCURSO"), &v);
            EnfocaCaja(v, 1);
            return;
        }
    }
    ValoresConcurso& valores = Concursos().ValoresConcursoActivo;
    CajasDependientes(v);
    BandasModosEnCajas(v, true);
    CajasEnValores(v, valores, true);
    if (!VerificaTipos(v, valores)) return;
    for (int i : Cajas(true)) v.Text3(i)->setText(Slot(valores, i));
    if (!VerificaDatosConcurso(v, valores)) return;
    if (!VerificaListasMult(v)) {
        EnfocaCaja(v, 47);
        return;
    }

    const QString nombre = Slot(valores, 1);
    const bool renombra = nombre != nombreGuardado;
    const std::shared_ptr<db::Database> libro = renombra ? v.BaseLibro() : nullptr;
    db::Database& base = *v.BaseConcursos();
    const FormatoSubfijo formato = v.Formato;
    const ListasConcurso listas = v.Listas;
    try {
        if (renombra && !libro)
            throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("el libro no está abierto"));
        db::Transaction escritura(base, {libro.get()});
        if (renombra)
            libro->execute(
                QStringLiteral("UPDATE LibroRidedir SET Concurso = ? WHERE Concurso = ? AND Edicion = ?"),
                {nombre, nombreGuardado, edicionGuardada});
        auto fila = base.openRecordset(QStringLiteral("Select * From Concursos Where NumeroOrden = ?"),
                                       db::RecordsetType::Dynaset, {numero});
        if (fila->eof())
            throw db::DbError(db::DbErrorCode::NoCurrentRecord, QStringLiteral("el concurso ya no existe"));
        fila->edit();
        EscribeFila(v, *fila, valores);
        fila->update();
        fila->close();
        for (const ListaClave& lista : PreparaListas(v)) ActualizaLista(base, lista, numero);
        EscribeEspeciales(v, base, numero);
        escritura.commit();
    } catch (const db::DbError& error) {
        v.Formato = formato;
        v.Listas = listas;
        AvisaFallo(v, error);
        return;
    }
    const int entrada = v.Combo1->currentIndex();
    if (entrada >= 0) v.Combo1->setItemText(entrada, EntradaListaConcursos(nombre, v.Text3(2)->text()));
    if (db::Recordset* rs = v.ConsultaConcursos()) {
        rs->requery();
        rs->findFirst(QStringLiteral("NumeroOrden = ?"), {numero});
    }
    qso::Qso().EstadoEntrada.clear();
    v.CamposEnEdicion = false;
    v.HabilitaCamposConcurso(1);
    v.HabilitaBotonesConcursos();
    v.AltaReg->setFocus();
}

void NuevaEdicionConcurso(FConcursos& v) {
    qso::Qso().EstadoEntrada = QStringLiteral("ALTA");
    v.NuevaEdicionEnCurso = true;
    v.DeshabilitaBotonesConcursos();
    v.PrimerCampoEditable = 2;
    v.Aceptar->setEnabled(true);
    v.Cancelar->setEnabled(true);
    Concursos().ConcursoCargado = false;
    const qint64 ultimo = v.ConsultaControlConcursos()->value(QStringLiteral("UltimoConcurso")).toLongLong();
    v.Text3(0)->setText(QString::number(ultimo + 1));
    for (int caja : {2, 46, 5, 6, 7, 8}) v.Text3(caja)->clear();
    v.PuntosRecibidosIniciados = false;
    v.PuntosEnviadosIniciados = false;
    v.MultiplicadoresActivos = false;
    v.HabilitaCamposConcurso(0);
    BloqueaCaja(v, 0);
    BloqueaCaja(v, 1);
    v.CamposEnEdicion = true;
    v.Text3(2)->setFocus();
}

}  // namespace bv::concursos
