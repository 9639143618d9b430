#pragma once

namespace hk::ui {

// The hourglass while it lives: restored on every way out of the scope, a refusal or an
// error included.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace hk::ui
