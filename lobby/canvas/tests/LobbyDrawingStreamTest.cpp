// The host's join-resync stream over a lobby canvas: what a request queues, the step's
// point budget and rate, the cleanup of strokes gone meanwhile, and players who leave.
#include <gtest/gtest.h>

#include "core/ColorExt.h"
#include "lobby/canvas/LobbyDrawingStream.h"
#include "lobby/canvas/tests/LobbyCanvasTestRig.h"

namespace scrivora {
namespace {

using testing::LobbyCanvasRig;
using testing::Remote;

// A lobby canvas whose local player is the host, with a stream bound to it that sends into the
// same recorder as the canvas.
struct StreamRig : LobbyCanvasRig {
    LobbyDrawingStream* stream = nullptr;
    StreamRig() {
        net.host = true;
        stream = platform::SceneObject::Create(rig.runtime, "Stream")->AddComponent<LobbyDrawingStream>();
        // A disabled stream is not stepped by the rig's frames, so each test alone decides how
        // much time passes.
        stream->SetEnabled(false);  // stepped by hand below
        EXPECT_TRUE(stream->Bind(rig.drawing));
        stream->Net = &net;
    }
    void Add(const std::string& owner, std::int32_t ident, std::size_t points) {
        canvas->ReceiveLine(Remote(owner, ident, 1, 0, points), false);
        // The budget is counted in points, so the tests rely on the canvas keeping exactly the
        // number asked for.
        ASSERT_EQ(canvas->Find(owner, ident)->GetNumberOfPoints(), static_cast<int>(points));
    }
    // Idents sent in the step.
    std::vector<std::int32_t> StepOnce() {
        const std::size_t before = net.resyncs.size();
        // One second is far above the 1/25 s between steps, so every call here is due and only the
        // point budget limits what goes out.
        stream->Step(1.0);
        std::vector<std::int32_t> ids;
        for (std::size_t i = before; i < net.resyncs.size(); ++i) ids.push_back(net.resyncs[i].line.Ident);
        return ids;
    }
};

// SendTo on an empty canvas sends neither count nor strokes. An explicit count request is still
// answered with 0, because the newcomer is waiting for that number.
TEST(LobbyDrawingStream, AnEmptyCanvasQueuesNothingButTheCountIsAnswered) {
    StreamRig r;
    r.stream->SendTo("new");
    EXPECT_TRUE(r.net.countsTo.empty());
    EXPECT_EQ(r.stream->TaskCount(), 0u);
    r.stream->SendLineCount("new");
    EXPECT_EQ(r.net.countsTo, std::vector<std::string>{"new"});
    EXPECT_EQ(r.net.lastTotal, 0);
}

// The budget is checked after a stroke is added, so a stroke is never split and one larger than
// the budget still goes out. With strokes of 1000, 100, 100, 100 and 100 points the steps hold 1,
// then 3, then 1.
TEST(LobbyDrawingStream, EachStepEndsWithTheStrokeThatReachesTheBudget) {
    StreamRig r;
    r.Add("bob", 1, 1000);
    for (int i = 2; i <= 5; ++i) r.Add("bob", i, 100);
    r.stream->SendTo("new");
    EXPECT_EQ(r.net.lastTotal, 5);
    EXPECT_EQ(r.stream->TaskCount(), 5u);
    EXPECT_EQ(r.StepOnce(), std::vector<std::int32_t>{1});          // alone, over the budget
    EXPECT_EQ(r.StepOnce(), (std::vector<std::int32_t>{2, 3, 4}));  // 300 points end the step
    EXPECT_EQ(r.StepOnce(), std::vector<std::int32_t>{5});
    EXPECT_EQ(r.stream->TaskCount(), 0u);
    for (const auto& s : r.net.resyncs) {
        EXPECT_EQ(s.to, std::vector<std::string>{"new"});
        EXPECT_EQ(s.line.Owner, "bob");
    }
}

TEST(LobbyDrawingStream, TheRateSpacesTheStepsAndZeroNeverSends) {
    StreamRig r;
    // A stroke of 400 points uses up a whole step, so the number of messages equals the number of
    // steps that sent something.
    for (int i = 1; i <= 4; ++i) r.Add("bob", i, 400);
    r.stream->SendTo("new");
    r.stream->Step(0.03);
    EXPECT_TRUE(r.net.resyncs.empty());
    r.stream->Step(0.011);  // 0.041 s since the last step: above 1/25
    EXPECT_EQ(r.net.resyncs.size(), 1u);
    // The waiting starts over after a step that sent: 0.039 s is again below 0.04 s.
    r.stream->Step(0.039);
    EXPECT_EQ(r.net.resyncs.size(), 1u);
    r.stream->StreamingRate = 0;
    // Three strokes are still queued, yet 1000 s in total at rate 0 send none of them.
    for (int i = 0; i < 100; ++i) r.stream->Step(10.0);
    EXPECT_EQ(r.net.resyncs.size(), 1u);
}

// The queue holds references to strokes, not finished messages. What goes out is looked up at the
// time of sending, so changes made after the request are taken into account.
TEST(LobbyDrawingStream, StrokesGoneOrChangedSinceQueueingAndRepeatedRequests) {
    StreamRig r;
    for (int i = 1; i <= 4; ++i) r.Add("bob", i, 10);
    r.stream->SendTo("new");
    r.stream->SendTo("new");  // asked again: still once per stroke
    r.stream->SendTo("two");  // a second newcomer shares the messages
    r.canvas->ReceivePreciseDelete("bob", 2);
    r.canvas->ReceivePreciseUpdateColor("bob", 3, ColorExt::FromHex(0x00ff00));
    // This stroke is still on the canvas, unlike the deleted stroke 2, but being marked as deleted
    // is enough to keep it from being sent.
    r.canvas->Find("bob", 4)->MarkAsDeleted(true);
    r.stream->Step(1.0);
    ASSERT_EQ(r.net.resyncs.size(), 2u);
    EXPECT_EQ(r.net.resyncs[0].line.Ident, 1);
    EXPECT_EQ(r.net.resyncs[0].to, (std::vector<std::string>{"new", "two"}));
    EXPECT_EQ(r.net.resyncs[1].line.Ident, 3);
    // The recolour came after queueing, and the message carries the new colour.
    EXPECT_EQ(r.net.resyncs[1].line.Color, 0x00ff00);
    EXPECT_EQ(r.stream->TaskCount(), 0u);
    // With no task left, the player is no longer listed as waiting.
    EXPECT_FALSE(r.stream->IsWaiting("new"));
}

TEST(LobbyDrawingStream, APlayerWhoLeavesIsNoLongerWaitedFor) {
    StreamRig r;
    r.Add("bob", 1, 400);
    r.Add("bob", 2, 400);
    r.stream->SendTo("gone");
    EXPECT_TRUE(r.stream->IsWaiting("gone"));
    r.StepOnce();  // stroke 1 went out
    // Stroke 2 is still queued, so the second player is added to it. Stroke 1 has already left and
    // is queued again behind it, which explains the order 2, 1 below.
    r.stream->SendTo("stay");
    r.stream->HandlePlayerGone("gone");
    EXPECT_FALSE(r.stream->IsWaiting("gone"));
    EXPECT_EQ(r.StepOnce(), std::vector<std::int32_t>{2});
    // The player who left is taken off the receivers of a task that others still wait for, while
    // the task itself stays.
    EXPECT_EQ(r.net.resyncs.back().to, std::vector<std::string>{"stay"});
    EXPECT_EQ(r.StepOnce(), std::vector<std::int32_t>{1});  // queued anew for the second one
    r.stream->SendTo("gone2");
    r.stream->HandlePlayerGone("gone2");
    EXPECT_TRUE(r.StepOnce().empty());  // removed by the cleanup, not sent
    EXPECT_EQ(r.stream->TaskCount(), 0u);
}

// A second stream on the same client would send every stroke twice, so Bind refuses it and the
// registered one stays.
TEST(LobbyDrawingStream, TheFirstStreamOfAClientWins) {
    StreamRig r;
    auto* second = platform::SceneObject::Create(r.rig.runtime, "Stream2")->AddComponent<LobbyDrawingStream>();
    EXPECT_FALSE(second->Bind(r.rig.drawing));
    EXPECT_EQ(r.rig.drawing.LobbyStream(), r.stream);
}

}  // namespace
}  // namespace scrivora
