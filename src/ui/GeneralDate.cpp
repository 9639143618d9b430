/*
 * Reformats a stored moment into the workstation locale's short date, with the long time unless it
 * is midnight.
 */
#include "GeneralDate.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace hk::ui {

QString generalDateTime(const QString &moment)
{
    if (moment.isEmpty())
        return moment;
    // The text is first read as date and time from its first 19 characters. Failing that, the
    // first 10 are read as a date at midnight, so "2026-12-10" shows as a date only.
    QDateTime at = QDateTime::fromString(moment.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime(QDate::fromString(moment.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!at.isValid())
        return moment;
    const QLocale locale;
    const QString date = locale.toString(at.date(), QLocale::ShortFormat);
    if (at.time() == QTime(0, 0))
        return date;
    // The long time without its time zone, which the stored moments do not carry.
    QString time = locale.timeFormat(QLocale::LongFormat);
    // Removes the time-zone letters "t" and the spaces before them from the locale's time format.
    time.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return date + QLatin1Char(' ') + locale.toString(at.time(), time.trimmed());
}

} // namespace hk::ui
