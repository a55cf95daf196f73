#pragma once
// Asks the backend to grant the starter characters once per account (cloud script
// "checkForInitialChars"); the post-login queue calls it. Main thread only.
#include <functional>
#include <memory>

#include "core/RequiredHook.h"
#include "account/EconomyAnswers.h"

namespace scrivora {

class BackendClient;
class PlayfabData;

class PlayfabInitCharacters {
public:
    // The constructor's required seam, for the composed client's census.
    void ListWiring(WiringGaps& gaps) const { gaps.Check(user_); }
    using OnResult = std::function<void(const AssignedGiftResponse&)>;

    // `user` gives the logged-in player's record (null before login).
    PlayfabInitCharacters(BackendClient& backend, std::function<const PlayfabData*()> user);

    // A later call forgets the callback of an earlier one still waiting.
    void CheckForChars(OnResult onResult);

private:
    BackendClient& backend_;
    RequiredHook<const PlayfabData*()> user_{"PlayfabInitCharacters", "user"};
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);  // the waiting call's number
};

}  // namespace scrivora
