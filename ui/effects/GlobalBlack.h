#pragma once
// The full-screen black cover of a phone's match start. Whoever builds the cover keeps it
// and calls ShowBlack and RemoveBlack on it; they act on phones only.
#include "platform/runtime/Handle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace scrivora {

class GlobalBlack final : public platform::Component {
public:
    platform::Handle<platform::Canvas> Canvas;
    platform::Handle<platform::CanvasGroup> CGGroup;
    float FadeOutTime = 0.7f;

    void ShowBlack();
    // Two calls run two fades; the first to end disables the cover.
    void RemoveBlack();

private:
    platform::TimedStep Fade();
};

}  // namespace scrivora
