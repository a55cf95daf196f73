#pragma once
// The tab of the word-list window with every list on the device: the player's own lists,
// the subscribed ones (each an own file) and the built-in ones, one row each. It loads
// them when it initialises, brings the subscriptions in from the hub (a subscribed list
// not on the device is downloaded and saved), lets every published or subscribed row ask
// the hub once for a newer version, and deletes a list together with its publication or
// subscription (sent without waiting: the local deletion happens either way).
//
// Rows are keyed by the list's SaveId (own lists) or Id (the rest); a newer local record
// than the one offered keeps its row. The filter manager hides rows and orders the shown
// ones by last edit. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "menus/filters/FilterControls.h"
#include "menus/filters/FilterManager.h"
#include "menus/selectors/ActivatableLabeledElement.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "sketchbook/wordlists/WordlistRows.h"
#include "ui/toggles/TwoOptionToggle.h"

namespace scrivora {

class LocalWordlistBrowser;
class WordlistRegistry;
struct WordlistWindowServices;

class LocalWordlistEntry final : public WordlistEntry {
public:
    platform::Handle<platform::Label> LastEdit;
    std::shared_ptr<ZoWordlist> AssocWordlist;
    LocalWordlistBrowser* parent = nullptr;
    bool hasCheckedUpdate = false;

    void Initialise(const std::shared_ptr<ZoWordlist>& list, LocalWordlistBrowser& browser);
    // Once per row, for a published or subscribed list: a newer version replaces the row's
    // record and its own file; a list gone from the hub shows as deleted ("#").
    void CheckForUpdate();

protected:
    void OnEnabled() override { CheckForUpdate(); }
    void OnClick() override;
    void Confirm() override;
    bool ExitCondition() override;
};

class LocalWordlistBrowser final : public WordlistBrowser {
public:
    platform::Handle<platform::SceneObject> CreateButton;
    std::vector<platform::Handle<platform::SceneObject>> EditorButtons;
    platform::Handle<platform::Button> EditButton;
    platform::Handle<platform::Button> DeleteButton;
    platform::Handle<scrivora::FilterManager> FilterManager;

    std::vector<platform::Handle<LocalWordlistEntry>> SpawnedEntries;
    platform::Handle<LocalWordlistEntry> Current;

    void Initialize() override;
    void InformOfContext(bool inEditorContext) override;

    void SetCurrent(LocalWordlistEntry* row);
    void SelectList();
    void ViewSelectedList();
    void DeleteSelectedList();
    void CheckIfCurrentStillExists();
    void SpawnEntry(const std::shared_ptr<ZoWordlist>& list);
    // Saves the list as an own file, then shows it.
    void SpawnNewWordlist(const std::shared_ptr<ZoWordlist>& list);
    // The row whose list has this Id or SaveId.
    bool TryGetSpawned(const std::string& id, LocalWordlistEntry*& row) const;
    // The rows still alive, in SpawnedEntries order.
    std::vector<LocalWordlistEntry*> Rows() const;
    // The first row of the browser that shows this very record is shown again from it;
    // nothing happens when no row shows it.
    static void Reload(const std::shared_ptr<ZoWordlist>& list, LocalWordlistBrowser* browser);

    // The registry is going (client shutdown): nothing to hand back to it later.
    void ForgetRegistry() { openIn_ = nullptr; }

protected:
    void OnDestroyed() override;

private:
    void SpawnLocal();
    void SpawnBuiltIn();
    void FetchSubscribedListsFromServer();
    void FinallyDelete(LocalWordlistEntry& row);

    // The client's registry this browser is the open one of (kept: the window may go first).
    WordlistRegistry* openIn_ = nullptr;
};

// The desktop filters of the local tab: language, author, title and word count, and the
// sort by last edit (filtering keeps the direction; the sort header flips it).
class LocalWordlistFilterManager final : public FilterManager {
public:
    platform::Handle<scrivora::LocalWordlistBrowser> LocalWordlistBrowser;
    platform::Handle<ToggleFilterControl> LanguageFilter;
    platform::Handle<TextFilterControl> AuthorFilter, NameFilter;
    platform::Handle<NumberFilterControl> WordFilter;
    platform::Handle<platform::RectTransform> ArrowLastEdited;

    bool lastAscending = false;
    std::vector<LocalWordlistEntry*> filteredEntries;

    void ApplyFilters() override;
    void SortLastEdited();
    void SortNoChange();

private:
    bool filtered_ = false;
};

// The phone's filter button: its glyph and the count of active filters. Its switchable
// filters are the ActivatableLabeledElement rows below its object; their stored states
// are read when it starts (and applied when one of them is active).
class HasFilterButtonManager : public FilterManager {
public:
    platform::Handle<platform::Label> FilterText;
    platform::Handle<platform::Image> Glyph;
    std::shared_ptr<const platform::Sprite> HasFiltersGlyph, HasNoFiltersGlyph;

    virtual int GetActiveFilters() = 0;
    void SetFilterButtons();

    // Switched on with a selected value.
    static bool IsActive(const platform::Handle<ActivatableLabeledElement>& element);
    // The selected values of an active element; none otherwise.
    static std::vector<std::string> ValuesOf(const platform::Handle<ActivatableLabeledElement>& element);
    // The languages (by number) selected in an active element.
    static std::vector<Language> LanguagesOf(const platform::Handle<ActivatableLabeledElement>& element);

protected:
    void OnStarted() override;
    void OnEnabled() override { SetFilterButtons(); }
};

// The phone filters of the local tab: only enabled filters with a value count; the sort
// toggle's second option sorts ascending.
class LocalWordlistFilterManager_M final : public HasFilterButtonManager {
public:
    platform::Handle<scrivora::LocalWordlistBrowser> LocalWordlistBrowser;
    platform::Handle<ActivatableLabeledElement> LanguageFilter, TitleFilter, AuthorFilter, WordFilter;
    // Its second option sorts the oldest first; a change sorts again at once.
    platform::Handle<TwoOptionToggle> SortToggleControl;
    std::vector<LocalWordlistEntry*> filteredEntries;

    void ApplyFilters() override;
    int GetActiveFilters() override;

protected:
    void OnStarted() override;

private:
    platform::Event<>::Scoped sortChanged_;
};

}  // namespace scrivora
