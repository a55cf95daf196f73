// Session counters, cursors per tool, shared timed steps, finished-game counters, the
// analytics gate and the one-time legacy import.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/services/GameAnalyticsHandler.h"
#include "app/services/GameCursors.h"
#include "app/services/GamesPlayedTracker.h"
#include "app/services/LegacyImporter.h"
#include "app/services/SceneTimeMarker.h"
#include "app/services/SessionStatsLog.h"
#include "app/services/TimedStepHelper.h"
#include "app/services/standins/LoggingAnalyticsSink.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

// The order expected is a, b, Disconnection Timeout; a plain byte comparison would put the capital
// D first. Marker b receives both an int and a float, and its line shows the float value 0.5.
TEST(SessionStatsLog, CountsAndDumpsInTextOrder) {
    SessionStatsLog log;
    log.AddInt("b", 1);
    log.AddFloat("b", 0.5f);
    log.AddInt("a", 2);
    log.AddInt("Disconnection Timeout", 1);
    log.AddInt("Disconnection Timeout", 1);
    EXPECT_EQ(log.GetInt("a"), 2);
    // Reading an unknown marker gives 0, and the dump below shows that the read adds no line.
    EXPECT_EQ(log.GetInt("missing"), 0);
    EXPECT_EQ(log.Dump(), "Marker: a:2\nMarker: b:0.5\nMarker: Disconnection Timeout:2\n");

    SessionStatsLog spec;  // the documented example
    spec.AddInt("a", 2);
    spec.AddFloat("b", 0.5f);
    EXPECT_EQ(spec.Dump(), "Marker: a:2\nMarker: b:0.5\n");
}

TEST(SessionStatsLog, ASceneComponentAddsItsFramesTime) {
    testsupport::SteppedRuntime frames;
    frames.runtime.Scenes().RegisterScene("Menu", [](platform::Scene&) {});
    frames.runtime.Scenes().LoadScene("Menu");
    SessionStatsLog stats;
    platform::SceneObject::Create(frames.runtime, "timer")->AddComponent<SceneTimeMarker>(stats);
    frames.Frames(4, 0.25);
    const auto markers = stats.Markers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].Key, "Menu");
    EXPECT_GT(markers[0].CountF, 0.5f);
}

