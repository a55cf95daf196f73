// SB: sketchbook. The tab of archived matches: rows from the meta table, filtered, sorted and
// paged; word-list names show without markup.
#include "sketchbook/book/SBMatchesTab.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/EasingFunction.h"
#include "core/log/LogHelper.h"
#include "core/MiscFunctions.h"
#include "core/scene/TransformExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "drawing/pixel/PixelGridSize.h"
#include "menus/filters/entities/ListingFilters.h"
#include "platform/runtime/StepAwaitables.h"
#include "sketchbook/book/DrawingExportFlow.h"
#include "sketchbook/gif/ChainGifExport.h"
#include "sketchbook/wordlists/browsers/WordlistRowLook.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {
namespace {

// Turns the archive's match records into list rows, tracks the one selected row and runs the
// actions on its match. Building the list creates the rows, has the filter manager sort them, then
// clears the selection. Filtering and sorting work on those same rows: they switch them on or off
// and move them among their siblings, then repaint the stripes. Selection goes through SetCurrent,
// which drives the buttons, the viewer and the layout's own OnSelected. Rows hold the tab as a
// plain pointer and read the services through it; a tab without services falls back to this empty
// set, so optional callbacks are tested before they are called.
const SketchbookServices kNoServices{};

std::string FallbackModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Chain: return "Chain";
        case GameMode::Sync: return "Sync";
        case GameMode::ML: return "ML";
        // A mode without a case above shows as its number in text form, so the label is never
        // empty.
        default: return std::to_string(static_cast<int>(mode));
    }
}

}  // namespace

std::string SavedMatchModeText(const SketchbookServices& services, GameMode mode) {
    return services.modeName ? services.modeName(mode) : FallbackModeName(mode);
}

// --- SavedMatchEntry ---

void SavedMatchEntry::Initialise(std::shared_ptr<MatchMetaInfoTableEntry> matchMetaInfo, SBMatchesTab_Abstract& host) {
    // The argument is taken by value, so a row can be initialised again from its own AssocMatch,
    // as ToggleSpecific does to refresh the labels and the bookmark mark.
    AssocMatch = std::move(matchMetaInfo);
    parent = &host;
    const SketchbookServices& s = host.S();
    const MatchMetaInfoTableEntry& e = *AssocMatch;
    if (auto* l = GameMode.Get()) l->SetText(SavedMatchModeText(s, e.GameMode));
    if (auto* l = Wordlist.Get()) {
        // all_of is true for an empty range, so an empty name counts as blank just like one made
        // of spaces, and both show the "Default" text.
        const bool blank = std::all_of(e.Wordlist.begin(), e.Wordlist.end(), [](char c) { return c == ' '; });
        // A word list's name comes from another player: no markup.
        l->SetText(blank ? s.Text("Default") : TalvenStringExt::SanitizeChat(e.Wordlist));
    }
    if (auto* l = Date.Get()) l->SetText(WordlistDateText(s.timeSince, e.MatchDate));
    if (auto* f = Filling.Get()) f->SetActive(e.Favorited);
}

void SavedMatchEntry::Tag() {
    // Works on this row whether or not it is selected; the selection stays as it is.
    if (parent != nullptr) parent->ToggleSpecific(*this);
}

void SavedMatchEntry::OnClick() {
    if (parent != nullptr) parent->SetCurrent(this);
}

// True as soon as the tab's Current is another row or none, or when the row has no tab yet.
bool SavedMatchEntry::ExitCondition() { return parent == nullptr || parent->Current.Get() != this; }

bool SavedMatchEntry::IsMobile() const { return parent != nullptr ? parent->S().Mobile() : false; }

// --- SBMatchesTab_Abstract ---

const SketchbookServices& SBMatchesTab_Abstract::S() const { return Services != nullptr ? *Services : kNoServices; }

void SBMatchesTab_Abstract::Interactable(platform::Handle<platform::Button>& button, bool on) {
    if (auto* b = button.Get()) b->SetInteractable(on);
}

