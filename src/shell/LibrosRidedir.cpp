#include "shell/LibrosRidedir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "comun/Valores.h"
#include "comun/avisos/BaseDanada.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "schema/Ampliaciones.h"
#include "schema/LibrosRidedir.h"
#include "schema/Pasos.h"
#include "schema/PasosCampos.h"
#include "schema/Plantillas.h"
#include "shell/EstacionBase.h"
#include "shell/FichaEstacion.h"
#include "shell/PasosLibros.h"

namespace bv::shell {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Borrados = QStringLiteral("LibrosBorrados");

QString indice() {
    return QString::fromLatin1(schema::kBaseLibrosRidedir);
}

std::array<QString, 4> lista(const NombresBases& n) {
    return {n.libro, n.paises, n.diplomas, n.concursos};
}

// An upgrade step on the way; one that fails leaves its file as it was.
template <typename F>
void paso(F&& f) {
    try {
        f();
    } catch (const db::DbError&) {
    }
}

void mensajeError(const QString& texto, const QString& titulo = QStringLiteral("ERROR")) {
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo);
}

void copiaFicha(db::Recordset& fila, const ValoresFicha& ficha, int campos) {
    const auto& definicion = fila.fields();
    const int n = std::min({campos, int(definicion.size()), int(ficha.size())});
    for (int i = 0; i < n; ++i) fila.setValue(i, ValorDeCaja(definicion[i], ficha[i]));
}

// The last row of Control: last QSO number (box 10), the logbook key and the
// time option.
void guardaControl(db::Database& libro, const ValoresFicha& ficha, const QString& clave, bool horaLocal) {
    auto control = libro.openRecordset(QStringLiteral("Select * From control"), db::RecordsetType::Dynaset);
    if (!control->eof()) {
        control->moveLast();
        control->edit();
        const int ultimo = control->fieldIndex(QStringLiteral("UltimoQso"));
        if (ultimo >= 0) control->setValue(ultimo, ValorDeCaja(control->fields()[ultimo], ficha.value(10)));
        control->setValue(QStringLiteral("LibroPrincipal"), clave);
        if (control->fieldIndex(QStringLiteral("HoraLocal")) >= 0)
            control->setValue(QStringLiteral("HoraLocal"), horaLocal);
        control->update();
    }
    control->close();
}

// The upgrade steps after which a logbook file and the index have the
// fields that the card is written into by position.
void preparaCamposLibro(const QString& baseLibro) {
    paso([] { schema::AnadeCamposLibrosRidedir(); });
    paso([&] { schema::AnadeCampoMinutos(baseLibro); });
    paso([&] { schema::AnadeCampoEmailEstacionBase(baseLibro); });
    paso([&] {
        schema::AnadeCamposSiFaltan(baseLibro, true, QStringLiteral("HoraLocal"),
                                    {{QStringLiteral("Control"),
                                      schema::Campo(QStringLiteral("HoraLocal"), db::FieldType::Boolean)}});
    });
}

// --- files that a program holds open ---

// The first of `rutas` that a process of this user (this one included) holds
// open, "" when none is. Read from /proc: each open descriptor names the
// device and inode it stands for.
QString abiertoEnAlgunPrograma(const QStringList& rutas) {
    struct Fichero {
        dev_t dispositivo;
        ino_t nodo;
        QString ruta;
    };
    QVector<Fichero> buscados;
    for (const QString& ruta : rutas) {
        struct stat st {};
        if (::stat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode))
            buscados.append({st.st_dev, st.st_ino, ruta});
    }
    if (buscados.isEmpty()) return {};
    DIR* procesos = ::opendir("/proc");
    if (!procesos) return {};
    const uid_t usuario = ::getuid();
    QString encontrado;
    while (encontrado.isEmpty()) {
        const dirent* proceso = ::readdir(procesos);
        if (!proceso) break;
        const QByteArray pid(proceso->d_name);
        if (pid.isEmpty() ||
            !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const QByteArray carpeta = "/proc/" + pid;
        struct stat dueno {};
        if (::stat(carpeta.constData(), &dueno) != 0 || dueno.st_uid != usuario) continue;
        DIR* descriptores = ::opendir((carpeta + "/fd").constData());
        if (!descriptores) continue;
        while (const dirent* d = ::readdir(descriptores)) {
            if (d->d_name[0] == '.') continue;
            struct stat st {};
            if (::stat((carpeta + "/fd/" + d->d_name).constData(), &st) != 0) continue;
            for (const Fichero& f : buscados)
                if (f.dispositivo == st.st_dev && f.nodo == st.st_ino) encontrado = f.ruta;
            if (!encontrado.isEmpty()) break;
        }
        ::closedir(descriptores);
    }
    ::closedir(procesos);
    return encontrado;
}

