#include "contest/definiciones/Catalogo.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>

#include "contest/definiciones/FConcursos.h"
#include "contest/salida/Trazas.h"
#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/Programs.h"
#include "platform/ui/Manejador.h"
#include "platform/ui/MessageBox.h"
#include "qso/nucleo/RegistroQso.h"
#include "schema/Plantillas.h"

namespace bv::concursos {

namespace {

struct Catalogo {
    std::function<QString()> clave;
    bool* pendiente = nullptr;
};

Catalogo& Registro() {
    static Catalogo c;
    return c;
}

std::shared_ptr<db::Database> AbreCatalogo() {
    const QString ruta = files::resolve(QString::fromLatin1(schema::kCatalogoConcursos));
    if (!files::exists(ruta)) throw db::DbError(db::DbErrorCode::Generic, QStringLiteral("falta ") + ruta);
    return db::Database::open(ruta, db::Database::Mode::ReadOnly);
}

QString MesSeleccionado(const FConcursos& v) {
    const QListWidgetItem* mes = v.ListaMeses->currentItem();
    return mes ? mes->text() : QString();
}

void Pendiente(bool valor) {
    if (Registro().pendiente) *Registro().pendiente = valor;
}

bool Rechaza(FConcursos& v, const QString& motivo) {
    qCWarning(bvConcursos) << "configurador:" << motivo;
    Pendiente(false);
    ui::msgBox(QStringLiteral("No se puede añadir el concurso: %1").arg(motivo), ui::Buttons::Ok, ui::Icon::Critical,
               QStringLiteral("AÑADIR CONCURSO"), &v);
    return false;
}

// Writes `datos` whole as `ruta`, or leaves what was there.
bool Escribe(const QString& ruta, const QByteArray& datos) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(datos) != datos.size()) return false;
    return f.commit();
}

}  // namespace

const QStringList& MesesCatalogo() {
    static const QStringList meses{QStringLiteral("ENERO"),   QStringLiteral("FEBRERO"),    QStringLiteral("MARZO"),
                                   QStringLiteral("ABRIL"),   QStringLiteral("MAYO"),       QStringLiteral("JUNIO"),
                                   QStringLiteral("JULIO"),   QStringLiteral("AGOSTO"),     QStringLiteral("SEPTIEMBRE"),
                                   QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")};
    return meses;
}

void CargaListaMeses(FConcursos& v) {
    v.ListaMeses->clear();
    v.ListaMeses->addItems(MesesCatalogo());
    ui::Conecta(v.ListaMeses, &QListWidget::currentRowChanged, &v, [&v](int fila) {
        if (fila >= 0) MesElegido(v);
    });
    v.ListaMeses->setCurrentRow(0);
}

void MesElegido(FConcursos& v) {
    v.ListaConcursos->clear();
    try {
        auto base = AbreCatalogo();
        const QString sql = QStringLiteral("SELECT Concurso FROM Concursos WHERE Mes = ?");
        auto filas = base->openRecordset(sql, db::RecordsetType::Snapshot, {MesSeleccionado(v)});
        for (; !filas->eof(); filas->moveNext()) v.ListaConcursos->addItem(filas->text(0));
    } catch (const db::DbError& error) {
        qCWarning(bvConcursos) << "catálogo:" << error.message();
        ui::msgBox(QStringLiteral("No se ha actualizado base de datos BvConfConcursos.Mdb. Si tiene la versión "
                                  "30.00.00.03, o superior, REINICIE Brivante para actualizarla"),
                   ui::Buttons::Ok, ui::Icon::None, {}, &v);
        v.AñadirConcurso->hide();
    }
}

void AñadirConcurso(FConcursos& v) {
    if (v.AñadirConcurso->isHidden()) return;
    for (bool abierta : Concursos().VentanaConcursoAbierta) {
        if (abierta) {
            ui::msgBox(QStringLiteral("Debe cerrar antes todos los concursos abiertos"), ui::Buttons::Ok,
                       ui::Icon::Critical, {}, &v);
            return;
        }
    }
    qso::Qso().EstadoEntrada = QStringLiteral("AÑADIRCONCURSO");
    v.NumQsos->clear();
    v.DeshabilitaBotonesConcursos();
    v.SeleccionConcurso->hide();
    v.FrameListaMeses->show();
    v.FrameListaConcursos->show();
    v.Aceptar->setEnabled(true);
    v.Cancelar->setEnabled(true);
    v.ListaMeses->setFocus();
}

bool ExtraeConfiguradorConcurso(FConcursos& v) {
    const QListWidgetItem* elegido = v.ListaConcursos->currentItem();
    if (!elegido || !elegido->isSelected()) return false;
    QByteArray programa, firma;
    try {
        auto base = AbreCatalogo();
        auto fila = base->openRecordset(
            QStringLiteral("SELECT FicheroEXE, FirmaEXE FROM Concursos WHERE Mes = ? AND Concurso = ?"),
            db::RecordsetType::Snapshot, {MesSeleccionado(v), elegido->text()});
        if (fila->eof()) return Rechaza(v, QStringLiteral("el concurso ya no está en el catálogo."));
        programa = fila->value(0).toByteArray();
        firma = fila->value(1).toByteArray();
    } catch (const db::DbError& error) {
        return Rechaza(v, QStringLiteral("no se puede leer el catálogo (%1).").arg(error.message()));
    }
    if (programa.isEmpty()) return Rechaza(v, QStringLiteral("el catálogo no trae su configurador."));
    const QString clave = Registro().clave ? Registro().clave() : files::releasePublicKey();
    if (firma.isEmpty() || !files::verifyBytesSignature(programa, firma, clave))
        return Rechaza(v, QStringLiteral("su configurador no viene firmado por Brivante o ha sido alterado."));

    const QString ruta = files::resolve(QString::fromLatin1(kConfigurador));
    // Signature first: the file that passes the main window's check is never
    // left beside an old signature.
    QFile::remove(ruta + QStringLiteral(".sig"));
    if (!Escribe(ruta, programa) || !Escribe(ruta + QStringLiteral(".sig"), firma)) {
        QFile::remove(ruta + QStringLiteral(".sig"));
        return Rechaza(v, QStringLiteral("no se puede escribir %1.").arg(QString::fromLatin1(kConfigurador)));
    }
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    Pendiente(true);
    return true;
}

void RegistraCatalogo(std::function<QString()> clave, bool* pendiente) {
    Registro() = {std::move(clave), pendiente};
    Ordenes().AñadirConcurso = [](FConcursos& v) { AñadirConcurso(v); };
    Ordenes().ExtraeConfigurador = [](FConcursos& v) { return ExtraeConfiguradorConcurso(v); };
}

}  // namespace bv::concursos
