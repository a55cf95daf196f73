// SB: sketchbook. The tab of the player's own sketches: cells with thumbnails, numbers and dates,
// and the sketch actions.
#include "sketchbook/sketches/SBSketchesTab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/Texture.h"
#include "core/log/LogHelper.h"
#include "lobby/settings/GameModifierSettings.h"
#include "core/SmallExtensions.h"
#include "platform/runtime/StepAwaitables.h"
#include "sketchbook/book/DrawingExportFlow.h"
#include "sketchbook/matches/LocalTicks.h"
#include "sketchbook/sketches/SketchFile.h"

namespace scrivora {
namespace {

// Shows the player's saved sketches as selectable cells and runs the edit, create, duplicate,
// delete and export actions. Listing reads just a file's summary when that holds a thumbnail; the
// strokes follow once an action needs them. Two collections keyed by a drawing's address track
// this: SDToPath gives its file and linesPending_ marks strokes not yet read. A listed drawing
// must be in SDToPath before its cell loads, because loading may write the file back. The abstract
// tab does selection and file work; the desktop tab fills a fixed set of cells page by page, and
// the phone tab creates a cell per readable sketch and pads with placeholders.
const SketchbookServices kNoServices{};

// Used when a cell has no shortDate callback. Month and day are unpadded and the year keeps two
// digits, so 5 March 2007 gives 3/5/07.
std::string DefaultShortDate(std::int64_t ticks) {
    const LocalDateTime t = LocalTicks::ToDateTime(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%02d", t.month, t.day, t.year % 100);
    return text;
}

// Both parameters are taken by value, so they live in the coroutine's own frame while it waits; a
// reference to the caller's function object could dangle after the first suspension.
platform::TimedStep WaitFramesThen(int frames, std::function<void()> action) {
    for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
    action();
}

}  // namespace

// --- SketchbookEntry ---

std::string SketchbookEntry::GetText(const std::string& title, const std::string& date) const {
    return "<size=" + std::to_string(FontSizeForTitle) + ">#" + title + "</size>, " + date;
}

std::string SketchbookEntry_M::GetText(const std::string& title, const std::string& date) const {
    // Clamping comes first so that a channel cannot exceed two hex digits; adding 0.5 rounds to
    // nearest. For example 0.5 becomes 127.5 + 0.5 = 128, printed as 80. Six digits and the
    // terminator fit the eight-byte buffer.
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(DateGrey.r), channel(DateGrey.g), channel(DateGrey.b));
    return "<size=" + std::to_string(FontSizeForTitle) + ">#" + title + "</size>, <color=#" + hex + ">" + date +
           "</color>";
}

// Requires a non-null drawing, since its date and title are read at once. With showThumbnail false
// the picture stays pending until a later ShowThumbnail call, which lets a long list spread out
// its PNG decoding.
void SketchbookEntry::Load(std::shared_ptr<SavedDrawing> drawing, bool showThumbnail) {
    Drawing = std::move(drawing);
    HasContent = true;
    const std::string date = shortDate ? shortDate(Drawing->DateTicks) : DefaultShortDate(Drawing->DateTicks);
    if (auto* text = InfoText.Get()) text->SetText(GetText(Drawing->Title, date));
    // A sketch stored without a thumbnail gets one rendered here and written back through the
    // nearest tab above the cell, so the next listing can use the summary alone. Rendering needs
    // the strokes, which is why ReadListed reads such a file whole.
    if (Drawing->PngThumbnail.empty()) {
        Drawing->UpdateThumbnail();
        for (platform::SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
            if (auto* tab = o->GetComponent<SBSketchesTab_Abstract>()) {
                tab->Rewrite(*Drawing);
                break;
            }
        }
    }
    thumbnailPending_ = true;
    if (showThumbnail) ShowThumbnail();
    if (auto* o = Content.Get()) o->SetActive(true);
    if (auto* o = NoContent.Get()) o->SetActive(false);
}

// Does its work once per pending mark, so repeated calls are cheap. An empty or undecodable PNG
// clears the image instead of leaving the previous sketch's picture in a reused cell.
void SketchbookEntry::ShowThumbnail() {
    if (!thumbnailPending_ || Drawing == nullptr) return;
    // Cleared before decoding, so a thumbnail that fails to decode is not tried again, and logged
    // again, on each later call.
    thumbnailPending_ = false;
    auto* image = LineParent.Get();
    if (image == nullptr) return;
    if (Drawing->PngThumbnail.empty()) {
        image->texture = nullptr;
        image->SetVerticesDirty();
        return;
    }
    // A texture the renderer draws; a thumbnail that does not decode shows nothing.
    std::string error;
    if (auto texture = platform::Texture::FromPng(Drawing->PngThumbnail, &error)) {
        texture->filterMode = platform::FilterMode::Bilinear;
        image->texture = std::move(texture);
    } else {
        image->texture = nullptr;
        LogHelper::Warn("Unable to show the thumbnail of sketch " + Drawing->Title + ": " + error);
    }
    image->SetVerticesDirty();
}

// Drops the texture but keeps the PNG bytes in the drawing, so ShowThumbnail can decode it again
// later. The pending mark returns just when a texture was really shown; a cell whose decoding
// failed therefore stays out of the queue.
void SketchbookEntry::ReleaseThumbnail() {
    auto* image = LineParent.Get();
    if (image == nullptr || image->texture == nullptr || Drawing == nullptr) return;
    image->texture = nullptr;
    image->SetVerticesDirty();
    thumbnailPending_ = true;
}

bool SketchbookEntry::ThumbnailShown() const {
    const auto* image = LineParent.Get();
    return image != nullptr && image->texture != nullptr;
}

void SketchbookEntry::Select() {
    // The search starts at the cell's own object and climbs through the parents, so the cell needs
    // no stored pointer to its tab but must sit somewhere below it.
    for (platform::SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        if (auto* tab = o->GetComponent<SBSketchesTab_Abstract>()) {
            tab->Select(this);
            return;
        }
    }
    LogHelper::Error("Unable to find SBSketchesTab");
}

void SketchbookEntry::SetSelected(bool selected) {
    if (auto* frame = ActivateWhenSelected.Get()) frame->SetActive(selected);
}

void SketchbookEntry::ShowPreview(bool show) {
    if (auto* image = LineParent.Get()) image->Object().SetActive(show);
}

// Turns the cell into a placeholder. Dropping the pending mark and the drawing makes a later
// ShowThumbnail call return at once.
void SketchbookEntry::SetEmpty() {
    HasContent = false;
    thumbnailPending_ = false;
    Drawing.reset();
    if (auto* o = Content.Get()) o->SetActive(false);
    if (auto* o = NoContent.Get()) o->SetActive(true);
}

// --- SBSketchesTab_Abstract ---

const SketchbookServices& SBSketchesTab_Abstract::S() const { return Services != nullptr ? *Services : kNoServices; }

void SBSketchesTab_Abstract::OnStarted() {
    if (auto* slider = PixelArtGranularitySlider.Get()) {
        std::vector<std::string> options;
        for (int g = 0; g <= 3; ++g) options.push_back(S().Text(GetPAOptionKey(g)));
        slider->SetOptions(std::move(options));
        // The subscription is held in granularityListener_ because the handler captures this; the
        // listener must not outlive the tab.
        granularityListener_ = slider->OnChanged.SubscribeScoped([this](int value) {
            if (DrawModule.setGranularity) DrawModule.setGranularity(value);
        });
    }
    // The list first: the import numbers its sketches after the ones on disk.
    if (Library != nullptr) Library->Initialise();
    // Runs before LoadAll so that sketches brought in by the import can already be part of the
    // first listing. It is skipped on mobile.
    if (legacyImport && !S().Mobile()) legacyImport(*this);
    LoadAll();
}

std::shared_ptr<SavedDrawing> SBSketchesTab_Abstract::ReadSketch(const std::filesystem::path& path) {
    std::string error;
    auto drawing = SketchFile::Read(path, &error);
    if (!drawing) {
        LogHelper::Warn("Skipping sketch " + path.filename().string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<SavedDrawing>(std::move(*drawing));
}

// The returned drawing may have an empty Lines list although its file has strokes; linesPending_
// records that. Code that needs the strokes has to go through LoadLines or SelectedWithLines
// first.
std::shared_ptr<SavedDrawing> SBSketchesTab_Abstract::ReadListed(const std::filesystem::path& path) {
    std::string error;
    auto summary = SketchFile::ReadSummary(path, &error);
    if (!summary) {
        LogHelper::Warn("Skipping sketch " + path.filename().string() + ": " + error);
        return nullptr;
    }
    // Without a stored thumbnail the cell must render one from the strokes, so the summary is not
    // enough and the whole file is read.
    if (summary->PngThumbnail.empty()) return ReadSketch(path);
    auto drawing = std::make_shared<SavedDrawing>(std::move(*summary));
    linesPending_.insert(drawing.get());
    return drawing;
}

// Both collections use raw addresses as keys and do not keep the drawings alive. They are emptied
// before a new listing, as a stale key could match a new drawing allocated at the same address.
void SBSketchesTab_Abstract::ClearLoaded() {
    SDToPath.clear();
    linesPending_.clear();
}

// Returns true at once for a drawing that is not pending, which includes new ones and those read
// whole. On failure the pending mark stays, so a later call tries again and Rewrite keeps refusing
// to write.
bool SBSketchesTab_Abstract::LoadLines(SavedDrawing& drawing) {
    if (!linesPending_.contains(&drawing)) return true;
    const auto known = SDToPath.find(&drawing);
    if (known == SDToPath.end()) return false;
    std::string error;
    auto whole = SketchFile::Read(known->second, &error);
    if (!whole) {
        LogHelper::Warn("Unable to open sketch " + known->second.filename().string() + ": " + error);
        return false;
    }
    // Just the strokes are taken over; the object stays the same, so the cell, SDToPath and other
    // holders of the pointer remain valid.
    drawing.Lines = std::move(whole->Lines);
    linesPending_.erase(&drawing);
    return true;
}

// Null means nothing is selected, the cell is empty or the strokes could not be read. The shared
// pointer lets delayed callbacks keep the drawing after its cell has moved on to another sketch.
std::shared_ptr<SavedDrawing> SBSketchesTab_Abstract::SelectedWithLines() {
    auto* current = Current.Get();
    if (current == nullptr || current->Drawing == nullptr || !LoadLines(*current->Drawing)) return nullptr;
    return current->Drawing;
}

// A null entry clears the selection: the dependent buttons are disabled, all frames go off and no
// sound plays, so list reloads can call it silently.
void SBSketchesTab_Abstract::Select(SketchbookEntry* entry) {
    Current = entry;
    for (auto& handle : InactiveWhenNoneSelected)
        if (auto* button = handle.Get()) button->SetInteractable(entry != nullptr);
    for (SketchbookEntry* e : GetEntries()) e->SetSelected(false);
    if (entry != nullptr) {
        SketchbookServices::Play(S().clickSound);
        entry->SetSelected(true);
    }
}

// A drawing already in SDToPath overwrites its own file; another one gets a new path from the
// library based on its title. False means there was no path to use or the write failed.
bool SBSketchesTab_Abstract::Save(const std::shared_ptr<SavedDrawing>& drawing, std::vector<LineInformation> lines,
                                  bool reload, bool isPixelArt, std::int32_t granularity, std::int32_t width,
                                  std::int32_t height) {
    PrepareSketchForSave(*drawing, std::move(lines), isPixelArt, granularity, width, height, LocalTicks::Now());
    std::filesystem::path path;
    if (const auto known = SDToPath.find(drawing.get()); known != SDToPath.end()) {
        path = known->second;
    } else if (auto fresh = Library != nullptr ? Library->NewSketchPath(drawing->Title) : std::nullopt) {
        path = *fresh;
    } else {
        return false;
    }
    if (!SketchFile::Write(*drawing, path)) return false;
    // Registered after a successful write, so a new drawing whose first write fails is not tied to
    // a file that may not exist.
    SDToPath[drawing.get()] = path;
    // The drawing now carries the strokes just saved. Leaving the mark would make LoadLines read
    // them again and Rewrite refuse.
    linesPending_.erase(drawing.get());
    if (reload && Library != nullptr) Library->Initialise();
    return true;
}

void SBSketchesTab_Abstract::Rewrite(const SavedDrawing& drawing) {
    // Writing a drawing known by its summary alone would replace the file's strokes with an empty
    // list.
    if (linesPending_.contains(&drawing)) {
        LogHelper::Warn("Not rewriting sketch " + drawing.Title + ": its strokes were not read");
        return;
    }
    if (const auto known = SDToPath.find(&drawing); known != SDToPath.end()) SketchFile::Write(drawing, known->second);
}

// Stores the strokes as a new sketch titled with the library's next number. The lines arrive by
// value, so forcing their layer to 1 does not touch the source drawing.
bool SBSketchesTab_Abstract::SaveDuplicate(std::vector<LineInformation> lines, bool isPixelArt,
                                           std::int32_t granularity, std::int32_t width, std::int32_t height,
                                           bool matchDrawingLayerOverride) {
    if (Library == nullptr) return false;
    auto drawing = std::make_shared<SavedDrawing>(std::to_string(Library->NextNumber()), false);
    if (matchDrawingLayerOverride) {
        for (auto& line : lines) line.Layer = 1;
    }
    if (!Save(drawing, std::move(lines), false, isPixelArt, granularity, width, height)) return false;
    // The library is refreshed before the hook because the desktop tab takes its page count from
    // LoadedPaths; with the old list the last page could miss the new sketch.
    Library->Initialise();
    OnDuplicateCreated(drawing);
    return true;
}

void SBSketchesTab_Abstract::ExecuteDelete() {
    auto* current = Current.Get();
    if (current == nullptr || current->Drawing == nullptr || Library == nullptr) return;
    const auto known = SDToPath.find(current->Drawing.get());
    if (known == SDToPath.end()) return;
    Library->Delete(known->second);
    // Uses the map iterator's key, so it has to come before the iterator is erased. The cell
    // itself is left to the derived tabs.
    linesPending_.erase(known->first);
    SDToPath.erase(known);
}

void SBSketchesTab_Abstract::ShowAllPreviews(bool show) {
    for (SketchbookEntry* e : GetEntries()) e->ShowPreview(show);
}

void SBSketchesTab_Abstract::AfterFrames(int frames, std::function<void()> action) {
    // On an inactive or disabled tab the action is dropped, not postponed.
    if (IsActiveAndEnabled()) StartStep(WaitFramesThen(frames, std::move(action)));
}

void SBSketchesTab_Abstract::Edit() {
    SketchbookServices::Play(S().clickSound);
    auto drawing = SelectedWithLines();
    if (drawing == nullptr) return;
    // The strokes are already loaded at this point, and the captured pointer keeps the drawing
    // alive through the wait. Granularity is set before load, so the module opens pixel art with
    // the sketch's own value.
    AfterFrames(8, [this, drawing] {
        ShowAllPreviews(false);
        if (drawing->IsPixelArt && DrawModule.setGranularity) DrawModule.setGranularity(drawing->Granularity);
        if (DrawModule.load) DrawModule.load(drawing);
    });
}

void SBSketchesTab_Abstract::Create() {
    SketchbookServices::Play(S().clickSound);
    if (auto* prompt = CreatePrompt.Get()) prompt->SetActive(true);
    if (auto* slider = PixelArtGranularitySlider.Get())
        slider->SetIndex(DrawModule.granularity ? DrawModule.granularity() : 3, false);
}

void SBSketchesTab_Abstract::CreateNormal() {
    AfterFrames(8, [this] {
        ShowAllPreviews(false);
        if (Library == nullptr) return;
        // The new drawing is not entered in SDToPath, so its first Save asks the library for a
        // fresh path. Its number is taken after the wait, not at the click.
        auto drawing = std::make_shared<SavedDrawing>(std::to_string(Library->NextNumber()), false);
        if (DrawModule.load) DrawModule.load(drawing);
    });
}

void SBSketchesTab_Abstract::CreatePixelArt() {
    AfterFrames(8, [this] {
        ShowAllPreviews(false);
        if (Library == nullptr) return;
        auto drawing = std::make_shared<SavedDrawing>(std::to_string(Library->NextNumber()), true);
        // Takes over the module's current granularity, or 3 when no getter is set, so the drawing
        // starts with the value in use.
        drawing->Granularity = DrawModule.granularity ? DrawModule.granularity() : 3;
        if (DrawModule.load) DrawModule.load(drawing);
    });
}

void SBSketchesTab_Abstract::Duplicate() {
    SketchbookServices::Play(S().clickSound);
    const auto drawing = SelectedWithLines();
    if (drawing == nullptr) return;
    const SavedDrawing& d = *drawing;
    // Passes a copy of the strokes and leaves their layers as they are.
    SaveDuplicate(d.Lines, d.IsPixelArt, d.Granularity, d.PixelArtCanvasWidth, d.PixelArtCanvasHeight, false);
}

void SBSketchesTab_Abstract::Delete() {
    SketchbookServices::Play(S().clickSound);
    if (Current.Get() == nullptr) return;
    // The confirmation handler captures just the tab; ExecuteDelete looks up the selected cell
    // again when it runs.
    if (S().showPrompt) S().showPrompt("ReallyDeleteImage", [this] { ExecuteDelete(); });
}

// Brings back the previews that Edit, CreateNormal and CreatePixelArt hid when they opened the
// module.
void SBSketchesTab_Abstract::HideDrawModule() {
    SketchbookServices::Play(S().backSound);
    if (DrawModule.hide) DrawModule.hide();
    ShowAllPreviews(true);
}

// --- SBSketchesTab (desktop) ---

std::vector<SketchbookEntry*> SBSketchesTab::GetEntries() const {
    std::vector<SketchbookEntry*> entries;
    for (const auto& h : SketchbookEntries)
        if (auto* e = h.Get()) entries.push_back(e);
    return entries;
}

// The base call comes first because it may enable the SVG button along with the others; pixel art
// then switches it off again, as SaveSvg accepts vector sketches alone.
void SBSketchesTab::Select(SketchbookEntry* entry) {
    SBSketchesTab_Abstract::Select(entry);
    if (entry != nullptr && entry->Drawing != nullptr)
        if (auto* svg = SaveAsSVGButton.Get()) svg->SetInteractable(!entry->Drawing->IsPixelArt);
}

void SBSketchesTab::SetUpPager() {
    if (auto* pager = Pagination.Get())
        pager->SetUp(Library != nullptr ? static_cast<std::int32_t>(Library->LoadedPaths().size()) : 0,
                     [this](std::int32_t from, std::int32_t to) { LoadEntries(from, to); });
}

void SBSketchesTab::LoadAll() {
    // The tab opens on the last page (the newest sketches): the pager is set up without
    // its handler first, so the first page is not read only to be replaced at once.
    if (auto* pager = Pagination.Get()) {
        pager->SetUp(Library != nullptr ? static_cast<std::int32_t>(Library->LoadedPaths().size()) : 0, {});
        SetUpPager();
        pager->LastPage();
    }
}

void SBSketchesTab::OnEnabled() {
    if (auto* page = PageDisplay.Get()) page->SetActive(true);
}

void SBSketchesTab::OnDisabled() {
    if (auto* page = PageDisplay.Get()) page->SetActive(false);
}

// Fills the page's cells with the sketches from index from up to, but not including, to. The
// selection is cleared first, since the cells are about to show other drawings.
void SBSketchesTab::LoadEntries(std::int32_t from, std::int32_t to) {
    ClearLoaded();
    Select(nullptr);
    const auto entries = GetEntries();
    auto* pager = Pagination.Get();
    if (entries.empty() || pager == nullptr || Library == nullptr) return;
    const std::int32_t capacity = std::max(1, pager->PageCapacity);
    const auto& paths = Library->LoadedPaths();
    // Maps a library index to a cell on the page: with capacity 8, index 10 lands in cell 2. The
    // second modulo keeps the result inside the list when there are fewer cells than the capacity.
    auto slot = [&](std::int32_t index) {
        return entries[static_cast<std::size_t>(index % capacity) % entries.size()];
    };
    for (std::int32_t i = from; i < to && i < static_cast<std::int32_t>(paths.size()); ++i) {
        const auto& path = paths[static_cast<std::size_t>(i)];
        auto drawing = ReadListed(path);
        if (drawing == nullptr) {
            // An unreadable file still uses up its cell, so the sketches after it keep their
            // positions.
            slot(i)->SetEmpty();
            continue;
        }
        // Must precede Load, which may render a missing thumbnail and call Rewrite; without the
        // path that thumbnail would not be stored.
        SDToPath[drawing.get()] = path;
        slot(i)->Load(drawing);
    }
    // Blanks the rest of a partly filled page. With from 8, to 10 and capacity 8, indexes 10 to 15
    // empty cells 2 to 7.
    for (std::int32_t i = to; i < from + capacity; ++i) slot(i)->SetEmpty();
}

bool SBSketchesTab::Save(const std::shared_ptr<SavedDrawing>& drawing, std::vector<LineInformation> lines, bool reload,
                         bool isPixelArt, std::int32_t granularity, std::int32_t width, std::int32_t height) {
    if (!SBSketchesTab_Abstract::Save(drawing, std::move(lines), reload, isPixelArt, granularity, width, height))
        return false;
    if (reload) {
        // A first save adds a file, so the pager needs the new count before the page is read
        // again.
        SetUpPager();
        if (auto* pager = Pagination.Get()) pager->ReloadCurrentPage();
    }
    return true;
}

// The drawing passed in is not used: the last page is read from disk, and its last filled cell is
// taken as the duplicate.
void SBSketchesTab::OnDuplicateCreated(std::shared_ptr<SavedDrawing>) {
    SetUpPager();
    if (auto* pager = Pagination.Get()) pager->LastPage();
    SketchbookEntry* last = nullptr;
    for (SketchbookEntry* e : GetEntries())
        if (e->HasContent) last = e;
    Select(last);
}

void SBSketchesTab::ExecuteDelete() {
    SBSketchesTab_Abstract::ExecuteDelete();
    SetUpPager();
    if (auto* pager = Pagination.Get()) pager->ReloadCurrentPage();
}

void SBSketchesTab::SavePng() {
    SketchbookServices::Play(S().clickSound);
    if (!S().askText) return;
    auto drawing = SelectedWithLines();
    if (drawing == nullptr) return;
    // The dialog answers later, so the handler holds the drawing itself; changing the selection
    // meanwhile does not change what is exported. Pixel art is exported at its canvas size, other
    // sketches with a configuration derived from their strokes.
    S().askText("FileEnterName", 60, [this, drawing](const std::string& name) {
        if (drawing->IsPixelArt) {
            PNGExport::ZoPNGExportConfig config = PNGExport::DefaultPAConfig();
            config.PngResolution = {drawing->PixelArtCanvasWidth, drawing->PixelArtCanvasHeight};
            SavePixelDrawing(S(), name, ZoImageExportType::Png, drawing->Lines, config);
        } else {
            SaveVectorDrawing(S(), name, ZoImageExportType::Png, drawing->Lines, VectorPngConfig(drawing->Lines),
                              ZoExportMode::Ask, false);
        }
    });
}

void SBSketchesTab::SaveSvg() {
    SketchbookServices::Play(S().clickSound);
    auto* current = Current.Get();
    // Checked before SelectedWithLines so that no file is read when the export cannot go ahead.
    if (current == nullptr || current->Drawing == nullptr || current->Drawing->IsPixelArt || !S().askText) return;
    auto drawing = SelectedWithLines();
    if (drawing == nullptr) return;
    S().askText("FileEnterName", 60, [this, drawing](const std::string& name) {
        SaveVectorDrawing(S(), name, ZoImageExportType::Svg, drawing->Lines, VectorPngConfig(drawing->Lines),
                          ZoExportMode::Ask, false);
    });
}

// --- SBSketchesTab_M (phone) ---

std::vector<SketchbookEntry*> SBSketchesTab_M::GetEntries() const {
    std::vector<SketchbookEntry*> entries;
    for (const auto& h : SketchbookEntries)
        if (auto* e = h.Get()) entries.push_back(e);
    return entries;
}

std::size_t SBSketchesTab_M::Placeholders() const {
    std::size_t n = 0;
    for (SketchbookEntry* e : GetEntries()) n += e->HasContent ? 0 : 1;
    return n;
}

// Rebuilds the list from nothing. Old cells are destroyed before their handles are cleared, and
// files that cannot be read get no cell, unlike on the desktop page.
void SBSketchesTab_M::LoadEntries() {
    for (auto& h : SketchbookEntries)
        if (auto* e = h.Get()) platform::SceneObject::DestroyImmediate(&e->Object());
    SketchbookEntries.clear();
    ClearLoaded();
    if (Library != nullptr && EntriesHost.Get() != nullptr && EntryProto) {
        for (const auto& path : Library->LoadedPaths()) {
            auto drawing = ReadListed(path);
            if (drawing == nullptr) continue;
            SketchbookEntry* cell = EntryProto(*EntriesHost.Get());
            SketchbookEntries.emplace_back(cell);
            SDToPath[drawing.get()] = path;
            // The handle was added just before, so the size is this cell's position counted from
            // 1. The first kThumbnailsAtOnce cells decode at once and OnUpdate handles the rest.
            cell->Load(drawing, SketchbookEntries.size() <= kThumbnailsAtOnce);
        }
    }
    UpdateDummies();
    Select(nullptr);
}

std::size_t SBSketchesTab_M::ShownThumbnails() const {
    std::size_t n = 0;
    for (SketchbookEntry* e : GetEntries()) n += e->ThumbnailShown() ? 1 : 0;
    return n;
}

// Limits decoding to kThumbnailsPerFrame per frame. Without a viewport the pending cells are
// served in list order and none is released; with one, the cells nearest the view's middle go
// first and far ones give up their textures.
void SBSketchesTab_M::OnUpdate() {
    const auto entries = GetEntries();
    const platform::RectTransform* viewport = Viewport.Get();
    if (viewport == nullptr) {
        std::size_t made = 0;
        for (SketchbookEntry* e : entries) {
            if (made == kThumbnailsPerFrame) break;
            if (e->ThumbnailPending()) {
                e->ShowThumbnail();
                ++made;
            }
        }
        return;
    }
    // The kept band: the view and one view height above and below it (world space).
    const auto view = viewport->WorldCorners();
    const float height = view[2].y - view[0].y;
    // For a view from y 0 to 10 the band runs from -10 to 20. A cell at 22 to 24 is released,
    // while one at 18 to 22 still overlaps and is kept.
    const float low = view[0].y - height, high = view[2].y + height;
    const float middle = (view[0].y + view[2].y) / 2;
    struct Near {
        float distance;
        SketchbookEntry* entry;
    };
    std::vector<Near> wanted;
    for (SketchbookEntry* e : entries) {
        if (!e->HasContent) continue;
        const auto cell = platform::RectTransform::Of(e->Object()).WorldCorners();
        if (cell[2].y < low || cell[0].y > high) {
            e->ReleaseThumbnail();
        } else if (e->ThumbnailPending()) {
            wanted.push_back({std::abs((cell[0].y + cell[2].y) / 2 - middle), e});
        }
    }
    const std::size_t count = std::min(wanted.size(), kThumbnailsPerFrame);
    // Just the nearest count cells need ordering, so the remainder of the list is left unsorted.
    std::partial_sort(wanted.begin(), wanted.begin() + static_cast<std::ptrdiff_t>(count), wanted.end(),
                      [](const Near& a, const Near& b) { return a.distance < b.distance; });
    for (std::size_t i = 0; i < count; ++i) wanted[i].entry->ShowThumbnail();
}

// Adds or removes placeholders to complete rows of four. Call it after each change to the number
// of filled cells.
void SBSketchesTab_M::UpdateDummies() {
    // Handles of destroyed cells go first, so they do not count towards the final test for an
    // empty list.
    std::erase_if(SketchbookEntries, [](const auto& h) { return h.Get() == nullptr; });
    std::vector<SketchbookEntry*> before;
    std::size_t content = 0;
    for (SketchbookEntry* e : GetEntries()) {
        if (e->HasContent) {
            ++content;
        } else {
            before.push_back(e);
        }
    }
    // Five sketches without placeholders give x = 1, so three are added. A sixth sketch then gives
    // 2 + 3 = 5, so n is -1 and one placeholder is removed.
    const int x = static_cast<int>(content % 4 + before.size());
    if (x != 0 && EntriesHost.Get() != nullptr && EntryProto) {
        int n = 4 - x;
        for (; n > 0; --n) {
            SketchbookEntry* cell = EntryProto(*EntriesHost.Get());
            cell->SetEmpty();
            SketchbookEntries.emplace_back(cell);
        }
        for (; n < 0; ++n) {
            const auto first = std::find_if(SketchbookEntries.begin(), SketchbookEntries.end(),
                                            [](const auto& h) { return h.Get() != nullptr && !h.Get()->HasContent; });
            if (first == SketchbookEntries.end()) break;
            SketchbookEntry* gone = first->Get();
            SketchbookEntries.erase(first);
            // The cell must leave this list before it is destroyed, as the loop below still uses
            // the pointers in it.
            std::erase(before, gone);
            platform::SceneObject::DestroyImmediate(&gone->Object());
        }
        // A newly added sketch cell may stand behind the older placeholders; moving those to the
        // end puts the sketches first again.
        for (SketchbookEntry* e : before) e->Object().SetAsLastSibling();
    }
    const bool any = !SketchbookEntries.empty();
    if (auto* o = Scrollview.Get()) o->SetActive(any);
    if (auto* o = NoSketches.Get()) o->SetActive(!any);
}

// Appends one cell instead of rebuilding the list. SaveDuplicate has already saved the drawing, so
// its path is known when Load runs. The new cell is the last filled one in SketchbookEntries and
// gets selected.
void SBSketchesTab_M::OnDuplicateCreated(std::shared_ptr<SavedDrawing> drawing) {
    if (EntriesHost.Get() != nullptr && EntryProto) {
        SketchbookEntry* cell = EntryProto(*EntriesHost.Get());
        SketchbookEntries.emplace_back(cell);
        cell->Load(std::move(drawing));
    }
    UpdateDummies();
    SketchbookEntry* last = nullptr;
    for (SketchbookEntry* e : GetEntries())
        if (e->HasContent) last = e;
    Select(last);
}

bool SBSketchesTab_M::Save(const std::shared_ptr<SavedDrawing>& drawing, std::vector<LineInformation> lines,
                           bool reload, bool isPixelArt, std::int32_t granularity, std::int32_t width,
                           std::int32_t height) {
    if (!SBSketchesTab_Abstract::Save(drawing, std::move(lines), reload, isPixelArt, granularity, width, height))
        return false;
    if (reload) LoadEntries();
    return true;
}

void SBSketchesTab_M::ExecuteDelete() {
    // Fetched before the base call and removed after it, because the base finds the drawing to
    // delete through Current.
    auto* current = Current.Get();
    SBSketchesTab_Abstract::ExecuteDelete();
    if (current != nullptr) {
        // The handle and Current are let go before the object is destroyed, so the later passes
        // over the entries cannot reach it.
        std::erase_if(SketchbookEntries, [current](const auto& h) { return h.Get() == current; });
        Current = nullptr;
        platform::SceneObject::DestroyImmediate(&current->Object());
    }
    UpdateDummies();
    Select(nullptr);
}

}  // namespace scrivora
