#pragma once
// Fades an element's renderer to transparent (the invisible stroke mode): after
// WaitBeforeFade seconds, over FadeTime seconds of game time. Only the renderer fades;
// the element's colour and its record keep the drawn colour. A shape's outline follows.
#include "platform/runtime/Component.h"

namespace scrivora {

class FadeOutDrawElement final : public platform::Component {
public:
    float WaitBeforeFade = 1.0f;
    float FadeTime = 1.5f;

    void FadeOut();

protected:
    void OnCreated() override { SetEnabled(false); }

private:
    platform::TimedStep Fade();
};

}  // namespace scrivora
