// The window's tab of lists on the device, filtered in four steps and ordered by last edit.
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <set>

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "menus/filters/entities/ListingFilters.h"
#include "platform/ui/RectTransform.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/WordlistRegistry.h"
#include "sketchbook/wordlists/browsers/WordlistRowLook.h"

namespace scrivora {


namespace {

// Builds and maintains the tab's rows of wordlists, and narrows, sorts, selects and deletes them.
// Lists from saved files, from the hub and from the built-in set all pass through SpawnEntry,
// which drops, refreshes or creates a row, hosts the list in the registry and runs the filters
// again. The desktop and phone filter managers differ in how they read their controls, but share
// LocalFilters, ShowOnly and SortRows, which switch row objects on or off and move them under
// their parent. Hub replies and prompt answers may come after a row is gone, so rows are held by
// handle there and looked up again before use.
std::string Text(const WordlistWindowServices& s, const char* key) { return UiTextOf(s.rows.uiTexts, key); }

// The four filter steps over the rows, in the order language, author, title, word count:
// the word-list filters of the filter framework run on the rows' listings.
struct LocalFilters {
    std::vector<Language> languages;
    std::string author, title;
    std::int64_t minWords = 0;  // above 80: rows with more words than this

    // Returns the surviving rows as pointers into the caller's set; nothing is copied back or
    // hidden here. Each row must already have its AssocWordlist, since it is dereferenced
    // unchecked.
    std::vector<LocalWordlistEntry*> Run(const std::vector<LocalWordlistEntry*>& rows) const {
        std::vector<WordlistListing> listings;
        listings.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ZoWordlist& list = *rows[i]->AssocWordlist;
            // The row's index travels as the listing's rowId, the only link back to the row once
            // the filters have removed some listings.
            listings.push_back({list.Name, list.CreatedByNick, list.Lang, static_cast<std::uint32_t>(list.Words.size()),
                                static_cast<std::int64_t>(i)});
        }
        WordlistLanguageFilter language;
        language.Languages = languages;
        WordlistAuthorFilter byAuthor;
        byAuthor.AuthorPart = author;
        WordlistTitleFilter byTitle;
        byTitle.TitlePart = title;
        WordlistWordCountFilter count;
        // Clamped before the narrowing cast, which would otherwise wrap: -5 becomes 0, and
        // 5000000000 becomes 4294967295.
        count.MinWords = static_cast<std::uint32_t>(std::clamp<std::int64_t>(minWords, 0, UINT32_MAX));
        count.NoApplyWords = static_cast<std::uint32_t>(ZoWordlist::MIN_WORDSET_WORDS);
        // Each filter gets only what the one before it let through, so a row must pass all four.
        for (EntityFilter<WordlistListing>* filter :
             std::initializer_list<EntityFilter<WordlistListing>*>{&language, &byAuthor, &byTitle, &count})
            listings = filter->Filter(std::move(listings));
        std::vector<LocalWordlistEntry*> kept;
        kept.reserve(listings.size());
        // With rows A, B, C and A filtered out, the listings left carry rowId 1 and 2, which lead
        // back to B and C.
        for (const WordlistListing& listing : listings) kept.push_back(rows[static_cast<std::size_t>(listing.rowId)]);
        return kept;
    }
};

// Hides all live rows first and then shows the chosen ones, so the caller need not know which rows
// were visible before.
void ShowOnly(LocalWordlistBrowser& browser, const std::vector<LocalWordlistEntry*>& shown) {
    for (LocalWordlistEntry* row : browser.Rows()) row->Object().SetActive(false);
    for (LocalWordlistEntry* row : shown) row->Object().SetActive(true);
}

// Orders the rows by last edit (a stable sort) and moves them, in that order, to the end
// of their parent.
void SortRows(LocalWordlistBrowser& browser, std::vector<LocalWordlistEntry*>& rows, bool ascending) {
    // Both directions use a strict comparison, as the sort requires. Rows with the same UpdatedAt
    // therefore keep their relative order whether ascending or descending.
    std::stable_sort(rows.begin(), rows.end(), [ascending](LocalWordlistEntry* a, LocalWordlistEntry* b) {
        return ascending ? a->AssocWordlist->UpdatedAt < b->AssocWordlist->UpdatedAt
                         : a->AssocWordlist->UpdatedAt > b->AssocWordlist->UpdatedAt;
    });
    // Moving each row to the end in turn leaves them in vector order: for A, B, C the last move
    // puts C at the bottom. Rows outside the vector, such as filtered ones, end up ahead of them.
    for (LocalWordlistEntry* row : rows) row->Object().SetAsLastSibling();
    browser.ColorOddEven();
}

}  // namespace

