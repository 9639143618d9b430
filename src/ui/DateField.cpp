/*
 * A line edit for month-first dates that keeps two things apart: the text the user is typing and
 * m_date, the last date that text made. Typed text updates m_date only when it forms a date on or
 * after the minimum. Leaving the field, pressing Enter, or clicking one of the window's buttons
 * while the text is no date raises a refusal box through checkDate. ButtonGuard covers the button
 * clicks, and refuseLater delays the box until the refused event is over. A calendar popup built
 * on first use offers a date to pick, and a picked date goes through setDate.
 */
#include "DateField.h"

#include "MsgBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace hk::ui {

namespace {

// The same format is used for display, for commitText and for the examples in refusals, so
// "3/5/26" is shown again as "03/05/2026".
const QString shownFormat = QStringLiteral("MM/dd/yyyy");

// A small sheet of a calendar: a coloured band over a grid of days.
QIcon calendarIcon(const QPalette &palette)
{
    QPixmap sheet(16, 16);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setPen(palette.color(QPalette::Text));
    p.setBrush(palette.color(QPalette::Base));
    // A 16-pixel sheet drawn in the palette's colours, so the icon follows the theme: a framed
    // page, a highlight band, and three rows of four day marks.
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, palette.color(QPalette::Highlight));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.fillRect(x, y, 2, 1, palette.color(QPalette::Text));
    return QIcon(sheet);
}

// The buttons that only close their window: a date the user gave up on does not stop them.
bool discards(const QAbstractButton *button)
{
    static const QStringList captions{QStringLiteral("Close"), QStringLiteral("Cancel"), QStringLiteral("Exit"),
                                      QStringLiteral("Ignore")};
    // The "&" of a mnemonic is removed before matching, so "&Cancel" counts as Cancel.
    return captions.contains(QString(button->text()).remove(QLatin1Char('&')).trimmed(), Qt::CaseInsensitive);
}

bool actsOnButton(const QEvent *event)
{
    // Only events that would trigger a button count: a press, a double click, a mnemonic, or
    // Space, Return or Enter on a focused button. Releases and moves pass through.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    default:
        return false;
    }
}

// Watches the buttons of a date field's window, so that a command started by a click, a key
// or a mnemonic waits until the field holds a date.
class ButtonGuard : public QObject
{
public:
    explicit ButtonGuard(DateField *field, std::function<void()> refuse)
        : QObject(field), m_field(field), m_refuse(std::move(refuse))
    {
    }

    // The scan looks only at buttons of the field's own window. It skips the field's own children
    // and the close-type buttons, so those always act.
    void watch()
    {
        QWidget *window = m_field->window();
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            if (b->window() == window && !m_field->isAncestorOf(b) && !discards(b))
                b->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event is let through when it does not act, when the field holds a date, or when the
        // field is disabled or hidden. Otherwise the refusal is queued and the event is eaten, so
        // the button never sees it.
        if (!actsOnButton(event) || m_field->holdsDate() || !m_field->isEnabled() ||
            !m_field->isVisibleTo(m_field->window()))
            return QObject::eventFilter(watched, event);
        m_refuse();
        return true;
    }

private:
    DateField *m_field;
    std::function<void()> m_refuse;
};

} // namespace

DateField::DateField(QWidget *parent) : QLineEdit(parent), m_date(QDate::currentDate())
{
    // The pattern allows partial text such as "3/", "03/05/2" or an empty field, so typing is
    // never blocked halfway. Letters, a third separator, and a fifth year digit are rejected.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\d{0,2}([/-]\d{0,2}([/-]\d{0,4})?)?)")), this));
    setText(m_date.toString(shownFormat));
    setPlaceholderText(QStringLiteral("mm/dd/yyyy"));
    // Room for the widest date and the calendar button.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);

    QAction *drop = addAction(calendarIcon(palette()), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("actCalendar"));
    drop->setToolTip(QStringLiteral("Choose from the calendar (Alt+Down)"));
    connect(drop, &QAction::triggered, this, &DateField::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DateField::takeTyped);

    // The guard is a child of the field, so it is deleted with it. Its buttons are scanned each
    // time this field gains the focus.
    auto *guard = new ButtonGuard(this, [this] { refuseLater(); });
    // The window's buttons are all there once the field first takes the focus.
    connect(qApp, &QApplication::focusChanged, guard, [this, guard](QWidget *, QWidget *now) {
        if (now == this)
            guard->watch();
    });
}

