#pragma once
// The age, terms and data-collection records in the player's user data: written at once
// while the backend client is logged in, queued until the next login otherwise.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"

namespace scrivora {

class BackendClient;
class PlayfabData;

class PlayfabHasAgeChecker {
public:
    // The constructor's required seam, for the composed client's census.
    void ListWiring(WiringGaps& gaps) const { gaps.Check(user_); }
    static constexpr const char* AGE_KEY = "A_YR";
    static constexpr const char* TOS_ACCEPTANCE_TICKS = "A_TOS";
    static constexpr const char* DATA_ACCEPTANCE_TICKS = "A_DATA";
    static constexpr const char* DATA_ACCEPTANCE_DENIED_VAL = "-1";

    enum class CachedPFActionType { Age = 0, ToS = 1, Data = 2 };
    struct CachedPFAction {
        CachedPFActionType Type;
        std::int32_t Value = 0;
    };

    // `user` gives the identity record of the logged-in player (none while there is none);
    // `nowTicks` the local time in ticks of 100 ns since the year 1 (the system clock if unset).
    PlayfabHasAgeChecker(BackendClient& backend, std::function<PlayfabData*()> user,
                         std::function<std::int64_t()> nowTicks = {});

    void WriteAge(std::int32_t year);
    void WriteTOSAccepted();
    void WriteDataAccepted(bool accepted);
    // Sends every queued write in order, then empties the queue. Only while logged in.
    void WriteCached();

    bool HasCachedStuff() const { return !cachedActions_.empty(); }
    bool HasCachedAge() const;
    bool HasCachedToS() const;
    bool HasCachedDataAcc() const;
    const std::vector<CachedPFAction>& CachedActions() const { return cachedActions_; }

    // Local time now in ticks of 100 ns since 0001-01-01.
    static std::int64_t LocalNowTicks();

private:
    void Write(const char* key, std::string value, std::function<void(PlayfabData&)> onSuccess);

    BackendClient& backend_;
    RequiredHook<PlayfabData*()> user_{"PlayfabHasAgeChecker", "user"};
    // Optional: tests fix the day; the constructor puts the local clock in otherwise.
    OptionalHook<std::int64_t()> nowTicks_;
    std::vector<CachedPFAction> cachedActions_;
};

}  // namespace scrivora
