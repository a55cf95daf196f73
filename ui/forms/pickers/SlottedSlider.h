#pragma once
// A slider with one clickable notch per choice, laid out evenly along its width. The
// slider's value is the chosen slot index.
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class SlottedSlider : public platform::Component {
public:
    platform::Event<int> OnValueChanged;
    int ButtonCount = 0;
    platform::Handle<platform::SceneObject> ButtonHost;
    // Cloned for every notch; carries an image, a button and a SlottedSliderNotch.
    platform::ObjectTemplate ButtonProto;
    platform::Handle<platform::Slider> Slider;
    std::vector<int> SpecialIndices;  // notches drawn black
    bool EditableNotch = false;       // the last slot is a free-entry slot
    bool AdjustWidthToEntries = false;
    float WidthPerEntry = 0;
    platform::Color NotchColor = platform::Color::White();

    void CreateButtons();
    // Selects and announces, even when the slot did not change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // Wired to the slider's value change.
    void SetValueBySlider();
    int SelectedValue() const { return selectedValue_; }
    const std::vector<platform::Handle<platform::SceneObject>>& Notches() const { return notches_; }
    bool ButtonsCreated() const { return buttonsCreated_; }
    // The slider's width when the notches were laid out (a partial slider narrows the
    // slider itself, so later calls measure against this).
    float LaidOutWidth() const { return laidOutWidth_; }

protected:
    // Made in code, a slider is configured after it is added, so it creates its notches
    // when it starts (unless a setter created them before).
    void OnStarted() override;
    virtual void OnButtonsCreated() {}

private:
    void ConfigureNotch(platform::SceneObject& notch, int index);

    std::vector<platform::Handle<platform::SceneObject>> notches_;
    int selectedValue_ = 0;
    float laidOutWidth_ = 0;
    bool widthMeasured_ = false;
    bool buttonsCreated_ = false;
};

// One notch: a click selects its slot.
class SlottedSliderNotch final : public platform::Component {
public:
    int Idx = 0;
    platform::Handle<SlottedSlider> Owner;
    void Click();
};

// A notched slider of which only the first AvailableButtons notches can be chosen.
class SlottedPartialSlider final : public SlottedSlider {
public:
    platform::Handle<platform::RectTransform> SelectableBG, UnselectableBG;
    int AvailableButtons = 0;
    platform::Color AvailableColor = platform::Color::White();
    platform::Color UnavailableColor = platform::Color::White();

    void SetAvailableButtons(int count);

protected:
    void OnButtonsCreated() override { SetAvailableButtons(AvailableButtons); }
};

}  // namespace scrivora
