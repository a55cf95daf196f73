#pragma once
// Adds each frame's game time under the name of the scene it lives in to the session
// counters, so a report shows how long the player spent where.
#include "app/services/SessionStatsLog.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class SceneTimeMarker : public platform::Component {
public:
    explicit SceneTimeMarker(SessionStatsLog& stats) : stats_(stats) {}

protected:
    void OnUpdate() override;

private:
    SessionStatsLog& stats_;
};

}  // namespace scrivora
