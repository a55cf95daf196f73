// The lobby and match settings record: its deterministic hashes and text forms.
#include "net/party/GameSpecRecord.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "net/party/WordListSelection.h"
#include "platform/codec/JsonText.h"

namespace scrivora {
namespace {

// Computes the settings record's hashes and texts, answers questions about its players and matches
// its player list to who is connected. The full hash passes one hasher through the word list, mode
// and modifier parts, then adds the remaining fields, the players and the banned ids. Player
// entries may be null, and the code that walks them allows for that. Most of it only reads;
// SpecValidator and the word list loader change the record in place.
const char* BoolText(bool value) { return value ? "True" : "False"; }

// Adds to the caller's hasher, or to a fresh one started at 17.
template <class Add>
std::int32_t HashInto(DeterministicHasher* hasher, Add&& add) {
    DeterministicHasher own;
    DeterministicHasher& target = hasher != nullptr ? *hasher : own;
    add(target);
    // With a caller's hasher this value also covers whatever was added before the call, so it is a
    // part's own hash only when no hasher was passed.
    return target.GetHashCode();
}

}  // namespace

std::string BrushOptions::ToString() const {
    // The labels differ from the field names: RoundTime prints STime and GuessTime prints
    // SGuessTime.
    return "ColorMode: " + EnumToString(ColorMode) + ", StrokeMode: " + EnumToString(StrokeMode) +
           ", RoundTime: " + std::to_string(STime) + ", GuessTime: " + std::to_string(SGuessTime) +
           ", MultiBrush: " + BoolText(MultipleBrushes) + ", FastMode: " + BoolText(FastMode);
}

std::int32_t BrushOptions::GetValueHash() const {
    DeterministicHasher hasher;
    hasher.Add(static_cast<std::int32_t>(ColorMode))
        .Add(static_cast<std::int32_t>(StrokeMode))
        .Add(STime)
        .Add(MultipleBrushes)
        .Add(FastMode)
        .Add(SGuessTime);
    return hasher.GetHashCode();
}

bool GameSpecPlayer::IsMobile() const {
    // False can also mean that the platform is not known yet.
    if (!PlatformInfo) return false;
    const StorePlatform platform = PlatformInfo->Platform;
    return platform == StorePlatform::GooglePlay || platform == StorePlatform::IOS ||
           platform == StorePlatform::AndroidGeneric;
}

// Uses the id alone to agree with Equals: two entries that differ only in Ready are equal and must
// hash alike.
std::int32_t GameSpecPlayer::GetHashCode() const { return FixedStringHash(PlayfabUserId); }

// The lobby lock comes from the record, so toggling it alters the input of every player's hash.
// PlatformInfo is left out, and a change to it alone goes unnoticed here and in
// GameSpec::GetHashCode.
std::int32_t GameSpecPlayer::GetHashCodeFull(const GameSpec& spec) const {
    DeterministicHasher hasher;
    hasher.Add(PlayfabUserId)
        .Add(AvatarId)
        .Add(Ready)
        .Add(spec.IsLobbyLocked)
        .Add(IsStreaming)
        .Add(static_cast<std::int32_t>(SelectedBadge));
    return hasher.GetHashCode();
}

bool GameSpec::HostIsStreaming() const {
    return std::any_of(PlayersAtStartOfGame.begin(), PlayersAtStartOfGame.end(),
                       [](const auto& player) { return player && player->IsStreaming; });
}

int GameSpec::MinPlayers() const {
    const int minimum = GlobalVars::MinPlayers(static_cast<std::uint8_t>(Mode));
    // The condition groups as (Sync and streaming), then the choice: a Sync minimum of 3 would
    // become 2 with a streaming entry, while other modes keep 3.
    return Mode == GameMode::Sync && HostIsStreaming() ? minimum - 1 : minimum;
}

std::vector<std::string> GameSpec::PlayerIdsAtStartOfGame() const {
    std::vector<std::string> ids;
    ids.reserve(PlayersAtStartOfGame.size());
    // A null entry yields an empty string, which keeps each id at the same index as its player.
    for (const auto& player : PlayersAtStartOfGame) ids.push_back(player ? player->PlayfabUserId : std::string());
    return ids;
}

std::shared_ptr<GameSpecPlayer> GameSpec::GetPlayerFromGameSpec(std::string_view playerId) const {
    for (const auto& player : PlayersAtStartOfGame) {
        // Hands out the list's own entry, not a copy, so changes made through it change the
        // record.
        if (player && player->PlayfabUserId == playerId) return player;
    }
    return nullptr;
}

std::string GameSpec::SceneName() const {
    switch (Mode) {
        case GameMode::ML: return GlobalVars::SCENE_ACTIVE_PLATFORM_ML();
        case GameMode::Sync: return GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC();
        // Chain and any value outside the enum's known modes end here, so a scene name is returned
        // in every case.
        default: return GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN();
    }
}

std::int32_t GameSpec::GetWordlistHashCode(DeterministicHasher* hasher) const {
    return HashInto(hasher,
                    [&](DeterministicHasher& h) { h.Add(WordListAssetId).Add(WordListName).Add(ProvideOwnWords); });
}

std::int32_t GameSpec::GetGameModeHashCode(DeterministicHasher* hasher) const {
    return HashInto(hasher, [&](DeterministicHasher& h) { h.Add(static_cast<std::uint8_t>(Mode)); });
}

std::int32_t GameSpec::GetGameModifierHashCode(DeterministicHasher* hasher) const {
    return HashInto(hasher, [&](DeterministicHasher& h) {
        h.Add(RoundCount)
            .Add(static_cast<std::int32_t>(ChainLength))
            .Add(PAGranularity)
            .Add(BrushOptions.GetValueHash())
            .Add(AnonymousVoting);
    });
}

std::int32_t GameSpec::GetHashCode() const {
    DeterministicHasher hasher;
    // The returned running values are ignored, because all three calls add to the same local
    // hasher that is read at the end.
    GetWordlistHashCode(&hasher);
    GetGameModeHashCode(&hasher);
    GetGameModifierHashCode(&hasher);
    hasher.Add(IsLobbyLocked)
        .Add(RoomCode)
        .Add(InMatch)
        .Add(static_cast<std::uint8_t>(Lang))
        .Add(PlayerLimit)
        .Add(MinTrustScore);
    for (const auto& player : PlayersAtStartOfGame) {
        if (player) {
            hasher.Add(player->GetHashCodeFull(*this));
        } else {
            // A null entry still adds something, so a list with a gap feeds the hasher differently
            // from one without it.
            hasher.Add(nullptr);
        }
    }
    for (const std::string& id : BannedPlayerIds) hasher.Add(id);
    return hasher.GetHashCode();
}

std::string GameSpec::AsString(bool indented) const { return platform::DumpJson(ToJson(), indented ? 2 : -1); }

void SpecValidator::CheckAndFix(GameSpec* spec, std::span<const SkiffPresence> connectedPlayers) {
    if (spec == nullptr) return;
    std::vector<const SkiffPresence*> byJoinOrder;
    byJoinOrder.reserve(connectedPlayers.size());
    for (const SkiffPresence& presence : connectedPlayers) byJoinOrder.push_back(&presence);
    // Sorts pointers, leaving the caller's span untouched. Players with equal numbers keep the
    // order they came in.
    std::stable_sort(byJoinOrder.begin(), byJoinOrder.end(),
                     [](const SkiffPresence* a, const SkiffPresence* b) { return a->PlayerNumber < b->PlayerNumber; });

    // This copy is what both passes walk or search, so appending to and erasing from the live list
    // can't invalidate the iteration. With entries A, B, C and connected C (1), D (3), B (4), D is
    // appended and A removed, leaving B, C, D; existing entries are not re-sorted.
    const std::vector<std::shared_ptr<GameSpecPlayer>> snapshot = spec->PlayersAtStartOfGame;
    auto inSnapshot = [&](const std::string& id) {
        return std::any_of(snapshot.begin(), snapshot.end(),
                           [&](const auto& p) { return p && p->PlayfabUserId == id; });
    };
    for (const SkiffPresence* presence : byJoinOrder) {
        if (!inSnapshot(presence->PlayfabUserId)) {
            // The new entry has no avatar and is not ready.
            spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(presence->PlayfabUserId, "", false));
        }
    }
    auto connected = [&](const std::string& id) {
        return std::any_of(connectedPlayers.begin(), connectedPlayers.end(),
                           [&](const SkiffPresence& p) { return p.PlayfabUserId == id; });
    };
    auto& players = spec->PlayersAtStartOfGame;
    for (const auto& entry : snapshot) {
        // Null entries are left in the list. With no connected players, every other entry goes.
        if (!entry || connected(entry->PlayfabUserId)) continue;
        const std::string gone = entry->PlayfabUserId;
        // Removes all entries with this id at once; a duplicate met later in the snapshot finds
        // nothing left to erase.
        std::erase_if(players, [&](const auto& p) { return p && p->PlayfabUserId == gone; });
    }
}

void GameSpec::LoadWordlistForCurrentLanguage(WordListSelection& words) {
    // Only the id and name are taken over, and ProvideOwnWords keeps its value. All three feed
    // GetWordlistHashCode.
    WordListSelection::BuiltInList list = words.UseBuiltInListForCurrentLanguage();
    WordListAssetId = std::move(list.id);
    WordListName = std::move(list.name);
}

}  // namespace scrivora
