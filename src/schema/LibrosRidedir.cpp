#include "schema/LibrosRidedir.h"

#include "platform/db/Database.h"
#include "platform/files/ProgramFolder.h"
#include "schema/Ampliaciones.h"
#include "schema/Pasos.h"
#include "schema/PasosCampos.h"

namespace bv::schema {

bool VerificaCaracteresIndicativo(const QString& indicativo) {
    for (const QChar c : indicativo) {
        const ushort u = c.unicode();
        if (!((u >= 47 && u <= 57) || (u >= 65 && u <= 90))) return false;
    }
    return true;
}

bool ClaveLibroValida(const QString& clave) {
    return !clave.isEmpty() && VerificaCaracteresIndicativo(clave);
}

namespace {

const QString kEstacionBase = QStringLiteral("EstacionBase");
const QString kTablaLibrosRidedir = QStringLiteral("LibrosRidedir");
const QString kLibroActual = QStringLiteral("LibroActual");
const QString kIndicativosPropios = QStringLiteral("IndicativosPropios");

QString RutaLibrosRidedir() {
    return RutaBaseDatos(QString::fromLatin1(kBaseLibrosRidedir));
}

// SQLite keeps the journal beside the file while it is open in WAL mode.
void BorraBaseDatos(const QString& ruta) {
    for (const char* cola : {"", "-wal", "-shm", "-journal"})
        files::removeFile(ruta + QString::fromLatin1(cola));
}

}  // namespace

void CompruebaBaseLibrosRidedir(const QString& baseLibro) {
    try {
        BaseDeUnPaso indice(QString::fromLatin1(kBaseLibrosRidedir), false);
    } catch (const db::DbError&) {
        CreaBaseLibrosRidedir(baseLibro);
    }
}

void CreaBaseLibrosRidedir(const QString& baseLibro) {
    const QString ruta = RutaLibrosRidedir();
    // Locale and encryption options of the original engine have no
    // counterpart here: text compares through the layer's own collation.
    auto indice = db::Database::create(ruta);
    try {
        // Both tables in one commit.
        BaseDeUnPaso libro(baseLibro, false);
        EnUnaTransaccion(*indice, [&] {
            CopiaEstructuraTabla(*libro, kEstacionBase, *indice, kTablaLibrosRidedir);
            CreaTablaLibroActual(*indice);
            // What the later steps of the start add and widen, in their
            // order, so that they find it done: no backup copy and no
            // further commits on a new installation.
            AnadeCamposLibrosRidedir(*indice);
            AmpliaIndiceNuevo(*indice);
        });
        indice->close();
    } catch (...) {
        try {
            if (indice->isOpen()) indice->close();
        } catch (...) {
            // The file goes anyway; the first failure is the one to report.
        }
        BorraBaseDatos(ruta);
        throw;
    }
}

void CreaTablaLibroActual() {
    BaseDeUnPaso indice(QString::fromLatin1(kBaseLibrosRidedir), false);
    CreaTablaLibroActual(*indice);
}

void CreaTablaLibroActual(db::Database& indice) {
    CreaTabla(indice, kLibroActual, {CampoTexto(kLibroActual, 10)});
}

void CreaTablaLoginQrz() {
    BaseDeUnPaso base(QString::fromLatin1(kBaseLibrosRidedir), false);
    const QString tabla = QStringLiteral("LoginQRZ");
    if (ExisteTabla(*base, tabla)) return;
    CreaTabla(
        *base, tabla,
        {CampoTexto(QStringLiteral("Login"), 48), CampoTexto(QStringLiteral("Passw"), 255),
         Campo(QStringLiteral("LoginLibre"), db::FieldType::Boolean),
         Campo(QStringLiteral("LoginCanon"), db::FieldType::Boolean),
         Campo(QStringLiteral("EstadoLoginQRZSubscripcion"), db::FieldType::Boolean),
         CampoTexto(QStringLiteral("LoginKey"), 255), Campo(QStringLiteral("Cookie"), db::FieldType::Memo)});
}

void CompruebaTablaIndicativosPropios(const QString& baseLibro) {
    BaseDeUnPaso libro(baseLibro, false);
    if (ExisteTabla(*libro, kIndicativosPropios)) return;
    CreaTablaIndicativosPropios(*libro);
}

void CreaTablaIndicativosPropios(db::Database& baseLibro) {
    CopiaEstructuraTabla(baseLibro, kEstacionBase, baseLibro, kIndicativosPropios);
}

}  // namespace bv::schema
