#include "tst_msgbox.h"

#include "ui/MsgBox.h"

#include <QTest>

using namespace hk::ui;

Q_DECLARE_METATYPE(hk::ui::MsgStyle)

void TestMsgBox::recordsWhatWasShown_data()
{
    QTest::addColumn<MsgStyle>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("no title of its own") << MsgStyle(MsgIcon::Information) << "" << "Housekeeping";
    QTest::newRow("own title") << (MsgButtons::YesNo | MsgIcon::Exclamation) << "MESSAGE" << "MESSAGE";
    QTest::newRow("plain") << MsgStyle() << "" << "Housekeeping";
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
    MsgBox("outside");
    QCOMPARE(outer.texts(), QStringList{"outside"});
}
