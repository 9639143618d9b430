#pragma once

#include <QString>

namespace hk::startup::modFunctions {

// The access-code cipher whose output the server compares. Mode "E" enciphers, "D"
// deciphers; any other mode gives an empty text.
QString CryptText(const QString &Mode, const QString &Key, const QString &Text);

// The cipher key of the access codes: a setting whose default is the key the demo data
// was enciphered with.
QString cipherKey();

} // namespace hk::startup::modFunctions
