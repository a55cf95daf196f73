#pragma once
// The full-screen black cover of a phone's match start. The last GlobalBlack created is
// its client's cover (kept in the client's services, not process-wide); ShowBlack and
// RemoveBlack act on that one, on phones only, and do nothing without a cover.
#include "platform/runtime/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace scrivora {

class GlobalBlack final : public platform::Component {
public:
    platform::Handle<platform::Canvas> Canvas;
    platform::Handle<platform::CanvasGroup> CGGroup;
    float FadeOutTime = 0.7f;

    static void ShowBlack();
    // Two calls run two fades; the first to end disables the cover.
    static void RemoveBlack();
    // This client's cover, if any.
    static GlobalBlack* Instance();

protected:
    void OnCreated() override;

private:
    platform::TimedStep Fade();
};

}  // namespace scrivora