// Keeps the order of SpawnedEntries and leaves out handles whose row is gone, so callers can
// dereference every pointer. The pointers are plain ones and hold only until a row is destroyed.
std::vector<SavedMatchEntry*> SBMatchesTab_Abstract::Rows() const {
    std::vector<SavedMatchEntry*> rows;
    for (const auto& handle : SpawnedEntries)
        if (auto* row = handle.Get()) rows.push_back(row);
    return rows;
}

void SBMatchesTab_Abstract::OnStarted() { BuildList(); }

void SBMatchesTab_Abstract::BuildList() {
    if (auto* parentObject = Parent.Get()) TransformExtensions::DestroyAllChildren(*parentObject);
    SpawnedEntries.clear();
    // Without an archive, a parent object or a row template the list stays empty, but the steps
    // after the loop still run and reset the buttons and the viewer.
    if (Archive != nullptr && Parent.Get() != nullptr && SavedMatchEntryProto) {
        for (const auto& entry : Archive->LoadedMatchMetaInfo().Entries) {
            if (entry == nullptr) continue;
            SavedMatchEntry* row = SavedMatchEntryProto(*Parent.Get());
            if (row == nullptr) continue;
            SpawnedEntries.emplace_back(row);
            row->Initialise(entry, *this);
        }
    }
    // Sorting needs the finished rows, and it also paints the stripes through Reorder. The
    // selection is cleared next, so OnSelected already sees the final SpawnedEntries; the phone
    // layout uses that for its "no matches" object.
    if (auto* filters = FilterManager.Get()) filters->SortDate();
    SetCurrent(nullptr);
    AfterBuild();
}

// Selects a row, or clears the selection on null. The order matters: the old Current is compared
// first, OnSelected is told next while Current still holds the old row, and only then is Current
// replaced.
void SBMatchesTab_Abstract::SetCurrent(SavedMatchEntry* entry) {
    SavedMatchEntry* current = Current.Get();
    // There is no timing here: a double click is any second selection of the row that is already
    // current, however late it comes.
    const bool doubleClick = entry != nullptr && entry == current;
    OnSelected(entry == nullptr, doubleClick);
    if (current != nullptr) {
        // With single selection, choosing the current row again ends here and leaves the viewer
        // untouched. The phone layout allows it and goes on, because its second tap is what loads
        // the viewer.
        if (current == entry && !AllowMultipleSelects()) return;
        SketchbookServices::Play(S().clickSound);
        current->Deactivate();
    }
    Current = entry;
    auto* viewer = MatchSelectedInfo.Get();
    if (entry != nullptr) {
        Interactable(DeleteButton, true);
        Interactable(BookmarkButton, true);
        Interactable(UnbookmarkButton, true);
        SetBookmarkButton();
        // On mobile the first tap only marks the row and enables the buttons. The match is fetched
        // from the archive on the second tap, or through View, which selects the current row
        // again.
        if (S().Mobile() && !doubleClick) return;
        if (viewer != nullptr) viewer->Show(Archive != nullptr ? Archive->Get(*entry->AssocMatch) : nullptr);
        return;
    }
    if (viewer != nullptr) viewer->Hide();
    Interactable(DeleteButton, false);
    Interactable(BookmarkButton, false);
    Interactable(UnbookmarkButton, false);
    // With nothing selected both bookmark buttons are disabled, and the pair falls back to showing
    // the bookmark one.
    if (auto* b = BookmarkButton.Get()) b->Object().SetActive(true);
    if (auto* b = UnbookmarkButton.Get()) b->Object().SetActive(false);
}

void SBMatchesTab_Abstract::SetBookmarkButton() {
    auto* current = Current.Get();
    if (current == nullptr) return;
    // The two buttons share one role: exactly one is shown, depending on the flag of the selected
    // row, not of the row that was last toggled.
    const bool favorited = current->AssocMatch->Favorited;
    if (auto* b = BookmarkButton.Get()) b->Object().SetActive(!favorited);
    if (auto* b = UnbookmarkButton.Get()) b->Object().SetActive(favorited);
}

