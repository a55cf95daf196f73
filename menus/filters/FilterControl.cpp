// A list screen's filter button: opens its panel, loads its stored value and applies it one frame
// later.
#include "menus/filters/FilterControl.h"

#include "core/scene/TransformExtensions.h"

namespace scrivora {

// Wake runs first so that a variant has filled and subscribed to its widget before the stored
// value is read. Siblings are gathered once, from the controls active at this moment; one enabled
// later is not retracted by this control.
void FilterControl::OnStarted() {
    Wake();
    if (!FilterManager) FilterManager = Object().GetComponentInParent<scrivora::FilterManager>(true);
    siblings.clear();
    if (platform::SceneObject* parent = Object().Parent())
        for (FilterControl* other : parent->GetComponentsInChildren<FilterControl>(false))
            if (other != this && other->IsActiveAndEnabled()) siblings.emplace_back(other);
    SetSpriteAndArrow();
    pp_identifier = TransformExtensions::GetObjectHierarchyIdentifier(Object());
    loadAtEndOfFrame_ = true;
    initialSortingOrders.clear();
    // An empty handle still gets an entry, 0, so that index i means the same canvas here and in
    // RestoreCanvases.
    for (const auto& canvas : OtherCanvasses) initialSortingOrders.push_back(canvas ? canvas->SortingOrder() : 0);
}

void FilterControl::OnEndOfFrame() {
    // An apply scheduled by last frame's load runs first, so it lands one frame later.
    if (applyAtEndOfFrame_) {
        applyAtEndOfFrame_ = false;
        SignalApply();
    }
    if (loadAtEndOfFrame_) {
        loadAtEndOfFrame_ = false;
        LoadPersistent();
    }
}

void FilterControl::LoadPersistent() {
    const auto& store = services_.Store();
    if (!store.HasKey(pp_identifier)) return;
    const auto stored = store.GetString(pp_identifier);
    if (!stored) return;  // stored under another type: nothing to read
    LoadData(*stored);
    // Scheduled even when LoadData rejected the text; the apply then runs with the values the
    // control already had.
    applyAtEndOfFrame_ = true;
}

void FilterControl::SignalApply() {
    // Marks the current value as applied, so closing the panel again without a change neither
    // filters nor writes to the store.
    ResetDirty();
    ApplyNow();
}

void FilterControl::ApplyNow() {
    if (auto* manager = FilterManager.Get()) manager->ApplyFilters();
}

void FilterControl::SetSpriteAndArrow() {
    if (auto* arrow = Arrow.Get()) {
        // An open panel wins over a set filter for the background, while either one lights the
        // arrow.
        arrow->color = (Active || FiltersSet) ? ActiveArrowColor : InactiveArrowColor;
        arrow->SetVerticesDirty();
    }
    if (auto* background = Background.Get())
        background->SetSprite(Active ? ExtensionOpened : FiltersSet ? FiltersActive : FiltersInactive);
}

void FilterControl::RetractSiblings() {
    for (const auto& sibling : siblings)
        if (auto* other = sibling.Get()) other->Retract();
}

void FilterControl::Click() {
    if (Active) {
        services_.BackSound();
        Retract();
        // Saving after ResetDirty loses nothing, because RequestSaveData writes the current value
        // and does not look at the dirty state.
        if (IsDirty()) {
            SignalApply();
            RequestSaveData();
        }
        RestoreCanvases();
        return;
    }
    Object().SetAsLastSibling();
    // Must come before this control's block is shown: Retract switches off a sibling's
    // RaycastBlock, which would hide this one too if the controls share it.
    RetractSiblings();
    services_.ClickSound();
    Active = true;
    SetSpriteAndArrow();
    if (auto* block = RaycastBlock.Get()) block->SetActive(true);
    if (auto* extension = Extension.Get()) extension->SetActive(true);
    RaiseCanvases();
}

void FilterControl::Retract() {
    Active = false;
    SetSpriteAndArrow();
    if (auto* extension = Extension.Get()) {
        if (auto* block = RaycastBlock.Get()) block->SetActive(false);
        extension->SetActive(false);
    }
}

// Needs OnStarted to have run, since that is where the key is filled in.
void FilterControl::SaveData(const std::string& data) { services_.SaveAndFlush(pp_identifier, data); }

void FilterControl::RaiseCanvases() {
    for (const auto& canvas : OtherCanvasses)
        if (auto* c = canvas.Get()) c->SetSortingOrder(OtherCanvasSortWhenEnable);
}

void FilterControl::RestoreCanvases() {
    // Goes back to the orders recorded at start, not to those in force just before the panel
    // opened.
    for (std::size_t i = 0; i < OtherCanvasses.size() && i < initialSortingOrders.size(); ++i)
        if (auto* c = OtherCanvasses[i].Get()) c->SetSortingOrder(initialSortingOrders[i]);
}

}  // namespace scrivora
