#pragma once
// Lookups between nicknames and account ids, and other players' user data, each with this
// client's cache for the run (never pruned: an old nickname keeps its entry).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/codec/JsonText.h"

namespace scrivora {

class BackendClient;
class PlayfabData;

class PlayfabLookups {
public:
    // The constructor's required seam, for the composed client's census.
    void ListWiring(WiringGaps& gaps) const { gaps.Check(own_); }
    using TextCallback = std::function<void(const std::string&)>;
    using UserData = std::map<std::string, platform::Json>;  // key to the record {"Value",…}
    struct UserdataCached {
        UserData Userdata;
        std::int64_t Version = 0;
    };

    // `own` gives the logged-in record while login state is initialised, else none.
    PlayfabLookups(BackendClient& backend, std::function<const PlayfabData*()> own);

    // The logged-in record, else null: the one the gift connector and history read too.
    const PlayfabData* Own() const { return own_(); }

    void FindPlayfabIdForName(const std::string& usernameToResolve, TextCallback onResult);
    void FindTitlePlayerIdForName(const std::string& usernameToResolve, TextCallback onResult);
    void FindPlayfabNameForId(const std::string& playerMasterIdToResolve, TextCallback onResult);
    // A player's user data (all keys when `dataKeys` is empty); none on failure.
    void GetUserDataFrom(const std::string& playerId, const std::vector<std::string>& dataKeys,
                         std::function<void(std::optional<UserData>)> onResult);
    static UserData FilterByRequest(const UserData& allData, const std::vector<std::string>& requestedKeys);

private:
    void FindIdForName(const std::string& name, bool titleId, TextCallback onResult);

    BackendClient& backend_;
    RequiredHook<const PlayfabData*()> own_{"PlayfabLookups", "own"};
    std::map<std::string, std::string> usernameToMasterIdCache_;
    std::map<std::string, std::string> usernameToTitleIdCache_;
    std::map<std::string, std::string> idToUsernameCache_;
    std::map<std::string, UserdataCached> userdataCache_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
