#pragma once

#include <QLabel>

namespace hk::ui {

// The dark blue strip across the top of a task screen that names it ("Close Room",
// "Build Room Checklist"), in white bold type.
class TitleStrip : public QLabel
{
    Q_OBJECT
public:
    explicit TitleStrip(const QString &title, QWidget *parent = nullptr);
};

} // namespace hk::ui
