#pragma once
// A segmented switch between two labelled options, with a "none" state. The chosen half
// shows the selected background and a soft shadow and cannot be clicked again; the
// read-only caption repeats the chosen option's text.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

enum class TwoOptionToggleState { None = 0, Opt1 = 1, Opt2 = 2 };

class TwoOptionToggle final : public platform::Component {
public:
    explicit TwoOptionToggle(const UiKitContext& kit) : kit_(&kit) {}

    platform::Handle<platform::Button> B1, B2;
    platform::Handle<platform::Image> Opt1BG, Opt2BG;
    platform::Color SelectedBG, NotSelectedBG;
    platform::Handle<platform::Label> Opt1Text, Opt2Text, ReadOnlyText;
    TwoOptionToggleState State = TwoOptionToggleState::None;
    platform::Event<> OnValueChanged;

    bool Interactable() const;
    void SetInteractable(bool on);

    void SetOpt1(bool notify);
    void SetOpt2(bool notify);
    void Set(TwoOptionToggleState state);
    void DeselectBoth();
    void Click1();
    void Click2();
    void SetReadOnlyText(const platform::Label* label);

private:
    void Select(bool first, bool notify);
    const UiKitContext* kit_;
};

}  // namespace scrivora
