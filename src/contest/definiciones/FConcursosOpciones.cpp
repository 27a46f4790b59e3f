// The contests window: multiplier and points options, the literal option and
// the two list buttons. Every rule runs on each change of a control's state,
// whether the operator or the window made it (the check boxes' toggled).

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "contest/definiciones/FConcursos.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::concursos {

namespace fconcursos_opciones {


struct Familia {
    const char* caja;
    const char* banda;
    const char* dia;
    const char* modo;
    const char* excluir;  // nullptr: none
    const char* campo;    // the field of the family box
};

// In the order of the family rule.
const Familia kFamilias[] = {
    {"CadaEstacion", "EstacionPorBanda", "EstacionPorDia", "EstacionPorModo", nullptr, "CadaEstacion"},
    {"CadaPais", "PaisPorBanda", "PaisPorDia", "PaisPorModo", "ExcluirPais", "CadaPais"},
    {"CadaPrefijo", "PrefijoPorBanda", "PrefijoPorDia", "PrefijoPorModo", "ExcluirPrefijo", "CadaPrefijo"},
    {"CadaProv", "ProvPorBanda", "ProvPorDia", "ProvPorModo", "ExcluirProv", "CadaProv"},
    {"CadaDistrito", "DistritoPorBanda", "DistritoPorDia", "DistritoPorModo", "ExcluirDistrito",
     "CadaDistrito"},
    {"CadaSubfijo", "SubfijoPorBanda", "SufijoPorDia", "SufijoPorModo", nullptr, "PorCadaSubfijo"},
    {"CadaCq", "CqPorBanda", "CQPorDia", "CqPorModo", "ExcluirCq", "CadaCq"},
    {"Otros", "OtrosPorBanda", "OtrosPorDia", "OtrosPorModo", nullptr, "Otros"},
};

const Familia& FamiliaDe(const char* caja) {
    for (const Familia& f : kFamilias)
        if (qstrcmp(f.caja, caja) == 0) return f;
    return kFamilias[0];
}

// The loading order of families for the per-band, per-day and per-mode boxes.
const char* const kOrdenCarga[] = {"CadaEstacion", "CadaPais",     "CadaPrefijo", "CadaSubfijo",
                                   "CadaProv",     "CadaDistrito", "Otros",       "CadaCq"};

QString L(const char* texto) {
    return QString::fromLatin1(texto);
}

// The field that a control shows.
QString CampoDe(const QString& control) {
    if (control == QStringLiteral("CadaSubfijo")) return QStringLiteral("PorCadaSubfijo");
    if (control == QStringLiteral("CQPorDia")) return QStringLiteral("CqPorDia");
    return control;
}

bool EsDe(const QString& nombre, const char* Familia::*columna) {
    for (const Familia& f : kFamilias)
        if (nombre == L(f.*columna)) return true;
    return false;
}

}  // namespace fconcursos_opciones

using namespace fconcursos_opciones;

void FConcursos::Marca(const QString& nombre, bool valor) {
    if (QCheckBox* c = Opcion(nombre)) c->setChecked(valor);
}

bool FConcursos::Marcada(const QString& nombre) const {
    QCheckBox* c = Opcion(nombre);
    return c && c->isChecked();
}

void FConcursos::FijaOpcionesMult(bool valor) {
    for (const char* nombre :
         {"PaisPorBanda",   "PrefijoPorBanda", "SubfijoPorBanda", "ProvPorBanda", "DistritoPorBanda",
          "CqPorBanda",     "CadaBanda",       "CadaPais",        "CadaEstacion", "CadaPrefijo",
          "CadaSubfijo",    "CadaProv",        "CadaDistrito",    "CadaCq",       "ExcluirPais",
          "ExcluirPrefijo", "ExcluirProv",     "ExcluirDistrito", "ExcluirCq",    "Otros",
          "OtrosPorBanda"})
        Marca(L(nombre), valor);
}

