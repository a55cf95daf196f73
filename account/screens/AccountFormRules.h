#pragma once
// The rules the account pages check before anything reaches the backend: the password
// rule, the birth-year field and the minimum age.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace scrivora {

namespace AccountFormRules {

inline constexpr std::size_t kMinPasswordLength = 6;
inline constexpr std::size_t kMaxPasswordLength = 100;
inline constexpr int kMinimumAge = 13;
// A birth year further back than this is taken for a typing error.
inline constexpr int kOldestAgeYears = 120;
// The months of the age page's drop-down; any index from here on means "no month chosen".
inline constexpr int kMonthCount = 12;

// Not empty, no white space at either end, 6 to 100 characters (UTF-16 units, as typed).
bool IsValidPassword(std::string_view password);

// The age page's reading of its fields.
struct YearCheck {
    bool submitAllowed = false;
    bool clearYearField = false;  // a year after the current one is wiped
    std::optional<int> year;      // the accepted birth year
};
YearCheck CheckBirthYear(std::string_view yearText, int monthIndex, int currentYear);

// Days from the first of the month (0-11) in `year` until `now`, divided by 365, above 13.
bool IsOldEnough(int year, int monthIndex, std::chrono::system_clock::time_point now);

int CurrentYear(std::chrono::system_clock::time_point now);

// White space trimmed from both ends (what the pages write back into their fields).
std::string Trimmed(std::string_view text);

}  // namespace AccountFormRules

}  // namespace scrivora
