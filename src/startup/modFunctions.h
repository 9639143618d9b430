#pragma once

#include <QString>

namespace hk::startup::modFunctions {

// The access-code cipher whose output the server compares. Mode "E" enciphers, "D"
// deciphers; any other mode gives an empty text.
QString CryptText(const QString &Mode, const QString &Key, const QString &Text);

// The cipher key of the access codes: a setting whose default is the key the demo data
// was enciphered with.
QString cipherKey();

// The setting that holds the key, and whether a key has the cipher's form: 13 letters A to Z.
inline constexpr QLatin1StringView CipherKeySetting{"Security/CipherKey"};
bool isValidCipherKey(const QString &key);

// An access code as the server compares it: trimmed, enciphered with the key, trimmed again.
QString encipheredAccessCode(const QString &accessCode);

} // namespace hk::startup::modFunctions
