/*
 * Edits the valid provinces of an award as rows of a name and an optional alias, with the
 * obligatory provinces and six counts beside them. Names are in Listas[0] and aliases in
 * Listas[1], and the same index in both means the same province. The constructor builds the shared
 * editor from Provincias() and adjusts some captions. The other methods are hooks for that editor:
 * two load the lists and counts, one checks a line, and DevuelveListas writes everything back to
 * the main window's rules and the loaded award.
 */
#include "awards/diploma/ListProv.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "awards/diploma/ReglasDiploma.h"

namespace bv::diplomas::listas {

namespace {

const QString kTituloProvincia = QStringLiteral("VERIFICAR PROVINCIA");

// Headings and cell names go by position, 0 for the name and 1 for the alias, the numbering
// LongitudColumna, TextoCelda and Listas also follow.
ClaseLista Provincias() {
    ClaseLista c;
    c.nombre = QStringLiteral("ListProv");
    c.titulo = QStringLiteral("Provincias o Estados válidos");
    c.criterio = QStringLiteral("Provincias");
    c.entidad = QStringLiteral("PROVINCIA");
    c.columnas = {QStringLiteral("NOMBRE"), QStringLiteral("ALIAS")};
    c.celdas = {QStringLiteral("Provincia"), QStringLiteral("AliasProvincia")};
    c.obligadas = QStringLiteral("ListaProvObligadas");
    c.cuentas = {QStringLiteral("Provincias necesarias"), QStringLiteral("Qsos por Provincia"),
                 QStringLiteral("Bandas por Provincia"),  QStringLiteral("QSOS por Banda"),
                 QStringLiteral("Modos por Provincia"),   QStringLiteral("QSOS por Modo")};
    c.marcoLista = QStringLiteral("Lista de Provincias-Estados");
    c.marcoObligadas = QStringLiteral("Provincias Obligatorias");
    c.borrar = QStringLiteral("¿ De Verdad quiere ELIMINAR esta Provincia ?");
    c.yaObligada = QStringLiteral("La Provincia seleccionada ya existe en la Lista de Obligatorias");
    c.sinObligada = QStringLiteral("No se ha seleccionado una Provincia en la Lista de Obligatorias");
    c.informacion = QStringLiteral(
        ".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> para moverse "
        "por la lista de Provincias.\n\n.- Para insertar una nueva Provincia, situese en la última línea y pulse "
        "<flecha-abajo>.\n.- Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n\n.- Para modificar, "
        "situese en una línea, pulse 'Cambiar' y después 'Aceptar' o 'Anular'.\n\n.- Para añadir una Provincia "
        "obligatoria, situese en una línea y pulse 'Agregar.");
    c.lineas = 14;
    return c;
}

}  // namespace

// Construye comes first, since the lines after it use the labels, Informacion and RotulosCuentas
// straight away.
ListProv::ListProv(FZudevivo& principal) : EditorLista(principal, Provincias()) {
    Construye();
    // The two headings stand under one over both entry columns.
    findChild<QLabel*>(QStringLiteral("Label3"))->setText(QStringLiteral("PROVINCIA-ESTADO\nNOMBRE"));
    // The leading line break keeps ALIAS level with NOMBRE in the two-line heading beside it.
    findChild<QLabel*>(QStringLiteral("Label3_1"))->setText(QStringLiteral("\nALIAS"));
    Colores(Informacion, QColor(0, 255, 0), Qt::black);
    // Only the caption changes; the count is still kept in QsosPorProv. The criterion is read
    // once, when the window is constructed.
    if (Diplomas().Diploma.Criterio == QLatin1String("Distritos"))
        RotulosCuentas[1]->setText(QStringLiteral("Max. Qsos por Provincia"));
    Termina();
}

// The length comes from the matching field of the ProvValidas table; every column but 0 is taken
// as the alias.
int ListProv::LongitudColumna(int columna) const {
    return LongitudCampo(QStringLiteral("ProvValidas"),
                         columna == 0 ? QStringLiteral("Provincia") : QStringLiteral("Alias"));
}

// The lists are appended to, so they must be empty beforehand or the provinces would appear twice.
void ListProv::CopiaListasDeDiplomas() {
    const ReglasDiploma r = principal_.LeeReglas();
    Listas[0] += r.ListaProv;
    Listas[1] += r.ListaAliasProv;
    // The aliases go with the provinces line by line.
    while (Listas[1].size() < Listas[0].size()) Listas[1].append(QString());
    // Together with the loop above this makes both lists equally long: five provinces with three
    // aliases get two empty ones, three provinces with five aliases keep the first three.
    Listas[1] = Listas[1].mid(0, Listas[0].size());
    ListaObligadas->addItems(r.ListaProvObligadas);
}

void ListProv::PonCuentas() {
    const DiplomaCargado& d = Diplomas().Diploma;
    NumEntidades->setText(Numero(d.ProvNecesarias));
    NumQsos->setText(Numero(d.QsosPorProv));
    Bandas->setText(Numero(d.BandasPorProv));
    QsosPorBanda->setText(Numero(d.QsosPorBandaProv));
    Modos->setText(Numero(d.ModosPorProv));
    QsosPorModo->setText(Numero(d.QsosPorModoProv));
}

// The name is checked before the alias, and the first failure ends the check, so the user sees one
// message at a time.
bool ListProv::VerificaLinea() {
    const QString nombre = TextoCelda(0);
    const QString alias = TextoCelda(1);
    if (nombre.isEmpty()) {
        // The focus stays on the button that stores the line.
        Critico(QStringLiteral("Falta la Provincia"), kTituloProvincia, this);
        return false;
    }
    if (!TextoNoRepetido(nombre, Listas[0])) {
        CeldaActual(0)->setFocus();
        Critico(QStringLiteral("La Provincia ya está registrada"), kTituloProvincia, this);
        return false;
    }
    // An empty alias is accepted before the search for repeats, because many provinces may have
    // none.
    if (alias.isEmpty() || TextoNoRepetido(alias, Listas[1])) return true;
    Critico(QStringLiteral("El Alias ") + alias + QStringLiteral(" ya está asignado a otra Provincia"),
            QStringLiteral("VERIFICAR ALIAS"), this);
    CeldaActual(1)->setFocus();
    return false;
}

// Starts from the current rules and replaces just the three province lists, so the other rules are
// kept.
void ListProv::DevuelveListas() {
    ReglasDiploma r = principal_.LeeReglas();
    r.ListaProv = Listas[0];
    r.ListaAliasProv = Listas[1];
    // Emptied first because the loop appends to what was read from the rules.
    r.ListaProvObligadas.clear();
    for (int i = 0; i < ListaObligadas->count(); ++i) r.ListaProvObligadas << ListaObligadas->item(i)->text();
    principal_.PonReglas(r);
    // A reference to the shared award, so the counts below take effect at once, without a call
    // like PonReglas.
    DiplomaCargado& d = Diplomas().Diploma;
    // The counts have passed their checks: each is a whole number.
    d.ProvNecesarias = Cuenta(NumEntidades->text()).value_or(0);
    d.QsosPorProv = Cuenta(NumQsos->text()).value_or(0);
    d.BandasPorProv = Cuenta(Bandas->text()).value_or(0);
    d.QsosPorBandaProv = Cuenta(QsosPorBanda->text()).value_or(0);
    d.ModosPorProv = Cuenta(Modos->text()).value_or(0);
    d.QsosPorModoProv = Cuenta(QsosPorModo->text()).value_or(0);
}

}  // namespace bv::diplomas::listas
