#pragma once
// The settings record of a lobby and of the match started from it, and a party message
// itself (header 101): the host re-broadcasts it whole after every change.
//
// Wire choice: PlayerLimit (16) and MinTrustScore (1) are always written, so a host's 0
// reaches the peers as 0 and not as the constructor's value. A body without them (an older
// sender) still reads as 16 and 1.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/DeterministicHasher.h"
#include "core/GlobalVars.h"
#include "net/party/MatchEnums.h"
#include "net/party/PartyMessage.h"
#include "net/party/SkiffPresence.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

// Drawing options of the match settings.
struct BrushOptions {
    GameColorMode ColorMode = GameColorMode::Single;
    GameSpecialMode StrokeMode = GameSpecialMode::Normal;
    std::int32_t STime = 0;  // drawing time per turn, seconds
    bool MultipleBrushes = false;
    bool FastMode = false;        // shortened presentations
    std::int32_t SGuessTime = 0;  // guessing time per turn, seconds

    // "ColorMode: Single, StrokeMode: Normal, RoundTime: 60, GuessTime: 30, MultiBrush: False, FastMode: False"
    std::string ToString() const;
    // The six fields in field order.
    std::int32_t GetValueHash() const;

    bool operator==(const BrushOptions&) const = default;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "ColorMode", &BrushOptions::ColorMode),
                      Field(2, "StrokeMode", &BrushOptions::StrokeMode), Field(3, "STime", &BrushOptions::STime),
                      Field(4, "MultipleBrushes", &BrushOptions::MultipleBrushes),
                      Field(5, "FastMode", &BrushOptions::FastMode), Field(6, "SGuessTime", &BrushOptions::SGuessTime));
    }
};

// A player's store platform.
struct UserPlatformInfo {
    StorePlatform Platform = StorePlatform::None;
    std::string PlatformId;  // the platform's user or device id

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Platform", &UserPlatformInfo::Platform),
                      Field(2, "PlatformId", &UserPlatformInfo::PlatformId));
    }
};

class GameSpec;
class WordListSelection;

// One player's entry in the settings. Entries are equal when their user ids are.
class GameSpecPlayer {
public:
    std::string PlayfabUserId;  // the title user id, as towards the relays
    std::string AvatarId;       // catalogue id of the selected character
    bool Ready = false;
    std::shared_ptr<UserPlatformInfo> PlatformInfo;  // none until the player sent it
    bool IsStreaming = false;
    BadgeType SelectedBadge = BadgeType::None;

    GameSpecPlayer() = default;
    GameSpecPlayer(std::string playfabUserId, std::string characterCatalogId, bool ready)
        : PlayfabUserId(std::move(playfabUserId)), AvatarId(std::move(characterCatalogId)), Ready(ready) {}

    // A phone store platform (Google Play, iOS, generic Android).
    bool IsMobile() const;

    std::int32_t GetHashCode() const;
    bool Equals(const GameSpecPlayer* other) const { return other != nullptr && other->PlayfabUserId == PlayfabUserId; }
    bool operator==(const GameSpecPlayer& other) const { return Equals(&other); }

    // Changes whenever something shown about the player changes; compared within one run.
    std::int32_t GetHashCodeFull(const GameSpec& spec) const;

    // The same six values; PlatformInfo is shared.
    std::shared_ptr<GameSpecPlayer> Clone() const { return std::make_shared<GameSpecPlayer>(*this); }

    std::string ToString() const { return "GameSpecPlayer " + PlayfabUserId; }

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "PlayfabUserId", &GameSpecPlayer::PlayfabUserId),
                      Field(2, "AvatarId", &GameSpecPlayer::AvatarId), Field(3, "Ready", &GameSpecPlayer::Ready),
                      Field(4, "PlatformInfo", &GameSpecPlayer::PlatformInfo),
                      Field(5, "IsStreaming", &GameSpecPlayer::IsStreaming),
                      Field(6, "SelectedBadge", &GameSpecPlayer::SelectedBadge));
    }
};

