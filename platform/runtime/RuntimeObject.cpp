// Gives each runtime object a unique instance id.
#include "platform/runtime/RuntimeObject.h"

#include <atomic>

namespace scrivora::platform {
namespace {

std::uint64_t NextInstanceId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

RuntimeObject::RuntimeObject() : instanceId_(NextInstanceId()), life_(std::make_shared<int>(0)) {}

}  // namespace scrivora::platform