// The callback records each picture the cursors apply, so the size of the list tells whether a
// call really applied something or was skipped as a repeat.
TEST(GameCursors, PictureAndHotspotPerTool) {
    std::vector<CursorPicture> applied;
    GameCursors cursors([&](const CursorPicture& p) { applied.push_back(p); });
    ASSERT_EQ(applied.size(), 1u);  // Default at creation
    EXPECT_EQ(applied[0].imageId, "cursors/DefaultCursor");

    cursors.SetCursor(ZoCursor::Draw);
    cursors.SetCursor(ZoCursor::Draw);
    EXPECT_EQ(applied.size(), 2u);  // applied once
    cursors.SetCursor(ZoCursor::Draw, true);
    EXPECT_EQ(applied.size(), 3u);  // forced: again

    struct Case {
        DrawTool tool;
        ZoCursor cursor;
        const char* image;
        platform::Vector2 hotspot;
    };
    const Case cases[] = {
        {DrawTool::Brush, ZoCursor::Draw, "cursors/DrawCursor", {0, 0}},
        {DrawTool::Eraser, ZoCursor::Erase, "cursors/EraseCursor", {5, 5}},
        {DrawTool::MultiEraser, ZoCursor::Erase, "cursors/EraseCursor", {5, 5}},
        {DrawTool::Dropper, ZoCursor::Dropper, "cursors/DropperCursor", {0, 64}},
        {DrawTool::Fill, ZoCursor::Fill, "cursors/FillCursor", {9, 59}},
        {DrawTool::Shape, ZoCursor::Shape, "cursors/ShapeCursor", {0, 0}},
        {DrawTool::TipEx, ZoCursor::Draw, "cursors/DrawCursor", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        // Forced so that each case applies a picture even when its neighbour uses the same cursor,
        // as Eraser and MultiEraser do; otherwise back() could still be the previous case's entry.
        cursors.SetCursor(c.tool, true);
        EXPECT_EQ(cursors.Current(), c.cursor);
        EXPECT_EQ(applied.back().imageId, c.image);
        EXPECT_EQ(applied.back().hotspot, c.hotspot);
    }
    EXPECT_EQ(GameCursors::PictureOf(ZoCursor::PALineTool).imageId, "cursors/PAFillTool");
    // Every picture ships with the game.
    for (int kind = 0; kind <= 6; ++kind) {
        // The kinds are cast from the integers 0 to 6, so a cursor with a higher value is not
        // covered until the loop bound grows.
        const auto& picture = GameCursors::PictureOf(static_cast<ZoCursor>(kind));
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets" / (picture.imageId + ".png")))
            << picture.imageId;
    }
}

// The step keeps a reference to runs across its waits, so the counter must outlive any step that
// can still resume. With 0 frames it finishes inside the call that starts it.
platform::TimedStep WaitThen(int frames, int& runs) {
    co_await platform::WaitFrames(frames);
    ++runs;
}

TEST(TimedStepHelper, RunsStepsAndKeepsOneStepPerTag) {
    testsupport::SteppedRuntime frames;
    auto* helper = frames.object->AddComponent<TimedStepHelper>();
    int runs = 0, completions = 0;
    // Started without a tag, so it runs beside the tagged steps and does not block them.
    helper->DoTimedStep(WaitThen(1, runs), [&] { ++completions; });
    auto first = helper->DoTimedStepUnique(WaitThen(2, runs), TimedStepHelper::kPressureEndTag, [&] { ++completions; });
    EXPECT_TRUE(first.IsRunning());
    auto second =
        helper->DoTimedStepUnique(WaitThen(2, runs), TimedStepHelper::kPressureEndTag, [&] { ++completions; });
    EXPECT_FALSE(second.IsRunning());  // the tag's step still runs: ignored
    EXPECT_TRUE(helper->IsRegistered(TimedStepHelper::kPressureEndTag));
    frames.Frames(3);
    // Two runs, not three: the untagged step after 1 frame and the first tagged one after 2. The
    // ignored step neither runs later nor calls its completion.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(helper->IsRegistered(TimedStepHelper::kPressureEndTag));

    // A step that ends inside the call frees its tag at once; a stopped one frees it too.
    helper->DoTimedStepUnique(WaitThen(0, runs), TimedStepHelper::kPressureStartTag);
    // No frame has passed since the count was 2, so the step must have run within the call itself.
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(helper->IsRegistered(TimedStepHelper::kPressureStartTag));
    auto stopped = helper->DoTimedStepUnique(WaitThen(5, runs), TimedStepHelper::kPressureStartTag);
    stopped.Stop();
    // A running result proves that Stop() released the tag; had it still been held, this call
    // would have been ignored like the second one above.
    EXPECT_TRUE(helper->DoTimedStepUnique(WaitThen(1, runs), TimedStepHelper::kPressureStartTag).IsRunning());
}

// The last check reads the store by the literal key instead of the constant, so changing the
// stored name, which would orphan counts already saved, fails here. A counter never written reads
// 0.
TEST(GamesPlayedTracker, CountsPersistUnderTheirNames) {
    platform::MemoryKeyValueStore store;
    GamesPlayedTracker tracker(store);
    EXPECT_EQ(tracker.Get(GamesPlayedTracker::GamesWon_BRML), 0);
    tracker.AddOne(GamesPlayedTracker::GamesFinished_Chain);
    tracker.AddOne(GamesPlayedTracker::GamesFinished_Chain);
    EXPECT_EQ(store.GetInt("GamesFinished_Chain"), 2);
}

TEST(GameAnalyticsHandler, NothingLeavesWithDataCollectionOff) {
    platform::MemoryKeyValueStore store;
    LoggingAnalyticsSink sink;
    GameAnalyticsHandler analytics(store, sink);
    // Sends five events in a fixed order, on which the indexes below depend: design, error, two
    // purchases, ad.
    auto sendAll = [&] {
        analytics.NewDesignEvent("PingLevels:1.2.3.4:Low");
        analytics.NewErrorEvent("warning", "Message too large", {{"size", "70000"}});
        analytics.TrackPurchase("EUR", 499, "ink", "ink_500", "shop", "", "");
        analytics.TrackPurchase("EUR", 499, "ink", "ink_500", "shop", "receipt", "signature");
        analytics.NewAdEvent("show", "rewarded", "none", "menu");
    };
    sendAll();  // on by default
    const auto sent = sink.Sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].name, "PingLevels:1.2.3.4:Low");
    EXPECT_EQ(sent[1].fields.at("severity"), "warning");
    // The two purchases differ only in their receipt and signature arguments: the first must carry
    // no receipt field at all, the second must pass its receipt on.
    EXPECT_EQ(sent[2].fields.count("receipt"), 0u);
    EXPECT_EQ(sent[3].fields.at("receipt"), "receipt");

    // Changes the setting through a separate MenuSettings on the same store. The existing handler
    // must notice it without being rebuilt, so the second round leaves the count at 5.
    MenuSettings(store).SetAllowDataCollection(false);
    EXPECT_EQ(store.GetInt("data_collection"), 0);
    sendAll();
    EXPECT_EQ(sink.Sent().size(), 5u);
}

