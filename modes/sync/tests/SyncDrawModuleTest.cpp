// The Sync canvas on one client: received strokes by id (repeats, bulk deletions, the
// sort-order counter), the drawer's strokes, undo and redo streamed through the local
// player, drawing only behind an open curtain, and the moderation cover fed at most once
// per frame, with the new strokes alone while strokes only arrive.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "drawing/VectorDrawingContainer.h"
#include "drawing/elements/DrawableElement.h"
#include "match/moderation/ContentModerationManager.h"
#include "match/tests/MatchClientScope.h"
#include "modes/sync/screens/SyncDrawModule.h"
#include "testsupport/match/MatchCanvasRig.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Records what the canvas hands to the local player (the player's stand-in).
struct RecordingSender final : ISyncCanvasSender {
    std::vector<std::string> calls;
    std::vector<LineInformation> added;
    void DrawAddLine(const LineInformation& line) override {
        added.push_back(line);
        calls.push_back("add " + std::to_string(line.Ident));
    }
    void DrawCallClear() override { calls.push_back("clear"); }
    void DrawCallDeletePrecise(std::int32_t id) override { calls.push_back("delete " + std::to_string(id)); }
    void DrawCallDeleteRow(std::int32_t, std::int32_t) override { calls.push_back("deleterow"); }
    void DrawCallUpdatePosition(std::int32_t, std::int32_t, const LineInformation&) override {}
    void DrawCallUpdatePrecise(std::int32_t id, platform::Color) override {
        calls.push_back("color " + std::to_string(id));
    }
    void DrawCallUpdateRow(std::int32_t, std::int32_t, platform::Color) override { calls.push_back("colorrow"); }
    void SendPixelArtStateIfDrawer(const std::vector<std::uint8_t>&, std::int32_t) override {
        calls.push_back("pixel");
    }
};

struct SyncCanvasRig : testsupport::MatchCanvasRig<SyncDrawModule> {
    RecordingSender sender;
    bool curtainOpen = true;
    bool moderation = false;

    SyncCanvasRig() : MatchCanvasRig("SyncCanvas") {
        canvas->player = &sender;
        canvas->CurtainIsOpen = [this] { return curtainOpen; };
        canvas->ImageModerationOn = [this] { return moderation; };
        Start();
    }
    static LineInformation Line(std::int32_t id, std::int16_t sortingOrder = 0, std::string owner = "ann") {
        LineInformation line = testing::Record(DrawElementT::Line, {{0.1f, 0.1f}, {0.3f, 0.4f}, {0.5f, 0.2f}});
        line.Ident = id;
        line.SortingOrder = sortingOrder;
        line.Owner = std::move(owner);
        return line;
    }
    int Elements() const { return static_cast<int>(lines->Children().size()); }
};

TEST(SyncDrawModule, TheSameStrokeTwiceSpawnsOneElement) {
    SyncCanvasRig r;
    r.canvas->Configure(false, true);
    r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(7));
    r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(7));
    r.rig.Frame();
    EXPECT_EQ(r.canvas->CurrentLines.size(), 1U);
    EXPECT_EQ(r.Elements(), 1);
}

TEST(SyncDrawModule, AFullRecordDeletesMissingStrokesAndKeepsKnownOnes) {
    SyncCanvasRig r;
    r.canvas->Configure(false, true);
    for (int id : {1, 2, 3}) r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(id));
    DrawableElement* kept = r.canvas->CurrentLines.at(2).Get();
    VectorDrawingContainer record({SyncCanvasRig::Line(2), SyncCanvasRig::Line(3), SyncCanvasRig::Line(4)});
    r.canvas->Screen().ShowDrawing(record, false);
    r.rig.Frame();
    std::vector<std::int32_t> ids;
    for (const auto& [id, element] : r.canvas->CurrentLines) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(r.canvas->CurrentLines.at(2).Get(), kept);
    EXPECT_EQ(r.Elements(), 3);
}

TEST(SyncDrawModule, ReceivedSortingOrderRaisesTheCounterOnlyUpwards) {
    SyncCanvasRig r;
    r.canvas->Configure(false, true);
    r.canvas->SetStrokeCount(10, false);
    r.canvas->ReceiveLine(SyncCanvasRig::Line(1, 40), true);
    EXPECT_EQ(r.canvas->StrokeCount(false), 41);
    r.canvas->SetStrokeCount(10, false);
    r.canvas->ReceiveLine(SyncCanvasRig::Line(2, 5), true);
    EXPECT_EQ(r.canvas->StrokeCount(false), 10);
}

TEST(SyncDrawModule, UnknownDeletionsAndRecoloursChangeNothing) {
    SyncCanvasRig r;
    r.canvas->Configure(false, true);
    r.canvas->ReceiveLine(SyncCanvasRig::Line(1), true);
    r.canvas->ReceiveDeletePrecise(99);
    r.canvas->ReceiveUpdatePrecise(98, platform::Color{1, 0, 0, 1});
    EXPECT_EQ(r.canvas->CurrentLines.size(), 1U);
    r.canvas->ReceiveDeletePrecise(1);
    EXPECT_TRUE(r.canvas->CurrentLines.empty());
}

