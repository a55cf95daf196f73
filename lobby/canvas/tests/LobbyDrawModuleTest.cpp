// The shared lobby canvas as player "me": what own actions send, how other players'
// actions apply, the join resync seen from the newcomer, the limits and the cache.
#include <gtest/gtest.h>

#include "core/ColorExt.h"
#include "lobby/canvas/tests/LobbyCanvasTestRig.h"

namespace scrivora {
namespace {

using testing::LobbyCanvasRig;
using testing::Remote;

// Counts the strokes an export would hold, so hidden owners' strokes and cleared ones are not in
// the number, while StrokeTotal tells what the canvas stores.
std::size_t Shown(LobbyDrawModule& c) { return c.GetDrawingAsLineInfo(false, false).size(); }

// The recorder keeps sent strokes in net.lines and every other message as text in net.calls, so
// the two lists are checked separately below.
TEST(LobbyCanvas, OwnActionsAndTheirUndoReachTheOthers) {
    LobbyCanvasRig r;
    r.Stroke({0, 0}, {1, 1});
    ASSERT_EQ(r.net.lines.size(), 1u);
    const LineInformation first = r.net.lines[0];
    EXPECT_EQ(first.Owner, "me");
    EXPECT_EQ(first.Layer, 1);
    // The sent ident also finds the stroke on the own canvas, which is what lets later undo,
    // recolour and clear messages name it by owner and ident.
    ASSERT_NE(r.canvas->Find("me", first.Ident), nullptr);
    EXPECT_EQ(r.view.contributors, std::set<std::string>{"me"});

    r.Wait(0.1);
    r.canvas->Undo(DrawingToolTrigger::Button);
    r.Wait(0.1);
    r.canvas->Redo(DrawingToolTrigger::Button);
    // The undo goes out as a delete message, but the redo goes out as a whole stroke. That is why
    // calls holds one entry and lines holds two, the second under the same ident as the first.
    ASSERT_EQ(r.net.calls.size(), 1u);
    EXPECT_EQ(r.net.calls[0], "delete me " + std::to_string(first.Ident));
    ASSERT_EQ(r.net.lines.size(), 2u);
    EXPECT_EQ(r.net.lines[1].Ident, first.Ident);

    DrawableElement* e = r.canvas->Find("me", first.Ident);
    // The undo count is taken as a base because the stroke and its redo may have left entries of
    // their own. Only the difference made by each recolour matters.
    const std::size_t undos = r.canvas->Undos().Count();
    r.canvas->OnSendUpdatePrecise(*e, e->RGBColor, e->RGBColor);  // same colour: sent, no undo entry
    EXPECT_EQ(r.canvas->Undos().Count(), undos);
    r.canvas->OnSendUpdatePrecise(*e, e->RGBColor, platform::Color{1, 0, 0, 1});
    EXPECT_EQ(r.canvas->Undos().Count(), undos + 1);
    // The colour travels as six hex digits without alpha, so {1, 0, 0, 1} becomes ff0000.
    EXPECT_EQ(r.net.calls.back(), "colour me " + std::to_string(first.Ident) + " ff0000");

    r.canvas->ExecuteClear(DrawingToolTrigger::Button, true, true);
    // The trailing 1 is the layer, the same one the stroke reported above.
    EXPECT_EQ(r.net.calls.back(), "clear me 1");
    // A cleared own stroke stays (for undo) but is neither exported nor streamed.
    EXPECT_NE(r.canvas->Find("me", first.Ident), nullptr);
    EXPECT_EQ(Shown(*r.canvas), 0u);
    EXPECT_TRUE(r.canvas->GetAllUnhiddenDrawablesFromMulti().empty());
}

// The arguments of Remote are owner, ident, layer, sort order and number of points, the last three
// being optional. A stroke is known by owner and ident together, never by the ident alone.
TEST(LobbyCanvas, RemoteStrokesByOwnerAndIdent) {
    LobbyCanvasRig r;
    r.canvas->ReceiveLine(Remote("bob", 1), false);
    r.canvas->ReceiveLine(Remote("bob", 1), false);           // a duplicate
    r.canvas->ReceiveLine(Remote("ann", 1), false);           // same ident, other owner
    r.canvas->ReceiveLine(Remote("ann", 2, 1, 0, 0), false);  // no points
    LineInformation ownerless = Remote("x", 3);
    ownerless.Owner.reset();
    r.canvas->ReceiveLine(ownerless, false);
    // Five lines arrive and two stay: bob's 1 and ann's 1. The duplicate, the stroke without
    // points and the one without an owner are refused, and they add no contributor and play no cue
    // either.
    EXPECT_EQ(r.canvas->StrokeTotal(), 2u);
    EXPECT_EQ(r.view.contributors, (std::set<std::string>{"ann", "bob"}));
    EXPECT_EQ(r.view.cues, 2);

    // A recolour of a stroke not on the canvas is not remembered for its arrival.
    r.canvas->ReceivePreciseUpdateColor("bob", 7, ColorExt::FromHex(0xff0000));
    r.canvas->ReceiveLine(Remote("bob", 7), false);
    // 0x102030 is the colour Remote gives its strokes, so the stroke came in with its own colour
    // and not with the earlier red.
    EXPECT_EQ(r.canvas->Find("bob", 7)->RGBColor.r, ColorExt::FromHex(0x102030).r);
    r.canvas->ReceivePreciseUpdateColor("bob", 7, ColorExt::FromHex(0xff0000));
    EXPECT_EQ(r.canvas->Find("bob", 7)->RGBColor.r, 1.0f);

    r.canvas->ReceivePreciseDelete("bob", 7);
    EXPECT_EQ(r.canvas->Find("bob", 7), nullptr);
    r.canvas->ReceivePreciseDelete("nobody", 1);  // nothing there: nothing happens

    // Ann now has stroke 1 on layer 1 and stroke 5 on layer 0, while bob's stroke 1 is on layer 1.
    // The clear has to match both owner and layer to leave the last two alone.
    r.canvas->ReceiveLine(Remote("ann", 5, 0), false);
    r.canvas->ReceiveClearFromUser("ann", 1);  // only ann's layer-1 strokes
    EXPECT_EQ(r.canvas->Find("ann", 1), nullptr);
    EXPECT_NE(r.canvas->Find("ann", 5), nullptr);
    EXPECT_NE(r.canvas->Find("bob", 1), nullptr);

    // The host's request takes every layer of the owner. Ann's stroke 5 on layer 0 goes too, her
    // entry disappears from the map, and bob's stroke 1 is the one left.
    r.canvas->HandleHostRequestToDeleteLines("ann");
    EXPECT_FALSE(r.canvas->ExistingLinesInMulti().contains("ann"));
    EXPECT_EQ(r.canvas->StrokeTotal(), 1u);
}

// Hiding a player is a local choice of view. The strokes still have to be stored and streamed,
// since a newcomer must get the full drawing whatever this player has hidden.
TEST(LobbyCanvas, HiddenOwnersStayOnTheCanvasButOutOfTheExport) {
    LobbyCanvasRig r;
    r.view.hidden.insert("bob");
    r.canvas->ReceiveLine(Remote("bob", 1), false);
    r.canvas->ReceiveLine(Remote("ann", 1), false);
    EXPECT_EQ(r.view.cues, 1);  // the hidden owner's stroke does not shake the cues
    EXPECT_EQ(r.canvas->GetAllUnhiddenDrawablesFromMulti().size(), 2u);  // streamed and counted
    auto exported = r.canvas->GetDrawingAsLineInfo(true, false);
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].Owner, "ann");
    // Visibility can change after the strokes have arrived: showing bob brings his stored stroke
    // into the export without it being received again, and hiding ann takes hers out.
    r.canvas->SetPlayerLinesVisible("bob", true);
    EXPECT_EQ(Shown(*r.canvas), 2u);
    r.canvas->SetPlayerLinesVisible("ann", false);
    EXPECT_EQ(Shown(*r.canvas), 1u);
}

