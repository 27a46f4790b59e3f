/*
 * Fills the shell's table that ties window names to openers, and plugs the shell's data into the
 * contest and QSL code through assignable hooks. An opener takes the main window, opens what its
 * window needs, and either hands the window to CargaVentana or runs it as a dialog. Several
 * windows work on databases held in the shell's shared slots and get a closing callback that
 * empties those slots again. Station data and paths are read from Shell() when an opener or hook
 * is called, not at registration, so they are the ones current at that moment.
 */
#include "Bv40/RegistraVentanas.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <memory>

#include "Bv40/AbreEstaciones.h"
#include "Bv40/AbreRuedas.h"
#include "Bv40/DatosMapas.h"
#include "comun/Ajustes.h"
#include "comun/avisos/BaseDanada.h"
#include "contest/definiciones/BorraConcurso.h"
#include "contest/definiciones/Catalogo.h"
#include "contest/definiciones/EditoresListas.h"
#include "contest/definiciones/FConcursos.h"
#include "contest/definiciones/GrabaConcurso.h"
#include "contest/puntuacion/Puntuacion.h"
#include "contest/salida/ListadosConcurso.h"
#include "contest/ventana/FLogConcurso.h"
#include "contest/ventana/ServiciosLogConcurso.h"
#include "countries/FPaises.h"
#include "countries/Paises.h"
#include "maps/FLocator.h"
#include "importers/ImportacionDbase.h"
#include "importers/ImporLog.h"
#include "labels/Etiqueta.h"
#include "labels/EtiquetaDatos.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "qsl/FQslUser.h"
#include "qsl/QslBmp.h"
#include "qso/libro/ActEstad.h"
#include "qsl/FTipoQsl.h"
#include "qsl/Imetidir.h"
#include "qsl/Imetiqsl.h"
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include "qsl/EtiquetaUsuario.h"
#include "qso/libro/FLibroG.h"
#include "qso/libro/RepRnum.h"
#include "qso/nucleo/RegistroQso.h"
#include "qso/nucleo/Satelites.h"
#include "shell/BasesDanadas.h"
#include "shell/EstacionBase.h"
#include "shell/FichaEstacion.h"
#include "shell/Globales.h"
#include "shell/GlobalesComun.h"
#include "shell/LibrosRidedir.h"
#include "shell/Lotes.h"
#include "shell/ventana/Ventanas.h"
#include "stations/CallbookCd.h"
#include "stations/Estaciones.h"
#include "stations/Socios.h"
#include "tools/CopiaSeg.h"

namespace bv::bv40 {

namespace {

// The logbook window on the current logbook: its databases and the shared
// `Control` and `Banda` rows opened here, closed again when it goes.
void AbreLibroRidedir(QWidget* principal) {
    auto& g = shell::Shell();
    // The holder is created empty, filled by the last step of the try block and emptied by
    // AlCerrar, which shares it with this function.
    auto registro = std::make_shared<std::unique_ptr<estaciones::RegistroEstacion>>();
    try {
        g.BaseLibroAbierta = db::Database::open(files::resolve(g.BaseLibro));
        paises::Paises().AbreBasePaises(files::resolve(g.BasePaises));
        g.BaseEstacionesAbierta = db::Database::open(files::resolve(QStringLiteral("Estacion.mdb")));
        shell::AbreTablaControl(nullptr);
        shell::AbreTablaBandas();
        *registro = std::make_unique<estaciones::RegistroEstacion>(g.BaseEstacionesAbierta);
    } catch (const db::DbError& error) {
        // The rows are closed first, then the databases, and the message comes last, when the
        // shared slots are already empty. Building the record is the last step above, so after a
        // failure the holder is still empty and needs no reset.
        shell::CierraTablasLibro();
        g.BaseLibroAbierta.reset();
        g.BaseEstacionesAbierta.reset();
        paises::Paises().CierraBasePaises();
        if (!comun::AvisaSiDanada(error, principal))
            ui::msgBox(QStringLiteral("No se puede abrir el Libro de Ridedir: %1").arg(error.message()),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), principal);
        return;
    }
    // The shell's current band and mode are handed over first, so they are in place when FLibroG
    // is constructed.
    qso::Selectores().IndiceBandaActual = g.IndiceBandaActual;
    qso::Selectores().IndiceModoActual = g.IndiceModoActual;

