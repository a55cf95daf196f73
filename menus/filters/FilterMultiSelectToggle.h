#pragma once
// The on/off tiles behind a multi-choice filter (and the multi-select popup): each tile
// stands for one integer; the manager collects the selected tiles' values in the order
// the tiles registered, whatever order they were clicked in, and tells whether any is
// selected.
#include <cstdint>
#include <memory>
#include <vector>

#include "menus/widgets/MenuWidgetServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class FilterMultiSelectToggleManager;

class FilterMultiSelectToggle final : public platform::Component {
public:
    explicit FilterMultiSelectToggle(MenuWidgetServices services) : services_(services) {}

    bool Selected = false;
    std::int32_t Value = 0;
    std::shared_ptr<const platform::Sprite> NotSelectedSprite, SelectedSprite;
    platform::Handle<platform::Image> Background;

    // Bound to the tile: flips it and has the manager collect.
    void Click();
    void SetSelected(bool selected);
    FilterMultiSelectToggleManager* Manager();

protected:
    void OnStarted() override;

private:
    MenuWidgetServices services_;
    platform::Handle<FilterMultiSelectToggleManager> manager;
};

class FilterMultiSelectToggleManager final : public platform::Component {
public:
    platform::Event<bool> OnHasValuesChanged;

    void Register(FilterMultiSelectToggle& tile);
    void Collect();
    void SelectAll();
    void DeselectAll();
    // Selects exactly the tiles whose value is listed; values without a tile are dropped.
    void Restore(const std::vector<std::int32_t>& values);
    // Registers every tile below, inactive ones included.
    void ForceRegister();
    const std::vector<std::int32_t>& SelectedValues() const { return selectedValues_; }
    std::size_t RegisteredCount() const { return registeredToggles.size(); }

private:
    std::vector<platform::Handle<FilterMultiSelectToggle>> registeredToggles;
    std::vector<std::int32_t> selectedValues_;
};

}  // namespace scrivora
