// Tests the reversible settings' replace, confirm and revert rules, also when an action throws.
#include "core/persistence/ReversibleSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace scrivora {
namespace {

// Records which queued actions run, and in what order, as short marks appended to a string or as
// counters. Actions are queued under a name, then either ApplyOnce runs the apply side or Revert
// runs the cancel side; both use up what was queued.
TEST(ReversibleSettingsTest, ReplacingAndKeepingRules) {
    std::string log;
    auto note = [&](const char* text) { return [&log, text] { log += text; }; };
    ReversibleSettings<> settings;
    settings.ApplyOnce();
    settings.Revert();
    EXPECT_EQ(log, "");

    settings.AddApply("vol", note("a1"));
    // The second "vol" replaces the first, while passing false for "res" keeps both, so the log
    // reads a2r1r2.
    settings.AddApply("vol", note("a2"));
    settings.AddApply("res", note("r1"), false);
    settings.AddApply("res", note("r2"), false);
    settings.ApplyOnce();
    EXPECT_EQ(log, "a2r1r2");

    log.clear();
    settings.AddCancel("vol", note("c1"));
    settings.AddCancel("vol", note("c2"));
    // Cancels follow the opposite rule to applies: the first one under a name stays, so c2 is
    // dropped.
    settings.Revert();
    EXPECT_EQ(log, "c1");

    log.clear();
    settings.Add("A", note("+A1"), note("-A1"));
    settings.Add("B", note("+B"), note("-B"));
    // Adding "A" again swaps its actions but keeps its place ahead of "B".
    settings.Add("A", note("+A2"), note("-A2"));
    settings.Revert();
    EXPECT_EQ(log, "-A2-B");
    settings.ApplyOnce();  // nothing left after a revert
    EXPECT_EQ(log, "-A2-B");
}

TEST(ReversibleSettingsTest, ConfirmedChangesCannotBeReverted) {
    ReversibleSettings<int> settings;
    int applied = 0;
    int reverted = 0;
    settings.Add(
        "lang", [&](const int& p) { applied += p; }, [&](const int& p) { reverted += p; });
    settings.ApplyOnce(5);
    settings.Revert(5);
    EXPECT_EQ(applied, 5);
    EXPECT_EQ(reverted, 0);
}

TEST(ReversibleSettingsTest, ThrowingActionDoesNotLeaveActionsToRunTwice) {
    ReversibleSettings<> settings;
    int first = 0;
    settings.AddApply("a", [&] { ++first; });
    settings.AddApply("b", [] { throw std::runtime_error("broken"); });
    EXPECT_THROW(settings.ApplyOnce(), std::runtime_error);
    // The queue is empty even though the first pass was cut short, so "a" stays at one run and "b"
    // does not throw again.
    settings.ApplyOnce();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(settings.PendingApplyCount(), 0u);
}

}  // namespace
}  // namespace scrivora
