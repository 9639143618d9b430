/*
 * Tests CryptText against the demo data's enciphered codes, then checks that any code deciphers
 * back to itself and that only the modes "E" and "D" give output. Every case uses one key, so each
 * row's expected text holds only for that key.
 */
#include "tst_crypt.h"

#include "startup/modFunctions.h"

#include <QTest>

using hk::startup::modFunctions::CryptText;

namespace {
const QString demoKey = QStringLiteral("LINENROOMKEYS");
}

void TestCrypt::knownPairs_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("enciphered");
    // The demo data's access codes were enciphered with these.
    QTest::newRow("supervisor") << "1234" << "3C211A 372";
    QTest::newRow("clerk") << "CLEAN" << "3C33363533CF";
    QTest::newRow("staff") << "LINEN" << "3CC447DB64FC";
    QTest::newRow("empty code is the start value alone") << "" << "3C";
    QTest::newRow("windows code page") << QString::fromUtf8("\u20AC") << "3CF0";
}

void TestCrypt::knownPairs()
{
    QFETCH(QString, code);
    QFETCH(QString, enciphered);
    // Each pair is checked both ways, so one call can't be wrong in a way the other hides.
    QCOMPARE(CryptText("E", demoKey, code), enciphered);
    QCOMPARE(CryptText("D", demoKey, enciphered), code);
}

void TestCrypt::roundTrip_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("digits") << "0000";
    QTest::newRow("longer than the key") << "THE-QUICK-BROWN-FOX-1234567890";
    QTest::newRow("latin letters") << QString::fromUtf8("Ñandú é");
    QTest::newRow("blanks inside") << "a b c";
}

void TestCrypt::roundTrip()
{
    QFETCH(QString, code);
    const QString e = CryptText("E", demoKey, code);
    // Enciphering gives two leading characters plus two per input character: "0000" gives 10
    // characters, and the empty code gives only the 2.
    QCOMPARE(e.size(), 2 + 2 * code.size());
    QCOMPARE(CryptText("D", demoKey, e), code);
    // A blank pair inside survives trimming at the ends, and deciphering trims each pair.
    QCOMPARE(CryptText("D", demoKey, e.trimmed()), code);
}

// Modes are matched exactly: lowercase "e", an unknown letter and an empty mode all return an
// empty string rather than text.
void TestCrypt::otherModesGiveNothing()
{
    QCOMPARE(CryptText("e", demoKey, "1234"), QString());
    QCOMPARE(CryptText("X", demoKey, "1234"), QString());
    QCOMPARE(CryptText("", demoKey, "1234"), QString());
}
