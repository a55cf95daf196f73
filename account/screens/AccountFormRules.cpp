// The account form rules: password length in code points, the birth-year field, and age counted in
// days over 365.
#include "account/screens/AccountFormRules.h"

#include <charconv>

#include "app/dialogs/BoxManager.h"

namespace scrivora::AccountFormRules {

namespace {

// Holds the form checks as functions without state: the current time or year comes in as an
// argument, so the same input gives the same answer. A page first gets an accepted year from
// CheckBirthYear and then passes it to IsOldEnough with the same month index, counted from 0.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool IsValidPassword(std::string_view password) {
    if (password.empty()) return false;
    if (IsBlank(static_cast<unsigned char>(password.front())) || IsBlank(static_cast<unsigned char>(password.back())))
        return false;
    const std::size_t length = TextLengthInUnits(std::string(password));
    return length >= kMinPasswordLength && length <= kMaxPasswordLength;
}

YearCheck CheckBirthYear(std::string_view yearText, int monthIndex, int currentYear) {
    YearCheck check;
    if (monthIndex < 0 || monthIndex >= kMonthCount) return check;
    int year = 0;
    const char* end = yearText.data() + yearText.size();
    const auto [ptr, ec] = std::from_chars(yearText.data(), end, year);
    // The whole text must be a number: "200x" stops before its end, and an overflowing number sets
    // ec.
    if (yearText.empty() || ec != std::errc() || ptr != end) return check;
    if (year > currentYear) {
        check.clearYearField = true;
        return check;
    }
    // With 2024 as the current year, 1904 is accepted and 2025 is wiped. 1903 or a half-typed "19"
    // only keeps submit closed, so the player can go on typing.
    if (year >= currentYear - kOldestAgeYears) {
        check.year = year;
        check.submitAllowed = true;
    }
    return check;
}

bool IsOldEnough(int year, int monthIndex, std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // Month index 0 is January, while chrono counts from 1. The day is not asked for, so the first
    // stands in.
    const sys_days birth{std::chrono::year(year) / month(static_cast<unsigned>(monthIndex + 1)) / day(1)};
    const duration<double, std::ratio<86400>> elapsed = now - time_point_cast<system_clock::duration>(birth);
    // Exactly 13 * 365 = 4745 days is not yet enough; the comparison is strict.
    return elapsed.count() / 365.0 > kMinimumAge;
}

int CurrentYear(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    return static_cast<int>(year_month_day(floor<days>(now)).year());
}

std::string Trimmed(std::string_view text) {
    std::size_t from = 0, to = text.size();
    while (from < to && IsBlank(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && IsBlank(static_cast<unsigned char>(text[to - 1]))) --to;
    // For text of blanks alone both ends meet, and the result is empty.
    return std::string(text.substr(from, to - from));
}

}  // namespace scrivora::AccountFormRules
