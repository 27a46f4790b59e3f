#include "awards/diploma/EditorLista.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "awards/nucleo/Diplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "platform/ui/Controles.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::diplomas::listas {

namespace {

const QColor kBlanco(255, 255, 255);
const QColor kAmarillo(255, 255, 0);
const QColor kCian(0, 255, 255);

void Fondo(QLineEdit* caja, const QColor& color) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

}  // namespace

EditorLista::EditorLista(FZudevivo& principal, ClaseLista clase)
    : VentanaLista(principal, clase.nombre, clase.titulo), clase_(std::move(clase)) {
    LineasVisibles = qint16(clase_.lineas);
}

EditorLista::~EditorLista() = default;

void EditorLista::Construye() {
    auto* raiz = new QVBoxLayout(this);
    // Header: the award, the counts and their help, the leaving buttons.
    auto* cabeza = new QGroupBox(this);
    auto* cab = new QGridLayout(cabeza);
    CreaRotulos(cabeza, 0);
    cab->addWidget(LabelDiploma, 0, 0, 1, 6);
    QLineEdit** cajas[] = {&NumEntidades, &NumQsos, &Bandas, &QsosPorBanda, &Modos, &QsosPorModo};
    const char* nombres[] = {"NumEntidades", "NumQsos", "Bandas", "QsosPorBanda", "Modos", "QsosPorModo"};
    // The captions' names in the designed forms.
    const char* rotulos[] = {"Label6", "Label5", "Label2", "Label4", "Label7", "Label8"};
    cabeza->setObjectName(QStringLiteral("SSPanel1"));
    for (int i = 0; i < 6; ++i) {
        auto* caja = new QLineEdit(cabeza);
        caja->setObjectName(QString::fromLatin1(nombres[i]));
        caja->setMaxLength(6);
        caja->setMaximumWidth(70);
        *cajas[i] = caja;
        auto* rotulo = new QLabel(clase_.cuentas.value(i), cabeza);
        rotulo->setObjectName(QString::fromLatin1(rotulos[i]));
        rotulo->setBuddy(caja);
        RotulosCuentas.append(rotulo);
        cab->addWidget(rotulo, 1 + i / 2, (i % 2) * 2);
        cab->addWidget(caja, 1 + i / 2, (i % 2) * 2 + 1);
    }
    Aceptar = ui::Boton("Aceptar", QStringLiteral("Aceptar  y Salir"), cabeza);
    Cancelar = ui::Boton("Cancelar", QStringLiteral("Cancelar y Salir"), cabeza);
    cab->addWidget(Aceptar, 1, 5);
    cab->addWidget(Cancelar, 2, 5);
    Cabecera = new QVBoxLayout;
    Cabecera->addWidget(Mensaje);
    cab->addLayout(Cabecera, 4, 0, 1, 6);
    cab->setRowMinimumHeight(4, 70);
    raiz->addWidget(cabeza);

    auto* cuerpo = new QHBoxLayout;
    // The grid frame.
    MarcoLista = new QGroupBox(clase_.marcoLista, this);
    MarcoLista->setObjectName(QStringLiteral("Frame3D1"));
    auto* marco = new QVBoxLayout(MarcoLista);
    BotonesLista = new QGridLayout;
    Modificar = ui::Boton("Modificar", QStringLiteral("&Cambiar"), MarcoLista);
    Borra = ui::Boton("Borra", QStringLiteral("&Borrar"), MarcoLista);
    Anular = ui::Boton("Anular", QStringLiteral("&A&nular"), MarcoLista);
    Añadir = ui::Boton(QStringLiteral("Añadir"), QStringLiteral("&Aceptar"), MarcoLista);
    BotonesLista->addWidget(Modificar, 0, 0);
    BotonesLista->addWidget(Borra, 0, 1);
    BotonesLista->addWidget(Anular, 0, 2);
    BotonesLista->addWidget(Añadir, 0, 3);
    marco->addLayout(BotonesLista);
    auto* rejilla = new QGridLayout;
    rejilla->setSpacing(1);
    auto* num = new QLabel(QStringLiteral("Núm."), MarcoLista);
    num->setObjectName(QStringLiteral("Label1"));
    rejilla->addWidget(num, 0, 0);
    const int columnas = int(clase_.columnas.size());
    for (int c = 0; c < columnas; ++c) {
        auto* cabeceraColumna = new QLabel(clase_.columnas[c], MarcoLista);
        cabeceraColumna->setObjectName(c == 0 ? QStringLiteral("Label3") : QStringLiteral("Label3_%1").arg(c));
        rejilla->addWidget(cabeceraColumna, 0, c + 1);
    }
    Celdas.resize(columnas);
    Listas.resize(columnas);
    for (int r = 0; r < LineasVisibles; ++r) {
        auto* serie = new QLineEdit(MarcoLista);
        serie->setObjectName(QStringLiteral("Serie%1").arg(r));
        serie->setReadOnly(true);
        serie->setMaxLength(10);
        serie->setMaximumWidth(60);
        Serie.append(serie);
        rejilla->addWidget(serie, r + 1, 0);
        for (int c = 0; c < columnas; ++c) {
            auto* celda = new QLineEdit(MarcoLista);
            const QString raiz = clase_.celdas.value(c).isEmpty()
                                     ? clase_.columnas[c].left(1) + clase_.columnas[c].mid(1).toLower()
                                     : clase_.celdas[c];
            celda->setObjectName(raiz + QString::number(r));
            Celdas[c].append(celda);
            rejilla->addWidget(celda, r + 1, c + 1);
        }
    }
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(columnas, 1);
    marco->addLayout(rejilla);
    cuerpo->addWidget(MarcoLista, 3);

    auto* derecha = new QVBoxLayout;
    auto* obligadas = new QGroupBox(clase_.marcoObligadas, this);
    obligadas->setObjectName(QStringLiteral("Frame3D2"));
    auto* ob = new QGridLayout(obligadas);
    AltaObligado = ui::Boton("AltaObligado", QStringLiteral("A&gregar"), obligadas);
    BorrarObligado = ui::Boton("BorrarObligado", QStringLiteral("Bo&rrar"), obligadas);
    ListaObligadas = new QListWidget(obligadas);
    ListaObligadas->setObjectName(clase_.obligadas.isEmpty() ? QStringLiteral("ListaObligadas") : clase_.obligadas);
    {
        QPalette p = ListaObligadas->palette();
        p.setColor(QPalette::Text, Qt::blue);
        p.setColor(QPalette::Base, QColor(192, 255, 255));
        ListaObligadas->setPalette(p);
    }
    ob->addWidget(AltaObligado, 0, 0);
    ob->addWidget(BorrarObligado, 0, 1);
    ob->addWidget(ListaObligadas, 1, 0, 1, 2);
    derecha->addWidget(obligadas, 2);
    auto* info = new QGroupBox(this);
    info->setObjectName(QStringLiteral("SSFrame1"));
    auto* il = new QVBoxLayout(info);
    Informacion = new QLabel(info);
    Informacion->setObjectName(QStringLiteral("Informacion"));
    Informacion->setWordWrap(true);
    Colores(Informacion, Qt::red, Qt::black);
    il->addWidget(Informacion);
    derecha->addWidget(info, 1);
    cuerpo->addLayout(derecha, 2);
    raiz->addLayout(cuerpo, 1);

    ui::Conecta(Modificar, &QPushButton::clicked, this, [this] { ModificarClick(); });
    ui::Conecta(Borra, &QPushButton::clicked, this, [this] { BorraClick(); });
    ui::Conecta(Anular, &QPushButton::clicked, this, [this] { AnularClick(); });
    ui::Conecta(Añadir, &QPushButton::clicked, this, [this] { AñadirClick(); });
    ui::Conecta(AltaObligado, &QPushButton::clicked, this, [this] { AltaObligadoClick(); });
    ui::Conecta(BorrarObligado, &QPushButton::clicked, this, [this] { BorrarObligadoClick(); });
    ui::Conecta(Aceptar, &QPushButton::clicked, this, [this] { AceptarClick(); });
    ui::Conecta(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
}

void EditorLista::Termina() {
    for (int c = 0; c < Celdas.size(); ++c)
        if (const int largo = LongitudColumna(c); largo > 0)
            for (QLineEdit* celda : Celdas[c]) celda->setMaxLength(largo);
    Informacion->setText(clase_.informacion);
    LimpiaLineasLista();
    for (int i = 0; i < LineasVisibles; ++i) BloqueaLinea(true, i);
    TeclasActivas = true;
    resize(forma_.isValid() ? forma_ : sizeHint().expandedTo(QSize(900, 640)));
    Prepara();
    if (forma_.isValid()) {
        // A fixed border, at the size the scaling gave the window.
        setFixedSize(size());
        // The designed name label sizes itself to the award's name.
        LabelDiploma->adjustSize();
    }
}

void EditorLista::ColocaEnTwips(QSize forma, std::initializer_list<Sitio> sitios) {
    const auto px = [](int twips) { return twips / 15; };
    // The built layouts go; the widgets stay with their containers.
    QList<QWidget*> todos = findChildren<QWidget*>();
    todos.prepend(this);
    for (QWidget* w : todos) delete w->layout();
    for (const Sitio& s : sitios)
        if (auto* w = findChild<QWidget*>(QString::fromUtf8(s.nombre)))
            w->setGeometry(px(s.izquierda), px(s.arriba), px(s.ancho), px(s.alto));
    // Grid lines 2 on, one line's height below the one before.
    for (const Sitio& s : sitios) {
        const QString nombre = QString::fromUtf8(s.nombre);
        QVector<QLineEdit*>* columna = nullptr;
        if (nombre == QLatin1String("Serie0")) columna = &Serie;
        for (auto& c : Celdas)
            if (!c.isEmpty() && c[0]->objectName() == nombre) columna = &c;
        if (!columna) continue;
        for (int i = 1; i < columna->size(); ++i)
            (*columna)[i]->setGeometry(px(s.izquierda), px(s.arriba + i * s.alto), px(s.ancho), px(s.alto));
    }
    // A frame of the design that runs a little past the form's foot or
    // edge is shown whole.
    QSize encierra(px(forma.width()), px(forma.height()));
    for (const Sitio& s : sitios)
        if (auto* w = findChild<QWidget*>(QString::fromUtf8(s.nombre), Qt::FindDirectChildrenOnly))
            encierra = encierra.expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1));
    forma_ = encierra;
}

