// The desktop palette dialogs: save under a name or overwrite, load and delete, with previews.
#include "canvas/palette/PaletteDialogs.h"

#include <algorithm>

#include "drawing/canvas/DrawModule.h"
#include "canvas/palette/PaletteId.h"
#include "canvas/palette/PaletteManager.h"

namespace scrivora {
namespace {

// Keeps two lists of stored palettes, one for saving and one for loading, and carries out what the
// player does with them. The manager fills a dialog through Load; each entry then holds a copy of
// its palette, its id and a handle to its dialog, through which it reaches the file layout.
// Clicking an entry makes it the dialog's selection, and the dialog's buttons act on that
// selection. Saving and deleting change both lists, matched by id, so that they keep showing the
// same files. Answers to prompts arrive through callbacks that look the dialog up again by handle.
constexpr int kMaxPaletteNameCharacters = 60;

// Text made only of blanks gives an empty string; past that check a last non-blank character is
// certain to exist.
std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return text.substr(first, last - first + 1);
}

}  // namespace

// ---- preview ---------------------------------------------------------------------------

void PalettePreviewArray::LoadPalettePreview(const Palette& palette) {
    // The preview can be loaded again, so the swatches of the previous palette go first. A handle
    // whose swatch is already gone is skipped.
    for (auto& swatch : swatches_)
        if (swatch) platform::SceneObject::Destroy(&swatch->Object());
    swatches_.clear();
    // A negative maximum is raised to 0 before the cast, which would otherwise make it a huge
    // number. With a maximum of 8 and 11 colours, 8 are shown and the badge reads "+3".
    const std::size_t shown =
        std::min(static_cast<std::size_t>(std::max(MaximumColorDisplay, 0)), palette.ContainedColors.size());
    if (PreviewColorProto && ProtoContainer) {
        for (std::size_t i = 0; i < shown; ++i) {
            platform::Image* swatch = PreviewColorProto(*ProtoContainer);
            if (!swatch) break;
            swatch->color = palette.ContainedColors[i].ToColor();
            swatch->Object().SetActive(true);
            swatches_.emplace_back(swatch);
        }
    }
    const std::size_t left = palette.ContainedColors.size() - shown;
    if (AdditionalColors) {
        // New swatches were appended behind the badge, so it has to move to the end again.
        AdditionalColors->SetAsLastSibling();
        AdditionalColors->SetActive(left > 0);
    }
    if (AdditionalColorText) AdditionalColorText->SetText("+" + std::to_string(left));
}

// ---- entries ---------------------------------------------------------------------------

void PaletteFile::LoadPalettePreview(const Palette& palette, const std::string& id, PaletteDialogue& dialog) {
    hostDialogue_ = platform::Handle<PaletteDialogue>(&dialog);
    UID = id;
    AssocPalette = palette;
    if (PaletteTitle) PaletteTitle->SetText(palette.PaletteName);
    // Runs after the label has its text, because CheckTitle reads the name back from the label.
    CheckTitle();
    if (PreviewArray) PreviewArray->LoadPalettePreview(AssocPalette);
}

// Settles one name for display and storage: "  Sea " becomes "Sea", and a blank name becomes the
// untitled text. The result goes into both the label and the palette, so the file is saved under
// the name that the player sees.
void PaletteFile::CheckTitle() {
    std::string title = PaletteTitle ? PaletteTitle->Text() : AssocPalette.PaletteName;
    title = TrimBlanks(title);
    if (title.empty()) title = TrimBlanks(untitled_ ? untitled_() : std::string("UntitledPalette"));
    if (PaletteTitle) PaletteTitle->SetText(title);
    AssocPalette.PaletteName = title;
}

// The path runs from entry to dialog to manager to services; if the dialog or the manager is gone
// the result is null.
ZoIO* PaletteFile::FileLayout() const {
    const PaletteDialogue* dialog = hostDialogue_.Get();
    return dialog != nullptr ? dialog->FileLayout() : nullptr;
}

ZoIO* PaletteDialogue::FileLayout() const {
    const PaletteManager* manager = Manager();
    return manager != nullptr ? manager->Services->Files() : nullptr;
}

bool PaletteFile::Save() { return PaletteFiles::Save(FileLayout(), UID, AssocPalette); }

void PaletteFile::Click() {
    // Select resets the colour of the other entries and leaves this one alone, so the highlight is
    // set here.
    if (auto* dialog = hostDialogue_.Get()) dialog->Select(this);
    if (Background) Background->color = SelectedColor;
}

void PaletteFile::Deselect() {
    if (Background) Background->color = UnselectedColor;
}

void PaletteFileLoad::ConfirmDelete() {
    // The file goes first: RemoveEntry destroys this entry's object, and UID belongs to it.
    PaletteFiles::Delete(FileLayout(), UID);
    if (auto* dialog = hostDialogue_.Get()) dialog->RemoveEntry(*this);
}