// ---- rows

void LocalWordlistEntry::Initialise(const std::shared_ptr<ZoWordlist>& list, LocalWordlistBrowser& browser) {
    // Also runs on a row that is already filled, from Reload, SpawnEntry and the hub callbacks.
    // The list and the browser are stored first because CheckForUpdate, called at the end, returns
    // at once without them.
    AssocWordlist = list;
    parent = &browser;
    WordlistEntry::Initialise(list->Lang, list->Name, list->CreatedByNick, list->Words.size(), list->CreatedById);
    const WordlistWindowServices& s = browser.Services();
    const WordlistStatus status = list->Status(browser.PlayerId());
    // Only a list with status Remote can count as subscribed; for the others the registry is not
    // consulted.
    const bool subscribed =
        status == WordlistStatus::Remote && s.registry && s.registry->SubscribedLists().contains(list->Id);
    if (auto* badge = WordlistFlag.Get()) badge->Configure(*list, subscribed, status == WordlistStatus::OwnPublished);
    if (auto* label = LastEdit.Get()) label->SetText(WordlistDateText(s.timeTexts, list->UpdatedAt));
    // A row that is hidden at this moment sends no request from here.
    if (Object().ActiveInHierarchy()) CheckForUpdate();
}

// Asks the hub at most once in the row's life, and only for lists that are published by the player
// or Remote.
void LocalWordlistEntry::CheckForUpdate() {
    if (!AssocWordlist || hasCheckedUpdate || parent == nullptr) return;
    // Set before the request goes out, because both callbacks call Initialise, which leads back
    // here; without the flag a reply could start another request. It is also set for rows whose
    // status is then turned away.
    hasCheckedUpdate = true;
    const WordlistStatus status = AssocWordlist->Status(parent->PlayerId());
    if (status != WordlistStatus::OwnPublished && status != WordlistStatus::Remote) return;
    WordlistHubConnector* hub = parent->Services().hub;
    if (hub == nullptr) return;
    // The reply may arrive after the row was deleted, so the callbacks hold a handle and do
    // nothing once it yields null.
    platform::Handle<LocalWordlistEntry> self(this);
    hub->CheckForUpdate(
        *parent, AssocWordlist->Id, AssocWordlist->UpdatedAt,
        [self](const std::shared_ptr<ZoWordlist>& newer) {
            LocalWordlistEntry* row = self.Get();
            if (row == nullptr || !row->AssocWordlist || row->parent == nullptr) return;
            // The newer list takes over the SaveId before it is shown and saved, since the local
            // file is looked up by that id, as in FinallyDelete.
            newer->SaveId = row->AssocWordlist->SaveId;
            row->Initialise(newer, *row->parent);
            row->parent->Services().SaveOwn(*newer);
        },
        [self] {
            LocalWordlistEntry* row = self.Get();
            if (row == nullptr || !row->AssocWordlist || row->parent == nullptr) return;
            // Changes the row's list in place, so Initialise must follow to work out the status
            // and badge again, and SaveOwn to keep the change on the device.
            row->AssocWordlist->Id = "#";
            row->Initialise(row->AssocWordlist, *row->parent);
            row->parent->Services().SaveOwn(*row->AssocWordlist);
        });
}

void LocalWordlistEntry::OnClick() {
    if (parent) parent->SetCurrent(this);
}

void LocalWordlistEntry::Confirm() {
    if (parent) parent->SelectList();
}

// True as soon as the browser's Current is another row or none; a row that was never given a
// browser also reports true.
bool LocalWordlistEntry::ExitCondition() { return parent == nullptr || parent->Current.Get() != this; }

// ---- the browser

