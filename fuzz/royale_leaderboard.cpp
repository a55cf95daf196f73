// Leaderboard answers of the battle-royale service, with the deadline's date-time.
#include "fuzz/royale_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    royale_fuzz::Quiet();
    scrivora::BRLeaderboardResponse board;
    // RoundTrip resets board before decoding and returns false for bytes that do not decode, so
    // the checks below see only a board that also survived re-encoding.
    if (!royale_fuzz::RoundTrip(std::span<const std::uint8_t>(data, size), board)) return 0;
    (void)board.RequesterIsTopTen();
    if (board.MonthRewardDeadline) {
        const std::int64_t ticks = board.MonthRewardDeadline->ToTicks();
        if (ticks < 0 || ticks > scrivora::BRDateTime::kMaxTicks) std::abort();
    }
    return 0;
}
