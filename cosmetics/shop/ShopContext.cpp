// The shop's per-client context: random indices and the preference store.
#include "cosmetics/shop/ShopContext.h"

#include "core/StrongRandom.h"
#include "catalogue/CharacterObject.h"
#include "cosmetics/shop/Shop.h"

namespace scrivora {

// Answers from the client's services where they are set and otherwise falls back to the local
// clock, StrongRandom or a store in memory.
bool ShopContext::ShopShowing() const { return Shop::Showing(*this); }

std::int64_t ShopContext::LocalTicks() const { return services_.localTicks ? services_.localTicks() : LocalTicksNow(); }

std::int32_t ShopContext::RandomIndex(std::int32_t count) const {
    // An empty list also yields 0, so callers must check for emptiness before indexing.
    if (count <= 0) return 0;
    return services_.randomIndex ? services_.randomIndex(count) : StrongRandom::RandInt(0, count);
}

platform::KeyValueStore& ShopContext::Preferences() const {
    return services_.preferences ? *services_.preferences : memoryStore_;
}

}  // namespace scrivora
