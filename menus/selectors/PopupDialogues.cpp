// The popup selectors' dialogues: choosing an entry, with the highlight following clicks and steps.
#include "menus/selectors/PopupDialogues.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/scene/TransformExtensions.h"

namespace scrivora {

// Runs the dialogues behind a popup selector and the creators that fill the choose dialogue. An
// entry click goes through its HostDialogue to Select, which moves only the highlight; the host
// hears of it when Ok or a step calls HandOver. Load sets the highlight and the chosen mark
// together. The creators build entries through Proto and finish in FinishCreation, which resets
// host and dialogue to the defaults. The multi-select dialogue leaves its state to the tiles and
// reads it back on Ok. Stepping logs an error unless a dialogue overrides it, as the choose
// dialogue does.
void PU_Dialogue::SetNextValue() { LogHelper::Error("This is not supported on this kind of PU_Dialogue!"); }
void PU_Dialogue::SetPrevValue() { LogHelper::Error("This is not supported on this kind of PU_Dialogue!"); }
void PU_Dialogue::Cancel() { Object().SetActive(false); }

// --- entries ---

void PU_ChooseItemDialogueEntry::CheckParentDialogue() {
    // The lookup runs only while the handle is empty. The creators set HostDialogue themselves, so
    // it serves entries that came about in another way.
    if (!HostDialogue) HostDialogue = Object().GetComponentInParent<PU_ChooseItemDialogue>(true);
}

void PU_ChooseItemDialogueEntry::Click() {
    CheckParentDialogue();
    // The entry passes its Index, not its position in Children; FindChild matches on the same
    // field.
    if (auto* dialogue = HostDialogue.Get()) dialogue->Select(Index);
}

void PU_ChooseItemDialogueEntry::SetSelected() {
    if (auto* selected = Selected.Get()) selected->SetActive(true);
    if (auto* text = Text.Get()) {
        text->color = SelectedTextColor;
        // The colour is a plain field, so writing it tells the label nothing; the explicit call
        // marks it for redrawing.
        text->SetVerticesDirty();
    }
}

// The chosen mark is kept apart from the highlight. CurrentlySelected is also what
// PopupSelectorHasText::GetTextByIndex looks for when it has no caption of its own.
void PU_ChooseItemDialogueEntry::SetChosen() {
    if (auto* glyph = Glyph.Get()) glyph->SetActive(true);
    CurrentlySelected = true;
}

// With alsoGlyph false only the highlight goes, so the chosen mark survives while the player
// clicks around (Select). Load passes true to clear both before it marks a new entry.
void PU_ChooseItemDialogueEntry::SetUnselected(bool alsoGlyph) {
    if (alsoGlyph) {
        CurrentlySelected = false;
        if (auto* glyph = Glyph.Get()) glyph->SetActive(false);
    }
    if (auto* selected = Selected.Get()) selected->SetActive(false);
    if (auto* text = Text.Get()) {
        text->color = NotSelectedTextColor;
        text->SetVerticesDirty();
    }
}

void PU_ChooseItemDialogueEntry::SetAvailable(bool available) {
    if (auto* button = Object().GetComponent<platform::Button>()) button->SetInteractable(available);
    // The two sprites are used as a pair: without AvailableSprite the image keeps what it shows,
    // and only the button changes.
    if (auto* image = Image.Get(); image && AvailableSprite)
        image->SetSprite(available ? AvailableSprite : NotAvailableSprite);
}

// --- choose dialogue ---

PU_ChooseItemDialogueEntry* PU_ChooseItemDialogue::FindChild(std::int32_t index) const {
    // An entry whose Index matches wins over position. If the entries carry 1, 2 and 3, index 2
    // finds the second one, while index 0 matches none and falls through to Children[0].
    for (const auto& handle : Children)
        if (auto* entry = handle.Get(); entry && entry->Index == index) return entry;
    if (index >= 0 && static_cast<std::size_t>(index) < Children.size())
        return Children[static_cast<std::size_t>(index)].Get();
    return nullptr;
}

void PU_ChooseItemDialogue::Load(const std::optional<std::vector<std::int32_t>>& chosen, bool openDialogue) {
    // Nothing chosen and nothing to fall back on: there is no entry to mark.
    if (!chosen || chosen->empty()) return;
    // One entry can be chosen here, so the first value counts and the rest are ignored: {4, 2}
    // loads 4.
    selectedIndex = chosen->front();
    // Clearing every entry first means the marks set below are the only ones left, whatever was
    // marked before.
    for (const auto& handle : Children)
        if (auto* entry = handle.Get()) entry->SetUnselected(true);
    if (auto* entry = FindChild(selectedIndex)) {
        entry->SetSelected();
        entry->SetChosen();
    } else {
        LogHelper::Error("Tried to load child in PU dialogue of GO " + Object().Name() + " with index " +
                         std::to_string(selectedIndex) + " but was not found!");
    }
    if (openDialogue) Object().SetActive(true);
}

// selectedIndex is stored even when no entry is found; Ok and HandOver use the number, not the
// entry.
void PU_ChooseItemDialogue::Select(std::int32_t index) {
    selectedIndex = index;
    for (const auto& handle : Children)
        if (auto* entry = handle.Get()) entry->SetUnselected(false);
    if (auto* entry = FindChild(index)) entry->SetSelected();
    else
        LogHelper::Error("Tried to find child in PU dialogue of GO " + Object().Name() + " with index " +
                         std::to_string(index) + " but was not found!");
}

void PU_ChooseItemDialogue::HandOver() {
    // The number of entries goes along so that the host can decide whether its additional buttons
    // make sense.
    if (auto* host = HostPopupSelector.Get()) host->ReceiveSelectedValues({selectedIndex}, Children.size());
}

void PU_ChooseItemDialogue::SetNextValue() {
    if (Children.empty()) return;
    const auto count = static_cast<std::int32_t>(Children.size());
    // Wraps at the end: with 3 entries, 2 + 1 = 3 goes to 0. The initial -1 also steps to 0.
    Select(selectedIndex + 1 >= count ? 0 : selectedIndex + 1);
    HandOver();
}

void PU_ChooseItemDialogue::SetPrevValue() {
    if (Children.empty()) return;
    const auto count = static_cast<std::int32_t>(Children.size());
    // Wraps at the start: with 3 entries, 0 - 1 is below zero and goes to 2, as does a step from
    // the initial -1.
    Select(selectedIndex - 1 < 0 ? count - 1 : selectedIndex - 1);
    HandOver();
}

void PU_ChooseItemDialogue::SetAvailableUntil(std::int32_t count) {
    for (const auto& handle : Children)
        if (auto* entry = handle.Get()) entry->SetAvailable(false);
    // Clamping to 0 comes before the cast, since a negative count would turn into a huge unsigned
    // one. With 5 entries, a count of 2 enables positions 0 and 1, -1 enables none and 9 enables
    // all five.
    const auto until = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), Children.size());
    for (std::size_t i = 0; i < until; ++i)
        if (auto* entry = Children[i].Get()) entry->SetAvailable(true);
}

