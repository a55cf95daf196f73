// Grows a connector line when its box comes in range of its anchor and retracts it when it leaves.
#include "ui/forms/rows/LineConnector.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

bool LineConnector::IsInRange() const {
    if (!Line || !UpperBound || !LowerBound) return false;
    const auto line = Line->Position();
    const auto upper = UpperBound->Position();
    const auto lower = LowerBound->Position();
    return std::fabs(upper.x - line.x) < MaxDistance && lower.y < line.y && line.y < upper.y;
}

void LineConnector::OnUpdate() {
    if (!HostBox || !HostBox->ActiveInHierarchy()) return;
    const bool inRange = IsInRange();
    if (lineConnected_ && !inRange) {
        Disconnect();
    } else if (!lineConnected_ && inRange) {
        Connect();
    }
}

void LineConnector::Connect() {
    StopStep(step_);
    lineConnected_ = true;
    step_ = StartStep(Grow(true));
}

void LineConnector::Disconnect() {
    StopStep(step_);
    lineConnected_ = false;
    step_ = StartStep(Grow(false));
}

platform::TimedStep LineConnector::Grow(bool growing) {
    float passed = 0;
    while (passed < LineRetractTime) {
        passed += static_cast<float>(GetRuntime().DeltaTime());
        // The last frame is not clamped: it may overshoot a little either way.
        const float width =
            growing ? passed / LineRetractTime * LineLength : LineLength - LineLength * passed / LineRetractTime;
        if (auto* line = Line.Get()) line->SetSizeDelta({width, line->SizeDelta().y});
        co_await platform::NextFrame();
    }
}

}  // namespace scrivora
