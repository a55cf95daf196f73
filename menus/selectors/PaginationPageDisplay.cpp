// A row of page dots with start and end looks, one selected.
#include "menus/selectors/PaginationPageDisplay.h"

#include <algorithm>

#include "core/scene/TransformExtensions.h"

namespace scrivora {

// Either line may be missing from a dot; the other is still set.
void PaginationPageDisplayEntry::SetLines(bool left, bool right) {
    if (auto* line = LeftLine.Get()) line->SetActive(left);
    if (auto* line = RightLine.Get()) line->SetActive(right);
}

void PaginationPageDisplay::HideAllSelected() {
    for (const auto& handle : entries)
        if (auto* entry = handle.Get())
            if (auto* selected = entry->Selected.Get()) selected->SetActive(false);
}

void PaginationPageDisplay::SetUp(int pages) {
    // Old dots go before the early return, so SetUp(0) clears the row.
    if (auto* parent = Parent.Get()) TransformExtensions::DestroyAllChildren(*parent);
    entries.clear();
    if (pages <= 0 || !Proto || !Parent) return;
    for (int i = 0; i < pages; ++i)
        if (auto* entry = Proto(*Parent)) entries.emplace_back(entry);
    if (entries.empty()) return;
    HideAllSelected();
    // Lit directly because Select(0) returns at once when the index is already 0.
    if (auto* selected = entries.front()->Selected.Get()) selected->SetActive(true);
    for (const auto& handle : entries) handle->SetLines(true, true);
    // The order matters for a single dot, which is both front and back: the last call wins.
    entries.front()->SetLines(false, true);
    entries.back()->SetLines(true, false);
    Select(0);
}

void PaginationPageDisplay::Select(int page) {
    if (page == SelectedIndex) return;
    if (entries.empty()) return;  // no pages: nothing to select
    HideAllSelected();
    const int last = static_cast<int>(entries.size()) - 1;
    // With three pages, Select(7) becomes page 2 and reports (2, true).
    page = std::clamp(page, 0, last);
    if (auto* entry = entries[static_cast<std::size_t>(page)].Get())
        if (auto* selected = entry->Selected.Get()) selected->SetActive(true);
    // Stored before the event, so a subscriber that reads SelectedIndex sees the new page.
    SelectedIndex = page;
    OnSelectionChange.Invoke(page, page == last);
}

}  // namespace scrivora
