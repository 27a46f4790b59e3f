// The contests window: the display of a contest and its lists, the field
// boxes while they are edited, and the band and mode boxes.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "contest/definiciones/FConcursos.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/Satelites.h"

namespace bv::concursos {

namespace fconcursos_campos {


// An invalid variant and a database null both come out as an empty string, so callers can test
// isEmpty() without looking at the variant.
QString TextoLista(const QVariant& valor) {
    return valor.isValid() && !valor.isNull() ? valor.toString() : QString();
}

// "*" stands for any band or reference points.
QString TextoOComodin(const QVariant& valor) {
    // Only empty text turns into the wildcard: a stored 0 gives "0" and keeps its meaning as a
    // number.
    const QString texto = TextoLista(valor);
    return texto.isEmpty() ? QStringLiteral("*") : texto;
}

}  // namespace fconcursos_campos

using namespace fconcursos_campos;

// ---------------------------------------------------------------------------
// Field boxes

QString FConcursos::T(int caja) const {
    // A box number with no control reads as empty text, which the rules below treat as neither yes
    // nor no.
    return Text3(caja) ? Text3(caja)->text() : QString();
}

// Writes the text whether or not the box is locked, since setText() works on a read-only
// QLineEdit. The rules rely on this to blank box 52 or set a partner box the operator cannot
// reach.
void FConcursos::Pon(int caja, const QString& texto) {
    if (Text3(caja)) Text3(caja)->setText(texto);
}

// The lock lives in the dynamic property that Bloquea sets. A box that never had it set, or that
// does not exist, counts as unlocked.
bool FConcursos::CajaBloqueada(int caja) const {
    return Text3(caja) && Text3(caja)->property("bloqueada").toBool();
}

void FConcursos::Bloquea(int caja, bool bloqueada) {
    QLineEdit* c = Text3(caja);
    if (!c) return;
    c->setProperty("bloqueada", bloqueada);
    c->setReadOnly(bloqueada);
    // An unlocked box takes the focus by mouse or by Enfoca, not by Tab; ClickFocus leaves it out
    // of the tab chain.
    c->setFocusPolicy(bloqueada ? Qt::NoFocus : Qt::ClickFocus);
}

void FConcursos::Enfoca(int caja) {
    QLineEdit* c = Text3(caja);
    // setFocus() does not consult the focus policy, so the lock has to be tested here. When the
    // target is locked or hidden the focus simply stays where it is.
    if (c && !CajaBloqueada(caja) && !c->isHidden()) c->setFocus();
}

// Records the box and its text so that CajaSale can tell an edit from a mere visit, and paints the
// box yellow until it is left. The box must exist: its palette is used without a test.
void FConcursos::CajaEntra(int caja) {
    qso::Qso().CajaActual = qint16(caja);
    cajaConFoco_ = caja;
    textoAlEntrar_ = T(caja);
    QPalette p = Text3(caja)->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 0));
    Text3(caja)->setPalette(p);
}

void FConcursos::CajaSale(int caja) {
    // Trimming comes first because both sides of the comparison below are trimmed: adding only
    // blanks around the text is not a change.
    Pon(caja, T(caja).trimmed());
    // The rules follow a change made in the box. A box that only held the
    // focus (a ticked option puts it in box 47, Enter walks through the
    // boxes) leaves the others as the window shows them: a click on Aceptar
    // takes the focus, and must save what is on the screen.
    const bool cambiada = caja != cajaConFoco_ || T(caja) != textoAlEntrar_.trimmed();
    // With the record cleared, a further CajaSale without a CajaEntra before it counts as a change
    // and runs the rules.
    cajaConFoco_ = -1;
    if (cambiada) {
        // An answer typed by the operator outranks the remembered one. It is dropped before the
        // letters multipliers are unticked, because unticking the last of them is what would bring
        // the old answer back.
        if (caja == 41) RecibeLetrasPrevio.reset();
        if (caja == 41 && T(41) == kNo)
            for (const char* n : {"Otros", "OtrosPorBanda", "ProvPorBanda", "CadaProv"})
                Marca(QString::fromLatin1(n), false);
        // A no in box 42 forces box 47 to no as well. The focus never was in 47, so its own rule
        // is called by hand. AjustaGestionPuntos follows for either answer.
        if (caja == 42) {
            if (T(42) == kNo) {
                Pon(47, kNo);
                AjustaGestionMult(47);
            }
            AjustaGestionPuntos(42);
        }
        if (caja == 47) AjustaGestionMult(47);
        if (!NuevaEdicionEnCurso) AjustaCamposSiNo(caja);
    }
    QPalette p = Text3(caja)->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    Text3(caja)->setPalette(p);
}

