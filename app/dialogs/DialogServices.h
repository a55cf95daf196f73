#pragma once
// What the dialog boxes need from the rest of the client. Everything is optional: a box
// skips what is not wired (a missing sound plays nothing, a missing tracker reports a
// failure). The subsystems above the application frame (menus, characters, lobby) fill
// their parts at start-up; until then the plain defaults serve.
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
    std::function<void()> click;                           // MenuSounds::ButtonClickSound
    std::function<void()> back;                            // MenuSounds::ButtonBackSound
    std::function<void()> toggle;                          // MenuSounds::ToggleSound
    std::function<void(const std::string& clip)> oneShot;  // SoundProvider::PlayOneShot, volume 1, pitch 1
};

struct DialogServices {
    Localisation* loc = nullptr;      // required
    DialogKeyEvents* keys = nullptr;  // empty: the manager's own distributor over the keyboard
    DialogSounds sounds;
    std::function<bool()> isPortrait;  // empty: the screen's orientation
    DesignEvents* design = nullptr;    // analytics design events
    // Files a ticket (JiraBridge::SendIssue); empty: the report fails.
    std::function<platform::TimedStep(JiraTicket, JiraSendSettings, JiraBridge::OutcomeCallback)> sendIssue;
    // The login's title account id and user name.
    RequiredHook<std::pair<std::string, std::string>()> ownIdentity{"DialogServices", "ownIdentity"};
    // Optional: the application fills it from its text lookup; a form built without one
    // (dialog tests) reads as English and sends no translation.
    OptionalHook<bool()> uiLanguageIsEnglish;
    // TrustManager.Rank of a reported player.
    RequiredHook<void(const std::string& playerId, PlayerReportType type)> rankTrust{"DialogServices", "rankTrust"};
    std::function<std::shared_ptr<const platform::Sprite>(const std::string& nick)> freeCharacterSprite;
    // Starts the resend of the confirmation mail; false when it cannot start (not logged in).
    std::function<bool(std::function<void(MailResendResult)>)> resendConfirmationMail;
    std::function<void()> logoutAndQuit;
    std::function<bool()> launchReview;  // false or empty: no rating manager
    PollService* poll = nullptr;
    platform::Event<>* beforeSceneChange = nullptr;              // ModeScenes::BeforeSceneChange
    std::function<std::chrono::system_clock::time_point()> now;  // empty: the system clock
    std::function<std::unique_ptr<CharacterDisplay>(platform::SceneObject& holder)> makeCharacterDisplay;
};

}  // namespace scrivora