QWidget* EditorLista::FocoSinCuentas() const {
    return Serie.value(0);
}

bool EditorLista::LineaMarcada(int linea) const {
    QLineEdit* s = Serie.value(linea - 1);
    return s && s->palette().color(QPalette::Base) == kAmarillo;
}

bool EditorLista::LineaAbierta(int indice) const {
    return !Celdas.isEmpty() && indice >= 0 && indice < LineasVisibles && !Celdas[0][indice]->isReadOnly();
}

// ---------------------------------------------------------------------------
// Lines

void EditorLista::MuestraFila(int linea) {
    if (linea < 1 || linea > LineasVisibles) return;
    Serie[linea - 1]->setText(QString::number(RegistroActual));
    for (int c = 0; c < Celdas.size(); ++c) Celdas[c][linea - 1]->setText(Listas[c].value(RegistroActual - 1));
}

void EditorLista::LimpiaFila(int indice) {
    if (indice < 0 || indice >= LineasVisibles) return;
    Serie[indice]->clear();
    for (auto& columna : Celdas) columna[indice]->clear();
}

void EditorLista::LimpiaLineasLista() {
    pagina_.LimpiaFilas();
}

void EditorLista::MarcaFila(bool marca) {
    if (Linea != 0) Fondo(Serie[Linea - 1], marca ? kAmarillo : kBlanco);
}

