#pragma once
// SB: sketchbook.
// The sketchbook's tab of archived matches: one row per entry of the meta table (mode,
// word list, age, bookmark mark), filtered and sorted by the tab's filter manager; the
// selected match goes to the viewer, from which the player copies a drawing into the
// sketches, saves it as PNG or SVG, exports all drawings or makes a GIF of a chain.
// SBMatchesTab is the desktop layout (list and viewer side by side); SBMatchesTab_M the
// phone's, which slides from the list page to the viewer page. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Callback.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "core/ZoIO.h"
#include "drawing/PNGExport.h"
#include "menus/filters/FilterControls.h"
#include "menus/filters/FilterManager.h"
#include "menus/filters/entities/ListingFilters.h"
#include "menus/selectors/ActivatableLabeledElement.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "sketchbook/book/MatchDisplayer.h"
#include "sketchbook/book/SketchbookServices.h"
#include "sketchbook/matches/MatchDAO.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"
#include "ui/forms/rows/SelectableZoRow.h"
#include "ui/layout/RefreshDelayedLayout.h"

namespace scrivora {

class ChainGifExport;
class SBMatchesTab_Abstract;
class SBMatchesFilterManagerAbstract;

// A mode's name on a row or a filter: the client's localised name, else the member name.
std::string SavedMatchModeText(const SketchbookServices& services, GameMode mode);

class SavedMatchEntry final : public SelectableZoRow {
public:
    platform::Handle<platform::Label> GameMode, Wordlist, Date;
    platform::Handle<platform::SceneObject> Filling;
    SBMatchesTab_Abstract* parent = nullptr;
    std::shared_ptr<MatchMetaInfoTableEntry> AssocMatch;

    void Initialise(std::shared_ptr<MatchMetaInfoTableEntry> matchMetaInfo, SBMatchesTab_Abstract& host);
    // The row's bookmark button.
    void Tag();

protected:
    void OnClick() override;
    void Confirm() override {}
    bool ExitCondition() override;
    bool IsMobile() const override;
};

// Copies a drawing into the player's sketches: (lines, isPixelArt, granularity, width,
// height, layer override).
using SaveDuplicateFn =
    Callback<void(std::vector<LineInformation>, bool, std::int32_t, std::int32_t, std::int32_t, bool)>;

class SBMatchesTab_Abstract : public platform::Component {
public:
    SaveDuplicateFn SketchesTab;
    platform::Handle<MatchDisplayer> MatchSelectedInfo;
    platform::Handle<SBMatchesFilterManagerAbstract> FilterManager;
    // Makes one row under the parent (the row template); the builder sets it.
    RequiredHook<SavedMatchEntry*(platform::SceneObject& parent)> SavedMatchEntryProto{"SBMatchesTab_Abstract",
                                                                                       "SavedMatchEntryProto"};
    platform::Handle<platform::Button> DeleteButton, BookmarkButton, UnbookmarkButton;
    platform::Handle<platform::SceneObject> Parent;
    ChainGifExport* GifExporter = nullptr;
    MatchDAO* Archive = nullptr;
    const SketchbookServices* Services = nullptr;

    platform::Handle<SavedMatchEntry> Current;
    std::vector<platform::Handle<SavedMatchEntry>> SpawnedEntries;

    virtual bool AllowMultipleSelects() const = 0;
    virtual void OnSelected(bool /*isNull*/, bool /*isDoubleClick*/) {}

    void BuildList();
    void SetCurrent(SavedMatchEntry* entry);
    void ToggleSpecific(SavedMatchEntry& entry);
    void ToggleBookmark();
    void Delete();
    void ConfirmDelete();
    void SaveToSketchbook();
    void GifExport();
    void SetBookmarkButton();
    void ColorOddEven();
    void CheckIfCurrentStillExists();
    std::vector<SavedMatchEntry*> Rows() const;
    const SketchbookServices& S() const;

    // The lines copied into the sketches for a pixel-art drawing of a `width` x `height`
    // match canvas: centred in the sketch canvas of its granularity (each first point moved
    // by half the difference) when a side differs by more than 1. Nothing (logged) for a
    // canvas size outside the granularity table.
    struct PixelCopy {
        std::vector<LineInformation> lines;
        std::int32_t granularity = 0, width = 0, height = 0;
    };
    static std::optional<PixelCopy> PixelArtForSketchbook(const std::vector<LineInformation>& blockLines,
                                                          bool viewerShowsLines, std::int32_t width,
                                                          std::int32_t height);

protected:
    void OnStarted() override;
    virtual void AfterBuild() {}
    void Interactable(platform::Handle<platform::Button>& button, bool on);
};

class SBMatchesTab final : public SBMatchesTab_Abstract {
public:
    platform::Handle<platform::SceneObject> NoMatchSelected;
    platform::Handle<platform::Button> SaveAsSVGButton;