// ---- dialog base -----------------------------------------------------------------------

std::vector<PaletteFile*> PaletteDialogue::Files() const {
    // Returns a fresh list of the entries still alive, so callers may change files_ while they
    // walk through it.
    std::vector<PaletteFile*> files;
    for (const auto& file : files_)
        if (file) files.push_back(file.Get());
    return files;
}

void PaletteDialogue::FlipToggle() {
    if (auto* toggle = ToggleClick.Get()) toggle->SetIsOn(!toggle->IsOn());
}

void PaletteDialogue::SetSelected(PaletteFile* entry) {
    // The linked button can be used only while something is selected; passing null disables it.
    if (auto* button = AvailableButtonWhenSelected.Get()) button->SetInteractable(entry != nullptr);
    selected_ = platform::Handle<PaletteFile>(entry);
}

// Makes entry the only highlighted one. Null clears the selection and resets every entry, without
// the click sound.
void PaletteDialogue::Select(PaletteFile* entry) {
    SetSelected(entry);
    for (auto* file : Files())
        if (file != entry) file->Deselect();
    if (entry)
        if (auto* manager = Manager()) manager->Services->PlaySound(PaletteSound::ButtonClick);
}

void PaletteDialogue::Load(const std::vector<StoredPalette>& list, PaletteManager& manager) {
    // Stored before the entries are added, since MakeEntry asks the manager for the untitled text.
    paletteManager_ = platform::Handle<PaletteManager>(&manager);
    for (const StoredPalette& stored : list) Add(stored.palette, stored.id);
}

void PaletteDialogue::RemoveEntry(PaletteFile& entry) {
    // Handles to entries that no longer exist are swept out along with the one being removed.
    std::erase_if(files_, [&](const platform::Handle<PaletteFile>& f) { return f.Get() == &entry || !f; });
    SetSelected(nullptr);
    platform::SceneObject::Destroy(&entry.Object());
}

void PaletteDialogue::RemoveEntry(const std::string& id) {
    for (auto* file : Files()) {
        if (file->UID == id) {
            RemoveEntry(*file);
            return;
        }
    }
}

PaletteFile* PaletteDialogue::MakeEntry(const Palette& palette, const std::string& id) {
    if (!FileProto || !FileContainer) return nullptr;
    PaletteFile* entry = FileProto(*FileContainer);
    if (!entry) return nullptr;
    // Has to happen before LoadPalettePreview, which already needs the untitled text when the
    // palette's name is blank.
    if (auto* manager = Manager()) {
        PaletteServices* services = manager->Services;
        entry->SetUntitledText([services] { return services->Localise("UntitledPalette"); });
    }
    entry->LoadPalettePreview(palette, id, *this);
    entry->Object().SetActive(true);
    // Only an entry that was built completely joins the list; the earlier returns leave files_
    // unchanged.
    files_.emplace_back(entry);
    return entry;
}

// ---- save dialog -----------------------------------------------------------------------

PaletteFile* PaletteSaveDialogue::Add(const Palette& palette, const std::string& id) { return MakeEntry(palette, id); }

void PaletteSaveDialogue::AddNewPalette() {
    auto* manager = Manager();
    if (!manager) return;
    manager->Services->PlaySound(PaletteSound::ButtonClick);
    // The player may answer after the dialog is gone; the handle then gives null and the name is
    // dropped.
    platform::Handle<PaletteSaveDialogue> self(this);
    manager->Services->TextEntry(manager->Services->Localise("NamePalette"), kMaxPaletteNameCharacters,
                                 [self](const std::string& name) {
                                     if (auto* dialog = self.Get()) dialog->StoreNewPalette(name);
                                 });
}

void PaletteSaveDialogue::StoreNewPalette(const std::string& name) {
    auto* manager = Manager();
    if (!manager) return;
    // A new palette takes the colours that the manager has now, plus the typed name.
    Palette palette = manager->GetPalette();
    palette.PaletteName = name;
    const auto id = PaletteId::New();
    // Without an id nothing has been added or written yet, so leaving here changes nothing.
    if (!id) return;
    PaletteFile* entry = Add(palette, *id);
    if (!entry) return;
    entry->Save();
    entry->Click();
    // Passes the entry's palette and not the local one, because adding the entry trimmed the name
    // or replaced a blank one.
    if (auto* load = manager->LoadDialogue.Get()) load->Add(entry->AssocPalette, *id);
    manager->SetLastPaletteId(*id);
    if (manager->Services->InMatchScene())
        if (auto* canvas = manager->Canvas()) canvas->GetAccolades().CreatedAPalette = true;
}

