#pragma once

#include <QString>

#include <functional>

namespace hk::ui {

// The frame's status line, where a command says in passing why it did nothing ("Select a row
// first."). The frame names where the text goes; without a frame it goes nowhere.
void StatusText(const QString &text);

// While one exists, StatusText hands its texts to `show`; the one made last wins, and the one
// before it takes over again when it goes.
class StatusLine
{
public:
    explicit StatusLine(std::function<void(const QString &)> show);
    ~StatusLine();
    StatusLine(const StatusLine &) = delete;
    StatusLine &operator=(const StatusLine &) = delete;

private:
    friend void StatusText(const QString &);

    std::function<void(const QString &)> m_show;
    StatusLine *m_previous;
};

} // namespace hk::ui
