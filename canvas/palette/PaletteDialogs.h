#pragma once
// The palette-file dialogs of the desktop palette: the save dialog (a new palette under a
// name, or the selected one overwritten with the current colours) and the load dialog
// (load or delete the selected palette). Each entry shows the palette's name and a preview
// of its first colours. Both dialogs list the same palettes. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas/palette/PaletteFiles.h"
#include "canvas/palette/PaletteRecords.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace scrivora {

class PaletteManager;
class PaletteDialogue;

// Swatches of a palette's first colours and a "+n" badge for the rest.
class PalettePreviewArray final : public platform::Component {
public:
    Callback<platform::Image*(platform::SceneObject& parent)> PreviewColorProto;
    platform::Handle<platform::SceneObject> ProtoContainer;
    platform::Handle<platform::SceneObject> AdditionalColors;
    platform::Handle<platform::Label> AdditionalColorText;
    std::int32_t MaximumColorDisplay = 11;

    void LoadPalettePreview(const Palette& palette);
    std::size_t SwatchCount() const { return swatches_.size(); }

private:
    std::vector<platform::Handle<platform::Image>> swatches_;
};

class PaletteFile : public platform::Component {
public:
    platform::Handle<PalettePreviewArray> PreviewArray;
    platform::Handle<platform::Label> PaletteTitle;
    platform::Color SelectedColor{0.85f, 0.9f, 1, 1}, UnselectedColor{1, 1, 1, 1};
    platform::Handle<platform::Image> Background;
    Palette AssocPalette;
    std::string UID;

    void LoadPalettePreview(const Palette& palette, const std::string& id, PaletteDialogue& dialog);
    void CheckTitle();
    bool Save();
    // The file layout of the palette this entry's dialog belongs to; none outside one.
    ZoIO* FileLayout() const;
    virtual void Click();
    virtual void Deselect();
    // The localised name a blank title becomes.
    void SetUntitledText(std::function<std::string()> untitled) { untitled_ = std::move(untitled); }

protected:
    platform::Handle<PaletteDialogue> hostDialogue_;
    Callback<std::string()> untitled_;
};

class PaletteFileLoad final : public PaletteFile {
public:
    // Deletes the file, then the entry (a file already gone still loses its entry).
    void ConfirmDelete();
};

class PaletteDialogue : public platform::Component {
public:
    // Makes one entry object under the container (its PaletteFile attached).
    Callback<PaletteFile*(platform::SceneObject& parent)> FileProto;
    platform::Handle<platform::SceneObject> FileContainer;
    platform::Handle<platform::Toggle> ToggleClick;
    platform::Handle<platform::Button> AvailableButtonWhenSelected;

    virtual void Load(const std::vector<StoredPalette>& list, PaletteManager& manager);
    virtual PaletteFile* Add(const Palette& palette, const std::string& id) = 0;
    virtual void RemoveEntry(PaletteFile& entry);
    virtual void RemoveEntry(const std::string& id);

    void SetSelected(PaletteFile* entry);
    void Select(PaletteFile* entry);
    PaletteFile* Selected() const { return selected_.Get(); }
    std::vector<PaletteFile*> Files() const;
    // Where the palette's files are kept (its services'); none before Load.
    ZoIO* FileLayout() const;
    // Opens or closes the dialog.
    void FlipToggle();

protected:
    void OnEnabled() override { SetSelected(selected_.Get()); }
    PaletteFile* MakeEntry(const Palette& palette, const std::string& id);
    PaletteManager* Manager() const { return paletteManager_.Get(); }

    std::vector<platform::Handle<PaletteFile>> files_;
    platform::Handle<PaletteFile> selected_;
    platform::Handle<PaletteManager> paletteManager_;
};

class PaletteSaveDialogue final : public PaletteDialogue {
public:
    PaletteFile* Add(const Palette& palette, const std::string& id) override;
    // The "new" button: asks for a name, then StoreNewPalette.
    void AddNewPalette();
    void StoreNewPalette(const std::string& name);
    // The "save" button: overwrites the selected palette with the current colours, asking
    // first unless permission was granted.
    void Save(bool permissionGranted);
};

class PaletteLoadDialogue final : public PaletteDialogue {
public:
    platform::Handle<platform::SceneObject> ScrollPane;
    platform::Handle<platform::SceneObject> NoPaletteText;
    platform::Handle<PaletteSaveDialogue> SaveDialogue;

    void Load(const std::vector<StoredPalette>& list, PaletteManager& manager) override;
    PaletteFile* Add(const Palette& palette, const std::string& id) override;
    void RemoveEntry(PaletteFile& entry) override;
    using PaletteDialogue::RemoveEntry;
    // The "load" button.
    void LoadSelected();
    // The "delete" button: asks, then DoDelete.
    void DeleteSelected();
    void DoDelete();

private:
    void RefreshEmptyState();
};

}  // namespace scrivora
