#pragma once
// Small tools: a tooltip that fades in on hover, a layout group shuffled at start, a
// wait for several timed steps, the raycast diagnostic and two developer loggers.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Label.h"

namespace scrivora {

class FixedTooltip final : public platform::Component,
                           public platform::IPointerEnterHandler,
                           public platform::IPointerExitHandler {
public:
    platform::Handle<platform::CanvasGroup> TooltipCanvasGroup;
    float TooltipFadeTime = 0.05f;
    // With ForTextField the tooltip shows only while the label's text is cut off.
    bool ForTextField = false;
    platform::Handle<platform::Label> textField;

    void OnPointerEnter(platform::PointerEventData&) override;
    void OnPointerExit(platform::PointerEventData&) override;

protected:
    void OnEnabled() override;
};

class ReverseArrangementShuffler final : public platform::Component {
public:
    // A value in 0..1 (the engine's random value); the composition root may inject one.
    explicit ReverseArrangementShuffler(std::function<float()> random01) : random_(std::move(random01)) {}
    platform::Handle<platform::HorizontalOrVerticalLayoutGroup> layoutGroup;

protected:
    void OnStarted() override;

private:
    Callback<float()> random_;
};

// Waits until every given step has ended; over no steps it does not wait. Use it as
// `co_await platform::WaitWhile([&] { return all.KeepWaiting(); })`.
class WaitForAll {
public:
    explicit WaitForAll(std::vector<platform::StepHandle> steps) : steps_(std::move(steps)) {}
    bool KeepWaiting() const;

private:
    std::vector<platform::StepHandle> steps_;
};

// "Find raycast targets here": logs the UI hits at its object's screen position.
class FindRaycastTargetsHere final : public platform::Component {
public:
    std::string LogAllRaycastable();
};

// "Log rect boundaries": the object's name, its four world corners as 2D points and its
// rectangle, as a developer-only log line (nothing in release builds). Returns the line.
class RectBoundaryLogger final : public platform::Component {
public:
    std::string LogBoundaries();
};

// A marker component with no behaviour (kept so scenes that carry it still build).
class OnOffLogger final : public platform::Component {};

}  // namespace scrivora
