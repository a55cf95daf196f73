#pragma once
// Stand-in for the application frame's dialog manager (BoxManager.ShowInfoBox): it logs
// the UI text key of a high-priority info box and keeps the keys shown, so tests can see
// which notice a relay system message produced. The dialog manager replaces it.
#include <mutex>
#include <string>
#include <vector>

#include "core/LogHelper.h"

namespace scrivora::standin {

class BoxManager {
public:
    static void ShowInfoBox(const std::string& translateKey) {
        LogHelper::Debug("Info box: UIKey." + translateKey);
        std::lock_guard lock(Mutex());
        Shown().push_back(translateKey);
    }
    static std::vector<std::string> ShownKeys() {
        std::lock_guard lock(Mutex());
        return Shown();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Shown() {
        static std::vector<std::string> shown;
        return shown;
    }
};

}  // namespace scrivora::standin