void PU_ChooseItemDialogue::Ok() {
    // Load turns the highlighted entry into the chosen one before the hand-over, because the host
    // may take its text from the entry marked CurrentlySelected.
    Load(std::vector<std::int32_t>{selectedIndex}, false);
    HandOver();
    Cancel();
}

// --- creators ---

namespace {

// Steps 3 to 5 of a creation: the dialogue's entries, the host's captions, the defaults.
void FinishCreation(PU_ChooseItemDialogue& dialogue, std::vector<platform::Handle<PU_ChooseItemDialogueEntry>> entries,
                    std::vector<std::string> captions) {
    // Children must be in place first, as Select and Load search them.
    dialogue.Children = std::move(entries);
    PopupSelector* host = dialogue.HostPopupSelector.Get();
    // The captions go in before ReceiveSelectedValues below, which makes the host look up its
    // text. A dynamic_cast of a null host gives null, so the host is not checked until later.
    if (auto* withText = dynamic_cast<PopupSelectorHasText*>(host)) withText->StaticMap = std::move(captions);
    // Highlights the first entry; this stays when the defaults are empty, since Load then returns
    // without touching the marks.
    dialogue.Select(0);
    if (!host) return;
    dialogue.Load(host->DefaultValues, false);
    host->ReceiveSelectedValues(host->DefaultValues, dialogue.Children.size());
}

}  // namespace