void EditorLista::BloqueaLinea(bool bloquea, int indice) {
    if (indice < 0 || indice >= LineasVisibles) return;
    // The number cell takes the focus only from the program, never a key.
    Serie[indice]->setFocusPolicy(Qt::NoFocus);
    for (auto& columna : Celdas) {
        QLineEdit* celda = columna[indice];
        celda->setReadOnly(bloquea);
        celda->setFocusPolicy(bloquea ? Qt::NoFocus : Qt::StrongFocus);
    }
    if (!bloquea)
        for (int c = 1; c < Celdas.size(); ++c) setTabOrder(Celdas[c - 1][indice], Celdas[c][indice]);
}

QLineEdit* EditorLista::CeldaActual(int columna) const {
    const int linea = Linea > 0 ? Linea : 1;
    return Celdas.value(columna).value(linea - 1);
}

QString EditorLista::TextoCelda(int columna) const {
    QLineEdit* c = CeldaActual(columna);
    return c ? c->text().trimmed() : QString();
}

void EditorLista::FocoFila() {
    if (QLineEdit* s = Serie.value((Linea > 0 ? Linea : 1) - 1)) s->setFocus();
}

void EditorLista::FocoPrimeraCaja() {
    if (QLineEdit* c = CeldaActual(0)) c->setFocus();
}

