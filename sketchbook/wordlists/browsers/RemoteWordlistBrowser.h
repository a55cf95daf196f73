#pragma once
// The hub tabs of the word-list window: the search tab sends the player's filters as a
// filtered search and asks for the next page of 50 hits when the scroll area reaches its
// end; the recent tab shows the recently updated lists and never pages. Hits appear one
// row per frame. A hit is viewed or chosen from the device when it is there, else after a
// download by id (choosing counts towards its popularity, viewing does not). A hit can be
// reported to the makers' issue tracker.
//
// Every failure ends the waiting it started: a failed download closes its wait box with
// "FailedFetchWordlist", a failed or refused page request clears isFetching, a failed
// search hides the loader. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/DesignEvents.h"
#include "match/wordlist/WordlistHubMessages.h"
#include "menus/filters/FilterControls.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/InputField.h"
#include "sketchbook/wordlists/WordlistRows.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"

namespace scrivora {

class RemoteWordlistBrowser;
struct WordlistWindowServices;

enum class WordlistSource : std::int32_t { Filtered = 0, Recent = 1 };

class RemoteWordlistEntry final : public WordlistEntry {
public:
    platform::Handle<platform::Label> Popularity;
    RemoteWordlistBrowser* parent = nullptr;
    WordlistMetaInfo AssocInfo;

    void Initialise(const WordlistMetaInfo& hit, RemoteWordlistBrowser& browser, bool useDateInsteadOfPopularity);

protected:
    void OnClick() override;
    void Confirm() override;
    bool ExitCondition() override;
};

// Raises its bump once when the scroll area reaches its end, again only after ResetBump.
// The hub's rows scroll without a slider, so the UI kit's ActionWhenSliderAtMax does not fit
// here; the name must differ from it, or the two classes would clash when linked together.
class ScrollEndBump final : public platform::Component {
public:
    RequiredHook<void()> onBump{"ScrollEndBump", "onBump"};
    void ResetBump() { armed_ = true; }
    // The scroll position changed: at the end (1) an armed bump fires once.
    void OnScrolled(float normalised);
    bool Armed() const { return armed_; }

private:
    bool armed_ = false;
};

class RemoteWordlistBrowser : public WordlistBrowser {
public:
    static constexpr std::size_t WORDLIST_CHUNKSIZE = 50;

    WordlistSource Source = WordlistSource::Filtered;
    platform::Handle<platform::Button> ReportButton;
    platform::Handle<platform::SceneObject> NoListsFoundText;
    platform::Handle<platform::SceneObject> Loader;
    platform::Handle<ScrollEndBump> ScrollToFetchMore;

    platform::Handle<RemoteWordlistEntry> Current;
    std::vector<platform::Handle<RemoteWordlistEntry>> SpawnedEntries;
    bool isFetching = false;
    WordlistRequest lastRequest;

    void Initialize() override;
    void FetchNewList(const WordlistRequest& request);
    void InformFiltersChanged(const WordlistRequest& request) { FetchNewList(request); }
    void FetchMore();
    void SetCurrent(RemoteWordlistEntry* row);
    void SelectList();
    void ViewSelectedList();
    void ViewList(const std::string& id);
    void UseCode(const std::string& id) { ViewList(id); }
    void ReportList();
    void OnConfirmReport(RemoteWordlistEntry& row);
    void ClearEntries();
    void SpawnEntry(const WordlistMetaInfo& hit);

    std::vector<RemoteWordlistEntry*> Rows() const;
    bool SpawningRows() const { return spawning_.IsRunning(); }

    // The report's description: the hit as indented JSON, enumerations as numbers.
    static std::string ReportDescription(const WordlistMetaInfo& hit);

private:
    void OnRetrieved(const WordlistMetaInfoContainer& container);
    void OnFail();
    platform::TimedStep SpawnRows(std::vector<WordlistMetaInfo> hits);
    void RetrieveWordlistThenRetry(const std::string& id, bool countPopularity, std::function<void()> followUp);

    platform::StepHandle spawning_;
};

class RecentWordlistBrowser final : public RemoteWordlistBrowser {
public:
    RecentWordlistBrowser() { Source = WordlistSource::Recent; }
};

// The desktop search filters: languages, title part, author part and least word count.
class RemoteWordlistFilterManager final : public FilterManager {
public:
    platform::Handle<scrivora::RemoteWordlistBrowser> RemoteWordlistBrowser;
    platform::Handle<ToggleFilterControl> LanguageFilter;
    platform::Handle<TextFilterControl> AuthorFilter, NameFilter;
    platform::Handle<NumberFilterControl> WordFilter;
    void ApplyFilters() override;
};

class RemoteWordlistFilterManager_M final : public HasFilterButtonManager {
public:
    platform::Handle<scrivora::RemoteWordlistBrowser> RemoteWordlistBrowser;
    platform::Handle<ActivatableLabeledElement> LanguageFilter, AuthorFilter, NameFilter, WordFilter;
    void ApplyFilters() override;
    int GetActiveFilters() override;
};

class RecentWordlistFilterManager final : public FilterManager {
public:
    platform::Handle<ToggleFilterControl> LanguageFilter;
    platform::Handle<scrivora::RecentWordlistBrowser> RecentWordlistBrowser;
    void ApplyFilters() override;
};

class RecentWordlistFilterManager_M final : public HasFilterButtonManager {
public:
    platform::Handle<ActivatableLabeledElement> LanguageFilter;
    platform::Handle<scrivora::RecentWordlistBrowser> RecentWordlistBrowser;
    void ApplyFilters() override;
    int GetActiveFilters() override { return IsActive(LanguageFilter) ? 1 : 0; }
};

// Shows a list's code and copies it.
class WordlistCodeDialogue : public platform::Component {
public:
    platform::Handle<platform::InputField> CodeField;
    // Optional: the confirmation pulse; the dialogue may have none.
    OptionalHook<void()> SubtleConfirm;
    // Optional: the window's click sound passed on; a window without sounds is silent.
    OptionalHook<void()> clickSound;

    void Set(const std::string& id);
    void CopyCode();
};

// Opens a list by the code another player shared: OK only for a code of exactly ten
// characters once trimmed.
class WordlistUseCodeDialogue final : public WordlistCodeDialogue {
public:
    platform::Handle<RemoteWordlistBrowser> Host;
    platform::Handle<platform::Button> OkButton;
    DesignEvents* design = nullptr;

    bool IsCodeValid() const;
    void CheckIsCode();
    void PasteCode();
    void UseCode();

protected:
    void OnCreated() override;

private:
    platform::Event<const std::string&>::Scoped changed_;
};

}  // namespace scrivora
