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
    return QStringLiteral("Housekeeping..sp_Check_User_Department_Access 'HK001','********'");
}

QString roomCheckStatement(const QString &room)
{
    return QStringLiteral("select RoomID from Build_File..tbCoRoom where RoomID = '%1'").arg(room);
}

QString storedStatusStatement(const QString &room)
{
    return QStringLiteral("SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = '%1'").arg(room);
}

QString statusLogStatement(const QString &room, const QString &from, const QString &to)
{
    return QStringLiteral("HOUSEKEEPING..sp_HouseKeeping_UpdateLogfile '%1','HK001','Updated Status for Room : %1 : from "
                          "%2 to %3','Housekeeping','1.0.0'")
        .arg(room, from, to);
}

} // namespace hk::test