void FConcursos::ActivarMult(bool activar) {
    const QString& estado = qso::Qso().EstadoEntrada;
    if (estado != QStringLiteral("ALTA") && estado != QStringLiteral("MODIFICAR")) activar = false;
    for (const Familia& f : kFamilias)
        for (const char* n : {f.caja, f.banda, f.dia, f.modo, f.excluir})
            if (n) Opcion(L(n))->setEnabled(activar);
    for (const char* n : {"CadaBanda", "CadaDia", "CadaModo"}) Opcion(L(n))->setEnabled(activar);
    RotulaOpcionMult();
}

void FConcursos::AjustaGestionMult(int caja) {
    if (qso::Qso().EstadoEntrada.isEmpty()) return;
    if (caja == 47 && T(47) == kSi) {
        if (!MultiplicadoresActivos) {
            MultiplicadoresActivos = true;
            ActivarMult(true);
            Opcion(QStringLiteral("GestionManualMult"))->setEnabled(true);
        }
        Pon(42, kSi);
        AjustaGestionPuntos(42);
    } else if (caja == 47 && T(47) == QStringLiteral("NO")) {
        ActivarMult(false);
        FijaOpcionesMult(false);
        MultiplicadoresActivos = false;
        Marca(QStringLiteral("GestionManualMult"), false);
        Opcion(QStringLiteral("GestionManualMult"))->setEnabled(false);
    }
    HabilitaExclusiones();
}

void FConcursos::AjustaGestionPuntos(int caja) {
    if (qso::Qso().EstadoEntrada.isEmpty() || (caja != 38 && caja != 42)) return;
    QCheckBox* manual = Opcion(QStringLiteral("GestionManualPuntos"));
    if (T(38) == kSi || T(42) == kSi) {
        manual->setEnabled(true);
    } else {
        manual->setChecked(false);
        manual->setEnabled(false);
    }
    auto recibidos = [](const std::function<void(int)>& haz) {
        for (int i = 61; i <= 78; ++i) haz(i);
        haz(80);
    };
    if (T(42) != kSi) {
        recibidos([this](int i) {
            Pon(i, {});
            Bloquea(i, true);
        });
        Especiales->setEnabled(false);
        PuntosRecibidosIniciados = false;
    } else {
        recibidos([this](int i) { Bloquea(i, false); });
        Especiales->setEnabled(true);
        if (!PuntosRecibidosIniciados) {
            if (!PreparandoModificacion) recibidos([this](int i) { Pon(i, QStringLiteral("1")); });
            manual->setChecked(false);
            PuntosRecibidosIniciados = true;
        }
    }
    if (T(38) != kSi) {
        Pon(79, {});
        Bloquea(79, true);
        PuntosEnviadosIniciados = false;
    } else {
        Bloquea(79, false);
        if (!PuntosEnviadosIniciados) {
            Pon(79, QStringLiteral("1"));
            manual->setChecked(false);
            PuntosEnviadosIniciados = true;
        }
    }
}

void FConcursos::RotulaOpcionMult() {
    ConfMult->setEnabled(false);
    bool alguna = false;
    for (const Familia& f : kFamilias) {
        const bool otros = qstrcmp(f.caja, "Otros") == 0;
        if (Marcada(L(f.caja))) {
            if (!otros) ConfMult->setEnabled(true);
            alguna = true;
        } else {
            for (const char* n : {f.banda, f.dia, f.modo}) Marca(L(n), false);
        }
    }
    const QString signo = alguna ? QStringLiteral("+ ") : QStringLiteral("x ");
    Opcion(QStringLiteral("CadaBanda"))->setText(signo + QStringLiteral("Banda"));
    Opcion(QStringLiteral("CadaDia"))->setText(signo + QStringLiteral("Dia"));
    Opcion(QStringLiteral("CadaModo"))->setText(signo + QStringLiteral("Modo"));
}

