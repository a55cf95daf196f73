#pragma once
// Reports the characters unlocked by games on this device when its component starts (the
// root puts it in the main menu's scene, so each return to the menu retries what is still
// unreported). A failed report leaves the flags unset for the next start.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace scrivora {

class AvatarUnlockHelper;
class PlayfabPersistLocalUnlocks;

class ZoPersistLocalUnlocks : public platform::Component {
public:
    // Both outlive the component.
    void Setup(AvatarUnlockHelper& unlocks, PlayfabPersistLocalUnlocks& reporter) {
        unlocks_ = &unlocks;
        reporter_ = &reporter;
    }
    // The ids of the report in flight (or the last one).
    const std::vector<std::string>& CharsToTrack() const { return charsToTrack_; }

    // What the component does when it starts; callable again to retry.
    void ReportPendingUnlocks();

protected:
    void OnStarted() override { ReportPendingUnlocks(); }

private:
    AvatarUnlockHelper* unlocks_ = nullptr;
    PlayfabPersistLocalUnlocks* reporter_ = nullptr;
    std::vector<std::string> charsToTrack_;
};

}  // namespace scrivora
