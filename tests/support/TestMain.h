#pragma once

#include "TestRun.h"

#include "ui/Application.h"

#include <QApplication>
#include <QStandardPaths>

// The main of a test executable of the screens: the program's application object, at 96 dpi.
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
