/*
 * Tests hk::db::Money, an amount held as a whole count of ten-thousandths. It covers parsing text,
 * converting query values, rounding to cents, multiplication and addition that give no value on
 * overflow, and three text forms. The last test checks that the embedded database's hk_cents
 * rounds as the client does. Expected values are written in ten-thousandths through unitsOf.
 */
#include "tst_money.h"

#include "db/Money.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <limits>

using hk::db::Money;

namespace {

constexpr qint64 largest = std::numeric_limits<qint64>::max();

// Ten-thousandths of an amount, or "-" when it was refused.
QString unitsOf(const std::optional<Money> &money)
{
    // Returns "-" when the optional is empty, which covers both a refused text and an overflow.
    return money ? QString::number(money->tenThousandths()) : QStringLiteral("-");
}

} // namespace

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("units");
    QTest::newRow("whole") << "40" << "400000";
    QTest::newRow("cents") << "37.5" << "375000";
    QTest::newRow("the server's four decimals") << "1.0050" << "10050";
    QTest::newRow("blanks and a sign") << " +18.75 " << "187500";
    QTest::newRow("negative") << "-12.25" << "-122500";
    QTest::newRow("no whole part") << ".5" << "5000";
    QTest::newRow("no decimals after the point") << "40." << "400000";
    // Digits past the fourth decimal round half away from zero. 1.00005 becomes 10001 and -1.00005
    // becomes -10001, while 1.000049999 drops to 10000.
    QTest::newRow("fifth decimal 5 rounds away") << "1.00005" << "10001";
    QTest::newRow("negative fifth decimal 5 rounds away") << "-1.00005" << "-10001";
    QTest::newRow("fifth decimal 4 rounds back") << "1.000049999" << "10000";
    QTest::newRow("negative fifth decimal 4 rounds back") << "-1.000049999" << "-10000";
    // The largest qint64 read as ten-thousandths. One unit more, or a fifth decimal that rounds
    // past it, is refused. The negative side is tested only down to -largest.
    QTest::newRow("the largest") << "922337203685477.5807" << "9223372036854775807";
    QTest::newRow("the most negative it reads") << "-922337203685477.5807" << "-9223372036854775807";
    QTest::newRow("beyond the largest") << "922337203685477.5808" << "-";
    QTest::newRow("rounding beyond the largest") << "922337203685477.58075" << "-";
    QTest::newRow("far beyond") << "99999999999999999999" << "-";
    QTest::newRow("empty") << "" << "-";
    QTest::newRow("a sign alone") << "-" << "-";
    QTest::newRow("a point alone") << "." << "-";
    QTest::newRow("two points") << "1.2.3" << "-";
    // Commas, exponents and words are refused, not read as a prefix or as 0.
    QTest::newRow("grouped") << "1,234.50" << "-";
    QTest::newRow("exponent") << "1e3" << "-";
    QTest::newRow("words") << "n/a" << "-";
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QTEST(unitsOf(Money::parse(text)), "units");
}

void TestMoney::fromValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("units");
    QTest::newRow("null") << QVariant() << "-";
    QTest::newRow("whole number") << QVariant(qlonglong(40)) << "400000";
    QTest::newRow("int") << QVariant(-3) << "-30000";
    // Reals go to four decimals first, so a double near 1.005 gives exactly 10050 and 0.1 + 0.2
    // gives 3000.
    QTest::newRow("stored real 1.005") << QVariant(1.005) << "10050";
    QTest::newRow("stored real 2.675") << QVariant(2.675) << "26750";
    QTest::newRow("binary noise of a sum") << QVariant(0.1 + 0.2) << "3000";
    QTest::newRow("binary noise of a product") << QVariant(32767 * 1.005) << "329308350";
    QTest::newRow("server text") << QVariant(QStringLiteral("37.5000")) << "375000";
    QTest::newRow("server bytes") << QVariant(QByteArray("-0.0100")) << "-100";
    QTest::newRow("real beyond the range") << QVariant(1e20) << "-";
    // largest / 1000 is about 9.2e15. Times 10000 it would pass qint64's range, so it is refused.
    QTest::newRow("whole number beyond the range") << QVariant(largest / 1000) << "-";
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "-";
    QTest::newRow("text that is no amount") << QVariant(QStringLiteral("n/a")) << "-";
}

void TestMoney::fromValue()
{
    QFETCH(QVariant, value);
    QTEST(unitsOf(Money::fromValue(value)), "units");
}

void TestMoney::roundedToCents_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("cents");
    // 10050 units are 1.005, rounded half away from zero to 1.01, or 10100. 10005 units are 1.0005
    // and stay at 1.00. -40 units round to 0.
    QTest::newRow("x.xx5 up") << qint64(10050) << qint64(10100);
    QTest::newRow("-x.xx5 down") << qint64(-10050) << qint64(-10100);
    QTest::newRow("2.675 up, where a double falls short") << qint64(26750) << qint64(26800);
    QTest::newRow("below the half") << qint64(10049) << qint64(10000);
    QTest::newRow("above the negative half") << qint64(-10049) << qint64(-10000);
    QTest::newRow("x.xxx5 kept to the cent") << qint64(10005) << qint64(10000);
    QTest::newRow("whole cents unchanged") << qint64(375000) << qint64(375000);
    QTest::newRow("a tiny negative is zero") << qint64(-40) << qint64(0);
    // largest ends in 5807 units. The 07 is under half a cent, so it drops to 5800, which is
    // largest - 7.
    QTest::newRow("near the largest") << largest << largest - 7;
    QTest::newRow("near the most negative") << -largest << -(largest - 7);
}

