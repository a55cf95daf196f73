// The battle-royale service's records: error names, round results, leaderboard checks and date
// ticks clamped to years 1 to 9999.
#include "modes/ai/royale/BattleRoyaleRecords.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace scrivora {

const char* ToString(BRMLEnterError error) {
    switch (error) {
        case BRMLEnterError::Unavailable: return "Unavailable";
        case BRMLEnterError::Full: return "Full";
        case BRMLEnterError::TooLate: return "TooLate";
        case BRMLEnterError::ResponseInvalid: return "ResponseInvalid";
    }
    // The switch has no default case, so a number outside the four kinds, such as 7 cast to the
    // enum, ends up here.
    return "Unknown";
}

bool RoundEndInfo::PlayerOut(std::string_view id) const {
    return std::any_of(BootedPlayers.begin(), BootedPlayers.end(),
                       [id](const BRMLPlayerInfo& p) { return p.PlayerID == id; });
}

bool BRLeaderboardResponse::RequesterIsTopTen() const {
    // Must come first: the search below dereferences Requester for the entries it looks at.
    if (!Requester) return false;
    return std::any_of(TopTen.begin(), TopTen.end(),
                       [this](const BRLeaderboardEntry& e) { return e.PlayerID == Requester->PlayerID; });
}

std::int64_t BRDateTime::ToTicks() const {
    std::int64_t perUnit = 0;
    switch (TimeUnit) {
        case Unit::Days: perUnit = 864'000'000'000; break;
        case Unit::Hours: perUnit = 36'000'000'000; break;
        case Unit::Minutes: perUnit = 600'000'000; break;
        case Unit::Seconds: perUnit = 10'000'000; break;
        case Unit::Milliseconds: perUnit = 10'000; break;
        case Unit::Ticks: perUnit = 1; break;
        // Here Value is a marker and not a count, so the case returns by itself and perUnit stays
        // unused. A Value of 0 or 5 gives the epoch.
        case Unit::MinMax:
            if (Value == 1) return kMaxTicks;
            if (Value == -1) return 0;
            return kBattleRoyalUnixEpochTicks;
    }
    if (perUnit == 0) return kBattleRoyalUnixEpochTicks;  // an unknown unit
    // Clamp to 0001-01-01 .. 9999-12-31 without overflowing on the way.
    const std::int64_t maxCount = (kMaxTicks - kBattleRoyalUnixEpochTicks) / perUnit;
    // Comparing counts before multiplying keeps Value * perUnit inside 64 bits. For Days this
    // limit is -719162, so that count or a lower one gives tick 0, while a Value of 1 gives the
    // epoch plus 864'000'000'000.
    const std::int64_t minCount = -kBattleRoyalUnixEpochTicks / perUnit;
    if (Value >= maxCount) return kMaxTicks;
    if (Value <= minCount) return 0;
    return kBattleRoyalUnixEpochTicks + Value * perUnit;
}

// Inverse of ToTicks for ticks from 0 to kMaxTicks: the epoch is subtracted here and added back
// there.
BRDateTime BRDateTime::FromTicks(std::int64_t ticks) {
    BRDateTime t;
    t.Value = ticks - kBattleRoyalUnixEpochTicks;
    t.TimeUnit = Unit::Ticks;
    t.DateKind = Kind::Utc;
    return t;
}

BRCivilTime CivilFromTicks(std::int64_t ticks) {
    constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    std::int64_t days = ticks / kTicksPerDay, rest = ticks % kTicksPerDay;
    // Integer division truncates toward zero, so times before 0001-01-01 need a floor: tick -1
    // gives day 0 and rest -1, corrected to day -1 and rest 863'999'999'999.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    // Days since 1970-01-01, then the civil date of a day count.
    const std::int64_t z = days - 719162 + 719468;
    // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
    // days. The epoch has z 719468, hence era 4, doe 135080, yoe 369, doy 306 and mp 10: 1
    // January, with the year raised from 1969 to 1970.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    BRCivilTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.secondsOfDay = static_cast<int>(rest / 10'000'000);
    return t;
}

// Reverses the steps of CivilFromTicks. January and February belong to the March year before, so
// 1970-01-01 has y 1969, doe 135080 and daysSince1970 0. The day is simply added, so day 32 of
// January yields 1 February.
std::int64_t TicksFromCivil(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince1970 = era * 146097 + doe - 719468;
    return kBattleRoyalUnixEpochTicks + daysSince1970 * 864'000'000'000;
}

std::optional<std::int32_t> ParseDecimalAnswer(std::string_view body, std::string* error) {
    // isspace is undefined for negative values, which a plain char may hold for bytes above 127,
    // hence the cast.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t first = 0, last = body.size();
    while (first < last && blank(body[first])) ++first;
    while (last > first && blank(body[last - 1])) --last;
    std::string_view text = body.substr(first, last - first);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // At most one sign has been removed, so "+-5" fails here, as does an empty or blank body.
    const bool digits =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        if (error) *error = "Input string was not in a correct format: '" + std::string(body.substr(0, 40)) + "'";
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        // Stops long digit runs before they overflow 64 bits. The + 1 lets 2147483648 through for
        // the negative case: "-2147483648" is accepted, while "2147483648" fails the range test
        // below.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) break;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
        if (error) *error = "Value was either too large or too small for an Int32.";
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace scrivora
