// Reports locally unlocked characters when it starts, marking only the ids of that report as sent.
#include "cosmetics/ZoPersistLocalUnlocks.h"

#include "account/PlayfabPersistLocalUnlocks.h"
#include "core/log/LogHelper.h"
#include "catalogue/AvatarUnlockHelper.h"

namespace scrivora {

void ZoPersistLocalUnlocks::ReportPendingUnlocks() {
    if (unlocks_ == nullptr || reporter_ == nullptr) {
        LogHelper::Error("ZoPersistLocalUnlocks started without its setup");
        return;
    }
    unlocks_->DumpState();
    auto ids = unlocks_->GetCharsToRegisterOnServer();
    if (ids.empty()) return;
    LogHelper::Debug("Trying to register " + std::to_string(ids.size()) +
                     " locally unlocked character(s) on server ...");
    charsToTrack_ = ids;
    AvatarUnlockHelper* unlocks = unlocks_;
    // Only the ids of this report are marked: one unlocked meanwhile goes out next start.
    reporter_->ReportUnlockedCharsToServer(ids, [unlocks, ids](bool success) {
        LogHelper::Debug(std::string("Registering locally unlocked character(s) was successful: ") +
                         (success ? "True" : "False"));
        if (success) unlocks->TrackRegisteredChars(ids);
    });
}

}  // namespace scrivora
