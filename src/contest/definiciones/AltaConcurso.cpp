// Creating a contest: the row, its lists and the control row, written as
// one commit from the checked settings array.

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "contest/definiciones/FConcursos.h"
#include "contest/definiciones/GrabaConcurso.h"
#include "contest/definiciones/GrabaConcursoFila.h"
#include "contest/salida/Trazas.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/VerificaCampos.h"

namespace bv::concursos {

namespace detalle {

QString Slot(const ValoresConcurso& valores, int i) {
    const QVariant& v = valores[size_t(i)];
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

void EnfocaCaja(FConcursos& v, int caja) {
    if (QLineEdit* c = v.Text3(caja)) c->setFocus();
}

bool Marcada(const FConcursos& v, const char* nombre) {
    QCheckBox* c = v.Opcion(QString::fromLatin1(nombre));
    return c && c->isChecked();
}

void CajasDependientes(FConcursos& v) {
    if (v.Text3(37)->text() == kNo) v.Text3(45)->clear();
    if (v.Text3(43)->text() == kNo) v.Text3(44)->clear();
    if (Marcada(v, "ProvPorBanda") || Marcada(v, "CadaProv") || Marcada(v, "Otros") ||
        Marcada(v, "OtrosPorBanda"))
        v.Text3(41)->setText(kSi);
}

void BandasModosEnCajas(FConcursos& v, bool conUsuario) {
    for (int b = 0; b <= 13; ++b) v.Text3(9 + b)->setText(v.SSCheck2(b)->isChecked() ? kSi : kNo);
    if (conUsuario)
        for (int b = 14; b <= 19; ++b)
            v.Text3(137 + b)->setText(v.SSCheck2(b)->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    for (int m = 0; m <= 11; ++m) v.Text3(23 + m)->setText(v.SSCheck1(m)->isChecked() ? kSi : kNo);
    for (int m = 12; m <= 17; ++m) v.Text3(114 + m)->setText(v.SSCheck1(m)->isChecked() ? kSi : kNo);
}

const QVector<int>& Cajas(bool conUsuario) {
    static const QVector<int> alta = [] {
        QVector<int> c;
        for (int i = 0; i <= 80; ++i) c << i;
        for (int i = 126; i <= 131; ++i) c << i;
        return c;
    }();
    static const QVector<int> modifica = [] {
        QVector<int> c = alta;
        for (int i = 151; i <= 156; ++i) c << i;
        return c;
    }();
    return conUsuario ? modifica : alta;
}

void CajasEnValores(FConcursos& v, ValoresConcurso& valores, bool conUsuario) {
    for (int i : Cajas(conUsuario)) {
        QLineEdit* c = v.Text3(i);
        QPalette p = c->palette();
        p.setColor(QPalette::Base, Qt::white);
        c->setPalette(p);
        valores[size_t(i)] = c->text();
    }
}

bool VerificaTipos(FConcursos& v, ValoresConcurso& valores) {
    int malo = -1;
    if (qso::VerificaTiposCampos(v.DefinicionConcursos(), std::span<QVariant>(valores.data(), valores.size()),
                                 malo))
        return true;
    EnfocaCaja(v, malo);
    return false;
}

QVariant ValorCampo(const db::FieldDef& campo, const QString& texto, int posicion) {
    if (campo.type == db::FieldType::Date) {
        if (texto.isEmpty()) return {};
        return QDate::fromString(texto, QStringLiteral("dd-MM-yyyy"));
    }
    if (db::isNumeric(campo.type)) {
        if (posicion == 80 && texto == QStringLiteral("-")) return qint64(-1);
        return texto.isEmpty() ? QVariant(qint64(0)) : QVariant(texto);
    }
    return texto;
}

void EscribeFila(FConcursos& v, db::Recordset& fila, const ValoresConcurso& valores) {
    const db::TableDef& def = v.DefinicionConcursos();
    for (int i : Cajas(false)) fila.setValue(i, ValorCampo(def.fields[i], Slot(valores, i), i));
    for (int b = 14; b <= 19; ++b)
        fila.setValue(QStringLiteral("BandaUsuario%1").arg(b - 8), v.SSCheck2(b)->isChecked());
    for (int m = 18; m <= 32; ++m)
        fila.setValue(QStringLiteral("ModoUsuario%1").arg(m - 7), v.SSCheck1(m)->isChecked());
    v.LimpiaFormatoSubfijo();
    fila.setValue(QStringLiteral("PrimerNumero"), v.Formato.PrimerNumero);
    fila.setValue(QStringLiteral("PrimeraLetra"), v.Formato.PrimeraLetra);
    fila.setValue(QStringLiteral("SegundaLetra"), v.Formato.SegundaLetra);
    fila.setValue(QStringLiteral("TerceraLetra"), v.Formato.TerceraLetra);
    fila.setValue(QStringLiteral("UltimaLetra"), v.Formato.UltimaLetra);
    v.GrabaOpcionesMult(fila);
}

QVector<ListaClave> PreparaListas(FConcursos& v) {
    ListasConcurso& l = v.Listas;
    auto usada = [&](std::initializer_list<const char*> opciones) {
        for (const char* o : opciones)
            if (Marcada(v, o)) return true;
        return false;
    };
    auto vacia = [](std::initializer_list<QStringList*> listas) {
        for (QStringList* lista : listas) lista->clear();
    };
    // An exclusion mark counts only while its family's Excluir box is ticked.
    auto marcas = [](const QStringList& claves, QStringList& exclusiones, bool excluir) {
        QVector<bool> r;
        while (exclusiones.size() < claves.size()) exclusiones.append(QString());
        for (int i = 0; i < claves.size(); ++i) {
            const bool excluida = excluir && exclusiones[i] == kSi;
            if (!excluida) exclusiones[i].clear();
            r << excluida;
        }
        return r;
    };
    if (!usada({"ProvPorBanda", "CadaProv"})) vacia({&l.ListaProv, &l.ListaExProv});
    if (!usada({"DistritoPorBanda", "CadaDistrito"})) vacia({&l.ListaDistritos, &l.ListaExDistritos});
    if (!usada({"CadaEstacion", "EstacionPorBanda"})) vacia({&l.ListaMultEstEsp});
    if (!usada({"PaisPorBanda", "CadaPais"}) || !Marcada(v, "ExcluirPais")) vacia({&l.ListaExPaises});
    if (!usada({"CqPorBanda", "CadaCq"}) || !Marcada(v, "ExcluirCq")) vacia({&l.ListaExZonasCq});
    if (!usada({"PrefijoPorBanda", "CadaPrefijo"}) || !Marcada(v, "ExcluirPrefijo")) vacia({&l.ListaExPrefijos});
    if (v.Text3(42)->text() == kNo)
        vacia({&l.ListaEstEsp, &l.ListaPreEsp, &l.ListaDistEsp, &l.ListaProvEsp, &l.ListaBandaEsp,
               &l.ListaPuntosEsp, &l.ListaPuntosRefEsp});

    QVector<ListaClave> r;
    r.append({QStringLiteral("ListaProv"), QStringLiteral("CodigoProv"), QStringLiteral("ProvExcluida"),
              l.ListaProv, marcas(l.ListaProv, l.ListaExProv, Marcada(v, "ExcluirProv"))});
    r.append({QStringLiteral("ListaDistritos"), QStringLiteral("CodigoDistrito"),
              QStringLiteral("DistritoExcluido"), l.ListaDistritos,
              marcas(l.ListaDistritos, l.ListaExDistritos, Marcada(v, "ExcluirDistrito"))});
    r.append({QStringLiteral("ListaMultEspeciales"), QStringLiteral("MultEstacion"), {}, l.ListaMultEstEsp, {}});
    r.append({QStringLiteral("ListaPaises"), QStringLiteral("DxccExcluido"), {}, l.ListaExPaises, {}});
    r.append({QStringLiteral("ListaCq"), QStringLiteral("CqExcluido"), {}, l.ListaExZonasCq, {}});
    r.append({QStringLiteral("ListaPrefijos"), QStringLiteral("PrefijoExcluido"), {}, l.ListaExPrefijos, {}});
    return r;
}

void AnadeFilaLista(db::Database& base, const ListaClave& lista, qint64 numero, int i) {
    if (lista.marca.isEmpty())
        base.execute(QStringLiteral("INSERT INTO %1 (NumeroOrden, %2) VALUES (?, ?)").arg(lista.tabla, lista.clave),
                     {numero, lista.claves[i]});
    else
        base.execute(QStringLiteral("INSERT INTO %1 (NumeroOrden, %2, %3) VALUES (?, ?, ?)")
                         .arg(lista.tabla, lista.clave, lista.marca),
                     {numero, lista.claves[i], bool(lista.marcas[i])});
}

void EscribeEspeciales(FConcursos& v, db::Database& base, qint64 numero) {
    const ListasConcurso& l = v.Listas;
    base.execute(QStringLiteral("DELETE FROM ListaEspeciales WHERE NumeroOrden = ?"), {numero});
    auto en = [](const QStringList& lista, int i) { return i < lista.size() ? lista[i] : QString(); };
    for (int i = 0; i < l.ListaEstEsp.size(); ++i) {
        const QString puntos = en(l.ListaPuntosEsp, i).trimmed();
        base.execute(QStringLiteral("INSERT INTO ListaEspeciales (NumeroOrden, Estacion, Prefijo, Distrito, "
                                    "Provincia, Banda, Puntos, PuntosRef) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {numero, l.ListaEstEsp[i], en(l.ListaPreEsp, i), en(l.ListaDistEsp, i), en(l.ListaProvEsp, i),
                      en(l.ListaBandaEsp, i), puntos.isEmpty() ? QVariant(qint64(0)) : QVariant(puntos),
                      en(l.ListaPuntosRefEsp, i)});
    }
}

void AvisaFallo(FConcursos& v, const db::DbError& error) {
    qCWarning(bvConcursos) << "grabación del concurso:" << error.message();
    ui::msgBox(QStringLiteral("No se ha podido grabar el CONCURSO. No se ha guardado ningún dato.\r\n\r\n") +
                   error.message(),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
}

}  // namespace detalle

using namespace detalle;

bool ExisteConcursoEdicion(db::Database& baseConcursos, const QString& nombre, const QString& edicion,
                           qint64 excepto) {
    return baseConcursos
               .scalar(QStringLiteral("SELECT count(*) FROM Concursos WHERE Concurso = ? AND Edicion = ? "
                                      "AND NumeroOrden <> ?"),
                       {nombre, edicion, excepto})
               .toLongLong() > 0;
}

bool TieneQsosConcurso(const QString& baseLibro, const QString& nombre, const QString& edicion) {
    auto base = db::Database::open(baseLibro, db::Database::Mode::ReadOnly);
    return base
               ->scalar(QStringLiteral("SELECT count(*) FROM LibroRidedir WHERE Concurso = ? AND Edicion = ?"),
                        {nombre, edicion})
               .toLongLong() > 0;
}

void AltaConcurso(FConcursos& v) {
    ValoresConcurso& valores = Concursos().ValoresConcursoActivo;
    if (ExisteConcursoEdicion(*v.BaseConcursos(), v.Text3(1)->text(), v.Text3(2)->text())) {
        ui::msgBox(QStringLiteral("Ya hay un concurso con el MISMO NOMBRE y EDICIÓN"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("CONCURSO"), &v);
        EnfocaCaja(v, 1);
        return;
    }
    CajasDependientes(v);
    BandasModosEnCajas(v, false);
    CajasEnValores(v, valores, false);
    v.NombreConcursoAnterior = v.Text3(1)->text();
    if (!VerificaTipos(v, valores)) return;
    for (int i = 0; i <= 80; ++i) v.Text3(i)->setText(Slot(valores, i));
    if (!VerificaDatosConcurso(v, valores)) return;
    if (!VerificaListasMult(v)) return;

    const qint64 numero = Slot(valores, 0).toLongLong();
    db::Database& base = *v.BaseConcursos();
    const FormatoSubfijo formato = v.Formato;
    const ListasConcurso listas = v.Listas;
    try {
        db::Transaction escritura(base);
        auto fila = base.openRecordset(QStringLiteral("Select * From Concursos Where NumeroOrden = ?"),
                                       db::RecordsetType::Dynaset, {numero});
        fila->addNew();
        EscribeFila(v, *fila, valores);
        fila->setValue(QStringLiteral("Version"), 1);
        fila->update();
        fila->close();
        for (const ListaClave& lista : PreparaListas(v))
            for (int i = 0; i < lista.claves.size(); ++i) AnadeFilaLista(base, lista, numero, i);
        EscribeEspeciales(v, base, numero);
        base.execute(QStringLiteral("UPDATE ControlConcursos SET UltimoConcurso = ?, ConcursoActivo = ?"),
                     {numero, numero});
        escritura.commit();
    } catch (const db::DbError& error) {
        // Nothing was written: the window keeps what the operator had.
        v.Formato = formato;
        v.Listas = listas;
        AvisaFallo(v, error);
        return;
    }
    if (v.ConsultaControlConcursos()) {
        v.ConsultaControlConcursos()->requery();
        if (!v.ConsultaControlConcursos()->eof()) v.ConsultaControlConcursos()->moveLast();
    }
    if (v.ConsultaConcursos()) v.ConsultaConcursos()->requery();

    v.Combo1->addItem(EntradaListaConcursos(v.Text3(1)->text(), v.Text3(2)->text()), QVariant(qint32(numero)));
    v.Combo1->setCurrentIndex(v.Combo1->findData(QVariant(qint32(numero))));
    Concursos().ConcursoCargado = true;
    ui::msgBox(QStringLiteral("Alta de Concurso efectuada"), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("ALTA"), &v);
    v.NuevaEdicionEnCurso = false;
    qso::Qso().EstadoEntrada.clear();
    v.CamposEnEdicion = false;
    v.HabilitaCamposConcurso(1);
    try {
        v.MuestraConcurso();
    } catch (const db::DbError& error) {
        qCWarning(bvConcursos) << "MuestraConcurso:" << error.message();
    }
}

void RegistraOrdenesGrabacion() {
    OrdenesConcursos& o = Ordenes();
    o.AltaConcurso = AltaConcurso;
    o.ModificaConcurso = ModificaConcurso;
    o.NuevaEdicion = NuevaEdicionConcurso;
    o.ActivaConcurso = ActivaConcurso;
}

}  // namespace bv::concursos
