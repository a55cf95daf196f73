// Keeps the lobby's word-list buttons usable only while the host may really choose a list.
#include "menus/mainmenu/WordlistButtonDisabler.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

// Waits until Sync() gives an object, because Determine() returns early without one. The
// subscriptions are made after that wait, and the closing Determine() sets the buttons once for
// whatever changed before they existed.
platform::TimedStep WordlistButtonDisabler::WaitForLobby() {
    co_await platform::WaitUntil([this] { return Sync() != nullptr; });
    if (services_.streamingStatusChanged)
        streaming_ = services_.streamingStatusChanged->SubscribeScoped([this](bool) { Determine(); });
    if (services_.state) {
        // The new record passed in is ignored; Determine() reads GameSpec() itself, so every
        // trigger goes through the same calculation.
        newSpec_ = services_.state->OnNewGameSpec.SubscribeScoped([this](const scrivora::GameSpec&) { Determine(); });
        ownWords_ = services_.state->OnLocalPlayerWordsChanged.SubscribeScoped([this] { Determine(); });
    }
    Determine();
}

void WordlistButtonDisabler::Determine() {
    // On a client that is not the host the buttons stay as they are.
    if (Sync() == nullptr || !LocalUserIsHost()) return;
    const auto spec = GameSpec();
    if (!spec) return;
    const bool ownWords = services_.state && services_.state->LocalPlayerWords;
    // Each hook is tested before it is called, since it may be empty. In a Chain match with
    // streaming connected and the option on, usable becomes false; with either hook empty it
    // depends on ownWords alone.
    const bool audienceWords = spec->Mode == GameMode::Chain && services_.streamingConnected &&
                               services_.streamingConnected() && services_.viewersSuggestWords &&
                               services_.viewersSuggestWords();
    const bool usable = !ownWords && !audienceWords;
    for (auto& handle : WordlistButtons) {
        platform::Button* button = handle.Get();
        if (button == nullptr) continue;
        // A button with the inactive look changes it too; a plain one only its usability.
        if (button->Object().GetComponent<ZoButtonInactive_Abstract>() != nullptr)
            ZoButtonHelper::SetZoInteractable(*button, usable);
        else
            button->SetInteractable(usable);
    }
}

void WordlistButtonDisabler::OnDestroyed() {
    streaming_.Reset();
    newSpec_.Reset();
    ownWords_.Reset();
}

}  // namespace scrivora
