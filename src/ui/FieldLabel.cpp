#include "FieldLabel.h"

#include <QLabel>
#include <QLineEdit>

namespace hk::ui {

QLabel *fieldLabel(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

void showStartOfText(QLineEdit *field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field] {
        if (!field->hasFocus())
            field->setCursorPosition(0);
    });
}

} // namespace hk::ui
