// Layout loops of the UI kit, measured per frame on a hand-stepped runtime.
//   BM_LayoutScaleDown16: a row of 16 labelled cells needing 130 % of its width; each
//     iteration builds a fresh scaler and runs the frame in which it shrinks the row.
//     Counters: worst_frame_ms (the slowest such frame) and p99_frame_ms.
//   BM_LanguageChange500: 500 labels, each with its localised string, an alignment-by-
//     wrapping listener (which hears every text change) and, every 10 labels, a weighted
//     row; one iteration switches the language and runs the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/tests/LocalisationTestSupport.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScreenSettings.h"
#include "ui/scaling/LayoutScalers.h"
#include "ui/text/LocalizeStringEvent.h"
#include "ui/text/TextFittingLayouts.h"
#include "ui/text/TextPostProcessing.h"

namespace {

using namespace scrivora;
using namespace scrivora::platform;
using Clock = std::chrono::steady_clock;

// The 99th percentile of frame times: on a shared machine the single worst frame mostly
// measures when the scheduler took the core away.
double Percentile99(std::vector<double> frames) {
    // Without this return an empty list would make size() - 1 wrap around to a huge index.
    if (frames.empty()) return 0;
    std::sort(frames.begin(), frames.end());
    // Multiplying before the integer division keeps the precision, and the result rounds down: 101
    // frames give index 99, the second slowest, and a single frame gives index 0.
    return frames[(frames.size() - 1) * 99 / 100];
}

// A canvas on its own runtime, stepped by hand. The runtime is built from the clock, so the clock
// must stay declared before it.
struct Screen {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    SceneObject* root = nullptr;
    Screen() {
        ScreenSettings::Main().SetSizePixels({1920, 1080});
        root = SceneObject::Create(runtime, "Canvas");
        RectTransform::Of(*root);
        root->AddComponent<Canvas>();
    }
    // Runs one frame and returns its real duration in milliseconds. The simulated clock moves by a
    // fixed 1/60 s before the stopwatch starts, so the scene sees the same time step however long
    // the frame really takes.
    double FrameMs() {
        clock->Advance(1.0 / 60.0);
        const auto start = Clock::now();
        runtime.RunFrame();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
};

// Each iteration restores the row, attaches a new scaler, times one frame and removes the scaler
// again, so that no measured frame starts from a row that is already shrunk.
void BM_LayoutScaleDown16(benchmark::State& state) {
    Screen screen;
    SceneObject* row = SceneObject::Create(screen.runtime, "Row", screen.root);
    RectTransform::Of(*row).SetSizeDelta({1600, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->Edit().childForceExpandWidth = false;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 16; ++i) {
        SceneObject* cell = SceneObject::Create(screen.runtime, "Cell", row);
        cells.push_back(&RectTransform::Of(*cell));
        cell->AddComponent<LayoutElement>()->SetPreferredSize(130, 80);  // 16 x 130 = 130 % of 1600
        SceneObject* text = SceneObject::Create(screen.runtime, "Name", cell);
        RectTransform::Of(*text);
        text->AddComponent<Label>()->SetText("Player " + std::to_string(i));
    }
    // Runs the first frame of the new scene before measuring, so its start-up work does not land
    // in the first sample.
    screen.FrameMs();
    double worst = 0;
    std::vector<double> frames;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Cell scales and spacing go back to their starting values outside the timed part. With
        // spacing 8 the row needs 16 x 130 + 15 x 8 = 2200 units against its 1600.
        for (auto* c : cells) c->SetLocalScale({1, 1, 1});
        group->SetSpacing(8);
        auto* scaler = row->AddComponent<LayoutScaleDown>();
        // The scaler is switched off while its option is set and then enabled, so that the enable
        // which precedes the frame already sees ConsiderWidth.
        scaler->SetEnabled(false);
        scaler->ConsiderWidth = true;
        scaler->SetEnabled(true);
        state.ResumeTiming();
        // The counters use this separately measured time, which leaves out the cost of pausing and
        // resuming the benchmark's timer.
        const double ms = screen.FrameMs();
        state.PauseTiming();
        frames.push_back(ms);
        worst = std::max(worst, ms);
        // Read before the scaler is destroyed, since the pointer is dead after the next line. Each
        // iteration overwrites the value, so the counter reports the last one.
        steps = scaler->ScaleCount();
        // Destroyed at once, so that the next iteration does not find two scalers on the same row.
        Component::DestroyImmediate(scaler);
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["p99_frame_ms"] = Percentile99(frames);
    state.counters["steps"] = steps;
}

// Builds 50 rows of 10 labels, then alternates between two languages. One router is handed to the
// rows and the wrapping listeners alike.
void BM_LanguageChange500(benchmark::State& state) {
    Screen screen;
    testing::LocalisationRig rig;
    TextChangeRouter texts;
    std::vector<std::pair<std::string, std::string>> en, de;
    for (int i = 0; i < 500; ++i) {
        // Both tables use the same keys with different wording, so a switch gives every label a
        // new string.
        en.emplace_back("UIKey.L" + std::to_string(i), "Label number " + std::to_string(i));
        de.emplace_back("UIKey.L" + std::to_string(i), "Beschriftung Nummer " + std::to_string(i));
    }
    rig.tables.SetTable("en", "UIKeys", {en.begin(), en.end()});
    rig.tables.SetTable("de", "UIKeys", {de.begin(), de.end()});
    SceneObject* rowObject = nullptr;
    WeightedHorizontalTextsCSF* weighted = nullptr;
    for (int i = 0; i < 500; ++i) {
        // A new row starts at labels 0, 10, 20 and so on. Its width of 1200 equals ten labels of
        // 120.
        if (i % 10 == 0) {
            rowObject = SceneObject::Create(screen.runtime, "Row", screen.root);
            RectTransform::Of(*rowObject).SetSizeDelta({1200, 40});
            weighted = rowObject->AddComponent<WeightedHorizontalTextsCSF>(texts);
            // The row stays disabled until its tenth label is in WeightedRichTexts, so it is
            // enabled with a complete list.
            weighted->SetEnabled(false);
        }
        SceneObject* text = SceneObject::Create(screen.runtime, "Label", rowObject);
        RectTransform::Of(*text).SetSizeDelta({120, 40});
        auto* label = text->AddComponent<Label>();
        label->SetFontSize(20);
        auto* loc = text->AddComponent<LocalizeStringEvent>(*rig.loc);
        // Disabled until both the string reference and the target label are set.
        loc->SetEnabled(false);
        loc->StringReference = {"UIKeys", "UIKey.L" + std::to_string(i)};
        loc->Target = Handle<Label>(label);
        loc->SetEnabled(true);
        auto* byWrap = text->AddComponent<ChangeTextAlignmentByWrapping>(texts);
        byWrap->ApplyOnlyWhenMinimumAutosizeFont = false;
        byWrap->targetText = Handle<Label>(label);
        weighted->WeightedRichTexts.push_back({Handle<Label>(label), 1});
        // Enables rows at labels 9, 19 and so on up to 499. The label count must stay a multiple
        // of 10, or the last row would remain disabled.
        if (i % 10 == 9) weighted->SetEnabled(true);
    }
    screen.FrameMs();
    screen.FrameMs();
    bool german = false;
    double worst = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        // Flipped before use, so the first iteration switches to German and each later one to the
        // other language.
        german = !german;
        const auto start = Clock::now();
        rig.loc->SetLanguage(german ? Language::German : Language::English);
        const double changeMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // A sample is the language call plus the following frame, so work done inside SetLanguage
        // counts as well as work left for the frame.
        const double ms = changeMs + screen.FrameMs();
        frames.push_back(ms);
        worst = std::max(worst, ms);
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["p99_frame_ms"] = Percentile99(frames);
}

BENCHMARK(BM_LayoutScaleDown16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageChange500)->Unit(benchmark::kMillisecond);

}  // namespace
