// The get-ready sequence: the hanging paper's text, then the sheets flying off one after another.
#include "match/getready/GetReady.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Playing again replaces a running sequence, whose onComplete is then not called.
void GetReady::Play(const std::string& text, std::function<void()> onComplete) {
    StopAllSteps();
    Object().SetActive(true);
    for (const auto& sheet : FlyAwayAnim)
        if (auto* s = sheet.Get()) s->Reset();
    StartStep(Sequence(text, std::move(onComplete)));
}

bool GetReady::IsActive() const { return Object().ActiveInHierarchy(); }

// Stops the sequence midway, so its onComplete is not called either.
void GetReady::Hide() {
    StopAllSteps();
    Object().SetActive(false);
}

// Text and callback are taken by value because the coroutine outlives the call that started it.
// onComplete comes after four waits of TimePerStep: one for the text and one after each sheet.
platform::TimedStep GetReady::Sequence(std::string text, std::function<void()> onComplete) {
    if (auto* label = HangingPaperText.Get()) label->SetText(text);
    co_await platform::WaitSeconds(TimePerStep);
    // Always three turns, so a missing sheet or sound leaves the timing as it is.
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < FlyAwayAnim.size())
            if (auto* sheet = FlyAwayAnim[i].Get()) sheet->FlyAway();
        if (Services && i < Wooshes.size()) Services->OneShot(Wooshes[i], kVolume, 1.0f);
        co_await platform::WaitSeconds(TimePerStep);
    }
    if (Services) Services->OneShot(Disappear, kVolume, 1.0f);
    // The callback runs before the object is hidden, so it still finds it switched on.
    if (onComplete) onComplete();
    Object().SetActive(false);
}

GetReady* GetReady::Build(platform::SceneObject& parent, const MatchScreenServices& services) {
    using namespace boxwidgets;
    auto& holder = Place(parent, "GetReady", {0, 0}, {1280, 720});
    auto* component = holder.Object().AddComponent<GetReady>();
    // Only the address is kept, so the services must outlive this component.
    component->Services = &services;
    static constexpr platform::Vector3 kTargets[3] = {{-900, 300, 0}, {900, 420, 0}, {-300, 900, 0}};
    static constexpr platform::Color kSheets[3] = {
        {0.93f, 0.90f, 0.80f, 1}, {0.96f, 0.93f, 0.84f, 1}, {0.99f, 0.97f, 0.90f, 1}};
    for (int i = 2; i >= 0; --i) {  // the first sheet to fly lies on top
        auto& slot = Place(holder.Object(), "SheetSlot" + std::to_string(i), {0, -20}, {520, 300});
        auto* sheet = Panel(slot.Object(), "Sheet" + std::to_string(i), {0, 0}, {520, 300}, kSheets[i]);
        sheet->raycastTarget = false;
        // The tilts are -3, 0 and 3 degrees for sheets 0, 1 and 2.
        platform::RectTransform::Of(sheet->Object()).SetLocalEulerAngles({0, 0, -3.0f + 3.0f * static_cast<float>(i)});
        auto* anim = sheet->Object().AddComponent<PaperFlyAwayAnim>();
        anim->Target = kTargets[i];
        anim->CanvasGroup = sheet->Object().AddComponent<platform::CanvasGroup>();
        // Sheets are made in the order 2, 1, 0; inserting at the front turns that round, so index
        // 0 is the top sheet and matches its target and its sound.
        component->FlyAwayAnim.insert(component->FlyAwayAnim.begin(), platform::Handle<PaperFlyAwayAnim>(anim));
    }
    auto* paper = Panel(holder.Object(), "HangingPaper", {0, 250}, {460, 90}, {1, 1, 1, 1});
    paper->raycastTarget = false;
    auto* text = Text(paper->Object(), "HangingPaperText", {0, 0}, {440, 80}, "", 34);
    text->color = InkColour();
    component->HangingPaperText = text;
    // Stays hidden until Play switches it on.
    holder.Object().SetActive(false);
    return component;
}

}  // namespace scrivora