// A layer's counter is the next free sort order, so it must stay above every order received.
// Otherwise a new stroke could be placed beneath one that is already there.
TEST(LobbyCanvas, ReceivedOrdersRaiseTheLayerCounters) {
    LobbyCanvasRig r;
    r.canvas->ReceiveLine(Remote("bob", 1, 2, 20000), false);
    // Order 20000 is taken, so the next free one is 20001. The later stroke with order 100 would
    // give only 101 and therefore changes nothing.
    EXPECT_EQ(r.canvas->SortOrder().GetLayerStrokeCount(2, false), 20001);
    r.canvas->ReceiveLine(Remote("bob", 2, 2, 100), false);  // never lowered
    EXPECT_EQ(r.canvas->SortOrder().GetLayerStrokeCount(2, false), 20001);
    std::vector<std::int32_t> strokes, fills;
    r.canvas->GetLayerStrokeCounts(strokes, fills);
    // Only layer 2 received a stroke, so layers 0 and 1 report 0. The fill counters are separate
    // and are not raised by strokes.
    EXPECT_EQ(strokes, (std::vector<std::int32_t>{0, 0, 20001}));  // by position, never negative
    EXPECT_EQ(fills, (std::vector<std::int32_t>{0, 0, 0}));
}

// A stroke owned by the local player can arrive from the network, for instance after a rejoin. The
// ident counter must then move up to it, or a new stroke could reuse an ident that is already
// taken and count as a duplicate.
TEST(LobbyCanvas, OwnStrokesComingBackAreOwnAgain) {
    LobbyCanvasRig r;
    r.canvas->ReceiveLine(Remote("me", 40), false);
    EXPECT_EQ(r.rig.drawing.StrokeIds().LastIdentifier(), 40);
    EXPECT_EQ(r.canvas->NumberOfOwnLines(), 1);
    r.Stroke({0, 0}, {1, 1});
    EXPECT_GT(r.net.lines.back().Ident, 40);
}

