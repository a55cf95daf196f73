// The word-list window: the local, hub and recent browsers and the list receiver.
#include "sketchbook/wordlists/WordlistManager.h"

#include "core/log/LogHelper.h"
#include "net/party/WordListSelection.h"
#include "core/ZoIO.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistRegistry.h"

namespace scrivora {

// Fits the window to lobby or editor scene and turns a picked list into match settings. SelectList
// checks the list, then either hands its own id to Choose at once or uploads a copy and lets the
// hub's callback bring a temporary id there. Choose writes the id, broadcasts, switches the word
// loader and hides the window. closeWaitBox_ ties the upload's start to its callbacks, and the
// optional hooks are tested before use, so a client without a lobby record changes nothing.
platform::FileStatus WordlistWindowServices::SaveOwn(ZoWordlist& list) const {
    if (files == nullptr) return platform::FileStatus{platform::FileError::IoError, "no file layout to save lists in"};
    return list.Save(*files, false);
}

// ---- the window

void WordlistManager::OnStarted() {
    const bool lobby = !InEditorContext;
    const bool phone = services_.isMobile && services_.isMobile();
    if (auto* close = CornerCloseButton.Get()) close->SetActive(lobby);
    if (auto* block = RaycastBlock.Get()) block->SetActive(lobby);
    if (auto* blue = BlueBackground.Get()) blue->SetActive(lobby || phone);
    for (const auto& button : SelectButtons) {
        if (auto* object = button.Get()) object->SetActive(lobby);
    }
    // InEditorContext must be set before this runs, as the browsers copy it here;
    // BuildWordlistWindow sets it right after adding the manager.
    for (const auto& browser : {LocalWordlist, RemoteWordlist, RemoteRecentWordlist}) {
        if (auto* b = browser.Get()) b->InformOfContext(InEditorContext);
    }
}

void WordlistManager::OnDisabled() {
    if (services_.backSound) services_.backSound();
}

void WordlistManager::ViewList(const std::shared_ptr<ZoWordlist>& list) {
    if (services_.clickSound) services_.clickSound();
    if (auto* editor = Editor.Get(); editor && list) editor->Open(list, InEditorContext);
}

void WordlistManager::CreateNew() {
    if (services_.clickSound) services_.clickSound();
    if (auto* editor = Editor.Get()) editor->Open();
}

void WordlistManager::SelectList(const std::shared_ptr<ZoWordlist>& list) {
    if (!list) return;
    if (InEditorContext) {
        ViewList(list);
        return;
    }
    // With a limit of 80, a list of 79 words stops here and one of 80 goes on; no setting has
    // changed yet.
    if (list->Words.size() < ZoWordlist::MIN_WORDSET_WORDS) {
        const std::string text =
            services_.localiseSmart
                ? services_.localiseSmart("NotEnoughWords", {{"minwords", std::to_string(kMinWords)}})
                : std::string("NotEnoughWords");
        if (services_.showInfo) services_.showInfo(text);
        return;
    }
    GameSpec* spec = services_.gameSpec ? services_.gameSpec() : nullptr;
    if (spec == nullptr) return;
    spec->WordListName = list->Name;
    if (list->Status(services_.rows.localPlayerId ? services_.rows.localPlayerId() : std::string()) !=
        WordlistStatus::OwnOnlyLocal) {
        Choose(*list, list->Id);
        return;
    }
    if (services_.hub == nullptr) {
        LogHelper::Warn("No word-list hub for the temporary list " + list->ToString());
        return;
    }
    // A non-null closer also serves as the AwaitingTemporaryId flag, so an empty function stands
    // in when there is no wait box.
    closeWaitBox_ = services_.showWaitBox ? services_.showWaitBox() : std::function<void()>([] {});
    if (!closeWaitBox_) closeWaitBox_ = [] {};
    // The success callback holds the shared pointer, which keeps the record alive until the hub
    // answers.
    services_.hub->StoreTempWordlist(
        *this, *list,
        [this, list](const std::string& temporaryId) {
            // The member is emptied before the closer runs, so the upload no longer counts as
            // under way.
            std::exchange(closeWaitBox_, nullptr)();
            // Fetched anew, because the settings record may have gone during the upload.
            GameSpec* now = services_.gameSpec ? services_.gameSpec() : nullptr;
            if (now == nullptr) return;
            Choose(*list, temporaryId);
        },
        [this] {
            std::exchange(closeWaitBox_, nullptr)();
            GameSpec* now = services_.gameSpec ? services_.gameSpec() : nullptr;
            if (now != nullptr) {
                WordListSelection none;
                now->LoadWordlistForCurrentLanguage(services_.words != nullptr ? *services_.words : none);
                if (services_.updateGameSpec) services_.updateGameSpec();
            }
            if (services_.showInfo) services_.showInfo(UiTextOf(services_.rows.uiTexts, "FailedFetchWordlist"));
        });
}

void WordlistManager::Choose(const ZoWordlist& list, const std::string& assetId) {
    GameSpec* spec = services_.gameSpec ? services_.gameSpec() : nullptr;
    if (spec == nullptr) return;
    // The id goes in before the broadcast, which would otherwise send the previous one.
    spec->WordListAssetId = assetId;
    if (services_.updateGameSpec) services_.updateGameSpec();
    if (services_.assignActiveWordsList) services_.assignActiveWordsList(list);
    Hide();
}

}  // namespace scrivora
