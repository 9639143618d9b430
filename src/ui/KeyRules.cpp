/*
 * Implements the shared key rules as event filters parented to their widget. Each filter reacts
 * only to key presses: it takes its own key by returning true and passes everything else to
 * QObject::eventFilter. focusNextField walks the focus chain in Tab order and is what EnterKey
 * uses when it has no action.
 */
#include "KeyRules.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace hk::ui {

namespace {

const QKeyEvent *keyPress(QEvent *event)
{
    return event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent *>(event) : nullptr;
}

bool isEnter(const QKeyEvent *key)
{
    return key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

bool takesTabFocus(const QWidget *w, const QWidget *window)
{
    // A widget qualifies when it is in the same window, accepts Tab focus, is enabled, would be
    // visible with that window and has no focus proxy.
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
        && w->isVisibleTo(window) && !w->focusProxy();
}

// The validator sees every change of the text, typed, pasted or set.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

void focusNextField(QWidget *field)
{
    const QWidget *window = field->window();
    // The walk stops once the chain comes back round to field, so the focus stays put when no
    // other widget qualifies.
    for (QWidget *w = field->nextInFocusChain(); w && w != field; w = w->nextInFocusChain()) {
        if (takesTabFocus(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

NoApostrophe::NoApostrophe(QWidget *field) : QObject(field) { field->installEventFilter(this); }

bool NoApostrophe::eventFilter(QObject *watched, QEvent *event)
{
    const QKeyEvent *key = keyPress(event);
    // Checks the key's text, not its key code, so an apostrophe is discarded whatever key produced
    // it.
    if (key && key->text().contains(QLatin1Char('\'')))
        return true;
    return QObject::eventFilter(watched, event);
}

EnterKey::EnterKey(QWidget *field, std::function<void()> action)
    : QObject(field), m_action(std::move(action))
{
    field->installEventFilter(this);
}

bool EnterKey::eventFilter(QObject *watched, QEvent *event)
{
    // Return and keypad Enter both count. A key press on an object that is not a widget passes
    // through.
    if (!isEnter(keyPress(event)) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    if (m_action)
        m_action();
    else
        focusNextField(static_cast<QWidget *>(watched));
    return true;
}

EscapeKey::EscapeKey(QWidget *widget, std::function<void()> action)
    : QObject(widget), m_action(std::move(action))
{
    widget->installEventFilter(this);
}

bool EscapeKey::eventFilter(QObject *watched, QEvent *event)
{
    const QKeyEvent *key = keyPress(event);
    if (!key || key->key() != Qt::Key_Escape || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    if (m_action)
        m_action();
    else
        static_cast<QWidget *>(watched)->window()->close();
    return true;
}

UpperCase::UpperCase(QWidget *field) : QObject(field)
{
    field->installEventFilter(this);
    // A line edit that already has a validator keeps it, so only typed keys are upper-cased there.
    if (auto *edit = qobject_cast<QLineEdit *>(field); edit && !edit->validator())
        edit->setValidator(new UpperCaseValidator(edit));
}

bool UpperCase::eventFilter(QObject *watched, QEvent *event)
{
    const QKeyEvent *key = keyPress(event);
    // A key whose text is already upper case passes unchanged, and so does one with no text, a
    // digit or a symbol.
    if (!key || key->text() == key->text().toUpper())
        return QObject::eventFilter(watched, event);
    // Resends the press to the same widget with upper-case text and the same key, modifiers,
    // repeat and count. The copy comes back through this filter but now passes, so it does not
    // loop.
    QKeyEvent upper(key->type(), key->key(), key->modifiers(), key->text().toUpper(),
                    key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(watched, &upper);
    return true;
}

DownToList::DownToList(QWidget *field, QAbstractItemView *list) : QObject(field), m_list(list)
{
    field->installEventFilter(this);
}

bool DownToList::eventFilter(QObject *watched, QEvent *event)
{
    const QKeyEvent *key = keyPress(event);
    if (!key || key->key() != Qt::Key_Down || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // A hidden, disabled, empty or model-less list leaves Down to the field.
    if (!m_list->isVisible() || !m_list->isEnabled() || !m_list->model() || m_list->model()->rowCount() == 0)
        return QObject::eventFilter(watched, event);
    m_list->setFocus(Qt::OtherFocusReason);
    QItemSelectionModel *picked = m_list->selectionModel();
    // An existing selection is left as it is; only the focus moves into the list.
    if (!picked->hasSelection()) {
        // The first column a user can pick: a list's grey row-head column is never picked.
        int column = 0;
        // Stops at the last column even if it is not selectable, so some cell of the first row
        // always becomes current.
        while (column + 1 < m_list->model()->columnCount() && !(m_list->model()->flags(m_list->model()->index(0, column)) & Qt::ItemIsSelectable))
            ++column;
        m_list->setCurrentIndex(m_list->model()->index(0, column));
    }
    return true;
}

} // namespace hk::ui