// Whether the database file `ruta` may be renamed, replaced or deleted: no
// program holds it open, and it stands whole on its own. Opening it once
// plays back what a crashed writer left in a journal beside it; a journal
// still there afterwards belongs to a program that has the file open.
bool libreParaMover(const QString& ruta) {
    if (!abiertoEnAlgunPrograma({ruta}).isEmpty()) return false;
    try {
        db::Database::open(ruta)->close();
    } catch (const db::DbError&) {
        // Not a database the engine can open: there is no journal to honour.
    }
    for (const char* junto : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(ruta + QString::fromLatin1(junto))) return false;
    return true;
}

// Files put in the place of others within one step. Each new file is made
// beside its place first; the file it replaces waits aside until the step is
// done, so an undone step (or one left by an exception) puts every file back.
class Reemplazos {
public:
    enum class Preparado { Si, SinPlantilla, EnUso };

    ~Reemplazos() {
        if (!confirmado_) deshace();
    }

    // A copy of `plantilla` to go in place of `ruta` (a path of the program
    // folder, which need not exist).
    Preparado prepara(const QString& plantilla, const QString& ruta) {
        if (files::exists(ruta) && !libreParaMover(ruta)) return Preparado::EnUso;
        Fichero f{ruta, ruta + QStringLiteral(".nuevo-tmp"), {}};
        QFile::remove(f.nuevo);
        const QString origen = files::resolve(plantilla);
        if (!files::exists(origen) || !files::copyFile(origen, f.nuevo, true)) return Preparado::SinPlantilla;
        ficheros_.append(f);
        return Preparado::Si;
    }

    // Puts the prepared files in place; false (with none in place) when one
    // cannot be, naming it in `fallido`.
    bool coloca(QString* fallido = nullptr) {
        for (Fichero& f : ficheros_) {
            if (QFileInfo::exists(f.ruta)) {
                const QString aparte = f.ruta + QStringLiteral(".anterior-tmp");
                QFile::remove(aparte);
                if (std::rename(QFile::encodeName(f.ruta).constData(),
                                QFile::encodeName(aparte).constData()) != 0) {
                    if (fallido) *fallido = f.ruta;
                    deshace();
                    return false;
                }
                f.anterior = aparte;
            }
            if (std::rename(QFile::encodeName(f.nuevo).constData(), QFile::encodeName(f.ruta).constData()) !=
                0) {
                if (fallido) *fallido = f.ruta;
                deshace();
                return false;
            }
            f.colocado = true;
        }
        return true;
    }

    // The step is done: the replaced files go.
    void confirma() {
        confirmado_ = true;
        for (const Fichero& f : ficheros_)
            if (!f.anterior.isEmpty()) QFile::remove(f.anterior);
        ficheros_.clear();
    }

    // The step is undone: the new files go, the replaced ones come back.
    void deshace() {
        for (auto it = ficheros_.rbegin(); it != ficheros_.rend(); ++it) {
            if (it->colocado) QFile::remove(it->ruta);
            QFile::remove(it->nuevo);
            if (!it->anterior.isEmpty())
                std::rename(QFile::encodeName(it->anterior).constData(),
                            QFile::encodeName(it->ruta).constData());
        }
        ficheros_.clear();
    }

private:
    struct Fichero {
        QString ruta, nuevo, anterior;
        bool colocado = false;
    };
    QVector<Fichero> ficheros_;
    bool confirmado_ = false;
};

// Whether two paths name one file (hard links of each other).
bool mismoFichero(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The moved name of a deleted logbook's file: name, ".", ddmmyy, ".", hhmm.
QString sufijoBorrado(const QDateTime& momento) {
    return momento.toString(QStringLiteral("ddMMyy")) + QLatin1Char('.') +
           momento.toString(QStringLiteral("hhmm"));
}

QString leeLibroPrincipal(const QString& baseLibro) {
    try {
        auto libro = db::Database::open(files::resolve(baseLibro), db::Database::Mode::ReadOnly);
        auto control =
            libro->openRecordset(QStringLiteral("Select * From control"), db::RecordsetType::Snapshot);
        QString clave;
        if (!control->eof()) {
            control->moveLast();
            if (control->fieldIndex(QStringLiteral("LibroPrincipal")) >= 0)
                clave = control->text(QStringLiteral("LibroPrincipal"));
        }
        control->close();
        libro->close();
        return clave;
    } catch (const db::DbError&) {
        return {};
    }
}

void avisaSinGuardar(const db::DbError& e) {
    mensajeError(QStringLiteral("No se han podido guardar los datos de la Estación.") + CrLf + CrLf +
                 e.message());
}

}  // namespace