TEST(GameAnalyticsHandler, InitialisesAtTheNextFrameAndSendsOnSceneStart) {
    testsupport::SteppedRuntime frames;
    platform::MemoryKeyValueStore store;
    LoggingAnalyticsSink sink;
    GameAnalyticsHandler analytics(store, sink);
    // Only queues the initialisation, which is why the handler is not yet initialised on the next
    // line. The single frame below runs both the queued work and the component's scene event.
    analytics.EnqueueInitOnMainThread(frames.runtime.Queue());
    EXPECT_FALSE(analytics.Initialised());
    frames.object->AddComponent<GameAnalyticsOnLoad>(&analytics, "Scene:Menu:Loaded");
    frames.Frame();
    EXPECT_TRUE(analytics.Initialised());
    ASSERT_EQ(sink.Sent().size(), 1u);
    EXPECT_EQ(sink.Sent()[0].name, "Scene:Menu:Loaded");
}

// Accepts every drawing and keeps a copy of its lines, so the tests can compare the importer's
// returned count with what really reached the host.
class RecordingHost final : public LegacySketchHost {
public:
    bool SaveDuplicate(const std::vector<LineInformation>& lines) override {
        saved.push_back(lines);
        return true;
    }
    std::vector<std::vector<LineInformation>> saved;
};

TEST(LegacyImporter, ImportsTheFixtureFolderOnceAndSkipsDamagedFiles) {
    platform::MemoryKeyValueStore store;
    const auto folder = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "app" / "tests" / "fixtures" / "legacy";
    LegacyImporter importer(store, folder, false);
    ASSERT_TRUE(importer.ConversionRequired());
    RecordingHost host;
    // Must exist before Import() runs, because the skipped files show up only in the log; the
    // return value counts just the imported drawings.
    testsupport::ScopedLogCapture capture;
    EXPECT_EQ(importer.Import(host), 2);
    ASSERT_EQ(host.saved.size(), 2u);
    const auto& drawing = host.saved[0];  // a_fill_then_strokes.zo
    ASSERT_EQ(drawing.size(), 3u);
    // The orders rise from 1 to 4098 and 4099, so the fill sorts below the strokes that follow it.
    EXPECT_EQ(drawing[0].SortingOrder, 1);
    EXPECT_EQ(drawing[1].SortingOrder, 4098);
    EXPECT_EQ(drawing[2].SortingOrder, 4099);
    EXPECT_EQ(drawing[1].Ident, 2);
    EXPECT_EQ(host.saved[1][0].SortingOrder, 4097);  // c_disc.zo
    int skipped = 0;
    for (const auto& line : capture.recorder->lines)
        skipped += line.find("Legacy import: skipped") != std::string::npos;
    EXPECT_EQ(skipped, 2);  // the damaged file and the one of the wrong shape

    // The stored flag is what makes the import happen once: with it set, the same importer reports
    // nothing to convert, and a second Import() returns 0 and hands the host nothing.
    EXPECT_EQ(store.GetInt("legacyconvert_2"), 1);
    EXPECT_FALSE(importer.ConversionRequired());
    EXPECT_EQ(importer.Import(host), 0);
    EXPECT_EQ(host.saved.size(), 2u);

    // A fresh store rules out the done flag as the reason: with the same folder, the constructor's
    // last argument alone turns the conversion off.
    platform::MemoryKeyValueStore phoneStore;
    EXPECT_FALSE(LegacyImporter(phoneStore, folder, true).ConversionRequired());
}

// Finding nothing still sets the done flag, so a client without old drawings does not look for
// them again at a later start.
TEST(LegacyImporter, MissingFolderStillMarksTheImportDone) {
    platform::MemoryKeyValueStore store;
    LegacyImporter importer(store, "/nonexistent/scrivora/images", false);
    RecordingHost host;
    EXPECT_EQ(importer.Import(host), 0);
    EXPECT_EQ(store.GetInt("legacyconvert_2"), 1);

    std::string error;
    std::string many = R"({"Drawing":[)";
    // The bound is inclusive, so the text holds one element more than allowed; a limit of 2 would
    // give three. Leaving the comma off the first keeps the JSON well formed, and the error text
    // checked below confirms that the limit, not the syntax, caused the refusal.
    for (std::size_t i = 0; i <= LegacyImporter::kMaxElements; ++i) many += i == 0 ? "{}" : ",{}";
    many += "]}";
    EXPECT_FALSE(LegacyImporter::DecodeLegacyDrawing(many, error));
    EXPECT_NE(error.find("too many elements"), std::string::npos);
}

}  // namespace
}  // namespace scrivora
