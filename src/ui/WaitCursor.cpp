/*
 * Sets the wait override cursor while alive; Qt stacks overrides, so nested instances unwind in
 * turn.
 */
#include "WaitCursor.h"

#include <QApplication>

namespace hk::ui {

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

} // namespace hk::ui
