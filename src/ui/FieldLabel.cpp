#include "FieldLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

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

void showWholeText(QLineEdit *field)
{
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString &text) {
        const QFontMetrics metrics = field->fontMetrics();
        // The box's own measure: the text with the cursor after it and the glyphs' overhang, the
        // box's margins of 2 pixels inside its frame, and the frame.
        const QMargins inner = field->textMargins() + field->contentsMargins();
        const int overhang = qMax(0, -metrics.minLeftBearing()) + qMax(0, -metrics.minRightBearing());
        const int wide = qMin(metrics.horizontalAdvance(text), metrics.averageCharWidth() * 40) + 1 + overhang
                         + inner.left() + inner.right() + 2 * 2;
        QStyleOptionFrame frame;
        frame.initFrom(field);
        frame.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field) : 0;
        field->setMinimumWidth(
            field->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, QSize(wide, metrics.height()), field).width());
    });
}

} // namespace hk::ui
