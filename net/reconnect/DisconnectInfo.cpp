// Keeps why the player was thrown out and shows it once in the main menu.
#include "net/reconnect/DisconnectInfo.h"

namespace scrivora {

// Decides whether the stored reason deserves a notice, picks its UI key and hands that to the
// caller's callback, forgetting the reason as it does so.
bool DisconnectInfo::ShouldShow() const {
    return reason_ != DCReason::None && reason_ != DCReason::KickedWithReason && reason_ != DCReason::UserCancelled;
}

std::string_view DisconnectInfo::GetDCTranslationKey(DCReason reason) {
    switch (reason) {
        case DCReason::InvalidRegisterState: return "DCReasonInvalidRegisterState";
        case DCReason::RegisterTimeout: return "DCReasonRegisterTimeout";
        case DCReason::ReconnectRejected: return "DCReconnectRejected";
        case DCReason::Kicked: return "DCReasonKicked";
        case DCReason::AccountAlreadyRegisteredInGame: return "AccountAlreadyRegisteredInGame";
        default: return "DCReasonGeneral";
    }
}

void DisconnectInfo::CheckReasonAndTryShow(const ShowInfoBox& show) {
    if (!ShouldShow()) return;
    const DCReason reason = reason_;
    // Cleared before the callback runs, so a new reason stored from inside show is not wiped
    // afterwards.
    reason_ = DCReason::None;
    if (show) show(GetDCTranslationKey(reason));
}

}  // namespace scrivora