void FConcursos::HabilitaExclusiones() {
    const QString& estado = qso::Qso().EstadoEntrada;
    const bool editando = estado == QStringLiteral("ALTA") || estado == QStringLiteral("MODIFICAR");
    for (const Familia& f : kFamilias) {
        if (!f.excluir) continue;
        QCheckBox* excluir = Opcion(L(f.excluir));
        if (Marcada(L(f.caja)) || Marcada(L(f.banda))) {
            excluir->setEnabled(editando);
        } else {
            excluir->setChecked(false);
            excluir->setEnabled(false);
        }
    }
}

void FConcursos::OpcionCambia(const QString& nombre, bool marcada) {
    auto foco47 = [this] { Enfoca(47); };
    const QString manualMult = QStringLiteral("GestionManualMult");
    if (nombre == manualMult) {
        if (qso::Qso().EstadoEntrada == QStringLiteral("CONSULTA")) return;
        if (marcada && MultiplicadoresActivos) FijaOpcionesMult(false);
        HabilitaExclusiones();
        foco47();
        return;
    }
    if (nombre == QStringLiteral("GestionManualPuntos")) {
        GestionManualPuntosClick(marcada);
        return;
    }
    if (nombre == QStringLiteral("CadaBanda")) {
        if (marcada) {
            for (const char* n : {"PaisPorBanda", "PrefijoPorBanda", "ProvPorBanda", "DistritoPorBanda",
                                  "CqPorBanda", "SubfijoPorBanda", "OtrosPorBanda"})
                Marca(L(n), false);
            Marca(manualMult, false);
        }
        foco47();
        return;
    }
    if (nombre == QStringLiteral("CadaDia") || nombre == QStringLiteral("CadaModo")) {
        if (marcada) {
            const bool dia = nombre == QStringLiteral("CadaDia");
            for (const Familia& f : kFamilias)
                if (qstrcmp(f.caja, "CadaEstacion") != 0) Marca(L(dia ? f.dia : f.modo), false);
        }
        return;
    }
    if (EsDe(nombre, &Familia::banda)) {
        if (marcada) Marca(QStringLiteral("CadaBanda"), false);
        RotulaOpcionMult();
        if (!marcada) DevuelveRecibeLetras();
        foco47();
        return;
    }
    if (EsDe(nombre, &Familia::dia) || EsDe(nombre, &Familia::modo)) {
        if (marcada)
            Marca(EsDe(nombre, &Familia::dia) ? QStringLiteral("CadaDia") : QStringLiteral("CadaModo"),
                  false);
        RotulaOpcionMult();
        return;
    }
    if (nombre.startsWith(QStringLiteral("Excluir"))) {
        foco47();
        return;
    }
    // The family boxes.
    if (nombre == QStringLiteral("Otros")) {
        if (marcada && T(1) != QStringLiteral("VGE SPRINT")) {
            Marca(QStringLiteral("CadaProv"), false);
            PonRecibeLetras();
            Marca(manualMult, false);
        }
        RotulaOpcionMult();
        if (!marcada) DevuelveRecibeLetras();
        foco47();
        return;
    }
    if (marcada) {
        if (nombre == QStringLiteral("CadaPrefijo")) Marca(QStringLiteral("CadaSubfijo"), false);
        if (nombre == QStringLiteral("CadaSubfijo")) Marca(QStringLiteral("CadaPrefijo"), false);
        if (nombre == QStringLiteral("CadaDistrito")) Marca(QStringLiteral("CadaCq"), false);
        if (nombre == QStringLiteral("CadaCq")) Marca(QStringLiteral("CadaDistrito"), false);
        if (nombre == QStringLiteral("CadaProv")) {
            Marca(QStringLiteral("Otros"), false);
            PonRecibeLetras();
        }
        Marca(manualMult, false);
    }
    if (FamiliaDe(nombre.toLatin1().constData()).excluir) HabilitaExclusiones();
    RotulaOpcionMult();
    if (!marcada && nombre == QStringLiteral("CadaProv")) DevuelveRecibeLetras();
    foco47();
}

void FConcursos::PonRecibeLetras() {
    if (!RecibeLetrasPrevio) RecibeLetrasPrevio = T(41);
    Pon(41, kSi);
}