TEST(LobbyCanvas, StrokesOverTheLimitsAreDroppedAndCounted) {
    LobbyCanvasRig r;
    // The first number limits the strokes of one owner and the second those of the whole canvas.
    // Bob's third stroke breaks the first limit. Ann's stroke then fills the canvas to 3, so cid's
    // breaks the second, which makes two dropped out of five.
    r.canvas->Limits = {2, 3};
    for (int i = 1; i <= 3; ++i) r.canvas->ReceiveLine(Remote("bob", i), false);
    r.canvas->ReceiveLine(Remote("ann", 1), false);
    r.canvas->ReceiveLine(Remote("cid", 1), false);
    EXPECT_EQ(r.canvas->StrokeTotal(), 3u);
    EXPECT_EQ(r.canvas->DroppedOverLimit(), 2u);
    EXPECT_EQ(r.canvas->Find("bob", 3), nullptr);
    EXPECT_EQ(r.canvas->Find("cid", 1), nullptr);
}

// Follows the whole join: ask for the count, ask for the strokes once the count is known, then
// merge the resync with live messages that arrive in between. The order of the calls is the point
// of this test.
TEST(LobbyCanvas, JoinResyncFromTheNewcomersSide) {
    LobbyCanvasRig r;
    r.canvas->SendRequestWhenNecessary(false);
    EXPECT_EQ(r.net.calls, std::vector<std::string>{"count"});
    // A resync stroke nobody asked for is refused.
    r.canvas->ReceiveResyncLine(Remote("bob", 99));
    EXPECT_EQ(r.canvas->DroppedUnrequested(), 1u);
    EXPECT_EQ(r.canvas->ReceivedOnJoin(), 0);

    r.canvas->SetLayerStrokeCount({5, 6, 7}, {1, 1, 1}, 5);
    // The arguments of SetLayerStrokeCount are the stroke counters by layer, the fill counters by
    // layer, and the total of strokes to expect. That total becomes the 5 in "0/5".
    EXPECT_EQ(r.net.calls.back(), "state");  // the count's arrival asks for the strokes
    EXPECT_TRUE(r.canvas->IsLoadingDrawing());
    EXPECT_EQ(r.view.loading, "0/5");
    r.canvas->SetLayerStrokeCount({5, 6, 7}, {1, 1, 1}, 5);  // the host's second announcement
    // A repeated announcement must not ask for the strokes a second time, or the host would stream
    // the drawing again.
    EXPECT_EQ(std::count(r.net.calls.begin(), r.net.calls.end(), "state"), 1);

    // Live strokes do not advance the join's progress, which still reads 0 below. Only strokes
    // that come through ReceiveResyncLine count towards it.
    r.canvas->ReceiveLine(Remote("bob", 1), false);  // live first
    r.canvas->ReceiveClearFromUser("ann", 0);        // ann clears layer 0 meanwhile
    // How many of the awaited strokes a clear affects is not known here, so the count is asked for
    // again. A single delete concerns one stroke, and the expected number simply drops from 5 to
    // 4.
    EXPECT_EQ(r.net.calls.back(), "count");
    r.canvas->ReceivePreciseDelete("bob", 3);  // not yet received
    EXPECT_EQ(r.canvas->ExpectedOnJoin(), 4);
    EXPECT_EQ(r.view.loading, "0/4");

    r.canvas->ReceiveResyncLine(Remote("bob", 1));     // duplicate: counted, shown once
    r.canvas->ReceiveResyncLine(Remote("ann", 1, 0));  // cleared layer: dropped
    r.canvas->ReceiveResyncLine(Remote("ann", 2, 1));  // other layer: kept
    // All three resync strokes count, even the duplicate and the one from the cleared layer. If
    // dropped strokes were left out, the progress could never reach its end.
    EXPECT_EQ(r.view.loading, "3/4");
    r.canvas->ReceiveResyncLine(Remote("bob", 3));  // deleted before it came: dropped
    EXPECT_FALSE(r.canvas->IsLoadingDrawing());
    EXPECT_EQ(r.view.loading, std::nullopt);
    // Bob's stroke 1, received live, and ann's stroke 2 on the layer she did not clear remain.
    EXPECT_EQ(r.canvas->StrokeTotal(), 2u);
    EXPECT_NE(r.canvas->Find("ann", 2), nullptr);
    EXPECT_EQ(r.canvas->Find("ann", 1), nullptr);
    // The deleted stroke coming back live (an undo of the deletion) is shown.
    r.canvas->ReceiveLine(Remote("bob", 3), false);
    // The memory of a deletion holds only against resync strokes, which may be older than the
    // deletion. A live stroke is newer and wins.
    EXPECT_NE(r.canvas->Find("bob", 3), nullptr);
    // A smaller count later completes at once: received is kept.
    r.canvas->SetLayerStrokeCount({5, 6, 7}, {1, 1, 1}, 2);
    EXPECT_FALSE(r.canvas->IsLoadingDrawing());
}

