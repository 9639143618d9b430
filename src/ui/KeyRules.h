#pragma once

#include <QObject>

#include <functional>

class QWidget;
class QAbstractItemView;

// The key rules that fields share. Each is an event filter that installs itself on the widget
// it is made for and lives as its child; it can be installed on further widgets as well.

namespace hk::ui {

// Moves the focus from `field` to the next field of its window that takes Tab focus, as if
// Tab had been pressed there.
void focusNextField(QWidget *field);

// Discards the apostrophe typed into a field, so that it never reaches a statement.
class NoApostrophe : public QObject
{
    Q_OBJECT
public:
    explicit NoApostrophe(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Enter moves on to the next field, or, given an action, starts the search or check that the
// field belongs to instead.
class EnterKey : public QObject
{
    Q_OBJECT
public:
    explicit EnterKey(QWidget *field, std::function<void()> action = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
};

// Esc closes the window (a dialog is rejected), or runs the given action instead.
class EscapeKey : public QObject
{
    Q_OBJECT
public:
    explicit EscapeKey(QWidget *widget, std::function<void()> action = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
};

// Letters typed into a field become upper case. In a line edit without a validator of its own,
// pasted and programmatically set text follows too.
class UpperCase : public QObject
{
    Q_OBJECT
public:
    explicit UpperCase(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Down in a search box moves into its list and picks the list's first row, unless a row is
// picked already; the arrow keys go on from there.
class DownToList : public QObject
{
    Q_OBJECT
public:
    DownToList(QWidget *field, QAbstractItemView *list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_list;
};

} // namespace hk::ui
