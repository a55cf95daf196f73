// The on/off tiles of a multi-choice filter, collected by their manager as a set of values.
#include "menus/filters/FilterMultiSelectToggle.h"

#include <algorithm>

namespace scrivora {

// A tile finds its manager among its parents, registers when it starts, and on each click flips
// itself and has the manager rebuild its value list. Collect starts from an empty list and walks
// the registered handles in order, so the tiles' Selected flags are the source and the list is
// derived from them. SetSelected changes one tile without collecting, so a caller that uses it
// directly has to call Collect afterwards. Manager() caches what it found and searches again as
// long as the handle is empty.
FilterMultiSelectToggleManager* FilterMultiSelectToggle::Manager() {
    if (!manager) manager = Object().GetComponentInParent<FilterMultiSelectToggleManager>(true);
    return manager.Get();
}

void FilterMultiSelectToggle::OnStarted() {
    if (auto* m = Manager()) m->Register(*this);
}

// Sets the state, sound and picture without comparing with the old state, so a bulk change asks
// for one sound per tile even where nothing flips.
void FilterMultiSelectToggle::SetSelected(bool selected) {
    Selected = selected;
    if (selected) services_.ClickSound();
    else
        services_.BackSound();
    if (auto* background = Background.Get()) background->SetSprite(selected ? SelectedSprite : NotSelectedSprite);
}

void FilterMultiSelectToggle::Click() {
    SetSelected(!Selected);
    if (auto* m = Manager()) m->Collect();
}

void FilterMultiSelectToggleManager::Register(FilterMultiSelectToggle& tile) {
    // ForceRegister and a tile's own OnStarted can both offer the same tile; the first
    // registration wins and fixes its place in the collected order.
    for (const auto& registered : registeredToggles)
        if (registered.Get() == &tile) return;
    registeredToggles.emplace_back(&tile);
}

void FilterMultiSelectToggleManager::Collect() {
    selectedValues_.clear();
    for (const auto& handle : registeredToggles) {
        auto* tile = handle.Get();
        // A handle that yields null is skipped but not erased, so RegisteredCount() still counts
        // it.
        if (!tile || !tile->Selected) continue;
        // A set of values: a second tile with the same value adds nothing.
        if (std::find(selectedValues_.begin(), selectedValues_.end(), tile->Value) == selectedValues_.end())
            selectedValues_.push_back(tile->Value);
    }
    // Fires on every collect, also when the answer is the same as last time.
    OnHasValuesChanged.Invoke(!selectedValues_.empty());
}

void FilterMultiSelectToggleManager::SelectAll() {
    for (const auto& handle : registeredToggles)
        if (auto* tile = handle.Get()) tile->SetSelected(true);
    Collect();
}

void FilterMultiSelectToggleManager::DeselectAll() {
    for (const auto& handle : registeredToggles)
        if (auto* tile = handle.Get()) tile->SetSelected(false);
    Collect();
}

void FilterMultiSelectToggleManager::ForceRegister() {
    for (auto* tile : Object().GetComponentsInChildren<FilterMultiSelectToggle>(true)) Register(*tile);
}

void FilterMultiSelectToggleManager::Restore(const std::vector<std::int32_t>& values) {
    // Lets a selection be restored before any tile has started and registered itself.
    if (registeredToggles.empty()) ForceRegister();
    // Clearing first makes the result exact: with tiles 1, 2, 3 and 1 selected, Restore({3, 9})
    // leaves only 3. DeselectAll collects too, so listeners hear false before the final result.
    DeselectAll();
    for (const auto& handle : registeredToggles) {
        auto* tile = handle.Get();
        if (tile && std::find(values.begin(), values.end(), tile->Value) != values.end()) tile->SetSelected(true);
    }
    Collect();
}

}  // namespace scrivora
