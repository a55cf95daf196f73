// Layout and raycast of a lobby screen holding a long list: a scroll view whose content
// is a vertical group of N rows, each row an image with a horizontal group of two labels
// (name and status), so 3 graphics per row. One frame = the runtime frame with the event
// system (input, canvas update and layout flush, mouse raycast, hover) and the scroll
// view's update. Figures: microseconds per frame when nothing changed, and when one
// row's label changed (which rebuilds the list's layout).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace scrivora::platform;

struct LobbyScreen {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    Input input;
    DeviceInputSource source;
    std::vector<Label*> names;

    explicit LobbyScreen(int rows) {
        ScreenSettings::Main().SetSizePixels({1920, 1080});
        SceneObject* root = SceneObject::Create(runtime, "Canvas");
        RectTransform::Of(*root);
        root->AddComponent<Canvas>();
        auto* events = root->AddComponent<EventSystem>();
        events->SetInput(&input);
        events->SetInputSource(&source);

        SceneObject* view = SceneObject::Create(runtime, "Lobby List", root);
        RectTransform& viewRt = RectTransform::Of(*view);
        viewRt.SetSizeDelta({800, 900});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;

        SceneObject* content = SceneObject::Create(runtime, "Content", view);
        RectTransform& contentRt = RectTransform::Of(*content);
        contentRt.SetAnchors({0, 1}, {1, 1});
        contentRt.SetPivot({0.5f, 1});
        contentRt.SetSizeDelta({0, 0});
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->Edit().childForceExpandHeight = false;
        column->SetSpacing(4);
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        scroll->content = &contentRt;

        for (int i = 0; i < rows; ++i) {
            SceneObject* row = SceneObject::Create(runtime, "Row", content);
            RectTransform::Of(*row);
            row->AddComponent<Image>();
            row->AddComponent<LayoutElement>()->Edit().preferredHeight = 40;
            row->AddComponent<HorizontalLayoutGroup>()->SetPadding({8, 8, 4, 4});
            for (int k = 0; k < 2; ++k) {
                SceneObject* text = SceneObject::Create(runtime, k == 0 ? "Name" : "Status", row);
                RectTransform::Of(*text);
                auto* label = text->AddComponent<Label>();
                label->SetFontSize(24);
                label->SetText(k == 0 ? "Player " + std::to_string(i) : "<color=#40C040>Ready</color>");
                if (k == 0) names.push_back(label);
            }
        }
        // The mouse rests over the list.
        InputEvent move;
        move.kind = InputEventKind::MouseMove;
        move.position = {960, 700};
        source.Push(move);
        Frame();
    }

    void Frame() {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    }
};

void BM_LobbyFrameUnchanged(benchmark::State& state) {
    LobbyScreen screen(int(state.range(0)));
    for (auto _ : state) screen.Frame();
    state.counters["graphics"] = double(Graphic::ActiveGraphics().size());
}

void BM_LobbyFrameOneLabelChanged(benchmark::State& state) {
    LobbyScreen screen(int(state.range(0)));
    long n = 0;
    for (auto _ : state) {
        screen.names[std::size_t(n % long(screen.names.size()))]->SetText("Renamed " + std::to_string(n));
        ++n;
        screen.Frame();
    }
}

void BM_RaycastOnly(benchmark::State& state) {
    LobbyScreen screen(int(state.range(0)));
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        UiRaycaster::RaycastAll({960, 700}, results);
        benchmark::DoNotOptimize(results.data());
    }
}

BENCHMARK(BM_LobbyFrameUnchanged)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LobbyFrameOneLabelChanged)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastOnly)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