void SBMatchesTab_Abstract::ToggleSpecific(SavedMatchEntry& entry) {
    SketchbookServices::Play(S().toggleSound);
    // The flag lives in two places. The meta entry is flipped first and its new value is copied to
    // the full match, so the two agree when the match is flushed at the end.
    entry.AssocMatch->Favorited = !entry.AssocMatch->Favorited;
    std::shared_ptr<SavedMatch> match = Archive != nullptr ? Archive->Get(*entry.AssocMatch) : nullptr;
    if (match != nullptr) match->Favorited = entry.AssocMatch->Favorited;
    // Initialise rewrites the whole row from the changed entry, which updates the bookmark mark.
    entry.Initialise(entry.AssocMatch, *this);
    SetBookmarkButton();
    if (match != nullptr) Archive->FlushToDisk(match);
}

void SBMatchesTab_Abstract::ToggleBookmark() {
    auto* current = Current.Get();
    if (current == nullptr) return;
    SketchbookServices::Play(S().clickSound);
    ToggleSpecific(*current);
}

// Only asks; the deletion happens in ConfirmDelete when the prompt calls back. Without a prompt
// service nothing is deleted.
void SBMatchesTab_Abstract::Delete() {
    if (Current.Get() == nullptr) return;
    SketchbookServices::Play(S().toggleSound);
    if (S().showPrompt) S().showPrompt("ReallyDeleteMatch", [this] { ConfirmDelete(); });
}

void SBMatchesTab_Abstract::ConfirmDelete() {
    // Current is read again because the selection may have changed or been cleared while the
    // prompt was open.
    auto* current = Current.Get();
    if (current == nullptr) return;
    if (Archive != nullptr) Archive->DeleteFromDisk(current->AssocMatch->Id);
    // Also sweeps out handles whose row no longer exists.
    std::erase_if(SpawnedEntries, [current](const auto& h) { return h.Get() == current || h.Get() == nullptr; });
    // filteredEntries holds plain pointers, so the row must leave that list before it is
    // destroyed; otherwise the next sort would dereference a dead row.
    if (auto* filters = FilterManager.Get()) std::erase(filters->filteredEntries, current);
    // Clearing Current first makes the SetCurrent call below skip the click sound and the
    // Deactivate step for a row that is already gone.
    Current = nullptr;
    // The row has to be gone at once, since ColorOddEven walks the parent's children a moment
    // later and would otherwise still count it.
    platform::SceneObject::DestroyImmediate(&current->Object());
    SetCurrent(nullptr);
    ColorOddEven();
}

// Stripes the rows by their position on screen. Hidden children are skipped without flipping the
// flag: with the second of three rows filtered out, the first is even and the third is odd, so the
// visible rows still alternate. It must run after every change of order or visibility.
void SBMatchesTab_Abstract::ColorOddEven() {
    auto* parentObject = Parent.Get();
    if (parentObject == nullptr) return;
    bool even = true;
    for (platform::SceneObject* child : parentObject->Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* row = child->GetComponent<ZoRow>()) row->SetEven(even);
        even = !even;
    }
    PaintWordlistRows(*parentObject);
}

void SBMatchesTab_Abstract::CheckIfCurrentStillExists() {
    auto* current = Current.Get();
    // A row hidden by a filter is no longer active, so its selection is dropped along with the
    // viewer's content.
    if (current != nullptr && !current->IsActiveAndEnabled()) SetCurrent(nullptr);
}

std::optional<SBMatchesTab_Abstract::PixelCopy> SBMatchesTab_Abstract::PixelArtForSketchbook(
    const std::vector<LineInformation>& blockLines, bool viewerShowsLines, std::int32_t width, std::int32_t height) {
    const std::int32_t granularity = SavedMatch::GetGranularityThroughCanvasSize(width, height);
    if (granularity == -1) {
        LogHelper::Error(
            "Can not find granularity for given canvas size, please check the hard coded values (including values in "
            "below PixelArtHost static method)");
        return std::nullopt;
    }
    const PixelGridSize grid = PixelGranularity::GetCanvasPixelWidthAndHeightWithGranularity(granularity);
    PixelCopy copy;
    copy.granularity = granularity;
    copy.width = grid.columns;
    copy.height = grid.rows;
    // The grid size and granularity are returned even when the viewer shows nothing, so the sketch
    // is then an empty canvas of the right size.
    if (!viewerShowsLines) return copy;
    // A difference of one cell per side is tolerated and the lines are copied unmoved. One side
    // beyond that is enough to enter the branch, where both shifts are computed.
    if (std::abs(grid.columns - width) > 1 || std::abs(grid.rows - height) > 1) {
        // Centres the old canvas in the new one.
        const float dx = static_cast<float>((grid.columns - width) / 2);
        const float dy = static_cast<float>((grid.rows - height) / 2);
        for (const auto& line : blockLines) {
            // The clone keeps the viewer's own lines unchanged; a line without points is passed on
            // as it is.
            LineInformation moved = line.Clone();
            if (!moved.Points.empty()) {
                moved.Points.front().x += dx;
                moved.Points.front().y += dy;
            }
            copy.lines.push_back(std::move(moved));
        }
    } else {
        copy.lines = blockLines;
    }
    return copy;
}

