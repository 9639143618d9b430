#pragma once

#include "ui/Application.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

// Runs several test classes in one executable, one per subsystem folder.
#define HK_TEST_MAIN(...)                                                                          \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        hk::ui::Application app(argc, argv);                                                       \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        int failed = 0;                                                                            \
        hk::test::runAll<__VA_ARGS__>(argc, argv, failed);                                         \
        return failed;                                                                             \
    }

namespace hk::test {

template <typename Test>
int runOne(int argc, char *argv[])
{
    Test t;
    return QTest::qExec(&t, argc, argv);
}

template <typename... Tests>
void runAll(int argc, char *argv[], int &failed)
{
    ((failed += runOne<Tests>(argc, argv)), ...);
}

} // namespace hk::test
