#pragma once
// Runs game code at the frame loop's edge: an exception is logged with its context and
// goes no further. Internal to the runtime.
#include <exception>
#include <string>
#include <string_view>

#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform::runtime_detail {

template <typename F>
bool RunGuarded(std::string_view context, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        RuntimeLog::Error(std::string(context) + " failed: " + e.what());
    } catch (...) {
        RuntimeLog::Error(std::string(context) + " failed with an unknown exception");
    }
    return false;
}

}  // namespace scrivora::platform::runtime_detail
