/*
 * Checks DateField in two ways. First, how typed text is read against a given today. Then, in a
 * small dialog: typing, arrow keys and the drop-down calendar, a minimum date refused with a
 * message box, and a closing button that leaves without a check.
 */
#include "tst_datefield.h"

#include "support/UserPath.h"
#include "ui/DateField.h"
#include "ui/MsgBox.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using hk::ui::DateField;

void TestDateField::readsADateAsPeopleTypeIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("date"); // invalid: no date
    // Two-digit years take the century whose year lies nearest today's. "99" gives 1999, 27 years
    // back, rather than 2099, 73 ahead. "76" is 50 years either way and goes back to 1976. Read in
    // 2098, "03" gives 2103, 5 years ahead, rather than 2003.
    const QDate today(2026, 12, 13);
    QTest::newRow("month first, leading zeros") << "03/05/2026" << today << QDate(2026, 3, 5);
    QTest::newRow("without leading zeros") << "3/5/2026" << today << QDate(2026, 3, 5);
    QTest::newRow("two-digit year, this century") << "12/1/26" << today << QDate(2026, 12, 1);
    QTest::newRow("two-digit year nearer the last century") << "12/31/99" << today << QDate(1999, 12, 31);
    QTest::newRow("two-digit year, a tie goes to the past") << "1/1/76" << today << QDate(1976, 1, 1);
    QTest::newRow("two-digit year read near a century's end") << "1/2/03" << QDate(2098, 6, 1) << QDate(2103, 1, 2);
    QTest::newRow("dashes") << "3-5-2026" << today << QDate(2026, 3, 5);
    QTest::newRow("blanks around it") << " 3/5/2026 " << today << QDate(2026, 3, 5);
    QTest::newRow("leap day") << "2/29/2028" << today << QDate(2028, 2, 29);
    QTest::newRow("no leap day") << "2/29/2026" << today << QDate();
    QTest::newRow("day first is no month") << "13/12/2026" << today << QDate();
    QTest::newRow("day 32") << "1/32/2026" << today << QDate();
    QTest::newRow("month 0") << "0/5/2026" << today << QDate();
    QTest::newRow("three-digit year") << "3/5/202" << today << QDate();
    QTest::newRow("one-digit year") << "3/5/6" << today << QDate();
    QTest::newRow("no year") << "3/5" << today << QDate();
    QTest::newRow("year 0000") << "12/13/0000" << today << QDate();
    QTest::newRow("before the server's first date") << "12/31/1752" << today << QDate();
    QTest::newRow("empty") << "" << today << QDate();
    QTest::newRow("day first with dots") << "05.03.2026" << today << QDate();
}

void TestDateField::readsADateAsPeopleTypeIt()
{
    QFETCH(QString, typed);
    QFETCH(QDate, today);
    QFETCH(QDate, date);
    QCOMPARE(DateField::fromTyped(typed, today), date);
}

void TestDateField::pickerAndKeysGiveTheDate()
{
    // Message boxes raised during the case are read back from this script through texts() and
    // shown().
    hk::ui::MsgBoxScript boxes;
    QDialog window;
    auto *form = new QFormLayout(&window);
    auto *field = new DateField(&window);
    form->addRow(QStringLiteral("&Until:"), field);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), &window);
    form->addRow(ok);
    QSignalSpy accepted(ok, &QPushButton::clicked);
    hk::test::showActive(&window);
    field->setDate(QDate(2026, 12, 13));
    QSignalSpy changed(field, &DateField::dateChanged);

    // Typed, the date follows the keys; the shown text keeps the user's form until the field is left.
    hk::test::click(field);
    // Selecting first makes the typed text replace the date set above.
    field->selectAll();
    hk::test::type(QStringLiteral("1/5/27"));
    QCOMPARE(field->date(), QDate(2027, 1, 5));
    // Only the last key makes the text a date: a shorter prefix such as "1/5/2" has a one-digit
    // year, which reads as no date, so the spy counts a single change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(field->text(), QStringLiteral("1/5/27"));
    // Up and Down step a day.
    hk::test::key(Qt::Key_Up);
    // After the step the text takes the field's own form: month and day with leading zeros, then a
    // four-digit year.
    QCOMPARE(field->text(), QStringLiteral("01/06/2027"));

    // Alt+Down drops the calendar; Enter there takes its day.
    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    auto *calendar = field->findChild<QCalendarWidget *>();
    QVERIFY(calendar && calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), QDate(2027, 1, 6));
    // The calendar has the focus now: Right moves its pick one day on, to January 7, and Return
    // takes it, closes the calendar and hands the focus back to the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!calendar->isVisible());
    QCOMPARE(field->date(), QDate(2027, 1, 7));
    QCOMPARE(QApplication::focusWidget(), field);

    // A minimum is a date the field refuses to go below; a typed date below it is refused by name.
    field->setMinimumDate(QDate(2027, 2, 1));
    // Raising the minimum above the current date pulls the date up to it.
    QCOMPARE(field->date(), QDate(2027, 2, 1));
    field->selectAll();
    hk::test::type(QStringLiteral("1/31/2027"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(accepted.count(), 0);
    // The box names the field by its label, with the mnemonic's & dropped and the colon kept, and
    // shows both dates in the field's form.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Until: 01/31/2027 is before 02/01/2027.")});
    QCOMPARE(field->date(), QDate(2027, 2, 1));
    QTRY_COMPARE(QApplication::focusWidget(), field);
    // Its mnemonic does not act either; a date does.
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    // The wait gives Alt+O time to raise its box before the counts are read.
    QTest::qWait(150);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(boxes.texts().size(), 2);
    field->selectAll();
    hk::test::type(QStringLiteral("2/2/2027"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    // The accepted date shows in the field's own form, and no further box came.
    QCOMPARE(field->text(), QStringLiteral("02/02/2027"));
    QCOMPARE(boxes.texts().size(), 2);
}

void TestDateField::closingButtonsAreNotHeldUp()
{
    hk::ui::MsgBoxScript boxes;
    QDialog window;
    auto *form = new QFormLayout(&window);
    auto *field = new DateField(&window);
    form->addRow(QStringLiteral("Start Date"), field);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), &window);
    form->addRow(cancel);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    hk::test::showActive(&window);
    hk::test::click(field);
    field->selectAll();
    // "13/13" is no date, yet the Cancel click must close the dialog without any box about it.
    hk::test::type(QStringLiteral("13/13"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!window.isVisible());
    QVERIFY(boxes.shown().isEmpty());
}
