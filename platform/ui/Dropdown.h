#pragma once
// A drop-down choice: options with text and an optional sprite, the chosen value shown
// in a caption label and image. Clicking opens a list of the options on its own canvas
// above everything, with a full-screen blocker behind it that closes the list when
// clicked. The list, its items and the blocker are built by overridable hooks.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace scrivora::platform {

class Canvas;

struct DropdownOption {
    std::string text;
    std::shared_ptr<const Sprite> image;
};

struct DropdownConfig {
    float itemHeight = 40.0f;
    float itemFontSize = 24.0f;
    // The items' text on their white rows, when the caption has no colour of its own to lend.
    Color itemTextColor{0.16f, 0.14f, 0.20f, 1};
    int listSortingOrder = 30000;  // above dialog canvases; the blocker sits one below
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Handle<Label> captionText;
    Handle<Image> captionImage;
    Event<int> onValueChanged;
    DropdownConfig config;

    const std::vector<DropdownOption>& Options() const { return options_; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    SceneObject* ListObject() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& e) override;

protected:
    virtual SceneObject* CreateDropdownList(SceneObject& parent);
    virtual SceneObject* CreateItem(SceneObject& list, int index, const DropdownOption& option);
    virtual SceneObject* CreateBlocker(Canvas& rootCanvas);
    void OnDisabled() override;

private:
    void Set(int value, bool notify);

    std::vector<DropdownOption> options_;
    int value_ = 0;
    Handle<SceneObject> list_;
    Handle<SceneObject> blocker_;
};

}  // namespace scrivora::platform