void DateField::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    // A date before the minimum is raised to the minimum. For example, with a minimum of
    // 01/10/2026, setting 01/05/2026 shows 01/10/2026.
    const QDate shown = m_minimum.isValid() ? qMax(date, m_minimum) : date;
    setText(shown.toString(shownFormat));
    // dateChanged fires only when the stored date really moves. Setting the same date again
    // rewrites the text silently.
    if (std::exchange(m_date, shown) != shown)
        emit dateChanged(shown);
}

void DateField::setMinimumDate(const QDate &minimum)
{
    m_minimum = minimum;
    if (m_minimum.isValid() && m_date < m_minimum)
        setDate(m_minimum);
}

bool DateField::holdsDate() const
{
    const QDate typed = fromTyped(text());
    // An empty or partial text never counts as a date, and a date before the minimum does not
    // count either.
    return typed.isValid() && !(m_minimum.isValid() && typed < m_minimum);
}

void DateField::takeTyped(const QString &text)
{
    const QDate typed = fromTyped(text);
    // Text that forms no date leaves m_date as it was, so date() keeps returning the last good
    // date while the user types.
    if (!typed.isValid() || (m_minimum.isValid() && typed < m_minimum))
        return;
    if (std::exchange(m_date, typed) != typed)
        emit dateChanged(typed);
}

void DateField::commitText()
{
    takeTyped(text());
    setText(m_date.toString(shownFormat));
}

QDate DateField::fromTyped(const QString &text, const QDate &today)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,2})[/-](\d{1,2})[/-](\d{2}|\d{4})$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        // Of the three centuries around today, the one that puts the year nearest to it; a tie
        // goes to the past.
        int best = 0;
        // Example with today in 2026: "26" gives the candidates 1926, 2026 and 2126, and 2026
        // wins. "99" gives 1999, 2099 and 2199, and 1999 wins. With today in 2050, "00" ties 2000
        // against 2100; only a strictly nearer candidate replaces the current best, so 2000 stays.
        for (const int century : {today.year() / 100 - 1, today.year() / 100, today.year() / 100 + 1}) {
            const int candidate = century * 100 + year;
            if (best == 0 || qAbs(candidate - today.year()) < qAbs(best - today.year()))
                best = candidate;
        }
        year = best;
    }
    // The oldest date the hospital's server stores.
    if (year < 1753)
        return {};
    // A month or day out of range, such as "13/40/2026", makes QDate invalid, and the caller
    // treats it as no date.
    return {year, m.captured(1).toInt(), m.captured(2).toInt()};
}

QString DateField::fieldName() const
{
    // The accessible name comes first. Failing that, a label in the window whose buddy is this
    // field, and then a form-layout label beside it. The last match found wins.
    QString name = accessibleName();
    if (name.trimmed().isEmpty()) {
        for (const QLabel *label : window()->findChildren<QLabel *>())
            if (label->buddy() == this)
                name = label->text();
    }
    if (name.trimmed().isEmpty() && parentWidget()) {
        for (const QFormLayout *form : parentWidget()->findChildren<QFormLayout *>())
            if (const auto *label = qobject_cast<const QLabel *>(form->labelForField(const_cast<DateField *>(this))))
                name = label->text();
    }
    // Mnemonic marks and trailing colons come off, so "&Admitted:" becomes "Admitted".
    name = name.remove(QLatin1Char('&')).trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("The date") : name.trimmed();
}

