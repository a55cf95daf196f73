#pragma once
// A connector line that grows when its box comes in range of the line's anchor and
// retracts when it leaves.
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class LineConnector final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> HostBox;
    platform::Handle<platform::RectTransform> Line, UpperBound, LowerBound;
    float MaxDistance = 0;
    float LineLength = 0;
    float LineRetractTime = 0.2f;

    bool IsInRange() const;
    void Connect();
    void Disconnect();
    bool LineConnected() const { return lineConnected_; }

protected:
    void OnUpdate() override;

private:
    platform::TimedStep Grow(bool growing);
    platform::StepHandle step_;
    bool lineConnected_ = false;
};

}  // namespace scrivora
