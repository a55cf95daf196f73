#pragma once
// The lobby's word-list buttons stay usable only while the host may really choose a list:
// not while the players bring their own words, nor in a Chain match whose streaming
// audience suggests the words.
#include <functional>
#include <vector>

#include "lobby/settings/MatchSettingsServices.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Button.h"

namespace scrivora {

struct WordlistButtonDisablerServices {
    // The settings page's shared state of this client (own words, new records); required.
    MatchSettingsState* state = nullptr;
    // Optional: a streaming chat exists only once the player links one; empty: none.
    OptionalHook<bool()> streamingConnected;
    // Optional: the streamer's option that the audience suggests the Chain words exists
    // only with the streaming subsystem; empty: off.
    OptionalHook<bool()> viewersSuggestWords;
    // Raised when a streaming chat connects or drops; none: never.
    platform::Event<bool>* streamingStatusChanged = nullptr;
};

class WordlistButtonDisabler final : public LobbyPartyBehaviour {
public:
    explicit WordlistButtonDisabler(WordlistButtonDisablerServices services) : services_(std::move(services)) {}

    std::vector<platform::Handle<platform::Button>> WordlistButtons;

    void Determine();

protected:
    void OnStarted() override { StartStep(WaitForLobby()); }
    void OnDestroyed() override;

private:
    platform::TimedStep WaitForLobby();

    WordlistButtonDisablerServices services_;
    platform::Event<bool>::Scoped streaming_;
    platform::Event<const scrivora::GameSpec&>::Scoped newSpec_;
    platform::Event<>::Scoped ownWords_;
};

}  // namespace scrivora
