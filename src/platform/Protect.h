#pragma once
#include <QString>

// Keeps a secret (the chat access token) protected at rest: "protected:" + base64(nonce followed
// by the secretbox of the secret's UTF-8), under a per-user key of 32 random bytes in the file
// "varnovik/secret.key" of the user's config folder ($XDG_CONFIG_HOME, else ~/.config), created
// with mode 0600 (its missing folders 0700) at the first protection. Only a regular file owned by
// the user, in a folder of the user's, serves as the key; one that others may read is closed
// again to 0600 (its folder to 0700). Nothing here prints or logs a secret.

// The protected form of secret. An empty secret stays empty (there is nothing to keep). Raises
// Exception (with a message that names no part of the secret) when the key cannot be made or read;
// the message tells a key file refused for its kind, owner or rights from a damaged one.
QString ProtectSecret(const QString& secret);

// Turns a stored value back into the secret. A value without the "protected:" prefix is a plain
// secret from an older file and comes back as it is. A protected value that cannot be opened
// (another user's key, changed bytes, the key file gone or refused) gives an empty secret and
// false.
bool UnprotectSecret(const QString& stored, QString& secret);

// The key file's path (for tests and for the user's information).
QString SecretKeyPath();
