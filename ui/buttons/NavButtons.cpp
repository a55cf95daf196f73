// Tab buttons: activating one colours it, shows its page and makes its neighbours inactive.
#include "ui/buttons/NavButtons.h"

#include "app/audio/MenuSounds.h"
#include "ui/hover/OnHover.h"

namespace scrivora {

namespace {
// A template so that images and labels share it; a null graphic is skipped, which makes each part
// of a tab optional. The dirty call follows the colour write so that the rebuild uses the new
// colour.
template <typename G>
void Paint(G* graphic, platform::Color color) {
    if (graphic == nullptr) return;
    graphic->color = color;
    graphic->SetVerticesDirty();
}
void Show(platform::SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}
}  // namespace

void ClipNavButtonAffectCanvas::SetNavButtonActive(bool active) {
    auto* canvas = Canvas.Get();
    if (canvas == nullptr) return;
    canvas->SetSortingOrder(active ? ActiveOrder : InactiveOrder);
    // With the option off, the canvas keeps its override setting and only the order changes.
    if (DisableOverrideSortingForInactive) canvas->SetOverrideSorting(active);
}

// Gathers the graphics on the first call and reuses the list, so graphics added later are not
// affected. The active tab's graphics stop being maskable, which frees them from the strip's
// clipping.
void ClipNavButtonAffectImage::SetNavButtonActive(bool active) {
    if (!collected_) {
        collected_ = true;
        for (auto* graphic : Object().GetComponentsInChildren<platform::Graphic>(true)) graphics_.emplace_back(graphic);
    }
    for (auto& handle : graphics_) {
        if (auto* graphic = handle.Get()) {
            graphic->maskable = !active;
            graphic->SetVerticesDirty();
        }
    }
}

void ClipNavButton::OnStarted() {
    if (auto* button = Button.Get()) click_ = button->onClick.Subscribe([this] { SetActive(); });
    // Applies the full state change, so a tab that starts active also plays the click sound. If
    // two tabs that list each other are both marked Active, the first to start wins: it clears the
    // other's Active, and that one then starts inactive.
    Active ? SetActive() : SetInactive();
}

void ClipNavButton::OnDestroyed() {
    // The click handler captures this, so it must not outlive the tab.
    if (auto* button = Button.Get()) button->onClick.Unsubscribe(click_);
}

void ClipNavButton::SetActive() {
    Active = true;
    Paint(Background.Get(), ActiveColor);
    Paint(Text.Get(), ActiveFontColor);
    if (auto* affect = MaskAffect.Get()) affect->SetNavButtonActive(true);
    Paint(Glyph.Get(), ActiveFontColor);
    if (auto* tinter = GlyphTinter.Get()) {
        // Origin is written before the tinter is switched, so the tinter already holds the colour
        // of the new state.
        tinter->Origin = ActiveFontColor;
        tinter->SetEnabled(false);
    }
    if (auto* button = Button.Get()) button->SetEnabled(false);
    // Skipping itself lets one list of the whole strip serve every tab. The neighbours hide their
    // pages before this tab shows its own, so a page shared by two tabs stays visible.
    for (auto& neighbour : Neighbours)
        if (auto* n = neighbour.Get(); n != nullptr && n != this) n->SetInactive();
    if (kit_->sounds) kit_->sounds->ButtonClickSound();
    Show(AssociatedPage.Get(), true);
    Show(AdditionalActiveOnActive.Get(), true);
}

// Silent and without effect on the neighbours, so SetActive can call it on them without recursion.
// Called alone on the active tab, it leaves the strip with no active tab.
void ClipNavButton::SetInactive() {
    Active = false;
    Paint(Background.Get(), InactiveColor);
    Paint(Text.Get(), InactiveFontColor);
    Paint(Glyph.Get(), InactiveFontColor);
    if (auto* tinter = GlyphTinter.Get()) {
        tinter->Origin = InactiveFontColor;
        tinter->SetEnabled(true);
    }
    if (auto* affect = MaskAffect.Get()) affect->SetNavButtonActive(false);
    if (auto* button = Button.Get()) button->SetEnabled(true);
    Show(AssociatedPage.Get(), false);
    Show(AdditionalActiveOnActive.Get(), false);
}

void SideNavButton::OnStarted() {
    if (auto* button = Button.Get()) click_ = button->onClick.Subscribe([this] { SetActive(); });
    Active ? SetActive() : SetInactive();
}

void SideNavButton::OnDestroyed() {
    if (auto* button = Button.Get()) button->onClick.Unsubscribe(click_);
}

namespace {
// Edits a copy of the button's colours and sets it back, so the other tints stay as they were.
void SetNormalTint(platform::Button* button, platform::Color color) {
    if (button == nullptr) return;
    auto colors = button->Colors();
    colors.normalColor = color;
    button->SetColors(colors);
}
}  // namespace

void SideNavButton::SetActive() {
    Active = true;
    Paint(Background.Get(), ActiveColor);
    if (auto* affect = MaskAffect.Get()) affect->SetNavButtonActive(true);
    // The glyph is coloured through the button's normal tint; the Glyph handle only tells whether
    // there is one.
    if (Glyph) SetNormalTint(Button.Get(), ActiveFontColor);
    if (auto* button = Button.Get()) button->SetEnabled(false);
    for (auto& neighbour : Neighbours)
        if (auto* n = neighbour.Get(); n != nullptr && n != this) n->SetInactive();
    if (kit_->sounds) kit_->sounds->ButtonClickSound();
    // Raised last, when the neighbours are already inactive. A tab that starts active raises it
    // from OnStarted, so a listener must subscribe before then to hear it.
    OnClick();
}

void SideNavButton::SetInactive() {
    Active = false;
    Paint(Background.Get(), InactiveColor);
    if (Glyph) SetNormalTint(Button.Get(), InactiveFontColor);
    if (auto* affect = MaskAffect.Get()) affect->SetNavButtonActive(false);
    if (auto* button = Button.Get()) button->SetEnabled(true);
}

void ChangeLayerOnTab::OnCreated() {
    // Nothing is set until the first event, so the canvas keeps its own layer up to then.
    subscription_ = platform::Event<bool>::Scoped(kit_->tabMenuChanged, [this](bool open) {
        if (auto* canvas = Object().GetComponent<platform::Canvas>())
            canvas->SetSortingLayerName(open ? SortingLayerIdTabActive : SortingLayerIdTabInactive);
    });
}

}  // namespace scrivora
