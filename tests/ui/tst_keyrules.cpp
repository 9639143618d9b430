/*
 * Tests the key rules, each attached by constructing it on a widget. NoApostrophe drops
 * apostrophes. UpperCase capitalises typed, set and inserted text. EnterKey either moves focus to
 * the next enabled field or runs a given action. EscapeKey either closes its window, rejecting a
 * dialog, or runs an action. Several rules can sit on one field. Focus tests need an active
 * window, which EntryDialog::showActive waits for.
 */
#include "tst_keyrules.h"

#include "ui/KeyRules.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace hk::ui;

namespace {

// A dialog with three fields and a default button, the way the screens' entry dialogs are.
struct EntryDialog
{
    // The fields are created by the member initialisers before this body runs. Adding them to the
    // layout reparents them into the dialog, which then deletes them.
    EntryDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        for (QLineEdit *field : {first, second, third})
            layout->addWidget(field);
        layout->addWidget(ok);
        // As the default button, ok would accept and hide the dialog on an unhandled Return. The
        // visibility checks below therefore show that the rule consumed the key.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    }

    bool showActive()
    {
        dialog.show();
        dialog.activateWindow();
        // Focus and QApplication::focusWidget only follow once the window is active; this returns
        // false if it does not become active in time.
        return QTest::qWaitForWindowActive(&dialog);
    }

    QDialog dialog;
    QLineEdit *first = new QLineEdit;
    QLineEdit *second = new QLineEdit;
    QLineEdit *third = new QLineEdit;
    QPushButton *ok = new QPushButton(QStringLiteral("&Ok"));
};

} // namespace

void TestKeyRules::apostropheDiscarded()
{
    QLineEdit field;
    new NoApostrophe(&field);
    QTest::keyClicks(&field, QStringLiteral("O'Brien's ward"));
    QCOMPARE(field.text(), QStringLiteral("OBriens ward"));
}

void TestKeyRules::upperCase_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("typed") << "typed" << "dela cruz, ma. 12" << "DELA CRUZ, MA. 12";
    QTest::newRow("set") << "set" << "room b" << "ROOM B";
    // "inserted" goes through QLineEdit::insert, the path a paste takes; the non-ASCII ñ must
    // become Ñ.
    QTest::newRow("pasted") << "inserted" << "ñino" << "ÑINO";
}

void TestKeyRules::upperCase()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QLineEdit field;
    new UpperCase(&field);
    QStringList changes;
    // Records every textChanged value so the final loop can check that none of them held
    // lower-case letters.
    connect(&field, &QLineEdit::textChanged, &field, [&](const QString &t) { changes << t; });
    if (how == "typed")
        QTest::keyClicks(&field, text);
    else if (how == "set")
        field.setText(text);
    else
        field.insert(text);
    QCOMPARE(field.text(), shown);
    // Screens that act on every change never see the lower-case text.
    for (const QString &change : changes)
        QCOMPARE(change, change.toUpper());
}

void TestKeyRules::upperCaseOutsideLineEdit()
{
    QPlainTextEdit field;
    // The rule also works on a QPlainTextEdit, not only on a QLineEdit.
    new UpperCase(&field);
    QTest::keyClicks(&field, QStringLiteral("linen 2x"));
    QCOMPARE(field.toPlainText(), QStringLiteral("LINEN 2X"));
}

void TestKeyRules::rulesCombine()
{
    QLineEdit field;
    new UpperCase(&field);
    new NoApostrophe(&field);
    QTest::keyClicks(&field, QStringLiteral("o'neil"));
    QCOMPARE(field.text(), QStringLiteral("ONEIL"));
}

void TestKeyRules::enterMovesFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("secondEnabled");
    QTest::addColumn<int>("expected"); // 2 second field, 3 third field
    QTest::newRow("return") << int(Qt::Key_Return) << true << 2;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true << 2;
    // With the second field disabled, focus skips it and lands on the third.
    QTest::newRow("skips a disabled field") << int(Qt::Key_Return) << false << 3;
}

void TestKeyRules::enterMovesFocus()
{
    QFETCH(int, key);
    QFETCH(bool, secondEnabled);
    QFETCH(int, expected);
    EntryDialog d;
    new EnterKey(d.first);
    d.second->setEnabled(secondEnabled);
    QVERIFY(d.showActive());
    d.first->setFocus();
    // The key is stored as an int in the data table and cast back here.
    QTest::keyClick(d.first, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), expected == 2 ? d.second : d.third);
    // The key moved the focus only: the dialog's default button did not take it.
    QVERIFY(d.dialog.isVisible());
}

void TestKeyRules::enterRunsAction()
{
    EntryDialog d;
    QStringList checked;
    // Given an action, Enter runs it with the typed "1203" already in the field, keeps focus there
    // and leaves the dialog open.
    new EnterKey(d.first, [&] { checked << d.first->text(); });
    QVERIFY(d.showActive());
    d.first->setFocus();
    QTest::keyClicks(d.first, QStringLiteral("1203"));
    QTest::keyClick(d.first, Qt::Key_Return);
    QCOMPARE(checked, QStringList{"1203"});
    QCOMPARE(QApplication::focusWidget(), d.first);
    QVERIFY(d.dialog.isVisible());
}

void TestKeyRules::escapeCloses_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::newRow("dialog") << true;
    QTest::newRow("window") << false;
}

void TestKeyRules::escapeCloses()
{
    QFETCH(bool, dialog);
    // unique_ptr owns the top-level window, whichever kind the row picks; the field is its child.
    std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
    auto *field = new QLineEdit(window.get());
    new EscapeKey(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Pressed in a field, the key reaches the window that carries the rule.
    QTest::keyClick(field, Qt::Key_Escape);
    // Closing hides the window; a dialog must also report Rejected.
    QVERIFY(!window->isVisible());
    if (dialog)
        QCOMPARE(static_cast<QDialog *>(window.get())->result(), int(QDialog::Rejected));
}

void TestKeyRules::escapeRunsAction()
{
    EntryDialog d;
    // Given an action, Esc runs it instead of closing: the field is cleared and the dialog stays
    // visible.
    new EscapeKey(&d.dialog, [&] { d.first->clear(); });
    d.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.dialog));
    d.first->setText(QStringLiteral("1203"));
    QTest::keyClick(d.first, Qt::Key_Escape);
    QVERIFY(d.first->text().isEmpty());
    QVERIFY(d.dialog.isVisible());
}