NombresBases PlantillasLibro() {
    return {QStringLiteral("BvLXX01"), QStringLiteral("BvPXX02"), QStringLiteral("BvDXX03"),
            QStringLiteral("BvCXX04")};
}

NombresBases BasesCopiaTrabajo() {
    return {QStringLiteral("BvLXX01.Mdb"), QStringLiteral("BvPXX02.Mdb"), QStringLiteral("BvDX003.Mdb"),
            QStringLiteral("BvCXX04.Mdb")};
}

QVariant ValorDeCaja(const db::FieldDef& campo, const QString& texto) {
    if (campo.type == db::FieldType::Text || campo.type == db::FieldType::Memo) return texto;
    if (texto.isEmpty()) return {};
    if (db::isNumeric(campo.type)) {
        float numero = 0.0f;
        comun::ConvierteTextoEnNumero(texto, numero);
        if (campo.type == db::FieldType::Single || campo.type == db::FieldType::Double ||
            campo.type == db::FieldType::Currency)
            return double(numero);
        return qint64(std::lround(numero));
    }
    if (campo.type == db::FieldType::Date) {
        const QDate fecha = comun::LeeFecha(texto);
        return fecha.isValid() ? QVariant(fecha) : QVariant(texto);
    }
    if (campo.type == db::FieldType::Boolean)
        return texto == QLatin1String("-1") || texto == QLatin1String("1") ||
               texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return texto;
}

// ---------------------------------------------------------------------------
// The index

QStringList LeeClavesLibros() {
    QStringList claves;
    try {
        auto base = db::Database::open(files::resolve(indice()));
        auto tabla = base->openRecordset(QStringLiteral("LibrosRidedir"), db::RecordsetType::Table);
        while (!tabla->eof()) {
            const QVariant clave = tabla->value(QStringLiteral("Indicativo"));
            if (clave.isNull() || clave.toString().isEmpty())
                tabla->deleteRecord();
            else
                claves.append(clave.toString());
            tabla->moveNext();
        }
        tabla->close();
        base->close();
    } catch (const db::DbError&) {
    }
    return claves;
}

bool ExisteLibro(const QString& clave) {
    auto libros = db::Database::open(files::resolve(indice()));
    auto filas =
        libros->openRecordset(QStringLiteral("SELECT Indicativo FROM LibrosRidedir WHERE Indicativo = ?"),
                              db::RecordsetType::Snapshot, {clave});
    const bool existe = !filas->eof();
    filas->close();
    libros->close();
    return existe;
}

// ---------------------------------------------------------------------------
// Own callsigns

QStringList LeeIndicativosPropios(const QString& baseLibro) {
    QStringList indicativos;
    try {
        auto base = db::Database::open(files::resolve(baseLibro));
        auto tabla = base->openRecordset(QStringLiteral("IndicativosPropios"), db::RecordsetType::Table);
        while (!tabla->eof()) {
            const QVariant indicativo = tabla->value(QStringLiteral("Indicativo"));
            if (!indicativo.isNull()) indicativos.append(indicativo.toString());
            tabla->moveNext();
        }
        tabla->close();
        base->close();
    } catch (const db::DbError&) {
    }
    return indicativos;
}

bool ExisteIndicativoPropio(db::Database& libro, const QString& indicativo) {
    auto propios =
        libro.openRecordset(QStringLiteral("SELECT Indicativo FROM IndicativosPropios WHERE Indicativo = ?"),
                            db::RecordsetType::Snapshot, {indicativo});
    bool existe = false;
    for (; !propios->eof() && !existe; propios->moveNext())
        existe = propios->value(0).toString() == indicativo;
    propios->close();
    return existe;
}

void AnadeIndicativoPropio(db::Database& libro, const ValoresFicha& ficha) {
    db::Transaction escritura(libro);
    auto estacion =
        libro.openRecordset(QStringLiteral("Select * from EstacionBase"), db::RecordsetType::Dynaset);
    if (estacion->eof())
        estacion->addNew();
    else
        estacion->edit();
    copiaFicha(*estacion, ficha, estacion->fieldCount());
    estacion->update();
    estacion->close();
    auto propios = libro.openRecordset(QStringLiteral("IndicativosPropios"), db::RecordsetType::Dynaset);
    propios->addNew();
    copiaFicha(*propios, ficha, int(ficha.size()));
    propios->update();
    propios->close();
    escritura.commit();
}

