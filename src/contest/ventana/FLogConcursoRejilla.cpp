// The entry grid of the contest window: its seven lines and the columns the
// contest's exchange uses, the input lengths, the line locks, and the bands,
// modes and own situation the contest allows.

#include <QButtonGroup>
#include <QGridLayout>

#include "contest/ventana/FLogConcurso.h"
#include "contest/linea/TablasLogConcurso.h"
#include "platform/db/Database.h"
#include "qso/nucleo/RegistroQso.h"

namespace bv::concursos {

namespace flogconcurso_rejilla {

using C = ColumnaLinea;

// Names of dynamic properties kept on each box, so lock and length travel with the widget and need
// no table beside it.
const char* const kArrastre = "DragMode";
const char* const kLongitud = "LongitudMaxima";

// A button's Value cleared even when it is the checked one of its group.
void Desmarca(QAbstractButton* b) {
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted,
    // from the group and from the button, while the mark is removed.
    QButtonGroup* grupo = b->group();
    const bool exclusivo = b->autoExclusive();
    if (grupo) grupo->setExclusive(false);
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusivo);
    if (grupo) grupo->setExclusive(true);
}

// A slot holding a Boolean as text.
bool TextoVerdadero(const QString& t) {
    // Any number other than zero is true, so \"1\" and \"-1\" both count; otherwise only the words
    // True and Verdadero do, in any case. Empty text is false.
    bool numero = false;
    const int n = t.trimmed().toInt(&numero);
    if (numero) return n != 0;
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0;
}

int Tamano(const db::TableDef& def, const char* campo) {
    const db::FieldDef* f = def.field(QString::fromLatin1(campo));
    // A field the table lacks gives 0, which as a length means no limit.
    return f ? f->size : 0;
}

}  // namespace flogconcurso_rejilla

using namespace flogconcurso_rejilla;

// A box that was never locked has no such property and reads 0, the same as an unlocked one.
int FLogConcurso::ArrastreCaja(const QLineEdit* caja) {
    return caja ? caja->property(kArrastre).toInt() : 0;
}

// A locked box takes no click; the program still puts the focus there.
void FLogConcurso::PonArrastre(QLineEdit* caja, int modo) {
    if (!caja) return;
    caja->setProperty(kArrastre, modo);
    // Mode 1 is the locked one; any other value takes the focus by click but not by Tab.
    caja->setFocusPolicy(modo == 1 ? Qt::NoFocus : Qt::ClickFocus);
}

// The longest text a line box takes from the keyboard; 0: no limit.
int FLogConcurso::LongitudMaximaLinea(const QLineEdit* caja) {
    return caja ? caja->property(kLongitud).toInt() : 0;
}

void FLogConcurso::PonLongitudMaximaLinea(QLineEdit* caja, int longitud) {
    if (caja) caja->setProperty(kLongitud, longitud);
}

// Depends on CadaCqActivo and ConControlRecibido, so both must be settled before it is asked.
// Report and zone exclude each other, and so do locator and letters, except in COMARCAS CATALANAS,
// which keeps its letters.
bool FLogConcurso::ColumnaVisible(ColumnaLinea c) const {
    const bool locator = SlotSi(36) || SlotSi(40);
    const bool comarcas = NombreConcurso() == QLatin1String("COMARCAS CATALANAS");
    switch (c) {
        case C::NumeroQso:
        case C::IndicativoPropio:
        case C::Operador:
        case C::Provincia:
            return false;
        case C::RsRecibido:
            return !CadaCqActivo;
        case C::ZonaRecibida:
            return CadaCqActivo;
        case C::QraLocatorRecibido:
        case C::QraLocatorEnviado:
            return locator;
        case C::LiteralRecibido:
            return (!locator || comarcas) && !ConControlRecibido;
        case C::LiteralEnviado:
            return !locator || comarcas;
        case C::NumeralRecibido:
            return !comarcas && !ConControlRecibido;
        case C::NumeralEnviado:
            return !comarcas;
        case C::ControlRec:
            return ConControlRecibido;
        default:
            return true;
    }
}

