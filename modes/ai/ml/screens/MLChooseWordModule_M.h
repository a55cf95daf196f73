#pragma once
// The phone's ML word choice: the words zoom in when they open and out after the pick,
// so that the small screen shows them large while the player chooses. Main thread only.
#include "modes/ai/ml/screens/MLChooseWordModule.h"
#include "platform/runtime/Handle.h"
#include "ui/effects/MotionEffects.h"

namespace scrivora {

class MLChooseWordModule_M final : public MLChooseWordModule {
public:
    using MLChooseWordModule::MLChooseWordModule;

    platform::Handle<ZoomByScale> Zoomer;

protected:
    void OnOpened() override {
        if (ZoomByScale* zoomer = Zoomer.Get()) zoomer->ZoomIn();
    }
    void OnPicked() override {
        if (ZoomByScale* zoomer = Zoomer.Get()) zoomer->ZoomOut();
    }
};

}  // namespace scrivora
