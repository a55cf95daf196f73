// The makers' service basics: .NET ticks from and to UTC, the badge date format it writes, and the
// badge list decoder that refuses malformed entries.
#include "account/MakersService.h"

#include <charconv>
#include <ctime>

#include "core/EnumNames.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"

namespace scrivora {

// Converts the service's data between its wire forms and the client's types: texts to path
// segments, clock times to ticks, badges to JSON and back. DecodeBadges reads each date through
// ParseGrantedDate and EncodeBadges writes it through FormatGrantedDate. A badge keeps its UTC
// instant and its offset apart, so it is written back in the offset it came with. No state is held
// between calls.
std::string PathSegment(std::string_view text) { return platform::UrlPathSegment(text); }

namespace Ticks {

std::int64_t FromUtc(std::chrono::system_clock::time_point at) {
    // Counts 100 ns units since 1970 before the epoch is added: one second after it gives
    // 10'000'000.
    const auto since = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kPerSecond>>>(
        at.time_since_epoch());
    return kUnixEpoch + since.count();
}

std::int64_t LocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // `tm_gmtoff` is seconds east of UTC, daylight saving included: at UTC+1 it is 3600, which
    // adds 36'000'000'000 ticks.
    return FromUtc(now) + static_cast<std::int64_t>(local.tm_gmtoff) * kPerSecond;
}

}  // namespace Ticks

namespace {

// Reads exactly `count` digits. The length is tested first, so callers may ask beyond the end, and
// the loop refuses a minus sign, which from_chars would accept.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + count, value);
    return true;
}

}  // namespace

std::optional<Badge> ParseGrantedDate(std::string_view t, BadgeType type) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The order matters: the || chain stops at the first failure, so the size test must come
    // before the first index. After it, positions 0 to 18 exist.
    if (!Digits(t, 0, 4, y) || t.size() < 19 || t[4] != '-' || !Digits(t, 5, 2, mo) || t[7] != '-' ||
        !Digits(t, 8, 2, d) || (t[10] != 'T' && t[10] != ' ') || !Digits(t, 11, 2, h) || t[13] != ':' ||
        !Digits(t, 14, 2, mi) || t[16] != ':' || !Digits(t, 17, 2, s))
        return std::nullopt;
    std::size_t at = 19;
    if (at < t.size() && t[at] == '.') {
        ++at;
        const std::size_t start = at;
        while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
        // A fraction needs one to nine digits; it is checked for form and then dropped, as badges
        // keep whole seconds.
        if (at == start || at - start > 9) return std::nullopt;
    }
    int offset = 0;
    if (at < t.size() && (t[at] == 'Z' || t[at] == 'z')) {
        ++at;
    } else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
        int oh = 0, om = 0;
        if (!Digits(t, at + 1, 2, oh) || at + 3 >= t.size() || t[at + 3] != ':' || !Digits(t, at + 4, 2, om) ||
            oh > 14 || om > 59)
            return std::nullopt;
        // Minutes east of UTC: "+01:00" gives 60 and "-00:30" gives -30, the sign covering hours
        // and minutes alike.
        offset = (oh * 60 + om) * (t[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;  // the offset is part of the form
    }
    if (at != t.size()) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    // ok() refuses days the month lacks, such as February 30. Second 60, a leap second, passes and
    // rolls into the next minute below.
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    const auto local =
        std::chrono::sys_days{date} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
    // Local time minus offset is the instant: 10:00 at +01:00 is stored as 09:00 UTC, with 60
    // beside it.
    return Badge{type, std::chrono::time_point_cast<std::chrono::seconds>(local - std::chrono::minutes{offset}),
                 offset};
}

std::string FormatGrantedDate(const Badge& badge) {
    const auto local = badge.GrantedDate + std::chrono::minutes{badge.OffsetMinutes};
    const auto days = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{local - days};
    // The sign is printed on its own, as -30 / 60 is 0 and would lose it; -30 comes out as
    // "-00:30".
    const int offset = badge.OffsetMinutes < 0 ? -badge.OffsetMinutes : badge.OffsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), badge.OffsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return text;
}

std::string Badge::ToString() const {
    return "Type: " + EnumToString(Type) + " / GrantDate: " + FormatGrantedDate(*this);
}

std::optional<std::vector<Badge>> DecodeBadges(std::string_view body, std::string* reason) {
    const auto fail = [reason](std::string why) -> std::optional<std::vector<Badge>> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    std::string error;
    const auto json = platform::ParseJson(body, &error);
    if (!json) return fail("unreadable JSON: " + error);
    if (!json->is_array() || json->size() > kMaxBadges) return fail("not a list of badges");
    std::vector<Badge> badges;
    // One bad entry refuses the whole list, so the caller never gets part of it.
    for (const auto& item : *json) {
        if (!item.is_object()) return fail("a badge is not an object");
        const auto type = item.find("Type");
        const auto date = item.find("GrantedDate");
        if (type == item.end() || !type->is_number_integer() || date == item.end() || !date->is_string())
            return fail("a badge lacks its type or date");
        const auto number = type->get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return fail("a badge type is out of range");
        auto badge = ParseGrantedDate(date->get<std::string>(), static_cast<BadgeType>(number));
        if (!badge) return fail("a badge date is not an ISO 8601 time with offset");
        badges.push_back(*badge);
    }
    return badges;
}

// Writes the type as the number DecodeBadges requires. A date read with "Z" comes out with
// "+00:00".
std::string EncodeBadges(const std::vector<Badge>& badges) {
    platform::Json list = platform::Json::array();
    for (const auto& b : badges)
        list.push_back(platform::Json::object(
            {{"Type", static_cast<std::int32_t>(b.Type)}, {"GrantedDate", FormatGrantedDate(b)}}));
    return platform::DumpJson(list);
}

}  // namespace scrivora