void FConcursos::DevuelveRecibeLetras() {
    if (!RecibeLetrasPrevio) return;
    for (const char* n : {"CadaProv", "ProvPorBanda", "Otros", "OtrosPorBanda"})
        if (Marcada(QString::fromLatin1(n))) return;
    Pon(41, *std::exchange(RecibeLetrasPrevio, std::nullopt));
}

void FConcursos::GestionManualPuntosClick(bool marcada) {
    Enfoca(38);
    if (qso::Qso().EstadoEntrada == QStringLiteral("CONSULTA")) return;
    if (T(42) == kSi) {
        for (int i = 61; i <= 80; ++i) {
            if (i == 79) continue;
            Pon(i, marcada ? QString() : QStringLiteral("1"));
        }
        Especiales->setEnabled(!marcada);
    }
    if (T(38) == kSi && !marcada) Pon(79, QStringLiteral("1"));
}

void FConcursos::LiteralClick(bool fijo, bool seleccionado) {
    QRadioButton* otro = fijo ? LiteralVariable : LiteralFijo;
    if (seleccionado) otro->setChecked(false);
    if (fijo == seleccionado)
        Enfoca(45);
    else
        Pon(45, {});
}

void FConcursos::MuestraOpcionesMult() {
    db::Recordset* rs = ConsultaConcursos();
    auto campo = [rs](const QString& nombre) { return rs->value(nombre).toBool(); };
    Marca(QStringLiteral("GestionManualPuntos"), campo(QStringLiteral("GestionManualPuntos")));
    Marca(QStringLiteral("GestionManualMult"), campo(QStringLiteral("GestionManualMult")));
    for (const Familia& f : kFamilias) Marca(L(f.caja), campo(L(f.banda)) || campo(L(f.campo)));
    for (const char* const Familia::*columna : {&Familia::banda, &Familia::dia, &Familia::modo})
        for (const char* familia : kOrdenCarga) {
            const QString control = L(FamiliaDe(familia).*columna);
            Marca(control, campo(CampoDe(control)));
        }
    for (const char* n : {"CadaModo", "CadaDia", "CadaBanda", "ExcluirPais", "ExcluirPrefijo", "ExcluirProv",
                          "ExcluirDistrito", "ExcluirCq"})
        Marca(L(n), campo(L(n)));
    const bool variable = campo(QStringLiteral("LiteralVariable"));
    LiteralFijo->setChecked(campo(QStringLiteral("LiteralFijo")));
    LiteralVariable->setChecked(variable);
    if (!variable) LiteralFijo->setChecked(true);
}

void FConcursos::GrabaOpcionesMult(db::Recordset& fila) const {
    for (auto it = opciones_.cbegin(); it != opciones_.cend(); ++it)
        fila.setValue(CampoDe(it.key()), it.value()->isChecked());
    fila.setValue(QStringLiteral("LiteralFijo"), LiteralFijo->isChecked());
    fila.setValue(QStringLiteral("LiteralVariable"), LiteralVariable->isChecked());
}

void FConcursos::LimpiaFormatoSubfijo() {
    if (!Marcada(QStringLiteral("SubfijoPorBanda")) && !Marcada(QStringLiteral("CadaSubfijo")))
        Formato = FormatoSubfijo{};
}

void FConcursos::ListasClick(bool especiales) {
    const QString& estado = qso::Qso().EstadoEntrada;
    Concursos().SoloConsultaListas =
        (estado == QStringLiteral("ALTA") || estado == QStringLiteral("MODIFICAR")) ? 0 : 1;
    const auto& orden = especiales ? Ordenes().EditorEspeciales : Ordenes().EditorListas;
    if (!orden) {
        Pendiente(orden, especiales ? QStringLiteral("Puntos Estaciones Especiales")
                                    : QStringLiteral("Conf. Avanzada"));
        return;
    }
    hide();
    orden(*this);
    show();
}

}  // namespace bv::concursos