// Enter goes to the next box, 36 to 37 for example, with three exceptions: 51 skips 52 when it
// says no, since 52 is then blank; 8 jumps to 35; and 80 wraps round to the first editable box.
void FConcursos::CajaEnter(int caja) {
    if (caja == 51 && T(51) == kNo)
        Enfoca(53);
    else if (caja == 80)
        Enfoca(PrimerCampoEditable);
    else if (caja == 8)
        Enfoca(35);
    else
        Enfoca(caja + 1);
}

// Swaps yes and no in an answer box and applies the follow-up rules at once, without waiting for
// the focus to leave. If the box had the focus, textoAlEntrar_ still holds the old answer, so
// CajaSale will run its rules on the new one too.
void FConcursos::CajaDobleClick(int caja) {
    // Returns 1 when the box turned to yes, -1 when it turned to no and 0 when it held anything
    // else, which is left untouched. A blank box therefore cannot be filled by a double click.
    auto alterna = [this](int i) {
        if (T(i) == kSi) {
            Pon(i, kNo);
            return -1;
        }
        if (T(i) == kNo) {
            Pon(i, kSi);
            return 1;
        }
        return 0;
    };
    if (caja >= 35 && caja <= 43) {
        const int cambio = alterna(caja);
        if (caja == 41) RecibeLetrasPrevio.reset();
        if (cambio < 0) {
            if (caja == 41)
                for (const char* n : {"Otros", "OtrosPorBanda", "ProvPorBanda", "CadaProv"})
                    Marca(QString::fromLatin1(n), false);
            if (caja == 42) {
                Pon(47, kNo);
                AjustaGestionMult(47);
                AjustaGestionPuntos(42);
            }
            // Box 45 is blanked when 37 turns to no by double click; CajaSale has no such step.
            if (caja == 37) Pon(45, {});
        } else if (cambio > 0 && caja == 42) {
            AjustaGestionPuntos(42);
        }
    } else if (caja >= 53 && caja <= 59) {
        alterna(caja);
    } else if (caja >= 50 && caja <= 52) {
        alterna(caja);
        // Tested after the swap, so it sees the new answer. Taking 51 from yes to no blanks 52
        // here; AjustaCamposSiNo(51) then sets 50 to yes, 53 to no and locks 52.
        if (T(51) == kNo) Pon(52, {});
        if (T(51) == kSi) Pon(53, kNo);
    } else if (caja == 47) {
        alterna(47);
        AjustaGestionMult(47);
    }
    if (!NuevaEdicionEnCurso) AjustaCamposSiNo(caja);
}

