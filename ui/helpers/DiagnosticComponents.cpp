// Small tools: a hover tooltip, a shuffled layout group, a wait for several steps and the raycast
// diagnostic.
#include "ui/helpers/DiagnosticComponents.h"

#include "core/scene/GraphicExtensions.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"
#include "ui/helpers/FindRaycastTargets.h"

namespace scrivora {

// Holds small components that react to hover or start, or report on their own object when asked.
// The tooltip's object is switched off on enable, switched on and faded in on pointer enter, and
// faded out on exit. The two logging methods build a line from the object's world corners, log it
// and also return it to the caller.
void FixedTooltip::OnEnabled() {
    if (auto* group = TooltipCanvasGroup.Get()) group->Object().SetActive(false);
}

void FixedTooltip::OnPointerEnter(platform::PointerEventData&) {
    auto* group = TooltipCanvasGroup.Get();
    if (group == nullptr) return;
    // With ForTextField set but no label assigned, the check is passed over and the tooltip shows
    // on every hover.
    if (ForTextField && textField && !textField->IsTextTruncated()) return;
    // The object was switched off in OnEnabled, so it has to be active before the fade can be
    // seen.
    group->Object().SetActive(true);
    CanvasGroupExtensions::FadeIn(*group, *this, TooltipFadeTime);
}

void FixedTooltip::OnPointerExit(platform::PointerEventData&) {
    if (auto* group = TooltipCanvasGroup.Get()) CanvasGroupExtensions::FadeOut(*group, *this, TooltipFadeTime, true);
}

void ReverseArrangementShuffler::OnStarted() {
    if (auto* group = layoutGroup.Get(); group != nullptr && random_)
        group->Edit().reverseArrangement = random_() > 0.5f;
}

bool WaitForAll::KeepWaiting() const {
    for (const auto& step : steps_)
        if (step.IsRunning()) return true;
    return false;
}

std::string FindRaycastTargetsHere::LogAllRaycastable() {
    // Averaging two opposite corners gives the middle: (100, 200) and (300, 260) give (200, 230).
    const auto corners = platform::RectTransform::Of(Object()).WorldCorners();
    // Screen-space canvases: world units are screen pixels.
    const platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const auto line = FindRaycastTargets::Describe(FindRaycastTargets::At(centre));
    LogHelper::Debug(line);
    return line;
}

std::string RectBoundaryLogger::LogBoundaries() {
    const auto& rect = platform::RectTransform::Of(Object());
    const auto corners = rect.WorldCorners();
    const auto r = rect.GetRect();
    std::string line = Object().Name() + " corners:";
    for (const auto& c : corners) line += " (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    line += " rect: (x " + std::to_string(r.x) + ", y " + std::to_string(r.y) + ", w " + std::to_string(r.width) +
            ", h " + std::to_string(r.height) + ")";
    SCRIVORA_DEV_LOG(line);
    return line;
}

}  // namespace scrivora
