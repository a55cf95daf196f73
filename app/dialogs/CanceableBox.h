#pragma once
// The family of cancellable boxes. A box that keeps the base's enable handling listens to
// Escape while it is enabled, so one press cancels every such box that is open.
#include <optional>

#include "app/dialogs/DialogServices.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class BoxManager;

class CanceableBox : public platform::Component {
public:
    explicit CanceableBox(BoxManager& manager) : manager_(manager) {}
    virtual void CancelClick() = 0;
    BoxManager& Manager() const { return manager_; }

protected:
    void OnEnabled() override { ListenToEscape(); }
    void OnDisabled() override { StopListeningToEscape(); }
    void ListenToEscape();
    void StopListeningToEscape();
    // Destroys the box's screen object; its canvas stays until the manager sweeps it.
    void DestroyBox();
    void ClickSound() const;
    void BackSound() const;

    BoxManager& manager_;

private:
    std::optional<DialogKeyEvents::ListenerId> escape_;
};

class ColoredBackgroundBox : public CanceableBox {
public:
    using CanceableBox::CanceableBox;

    bool ApplyScriptColor = true;
    platform::Image* Background = nullptr;
    platform::Color BackgroundColor = platform::Color::White();

    void ColorDefault() { ColorBg(BackgroundColor); }
    void ColorBg(platform::Color colour);
    void AssignColorIfPresent(std::optional<platform::Color> colour) { ColorBg(colour.value_or(BackgroundColor)); }
};

// Clears the UI's current selection (so that a box does not start with a stale focus).
void ClearUiSelection();

}  // namespace scrivora
