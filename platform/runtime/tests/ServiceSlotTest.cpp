// Tests service slots' fallbacks and installs, and the thread-bound scopes.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/runtime/ServiceSlot.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora::platform {
namespace {

struct Named {
    std::string name;
};

TEST(ServiceSlotTest, FallbackUntilInstalledAndAfterUninstall) {
    int made = 0;
    // The factory counts its calls, so the end of the test can prove that the fallback was built
    // once and reused.
    ServiceSlot<Named> slot([&made] {
        ++made;
        return std::make_shared<Named>(Named{"fallback"});
    });
    EXPECT_FALSE(slot.Installed());
    EXPECT_EQ(slot.Get()->name, "fallback");
    // Keeps the fallback object, so that the later check can compare identity and not merely the
    // name.
    auto held = slot.Get();

    auto installed = std::make_shared<Named>(Named{"device"});
    // Returns null because nothing was installed before; a fallback in use does not count as an
    // earlier install.
    EXPECT_EQ(slot.Install(installed), nullptr);
    EXPECT_TRUE(slot.Installed());
    EXPECT_EQ(slot.Get()->name, "device");

    // Uninstalling hands back the old service and returns to the same fallback object.
    EXPECT_EQ(slot.Install(nullptr), installed);
    EXPECT_EQ(slot.Get(), held);
    EXPECT_EQ(made, 1);
}

TEST(ServiceSlotTest, NoFactoryMeansNothingUntilInstalled) {
    ServiceSlot<Named> slot;
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(ThreadBoundTest, ScopesNestAndStayOnTheirThread) {
    Named a{"a"}, b{"b"};
    EXPECT_EQ(ThreadBound<Named>::Current(), nullptr);
    {
        ThreadBound<Named>::Scope outer(a);
        EXPECT_EQ(ThreadBound<Named>::Current(), &a);
        {
            ThreadBound<Named>::Scope inner(b);
            EXPECT_EQ(ThreadBound<Named>::Current(), &b);
        }
        // Leaving the inner scope brings back the outer object instead of clearing the slot.
        EXPECT_EQ(ThreadBound<Named>::Current(), &a);

        // Starts as non-null, so a null afterwards proves that the other thread wrote it. The join
        // makes the write visible before the check.
        Named* seenOnOtherThread = &b;
        std::thread([&] { seenOnOtherThread = ThreadBound<Named>::Current(); }).join();
        EXPECT_EQ(seenOnOtherThread, nullptr);
    }
    EXPECT_EQ(ThreadBound<Named>::Current(), nullptr);
}

}  // namespace
}  // namespace scrivora::platform