std::vector<LocalWordlistEntry*> LocalWordlistBrowser::Rows() const {
    // Built anew on each call, in the order the rows were spawned and not the order on screen. The
    // raw pointers are for immediate use only.
    std::vector<LocalWordlistEntry*> rows;
    for (const auto& handle : SpawnedEntries) {
        // A row can still be reachable after its destruction was requested; skipping it keeps
        // deleted rows out of filtering, sorting and duplicate checks.
        if (LocalWordlistEntry* row = handle.Get(); row && !row->IsBeingDestroyed()) rows.push_back(row);
    }
    return rows;
}

void LocalWordlistBrowser::Initialize() {
    // Brings the buttons into their no-selection state, even if nothing was selected before.
    SetCurrent(nullptr);
    if (WordlistRegistry* registry = Services().registry) {
        // The registry is prepared before the first row, because SpawnEntry hosts lists in it.
        registry->BeginBrowser();
        registry->SetOpenBrowser(this);
        openIn_ = registry;
    }
    // Saved files come before the hub request: its reply skips ids that are already hosted, so
    // lists on the device are not fetched again.
    SpawnLocal();
    FetchSubscribedListsFromServer();
    SpawnBuiltIn();
}

void LocalWordlistBrowser::OnDestroyed() {
    // Clears the entry only if it still names this browser; another one may have registered since,
    // and must stay registered.
    if (openIn_ != nullptr && openIn_->OpenBrowser() == this) openIn_->SetOpenBrowser(nullptr);
}

void LocalWordlistBrowser::SpawnLocal() {
    if (WordlistRegistry* registry = Services().registry)
        for (const auto& list : registry->LoadOwnFiles()) SpawnEntry(list);
}

void LocalWordlistBrowser::SpawnBuiltIn() {
    WordlistRegistry* registry = Services().registry;
    if (registry == nullptr) return;
    for (const auto& list : registry->BuiltInLists()) {
        // Built-in lists are shared records; each browser shows its own copy.
        auto copy = std::make_shared<ZoWordlist>(*list);
        // Applied to the copy, so the shared built-in record stays unchanged.
        copy->AssignTemp();
        SpawnEntry(copy);
    }
}

void LocalWordlistBrowser::FetchSubscribedListsFromServer() {
    const WordlistWindowServices& s = Services();
    if (s.hub == nullptr || s.registry == nullptr) return;
    s.hub->GetOwnSubbedLists(*this, PlayerId(), [this](const WordlistMetaInfoContainer& container) {
        const WordlistWindowServices& s = Services();
        // A reference to the registry's own set: ids from the reply are added to those already
        // there, and none are removed.
        auto& subscribed = s.registry->SubscribedLists();
        for (const auto& hit : container.Lists) subscribed.insert(hit.Id);
        // Tested after the merge, so ids known earlier are still handled when the reply itself is
        // empty.
        if (subscribed.empty()) {
            LogHelper::Debug("No subscribed wordlists found");
            return;
        }
        const std::string player = PlayerId();
        for (const std::string& id : subscribed) {
            auto local = s.registry->HasWordlistLocally(id);
            if (local && local->Status(player) == WordlistStatus::Remote && s.flags)
                s.flags->InformSubChange(*local, true);
        }
        std::set<std::string> hostedIds;
        for (const auto& list : s.registry->HostedLists()) hostedIds.insert(list->Id);
        for (const std::string& id : subscribed) {
            // With a, b and c subscribed and a hosted, only b and c are requested.
            if (hostedIds.contains(id)) continue;
            s.hub->FetchListById(*this, id, false,
                                 [this](const std::shared_ptr<ZoWordlist>& list) { SpawnNewWordlist(list); }, {}, {});
        }
    });
}

// For lists that come from the hub and are not yet on the device, hence the save before the row is
// made; SpawnLocal needs none, as it reads saved files.
void LocalWordlistBrowser::SpawnNewWordlist(const std::shared_ptr<ZoWordlist>& list) {
    if (!list) return;
    Services().SaveOwn(*list);
    SpawnEntry(list);
}

// Accepts either a list's Id or its SaveId. On failure row is null, which SpawnEntry relies on to
// decide whether to create one.
bool LocalWordlistBrowser::TryGetSpawned(const std::string& id, LocalWordlistEntry*& row) const {
    row = nullptr;
    // Without this, an empty id would match the first row whose Id or SaveId is empty.
    if (id.empty()) return false;
    for (LocalWordlistEntry* entry : Rows()) {
        if (entry->AssocWordlist && (entry->AssocWordlist->Id == id || entry->AssocWordlist->SaveId == id)) {
            row = entry;
            return true;
        }
    }
    return false;
}

