// Reads new gifts out of the player's user data and writes their seen marks back, in writes small
// enough for the backend; a bad key is reported before its value is read.
#include "account/PlayfabGiftHistoryHandler.h"

#include <algorithm>

#include "account/BackendClient.h"
#include "account/PlayfabData.h"
#include "account/PlayfabLookups.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterDictionary.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// Turns user-data records into gift entries, collects the unviewed ones and passes them to the
// presenter, whose callback reports each gift the player has handled. That callback stores the
// item id in the preferences and starts a timed step, which later reads the user data afresh, sets
// the marks and sends them. The stored id list links the two halves: it hides gifts whose marks
// are not written yet, and it lets a later run finish the work. Backend and lookup answers check a
// weak pointer to alive_ before they touch the handler.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Empty parts are dropped, so "a,,b" gives "a" and "b", and blank text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (IsBlank(text)) return parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!part.empty()) parts.push_back(std::move(part));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// Split reverses this only while no id contains the separator; an id with a comma would come back
// as two.
std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// Accepts a bare string or an object with a string "Value". Anything else gives empty text, which
// UserDataToGiftHistory skips without an error.
std::string RecordValue(const platform::Json& record) {
    if (record.is_string()) return record.get<std::string>();
    if (record.is_object()) {
        const auto value = record.find("Value");
        if (value != record.end() && value->is_string()) return value->get<std::string>();
    }
    return {};
}

}  // namespace

PlayfabGiftHistoryHandler::PlayfabGiftHistoryHandler(Parts parts) : p_(std::move(parts)) {}

PlayfabGiftHistoryHandler::~PlayfabGiftHistoryHandler() {
    syncer_.Stop();
    // The subscribed lambda holds a plain pointer to this handler, so it must not outlive it.
    if (hasRegisteredSeenListener_) p_.presenter.OnGiftHandled.Unsubscribe(seenSubscription_);
}