void TestMoney::roundedToCents()
{
    QFETCH(qint64, units);
    QTEST(Money::fromTenThousandths(units).roundedToCents().tenThousandths(), "cents");
}

void TestMoney::arithmetic_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QString>("addend");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("sum");
    QTest::newRow("a rate of 1.005 once") << "1.005" << qint64(1) << "0" << "10050" << "10050";
    // 1.005 × 32767 = 32930.835, exactly 329308350 units. Adding 0.01, which is 100 units, gives
    // 329308450.
    QTest::newRow("the largest quantity, exact") << "1.005" << qint64(32767) << "0.01" << "329308350" << "329308450";
    QTest::newRow("negated quantity") << "37.5" << qint64(-2) << "75" << "-750000" << "0";
    QTest::newRow("zero") << "0" << qint64(32767) << "-0.5" << "0" << "-5000";
    // 922337203685477 is 9223372036854770000 units. Doubling it overflows. Adding 1, which is
    // 10000 units, passes the largest, which ends in 5807.
    QTest::newRow("product beyond the range") << "922337203685477" << qint64(2) << "0" << "-" << "-";
    QTest::newRow("sum beyond the range") << "922337203685477" << qint64(1) << "1" << "9223372036854770000" << "-";
    QTest::newRow("sum below the range") << "-922337203685477" << qint64(1) << "-1" << "-9223372036854770000" << "-";
}

void TestMoney::arithmetic()
{
    QFETCH(QString, rate);
    QFETCH(qint64, quantity);
    QFETCH(QString, addend);
    const std::optional<Money> product = Money::parse(rate)->times(quantity);
    QTEST(unitsOf(product), "product");
    // The sum is only tried when the product exists; otherwise it is empty too.
    QTEST(unitsOf(product ? product->plus(*Money::parse(addend)) : std::nullopt), "sum");
}

void TestMoney::texts_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grouped");
    // plainText keeps up to four decimals and drops trailing zeros. text rounds to two decimals.
    // groupedText also adds thousands separators.
    QTest::newRow("four decimals") << qint64(10050) << "1.005" << "1.01" << "1.01";
    QTest::newRow("negative four decimals") << qint64(-10050) << "-1.005" << "-1.01" << "-1.01";
    QTest::newRow("cents") << qint64(375000) << "37.5" << "37.50" << "37.50";
    QTest::newRow("whole") << qint64(400000) << "40" << "40.00" << "40.00";
    QTest::newRow("zero") << qint64(0) << "0" << "0.00" << "0.00";
    // -40 units round to zero cents and are shown as 0.00, never with a minus sign.
    QTest::newRow("never -0.00") << qint64(-40) << "-0.004" << "0.00" << "0.00";
    QTest::newRow("thousands") << qint64(-12345678900) << "-1234567.89" << "-1234567.89" << "-1,234,567.89";
    QTest::newRow("the largest") << largest << "922337203685477.5807" << "922337203685477.58" << "922,337,203,685,477.58";
}

void TestMoney::texts()
{
    QFETCH(qint64, units);
    const Money money = Money::fromTenThousandths(units);
    QTEST(money.plainText(), "plain");
    QTEST(money.text(), "text");
    QTEST(money.groupedText(), "grouped");
    // plainText must parse back to the same amount, so no decimal is lost.
    QCOMPARE(Money::parse(money.plainText()), std::optional<Money>(money));
}

void TestMoney::embeddedRoundsAsTheClient_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("cents");
    QTest::newRow("text x.xx5") << "hk_cents('1.005')" << "1.01";
    QTest::newRow("text -x.xx5") << "hk_cents('-1.005')" << "-1.01";
    QTest::newRow("real x.xx5") << "hk_cents(1.005)" << "1.01";
    QTest::newRow("real -x.xx5") << "hk_cents(-1.005)" << "-1.01";
    QTest::newRow("real 2.675") << "hk_cents(2.675)" << "2.68";
    // '1.00449' is first taken to four decimals, 1.0045 or 10045 units. The 45 is under half a
    // cent, so the result is 1, not 1.01.
    QTest::newRow("to four decimals, then to the cent") << "hk_cents('1.00449')" << "1";
    QTest::newRow("a product of a real rate") << "hk_cents(3 * 1.005)" << "3.02";
    QTest::newRow("a sum of cents") << "hk_cents(0.1 + 0.2)" << "0.3";
    QTest::newRow("whole") << "hk_cents(40)" << "40";
    QTest::newRow("null stays null") << "ifnull(hk_cents(NULL), 'null')" << "null";
    // Unlike Money::parse, hk_cents turns text that is not an amount into 0 rather than refusing
    // it.
    QTest::newRow("text that is no amount counts as 0") << "hk_cents('n/a')" << "0";
}

void TestMoney::embeddedRoundsAsTheClient()
{
    QFETCH(QString, expression);
    // A database with no seed is enough, since only the function is evaluated.
    hk::test::TestDatabase db;
    QTEST(db.scalar("SELECT " + expression).toString(), "cents");
}