bool EditorLista::PuedeAbrirFila() const {
    const int modo = Diplomas().EstadoDiplomas;
    return modo == 2 || modo == 3;
}

void EditorLista::ActivaControles() {
    ActivaControlesLista(*this, Diplomas().EstadoDiplomas, NumReg);
}

bool EditorLista::PreparaAltaLinea() {
    if (!PuedeAbrirFila()) return false;
    DesactivaControlesLista(*this);
    Anular->setEnabled(false);
    Serie[Linea - 1]->setText(QString::number(NumReg + 1));
    BloqueaLinea(false, Linea - 1);
    EstadoLista = QStringLiteral("ALTA");
    return true;
}

void EditorLista::CancelaFilaNueva() {
    EstadoLista.clear();
    BloqueaLinea(true, Linea - 1);
    LimpiaFila(Linea - 1);
    MarcaFila(false);
    if (Linea == 1 && NumReg == 0) {
        Linea = 0;
    } else if (Linea == 1) {
        ++RegistroActual;
        pagina_.PaginaAnterior();
        MarcaFila(true);
    } else {
        --Linea;
        MarcaFila(true);
    }
    Pita();
    ActivaControles();
    FocoFila();
}

bool EditorLista::TextoNoRepetido(const QString& texto, const QStringList& lista) const {
    if (texto.trimmed().isEmpty()) return true;
    return pagina_.NoRepetida(texto, lista);
}

void EditorLista::GrabaAltaLinea() {
    if (!VerificaLinea()) return;
    for (int c = 0; c < Celdas.size(); ++c) Listas[c].append(TextoCelda(c));
    ++NumReg;
    pagina_.VaAlFinal();
    ActivaControles();
    EstadoLista.clear();
    for (int i = 0; i < LineasVisibles; ++i) BloqueaLinea(true, i);
    FocoFila();
}

void EditorLista::GrabaModificacionLinea() {
    if (!VerificaLinea()) return;
    const bool alFinal = UltimaPaginaTrasModificar();
    const int i = RegistroActual - 1;
    if (i < 0 || i >= NumReg) return;
    const QString antigua = Listas[0][i];
    for (int c = 0; c < Celdas.size(); ++c) Listas[c][i] = TextoCelda(c);
    const QString nueva = Listas[0][i];
    for (int k = 0; k < ListaObligadas->count(); ++k)
        if (ListaObligadas->item(k)->text() == antigua) ListaObligadas->item(k)->setText(nueva);
    if (alFinal) pagina_.VaAlFinal();
    ActivaControles();
    EstadoLista.clear();
    BloqueaLinea(true, Linea - 1);
    FocoFila();
    TeclasActivas = true;
}

