#pragma once
// Reports characters unlocked on this device to the backend (cloud script
// "trackCharacterUnlocks" with {"unlockedIds":[…]}); the answer {"success":bool} says whether
// the backend recorded them. Main thread only.
#include <functional>
#include <string>
#include <vector>

namespace scrivora {

class BackendClient;

class PlayfabPersistLocalUnlocks {
public:
    explicit PlayfabPersistLocalUnlocks(BackendClient& backend) : backend_(backend) {}

    void ReportUnlockedCharsToServer(const std::vector<std::string>& unlockedCharIds,
                                     std::function<void(bool)> onResult);

private:
    BackendClient& backend_;
};

}  // namespace scrivora