QString DateField::refusal() const
{
    const QDate typed = fromTyped(text());
    // Called only when holdsDate() is false, so a text that parses must be before the minimum.
    if (typed.isValid())
        return QStringLiteral("%1: %2 is before %3.")
            .arg(fieldName(), typed.toString(shownFormat), m_minimum.toString(shownFormat));
    if (text().trimmed().isEmpty())
        return QStringLiteral("%1: type a date, month first, as %2.").arg(fieldName(), QDate::currentDate().toString(shownFormat));
    return QStringLiteral("%1: \"%2\" is not a date. Type the month first, as %3.")
        .arg(fieldName(), text(), QDate::currentDate().toString(shownFormat));
}

bool DateField::checkDate()
{
    if (holdsDate()) {
        commitText();
        return true;
    }
    // While the box is up, m_refusing stops refuseLater from queuing a second box, for example
    // from the focus change the box causes.
    m_refusing = true;
    MsgBox(refusal(), MsgIcon::Exclamation);
    m_refusing = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

bool DateField::checkDates(const QWidget *window)
{
    // Fields are checked in findChildren order. The first refusal stops the loop, so only one box
    // appears.
    for (DateField *field : window->findChildren<DateField *>())
        if (field->isEnabled() && field->isVisibleTo(window) && !field->checkDate())
            return false;
    return true;
}

void DateField::refuseLater()
{
    // At most one refusal is pending at a time. Repeated clicks or focus moves before it runs add
    // no more boxes.
    if (m_refusing)
        return;
    m_refusing = true;
    // After the click or key that is being refused has finished.
    QTimer::singleShot(0, this, [this] {
        m_refusing = false;
        checkDate();
    });
}

void DateField::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || key == Qt::Key_F4) {
        showCalendar();
        return;
    }
    // Up and Down step one day, but only from a valid typed date. setDate raises any result below
    // the minimum, so Down at the minimum stays put.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && holdsDate()) {
        setDate(m_date.addDays(key == Qt::Key_Up ? 1 : -1));
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The window's default button acts only on a date.
        if (!checkDate()) {
            // A refused Enter is accepted and not passed on, so it reaches no default button. A
            // valid Enter is committed first and then handled as usual.
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DateField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (holdsDate()) {
        commitText();
        return;
    }
    const Qt::FocusReason reason = event->reason();
    // Only a user's move to another control counts. Focus lost to a popup, another window or the
    // program itself is not refused, so the calendar can open while the text is incomplete.
    const bool movedOn = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    QWidget *now = QApplication::focusWidget();
    // A refusal needs a new focus widget inside this same window while the field is visible.
    // Closing the window or switching away gives none.
    if (!movedOn || !now || now->window() != window() || !isVisible())
        return;
    if (const auto *button = qobject_cast<const QAbstractButton *>(now); button && discards(button))
        return;
    refuseLater();
}

void DateField::showCalendar()
{
    if (!isEnabled() || isReadOnly())
        return;
    // The popup and calendar are built once and kept as children of the field. Later calls only
    // refresh the minimum and the selection.
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setAccessibleName(fieldName());
        m_calendar->setGridVisible(true);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(m_calendar);
        const auto choose = [this](const QDate &date) {
            m_popup->hide();
            setDate(date);
            activateWindow();
            setFocus(Qt::PopupFocusReason);
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
    }
    // With no minimum the calendar stops at 01/01/1753, the same floor that fromTyped enforces.
    m_calendar->setMinimumDate(m_minimum.isValid() ? m_minimum : QDate(1753, 1, 1));
    // An unfinished or refused text opens the calendar at the last good date.
    m_calendar->setSelectedDate(holdsDate() ? fromTyped(text()) : m_date);
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *shown = screen()) {
        const QRect room = shown->availableGeometry();
        // If the popup would run past the bottom of the screen's free area, it opens above the
        // field instead. It is also moved sideways to stay within the screen's left and right
        // edges.
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        at.setX(qBound(room.left(), at.x(), room.right() - m_popup->width()));
    }
    m_popup->move(at);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

} // namespace hk::ui
