#pragma once
// SB: sketchbook.
// The sketchbook's tab of the player's own sketches: one cell per sketch file with its
// thumbnail, number and date; the player creates, edits, duplicates, deletes and exports
// them. SBSketchesTab is the desktop layout (a page of fixed cells with the pager);
// SBSketchesTab_M the phone's (one grid of every sketch, the last row filled with empty
// cells). The list of files and its numbering is the client's SketchLibrary.
//
// A sketch file that cannot be read or decoded is logged and skipped; the others load.
// The cells are filled from each file's summary (thumbnail, number, date, kind): a
// sketch's strokes are read only when the player edits, duplicates or exports it.
// Main thread only; all file access is synchronous.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "app/services/LegacyImporter.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "sketchbook/book/MatchDisplayer.h"
#include "sketchbook/book/SBPagination.h"
#include "sketchbook/book/SketchbookServices.h"
#include "sketchbook/sketches/SketchLibrary.h"

namespace scrivora {

class SBSketchesTab_Abstract;

// What the tab asks of its canvas (the sketchbook's drawing module): show a sketch for
// editing, hide it, and the granularity chosen for pixel art.
struct SketchCanvasLink {
    RequiredHook<void(std::shared_ptr<SavedDrawing>)> load{"SketchCanvasLink", "load"};
    RequiredHook<void()> hide{"SketchCanvasLink", "hide"};
    RequiredHook<std::int32_t()> granularity{"SketchCanvasLink", "granularity"};
    RequiredHook<void(std::int32_t)> setGranularity{"SketchCanvasLink", "setGranularity"};
};

class SketchbookEntry : public platform::Component {
public:
    platform::Handle<platform::SceneObject> Content, NoContent, ActivateWhenSelected;
    platform::Handle<platform::Label> InfoText;
    std::int32_t FontSizeForTitle = 32;
    platform::Handle<platform::RawImage> LineParent;
    bool HasContent = false;
    std::shared_ptr<SavedDrawing> Drawing;
    // Optional: the short local date of a sketch's ticks; tests fix the pattern, and empty
    // uses the current culture's.
    OptionalHook<std::string(std::int64_t ticks)> shortDate;

    virtual std::string GetText(const std::string& title, const std::string& date) const;
    // Shows the drawing; one without a thumbnail gets it and is written again. With
    // `showThumbnail` false the thumbnail's image is made later, by ShowThumbnail.
    void Load(std::shared_ptr<SavedDrawing> drawing, bool showThumbnail = true);
    // Makes the image of a thumbnail that Load left for later.
    void ShowThumbnail();
    bool ThumbnailPending() const { return thumbnailPending_; }
    // Lets the decoded image go (the file's PNG bytes stay); ShowThumbnail makes it again.
    void ReleaseThumbnail();
    bool ThumbnailShown() const;
    void Select();
    void SetSelected(bool selected);
    void ShowPreview(bool show);
    void SetEmpty();

private:
    bool thumbnailPending_ = false;
};

class SketchbookEntry_M final : public SketchbookEntry {
public:
    platform::Color DateGrey{0.5f, 0.5f, 0.5f, 1};
    std::string GetText(const std::string& title, const std::string& date) const override;
};

class SBSketchesTab_Abstract : public platform::Component, public LegacySketchHost {
public:
    SketchLibrary* Library = nullptr;
    const SketchbookServices* Services = nullptr;
    SketchCanvasLink DrawModule;
    std::vector<platform::Handle<platform::Button>> InactiveWhenNoneSelected;
    platform::Handle<platform::SceneObject> CreatePrompt;
    // The create dialog's grid choice (0 coarse to 3 very fine); a change sets the canvas's.
    platform::Handle<SBMChoice> PixelArtGranularitySlider;
    // Optional: runs the one-time legacy import into this tab when it starts, e.g.
    // [&importer](LegacySketchHost& tab) { importer.Import(tab); }; only the desktop had
    // the old version, and phones leave it empty.
    OptionalHook<void(LegacySketchHost&)> legacyImport;

    std::map<const SavedDrawing*, std::filesystem::path> SDToPath;
    platform::Handle<SketchbookEntry> Current;

