#pragma once
// The interval gate undo and redo share: a call is allowed when at least the interval
// has passed since the last allowed one (the first call always is). It reads an injected
// clock so tests step time instead of sleeping.
#include <functional>
#include <optional>

#include "platform/runtime/Callback.h"

namespace scrivora {

class UndoGate {
public:
    UndoGate(double intervalSeconds, std::function<double()> nowSeconds)
        : interval_(intervalSeconds), now_(std::move(nowSeconds)) {}

    bool CheckAllowed() {
        const double now = now_ ? now_() : 0.0;
        // A clock that went back never blocks: the interval restarts.
        if (last_ && now >= *last_ && now - *last_ < interval_) return false;
        last_ = now;
        return true;
    }

private:
    double interval_;
    Callback<double()> now_;
    std::optional<double> last_;
};

}  // namespace scrivora
