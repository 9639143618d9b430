#pragma once

#include "db/Backend.h"

#include <QThread>

#include <atomic>
#include <memory>

namespace hk::test {

class TestProgram;

// Makes the second connection of a test's logged-in user (the one the frame's polls run on)
// answer every statement `delayMs` late, as a server on a slow network does, and notes how
// the polls used it.
class SlowPolls
{
public:
    struct Record
    {
        std::atomic<int> statements{0};
        // Each tick of the polls first asks whether the database changed.
        std::atomic<int> changeChecks{0};
        std::atomic<int> running{0};
        std::atomic<int> mostAtOnce{0};
        std::atomic<QThread *> openedOn{nullptr};
        std::atomic<QThread *> closedOn{nullptr};
    };

    SlowPolls(TestProgram &program, int delayMs);

    const Record &record() const { return *m_record; }

private:
    std::shared_ptr<Record> m_record;
};

} // namespace hk::test
