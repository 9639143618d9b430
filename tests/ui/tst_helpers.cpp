/*
 * Tests Twips, which turns twips into pixels and back, and Colour, which reads blue-green-red
 * colours from "&H" text or a number. The expected numbers assume 15 twips per pixel (1440 twips,
 * an inch, is 96 pixels), rounded to the nearest pixel. Text that cannot be read gives an invalid
 * QColor.
 */
#include "tst_helpers.h"

#include "ui/Colour.h"
#include "ui/Twips.h"

#include <QTest>
#include <QWidget>

using namespace hk::ui;

// Rounds to nearest: 10 twips is 0.67 of a pixel and becomes 1, while 7 twips is 0.47 and becomes
// 0.
void TestHelpers::twipsToPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("an inch") << 1440 << 96;
    QTest::newRow("half an inch") << 720 << 48;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("narrow row-head column rounds up") << 10 << 1;
    QTest::newRow("below half a pixel") << 7 << 0;
    QTest::newRow("hidden column") << 0 << 0;
    QTest::newRow("row height") << 315 << 21;
}

void TestHelpers::twipsToPixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QWidget widget;
    // The same count is expected with or without a widget and along either axis.
    QCOMPARE(Twips::toPixelsX(twips, &widget), pixels);
    QCOMPARE(Twips::toPixelsY(twips, &widget), pixels);
    QCOMPARE(Twips::toPixelsX(twips), pixels);
    QCOMPARE(Twips::toPixelsY(twips), pixels);
}

void TestHelpers::windowRectInTwips()
{
    // The patient list's default place and size.
    QCOMPARE(Twips::toPixels(QRect(1000, 1000, 6500, 6500)), QRect(67, 67, 433, 433));
    // The round trip is not exact: 6500 twips is 433.3 pixels, kept as 433, and 433 × 15 is 6495.
    QCOMPARE(Twips::fromPixelsX(433), 6495);
    QCOMPARE(Twips::fromPixelsY(96), 1440);
}

void TestHelpers::colourFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // The lowest byte is red: 0x009C6110 gives red 0x10, green 0x61, blue 0x9C.
    QTest::newRow("band dark blue") << "&H009C6110&" << QColor(0x10, 0x61, 0x9C);
    QTest::newRow("light yellow, no closing &") << "&HC0FFFF" << QColor(0xFF, 0xFF, 0xC0);
    // Short text fills from red upward, so "&H4040" sets red and green and leaves blue at zero.
    QTest::newRow("short: red and green only") << "&H4040" << QColor(0x40, 0x40, 0x00);
    QTest::newRow("pure blue") << "&HFF0000" << QColor(0x00, 0x00, 0xFF);
    QTest::newRow("pure red") << "&HFF&" << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("lower case") << "&hc0c0" << QColor(0xC0, 0xC0, 0x00);
}

void TestHelpers::colourFromText()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QCOMPARE(Colour::fromBgr(text), colour);
}

void TestHelpers::colourFromNumber()
{
    QCOMPARE(Colour::fromBgr(0x009C6110u), QColor(0x10, 0x61, 0x9C));
    QCOMPARE(Colour::fromBgr(0xE0E0E0u), QColor(0xE0, 0xE0, 0xE0));
}

void TestHelpers::colourTextRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("no prefix") << "009C6110";
    QTest::newRow("prefix only") << "&H&";
    QTest::newRow("not hex") << "&HXYZ&";
    // Ten hex digits are more than a 32-bit colour value holds, so the text is refused.
    QTest::newRow("too long") << "&H1234567890&";
}

void TestHelpers::colourTextRefused()
{
    QFETCH(QString, text);
    QVERIFY(!Colour::fromBgr(text).isValid());
}