void CargaIndicativoPropio(const QString& baseLibro, db::Recordset& estacion, const QString& indicativo) {
    auto base = db::Database::open(files::resolve(baseLibro));
    auto filas = base->openRecordset(QStringLiteral("SELECT * FROM IndicativosPropios WHERE Indicativo = ?"),
                                     db::RecordsetType::Snapshot, {indicativo});
    while (!filas->eof() && filas->value(0).toString() != indicativo) filas->moveNext();
    if (!filas->eof()) {
        const int campos = std::min(filas->fieldCount(), estacion.fieldCount());
        if (estacion.eof()) {
            estacion.addNew();
        } else {
            estacion.moveFirst();
            estacion.edit();
        }
        for (int i = 0; i < campos; ++i) {
            const QVariant v = filas->value(i);
            // Minutes of the offset: an own callsign without them stores 0.
            if (i == 22 && (v.isNull() || v.toString().isEmpty()))
                estacion.setValue(i, 0);
            else
                estacion.setValue(i, v);
        }
        estacion.update();
    }
    filas->close();
    base->close();
}

void GuardaDatosEstacion(db::Database& libro, db::Recordset& estacion, const ValoresFicha& ficha, int campos,
                         const QString& clave, bool horaLocal) {
    const QString indicativo = ficha.value(0);
    // The key station's card also lives in the index.
    const bool esClave = indicativo == clave;
    std::shared_ptr<db::Database> libros;
    if (esClave) libros = db::Database::open(files::resolve(indice()));
    {
        db::Transaction escritura(libro, {libros.get()});
        estacion.moveFirst();
        estacion.edit();
        copiaFicha(estacion, ficha, campos);
        estacion.update();
        if (!esClave) {
            auto propios =
                libro.openRecordset(QStringLiteral("SELECT * FROM IndicativosPropios WHERE Indicativo = ?"),
                                    db::RecordsetType::Dynaset, {indicativo});
            if (propios->eof())
                propios->addNew();
            else
                propios->edit();
            copiaFicha(*propios, ficha, int(ficha.size()));
            propios->update();
            propios->close();
        }
        guardaControl(libro, ficha, clave, horaLocal);
        if (libros) {
            // All but its last field.
            auto filas =
                libros->openRecordset(QStringLiteral("SELECT * FROM LibrosRidedir WHERE Indicativo = ?"),
                                      db::RecordsetType::Dynaset, {indicativo});
            if (filas->eof())
                filas->addNew();
            else
                filas->edit();
            copiaFicha(*filas, ficha, filas->fieldCount() - 1);
            filas->update();
            filas->close();
        }
        escritura.commit();
    }
    if (libros) libros->close();
}

// ---------------------------------------------------------------------------
// Creating a logbook

