// The layout refreshers on a stepped frame loop: which frames flip a group.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/layout/DelayedFlipFlop.h"
#include "ui/layout/LocalisationChangeResetLayout.h"
#include "ui/layout/RebuildUILayoutHelper.h"
#include "ui/layout/RefreshDelayedLayout.h"

namespace scrivora {
namespace {

using namespace platform;

// A row that records in which frame (and whether at its end) it was re-enabled.
class CountingRow : public HorizontalOrVerticalLayoutGroup {
public:
    CountingRow() : HorizontalOrVerticalLayoutGroup(false) {}
    std::vector<int> enables;  // frame numbers; +1000 when at the end of a frame
    int* frame = nullptr;
    bool* atEnd = nullptr;
    int calculations = 0;
    bool throwOnSet = false;
    int sets = 0;
    void CalculateLayoutInputHorizontal() override {
        ++calculations;
        HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal();
    }
    void SetLayoutHorizontal() override {
        // Fails when called directly, not inside the toolkit's own rebuild.
        if (throwOnSet && !LayoutRebuilder::InLayoutPass()) throw std::runtime_error("broken controller");
        ++sets;
        HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal();
    }

protected:
    void OnEnabled() override {
        HorizontalOrVerticalLayoutGroup::OnEnabled();
        if (frame != nullptr) enables.push_back(*frame + (*atEnd ? 1000 : 0));
    }
};

// Notes the frame number in its update and whether the end of frame was reached.
class FrameMarker : public Component {
public:
    int frame = 0;
    bool atEnd = false;
    std::function<void()> inUpdate;

protected:
    void OnUpdate() override {
        ++frame;
        atEnd = false;
        if (auto action = std::exchange(inUpdate, nullptr)) action();
    }
    // Late update comes after the frame's timed steps and before the end of frame.
    void OnLateUpdate() override { atEnd = true; }
};

struct RefresherScene {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    SceneObject* markerObject = SceneObject::Create(runtime, "marker");
    FrameMarker* marker = markerObject->AddComponent<FrameMarker>();

    CountingRow* Row(SceneObject* parent, const char* name = "row") {
        SceneObject* o = SceneObject::Create(runtime, name, parent);
        RectTransform::Of(*o);
        auto* row = o->AddComponent<CountingRow>();
        row->frame = &marker->frame;
        row->atEnd = &marker->atEnd;
        row->enables.clear();
        return row;
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        runtime.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST(RefreshDelayedLayoutTest, FlipsInTheFrameAtItsEndAndTwoFramesLater) {
    for (int offset : {0, 2}) {
        RefresherScene s;
        CountingRow* row = s.Row(nullptr);
        auto* refresher = row->Object().AddComponent<RefreshDelayedLayout>();
        s.Frames(5);  // the enable's own sequence runs out
        row->enables.clear();
        refresher->OffSet = offset;
        s.marker->inUpdate = [&] { refresher->RefreshDelayed(); };
        s.Frames(6);
        // Called in frame 6: F = 6 + offset.
        const int f = 6 + offset;
        EXPECT_EQ(row->enables, (std::vector<int>{f, 1000 + f, 1000 + f + 2})) << "offset " << offset;
    }
}

TEST(RefreshDelayedLayoutTest, InactiveObjectQueuesNothingAndEnableLinksOwnGroup) {
    RefresherScene s;
    CountingRow* row = s.Row(nullptr);
    auto* refresher = row->Object().AddComponent<RefreshDelayedLayout>();
    EXPECT_EQ(refresher->LayoutGroup.Get(), row);  // linked from the own object
    EXPECT_EQ(row->enables.size(), 1u);            // the enable's first flip, inside the call
    s.Frames(4);
    EXPECT_EQ(row->enables.size(), 3u);

    row->enables.clear();
    row->Object().SetActive(false);
    refresher->RefreshDelayed();
    s.Frames(4);
    EXPECT_TRUE(row->enables.empty());
}

TEST(RebuildUILayoutHelperTest, SkipsInactiveBranchesAndSurvivesAThrowingController) {
    RefresherScene s;
    CountingRow* root = s.Row(nullptr, "root");
    CountingRow* broken = s.Row(&root->Object(), "broken");
    CountingRow* hidden = s.Row(&root->Object(), "hidden");
    CountingRow* deep = s.Row(&broken->Object(), "deep");
    broken->Object().AddComponent<ContentSizeFitter>();
    hidden->Object().SetActive(false);
    broken->throwOnSet = true;
    for (auto* r : {root, broken, hidden, deep}) r->calculations = r->sets = 0;

    RebuildUILayoutHelper::RefreshAllLayoutComponents(&RectTransform::Of(root->Object()));
    EXPECT_GE(deep->sets, 1);
    EXPECT_GE(root->sets, 1);
    EXPECT_GE(broken->calculations, 1);
    EXPECT_EQ(hidden->calculations, 0);
    EXPECT_EQ(hidden->sets, 0);

    // An inactive subtree changes nothing.
    root->Object().SetActive(false);
    for (auto* r : {root, broken, hidden, deep}) r->calculations = r->sets = 0;
    RebuildUILayoutHelper::RefreshAllLayoutComponents(&RectTransform::Of(root->Object()));
    RebuildUILayoutHelper::RefreshAllLayoutComponents(nullptr);
    EXPECT_EQ(root->calculations + deep->calculations + broken->calculations, 0);
}

TEST(LocalisationChangeResetLayoutTest, LanguageChangesFlipTheSubtreeAndRestartTheSeries) {
    RefresherScene s;
    Event<> languageChanged;
    SceneObject* panel = SceneObject::Create(s.runtime, "panel");
    RectTransform::Of(*panel);
    CountingRow* row = s.Row(panel);
    CountingRow* inactive = s.Row(panel, "inactive");
    inactive->Object().SetActive(false);
    auto* reset = panel->AddComponent<LocalisationChangeResetLayout>(languageChanged);
    reset->HowManyFlipFlops = 2;
    EXPECT_EQ(reset->GatheredGroupCount(), 2u);
    s.Frames(4);
    row->enables.clear();

    // Two changes in one frame: the second abandons the first one's series.
    s.marker->inUpdate = [&] {
        languageChanged.Invoke();
        languageChanged.Invoke();
    };
    s.Frames(5);  // changes in frame 5
    EXPECT_EQ(row->enables, (std::vector<int>{5, 5, 1005, 1006}));
    // The end-of-frame flips do not look at activity: a flip leaves the group enabled.
    EXPECT_TRUE(inactive->Enabled());

    // HowManyFlipFlops 0: one flip per change.
    row->enables.clear();
    reset->HowManyFlipFlops = 0;
    s.marker->inUpdate = [&] { languageChanged.Invoke(); };
    s.Frames(3);
    EXPECT_EQ(row->enables, (std::vector<int>{10}));

    // Disabled: changes are ignored.
    row->enables.clear();
    reset->SetEnabled(false);
    languageChanged.Invoke();
    s.Frames(2);
    EXPECT_TRUE(row->enables.empty());
}

TEST(DelayedFlipFlopTest, ReactivatesItsObjectOnceAtTheEndOfTheFirstFrame) {
    RefresherScene s;
    CountingRow* row = s.Row(nullptr);
    row->Object().AddComponent<DelayedFlipFlop>();
    row->enables.clear();
    s.Frames(4);
    EXPECT_EQ(row->enables, (std::vector<int>{1001}));
}

}  // namespace
}  // namespace scrivora
