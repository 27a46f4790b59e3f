#include "contest/definiciones/ListProv.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "contest/definiciones/FConcursos.h"
#include "platform/db/Database.h"
#include "platform/ui/FormScaling.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

namespace {

const QString kSiExcluye = QStringLiteral("SI");

struct Definicion {
    const char* marco;
    const char* titulo;
    const char* conf;
    int filas;
    QStringList cabeceras;
    QStringList segundas;  // the headings' second line
    const char* opcion1;
    const char* opcion2;
    const char* configurar;
    const char* ver;
};

const Definicion& Def(int panel) {
    static const Definicion d[] = {
        {"CodigosProv", "Códigos de Provincias-Estados", "ConfProv", 15,
         {QStringLiteral("Núm."), QStringLiteral("Código"), QStringLiteral("Exc")},
         {QString(), QStringLiteral("Provincia-Estado")}, "ProvPorBanda", "CadaProv",
         "Configurar Provincias", "Ver Provincias"},
        {"CodigosDistritos", "Códigos de Distritos", "ConfDistritos", 15,
         {QStringLiteral("Núm."), QStringLiteral("Prefijo"), QStringLiteral("Exc")},
         {QString(), QStringLiteral("Distrito")}, "DistritoPorBanda",
         "CadaDistrito", "Configurar Distritos", "Ver Distritos"},
        {"CodigosPaises", "Países Excluidos", "ConfPaises", 6, {QStringLiteral("Núm."), QStringLiteral("DXCC")},
         {QString(), QStringLiteral("País Excluido")}, "PaisPorBanda", "CadaPais", "Configurar Paises",
         "Ver Paises excluidos"},
        {"CodigosPrefijos", "Prefijos Excluidos", "ConfPrefijos", 5,
         {QStringLiteral("Núm."), QStringLiteral("Prefijo")}, {QString(), QStringLiteral("Excluido")},
         "PrefijoPorBanda", "CadaPrefijo",
         "Configurar Prefijos", "Ver Prefijos excluidos"},
        {"CodigosZonasCq", "Zona CQ excluida", "ConfZonaCq", 5, {QStringLiteral("Núm."), QStringLiteral("Zona CQ")},
         {QString(), QStringLiteral("Excluida")}, "CqPorBanda", "CadaCq", "Configurar Zona Cq", "Configurar Zona Cq"},
        {"CodigosEstaciones", "Estaciones Multiplicadoras", "ConfEstaciones", 17,
         {QStringLiteral("Núm."), QStringLiteral("Estación")}, {}, "CadaEstacion", "EstacionPorBanda",
         "Configurar Mult. Estaciones", "Ver Estaciones"},
    };
    return d[panel];
}

// The window's lists of a panel and the contest window's lists they come from.
QVector<QStringList*> ListasDe(ListasConcurso& l, int panel) {
    switch (panel) {
        case ListProv::Provincias:
            return {&l.ListaProv, &l.ListaExProv};
        case ListProv::Distritos:
            return {&l.ListaDistritos, &l.ListaExDistritos};
        case ListProv::Paises:
            return {&l.ListaExPaises};
        case ListProv::Prefijos:
            return {&l.ListaExPrefijos};
        case ListProv::ZonasCq:
            return {&l.ListaExZonasCq};
        default:
            return {&l.ListaMultEstEsp};
    }
}

}  // namespace

const QStringList& ProvinciasEA() {
    static const QStringList codigos{
        QStringLiteral("AV"), QStringLiteral("BU"), QStringLiteral("C"),  QStringLiteral("LE"), QStringLiteral("LO"),
        QStringLiteral("LU"), QStringLiteral("O"),  QStringLiteral("OU"), QStringLiteral("P"),  QStringLiteral("PO"),
        QStringLiteral("S"),  QStringLiteral("SA"), QStringLiteral("SG"), QStringLiteral("SO"), QStringLiteral("VA"),
        QStringLiteral("ZA"), QStringLiteral("BI"), QStringLiteral("HU"), QStringLiteral("NA"), QStringLiteral("SS"),
        QStringLiteral("TE"), QStringLiteral("VI"), QStringLiteral("Z"),  QStringLiteral("B"),  QStringLiteral("GI"),
        QStringLiteral("L"),  QStringLiteral("T"),  QStringLiteral("BA"), QStringLiteral("CC"), QStringLiteral("CR"),
        QStringLiteral("CU"), QStringLiteral("GU"), QStringLiteral("M"),  QStringLiteral("TO"), QStringLiteral("A"),
        QStringLiteral("AB"), QStringLiteral("CS"), QStringLiteral("MU"), QStringLiteral("V"),  QStringLiteral("IB"),
        QStringLiteral("AL"), QStringLiteral("CA"), QStringLiteral("CO"), QStringLiteral("GR"), QStringLiteral("H"),
        QStringLiteral("J"),  QStringLiteral("MA"), QStringLiteral("SE"), QStringLiteral("GC"), QStringLiteral("TF"),
        QStringLiteral("CE"), QStringLiteral("ML")};
    return codigos;
}

