// The player list both layouts share: one slot per connected player listed in the host's record, in
// a stable order.
#include "lobby/screen/LobbyPlayerList_Abstract.h"

#include <algorithm>
#include <set>

#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Keeps one slot per player who is both connected and listed in the host's record.
// UpdatePlayersToShow does the work: it overlays the local state, skips records whose hash is
// unchanged, drops slots of players who are gone, makes or refreshes the others in host-first
// order and lets the layout's CheckShiftNecessary fit the grid. That call may destroy and remake
// every slot, so the code here finds slots again by player id and holds no slot pointer across it.
// OnUpdate follows the current match so that OnPlayerLeft can drop a slot between two records.
LobbyPlayerInfo_Abstract* LobbyPlayerList_Abstract::MakeSlot() {
    const SlotTemplate slotTemplate = GetPlayerTemplateToUse();
    return slotTemplate ? slotTemplate(GetContainerToUse()) : nullptr;
}

// Appends to the size's list and does not clear it; a layout that builds its placeholders again
// has to empty the list first.
void LobbyPlayerList_Abstract::MakePlaceholders(platform::SceneObject& container, LobbyGridSize size, int count) {
    if (!templates_.makePlaceholder) return;
    for (int i = 0; i < count; ++i) {
        platform::SceneObject* placeholder = templates_.makePlaceholder(container, size);
        placeholder->SetAsLastSibling();
        emptyPolaroids_[static_cast<int>(size)].emplace_back(placeholder);
    }
}

void LobbyPlayerList_Abstract::SortHostFirst(
    std::vector<std::pair<SkiffPresence, std::optional<GameSpecPlayer>>>& slots) const {
    const std::string hostId = Sync() ? Sync()->Match().HostPlayerId() : std::string();
    std::stable_sort(slots.begin(), slots.end(), [&](const auto& a, const auto& b) {
        const bool aHost = a.first.PlayfabUserId == hostId, bHost = b.first.PlayfabUserId == hostId;
        // With the host as player 3, the numbers 1, 2, 3 come out as 3, 1, 2.
        if (aHost != bHost) return aHost;
        return a.first.PlayerNumber < b.first.PlayerNumber;
    });
}

void LobbyPlayerList_Abstract::OnUpdate() { WatchMatch(); }

// Runs on each update and each record, so an unchanged match returns at the address comparison. On
// a change the old subscription goes first; with no lobby the list is left without one until a
// match appears.
void LobbyPlayerList_Abstract::WatchMatch() {
    LobbySyncController* sync = Sync();
    const ISkiffMatchLink* match = sync ? &sync->Match() : nullptr;
    if (match == watched_) return;
    watched_ = match;
    left_.Reset();
    if (sync == nullptr) return;
    left_ = sync->Match().OnRemotePlayerLeft.SubscribeScoped([this](const SkiffPresence* presence) {
        if (presence != nullptr) OnPlayerLeft(*presence);
    });
}

bool LobbyPlayerList_Abstract::IsPlayerMuted(const std::string& playerId) const {
    return seams_.mutedPlayers != nullptr && seams_.mutedPlayers->Value().contains(playerId);
}

// SlotOf is asked first, so a player without a slot in the tracker gets no colour and
// TryGetColorForUser is not reached.
std::optional<platform::Color> LobbyPlayerList_Abstract::ColourOf(const std::string& playerId) const {
    PlayerColour colour;
    if (colours_ == nullptr || !colours_->SlotOf(playerId) || !colours_->TryGetColorForUser(playerId, true, colour))
        return std::nullopt;
    return platform::Color{colour.r, colour.g, colour.b, colour.a};
}

// A rejected slot leaves displayed_ as long as it was, which is how the caller notices. At 16
// slots the new one is destroyed here, so the caller must not touch it again.
void LobbyPlayerList_Abstract::AddPlayerToGrid(LobbyPlayerInfo_Abstract* slot) {
    std::erase_if(displayed_, [](const auto& s) { return !s; });
    if (displayed_.size() >= kMaxSlots) {
        LogHelper::Warn("Unable to add player to lobby grid because it's full!");
        platform::SceneObject::DestroyImmediate(&slot->Object());
        return;
    }
    if (std::any_of(displayed_.begin(), displayed_.end(), [slot](const auto& s) { return s.Get() == slot; })) {
        LogHelper::Warn("Unable to add player to lobby grid because we think they're already displayed!");
        return;
    }
    displayed_.emplace_back(slot);
    slot->Object().SetParent(&GetContainerToUse());
    slot->Object().SetAsLastSibling();
}

void LobbyPlayerList_Abstract::RemoveSlot(LobbyPlayerInfo_Abstract* slot) {
    // The handle leaves the list before the object is destroyed; the pointer is dead once this
    // returns.
    std::erase_if(displayed_, [slot](const auto& s) { return !s || s.Get() == slot; });
    platform::SceneObject::DestroyImmediate(&slot->Object());
}

