#pragma once
// The preference store a menu bag must carry: a bag left without its client's store is a
// wiring fault, reported at once rather than read from another client's store.
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

// `store`, or a std::logic_error naming `owner` when the root left it empty.
platform::KeyValueStore& RequiredStore(platform::KeyValueStore* store, const char* owner);

}  // namespace scrivora