// Decides the control column first, then creates the boxes, moves the shared ones and only at the
// end shows them, because visibility depends on that decision. It creates widgets, so a second run
// would add another set.
void FLogConcurso::DisponeColumnasConcurso() {
    const QString nombre = NombreConcurso();
    const bool locator = SlotSi(36) || SlotSi(40);
    const bool comarcas = nombre == QLatin1String("COMARCAS CATALANAS");

    // ConControlRecibido, in the table's order; the exception has the last word.
    if (SlotSi(39) && SlotSi(41) && (SlotSi(35) != SlotSi(37))) ConControlRecibido = true;
    // From here the flag is only raised, until the exception below. By the slots, 39 and 41 must
    // be on and just one of 35 and 37; with both of these on, only the name tables can raise it.
    if (TablasLogConcurso::ControlRecibidoNombres().contains(nombre)) ConControlRecibido = true;
    for (const QString& patron : TablasLogConcurso::ControlRecibidoPatrones())
        if (CumplePatron(nombre, patron)) ConControlRecibido = true;
    if (nombre == QLatin1String(TablasLogConcurso::kSinControlRecibido)) ConControlRecibido = false;

    auto* rejilla = static_cast<QGridLayout*>(FrameLista->layout());
    for (int linea = 1; linea < kLineasConcurso; ++linea) {
        for (int col = 0; col < kColumnasLinea; ++col) {
            QLineEdit* modelo = Caja(ColumnaLinea(col), 0);
            QLineEdit* caja = Columna(ColumnaLinea(col)).create(linea, FrameLista);
            caja->setFont(modelo->font());
            caja->setFixedWidth(modelo->maximumWidth());
            caja->setFocusPolicy(modelo->focusPolicy());
            caja->installEventFilter(this);
            caja->hide();
            rejilla->addWidget(caja, linea + 1, col);
        }
    }
    // The letters boxes sit in the serial columns.
    if (comarcas) {
        for (int linea = 0; linea < kLineasConcurso; ++linea) {
            // Adding a widget already in the grid moves it. The cell can be shared because the
            // serial boxes stay hidden in this contest.
            rejilla->addWidget(Caja(C::LiteralRecibido, linea), linea + 1, int(C::NumeralRecibido));
            rejilla->addWidget(Caja(C::LiteralEnviado, linea), linea + 1, int(C::NumeralEnviado));
        }
        rejilla->addWidget(Label14, 0, int(C::NumeralRecibido));
        rejilla->addWidget(Label8, 0, int(C::NumeralEnviado));
        Label9(6)->setText(QStringLiteral("Control"));
        Label9(8)->setText(QStringLiteral("Control"));
        Label9(6)->hide();
        Label9(8)->hide();
    }
    // The locator boxes stand in for the letters boxes, and so do their headers.
    if (locator && !comarcas) {
        rejilla->addWidget(Label14, 0, int(C::QraLocatorRecibido));
        rejilla->addWidget(Label8, 0, int(C::QraLocatorEnviado));
    }
    for (int linea = 0; linea < kLineasConcurso; ++linea)
        for (int col = 0; col < kColumnasLinea; ++col)
            Caja(ColumnaLinea(col), linea)
                ->setVisible(ColumnaVisible(ColumnaLinea(col)) || (linea == 0 && col == int(C::NumeroQso)));

    Label7->setText(CadaCqActivo ? QStringLiteral("ZONA") : QStringLiteral("RST"));
    const QString cabecera = locator ? QStringLiteral("LOCATOR") : TablasLogConcurso::CabeceraLiteral(nombre);
    Label14->setText(cabecera);
    Label8->setText(cabecera);
    // With the control column in use, the received serial and letters columns are hidden, so their
    // headers go too and that of the control column appears.
    if (ConControlRecibido) {
        Label9(6)->hide();
        Label14->hide();
        Label9(10)->show();
    }
}

void FLogConcurso::AjustaLongitudCamposConcurso() {
    const db::TableDef& def = Contexto().DefinicionLibroEnUso();
    const bool locator = SlotSi(36) || SlotSi(40);
    // The callsign box takes the base call and its stroke part together, which the table keeps in
    // two fields: sizes of 10 and 5 would allow 15 characters.
    const int barra = Tamano(def, "Barra");
    const QList<std::pair<C, int>> longitudes = {
        {C::FechaQso, 10},
        {C::HoraQso, 5},
        {C::Banda, Tamano(def, "Banda")},
        {C::Modo, Tamano(def, "Modo")},
        {C::RsEnviado, 5},
        {C::RsRecibido, 5},
        {C::Indicativo, Tamano(def, "Indicativo") + barra},
        {C::IndicativoPropio, Tamano(def, "IndicativoPropio") + barra},
        {C::Operador, Tamano(def, "Operador")},
        {C::Provincia, Tamano(def, "Provincia")},
        {C::NumeralRecibido, 4},
        {C::NumeralEnviado, NombreConcurso() == QLatin1String("SORTEO") ? 5 : 4},
        {C::LiteralRecibido, Tamano(def, "LiteralRecibido")},
        {C::LiteralEnviado, Tamano(def, "LiteralEnviado")},
        {C::Multiplicador, 3},
        {C::Duplicado, Tamano(def, "Duplicado")},
    };
    QList<std::pair<C, int>> todas = longitudes;
    // Only the pair in use gets a length. A locator has at most 6 characters here, as in IN80DK;
    // the points boxes then keep whatever limit they had.
    if (!locator) todas << std::pair{C::PuntosRecibidos, 3} << std::pair{C::PuntosEnviados, 3};
    else todas << std::pair{C::QraLocatorRecibido, 6} << std::pair{C::QraLocatorEnviado, 6};
    // Every line takes what line 0 takes.
    for (const auto& [columna, longitud] : todas)
        for (int linea = 0; linea < kLineasConcurso; ++linea) PonLongitudMaximaLinea(Caja(columna, linea), longitud);
}

