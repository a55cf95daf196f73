#pragma once
// Pick one of the offered start words. Each ChooseWordButton reports its index to the
// module (IChooseWord); a countdown picks a uniform random one when it runs out. After a
// choice only the chosen button stays, disabled, the local player shows its please-wait
// state and the index goes to the host. The index is remembered in the client's caches
// (not in the screen), so a screen rebuilt after a reconnection can send it again; Hide
// and a new round forget it. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/prompts/MatchScreenCaches.h"
#include "match/prompts/PromptServices.h"
#include "net/party/SyncedTimerState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/timer/Timer.h"

namespace scrivora {

// How a word button reports, in this order.
class IChooseWord {
public:
    virtual ~IChooseWord() = default;
    virtual void SendButton(std::uint8_t idx) = 0;
    virtual void ResendToHost() = 0;
    virtual void SetHasSubmitted() = 0;
};

class ChooseWordButton final : public platform::Component {
public:
    std::uint8_t Index = 0;
    platform::Handle<platform::Label> Word;
    platform::Handle<platform::Button> Button;
    IChooseWord* ChooseWordModule = nullptr;
    // The client's match the word is moderated through; none: shown unmasked.
    MatchContext* Match = nullptr;

    void Submit();
    void SetText(const std::string& text);
};

class ChooseWordModule final : public platform::Component, public IChooseWord {
public:
    static constexpr float kClipVolume = 0.3f;

    std::vector<platform::Handle<ChooseWordButton>> Buttons;
    std::string Clip = "ChooseWord";
    platform::Handle<scrivora::Timer> Timer;
    platform::Handle<platform::SceneObject> Panel;        // shown and hidden with the module
    platform::Handle<platform::SceneObject> TwitchImage;  // optional
    const MatchScreenServices* Services = nullptr;
    // The local player object: ZoPlayer.SetPleaseWait and SendOwnWord with the index.
    // Optional: each mode's prompt adapter sets it over its local player; a bare module shows no wait.
    OptionalHook<void(bool)> SetPleaseWait;
    // Optional: each mode's prompt adapter sets it over its local player; a bare module sends nothing.
    OptionalHook<void(std::uint8_t)> SendOwnWord;

    bool HasSubmitted() const { return hasSubmitted_; }

    // song: the music cue started with the timer (Chain mode), empty for none.
    void Activate(const std::vector<std::string>& words, const SyncedTimerState* timer, bool roundChanged,
                  bool activateTimer, const std::function<void(const SyncedTimerState&)>& song);
    void SendButton(std::uint8_t idx) override;
    void ResendToHost() override;
    void SetHasSubmitted() override { hasSubmitted_ = true; }
    void ResetSubmissionCache();
    void Hide();
    bool Showing() const;

    // Builds the module with three buttons under `parent`, hidden.
    static ChooseWordModule* Build(platform::SceneObject& parent, const MatchScreenServices& services);

private:
    void RandomChoice();
    MatchScreenCaches& Caches();
    bool hasSubmitted_ = false;
    MatchScreenCaches ownCaches_;  // without a match
};

}  // namespace scrivora