void PU_ChooseItemDialogueEntryCreator::OnStarted() {
    // The count defaults to 0, which leaves creation to an explicit Create call.
    if (AutoCreateCount > 0) Create(AutoCreateCount);
}

void PU_ChooseItemDialogueEntryCreator::Create(std::int32_t count) {
    auto* dialogue = ChooseItemDialogue.Get();
    auto* parent = Parent.Get();
    // Checked before anything is destroyed, so a creator that is not fully set up leaves the
    // existing entries alone.
    if (!dialogue || !parent || !Proto) return;
    TransformExtensions::DestroyAllChildren(*parent);
    std::vector<platform::Handle<PU_ChooseItemDialogueEntry>> entries;
    std::vector<std::string> captions;
    for (std::int32_t i = 0; i < count; ++i) {
        PU_ChooseItemDialogueEntry* entry = Proto(*parent);
        if (!entry) continue;
        entry->HostDialogue = dialogue;
        // Indices count from 0 and captions from 1: the entry with Index 0 shows "1".
        entry->Index = i;
        captions.push_back(std::to_string(i + 1));
        if (auto* text = entry->Text.Get()) text->SetText(captions.back());
        entries.emplace_back(entry);
    }
    FinishCreation(*dialogue, std::move(entries), std::move(captions));
}

void PU_ChooseItemDialogueImageEntryCreator::Create(
    const std::vector<std::string>& names, const std::vector<std::shared_ptr<const platform::Sprite>>& sprites) {
    auto* dialogue = ChooseItemDialogue.Get();
    auto* parent = Parent.Get();
    if (!dialogue || !parent || !Proto) return;
    TransformExtensions::DestroyAllChildren(*parent);
    std::vector<platform::Handle<PU_ChooseItemDialogueEntry>> entries;
    std::vector<std::string> captions;
    // The shorter list decides: 4 names with 3 sprites make 3 entries, so neither list is read
    // past its end.
    const std::size_t count = std::min(names.size(), sprites.size());
    for (std::size_t i = 0; i < count; ++i) {
        PU_ChooseItemDialogueEntry* entry = Proto(*parent);
        if (!entry) continue;
        entry->HostDialogue = dialogue;
        entry->Index = static_cast<std::int32_t>(i);
        captions.push_back(names[i]);
        if (auto* text = entry->Text.Get()) text->SetText(names[i]);
        if (auto* image = entry->Image.Get()) image->SetSprite(sprites[i]);
        entries.emplace_back(entry);
    }
    FinishCreation(*dialogue, std::move(entries), std::move(captions));
}

// --- multi-select dialogue ---

void PU_MultiSelectDialogue::Load(const std::optional<std::vector<std::int32_t>>& chosen, bool openDialogue) {
    if (auto* tiles = MultiSelectToggle.Get()) {
        // An empty list differs from an unset one: it is passed to Restore, while unset selects
        // everything.
        if (chosen) tiles->Restore(*chosen);
        else
            tiles->SelectAll();
    }
    if (openDialogue) Object().SetActive(true);
}

void PU_MultiSelectDialogue::Ok() {
    if (auto* tiles = MultiSelectToggle.Get()) {
        // Collect comes before SelectedValues is read, so that the host gets the tiles' state as
        // of this Ok.
        tiles->Collect();
        if (auto* host = HostPopupSelector.Get())
            host->ReceiveSelectedValues(tiles->SelectedValues(), tiles->RegisteredCount());
    }
    Cancel();
}

}  // namespace scrivora
