#pragma once
// The progress display that screens and the timer's progress effect hold: one operation
// that sets a progress in 0..1 (every bar clamps what it is given).
#include "platform/runtime/Component.h"

namespace scrivora {

class ZoProgressBar : public platform::Component {
public:
    virtual void SetProgress(float value, bool reset) = 0;
};

}  // namespace scrivora