// Overwrites the selected palette, at once with permission and otherwise after a prompt. Without a
// manager or a selection it only flips the toggle.
void PaletteSaveDialogue::Save(bool permissionGranted) {
    auto* manager = Manager();
    PaletteFile* selected = Selected();
    // The selected palette is written whenever the player asks: comparing colours first
    // (one way only) took a palette with added colours for unchanged and saved nothing.
    if (manager && selected) {
        // The id is copied instead of the entry's pointer, since the entry may be removed before
        // the prompt is answered; overwrite searches for it again and gives up when it is gone.
        const std::string uid = selected->UID;
        platform::Handle<PaletteSaveDialogue> self(this);
        auto overwrite = [self, uid] {
            auto* dialog = self.Get();
            if (!dialog) return;
            auto* manager = dialog->Manager();
            PaletteFile* old = nullptr;
            for (auto* file : dialog->Files())
                if (file->UID == uid) old = file;
            if (!manager || !old) return;
            // Taken off the list before its replacement with the same id is added, so the id
            // appears once. The object itself has to live a little longer, because its name is
            // read two lines down.
            std::erase_if(dialog->files_, [old](const platform::Handle<PaletteFile>& f) { return f.Get() == old; });
            Palette palette = manager->GetPalette();
            palette.PaletteName = old->AssocPalette.PaletteName;
            if (PaletteFile* replaced = dialog->Add(palette, uid)) replaced->Save();
            platform::SceneObject::Destroy(&old->Object());
            dialog->SetSelected(nullptr);
            // The load dialog mirrors the change: the old entry goes before the new one with the
            // same id comes, or a later removal by id would find the stale one first.
            if (auto* load = manager->LoadDialogue.Get()) {
                load->RemoveEntry(uid);
                load->Add(palette, uid);
            }
        };
        if (permissionGranted) {
            overwrite();
        } else {
            // The prompt's answer overwrites without touching the dialog again: it is
            // closed once, here, not re-opened by the confirmation.
            manager->Services->Prompt(manager->Services->Localise("OverwritePalette"), overwrite);
        }
    }
    FlipToggle();
}

// ---- load dialog -----------------------------------------------------------------------

void PaletteLoadDialogue::Load(const std::vector<StoredPalette>& list, PaletteManager& manager) {
    PaletteDialogue::Load(list, manager);
    // An empty list adds no entries, so the empty state is refreshed here as well.
    RefreshEmptyState();
}

PaletteFile* PaletteLoadDialogue::Add(const Palette& palette, const std::string& id) {
    PaletteFile* entry = MakeEntry(palette, id);
    RefreshEmptyState();
    return entry;
}

void PaletteLoadDialogue::RemoveEntry(PaletteFile& entry) {
    PaletteDialogue::RemoveEntry(entry);
    RefreshEmptyState();
}

// Exactly one of the two is shown: the list when there is an entry alive, the notice otherwise.
void PaletteLoadDialogue::RefreshEmptyState() {
    const bool any = !Files().empty();
    if (ScrollPane) ScrollPane->SetActive(any);
    if (NoPaletteText) NoPaletteText->SetActive(!any);
}

void PaletteLoadDialogue::LoadSelected() {
    auto* manager = Manager();
    PaletteFile* selected = Selected();
    if (!manager || !selected) return;
    manager->Services->PlaySound(PaletteSound::Fill);
    // Hands over the entry's own copy of the palette; the file is not read again here.
    manager->LoadPalette(selected->AssocPalette);
    manager->SetLastPaletteId(selected->UID);
    FlipToggle();
}

void PaletteLoadDialogue::DeleteSelected() {
    auto* manager = Manager();
    if (!manager || !Selected()) return;
    manager->Services->PlaySound(PaletteSound::ButtonClick);
    // Nothing is deleted yet. DoDelete reads the selection when the player confirms, so it does
    // nothing if the selection has gone by then.
    platform::Handle<PaletteLoadDialogue> self(this);
    manager->Services->Prompt(manager->Services->Localise("ReallyDeletePalette"), [self] {
        if (auto* dialog = self.Get()) dialog->DoDelete();
    });
}

void PaletteLoadDialogue::DoDelete() {
    PaletteFile* selected = Selected();
    if (!selected) return;
    // Done while the selected entry still exists, as its UID is the search key. Only the save
    // dialog's list entry goes here; the file is deleted below.
    if (auto* save = SaveDialogue.Get()) save->RemoveEntry(selected->UID);
    // A load entry deletes its file and removes itself from its dialog; for a plain entry the
    // dialog takes the same two steps in the same order.
    if (auto* entry = dynamic_cast<PaletteFileLoad*>(selected)) {
        entry->ConfirmDelete();
    } else {
        PaletteFiles::Delete(FileLayout(), selected->UID);
        RemoveEntry(*selected);
    }
    // selected points to an entry already handed over for destruction, so it is not used again;
    // this call also resets the highlight of the remaining entries.
    Select(nullptr);
}

}  // namespace scrivora
