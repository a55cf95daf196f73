#pragma once
// Which thread is the main thread. The runtime records the thread that creates it; the
// start-up code may record it explicitly as well.
#include <thread>

namespace scrivora::platform {

class MainThread {
public:
    static void Record();
    static bool IsCurrent();
    static bool IsRecorded();
    static std::thread::id Id();
};

}  // namespace scrivora::platform