const QStringList& DistritosEA() {
    static const QStringList codigos{QStringLiteral("EA1"), QStringLiteral("EA2"), QStringLiteral("EA3"),
                                     QStringLiteral("EA4"), QStringLiteral("EA5"), QStringLiteral("EA6"),
                                     QStringLiteral("EA7"), QStringLiteral("EA8"), QStringLiteral("EA9")};
    return codigos;
}

ListProv::ListProv(FConcursos& concursos, QWidget* parent) : EditorPaginado(concursos, parent) {
    setObjectName(QStringLiteral("ListProv"));
    setWindowTitle(QStringLiteral("Configuración avanzada"));
    const bool solo = Concursos().SoloConsultaListas != 0;

    // Lengths of the code and exclusion boxes from the contests database.
    QVector<QVector<int>> largos(kPaneles);
    if (db::Database* base = f_.BaseConcursos()) {
        auto largo = [&](const char* tabla, const char* campo) {
            qint16 l = 0;
            try {
                VerLongitudTipoCampo(base->tableDef(QString::fromLatin1(tabla)), QString::fromLatin1(campo), l);
            } catch (const db::DbError&) {
            }
            return int(l);
        };
        largos[Provincias] = {largo("ListaProv", "CodigoProv"), largo("ListaProv", "ProvExcluida")};
        largos[Distritos] = {largo("ListaDistritos", "CodigoDistrito"), largo("ListaDistritos", "DistritoExcluido")};
        largos[Paises] = {largo("ListaPaises", "DxccExcluido")};
        largos[Prefijos] = {largo("ListaPrefijos", "PrefijoExcluido")};
    }

    auto* raiz = new QVBoxLayout(this);
    // Four columns: the three long lists side by side and the three short
    // ones stacked in the fourth, so that the window fits a 768-line screen.
    auto* arriba = new QHBoxLayout;
    raiz->addLayout(arriba);
    QVBoxLayout* pilas[4];
    for (auto*& c : pilas) {
        c = new QVBoxLayout;
        arriba->addLayout(c);
    }
    for (int p = 0; p < kPaneles; ++p) {
        const Definicion& d = Def(p);
        Paneles[p].filas = d.filas;
        auto* marco = new QGroupBox(QString::fromUtf8(d.titulo), this);
        marco->setObjectName(QString::fromLatin1(d.marco));
        Marcos[p] = marco;
        auto* caja = new QVBoxLayout;
        Conf[p] = new QPushButton(QString::fromUtf8(solo ? d.ver : d.configurar), this);
        Conf[p]->setObjectName(QString::fromLatin1(d.conf));
        Conf[p]->setAutoDefault(false);
        Conf[p]->installEventFilter(this);
        ui::Conecta(Conf[p], &QPushButton::clicked, this, [this, p] { ActivaPanel(p); });
        caja->addWidget(marco);
        caja->addWidget(Conf[p]);
        const int columnas = (p == Provincias || p == Distritos) ? 2 : 1;
        auto* rejilla = new QWidget(marco);
        auto* dentro = new QVBoxLayout(marco);
        dentro->addWidget(rejilla);
        if (p == Provincias) {
            InsertarProv = new QPushButton(QStringLiteral("Insertar Matrículas EA"), marco);
            InsertarProv->setObjectName(QStringLiteral("InsertarProv"));
            dentro->addWidget(InsertarProv);
        } else if (p == Distritos) {
            InsertarDist = new QPushButton(QStringLiteral("Insertar Distritos EA"), marco);
            InsertarDist->setObjectName(QStringLiteral("InsertarDist"));
            dentro->addWidget(InsertarDist);
        }
        CreaRejilla(Paneles[p], rejilla, columnas, d.cabeceras, largos[p], d.segundas);
        const int columna = p == Provincias ? 0 : p == Distritos ? 1 : p == Estaciones ? 3 : 2;
        pilas[columna]->addLayout(caja, Def(p).filas);
    }
    for (QPushButton* b : {InsertarProv, InsertarDist}) {
        b->setAutoDefault(false);
        b->setEnabled(false);
        b->installEventFilter(this);
    }
    ui::Conecta(InsertarProv, &QPushButton::clicked, this, [this] { InsertarProvClick(); });
    ui::Conecta(InsertarDist, &QPushButton::clicked, this, [this] { InsertarDistClick(); });

    FormatoSubfijo = new QGroupBox(QStringLiteral("Formato  Sufijo"), this);
    FormatoSubfijo->setObjectName(QStringLiteral("FormatoSubfijo"));
    auto* formato = new QHBoxLayout(FormatoSubfijo);
    PrimerNumero = new QCheckBox(QStringLiteral("Primer Número"), FormatoSubfijo);
    PrimeraLetra = new QCheckBox(QStringLiteral("Primera Letra"), FormatoSubfijo);
    SegundaLetra = new QCheckBox(QStringLiteral("Segunda Letra"), FormatoSubfijo);
    TerceraLetra = new QCheckBox(QStringLiteral("Tercera Letra"), FormatoSubfijo);
    UltimaLetra = new QCheckBox(QStringLiteral("Última Letra"), FormatoSubfijo);
    for (QCheckBox* c : {PrimerNumero, PrimeraLetra, SegundaLetra, TerceraLetra}) formato->addWidget(c);
    formato->addWidget(new QLabel(QStringLiteral("Y"), FormatoSubfijo));
    formato->addWidget(UltimaLetra);
    ui::Conecta(TerceraLetra, &QCheckBox::clicked, this, [this](bool marcada) {
        if (marcada) UltimaLetra->setChecked(false);
    });
    ui::Conecta(UltimaLetra, &QCheckBox::clicked, this, [this](bool marcada) {
        if (marcada) TerceraLetra->setChecked(false);
    });
    ConfSubfijos = new QPushButton(solo ? QStringLiteral("Ver Formato Subfijos") : QStringLiteral("Configurar Subfijos"), this);
    ConfSubfijos->setAutoDefault(false);
    auto* filaFormato = new QHBoxLayout;
    filaFormato->addWidget(FormatoSubfijo);
    filaFormato->addWidget(ConfSubfijos);
    raiz->addLayout(filaFormato);

    auto* botones = new QHBoxLayout;
    Añadir = new QPushButton(QStringLiteral("F12   &Aceptar"), this);
    Modificar = new QPushButton(QStringLiteral("F3  &Modificar"), this);
    Borra = new QPushButton(QStringLiteral("F4  &Borrar"), this);
    Anular = new QPushButton(QStringLiteral("ESC  &Cancelar"), this);
    Finalizar = new QPushButton(solo ? QStringLiteral("F10   &Finalizar Ver") : QStringLiteral("F10   &Finalizar Configurar"), this);
    Aceptar = new QPushButton(QStringLiteral("Aceptar  y Salir"), this);
    Cancelar = new QPushButton(QStringLiteral("Cancelar y Salir"), this);
    for (QPushButton* b : {Añadir, Modificar, Borra, Anular, Finalizar, Aceptar, Cancelar}) botones->addWidget(b);
    raiz->addLayout(botones);
    Informacion = new QLabel(this);
    Informacion->setWordWrap(true);
    raiz->addWidget(Informacion);
    Conecta();
    ui::PreparaFormulario(this);
    CargaInformacion(1);
    TeclasNavegacion = true;

    // Activation: the lists of the options that are on.
    for (int p = 0; p < kPaneles; ++p) {
        PanelLista& panel = Paneles[p];
        for (QStringList& l : panel.listas) l.clear();
        const bool activa = OpcionPanel(p);
        Conf[p]->setEnabled(activa);
        Marcos[p]->setEnabled(activa);
        if (activa) {
            const QVector<QStringList*> origen = ListasDe(f_.Listas, p);
            for (int c = 0; c < origen.size() && c < panel.listas.size(); ++c) panel.listas[c] = *origen[c];
            // The exclusion marks go with their codes, one each.
            if (panel.listas.size() == 2) {
                while (panel.listas[1].size() < panel.listas[0].size()) panel.listas[1].append(QString());
                while (panel.listas[1].size() > panel.listas[0].size()) panel.listas[1].removeLast();
            }
        }
        panel.guardados = panel.Cuenta();
    }
    const bool subfijo = OpcionSubfijo();
    ConfSubfijos->setEnabled(subfijo);
    FormatoSubfijo->setEnabled(subfijo && !solo);
    if (subfijo) {
        PrimerNumero->setChecked(f_.Formato.PrimerNumero);
        PrimeraLetra->setChecked(f_.Formato.PrimeraLetra);
        SegundaLetra->setChecked(f_.Formato.SegundaLetra);
        TerceraLetra->setChecked(f_.Formato.TerceraLetra);
        UltimaLetra->setChecked(f_.Formato.UltimaLetra);
    }
    BotonesListaCerrada();
    for (int p : {Provincias, Distritos, Estaciones, Paises, Prefijos, ZonasCq}) {
        Usa(&Paneles[p]);
        NumElementos = Paneles[p].guardados;
        BloqueaFila(true, 0);
        PosicionActual = 0;
        FilaActual = 0;
        MuestraPagina();
    }
    PanelActivo = -1;
    Cancelar->setFocus();
}

