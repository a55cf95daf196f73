#pragma once
// Why the player was last thrown out of a lobby or match, kept until the main menu is back
// and tells the player once. Reasons the player chose or that bring their own message
// (UserCancelled, KickedWithReason) and None show nothing and stay stored.
//
// One object per client (the composition root holds it): the lobby's leave operation
// stores the reason, the main menu shows it when it is created. Main thread only.
#include <functional>
#include <string_view>

#include "net/relay/RelayEnums.h"

namespace scrivora {

class DisconnectInfo {
public:
    // Opens the info box with the text of a UI key (TranslateKey name), without force,
    // without colour, at low priority.
    using ShowInfoBox = std::function<void(std::string_view translateKey)>;

    void RequestInfoBoxOnMainMenu(DCReason reason) { reason_ = reason; }
    DCReason DisconnectReason() const { return reason_; }
    bool ShouldShow() const;
    // The UI key of a reason's notice; DCReasonGeneral for every reason without its own.
    static std::string_view GetDCTranslationKey(DCReason reason);
    // The main menu was created: shows the stored reason's notice once and forgets it.
    void CheckReasonAndTryShow(const ShowInfoBox& show);

private:
    DCReason reason_ = DCReason::None;
};

}  // namespace scrivora
