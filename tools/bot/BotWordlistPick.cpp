// The host bot takes a hub word list by its code through the lobby's word-list window.
#include "tools/bot/BotWordlistPick.h"

#include "app/testswitches/ShownWidgets.h"
#include "lobby/state/LobbyManager.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistManager.h"

namespace scrivora::bot {

// Takes one hub list into the lobby over repeated calls, until it returns true. The first call
// that finds the lobby manager opens the window and starts the fetch; later calls only watch a
// flag shared with the fetch's callbacks. All three callbacks set that flag first, so the pick
// ends whichever of them runs.
bool BotWordlistPick::Step(platform::Runtime& runtime, BotLog& log) {
    if (state_ == State::Done) return true;
    if (state_ == State::Fetching) {
        if (!*fetched_) return false;
        state_ = State::Done;
        return true;
    }
    platform::SceneObject* managerObject = FindShownWidget(runtime, "LobbyManager");
    LobbyManager* manager = managerObject != nullptr ? managerObject->GetComponent<LobbyManager>() : nullptr;
    // The state is still Opening here, so the next call tries again.
    if (manager == nullptr) return false;
    manager->ChooseOrViewWordlist();
    platform::SceneObject* windowObject = FindShownWidget(runtime, "WordlistWindow");
    WordlistManager* window = windowObject != nullptr ? windowObject->GetComponent<WordlistManager>() : nullptr;
    WordlistHubConnector* hub = window != nullptr ? window->Services().hub : nullptr;
    if (hub == nullptr) {
        log.Line("no word-list window to pick '" + code_ + "' in");
        state_ = State::Done;
        return true;
    }
    log.Line("pick the hub's word list '" + code_ + "'");
    state_ = State::Fetching;
    // The reply can come after the window has closed, so the callback goes through a handle and
    // checks it instead of keeping the raw pointer.
    platform::Handle<WordlistManager> alive(window);
    // The callbacks own a copy of the flag and of the code, so they do not depend on this object
    // still existing. The log is captured by reference and has to outlive the fetch.
    const auto fetched = fetched_;
    const std::string code = code_;
    hub->FetchListById(
        *window, code, false,
        [alive, fetched, &log, code](const std::shared_ptr<ZoWordlist>& list) {
            *fetched = true;
            WordlistManager* open = alive.Get();
            if (open == nullptr || !list) return;
            open->SelectList(list);
            log.Line("the lobby plays the word list '" + code + "' (" + std::to_string(list->Words.size()) + " words)");
        },
        [fetched, &log, code] {
            *fetched = true;
            log.Line("the word list '" + code + "' is gone from the hub");
        },
        [fetched, &log, code] {
            *fetched = true;
            log.Line("could not get the word list '" + code + "'");
        });
    return false;
}

}  // namespace scrivora::bot
