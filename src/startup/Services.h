#pragma once

#include "core/ChargeStore.h"
#include "core/DischargeStore.h"
#include "core/Refusal.h"
#include "core/RoomStates.h"
#include "core/SaveOrder.h"

class QWidget;

namespace hk::startup {

// The screens' door to the rules of the core: each on the program's connection, for the
// signed-in user.

// The core's questions answered at a screen: a Yes/No message box and the sign-off dialog.
class ScreenAsker : public core::Asker
{
public:
    explicit ScreenAsker(QWidget *parent) : m_parent(parent) {}

    bool confirm(const QString &question, const QString &title) override;
    bool signOff() override;

private:
    QWidget *m_parent;
};

// The signed-in user as the core records it.
core::SignedInUser signedInUser();

// The charging rules on the program's connection, for the signed-in user and the section's
// slip numbering.
core::ChargeStore chargeStore();

// The room states on the program's connection, for the signed-in user.
core::RoomStates roomStates();

// The discharge notices and clearances, and the nurses' requests, likewise.
core::DischargeStore dischargeStore();
core::NurseRequests nurseRequests();

// Shows a refusal, if any, in its box: true when there was none and the action may go on.
bool allowed(const core::Verdict &verdict);

} // namespace hk::startup
