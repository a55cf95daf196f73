// The prompt that imports an old "*.zo" drawing into the lobby canvas, one entry per file.
#include "lobby/canvas/ImportLobbyDrawingPrompt.h"

#include "core/ZoIO.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void DrawingImportEntry::Initialise(const std::filesystem::path& path, ImportLobbyDrawingPrompt* prompt) {
    path_ = path;
    parent_ = prompt;
    // The label shows the file name without folder or extension: "old/cat.zo" reads as "cat". The
    // full path stays in path_ for loading.
    if (platform::Label* name = TmpName.Get()) name->SetText(path.stem().string());
}

// SetCurrent runs first, so the previously selected entry loses its highlight before this one
// gains it.
void DrawingImportEntry::Click() {
    if (parent_ != nullptr) parent_->SetCurrent(this);
    if (platform::Image* bg = Background.Get()) bg->SetEnabled(true);
}

// The selected entry keeps its highlight when the pointer leaves; an unselected one, or one
// without a prompt, loses it.
void DrawingImportEntry::PointerExit() {
    if (parent_ == nullptr || parent_->Current() != this) Deactivate();
}

void DrawingImportEntry::Deactivate() {
    if (platform::Image* bg = Background.Get()) bg->SetEnabled(false);
}

void ImportLobbyDrawingPrompt::OnStarted() {
    // A second start would add every entry again and subscribe the buttons twice.
    if (initialised_) return;
    std::vector<std::filesystem::path> files;
    if (ListFiles) files = ListFiles();
    else if (Files != nullptr)
        files = Files->TryEnumerateFiles(Files->GetImageFolder(), "*.zo");
    // Without a parent or an entry template no entry is built, but the buttons below are still
    // wired, so the prompt can be closed.
    if (platform::SceneObject* parent = Parent.Get(); parent != nullptr && EntryTemplate)
        for (const std::filesystem::path& file : files)
            if (DrawingImportEntry* entry = EntryTemplate(*parent)) {
                entry->Initialise(file, this);
                entries_.emplace_back(entry);
            }
    if (platform::Button* cancel = ButtonCancel.Get()) cancel->onClick.Subscribe([this] { Cancel(); });
    if (platform::Button* load = ButtonConfirmLoad.Get()) {
        load->onClick.Subscribe([this] { Ok(); });
        // Nothing is selected yet; SetCurrent enables the button.
        load->SetInteractable(false);
    }
    initialised_ = true;
}

void ImportLobbyDrawingPrompt::SetCurrent(DrawingImportEntry* entry) {
    // Clicking the selected entry again must not switch its own highlight off, hence the
    // comparison with the new entry.
    if (DrawingImportEntry* previous = current_.Get(); previous != nullptr && previous != entry) previous->Deactivate();
    current_ = entry;
    if (platform::Button* load = ButtonConfirmLoad.Get()) load->SetInteractable(true);
}

void ImportLobbyDrawingPrompt::Ok() {
    if (PlayButtonSound) PlayButtonSound(false);
    Object().SetActive(false);
    // The selection is not reset here, unlike in Cancel, so the entry stays current after a load.
    if (DrawingImportEntry* entry = current_.Get(); entry != nullptr && myDM != nullptr) myDM->LoadZo(entry->Path());
}

void ImportLobbyDrawingPrompt::Cancel() {
    Object().SetActive(false);
    if (PlayButtonSound) PlayButtonSound(true);
    // The highlight is cleared while the handle still names the entry; after the reset it could no
    // longer be reached.
    if (DrawingImportEntry* entry = current_.Get()) entry->Deactivate();
    current_.Reset();
    if (platform::Button* load = ButtonConfirmLoad.Get()) load->SetInteractable(false);
}

}  // namespace scrivora
