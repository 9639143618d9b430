/*
 * Implements the chained access-code cipher and the helpers that supply and check its key.
 * Enciphering starts from a fixed value, adds each character's Windows-1252 code to the previous
 * output value modulo 255, XORs the sum with the next key character and writes two hexadecimal
 * characters per input character; deciphering reads the same pairs and undoes each step in turn.
 * The key comes from QSettings, and encipheredAccessCode joins key and cipher for callers such as
 * the sign-off dialog.
 */
#include "modFunctions.h"

#include <QSettings>

#include <algorithm>
#include <array>

namespace hk::startup::modFunctions {

namespace {

// The cipher's fixed start value, written as the first two hexadecimal digits.
constexpr int StartValue = 0x3C;
// Key positions run 1 to 13 and then start again; isValidCipherKey demands exactly this length.
constexpr int KeyLength = 13;

// Windows-1252 for 0x80..0x9F; the rest of 0..255 is Latin-1. Characters outside the code
// page become "?", as the workstation's conversion does.
constexpr std::array<char16_t, 32> High{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The table is searched first, so its characters get 0x80 to 0x9F; other characters up to 0xFF
// keep their own code.
int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    for (int i = 0; i < int(High.size()); ++i)
        if (High[i] == u)
            return 0x80 + i;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    return '?';
}

QChar fromAnsi(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(High[code - 0x80]);
    return QChar(code);
}

int keyCode(const QString &key, int position)
{
    // Positions are 1-based; past the end of a shorter key the character goes unmixed, as XOR with
    // 0 changes nothing.
    return position <= key.size() ? ansiCode(key.at(position - 1)) : 0;
}

// Gives 1, 2, ..., 13, 1 again; from the starting 0 the first call gives 1.
int nextPosition(int k) { return k > KeyLength - 1 ? 1 : k + 1; }

} // namespace

QString CryptText(const QString &Mode, const QString &Key, const QString &Text)
{
    if (Mode == QLatin1String("E")) {
        // The output opens with the start value as two upper-case hex digits, which decipher reads
        // back as its first previous value.
        QString out = QStringLiteral("%1").arg(StartValue, 2, 16, QLatin1Char('0')).toUpper();
        int prev = StartValue;
        int k = 0;
        for (const QChar ch : Text) {
            int v = (ansiCode(ch) + prev) % 255;
            k = nextPosition(k);
            v ^= keyCode(Key, k);
            // A value below 16 is a blank and one digit: the pairs stay two characters wide.
            out += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char(' ')).toUpper();
            // The chain continues from the value after the XOR, so each pair depends on every
            // character before it.
            prev = v;
        }
        return out;
    }
    if (Mode == QLatin1String("D")) {
        if (Text.size() < 2)
            return {};
        // Each pair is trimmed before parsing, since values below 16 were written with a leading
        // blank.
        int prev = Text.left(2).trimmed().toInt(nullptr, 16);
        int k = 0;
        QString out;
        for (qsizetype i = 2; i < Text.size(); i += 2) {
            const int v = Text.mid(i, 2).trimmed().toInt(nullptr, 16);
            k = nextPosition(k);
            const int x = keyCode(Key, k) ^ v;
            // Example: character 200 after previous value 100 sums to (200 + 100) % 255 = 45
            // before the XOR; deciphering gets 45 back from the XOR and, as 45 <= 100, computes 45
            // + 255 - 100 = 200.
            out += fromAnsi(x <= prev ? x + 255 - prev : x - prev);
            prev = v;
        }
        return out;
    }
    return {};
}

QString cipherKey()
{
    // The key is read from the setting on every call, with the built-in key when the setting is
    // absent; nothing here checks its form.
    return QSettings().value(CipherKeySetting, QStringLiteral("LINENROOMKEYS")).toString();
}

bool isValidCipherKey(const QString &key)
{
    // Any other length, lower-case letters and any other characters fail; an empty key fails too.
    return key.size() == KeyLength
           && std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); });
}

QString encipheredAccessCode(const QString &accessCode)
{
    return CryptText(QStringLiteral("E"), cipherKey(), accessCode.trimmed()).trimmed();
}

} // namespace hk::startup::modFunctions
