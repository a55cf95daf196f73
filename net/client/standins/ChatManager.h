#pragma once
// Stand-in for the match framework's chat log (ChatManager): leaving a relay match clears
// the log; this counts the clears. The match framework's chat replaces it.
#include <atomic>

namespace scrivora::standin {

class ChatManager {
public:
    static void ClearLog() { ++Clears(); }
    static std::atomic<int>& Clears() {
        static std::atomic<int> clears{0};
        return clears;
    }
};

}  // namespace scrivora::standin