void SBMatchesTab_Abstract::SaveToSketchbook() {
    SketchbookServices::Play(S().clickSound);
    auto* viewer = MatchSelectedInfo.Get();
    if (viewer == nullptr) return;
    if (viewer->IsPixelArt) {
        if (viewer->CurrentMatch == nullptr) return;
        // Pixel art is copied from OriginalLinesInfo; DisplayedLines only tells whether the viewer
        // is showing anything.
        const auto copy = PixelArtForSketchbook(viewer->OriginalLinesInfo, !viewer->DisplayedLines.empty(),
                                                viewer->CurrentMatch->PixelArtCanvasWidth,
                                                viewer->CurrentMatch->PixelArtCanvasHeight);
        // An unknown canvas size ends here, before anything is copied and before the saved
        // message.
        if (!copy) return;
        if (SketchesTab) SketchesTab(copy->lines, true, copy->granularity, copy->width, copy->height, false);
    } else if (SketchesTab) {
        SketchesTab(viewer->DisplayedLines, false, 0, 0, 0, true);
    }
    if (S().showInfo) S().showInfo("FileImageSaved");
}

void SBMatchesTab_Abstract::GifExport() {
    auto* current = Current.Get();
    if (current == nullptr || Archive == nullptr) return;
    SketchbookServices::Play(S().clickSound);
    const auto match = Archive->Get(*current->AssocMatch);
    // The cast gives null both for a match that was not found and for one that is not a chain, so
    // one check below covers the two.
    const auto* chain = dynamic_cast<const SavedChainMatch*>(match.get());
    auto* viewer = MatchSelectedInfo.Get();
    if (chain == nullptr || viewer == nullptr || GifExporter == nullptr) return;
    const auto* selector = viewer->ChainSelector.Get();
    // A GIF follows one chain, so both a round from 1 upwards and a nick must be chosen in the
    // viewer.
    if (selector == nullptr || selector->CurrentRound() <= 0 || selector->CurrentNick().empty()) return;
    GifExporter->LoadMatch(*chain, selector->CurrentRound(), selector->CurrentNick());
}

// --- SBMatchesTab (desktop) ---

void SBMatchesTab::OnSelected(bool isNull, bool) {
    if (auto* o = NoMatchSelected.Get()) o->SetActive(isNull);
    const auto* viewer = MatchSelectedInfo.Get();
    Interactable(SaveAsSVGButton, !isNull && viewer != nullptr && !viewer->IsPixelArt);
}

bool SBMatchesTab::ContainsInvalidChars(const std::string& text) { return ContainsInvalidFileNameChars(text); }

ZoSaveOutcome SBMatchesTab::CheckFileNameBeforeSave(const std::string& fileName, ZoImageExportType exportType,
                                                    const std::vector<LineInformation>& lines) {
    // SVG asks before overwriting; PNG keeps an existing file and stays silent.
    if (exportType == ZoImageExportType::Svg)
        return SaveVectorDrawing(S(), fileName, exportType, lines, VectorPngConfig(lines), ZoExportMode::Ask, false);
    return SaveVectorDrawing(S(), fileName, exportType, lines, VectorPngConfig(lines), ZoExportMode::Drop, true);
}

ZoSaveOutcome SBMatchesTab::CheckFileNameBeforeSavePA(const std::string& fileName, ZoImageExportType exportType,
                                                      const std::vector<LineInformation>& lines,
                                                      PNGExport::ZoPNGExportConfig paConfig) {
    return SavePixelDrawing(S(), fileName, exportType, lines, paConfig);
}

