#pragma once

// Secrets kept in files and settings (passwords, service keys, cookies):
// sealed with a random key of this user, so that the stored text reveals
// nothing. The key lives in the user's configuration folder
// ($XDG_CONFIG_HOME/Brivante, else ~/.config/Brivante), in a file only the
// user can read; it is made on the first seal.

#include <QString>

namespace bv::files {

// The sealed form of `plain` ("sb1:" and base64 of nonce and box); an empty
// text stays empty. Empty when no key can be made or read.
QString sealSecret(const QString& plain);
// The plain text of a sealed one; empty for a text that does not open
// (not sealed, damaged, sealed under another key, no key).
QString openSecret(const QString& sealed);
// The key file.
QString secretKeyFile();

}  // namespace bv::files
