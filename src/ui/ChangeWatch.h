#pragma once

#include <QObject>

#include <optional>

namespace hk::db {
class Connection;
}

namespace hk::ui {

// Tells a list that shows what it read whether reading again could show anything new: whether,
// since mark(), another workstation has written (where the engine can tell) or this program has
// sent a statement that can write (anything but a SELECT).
class ChangeWatch : public QObject
{
    Q_OBJECT
public:
    ChangeWatch(db::Connection &connection, QObject *parent);

    // What is shown now is what the database holds.
    void mark();
    bool changed();

private:
    db::Connection &m_connection;
    std::optional<qint64> m_version;
    bool m_marked = false;
    bool m_written = false;
};

} // namespace hk::ui