ResultadoLibro CreaLibroRidedir(const SesionLibro& actual, const ValoresFicha& ficha, bool horaLocal,
                                SesionLibro& nueva) {
    const QString clave = ClaveDeIndicativo(ficha.value(0));
    if (!ClaveLibroValida(clave)) {
        mensajeError(QStringLiteral("El INDICATIVO no es válido para crear un Libro de Ridedir"),
                     QStringLiteral("ERROR EN INDICATIVO"));
        return ResultadoLibro::Rechazado;
    }
    // An installation whose index is still missing gets it now.
    if (!files::exists(files::resolve(indice())))
        paso([&] { schema::CompruebaBaseLibrosRidedir(actual.bases.libro); });
    try {
        if (ExisteLibro(clave)) {
            ui::msgBox(QStringLiteral("Ya existe un Libro de Ridedir con este indicativo") + CrLf + CrLf);
            return ResultadoLibro::Rechazado;
        }
    } catch (const db::DbError& error) {
        if (!comun::AvisaSiDanada(error, nullptr))
            mensajeError(QStringLiteral("No se puede abrir la base de datos %1").arg(indice()));
        return ResultadoLibro::SinIndice;
    }

    const NombresBases bases = BasesDeLibro(clave);
    const auto nombres = lista(bases);
    const auto plantillas = lista(PlantillasLibro());
    const QString anterior = QStringLiteral(" de una instalación anterior.") + CrLf + CrLf;
    const QString conservarla = QStringLiteral("¿Quiere conservarla?") + CrLf + CrLf;
    const QString siConfiguracion = QStringLiteral("  .- Si pulsa SI se conservarán los datos anteriores") +
                                    CrLf +
                                    QStringLiteral(
                                        "  .- Si pulsa NO se creará una nueva Base de configuracion y "
                                        "perderá los datos anteriores") +
                                    CrLf;
    const QString preguntas[4] = {
        QStringLiteral("Se ha encontrado un Libro de ") + clave + anterior +
            QStringLiteral("¿Quiere conservarlo?") + CrLf + CrLf +
            QStringLiteral("  .- Si pulsa SI se conservará el Libro anterior") + CrLf +
            QStringLiteral("  .- Si pulsa NO se creará un Libro vacio y perderá los datos anteriores") + CrLf,
        QStringLiteral("Se ha encontrado una Base de Países de ") + clave + anterior + conservarla +
            QStringLiteral("  .- Si pulsa SI se conservarán los datos anteriores.") + CrLf +
            QStringLiteral(
                "  .- Si pulsa NO se creará una nueva Base de Países y perderán los datos anteriores") +
            CrLf,
        QStringLiteral("Se ha encontrado una Base de configuración de Zudevivo de ") + clave + anterior +
            conservarla + siConfiguracion,
        QStringLiteral("Se ha encontrado una Base de configuración de Concursos de ") + clave + anterior +
            conservarla + siConfiguracion,
    };
    const QString sinCrear =
        CrLf + CrLf + QStringLiteral("No es posible crear nuevos Libros de Ridedir") + CrLf + CrLf;

    // Each file of the key is kept or made anew from its template, as the
    // operator answers; an earlier file is replaced only once the whole
    // logbook is written.
    Reemplazos reemplazos;
    for (size_t i = 0; i < nombres.size(); ++i) {
        const QString ruta = files::resolve(nombres[i]);
        if (files::exists(ruta) && ui::msgBox(preguntas[i], ui::Buttons::YesNo, ui::Icon::Critical,
                                              QStringLiteral("INFORMACIÓN")) == ui::Answer::Yes)
            continue;
        switch (reemplazos.prepara(plantillas[i], ruta)) {
            case Reemplazos::Preparado::Si:
                break;
            case Reemplazos::Preparado::SinPlantilla:
                mensajeError(QStringLiteral("NO se ha encontrado el fichero ") + plantillas[i] + sinCrear);
                return ResultadoLibro::Fallido;
            case Reemplazos::Preparado::EnUso:
                mensajeError(QStringLiteral("No se puede reemplazar el fichero ") + nombres[i] +
                             QStringLiteral(" porque está abierto") + sinCrear);
                return ResultadoLibro::Fallido;
        }
    }
    if (QString fallido; !reemplazos.coloca(&fallido)) {
        mensajeError(QStringLiteral("No se puede crear el fichero ") + QFileInfo(fallido).fileName() +
                     sinCrear);
        return ResultadoLibro::Fallido;
    }
    preparaCamposLibro(bases.libro);
    paso([&] { schema::AmpliaIndicativosPropiosEmail(bases.libro); });
    paso([&] { AmpliaCamposIndicativoPropio(bases.libro); });
    paso([] { schema::AmpliaLibroActual(); });
    paso([] { schema::AmpliaIndicativoLibrosRidedir(); });
    paso([&] { schema::CompruebaTablaIndicativosPropios(bases.libro); });
    paso([&] { schema::AmpliaIndicativoEstacionBase(bases.libro); });
    paso([&] { schema::AmpliaIndicativoPropios(bases.libro); });

    try {
        auto libro = db::Database::open(files::resolve(bases.libro));
        auto libros = db::Database::open(files::resolve(indice()));
        {
            // The new logbook's rows and its place in the index: all or none.
            db::Transaction escritura(libro, {libros});
            auto estacion = libro->openRecordset(QStringLiteral("Select * from EstacionBase"),
                                                 db::RecordsetType::Dynaset);
            if (estacion->eof())
                estacion->addNew();
            else
                estacion->edit();
            copiaFicha(*estacion, ficha, estacion->fieldCount());
            estacion->update();
            estacion->close();
            auto propios =
                libro->openRecordset(QStringLiteral("SELECT * FROM IndicativosPropios WHERE Indicativo = ?"),
                                     db::RecordsetType::Dynaset, {ficha.value(0)});
            if (propios->eof())
                propios->addNew();
            else
                propios->edit();
            copiaFicha(*propios, ficha, propios->fieldCount());
            propios->update();
            propios->close();
            guardaControl(*libro, ficha, clave, horaLocal);
            // The index row: the card but its last field, under the key.
            auto filas =
                libros->openRecordset(QStringLiteral("SELECT * FROM LibrosRidedir WHERE Indicativo = ?"),
                                      db::RecordsetType::Dynaset, {clave});
            filas->addNew();
            copiaFicha(*filas, ficha, filas->fieldCount() - 1);
            filas->setValue(QStringLiteral("Indicativo"), clave);
            filas->update();
            filas->close();
            auto libroActual = libros->openRecordset(QStringLiteral("LibroActual"), db::RecordsetType::Table);
            if (libroActual->eof())
                libroActual->addNew();
            else
                libroActual->edit();
            libroActual->setValue(QStringLiteral("LibroActual"), clave);
            libroActual->update();
            libroActual->close();
            escritura.commit();
        }
        libros->close();
        libro->close();
    } catch (const db::DbError& e) {
        avisaSinGuardar(e);
        return ResultadoLibro::Fallido;
    }
    reemplazos.confirma();
    nueva = {clave, bases};
    return ResultadoLibro::Hecho;
}

