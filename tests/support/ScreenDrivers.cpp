#include "ScreenDrivers.h"

#include <QAbstractButton>
#include <QTest>

namespace hk::test {

void clickRadio(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString signOffStatement()
{
    return QStringLiteral("Housekeeping..sp_Check_User_Department_Access 'HK001','3C211A 372'");
}

QString roomCheckStatement(const QString &room)
{
    return QStringLiteral("select RoomID from Build_File..tbCoRoom where RoomID = '%1'").arg(room);
}

} // namespace hk::test
