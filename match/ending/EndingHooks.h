#pragma once
// What the ending asks of the rest of the client: the players of the match, the trust
// service, analytics, the phone services (orientation, the review prompt, the ending ad),
// quests and rewards, the character display, the ending chat, the pictures of the
// drawings and the way back to the lobby. The match scene's builder and the composition
// root fill them; required ones report when called empty, optional ones say what empty
// means. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DesignEvents.h"
#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "lobby/trust/TrustRatingTransfer.h"
#include "match/accolades/AccoladeMessages.h"
#include "net/party/GameSpecRecord.h"
#include "net/sync/SyncEnums.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Sprite.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class PlayerPraiser_Abstract;

// What the ending shows of a spawned player.
struct EndingPlayerView {
    std::string nick;         // display-safe
    std::string characterId;  // catalogue id of the character (empty: none)
    std::uint8_t playerIndex = 0;
    bool isLocal = false;
};

// One of a player's start-word drawings, as the slides show it.
struct EndingDrawing {
    std::int32_t drawingId = 0;
    std::string word;
    bool fromPhone = false;  // any of its lines was drawn on a phone
};

struct EndingHooks {
    bool isMobile = false;

    // ---- the match
    // A spawned player by account id (stand-in: none is found).
    // Optional: empty, the match scene answers it (FillEndingHooksFromMatch); so for the
    // next five.
    OptionalHook<std::optional<EndingPlayerView>(const std::string& id)> findPlayer;
    // The match's settings as this client holds them (stand-in: none, so no ratings).
    OptionalHook<const GameSpec*()> gameSpec;
    // The local account's title user id.
    OptionalHook<std::string()> ownId;
    // The local relay still holds a presence of the player (stand-in: no).
    OptionalHook<bool(const std::string& id)> inRelayMatch;
    // A display-safe name for an account id named in an accolade value (stand-in: the
    // spawned player's nick, else the id unchanged). Optional: the stand-in is the answer.
    OptionalHook<std::string(const std::string& id)> displayNameOfId;
    // The start-word drawings of a player, rounds 1 up, stored ones only (stand-in: none).
    OptionalHook<std::vector<EndingDrawing>(std::uint8_t playerIndex)> startDrawings;
    // Every drawing of a player, for the phone strip.
    OptionalHook<std::vector<EndingDrawing>(std::uint8_t playerIndex)> allDrawings;

    // ---- services
    // TrustManager.Rank of the lobby's trust client.
    RequiredHook<void(const std::string& id, RatingType type)> rank{"EndingHooks", "rank"};
    DesignEvents* design = nullptr;
    // Phones: MobileOrientation.ResetOrientation, the review prompt, the ending ad and the
    // played-one-game flag of the review prompt. Optional: phones only.
    OptionalHook<void()> resetOrientation;
    OptionalHook<bool()> shouldInitReviewFlow;
    OptionalHook<void()> initReviewFlow;
    OptionalHook<void()> showEndingAdIfDue;
    OptionalHook<void()> setPlayedOneGame;
    // Quests: whether the quest manager exists, its progress check, the special quest's
    // skins, whether a special quest runs, and completing it. Optional: the rewards root
    // fills them where the account services run; empty, no quests count.
    OptionalHook<bool()> hasQuestManager;
    OptionalHook<void()> checkQuestsProgress;
    OptionalHook<std::vector<std::string>()> specialQuestSkinIds;
    OptionalHook<bool()> hasSpecialQuest;
    OptionalHook<void()> completeSpecialQuest;
    // RewardHandler.TriggerTasks: the queued reward notices (optional, as the quests).
    OptionalHook<void()> triggerRewardTasks;
    // Shows a character in an area (idle, or the looping win animation).
    RequiredHook<void(platform::SceneObject& area, const std::string& characterId, bool win)> showCharacter{
        "EndingHooks", "showCharacter"};
    // The desktop ceremony's curtain (the stage's big curtain), built closed over `parent`;
    // the step it gives opens it and ends once it is open. Optional: empty, a plain curtain
    // slides up.
    OptionalHook<std::function<platform::TimedStep()>(platform::SceneObject& parent)> buildCurtain;
    // The phone ceremony's curtain (CurtainMover_M), built closed over `parent`: its
    // opening and its opening time in seconds. Optional: empty, or no opening, a plain curtain.
    struct PhoneCurtain {
        // Optional: phones only; empty, a plain curtain slides up.
        OptionalHook<void()> open;
        float openSeconds = 0;
    };
    OptionalHook<PhoneCurtain(platform::SceneObject& parent)> buildPhoneCurtain;
    // The character's head picture of the score rows; null: no head.
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& characterId)> characterHead{
        "EndingHooks", "characterHead"};
    // Builds the ending chat panel into its area (the chat panels' piece). Optional: the mode
    // scene's step fills it; empty, no ending chat.
    OptionalHook<void(platform::SceneObject& area)> buildChat;
    // The praise panel on the ending (the trust service's praise of another player), built
    // with these hooks. Optional: empty, the ending has no praise panel.
    OptionalHook<PlayerPraiser_Abstract*(platform::SceneObject& ending, const EndingHooks& hooks)> buildPraiser;
    // The ending's menu buttons (settings, the issue report, leaving to the main menu),
    // built into the ending's area. Optional: empty, the ending offers Back to lobby only.
    OptionalHook<void(platform::SceneObject& ending)> buildMenuButtons;
    // Builds the picture of a drawing into its frame. Optional: empty (headless), the word on
    // a card.
    OptionalHook<void(platform::SceneObject& frame, const EndingDrawing& drawing)> buildPicture;
    // A streaming platform's icon for an audience member's place (none: the place shows
    // the platform's colour).
    RequiredHook<std::shared_ptr<const platform::Sprite>(Platform service)> streamingIcon{"EndingHooks",
                                                                                          "streamingIcon"};
    // The localised UI text of a key, and a smart text with its arguments (optional: empty,
    // plain numbers stand in).
    const TextLookup* uiTexts = nullptr;
    OptionalHook<std::string(const std::string& key, const std::vector<std::pair<std::string, std::string>>& args)>
        localiseSmart;
    // The accolade's title and description for a nick. Optional: empty, the match's own.
    OptionalHook<std::pair<std::string, std::string>(const AccoladeMessages::AwardedAccolade& accolade,
                                                     const std::string& nick)>
        accoladeTexts;
    // The sound of a podium place (1 first .. 3 third). Optional: no podium clips are among
    // the generated sounds yet; empty, the podium is silent.
    OptionalHook<void(int place)> playPlaceClip;
    // The navigate-left or navigate-right sound of the accolade strip's arrows.
    RequiredHook<void(bool right)> playNavigateSound{"EndingHooks", "playNavigateSound"};

    // ---- the way back
    // LeaveGameHelper.ReturnLobby and the announcement to the other players. Optional:
    // empty, the match scene's own.
    OptionalHook<void()> returnLobby;
    OptionalHook<void()> sendReturnToLobbyAnnouncement;
};

}  // namespace scrivora