std::vector<GiftHistoryEntry> PlayfabGiftHistoryHandler::UserDataToGiftHistory(const UserData& userData) {
    std::vector<GiftHistoryEntry> entries;
    const std::string_view prefix = GiftHistoryEntry::GIFTHISTORY_USERDATA_PREFIX;
    for (const auto& [key, record] : userData) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string value = RecordValue(record);
        if (IsBlank(value)) continue;
        // The key decides first, so a bad key is reported as such whatever the value holds.
        if (!GiftHistoryEntry::FromUserData(key, R"({"sPId":"","iId":""})")) {
            LogHelper::Error("Failed to parse gift key '" + key + "'!");
            continue;
        }
        auto entry = GiftHistoryEntry::FromUserData(key, value);
        if (!entry) {
            LogHelper::Error("Failed to parse GiftHistoryEntry:\n" + value);
            continue;
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

void PlayfabGiftHistoryHandler::CheckUserdataForNewGifts(const platform::Json& userData) {
    if (!userData.is_object()) return;
    UserData map;
    for (const auto& [key, record] : userData.items()) map[key] = record;
    CheckUserdataForNewGifts(map);
}

void PlayfabGiftHistoryHandler::CheckUserdataForNewGifts(const UserData& userData) {
    CheckUserdataForNewGifts(UserDataToGiftHistory(userData));
}

void PlayfabGiftHistoryHandler::CheckUserdataForNewGifts(std::vector<GiftHistoryEntry> entries) {
    if (entries.empty()) return;
    // Ids still waiting for their write have been looked at here, though the user data may still
    // say otherwise. Without this check those gifts would be shown again.
    const auto seen = PendingSeenIds();
    for (auto& entry : entries) {
        if (std::find(seen.begin(), seen.end(), entry.GiftedItemId) != seen.end()) {
            entry.ViewedBefore = true;
            continue;
        }
        if (entry.ViewedBefore) continue;
        // The same user data can be read several times in a run, so an entry already collected is
        // not added twice.
        const bool known = std::any_of(unviewedGifts_.begin(), unviewedGifts_.end(),
                                       [&](const GiftHistoryEntry& e) { return e.Equals(entry); });
        if (!known) unviewedGifts_.push_back(entry);
    }
}

void PlayfabGiftHistoryHandler::ShowGiftsForHistoryEntries() {
    if (unviewedGifts_.empty()) {
        if (!PendingSeenIds().empty() && !syncer_.IsRunning()) {
            // Seen marks left from an earlier run.
            timeWhenLastGiftWasWatched_ = p_.clock.GameTime();
            StartSyncer();
        }
        return;
    }
    if (!hasRegisteredSeenListener_) {
        seenSubscription_ = p_.presenter.OnGiftHandled.Subscribe([this](const PresentedGift& g) { MarkGiftAsSeen(g); });
        hasRegisteredSeenListener_ = true;
    }
    // The gifts stay in unviewedGifts_, so a later call can show them once the dictionary is
    // ready.
    if (!p_.characters.IsInitialised()) return;
    const auto unviewed = unviewedGifts_;  // the presenter may call back while we go
    // Enqueuing does not take an entry off the list; only MarkGiftAsSeen does.
    for (const auto& entry : unviewed) {
        const CharacterObject* character = p_.characters.Catalogue().Find(entry.GiftedItemId);
        if (character == nullptr) {
            LogHelper::Warn("Unable to show new gift from local gift history: Failed to resolve itemId '" +
                            entry.GiftedItemId + "'!");
            continue;
        }
        const auto sent = std::chrono::time_point_cast<std::chrono::system_clock::duration>(entry.TimeItWasSent());
        // The reserved sender is no player, so there is no name to look up and the gift goes out
        // with an empty one.
        if (entry.SenderPlayfabId == GiftHistoryEntry::SenderReservedMlbr) {
            p_.presenter.EnqueueNewGift({"", character, sent, PresentedGift::Origin::MlBrTop1Percent});
            continue;
        }
        // The gift is enqueued only when its name arrives, so the order can differ from that of
        // the list. The character pointer is captured as it is and must stay valid until then.
        p_.lookups.FindPlayfabNameForId(
            entry.SenderPlayfabId, [this, alive = std::weak_ptr<bool>(alive_), sender = entry.SenderPlayfabId,
                                    character, sent](const std::string& name) {
                if (alive.expired()) return;
                if (IsBlank(name)) {
                    LogHelper::Warn(
                        "Unable to show new gift from local gift history: Failed to resolve name for "
                        "senderId '" +
                        sender + "'!");
                    return;
                }
                p_.presenter.EnqueueNewGift({name, character, sent, PresentedGift::Origin::User});
            });
    }
}

void PlayfabGiftHistoryHandler::FetchUserdataAndCheckForNewGifts(bool loggedIn) {
    const PlayfabData* own = p_.lookups.Own();
    if (!loggedIn || own == nullptr) {
        LogHelper::Warn("Unable to check for new gifts: Not logged in!");
        return;
    }
    LogHelper::Debug("Checking for new gifts ...");
    p_.lookups.GetUserDataFrom(own->MasterPlayerUserId, {},
                               [this, alive = std::weak_ptr<bool>(alive_)](const std::optional<UserData>& data) {
                                   if (alive.expired() || !data) return;
                                   CheckUserdataForNewGifts(*data);
                                   ShowGiftsForHistoryEntries();
                               });
}

void PlayfabGiftHistoryHandler::MarkGiftAsSeen(const PresentedGift& gift) {
    if (gift.Character == nullptr) return;
    const std::string& id = gift.Character->PlayfabCatalogID;
    auto pending = PendingSeenIds();
    // Marks go by item id, not by single gift: one call marks all unviewed entries of that item.
    // Two gifts of the same item may put the id in the list twice, which Write allows for.
    pending.push_back(id);
    SetPendingSeenIds(pending);
    for (auto& entry : unviewedGifts_)
        if (entry.GiftedItemId == id) entry.ViewedBefore = true;
    std::erase_if(unviewedGifts_, [](const GiftHistoryEntry& e) { return e.ViewedBefore; });
    if (!syncer_.IsRunning()) StartSyncer();
    // Each handled gift starts the delay anew. A syncer just started waits a second before its
    // first check, so it already sees this time.
    ResetTimeOfLastGift();
}

void PlayfabGiftHistoryHandler::ResetTimeOfLastGift() { timeWhenLastGiftWasWatched_ = p_.clock.GameTime(); }

// Read from the preferences on each call, so there is no second copy in memory to keep in step.
std::vector<std::string> PlayfabGiftHistoryHandler::PendingSeenIds() const {
    return Split(p_.preferences.GetString(GiftIdsToMarkSeenKey).value_or(""), PersistentStringListSeparator);
}

void PlayfabGiftHistoryHandler::SetPendingSeenIds(const std::vector<std::string>& ids) {
    p_.preferences.SetString(GiftIdsToMarkSeenKey, Join(ids, PersistentStringListSeparator));
}

void PlayfabGiftHistoryHandler::StartSyncer() {
    if (PendingSeenIds().empty()) return;
    nextRetrySeconds_ = 2.0;
    syncer_ = p_.owner.StartStep(SyncSeenMarks());
}

platform::TimedStep PlayfabGiftHistoryHandler::SyncSeenMarks() {
    while (true) {
        co_await platform::WaitSeconds(1.0);
        // With the last gift handled at game time 100, the write starts at the first check at or
        // after 110.
        if (writing_ || p_.clock.GameTime() - timeWhenLastGiftWasWatched_ < kSeenWriteDelaySeconds) continue;
        Write();
        // The write ends the syncer (success, or nothing to mark) or sets the time of the
        // next try.
        while (writing_) co_await platform::NextFrame();
    }
}

void PlayfabGiftHistoryHandler::Write() {
    const PlayfabData* own = p_.lookups.Own();
    // Ends the syncer but leaves the stored ids alone, so whatever is still pending is taken up
    // when the syncer next starts.
    const auto stop = [this] {
        writing_ = false;
        syncer_.Stop();
        syncer_.Reset();
    };
    if (own == nullptr) {
        LogHelper::Warn("Updating viewed flags: GiftHistory is empty, unable to mark them!");
        return stop();
    }
    // Set before the request, because an answer delivered during the call would clear the flag and
    // setting it afterwards would leave it on.
    writing_ = true;
    p_.lookups.GetUserDataFrom(
        own->MasterPlayerUserId, {},
        [this, alive = std::weak_ptr<bool>(alive_), stop](const std::optional<UserData>& data) {
            if (alive.expired()) return;
            // A failed lookup is treated like an empty history: the syncer stops and the ids stay
            // stored.
            auto entries = data ? UserDataToGiftHistory(*data) : std::vector<GiftHistoryEntry>{};
            if (entries.empty()) {
                LogHelper::Warn("Updating viewed flags: GiftHistory is empty, unable to mark them!");
                return stop();
            }
            const auto pending = PendingSeenIds();
            std::vector<std::string> submitted;
            platform::Json update = platform::Json::object();
            for (const auto& id : pending) {
                std::vector<GiftHistoryEntry*> marks;
                // Entries already viewed are left out. When an id is pending twice, the first pass
                // marks its entries and the second finds none.
                for (auto& entry : entries)
                    if (entry.GiftedItemId == id && !entry.ViewedBefore) marks.push_back(&entry);
                // An id waits for the next write when its entries do not fit into this one.
                if (update.size() + marks.size() > kMaxKeysPerUpdate) continue;
                for (GiftHistoryEntry* entry : marks) {
                    entry->ViewedBefore = true;
                    update[entry->PlayfabKey()] = platform::DumpJson(entry->ToJson());
                }
                // An id with nothing left to mark is submitted too; otherwise it would stay in the
                // stored list and keep the syncer busy.
                submitted.push_back(id);
            }
            // The fresh data may hold gifts that arrived since the last check. They are collected
            // here, but shown only by the next ShowGiftsForHistoryEntries.
            CheckUserdataForNewGifts(entries);
            const auto finish = [this, submitted, stop] {
                // The list is read again because more gifts may have been handled during the
                // request. If a and b were submitted and the list is now a, b, c, then c is left.
                // Each submitted id removes one occurrence, so an a added meanwhile also stays for
                // the next write.
                auto left = PendingSeenIds();
                for (const auto& id : submitted)
                    if (const auto it = std::find(left.begin(), left.end(), id); it != left.end()) left.erase(it);
                SetPendingSeenIds(left);
                nextRetrySeconds_ = 2.0;
                if (left.empty()) return stop();
                writing_ = false;  // the rest goes in the next write
            };
            if (update.empty()) return finish();
            p_.backend.Call(
                "UpdateUserData", platform::Json::object({{"Data", std::move(update)}}),
                [alive, finish](const platform::Json&) {
                    if (!alive.expired()) finish();
                },
                [this, alive](const BackendError&) {
                    if (alive.expired()) return;
                    LogHelper::Warn("Updating viewed flags: Update failed. Retrying ...");
                    // The next try waits, counted from now as if a gift had just been watched.
                    timeWhenLastGiftWasWatched_ = p_.clock.GameTime() - kSeenWriteDelaySeconds + nextRetrySeconds_;
                    nextRetrySeconds_ = std::min(nextRetrySeconds_ * 2, kMaxWriteRetrySeconds);
                    writing_ = false;
                });
        });
}

}  // namespace scrivora