TEST(SyncDrawModule, AReceivedClearEmptiesTheWatchersCanvas) {
    SyncCanvasRig r;
    r.canvas->Configure(false, true);
    for (int id : {1, 2}) r.canvas->ReceiveLine(SyncCanvasRig::Line(id), true);
    r.canvas->Screen().ReceiveClear();
    r.rig.Frame();
    EXPECT_FALSE(r.canvas->HasLines());
    EXPECT_EQ(r.Elements(), 0);
}

TEST(SyncDrawModule, TheDrawerCannotDrawBehindAClosedCurtain) {
    SyncCanvasRig r;
    r.canvas->Configure(true, true);
    r.curtainOpen = false;
    EXPECT_TRUE(r.canvas->UserIsDrawer);
    EXPECT_FALSE(r.canvas->CanDraw());
    r.Stroke({-1, -1}, {1, 1});
    EXPECT_TRUE(r.sender.added.empty());
    r.curtainOpen = true;
    EXPECT_TRUE(r.canvas->CanDraw());
    r.canvas->Configure(false, true);
    EXPECT_FALSE(r.canvas->CanDraw());
}

TEST(SyncDrawModule, UndoAndRedoOfAStrokeAreStreamedUnderItsId) {
    SyncCanvasRig r;
    r.canvas->Configure(true, true);
    r.Stroke({-1, -1}, {1, 1});
    ASSERT_EQ(r.sender.added.size(), 1U);
    const std::int32_t id = r.sender.added[0].Ident;
    EXPECT_TRUE(r.canvas->CurrentLines.contains(id));
    // Undo steps are rate-limited: a second apart passes the gate.
    r.rig.clock->Advance(1.0);
    r.canvas->Undo(DrawingToolTrigger::Button);
    r.rig.clock->Advance(1.0);
    r.canvas->Redo(DrawingToolTrigger::Button);
    ASSERT_EQ(r.sender.calls, (std::vector<std::string>{"add " + std::to_string(id), "delete " + std::to_string(id),
                                                        "add " + std::to_string(id)}));
    EXPECT_EQ(r.sender.added[1].Points, r.sender.added[0].Points);
    // Undone strokes stay on the canvas (inactive) and are left out of the picture.
    r.rig.clock->Advance(1.0);
    r.canvas->Undo(DrawingToolTrigger::Button);
    EXPECT_TRUE(r.canvas->CurrentLines.contains(id));
    EXPECT_TRUE(r.canvas->GetDrawingAsLineInfo(false, true).empty());
}

TEST(SyncDrawModule, AWatcherSpawnsARedoneStrokeAnewAfterItsDeletion) {
    SyncCanvasRig r;
    r.canvas->Configure(false, true);
    r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(3));
    r.canvas->ReceiveDeletePrecise(3);
    r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(3));
    r.rig.Frame();
    EXPECT_EQ(r.canvas->CurrentLines.size(), 1U);
    EXPECT_EQ(r.Elements(), 1);
}

TEST(SyncDrawModule, ModerationGetsThePictureOncePerFrameAndNeverWhenOff) {
    SyncCanvasRig r;
    MatchContext match;
    auto* cover = platform::SceneObject::Create(r.rig.runtime, "Cover")->AddComponent<ConModDrawing>(match);
    r.canvas->ModerateDrawing = platform::Handle<ConModDrawing>(cover);
    r.canvas->Configure(false, true);
    for (int id = 1; id <= 20; ++id) r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(id));
    r.rig.Frame();
    EXPECT_EQ(r.canvas->ModerationHandOvers(), 0U);

    r.moderation = true;
    for (int id = 21; id <= 60; ++id) r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(id));
    r.rig.Frame();
    r.rig.Frame();
    EXPECT_EQ(r.canvas->ModerationHandOvers(), 1U);
    EXPECT_EQ(cover->StoredDrawing().size(), 60U);
    // The local player's own strokes coming back do not go to the cover.
    r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(61, 0, "me"));
    r.rig.Frame();
    EXPECT_EQ(r.canvas->ModerationHandOvers(), 1U);
}


// A watcher with image moderation on: the client's match context (moderation of drawings
// on), its moderation manager and the cover over the canvas's strokes.
struct ModeratedWatcher : match_test::MatchClientScope {
    SyncCanvasRig r;
    ConModDrawing* cover = nullptr;
    ModeratedWatcher() {
        match.Safety().ModerateContent.SetValue(true);
        ModerationHooks hooks;
        hooks.now = [] { return std::chrono::steady_clock::time_point{}; };
        platform::SceneObject::Create(r.rig.runtime, "ContentModeration")
            ->AddComponent<ContentModerationManager>(match, std::move(hooks));
        cover = platform::SceneObject::Create(r.rig.runtime, "Cover")->AddComponent<ConModDrawing>(match);
        cover->LineContainer = r.lines;
        r.canvas->ModerateDrawing = platform::Handle<ConModDrawing>(cover);
        r.moderation = true;
        r.canvas->Configure(false, true);
    }
    // The whole picture as the cover must hold it: every stroke on the canvas, by id.
    std::vector<LineInformation> Picture() const {
        std::vector<LineInformation> picture;
        for (const auto& [id, handle] : r.canvas->CurrentLines)
            if (const DrawableElement* e = handle.Get())
                if (auto record = e->ToLineInformation(false, true)) picture.push_back(std::move(*record));
        return picture;
    }
};

