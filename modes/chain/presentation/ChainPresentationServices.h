#pragma once
// What the round-end screens (presentation, vote box, curation) ask of the match and of
// the subsystems above them: players, settings, the sends, texts, characters, sounds, the
// saved-match store and the audience vote display. FromRoundManager() answers the match's
// part from the Chain match of the round manager it is given, the scene's builder and the
// root the rest (ListWiring names the required ones left empty); the tests give their own,
// and the few pictures outside a match (the ending's) only what they show. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "drawing/GameSpecialMode.h"
#include "drawing/LineInformation.h"
#include "match/chain/ChainSummary.h"
#include "net/sync/SyncEnums.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMath.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class ChainRoundManager;
class MatchContext;
class DrawModule;
class DrawingContainerLookup;
class DrawingContext;
class PlayerColorTracker;

// A match player as the round-end screens show it.
struct PresentedPlayer {
    std::uint8_t index = 0;
    std::string id;         // account id
    std::string nick;       // display-safe name
    std::string character;  // character id
    platform::Color colour{1, 1, 1, 1};
};

struct ChainPresentationSettings {
    bool fastMode = false;
    GameSpecialMode strokeMode = GameSpecialMode::Normal;
    bool anonymousVoting = false;
    bool devMode = false;
    bool isMobile = false;
    std::string wordListName;
    int paGranularity = 0;  // the pixel grid's granularity in pixel-art matches
};

struct ChainPresentationServices {
    static constexpr std::uint8_t kNoPlayer = 255;

    // ---- the match
    // The client's match framework state: the pictures' moderation covers are its. None
    // (pictures outside a match): shown uncovered.
    MatchContext* match = nullptr;
    RequiredHook<std::optional<PresentedPlayer>(std::uint8_t index)> playerByIndex{"ChainPresentationServices",
                                                                                   "playerByIndex"};
    RequiredHook<std::optional<PresentedPlayer>(const std::string& id)> playerById{"ChainPresentationServices",
                                                                                   "playerById"};
    // kNoPlayer without a local player.
    RequiredHook<std::uint8_t()> localPlayerIndex{"ChainPresentationServices", "localPlayerIndex"};
    RequiredHook<std::string()> localPlayerId{"ChainPresentationServices", "localPlayerId"};
    // Registered, not booted players' indices: the voters.
    RequiredHook<std::vector<std::uint8_t>()> voterIndices{"ChainPresentationServices", "voterIndices"};
    RequiredHook<ChainPresentationSettings()> settings{"ChainPresentationServices", "settings"};
    RequiredHook<std::uint32_t()> currentGameRound{"ChainPresentationServices", "currentGameRound"};
    RequiredHook<bool()> inRoundEnding{"ChainPresentationServices", "inRoundEnding"};
    RequiredHook<bool()> isHost{"ChainPresentationServices", "isHost"};
    // The round's chains by ascending starter (the chain store builds them first).
    RequiredHook<std::vector<std::shared_ptr<ChainSummary>>(std::uint32_t round)> summariesForRound{
        "ChainPresentationServices", "summariesForRound"};
    RequiredHook<DrawingContainerLookup*()> drawings{"ChainPresentationServices", "drawings"};
    RequiredHook<void(bool pleaseWait)> setPleaseWait{"ChainPresentationServices", "setPleaseWait"};

    // ---- the sends (everybody: vote and confirmation; to the host: the curation pick)
    RequiredHook<void(bool positive, bool isAutoAccept)> sendVote{"ChainPresentationServices", "sendVote"};
    RequiredHook<void(bool isAutoAccept)> sendConfirm{"ChainPresentationServices", "sendConfirm"};
    RequiredHook<void(std::int32_t rewardedChainIdx)> sendCuratedChoice{"ChainPresentationServices",
                                                                        "sendCuratedChoice"};
    // The host's audience poll and its evaluation (streaming hosts).
    // Optional: only a streaming host polls its audience; empty: no poll.
    OptionalHook<void()> startStreamerWordMatchPoll;
    // Optional: only a streaming host polls its audience; empty: no evaluation.
    OptionalHook<void()> evaluateAudienceVote;