    qso::ContextoLibro c;
    c.Grabacion.Libro = g.BaseLibroAbierta;
    c.Grabacion.Estaciones = g.BaseEstacionesAbierta;
    c.Grabacion.Paises = &paises::Paises();
    c.Grabacion.Entorno = {g.IndicativoEstacionBase, files::resolve(g.BaseLibro), files::resolve(g.BaseDiplomas)};
    // A borrowed pointer; the record is destroyed in AlCerrar and must not be used after it.
    c.Estaciones = registro->get();
    c.TablaBandas = g.TablaBandas();
    c.TablaControl = g.TablaControl();
    // Whole paths: the windows open these files themselves, whatever the working folder.
    c.BasePaises = files::resolve(g.BasePaises);
    c.BaseDiplomas = files::resolve(g.BaseDiplomas);
    c.NombreLibroPrincipal = g.NombreLibroPrincipal;
    c.LocatorEstacionBase = g.LocatorEstacionBase;
    c.EnHoraLocal = g.EnHoraLocal;
    // Changes both the shell's running value and, through GuardaHoraLocal, the kept one. The
    // context's own EnHoraLocal is just the value at opening.
    c.GuardaHoraLocal = [](bool local) {
        shell::Shell().EnHoraLocal = local;
        shell::GuardaHoraLocal(local);
    };
    c.DiferenciaHoraUtc = g.DiferenciaHoraUtc;
    // The own position is shared by address with the shell, while the base station's coordinates
    // below are handed over as they stand at opening.
    c.LongitudPropia = &g.LongitudPropia;
    c.LatitudPropia = &g.LatitudPropia;
    c.LongitudEstacionBase = g.LongitudEstacionBase;
    c.LatitudEstacionBase = g.LatitudEstacionBase;
    c.HamCall = estaciones::ConsultaHamCallCd;
    c.CallBook = estaciones::ConsultaCallBookCd;
    c.EsSocioAsociacion = [](const QString& indicativo) {
        return estaciones::MarcaSocioAsociacion(indicativo).socio;
    };
    // Filled by position, so the order here has to follow the order of the struct's members:
    // callsign, operator, address, postcode, town, province.
    c.EstacionAdif = {g.IndicativoEstacionBase,   g.OperadorEstacionBase,  g.DireccionEstacionBase,
                      g.CodigoPostalEstacionBase, g.PoblacionEstacionBase, g.ProvinciaEstacionBase};
    c.Canal = shell::ServidorCanalBv40();
    c.AbreMapas = MapasDeEntrada();
    // The record was built on the stations database, so it is destroyed before that slot is
    // emptied. Likewise the tables are closed before the logbook is released.
    c.AlCerrar = [registro] {
        auto& g = shell::Shell();
        registro->reset();
        shell::CierraTablasLibro();
        g.BaseLibroAbierta.reset();
        g.BaseEstacionesAbierta.reset();
        paises::Paises().CierraBasePaises();
    };
    shell::CargaVentana(new qso::FLibroG(std::move(c)), principal);
}

// The countries editor on the current logbook's countries database (the
// menu has read the own station again before).
void AbrePaises(QWidget* principal) {
    auto& g = shell::Shell();
    // FPaises is given a path, not a shared database, so no shell slot has to be emptied here. If
    // its constructor throws, the language frees the memory, the pointer stays null and the main
    // window is not replaced.
    paises::FPaises* ventana = nullptr;
    try {
        ventana = new paises::FPaises(files::resolve(g.BasePaises), g.IndicativoEstacionBase);
    } catch (const db::DbError& error) {
        if (!comun::AvisaSiDanada(error, principal))
            ui::msgBox(
                QStringLiteral("No se puede abrir la base de datos de países: %1").arg(error.message()),
                ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), principal);
        return;
    }
    shell::CargaVentana(ventana, principal);
}

