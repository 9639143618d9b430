/*
 * Runs one workstation in its own process. It builds a program of its own and signs HK001 in on
 * the embedded database in the given folder. It then prepares the patient search, saves slips on
 * the linen charge screen and counts the saves the program reported.
 */
#include "SlipWorker.h"

#include "ChargeFixture.h"

#include "charging/frmLinenCharge.h"
#include "db/EmbeddedDatabase.h"
#include "startup/Program.h"
#include "startup/clsCurrentUser.h"
#include "startup/clsPatientSearch.h"
#include "ui/MsgBox.h"

#include <QPushButton>

namespace hk::test {

int saveSlips(const QString &dataFolder, const QString &admission, int slips)
{
    startup::Program p;
    startup::ProgramScope scope(p);
    p.CurrentUser = std::make_unique<startup::clsCurrentUser>();
    p.CurrentUser->signIn(std::make_unique<db::Connection>(std::make_unique<db::EmbeddedDatabase>(dataFolder)),
                          QStringLiteral("HK001"), QStringLiteral("Villanueva, Rosalinda"));
    p.UserEmployeeCode = QStringLiteral("HK001");
    p.PatientSearch = std::make_unique<startup::clsPatientSearch>();
    QString server;
    p.PatientSearch->InitConnection(p.CurrentUser->sqlconnection(), server);
    // PatientClass is read only after InitConnection has set up the search on the signed-in
    // connection.
    p.PatientClass = p.PatientSearch->patientclass();

    ui::MsgBoxScript boxes;
    for (int i = 0; i < slips; ++i) {
        charging::frmLinenCharge slip(nullptr, admission);
        slip.show();
        enterLine(&slip, QStringLiteral("ZS01"), QStringLiteral("1"));
        enterLine(&slip, QStringLiteral("ZP01"), QStringLiteral("2"));
        // Answered before Save is clicked, since the save asks for the sign-off.
        answerSignOff(QStringLiteral("HK001"), QStringLiteral("1234"));
        slip.cmdSave->click();
    }
    // A slip that fails to save shows no such box, so the count can be lower than slips.
    return int(boxes.texts().count(QStringLiteral("Record Has Been Saved.")));
}

} // namespace hk::test