    // ---- screens
    const TextLookup* uiTexts = nullptr;
    RequiredHook<std::string(const std::string& key, const std::map<std::string, std::string>& args)> localiseSmart{
        "ChainPresentationServices", "localiseSmart"};
    // Characters: shows `character` in `area` (its old children replaced).
    RequiredHook<void(platform::SceneObject& area, const std::string& character, CharacterAnim anim)> placeCharacter{
        "ChainPresentationServices", "placeCharacter"};
    // The voters' heads; none: the vote box shows no heads.
    ICharacterViews* characters = nullptr;
    // Required: the head of an audience member's start word takes the free character its
    // name maps to (empty answer: the default head).
    RequiredHook<std::string(const std::string& username)> freeCharFromUsername{"ChainPresentationServices",
                                                                                "freeCharFromUsername"};
    // Spawns one replayed stroke into `container` (PresentationLineSpawner).
    RequiredHook<void(platform::SceneObject& container, const LineInformation& line)> spawnLine{
        "ChainPresentationServices", "spawnLine"};
    // The client's drawing state: the pictures show whole drawings through its shared
    // display (VectorDrawingContainerExtensions), as the ending does. None: they stay empty.
    DrawingContext* drawingContext = nullptr;
    // The local player's drawing canvas: the presentation's pixel grid is set up with it
    // in pixel-art matches (none: pixel drawings replay like strokes).
    RequiredHook<DrawModule*()> localDrawModule{"ChainPresentationServices", "localDrawModule"};
    RequiredHook<void(const std::string& clip, float volume)> playSound{"ChainPresentationServices", "playSound"};

    // ---- the saved-match store: the round's chains with their canvas size (-1 when not
    // pixel art) and image export; handing the same round again replaces it.
    RequiredHook<void(std::uint32_t round, const std::string& wordList,
                      const std::vector<std::shared_ptr<ChainSummary>>& chains, int width, int height,
                      bool exportImages)>
        startOrSetChain{"ChainPresentationServices", "startOrSetChain"};
    // ---- the audience vote display: shown with the counts, or hidden.
    // Optional: only a streaming client shows the audience vote; empty: none shown.
    OptionalHook<void(bool shown, std::int32_t yes, std::int32_t no)> showAudienceVotes;
    // The audience's word-match result arrived: the display shows the vote as decided.
    // Optional: only a streaming client shows the audience vote; empty: none shown.
    OptionalHook<void()> finaliseAudienceVotes;
    // A streaming platform's icon for the audience's entries (none: no icon is shown).
    RequiredHook<std::shared_ptr<const platform::Sprite>(Platform service)> streamingIcon{"ChainPresentationServices",
                                                                                          "streamingIcon"};

    // Texts and the player look-ups with fallbacks, for the screens.
    std::string Loc(const std::string& key) const { return UiTextOf(uiTexts, key); }
    std::string Smart(const std::string& key, const std::map<std::string, std::string>& args) const;
    std::optional<PresentedPlayer> Player(std::uint8_t index) const {
        return playerByIndex ? playerByIndex(index) : std::nullopt;
    }
    std::uint8_t LocalIndex() const { return localPlayerIndex ? localPlayerIndex() : kNoPlayer; }
    // The background pictures are shown on; optional: pictures outside a match show on white.
    OptionalHook<platform::Color()> canvasColour;
    platform::Color CanvasColour() const { return canvasColour ? canvasColour() : platform::Color{1, 1, 1, 1}; }
    std::string LocalId() const { return localPlayerId ? localPlayerId() : std::string(); }
    ChainPresentationSettings Settings() const { return settings ? settings() : ChainPresentationSettings{}; }
    void Sound(const std::string& clip, float volume) const {
        if (playSound) playSound(clip, volume);
    }
    void PlaceCharacter(platform::SceneObject& area, const std::string& character, CharacterAnim anim) const;
    std::shared_ptr<const platform::Sprite> StreamingIcon(Platform service) const {
        return streamingIcon && service != Platform::None ? streamingIcon(service) : nullptr;
    }

    // Answers from the Chain match of `roundManager` while it lives (none after).
    // `colours` gives the client's colour tracker (the one the lobby registers the players
    // in, kept into the match); without one, or while it gives none, players are coloured
    // by their index.
    static ChainPresentationServices FromRoundManager(ChainRoundManager& roundManager,
                                                      std::function<const PlayerColorTracker*()> colours = {});
    // The same through a weak handle: none (the root's census) answers as a match that ended.
    static ChainPresentationServices FromRoundManager(platform::Handle<ChainRoundManager> roundManager,
                                                      std::function<const PlayerColorTracker*()> colours);

    // The required hooks left empty.
    void ListWiring(WiringGaps& gaps) const;

    // A player's colour on the bright cards: the tracker's for the account when given
    // (its own fallback for an unknown one), else a fixed colour of the player index.
    static platform::Color PlayerColour(const PlayerColorTracker* colours, std::uint8_t index, const std::string& id);
};

}  // namespace scrivora
