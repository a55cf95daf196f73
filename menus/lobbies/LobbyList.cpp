// The lobby browser: fetches public lobbies and hides full ones, those above the trust rank and
// those that do not fit.
#include "menus/lobbies/LobbyList.h"

#include <set>

#include "app/text/Localisation.h"
#include "app/text/Language.h"
#include "core/log/LogHelper.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Fetches public lobbies, drops those the player should not see and keeps the rows in step with
// the rest. Refresh starts a fetch; OnLobbiesFetched stores what is left in RecentLobbyListings
// and calls the filter manager, and the narrowed list comes back through CreateLobbyEntries. Rows
// are keyed by GetLobbyId, so its two forms must yield the same string. A click on a row reaches
// SetCurrent, which enables the OK button, and Ok then joins the lobby held by the Current row.
std::string LobbyList::GetLobbyId(const std::string& relayIp, std::int32_t matchId) {
    return relayIp + "_" + std::to_string(matchId);
}

std::string LobbyList::GetLobbyId(const TrackedLobby& lobby) {
    return GetLobbyId(lobby.RelayHostIP, lobby.SkiffMatchId);
}

void LobbyList::OnStarted() {
    if (auto* ok = OkButton.Get()) ok->onClick.Subscribe([this] { Ok(); });
}

// BackOff calls this too once its wait is over, to unlock the refresh button again.
void LobbyList::OnEnabled() {
    if (auto* reset = ResetButton.Get()) reset->SetInteractable(true);
}

// Opening starts without a selection, so OK stays disabled until a row is picked. The fetch runs
// without the back-off, which leaves the refresh button usable.
void LobbyList::SetActive() {
    Object().SetActive(true);
    if (auto* current = Current.Get()) current->Deactivate();
    Current = nullptr;
    if (auto* ok = OkButton.Get()) ok->SetInteractable(false);
    Refresh(false);
}

void LobbyList::Refresh(bool triggerBackOff) {
    if (services_.clickSound) services_.clickSound();
    std::vector<Language> languages;
    if (auto* manager = FilterManager.Get()) languages = manager->GetSelectedLanguages();
    // The selection counts as complete by its size alone, so it must hold no duplicates.
    if (languages.size() == kLanguageRows.size()) languages.clear();  // every language
    if (auto* loader = Loader.Get()) loader->SetActive(true);
    if (services_.getLobbies) {
        // An answer can arrive after this browser is gone. The callbacks hold the flag weakly and
        // the destructor sets it to false, so a late answer is dropped before it touches a dead
        // object.
        std::weak_ptr<bool> alive = alive_;
        services_.getLobbies(
            languages,
            [this, alive](const std::vector<TrackedLobby>& lobbies) {
                if (!alive.expired() && *alive.lock()) OnLobbiesFetched(lobbies);
            },
            [this, alive](AuthError) {
                if (!alive.expired() && *alive.lock()) OnFetchFailed();
            });
    }
    if (triggerBackOff) {
        if (auto* reset = ResetButton.Get()) reset->SetInteractable(false);
        backOff_ = StartStep(BackOff());
    }
}

platform::TimedStep LobbyList::BackOff() {
    co_await platform::WaitSeconds(kRefreshBackOffSeconds);
    OnEnabled();
}

void LobbyList::OnFetchFailed() {
    // An empty list rather than nullopt; ApplyFiltersThroughManager treats both as nothing to
    // filter.
    RecentLobbyListings = std::vector<TrackedLobby>{};
    if (auto* loader = Loader.Get()) loader->SetActive(false);
}

void LobbyList::OnLobbiesFetched(const std::vector<TrackedLobby>& fetched) {
    LogHelper::Debug("We've fetched " + std::to_string(fetched.size()) + " lobb" + (fetched.size() == 1 ? "y" : "ies") +
                     " from server.");
    std::vector<TrackedLobby> lobbies = fetched;
    // Retaken before each step, so a warning appears only when its own step removed something.
    std::size_t count = lobbies.size();
    // Full means that the host's count has reached the limit: 8 of 8 goes, 7 of 8 stays.
    std::erase_if(lobbies, [](const TrackedLobby& l) { return l.PlayerCountAccordingToHost >= l.LobbyPlayerLimit; });
    if (lobbies.size() != count)
        LogHelper::Warn("After filtering the ones that are full, we have " + std::to_string(lobbies.size()) +
                        " lobbies left");
    count = lobbies.size();
    // Without the hook the player counts as rank 1. A lobby asking for exactly the player's rank
    // stays; at rank 2, one asking for 3 goes.
    const std::uint8_t ownRank = services_.ownTrustRank ? services_.ownTrustRank() : 1;
    // Only hidden here: the lobby service's join path must refuse such lobbies too.
    std::erase_if(lobbies, [ownRank](const TrackedLobby& l) { return l.MinTrust > ownRank; });
    if (lobbies.size() != count)
        LogHelper::Warn("After filtering the ones that require a higher trust factor than ours (" +
                        std::to_string(ownRank) + "), we have " + std::to_string(lobbies.size()) + " lobbies left");
    count = lobbies.size();
    if (services_.isKickedFrom)
        std::erase_if(lobbies,
                      [this](const TrackedLobby& l) { return services_.isKickedFrom(l.RelayHostIP, l.SkiffMatchId); });
    if (lobbies.size() != count)
        LogHelper::Warn("After filtering the ones we've been kicked from, we have " + std::to_string(lobbies.size()) +
                        " lobbies left");
    // Stored before the filter manager runs, because the manager works on these listings.
    RecentLobbyListings = std::move(lobbies);
    if (auto* loader = Loader.Get()) loader->SetActive(false);
    // A browser closed in the meantime keeps the answer but starts no filter pass.
    if (Enabled() && Object().ActiveInHierarchy())
        if (auto* manager = FilterManager.Get()) manager->ApplyFilters();
}

