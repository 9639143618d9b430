#pragma once

#include <QTest>

// Runs several test classes in one executable, one per subsystem folder.
namespace hk::test {

// How many test classes have begun to run: with the case's function and data row, it names the
// case that runs now.
inline int &testClassesBegun()
{
    static int begun = 0;
    return begun;
}

template <typename Test>
int runOne(int argc, char *argv[])
{
    ++testClassesBegun();
    Test t;
    return QTest::qExec(&t, argc, argv);
}

template <typename... Tests>
void runAll(int argc, char *argv[], int &failed)
{
    ((failed += runOne<Tests>(argc, argv)), ...);
}

} // namespace hk::test
