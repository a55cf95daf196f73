// Opening the sketches tab with 1,000 sketches of 40 strokes each with their thumbnails:
// the desktop tab lists the folder and loads its last page of 12 (goal under 50 ms), the
// phone tab loads every sketch into its grid (goal under 1 s). The reference parses the
// same files with nlohmann-json alone (read and parse, nothing built); the phone's full
// list should stay within 1.5 times it. The phone's grid shows its first screen of
// thumbnails at once and decodes the others near the view a few each frame after it;
// thumbnails far from the view are let go. The settled case runs the frames until no
// more are made; the scroll case scrolls the whole list in 20 steps. Both report the
// decoded thumbnails (at most, while scrolling) and their pixel memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GlobalVars.h"
#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "sketchbook/book/SketchbookScene.h"
#include "sketchbook/sketches/SBSketchesTab.h"
#include "sketchbook/sketches/SketchFile.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/scaling/ScreenCanvas.h"

namespace {

using namespace scrivora;
namespace fs = std::filesystem;

constexpr int kSketches = 1000;

struct SketchFolder {
    testsupport::TempDir data;
    ZoIO files{data.Path()};
    SketchFolder() {
        const fs::path folder = data.Path() / "Scrivora";
        fs::create_directories(folder);
        SavedDrawing d;
        for (int s = 0; s < 40; ++s) {
            LineInformation line;
            for (int p = 0; p < 30; ++p)
                line.Points.push_back(
                    {0.05f + 0.03f * static_cast<float>(p), 0.5f + 0.3f * std::sin(static_cast<float>(p + s) * 0.4f)});
            line.BrushSize = 10;
            line.Color = 0x2E86C1 + s;
            line.SortingOrder = static_cast<std::int16_t>(s + 1);
            line.Layer = 1;
            line.IsNormalized = true;
            d.Lines.push_back(line);
        }
        d.DateTicks = 639'000'000'000'000'000;
        d.UpdateThumbnail();
        // One encoding, written under each number with plain writes (an atomic replace
        // syncs every file, which would make the set-up the slow part).
        d.Title = "@";
        const std::string text = SketchFile::Encode(d);
        const std::size_t at = text.find("\"Title\":\"@\"");
        for (int i = 1; i <= kSketches; ++i) {
            std::string file = text;
            file.replace(at, 11, "\"Title\":\"" + std::to_string(i) + "\"");
            std::ofstream(folder / (std::to_string(i) + ".zod"), std::ios::binary) << file;
        }
    }
};

SketchFolder& Folder() {
    static SketchFolder folder;
    return folder;
}

enum class Phase { Open, Settle, Scroll };

// The decoded thumbnails of the grid and their RGBA bytes.
std::pair<std::size_t, std::size_t> Decoded(SBSketchesTab_Abstract& tab) {
    std::size_t count = 0, bytes = 0;
    for (SketchbookEntry* e : tab.GetEntries()) {
        const auto* image = e->LineParent.Get();
        if (image == nullptr || image->texture == nullptr) continue;
        ++count;
        bytes += static_cast<std::size_t>(image->texture->Width()) * image->texture->Height() * 4;
    }
    return {count, bytes};
}

void OpenTab(benchmark::State& state, bool phone, Phase phase = Phase::Open) {
    Folder();
    GlobalVars::SetIsMobile(phone);
    SketchbookServices services;
    services.isMobile = [phone] { return phone; };
    std::size_t cells = 0;
    std::pair<std::size_t, std::size_t> most{0, 0};
    for (auto _ : state) {
        testsupport::SteppedRuntime rt;
        SketchLibrary library(Folder().files);
        auto& root = MakeScreenCanvas(rt.runtime, "Canvas");
        auto& tab = BuildSketchesTab(root, library, services, phone);
        rt.Frame();  // the tab starts: lists the folder and loads its cells
        most = Decoded(tab);
        const auto settle = [&] {
            for (std::size_t before = SIZE_MAX; Decoded(tab).first != before;) {
                before = Decoded(tab).first;
                rt.Frame();
            }
            const auto now = Decoded(tab);
            if (now.first > most.first) most = now;
        };
        if (phase != Phase::Open) settle();
        if (phase == Phase::Scroll) {
            auto* m = dynamic_cast<SBSketchesTab_M*>(&tab);
            auto* scroll = m ? m->Scrollview.Get()->GetComponent<platform::ScrollRect>() : nullptr;
            for (int step = 19; scroll && step >= 0; --step) {
                scroll->SetVerticalNormalizedPosition(static_cast<float>(step) / 19.0f);
                settle();
            }
        }
        cells = 0;
        for (SketchbookEntry* e : tab.GetEntries()) cells += e->HasContent ? 1 : 0;
        platform::SceneObject::DestroyImmediate(&root);
    }
    state.counters["cells"] = static_cast<double>(cells);
    if (phone) {
        state.counters["decoded"] = static_cast<double>(most.first);
        state.counters["decodedMB"] = static_cast<double>(most.second) / 1e6;
    }
    GlobalVars::SetIsMobile(false);
}

void BM_OpenSketchesTabDesktopPage(benchmark::State& state) { OpenTab(state, false); }
void BM_OpenSketchesTabPhoneFullList(benchmark::State& state) { OpenTab(state, true); }
void BM_OpenSketchesTabPhoneSettled(benchmark::State& state) { OpenTab(state, true, Phase::Settle); }
void BM_SketchesTabPhoneScrollWholeList(benchmark::State& state) { OpenTab(state, true, Phase::Scroll); }

void BM_ReferenceNlohmannParseAll(benchmark::State& state) {
    Folder();
    const fs::path folder = Folder().data.Path() / "Scrivora";
    std::size_t parsed = 0;
    for (auto _ : state) {
        parsed = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".zod") continue;
            std::string text;
            platform::FileHelper::ReadText(entry.path(), text);
            const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
            parsed += json.is_discarded() ? 0 : 1;
        }
    }
    state.counters["files"] = static_cast<double>(parsed);
}

BENCHMARK(BM_OpenSketchesTabDesktopPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSketchesTabPhoneFullList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenSketchesTabPhoneSettled)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SketchesTabPhoneScrollWholeList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReferenceNlohmannParseAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