// ---------------------------------------------------------------------------
// Selecting a logbook

ResultadoLibro SeleccionaLibro(const SesionLibro& actual, const QString& clave,
                               const std::function<bool(const SesionLibro&)>& abre, SesionLibro& elegida) {
    if (clave == actual.clave) {
        mensajeError(QStringLiteral("El Librode Ridedir seleccionado ya está presente"));
        return ResultadoLibro::Rechazado;
    }
    if (!ClaveLibroValida(clave)) {
        mensajeError(QStringLiteral("El Libro de Ridedir seleccionado no tiene un indicativo válido: ") +
                     clave);
        return ResultadoLibro::Rechazado;
    }
    SesionLibro sesion{clave, BasesDeLibro(clave)};
    if (!files::exists(files::resolve(sesion.bases.libro)) ||
        !files::exists(files::resolve(sesion.bases.paises))) {
        mensajeError(QStringLiteral("No se encuentran las bases de datos del Libro de Ridedir de ") + clave);
        return ResultadoLibro::Rechazado;
    }
    preparaCamposLibro(sesion.bases.libro);
    paso([&] { AmpliaCamposIndicativoPropio(sesion.bases.libro); });
    paso([] { schema::AmpliaLibroActual(); });
    if (!abre(sesion)) return ResultadoLibro::Fallido;
    // A logbook whose Control names no key is the one the list names.
    const QString principal = leeLibroPrincipal(sesion.bases.libro);
    if (!principal.isEmpty()) sesion.clave = principal;
    GuardaLibroActual(clave);
    elegida = sesion;
    return ResultadoLibro::Hecho;
}

// ---------------------------------------------------------------------------
// Deleting a logbook

bool ConfirmaBorradoLibro(const QString& clave) {
    return ui::msgBox(QStringLiteral("De verdad quiere BORRAR el Libro de Ridedir de ") + clave,
                      ui::Buttons::YesNo, ui::Icon::Critical,
                      QStringLiteral("VERIFICAR BORRADO DE LIBRO DE RIDEDIR"), nullptr,
                      ui::Answer::No) == ui::Answer::Yes;
}