void EditorLista::BorraRegistroLista() {
    const int i = RegistroActual - 1;
    if (i < 0 || i >= NumReg) return;
    const QString borrada = Listas[0][i];
    for (auto& lista : Listas) lista.removeAt(i);
    bool quitada = false;
    for (int k = ListaObligadas->count() - 1; k >= 0; --k)
        if (ListaObligadas->item(k)->text() == borrada) {
            delete ListaObligadas->takeItem(k);
            quitada = true;
        }
    // The list picks a neighbour as current on removal; none was chosen by
    // the operator, so F6 must not remove it.
    if (quitada) {
        ListaObligadas->setCurrentRow(-1);
        ListaObligadas->clearSelection();
    }
    --NumReg;
    pagina_.VaAlFinal();
}

// ---------------------------------------------------------------------------
// Commands

void EditorLista::ModificarClick() {
    if (Linea < 1 || RegistroActual < 1) return;
    DesactivaControlesLista(*this);
    Anular->setEnabled(true);
    Añadir->setEnabled(true);
    BloqueaLinea(false, Linea - 1);
    FocoPrimeraCaja();
    TeclasActivas = false;
    EstadoLista = QStringLiteral("MODIFICAR");
}

void EditorLista::AñadirClick() {
    QLineEdit* antes = editando_;
    Añadir->setFocus();
    // Without a window manager the focus may stay: the cell is left all the same.
    if (antes && editando_ == antes) {
        editando_ = nullptr;
        SaleCelda(antes);
    }
    if (EstadoLista == QLatin1String("ALTA"))
        GrabaAltaLinea();
    else if (EstadoLista == QLatin1String("MODIFICAR"))
        GrabaModificacionLinea();
}

void EditorLista::AnularClick() {
    if (EstadoLista != QLatin1String("MODIFICAR")) return;
    ActivaControles();
    MuestraFila(Linea);
    BloqueaLinea(true, Linea - 1);
    EstadoLista.clear();
    TeclasActivas = true;
    FocoFila();
}

void EditorLista::BorraClick() {
    if (ui::msgBox(clase_.borrar, ui::Buttons::YesNo, ui::Icon::Critical, {}, this) == ui::Answer::Yes)
        BorraRegistroLista();
    ActivaControles();
    if (NumReg <= 0) {
        Serie[0]->setFocus();
    } else {
        FocoFila();
    }
}

