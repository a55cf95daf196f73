/*
 * Switches tabs from a button click or a direct SetActive call. On start a tab subscribes
 * SetActive to its button and applies the state held in Active. SetActive restyles the tab,
 * notifies its mask affect, disables its button and calls SetInactive on its Neighbours, which
 * passes nothing further on. ClipNavButton then shows its page itself, while SideNavButton raises
 * OnClick and leaves the rest to listeners. ChangeLayerOnTab works apart from the tabs and follows
 * an event of the kit.
 */
#pragma once
// Tab buttons. Activating one colours it active, shows its page and makes its neighbours
// inactive, so exactly one tab of a strip is active; the active tab cannot be clicked.
// The mask affect lets the active tab escape the strip's clipping.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class MultipleOnHoverTints;

// Told of each state change of the tab that holds it, including the one applied at start.
class ClipNavButtonAffect : public platform::Component {
public:
    virtual void SetNavButtonActive(bool active) = 0;
};

class ClipNavButtonAffectCanvas final : public ClipNavButtonAffect {
public:
    platform::Handle<platform::Canvas> Canvas;
    int InactiveOrder = 0, ActiveOrder = 100;
    bool DisableOverrideSortingForInactive = true;
    void SetNavButtonActive(bool active) override;
};

class ClipNavButtonAffectImage final : public ClipNavButtonAffect {
public:
    void SetNavButtonActive(bool active) override;

private:
    std::vector<platform::Handle<platform::Graphic>> graphics_;
    // Kept apart from the list, so that a search that found nothing is not repeated.
    bool collected_ = false;
};

// Switches the whole mask off while the tab is active, where the image variant exempts single
// graphics.
class ClipNavButtonAffectMask final : public ClipNavButtonAffect {
public:
    platform::Handle<platform::RectMask> Mask;
    void SetNavButtonActive(bool active) override {
        if (auto* mask = Mask.Get()) mask->SetEnabled(!active);
    }
};

class ClipNavButton final : public platform::Component {
public:
    // Only the address is kept, so the kit context must outlive the button.
    explicit ClipNavButton(const UiKitContext& kit) : kit_(&kit) {}

    platform::Color ActiveColor, InactiveColor, ActiveFontColor, InactiveFontColor;
    platform::Handle<ClipNavButtonAffect> MaskAffect;
    platform::Handle<platform::Button> Button;
    platform::Handle<platform::Image> Background;
    platform::Handle<platform::Label> Text;
    platform::Handle<platform::SceneObject> AdditionalActiveOnActive;
    platform::Handle<platform::Image> Glyph;
    platform::Handle<MultipleOnHoverTints> GlyphTinter;
    platform::Handle<platform::SceneObject> AssociatedPage;
    // Only the tabs listed here are made inactive, so each tab of a strip has to list the others;
    // its own entry is skipped.
    std::vector<platform::Handle<ClipNavButton>> Neighbours;
    // Set before the start it chooses the initial state; afterwards SetActive and SetInactive keep
    // it current.
    bool Active = false;

    void SetActive();
    void SetInactive();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    const UiKitContext* kit_;
    platform::SubscriptionId click_ = 0;
};

// Has no page or label of its own: what a tab opens is up to the listeners of OnClick.
class SideNavButton final : public platform::Component {
public:
    explicit SideNavButton(const UiKitContext& kit) : kit_(&kit) {}

    platform::Color ActiveColor, InactiveColor, ActiveFontColor, InactiveFontColor;
    platform::Handle<ClipNavButtonAffect> MaskAffect;
    platform::Handle<platform::Button> Button;
    platform::Handle<platform::Image> Background;
    platform::Handle<platform::Image> Glyph;
    std::vector<platform::Handle<SideNavButton>> Neighbours;
    platform::Event<> OnClick;
    bool Active = false;

    void SetActive();
    void SetInactive();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    const UiKitContext* kit_;
    platform::SubscriptionId click_ = 0;
};

// A canvas on another sorting layer while the in-match tab menu is open.
class ChangeLayerOnTab final : public platform::Component {
public:
    explicit ChangeLayerOnTab(UiKitContext& kit) : kit_(&kit) {}
    std::string SortingLayerIdTabInactive, SortingLayerIdTabActive;

protected:
    void OnCreated() override;
    // Assigning an empty subscription drops the handler, which captures this.
    void OnDestroyed() override { subscription_ = {}; }

private:
    UiKitContext* kit_;
    platform::Event<bool>::Scoped subscription_;
};

}  // namespace scrivora
