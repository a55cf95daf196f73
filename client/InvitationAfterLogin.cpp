// Joins the start-up invitation once login ended, after a new account chose its nickname.
#include "client/InvitationAfterLogin.h"

#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Polls the hooks on each update and, once login is reported, either joins, waits for the open
// nickname dialog or lets the waiting time run out.
void InvitationAfterLogin::OnUpdate() {
    if (joined_ || !hooks_.loggedIn || !hooks_.loggedIn()) return;
    const double now = GetRuntime().UnscaledTime();
    if (loggedInAt_ < 0) loggedInAt_ = now;
    if (hooks_.hasNickname && hooks_.hasNickname()) return Join();
    const bool open = hooks_.nicknameDialogOpen && hooks_.nicknameDialogOpen();
    if (open) {
        sawDialog_ = true;
        return;
    }
    // With login first seen at 12.0 and no dialog, the join comes on the first update after 17.0.
    if (sawDialog_ || now - loggedInAt_ > kDialogWaitSeconds) {
        LogHelper::Warn("Joining the invitation's lobby without a nickname");
        Join();
    }
}

void InvitationAfterLogin::Join() {
    // Set before the hook runs, so a nested update cannot join twice.
    joined_ = true;
    SetEnabled(false);
    if (hooks_.join) hooks_.join(code_);
}

}  // namespace scrivora