// Each step is what arrives in one frame ("+n" a stroke, "+n!" one of the local player's
// own, "-n" a deletion, "~n" a recolouring, "c" a clear) and how the cover was handed the
// picture at that frame: 'A' the new strokes appended, 'R' the whole picture, '-' nothing.
TEST(SyncDrawModule, TheCoverIsHandedOnlyNewStrokesAndAlwaysHoldsTheWholePicture) {
    struct Step {
        std::vector<std::string> arrive;
        char handOver;
    };
    const std::vector<Step> steps = {
        {{"+1", "+2", "+3"}, 'R'},  // the first picture is set whole
        {{"+4"}, 'A'},
        {{"+5", "+6"}, 'A'},  // two strokes in one frame: one append
        {{"-5"}, 'R'},
        {{"+5"}, 'R'},  // an undone deletion brings back an id below those held
        {{"+7"}, 'A'},
        {{"~3"}, 'R'},
        {{"+9!"}, '-'},  // the local player's own stroke alone hands nothing over
        {{"+10"}, 'A'},  // ... but goes with the next one, as in the whole picture
        {{"c"}, '-'},    // the cover keeps the drawing it holds until strokes come
        {{"+11"}, 'R'},  // the cleared canvas: set whole
        {{"+12"}, 'A'},
        {{"-11", "-12"}, 'R'},  // the empty picture changes nothing in the cover
        {{"+13"}, 'R'},         // ... so the next one is set whole
    };
    ModeratedWatcher w;
    std::uint64_t handOvers = 0, replaces = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        for (const std::string& a : steps[i].arrive) {
            const bool own = a.back() == '!';
            const std::int32_t id = a.size() > 1 ? std::stoi(a.substr(1)) : 0;
            if (a[0] == '+') w.r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(id, 0, own ? "me" : "ann"));
            else if (a[0] == '-')
                w.r.canvas->ReceiveDeletePrecise(id);
            else if (a[0] == '~')
                w.r.canvas->ReceiveUpdatePrecise(id, platform::Color{1, 0, 0, 1});
            else
                w.r.canvas->Screen().ReceiveClear();
        }
        w.r.rig.Frame();
        handOvers += steps[i].handOver != '-' ? 1 : 0;
        replaces += steps[i].handOver == 'R' ? 1 : 0;
        EXPECT_EQ(w.r.canvas->ModerationHandOvers(), handOvers);
        EXPECT_EQ(w.r.canvas->ModerationReplaces(), replaces);
        if (steps[i].handOver != '-' && !w.Picture().empty()) {
            EXPECT_EQ(w.cover->StoredDrawing(), w.Picture());
        }
    }
    EXPECT_EQ(w.cover->StoredDrawing().size(), 1U);
}

// As when the cover was handed the whole picture at each change: a received drawing is
// covered, shown once the player accepts it, and covered again when it grows (a grown
// drawing was not accepted); a drawing accepted on another view shows here too.
TEST(SyncDrawModule, TheWatchersCoverCoversAndUncoversAsTheDrawingGrows) {
    ModeratedWatcher w;
    for (int id = 1; id <= 3; ++id) w.r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(id));
    w.r.rig.Frame();
    EXPECT_TRUE(w.cover->IsBlocked());
    EXPECT_FALSE(w.r.lines->ActiveSelf());
    w.cover->UnblockDrawing();
    EXPECT_FALSE(w.cover->IsBlocked());
    EXPECT_TRUE(w.r.lines->ActiveSelf());

    w.r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(4));
    w.r.rig.Frame();
    EXPECT_EQ(w.r.canvas->ModerationReplaces(), 1U);  // appended
    EXPECT_TRUE(w.cover->IsBlocked());
    EXPECT_FALSE(w.r.lines->ActiveSelf());

    // Accepting the same line objects elsewhere (the moderation panel's own view) releases it.
    w.match.Moderation().Manager()->GreenLightImageKey(w.cover->StoredKey());
    EXPECT_FALSE(w.cover->IsBlocked());
    EXPECT_TRUE(w.r.lines->ActiveSelf());

    // Moderation turned off: the next stroke shows the drawing.
    w.r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(5));
    w.r.rig.Frame();
    EXPECT_TRUE(w.cover->IsBlocked());
    w.match.Safety().ModerateContent.SetValue(false);
    w.r.canvas->ReceiveLineChunk(SyncCanvasRig::Line(6));
    w.r.rig.Frame();
    EXPECT_FALSE(w.cover->IsBlocked());
    EXPECT_EQ(w.cover->StoredDrawing().size(), 6U);
}

}  // namespace
}  // namespace scrivora