void LobbyList::ApplyFiltersThroughManager() {
    if (RecentLobbyListings && !RecentLobbyListings->empty())
        if (auto* manager = FilterManager.Get()) manager->ApplyFilters();
}

// Updates the rows in two passes: rows whose lobby left the list are destroyed, then each lobby
// reuses its row or gets a new one. Initialise moves its row behind its siblings, so walking the
// list in order also puts the rows in that order. With rows A, B and the new list C, A, row B
// goes, C is created and A moves behind it.
void LobbyList::CreateLobbyEntries(const std::vector<TrackedLobby>& filtered) {
    std::set<std::string> shown;
    for (const auto& lobby : filtered) shown.insert(GetLobbyId(lobby));
    for (auto it = spawned_.begin(); it != spawned_.end();) {
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        // At once, so the odd/even colouring below no longer counts it.
        if (auto* row = it->second.Get()) platform::SceneObject::DestroyImmediate(&row->Object());
        it = spawned_.erase(it);
    }
    auto* parent = Parent.Get();
    for (const auto& lobby : filtered) {
        const std::string id = GetLobbyId(lobby);
        LobbyListEntry* row = nullptr;
        if (auto it = spawned_.find(id); it != spawned_.end()) row = it->second.Get();
        // Null for a new id and also for a known id whose handle no longer yields a row; either
        // way the new row takes the slot in the map.
        if (!row) {
            if (!parent || !services_.createRow) continue;
            row = services_.createRow(*parent);
            if (!row) continue;
            spawned_[id] = row;
        }
        row->Initialise(*this, lobby);
    }
    ColorOddEven();
    // A second pass shortly afterwards picks up changes to the parent's children made since the
    // first.
    colourAgain_ = StartStep(ColourAgainSoon());
    CheckSolo();
}

platform::TimedStep LobbyList::ColourAgainSoon() {
    co_await platform::WaitSeconds(0.05);
    ColorOddEven();
}

// Colours by position under the parent, not by map order. Children without a row component are
// skipped and do not flip the colour, so the first real row is even.
void LobbyList::ColorOddEven() {
    auto* parent = Parent.Get();
    if (!parent) return;
    bool even = true;
    for (auto* child : parent->Children()) {
        auto* row = child->GetComponent<SelectableZoRow>();
        if (!row) continue;
        row->SetEven(even);
        even = !even;
    }
}

// Offers solo play while no shown row has a lobby in the UI language, so an empty browser offers
// it too. It looks at the rows, not at the recent listings: a lobby that was filtered out does not
// count.
void LobbyList::CheckSolo() {
    auto* solo = LobbyListSoloPlay.Get();
    if (!solo) return;
    const Language ui = services_.loc ? services_.loc->ActiveLanguage() : Language::English;
    bool anyInLanguage = false;
    for (const auto& [id, handle] : spawned_)
        if (auto* row = handle.Get(); row && LobbyListEntry::LobbyLanguage(row->Data) == ui) anyInLanguage = true;
    solo->SetActive(!anyInLanguage);
}

void LobbyList::SetCurrent(LobbyListEntry& entry) {
    // Picking the selected row again must not deactivate it or repeat the sound.
    if (Current.Get() == &entry) return;
    if (auto* previous = Current.Get()) previous->Deactivate();
    Current = &entry;
    if (auto* ok = OkButton.Get()) ok->SetInteractable(true);
    if (services_.clickSound) services_.clickSound();
}

void LobbyList::Ok() {
    Object().SetActive(false);
    // Joins from the row's own copy of the record; without a selection the browser just closes.
    if (auto* current = Current.Get(); current && services_.joinLobby) services_.joinLobby(current->Data);
    Cancel();
    if (services_.clickSound) services_.clickSound();
}

void LobbyList::Cancel() {
    Object().SetActive(false);
    if (services_.backSound) services_.backSound();
}

void LobbyList::InstantStartRobo() {
    if (!services_.clickFriendsMatch) return;
    // Set before the click, so that the request is already in place if the click opens the lobby
    // at once. The early return above keeps a request from being left behind when no match can be
    // opened.
    if (services_.instantRobotRequest != nullptr) *services_.instantRobotRequest = true;
    services_.clickFriendsMatch();
}

}  // namespace scrivora
