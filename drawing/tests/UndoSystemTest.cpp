// Tests the undo history and the pixel undo events with logged events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/elements/DrawableShapes.h"
#include "drawing/tests/DrawingTestRig.h"
#include "drawing/undo/UndoEvents.h"
#include "drawing/undo/UndoSystem.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::Color;

// Writes "u<n>" or "r<n>" into a shared log.
class LoggedEvent final : public IUndo {
public:
    LoggedEvent(int id, std::vector<std::string>& log) : id_(id), log_(log) {}
    void Undo() override { log_.push_back("u" + std::to_string(id_)); }
    void Redo() override { log_.push_back("r" + std::to_string(id_)); }

private:
    int id_;
    std::vector<std::string>& log_;
};

// The clock handed to the undo system captures this and reads now at each call, so a test moves
// time by hand. A copied History would keep reading the clock of the one it was copied from.
struct History {
    double now = 10.0;
    UndoSystem undo{[this] { return now; }};
    std::vector<std::string> log;
    void Add(int id) { undo.AddEvent(std::make_unique<LoggedEvent>(id, log)); }
    // 100 ms is longer than the 80 ms gate between two undo or redo calls. Adding an event needs
    // no step.
    void Step() { now += 0.1; }  // past the gate
};

TEST(UndoSystemTest, HistoryTable) {
    {  // three events, undo twice, a fourth added drops the redo tail
        History h;
        for (int i = 1; i <= 3; ++i) h.Add(i);
        h.undo.Undo();
        h.Step();
        h.undo.Undo();
        // After two undos the index is 0 (event 1). Adding 4 there drops 2 and 3, leaving {1, 4}
        // with the index at 1, so the later undos log u4 and then u1.
        h.Add(4);
        EXPECT_EQ(h.undo.Count(), 2u);
        EXPECT_EQ(h.undo.UndoIndex(), 1);
        EXPECT_FALSE(h.undo.CanRedo());
        h.Step();
        h.undo.Undo();
        h.Step();
        h.undo.Undo();
        EXPECT_EQ(h.log, (std::vector<std::string>{"u3", "u2", "u4", "u1"}));
    }
    {  // all undone, then a new recording replaces the whole list
        History h;
        h.Add(1);
        h.Add(2);
        h.undo.Undo();
        h.Step();
        h.undo.Undo();
        EXPECT_EQ(h.undo.UndoIndex(), -1);
        EXPECT_FALSE(h.undo.CanUndo());
        EXPECT_TRUE(h.undo.CanRedo());
        // From index -1 no event lies before the insert position, so both undone events go and the
        // new one sits alone at index 0.
        h.Add(3);
        EXPECT_EQ(h.undo.Count(), 1u);
        EXPECT_EQ(h.undo.UndoIndex(), 0);
    }
    {  // redo within 80 ms of an undo is refused, afterwards it works
        History h;
        h.Add(1);
        h.undo.Undo();
        h.now += 0.079;
        h.undo.Redo();
        EXPECT_EQ(h.log, (std::vector<std::string>{"u1"}));
        // Now 81 ms after the undo. The refused redo at 79 ms must not have restarted the gate, or
        // this call would come only 2 ms later and be refused too.
        h.now += 0.002;
        h.undo.Redo();
        EXPECT_EQ(h.log, (std::vector<std::string>{"u1", "r1"}));
    }
    {  // a refused call on an empty history does not use up the gate
        History h;
        h.undo.Undo();
        h.Add(1);
        // The clock still reads 10.0, as at the refused call, so this undo passes only if that
        // call recorded no time.
        h.undo.Undo();
        EXPECT_EQ(h.log, (std::vector<std::string>{"u1"}));
    }
    {  // reset right after an undo: nothing to do, the gate keeps its time
        History h;
        h.Add(1);
        h.undo.Undo();
        h.undo.Reset();
        EXPECT_FALSE(h.undo.CanUndo());
        EXPECT_FALSE(h.undo.CanRedo());
        h.Add(2);
        h.now += 0.05;
        // 50 ms after the first undo: refused although the history was reset and holds a fresh
        // event. At 100 ms the same call goes through.
        h.undo.Undo();
        EXPECT_EQ(h.log, (std::vector<std::string>{"u1"}));
        h.now += 0.05;
        h.undo.Undo();
        EXPECT_EQ(h.log, (std::vector<std::string>{"u1", "u2"}));
    }
}

