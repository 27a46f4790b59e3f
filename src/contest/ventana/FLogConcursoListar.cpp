// The window's outputs: F8 and `Listar`, the listing panel, the progress
// frame, the hand-over by list format and the EDI run. The work tables and
// the files themselves are ListadosConcurso and FicheroEdi.

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "contest/salida/Cabrillo.h"
#include "comun/Ajustes.h"
#include "contest/salida/BaseComarcas.h"
#include "contest/puntuacion/Concursos.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/salida/FicheroAdifConcurso.h"
#include "contest/salida/FicheroEdi.h"
#include "contest/salida/ListadosConcurso.h"
#include "contest/ventana/ListadosImpresos.h"
#include "contest/salida/SalidaCabrillo.h"
#include "contest/salida/PanelAdifConcurso.h"
#include "contest/linea/TablasLogConcurso.h"
#include "contest/salida/Trazas.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"

namespace bv::concursos {

namespace flogconcurso_listar {

constexpr int kFormatoCabrillo = 1;
constexpr int kFormatoAdif = 2;
constexpr int kFormatoEdi = 4;
constexpr int kFormatoComarcas = 5;

// The window's side of its outputs: the controls of the listing panel and
// of the progress frame, and the state of the last run.
class SalidaVentana : public QObject {
public:
    explicit SalidaVentana(FLogConcurso& v) : QObject(&v), v(v) {
        setObjectName(QStringLiteral("SalidaConcurso"));
    }

    FLogConcurso& v;
    SalidaConcurso salida;