bool ListProv::OpcionPanel(int panel) const {
    auto marcada = [this](const char* nombre) {
        QCheckBox* c = f_.Opcion(QString::fromLatin1(nombre));
        return c && c->isChecked();
    };
    return marcada(Def(panel).opcion1) || marcada(Def(panel).opcion2);
}

bool ListProv::OpcionSubfijo() const {
    for (const char* nombre : {"SubfijoPorBanda", "CadaSubfijo"})
        if (QCheckBox* c = f_.Opcion(QString::fromLatin1(nombre)); c && c->isChecked()) return true;
    return false;
}

void ListProv::CargaInformacion(int opcion) {
    if (opcion == 1)
        Informacion->setText(QStringLiteral(
            ".- Para acceder a una lista pulse el botón de 'Configuración o de Ver' correspondiente\n"
            ".- Solo podrá actualizar una lista si la pantalla de 'CONCURSOS está en modo 'ALTA' o "
            "'MODIFICAR'. En caso contrario solo podrá consultar la lista\n"
            ".- Pulse 'Aceptar y Salir' para grabar las actualizaciones o 'Cancelar y Salir' para salir "
            "anulando las actualizaciones."));
    else if (opcion == 2)
        Informacion->setText(QStringLiteral(
            ".- Utilize las teclas: <Inicio> <Fin> <Re-Pág> <Av-Pág> <Flecha-Arriba> y <Flecha-Abajo> para "
            "moverse por las listas. Pulse 'Finalizar' cuando termine de consultar o actualizar\n"
            ".- Para insertar un nuevo elemento en una lista, situese en la última línea y pulse "
            "<flecha-abajo>. Pulse 'Aceptar' para grabar o <Flecha-Arriba> para cancelar.\n"
            ".- Para Excluir un multiplicador de Provincia o Distrito, situese en la linea correspondiente y "
            "escriba SI en la columna Exc"));
}

