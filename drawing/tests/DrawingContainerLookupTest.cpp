// Merge rules and callbacks of the drawing store.
#include <gtest/gtest.h>

#include <stdexcept>

#include "drawing/DrawingContainerLookup.h"

namespace scrivora {
namespace {

using Mode = DrawingContainer::RecordMode;
using Ptr = DrawingContainerLookup::DrawingPtr;

// The owner is fixed, so two strokes with the same ident differ at most in their points. With x =
// 3 the points are (3, 0) and (4, 1).
LineInformation Stroke(std::int32_t ident, float x = 0.0f) {
    LineInformation line;
    line.Ident = ident;
    line.Owner = "drawer";
    line.Points = {{x, 0.0f}, {x + 1.0f, 1.0f}};
    return line;
}

// The list goes in through the constructor and the header fields are set afterwards. The default
// id 1 is the drawing that the tests look up.
Ptr Record(Mode mode, std::uint32_t version, std::vector<LineInformation> lines, std::int32_t id = 1) {
    auto record = std::make_shared<VectorDrawingContainer>(std::move(lines));
    record->DrawingId = id;
    record->Mode = mode;
    record->Version = version;
    return record;
}

// Carries the same stroke that Stroke(ident) builds, so a hash computed in a test from a list of
// Stroke() values matches a drawing assembled from arrivals.
SingleLineArrival Arrival(std::int32_t ident, std::int32_t drawId = 1) {
    return SingleLineArrival{.Line = Stroke(ident), .DrawId = drawId, .Version = 0};
}

// Runs each mode with a version below, equal to and above the stored one. Overwrite and Append are
// accepted from the equal version on, while Lazy never touches a drawing that is already stored.
TEST(DrawingContainerLookupTest, MergeTable) {
    // Stored: version 5 with strokes 1 and 2. Incoming strokes 2 and 3.
    struct Case {
        Mode mode;
        std::uint32_t version;
        std::vector<std::int32_t> idents;  // stored afterwards
        // Counts only the calls caused by the second Upsert.
        int calls;
        // True if the store now holds the incoming object itself. It stays false for Append, which
        // adds strokes but keeps the stored version.
        bool replaced;
    };
    // Append with version 6 shows the merge: stroke 2 is already known and is skipped, stroke 3 is
    // added, so {1, 2} becomes {1, 2, 3} with one call. The last row casts 7 to a mode and expects
    // no change, even though its version is newer.
    const std::vector<Case> cases = {
        {Mode::Overwrite, 4, {1, 2}, 0, false}, {Mode::Overwrite, 5, {2, 3}, 1, true},
        {Mode::Overwrite, 6, {2, 3}, 1, true},  {Mode::Lazy, 4, {1, 2}, 0, false},
        {Mode::Lazy, 5, {1, 2}, 0, false},      {Mode::Lazy, 6, {1, 2}, 0, false},
        {Mode::Append, 4, {1, 2}, 0, false},    {Mode::Append, 5, {1, 2, 3}, 1, false},
        {Mode::Append, 6, {1, 2, 3}, 1, false}, {static_cast<Mode>(7), 6, {1, 2}, 0, false},
    };
    for (const auto& c : cases) {
        // A new store for each row, so that the merge of one row can't change the start of the
        // next.
        DrawingContainerLookup store;
        const Ptr original = Record(Mode::Overwrite, 5, {Stroke(1), Stroke(2)});
        store.Upsert(original);
        int calls = 0;
        store.SubscribeToDrawingUntilFinal(1, [&](const Ptr&) { ++calls; });
        // Drops any call made while subscribing, because a drawing with id 1 is already stored at
        // that point.
        calls = 0;
        const Ptr incoming = Record(c.mode, c.version, {Stroke(2), Stroke(3)});
        store.Upsert(incoming);
        std::vector<std::int32_t> idents;
        for (const auto& l : store.GetDrawing(1)->GetLines()) idents.push_back(l.Ident);
        const std::string name = std::string(RecordModeName(c.mode)) + " v" + std::to_string(c.version);
        EXPECT_EQ(idents, c.idents) << name;
        EXPECT_EQ(calls, c.calls) << name;
        // Compares pointers, not content, which tells a replaced record from a merged one.
        EXPECT_EQ(store.GetDrawing(1) == incoming, c.replaced) << name;
        // An accepted Append with version 6 still leaves 5 here; only a replacement brings its own
        // version along.
        EXPECT_EQ(store.GetDrawing(1)->Version, c.replaced ? c.version : 5u) << name;
    }
}

// Storing and notifying are separate decisions: an accepted Overwrite swaps the object each time,
// but subscribers are called only if the content differs.
TEST(DrawingContainerLookupTest, OverwriteNotifiesOnMovedPointsButNotOnSameContent) {
    DrawingContainerLookup store;
    store.Upsert(Record(Mode::Overwrite, 1, {Stroke(1)}));
    int calls = 0;
    store.AddCallback(1, true, [&](const Ptr&) { ++calls; });
    const Ptr same = Record(Mode::Overwrite, 1, {Stroke(1)});
    store.Upsert(same);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store.GetDrawing(1), same);                         // still replaces the stored object
    // The points go from (0, 0), (1, 1) to (3, 0), (4, 1). Since points don't enter the hash,
    // comparing hashes alone would miss this change and leave the subscriber with the old picture.
    store.Upsert(Record(Mode::Overwrite, 1, {Stroke(1, 3.0f)}));  // same hash, moved points
    EXPECT_EQ(calls, 1);
}

// Follows a one-time callback and a lasting one through the whole life of a drawing. Both are
// registered before anything is stored, so neither may run at registration.
TEST(DrawingContainerLookupTest, CallbacksOnceOnArrivalAndOnEachChangeUntilFinal) {
    DrawingContainerLookup store;
    std::vector<std::size_t> once, changes;
    store.GetOrWaitForDrawing(1, [&](const Ptr& d) { once.push_back(d->NumLines()); });
    store.SubscribeToDrawingUntilFinal(1, [&](const Ptr& d) { changes.push_back(d->NumLines()); });
    EXPECT_TRUE(once.empty());
    EXPECT_TRUE(changes.empty());

    // The first stroke creates drawing 1, which uses up the one-time callback; that is why `once`
    // stays at {1} while `changes` goes on to record 2.
    store.ReceiveSingleLine(Arrival(1));
    store.ReceiveSingleLine(Arrival(2));
    store.ReceiveSingleLine(Arrival(2));  // known id: no change, no call
    EXPECT_EQ(once, (std::vector<std::size_t>{1}));
    EXPECT_EQ(changes, (std::vector<std::size_t>{1, 2}));

    // The finished message arrives after the last stroke: subscribers hear it once.
    const std::int32_t finalHash = store.GetDrawing(1)->Hash();
    // The announced hash equals the current one, so the drawing turns final without a new stroke.
    // The subscriber gets one last call, again with 2 lines, and is then released.
    store.Finalize(1, finalHash);
    EXPECT_EQ(changes, (std::vector<std::size_t>{1, 2, 2}));
    EXPECT_FALSE(store.HasCallbacksForId(1));
    store.ReceiveSingleLine(Arrival(3));  // refused by the final record
    EXPECT_EQ(store.GetDrawing(1)->NumLines(), 2u);

    // Subscribing to a final drawing calls back now and keeps nothing.
    int late = 0;
    // The callback has to run before this call returns, because no later change would ever trigger
    // it.
    store.SubscribeToDrawingUntilFinal(1, [&](const Ptr&) { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_FALSE(store.HasCallbacksForId(1));
    int now = 0;
    store.GetOrWaitForDrawing(1, [&](const Ptr&) { ++now; });
    EXPECT_EQ(now, 1);
}

// The opposite order of the test above: the drawing becomes final through a stroke, not through
// Finalize().
TEST(DrawingContainerLookupTest, FinalHashAnnouncedBeforeLastStroke) {
    DrawingContainerLookup store;
    // The second argument is the drawing id and must be the 1 that the arrivals carry. The list
    // must be in sending order, since order enters the hash.
    const std::int32_t finalHash = VectorDrawingContainer::Hash(std::vector{Stroke(1), Stroke(2)}, 1);
    int calls = 0;
    store.SubscribeToDrawingUntilFinal(1, [&](const Ptr&) { ++calls; });
    store.ReceiveSingleLine(Arrival(1));
    // Only stroke 1 is there, so the hash doesn't match yet: no call is made and the subscription
    // has to survive.
    store.Finalize(1, finalHash);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(store.HasCallbacksForId(1));
    // This stroke completes the hash. The change and the final state are reported in one call, so
    // the count goes from 1 to 2 and not to 3.
    store.ReceiveSingleLine(Arrival(2));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(store.GetDrawing(1)->IsFinal());
    EXPECT_FALSE(store.HasCallbacksForId(1));
}

// Strokes may arrive in another order than they were sent. The hash depends on the order, so the
// store has to restore it before the drawing can become final, whether the finished message comes
// before or after the last stroke.
TEST(DrawingContainerLookupTest, ReorderedArrivalStillReachesFinalHash) {
    const std::vector<LineInformation> sent = {Stroke(1), Stroke(2), Stroke(3), Stroke(4)};
    const std::int32_t finalHash = VectorDrawingContainer::Hash(sent, 1);
    for (bool finishedFirst : {false, true}) {
        DrawingContainerLookup store;
        bool heardFinal = false;
        // The `||` keeps the flag set, so a later call with a drawing that isn't final couldn't
        // clear it.
        store.SubscribeToDrawingUntilFinal(1, [&](const Ptr& d) { heardFinal = heardFinal || d->IsFinal(); });
        if (finishedFirst) {
            // One stroke has to come first so that a record exists when the hash is announced. The
            // loop below sends stroke 2 again, which is skipped as known, so the strokes are
            // stored as 2, 3, 1, 4 and the last new one is 4.
            store.ReceiveSingleLine(Arrival(2));
            store.Finalize(1, finalHash);
        }
        for (int ident : {3, 1, 4, 2}) store.ReceiveSingleLine(Arrival(ident));
        if (!finishedFirst) store.Finalize(1, finalHash);
        const Ptr stored = store.GetDrawing(1);
        EXPECT_TRUE(stored->IsFinal()) << finishedFirst;
        EXPECT_EQ(stored->Hash(), finalHash);
        EXPECT_TRUE(heardFinal);
        EXPECT_FALSE(store.HasCallbacksForId(1));
    }
}

// In each pair the throwing callback is registered before the counting one, so `ran` reaches 2
// only if the store goes on after an exception. The stroke must stay stored as well.
TEST(DrawingContainerLookupTest, ThrowingCallbackDoesNotStopTheOthers) {
    DrawingContainerLookup store;
    int ran = 0;
    store.GetOrWaitForDrawing(1, [](const Ptr&) { throw std::runtime_error("screen gone"); });
    store.GetOrWaitForDrawing(1, [&](const Ptr&) { ++ran; });
    // An int is not a std::exception, so a handler for that type alone would let this one escape.
    store.SubscribeToDrawingUntilFinal(1, [](const Ptr&) { throw 42; });
    store.SubscribeToDrawingUntilFinal(1, [&](const Ptr&) { ++ran; });
    store.ReceiveSingleLine(Arrival(1));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(store.Count(), 1u);
}

// The outer callback registers another one while the store is running its callbacks. If the new
// one joined the same run, `inner` would already be 1 after the first stroke.
TEST(DrawingContainerLookupTest, CallbackAddedDuringRunWaitsForNextChange) {
    DrawingContainerLookup store;
    int inner = 0;
    store.GetOrWaitForDrawing(1, [&](const Ptr&) { store.AddCallback(1, false, [&](const Ptr&) { ++inner; }); });
    store.ReceiveSingleLine(Arrival(1));
    EXPECT_EQ(inner, 0);
    store.ReceiveSingleLine(Arrival(2));
    EXPECT_EQ(inner, 1);
}

TEST(DrawingContainerLookupTest, EditsAndBookkeeping) {
    DrawingContainerLookup store;
    store.Upsert(Record(Mode::Overwrite, 1, {Stroke(1), Stroke(2), Stroke(3)}, 1));
    store.Upsert(Record(Mode::Overwrite, 1, {Stroke(1)}, 7));
    int calls = 0;
    store.AddCallback(1, true, [&](const Ptr&) { ++calls; });
    const std::int32_t hash = store.GetDrawing(1)->Hash();
    // Colour enters the hash, so the hash must change even though no callback runs.
    store.Update(UpdateColorPreciseEdit{.LineId = 2, .Color = 0xFF, .DrawId = 1});
    EXPECT_NE(store.GetDrawing(1)->Hash(), hash);
    EXPECT_EQ(calls, 0);  // edits are shown by their own message handlers
    // Row ranges include both ends, so 3 to 3 removes stroke 3. The next edit removes stroke 1,
    // and the bulk edit names a drawing that isn't stored and does nothing. Of strokes 1, 2 and 3
    // only stroke 2 is left.
    store.DrawingDelete(DeleteRowEdit{.DrawingId = 1, .From = 3, .To = 3});
    store.DrawingDelete(DeletePreciseEdit{.DrawingId = 1, .LineInfoId = 1});
    store.DrawingDeleteBulk(DeleteBulkEdit{.DrawingId = 99, .LineInfoIdsToKeep = {}});
    EXPECT_EQ(store.GetDrawing(1)->NumLines(), 1u);

    const auto state = store.GetState();
    ASSERT_EQ(state.size(), 2u);
    // GetState() pairs each id with its hash and starts with drawing 1, while All() starts with
    // drawing 7; the two don't share an order.
    EXPECT_EQ(state[0], std::make_pair(1, store.GetDrawing(1)->Hash()));
    EXPECT_EQ(store.All().front()->DrawingId, 7);

    // An edit that makes the drawing match its announced hash releases the subscribers.
    store.Finalize(1, VectorDrawingContainer::Hash(std::vector<LineInformation>{}, 1));
    EXPECT_EQ(calls, 0);
    store.DrawingClear(1);
    EXPECT_EQ(calls, 1);

    // Callbacks can be kept for an id that has no drawing yet, here 5 and later 6.
    store.AddCallback(5, false, [](const Ptr&) {});
    store.AddCallback(5, true, [](const Ptr&) {});
    store.ClearCallbacksForId(5);
    EXPECT_TRUE(store.HasCallbacksForId(5));  // only the one-time callbacks went
    store.ClearCallbacksForId(5);
    EXPECT_FALSE(store.HasCallbacksForId(5));

    store.AddCallback(6, true, [](const Ptr&) {});
    store.Remove(7);
    EXPECT_EQ(store.Count(), 1u);
    // Clear() has to drop waiting callbacks too, including those for id 6, which never had a
    // drawing.
    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_FALSE(store.HasCallbacksForId(6));
}

// A raster record is turned into a vector record before the merge. Version 2 is newer than the
// stored 1, so an empty Overwrite record would wipe the drawing; the Lazy mode prevents that.
TEST(DrawingContainerLookupTest, RasterUpsertConvertsAndCorruptPngKeepsStored) {
    DrawingContainerLookup store;
    store.Upsert(Record(Mode::Overwrite, 1, {Stroke(1)}));
    RasterizedDrawingContainer corrupt;
    corrupt.DrawingId = 1;
    corrupt.Version = 2;
    // Three bytes can't be a PNG, whose signature alone takes eight.
    corrupt.SetPngBytes({1, 2, 3});
    store.Upsert(corrupt);  // becomes an empty Lazy record: the stored drawing stays
    EXPECT_EQ(store.GetDrawing(1)->NumLines(), 1u);
}

}  // namespace
}  // namespace scrivora
