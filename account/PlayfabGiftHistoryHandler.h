#pragma once
// The gifts this player received, as the gift script records them in the player's user data
// ("giftHistory__" + ms since 2024-01-01 UTC → {"sPId","iId","v"}): new ones go to the gift
// presenter; once the player has looked at them, their seen marks ("v" true) are written
// back 10 s of game time after the last one, in one write. Ids seen but not yet written
// persist in "Zo_GiftIdsToMarkSeenOnServer" until a write succeeds. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/GiftTypes.h"
#include "core/GameClock.h"
#include "lobby/GiftHistoryEntry.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class BackendClient;
class CharacterDictionary;
class PlayfabData;
class PlayfabLookups;

class PlayfabGiftHistoryHandler {
public:
    static constexpr const char* GiftIdsToMarkSeenKey = "Zo_GiftIdsToMarkSeenOnServer";
    static constexpr char PersistentStringListSeparator = ',';
    static constexpr double kSeenWriteDelaySeconds = 10.0;
    // A refused write starts again after 2 s, doubling up to this.
    static constexpr double kMaxWriteRetrySeconds = 60.0;
    // The backend takes at most this many keys in one user-data update.
    static constexpr std::size_t kMaxKeysPerUpdate = 10;

    using UserData = std::map<std::string, platform::Json>;  // key to the record {"Value",…}

    struct Parts {
        BackendClient& backend;
        PlayfabLookups& lookups;
        const CharacterDictionary& characters;
        platform::KeyValueStore& preferences;
        GiftPresenterLink& presenter;
        platform::Component& owner;  // kept across scenes: the seen-mark writer waits on it
        const GameClock& clock;      // the seen-mark delay runs on its game time
    };
    explicit PlayfabGiftHistoryHandler(Parts parts);
    ~PlayfabGiftHistoryHandler();
    PlayfabGiftHistoryHandler(const PlayfabGiftHistoryHandler&) = delete;
    PlayfabGiftHistoryHandler& operator=(const PlayfabGiftHistoryHandler&) = delete;

    static std::vector<GiftHistoryEntry> UserDataToGiftHistory(const UserData& userData);
    // The login answer's user data: a JSON object of records.
    void CheckUserdataForNewGifts(const platform::Json& userData);
    void CheckUserdataForNewGifts(const UserData& userData);
    void CheckUserdataForNewGifts(std::vector<GiftHistoryEntry> entries);
    void ShowGiftsForHistoryEntries();
    // `loggedIn`: the login state is initialised.
    void FetchUserdataAndCheckForNewGifts(bool loggedIn);
    void MarkGiftAsSeen(const PresentedGift& gift);
    void ResetTimeOfLastGift();

    const std::vector<GiftHistoryEntry>& UnviewedGifts() const { return unviewedGifts_; }
    std::vector<std::string> PendingSeenIds() const;
    bool SyncerRunning() const { return syncer_.IsRunning(); }

private:
    void StartSyncer();
    platform::TimedStep SyncSeenMarks();
    void Write();
    void SetPendingSeenIds(const std::vector<std::string>& ids);

    Parts p_;
    std::vector<GiftHistoryEntry> unviewedGifts_;
    bool hasRegisteredSeenListener_ = false;
    platform::SubscriptionId seenSubscription_ = 0;
    double timeWhenLastGiftWasWatched_ = 0;
    bool writing_ = false;
    double nextRetrySeconds_ = 2.0;
    platform::StepHandle syncer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