// Keeps the answer boxes consistent after one of them changed; `caja` is the one that wins and the
// others give way. Text that is neither yes nor no, such as a half-typed answer, changes nothing.
void FConcursos::AjustaCamposSiNo(int caja) {
    const QString texto = T(caja);
    const bool si = texto == kSi;
    if (!si && texto != kNo) return;
    auto pon = [this](std::initializer_list<int> cajas, const QString& valor) {
        for (int i : cajas) Pon(i, valor);
    };
    switch (caja) {
        case 36:
        case 40:
            // Boxes 36 and 40 exclude 37, 38, 41 and 42, but only a yes acts. A yes in 38 sets 36
            // and 40 to no and leaves 37, 41 and 42 alone; a no in 38 moves nothing.
            if (si) pon({37, 38, 41, 42}, kNo);
            break;
        case 37:
        case 38:
        case 41:
        case 42:
            if (si) pon({36, 40}, kNo);
            break;
        case 50:
            // After a change in 50, 51 or 53 one of the three says yes, and 52 is open only while
            // 51 does. A no in 50 hands the yes to 51, and a no in 51 hands it back to 50.
            if (si) {
                pon({51, 53}, kNo);
                Pon(52, {});
                Bloquea(52, true);
            } else {
                Pon(51, kSi);
                Bloquea(52, false);
                Pon(53, kNo);
            }
            break;
        case 51:
            if (si) {
                pon({50, 53}, kNo);
                Bloquea(52, false);
            } else {
                Pon(50, kSi);
                Pon(53, kNo);
                Bloquea(52, true);
            }
            break;
        case 53:
            if (si) {
                pon({50, 51}, kNo);
                Pon(52, {});
                Bloquea(52, true);
            } else if (T(51) != kSi) {
                Pon(50, kSi);
            }
            break;
        case 54:
            // The pairs 54/57, 55/56 and 58/59 are opposites: either answer in one box writes the
            // other answer into its partner.
            Pon(57, si ? kNo : kSi);
            break;
        case 57:
            Pon(54, si ? kNo : kSi);
            break;
        case 55:
            Pon(56, si ? kNo : kSi);
            break;
        case 56:
            Pon(55, si ? kNo : kSi);
            break;
        case 58:
            Pon(59, si ? kNo : kSi);
            break;
        case 59:
            Pon(58, si ? kNo : kSi);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------
// Bands and modes

void FConcursos::RotulaBandas() {
    db::Recordset* fila = c_.TablaBandas ? c_.TablaBandas() : nullptr;
    if (!fila || fila->eof() || fila->bof()) return;
    for (int b = 0; b < 20; ++b) {
        // Boxes 0 to 13 take their label from the row's fields 0 to 13, and the user bands 14 to
        // 19 from fields 74 to 79. The fields are found by position, so the column order of the
        // band table matters. A row too short leaves the label as it is.
        const int posicion = b < 14 ? b : b + 60;
        if (posicion < fila->fieldCount()) SSCheck2(b)->setText(TextoLista(fila->value(posicion)));
    }
}

void FConcursos::RotulaModosUsuario() {
    db::Recordset* fila = c_.TablaBandas ? c_.TablaBandas() : nullptr;
    if (!fila || fila->eof() || fila->bof()) return;
    for (int m = 8; m <= 32; ++m) {
        // Box 8 is ModoUsuario1 and box 32 is ModoUsuario25; MuestraDatosConcurso uses the same
        // offset of 7.
        const QString campo = QStringLiteral("ModoUsuario%1").arg(m - 7);
        if (fila->fieldIndex(campo) >= 0) SSCheck1(m)->setText(fila->text(campo));
    }
}

void FConcursos::LimpiaBandasConcurso() {
    // While the flag is up, BandaClick and ModoClick ignore the boxes, so unticking them does not
    // write a no into the contest's fields. The flag ends as false rather than at its earlier
    // value: do not call this inside another stretch that needs it up.
    ActivarCheck = true;
    for (int b = 0; b < SSCheck2.size(); ++b) SSCheck2(b)->setChecked(false);
    ActivarCheck = false;
}

void FConcursos::LimpiaModosConcurso() {
    ActivarCheck = true;
    for (int m = 0; m < SSCheck1.size(); ++m) SSCheck1(m)->setChecked(false);
    ActivarCheck = false;
}

void FConcursos::BandaClick(int banda, bool marcada) {
    if (ActivarCheck) return;
    const int caja = CajaDeBanda(banda);
    // A negative number means that the band has no field box, and nothing is written.
    if (caja >= 0) Pon(caja, marcada ? kSi : kNo);
}

void FConcursos::ModoClick(int modo, bool marcado) {
    if (ActivarCheck) return;
    const int caja = CajaDeModo(modo);
    if (caja < 0) return;
    // Modes up to 17 are kept as yes/no answers, the later ones as "-1" and "0";
    // MuestraDatosConcurso reads those later ones from the recordset as booleans.
    if (modo <= 17)
        Pon(caja, marcado ? kSi : kNo);
    else
        Pon(caja, marcado ? QStringLiteral("-1") : QStringLiteral("0"));
}

void FConcursos::MasModosClick(int indice) {
    const bool primero = indice == 1;
    // The QSO windows' mode pages follow the same choice.
    qso::Selectores().PrimeraPaginaModos = primero;
    PanelModosUno->setVisible(primero);
    PanelModosDos->setVisible(!primero);
}

// ---------------------------------------------------------------------------
// Display of a contest

bool FConcursos::MuestraConcurso() {
    SeleccionConcurso->hide();
    if (Combo1->currentIndex() < 0) return false;
    db::Recordset* rs = ConsultaConcursos();
    if (!rs) return false;
    // Leaves the shared recordset on the chosen contest. MuestraDatosConcurso and
    // MuestraFormatoSubfijo read that current row, so nothing may move it before both have run.
    rs->findFirst(QStringLiteral("NumeroOrden = ?"), {Combo1->currentData()});
    if (rs->noMatch()) return false;
    Concursos().ConcursoCargado = true;
    MuestraDatosConcurso();
    HabilitaCamposConcurso(1);
    db::Recordset* control = ConsultaControlConcursos();
    control->edit();
    // Box 0 must already show the new contest, hence the place after MuestraDatosConcurso. Text
    // that is not a number would store 0.
    control->setValue(QStringLiteral("ConcursoActivo"), T(0).toLongLong());
    control->update();
    MuestraListaProv();
    MuestraListaDistritos();
    MuestraListaMultEspeciales();
    MuestraListaPaises();
    MuestraListaPrefijos();
    MuestraFormatoSubfijo();
    MuestraListaCq();
    MuestraListaEspeciales();
    qso::Qso().EstadoEntrada.clear();
    HabilitaBotonesConcursos();
    AltaReg->setFocus();
    return true;
}

void FConcursos::MuestraDatosConcurso() {
    db::Recordset* rs = ConsultaConcursos();
    // Box i shows field i of the contests table, so the boxes depend on its column order. Numbers
    // 81 to 125 are passed over; from 126 on, box and field number match again.
    for (int i = 0; i < kCajasConcurso; ++i) {
        if (i > 80 && i < 126) continue;
        Pon(i, TextoCampoConcurso(rs->value(i)));
    }
    ActivarCheck = true;
    // These ticks are read from the field boxes, which must be filled first. The flag keeps the
    // ticks from being written back into them.
    for (int b = 0; b <= 13; ++b) SSCheck2(b)->setChecked(T(CajaDeBanda(b)) == kSi);
    for (int m = 0; m <= 17; ++m) SSCheck1(m)->setChecked(T(CajaDeModo(m)) == kSi);
    // User bands come straight from the row as booleans: box 14 is BandaUsuario6 and box 19 is
    // BandaUsuario11.
    for (int b = 14; b <= 19; ++b)
        SSCheck2(b)->setChecked(rs->value(QStringLiteral("BandaUsuario%1").arg(b - 8)).toBool());
    for (int m = 18; m <= 32; ++m)
        SSCheck1(m)->setChecked(rs->value(QStringLiteral("ModoUsuario%1").arg(m - 7)).toBool());
    ActivarCheck = false;
    MuestraOpcionesMult();
    // An answer remembered for the contest shown before must not be put back into this one.
    RecibeLetrasPrevio.reset();
    if (T(80) == QStringLiteral("-1")) Pon(80, QStringLiteral("-"));
}

// Runs `fila` once for each row of `tabla` that belongs to the contest selected in Combo1, not to
// the one in the recordset. The table name goes into the SQL as text, since a name cannot be
// bound, so pass only fixed names. The callback must not move the recordset: the loop does.
void FConcursos::CargaLista(const QString& tabla, const std::function<void(db::Recordset&)>& fila) {
    const QVariant numero = Combo1->currentData();
    // The shell gets a readable copy of the statement with the number written in; the query that
    // runs binds it.
    if (c_.SentenciaSql)
        *c_.SentenciaSql =
            QStringLiteral("Select * From %1 Where NumeroOrden = %2").arg(tabla, numero.toString());
    auto rs = base_->openRecordset(QStringLiteral("Select * From %1 Where NumeroOrden = ?").arg(tabla),
                                   db::RecordsetType::Dynaset, {numero});
    for (; !rs->eof(); rs->moveNext()) fila(*rs);
    rs->close();
}

// The two lists run in parallel: entry i of ListaExProv tells whether entry i of ListaProv is
// excluded. Append to both or to neither.
void FConcursos::MuestraListaProv() {
    Listas.ListaProv.clear();
    Listas.ListaExProv.clear();
    CargaLista(QStringLiteral("ListaProv"), [this](db::Recordset& rs) {
        Listas.ListaProv.append(rs.text(QStringLiteral("CodigoProv")));
        Listas.ListaExProv.append(rs.value(QStringLiteral("ProvExcluida")).toBool() ? kSi : QString());
    });
}

void FConcursos::MuestraListaDistritos() {
    Listas.ListaDistritos.clear();
    Listas.ListaExDistritos.clear();
    CargaLista(QStringLiteral("ListaDistritos"), [this](db::Recordset& rs) {
        Listas.ListaDistritos.append(rs.text(QStringLiteral("CodigoDistrito")));
        // A district that is not excluded gets a single blank, where a province gets an empty
        // string. Compare with kSi instead of testing for emptiness.
        Listas.ListaExDistritos.append(
            rs.value(QStringLiteral("DistritoExcluido")).toBool() ? kSi : QStringLiteral(" "));
    });
}

void FConcursos::MuestraListaPaises() {
    Listas.ListaExPaises.clear();
    CargaLista(QStringLiteral("ListaPaises"), [this](db::Recordset& rs) {
        Listas.ListaExPaises.append(rs.text(QStringLiteral("DxccExcluido")));
    });
}

void FConcursos::MuestraListaPrefijos() {
    Listas.ListaExPrefijos.clear();
    CargaLista(QStringLiteral("ListaPrefijos"), [this](db::Recordset& rs) {
        Listas.ListaExPrefijos.append(rs.text(QStringLiteral("PrefijoExcluido")));
    });
}

void FConcursos::MuestraListaCq() {
    Listas.ListaExZonasCq.clear();
    CargaLista(QStringLiteral("ListaCq"), [this](db::Recordset& rs) {
        Listas.ListaExZonasCq.append(rs.text(QStringLiteral("CqExcluido")));
    });
}

void FConcursos::MuestraListaMultEspeciales() {
    Listas.ListaMultEstEsp.clear();
    CargaLista(QStringLiteral("ListaMultEspeciales"), [this](db::Recordset& rs) {
        Listas.ListaMultEstEsp.append(rs.text(QStringLiteral("MultEstacion")));
    });
}

// Seven parallel lists, one entry in each per row, so an index names the same special rule in all
// of them. An empty field still appends its entry to keep them in step.
void FConcursos::MuestraListaEspeciales() {
    ListasConcurso& l = Listas;
    for (QStringList* lista : {&l.ListaEstEsp, &l.ListaPreEsp, &l.ListaDistEsp, &l.ListaProvEsp,
                               &l.ListaBandaEsp, &l.ListaPuntosRefEsp, &l.ListaPuntosEsp})
        lista->clear();
    CargaLista(QStringLiteral("ListaEspeciales"), [&l](db::Recordset& rs) {
        l.ListaEstEsp.append(rs.text(QStringLiteral("Estacion")));
        l.ListaPreEsp.append(rs.text(QStringLiteral("Prefijo")));
        l.ListaDistEsp.append(rs.text(QStringLiteral("Distrito")));
        l.ListaProvEsp.append(rs.text(QStringLiteral("Provincia")));
        l.ListaBandaEsp.append(TextoOComodin(rs.value(QStringLiteral("Banda"))));
        l.ListaPuntosRefEsp.append(TextoOComodin(rs.value(QStringLiteral("PuntosRef"))));
        const QVariant puntos = rs.value(QStringLiteral("Puntos"));
        // Zero or null points are listed as empty text: 3 gives "3", 0 gives "".
        l.ListaPuntosEsp.append(puntos.toLongLong() == 0 ? QString() : TextoLista(puntos));
    });
}

// Reads the flags from the row on which the contests recordset stands, so it must be placed on the
// contest beforehand, as MuestraConcurso does.
void FConcursos::MuestraFormatoSubfijo() {
    db::Recordset* rs = ConsultaConcursos();
    Formato.PrimerNumero = rs->value(QStringLiteral("PrimerNumero")).toBool();
    Formato.PrimeraLetra = rs->value(QStringLiteral("PrimeraLetra")).toBool();
    Formato.SegundaLetra = rs->value(QStringLiteral("SegundaLetra")).toBool();
    Formato.TerceraLetra = rs->value(QStringLiteral("TerceraLetra")).toBool();
    Formato.UltimaLetra = rs->value(QStringLiteral("UltimaLetra")).toBool();
}

}  // namespace bv::concursos
