// Writes the age, terms and data-collection records; without a logged-in backend they wait in a
// cache until the next login.
#include "account/PlayfabHasAgeChecker.h"

#include <chrono>
#include <ctime>

#include "account/BackendClient.h"
#include "account/PlayfabData.h"

namespace scrivora {

// Sends each record as a single-key user-data update and, for age and terms, notes the success on
// the local player record. While logged out, the public writers queue an action instead, and
// WriteCached runs the queue through the same writers. The current time comes from a replaceable
// function, with the local clock as the default.
PlayfabHasAgeChecker::PlayfabHasAgeChecker(BackendClient& backend, std::function<PlayfabData*()> user,
                                           std::function<std::int64_t()> nowTicks)
    : backend_(backend), nowTicks_(nowTicks ? std::move(nowTicks) : LocalNowTicks) {
    user_ = std::move(user);
}

std::int64_t PlayfabHasAgeChecker::LocalNowTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    const std::int64_t offsetMs = static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
    // The offset is added so the result counts local time, not UTC. One second after the Unix
    // epoch at UTC+1 gives 1000 + 3600000 = 3601000 ms, which adds 36010000000 ticks at 10000 per
    // millisecond.
    const std::int64_t unixMs = duration_cast<milliseconds>(now.time_since_epoch()).count() + offsetMs;
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    return kUnixEpochTicks + unixMs * 10000;
}

void PlayfabHasAgeChecker::Write(const char* key, std::string value, std::function<void(PlayfabData&)> onSuccess) {
    platform::Json request = platform::Json::object();
    request["Data"] = platform::Json::object({{key, std::move(value)}});
    backend_.Call(
        "UpdateUserData", std::move(request),
        [user = user_, onSuccess = std::move(onSuccess)](const platform::Json&) {
            PlayfabData* record = user ? user() : nullptr;
            if (record != nullptr && onSuccess) onSuccess(*record);
        },
        [](const BackendError&) {});
}

void PlayfabHasAgeChecker::WriteAge(std::int32_t year) {
    if (!backend_.IsClientLoggedIn()) {
        cachedActions_.push_back({CachedPFActionType::Age, year});
        return;
    }
    Write(AGE_KEY, std::to_string(year), [](PlayfabData& record) { record.TrackBirthyearAdded(); });
}

void PlayfabHasAgeChecker::WriteTOSAccepted() {
    if (!backend_.IsClientLoggedIn()) {
        // Only the action is kept, so the ticks are those of the moment WriteCached sends it.
        cachedActions_.push_back({CachedPFActionType::ToS, 0});
        return;
    }
    Write(TOS_ACCEPTANCE_TICKS, std::to_string(nowTicks_()), [](PlayfabData& record) { record.TrackToSAccept(); });
}

void PlayfabHasAgeChecker::WriteDataAccepted(bool accepted) {
    if (!backend_.IsClientLoggedIn()) {
        cachedActions_.push_back({CachedPFActionType::Data, accepted ? 1 : 0});
        return;
    }
    // A refusal writes a fixed value instead of a time. The empty callback is allowed because
    // Write tests it first.
    Write(DATA_ACCEPTANCE_TICKS, accepted ? std::to_string(nowTicks_()) : std::string(DATA_ACCEPTANCE_DENIED_VAL), {});
}

void PlayfabHasAgeChecker::WriteCached() {
    // The queue is emptied before the loop because the writers append to it again when still
    // logged out, which would disturb a loop over the member itself.
    const auto actions = std::exchange(cachedActions_, {});
    for (const auto& action : actions) {
        switch (action.Type) {
            case CachedPFActionType::Age: WriteAge(action.Value); break;
            case CachedPFActionType::ToS: WriteTOSAccepted(); break;
            case CachedPFActionType::Data: WriteDataAccepted(action.Value > 0); break;
        }
    }
}

bool PlayfabHasAgeChecker::HasCachedAge() const {
    for (const auto& a : cachedActions_)
        if (a.Type == CachedPFActionType::Age) return true;
    return false;
}

bool PlayfabHasAgeChecker::HasCachedToS() const {
    for (const auto& a : cachedActions_)
        if (a.Type == CachedPFActionType::ToS) return true;
    return false;
}

bool PlayfabHasAgeChecker::HasCachedDataAcc() const {
    // A cached refusal has the value 0 and does not count.
    for (const auto& a : cachedActions_)
        if (a.Type == CachedPFActionType::Data && a.Value > 0) return true;
    return false;
}

}  // namespace scrivora
