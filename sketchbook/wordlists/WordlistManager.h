#pragma once
// The word-list window: the browsers of local lists, hub search and recent lists, and the
// receiver that shows one list. In the lobby (InEditorContext false) the host picks the
// match's list with SelectList; in the editor scene lists are only viewed and created.
//
//   lobby choice: fewer than 80 words -> "NotEnoughWords"; a list the hub knows (built-in,
//   own published, another player's) -> its id goes into the settings at once; an own
//   list the hub does not hold -> a copy goes to the hub's temporary store and its
//   temporary id goes into the settings; a failed upload -> the built-in list of the UI
//   language and "FailedFetchWordlist".
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/DesignEvents.h"
#include "core/SmallExtensions.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "sketchbook/wordlists/WordlistRows.h"
#include "ui/forms/FormsContext.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class JiraBridge;
class WordlistHubConnector;
class WordlistRegistry;
class ZoIO;

// What the window asks of its client.
struct WordlistWindowServices {
    WordlistRowServices rows;
    RequiredHook<void()> clickSound{"WordlistWindowServices", "clickSound"};
    RequiredHook<void()> backSound{"WordlistWindowServices", "backSound"};
    RequiredHook<bool()> isMobile{"WordlistWindowServices", "isMobile"};
    RequiredHook<std::string(const std::string& key, const std::map<std::string, std::string>& args)> localiseSmart{
        "WordlistWindowServices", "localiseSmart"};
    // A low-priority info box with the text.
    RequiredHook<void(const std::string& text)> showInfo{"WordlistWindowServices", "showInfo"};
    // A wait box; gives back the action that closes it.
    RequiredHook<std::function<void()>()> showWaitBox{"WordlistWindowServices", "showWaitBox"};
    // Optional, as the two below: the lobby's settings record (none when there is no lobby
    // or no record); only the lobby's window has one, the word editor's has none.
    OptionalHook<GameSpec*()> gameSpec;
    // The host re-broadcasts the settings.
    OptionalHook<void()> updateGameSpec;
    // The word loader switches to the list.
    OptionalHook<void(const ZoWordlist&)> assignActiveWordsList;
    // The client's word-list choice (its match context's), for the lobby's window; none:
    // a failed upload names no list.
    WordListSelection* words = nullptr;
    // A yes/no prompt; onYes runs when the player agrees.
    RequiredHook<void(const std::string& text, std::function<void()> onYes)> showPrompt{"WordlistWindowServices",
                                                                                        "showPrompt"};
    // A wait box whose cancel runs `onCancel`; gives back the action that closes it.
    RequiredHook<std::function<void()>(std::function<void()> onCancel)> showCancellableWaitBox{
        "WordlistWindowServices", "showCancellableWaitBox"};
    // The rows' "minutes ago" texts.
    TimeSinceTexts timeTexts;
    // The player's nickname (new lists, reports).
    RequiredHook<std::string()> playerName{"WordlistWindowServices", "playerName"};
    // The local wall clock in ticks (100 ns since the year 1).
    RequiredHook<std::int64_t()> nowTicks{"WordlistWindowServices", "nowTicks"};
    // The client's analytics; none: nothing is sent.
    DesignEvents* design = nullptr;
    // The issue tracker; none: reports file nothing (the success box still shows).
    JiraBridge* jira = nullptr;
    WordlistHubConnector* hub = nullptr;
    // The lists the window's list browser shows; empty: none.
    WordlistRegistry* registry = nullptr;
    // The client's file layout, where the player's own lists are kept; none: nothing is
    // saved or deleted.
    ZoIO* files = nullptr;
    WordlistFlagRegistry* flags = nullptr;
    // The filter widgets' sounds, texts and store.
    MenuWidgetServices widgets;

    // Writes the list to its own file (ZoWordlist::Save); an error without a file layout.
    platform::FileStatus SaveOwn(ZoWordlist& list) const;
};

class WordlistManager final : public platform::Component {
public:
    static constexpr int kMinWords = static_cast<int>(ZoWordlist::MIN_WORDSET_WORDS);

    explicit WordlistManager(WordlistWindowServices services) : services_(std::move(services)) {
        forms_.hooks.buttonClick = services_.clickSound;
        forms_.hooks.buttonBack = services_.backSound;
        kit_.sounds = services_.widgets.Sounds();
    }

    bool InEditorContext = false;
    platform::Handle<IWordlistReceiver> Editor;
    platform::Handle<platform::SceneObject> CornerCloseButton, RaycastBlock, BlueBackground;
    std::vector<platform::Handle<platform::SceneObject>> SelectButtons;
    platform::Handle<WordlistBrowser> LocalWordlist, RemoteWordlist, RemoteRecentWordlist;

    void SelectList(const std::shared_ptr<ZoWordlist>& list);
    void ViewList(const std::shared_ptr<ZoWordlist>& list);
    void CreateNew();

    const WordlistWindowServices& Services() const { return services_; }
    // What the window's form controls (the phone viewer's tabs) share.
    FormsContext& Forms() { return forms_; }
    const UiKitContext& Kit() const { return kit_; }
    // A temporary upload is under way (its wait box is open).
    bool AwaitingTemporaryId() const { return closeWaitBox_ != nullptr; }

protected:
    void OnStarted() override;
    void OnDisabled() override;

private:
    void Choose(const ZoWordlist& list, const std::string& assetId);
    void Hide() { Object().SetActive(false); }

    WordlistWindowServices services_;
    FormsContext forms_;
    UiKitContext kit_;
    // Optional: the open wait box's closer; none while none is open.
    OptionalHook<void()> closeWaitBox_;
};

// Builds the window under `parent` (a screen canvas): a panel with its title, the list
// browser with its Select (lobby only) and View buttons, the close button (lobby only) and
// the cover behind it. The window is inactive until shown.
WordlistManager& BuildWordlistWindow(platform::SceneObject& parent, WordlistWindowServices services,
                                     bool inEditorContext);

}  // namespace scrivora
