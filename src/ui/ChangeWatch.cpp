#include "ChangeWatch.h"

#include "db/Connection.h"

namespace hk::ui {

ChangeWatch::ChangeWatch(db::Connection &connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    connect(&connection, &db::Connection::statementSent, this, [this](const QString &text) {
        if (!text.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            m_written = true;
    });
}

void ChangeWatch::mark()
{
    m_version = m_connection.dataVersion();
    m_written = false;
    m_marked = true;
}

bool ChangeWatch::changed()
{
    // An engine that cannot tell what others wrote has to be read again to know.
    if (!m_marked || m_written || !m_version)
        return true;
    return m_connection.dataVersion() != m_version;
}

} // namespace hk::ui