// The host is the source of the drawing, so even the forced request sends nothing from it.
TEST(LobbyCanvas, TheHostNeverAsksAndAnEmptyCountAsksOnce) {
    LobbyCanvasRig r;
    r.net.host = true;
    r.canvas->SendRequestWhenNecessary(true);
    EXPECT_TRUE(r.net.calls.empty());
    r.net.host = false;
    r.canvas->SetLayerStrokeCount({}, {}, 0);
    r.canvas->SendRequestWhenNecessary(false);
    // A total of 0 still leads to one request for the strokes, and the unforced call after it adds
    // none. Passing true asks again regardless.
    EXPECT_EQ(r.net.calls, std::vector<std::string>{"state"});
    r.canvas->SendRequestWhenNecessary(true);
    EXPECT_EQ(r.net.calls.size(), 2u);
}

// Strokes that arrive before a lobby canvas exists are kept in the cache, and deletions and clears
// are applied to them there as well.
TEST(LobbyCanvas, TheMatchCacheIsReplayedWhenTheCanvasStarts) {
    testing::DrawingRig rig;
    LobbyDrawingCacheHandler& cache = rig.drawing.LobbyCache();
    cache.AddLine(Remote("bob", 1, 0));
    cache.AddLine(Remote("bob", 2, 1));
    cache.AddLine(Remote("ann", 1, 1));
    cache.RemoveLine("bob", 2);
    cache.RemoveLinesByOwner("ann", 1);
    auto copies = cache.GetAllLines();
    // Bob's stroke 2 is removed by owner and ident, and ann's stroke by owner and layer, which
    // leaves bob's stroke 1.
    ASSERT_EQ(copies.size(), 1u);
    copies[0].Ident = 50;  // copies are independent
    EXPECT_EQ(cache.GetAllLines()[0].Ident, 1);

    // The canvas is built by hand because the cache has to be filled before there is a canvas to
    // replay it into.
    testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    auto* canvas = platform::SceneObject::Create(rig.runtime, "LobbyCanvas")->AddComponent<LobbyDrawModule>();
    std::vector<platform::SceneObject*> layers{platform::SceneObject::Create(rig.runtime, "L0"),
                                               platform::SceneObject::Create(rig.runtime, "L1")};
    canvas->Setup(
        rig.drawing, services, accolades, [&] { return rig.clock->NowSeconds(); }, *layers[0]);
    canvas->InitLobby(layers);
    EXPECT_EQ(rig.drawing.LobbyCanvas(), canvas);
    rig.Frame();
    // By the end of the first frame the cached stroke is on the canvas and the cache is empty, so
    // nothing can be replayed twice.
    EXPECT_NE(canvas->Find("bob", 1), nullptr);
    EXPECT_EQ(cache.Count(), 0u);
    for (auto* l : layers) platform::SceneObject::DestroyImmediate(l);
    platform::SceneObject::DestroyImmediate(&canvas->Object());
    // The destroyed canvas has to take back its registration, or the drawing services would keep
    // pointing at a dead object.
    EXPECT_EQ(rig.drawing.LobbyCanvas(), nullptr);
}

}  // namespace
}  // namespace scrivora
