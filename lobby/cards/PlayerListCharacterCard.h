#pragma once
// One player's card in the match's player list: the character in an animation that
// matches what the player does, the name on the own card's or others' background, host,
// muted and badge marks, one of four status marks and, on desktop, a row of buttons
// (mute, report, kick, profile) shown while the pointer is over the card. A disconnected
// player's listed graphics are tinted and get their first recorded colours back on return.
// At most one card per client shows its buttons (the client's PlayerCardSelection).
//
// The player list screen (the match framework) creates the cards and fills them; the lobby
// screen opens one from a slot the same way. The character is the player's head (from the
// client's ICharacterViews) and the animation is remembered by name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "app/dialogs/DialogServices.h"
#include "core/PlatformIntegration.h"
#include "platform/runtime/Callback.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "ui/anim/UiSounds.h"
#include "ui/characters/CharacterViews.h"

namespace scrivora {

class PlayerListCharacterCard;

// The card whose hover buttons show, one per client.
struct PlayerCardSelection {
    platform::Handle<PlayerListCharacterCard> CurrentSelected;
};

struct PlayerCardServices {
    UiSounds* sounds = nullptr;
    bool isMobile = false;                     // GlobalVars::IsMobile(): no hover row
    PlayerCardSelection* selection = nullptr;  // required for the hover row
    // Required: the card's kick and report buttons open these boxes
    // (BoxManager::ShowKickBox(nick, character, onKick, HighPriority) and
    // BoxManager::ShowReportBox(context, nick, id, character, reportSent, HighPriority)).
    RequiredHook<void(const std::string& nick, const std::string& characterId, Callback<void()> onKick)> showKickBox{
        "PlayerCardServices", "showKickBox"};
    RequiredHook<void(PlayerReportContext context, const std::string& nick, const std::string& id,
                      const std::string& characterId, Callback<void(const std::string& text)> reportSent)>
        showReportBox{"PlayerCardServices", "showReportBox"};
    // Required: the active scene's name (ModeScenes), which picks the report's context.
    RequiredHook<std::string()> activeSceneName{"PlayerCardServices", "activeSceneName"};
    // Required: ChatManager::ReceiveSystemChat of a sent report's text.
    RequiredHook<void(const std::string& text)> systemChat{"PlayerCardServices", "systemChat"};
    PlatformObject* platform = nullptr;  // the current store platform: profiles
    // The client's heads; none: the card shows no head.
    ICharacterViews* characters = nullptr;
};

class PlayerListCharacterCard : public platform::Component,
                                public platform::IPointerEnterHandler,
                                public platform::IPointerExitHandler {
public:
    enum class State : std::int32_t { Ready = 0, Disconnected = 5, Drawing = 10, Guessing = 11 };
    using KickAction = std::function<void(const std::string& playerId)>;

    explicit PlayerListCharacterCard(PlayerCardServices services) : services_(std::move(services)) {}

    std::shared_ptr<const platform::Sprite> DefaultBG, SelfBG;
    platform::Handle<platform::Image> Background;
    platform::Handle<platform::SceneObject> IsReadyWrapper, IsDisconnectedWrapper, IsDrawingWrapper, IsGuessingWrapper;
    platform::Color ColorTintOnDisconnect{0.5f, 0.5f, 0.5f, 1};
    std::vector<platform::Handle<platform::Graphic>> ObjectsToTintOnDisconnect;
    platform::Handle<PlayerHeadView> CharPlacer;  // optional
    platform::Handle<platform::SceneObject> BadgeDisplay;
    platform::Handle<platform::Label> BadgeLabel;  // optional: the badge shown
    platform::Handle<platform::Image> IsHostIndicator, IsMutedIndicator;
    platform::Handle<platform::Label> PlayerName;
    platform::Handle<platform::SceneObject> ButtonContainer;
    platform::Handle<platform::Button> MuteButton, UnmuteButton, ReportButton, KickButton, ProfileButton;

    std::string PlayerId;
    std::uint8_t PlayerIdx = 0;
    std::string PlayerNick;
    std::string CharacterObject;  // the character's id
    std::shared_ptr<UserPlatformInfo> PlatformInfo;
    State Status = State::Ready;
    bool IsMuted = false;
    bool IsHost = false;
    bool IsSelf = false;
    bool IsOnHoverEnabled = false;
    // Required: the card's mute toggle reaches the muted list through its builder (the
    // player list screen, the lobby's card popup).
    RequiredHook<void(const std::string& playerId, bool muted)> MutedChanged{"PlayerListCharacterCard", "MutedChanged"};

    void SetName(const std::string& playerId, std::uint8_t playerIdx, const std::string& nick, bool isSelf,
                 std::shared_ptr<UserPlatformInfo> platformInfo);
    void SetIsHost(bool isHost, bool localPlayerIsHost);
    virtual void SetStatus(State state, std::shared_ptr<KickAction> kickAction);
    virtual void SetCharacter(const std::string& character);
    void SetBadge(BadgeType badge);
    void SetIsMutedWithoutNotify(bool muted);
    virtual void UpdateMuteButton();
    virtual void UpdateKickButton(bool localPlayerIsHost);
    void SetOnMuteToggleCallback(std::function<void(const std::string&, bool)> callback) {
        MutedChanged = std::move(callback);
    }
    void SetOnHoverFunctionEnabled(bool enabled) { IsOnHoverEnabled = enabled && !services_.isMobile; }

    void ToggleMute();
    void Kick();
    void Report();
    void ShowProfile();

    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;

    // The looping animation a state plays: "Draw", "Think" or "Idle".
    static std::string GetAnimForCurrentState(State state);
    const std::string& PlayingAnimation() const { return animation_; }
    // The report context of a scene: the lobby and the three match scenes, else the lobby.
    static PlayerReportContext ContextForScene(const std::string& sceneName);
    // A platform id the profile may open: Steam and browser ids are decimal digits, others
    // letters, digits, '-', '_' and '.'; at most 64 characters.
    static bool IsCheckedPlatformId(StorePlatform platform, const std::string& id);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Init();
    void ShowRow(bool show);

    PlayerCardServices services_;
    std::shared_ptr<KickAction> kickAction_;
    std::map<const platform::Graphic*, platform::Color> InitialColorsBeforeDisconnect;
    bool IsInitialised = false;
    bool buttonsWired_ = false;
    std::string animation_;
};

// Bound to a control or an animation event of the Chain screens: hides the header bubble.
class HideBubble final : public platform::Component {
public:
    // Optional: only a Chain screen with a header bubble has a popper (BubblePopper::Hide);
    // elsewhere there is nothing to hide.
    OptionalHook<void()> hideBubble;
    void HideBubbleSkeleton() {
        if (hideBubble) hideBubble();
    }
};

}  // namespace scrivora
