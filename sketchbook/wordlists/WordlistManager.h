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

#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "sketchbook/wordlists/WordlistRows.h"

namespace scrivora {

class WordlistHubConnector;
class WordlistRegistry;

// What the window asks of its client.
struct WordlistWindowServices {
    WordlistRowServices rows;
    std::function<void()> clickSound, backSound;
    std::function<bool()> isMobile;
    std::function<std::string(const std::string& key, const std::map<std::string, std::string>& args)> localiseSmart;
    // A low-priority info box with the text.
    std::function<void(const std::string& text)> showInfo;
    // A wait box; gives back the action that closes it.
    std::function<std::function<void()>()> showWaitBox;
    // The lobby's settings record: none when there is no lobby or no record.
    std::function<GameSpec*()> gameSpec;
    // The host re-broadcasts the settings.
    std::function<void()> updateGameSpec;
    // The word loader switches to the list.
    std::function<void(const ZoWordlist&)> assignActiveWordsList;
    WordlistHubConnector* hub = nullptr;
    // The lists the window's list browser shows; empty: none.
    WordlistRegistry* registry = nullptr;
    WordlistFlagRegistry* flags = nullptr;
};

class WordlistManager final : public platform::Component {
public:
    static constexpr int kMinWords = static_cast<int>(ZoWordlist::MIN_WORDSET_WORDS);

    explicit WordlistManager(WordlistWindowServices services) : services_(std::move(services)) {}

    bool InEditorContext = false;
    platform::Handle<IWordlistReceiver> Editor;
    platform::Handle<platform::SceneObject> CornerCloseButton, RaycastBlock, BlueBackground;
    std::vector<platform::Handle<platform::SceneObject>> SelectButtons;
    platform::Handle<WordlistBrowser> LocalWordlist, RemoteWordlist, RemoteRecentWordlist;

    void SelectList(const std::shared_ptr<ZoWordlist>& list);
    void ViewList(const std::shared_ptr<ZoWordlist>& list);
    void CreateNew();

    const WordlistWindowServices& Services() const { return services_; }
    // A temporary upload is under way (its wait box is open).
    bool AwaitingTemporaryId() const { return closeWaitBox_ != nullptr; }

protected:
    void OnStarted() override;
    void OnDisabled() override;

private:
    void Choose(const ZoWordlist& list, const std::string& assetId);
    void Hide() { Object().SetActive(false); }

    WordlistWindowServices services_;
    std::function<void()> closeWaitBox_;
};

// The window's browser of the lists on the device (the client's registry: built-in and
// hosted lists), one row each; a click selects a row, a second click picks (lobby) or
// views (editor) its list. Stands for the local browser with its filters until that is
// built.
class HostedWordlistBrowser final : public WordlistBrowser {
public:
    void Initialize() override {}
    void InformOfContext(bool inEditorContext) override {
        WordlistBrowser::InformOfContext(inEditorContext);
        Refresh();
    }
    // Rebuilds the rows from the registry.
    void Refresh();
    std::shared_ptr<ZoWordlist> SelectedList() const { return selected_; }
    void RowClicked(const std::shared_ptr<ZoWordlist>& list);
    void RowConfirmed(const std::shared_ptr<ZoWordlist>& list);

protected:
    void OnEnabled() override { Refresh(); }

private:
    std::shared_ptr<ZoWordlist> selected_;
};

// Builds the window under `parent` (a screen canvas): a panel with its title, the list
// browser with its Select (lobby only) and View buttons, the close button (lobby only) and
// the cover behind it. The window is inactive until shown.
WordlistManager& BuildWordlistWindow(platform::SceneObject& parent, WordlistWindowServices services,
                                     bool inEditorContext);

}  // namespace scrivora
