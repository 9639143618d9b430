#pragma once

#include "TestRun.h"

#include <QCoreApplication>
#include <QStandardPaths>

// The main of a test executable without widgets: the gateway's and the board's tests, which
// then build, and run under the sanitizers, without the screens.
#define HK_CORE_TEST_MAIN(...)                                                                     \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QCoreApplication app(argc, argv);                                                          \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        int failed = 0;                                                                            \
        hk::test::runAll<__VA_ARGS__>(argc, argv, failed);                                        \
        return failed;                                                                             \
    }