// Shares its log with the sync callbacks of the test, so the expected list also proves the order
// between cell changes and messages. The colour is not logged.
class RecordingGrid final : public PixelBlockGrid {
public:
    void RestoreState(std::int32_t index, Color, bool willBeColored) override {
        log.push_back((willBeColored ? "color " : "clear ") + std::to_string(index));
    }
    std::vector<std::string>& log;
    explicit RecordingGrid(std::vector<std::string>& l) : log(l) {}
};

TEST(UndoSystemTest, SyncedPixelRowsRestoreThenTellPerRow) {
    std::vector<std::string> log;
    RecordingGrid grid(log);
    // Rows are inclusive index pairs: {3, 3} is the single cell 3 and {10, 12} covers three cells.
    // The false and true flags are the coloured state that undo and redo restore.
    PixelMultiUndo change{{{3, 3}, {10, 12}}, Color{0, 0, 0, 1}, Color{1, 0, 0, 1}, false, true, &grid};
    PixelSync sync;
    sync.OnErase = [&](std::int32_t i) { log.push_back("OnErase(" + std::to_string(i) + ")"); };
    sync.OnRowErase = [&](std::int32_t a, std::int32_t b) {
        log.push_back("OnRowErase(" + std::to_string(a) + ", " + std::to_string(b) + ")");
    };
    sync.OnRowColor = [&](std::int32_t a, std::int32_t b, Color) {
        log.push_back("OnRowColor(" + std::to_string(a) + ", " + std::to_string(b) + ")");
    };
    sync.OnColor = [&](std::int32_t i, Color) { log.push_back("OnColor(" + std::to_string(i) + ")"); };
    UndoSyncedPixelArtMultipleBlockChange event(change, sync);
    event.Undo();
    // Each row is restored completely before its one message, and the next row starts after that.
    // A row of one cell reports through OnErase, not OnRowErase.
    EXPECT_EQ(log, (std::vector<std::string>{"clear 3", "OnErase(3)", "clear 10", "clear 11", "clear 12",
                                             "OnRowErase(10, 12)"}));
    log.clear();
    event.Redo();
    EXPECT_EQ(log, (std::vector<std::string>{"color 3", "OnColor(3)", "color 10", "color 11", "color 12",
                                             "OnRowColor(10, 12)"}));
}

TEST(UndoSystemTest, ElementEventsHideRestoreAndSkipDestroyedElements) {
    testing::DrawingRig rig;
    auto newLine = [&] {
        auto* o = platform::SceneObject::Instantiate(rig.drawing.Helpers().Templates().Line);
        return static_cast<DrawableElement*>(o->GetComponent<DrawableLine>());
    };
    DrawableElement* kept = newLine();
    DrawableElement* gone = newLine();
    // A fixed clock is enough, since the events are called directly and not through the gated Undo
    // and Redo of the system.
    UndoSystem undo([] { return 0.0; });
    undo.UseLocalFactories();

    auto draw = undo.CreateUndoDrawElement(kept);
    // Undoing a draw only marks and deactivates the element; its object stays alive so that the
    // redo can bring it back.
    draw->Undo();
    EXPECT_TRUE(kept->IsMarkedAsDeleted);
    EXPECT_FALSE(kept->Object().ActiveSelf());
    draw->Redo();
    EXPECT_FALSE(kept->IsMarkedAsDeleted);

    std::vector<std::int32_t> deleted;
    ElementSync sync;
    sync.OnDelete = [&](std::int32_t id) { deleted.push_back(id); };
    sync.OnRestore = NullSeam{"the test counts deletes only"};
    UndoSyncedClearElements clear({kept, gone}, sync);
    auto recolour = undo.CreateUndoColorElement(gone, Color{1, 0, 0, 1}, Color{0, 1, 0, 1});
    // Both events were built while the element lived and must notice by themselves that it is
    // gone. From here on the raw pointer gone dangles and must not be used.
    platform::SceneObject::DestroyImmediate(&gone->Object());
    clear.Redo();
    recolour->Undo();  // the element is gone: nothing happens
    // The destroyed element sends no delete message either, so only the id of the kept one is
    // recorded.
    EXPECT_EQ(deleted, std::vector<std::int32_t>{kept->Ident});
    EXPECT_TRUE(kept->IsMarkedAsDeleted);
}

}  // namespace
}  // namespace scrivora
