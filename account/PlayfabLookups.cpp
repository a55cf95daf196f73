// Nickname and id lookups through the backend, answered from this run's cache when it already knows
// the pair.
#include "account/PlayfabLookups.h"

#include <algorithm>

#include "account/BackendClient.h"
#include "account/PlayfabData.h"

namespace scrivora {

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string TextAt(const platform::Json& json, std::initializer_list<const char*> path) {
    const platform::Json* at = &json;
    for (const char* key : path) {
        if (!at->is_object()) return {};
        const auto it = at->find(key);
        if (it == at->end()) return {};
        at = &*it;
    }
    return at->is_string() ? at->get<std::string>() : std::string();
}

}  // namespace

PlayfabLookups::PlayfabLookups(BackendClient& backend, std::function<const PlayfabData*()> own) : backend_(backend) {
    own_ = std::move(own);
}

void PlayfabLookups::FindPlayfabIdForName(const std::string& name, TextCallback onResult) {
    FindIdForName(name, false, std::move(onResult));
}

void PlayfabLookups::FindTitlePlayerIdForName(const std::string& name, TextCallback onResult) {
    FindIdForName(name, true, std::move(onResult));
}

void PlayfabLookups::FindIdForName(const std::string& name, bool titleId, TextCallback onResult) {
    const auto answer = [&onResult](const std::string& id) {
        if (onResult) onResult(id);
    };
    if (IsBlank(name)) return answer({});
    if (const PlayfabData* own = own_(); own != nullptr && own->PlayfabUserName == name) {
        return answer(titleId ? own->PlayfabTitleUserId : own->MasterPlayerUserId);
    }
    auto& cache = titleId ? usernameToTitleIdCache_ : usernameToMasterIdCache_;
    if (const auto it = cache.find(name); it != cache.end()) return answer(it->second);
    if (!backend_.IsClientLoggedIn()) return answer({});
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "GetAccountInfo", platform::Json::object({{"TitleDisplayName", name}}),
        [this, alive, name, titleId, onResult](const platform::Json& result) {
            if (alive.expired()) return;
            const std::string master = TextAt(result, {"AccountInfo", "PlayFabId"});
            const std::string title = TextAt(result, {"AccountInfo", "TitleInfo", "TitlePlayerAccount", "Id"});
            usernameToMasterIdCache_[name] = master;
            usernameToTitleIdCache_[name] = title;
            if (onResult) onResult(titleId ? title : master);
        },
        [alive, onResult](const BackendError&) {
            if (!alive.expired() && onResult) onResult({});
        });
}

void PlayfabLookups::FindPlayfabNameForId(const std::string& id, TextCallback onResult) {
    const auto answer = [&onResult](const std::string& name) {
        if (onResult) onResult(name);
    };
    if (IsBlank(id)) return answer({});
    if (const PlayfabData* own = own_(); own != nullptr && own->MasterPlayerUserId == id) {
        return answer(own->PlayfabUserName);
    }
    if (const auto it = idToUsernameCache_.find(id); it != idToUsernameCache_.end()) return answer(it->second);
    if (!backend_.IsClientLoggedIn()) return answer({});
    platform::Json request = platform::Json::object();
    request["PlayFabId"] = id;
    request["ProfileConstraints"] = platform::Json::object({{"ShowDisplayName", true}});
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "GetPlayerProfile", std::move(request),
        [this, alive, id, onResult](const platform::Json& result) {
            if (alive.expired()) return;
            const std::string name = TextAt(result, {"PlayerProfile", "DisplayName"});
            idToUsernameCache_[id] = name;
            if (onResult) onResult(name);
        },
        [alive, onResult](const BackendError&) {
            if (!alive.expired() && onResult) onResult({});
        });
}

PlayfabLookups::UserData PlayfabLookups::FilterByRequest(const UserData& allData,
                                                         const std::vector<std::string>& keys) {
    UserData out;
    for (const auto& key : keys)
        if (const auto it = allData.find(key); it != allData.end()) out.emplace(key, it->second);
    return out;
}

void PlayfabLookups::GetUserDataFrom(const std::string& playerId, const std::vector<std::string>& dataKeys,
                                     std::function<void(std::optional<UserData>)> onResult) {
    platform::Json request = platform::Json::object();
    request["PlayFabId"] = playerId;
    if (!dataKeys.empty()) request["Keys"] = dataKeys;
    if (const auto it = userdataCache_.find(playerId); it != userdataCache_.end()) {
        const bool allCached = std::all_of(dataKeys.begin(), dataKeys.end(),
                                           [&](const std::string& key) { return it->second.Userdata.count(key) > 0; });
        if (allCached) request["IfChangedFromDataVersion"] = it->second.Version;
    }
    std::weak_ptr<bool> alive = alive_;
    backend_.Call(
        "GetUserData", std::move(request),
        [this, alive, playerId, dataKeys, onResult](const platform::Json& result) {
            if (alive.expired()) return;
            const std::int64_t version =
                result.is_object() ? platform::JsonGet<std::int64_t>(result, "DataVersion").value_or(0) : 0;
            UserData fresh;
            if (result.is_object() && result.contains("Data") && result["Data"].is_object()) {
                for (const auto& [key, value] : result["Data"].items()) fresh[key] = value;
            }
            auto it = userdataCache_.find(playerId);
            if (it == userdataCache_.end()) {
                it = userdataCache_.emplace(playerId, UserdataCached{std::move(fresh), version}).first;
            } else if (version > it->second.Version) {
                it->second = UserdataCached{std::move(fresh), version};
            }
            if (onResult)
                onResult(dataKeys.empty() ? it->second.Userdata : FilterByRequest(it->second.Userdata, dataKeys));
        },
        [alive, onResult](const BackendError&) {
            if (!alive.expired() && onResult) onResult(std::nullopt);
        });
}

}  // namespace scrivora
