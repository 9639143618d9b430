#include "tst_chargestore.h"
#include "tst_rules.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>

// The rules run without a widget, so their tests need no display and no Gui.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int failed = 0;
    for (QObject *test : std::initializer_list<QObject *>{new TestChargeStore, new TestRules}) {
        failed += QTest::qExec(test, argc, argv);
        delete test;
    }
    return failed;
}
