#pragma once
// The client's ink balance as every balance text shows it: 0 until the first inventory
// data, then the last value published. The inventory's refreshes, purchases and gifts
// publish through UpdateInk; there is no other writer. Main thread only.
#include <cstdint>

#include "platform/runtime/Event.h"

namespace scrivora {

class InkBalance {
public:
    void UpdateInk(std::int32_t ink) {
        lastInk_ = ink;
        OnInkChanged.Invoke(ink);
    }
    std::int32_t LastInk() const { return lastInk_; }
    platform::Event<std::int32_t> OnInkChanged;

private:
    std::int32_t lastInk_ = 0;
};

}  // namespace scrivora