ResultadoLibro BorraLibro(const SesionLibro& actual, SesionLibro& trabajo, LibroBorrado* borrado) {
    const auto nombres = lista(actual.bases);
    const auto plantillas = lista(PlantillasLibro());
    const auto copias = lista(BasesCopiaTrabajo());
    const QString noBorrado = CrLf + CrLf + QStringLiteral("El Libro de Ridedir de ") + actual.clave +
                              QStringLiteral(" no se ha borrado");
    auto sinPlantilla = [&](const QString& plantilla) {
        mensajeError(QStringLiteral("Error CRÍTICO.- NO se ha encontrado el fichero ") + plantilla + CrLf +
                     CrLf + QStringLiteral("No es posible BORRAR el Libro de Ridedir") + CrLf + CrLf);
    };
    auto sinMover = [&](const QString& nombre) {
        mensajeError(QStringLiteral("No se puede mover el fichero ") + nombre + QStringLiteral(" a ") +
                     Borrados + noBorrado);
    };

    // Without the templates there would be no working copies to go on with.
    for (const QString& plantilla : plantillas) {
        if (!files::exists(files::resolve(plantilla))) {
            sinPlantilla(plantilla);
            return ResultadoLibro::Fallido;
        }
    }
    // Only closed files move.
    for (const QString& nombre : nombres) {
        const QString ruta = files::resolve(nombre);
        if (files::exists(ruta) && !libreParaMover(ruta)) {
            sinMover(nombre);
            return ResultadoLibro::Fallido;
        }
    }
    // One suffix for the four files, taken once; a second deletion within the
    // same minute gets a number after it instead of overwriting.
    const QString sufijoBase = sufijoBorrado(platform::Clock::now());
    QString sufijo = sufijoBase;
    auto destino = [&](const QString& nombre) {
        return files::resolve(Borrados + QLatin1Char('/') + QFileInfo(files::resolve(nombre)).fileName() +
                              QLatin1Char('.') + sufijo);
    };
    for (int n = 2;; ++n) {
        bool libre = true;
        for (const QString& nombre : nombres) libre = libre && !files::exists(destino(nombre));
        if (libre) break;
        sufijo = sufijoBase + QLatin1Char('.') + QString::number(n);
    }

    // The working copies are made before anything moves.
    Reemplazos reemplazos;
    for (size_t i = 0; i < copias.size(); ++i) {
        switch (reemplazos.prepara(plantillas[i], files::resolve(copias[i]))) {
            case Reemplazos::Preparado::Si:
                break;
            case Reemplazos::Preparado::SinPlantilla:
                sinPlantilla(plantillas[i]);
                return ResultadoLibro::Fallido;
            case Reemplazos::Preparado::EnUso:
                mensajeError(QStringLiteral("No se puede reemplazar el fichero ") + copias[i] +
                             QStringLiteral(" porque está abierto") + noBorrado);
                return ResultadoLibro::Fallido;
        }
    }

    if (!files::makeFolder(files::resolve(Borrados))) {
        mensajeError(QStringLiteral("No se puede crear la carpeta ") + Borrados);
        return ResultadoLibro::Fallido;
    }
    LibroBorrado hecho{actual.clave, {}};
    for (const QString& nombre : nombres) {
        const QString origen = files::resolve(nombre);
        if (!files::exists(origen)) continue;
        const QString hacia = destino(nombre);
        // The moved name first comes beside the old one (a hard link), which
        // goes only once the index has forgotten the logbook: a program killed
        // half-way leaves the logbook whole under its names. Another file
        // system gets the file moved at once.
        if (::link(QFile::encodeName(origen).constData(), QFile::encodeName(hacia).constData()) != 0 &&
            !files::renameFile(origen, hacia)) {
            RestauraLibro(hecho);
            sinMover(nombre);
            return ResultadoLibro::Fallido;
        }
        hecho.movidos.append({origen, hacia});
    }
    if (!reemplazos.coloca()) {
        RestauraLibro(hecho);
        mensajeError(QStringLiteral("No se pueden preparar las bases de datos de trabajo") + noBorrado);
        return ResultadoLibro::Fallido;
    }

    // Only now, with every file in LibrosBorrados, the index forgets the logbook.
    try {
        auto libros = db::Database::open(files::resolve(indice()));
        {
            db::Transaction escritura(libros);
            auto filas =
                libros->openRecordset(QStringLiteral("SELECT * FROM LibrosRidedir WHERE Indicativo = ?"),
                                      db::RecordsetType::Dynaset, {actual.clave});
            if (!filas->eof()) filas->deleteRecord();
            filas->close();
            auto libroActual = libros->openRecordset(QStringLiteral("Select * from LibroActual"),
                                                     db::RecordsetType::Dynaset);
            if (!libroActual->eof()) {
                libroActual->edit();
                libroActual->setValue(QStringLiteral("LibroActual"), QString(QLatin1String("")));
                libroActual->update();
            }
            libroActual->close();
            escritura.commit();
        }
        libros->close();
    } catch (const db::DbError&) {
        reemplazos.deshace();
        RestauraLibro(hecho);
        mensajeError(QStringLiteral("No se puede actualizar la base de datos ") + indice() + noBorrado);
        return ResultadoLibro::Fallido;
    }
    reemplazos.confirma();
    for (const auto& [origen, hacia] : hecho.movidos)
        if (mismoFichero(origen, hacia)) QFile::remove(origen);
    trabajo = {QString(), BasesCopiaTrabajo()};
    if (borrado) *borrado = hecho;
    return ResultadoLibro::Hecho;
}

// ---------------------------------------------------------------------------
// A repaired logbook

