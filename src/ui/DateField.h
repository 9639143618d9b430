#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QAbstractButton;
class QCalendarWidget;
class QFrame;

namespace hk::ui {

// The one date field of the program. It takes a date as people type it: month first, with
// slashes, with or without leading zeros, a year of two or four digits ("3/5/26", "03/05/2026"),
// or from the calendar that its button (or Alt+Down, F4) drops down. Characters that cannot be
// part of a date are not taken. The field holds the last date its text made; a text that is no
// date (or lies before the field's minimum) is never replaced behind the user's back: leaving the
// field or acting from it with Enter, a mnemonic or a click is refused with a box that names the
// field, and the field keeps its text and the focus. The buttons that only close the window
// ("Close", "Cancel", "Exit", "Ignore") still close it.
class DateField : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    // Shows the date month first ("03/05/2026"); a date before the minimum becomes the minimum.
    void setDate(const QDate &date);
    QDate minimumDate() const { return m_minimum; }
    // A field whose date lies before the new minimum moves up to it, as a calendar does.
    void setMinimumDate(const QDate &minimum);

    // The text is a date on or after the minimum.
    bool holdsDate() const;
    // What the refusal calls the field: its accessible name, else the label that names it.
    QString fieldName() const;
    // True when the text is a date; otherwise says so in a box naming the field, gives the field
    // the focus with its text selected, and returns false.
    bool checkDate();
    // checkDate() for every date field of `window`, the first refusal ending the round.
    static bool checkDates(const QWidget *window);

    // The date that a typed text means, or an invalid date: month/day/year, "/" (or "-")
    // between them, a two-digit year taken in the century that puts it nearest to `today`.
    static QDate fromTyped(const QString &text, const QDate &today = QDate::currentDate());

signals:
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void takeTyped(const QString &text);
    void showCalendar();
    void refuseLater();
    // The date the text holds becomes the field's, shown month first.
    void commitText();
    QString refusal() const;

    QDate m_date;
    QDate m_minimum;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    bool m_refusing = false;
};

} // namespace hk::ui