// Ends in one of three ways: the list is dropped, an existing row is refilled with it, or a new
// row is made. Without a parent object nothing happens, not even hosting.
void LocalWordlistBrowser::SpawnEntry(const std::shared_ptr<ZoWordlist>& list) {
    if (!list) return;
    const WordlistWindowServices& s = Services();
    platform::SceneObject* parentObject = Parent.Get();
    if (parentObject == nullptr) return;
    const WordlistStatus status = list->Status(PlayerId());
    LocalWordlistEntry* row = nullptr;
    if (status == WordlistStatus::OwnOnlyLocal) {
        // Local-only lists are compared by SaveId alone. One without a SaveId cannot be recognised
        // as a duplicate and gets a new row.
        if (!list->SaveId.empty()) {
            for (LocalWordlistEntry* entry : Rows()) {
                // Already shown: a save refreshes the row through Reload.
                if (entry->AssocWordlist && entry->AssocWordlist->SaveId == list->SaveId) return;
            }
        }
        LogHelper::Debug("Spawning new wordlist entry for local-only " + list->ToString(PlayerId()));
    } else if (TryGetSpawned(list->Id, row)) {
        // Only a strictly older list is dropped. If the row shows a list stamped 200, one stamped
        // 150 is ignored, while 200 or 250 replaces it in the same row.
        if (list->UpdatedAt < row->AssocWordlist->UpdatedAt) return;
    } else if (status != WordlistStatus::Internal) {
        LogHelper::Debug("Spawning new wordlist entry for " + list->ToString(PlayerId()));
    }
    if (row == nullptr) {
        const std::string key = list->SaveId.empty() ? list->Id : list->SaveId;
        row = &MakeWordlistRow<LocalWordlistEntry>(*parentObject, "Row:" + key, s);
        auto* lastEdit = boxwidgets::Text(row->Object(), "LastEdit", {228, 0}, {84, 36}, "", 14);
        // Keeps the label from catching clicks meant for the row.
        lastEdit->raycastTarget = false;
        // Must be set before Initialise, which writes the date into this label.
        row->LastEdit = lastEdit;
    }
    row->Initialise(list, *this);
    if (s.registry) s.registry->Host(list);
    // A refilled row is already in SpawnedEntries; a second handle would make Rows return it
    // twice.
    const bool listed = std::any_of(SpawnedEntries.begin(), SpawnedEntries.end(),
                                    [row](const auto& handle) { return handle.Get() == row; });
    if (!listed) SpawnedEntries.emplace_back(row);
    // The new or changed row must be measured against the current filters and take its place in
    // the sort order.
    if (auto* filters = FilterManager.Get()) filters->ApplyFilters();
    ColorOddEven();
}

void LocalWordlistBrowser::Reload(const std::shared_ptr<ZoWordlist>& list, LocalWordlistBrowser* browser) {
    if (browser == nullptr || !list) return;
    // Matches by pointer and not by id: it redraws the row after its own list object was edited in
    // place, and a copy of that list finds no row.
    for (LocalWordlistEntry* row : browser->Rows()) {
        if (row->AssocWordlist == list) {
            row->Initialise(list, *browser);
            return;
        }
    }
}

void LocalWordlistBrowser::SetCurrent(LocalWordlistEntry* row) {
    LocalWordlistEntry* current = Current.Get();
    // Only a repeated non-null row returns early. Null after null carries on, and Initialize and
    // FinallyDelete depend on that to reset the buttons.
    if (current != nullptr && current == row) return;
    const WordlistWindowServices& s = Services();
    if (current != nullptr) {
        current->Deactivate();
        if (s.clickSound) s.clickSound();
    }
    Current = row;
    const std::string player = PlayerId();
    // With no row, Internal is just a filler; the buttons below test the row as well.
    const WordlistStatus status = row ? row->AssocWordlist->Status(player) : WordlistStatus::Internal;
    if (auto* edit = EditButton.Get()) edit->SetInteractable(row != nullptr);
    if (auto* del = DeleteButton.Get()) del->SetInteractable(row != nullptr && status != WordlistStatus::Internal);
    if (auto* view = ViewButton.Get()) view->SetInteractable(row != nullptr);
    if (auto* edit = EditButton.Get()) {
        // Edit and View take turns in the same role: Edit shows for the player's own list in the
        // editor context, View in the other cases.
        const bool showEdit = InEditorContext && row != nullptr && row->AssocWordlist->Own(player);
        edit->Object().SetActive(showEdit);
        if (auto* view = ViewButton.Get()) view->Object().SetActive(!showEdit);
    }
    if (auto* select = SelectButton.Get())
        select->SetInteractable(row != nullptr && row->AssocWordlist->Flag != ContentFlag::Blocked);
}