// Acts on the active line alone; bloqueo is the mode handed to PonArrastre, 1 to lock.
void FLogConcurso::BloqueaCamposLinea(int bloqueo) {
    const int l = lineaActual_;
    // While a saved QSO is being modified, date, band and mode stay locked even when the rest of
    // the line is released.
    const int fijos = EstadoConcurso == QLatin1String("MODIFICAR") ? 1 : bloqueo;
    for (C c : {C::FechaQso, C::Banda, C::Modo}) PonArrastre(Caja(c, l), fijos);
    for (C c : {C::HoraQso, C::Indicativo, C::RsRecibido, C::NumeralRecibido, C::RsEnviado})
        PonArrastre(Caja(c, l), bloqueo);
    // Each pair ties a contest slot to the column it switches on; slot 40 appears twice because it
    // governs two columns. Columns whose slot is off keep the lock they had.
    const std::pair<int, C> porSlot[] = {{35, C::NumeralEnviado},  {36, C::QraLocatorEnviado},
                                         {37, C::LiteralEnviado},  {40, C::PuntosEnviados},
                                         {39, C::NumeralRecibido}, {40, C::QraLocatorRecibido},
                                         {41, C::LiteralRecibido}, {42, C::PuntosRecibidos},
                                         {47, C::Multiplicador}};
    for (const auto& [slot, c] : porSlot)
        if (SlotSi(slot)) PonArrastre(Caja(c, l), bloqueo);
}

bool FLogConcurso::HabilitaBandasModosConcurso() {
    // Enables a button or clears it, and notes the highest allowed index, since the calls go
    // upwards.
    auto sigue = [](QRadioButton* b, bool permitido, int i, int& ultimo) {
        b->setEnabled(permitido);
        if (permitido) ultimo = i;
        else Desmarca(b);
    };
    int ultimaBanda = 0, ultimoModo = 0;
    // Button i reads slot 9 + i, so bands 0 to 13 use slots 9 to 22 and modes 0 to 11 use 23 to
    // 34. The later ranges are not contiguous: mode 12 reads slot 126, mode 18 slot 136 and band
    // 14 slot 151.
    for (int i = 0; i <= 13; ++i) sigue(Option3D1(i), SlotSi(9 + i), i, ultimaBanda);
    for (int i = 0; i <= 11; ++i) sigue(Option3D2(i), SlotSi(23 + i), i, ultimoModo);
    for (int i = 12; i <= 17; ++i) sigue(Option3D2(i), SlotSi(114 + i), i, ultimoModo);
    auto booleano = [this](int slot) {
        QLineEdit* caja = TextoConcursoActivo(slot);
        // An empty slot is written back as \"0\", so the settings copy holds an explicit no from
        // here on.
        if (caja->text().isEmpty()) caja->setText(QStringLiteral("0"));
        return TextoVerdadero(caja->text());
    };
    for (int i = 18; i <= 32; ++i) sigue(Option3D2(i), booleano(118 + i), i, ultimoModo);
    for (int i = 14; i <= 19; ++i) sigue(Option3D1(i), booleano(137 + i), i, ultimaBanda);

    // The current band stays if the contest allows it; otherwise the last allowed one replaces it.
    // With bands 2 to 5 allowed and 8 current, it becomes 5. The mode follows the same rule.
    if (!Option3D1(IndiceBandaActual) || !Option3D1(IndiceBandaActual)->isEnabled()) IndiceBandaActual = ultimaBanda;
    Option3D1(IndiceBandaActual)->setChecked(true);
    BandaLinea = Option3D1(IndiceBandaActual)->text();
    if (!Option3D2(IndiceModoActual) || !Option3D2(IndiceModoActual)->isEnabled()) IndiceModoActual = ultimoModo;
    Option3D2(IndiceModoActual)->setChecked(true);
    ModoLinea = Option3D2(IndiceModoActual)->text();
    // The mode buttons are split over two frames, up to 17 in the first and from 18 in the second;
    // only the one with the chosen mode is shown.
    FrameModo->setVisible(IndiceModoActual <= 17);
    FrameModoDos->setVisible(IndiceModoActual > 17);

    // All are cleared first, so that no situation from before survives when the contest sets none.
    for (int i = 0; i < 5; ++i) Desmarca(Option3D3(i));
    // One group: the last selected wins, MÓVIL over PORTABLE over FIJA.
    if (SlotSi(50)) Option3D3(0)->setChecked(true);
    if (SlotSi(51)) {
        Option3D3(4)->setChecked(true);
        TextBase->setText(Slot(52));
    }
    if (SlotSi(53)) Option3D3(1)->setChecked(true);
    // The situation is fixed by the contest, so the buttons and the portable text only display it.
    for (int i = 0; i < 5; ++i) Option3D3(i)->setEnabled(false);
    TextBase->setEnabled(false);
    return true;
}

}  // namespace bv::concursos