    ui::ControlArray<QGroupBox> TipoDeListas{QStringLiteral("TipoDeListas")};
    ui::ControlArray<QRadioButton> OrdenQso{QStringLiteral("OrdenQso")};
    ui::ControlArray<QRadioButton> OrdenNum{QStringLiteral("OrdenNum")};
    ui::ControlArray<QRadioButton> OrdenLetras{QStringLiteral("OrdenLetras")};
    ui::ControlArray<QCheckBox> ListasPorBanda{QStringLiteral("ListasPorBanda")};
    ui::ControlArray<QCheckBox> ListaPorOrden{QStringLiteral("ListaPorOrden")};
    ui::ControlArray<QPushButton> AceptarListas{QStringLiteral("AceptarListas")};
    QGroupBox* FrameProceso = nullptr;
    QProgressBar* PanelListados = nullptr;
    QLineEdit* TotalPaginas = nullptr;
    QLabel* LabelPaginas = nullptr;
    QCheckBox* PuntuacionPorBanda = nullptr;
    QCheckBox* MultPorBanda = nullptr;
    PanelAdifConcurso adif;
};

SalidaVentana& Salida(FLogConcurso& v) {
    return *v.findChild<SalidaVentana*>(QStringLiteral("SalidaConcurso"), Qt::FindDirectChildrenOnly);
}

// The focus back on the current line's date, painted as the focused box.
void FocoEnFecha(FLogConcurso& v) {
    if (QLineEdit* fecha = v.Caja(ColumnaLinea::FechaQso, v.LineaActual())) {
        fecha->setFocus();
        v.ColoreaFechaLinea(true, v.LineaActual());
    }
}

// Two check boxes of which exactly one is ticked: ticking either, by the
// operator or by the program, clears the other; the operator's click puts
// the focus back on the line.
void Excluyentes(FLogConcurso& v, QCheckBox* a, QCheckBox* b) {
    ui::Conecta(a, &QCheckBox::toggled, b, [b](bool marcada) { b->setChecked(!marcada); });
    ui::Conecta(b, &QCheckBox::toggled, a, [a](bool marcada) { a->setChecked(!marcada); });
    for (QCheckBox* c : {a, b}) ui::Conecta(c, &QCheckBox::clicked, &v, [&v] { FocoEnFecha(v); });
}

OrdenListado OrdenElegido(SalidaVentana& s) {
    if (s.OrdenNum(0)->isChecked()) return OrdenListado::NumeralRecibido;
    if (s.OrdenLetras(0)->isChecked()) return OrdenListado::LiteralRecibido;
    return OrdenListado::Qso;
}

// What a run takes from the window: the open logbook, the settings boxes,
// the options of the listing panel and the progress frame.
void PreparaSalida(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    SalidaConcurso& r = s.salida;
    r.Libro = v.BaseLibroAbierta();
    r.BaseLibro = r.Libro ? r.Libro->path() : QString();
    r.Ajustes.clear();
    for (int i = 0; i < kCajasConcurso; ++i) r.Ajustes << v.Slot(i);
    r.Carpeta = files::programFolder();
    r.TotalVentana = v.LTotalPuntos->text();
    if (CompletaSalidaConcurso()) CompletaSalidaConcurso()(r);
    r.Orden = OrdenElegido(s);
    r.ListasPorBanda = s.ListasPorBanda(0)->isChecked();
    r.TituloProceso = [&s](const QString& t) { s.FrameProceso->setTitle(t); };
    r.Progreso = [&s](int p) { s.PanelListados->setValue(p); };
    r.ProcesaEventos = [] { QCoreApplication::processEvents(); };
}

// The window given back to the operator after an output run.
void DevuelveVentana(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    s.FrameProceso->hide();
    v.PanelDxcc->show();
    v.FrameLista->show();
    v.MuestraPanelLateral(true);
    if (QWidget* adif = v.findChild<QWidget*>(QStringLiteral("PanelAdif"))) adif->hide();
    v.HabilitaBotonesConcurso();
    v.Listar->setEnabled(true);
    v.NavegacionLineas = true;
    v.Volver->setEnabled(true);
    FocoEnFecha(v);
    v.EstadoConcurso = QStringLiteral("LISTAR");
}

// The outputs that come in later versions: one place that says so.
void GeneraEdiConcurso(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    PreparaSalida(s);
    s.ListasPorBanda(0)->setChecked(true);
    QStringList bandas;
    for (int k = 0; k < 14; ++k) bandas << v.TituloBanda(k);
    QString informe;
    bool hecho = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        informe = GeneraFicherosEdi(s.salida, bandas);
        hecho = true;
    } catch (const db::DbError& e) {
        qCWarning(bvConcursos) << "EDI:" << e.message();
        informe = e.message();
    }
    QApplication::restoreOverrideCursor();
    s.TotalPaginas->setText(QString::number(s.salida.TotalPaginas));
    if (hecho) {
        ui::msgBox(informe, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"), &v);
    } else {
        // A run that fails leaves no work rows behind for the next one.
        try {
            if (s.salida.Libro) VaciaListadosResumen(*s.salida.Libro);
        } catch (const db::DbError&) {
        }
        ui::msgBox(QStringLiteral("No se han podido generar los ficheros EDI: ") + informe, ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("ERROR"), &v);
    }
    DevuelveVentana(s);
}

// The contest's Cabrillo settings confirmed in their window, then the
// files; Cancel there writes nothing and shows nothing.
void GeneraCabrilloConcurso(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    PreparaSalida(s);
    if (s.salida.BaseConcursos.isEmpty() && v.BaseConcursosAbierta())
        s.salida.BaseConcursos = v.BaseConcursosAbierta()->path();
    ActivoCabrillo activo{v.Slot(0).trimmed().toInt(), v.Slot(1), v.Slot(2), s.salida.Ajustes};
    Concursos().NumeroOrdenConcursoActivo = activo.NumeroOrden;
    if (v.BaseConcursosAbierta() && s.salida.Libro) {
        Cabrillo ventana(*v.BaseConcursosAbierta(), *s.salida.Libro, activo, &v);
        ventana.exec();
    } else {
        activo.Nombre.clear();
    }
    QStringList bandas;
    for (int k = 0; k < 14; ++k) bandas << v.TituloBanda(k);
    try {
        if (s.salida.Libro) VaciaListadosResumen(*s.salida.Libro);
        if (!activo.Nombre.isEmpty()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QString informe;
            try {
                informe = GeneraFicherosCabrillo(s.salida, bandas);
            } catch (...) {
                QApplication::restoreOverrideCursor();
                throw;
            }
            QApplication::restoreOverrideCursor();
            ui::msgBox(informe, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"), &v);
        }
    } catch (const db::DbError& e) {
        qCWarning(bvConcursos) << "Cabrillo:" << e.message();
        try {
            if (s.salida.Libro) VaciaListadosResumen(*s.salida.Libro);
        } catch (const db::DbError&) {
        }
        ui::msgBox(QStringLiteral("No se han podido generar los ficheros CABRILLO: ") + e.message(),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
    }
    DevuelveVentana(s);
}

void MuestraPanelAdif(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    for (QWidget* w : {static_cast<QWidget*>(s.FrameProceso), static_cast<QWidget*>(v.TipoDeHoja),
                       static_cast<QWidget*>(v.PanelDxcc), static_cast<QWidget*>(v.FrameLista)})
        w->hide();
    s.adif.PanelAdif->show();
    s.adif.AceptarAdif->setFocus();
}

void AceptarAdif(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    PreparaSalida(s);
    QStringList bandas;
    for (int k = 0; k < 14; ++k) bandas << v.TituloBanda(k);
    try {
        const QString mensaje = GeneraFicherosAdif(s.salida, bandas);
        ui::msgBox(mensaje, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("INFORMACIÓN"), &v);
    } catch (const std::exception& e) {
        qCWarning(bvConcursos) << "ADIF:" << e.what();
        ui::msgBox(QStringLiteral("No se ha podido generar el fichero ADIF: ") + QString::fromUtf8(e.what()),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
    }
    DevuelveVentana(s);
}

void ExportaComarcas(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    PreparaSalida(s);
    DatosComarcas d;
    d.NumQsos = v.NumQsos->text();
    d.LTotalMul = v.LTotalMul->text();
    d.LTotalPuntos = v.LTotalPuntos->text();
    d.EstacionEspecial = comun::Ajuste(QLatin1String(AjusteEstacionEspecialComarcas), {});
    d.Anio = platform::Clock::today().year();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ResultadoComarcas r;
    try {
        r = ExportaBaseComarcasCatalanas(s.salida, d);
    } catch (const std::exception& e) {
        r.Error = QStringLiteral("No se ha podido crear la base de datos: ") + QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    s.FrameProceso->hide();
    v.PanelDxcc->show();
    if (r.Hecho)
        ui::msgBox(QStringLiteral("La lista ha sido creada como: ") + r.Fichero +
                       QStringLiteral(" en la carpeta ") + files::folderText(files::programFolder()),
                   ui::Buttons::Ok, ui::Icon::None, {}, &v);
    else
        ui::msgBox(r.Error, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), &v);
    DevuelveVentana(s);
}

void GeneraListadosConcurso(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    s.salida.PuntuacionKm = v.Slot(40) == QLatin1String("NO") ? QStringLiteral("NOKM") : QStringLiteral("KM");
    if (v.DatosQsos->isVisible()) {
        v.Libro->setText(QStringLiteral("F7 Líneas QSO"));
        v.DatosQsos->hide();
        v.FrameLista->show();
    }
    v.NavegacionLineas = false;
    s.FrameProceso->show();
    v.PanelDxcc->hide();
    s.TotalPaginas->hide();
    s.LabelPaginas->hide();
    s.TotalPaginas->setText(QStringLiteral("0"));
    s.salida.TotalPaginas = 0;
    int formato = 0;
    for (int i = 0; i < 6; ++i)
        if (v.Formato(i) && v.Formato(i)->isChecked()) formato = i;
    v.Listar->setEnabled(false);
    if (formato == kFormatoEdi) {
        GeneraEdiConcurso(s);
    } else if (formato == kFormatoCabrillo) {
        GeneraCabrilloConcurso(s);
    } else if (formato == kFormatoAdif) {
        MuestraPanelAdif(s);
    } else if (formato == kFormatoComarcas) {
        ExportaComarcas(s);
    } else {
        PreparaSalida(s);
        ImprimeListadosConcurso(v, s.salida);
    }
}

void ConstruyePanel(SalidaVentana& s) {
    FLogConcurso& v = s.v;
    auto* menu = qobject_cast<QGridLayout*>(v.FrameMenu(0)->layout());
    QWidget* padre = v.FrameMenu(0);

    QGroupBox* panel = s.TipoDeListas.create(0, padre);
    panel->setTitle(QStringLiteral("LISTADOS"));
    auto* filas = new QHBoxLayout(panel);
    auto* orden = new QGroupBox(QStringLiteral("QSO ordenados por"), panel);
    auto* ordenes = new QVBoxLayout(orden);
    s.OrdenQso.create(0, orden)->setText(QStringLiteral("Ordenados como se hicieron"));
    s.OrdenNum.create(0, orden)->setText(QStringLiteral("Ordenados por NUM. recibido"));
    s.OrdenLetras.create(0, orden)->setText(QStringLiteral("Ordenados por LETRAS recibidas"));
    for (QRadioButton* b : {s.OrdenQso(0), s.OrdenNum(0), s.OrdenLetras(0)}) ordenes->addWidget(b);
    s.OrdenQso(0)->setChecked(true);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Listas"), panel);
    auto* tipos = new QVBoxLayout(tipo);
    s.ListasPorBanda.create(0, tipo)->setText(QStringLiteral("Listas por cada Banda"));
    s.ListaPorOrden.create(0, tipo)->setText(QStringLiteral("Lista por Orden de QSO"));
    tipos->addWidget(s.ListasPorBanda(0));
    tipos->addWidget(s.ListaPorOrden(0));
    s.ListaPorOrden(0)->setChecked(true);
    Excluyentes(v, s.ListasPorBanda(0), s.ListaPorOrden(0));
    s.AceptarListas.create(0, panel)->setText(QStringLiteral("Aceptar"));
    filas->addWidget(orden);
    filas->addWidget(tipo);
    filas->addWidget(s.AceptarListas(0));
    panel->hide();

    s.FrameProceso = new QGroupBox(padre);
    s.FrameProceso->setObjectName(QStringLiteral("FrameProceso"));
    auto* proceso = new QHBoxLayout(s.FrameProceso);
    s.PanelListados = new QProgressBar(s.FrameProceso);
    s.PanelListados->setObjectName(QStringLiteral("PanelListados"));
    s.PanelListados->setRange(0, 100);
    s.LabelPaginas = new QLabel(QStringLiteral("PAGINAS  A  PROCESAR"), s.FrameProceso);
    s.LabelPaginas->setObjectName(QStringLiteral("LabelPaginas"));
    s.TotalPaginas = new QLineEdit(s.FrameProceso);
    s.TotalPaginas->setObjectName(QStringLiteral("TotalPaginas"));
    s.TotalPaginas->setReadOnly(true);
    proceso->addWidget(s.PanelListados, 1);
    proceso->addWidget(s.LabelPaginas);
    proceso->addWidget(s.TotalPaginas);
    s.FrameProceso->hide();

    s.adif = ConstruyePanelAdif(padre);
    ui::Conecta(s.adif.AceptarAdif, &QPushButton::clicked, &v, [&s] { AceptarAdif(s); });
    ui::Conecta(s.adif.CancelarAdif, &QPushButton::clicked, &v, [&s] { DevuelveVentana(s); });

    const int fila = menu ? menu->rowCount() : 0;
    if (menu) {
        menu->addWidget(panel, fila, 0, 1, 6);
        menu->addWidget(s.FrameProceso, fila + 1, 0, 1, 6);
        menu->addWidget(s.adif.PanelAdif, fila + 2, 0, 1, 6);
    }

    // The summary-sheet options, unless the window already carries them.
    s.PuntuacionPorBanda = v.TipoDeHoja->findChild<QCheckBox*>(QStringLiteral("PuntuacionPorBanda"));
    s.MultPorBanda = v.TipoDeHoja->findChild<QCheckBox*>(QStringLiteral("MultPorBanda"));
    if (!s.PuntuacionPorBanda || !s.MultPorBanda) {
        auto* hoja = v.TipoDeHoja->layout() ? v.TipoDeHoja->layout() : new QVBoxLayout(v.TipoDeHoja);
        if (!s.PuntuacionPorBanda) {
            s.PuntuacionPorBanda = new QCheckBox(QStringLiteral("Puntación por banda"), v.TipoDeHoja);
            s.PuntuacionPorBanda->setObjectName(QStringLiteral("PuntuacionPorBanda"));
            s.PuntuacionPorBanda->setChecked(true);
            hoja->addWidget(s.PuntuacionPorBanda);
        }
        if (!s.MultPorBanda) {
            s.MultPorBanda = new QCheckBox(QStringLiteral("Multiplicadores por banda"), v.TipoDeHoja);
            s.MultPorBanda->setObjectName(QStringLiteral("MultPorBanda"));
            hoja->addWidget(s.MultPorBanda);
        }
        Excluyentes(v, s.PuntuacionPorBanda, s.MultPorBanda);
    }

    for (int i = 0; i < 6; ++i)
        if (QRadioButton* b = v.Formato(i)) ui::Conecta(b, &QRadioButton::clicked, &v, [&v] { v.ColocaFoco(); });

    ui::Conecta(s.AceptarListas(0), &QPushButton::clicked, &v, [&s] {
        s.TipoDeListas(0)->hide();
        GeneraListadosConcurso(s);
    });
}

}  // namespace flogconcurso_listar

using namespace flogconcurso_listar;

void FLogConcurso::ConstruyeListados() {
    ConstruyePanel(*new SalidaVentana(*this));
}

QPushButton* FLogConcurso::AceptarPanelSalida() const {
    auto* s = findChild<SalidaVentana*>(QStringLiteral("SalidaConcurso"), Qt::FindDirectChildrenOnly);
    if (!s) return nullptr;
    if (s->TipoDeListas(0) && s->TipoDeListas(0)->isVisible()) return s->AceptarListas(0);
    if (s->adif.PanelAdif && s->adif.PanelAdif->isVisible()) return s->adif.AceptarAdif;
    return nullptr;
}

void FLogConcurso::ListarClick() {
    SalidaVentana& s = Salida(*this);
    ActMultClick();
    DeshabilitaBotonesConcurso();
    s.ListaPorOrden(0)->setChecked(true);
    if (TablasLogConcurso::NumeralPorBanda().contains(NombreConcurso()))
        s.ListasPorBanda(0)->setChecked(true);
    if (Formato(kFormatoComarcas) && Formato(kFormatoComarcas)->isChecked()) {
        GeneraListadosConcurso(s);
        return;
    }
    s.OrdenQso(0)->setChecked(true);
    s.TipoDeListas(0)->show();
    s.AceptarListas(0)->setFocus();
}

}  // namespace bv::concursos
