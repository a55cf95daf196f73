// Profile names become folder names under "profiles/": only a plain, short name passes.
#include <gtest/gtest.h>

#include "app/Bootstrap.h"
#include "app/ClientProfile.h"

namespace scrivora {
namespace {

TEST(ClientProfileTest, NamesThatCannotLeaveTheProfilesFolder) {
    // Each name goes through both the check and the folder builder. The length limit is 32: 32
    // letters pass and 33 fail. A hyphen is fine inside a name but not at its start, and bytes
    // outside ASCII are refused.
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"alice", true},
        {"Bot_07-b", true},
        {std::string(32, 'a'), true},
        {"", false},
        {std::string(33, 'a'), false},
        {"-x", false},
        {"..", false},
        {"a/b", false},
        {".hidden", false},
        {"a b", false},
        {"caf\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClientProfile::IsValidName(c.name), c.valid);
        // The folder builder applies the same rule itself and returns nothing for a refused name,
        // so a caller that skips the check still gets no path.
        EXPECT_EQ(ClientProfile::FolderFor("/data/scrivora", c.name).has_value(), c.valid);
    }
    EXPECT_EQ(ClientProfile::FolderFor("/data/scrivora", "alice"),
              std::filesystem::path("/data/scrivora/profiles/alice"));
}

TEST(ClientProfileTest, CommandLineSwitches) {
    std::string error;
    const char* full[] = {"scrivora", "--headless", "--profile", "bot1", "--frames", "120"};
    // The count includes the program name: six entries for one flag and two switches with values.
    const auto options = ParseBootOptions(6, full, error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->profile, "bot1");
    EXPECT_EQ(options->frames, 120);

    const char* none[] = {"scrivora"};
    const auto defaults = ParseBootOptions(1, none, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    EXPECT_TRUE(defaults->profile.empty());
    // An absent frame limit stays empty, which differs from a limit of 0.
    EXPECT_FALSE(defaults->frames);

    // Twenty nines exceed even a 64-bit integer. The parse must fail and name the switch, not wrap
    // or clamp the number.
    const char* overflow[] = {"scrivora", "--frames", "99999999999999999999"};
    EXPECT_FALSE(ParseBootOptions(3, overflow, error));
    EXPECT_NE(error.find("--frames"), std::string::npos);
}

}  // namespace
}  // namespace scrivora
