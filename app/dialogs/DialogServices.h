#pragma once
// What the dialog boxes need from the rest of the client. The application fills its own
// parts (sounds, reports); the subsystems above it (login, characters, trust) fill theirs
// at start-up and the root's census names a required one left empty.
#include "core/DesignEvents.h"
#include "core/RequiredHook.h"
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/reports/JiraBridge.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/KeyCode.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class Localisation;

// The menus' keyboard distributor: every listener of a key runs when it is pressed.
class DialogKeyEvents {
public:
    using ListenerId = std::uint64_t;
    virtual ~DialogKeyEvents() = default;
    virtual ListenerId AddListener(platform::KeyCode key, std::function<void()> listener) = 0;
    virtual void RemoveListener(platform::KeyCode key, ListenerId id) = 0;
};

// A player's character as a box shows it (the characters subsystem fills it).
struct DialogCharacter {
    std::string catalogueId;
    std::string localisedName;  // character name, or character and skin combined for a skin
    std::shared_ptr<const platform::Sprite> sprite;
};

// Draws a character in a gift dialogue and plays its animations.
class CharacterDisplay {
public:
    virtual ~CharacterDisplay() = default;
    virtual void SetCharacter(const DialogCharacter& character, const std::string& animation) = 0;
    virtual void PlayAnimation(const std::string& animation, bool loop, bool restart) = 0;
};

enum class MailResendResult { Mail_Sent, No_Address_Available, Already_Verified, Server_Error };

enum class PlayerReportType { Cheating = 0, Griefing = 1, AbusiveLanguage = 2, Wordlist = 3 };
enum class PlayerReportContext { Lobby = 0, ChainGame = 1, SyncGame = 2, MLGame = 3 };

// The poll manager of the characters subsystem.
class PollService {
public:
    virtual ~PollService() = default;
    virtual bool HasSentPollData() const = 0;
    virtual std::optional<int> TryGetCurrentPoll() const = 0;
    virtual void SetCurrentPoll(int choice) = 0;
    virtual void SendPoll() = 0;
};

struct DialogSounds {
    // Required: every box's buttons click, go back and toggle with the menu sounds.
    RequiredHook<void()> click{"DialogSounds", "click"};    // MenuSounds::ButtonClickSound
    RequiredHook<void()> back{"DialogSounds", "back"};      // MenuSounds::ButtonBackSound
    RequiredHook<void()> toggle{"DialogSounds", "toggle"};  // MenuSounds::ToggleSound
    // Optional: the game's sound set has no gift or reward clips; empty: those boxes play
    // nothing (SoundProvider::PlayOneShot, volume 1, pitch 1, once there are clips).
    OptionalHook<void(const std::string& clip)> oneShot;
};

struct DialogServices {
    Localisation* loc = nullptr;      // required
    DialogKeyEvents* keys = nullptr;  // empty: the manager's own distributor over the keyboard
    DialogSounds sounds;
    // Optional: the screen's orientation answers when empty; only tests pose as a phone.
    OptionalHook<bool()> isPortrait;
    DesignEvents* design = nullptr;  // analytics design events
    // Required: the report and feedback forms file their tickets (JiraBridge::SendIssue).
    RequiredHook<platform::TimedStep(JiraTicket, JiraSendSettings, JiraBridge::OutcomeCallback)> sendIssue{
        "DialogServices", "sendIssue"};
    // The login's title account id and user name.
    RequiredHook<std::pair<std::string, std::string>()> ownIdentity{"DialogServices", "ownIdentity"};
    // Optional: the application fills it from its text lookup; a form built without one
    // (dialog tests) reads as English and sends no translation.
    OptionalHook<bool()> uiLanguageIsEnglish;
    // TrustManager.Rank of a reported player.
    RequiredHook<void(const std::string& playerId, PlayerReportType type)> rankTrust{"DialogServices", "rankTrust"};
    // Required: the report box shows the reported nick's free character
    // (CharacterDictionary.GetFreeCharFromUsername) when it is given none.
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& nick)> freeCharacterSprite{
        "DialogServices", "freeCharacterSprite"};
    // Required: the verification box resends the confirmation mail; false when it cannot
    // start (not logged in).
    RequiredHook<bool(std::function<void(MailResendResult)>)> resendConfirmationMail{"DialogServices",
                                                                                     "resendConfirmationMail"};
    // Required: the ban and account boxes log out and quit.
    RequiredHook<void()> logoutAndQuit{"DialogServices", "logoutAndQuit"};
    // Optional: no store's in-app review exists on the desktop; empty: the rating box logs
    // that and thanks the player.
    OptionalHook<bool()> launchReview;
    PollService* poll = nullptr;
    platform::Event<>* beforeSceneChange = nullptr;  // ModeScenes::BeforeSceneChange
    // Optional: the event cards read the system clock when empty; only tests fix the date.
    OptionalHook<std::chrono::system_clock::time_point()> now;
    // Required: the gift dialogue places the catalogue's animated character.
    RequiredHook<std::unique_ptr<CharacterDisplay>(platform::SceneObject& holder)> makeCharacterDisplay{
        "DialogServices", "makeCharacterDisplay"};
};

}  // namespace scrivora
