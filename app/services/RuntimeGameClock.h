#pragma once
// The frame loop's clocks as the shared GameClock.
#include "core/GameClock.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

class RuntimeGameClock final : public GameClock {
public:
    explicit RuntimeGameClock(const platform::Runtime& runtime) : runtime_(runtime) {}
    double GameTime() const override { return runtime_.Time(); }
    double UnscaledTime() const override { return runtime_.UnscaledTime(); }

private:
    const platform::Runtime& runtime_;
};

}  // namespace scrivora
