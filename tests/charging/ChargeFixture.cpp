/*
 * Builds the charging tests' hospital and the helpers that drive its screens as a user would. The
 * constructor seeds a test room with two admitted patients and three priced items, then points the
 * program at the test reports. The helpers type into the patient list and the linen slip, and
 * chargeStatement spells the procedure call one slip line should send for T0001.
 */
#include "ChargeFixture.h"

#include "charging/frmLinenCharge.h"
#include "mainwindow/MDIHousekeeping.h"
#include "patients/frmList.h"
#include "support/UserPath.h"

#include <QLineEdit>
#include <QTest>

ChargeFixture::ChargeFixture(const QString &roomClass)
{
    // The room is put in the lowest StationID of the demo stations, so it belongs to a station
    // that exists. The accommodation TST carries the room class passed in, which is all that
    // differs between fixtures.
    database().seed({
        "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('G', 'Class G')",
        "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES ('TST', 'Test', '"
            + roomClass + "')",
        "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) "
        "SELECT 'T01', 'Test room', min(StationID), 'TST', 2, 'A' FROM Build_File.tbCoStation",
        "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H0001', 'ZAMORA', 'LUZ', "
        "'MAGSINO'), ('H0002', 'YBANEZ', 'RUEL', '')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('T0001', 'H0001', '2026-12-10 "
        "17:52:00', 'T01'), ('T0002', 'H0002', '2026-12-11 08:05:00', 'T01')",
        "INSERT INTO Housekeeping.tbHouseItems (ItemID, Description, ItemType, UnitPrice, RateA, RateB, RateC, RateD, "
        "RateE, RateF) VALUES ('ZS01', 'TEST SHEET', 'L', 30, 37.5, 30, 25, 22.5, 20, 18.75), "
        "('ZP01', 'TEST PILLOW', 'L', 15, 20, 18, 16, 15, 14, 13), "
        "('ZB01', 'TEST COT', 'B', 300, 350, 330, 320, 310, 300, 290)",
    });
    program.values().programFolder = QFINDTESTDATA("../../reports");
    program.values().HospitalInfo.Address1 = QStringLiteral("Varnock Road, Elmbriar City");
}

namespace hk::test {

patients::frmList *listFound(UserPath &user, const QString &name)
{
    user.command("Patient Search");
    auto *list = qobject_cast<patients::frmList *>(user.frame().mdiArea()->activeSubWindow()->widget());
    // Returns null when the active window is not a patient list, so the caller's check fails
    // instead of typing into another screen.
    if (!list)
        return nullptr;
    click(list->txtSearch);
    type(name);
    key(Qt::Key_Return);
    return list;
}

void enter(charging::frmLinenCharge *slip, const QString &text)
{
    // Cleared first so text left in the editor does not run into the new entry.
    slip->txtEnter->clear();
    QTest::keyClicks(slip->txtEnter, text);
    QTest::keyClick(slip->txtEnter, Qt::Key_Return);
}

void enterLine(charging::frmLinenCharge *slip, const QString &code, const QString &quantity)
{
    enter(slip, code);
    enter(slip, quantity);
}

void typeLine(const QString &code, const QString &quantity)
{
    type(code);
    key(Qt::Key_Return);
    type(quantity);
    key(Qt::Key_Return);
}

// The fixed values match the seeded T0001: H0001, room T01 and its admission 2026-12-10 17:52
// written as 12/10/2026 5:52:00 PM. For example, slip 5, ZS01, 1, 37.5 gives '5','H0001', ...
// 'ZS01','1','37.5','HK001'.
QString chargeStatement(const QString &slip, const QString &item, const QString &quantity, const QString &amount)
{
    return QStringLiteral("Housekeeping..sp_House_UpdateCharging '%1','H0001', 'T0001', 'T01','12/10/2026 5:52:00 PM','%2',"
                          "'%3','%4','HK001'")
        .arg(slip, item, quantity, amount);
}

} // namespace hk::test
