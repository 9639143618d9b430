/*
 * Builds the core's stores on the program's connection for the signed-in user's trimmed employee
 * code. It answers the core's questions with a Yes/No box and the sign-off dialog, and shows
 * refusals in a message box.
 */
#include "Services.h"

#include "Program.h"
#include "clsCurrentUser.h"
#include "frmTransaction_UserValidation.h"

#include "ui/MsgBox.h"

namespace hk::startup {

bool ScreenAsker::confirm(const QString &question, const QString &title)
{
    return ui::MsgBox(question, ui::MsgButtons::YesNo | ui::MsgIcon::Question, title) == ui::MsgResult::Yes;
}

bool ScreenAsker::signOff() { return frmTransaction_UserValidation::confirm(m_parent); }

core::SignedInUser signedInUser() { return {program().CurrentUser->employeecode().trimmed()}; }

core::ChargeStore chargeStore()
{
    return core::ChargeStore(program().connection(), signedInUser(), program().HousekeepingSetup.isAllowBIRChargeslipSetting);
}

core::RoomStates roomStates() { return core::RoomStates(program().connection(), signedInUser()); }

core::DischargeStore dischargeStore() { return core::DischargeStore(program().connection(), signedInUser()); }

core::NurseRequests nurseRequests() { return core::NurseRequests(program().connection(), signedInUser()); }

bool allowed(const core::Verdict &verdict)
{
    // An empty verdict means no refusal. Otherwise the refusal's text and title are shown and
    // false stops the action.
    if (!verdict)
        return true;
    ui::MsgBox(verdict->text, ui::MsgIcon::Information, verdict->title);
    return false;
}

} // namespace hk::startup
