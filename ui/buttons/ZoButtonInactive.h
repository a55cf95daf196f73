#pragma once
// The inactive look of a button: greyed colours (hue and lightness kept, saturation
// replaced), the whole button faded through a canvas group, hover effects reset and
// switched off, so a disabled button never keeps a hover look. A repeated request for
// the current state does nothing, so the events fire once per real change.
#include <vector>

#include "core/TrueFalseNotSet.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace scrivora {

class OnHover;

// The colour with its saturation replaced (HSL), fully opaque.
platform::Color Desaturate(platform::Color color, float saturation);

class ZoButtonInactive_Abstract : public platform::Component {
public:
    virtual void Initialise() = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual void DestroyCanvasGroups() = 0;

    platform::SubscriptionId AddClickListener(std::function<void()> action);
    // "Restore": interactable, then the canvas groups removed.
    void SetActive();
    // "Set InActive": the state and the button forgotten, then not interactable.
    void SetInActive();

    const TrueFalseNotSet& InteractableState() const { return state_; }

protected:
    platform::Button* FindButton();
    platform::Handle<platform::Button> button_;
    TrueFalseNotSet state_;
};

class ZoButtonInactive final : public ZoButtonInactive_Abstract {
public:
    float Saturation = 0;
    float Transparency = 0.5f;
    std::vector<platform::Handle<platform::Graphic>> AdditionalDesatTargets;
    std::vector<platform::Handle<platform::SceneObject>> AdditionalDeactivateTargets;
    platform::Event<> AdditionalOnActivateEvents;
    platform::Event<> AdditionalOnDeactivateEvents;

    void Initialise() override;
    void SetInteractable(bool interactable) override;
    void DestroyCanvasGroups() override;

    platform::Color OrigColor() const { return origColor_; }
    platform::Color TargetColor() const { return target_; }
    platform::CanvasGroup* Group() const { return group_.Get(); }

protected:
    void OnEnabled() override { Initialise(); }

private:
    platform::CanvasGroup& EnsureGroup();

    std::vector<platform::Color> origDesat_, targetDesat_;
    platform::Color origColor_, target_;
    std::vector<platform::Handle<OnHover>> hovers_;
    platform::Handle<platform::CanvasGroup> group_;
};

class ZoButtonInactive_MultiTarget final : public ZoButtonInactive_Abstract {
public:
    std::vector<float> Saturation;    // one per target (missing: 0)
    std::vector<float> Transparency;  // one per target (missing: 0.5)
    std::vector<platform::Handle<platform::Graphic>> DesatTargets;

    void Initialise() override;
    void SetInteractable(bool interactable) override;
    void DestroyCanvasGroups() override;

protected:
    void OnEnabled() override { Initialise(); }

private:
    platform::CanvasGroup* EnsureGroup(std::size_t index);
    std::vector<platform::Color> orig_, target_;
    std::vector<platform::Handle<OnHover>> hovers_;
    std::vector<platform::Handle<platform::CanvasGroup>> groups_;
};

// The one way screens switch a button's usability together with its inactive look.
struct ZoButtonHelper {
    // False (and nothing changed) when the button carries no inactive look.
    static bool SetZoInteractable(platform::Button& button, bool interactable);
};

}  // namespace scrivora