void ListProv::HabilitaBotonesConfiguracion(bool habilita) {
    for (int p = 0; p < kPaneles; ++p) Conf[p]->setEnabled(habilita && OpcionPanel(p));
    const bool subfijo = habilita && OpcionSubfijo();
    ConfSubfijos->setEnabled(subfijo);
    FormatoSubfijo->setEnabled(subfijo && !Solo());
}

void ListProv::TrasBotones() {
    if (!InsertarProv) return;
    const bool libre = !Solo() && EstadoFila.isEmpty();
    InsertarProv->setEnabled(libre && PanelActivo == Provincias);
    InsertarDist->setEnabled(libre && PanelActivo == Distritos);
}

void ListProv::ActivaPanel(int panel) {
    if (Paneles[panel].guardados == 0 && Solo()) {
        Cancelar->setFocus();
        return;
    }
    CargaInformacion(2);
    Usa(&Paneles[panel]);
    NumElementos = Paneles[panel].guardados;
    PanelActivo = panel;
    HabilitaBotonesConfiguracion(false);
    BotonesListaAbierta();
    PosicionActual = 0;
    FilaActual = 0;
    if (NumElementos > 0) {
        BloqueaFila(true, 0);
        MuestraPagina();
        MarcaFila(true);
    }
    Caja(1, 0)->setFocus();
}

void ListProv::FinalizarClick() {
    HabilitaBotonesConfiguracion(true);
    PanelActivo = -1;
    CierraLista();
}

