// The window's hub tabs: filtered searches paged by 50 hits and the recent lists.
#include "sketchbook/wordlists/browsers/RemoteWordlistBrowser.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "app/dialogs/BoxWidgets.h"
#include "app/reports/JiraBridge.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Clipboard.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/WordlistRegistry.h"
#include "sketchbook/wordlists/browsers/WordlistRowLook.h"
#include "sketchbook/wordlists/editor/WordlistValidation.h"

namespace scrivora {

namespace {

std::string Text(const WordlistWindowServices& s, const char* key) { return UiTextOf(s.rows.uiTexts, key); }

// The common starting point for the first search and for the filter managers below, which
// overwrite only the fields their controls supply. A field left alone keeps its default, with the
// minimum word count taken from ZoWordlist.
WordlistRequest NewRequest() {
    WordlistRequest request;
    request.MinWords = static_cast<std::int32_t>(ZoWordlist::MIN_WORDSET_WORDS);
    return request;
}

}  // namespace

// ---- rows

void RemoteWordlistEntry::Initialise(const WordlistMetaInfo& hit, RemoteWordlistBrowser& browser,
                                     bool useDateInsteadOfPopularity) {
    // Parent and AssocInfo are kept because the click handlers, the report and the download read
    // them long after the hit itself is gone.
    parent = &browser;
    AssocInfo = hit;
    const WordlistWindowServices& s = browser.Services();
    // DateOrPopularity is one number with two meanings, and nothing in the hit tells which. The
    // caller decides: SpawnEntry passes true on the recent tab, so the number is shown there as a
    // date and elsewhere as a plain count.
    if (auto* label = Popularity.Get()) {
        label->SetText(useDateInsteadOfPopularity ? WordlistDateText(s.timeTexts, hit.DateOrPopularity)
                                                  : std::to_string(hit.DateOrPopularity));
    }
    // A negative word count is raised to 0 first, since casting it straight to size_t would turn
    // -1 into a huge number.
    WordlistEntry::Initialise(hit.Lang, hit.Name, TalvenStringExt::SanitizeNick(hit.CreatedByNick),
                              static_cast<std::size_t>(std::max(hit.WordCount, 0)), hit.CreatedById);
    const WordlistStatus status = hit.Status(browser.PlayerId());
    // Only a list with Remote status is looked up among the subscriptions, and the registry may be
    // null, so its check has to come before the lookup. The player's own published lists are
    // marked by the last badge argument instead.
    const bool subscribed =
        status == WordlistStatus::Remote && s.registry && s.registry->SubscribedLists().contains(hit.Id);
    if (auto* badge = WordlistFlag.Get())
        badge->Configure(hit, ContentFlag::Ok, subscribed, status == WordlistStatus::OwnPublished);
}

void RemoteWordlistEntry::OnClick() {
    if (parent) parent->SetCurrent(this);
}

void RemoteWordlistEntry::Confirm() {
    if (parent) parent->SelectList();
}

// Holds as soon as the browser's current row is another one or none, and also for a row that was
// never initialised.
bool RemoteWordlistEntry::ExitCondition() { return parent == nullptr || parent->Current.Get() != this; }

void ScrollEndBump::OnScrolled(float normalised) {
    // Fires only at the very end of the scroll range (1.0 or beyond), and once per arming. At 0.98
    // nothing happens and the bump stays armed.
    if (!armed_ || normalised < 1.0f) return;
    // Disarmed before the callback runs, so that a callback which arms the bump again is not
    // overruled afterwards.
    armed_ = false;
    if (onBump) onBump();
}

// ---- the browser

std::vector<RemoteWordlistEntry*> RemoteWordlistBrowser::Rows() const {
    // Skips dead handles and rows already on their way out. FetchMore takes its paging offset from
    // this count, so a counted dying row would make the next page skip a hit.
    std::vector<RemoteWordlistEntry*> rows;
    for (const auto& handle : SpawnedEntries) {
        if (RemoteWordlistEntry* row = handle.Get(); row && !row->IsBeingDestroyed()) rows.push_back(row);
    }
    return rows;
}

void RemoteWordlistBrowser::Initialize() {
    // Wired before the first fetch. FetchMore itself ignores bumps that come while that fetch is
    // running.
    if (auto* more = ScrollToFetchMore.Get()) more->onBump = [this] { FetchMore(); };
    // No row is current yet, so this call passes the early return in SetCurrent and serves to
    // disable the view, select and report buttons.
    SetCurrent(nullptr);
    FetchNewList(NewRequest());
}

void RemoteWordlistBrowser::ClearEntries() {
    // Rows of the last answer still appearing would otherwise go on into the emptied list.
    if (spawning_.IsRunning()) StopStep(spawning_);
    if (auto* parent = Parent.Get()) parent->DestroyAllChildren();
    SpawnedEntries.clear();
    if (auto* none = NoListsFoundText.Get()) none->SetActive(true);
}

void RemoteWordlistBrowser::FetchNewList(const WordlistRequest& request) {
    ClearEntries();
    // Kept so that FetchMore can ask for later pages with the same filters, changing only the
    // offset.
    lastRequest = request;
    isFetching = true;
    // ClearEntries has just switched the "no lists" text on. It must be off while the answer is
    // awaited, so this has to follow that call.
    if (auto* none = NoListsFoundText.Get()) none->SetActive(false);
    if (auto* loader = Loader.Get()) loader->SetActive(true);
    WordlistHubConnector* hub = Services().hub;
    if (hub == nullptr) return;
    auto onRetrieved = [this](const WordlistMetaInfoContainer& container) { OnRetrieved(container); };
    auto onFail = [this] { OnFail(); };
    if (Source == WordlistSource::Recent) hub->GetRecent(*this, request, onRetrieved, onFail);
    else
        hub->GetFiltered(*this, request, onRetrieved, onFail);
}

void RemoteWordlistBrowser::OnRetrieved(const WordlistMetaInfoContainer& container) {
    // A full page means there may be more, so the bump is reset for another fetch. A shorter page
    // is the last one: 50 hits reset it, 37 do not.
    if (container.Lists.size() == WORDLIST_CHUNKSIZE) {
        if (auto* more = ScrollToFetchMore.Get()) more->ResetBump();
    }
    isFetching = false;
    if (auto* loader = Loader.Get()) loader->SetActive(false);
    if (auto* none = NoListsFoundText.Get()) none->SetActive(true);
    if (container.Lists.empty()) {
        // Nothing (more) found: the rows already shown stay, and so does their state.
        if (auto* none = NoListsFoundText.Get()) none->SetActive(Rows().empty());
        return;
    }
    // Rows of an earlier answer are still appearing, one per frame. They are stopped and removed
    // so that two answers do not mix in one list.
    if (spawning_.IsRunning()) ClearEntries();
    spawning_ = StartStep(SpawnRows(container.Lists));
}

// Takes the hits by value on purpose: the coroutine goes on over later frames, when the container
// handed to OnRetrieved may no longer exist. Its own copy lives in the coroutine frame.
platform::TimedStep RemoteWordlistBrowser::SpawnRows(std::vector<WordlistMetaInfo> hits) {
    for (const WordlistMetaInfo& hit : hits) {
        SpawnEntry(hit);
        // One row per frame spreads the cost of building them; a page of 50 hits takes about 50
        // frames to appear. ClearEntries can stop the loop at this point.
        co_await platform::NextFrame();
    }
}

void RemoteWordlistBrowser::OnFail() {
    if (auto* loader = Loader.Get()) loader->SetActive(false);
    // The text appears only when no row is shown, so a failure does not claim an empty result
    // above visible rows.
    if (auto* none = NoListsFoundText.Get()) none->SetActive(Rows().empty());
    isFetching = false;
}

void RemoteWordlistBrowser::SpawnEntry(const WordlistMetaInfo& hit) {
    platform::SceneObject* parentObject = Parent.Get();
    if (parentObject == nullptr) return;
    if (auto* none = NoListsFoundText.Get()) none->SetActive(false);
    auto& row = MakeWordlistRow<RemoteWordlistEntry>(*parentObject, "Hit:" + hit.Id, Services());
    auto* popularity = boxwidgets::Text(row.Object(), "Popularity", {228, 0}, {84, 36}, "", 14);
    // The label lies over the row and must not catch the pointer, or clicks on the number would
    // miss the row.
    popularity->raycastTarget = false;
    // Has to be set before Initialise, which writes the date or popularity through this handle and
    // silently skips it when it is empty.
    row.Popularity = popularity;
    row.Initialise(hit, *this, Source == WordlistSource::Recent);
    SpawnedEntries.emplace_back(&row);
    ColorOddEven();
}

void RemoteWordlistBrowser::FetchMore() {
    // The recent tab is not paged, and one request at a time is enough: a second bump during a
    // fetch would ask for the same offset again.
    if (isFetching || Source == WordlistSource::Recent) return;
    WordlistHubConnector* hub = Services().hub;
    if (hub == nullptr) return;
    isFetching = true;
    // The offset is the number of rows alive now: with 50 shown the next page starts at index 50,
    // with 100 at 100. The filters in lastRequest stay as FetchNewList stored them.
    lastRequest.FromIdx = static_cast<std::int32_t>(Rows().size());
    // A failed or refused page ends the waiting, so the next bump may ask again.
    hub->GetFiltered(
        *this, lastRequest,
        [this](const WordlistMetaInfoContainer& container) {
            // As for the first page, only a full one resets the bump. After a short or empty page
            // the end is reached and scrolling asks no more.
            if (container.Lists.size() == WORDLIST_CHUNKSIZE) {
                if (auto* more = ScrollToFetchMore.Get()) more->ResetBump();
            }
            isFetching = false;
            if (auto* loader = Loader.Get()) loader->SetActive(false);
            // Later pages are added in one go, without the frame-by-frame step of the first page,
            // and follow the rows already shown.
            for (const WordlistMetaInfo& hit : container.Lists) SpawnEntry(hit);
        },
        [this] {
            isFetching = false;
            if (auto* more = ScrollToFetchMore.Get()) more->ResetBump();
        });
}

void RemoteWordlistBrowser::SetCurrent(RemoteWordlistEntry* row) {
    RemoteWordlistEntry* current = Current.Get();
    // Choosing the current row again changes nothing. With no current row, a null argument still
    // goes on, so the buttons below get their disabled state.
    if (current != nullptr && current == row) return;
    if (current != nullptr) {
        // The old row is deactivated while it is still Current. The click sounds only when a
        // selection is replaced or cleared, not on the first one.
        current->Deactivate();
        if (Services().clickSound) Services().clickSound();
    }
    Current = row;
    // All three buttons act on the current row, so they are usable exactly while there is one.
    if (auto* view = ViewButton.Get()) view->SetInteractable(row != nullptr);
    if (auto* select = SelectButton.Get()) select->SetInteractable(row != nullptr);
    if (auto* report = ReportButton.Get()) report->SetInteractable(row != nullptr);
}

void RemoteWordlistBrowser::SelectList() {
    RemoteWordlistEntry* row = Current.Get();
    if (row == nullptr || wordlistManager == nullptr) return;
    const WordlistWindowServices& s = Services();
    // A copy on the device is used without asking the hub. Otherwise the list is fetched and this
    // method runs again, looking it up here a second time.
    std::shared_ptr<ZoWordlist> list = s.registry ? s.registry->HasWordlistLocally(row->AssocInfo.Id) : nullptr;
    if (list) {
        wordlistManager->SelectList(list);
        return;
    }
    // Selecting passes true for countPopularity, whereas viewing passes false.
    RetrieveWordlistThenRetry(row->AssocInfo.Id, true, [this] { SelectList(); });
}

void RemoteWordlistBrowser::ViewSelectedList() {
    if (RemoteWordlistEntry* row = Current.Get()) ViewList(row->AssocInfo.Id);
}

// Works from an id rather than a row, because the code dialog calls it for lists that need not be
// among the hits.
void RemoteWordlistBrowser::ViewList(const std::string& id) {
    if (wordlistManager == nullptr) return;
    const WordlistWindowServices& s = Services();
    std::shared_ptr<ZoWordlist> list = s.registry ? s.registry->HasWordlistLocally(id) : nullptr;
    if (list) {
        wordlistManager->ViewList(list);
        return;
    }
    // The id is captured by value, since the caller's string may be gone by the time the answer
    // arrives.
    RetrieveWordlistThenRetry(id, false, [this, id] { ViewList(id); });
}

void RemoteWordlistBrowser::RetrieveWordlistThenRetry(const std::string& id, bool countPopularity,
                                                      std::function<void()> followUp) {
    RemoteWordlistEntry* row = Current.Get();
    // The current row serves only the log text here: it supplies the name if it is the list being
    // fetched. A differing id is logged as coming from a code.
    if (row != nullptr && row->AssocInfo.Id == id) {
        LogHelper::Debug("Downloading wordlist [ID: '" + id + "' / Name '" + row->AssocInfo.Name + "']");
    } else {
        LogHelper::Debug("Downloading wordlist [ID: '" + id + "'] via Code");
    }
    const WordlistWindowServices& s = Services();
    if (s.hub == nullptr) return;
    // The wait box closes on every answer; cancelling it drops the follow-up.
    auto alive = std::make_shared<bool>(true);
    // Stays empty when neither kind of wait box is provided, which is why the callbacks test it
    // before calling.
    std::function<void()> close;
    if (s.showCancellableWaitBox) close = s.showCancellableWaitBox([alive] { *alive = false; });
    else if (s.showWaitBox)
        close = s.showWaitBox();
    // Shared by the success and failure callbacks. Whichever runs first takes the closer out and
    // leaves it empty, so the box is closed once at most.
    auto closeBox = std::make_shared<std::function<void()>>(std::move(close));
    const auto failed = [this, closeBox, alive] {
        if (*closeBox) std::exchange(*closeBox, nullptr)();
        // After a cancel the player is not told about the failure either.
        if (!*alive) return;
        const WordlistWindowServices& s = Services();
        if (s.showInfo) s.showInfo(Text(s, "FailedFetchWordlist"));
    };
    // The downloaded list is ignored by the success callback; the follow-up gets it through the
    // registry. The same failure handler is passed twice, so both kinds of failure end in one
    // message.
    s.hub->FetchListById(
        *this, id, countPopularity,
        [closeBox, alive, followUp = std::move(followUp)](const std::shared_ptr<ZoWordlist>&) {
            if (*closeBox) std::exchange(*closeBox, nullptr)();
            if (*alive && followUp) followUp();
        },
        failed, failed);
}

void RemoteWordlistBrowser::ReportList() {
    RemoteWordlistEntry* row = Current.Get();
    if (row == nullptr) return;
    const WordlistWindowServices& s = Services();
    std::string text = "AreYouSureReport";
    if (s.localiseSmart) text = s.localiseSmart("AreYouSureReport", {{"name", row->AssocInfo.Name}});
    // The row may be destroyed while the prompt is open, for instance by a new search. The handle
    // is then empty and a yes does nothing, where a raw pointer would dangle.
    platform::Handle<RemoteWordlistEntry> handle(row);
    const auto onYes = [this, handle] {
        if (RemoteWordlistEntry* r = handle.Get()) OnConfirmReport(*r);
    };
    if (s.showPrompt) s.showPrompt(text, onYes);
}

std::string RemoteWordlistBrowser::ReportDescription(const WordlistMetaInfo& hit) {
    // The ordered variant writes the keys in the order they are set here; the plain json type
    // would sort them by name.
    nlohmann::ordered_json json;
    json["Id"] = hit.Id;
    json["Name"] = hit.Name;
    json["CreatedById"] = hit.CreatedById;
    json["CreatedByNick"] = hit.CreatedByNick;
    json["Lang"] = static_cast<std::int32_t>(hit.Lang);
    json["DateOrPopularity"] = hit.DateOrPopularity;
    json["WordCount"] = hit.WordCount;
    json["Status"] = static_cast<std::int32_t>(hit.Status({}));
    // Indented by two spaces, with non-ASCII text left as it is. Names come from other players,
    // and the replace handler substitutes invalid UTF-8 where the default one would throw.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RemoteWordlistBrowser::OnConfirmReport(RemoteWordlistEntry& row) {
    const WordlistWindowServices& s = Services();
    JiraSendSettings settings;
    settings.SendAsync = true;
    settings.Translate = true;
    settings.AttachPlayerLogs = false;
    settings.AttachScreenshot = true;
    settings.AttachChatlog = false;
    JiraTicketWordlistReport ticket;
    ticket.Summary = JiraTicketWordlistReport::MakeSummary(PlayerId(), s.playerName ? s.playerName() : std::string(),
                                                           row.AssocInfo.Id, row.AssocInfo.Name);
    ticket.Description = ReportDescription(row.AssocInfo);
    ticket.TicketType = static_cast<std::int32_t>(JiraIssueTypeName::WordlistIssue);
    const auto done = [this](const JiraSendOutcome&) {
        const WordlistWindowServices& s = Services();
        if (s.showInfo) s.showInfo(Text(s, "ReportSuccessful"));
    };
    if (s.jira == nullptr) {
        LogHelper::Warn("No issue tracker: the word-list report is not filed");
        done(JiraSendOutcome{});
        return;
    }
    StartStep(s.jira->SendIssue(ticket, settings, done));
}

// ---- filters

void RemoteWordlistFilterManager::ApplyFilters() {
    auto* browser = RemoteWordlistBrowser.Get();
    if (browser == nullptr) return;
    // Built afresh on each call, so a filter that was cleared does not linger from the previous
    // search. A missing control leaves its field at the default.
    WordlistRequest request = NewRequest();
    if (auto* language = LanguageFilter.Get()) request.Langs = language->GetSelectedValuesAs<Language>();
    if (auto* name = NameFilter.Get()) request.TitlePart = name->Value;
    if (auto* author = AuthorFilter.Get()) request.AuthorPart = author->Value;
    if (auto* words = WordFilter.Get()) request.MinWords = words->Value;
    browser->FetchNewList(request);
}

void RemoteWordlistFilterManager_M::ApplyFilters() {
    auto* browser = RemoteWordlistBrowser.Get();
    if (browser == nullptr) return;
    WordlistRequest request = NewRequest();
    // ValuesOf and LanguagesOf give nothing for a switched-off element, so a value stored in it
    // does not narrow the search.
    request.Langs = LanguagesOf(LanguageFilter);
    if (const auto name = ValuesOf(NameFilter); !name.empty()) request.TitlePart = name.front();
    if (const auto author = ValuesOf(AuthorFilter); !author.empty()) request.AuthorPart = author.front();
    // Replaces the minimum set by NewRequest: without an active word filter holding a valid
    // number, the phone search asks for 0 words and up.
    request.MinWords = 0;
    if (const auto words = ValuesOf(WordFilter); !words.empty()) {
        const std::string& value = words.front();
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole text must be a number that fits. "12" gives 12, while "12a" stops before the
        // end and an overflowing value reports an error, so both keep 0.
        if (error == std::errc() && end == value.data() + value.size()) request.MinWords = number;
    }
    browser->FetchNewList(request);
    SetFilterButtons();
}

int RemoteWordlistFilterManager_M::GetActiveFilters() {
    // Each bool adds 0 or 1, so the result runs from 0 to 4.
    return IsActive(LanguageFilter) + IsActive(AuthorFilter) + IsActive(NameFilter) + IsActive(WordFilter);
}

void RecentWordlistFilterManager::ApplyFilters() {
    auto* browser = RecentWordlistBrowser.Get();
    if (browser == nullptr) return;
    // The recent tab filters by language alone; the minimum word count stays as NewRequest sets
    // it.
    WordlistRequest request = NewRequest();
    if (auto* language = LanguageFilter.Get()) request.Langs = language->GetSelectedValuesAs<Language>();
    browser->FetchNewList(request);
}

void RecentWordlistFilterManager_M::ApplyFilters() {
    auto* browser = RecentWordlistBrowser.Get();
    if (browser == nullptr) return;
    WordlistRequest request = NewRequest();
    request.Langs = LanguagesOf(LanguageFilter);
    browser->FetchNewList(request);
    SetFilterButtons();
}

// ---- code dialogs

void WordlistCodeDialogue::Set(const std::string& id) {
    if (auto* field = CodeField.Get()) field->SetText(id);
}

void WordlistCodeDialogue::CopyCode() {
    if (auto* field = CodeField.Get()) platform::Clipboard::Current().SetText(field->Text());
    if (SubtleConfirm) SubtleConfirm();
    if (clickSound) clickSound();
}

void WordlistUseCodeDialogue::OnCreated() {
    // The field has no checked code yet, so the button starts disabled; each later change of the
    // text decides anew through CheckIsCode.
    if (auto* ok = OkButton.Get()) ok->SetInteractable(false);
    if (auto* field = CodeField.Get())
        changed_ = {field->onValueChanged, [this](const std::string&) { CheckIsCode(); }};
}

bool WordlistUseCodeDialogue::IsCodeValid() const {
    auto* field = CodeField.Get();
    // Tests only the length after trimming, not whether such a list exists; that shows when the
    // hub is asked. A missing field counts as invalid.
    return field && WordlistValidation::Trim(field->Text()).size() == ZoWordlist::WORDLIST_CODE_LENGTH;
}

void WordlistUseCodeDialogue::CheckIsCode() {
    if (auto* ok = OkButton.Get()) ok->SetInteractable(IsCodeValid());
}

void WordlistUseCodeDialogue::PasteCode() {
    if (auto* field = CodeField.Get())
        field->SetText(WordlistValidation::Trim(platform::Clipboard::Current().GetText()));
    if (SubtleConfirm) SubtleConfirm();
    if (clickSound) clickSound();
}

void WordlistUseCodeDialogue::UseCode() {
    // Also covers a missing CodeField, for which IsCodeValid is false. The unchecked Get() calls
    // below depend on this return.
    if (!IsCodeValid()) return;
    const std::string code = WordlistValidation::Trim(CodeField.Get()->Text());
    SendDesignEvent(design, "WordlistBrowser:Search:Code");
    LogHelper::Debug("Searching for wordlist with id '" + CodeField.Get()->Text() + "' ...");
    // Passes the trimmed code, the same form whose length was checked, so surrounding spaces do
    // not become part of the id.
    if (auto* host = Host.Get()) host->ViewList(code);
}

}  // namespace scrivora
