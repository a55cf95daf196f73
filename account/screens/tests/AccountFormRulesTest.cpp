// Tests the age rule at its leap-day edges and the password length counted in code points.
#include "account/screens/AccountFormRules.h"

#include <gtest/gtest.h>

namespace scrivora {
namespace {

using namespace std::chrono;

TEST(AccountFormRules, AgeCountsDaysOver365) {
    const sys_days birth{2013y / June / 1};
    EXPECT_FALSE(AccountFormRules::IsOldEnough(2013, 5, birth + days(4745)));
    EXPECT_TRUE(AccountFormRules::IsOldEnough(2013, 5, birth + days(4745) + seconds(1)));
    EXPECT_TRUE(AccountFormRules::IsOldEnough(2013, 5, birth + days(4746)));
    // Thirteen calendar years are more than 4745 days (leap days), so the birth month passes.
    EXPECT_TRUE(AccountFormRules::IsOldEnough(2013, 5, sys_days{2026y / June / 1}));
    // Leap days let a birth month pass a few days early: July 2013 on 29 June 2026 (4746 days).
    EXPECT_TRUE(AccountFormRules::IsOldEnough(2013, 6, sys_days{2026y / June / 29}));
    EXPECT_FALSE(AccountFormRules::IsOldEnough(2013, 6, sys_days{2026y / June / 10}));
}

TEST(AccountFormRules, PasswordLengthCountsUnitsNotBytes) {
    EXPECT_TRUE(
        AccountFormRules::IsValidPassword("\xC3\xA9\xC3\xA9\xC3\xA9"
                                          "abc"));  // 6 units, 9 bytes
    EXPECT_FALSE(AccountFormRules::IsValidPassword(std::string(50, 'a') + std::string(51, 'b')));
    EXPECT_FALSE(AccountFormRules::IsValidPassword("abcdef\t"));
}

}  // namespace
}  // namespace scrivora