QStringList CompletaLibroReparado(const QString& original, db::Database& nueva, const QSet<QString>& vueltas) {
    QStringList hecho;
    const QString fichero = QFileInfo(original).fileName();
    if (schema::RolDeBase(fichero) != schema::RolBase::Libro) return hecho;
    // The logbook's row of the index: the one whose key names this file.
    QString clave;
    QVariantList ficha;
    try {
        auto libros = db::Database::open(files::resolve(indice()), db::Database::Mode::ReadOnly);
        auto filas =
            libros->openRecordset(QStringLiteral("SELECT * FROM LibrosRidedir"), db::RecordsetType::Snapshot);
        for (; !filas->eof() && clave.isEmpty(); filas->moveNext()) {
            const QString k = filas->value(QStringLiteral("Indicativo")).toString();
            if (k.isEmpty() || BasesDeLibro(k).libro.compare(fichero, Qt::CaseInsensitive) != 0) continue;
            clave = k;
            for (int i = 0; i < filas->fieldCount(); ++i) ficha << filas->value(i);
        }
        filas->close();
        libros->close();
    } catch (const db::DbError&) {
        // Without the index only the QSOs still tell something.
    }
    const bool conQsos = nueva.hasTable(QStringLiteral("LibroRidedir"));
    const qint64 ultimo =
        conQsos ? nueva.scalar(QStringLiteral("SELECT coalesce(max(NumeroQso), 0) FROM LibroRidedir")).toLongLong()
                : 0;
    const QString deIndice = QStringLiteral("de la fila de %1 en %2").arg(clave, indice());
    const QString deQsos = QStringLiteral("el número más alto de los QSO del libro");

    db::Transaction escritura(nueva);
    const auto vuelta = [&](const char* tabla) {
        return vueltas.contains(QString::fromLatin1(tabla).toLower()) ||
               !nueva.hasTable(QString::fromLatin1(tabla));
    };
    // A card by position, as the suite writes it into the three tables.
    const auto copia = [&](db::Recordset& fila) {
        const int n = std::min(int(ficha.size()), fila.fieldCount());
        for (int i = 0; i < n; ++i)
            if (!ficha[i].isNull()) fila.setValue(i, ficha[i]);
    };
    // The key's own row of the file, when it came back: a copy of the own
    // station's card that the index's row lacks fields of (the e-mail).
    QVector<QPair<QString, QVariant>> propia;
    if (!clave.isEmpty() && vueltas.contains(QStringLiteral("indicativospropios")) &&
        nueva.hasTable(QStringLiteral("IndicativosPropios"))) {
        auto fila =
            nueva.openRecordset(QStringLiteral("SELECT * FROM IndicativosPropios WHERE Indicativo = ?"),
                                db::RecordsetType::Snapshot, {clave});
        if (!fila->eof())
            for (int i = 0; i < fila->fieldCount(); ++i) {
                const QVariant v = fila->value(i);
                if (!v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                    propia.append({fila->fields()[i].name, v});
            }
        fila->close();
    }
    if (!vuelta("EstacionBase") && (!ficha.isEmpty() || !propia.isEmpty())) {
        auto estacion =
            nueva.openRecordset(QStringLiteral("Select * from EstacionBase"), db::RecordsetType::Dynaset);
        if (estacion->eof()) {
            estacion->addNew();
            // Each field from the best place that still holds it: the file's
            // own row, then the index's.
            copia(*estacion);
            for (const auto& [campo, valor] : propia)
                if (estacion->fieldIndex(campo) >= 0) estacion->setValue(campo, valor);
            if (conQsos && estacion->fieldIndex(QStringLiteral("UltimoQso")) >= 0)
                estacion->setValue(QStringLiteral("UltimoQso"), ultimo);
            estacion->update();
            const QString dePropia =
                QStringLiteral("de la fila de %1 en IndicativosPropios del libro").arg(clave);
            hecho << QStringLiteral("Estación propia (EstacionBase): %1.")
                         .arg(propia.isEmpty()  ? deIndice
                              : ficha.isEmpty() ? dePropia
                                                : dePropia + QStringLiteral(" y ") + deIndice);
        }
        estacion->close();
    }
    if (!vuelta("IndicativosPropios") && !ficha.isEmpty()) {
        auto propios =
            nueva.openRecordset(QStringLiteral("SELECT * FROM IndicativosPropios WHERE Indicativo = ?"),
                                db::RecordsetType::Dynaset, {clave});
        if (propios->eof()) {
            propios->addNew();
            copia(*propios);
            propios->update();
            hecho << QStringLiteral("Indicativo propio %1 (IndicativosPropios): %2.").arg(clave, deIndice);
        }
        propios->close();
    }
    if (!vuelta("Control")) {
        auto control = nueva.openRecordset(QStringLiteral("Select * From control"), db::RecordsetType::Dynaset);
        if (control->eof()) {
            control->addNew();
        } else {
            control->moveLast();
            control->edit();
        }
        if (!clave.isEmpty() && control->fieldIndex(QStringLiteral("LibroPrincipal")) >= 0) {
            control->setValue(QStringLiteral("LibroPrincipal"), clave);
            hecho << QStringLiteral("Libro principal (Control.LibroPrincipal): %1, %2.").arg(clave, deIndice);
        }
        if (conQsos && control->fieldIndex(QStringLiteral("UltimoQso")) >= 0) {
            control->setValue(QStringLiteral("UltimoQso"), ultimo);
            hecho << QStringLiteral("Último QSO (Control.UltimoQso): %1, %2.").arg(ultimo).arg(deQsos);
        }
        control->update();
        control->close();
        hecho << QStringLiteral("Los demás datos de Control quedan como en un libro nuevo.");
    }
    escritura.commit();
    return hecho;
}

bool RestauraLibro(const LibroBorrado& borrado) {
    bool todos = true;
    for (auto it = borrado.movidos.crbegin(); it != borrado.movidos.crend(); ++it) {
        // Still under its name as well: only the moved name goes.
        if (mismoFichero(it->first, it->second))
            todos = QFile::remove(it->second) && todos;
        else
            todos = files::renameFile(it->second, it->first) && todos;
    }
    return todos;
}

}  // namespace bv::shell