void LocalWordlistBrowser::SelectList() {
    LocalWordlistEntry* row = Current.Get();
    // The blocked test is repeated here because a row's Confirm arrives without going through
    // SelectButton.
    if (row == nullptr || row->AssocWordlist->Flag == ContentFlag::Blocked || wordlistManager == nullptr) return;
    wordlistManager->SelectList(row->AssocWordlist);
}

void LocalWordlistBrowser::ViewSelectedList() {
    LocalWordlistEntry* row = Current.Get();
    if (row == nullptr || wordlistManager == nullptr) return;
    wordlistManager->ViewList(row->AssocWordlist);
}

// Called after filtering, so that the buttons do not act on a row the user can no longer see.
void LocalWordlistBrowser::CheckIfCurrentStillExists() {
    LocalWordlistEntry* row = Current.Get();
    if (row != nullptr && !(row->Object().ActiveInHierarchy() && row->Enabled())) SetCurrent(nullptr);
}

void LocalWordlistBrowser::InformOfContext(bool inEditorContext) {
    WordlistBrowser::InformOfContext(inEditorContext);
    if (auto* create = CreateButton.Get()) create->SetActive(inEditorContext);
    if (auto* select = SelectButton.Get()) select->Object().SetActive(!inEditorContext);
    if (!inEditorContext) {
        for (const auto& button : EditorButtons) {
            if (auto* object = button.Get()) object->SetActive(false);
        }
    }
}

void LocalWordlistBrowser::DeleteSelectedList() {
    const WordlistWindowServices& s = Services();
    if (s.clickSound) s.clickSound();
    LocalWordlistEntry* row = Current.Get();
    if (row == nullptr) return;
    // The prompt may be answered much later, when another row is selected. The list and the row
    // are therefore fixed now and not read from Current again.
    const std::shared_ptr<ZoWordlist> list = row->AssocWordlist;
    platform::Handle<LocalWordlistEntry> handle(row);
    const auto prompt = [&s](const char* key, std::function<void()> onYes) {
        // Without a prompt service the question cannot be asked, and nothing is deleted.
        if (s.showPrompt) s.showPrompt(Text(s, key), std::move(onYes));
    };
    const auto finallyDelete = [this, handle] {
        if (LocalWordlistEntry* r = handle.Get()) FinallyDelete(*r);
    };
    switch (list->Status(PlayerId())) {
        case WordlistStatus::Internal:
            if (s.showInfo) s.showInfo(Text(s, "DeleteInternalWordlist"));
            return;
        case WordlistStatus::OwnPublished:
            prompt("DeletePublishedOwnWordlist", [this, list, finallyDelete] {
                LogHelper::Debug("Unpublishing wordlist: " + list->ToString(PlayerId()));
                // The local deletion does not wait for the hub's answer, and it also goes ahead
                // when there is no hub.
                if (WordlistHubConnector* hub = Services().hub) hub->Unpublish(*this, PlayerId(), list->Id, {}, {});
                finallyDelete();
            });
            return;
        case WordlistStatus::Remote:
            prompt("DeleteSubscribedWordlist", [this, list, finallyDelete] {
                LogHelper::Debug("Unsubscribing from wordlist: " + list->ToString(PlayerId()));
                if (WordlistHubConnector* hub = Services().hub) hub->Unsubscribe(*this, PlayerId(), list, {}, {});
                finallyDelete();
            });
            return;
        case WordlistStatus::OwnOnlyLocal:
        case WordlistStatus::RemoteDeleted: prompt("DeleteWordlist", finallyDelete); return;
    }
}