// A label designer made by `crea` on the current logbook's path, modal with
// the main window hidden; it keeps its own connection to the logbook
// database while it is open.
void AbreDisenador(QWidget* principal, const std::function<std::unique_ptr<QDialog>(const QString&)>& crea) {
    // Owned by this function: the designer is destroyed on return, after the modal showing has
    // ended.
    std::unique_ptr<QDialog> ventana;
    try {
        // The logbook path is resolved at each opening, so a change of logbook is picked up. Only
        // errors raised while the designer is being built are caught; those raised during the
        // modal showing pass through.
        ventana = crea(files::resolve(shell::Shell().BaseLibro));
    } catch (const db::DbError& error) {
        if (!comun::AvisaSiDanada(error, principal))
            ui::msgBox(QStringLiteral("No se puede abrir el Libro de Ridedir: %1").arg(error.message()),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), principal);
        return;
    }
    shell::MuestraModalOcultando(*ventana, principal);
}

// The same class as in AbreQslVariosQso; the label family passed last tells the two designers
// apart.
void AbreEtiqueta(QWidget* principal) {
    AbreDisenador(principal, [principal](const QString& libro) {
        return std::make_unique<labels::Etiqueta>(libro, labels::ProveedorFuentes{}, principal,
                                                  labels::FamiliaEtiquetasQsl());
    });
}
void AbreQslVariosQso(QWidget* principal) {
    AbreDisenador(principal, [principal](const QString& libro) {
        return std::make_unique<labels::Etiqueta>(libro, labels::ProveedorFuentes{}, principal,
                                                  labels::FamiliaQslVariosQso());
    });
}

// One class serves two menu entries: `juego` is Direcciones for EtiqDirec and VariosQso for
// EtiqVQso.
void AbreEtiquetaDatos(QWidget* principal, labels::EtiquetaDatos::Juego juego) {
    AbreDisenador(principal, [principal, juego](const QString& libro) {
        return std::make_unique<labels::EtiquetaDatos>(libro, juego, labels::ProveedorFuentes{}, principal);
    });
}

// A window made by `crea` on the current logbook, which it keeps open as the
// shared logbook database while it is shown; closed with the window (the
// function `crea` receives runs at its unload).
void AbreSobreElLibro(QWidget* principal,
                      const std::function<QWidget*(std::shared_ptr<db::Database>, std::function<void()>)>& crea) {
    auto& g = shell::Shell();
    QWidget* ventana = nullptr;
    try {
        auto libro = db::Database::open(files::resolve(g.BaseLibro));
        // The shared slot is filled before `crea` runs, so code that reaches the logbook through
        // the shell while the window is being built finds it open.
        g.BaseLibroAbierta = libro;
        // The callback holds a weak reference, so a window that keeps the callback does not keep
        // the database alive through it. If the database has already gone, lock() gives null and
        // there is nothing to close.
        ventana = crea(libro, [abierta = std::weak_ptr<db::Database>(libro)] {
            auto& g = shell::Shell();
            const auto propia = abierta.lock();
            // Closed explicitly, because other owners may still hold the object and emptying the
            // slot alone would not end it.
            if (propia) propia->close();
            // The slot is emptied only if it still holds this window's database. If this window
            // opened database 1 and another opener has since put database 2 in the slot, closing
            // this window closes 1 and leaves 2 in place.
            if (g.BaseLibroAbierta == propia) g.BaseLibroAbierta.reset();
        });
    } catch (const db::DbError& error) {
        g.BaseLibroAbierta.reset();
        if (!comun::AvisaSiDanada(error, principal))
            ui::msgBox(QStringLiteral("No se puede abrir el Libro de Ridedir: %1").arg(error.message()),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), principal);
        return;
    }
    shell::CargaVentana(ventana, principal);
}

