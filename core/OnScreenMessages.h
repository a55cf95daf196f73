#pragma once
// The on-screen message view: a label and the list of its texts, reserved for a view that
// is not shown. LogHelper::DebugLogOnScreen logs instead; nothing fills this list yet.
#include <string>
#include <vector>

#include "platform/ui/Label.h"

namespace scrivora {

struct OnScreenMessages {
    platform::Label* OnScreenMessage = nullptr;
    std::vector<std::string> messages;
};

}  // namespace scrivora
