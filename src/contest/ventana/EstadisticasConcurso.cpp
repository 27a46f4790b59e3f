// The contest window's statistics mode: one row per allowed band and mode
// with the QSOs, the sums of multipliers and points and the distinct values
// received, then the totals and the claimed score. The rows are texts of
// fixed columns read back by column, so the list uses a fixed-pitch font.

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

#include "contest/ventana/FLogConcurso.h"
#include "contest/salida/Trazas.h"
#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "platform/db/Database.h"
#include "platform/ui/Controles.h"

namespace bv::concursos {

namespace estadisticas_concurso {

// Widths and positions in this namespace are characters of a fixed-pitch row, counted from 1. The
// last number column ends at 79, well inside the width.
constexpr int kAncho = 140;
constexpr int kBandas = 20;
constexpr int kModos = 33;
// The closing rows are the totals, a blank one and the score. PreparaListaEstadisticas appends
// them and CalculaEstadisticasConcurso subtracts them from the count to find the band and mode
// rows, so both must agree on this number.
constexpr int kFilasCierre = 3;

// The nine number columns: title, first column of the title, last column of the number.
struct ColumnaNumero {
    const char* titulo;
    int cabecera;
    int fin;
};
// The position in this table is also the index into `valores` and `totales`: 0 contacts, 1
// multipliers, 2 points, then the six counts of distinct values. A column moved here must be moved
// there too. The number ends must also stay inside the slices DescomponeLineaEstadisticas cuts.
constexpr ColumnaNumero kNumeros[] = {{"Contactos", 15, 23}, {"Multip", 25, 30}, {"Puntos", 32, 37},
                                {"Siglas", 39, 44},    {"Países", 46, 51}, {"Distri", 53, 58},
                                {"Prefij", 60, 65},    {"ZonaCQ", 67, 72}, {"Locator", 74, 79}};
constexpr int kColumnaBanda = 1;
constexpr int kColumnaModo = 7;
// The same end as the "Puntos" column, so the score stands right under the total of points.
constexpr int kFinPuntuacion = 37;

QString Blanca() {
    return QString(kAncho, u' ');
}

// Writes `texto` into the row from the 1-based `columna` on; the row never grows.
void Pon(QString& fila, int columna, const QString& texto) {
    // Text past the end of the row is dropped. The lower end is not tested, so `columna` must be 1
    // or more.
    for (int i = 0; i < texto.size() && columna - 1 + i < fila.size(); ++i) fila[columna - 1 + i] = texto[i];
}

// A number whose last character stands at `fin`.
void PonNumero(QString& fila, int fin, qint64 valor, bool ceroComoGuion) {
    const QString texto = valor == 0 && ceroComoGuion ? QStringLiteral("-") : QString::number(valor);
    // Right alignment: 128 with `fin` 23 has three characters, so it starts at 23 - 3 + 1 = 21 and
    // fills columns 21 to 23. A number longer than `fin` starts at column 1 and keeps its last
    // `fin` characters.
    const int desde = fin - int(texto.size()) + 1;
    Pon(fila, desde < 1 ? 1 : desde, desde < 1 ? texto.right(fin) : texto);
}

// The band and mode cut from a row come padded to their column width; the padding has to go before
// they are compared with the values stored in the logbook.
QString SinBlancosFinales(const QString& texto) {
    int n = int(texto.size());
    while (n > 0 && texto[n - 1] == u' ') --n;
    return texto.left(n);
}

void ColorTexto(QPushButton* b, const QColor& color) {
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, color);
    b->setPalette(p);
}

// The box layout that holds `w` under `raiz`, and its place there.
QBoxLayout* LayoutDe(QLayout* raiz, QWidget* w, int& indice) {
    // Searches depth first. An item that is a widget has no layout, so the recursive call gets
    // null and returns at once. `indice` is written when the widget is found and otherwise keeps
    // the caller's value.
    if (!raiz) return nullptr;
    for (int i = 0; i < raiz->count(); ++i) {
        QLayoutItem* item = raiz->itemAt(i);
        if (item->widget() == w) {
            indice = i;
            // The cast gives null when the widget lies in a layout that is not a box, such as a
            // grid; the caller then appends its panel at the end of the window.
            return qobject_cast<QBoxLayout*>(raiz);
        }
        if (QBoxLayout* dentro = LayoutDe(item->layout(), w, indice)) return dentro;
    }
    return nullptr;
}

}  // namespace estadisticas_concurso

using namespace estadisticas_concurso;