void LobbyPlayerList_Abstract::UpdatePlayersToShow(const scrivora::GameSpec& spec) {
    WatchMatch();
    LobbySyncController* sync = Sync();
    if (sync == nullptr) return;
    const std::string localId = sync->Match().LocalPlayerId();

    // The local player's entry carries the local ready flag, avatar and badge at once.
    std::vector<GameSpecPlayer> merged;
    merged.reserve(spec.PlayersAtStartOfGame.size());
    for (const auto& entry : spec.PlayersAtStartOfGame) {
        if (!entry) continue;
        GameSpecPlayer copy = *entry;
        if (copy.PlayfabUserId == localId) {
            copy.Ready = sync->LocalOnlyState.Ready;
            // An empty local avatar id keeps the one from the record.
            if (!sync->LocalOnlyState.AvatarId.empty()) copy.AvatarId = sync->LocalOnlyState.AvatarId;
            copy.SelectedBadge = sync->LocalOnlyState.SelectedBadge;
        }
        merged.push_back(std::move(copy));
    }

    // Unsigned addition wraps where signed overflow would be undefined. A sum does not depend on
    // order either, so the same entries in another order count as no change.
    std::uint32_t sum = 0;
    for (const auto& entry : merged) sum += static_cast<std::uint32_t>(entry.GetHashCodeFull(spec));
    const auto hash = static_cast<std::int32_t>(sum);
    if (hash == lastHash_) return;
    lastHash_ = hash;

    const std::vector<SkiffPresence> connected = sync->ConnectedPlayers();
    std::set<std::string> connectedIds;
    for (const auto& p : connected) connectedIds.insert(p.PlayfabUserId);
    // Walks a copy because RemoveSlot erases from displayed_.
    for (const auto& handle : std::vector(displayed_))
        if (auto* slot = handle.Get(); slot && !connectedIds.contains(slot->Player().PlayfabUserId)) RemoveSlot(slot);
    CheckShiftNecessary(false);

    // Points into connected and merged, which must not grow or move until the last Init.
    struct Pair {
        const SkiffPresence* presence;
        const GameSpecPlayer* entry;
    };
    std::vector<Pair> pairs;
    for (const auto& presence : connected) {
        const auto found = std::find_if(merged.begin(), merged.end(), [&](const GameSpecPlayer& e) {
            return e.PlayfabUserId == presence.PlayfabUserId;
        });
        if (found != merged.end()) pairs.push_back({&presence, &*found});
    }
    const std::string hostId = sync->Match().HostPlayerId();
    std::stable_sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) {
        const bool aHost = a.presence->PlayfabUserId == hostId, bHost = b.presence->PlayfabUserId == hostId;
        if (aHost != bHost) return aHost;
        return a.presence->PlayerNumber < b.presence->PlayerNumber;
    });

    for (const Pair& pair : pairs) {
        LobbyPlayerInfo_Abstract* slot = nullptr;
        for (const auto& handle : displayed_)
            if (auto* s = handle.Get(); s && s->Player().PlayfabUserId == pair.presence->PlayfabUserId) slot = s;
        if (slot == nullptr) {
            // Made for the grid size settled by the check above; if the new count needs another
            // size, the check at the end corrects it.
            slot = MakeSlot();
            if (slot == nullptr) continue;
            const std::size_t before = displayed_.size();
            AddPlayerToGrid(slot);
            if (displayed_.size() == before) continue;
        }
        slot->Init(*pair.presence, *pair.entry);
        // Moving each slot to the end in sorted order leaves the siblings in that order; the
        // placeholders move behind them in the last check.
        slot->Object().SetAsLastSibling();
    }

    for (auto* slot : DisplayedSlots())
        if (slot->IsHost()) {
            hostPlayerNick_ = slot->Parts().NameLabel ? slot->Parts().NameLabel->Text() : slot->Name();
            break;
        }
    if (colours_ != nullptr) colours_->UpdateRegisteredUsers({connectedIds.begin(), connectedIds.end()});
    CheckShiftNecessary(false);
}

void LobbyPlayerList_Abstract::OnPlayerLeft(const SkiffPresence& presence) {
    for (const auto& handle : std::vector(displayed_)) {
        LobbyPlayerInfo_Abstract* slot = handle.Get();
        if (slot == nullptr || slot->Player().PlayfabUserId != presence.PlayfabUserId) continue;
        // Read before RemoveSlot destroys the slot. The phone layout rebuilds its cards on this
        // flag; the desktop grid ignores it.
        const bool wasHost = slot->IsHost();
        RemoveSlot(slot);
        // The record no longer matches what is shown: the next one refreshes.
        lastHash_ = 0;
        CheckShiftNecessary(wasHost);
        return;
    }
}

std::vector<LobbyPlayerInfo_Abstract*> LobbyPlayerList_Abstract::DisplayedSlots() const {
    std::vector<LobbyPlayerInfo_Abstract*> out;
    for (const auto& handle : displayed_)
        if (auto* slot = handle.Get()) out.push_back(slot);
    // displayed_ is in order of adding, so the grid order has to come from the sibling index.
    std::sort(out.begin(), out.end(), [](LobbyPlayerInfo_Abstract* a, LobbyPlayerInfo_Abstract* b) {
        return a->Object().SiblingIndex() < b->Object().SiblingIndex();
    });
    return out;
}

int LobbyPlayerList_Abstract::ShownPlaceholders() const {
    int shown = 0;
    for (const auto& p : emptyPolaroids_[PlaceholderListIndex()])
        if (p && p->ActiveSelf()) ++shown;
    return shown;
}

void LobbyPlayerList_Abstract::UpdateEmptyPolaroidCount(int count) {
    // With 16 placeholders and a count of 1, number 0 is shown and the other 15 are hidden.
    auto& list = emptyPolaroids_[PlaceholderListIndex()];
    int i = 0;
    for (const auto& handle : list) {
        if (auto* placeholder = handle.Get()) {
            const bool shown = i < count;
            if (placeholder->ActiveSelf() != shown) placeholder->SetActive(shown);
            placeholder->SetAsLastSibling();
        }
        ++i;
    }
}

}  // namespace scrivora