    virtual std::vector<SketchbookEntry*> GetEntries() const = 0;
    virtual void Select(SketchbookEntry* entry);
    virtual void OnDuplicateCreated(std::shared_ptr<SavedDrawing> drawing) = 0;
    // Writes the drawing with its lines; false (logged) when it was not written.
    virtual bool Save(const std::shared_ptr<SavedDrawing>& drawing, std::vector<LineInformation> lines, bool reload,
                      bool isPixelArt, std::int32_t granularity, std::int32_t width, std::int32_t height);
    virtual void ExecuteDelete();
    // Writes lines as a new sketch and shows it.
    bool SaveDuplicate(std::vector<LineInformation> lines, bool isPixelArt, std::int32_t granularity,
                       std::int32_t width, std::int32_t height, bool matchDrawingLayerOverride);
    // The one-time legacy import's drawings: a new sketch each, not pixel art.
    bool SaveDuplicate(const std::vector<LineInformation>& lines) override {
        return SaveDuplicate(lines, false, 0, 0, 0, false);
    }
    // Writes a drawing again as it is (a thumbnail made on first display); never one
    // whose strokes were not read.
    void Rewrite(const SavedDrawing& drawing);
    // Reads the strokes of a listed drawing that was loaded without them; false (logged)
    // when its file no longer decodes.
    bool LoadLines(SavedDrawing& drawing);

    void Edit();
    void Create();
    void CreateNormal();
    void CreatePixelArt();
    void Duplicate();
    void Delete();
    void HideDrawModule();
    const SketchbookServices& S() const;

protected:
    void OnStarted() override;
    virtual void LoadAll() = 0;
    // Reads one listed file; nothing (logged) when it cannot be read or decoded.
    std::shared_ptr<SavedDrawing> ReadSketch(const std::filesystem::path& path);
    // The same without the strokes (read later by LoadLines); a file without a thumbnail
    // is read whole, since its thumbnail is drawn from them.
    std::shared_ptr<SavedDrawing> ReadListed(const std::filesystem::path& path);
    // Forgets the drawings of the shown cells.
    void ClearLoaded();
    // The selected drawing with its strokes, or none.
    std::shared_ptr<SavedDrawing> SelectedWithLines();
    void ShowAllPreviews(bool show);
    void AfterFrames(int frames, std::function<void()> action);

private:
    platform::Event<int>::Scoped granularityListener_;
    // Drawings listed from their summaries whose strokes are still on disk only.
    std::set<const SavedDrawing*> linesPending_;
};

class SBSketchesTab final : public SBSketchesTab_Abstract {
public:
    platform::Handle<platform::SceneObject> PageDisplay;
    platform::Handle<SBPagination> Pagination;
    std::vector<platform::Handle<SketchbookEntry>> SketchbookEntries;
    platform::Handle<platform::Button> SaveAsSVGButton;

    std::vector<SketchbookEntry*> GetEntries() const override;
    void Select(SketchbookEntry* entry) override;
    void OnDuplicateCreated(std::shared_ptr<SavedDrawing> drawing) override;
    bool Save(const std::shared_ptr<SavedDrawing>& drawing, std::vector<LineInformation> lines, bool reload,
              bool isPixelArt, std::int32_t granularity, std::int32_t width, std::int32_t height) override;
    void ExecuteDelete() override;
    void LoadEntries(std::int32_t from, std::int32_t to);
    void SavePng();
    void SaveSvg();

protected:
    void LoadAll() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetUpPager();
};

class SBSketchesTab_M final : public SBSketchesTab_Abstract {
public:
    // The thumbnails made while the list loads: the grid's first screen. The others are
    // decoded a few each frame after it, nearest to the view first.
    static constexpr std::size_t kThumbnailsAtOnce = 12;
    static constexpr std::size_t kThumbnailsPerFrame = 8;

    // Makes one cell under the host (the cell template); the builder sets it.
    RequiredHook<SketchbookEntry*(platform::SceneObject& host)> EntryProto{"SBSketchesTab_M", "EntryProto"};
    platform::Handle<platform::SceneObject> EntriesHost, Scrollview, NoSketches;
    // The area the cells show through. Thumbnails stay decoded only for cells in it or
    // within one of its heights above or below; the others are let go and made again when
    // the player scrolls near them. None: every thumbnail is kept once made.
    platform::Handle<platform::RectTransform> Viewport;
    std::vector<platform::Handle<SketchbookEntry>> SketchbookEntries;

    std::vector<SketchbookEntry*> GetEntries() const override;
    void OnDuplicateCreated(std::shared_ptr<SavedDrawing> drawing) override;
    bool Save(const std::shared_ptr<SavedDrawing>& drawing, std::vector<LineInformation> lines, bool reload,
              bool isPixelArt, std::int32_t granularity, std::int32_t width, std::int32_t height) override;
    void ExecuteDelete() override;
    void LoadEntries();
    void UpdateDummies();
    std::size_t Placeholders() const;
    // Cells whose thumbnail is decoded now.
    std::size_t ShownThumbnails() const;

protected:
    void LoadAll() override { LoadEntries(); }
    // Per frame while shown: decodes the pending thumbnails near the view (a few a frame)
    // and lets the far ones go.
    void OnUpdate() override;
};

}  // namespace scrivora
