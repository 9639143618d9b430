#include "StatusLine.h"

namespace hk::ui {

namespace {

StatusLine *current = nullptr;

} // namespace

StatusLine::StatusLine(std::function<void(const QString &)> show) : m_show(std::move(show)), m_previous(current)
{
    current = this;
}

StatusLine::~StatusLine()
{
    // Lines go in the reverse order of their making; one that goes early is unlinked all the same.
    for (StatusLine **link = &current; *link; link = &(*link)->m_previous)
        if (*link == this) {
            *link = m_previous;
            break;
        }
}

void StatusText(const QString &text)
{
    if (current && current->m_show)
        current->m_show(text);
}

} // namespace hk::ui
