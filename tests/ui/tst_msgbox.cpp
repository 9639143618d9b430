/*
 * Tests MsgBox and MsgBoxScript. While a script exists, MsgBox records the text, title, buttons
 * and icon instead of showing anything. It then returns the script's queued answers in order, and
 * after those the first button of the style. Scripts nest: when an inner one goes out of scope,
 * recording returns to the outer. Without a script, a real QMessageBox appears, and the test reads
 * and presses it from a timer.
 */
#include "tst_msgbox.h"

#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace hk::ui;

// QTest::addColumn and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(hk::ui::MsgStyle)
Q_DECLARE_METATYPE(hk::ui::MsgResult)

void TestMsgBox::recordsWhatWasShown_data()
{
    QTest::addColumn<MsgStyle>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    // An empty title falls back to "Housekeeping".
    QTest::newRow("no title of its own") << MsgStyle(MsgIcon::Information) << "" << "Housekeeping";
    QTest::newRow("own title") << (MsgButtons::YesNo | MsgIcon::Exclamation) << "MESSAGE" << "MESSAGE";
    QTest::newRow("plain") << MsgStyle() << "" << "Housekeeping";
    // A style can be built with the icon or the buttons first in the | expression.
    QTest::newRow("icon first") << (MsgIcon::Question | MsgButtons::YesNoCancel) << "Messgae" << "Messgae";
}

void TestMsgBox::recordsWhatWasShown()
{
    QFETCH(MsgStyle, style);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    MsgBoxScript script;
    MsgBox(QStringLiteral("Record Saved"), style, title);
    QCOMPARE(script.texts(), QStringList{"Record Saved"});
    const MsgBoxScript::Box &box = script.shown().constFirst();
    QCOMPARE(box.title, shownTitle);
    QCOMPARE(box.buttons, style.buttons);
    QCOMPARE(box.icon, style.icon);
}

void TestMsgBox::answersInOrderThenFirstButton()
{
    MsgBoxScript script;
    script.answer(MsgResult::No);
    script.answer(MsgResult::Cancel);
    QCOMPARE(MsgBox("first", MsgButtons::YesNo), MsgResult::No);
    QCOMPARE(MsgBox("second", MsgButtons::YesNoCancel), MsgResult::Cancel);
    // With the queue used up, the answer is the style's first button: Yes for YesNo, and OK when
    // no buttons are given.
    QCOMPARE(MsgBox("unanswered question", MsgButtons::YesNo), MsgResult::Yes);
    QCOMPARE(MsgBox("unanswered notice"), MsgResult::OK);
    QCOMPARE(script.texts(), (QStringList{"first", "second", "unanswered question", "unanswered notice"}));
}

void TestMsgBox::scriptEndsWithItsScope()
{
    MsgBoxScript outer;
    {
        MsgBoxScript inner;
        MsgBox("inside");
        QCOMPARE(inner.texts(), QStringList{"inside"});
    }
    // Once the inner script is gone, the outer one records again, and it never saw "inside".
    MsgBox("outside");
    QCOMPARE(outer.texts(), QStringList{"outside"});
}

void TestMsgBox::realBoxWithoutScript_data()
{
    QTest::addColumn<MsgStyle>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("press");
    QTest::addColumn<MsgResult>("result");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("icon");
    QTest::newRow("notice") << MsgStyle(MsgIcon::Information) << "" << int(QMessageBox::Ok) << MsgResult::OK
                            << "Housekeeping" << int(QMessageBox::Information);
    // The Exclamation icon shows as QMessageBox::Warning.
    QTest::newRow("question answered no") << (MsgButtons::YesNo | MsgIcon::Exclamation) << "MESSAGE" << int(QMessageBox::No)
                                          << MsgResult::No << "MESSAGE" << int(QMessageBox::Warning);
    QTest::newRow("cancelled") << (MsgButtons::YesNoCancel | MsgIcon::Question) << "" << int(QMessageBox::Cancel)
                               << MsgResult::Cancel << "Housekeeping" << int(QMessageBox::Question);
    QTest::newRow("critical ok-cancel") << (MsgButtons::OKCancel | MsgIcon::Critical) << "Application Error"
                                        << int(QMessageBox::Ok) << MsgResult::OK << "Application Error"
                                        << int(QMessageBox::Critical);
}

void TestMsgBox::realBoxWithoutScript()
{
    QFETCH(MsgStyle, style);
    QFETCH(QString, title);
    QFETCH(int, press);
    QFETCH(MsgResult, result);
    QFETCH(QString, shownTitle);
    QFETCH(int, icon);
    QString seenTitle;
    QString seenText;
    int seenIcon = -1;
    // The zero-delay timer fires inside the modal box's own event loop. It finds the box through
    // activeModalWidget, notes what it shows, and clicks a button so that MsgBox returns.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        // press holds a StandardButton stored as an int; the button lookup needs it cast back.
        box->button(QMessageBox::StandardButton(press))->click();
    });
    QCOMPARE(MsgBox(QStringLiteral("Record Saved"), style, title), result);
    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenText, QStringLiteral("Record Saved"));
    QCOMPARE(seenIcon, icon);
}