void SBMatchesTab::SaveAsPng() {
    SketchbookServices::Play(S().clickSound);
    auto* viewer = MatchSelectedInfo.Get();
    if (viewer == nullptr || !S().askText) return;
    S().askText("FileEnterName", 60, [this](const std::string& name) {
        // The viewer is looked up again because the name arrives later; what gets saved is
        // whatever it shows at that time.
        auto* v = MatchSelectedInfo.Get();
        if (v == nullptr) return;
        if (v->IsPixelArt && v->CurrentMatch != nullptr) {
            PNGExport::ZoPNGExportConfig config = PNGExport::DefaultPAConfig();
            // The pixel-art picture takes its resolution from the match's own canvas instead of
            // the default configuration.
            config.PngResolution = {v->CurrentMatch->PixelArtCanvasWidth, v->CurrentMatch->PixelArtCanvasHeight};
            CheckFileNameBeforeSavePA(name, ZoImageExportType::Png, v->OriginalLinesInfo, config);
        } else {
            CheckFileNameBeforeSave(name, ZoImageExportType::Png, v->DisplayedLines);
        }
    });
}

void SBMatchesTab::SaveAsSvg() {
    SketchbookServices::Play(S().clickSound);
    if (!S().askText) return;
    S().askText("FileEnterName", 60, [this](const std::string& name) {
        if (auto* v = MatchSelectedInfo.Get()) CheckFileNameBeforeSave(name, ZoImageExportType::Svg, v->DisplayedLines);
    });
}

void SBMatchesTab::ExportAll() {
    auto* current = Current.Get();
    if (current == nullptr || Archive == nullptr) return;
    SketchbookServices::Play(S().clickSound);
    const auto match = Archive->Get(*current->AssocMatch);
    if (match == nullptr) return;
    std::vector<DrawingExport> records = match->GetAllImages();
    for (std::size_t i = 0; i < records.size(); ++i) {
        DrawingExport& record = records[i];
        // The 1-based position is appended, so drawings that get the same name from the archive
        // still end in different files: " - 1", " - 2" and so on.
        record.FileName = Archive->ExportFileName(*match, record) + " - " + std::to_string(i + 1);
        if (record.IsPixelArt) {
            // The canvas size is kept on the match, so each pixel-art record needs its own copy
            // before the records are moved into the export.
            record.PixelArtCanvasWidth = match->PixelArtCanvasWidth;
            record.PixelArtCanvasHeight = match->PixelArtCanvasHeight;
        }
    }
    Archive->ExportImagesAsync(std::move(records), ZoExportMode::Force, false);
}

// --- SBMatchesTab_M (phone) ---

void SBMatchesTab_M::AfterBuild() {
    // A rebuilt list starts with the viewer page switched off; the slide to the right switches it
    // on again.
    if (auto* right = RightPageContent.Get()) right->SetActive(false);
}

void SBMatchesTab_M::OnSelected(bool isNull, bool isDoubleClick) {
    Interactable(ViewButton, !isNull);
    // Depends on the rows built, not on those left by the filter, so a filter that hides every row
    // does not show this object.
    if (auto* none = NoMatches.Get()) none->SetActive(SpawnedEntries.empty());
    if (isDoubleClick && !isNull) Forth();
}

void SBMatchesTab_M::View() {
    // Selecting the current row again counts as a double click in SetCurrent, which both slides to
    // the viewer page and loads the match.
    if (auto* current = Current.Get()) SetCurrent(current);
}

void SBMatchesTab_M::Forth() {
    // Stops a slide that is still running, so two steps never move the page at once. The new slide
    // starts from wherever the page stands.
    StopAllSteps();
    Slide(RightPagePos, true);
    IsOnRightPage = true;
}

void SBMatchesTab_M::Back() {
    StopAllSteps();
    Slide(LeftPagePos, false);
    IsOnRightPage = false;
}