class GameSpec final : public PartyMessageOf<GameSpec> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{101};
    static constexpr std::string_view kTypeName = "GameSpec";

    bool IsLobbyLocked = false;
    GameMode Mode = GameMode::Chain;
    std::uint8_t RoundCount = 0;
    std::int8_t ChainLength = 0;     // -6 to 6
    std::uint8_t PAGranularity = 0;  // pixel-art grid granularity, at most 3
    bool ProvideOwnWords = false;
    std::string RoomCode;
    bool InMatch = false;
    std::vector<std::shared_ptr<GameSpecPlayer>> PlayersAtStartOfGame;  // join order
    scrivora::BrushOptions BrushOptions;
    std::string WordListAssetId;
    std::string WordListName;
    Language Lang = Language::English;
    WireOrderedSet<std::string> BannedPlayerIds;
    bool AnonymousVoting = false;
    std::uint8_t PlayerLimit = GlobalVars::MAX_PLAYERS;
    std::uint8_t MinTrustScore = 1;

    GameSpec() = default;
    GameSpec(const GameSpec&) = default;
    GameSpec& operator=(const GameSpec&) = default;

    // Any entry streams.
    bool HostIsStreaming() const;
    // The mode's minimum, one less for Sync with a streaming host (the audience plays too).
    int MinPlayers() const;
    std::vector<std::string> PlayerIdsAtStartOfGame() const;
    // The first entry with exactly this id, or null.
    std::shared_ptr<GameSpecPlayer> GetPlayerFromGameSpec(std::string_view playerId) const;
    // The match scene of the mode for the running platform (ML, Sync, else Chain).
    std::string SceneName() const;

    // Every field copied; the list and the set are new containers holding the same entries.
    GameSpec Clone() const { return *this; }

    // Part hashes: without a hasher each starts its own at 17 and returns its value; with
    // one, they add to it and return the running value. Compared within one run only.
    std::int32_t GetWordlistHashCode(DeterministicHasher* hasher = nullptr) const;
    // Sets WordListAssetId and WordListName to the built-in word list of the interface
    // language and makes the client's word loader use it; Lang stays.
    void LoadWordlistForCurrentLanguage(WordListSelection& words);
    std::int32_t GetGameModeHashCode(DeterministicHasher* hasher = nullptr) const;
    std::int32_t GetGameModifierHashCode(DeterministicHasher* hasher = nullptr) const;
    std::int32_t GetHashCode() const;

    // The record as JSON text, for log lines.
    std::string AsString(bool indented) const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "IsLobbyLocked", &GameSpec::IsLobbyLocked), Field(2, "Mode", &GameSpec::Mode),
                      Field(3, "RoundCount", &GameSpec::RoundCount), Field(4, "ChainLength", &GameSpec::ChainLength),
                      Field(5, "PAGranularity", &GameSpec::PAGranularity),
                      Field(6, "ProvideOwnWords", &GameSpec::ProvideOwnWords),
                      Field(7, "RoomCode", &GameSpec::RoomCode), Field(8, "InMatch", &GameSpec::InMatch),
                      Field(9, "PlayersAtStartOfGame", &GameSpec::PlayersAtStartOfGame).Replace(),
                      Field(10, "BrushOptions", &GameSpec::BrushOptions),
                      Field(11, "WordListAssetId", &GameSpec::WordListAssetId),
                      Field(12, "WordListName", &GameSpec::WordListName), Field(13, "Lang", &GameSpec::Lang),
                      Field(14, "BannedPlayerIds", &GameSpec::BannedPlayerIds),
                      Field(15, "AnonymousVoting", &GameSpec::AnonymousVoting),
                      Field(16, "PlayerLimit", &GameSpec::PlayerLimit).AlwaysWritten(),
                      Field(17, "MinTrustScore", &GameSpec::MinTrustScore).AlwaysWritten());
    }
};

// Brings the settings' player list in line with the players connected to the relay match.
class SpecValidator {
public:
    // connectedPlayers: the relay match's connected players (remote ones not missing, then
    // the local one). Appends entries for connected players without one, in join order, and
    // removes every entry of a player who is not connected. Nothing for a null record.
    static void CheckAndFix(GameSpec* spec, std::span<const SkiffPresence> connectedPlayers);
};

}  // namespace scrivora