// The user QSL layout window.
void AbreFQslUser(QWidget* principal) {
    AbreSobreElLibro(principal, [](std::shared_ptr<db::Database> libro, std::function<void()> alCerrar) {
        const auto& g = shell::Shell();
        return new qsl::FQslUser(std::move(libro), g.IndicativoEstacionBase, g.LocatorEstacionBase,
                                 std::move(alCerrar));
    });
}

// The picture QSL window.
void AbreQslBmp(QWidget* principal) {
    AbreSobreElLibro(principal, [](std::shared_ptr<db::Database> libro, std::function<void()> alCerrar) {
        return new qsl::QslBmp(std::move(libro), std::move(alCerrar));
    });
}

// The contest definitions window: the window opens the contests database
// itself; the logbook, countries and stations databases and the band row are
// opened here when it asks, and everything is closed again when it goes.
void AbreConcursos(QWidget* principal) {
    auto& g = shell::Shell();
    // Usable whether or not AbreBases has run, since resetting an empty slot does nothing. The
    // tables go first because they depend on the databases released after them.
    auto cierra = [] {
        auto& g = shell::Shell();
        shell::CierraTablasLibro();
        g.BaseLibroAbierta.reset();
        g.BaseEstacionesAbierta.reset();
        g.BaseConcursosAbierta.reset();
        paises::Paises().CierraBasePaises();
    };
    concursos::ContextoConcursos c;
    c.BaseConcursos = files::resolve(g.BaseConcursos);
    c.IndicativoEstacionBase = g.IndicativoEstacionBase;
    c.LocatorEstacionBase = g.LocatorEstacionBase;
    // These three are addresses of shell variables, so what the window writes there remains after
    // it has closed.
    c.PrimeraActivacion = &g.PrimeraActivacionConcursos;
    c.ConfiguradorPendiente = &g.ConfiguradorPendiente;
    c.SentenciaSql = &g.SentenciaSql;
    // Run by the window when it needs the databases, not by this function. There is no try block,
    // so a DbError from one of these openings travels to the window code that made the call.
    c.AbreBases = [] {
        auto& g = shell::Shell();
        paises::Paises().AbreBasePaises(files::resolve(g.BasePaises));
        g.BaseLibroAbierta = db::Database::open(files::resolve(g.BaseLibro));
        g.BaseEstacionesAbierta = db::Database::open(files::resolve(QStringLiteral("Estacion.mdb")));
        // The open flag and the recordset sit at the same index in the shell's two arrays.
        g.TablasLibroAbiertas[shell::TablaLibroEstaciones] = true;
        g.RecordsetsLibro[shell::TablaLibroEstaciones] =
            g.BaseEstacionesAbierta->openRecordset(QStringLiteral("Estaciones"), db::RecordsetType::Table);
        shell::AbreTablaBandas();
    };
    // Passed as functions because neither the band row nor the logbook has been opened here yet.
    // Plain values taken now would miss what AbreBases opens later.
    c.TablaBandas = [] { return shell::Shell().TablaBandas(); };
    c.BaseLibro = [] { return shell::Shell().BaseLibroAbierta; };
    // The window puts the contests database it opens into this shell slot, which is how `cierra`
    // can release it. The query slots below are likewise the shell's own, each paired with its
    // open flag.
    c.BaseConcursosAbierta = &g.BaseConcursosAbierta;
    c.ConsultaConcursos = &g.RecordsetsLibro[shell::TablaLibroConcursos];
    c.ConsultaConcursosAbierta = &g.TablasLibroAbiertas[shell::TablaLibroConcursos];
    c.ConsultaControlConcursos = &g.RecordsetsLibro[shell::TablaLibroControlConcursos];
    c.ControlConcursosAbierto = &g.TablasLibroAbiertas[shell::TablaLibroControlConcursos];
    c.AlCerrar = cierra;
    auto* ventana = new concursos::FConcursos(std::move(c));
    // A window that did not load is deleted before CargaVentana is reached, so the main window is
    // not replaced. No message is shown from here.
    if (!ventana->Cargada()) {
        delete ventana;
        return;
    }
    shell::CargaVentana(ventana, principal);
}

}  // namespace

