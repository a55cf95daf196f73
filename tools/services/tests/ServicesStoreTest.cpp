// The services' SQLite state: issues and attachments survive a restart, keys count per
// project, and an attachment needs its issue.
#include <gtest/gtest.h>

#include "testsupport/TempDir.h"
#include "tools/services/ServicesStore.h"

namespace scrivora {
namespace {

TEST(ServicesStoreTest, IssuesSurviveARestartAndKeysCountPerProject) {
    testsupport::TempDir folder;
    const std::string path = (folder / "services.sqlite").string();
    std::int64_t first = 0;
    {
        ServicesStore store(path);
        const auto a = store.CreateIssue("MOBAUTO", "{}");
        const auto b = store.CreateIssue("MOBUSER", "{}");
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->key, "MOBAUTO-1");
        EXPECT_EQ(b->key, "MOBUSER-1");
        first = a->id;
        EXPECT_TRUE(store.AddAttachment(a->id, "log_MOBAUTO-1.txt", "text/plain", std::string("a\0b", 3)));
        EXPECT_FALSE(store.AddAttachment(999999, "x.txt", "", "x")) << "no attachment without its issue";
    }
    ServicesStore reopened(path);
    const auto again = reopened.Issue(first);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->attachments.size(), 1u);
    EXPECT_EQ(again->attachments[0].data, std::string("a\0b", 3));
    const auto next = reopened.CreateIssue("MOBAUTO", "{}");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->key, "MOBAUTO-2");
    EXPECT_GT(next->id, first);
}

}  // namespace
}  // namespace scrivora