void LocalWordlistBrowser::FinallyDelete(LocalWordlistEntry& row) {
    // This shared pointer keeps the list alive for the steps after the row has been taken down.
    const std::shared_ptr<ZoWordlist> list = row.AssocWordlist;
    const WordlistWindowServices& s = Services();
    LogHelper::Debug("Deleting wordlist: " + list->ToString(PlayerId()));
    bool exists = false;
    // WordlistPath also fills in exists, so the path has to be obtained before exists is tested. A
    // list without a SaveId has no file to look for.
    if (const auto path =
            list->SaveId.empty() || s.files == nullptr ? std::nullopt : s.files->WordlistPath(list->SaveId, exists);
        path && exists) {
        std::error_code error;
        // The error_code form does not throw on a file system error: a file that cannot be removed
        // is logged, and the row still goes.
        std::filesystem::remove(*path, error);
        if (error) LogHelper::Error("Could not delete " + path->string() + ": " + error.message());
    }
    if (s.registry) s.registry->Remove(*list);
    // Drops this row's handle and, in passing, handles whose rows are already gone.
    std::erase_if(SpawnedEntries, [&row](const auto& handle) { return handle.Get() == &row || !handle.Get(); });
    if (s.flags) s.flags->InformSubChange(*list, false);
    platform::SceneObject::Destroy(&row.Object());
    // Cleared directly so that SetCurrent finds no old row: it then skips Deactivate and the click
    // sound on a row being destroyed, and only resets the buttons.
    Current = nullptr;
    SetCurrent(nullptr);
}

// ---- desktop filters

void LocalWordlistFilterManager::ApplyFilters() {
    auto* browser = LocalWordlistBrowser.Get();
    if (browser == nullptr) return;
    std::vector<LocalWordlistEntry*> rows = browser->Rows();
    if (rows.empty()) return;
    LocalFilters filters;
    // A control that is missing leaves its field at the LocalFilters default.
    if (auto* language = LanguageFilter.Get()) filters.languages = language->GetSelectedValuesAs<Language>();
    if (auto* author = AuthorFilter.Get()) filters.author = author->Value;
    if (auto* name = NameFilter.Get()) filters.title = name->Value;
    if (auto* words = WordFilter.Get()) filters.minWords = words->Value;
    filteredEntries = filters.Run(rows);
    filtered_ = true;
    ShowOnly(*browser, filteredEntries);
    browser->ColorOddEven();
    // Has to follow ShowOnly, since it judges the selected row by whether it is now active.
    browser->CheckIfCurrentStillExists();
    SortLastEdited();
    // SortLastEdited has just flipped lastAscending; flipping it back leaves the flag as it was,
    // so repeated filtering does not alternate the order.
    lastAscending = !lastAscending;
}

void LocalWordlistFilterManager::SortLastEdited() {
    auto* browser = LocalWordlistBrowser.Get();
    if (browser == nullptr) return;
    // Sorting before any filter has run starts from all live rows.
    if (!filtered_) {
        filteredEntries = browser->Rows();
        filtered_ = true;
    }
    // Rows deleted since the last filtering are gone from the sort.
    const std::vector<LocalWordlistEntry*> alive = browser->Rows();
    // Stored pointers may be dangling here, so they are only compared with the live rows, never
    // followed, and must be weeded out before SortRows reads them.
    std::erase_if(filteredEntries, [&alive](LocalWordlistEntry* row) {
        return std::find(alive.begin(), alive.end(), row) == alive.end();
    });
    // Kept apart because the flag flips before the arrow is set; the arrow shows the direction
    // just used, mirrored for ascending.
    const bool ascending = lastAscending;
    SortRows(*browser, filteredEntries, ascending);
    lastAscending = !lastAscending;
    if (auto* arrow = ArrowLastEdited.Get()) arrow->SetLocalScale({ascending ? -1.f : 1.f, 1, 1});
}

// Sorts without advancing the direction: if lastAscending is true, the rows are sorted ascending,
// the flag turns false inside SortLastEdited and is true again here.
void LocalWordlistFilterManager::SortNoChange() {
    SortLastEdited();
    lastAscending = !lastAscending;
}

// ---- phone filters