    bool AllowMultipleSelects() const override { return false; }
    void OnSelected(bool isNull, bool isDoubleClick) override;
    void SaveAsPng();
    void SaveAsSvg();
    void ExportAll();
    // True when the text holds one of \ / : * ? " < > |.
    static bool ContainsInvalidChars(const std::string& text);
    ZoSaveOutcome CheckFileNameBeforeSave(const std::string& fileName, ZoImageExportType exportType,
                                          const std::vector<LineInformation>& lines);
    ZoSaveOutcome CheckFileNameBeforeSavePA(const std::string& fileName, ZoImageExportType exportType,
                                            const std::vector<LineInformation>& lines, PNGExport::ZoPNGExportConfig);
};

class SBMatchesTab_M final : public SBMatchesTab_Abstract {
public:
    static constexpr float MOVE_TIME = 0.2f;

    platform::Handle<platform::Button> ViewButton;
    platform::Vector2 LeftPagePos{0, 0}, RightPagePos{0, 0};
    std::vector<platform::Handle<platform::RectTransform>> MoveAlongTargets;
    platform::Handle<platform::SceneObject> NoMatches, RightPageContent;
    std::vector<platform::Handle<platform::SceneObject>> DeactivateForRight;
    bool IsOnRightPage = false;

    bool AllowMultipleSelects() const override { return true; }
    void OnSelected(bool isNull, bool isDoubleClick) override;
    void View();
    void Forth();
    void Back();
    void SplitExitButton();

protected:
    void AfterBuild() override;

private:
    void Slide(platform::Vector2 target, bool right);
};

class SBMatchesFilterManagerAbstract : public FilterManager {
public:
    std::vector<SavedMatchEntry*> filteredEntries;
    bool hasFiltered = false;

    void ApplyFilters() override;
    virtual void SortDate() = 0;

protected:
    virtual SBMatchesTab_Abstract* Host() const = 0;
    virtual void BuildStack(FilterStack<SavedMatchListing>& stack) = 0;
    virtual void AfterFilter() {}
    std::vector<SavedMatchEntry*> StartList() const;
    void Reorder(const std::vector<SavedMatchEntry*>& rows);
};

class SBMatchesFilterManager final : public SBMatchesFilterManagerAbstract {
public:
    platform::Handle<SBMatchesTab> MatchesHost;
    platform::Handle<ToggleFilterControl> ModeFilter;
    platform::Handle<TextFilterControl> WordlistFilter;
    platform::Handle<platform::RectTransform> ArrowBookmarked, ArrowLastEdited;
    bool lastAscending = false, lastBookmarked = false;

    void SortDate() override;
    void SortBookmarked();

protected:
    SBMatchesTab_Abstract* Host() const override;
    void BuildStack(FilterStack<SavedMatchListing>& stack) override;
};

// The phone's filters are switchable rows of its filter panel; their switches and values
// are stored, so the filter button reads them again whenever it updates.
class SBMatchesFilterManager_M final : public SBMatchesFilterManagerAbstract {
public:
    platform::Handle<SBMatchesTab_M> MatchesHost;
    // Bookmarked rows only (a switch); the game modes picked in a pop-up (by number); a
    // part of the word list's name.
    platform::Handle<ActivatableLabeledElement> TaggedFilter, ModeFilter, WordlistFilter;
    platform::Handle<platform::Label> FilterButtonText;
    platform::Handle<RefreshDelayedLayout> RDL;
    // The filter button's glyph: HasFiltersGlyph while any filter is on, else HasNoFiltersGlyph.
    platform::Handle<platform::Image> Glyph;
    std::shared_ptr<const platform::Sprite> HasFiltersGlyph, HasNoFiltersGlyph;

    void SortDate() override;
    // Reloads the stored switches and values, then shows their count and glyph.
    void SetFilterButtonText();

protected:
    SBMatchesTab_Abstract* Host() const override;
    void BuildStack(FilterStack<SavedMatchListing>& stack) override;
    void AfterFilter() override;
    // The stored filters are applied two frames after the manager is enabled.
    void OnEnabled() override;
};

}  // namespace scrivora