void SBMatchesTab_M::SplitExitButton() {
    // One button with two roles: on the viewer page it returns to the list, otherwise it leaves
    // for the menu.
    if (IsActiveAndEnabled() && IsOnRightPage) {
        SketchbookServices::Play(S().backSound);
        Back();
        return;
    }
    SketchbookServices::Play(S().clickSound);
    if (S().loadMenu) S().loadMenu();
}

namespace {

// Slides the page to the target within MOVE_TIME and drags the MoveAlongTargets with it. The page
// being entered is switched on before the first move and the one being left is switched off after
// the last, so both are visible in between.
platform::TimedStep SlideStep(SBMatchesTab_M& tab, platform::Vector2 target, bool right) {
    auto& rect = platform::RectTransform::Of(tab.Object());
    const platform::Vector2 start = rect.AnchoredPosition();
    float elapsed = 0;
    // The other rects are moved by the same change rather than to a fixed position, so each keeps
    // its own offset to the page.
    auto moveAlong = [&tab](platform::Vector2 change) {
        for (auto& handle : tab.MoveAlongTargets)
            if (auto* r = handle.Get()) r->SetAnchoredPosition(r->AnchoredPosition() + change);
    };
    if (right) {
        if (auto* content = tab.RightPageContent.Get()) content->SetActive(true);
    } else {
        for (auto& o : tab.DeactivateForRight)
            if (auto* object = o.Get()) object->SetActive(true);
    }
    while (elapsed < SBMatchesTab_M::MOVE_TIME) {
        elapsed += static_cast<float>(tab.GetRuntime().DeltaTime());
        // The clamp keeps a long last frame from overshooting. Halfway, at 0.1 of 0.2 seconds, the
        // easing gets 0.5 as its input.
        const float t = EasingFunction::EaseInOutQuint(0, 1, std::clamp(elapsed / SBMatchesTab_M::MOVE_TIME, 0.f, 1.f));
        const platform::Vector2 before = rect.AnchoredPosition();
        rect.SetAnchoredPosition(start + (target - start) * t);
        moveAlong(rect.AnchoredPosition() - before);
        co_await platform::NextFrame();
    }
    // Sets the exact target after the loop and passes on whatever distance is left, so the dragged
    // rects travel the same total as the page without rounding drift.
    const platform::Vector2 before = rect.AnchoredPosition();
    rect.SetAnchoredPosition(target);
    moveAlong(target - before);
    if (right) {
        for (auto& o : tab.DeactivateForRight)
            if (auto* object = o.Get()) object->SetActive(false);
    } else if (auto* content = tab.RightPageContent.Get()) {
        content->SetActive(false);
    }
}

}  // namespace

void SBMatchesTab_M::Slide(platform::Vector2 target, bool right) {
    if (IsActiveAndEnabled()) StartStep(SlideStep(*this, target, right));
}

// --- Filter managers ---

std::vector<SavedMatchEntry*> SBMatchesFilterManagerAbstract::StartList() const {
    // Once a filter or sort has run, the next sort starts from its result, so sorting does not
    // bring filtered rows back and ties keep their earlier order.
    if (hasFiltered) return filteredEntries;
    auto* host = Host();
    return host != nullptr ? host->Rows() : std::vector<SavedMatchEntry*>{};
}

void SBMatchesFilterManagerAbstract::Reorder(const std::vector<SavedMatchEntry*>& rows) {
    filteredEntries = rows;
    hasFiltered = true;
    // Moving each row to the end in turn leaves them in list order: for B, A first B goes last,
    // then A behind it. Rows outside the list end up in front of them.
    for (SavedMatchEntry* row : rows) row->Object().SetAsLastSibling();
    if (auto* host = Host()) host->ColorOddEven();
}