void ListProv::InsertaCodigos(int panel, const QStringList& codigos) {
    if (PanelActivo != panel || !EstadoFila.isEmpty()) return;
    LimpiaFilas();
    PanelLista& p = Paneles[panel];
    p.listas[0] = codigos;
    p.listas[1] = QStringList(codigos.size(), QString());
    PosicionActual = 0;
    FilaActual = 0;
    FilasPanel = 15;
    NumElementos = qint32(p.listas[0].size());
    BloqueaFila(true, 0);
    MuestraPagina();
    MarcaFila(true);
    BotonesListaAbierta();
}

void ListProv::InsertarProvClick() {
    InsertaCodigos(Provincias, ProvinciasEA());
    if (PanelActivo == Provincias) Caja(1, 0)->setFocus();
}

void ListProv::InsertarDistClick() {
    InsertaCodigos(Distritos, DistritosEA());
}

bool ListProv::ColumnaConReglas(int) const {
    return PanelActivo != ZonasCq;
}

bool ListProv::TeclaEnCaja(int fila, int columna, QKeyEvent* evento) {
    if (PanelActivo == ZonasCq) return false;
    if (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) return false;
    if (p_->valores.size() == 2) Caja(fila, columna == 1 ? 2 : 1)->setFocus();
    return true;
}

QString ListProv::T(int columna) const {
    return Caja(FilaActual, columna)->text();
}

bool ListProv::Falla(const QString& texto, const QString& titulo, int columna) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo, this);
    if (columna > 0) Caja(FilaActual, columna)->setFocus();
    return false;
}

bool ListProv::VerificaFila() {
    struct Textos {
        const char* falta;
        const char* repetido;
        const char* titulo;
        const char* tituloRepetido;
    };
    static const Textos textos[] = {
        {"Falta Código de la Provincia", "El Código de Provincia ya está registrado", "VERIFICAR PROVINCIA",
         "VERIFICAR PROVINCIA"},
        {"Falta el Prefijo del Distrito", "El Distrito ya está registrado", "VERIFICAR DISTRITO",
         "VERIFICAR DISTRITO"},
        {"Falta el Prefijo del País", "El País ya está registrado", "VERIFICAR PAÍS", "VERIFICAR PAÍS"},
        {"Falta el Prefijo", "El Prefijo ya está registrado", "VERIFICAR PREFIJO", "VERIFICAR PREFIJO"},
        {"Falta la Zona Cq", "La Zona Cq ya está registrada", "VERIFICAR ZONA CQ", "VERIFICAR ZONA CQ"},
        {"Falta la Estación Multiplicadora", "La Estación ya está registrada", "VERIFICAR ESTACIÓN",
         "VERIFICAR Estacion"},
    };
    if (PanelActivo < 0) return false;
    const Textos& t = textos[PanelActivo];
    if (T(1).isEmpty()) return Falla(QString::fromUtf8(t.falta), QString::fromUtf8(t.titulo), 0);
    if (!CodigoNoRegistrado(T(1), p_->listas[0]))
        return Falla(QString::fromUtf8(t.repetido), QString::fromUtf8(t.tituloRepetido), 1);
    // A stored district comes back with one blank for "not excluded".
    if (p_->valores.size() == 2 && !T(2).trimmed().isEmpty() && T(2).trimmed() != kSiExcluye)
        return Falla(QStringLiteral("Solo se admite SI o nada"), QStringLiteral("VERIFICAR ESCLUIR"), 2);
    return true;
}

void ListProv::AceptarClick() {
    ListasConcurso& l = f_.Listas;
    auto de = [this](int p, int c) { return Paneles[p].listas[c]; };
    l.ListaProv = de(Provincias, 0);
    l.ListaExProv = de(Provincias, 1);
    l.ListaDistritos = de(Distritos, 0);
    l.ListaExDistritos = de(Distritos, 1);
    l.ListaExPaises = de(Paises, 0);
    l.ListaMultEstEsp = de(Estaciones, 0);
    l.ListaExZonasCq = de(ZonasCq, 0);
    l.ListaExPrefijos = de(Prefijos, 0);
    f_.Formato.PrimerNumero = PrimerNumero->isChecked();
    f_.Formato.PrimeraLetra = PrimeraLetra->isChecked();
    f_.Formato.SegundaLetra = SegundaLetra->isChecked();
    f_.Formato.TerceraLetra = TerceraLetra->isChecked();
    f_.Formato.UltimaLetra = UltimaLetra->isChecked();
    accept();
}

}  // namespace bv::concursos