// Needs ListaEstadisticas and FrameLista to exist, so ConstruyeVentana calls it after
// ConstruyeMenu. It also has to come before ColocaLugares, which takes FrameLista out of the
// layout searched here.
void FLogConcurso::ConstruyeEstadisticas() {
    PanelEstadisticas = new QFrame(this);
    PanelEstadisticas->setObjectName(QStringLiteral("PanelEstadisticas"));
    auto* caja = new QVBoxLayout(PanelEstadisticas);
    const QFont fija = ui::LetraFija();
    QLabel* cabecera = Label42.create(6, PanelEstadisticas);
    cabecera->setFont(fija);
    cabecera->setTextFormat(Qt::PlainText);
    caja->addWidget(cabecera);
    ListaEstadisticas->setFont(fija);
    ListaEstadisticas->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    caja->addWidget(ListaEstadisticas, 1);
    // ConstruyeMenu hid the list explicitly, and an explicitly hidden child stays hidden when its
    // parent is shown. From here on its visibility follows the panel's.
    ListaEstadisticas->show();
    QLabel* nota = Label42.create(7, PanelEstadisticas);
    nota->setText(QStringLiteral("SIGLAS es el número de controles recibidos distintos (Prov,Estados,Ref, DME, "
                                 "Cuadrículas,etc. puntuables)"));
    nota->setWordWrap(true);
    caja->addWidget(nota);
    // In the place of the QSO lines, which it replaces while shown.
    int indice = -1;
    if (QBoxLayout* l = LayoutDe(layout(), FrameLista, indice))
        l->insertWidget(indice + 1, PanelEstadisticas);
    else if (layout())
        layout()->addWidget(PanelEstadisticas);
    PanelEstadisticas->hide();
}

// Writes the band and mode of each row and leaves the numbers blank. Those two texts are the keys
// that CalculaEstadisticasConcurso reads back for its queries, so they must be the button captions
// unchanged. With 2 bands and 3 modes allowed the list gets 6 rows and the 3 closing ones, 9 in
// all.
void FLogConcurso::PreparaListaEstadisticas() {
    QString cabecera = Blanca();
    Pon(cabecera, kColumnaBanda, QStringLiteral("Banda"));
    Pon(cabecera, kColumnaModo, QStringLiteral("Modo"));
    for (const ColumnaNumero& c : kNumeros) Pon(cabecera, c.cabecera, QString::fromUtf8(c.titulo));
    Label42(6)->setText(cabecera);

    QStringList modos;
    for (int m = 0; m < kModos; ++m)
        if (QRadioButton* b = Option3D2(m); b && b->isEnabledTo(this)) modos << b->text();
    QStringList filas;
    for (int k = 0; k < kBandas; ++k) {
        // isEnabledTo looks at the button and its parents below the window, so the answer does not
        // change while the window itself is disabled.
        QRadioButton* b = Option3D1(k);
        if (!b || !b->isEnabledTo(this)) continue;
        for (const QString& modo : modos) {
            QString fila = Blanca();
            Pon(fila, kColumnaBanda, b->text());
            Pon(fila, kColumnaModo, modo);
            filas << fila;
        }
    }
    for (int i = 0; i < kFilasCierre; ++i) filas << Blanca();
    ListaEstadisticas->clear();
    ListaEstadisticas->addItems(filas);
}

void FLogConcurso::DescomponeLineaEstadisticas(const QString& linea, LineaEstadisticas& fila) {
    // The slices end at character 59 (52 + 7), so a shorter text is padded to give full fields.
    // Positions count from 0 here: mid(14, 10) is columns 15 to 24, where the contacts end at 23.
    const QString l = linea.leftJustified(59, u' ');
    fila.Banda = l.mid(0, 6);
    fila.Modo = l.mid(6, 8);
    fila.Contactos = l.mid(14, 10);
    fila.Multiplicadores = l.mid(24, 7);
    fila.Puntos = l.mid(31, 7);
    fila.Siglas = l.mid(38, 7);
    fila.Paises = l.mid(45, 7);
    fila.Distritos = l.mid(52, 7);
}

// A switch driven by EstadoConcurso: "Estadistica" leaves the mode and an empty state enters it.
// In any other state, such as a modification under way, the click just puts the focus back.
void FLogConcurso::EstadisticasClick() {
    QPushButton* const laterales[] = {FormatoLog, ImprimirQsl, LLamadasFonia, ManipuladorCw};
    if (EstadoConcurso == QLatin1String("Estadistica")) {
        FrameLista->show();
        for (QPushButton* b : laterales) b->setEnabled(true);
        ActivaTodo();
        Estadisticas->setText(QStringLiteral("Estadisticas Concurso"));
        ColorTexto(Estadisticas, QColor(255, 0, 255));
        PanelEstadisticas->hide();
        EstadoConcurso.clear();
        NavegacionLineas = true;
        ColocaFoco();
    } else if (EstadoConcurso.isEmpty()) {
        FrameLista->hide();
        for (QPushButton* b : laterales) b->setEnabled(false);
        DesactivaTodo();
        PanelEstadisticas->show();
        Estadisticas->setText(QStringLiteral("Salir de ESTADÍSTICAS"));
        ColorTexto(Estadisticas, QColor(255, 0, 0));
        EstadoConcurso = QStringLiteral("Estadistica");
        CalculaEstadisticasConcurso();
    } else {
        ColocaFoco();
    }
}

