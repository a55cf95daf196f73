#pragma once
// What a ComplexProgressBar informs: every shown value (with the eased fraction of the
// running transition, 1 outside transitions), and once per new target before it is shown.
#include "platform/runtime/Component.h"

namespace scrivora {

class ProgressBarEffect : public platform::Component {
public:
    virtual void Inform(float val, float ratio) = 0;
    virtual void PreReceiveFinalValue(float /*value*/, bool /*reset*/) {}
};

}  // namespace scrivora