void RegistraVentanas() {
    using namespace shell;
    // Clearing first lets this function be called more than once, as the menu tests may do, and
    // start again from an empty table.
    BorraVentanas();
    RegistraVentana(entrada::FEstaciones, AbreEstaciones);
    RegistraVentana(entrada::FQsos, AbreRuedas);
    RegistraVentana(entrada::FLibroG, AbreLibroRidedir);
    RegistraVentana(entrada::FConcursos, AbreConcursos);
    // The accessor returns a reference to a stored function, which is replaced here. The contest
    // code thus gets the zones and continent of the station that is current when it asks.
    concursos::EstacionPropiaConcurso() = [] {
        auto& g = Shell();
        return concursos::EstacionPropia{g.WazEstacionBase, g.DxccEstacionBase, g.ContinenteEstacionBase};
    };
    // Adds the shell's part to a context that the contest code has already begun; the fields not
    // named here are left as they came.
    concursos::CompletaContextoLogConcurso() = [](concursos::ContextoLogConcurso& c) {
        auto& g = Shell();
        c.IndicativoEstacionBase = g.IndicativoEstacionBase;
        c.DiferenciaHoraUtc = g.DiferenciaHoraUtc;
        c.SentenciaSql = &g.SentenciaSql;
        c.LongitudPropia = &g.LongitudPropia;
        c.LatitudPropia = &g.LatitudPropia;
        c.BasePaises = files::resolve(g.BasePaises);
        c.Canal = ServidorCanalBv40();
        // Takes whatever the slot holds at the time of the call, so the stations database has to
        // be open before the context is completed. AbreBases in AbreConcursos is what opens it for
        // the contest windows.
        c.Grabacion.Estaciones = g.BaseEstacionesAbierta;
        c.Grabacion.Paises = &paises::Paises();
        c.Grabacion.Entorno = {g.IndicativoEstacionBase, files::resolve(g.BaseLibro),
                               files::resolve(g.BaseDiplomas)};
    };
    // Builds a fresh environment at each call, so paths and callsign follow a change of logbook or
    // station between two printings.
    concursos::ServiciosConcurso().EntornoQsl = [] {
        auto& g = Shell();
        qsl::EntornoQsl e;
        e.Estaciones = g.BaseEstacionesAbierta;
        e.BasePaises = files::resolve(g.BasePaises);
        e.BaseDiplomas = files::resolve(g.BaseDiplomas);
        e.EsSocio = [](const QString& indicativo) {
            return estaciones::MarcaSocioAsociacion(indicativo).socio;
        };
        e.Adif.IndicativoEstacionBase = g.IndicativoEstacionBase;
        e.Adif.BasePaises = files::resolve(g.BasePaises);
        // The index is taken only while the countries database is open; otherwise the field keeps
        // its default value.
        if (paises::Paises().BasePaisesAbierta()) e.Adif.Indice = paises::Paises().Indice();
        return e;
    };
    concursos::ServiciosConcurso().AbreMapas = [](const concursos::DatosMapaConcurso& d,
                                                  std::function<void()> alCerrar) {
        shell::DatosMapa datos = CorresponsalDelMapa(d);
        datos.FormularioOrigen = d.FormularioOrigen;
        datos.LongitudPropia = d.LongitudPropia;
        datos.LatitudPropia = d.LatitudPropia;
        // The callsign comes from the contest's own data, not from the shell's base station as in
        // MapasDeEntrada, so a contest can show a different one on the map.
        datos.IndicativoPropioMapa = d.IndicativoPropio;
        return shell::Localidades().AbreMapas(datos, std::move(alCerrar));
    };
    // Copies the station's postal data for the contest listings, together with the whole path of
    // the contests database.
    concursos::CompletaSalidaConcurso() = [](concursos::SalidaConcurso& s) {
        auto& g = Shell();
        s.IndicativoEstacionBase = g.IndicativoEstacionBase;
        s.OperadorEstacionBase = g.OperadorEstacionBase;
        s.DireccionEstacionBase = g.DireccionEstacionBase;
        s.CodigoPostalEstacionBase = g.CodigoPostalEstacionBase;
        s.PoblacionEstacionBase = g.PoblacionEstacionBase;
        s.ProvinciaEstacionBase = g.ProvinciaEstacionBase;
        s.PaisEstacionBase = g.PaisEstacionBase;
        s.BaseConcursos = files::resolve(g.BaseConcursos);
    };
    concursos::RegistraOrdenesGrabacion();
    concursos::RegistraEditoresListas();
    // The pending flag is passed by address and is the same variable that AbreConcursos gives to
    // the definitions window, so both see one state.
    concursos::RegistraCatalogo(&comun::ClavePublicaVersiones, &Shell().ConfiguradorPendiente);
    // Gives a plain pointer, null when no logbook is open. It is looked up at each call and is
    // valid only while the logbook stays open.
    concursos::RegistraBorrado([] { return Shell().BaseLibroAbierta.get(); });
    RegistraVentana(entrada::FPaises, AbrePaises);
    RegistraVentana(entrada::QslBmp, AbreQslBmp);
    RegistraVentana(entrada::FLocator,
                    [](QWidget* principal) { shell::CargaVentana(new maps::FLocator, principal); });
    RegistraVentana(entrada::ImporLog, [](QWidget* principal) {
        auto& g = Shell();
        // The first route is left empty; the other two are whole paths to the current logbook and
        // countries databases.
        const importadores::RutasConversionVersion rutas{QString(), files::resolve(g.BaseLibro),
                                                         files::resolve(g.BasePaises), g.IndicativoEstacionBase};
        // The search for the earlier version's folder gets the home folder and the `.wine` folder
        // inside it.
        const QString casa = QDir::homePath();
        const QString carpeta =
            importadores::CarpetaVersionAnterior(casa, QDir(casa).filePath(QStringLiteral(".wine")));
        // The main window may be null, so it is tested both before hiding and before showing it
        // again.
        if (principal) principal->hide();
        {
            // The inner block destroys the import window before the main window comes back.
            importadores::ImporLog ventana(rutas, carpeta, principal);
            ventana.exec();
        }
        if (principal) principal->show();
    });
    RegistraVentana(entrada::FQslUser, AbreFQslUser);

    // The copy dialog works from the program folder. It also receives CierraTablasLibro, so that
    // the shared tables can be closed from within it.
    RegistraVentana(entrada::CopiaSeg, [](QWidget* principal) {
        auto& g = Shell();
        herramientas::ContextoCopia c;
        c.carpeta = files::programFolder();
        c.disquete = herramientas::CarpetaDisquete();
        // The user's name for the backup set wins; an empty one falls back to the constant
        // kSetV40.
        c.nombreSet = g.NombreCopiaSeguridad.isEmpty() ? QString::fromLatin1(herramientas::kSetV40)
                                                       : g.NombreCopiaSeguridad;
        // These names are passed as the shell stores them, not resolved as in the other openers;
        // the program folder goes separately in `carpeta`.
        c.baseLibro = g.BaseLibro;
        c.basePaises = g.BasePaises;
        c.cierraTablas = &shell::CierraTablasLibro;
        herramientas::CopiaSeg ventana(std::move(c), principal);
        ventana.exec();
    });
    RegistraVentana(entrada::ActEstad, [](QWidget* principal) {
        // The try block covers both building and running the dialog. On a DbError the dialog is
        // already destroyed when the message appears, so the message takes the main window as its
        // parent.
        try {
            qso::ActEstad dialogo(Shell().BaseLibro, Shell().BasePaises, principal);
            dialogo.exec();
        } catch (const db::DbError& e) {
            if (!comun::AvisaSiDanada(e, principal))
                ui::msgBox(QStringLiteral("No se puede abrir la base de datos: ") + e.message(),
                           ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERROR"), principal);
        }
    });
    RegistraVentana(entrada::RepRnum, [](QWidget* principal) {
        qso::RepRnum dialogo(qso::Qso().EstadoEntrada, Shell().BaseLibro, Shell().BaseDiplomas, principal,
                             shell::PreparaBaseReparada, shell::CompletaLibroReparado);
        dialogo.exec();
        const QString reparada = dialogo.BaseReparada();
        // An empty path means that the dialog produced no repaired file, so there is nothing to
        // read again.
        if (reparada.isEmpty()) return;
        // Found damaged again, the file is told again; the shared lists are
        // read again from the working files, not from the new file's steps.
        comun::OlvidaAvisoBaseDanada(reparada);
        shell::TercerLote();
        // Comparing QFileInfo objects compares the files and not the text, so a relative and an
        // absolute path to the same logbook match. Only when the repaired file is the current
        // logbook is the own station marked to be loaded again; repairing another one leaves it
        // alone.
        if (QFileInfo(reparada) == QFileInfo(files::resolve(Shell().BaseLibro)))
            Shell().RecargaEstacionPendiente = true;
    });

    RegistraVentana(entrada::EtiqQSLvQSO, AbreQslVariosQso);
    RegistraVentana(entrada::Etiqueta, AbreEtiqueta);
    RegistraVentana(entrada::EtiqDirec,
                    [](QWidget* p) { AbreEtiquetaDatos(p, labels::EtiquetaDatos::Juego::Direcciones); });
    RegistraVentana(entrada::EtiqVQso,
                    [](QWidget* p) { AbreEtiquetaDatos(p, labels::EtiquetaDatos::Juego::VariosQso); });
    // The label printing on the logbook that its opener left open.
    RegistraVentana(entrada::Imetiqsl, [](QWidget* principal) {
        auto& g = Shell();
        // Without an open logbook the entry does nothing and shows no message.
        if (!g.BaseLibroAbierta) return;
        // Only the exact text "DIRECCIONES" selects address labels. Other values, such as an empty
        // text or "Direcciones" in mixed case, give QSL labels.
        qsl::AbreImetiqsl(g.BaseLibroAbierta,
                          g.TipoEtiqueta == QLatin1String("DIRECCIONES") ? qsl::TipoEtiquetas::Direcciones
                                                                         : qsl::TipoEtiquetas::Qsl,
                          qsl::Seleccion().ImprimirVariosQsoPorQsl, principal);
    });
    // The printing window asks for a designer by its window name, and the request goes through
    // AbreEntrada with that window as the parent.
    qsl::Imetiqsl::AbreDisenador() = [](const QString& ventana, QWidget* padre) { AbreEntrada(ventana, padre); };
    // Fills in the own station's details when labels are prepared, so an edit of the station made
    // since registration is included.
    qsl::Imetiqsl::EstacionPropia() = [](qsl::EntornoEtiqueta& e) {
        const auto& g = Shell();
        e.operador = g.OperadorEstacionBase;
        e.direccion = g.DireccionEstacionBase;
        e.codigoPostal = g.CodigoPostalEstacionBase;
        e.poblacion = g.PoblacionEstacionBase;
        e.provincia = g.ProvinciaEstacionBase;
        e.pais = g.PaisEstacionBase;
    };
    qsl::PaisEstacionPropia() = [] { return Shell().PaisEstacionBase; };
    RegistraVentana(entrada::SelBases, [](QWidget* principal) {
        auto& g = Shell();
        // Whole paths of the three databases, taken when the entry is chosen and not at
        // registration.
        const importadores::RutasConversionDbase rutas{files::resolve(g.BaseLibro), files::resolve(g.BasePaises),
                                                       files::resolve(QStringLiteral("Estacion.mdb"))};
        if (principal) principal->hide();
        {
            // As with ImporLog, the dialog is gone before the main window is shown again.
            importadores::SelBases ventana(g.VersionDBase, rutas, files::programFolder(), principal);
            ventana.exec();
        }
        if (principal) principal->show();
    });
}

}  // namespace bv::bv40