void FLogConcurso::CalculaEstadisticasConcurso() {
    // Negative when the list has not been prepared, since a prepared one has at least the three
    // closing rows.
    const int filas = ListaEstadisticas->count() - kFilasCierre;
    if (filas < 0) return;
    qint64 totales[std::size(kNumeros)] = {};
    std::shared_ptr<db::Database> libro = BaseLibroAbierta();
    // The countries index is taken once for the whole run.
    std::shared_ptr<const paises::IndicePaises> indice;
    // Without the countries database the index stays null; the prefix and district sets then stay
    // empty and their columns show "-".
    if (paises::Paises().BasePaisesAbierta()) indice = paises::Paises().Indice();

    for (int i = 0; i < filas; ++i) {
        QListWidgetItem* item = ListaEstadisticas->item(i);
        LineaEstadisticas partes;
        DescomponeLineaEstadisticas(item->text(), partes);
        const QString banda = SinBlancosFinales(partes.Banda);
        const QString modo = SinBlancosFinales(partes.Modo);
        qint64 valores[std::size(kNumeros)] = {};
        QSet<QString> siglas, paisesVistos, distritos, prefijos, zonas, locators;
        if (libro) {
            try {
                // One query for each band and mode row. Contest and edition come from slots 1 and
                // 2, and the values are bound, so a quote in a contest name does no harm.
                auto qsos = libro->openRecordset(
                    QStringLiteral("SELECT Multiplicador, PuntosRecibidos, LiteralRecibido, Dxcc, Indicativo, "
                                   "Barra, Waz, QraLocatorRecibido FROM LibroRidedir WHERE Concurso = ? AND "
                                   "Edicion = ? AND Banda = ? AND Modo = ? ORDER BY NumeroQso"),
                    db::RecordsetType::Snapshot, {Slot(1), Slot(2), banda, modo});
                for (; !qsos->eof(); qsos->moveNext()) {
                    ++valores[0];
                    // A value that does not convert to a number adds nothing to the sum, yet its
                    // QSO is still counted as a contact.
                    bool ok = false;
                    const qint64 mult = qsos->value(0).toLongLong(&ok);
                    if (ok) valores[1] += mult;
                    const qint64 puntos = qsos->value(1).toLongLong(&ok);
                    if (ok) valores[2] += puntos;
                    auto anade = [](QSet<QString>& conjunto, const QString& valor) {
                        if (!valor.isEmpty()) conjunto.insert(valor);
                    };
                    anade(siglas, qsos->text(2));
                    anade(paisesVistos, qsos->text(3));
                    anade(zonas, qsos->text(6));
                    anade(locators, qsos->text(7));
                    QString indicativo = qsos->text(4);
                    if (!indicativo.isEmpty()) {
                        const QString barra = qsos->text(5);
                        // The callsign is joined with its bar part before the lookup, because the
                        // prefix and district are obtained from the combined form.
                        if (!barra.isEmpty()) paises::UneIndicativoBarra(indicativo, barra);
                        QString prefijo, clave;
                        if (indice) paises::ObtienePrefijoConcurso(*indice, indicativo, prefijo, clave);
                        anade(distritos, clave);
                        anade(prefijos, prefijo);
                    }
                }
            } catch (const db::DbError& e) {
                // A failed query does not stop the run: the row shows what had been counted up to
                // the error and the next one is tried.
                qCWarning(bvConcursos) << "Estadísticas:" << e.message();
            }
        }
        valores[3] = siglas.size();
        valores[4] = paisesVistos.size();
        valores[5] = distritos.size();
        valores[6] = prefijos.size();
        valores[7] = zonas.size();
        valores[8] = locators.size();

        QString fila = Blanca();
        Pon(fila, kColumnaBanda, banda);
        Pon(fila, kColumnaModo, modo);
        for (size_t c = 0; c < std::size(kNumeros); ++c) {
            PonNumero(fila, kNumeros[c].fin, valores[c], true);
            // The totals add up the rows, so distinct values are distinct within one band and
            // mode. A country worked on two bands counts 1 in each row and 2 in the total.
            totales[c] += valores[c];
        }
        item->setText(fila);
    }

    QString total = Blanca();
    Pon(total, 1, QStringLiteral("TOTALES"));
    for (size_t c = 0; c < std::size(kNumeros); ++c) PonNumero(total, kNumeros[c].fin, totales[c], false);
    ListaEstadisticas->item(filas)->setText(total);
    ListaEstadisticas->item(filas + 1)->setText(Blanca());
    QString puntuacion = Blanca();
    Pon(puntuacion, 1, QStringLiteral("Puntuación obtenida"));
    // The score is total points by total multipliers: 120 points and 15 multipliers give 1800, in
    // columns 34 to 37. With no multipliers it is 0, written as a digit because the dash is turned
    // off here.
    PonNumero(puntuacion, kFinPuntuacion, totales[2] * totales[1], false);
    ListaEstadisticas->item(filas + 2)->setText(puntuacion);
}

}  // namespace bv::concursos