// Rebuilds the visible set from all rows rather than from the previous result, so loosening a
// filter brings rows back. Sibling order is not touched, so the rows keep their sorted places on
// screen. With no rows it returns early and AfterFilter is not called.
void SBMatchesFilterManagerAbstract::ApplyFilters() {
    auto* host = Host();
    if (host == nullptr || host->SpawnedEntries.empty()) return;
    const std::vector<SavedMatchEntry*> rows = host->Rows();
    std::vector<SavedMatchListing> listings;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& e = *rows[i]->AssocMatch;
        // The index into rows travels as the row id, so a listing that survives the filters leads
        // back to its row: id 2 is rows[2]. The rows vector must therefore stay unchanged until
        // the loop below is done.
        listings.push_back({e.GameMode, e.Favorited, e.Wordlist, static_cast<std::int64_t>(i)});
        // Every row is hidden first; only the survivors are switched on again below.
        rows[i]->Object().SetActive(false);
    }
    FilterStack<SavedMatchListing> stack;
    BuildStack(stack);
    filteredEntries.clear();
    for (const auto& kept : stack.Run(std::move(listings))) {
        SavedMatchEntry* row = rows[static_cast<std::size_t>(kept.rowId)];
        row->Object().SetActive(true);
        filteredEntries.push_back(row);
    }
    hasFiltered = true;
    host->ColorOddEven();
    // Has to follow the switching above, because it judges the selected row by whether it is
    // active.
    host->CheckIfCurrentStillExists();
    AfterFilter();
}

SBMatchesTab_Abstract* SBMatchesFilterManager::Host() const { return MatchesHost.Get(); }

// Reads the controls once and copies their values into the filters, so the stack does not depend
// on the controls while it runs. A missing control gives an empty list or text, and both filters
// are added either way.
void SBMatchesFilterManager::BuildStack(FilterStack<SavedMatchListing>& stack) {
    std::vector<scrivora::GameMode> modes;
    if (auto* mode = ModeFilter.Get()) modes = mode->GetSelectedValuesAs<scrivora::GameMode>();
    std::string part;
    if (auto* wordlist = WordlistFilter.Get()) part = wordlist->Value;
    stack.Add([modes](std::vector<SavedMatchListing> l) {
        SavedMatchModeFilter f;
        f.GameModes = modes;
        return f.Filter(std::move(l));
    });
    stack.Add([part](std::vector<SavedMatchListing> l) {
        SavedMatchWordlistFilter f;
        f.TitlePart = part;
        return f.Filter(std::move(l));
    });
}

void SBMatchesFilterManager::SortDate() {
    if (auto* a = ArrowBookmarked.Get()) a->Object().SetActive(false);
    if (auto* a = ArrowLastEdited.Get()) a->Object().SetActive(true);
    std::vector<SavedMatchEntry*> rows = StartList();
    // lastAscending starts false, so the first sort, done while the list is built, puts the newest
    // match first; each further call reverses the direction.
    const bool ascending = lastAscending;
    std::stable_sort(rows.begin(), rows.end(), [ascending](SavedMatchEntry* a, SavedMatchEntry* b) {
        return ascending ? a->AssocMatch->MatchDate < b->AssocMatch->MatchDate
                         : a->AssocMatch->MatchDate > b->AssocMatch->MatchDate;
    });
    lastAscending = !lastAscending;
    // The arrow is mirrored on its horizontal axis for oldest-first; the direction used is the one
    // saved before the flag was flipped.
    if (auto* a = ArrowLastEdited.Get()) a->SetLocalScale({ascending ? -1.f : 1.f, 1, 1});
    Reorder(rows);
}

void SBMatchesFilterManager::SortBookmarked() {
    if (auto* a = ArrowBookmarked.Get()) a->Object().SetActive(true);
    if (auto* a = ArrowLastEdited.Get()) a->Object().SetActive(false);
    std::vector<SavedMatchEntry*> rows = StartList();
    // Starts false, so the first call puts bookmarked rows on top and the next call puts them at
    // the bottom.
    const bool unbookmarkedFirst = lastBookmarked;
    // The sort is stable and compares only the flag, so within each group the rows keep their
    // earlier order, such as the one by date.
    std::stable_sort(rows.begin(), rows.end(), [unbookmarkedFirst](SavedMatchEntry* a, SavedMatchEntry* b) {
        const bool fa = a->AssocMatch->Favorited, fb = b->AssocMatch->Favorited;
        return unbookmarkedFirst ? (!fa && fb) : (fa && !fb);
    });
    lastBookmarked = !lastBookmarked;
    if (auto* a = ArrowBookmarked.Get()) a->SetLocalScale({unbookmarkedFirst ? 1.f : -1.f, 1, 1});
    Reorder(rows);
}

