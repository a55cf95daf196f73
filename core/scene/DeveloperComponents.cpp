// Developer components of test scenes: the time-scale toggle and a button that draws a weighted
// table many times and logs the counts.
#include "core/scene/DeveloperComponents.h"

#include <charconv>

#include "core/log/LogHelper.h"
#include "core/MiscFunctions.h"
#include "core/scene/UiObjectExtensions.h"
#include "core/collections/WeightedTable.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Formats the scale the next press will apply, not the current one; to_chars prints 0 and 1
// without decimals.
std::string ToggleTimescale::LabelText() const {
    char number[32];
    auto end = std::to_chars(number, number + sizeof number, next_).ptr;
    return "Set timescale to " + std::string(number, end);
}

void ToggleTimescale::OnCreated() {
    if (auto* b = button.Get()) b->onClick.Subscribe([this] { Toggle(); });
    if (auto* l = label.Get()) l->SetText(LabelText());
}

void ToggleTimescale::Toggle() {
    // The work runs at the end of the frame, when this component may be gone, so the lambda holds
    // a handle and checks it instead of capturing this.
    platform::Handle<ToggleTimescale> self(this);
    StartStep(MiscFunctions::WaitEndOfFrameThenDo([self] {
        auto* t = self.Get();
        if (t == nullptr) return;
        t->GetRuntime().SetTimeScale(t->next_);
        // Flipped after the scale is applied and before the label is rebuilt. The first press sets
        // scale 0, turns next_ to 1 and shows "Set timescale to 1".
        t->next_ = t->next_ == 0 ? 1.0f : 0.0f;
        if (auto* l = t->label.Get()) l->SetText(t->LabelText());
    }));
}

namespace {

// The iteration count is copied at the start, so editing it does not affect a running test. The
// results are held by reference across frames and must outlive the step.
platform::TimedStep DrawMany(int iterations, std::vector<std::string>& results) {
    WeightedTable<int> table;
    table.Add(0, 1.0f);
    table.Add(1, 1.0f);
    table.Add(2, 1.0f);
    table.Add(3, 0.5f);
    // One counter per table value, indexed by the drawn value itself. The weights total 3.5, so
    // 10000 draws should give about 2857 for each of 0, 1 and 2, and about 1429 for 3.
    std::vector<int> counts(4, 0);
    for (int i = 0; i < iterations; ++i) {
        if (auto pick = table.Select()) ++counts[static_cast<std::size_t>(*pick)];
        if ((i + 1) % 1000 == 0) co_await platform::NextFrame();
    }
    // Replaced only once the draws are done, so the previous run's lines stay readable meanwhile.
    results.clear();
    for (std::size_t k = 0; k < counts.size(); ++k)
        results.push_back(std::to_string(k) + ": " + std::to_string(counts[k]));
}

}  // namespace

void WeightedTableTester::RunTest() {
    if (running_.IsRunning()) {
        LogHelper::Warn("Test already running!");
        return;
    }
    running_ = StartStep(DrawMany(Iterations, Results));
}

void ButtonDebug::OnCreated() {
    button_ = Object().GetComponent<platform::Button>();
    objectName_ = Object().Name();
}

int ButtonDebug::GetListenerCount() const {
    const auto* b = button_.Get();
    return b != nullptr ? EventExtensions::GetListenerNumber(b->onClick) : 0;
}

}  // namespace scrivora
