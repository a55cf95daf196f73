// A single-choice table of text rows with alternating backgrounds and a hover highlight.
#include "ui/forms/rows/TableSelection.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using platform::RectTransform;
using platform::SceneObject;

void TableSelectionEntry::Setup(const std::string& text, int idx, TableSelection* host, platform::Color normalBG,
                                platform::Color selectionBG, platform::Color normalText, platform::Color selectionText,
                                platform::Color isSelectedColor) {
    if (auto* label = Text.Get()) label->SetText(text);
    index_ = idx;
    host_ = host;
    normalBG_ = normalBG;
    selectionBG_ = selectionBG;
    normalText_ = normalText;
    selectionText_ = selectionText;
    isSelectedColor_ = isSelectedColor;
    // Paints the normal look, so it has to come after the colours are stored.
    Exit();
}

// The chosen row ignores the hover and keeps its selected background.
void TableSelectionEntry::Enter() {
    if (isSelected_) return;
    if (auto* bg = BG.Get()) bg->color = selectionBG_;
    if (auto* label = Text.Get()) label->color = selectionText_;
    if (auto* outline = Outline.Get()) outline->SetEnabled(true);
}

// The outline goes off in either case, but a chosen row keeps its colours.
void TableSelectionEntry::Exit() {
    if (!isSelected_) {
        if (auto* bg = BG.Get()) bg->color = normalBG_;
        if (auto* label = Text.Get()) label->color = normalText_;
    }
    if (auto* outline = Outline.Get()) outline->SetEnabled(false);
}

void TableSelectionEntry::Click() {
    if (auto* bg = BG.Get()) bg->color = isSelectedColor_;
    // Set before the host is told, so listeners of OnSelectionChanged already find this row
    // selected.
    isSelected_ = true;
    if (auto* outline = Outline.Get()) outline->SetEnabled(false);
    if (auto* host = host_.Get()) host->InformSelection(index_);
}

void TableSelectionEntry::Deselect() {
    // Cleared first, because Exit restores the normal colours only on a row that is not selected.
    isSelected_ = false;
    Exit();
}

void TableSelection::ClearChildren() {
    for (SceneObject* child : Object().Children()) SceneObject::DestroyImmediate(child);
    children_.clear();
}

// Old rows go before the count is tested, so empty Options leave an empty table and the division
// below never sees zero.
void TableSelection::DoLayout() {
    ClearChildren();
    const auto size = RectTransform::Of(Object()).SizeDelta();
    const int n = static_cast<int>(Options.size());
    if (n == 0) return;
    // The rows share the table's height equally: 300 with three options gives 100 each, placed at
    // y 200, 100 and 0.
    const float rowHeight = size.y / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        SceneObject* row = SceneObject::Instantiate(EntryTemplate, &Object());
        auto* entry = row->GetComponent<TableSelectionEntry>();
        if (entry == nullptr) continue;
        // Parity counts from 0, so the top row gets EvenColor.
        entry->Setup(Options[static_cast<std::size_t>(i)], i, this, i % 2 == 0 ? EvenColor : UnevenColor,
                     HighlightColor, TextColor, TextHighlightColor, SelectedColor);
        auto& rect = RectTransform::Of(*row);
        rect.SetSizeDelta({size.x, rowHeight});
        // Option 0 is the highest row.
        rect.SetAnchoredPosition({0, rowHeight * static_cast<float>(n - 1 - i)});
        children_.emplace_back(entry);
    }
}

// Stores the choice and deselects the other rows, but does not paint the chosen one: that happens
// in the entry's Click. The index is not checked against Options.
void TableSelection::InformSelection(int idx) {
    selectedIndex_ = idx;
    isSelected_ = true;
    for (const auto& child : children_) {
        auto* entry = child.Get();
        if (entry != nullptr && entry->Index() != idx) entry->Deselect();
    }
    // Raised last, so listeners read the new SelectedIndex and find the other rows deselected.
    // Clicking the chosen row again raises it again.
    OnSelectionChanged.Invoke(idx);
}

}  // namespace scrivora
