#pragma once

#include <QTimer>

namespace hk::test {

// While it lives, closes every modal dialog that opens and counts them, so that a test can
// show that an action opened none without leaving a waiting answerer to later tests.
class ModalWatch
{
public:
    ModalWatch();

    int opened() const { return m_opened; }

private:
    QTimer m_timer;
    int m_opened = 0;
};

} // namespace hk::test