SBMatchesTab_Abstract* SBMatchesFilterManager_M::Host() const { return MatchesHost.Get(); }

namespace {

// Switched on with a selected value.
ActivatableLabeledElement* ActiveWithValue(const platform::Handle<ActivatableLabeledElement>& handle) {
    ActivatableLabeledElement* element = handle.Get();
    // A row that is switched on but has no value chosen gives null, so its filter is left out of
    // the stack.
    return element != nullptr && element->Enabled && element->HasSelectedValues() ? element : nullptr;
}

}  // namespace

void SBMatchesFilterManager_M::BuildStack(FilterStack<SavedMatchListing>& stack) {
    const ActivatableLabeledElement* taggedRow = TaggedFilter.Get();
    // Unlike the two filters below, this one is added in every case and gets the switch as a flag.
    const bool tagged = taggedRow != nullptr && taggedRow->Enabled;
    stack.Add([tagged](std::vector<SavedMatchListing> l) {
        SavedMatchTaggedFilter f;
        f.Tagged = tagged;
        return f.Filter(std::move(l));
    });
    if (auto* row = ActiveWithValue(ModeFilter)) {
        std::vector<GameMode> modes;
        // If the row's value element is not a pop-up, the list of modes stays empty, yet the
        // filter is still added.
        if (auto* popup = dynamic_cast<ActivatableLabeledElementPopup*>(row->ValueElem.Get()))
            modes = popup->GetSelectedValuesAs<GameMode>();
        stack.Add([modes = std::move(modes)](std::vector<SavedMatchListing> l) {
            SavedMatchModeFilter f;
            f.GameModes = modes;
            return f.Filter(std::move(l));
        });
    }
    if (auto* row = ActiveWithValue(WordlistFilter)) {
        // front() needs at least one selected value, which ActiveWithValue has just checked. The
        // text is copied into the filter.
        stack.Add([part = row->SelectedValues()->front()](std::vector<SavedMatchListing> l) {
            SavedMatchWordlistFilter f;
            f.TitlePart = part;
            return f.Filter(std::move(l));
        });
    }
}

void SBMatchesFilterManager_M::AfterFilter() {
    SetFilterButtonText();
    if (auto* layout = RDL.Get()) layout->RefreshDelayed();
}

void SBMatchesFilterManager_M::OnEnabled() {
    StartStep(MiscFunctions::WaitNFramesThenDo(2, [this] { ApplyFilters(); }));
}

// The phone has no direction switch: every call sorts newest first, and matches of the same date
// keep their order.
void SBMatchesFilterManager_M::SortDate() {
    std::vector<SavedMatchEntry*> rows = StartList();
    std::stable_sort(rows.begin(), rows.end(), [](SavedMatchEntry* a, SavedMatchEntry* b) {
        return a->AssocMatch->MatchDate > b->AssocMatch->MatchDate;
    });
    Reorder(rows);
    SetFilterButtonText();
}

void SBMatchesFilterManager_M::SetFilterButtonText() {
    const auto reload = [](const platform::Handle<ActivatableLabeledElement>& handle) {
        ActivatableLabeledElement* element = handle.Get();
        return element != nullptr && element->LoadPersistentValue();
    };
    // The bookmark switch counts by itself, while the other two also need a selected value. With
    // bookmarks on, modes on but none picked and a word-list text entered, n is 2 and the label
    // reads "(2)".
    int n = reload(TaggedFilter) ? 1 : 0;
    // The second Get() may be dereferenced because reload returns true only for an element that
    // exists.
    if (reload(ModeFilter) && ModeFilter.Get()->HasSelectedValues()) ++n;
    if (reload(WordlistFilter) && WordlistFilter.Get()->HasSelectedValues()) ++n;
    // The glyph is set before the label is checked, so it still follows the filters when there is
    // no label.
    if (auto* glyph = Glyph.Get()) glyph->SetSprite(n > 0 ? HasFiltersGlyph : HasNoFiltersGlyph);
    auto* text = FilterButtonText.Get();
    if (text == nullptr) return;
    text->SetText(n > 0 ? "(" + std::to_string(n) + ")" : std::string());
    MiscFunctions::FlipFlop(text);
}

}  // namespace scrivora