void EditorLista::AltaObligadoClick() {
    if (RegistroActual >= 1 && RegistroActual <= NumReg) {
        const QString texto = Listas[0][RegistroActual - 1];
        if (!AdmiteObligada(texto)) return;
        if (!ListaObligadas->findItems(texto, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
            ui::msgBox(clase_.yaObligada, ui::Buttons::Ok, ui::Icon::Critical,
                       QStringLiteral("VERIFICAR ") + clase_.entidad, this);
        } else {
            ListaObligadas->addItem(texto);
            ListaObligadas->setCurrentRow(-1);
            ListaObligadas->clearSelection();
        }
    }
    FocoFila();
}

void EditorLista::BorrarObligadoClick() {
    QListWidgetItem* fila = ListaObligadas->currentItem();
    if (!fila || !fila->isSelected()) {
        ui::msgBox(clase_.sinObligada, ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("VERIFICAR ") + clase_.entidad, this);
    } else {
        delete ListaObligadas->takeItem(ListaObligadas->row(fila));
        ListaObligadas->setCurrentRow(-1);
        ListaObligadas->clearSelection();
    }
    FocoFila();
}

void EditorLista::AceptarClick() {
    if (!VerificaCuentas(*this, NumReg)) return;
    if (!VerificaPropia()) return;
    const int modo = Diplomas().EstadoDiplomas;
    if (modo == 2 || modo == 3) DevuelveListas();
    Sale();
}

void EditorLista::CancelarClick() {
    AlCancelar();
    Sale();
}

// ---------------------------------------------------------------------------
// Activation, closing

void EditorLista::Activacion() {
    CriterioLista() = clase_.criterio;
    CopiaListasDeDiplomas();
    NumReg = qint32(Listas.value(0).size());
    PonCuentas();
    ActivaControles();
    BloqueaLinea(true, 0);
    RegistroActual = 0;
    Linea = 0;
    pagina_.MuestraPagina();
    TrasPrimeraPagina();
    if (NumEntidades->isEnabled())
        NumEntidades->setFocus();
    else
        Serie[0]->setFocus();
}

// ---------------------------------------------------------------------------
// Keys and focus

void EditorLista::KeyDown(QKeyEvent* tecla) {
    const std::optional<ui::TeclaLista> t = ui::TeclaDeNavegacion(tecla->key());
    tecla->setAccepted(t && pagina_.Navega(*t));
}

bool EditorLista::TeclaVentana(QKeyEvent* tecla) {
    if (ui::PulsaBotonDeTecla(tecla, {{Qt::Key_F12, Añadir},
                                      {Qt::Key_F3, Modificar},
                                      {Qt::Key_F4, Borra},
                                      {Qt::Key_F5, AltaObligado},
                                      {Qt::Key_F6, BorrarObligado},
                                      {Qt::Key_Escape, Anular}}))
        return true;
    if (TeclasActivas) {
        KeyDown(tecla);
        if (tecla->isAccepted()) return true;
    }
    return false;
}

void EditorLista::SaleCelda(QLineEdit* caja) {
    caja->setText(caja->text().trimmed());
    Fondo(caja, kBlanco);
}

bool EditorLista::eventFilter(QObject* objeto, QEvent* evento) try {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    const bool cuenta = EsCuenta(objeto);
    int columna = -1, linea = -1;
    if (caja)
        for (int c = 0; c < Celdas.size() && columna < 0; ++c)
            if (const int i = int(Celdas[c].indexOf(caja)); i >= 0) {
                columna = c;
                linea = i;
            }
    const bool serie = caja && Serie.contains(caja);
    if ((evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) && !FocoReal(objeto, evento))
        return DialogoLista::eventFilter(objeto, evento);
    switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (TeclaVentana(tecla)) return true;
            if (TeclaPropia(objeto, tecla)) return true;
            if (serie) {
                // The number is never typed: every key is dropped with a beep.
                if (!tecla->text().isEmpty() || EsEnter(tecla) || tecla->key() == Qt::Key_Backspace ||
                    tecla->key() == Qt::Key_Delete) {
                    Pita();
                    return true;
                }
                return false;
            }
            if (columna >= 0) {
                if (EsEnter(tecla)) {
                    Celdas[(columna + 1) % Celdas.size()][linea]->setFocus();
                    return true;
                }
                return Mayusculas(caja, tecla);
            }
            if (cuenta) return TeclaCuenta(caja, tecla);
            break;
        }
        case QEvent::FocusIn:
            if (columna >= 0) {
                editando_ = caja;
                Fondo(caja, kCian);
            } else if (cuenta) {
                EntraCuenta(caja);
            } else {
                FocoPropio(objeto, true);
            }
            break;
        case QEvent::FocusOut:
            if (columna >= 0) {
                if (editando_ == caja) {
                    editando_ = nullptr;
                    SaleCelda(caja);
                }
            } else if (cuenta) {
                SaleCuenta(caja);
            } else {
                FocoPropio(objeto, false);
            }
            break;
        default:
            break;
    }
    return DialogoLista::eventFilter(objeto, evento);
} catch (...) {
    ui::InformaDelError();
    return true;
}

}  // namespace bv::diplomas::listas
