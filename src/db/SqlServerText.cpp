/*
 * Text helpers that make the embedded database read like the server: a stored moment in the
 * server's style 100, a masked name, and a server message without its driver tags.
 */
#include "SqlServerText.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace hk::db::SqlServerText {

QString style100(const QString &stored)
{
    // Tries a moment with seconds, then one without, then a date alone at midnight: "2005-03-05
    // 14:07:00" gives "Mar  5 2005  2:07PM", with the day and hour padded by blanks and the
    // minutes by zeros.
    QDateTime dt = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(stored.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid())
        return stored;
    // The C locale keeps the month names English whatever the system locale is.
    const QLocale c = QLocale::c();
    const int hour12 = dt.time().hour() % 12 == 0 ? 12 : dt.time().hour() % 12;
    return QStringLiteral("%1 %2 %3 %4:%5%6")
        .arg(c.monthName(dt.date().month(), QLocale::ShortFormat))
        .arg(dt.date().day(), 2)
        .arg(dt.date().year())
        .arg(hour12, 2)
        .arg(dt.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(dt.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString asterisks(const QString &name)
{
    QString out = name;
    for (QChar &c : out)
        if (!c.isSpace())
            c = QLatin1Char('*');
    return out;
}

QString withoutDriverTags(const QString &message)
{
    // Two tags or more at the start of a message: a bracket in the text itself stays.
    static const QRegularExpression tags(QStringLiteral(R"((^|\s)(\[[^\[\]]*\]){2,})"));
    // Each run of two or more tags is replaced by the blank or start that came before it, and the
    // result is trimmed; a lone "[A]" stays.
    return QString(message).replace(tags, QStringLiteral("\\1")).trimmed();
}

} // namespace hk::db::SqlServerText
