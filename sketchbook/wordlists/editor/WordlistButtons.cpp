// The word-list window's editor and subscribe buttons with their prompts; a blocked list stays
// unpublished.
#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/WordlistRegistry.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"
#include "sketchbook/wordlists/browsers/RemoteWordlistBrowser.h"
#include "sketchbook/wordlists/editor/WordlistEditor.h"

namespace scrivora {

namespace {

// Runs the buttons that save, publish, update and unpublish the player's own list, and those that
// subscribe to someone else's. An upload goes from the editor's validation through a prompt and a
// local save to the hub, and the hub's answer then updates the list, the registry, the flags and
// the buttons. In both classes requestRunning admits one hub request at a time: it is set just
// before the call and cleared by the handlers of the answer. The editor and its buttons hold the
// same list object, so what validation writes is what gets saved and sent. The helpers accept
// missing services and then do nothing or return a plain fallback.
std::string Text(const WordlistWindowServices* s, const char* key) {
    return s ? UiTextOf(s->rows.uiTexts, key) : std::string(key);
}

void Info(const WordlistWindowServices* s, const char* key) {
    if (s && s->showInfo) s->showInfo(Text(s, key));
}

void Click(const WordlistWindowServices* s) {
    if (s && s->clickSound) s->clickSound();
}

void Prompt(const WordlistWindowServices* s, const char* key, std::function<void()> onYes) {
    // With no prompt to show, onYes is dropped and not run, so nothing is published or unpublished
    // without the player's consent.
    if (s && s->showPrompt) s->showPrompt(Text(s, key), std::move(onYes));
}

// The button's browser, else the client's open one.
LocalWordlistBrowser* BrowserOr(const platform::Handle<LocalWordlistBrowser>& browser,
                                const WordlistWindowServices* s) {
    if (browser.Get()) return browser.Get();
    return s && s->registry ? s->registry->OpenBrowser() : nullptr;
}

std::string PlayerId(const WordlistWindowServices* s) {
    return s && s->rows.localPlayerId ? s->rows.localPlayerId() : std::string();
}

}  // namespace

// ---- editor buttons

WordlistStatus WordlistEditorButtons::StatusOf(const ZoWordlist& list) const { return list.Status(PlayerId(Services)); }

void WordlistEditorButtons::Set(const std::shared_ptr<ZoWordlist>& list, bool canEdit) {
    if (!list) return;
    Assoc = list;
    const WordlistStatus status = StatusOf(*list);
    // Publish and Unpublish are shown or hidden by status, while Copy and Update stay in view and
    // are only enabled or disabled. An OwnPublished list, for example, hides Publish, shows
    // Unpublish and enables both Copy and Update.
    if (auto* publish = PublishButton.Get()) publish->Object().SetActive(status == WordlistStatus::OwnOnlyLocal);
    if (auto* unpublish = UnpublishButton.Get()) unpublish->Object().SetActive(status == WordlistStatus::OwnPublished);
    if (auto* copy = CopyCodeButton.Get())
        copy->SetInteractable(status == WordlistStatus::OwnPublished || status == WordlistStatus::Remote);
    if (auto* update = UpdateButton.Get()) update->SetInteractable(status == WordlistStatus::OwnPublished);
    if (auto* code = CodeDialogue.Get()) code->Set(list->Id);
    Object().SetActive(canEdit);
}

void WordlistEditorButtons::SetValid(bool valid) {
    // Without a list the status counts as Internal, which matches neither test below, so both
    // buttons end up disabled whatever `valid` says.
    const WordlistStatus status = Assoc ? StatusOf(*Assoc) : WordlistStatus::Internal;
    if (auto* update = UpdateButton.Get()) update->SetInteractable(valid && status == WordlistStatus::OwnPublished);
    if (auto* publish = PublishButton.Get()) publish->SetInteractable(valid && status == WordlistStatus::OwnOnlyLocal);
}

void WordlistEditorButtons::ButtonSave() {
    Click(Services);
    Save(true);
}

bool WordlistEditorButtons::Save(bool showConfirmation) {
    if (!Assoc) return false;
    // Validate is called for its side effect: it copies the cleaned title, description and words
    // from the fields into the list, so it has to run before SaveOwn.
    if (auto* editor = Editor.Get()) editor->Validate();  // an invalid list is saved too
    Assoc->UpdatedAt = Services && Services->nowTicks ? Services->nowTicks() : Assoc->UpdatedAt;
    const platform::FileStatus saved =
        Services ? Services->SaveOwn(*Assoc)
                 : platform::FileStatus{platform::FileError::IoError, "no window services to save with"};
    if (!saved.Ok()) {
        LogHelper::Error("Error while saving word list: " + saved.message);
        Info(Services, "FileSaveError");
        return false;
    }
    // The browser is refreshed only after a successful write, so it does not show a state that
    // failed to reach the device.
    if (LocalWordlistBrowser* browser = BrowserOr(LocalBrowser, Services)) {
        browser->SpawnEntry(Assoc);
        LocalWordlistBrowser::Reload(Assoc, browser);
    }
    if (showConfirmation) Info(Services, "FileSaved");
    return true;
}

void WordlistEditorButtons::Upload(bool update) {
    if (requestRunning || !Assoc) return;
    auto* editor = Editor.Get();
    // Unlike Save, an upload needs a valid list, and without an editor there is nothing to
    // validate it, so no prompt appears.
    if (editor == nullptr || !editor->Validate()) return;
    Click(Services);
    // The prompt may be answered after these buttons are gone, so it keeps a handle and looks them
    // up again instead of holding a bare pointer.
    platform::Handle<WordlistEditorButtons> self(this);
    Prompt(Services, update ? "ProceedUpdate" : "ReallyPublish", [self, update] {
        WordlistEditorButtons* b = self.Get();
        // The running check is repeated because another request may have started while the prompt
        // was open. A failed local save also stops here, so the hub is not sent a list the device
        // could not store.
        if (b == nullptr || b->requestRunning || !b->Save(false)) return;
        WordlistHubConnector* hub = b->Services ? b->Services->hub : nullptr;
        if (hub == nullptr) {
            b->OnError();
            return;
        }
        // Set before the hub is called: if an answer came back during the call, its handler would
        // clear the flag, and setting it afterwards would leave the buttons locked.
        b->requestRunning = true;
        LogHelper::Debug((update ? "Updating wordlist: " : "Publishing wordlist: ") +
                         b->Assoc->ToString(PlayerId(b->Services)));
        auto published = [b](const FlaggedWordlist& answer) { b->OnPublished(answer); };
        auto failed = [b](WordlistHubConnector::PublishError error) { b->OnError(error); };
        if (update) hub->Update(*b, b->Assoc, published, failed, [b] { b->OnListDeleted(); });
        else
            hub->Publish(*b, b->Assoc, published, failed);
    });
}

void WordlistEditorButtons::Publish() { Upload(false); }

void WordlistEditorButtons::UpdateList() { Upload(true); }

void WordlistEditorButtons::Unpublish() {
    if (requestRunning || !Assoc) return;
    Click(Services);
    platform::Handle<WordlistEditorButtons> self(this);
    Prompt(Services, "ReallyUnpublish", [self] {
        WordlistEditorButtons* b = self.Get();
        if (b == nullptr || b->requestRunning) return;
        WordlistHubConnector* hub = b->Services ? b->Services->hub : nullptr;
        if (hub == nullptr) {
            b->OnError();
            return;
        }
        b->requestRunning = true;
        hub->Unpublish(
            *b, b->Assoc->CreatedById, b->Assoc->Id, [b] { b->OnUnpublished(); }, [b] { b->OnError(); });
    });
}

void WordlistEditorButtons::OnPublished(const FlaggedWordlist& answer) {
    requestRunning = false;
    if (!Assoc) return;
    WordlistFlagRegistry* flags = Services ? Services->flags : nullptr;
    WordlistRegistry* registry = Services ? Services->registry : nullptr;
    // An answer that is not Blocked must carry the hub's list, as the branch below dereferences
    // it. A Blocked answer may come without one.
    if (answer.Flag != ContentFlag::Blocked && !answer.List) {
        OnError();
        return;
    }
    if (answer.Flag == ContentFlag::Blocked) {
        // A blocked list stays unpublished on the device.
        Assoc->Flag = ContentFlag::Blocked;
    } else {
        const std::shared_ptr<ZoWordlist> hubList = answer.List;
        // The hub's list takes over the local SaveId first, because the registry update below uses
        // it to find the entry that receives the new id.
        hubList->SaveId = Assoc->SaveId;
        if (flags) flags->InformPubChange(*hubList, true);
        if (registry) registry->UpdateWordlistId(hubList->SaveId, hubList->Id);
        Assoc->Flag = answer.Flag;
        // The flag must be on the hub's list before the editor opens it, since Open shows
        // list->Flag in the warning over the words.
        hubList->Flag = answer.Flag;
        // The editor switches to the hub's list before Save below, whose validation writes the
        // fields into whichever list the editor holds. Otherwise the edits would go to the old
        // object while the new one was saved.
        if (auto* editor = Editor.Get()) editor->Open(hubList, true);
        Assoc = hubList;
    }
    // Saving comes before marking: Save validates, and validation rewrites the words field, which
    // would wipe out the coloured words that MarkWords puts there.
    Save(false);
    if (flags) flags->InformContentChange(*Assoc, answer.Flag);
    if (auto* editor = Editor.Get()) editor->MarkWords(answer.TitleFlag, answer.Restricted, answer.Blocked);
    switch (answer.Flag) {
        case ContentFlag::Blocked: Info(Services, "PublishedBlocked"); break;
        case ContentFlag::Restricted: Info(Services, "PublishedRestricted"); break;
        case ContentFlag::Ok: Info(Services, "PublishedOk"); break;
    }
}

void WordlistEditorButtons::OnError(WordlistHubConnector::PublishError error) {
    requestRunning = false;
    using E = WordlistHubConnector::PublishError;
    switch (error) {
        case E::AuthenticationFailed: Info(Services, "WordlistAuthFailed"); return;
        case E::ValidationFailed: Info(Services, "WordlistValidationFailed"); return;
        case E::TooMany: Info(Services, "TooManyWordlists"); return;
        case E::Unknown: OnError(); return;
    }
    // Reached only by a value outside the enumeration, as each named case returns. It gets the
    // general message and still ends the request.
    OnError();
}

void WordlistEditorButtons::OnError() {
    requestRunning = false;
    Info(Services, "SomethingWentWrong");
}

void WordlistEditorButtons::OnListDeleted() {
    requestRunning = false;
    if (!Assoc) return;
    Assoc->Id.clear();
    Set(Assoc, true);
}

void WordlistEditorButtons::OnUnpublished() {
    requestRunning = false;
    if (!Assoc) return;
    // The id is copied before it is cleared, because the subscribed set is keyed by it and the
    // entry could not be found afterwards.
    const std::string oldId = Assoc->Id;
    Assoc->Id.clear();
    // Saved after the id is cleared, so the stored list no longer claims a place on the hub.
    Save(false);
    if (Services && Services->registry) {
        Services->registry->SubscribedLists().erase(oldId);
        Services->registry->UpdateWordlistId(Assoc->SaveId, std::string());
    }
    if (Services && Services->flags) Services->flags->InformPubChange(*Assoc, false);
    // Runs last so that the buttons are worked out from the list's new status, with its id already
    // empty.
    Set(Assoc, true);
}

// ---- subscribe buttons

void WordlistSubscribeButtons::Set(const std::shared_ptr<ZoWordlist>& list, bool canSubscribe) {
    if (!list) return;
    AssocWordlist = list;
    // An empty or whitespace-only id means there is nothing on the hub to subscribe to, so both
    // buttons are hidden. Otherwise exactly one of them shows, and a missing registry counts as
    // not subscribed.
    const bool blank = list->Id.find_first_not_of(" \t\r\n") == std::string::npos;
    const bool subscribed = Services && Services->registry && Services->registry->SubscribedLists().contains(list->Id);
    if (auto* button = SubscribeButton.Get()) button->SetActive(!blank && !subscribed);
    if (auto* button = UnsubscribeButton.Get()) button->SetActive(!blank && subscribed);
    // The container can hide both buttons whatever was decided above. The editor and the phone
    // viewer pass true only for a Remote list.
    if (auto* container = ButtonContainer.Get()) container->SetActive(canSubscribe);
    if (auto* code = CodeDialogue.Get()) code->Set(list->Id);
}

void WordlistSubscribeButtons::Subscribe() {
    if (requestRunning || !AssocWordlist) return;
    WordlistHubConnector* hub = Services ? Services->hub : nullptr;
    if (hub == nullptr) return;
    requestRunning = true;
    hub->Subscribe(
        *this, PlayerId(Services), AssocWordlist,
        [this](const std::shared_ptr<ZoWordlist>& list) { OnSubscribed(list); }, [this] { OnFailed(); });
}

void WordlistSubscribeButtons::Unsubscribe() {
    if (requestRunning || !AssocWordlist) return;
    WordlistHubConnector* hub = Services ? Services->hub : nullptr;
    if (hub == nullptr) return;
    requestRunning = true;
    hub->Unsubscribe(
        *this, PlayerId(Services), AssocWordlist,
        [this](const std::shared_ptr<ZoWordlist>& list) { OnUnsubscribed(list); }, [this] { OnFailed(); });
}

void WordlistSubscribeButtons::OnSubscribed(const std::shared_ptr<ZoWordlist>& list) {
    // The hub may answer without a list; the one the request was made for then stands in, so the
    // id and the flags can still be updated.
    const std::shared_ptr<ZoWordlist> subscribed = list ? list : AssocWordlist;
    WordlistRegistry* registry = Services ? Services->registry : nullptr;
    if (registry) registry->SubscribedLists().insert(subscribed->Id);
    if (auto* button = SubscribeButton.Get()) button->SetActive(false);
    if (auto* button = UnsubscribeButton.Get()) button->SetActive(true);
    requestRunning = false;
    if (Services && Services->flags) Services->flags->InformSubChange(*subscribed, true);
    LocalWordlistBrowser* browser = BrowserOr(LocalBrowser, Services);
    if (browser == nullptr || registry == nullptr) return;
    // The new row is made from the registry's local copy and not from the hub's answer, so no row
    // appears if the registry does not hold the list.
    if (auto found = registry->HasWordlistLocally(subscribed->Id)) browser->SpawnNewWordlist(found);
}

void WordlistSubscribeButtons::OnUnsubscribed(const std::shared_ptr<ZoWordlist>& list) {
    const std::shared_ptr<ZoWordlist> unsubscribed = list ? list : AssocWordlist;
    requestRunning = false;
    if (Services && Services->registry) Services->registry->SubscribedLists().erase(unsubscribed->Id);
    if (auto* button = SubscribeButton.Get()) button->SetActive(true);
    if (auto* button = UnsubscribeButton.Get()) button->SetActive(false);
    if (Services && Services->flags) Services->flags->InformSubChange(*unsubscribed, false);
}

void WordlistSubscribeButtons::OnFailed() {
    Info(Services, "SomethingWentWrong");
    // The Subscribe and Unsubscribe buttons need no reset, as they change only on success.
    // Clearing the flag lets the player try again.
    requestRunning = false;
}

}  // namespace scrivora