void HasFilterButtonManager::SetFilterButtons() {
    const int n = GetActiveFilters();
    if (auto* glyph = Glyph.Get()) glyph->SetSprite(n > 0 ? HasFiltersGlyph : HasNoFiltersGlyph);
    if (auto* text = FilterText.Get()) {
        // Two active filters give "(2)"; none gives an empty text.
        text->SetText(n > 0 ? "(" + std::to_string(n) + ")" : std::string());
        text->Object().SetActive(false);
        text->Object().SetActive(true);
    }
}

bool HasFilterButtonManager::IsActive(const platform::Handle<ActivatableLabeledElement>& element) {
    ActivatableLabeledElement* e = element.Get();
    return e != nullptr && e->Enabled && e->HasSelectedValues();
}

// An inactive or missing element gives an empty list, which callers take as no value for that
// filter.
std::vector<std::string> HasFilterButtonManager::ValuesOf(const platform::Handle<ActivatableLabeledElement>& element) {
    if (!IsActive(element)) return {};
    return element.Get()->SelectedValues().value_or(std::vector<std::string>{});
}

std::vector<Language> HasFilterButtonManager::LanguagesOf(const platform::Handle<ActivatableLabeledElement>& element) {
    std::vector<Language> languages;
    for (const std::string& value : ValuesOf(element)) {
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole string must be a number: "7" is taken, while "7x" and an empty string are
        // skipped without affecting the other values.
        if (error == std::errc() && end == value.data() + value.size())
            languages.push_back(static_cast<Language>(number));
    }
    return languages;
}

void HasFilterButtonManager::OnStarted() {
    bool anyActive = false;
    // The true argument includes inactive children, so filters on a closed panel are restored too.
    for (ActivatableLabeledElement* element : Object().GetComponentsInChildren<ActivatableLabeledElement>(true)) {
        // Loaded in its own statement: inside the || expression, loading would stop at the first
        // active element.
        const bool on = element->LoadPersistentValue();
        anyActive = anyActive || (on && element->HasSelectedValues());
    }
    if (anyActive) ApplyFilters();
    // Needed even after ApplyFilters, which can return before updating the button when there is no
    // browser or no row.
    SetFilterButtons();
}

int LocalWordlistFilterManager_M::GetActiveFilters() {
    // Each test counts as 0 or 1, so active language and word filters alone give 2.
    return IsActive(LanguageFilter) + IsActive(TitleFilter) + IsActive(AuthorFilter) + IsActive(WordFilter);
}

// Unlike the desktop version, it keeps no flag for the sort direction but reads it from the toggle
// on each run, so running it again does not reverse the order.
void LocalWordlistFilterManager_M::ApplyFilters() {
    auto* browser = LocalWordlistBrowser.Get();
    if (browser == nullptr) return;
    std::vector<LocalWordlistEntry*> rows = browser->Rows();
    if (rows.empty()) return;
    LocalFilters filters;
    filters.languages = LanguagesOf(LanguageFilter);
    // Only the first value is used for author, title and word count; languages may have several.
    if (const auto author = ValuesOf(AuthorFilter); !author.empty()) filters.author = author.front();
    if (const auto title = ValuesOf(TitleFilter); !title.empty()) filters.title = title.front();
    if (const auto words = ValuesOf(WordFilter); !words.empty()) {
        const std::string& value = words.front();
        std::uint32_t number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // "120" sets the minimum to 120. Text such as "abc", "-5" or "5000000000" fails to parse
        // as a 32-bit unsigned number and leaves it at 0.
        if (error == std::errc() && end == value.data() + value.size()) filters.minWords = number;
    }
    filteredEntries = filters.Run(rows);
    ShowOnly(*browser, filteredEntries);
    browser->ColorOddEven();
    browser->CheckIfCurrentStillExists();
    const TwoOptionToggle* sort = SortToggleControl.Get();
    // Opt2 puts the oldest edit first; the other option, or a missing toggle, puts the newest
    // first.
    SortRows(*browser, filteredEntries, sort != nullptr && sort->State == TwoOptionToggleState::Opt2);
    SetFilterButtons();
}

void LocalWordlistFilterManager_M::OnStarted() {
    // Changing the toggle repeats the whole filter pass, which ends with the sort.
    if (auto* sort = SortToggleControl.Get()) sortChanged_ = {sort->OnValueChanged, [this] { ApplyFilters(); }};
    HasFilterButtonManager::OnStarted();
}

}  // namespace scrivora
