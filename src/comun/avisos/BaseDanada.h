#pragma once

// The one message that tells the operator a database is damaged: titled
// "BASE DE DATOS DAÑADA" with the error icon, it names each file by its full
// path, says what cannot be used until it is repaired and points to the
// utility that repairs it. The start-up and every window that meets such a
// file show it, once for what they met.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace bv::db {
class DbError;
}

namespace bv::comun {

inline constexpr char kTituloBaseDanada[] = "BASE DE DATOS DAÑADA";

// What cannot be used while the database `ruta` is damaged, as the program
// sets it ("el Libro de Ridedir: ..."); empty for a file it does not know.
std::function<QString(const QString& ruta)>& UsosDeBase();

// The text for the files `rutas`, each with its error kind (damaged or no
// database at all) as the db layer found it.
QString TextoBasesDanadas(const QStringList& rutas);

// One message for `rutas`; they count as told.
void AvisaBasesDanadas(const QStringList& rutas, QWidget* padre);
// When `error` is about a damaged database: the message for its file (or
// the files found damaged since the last message, when the engine did not
// say which) and true. False for any other error, with nothing shown.
bool AvisaSiDanada(const db::DbError& error, QWidget* padre);
// The damaged files that the db layer found and no message has named yet:
// one message for them. False when there were none.
bool AvisaDanadasNuevas(QWidget* padre);
// Counts `ruta` as told without a message: a file that is not the
// operator's own (a conversion's source) whose fault its caller has named.
void DaPorAvisada(const QString& ruta);
// Forgets that `ruta` was told (after it has been repaired).
void OlvidaAvisoBaseDanada(const QString& ruta);

}  // namespace bv::comun
