#pragma once
// Keeps a phone in landscape, or in portrait while the Sync match scene is active. The
// orientation is re-asserted every frame; a turn runs as one timed step at a time that
// asks for the orientation, waits up to 50 frames for the screen to turn and then
// re-applies the screen size. Landscape-right and upside-down portrait are never
// allowed. The composition root adds it on phones only; main thread only.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora::platform {
class Scene;
}

namespace scrivora {

class MobileOrientation : public platform::Component {
public:
    static constexpr int kFramesToTurn = 50;

    explicit MobileOrientation(platform::ScreenSettings& screen) : screen_(screen) {}

    bool PortraitRequested = false;
    // Raised when a turn finished and the screen was refreshed (UI canvases rebuild on it).
    platform::Event<> Refreshed;

    // Back to landscape (the match ending uses it).
    void ResetOrientation();

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Change();
    platform::TimedStep Turn(bool portrait);
    bool HasRequestedOrientation() const;

    platform::ScreenSettings& screen_;
    platform::StepHandle _changeRoutine;
    platform::Event<platform::Scene*, platform::Scene*>::Scoped sceneChanged_;
};

}  // namespace scrivora
