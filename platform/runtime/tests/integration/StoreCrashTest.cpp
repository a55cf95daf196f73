// Kills a child process mid-write and checks that every write it acknowledged is in the store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/TempDir.h"

namespace scrivora::platform {
namespace {

// A child process writes keys as fast as it can and reports each finished write through
// a pipe; the parent kills it mid-stream. Every write the child reported must be there.
TEST(StoreCrashTest, AcknowledgedWritesSurviveAKilledProcess) {
    testsupport::TempDir dir;
    const auto file = dir / "preferences.sqlite";
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        SqliteKeyValueStore store(file);
        for (std::int32_t i = 0;; ++i) {
            store.SetInt("key" + std::to_string(i), i);
            store.SetString("last", std::to_string(i));
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    std::int32_t acknowledged = -1;
    std::int32_t value = 0;
    // Bounded: stop after 300 acknowledged writes (or if the child dies early).
    while (acknowledged < 300 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) acknowledged = value;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(acknowledged, 300);

    SqliteKeyValueStore reopened(file);
    ASSERT_TRUE(reopened.IsPersistent());
    for (std::int32_t i = 0; i <= acknowledged; ++i) ASSERT_EQ(reopened.GetInt("key" + std::to_string(i)), i) << i;
    const int last = std::stoi(reopened.GetString("last", "-1"));
    EXPECT_GE(last, acknowledged);
}

}  // namespace
}  // namespace scrivora::platform
